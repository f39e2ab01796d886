// The event-block strip on the memory raster, and its software blend.
#include <gtest/gtest.h>

#include "uikit/tests/BlockStripCases.h"
#include "uikit/tests/MemoryGraphics.h"

namespace kx::test {
namespace {

struct MemoryStrip : ::testing::Test {
    void SetUp() override {
        root.Create(32, &root, 1, 1, L"root", 0);
        strip.Create(32, &root, 60, 32, L"strip", 0);
        sheet.Create(32, &root, 440, 230, L"sheet", 0);
    }
    CMemorySurface root;
    CMemorySurface strip;
    CMemorySurface sheet;
};

TEST_F(MemoryStrip, MarkersLandOnTheirSpans) {
    CheckBlockStrip(strip, sheet);
}

TEST_F(MemoryStrip, ConstantAlphaMixesEachChannel) {
    sheet.FillRect(0xFF8000, 0, 0, 0, 0);
    struct Case {
        int alpha;
        int64_t expected;  // over 0x0080FF
    };
    for (const Case c : {Case{255, 0xFF8000},
                         Case{0, 0x0080FF},
                         Case{128, 0x80807F},
                         Case{-7, 0x0080FF},
                         Case{999, 0xFF8000}}) {
        SCOPED_TRACE(c.alpha);
        strip.FillRect(0x0080FF, 0, 0, 0, 0);
        EXPECT_EQ(sheet.AlphaBlendTo(&strip, 4, 4, 10, 10, 0, 0, 2, 2, c.alpha), 1);
        EXPECT_EQ(strip.GetPixel(3, 4), 0x0080FF);
        EXPECT_EQ(strip.GetPixel(13, 13), c.expected);
    }
    EXPECT_EQ(sheet.AlphaBlendTo(&strip, 0, 0, 0, 10, 0, 0, 2, 2, 255), 0);
}

}  // namespace
}  // namespace kx::test
