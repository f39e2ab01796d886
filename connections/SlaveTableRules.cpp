#include "connections/SlaveTableRules.h"

#include <algorithm>
#include <cstdlib>

namespace kx {

int CombineGroupWords(const std::vector<int>& words, int winner) {
    int first = 0;
    for (const int word : words) {
        if (word == winner) return winner;
        if (first == 0) first = word;
    }
    return first;
}

int64_t NextReplayPosition(int64_t position, int64_t recordCount) {
    int64_t next = position + 1;
    if (recordCount > 0 && next >= recordCount) next -= recordCount;
    return next;
}

int ReplayLinkEvent(bool played, int& linkState) {
    if (played) {
        if (linkState == 0) linkState = 1;
        return linkState == 1 ? 0 : 1;
    }
    if (linkState == 0) {
        linkState = 1;
        return 3;
    }
    return linkState == 1 ? 3 : 0;
}

int OutputSamplingIndexOf(int externalSampling, int dualSampling, int dualSamplingIndex, int samplingIndex) {
    if (externalSampling == 2) return 36;
    return std::max(4, dualSampling == 2 ? dualSamplingIndex : samplingIndex);
}

int64_t OutputPointCountOf(int64_t sourceRecords) {
    return std::min(sourceRecords, kOutputPointLimit);
}

int LoggerFileChunkOf(int count) {
    if (count < 0 && count > -kLoggerFileChunk) return -count;
    return kLoggerFileChunk;
}

int64_t LoggerFileRunOf(int64_t first, int count, int64_t recordCount) {
    const int64_t wanted = count < 0 ? -static_cast<int64_t>(count) : count;
    if (first < 0 || first >= recordCount) return 0;
    return std::min(wanted, recordCount - first);
}

stProgressStep CrcProgressOf(int64_t position, int64_t range) {
    stProgressStep step;
    const int64_t r = range <= 0 ? 100 : std::min<int64_t>(range, 0x7FFFFFFF);
    step.range = static_cast<int>(r);
    step.position = static_cast<int>((position < 0 ? 0 : position) % r);
    return step;
}

}  // namespace kx
