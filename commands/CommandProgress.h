// The progress of a bulk read or write of all settings.
#pragma once

#include <cstdint>

class IProgressBar;
class IProgressReceiver;

struct stCommandProgress {
    IProgressBar* progressBar = nullptr;        // may be none
    IProgressReceiver* notifyWindow = nullptr;  // may be none
    int32_t reserved = 0;
    int32_t stepCount = 0;
    double step = 0.0;
    double position = 0.0;  // percent
    int32_t wParam = 0;     // the bulk reads put the unit number here
    uint32_t message = 0;   // the bulk reads use WM_APP+0x20

    // One step: the bar and the notify window get the position (truncated), then the position moves
    // on by one step and the step count by one.
    void Advance();
};
