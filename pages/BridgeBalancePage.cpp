/*
 * Balances or resets the ticked strain channels of one logger on a worker thread while the dialog
 * keeps handling messages. Opening lists the DCB units as rows of four boxes and fills m_boxes,
 * which maps a box number to its unit and channel. Start pauses the free run, collects the ticks
 * and hands them to BalanceWorker, which talks to the logger and reports by posts. OnAppMessage
 * turns the posts into progress state; OnBalanceDone joins the worker, unlocks the controls and
 * restarts the free run. m_boxes is filled at opening only, so the worker reads it without a lock,
 * and the atomic m_bStop carries the stop request.
 */
#include "pages/BridgeBalancePage.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include "commands/SlaveCommand.h"
#include "connections/SlaveTable.h"
#include "pages/ids/BridgePageIds.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

using LK = PageControlKind;

// {unit number edit, unit name edit, the four check boxes} of each row.
constexpr int kLumpRows[CDlgDcbLumpMenu::kRows][6] = {
    {2153, 2162, 2167, 2168, 2169, 2170},
    {2154, 2163, 2171, 2172, 2173, 2174},
    {2156, 2164, 2175, 2176, 2177, 2178},
    {2158, 2165, 2179, 2180, 2181, 2182},
    {2160, 2166, 2183, 2184, 2185, 2186},
    {2187, 2188, 2189, 2190, 2191, 2192},
    {2195, 2196, 2197, 2198, 2199, 2200},
    {2212, 2213, 2214, 2215, 2216, 2217},
    {2218, 2219, 2220, 2221, 2222, 2223},
    {2224, 2225, 2226, 2227, 2228, 2229},
};
// Headings of rows 5 to 9; with fewer than six units those rows are hidden and the headings go
// with them.
constexpr int kRightHeaders[] = {2194, 1624, 2202, 2230, 2231, 2232, 2233};

constexpr stControlText kLumpTexts[] = {{IDC_LUMP_LEFT_UNIT_TITLE, 526},
                                        {IDC_LUMP_RIGHT_UNIT_TITLE, 526},
                                        {IDC_LUMP_LEFT_NAME_TITLE, 259},
                                        {IDC_LUMP_RIGHT_NAME_TITLE, 259},
                                        {IDC_LUMP_LEFT_CHANNEL_TITLE, 260},
                                        {IDC_LUMP_RIGHT_CHANNEL_TITLE, 260},
                                        {IDC_LUMP_EXECUTE, 582},
                                        {IDC_LUMP_RESET, 585},
                                        {kPageIdCancel, 583},
                                        {IDC_LUMP_STOP, 603},
                                        {IDC_LUMP_REVERSAL, 1680},
                                        {IDC_LUMP_ALL_ON, 1681},
                                        {IDC_LUMP_ALL_OFF, 1682},
                                        {IDC_LUMP_NOTE, 1683},
                                        {0, 0}};

// The status texts that end a run: failure, success, stopped.
constexpr int kLumpStatusTexts[] = {1129, 1128, 1130};

constexpr int kStrainGauge = 15;
constexpr int kStrainSensor = 16;
// Tested in the logger's status condition after a balance was started; while it is set the channel
// is not finished.
constexpr int kBusyBit = 0x4000;
constexpr int kMaxBusyPolls = 100;
constexpr int kLumpMaxFlat = 1200;

std::vector<stPageControl> MakeLumpControls() {
    std::vector<stPageControl> c;
    for (const auto& row : kLumpRows) {
        c.push_back({row[0], LK::Edit, 9});
        c.push_back({row[1], LK::Edit, 9});
        for (int i = 2; i < 6; ++i) c.push_back({row[i], LK::CheckBox, 9});
    }
    for (int id : {2147, 2201, 2095, 1945, 1946, 1947, 1948}) c.push_back({id, LK::Static, 9});
    for (int id : kRightHeaders) c.push_back({id, LK::Static, 9});
    for (int id : {IDC_LUMP_EXECUTE,
                   IDC_LUMP_RESET,
                   IDC_LUMP_STOP,
                   IDC_LUMP_REVERSAL,
                   IDC_LUMP_ALL_ON,
                   IDC_LUMP_ALL_OFF,
                   kPageIdCancel})
        c.push_back({id, LK::Button, 9});
    c.push_back({IDC_LUMP_NOTE, LK::CheckBox, 9});
    return c;
}

// The ticks a logger's dialog had when it last closed, by slot (they outlive the dialog).
std::array<int, CDlgDcbLumpMenu::kBoxes>& RememberedTicks(int slot) {
    // A slot asked for the first time gets an array of zeros, so its first dialog opens with no
    // box ticked. A map does not move its entries, so the returned reference stays valid when
    // other slots are added.
    static std::map<int, std::array<int, CDlgDcbLumpMenu::kBoxes>> ticks;
    return ticks[slot];
}

}  // namespace

int LumpCheckBoxId(int n) {
    // The boxes stand behind the two edits of a row: n = 6 is row 1, box 2, so column 4 and id
    // 2173. Outside 0 to 39 the answer is 0.
    return n >= 0 && n < CDlgDcbLumpMenu::kBoxes ? kLumpRows[n / 4][2 + n % 4] : 0;
}

const PageTemplate& BridgeBalancePageTemplate() {
    static const std::vector<stPageControl> controls = MakeLumpControls();
    static const PageTemplate page{IDD_DCB_LUMP_MENU, controls.data(), static_cast<int>(controls.size())};
    return page;
}

CDlgDcbLumpMenu::CDlgDcbLumpMenu(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(IDD_DCB_LUMP_MENU, view, controls, hub),
      m_pause([](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }) {}

CDlgDcbLumpMenu::~CDlgDcbLumpMenu() {
    // Detached first, so that a post made during the join no longer goes to this dialog. The join
    // must end before the members are destroyed, because the worker uses m_boxes, m_pause and
    // m_bStop through this.
    m_postBox->Attach(nullptr);
    m_bStop = 1;
    m_worker.Join();
}

int CDlgDcbLumpMenu::OnInitDialog() {
    BindSelectedUnit();
    m_pControls->SetText(0, GetTextById(1678, L"DCB AUTO BALANCE"));
    CSettingParam* s = GetUnitSettings();
    // Without a logger or its settings the dialog still opens; m_nDcbUnitCount stays 0, so the
    // loops over the boxes do nothing.
    if (!GetUnitCommand() || !s || !s->GetRecord()) return 1;
    SetControlTexts(kLumpTexts);
    m_nDcbUnitCount = std::min(s->CountUnitsOfType(8), kRows);
    if (m_nDcbUnitCount < 6)
        for (int id : kRightHeaders) m_pControls->Show(id, false);
    const auto& remembered = RememberedTicks(m_nSlot);
    // The ticks come back before FillUnitRows, which clears those on channels that are no strain
    // input. EnableControls must precede it too, because it enables the boxes without looking at
    // their channels.
    for (int n = 0; n < std::min(4 * m_nUnitCount, kBoxes); ++n)
        m_pControls->SetChecked(LumpCheckBoxId(n), remembered[n] != 0);
    EnableControls(1);
    FillUnitRows();
    return 1;
}

void CDlgDcbLumpMenu::FillUnitRows() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return;
    int r = 0;
    // u counts units and r the rows used, so they drift apart when other units sit between: with
    // DCB in units 1 and 3, unit 3 (u = 2) gets row 1 and boxes 4 to 7.
    for (int u = 0; u < m_nUnitCount && u < kRows && r < kRows; ++u) {
        const int type = GetUnitSetting(*s->GetRecord(), u).type;
        const std::wstring token = AsciiToPageText(FindTableRowById(type, UnitTypeTable).token);
        if (token != L"DCB") continue;
        m_pControls->SetText(kLumpRows[r][1], token);
        m_pControls->SetText(kLumpRows[r][0], std::to_wstring(u + 1));
        SetChannelChecks(4 * r, u);
        ++r;
    }
    for (; r < kRows; ++r)
        for (int id : kLumpRows[r]) m_pControls->Show(id, false);
}

// The four boxes from n on stand for the unit's channels; only strain inputs take a balance.
void CDlgDcbLumpMenu::SetChannelChecks(int n, int unit) {
    CSettingParam* s = GetUnitSettings();
    for (int i = 0; i < 4 && n + i < kBoxes; ++i) {
        const int flat = s ? s->ToFlatChannel(unit, i) : -1;
        // Missing settings, no flat channel or one above 1200 give input 0, which counts as no
        // strain channel.
        const int input = s && flat >= 0 && flat <= kLumpMaxFlat ? s->GetInputType(flat) : 0;
        const bool strain = input == kStrainGauge || input == kStrainSensor;
        // The enabled mark outlasts the control's own state: it decides which boxes the all on,
        // all off and reversal buttons touch and which are enabled again after a run.
        m_boxes[n + i] = {unit, i, strain ? 1 : 0};
        if (!strain) {
            m_pControls->Enable(LumpCheckBoxId(n + i), false);
            m_pControls->SetChecked(LumpCheckBoxId(n + i), false);
        }
    }
}

void CDlgDcbLumpMenu::CreateProgress() {
    m_bProgressShown = false;
    m_progressText.clear();
    m_nProgressPosition = 0;
}

void CDlgDcbLumpMenu::EnableControls(int on) {
    for (int id : {IDC_LUMP_EXECUTE,
                   IDC_LUMP_RESET,
                   kPageIdCancel,
                   IDC_LUMP_REVERSAL,
                   IDC_LUMP_ALL_ON,
                   IDC_LUMP_ALL_OFF})
        m_pControls->Enable(id, on != 0);
    // With on = 1 this also enables boxes of channels that take no balance; the caller must
    // disable those again, as FillUnitRows and OnBalanceDone do.
    for (int n = 0; n < 4 * m_nDcbUnitCount; ++n) m_pControls->Enable(LumpCheckBoxId(n), on != 0);
    m_pControls->Enable(IDC_LUMP_STOP, on == 0);
}

void CDlgDcbLumpMenu::SetAllChecks(int how) {
    for (int n = 0; n < 4 * m_nDcbUnitCount; ++n) {
        // Boxes of other inputs stay unticked, so Start does not collect them.
        if (m_boxes[n].enabled != 1) continue;
        const int id = LumpCheckBoxId(n);
        m_pControls->SetChecked(id, how == 2 ? !m_pControls->IsChecked(id) : how == 1);
    }
}

void CDlgDcbLumpMenu::OnReversal() {
    SetAllChecks(2);
}
void CDlgDcbLumpMenu::OnAllOn() {
    SetAllChecks(1);
}
void CDlgDcbLumpMenu::OnAllOff() {
    SetAllChecks(0);
}

void CDlgDcbLumpMenu::OnCommand(int id) {
    // Dropped here whatever state the controls are in, so a second Start cannot meet a busy
    // worker.
    if (m_bRunning && id != IDC_LUMP_STOP) return;
    using P = CDlgDcbLumpMenu;
    static constexpr PageCommand<P> kCommands[] = {
        {IDC_LUMP_EXECUTE, [](P& p, int) { p.OnExecute(); }},
        {IDC_LUMP_RESET, [](P& p, int) { p.OnReset(); }},
        {IDC_LUMP_STOP, [](P& p, int) { p.OnStop(); }},
        {IDC_LUMP_REVERSAL, [](P& p, int) { p.OnReversal(); }},
        {IDC_LUMP_ALL_ON, [](P& p, int) { p.OnAllOn(); }},
        {IDC_LUMP_ALL_OFF, [](P& p, int) { p.OnAllOff(); }},
        {kPageIdCancel, [](P& p, int) { p.OnCancel(); }},
    };
    RunPageCommand(*this, kCommands, id);
}

// A run is ended only by its worker: the close box waits for it like Cancel does.
void CDlgDcbLumpMenu::OnCancel() {
    if (m_bRunning) return;
    CDlgCommonMenu::OnCancel();
}

void CDlgDcbLumpMenu::Start(int mode) {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !s->GetRecord()) return;
    command->PauseFreeRun();
    // Records that a restart of the free run is owed; OnBalanceDone settles it, or OnDestroy when
    // the dialog goes first.
    m_bPaused = true;
    EnableControls(0);
    CreateProgress();
    // The boxes ticked now, read on this thread: the worker never touches a control.
    std::vector<int> ticked;
    for (int n = 0; n < 4 * m_nDcbUnitCount; ++n)
        if (m_pControls->IsChecked(LumpCheckBoxId(n))) ticked.push_back(n);
    m_nTicked = mode == 1 ? static_cast<int>(ticked.size()) : 0;
    // Kept at 1 or more because OnAppMessage takes a remainder by it; a reset or an empty choice
    // gets 100.
    m_nProgressRange = m_nTicked < 1 ? 100 : m_nTicked;
    // Cleared before the worker starts, since a leftover stop would end the new run after its
    // first channel.
    m_bStop = 0;
    m_bRunning = true;
    if (!m_worker.Start([this, mode, ticked](CWorkerThread&) { BalanceWorker(mode, ticked); },
                        "kx-bridge-balance")) {
        // No thread means no end message, so the end is run here with the failure result, which
        // unlocks the controls and restarts the free run.
        OnBalanceDone(0);
    }
}

// On the worker: each ticked channel balanced (mode 1, waiting until the logger reports it done)
// or reset (mode 0); the dialog learns of each step and of the end by posts.
void CDlgDcbLumpMenu::BalanceWorker(int mode, std::vector<int> ticked) {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    CSlaveTable* session = GetUnitSession();
    // The worker holds its own share of the post box, so the box lives until the last post.
    std::shared_ptr<CPagePostBox> box = m_postBox;
    if (!command || !s || !s->GetRecord()) {
        box->Post(WM_APP_BALANCE_DONE, 0, 0);
        return;
    }
    // Stays 0, the failure status, when no box was ticked.
    int result = 0;
    int done = 0;
    for (int n : ticked) {
        const stLumpBox b = m_boxes[n];
        const int flat = s->ToFlatChannel(b.unit, b.channel);
        if (mode == 1) box->Post(WM_APP_BALANCE_STEP, static_cast<uintptr_t>(n), done);
        // A command that fails ends the run; the channels after it are left alone.
        if (command->PutAmpAutoBalance(flat, mode) == 0) {
            result = 0;
            break;
        }
        result = 1;
        // A reset counts as done once its command succeeded: no wait, no stop test and no step
        // posts.
        if (mode != 1) continue;
        result = 0;
        // Ten seconds pass before the first poll, then up to 100 polls follow a second apart, so a
        // channel that stays busy fails after about 110 seconds plus the time of the calls.
        m_pause(10000);
        for (int poll = 0; poll < kMaxBusyPolls; ++poll) {
            // -1 has the busy bit set, so a query that leaves the value untouched reads as still
            // busy. Without a session the first poll already counts as finished.
            int condition = -1;
            command->GetStatusCondition(condition, 1);
            if ((condition & kBusyBit) == 0 || !session) {
                result = 1;
                break;
            }
            m_pause(1000);
            session->FunctionCall(kCmdMeasOutpClr, nullptr, nullptr, 0);
        }
        if (result == 0) break;
        // Stop is looked at only once a channel has finished, so a balance under way is waited
        // for. A stop during the last channel also gives 2.
        if (m_bStop.load() == 1) {
            result = 2;
            box->Post(WM_APP_BALANCE_STEP, static_cast<uintptr_t>(-1), done);
            break;
        }
        ++done;
        box->Post(WM_APP_BALANCE_STEP, static_cast<uintptr_t>(-1), done);
    }
    box->Post(WM_APP_BALANCE_DONE, static_cast<uintptr_t>(result), 0);
}

void CDlgDcbLumpMenu::OnAppMessage(unsigned message, uintptr_t wParam, intptr_t lParam) {
    if (message == WM_APP_BALANCE_DONE) {
        OnBalanceDone(static_cast<int>(wParam));
        return;
    }
    if (message != WM_APP_BALANCE_STEP) return;
    const int n = static_cast<int>(static_cast<intptr_t>(wParam));
    const int done = static_cast<int>(lParam);
    // The worker sends -1 after a finished channel, which takes the progress down until the next
    // channel's step shows it again.
    if (n < 0 || n >= kBoxes) {
        m_bProgressShown = false;
        return;
    }
    const stLumpBox& b = m_boxes[n];
    m_progressText = L"CH" + std::to_wstring(b.unit + 1) + L"-" + std::to_wstring(b.channel + 1) + L": " +
                     GetTextById(1175);
    // done counts finished channels: with three ticked the position runs 0, 1, 2.
    m_nProgressPosition = done % m_nProgressRange;
    m_bProgressShown = true;
}

void CDlgDcbLumpMenu::OnBalanceDone(int result) {
    m_worker.Join();  // the worker posted its last word
    m_bRunning = false;
    m_pControls->Enable(IDC_LUMP_STOP, false);
    if (result >= 0 && result <= 2) ShowBalanceStatus(result);
    EnableControls(1);
    // EnableControls has just enabled these boxes regardless of channel; those that take no
    // balance are disabled again.
    for (int n = 0; n < 4 * m_nDcbUnitCount; ++n)
        m_pControls->Enable(LumpCheckBoxId(n), m_boxes[n].enabled == 1);
    m_bStop = 0;
    if (CSlaveTable* session = GetUnitSession()) session->FunctionCall(kCmdMeasOutpClr, nullptr, nullptr, 0);
    if (m_bPaused) {
        if (CSlaveCommand* command = GetUnitCommand()) command->RestartFreeRun();
        m_bPaused = false;
    }
}

void CDlgDcbLumpMenu::ShowBalanceStatus(int index) {
    if (index < 0 || index > 2) return;
    m_bProgressShown = false;
    ShowMessageBox(GetTextById(kLumpStatusTexts[index]));
}

void CDlgDcbLumpMenu::OnStop() {
    m_bStop = 1;
    m_progressText = GetTextById(1679);
    m_bProgressShown = true;
}

// The ticks of the boxes are remembered for the logger's next balance (a box of no strain
// channel counts as ticked).
void CDlgDcbLumpMenu::DestroyWindow() {
    // The tick stored for a box of no strain channel is cleared by SetChannelChecks at the next
    // opening, unless the channel has become a strain input by then; its box then opens ticked.
    auto& remembered = RememberedTicks(m_nSlot);
    for (int n = 0; n < 4 * m_nDcbUnitCount; ++n)
        remembered[n] = m_boxes[n].enabled == 1 ? (m_pControls->IsChecked(LumpCheckBoxId(n)) ? 1 : 0) : 1;
}

void CDlgDcbLumpMenu::OnDestroy() {
    // Comes first because it reads the check boxes, which must still exist.
    DestroyWindow();
    m_postBox->Attach(nullptr);
    m_bStop = 1;
    m_worker.Join();
    // Still set when the end message was not handled before the dialog closed, so the free run is
    // restarted here instead of in OnBalanceDone.
    if (m_bRunning) {
        m_bRunning = false;
        if (m_bPaused && GetUnitCommand()) GetUnitCommand()->RestartFreeRun();
        m_bPaused = false;
    }
    CDlgCommonMenu::OnDestroy();
}

int RunBridgeBalancePage(IPageHost* view, CDataEx* hub) {
    CDlgDcbLumpMenu page(view, nullptr, hub);
    const int result = page.DoModal();
    return result < 0 ? 0 : result;
}

}  // namespace kx
