// Pure rules of the connection window's recording groups, played files, logger-file reads and
// output source: no window, no link, so they are tested as tables.
#pragma once

#include <cstdint>
#include <vector>

namespace kx {

// The members' words of a group in chain order: `winner` when any member has it, otherwise the
// first non-zero word, 0 when all are 0.
int CombineGroupWords(const std::vector<int>& words, int winner);

// The next position of a played file: one on, back to the start at the record count.
int64_t NextReplayPosition(int64_t position, int64_t recordCount);

// Link events of a replay step: the state moves and the event to post (0 none, 1 "CONNECT",
// 3 "RECONNECT").
int ReplayLinkEvent(bool played, int& linkState);

// Output settings taken from a source file.
int OutputSamplingIndexOf(int externalSampling, int dualSampling, int dualSamplingIndex, int samplingIndex);
constexpr int64_t kOutputPointLimit = 128000000;
int64_t OutputPointCountOf(int64_t sourceRecords);

// Records of a logger file move in pieces: 10000, or a negative count's size when it is smaller.
constexpr int kLoggerFileChunk = 10000;
constexpr int kStatisticsChunk = 1000;
int LoggerFileChunkOf(int count);
// The records a read of count (its absolute value) from first covers within the file.
int64_t LoggerFileRunOf(int64_t first, int count, int64_t recordCount);

// The CRC progress: a range of 0 or less counts as 100; the position wraps within it.
struct stProgressStep {
    int range = 100;
    int position = 0;
};
stProgressStep CrcProgressOf(int64_t position, int64_t range);

}  // namespace kx
