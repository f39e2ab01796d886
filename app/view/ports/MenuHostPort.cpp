// The menus' adapter over the view. A command on a logger looks its slot up again when it runs:
// a logger that has gone since the menu opened gets nothing sent, and the answer is 0.
#include "app/view/ports/MenuHostPort.h"
#include "app/view/AgingScript.h"
#include "app/view/ViewConnectionPass.h"
#include "app/view/ViewLinkLogs.h"
#include "app/view/ViewLogWindows.h"

#include <optional>

#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewFileCommands.h"
#include "app/view/ViewListParts.h"
#include "app/view/ports/FileCommands.h"
#include "commands/SlaveCommand.h"
#include "connections/DualSampling.h"
#include "connections/MasterTable.h"
#include "connections/Recording.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "core/util/ProgramFolders.h"
#include "pages/BridgeBalancePage.h"
#include "pages/MarkPage.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "tabs/chlist/ChListEx.h"
#include "tabs/model/TabChannel.h"
#include "tabs/model/TabEx.h"
#include "tabs/statuspanels/RecInfo.h"
#include "uikit/ButtonEx.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"
#include "vocabulary/Codes.h"
#include "vocabulary/CommandIds.h"
#include "waveform/ScaleEx.h"
#include "waveform/XYWaveDrawEx2.h"
#include "waveform/cursors/CursorDrawEx.h"
#include "waveform/fft/FftWaveDrawEx.h"

namespace kx {

int RunNamedPage(CTessaviewView& view, const std::wstring& name, int mode) {
    if (view.IsDestroying()) return 0;
    // The program's dialog of that name (the modal state around it).
    const int before = view.ModalState();
    view.SetModalState(1);
    const std::optional<int> result = view.Dialogs().RunNamedDialog(view, name, mode);
    view.SetModalState(before);
    if (result) return *result;
    // Every name the view passes has its dialog in the program's table: a miss is a fault.
    view.AddDebugLog(L"No dialog named " + name);
    return 0;
}

CMenuHostPort::CMenuHostPort(CViewPort& port) : m_port(port), m_view(port.View()) {}

int CMenuHostPort::RunNamed(const wchar_t* name, int mode) {
    return RunNamedPage(m_view, name, mode);
}

// ---- pages and dialogs
int CMenuHostPort::OpenSettingMenu(int page) {
    return m_view.OpenSettingMenu(page);
}
int CMenuHostPort::SpanAdjust() {
    return m_view.SpanAdjust();
}

int CMenuHostPort::OpenFftSetting() {
    return m_view.OpenFftSetting();
}
int CMenuHostPort::ShowInformation() {
    return m_view.ShowInformation();
}
int CMenuHostPort::OpenLanConnectDialog() {
    return m_view.OpenLanConnectDialog();
}
int CMenuHostPort::ToggleControlPanel() {
    return m_view.ToggleControlPanel();
}
int CMenuHostPort::OpenPrintDialog(int mode) {
    return m_view.OpenPrintDialog(mode);
}
int CMenuHostPort::OpenProtectDialog(int mode) {
    return m_view.OpenProtectDialog(mode);
}
int CMenuHostPort::OpenLanguageDialog() {
    return m_view.OpenLanguageDialog();
}
int CMenuHostPort::InitializeSettings() {
    return m_view.InitializeSettings();
}
int CMenuHostPort::OpenCsvOutput() {
    return m_view.OpenCsvOutput();
}
int CMenuHostPort::OpenDataSearch() {
    return m_view.OpenDataSearch();
}
int CMenuHostPort::ReviewFile(const std::wstring& path, int option, int flag) {
    return m_view.ReviewFile(path, option, flag);
}
bool CMenuHostPort::StartDemo(const std::wstring& path) {
    return m_view.StartDemo(path);
}
int CMenuHostPort::OpenDeviceData(int flags, int slot) {
    return m_view.OpenDeviceData(flags, slot);
}
int CMenuHostPort::OpenFileConvert(int slot, int a, int b, int c, int d) {
    return m_view.OpenFileConvert(slot, a, b, c, d);
}
int CMenuHostPort::ChangeFileReview(const std::wstring& path, int window, int tab, int noConfirm) {
    return m_view.FileCommands().ChangeReviewFile(path, window, tab, noConfirm);
}
void CMenuHostPort::RequestWindowRedraw(int full, int window) {
    m_view.RequestWindowRedraw(full, window);
}

// ---- loggers and workspaces
int CMenuHostPort::HandleConnectButton(CButtonEx* set, int index) {
    // Only the connection screen's own sets are taken (the set is compared, never followed).
    CButtonEx* connect = m_view.FindConnectButtonSet(set);
    if (set != nullptr && connect == nullptr) return 0;
    m_view.HandleConnectButton(connect, index);
    return 1;
}
int CMenuHostPort::SaveWorkspace() {
    return m_view.FileCommands().SaveWorkspace();
}
int CMenuHostPort::LoadWorkspace() {
    return m_view.FileCommands().LoadWorkspace();
}
void CMenuHostPort::StartAgingTimer() {
    m_view.Aging().Start();
}
bool CMenuHostPort::IsAgingRunning() const {
    return m_view.Aging().IsRunning();
}
void CMenuHostPort::StopAgingTimer() {
    m_view.Aging().Stop();
}
int CMenuHostPort::GetSelectedSlot() const {
    CSlaveTable* window = m_view.GetSlaveTable(-1);
    return window ? window->GetSlot() : -1;
}
bool CMenuHostPort::PostViewMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return m_port.PostViewMessage(message, wParam, lParam);
}

// ---- the state the menus read
MenuFacts CMenuHostPort::GetMenuFacts() {
    MenuFacts f;
    f.displayMode = m_view.DisplayMode();
    f.activeWindow = m_view.GetActiveWindowIndex();
    if (f.activeWindow >= 0) {
        f.selectedTab = m_view.GetSelectedTabIndex(f.activeWindow);
        f.waveType = m_view.GetTabWaveKind(f.activeWindow, -1);
        if (const CTabEx* tab = m_view.GetTab(f.activeWindow, -1)) {
            f.tabType = tab->GetTabType();
            f.selectedTabState = tab->tabState;
            f.recordingMember = tab->GetRecordingState() == 1 ? 1 : 0;
            const CTabChannel* channel = tab->GetChannel(tab->GetCurrentChannel());
            f.currentChannelMarked =
                channel && tab->GetCurrentChannel() < 1000 && channel->marked == 1 ? 1 : 0;
            // The child windows the tab asks for (its pane switches 0..6).
            for (size_t kind = 0; kind < tab->paneState.size(); ++kind)
                f.childShown[kind] = tab->paneState[kind] == 1 ? 1 : 0;
            // A move to a neighbour: a window with a neighbour on that side, or with a second tab.
            const int code = m_view.GetWindowPlacement(f.activeWindow);
            const bool several = m_view.GetTabCount(f.activeWindow) > 1;
            f.canMoveRight = code == 2 || code == 3 || (code >= 6 && code <= 9) || several ? 1 : 0;
            f.canMoveLower = (code >= 4 && code <= 9) || several ? 1 : 0;
        }
    }
    f.windowMaximised = m_view.MaximisedWindow() >= 0 && m_view.MaximisedWindow() < 4 ? 1 : 0;
    f.drawStopped = m_view.IsDrawStoppedAll() ? 1 : 0;
    if (CSlaveTable* window = m_view.GetSlaveTable(-1)) {
        f.slot = window->GetSlot();
        f.runMode = window->GetSlaveRunMode();
        f.fastTransfer = window->GetFastTransState() == 2 ? 1 : 0;
        f.recordCountLimit = window->m_recordCountLimit;
        // The remote-lockout state word: 11 locked, 12 a cancel asked for.
        if (const stFreerunControl* control = window->GetFreerunControl())
            f.remoteLockState = control->phase.load();
        f.remoteLocked = f.remoteLockState == 11 ? 1 : 0;
        if (CSettingParam* settings = window->GetSettingParam()) {
            f.hasSettings = 1;
            f.modelId = settings->GetModelId();
            // The module list viewer has its variant for the Kelmar model only.
            f.moduleList = f.modelId == kModelKelmar ? 1 : 0;
            // ---- the analog output's ready and running words
            if (const stDeviceSetting* record = settings->GetRecord()) {
                f.analogReady = record->output.loadResult == 1 ? 1 : 0;
                f.analogRunning = record->output.operation == 1 ? 1 : 0;
                f.dualSamplingSetting = record->dualSampling;
                // A logger of the cloud service (its header came from there).
                f.cloud = f.remoteService = record->cloudService == 1 ? 1 : 0;
                const stDeviceInfo& info = record->deviceInfo;
                for (int unit = 0; unit < info.unitCount && unit < 100; ++unit)
                    if (info.unitType[unit] == kUnitDcb) f.dcBridge = 1;
            }
        }
        // The recorded data of the main controller: its source for a replay or a review.
        const ITmpFileCtrl* main = window->GetTmpFileCtrl(0);
        const bool chain = main != nullptr && main->HasTmpFile();
        CDualSampling* dual = window->GetDualSampling();
        f.dualSamplingActive = dual != nullptr && dual->IsActive() ? 1 : 0;
        f.replaySource = chain && window->m_recordCountLimit == -1 ? 1 : 0;
        f.recordingSource = chain && f.dualSamplingActive == 0 ? 1 : 0;
        f.hasCommands = m_view.GetSlaveCommandOfSlot(f.slot) != nullptr ? 1 : 0;
    }
    if (m_view.Hub() != nullptr) {
        const AppSettingsRecord& settings = *m_view.Hub()->GetIniFile();
        f.checkSum = settings.CheckSum;
        f.debugMode = settings.DebugMode;
    }
    f.autoConnect = m_view.Connection().AutoConnectFlag();
    f.lastAreaCode = m_view.Menus().LastPressedArea();
    // The tab moves of the window under the pointer (ViewTabBar.cpp).
    f.canMoveRight = m_view.CanMoveTabRight();
    f.canMoveLower = m_view.CanMoveTabLower();
    if (m_view.WindowTable()) {
        f.hoverWindowId = m_view.WindowTable()->GetHoverWindowId();
        if (m_view.ConnectButtons() && f.displayMode != 3)
            f.focusedButton = m_view.ConnectButtons()->GetFocus();
        // On the measurement screen: the tab bar's button under the pointer.
        if (f.displayMode == 3)
            for (const WindowRecord& r : m_view.Records())
                if (r.mainWindow && r.tabButtons && r.mainWindow->GetShowState() == 1 &&
                    r.mainWindow->IsMouseInside()) {
                    f.focusedButton = r.tabButtons->FindButtonUnderMouse();
                    break;
                }
    }
    if (ISurface* surface = m_view.GetViewSurface()) f.viewWidth = surface->GetWidth();
    if (ISurface* surface = m_view.GetViewSurface()) f.viewHeight = surface->GetHeight();
    return f;
}

SlotFacts CMenuHostPort::GetSlotFacts(int slot) {
    SlotFacts s;
    CMasterTable* table = m_view.GetMasterTable();
    if (table == nullptr || slot < 0 || slot >= kSlotCount) return s;
    const stLoggerDevice& device = table->GetSlot(slot);
    s.status = table->GetSlotStatus(slot);
    s.kind = device.IF;
    s.name = device.loggerName;
    s.host = device.request.hostName;
    s.number = device.request.comNumber;
    s.dataFile = device.path;
    s.ipAddress = static_cast<uint32_t>(device.request.address);
    // A connected logger's button carries its own slot; the tab that shows it (else the selected one).
    if (s.status == 4 || s.status == 7) s.childSlot = slot;
    const CTabEx* tab = m_view.FindTabOfSlot(slot);
    if (tab == nullptr) tab = m_view.GetTab(-1, -1);
    s.tabType = tab ? tab->GetTabType() : -1;
    return s;
}

std::wstring CMenuHostPort::GetText(int textId) {
    return m_view.Hub() ? m_view.Hub()->GetText(textId) : std::wstring();
}

std::vector<std::wstring> CMenuHostPort::GetRecentFiles() {
    std::vector<std::wstring> files;
    if (m_view.Hub() == nullptr) return files;
    for (const std::wstring& path : m_view.Hub()->GetIniFile()->RecentFiles) files.push_back(path);
    return files;
}

// ---- menus and the control panel
int CMenuHostPort::TogglePopupMenu(int item) {
    return m_view.TogglePopupMenu(item);
}
int CMenuHostPort::StartStopRecording() {
    return m_view.Recording() ? m_view.Recording()->StartStopButton() : 0;
}
void CMenuHostPort::ResetConnectWait() {
    m_view.ResetConnectWait();
}
void CMenuHostPort::ToggleYellowGrid() {
    m_view.ToggleYellowGrid();
    m_view.RequestWindowRedraw(1, -1);
}
void CMenuHostPort::ToggleDebugMonitor() {
    RunNamed(L"Debug monitor");
}
void CMenuHostPort::ShowDebugCommandDialog() {
    // The hub's dialog: its modal state around the view's runner (IHubView::RunDebugCommandDialog).
    if (m_view.Hub() != nullptr) m_view.Hub()->ShowDebugCommandDialog();
}
int CMenuHostPort::CancelRemoteLockout(int slot) {
    CSlaveCommand* command = m_view.GetSlaveCommandOfSlot(slot);
    CSlaveTable* window = command ? m_view.GetSlaveTable(slot) : nullptr;
    if (window == nullptr) return 0;  // the logger has gone
    // Only a locked logger (state word 11) that still reports its lockout is released; the free
    // run then ends the lockout (state word 12).
    stFreerunControl* control = window->GetFreerunControl();
    if (control == nullptr || control->phase.load() != 11) return 0;
    if (command->GetRemoteLockoutState(0) < 1) return 0;
    command->ExecRemoteLockoutCancel(0);
    control->SetPhase(12);
    return 1;
}
void CMenuHostPort::UpdateFftSettings(int window, int tab) {
    m_view.UpdateFftSettings(window, tab);
}
void CMenuHostPort::SetModalState(int state) {
    m_view.SetModalState(state);
}

// ---- tabs (ViewTabBar.cpp, ViewTabs.cpp)
int CMenuHostPort::CopyTab(int window, int tab, int toWindow, int toTab, int flag) {
    return m_view.CopyTab(window, tab, toWindow, toTab, flag);
}
int CMenuHostPort::CopyTabToRight(int window, int tab) {
    return m_view.CopyTabToRight(window, tab);
}
int CMenuHostPort::CopyTabToLower(int window, int tab) {
    return m_view.CopyTabToLower(window, tab);
}
int CMenuHostPort::MoveTabToRight(int window, int tab) {
    return m_view.MoveTabToRight(window, tab);
}
int CMenuHostPort::MoveTabToLower(int window, int tab) {
    return m_view.MoveTabToLower(window, tab);
}
int CMenuHostPort::ConfirmTabDelete() {
    return m_view.ConfirmTabDelete();
}
int CMenuHostPort::DeleteTabEntry(int window, int tab) {
    return m_view.DeleteTabEntry(window, tab);
}

// ---- logger commands: the slot is looked up again now
int CMenuHostPort::ExecPulseClear(int slot) {
    CSlaveCommand* command = m_view.GetSlaveCommandOfSlot(slot);
    return command ? command->ExecPulseClear(-1) : 0;
}
int CMenuHostPort::ClearMemory(int slot) {
    CSlaveCommand* command = m_view.GetSlaveCommandOfSlot(slot);
    return command ? command->ClearMemory() : 0;
}
int CMenuHostPort::CheckCrc(int slot) {
    CSlaveTable* window = m_view.GetSlaveTable(slot);
    if (window == nullptr) return 0;
    window->CheckCrc();
    return 1;
}
// ---- the analog output: started or stopped once the module window has loaded it
int CMenuHostPort::ToggleDcoOutput() {
    CSettingParam* settings = m_view.GetSettingParamOfSlot(-1);
    CSlaveCommand* command = m_view.GetSlaveCommandOfSlot(-1);
    if (settings == nullptr || command == nullptr || settings->GetRecord() == nullptr) return 0;
    const stOutput& output = settings->GetRecord()->output;
    if (output.loadResult != 1) return 0;
    return command->PutOutputOperation(output.operation == 1 ? 0 : 1);
}
// The comment entry's mark page: mark mode, the marks put into the running recording.
int CMenuHostPort::OpenMarkPage() {
    // The comment entry's page, modal: the menus stay shut while it is up.
    if (m_view.GetSlaveTable(-1) == nullptr || m_view.IsDestroying()) return 0;
    const int before = m_view.ModalState();
    m_view.SetModalState(1);
    const int result = RunMarkPage(&m_view.Ports().PageHost(), m_view.Hub());
    m_view.SetModalState(before);
    return result;
}

int CMenuHostPort::OpenAmpViewer() {
    return m_view.OpenMainMenuPage(13, 0, 0);
}

// ---- tools, files and folders
int CMenuHostPort::RunDialog(MenuDialog dialog, int mode) {
    switch (dialog) {
        case MenuDialog::DcbLumpMenu: {
            // The balance of every bridge unit of the selected logger (the amp page's own page).
            if (m_view.GetSlaveTable(-1) == nullptr || m_view.IsDestroying()) return 0;
            const int before = m_view.ModalState();
            m_view.SetModalState(1);
            const int result = RunBridgeBalancePage(&m_view.Ports().PageHost(), m_view.Hub());
            m_view.SetModalState(before);
            return result;
        }
        case MenuDialog::CsvConfig:
            return m_view.FileCommands().RunCsvConfigDialog();
        case MenuDialog::CameraSetting:
            return RunNamed(L"Camera settings", mode);
        case MenuDialog::Convert:
            return m_view.FileCommands().RunConvertDialog(mode);
    }
    return 0;
}
int CMenuHostPort::ChangeWallpaper() {
    return RunNamed(L"Wallpaper");
}
void CMenuHostPort::ToggleDebugMode() {
    m_view.ToggleDebugMode();
}
int CMenuHostPort::OpenFolderOf(int which) {
    return m_view.FileCommands().OpenFolder(which);
}
int CMenuHostPort::OpenRecentFile(const std::wstring& path) {
    return m_view.ReviewFile(path, 1, 1);
}
int CMenuHostPort::ReviewContainedFile() {
    return m_view.FileCommands().ReviewRecordingFile();
}

// ---- the connection window
int CMenuHostPort::ClickLoggerIcon(int slot) {
    // The logger button's click (connect, or open the file icon); 179 the hub's.
    if ((slot < 0 || slot >= kSlotCount) && slot != 179) return 0;
    if (m_view.ConnectButtons() == nullptr) return 0;
    m_view.HandleConnectButton(m_view.ConnectButtons(), slot);
    return 1;
}
int CMenuHostPort::CutLogger(int slot) {
    // The disconnect click: button 1 of the logger button's child set; without one the slot closes.
    if (slot < 0 || slot >= kSlotCount || m_view.ConnectButtons() == nullptr) return 0;
    CButtonEx* child =
        slot < m_view.ConnectButtons()->GetCount() ? m_view.ConnectButtons()->GetChildSet(slot) : nullptr;
    if (child != nullptr)
        m_view.HandleConnectButton(child, 1);
    else if (m_view.FindTabOfSlot(slot) != nullptr)
        m_view.CloseSlot(slot, 0);
    return 1;
}
int CMenuHostPort::DeleteSlot(int slot) {
    CMasterTable* table = m_view.GetMasterTable();
    if (table == nullptr || slot < 0 || slot >= kSlotCount || table->GetSlotStatus(slot) == 0) return 0;
    table->SetSlotStatus(slot, 0);
    return 1;
}
int CMenuHostPort::ShowLinkLog(int slot) {
    return m_view.LinkLogs().Show(slot);
}
int CMenuHostPort::OpenConnectInfoLog() {
    m_view.LogWindows().OpenConnectInfoLog();
    m_view.LogWindows().ShowConnectInfoLog(1);
    return 1;
}
int CMenuHostPort::DeleteFileIcons() {
    return m_view.DeleteFileIcons();
}
void CMenuHostPort::UpdateTabButtons() {
    m_view.UpdateTabButtons();
}
void CMenuHostPort::SetAutoConnectWord(int value) {
    m_view.Connection().SetAutoConnectFlag(value);
}

// ---- waveform-area menus
WaveFacts CMenuHostPort::GetWaveFacts(int window) {
    WaveFacts f;
    const int w = window == -1 ? m_view.GetActiveWindowIndex() : window;
    CTabEx* tab = w >= 0 && w <= 3 ? m_view.GetTab(w, -1) : nullptr;
    if (tab == nullptr) return f;
    f.exists = 1;
    f.window = w;
    f.tab = m_view.GetSelectedTabIndex(w);
    f.waveType = m_view.GetTabWaveKind(w, -1);
    f.currentChannel = tab->GetCurrentChannel();
    f.cursorSync = tab->cursorLinkMode;
    if (const CTabChannel* channel = tab->GetChannel(f.currentChannel)) {
        f.currentCalc = channel->calcIndex;
        f.currentChannelSlot = channel->deviceSlot;
    } else {
        f.currentChannel = -1;
    }
    if (CSlaveTable* table = m_view.GetSlaveTable(-1)) {
        f.memberSlot = table->GetSlot();
        f.linkMode = table->GetCursorLinkMode();
        if (const CSettingParam* settings = table->GetSettingParam()) f.listLines = settings->GetLines();
    }
    f.dataEnd = m_view.GetLastDataPosition(w, -1, -1);
    // The hold words the start/stop entries show, the member the whole-data entries measure.
    f.ytHold = tab->hold != 0 ? 1 : 0;
    f.fftHold = tab->hold;
    f.selectedMember = f.currentChannel;
    if (CSettingParam* settings = m_view.GetSettingParamOfSlot(-1))
        if (const stDeviceSetting* record = settings->GetRecord()) f.penDown = record->xyPenDown != 0 ? 1 : 0;
    // The X-Y pen of the current pair: its X and Y channels by flat number and kind.
    if (f.waveType == kWaveXy) {
        const std::pair<int, int> pair = tab->GetXyPair(0);
        const auto flat = [&](int index, int& channel, int& kind) {
            if (const CTabChannel* c = tab->GetChannel(index)) {
                channel = c->channelNumber;
                kind = c->dataOrderKind == 2 || c->dataOrderKind == 3 ? c->dataOrderKind : 1;
            }
        };
        flat(pair.first, f.xChannel, f.xKind);
        flat(pair.second, f.yChannel, f.yKind);
    }
    // The window's trigger cursor and its area's width in samples (the centring on the trigger).
    if (CCursorDrawExCtrl* cursors = m_view.Record(w).cursors) {
        if (CCursorDrawEx* trigger = cursors->FindCursorByKind(kCursorWaveT))
            f.triggerSample = trigger->GetDataPosition();
        if (const CWindowEx* area = m_view.Record(w).panes[kPaneSlotYt]) {
            int64_t start = -1, end = -1;
            ICursorHost& host = m_view.ListParts();
            const int64_t axis = host.GetScreenStartAxis(w, 0);
            if (host.AxisToSample(w, 0, axis, start) &&
                host.AxisToSample(w, 0, axis + area->GetClientSize().cx, end))
                f.widthSamples = end > start ? end - start : 0;
        }
    }
    f.hasRecInfo = m_view.RecordInfo() != nullptr ? 1 : 0;
    if (m_view.Hub() != nullptr) f.imageFunc = m_view.Hub()->GetIniFile()->CameraFunc;
    return f;
}
int CMenuHostPort::ChangeTimeDiv(int area, int index, int direction, int window, int64_t position) {
    return m_view.ChangeTimeDiv(area, index, direction, window, position);
}
int CMenuHostPort::StepSpan(int window, int mode, int direction) {
    if (m_view.ScaleStrips() == nullptr) return 0;
    m_view.ScaleStrips()->StepSpan(window, mode, direction);
    return 1;
}
int CMenuHostPort::StepStretch(int window, int mode, int pixels) {
    if (m_view.ScaleStrips() == nullptr) return 0;
    m_view.ScaleStrips()->StepStretch(window, mode, pixels);
    return 1;
}
int CMenuHostPort::ResetSpan() {
    if (m_view.ScaleStrips() == nullptr) return 0;
    m_view.ScaleStrips()->ResetSpan();
    return 1;
}
int CMenuHostPort::XyStepRangeSpan(int axis, int up, int window) {
    if (m_view.XyDrawer() == nullptr) return 0;
    m_view.XyDrawer()->StepRangeSpan(axis, up, window);
    return 1;
}
int CMenuHostPort::XyStepPosition(int axis, int up, int window) {
    if (m_view.XyDrawer() == nullptr) return 0;
    m_view.XyDrawer()->StepPosition(axis, up, window);
    return 1;
}
int CMenuHostPort::XySetOrigin(int center, int window, int) {
    if (m_view.XyDrawer() == nullptr) return 0;
    m_view.XyDrawer()->SetOrigin(center, window);
    return 1;
}
int CMenuHostPort::XySetAxisPosition(int value, int window, int tab, int axis) {
    if (m_view.XyDrawer() == nullptr) return 0;
    m_view.XyDrawer()->SetAxisPosition(value, window, tab, axis);
    return 1;
}
int CMenuHostPort::MarkAllChannels(int window, int tab) {
    CTabEx* t = m_view.GetTab(window, tab);
    if (t == nullptr) return 0;
    t->MarkAllChannels(1);
    m_view.RequestWindowRedraw(1, window);
    return 1;
}
int CMenuHostPort::CopyChannelsToTab(int how, int window, int tab) {
    // The marked channels of the window's tab into a new group tab: in the window itself, or in
    // its right or lower neighbour (the active window's current tab).
    if (window == -1) window = m_view.GetActiveWindowIndex();
    if (tab == -1) tab = m_view.GetSelectedTabIndex(window);
    if (m_view.GetTab(window, tab) == nullptr) return 0;
    int made = -1;
    if (how == 0)
        made = m_view.ChMainCopy(window, tab, window, 0, 0);
    else if (how == 1)
        made = m_view.ChRLCopy(window);
    else if (how == 2)
        made = m_view.ChULCopy(window);
    return made >= 0 ? 1 : 0;
}
int CMenuHostPort::PrepareTargetWindow(int origin, int mode) {
    if (mode == 1) {
        // The active window, one made when there is none.
        const int active = m_view.GetActiveWindowIndex();
        if (active < 0 || active > 3) return m_view.AddWindow(1);
        m_view.RequestWindowRedraw(0, active);
        return active;
    }
    if (mode != 2 || m_view.WindowTable() == nullptr || origin < 0 || origin >= kWindowTableSlots) return -1;
    // The display window whose frame or pane is the layout window the menu opened over (the
    // recording-information strip belongs to no one window).
    const CWindowEx* over = m_view.WindowTable()->GetWindow(origin);
    if (over == nullptr) return -1;
    int owner = -1;
    for (int w = 0; w < 4; ++w) {
        const WindowRecord& record = m_view.Record(w);
        bool match = record.mainWindow == over;
        for (int pane = 0; pane < kPaneSlotCount; ++pane)
            if (pane != kPaneSlotRecInfo && record.panes[static_cast<size_t>(pane)] == over) match = true;
        if (match) owner = w;
    }
    return owner;
}
int CMenuHostPort::FftStepSpan(int direction, int centred, int window, int axis) {
    if (m_view.FftDrawer() == nullptr) return 0;
    return m_view.FftDrawer()->StepSpan(direction, centred, window, axis, 0, 0);
}
// ---- status and channel-list entries: the tab's counters, the alarm, the list's filters
int CMenuHostPort::ClearReconnectCount(int window) {
    CTabEx* tab = m_view.GetTab(window, -1);
    if (tab == nullptr) return 0;
    tab->ClearReconnectCount();
    m_view.RequestWindowRedraw(1, window);
    return 1;
}
int CMenuHostPort::ClearBreakCount(int window) {
    if (m_view.RecordInfo() == nullptr || window < -1 || window > 3) return 0;
    m_view.RecordInfo()->ClearBreakCount(window == -1 ? m_view.GetActiveWindowIndex() : window);
    return 1;
}
int CMenuHostPort::CancelAlarm(int slot) {
    CSlaveCommand* command = m_view.GetSlaveCommandOfSlot(slot);
    return command ? command->FunctionCall(kCmdAlarmCan, nullptr, nullptr, 0) : 0;
}
int CMenuHostPort::FilterChannels(int filter) {
    CChListEx* list = m_view.ChannelList();
    if (list == nullptr || filter < 0 || filter > 3) return 0;
    if (filter == 0) list->FilterEffectiveChannels();
    if (filter == 1) list->FilterInvalidChannels();
    if (filter == 2) list->FilterAlarmChannels();
    if (filter == 3) list->ResetFilter();
    m_view.RequestWindowRedraw(1, -1);
    return 1;
}
int CMenuHostPort::DeleteMarkedChannels(int window, int tab) {
    CChListEx* list = m_view.ChannelList();
    if (list == nullptr || m_view.GetTab(window, tab) == nullptr) return 0;
    list->DeleteMarkedChannels(window, tab, 0, 0);
    if (CTabEx* shown = m_view.GetTab(window, -1)) {
        for (int screen = 0; screen < 4; ++screen) shown->SetScreenRedraw(1, screen);
        m_port.SetRedrawFlag();
    }
    // The current channel lands on a shown one again.
    list->SelectPrevChannel(window);
    list->SelectNextChannel(window);
    if (CTabEx* shown = m_view.GetTab(window, -1)) shown->FixCurrentChannel();
    list->SetWindowListValue(1, window, 0);
    list->CompactTabs();
    return 1;
}
int CMenuHostPort::SetListLines(int lines) {
    // The selected logger's lines setting; the active window's list and screens show it.
    CSettingParam* settings = m_view.GetSettingParamOfSlot(-1);
    if (settings == nullptr) return 0;
    settings->SetLines(lines);
    const int window = m_view.GetActiveWindowIndex();
    if (m_view.ChannelList()) m_view.ChannelList()->SetWindowListValue(1, window, 1);
    if (CTabEx* tab = m_view.GetTab(window, -1)) {
        for (int screen = 0; screen < 4; ++screen) tab->SetScreenRedraw(1, screen);
        m_port.SetRedrawFlag();
    }
    return 1;
}
int CMenuHostPort::SyncCursors(int on) {
    // The cursor-pair link word of the active window's selected tab (A and B move together).
    CTabEx* tab = m_view.GetTab(-1, -1);
    if (tab == nullptr) return 0;
    tab->cursorLinkMode = on != 0 ? 1 : 0;
    return 1;
}
int CMenuHostPort::RedrawTabCursors() {
    // The window of the active tab is drawn again (its cursors with it).
    if (m_view.GetTab(-1, -1) == nullptr) return 0;
    m_view.RequestWindowRedraw(1, m_view.GetActiveWindowIndex());
    return 1;
}
int CMenuHostPort::MoveToTrigger(int area, int64_t start, int window) {
    // The view's display from that sample (never past the records; nothing while it is locked).
    return m_view.ShowFromSample(area, start, window, -1, 1);
}
std::wstring CMenuHostPort::FormatDivisionValue(int channel, int kind) {
    CSlaveTable* window = m_view.GetSlaveTable(-1);
    CSlaveCommand* command = window ? m_view.GetSlaveCommandOfSlot(window->GetSlot()) : nullptr;
    std::wstring text;
    if (command != nullptr) command->FormatDivisionValue(text, kind, channel);
    return text;
}
std::wstring CMenuHostPort::FormatScaleValue(int channel, int kind) {
    CSlaveTable* window = m_view.GetSlaveTable(-1);
    CSlaveCommand* command = window ? m_view.GetSlaveCommandOfSlot(window->GetSlot()) : nullptr;
    std::wstring text;
    if (command != nullptr) command->FormatScaleValue(text, kind, channel);
    return text;
}

int CMenuHostPort::FftStepPosition(int window, int dx, int dy) {
    if (m_view.FftDrawer() == nullptr) return 0;
    m_view.FftDrawer()->StepPosition(0, window, dx, dy);
    return 1;
}

}  // namespace kx
