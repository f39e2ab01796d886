#pragma once
// The view's own timer ids and the pause its threads take between polls, shared by the view's
// files (they compile as one unit in the combined build).
#include <chrono>
#include <thread>

namespace kx::view {

inline constexpr int kAgingTimer = 0;  // the aging script's steps
inline constexpr int kAgingTimerMs = 100;
inline constexpr int kSpanTimer = 100;  // the drawers' span adjustment
inline constexpr int kSpanTimerMs = 3000;

inline void SleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace kx::view
