// The data page's ring, relay and memory-loop rows.
#include "pages/DataPage.h"

#include <algorithm>
#include <limits>

#include "commands/SlaveCommand.h"
#include "connections/SlaveTable.h"
#include "pages/DataPageParts.h"
#include "pages/ids/DataPageIds.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

using namespace datapage;

// ---------------------------------------------------------------- ring and relay

DataRingRows CDlgDataMenu::RingRows() {
    // A layout fixed by the habits wins. ByGeneration is resolved here and never returned, so
    // callers meet only concrete layouts: generation flag 3 gives RingMode, any other flag gives
    // Count.
    if (m_habits.ring != DataRingRows::ByGeneration) return m_habits.ring;
    return GenerationFlag() == 3 ? DataRingRows::RingMode : DataRingRows::Count;
}

// RingRelay and RingMode are drawn by the same code but written differently in ApplyRing. Count is
// the layout that reaches the default case.
int CDlgDataMenu::RefreshRingRow() {
    switch (RingRows()) {
        case DataRingRows::Hidden:
            ShowRingRow(false);
            return 1;
        case DataRingRows::RingRelay:
        case DataRingRows::RingMode:
            return FillRingRelayRows();
        case DataRingRows::LoggerRelay:
            return RefreshLoggerRelayRows();
        default:
            return RefreshCountRingRow();
    }
}

int CDlgDataMenu::ApplyRing() {
    switch (RingRows()) {
        case DataRingRows::RingRelay:
            return ApplyRingRelayChoice();
        case DataRingRows::RingMode:
        case DataRingRows::LoggerRelay:
            return ApplyRingMode();
        default:
            return ApplyCountRing();
    }
}

// Layouts without a relay kind report 1 with nothing filled, so a caller need not test the layout
// first.
int CDlgDataMenu::FillRelayKindCombo() {
    const DataRingRows rows = RingRows();
    return rows == DataRingRows::Count || rows == DataRingRows::Hidden ? 1 : FillRelayKinds();
}

int CDlgDataMenu::RefreshCountRingRow() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s) return 0;
    const stDeviceSetting* r = s->GetRecord();
    int mode = 0, count = 0;
    // The command is asked only when the page has the ring combo. When that read does not give 1,
    // the row falls back to the Off and On buttons and the record's ringMode.
    const bool combo = m_ringCombo && command->GetRingRelay(mode, count, 0) == 1;
    if (combo) {
        // Codes 1 and 2 are rows 0 and 1. The two relay codes 4 and 5 share row 2, since time or
        // size is chosen in a combo of its own.
        const int row = mode == 4 || mode == 5 ? 2 : mode - 1;
        m_pControls->SetComboSelection(IDC_DATA_RING_MODE, row);
    }
    bool valid = false;
    // The edit is rewritten only when it differs from the record or holds no number, so a field
    // that already shows the right count is left untouched.
    if (m_pControls->GetInt(IDC_DATA_RING_COUNT, &valid) != r->ringCount || !valid)
        m_pControls->SetText(IDC_DATA_RING_COUNT, std::to_wstring(r->ringCount));
    Mark(IDC_DATA_RING_COUNT, false);
    // The count and limits are not refreshed for a hidden row. Record selection 1 also hides the
    // RAM group, which noRing alone does not.
    if (GetRecordSelection() == 1 || m_habits.noRing) {
        ShowRingRow(false);
        if (GetRecordSelection() == 1) m_pControls->Show(IDC_DATA_RAM_GROUP, false);
        return 1;
    }
    // The combo and the button pair show the same choice, so exactly one of them is visible.
    m_pControls->Show(IDC_DATA_RING_MODE, combo);
    ShowIds({IDC_DATA_RING_OFF, IDC_DATA_RING_ON}, !combo);
    ShowIds({IDC_DATA_RING_COUNT,
             IDC_DATA_RING_COUNT_LABEL,
             IDC_DATA_RING_LIMITS,
             IDC_DATA_RING_GROUP,
             IDC_DATA_RING_COND_LABEL,
             IDC_DATA_RAM_GROUP},
            true);
    const bool on = combo ? mode == 2 : r->ringMode == 2;
    m_pControls->SetChecked(IDC_DATA_RING_ON, on);
    m_pControls->SetChecked(IDC_DATA_RING_OFF, !on);
    // The count can be edited only while the ring is on and the capture drive is not 2. With the
    // combo in a relay mode, 4 or 5, "on" is false and the count is greyed.
    const bool counted = on && r->captureDrive != 2;
    EnableIds({IDC_DATA_RING_COUNT, IDC_DATA_RING_COUNT_LABEL, IDC_DATA_RING_LIMITS}, counted);
    RuleIds({IDC_DATA_RING_OFF,
             IDC_DATA_RING_ON,
             IDC_DATA_RING_COUNT,
             IDC_DATA_RING_COUNT_LABEL,
             IDC_DATA_RING_LIMITS,
             IDC_DATA_RING_GROUP,
             IDC_DATA_RING_COND_LABEL,
             IDC_DATA_RAM_GROUP});
    ShowRingCountLimits();
    return 1;
}

// The choice is sent, read back and compared, because the logger may keep another count than the
// one typed. The combo pages use the ring-relay command pair and the button pages the data-ring
// pair.
int CDlgDataMenu::ApplyCountRing() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s) return 0;
    const stDeviceSetting* r = s->GetRecord();
    int mode = 1;
    if (m_ringCombo) {
        const int row = m_pControls->GetComboSelection(IDC_DATA_RING_MODE);
        // Code 1, off, is the fallback when the row has no code.
        mode = m_items.CodeAt(IDC_DATA_RING_MODE, row, 1);
    } else {
        mode = m_pControls->IsChecked(IDC_DATA_RING_OFF) ? 1 : 2;
    }
    int64_t typed = 0;
    // Only leading digits count: "12a" gives 12 and an empty field gives 0.
    LeadingInt64(m_pControls->GetText(IDC_DATA_RING_COUNT), typed);
    // The cap comes before the narrowing cast, so 3000000000 becomes 2147483647 instead of
    // wrapping.
    const int count = static_cast<int>(std::min<int64_t>(typed, std::numeric_limits<int32_t>::max()));
    int reportedMode = 0, reported = 0;
    if (m_ringCombo) {
        command->PutRingRelay(mode, count, s->GetMainVersionNumber());
        command->GetRingRelay(reportedMode, reported, 1);
    } else {
        command->PutDataRing(mode, count);
        command->GetDataRing(reportedMode, reported, 1);
    }
    RefreshSamplingRow(1, GetTextById(1159));
    // When 500 was typed and 200 comes back, the message names 200 and the ring is written again
    // with 200. Other modes have no count to compare.
    if (mode == 2 && reported != count) {
        ShowMessageBox(KeptCountMessage(reported), 0);
        if (m_ringCombo)
            command->PutRingRelay(mode, reported, s->GetMainVersionNumber());
        else
            command->PutDataRing(r->ringMode == 0 ? mode : r->ringMode, reported);
    }
    // Redraws from the record, so the edit drops a count that was not kept.
    RefreshRingRow();
    return 1;
}

// Both buttons are set before ApplyRing, because the write reads its mode from the state of the
// Off button.
void CDlgDataMenu::OnRingOff() {
    m_pControls->SetChecked(IDC_DATA_RING_OFF, true);
    m_pControls->SetChecked(IDC_DATA_RING_ON, false);
    ApplyRing();
}

void CDlgDataMenu::OnRingOn() {
    m_pControls->SetChecked(IDC_DATA_RING_OFF, false);
    m_pControls->SetChecked(IDC_DATA_RING_ON, true);
    ApplyRing();
}

// The edit row parses the text and supplies the limits; its put calls ApplyRing only when the
// count differs from the record. The put uses the settings unchecked, hence the test here.
void CDlgDataMenu::OnRingCountChanged() {
    if (!GetUnitCommand() || !GetUnitSettings()) return;
    ApplyEditRow(*this, m_ringCountRow);
}

// Either pointer may be null when the caller wants only one limit.
int CDlgDataMenu::GetRingCountLimits(int* min, int* max) {
    if (min) *min = m_habits.ringCountMin;
    if (max) *max = m_habits.ringCountMax;
    return 1;
}

// The limits are in MB. Only a positive maximum is cut to the free space; zero or less is passed
// on as the habits give it.
int CDlgDataMenu::GetRelaySizeLimits(int* minMb, int* maxMb) {
    int low = m_habits.relaySizeMin, high = m_habits.relaySizeMax;
    if (high > 0) ClampToFreeSpace(&low, &high);
    if (minMb) *minMb = low;
    if (maxMb) *maxMb = high;
    return 1;
}

int CDlgDataMenu::ClampToFreeSpace(int* a, int* b) {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    // Free space comes in bytes and a negative value counts as none. With 10485760 bytes free,
    // space is 10, so limits of 1 and 4096 become 1 and 10. Below 1 MB free, positive limits
    // become 0.
    const int64_t space = std::max<int64_t>(command->GetCaptureFreeSpace(), 0) / 1048576;
    for (int* v : {a, b})
        if (v && *v > space) *v = static_cast<int>(space);
    return 1;
}

// In seconds. Unlike the size limits, these are not cut to the free space.
int CDlgDataMenu::GetRelayTimeLimits(int64_t* minSeconds, int64_t* maxSeconds) {
    if (minSeconds) *minSeconds = m_habits.relayTimeMin;
    if (maxSeconds) *maxSeconds = m_habits.relayTimeMax;
    return 1;
}

int CDlgDataMenu::ShowRingCountLimits() {
    int low = 0, high = 0;
    GetRingCountLimits(&low, &high);
    m_pControls->SetText(IDC_DATA_RING_LIMITS,
                         L"(" + std::to_wstring(low) + L" to " + std::to_wstring(high) + L")");
    return 1;
}

namespace {

// RingRelayRows hides all of these first, and its relay branch shows again what the mode needs. A
// new relay control belongs in this list too, or it would stay visible after a change to off or
// ring.
constexpr int kRelayRowIds[] = {IDC_DATA_RELAY_LABEL,
                                IDC_DATA_RELAY_KIND,
                                IDC_DATA_RELAY_TIME,
                                IDC_DATA_RELAY_SIZE,
                                IDC_DATA_RELAY_MB,
                                IDC_DATA_RELAY_LIMITS,
                                IDC_DATA_RELAY_CAPA_LABEL,
                                IDC_DATA_RELAY_CAPA,
                                IDC_DATA_LOOP,
                                IDC_DATA_LOOP_LABEL};

}  // namespace

std::wstring CDlgDataMenu::KeptCountMessage(int reported) {
    return KeptCountText(GetTextById(1168), reported);
}

// The record's ringRelayMode chooses the unit: 5 shows a size range such as "1 - 10 MB", any other
// mode a time range such as "00:01:00 to 24:00:00".
int CDlgDataMenu::ShowRelayLimits() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return 0;
    m_pControls->SetText(IDC_DATA_RELAY_LIMITS, std::wstring());
    if (s->GetRecord()->ringRelayMode == 5) {
        int low = 0, high = 0;
        GetRelaySizeLimits(&low, &high);
        m_pControls->SetText(IDC_DATA_RELAY_LIMITS,
                             std::to_wstring(low) + L" - " + std::to_wstring(high) + L" MB");
    } else {
        int64_t low = 0, high = 0;
        GetRelayTimeLimits(&low, &high);
        m_pControls->SetText(IDC_DATA_RELAY_LIMITS, Hms(low) + L" to " + Hms(high));
    }
    return 1;
}

// Passes 0 to GetRingRelay, and allows the memory-loop row to be filled in a relay mode.
int CDlgDataMenu::FillRingRelayRows() {
    return RingRelayRows(false, true);
}

// Starts with the relay controls hidden and the count disabled, then returns as soon as the mode
// is drawn: no ring row, internal RAM, off, ring with count, or relay. Each branch therefore only
// has to turn on what it uses.
int CDlgDataMenu::RingRelayRows(bool fromLogger, bool withLoop) {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !s->GetRecord()) return 0;
    const stDeviceSetting* r = s->GetRecord();
    const int medium = GetCaptureMedium();
    int mode = 0, value = 0;
    command->GetRingRelay(mode, value, fromLogger ? 1 : 0);
    for (int id : kRelayRowIds) m_pControls->Show(id, false);
    Mark(IDC_DATA_RING_COUNT, false);
    if (GetRecordSelection() == 1) {
        ShowRingRow(false);
        return 1;
    }
    ShowIds({IDC_DATA_RING_COND_LABEL,
             IDC_DATA_RING_GROUP,
             IDC_DATA_RING_MODE,
             IDC_DATA_RING_COUNT_LABEL,
             IDC_DATA_RING_COUNT,
             IDC_DATA_RING_LIMITS},
            true);
    ShowIds({IDC_DATA_RING_OFF, IDC_DATA_RING_ON}, false);
    // The count stays greyed unless the mode 2 branch below enables it, so off leaves it visible
    // but not editable.
    EnableIds({IDC_DATA_RING_COUNT_LABEL, IDC_DATA_RING_COUNT, IDC_DATA_RING_LIMITS}, false);
    m_pControls->SetText(IDC_DATA_RING_COUNT_LABEL, GetTextById(307));
    m_pControls->SetText(IDC_DATA_RING_GROUP, GetTextById(1632));
    RuleIds({IDC_DATA_RING_MODE, IDC_DATA_RING_GROUP, IDC_DATA_RING_COND_LABEL});
    if (medium == 2) {
        // The internal RAM records once: only Off or On, no count.
        m_pControls->SetText(IDC_DATA_RING_COUNT, std::wstring());
        m_pControls->SetText(IDC_DATA_RING_GROUP, GetTextById(306));
        m_pControls->Show(IDC_DATA_RING_MODE, false);
        ShowIds({IDC_DATA_RING_OFF, IDC_DATA_RING_ON}, true);
        // Any mode other than 2 counts as off here, so one of the two buttons is always checked.
        m_pControls->SetChecked(IDC_DATA_RING_ON, mode == 2);
        m_pControls->SetChecked(IDC_DATA_RING_OFF, mode != 2);
        RuleIds({IDC_DATA_RING_OFF, IDC_DATA_RING_ON});
        return 1;
    }
    bool valid = false;
    if (m_pControls->GetInt(IDC_DATA_RING_COUNT, &valid) != r->ringCount || !valid)
        m_pControls->SetText(IDC_DATA_RING_COUNT, std::to_wstring(r->ringCount));
    // The lower bound keeps mode 0, the value left when nothing was read, on row 0 instead of -1.
    m_pControls->SetComboSelection(IDC_DATA_RING_MODE, mode == 4 || mode == 5 ? 2 : std::max(mode - 1, 0));
    if (mode <= 1) return 1;
    if (mode == 2) {
        EnableIds({IDC_DATA_RING_COUNT_LABEL, IDC_DATA_RING_COUNT, IDC_DATA_RING_LIMITS}, true);
        RuleIds({IDC_DATA_RING_COUNT_LABEL, IDC_DATA_RING_COUNT, IDC_DATA_RING_LIMITS});
        ShowRingCountLimits();
        return 1;
    }
    // Relay: the kind with its time or size in place of the count.
    m_pControls->SetText(IDC_DATA_RING_COUNT_LABEL, GetTextById(1790));
    m_pControls->Enable(IDC_DATA_RING_COUNT_LABEL, true);
    ShowIds({IDC_DATA_RING_LIMITS, IDC_DATA_RING_COUNT}, false);
    ShowIds({IDC_DATA_RELAY_KIND, IDC_DATA_RELAY_LABEL}, true);
    m_pControls->Enable(IDC_DATA_RELAY_KIND, true);
    FillRelayKindCombo();
    // Mode 5 limits each file by size; any other mode that gets here is shown as a time. The value
    // read above is then MB or seconds, and only the matching edit is shown.
    const bool size = mode == 5;
    m_pControls->SetText(IDC_DATA_RELAY_LABEL, GetTextById(size ? 1791 : 1033));
    m_pControls->Show(IDC_DATA_RELAY_TIME, !size);
    m_pControls->Show(IDC_DATA_RELAY_SIZE, size);
    if (size)
        m_pControls->SetText(IDC_DATA_RELAY_SIZE, std::to_wstring(value));
    else
        m_pControls->SetText(IDC_DATA_RELAY_TIME, Hms(value));
    Mark(IDC_DATA_RELAY_TIME, false);
    Mark(IDC_DATA_RELAY_SIZE, false);
    ShowIds({IDC_DATA_RELAY_LIMITS}, true);
    // The MB unit and the capacity time belong to the size alone; a time needs neither.
    ShowIds({IDC_DATA_RELAY_MB, IDC_DATA_RELAY_CAPA_LABEL, IDC_DATA_RELAY_CAPA}, size);
    if (size) ShowRelayCapacityTime();
    ShowRelayLimits();
    if (withLoop) FillMemoryLoopRow();
    RuleIds({IDC_DATA_RELAY_KIND, IDC_DATA_RELAY_TIME, IDC_DATA_RELAY_SIZE});
    return 1;
}

// ---------------------------------------------------------------- memory loop

int CDlgDataMenu::FillMemoryLoopRow() {
    ShowIds({IDC_DATA_LOOP, IDC_DATA_LOOP_LABEL}, true);
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !s->GetRecord()) return 0;
    int loop = 0;
    command->GetRelayMemoryLoop(loop, 1);
    // The model decides which loop codes exist. An empty list means it has no memory loop, so the
    // combo is cleared and the row that was just shown is hidden again.
    const CodeList codes = DataModelTraits(m_nModelId).memoryLoop;
    if (codes.empty()) {
        m_items.Clear(IDC_DATA_LOOP);
        ShowIds({IDC_DATA_LOOP, IDC_DATA_LOOP_LABEL}, false);
        return 1;
    }
    FillCodes(IDC_DATA_LOOP, OffOnTable, codes, loop);
    ApplyEnableRule(IDC_DATA_LOOP);
    return 1;
}

void CDlgDataMenu::OnMemoryLoopChange() {
    CSlaveCommand* command = GetUnitCommand();
    const int code = m_items.SelectedCode(IDC_DATA_LOOP, -1);
    // With nothing selected the code is -1 and nothing is sent.
    if (!command || code < 1) return;
    command->PutRelayMemoryLoop(code);
    // The check follows the write, so the remaining time it reads is asked for with the new loop
    // setting in place.
    CheckMemoryLoop(0);
}

// Returns 1 only when the loop conflicts and the caller passed report 1; the loop is then left as
// it is. With another report value the conflict is settled by turning the loop off, and the result
// is 0.
int CDlgDataMenu::CheckMemoryLoop(int report) {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    std::wstring remaining;
    command->GetRecordTimeText(-1, remaining);
    // The command gives the remaining time as text, so the endless case is recognised by comparing
    // with language text 2044. Both must come from the same language for this to match.
    if (m_items.SelectedCode(IDC_DATA_LOOP, -1) == 2 && remaining == GetTextById(2044)) {
        // A loop over a recording without end would overwrite what it has just written.
        ShowMessageBox(GetTextById(2037), 0);
        if (report == 1) return 1;
        // The command and the combo are both set back to 1, so the page does not go on showing a
        // loop that was refused.
        command->PutRelayMemoryLoop(1);
        static constexpr int kLoopCodes[] = {1, 2};
        FillCodes(IDC_DATA_LOOP, OffOnTable, CodesOf(kLoopCodes), 1);
    }
    // Asked again because the loop may have been switched off since the first reading.
    command->GetRecordTimeText(-1, remaining);
    m_pControls->SetText(IDC_DATA_REMAIN, remaining);
    return 0;
}

int CDlgDataMenu::ApplyRingRelayChoice() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !s->GetRecord()) return 0;
    stDeviceSetting* r = s->GetRecord();
    const int version = s->GetMainVersionNumber();
    if (GetCaptureMedium() == 2) {
        const int mode = m_pControls->IsChecked(IDC_DATA_RING_OFF) ? 1 : 2;
        CWaitWindowScope wait(*this);
        // The record takes the new mode only when the command reports 1. The refresh below then
        // redraws the buttons. RAM has no count, so -1 is passed in its place.
        if (command->PutRingRelay(mode, -1, version) == 1) r->ringMode = mode;
        RefreshRingRow();
        return 1;
    }
    const int mode =
        m_items.CodeAt(IDC_DATA_RING_MODE, m_pControls->GetComboSelection(IDC_DATA_RING_MODE), 1);
    int64_t typed = 0;
    LeadingInt64(m_pControls->GetText(IDC_DATA_RING_COUNT), typed);
    const int count = static_cast<int>(std::min<int64_t>(typed, std::numeric_limits<int32_t>::max()));
    // The number in the edit belongs to the mode in the record. Going from off to ring, it is not
    // a count the user chose for the ring, so -1 is sent and the reported count is used.
    const bool withCount = mode == r->ringRelayMode;
    int reportedMode = 0, reported = 0;
    {
        // The inner block closes the wait window before the message box below can open.
        CWaitWindowScope wait(*this);
        command->PutRingRelay(mode, withCount ? count : -1, version);
        command->GetRingRelay(reportedMode, reported, 1);
    }
    // After a change of mode to ring, the edit takes the reported count, since none was sent.
    if (!withCount && reportedMode == 2) m_pControls->SetText(IDC_DATA_RING_COUNT, std::to_wstring(reported));
    RefreshSamplingRow(1, GetTextById(1159));
    // Only a count that was really sent can differ from what was kept. After a mode change there
    // is nothing to compare and no message.
    if (withCount && mode == 2 && reported != count) {
        ShowMessageBox(KeptCountMessage(reported), 0);
        command->PutRingRelay(mode, reported, version);
    }
    RefreshRingRow();
    return 1;
}

int CDlgDataMenu::FillRelayKinds() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return 0;
    static constexpr int kKinds[] = {4, 5};
    const stDeviceSetting* r = s->GetRecord();
    // A relayKind of 0 means none is recorded, and the ring-relay mode stands in for it; its codes
    // 4 and 5 are the same two kinds.
    const int kind = r->relayKind != 0 ? r->relayKind : r->ringRelayMode;
    FillCodes(IDC_DATA_RELAY_KIND, AlarmOutputModeTable, CodesOf(kKinds), kind);
    return 1;
}

// Updates only the time or size part, without redrawing the whole ring row. Outside the relay
// modes it just empties the label.
int CDlgDataMenu::RefreshRelayTimeRow() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    int mode = 0, value = 0;
    command->GetRingRelay(mode, value, 0);
    if (mode != 4 && mode != 5) {
        m_pControls->SetText(IDC_DATA_RELAY_LABEL, std::wstring());
        return 1;
    }
    const bool size = mode == 5;
    m_pControls->SetText(IDC_DATA_RELAY_LABEL, GetTextById(size ? 1791 : 1033));
    m_pControls->Show(IDC_DATA_RELAY_TIME, !size);
    m_pControls->Show(IDC_DATA_RELAY_SIZE, size);
    m_pControls->Show(IDC_DATA_RELAY_LIMITS, true);
    m_pControls->Enable(IDC_DATA_RELAY_LIMITS, true);
    ShowIds({IDC_DATA_RELAY_MB, IDC_DATA_RELAY_CAPA_LABEL, IDC_DATA_RELAY_CAPA}, size);
    if (size) ShowRelayCapacityTime();
    return 1;
}

// The habits choose how this page writes a relay. Anything but Memory and MemoryLoop goes through
// the ring-relay command.
int CDlgDataMenu::ApplyRelayTime() {
    if (m_habits.relayWrite == DataRelayWrite::Memory) return ApplyRelayMemory();
    if (m_habits.relayWrite == DataRelayWrite::MemoryLoop) return ApplyRelayMemoryLoop();
    return ApplyRelayByRing();
}

int CDlgDataMenu::ApplyRelayByRing() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !s->GetRecord()) return 0;
    const int kind = m_items.SelectedCode(IDC_DATA_RELAY_KIND, -1);
    // A missing selection gives -1 and ends here, so nothing but a relay kind is written.
    if (kind != 4 && kind != 5) return 0;
    const int version = s->GetMainVersionNumber();
    int mode = 0, value = 0;
    {
        CWaitWindowScope wait(*this);
        // With the kind unchanged, the typed value is sent. With a new kind the field does not yet
        // hold a value for it, so -1 is sent and the reported value fills the edit.
        if (kind == s->GetRecord()->relayKind) {
            int64_t typed = 0;
            if (kind == 4) {
                // Returning here means text that cannot be read sends nothing. "01:30:00" is read
                // as 5400 seconds.
                if (!ParseHmsSeconds(m_pControls->GetText(IDC_DATA_RELAY_TIME), typed)) return 0;
            } else if (!LeadingInt64(m_pControls->GetText(IDC_DATA_RELAY_SIZE), typed)) {
                return 0;
            }
            command->PutRingRelay(kind, static_cast<int>(std::min<int64_t>(typed, INT32_MAX)), version);
            command->GetRingRelay(mode, value, 1);
        } else {
            command->PutRingRelay(kind, -1, version);
            command->GetRingRelay(mode, value, 1);
            if (kind == 4)
                m_pControls->SetText(IDC_DATA_RELAY_TIME, Hms(value));
            else
                m_pControls->SetText(IDC_DATA_RELAY_SIZE, std::to_wstring(value));
        }
    }
    // Shows the edit that fits the kind now in force, after the wait window has closed.
    RefreshRelayTimeRow();
    ShowRelayLimits();
    return 1;
}

int CDlgDataMenu::ShowRelayCapacityTime() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    std::wstring text;
    command->GetRelayTimeText(text);
    m_pControls->SetText(IDC_DATA_RELAY_CAPA, text);
    return 1;
}

// The edit row checks the time, and its put calls ApplyRelayTime, which reads the field again.
void CDlgDataMenu::OnRelayTimeChange() {
    if (!GetUnitCommand()) return;
    ApplyEditRow(*this, m_relayTimeRow);
}

// The record is tested as well because the size row's put compares with its relayCapacity.
void CDlgDataMenu::OnRelaySizeChange() {
    CSettingParam* s = GetUnitSettings();
    if (!GetUnitCommand() || !s || !s->GetRecord()) return;
    ApplyEditRow(*this, m_relaySizeRow);
}

namespace {

// A whole count of digits only.
bool ReadDigits(const std::wstring& text, double& value) {
    int64_t count = 0;
    // LeadingInt64 alone would take "12a" as 12; the second test refuses it. An empty text fails
    // the first test.
    if (!LeadingInt64(text, count) || text.find_first_not_of(L"0123456789") != std::wstring::npos)
        return false;
    value = static_cast<double>(count);
    return true;
}

}  // namespace

// The page's edits: each refused entry marked red, within the limits of the page class (the
// relay size also within the medium's free space).
void CDlgDataMenu::BuildEditRows() {
    // The zero limits are placeholders. Each row gets a limits function, called when needed, so a
    // change of habits or free space takes effect without rebuilding the rows.
    auto edit = [](int id) {
        EditRow row{id, 0.0, 0.0, 0, 0, nullptr, nullptr};
        row.marked = true;
        return row;
    };
    m_pointsRow = edit(IDC_DATA_POINTS);
    m_pointsRow.parse = [this](const std::wstring& text, double& value) {
        if (text.empty() || text.find_first_not_of(L".1234567890") != std::wstring::npos) return false;
        // The text is in the unit chosen on the page and is converted to points here, so it can be
        // compared with limits that are in points too. A result of -1 means no valid count and
        // refuses the entry.
        const int64_t points = PointsFromText(text, DataPointUnit(), EffectiveIndex());
        value = static_cast<double>(points);
        return points >= 0;
    };
    m_pointsRow.limits = [this] { return std::pair<double, double>(m_nMinPoints, m_nMaxPoints); };
    m_pointsRow.put = [this](double value) {
        // An unchanged count sends nothing to the logger. The same test guards the ring count and
        // the relay size below.
        if (static_cast<int64_t>(value) == GetUnitSettings()->GetRecord()->dataPoints) return 1;
        ApplyDataPoints();
        RefreshRemainingTime();
        return 1;
    };
    m_ringCountRow = edit(IDC_DATA_RING_COUNT);
    m_ringCountRow.parse = ReadDigits;
    m_ringCountRow.limits = [this] {
        int low = 0, high = 0;
        GetRingCountLimits(&low, &high);
        return std::pair<double, double>(low, high);
    };
    m_ringCountRow.put = [this](double value) {
        if (static_cast<int64_t>(value) == GetUnitSettings()->GetRecord()->ringCount) return 1;
        ApplyRing();
        RefreshRingRow();
        return 1;
    };
    m_relayTimeRow = edit(IDC_DATA_RELAY_TIME);
    m_relayTimeRow.parse = [](const std::wstring& text, double& value) {
        int64_t seconds = 0;
        if (!ParseHmsSeconds(text, seconds)) return false;
        value = static_cast<double>(seconds);
        return true;
    };
    m_relayTimeRow.limits = [this] {
        int64_t low = 0, high = 0;
        GetRelayTimeLimits(&low, &high);
        return std::pair<double, double>(low, high);
    };
    // The value is ignored because ApplyRelayTime reads the edit itself and must also handle a
    // change of kind.
    m_relayTimeRow.put = [this](double) { return ApplyRelayTime(); };
    m_relaySizeRow = edit(IDC_DATA_RELAY_SIZE);
    m_relaySizeRow.parse = ReadDigits;
    m_relaySizeRow.limits = [this] {
        // The maximum may be cut to the free space at this moment, so a size accepted earlier can
        // be refused once the medium has filled.
        int low = 0, high = 0;
        GetRelaySizeLimits(&low, &high);
        return std::pair<double, double>(low, high);
    };
    m_relaySizeRow.put = [this](double value) {
        if (static_cast<int64_t>(value) == GetUnitSettings()->GetRecord()->relayCapacity) return 1;
        ApplyRelayTime();
        // The recording time that fits in one file depends on the size, so it is shown again after
        // the write.
        ShowRelayCapacityTime();
        return 1;
    };
}

int CDlgDataMenu::RefreshRemainingTime() {
    if (m_habits.remainingByLoop) return RefreshRemainingThroughLoop();
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s) return 0;
    if (!ShowRemainingRows()) return 1;
    const int index = EffectiveIndex();
    // External sampling and index 36 have no fixed time per point, so no remaining time can be
    // given. The time fields are hidden and the text stays empty.
    const bool timed = s->GetRecord()->externalSampling != 2 && index != 36;
    if (!timed) ShowIds({IDC_DATA_REMAIN_LABEL, IDC_DATA_REMAIN}, false);
    const int kind = GetCaptureKind();
    std::wstring text;
    // Internal RAM holds a fixed number of points, so the time is asked for the record's
    // dataPoints and the disk fields are greyed.
    if (kind == 2) {
        EnableIds({IDC_DATA_REMAIN_LABEL, IDC_DATA_REMAIN}, true);
        EnableIds({IDC_DATA_DISK_LABEL, IDC_DATA_DISK}, false);
        if (timed) command->GetRecordTimeText(s->GetRecord()->dataPoints, text);
        m_pControls->SetText(IDC_DATA_REMAIN, text);
    } else if (kind == 3) {
        for (int id : RemainingRowIds()) m_pControls->Enable(id, true);
        // A file on a drive has no point limit here: -1 is passed in place of a count, and the
        // free space is shown beside the time.
        if (timed) command->GetRecordTimeText(-1, text);
        m_pControls->SetText(IDC_DATA_REMAIN, text);
        std::wstring space;
        command->GetCaptureFreeSpaceText(space);
        m_pControls->SetText(IDC_DATA_DISK, space);
    } else {
        for (int id : RemainingRowIds()) m_pControls->Enable(id, false);
    }
    // Runs last for all rows, so the rules act on the state set by whichever branch was taken.
    for (int id : RemainingRowIds()) ApplyEnableRule(id);
    return 1;
}

int CDlgDataMenu::OnHelpRecordMode() {
    ShowMessageBox(GetTextById(1906), 0);
    return 1;
}

}  // namespace kx
