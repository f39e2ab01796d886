/*
 * Decides what pointer input and printing queries mean, using plain functions that compute their
 * answer from their arguments and keep no state between calls. The view gathers the facts first,
 * such as the window id, interaction kind and scroll-bar zones, and acts on the returned value
 * itself. One function also writes back through a reference, so its caller must go on with the
 * changed value.
 */
#include "app/view/ViewInputRules.h"

#include <cmath>

namespace kx {

WheelAction ChooseWheelAction(const WheelInput& in) {
    const int k = in.kind;
    switch (in.windowId) {
        case kIdFftArea:
            if (k == 11) return WheelAction::FftWheel;
            if (k == 9 || k == 45 || k == 46) return WheelAction::FftSpanStep;
            if (k == 10) return WheelAction::FftSpanBand;
            return WheelAction::None;
        case kIdXyArea:
            if (k == 1) return WheelAction::SelectChannel;
            if (k == 32 || k == 33) return WheelAction::ScaleStep3;
            if (k == 29) return in.shift ? WheelAction::XySpanY : WheelAction::XyRangeY;
            if (k == 30) return in.shift ? WheelAction::None : WheelAction::XyRangeX;
            if (k == 31) return in.shift ? WheelAction::XySpanBoth : WheelAction::XyRangeBoth;
            return WheelAction::None;
        case kIdWaveArea:
            if (k == 24) return WheelAction::ScaleStep3;
            if (k == 57) return WheelAction::ScaleStep0;
            if (k == 58) return WheelAction::ScaleStep1;
            if (k == 59) return WheelAction::KeyArrow;
            // The scroll bars come before channel selection, and the vertical one wins where both
            // zones overlap. Outside both, kind 4 ignores the wheel while kinds 1 and 12 change
            // the channel.
            if (k == 4 || k == 1 || k == 12) {
                if (in.inVerticalBar) return WheelAction::KnobVertical;
                if (in.inHorizontalBar) return WheelAction::KnobHorizontal;
                return k == 4 ? WheelAction::None : WheelAction::SelectChannel;
            }
            if (k == 42 && in.inHorizontalBar) return WheelAction::KnobHorizontal;
            return WheelAction::ZoomTime;
        case kIdTimeLine:
            return in.inHorizontalBar ? WheelAction::TimeLineKnob : WheelAction::TimeLineZoom;
        case kIdChannelList:
            return in.inVerticalBar ? WheelAction::ListKnob : WheelAction::SelectChannel;
        default:
            return WheelAction::None;
    }
}

// The caller stores code as the drop target afterwards, so a refused split must be cleared here
// and not only drawn as refused. Codes 5 to 8 stand for windows 0 to 3: code 7 with window 2
// active gives 18, with another active 17.
int TabDropKind(int& code, bool canAdd, bool active) {
    switch (code) {
        case 0:
            return 20;
        case 1:
        case 2:
        case 3:
        case 4:
            if (!canAdd) {
                code = 0;
                return 20;
            }
            return code <= 2 ? 22 : 21;
        case 5:
        case 6:
        case 7:
        case 8:
            return active ? 18 : 17;
        case 10:
            return 19;
        case 11:
        case 12:
            return 18;
        default:
            return 17;
    }
}

bool IsPointInItem(PointI p, bool otherWindowUnderPointer, int margin, int x, int y, int dx, int dy, int w,
                   int h) {
    if (otherWindowUnderPointer) return false;
    // dx and dy shift only the left and top edges; the right and bottom stay put. With x 100, w
    // 20, dx 5 and margin 2, p.x hits from 103 to 121.
    return x + dx - margin <= p.x && p.x < x + w + margin && y + dy - margin <= p.y && p.y < y + h + margin;
}

int HeldButtonSteps(int holdCount) {
    if (holdCount < 30) return 1;
    if (holdCount < 60) return 2;
    if (holdCount < 90) return 5;
    return 10;
}

// Both divisions end in whole numbers. A 1920 x 1080 screen and a 5000 x 7000 page give 12444 /
// 5000 = 2 for query 2, and 2812 / 7000 = 0 for query 3.
int PrintScaleAnswer(int query, int screenWidth, int screenHeight, int pageWidth, int pageHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return 0;
    if (query == 1 || query == 4) return 1;
    if (pageWidth <= 0 || pageHeight <= 0) return 0;
    if (query == 2) {
        const double v = static_cast<double>(pageHeight) / screenHeight * screenWidth;
        return static_cast<int>(static_cast<int64_t>(v) / pageWidth);
    }
    if (query == 3) {
        const double v = static_cast<double>(pageWidth) / screenWidth * screenHeight;
        return static_cast<int>(static_cast<int64_t>(v) / pageHeight);
    }
    return 0;
}

}  // namespace kx
