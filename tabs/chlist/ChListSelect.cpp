// Selection, filters, the two switches, dragging channels to other tabs, the copy buttons and the
// trash, and the removal of a unit's channels from every tab.
#include <algorithm>

#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "core/hub/DataEx.h"
#include "core/records/DataColumn.h"
#include "settings/SettingParam.h"
#include "tabs/TabParts.h"
#include "tabs/TabWindowEx.h"
#include "tabs/chlist/ChListEx.h"
#include "tabs/model/DeviceManager.h"
#include "tabs/model/TabEx.h"
#include "uikit/ButtonEx.h"
#include "waveform/fft/FftEx.h"

using namespace kx;

namespace {

// The left and top edges belong to the rectangle, the right and bottom edges do not. With left 10
// and right 20, x = 10 is inside and x = 20 is outside, so two rectangles sharing an edge never
// both claim a pointer.
bool Inside(const RectI& r, PointI p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Tab types 0 to 4 and the live group form one class. The -1 that callers use for a missing tab
// falls outside it.
bool IsLiveKind(int t) {
    return (t >= 0 && t <= 4) || t == kTabTypeLiveGroup;
}

bool IsFileKind(int t) {
    return t == kTabTypeFile || t == kTabTypeFileGroup;
}

// A tab of type t takes channels of a source of type k.
bool Accepts(int k, int t) {
    if (IsLiveKind(k)) return t == kTabTypeEmptyGroup || t == kTabTypeLiveGroup;
    if (IsFileKind(k)) return t == kTabTypeEmptyGroup || t == kTabTypeFileGroup;
    // A source that is neither live nor file is taken by no tab through this test; GetDragFeedback
    // has its own extra rule for a source that is an empty group.
    return false;
}

// A tab of a tab bar under the pointer takes the dragged channels of a source tab: a group tab other
// than a combined one, of the source's class, not reading, both drawing Y-T.
bool TabBarTakes(const CTabEx& source, const CTabEx* target) {
    const int k = source.GetTabType();
    // A missing target gets type -1, and the return expression tests the pointer first, so the
    // calls through target further on are not reached with null.
    const int t = target ? target->GetTabType() : -1;
    return target && IsGroupTabType(t) && t != kTabTypeCombined && Accepts(k, t) &&
           !target->IsCurrentDeviceActive() && target->GetWaveKind() == kWaveYt &&
           source.GetWaveKind() == kWaveYt;
}

}  // namespace

// ---------------------------------------------------------------- pointer

int CChListEx::ProcessListPointer(int window) {
    // Finds the channel line under the pointer and returns its index, or -1 when there is none. It
    // lays the list out from the top in the same order as it is drawn, leaving the clicks, marks
    // and drag start to HitChannelLine.
    window = Resolve(window);
    CDataEx* hub = m_host ? m_host->GetDataHub() : nullptr;
    // Just the window that Resolve(-1) names is served. For another window the method leaves
    // before the hit regions and m_pointerState are touched.
    if (window < 0 || !hub || window != Resolve(-1)) return -1;
    for (int k = 0; k < 2; ++k)
        m_regions[k] =
            hub->GetHitRegion(m_regionHandles[static_cast<size_t>(window)][static_cast<size_t>(k)]);
    // State 1 is the default for this pass and stays if no line is hit; a hit below raises it to
    // 7. GetDragFeedback hands this value on while no drag is running.
    m_pointerState = 1;
    CTabEx* tab = TabOf(window);
    if (!tab || !SettingsOf(tab->GetChannelDevice(-1))) return -1;
    const int kind = GetCurrentTabType(window);
    const RectI area = m_host->GetListArea(window);
    const PointI pointer{m_regions[0].lastX, m_regions[0].lastY};
    if (!Inside(area, pointer) || kind == kListGrid) return -1;
    // A running y coordinate that HitChannelLine takes by reference and moves down past each line
    // it lays out. The channels must therefore be visited in list order and none tested twice.
    int position = area.top;
    for (int i = 0; i < tab->GetChannelCount(); ++i) {
        const CTabChannel* c = tab->GetChannel(i);
        // Channels hidden by the filter take up no space. Those switched off for display are
        // passed over as well, except in FFT tabs, where they keep their line.
        if (!c->filterVisible || (!c->displayOn && tab->GetWaveKind() != kWaveFft)) continue;
        const int result = HitChannelLine(i, position, window);
        if (result == -2) {
            ++i;
            continue;
        }
        // A miss goes on to the next channel. Both 0 (pointer over the line) and 1 (line clicked)
        // count as a hit and end the walk.
        if (result == -1) continue;
        m_pointerState = 7;
        return i;
    }
    return -1;
}

// Lays out one channel's line at position and handles the pointer on it. Returns -1 for no hit, 0
// when the pointer merely rests on the line and 1 when the line was selected. The early returns
// above the layout leave position alone, so a channel refused there takes no space in the list.
int CChListEx::HitChannelLine(int channel, int& position, int window) {
    CTabEx* tab = TabOf(window);
    CDataEx* hub = m_host ? m_host->GetDataHub() : nullptr;
    const bool xy = m_host && m_host->GetTabRunMode(Resolve(window)) == kWaveXy;
    const int kind = GetCurrentTabType(window);
    if (!tab || !hub) return -1;
    // In the compact X-Y list two channels share one line, drawn for the even one. The odd one
    // returns before position moves.
    if (xy && kind == kListCompact && (channel & 1)) return -1;
    if (hub->m_nCursorMode != 1 && hub->m_nCursorMode != 7) return -1;
    CTabChannel* c = tab->GetChannel(channel);
    if (!c || !tab->IsInRange(channel)) return -1;
    const bool current = channel == tab->GetCurrentChannel();
    // In X-Y a line is three rows high, or one in a table list. Elsewhere the current channel gets
    // two rows and the others one. IsPointerOnLine repeats the non-X-Y part of this rule, so a
    // change here must be made there too.
    const int lines = xy ? (IsTableList(window) == 1 ? 1 : 3) : (current ? 2 : 1);
    const RectI area = m_host->GetListArea(Resolve(window));
    const RectI line{area.left, position, area.right, position + lines * m_pitch};
    // The step is larger than the line by 2 for each row. With a pitch of 16 a two-row line covers
    // 32 pixels and the next line starts 36 lower; a pointer in the gap of 4 hits nothing.
    position += lines * (m_pitch + 2);
    const PointI pointer{m_regions[0].lastX, m_regions[0].lastY};
    const bool inside = Inside(line, pointer);
    // Moving with the button held in cursor mode 7 starts a drag from this line. The call repeats
    // on each pass while the button is down, which SetDragging absorbs by ignoring an unchanged
    // state.
    if (hub->m_bLButtonDown && hub->m_nCursorMode == 7 && inside) {
        SetDragging(1);
        return -1;
    }
    if (hub->m_bLButtonDown) return -1;
    // Reaching this point means the button is up, so a drag still running ends here, even when the
    // pointer is not on this line.
    if (m_dragging) SetDragging(0);
    if (!inside) return -1;
    tab->pointedChannel = channel;
    // Without state 2 or a seen press in the first hit region this is a plain hover:
    // pointedChannel has been updated, but selection and marks stay as they are.
    if (m_regions[0].state != 2 && m_regions[0].downSeen == 0) return 0;
    // Taken before the current channel changes, because the Shift branch needs the old one as the
    // other end of its range.
    const int previous = tab->GetCurrentChannel();
    if (channel != previous) {
        tab->SetCurrentChannel(channel, 1);
        // Both button updates read the tab's current channel, so they must follow
        // SetCurrentChannel or they would show the switches of the channel just left.
        UpdateEffectiveButton(window);
        UpdateSecondSwitchButton(window);
        SetWindowListValue(1, window, 1);
    }
    // Control adds this channel to the marked ones and never clears a mark; it wins when Shift is
    // held too.
    if (hub->m_bControlKey) {
        c->marked = 1;
    } else if (hub->m_bShiftKey) {
        // Marks the range from the old current channel to the clicked one in either direction:
        // from 6 to 3 it marks 3, 4, 5 and 6. Channels hidden by the filter are left out, so a
        // later delete or copy does not pick up lines the user cannot see. Marks outside the range
        // remain.
        for (int i = std::min(previous, channel); i <= std::max(previous, channel); ++i)
            if (CTabChannel* m = tab->GetChannel(i); m && tab->IsInRange(i) && m->filterVisible)
                m->marked = 1;
    } else {
        tab->MarkAllChannels(0);
        c->marked = 1;
    }
    tab->SetScreenRedraw(1, -1);
    return 1;
}

// ---------------------------------------------------------------- stepping

void CChListEx::RefreshAfterSelection(CTabEx& tab, int window) {
    // Brings the marks back to the current channel alone and asks for a redraw. Callers must set
    // the current channel first, since it is read here through index -1.
    SetWindowListValue(1, window, 1);
    tab.MarkAllChannels(0);
    // The range test keeps a tab without a valid current channel from getting a mark.
    if (CTabChannel* c = tab.GetChannel(-1); c && tab.IsInRange(tab.GetCurrentChannel())) c->marked = 1;
    tab.SetScreenRedraw(1, -1);
    if (m_host) m_host->RaiseViewRedraw();
    const int w = Resolve(window);
    if (w >= 0) m_selectionState[static_cast<size_t>(w)] = 1;
}

// Moves the current channel to the next visible one in the given direction, 1 or -1, wrapping once
// at the end of the list. Returns -1 for no tab, a locked view or an empty tab, and 1 otherwise,
// even when no channel qualified.
int CChListEx::StepChannel(int window, int direction) {
    CTabEx* tab = TabOf(window);
    if (!tab || (m_host && m_host->IsViewLocked())) return -1;
    const int count = tab->GetChannelCount();
    if (count <= 0) return -1;
    const bool xy = m_host && m_host->GetTabRunMode(Resolve(window)) == kWaveXy && IsTableList(window) != 1;
    int index = tab->GetCurrentChannel();
    // In X-Y the step goes from pair to pair, so the start is rounded down to the even channel:
    // from channel 5 it starts at 4 and goes on to 6.
    if (xy) index &= ~1;
    const int step = xy ? 2 : 1;
    auto qualifies = [&](int i) {
        const CTabChannel* c = tab->GetChannel(i);
        return c && (c->filterVisible && (c->displayOn || tab->GetWaveKind() == kWaveFft));
    };
    int found = -1;
    int wraps = 0;
    int i = index;
    // The loop bound, the single permitted wrap and the return to the start each end the search,
    // so it stops even when every channel is hidden or the start index is out of range.
    for (int guard = 0; guard <= count + 1; ++guard) {
        i += direction * step;
        if (i >= count || i < 0) {
            if (++wraps > 1) break;
            // Going backwards in X-Y the wrap lands on the last even index: 4 for five or six
            // channels. With four channels outside X-Y, a step forward from 3 gives 4, which wraps
            // to 0.
            i = direction > 0 ? 0 : (xy ? (count - 1) & ~1 : count - 1);
        }
        if (qualifies(i)) {
            found = i;
            break;
        }
        // Tested after qualifies, so that a channel which is the sole visible one is found again
        // and stays selected.
        if (i == index) break;
    }
    // With no visible channel at all the selection falls back to channel 0.
    tab->SetCurrentChannel(found < 0 ? 0 : found, 1);
    RefreshAfterSelection(*tab, window);
    return 1;
}

int CChListEx::SelectNextChannel(int window) {
    return StepChannel(window, 1);
}

int CChListEx::SelectPrevChannel(int window) {
    return StepChannel(window, -1);
}

// Selects the current channel over again, so that the list value, the marks and the redraw are
// brought up to date without moving the selection.
int CChListEx::RefreshAfterFileLoad(int window) {
    CTabEx* tab = TabOf(window);
    if (!tab || (m_host && m_host->IsViewLocked())) return -1;
    tab->SetCurrentChannel(tab->GetCurrentChannel(), 1);
    RefreshAfterSelection(*tab, window);
    return 1;
}

// ---------------------------------------------------------------- filters

void CChListEx::SetFilterAll(CTabEx& tab) {
    // Each tab remembers one filter for each wave kind: kinds 1 to 3 map to entries 0 to 2, and a
    // kind outside that range uses the nearest entry.
    const int k = std::clamp(tab.GetWaveKind(), 1, 3) - 1;
    tab.listFilter[k] = kFilterAll;
    // Channel visibility is recomputed at once just for the tab in front. For another tab the
    // choice is stored and its channels keep their present visibility. The three setters below
    // work the same way.
    if (&tab == TabOf(-1)) ResetFilter();
}

void CChListEx::SetFilterEffective(CTabEx& tab) {
    const int k = std::clamp(tab.GetWaveKind(), 1, 3) - 1;
    tab.listFilter[k] = kFilterEffective;
    if (&tab == TabOf(-1)) FilterEffectiveChannels();
}

void CChListEx::SetFilterInvalid(CTabEx& tab) {
    const int k = std::clamp(tab.GetWaveKind(), 1, 3) - 1;
    tab.listFilter[k] = kFilterInvalid;
    if (&tab == TabOf(-1)) FilterInvalidChannels();
}

void CChListEx::SetFilterAlarm(CTabEx& tab) {
    const int k = std::clamp(tab.GetWaveKind(), 1, 3) - 1;
    tab.listFilter[k] = kFilterAlarm;
    if (&tab == TabOf(-1)) FilterAlarmChannels();
}

void CChListEx::ResetFilter() {
    ApplyFilter(kFilterAll);
}

void CChListEx::FilterEffectiveChannels() {
    ApplyFilter(kFilterEffective);
}

void CChListEx::FilterInvalidChannels() {
    ApplyFilter(kFilterInvalid);
}

void CChListEx::FilterAlarmChannels() {
    ApplyFilter(kFilterAlarm);
}

// Tells whether the channel's alarm is set, reading the word from the observers' values. The
// channel's own alarm item and bit are used if it has one, otherwise its ordinary item and
// position.
int CChListEx::AlarmBit(CTabEx& tab, const CTabChannel& c, int window) {
    const int slot = c.deviceSlot;
    const int type = tab.GetTabType();
    int cell = 2;
    if (type == kTabTypeFile || type == kTabTypeFileGroup || type == kTabTypeCombined ||
        type == kTabTypeMemory) {
        // File, combined and memory tabs read the value at the active cursor: cell 0 for cursor A,
        // cell 1 for another. Without a host it is cell 0.
        cell = !m_host || m_host->GetActiveCursor(window) == L"A" ? 0 : 1;
    } else {
        // Live tabs read cell 2, so the live values are refreshed before GetValue below. The group
        // key is passed on for group tabs alone; -1 stands for no group.
        RefreshLiveValues(slot, c.groupKey >= 0 && IsGroupTabType(type) ? c.groupKey : -1);
    }
    const int column = c.alarmItem >= 0 ? c.alarmItem : c.tmpFileItem;
    const int shift = c.alarmItem >= 0 ? c.alarmBit : c.itemPosition;
    // The cast to unsigned makes the shift fill with zeros, and the clamp keeps it within 0 to 31,
    // as a shift by a negative count or by 32 and more is undefined. For example 0x0104 shifted by
    // 8 gives 1.
    const uint32_t word =
        static_cast<uint32_t>(m_observers.GetValue(slot, cell, column, 0)) >> std::clamp(shift, 0, 31);
    // A logic channel is in alarm if one or more of the 16 bits from the shift onwards are set;
    // other kinds look at a single bit.
    return c.dataOrderKind == kDataLogic ? ((word & 0xFFFF) != 0) : (word & 1u);
}

// Sets each channel's visibility in the tab in front, then repairs the selection and the display
// to match. Channels are hidden, not removed, so indexes stay valid and another filter can bring
// them back.
void CChListEx::ApplyFilter(int filter) {
    const int window = Resolve(-1);
    CTabEx* tab = TabOf(window);
    if (!tab || tab->GetChannelDevice(-1) < 0) return;
    for (int i = 0; i < tab->GetChannelCount(); ++i) {
        CTabChannel* c = tab->GetChannel(i);
        switch (filter) {
            case kFilterEffective:
                // Effective and invalid are complementary while the flag holds 0 or 1; a channel
                // with another value would pass both filters.
                c->filterVisible = c->effective != 0;
                break;
            case kFilterInvalid:
                c->filterVisible = c->effective != 1;
                break;
            case kFilterAlarm:
                c->filterVisible = AlarmBit(*tab, *c, window);
                break;
            default:
                c->filterVisible = 1;
                break;
        }
        c->recompute = 1;
    }
    // This has to follow the loop, since the visibility of the current channel may have just
    // changed.
    tab->FixCurrentChannel();
    if (tab->CountActiveChannels() == 0 && m_host) m_host->GetTabScrollState(window);
    PaintListSurfaces();
    tab->MarkAllChannelsKeepCurrent(0);
    tab->SetScreenRedraw(1, -1);
    tab->RequestRecount();
    if (m_host) m_host->RaiseViewRedraw();
    // Stored here as well as in the SetFilter methods, because ResetFilter and its companions can
    // be called directly and would otherwise leave the tab remembering an older filter.
    tab->listFilter[std::clamp(tab->GetWaveKind(), 1, 3) - 1] = filter;
    SetWindowListValue(1, window, 1);
}

void CChListEx::PaintListSurfaces() {
    const int window = Resolve(-1);
    if (window < 0) return;
    DrawBackground(window);
}

// ---------------------------------------------------------------- switches

int CChListEx::CountMarkedChannels(int window, int tabIndex) {
    CTabEx* tab = TabOf(window, tabIndex);
    if (!tab) return -1;
    int n = 0;
    for (int i = 0; i < tab->GetChannelCount(); ++i)
        if (tab->GetChannel(i)->marked == 1) ++n;
    return n;
}

// Index -1 stands for the current channel and is turned into its real index for the range test. An
// absent or out-of-range channel counts as not effective.
int CChListEx::IsChannelEffective(int window, int channel) {
    CTabEx* tab = TabOf(window);
    const CTabChannel* c = tab ? tab->GetChannel(channel) : nullptr;
    return c && tab->IsInRange(channel == -1 ? tab->GetCurrentChannel() : channel) ? c->effective : 0;
}

// Puts the first button's toggle into every marked channel of the tab, and into the X-Y or FFT
// trace settings that go with the tab's run mode. The scales are rebuilt once after the loop
// instead of once for each channel.
void CChListEx::ApplyFirstSwitch(int window) {
    CTabEx* tab = TabOf(window);
    if (!tab || !m_host) return;
    CButtonEx* buttons = m_host->GetListButtons(Resolve(window));
    // The switch is the button's toggle (its enable value), not whether it is shown.
    const int v = buttons && buttons->GetCount() > 0 ? (buttons->GetButtonEnable(0) != 0 ? 1 : 0) : 0;
    if (v == 0) m_host->ResetXyLastPoints(Resolve(window));
    const int runMode = m_host->GetTabRunMode(Resolve(window));
    bool widen = false, fftOn = false;
    for (int i = 0; i < tab->GetChannelCount(); ++i) {
        CTabChannel* c = tab->GetChannel(i);
        if (c->marked != 1) continue;
        // The setter comes first in the condition so that it also runs when switching off. Just a
        // switch-on that it reports with a nonzero result asks for wider scales.
        if (tab->SetChannelMode(v, i) && v == 1) widen = true;
        CSettingParam* settings = SettingsOf(c->deviceSlot);
        // Channels 0 and 1 belong to pair 0, and 6 and 7 to pair 3. From channel 8 on there is no
        // pair entry, so the bound protects the array. Two marked channels of one pair write the
        // same value.
        if (runMode == kWaveXy && settings && settings->GetRecord() && i / 2 < 4) {
            // The pair's trace switch in the logger's settings: 2 on, 1 off.
            settings->GetRecord()->xyPair[static_cast<size_t>(i / 2)].trace = v == 1 ? 2 : 1;
        } else if (runMode == kWaveFft && i < 4) {
            auto* parts = dynamic_cast<CTabParts*>(tab->GetParts());
            stFftSetting* fft =
                parts && parts->GetFftEngine() ? parts->GetFftEngine()->GetSetting() : nullptr;
            // Without FFT settings there is nothing to switch or save for this channel, but its
            // own mode has already been set above.
            if (fft == nullptr) continue;
            fft->trace[static_cast<size_t>(i)].On() = v;
            if (v == 1) fftOn = true;
            // The logger's saved entry keeps the FFT settings of its tab.
            CTabDeviceManager* manager = tab->GetDeviceManager();
            const int entry = manager ? manager->FindDevice(c->deviceSlot) : -1;
            if (stDeviceEntry* saved = entry >= 0 ? manager->GetDeviceEntryPtr(entry) : nullptr)
                saved->View.Fft = *fft;
        }
    }
    if (fftOn) m_host->OnFftChannelSwitchedOn(Resolve(window));
    if (tab->CountActiveChannels() == 0) m_host->GetTabScrollState(Resolve(window));
    tab->SetScreenRequest(-1);
    tab->SetScreenRedraw(1, -1);
    m_host->RebuildScales(Resolve(window), widen);
    SetWindowListValue(1, window, 1);
}

// Does for the second button what ApplyFirstSwitch does for the first, but changes just the
// channels' shown state and leaves the X-Y and FFT settings alone.
void CChListEx::ApplySecondSwitch(int window) {
    CTabEx* tab = TabOf(window);
    if (!tab || !m_host) return;
    CButtonEx* buttons = m_host->GetListButtons(Resolve(window));
    const int v = buttons && buttons->GetCount() > 1 ? (buttons->GetButtonEnable(1) != 0 ? 1 : 0) : 0;
    bool widen = false;
    for (int i = 0; i < tab->GetChannelCount(); ++i) {
        if (tab->GetChannel(i)->marked != 1) continue;
        if (tab->SetChannelShown(v, i) && v == 1) widen = true;
    }
    if (tab->CountActiveChannels() == 0) m_host->GetTabScrollState(Resolve(window));
    tab->SetScreenRequest(-1);
    tab->SetScreenRedraw(1, -1);
    m_host->RebuildScales(Resolve(window), widen);
    SetWindowListValue(1, window, 1);
}

// Copies the current channel's state into the button, the opposite direction to ApplyFirstSwitch.
// It must run whenever the current channel changes, since that method takes the button's toggle as
// the value to apply.
void CChListEx::UpdateEffectiveButton(int window) {
    CButtonEx* buttons = m_host ? m_host->GetListButtons(Resolve(window)) : nullptr;
    if (buttons && buttons->GetCount() > 0)
        buttons->SetButtonEnable(0, IsChannelEffective(window, -1) ? 1 : 0);
}

void CChListEx::UpdateSecondSwitchButton(int window) {
    CTabEx* tab = TabOf(window);
    CButtonEx* buttons = m_host ? m_host->GetListButtons(Resolve(window)) : nullptr;
    const CTabChannel* c = tab ? tab->GetChannel(-1) : nullptr;
    if (buttons && buttons->GetCount() > 1) buttons->SetButtonEnable(1, c && c->secondSwitch ? 1 : 0);
}

// ---------------------------------------------------------------- dragging

void CChListEx::SetDragging(int dragging) {
    // Repeated calls during one drag stop here, so the source recorded at the start is not
    // overwritten as the pointer moves over other lines.
    if (dragging == m_dragging) return;
    if (dragging == 1) {
        // The source window, tab and channel are fixed at the start of the drag. Ending it leaves
        // them in place, because OnDropChannels still needs the dragged channel and GetDropTarget
        // the window and tab.
        m_dragWindow = Resolve(-1);
        CTabWindowCtrlEx* control = m_host ? m_host->GetTabWindows() : nullptr;
        m_dragTab = control && m_dragWindow >= 0 ? control->GetCurrentTab(m_dragWindow) : -1;
        CTabEx* tab = TabOf(m_dragWindow);
        m_dragChannel = tab ? tab->GetCurrentChannel() : -1;
        m_dropWindow = m_dropTab = m_dropType = -1;
    }
    if (m_host) m_host->RefreshControlPanel(dragging);
    m_dragging = dragging;
}

// Translates the pointer position into a drop code. 5 + i means the content of window i, and 15 +
// i its list as a possible calculation target; window 2 gives 7 or 17. The remaining codes stand
// for the trash, the copy buttons and nowhere. While a window is maximized there is no target.
int CChListEx::GetDropTarget() {
    CDataEx* hub = m_host ? m_host->GetDataHub() : nullptr;
    CTabWindowCtrlEx* control = m_host ? m_host->GetTabWindows() : nullptr;
    if (!hub || !control || control->GetMaximizedWindow() >= 0) return kDropNowhere;
    const PointI p{hub->m_ptMouse.x, hub->m_ptMouse.y};
    const int active = control->GetActiveWindow();
    const int marked = CountMarkedChannels(-1, -1);
    CTabEx* source = TabOf(m_dragWindow >= 0 ? m_dragWindow : active, m_dragWindow >= 0 ? m_dragTab : -1);
    const CTabChannel* sourceCurrent = source ? source->GetChannel(-1) : nullptr;
    CSettingParam* sourceSettings = sourceCurrent ? SettingsOf(sourceCurrent->deviceSlot) : nullptr;
    const bool calc = sourceCurrent && sourceCurrent->IsCalcActive(sourceSettings);
    for (int i = 0; i < kDisplayWindows; ++i) {
        if (control->GetWindow(i)->IsShown() == 0) continue;
        CTabEx* tab = control->GetTab(i, -1);
        const int type = tab ? tab->GetTabType() : -1;
        const bool inList = Inside(m_host->GetListArea(i), p);
        if (i == m_dragWindow && control->GetCurrentTab(i) != m_dragTab) {
            return inList && IsGroupTabType(type) ? 15 + i : 5 + i;
        }
        if (i == active) {
            if (type == kTabTypeMemory) continue;
            const int button = m_host->HitViewButton(p);
            if (IsGroupTabType(type)) {
                // The trash is offered in group tabs alone, in line with DeleteMarkedChannels,
                // which refuses other tabs. A combined tab keeps the trash but has no copy
                // buttons.
                if (button == 5) return kDropTrash;
                if (type != kTabTypeCombined) {
                    if (button == 4) return kDropCopyMain;
                    if (button == 0) return kDropCopyRl;
                    if (button == 1) return kDropCopyUl;
                }
                if (m_host->IsInWindow(i, p) && !m_host->IsInTabBar(i, p)) return 5 + i;
            } else if (type >= 0 && type <= 5) {
                if (button == 4) return kDropCopyMain;
                if (button == 0) return kDropCopyRl;
                if (button == 1) return kDropCopyUl;
            }
            continue;
        }
        if (!IsGroupTabType(type) || !m_host->IsInWindow(i, p) || m_host->IsInTabBar(i, p)) continue;
        const bool sameUnit = sourceCurrent && tab->GetChannelDevice(-1) == sourceCurrent->deviceSlot;
        // A calculation needs exactly one marked channel, a source that is not itself calculated,
        // the same unit on both sides and a pointer in the list. Failing one of these, the drop is
        // an ordinary transfer into the window.
        return marked == 1 && !calc && sameUnit && inList ? 15 + i : 5 + i;
    }
    return kDropNowhere;
}

// Tells whether the pointer is on a given channel's line, without the side effects of
// HitChannelLine; -1 asks for the current channel.
int CChListEx::IsPointerOnLine(int window, int channel) {
    window = Resolve(window);
    CTabEx* tab = TabOf(window);
    CDataEx* hub = m_host ? m_host->GetDataHub() : nullptr;
    if (!tab || !hub || GetCurrentTabType(window) == kListGrid) return 0;
    const int index = channel == -1 ? tab->GetCurrentChannel() : channel;
    const RectI area = m_host->GetListArea(window);
    int y = area.top;
    for (int i = 0; i < tab->GetChannelCount() && i < index; ++i) {
        const CTabChannel* c = tab->GetChannel(i);
        if (!c->filterVisible || !c->displayOn) continue;
        // Adds up the heights of the visible lines above. With a pitch of 16, channel 2 current
        // and channel 3 asked for, the offset is 18 + 18 + 36 = 72 pixels below the top of the
        // list.
        y += (i == tab->GetCurrentChannel() ? 2 : 1) * (m_pitch + 2);
    }
    const int lines = index == tab->GetCurrentChannel() ? 2 : 1;
    return Inside(RectI{area.left, y, area.right, y + lines * m_pitch},
                  PointI{hub->m_ptMouse.x, hub->m_ptMouse.y})
               ? 1
               : 0;
}

int CChListEx::GetDragFeedback() {
    CDataEx* hub = m_host ? m_host->GetDataHub() : nullptr;
    if (!hub) return m_pointerState;
    if (!m_dragging) {
        // With no drag running the last pointer state is kept, except that cursor modes 13 to 16
        // reset it to 0.
        if (hub->m_nCursorMode >= 13 && hub->m_nCursorMode <= 16) m_pointerState = 0;
        return m_pointerState;
    }
    CTabEx* source = TabOf(m_dragWindow, m_dragTab);
    if (!source) return m_pointerState = kFeedbackRefused;
    const int k = source->GetTabType();
    // The first call during a drag fixes the source of the drop. OnDropChannels takes it from
    // these fields, so it still finds the right tab if another window has become active meanwhile.
    if (m_dropWindow < 0) {
        m_dropWindow = m_dragWindow;
        m_dropTab = m_dragTab;
        m_dropType = k;
    }
    const PointI p{hub->m_ptMouse.x, hub->m_ptMouse.y};
    CTabWindowCtrlEx* control = m_host->GetTabWindows();
    int state = kFeedbackRefused;
    int hitWindow = -1, hitTab = -1;
    // A tab in a tab bar is tested before the window content. Its verdict is final, so a refused
    // tab does not fall through to the window beneath it.
    if (k != kTabTypeMemory && k != kTabTypeCombined && m_host->HitTab(p, hitWindow, hitTab)) {
        if (!TabBarTakes(*source, control->GetTab(hitWindow, hitTab)))
            return m_pointerState = kFeedbackRefused;
        m_host->RefreshTabStatus(hitWindow);
        m_selectionState[static_cast<size_t>(hitWindow)] = 1;
        return m_pointerState = kFeedbackDrop;
    }
    const int target = GetDropTarget();
    bool calcCandidate = false;
    int code = target;
    if (code >= 15 && code <= 18) {
        const int w = code - 15;
        CTabEx* other = control->GetTab(w, -1);
        const CTabChannel* sc = source->GetChannel(-1);
        const CTabChannel* tc = other ? other->GetChannel(-1) : nullptr;
        // The pointer must be on the current line of the target list, and both channels must be
        // analog and of one unit, for the drop to offer a calculation.
        calcCandidate = IsPointerOnLine(w, -1) && sc && tc && sc->deviceSlot == tc->deviceSlot &&
                        sc->dataOrderKind == kDataAnalog && tc->dataOrderKind == kDataAnalog &&
                        CountMarkedChannels(m_dragWindow, m_dragTab) == 1;
        // Turns the list code into the plain window code, for example 17 into 7, so that the
        // acceptance rules for windows below apply to it as well.
        code -= 10;
    }
    if (code == kDropNowhere) {
        state = kFeedbackRefused;
    } else if (code == kDropTrash) {
        state = kFeedbackTrash;
    } else if (code == kDropCopyMain || code == kDropCopyRl || code == kDropCopyUl) {
        state = kFeedbackDrop;
    } else if (code >= 5 && code <= 8) {
        CTabEx* other = control->GetTab(code - 5, -1);
        const int t = other ? other->GetTabType() : -1;
        const bool sameClass = (IsLiveKind(k) && IsLiveKind(t)) || (IsFileKind(k) && IsFileKind(t));
        // An empty group accepts either class, and channels from an empty group may go anywhere.
        // Otherwise both tabs must be live or both file, and the target must be a group of that
        // class.
        const bool accepted =
            t == kTabTypeEmptyGroup || k == kTabTypeEmptyGroup || (sameClass && Accepts(k, t));
        state = other && accepted && !other->IsCurrentDeviceActive() && source->GetWaveKind() == kWaveYt &&
                        other->GetWaveKind() == kWaveYt
                    ? kFeedbackDrop
                    : kFeedbackRefused;
    }
    CTabEx* activeTab = TabOf(-1);
    // Whatever the target, the tab in front must draw Y-T, or the drop is refused. This includes
    // the trash and the copy buttons.
    if (state != kFeedbackRefused && activeTab && activeTab->GetWaveKind() != kWaveYt)
        state = kFeedbackRefused;
    // Comes last so that a calculation is offered just where an ordinary drop has passed all the
    // tests.
    if (state == kFeedbackDrop && calcCandidate) state = kFeedbackCalc;
    return m_pointerState = state;
}

// Names the source for the next drop. If the tab does not exist all three fields become -1, and
// OnDropChannels then falls back to the front tab of the active window.
void CChListEx::SetDropSource(int window, int tab) {
    CTabEx* source = TabOf(window, tab);
    m_dropWindow = source ? window : -1;
    m_dropTab = source ? tab : -1;
    m_dropType = source ? source->GetTabType() : -1;
}

// Carries out a drop, either from a record passed by the caller or from the pointer state that
// GetDragFeedback left. Returns 0 if nothing was done.
int CChListEx::OnDropChannels(const stDropRecord* drop) {
    CDataEx* hub = m_host ? m_host->GetDataHub() : nullptr;
    CTabWindowCtrlEx* control = m_host ? m_host->GetTabWindows() : nullptr;
    if (!hub || !control) return 0;
    int srcWindow = m_dropWindow, srcTab = m_dropTab;
    // Cleared before anything else can return, so that a refused drop does not leave its source
    // behind for the next one.
    m_dropWindow = m_dropTab = m_dropType = -1;
    if (srcWindow < 0) {
        srcWindow = control->GetActiveWindow();
        srcTab = control->GetCurrentTab(srcWindow);
    }
    int feedback = m_pointerState;
    int target;
    if (drop) {
        target = drop->target != -1 ? drop->target : GetDropTarget();
        // Any feedback other than calculation would serve here: a drop from a record skips the
        // pointer check below, and a list target then leads to a transfer, not to the calculation
        // editor.
        feedback = kFeedbackTrash;
    } else {
        if (feedback != kFeedbackDrop && feedback != kFeedbackTrash && feedback != kFeedbackCalc) return 0;
        // Let go over a tab of a tab bar: the channels go into that tab.
        const PointI p{hub->m_ptMouse.x, hub->m_ptMouse.y};
        CTabEx* source = control->GetTab(srcWindow, srcTab);
        const int k = source ? source->GetTabType() : -1;
        int hitWindow = -1, hitTab = -1;
        if (source && feedback == kFeedbackDrop && k != kTabTypeMemory && k != kTabTypeCombined &&
            m_host->HitTab(p, hitWindow, hitTab)) {
            if (!TabBarTakes(*source, control->GetTab(hitWindow, hitTab))) return 0;
            TransferChannels(srcWindow, srcTab, hitWindow, hitTab, 0, 0);
            UpdateEffectiveButton(hitWindow);
            UpdateSecondSwitchButton(hitWindow);
            if (CTabEx* tab = control->GetTab(hitWindow, hitTab)) tab->SetScreenRequest(-1);
            return 1;
        }
        target = GetDropTarget();
    }
    // Off the target's current line a list code becomes the plain window code, for example 16
    // becomes 6, and the channels are transferred instead.
    if (target >= 15 && target <= 18 && !IsPointerOnLine(target - 15, -1)) target -= 10;
    int affected = srcWindow;
    if (target == kDropTrash) {
        DeleteMarkedChannels(srcWindow, srcTab, 0, 0);
        if (CTabEx* tab = control->GetTab(srcWindow, srcTab)) {
            tab->SetScreenRedraw(1, -1);
            m_host->RaiseViewRedraw();
            // Stepping back and then forward again moves the selection onto a visible channel
            // after the removal, and marks it.
            SelectPrevChannel(srcWindow);
            SelectNextChannel(srcWindow);
            tab->FixCurrentChannel();
        }
        SetWindowListValue(1, srcWindow, 1);
        // The delete may have emptied the source tab. CompactTabs can remove it, so it comes after
        // the last use of the tab pointer.
        CompactTabs();
    } else if (target == kDropCopyMain || target == kDropCopyRl || target == kDropCopyUl) {
        m_host->CopyByButton(target, srcWindow, srcTab);
    } else if (target >= 5 && target <= 8) {
        affected = target - 5;
        TransferChannels(srcWindow, srcTab, affected, control->GetCurrentTab(affected), 0, 0);
    } else if (target >= 15 && target <= 18) {
        affected = target - 15;
        CTabEx* source = control->GetTab(srcWindow, srcTab);
        CTabEx* dest = control->GetTab(affected, -1);
        // The channel recorded at the start of the drag is used here, not the source's present
        // current channel.
        const CTabChannel* sc = source ? source->GetChannel(m_dragChannel) : nullptr;
        const CTabChannel* tc = dest ? dest->GetChannel(-1) : nullptr;
        if (feedback == kFeedbackCalc && sc && tc && sc->dataOrderKind == kDataAnalog &&
            tc->dataOrderKind == kDataAnalog)
            m_host->EditCalcChannel(affected, dest->GetCurrentChannel(), sc->deviceSlot, sc->channelNumber);
        else
            TransferChannels(srcWindow, srcTab, affected, control->GetCurrentTab(affected), 0, 0);
    } else {
        return 0;
    }
    UpdateEffectiveButton(affected);
    UpdateSecondSwitchButton(affected);
    // The tab is looked up afresh, since the one used above may have been removed. A record whose
    // item is -1 returns 0 even though the drop was carried out.
    if (CTabEx* tab = control->GetTab(affected, -1)) tab->SetScreenRequest(-1);
    return drop && drop->item == -1 ? 0 : 1;
}

// ---------------------------------------------------------------- transfer and removal

int CChListEx::TransferChannels(int srcWindow, int srcTab, int dstWindow, int dstTab, int all,
                                int renameMembers) {
    CTabWindowCtrlEx* control = m_host ? m_host->GetTabWindows() : nullptr;
    CMasterTable* table = m_host ? m_host->GetMasterTable() : nullptr;
    CTabEx* source = control ? control->GetTab(srcWindow, srcTab) : nullptr;
    CTabEx* target = control ? control->GetTab(dstWindow, dstTab) : nullptr;
    if (!source || !target || source == target) return 0;
    // Noted before channels are added, as the file case near the end needs to know how the target
    // began.
    const bool targetWasEmpty = target->GetChannelCount() == 0;
    // An empty group takes over the time settings of the source; a tab that already has a type
    // keeps its own and is just redrawn.
    if (target->GetTabType() == kTabTypeEmptyGroup) {
        target->SetScreen0Setting(source->screen0TimeDiv);
        target->SetScreen1Setting(source->screen1TimeDiv);
    } else {
        target->SetScreenRedraw(1, -1);
    }
    const int dstTabIndex = target->tabIndex;
    int64_t addId = 0;
    int64_t previousAddId = -1;
    int lastAdded = -1;
    int keys[50];
    // The value -2 marks a unit whose key is still undecided. It has to differ from -1, which is a
    // decided key meaning no group.
    std::fill(std::begin(keys), std::end(keys), -2);
    for (int i = 0; i < source->GetChannelCount(); ++i) {
        const CTabChannel& sc = *source->GetChannel(i);
        if (all != 1 && sc.marked != 1) continue;
        // Neighbouring copied channels that were added together stay together under one new id.
        // Source ids 7, 7, 9 give two new ids, while 7, 9, 7 give three, since just the previous
        // copied channel is compared.
        if (addId == 0 || sc.addId != previousAddId) addId = NextChannelAddId();
        previousAddId = sc.addId;
        const int index = target->AddUnitChannel(addId,
                                                 sc.deviceSlot,
                                                 sc.dataOrderKind == 0 ? 1 : sc.dataOrderKind,
                                                 sc.channelNumber == -1 ? 0 : sc.channelNumber,
                                                 sc.dataOrderIndex,
                                                 -1,
                                                 -1);
        if (index < 0) {
            // A full target stops the copy with a message, and the channels added so far remain.
            if (target->GetChannelCount() >= kTabChannels) {
                m_host->ShowMessageBox(kTabFullTextId);
                break;
            }
            continue;  // the unit has gone: the channel is left out
        }
        CTabChannel& nc = *target->GetChannel(index);
        nc.calcIndex = sc.calcIndex;
        if (source->IsFileTab()) {
            nc.positionPair[0] = sc.positionPair[0];
            nc.positionPair[1] = sc.positionPair[1];
        }
        nc.SetValueA(sc.GetValueA());
        nc.SetValueB(sc.GetValueB());
        nc.effective = sc.effective;
        nc.secondSwitch = sc.secondSwitch;
        nc.colourList = sc.colourList;
        nc.unitColour = sc.unitColour;
        target->SetChannelColour(sc.GetChannelColour(), index);
        // A channel that was off in the source arrives hidden, unless the source draws FFT, where
        // the display switch does not hide channels.
        nc.filterVisible = (sc.displayOn || source->GetWaveKind() == kWaveFft) ? sc.filterVisible : 0;
        nc.displayOn = sc.displayOn;
        // Group key: the first channel of each unit decides it for the unit's later channels.
        const int slot = sc.deviceSlot;
        // With three channels of slot 3, the first one settles keys[3] and the other two reuse it,
        // so the unit joins the target's group once.
        if (slot >= 0 && slot < 50 && keys[slot] == -2) {
            CSlaveTable* unit = table ? table->GetSlaveTable(slot) : nullptr;
            if (!unit) {
                keys[slot] = 0;
            } else if (renameMembers == 1) {
                // With renameMembers at 1 no new member is made: the old key carries over if the
                // unit still has that group, otherwise the channel gets -1.
                keys[slot] = unit->GetTmpFileCtrlExGroup(sc.groupKey) ? sc.groupKey : -1;
            } else {
                // The unit's free-running thread is paused while its group membership changes. The
                // pause and the start must stay paired around the call, or the unit would remain
                // stopped.
                unit->FreerunThreadPause();
                keys[slot] = table->AddGroupMember(slot,
                                                   dstWindow,
                                                   dstTabIndex,
                                                   source->screen0TimeDiv,
                                                   source->screen1TimeDiv,
                                                   target->GetWaveKind());
                unit->FreerunThreadStart();
            }
        }
        nc.groupKey = slot >= 0 && slot < 50 ? keys[slot] : 0;
        target->SetCurrentChannel(index, 1);
        lastAdded = index;
    }
    target->MarkAllChannels(0);
    if (lastAdded < 0) lastAdded = target->GetCurrentChannel();
    if (CTabChannel* c = target->GetChannel(lastAdded); c && target->IsInRange(lastAdded)) c->marked = 1;
    if (all == 1) target->SetCurrentChannel(0, 1);
    m_host->RefreshTabStatus(dstWindow);
    m_host->ShowWindowContent(dstWindow, m_host->GetTabRunMode(srcWindow));
    // A file source filling an empty tab needs the screen records reset, because the target had
    // none of that data before.
    if (source->IsFileTab() && targetWasEmpty) {
        target->ResetScreenRecords();
        target->SetScreenRedraw(1, -1);
    }
    RewindGroupReadPositions(dstWindow, dstTab);
    SetWindowListValue(1, dstWindow, 1);
    return 1;
}

// Removes the marked channels, or all of them if all is 1, from a group tab; other tab types are
// refused with 0. A unit leaves the group along with its last channel in the tab.
int CChListEx::DeleteMarkedChannels(int window, int tabIndex, int all, int keepCalc) {
    CTabEx* tab = TabOf(window, tabIndex);
    if (!tab || !IsGroupTabType(tab->GetTabType())) return 0;
    CMasterTable* table = m_host ? m_host->GetMasterTable() : nullptr;
    for (int i = 0; i < tab->GetChannelCount();) {
        CTabChannel& c = *tab->GetChannel(i);
        if (all != 1 && c.marked != 1) {
            ++i;
            continue;
        }
        // Done before RemoveChannel, because c refers into the tab's channel list. If two channels
        // of slot 1 go, the first still finds the other and leaves the group alone; the second
        // finds none and removes the member.
        if (c.groupKey >= 0 && c.deviceSlot >= 0 && c.deviceSlot < 50 && table) {
            bool last = true;
            for (int k = 0; k < tab->GetChannelCount(); ++k)
                if (k != i && tab->GetChannel(k)->deviceSlot == c.deviceSlot) last = false;
            if (last)
                if (CSlaveTable* unit = table->GetSlaveTable(c.deviceSlot))
                    unit->RemoveGroupMember(c.groupKey);
        }
        // The index does not advance, since the following channel moves into this place.
        tab->RemoveChannel(i, keepCalc);
    }
    tab->FixCurrentChannel();
    tab->SetScreenRedraw(1, -1);
    if (m_host) m_host->RaiseViewRedraw();
    SetWindowListValue(1, window, 1);
    return 1;
}

// Takes a unit's channels out of the tabs of all windows and removes the tabs this leaves empty.
// Slot -1 means no unit and does nothing.
int CChListEx::RemoveDeviceTabs(int slot, int closeSlot) {
    if (slot == -1) return 0;
    CTabWindowCtrlEx* control = m_host ? m_host->GetTabWindows() : nullptr;
    CMasterTable* table = m_host ? m_host->GetMasterTable() : nullptr;
    if (!control) return 0;
    bool again = true;
    // Removing a tab shifts the indexes, so the scan starts over from the first window. It ends
    // because each restart has one tab fewer, and tabs already stripped no longer match the slot.
    while (again) {
        again = false;
        for (int w = 0; w < kDisplayWindows && !again; ++w) {
            CTabWindowEx* bar = control->GetWindow(w);
            for (int t = 0; t < bar->GetTabCount() && !again; ++t) {
                CTabEx* tab = bar->GetTab(t);
                const int type = tab ? tab->GetTabType() : -1;
                // With closeSlot 0 the tabs of types 0 to 3 keep their channels; other values
                // strip those as well.
                if (!tab || type == kTabTypeEmptyGroup || (closeSlot == 0 && type >= 0 && type <= 3))
                    continue;
                bool removed = false;
                // Counting down keeps the indexes still to be visited valid while channels are
                // deleted.
                for (int i = tab->GetChannelCount() - 1; i >= 0; --i)
                    if (tab->GetChannelDevice(i) == slot) {
                        tab->DeleteChannel(i);
                        removed = true;
                    }
                if (!removed) continue;
                tab->RequestRecount();
                tab->FixCurrentChannel();
                ResetObservers(slot);
                if (tab->GetChannelCount() > 0) {
                    SetWindowListValue(1, w, 1);
                    continue;
                }
                // The convert read loop is stopped before the tab's own slot is closed and the tab
                // removed, so it does not run on against either.
                if (tab->GetConvertReadState() == 1) tab->StopConvertReadLoop();
                if (tab->ownedSlot >= 0 && table) {
                    table->CloseSlot(tab->ownedSlot);
                    tab->ownedSlot = -1;
                }
                if (IsGroupTabType(type) && m_host) m_host->RefreshActiveChannelList();
                bar->RemoveTab(t);
                bar->EnsureCurrentTab();
                again = true;
            }
        }
    }
    // The slot is closed after the scan, when the tabs no longer hold channels that refer to it.
    if (closeSlot == 1 && table) table->CloseSlot(slot);
    control->CloseEmptyWindows();
    return 1;
}

// Removes tabs without channels, except those of the empty group type, which are meant to have
// none. Like RemoveDeviceTabs it restarts after each removal, and it gives up the position of a
// window that lost its last tab.
int CChListEx::CompactTabs() {
    CTabWindowCtrlEx* control = m_host ? m_host->GetTabWindows() : nullptr;
    if (!control) return 0;
    bool again = true;
    while (again) {
        again = false;
        for (int w = 0; w < kDisplayWindows && !again; ++w) {
            CTabWindowEx* bar = control->GetWindow(w);
            for (int t = 0; t < bar->GetTabCount(); ++t) {
                CTabEx* tab = bar->GetTab(t);
                if (!tab || tab->GetTabType() == kTabTypeEmptyGroup || tab->GetChannelCount() > 0) continue;
                bar->RemoveTab(t);
                bar->EnsureCurrentTab();
                if (bar->GetTabCount() == 0) control->ReleaseWindowPosition(w);
                again = true;
                break;
            }
        }
    }
    control->CloseEmptyWindows();
    return 1;
}

// Looks up a limit of the channel in its unit's settings. Kind 0 is read as kind 1, as in
// TransferChannels. A missing channel, settings or channel number gives 0, which a caller cannot
// tell from a limit that is really 0.
int CChListEx::GetChannelLevel(int level, int window, int channel) {
    CTabEx* tab = TabOf(window);
    const CTabChannel* c = tab ? tab->GetChannel(channel) : nullptr;
    CSettingParam* settings = c ? SettingsOf(c->deviceSlot) : nullptr;
    if (!c || !settings || c->channelNumber < 0) return 0;
    const int kind = c->dataOrderKind == 0 ? 1 : c->dataOrderKind;
    return settings->GetLimitByKind(tab->GetChannelNumber(channel), kind, level);
}
