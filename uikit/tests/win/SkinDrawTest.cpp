// Skinned windows, buttons and texts drawn with GDI from the shipped skin and layout: pixel probes
// where tiles meet, where knob slices join, and around text shadows and outlines.
#include <windows.h>
#include <gtest/gtest.h>

#include "uikit/ButtonEx.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"
#include "uikit/tests/win/GdiFixture.h"

namespace {

using kx::test::ColourDistance;
using kx::test::GdiFixture;

// A drawn pixel and the skin pixel it comes from: equal but for the depth of the surfaces.
::testing::AssertionResult SameAsSkin(GdiFixture& fx, kx::ISurface* s, int x, int y, int skinX, int skinY) {
    const int64_t drawn = s->GetPixel(x, y);
    const int64_t skin = fx.Skin().GetSurface()->GetPixel(skinX, skinY);
    if (ColourDistance(drawn, skin) <= 8) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << x << "," << y << ") is " << std::hex << drawn << ", skin ("
                                         << std::dec << skinX << "," << skinY << ") is " << std::hex << skin;
}

TEST(SkinDraw, DemoWindowFrameButtonsAndBackground) {
    GdiFixture fx;
    ASSERT_TRUE(fx.Skin().HasSurface());
    CWindowExCtrl table(&fx.Hub());
    CWindowEx* w = table.CreateWindowEx(L"Window_Demo");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->GetWidth(), 560);
    ASSERT_EQ(w->AddButtonSet(L"Button_Demo", 0), 0);
    ASSERT_EQ(w->AddTextSet(L"Text_Demo", 0), 0);
    w->GetButtonSet(0)->GetRecord(1)->hover = 1;  // "Stop" under the pointer: one image height down
    w->Draw(0);
    kx::ISurface* f = w->GetFrontBuffer();
    const int h = w->GetHeight();
    EXPECT_TRUE(SameAsSkin(fx, f, 400, 16, 24, 8));       // title middle, stretched to 32 rows
    EXPECT_TRUE(SameAsSkin(fx, f, 400, 1, 24, 0));        // its highlight line
    EXPECT_TRUE(SameAsSkin(fx, f, 1, 150, 1, 72));        // left side (row 4 of the block)
    EXPECT_TRUE(SameAsSkin(fx, f, 300, h - 2, 24, 94));   // bottom (row 5)
    EXPECT_TRUE(SameAsSkin(fx, f, 558, h - 2, 46, 94));   // bottom-right corner
    EXPECT_TRUE(SameAsSkin(fx, f, 300, 250, 24, 40));     // background tile (K + 1, R + 2)
    EXPECT_TRUE(SameAsSkin(fx, f, 26, 53, 2, 129));       // "Start" at (20, 20) + margins, at rest
    EXPECT_TRUE(SameAsSkin(fx, f, 26 + 56, 53, 2, 145));  // "Stop", pointer over
    // The close button of the title (system button 0, x -22 on the top layer).
    EXPECT_TRUE(SameAsSkin(fx, f, 560 - 16 + 1 - 22 + 1, 9, 8 * 16 + 1, 8 * 16 + 1));
}

TEST(SkinDraw, KnobSlicesJoinWhereTheyShould) {
    GdiFixture fx;
    CWindowExCtrl table(&fx.Hub());
    CWindowEx* w = table.CreateWindowEx(L"Window_Demo");
    ASSERT_NE(w, nullptr);
    CButtonEx set(w, L"Button_System", nullptr, -1, &fx.Hub());
    CButtonExItem* knob = set.GetRecord(6);
    ASSERT_NE(knob, nullptr);
    ASSERT_EQ(knob->slices[2], 36);
    knob->track = 200;
    knob->knob = 100;  // 100 = 4 + 28 + 36 + 28 + 4
    knob->knobPos = 0;
    CBitmapDrawEx target;
    ASSERT_TRUE(target.Create(32, fx.Main().GetDc(), 600, 400, L"target", 0));
    target.FillRect(0, 0, 0, 0, 0);
    set.DrawButton(0, 6, &target, 0);
    const int x = 560 - 16 + 1 - 5 + 8;  // the bar's middle column
    const int y = 48;
    const int sx = 24 * 16 + 8;
    const int sy = 8 * 16;
    EXPECT_TRUE(SameAsSkin(fx, &target, x, y + 1, sx, sy + 1));   // a
    EXPECT_TRUE(SameAsSkin(fx, &target, x, y + 10, sx, sy + 4));  // b stretched to 28
    EXPECT_TRUE(SameAsSkin(fx, &target, x, y + 32, sx, sy + 6));  // the middle, unstretched
    EXPECT_TRUE(SameAsSkin(fx, &target, x, y + 32 + 18, sx, sy + 24));
    EXPECT_TRUE(SameAsSkin(fx, &target, x, y + 80, sx, sy + 42));  // c stretched to 28
    EXPECT_TRUE(SameAsSkin(fx, &target, x, y + 98, sx, sy + 46));  // d
    EXPECT_EQ(knob->knob, 100);
    // Below the knob the track shows (tile (26, 14), stretched over the track).
    EXPECT_TRUE(SameAsSkin(fx, &target, x, y + 150, 26 * 16 + 8, 14 * 16 + 20));
}

TEST(SkinDraw, TextShadowAndOutline) {
    GdiFixture fx;
    CWindowExCtrl table(&fx.Hub());
    CWindowEx* w = table.CreateWindowEx(L"Window_Demo");
    ASSERT_NE(w, nullptr);
    auto set = std::make_unique<CTextEx>(w, 2, 24, L"Tahoma", 0);
    set->PutText(0, L"IIII", 10, 10, 0, 0, 1);
    set->SetTextColor(0, 0xFFFFFF);
    set->SetShadowColor(0, 0x0000FF);
    set->PutText(1, L"IIII", 10, 60, 0, 0, 1);
    set->SetTextColor(1, 0xFFFFFF);
    set->SetMoldColor(1, 0x00FF00);
    CBitmapDrawEx target;
    ASSERT_TRUE(target.Create(32, fx.Main().GetDc(), 200, 120, L"target", 0));
    target.FillRect(0, 0, 0, 0, 0);
    set->Draw(&target);
    // The shadow lies one pixel right of the text: a red pixel right of a white one. The outline
    // lies around it: green left and right of the strokes.
    // Glyph edges may be smoothed: colours are told by their dominant channel.
    auto channel = [](int64_t p, int shift) { return p < 0 ? 0 : static_cast<int>((p >> shift) & 0xFF); };
    auto white = [&](int64_t p) {
        return channel(p, 0) > 200 && channel(p, 8) > 200 && channel(p, 16) > 200;
    };
    auto red = [&](int64_t p) { return channel(p, 0) > 80 && channel(p, 0) > channel(p, 8) + 50; };
    auto green = [&](int64_t p) { return channel(p, 8) > 80 && channel(p, 8) > channel(p, 0) + 50; };
    int shadowRight = 0;
    int outlineLeft = 0;
    int outlineRight = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 1; x < 198; ++x) {
            if (!white(target.GetPixel(x, y))) continue;
            if (red(target.GetPixel(x + 1, y)) || red(target.GetPixel(x + 2, y))) ++shadowRight;
            if (green(target.GetPixel(x - 1, y))) ++outlineLeft;
            if (green(target.GetPixel(x + 1, y)) || green(target.GetPixel(x + 2, y))) ++outlineRight;
        }
    }
    EXPECT_GT(shadowRight, 4);
    EXPECT_GT(outlineLeft, 4);
    EXPECT_GT(outlineRight, 4);
    EXPECT_EQ(ColourDistance(target.GetPixel(2, 2), 0), 0);
}

TEST(SkinDraw, SixteenBitSurfacesKeepTheFrameTransparent) {
    GdiFixture fx(800, 600, 16);
    CWindowExCtrl table(&fx.Hub());
    CWindowEx* w = table.CreateWindowEx(L"Window_Demo");
    ASSERT_NE(w, nullptr);
    w->Draw(0);
    kx::ISurface* f = w->GetFrontBuffer();
    EXPECT_LE(ColourDistance(f->GetPixel(300, 250), fx.Skin().GetSurface()->GetPixel(24, 40)), 8);
    EXPECT_GT(ColourDistance(f->GetPixel(300, 250), kx::kSkinKeyColour), 100);
    // The window table copies the front buffer onto the main surface at the window's place.
    table.DrawWindowsOfLayer(1, 0);
    EXPECT_EQ(fx.Main().GetPixel(40 + 300, 40 + 250), f->GetPixel(300, 250));
}

}  // namespace
