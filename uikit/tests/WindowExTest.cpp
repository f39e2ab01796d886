/*
 * Loads CWindowEx from layout text written by each test and checks what comes out: sizes, margins,
 * button states, return codes and single pixels. The text goes into the fixture's layout, a window
 * reads its section from there, and the test then calls the window or reads its surfaces. Focus
 * and mouse position are set through the fixture, which shares its hub with the window. Frame
 * checks compare a pixel with the colour of a skin tile, so a wrong tile or a shifted edge shows
 * up as a wrong colour.
 */
#include "uikit/WindowEx.h"

#include <gtest/gtest.h>

#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextEx.h"
#include "uikit/WindowExCtrl.h"
#include "uikit/tests/ToolkitFixture.h"

namespace {

using kx::test::kAppLine;
using kx::test::Section;
using kx::test::TileColour;

// 27 system buttons 16 x 16: 4 to 6 the vertical bar, 7 to 9 the horizontal one.
std::string SystemButtons() {
    // Button i stands at x = -16 * (i + 1), so button 0 at -16 and button 26 at -432. All have y
    // 40, the base value for the checks on moved buttons.
    std::string body = "[Max] 27\n[ImageSize] 1, 1\n[Layer] Hi\n";
    for (int i = 0; i < 27; ++i)
        body += "[ButtonID] " + std::to_string(i) + ", -" + std::to_string(16 * (i + 1)) + ", 40, S" +
                std::to_string(i) + "\n";
    return Section("Button_System", body);
}

struct WindowFixture : ::testing::Test {
    kx::test::ToolkitFixture fx;

    // The layout must be in place before LoadLayout reads it. The window is returned after a
    // failed load too, so that a test can check what state it was left in. The window points at
    // the fixture's hub; tests hold it in a local variable, which ends before the fixture does.
    std::unique_ptr<CWindowEx> Make(const std::string& body, bool expectLoaded = true) {
        fx.UseLayout(kAppLine + SystemButtons() + Section("Window_W", body));
        auto w = std::make_unique<CWindowEx>(nullptr, &fx.Hub());
        EXPECT_EQ(w->LoadLayout(nullptr, L"Window_W"), expectLoaded) << body;
        return w;
    }
    // Collects the indices in rising order, so the expected lists must be sorted as well.
    std::vector<int> ShownSystemButtons(const CWindowEx& w) {
        std::vector<int> shown;
        for (int i = 0; i < 27; ++i) {
            if (w.GetSystemButtons()->GetButtonState(i) == kButtonNormal) shown.push_back(i);
        }
        return shown;
    }
};

TEST_F(WindowFixture, SizesFromTheSection) {
    // Without a [MaxSize] line, MAX comes out as 0 and the load still succeeds.
    EXPECT_EQ(Make("[Size] MAX, MAX\n")->GetWidth(), 0);
    auto w = Make("[MaxSize] MAX, 600\n[Size] MAX, MAX\n");
    EXPECT_EQ(w->GetWidth(), 2000);
    EXPECT_EQ(w->GetHeight(), 600);
    EXPECT_EQ(w->GetContentSize(), (kx::SizeI{2000, 600}));
    // The content takes the larger value on each axis: max(50, 300) = 300 wide and max(50, 40) =
    // 50 high.
    auto small = Make("[MaxSize] 50, 50\n[Size] 300, 40\n");
    EXPECT_EQ(small->GetContentSize(), (kx::SizeI{300, 50}));  // the content grows to the window
    // 8193 and -1 both fail the load, and the width stays 0.
    EXPECT_EQ(Make("[Size] 8193, 10\n", false)->GetWidth(), 0);
    EXPECT_EQ(Make("[Size] -1, 10\n", false)->GetWidth(), 0);
}

TEST_F(WindowFixture, KeysOfTheSection) {
    auto w = Make(
        "[WindowID] 7, Closes the window.\n[ImagePoint] 3, 4\n[Locate] 11, 12\n[Offset] 10, 20\n"
        "[Left] 1\n[Top] 2\n[Right] 3\n[Bottom] 4\n[TransparentColor] 300, 0, 0\n"
        "[TransparentRectColor] Off\n[Layer] Hi2\n[ActiveWindowImage] 5, 6, FW\n[Size] 100, 50\n");
    EXPECT_EQ(w->GetWindowId(), 7);
    // The caption is stored as the id of its text. A text that is not found gives -1 and does not
    // fail the load, as the NoSuchCaption case shows.
    EXPECT_EQ(w->GetCaptionTextId(), 1267);
    EXPECT_EQ(w->GetImagePoint(), (kx::PointI{3, 4}));
    EXPECT_EQ(w->GetLocate(), (kx::PointI{11, 12}));
    EXPECT_EQ(w->GetScrollOffset(), (kx::PointI{0, 0}));  // reset after loading
    EXPECT_EQ(w->GetMargins(), (std::array<int32_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(w->GetTransparentColour(), 44);  // the low byte of 300
    // Off is stored as -1, which no colour byte can be.
    EXPECT_EQ(w->GetTransparentRectColour(), -1);
    EXPECT_EQ(w->GetLayerLevel(), 2);
    EXPECT_EQ(w->GetActiveImage(), (kx::PointI{5, 6}));
    EXPECT_EQ(w->GetActiveKind(), 2);
    EXPECT_EQ(Make("[WindowID] 1, NoSuchCaption\n")->GetCaptionTextId(), -1);
    EXPECT_EQ(Make("[Bit] 24\n[Size] 5, 5\n")->GetBitsPerPixel(), 24);
    EXPECT_FALSE(Make("[Bit] 12\n", false)->GetWidth());
    // An unknown bar word or another application's id fails the whole section: the width is 0
    // although a [Size] line is there.
    EXPECT_EQ(Make("[Bar] Wobbly\n[Size] 5, 5\n", false)->GetWidth(), 0);
    EXPECT_EQ(Make("[ApplicationID] Other\n[Size] 5, 5\n", false)->GetWidth(), 0);
}

TEST_F(WindowFixture, SwitchLettersAndBars) {
    // Letters alone show nothing, and neither do they with the System bar. With Simple, button 0
    // is shown by default and the letter M gives button 1 instead.
    EXPECT_EQ(ShownSystemButtons(*Make("[Bar] System\n[Switch] CM\n")), std::vector<int>{});
    EXPECT_EQ(ShownSystemButtons(*Make("[Switch] D\n")), std::vector<int>{});
    EXPECT_EQ(ShownSystemButtons(*Make("[Bar] Simple\n")), std::vector<int>{0});
    EXPECT_EQ(ShownSystemButtons(*Make("[Bar] Simple\n[Switch] M\n")), std::vector<int>{1});
    // Eleven letters show thirteen buttons, so letters and buttons do not match one to one.
    EXPECT_EQ(ShownSystemButtons(*Make("[Bar] Unnecessary\n[Switch] CBESAXLyfaP\n")),
              (std::vector<int>{2, 10, 11, 12, 13, 14, 18, 20, 21, 22, 23, 25, 26}));
    auto w = Make("[Bar] Unnecessary\n");
    // The outer two buttons of the vertical bar move up by one button height, from 40 to 24, while
    // the middle one keeps its y.
    EXPECT_EQ(w->GetSystemButtons()->GetRecord(4)->y, 40 - 16);
    EXPECT_EQ(w->GetSystemButtons()->GetRecord(6)->y, 40 - 16);
    EXPECT_EQ(w->GetSystemButtons()->GetRecord(5)->y, 40);
}

TEST_F(WindowFixture, ScrollModesAndClientArea) {
    auto w = Make(
        "[Left] 2\n[Top] 32\n[Right] 3\n[Bottom] 4\n[ScrollModeX] User\n[ScrollModeY] Ring\n[Size] 200, "
        "100\n");
    // User shows the bar and scrolls freely; Ring sets the ring flag without free scrolling. Each
    // axis keeps its own mode.
    EXPECT_TRUE(w->IsBarXShown());
    EXPECT_TRUE(w->IsFreeScrollX());
    EXPECT_TRUE(w->IsRingY());
    EXPECT_FALSE(w->IsFreeScrollY());
    EXPECT_EQ(ShownSystemButtons(*w), (std::vector<int>{4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(w->GetSystemButtons()->GetButtonOffsetXY(5), (kx::PointI{0, 0}));
    // Width: 200 less both side margins and the 16 of the vertical bar is 179. Height: 100 - 32 -
    // 16 = 52; the bottom margin of 4 is not taken off while the horizontal bar is shown.
    EXPECT_EQ(w->GetClientSize(), (kx::SizeI{200 - 3 - 2 - 16, 100 - 32 - 16}));
    w->SetInnerMargins(1, 1, 1, 1);
    // Inner margins add to the outer ones: 2 + 1 and 32 + 1.
    EXPECT_EQ(w->GetClientOrigin(), (kx::PointI{3, 33}));
    w->ShowScrollBarX(0);
    // With the horizontal bar hidden, the vertical bar's button shifts down by the 16 pixels that
    // became free.
    EXPECT_EQ(w->GetSystemButtons()->GetButtonOffsetXY(5), (kx::PointI{0, 16}));
    // Now the bottom margin counts: 100 less the two inner margins of 1, the top 32 and the bottom
    // 4 is 62.
    EXPECT_EQ(w->GetClientSize().cy, 100 - 2 - 32 - 4);
    w->SetScrollModeX(9);  // another mode is only stored
    EXPECT_EQ(w->GetScrollModeX(), 9);
    EXPECT_FALSE(w->IsBarXShown());
    // ScrollW and ScrollH are accepted as key names for the two axes too; Nop leaves the bar
    // hidden.
    auto plain = Make("[ScrollW] Free\n[ScrollH] Nop\n");
    EXPECT_TRUE(plain->IsBarXShown());
    EXPECT_TRUE(plain->IsFreeScrollX());
    EXPECT_FALSE(plain->IsBarYShown());
}

TEST_F(WindowFixture, ShowStatePostsForTheFocusedWindow) {
    auto w = Make("[WindowID] 4, x\n[Size] 10, 10\n");
    fx.Hub().m_nFocusKey = 9;  // another window has the focus
    // The result is 1 for a change and 0 when the state is already set. The focus key 9 differs
    // from the window's id 4, so the change posts nothing.
    EXPECT_EQ(w->SetShowState(2), 1);
    EXPECT_EQ(fx.view.Count(kx::WM_APP_POINTER_EVENT), 0);
    EXPECT_EQ(w->SetShowState(2), 0);
    // This change still happens under focus key 9. The single message counted below therefore
    // belongs to the last call, made with the key at -1.
    w->SetShowState(1);
    fx.Hub().m_nFocusKey = -1;
    w->SetShowState(0);
    EXPECT_EQ(fx.view.Count(kx::WM_APP_POINTER_EVENT), 1);
    EXPECT_TRUE(fx.view.messages.back().posted);
}

TEST_F(WindowFixture, MouseInsideExcludesTheLeftAndTopEdge) {
    // The window covers x 100 to 119, but only 101 to 119 count as inside: the left edge is
    // excluded, and so is 120, the first column past the right edge.
    auto w = Make("[Locate] 100, 50\n[Size] 20, 10\n");
    fx.MoveMouse(100, 55);
    EXPECT_FALSE(w->IsMouseInside());
    fx.MoveMouse(101, 55);
    EXPECT_TRUE(w->IsMouseInside());
    fx.MoveMouse(119, 59);
    EXPECT_TRUE(w->IsMouseInside());
    fx.MoveMouse(120, 55);
    EXPECT_FALSE(w->IsMouseInside());
}

TEST_F(WindowFixture, SetSlots) {
    auto w = Make("[Size] 10, 10\n");
    // Slots run from 0 to 19. An index of 20 is refused, with 0, null or -1 depending on the
    // method.
    EXPECT_EQ(w->SetCurrentSet(20), 0);
    EXPECT_EQ(w->SetCurrentSet(3), 1);
    EXPECT_EQ(w->GetTextSet(20), nullptr);
    EXPECT_EQ(w->AddButtonSet(L"Nothing", 20), -1);
    // A slot of -1 asks for the first free one. Slot 0 is then taken, so naming it again gives -1
    // and the next set added by name goes to 1.
    EXPECT_EQ(w->AddButtonSet(L"Nothing", -1), 0);  // the slot, whether or not the section loaded
    EXPECT_EQ(w->AddButtonSet(L"Nothing", 0), -1);
    EXPECT_EQ(w->AddButtonSetByName(L"Nothing"), 1);
    // A section that does not exist fills every empty text slot with a failed set.
    EXPECT_EQ(w->AddTextSetByName(L"NoSuchSection"), -1);
    for (int i = 0; i < 20; ++i) {
        EXPECT_NE(w->GetTextSet(i), nullptr);
    }
    EXPECT_EQ(w->AddTextSet(L"NoSuchSection", 5), -1);
    EXPECT_EQ(w->DeleteButtonSets(), 1);
    EXPECT_EQ(w->GetButtonSet(0), nullptr);
    // A fresh window is needed here, because the failed sets fill all the text slots of the first
    // one.
    auto v = Make("[Size] 10, 10\n");
    EXPECT_EQ(v->AddFontTextSet(0, L"", -1), 0);
    EXPECT_EQ(v->GetTextSet(0)->GetCurrentFont().height, FontSetting{}.Size(1));
}

TEST_F(WindowFixture, FrameFromSkinTiles) {
    auto w = Make("[WindowID] 0, NoSuchCaption\n[ImagePoint] 1, 2\n[Top] 32\n[Size] 200, 100\n");
    kx::ISurface* f = w->GetFrameSurface();
    // For a width of 200 the title's middle tile runs from 16 to 103, the next tile starts at W -
    // 96 = 104 and the one after it at W - 80 = 120. Column and row follow from the image point
    // (1, 2): row 2 is the title, row 6 the sides, row 7 the bottom.
    const struct {
        int x, y, column, row;
    } probes[] = {
        {5, 40, 1, 6},
        {5, 90, 1, 7},
        {100, 90, 2, 7},
        {190, 90, 3, 7},
        {190, 40, 3, 6},
        {5, 5, 1, 2},
        {50, 20, 2, 2},
        {110, 5, 3, 2},
        {150, 30, 4, 2},
        {190, 5, 5, 2},
    };
    for (const auto& p : probes) {
        EXPECT_EQ(f->GetPixel(p.x, p.y), static_cast<int64_t>(TileColour(p.column, p.row)))
            << p.x << "," << p.y;
    }
    // The inside of the frame keeps the key colour, which lets the background show through in the
    // front buffer.
    EXPECT_EQ(f->GetPixel(100, 50), static_cast<int64_t>(kx::kSkinKeyColour));
    // Background: tile (K + 1, R) 32 pixels down for a top margin of 32. The frame lies over it.
    kx::ISurface* front = w->GetFrontBuffer();
    EXPECT_EQ(front->GetPixel(100, 50), static_cast<int64_t>(TileColour(2, 4)));
    EXPECT_EQ(front->GetPixel(5, 40), static_cast<int64_t>(TileColour(1, 6)));
}

TEST_F(WindowFixture, NarrowFramesAndWholeImageSizes) {
    // 100 wide: the title middle is -12 wide and not drawn; the tiles around it keep their places.
    auto w = Make("[WindowID] 0, NoSuchCaption\n[ImagePoint] 1, 2\n[Top] 16\n[Size] 100, 32\n");
    kx::ISurface* f = w->GetFrameSurface();
    // The left tile is 16 wide, yet x = 10 shows the next one: tiles drawn later cover earlier
    // ones where they overlap. Only x 0 to 3 still show the left tile.
    EXPECT_EQ(f->GetPixel(2, 5), static_cast<int64_t>(TileColour(1, 2)));
    EXPECT_EQ(f->GetPixel(10, 5), static_cast<int64_t>(TileColour(3, 2)));  // W - 96 = 4
    EXPECT_EQ(f->GetPixel(21, 5), static_cast<int64_t>(TileColour(4, 2)));  // W - 80 = 20
    EXPECT_EQ(f->GetPixel(90, 5), static_cast<int64_t>(TileColour(5, 2)));
    // A size of exactly 0 stands for the skin's whole width or height (a side of height 0).
    kx::test::CMemorySurface target;
    // The target is 1100 high so that it has a row 1024. The skin ends at row 1023, and the row
    // after it must stay untouched.
    target.Create(32, &fx.Main(), 20, 1100, L"t", 0);
    fx.Skin().DrawTransparent(&target, 0, 0, 16, 0, 16, 16, 16, 16);
    EXPECT_EQ(target.GetPixel(3, 1023), static_cast<int64_t>(TileColour(1, 1)));
    EXPECT_EQ(target.GetPixel(3, 1024), 0);
    fx.Skin().DrawTransparent(&target, 0, 0, -5, 10, 0, 0, 16, 16);  // negative: nothing
}

TEST_F(WindowFixture, GridAndRingScroll) {
    auto w = Make("[GRID] On\n[Size] 120, 90\n");
    kx::ISurface* g = w->GetGridSurface();
    ASSERT_NE(g, nullptr);
    // The surface holds two periods of 40 pixels: brighter lines at each multiple of 40, darker
    // ones halfway between, and a near-black ground.
    EXPECT_EQ(g->GetWidth(), 80);
    EXPECT_EQ(g->GetPixel(0, 5), 0x404040);
    EXPECT_EQ(g->GetPixel(40, 5), 0x404040);
    EXPECT_EQ(g->GetPixel(20, 5), 0x202020);
    EXPECT_EQ(g->GetPixel(5, 60), 0x202020);
    EXPECT_EQ(g->GetPixel(5, 5), 0x000800);
    w->ResetRingScroll();
    EXPECT_EQ(w->GetRingPhase(), 120 % 40);
    w->ResetRingScroll();  // 120 is a multiple of 40
    // The phase is kept modulo 40, so 50 columns move it from 0 to 10.
    EXPECT_EQ(w->RingScroll(50, 0), 1);
    EXPECT_EQ(w->GetRingPhase(), 10);
    // The content's columns 0 to 79 now hold the pattern from phase 0.
    EXPECT_EQ(w->GetContentSurface()->GetPixel(40, 5), 0x404040);
    EXPECT_EQ(w->GetContentSurface()->GetPixel(60, 5), 0x202020);
    // A step of 0 scrolls by the whole window width: (10 + 120) % 40 is 10 again.
    EXPECT_EQ(w->RingScroll(0, 0), 1);
    EXPECT_EQ(w->GetRingPhase(), (10 + 120) % 40);
    // Without a [GRID] line there is nothing to scroll and the result is 0.
    EXPECT_EQ(Make("[Size] 10, 10\n")->RingScroll(5, 0), 0);
}

TEST_F(WindowFixture, RingContentWrapsAroundItsEnd) {
    auto w = Make("[ScrollModeX] Ring\n[MaxSize] 400, 100\n[Size] 98, 100\n");
    kx::ISurface* content = w->GetContentSurface();
    for (int x = 0; x < 400; ++x) content->FillRect(x, x, 0, 1, 100);  // each column's colour is its x
    // The view ends just before the write position: 30 - 100 = -70, which wraps to 330 in a
    // content 400 wide. Columns 330 to 399 come first, then the view goes on from column 0.
    w->m_ringWrite = {30, 0};
    w->DrawContent();
    kx::ISurface* back = w->GetBackBuffer();
    EXPECT_EQ(back->GetPixel(0, 5), 330);
    EXPECT_EQ(back->GetPixel(69, 5), 399);
    EXPECT_EQ(back->GetPixel(70, 5), 0);
    EXPECT_EQ(back->GetPixel(97, 5), 27);  // the view is 2 wider than the 98-pixel window
}

TEST_F(WindowFixture, LayersAreClippedOrNot) {
    auto w =
        Make("[Left] 10\n[Top] 20\n[Right] 10\n[Bottom] 5\n[TransparentColor] 255, 0, 255\n[Size] 100, 80\n");
    const int low = w->AddLayer(L"low", 0, 1, -1, 200, 200);
    const int high = w->AddLayer(L"high", 1, 1, -1, 20, 20);
    ASSERT_EQ(low, 0);
    ASSERT_EQ(high, 1);
    // A width and height of 0 fill the whole surface.
    w->GetLayer(low)->FillRect(0x123456, 0, 0, 0, 0);
    w->GetLayer(high)->FillRect(0x654321, 0, 0, 0, 0);
    kx::ISurface* back = w->GetBackBuffer();
    back->FillRect(0, 0, 0, 0, 0);
    // Each call draws the layers of one level. The low layer is 200 x 200, larger than the client
    // area, so all four of its edges come from the clipping.
    w->DrawLayers(0);
    // Drawn at the margin origin and cut at the client area, 80 x 55 from (10, 20).
    EXPECT_EQ(back->GetPixel(10, 20), 0x123456);
    EXPECT_EQ(back->GetPixel(9, 20), 0);
    EXPECT_EQ(back->GetPixel(89, 74), 0x123456);
    EXPECT_EQ(back->GetPixel(90, 40), 0);
    EXPECT_EQ(back->GetPixel(50, 75), 0);
    w->DrawLayers(1);
    EXPECT_EQ(back->GetPixel(0, 0), 0x654321);  // unclipped, over the frame corner
    // Slot 20 is out of range for adding and deleting alike; deleting an empty slot such as 5 also
    // gives 0.
    EXPECT_EQ(w->AddLayer(L"bad", 0, 1, 20, 5, 5), -1);
    EXPECT_EQ(w->DeleteLayer(20), 0);
    EXPECT_EQ(w->DeleteLayer(5), 0);
    EXPECT_EQ(w->DeleteLayer(low), 1);
    EXPECT_EQ(w->GetLayer(low), nullptr);
}

TEST_F(WindowFixture, HiddenWindowsAreNotDrawn) {
    auto w = Make("[Size] 30, 30\n");
    // Drawing exchanges the two buffers, so comparing the front pointer tells whether Draw did its
    // work. In state 2 it must not.
    kx::ISurface* front = w->GetFrontBuffer();
    w->SetShowState(2);
    w->Draw(0);
    EXPECT_EQ(w->GetFrontBuffer(), front);
    w->SetShowState(1);
    w->Draw(0);
    EXPECT_NE(w->GetFrontBuffer(), front);
}

// A window keeps what it drew in its top margin below the title strip before (a tab button hidden
// since stays on that ground); after ClearGround its next two draws, one into each buffer, start from its
// back colour.
TEST_F(WindowFixture, AClearedGroundLeavesNothingOfTheEarlierPicturesInEitherBuffer) {
    auto w = Make("[Top] 50\n[Size] 60, 80\n");
    // The window must be in a drawn state, or the Draw calls below would change nothing.
    w->SetShowState(1);
    constexpr int64_t kLeft = 0x00FF00;  // a button's face drawn into both buffers, in the margin
    // The back buffer is fetched anew on each call, because every Draw exchanges the buffers. Two
    // rounds thus put the face into both.
    const auto drawButton = [&] { w->GetBackBuffer()->FillRect(kLeft, 20, 38, 10, 5); };
    for (int i = 0; i < 2; ++i) {
        drawButton();
        w->Draw(0);
    }
    // No button is drawn before this picture, so the face seen here is left over from an earlier
    // round.
    w->Draw(0);
    EXPECT_EQ(w->GetFrontBuffer()->GetPixel(24, 40), kLeft);
    w->ClearGround();
    EXPECT_EQ(w->GetRedraw(), 1);
    for (int i = 0; i < 2; ++i) {
        w->Draw(0);
        EXPECT_EQ(w->GetFrontBuffer()->GetPixel(24, 40), 0) << i;
    }
    // Only those two: a later picture stays again.
    for (int i = 0; i < 2; ++i) {
        drawButton();
        w->Draw(0);
    }
    w->Draw(0);
    EXPECT_EQ(w->GetFrontBuffer()->GetPixel(24, 40), kLeft);
}

}  // namespace
