#pragma once
// How a pop-up command entry reaches the main view: the view's operations that the entries and the
// keyboard shortcuts call, by the names the view gives them. The view's adapter implements it
// (app/view/ports/); no entry includes the view's header. Window -1 is the active window, tab -1
// its selected tab; answers are the view's (0 "nothing done" where a part is not built yet).
#include <cstdint>
#include <string>
#include <vector>

class CButtonEx;

namespace kx {

// ---- pop-up menus and control panel: what they read of the program's state, in one snapshot
// The selection: the active display window's selected tab and the logger of its current channel.
struct MenuFacts {
    int displayMode = 2;    // 2 connection screen, 3 measurement screen, 8 connection icons
    int waveType = 0;       // 1 Y-T, 2 X-Y, 3 FFT, 0 none
    int tabType = -1;       // type of the selected tab, -1 none
    int activeWindow = -1;  // display window 0..3, -1 none
    int selectedTab = -1;
    int slot = -1;     // the selected logger's slot, -1 none
    int runMode = -1;  // its run mode, -1 no logger
    int recordCountLimit = -1;
    int hasSettings = 0;
    int hasCommands = 0;
    int modelId = -1;
    int dcBridge = 0;
    int cloud = 0;
    int remoteService = 0;
    int remoteLocked = 0;
    int remoteLockState = 0;
    int fastTransfer = 0;  // the high-speed file transfer runs (state 2)
    int analogReady = 0;
    int analogRunning = 0;
    int dualSamplingSetting = 0;
    int dualSamplingActive = 0;
    int replaySource = 0;     // main controller has a recording chain and no record-count limit
    int recordingSource = 0;  // main controller has a recording chain, dual sampling off
    int moduleList = 0;       // the module-list viewer supports the logger
    int checkSum = 0;         // application setting "CheckSum"
    int debugMode = 0;        // application setting "DebugMode"
    int autoConnect = -1;     // the view's automatic-connection word
    int lastAreaCode = -1;    // the data hub's last pressed area code
    int windowMaximised = 0;
    int recordingMember = 0;  // the selected tab's recording-member flag
    int canMoveRight = 0;
    int canMoveLower = 0;
    int largeChannelList = 0;
    int replayRunning = 0;
    int drawStopped = 0;
    int selectedTabState = 0;      // GetSelectedTabState of the active window
    int currentChannelMarked = 0;  // the current channel of the selected tab is marked
    int childShown[7] = {0, 0, 0, 0, 0, 0, 0};
    int hoverWindowId = -1;  // the window under the pointer
    int focusedButton = -1;  // the focused button of its current set, -1 none
    int viewWidth = 1024;
    int viewHeight = 0;  // 0: not known (no fitting below)
};

// ---- waveform-area menus: one display window's tab as its entries see it
struct WaveFacts {
    int exists = 0;        // the window is shown and has a selected tab
    int window = -1;       // display window 0..3
    int tab = -1;          // its selected tab
    int waveType = 0;      // 1 Y-T, 2 X-Y, 3 FFT
    int ytHold = 0;        // the tab's Y-T hold flag
    int fftHold = 0;       // the tab's FFT hold word (bit 0 the menu's)
    int cursorSync = 0;    // the tab's cursor-sync flag
    int memberSlot = -1;   // the logger of the tab's selected member, -1 none
    int linkMode = -1;     // that logger's cursor link mode (0 off, 1 begin, 2 position), -1 none
    int penDown = -1;      // the selected logger's X-Y pen (0 up, 1 down), -1 no settings
    int listLines = 0;     // the selected logger's channel-list lines (5 or 10), 0 none
    int64_t dataEnd = -1;  // the selected member's last data position
    int selectedMember = -1;
    int xChannel = 0;  // the X-Y pen: flat channel and kind (1 analog, 2 pulse, 3 logic) per axis
    int xKind = 1;
    int yChannel = 0;
    int yKind = 1;
    int64_t triggerSample = -1;  // the window's "T" cursor, -1 none
    int64_t widthSamples = 0;    // the waveform area's width in samples
    int currentChannel = -1;     // the tab's current channel, -1 none
    int currentCalc = -1;        // its calc-channel index, -1 a measured channel
    int currentChannelSlot = -1;
    int imageFunc = 0;   // application setting "$$Image" "Func"
    int hasRecInfo = 0;  // the view has its recording-information panel
};

// One master-table slot as the connection-window entries see it.
struct SlotFacts {
    int status = 0;
    int kind = 0;  // interface kind: 1 USB, 2 COM, 4 demo, 5 file, else network
    int number = 0;
    uint32_t ipAddress = 0;
    std::wstring name;
    std::wstring host;
    std::wstring dataFile;
    int childSlot = -1;  // the slot of the logger button's child set, -1 none
    int tabType = -1;    // type of the tab that shows the logger (else the selected tab), -1 none
};

// The modal dialogs the entries run (each reached behind IPageHost once built).
enum class MenuDialog { DcbLumpMenu, CsvConfig, CameraSetting, Convert };

class IMenuHost {
public:
    virtual ~IMenuHost() = default;

    // ---- pages and dialogs: the settings pages 1..11 (amplifier .. device information), the FFT
    // settings window, information, LAN connection, control panel, print (0) or screen copy (1),
    // operation lock, language, initialisation, CSV output, data search
    virtual int OpenSettingMenu(int page) = 0;
    virtual int OpenFftSetting() = 0;
    virtual int ShowInformation() = 0;
    virtual int OpenLanConnectDialog() = 0;
    virtual int ToggleControlPanel() = 0;
    virtual int OpenPrintDialog(int mode) = 0;
    virtual int OpenProtectDialog(int mode) = 0;
    virtual int OpenLanguageDialog() = 0;
    virtual int InitializeSettings() = 0;
    virtual int OpenCsvOutput() = 0;
    virtual int OpenDataSearch() = 0;

    // ---- review, demonstration, conversion
    // A data file for review in a tab (empty path: the user picks it); 1 opened, -1 failed.
    virtual int ReviewFile(const std::wstring& path, int option, int flag) = 0;
    virtual bool StartDemo(const std::wstring& path) = 0;
    virtual int OpenDeviceData(int flags, int slot) = 0;
    virtual int OpenFileConvert(int slot, int a, int b, int c, int d) = 0;
    virtual int ChangeFileReview(const std::wstring& path, int window, int tab, int noConfirm) = 0;

    // ---- waveform display
    virtual int SetWaveSort(int mode, int window, int tab) = 0;
    virtual int ChangeWaveType(int kind, int rebuild, int window, int tab) = 0;
    virtual int SetTimeAxisMode(int mode, int window, int tab) = 0;
    virtual int MoveToPosition(int where) = 0;  // 0 start, 1 centre, 2 end
    virtual int MoveCursorA(int window) = 0;
    virtual int MoveCursorB(int window) = 0;
    virtual int CallCursor(int a, int b) = 0;
    virtual int JumpToEvent(int forward) = 0;
    virtual int MoveToMaxMin(int max) = 0;
    virtual int SetTabCursorLink(int slot, int mode) = 0;
    virtual int SpanAdjust() = 0;
    // Window 0..3, -1 all four; full 1 a full redraw.
    virtual void RequestWindowRedraw(int full, int window) = 0;

    // ---- loggers and workspaces
    virtual int HandleConnectButton(CButtonEx* set, int index) = 0;
    virtual int SaveWorkspace() = 0;
    virtual int LoadWorkspace() = 0;
    // The aging script (shortcut action 54): starts it, or stops a running one.
    virtual void StartAgingTimer() = 0;
    virtual bool IsAgingRunning() const = 0;
    virtual void StopAgingTimer() = 0;
    // The slot of the selected logger (the active window's current channel); -1 none.
    virtual int GetSelectedSlot() const = 0;
    // A private message to the view (any thread); false when it was not taken.
    virtual bool PostViewMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;

    // ---- pop-up menus and control panel (menus/): state, menus, panel and entry commands
    virtual MenuFacts GetMenuFacts() = 0;
    virtual SlotFacts GetSlotFacts(int slot) = 0;
    virtual std::wstring GetText(int textId) = 0;
    virtual std::vector<std::wstring> GetRecentFiles() = 0;
    virtual int TogglePopupMenu(int item) = 0;
    virtual int StartStopRecording() = 0;  // CRecording::StartStopButton
    virtual void ResetConnectWait() = 0;
    virtual void SetDrawStopAll(int stop) = 0;
    virtual void ToggleYellowGrid() = 0;
    virtual void ToggleDebugMonitor() = 0;
    virtual void ShowDebugCommandDialog() = 0;
    virtual int CancelRemoteLockout(int slot) = 0;  // when the status condition allows it
    virtual void UpdateFftSettings(int window, int tab) = 0;
    virtual void SetModalState(int state) = 0;  // WM_APP+0x3A around every modal dialog
    // Child windows and tabs.
    virtual int ToggleChildWindowWave(int window, int kind) = 0;
    virtual int AddWindow(int flag) = 0;  // the new window, -1 none
    virtual void LeaveControlPanelMode() = 0;
    virtual int CopyTab(int window, int tab, int toWindow, int toTab, int flag) = 0;
    virtual int CopyTabToRight(int window, int tab) = 0;
    virtual int CopyTabToLower(int window, int tab) = 0;
    virtual int MoveTabToRight(int window, int tab) = 0;
    virtual int MoveTabToLower(int window, int tab) = 0;
    virtual int ConfirmTabDelete() = 0;
    virtual int DeleteTabEntry(int window, int tab) = 0;
    // Logger commands on a slot (answer 0 and change nothing when the slot has no logger any more).
    virtual int ExecPulseClear(int slot) = 0;
    virtual int ClearMemory(int slot) = 0;
    virtual int CheckCrc(int slot) = 0;
    virtual int ToggleDcoOutput() = 0;
    virtual int OpenAmpViewer() = 0;
    virtual int ClearXyDrawing(int window) = 0;
    // Tools, files and folders.
    virtual int RunDialog(MenuDialog dialog, int mode) = 0;
    virtual int ChangeWallpaper() = 0;
    virtual void ToggleDebugMode() = 0;
    virtual int OpenFolderOf(
        int which) = 0;  // 0 data folder, 1 last used folder, 2 the selected logger's file
    virtual int OpenRecentFile(const std::wstring& path) = 0;
    virtual int ReviewContainedFile() = 0;
    // The connection window.
    virtual int ClickLoggerIcon(int slot) = 0;  // HandleConnectButton on the logger-icon set
    virtual int CutLogger(int slot) = 0;        // the logger button's child set, button 1
    virtual int DeleteSlot(int slot) = 0;       // the removal steps of a slot
    virtual int ShowLinkLog(int slot) = 0;
    virtual int OpenConnectInfoLog() = 0;
    virtual int DeleteFileIcons() = 0;
    virtual void UpdateTabButtons() = 0;
    virtual void SetAutoConnectWord(int value) = 0;

    // ---- waveform-area menus (time axis, scales, X-Y, FFT, cursors, status, channels)
    // Window -1 the active window. A step is relative (index 0): the view and the scale strips keep
    // every step inside their tables.
    virtual WaveFacts GetWaveFacts(int window) = 0;
    virtual int ChangeTimeDiv(int area, int index, int direction, int window, int64_t position) = 0;
    virtual int SetTimeDivAll(int area, int64_t first, int64_t last, int window) = 0;
    virtual int SetYtHold(int window, int hold) = 0;
    virtual int SetFftHoldWord(int window, int word) = 0;
    virtual int StepSpan(int window, int mode, int direction) = 0;  // CScaleEx::StepSpan
    virtual int StepStretch(int window, int mode, int pixels) = 0;  // CScaleEx::StepStretch
    virtual int ResetSpan() = 0;                                    // CScaleEx::ResetSpan
    virtual int XyStepRangeSpan(int axis, int up, int window) = 0;  // axis 1 X, 0 Y
    virtual int XyStepPosition(int axis, int up, int window) = 0;
    virtual int XySetOrigin(int center, int window, int tab) = 0;
    virtual int XySetAxisPosition(int value, int window, int tab, int axis) = 0;
    virtual int SetPenDown(int down) = 0;  // the selected logger's "PenDown"
    virtual int OpenVernier() = 0;         // the vernier page and the redraws after it
    virtual std::wstring FormatDivisionValue(int channel, int kind) = 0;
    virtual std::wstring FormatScaleValue(int channel, int kind) = 0;
    virtual int RestartFftAnalysis() = 0;  // WM_APP+0x37 (1, 0), sent
    virtual int PrepareTargetWindow(int origin, int mode) = 0;
    virtual int SetZoomBetweenCursors(int window, int on) = 0;
    virtual int DrawWindow(int window) = 0;
    virtual int FftStepSpan(int direction, int centred, int window, int axis) = 0;  // axis 1 X, 2 Y
    virtual int FftStepPosition(int window, int dx, int dy) = 0;
    virtual int ShowPeakFilter(int x, int y, int show) = 0;
    virtual int MoveToTrigger(int area, int64_t start, int window) = 0;
    virtual int SyncCursors(int on) = 0;
    virtual int RedrawTabCursors() = 0;
    virtual int ClearReconnectCount(int window) = 0;
    virtual int ClearBreakCount(int window) = 0;
    virtual int CancelAlarm(int slot) = 0;  // command 157 ":ALARM:CAN"
    virtual int OpenMarkPage() = 0;         // the mark-text page, modal
    virtual int MarkAllChannels(int window, int tab) = 0;
    virtual int FilterChannels(int filter) = 0;  // 0 effective, 1 invalid, 2 alarm, 3 reset
    virtual int SetChannelDisplay(int window, int mode) = 0;
    virtual int SetListLines(int lines) = 0;
    virtual int CopyChannelsToTab(int how, int window, int tab) = 0;  // 0 same window, 1 right, 2 lower
    virtual int DeleteMarkedChannels(int window, int tab) = 0;
    virtual int EditCalcChannel(int channel, int slot) = 0;
};

}  // namespace kx
