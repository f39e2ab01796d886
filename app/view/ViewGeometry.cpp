/*
 * Turns window sizes, placement codes and split shares into rectangles, keeping no state between
 * calls. The usable area is the base for the frame of each placement code, a frame less its
 * margins gives the content rectangle, and that is divided into the inner panes. The divider
 * search works the other way: from the areas of the placed windows it finds the gaps between them
 * and tests the pointer against those. Computed sizes are floored at zero, so a base window that
 * is too small gives empty panes rather than negative ones.
 */
#include "app/view/ViewGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kx {

namespace {

int32_t NonNegative(int64_t v) {
    // Callers pass 64-bit differences, so a subtraction cannot overflow before the result is
    // limited to 0..INT32_MAX.
    return static_cast<int32_t>(std::clamp<int64_t>(v, 0, INT32_MAX));
}

// trunc(total x share) - 4: a window's side of a split, 4 pixels kept for half the gap.
int32_t SplitSide(int total, double share) {
    return NonNegative(static_cast<int64_t>(std::trunc(static_cast<double>(total) * share)) - 4);
}

}  // namespace

ViewArea ComputeUsableArea(int baseWidth, int baseHeight, int panelWidth) {
    const int64_t w = panelWidth == 0 ? int64_t{baseWidth} - 16 : int64_t{baseWidth} - panelWidth - 17;
    return {NonNegative(w), NonNegative(int64_t{baseHeight} - 56)};
}

PaneRect ComputeFrameRect(int code, ViewArea area, double sh, double sw) {
    const int W = area.width;
    const int H = area.height;
    const bool left = code == 2 || code == 6 || code == 8;
    const bool right = code == 3 || code == 7 || code == 9;
    const bool top = code == 4 || code == 6 || code == 7;
    const bool bottom = code == 5 || code == 8 || code == 9;
    // Codes 2 and 3 are the left and right columns, 4 and 5 the top and bottom rows, 6 to 9 the
    // quarters. An axis that no flag touches keeps its full extent.
    PaneRect r{kFrameOriginX, kFrameOriginY, W, H};
    if (left) r.width = SplitSide(W, sh);
    if (right) r.width = SplitSide(W, 1.0 - sh);
    if (top) r.height = SplitSide(H, sw);
    if (bottom) r.height = SplitSide(H, 1.0 - sw);
    // Right and bottom frames are placed from the far edge by their own size. With W 1000 and sh
    // 0.5 both sides are 496 wide: the left one ends at 504 and the right one starts at 512, a gap
    // of 8. Each side is truncated separately, so W 1001 leaves 9.
    if (right) r.x = W - r.width + kFrameOriginX;
    if (bottom) r.y = H - r.height + kFrameOriginY;
    return r;
}

PaneRect ComputeContentRect(const PaneRect& frame, int marginLeft, int marginTop, int marginRight,
                            int marginBottom) {
    return {frame.x + marginLeft + 8,
            frame.y + marginTop + 36,
            NonNegative(int64_t{frame.width} - marginLeft - marginRight - 16),
            NonNegative(int64_t{frame.height} - marginTop - marginBottom - 44)};
}

int SidePanelWidth(int listMarginLeft, int listMarginRight, int listColumns) {
    // Columns count in whole pairs: 5 columns add 36, the same as 4.
    return listMarginLeft + listMarginRight + 24 + 18 * (std::max(listColumns, 0) / 2);
}

int RecInfoPanelHeight(bool hasLogger, bool dualSamplingActive, bool anyDeviceFlag) {
    if (!hasLogger) return 80;
    return (dualSamplingActive ? 112 : 80) + (anyDeviceFlag ? 22 : 0);
}

InnerLayout ComputeInnerLayout(const InnerLayoutInput& in) {
    InnerLayout out;
    const auto& s = in.shown;
    const int cx = in.content.x;
    const int cy = in.content.y;
    const int cw = in.content.width;
    const int ch = in.content.height;
    const int pw = in.sideWidth;
    const int rh = in.recInfoHeight;
    const bool wave = s[kPaneWave];
    const bool line = s[kPaneTimeLine];
    const bool anySide =
        s[kPaneChList] || s[kPaneCamera] || s[kPaneChInfo] || s[kPaneRecInfo] || s[kPaneAlarm];
    // Each cut is a pane's height plus its gap, or 0 when the pane is hidden, so the panes above a
    // hidden one close up without a case of their own.
    const int lineCut = line ? kTimeLineHeight + kWindowGap : 0;
    const int chInfoCut = s[kPaneChInfo] ? kChInfoHeight + kWindowGap : 0;
    const int recInfoCut = s[kPaneRecInfo] ? rh + kWindowGap : 0;

    const int ww = NonNegative(int64_t{cw} - (anySide ? pw + kWindowGap : 0));
    const int wh = NonNegative(int64_t{ch} - lineCut);
    if (wave) out.panes[kPaneWave] = {cx, cy, ww, wh};
    if (line) out.panes[kPaneTimeLine] = {cx, cy + ch - kTimeLineHeight, cw, kTimeLineHeight};

    int listHeight = 0;
    if (s[kPaneChList]) {
        PaneRect r;
        const bool lowerPanels = s[kPaneChInfo] || s[kPaneRecInfo] || s[kPaneAlarm];
        // Beside the wave or the camera the list takes the side column. Without them it is the
        // main pane itself and gives up the side column only when lower panels need it.
        if (wave || s[kPaneCamera])
            r.width = pw;
        else
            r.width = NonNegative(lowerPanels ? int64_t{cw} - pw - kWindowGap : cw);
        if (wave)
            r.x = cx + ww + kWindowGap;
        else if (s[kPaneCamera])
            r.x = cx + cw - pw;
        else
            r.x = cx;
        r.y = cy;
        int64_t h = ch - lineCut;
        if (s[kPaneCamera] && wave) h -= kCameraHeight + kWindowGap;
        // Lower panels shorten the list only when they share its column. A content height of 600
        // with wave, time line, camera and channel info leaves 600 - 88 - 136 - 116 = 260. The
        // camera then runs from 268 to 396, 8 above the channel info at 404.
        if (wave || s[kPaneCamera]) {
            h -= chInfoCut + recInfoCut;
            if (s[kPaneAlarm]) h -= kAlarmHeight + kWindowGap;
        }
        r.height = NonNegative(h);
        listHeight = r.height;
        out.panes[kPaneChList] = r;
    }
    if (s[kPaneCamera]) {
        if (wave) {
            const int y = s[kPaneChList] ? cy + listHeight + kWindowGap : cy;
            out.panes[kPaneCamera] = {cx + ww + kWindowGap, y, pw, kCameraHeight};
        } else {
            const bool others = s[kPaneChInfo] || s[kPaneChList] || s[kPaneRecInfo] || s[kPaneAlarm];
            out.panes[kPaneCamera] = {cx,
                                      cy,
                                      NonNegative(others ? int64_t{cw} - pw - kWindowGap : cw),
                                      NonNegative(int64_t{ch} - lineCut)};
        }
    }
    const int sideX = cx + cw - pw;
    const int bottom = cy + ch - lineCut;
    // The panels stack upwards from the time line or the content's end: channel info lowest, then
    // recording info, then alarm.
    if (s[kPaneChInfo]) out.panes[kPaneChInfo] = {sideX, bottom - kChInfoHeight, pw, kChInfoHeight};
    if (s[kPaneRecInfo]) out.panes[kPaneRecInfo] = {sideX, bottom - chInfoCut - rh, pw, rh};
    if (s[kPaneAlarm])
        out.panes[kPaneAlarm] = {sideX, bottom - chInfoCut - recInfoCut - kAlarmHeight, pw, kAlarmHeight};
    return out;
}

int ComputeWindowLayoutKind(const std::array<int, 4>& codes, int maximised) {
    if (maximised >= 0 && maximised < 4) return 1;
    int count = 0;
    for (int c : codes) count += c != 0 ? 1 : 0;
    if (count == 0) return 0;
    if (count == 1) return 1;
    if (count == 4) return 8;
    if (count == 2) {
        for (int c : codes) {
            if (c == 0) continue;
            if (c == 2 || c == 3) return 2;
            if (c == 4 || c == 5) return 3;
            return 0;
        }
    }
    // Three windows are one half and two quarters, and the half's code names the layout: code 3
    // with 6 and 8 gives 5. Without a half the result is 0.
    for (int c : codes) {
        if (c >= 2 && c <= 5) return c + 2;
    }
    return 0;
}

DividerRecord ComputeDividers(const std::array<RectI, 4>& areas, const std::array<bool, 4>& hasArea,
                              const std::array<int, 4>& codes, int layoutKind, PointI pointer,
                              int focusedWindow) {
    DividerRecord r;
    r.layoutKind = layoutKind;
    r.pointer = pointer;
    for (int i = 0; i < 4; ++i) {
        if (!hasArea[i]) continue;
        if (!r.hasArea) {
            r.area = areas[i];
            r.hasArea = true;
        } else {
            r.area.left = std::min(r.area.left, areas[i].left);
            r.area.top = std::min(r.area.top, areas[i].top);
            r.area.right = std::max(r.area.right, areas[i].right);
            r.area.bottom = std::max(r.area.bottom, areas[i].bottom);
        }
    }
    if (!r.hasArea) return r;
    auto find = [&](int code) -> const RectI* {
        for (int i = 0; i < 4; ++i)
            if (codes[i] == code && hasArea[i]) return &areas[i];
        return nullptr;
    };
    auto has = [&](int code) { return find(code) != nullptr; };
    // A window over the whole area has no neighbour, so only the union is reported.
    if (has(1)) return r;
    const RectI& u = r.area;
    // The divider runs in the gap right of the left column and below the top row.
    const RectI* leftPane = find(2) ? find(2) : (find(6) ? find(6) : find(8));
    const RectI* topPane = find(4) ? find(4) : (find(6) ? find(6) : find(7));
    // The 0 for a missing pane reaches no result: each layout below that draws a line includes the
    // pane the line is measured from.
    const int vx = leftPane ? leftPane->right : 0;
    const int hy = topPane ? topPane->bottom : 0;
    auto vertical = [&](int y1, int y2) {
        r.hasVertical = true;
        r.vertical = {vx, y1, vx, y2};
    };
    auto horizontal = [&](int x1, int x2) {
        r.hasHorizontal = true;
        r.horizontal = {x1, hy, x2, hy};
    };
    auto cross = [&] {
        r.hasCross = true;
        r.cross = {vx, hy, vx + kWindowGap, hy + kWindowGap};
    };
    const bool quarters = has(6) && has(7) && has(8) && has(9);
    if (quarters) {
        vertical(u.top, u.bottom);
        horizontal(u.left, u.right);
        cross();
    } else if (has(2) && has(7) && has(9)) {
        vertical(u.top, u.bottom);
        // With a half and two quarters this divider stops at the other one, because it separates
        // only the quarters.
        horizontal(vx, u.right);
        cross();
    } else if (has(3) && has(6) && has(8)) {
        vertical(u.top, u.bottom);
        horizontal(u.left, vx);
        cross();
    } else if (has(4) && has(8) && has(9)) {
        horizontal(u.left, u.right);
        vertical(hy, u.bottom);
        cross();
    } else if (has(5) && has(6) && has(7)) {
        horizontal(u.left, u.right);
        vertical(u.top, hy);
        cross();
    } else if (has(2) && has(3)) {
        vertical(u.top, u.bottom);
    } else if (has(4) && has(5)) {
        horizontal(u.left, u.right);
    }
    // A value other than 0 and -1 suppresses only the hit; the dividers found are still returned.
    if (focusedWindow != 0 && focusedWindow != -1) return r;
    // The bars lie 3..6 pixels into the gap; the cross is a circle around the box's centre.
    const int half = kWindowGap / 2;
    auto nearBar = [](int p, int start) {
        // For a gap that starts at 500 the bar answers from 499 to 510.
        return p >= start + 3 - kDividerHitReach && p <= start + 6 + kDividerHitReach;
    };
    // The cross is tested first because the bars reach into its box and would claim the pointer.
    if (r.hasCross && std::abs(pointer.x - (r.cross.left + half)) <= kCrossHitReach &&
        std::abs(pointer.y - (r.cross.top + half)) <= kCrossHitReach) {
        r.hit = kHitDividerCross;
    } else if (r.hasHorizontal && pointer.x >= r.horizontal.left && pointer.x <= r.horizontal.right &&
               nearBar(pointer.y, r.horizontal.top)) {
        r.hit = kHitHorizontalDivider;
    } else if (r.hasVertical && pointer.y >= r.vertical.top && pointer.y <= r.vertical.bottom &&
               nearBar(pointer.x, r.vertical.left)) {
        r.hit = kHitVerticalDivider;
    }
    return r;
}

SplitShares ClampSplitShares(double shareH, double shareW, int areaWidth, int areaHeight) {
    SplitShares out{shareH, shareW, false};
    auto clampShare = [&](double& share, int total, int minimum) {
        if (!std::isfinite(share)) share = 0.5;
        const double lo = total > 0 ? static_cast<double>(minimum) / total : 0.5;
        // Leaving here also keeps std::clamp from getting a lower bound above its upper one, which
        // is undefined.
        if (lo > 0.5) {  // too small for two windows of the minimum size
            if (share != 0.5) out.clamped = true;
            share = 0.5;
            return;
        }
        // A total of 1000 with a minimum of 270 gives lo 0.27: a share of 0.1 becomes 0.27 and 0.8
        // becomes 0.73.
        const double limited = std::clamp(share, lo, 1.0 - lo);
        if (limited != share) out.clamped = true;
        share = limited;
    };
    clampShare(out.h, areaWidth, kMinSplitWidth);
    clampShare(out.w, areaHeight, kMinSplitHeight);
    return out;
}

}  // namespace kx
