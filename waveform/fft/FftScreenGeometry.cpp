/*
 * Turns analysis values into screen positions in two stages. FftLineX and FftValueRow give
 * unzoomed plot coordinates, with rows counted upwards from the bottom; FftScreenX and FftScreenY
 * then apply zoom and pan and flip the rows. Around them stand helpers that choose a trace's
 * default limits and unit, clip segments, adjust the pan after a zoom, fill a logarithm table and
 * rank peaks. No state is kept between calls.
 */
#include "waveform/fft/FftScreenGeometry.h"

#include <algorithm>
#include <cmath>

#include "waveform/fft/FftTables.h"

namespace kx {

namespace {

constexpr double kRms = 1.414213562373095;

// floor(d log10(v) + 0.5), with the decibel floor for a value of 0.
double RoundedDb(double v, double decibelsPerDecade) {
    const double db = decibelsPerDecade == 10.0 ? FftDb10(v) : FftDb20(v);
    return std::floor(db + 0.5);
}

}  // namespace

double FftLineX(int32_t axisX, int i, int n, int width, double rangeFrequency, double previous) {
    if (n <= 0) return 0.0;
    const double span = width - 1;
    switch (axisX) {
        case 1:
            if (i < 1 || n < 2) return 0.0;
            return std::log10(static_cast<double>(i)) * span / std::log10(static_cast<double>(n));
        case 2:
        case 3: {
            const double f = rangeFrequency > 0.0 ? rangeFrequency : 1.0;
            const double df = f / n;
            // The axis shows periods, so k counts down from n and x grows with i. At i = n the
            // period would be infinite, and the caller's previous x is returned instead.
            const int k = n - i;
            if (k <= 0) return previous;
            const double period = 1.0 / (k * df);
            if (axisX == 2) {
                const double whole = 1.0 / df - 1.0 / f;
                if (!(whole > 0.0)) return 0.0;
                // With a range of 1000 Hz, n = 500 and width 500, i = 250 has a period of 2 ms:
                // 0.001 * 499 / 0.499 + 0.5 = 1.5, against about 56 on the logarithmic axis.
                return (period - 1.0 / f) * span / whole + 0.5;
            }
            const double whole = std::log10(1.0 / df) - std::log10(1.0 / f);
            if (!(whole > 0.0)) return 0.0;
            return span * (std::log10(period) - std::log10(1.0 / f)) / whole + 0.5;
        }
        default:
            return static_cast<double>(i) * span / n;
    }
}

double FftValueRow(double value, double low, double high, int height) {
    if (!std::isfinite(value)) value = 0.0;
    double span = high - low;
    if (!(span > 0.0) || !std::isfinite(span)) span = 1.0;
    if (!std::isfinite(low)) low = 0.0;
    const double y = (value - low) * (height - 1) / span + 0.5;
    // For 0..10 on 101 rows, 5 gives 50.5 and 10 gives 100.5, which is held to 99. The inner max
    // keeps clamp's bounds in order when height is below 2.
    return std::clamp(y, 0.0, std::max(0.0, static_cast<double>(height - 2)));
}

int FftToPixel(double v) {
    // clamp lets NaN through, and converting NaN to int is undefined.
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -kFftPixelLimit, kFftPixelLimit));
}

// Each border narrows the visible part t0..t1 of the segment; once that is empty the result is
// false and the coordinates are untouched. For (-10, 5) to (10, 5) and left = 0, the left border
// gives t = -10 / -20 = 0.5, so x1 becomes 0.
bool FftClipSegment(double& x1, double& y1, double& x2, double& y2, double left, double top, double right,
                    double bottom) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return false;
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    double t0 = 0.0;
    double t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - left, right - x1, y1 - top, bottom - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const double ax = x1 + t0 * dx;
    const double ay = y1 + t0 * dy;
    x2 = x1 + t1 * dx;
    y2 = y1 + t1 * dy;
    x1 = ax;
    y1 = ay;
    return true;
}

int FftScreenX(double x0, double zoom, int32_t pos, int left) {
    return FftToPixel(x0 * zoom + pos + left);
}

int FftScreenY(double y0, int height, double zoom, int32_t pos, int top) {
    return FftToPixel(((height - 1) - y0) * zoom + pos + top);
}

FftTraceRange FftDefaultTraceRange(const stFftSetting& s, int trace, const FftChannelRange& a,
                                   const FftChannelRange& bGiven) {
    const stFftTrace& tr = s.trace[trace];
    // Relies on the order of the function codes: those from kFftCross up take two inputs. For the
    // others b is a itself, so the power units below become a product of a with itself.
    const bool twoInputs = s.func >= kFftCross;
    const FftChannelRange& b = twoInputs ? bGiven : a;
    double ap = a.plus;
    double am = a.minus;
    double bp = b.plus;
    if (tr.Rms() == 1) {
        ap /= kRms;
        am /= kRms;
        bp /= kRms;
    }
    FftTraceRange r;
    switch (s.func) {
        case kFftYT:
            r.low = am;
            r.high = ap;
            break;
        case kFftLinear:
        case kFftCop:
            r.high = ap;
            break;
        case kFftPower:
        case kFftPsd:
            r.high = ap * ap;
            break;
        case kFftCross:
            r.high = ap * bp;
            break;
        case kFftTrf:
            r.high = ap != 0.0 ? bp / ap * 10 : 10.0;
            break;
        default:
            r.high = 1.0;
            break;
    }
    if (s.nyquist == 0 && s.axisY == kFftAxisLog && s.func != kFftYT && s.func != kFftCoherence) {
        const bool power = s.func == kFftPower || s.func == kFftPsd || s.func == kFftCross;
        r.high = RoundedDb(r.high, power ? 10.0 : 20.0) + (tr.DbKind() != 1 ? kFftSoundPressureDb : 0.0);
        // A linear trace without RMS, with a range of 10 and DbKind 1, runs from -80 to 20 dB.
        r.low = r.high - 100;
    } else if (s.nyquist == 0 && s.axisY == kFftAxisPhase) {
        r.low = -180;
        r.high = 180;
    }
    if (!std::isfinite(r.low)) r.low = 0.0;
    if (!std::isfinite(r.high) || !(r.high > r.low)) r.high = r.low + 1.0;

    // Unit texts.
    const std::wstring suffix =
        tr.Rms() == 1 ? (s.func != kFftYT && s.axisY == kFftAxisLog ? L"V" : L"r") : std::wstring();
    const std::wstring unitA = a.scaled ? L"EU" : a.unit;
    const std::wstring unitB = b.scaled ? L"EU" : b.unit;
    if (s.func == kFftYT) {
        r.unit = unitA;
    } else if (s.axisY == kFftAxisLog) {
        r.unit = L"dB";
        if (tr.DbKind() == 1 && s.func != kFftTrf) r.unit += suffix;
    } else if (s.axisY == kFftAxisPhase) {
        r.unit = L"deg";
    } else if (s.func == kFftPower || s.func == kFftPsd || s.func == kFftCross) {
        if (a.scaled) {
            r.unit = L"EU" + suffix + L"*" + unitB + suffix;
        } else {
            // With RMS, V against V reads Vr^2 and V against A reads Vr*Ar.
            r.unit = a.unit + suffix;
            if (b.scaled)
                r.unit += L"*EU" + suffix;
            else if (a.unit == b.unit)
                r.unit += L"^2";
            else
                r.unit += L"*" + b.unit + suffix;
        }
        if (s.func == kFftPsd) r.unit += L"/Hz";
    } else if (s.func == kFftLinear || s.func == kFftCop) {
        r.unit = unitA + suffix;
    }
    return r;
}

double FftZoomStep(double zoom, int direction) {
    return direction == 1 ? std::max(1.0, zoom * 0.9) : zoom * 1.1;
}

int32_t FftKeepCentre(int c, int32_t pos, double oldZoom, double newZoom, int size) {
    const double before = std::trunc(size * oldZoom);
    const double after = std::trunc(size * newZoom);
    if (!(before > 0.0)) return pos;
    // Keeps the point under c in place: with c = 100, pos = 0 and size 500, going from zoom 1 to 2
    // moves it to 200, so the new position is -100.
    const double moved = std::trunc((c - static_cast<double>(pos)) / before * after);
    return static_cast<int32_t>(std::clamp(c - moved, -kFftPixelLimit, kFftPixelLimit));
}

int32_t FftLimitPosition(int64_t pos, double zoom, int size) {
    // Size 500 at zoom 2 allows -500..0, so the zoomed plot leaves no gap at either edge.
    const double lowest = -std::trunc(size * zoom - size);
    double p = static_cast<double>(std::min<int64_t>(0, pos));
    p = std::max(p, std::max(lowest, -kFftPixelLimit));
    return static_cast<int32_t>(p);
}

FftLogTable BuildFftLogTable() {
    FftLogTable table{};
    int i = 0;
    double previous = 0.0;
    for (int decade = -4; decade <= 4; ++decade) {
        for (int digit = 1; digit <= 9; ++digit) {
            FftLogEntry& e = table[static_cast<std::size_t>(i++)];
            e.value = digit * std::pow(10.0, decade);
            e.log = std::log10(e.value);
            e.step = e.log - previous;
            // i is already one past this entry, so i - 2 is the previous one. The first step is
            // measured from 0, so sum starts at -4 and follows log.
            e.sum = (i == 1 ? 0.0 : table[static_cast<std::size_t>(i - 2)].sum) + e.step;
            previous = e.log;
        }
    }
    FftLogEntry& last = table[static_cast<std::size_t>(i)];
    last.value = 1e5;
    last.log = 5.0;
    last.step = last.log - previous;
    last.sum = table[static_cast<std::size_t>(i - 1)].sum + last.step;
    return table;
}

void FftInsertPeak(std::array<FftPeakEntry, kFftPeaksPerTrace>& table, const FftPeakEntry& peak) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Levels stay in descending order with empty entries last: 7 put into 9, 5, empty gives 9,
        // 7, 5. Equal levels keep the earlier peak first, and a full table drops its lowest.
        if (table[i].column == -1 || table[i].level < peak.level) {
            for (std::size_t j = table.size() - 1; j > i; --j) table[j] = table[j - 1];
            table[i] = peak;
            return;
        }
    }
}

}  // namespace kx
