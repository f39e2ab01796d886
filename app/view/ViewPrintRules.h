#pragma once
// The arithmetic of printing the screen or a waveform: the printed size and page count of each
// print kind, the source size of a window printed on one page, the print window of a waveform print
// and the page positions of its range; and a PNG image of a screen copy. Pure.
#include <cstdint>
#include <string>
#include <vector>

namespace kx {

struct PrintLayout {
    int32_t width = 0;  // printed size in printer pixels
    int32_t height = 0;
    int64_t pages = 0;  // 0: nothing to print
};
// Kinds 1 to 5 (6 counts its pages from its range); a zero source or page prints nothing.
PrintLayout ComputePrintLayout(int kind, int sourceWidth, int sourceHeight, int pageWidth, int pageHeight);
// Kind 5: the page scaled so that its longer side is at most 2000 pixels.
struct PrintSize {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const PrintSize&) const = default;
};
PrintSize WindowPrintSourceSize(int pageWidth, int pageHeight);
// Kind 6: the print window with the page's proportions for a screen window surfaceHeight high.
PrintSize WavePrintWindowSize(int surfaceHeight, int pageWidth, int pageHeight);
// Kind 6: the start positions of the pages that cover from..to (in data order), each page the print
// window's width less the 8 pixels consecutive pages share. At most limit pages.
std::vector<int64_t> WavePrintPageStarts(int64_t from, int64_t to, int windowWidth, int64_t limit);
inline constexpr int64_t kPrintPageLimit = 100;

// A PNG file of 8-bit RGB pixels from 0x00BBGGRR colours, row by row from the top.
std::string EncodePng(int width, int height, const std::vector<uint32_t>& colours);

}  // namespace kx
