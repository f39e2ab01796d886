#include <gtest/gtest.h>

#include "platform/AppMessages.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"
#include "uikit/tests/ToolkitFixture.h"

namespace {

using kx::test::kAppLine;
using kx::test::Section;

struct InputFixture : ::testing::Test {
    kx::test::ToolkitFixture fx;
    std::unique_ptr<CWindowEx> window;
    std::unique_ptr<CTextEx> set;

    void SetUp() override {
        fx.UseLayout(kAppLine +
                     Section("Window_I", "[WindowID] 3, none\n[Locate] 100, 50\n[Size] 300, 100\n") +
                     Section("Text_I",
                             "[Max] 3\n[FontSize] 10\n[KeyInput] 10Key\n[TextID] 0, 10, 10, +12\n"
                             "[KeyInput] FullKey\n[TextID] 1, 10, 40, ab\n[KeyInput] FALSE\n"
                             "[TextID] 2, 10, 70, plain\n"));
        window = std::make_unique<CWindowEx>(nullptr, &fx.Hub());
        ASSERT_TRUE(window->LoadLayout(nullptr, L"Window_I"));
        set = std::make_unique<CTextEx>();
        set->LoadLayout(window.get(), L"Text_I");
        ASSERT_EQ(set->GetLineCount(), 3);
        set->SetInputStartMessage(kx::WM_APP_INPUT_START);
    }
    // The line's text and caret, as the stepping leaves them (the text is not stored).
    std::pair<std::wstring, int> Step(const wchar_t* text, int caret, int down, bool signedStep = true) {
        CTextExItem* line = set->GetLine(0);
        line->text = text;
        line->caret = caret;
        std::wstring out = signedStep ? set->StepSignedValue(0, down) : set->StepUnsignedValue(0, down);
        return {out, line->caret};
    }
};

TEST_F(InputFixture, SteppingChangesTheDigitLeftOfTheCaret) {
    struct Case {
        const wchar_t* text;
        int caret;
        int down;
        const wchar_t* result;
        int resultCaret;
    };
    const Case cases[] = {
        {L"+12.34", 5, 0, L"+12.44", 5},
        {L"+12.34", 6, 0, L"+12.35", 6},
        {L"+12.34", 4, 0, L"+12.34", 4},  // right after the point: nothing
        {L"+99", 3, 0, L"+100", 4},
        {L"+123", 2, 0, L"+223", 2},
        {L"-0.5", 2, 0, L"+0.5", 2},
        {L"+0.5", 2, 1, L"-0.5", 2},
        {L"-1", 2, 0, L"+0", 2},
        {L"+1", 1, 0, L"+1", 1},  // caret at the sign
        {L"+100", 2, 1, L"+0", 1},
        {L"+5", -1, 0, L"+5", -1},  // -1 reads as the last position: 1, at the sign
        {L"12", 2, 1, L"11", 2},    // no sign: unsigned stepping
        {L"12", 1, 1, L"2", 0},
        {L"ab", 2, 0, L"1", 3},  // not a number: its leading digits (none) plus the step
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Step(c.text, c.caret, c.down), std::make_pair(std::wstring(c.result), c.resultCaret))
            << c.text << " caret " << c.caret;
    }
}

TEST_F(InputFixture, UnsignedDecimalsKeepTheirFraction) {
    // The digit left of the caret steps by its own place value; the fraction is kept.
    EXPECT_EQ(Step(L"12.5", 2, 0, false), std::make_pair(std::wstring(L"13.5"), 2));
    EXPECT_EQ(Step(L"12.5", 4, 1, false), std::make_pair(std::wstring(L"12.4"), 4));
    EXPECT_EQ(Step(L"12.5", 3, 0, false), std::make_pair(std::wstring(L"12.5"), 3));
    EXPECT_EQ(Step(L"12", 0, 0, false), std::make_pair(std::wstring(L"12"), 0));
    fx.Hub().GetIniFile()->DecimalMark = 2;
    EXPECT_EQ(Step(L"+1,5", 4, 0), std::make_pair(std::wstring(L"+1.6"), 4));
}

TEST_F(InputFixture, TypingAndDeleting) {
    CTextExItem* line = set->GetLine(0);
    set->SetText(0, L"");
    line->caret = 0;
    set->OnKey(0, '5');
    EXPECT_EQ(line->text, L"+5");
    EXPECT_EQ(line->caret, 2);
    set->OnKey(0, 190);
    set->OnKey(0, 110);  // a second point on a numeric line is ignored
    EXPECT_EQ(line->text, L"+5.");
    set->OnKey(0, 'A');  // letters only on full-keyboard lines
    EXPECT_EQ(line->text, L"+5.");
    set->OnKey(0, 37);
    set->OnKey(0, 37);
    set->OnKey(0, 96 + 7);
    EXPECT_EQ(line->text, L"+75.");
    set->OnKey(0, 109);  // sign minus
    EXPECT_EQ(line->text, L"-75.");
    set->OnKey(0, 187);
    EXPECT_EQ(line->text, L"+75.");

    CTextExItem* full = set->GetLine(1);
    full->caret = 2;
    set->OnKey(1, 190);
    set->OnKey(1, 190);
    set->OnKey(1, 'Q');
    set->OnKey(1, 109);
    EXPECT_EQ(full->text, L"ab..Q-");

    line->caret = 0;
    set->OnKey(0, 8);  // back space at the start: nothing
    EXPECT_EQ(line->text, L"+75.");
    line->caret = 4;
    set->OnKey(0, 46);  // delete at the end removes the last character
    EXPECT_EQ(line->text, L"+75");
    line->caret = 2;
    set->OnKey(0, 8);
    EXPECT_EQ(line->text, L"+5");
    line->caret = 1;
    set->OnKey(0, 46);
    EXPECT_EQ(line->text, L"+");
    EXPECT_EQ(line->caret, 1);
    line->caret = 99;  // a stale caret is kept inside the text
    EXPECT_EQ(set->InsertChar(0, L'1'), L"+1");
}

TEST_F(InputFixture, ClickStartsInputAndTheViewIsTold) {
    set->SetText(0, L"+12");
    // Box of a 10-high font with three characters: 21 x 10 at (10, 10) of the window at (100, 50).
    fx.MoveMouse(120, 65);
    EXPECT_EQ(set->HitTestInput(0), -1);  // the button is not down
    fx.Hub().m_bLButtonDown = 1;
    fx.MoveMouse(108, 65);
    EXPECT_EQ(set->HitTestInput(0), -1);  // on the box's edge
    fx.MoveMouse(132, 71);
    EXPECT_EQ(set->HitTestInput(0), 0);
    EXPECT_EQ(set->GetActiveInputLine(), 0);
    EXPECT_EQ(set->GetLine(0)->caret, 3);
    ASSERT_EQ(fx.view.Count(kx::WM_APP_INPUT_START), 1);
    EXPECT_EQ(fx.view.messages.back().wParam, reinterpret_cast<uintptr_t>(set.get()));
    EXPECT_FALSE(fx.view.messages.back().posted);
    EXPECT_EQ(set->HitTestInput(2), -1);  // no key input on that line

    // While the view has a current input set, no other box starts input.
    fx.view.inputSet = set.get();
    fx.MoveMouse(112, 95);
    EXPECT_EQ(set->HitTestInput(1), -1);
    fx.view.inputSet = nullptr;

    // Any line hit only in the windows that take input.
    fx.MoveMouse(120, 65);
    EXPECT_EQ(set->HitTestInput(-1), -1);
    fx.Hub().m_nActiveWindowId = 3;
    fx.Hub().m_bMouseTracking = 1;
    EXPECT_EQ(set->HitTestInput(-1), -1);
}

TEST_F(InputFixture, EndingInputRestoresOrKeeps) {
    set->SetText(0, L"+12");
    fx.Hub().m_bLButtonDown = 1;
    fx.MoveMouse(120, 65);
    ASSERT_EQ(set->HitTestInput(0), 0);
    set->OnKey(0, 38);  // up on the last digit
    EXPECT_EQ(set->GetLine(0)->text, L"+13");
    EXPECT_EQ(fx.view.Count(kx::WM_APP_INPUT_VALUE), 1);
    fx.view.valueAnswer = -1;  // the view rejects the value
    set->OnKey(0, 13);
    EXPECT_EQ(set->GetLine(0)->text, L"+12");
    EXPECT_EQ(set->GetActiveInputLine(), -1);
    EXPECT_EQ(set->GetLine(0)->caret, 0);
    EXPECT_EQ(fx.view.messages.back().message, kx::WM_APP_INPUT_START);
    EXPECT_EQ(fx.view.messages.back().lParam, -1);

    fx.view.valueAnswer = 0;
    ASSERT_EQ(set->HitTestInput(0), 0);
    set->OnKey(0, '7');
    EXPECT_EQ(set->GetLine(0)->text, L"+127");
    // A cancel restores the saved text whatever the view answers.
    EXPECT_EQ(set->NotifyInputDone(-1), 1);
    EXPECT_EQ(set->GetLine(0)->text, L"+12");
    EXPECT_EQ(set->NotifyInputDone(-1), 1);  // nothing active any more
    set->SetInputStartMessage(-1);
    EXPECT_EQ(set->NotifyInputDone(0), 0);
}

TEST_F(InputFixture, InputBoxSize) {
    set->SetText(0, L"");
    set->LayoutInputBox(0);
    EXPECT_EQ(set->GetLine(0)->boxWidth, 6);
    set->SetText(0, L"12345");
    set->LayoutInputBox(0);
    EXPECT_EQ(set->GetLine(0)->boxWidth, 10 * 5 / 2 + 6);
    EXPECT_EQ(set->GetLine(0)->boxHeight, 10);
    EXPECT_EQ(set->LayoutInputBox(-1), 0);
}

TEST_F(InputFixture, ASetOnItsOwnSurfaceIsHitWhereTheSurfaceLiesAndItsEndIsToldToTheView) {
    set->SetText(0, L"+12");
    fx.Hub().m_bLButtonDown = 1;
    // The surface is copied 16 right of and 20 below the window's corner.
    set->SetHitOrigin({16, 20});
    fx.MoveMouse(120, 65);
    EXPECT_EQ(set->HitTestInput(0), -1);
    fx.MoveMouse(136, 85);
    ASSERT_EQ(set->HitTestInput(0), 0);
    // The set goes while the view still types into it: the view is told the input ended.
    fx.view.inputSet = set.get();
    const int before = fx.view.Count(kx::WM_APP_INPUT_START);
    set.reset();
    EXPECT_EQ(fx.view.Count(kx::WM_APP_INPUT_START), before + 1);
    EXPECT_EQ(fx.view.messages.back().lParam, -1);
    fx.view.inputSet = nullptr;
}

}  // namespace
