// The operations of the scale strips that change spans and bands: span and stretch steps, the span
// reset, typed span ends, writing a span where it lives, the snap to the 40-pixel grid, the hit test
// of the pointer and the drags that start on a scale.
#include <algorithm>
#include <cstdlib>

#include "commands/SlaveCommand.h"
#include "connections/CommandLayer.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "core/util/TextUtil.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "tabs/model/TabEx.h"
#include "uikit/WindowEx.h"
#include "vocabulary/Codes.h"
#include "waveform/ScaleEx.h"
#include "waveform/WaveGeometry.h"
#include "waveform/WaveInternal.h"
#include "waveform/WaveView.h"

using namespace kx;

namespace {

// The rectangle is half open: left and top belong to it, right and bottom do not. Zones that share
// an edge therefore never both match; in HitTest, x = left + 60 falls in the zone that starts
// there and not in the one that ends there. A rectangle of no width or height contains nothing.
bool Inside(int x, int y, int left, int top, int right, int bottom) {
    return x >= left && x < right && y >= top && y < bottom;
}

}  // namespace

// The common filter of the step, reset and snap loops. A nonzero skipMarkedTest lets unmarked
// channels in as well; the effective, displayOn and item class conditions hold either way.
bool CScaleEx::ChannelTakesPart(const CTabEx& tab, int index, int skipMarkedTest) const {
    const CTabChannel* c = tab.GetChannel(index);
    if (!c || index >= tab.GetChannelCount()) return false;
    if (!skipMarkedTest && !c->marked) return false;
    if (!c->effective || !c->displayOn) return false;
    CMasterTable* table = m_view ? m_view->GetMasterTable() : nullptr;
    const int itemClass = ItemClass(table ? table->GetSettingParam(c->deviceSlot) : nullptr, c->tmpFileItem);
    return itemClass == 1 || itemClass == 2;
}

// The pair is maximum first, minimum second, in the order of upper and lower span end. Callers
// compare in 64 bits against these 32-bit limits before they cast back, which is what keeps the
// casts in range.
std::pair<int32_t, int32_t> CScaleEx::ChannelLimits(const CTabChannel& channel) const {
    CMasterTable* table = m_view ? m_view->GetMasterTable() : nullptr;
    CSettingParam* s = table ? table->GetSettingParam(channel.deviceSlot) : nullptr;
    // A calculated channel's values are the definition's, no input range limits them.
    if (!s || channel.IsCalcActive(s)) return {2147483647, -2147483647};
    // Pulse spans have fixed limits and cannot go below 0; the settings' range is not asked for
    // them.
    if (ChannelKindOf(channel) == kKindPulse) return {500000000, 0};
    const LimitPair l = s->GetRangeLimits(s->ToUnitChannel(channel.channelNumber));
    // A range whose first value is not above its second is no usable limit and counts as
    // unlimited. Clamping to it would collapse the span.
    if (l.first <= l.second) return {2147483647, -2147483647};
    return {l.first, l.second};
}

// For changes of span values. The drags that only move bands do not come through here, so they
// leave spanChanged alone.
void CScaleEx::MarkTabChanged(CTabEx& tab) {
    tab.SetScreenRedraw(1, -1);
    tab.spanChanged = 1;
    tab.drawFlag = 1;
}

// ---------------------------------------------------------------- spans

void CScaleEx::StepChannelSpan(int window, int channel, int mode, int direction) {
    CTabEx* tab = TabOf(window);
    CTabChannel* c = tab ? tab->GetChannel(channel) : nullptr;
    if (!c) return;
    int64_t upper = c->GetValueA(), lower = c->GetValueB();
    // The difference is taken in 64 bits because two 32-bit ends can lie further apart than an int
    // holds, for example 2147483647 and -2147483647; it is capped before the cast. The step is
    // fixed once from the span before the change, so modes 2 and 3 move both ends by the same
    // amount.
    const int64_t d = GridStep(static_cast<int>(std::min<int64_t>(std::llabs(upper - lower), 2147483647)));
    // Mode 0 moves the upper end, 1 the lower end, 2 shifts both the same way and 3 moves them
    // against each other. With a span of 10000 to -10000 and a step of 1000, direction 1 gives
    // 9000 to -11000 in mode 2 and 9000 to -9000 in mode 3. An unknown mode leaves before anything
    // is stored.
    switch (mode) {
        case 0:
            upper += direction == 1 ? -d : d;
            break;
        case 1:
            lower += direction == 1 ? d : -d;
            break;
        case 2:
            upper += direction == 1 ? -d : d;
            lower += direction == 1 ? -d : d;
            break;
        case 3:
            upper += direction == 1 ? -d : d;
            lower += direction == 1 ? d : -d;
            break;
        default:
            return;
    }
    const auto [maximum, minimum] = ChannelLimits(*c);
    // The ends are clamped separately, so a shift that runs into a limit narrows the span: the end
    // at the limit stays while the other still moves. The span drag in TrackDrag skips such a
    // movement instead.
    upper = std::min<int64_t>(upper, maximum);
    lower = std::max<int64_t>(lower, minimum);
    c->SetValueA(static_cast<int32_t>(upper));
    c->SetValueB(static_cast<int32_t>(lower));
    ApplyChannelSpan(channel);
}

void CScaleEx::StepSpan(int window, int mode, int direction) {
    CTabEx* tab = TabOf(window);
    if (!tab) return;
    for (int i = 0; i < tab->GetChannelCount(); ++i)
        if (ChannelTakesPart(*tab, i, 0)) StepChannelSpan(window, i, mode, direction);
    // FinishSnap reads what to snap from m_pendingSnap and does nothing while it is kSnapNone, so
    // the kind has to be set first. Snapping comes after the loop, once all the steps are made.
    m_pendingSnap = kSnapSpans;
    FinishSnap(0);
    MarkTabChanged(*tab);
    RequestRedraw(window == -1 ? -1 : Resolve(window), 1);
    RequestRebuild(-1, 1);
}

// Returns nonzero only when the wanted move was carried out. Kinds 0 and 1 move one edge, 2 shifts
// the band and 3 moves the edges against each other.
int CScaleEx::StepChannelStretch(int channel, int kind, int pixels) {
    CTabEx* tab = m_sel.tab ? m_sel.tab : TabOf(-1);
    CTabChannel* c = tab ? tab->GetChannel(channel) : nullptr;
    if (!c) return 0;
    // Bands of up to 80 pixels move at half the step. The division truncates toward zero, so 40
    // becomes 20 and a step of 1 or -1 becomes 0.
    if (std::abs(c->stretchBottom - c->stretchTop) <= 80) pixels /= 2;
    auto moveTop = [&](int d) { return tab->StepStretchTop(channel, d); };
    auto moveBottom = [&](int d) { return tab->StepStretchBottom(channel, d); };
    switch (kind) {
        case 0:
            return moveTop(pixels);
        case 1:
            return moveBottom(pixels);
        case 2:
        case 3: {
            // For a band from 100 to 300, kind 2 with -40 asks for 60 to 260, and kind 3 with 40
            // asks for 140 to 260.
            const int bottomStep = kind == 2 ? pixels : -pixels;
            // When shifting, the edge that leads the movement goes first: the top on the way up,
            // the bottom on the way down. The band is then briefly taller rather than squeezed
            // between the two steps. If the second edge refuses, the first is moved back, so a
            // refused move does not change the height.
            if (pixels < 0) {
                if (!moveTop(pixels)) return 0;
                if (!moveBottom(bottomStep)) {
                    moveTop(-pixels);
                    return 0;
                }
            } else {
                if (!moveBottom(bottomStep)) return 0;
                if (!moveTop(pixels)) {
                    moveBottom(-bottomStep);
                    return 0;
                }
            }
            return 1;
        }
        default:
            return 0;
    }
}

void CScaleEx::StepStretch(int window, int kind, int pixels) {
    CTabEx* tab = TabOf(window);
    if (!tab) return;
    // StepChannelStretch and FinishSnap take their tab from the selection, so the window's tab
    // must be put there first; otherwise they would work on the tab selected before.
    m_sel.tab = tab;
    for (int i = 0; i < tab->GetChannelCount(); ++i)
        if (ChannelTakesPart(*tab, i, 0)) StepChannelStretch(i, kind, pixels);
    m_pendingSnap = kSnapBands;
    FinishSnap(0);
    for (int i = 0; i < tab->GetChannelCount(); ++i) tab->GetChannel(i)->repaint = 1;
    tab->drawFlag = 1;
    RequestRedraw(window == -1 ? -1 : Resolve(window), 1);
    tab->SetScreenRequest(-1);
}

void CScaleEx::ResetChannelSpan(int channel) {
    CTabEx* tab = m_sel.tab ? m_sel.tab : TabOf(-1);
    CTabChannel* c = tab ? tab->GetChannel(channel) : nullptr;
    CMasterTable* table = m_view ? m_view->GetMasterTable() : nullptr;
    CSettingParam* s = c && table ? table->GetSettingParam(c->deviceSlot) : nullptr;
    if (!c) return;
    int32_t upper = 0, lower = 0;
    // If the calculated channel is active but has no record, the test fails and the defaults of
    // the channel's kind below apply.
    if (const stCalcChannel* calc = c->IsCalcActive(s) ? c->GetCalcChannelRecord(s) : nullptr) {
        // A calculated channel goes back to its definition's span.
        upper = calc->scaling.scaleHigh;
        lower = calc->scaling.scaleLow;
    } else if (ChannelKindOf(*c) == kKindPulse) {
        upper = 500000;
        lower = 0;
    } else if (ChannelKindOf(*c) == kKindAnalog) {
        const int32_t input = s ? s->GetInputType(c->channelNumber) : 0;
        if (input == kInpTemp || input == kInpDew || input == kInpATemp) {
            // Without a settings record the unit counts as 1, which gives the upper end 20000. The
            // lower end is the same for both units.
            const int32_t unit = s && s->GetRecord() ? s->GetRecord()->tempUnit : 1;
            upper = unit != 1 ? 30000 : 20000;
            lower = -2000;
        } else if (input == kInpRh) {
            upper = 1000;
            lower = 0;
        } else {
            upper = 10000;
            lower = -10000;
        }
    } else {
        // Channels of other kinds keep their span, and nothing is written to settings or logger
        // for them.
        return;
    }
    c->SetValueA(upper);
    c->SetValueB(lower);
    ApplyChannelSpan(channel);
}

void CScaleEx::ResetSpan() {
    CTabEx* tab = TabOf(-1);
    if (!tab) return;
    // ResetChannelSpan looks up its channel in the selection's tab, so this must be set before the
    // loop.
    m_sel.tab = tab;
    for (int i = 0; i < tab->GetChannelCount(); ++i)
        if (ChannelTakesPart(*tab, i, 0)) ResetChannelSpan(i);
    tab->drawFlag = 1;
    RequestRedraw(-1, 1);
    tab->SetScreenRequest(-1);
}

void CScaleEx::SetSpanEnd(int window, int which, int32_t value) {
    CTabEx* tab = TabOf(window);
    if (!tab) return;
    // With rounding off, GetRoundedSpan leaves the typed value as it is; otherwise the strip would
    // show it rounded to the grid step.
    tab->roundingOff = 1;
    if (!SelectWindow(window, nullptr, -1) || !m_sel.record) return;
    // 0 replaces the upper end, any other value the lower one. The opposite end stays as it was.
    if (which == 0)
        m_sel.record->SetValueA(value);
    else
        m_sel.record->SetValueB(value);
    ApplyAllSpans();
    tab->drawFlag = 1;
    for (int i = 0; i < tab->GetChannelCount(); ++i) tab->GetChannel(i)->repaint = 1;
    RequestRedraw(Resolve(-1), 1);
    RequestRebuild(-1, 1);
}

// Writes the span already held by the channel to its home: the settings for a memory tab, the
// logger for other tabs. Callers must store both ends with SetValueA and SetValueB beforehand.
void CScaleEx::ApplyChannelSpan(int channel) {
    CTabEx* tab = m_sel.tab ? m_sel.tab : TabOf(-1);
    CTabChannel* c = tab ? tab->GetChannel(channel) : nullptr;
    CMasterTable* table = m_view ? m_view->GetMasterTable() : nullptr;
    if (!c || !table) return;
    // This stands before the return for calculated channels so that their new span is repainted
    // too, although it is written nowhere else.
    for (int i = 0; i < tab->GetChannelCount(); ++i) tab->GetChannel(i)->repaint = 1;
    CSettingParam* settings = table->GetSettingParam(c->deviceSlot);
    if (c->IsCalcActive(settings)) return;
    const bool pulse = ChannelKindOf(*c) == kKindPulse;
    const int32_t upper = c->GetValueA(), lower = c->GetValueB();
    if (tab->GetTabType() == kTabTypeMemory) {
        if (settings) {
            if (pulse)
                settings->SetPulseSpan(c->channelNumber, upper, lower);
            else
                settings->SetSpan(c->channelNumber, upper, lower);
        }
    } else {
        CSlaveTable* window = table->GetSlaveTable(c->deviceSlot);
        // If the table, the command layer or the command is absent, nothing is sent and the
        // channel simply keeps the values it has.
        auto* layer = window ? dynamic_cast<CCommandLayer*>(window->GetSlaveCommand()) : nullptr;
        CSlaveCommand* command = layer ? layer->Command() : nullptr;
        if (command) {
            // What the logger keeps is what the scale shows.
            LimitPair back{upper, lower};
            if (pulse) {
                command->PutPulseSpan(c->channelNumber, upper, lower);
                if (command->GetPulseSpan(c->channelNumber, back, 1, 0)) {
                    c->SetValueA(back.first);
                    c->SetValueB(back.second);
                }
            } else {
                command->PutSpan(c->channelNumber, upper, lower, 0);
                if (command->GetSpan(c->channelNumber, back, 1)) {
                    c->SetValueA(back.first);
                    c->SetValueB(back.second);
                }
            }
        }
    }
    RequestRebuild(-1, 1);
}

void CScaleEx::ApplyAllSpans() {
    CTabEx* tab = TabOf(-1);
    CMasterTable* table = m_view ? m_view->GetMasterTable() : nullptr;
    if (!tab || !table) return;
    // ApplyChannelSpan resolves channel numbers against the selection's tab, which must therefore
    // be the tab this loop runs over.
    m_sel.tab = tab;
    for (int i = 0; i < tab->GetChannelCount(); ++i) {
        const CTabChannel* c = tab->GetChannel(i);
        // Wider than ChannelTakesPart: neither the mark nor the effective flag is asked, so
        // unmarked displayed channels are written as well.
        if (!c || !c->displayOn) continue;
        const int itemClass = ItemClass(table->GetSettingParam(c->deviceSlot), c->tmpFileItem);
        if (itemClass == 1 || itemClass == 2) ApplyChannelSpan(i);
    }
}

// ---------------------------------------------------------------- snap

void CScaleEx::SnapChannel(int kind, int channel) {
    CTabEx* tab = m_sel.tab ? m_sel.tab : TabOf(-1);
    CTabChannel* c = tab ? tab->GetChannel(channel) : nullptr;
    if (!c) return;
    CWindowEx* frame = m_view ? m_view->GetYtWindow(Resolve(-1), 0) : nullptr;
    // Without a window the height handed to SnapBand is 0.
    const int height = frame ? frame->GetClientSize().cy : 0;
    if (kind == kSnapBands || kind == kSnapSpansAndBands) {
        const auto [top, bottom] = SnapBand(c->stretchTop, c->stretchBottom, height);
        c->stretchTop = top;
        c->stretchBottom = bottom;
    }
    if (kind == kSnapSpans || kind == kSnapSpansAndBands) {
        const auto rounded = GetRoundedSpan(*tab, *c);
        // Only a span that rounding really changes is stored and applied. A span already on the
        // grid causes no further write to the settings or the logger.
        if (rounded.first != c->GetValueA() || rounded.second != c->GetValueB()) {
            c->SetValueA(rounded.first);
            c->SetValueB(rounded.second);
            ApplyChannelSpan(channel);
        }
    }
}

void CScaleEx::FinishSnap(int skipMarkedTest) {
    CTabEx* tab = m_sel.tab ? m_sel.tab : TabOf(-1);
    const int kind = m_pendingSnap;
    // The request is cleared before any work, and even when there is no tab. One drag is thus
    // snapped once, and later calls with the button up find nothing to do.
    m_pendingSnap = kSnapNone;
    if (!tab || kind == kSnapNone) return;
    for (int i = 0; i < tab->GetChannelCount(); ++i)
        if (ChannelTakesPart(*tab, i, skipMarkedTest)) SnapChannel(kind, i);
    tab->drawFlag = 1;
    for (int i = 0; i < tab->GetChannelCount(); ++i) tab->GetChannel(i)->repaint = 1;
    RequestRedraw(-1, 1);
}

// ---------------------------------------------------------------- drags and hit tests

void CScaleEx::TrackDrag() {
    // The drag cases below only note which snap is due; it is carried out on the first call after
    // the button is released. While the button is held, spans and bands follow the pointer without
    // being pulled to the grid.
    if (!m_pointer.down) {
        if (m_pendingSnap != kSnapNone) FinishSnap(0);
        return;
    }
    // Mode 13 goes on while the pointer rests, because its speed comes from the pointer's distance
    // to the band's middle. The other modes live on movement and have nothing to do without it.
    if (m_dragMode != 13 && m_pointer.dx == 0 && m_pointer.dy == 0) return;
    CTabEx* tab = m_sel.tab;
    if (!tab) return;
    const int dx = m_pointer.dx, dy = m_pointer.dy;
    const int count = tab->GetChannelCount();
    switch (m_dragMode) {
        case 3:
        case 4:
            // Mode 3 starts on the zone at the band's top and mode 4 on the one at its bottom, as
            // HitTest assigns them; the last argument tells the two apart.
            tab->ZoomMarkedChannelSpans(dy, m_dragMode == 3 ? 1 : 0);
            m_pendingSnap = kSnapSpansAndBands;
            MarkTabChanged(*tab);
            break;
        case 5:
        case 6:
            for (int i = 0; i < count; ++i) {
                CTabChannel* c = tab->GetChannel(i);
                if (!c || !c->displayOn) continue;
                const int height = c->stretchBottom - c->stretchTop;
                // A band less than 40 pixels high does not shrink further.
                const bool shrinks = m_dragMode == 5 ? dy > 0 : dy < 0;
                // The height is the one before this movement. A band of 45 pixels still passes
                // with the full dy, and the next shrinking movement is refused once it is below
                // 40.
                if (shrinks && height < kGridPitch) continue;
                if (m_dragMode == 5)
                    tab->StepStretchTop(i, dy);
                else
                    tab->StepStretchBottom(i, dy);
            }
            m_pendingSnap = kSnapBands;
            break;
        case 13: {
            // The distance sets the speed per call: 35 pixels below the middle gives 3, 35 above
            // gives -3. Anything nearer than 10 pixels truncates to 0 and leaves the bands at
            // rest.
            const int distance = (m_pointer.y - m_sel.bandMiddle) / 10;
            if (distance == 0) break;
            for (int i = 0; i < count; ++i) {
                CTabChannel* c = tab->GetChannel(i);
                if (!c || !c->displayOn) continue;
                if (!tab->StepStretchTop(i, distance)) continue;
                // If the bottom refuses, the top step is taken back, so the band keeps its height
                // instead of being stretched.
                if (!tab->StepStretchBottom(i, distance)) tab->StepStretchTop(i, -distance);
            }
            m_pendingSnap = kSnapBands;
            break;
        }
        case 14:
            for (int i = 0; i < count; ++i) {
                CTabChannel* c = tab->GetChannel(i);
                if (!c || !c->displayOn) continue;
                const int64_t height = static_cast<int64_t>(c->stretchBottom) - c->stretchTop;
                if (height <= 0) continue;  // a band of no height moves nothing
                const int64_t span = static_cast<int64_t>(c->GetValueA()) - c->GetValueB();
                // Pixels become values in proportion to the band: a span of 20000 over 400 pixels
                // moved by 3 shifts both ends by 150. Moving down raises both ends, which makes
                // the curve follow the pointer. The product needs the 64 bits.
                int64_t x = span * dy / height;
                // A narrow span in a tall band would not react to slow movement: a span of 100
                // over 400 pixels moved by 3 truncates to 0. Such a movement shifts by one unit in
                // its direction instead.
                if (x == 0 && span * dy != 0) x = (span * dy > 0) ? 1 : -1;
                const int64_t upper = c->GetValueA() + x, lower = c->GetValueB() + x;
                const auto [maximum, minimum] = ChannelLimits(*c);
                // A channel that would pass a limit skips the whole movement, so its span keeps
                // its width. The other channels still move.
                if (upper > maximum || lower < minimum) continue;
                c->SetValueA(static_cast<int32_t>(upper));
                c->SetValueB(static_cast<int32_t>(lower));
            }
            m_pendingSnap = kSnapSpans;
            MarkTabChanged(*tab);
            break;
        case 15:
            SetScalePosition(
                m_sel.record ? m_sel.record->scalePosition + dx : 0, m_sel.window, -1, m_sel.channel);
            break;
        // The undecided drag that starts on the open window area. A single movement of more than 8
        // pixels settles it: dx 10, dy 4 gives mode 18, while dx 9, dy -9 gives 17, since a tie
        // goes to vertical. The deciding movement itself scrolls nothing; scrolling begins with
        // the next one.
        case 16:
            if (tab->GetWaveKind() == kWaveYt) {
                if (std::abs(dx) > std::abs(dy) && std::abs(dx) > 8)
                    m_dragMode = 18;
                else if (std::abs(dy) >= std::abs(dx) && std::abs(dy) > 8)
                    m_dragMode = 17;
            }
            break;
        case 17:
            if (tab->GetWaveKind() == kWaveYt && m_sel.frame) {
                // Kept at 0 or more so that std::clamp gets a valid range. Content lower than the
                // client area then stays at offset 0.
                const int range = std::max(m_sel.frame->GetContentSize().cy - m_sel.client.cy, 0);
                m_sel.frame->SetScrollOffsetY(std::clamp(m_sel.frame->GetScrollOffset().y - dy, 0, range));
                tab->SetScreenRedraw(1, 0);
            }
            break;
        case 18:
            // Moving right lowers the position, so the waveform goes with the pointer; it stops at
            // 0. Tabs of other types ignore this drag.
            if (tab->GetWaveKind() == kWaveYt && IsRequestTabType(tab->GetTabType()))
                tab->SetScreensPosition(std::max<int64_t>(tab->Screen(0).shown - dx, 0));
            break;
        default:
            break;
    }
    if (Valid(m_sel.window)) m_redraw[static_cast<size_t>(m_sel.window)] = 1;
}

void CScaleEx::HitTest(int scaleShown) {
    if (!m_sel.tab || !m_sel.record) return;
    // The pointer kind is the hub's: what another part set this frame (the channel list's line, a
    // drag's feedback) is kept by the rules below, not overwritten by a kind of the strips' own.
    if (m_hub) m_pointerKind = m_hub->m_nCursorMode;
    if (m_dragMode == 0 && !m_pointer.down) {
        static constexpr int kKeep[] = {4, 5, 7, 13, 14, 15, 16};
        if (std::find(std::begin(kKeep), std::end(kKeep), m_pointerKind) == std::end(kKeep))
            m_pointerKind = 1;
    }
    // No zone is tested during a drag or on the call that ends it. On release the mode is cleared
    // first and the old one goes along with the message, so the receiver can tell which drag has
    // finished.
    if (m_dragMode != 0 || m_pointer.down) {
        // A drag or a held button keeps the kind.
        if (!m_pointer.down && m_dragMode != 0) {
            const int old = m_dragMode;
            m_dragMode = 0;
            if (m_view) m_view->PostMainWindow(WM_APP_SCALE_ACTION, static_cast<uintptr_t>(old), 0);
        }
        return;
    }
    const int x = m_pointer.x, y = m_pointer.y;
    const bool pressed = m_pointer.clicked;
    int kind = 0, drag = 0;
    // A later zone that contains the pointer replaces an earlier one, so the order of the calls is
    // their priority. The client area has to come before the strip's own zones, or those could
    // never win.
    auto region = [&](bool inside, int k, int d) {
        if (!inside) return;
        kind = k;
        drag = d;
    };
    const int rightMargin = m_sel.frame ? m_sel.frame->GetExtraMargins()[2] : kScaleInnerMargin;
    // The zone of the band shift, 16 pixels high around the middle. It starts 12 pixels right of
    // the strip, and the minimum of 13 keeps it at least one pixel wide with a narrow margin.
    region(Inside(x,
                  y,
                  m_sel.stripRight + 12,
                  m_sel.bandMiddle - 8,
                  m_sel.stripRight + std::max(rightMargin, 13),
                  m_sel.bandMiddle + 8),
           12,
           13);
    region(Inside(x, y, 0, 0, m_sel.client.cx, m_sel.client.cy), 8, 16);
    const CTabChannel& c = *m_sel.record;
    const int left = m_sel.stripLeft;
    const int top = m_sel.bandTop, bottom = m_sel.bandBottom, middle = m_sel.bandMiddle;
    // These zones need a scale that is really displayed. The band's edge lines further down are
    // tested without this condition.
    if ((m_sel.itemClass == 1 || m_sel.itemClass == 2) && c.waveformShown && scaleShown) {
        region(Inside(x, y, left + 20, top, left + 60, bottom), 24, 14);
        region(Inside(x, y, left + 60, top, left + 100, bottom), 25, 15);
        region(Inside(x, y, left, top - 4, left + 15, top + 4), 26, 3);
        region(Inside(x, y, left, bottom - 4, left + 15, bottom + 4), 27, 4);
        if (Inside(x, y, left, middle - 6, left + 15, middle + 6)) {
            kind = 28;
            // The middle zone acts at once through SpanAdjust. Clearing drag removes the 16 set by
            // the client area, so the same press does not also start a scroll.
            drag = 0;
            if (pressed && m_view) m_view->SpanAdjust(m_sel.window);
        }
    }
    // The edge lines begin where the 15-pixel corner zones end, and they come last so that they
    // win over the columns. At x = left + 20, y = top + 2 the press stretches the band's top (mode
    // 5) rather than shifting the span (mode 14).
    region(Inside(x, y, left + 15, top - 4, m_sel.stripRight, top + 4), 23, 5);
    region(Inside(x, y, left + 15, bottom - 4, m_sel.stripRight, bottom + 4), 23, 6);
    if (kind != 0 && m_pointerKind != 48 && m_pointerKind != 49 && m_pointerKind != 57 &&
        m_pointerKind != 58 && m_pointerKind != 59)
        m_pointerKind = kind;
    if (m_hub) m_hub->SetPointerMode(m_pointerKind);
    // Only records the mode; TrackDrag moves something on a later call with the button held.
    if (pressed && drag != 0) m_dragMode = drag;
}

void CScaleEx::HitTestLabels() {
    // Relies on HitTest having set the kind for this pointer position: 8 means the open client
    // area. A click on one of the selected channel's own zones therefore does not change the
    // current channel here.
    if (m_pointerKind != 8 || !m_sel.tab || !m_pointer.clicked) return;
    CTabEx& tab = *m_sel.tab;
    for (int i = 0; i < tab.GetChannelCount(); ++i) {
        const CTabChannel* c = tab.GetChannel(i);
        if (!c || !c->displayOn || !c->waveformShown || !c->scaleShown) continue;
        // The edges are ordered first, since Inside matches nothing when top lies below bottom.
        const int top = std::min(c->stretchTop, c->stretchBottom),
                  bottom = std::max(c->stretchTop, c->stretchBottom);
        if (!Inside(m_pointer.x, m_pointer.y, c->scalePosition, top, c->scalePosition + 60, bottom)) continue;
        // All marks are cleared before the two below are set; in the other order they would be
        // wiped again. Where scales overlap, the channel with the lowest index takes the click, as
        // the loop ends at the first hit.
        tab.MarkAllChannels(0);
        if (m_sel.record) m_sel.record->marked = 1;
        tab.GetChannel(i)->marked = 1;
        tab.SetCurrentChannel(i, 1);
        return;
    }
}
