#pragma once
// The menus' test set-up: a host that answers from its fields and records every call it gets as
// "Name(args)", the shipped language texts, and helpers that build a root fully.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "menus/AbsContext.h"
#include "menus/ContextController.h"

class CDataEx;

namespace kx::test {

class CRecordingMenuHost : public IMenuHost {
public:
    CRecordingMenuHost();
    ~CRecordingMenuHost() override;

    MenuFacts facts;
    std::map<int, SlotFacts> slots;
    std::vector<std::wstring> recentFiles;
    std::vector<std::string> calls;
    int confirmDelete = 1;

    // The shipped text of an id; empty when the language file has none ("#<id>").
    std::wstring ShippedText(int textId) const;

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
    int SetWaveSort(int mode, int window, int tab) override;
    int ChangeWaveType(int kind, int rebuild, int window, int tab) override;
    int SetTimeAxisMode(int mode, int window, int tab) override;
    int MoveToPosition(int where) override;
    int MoveCursorA(int window) override;
    int MoveCursorB(int window) override;
    int CallCursor(int a, int b) override;
    int JumpToEvent(int forward) override;
    int MoveToMaxMin(int max) override;
    int SetTabCursorLink(int slot, int mode) override;
    int SpanAdjust() override;
    void RequestWindowRedraw(int full, int window) override;
    int HandleConnectButton(CButtonEx* set, int index) override;
    int SaveWorkspace() override;
    int LoadWorkspace() override;
    void StartAgingTimer() override;
    bool IsAgingRunning() const override { return false; }
    void StopAgingTimer() override;
    int GetSelectedSlot() const override { return facts.slot; }
    bool PostViewMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    MenuFacts GetMenuFacts() override { return facts; }
    SlotFacts GetSlotFacts(int slot) override;
    std::wstring GetText(int textId) override;
    std::vector<std::wstring> GetRecentFiles() override { return recentFiles; }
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

    // Waveform-area menus: the facts of the windows (window -1 the active one), calls recorded.
    WaveFacts wave;                    // the active window's
    std::map<int, WaveFacts> windows;  // others; a window missing here does not exist
    WaveFacts GetWaveFacts(int window) override;
    std::wstring FormatDivisionValue(int channel, int kind) override;
    std::wstring FormatScaleValue(int channel, int kind) override;
    int ChangeTimeDiv(int area, int index, int direction, int window, int64_t position) override;
    int SetTimeDivAll(int area, int64_t first, int64_t last, int window) override;
    int SetYtHold(int window, int hold) override;
    int SetFftHoldWord(int window, int word) override;
    int StepSpan(int window, int mode, int direction) override;
    int StepStretch(int window, int mode, int pixels) override;
    int ResetSpan() override;
    int XyStepRangeSpan(int axis, int up, int window) override;
    int XyStepPosition(int axis, int up, int window) override;
    int XySetOrigin(int center, int window, int tab) override;
    int XySetAxisPosition(int value, int window, int tab, int axis) override;
    int SetPenDown(int down) override;
    int OpenVernier() override;
    int RestartFftAnalysis() override;
    int PrepareTargetWindow(int origin, int mode) override;
    int SetZoomBetweenCursors(int window, int on) override;
    int DrawWindow(int window) override;
    int FftStepSpan(int direction, int centred, int window, int axis) override;
    int FftStepPosition(int window, int dx, int dy) override;
    int ShowPeakFilter(int x, int y, int show) override;
    int MoveToTrigger(int area, int64_t start, int window) override;
    int SyncCursors(int on) override;
    int RedrawTabCursors() override;
    int ClearReconnectCount(int window) override;
    int ClearBreakCount(int window) override;
    int CancelAlarm(int slot) override;
    int OpenMarkPage() override;
    int MarkAllChannels(int window, int tab) override;
    int FilterChannels(int filter) override;
    int SetChannelDisplay(int window, int mode) override;
    int SetListLines(int lines) override;
    int CopyChannelsToTab(int how, int window, int tab) override;
    int DeleteMarkedChannels(int window, int tab) override;
    int EditCalcChannel(int channel, int slot) override;

private:
    CDataEx* m_hub;
};

// Installs a host (and no pop-up windows) for one test; the previous environment comes back.
class CMenuScope {
public:
    explicit CMenuScope(IMenuHost& host, CContextController* controller = nullptr);
    ~CMenuScope();

private:
    MenuEnvironment m_saved;
};

// The active window 0 showing a tab of the selected logger (slot 0) with every fact set.
WaveFacts LiveWave(int wave = 1);

// Builds every container of the tree (each entry's children, as opening it would), numbering the
// children the way the menus do.
void BuildFully(AbsContext& root);
// The class names of the root's children, in order.
std::vector<std::string> ChildNames(const AbsContext& root);
// The ids of a root opened the way the view opens it (hidden children dropped, numbered).
std::unique_ptr<AbsContext> OpenRoot(const std::string& name);

}  // namespace kx::test
