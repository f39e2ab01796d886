#include "uikit/HelpEx.h"

#include <gtest/gtest.h>

#include "core/util/TextUtil.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"
#include "uikit/tests/ToolkitFixture.h"

namespace {

using kx::test::kAppLine;
using kx::test::Section;

struct HelpFixture : ::testing::Test {
    kx::test::ToolkitFixture fx{800, 600};
    uint32_t now = 1000;
    std::unique_ptr<CWindowExCtrl> table;
    std::unique_ptr<CHelpEx> help;

    // Page fonts of height 2 measure one pixel per character; the line height (Size5) is 16.
    void SetUp() override {
        fx.Hub().GetIniFile()->SecondFont.Value[4] = 2;
        fx.UseLayout(kAppLine + Section("Window_Help",
                                        "[Bar] Unnecessary\n[Wall] On\n[ImagePoint] 1, 2\n[Size] 400, 24\n"));
        table = std::make_unique<CWindowExCtrl>(&fx.Hub());
        help = std::make_unique<CHelpEx>(&fx.Hub(), [this] { return now; });
        help->Create(table.get());
        ASSERT_NE(help->GetWindow(), nullptr);
        help->SetPosition(392, 0);  // 400 wide
    }
    void Advance(uint32_t ms) {
        now += ms;
        help->Animate();
    }
    int ScrollDuration() { return help->GetTimers().GetSlot(help->GetScrollTimer())->duration; }
    kx::ISurface* Wall() { return help->GetWindow()->GetWallSurface(); }
};

TEST_F(HelpFixture, PagesAreNumbered) {
    help->ShowPage(L"a\nb\nc", -1);
    EXPECT_EQ(help->GetPageCount(), 3);
    EXPECT_EQ(help->GetTextSet()->GetLine(2)->text, L"(1/3)a\n(2/3)b\n(3/3)c\n");
    EXPECT_EQ(help->GetMode(), 2);
    help->ShowPage(L"single", -1);
    EXPECT_EQ(help->GetTextSet()->GetLine(2)->text, L"single");
    EXPECT_EQ(help->GetPageCount(), 1);
}

TEST_F(HelpFixture, AWidePageScrollsAndTheStripReturnsToPageOne) {
    help->ShowPage(std::wstring(500, L'w'), -1);
    EXPECT_EQ(help->GetState(), 0);
    Advance(300);  // scrolled in
    EXPECT_EQ(help->GetCurrentY(), -2 * help->GetRowPitch());
    help->Animate();
    EXPECT_EQ(help->GetState(), 3);
    EXPECT_EQ(ScrollDuration(), 4000);
    Advance(4000);
    EXPECT_EQ(help->GetState(), 4);
    EXPECT_EQ(help->GetTargetX(), -124);  // 500 + 12 - 400 + 12
    EXPECT_EQ(ScrollDuration(), 2480);
    Advance(1240);
    EXPECT_EQ(help->GetCurrentX(), -62);
    Advance(1240);
    EXPECT_EQ(help->GetState(), 5);
    EXPECT_EQ(ScrollDuration(), 2000);
    Advance(2000);
    EXPECT_EQ(help->GetState(), 0);
    EXPECT_EQ(help->GetPage(), 1);
    EXPECT_EQ(help->GetTargetY(), -2 * help->GetRowPitch());
    EXPECT_EQ(help->GetTargetX(), 0);
}

// The strip turns from the status text to the version line and back: each at rest stands whole in
// the strip's rows (the version line had been written on line 0 while the strip showed line 1).
TEST_F(HelpFixture, TheStatusTextAndTheVersionLineEachStandInTheStrip) {
    help->SetHelpText(L"status", -1);
    const CTextEx* texts = help->GetTextSet();
    auto restingLine = [&] {
        const int shown = -help->GetCurrentY();  // the layer's row at the strip's top
        for (int line = 0; line < 3; ++line)
            if (!texts->GetText(line, 0).empty() && texts->GetLine(line)->y == shown + 2) return line;
        return -1;
    };
    bool sawStatus = false, sawVersion = false;
    for (int i = 0; i < 300 && !(sawStatus && sawVersion); ++i) {
        Advance(100);
        if (help->GetCurrentY() != help->GetTargetY()) continue;
        const int line = restingLine();
        ASSERT_GE(line, 0) << "no text whole in the strip at layer row " << -help->GetCurrentY();
        // The other of the two lines reaches not into the strip's 24 rows.
        const int top = -help->GetCurrentY();
        const auto placed = [&](int l) {
            const std::wstring t = texts->GetText(l, 0);
            return t == L"status" || t.find(L"Version") != std::wstring::npos;
        };
        for (int other = 0; other < 3; ++other) {
            if (other == line || !placed(other)) continue;
            EXPECT_TRUE(texts->GetLine(other)->y >= top + 24 ||
                        texts->GetLine(other)->y + help->GetLineHeight() <= top)
                << "line " << other << " at " << texts->GetLine(other)->y << " shows beside line " << line;
        }
        sawStatus = sawStatus || texts->GetText(line, 0) == L"status";
        sawVersion = sawVersion || texts->GetText(line, 0).find(L"Version") != std::wstring::npos;
    }
    EXPECT_TRUE(sawStatus);
    EXPECT_TRUE(sawVersion);
}

TEST_F(HelpFixture, ScrollOnlyWhatDoesNotFit) {
    struct Case {
        int width;
        int shift;
    };
    for (const Case c : {Case{388, 0}, Case{389, 13}}) {
        help->ShowPage(std::wstring(static_cast<std::size_t>(c.width), static_cast<wchar_t>(L'a' + c.shift)),
                       -1);
        // Run the page's time until it has been looked at (state 3 decides between 4 and 5).
        for (int i = 0; i < 100 && help->GetState() != 4 && help->GetState() != 5; ++i) Advance(100);
        if (c.shift == 0) {
            EXPECT_EQ(help->GetState(), 5) << c.width;
        } else {
            EXPECT_EQ(help->GetState(), 4) << c.width;
            EXPECT_EQ(help->GetTargetX(), -c.shift);
            EXPECT_EQ(ScrollDuration(), c.shift * 20);
        }
        help->Reset();
    }
}

TEST_F(HelpFixture, StatusTextsAndTheLock) {
    auto* layer = dynamic_cast<kx::test::CMemorySurface*>(help->GetTextSet()->GetSurface());
    ASSERT_NE(layer, nullptr);
    layer->m_textCalls.clear();
    help->SetHelpText(L"status", -1);
    const std::size_t drawn = layer->m_textCalls.size();
    EXPECT_GT(drawn, 0u);
    help->SetHelpText(L"status", -1);  // the same text again: not drawn again
    help->SetHelpText(L"", -1);        // empty: the last text, already shown
    EXPECT_EQ(layer->m_textCalls.size(), drawn);
    EXPECT_EQ(help->GetNewText(), 1);

    help->ShowText(L"locked", 0xFFFF00);
    EXPECT_TRUE(help->IsLocked());
    help->SetHelpText(L"still changes", -1);
    EXPECT_EQ(help->GetTextSet()->GetText(0, 0), L"still changes");
    help->SetMode(2);
    EXPECT_EQ(help->GetMode(), 0);
    help->ShowPage(L"page", -1);
    help->Reset();
    EXPECT_EQ(help->GetTextSet()->GetText(2, 0), L"page");  // the lines stay while locked
    help->Unlock();
    EXPECT_FALSE(help->IsLocked());
    help->Reset();
    EXPECT_EQ(help->GetTextSet()->GetText(2, 0), L"");
    EXPECT_EQ(help->GetState(), 2);
}

TEST_F(HelpFixture, ProgressBar) {
    help->SetMode(0);
    help->SetProgress(30.5);
    help->RedrawBar();
    EXPECT_EQ(Wall()->GetPixel(121, 20), static_cast<int64_t>(BlendColor(12, 5, 0x008080, 0x008000)));
    EXPECT_EQ(Wall()->GetPixel(123, 20), 0);
    help->SetProgress(-20);
    Wall()->FillRect(0, 0, 0, 0, 0);
    help->RedrawBar();
    EXPECT_EQ(Wall()->GetPixel(79, 20), 0x000080);
    EXPECT_EQ(Wall()->GetPixel(81, 20), 0);
}

// Each frame animates the strip: a bar that did not change is not drawn again (its stretched skin
// was most of a frame's time on a slow machine), a changed one is drawn whole.
TEST_F(HelpFixture, AnUnchangedBarIsNotDrawnAgain) {
    help->SetMode(0);
    help->SetProgress(50);
    help->RedrawBar();
    const int64_t bar = Wall()->GetPixel(100, 20);
    Wall()->FillRect(0x123456, 90, 10, 20, 20);  // a mark only a redraw of the bar removes
    Advance(10);
    Advance(10);
    EXPECT_EQ(Wall()->GetPixel(100, 20), 0x123456);
    help->SetProgress(40);
    Advance(10);
    EXPECT_EQ(Wall()->GetPixel(100, 20), bar);
    EXPECT_EQ(Wall()->GetPixel(190, 20), 0);  // beyond the shorter bar
}

TEST_F(HelpFixture, ColourSequences) {
    help->StartColorSequence(1);
    now += 1;  // the colour timer of the start runs out: the sequence's first entry begins
    help->RedrawBar();
    now += 1;
    help->RedrawBar();
    EXPECT_EQ(Wall()->GetPixel(200, 30), 0x0000FF);  // red within 1 ms
    now += 240;
    help->RedrawBar();
    EXPECT_EQ(Wall()->GetPixel(200, 30), 0x00007F);  // half way back to black
    now += 240;
    help->RedrawBar();
    EXPECT_EQ(Wall()->GetPixel(200, 30), 0);
    now += 1;
    help->RedrawBar();
    EXPECT_EQ(Wall()->GetPixel(200, 30), 0x0000FF);  // and again
    EXPECT_EQ(help->GetSequence(), 1);
    help->StopColorSequence();
    EXPECT_EQ(help->GetSequence(), -1);
    now += 800;
    help->RedrawBar();
    EXPECT_EQ(Wall()->GetPixel(200, 30), 0);
    help->StartColorSequence(6);  // only six sequences exist
    EXPECT_EQ(help->GetSequence(), -1);
}

TEST_F(HelpFixture, HelpTextsOfButtonsAndRegions) {
    EXPECT_EQ(help->GetButtonHelpText(0, nullptr, 0, 2), fx.Hub().GetText(1243, 1));
    fx.view.maximized = true;
    EXPECT_EQ(help->GetButtonHelpText(0, nullptr, 0, 2), fx.Hub().GetText(1247, 1));
    EXPECT_EQ(help->GetButtonHelpText(8, nullptr, 0, 1), fx.Hub().GetText(1251, 1));  // connected
    EXPECT_EQ(help->GetButtonHelpText(8, nullptr, 0, 3), fx.Hub().GetText(1777, 1));  // data file
    EXPECT_EQ(help->GetButtonHelpText(8, nullptr, 0, 0), L"");
    EXPECT_EQ(help->GetButtonHelpText(10, nullptr, 0, 4), fx.Hub().GetText(1309, 1));
    EXPECT_EQ(help->GetButtonHelpText(99, nullptr, 0, 0), L"");
    EXPECT_EQ(help->GetRegionHelpText(24), fx.Hub().GetText(1210, 1));
    EXPECT_EQ(help->GetRegionHelpText(56), fx.Hub().GetText(1238, 1));
    EXPECT_EQ(help->GetRegionHelpText(45), L"");
    help->ShowRegionHelp(24);
    EXPECT_EQ(help->GetHelpText(), fx.Hub().GetText(1210, 1));
    help->ShowRegionHelp(45);
    EXPECT_EQ(help->GetHelpText(), L"");
}

TEST(HelpScreen, WithoutAScrollTimerMovesFinishAtOnce) {
    kx::test::ToolkitFixture fx;
    fx.UseLayout(kAppLine + Section("Window_Help", "[Size] 100, 24\n"));
    CWindowExCtrl table(&fx.Hub());
    uint32_t now = 0;
    CHelpEx help(&fx.Hub(), [&] { return now; });
    for (int i = 0; i < 10; ++i) help.GetTimers().Start();
    help.Create(&table);
    help.ShowPage(L"page", -1);
    help.Animate();
    EXPECT_EQ(help.GetCurrentY(), help.GetTargetY());
}

}  // namespace
