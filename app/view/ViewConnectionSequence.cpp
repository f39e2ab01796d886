// The connection sequence: the steps of WM_APP+0x40 that bring the saved loggers, their chains and
// tabs back after the automatic connection opened them (each step ends by setting the connect state
// the automatic-connection thread polls), the restore of one saved entry, the clean-up after an
// interruption; and the small messages of the connection machinery (0x41..0x45). Saved entries are
// copied before a step reads them: pending messages run between entries.
#include <optional>

#include "app/shell/AppFlags.h"
#include "app/view/TessaviewView.h"
#include "app/view/ViewCalcChannel.h"
#include "app/view/ViewConnectionPass.h"
#include "app/view/ViewFileCommands.h"
#include "app/view/ViewLoggerRules.h"
#include "app/view/ViewTimers.h"
#include "auxdialogs/CalcChannel.h"
#include "commands/SlaveCommand.h"
#include "connections/DualSampling.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "core/hub/SettingsLock.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "settings/CalcChannelList.h"
#include "settings/SettingParam.h"
#include "tabs/TabStateStore.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/DeviceManager.h"
#include "tabs/model/TabEx.h"
#include "uikit/ButtonEx.h"

using kx::view::IsLoggerSlot;

namespace {

constexpr int kNoResult = 9;
// Result codes handed to NoteResult. They come as two pairs, one for a run after a restart and one
// for a normal run, and IsRestartFlag picks the pair. Step 5 hands over the "all restored" code
// after its loop even if a failure was noted before it, so which code stands in the end is decided
// by NoteResult, not here.
constexpr int kAllRestoredAfterRestart = 1659;
constexpr int kRestoreFailedAfterRestart = 1660;
constexpr int kAllRestored = 1663;
constexpr int kRestoreFailed = 1664;
constexpr int kInterrupted = 1666;

// Both ends belong to the range, so the first and the last group kind count as groups.
bool IsGroupKind(int kind) {
    return kind >= kx::kIfGroupFirst && kind <= kx::kIfGroupLast;
}

// The window of a saved entry's tab (its display value counts windows from 1; 0 none).
int WindowOfDisplayValue(int value) {
    // Turns the saved 1..4 into a window index 0..3: a saved 3 gives window 2, while 0 or 5 gives
    // -1. Callers must test for the negative value before they use it as an index.
    return value >= 1 && value <= 4 ? value - 1 : -1;
}

// The link text of a connection-log line.
std::wstring LinkText(const stDeviceEntry& e) {
    switch (e.IF) {
        case kx::kIfUsb:
            return kx::FormatW(L"USB %d", e.UsbId);
        case kx::kIfCom:
            return kx::FormatW(L"COM %d", e.ComPortNo);
        case kx::kIfLan:
        case kx::kIfLanSearch:
            // A saved domain name takes the place of the numeric address in the text; the port is
            // printed in both forms.
            if (!e.DomainName.empty())
                return kx::FormatW(L"DOMAIN:%ls Port:%d", e.DomainName.c_str(), e.PortNo);
            // The highest byte of IpAddr is printed first: 0x0A0B0C0D gives the numbers 10, 11, 12
            // and 13. The mask keeps each part within 0..255 whatever the shift brings in from
            // above.
            return kx::FormatW(L"LAN IP:%d.%d.%d.%d Port:%d",
                               static_cast<int>((e.IpAddr >> 24) & 0xFF),
                               static_cast<int>((e.IpAddr >> 16) & 0xFF),
                               static_cast<int>((e.IpAddr >> 8) & 0xFF),
                               static_cast<int>(e.IpAddr & 0xFF),
                               e.PortNo);
        // Other kinds have no link text, so the log line built in step 2 would show empty brackets
        // for them.
        default:
            return {};
    }
}

}  // namespace

// ---------------------------------------------------------------- the messages

intptr_t CTessaviewView::OnConnectionSequence(uint32_t, uintptr_t wParam, intptr_t lParam) {
    // wParam is unsigned, yet one of the steps is -1. Going through the signed type of the same
    // width keeps that value negative. lParam is the index of a saved entry and is read by step 10
    // alone.
    return RunConnectionSequence(static_cast<int>(static_cast<intptr_t>(wParam)), static_cast<int>(lParam));
}

intptr_t CTessaviewView::OnShowTextMessage(uint32_t, uintptr_t wParam, intptr_t) {
    // Once the view is being destroyed no message is opened; the call still answers 1.
    if (m_pDataEx == nullptr || m_bDestroying) return 1;
    // The modal state is raised before the message and lowered after it. The two sends belong
    // together: a return added between them would leave the view in the modal state.
    m_system.SendToView(kx::WM_APP_MODAL_STATE, 1, 0);
    m_pDataEx->ShowMessage(m_pDataEx->GetText(static_cast<int>(wParam)), 0);
    m_system.SendToView(kx::WM_APP_MODAL_STATE, 0, 0);
    return 1;
}

// wParam is the logger slot and lParam the number of an event record in that logger's window, not
// the event itself. The action is read from the record, so the record has to be written before
// this message is handled.
intptr_t CTessaviewView::OnReconnectAction(uint32_t, uintptr_t wParam, intptr_t lParam) {
    const int slot = static_cast<int>(static_cast<intptr_t>(wParam));
    // Record numbers run from 0 to 9. Slot and number are checked before the window is looked up,
    // and a message that fits neither is dropped with the same answer 1.
    if (!IsLoggerSlot(slot) || lParam < 0 || lParam > 9) return 1;
    CSlaveTable* window = GetSlaveTable(slot);
    const stLinkEvent* record = window ? window->GetEventRecord(static_cast<int>(lParam)) : nullptr;
    if (record == nullptr) return 1;
    const int action = record->event;
    if (action == 1) {
        // Connected again: the logger takes back the recording switch it had, and nothing else.
        window->SetOnceFlag();
        if (CSlaveCommand* command = GetSlaveCommandOfSlot(slot)) {
            int code = 0;
            // The code is written back only if GetDataRec answers 1; with another answer the
            // starting 0 is not taken for a recording switch and nothing is sent to the logger.
            if (command->GetDataRec(code, 0) == 1) {
                window->PutDevIoLog(
                    kx::FormatW(L"Recording switch written back after a reconnection (%d)", code), 0);
                command->PutRecordingSwitchOnly(code);
            }
        }
    }
    // Tab buttons and event log follow only when SetReconnectState returns true. Of the actions
    // that get this far, 1, 3 and 4 also write a line to the connection event log; the others just
    // refresh the buttons.
    if (window->SetReconnectState(action)) {
        UpdateTabButtons();
        if (action == 1 || action == 3 || action == 4) LogConnectEvent(slot, static_cast<int>(lParam));
    }
    return 1;
}

// The value 1 starts the free-run thread and any other value pauses it. The slot is not
// range-checked here: the null test on the window is what stops a message for a slot without one.
intptr_t CTessaviewView::OnFreeRunControl(uint32_t, uintptr_t wParam, intptr_t lParam) {
    CSlaveTable* window = GetSlaveTable(static_cast<int>(static_cast<intptr_t>(wParam)));
    if (window == nullptr) return 1;
    if (lParam == 1)
        window->FreerunThreadStart();
    else
        window->FreerunThreadPause();
    return 1;
}

intptr_t CTessaviewView::OnRetryLogClosed(uint32_t, uintptr_t wParam, intptr_t lParam) {
    CSlaveTable* window = GetSlaveTable(static_cast<int>(static_cast<intptr_t>(wParam)));
    // The retry count is cleared only when lParam is 1; with other values the message leaves the
    // count as it is.
    if (window != nullptr && lParam == 1) window->ClearRetryCount();
    return 1;
}

intptr_t CTessaviewView::OnReconnectLogClosed(uint32_t, uintptr_t wParam, intptr_t lParam) {
    CSlaveTable* window = GetSlaveTable(static_cast<int>(static_cast<intptr_t>(wParam)));
    // Same rule as for the retry log, applied to the separate reconnect count.
    if (window != nullptr && lParam == 1) window->ClearReconnectCount();
    return 1;
}

// ---------------------------------------------------------------- the steps

std::optional<stDeviceEntry> CTessaviewView::CopySavedEntry(int index) {
    // An index outside the table is refused before the lock is taken. Step 10 depends on this,
    // since it passes on the index from its message unchecked.
    if (m_pDataEx == nullptr || index < 0 || index >= kx::kDeviceEntryCount) return std::nullopt;
    // The read lock is held until the returned copy has been built, because locals are destroyed
    // after the return value is made. The caller then works on its copy without holding the lock.
    const kx::SettingsReadScope hold(m_pDataEx->LockSettings());
    const AppSettingsRecord* record = m_pDataEx->GetIniFile();
    if (record == nullptr) return std::nullopt;
    return record->Device[static_cast<size_t>(index)];
}

// Translates an index of the tab device manager into an index of the saved entries. The two must
// not be mixed: unit 2 of the manager can be entry 5 of the settings. The result is -1 when there
// is no such unit or it has no key to search by.
int CTessaviewView::SavedEntryOfUnit(int managerIndex) {
    CTabDeviceManager* manager = GetTabDeviceManager();
    const stDeviceEntry* unit = manager ? manager->GetDeviceEntryPtr(managerIndex) : nullptr;
    if (m_pDataEx == nullptr || unit == nullptr || unit->KeyCode.empty()) return -1;
    // The manager keeps its own order (entries added and cleared this run): the key finds it.
    const kx::SettingsReadScope hold(m_pDataEx->LockSettings());
    return m_pDataEx->FindDeviceEntryByName(*unit);
}

// Notes the failure code that fits this run. It may be called several times in one step, once for
// each entry that could not be restored.
void CTessaviewView::NoteRestoreFailure() {
    m_connection->NoteResult(kx::IsRestartFlag() ? kRestoreFailedAfterRestart : kRestoreFailed);
}

// Finds the open tab of a saved entry in one of two ways. A key that belongs to a logger slot
// leads to that slot's tab; any other key, such as a group's, is looked up in the device manager.
// A slot without a tab ends with null and does not go on to the second way.
CTabEx* CTessaviewView::FindTabOfEntry(const stDeviceEntry& entry, bool openOnlyForReplays) {
    CMasterTable* table = GetMasterTable();
    if (table == nullptr || !GetTabWindows()) return nullptr;
    const int slot = entry.KeyCode.empty() ? -1 : table->FindSlotByIdentity(entry.KeyCode);
    if (IsLoggerSlot(slot)) {
        // With openOnlyForReplays set, an entry whose key names a logger slot is accepted only if
        // it is a replay of a file on a logger. Step 5 asks for this; step 10 does not, because it
        // restores ordinary loggers too.
        if (openOnlyForReplays && entry.IF != kx::kIfDeviceFile) return nullptr;
        if (CTabEx* tab = FindTabOfSlot(slot)) return tab;
    } else if (GetTabDeviceManager()) {
        // No tab of the key is none (-1, -1 would name the active window's current tab).
        const kx::TabPlace place = GetTabDeviceManager()->FindTabByKey(entry.KeyCode);
        if (place.first >= 0 && place.second >= 0)
            if (CTabEx* tab = GetTab(place.first, place.second)) return tab;
    }
    return nullptr;
}

// Runs one step and returns 1, also for an unknown step number; 0 means the master table or the
// shared data is missing and nothing was done.
int CTessaviewView::RunConnectionSequence(int step, int index) {
    if (GetMasterTable() == nullptr || m_pDataEx == nullptr) return 0;
    CMasterTable& table = *GetMasterTable();
    // The checking flag stays up for the whole step and is lowered after the switch. Cases must
    // therefore leave by break: a return inside a case would leave the flag set. A return inside a
    // visit lambda ends just that entry.
    m_connection->SetChecking(true);
    // Messages are pumped before the copy is taken, so a change they make to entry i is seen, and
    // the visit then works on a copy that later changes cannot pull away. Entries without a key
    // count as empty and are passed over.
    const auto eachEntry = [&](auto&& visit) {
        for (int i = 0; i < kx::kDeviceEntryCount; ++i) {
            m_system.PumpPendingMessages();
            std::optional<stDeviceEntry> entry = CopySavedEntry(i);
            if (entry && !entry->KeyCode.empty()) visit(i, *entry);
        }
    };
    switch (step) {
        case 0: {
            AddDebugLog(L"@@@@ View: Device & file & DEMO connection sequence");
            // State 5 is kept if it is already set; otherwise the state becomes 3 for the opening.
            if (m_connection->State() != 5) SetConnectButtonState(3);
            int waiting = 0;
            for (int slot = 0; slot < kx::kSlotCount && m_pConnectButtons; ++slot)
                if (table.GetSlot(slot).IF != kx::kIfFree && kx::view::HasButton(m_pConnectButtons, slot) &&
                    m_pConnectButtons->GetButtonState(slot) == 4)
                    ++waiting;
            // While the button of even one used slot is still in state 4, the step ends here and
            // opens nothing. The loggers are opened by a run of step 0 that finds no such button.
            if (waiting != 0) {
                AddDebugLog(L"@@@@ View: Waiting for response from all devices");
                break;
            }
            AddDebugLog(L"@@@@ View: Open all devices");
            for (int slot = 0; slot < kx::kSlotCount; ++slot) {
                // The slot is copied, not referenced, so the tests below all judge the same
                // values.
                const stLoggerDevice unit = table.GetSlot(slot);
                if (unit.IF == kx::kIfFree || unit.ST == kx::kStNoAnswer || unit.IF >= kx::kIfDeviceFile)
                    continue;
                // Of the remaining kinds, only slots that are registered but not yet open go on; a
                // logger in another state is not pressed again, which keeps a repeated step 0 from
                // disturbing it.
                if (unit.ST != kx::kStRegistered && unit.ST != kx::kStRegisteredFile) continue;
                HandleConnectButton(m_pConnectButtons, slot);
                kx::view::SleepMs(10);
            }
            break;
        }
        case 1:
            AddDebugLog(L"@@@@ View: Link line return processing");
            eachEntry([&](int, const stDeviceEntry& e) {
                // An entry without a parent, or one that names itself as parent, is not a chain
                // member and needs no link.
                if (e.IF == kx::kIfFree || e.ParentKey.empty() || e.ParentKey == e.KeyCode) return;
                const int slot = table.FindSlotByIdentity(e.KeyCode);
                if (!IsLoggerSlot(slot)) return;
                int head = table.FindSlotByIdentity(e.ParentKey);
                // The head's window decides whether the chain can be rebuilt: any state other than
                // 0 or 1 drops the head, and the member is then linked to -1.
                if (CSlaveTable* window = GetSlaveTable(head)) {
                    const int state = window->SetOnceFlag();
                    if (state != 0 && state != 1) head = -1;
                }
                // The files keep each member's head: members hang one under the other, in order.
                const int last = IsLoggerSlot(head) ? FindLastLinkedSlot(head) : -1;
                // Say B and C are both saved with head A. B goes under A; when C's turn comes, the
                // last linked slot of A is B, so C goes under B and the chain reads A, B, C. The
                // order of the saved entries thus sets the order of the chain, and a head without
                // a last linked slot is used directly.
                SetSlotLink(slot, IsLoggerSlot(last) ? last : head);
            });
            // Steps 1 to 5 end with the states 10, 7, 9, 11 and 12. The numbers do not rise with
            // the steps, so they cannot be compared to tell how far the sequence has come.
            SetConnectButtonState(10);
            break;
        case 2:
            AddDebugLog(L"@@@@ View: Start restoring device parameters");
            eachEntry([&](int, const stDeviceEntry& e) {
                // Groups and replays of logger files are left to step 5, since their tabs are not
                // rebuilt until step 3.
                if (e.IF < kx::kIfLan || e.IF > kx::kIfFile) return;
                const int slot = table.FindSlotByIdentity(e.KeyCode);
                CTabEx* tab = IsLoggerSlot(slot) ? FindTabOfSlot(slot) : nullptr;
                // A logger without a tab is passed over silently, and so is one whose restore
                // succeeded. What goes on below is only a tab that exists but answered 0.
                if (tab == nullptr || RestoreViewCondition(tab, e) != 0) return;
                NoteRestoreFailure();
                // After a restart the failure is kept as a result code alone; in a normal run the
                // failed logger is also named in the log.
                if (!kx::IsRestartFlag()) {
                    // The cast is unchecked: Setting must hold a CSettingParam or be null. Without
                    // saved settings the entry's Text2 stands in for the model name.
                    const auto* saved = static_cast<const CSettingParam*>(e.Setting.get());
                    const std::wstring model = saved ? saved->GetDeviceNameText() : e.Text2;
                    m_connection->AppendLog(
                        kx::FormatW(L"No.%d: %ls(%ls)", slot + 1, model.c_str(), LinkText(e).c_str()));
                }
            });
            SetConnectButtonState(7);
            break;
        case 3:
            AddDebugLog(L"@@@@ View: Restore group tab and console playback");
            eachEntry([&](int i, const stDeviceEntry& e) {
                if (!IsGroupKind(e.IF)) return;
                // The link is updated for each saved group, including those without a window,
                // which get no tab.
                m_pDataEx->UpdateDeviceEntryLink(i, e.KeyCode, std::nullopt, 1);
                if (e.MultiWindow == 0) return;
                RestoreGroupTab(e);
            });
            // The replays of files on a connected logger's drive, each in its saved window.
            eachEntry([&](int, const stDeviceEntry& e) {
                if (e.IF != kx::kIfDeviceFile || e.MultiWindow == 0) return;
                const int window = WindowOfDisplayValue(e.MultiWindow);
                // The replay call takes no window, so the saved window has to be made the active
                // one before it.
                if (window >= 0 && GetTabWindows()) GetTabWindows()->SetActiveWindow(window);
                // For a replay, ReplayText holds the key of the logger the file lies on, not the
                // key of the replay itself. If that logger is not connected or no file name was
                // saved, the replay is left out.
                const int source = e.ReplayText.empty() ? -1 : table.FindSlotByIdentity(e.ReplayText);
                if (IsLoggerSlot(source) && table.GetSlaveTable(source) && !e.ReviewFile.empty())
                    m_fileCommands->ReplayLoggerFile(source, e.ReviewFile);
            });
            SetConnectButtonState(9);
            break;
        case 4:
            AddDebugLog(L"@@@@ View: Waiting for parameter restoration");
            // This step restores nothing itself. It gives the message queue one round per saved
            // entry, so that work still pending from step 3 can finish before step 5 looks for the
            // tabs.
            for (int i = 0; i < kx::kDeviceEntryCount; ++i) m_system.PumpPendingMessages();
            SetConnectButtonState(11);
            break;
        case 5:
            AddDebugLog(L"@@@@ View: Start restoring group parameters");
            eachEntry([&](int, const stDeviceEntry& e) {
                if (e.IF != kx::kIfDeviceFile && !IsGroupKind(e.IF)) return;
                CTabEx* tab = FindTabOfEntry(e, true);
                // Unlike in step 2, a missing tab counts as a failure here: the group or replay
                // was saved but could not be brought back.
                if (tab == nullptr) {
                    NoteRestoreFailure();
                    return;
                }
                const int restored =
                    IsGroupKind(e.IF) ? RestoreGroupCondition(tab, e) : RestoreViewCondition(tab, e);
                if (restored == 0) NoteRestoreFailure();
            });
            m_connection->NoteResult(kx::IsRestartFlag() ? kAllRestoredAfterRestart : kAllRestored);
            // The pairs are linked after the loop because both review tabs of a pair must be open
            // by then.
            RestoreDualSamplingLinks();
            // Counted down so that window 0 is updated last.
            for (int window = 3; window >= 0; --window) UpdateTabStatus(window);
            SetConnectButtonState(12);
            break;
        // Restores a single entry given by its index. It sets no connect state and reports no
        // result, so a failure leaves no trace in the result codes.
        case 10: {
            AddDebugLog(L"@@@@ View: Parameter restoration (individual) start");
            std::optional<stDeviceEntry> e = CopySavedEntry(index);
            if (!e || e->KeyCode.empty() || e->IF < kx::kIfLan || e->IF > kx::kIfGroupLast - 1) break;
            if (CTabEx* tab = FindTabOfEntry(*e, false))
                IsGroupKind(e->IF) ? RestoreGroupCondition(tab, *e) : RestoreViewCondition(tab, *e);
            break;
        }
        case -1: {
            AddDebugLog(L"@@@@ View: Handles connection interruptions");
            // The checking flag is lowered just for StopAutoConnect and raised again for the rest
            // of the clean-up.
            m_connection->SetChecking(false);
            StopAutoConnect();
            m_connection->SetChecking(true);
            // The loop walks a snapshot because it releases entries as it goes. Each entry is
            // released, even one without a slot.
            for (const kx::stSavedEntryCopy& copy : m_pDataEx->SnapshotDeviceEntries()) {
                m_pDataEx->ReleaseDeviceEntry(copy.index);
                const int slot = copy.entry.Slave;
                if (!IsLoggerSlot(slot)) continue;
                const int status = table.GetSlotStatus(slot);
                // Only slots caught in one of these four unfinished states are closed and noted as
                // interrupted. A logger in another state keeps its slot here.
                if (status != kx::kStReserved && status != kx::kStIdentifyFailed &&
                    status != kx::kStNoAnswer && status != kx::kStAnsweredFirst)
                    continue;
                CloseSlot(slot, 0);
                m_connection->NoteResult(kInterrupted);
            }
            for (int slot = 0; slot < kx::kSlotCount; ++slot) {
                m_system.PumpPendingMessages();
                // The slot is read after the pumping, since a handled message may have changed it.
                const stLoggerDevice& unit = table.GetSlot(slot);
                if (unit.IF == kx::kIfFree || unit.ST == kx::kStNoAnswer || !m_pConnectButtons) continue;
                m_system.SendToView(kx::WM_APP_COMMAND_DISPATCH,
                                    reinterpret_cast<uintptr_t>(m_pConnectButtons),
                                    static_cast<intptr_t>(slot));
            }
            m_system.InvalidateView();
            SetConnectButtonState(1);
            // Runs after the slots were closed, because closing loggers can leave group tabs
            // without a channel.
            RemoveEmptyGroupTabs();
            break;
        }
        default:
            break;
    }
    m_connection->SetChecking(false);
    return 1;
}

// ---------------------------------------------------------------- restoring a tab

int CTessaviewView::RestoreViewCondition(CTabEx* tab, const stDeviceEntry& entry) {
    // 0 means that nothing was applied, and the callers treat it as a failed restore. Otherwise
    // the result is the one RestoreTabView gives.
    if (tab == nullptr || !GetTabWindows()) return 0;
    const bool group = kx::IsGroupTabType(tab->GetTabType());
    const int slot = tab->GetChannelDevice(group ? -1 : 0);
    // The tab's window and index are found by comparing pointers in all four windows. If it is in
    // none, both stay -1: the view is still applied, but the status update is skipped and the
    // redraw is asked for with -1.
    kx::TabPlace place{-1, -1};
    for (int w = 0; w < 4 && place.first < 0; ++w)
        for (int t = 0; t < GetTabCount(w); ++t)
            if (GetTab(w, t) == tab) place = {w, t};
    // A logger's tab needs its connection window and settings: nothing is applied without them.
    if (!group && IsLoggerSlot(slot)) {
        CSlaveTable* window = GetSlaveTable(slot);
        if (window == nullptr || window->GetSettingParam() == nullptr) return 0;
    }
    if (place.first >= 0) {
        UpdateTabStatus(place.first);
        RefreshInfoDisplay(place.second, place.first, 0);
    }
    // A saved time division of 0 means there is none, and the tab keeps its own. The two axes are
    // judged separately.
    if (entry.TimeDiv != 0) tab->SetScreen0Setting(entry.TimeDiv);
    if (entry.TimeDivLine != 0) tab->SetScreen1Setting(entry.TimeDivLine);
    // A group has no single logger, so no saved settings are compared for it and null is passed
    // on.
    const auto* saved = group ? nullptr : static_cast<const CSettingParam*>(entry.Setting.get());
    const int result = kx::RestoreTabView(*tab, entry.View, saved);
    // A tab the saved settings do not fit keeps its own panes.
    if (result == 1 && ApplySavedPanes(*tab, entry.View)) SetDisplayMode(0, 1);
    tab->FixCurrentChannel();
    m_redraws.RaiseIfIdle(1);
    RequestWindowRedraw(1, place.first >= 0 ? place.first : -1);
    return result;
}

// Copies the saved pane states and tells whether at least one differs from before, so the caller
// resets the display mode only when needed. paneState must have at least as many places as
// ChildWindowView.
bool CTessaviewView::ApplySavedPanes(CTabEx& tab, const stEntryView& view) {
    bool changed = false;
    for (size_t k = 0; k < view.ChildWindowView.size(); ++k) {
        // Anything but 1 is stored as 0, so an odd saved value cannot show up as a change each
        // time.
        const int32_t state = view.ChildWindowView[k] == 1 ? 1 : 0;
        // The comparison has to come before the new state is stored, or no change would be seen.
        changed = changed || tab.paneState[k] != state;
        tab.paneState[k] = state;
    }
    return changed;
}

int CTessaviewView::RestoreGroupCondition(CTabEx* tab, const stDeviceEntry& entry) {
    // The entry's FFT settings come with its view record.
    return RestoreViewCondition(tab, entry);
}

CTabEx* CTessaviewView::RestoreGroupTab(const stDeviceEntry& entry) {
    CMasterTable* table = GetMasterTable();
    const int window = WindowOfDisplayValue(entry.MultiWindow);
    if (table == nullptr || !GetTabWindows() || window < 0 || entry.GroupChannels.empty()) return nullptr;
    if (GetTabDeviceManager()) {
        // If a tab with this key is already open it is returned as it is, so repeating the step
        // does not open the group twice.
        const kx::TabPlace existing = GetTabDeviceManager()->FindTabByKey(entry.KeyCode);
        if (existing.first >= 0 && existing.second >= 0)
            if (CTabEx* tab = GetTab(existing.first, existing.second)) return tab;
    }
    // Members whose logger is not connected are left out; no member, no tab.
    std::vector<size_t> members;
    // The positions k are collected, not the channels, because CalcChannels is matched to
    // GroupChannels by the same k. Leaving out a member therefore does not shift the others: with
    // members 0 and 2, channel 2 still gets calculated channel 2.
    for (size_t k = 0; k < entry.GroupChannels.size(); ++k) {
        const stGroupChannel& g = entry.GroupChannels[k];
        if (g.kind < 1 || g.kind > 3) continue;
        const int slot = table->FindSlotByIdentity(g.key);
        if (IsLoggerSlot(slot) && table->GetSlaveTable(slot)) members.push_back(k);
    }
    if (members.empty()) return nullptr;
    const int index = GetTabWindows()->AddTabChecked(window, kx::kTabTypeEmptyGroup, 1);
    CTabEx* tab = GetTab(window, index);
    if (tab == nullptr) return nullptr;
    // One add id is shared by all channels of this restore.
    const int64_t addId = kx::NextChannelAddId();
    for (size_t k : members) {
        const stGroupChannel& g = entry.GroupChannels[k];
        const int slot = table->FindSlotByIdentity(g.key);
        const int added = tab->AddUnitChannel(addId, slot, g.kind, g.channel, -1, -1, -1);
        // The file's calculated channel of this channel (one per channel, in order) joins its
        // logger's list; plain channels have a disabled one and stay plain.
        CTabChannel* channel = tab->GetChannel(added);
        CSettingParam* settings = GetSettingParamOfSlot(slot);
        // The list of calculated channels may be shorter than that of the channels; a channel
        // beyond its end stays plain.
        if (added < 0 || channel == nullptr || settings == nullptr || k >= entry.CalcChannels.size() ||
            entry.CalcChannels[k].enabled != 1)
            continue;
        stCalcChannel d = entry.CalcChannels[k];
        // The saved operand number is replaced by one worked out from the target unit and channel
        // with the logger's present settings. This happens on a copy, so the saved entry stays
        // unchanged.
        d.operandA = kx::CalcChannelNumber(*settings, d.targetUnit, d.targetChannel);
        // The channel keeps the index its calculated channel got in the logger's list. It must be
        // set before the label is refreshed.
        channel->calcIndex = AppendCalcChannelLocked(settings->calcChannels, d);
        kx::RefreshCalcChannelLabel(*this, *tab, added);
    }
    // The tab takes over the entry's key, the same key step 5 searches for when it restores the
    // group's view.
    tab->identityKey = entry.KeyCode;
    tab->FixCurrentChannel();
    RequestWindowRedraw(1, window);
    return tab;
}

int CTessaviewView::RemoveEmptyGroupTabs() {
    if (!GetTabWindows()) return 0;
    int removed = 0;
    // Tabs are visited from the last to the first because a deletion moves the later ones down.
    // With tabs 0, 1 and 2, deleting 1 puts the old 2 in its place, and that one has already been
    // visited.
    for (int window = 0; window < 4; ++window)
        for (int t = GetTabCount(window) - 1; t >= 0; --t) {
            const CTabEx* tab = GetTab(window, t);
            if (tab && kx::IsGroupTabType(tab->GetTabType()) && tab->GetChannelCount() == 0 &&
                DelTab(window, t, 1) == 1)
                ++removed;
        }
    return removed;
}

// Returns the logger slot stored in the matching entry, not the entry's own index. The first match
// wins, so of two entries with the same key and DCF the later one is not seen.
int CTessaviewView::FindEntryByKey(const std::wstring& key, int dcf, int statusFlag) const {
    if (GetTabDeviceManager() == nullptr) return -1;
    for (int k = 0; k < kx::kTabDeviceEntries; ++k) {
        const stDeviceEntry& e = GetTabDeviceManager()->GetDeviceEntry(k);
        // With statusFlag 1 only entries whose ST is 7 take part; other flag values search them
        // all.
        if (statusFlag == 1 && e.ST != 7) continue;
        if (e.Key == key && e.DCF == dcf) return e.Slave;
    }
    return -1;
}

// The review tabs of a dual-sampling pair find each other again: the tab of the current-value file
// (pair flag 1) reads its list again, and the event file's tab of the same list (pair flag 0) takes
// it as its list's owner.
int CTessaviewView::RestoreDualSamplingLinks() {
    if (!GetTabWindows() || GetTabDeviceManager() == nullptr) return 0;
    struct ReviewTab {
        int slot;
        stDeviceEntry entry;
    };
    // Review tabs are gathered first, with copies of their entries, and paired afterwards. Tabs
    // whose slot has no window are dropped here, which is why the loops below use the window
    // without a test.
    std::vector<ReviewTab> tabs;
    for (int w = 0; w < 4; ++w)
        for (int t = 0; t < GetTabCount(w); ++t) {
            const CTabEx* tab = GetTab(w, t);
            const int slot = tab && tab->GetTabType() == kx::kTabTypeFile ? tab->GetChannelDevice(-1) : -1;
            if (!IsLoggerSlot(slot) || GetSlaveTable(slot) == nullptr) continue;
            const int index = GetTabDeviceManager()->FindDevice(slot);
            // A slot the manager does not know gets the default entry, so the tab still has an
            // entry to be judged by.
            tabs.push_back({slot,
                            index >= 0 ? GetTabDeviceManager()->GetDeviceEntry(index)
                                       : CDataEx::GetDefaultDeviceEntry()});
        }
    int linked = 0;
    for (const ReviewTab& owner : tabs) {
        // Without this test an empty key would match other empty keys and tie unrelated reviews
        // together.
        if (owner.entry.DCF != 1 || owner.entry.Key.empty()) continue;
        CSlaveTable* window = GetSlaveTable(owner.slot);
        window->SetListOwnerSlot(owner.slot);
        if (CDualSampling* dual = window->GetDualSampling()) dual->ParseDualSamplingList(owner.entry.Key, 0);
        // Example: slot 4 has DCF 1 and slot 7 has DCF 0, both with the same key. Slot 4 becomes
        // its own list owner, slot 7 gets owner 4, and the result is 1. The search stops at the
        // first partner, so an owner is linked to one tab at most.
        for (const ReviewTab& partner : tabs)
            if (partner.slot != owner.slot && partner.entry.DCF == 0 &&
                partner.entry.Key == owner.entry.Key) {
                GetSlaveTable(partner.slot)->SetListOwnerSlot(owner.slot);
                ++linked;
                break;
            }
    }
    return linked;
}
