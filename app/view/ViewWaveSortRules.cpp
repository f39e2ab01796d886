#include "app/view/ViewWaveSortRules.h"

#include <algorithm>

namespace kx {

namespace {

constexpr int kGrid = 40;

int Floor(int value, int step) {
    return value >= 0 ? value / step * step : -((-value + step - 1) / step) * step;
}

}  // namespace

int NextWaveSortMode(int mode) {
    const int next = mode + 1;
    return next >= 7 || next < 4 ? 4 : next;
}

std::vector<WaveBand> ComputeWaveBands(int mode, int fullHeight, int clientHeight,
                                       const std::vector<WaveBandChannel>& channels, bool keepStored) {
    std::vector<WaveBand> bands;
    const int a = Floor(std::max(fullHeight, 0), kGrid);
    const int b = Floor(std::max(clientHeight, 0), kGrid);
    const int n = static_cast<int>(channels.size());
    if (n == 0) return bands;
    bands.reserve(channels.size());
    int k = 0;
    int j = 0;
    for (const WaveBandChannel& c : channels) {
        WaveBand band;
        if (mode == 5) {
            const int w = (b - kGrid) / n;
            const int height = w < 80 ? kGrid : w / 80 * 80;
            const int step = w < 80 ? 80 : height + kGrid;
            band.top = step * k + kGrid;
            band.bottom = band.top + height;
            if (band.bottom > b) {
                band.top = kGrid;
                band.bottom = band.top + height;
                k = 0;
            } else {
                ++k;
            }
        } else if (mode == 6) {
            const int w = (a - kGrid) / n;
            const int full = w < 80 ? kGrid : w / 80 * 80;
            int height = std::min(full, b - kGrid);
            height = height < 80 ? kGrid : height / 80 * 80;
            const int step = full + kGrid;
            band.top = step * k + kGrid;
            band.bottom = band.top + height;
            if (band.bottom > a - kGrid) {
                band.top = kGrid;
                band.bottom = band.top + height;
                k = 1;
            } else {
                ++k;
            }
        } else if (c.kindClass == 3) {
            // A thin band of its own, rows of 160 pixels down the full height.
            band.top = j * 160 + 80;
            band.bottom = band.top + kGrid;
            const int rows = a / 160 - 1;
            j = j + 1 >= rows ? 0 : j + 1;
        } else {
            const int h = (b - kGrid) / 80 * 80;
            int top = (b - h) / 80 * kGrid;
            if (top == 0) top = kGrid;
            const int height = h < 80 ? kGrid : h;
            band.top = top;
            band.bottom = top + height;
            if (band.bottom > a) {
                band.top = kGrid;
                band.bottom = height + kGrid;
            }
        }
        if (keepStored && c.storedTop >= 0 && c.storedBottom > c.storedTop) {
            const int height = band.bottom - band.top;
            if (c.storedBottom - c.storedTop > height) {
                // Narrowed around its centre to the computed height.
                const int centre = (c.storedTop + c.storedBottom) / 2;
                band.top = Floor(centre - height / 2, kGrid);
                band.bottom = Floor(band.top + height, kGrid);
            } else {
                band.top = c.storedTop;
                band.bottom = c.storedBottom;
            }
        }
        bands.push_back(band);
    }
    return bands;
}

}  // namespace kx
