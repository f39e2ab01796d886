/*
 * Scales integer values with a gain and an offset, undoes that scaling, and moves values between
 * decimal exponents, where exponent e stands for 4 - e decimals. Scaling computes v * g + o in
 * double and rounds before any limit applies; the inverse is (a - o) / g, and a gain and offset
 * for such a line can be derived from two points. Exponent shifts work in 64 bits and narrow at
 * the end. The remaining functions read an exponent from a number's text or refit a pair of values
 * to another range.
 */
#include "core/values/Numeric.h"

#include "core/values/RangeInfo.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx;

namespace {
// Entry e + 3 is 10^(4 - e).
constexpr double kDecimalPowers[] = {1e7, 1e6, 1e5, 1e4, 1e3, 1e2, 1e1, 1.0, 0.1, 0.01, 0.001};

// A NaN fails both comparisons and so goes on to TruncToInt32.
int32_t ApplyCountLimits(double s, double lo, double hi) noexcept {
    if (s > hi) return static_cast<int32_t>(hi);
    if (s < lo) return static_cast<int32_t>(lo);
    return TruncToInt32(s);
}
}  // namespace

// The 0.0 for an exponent outside the table is no power of ten, so a caller can test for it before
// dividing, as RescalePairForRange does.
double PowerOfTen(int32_t e) noexcept {
    if (e < -3 || e > 7) return 0.0;
    return kDecimalPowers[e + 3];
}

// Raising the exponent drops digits without rounding: 1259 from 2 to 4 gives 12. Lowering it
// appends zeros and limits the value after each step, so the next product cannot overflow 64 bits.
int32_t ShiftDecimal(int32_t value, int32_t from, int32_t to) noexcept {
    int64_t v = value;
    while (from < to) {
        v /= 10;
        ++from;
    }
    while (from > to) {
        v = SaturateInt32(v * 10);
        --from;
    }
    return static_cast<int32_t>(v);
}

// The target exponent is fixed at 4. Each step rounds the result of the one before: 1245 from 2
// becomes 125, then 13.
int32_t ShiftDecimalRound(int32_t value, int32_t from) noexcept {
    int64_t v = value;
    while (from < 4) {
        v = (v + 5) / 10;
        ++from;
    }
    while (from > 4) {
        v = SaturateInt32(v * 10);
        --from;
    }
    return static_cast<int32_t>(v);
}

// Brings e into 0..4 and adjusts value to match: 1234 at -2 becomes 12 at 0, and 12 at 6 becomes
// 1200 at 4. An exponent already in range leaves both untouched.
void NormaliseExponent(int32_t& value, int32_t& e) noexcept {
    if (e < 0) {
        value = ShiftDecimal(value, e, 0);
        e = 0;
    } else if (e > 4) {
        int64_t v = value;
        while (e > 4) {
            v = SaturateInt32(v * 10);
            --e;
        }
        value = static_cast<int32_t>(v);
    }
}

// Results beyond the limits turn into the over and under markers instead of being clamped. The
// tests are strict, so exactly 100000 or -100000 stays a value.
int32_t ScaleWithLimits(int32_t v, double g, double o) noexcept {
    const double s = RoundHalfAwayFromZero(static_cast<double>(v) * g + o);
    if (s > 100000.0) return kRawOver;
    if (s < -100000.0) return kRawUnder;
    return TruncToInt32(s);
}

int32_t ScaleClamp100000(int32_t v, double g, double o) noexcept {
    return ApplyCountLimits(RoundHalfAwayFromZero(static_cast<double>(v) * g + o), -100000.0, 100000.0);
}

int32_t ScaleRound(int32_t v, double g, double o) noexcept {
    return TruncToInt32(RoundHalfAwayFromZero(static_cast<double>(v) * g + o));
}

int32_t ScaleClampCount(int32_t v, double g, double o) noexcept {
    return ApplyCountLimits(RoundHalfAwayFromZero(static_cast<double>(v) * g + o), 0.0, 500000000.0);
}

// Undoes v * g + o: a = 25 with g = 2 and o = 5 gives 10 before rounding. A zero or NaN gain has
// no inverse and yields 0.0.
double ScaleToGrid(double a, double g, double o) noexcept {
    if (g == 0.0 || std::isnan(g)) return 0.0;
    return RoundFromTen((a - o) / g);
}

double kx::ShownToGrid(double a, double g, double o) noexcept {
    if (g == 0.0 || std::isnan(g)) return 0.0;
    return RoundHalfAwayFromZero((a - o) / g);
}

// Points (0, 10) and (100, 60) give gain 0.5 and offset 10. The identity line is set first, so it
// also stands when 0 is returned.
int32_t GainOffsetFromPoints(const ScalingPoints& p, double& gain, double h, double& offset) noexcept {
    gain = 1.0;
    offset = 0.0;
    const double x1 = p.x1, x2 = p.x2, y1 = p.y1, y2 = p.y2;
    if (p.x1 != p.x2) {
        gain = (y1 - y2) / (x1 - x2);
        offset = (y2 * x1 - x2 * y1) / (x1 - x2);
        return 1;
    }
    // Both points coincide, so the slope comes from h and the line is laid through that point: x
    // 8, y 5 and h 4 give gain 0.25 and offset 3.
    if (p.y1 == p.y2) {
        // A factor of 0 would give an infinite gain; keep the identity line.
        if (h == 0.0 || std::isnan(h)) return 1;
        gain = 1.0 / h;
        offset = y1 - x1 / h;
        return 1;
    }
    // One x with two different y values fits no line.
    return 0;
}

// Counts the characters after the mark: "12.34" gives 2, a text without a mark 4, and more than
// four decimals 0.
int32_t DecimalExponentOfText(const std::wstring& text, int32_t& e) {
    std::wstring t;
    t.reserve(text.size());
    for (wchar_t c : text)
        if (c != L'+' && c != L'-') t.push_back(c);
    size_t mark = t.find(L'.');
    if (mark == std::wstring::npos) mark = t.find(L',');
    int64_t r = 4;
    if (mark != std::wstring::npos) r = 4 - static_cast<int64_t>(t.size() - mark - 1);
    e = static_cast<int32_t>(r < 0 ? 0 : (r > 4 ? 4 : r));
    return 1;
}

int32_t DecimalExponentOfDigits(const std::wstring& text, int32_t& e) {
    std::wstring t;
    t.reserve(text.size());
    for (wchar_t c : text)
        if (c != L'+' && c != L'-') t.push_back(c);
    size_t mark = t.find(L'.');
    if (mark == std::wstring::npos) mark = t.find(L',');
    if (mark != std::wstring::npos) t.erase(mark, 1);
    // Signs and the mark do not count toward the six characters; a longer text leaves e unchanged.
    if (t.size() > 6) return 0;
    int64_t r =
        (mark != std::wstring::npos) ? static_cast<int64_t>(mark) - 1 : static_cast<int64_t>(t.size());
    e = static_cast<int32_t>(r < 0 ? 0 : (r > 4 ? 4 : r));
    return 1;
}

int32_t RescalePairForRange(int32_t oldRange, int32_t newRange, int32_t (&pair)[2], int32_t limit) noexcept {
    if (oldRange == 22) oldRange = 13;
    if (newRange == 22) newRange = 13;
    if (oldRange == 132) oldRange = 133;
    if (newRange == 132) newRange = 133;
    const int32_t lo = oldRange < newRange ? oldRange : newRange;
    const int32_t hi = oldRange < newRange ? newRange : oldRange;
    const RangeInfo& rlo = GetRangeInfo(lo);
    const RangeInfo& rhi = GetRangeInfo(hi);
    const double plo = PowerOfTen(rlo.unit), phi = PowerOfTen(rhi.unit);
    double ratio = 1.0;
    // A range without a full scale (thermocouples, group rows) leaves the pair as it is.
    if (plo != 0.0 && phi != 0.0 && rlo.value != 0 && rhi.value != 0)
        ratio = (static_cast<double>(rhi.value) / phi) / (static_cast<double>(rlo.value) / plo);
    // The ratio is always the higher-numbered range's full scale over the lower one's, so moving
    // down multiplies and moving up divides. With a ratio of 5, 100 becomes 500 going down and 500
    // becomes 100 going up.
    const float a = static_cast<float>(ratio);
    if (oldRange > newRange) {
        const float n0 = RoundHalfAwayFromZeroF(static_cast<float>(pair[0]) * a);
        const float n1 = RoundHalfAwayFromZeroF(static_cast<float>(pair[1]) * a);
        const float lim = static_cast<float>(limit);
        // Both results are checked before either is stored, so a refused pair keeps its old
        // values.
        if (n0 > lim || n0 < -lim || n1 > lim || n1 < -lim) return 0;
        pair[0] = TruncToInt32(n0);
        pair[1] = TruncToInt32(n1);
        return 1;
    }
    pair[0] = TruncToInt32(RoundHalfAwayFromZeroF(static_cast<float>(pair[0]) / a));
    pair[1] = TruncToInt32(RoundHalfAwayFromZeroF(static_cast<float>(pair[1]) / a));
    return 1;
}
