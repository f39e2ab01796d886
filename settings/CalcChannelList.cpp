/*
 * Holds the program-wide lock in a function-local static, made at first use, and appends to a list
 * under it.
 */
#include "settings/CalcChannelList.h"

namespace kx {
std::mutex& CalcListLock() {
    static std::mutex lock;
    return lock;
}
}  // namespace kx

int AppendCalcChannelLocked(std::vector<stCalcChannel>& list, const stCalcChannel& definition) {
    std::lock_guard<std::mutex> hold(kx::CalcListLock());
    list.push_back(definition);
    return static_cast<int>(list.size()) - 1;
}
