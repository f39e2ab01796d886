/*
 * Turns a sampling interval and a time per division, both in microseconds, into the record that
 * maps data records to display points. BuildTimeBase picks a recording level through
 * ChooseTimeBaseLevel and fills an stTimeBase, which the conversions at the end read.
 * FlushThreshold stands apart and sizes the blocks of the recording levels.
 */
#include "connections/tmpfiles/TimeBase.h"

#include "vocabulary/VocabularyTables.h"

namespace kx {
namespace {

constexpr int64_t kUnitFactor[5] = {0, 1, 1000, 1000000, 1000000000};

int64_t RowMicros(int row, const VocabularyTable& table) {
    const VocabularyRow& r = FindTableRowById(row, table);
    if (r.unit < 0 || r.unit > 4) return 0;
    return static_cast<int64_t>(r.value) * kUnitFactor[r.unit];
}

}  // namespace

int64_t SamplingIntervalMicros(int row) {
    return RowMicros(row, SamplingIntervalTable);
}
int64_t TimeDivMicros(int row) {
    return RowMicros(row, TimeDivTable);
}

// Takes the coarsest open level that still gives one record per point. With 40 points, 1000 µs and
// 10 s per division, g is 40000 and s is 4000: level 3 needs 160000 and fails, level 2 needs 1600
// and is taken.
stLevelChoice ChooseTimeBaseLevel(int64_t a, int64_t interval, int64_t d, bool useLevels,
                                  const LevelOpenQuery& levelOpen) {
    stLevelChoice choice;
    const int64_t g = a * interval;
    if (g >= d || g <= 0) return choice;
    choice.chosen = true;
    const int64_t s = d * 16 / g;
    if (useLevels && levelOpen) {
        for (int level = kTmpLevels - 1; level >= 0; --level) {
            if (levelOpen(level) && kLevelFactor[level] * 16 <= s) {
                choice.level = level;
                choice.factor = kLevelFactor[level];
                return choice;
            }
        }
    }
    return choice;
}

stTimeBase BuildTimeBase(int64_t a, int64_t t, int64_t d, int32_t fastDisplay,
                         const LevelOpenQuery& levelOpen) {
    stTimeBase tb;
    if (t <= 0) t = 1000000;
    // A time/div row whose unit factor is 0 gives no time per division: keep the neutral record
    // rather than divide by it.
    if (d <= 0 || a <= 0) return tb;
    int32_t e = 0;
    int64_t w = 1;
    if (fastDisplay != 0) {
        const stLevelChoice c = ChooseTimeBaseLevel(a, t, d, fastDisplay != 2, levelOpen);
        e = c.level;
        w = c.factor;
    }
    const int64_t g = a * t;
    if (g <= d) {
        tb.step = a * w * t;
        tb.period = d;
        tb.recordsPerDivision = d / (w * t);
        tb.pointDivisor = a;
        tb.level = e;
        tb.levelFactor = w;
        tb.divisionSpan = g;
        tb.timePerDivision = d;
        tb.samplesPerDivision = d / t;
        tb.pointsPerDivision = a;
        tb.mode = tb.modeCopy = 1;
    } else {
        // A record spans g / d points here, and q holds that ratio times 90. With 40 points, 1 s
        // sampling and 10 s per division, q is 360, so four points make one record.
        const int64_t q = g * 90 / d;
        tb.step = d;
        tb.period = g;
        tb.recordsPerDivision = tb.pointDivisor = tb.samplesPerDivision = tb.pointsPerDivision = q;
        tb.level = 0;
        tb.levelFactor = 1;
        tb.divisionSpan = d;
        tb.timePerDivision = g;
        tb.mode = tb.modeCopy = 0;
    }
    tb.unit = 1;
    return tb;
}

int64_t FlushThreshold(int64_t c, int level) {
    if (c == 0) return 10000000;
    int64_t u = (level >= 0 && level < kTmpLevels) ? kLevelFactor[level] : 1;
    if (u <= 0) u = 1;
    // An interval of 10000 µs gives 1000 records at level 0 and 100 at level 1. At 100 µs level 0
    // would want 100000 and is held to 20999, one below its block size.
    int64_t result = c >= 10000000 ? 1 : (10000000 / c) / u;
    const int64_t limit = (level == 0 ? kRecordingBlock[0] : kRecordingBlock[1]) - 1;
    if (result > limit) result = limit;
    if (result < 1) result = 1;
    return result;
}

}  // namespace kx

int64_t TimeToSampleCount(int64_t t, int selector, const stTimeBase& tb) {
    const int64_t x = selector == 1 ? tb.recordsPerDivision : tb.samplesPerDivision;
    const int64_t y = selector == 1 ? tb.levelFactor : tb.unit;
    const int64_t z = selector == 1 ? tb.pointDivisor : tb.pointsPerDivision;
    const int64_t m = tb.mode == 1 ? x * y : 90;
    return z == 0 ? t * m : m * t / z;
}

int64_t SampleCountToTime(int64_t n, const stTimeBase& tb) {
    // The added 0.5 keeps an exact quotient from being truncated one too low by the floating-point
    // division: 10000 samples at 40 points and 10000 samples per division give 40.
    double x = static_cast<double>(n * tb.pointsPerDivision) + 0.5;
    if (tb.mode == 1) {
        if (tb.samplesPerDivision == 0 || tb.unit == 0) return 0;
        x = x / static_cast<double>(tb.samplesPerDivision) / static_cast<double>(tb.unit);
    } else {
        x /= 90.0;
    }
    return static_cast<int64_t>(x);
}

int64_t SampleTimeToCount(double d, const stTimeBase& tb) {
    const auto v = static_cast<int64_t>(d * static_cast<double>(tb.pointsPerDivision));
    return SampleCountToTime(v, tb);
}
