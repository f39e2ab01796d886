#pragma once
// Which panes of a display window fit its size: the requested states of the seven panes of the
// window's tab against the frame's height and width, with the panes that a tab or logger kind does
// not have switched off. Pure.
#include <array>
#include <cstdint>

namespace kx {

// Pane kinds of a display window (the tab's pane states are indexed by them).
inline constexpr int kPaneKindArea = 0;
inline constexpr int kPaneKindTimeLine = 1;
inline constexpr int kPaneKindChList = 2;
inline constexpr int kPaneKindChInfo = 3;
inline constexpr int kPaneKindRecInfo = 4;
inline constexpr int kPaneKindAlarm = 5;
inline constexpr int kPaneKindCamera = 6;
inline constexpr int kPaneKindCount = 7;

struct PaneFitInput {
    std::array<int32_t, kPaneKindCount> states{};
    int32_t runMode = 1;    // 1 Y-T, 2 X-Y, 3 FFT
    int32_t tabKind = 0;    // the tab's type
    int32_t unitKind = -1;  // the kind value of the selected member's connection window; -1 none
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    int32_t timeLineHeight = 0;
    int32_t chInfoHeight = 0;  // layout heights of the panes
    int32_t recInfoHeight = 0;
    int32_t alarmHeight = 0;
    bool mainWidthFixed = false;  // the main pane keeps its width (-5) however narrow the window
};

// The fit flags of the seven panes (kind 0 keeps its requested state).
std::array<int32_t, kPaneKindCount> FitWindowPaneStates(const PaneFitInput& in);

}  // namespace kx
