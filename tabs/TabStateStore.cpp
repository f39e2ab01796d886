/*
 * Carries what a tab shows (window, time scales, cursors, stretches, list filters) between the
 * open tabs and the settings record, in both directions. Storing goes through the device manager:
 * each logger tab is captured into the manager's entry with its logger's identity, and the
 * manager's entries are then packed into the record. Restoring reads the record, finds each
 * logger's present slot by that identity, makes the tab, fills its channels and only then applies
 * the saved view. The environment methods at the end answer the header writers by slot from the
 * same windows and master table, and capture group tabs with the same view code.
 */
#include "tabs/TabStateStore.h"

#include <algorithm>
#include <memory>

#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "core/records/DataColumn.h"
#include "settings/SettingParam.h"
#include "tabs/TabWindowEx.h"
#include "tabs/chlist/ChListEx.h"
#include "tabs/model/DeviceManager.h"
#include "tabs/model/TabEx.h"

namespace kx {

namespace {

constexpr const wchar_t* kFilterNames[] = {L"NOP", L"RESET", L"CHON", L"CHOFF", L"CHALARM"};

// The entry holds its settings as an untyped pointer, so the deleter is fixed here, while the type
// is known, and releases the copy through the factory that made it. No settings, or a failed copy,
// gives an empty pointer.
std::shared_ptr<void> SettingsCopy(const CSettingParam* live) {
    if (!live) return nullptr;
    CSettingParam* copy = CSettingParam::FactoryCopy(live);
    if (!copy) return nullptr;
    return std::shared_ptr<CSettingParam>(copy, [](CSettingParam* s) { CSettingParam::DeleteFactory(s); });
}

// Compares counts only, not channel by channel: saved settings fit when enabled channels, units
// and channels of each kind agree in number. Settings without a record on either side never fit.
bool Fits(const CSettingParam& a, const CSettingParam& b) {
    const stDeviceSetting* x = a.GetRecord();
    const stDeviceSetting* y = b.GetRecord();
    if (!x || !y) return false;
    return a.CountChannelsOn() == b.CountChannelsOn() && x->units.size() == y->units.size() &&
           x->channelCount == y->channelCount && x->logicChannelCount == y->logicChannelCount &&
           x->pulseChannelCount == y->pulseChannelCount && a.CountAnalogUnits() == b.CountAnalogUnits() &&
           a.CountLogicPulseUnits() == b.CountLogicPulseUnits();
}

// The window a saved entry's tab goes to (its display value is the window number from 1).
int WindowOfEntry(int displayValue) {
    // For example 2 gives window 1; 0 or a number above the last window falls back to window 0, so
    // a damaged entry still gets a tab.
    return displayValue >= 1 && displayValue <= kDisplayWindows ? displayValue - 1 : 0;
}

}  // namespace

// Any number outside 1 to 4, 0 included, is stored as RESET, which reads back as the filter for
// all channels.
const wchar_t* ListFilterName(int filter) {
    return filter >= 1 && filter <= 4 ? kFilterNames[filter] : kFilterNames[1];
}

// Names other than these three, an empty one included, mean all channels, so an unknown text in
// the record hides nothing.
int ListFilterOfName(const std::wstring& name) {
    if (name == L"CHON") return kFilterEffective;
    if (name == L"CHOFF") return kFilterInvalid;
    if (name == L"CHALARM") return kFilterAlarm;
    return kFilterAll;
}

// The counterpart of RestoreTabView: the edit fields have no fixed meaning of their own, so both
// functions must keep the same assignment of tab values to them.
void CaptureTabView(CTabEx& tab, stEntryView& view) {
    for (size_t k = 0; k < view.ChildWindowView.size(); ++k)
        view.ChildWindowView[k] = tab.paneState[k] == 1 ? 1 : 0;
    view.WaveType = tab.GetWaveKind();
    view.YT_CursorA = tab.GetCursorA();
    view.YT_CursorB = tab.GetCursorB();
    view.CursorLink = tab.cursorLinkMode;
    // The list is refilled to its full size first, so channels past the tab's count leave default
    // records, which the restore passes over. The writes below rely on the tab having at most
    // kTabChannels channels.
    view.StretchChannels.assign(kTabChannels, stStretchRecord{});
    for (int i = 0; i < tab.GetChannelCount(); ++i) {
        const CTabChannel& c = *tab.GetChannel(i);
        stStretchRecord& r = view.StretchChannels[static_cast<size_t>(i)];
        r.stretch1 = c.stretchTop;
        r.stretch2 = c.stretchBottom;
        r.edit1 = c.effective;
        r.edit2 = c.secondSwitch;
        r.edit3 = c.editScaleValue;
    }
    view.StretchXy.assign(kTabXyRecords, stStretchRecord{});
    for (int k = 0; k < kTabXyRecords; ++k) {
        const stXyDisplayRecord& x = *tab.GetXyDisplayRecord(k);
        stStretchRecord& r = view.StretchXy[static_cast<size_t>(k)];
        r.stretch1 = x.stretchTop;
        r.stretch2 = x.stretchBottom;
        r.edit1 = x.editScaleSwitch;
        r.edit2 = x.editScaleMode;
        r.editFlag = x.editScaleMode == 1 ? 1 : 0;
    }
    for (int k = 0; k < 3; ++k) view.ListFilter[static_cast<size_t>(k)] = ListFilterName(tab.listFilter[k]);
}

// Returns 0 when the saved settings do not fit the live ones and 1 otherwise. Without saved or
// live settings there is nothing to compare, and the view is applied as it stands.
int RestoreTabView(CTabEx& tab, const stEntryView& view, const CSettingParam* saved) {
    CMasterTable* table = tab.GetMasterTable();
    // Channel 0 stands for the whole tab, which holds only for a logger tab; a group tab mixes
    // loggers and so gets no live settings below.
    const int slot = tab.GetChannelDevice(0);
    CSettingParam* live =
        table && slot >= 0 && !IsGroupTabType(tab.GetTabType()) ? table->GetSettingParam(slot) : nullptr;
    // Must come before the first change: a refused view leaves the tab exactly as it was.
    if (saved && live && !Fits(*saved, *live)) return 0;
    // The saved settings' colours, captions and spans, kind by kind.
    if (saved && live)
        for (int i = 0; i < tab.GetChannelCount(); ++i) tab.InitChannelDisplay(i, saved, 0);
    // A wave kind outside the known range leaves the tab on its present one.
    if (view.WaveType >= kWaveYt && view.WaveType <= kWaveFft) tab.SetWaveKind(view.WaveType);
    tab.SetCursorA(view.YT_CursorA, 1);
    tab.SetCursorB(view.YT_CursorB, 1);
    tab.cursorLinkMode = view.CursorLink;
    const stStretchRecord none;
    for (int i = 0; i < tab.GetChannelCount(); ++i) {
        if (static_cast<size_t>(i) >= view.StretchChannels.size()) break;
        const stStretchRecord& r = view.StretchChannels[static_cast<size_t>(i)];
        // A default record counts as nothing saved, so the channel keeps the values it was built
        // with.
        if (r == none) continue;
        CTabChannel& c = *tab.GetChannel(i);
        c.stretchTop = r.stretch1;
        c.stretchBottom = r.stretch2;
        c.effective = r.edit1;
        c.secondSwitch = r.edit2;
        c.editScaleValue = r.edit3;
        // The display record holds its own copy of these values, so it is written together with
        // the channel; otherwise the two would disagree.
        if (stYtDisplayRecord* yt = tab.GetYtDisplayRecord(i)) {
            yt->stretchTop = r.stretch1;
            yt->stretchBottom = r.stretch2;
            yt->editScaleValue = r.edit3;
            yt->editScaleSwitch = r.edit2;
            yt->editScaleMode = r.edit1;
        }
    }
    for (int k = 0; k < kTabXyRecords && static_cast<size_t>(k) < view.StretchXy.size(); ++k) {
        const stStretchRecord& r = view.StretchXy[static_cast<size_t>(k)];
        stXyDisplayRecord& x = *tab.GetXyDisplayRecord(k);
        x.stretchTop = r.stretch1;
        x.stretchBottom = r.stretch2;
        x.editScaleSwitch = r.edit1;
        // The flag wins over the stored mode: flag 1 with edit2 at 0 still gives mode 1. Records
        // from CaptureTabView have both in agreement.
        x.editScaleMode = r.editFlag == 1 ? 1 : r.edit2;
    }
    for (int k = 0; k < 3; ++k) tab.listFilter[k] = ListFilterOfName(view.ListFilter[static_cast<size_t>(k)]);
    // The filter of the tab's own wave kind decides which channels the list shows.
    const int filter = tab.listFilter[std::clamp(tab.GetWaveKind(), 1, 3) - 1];
    // Only these two filters touch the visibility; under the others the flags stay as they are.
    // The tests are not exact opposites: an effective value of 2 would pass both.
    for (int i = 0; i < tab.GetChannelCount(); ++i) {
        CTabChannel& c = *tab.GetChannel(i);
        if (filter == kFilterEffective)
            c.filterVisible = c.effective != 0;
        else if (filter == kFilterInvalid)
            c.filterVisible = c.effective != 1;
    }
    tab.RequestRecount();
    tab.FixCurrentChannel();
    return 1;
}

// Window and tab index count from 0 while the display value counts from 1, so window 0 is kept as
// 1, the form WindowOfEntry turns back.
GroupTabState CaptureGroupTab(CTabEx& tab, int window, int tabIndex, CMasterTable& table) {
    GroupTabState g;
    g.window = window;
    g.tab = tabIndex;
    g.kind = tab.GetTabType();
    g.displayValue = window + 1;
    g.entry.TimeDiv = tab.screen0TimeDiv;
    g.entry.TimeDivLine = tab.screen1TimeDiv;
    CaptureTabView(tab, g.entry.View);
    for (int i = 0; i < tab.GetChannelCount(); ++i) {
        const CTabChannel& c = *tab.GetChannel(i);
        const int slot = c.deviceSlot;
        if (slot < 0 || slot > 49) continue;
        // Tried again for each channel until one yields settings, so the group takes those of its
        // first channel whose logger has any.
        if (!g.settings) g.settings = table.GetSettingParam(slot);
        g.channels.push_back({table.GetSlot(slot).identity, slot, c.dataOrderKind, c.channelNumber});
        // Pushed together with the channel record above, so both lists have the same length and
        // order; a channel without a valid slot is left out of both.
        g.calcChannels.push_back({c.calcIndex, slot});
    }
    return g;
}

void StoreEnabledCalcChannels(const CSettingParam& live, stDeviceEntry& entry) {
    std::vector<stCalcChannel> enabled;
    for (const stCalcChannel& d : live.calcChannels)
        if (d.enabled == 1) enabled.push_back(d);
    entry.CalcChannels = std::move(enabled);
}

// Works in two steps, tabs into the manager's entries and then entries into the record, and
// returns the number of entries stored.
int StoreTabState(CDataEx& hub, CTabDeviceManager& manager, CTabWindowCtrlEx& windows, CMasterTable& table) {
    for (int w = 0; w < kDisplayWindows; ++w) {
        CTabWindowEx* bar = windows.GetWindow(w);
        for (int t = 0; bar && t < bar->GetTabCount(); ++t) {
            CTabEx* tab = bar->GetTab(t);
            // Group tabs have no single logger to key an entry by. Group entries reach the record
            // only if the manager already holds them.
            if (!tab || IsGroupTabType(tab->GetTabType())) continue;
            const int slot = tab->GetChannelDevice(0);
            if (slot < 0 || slot > 49 || !table.GetSlaveTable(slot)) continue;
            const std::wstring& identity = table.GetSlot(slot).identity;
            if (identity.empty()) continue;
            // The identity is the key, so two tabs of one logger share an entry, and the later one
            // in window and tab order overwrites the earlier.
            int index = manager.FindDeviceByKey(identity);
            if (index < 0) {
                stDeviceEntry fresh;
                stDeviceEntry::Reset(fresh);
                fresh.KeyCode = identity;
                fresh.IF = table.GetSlot(slot).IF;
                fresh.ST = 4;
                fresh.Slave = slot;
                index = manager.AddDevice(fresh);
            }
            stDeviceEntry* entry = manager.GetDeviceEntryPtr(index);
            if (!entry) continue;
            entry->Slave = slot;
            entry->MultiWindow = w + 1;
            entry->TimeDiv = tab->screen0TimeDiv;
            entry->TimeDivLine = tab->screen1TimeDiv;
            // A copy rather than the live object, so later changes to the logger's settings do not
            // alter what was saved with this view.
            entry->Setting = SettingsCopy(table.GetSettingParam(slot));
            CaptureTabView(*tab, entry->View);
            // The logger's calculated channels as its condition file keeps them (the enabled ones):
            // a later connection by hand gets them back from the entry.
            if (const CSettingParam* live = table.GetSettingParam(slot))
                StoreEnabledCalcChannels(*live, *entry);
        }
    }
    AppSettingsRecord& record = *hub.GetIniFile();
    // An empty key marks a free entry for RestoreTabState. Clearing all of them first matters when
    // fewer are stored than before: after five and then three, the last two would otherwise come
    // back as tabs.
    for (stDeviceEntry& e : record.Device) e.KeyCode.clear();
    int stored = 0;
    // Entries in use are packed to the front without gaps; once the record is full, the remaining
    // ones are not stored.
    for (int k = 0; k < kTabDeviceEntries && stored < kDeviceEntryCount; ++k) {
        const stDeviceEntry& e = manager.GetDeviceEntry(k);
        if (!e.InUse || e.KeyCode.empty()) continue;
        record.Device[static_cast<size_t>(stored++)] = e;
    }
    return stored;
}

// Returns the number of tabs made. A tab counts even if its saved view was refused; it then keeps
// the channels and time scales set before.
int RestoreTabState(const AppSettingsRecord& record, CTabDeviceManager& manager, CTabWindowCtrlEx& windows,
                    CMasterTable& table) {
    int made = 0;
    auto addTab = [&](int window, int type) -> CTabEx* {
        CTabWindowEx* bar = windows.GetWindow(window);
        if (!bar) return nullptr;
        if (bar->GetLayoutPosition() == 0 && windows.SplitWindow(1, 1) != -1) windows.SplitWindow(1, 0);
        const int index = windows.AddTabChecked(window, type, 1);
        return index >= 0 ? windows.GetTab(window, index) : nullptr;
    };
    // Logger tabs first: group channels need their loggers.
    for (const stDeviceEntry& e : record.Device) {
        if (e.KeyCode.empty() || e.IF == kIfGroupFirst) continue;
        // The saved slot is not used, since the logger may now sit elsewhere: stored from slot 3
        // and connected again at 5, it is found at 5, and the copy below gets that number.
        const int slot = table.FindSlotByIdentity(e.KeyCode);
        if (slot < 0 || !table.GetSlaveTable(slot)) continue;
        if (manager.FindDeviceByKey(e.KeyCode) < 0) {
            stDeviceEntry copy = e;
            copy.Slave = slot;
            manager.AddDevice(copy);
        }
        CTabEx* tab = addTab(WindowOfEntry(e.MultiWindow), table.GetSlot(slot).IF);
        if (!tab) continue;
        // The channels must exist before RestoreTabView, which reads channel 0's device and
        // applies the saved records channel by channel.
        tab->RebuildChannels(slot, 1);
        // A time scale of 0 means none was saved, so the new tab keeps its own.
        if (e.TimeDiv != 0) tab->SetScreen0Setting(e.TimeDiv);
        if (e.TimeDivLine != 0) tab->SetScreen1Setting(e.TimeDivLine);
        RestoreTabView(*tab, e.View, static_cast<const CSettingParam*>(e.Setting.get()));
        ++made;
    }
    for (const stDeviceEntry& e : record.Device) {
        if (e.KeyCode.empty() || e.IF != kIfGroupFirst || e.GroupChannels.empty()) continue;
        CTabEx* tab = addTab(WindowOfEntry(e.MultiWindow), kTabTypeEmptyGroup);
        if (!tab) continue;
        // One id is drawn for the whole group, so all its channels are added under the same
        // number.
        const int64_t addId = NextChannelAddId();
        for (const stGroupChannel& g : e.GroupChannels) {
            if (g.kind < 1 || g.kind > 3) continue;
            const int slot = table.FindSlotByIdentity(g.key);
            // A channel of a logger that is not connected (or a record from a damaged file) is left out.
            if (slot < 0 || !table.GetSlaveTable(slot)) continue;
            tab->AddUnitChannel(addId, slot, g.kind, g.channel, -1, -1, -1);
        }
        if (e.TimeDiv != 0) tab->SetScreen0Setting(e.TimeDiv);
        if (e.TimeDivLine != 0) tab->SetScreen1Setting(e.TimeDivLine);
        // No saved settings are passed for a group, so the fit check is skipped and only the view
        // is applied.
        RestoreTabView(*tab, e.View, nullptr);
        ++made;
    }
    return made;
}

// ---------------------------------------------------------------- the header writers' environment

bool CTabHeaderEnvironment::FindTabOfSlot(int slot, stHeaderTab& out) {
    if (!m_windows) return false;
    const TabPlace place = m_windows->LocateDevice(slot);
    CTabEx* tab = place.first >= 0 ? m_windows->GetTab(place.first, place.second) : nullptr;
    if (!tab) {
        // A tab whose first channel is the logger's (its current channel may be another's).
        for (int w = 0; w < kDisplayWindows && !tab; ++w)
            for (int t = 0; t < m_windows->GetTabCount(w) && !tab; ++t)
                if (CTabEx* candidate = m_windows->GetTab(w, t); candidate &&
                                                                 !IsGroupTabType(candidate->GetTabType()) &&
                                                                 candidate->GetChannelDevice(0) == slot)
                    tab = candidate;
    }
    if (!tab) return false;
    // The output is filled only once a tab is found; on a false return it still holds what the
    // caller put there.
    out.kind = tab->GetTabType();
    out.currentChannel = tab->GetCurrentChannel();
    out.channels.clear();
    for (int i = 0; i < tab->GetChannelCount(); ++i)
        out.channels.push_back({tab->GetChannel(i)->calcIndex, tab->GetChannelDevice(i)});
    return true;
}

CSettingParam* CTabHeaderEnvironment::GetSlotSettings(int slot) {
    return m_table && slot >= 0 && slot <= 49 ? m_table->GetSettingParam(slot) : nullptr;
}

bool CTabHeaderEnvironment::HasConnection(int slot) {
    return m_table && slot >= 0 && slot <= 49 && m_table->GetSlaveTable(slot) != nullptr;
}

// On false neither the state nor the partner slot has been written, so the caller must not read
// them.
bool CTabHeaderEnvironment::GetDualSampling(int slot, stDualSamplingState& state, int& partnerSlot) {
    CSlaveTable* window = m_table && slot >= 0 && slot <= 49 ? m_table->GetSlaveTable(slot) : nullptr;
    if (window == nullptr) return false;
    window->GetDualSamplingState(state);
    partnerSlot = window->GetListOwnerSlot();
    return true;
}

void CTabHeaderEnvironment::WriteLog(int, bool, const std::wstring& line) {
    m_lines.push_back(line);
}

int CTabHeaderEnvironment::FindSlotByIdentity(const std::wstring& identity) {
    return m_table ? m_table->FindSlotByIdentity(identity) : -1;
}

int CTabHeaderEnvironment::GetParentSlot(int slot) {
    return m_table && slot >= 0 && slot <= 49 ? m_table->FindChainHead(slot) : -1;
}

// The list is emptied before the checks, so without windows or a table the caller gets no groups
// rather than old ones.
void CTabHeaderEnvironment::GetGroupTabs(std::vector<GroupTabState>& tabs) {
    tabs.clear();
    if (!m_windows || !m_table) return;
    for (int w = 0; w < kDisplayWindows; ++w)
        for (int t = 0; t < m_windows->GetTabCount(w); ++t) {
            CTabEx* tab = m_windows->GetTab(w, t);
            // A missing tab gets type -1, meant to fall outside the range of group types tested
            // next, so no null tab is captured.
            const int type = tab ? tab->GetTabType() : -1;
            if (type >= kTabTypeLiveGroup && type <= kTabTypeCombined)
                tabs.push_back(CaptureGroupTab(*tab, w, t, *m_table));
        }
}

}  // namespace kx
