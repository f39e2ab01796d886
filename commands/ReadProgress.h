// The progress of a bulk read, shared by the model forms of the read.
#pragma once

#include <algorithm>

#include "commands/SlaveCommand.h"

// The read's progress: a read with a bar shows it there (and on the logger), one without tells the view.
struct CSlaveCommand::ReadProgress {
    static constexpr uint32_t kMessage = 0x8000 + 0x20;  // WM_APP+0x20
    CSlaveCommand& command;
    IProgressBar* bar;
    IProgressReceiver* notify;
    int position = 0;
    int total = 1;

    int Percent() const { return total > 0 ? static_cast<int>(position * 100.0 / total) : 0; }
    void Report() {
        const int percent = std::min(Percent(), 100);
        if (notify) notify->PostProgress(kMessage, command.unitNo, percent);
        if (bar) command.ReportReadProgress(bar, percent);
    }
};
