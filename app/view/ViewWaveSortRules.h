#pragma once
// How a Y-T tab's channels are arranged in bands: every channel in one band (modes 3, 4), bands
// spread over the visible height (5) or over the whole scrollable height (6), thin bands of the
// alarm and logic classes in the modes without spreading, and bands kept from the channel records
// (narrowed to the computed height). Heights in pixels, bands on the 40-pixel grid. Pure.
#include <cstdint>
#include <vector>

namespace kx {

struct WaveBandChannel {
    int32_t kindClass = 1;   // the input-kind class (0 never arranged, 3 a thin band)
    int32_t storedTop = -1;  // the band kept in the channel record (type 2)
    int32_t storedBottom = -1;
};
struct WaveBand {
    int32_t top = 0;
    int32_t bottom = 0;
};
// mode: 3..6 (others as 4); fullHeight A and clientHeight B (both taken down to a multiple of 40);
// keepStored: type 2 (the stored bands, narrowed). One band per channel in order; none when there is
// no shown channel.
std::vector<WaveBand> ComputeWaveBands(int mode, int fullHeight, int clientHeight,
                                       const std::vector<WaveBandChannel>& channels, bool keepStored);

// The arrangement mode after a step (type 0): 4, 5, 6 and round again.
int NextWaveSortMode(int mode);

}  // namespace kx
