// The waveform display commands of the menus and shortcuts: the arrangement of a Y-T tab's channel
// bands, the wave kind and the time-axis mode of a tab, moving the display and cursors A and B,
// event and block steps, the maximum/minimum search of a logger, its cursor link, and the span
// steps of the scale strips. They act on the active window's current tab unless a window is named.
#include <algorithm>

#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewListParts.h"
#include "app/view/ViewWaveSortRules.h"
#include "connections/DualSampling.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/TimeBase.h"
#include "core/hub/DataEx.h"
#include "core/records/FunctionParam.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/TabEx.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"
#include "vocabulary/CommandIds.h"
#include "waveform/ScaleEx.h"
#include "waveform/cursors/CursorDrawEx.h"
#include "waveform/cursors/CursorInfo.h"

namespace {

// The largest int serves as the "every tab" request, so it cannot be confused with a real tab
// index or with the -1 that callers pass for the current tab.
constexpr int kAllTabs = 2147483647;
constexpr int kTimeAxisAbsolute = 3;
constexpr int kTimeAxisPoints = 5;

}  // namespace

// Type 0 advances to the next arrangement, 1 recomputes the bands under the present one, 2 does
// the same but sets the last argument of ComputeWaveBands, and any other type is itself the new
// mode. Returns 0 when there is no tab to act on or a Y-T tab shows no channel.
int CTessaviewView::SetWaveSort(int type, int window, int tab) {
    if (window == -1) window = GetActiveWindowIndex();
    if (!GetTabWindows() || window < 0 || window > 3 || GetSelectedTabIndex(window) < 0) return 0;
    if (tab == kAllTabs) {
        // The first tab that fails ends the loop with 0. Tabs handled before it keep their new
        // arrangement, since nothing is rolled back.
        for (int t = 0; t < GetTabCount(window); ++t)
            if (SetWaveSort(type, window, t) == 0) return 0;
        return 1;
    }
    CTabEx* t = GetTab(window, tab);
    if (t == nullptr) return 0;
    int mode = t->windowContentMode;
    if (type == 0)
        mode = kx::NextWaveSortMode(mode);
    else if (type != 1 && type != 2)
        mode = type;
    // The mode is stored before the wave kind is tested, so a tab showing another kind still
    // remembers the arrangement and reports success without any bands being computed.
    t->windowContentMode = mode;
    if (t->GetWaveKind() != kx::kWaveYt) return 1;
    t->InvalidateChannel(-1);  // recomputed, not selected: the marks are the user's
    const CWindowEx* area = m_WindowRecord[static_cast<size_t>(window)].panes[kx::kPaneSlotYt];
    const int full = area ? area->GetContentSize().cy : 0;
    const int client = area ? area->GetClientSize().cy : 0;
    std::vector<int> indexes;
    std::vector<kx::WaveBandChannel> channels;
    const int shown = t->CountShownChannels();
    if (shown == 0) return 0;
    for (int i = 0; i < t->GetChannelCount() && static_cast<int>(channels.size()) < shown; ++i) {
        const CTabChannel* c = t->GetChannel(i);
        const int kindClass = c ? kx::KindClass(c->dataOrderKind) : 0;
        if (c == nullptr || c->displayOn == 0 || kindClass == 0) continue;
        // The two lists grow together, so entry k of both describes the same channel. If channels
        // 0, 2 and 5 are shown, indexes holds {0, 2, 5} and the second band is written to channel
        // 2. Skipping a channel in one list alone would shift the later bands onto wrong channels.
        indexes.push_back(i);
        channels.push_back({kindClass, c->stretchTop, c->stretchBottom});
    }
    const std::vector<kx::WaveBand> bands = kx::ComputeWaveBands(mode, full, client, channels, type == 2);
    for (size_t k = 0; k < bands.size(); ++k) {
        t->SetStretchTop(bands[k].top, indexes[k]);
        t->SetStretchBottom(bands[k].bottom, indexes[k]);
    }
    if (HasDrawers()) {
        Drawers().Scale().RequestRebuild(window, 1);
        RequestScaleRebuild(window);
    }
    RequestPenMarkRedraw(window);
    return 1;
}

// Recomputes the bands without changing the arrangement; -1 stands for all windows or all tabs.
// The result is 1 as soon as one tab succeeded, and channel 0 becomes current in each tab visited,
// even where the bands could not be computed.
int CTessaviewView::ApplyWaveSortToTabs(int window, int tab) {
    int result = 0;
    for (int w = 0; w < 4; ++w) {
        if (window != -1 && w != window) continue;
        for (int t = 0; t < GetTabCount(w); ++t) {
            if (tab != -1 && t != tab) continue;
            result |= SetWaveSort(1, w, t);
            if (CTabEx* target = GetTab(w, t)) target->SetCurrentChannel(0, 1);
        }
    }
    return result;
}

void CTessaviewView::RequestScaleRebuild(int window) {
    if (HasDrawers()) Drawers().Scale().RequestRebuild(window == -1 ? GetActiveWindowIndex() : window, 1);
}

// Choosing the kind already shown passes 0 for rebuild whatever the caller asked, and raises the
// redraw through RaiseIfIdle. A real change hands the caller's rebuild value on, and a change to
// FFT also requests a redraw of the window. Nothing happens while a review file is being changed.
void CTessaviewView::ChangeWaveType(int kind, int rebuild, int window, int tab) {
    if (m_bReviewFileChanging != 0) return;
    if (window == -1) window = GetActiveWindowIndex();
    CTabEx* t = GetTab(window, tab);
    if (t == nullptr) return;
    if (t->GetWaveKind() == kind) {
        ShowWindowContent(kind, 0, window, tab);
        m_redraws.RaiseIfIdle(1);
    } else {
        ShowWindowContent(kind, rebuild, window, tab);
        if (kind == kx::kWaveFft) RequestWindowRedraw(1, window);
    }
    // The window's current cursor takes its place from the window again.
    if (CCursorDrawExCtrl* cursors = m_WindowRecord[static_cast<size_t>(window)].cursors)
        if (CCursorDrawEx* v = cursors->GetCursor(GetTimeLineCursorSlot(3, window)))
            v->UpdateBandWidth(nullptr);
}

int CTessaviewView::SetTimeAxisMode(int mode, int window, int tab) {
    if (window == -1) window = GetActiveWindowIndex();
    CTabEx* t = GetTab(window, tab);
    if (t == nullptr) return 0;
    // The tab keeps its mode in its second draw count (3 absolute, 4 relative, 5 sample points).
    int& stored = t->drawCounts[1];
    // A stored value outside 3..5 counts as absolute. Mode 0 then cycles 3, 4, 5 and back to 3,
    // while mode 1 applies the present mode again, so that the restrictions below are checked
    // anew.
    const int present = stored < 3 || stored > 5 ? kTimeAxisAbsolute : stored;
    if (mode == 0)
        mode = present >= kTimeAxisPoints ? kTimeAxisAbsolute : present + 1;
    else if (mode == 1)
        mode = present;
    // A live tab cannot be switched to sample points by request, so cycling on from relative lands
    // on absolute. The sampling test below must stay after this one: it forces sample points for
    // live tabs too, and in the reverse order this line would undo it.
    if (kx::IsLiveTabType(t->GetTabType()) && mode == kTimeAxisPoints) mode = kTimeAxisAbsolute;
    const CSettingParam* settings = GetSettingParamOfSlot(t->GetChannelDevice(-1));
    if (settings != nullptr && settings->GetRecord() != nullptr &&
        (settings->GetSamplingIndex() == 36 || settings->GetRecord()->externalSampling == 2))
        mode = kTimeAxisPoints;
    stored = mode;
    WindowRecord& record = m_WindowRecord[static_cast<size_t>(window)];
    t->SetScreenRedraw(1, -1);
    if (record.waveButtons && record.waveButtons->GetCount() > 0) {
        // The button picture follows the mode in steps of 16: mode 3 takes x = 864, mode 4 takes
        // 880 and mode 5 takes 896.
        record.waveButtons->SetButtonImagePoint(0, (mode + 51) * 16, 448);
        record.waveButtons->Invalidate(0);
    }
    m_redraws.Raise(4);
    return mode;
}

// Reading the mode can also change it. A stored 2 is rewritten as absolute, so a result of 2 means
// that there is no tab. A live tab holding sample points goes through SetTimeAxisMode, which
// raises redraws and may still answer 5 when the logger's sampling demands it.
int CTessaviewView::GetTimeAxisMode(int window, int tab) {
    CTabEx* t = GetTab(window, tab);
    if (t == nullptr) return 2;
    if (t->drawCounts[1] == 2) t->drawCounts[1] = kTimeAxisAbsolute;
    if (kx::IsLiveTabType(t->GetTabType()) && t->drawCounts[1] == kTimeAxisPoints)
        return SetTimeAxisMode(kTimeAxisAbsolute, window, tab);
    return t->drawCounts[1];
}

// Shows the start for 0, the middle for 1 and the end of the data for any other value. The target
// is put at the centre of the screen: with the last position at 10000 and 800 samples visible,
// where = 1 starts the screen at 5000 - 400 = 4600.
int CTessaviewView::MoveToPosition(int where) {
    const int window = GetActiveWindowIndex();
    const int64_t last = GetLastDataPosition(window, -1, -1);
    const int64_t centre = where == 0 ? 0 : where == 1 ? last / 2 : last;
    const CWindowEx* area = m_WindowRecord[static_cast<size_t>(window)].panes[kx::kPaneSlotYt];
    // Passing the pane's width as an axis position yields the number of samples it shows. The
    // outer limit turns a "no position" answer of -1 into a width of 0.
    const int64_t width =
        area ? std::max<int64_t>(TimeToSampleIndex(0, std::max(area->GetClientSize().cx, 0), window, -1, -1),
                                 0)
             : 0;
    return ShowFromSample(0, std::max<int64_t>(centre - width / 2, 0), window, -1, 1);
}

namespace {

int MoveToCursor(CTessaviewView& view, int window, bool a) {
    if (window == -1) window = view.GetActiveWindowIndex();
    const int64_t centre = a ? view.GetWaveCursorA(window) : view.GetWaveCursorB(window);
    // A negative position means the cursor has no place to move to. The window range is tested
    // here as well, before the number is used to fetch the window's record.
    if (centre < 0 || window < 0 || window > 3) return 0;
    const CWindowEx* area = view.Record(window).panes[kx::kPaneSlotYt];
    const int64_t width =
        area ? std::max<int64_t>(
                   view.TimeToSampleIndex(0, std::max(area->GetClientSize().cx, 0), window, -1, -1), 0)
             : 0;
    return view.ShowFromSample(0, std::max<int64_t>(centre - width / 2, 0), window, -1, 1);
}

}  // namespace

int CTessaviewView::MoveCursorA(int window) {
    return MoveToCursor(*this, window, true);
}

int CTessaviewView::MoveCursorB(int window) {
    return MoveToCursor(*this, window, false);
}

// Brings a cursor onto the visible screen: cursor 1 at a quarter of the width, any other at three
// quarters. With the screen starting at 1000 and 800 samples wide, they land on 1200 and 1600.
int CTessaviewView::CallCursor(int cursor, int axis) {
    const int window = GetActiveWindowIndex();
    CTabEx* tab = GetTab(window, -1);
    const WindowRecord* record = GetWindowRecord(window);
    if (tab == nullptr || record == nullptr) return 0;
    const int64_t start = std::max<int64_t>(GetScreenStart(axis == 1 ? 1 : 0, window, -1), 0);
    const CWindowEx* area = axis == 1 ? GetTimeLineWindow(window) : record->panes[kx::kPaneSlotYt];
    const int64_t width =
        area ? std::max<int64_t>(
                   TimeToSampleIndex(axis, std::max(area->GetClientSize().cx, 0), window, -1, -1), 0)
             : 0;
    const int64_t quarter = width / 4;
    int64_t position = cursor == 1 ? start + quarter : start + 3 * quarter;
    const int current = tab->GetCurrentChannel();
    const int64_t count =
        current >= 0 && current < kx::kTabChannels ? tab->dataCount[static_cast<size_t>(current)] : 0;
    // Keeps the cursor on recorded data: with 1500 records, a place at 1600 becomes 1499. A count
    // of 0 applies no upper limit.
    if (count > 0) position = std::min(position, count - 1);
    position = std::max<int64_t>(position, 0);
    SetCursorPosition(position, record->cursorSlots[cursor == 1 ? 0 : 1], window, 1);
    // These two calls step the screen forward and then back. The order matters at the start of the
    // data: from 0, forward then back ends at 0 again, while back first would be held at 0 and the
    // forward step would leave the screen at 1.
    ShowValueAtCursor(axis, window, 0);
    ShowValueAtCursor(axis, window, 1);
    CSlaveTable* unit = GetSlaveTable(tab->GetChannelDevice(-1));
    CDualSampling* dual = unit ? unit->GetDualSampling() : nullptr;
    if (dual != nullptr && dual->IsActive()) {
        const int slot = tab->GetChannelDevice(-1);
        m_system.PostToView(kx::WM_APP_DUALS_OPEN_BLOCK, static_cast<uintptr_t>(slot), 0);
        if (record->cursors)
            const_cast<CCursorDrawExCtrl*>(record->cursors)->SetActiveCursor(cursor == 1 ? L"A" : L"B", 1);
        dual->UpdateBlockView(0, 1);
        // The last argument matches the action codes that OnUserDualBlock reads, 4 for cursor A
        // and 5 for B. Posting does not wait for the handler, so the cursor set active above is
        // already in place.
        m_system.PostToView(kx::WM_APP_DUALS_OPEN_BLOCK, static_cast<uintptr_t>(slot), cursor == 1 ? 4 : 5);
        ResumeWaveDrawThread();
        m_redraws.RaiseIfIdle(1);
    }
    return 1;
}

// Moves the screen by one step, back for step 1 and forward for any other value; the cursor itself
// is not touched. In time base mode 1 the step is 2 axis positions, otherwise it is one sample.
// Both are held at 0 or above, because a negative target would mean "no position".
int CTessaviewView::ShowValueAtCursor(int axis, int window, int step) {
    if (window == -1) window = GetActiveWindowIndex();
    const int64_t start = GetScreenStart(axis == 1 ? 1 : 0, window, -1);
    if (start < 0) return 0;
    const int64_t time = SampleIndexToTime(axis, start, window, -1, -1);
    const stTimeBase* tb = GetTimeBase(axis, window, -1, -1);
    if (tb != nullptr && tb->mode == 1 && time >= 0)
        return SetScrollPosition(axis, std::max<int64_t>(step == 1 ? time - 2 : time + 2, 0), window, -1, 1);
    return ShowFromSample(axis, std::max<int64_t>(step == 1 ? start - 1 : start + 1, 0), window, -1, 1);
}

// Works on file tabs alone and just posts the request, 3 for the next block and 1 for the
// previous. A result of 1 therefore says that the message was posted, not that the display has
// moved.
int CTessaviewView::JumpToEvent(int next) {
    CTabEx* tab = GetTab(-1, -1);
    if (tab == nullptr || tab->GetTabType() != kx::kTabTypeFile) return 0;
    return m_system.PostToView(kx::WM_APP_DUALS_OPEN_BLOCK,
                               static_cast<uintptr_t>(tab->GetChannelDevice(-1)),
                               next == 1 ? 3 : 1)
               ? 1
               : 0;
}

// Queues a search for the current channel's maximum or minimum on its logger. The result 1 means
// the command was accepted; the cursor has not moved yet when this returns.
int CTessaviewView::MoveToMaxMin(int max) {
    const int window = GetActiveWindowIndex();
    CTabEx* tab = GetTab(window, -1);
    if (tab == nullptr || kx::IsLiveTabType(tab->GetTabType())) return 0;
    const int current = tab->GetCurrentChannel();
    const int slot = tab->GetChannelDevice(-1);
    CSlaveTable* unit = GetSlaveTable(slot);
    if (unit == nullptr) return 0;
    auto request = std::make_unique<stFunctionParam>();
    request->code = max == 1 ? 1 : 0;
    request->form = 4;
    request->channel = current;
    // The request's general-purpose fields carry the place to come back to: freeRun the logger's
    // slot, int1 the window and int2 the tab index.
    request->freeRun = slot;
    request->int1 = window;
    request->int2 = GetSelectedTabIndex(window);
    // The member key: the unit's own files, or the group member the channel comes from.
    request->int3 = kx::IsGroupTabType(tab->GetTabType()) ? tab->GetChannelGroupKey(current) : -1;
    request->unit = 1;
    const CSettingParam* settings = unit->GetSettingParam();
    request->SetInt67(settings && settings->GetRecord() ? settings->GetRecord()->counts : 0);
    // The tab's address travels as a plain integer, which neither owns the tab nor keeps it alive.
    // Ownership of request passes to the queue in the call below, so it must not be used
    // afterwards.
    const uintptr_t word1 = reinterpret_cast<uintptr_t>(tab);
    const uintptr_t word2 = word1;
    return unit->QueueCommand(kx::kCmdExCursorMoveMinmax,
                              0,
                              std::move(request),
                              std::make_unique<stFunctionParam>(),
                              word1,
                              word2,
                              1)
               ? 1
               : 0;
}

int CTessaviewView::SetTabCursorLink(int slot, int mode) {
    CSlaveTable* unit = GetSlaveTable(slot);
    if (unit == nullptr) return 0;
    // The link mode is set before the logger's tab is looked up, so it takes effect even when the
    // logger has no tab and the result is 0.
    unit->SetCursorLinkMode(mode);
    const kx::TabPlace place = GetTabWindows() ? GetTabWindows()->LocateDevice(slot) : kx::TabPlace{-1, -1};
    if (place.first < 0 || place.first > 3 || place.second < 0) return 0;
    const CCursorDrawExCtrl* cursors = m_WindowRecord[static_cast<size_t>(place.first)].cursors;
    const std::wstring name = cursors ? cursors->GetActiveCursor() : L"A";
    // The linked loggers follow this time (the connection window keeps it).
    unit->m_cursorLinkTime = GetCursorAbsoluteTime(place.first, name);
    return 1;
}

int CTessaviewView::ZoomAllSpans(const void* origin) {
    if (!HasDrawers()) return 0;
    // The origin pointer is compared with null and never read: null steps in direction 1, anything
    // else in direction 0. ShiftAllSpans follows the same rule and differs in the operation code,
    // 2 instead of 3.
    Drawers().Scale().StepSpan(GetActiveWindowIndex(), 3, origin == nullptr ? 1 : 0);
    RequestWindowRedraw(1, GetActiveWindowIndex());
    return 1;
}

int CTessaviewView::ShiftAllSpans(const void* origin) {
    if (!HasDrawers()) return 0;
    Drawers().Scale().StepSpan(GetActiveWindowIndex(), 2, origin == nullptr ? 1 : 0);
    RequestWindowRedraw(1, GetActiveWindowIndex());
    return 1;
}

void CTessaviewView::RefreshActiveChannelList() {
    if (m_bDestroying != 0 || !GetTabWindows()) return;
    GetTabWindows()->RestoreWindows();
    m_nMaximisedWindow = -1;
    const int window = GetActiveWindowIndex();
    UpdateWindowButtons(window);
    CButtonEx* main = m_WindowRecord[static_cast<size_t>(window)].tabButtons;
    // Button 37 exists only when the group holds at least 38 buttons. Its state is tested first,
    // so a button already set causes no further redraw.
    if (main != nullptr && main->GetCount() >= 38 && main->GetButtonState(37) != 1) {
        main->SetButtonState(37, 1);
        main->Invalidate(37);
        if (CWindowEx* w = main->GetWindow()) w->RaiseRedraw();
    }
}

// Each tab receives the value as given, while the view's own flag is reduced to 0 or 1.
void CTessaviewView::SetAllTabsDrawStop(int value) {
    for (int w = 0; w < 4; ++w)
        for (int t = 0; t < GetTabCount(w); ++t)
            if (CTabEx* tab = GetTab(w, t)) tab->hold = value;
    m_bDrawStopAll = value != 0 ? 1 : 0;
}

// Unpacks a cursor move from the two message words: bits 24 to 27 of wParam hold the window, bits
// 16 to 19 the cursor slot, and the low 16 bits the upper part of the position. After placing the
// cursor, the screen is centred on it, slot 0 as A and any other as B.
intptr_t CTessaviewView::OnUserMoveCursor(uint32_t, uintptr_t wParam, intptr_t lParam) {
    const int window = static_cast<int>((wParam >> 24) & 0xF);
    const int slot = static_cast<int>((wParam >> 16) & 0xF);
    const int64_t high = static_cast<int64_t>(static_cast<int16_t>(wParam & 0xFFFF));
    // The low half must pass through uint32_t, or a set top bit would be sign-extended over the
    // high half. A high part of 1 with a low part of 5 gives 4294967301, and all bits set in both
    // gives -1.
    const int64_t position = (high << 32) | static_cast<int64_t>(static_cast<uint32_t>(lParam));
    SetCursorPosition(position, slot, window, 1);
    if (slot == 0)
        MoveCursorA(window);
    else
        MoveCursorB(window);
    return 0;
}

// Handles the block actions of a dual-sampling logger: 4 and 5 select cursor A or B and place it,
// 1 and 3 go to the previous or next block, and 0 just opens the selected block. It returns early
// when the logger has no dual sampling, or when that is inactive and the record count is limited.
intptr_t CTessaviewView::OnUserDualBlock(uint32_t, uintptr_t wParam, intptr_t lParam) {
    const int slot = static_cast<int>(wParam);
    const int action = static_cast<int>(lParam);
    const int window = GetActiveWindowIndex();
    WindowRecord* record = GetWindowRecord(window);
    CCursorDrawExCtrl* cursors = record ? record->cursors : nullptr;
    if ((action == 4 || action == 5) && cursors) cursors->SetActiveCursor(action == 4 ? L"A" : L"B", 1);
    CSlaveTable* unit = GetSlaveTable(slot);
    CDualSampling* dual = unit ? unit->GetDualSampling() : nullptr;
    const CSettingParam* settings = unit ? unit->GetSettingParam() : nullptr;
    const bool unlimited = unit != nullptr && unit->m_recordCountLimit == 2147483647;
    (void)settings;
    if (dual == nullptr || (!dual->IsActive() && !unlimited)) return 1;
    // Read after the cursor switch above, so actions 4 and 5 place the cursor they have just made
    // active. Without a cursor controller, A is assumed.
    const bool a = cursors == nullptr || cursors->GetActiveCursor() == L"A";
    const int cursorSlot = record ? record->cursorSlots[a ? 0 : 1] : -1;
    auto place = [&] {
        SetCursorPosition(a ? GetWaveCursorA(window) : GetWaveCursorB(window), cursorSlot, window, 1);
        if (m_pDataEx) m_pDataEx->SetPointerMode(a ? kx::kCursorWaveA : kx::kCursorWaveB);
    };
    if (action == 0 || action == 4 || action == 5) {
        if (action != 0) place();
    } else if (action == 1 || action == 3) {
        int index = dual->GetSelectedBlock();
        const int count = static_cast<int>(dual->Info().blocks.size());
        // With no block selected, block 0 counts as the current one: next then attaches block 1,
        // and previous gives -1 and attaches nothing. Targets past either end are refused, not
        // wrapped around.
        if (index < 0 && count > 0) index = 0;
        const int target = action == 3 ? index + 1 : index - 1;
        if (index >= 0 && target >= 0 && target < count) {
            dual->Attach(target);
            if (a)
                MoveCursorA(window);
            else
                MoveCursorB(window);
        }
        dual->UpdateBlockView(0, 0);
        if (dual->GetSelectedBlock() >= 0) place();
    }
    // Reached by every action that passes the early return, even when a step found no block to
    // attach.
    dual->OpenSelectedBlock(0);
    return 1;
}
