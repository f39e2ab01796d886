// The trigger page's logger families: their habits, the rows of those habits, and what the timer
// pages (Hovra, dual sampling) do beyond them.
#include "pages/TrigPage.h"

#include "commands/SlaveCommand.h"
#include "pages/TrigPageParts.h"
#include "pages/TrigTimers.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

using namespace trigpage;

// ---------------------------------------------------------------- Arvex family

CDlgTrigMenuArvex::CDlgTrigMenuArvex(IPageHost* view, IDialogControls* controls, CDataEx* hub,
                                     int repeatCommand)
    : CDlgTrigMenu(view, controls, hub) {
    m_habits.repeatSwitch = true;
    m_habits.repeatCommand = repeatCommand;
}

// The alarm targets of the units the logger has (the Bortz family's by unit family).
CodeList CDlgTrigMenu::OfferedAlarmTargets(int index) {
    const int model = ModelId();
    const CodeList codes = AlarmTargetList(model);
    // The settings are needed only for the families tested below. Without them, or for another
    // model, the model's whole list goes back unfiltered and m_offeredAlarms is left as it was.
    const CSettingParam* s = GetUnitSettings();
    const bool byFamily = model == kModelBortz || model == kModelErmak || model == kModelLumsar ||
                          model == kModelCimra || model == kModelFenzu;
    if (!byFamily || !s) return codes;
    std::vector<int>& offered = m_offeredAlarms[index];
    offered.clear();
    for (int code : codes) {
        // Codes up to 10 all ask for family 0. Above that the offset is 9, so code 11 asks for
        // family 2 and code 16 for family 7; family 1 is never asked for.
        const int family = code <= 10 ? 0 : code - 9;  // WL1.. families 2.., RT1.. families 7..
        if (s->HasUnitOfFamily(family)) offered.push_back(code);
    }
    // The list is built on the member vector's storage, so the pointer outlives this call. It
    // stays good until the next call for the same condition clears and refills the vector; the
    // other condition has a vector of its own.
    return {offered.data(), static_cast<int>(offered.size())};
}

// The repeat of the Arvex family: its switch command (as the habit says), then the time.
int CDlgTrigMenu::ApplySwitchRepeat() {
    CSlaveCommand* command = Command();
    CSettingParam* s = GetUnitSettings();
    int repeatSwitch = 0;
    int64_t seconds = 0;
    // A missing logger or an input that cannot be read leaves before anything is sent or the
    // members change.
    if (!command || !s ||
        !ReadRepeatInputs(m_pControls->GetComboSelection(IDC_TRIG_REPEAT), repeatSwitch, seconds))
        return 1;
    m_nRepeat = repeatSwitch;
    m_nRepeatTime = seconds;
    // With 2 chosen in the combo, Arvex (1) sends 1, Cimra (0) sends the 2 itself, and Lumsar (-1)
    // fails the test below and sends no switch at all.
    const int sent = m_habits.repeatCommand == 0 ? repeatSwitch : m_habits.repeatCommand;
    if (sent > 0) command->PutTrigRepeat(sent);
    // The switch just sent may differ from the one chosen, or not have been sent, so the chosen
    // one is written to the record here. The time command then carries the same choice.
    s->GetRecord()->trigRepeat = repeatSwitch;
    command->PutTrigRepeatTime(repeatSwitch, seconds);
    // The read-back goes into the members, so from here the page works with the answer of the
    // command layer and no longer with what was typed.
    command->GetTrigRepeatTime(m_nRepeat, m_nRepeatTime, 1);
    return 1;
}

// ---------------------------------------------------------------- Hovra

CDlgTrigMenuHovra::CDlgTrigMenuHovra(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgTrigMenu(view, controls, hub, IDD_TRIG_MENU_HOVRA) {
    m_habits.offRepeats = true;
    m_habits.elapsedNoPreTrigger = true;
}

int CDlgTrigMenuHovra::OnInitDialog() {
    // The base runs first, so its page is set up before the timer parts are built on top of it.
    CDlgTrigMenu::OnInitDialog();
    static constexpr stControlText kTexts[] = {{IDC_TRIG_TIMER_GROUP_START, 319},
                                               {IDC_TRIG_TIMER_GROUP_STOP, 320},
                                               {IDC_TRIG_TIMER_MODE_LABEL, 338},
                                               {0, 0}};
    SetControlTexts(kTexts);
    // Without a logger m_timers stays null. OnCommand and WriteTimerValue test for that, and the
    // page then works as the base page alone.
    if (!GetUnitSettings() || !GetUnitCommand()) return 1;
    m_timers = std::make_unique<CTimerController>();
    m_timers->BuildParts(*this);
    m_timers->EnableShowAll();
    m_timers->RefreshAll();
    return 1;
}

// Timer controls are caught here only while m_timers exists; everything else, and every id without
// timers, goes to the base. The mode combo belongs to neither condition and writes with -1, the
// value edits with 0 for start and 1 for stop.
void CDlgTrigMenuHovra::OnCommand(int id) {
    if (m_timers && id == IDC_TRIG_TIMER_MODE) {
        CSelectionHold hold(*this);
        m_timers->FindPart(0).Write(-1);
    } else if (m_timers && (id == IDC_TRIG_TIMER_START_DATE || id == IDC_TRIG_TIMER_START_TIME ||
                            id == IDC_TRIG_TIMER_START_MIN)) {
        CSelectionHold hold(*this);
        WriteTimerValue(0);
    } else if (m_timers && (id == IDC_TRIG_TIMER_STOP_DATE || id == IDC_TRIG_TIMER_STOP_TIME ||
                            id == IDC_TRIG_TIMER_STOP_MIN)) {
        CSelectionHold hold(*this);
        WriteTimerValue(1);
    } else {
        CDlgTrigMenu::OnCommand(id);
    }
}

void CDlgTrigMenuHovra::WriteTimerValue(int index) {
    const CSettingParam* s = GetUnitSettings();
    if (!s || !m_timers) return;
    const int mode = s->GetRecord()->timerMode;
    // Modes 2 to 4 have their values in parts 1 to 3: in mode 3 a changed stop value becomes
    // FindPart(2).Write(1). In any other mode the edit writes nothing.
    if (mode >= 2 && mode <= 4) m_timers->FindPart(mode - 1).Write(index);
}

void CDlgTrigMenuHovra::EnableRepeatTime(int on) {
    const int start = m_source[0].source;
    const int stop = m_source[1].source;
    // The argument counts only for this case. The one below, both sources 1 with capture setting
    // 2, opens the repeat time even when called with 0. Both still need the repeat at 2, so
    // m_nRepeat must be current before this is called.
    const bool timed = on == 1 && stop == 7 && (start == 1 || start == 7);
    const bool bothOff = start == 1 && stop == 1 && GetCaptureSetting() == 2;
    const bool enabled = m_nRepeat == 2 && (timed || bothOff);
    m_pControls->Enable(IDC_TRIG_REPTIME_LABEL, enabled);
    m_pControls->Enable(IDC_TRIG_REPTIME, enabled);
    // The rules come after Enable, which sets the state outright and would wipe out whatever a
    // rule had set before it.
    ApplyEnableRule(IDC_TRIG_REPTIME_LABEL);
    ApplyEnableRule(IDC_TRIG_REPTIME);
}

void CDlgTrigMenuHovra::ShowPreTriggerRange() {
    // Unit 0 is a percentage on this page, matching ConvertPreTrigger, so its range is fixed and
    // does not depend on the record length.
    if (PreTriggerUnitIndex() == 0) {
        m_pControls->SetText(IDC_TRIG_PRET_RANGE, L"(0 to 100%)");
        return;
    }
    CDlgTrigMenu::ShowPreTriggerRange();
}

int64_t CDlgTrigMenuHovra::ConvertPreTrigger(int64_t v, int toLogger) {
    // The logger holds tenths of the record (0 to 10).
    const int unit = PreTriggerUnitIndex();
    const int64_t points = DataPoints();
    // A logger value of 3 shows as 30 in percent. In units 1 and 2 it becomes a sample count, 300
    // for a record of 1000 points.
    if (toLogger == 0) return unit == 1 || unit == 2 ? points * v * 10 / 100 : v * 10;
    // The way back truncates: of 1000 points, 300 gives 3 and 299 gives 2. The test on points
    // keeps an empty record from dividing by zero.
    if (unit == 1 || unit == 2) return points > 0 ? v * 10 / points : 0;
    // Percent is rounded to the nearest tenth: 34 gives 3, 35 gives 4, 100 gives 10.
    return (v + 5) / 10;
}

// ---------------------------------------------------------------- KelmarPlus

CDlgTrigMenuKelmar::CDlgTrigMenuKelmar(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgTrigMenu(view, controls, hub) {
    m_habits.allSources = true;
}

CDlgTrigMenuKelmarPlus::CDlgTrigMenuKelmarPlus(IPageHost* view, IDialogControls* controls, CDataEx* hub,
                                               int templateId)
    : CDlgTrigMenu(view, controls, hub, templateId) {
    m_habits.allSources = true;
    m_habits.repeatMode = true;
}

// ---------------------------------------------------------------- KelmarPlus with dual sampling

CDlgTrigMenuKelmarPlusDuals::CDlgTrigMenuKelmarPlusDuals(IPageHost* view, IDialogControls* controls,
                                                         CDataEx* hub)
    : CDlgTrigMenuKelmarPlus(view, controls, hub, IDD_TRIG_MENU_DUALS) {}

int CDlgTrigMenuKelmarPlusDuals::OnInitDialog() {
    // The base still reaches this class's FillPage through the virtual call, and does so before
    // m_timers exists. FillPage must therefore not rely on the timers.
    CDlgTrigMenu::OnInitDialog();
    m_pControls->SetText(0, GetTextById(kOwnLabelDuals, L"TRIG MENU"));
    static constexpr stControlText kTexts[] = {{IDC_TRIG_TIMER_GROUP_START, 319},
                                               {IDC_TRIG_TIMER_GROUP_STOP, 320},
                                               {IDC_TRIG_DUALS_EVENT_GROUP, 1901},
                                               {IDC_TRIG_DUALS_TIMER_GROUP, 1902},
                                               {IDC_TRIG_DUALS_REPEAT_LABEL, 336},
                                               {IDC_TRIG_DUALS_DATE_LABEL_1, 311},
                                               {IDC_TRIG_DUALS_DATE_LABEL_2, 311},
                                               {0, 0}};
    SetControlTexts(kTexts);
    if (!GetUnitSettings() || !GetUnitCommand()) return 1;
    // The member is typed as the base controller, so the steps below are the same as on the Hovra
    // page; only the class created here differs.
    m_timers = std::make_unique<CTimerControllerKelmarPlus>();
    m_timers->BuildParts(*this);
    m_timers->EnableShowAll();
    m_timers->RefreshAll();
    return 1;
}

void CDlgTrigMenuKelmarPlusDuals::OnCommand(int id) {
    if (!m_timers) return CDlgTrigMenu::OnCommand(id);
    // The hold spans the whole command, including one that falls through to the base, whereas the
    // Hovra page holds only around its timer writes.
    CSelectionHold hold(*this);
    using P = CDlgTrigMenuKelmarPlusDuals;
    static constexpr PageCommand<P> kCommands[] = {
        {IDC_TRIG_DUALS_START, [](P& p, int) { p.m_timers->FindPart(0).Write(0); }},
        {IDC_TRIG_DUALS_STOP, [](P& p, int) { p.m_timers->FindPart(0).Write(1); }},
        {IDC_TRIG_DUALS_REPEAT, [](P& p, int) { p.m_timers->FindPart(4).Write(-1); }},
        {IDC_TRIG_TIMER_START_TIME, [](P& p, int) { p.m_timers->FindPart(2).Write(0); }},
        {IDC_TRIG_TIMER_STOP_TIME, [](P& p, int) { p.m_timers->FindPart(2).Write(1); }},
    };
    // An id missing from the table makes RunPageCommand return false, and the base page handles
    // it.
    if (!RunPageCommand(*this, kCommands, id)) CDlgTrigMenu::OnCommand(id);
}

int CDlgTrigMenuKelmarPlusDuals::EventDriveType() const {
    const CSettingParam* s = GetUnitSettings();
    return s && s->GetRecord() ? s->GetRecord()->eventDriveType : 0;
}

int CDlgTrigMenuKelmarPlusDuals::FillPage() {
    CSlaveCommand* command = Command();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s) return 0;
    // The logger's own repeat (TRIG_REP), not the current timer's that dual sampling answers.
    m_nRepeat = s->GetRecord()->trigRepeat;
    m_nRepeatTime = s->GetRecord()->trigRepeatTime;
    // The repeat members are filled before this call because EnableRepeatTime reads m_nRepeat; a
    // stale value would leave the time open or closed wrongly.
    RefreshRepeatRow();
    RefreshPreTriggerRow();
    // Returns at once here, as the habits set for this family leave dateFields off.
    SetupDateFields();
    for (int index = 0; index < 2; ++index) {
        // The condition is read first, since the combo and the row below depend on the source it
        // puts into m_source.
        ReadCondition(index);
        ApplyEnableRule(kSourceCombo[index]);
        FillSourceCombo(index);
        ShowSourceRow(index);
    }
    return 1;
}

int CDlgTrigMenuKelmarPlusDuals::GetCaptureSetting() {
    const CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return 0;
    // Translates the event capture destination into the capture setting the base page works with:
    // 1 becomes 2, both 2 and 3 become 3, 4 stays 4. Zero and anything outside the table give 0,
    // and 1 is never returned.
    static constexpr int kMap[] = {0, 2, 3, 3, 4};
    const int dest = s->GetRecord()->eventCaptDest;
    return dest >= 0 && dest <= 4 ? kMap[dest] : 0;
}

void CDlgTrigMenuKelmarPlusDuals::EnablePreTrigger(int on) {
    for (int id : {IDC_TRIG_PRET_LABEL, IDC_TRIG_PRET_RANGE, IDC_TRIG_PRET, IDC_TRIG_PRET_UNIT})
        m_pControls->Enable(id, on != 0);
    ApplyEnableRule(IDC_TRIG_PRET);
    ApplyEnableRule(IDC_TRIG_PRET_UNIT);
}

void CDlgTrigMenuKelmarPlusDuals::EnableRepeat(int on) {
    // Drive type 2 closes the repeat whatever the caller asks. Without settings EventDriveType
    // answers 0, so the argument alone decides.
    const bool enabled = on != 0 && EventDriveType() != 2;
    m_pControls->Enable(IDC_TRIG_REPEAT_LABEL, enabled);
    m_pControls->Enable(IDC_TRIG_REPEAT, enabled);
    ApplyEnableRule(IDC_TRIG_REPEAT);
}

void CDlgTrigMenuKelmarPlusDuals::EnableRepeatTime(int on) {
    // Stricter than EnableRepeat: the argument must be exactly 1, not just nonzero, and the repeat
    // must stand at 2.
    const bool enabled = on == 1 && m_nRepeat == 2 && EventDriveType() != 2;
    for (int id : {IDC_TRIG_REPTIME_LABEL, IDC_TRIG_REPTIME, IDC_TRIG_REPMODE_LABEL, IDC_TRIG_REPMODE})
        m_pControls->Enable(id, enabled);
    ApplyEnableRule(IDC_TRIG_REPMODE);
    ApplyEnableRule(IDC_TRIG_REPTIME);
}

void CDlgTrigMenuKelmarPlusDuals::RefreshPreTriggerRow() {
    ApplyEnableRule(IDC_TRIG_PRET);
    ApplyEnableRule(IDC_TRIG_PRET_UNIT);
    FillPreTrigger();
}

int CDlgTrigMenuKelmarPlusDuals::ApplyRepeat() {
    CSlaveCommand* command = Command();
    CSettingParam* s = GetUnitSettings();
    int repeatSwitch = 0;
    int64_t seconds = 0;
    if (!command || !s ||
        !ReadRepeatInputs(m_pControls->GetComboSelection(IDC_TRIG_REPEAT), repeatSwitch, seconds))
        return 0;
    m_nRepeat = repeatSwitch;
    m_nRepeatTime = seconds;
    command->PutTrigRepeat(repeatSwitch);
    command->PutTrigRepeatTime(repeatSwitch, seconds);
    // Only the switch is read back into its member; m_nRepeatTime keeps the typed value.
    command->GetTrigRepeat(m_nRepeat, 1);
    // The result rests on the time alone: 1 when the record holds the seconds just sent.
    return s->GetRecord()->trigRepeatTime == seconds ? 1 : 0;
}

// ---------------------------------------------------------------- Istel

CDlgTrigMenuIstel::CDlgTrigMenuIstel(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgTrigMenu(view, controls, hub) {
    m_habits.repeatMode = true;
    m_habits.preTriggerMode = true;
    // SetupDateFields and UpdateDateFieldStates do nothing without this habit.
    m_habits.dateFields = true;
    m_habits.offRepeats = true;
}

// ---------------------------------------------------------------- the date fields

void CDlgTrigMenu::ShowDateFields(int index, bool show) {
    // The six field edits, their captions and the date repeat stand in for the pickers.
    for (int field = 0; field < 6; ++field) {
        m_pControls->Show(kFieldIds[index][field], show);
        m_pControls->Show(kFieldSpins[index][field], show);
        m_pControls->Show(kFieldCaptions[index][field], show);
    }
    // Adding the index works only while the stop label's id directly follows the start label's.
    m_pControls->Show(IDC_TRIG_START_DATEREP_LABEL + index, show);
    m_pControls->Show(kDateRepeat[index], show);
}

void CDlgTrigMenu::FillDateFields(int index) {
    stTrigSource& source = m_source[index];
    const stFileTime now = LocalFileTimeNow();
    // Filling the row can write to the logger: a date already past is replaced by the present
    // moment and sent. Without a command layer only the page's copy moves.
    if (source.dateTime.value < now.value) {
        source.dateTime = now;
        if (CSlaveCommand* command = Command()) command->PutTrigSource(index, source);
    }
    const stSystemTime st = SystemTimeOf(source.dateTime);
    const int values[6] = {st.year, st.month, st.day, st.hour, st.minute, st.second};
    for (int field = 0; field < 6; ++field) {
        const std::wstring text = std::to_wstring(values[field]);
        // Only a differing text is set, which spares an unchanged edit a needless change notice.
        // The comparison is by text, so a typed "05" is rewritten as "5".
        if (m_pControls->GetText(kFieldIds[index][field]) != text)
            m_pControls->SetText(kFieldIds[index][field], text);
    }
    // The picker texts follow the same date, even though the fields stand in their place.
    m_pControls->SetText(kDatePicker[index], FormatPickerDate(DateFormat(), st));
    m_pControls->SetText(kTimePicker[index], FormatPickerTime(st));
}

stFileTime CDlgTrigMenu::ReadDateFields(int index) {
    int v[6];
    for (int field = 0; field < 6; ++field) v[field] = m_pControls->GetInt(kFieldIds[index][field]);
    stSystemTime st;
    st.year = static_cast<uint16_t>(v[0]);
    st.month = static_cast<uint16_t>(v[1]);
    st.day = static_cast<uint16_t>(v[2]);
    st.hour = static_cast<uint16_t>(v[3]);
    st.minute = static_cast<uint16_t>(v[4]);
    st.second = static_cast<uint16_t>(v[5]);
    stFileTime ft;
    // A failed conversion falls back to the condition's present date, so the caller gets a usable
    // date either way and cannot tell the two apart.
    if (!SystemTimeToFileTimeKx(st, ft)) ft = m_source[index].dateTime;  // not a date: kept
    return ft;
}

void CDlgTrigMenu::OnDateFieldChanged(int index, int field) {
    // The fill's own changes arrive before the first read of the repeat switch.
    CSlaveCommand* command = Command();
    if (m_nRepeat == 0 || !command) return;
    stSystemTime cached;
    command->GetTrigDateTime(index, cached);
    const int values[6] = {cached.year, cached.month, cached.day, cached.hour, cached.minute, cached.second};
    // Only the edited field is compared. An edit that was merely filled with the cached value
    // matches and sends nothing, which keeps a refill from turning into another send.
    if (m_pControls->GetInt(kFieldIds[index][field]) != values[field]) ApplyDate(index);
}

void CDlgTrigMenu::UpdateDateFieldStates(int index) {
    if (!m_habits.dateFields) return;
    CSlaveCommand* command = Command();
    int code = 0;
    if (command) command->GetTrigDateRepeat(index, code, 0);
    // Without a command layer the code stays 0. As an example of the mask, 56 has bits 3 to 5 set
    // and opens hour, minute and second while year, month and day stay closed; each spin button
    // follows its edit.
    const int open = DateRepeatOpenFields(code);
    for (int field = 0; field < 6; ++field) {
        m_pControls->Enable(kFieldIds[index][field], (open >> field) & 1);
        m_pControls->Enable(kFieldSpins[index][field], (open >> field) & 1);
    }
}

void CDlgTrigMenu::SetupDateFields() {
    if (!m_habits.dateFields) return;
    for (int index = 0; index < 2; ++index)
        for (int field = 0; field < 6; ++field) {
            const DateFieldLimit& limit = kFieldLimits[field];
            // The text limit caps the characters typed, not the value, and the range binds only
            // the spin buttons. A two-digit edit still accepts 99, so ReadDateFields has to cope
            // with numbers that make no date.
            m_pControls->SetTextLimit(kFieldIds[index][field], limit.digits);
            m_pControls->SetSpinRange(kFieldSpins[index][field], limit.low, limit.high);
        }
}

}  // namespace kx
