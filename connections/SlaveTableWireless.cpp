// How a logger with a radio is linked to the PC and which sub-units hang off it: the link-status
// record, refreshed from the free-run thread and read by the view for its indicator.
#include <mutex>

#include "connections/LinkStatusRules.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/SlaveTableModels.h"
#include "core/hub/DataEx.h"
#include "devicelink/DevIo.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"

using namespace kx;

namespace {

constexpr int kEntryCount = 6;

bool IsEntryIndex(int index) {
    return index >= 0 && index < kEntryCount;
}

}  // namespace

std::wstring CSlaveTable::QueryLink(const std::string& command) {
    std::wstring reply;
    if (!m_link || m_link->SendQuery(command, reply, m_queryFlag.load()) != 0) return {};
    return reply;
}

std::wstring CSlaveTable::DebugParamText() const {
    CDataEx* hub = DataHub();
    return hub ? hub->GetWorkerSettings().DebugParam : std::wstring();
}

// An index outside the six entries is a caller's fault; it is dropped, never written past the list.
void CSlaveTable::SetSubUnitLevel(int value, int index) {
    std::lock_guard<std::mutex> hold(m_listMutex);
    if (IsEntryIndex(index)) m_linkStatus.entries[static_cast<size_t>(index)].level = value;
}
void CSlaveTable::SetSubUnitKind(int value, int index) {
    std::lock_guard<std::mutex> hold(m_listMutex);
    if (IsEntryIndex(index)) m_linkStatus.entries[static_cast<size_t>(index)].kind = value;
}
void CSlaveTable::SetSubUnitNumber(int value, int index) {
    std::lock_guard<std::mutex> hold(m_listMutex);
    if (IsEntryIndex(index)) m_linkStatus.entries[static_cast<size_t>(index)].number = value;
}

stLinkStatus CSlaveTable::GetLinkStatus() const {
    std::lock_guard<std::mutex> hold(m_listMutex);
    return m_linkStatus;
}

void CSlaveTable::StoreOptionKind(int kind) {
    std::lock_guard<std::mutex> hold(m_listMutex);
    if (kind == m_linkStatus.optionKind) return;
    if (m_linkStatus.optionKind != 0) m_linkStatus.optionChanged = 1;
    m_linkStatus.optionKind = kind;
}

// The mode and option kind are guarded too: the view reads them from another thread.
void CSlaveTable::StoreWirelessMode(int mode) {
    std::lock_guard<std::mutex> hold(m_listMutex);
    m_linkStatus.wirelessMode = mode;
}

void CSlaveTable::UpdateRadioStatus(bool ermakForm) {
    int level = -1;
    int entryKind = 0;
    int iconKind = 0;
    const int lanType = GetLanType();
    if (!ermakForm || FirmwareGeneration() == 3) {
        if (GetLinkStatus().wirelessMode == 0)
            StoreWirelessMode(WirelessModeOfAnswer(QueryLink(":WLAN:WLAN?")));
        StoreOptionKind(OptionKindOfAnswer(QueryLink(":INFO:OPT?"), ermakForm));
        switch (m_linkKind) {
            case kIfLan:
            case kIfLanSearch:
                if (lanType == 2) {
                    level = AntennaLevelOfAnswer(QueryLink(":WLAN:ANTENNA?"));
                    iconKind = 2;
                } else {
                    level = 5;
                    iconKind = 1;
                }
                entryKind = 3;
                break;
            case kIfUsb:
                level = 5;
                iconKind = 4;
                entryKind = 3;
                break;
            case kIfCom:
                if (!ermakForm) break;
                if (DebugParamText() != L"BTRSSI OFF")
                    level = AntennaLevelOfAnswer(QueryLink(":BT:ANTENNA?"));
                iconKind = 3;
                entryKind = 3;
                break;
            default:
                break;
        }
    }
    {
        std::lock_guard<std::mutex> hold(m_listMutex);
        m_linkStatus.iconKind = iconKind;
    }
    SetSubUnitNumber(-1, 0);
    SetSubUnitKind(entryKind, 0);
    SetSubUnitLevel(level, 0);
}

// The sub-units of an Ermak logger: each family is asked in one joined line and the answer searched
// per unit key.
void CSlaveTable::UpdateRadioSubUnits() {
    if (FirmwareGeneration() != 3) return;
    (void)GetLanType();
    int next = 1;
    const std::wstring wlConnect = QueryLink(UnitFamilyQuery("WL", "CONNECT"));
    const std::wstring wlState = QueryLink(UnitFamilyQuery("WL", "STAT"));
    for (int n = 1; n <= 5 && next < kEntryCount; ++n) {
        if (!HasUnitKey(wlConnect, L"WL", n, L"CONNECT ON")) continue;
        const int level = HasUnitKey(wlState, L"WL", n, L"STAT ON") ? 5 : 6;
        SetSubUnitNumber(n, next);
        SetSubUnitKind(1, next);
        SetSubUnitLevel(level, next);
        ++next;
    }
    const std::wstring rtConnect = QueryLink(UnitFamilyQuery("RT", "CONNECT"));
    const std::wstring rtState = QueryLink(UnitFamilyQuery("RT", "STAT"));
    const int option = GetLinkStatus().optionKind;
    const bool rated = option == 2 || option == 3;
    const std::wstring rtAntenna = rated ? QueryLink(UnitFamilyQuery("RT", "ANTENNA")) : std::wstring();
    // More units than entries: the list is not grown, the rest are not shown.
    for (int n = 1; n <= 5 && next < kEntryCount; ++n) {
        if (!HasUnitKey(rtConnect, L"RT", n, L"CONNECT ON")) continue;
        int level = 5;
        if (!HasUnitKey(rtState, L"RT", n, L"STAT ON")) {
            level = 6;
        } else if (rated) {
            level = RemoteAntennaLevel(rtAntenna, n);
        }
        SetSubUnitNumber(n, next);
        SetSubUnitKind(2, next);
        SetSubUnitLevel(level, next);
        ++next;
    }
}

void CSlaveTable::UpdateWirelessStatus() {
    UpdateSubUnits();
}
void CSlaveTable::UpdateSubUnits() {}

void CSlaveTable::BuildSubUnitEntries() {
    const stDeviceSetting* r = m_settings ? m_settings->GetRecord() : nullptr;
    if (!r || r->modelId != kModelErmak || FirmwareGeneration() != 3) return;
    StoreOptionKind(2);
    StoreWirelessMode(3);
    int next = 1;
    for (int family = 1; family <= 2; ++family) {
        const int32_t* fitted = family == 1 ? r->wlUnitList : r->rtUnitList;
        for (int n = 1; n <= 5 && next < kEntryCount; ++n) {
            if (fitted[n - 1] == 0) continue;
            SetSubUnitNumber(n, next);
            SetSubUnitKind(family, next);
            SetSubUnitLevel(5, next);
            ++next;
        }
    }
}

std::wstring CSlaveTable::GetStatusText() {
    return {};
}

std::wstring CSlaveTable::ReadPowerStatus() {
    return PowerStatusOfAnswer(QueryLink(":STAT:POW?"));
}

std::pair<int, int> CSlaveTable::GetIndicatorImage(int index) const {
    // A logger-file window shows the state of the window whose link it shares.
    const CSlaveTable* source = m_linkKind == kIfDeviceFile ? m_threadOwner : this;
    stIndicatorInput input;
    bool known = false;
    if (source && (source != this || m_linkKind != kIfDeviceFile)) {
        std::lock_guard<std::mutex> hold(source->m_listMutex);
        if (!IsEntryIndex(index) || static_cast<size_t>(index) >= source->m_linkStatus.entries.size())
            return {-1, -1};
        input.entry = source->m_linkStatus.entries[static_cast<size_t>(index)];
        input.iconKind = source->m_linkStatus.iconKind;
        input.wirelessMode = source->m_linkStatus.wirelessMode;
        input.optionKind = source->m_linkStatus.optionKind;
        known = true;
    }
    const std::wstring debug = DebugParamText();
    if (debug.find(L"Indicator") == std::wstring::npos) {
        if (!known) return {-1, -1};
    } else {
        if (!IsEntryIndex(index)) return {-1, -1};
        ApplyIndicatorDebug(debug, index, input);
    }
    const stIndicatorImage image = IndicatorImageOf(index, input);
    return {image.cell, image.row};
}

void CSlaveTableErmak::UpdateWirelessStatus() {
    UpdateRadioStatus(true);
    UpdateSubUnits();
}

void CSlaveTableErmak::UpdateSubUnits() {
    UpdateRadioSubUnits();
}

void CSlaveTableCimra::UpdateWirelessStatus() {
    UpdateRadioStatus(false);
}

void CSlaveTableFenzu::UpdateWirelessStatus() {
    UpdateRadioStatus(false);
}
