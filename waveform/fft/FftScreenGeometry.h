#pragma once
// The arithmetic of the FFT screen, without drawing: where a line and a value land on the plot,
// the default Y ranges and unit texts of the traces, the zoom and position steps and their limits,
// the logarithmic grid table and the table of a trace's peaks.
#include <array>
#include <cstdint>
#include <string>

#include "core/records/FftSetting.h"

namespace kx {

// Pixel coordinates never leave this band (a zoom far in, a Nyquist point at the largest double).
inline constexpr double kFftPixelLimit = 1.0e6;

// X of line i (0..n) before zoom, pixels from the left plot edge, on a plot `width` wide.
// The period axes run backwards and take `previous` (the line before) for line n, whose period is
// infinite.
double FftLineX(int32_t axisX, int i, int n, int width, double rangeFrequency, double previous);
// Row of a value before zoom, 0 at the bottom, limited to 0 .. height - 2; a value that is not
// finite counts as 0, an empty or reversed range as one unit wide.
double FftValueRow(double value, double low, double high, int height);
// Screen coordinates from positions before zoom, clamped to the pixel band.
int FftScreenX(double x0, double zoom, int32_t pos, int left);
int FftScreenY(double y0, int height, double zoom, int32_t pos, int top);
// A double as a pixel coordinate, clamped to the pixel band (NaN gives 0).
int FftToPixel(double v);
// Clips a segment to the rectangle [left, right] x [top, bottom] (Liang-Barsky); false when none of
// it lies inside.
bool FftClipSegment(double& x1, double& y1, double& x2, double& y2, double left, double top, double right,
                    double bottom);

// What the default ranges read of a channel: the engineering values of the raw values +20000 and
// -20000, its unit text and whether it is scaled ("EU").
struct FftChannelRange {
    double plus = 0.0;
    double minus = 0.0;
    std::wstring unit;
    bool scaled = false;
};
struct FftTraceRange {
    double low = 0.0;
    double high = 0.0;
    std::wstring unit;
};
// The default Y range and unit text of a trace (input B is A for the one-input functions).
FftTraceRange FftDefaultTraceRange(const stFftSetting& setting, int trace, const FftChannelRange& a,
                                   const FftChannelRange& b);

// One span step: direction 1 zooms out (x 0.9, not below 1), any other in (x 1.1).
double FftZoomStep(double zoom, int direction);
// The position that keeps the centre point c in place when the zoom changes.
int32_t FftKeepCentre(int c, int32_t pos, double oldZoom, double newZoom, int size);
// A position limited to -trunc(size x zoom - size) .. 0.
int32_t FftLimitPosition(int64_t pos, double zoom, int size);

// The logarithmic grid values 1e-4 .. 9e4 and 1e5 (hundredths of a hertz, or of a second).
struct FftLogEntry {
    double value = 0.0;
    int32_t pixel = 0;
    double log = 0.0;
    double sum = 0.0;   // running sum of the log steps: log10 of the value
    double step = 0.0;  // log step from the previous entry (the first from 0)
};
inline constexpr int kFftLogEntries = 82;
using FftLogTable = std::array<FftLogEntry, kFftLogEntries>;
FftLogTable BuildFftLogTable();

// One found peak of a trace.
struct FftPeakEntry {
    double level = -1.0;
    double frequency = -1.0;  // or period, by the X axis
    int32_t point = -1;
    int32_t column = -1;
    int32_t state = 2;  // 1 shown, 2 hidden
};
inline constexpr int kFftPeaksPerTrace = 10;
// Inserts a peak into a table kept in falling order of level: it takes the first entry that is
// empty (column -1) or lower (an equal level goes behind); the last entry drops out. A peak lower
// than all ten full entries is dropped.
void FftInsertPeak(std::array<FftPeakEntry, kFftPeaksPerTrace>& table, const FftPeakEntry& peak);

}  // namespace kx
