// The view's cursor and time-base operations over its tabs and the loggers' temporary-file
// controllers: conversions between sample indexes and axis positions, the screen starts, and the
// time-division request that travels through the logger's command queue. Missing objects give -1
// for positions and 0 for actions; under the display lock nothing moves.
#include <memory>

#include <algorithm>

#include "app/view/TessaviewView.h"
#include "app/view/ViewTimeBaseRules.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/TimeBase.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "core/records/FunctionParam.h"
#include "settings/SettingParam.h"
#include "tabs/model/TabEx.h"
#include "uikit/ButtonEx.h"
#include "uikit/WindowEx.h"
#include "vocabulary/CommandIds.h"

const stTimeBase* CTessaviewView::GetTimeBase(int axis, int window, int tab, int channel) const {
    if (axis != 0 && axis != 1 && axis != 3) return nullptr;
    CTabEx* t = GetTab(window, tab);
    if (t == nullptr) return nullptr;
    const CTabChannel* c = t->GetChannel(channel == -1 ? t->GetCurrentChannel() : channel);
    if (c == nullptr || c->deviceSlot < 0 || c->deviceSlot >= 50) return nullptr;
    CSlaveTable* table = GetSlaveTable(c->deviceSlot);
    if (table == nullptr) return nullptr;
    const int controller = axis == 1 ? 1 : 0;
    const auto* ctrl = dynamic_cast<const CTmpFileCtrlEx*>(table->GetTmpFileCtrl(controller));
    return ctrl ? &ctrl->GetDisplayTimeBase() : nullptr;
}

void CTessaviewView::GetTimeBaseCopy(stTimeBase& out, int axis, int window) const {
    const stTimeBase* tb = GetTimeBase(axis, window, -1, -1);
    if (tb)
        out = *tb;
    else
        out.Reset();
}

int64_t CTessaviewView::TimeToSampleIndex(int axis, int64_t time, int window, int tab, int channel) const {
    return kx::ViewTimeToSampleIndex(GetTimeBase(axis, window, tab, channel), time);
}

int64_t CTessaviewView::SampleIndexToTime(int axis, int64_t index, int window, int tab, int channel) const {
    return kx::ViewSampleIndexToTime(GetTimeBase(axis, window, tab, channel), index);
}

int64_t CTessaviewView::FractionalSampleToAxis(double x, int axis, int window, int tab) const {
    return kx::ViewFractionalSampleToAxis(GetTimeBase(axis, window, tab, -1), x);
}

int64_t CTessaviewView::GetLastDataPosition(int window, int tab, int channel) const {
    CTabEx* t = GetTab(window, tab);
    if (t == nullptr) return -1;
    const int index = channel == -1 ? t->GetCurrentChannel() : channel;
    const CTabChannel* c = t->GetChannel(index);
    if (c == nullptr || index < 0 || index >= static_cast<int>(t->dataCount.size())) return -1;
    CSlaveTable* table = GetSlaveTable(c->deviceSlot);
    if (table == nullptr) return -1;
    const auto* file = dynamic_cast<const CTmpFileCtrlEx*>(table->GetTmpFile());
    const int64_t records = file ? file->GetItemCount() : 0;
    const int64_t loggerCount = t->dataCount[static_cast<size_t>(index)];
    return kx::LastDataPositionOf(
        t->GetTabType(), loggerCount, t->dataCount[static_cast<size_t>(index)], records);
}

int64_t CTessaviewView::PositionToTime(int axis, int64_t index, int window, int tab) const {
    if (index == -1) index = GetLastDataPosition(window, tab, -1);
    return index == -1 ? -1 : SampleIndexToTime(axis, index, window, tab, -1);
}

int CTessaviewView::SetScreenStart(int64_t position, int screen, int window, int tab) {
    if (m_bDrawLock != 0 || (screen != 0 && screen != 1) || position < 0) return 0;
    CTabEx* t = GetTab(window, tab);
    if (t == nullptr || !kx::IsRequestTabType(t->GetTabType())) return 0;
    t->SetScreenPosition(position, screen);
    t->SetScreenRequest(screen);
    // The screen is read again at its next request (its data-request counter moved on).
    ++ScreenState(*t).requested[static_cast<size_t>(screen)];
    if (screen == 0 && IsScreenHeld()) {
        t->SetScreenPosition(position, 3);
        t->SetScreenRedraw(1, 3);
    }
    return 1;
}

int CTessaviewView::ShowFromSample(int axis, int64_t position, int window, int tab, int follow) {
    if (m_bDrawLock != 0 || position < 0 || (axis != 0 && axis != 1 && axis != 3)) return 0;
    const int w = window == -1 ? GetActiveWindowIndex() : window;
    if (w < 0 || w > 3) return 0;
    CWindowEx* object = axis == 1 ? GetTimeLineWindow(w) : axis == 3 ? m_pPrintWindow : GetWaveDrawer(w);
    CTabEx* t = GetTab(window, tab);
    if (object == nullptr || t == nullptr) return 0;
    const int index = t->GetCurrentChannel();
    if (index < 0 || index >= static_cast<int>(t->dataCount.size())) return 0;
    RefreshTabDataCounts(*t);
    // Never a sample beyond the records: the last one is shown instead.
    const int64_t shown = kx::ClampShowPosition(position, t->dataCount[static_cast<size_t>(index)]);
    if (shown < 0) return 0;
    const int64_t time = PositionToTime(axis == 3 ? 0 : axis, shown, window, tab);
    if (CButtonEx* bar = object->GetSystemButtons(); bar && bar->GetCount() > 9 && time != -1)
        bar->SetScrollValue(9, time);
    if (time != -1) {
        ScreenState(*t).axisStart[static_cast<size_t>(axis == 1 ? 1 : 0)] = time;
        if (axis != 1) t->shownTime = time;
    }
    t->Screen(axis == 1 ? 1 : 0).shown = shown;
    // The time line's "V" band marks where the wave window starts.
    if (axis != 1 && follow == 1) {
        const int v = GetTimeLineCursorSlot(3, w);
        if (v >= 0) SetCursorPosition(shown, v, w, 0);
    }
    SetScreenStart(shown, axis == 1 ? 1 : 0, window, tab);
    return 1;
}

void CTessaviewView::RefreshTabDataCounts(CTabEx& tab) const {
    // A recorded tab's channels hold what their unit's file holds.
    if (!kx::IsRequestTabType(tab.GetTabType())) return;
    for (int i = 0; i < tab.GetChannelCount() && i < kx::kTabChannels; ++i) {
        const CTabChannel* c = tab.GetChannel(i);
        const CSettingParam* settings = c ? GetSettingParamOfSlot(c->deviceSlot) : nullptr;
        if (settings != nullptr && settings->GetRecord() != nullptr)
            tab.dataCount[static_cast<size_t>(i)] = settings->GetRecord()->counts;
    }
}

int CTessaviewView::ChangeTimeDiv(int axis, int step, int direction, int window, int64_t position) {
    // A step out of the division table is refused before anything is asked of the logger.
    if (!kx::IsTimeDivStepValid(step) || (axis != 0 && axis != 1)) return 0;
    CTabEx* t = GetTab(window, -1);
    if (t == nullptr) return 0;
    const CTabChannel* c = t->GetChannel(t->GetCurrentChannel());
    CSlaveTable* table = c ? GetSlaveTable(c->deviceSlot) : nullptr;
    int64_t anchor = position;
    int64_t column = 0;
    if (step != kx::kTimeDivMaxCode && position == -1) {
        // Without a given position the screen's start stays put when one sample spans half the
        // window; otherwise the sample in the middle keeps the middle column.
        anchor = t->GetScreenPosition(axis == 1 ? 1 : 0);
        const int w = window == -1 ? GetActiveWindowIndex() : window;
        const CWindowEx* pane =
            w >= 0 && w < 4 ? m_WindowRecord[static_cast<size_t>(w)].panes[axis == 1 ? 3 : 2] : nullptr;
        const int64_t width = pane ? pane->GetClientSize().cx : 0;
        const int64_t start = SampleIndexToTime(axis, anchor, window, -1, -1);
        const int64_t next = SampleIndexToTime(axis, anchor + 1, window, -1, -1);
        if (anchor >= 0 && start >= 0 && width > 0 && next - start < width / 2) {
            anchor = TimeToSampleIndex(axis, start + width / 2, window, -1, -1);
            column = width / 2;
        }
    }
    // The fields the dispatcher hands back to the view (window, axis, step, direction, the anchor
    // as int4:int5 and its column as int6:int7); the window is resolved now, so the request acts on
    // the window it was made for.
    auto request = std::make_unique<stFunctionParam>();
    request->form = 4;
    request->channel = window == -1 ? GetActiveWindowIndex() : window;
    request->unit = axis;
    request->code = step;
    request->value = direction;
    request->SetInt45(anchor);
    request->SetInt67(column);
    request->position = anchor;
    if (table != nullptr)
        table->QueueCommand(axis == 0 ? kx::kCmdExTimediv : kx::kCmdExTimedivTimeline,
                            0,
                            std::move(request),
                            std::unique_ptr<stFunctionParam>(),
                            reinterpret_cast<uintptr_t>(t),
                            reinterpret_cast<uintptr_t>(t),
                            0);
    m_redraws.Raise(1);
    return 1;
}

int CTessaviewView::ZoomTimeIn(int axis, int window) {
    return ChangeTimeDiv(axis, 0, 1, window, -1);
}

int CTessaviewView::ZoomTimeOut(int axis, int window) {
    return ChangeTimeDiv(axis, 0, 0, window, -1);
}

int CTessaviewView::SetTimeDivAll(int axis, int64_t first, int64_t last, int window) {
    CTabEx* t = GetTab(window, -1);
    if (t == nullptr || (axis != 0 && axis != 1) || kx::IsLiveTabType(t->GetTabType())) return 0;
    const int w = window == -1 ? GetActiveWindowIndex() : window;
    const CWindowEx* pane =
        w >= 0 && w < 4 ? m_WindowRecord[static_cast<size_t>(w)].panes[axis == 1 ? 3 : 2] : nullptr;
    if (pane == nullptr) return 0;
    const CTabChannel* c = t->GetChannel(t->GetCurrentChannel());
    const CSettingParam* settings = c ? GetSettingParamOfSlot(c->deviceSlot) : nullptr;
    const int64_t sampling = settings ? kx::SamplingIntervalMicros(settings->GetSamplingIndex()) : 0;
    const int64_t range = last > first ? last - first : first - last;
    // Without a sampling interval the row is 0: one step toward longer divisions.
    const int row = kx::ChooseTimeDivRowForRange(sampling, range, pane->GetClientSize().cx);
    ChangeTimeDiv(axis, row, 0, window, std::min(first, last));
    return row;
}
