#pragma once
// Rules of the view's pointer input: what a wheel step does by the window under the pointer and the
// interaction kind, the interaction kind a tab-drop code shows, the hit test of a drawn item, the
// step count of a held button and the printer page's ratio to the screen. Pure.
#include <cstdint>

#include "uikit/Graphics.h"

namespace kx {

// Layout-window ids the input relies on.
inline constexpr int kIdWaveArea = 3;
inline constexpr int kIdChannelList = 4;
inline constexpr int kIdTimeLine = 7;
inline constexpr int kIdXyArea = 11;
inline constexpr int kIdFftArea = 12;
inline constexpr int kIdCamera = 17;
// The band along the right and bottom edge inside a window frame that counts as its scroll bar.
inline constexpr int kScrollBarZone = 16;

enum class WheelAction {
    None,
    FftWheel,        // zoom or scroll of the FFT screen
    FftSpanStep,     // span step of the FFT screen
    FftSpanBand,     // span step, cursor-band form
    SelectChannel,   // forward the previous channel, backward the next
    ScaleStep3,      // scale step of axis 3
    ScaleStep0,      // scale step of axis 0
    ScaleStep1,      // scale step of axis 1
    XyRangeY,        // the X-Y screen's Y axis range +-50
    XyRangeX,        // its X axis range +-50
    XyRangeBoth,     // both
    XySpanY,         // span step of the Y channel
    XySpanBoth,      // span steps of the X and Y channels
    KeyArrow,        // the key-input line takes the up or down arrow
    KnobVertical,    // the vertical knob steps
    KnobHorizontal,  // the horizontal knob steps
    ZoomTime,        // forward zooms the time axis in, backward out
    TimeLineZoom,    // the time line's division as a zoom
    TimeLineKnob,    // the time line's horizontal knob
    ListKnob,        // the channel list's vertical knob
};
struct WheelInput {
    int windowId = -1;
    int kind = 1;  // the current interaction kind
    bool shift = false;
    bool inVerticalBar = false;    // inside the vertical scroll-bar zone (and the bar is shown)
    bool inHorizontalBar = false;  // inside the horizontal one
};
WheelAction ChooseWheelAction(const WheelInput& in);

// The interaction kind a tab-drop code shows; canAdd: the tab bar can add a window for codes 1..4;
// active: the target window (codes 5..8) is the active one. code is set to 0 when refused.
int TabDropKind(int& code, bool canAdd, bool active);

// A drawn item hit by the pointer: false when a layout window other than the item's is under it.
bool IsPointInItem(PointI p, bool otherWindowUnderPointer, int margin, int x, int y, int dx, int dy, int w,
                   int h);

// Snapshots a held camera button steps: 1 below 30 counts, 2 to 59, 5 to 89, 10 from 90.
int HeldButtonSteps(int holdCount);

// WM_APP+0x2E: the ratio of the printer page to the screen (queries 1 to 4).
int PrintScaleAnswer(int query, int screenWidth, int screenHeight, int pageWidth, int pageHeight);

}  // namespace kx
