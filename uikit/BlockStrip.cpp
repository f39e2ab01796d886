/*
 * Paints the strip from scratch on each call: it fills the background, then blends one stretched
 * marker per span in list order, so a later span covers an earlier one. Positions arrive as
 * doubles and pass through ToPixel before the visibility test.
 */
#include "uikit/BlockStrip.h"

#include <cmath>

namespace kx {

namespace {

// Positions far outside any surface are clamped so the pixel arithmetic never overflows.
int ToPixel(double value) {
    constexpr double kLimit = 1 << 30;
    // Not-a-number fails the comparison with 0 and so takes the positive limit.
    if (!std::isfinite(value)) return value < 0 ? -static_cast<int>(kLimit) : static_cast<int>(kLimit);
    if (value < -kLimit) return -static_cast<int>(kLimit);
    if (value > kLimit) return static_cast<int>(kLimit);
    return static_cast<int>(value);
}

}  // namespace

bool DrawBlockStrip(ISurface* strip, ISurface* sheet, int stripIndex, const std::vector<StripSpan>& spans,
                    int selected, double leftOrigin) {
    if (!strip || !sheet || !strip->HasBitmap() || !sheet->HasBitmap()) return false;
    strip->FillRect(stripIndex == 1 ? kStripListBackground : kStripWaveBackground, 0, 0, 0, 0);
    const int height = strip->GetHeight();
    for (size_t i = 0; i < spans.size(); ++i) {
        const int x = ToPixel(spans[i].start - leftOrigin);
        const int width = ToPixel(spans[i].end - spans[i].start);
        // Both values can be 1 << 30, whose sum does not fit an int, hence the 64-bit addition.
        if (width <= 0 || x >= strip->GetWidth() || x + static_cast<int64_t>(width) <= 0) continue;
        const int srcX = static_cast<int>(i) == selected ? kStripSelectedMarkerX : kStripMarkerX;
        sheet->AlphaBlendTo(
            strip, x, 0, width, height, srcX, kStripMarkerY, kStripMarkerWidth, kStripMarkerHeight, 255);
    }
    return true;
}

}  // namespace kx
