#pragma once
// The view's conversions between sample indexes and axis positions, the choice of a time division
// and its anchor, the sizing of screen reads and the progress values the help bar shows. Pure:
// every case without a time base, with a zero divisor or a zero width gives a defined answer.
#include <cstdint>

struct stTimeBase;

namespace kx {

inline constexpr int64_t kNoPosition = -1;
inline constexpr int kPointsPerDivision = 40;

// Axis position of a sample index; -1 for index -1 or no time base.
int64_t ViewSampleIndexToTime(const stTimeBase* timeBase, int64_t index);
// Sample index of an axis position; -1 for time -1 or no time base. A zero divisor multiplies only.
int64_t ViewTimeToSampleIndex(const stTimeBase* timeBase, int64_t time);
// Axis position of a fractional sample count; -1 for x = -1.0, a value that is not finite, or no
// time base.
int64_t ViewFractionalSampleToAxis(const stTimeBase* timeBase, double x);

// The sample a screen is shown from: -1 for a negative position or no data, else at most the last
// record (count - 1).
int64_t ClampShowPosition(int64_t position, int64_t dataCount);

// Last position of a channel's data by tab type (5 and 6 the larger of the logger's count - 1 and
// the channel's count; 9 and 10 the logger's count - 1; others the temporary file's records).
int64_t LastDataPositionOf(int tabType, int64_t loggerDataCount, int64_t channelDataCount,
                           int64_t tmpFileRecords);

// Time-division rows: 1..36 the divisions of TimeDivTable, 37 its maximum code, 0 one step.
inline constexpr int kTimeDivFirstRow = 1;
inline constexpr int kTimeDivLastRow = 36;
inline constexpr int kTimeDivMaxCode = 37;
// A request step the time-division application accepts (0..37); others are refused.
bool IsTimeDivStepValid(int step);
// The row after applying step and direction to present (1 toward shorter, 0 toward longer); step
// 37 keeps the present row. -1 for a step out of the table.
int NextTimeDivRow(int present, int step, int direction);
// The smallest row (1..36) at which range samples of samplingMicros each fit width points; 36 when
// none fits; 0 without a sampling interval or width.
int ChooseTimeDivRowForRange(int64_t samplingMicros, int64_t range, int64_t width);

// The anchor column of a time-division step around a cursor: pixelsPerSample the axis distance of
// one sample (0 taken as 1), cursorColumn the cursor's own column.
int64_t ChooseCursorAnchorColumn(int direction, int64_t width, int64_t pixelsPerSample, int64_t cursorColumn);

// Screen reads.
inline constexpr int64_t kFileReadBlock = 1000;
inline constexpr int64_t kLiveReadBlock = 10000;
inline constexpr int kXyReadBlock = 100;
struct ReadSplit {
    int64_t size = 0;    // samples per request
    int64_t blocks = 0;  // 0: one read, no block progress
};
// samplesNeeded read with step samples per point, split into blocks of at most block samples.
ReadSplit SplitScreenRead(int64_t samplesNeeded, int64_t step, int64_t block);
// FFT points by points index 0..4 (0 for another index).
int FftPointCount(int pointsIndex);
// Block count of an FFT read: sampleCount / points under whole-record averaging, else 1.
int64_t FftReadBlocks(int64_t sampleCount, int points, bool wholeRecord);
// Block count of an X-Y read: blocks of 100 samples, rounded up.
int64_t XyReadBlocks(int64_t sampleCount);

// The help bar's progress in percent from hundredths of a percent, limited to -100..100 (a value
// that is not finite shows 0).
double ProgressPercent(double hundredths);
inline constexpr double kProgressFinished = 2147483647.0;
// The done count a finished block shows: block + 1 within 0..total.
int64_t BlockDoneCount(int64_t block, int64_t total);

// One step of inertial scrolling: a tenth less per frame, at least 1, toward 0.
int ScrollInertiaStep(int speed);

}  // namespace kx
