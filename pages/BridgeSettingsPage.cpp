/*
 * Runs the settings page of one strain-bridge channel: it starts and resets auto balance and shunt
 * calibration, opens the sensor input page and sets the strain unit. The two long operations share
 * one path: a button handler shows progress, Start pauses free run and hands the command to a
 * worker thread, and the worker polls the logger and posts a status index back. OnAppMessage then
 * joins the worker, restarts free run, enables the buttons and shows the result. While m_bRunning
 * is set, OnCommand accepts only Stop and OnCancel does nothing. Resets run directly on the
 * calling thread without the worker.
 */
#include "pages/BridgeSettingsPage.h"

#include <chrono>
#include <thread>

#include "commands/SlaveCommand.h"
#include "connections/SlaveTable.h"
#include "pages/BridgeInputPage.h"
#include "pages/ids/BridgePageIds.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

using DK = PageControlKind;

// The text ids here are repeated in kDcbTexts, so a label changed in one table has to be changed
// in the other.
const stPageControl kDcbControls[] = {
    {kPageIdUnitHead, DK::Static, 259},
    {IDC_DCB_UNIT, DK::Edit, 9},
    {kPageIdChannelHead, DK::Static, 260},
    {IDC_DCB_CHANNEL, DK::Edit, 9},
    {IDC_DCB_ABAL_LABEL, DK::Static, 476},
    {IDC_DCB_ABAL_EXECUTE, DK::Button, 582},
    {IDC_DCB_ABAL_RESET, DK::Button, 585},
    {IDC_DCB_SHCAL_LABEL, DK::Static, 488},
    {IDC_DCB_SHCAL_EXECUTE, DK::Button, 582},
    {IDC_DCB_SHCAL_RESET, DK::Button, 585},
    {IDC_DCB_SENSOR_LABEL, DK::Static, 498},
    {IDC_DCB_SENSOR, DK::Button, 9},
    {IDC_DCB_STRAIN_UNIT_LABEL, DK::Static, 499},
    {IDC_DCB_STRAIN_UNIT, DK::ComboBox, 9},
    {kPageIdOk, DK::Button, 583},
};

// The row of zeros ends the list, so new rows go above it.
constexpr stControlText kDcbTexts[] = {{kPageIdChannelHead, 260},
                                       {kPageIdUnitHead, 259},
                                       {IDC_DCB_ABAL_LABEL, 476},
                                       {IDC_DCB_ABAL_EXECUTE, 582},
                                       {IDC_DCB_ABAL_RESET, 585},
                                       {IDC_DCB_SHCAL_LABEL, 488},
                                       {IDC_DCB_SHCAL_EXECUTE, 582},
                                       {IDC_DCB_SHCAL_RESET, 585},
                                       {IDC_DCB_SENSOR_LABEL, 498},
                                       {IDC_DCB_STRAIN_UNIT_LABEL, 499},
                                       {kPageIdOk, 583},
                                       {0, 0}};

// Status index -> text: 0 failure, 1 success, 2 stopped, 3 balancing (progress), 4 balance failed,
// 5 calibrating (progress), 6 calibration failed.
constexpr int kDcbStatusTexts[] = {1129, 1128, 1130, 1175, 1176, 1177, 1178};
constexpr int kStrainUnits[] = {1, 2};
// Bit 14 of the status condition that WaitBalanceEnd polls.
constexpr int kDcbBusyBit = 0x4000;
constexpr int kDcbMaxPolls = 100;
// Highest flat channel number the page accepts; FlatChannel turns anything above it into -1.
constexpr int kDcbMaxFlat = 1200;

}  // namespace

const PageTemplate& BridgeSettingsPageTemplate() {
    static const PageTemplate page{
        IDD_DCB_MENU, kDcbControls, static_cast<int>(sizeof(kDcbControls) / sizeof(kDcbControls[0]))};
    return page;
}

// strainUnitChanged may be null; otherwise it must outlive the page, which writes through it. A
// pause of 120 ms is slept as 50, 50 and 20, with the stop flag tested before each step.
CDlgDcbMenu::CDlgDcbMenu(IPageHost* view, int unit, int channel, int channelFlag, int* strainUnitChanged,
                         IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(IDD_DCB_MENU, view, controls, hub),
      m_nUnit(unit),
      m_nChannel(channel),
      m_nChannelFlag(channelFlag),
      m_pStrainUnitChanged(strainUnitChanged),
      m_pause([this](int ms) {
          // In short steps, so Stop ends a wait within one of them.
          for (int left = ms; left > 0 && m_bStop.load() == 0; left -= 50)
              std::this_thread::sleep_for(std::chrono::milliseconds(left < 50 ? left : 50));
      }),
      m_openSensor([this] { RunDcbInputPage(View(), Hub(), m_nUnit, m_nChannel); }),
      m_items(*this) {}

// The box is detached first, so the status a worker posts on its way out no longer reaches a page
// being destroyed. The stop flag cuts the worker's pauses short, and the join must finish before
// the members it uses go away.
CDlgDcbMenu::~CDlgDcbMenu() {
    m_postBox->Attach(nullptr);
    m_bStop = 1;
    m_worker.Join();
}

// Gives -1 when there is no settings record, a negative unit or channel, or a number above the
// limit: 1200 is accepted, 1201 is not. Callers test for a negative value before they use the
// result.
int CDlgDcbMenu::FlatChannel() const {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord() || m_nUnit < 0 || m_nChannel < 0) return -1;
    const int flat = s->ToFlatChannel(m_nUnit, m_nChannel);
    return flat <= kDcbMaxFlat ? flat : -1;
}

// Without a command object or a settings record the page still opens, but with nothing more than
// its title set.
int CDlgDcbMenu::OnInitDialog() {
    BindSelectedUnit();
    m_pControls->SetText(0, GetTextById(228, L"DCB MENU"));
    CSettingParam* s = GetUnitSettings();
    if (!GetUnitCommand() || !s || !s->GetRecord()) return 1;
    SetControlTexts(kDcbTexts);
    FillHeader();
    FillStrainUnit();
    return 1;
}

// Allows bridge type 1 with wire count 2 or 3, and bridge type 2 with wire count 4. Type 1 with 4
// wires is refused, as is a channel without a sensor record.
bool CDlgDcbMenu::IsShuntCalPossible() const {
    CSettingParam* s = GetUnitSettings();
    const int flat = FlatChannel();
    const stSensorSetting* sensor = s && flat >= 0 ? s->GetSensorRecord(flat) : nullptr;
    if (!sensor) return false;
    const int b = sensor->bridgeType, w = sensor->wireCount;
    return (b == 1 && (w == 2 || w == 3)) || (b == 2 && w == 4);
}

// Also run after the sensor page closes, because a changed bridge type or wire count can change
// whether shunt calibration is possible.
void CDlgDcbMenu::FillHeader() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return;
    const int type = m_nUnit >= 0 ? GetUnitSetting(*s->GetRecord(), m_nUnit).type : 0;
    m_pControls->SetText(IDC_DCB_UNIT, AsciiToPageText(FindTableRowById(type, UnitTypeTable).token));
    m_pControls->SetText(IDC_DCB_CHANNEL, s->GetUnitChannelLabelAt(stChannelPos{m_nUnit, m_nChannel, 0}));
    ApplyEnableRule(IDC_DCB_ABAL_EXECUTE);
    ApplyEnableRule(IDC_DCB_ABAL_RESET);
    const bool shunt = IsShuntCalPossible();
    m_pControls->Enable(IDC_DCB_SHCAL_EXECUTE, shunt);
    m_pControls->Enable(IDC_DCB_SHCAL_RESET, shunt);
}

void CDlgDcbMenu::FillStrainUnit() {
    CSettingParam* s = GetUnitSettings();
    if (!GetUnitCommand() || !s || !s->GetRecord()) return;
    ApplyEnableRule(IDC_DCB_STRAIN_UNIT);
    m_items.Clear(IDC_DCB_STRAIN_UNIT);
    // The 2 is the length of kStrainUnits and must grow with it.
    m_items.AddCodes(IDC_DCB_STRAIN_UNIT, StrainUnitTable, CodeList{kStrainUnits, 2});
    m_items.SelectCode(IDC_DCB_STRAIN_UNIT, s->GetRecord()->strainUnit);
}

void CDlgDcbMenu::OnStrainUnitChange() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !s->GetRecord()) return;
    const int code = m_items.SelectedCode(IDC_DCB_STRAIN_UNIT, s->GetRecord()->strainUnit);
    // Compared before the command is sent, while the record still holds the old code. The flag is
    // only ever raised here, so choosing the old unit again later does not clear it.
    if (code != s->GetRecord()->strainUnit && m_pStrainUnitChanged) *m_pStrainUnitChanged = 1;
    command->PutStrainUnit(code);
}

// Shunt buttons need both the request and a suitable bridge. When enabling, the rules are applied
// last so that they override the blanket enable above them.
void CDlgDcbMenu::EnableButtons(bool on) {
    for (int id : {IDC_DCB_ABAL_EXECUTE, IDC_DCB_ABAL_RESET, IDC_DCB_SENSOR, IDC_DCB_STRAIN_UNIT, kPageIdOk})
        m_pControls->Enable(id, on);
    m_pControls->Enable(IDC_DCB_SHCAL_EXECUTE, on && IsShuntCalPossible());
    m_pControls->Enable(IDC_DCB_SHCAL_RESET, on && IsShuntCalPossible());
    if (on) {
        ApplyEnableRule(IDC_DCB_ABAL_EXECUTE);
        ApplyEnableRule(IDC_DCB_ABAL_RESET);
        ApplyEnableRule(IDC_DCB_STRAIN_UNIT);
    }
}

void CDlgDcbMenu::OnAutoBalanceExecute() {
    if (!GetUnitSettings()) return;
    ShowBalanceStatus(3);
    Start(false);
}

void CDlgDcbMenu::OnShuntCalExecute() {
    if (!GetUnitSettings() || !IsShuntCalPossible()) return;
    ShowBalanceStatus(5);
    Start(true);
}

// Each way out after PauseFreeRun has to lead to a RestartFreeRun: through OnAppMessage normally,
// or through OnDestroy if the page closes first.
void CDlgDcbMenu::Start(bool shunt) {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) {
        ShowBalanceStatus(shunt ? 6 : 4);
        return;
    }
    command->PauseFreeRun();
    EnableButtons(false);
    // Cleared before the thread starts, since a stop left from an earlier run would end the pauses
    // and the wait at once.
    m_bStop = 0;
    m_bRunning = true;
    const int flat = FlatChannel();
    const int input = flat >= 0 ? GetUnitSettings()->GetInputType(flat) : 0;
    // The worker holds its own reference to the box, so posting stays valid whatever happens to
    // the page's pointer.
    std::shared_ptr<CPagePostBox> box = m_postBox;
    const bool started = m_worker.Start(
        [this, shunt, flat, input, command, box](CWorkerThread&) {
            int status = shunt ? 6 : 4;
            if (shunt) {
                if (flat >= 0 && command->PutAmpShuntCal(flat, 1) == 1) {
                    // This comes on top of the 10 seconds WaitBalanceEnd waits itself, so a shunt
                    // calibration is first polled after about 20 seconds.
                    m_pause(10000);
                    if (WaitBalanceEnd(true) == 1) status = 1;
                }
            } else if (StartAutoBalance(*command, flat, input) == 1) {
                if (WaitBalanceEnd(false) == 1) status = 1;
            }
            // Success wins over Stop: an operation that finished before the stop was noticed still
            // reports 1, and only an unfinished one becomes 2.
            if (status != 1 && m_bStop.load() == 1) status = 2;
            box->Post(WM_APP_BALANCE_DONE, static_cast<uintptr_t>(status), 0);
        },
        "kx-bridge-settings");
    // With no thread nothing will be posted, so the completion handler is called directly to undo
    // the pause and the disabled buttons.
    if (!started) OnAppMessage(WM_APP_BALANCE_DONE, static_cast<uintptr_t>(shunt ? 6 : 4), 0);
}

// Only strain inputs balance; another input or no channel fails without a command.
int CDlgDcbMenu::StartAutoBalance(CSlaveCommand& command, int flat, int input) {
    if (flat < 0 || (input != kInpStrainG && input != kInpStrainS)) return 0;
    return command.PutAmpAutoBalance(flat, 1);
}

// 1 when the logger answered the shunt calibration query (the answer is cached).
int CDlgDcbMenu::ReadShuntCalState(CSlaveCommand& command) {
    return command.GetAmpShuntCal(FlatChannel());
}

// On the worker: until the logger's busy bit clears (and, for the shunt calibration, its state
// can be read), at most 100 polls; every busy poll discards the free-run data piling up.
int CDlgDcbMenu::WaitBalanceEnd(bool checkShunt) {
    CSlaveCommand* command = GetUnitCommand();
    CSlaveTable* session = GetUnitSession();
    if (!command || !GetUnitSettings()) return 0;
    m_pause(10000);
    for (int poll = 0; poll < kDcbMaxPolls; ++poll) {
        if (m_bStop.load() == 1) return 0;
        const int check = checkShunt ? ReadShuntCalState(*command) : 1;
        // Starts with all bits set, so a query that leaves it untouched reads as busy and polling
        // goes on.
        int condition = -1;
        command->GetStatusCondition(condition, 1);
        // Without a session the busy bit is ignored, and the first poll with a good check ends the
        // wait.
        if (check == 1 && ((condition & kDcbBusyBit) == 0 || !session)) return 1;
        m_pause(1000);
        if (session) session->FunctionCall(kCmdMeasOutpClr, nullptr, nullptr, 0);
    }
    // Reached after 100 polls a second apart, about 110 seconds with the initial pause plus the
    // time the commands take; the caller reports it as a failure.
    return 0;
}

// wParam is the index into kDcbStatusTexts. The join comes first, so the worker is no longer using
// the command object when free run restarts.
void CDlgDcbMenu::OnAppMessage(unsigned message, uintptr_t wParam, intptr_t) {
    if (message != WM_APP_BALANCE_DONE) return;
    m_worker.Join();
    m_bRunning = false;
    if (CSlaveCommand* command = GetUnitCommand()) command->RestartFreeRun();
    EnableButtons(true);
    ShowBalanceStatus(static_cast<int>(wParam));
}

// Sends the same command as the start, with 0 in place of 1, and reports its result at once. Any
// return other than 1 counts as failure.
void CDlgDcbMenu::OnAutoBalanceReset() {
    CSlaveCommand* command = GetUnitCommand();
    const int flat = FlatChannel();
    if (!command || flat < 0) {
        ShowBalanceStatus(0);
        return;
    }
    ShowBalanceStatus(command->PutAmpAutoBalance(flat, 0) == 1 ? 1 : 0);
}

void CDlgDcbMenu::OnShuntCalReset() {
    CSlaveCommand* command = GetUnitCommand();
    const int flat = FlatChannel();
    if (!command || flat < 0) {
        ShowBalanceStatus(0);
        return;
    }
    ShowBalanceStatus(command->PutAmpShuntCal(flat, 0) == 1 ? 1 : 0);
}

void CDlgDcbMenu::OnSensor() {
    if (m_openSensor) m_openSensor();
    FillHeader();
}

// Indexes 3 and 5 open the progress display, which stays until a final index arrives. For example,
// 3 gives text 1175 as progress, while 4 hides it and shows 1176 in a message box. An index
// outside 0 to 6 is ignored.
void CDlgDcbMenu::ShowBalanceStatus(int index) {
    if (index < 0 || index > 6) return;
    const int text = kDcbStatusTexts[index];
    if (text == 1175 || text == 1177) {
        ShowProgress(true, text);
        return;
    }
    ShowProgress(false, 0);
    ShowMessageBox(GetTextById(text));
}

void CDlgDcbMenu::ShowProgress(bool on, int textId) {
    m_bProgressShown = on;
    m_progressText = on ? GetTextById(textId) : std::wstring();
}

void CDlgDcbMenu::OnCancel() {
    if (m_bRunning) return;
    CDlgCommonMenu::OnCancel();
}

// If m_bRunning is still set after the join, the completion message was never handled, so free run
// is restarted here instead.
void CDlgDcbMenu::OnDestroy() {
    m_postBox->Attach(nullptr);
    m_bStop = 1;
    m_worker.Join();
    if (m_bRunning) {
        m_bRunning = false;
        if (CSlaveCommand* command = GetUnitCommand()) command->RestartFreeRun();
    }
    CDlgCommonMenu::OnDestroy();
}

void CDlgDcbMenu::OnCommand(int id) {
    // Tested before the running check, because Stop is needed precisely while an operation runs.
    if (id == IDC_LUMP_STOP) {  // the progress window's Stop
        OnStop();
        return;
    }
    if (m_bRunning) return;
    using P = CDlgDcbMenu;
    static constexpr PageCommand<P> kCommands[] = {
        {IDC_DCB_ABAL_EXECUTE, [](P& p, int) { p.OnAutoBalanceExecute(); }},
        {IDC_DCB_ABAL_RESET, [](P& p, int) { p.OnAutoBalanceReset(); }},
        {IDC_DCB_SHCAL_EXECUTE, [](P& p, int) { p.OnShuntCalExecute(); }},
        {IDC_DCB_SHCAL_RESET, [](P& p, int) { p.OnShuntCalReset(); }},
        {IDC_DCB_SENSOR, [](P& p, int) { p.OnSensor(); }},
        {IDC_DCB_STRAIN_UNIT, [](P& p, int) { p.OnStrainUnitChange(); }},
        {kPageIdOk, [](P& p, int) { p.OnOK(); }},
    };
    RunPageCommand(*this, kCommands, id);
}

// The page lives on the stack for the length of the modal run, so its destructor has joined any
// worker before this returns. Returns 0 when no runner is installed.
int RunBridgeSettingsPage(IPageHost* view, CDataEx* hub, int unit, int channel, int* strainUnitChanged) {
    IPageRunner* runner = GetPageRunner();
    if (!runner) return 0;
    CDlgDcbMenu page(view, unit, channel, 0, strainUnitChanged, nullptr, hub);
    page.NotifyModalStart();
    return runner->RunModal(page);
}

}  // namespace kx
