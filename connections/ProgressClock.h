// Elapsed time, remaining time and rate of a long operation that moves a known amount of data.
#pragma once

#include <cstdint>
#include <string>

struct stProgressClock {
    int64_t total = 0;        // amount of the whole operation, set by the user of the clock
    int64_t current = 0;      // amount done so far, set by the user of the clock
    int64_t previous = 0;     // current at the last update
    int64_t rate = 0;         // amount per second at the last update
    int64_t startTime = 0;    // seconds since 1970 when the clock was restarted
    int64_t elapsed = 0;      // seconds since the start at the last update
    int64_t remaining = 0;    // estimated seconds left at the last update
    int64_t lastElapsed = 0;  // elapsed seconds of the last update

    stProgressClock();
    void Restart();
    void RestartAt(int64_t now);
    // Changes the figures at most once per second.
    void Update();
    void UpdateAt(int64_t now);
    // The remaining seconds as "%H:%M:%S" (hours counted on past a day).
    std::wstring GetRemainingText() const;
    // UI text 1629 and the remaining time; with rate also " (<rate> / s)".
    std::wstring GetRateText(bool withRate) const;

    static int64_t Now();
};
