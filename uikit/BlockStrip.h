#pragma once
// The event-block strip of a dual-sampling display: a background fill and one marker per block,
// taken from the strip's image sheet and stretched over the block's span.
#include <vector>

#include "uikit/Graphics.h"

namespace kx {

// Where a block lies on the strip's record axis (start inclusive, end exclusive).
struct StripSpan {
    double start = 0;
    double end = 0;
};

// The sheet's marker pictures (8 x 16) and the strip backgrounds.
constexpr int kStripMarkerX = 416;
constexpr int kStripSelectedMarkerX = 424;
constexpr int kStripMarkerY = 208;
constexpr int kStripMarkerWidth = 8;
constexpr int kStripMarkerHeight = 16;
constexpr uint32_t kStripWaveBackground = 0x3E240D;
constexpr uint32_t kStripListBackground = 0xFF00FF;  // the list strip's transparent colour

// Fills the strip (strip 1: the list strip, else the wave strip) and blends each block's marker onto
// it, the selected block's in its own picture; spans are placed less the strip's left origin.
// False when the strip or the sheet is missing.
bool DrawBlockStrip(ISurface* strip, ISurface* sheet, int stripIndex, const std::vector<StripSpan>& spans,
                    int selected, double leftOrigin);

}  // namespace kx
