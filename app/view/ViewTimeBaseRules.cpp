/*
 * Turns sample indexes into axis positions and back, picks time-division rows and anchor columns,
 * and sizes block reads. Both forward conversions end in PointsToTime, which divides a point count
 * by the time base's own factors in mode 1 and by 90 otherwise; the reverse conversion multiplies
 * by the same factors. Integer products go through SatMul, so a huge input stops at the 64-bit
 * limit, and -1 is passed on as "no position" instead of being scaled. No state is kept between
 * calls, so the functions can be called in any order.
 */
#include "app/view/ViewTimeBaseRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "connections/tmpfiles/TimeBase.h"

namespace kx {

namespace {

constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();

// A product that saturates: a far position never wraps into a small one.
int64_t SatMul(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) return (a < 0) != (b < 0) ? kMin64 : kMax64;
    return r;
}

int64_t TruncToInt64(double v) {
    if (!std::isfinite(v)) return 0;
    // Casting a double outside the 64-bit range is undefined, so values are cut off at 9.2e18,
    // just inside the true limit of about 9.223e18.
    if (v >= 9.2e18) return kMax64;
    if (v <= -9.2e18) return kMin64;
    return static_cast<int64_t>(v);
}

int64_t PointsToTime(const stTimeBase& tb, int64_t p) {
    // The half point lifts exact multiples clear of rounding error before the truncation. Outside
    // mode 1 with 40 points per division, index 9 gives 360.5 / 90 = 4, and 4 * 90 / 40 leads back
    // to 9.
    double r = static_cast<double>(p) + 0.5;
    if (tb.mode == 1) {
        if (tb.samplesPerDivision == 0 || tb.unit == 0) return 0;
        r = r / static_cast<double>(tb.samplesPerDivision) / static_cast<double>(tb.unit);
    } else {
        r /= 90.0;
    }
    return TruncToInt64(r);
}

}  // namespace

int64_t ViewSampleIndexToTime(const stTimeBase* tb, int64_t index) {
    if (tb == nullptr || index == kNoPosition) return kNoPosition;
    return PointsToTime(*tb, SatMul(index, tb->pointsPerDivision));
}

int64_t ViewTimeToSampleIndex(const stTimeBase* tb, int64_t time) {
    if (tb == nullptr || time == kNoPosition) return kNoPosition;
    const int64_t u = tb->mode == 1 ? SatMul(tb->samplesPerDivision, tb->unit) : 90;
    const int64_t ut = SatMul(u, time);
    return tb->pointsPerDivision == 0 ? ut : ut / tb->pointsPerDivision;
}

int64_t ViewFractionalSampleToAxis(const stTimeBase* tb, double x) {
    if (tb == nullptr || x == -1.0 || !std::isfinite(x)) return kNoPosition;
    return PointsToTime(*tb, TruncToInt64(static_cast<double>(tb->pointsPerDivision) * x));
}

int64_t ClampShowPosition(int64_t position, int64_t dataCount) {
    if (position < 0 || dataCount <= 0) return kNoPosition;
    return std::min(position, dataCount - 1);
}

int64_t LastDataPositionOf(int tabType, int64_t loggerDataCount, int64_t channelDataCount,
                           int64_t tmpFileRecords) {
    if (tabType == 5 || tabType == 6) return std::max(loggerDataCount - 1, channelDataCount);
    if (tabType == 9 || tabType == 10) return loggerDataCount - 1;
    return std::max<int64_t>(tmpFileRecords, 0);
}

bool IsTimeDivStepValid(int step) {
    return step >= 0 && step <= kTimeDivMaxCode;
}

int NextTimeDivRow(int present, int step, int direction) {
    if (!IsTimeDivStepValid(step)) return -1;
    if (step == kTimeDivMaxCode) return present;
    if (step != 0) return step;
    if (direction == 1 && present < kTimeDivLastRow) return present + 1;
    if (direction == 0 && present > kTimeDivFirstRow) return present - 1;
    return present;
}

int ChooseTimeDivRowForRange(int64_t s, int64_t range, int64_t width) {
    if (s <= 0 || width <= 0) return 0;
    range = range < 0 ? SatMul(range, -1) : range;
    for (int m = kTimeDivFirstRow; m <= kTimeDivLastRow; ++m) {
        const int64_t d = TimeDivMicros(m);
        if (d <= 0) continue;
        int64_t w = 0;
        // Both branches scale by 40, since 3600 / 90 = 40. With s = 1000, range = 500 and width =
        // 400, a row of 50000 gives w = 400 and fails the strict test, while one of 100000 gives
        // 200 and is taken.
        if (SatMul(kPointsPerDivision, s) > d)
            w = SatMul(3600, SatMul(s, range)) / d / 90;
        else
            w = SatMul(kPointsPerDivision, SatMul(s, range)) / d;
        if (w < width) return m;
    }
    return kTimeDivLastRow;
}

int64_t ChooseCursorAnchorColumn(int direction, int64_t width, int64_t pixelsPerSample,
                                 int64_t cursorColumn) {
    const int64_t d = pixelsPerSample == 0 ? 1 : (pixelsPerSample < 0 ? -pixelsPerSample : pixelsPerSample);
    // Whole samples that fit across the width: 900 at 300 per sample gives 3, so direction 1
    // anchors at column 450.
    const int64_t n = width / d;
    if (direction == 1) {
        if (n <= 1) return 0;
        if (n <= 3) return width / 2;
        return cursorColumn;
    }
    if (n <= 2) return 0;
    if (n <= 10) return width / 2;
    return cursorColumn;
}

ReadSplit SplitScreenRead(int64_t samplesNeeded, int64_t step, int64_t block) {
    ReadSplit out;
    const int64_t r = std::max<int64_t>(samplesNeeded, 0) / std::max<int64_t>(step, 1);
    if (block <= 0 || r / block == 0) {
        out.size = r;
        return out;
    }
    // 2500 samples in blocks of 1000 give 3 blocks; size stays 1000 although the last block holds
    // just 500.
    out.blocks = r / block + (r % block != 0 ? 1 : 0);
    out.size = block;
    return out;
}

int FftPointCount(int pointsIndex) {
    static constexpr int kPoints[] = {500, 1000, 2000, 4000, 10000};
    return pointsIndex >= 0 && pointsIndex < 5 ? kPoints[pointsIndex] : 0;
}

int64_t FftReadBlocks(int64_t sampleCount, int points, bool wholeRecord) {
    // A remainder shorter than points is dropped: 10500 samples at 4000 points make 2 blocks.
    if (points > 0 && wholeRecord) return std::max<int64_t>(sampleCount, 0) / points;
    return 1;
}

int64_t XyReadBlocks(int64_t sampleCount) {
    if (sampleCount <= 0) return 0;
    return sampleCount / kXyReadBlock + (sampleCount % kXyReadBlock != 0 ? 1 : 0);
}

double ProgressPercent(double hundredths) {
    // Tested first because std::clamp would let a NaN through.
    if (!std::isfinite(hundredths)) return 0.0;
    return std::clamp(hundredths / 100.0, -100.0, 100.0);
}

int64_t BlockDoneCount(int64_t block, int64_t total) {
    return std::clamp<int64_t>(block + 1, 0, std::max<int64_t>(total, 0));
}

int ScrollInertiaStep(int speed) {
    if (speed == 0) return 0;
    const int magnitude = speed < 0 ? -speed : speed;
    const int next = magnitude - std::max(magnitude / 10, 1);
    return speed < 0 ? -next : next;
}

}  // namespace kx
