// The connection screen's kept places, the saved entries' live state, the tabs of a slot and the
// active tab as the toolkit reads it (ViewStateParts.h).
#include "app/view/ViewStateParts.h"

#include "app/view/TessaviewView.h"
#include "app/view/ViewLoggerRules.h"
#include "connections/SlaveTable.h"
#include "settings/SettingParam.h"
#include "tabs/TabWindowEx.h"
#include "tabs/chlist/ChListEx.h"
#include "tabs/model/DeviceManager.h"
#include "tabs/model/TabEx.h"
#include "uikit/ButtonEx.h"
#include "uikit/WindowEx.h"

namespace kx::view {

namespace {

// The largest 32-bit signed int. ResetLimitedScreen compares it for equality, so even a limit of
// 0x7FFFFFFE still counts as a limit.
constexpr int kUnlimitedRecords = 0x7FFFFFFF;  // the record count while dual sampling runs

// Null when the set lacks the button. A non-null result also means that the set itself exists, so
// the callers below use view.ConnectButtons() again without another test.
CButtonExItem* ConnectRecord(const CTessaviewView& view, int button) {
    CButtonEx* set = view.ConnectButtons();
    return HasButton(set, button) ? set->GetRecord(button) : nullptr;
}

// The tab manager's entry of a slot (its mail flag is the entry's own).
const stDeviceEntry* EntryOfSlot(const CTessaviewView& view, int slot) {
    CTabDeviceManager* manager = view.GetTabDeviceManager();
    // Without a manager the index stays -1, so the index test below also guards the manager
    // pointer.
    const int index = manager ? manager->FindDevice(slot) : -1;
    return index >= 0 ? manager->GetDeviceEntryPtr(index) : nullptr;
}

// One matching channel is enough: a tab with channels of slots 2 and 5 counts for both slots.
bool ShowsSlot(const CTabEx& tab, int slot) {
    for (int i = 0; i < tab.GetChannelCount(); ++i)
        if (const CTabChannel* c = tab.GetChannel(i); c && c->deviceSlot == slot) return true;
    return false;
}

}  // namespace

// On false pos keeps what the caller put there.
bool ConnectButtonPos(const CTessaviewView& view, int button, kx::stIntPoint& pos) {
    if (ConnectRecord(view, button) == nullptr) return false;
    const kx::PointI at = view.ConnectButtons()->GetButtonXY(button);
    pos = {at.x, at.y};
    return true;
}

void PlaceConnectButton(CTessaviewView& view, int button, const kx::stIntPoint& pos) {
    if (ConnectRecord(view, button) == nullptr) return;
    CButtonEx& set = *view.ConnectButtons();
    set.SetButtonXY(button, pos.x, pos.y);
    set.Invalidate(button);
    // A set without a window still keeps the new position; only the redraw is left out.
    if (CWindowEx* window = set.GetWindow()) window->RaiseRedraw();
}

// Changes only the record and raises no redraw; PlaceConnectButton does that when it places the
// button afterwards.
void ResetTrashButton(CTessaviewView& view) {
    if (CButtonExItem* trash = ConnectRecord(view, kTrashButton)) {
        trash->value = 0;
        trash->dirty = 1;
    }
}

bool ConnectLayoutMetrics(const CTessaviewView& view, kx::stLayoutMetrics& metrics) {
    const CButtonEx* set = view.ConnectButtons();
    const CWindowEx* window = set ? set->GetWindow() : nullptr;
    // A window with no width or height yet counts as no layout at all, and metrics stays
    // untouched.
    if (window == nullptr || window->GetWidth() <= 0 || window->GetHeight() <= 0) return false;
    metrics.width = window->GetWidth();
    metrics.height = window->GetHeight();
    metrics.left = window->GetLeftMargin();
    metrics.top = window->GetTopMargin();
    metrics.right = window->GetRightMargin();
    metrics.bottom = window->GetBottomMargin();
    return true;
}

bool ConnectButtonExtent(const CTessaviewView& view, int button, int& width, int& height) {
    // Cleared before the test, so a caller that ignores the result reads 0 x 0 for a missing
    // button.
    width = height = 0;
    if (ConnectRecord(view, button) == nullptr) return false;
    const kx::SizeI size = view.ConnectButtons()->GetButtonExtent(button);
    width = size.cx;
    height = size.cy;
    return true;
}

bool SlotEntryState(const CTessaviewView& view, int slot, kx::stSlotEntryState& state) {
    const CSlaveTable* window = IsLoggerSlot(slot) ? view.GetSlaveTable(slot) : nullptr;
    const CSettingParam* settings = window ? window->GetSettingParam() : nullptr;
    // Nothing is written to state before this test, so on false the caller's values stand.
    if (settings == nullptr || settings->GetRecord() == nullptr) return false;
    const stDeviceSetting& r = *settings->GetRecord();
    const stDeviceEntry* entry = EntryOfSlot(view, slot);
    // A connected logger without an entry in the tab manager is no failure: its mail flag reads 0
    // and the rest is still filled in.
    state.mailEnable = entry ? entry->MailEnable : 0;
    state.timeDiv = r.timeDivA;
    state.timeDivLine = r.timeDivB;
    state.usbId = r.connection.usbId;
    // The link kind is asked of the connection window; the time divisions and the USB id come from
    // the settings record.
    state.interfaceKind = window->GetLinkKind();
    return true;
}

bool SlotRecordingState(const CTessaviewView& view, int slot, kx::stSlotRecordingState& state) {
    const CSlaveTable* window = IsLoggerSlot(slot) ? view.GetSlaveTable(slot) : nullptr;
    const CSettingParam* settings = window ? window->GetSettingParam() : nullptr;
    if (settings == nullptr || settings->GetRecord() == nullptr) return false;
    const stDeviceSetting& r = *settings->GetRecord();
    state.pcCaptEnable = r.pcAutoRecord;
    state.pcTransAfterRec = r.pcAutoCopy;
    state.deviceCaptEnable = r.dataRec;
    state.fileFormat = r.pcAutoWord;
    state.nameType = r.pcAutoName;
    state.filePath = r.pcSaveFolder;
    state.excel = r.excel;
    const stDeviceEntry* entry = EntryOfSlot(view, slot);
    state.mailEnable = entry ? entry->MailEnable : 0;
    // The tab's window counted from 1 (the active window for a logger without a tab).
    const CTabWindowCtrlEx* bars = view.GetTabWindows();
    // The place is a window and a tab index, both from 0; -1 in either means that no tab was
    // found.
    const kx::TabPlace place = bars ? bars->LocateDevice(slot) : kx::TabPlace{-1, -1};
    const CTabEx* tab =
        place.first >= 0 && place.second >= 0 ? view.GetTab(place.first, place.second) : nullptr;
    // A tab in window 0 gives 1, one in window 3 gives 4. Without a tab, an active window index of
    // -1 would give 0.
    state.multiWindow = (tab ? place.first : view.GetActiveWindowIndex()) + 1;
    state.hasTab = tab != nullptr;
    // Without a tab displayInts keeps its former contents, so a reader has to look at hasTab
    // first.
    if (tab)
        for (int i = 0; i < kx::kTabStoredValues; ++i)
            state.displayInts[static_cast<size_t>(i)] = tab->GetStoredValue(i);
    return true;
}

int CountTabsOfSlot(const CTessaviewView& view, int slot) {
    // Also asked by a logger's free-run thread: the bars' lock keeps their tabs while it walks them.
    const CTabWindowCtrlEx* bars = IsLoggerSlot(slot) ? view.GetTabWindows() : nullptr;
    // The test runs once for each tab, so a tab with several channels of the slot adds 1, not one
    // per channel. Without bars or for a slot outside the loggers the count is 0.
    return bars ? bars->CountTabsWhere([slot](const CTabEx& tab) { return ShowsSlot(tab, slot); }) : 0;
}

void DeleteTabsOfSlot(CTessaviewView& view, int slot) {
    if (!IsLoggerSlot(slot) || view.GetTabWindows() == nullptr) return;
    // Bounded by the tabs there are: a tab that would not go is not asked for again.
    for (int left = 4 * 34; left > 0; --left) {
        // Looked up afresh on each pass, because a deletion can shift the indices of the tabs that
        // remain. The loop ends when no tab is found, when DelTab answers 0, or after 4 * 34 = 136
        // passes.
        const kx::TabPlace place = view.GetTabWindows()->LocateDevice(slot);
        if (place.first < 0 || place.second < 0 || view.DelTab(place.first, place.second, 1) == 0) return;
    }
}

// Acts on the one tab that LocateDevice reports; further tabs showing the same slot are not sorted
// again here.
void RefreshSlotTab(CTessaviewView& view, int slot) {
    const CTabWindowCtrlEx* bars = IsLoggerSlot(slot) ? view.GetTabWindows() : nullptr;
    const kx::TabPlace place = bars ? bars->LocateDevice(slot) : kx::TabPlace{-1, -1};
    if (place.first < 0 || place.second < 0) return;
    view.SetWaveSort(1, place.first, place.second);
    view.RequestWindowRedraw(1, place.first);
}

int ActiveTabType(const CTessaviewView& view) {
    const CTabEx* tab = view.GetTab(-1, -1);
    return tab ? tab->GetTabType() : kx::kTabTypeNone;
}

int ActiveTabListKind(const CTessaviewView& view) {
    CChListEx* list = view.ChannelList();
    const int window = view.GetActiveWindowIndex();
    // The window index is tested too, since it is negative while no window is active.
    return list && window >= 0 ? list->GetCurrentTabType(window) : 0;
}

int ActiveTabFastTransState(const CTessaviewView& view) {
    const CTabEx* tab = view.GetTab(-1, -1);
    const int slot = tab ? tab->GetChannelDevice(-1) : -1;
    // Without a tab, or when its slot is no logger's, -1 is passed on in place of the stray value;
    // a null window then reads as state 0.
    const CSlaveTable* window = view.GetSlaveTable(IsLoggerSlot(slot) ? slot : -1);
    return window ? window->GetFastTransState() : 0;
}

std::wstring ActiveTabChannelInfo(const CTessaviewView& view, bool pointed) {
    CTabEx* tab = view.GetTab(-1, -1);
    CChListEx* list = view.ChannelList();
    if (tab == nullptr || list == nullptr) return {};
    // Channel 0 is a valid pointed channel, hence the test for >= 0. With pointed set, a
    // pointedChannel of 3 gives 3, while -1 falls back to -1, the current channel.
    const int channel = pointed && tab->pointedChannel >= 0 ? tab->pointedChannel : -1;
    return list->FormatBalloonInfo(*tab, channel);
}

void ResetLimitedScreen(CTessaviewView& view, int screen) {
    CTabEx* tab = view.GetTab(-1, -1);
    if (tab == nullptr || tab->GetTabType() != kx::kTabTypeFile) return;
    const CSlaveTable* window = view.GetSlaveTable(-1);
    if (window == nullptr || window->m_recordCountLimit == kUnlimitedRecords) return;
    // Moves the given screen alone and asks for no redraw.
    tab->SetScreenPosition(0, screen);
}

}  // namespace kx::view
