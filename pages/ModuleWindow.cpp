/*
 * Runs the module window: picks a tab set by logger model and unit type, and lets that set's page
 * factory build the child page of the current tab. The window forwards commands, tab changes and
 * load events to the tab set; the tab set writes its state back into the window's fields and
 * controls. Choosing another module replaces tab set and factory together, because both depend on
 * the unit type. An output-file load runs on a worker that reaches the window only through posted
 * events, so its context has to live until the worker has ended.
 */
#include "pages/ModuleWindow.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "commands/SlaveCommand.h"
#include "connections/SlaveTable.h"
#include "pages/AlarmLevelPage.h"
#include "pages/AmpPage.h"
#include "pages/BortzModulePage.h"
#include "pages/DcoPages.h"
#include "pages/PulsePage.h"
#include "pages/TrigLevelPage.h"
#include "pages/ids/AmpPageIds.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

using K = PageControlKind;

std::vector<stPageControl> MakeModuleWindowControls() {
    std::vector<stPageControl> c = {
        {IDC_TABAMP_TAB, K::Tab, 9},
        {IDC_TABAMP_MAIN_MODULE, K::Button, 587},
        {IDC_TABAMP_LPKIND, K::ComboBox, 9},
        {IDC_TABAMP_LPPROGRESS, K::Progress, 9},
        {IDC_TABAMP_MODULE_LIST, K::ComboBox, 9},
        {IDC_TABAMP_MODULE_LIST_LABEL, K::Static, 287},
        {IDC_TABAMP_OUTPUT_LABEL, K::Static, 512},
        {IDC_TABAMP_OUTPUT_FILE, K::Edit, 9},
        {IDC_TABAMP_SETTING, K::Button, 277},
        {IDC_TABAMP_LOAD, K::Button, 200},
        {IDC_TABAMP_OUTPUT, K::Button, 197},
        {IDC_TABAMP_LOADPROGRESS, K::Progress, 9},
        {IDC_PAGE_SELECTOR, K::ComboBox, 9},
        {kPageIdOk, K::Button, 9},
    };
    // The ten module buttons have consecutive ids starting at IDC_TABAMP_MODULE_0;
    // ShowModuleButtons, EnableModuleControls and OnCommand rely on the same arithmetic.
    for (int i = 0; i < 10; ++i) c.push_back({IDC_TABAMP_MODULE_0 + i, K::Button, 9});
    return c;
}

constexpr stControlText kModuleTexts[] = {{IDC_TABAMP_MAIN_MODULE, 587},
                                          {IDC_TABAMP_OUTPUT_LABEL, 512},
                                          {IDC_TABAMP_SETTING, 277},
                                          {IDC_TABAMP_LOAD, 200},
                                          {IDC_TABAMP_OUTPUT, 197},
                                          {IDC_TABAMP_MODULE_LIST_LABEL, 287},
                                          {0, 0}};
// The controls a module's tab set shows when it has them; the load's progress bar only while a
// load runs (shown, it lay as an empty white bar over the page's tenth row).
constexpr int kHiddenAtStart[] = {IDC_TABAMP_LPKIND,
                                  IDC_TABAMP_LPPROGRESS,
                                  IDC_TABAMP_LOAD,
                                  IDC_TABAMP_OUTPUT,
                                  IDC_TABAMP_OUTPUT_LABEL,
                                  IDC_TABAMP_OUTPUT_FILE,
                                  IDC_TABAMP_SETTING,
                                  IDC_TABAMP_MODULE_LIST,
                                  IDC_TABAMP_MODULE_LIST_LABEL,
                                  IDC_TABAMP_LOADPROGRESS};

// A code the table lacks gets the token of the first row, so the table must have at least one row.
std::wstring TokenOfCode(const VocabularyTable& table, int code) {
    for (const VocabularyRow& row : table)
        if (row.code == code) return AsciiToPageText(row.token);
    return AsciiToPageText(table[0].token);
}

// Unlike TokenOfCode this gives nullptr for an unknown code, and the caller has to test for it.
const VocabularyRow* RowOfCode(const VocabularyTable& table, int code) {
    for (const VocabularyRow& row : table)
        if (row.code == code) return &row;
    return nullptr;
}

}  // namespace

const PageTemplate& ModuleWindowTemplate() {
    // The template keeps a bare pointer into this vector, so both are static and the vector comes
    // first; a local vector would leave the returned template pointing at freed memory.
    static const std::vector<stPageControl> controls = MakeModuleWindowControls();
    static const PageTemplate page{IDD_TAB_AMP_MENU, controls.data(), static_cast<int>(controls.size())};
    return page;
}

// ---------------------------------------------------------------- page factories

CFactoryTabAmpWindow::~CFactoryTabAmpWindow() {
    // Takes the child's window down through the runner before the page object goes. This asks the
    // tab set for its window, so a factory must be destroyed while both still exist.
    Replace(nullptr);
}

// The order matters: the runner destroys the old page's window while its object still lives, then
// ownership moves, then the new page gets its window. Without a runner the pages are only held,
// and nullptr just removes the current one.
void CFactoryTabAmpWindow::Replace(std::unique_ptr<CDlgCommonMenu> page) {
    IPageRunner* runner = m_tabs.Window().Runner();
    if (m_page && runner) runner->DestroyChild(*m_page);
    m_page = std::move(page);
    if (m_page && runner) runner->CreateChild(*m_page, m_tabs.Window());
}

std::unique_ptr<CDlgCommonMenu> CFactoryTabAmpWindow::MakeModulePage() {
    CDlgTabAmpMenu& w = m_tabs.Window();
    return CreateAmpPage(w.m_nModelId, w.View(), m_tabs.m_nModule, nullptr, w.Hub());
}

std::unique_ptr<CDlgCommonMenu> CFactoryTabAmpWindowLP::MakeModulePage() {
    CDlgTabAmpMenu& w = m_tabs.Window();
    return CreatePulseMenu(m_tabs.m_nModule, w.View(), nullptr, w.Hub());
}

std::unique_ptr<CDlgCommonMenu> CFactoryTabAmpWindowBortz::MakeModulePage() {
    CDlgTabAmpMenu& w = m_tabs.Window();
    return CreateModulePage(w.m_nModelId, w.View(), m_tabs.m_nModule, nullptr, w.Hub());
}

// Tab 0 the module page, tabs 1 and 2 the trigger level grids; the alarm grid of tab 3 comes later.
void CFactoryTabAmpWindow::CreateTabPage() {
    CSettingParam* s = m_tabs.Window().GetUnitSettings();
    // Without settings, or for a unit of type kUnitNc, the function leaves before anything is
    // replaced, so the page shown so far stays.
    if (!s || !s->GetRecord() || GetUnitSetting(*s->GetRecord(), m_tabs.m_nModule).type == kUnitNc) return;
    // The old page goes before the new one is built, so the two never exist side by side. A tab
    // number outside 0 to 3 therefore ends with no page at all.
    Replace(nullptr);
    if (m_tabs.m_nCurrentTab == 0) Replace(MakeModulePage());
    // Tabs 1 and 2: the start and stop level grids.
    if (m_tabs.m_nCurrentTab == 1 || m_tabs.m_nCurrentTab == 2) {
        CDlgTabAmpMenu& w = m_tabs.Window();
        // The level page counts its two grids from 0: tab 1 gives 0 (start) and tab 2 gives 1
        // (stop).
        Replace(std::make_unique<CDlgTrigLevelMenu>(
            w.View(), m_tabs.m_nModule, m_tabs.m_nCurrentTab - 1, nullptr, w.Hub()));
    }
    // ---- the alarm levels of tab 3
    if (m_tabs.m_nCurrentTab == 3) {
        CDlgTabAmpMenu& w = m_tabs.Window();
        Replace(std::make_unique<CDlgAlarmLevelMenu>(w.View(), m_tabs.m_nModule, nullptr, w.Hub()));
    }
}

void CFactoryTabAmpWindowLP::CreateTabPage() {
    // The combo is filled before the page is made, so each Show of an LP unit also brings the
    // combo back to the cached setting. CTabAmp is a virtual base, from which only dynamic_cast
    // can go down to CTabAmp_LP.
    if (auto* lp = dynamic_cast<CTabAmp_LP*>(&m_tabs)) lp->FillLpKindCombo();
    CDlgTabAmpMenu& w = m_tabs.Window();
    w.ApplyEnableRule(IDC_TABAMP_LPKIND);
    CFactoryTabAmpWindow::CreateTabPage();
}

void CFactoryTabAmpWindowDco::CreateTabPage() {
    // An output unit has a single tab, so whatever tab was current falls back to 0.
    m_tabs.m_nCurrentTab = 0;
    // Here the old page goes before the settings are checked, so missing settings leave the window
    // without a page, unlike in the base factory.
    Replace(nullptr);
    CSettingParam* s = m_tabs.Window().GetUnitSettings();
    if (!s || !s->GetRecord()) return;
    const stDeviceSetting& r = *s->GetRecord();
    m_tabs.Window().Controls().SetText(IDC_TABAMP_OUTPUT_FILE,
                                       r.output.fileSource == 2 ? r.output.firstPath : r.output.secondPath);
    // ---- the output unit's module page
    auto page = std::make_unique<CDlgDcoAmpMenu>(
        m_tabs.Window().View(), m_tabs.m_nModule, nullptr, m_tabs.Window().Hub());
    // The parent must be set before Replace, which may create the page's window at once.
    page->m_pParent = &m_tabs.Window();
    Replace(std::move(page));
}

// ---------------------------------------------------------------- tab sets

CTabAmp::CTabAmp(CDlgTabAmpMenu& window, int unitCount, int module, int currentTab)
    : m_nModule(module), m_nCurrentTab(currentTab), m_nUnitCount(unitCount), m_window(window) {}

CTabAmp::~CTabAmp() = default;

// Gives 0 when there are no settings; OnTabChanged and SelectModule take 0 as nothing to show and
// stop there.
int CTabAmp::UnitType(int unit) const {
    CSettingParam* s = m_window.GetUnitSettings();
    return s && s->GetRecord() ? GetUnitSetting(*s->GetRecord(), unit).type : 0;
}

void CTabAmp::FillTabs() {
    // The order of the texts is the tab numbering that CreateTabPage tests: 0 module page, 1 and 2
    // trigger levels, 3 alarm levels.
    m_window.m_tabTexts = {m_window.GetTextById(211),
                           m_window.GetTextById(214),
                           m_window.GetTextById(215),
                           m_window.GetTextById(216)};
}

// Rebuilds the child page each time, so calling it again is also the way to refresh the page after
// a setting has changed. Derived sets call this first and then show their own extra controls.
void CTabAmp::Show() {
    FillTabs();
    m_window.m_nSelectedTab = m_nCurrentTab;
    if (m_factory) m_factory->CreateTabPage();
    Layout();
    PlaceMainModuleButton();
}

void CTabAmp::OnTabChanged(int tab) {
    m_nCurrentTab = tab;
    // The new tab is already recorded at this point, but for type 0 neither the factory nor the
    // page changes.
    if (UnitType(m_nModule) == 0) return;
    // The new factory is made first; the assignment then destroys the old one and with it the old
    // child page. Show fills the empty factory.
    m_factory = CreateTabAmpWindowFactory(*this);
    Show();
}

void CTabAmp::PlaceMainModuleButton() {
    m_window.Controls().Show(IDC_TABAMP_MAIN_MODULE, false);
}

void CTabAmp::ShowModuleButtons() {
    for (int i = 0; i < 10; ++i) {
        // Buttons past the unit count are hidden: with 3 units, buttons 0 to 2 show and 3 to 9 do
        // not. Units beyond the tenth get no button.
        m_window.Controls().Show(IDC_TABAMP_MODULE_0 + i, i < m_nUnitCount);
        if (i < m_nUnitCount) m_window.Controls().SetText(IDC_TABAMP_MODULE_0 + i, GetModuleLabel(i));
    }
}

std::wstring CTabAmp::GetModuleLabel(int) {
    return std::wstring();
}

// Changes only the tab set's module and keeps its factory. The callers therefore set the window's
// m_nModule and create a tab set for the new unit type before they come here.
void CTabAmp::SelectModule(int index) {
    if (!m_window.GetUnitSettings()) return;
    const int unit = ModuleOfButton(index);
    if (UnitType(unit) == 0) return;
    m_nModule = unit;
    Show();
}

void CTabAmp_LP::Show() {
    CTabAmp::Show();
    m_window.Controls().Show(IDC_TABAMP_LPKIND, true);
}

void CTabAmp_LP::FillLpKindCombo() {
    CComboItems& items = m_window.Items();
    // Emptied before the checks, so a model outside the range or missing settings leave an empty,
    // disabled combo instead of the previous unit's choices.
    items.Clear(IDC_TABAMP_LPKIND);
    m_window.Controls().SetComboSelection(IDC_TABAMP_LPKIND, 0);
    CSettingParam* s = m_window.GetUnitSettings();
    if (m_window.m_nModelId < kModelArvex || m_window.m_nModelId > kModelFenzu || !s || !s->GetRecord()) {
        m_window.Controls().Enable(IDC_TABAMP_LPKIND, false);
        return;
    }
    static constexpr int kKinds[] = {1, 2, 3};
    items.AddCodes(IDC_TABAMP_LPKIND, LogicPulseTable, CodeList{kKinds, 3});
    m_nLpKind = GetUnitSetting(*s->GetRecord(), m_nModule).lpKind;
    items.SelectCode(IDC_TABAMP_LPKIND, m_nLpKind);
}

void CTabAmp_LP::OnLpKindChanged() {
    const int code = m_window.Items().SelectedCode(IDC_TABAMP_LPKIND, 1);
    // Kind 3 is refused once the pulse channel count reaches 32 (31 still passes). Nothing is
    // sent; Show refills the combo from the cached lpKind, which takes the user's choice back.
    if (code == 3 && m_window.m_nPulseChannelCount > 31) {
        Show();
        return;
    }
    // The channels are reread before the view is notified and before Show builds the page again,
    // so both come after the new kind has been sent.
    ApplyLpKind(code);
    if (m_window.View()) m_window.View()->PostViewMessage(WM_APP_REREAD_SETTINGS, 0, 0);
    Show();
}

// Sends the new kind and rereads the channels with the view's drawing thread paused and free run
// held off. The caller still has to call Show to rebuild the page.
void CTabAmp_LP::ApplyLpKind(int code) {
    m_nLpKind = code;
    IPageHost* view = m_window.View();
    if (view) view->PauseWaveDrawThread();
    {
        // The pause lasts as long as this object; the inner braces end it before the drawing
        // thread is resumed.
        CFreeRunPause pause(m_window.GetUnitCommand());
        RereadLpChannels();
    }
    if (view) view->ResumeWaveDrawThread();
    m_window.Controls().Show(IDC_TABAMP_LPPROGRESS, false);
}

void CTabAmp_LP::RereadLpChannels() {
    CSlaveCommand* command = m_window.GetUnitCommand();
    if (!command) return;
    // The kind is sent before the counts are asked for, so that the counts belong to the new kind
    // and not to the previous one.
    command->PutLogicPulseFunction(m_nModule, m_nLpKind);
    // Both start at 0, so a query that fills in nothing leads to no channel being reread.
    int logic = 0, pulse = 0;
    command->GetInfoLogicPulse(logic, pulse, 1);
    for (int c = 0; c < logic; ++c) RereadLogicChannel(c);
    for (int c = 0; c < pulse; ++c) RereadPulseChannel(c);
}

// The values read land in locals that are dropped; the calls are made for their effect in the
// command layer. The command is not tested here, as RereadLpChannels has already returned when
// there is none.
void CTabAmp_LP::RereadLogicChannel(int c) {
    CSlaveCommand* command = m_window.GetUnitCommand();
    int value = 0;
    stAlarmCondition alarm;
    stRgb rgb;
    // The filter and colour calls serve both kinds of channel; their third argument is 1 for a
    // logic channel here and 0 for a pulse channel in RereadPulseChannel.
    command->GetLogicPulseFilter(c, value, 1, 1);
    command->GetTrigLogicCondition(0, c, value, 1);
    command->GetTrigLogicCondition(1, c, value, 1);
    command->GetAlarmLogicCondition(c, alarm, 1);
    command->GetLogicPulseColor(c, rgb, 1, 1);
}

// Works like RereadLogicChannel, with the settings only pulse channels have added: function,
// slope, span, scaling and the Rpmc value. Both trigger conditions, 0 and 1, are read.
void CTabAmp_LP::RereadPulseChannel(int c) {
    CSlaveCommand* command = m_window.GetUnitCommand();
    int value = 0;
    LimitPair span;
    stTrigCondition trig;
    stAlarmCondition alarm;
    stRgb rgb;
    command->GetPulseFunction(c, value, 1);
    command->GetLogicPulseFilter(c, value, 0, 1);
    command->GetPulseSlope(c, value, 1);
    command->GetPulseSpan(c, span, 1, 0);
    command->GetPulseScalingFunction(c, value, 1);
    command->RefreshPulseScaling(c);
    command->GetPulseRpmc(c, value, 1);
    command->GetTrigPulseCondition(0, c, trig, 1);
    command->GetTrigPulseCondition(1, c, trig, 1);
    command->GetAlarmPulseCondition(c, alarm, 1);
    command->GetLogicPulseColor(c, rgb, 0, 1);
}

void CTabAmpBortz::Show() {
    // The module list was hidden when the tab set was created, so it has to be shown again with
    // each new set.
    CTabAmp::Show();
    m_window.Controls().Show(IDC_TABAMP_MODULE_LIST, true);
    m_window.Controls().Show(IDC_TABAMP_MODULE_LIST_LABEL, true);
}

void CTabAmpBortz_LP::Show() {
    CTabAmpBortz::Show();
    m_window.Controls().Show(IDC_TABAMP_LPKIND, true);
}

void CTabAmpBortz::ShowModuleButtons() {
    // These models choose the module from the list, so all ten buttons are hidden whatever the
    // unit count.
    for (int i = 0; i < 10; ++i) m_window.Controls().Show(IDC_TABAMP_MODULE_0 + i, false);
    CComboItems& items = m_window.Items();
    items.Clear(IDC_TABAMP_MODULE_LIST);
    CSettingParam* s = m_window.GetUnitSettings();
    if (!s || !s->GetRecord()) return;
    for (int unit = 0; unit < s->UnitCount(); ++unit) {
        const int type = UnitType(unit);
        if (type == kUnitNc || type == kUnitDummyAmp || type == kUnitDummyLpAmp) continue;
        // The item carries the unit index as its code, which OnModuleListChanged reads back; the
        // skipped units get no entry, so a list position would not identify the unit.
        items.Add(IDC_TABAMP_MODULE_LIST, GetModuleLabel(unit), unit);
    }
    m_window.Controls().SetComboSelection(IDC_TABAMP_MODULE_LIST, m_nModule);
}

// Builds the label from the family's text, a number that depends on the family, and the type's
// text. A family or type missing from its table adds empty text instead of failing.
std::wstring CTabAmpBortz::GetModuleLabel(int i) {
    CSettingParam* s = m_window.GetUnitSettings();
    if (!s || !s->GetRecord()) return std::wstring();
    const stUnitSetting& unit = GetUnitSetting(*s->GetRecord(), i);
    const VocabularyRow* family = RowOfCode(UnitFamilyTable, unit.family);
    const VocabularyRow* type = RowOfCode(UnitTypeTable, unit.type);
    const std::wstring familyText = family ? m_window.GetRowText(*family) : std::wstring();
    std::wstring prefix;
    // Family 0 is numbered by unit position, ten channels each: unit 2 gives CH21-30, while an LP
    // unit gets no range. Families 2 to 6 and 7 to 11 are both numbered 1 to 5; family 9 with
    // relayChannelBase 10 gives 3-11, or just 3 for an LP unit. Any other family has no prefix.
    if (unit.family == 0)
        prefix = unit.type == kUnitLp ? familyText + L": "
                                      : familyText + L" CH" + std::to_wstring(10 * i + 1) + L"-" +
                                            std::to_wstring(10 * i + 10) + L": ";
    else if (unit.family == 1)
        prefix = familyText + L": ";
    else if (unit.family >= 2 && unit.family <= 6)
        prefix = familyText + L" " + std::to_wstring(unit.family - 1) + L": ";
    else if (unit.family >= 7 && unit.family <= 11)
        prefix = unit.type == kUnitLp ? familyText + L" " + std::to_wstring(unit.family - 6) + L": "
                                      : familyText + L" " + std::to_wstring(unit.family - 6) + L"-" +
                                            std::to_wstring(unit.relayChannelBase + 1) + L": ";
    return prefix + (type ? m_window.GetRowText(*type) : std::wstring());
}

std::wstring CTabAmpKelmar::GetModuleLabel(int index) {
    // The buttons run against the unit order: with 4 units, button 0 is labelled with unit 3's
    // type and button 3 with unit 0's. This must match ModuleOfButton, or a button would open
    // another unit than it names.
    return TokenOfCode(UnitTypeTable, UnitType(m_nUnitCount - 1 - index));
}

void CTabAmpKelmar::PlaceMainModuleButton() {
    m_window.Controls().Show(IDC_TABAMP_MAIN_MODULE, true);
}

void CTabAmpKelmar_DCO::FillTabs() {
    m_window.m_tabTexts = {m_window.GetTextById(211)};
}

void CTabAmpKelmar_DCO::Show() {
    // The base Show comes first because it builds the page and writes the output file's path; the
    // rest reveals the controls hidden when the set was created.
    CTabAmp::Show();
    for (int id : {IDC_TABAMP_OUTPUT_LABEL, IDC_TABAMP_OUTPUT_FILE, IDC_TABAMP_SETTING})
        m_window.Controls().Show(id, true);
    UpdateOutputButton();
    UpdateLoadButton();
    m_window.Controls().Show(IDC_TABAMP_LOADPROGRESS, false);
}

void CTabAmpKelmar_DCO::OnTabChanged(int) {
    // The window has already stored the clicked index, so it is put back to 0. The page stays as
    // it is, with no rebuild.
    m_window.m_nSelectedTab = 0;
}

void CTabAmpKelmar_DCO::SelectModule(int index) {
    m_window.m_nSelectedTab = 0;
    m_nCurrentTab = 0;
    CTabAmp::SelectModule(index);
}

void CTabAmpKelmar_DCO::UpdateOutputButton() {
    IDialogControls& c = m_window.Controls();
    CSlaveCommand* command = m_window.GetUnitCommand();
    CSettingParam* s = m_window.GetUnitSettings();
    // The output button disappears during a load as well, so a caller that wants it back must
    // clear m_bLoading first.
    if (m_bLoading || UnitType(m_nModule) != 5 || !command || !s || !s->GetRecord()) {
        c.Show(IDC_TABAMP_OUTPUT, false);
        return;
    }
    c.Show(IDC_TABAMP_OUTPUT, true);
    c.Enable(IDC_TABAMP_OUTPUT, true);
    // Starts at 0, so the output counts as stopped if the query sets nothing.
    int running = 0;
    command->GetOutputOperation(running);
    // The file settings can be changed only while the output stands still.
    c.Enable(IDC_TABAMP_SETTING, running == 0);
    c.SetText(IDC_TABAMP_OUTPUT, m_window.GetTextById(running ? 198 : 197));
    // Comes last so that it overrides the enabling above: with a loadResult of 0 there is nothing
    // to put out and the button stays grey.
    if (s->GetRecord()->output.loadResult == 0) c.Enable(IDC_TABAMP_OUTPUT, false);
}

void CTabAmpKelmar_DCO::UpdateLoadButton() {
    IDialogControls& c = m_window.Controls();
    // OnLoadButton does not call this when a load starts, so the button stays on screen then and
    // serves to cancel.
    c.Show(IDC_TABAMP_LOAD, !m_bLoading);
    if (m_bLoading) return;
    CSlaveCommand* command = m_window.GetUnitCommand();
    int running = 0;
    if (command) command->GetOutputOperation(running);
    c.Enable(IDC_TABAMP_LOAD, running == 0);
}

namespace {

// Formats seconds as hours, minutes and seconds: 3725 becomes 01:02:05. Negative input counts as
// 0, and hours are not wrapped at 24, they just grow wider; the largest long long still fits the
// 32 characters.
std::wstring ClockText(long long seconds) {
    if (seconds < 0) seconds = 0;
    wchar_t text[32];
    std::swprintf(text, 32, L"%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

}  // namespace

void CTabAmpKelmar_DCO::UpdateLoadButtonText() {
    m_window.Controls().SetText(IDC_TABAMP_LOAD, m_window.GetTextById(m_bLoading ? 201 : 200));
}

// Locks what could disturb a running load, OK included. The Load button is deliberately absent
// from the list, since it is the one that cancels.
void CTabAmpKelmar_DCO::EnableModuleControls(int enable) {
    IDialogControls& c = m_window.Controls();
    for (int i = 0; i < 10; ++i) c.Enable(IDC_TABAMP_MODULE_0 + i, enable != 0);
    for (int id : {IDC_TABAMP_SETTING, IDC_TABAMP_OUTPUT, kPageIdOk}) c.Enable(id, enable != 0);
    m_window.m_bChildEnabled = enable != 0;
}

// The load clock: the bar follows the position and shows the time still to go, estimated from
// the rate so far.
void CTabAmpKelmar_DCO::UpdateLoadProgress(int phase, int value) {
    IDialogControls& c = m_window.Controls();
    if (phase == 1) {
        // A range of 0 or less is replaced by 100, so the bar always gets a usable total.
        m_nLoadTotal = value > 0 ? value : 100;
        m_window.m_nLoadRange = m_nLoadTotal;
        m_window.m_nLoadPosition = 0;
        c.SetText(IDC_TABAMP_LOADPROGRESS, std::wstring());
        c.Show(IDC_TABAMP_LOADPROGRESS, true);
    } else if (phase == 2) {
        // Outside a load the total is 0, so a late position event is clamped to 0 and shows no
        // time instead of a wrong one.
        const int position = std::clamp(value, 0, m_nLoadTotal);
        m_window.m_nLoadPosition = position;
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - m_loadStart)
                .count();
        // With 30 seconds gone at position 25 of 100 this gives 30 * 75 / 25 = 90, shown as
        // 00:01:30. Position 0 has no rate yet and would divide by zero, so it shows 0.
        const long long remaining =
            position > 0 ? static_cast<long long>(elapsed) * (m_nLoadTotal - position) / position : 0;
        c.SetText(IDC_TABAMP_LOADPROGRESS, ClockText(remaining));
    } else {
        // Any phase other than 1 and 2 ends the bar: filled to its range, hidden, and the total
        // cleared until the next phase 1.
        m_window.m_nLoadPosition = m_window.m_nLoadRange;
        c.Show(IDC_TABAMP_LOADPROGRESS, false);
        m_nLoadTotal = 0;
    }
}

void CTabAmpKelmar_DCO::ShowLoadProgress(int result) {
    // Measured from m_loadStart, which OnLoadButton sets before it starts the worker, so the time
    // covers the whole load.
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - m_loadStart)
            .count();
    m_window.m_lastLoadMessage =
        m_window.GetTextById(result ? 1187 : 1188) + L"\n(Times " + ClockText(elapsed) + L")";
    m_window.ShowMessageBox(m_window.m_lastLoadMessage);
}

// ---------------------------------------------------------------- the load worker's posts

void CModuleLoadContext::Post(Event event, int value) {
    // Runs on the worker's side and touches no control itself. The box is shared, so it stays
    // valid for the context even after the window has let go of it.
    if (m_box) m_box->Post(WM_APP_OUTPUT_LOAD_EVENT, static_cast<uintptr_t>(event), value);
}

// ---------------------------------------------------------------- factories of the tab sets

std::unique_ptr<CTabAmp> CreateTabAmp(CDlgTabAmpMenu& w) {
    CSettingParam* s = w.GetUnitSettings();
    // Without settings the type is 0, which leads to the plain, non-LP tab set of the model.
    const int type = s && s->GetRecord() ? GetUnitSetting(*s->GetRecord(), w.m_nModule).type : 0;
    const int model = w.m_nModelId;
    const int n = w.m_nUnitCount;
    const int m = w.m_nModule;
    const int t = w.m_nFirstTab;
    std::unique_ptr<CTabAmp> tabs;
    // This test has to come first: it also takes the models outside the range from kModelArvex to
    // kModelFenzu, so the last two branches see only the models left within it.
    if (model == kModelKelmar || model < kModelArvex || model > kModelFenzu) {
        if (type == kUnitLp)
            tabs = std::make_unique<CTabAmpKelmar_LP>(w, n, m, t);
        else if (type == kUnitDco)
            tabs = std::make_unique<CTabAmpKelmar_DCO>(w, n, m, t);
        else
            tabs = std::make_unique<CTabAmpKelmar_V>(w, n, m, t);
    } else if (model == kModelBortz || model == kModelErmak || model == kModelCimra || model == kModelFenzu) {
        if (type == kUnitLp)
            tabs = std::make_unique<CTabAmpBortz_LP>(w, n, m, t);
        else
            tabs = std::make_unique<CTabAmpBortz_M>(w, n, m, t);
    } else if (model == kModelLumsar) {
        if (type == kUnitLp)
            tabs = std::make_unique<CTabAmpLumsar_LP>(w, n, m, t);
        else
            tabs = std::make_unique<CTabAmpLumsar_M>(w, n, m, t);
    } else if (type == kUnitLp) {
        tabs = std::make_unique<CTabAmpArvex_LP>(w, n, m, t);
    } else {
        tabs = std::make_unique<CTabAmpArvex_M>(w, n, m, t);
    }
    // The factory keeps a reference to the tab set and reads its module, so it can only be made
    // once the set exists.
    tabs->SetFactory(CreateTabAmpWindowFactory(*tabs));
    // Hides the optional controls of all tab sets; the Show of the chosen set then reveals its
    // own. Calling this after Show would hide them again.
    for (int id : kHiddenAtStart) w.Controls().Show(id, false);
    return tabs;
}

std::unique_ptr<CFactoryTabAmpWindow> CreateTabAmpWindowFactory(CTabAmp& tabs) {
    CSettingParam* s = tabs.Window().GetUnitSettings();
    const int type = s && s->GetRecord() ? GetUnitSetting(*s->GetRecord(), tabs.m_nModule).type : 0;
    const int model = tabs.Window().m_nModelId;
    // The unit type decides before the model does, so an LP unit gets the logic/pulse page even on
    // the Bortz family.
    if (type == kUnitLp) return std::make_unique<CFactoryTabAmpWindowLP>(tabs);
    if (type == kUnitDco) return std::make_unique<CFactoryTabAmpWindowDco>(tabs);
    if (model == kModelBortz || model == kModelErmak || model == kModelCimra || model == kModelFenzu)
        return std::make_unique<CFactoryTabAmpWindowBortz>(tabs);
    if (model == kModelLumsar) return std::make_unique<CFactoryTabAmpWindowLumsar>(tabs);
    return std::make_unique<CFactoryTabAmpWindow>(tabs);
}

// ---------------------------------------------------------------- the window

CDlgTabAmpMenu::CDlgTabAmpMenu(IPageHost* view, int module, IDialogControls* controls, CDataEx* hub,
                               int firstTab)
    : CDlgCommonMenu(IDD_TAB_AMP_MENU, view, controls, hub),
      m_nModule(module),
      m_nFirstTab(firstTab),
      m_items(*this) {
    m_nNextPage = kOwnCode;
}

CDlgTabAmpMenu::~CDlgTabAmpMenu() {
    // The order is needed: first the posts are cut off, then the worker is waited for, and the tab
    // set goes last, while the window is still whole, because its factory asks the window for the
    // runner.
    m_postBox->Attach(nullptr);
    EndLoad();
    m_pTabAmp.reset();
}

int CDlgTabAmpMenu::OnInitDialog() {
    InitPage(1);
    m_pControls->SetText(0, GetTextById(211));
    SetControlTexts(kModuleTexts);
    // Leaves m_pTabAmp null, which is why the handlers below test it before use.
    if (!GetUnitCommand() || !GetUnitSettings()) return 0;
    m_pTabAmp = CreateTabAmp(*this);
    m_pTabAmp->Show();
    m_pTabAmp->ShowModuleButtons();
    if (m_bNested) m_pControls->Enable(kPageSelectorId, false);
    FillPageSelector(kOwnCode);
    return 1;
}

void CDlgTabAmpMenu::OnModuleButton(int index) {
    if (!m_pTabAmp) return;
    // The old tab set translates the index before it is destroyed. SelectModule translates it
    // again in the new set; the model has not changed, so both arrive at the same unit.
    m_nModule = m_pTabAmp->ModuleOfButton(index);
    m_pTabAmp.reset();
    // The new set opens on m_nFirstTab, not on the tab the user was on.
    m_pTabAmp = CreateTabAmp(*this);
    m_pTabAmp->SelectModule(index);
}

void CDlgTabAmpMenu::OnModuleListChanged() {
    const int unit = m_items.SelectedCode(IDC_TABAMP_MODULE_LIST);
    if (unit < 0 || !m_pTabAmp) return;
    m_nModule = unit;
    m_pTabAmp.reset();
    m_pTabAmp = CreateTabAmp(*this);
    // The unit itself serves as the index, because the sets that show this list keep the plain
    // ModuleOfButton, which returns its argument.
    m_pTabAmp->SelectModule(unit);
}

void CDlgTabAmpMenu::OnOutputButton() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !s->GetRecord() || !m_pTabAmp) return;
    int running = 0;
    command->GetOutputOperation(running);
    // Only starting needs a loaded file; an output that is already running may still be stopped.
    if (running == 0 && s->GetRecord()->output.loadResult == 0) return;
    // Switches between the two states, 0 to 1 and 1 to 0, so running must be exactly one of them.
    command->PutOutputOperation(1 - running);
    m_pTabAmp->UpdateOutputButton();
    m_pTabAmp->UpdateLoadButton();
}

void CDlgTabAmpMenu::OnLoadButton() {
    auto* dco = dynamic_cast<CTabAmpKelmar_DCO*>(m_pTabAmp.get());
    CSlaveCommand* command = GetUnitCommand();
    if (!dco || !command) return;
    // During a load the same button cancels. It only raises the request and returns; the controls
    // come back later through the worker's posted events.
    if (dco->m_bLoading) {
        dco->m_bCancelRequest = 1;
        if (m_pLoad) m_pLoad->RequestCancel();
        return;
    }
    EndLoad();  // the context of a load that has ended
    dco->m_bCancelRequest = 0;
    // The output is stopped before its file is loaded anew.
    command->PutOutputOperation(0);
    dco->UpdateOutputButton();
    // Must follow UpdateOutputButton, which enables the output and setting buttons again.
    dco->EnableModuleControls(0);
    dco->m_bLoading = 1;
    dco->UpdateLoadButtonText();
    dco->m_loadStart = std::chrono::steady_clock::now();
    // The window owns the context while the worker gets only a bare pointer, so m_pLoad may not be
    // released before the worker has ended.
    m_pLoad = std::make_unique<CModuleLoadContext>(PostBox(), GetUnitSettings());
    if (command->StartOutputLoad(m_pLoad.get())) return;
    // A load of another window still runs on this logger: nothing started.
    m_pLoad.reset();
    // The flag is cleared first because the button text and UpdateOutputButton read it.
    // UpdateOutputButton comes last, so that its finer rules replace the general enabling.
    dco->m_bLoading = 0;
    dco->UpdateLoadButtonText();
    dco->EnableModuleControls(1);
    dco->UpdateOutputButton();
}

// Cancels, waits, then frees, in that order: freeing earlier would pull the context from under the
// worker. The wait blocks the calling thread until the load has ended; without a load nothing
// happens.
void CDlgTabAmpMenu::EndLoad() {
    if (!m_pLoad) return;
    m_pLoad->RequestCancel();
    if (CSlaveCommand* command = GetUnitCommand()) command->WaitOutputLoadEnd();
    m_pLoad.reset();
}

void CDlgTabAmpMenu::OnDestroy() {
    // The worker posts to this window and reads the context: it ends before either goes.
    if (m_pLoad && m_pTabAmp) {
        if (auto* dco = dynamic_cast<CTabAmpKelmar_DCO*>(m_pTabAmp.get()); dco && dco->m_bLoading)
            m_pLoad->RequestCancel();
    }
    // Detached before the wait, so that the worker's last events no longer reach a window that is
    // going away.
    m_postBox->Attach(nullptr);
    EndLoad();
    CDlgCommonMenu::OnDestroy();
}

void CDlgTabAmpMenu::OnAppMessage(unsigned message, uintptr_t wParam, intptr_t lParam) {
    if (message == WM_APP_PAGE_ENABLE_CONTROL) {
        OnEnableControl(static_cast<int>(wParam), static_cast<int>(lParam));
        return;
    }
    // Load events that arrive without a tab set are dropped. The others go to virtual methods that
    // do nothing in the base class, so a set without a load ignores them.
    if (message != WM_APP_OUTPUT_LOAD_EVENT || !m_pTabAmp) return;
    CTabAmp& tabs = *m_pTabAmp;
    const int value = static_cast<int>(lParam);
    switch (static_cast<int>(wParam)) {
        case CModuleLoadContext::kRange:
            tabs.UpdateLoadProgress(1, value);
            break;
        case CModuleLoadContext::kPosition:
            tabs.UpdateLoadProgress(2, value);
            break;
        case CModuleLoadContext::kFinish:
            tabs.UpdateLoadProgress(3, value);
            break;
        case CModuleLoadContext::kButtonText:
            tabs.UpdateLoadButtonText();
            break;
        case CModuleLoadContext::kResult:
            tabs.ShowLoadProgress(value);
            break;
        case CModuleLoadContext::kEnable:
            tabs.EnableModuleControls(value);
            break;
        case CModuleLoadContext::kOutputButton:
            tabs.UpdateOutputButton();
            break;
        case CModuleLoadContext::kLoadingEnded:
            // Clearing the flag changes no control by itself; the text and the output button
            // follow only with their own events after this one.
            if (auto* dco = dynamic_cast<CTabAmpKelmar_DCO*>(&tabs)) dco->m_bLoading = 0;
            break;
        default:
            break;
    }
}

void CDlgTabAmpMenu::OnEnableControl(int controlId, int enable) {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (controlId == IDC_TABAMP_OUTPUT && command) {
        command->PutOutputOperation(enable);
        if (s && s->GetRecord()) s->GetRecord()->output.loadResult = 0;
    }
    m_pControls->Enable(controlId, enable != 0);
}

void CDlgTabAmpMenu::OnCommand(int id) {
    // The module buttons are recognised by their id range, so the id of button 3 calls
    // OnModuleButton(3). An id that matches no branch is ignored.
    if (id == kPageIdOk)
        OnOK();
    else if (id >= IDC_TABAMP_MODULE_0 && id < IDC_TABAMP_MODULE_0 + 10)
        OnModuleButton(id - IDC_TABAMP_MODULE_0);
    else if (id == IDC_TABAMP_LPKIND && m_pTabAmp)
        m_pTabAmp->OnLpKindChanged();
    else if (id == IDC_TABAMP_MODULE_LIST)
        OnModuleListChanged();
    else if (id == IDC_TABAMP_OUTPUT)
        OnOutputButton();
    else if (id == IDC_TABAMP_LOAD)
        OnLoadButton();
    else if (id == IDC_TABAMP_SETTING)
        OnSettingButton();
    else if (id == kPageSelectorId)
        OnPageSelectorChanged(kOwnLabel);
}

}  // namespace kx

namespace kx {
void CDlgTabAmpMenu::OnTabSelected(int index) {
    // Stored before the tab set is told, so that the output unit's set can put it back to 0.
    m_nSelectedTab = index;
    if (m_pTabAmp) m_pTabAmp->OnTabChanged(index);
}
}  // namespace kx

namespace kx {
// The output unit's file page; afterwards the tab shows what it set.
void CDlgTabAmpMenu::OnSettingButton() {
    if (!dynamic_cast<CTabAmpKelmar_DCO*>(m_pTabAmp.get())) return;
    RunDcoFilePage(*this, m_nModule, nullptr);
    // Tested again because the file page has run in between and the tab set may have gone
    // meanwhile.
    if (!m_pTabAmp) return;
    if (CFactoryTabAmpWindow* factory = m_pTabAmp->Factory()) factory->CreateTabPage();
    m_pTabAmp->Show();
}
}  // namespace kx
