#include "brantel/FormatPoll.h"

#include "brantel/BrantelReplies.h"

namespace kx {

FormatPollResult PollFormatStatus(const FormatPollHooks& hooks, const FormatPollTiming& timing) {
    const int64_t deadline = hooks.now() + timing.limitMs;
    for (;;) {
        long status = 0;
        if (!hooks.query(status)) return FormatPollResult::NoValue;
        if ((status & kStatusFormatting) == 0) return FormatPollResult::Complete;
        if (hooks.now() >= deadline) return FormatPollResult::TimedOut;
        if (!hooks.wait(timing.intervalMs)) return FormatPollResult::Stopped;
    }
}

}  // namespace kx
