// The connection screen's logger buttons and the slots' statuses: registering a slot's unit with
// its buttons and saved entry, taking it away again, the connect and disconnect clicks, and the
// view's consent to every status change of a slot with its tab and caption. Slot numbers from
// messages are checked before any table is indexed.
#include <memory>
#include <optional>

#include "app/view/TessaviewView.h"
#include "app/view/ViewCalcChannel.h"
#include "app/view/ViewConnectionPass.h"
#include "app/view/ViewLoggerRules.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "tabs/TabStateStore.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/DeviceManager.h"
#include "tabs/model/TabEx.h"
#include "uikit/ButtonEx.h"
#include "uikit/WindowEx.h"

using kx::view::IsLoggerSlot;

namespace {

constexpr int kTabLimitText = 1145;
constexpr int kStatusOpening = 3;

bool IsOneOf(int value, std::initializer_list<int> values) {
    for (int v : values)
        if (v == value) return true;
    return false;
}

// The identity of a slot's unit by its interface kind (empty: none).
std::wstring IdentityOfSlot(const stLoggerDevice& s) {
    switch (s.IF) {
        case kx::kIfLan:
        case kx::kIfUsb:
        case kx::kIfLanSearch:
            if (!s.request.hostName.empty())
                return CTabDeviceManager::MakeDomainKey(
                    s.modelName, s.channelCount, s.request.hostName, s.request.port);
            return CTabDeviceManager::MakeUsbLanKey(s.modelName,
                                                    s.channelCount,
                                                    s.IF == kx::kIfUsb ? s.idNumber : 0,
                                                    static_cast<uint32_t>(s.request.address),
                                                    s.request.port);
        case kx::kIfCom:
            return CTabDeviceManager::MakeBtComKey(s.request.comNumber, s.modelName);
        case kx::kIfDemo:
        case kx::kIfFile:
        case kx::kIfDeviceFile:
            return CTabDeviceManager::MakeFileKey(s.path);
        default:
            if (s.IF >= kx::kIfGroupFirst && s.IF <= kx::kIfGroupLast && !s.path.empty())
                return CTabDeviceManager::MakeFileKey(s.path);
            return {};
    }
}

}  // namespace

intptr_t CTessaviewView::OnUserBuildUnitButtons(uint32_t, uintptr_t wParam, intptr_t) {
    if (wParam >= static_cast<uintptr_t>(kx::view::kLoggerSlots)) return -1;
    return BuildUnitButtons(static_cast<int>(wParam));
}

intptr_t CTessaviewView::OnUserRemoveDeviceEntry(uint32_t, uintptr_t wParam, intptr_t) {
    if (wParam >= static_cast<uintptr_t>(kx::view::kLoggerSlots)) return -1;
    return RemoveDeviceEntry(static_cast<int>(wParam));
}

intptr_t CTessaviewView::OnRestoreAnswer(uint32_t, uintptr_t wParam, intptr_t lParam) {
    const int index = static_cast<int>(wParam);
    if (lParam == 1) {
        if (GetTabDeviceManager() && index >= 0 && index < kx::kDeviceEntryCount)
            GetTabDeviceManager()->ClearDevice(index);
        return 1;
    }
    SetUnitIconMark(index, 0);
    return 1;
}

int CTessaviewView::BuildUnitButtons(int slot) {
    CMasterTable* table = GetMasterTable();
    if (!IsLoggerSlot(slot) || table == nullptr || GetTabDeviceManager() == nullptr) return -1;
    const stLoggerDevice unit = table->SlotCopy(slot);  // the worker may change the slot meanwhile
    const int status = unit.ST;
    // 1, 2. The identity; a unit already open in another slot is not registered twice.
    const std::wstring identity = IsOneOf(status, {2, kx::kStNoAnswer, kx::kStAnsweredReconnect})
                                      ? unit.identity
                                      : IdentityOfSlot(unit);
    if (!IsOneOf(status, {2, 6, 10, 11, 12})) {
        const int other = identity.empty() ? -1 : table->FindSlotByIdentity(identity);
        if (other >= 0 && other != slot) return -1;
    }
    table->SetSlotIdentity(slot, identity);
    // 3, 4. The saved entry of the unit.
    stDeviceEntry entry;
    stDeviceEntry::Reset(entry);
    entry.KeyCode = identity;
    entry.UsbId = unit.IF == kx::kIfUsb ? unit.idNumber : 0;
    entry.IpAddr = static_cast<uint32_t>(unit.request.address);
    entry.PortNo = unit.request.port;
    entry.ComPortNo = unit.request.comNumber;
    entry.HostName = unit.request.hostName;
    entry.DomainName = unit.request.hostName;
    entry.Text2 = unit.modelName;
    entry.ReviewFile = unit.path;
    entry.IF = unit.IF;
    entry.Slave = slot;
    entry.ST = status == 2 ? 2 : (status == 10 ? 10 : 3);
    int index = identity.empty() ? -1 : GetTabDeviceManager()->FindDeviceByKey(identity);
    int result = -1;
    if (unit.IF < kx::kIfFree + 1 || unit.IF > kx::kIfDeviceFile) return -1;
    if (index < 0) {
        index = GetTabDeviceManager()->AddDevice(entry);
        result = index;
    } else if (stDeviceEntry* saved = GetTabDeviceManager()->GetDeviceEntryPtr(index)) {
        saved->Slave = slot;
        saved->ST = entry.ST;
    }
    // 5. The buttons: the logger button, its label above and its icon below.
    if (m_pConnectButtons && kx::view::HasButton(m_pConnectButtons, slot)) {
        CButtonEx& buttons = *m_pConnectButtons;
        if (index >= 0) {
            const auto place = GetTabDeviceManager()->GetDeviceParam(index);
            if (place.first != 0 || place.second != 0) buttons.SetButtonXY(slot, place.first, place.second);
        }
        buttons.SetButtonState(slot, status == 2 ? 4 : 1);
        const kx::PointI at = buttons.GetButtonXY(slot);
        const kx::SizeI size = buttons.GetButtonExtent(slot);
        const int label = kx::view::kLabelButtonBase + slot;
        const int icon = kx::view::kIconButtonBase + slot;
        if (kx::view::HasButton(&buttons, label)) {
            buttons.SetButtonXY(label, at.x + size.cx / 2 - 8, at.y - 32);
            buttons.SetButtonState(label, 1);
        }
        if (kx::view::HasButton(&buttons, icon)) {
            buttons.SetButtonXY(icon, at.x + size.cx / 2 - 8, at.y + size.cy);
            buttons.SetButtonState(icon, 1);
        }
        if (CButtonEx* child = buttons.GetChildSet(slot); child && kx::view::HasButton(child, 0))
            child->SetButtonState(0, 2);
    }
    // 7. The slot's status (the master table asks the view again: it is consented to below).
    table->SetSlotStatus(slot, status == 2 ? 2 : (status == 10 ? 10 : kStatusOpening));
    // 8. The caption.
    RefreshSlotCaption(slot, table->GetSlotStatus(slot));
    if (m_pWindowConnect) m_pWindowConnect->RaiseRedraw();
    RequestWindowRedraw(1, -1);
    // A registered unit answers non-zero: the table marks the slot registered.
    return result >= 0 ? result : (index >= 0 ? index + 1000 : -1);
}

int CTessaviewView::RemoveDeviceEntry(int slot) {
    CMasterTable* table = GetMasterTable();
    if (!IsLoggerSlot(slot) || table == nullptr) return -1;
    const int index = GetTabDeviceManager() ? GetTabDeviceManager()->FindDevice(slot) : -1;
    if (index >= 0) {
        stDeviceEntry* entry = GetTabDeviceManager()->GetDeviceEntryPtr(index);
        if (entry && entry->IF == kx::kIfFile)
            GetTabDeviceManager()->ClearDevice(index);
        else if (entry)
            entry->Slave = -1;
    }
    table->SetSlotStatus(slot, 0);
    SetUnitIconMark(slot, 0);
    if (m_pConnectButtons)
        for (int button : {slot, kx::view::kLabelButtonBase + slot, kx::view::kIconButtonBase + slot})
            if (kx::view::HasButton(m_pConnectButtons, button)) m_pConnectButtons->SetButtonState(button, 2);
    if (m_pWindowConnect) m_pWindowConnect->RaiseRedraw();
    RequestWindowRedraw(1, -1);
    return index;
}

int CTessaviewView::CloseSlot(int slot, int flag) {
    CMasterTable* table = GetMasterTable();
    if (!IsLoggerSlot(slot) || table == nullptr) return 0;
    if (table->Port()) table->Port()->Send(kx::WM_APP_CLOSE_SLOT, static_cast<uintptr_t>(slot), flag);
    table->SetSlotStatus(slot, 0);
    return 1;
}

void CTessaviewView::SetUnitIconMark(int slot, int flag) {
    if (!IsLoggerSlot(slot)) return;
    m_nUnitIconMark[static_cast<size_t>(slot)] =
        m_connection->AutoConnectFlag() != 0 && m_connection->AutoConnectFlag() != -1 ? flag : 0;
}

void CTessaviewView::SetUnitButtonLook(int slot, int look) {
    if (!IsLoggerSlot(slot) || !m_pConnectButtons || !kx::view::HasButton(m_pConnectButtons, slot)) return;
    // The icon's image strip: the upper picture (0) or the lower one (1, ready or in review).
    const kx::PointI base = m_pConnectButtons->GetButtonImagePoint(slot);
    const kx::SizeI size = m_pConnectButtons->GetButtonExtent(slot);
    const CButtonExItem item = m_pConnectButtons->GetButton(slot);
    m_pConnectButtons->SetButtonImagePoint(slot, base.x, item.baseY + (look == 1 ? size.cy : 0));
    if (m_pWindowConnect) m_pWindowConnect->RaiseRedraw();
}

void CTessaviewView::ApplyConnectButtonLook(int state) {
    if (m_pConnectButtons == nullptr) return;
    const bool idle = state == 1;
    for (int slot = 0; slot < kx::view::kLoggerSlots; ++slot)
        if (CButtonExItem* item = m_pConnectButtons->GetRecord(slot)) item->helpTextId = idle ? 1670 : 1671;
    if (CButtonExItem* hub = m_pConnectButtons->GetRecord(kx::view::kHubButton))
        hub->helpTextId = idle ? 9 : 1669;
    // The hub button's caption of the state (ConnectButtonLookOf) comes with the connection
    // screen's drawing of its texts.
    if (m_pWindowConnect) m_pWindowConnect->RaiseRedraw();
}

void CTessaviewView::RefreshSlotCaption(int slot, int status) {
    CMasterTable* table = GetMasterTable();
    if (!IsLoggerSlot(slot) || table == nullptr || !m_pConnectButtons ||
        !kx::view::HasButton(m_pConnectButtons, slot))
        return;
    const stLoggerDevice unit = table->SlotCopy(slot);
    kx::view::SlotCaptionInput in;
    in.slot = slot;
    in.status = status;
    in.interfaceKind = unit.IF;
    in.modelText = unit.modelName;
    in.unitName = unit.loggerName == L"None" ? L"" : unit.loggerName;
    in.hostName = unit.request.hostName;
    in.address = static_cast<uint32_t>(unit.request.address);
    in.usbNumber = unit.idNumber;
    in.comNumber = unit.request.comNumber;
    in.path = unit.path;
    const uint32_t colour = kx::view::UnitColour(slot);
    const std::wstring face = m_pDataEx ? m_pDataEx->GetIniFile()->FirstFont.FaceName : L"";
    m_pConnectButtons->SetButtonLabel(
        slot, kx::view::SlotStatusCaption(in), colour, 9, kx::view::UnitOutlineColour(colour), 0, face);
}

void CTessaviewView::HandleConnectButton(CButtonEx* set, int index) {
    if (set == nullptr) set = m_pConnectButtons;
    CMasterTable* table = GetMasterTable();
    if (set == nullptr || table == nullptr) return;
    if (CButtonEx* parent = set->GetParentSet()) {
        // A child button: the parent button's index is the slot (179: the connect button).
        const int slot = set->GetParentIndex();
        if (slot == kx::view::kHubButton && index == 0) {
            switch (m_connection->State()) {
                case 1:
                    ResetConnectWait();
                    break;
                case 2:
                    m_connection->RequestStop();
                    break;
                case 3:
                case 5:
                    StopAutoConnect();
                    SetConnectButtonState(6);
                    break;
                case 6:
                    StopAutoConnect();
                    break;
                case 9:
                    SetConnectButtonState(12);
                    break;
                case 13:
                    SetConnectButtonState(1);
                    break;
                default:
                    break;
            }
            return;
        }
        if (!IsLoggerSlot(slot) || parent != m_pConnectButtons) return;
        const int status = table->GetSlotStatus(slot);
        if (FindTabOfSlot(slot) == nullptr) {
            if (IsOneOf(status, {0, 1, 3, 6})) HandleConnectButton(m_pConnectButtons, slot);
            return;
        }
        // Disconnect: the saved entry stays, the slot closes (its status 0 deletes the tab).
        if (m_pDataEx) m_pDataEx->SaveSettingsFiles(L"", -1);
        DisconnectPairPartner(slot, 0);
        if (status != kx::kStReady && status != kx::kStSharedLink) return;
        const int entry = GetTabDeviceManager() ? GetTabDeviceManager()->FindDevice(slot) : -1;
        const std::optional<stDeviceEntry> copy =
            entry >= 0 ? std::optional<stDeviceEntry>(GetTabDeviceManager()->GetDeviceEntry(entry))
                       : std::nullopt;
        CloseSlot(slot, 0);
        if (copy && copy->IF == kx::kIfDemo && status == kx::kStReady) {
            StartDemo(copy->ReviewFile);
        } else if (copy && !copy->KeyCode.empty() &&
                   GetTabDeviceManager()->FindDeviceByKey(copy->KeyCode) < 0) {
            // The closed tab took the entry with it: the saved logger stays for the next start.
            stDeviceEntry kept = *copy;
            kept.Slave = -1;
            GetTabDeviceManager()->AddDevice(std::move(kept));
        }
        UnlinkSlot(slot);
        return;
    }
    // A logger button: connect. Its label above and its icon below stand for it (they lie over
    // and under the button where the pointer takes them first).
    if (set == m_pConnectButtons && index >= kx::view::kLabelButtonBase &&
        index < kx::view::kLabelButtonBase + kx::view::kLoggerSlots)
        index -= kx::view::kLabelButtonBase;
    else if (set == m_pConnectButtons && index >= kx::view::kIconButtonBase &&
             index < kx::view::kIconButtonBase + kx::view::kLoggerSlots)
        index -= kx::view::kIconButtonBase;
    if (set != m_pConnectButtons || !IsLoggerSlot(index) || GetTabDeviceManager() == nullptr) return;
    if (GetTabDeviceManager()->FindDevice(index) < 0) return;
    const stLoggerDevice unit = table->SlotCopy(index);
    AddDebugLog(kx::FormatW(L"############# Slave Handle for automatic connection=%d(%ls) ###############",
                            index,
                            unit.identity.c_str()));
    const int status = unit.ST;
    if (status == 6) {
        if (ReviewFile(unit.path, 0, 1) < 0) CloseSlot(index, 0);
        return;
    }
    if (status == 4 || status == 7) return;
    const int model = unit.modelId;
    if (CountOpenTabs() >= GetTabLimit()) {
        if (m_pDataEx) m_pDataEx->ShowMessage(m_pDataEx->GetText(kTabLimitText), 0);
        return;
    }
    if (SetSlotLink(index, -1) == 1) {
        if (CButtonEx* child = m_pConnectButtons->GetChildSet(index); child && kx::view::HasButton(child, 3))
            child->SetButtonState(3, 2);
        if (table->Port()) table->Port()->Send(kx::WM_APP_OPEN_SLOT, static_cast<uintptr_t>(index), model);
    }
    m_redraws.RaiseIfIdle(4);
    RequestWindowRedraw(1, -1);
}

int CTessaviewView::ApplySlotStatus(int slot, int status) {
    if (m_pDocument == nullptr || GetMasterTable() == nullptr) return -1;
    if (!IsLoggerSlot(slot)) return 0;
    CMasterTable& table = *GetMasterTable();
    const std::wstring identity = table.SlotCopy(slot).identity;  // the worker may fill it meanwhile
    const int byKey =
        GetTabDeviceManager() && !identity.empty() ? GetTabDeviceManager()->FindDeviceByKey(identity) : -1;
    const int bySlot = GetTabDeviceManager() ? GetTabDeviceManager()->FindDevice(slot) : -1;
    const int entry = byKey >= 0 ? byKey : bySlot;
    switch (status) {
        case 0: {
            UnlinkSlot(slot);
            // The slot is closing: its tab goes without another close.
            if (GetTabWindows()) {
                const kx::TabPlace place = GetTabWindows()->LocateDevice(slot);
                if (place.first >= 0 && place.second >= 0) DelTab(place.first, place.second, 1);
            }
            if (entry >= 0) GetTabDeviceManager()->SetDeviceState(entry, 6);
            SetUnitButtonLook(slot, 0);
            RefreshSlotCaption(slot, status);
            return 1;
        }
        case 4: {
            if (GetTabWindows() && CountOpenTabs() >= GetTabLimit()) {
                SetUnitButtonLook(slot, 0);
                return 0;
            }
            if (table.GetSettingParam(slot) == nullptr) return 0;
            int window = GetTabWindows() ? GetTabWindows()->GetActiveWindow() : -1;
            if (GetTabWindows() && window < 0) {
                // No active window: the first shown one, else a new one over the whole area.
                for (int w = 0; w < 4 && window < 0; ++w)
                    if (GetTabWindows()->GetWindow(w)->IsShown() != 0) window = w;
                if (window < 0) window = GetTabWindows()->SplitWindow(1, 0);
                if (window >= 0) GetTabWindows()->SetActiveWindow(window);
            }
            if (window < 0 || window > 3) window = 0;
            const int tabIndex = GetTabWindows() ? AddTab(window, 1, 0) : -1;
            if (CTabEx* tab = GetTab(window, tabIndex)) {
                tab->RebuildChannels(slot, 1);
                GetTabWindows()->GetWindow(window)->SelectTab(tabIndex);
                const stDeviceEntry* saved = entry >= 0 ? GetTabDeviceEntry(entry) : nullptr;
                if (saved != nullptr) kx::RestoreTabView(*tab, saved->View, nullptr);
                // A logger the settings kept (not one just met) gets its panes back.
                if (saved != nullptr && !saved->KeyCode.empty() && m_pDataEx &&
                    m_pDataEx->FindDeviceEntryByName(*saved) >= 0 && ApplySavedPanes(*tab, saved->View))
                    SetDisplayMode(0, 1);
                RefreshInfoDisplay(tabIndex, window, 1);
                // A logger connected by hand gets its saved calculated channels back, in a tab of
                // their own (the connection sequence restores them with its group tabs instead).
                CSettingParam* settings = table.GetSettingParam(slot);
                if (saved != nullptr && settings != nullptr && m_connection->State() == 1 &&
                    !saved->CalcChannels.empty())
                    kx::AssignCalcChannelList(*this, settings->calcChannels, saved->CalcChannels, tab, slot);
            }
            if (m_bFirstReady == 0) {
                m_bFirstReady = 1;
                RebuildScreen(1, -1, -1, -1);
            }
            // The channels' bands follow the saved arrangement over the area as the screen now
            // lays it out (the first logger's area gets its size only with the rebuild above).
            if (GetTab(window, tabIndex) != nullptr) {
                const stDeviceEntry* saved = entry >= 0 ? GetTabDeviceEntry(entry) : nullptr;
                const int sort = saved != nullptr ? saved->View.WaveSort : 0;
                SetWaveSort(sort == 5 || sort == 6 ? sort : 4, window, tabIndex);
            }
            UpdateTabStatus(window);
            if (entry >= 0) GetTabDeviceManager()->SetDeviceState(entry, 4);
            if (!OnSlotReady(slot)) {
                // The logger went while its tab was made: no tab is left behind for it.
                if (GetTabWindows()) {
                    const kx::TabPlace place = GetTabWindows()->LocateDevice(slot);
                    if (place.first >= 0 && place.second >= 0) DelTab(place.first, place.second, 1);
                }
                SetUnitButtonLook(slot, 0);
                return 0;
            }
            ResumeWaveDrawThread();
            SetUnitButtonLook(slot, 1);
            RefreshSlotCaption(slot, status);
            return 1;
        }
        case 7:
            if (GetTabWindows() && CountOpenTabs() >= GetTabLimit()) {
                SetUnitButtonLook(slot, 0);
                return 0;
            }
            if (entry >= 0) GetTabDeviceManager()->SetDeviceState(entry, 7);
            table.StartFreeRun(slot);
            SetUnitButtonLook(slot, 1);
            RefreshSlotCaption(slot, status);
            return 1;
        case 6:
            if (entry >= 0) GetTabDeviceManager()->SetDeviceState(entry, 6);
            SetUnitButtonLook(slot, 0);
            RefreshSlotCaption(slot, status);
            return 1;
        case 9:
            UnlinkSlot(slot);
            [[fallthrough]];
        case 3:
        case 10:
        case 11:
            SetUnitButtonLook(slot, 0);
            RefreshSlotCaption(slot, status);
            return 1;
        default:
            SetUnitButtonLook(slot, 0);
            return 1;
    }
}

intptr_t CTessaviewView::OnUserAllReadPercent(uint32_t, uintptr_t wParam, intptr_t lParam) {
    if (wParam >= static_cast<uintptr_t>(kx::view::kLoggerSlots) || !m_pConnectButtons) return 0;
    const int slot = static_cast<int>(wParam);
    CButtonEx* child =
        kx::view::HasButton(m_pConnectButtons, slot) ? m_pConnectButtons->GetChildSet(slot) : nullptr;
    if (child == nullptr || !kx::view::HasButton(child, 0)) return 0;
    const int percent = static_cast<int>(lParam < 0 ? -lParam : lParam);
    if (percent == 0) {
        child->SetButtonState(0, 2);
    } else {
        child->SetButtonState(0, 1);
        child->SetButtonLabel(0, kx::FormatW(L"%3d%%", percent), 0xFFFFFF, 9, -1, 0, L"");
        child->SetButtonPercent(0, percent);
    }
    return 0;
}

CButtonEx* CTessaviewView::FindConnectButtonSet(const void* set) const {
    if (set == nullptr || m_pConnectButtons == nullptr) return nullptr;
    if (set == m_pConnectButtons) return m_pConnectButtons;
    for (int button : {kx::view::kHubButton}) {
        CButtonEx* child =
            kx::view::HasButton(m_pConnectButtons, button) ? m_pConnectButtons->GetChildSet(button) : nullptr;
        if (child != nullptr && child == set) return child;
    }
    for (int slot = 0; slot < kx::view::kLoggerSlots; ++slot) {
        CButtonEx* child =
            kx::view::HasButton(m_pConnectButtons, slot) ? m_pConnectButtons->GetChildSet(slot) : nullptr;
        if (child != nullptr && child == set) return child;
    }
    return nullptr;
}

bool CTessaviewView::ClickConnectScreen(int x, int y) {
    if (m_pWindowConnect == nullptr || m_pConnectButtons == nullptr || m_pDataEx == nullptr) return false;
    m_pDataEx->m_ptMouse = {x, y};
    if (m_pWindowConnect->GetShowState() != 1 || !m_pWindowConnect->IsMouseInside()) return false;
    const int button = m_pConnectButtons->FindButtonUnderMouse();
    if (button < 0) return false;
    HandleConnectButton(m_pConnectButtons, button);
    return true;
}
