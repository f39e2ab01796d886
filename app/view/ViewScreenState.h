#pragma once
// What the view keeps per tab about its recorded screens: the step-wise drawing of screens 0 and 1,
// the inertial scroll speed of each screen, the data-request counters (a screen is read again only
// when its position changed), and the screen reads under way, which ask their blocks one after
// another so that a newer request or the tab's end stops them after the block in flight.
#include <array>
#include <cstdint>
#include <vector>

namespace kx {

// The step-wise drawing of a recorded screen (a long read draws over several frames).
struct ProgressiveDraw {
    int32_t total = 0;  // steps of the read (its blocks), 0: one step
    int32_t done = 0;
    int32_t last = -1;  // last drawn position, -1 none
    int32_t started = 0;
    int32_t finished = 1;
    void Restart() {
        started = 1;
        total = 0;
        done = 0;
        last = -1;
        finished = 0;
    }
    // One step drawn: the last one finishes the screen.
    void CountStep() {
        if (total == 0 || done + 1 >= total)
            finished = 1;
        else
            ++done;
    }
};

// One screen's read: blocks of `size` records from `start`, asked one at a time.
struct ScreenRead {
    int32_t active = 0;    // a chain of blocks runs
    int32_t inFlight = 0;  // a block is asked and its answer not in yet
    int32_t cancelled = 0;
    int32_t restart = 0;  // a newer request waits for the block in flight
    int32_t window = -1;
    int32_t tabIndex = -1;
    int32_t slot = -1;
    int32_t member = -1;
    int64_t start = 0;
    int64_t size = 0;
    int32_t blocks = 1;
    int32_t next = 0;  // the next block to ask
    int32_t answered = 0;
    int64_t rangeLength = 0;
    int32_t stale = 0;  // blocks answered after the read was stopped
};

inline constexpr int kViewScreens = 5;

// A channel's Y-T state while its tab shows X-Y or FFT, and an X-Y channel's while it shows Y-T.
struct SavedYtChannel {
    int32_t top = -1;
    int32_t bottom = -1;
    int32_t mode = 0;
    int32_t shown = 0;
    int32_t display = 0;
};
struct SavedXyChannel {
    int32_t shown = 0;
    int32_t pair = 0;
};

struct TabScreenState {
    std::array<ProgressiveDraw, 2> draw{};
    std::array<int32_t, kViewScreens> speed{};  // inertial scroll speed in axis points
    // Data-request counters of the wave screen (0, 2) and of the time line (1): requested, served.
    std::array<int64_t, 2> requested{};
    std::array<int64_t, 2> served{};
    std::array<ScreenRead, 4> reads{};
    // The axis positions the wave window (0) and the time line (1) were last shown from.
    std::array<int64_t, 2> axisStart{};
    std::vector<SavedYtChannel> savedYt;
    std::array<SavedXyChannel, 8> savedXy{};
    int32_t hasSavedXy = 0;
    int32_t seen = 0;  // the tab was found this pass (the state of a tab that went is dropped)
};

}  // namespace kx
