/*
 * Shows the logger's general options as a set of rows and writes a changed choice straight to the
 * logger. OnInitDialog gives each combo row its code list, a reader on the cached settings record
 * and a writer built by Put; OnCommand offers a control id to the rows before it handles the
 * selector and OK itself. The last row starts the factory initialisation on a worker thread that
 * shares the page object with the UI thread. While the worker's running flag is set, OK and Cancel
 * do nothing. The worker reports its end by a posted message, and FinishFactoryInit then joins the
 * thread, turns the controls on and fills the rows again.
 */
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

// The label entries and the button carry the same numbers as in kOptionTexts, so a changed text
// number has to be changed in both tables.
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

constexpr stControlText kOptionTexts[] = {{IDC_OPTION_RTA_LABEL, 342},
                                          {IDC_OPTION_TEMP_LABEL, 343},
                                          {IDC_OPTION_ACC_LABEL, 345},
                                          {IDC_OPTION_BURN_LABEL, 344},
                                          {IDC_OPTION_POWER_LABEL, 346},
                                          {IDC_OPTION_MSG_LABEL, 1885},
                                          {IDC_OPTION_INIT_LABEL, 347},
                                          {IDC_OPTION_INIT, 582},
                                          {0, 0}};

// The combos that EnableControls switches. A combo missing here would stay usable while the
// factory initialisation runs.
constexpr int kCombos[6] = {
    IDC_OPTION_RTA, IDC_OPTION_TEMP, IDC_OPTION_ACC, IDC_OPTION_BURN, IDC_OPTION_POWER, IDC_OPTION_MSG};

// Code 2 stands first, so a position in this list is not the code: position 0 gives 2 and position
// 1 gives 1.
constexpr int kRta[] = {2, 1};
constexpr int kOneTwo[] = {1, 2};

bool HasModelRow(int model) {
    // A range test that rests on the numeric order of the model ids. A model outside the range
    // gets an empty code list in every combo row.
    return model >= kModelArvex && model <= kModelFenzu;
}
// AC line and burn-out: not on Hovra, Istel and Jorvan.
bool HasLineAndBurnout(int model) {
    return HasModelRow(model) && model != kModelHovra && model != kModelIstel && model != kModelJorvan;
}

}  // namespace

const PageTemplate& OptionPageTemplate() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The control count follows the array by itself.
    static const PageTemplate page{IDD_OPTION_MENU,
                                   kOptionControls,
                                   static_cast<int>(sizeof(kOptionControls) / sizeof(kOptionControls[0]))};
    return page;
}

// ---------------------------------------------------------------- rows

std::function<int(int)> CDlgOptionMenu::Put(std::function<void(CSlaveCommand&, int)> write) {
    // The command is looked up when a choice is made, not when the row is built, so a row does not
    // keep an old pointer. The result is 0 when nothing was written and 1 once the writer has been
    // called; it does not tell whether the logger accepted the value.
    return [this, write](int code) {
        CSlaveCommand* command = GetUnitCommand();
        if (!command || code <= 0) return 0;
        write(*command, code);
        return 1;
    };
}

// The new unit must reach the logger before the channel loop, because RefreshChannel reads spans
// and levels back as the logger holds them after the change.
int CDlgOptionMenu::ApplyTempUnit(int code) {
    CSlaveCommand* command = GetUnitCommand();
    const CSettingParam* s = GetUnitSettings();
    // These tests stand before the pause. A return between PauseFreeRun and RestartFreeRun would
    // leave the free run paused.
    if (!command || !s || !s->GetRecord()) return 0;
    command->PauseFreeRun();
    command->PutTempUnit(code);
    for (int channel = 0; channel < s->GetRecord()->channelCount; ++channel) RefreshChannel(channel, code);
    if (View()) View()->SendViewMessage(WM_APP_REREAD_SETTINGS, 0, 0);
    command->RestartFreeRun();
    return 1;
}

void CDlgOptionMenu::RefreshChannel(int channel, int code) {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s) return;
    // The span and the function read here are not used further; the calls are made to read the
    // channel's values again after the unit change.
    LimitPair span;
    command->GetSpan(channel, span, 1);
    int function = 0;
    command->GetScalingFunction(channel, function, 1);
    command->RefreshScaling(channel);
    // Other inputs have no levels in degrees, so nothing is clamped for them.
    if (!IsTemperatureInput(s->GetInputType(channel))) return;
    // Code 1 is Celsius. The limit at 0 in LimitAtempLevels applies after a change to either unit.
    if (code == 1) LimitCelsiusLevels(channel);
    LimitAtempLevels(channel);
}

namespace {
// Clamps each tenths member by the rule; true when one changed.
template <typename Condition, typename Rule>
bool ClampTenths(Condition& c, Rule rule) {
    // Works on the trigger and the alarm condition alike, since both have level4 to level6. The
    // members are changed in place, and the result lets the caller skip a write to the logger.
    bool changed = false;
    for (int32_t* v : {&c.level4, &c.level5, &c.level6}) {
        const int32_t clamped = rule(*v);
        changed |= clamped != *v;
        *v = clamped;
    }
    return changed;
}
}  // namespace

void CDlgOptionMenu::LimitCelsiusLevels(int channel) {
    // The levels as the logger holds them after the unit change (read again, not the cache of
    // before), and only a level the clamp changes is written back.
    CSlaveCommand* command = GetUnitCommand();
    // This is a replacement value and not a plain ceiling: in tenths, 29999 (2999.9) stays as it
    // is, while 30000 (3000.0) becomes 20000 (2000.0).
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

void CDlgOptionMenu::LimitAtempLevels(int channel) {
    // Command and settings are used without a test here because RefreshChannel, the caller, has
    // already tested both.
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (s->GetInputType(channel) != kInpATemp) return;
    LimitPair span;
    command->GetSpan(channel, span, 0);
    // Both ends are raised to 0 on their own: a span of -500 to 1000 becomes 0 to 1000. Unlike the
    // levels below, the span is written even when nothing changed.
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

// ---------------------------------------------------------------- factory initialisation

COptionInit::~COptionInit() {
    // Destroying a std::thread that is still joinable ends the program, and the worker writes to
    // this object at its end, so the destructor waits.
    Join();
}

void COptionInit::Join() {
    // False for a thread that was not started or has already been joined, which makes repeated
    // calls harmless.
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
    // An earlier worker may have finished while its thread object is still joinable. Assigning a
    // new std::thread over it would end the program.
    Join();
    m_page.EnableControls(0);
    m_page.Controls().Show(IDC_OPTION_PROGRESS, true);
    m_page.Controls().SetInt(IDC_OPTION_PROGRESS, 0);
    // Set before the thread starts. Set afterwards, it could overwrite the false of a worker that
    // has already finished, and OK and Cancel would stay blocked.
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
    // Posted and not sent: the UI thread may be waiting in Join for this worker, and a call that
    // waits for the UI thread would then block both.
    if (page->View()) page->View()->PostViewMessage(WM_APP_REREAD_SETTINGS, 1, 0);
    // Through the page's post box: dropped if the window has gone meanwhile.
    page->PostBox()->Post(WM_APP_OPTION_INIT_DONE, 0, 0);
    // The last access to the row. FinishFactoryInit joins the thread before it does anything else,
    // so the flag is down by the time the page can be closed again.
    row->m_bRunning = false;
}

// ---------------------------------------------------------------- the page

CDlgOptionMenu::CDlgOptionMenu(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(IDD_OPTION_MENU, view, controls, hub), m_items(*this) {
    m_nNextPage = kOwnCode;
}

CDlgOptionMenu::~CDlgOptionMenu() {
    // The worker holds a raw pointer to this page, so it must end before any member is destroyed.
    if (m_pInit) m_pInit->Join();
}

int CDlgOptionMenu::OnInitDialog() {
    InitPage(1);
    m_pControls->SetText(0, GetTextById(kOwnLabel, L"OPTION"));
    SetControlTexts(kOptionTexts);
    m_pControls->Show(IDC_OPTION_PROGRESS, false);
    // Without a logger no rows are built and m_pInit stays null, which is why the destructor, OnOK
    // and OnCancel test it.
    if (!GetUnitSettings() || !GetUnitCommand()) return 0;
    const auto record = [this]() -> const stDeviceSetting* {
        const CSettingParam* s = GetUnitSettings();
        return s ? s->GetRecord() : nullptr;
    };
    const auto model = [this] {
        const CSettingParam* s = GetUnitSettings();
        return s ? s->GetModelId() : 0;
    };
    // The model's list of a row: every model with a row offers it, AC line and burn-out not all.
    const auto listed = [model](bool (*has)(int), CodeList codes) {
        // Evaluated on each call with the model of that moment. An empty list means that the model
        // does not offer the row.
        return [model, has, codes] { return has(model()) ? codes : CodeList{}; };
    };
    const auto cached = [record](int32_t stDeviceSetting::*field) {
        // The member pointer picks the field, and the record is fetched anew at each call, so a
        // refill after a reread shows the new values. Without a record the code is 0.
        return [record, field] { return record() ? record()->*field : 0; };
    };
    const ComboRow rows[] = {
        {IDC_OPTION_RTA,
         &ExternalInternalTable,
         listed(HasModelRow, CodesOf(kRta)),
         cached(&stDeviceSetting::optTemp),
         Put([](CSlaveCommand& c, int code) { c.PutOptTemp(code); })},
        {IDC_OPTION_TEMP,
         &TempUnitTable,
         listed(HasModelRow, CodesOf(kOneTwo)),
         cached(&stDeviceSetting::tempUnit),
         Put([this](CSlaveCommand&, int code) { ApplyTempUnit(code); })},
        {IDC_OPTION_ACC,
         &LineFrequencyTable,
         listed(HasLineAndBurnout, CodesOf(kOneTwo)),
         cached(&stDeviceSetting::optAcc),
         Put([](CSlaveCommand& c, int code) { c.PutOptAcc(code); })},
        {IDC_OPTION_BURN,
         &OffOnTable,
         listed(HasLineAndBurnout, CodesOf(kOneTwo)),
         cached(&stDeviceSetting::burnout),
         Put([](CSlaveCommand& c, int code) { c.PutBurnout(code); })},
        {IDC_OPTION_POWER,
         &OffOnNopTable,
         listed(HasModelRow, CodesOf(kOneTwo)),
         cached(&stDeviceSetting::optPower),
         Put([](CSlaveCommand& c, int code) { c.PutOptPower(code); })},
        // The program's own setting: nothing goes to the logger.
        {IDC_OPTION_MSG,
         &OffOnTable,
         listed(HasModelRow, CodesOf(kOneTwo)),
         [this] {
             // The flag counts from 0 and the table codes from 1: a stored 1 shows code 2, and a
             // missing settings record shows code 1.
             const AppSettingsRecord* app = Hub() ? Hub()->GetIniFile() : nullptr;
             return app ? app->StartStopMsgFlag + 1 : 1;
         },
         Put([this](CSlaveCommand&, int code) {
             // The way back: code 2 is stored as 1. Through Put this still needs a unit command,
             // although nothing is sent.
             if (AppSettingsRecord* app = Hub() ? Hub()->GetIniFile() : nullptr)
                 app->StartStopMsgFlag = code - 1;
         })},
    };
    // A second run of OnInitDialog would otherwise add the rows twice.
    m_rows.Clear();
    for (const ComboRow& row : rows) m_rows.Add(*this, m_items, row);
    // Made before the row below is added, since that row's functions call through m_pInit.
    m_pInit = std::make_unique<COptionInit>(*this);
    m_rows.Add({{IDC_OPTION_INIT},
                {},
                [this] { m_pInit->Init(); },
                [this] {
                    m_pInit->Apply();
                    return 1;
                }});
    InitOptions();
    FillPageSelector(kOwnCode);
    return 1;
}

void CDlgOptionMenu::EnableControls(int enable) {
    for (int id : kCombos) m_pControls->Enable(id, enable != 0);
    for (int id : {IDC_OPTION_INIT, kPageIdOk, kPageSelectorId}) m_pControls->Enable(id, enable != 0);
}

void CDlgOptionMenu::InitOptions() {
    m_rows.DisplayAll();
}

void CDlgOptionMenu::FinishFactoryInit() {
    // The worker posts its message shortly before it returns, so this wait is brief. The message
    // box comes last, when the page behind it is already filled and usable again.
    if (m_pInit) m_pInit->Join();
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
    // Any result from 0 up ends the command here, so a row that took the id without writing
    // anything does not fall through to the selector or OK.
    if (m_rows.Command(id) >= 0) return;
    if (id == kPageSelectorId)
        SelectPage();
    else if (id == kPageIdOk)
        OnOK();
}

}  // namespace kx
