// The event-block strip on real GDI surfaces (AlphaBlend of msimg32), the same probes as on the
// memory raster.
#include <windows.h>
#include <gtest/gtest.h>

#include "uikit/tests/BlockStripCases.h"
#include "uikit/tests/win/GdiFixture.h"
#include "uikit/win/BitmapDrawEx.h"

namespace kx::test {
namespace {

struct GdiStrip : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(strip.Create(32, fx.Main().GetDc(), 60, 32, L"strip", 0));
        ASSERT_TRUE(sheet.Create(32, fx.Main().GetDc(), 440, 230, L"sheet", 0));
    }
    GdiFixture fx;
    CBitmapDrawEx strip;
    CBitmapDrawEx sheet;
};

TEST_F(GdiStrip, MarkersLandOnTheirSpans) {
    CheckBlockStrip(strip, sheet);
}

TEST_F(GdiStrip, ConstantAlphaMixesEachChannel) {
    sheet.FillRect(0xFF8000, 0, 0, 0, 0);
    strip.FillRect(0x0080FF, 0, 0, 0, 0);
    EXPECT_EQ(sheet.AlphaBlendTo(&strip, 4, 4, 10, 10, 0, 0, 2, 2, 128), 1);
    EXPECT_EQ(strip.GetPixel(3, 4), 0x0080FF);
    EXPECT_LE(ColourDistance(strip.GetPixel(13, 13), 0x80807F), 2);
    EXPECT_EQ(sheet.AlphaBlendTo(&strip, 0, 0, 0, 10, 0, 0, 2, 2, 255), 0);
}

}  // namespace
}  // namespace kx::test
