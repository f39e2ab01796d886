#pragma once
// The geometry of the multi-window screen: the frame of a display window by its placement code, the
// inner windows of a frame, the layout kind of the four windows, the dividers between them and the
// split ratios a divider drag may store. Pure integer arithmetic over view pixels.
#include <array>
#include <cstdint>

#include "uikit/Graphics.h"

namespace kx {

// The area left of the control panel that the display windows share.
struct ViewArea {
    int32_t width = 0;   // W
    int32_t height = 0;  // H
    bool operator==(const ViewArea&) const = default;
};
// panelWidth 0: no control panel. Never negative.
ViewArea ComputeUsableArea(int baseWidth, int baseHeight, int panelWidth);

// A layout window's place: origin and size.
struct PaneRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const PaneRect&) const = default;
};

inline constexpr int kFrameOriginX = 8;
inline constexpr int kFrameOriginY = 48;
inline constexpr int kWindowGap = 8;

// The frame of a display window by placement code 0..9 (0 and other codes: the whole area), the
// left-column share sh and the top-row share sw. Widths and heights are at least 0.
PaneRect ComputeFrameRect(int code, ViewArea area, double sh, double sw);

// The frame's content rectangle from the margins of its layout description.
PaneRect ComputeContentRect(const PaneRect& frame, int marginLeft, int marginTop, int marginRight,
                            int marginBottom);

// Width of the side column: the channel list's margins, 24 and 18 per pair of list columns.
int SidePanelWidth(int listMarginLeft, int listMarginRight, int listColumns);
// Height of the recording-information panel.
int RecInfoPanelHeight(bool hasLogger, bool dualSamplingActive, bool anyDeviceFlag);

// The inner windows of one frame (the Y-T, X-Y and FFT windows share the wave rectangle).
enum InnerPane : int {
    kPaneWave = 0,
    kPaneTimeLine,
    kPaneChList,
    kPaneCamera,
    kPaneChInfo,
    kPaneRecInfo,
    kPaneAlarm,
    kInnerPaneCount
};
struct InnerLayoutInput {
    PaneRect content;
    std::array<bool, kInnerPaneCount> shown{};  // kPaneWave: any of the Y-T, X-Y and FFT windows
    int32_t sideWidth = 0;                      // pw
    int32_t recInfoHeight = 80;
};
struct InnerLayout {
    std::array<PaneRect, kInnerPaneCount> panes{};  // meaningful only for shown panes
};
inline constexpr int kTimeLineHeight = 80;
inline constexpr int kCameraHeight = 128;
inline constexpr int kChInfoHeight = 108;
inline constexpr int kAlarmHeight = 58;
InnerLayout ComputeInnerLayout(const InnerLayoutInput& in);

// The layout kind of the shown windows: codes of windows 0..3 (0 not shown); maximised the index of
// a maximised window or -1. 0 none, 1 one, 2..3 two, 4..7 three, 8 four.
int ComputeWindowLayoutKind(const std::array<int, 4>& codes, int maximised);

// Divider hit codes, also the interaction kinds of a divider drag.
inline constexpr int kHitVerticalDivider = 60;
inline constexpr int kHitHorizontalDivider = 61;
inline constexpr int kHitDividerCross = 62;

struct DividerRecord {
    int32_t hit = 0;
    int32_t layoutKind = 0;
    bool hasArea = false;
    RectI area;  // union of the shown windows' areas
    bool hasHorizontal = false;
    RectI horizontal;  // segment (left, top) -> (right, bottom)
    bool hasVertical = false;
    RectI vertical;
    bool hasCross = false;
    RectI cross;  // the box where the dividers meet
    PointI pointer;
};
inline constexpr int kDividerHitReach = 4;
inline constexpr int kCrossHitReach = 8;
// areas: each window's area (hasArea false: skipped); codes its placement code (0 not shown).
// focusedWindow: the data hub's focused-window word (set: no hit test).
DividerRecord ComputeDividers(const std::array<RectI, 4>& areas, const std::array<bool, 4>& hasArea,
                              const std::array<int, 4>& codes, int layoutKind, PointI pointer,
                              int focusedWindow);

// Split shares a divider drag stores: each window keeps at least 270 x 210 pixels. clamped is true
// when a share had to be limited. An area too small for two windows keeps the share at 0.5.
struct SplitShares {
    double h = 0.5;  // WindowSeparator_H, share of W of the left column
    double w = 0.5;  // WindowSeparator_W, share of H of the top row
    bool clamped = false;
};
inline constexpr int kMinSplitWidth = 270;
inline constexpr int kMinSplitHeight = 210;
SplitShares ClampSplitShares(double shareH, double shareW, int areaWidth, int areaHeight);

}  // namespace kx

class CButtonEx;
namespace kx {

// The tab button under the pointer: its window, tab (twice), the tab's kind and its button set;
// all -1 (no set) when none.
struct TabHit {
    int window = -1;
    int tab = -1;
    int tabAgain = -1;
    int tabKind = -1;
    CButtonEx* set = nullptr;
};

}  // namespace kx
