#pragma once
// The wait for a drive format: the logger's status word is polled until its formatting bit clears,
// within an overall bound, so a logger that never finishes cannot hold the tool for ever.
#include <cstdint>
#include <functional>

namespace kx {

enum class FormatPollResult {
    Complete,  // the formatting bit cleared
    NoValue,   // a reply without a value (or no reply): nothing more can be learnt
    TimedOut,  // still formatting when the bound ran out
    Stopped,   // the owner asked the poll to end
};

struct FormatPollTiming {
    int intervalMs = 500;
    int64_t limitMs = 10 * 60 * 1000;
};

struct FormatPollHooks {
    // One ":STAT:COND?": false when the reply had no value; else the status word.
    std::function<bool(long& status)> query;
    // Waits `ms`; false when the poll must stop.
    std::function<bool(int ms)> wait;
    // A steady clock in milliseconds.
    std::function<int64_t()> now;
};

FormatPollResult PollFormatStatus(const FormatPollHooks& hooks, const FormatPollTiming& timing = {});

}  // namespace kx
