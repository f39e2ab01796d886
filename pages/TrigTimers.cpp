#include "pages/TrigTimers.h"

#include "commands/SlaveCommand.h"
#include "pages/TrigPage.h"
#include "pages/ids/TrigPageIds.h"
#include "settings/SettingParam.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

constexpr int kTimerDate[2] = {IDC_TRIG_TIMER_START_DATE, IDC_TRIG_TIMER_STOP_DATE};
constexpr int kTimerTime[2] = {IDC_TRIG_TIMER_START_TIME, IDC_TRIG_TIMER_STOP_TIME};
constexpr int kTimerMinutes[2] = {IDC_TRIG_TIMER_START_MIN, IDC_TRIG_TIMER_STOP_MIN};
constexpr int kDualCombo[2] = {IDC_TRIG_DUALS_START, IDC_TRIG_DUALS_STOP};
constexpr int kTimerModes[] = {1, 2, 3, 4};
constexpr int kOffOn[] = {1, 2};

stDeviceSetting* Record(CDlgTrigMenu& page) {
    CSettingParam* s = page.GetUnitSettings();
    return s ? s->GetRecord() : nullptr;
}

// The indices a write of index covers (-1: both).
int FirstOf(int index) {
    return index < 0 ? 0 : index;
}
int LastOf(int index) {
    return index < 0 ? 1 : index;
}

stSystemTime TimeOfValue(uint64_t value) {
    stSystemTime st;
    FileTimeToSystemTimeKx(stFileTime{value}, st);
    return st;
}

}  // namespace

int AbsTimer::TimerMode() const {
    const stDeviceSetting* r = Record(m_page);
    return r ? r->timerMode : 0;
}

void AbsTimer::RefreshAllParts() {
    if (m_page.m_timers) m_page.m_timers->RefreshAll();
}

// ---------------------------------------------------------------- Hovra

void CTimerMode::Fill() {
    CSlaveCommand* command = m_page.GetUnitCommand();
    m_page.m_items.Clear(IDC_TRIG_TIMER_MODE);
    if (command) {
        command->RefreshTimerCondition(0);
        command->RefreshTimerCondition(1);
    }
    m_page.m_items.AddCodes(IDC_TRIG_TIMER_MODE, TimerModeTable, CodeList{kTimerModes, 4});
    if (!m_page.m_items.SelectCode(IDC_TRIG_TIMER_MODE, TimerMode()))
        m_page.Controls().SetComboSelection(IDC_TRIG_TIMER_MODE, 0);
}

void CTimerMode::EnableShow() {
    m_page.ApplyEnableRule(IDC_TRIG_TIMER_MODE);
}

int CTimerMode::Write(int) {
    CSlaveCommand* command = m_page.GetUnitCommand();
    stDeviceSetting* r = Record(m_page);
    if (!command || !r) return 0;
    const int mode = m_page.m_items.SelectedCode(IDC_TRIG_TIMER_MODE, r->timerMode);
    stTimerCondition start = r->timer[0];
    stTimerCondition stop = r->timer[1];
    const int result =
        command->PutTimerCondition(0, mode, start) && command->PutTimerCondition(1, mode, stop);
    RefreshAllParts();
    return result;
}

bool CTimerDate::PickersValue(int index, int64_t& value) const {
    stSystemTime st;
    if (!ParsePickerDate(m_page.DateFormat(), m_page.Controls().GetText(kTimerDate[index]), st)) return false;
    if (!ParsePickerTime(m_page.Controls().GetText(kTimerTime[index]), st)) return false;
    st.dayOfWeek = 0;
    st.milliseconds = 0;
    stFileTime ft;
    if (!SystemTimeToFileTimeKx(st, ft)) return false;
    value = static_cast<int64_t>(ft.value);
    return true;
}

void CTimerDate::Fill() {
    const stDeviceSetting* r = Record(m_page);
    if (!r || TimerMode() != 2) return;
    for (int index = 0; index < 2; ++index) {
        const int64_t value = r->timer[index].date.GetValue();
        int64_t shown = 0;
        if (PickersValue(index, shown) && shown == value) continue;
        const stSystemTime st = TimeOfValue(static_cast<uint64_t>(value < 0 ? 0 : value));
        m_page.Controls().SetText(kTimerDate[index], FormatPickerDate(m_page.DateFormat(), st));
        m_page.Controls().SetText(kTimerTime[index], FormatPickerTime(st));
    }
}

void CTimerDate::EnableShow() {
    for (int id : kTimerDate) {
        m_page.Controls().Show(id, TimerMode() == 2);
        m_page.ApplyEnableRule(id);
    }
}

int CTimerDate::Write(int index) {
    CSlaveCommand* command = m_page.GetUnitCommand();
    stDeviceSetting* r = Record(m_page);
    int result = 0;
    if (command && r) {
        for (int i = FirstOf(index); i <= LastOf(index); ++i) {
            int64_t value = 0;
            if (!PickersValue(i, value)) continue;
            stTimerCondition timer = r->timer[i];
            timer.date.SetValue(value);
            result = command->PutTimerCondition(i, r->timerMode, timer);
        }
    }
    RefreshAllParts();
    return result;
}

void CTimerTime::Fill() {
    FillOne(0);
    FillOne(1);
}

void CTimerTime::FillOne(int index) {
    const stDeviceSetting* r = Record(m_page);
    if (!r || TimerMode() != 3) return;
    std::wstring text;
    r->timer[index].time.ToText(text);
    if (m_page.Controls().GetText(kTimerTime[index]) != text)
        m_page.Controls().SetText(kTimerTime[index], text);
}

void CTimerTime::EnableShow() {
    const int mode = TimerMode();
    for (int id : kTimerTime) {
        m_page.Controls().Show(id, mode == 2 || mode == 3);
        m_page.ApplyEnableRule(id);
    }
}

int CTimerTime::Write(int index) {
    CSlaveCommand* command = m_page.GetUnitCommand();
    stDeviceSetting* r = Record(m_page);
    int result = 0;
    if (command && r) {
        for (int i = FirstOf(index); i <= LastOf(index); ++i) {
            stTimerCondition timer = r->timer[i];
            if (!timer.time.SetFromText(m_page.Controls().GetText(kTimerTime[i]))) continue;
            result = command->PutTimerCondition(i, r->timerMode, timer);
        }
    }
    RefreshAllParts();
    return result;
}

void CTimerMinute::Fill() {
    const stDeviceSetting* r = Record(m_page);
    if (!r || TimerMode() != 4) return;
    for (int index = 0; index < 2; ++index) {
        std::wstring text;
        r->timer[index].minutes.ToText(text);
        if (m_page.Controls().GetText(kTimerMinutes[index]) != text)
            m_page.Controls().SetText(kTimerMinutes[index], text);
    }
}

void CTimerMinute::EnableShow() {
    for (int id : kTimerMinutes) {
        m_page.Controls().Show(id, TimerMode() == 4);
        m_page.ApplyEnableRule(id);
    }
}

int CTimerMinute::Write(int index) {
    CSlaveCommand* command = m_page.GetUnitCommand();
    stDeviceSetting* r = Record(m_page);
    int result = 0;
    for (int i = FirstOf(index); i <= LastOf(index); ++i) {
        const int id = kTimerMinutes[i];
        m_page.SetErrorMark(id, false);
        if (!command || !r) continue;
        stTimerCondition timer = r->timer[i];
        if (!timer.minutes.SetFromText(m_page.Controls().GetText(id)) || timer.minutes.GetValue() == -1) {
            m_page.SetErrorMark(id, true);
            continue;
        }
        const int64_t sent = timer.minutes.GetValue();
        result = command->PutTimerCondition(i, r->timerMode, timer);
        // The logger's answer is read back into the settings: a different value is marked.
        if (r->timer[i].minutes.GetValue() != sent) {
            m_page.SetErrorMark(id, true);
            result = 0;
        }
    }
    return result;
}

// ---------------------------------------------------------------- dual sampling

void CTimerModeKelmarPlus::Fill() {
    CSlaveCommand* command = m_page.GetUnitCommand();
    for (int index = 0; index < 2; ++index) {
        stTrigSource source;
        if (command) command->GetDualTimerSource(index, source, 0);
        m_page.m_items.Clear(kDualCombo[index]);
        m_page.m_items.AddCodes(kDualCombo[index], OffOnTable, CodeList{kOffOn, 2});
        m_page.m_items.SelectCode(kDualCombo[index], source.source == 1 ? 1 : 2);
    }
}

int CTimerModeKelmarPlus::Write(int index) {
    CSlaveCommand* command = m_page.GetUnitCommand();
    int result = 0;
    if (command) {
        for (int i = FirstOf(index); i <= LastOf(index); ++i) {
            stTrigSource copy;
            command->GetDualTimerSource(i, copy, 0);
            if (m_page.m_items.SelectedCode(kDualCombo[i], 1) == 1) {
                copy.source = 1;
            } else {
                copy.source = 3;
                stSystemTime st = TimeOfValue(copy.timeOfDay.value);
                if (ParsePickerTime(m_page.Controls().GetText(kTimerTime[i]), st))
                    SystemTimeToFileTimeKx(st, copy.timeOfDay);
            }
            result = command->PutDualTimerSource(i, copy);
        }
    }
    RefreshAllParts();
    return result;
}

void CTimerTimeKelmarPlus::EnableShow() {
    for (int id : kTimerTime) {
        m_page.Controls().Show(id, true);
        m_page.ApplyEnableRule(id);
    }
}

void CTimerTimeKelmarPlus::FillOne(int index) {
    CSlaveCommand* command = m_page.GetUnitCommand();
    const int id = kTimerTime[index];
    m_page.Controls().Enable(id, m_page.m_items.SelectedCode(kDualCombo[index], 1) == 2);
    m_page.ApplyEnableRule(id);
    stTrigSource source;
    if (command) command->GetDualTimerSource(index, source, 0);
    const std::wstring text = FormatPickerTime(TimeOfValue(source.timeOfDay.value));
    if (m_page.Controls().GetText(id) != text) m_page.Controls().SetText(id, text);
}

int CTimerTimeKelmarPlus::Write(int index) {
    CSlaveCommand* command = m_page.GetUnitCommand();
    int result = 0;
    if (command) {
        for (int i = FirstOf(index); i <= LastOf(index); ++i) {
            stTrigSource copy;
            command->GetDualTimerSource(i, copy, 0);
            stSystemTime st = TimeOfValue(copy.timeOfDay.value);
            if (!ParsePickerTime(m_page.Controls().GetText(kTimerTime[i]), st)) continue;
            SystemTimeToFileTimeKx(st, copy.timeOfDay);
            result = command->PutDualTimerSource(i, copy);
        }
    }
    RefreshAllParts();
    return result;
}

void CTimerRepeatKelmarPlus::Fill() {
    CSlaveCommand* command = m_page.GetUnitCommand();
    int repeat = 1;
    if (command) command->GetDualTimerRepeat(repeat, 0);
    m_page.m_items.Clear(IDC_TRIG_DUALS_REPEAT);
    m_page.m_items.AddCodes(IDC_TRIG_DUALS_REPEAT, OffOnTable, CodeList{kOffOn, 2});
    m_page.m_items.SelectCode(IDC_TRIG_DUALS_REPEAT, repeat);
}

void CTimerRepeatKelmarPlus::EnableShow() {
    const stDeviceSetting* r = Record(m_page);
    const bool on =
        m_page.m_items.SelectedCode(IDC_TRIG_DUALS_STOP, 1) == 2 && !(r && r->eventDriveType == 2);
    m_page.Controls().Enable(IDC_TRIG_DUALS_REPEAT, on);
    m_page.Controls().Enable(IDC_TRIG_DUALS_REPEAT_LABEL, on);
    m_page.ApplyEnableRule(IDC_TRIG_DUALS_REPEAT);
}

int CTimerRepeatKelmarPlus::Write(int) {
    CSlaveCommand* command = m_page.GetUnitCommand();
    const int code = m_page.m_items.SelectedCode(IDC_TRIG_DUALS_REPEAT, 0);
    return command && code > 0 ? command->PutDualTimerRepeat(code) : 0;
}

// ---------------------------------------------------------------- controllers

void CTimerController::BuildParts(CDlgTrigMenu& page) {
    m_parts.clear();
    m_parts.emplace_back(0, std::make_unique<CTimerMode>(page));
    m_parts.emplace_back(1, std::make_unique<CTimerDate>(page));
    m_parts.emplace_back(2, std::make_unique<CTimerTime>(page));
    m_parts.emplace_back(3, std::make_unique<CTimerMinute>(page));
    m_null = std::make_unique<CTimerNull>(page);
}

void CTimerControllerKelmarPlus::BuildParts(CDlgTrigMenu& page) {
    CTimerController::BuildParts(page);
    m_parts.clear();
    m_parts.emplace_back(0, std::make_unique<CTimerModeKelmarPlus>(page));
    m_parts.emplace_back(2, std::make_unique<CTimerTimeKelmarPlus>(page));
    m_parts.emplace_back(4, std::make_unique<CTimerRepeatKelmarPlus>(page));
}

ITimer& CTimerController::FindPart(int key) {
    for (auto& part : m_parts)
        if (part.first == key) return *part.second;
    return *m_null;
}

void CTimerController::EnableShowAll() {
    for (auto& part : m_parts) part.second->EnableShow();
}

void CTimerController::RefreshAll() {
    for (auto& part : m_parts) part.second->Refresh();
}

}  // namespace kx
