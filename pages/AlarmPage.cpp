#include "pages/AlarmPage.h"

#include "commands/SlaveCommand.h"
#include "pages/ids/MenuPageIds.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

constexpr int kCombKelmar[] = {3, 4, 5, 6};
constexpr int kCombLevelEdge[] = {1, 2};
constexpr int kCombLevel[] = {1};
constexpr int kOnOff[] = {2, 1};

constexpr stControlText kAlarmTexts[] = {{IDC_ALARM_COMB_LABEL, 339},
                                         {IDC_ALARM_HOLD_LABEL, 340},
                                         {IDC_ALARM_BURNOUT_LABEL, 341},
                                         {IDC_ALARM_LEVEL_LABEL, 224},
                                         {0, 0}};

using K = PageControlKind;
constexpr stPageControl kAlarmControls[] = {
    {IDC_ALARM_COMB_LABEL, K::Static, 339},
    {IDC_ALARM_COMB, K::ComboBox, 9},
    {IDC_ALARM_HOLD_LABEL, K::Static, 340},
    {IDC_ALARM_HOLD, K::ComboBox, 9},
    {IDC_ALARM_BURNOUT_LABEL, K::Static, 341},
    {IDC_ALARM_BURNOUT, K::ComboBox, 9},
    {IDC_ALARM_LEVEL_LABEL, K::Static, 224},
    {IDC_ALARM_LEVEL, K::Button, 9},
    {IDC_PAGE_SELECTOR, K::ComboBox, 9},
    {kPageIdOk, K::Button, 9},
};

}  // namespace

const PageTemplate& AlarmPageTemplate() {
    static const PageTemplate page{
        IDD_ALARM_MENU, kAlarmControls, static_cast<int>(std::size(kAlarmControls))};
    return page;
}

CodeList AlarmCombinationChoices(int model) {
    if (model == kModelKelmar) return CodesOf(kCombKelmar);
    if (model == kModelHovra) return {};
    if (model == kModelIstel || model == kModelJorvan) return CodesOf(kCombLevel);
    if (model >= kModelArvex && model <= kModelFenzu) return CodesOf(kCombLevelEdge);
    return {};
}

CodeList AlarmHoldChoices(int model) {
    return model >= kModelArvex && model <= kModelFenzu ? CodesOf(kOnOff) : CodeList{};
}

CodeList AlarmBurnoutChoices(int model) {
    if (model == kModelHovra || model == kModelIstel || model == kModelJorvan) return {};
    return model >= kModelArvex && model <= kModelFenzu ? CodesOf(kOnOff) : CodeList{};
}

CDlgAlarmMenu::CDlgAlarmMenu(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(IDD_ALARM_MENU, view, controls, hub), m_items(*this) {
    m_nNextPage = kOwnCode;
    m_rows[0] = {IDC_ALARM_COMB,
                 &AlarmCombinationTable,
                 [this] { return AlarmCombinationChoices(m_nModelId); },
                 [this] { return m_nCombination; },
                 [this](int v) { return GetUnitCommand() ? GetUnitCommand()->PutAlarmCombination(v) : 0; }};
    m_rows[1] = {IDC_ALARM_HOLD,
                 &OffOnTable,
                 [this] { return AlarmHoldChoices(m_nModelId); },
                 [this] { return m_nAlarmHold; },
                 [this](int v) { return GetUnitCommand() ? GetUnitCommand()->PutAlarmHold(v) : 0; }};
    m_rows[2] = {IDC_ALARM_BURNOUT,
                 &OffOnTable,
                 [this] { return AlarmBurnoutChoices(m_nModelId); },
                 [this] { return m_nBurnout; },
                 [this](int v) { return GetUnitCommand() ? GetUnitCommand()->PutAlarmBurnout(v) : 0; }};
}

int CDlgAlarmMenu::OnInitDialog() {
    InitPage(1);
    m_pControls->SetText(0, GetTextById(216));
    SetControlTexts(kAlarmTexts);
    if (!GetUnitCommand() || !GetUnitSettings()) return 0;
    ReadAlarmSettings();
    {
        CFreeRunPause pause(GetUnitCommand());
        FillAlarmHold();
        FillBurnoutAlarm();
        FillCombination();
    }
    FillPageSelector(kOwnCode);
    return 1;
}

int CDlgAlarmMenu::ReadAlarmSettings() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !s->GetRecord()) return 0;
    CFreeRunPause pause(command);
    command->GetAlarmCombination(m_nCombination, 0);
    m_nAlarmHold = s->GetRecord()->alarmHold;
    m_nBurnout = s->GetRecord()->alarmBurnout;
    return 1;
}

// The value is the code of the selected row of the list that filled the combo; it is written at
// once (the connection window pauses the acquisition around the single command).
void CDlgAlarmMenu::OnRowChanged(const ComboRow& row, int& member) {
    if (!GetUnitCommand()) return;
    const int code = m_items.SelectedCode(row.id);
    if (code < 0) return;
    member = code;
    row.put(code);
}

bool CDlgAlarmMenu::OnLevelButton() {
    CSettingParam* s = GetUnitSettings();
    if (!GetUnitCommand() || !s) return false;
    const int unit = s->FindFirstNonOutputUnit();
    if (unit < 0 || !m_openModuleWindow) return false;
    m_openModuleWindow(unit, 3, 1);
    return true;
}

void CDlgAlarmMenu::OnCommand(int id) {
    using P = CDlgAlarmMenu;
    static constexpr PageCommand<P> kCommands[] = {
        {kPageIdOk, [](P& p, int) { p.OnOK(); }},
        {IDC_ALARM_COMB, [](P& p, int) { p.OnCombinationChanged(); }},
        {IDC_ALARM_HOLD, [](P& p, int) { p.OnAlarmHoldChanged(); }},
        {IDC_ALARM_BURNOUT, [](P& p, int) { p.OnBurnoutAlarmChanged(); }},
        {IDC_ALARM_LEVEL, [](P& p, int) { p.OnLevelButton(); }},
        {IDC_PAGE_SELECTOR, [](P& p, int) { p.OnPageSelectorChanged(kOwnLabel); }},
    };
    RunPageCommand(*this, kCommands, id);
}

}  // namespace kx
