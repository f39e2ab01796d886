#pragma once
// The calculated-channel lists of the loggers' settings are read by the threads that compute
// calculated channels for statistics. Appends move the list's storage, so they and those
// computations hold one program-wide lock; other list changes run on the UI thread without it.
#include <mutex>
#include <vector>

#include "core/records/DeviceSetting.h"

namespace kx {
std::mutex& CalcListLock();
}  // namespace kx

// Appends a copy under the lock; returns its index (the size before the append).
int AppendCalcChannelLocked(std::vector<stCalcChannel>& list, const stCalcChannel& definition);
