/*
 * Checks where balloon labels are placed and how the pointer's tip shows, fades and draws, on an
 * 800 x 600 toolkit surface. The balloon tests fill the label list through the Add calls or
 * directly through the reference from GetLabels, then run one placement or drawing step and read
 * the same list or the surface's pixels. The tip tests set the shown flag, the fade counter and
 * the view's answers by hand, because those decide whether text appears.
 */
#include "uikit/BalloonHelp.h"

#include <gtest/gtest.h>

#include "uikit/ButtonEx.h"
#include "uikit/HelpEx.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"
#include "uikit/tests/ToolkitFixture.h"

namespace {

using kx::test::kAppLine;
using kx::test::Section;

constexpr int kW = 800;
constexpr int kH = 600;

struct BalloonFixture : ::testing::Test {
    kx::test::ToolkitFixture fx{kW, kH};
    BalloonHelpCtl balloon;
    CButtonEx* set = nullptr;  // any set: single labels only keep it

    void SetUp() override {
        balloon.m_pTarget = &fx.Main();
        balloon.Create(kW, kH, &fx.Hub());
        // Six pixels per character, twelve high.
        balloon.SetTextMeasurer([](const std::wstring& t) {
            return kx::SizeI{static_cast<int32_t>(t.size()) * 6, 12};
        });
    }
    // Group 1 is what RedrawPaintsTheGroupShapes selects for drawing. The keep-out fields are not
    // set here; the tests that need a zone fill them in afterwards.
    BalloonLabel Label(int x, int y, int w, int h, int move, int priority = 0) {
        BalloonLabel l;
        l.text = L"x";
        l.x = x;
        l.y = y;
        l.width = w;
        l.height = h;
        l.move = move;
        l.priority = priority;
        l.group = 1;
        return l;
    }
};

TEST_F(BalloonFixture, SingleLabelsStayOnTheSurface) {
    CButtonEx any(nullptr, L"", nullptr, -1, &fx.Hub());
    balloon.AddLabel(&any, std::wstring(10, L'a'), 1, -1, kW - 5, 100);  // 60 wide
    ASSERT_EQ(balloon.GetLabels().size(), 1u);
    // The text would end at 795 + 60 = 855, past the right edge, so the label is pulled back to
    // 716, which is its 60 of width and 24 more from the edge. The y of 124 is 24 below the given
    // 100.
    EXPECT_EQ(balloon.GetLabels()[0].x, kW - 84);
    EXPECT_EQ(balloon.GetLabels()[0].y, 100 + 24);
    balloon.AddLabel(&any, L"ab", 2, -1, 0, 0);
    EXPECT_EQ(balloon.GetLabels().back().x, 2);
    EXPECT_EQ(balloon.GetLabels().back().y, 2 * 12);
    balloon.AddLabel(&any, L"ab", 2, -1, 0, kH);
    // At the bottom edge the label is lifted to 580, so its 12 of height end 8 above the edge.
    EXPECT_EQ(balloon.GetLabels().back().y, kH - 12 - 8);
    // A new single label of window 2 replaces window 2's only; list labels stay.
    balloon.GetLabels().push_back(Label(0, 0, 5, 5, 0));
    balloon.GetLabels().back().windowId = 2;
    balloon.AddLabel(&any, L"new", 2, -1, 10, 10);
    int window2 = 0;
    for (const auto& l : balloon.GetLabels()) {
        window2 += l.windowId == 2 ? 1 : 0;
    }
    EXPECT_EQ(window2, 2);
    // The three are window 1's label, the list label pushed by hand and the new one; both earlier
    // "ab" labels of window 2 are gone.
    EXPECT_EQ(balloon.GetLabels().size(), 3u);
    // A null set adds nothing, so the count stays.
    balloon.AddLabel(nullptr, L"none", 3, -1, 0, 0);
    EXPECT_EQ(balloon.GetLabels().size(), 3u);
}

TEST_F(BalloonFixture, ListLabelsOfAWindow) {
    // Settings stand before the [ButtonID] line they apply to. [ListDraw] has to be repeated for
    // each button: button 2 has none and gets no label, and button 3 is left out because its
    // display is off. That leaves two labels from four buttons.
    fx.UseLayout(kAppLine + Section("Window_L", "[WindowID] 5, w\n[Locate] 100, 200\n[Size] 300, 100\n") +
                 Section("Button_L",
                         "[Max] 4\n[ListDraw] ON\n[FrameType] FRAMETYPE_HEXAGON\n[Pos] 3, 4\n"
                         "[KeepOutPosL] 1, 2\n[Priority] 7\n[Move] MOVE_DOWN\n[ButtonID] 0, 10, -20, BUTTON\n"
                         "[ListDraw] ON\n[ButtonID] 1, -30, 10, Closes the window.\n"
                         "[ButtonID] 2, 0, 0, NoListDraw\n[ListDraw] ON\n[Display] FALSE\n"
                         "[ButtonID] 3, 0, 0, Hidden\n"));
    CWindowEx window(nullptr, &fx.Hub());
    ASSERT_TRUE(window.LoadLayout(nullptr, L"Window_L"));
    ASSERT_EQ(window.AddButtonSet(L"Button_L", 0), 0);
    balloon.AddButtonLabels(&window);
    const auto& labels = balloon.GetLabels();
    ASSERT_EQ(labels.size(), 2u);
    const BalloonLabel& a = labels[0];
    EXPECT_EQ(a.text, L"BUTTON");
    EXPECT_EQ(a.width, 36 + 36);  // hexagons are 36 wider than their text
    EXPECT_EQ(a.height, 12 + 6);
    // The button's 10, the window's 100 and the 3 from [Pos] make 113.
    EXPECT_EQ(a.x, 10 + 100 + 3);
    // A negative y stands above the window's bottom edge by the label's height.
    EXPECT_EQ(a.y, -20 + 100 + 200 - 12 - 6 + 4);
    // Keep-out positions in the layout are counted in cells of 16: 1, 2 becomes 16, 32 and is then
    // shifted by the window's corner at 100, 200.
    EXPECT_EQ(a.keepOutLX, 16 + 100);
    EXPECT_EQ(a.keepOutLY, 32 + 200);
    EXPECT_EQ(a.priority, 7);
    // MOVE_DOWN is stored as 3, the same value that sends a label below its zone in KeepOutZones.
    EXPECT_EQ(a.move, 3);
    EXPECT_EQ(a.group, 1);
    EXPECT_EQ(labels[1].text, L"Closes the window.");  // a language text: the text of its id
    // A negative x counts from the window's right edge, giving 373. Unlike a negative y, it does
    // not subtract the label's own size. The 3 from [Pos] applies here too, although only button 0
    // was given that line.
    EXPECT_EQ(labels[1].x, -30 + 300 + 100 + 3);
    // Adding the label of a button again replaces it.
    balloon.AddButtonLabel(&window, 0);
    EXPECT_EQ(balloon.GetLabels().size(), 2u);
    // For a text 10 wide, shape 1 adds 26 and shape 9 adds 16.
    EXPECT_EQ(kx::BalloonShapeWidth(10, 1), 36);
    EXPECT_EQ(kx::BalloonShapeWidth(10, 9), 26);
}

TEST_F(BalloonFixture, KeepOutZones) {
    auto& labels = balloon.GetLabels();
    labels = {Label(100, 10, 50, 20, 0),
              Label(100, 10, 50, 20, 1),
              Label(100, 10, 50, 20, 1),
              Label(100, 100, 50, 20, 3),
              Label(100, 100, 50, 20, 2),
              Label(100, 10, 50, 20, 7)};
    // The zone spans 0 to 200 across and 90 to 150 down. The labels at y = 10 lie outside its
    // vertical span, yet the third one still moves: for move 1 the horizontal span is enough.
    for (auto& l : labels) {
        l.keepOutLX = 0;
        l.keepOutRX = 200;
        l.keepOutLY = 90;
        l.keepOutRY = 150;
    }
    labels[1].keepOutRX = kW;  // move 1 with the zone reaching the right edge: stays
    // This zone reaches the top edge, so a label with move 2, which goes up, has no room beyond it
    // and stays at 100.
    labels[4].keepOutLY = 0;
    labels[4].keepOutRY = 150;
    balloon.ApplyKeepOut();
    EXPECT_EQ(labels[0].x, 100);  // move 0 with keepOutLX 0: stays
    EXPECT_EQ(labels[1].x, 100);
    EXPECT_EQ(labels[2].x, 200 + 50);  // one label width beyond the zone
    // Move 3 goes down: the zone ends at 150 and the label's height of 20 is added, giving 170.
    EXPECT_EQ(labels[3].y, 150 + 20);
    EXPECT_EQ(labels[4].y, 100);
    EXPECT_EQ(labels[5].x, 100);
}

TEST_F(BalloonFixture, OverlapsGiveWayByPriority) {
    auto& labels = balloon.GetLabels();
    labels = {Label(100, 50, 60, 20, 1, 2), Label(130, 50, 60, 20, 1, 5), Label(400, 50, 60, 20, 1, 0)};
    // The first two overlap between x = 130 and 160. The one with priority 2 gives way to the one
    // with priority 5 and moves right to 190, where the other ends.
    balloon.ResolveOverlaps();
    EXPECT_EQ(labels[1].x, 130);  // the higher priority keeps its place
    EXPECT_EQ(labels[0].x, 130 + 60);
    EXPECT_EQ(labels[2].x, 400);  // not overlapping
    labels = {Label(100, 50, 60, 20, 1, -1), Label(130, 50, 60, 20, 1, 5)};
    balloon.ResolveOverlaps();
    EXPECT_EQ(labels[0].x, 100);  // a negative priority is left out
    // Move 1 without room to the right: one own height below the reference.
    BalloonLabel a = Label(0, 50, 60, 20, 1);
    // The reference ends at 790, so another 60 would reach 850 and pass the edge at 800. The drop
    // uses the moved label's height of 20, not the reference's 30, and x is left alone.
    balloon.PushApart(a, Label(kW - 70, 50, 60, 30, 1));
    EXPECT_EQ(a.y, 50 + 20);
    EXPECT_EQ(a.x, 0);
    a = Label(0, 50, 60, 20, 2);
    // PushApart does not test for an overlap itself: these two are far apart, and the label is
    // still set right above the reference, at 300 - 20.
    balloon.PushApart(a, Label(300, 300, 60, 30, 0));
    EXPECT_EQ(a.y, 280);
}

TEST_F(BalloonFixture, RedrawPaintsTheGroupShapes) {
    auto& labels = balloon.GetLabels();
    // Width and height are 0, yet the shapes are expected around the text, so drawing does not
    // depend on the stored size.
    BalloonLabel square = Label(20, 20, 0, 0, 0);
    square.text = L"ab";
    square.lineColour = 0x0000FF;
    BalloonLabel other = square;
    other.group = 0;
    other.x = 200;
    labels = {square, other};
    balloon.m_nGroup = 1;
    balloon.Redraw();
    kx::ISurface* s = balloon.GetSurface();
    EXPECT_EQ(s->GetPixel(5, 5), static_cast<int64_t>(kx::kSkinKeyColour));
    EXPECT_EQ(s->GetPixel(18, 18), 0x0000FF);  // outer shape from (x - 2, y - 2)
    EXPECT_EQ(s->GetPixel(21, 21), 0x80FFFF);  // inner shape
    EXPECT_EQ(s->GetPixel(205, 25), static_cast<int64_t>(kx::kSkinKeyColour));  // group 0 is not drawn
    balloon.m_nGroup = -1;
    balloon.Redraw();
    // Redrawing with group -1 also empties the list, which shows here because labels refers to the
    // balloon's own list.
    EXPECT_TRUE(labels.empty());
}

struct TipFixture : ::testing::Test {
    kx::test::ToolkitFixture fx{kW, kH};
    std::unique_ptr<CBalloonHelp> tip;
    void SetUp() override {
        tip = std::make_unique<CBalloonHelp>(&fx.Main(), &fx.Hub());
        tip->Init();
    }
};

TEST_F(TipFixture, ShowKeepsTheOwnersText) {
    int first = 0;
    int second = 0;
    // The addresses of the two integers serve only to tell the owners apart. While the first holds
    // the tip, a call from the second moves it but does not change its text.
    tip->Show(L"one", &first, 10, 20);
    EXPECT_EQ(tip->m_bShown, 1);
    EXPECT_EQ(tip->GetLine()->GetText(0, 0), L"one");
    tip->Show(L"two", &second, 30, 40);  // another owner holds the tip
    EXPECT_EQ(tip->GetLine()->GetText(0, 0), L"one");
    EXPECT_EQ(tip->GetPosition(), (kx::PointI{30, 40}));
    tip->Show(L"one", &first, 50, 60);
    EXPECT_EQ(tip->GetPosition(), (kx::PointI{50, 60}));
    // Releasing clears the owner, so the second one can now set its text.
    tip->Release();
    EXPECT_EQ(tip->m_bShown, 0);
    EXPECT_EQ(tip->GetOwner(), nullptr);
    tip->Show(L"two", &second, 1, 1);
    EXPECT_EQ(tip->GetLine()->GetText(0, 0), L"two");
    tip->Hide();
    EXPECT_EQ(tip->GetLine()->GetText(0, 0), L"");
    EXPECT_EQ(tip->m_bShown, 1);  // hiding keeps shown, owner and fade
}

TEST_F(TipFixture, RegionsShowChannelInformation) {
    CHelpEx help(&fx.Hub());
    fx.view.help = &help;
    // Some text has to be there first, or the empty line expected after the next call would prove
    // nothing.
    tip->Show(L"old", nullptr, 0, 0);
    tip->ShowForRegion(7, 5, 5);  // no active tab: hidden, the help screen untouched
    EXPECT_EQ(tip->GetLine()->GetText(0, 0), L"");
    EXPECT_EQ(help.GetHelpText(), L"");
    fx.view.activeTab = true;
    fx.view.infoSecond = L"XY Index:   1 / 2\n";
    fx.view.infoCurrent = L"Index:   3 / 4\n";
    // Region 12 shows the current information and region 7 the second one, both without the
    // closing line break.
    tip->ShowForRegion(12, 5, 5);
    EXPECT_EQ(tip->GetLine()->GetText(0, 0), L"Index:   3 / 4");
    tip->ShowForRegion(7, 5, 5);
    EXPECT_EQ(tip->GetLine()->GetText(0, 0), L"XY Index:   1 / 2");
    // With this value set, region 7 hides the tip even though the tab is active and has
    // information.
    fx.view.tabDisplayValue = 1;
    tip->ShowForRegion(7, 5, 5);
    EXPECT_EQ(tip->GetLine()->GetText(0, 0), L"");
}

TEST_F(TipFixture, FadeSteps) {
    tip->m_bShown = 1;
    int redraws = 0;
    // The counter climbs from 0 to 6 in six steps. The sixth asks for a redraw, and so do the two
    // further cycles at 6, which makes three.
    for (int i = 0; i < 8; ++i) redraws += tip->StepFade() ? 1 : 0;
    EXPECT_EQ(tip->m_nFade, 6);
    EXPECT_EQ(redraws, 3);  // at 6, then on every cycle at 6
    tip->OnPointerMove();
    EXPECT_EQ(tip->m_nFade, 5);
    tip->m_bShown = 0;
    redraws = 0;
    // From 5 the steps give 4, 3, 2, 1, 0 and then stay at 0, so 3 is passed once.
    for (int i = 0; i < 8; ++i) redraws += tip->StepFade() ? 1 : 0;
    EXPECT_EQ(tip->m_nFade, 0);
    EXPECT_EQ(redraws, 1);  // when it reaches 3
    // At -1 the fade is off: neither a step nor a pointer move changes it.
    tip->m_nFade = -1;
    EXPECT_FALSE(tip->StepFade());
    tip->OnPointerMove();
    EXPECT_EQ(tip->m_nFade, -1);
}

TEST_F(TipFixture, DrawnFromFadeFourOn) {
    CWindowExCtrl table(&fx.Hub());
    fx.UseLayout(kAppLine + Section("Window_0", "[Size] 800, 600\n"));
    table.CreateWindowEx(L"Window_0");
    // The view must know the table before Init runs again; the Init in SetUp ran without one.
    fx.view.table = &table;
    tip->Init();  // the line belongs to the window in slot 0
    tip->Show(L"tip", nullptr, 100, 100);
    fx.Main().FillRect(0, 0, 0, 0, 0);
    tip->m_nFade = 3;
    tip->Draw();
    EXPECT_EQ(fx.Main().GetPixel(100, 130), 0);
    tip->m_nFade = 4;
    tip->Draw();
    // The box stands 28 below the pointer: (77, 128) to (123, 152) for a 30 x 20 text.
    EXPECT_EQ(fx.Main().GetPixel(tip->GetPosition().x, 129), 0x80FFFF);
    // The box of 46 is the text's 30 and 16 of margin, so more than 16 means the text was
    // measured.
    EXPECT_GT(tip->GetBoxSize().cx, 16);
    // Clears the box drawn at fade 4, so that a painted pixel below could only come from the next
    // Draw.
    fx.Main().FillRect(0, 0, 0, 0, 0);
    tip->m_nFade = -1;
    tip->Draw();
    EXPECT_EQ(fx.Main().GetPixel(tip->GetPosition().x, 129), 0);
}

}  // namespace
