/*
 * Pins down the pixel rules of CBitmapDrawEx on real GDI bitmaps: fills, lines, shapes, bitmap
 * reuse, keyed copies and text. A test draws on a small surface and reads pixels on both sides of
 * an edge, so an edge that is off by one fails. The fixture has to exist first, because surfaces
 * are created from its main DC.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <vector>

#include "uikit/tests/win/GdiFixture.h"
#include "uikit/win/BitmapDrawEx.h"

namespace {

using kx::test::GdiFixture;

struct SurfaceFixture : ::testing::Test {
    GdiFixture fx;
    CBitmapDrawEx s;
    void SetUp() override { ASSERT_TRUE(s.Create(32, fx.Main().GetDc(), 40, 30, L"s", 0x102030)); }
};

TEST_F(SurfaceFixture, FillsCountNegativePositionsFromTheFarEdge) {
    // Colour -1 fills with the colour given to Create, and a size of 0 x 0 means the whole
    // surface.
    s.FillRect(-1, 0, 0, 0, 0);
    EXPECT_EQ(s.GetPixel(39, 29), 0x102030);
    s.FillRect(0xFFFFFF, -1, 0, 1, 1);  // x = -1 starts at width - 2
    EXPECT_EQ(s.GetPixel(38, 0), 0xFFFFFF);
    EXPECT_EQ(s.GetPixel(39, 0), 0x102030);
}

TEST_F(SurfaceFixture, LinesEndBeforeTheirEndPoint) {
    s.FillRect(0, 0, 0, 0, 0);
    // Drawn from right to left, the line still covers x 2 to 9: the end with the larger coordinate
    // is left out, whichever end is named first. The vertical line below covers rows 1 to 8 in the
    // same way.
    s.DrawLine(10, 5, 2, 5, 1, 0xFF, PS_SOLID);
    for (int x = 2; x <= 9; ++x) {
        EXPECT_EQ(s.GetPixel(x, 5), 0xFF) << x;
    }
    EXPECT_EQ(s.GetPixel(10, 5), 0);
    EXPECT_EQ(s.GetPixel(1, 5), 0);
    s.DrawLine(4, 9, 4, 1, 1, 0xFF00, PS_SOLID);
    EXPECT_EQ(s.GetPixel(4, 1), 0xFF00);
    EXPECT_EQ(s.GetPixel(4, 8), 0xFF00);
    EXPECT_EQ(s.GetPixel(4, 9), 0);
}

TEST_F(SurfaceFixture, DegenerateRectanglesAndCircles) {
    s.FillRect(0, 0, 0, 0, 0);
    // Equal corners give a single pixel in the border colour, the last argument.
    s.DrawRect(5, 5, 5, 5, 1, 0xFF0000, 0x00FF00);
    EXPECT_EQ(s.GetPixel(5, 5), 0x00FF00);
    EXPECT_EQ(s.GetPixel(6, 5), 0);
    s.DrawRect(20, 2, 20, 8, 1, 0xFF0000, -1);  // vertical line in the fill colour
    EXPECT_EQ(s.GetPixel(20, 5), 0xFF0000);
    s.DrawRect(10, 20, 30, 28, 1, 0x0000FF, 0xFFFFFF);
    EXPECT_EQ(s.GetPixel(10, 20), 0xFFFFFF);
    EXPECT_EQ(s.GetPixel(15, 24), 0x0000FF);
    EXPECT_EQ(s.GetPixel(30, 24), 0);  // right edge exclusive
    s.FillRect(0, 0, 0, 0, 0);
    // A fill of -1 draws only the outline.
    s.DrawCircle(20, 15, 8, 0xFFFFFF, 1, -1);
    EXPECT_EQ(s.GetPixel(20, 15), 0);  // the inside stays
    s.DrawCircle(20, 15, 8, 0xFFFFFF, 1, 0x00FF00);
    EXPECT_EQ(s.GetPixel(20, 15), 0x00FF00);
}

TEST_F(SurfaceFixture, BitmapsAreKeptOrRemade) {
    s.FillRect(0x123456, 0, 0, 0, 0);
    const HBITMAP bitmap = s.GetBitmap();
    // The same size and depth keep the bitmap and its picture; the new colour is not painted.
    EXPECT_TRUE(s.Create(32, fx.Main().GetDc(), 40, 30, L"s", 0));
    EXPECT_EQ(s.GetBitmap(), bitmap);
    EXPECT_EQ(s.GetPixel(3, 3), 0x123456);
    EXPECT_FALSE(s.CreateBitmap(20, 10, 0));  // large enough: kept
    EXPECT_EQ(s.GetBitmap(), bitmap);
    // A last argument of 1 forces a new bitmap, even though the old one is large enough.
    EXPECT_TRUE(s.CreateBitmap(20, 10, 1));
    EXPECT_NE(s.GetBitmap(), bitmap);
    EXPECT_EQ(s.GetWidth(), 20);
    CBitmapDrawEx none;
    // The cast picks the overload that takes a DC. A null DC fails, and a copy to a null target
    // gives 0.
    EXPECT_FALSE(none.Create(32, static_cast<HDC>(nullptr), 10, 10, L"none", 0));
    EXPECT_EQ(none.BitBltTo(static_cast<kx::ISurface*>(nullptr), 0, 0, 0, 0, 0, 0), 0);
    CBitmapDrawEx empty;
    EXPECT_TRUE(empty.Create(32, fx.Main().GetDc(), 0, 0, L"empty", 0));
    EXPECT_EQ(empty.GetDc(), nullptr);  // a fresh 0 x 0 surface has no memory DC
}

TEST(GdiSurface, TransparentCopiesSkipTheKeyAtEveryDepth) {
    GdiFixture fx;
    for (int bits : {16, 24, 32}) {
        CBitmapDrawEx from;
        CBitmapDrawEx to;
        ASSERT_TRUE(from.Create(bits, fx.Main().GetDc(), 10, 10, L"from", 0));
        ASSERT_TRUE(to.Create(bits, fx.Main().GetDc(), 10, 10, L"to", 0));
        to.FillRect(0x0000FF, 0, 0, 0, 0);
        from.FillRect(kx::kSkinKeyColour, 0, 0, 0, 0);
        from.FillRect(0xFFFFFF, 0, 0, 5, 10);
        EXPECT_EQ(from.TransparentBltTo(&to, kx::kSkinKeyColour, 0, 0, 0, 0, 0, 0, 0, 0), 1);
        EXPECT_EQ(to.GetPixel(2, 2), 0xFFFFFF) << bits;
        // At 16 bits a channel has only five or six bits, so the reading may be off by up to 8.
        EXPECT_LE(kx::test::ColourDistance(to.GetPixel(7, 2), 0x0000FF), 8) << bits;
        // An empty clip rectangle leaves nothing to draw, which the copy reports as 0; null
        // removes the clip again.
        const kx::RectI nothing{0, 0, 0, 0};
        to.SetClipRect(&nothing);
        EXPECT_EQ(from.TransparentBltTo(&to, kx::kSkinKeyColour, 0, 0, 0, 0, 0, 0, 0, 0), 0);
        to.SetClipRect(nullptr);
    }
}

// The drawn bands of a keyed surface: each band of rows as wide as its drawn pixels, empty bands
// left out, the same as the reading through GetPixel where that sees the key exactly, and copying
// the bands gives the same target as the whole transparent copy.
TEST(GdiSurface, OpaqueBandsHoldEveryPixelOtherThanTheKey) {
    GdiFixture fx;
    constexpr uint32_t kKey = 0x0A0A0A;
    for (int bits : {16, 24, 32}) {
        CBitmapDrawEx from;
        ASSERT_TRUE(from.Create(bits, fx.Main().GetDc(), 40, 30, L"from", 0));
        from.FillRect(kKey, 0, 0, 0, 0);
        from.FillRect(0xFFFFFF, 5, 3, 4, 2);
        from.FillRect(0x00FF00, 30, 20, 3, 3);
        const std::vector<kx::RectI> bands = from.OpaqueBands(kKey, 8);
        // With bands of 8 rows, the white block in rows 3 and 4 gives a band of rows 0 to 7 from x
        // 5 to 9, the right end exclusive. The green block falls in rows 16 to 23. A band is
        // narrowed only sideways.
        const std::vector<kx::RectI> expected{{5, 0, 9, 8}, {30, 16, 33, 24}};
        EXPECT_EQ(bands, expected) << bits;
        // At 16 bits the key's 10 per channel is rounded to about 8, so GetPixel never reads the
        // exact key. The qualified call runs the base class version on the same surface.
        if (bits != 16) {
            EXPECT_EQ(from.kx::ISurface::OpaqueBands(kKey, 8), expected) << bits;
        }
        CBitmapDrawEx whole, parts;
        ASSERT_TRUE(whole.Create(32, fx.Main().GetDc(), 50, 40, L"whole", 0));
        ASSERT_TRUE(parts.Create(32, fx.Main().GetDc(), 50, 40, L"parts", 0));
        whole.FillRect(0x0000FF, 0, 0, 0, 0);
        parts.FillRect(0x0000FF, 0, 0, 0, 0);
        from.TransparentBltTo(&whole, kKey, 3, 4, 0, 0, 0, 0, 0, 0);
        for (const kx::RectI& b : bands) {
            const int w = b.right - b.left, h = b.bottom - b.top;
            // The offset (3, 4) is added to each band's own position, so every band lands where
            // the whole copy puts it.
            from.TransparentBltTo(&parts, kKey, 3 + b.left, 4 + b.top, w, h, b.left, b.top, w, h);
        }
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 50; ++x)
                ASSERT_EQ(parts.GetPixel(x, y), whole.GetPixel(x, y)) << bits << " " << x << "," << y;
    }
}

TEST_F(SurfaceFixture, TextIsMeasuredAndDrawn) {
    auto font = kx::GetGraphics()->CreateFontObject(
        kx::stLogFont{16, 0, 0, 0, 0, 0, 0, 0, kx::kAnsiCharset, 0, 0, 0, 0, L"Tahoma"});
    ASSERT_NE(font, nullptr);
    CBitmapDrawEx text;
    ASSERT_TRUE(text.Create(32, fx.Main().GetDc(), 200, 40, L"text", 0));
    text.FillRect(0, 0, 0, 0, 0);
    // Select the font before measuring. Declared after the surface and the font, the selection is
    // destroyed before both.
    kx::CFontSelection selection(&text, font.get());
    const kx::SizeI extent = text.MeasureText(L"WWWW");
    // Lower bounds only, since the exact extent depends on the installed font.
    EXPECT_GT(extent.cx, 16);
    EXPECT_GE(extent.cy, 14);
    text.SetBackgroundMode(kx::kBkTransparent);
    text.SetTextColour(0xFFFFFF);
    text.DrawTextAt(L"WWWW", 10, 10, kx::kTextNoClipNoPrefix);
    // Counts nearly white pixels inside the measured box; the tolerance of 60 allows for font
    // smoothing.
    int lit = 0;
    for (int y = 10; y < 10 + extent.cy; ++y) {
        for (int x = 10; x < 10 + extent.cx; ++x)
            lit += kx::test::ColourDistance(text.GetPixel(x, y), 0xFFFFFF) < 60 ? 1 : 0;
    }
    EXPECT_GT(lit, 20);
    EXPECT_EQ(text.GetPixel(5, 5), 0);
}

}  // namespace
