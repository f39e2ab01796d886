/*
 * Decides which panes of a window stay on for its frame size, working on a copy of the requested
 * states. Panes ruled out by run mode, tab kind or unit kind go first, then a main pane is chosen.
 * Width, the time line and the remaining height are tested in that order, each step seeing what
 * the earlier ones switched off.
 */
#include "app/view/ViewPaneFit.h"

#include <cstddef>

namespace kx {

namespace {

enum class MainPane { None, Area, Camera, List };

}  // namespace

std::array<int32_t, kPaneKindCount> FitWindowPaneStates(const PaneFitInput& in) {
    std::array<int32_t, kPaneKindCount> s = in.states;
    // Widened before subtracting, so a tiny frame gives a negative height instead of wrapping.
    const int64_t h = static_cast<int64_t>(in.frameHeight) - 48;
    const int64_t l = in.timeLineHeight;
    const int64_t chInfo = static_cast<int64_t>(in.chInfoHeight) + 4;
    const int64_t recInfo = static_cast<int64_t>(in.recInfoHeight) + 4;
    const int64_t alarm = static_cast<int64_t>(in.alarmHeight) + 4;
    if (in.runMode == 3) s[kPaneKindAlarm] = 0;
    if (in.tabKind == 7) {
        s[kPaneKindChInfo] = s[kPaneKindRecInfo] = s[kPaneKindAlarm] = 0;
    } else {
        if (in.unitKind >= 0) {
            if (in.unitKind != 7 && in.unitKind != 8) s[kPaneKindChInfo] = 0;
            if (in.unitKind == 9) s[kPaneKindRecInfo] = 0;
        }
        if (in.tabKind >= 7 && in.tabKind <= 10) s[kPaneKindAlarm] = s[kPaneKindRecInfo] = 0;
    }
    // The first of area, camera and list whose state is exactly 1; the later steps never drop it.
    const MainPane main = s[kPaneKindArea] == 1     ? MainPane::Area
                          : s[kPaneKindCamera] == 1 ? MainPane::Camera
                          : s[kPaneKindChList] == 1 ? MainPane::List
                                                    : MainPane::None;
    // A narrow window keeps its main pane only.
    if (main != MainPane::None && !in.mainWidthFixed && in.frameWidth < 440) {
        // Width 439 gets here, 440 does not; the time line is left to the height test.
        s[kPaneKindChInfo] = s[kPaneKindRecInfo] = s[kPaneKindAlarm] = 0;
        if (main != MainPane::List) s[kPaneKindChList] = 0;
        if (main != MainPane::Camera) s[kPaneKindCamera] = 0;
    }
    if (s[kPaneKindTimeLine] == 1 &&
        ((main == MainPane::Area && h < l + 204) || (main == MainPane::List && h < l + 104) ||
         (main == MainPane::Camera && h < l + 132)))
        s[kPaneKindTimeLine] = 0;
    // A time line that was dropped takes no height.
    const int64_t t = s[kPaneKindTimeLine] == 1 ? l + 4 : 0;
    auto on = [&](int kind) { return s[static_cast<size_t>(kind)] == 1; };
    // Height wanted by the time line and the panes still on; the main pane's own height is left
    // out.
    auto need = [&](int own) {
        int64_t n = t;
        if ((own == kPaneKindChList || on(kPaneKindChList)) && main != MainPane::List) n += 100;
        if ((own == kPaneKindCamera || on(kPaneKindCamera)) && main != MainPane::Camera) n += 128;
        if (own == kPaneKindAlarm || on(kPaneKindAlarm)) n += alarm;
        if (own == kPaneKindChInfo || on(kPaneKindChInfo)) n += chInfo;
        if (own == kPaneKindRecInfo || on(kPaneKindRecInfo)) n += recInfo;
        return n;
    };
    // Dropped in this order while the panes still on need more than the height.
    for (int kind : {kPaneKindAlarm, kPaneKindChInfo, kPaneKindRecInfo, kPaneKindCamera, kPaneKindChList}) {
        if (!on(kind)) continue;
        if (kind == kPaneKindCamera && main == MainPane::Camera) continue;
        if (kind == kPaneKindChList && main == MainPane::List) continue;
        if (need(kind) > h) s[static_cast<size_t>(kind)] = 0;
    }
    s[kPaneKindArea] = in.states[kPaneKindArea];
    return s;
}

}  // namespace kx
