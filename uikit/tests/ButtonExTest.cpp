#include "uikit/ButtonEx.h"

#include <gtest/gtest.h>

#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "uikit/BalloonHelp.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"
#include "uikit/tests/ToolkitFixture.h"

namespace {

using kx::test::kAppLine;
using kx::test::Section;
using kx::test::TileColour;

struct ButtonFixture : ::testing::Test {
    kx::test::ToolkitFixture fx;
    std::unique_ptr<CWindowEx> window;
    kx::test::CMemorySurface target;

    // A window 200 x 100 at (0, 0) without margins, and the sections given.
    void Load(const std::string& sections, const std::string& window_body = "") {
        fx.UseLayout(kAppLine + Section("Window_B", "[Size] 200, 100\n" + window_body) + sections);
        window = std::make_unique<CWindowEx>(nullptr, &fx.Hub());
        ASSERT_TRUE(window->LoadLayout(nullptr, L"Window_B"));
        target.Create(32, &fx.Main(), 400, 200, L"target", 0);
    }
    std::unique_ptr<CButtonEx> Set(const std::string& section) {
        return std::make_unique<CButtonEx>(window.get(), kx::Utf8ToWide(section), nullptr, -1, &fx.Hub());
    }
};

TEST_F(ButtonFixture, EntriesPlaceButtonsInSequence) {
    Load(Section("Button_A",
                 "[Max] 3\n[ImageSize1] 30, 16\n[NextSpaceX] 2\n[ButtonID] Next, 10, 20, Key1\n"
                 "[ButtonID] Next, Next, Same, Key2\n[ButtonID] Next, Next, Same, Key3\n") +
         Section("Button_B",
                 "[Max] 3\n[ImageSize1] 30, 16\n[NextSpaceX] 2\n[ButtonID] Next, 10, 20, K1\n"
                 "[NextAddX] 5\n[ButtonID] Next, Next, Same, K2\n[ButtonID] Next, Next, Same, K3\n"));
    auto a = Set("Button_A");
    ASSERT_EQ(a->GetCount(), 3);
    const int xs[] = {10, 42, 74};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a->GetRecord(i)->x, xs[i]);
        EXPECT_EQ(a->GetRecord(i)->y, 20);
        EXPECT_EQ(a->GetRecord(i)->state, kButtonNormal);
    }
    EXPECT_EQ(a->GetButtonName(2), L"Key3");
    auto b = Set("Button_B");
    EXPECT_EQ(b->GetRecord(1)->x, 47);
    EXPECT_EQ(b->GetRecord(2)->x, 79);
}

TEST_F(ButtonFixture, StickyAndOnceKeys) {
    Load(Section(
        "Button_A",
        "[ButtonID] 0, 1, 1, Early\n[Max] 6\n[ListDraw] ON\n[Display] FALSE\n[ButtonID] 0, 0, 0, A\n"
        "[ButtonID] 1, 0, 0, B\n[Display] TRUE\n[FunctionFlag] TP\n[ButtonID] 2, 0, 0, C\n"
        "[FunctionFlag] GTA\n[ButtonID] 3, 0, 0, D\n[FunctionFlag] FL\n[ButtonID] 4, 0, 0, E\n"
        "[FunctionFlag] Reset\n[TransValid] true\n[ButtonID] 9, 0, 0, Out\n[ButtonID] Next, 0, 0, Lost\n"
        "[ButtonID] 5, 0, 0, F\n"));
    auto s = Set("Button_A");
    ASSERT_EQ(s->GetCount(), 6);
    EXPECT_EQ(s->GetRecord(0)->listDraw, 1);
    EXPECT_EQ(s->GetRecord(1)->listDraw, 0);
    EXPECT_EQ(s->GetRecord(0)->state, kButtonHidden);
    EXPECT_EQ(s->GetRecord(1)->state, kButtonHidden);
    EXPECT_EQ(s->GetRecord(2)->state, kButtonNormal);
    EXPECT_EQ(s->GetRecord(2)->flags, 17);
    EXPECT_EQ(s->GetRecord(3)->flags, 3);  // G and T together give the latch kind
    EXPECT_EQ(s->GetRecord(3)->autoRepeat, 1);
    EXPECT_EQ(s->GetRecord(4)->flags, 32 | 3);
    EXPECT_EQ(s->GetRecord(4)->autoRepeat, 0);
    EXPECT_EQ(s->GetRecord(5)->flags, 0);
    EXPECT_EQ(s->GetRecord(5)->transValid, 1);
    EXPECT_EQ(s->GetButtonName(5), L"F");  // "Next" after the entry outside the records is 10: not placed
    EXPECT_EQ(s->GetButtonName(0), L"A");
}

TEST_F(ButtonFixture, IconsStretchKindsAndLabels) {
    Load(Section("Button_A",
                 "[Max] 4\n[ImageSize] 2, 2\n[IconImagePoint1] 16, 16\n[IconImageSize1] 16, 16\n"
                 "[IconLocate] -1, Center\n[ButtonID] 0, 0, 0, Icon\n[IconImagePoint] Reset\n"
                 "[ImageSize1] 16, 48\n[Transparent] BarH, 4, 2, 2, 4\n[ButtonID] 1, 0, 0, Bar\n"
                 "[Transparent] Wobbly, 1, 1, 1, 1\n[ButtonID] 2, 0, 0, Kept\n[Transparent] Normal\n"
                 "[Text] NotALanguageText\n[ButtonID] 3, 0, 0, Label\n"));
    auto s = Set("Button_A");
    const CButtonExItem* icon = s->GetRecord(0);
    EXPECT_EQ(icon->iconMode, 1);
    EXPECT_EQ(icon->iconX, 16);
    EXPECT_EQ(icon->iconY, 8);
    const CButtonExItem* bar = s->GetRecord(1);
    EXPECT_EQ(bar->iconMode, 2);
    EXPECT_EQ(bar->kind, kStretchBarH);
    EXPECT_EQ(bar->extent, 48);
    const int32_t expected[5] = {4, 2, 36, 2, 4};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bar->slices[i], expected[i]);
    }
    EXPECT_EQ(s->GetRecord(2)->kind, kStretchBarH);  // another word keeps the kind and reads four values
    EXPECT_EQ(s->GetRecord(2)->slices[0], 1);
    EXPECT_EQ(s->GetRecord(3)->kind, kStretchNormal);
    ASSERT_NE(s->GetButtonTextObject(3), nullptr);
    EXPECT_EQ(s->GetButtonTextObject(3)->GetLine(0)->text, L"Error Code=-1");
}

TEST_F(ButtonFixture, FailuresKeepWhatWasRead) {
    // A section after another application's id line cannot be found: Button_A comes last.
    Load(Section("Button_B", "[Max] 99999\n") +
         Section("Button_C", "[Max] 1\n[ButtonID] 0, 5000000, 0, Far\n") +
         Section("Button_A",
                 "[Max] 2\n[ButtonID] 0, 0, 0, A\n[ApplicationID] Other\n[ButtonID] 1, 0, 0, B\n"));
    auto a = Set("Button_A");
    EXPECT_EQ(a->GetButtonName(0), L"A");
    EXPECT_EQ(a->GetButtonState(1), kButtonFree);
    EXPECT_EQ(a->LoadLayout(L"Button_A"), 0);
    EXPECT_EQ(a->LoadLayout(L"Button_B"), 0);
    EXPECT_EQ(a->GetCount(), 0);  // a second load starts from an empty set
    EXPECT_EQ(a->LoadLayout(L"Button_C"), 0);
    EXPECT_EQ(a->GetButtonState(0), kButtonFree);
    EXPECT_EQ(a->LoadLayout(L"Missing"), 1);
    EXPECT_EQ(a->GetCount(), 0);
    EXPECT_EQ(CButtonEx::FlagCodeOfLetter(L"F"), 32);
    EXPECT_EQ(CButtonEx::FlagCodeOfLetter(L"Z"), -1);
}

TEST_F(ButtonFixture, TogglesAndRadioGroups) {
    Load(Section("Button_A",
                 "[Max] 6\n[Group] 1\n[FunctionFlag] G\n[ButtonID] 0, 0, 0, R0\n[ButtonID] 1, 0, 0, R1\n"
                 "[ButtonID] 2, 0, 0, R2\n[Group] -1\n[FunctionFlag] L\n[ButtonID] 3, 0, 0, Latch\n"
                 "[FunctionFlag] N\n[ButtonID] 4, 0, 0, Plain\n[FunctionFlag] T\n[ButtonID] 5, 0, 0, Tog\n"));
    auto s = Set("Button_A");
    s->ToggleButton(1);
    EXPECT_EQ(s->GetButtonEnable(1), 1);
    s->ToggleButton(1);  // clicked while on: nothing
    EXPECT_EQ(s->GetButtonEnable(1), 1);
    s->ToggleButton(2);
    EXPECT_EQ(s->GetButtonEnable(1), 0);
    EXPECT_EQ(s->GetButtonEnable(2), 1);
    s->ToggleButton(3);
    s->ToggleButton(3);
    EXPECT_EQ(s->GetButtonEnable(3), 1);
    s->SetButtonEnable(4, 1);
    s->ToggleButton(4);
    EXPECT_EQ(s->GetButtonEnable(4), 0);
    s->ToggleButton(5);
    EXPECT_EQ(s->GetButtonEnable(5), 1);
    s->ToggleButton(5);
    EXPECT_EQ(s->GetButtonEnable(5), 0);
    EXPECT_EQ(s->GetRecord(5)->pressed, 1);
}

TEST_F(ButtonFixture, HitTest) {
    Load(
        Section("Button_A",
                "[Max] 5\n[ImageSize1] 20, 10\n[FocusArea] 4\n[ButtonID] 0, 50, 50, Wide\n"
                "[FocusArea] Reset\n[ButtonID] 1, -1, 0, Right\n[Display] INERT\n[ButtonID] 2, 0, 80, Inert\n"
                "[Display] FALSE\n[ButtonID] 3, 30, 80, Hidden\n[Display] TRUE\n[ButtonID] 4, 60, 80, Hi\n"));
    auto s = Set("Button_A");
    fx.MoveMouse(47, 55);  // 3 pixels left of the left edge
    EXPECT_EQ(s->IsMouseOver(0), 1);
    fx.MoveMouse(46, 55);
    EXPECT_EQ(s->IsMouseOver(0), 0);
    // A right-anchored button of width 20 in a window 200 wide: hit-tested from x 179, drawn at 180.
    fx.MoveMouse(180, 5);
    EXPECT_EQ(s->IsMouseOver(1), 1);
    fx.MoveMouse(179, 5);
    EXPECT_EQ(s->IsMouseOver(1), 0);
    fx.MoveMouse(5, 85);
    EXPECT_EQ(s->IsMouseOver(2), 0);
    fx.MoveMouse(35, 85);
    EXPECT_EQ(s->IsMouseOver(3), 0);
    s->SetButtonState(4, kButtonHighlighted);
    fx.MoveMouse(65, 85);
    EXPECT_EQ(s->IsMouseOver(4), 1);
    fx.Hub().m_bInputLocked = 1;
    EXPECT_EQ(s->IsMouseOver(4), 0);
    s->SetLockExempt(4);
    EXPECT_EQ(s->IsMouseOver(4), 1);
    target.m_textCalls.clear();
    s->Draw(-1, &target);
    EXPECT_EQ(target.GetPixel(181, 1), static_cast<int64_t>(TileColour(0, 0)));
    EXPECT_EQ(target.GetPixel(179, 1), 0);
}

TEST_F(ButtonFixture, FocusOpensMenusAndLabels) {
    Load(Section("Button_A",
                 "[Max] 60\n[ImageSize1] 10, 10\n[FunctionFlag] F\n[ButtonID] 0, 0, 0, Closes the window.\n"
                 "[FunctionFlag] N\n[ButtonID] 1, 20, 0, Nothing\n[ButtonID] 55, 40, 0, Entry\n"));
    BalloonHelpCtl balloon;
    balloon.m_pTarget = &fx.Main();
    balloon.Create(800, 600, &fx.Hub());
    balloon.SetTextMeasurer([](const std::wstring& t) {
        return kx::SizeI{static_cast<int32_t>(t.size()) * 6, 12};
    });
    fx.view.balloon = &balloon;
    fx.view.connectionMode = true;
    auto s = Set("Button_A");
    fx.MoveMouse(45, 5);
    EXPECT_EQ(s->FindButtonUnderMouse(), 55);
    EXPECT_EQ(fx.view.popups, std::vector<int>{551});  // ids from 50 are menu entries
    EXPECT_EQ(s->GetFocus(), -1);                      // no F flag, no focus
    EXPECT_TRUE(balloon.GetLabels().empty());          // no function flag, no label
    fx.MoveMouse(5, 5);
    EXPECT_EQ(s->FindButtonUnderMouse(), 0);
    EXPECT_EQ(s->GetFocus(), 0);
    EXPECT_EQ(fx.view.redrawBits, 4);
    ASSERT_EQ(balloon.GetLabels().size(), 1u);
    EXPECT_EQ(balloon.GetLabels()[0].text, L"Closes the window.");
    EXPECT_EQ(balloon.m_nGroup, 0);
    EXPECT_EQ(s->GetRecord(0)->helpTextId, 1267);
    fx.MoveMouse(500, 500);
    EXPECT_EQ(s->FindButtonUnderMouse(), -1);
    EXPECT_EQ(balloon.m_nGroup, -1);
    EXPECT_TRUE(balloon.GetLabels().empty());
}

TEST_F(ButtonFixture, AutoRepeatPostsFromTheEleventhHeldFrame) {
    Load(
        Section("Button_A", "[Max] 1\n[ImageSize1] 10, 10\n[FunctionFlag] FA\n[ButtonID] 0, 0, 0, Repeat\n"));
    auto s = Set("Button_A");
    fx.MoveMouse(5, 5);
    ASSERT_EQ(s->FindButtonUnderMouse(), 0);
    fx.Hub().m_bDragging = 1;
    fx.Hub().m_nButtonDownByte = 1;
    std::vector<int> posted;
    for (int frame = 1; frame <= 13; ++frame) {
        fx.view.messages.clear();
        s->Draw(1, &target);
        if (fx.view.Count(kx::WM_APP_COMMAND_DISPATCH) == 1) posted.push_back(frame);
    }
    EXPECT_EQ(posted, (std::vector<int>{11, 12, 13}));
    EXPECT_EQ(fx.view.messages.back().lParam, 0);
    s->Draw(0, &target);
    EXPECT_EQ(s->GetRepeatCount(0), 0);
}

TEST_F(ButtonFixture, ScrollBarsAndPercentBars) {
    Load(Section("Button_A",
                 "[Max] 3\n[ImageSize1] 16, 48\n[Transparent] BarH, 4, 2, 2, 4\n[ButtonID] 0, -17, 16, V\n"
                 "[ImageSize1] 40, 10\n[Transparent] ProW, 2, 2, 2, 2\n[ButtonID] 1, 0, 0, P\n"
                 "[ImageSize1] 48, 16\n[Transparent] TabW, 4, 2, 2, 4\n[ButtonID] 2, 0, 0, T\n"));
    auto s = Set("Button_A");
    // Content no longer than the window: the knob fills the track and stays at its start.
    s->SetScrollRangeH(0, 100);
    s->SetScrollRange(0, 200);
    s->GetRecord(0)->offsetY = 30;
    EXPECT_EQ(s->LayoutButton(0), 1);
    EXPECT_EQ(s->GetRecord(0)->knob, s->GetRecord(0)->track);
    EXPECT_EQ(s->GetRecord(0)->offsetY, 0);
    // Content four times the window: a quarter of the track, and the knob's offset becomes the window's.
    s->SetScrollRangeH(0, 400);
    s->GetRecord(0)->offsetY = 30;
    s->LayoutButton(0);
    EXPECT_EQ(s->GetRecord(0)->track, 100 - 29);
    // 71 x 100 / 400 = 17 is shorter than the knob's unstretched pieces: it grows to 4 + 36 + 4.
    EXPECT_EQ(s->GetRecord(0)->knob, 44);
    EXPECT_EQ(s->GetRecord(0)->offsetY, 71 - 44);
    EXPECT_EQ(window->GetScrollOffset().y, 71 - 44);
    EXPECT_EQ(s->SetScrollValue(0, -1), 0);

    s->SetScrollRange(1, 100);
    s->SetButtonPercent(1, -30);
    EXPECT_EQ(s->GetRecord(1)->percent, 30);
    EXPECT_EQ(s->GetRecord(1)->negative, 1);
    EXPECT_EQ(s->GetRecord(1)->knob, 30);
    s->SetButtonPercent(1, 150);
    EXPECT_EQ(s->GetRecord(1)->percent, 150);
    EXPECT_EQ(s->GetRecord(1)->knob, 100);
    EXPECT_EQ(s->GetRecord(1)->fillShiftY, 10);
    s->SetButtonPercent(1, -2147483647 - 1);
    EXPECT_EQ(s->GetRecord(1)->negative, 1);
}

TEST_F(ButtonFixture, KnobSlices) {
    const int32_t slices[5] = {4, 2, 10, 2, 4};
    int32_t drawn = 0;
    const auto pieces = kx::CutSlices(slices, 22, 31, drawn);
    ASSERT_EQ(pieces.size(), 5u);
    const int lengths[] = {4, 6, 10, 7, 4};
    const int sources[] = {0, 4, 6, 16, 18};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pieces[static_cast<std::size_t>(i)].length, lengths[i]);
        EXPECT_EQ(pieces[static_cast<std::size_t>(i)].srcAt, sources[i]);
    }
    EXPECT_EQ(drawn, 31);
    // Shorter than the image: no middle; shorter than a + d: nothing stretched and the knob grows.
    EXPECT_EQ(kx::CutSlices(slices, 22, 12, drawn).size(), 4u);
    EXPECT_EQ(drawn, 12);
    EXPECT_EQ(kx::CutSlices(slices, 22, 5, drawn).size(), 2u);
    EXPECT_EQ(drawn, 8);
    const int32_t bad[5] = {-5, 0, -9, 0, 3};
    EXPECT_EQ(kx::CutSlices(bad, 2, 10, drawn).size(), 1u);
}

TEST_F(ButtonFixture, TabsReportMovesOnce) {
    Load(Section("Button_A",
                 "[Max] 1\n[ImageSize1] 48, 16\n[FunctionFlag] FDG\n[Transparent] TabW, 4, 2, 2, 4\n"
                 "[ButtonID] 0, 0, 0, Tab\n"));
    auto s = Set("Button_A");
    s->GetRecord(0)->knob = 48;
    fx.MoveMouse(10, 5);
    ASSERT_EQ(s->FindButtonUnderMouse(), 0);
    s->SelectButton(0);
    fx.Hub().m_bDragging = 1;
    fx.Hub().m_nButtonDownByte = 1;
    s->GetRecord(0)->offsetY = 8;
    s->IsMouseOver(0);  // held and moved by more than 5 pixels
    EXPECT_EQ(s->GetRecord(0)->tabMoved, 1);
    s->Draw(-1, &target);
    EXPECT_EQ(fx.view.Count(kx::WM_APP_TAB_MOVE), 1);
    fx.Hub().m_bDragging = 0;
    fx.Hub().m_nButtonDownByte = 0;
    s->Draw(-1, &target);
    s->Draw(-1, &target);
    EXPECT_EQ(fx.view.Count(kx::WM_APP_TAB_RELEASE), 1);
    // A tab whose offset is 0 is drawn from x 1.
    s->GetRecord(0)->offsetX = 0;
    s->Invalidate(-1);
    s->Draw(-1, &target);
    EXPECT_EQ(s->GetRecord(0)->offsetX, 1);
}

TEST_F(ButtonFixture, DrawingChoosesTheSkinTile) {
    Load(Section("Button_A",
                 "[Max] 5\n[ImagePoint] 2, 3\n[ImageSize] 1, 1\n[ImageFlag] FPI\n[ButtonID] 0, 0, 0, A\n"
                 "[ButtonID] 1, 20, 0, B\n[ButtonID] 2, 40, 0, C\n[ImageFlag] Reset\n[ButtonID] 3, 60, 0, D\n"
                 "[Text] Close\n[IconImagePoint] 5, 5\n[IconImageSize] 1, 1\n[ButtonID] 4, 80, 0, E\n"));
    auto s = Set("Button_A");
    s->GetRecord(0)->hover = 1;          // pointer over: one height down
    s->GetRecord(1)->pressed = 1;        // pressed: one width right
    s->SetButtonState(2, kButtonInert);  // inert with I: two heights down
    s->SetButtonState(3, kButtonInert);  // inert without I: as at rest
    s->SetButtonState(4, kButtonHidden);
    s->Draw(-1, &target);
    EXPECT_EQ(target.GetPixel(8, 8), static_cast<int64_t>(TileColour(2, 4)));
    EXPECT_EQ(target.GetPixel(28, 8), static_cast<int64_t>(TileColour(3, 3)));
    EXPECT_EQ(target.GetPixel(48, 8), static_cast<int64_t>(TileColour(2, 5)));
    EXPECT_EQ(target.GetPixel(68, 8), static_cast<int64_t>(TileColour(2, 3)));
    EXPECT_EQ(target.GetPixel(88, 8), 0);  // hidden: neither image, icon nor label
    EXPECT_TRUE(target.m_textCalls.empty());
}

TEST_F(ButtonFixture, BlinkAlternatesTwentyFourAndTwentySix) {
    Load(Section("Button_A", "[Max] 1\n[ImagePoint] 2, 3\n[ImageSize] 1, 1\n[ButtonID] 0, 0, 0, A\n"));
    auto s = Set("Button_A");
    s->SetButtonBlink(0, 1);
    int third = 0;
    int normal = 0;
    for (int i = 0; i < 50; ++i) {
        s->Draw(-1, &target);
        const int64_t p = target.GetPixel(8, 8);
        third += p == static_cast<int64_t>(TileColour(2, 5)) ? 1 : 0;
        normal += p == static_cast<int64_t>(TileColour(2, 3)) ? 1 : 0;
    }
    EXPECT_EQ(third, 24);
    EXPECT_EQ(normal, 26);
}

TEST_F(ButtonFixture, PercentBarAtAHundredPercent) {
    Load(Section("Button_A",
                 "[Max] 1\n[ImagePoint] 4, 6\n[ImageSize] 2, 1\n[Transparent] ProW, 2, 2, 2, 2\n"
                 "[ButtonID] 0, 0, 10, P\n"));
    auto s = Set("Button_A");
    s->SetScrollRange(0, 120);
    s->SetButtonPercent(0, 100);
    s->Draw(-1, &target);
    // Frame from one width right (column 6), fill 118 long from one height down (row 7).
    EXPECT_EQ(target.GetPixel(119, 14), static_cast<int64_t>(TileColour(7, 6)));
    EXPECT_EQ(target.GetPixel(60, 14), static_cast<int64_t>(TileColour(5, 7)));
    EXPECT_EQ(target.GetPixel(1, 14), static_cast<int64_t>(TileColour(4, 7)));
    EXPECT_EQ(target.GetPixel(0, 14), static_cast<int64_t>(TileColour(6, 6)));
}

}  // namespace
