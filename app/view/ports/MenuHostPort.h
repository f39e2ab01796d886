#pragma once
// The main view as the pop-up menus and the control panel see it (kx::IMenuHost): the state
// snapshot they read and the view operations they call.
#include <string>

#include "app/view/ports/ViewPorts.h"
#include "menus/MenuHost.h"

class CTessaviewView;

namespace kx {

// The program's dialog of that name (print, camera, wallpaper, module list, ...); its answer, 0 without one.
int RunNamedPage(CTessaviewView& view, const std::wstring& name, int mode);

class CMenuHostPort : public IMenuHost {
public:
    explicit CMenuHostPort(CViewPort& port);

    int OpenSettingMenu(int page) override;
    int OpenFftSetting() override;
    int ShowInformation() override;
    int OpenLanConnectDialog() override;
    int ToggleControlPanel() override;
    int OpenPrintDialog(int mode) override;
    int OpenProtectDialog(int mode) override;
    int OpenLanguageDialog() override;
    int InitializeSettings() override;
    int OpenCsvOutput() override;
    int OpenDataSearch() override;
    int ReviewFile(const std::wstring& path, int option, int flag) override;
    bool StartDemo(const std::wstring& path) override;
    int OpenDeviceData(int flags, int slot) override;
    int OpenFileConvert(int slot, int a, int b, int c, int d) override;
    int ChangeFileReview(const std::wstring& path, int window, int tab, int noConfirm) override;
    // Waveform display: the view's commands on the display windows (ViewWaveCommands.cpp), the
    // wave change and the moves to a place or a cursor here (MenuHostDisplay.cpp).
    int SetWaveSort(int type, int window, int tab) override;
    int ChangeWaveType(int kind, int rebuild, int window, int tab) override;
    int SetTimeAxisMode(int mode, int window, int tab) override;
    int MoveToPosition(int where) override;  // start, centre, end of the data
    int MoveCursorA(int window) override;    // the display centred on the cursor
    int MoveCursorB(int window) override;
    int CallCursor(int cursor, int axis) override;  // A or B into the screen
    int JumpToEvent(int next) override;
    int MoveToMaxMin(int max) override;
    int SetTabCursorLink(int slot, int mode) override;
    int SpanAdjust() override;
    void RequestWindowRedraw(int full, int window) override;
    int HandleConnectButton(CButtonEx* set, int index) override;
    int SaveWorkspace() override;
    int LoadWorkspace() override;
    void StartAgingTimer() override;
    bool IsAgingRunning() const override;
    void StopAgingTimer() override;
    int GetSelectedSlot() const override;
    bool PostViewMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    MenuFacts GetMenuFacts() override;
    SlotFacts GetSlotFacts(int slot) override;
    std::wstring GetText(int textId) override;
    std::vector<std::wstring> GetRecentFiles() override;
    int TogglePopupMenu(int item) override;
    int StartStopRecording() override;
    void ResetConnectWait() override;
    void SetDrawStopAll(int stop) override;
    void ToggleYellowGrid() override;
    void ToggleDebugMonitor() override;
    void ShowDebugCommandDialog() override;
    int CancelRemoteLockout(int slot) override;
    void UpdateFftSettings(int window, int tab) override;
    void SetModalState(int state) override;
    int ToggleChildWindowWave(int window, int kind) override;
    int AddWindow(int flag) override;
    void LeaveControlPanelMode() override;
    int CopyTab(int window, int tab, int toWindow, int toTab, int flag) override;
    int CopyTabToRight(int window, int tab) override;
    int CopyTabToLower(int window, int tab) override;
    int MoveTabToRight(int window, int tab) override;
    int MoveTabToLower(int window, int tab) override;
    int ConfirmTabDelete() override;
    int DeleteTabEntry(int window, int tab) override;
    int ExecPulseClear(int slot) override;
    int ClearMemory(int slot) override;
    int CheckCrc(int slot) override;
    int ToggleDcoOutput() override;
    int OpenAmpViewer() override;
    int ClearXyDrawing(int window) override;
    int RunDialog(MenuDialog dialog, int mode) override;
    int ChangeWallpaper() override;
    void ToggleDebugMode() override;
    int OpenFolderOf(int which) override;
    int OpenRecentFile(const std::wstring& path) override;
    int ReviewContainedFile() override;
    int ClickLoggerIcon(int slot) override;
    int CutLogger(int slot) override;
    int DeleteSlot(int slot) override;
    int ShowLinkLog(int slot) override;
    int OpenConnectInfoLog() override;
    int DeleteFileIcons() override;
    void UpdateTabButtons() override;
    void SetAutoConnectWord(int value) override;

    // ---- waveform-area menus: the view's time base and the scale strips and drawers where they
    // are made; the rest answers 0 ("none") until its view operation is built.
    WaveFacts GetWaveFacts(int window) override;
    int ChangeTimeDiv(int area, int index, int direction, int window, int64_t position) override;
    int SetTimeDivAll(int area, int64_t first, int64_t last, int window) override;  // MenuHostDisplay.cpp
    int SetYtHold(int window, int hold) override;                                   // MenuHostDisplay.cpp
    int SetFftHoldWord(int window, int word) override;                              // MenuHostDisplay.cpp
    int StepSpan(int window, int mode, int direction) override;
    int StepStretch(int window, int mode, int pixels) override;
    int ResetSpan() override;
    int XyStepRangeSpan(int axis, int up, int window) override;
    int XyStepPosition(int axis, int up, int window) override;
    int XySetOrigin(int center, int window, int tab) override;
    int XySetAxisPosition(int value, int window, int tab, int axis) override;
    int SetPenDown(int down) override;  // MenuHostDisplay.cpp
    int OpenVernier() override { return RunNamed(L"Vernier"); }
    std::wstring FormatDivisionValue(int channel, int kind) override;
    std::wstring FormatScaleValue(int channel, int kind) override;
    int RestartFftAnalysis() override;  // MenuHostDisplay.cpp
    int PrepareTargetWindow(int origin, int mode) override;
    int SetZoomBetweenCursors(int window, int on) override;  // MenuHostDisplay.cpp
    int DrawWindow(int window) override;                     // MenuHostDisplay.cpp
    int FftStepSpan(int direction, int centred, int window, int axis) override;
    int FftStepPosition(int window, int dx, int dy) override;
    int ShowPeakFilter(int x, int y, int show) override;  // MenuHostDisplay.cpp
    int MoveToTrigger(int area, int64_t start, int window) override;
    int SyncCursors(int on) override;
    int RedrawTabCursors() override;
    int ClearReconnectCount(int window) override;
    int ClearBreakCount(int window) override;
    int CancelAlarm(int slot) override;
    int OpenMarkPage() override;  // the mark page in its marking mode, over the page runner
    int MarkAllChannels(int window, int tab) override;
    int FilterChannels(int filter) override;
    int SetChannelDisplay(int window, int type) override;
    int SetListLines(int lines) override;
    int CopyChannelsToTab(int how, int window, int tab) override;  // 0 here, 1 right, 2 lower
    int DeleteMarkedChannels(int window, int tab) override;
    // The calculated-channel dialog of a tab channel (its logger follows from the channel).
    int EditCalcChannel(int channel, int) override { return RunNamed(L"Calculated channel", channel); }

private:
    int RunNamed(const wchar_t* name, int mode = 0);
    CViewPort& m_port;
    CTessaviewView& m_view;
};

}  // namespace kx
