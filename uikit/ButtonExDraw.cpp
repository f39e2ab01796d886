// Button drawing: each button is a rectangle of the shared skin bitmap; bars, tabs and percent bars
// are cut into five slices along their axis so they stretch to any length.
#include <algorithm>

#include "core/hub/DataEx.h"
#include "platform/AppMessages.h"
#include "uikit/BitmapImage.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextEx.h"
#include "uikit/UiView.h"
#include "uikit/WindowEx.h"

using kx::ButtonPiece;
using kx::SlicePiece;

namespace {

// A missing hub counts as not held, so a set without shared data takes the released branches.
bool IsHeldForDraw(const CDataEx* hub) {
    return hub && hub->m_bDragging != 0;
}

// Pieces of a bar or knob; `middleDrawn` says whether the middle slice is part of it.
std::vector<SlicePiece> Cut(const int32_t slices[5], int32_t length, bool middleDrawn, int32_t& drawnLength) {
    // Negative slice lengths count as zero, so a bad layout value cannot move the later source
    // offsets backwards.
    const int32_t a = std::max(slices[0], 0);
    const int32_t b = std::max(slices[1], 0);
    const int32_t middle = std::max(slices[2], 0);
    const int32_t c = std::max(slices[3], 0);
    const int32_t d = std::max(slices[4], 0);
    const int32_t m = middleDrawn ? middle : 0;
    // The ends and the middle keep their image size; only b and c stretch. A length below this sum
    // is raised to it, so the result can be longer than asked and callers must use drawnLength.
    const int64_t base = static_cast<int64_t>(a) + m + d;
    int64_t s1 = 0;
    int64_t s2 = 0;
    if (length < base) {
        drawnLength = static_cast<int32_t>(base);
    } else {
        const int64_t spare = length - base;
        // With slices 4, 10, 6, 10, 4 and length 50, base is 14 and spare 36, so b and c each
        // stretch to 18 and the pieces start at 0, 4, 22, 28 and 46. An odd spare gives its extra
        // pixel to c.
        s1 = spare / 2;
        s2 = spare - s1;
        drawnLength = length;
    }
    std::vector<SlicePiece> pieces;
    int64_t at = 0;
    auto add = [&](int64_t len, int32_t srcAt, int32_t srcLen) {
        // A stretch with no source pixels adds no piece but still moves `at`, which keeps the far
        // end at its place and leaves a gap.
        if (len > 0 && srcLen > 0)
            pieces.push_back({static_cast<int32_t>(at), static_cast<int32_t>(len), srcAt, srcLen});
        at += std::max<int64_t>(len, 0);
    };
    add(a, 0, a);
    add(s1, a, b);
    if (m > 0) add(m, a + b, m);
    // The source offset counts the middle slice even when it is not drawn, because it still lies
    // between b and c in the image.
    add(s2, a + b + middle, c);
    add(d, a + b + middle + c, d);
    return pieces;
}

}  // namespace

std::vector<SlicePiece> kx::CutSlices(const int32_t slices[5], int32_t extent, int32_t length,
                                      int32_t& drawnLength) {
    // The middle slice takes part only from the full image length upwards; a shorter knob is made
    // of the ends and the two stretched parts.
    return Cut(slices, length, length >= extent && slices[2] > 0, drawnLength);
}

// Turns the stored position into a surface position. A negative coordinate counts back from the
// right or bottom edge: in another layer than 0, x = -1 with window width 200 and button width 20
// gives 180, flush with the edge. Layer 0 also applies the margins and subtracts the content
// origin. The button's offsetX and offsetY are not included; DrawButton adds them where the kind
// needs them.
kx::PointI CButtonEx::DrawOrigin(const CButtonExItem& b) const {
    if (m_pWindow == nullptr) return {b.x, b.y};
    const CWindowEx& w = *m_pWindow;
    int64_t x = b.x;
    int64_t y = b.y;
    const int64_t width = w.GetWidth();
    const int64_t height = w.GetHeight();
    const int64_t centre = width / 2 - b.width / 2;
    if (m_layer == 0) {
        x -= w.GetContentOrigin().x;
        y -= w.GetContentOrigin().y;
        if (b.x < 0) {
            // A centred button with negative x is shifted left from the centre by that amount and
            // gets no left margin, unlike one with x at 0 or above.
            x += b.centerDrawW == 1 ? centre : width - b.width - w.GetRightMargin() + 1;
        } else {
            x += w.GetLeftMargin();
            if (b.centerDrawW == 1) x += centre;
        }
        y += b.y < 0 ? height - b.height - w.GetBottomMargin() + 1 : w.GetTopMargin();
    } else {
        if (b.x < 0)
            x += b.centerDrawW == 1 ? centre : width - b.width + 1;
        else if (b.centerDrawW == 1)
            x += centre;
        if (b.y < 0) y += height - b.height + 1;
    }
    return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

void CButtonEx::DrawPieces(kx::ISurface* surface, const std::vector<ButtonPiece>& pieces) const {
    if (m_pSkin == nullptr) return;
    for (const ButtonPiece& p : pieces) {
        // Empty rectangles are dropped here, so the callers need not check sizes that come out as
        // zero or negative.
        if (p.w <= 0 || p.h <= 0 || p.sw <= 0 || p.sh <= 0) continue;
        m_pSkin->DrawTransparent(surface, p.x, p.y, p.w, p.h, p.sx, p.sy, p.sw, p.sh);
    }
}

// Records which part of the track the pointer is over: 1 before the knob, 2 after it, 0 elsewhere.
// With knobPos 30, knob 40 and track 100, a pointer at 10 gives 1, at 50 gives 0 and at 80 gives
// 2. Draw later turns this zone into a scroll step.
void CButtonEx::UpdateBarZone(CButtonExItem& b, int x, int y) {
    if (m_pWindow == nullptr || m_pData == nullptr) return;
    const kx::PointI screen = m_pWindow->GetScreenPos();
    const int64_t px = static_cast<int64_t>(m_pData->m_ptMouse.x) - screen.x - x;
    const int64_t py = static_cast<int64_t>(m_pData->m_ptMouse.y) - screen.y - y;
    const bool vertical = b.kind == kStretchBarH;
    const int64_t t = vertical ? py : px;
    const int64_t u = vertical ? px : py;
    const int64_t cross = vertical ? b.width : b.height;
    const bool inside = u >= 0 && u < cross;
    if (inside && t >= 0 && t < b.knobPos)
        b.zone = 1;
    else if (inside && t >= b.knobPos + b.knob && t < b.track)
        b.zone = 2;
    else
        b.zone = 0;
}

void CButtonEx::DrawKnob(kx::ISurface* surface, CButtonExItem& b, int index, int axis, int x, int y, int srcX,
                         int srcY, int length) {
    (void)index;
    // Axis 0 runs down the image and any other value runs across it; the slices are cut along that
    // axis and the other side keeps its full size.
    const int32_t imageLength = axis == 0 ? b.height : b.width;
    int32_t drawn = 0;
    const auto slices = Cut(b.slices, length, length >= imageLength && b.slices[2] > 0, drawn);
    std::vector<ButtonPiece> pieces;
    for (const SlicePiece& s : slices) {
        if (axis == 0)
            pieces.push_back({x, y + s.at, b.width, s.length, srcX, srcY + s.srcAt, b.width, s.srcLength});
        else
            pieces.push_back({x + s.at, y, s.length, b.height, srcX + s.srcAt, srcY, s.srcLength, b.height});
    }
    DrawPieces(surface, pieces);
    // The drawn length is written back, so the knob is never kept shorter than its fixed slices.
    // UpdateBarZone and the paging in Draw work with this value.
    b.knob = drawn;
}

void CButtonEx::DrawPercentBar(kx::ISurface* surface, CButtonExItem& b, int x, int y, int srcX, int srcY) {
    const int32_t full = static_cast<int32_t>(b.lengthW);
    // The fill stays one pixel inside the frame at each end: a bar of 100 with knob 120 fills 98.
    const int32_t fill = std::min(full - 2, b.knob);
    // The fill length decides about the middle slice for the frame too, so both are cut with the
    // same set of slices.
    const bool middle = fill >= b.width && b.slices[2] > 0;
    int32_t drawn = 0;
    std::vector<ButtonPiece> pieces;
    for (const SlicePiece& s : Cut(b.slices, full, middle, drawn))
        pieces.push_back(
            {x + s.at, y, s.length, b.height, srcX + b.width + s.srcAt, srcY, s.srcLength, b.height});
    const int64_t base = static_cast<int64_t>(std::max(b.slices[0], 0)) + (middle ? b.slices[2] : 0) +
                         std::max(b.slices[4], 0);
    // Cut would stretch a shorter fill to its fixed slices and show too much, so below that size
    // only the frame is drawn and the stored length becomes 0.
    if (fill >= base) {
        // The frame image lies one width right of the source point. A negative value takes its
        // fill from one height below that; otherwise the record's own fill shift selects the
        // image.
        const int fx = b.negative ? srcX + b.width : srcX + b.fillShiftX;
        const int fy = b.negative ? srcY + b.height : srcY + b.fillShiftY;
        for (const SlicePiece& s : Cut(b.slices, fill, middle, drawn))
            pieces.push_back({x + 1 + s.at, y, s.length, b.height, fx + s.srcAt, fy, s.srcLength, b.height});
    } else {
        b.knob = 0;
    }
    DrawPieces(surface, pieces);
}

// Handles the pointer state first and draws afterwards, so changes made to the records show in the
// same call. A null surface means the window's back buffer.
int CButtonEx::Draw(int buttonState, kx::ISurface* surface) {
    if (surface == nullptr && m_pWindow) surface = m_pWindow->GetBackBuffer();
    kx::IUiView& view = kx::GetUiView();
    const bool held = IsHeldForDraw(m_pData);
    if (m_focus == -1) {
        if (!held && buttonState == 1 && m_pWindow) {
            // Records 6 and 9 are treated as the vertical and horizontal scroll bars, so their
            // indexes are fixed by this code; smaller sets skip the step.
            if (m_count >= 7) {
                ReleaseAllPressed();
                CButtonExItem& bar = m_buttons[6];
                if (!m_pWindow->IsFreeScrollY()) {
                    // A press beside the knob moves it by half its length towards the pointer, and
                    // LayoutButton then runs on the changed offset.
                    if (bar.zone == 1) bar.offsetY -= bar.knob / 2;
                    if (bar.zone == 2) bar.offsetY += bar.knob / 2;
                    LayoutButton(6);
                }
                // The zone is used up here; it is set again when the bar is next drawn with the
                // pointer beside the knob.
                bar.zone = 0;
            }
            if (m_count >= 10) {
                CButtonExItem& bar = m_buttons[9];
                if (!m_pWindow->IsFreeScrollX()) {
                    if (bar.zone == 1) bar.offsetX -= bar.knob / 2;
                    if (bar.zone == 2) bar.offsetX += bar.knob / 2;
                    LayoutButton(9);
                } else {
                    const int id = m_pWindow->GetWindowId();
                    if (id == 7 || id == 3) {
                        // The pointer's distance from the bar's left edge, less a part for the
                        // knob. With bar width 40 and knob 60 that part is 20 + 10 = 30, half the
                        // knob.
                        const double amount = static_cast<double>(m_pData ? m_pData->m_ptMouse.x : 0) -
                                              bar.width / 2 - (bar.knob - 40) / 2 -
                                              m_pWindow->GetScreenPos().x - m_pWindow->GetLeftMargin() -
                                              bar.x;
                        view.ScrollByWheel(id == 7 ? 1 : 0, amount);
                    }
                }
                bar.zone = 0;
            }
        }
    } else if (IsValid(m_focus)) {
        CButtonExItem& f = m_buttons[static_cast<std::size_t>(m_focus)];
        if (m_pData == nullptr || m_pData->m_nButtonDownByte == 0)
            ReleaseAllPressed();
        else
            PressButton(m_focus);
        if (buttonState != -1) {
            if (buttonState == 0) {
                f.pressed = 0;
                f.repeatCount = 0;
            } else {
                if (f.autoRepeat) {
                    // Counts draws while the button is active. The command is posted from the
                    // eleventh on, then at each further draw; the cap stops the counter from
                    // overflowing while it stays above 10.
                    f.repeatCount = std::min(f.repeatCount + 1, 1000);
                    if (f.repeatCount > 10) {
                        PostToView(kx::WM_APP_COMMAND_DISPATCH, m_focus);
                        PressButton(m_focus);
                    }
                }
                // The kind is compared as a two-bit value because latch is 3 and would also pass a
                // plain test of the radio bit. The enable value is set after ClearGroup, so it
                // stands whatever that call did to the record.
                if ((f.flags & 3) == kFlagRadio && view.GetMenuFlag() == 0) {
                    ClearGroup(m_focus);
                    SetButtonEnable(m_focus, 1);
                    SelectButton(m_focus);
                    if (f.pressed == 0 && f.state != kButtonHighlighted) {
                        PostToView(kx::WM_APP_COMMAND_DISPATCH, m_focus);
                        PressButton(m_focus);
                    }
                }
            }
        }
    }
    if (IsValid(m_selected) && m_buttons[static_cast<std::size_t>(m_selected)].tabMoved == 1) {
        CButtonExItem& s = m_buttons[static_cast<std::size_t>(m_selected)];
        if (m_pData == nullptr || m_pData->m_nButtonDownByte == 0) {
            // Cleared before posting, so one release is reported once. If posting fails, the call
            // ends with 0 and nothing is drawn.
            s.tabMoved = 0;
            if (!view.PostViewMessage(kx::WM_APP_TAB_RELEASE, reinterpret_cast<uintptr_t>(this), m_selected))
                return 0;
        } else {
            // The message carries this set's address, so the set must still exist when the
            // receiver uses it.
            view.PostViewMessage(kx::WM_APP_TAB_MOVE, reinterpret_cast<uintptr_t>(this), m_selected);
        }
    }
    // The first pass draws all buttons but the focused one and the second draws that one alone, so
    // it ends up on top of its neighbours. Without focus the second pass draws nothing.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < m_count; ++i) DrawButton(buttonState, i, surface, pass);
    }
    return 1;
}

int CButtonEx::DrawButton(int buttonState, int index, kx::ISurface* surface, int pass) {
    if (!IsValid(index)) return 0;
    CButtonExItem& b = m_buttons[static_cast<std::size_t>(index)];
    // Returns before the blink step, so the blink count stands still while a button is free or
    // hidden.
    if (b.state == kButtonFree || b.state == kButtonHidden) return 1;
    if (m_focus != -1 && ((pass == 0 && index == m_focus) || (pass == 1 && index != m_focus))) return 1;
    if (m_focus == -1 && pass == 1) return 1;

    // Picks the image row: 0 at rest, one height down for hover, two for the blink, highlighted
    // and inert looks. Later tests override earlier ones, so a highlighted button shows no
    // blinking.
    int32_t rowShift = 0;
    if (b.imageFlagF == 1 && b.state == kButtonNormal && b.hover == 1) rowShift = b.height;
    if (b.blink == 1) {
        b.dirty = 1;
        ++b.blinkCount;
        // One cycle takes 50 draws: counts 1 to 24 show the third row, 25 to 50 the usual one.
        // Setting dirty above makes a blinking button pass the dirty test below.
        if (b.blinkCount >= 50) {
            b.blinkCount = 0;
        } else if (b.blinkCount < 25) {
            rowShift = 2 * b.height;
        }
    }
    if (b.state == kButtonHighlighted || (b.state == kButtonInert && b.imageFlagI == 1))
        rowShift = 2 * b.height;
    if (b.dirty != 1) return 1;

    kx::IUiView& view = kx::GetUiView();
    // Dragging comes before the origin is worked out, so whatever it changes in the record is
    // drawn at once. It sits behind the dirty test and is skipped for a button that needs no
    // redraw.
    if (index == m_focus && (b.flags & kFlagDrag) && m_pData) {
        if (!IsHeldForDraw(m_pData)) {
            b.tabMoved = 0;
            if (m_pData->ConsumeArmedFlag()) PostToView(kx::WM_APP_BUTTON_CLICK, m_focus);
        } else {
            DragButton(index);
            SelectButton(index);
            SetHover(index, 1);
            const bool freeX = m_pWindow && m_pWindow->IsFreeScrollX();
            const bool freeY = m_pWindow && m_pWindow->IsFreeScrollY();
            if (freeX || freeY) {
                const auto delta = m_pData->TakeMouseDelta();
                // A free-scrolling window is told only of movement along the bar's own axis; in
                // other windows the drag message goes out at each draw while held.
                const bool moved = (freeX && b.kind == kStretchBarW && delta.x != 0) ||
                                   (freeY && b.kind == kStretchBarH && delta.y != 0);
                if (moved) {
                    LayoutButton(index);
                    PostToView(kx::WM_APP_KNOB_DRAG, index);
                    m_dragged = index;
                }
            } else {
                PostToView(kx::WM_APP_BUTTON_DRAG, index);
            }
        }
    }

    int pushX = 0;
    int pushY = 0;
    int pressShift = 0;
    const bool tab = b.kind == kStretchTabH || b.kind == kStretchTabW;
    // The pressed image lies one width to the right: srcX 100 and width 20 give 120. A selected
    // tab keeps this look without being pressed, and imageFlagP must be 1 in every case.
    if ((b.pressed == 1 || b.enable == 1 || (index == m_selected && tab)) && b.imageFlagP == 1) {
        pressShift = b.width;
        pushX = b.pushX;
        pushY = b.pushY;
    }
    const kx::PointI origin = DrawOrigin(b);
    const int x = origin.x;
    const int y = origin.y;
    const int sx = b.srcX + b.baseX + pressShift;
    const int sy = b.srcY + b.baseY + rowShift;
    const int windowWidth = m_pWindow ? m_pWindow->GetWidth() : 0;
    bool hasCorner = true;
    int cornerX = x + b.offsetX;
    int cornerY = y + b.offsetY;
    switch (b.kind) {
        case kStretchNormal:
            DrawPieces(surface,
                       {{x + b.offsetX,
                         y + b.offsetY,
                         b.faceWidth > 0 ? b.faceWidth : b.width,
                         b.height,
                         sx,
                         sy,
                         b.width,
                         b.height}});
            break;
        case kStretchBarH:
        case kStretchBarW: {
            const bool vertical = b.kind == kStretchBarH;
            // The track image is a single cell two widths right and two or three heights down,
            // stretched over the whole track.
            const int tx = b.srcX + b.baseX + 2 * b.width;
            const int ty = b.srcY + b.baseY + (vertical ? 2 : 3) * b.height;
            if (vertical)
                DrawPieces(surface, {{x, y, b.width, b.track, tx, ty, b.width, b.height}});
            else
                DrawPieces(surface, {{x, y, b.track, b.height, tx, ty, b.width, b.height}});
            const int length = std::min(b.track, b.knob);
            const int along = static_cast<int>(b.knobPos);
            if (vertical)
                DrawKnob(surface, b, index, 0, x, y + along, sx, sy, length);
            else
                DrawKnob(surface, b, index, 1, x + along, y, sx, sy, length);
            // Must follow DrawKnob, which may have changed the knob length that the zones are
            // measured by.
            UpdateBarZone(b, x, y);
            hasCorner = false;
            break;
        }
        case kStretchTabW: {
            const int length = std::min(windowWidth, b.knob);
            // A tab's offsetX is its window position, not an addition to the origin, and the
            // limited value is stored. With window width 300 and knob 80, an offset of 250 becomes
            // 219. The lower limit of 1 wins when the tab is too wide.
            b.offsetX = std::max(1, std::min(b.offsetX, windowWidth - b.knob - 1));
            DrawKnob(surface, b, index, 1, b.offsetX, y, sx, sy, length);
            cornerX = b.offsetX;
            cornerY = y;
            break;
        }
        case kStretchProW:
        case kStretchStbW:
            DrawPercentBar(surface, b, x + b.offsetX, y + b.offsetY, sx, sy);
            break;
        // The remaining kinds draw no skin image of their own, but their icon, child set and label
        // are still handled below.
        default:
            hasCorner = false;
            break;
    }
    if (!hasCorner) {
        // Bars and the default kinds have no corner, so icon and label positions count from -1, -1
        // on the surface: iconX 11 lands at 10.
        cornerX = -1;
        cornerY = -1;
    }
    if (b.iconMode == 1)
        DrawPieces(surface,
                   {{cornerX + b.iconX + pushX,
                     cornerY + b.iconY + pushY,
                     b.iconWidth,
                     b.iconHeight,
                     b.iconSrcX,
                     b.iconSrcY,
                     b.iconWidth,
                     b.iconHeight}});
    if (b.childSet) {
        // Children take the unresolved position plus the offset at each draw, as their own set's
        // DrawOrigin resolves edges and margins again.
        for (int i = 0; i < b.childSet->GetCount(); ++i)
            b.childSet->SetButtonXY(i, b.x + b.offsetX, b.y + b.offsetY);
        b.childSet->Draw(buttonState, surface);
    }
    if (b.label) {
        // At rest the label stands back by the push distance and reaches the corner when pressed:
        // with corner 50 and pushX 1 it moves from 49 to 50. The icon instead starts at its place
        // and moves beyond it.
        const int lx = cornerX - (b.pushX != 0 ? b.pushX : 0) + pushX;
        const int ly = cornerY - (b.pushY != 0 ? b.pushY : 0) + pushY;
        b.label->SetPosition(0, lx, ly);
        b.label->SetShade(b.state == kButtonInert || b.state == kButtonHighlighted ? 50 : 100);
        b.label->Draw(surface);
    }
    (void)view;
    return 1;
}
