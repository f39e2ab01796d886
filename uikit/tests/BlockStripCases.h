#pragma once
// The event-block strip drawn the same way on any surface kind: a sheet whose two marker pictures
// have a top and a bottom colour, three blocks (one selected, one partly left of the origin).
#include <gtest/gtest.h>

#include "uikit/BlockStrip.h"

namespace kx::test {

constexpr uint32_t kMarkerTop = 0x0000C0;
constexpr uint32_t kMarkerBottom = 0x000060;
constexpr uint32_t kSelectedTop = 0x00C000;
constexpr uint32_t kSelectedBottom = 0x006000;

// A sheet of 440 x 230 with the two pictures at their places, the rest white.
inline void PaintMarkerSheet(ISurface& sheet) {
    sheet.FillRect(0xFFFFFF, 0, 0, 0, 0);
    sheet.FillRect(kMarkerTop, kStripMarkerX, kStripMarkerY, 8, 8);
    sheet.FillRect(kMarkerBottom, kStripMarkerX, kStripMarkerY + 8, 8, 8);
    sheet.FillRect(kSelectedTop, kStripSelectedMarkerX, kStripMarkerY, 8, 8);
    sheet.FillRect(kSelectedBottom, kStripSelectedMarkerX, kStripMarkerY + 8, 8, 8);
}

// Draws the strip (60 x 32) and probes it; pixel reads through the surface.
inline void CheckBlockStrip(ISurface& strip, ISurface& sheet) {
    PaintMarkerSheet(sheet);
    const std::vector<StripSpan> spans{{10, 14}, {20, 30}, {-5, 3}};
    for (const int index : {0, 1}) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(DrawBlockStrip(&strip, &sheet, index, spans, 1, 2.0));
        const int64_t background = index == 1 ? kStripListBackground : kStripWaveBackground;
        struct Probe {
            int x;
            int y;
            int64_t colour;
        };
        const Probe probes[] = {
            {5, 10, background},        // between blocks
            {8, 0, kMarkerTop},         // block 0 from 10 - 2, its picture stretched to 4 x 32
            {11, 31, kMarkerBottom},    //
            {12, 0, background},        // block 0 ends before 14 - 2
            {18, 15, kSelectedTop},     // block 1, the selected one
            {18, 16, kSelectedBottom},  //
            {27, 31, kSelectedBottom},  //
            {28, 31, background},       //
            {0, 0, kMarkerTop},         // block 2: only its part right of the origin
            {1, 0, background},         //
            {59, 31, background},       //
        };
        for (const Probe& p : probes) EXPECT_EQ(strip.GetPixel(p.x, p.y), p.colour) << p.x << "," << p.y;
    }
    // Nothing to draw on, or nothing to draw from.
    EXPECT_FALSE(DrawBlockStrip(nullptr, &sheet, 0, spans, -1, 0));
    EXPECT_FALSE(DrawBlockStrip(&strip, nullptr, 0, spans, -1, 0));
    // A block far outside the strip is passed over, and an empty list leaves the bare background.
    ASSERT_TRUE(DrawBlockStrip(&strip, &sheet, 0, {{1e12, 1e12 + 5}, {-1e12, -1e12 + 2}}, -1, 0));
    ASSERT_TRUE(DrawBlockStrip(&strip, &sheet, 0, {}, -1, 0));
    for (int x = 0; x < 60; x += 7) EXPECT_EQ(strip.GetPixel(x, 20), kStripWaveBackground) << x;
}

}  // namespace kx::test
