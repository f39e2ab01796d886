/*
 * Keeps both flags in atomics that start as false, so threads can read and set them without a
 * lock.
 */
#include "app/shell/AppFlags.h"

#include <atomic>

namespace kx {
namespace {
std::atomic<bool> g_aging{false};
std::atomic<bool> g_restart{false};
}  // namespace

void SetAgingMode(bool on) {
    g_aging = on;
}
bool IsAgingMode() {
    return g_aging.load();
}
void SetRestartFlag(bool on) {
    g_restart = on;
}
bool IsRestartFlag() {
    return g_restart.load();
}

}  // namespace kx
