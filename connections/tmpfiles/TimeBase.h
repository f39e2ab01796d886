// How records of a logger's data stream map to display points of a waveform window, and the flush
// points of the recording levels. Pure 64-bit integer arithmetic.
#pragma once

#include <cstdint>
#include <functional>

struct stTimeBase {
    int32_t mode = 1;  // 1: several records per point, 0: a record spans several points
    int64_t step = 1;
    int64_t period = 1;
    int64_t recordsPerDivision = 1;
    int64_t pointDivisor = 1;
    int32_t level = 0;  // level chosen for fast display (0 to 3)
    int64_t levelFactor = 1;
    int64_t divisionSpan = 1;
    int64_t timePerDivision = 1;
    int64_t samplesPerDivision = 1;
    int64_t pointsPerDivision = 1;
    int32_t modeCopy = 0;
    int64_t unit = 1;

    void Reset() { *this = stTimeBase{}; }
};

namespace kx {

inline constexpr int kTmpLevels = 4;
// Thinning of each recording level against level 0.
inline constexpr int64_t kLevelFactor[kTmpLevels] = {1, 10, 100, 10000};
// Records of a level per record of the next (the period of the next level's time base).
inline constexpr int64_t kRelativeFactor[kTmpLevels] = {10, 10, 100, 10};
inline constexpr int kRecordingBlock[kTmpLevels] = {21000, 2000, 2000, 2000};
inline constexpr int kDisplayBlock[2] = {21000, 5000};

// Interval in microseconds of a row of the sampling-interval or time/div table (0 for a row whose
// unit factor is 0).
int64_t SamplingIntervalMicros(int row);
int64_t TimeDivMicros(int row);

struct stLevelChoice {
    bool chosen = false;
    int32_t level = 0;
    int64_t factor = 1;
};

// level -> whether that recording level has an open data file (null: no recording chain).
using LevelOpenQuery = std::function<bool(int level)>;

stLevelChoice ChooseTimeBaseLevel(int64_t pointsPerDivision, int64_t interval, int64_t timePerDivision,
                                  bool useLevels, const LevelOpenQuery& levelOpen);
// fastDisplay: the settings' fast-display word (0: no level choice, 2: level 0 only).
stTimeBase BuildTimeBase(int64_t pointsPerDivision, int64_t interval, int64_t timePerDivision,
                         int32_t fastDisplay, const LevelOpenQuery& levelOpen);
// Records that stand for about 10 s of measurement at a level, limited by the level's block.
int64_t FlushThreshold(int64_t intervalMicros, int level);

}  // namespace kx

int64_t TimeToSampleCount(int64_t position, int selector, const stTimeBase& timeBase);
int64_t SampleCountToTime(int64_t count, const stTimeBase& timeBase);
int64_t SampleTimeToCount(double count, const stTimeBase& timeBase);
