/*
 * Keeps the one installed graphics service behind a lock and supplies the pixel-by-pixel default
 * for finding the drawn parts of a surface.
 */
#include "uikit/Graphics.h"

#include <algorithm>
#include <mutex>

namespace kx {

namespace {

std::mutex g_graphicsLock;
std::shared_ptr<IGraphics> g_graphics;

}  // namespace

std::vector<RectI> ISurface::OpaqueBands(uint32_t key, int bandRows) const {
    std::vector<RectI> bands;
    const int width = GetWidth(), height = GetHeight();
    bandRows = std::max(bandRows, 1);
    for (int top = 0; top < height; top += bandRows) {
        const int bottom = std::min(top + bandRows, height);
        // These start values mark an empty band: left stays at width unless a pixel differs from
        // the key.
        int left = width, right = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < width; ++x)
                // A pixel that cannot be read counts as drawn: the band stays a superset.
                if (GetPixel(x, y) != static_cast<int64_t>(key & 0xFFFFFF)) {
                    left = std::min(left, x);
                    right = std::max(right, x + 1);
                }
        if (left < right) bands.push_back({left, top, right, bottom});
    }
    return bands;
}

void SetGraphics(std::shared_ptr<IGraphics> graphics) {
    std::lock_guard lock(g_graphicsLock);
    g_graphics = std::move(graphics);
}

// The lock covers only the reading of the pointer. The caller gets no share in ownership, so the
// service must stay installed during use.
IGraphics* GetGraphics() {
    std::lock_guard lock(g_graphicsLock);
    return g_graphics.get();
}

}  // namespace kx
