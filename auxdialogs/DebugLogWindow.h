// The link debug-log window's (`CDlgModelessDebug`, template 175) decisions without its window:
// its controls, the list's line cap, the "Write" line and the layout on every resize. The lines
// themselves come from CDebugLog (DebugLog.h).
#pragma once

#include <map>
#include <string>

#include "auxdialogs/DialogForm.h"

namespace kx {

struct CDlgModelessDebugLayout {
    static const DialogControlTable kControls;
    static constexpr int kList = 2243, kFileName = 2244, kLogStop = 1904, kLogClear = 1263, kClose = 2242,
                         kEdit = 2236, kWrite = 2237, kOpen = 2240, kDescription = 2241, kFileLabel = 2238,
                         kEditLabel = 2239, kFreeRunStop = 2731;
    // The list keeps at most this many lines (the newest).
    static constexpr int kMaxListLines = 1001;
    static constexpr int kMinWidth = 760, kMinHeight = 380;

    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Box&) const = default;
    };
    // Every control keeps its own size; the client width and height place them (8-pixel margins).
    static std::map<int, Box> Arrange(int width, int height, const std::map<int, Box>& sizes);
    // What "Write" hands to the log for the edit's text (nothing for an empty one).
    static std::wstring WriteLine(const std::wstring& typed);
};

}  // namespace kx
