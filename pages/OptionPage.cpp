#include "pages/OptionPage.h"

#include <chrono>

#include "commands/SlaveCommand.h"
#include "connections/ThreadPriority.h"
#include "core/hub/AppSettings.h"
#include "core/hub/DataEx.h"
#include "core/records/FunctionParam.h"
#include "pages/ids/TrigPageIds.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/CommandIds.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

using OK_ = PageControlKind;

constexpr stPageControl kOptionControls[] = {
    {IDC_OPTION_RTA_LABEL, OK_::Static, 342},
    {IDC_OPTION_RTA, OK_::ComboBox, 9},
    {IDC_OPTION_TEMP_LABEL, OK_::Static, 343},
    {IDC_OPTION_TEMP, OK_::ComboBox, 9},
    {IDC_OPTION_ACC_LABEL, OK_::Static, 345},
    {IDC_OPTION_ACC, OK_::ComboBox, 9},
    {IDC_OPTION_BURN_LABEL, OK_::Static, 344},
    {IDC_OPTION_BURN, OK_::ComboBox, 9},
    {IDC_OPTION_POWER_LABEL, OK_::Static, 346},
    {IDC_OPTION_POWER, OK_::ComboBox, 9},
    {IDC_OPTION_MSG_LABEL, OK_::Static, 1885},
    {IDC_OPTION_MSG, OK_::ComboBox, 9},
    {IDC_OPTION_INIT_LABEL, OK_::Static, 347},
    {IDC_OPTION_INIT, OK_::Button, 582},
    {IDC_OPTION_PROGRESS, OK_::Progress, 9},
    {kPageSelectorId, OK_::ComboBox, 9},
    {kPageIdOk, OK_::Button, 9},
};

constexpr stControlText kOptionTexts[] = {{1595, 342},
                                          {1597, 343},
                                          {1598, 345},
                                          {1599, 344},
                                          {1600, 346},
                                          {1603, 1885},
                                          {1601, 347},
                                          {1300, 582},
                                          {0, 0}};

constexpr int kCombos[6] = {
    IDC_OPTION_RTA, IDC_OPTION_TEMP, IDC_OPTION_ACC, IDC_OPTION_BURN, IDC_OPTION_POWER, IDC_OPTION_MSG};

constexpr int kRta[] = {2, 1};
constexpr int kOneTwo[] = {1, 2};

bool HasModelRow(int model) {
    return model >= kModelArvex && model <= kModelFenzu;
}
// AC line and burn-out: not on Hovra, Istel and Jorvan.
bool HasLineAndBurnout(int model) {
    return HasModelRow(model) && model != kModelHovra && model != kModelIstel && model != kModelJorvan;
}

}  // namespace

const PageTemplate& OptionPageTemplate() {
    static const PageTemplate page{IDD_OPTION_MENU,
                                   kOptionControls,
                                   static_cast<int>(sizeof(kOptionControls) / sizeof(kOptionControls[0]))};
    return page;
}

// ---------------------------------------------------------------- rows

void COptionRow::Fill(int combo) {
    IDialogControls& c = m_page.Controls();
    const int current = Current();
    c.ClearCombo(combo);
    c.SetComboSelection(combo, 0);
    const CSettingParam* s = m_page.GetUnitSettings();
    if (!s || !HasModelRow(s->GetModelId())) return;
    const CodeList codes = Codes();
    if (codes.empty()) {
        c.Enable(combo, false);
        return;
    }
    for (int code : codes) {
        const int row = c.AddComboItem(combo, m_page.GetRowText(FindTableRowById(code, Table())));
        if (code == current) c.SetComboSelection(combo, row);
    }
}

int COptionRow::GetValue(int index) {
    const CodeList codes = Codes();
    return index >= 0 && index < codes.count ? codes.codes[index] : 0;
}

void COptionRow::Init() {
    m_page.ApplyEnableRule(m_nCombo);
    Fill(m_nCombo);
}

void COptionRow::Apply() {
    if (!m_page.GetUnitCommand()) return;
    const int code = GetValue(m_page.Controls().GetComboSelection(m_nCombo));
    if (code > 0) Write(code);
}

namespace {
int ModelOf(const CDlgOptionMenu& page) {
    const CSettingParam* s = page.GetUnitSettings();
    return s ? s->GetModelId() : 0;
}
const stDeviceSetting* RecordOf(const CDlgOptionMenu& page) {
    const CSettingParam* s = page.GetUnitSettings();
    return s ? s->GetRecord() : nullptr;
}
}  // namespace

CodeList COptionRta::Codes() const {
    return HasModelRow(ModelOf(m_page)) ? CodeList{kRta, 2} : CodeList{};
}
const VocabularyTable& COptionRta::Table() const {
    return ExternalInternalTable;
}
int COptionRta::Current() const {
    const stDeviceSetting* r = RecordOf(m_page);
    return r ? r->optTemp : 0;
}
void COptionRta::Write(int code) {
    m_page.GetUnitCommand()->PutOptTemp(code);
}

CodeList COptionTemp::Codes() const {
    return HasModelRow(ModelOf(m_page)) ? CodeList{kOneTwo, 2} : CodeList{};
}
const VocabularyTable& COptionTemp::Table() const {
    return TempUnitTable;
}
int COptionTemp::Current() const {
    const stDeviceSetting* r = RecordOf(m_page);
    return r ? r->tempUnit : 0;
}

void COptionTemp::ApplyTempUnit(int code) {
    CSlaveCommand* command = m_page.GetUnitCommand();
    const stDeviceSetting* r = RecordOf(m_page);
    if (!command || !r) return;
    command->PauseFreeRun();
    command->PutTempUnit(code);
    for (int channel = 0; channel < r->channelCount; ++channel) RefreshChannel(channel, code);
    if (m_page.View()) m_page.View()->SendViewMessage(WM_APP_REREAD_SETTINGS, 0, 0);
    command->RestartFreeRun();
}

void COptionTemp::RefreshChannel(int channel, int code) {
    CSlaveCommand* command = m_page.GetUnitCommand();
    CSettingParam* s = m_page.GetUnitSettings();
    if (!command || !s) return;
    LimitPair span;
    command->GetSpan(channel, span, 1);
    int function = 0;
    command->GetScalingFunction(channel, function, 1);
    command->RefreshScaling(channel);
    if (!IsTemperatureInput(s->GetInputType(channel))) return;
    if (code == 1) LimitCelsiusLevels(channel);
    LimitAtempLevels(channel);
}

namespace {
// Clamps each tenths member by the rule; true when one changed.
template <typename Condition, typename Rule>
bool ClampTenths(Condition& c, Rule rule) {
    bool changed = false;
    for (int32_t* v : {&c.level4, &c.level5, &c.level6}) {
        const int32_t clamped = rule(*v);
        changed |= clamped != *v;
        *v = clamped;
    }
    return changed;
}
}  // namespace

void COptionTemp::LimitCelsiusLevels(int channel) {
    // The levels as the logger holds them after the unit change (read again, not the cache of
    // before), and only a level the clamp changes is written back.
    CSlaveCommand* command = m_page.GetUnitCommand();
    const auto rule = [](int32_t v) { return v >= 30000 ? 20000 : v; };
    for (int index = 0; index < 2; ++index) {
        stTrigCondition c;
        command->GetTrigChannelCondition(index, channel, c, 1);
        if (ClampTenths(c, rule)) command->PutTrigChannelCondition(index, channel, c);
    }
    stAlarmCondition a;
    command->GetAlarmChannelCondition(channel, a, 1);
    if (ClampTenths(a, rule)) command->PutAlarmChannelCondition(channel, a);
}

void COptionTemp::LimitAtempLevels(int channel) {
    CSlaveCommand* command = m_page.GetUnitCommand();
    CSettingParam* s = m_page.GetUnitSettings();
    if (s->GetInputType(channel) != kInpATemp) return;
    LimitPair span;
    command->GetSpan(channel, span, 0);
    command->PutSpan(channel, span.first < 0 ? 0 : span.first, span.second < 0 ? 0 : span.second, 0);
    const auto rule = [](int32_t v) { return v < 0 ? 0 : v; };
    for (int index = 0; index < 2; ++index) {
        stTrigCondition c;
        command->GetTrigChannelCondition(index, channel, c, 1);
        if (ClampTenths(c, rule)) command->PutTrigChannelCondition(index, channel, c);
    }
    stAlarmCondition a;
    command->GetAlarmChannelCondition(channel, a, 1);
    if (ClampTenths(a, rule)) command->PutAlarmChannelCondition(channel, a);
}

CodeList COptionAcc::Codes() const {
    return HasLineAndBurnout(ModelOf(m_page)) ? CodeList{kOneTwo, 2} : CodeList{};
}
const VocabularyTable& COptionAcc::Table() const {
    return LineFrequencyTable;
}
int COptionAcc::Current() const {
    const stDeviceSetting* r = RecordOf(m_page);
    return r ? r->optAcc : 0;
}
void COptionAcc::Write(int code) {
    m_page.GetUnitCommand()->PutOptAcc(code);
}

CodeList COptionBurn::Codes() const {
    return HasLineAndBurnout(ModelOf(m_page)) ? CodeList{kOneTwo, 2} : CodeList{};
}
const VocabularyTable& COptionBurn::Table() const {
    return OffOnTable;
}
int COptionBurn::Current() const {
    const stDeviceSetting* r = RecordOf(m_page);
    return r ? r->burnout : 0;
}
void COptionBurn::Write(int code) {
    m_page.GetUnitCommand()->PutBurnout(code);
}

CodeList COptionPow::Codes() const {
    return HasModelRow(ModelOf(m_page)) ? CodeList{kOneTwo, 2} : CodeList{};
}
const VocabularyTable& COptionPow::Table() const {
    return OffOnNopTable;
}
int COptionPow::Current() const {
    const stDeviceSetting* r = RecordOf(m_page);
    return r ? r->optPower : 0;
}
void COptionPow::Write(int code) {
    m_page.GetUnitCommand()->PutOptPower(code);
}

CodeList COptionMsg::Codes() const {
    return HasModelRow(ModelOf(m_page)) ? CodeList{kOneTwo, 2} : CodeList{};
}
const VocabularyTable& COptionMsg::Table() const {
    return OffOnTable;
}
int COptionMsg::Current() const {
    const AppSettingsRecord* app = m_page.Hub() ? m_page.Hub()->GetIniFile() : nullptr;
    return app ? app->StartStopMsgFlag + 1 : 1;
}
void COptionMsg::Write(int code) {
    // The program's own setting: nothing goes to the logger.
    if (AppSettingsRecord* app = m_page.Hub() ? m_page.Hub()->GetIniFile() : nullptr)
        app->StartStopMsgFlag = code - 1;
}

// ---------------------------------------------------------------- factory initialisation

COptionInit::~COptionInit() {
    Join();
}

void COptionInit::Join() {
    if (m_thread.joinable()) m_thread.join();
}

void COptionInit::Init() {
    m_page.ApplyEnableRule(IDC_OPTION_INIT);
}

void COptionInit::Apply() {
    if (IsRunning() || !m_page.GetUnitCommand()) return;
    // OK/Cancel; Cancel (2) starts nothing.
    if (m_page.ShowMessageBox(m_page.GetTextById(1191, L"Initialize the logger to its factory settings?"),
                              0x1) == kPageIdCancel)
        return;
    Join();
    m_page.EnableControls(0);
    m_page.Controls().Show(IDC_OPTION_PROGRESS, true);
    m_page.Controls().SetInt(IDC_OPTION_PROGRESS, 0);
    m_bRunning = true;
    m_thread = std::thread(&COptionInit::FactoryInitThreadProc, &m_page, this);
}

void COptionInit::FactoryInitThreadProc(CDlgOptionMenu* page, COptionInit* row) {
    SetCurrentThreadLowestPriority();
    CSlaveCommand* command = page->GetUnitCommand();
    if (command) {
        command->PauseFreeRun();
        stFunctionParam out;  // the command takes an output record (flat channel -1)
        if (page->GetUnitSettings()) command->FunctionCall(kCmdOptInit, nullptr, &out, 0);
        command->RestartFreeRun();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Every setting read again from the logger, then the view redraws from them.
        command->GetAllSettings(nullptr, 0);
    }
    if (page->View()) page->View()->PostViewMessage(WM_APP_REREAD_SETTINGS, 1, 0);
    // Through the page's post box: dropped if the window has gone meanwhile.
    page->PostBox()->Post(WM_APP_OPTION_INIT_DONE, 0, 0);
    row->m_bRunning = false;
}

// ---------------------------------------------------------------- the page

CDlgOptionMenu::CDlgOptionMenu(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(IDD_OPTION_MENU, view, controls, hub) {
    m_nNextPage = kOwnCode;
}

CDlgOptionMenu::~CDlgOptionMenu() {
    if (COptionInit* init = InitRow()) init->Join();
    m_options.clear();
}

int CDlgOptionMenu::OnInitDialog() {
    InitPage(1);
    m_pControls->SetText(0, GetTextById(kOwnLabel, L"OPTION"));
    SetControlTexts(kOptionTexts);
    m_pControls->Show(IDC_OPTION_PROGRESS, false);
    if (!GetUnitSettings() || !GetUnitCommand()) return 0;
    AddOption(0, std::make_unique<COptionRta>(*this, IDC_OPTION_RTA));
    AddOption(1, std::make_unique<COptionTemp>(*this, IDC_OPTION_TEMP));
    AddOption(2, std::make_unique<COptionAcc>(*this, IDC_OPTION_ACC));
    AddOption(3, std::make_unique<COptionBurn>(*this, IDC_OPTION_BURN));
    AddOption(4, std::make_unique<COptionPow>(*this, IDC_OPTION_POWER));
    AddOption(5, std::make_unique<COptionMsg>(*this, IDC_OPTION_MSG));
    AddOption(6, std::make_unique<COptionInit>(*this));
    InitOptions();
    FillPageSelector(kOwnCode);
    return 1;
}

void CDlgOptionMenu::AddOption(int key, std::unique_ptr<IOption> row) {
    m_options.emplace_back(key, std::move(row));
}

IOption& CDlgOptionMenu::FindOption(int key) {
    for (auto& option : m_options)
        if (option.first == key) return *option.second;
    return m_null;
}

COptionInit* CDlgOptionMenu::InitRow() {
    for (auto& option : m_options)
        if (option.first == 6) return dynamic_cast<COptionInit*>(option.second.get());
    return nullptr;
}

void CDlgOptionMenu::EnableControls(int enable) {
    for (int id : kCombos) m_pControls->Enable(id, enable != 0);
    for (int id : {IDC_OPTION_INIT, kPageIdOk, kPageSelectorId}) m_pControls->Enable(id, enable != 0);
}

void CDlgOptionMenu::InitOptions() {
    for (auto& option : m_options) option.second->Init();
}

void CDlgOptionMenu::FinishFactoryInit() {
    if (COptionInit* init = InitRow()) init->Join();
    m_pControls->Show(IDC_OPTION_PROGRESS, false);
    EnableControls(1);
    InitOptions();
    ShowMessageBox(GetTextById(1128, L"The logger was initialized."));
}

void CDlgOptionMenu::SelectPage() {
    const int before = m_nNextPage;
    OnPageSelectorChanged(kOwnLabel);
    m_SettingType = m_nNextPage;
    (void)before;
}

void CDlgOptionMenu::OnOK() {
    const COptionInit* init = InitRow();
    if (init && init->IsRunning()) return;  // the worker still uses the page
    CDlgCommonMenu::OnOK();
}

void CDlgOptionMenu::OnCancel() {
    const COptionInit* init = InitRow();
    if (init && init->IsRunning()) return;
    CDlgCommonMenu::OnCancel();
}

void CDlgOptionMenu::OnAppMessage(unsigned message, uintptr_t, intptr_t) {
    if (message == WM_APP_OPTION_INIT_DONE) FinishFactoryInit();
}

void CDlgOptionMenu::OnCommand(int id) {
    CSelectionHold hold(*this);
    for (int key = 0; key < 6; ++key)
        if (id == kCombos[key]) return FindOption(key).Apply();
    if (id == IDC_OPTION_INIT)
        FindOption(6).Apply();
    else if (id == kPageSelectorId)
        SelectPage();
    else if (id == kPageIdOk)
        OnOK();
}

}  // namespace kx
