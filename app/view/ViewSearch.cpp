// The data search from the view's side: what the search dialog shows of a tab, the search itself
// (run on the dialog's worker, from the active cursor), and the cursor's move to the record found,
// scrolled into the window when it lies outside.
#include <algorithm>
#include <cstdio>

#include "app/view/TessaviewView.h"
#include "app/view/ViewCalcChannel.h"
#include "auxdialogs/SearchDialogForm.h"
#include "connections/MasterTable.h"
#include "core/hub/DataEx.h"
#include "core/hub/HubDefaults.h"
#include "core/records/TimeRecords.h"
#include "settings/SettingParam.h"
#include "tabs/model/TabChannel.h"
#include "tabs/model/TabEx.h"
#include "uikit/WindowEx.h"
#include "vocabulary/Codes.h"
#include "waveform/SearchEx.h"

namespace {

// The tab is still one of the windows' tabs (a tab may go while its search dialog is open).
bool IsShownTab(const CTessaviewView& view, const CTabEx* tab) {
    for (int w = 0; w < 4; ++w)
        for (int t = 0; t < view.GetTabCount(w); ++t)
            if (view.GetTab(w, t) == tab) return true;
    return false;
}

}  // namespace

kx::SearchContext CTessaviewView::MakeSearchContext(CTabEx& tab) {
    kx::SearchContext context;
    context.block = &tab.search;
    context.currentChannel = std::max(0, tab.GetCurrentChannel());
    for (int i = 0; i < tab.GetChannelCount(); ++i) {
        const CTabChannel* c = tab.GetChannel(i);
        kx::SearchTabChannel channel;
        if (c != nullptr) {
            // A calculated channel shows its label ("CH1-1 + CH1-2"), a measured one its name.
            const std::wstring label =
                c->calcIndex >= 0 ? kx::GetCalcChannelLabel(*this, tab, i) : c->texts[1];
            channel.name = label.empty() ? c->deviceName : label;
            channel.kind = c->dataOrderKind == kx::kDataPulse   ? 2
                           : c->dataOrderKind == kx::kDataLogic ? 3
                                                                : 1;
            channel.dataKind = c->dataOrderKind;
            channel.slot = c->deviceSlot;
            channel.itemSize = c->logicBits > 0 ? c->logicBits : 8;
        }
        context.channels.push_back(channel);
    }
    const CTabChannel* current = tab.GetChannel(context.currentChannel);
    const CSettingParam* settings = current ? GetSettingParamOfSlot(current->deviceSlot) : nullptr;
    if (settings != nullptr && settings->GetRecord() != nullptr) {
        context.modelId = settings->GetRecord()->modelId;
        context.externalSampling = settings->GetRecord()->externalSampling == 2;
    }
    // The search starts from and moves the active window's active cursor: B when it is not "A".
    const WindowRecord* record = GetWindowRecord(GetActiveWindowIndex());
    context.cursorB =
        record != nullptr && record->cursors != nullptr && record->cursors->GetActiveCursor() != L"A";
    // The Date default: the recording start of the channel's unit, with milliseconds and
    // microseconds after the decimal mark.
    context.dateText = [this, &tab](int channel) -> std::wstring {
        const CTabChannel* c = tab.GetChannel(channel);
        const CSettingParam* s = c ? GetSettingParamOfSlot(c->deviceSlot) : nullptr;
        if (s == nullptr || s->GetRecord() == nullptr) return L"";
        const int64_t start = s->GetRecord()->startTime;
        stSystemTime time;
        if (!FileTimeToSystemTimeKx(stFileTime{static_cast<uint64_t>(start)}, time)) return L"";
        wchar_t fraction[16];
        std::swprintf(fraction,
                      16,
                      L"%03d %03d",
                      static_cast<int>((start / 10000) % 1000),
                      static_cast<int>((start / 10) % 1000));
        const bool comma = m_pDataEx != nullptr && m_pDataEx->GetWorkerSettings().DecimalMark == 2;
        return FormatDateTimeBySetting(time) + (comma ? L"," : L".") + fraction;
    };
    return context;
}

int64_t CTessaviewView::SearchTabData(CTabEx* tab, const std::atomic<int>& cancel, int direction, int cursor,
                                      kx::ISearchProgress* progress) {
    if (tab == nullptr || !IsShownTab(*this, tab)) return -1;
    const int current = std::clamp(tab->GetCurrentChannel(), 0, kx::kTabChannels - 1);
    const int64_t from = cursor == 1 ? tab->GetCursorB() : tab->GetCursorA();
    // Next starts after the cursor; the engine's backward walk reads the records before its start,
    // so previous starts at the cursor itself (the record just before it is looked at).
    const int64_t start = direction == 1 ? from + 1 : from;
    // Outside the data: nothing is searched.
    int64_t count = tab->dataCount[static_cast<size_t>(current)];
    if (count <= 0) {
        // Nothing drawn yet: the unit's record count.
        const CSettingParam* settings = GetSettingParamOfSlot(tab->GetChannelDevice(-1));
        if (settings != nullptr && settings->GetRecord() != nullptr) count = settings->GetRecord()->counts;
    }
    if (start < 0 || start >= count || (direction != 1 && start == 0)) return -1;
    CSearchEx search(tab, GetMasterTable());
    return search.Search(&cancel, start, direction == 1 ? 1 : 0, progress);
}

int CTessaviewView::MoveCursorToFind(CTabEx* tab, int64_t position, int cursor) {
    if (tab == nullptr || position < 0 || !IsShownTab(*this, tab)) return 0;
    if (cursor == 1)
        tab->SetCursorB(position, 1);
    else
        tab->SetCursorA(position, 1);
    // Outside the shown range the window starts a little before the find.
    int window = -1;
    for (int w = 0; w < 4 && window < 0; ++w)
        if (GetTab(w, GetSelectedTabIndex(w)) == tab) window = w;
    const int64_t start = tab->GetScreenPosition(0);
    int64_t shownLast = start;
    if (window >= 0) {
        const CWindowEx* pane = m_WindowRecord[static_cast<size_t>(window)].panes[2];
        const int64_t width = pane ? pane->GetClientSize().cx : 0;
        const int64_t first = SampleIndexToTime(0, start, window, -1, -1);
        if (width > 0 && first >= 0) shownLast = TimeToSampleIndex(0, first + width, window, -1, -1);
    }
    if (position < start || position > shownLast) {
        const int64_t lead = std::max<int64_t>(0, (shownLast - start) / 10);
        // The find lies within the records: the screen starts there without the drawn-count clamp.
        const int64_t at = std::max<int64_t>(0, position - lead);
        if (window < 0 || SetScreenStart(at, 0, window, -1) == 0) tab->SetScreenPosition(at, 0);
    }
    for (int s = 0; s < 4; ++s) tab->SetScreenRedraw(1, s);
    RequestWindowRedraw(1, window);
    return 1;
}
