#pragma once
// Bounded waits for what another thread or process does. A test asserts such an effect only after
// waiting for it here, never after a fixed sleep: CI runs on 2 cores or 8, often under load.
#include <chrono>
#include <thread>

namespace kx::test {

// Generous on purpose: a passing test returns as soon as its condition holds, and only a failing
// one waits this long.
constexpr std::chrono::milliseconds kWaitLimit{20000};

// Polls `holds` until it answers true or `limit` has passed; answers its last value. The predicate
// may act as well as look (e.g. answer a dialog box each round).
template <class Predicate>
bool WaitFor(Predicate&& holds, std::chrono::milliseconds limit = kWaitLimit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    auto pause = std::chrono::milliseconds(1);
    while (!holds()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(pause);
        if (pause < std::chrono::milliseconds(16)) pause *= 2;
    }
    return true;
}

// For a long exchange (a first read of hundreds of settings lines): polls `holds` like WaitFor,
// but the limit runs from the last change of `progress` (a count that grows while the exchange
// moves), so a starved process that still moves gets its time and a stalled one fails after
// `stall`; `overall` caps the whole wait. On a loaded 2-core machine a sanitized first read took
// longer than kWaitLimit while it was still moving.
constexpr std::chrono::milliseconds kProgressWaitCap{240000};

template <class Predicate, class Progress>
bool WaitWhileMoving(Predicate&& holds, Progress&& progress, std::chrono::milliseconds stall = kWaitLimit,
                     std::chrono::milliseconds overall = kProgressWaitCap) {
    const auto start = std::chrono::steady_clock::now();
    auto last = progress();
    auto moved = start;
    auto pause = std::chrono::milliseconds(1);
    while (!holds()) {
        const auto now = std::chrono::steady_clock::now();
        const auto seen = progress();
        if (seen != last) {
            last = seen;
            moved = now;
        }
        if (now - moved >= stall || now - start >= overall) return false;
        std::this_thread::sleep_for(pause);
        if (pause < std::chrono::milliseconds(16)) pause *= 2;
    }
    return true;
}

}  // namespace kx::test
