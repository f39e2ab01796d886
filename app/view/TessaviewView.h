#pragma once
// The main view of Tessaview: a portable class that reaches its window and the system through
// kx::IViewSystem, the program's own windows (dialogs, log windows) through kx::IViewDialogs, and is reached
// by the layers below through the small adapters of app/view/ports/ (kx::CViewPorts). Its operations are
// declared here in sections by operation group and defined in one file per group:
//   ViewData.cpp           the shared members and accessors
//   ViewInitialUpdate.cpp  construction and the ordered initial update
//   ViewThreads.cpp        the threads' and timers' handlers
//   ViewShutdown.cpp       the ordered shutdown and the restart
//   ViewMessageMap.cpp     the message map and the handlers of its own messages
//   ViewDrawing.cpp        the first drawing of the screen (what the toolkit's layout shows)
// Groups with state of their own are objects the view owns, reached through its accessors:
// FileCommands(), Connection(), WaveDraw(), Requests(), FftPage(), Aging(), LinkLogs(),
// LogWindows(), DataBlocks(), DataSearch(), FrameDrag(), Menus(), Redraws(), and the tab set behind
// GetTabWindows()/GetTabDeviceManager() (a header each in app/view). Every member is private.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "app/view/ViewDialogs.h"
#include "app/view/ViewFrameRules.h"
#include "app/view/ViewGeometry.h"
#include "app/view/ViewRecords.h"
#include "app/view/ViewRedraws.h"
#include "app/view/ViewScreenState.h"
#include "app/view/ViewSystem.h"
#include "app/view/ViewWaveDrawThread.h"
#include "uikit/Graphics.h"

class BalloonHelpCtl;
class BitmapImage;
class CAppGateway;
class CButtonEx;
class CDataEx;
class CHelpEx;
class CMasterTable;
class CRecording;
class CSettingParam;
class CSlaveCommand;
class CSlaveTable;
class CTextEx;
class CTextReader;
class CWindowEx;
class CWindowExCtrl;
class CTessaviewDoc;
class CTabDeviceManager;
class CTabEx;
class CWaveDrawEx;
class CXYWaveDrawEx2;
class CFFTWaveDrawEx;
class CScaleEx;
class CPenEx;
class CCursorInfo;
class CChListEx;
class CRecInfo;
class CStatPrint;
struct stProgressMessage;
struct stTimeBase;
class CTabWindowCtrlEx;
struct stDeviceEntry;
struct stEntryView;
class IProgressBar;

namespace kx {
struct LoggerTabPlace;
class CViewAgingScript;
class CViewConnectionPass;
class CViewDataBlocks;
class CViewDataSearch;
class CViewFftPage;
class CViewFrameDrag;
class CViewLinkLogs;
class CViewLogWindows;
class CViewFileCommands;
class CViewRequestThread;
class CViewMenus;
class CViewDrawers;
class CViewListParts;
class CViewPorts;
class CViewTabSet;
class ILinkFactory;
class IWindowPortFactory;
class IProcessorLoad;
class ISearchProgress;
struct SearchContext;
}  // namespace kx

// The view serves its wave-draw thread itself (ViewThreads.cpp).
class CTessaviewView : private kx::IWaveDrawHost {
public:
    // ports: makes the hidden windows of the gateway and the master table; links: the slots' links
    // (null: the default ones).
    CTessaviewView(kx::IViewSystem& system, kx::IViewDialogs& dialogs, kx::IWindowPortFactory& ports,
                   kx::ILinkFactory* links = nullptr);
    ~CTessaviewView();
    CTessaviewView(const CTessaviewView&) = delete;
    CTessaviewView& operator=(const CTessaviewView&) = delete;

    kx::IViewSystem& System() const { return m_system; }
    kx::IViewDialogs& Dialogs() const { return m_dialogs; }
    kx::CViewPorts& Ports() const { return *m_ports; }
    // The file commands: replay, conversion, CSV export, folders, workspace (ViewFileCommands.h).
    kx::CViewFileCommands& FileCommands() const { return *m_fileCommands; }
    // The connect state, the automatic connection and its report (ViewConnectionPass.h).
    kx::CViewConnectionPass& Connection() const { return *m_connection; }
    // The FFT settings page while it is open (ViewFftPage.h).
    kx::CViewFftPage& FftPage() const { return *m_fftPage; }
    // The aging script (AgingScript.h).
    kx::CViewAgingScript& Aging() const { return *m_aging; }
    // The links' and tabs' debug-log windows (ViewLinkLogs.h).
    kx::CViewLinkLogs& LinkLogs() const { return *m_linkLogs; }
    // The debug window and the connection information log (ViewLogWindows.h).
    kx::CViewLogWindows& LogWindows() const { return *m_logWindows; }
    // The data search's tab and the program's search dialog (ViewDataSearch.h; kept hidden after
    // Close, the next open makes a new one).
    kx::CViewDataSearch& DataSearch() const { return *m_dataSearch; }
    // The frame's move and size drags (ViewFrameDrag.h).
    kx::CViewFrameDrag& FrameDrag() const { return *m_frameDrag; }
    // The unit requests handed back one at a time (ViewRequestThread.h).
    kx::CViewRequestThread& Requests() const { return *m_requests; }
    // The wave-draw thread that paces the redraws (ViewWaveDrawThread.h).
    kx::CViewWaveDrawThread& WaveDraw() const { return *m_waveDraw; }

    // ================================================================ messages (message map)
    // Routes one window message through the map; handled false leaves it to the default handling.
    intptr_t OnWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, bool& handled);
    // The map's name of the entry that took the last message (empty when none did).
    const char* LastHandler() const { return m_lastHandler; }
    // A map entry: the message (WM_COMMAND with its command id) and the handler's name.
    using Handler = intptr_t (CTessaviewView::*)(uint32_t message, uintptr_t wParam, intptr_t lParam);
    struct MessageMapEntry {
        uint32_t message;
        uint32_t command;  // for WM_COMMAND: the command id; 0 otherwise
        const char* handler;
        Handler function;  // null: the default handling
    };
    static const std::vector<MessageMapEntry>& MessageMap();

    // Handlers of the view's own messages.
    intptr_t OnCreate(uint32_t, uintptr_t, intptr_t);
    intptr_t OnDestroyMessage(uint32_t, uintptr_t, intptr_t);
    intptr_t OnEraseBackground(uint32_t, uintptr_t, intptr_t);
    intptr_t OnEmptyCommand(uint32_t, uintptr_t, intptr_t);
    intptr_t OnUserReturnArgument(uint32_t, uintptr_t wParam, intptr_t);
    intptr_t OnUserIgnore(uint32_t, uintptr_t, intptr_t);
    intptr_t OnUserMasterTableRequest(uint32_t, uintptr_t wParam, intptr_t);
    intptr_t OnUserTextById(uint32_t, uintptr_t wParam, intptr_t lParam);
    intptr_t OnUserSearchLoggers(uint32_t message, uintptr_t wParam, intptr_t lParam);
    intptr_t OnUserDataHubRequest(uint32_t, uintptr_t, intptr_t lParam);
    // Consent to a slot's status change: given here, but for a ready slot without settings.
    intptr_t OnUserSlotStatus(uint32_t message, uintptr_t wParam, intptr_t lParam);
    // "Connection ready" (status 4): the slot's free run starts; false (the status refused) without
    // its settings.
    bool OnSlotReady(int slot);
    // Heap records posted to the view: freed here.
    intptr_t OnUserRemoteStartRecord(uint32_t message, uintptr_t wParam, intptr_t lParam);
    intptr_t OnUserRunModeRecord(uint32_t message, uintptr_t wParam, intptr_t lParam);
    intptr_t OnUserDeleteTab(uint32_t message, uintptr_t wParam, intptr_t lParam);
    // A logger's settings read again and its tab rebuilt from them (ViewReread.cpp); slot -1 the
    // active tab's logger. 1 done, 0 without such a tab.
    intptr_t OnUserRereadSettings(uint32_t message, uintptr_t wParam, intptr_t lParam);
    int RereadSettingsOfSlot(int slot, int mode, IProgressBar* bar);
    int RereadTabSettings(int window, int tab, int mode, IProgressBar* bar);
    intptr_t OnUserCommandDone(uint32_t message, uintptr_t wParam, intptr_t lParam);
    intptr_t OnUserProgressRecord(uint32_t message, uintptr_t wParam, intptr_t lParam);
    intptr_t OnUserRedraw(uint32_t, uintptr_t, intptr_t);
    intptr_t OnUserRedrawDeferred(uint32_t, uintptr_t, intptr_t);
    intptr_t OnUserModalState(uint32_t, uintptr_t wParam, intptr_t);
    intptr_t OnUserQueueUnitRequest(uint32_t, uintptr_t wParam, intptr_t lParam);
    intptr_t OnUserAgingStep(uint32_t, uintptr_t, intptr_t);
    intptr_t OnUserAddRecentFile(uint32_t, uintptr_t wParam, intptr_t);
    intptr_t OnUserControlPanelRefresh(uint32_t message, uintptr_t wParam, intptr_t lParam);
    intptr_t OnUserOpenMainMenuPage(uint32_t message, uintptr_t wParam, intptr_t lParam);
    intptr_t OnUserVersionNotice(uint32_t, uintptr_t, intptr_t);
    intptr_t OnUserConnectResultBox(uint32_t, uintptr_t wParam, intptr_t);
    intptr_t OnUserErrorBox(uint32_t, uintptr_t wParam, intptr_t);
    intptr_t OnTimerMessage(uint32_t, uintptr_t wParam, intptr_t);
    intptr_t OnPaint(uint32_t, uintptr_t, intptr_t);
    // WM_APP+0x1C (action, step): span and display offsets of the active tab's current channel
    // (ViewSpanStep.cpp); 0, or -1 without such a channel or unit.
    intptr_t OnUserChannelSpanStep(uint32_t, uintptr_t wParam, intptr_t lParam);
    // WM_APP+0x3F (tab, 0 start, 2 loop, 3 stop): the read-back of a unit's stored data (ViewSpanStep.cpp).
    intptr_t OnUserRecordingData(uint32_t, uintptr_t wParam, intptr_t lParam);
    // Print preview (ViewPrint.cpp): the print's pages into a preview window.
    intptr_t OnFilePrintPreview(uint32_t, uintptr_t, intptr_t);

    // ================================================================ data model and accessors
    CSlaveTable* GetSlaveTable(int slot) const;
    CSettingParam* GetSettingParamOfSlot(int slot) const;
    CSlaveCommand* GetSlaveCommandOfSlot(int slot) const;
    WindowRecord* GetWindowRecord(int window);
    int GetActiveWindowIndex() const;
    CTabEx* GetTab(int window, int tab) const;
    int GetSelectedTabIndex(int window) const;
    int GetTabWaveKind(int window, int tab) const;
    // The tabs of window 0..3 (-1 the active one); 0 without a tab manager.
    int GetTabCount(int window) const;
    CTabDeviceManager* GetTabDeviceManager() const;
    CAppGateway* GetGateway() const;
    CMasterTable* GetMasterTable() const;
    // The data hub (null before the initial update made it).
    CDataEx* Hub() const { return m_pDataEx; }
    bool IsDestroying() const { return m_bDestroying != 0; }
    // 1 while a dialog or box of the view runs (the threads leave the screen alone), 0 after.
    int ModalState() const { return m_nModalState.load(); }
    void SetModalState(int state) { m_nModalState = state; }
    int ExchangeModalState(int state) { return m_nModalState.exchange(state); }
    // The drawers' and the list parts' objects while they exist (null before their first use and
    // after the shutdown; ViewWindowDrawing.cpp, ViewChannelList.cpp).
    CWaveDrawEx* YtDrawer() const;
    CXYWaveDrawEx2* XyDrawer() const;
    CFFTWaveDrawEx* FftDrawer() const;
    CScaleEx* ScaleStrips() const;
    CChListEx* ChannelList() const;
    CPenEx* PenMarks() const;
    CCursorInfo* CursorTexts() const;
    CRecInfo* RecordInfo() const;
    CStatPrint* StatusTexts() const;
    // The drop-target selector "Window_Navi" while channels are dragged out of a list: shown at the
    // pointer (1) or hidden (0); its buttons while the list shows it, else null (ViewRelays.cpp).
    void ShowListNavi(int show);
    CButtonEx* ListNaviButtons() const;
    // The display window 0..3's record (no -1: the caller names the window).
    WindowRecord& Record(int window) { return m_WindowRecord[static_cast<size_t>(window)]; }
    const std::array<WindowRecord, 4>& Records() const { return m_WindowRecord; }
    // The table of the layout windows (null before the initial update made it).
    CWindowExCtrl* WindowTable() const { return m_pWindowExCtrl.get(); }
    // The recording objects (the start/stop button's state; null before the initial update).
    CRecording* Recording() const { return m_pRecording.get(); }
    // The key-input line the toolkit named (null none) and its line.
    CTextEx* KeyInputText() const { return m_pKeyInputText; }
    int KeyInputLine() const { return m_nKeyInputLine; }
    // The help strip (null while not shown) and the balloon help.
    CHelpEx* HelpScreen() const { return m_pHelp.get(); }
    BalloonHelpCtl* BalloonHelp() const { return m_pBalloonCtl.get(); }
    // The control panel's yellow-grid button (0/1).
    int YellowGrid() const { return m_nYellowGrid; }
    void ToggleYellowGrid() { m_nYellowGrid = m_nYellowGrid ? 0 : 1; }
    // A review tab's file is being replaced.
    bool IsReviewFileChanging() const { return m_bReviewFileChanging != 0; }
    // The data files the very first start was given (the restart that ends it opens them).
    void AddFirstStartFile(const std::wstring& path) { m_firstStartFiles.push_back(path); }
    // The print colours on (a print or a white screen copy composes), the drawing held, and the
    // menu's "stop drawing" of every shown tab.
    bool IsPrintColourOn() const { return m_bPrintColours != 0; }
    bool IsDrawLocked() const { return m_bDrawLock != 0; }
    bool IsDrawStoppedAll() const { return m_bDrawStopAll != 0; }
    // The pop-up controller, the open menu's run and the pointer's routing state (ViewMenus.h).
    kx::CViewMenus& Menus() const { return *m_menus; }
    // 2 the connection screen, 3 the display windows.
    int DisplayMode() const { return m_nDisplayMode.load(); }
    // The connection screen's logger buttons ("Button_Connect"; null before the layout).
    CButtonEx* ConnectButtons() const { return m_pConnectButtons; }
    // The settings' tab limit.
    int MaxTab() const { return m_nMaxTab; }
    // Any thread.
    void AddDebugLog(const std::wstring& text);
    // A link's event (connected, lost, retried) as a line of the connection information log.
    void LogConnectEvent(int slot, int eventIndex);
    // The data blocks the conversion dialog and the convert/read loop hand to the view (ViewDataBlocks.h).
    kx::CViewDataBlocks& DataBlocks() const { return *m_dataBlocks; }

    // ================================================================ construction and initial update
    void SetDocument(CTessaviewDoc* document) { m_pDocument = document; }
    CTessaviewDoc* GetDocument() const { return m_pDocument; }
    // The class library's initial update: the ordered build of the screen and the machinery.
    void OnInitialUpdate();

    // ================================================================ threads, timers, aging
    int StopWaveDrawThread();
    int PauseWaveDrawThread();
    int ResumeWaveDrawThread();
    int IsWindowLive(int window) const;
    void StartAutoConnect();
    void StopAutoConnect();
    void RefreshDualSamplingTabs();
    // The pulse circle of the connection screen grows.
    bool IsPulseRunning() const { return m_nPulseRadius.load() != -1; }
    void OnTimer(int id);
    // Connect state 1..13 (the buttons of the state are the parts object's).
    void SetConnectButtonState(int state);
    void ResetConnectWait();

    // ================================================================ shutdown and restart
    // WM_DESTROY: the ordered shutdown.
    void OnDestroy();
    void ExitForRestart(const std::wstring& arguments);
    void RestartProgram();
    // The language dialog's confirmed choice: texts, number format and "Language" saved, then
    // RestartProgram; false without a hub or when the save failed (the program goes on).
    bool ApplyLanguageAndRestart(int code);
    // The restart that ends the first start: it opens the data files the first start was given
    // (which that start does not open), else the demonstration data beside the program.
    std::wstring FirstStartRestartArgs() const;
    void ToggleDebugMode();

    // ================================================================ drawing (the first form)
    // Composes a frame of the layout windows into the view surface; false when nothing changed.
    bool OnDraw();
    kx::ISurface* GetViewSurface() const { return m_pViewSurface.get(); }
    // The skin sheet "System.bmp" (pictures of the lock, the camera pane, the marks); none before the
    // initial update loaded it.
    kx::ISurface* GetSystemSheet() const;
    // What asked for a frame until the next frame takes it (ViewRedraws.h; any thread).
    kx::CViewRedraws& Redraws() { return m_redraws; }
    // A shown layout window asks to be drawn again.
    bool AnyWindowToRedraw() const;
    // Window 0..3, -1 all four: a redraw of the window (full 1: the whole window).
    void RequestWindowRedraw(int full, int window);
    // Only the menus changed (opened, closed, an entry hovered): the next frame composes the screen
    // again from every window's kept image and draws the menus' layers again; no display window
    // draws its waves again (any thread).
    void RequestMenuRedraw();
    // Asks the UI thread for a frame (any thread). At most one request waits in the queue: on a slow
    // machine frames queued faster than they were drawn kept the pointer's messages from the view.
    void PostRedraw();
    // One step of the connection screen's pulse circle: drawn on its layer, grown by 100 until it
    // leaves the window, then off (-1). False when no circle runs.
    bool StepConnectPulse();

    // ================================================================ pop-up menus, control panel, pages and
    // dialogs (ViewCommands.cpp: the menus' calling order and the commands that open pages and dialogs;
    // ViewCommandsReview.cpp: review, conversion and FFT-settings commands)
    // The controller of the pop-up windows and the control panel's pages (the initial update).
    void BuildMenus();
    void DestroyMenus();
    int TogglePopupMenu(int item);
    void OpenPopupMenu(int id, int hover);
    void HidePopupMenus(int flag);
    void CloseOpenPopupMenu();
    // The pointer over the control panel and the pop-up windows: true when they took it.
    bool RoutePointerToMenus(uint32_t message, int x, int y);
    intptr_t OnButtonCommand(uint32_t message, uintptr_t wParam, intptr_t lParam);
    intptr_t OnPointerMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
    void RefreshControlPanelPage();
    int OpenSettingMenu(int page);
    int OpenMainMenuPage(int page, int a, int b);
    int ShowInformation();
    int OpenLanConnectDialog();
    int ToggleControlPanel();
    int OpenPrintDialog(int mode);
    int OpenProtectDialog(int mode);
    int OpenLanguageDialog();
    int InitializeSettings();
    int OpenDataSearch();
    int CloseDataSearch();
    int OpenCsvOutput();
    int ReviewFile(const std::wstring& path, int option, int flag);
    bool StartDemo(const std::wstring& path);
    // The measurement screen with the slot's tab selected; nothing when the slot has no tab.
    void ShowTabOfSlot(int slot);
    int DeleteFileIcons();
    int OpenDeviceData(int flags, int slot);
    int OpenFileConvert(int slot, int a, int b, int c, int d);
    int OpenFftSetting();
    int CloseFftSetting();
    // WM_APP+0x30 (flags, slot): OpenDeviceData; WM_APP+0x31: the tabs of the four windows together.
    intptr_t OnUserOpenDeviceData(uint32_t, uintptr_t wParam, intptr_t lParam);
    intptr_t OnUserGetTabCount(uint32_t, uintptr_t, intptr_t);
    int UpdateFftSettings(int window, int tab);
    // ---- the FFT settings page's actions (WM_APP+0x37; ViewFft.cpp)
    intptr_t OnUserFftMenuAction(uint32_t, uintptr_t wParam, intptr_t lParam);
    // The open FFT page follows the selected tab of a window that became active or whose tab
    // changed while active (WM_APP+0x38), or closes when that tab shows no FFT; 1 retargeted.
    int FollowFftPage(int window);

    // ================================================================ display windows (ViewFrame.cpp,
    // ViewDisplayWindows.cpp): frames, rebuild, geometry, dividers, progress
    // Composes one frame into the back buffer (width -1: the client size); true when anything was drawn.
    bool ComposeFrame(int width, int height);
    // Recreates the surfaces at a new size (or when forced) and lays the display windows out again
    // (window 0..3, -1 all); 1 when the size changed or a window's layers were recreated.
    int RebuildScreen(int force, int width, int height, int window);
    // While held the back buffer is composed but not copied to the window (printing, screen copy).
    void SetScreenHold(int hold);
    // The connection screen's wallpaper (ViewConnectScreen.cpp): the bitmap file on its background
    // layer; false for an empty path. FitWallpaper stretches it again to a new window size.
    bool SetWallpaper(const std::wstring& path);
    void FitWallpaper();
    bool IsScreenHeld() const { return m_bScreenHold.load() != 0; }
    void ClearPanelSurface();
    // The pen marks of window 0..3 bring the current channel's band into view (not during a drag).
    void RequestPenMarkRedraw(int window);
    // The control panel's strip at the view's bottom; the width the windows leave it (0) and its
    // height (0, 0 when hidden).
    kx::SizeI PlaceControlPanel();
    // The height the control panel's strip and the help strip under it take off the view's bottom
    // (0 while the panel is hidden): no display window or connection screen reaches into it.
    int ControlStripHeight() const;
    // The help strip along the bottom of a client of that size.
    void PlaceHelpStrip(int width, int height);
    // Lays out display window 0..3 (-1 all four) left of a control panel of that width.
    int LayoutWindow(int panelWidth, int window);
    // The layout kind of the shown windows, stored in MultiWindowSet.
    int GetWindowLayoutKind();
    // The dividers of the shown windows, hit-tested at the hub's pointer and drawn on the back buffer.
    kx::DividerRecord ComputeWindowDividers();
    // Keeps the split shares inside their limits (force 1) or applies a divider drag; 1 when a share
    // was limited or changed.
    int ResizeViewSplit(int force);
    // The placement code of window 0..3 (0 not shown) and the maximised window (-1 none).
    int GetWindowPlacement(int window) const;
    void SetWindowPlacement(int window, int code);
    int MaximisedWindow() const { return m_nMaximisedWindow; }
    // The frame's rectangle a restore of the borderless frame goes back to.
    const kx::RectI& SavedWindowRect() const { return m_rcSavedWindow; }
    void SetSavedWindowRect(const kx::RectI& rect) { m_rcSavedWindow = rect; }
    uint32_t GetFrameCount() const { return m_redraws.FrameCount(); }
    // Progress of a worker: a posted record (end: the background worker's closing form) and the
    // help bar's bare progress value (WM_APP+0x3C).
    void ShowProgressRecord(const stProgressMessage& record, bool end);
    intptr_t OnUserHelpProgress(uint32_t, uintptr_t wParam, intptr_t lParam);
    // WM_WINDOWPOSCHANGED: the screen follows the client size.
    intptr_t OnWindowPosChanged(uint32_t, uintptr_t, intptr_t);

    // Input (ViewInput.cpp): the press, move and release, keys under the remote lockout.
    intptr_t OnLButtonDown(uint32_t message, uintptr_t wParam, intptr_t lParam);
    intptr_t OnLButtonUp(uint32_t message, uintptr_t wParam, intptr_t lParam);
    intptr_t OnMouseMove(uint32_t message, uintptr_t wParam, intptr_t lParam);
    intptr_t OnKeyDown(uint32_t message, uintptr_t wParam, intptr_t lParam);
    intptr_t OnKeyUp(uint32_t message, uintptr_t wParam, intptr_t lParam);
    // Ctrl+O and Ctrl+P, the frame's accelerators: swallowed by the remote lockout like keys.
    intptr_t OnFileKeyCommand(uint32_t message, uintptr_t wParam, intptr_t lParam);
    // The shown display window under the hub's pointer, or -1; the activation of that window.
    int FindWindowAtPoint() const;
    int ActivateWindowUnderPointer();
    // The logger of the active window's current channel (-1 none) and its remote lockout.
    int GetSelectedLoggerSlot() const;
    bool IsRemoteLockoutOn() const;
    // The borderless frame moved by a press on the bare base window and sized by its grip (phase 0
    // start, 2 move, 1 end); never while the frame is maximised.
    int DragMoveFrame(int phase, kx::PointI point);
    int DragResizeFrame(int phase, kx::PointI point);
    void EndFrameDrags();
    intptr_t OnCaptureChanged(uint32_t message, uintptr_t wParam, intptr_t lParam);
    bool IsOverLayoutWindow(kx::PointI point) const;
    bool IsOnFrameGrip(kx::PointI point) const;
    bool IsFrameZoomed() const;
    static constexpr int kFrameGripSize = 16;
    // The millisecond tick drags are timed with (tests give their own).
    void SetInputTickSource(std::function<uint32_t()> tick) { m_inputTick = std::move(tick); }
    uint32_t InputTick() const;

    // ---- window information and tab activation (ViewInfoDisplay.cpp)
    // Makes `tab` (-1 the current one) the shown tab of `window` (-1 the active one) and refreshes the
    // window (the parts object's share first); 0 when nothing was done.
    int RefreshInfoDisplay(int tab, int window, int force);
    int ActivateWindow(int window);
    void UpdateSamplingText(int window);
    void UpdateTimeDivTexts(int window);
    // The time-axis labels of a Y-T window (source 1: the print window); scrollOffset -1: the screen's.
    void DrawTimeAxis(int window, int scrollOffset, int source);
    std::wstring GetStatusLineText();
    std::wstring GetStatusLineTextEx();
    std::wstring CaptionText(int which, int textId);
    void GlideWaveKnob(int window);
    void SetListKnob(int window, double value);
    double GetListKnob(int window) const;
    int ToggleDcoOutput();
    // "Text_Wave" and "Text_TimeLine" of a window (made with its layout).
    void CreateWindowTexts(int window);
    struct Caption {
        std::wstring text;
        int width = 0;
    };

    // ---- the rest of the pointer input (ViewPointer.cpp): wheel, double click, pointer shape, the
    // edit menu, hit tests, the tab drag's drop targets, the FFT area's zones.
    intptr_t OnMouseWheel(uint32_t message, uintptr_t wParam, intptr_t lParam);
    intptr_t OnLButtonDblClk(uint32_t message, uintptr_t wParam, intptr_t lParam);
    intptr_t OnSetCursor(uint32_t message, uintptr_t wParam, intptr_t lParam);
    intptr_t OnContextMenu(uint32_t message, uintptr_t wParam, intptr_t lParam);
    // The topmost shown layout window under the hub's pointer (not the base window); null none.
    CWindowEx* LayoutWindowUnderPointer() const;
    void WheelScrollVertical(CButtonEx* set, int delta, int list);
    void WheelScrollHorizontal(CButtonEx* set, int delta, int list);
    void WheelStepScale(int axis, int delta);
    bool IsOnCurrentChannelRow() const;
    kx::TabHit HitTestWindow();
    bool IsPointInItem(kx::PointI p, int windowId, int margin, int x, int y, int dx, int dy, int w,
                       int h) const;
    bool IsPointInSpan(kx::PointI p, int x1, int y1, int x2, int y2) const;
    bool IsPointNearItem(kx::PointI p, int x, int y, int w, int h) const;
    bool IsPointInListItem(int window, kx::PointI p, int x, int y, int w, int h) const;
    void SetPendingClickTarget(int a, int b, int c);
    void ShowNaviWindow(int show);
    int GetTabDropTarget();
    bool CanMoveTab(int window, int side) const;
    void ClassifyFftPointer();
    // The interaction kind of the pointer over buttons and during a tab drag (each move).
    void TrackPointerKind();

    // ---- buttons (ViewButtons.cpp): WM_APP+0x01 and the view's share of WM_APP+0x04
    intptr_t OnUserButtonEvent(uint32_t message, uintptr_t wParam, intptr_t lParam);
    intptr_t OnDisplayButtonCommand(const CButtonEx* set, int index);
    void OnSystemButton(CButtonEx* set, int index);
    bool OnPaneButton(int window, CButtonEx* set, int index);
    bool OnInfoPaneButton(int window, CButtonEx* set, int index);
    int ShowTextMessage(int textId);
    intptr_t OnUserPrintScale(uint32_t message, uintptr_t wParam, intptr_t lParam);
    // Raises the operation lock when a password is stored; true when it did.
    bool LockOperation();

    // ---- small relays (ViewRelays.cpp)
    intptr_t OnUserListDisplayMode(uint32_t message, uintptr_t wParam, intptr_t lParam);
    intptr_t OnUserListNaviOff(uint32_t message, uintptr_t wParam, intptr_t lParam);
    intptr_t OnUserSetViewMode(uint32_t message, uintptr_t wParam, intptr_t lParam);
    intptr_t OnUserKeyInputTarget(uint32_t message, uintptr_t wParam, intptr_t lParam);
    intptr_t OnUserTabDragStart(uint32_t message, uintptr_t wParam, intptr_t lParam);
    intptr_t OnUserHelpText(uint32_t message, uintptr_t wParam, intptr_t lParam);
    // After a page: the help strip shows what the pointer is over now, the version line over nothing.
    void ShowHelpUnderPointer();
    // WM_APP+0x09 (level, const std::wstring* the sender keeps): a line of the hub's log.
    intptr_t OnUserHubLogLine(uint32_t message, uintptr_t wParam, intptr_t lParam);
    // WM_APP+0x14 (level, std::wstring* made with new, this handler's to delete): a debug-monitor row.
    intptr_t OnUserDebugMonitorLine(uint32_t message, uintptr_t wParam, intptr_t lParam);
    intptr_t OnUserLogEvent(uint32_t message, uintptr_t wParam, intptr_t lParam);
    // Any thread: a log record for the view's thread (WM_APP+0x2B carries no pointer).
    void PostLogEvent(int level, const std::wstring& function, const std::wstring& message, int extra);
    struct LogEventRecord {
        int level;
        std::wstring function;
        std::wstring message;
        int extra;
    };

    // ---- the window set's looks (ViewScreenLayout.cpp): maximise emulation of the borderless frame,
    // a display window maximised or restored, brought to the front, the wallpaper chooser, a free
    // place for a logger button, the windows' surfaces cleared.
    void ToggleMaximize();
    void SaveWindowRect();
    void RestoreWindowRect();
    int MaximiseWindow(int window);
    int RestoreWindows();
    bool BringWindowToFront(int window, int other);
    std::wstring ChooseWallBitmap();
    kx::PointI FindFreeButtonPlace();
    void ClearWindowSurfaces();
    void FillSurfaceFrame(kx::ISurface* surface);
    void RefreshStretchLines(int all);
    // The stretch lines of a window's X-Y area (the drawers own them; made with the layout or when
    // the window first shows X-Y, each frame drawn on the X-Y drawer's present layer).
    void BindStretchLines(int window);
    void DropStretchLines(int window);

    // Printing (ViewPrint.cpp): the print colours (kinds 5 and 6, and 1 the screen copy, compose a
    // frame at width x height, -1 the client size) and the screen copy saved as a PNG file.
    void SetPrintColours(int white, int kind, int width, int height);
    // The screen copy as a PNG file the user names (the parts' save dialog); 1.
    int SaveScreenPng();
    bool SaveScreenCopy(const std::wstring& path, int white);
    // The print dialog's OK. Mode 1: the screen copy as a PNG file (copyPath, or the file the user
    // names through SaveScreenPng when none is given); otherwise a print through the system's print
    // dialog by the print settings (kinds 1 to 6). 1 when it went through, 0 when it stopped early.
    int PrintScreen(int mode, const std::wstring& copyPath = {});
    int PrintPicture(kx::IPrintJob& job, int kind, int white);
    int PrintWaveform(kx::IPrintJob& job, int window, CTabEx& tab, int white);
    // Asks whether to print that many pages (more than 100 are refused with their count); true: print.
    bool ConfirmPrintPages(int64_t pages);
    intptr_t OnFilePrintDirect(uint32_t message, uintptr_t wParam, intptr_t lParam);

    // Cursor and time-base conversions (ViewTimeBase.cpp): axis 0 the wave window, 1 the time line,
    // 3 the print window; window, tab and channel -1 the active, selected and current one.
    const stTimeBase* GetTimeBase(int axis, int window, int tab, int channel) const;
    void GetTimeBaseCopy(stTimeBase& out, int axis, int window) const;
    int64_t TimeToSampleIndex(int axis, int64_t time, int window, int tab, int channel) const;
    int64_t SampleIndexToTime(int axis, int64_t index, int window, int tab, int channel) const;
    int64_t FractionalSampleToAxis(double x, int axis, int window, int tab) const;
    int64_t PositionToTime(int axis, int64_t index, int window, int tab) const;
    int64_t GetLastDataPosition(int window, int tab, int channel) const;
    int SetScreenStart(int64_t position, int screen, int window, int tab);
    int ShowFromSample(int axis, int64_t position, int window, int tab, int follow);
    // A recorded tab's channels take their unit's record count.
    void RefreshTabDataCounts(CTabEx& tab) const;
    // Asks the selected logger's command queue for a new division (step 0 one row, 1..36 a row, 37
    // the maximum); a step out of the table is refused (0).
    int ChangeTimeDiv(int axis, int step, int direction, int window, int64_t position);
    // The smallest division at which the range first..last fits the axis's window (data tabs, axis
    // 0 or 1), asked with the range's start as anchor; the row, 0 when nothing was asked.
    int SetTimeDivAll(int axis, int64_t first, int64_t last, int window);
    int ZoomTimeIn(int axis, int window);
    int ZoomTimeOut(int axis, int window);
    // The division a request asked for (step 0 one row toward a larger row with direction 1, 1..36 a
    // row, 37 the present one again), back from the logger's queue on the view's thread: the tab's row
    // of the axis, its loggers' words and controllers, the anchor kept at its column
    // (ViewTimeDivision.cpp); 1, 0 when nothing could be applied.
    int ApplyTimeDivToTmpFiles(int window, int axis, int step, int direction, int64_t anchor, int64_t column);

    // Screen data (ViewScreenData.cpp): the block progress of a long read (1, or 0 without a cursor
    // control) and the connection windows' answers to finished reads.
    int SetReadBlocks(int blocks, int tab, int window, int timeLine);
    intptr_t OnUserScreenReadDone(uint32_t, uintptr_t wParam, intptr_t lParam);
    intptr_t OnUserBlockReadDone(uint32_t, uintptr_t wParam, intptr_t lParam);
    // Unit wParam took up the compressed split files of its file (the background worker): its
    // controllers' time bases follow the levels now open, and the screens showing it read again.
    intptr_t OnCompressedFilesTaken(uint32_t, uintptr_t wParam, intptr_t);
    intptr_t OnUserWindowRefresh(uint32_t, uintptr_t wParam, intptr_t);
    // WM_APP+0x29: a value typed into a scale strip's upper or lower label (ViewWindowDrawing.cpp);
    // other lines' values go to the line named at its start. -1 rejects a text that is no value.
    intptr_t OnUserScaleText(uint32_t message, uintptr_t wParam, intptr_t lParam);

    // ---------------------------------------------------------------- recorded screens
    // (ViewScreenRequests.cpp): the requests and inertial scrolling of a review tab's screens, the read
    // sizes, the reads in blocks with their progress, group reads and the cursor-range reads of the channel
    // list. Screens: 0 the wave window, 1 the time line, 2 the list's screen, 3 the print screen.
    int ProcessScreenRequests(int window, int force);
    // One step of a screen's inertial scrolling (screen -1: the requests of screens 0, 1 and 3).
    int ScrollInertiaStep(CTabEx* tab, int screen, int window);
    // A fling leaves a speed (axis points a frame) in a screen of the window's selected tab.
    void SetScrollSpeed(int window, int screen, int speed);
    int GetScrollSpeed(int window, int screen);
    // 1 when a read was asked (the screen's position changed since its last read).
    int RefreshScreenData(int window, int tab, int screen);
    int QueueScreenRead(CTabEx* tab, int window, int screen, int tabIndex);
    int64_t GetScreenReadSize(int window, int tab, int screen, int slot, int member);
    int64_t GetWaveReadSize(int window, int tab, int slot, int member);
    int64_t GetTimeLineReadSize(int window, int tab, int slot, int member);
    int64_t GetPrintReadSize(int window, int tab, int slot, int member);
    int ReadGroupScreen(CTabEx* tab, int window, int screen, int readMode);
    int RequestReplayCursorRange(int window, int tab, int flag);
    // Group tabs: each member logger's read over the same times.
    int QueueGroupCursorRangeRead(int window, int tab, int c, int d);
    // Stops the reads of a tab's screens after the block in flight (its unit's reading is asked to
    // end); the number of reads stopped.
    int CancelScreenReads(CTabEx* tab);
    // A screen's read is under way (its blocks not all answered).
    bool IsScreenReadActive(const CTabEx* tab, int screen);
    // The view's record of a tab's screens (made on first use, dropped with the tab).
    kx::TabScreenState& ScreenState(const CTabEx& tab);

    // One window's drawer area and time line brought to the newest data (axis -1 both, 0, 1).
    void ScrollWindowToEnd(int window, int axis);
    // X-Y and FFT windows: scroll alignment and the A/B pair rule of the cursors (window -1 active).
    void RefreshCursorOrder(int window);

    // ---------------------------------------------------------------- waveform display commands
    // (ViewWaveCommands.cpp): bands, wave kind, time axis, display and cursor moves, events, spans.
    int SetWaveSort(int type, int window, int tab);
    int ApplyWaveSortToTabs(int window, int tab);
    void RequestScaleRebuild(int window);
    void ChangeWaveType(int kind, int rebuild, int window, int tab);
    int SetTimeAxisMode(int mode, int window, int tab);
    int GetTimeAxisMode(int window, int tab);
    int MoveToPosition(int where);
    int MoveCursorA(int window);
    int MoveCursorB(int window);
    int CallCursor(int cursor, int axis);
    int ShowValueAtCursor(int axis, int window, int step);
    int JumpToEvent(int next);
    int MoveToMaxMin(int max);
    int SetTabCursorLink(int slot, int mode);
    int ZoomAllSpans(const void* origin);
    int ShiftAllSpans(const void* origin);
    void RefreshActiveChannelList();
    void SetAllTabsDrawStop(int value);
    intptr_t OnUserMoveCursor(uint32_t, uintptr_t wParam, intptr_t lParam);  // WM_APP+0x3B
    intptr_t OnUserDualBlock(uint32_t, uintptr_t wParam, intptr_t lParam);   // WM_APP+0x56

    // ---------------------------------------------------------------- window content, scrolling and time
    // division (ViewWindowContent.cpp)
    void ShowWindowContent(int kind, int rebuild, int window, int tab);
    void RestoreChannelStates(CTabEx* tab);
    void SetAllChannelModes(CTabEx* tab);
    // The row the command layer hands back (step 0 one row, 1..36 a row, 37 the present row again).
    // Any thread: a time division for the view's thread (WM_APP_TIME_DIV_REQUEST carries no pointer).
    struct TimeDivRequest {
        int window;
        int axis;
        int step;
        int direction;
        int64_t anchor;
        int64_t column;
    };
    void QueueTimeDivRequest(const TimeDivRequest& request);
    intptr_t OnUserTimeDivRequest(uint32_t, uintptr_t, intptr_t);
    intptr_t OnUserInfoRefresh(uint32_t, uintptr_t, intptr_t);
    void AlignScrollPosition(int window, int axis);
    void PlaceViewMarker(int window);
    intptr_t OnUserScrollKnob(uint32_t, uintptr_t wParam, intptr_t lParam);  // WM_APP+0x2C
    void ScrollButtonCommand(int window, CButtonEx* set, int command);
    // A click in a free-scrolling bar of the active window's wave area (0) or time line (1): its
    // screen moves by amount axis units (the pointer's distance from the knob); 0 when nothing moved.
    int ScrollByWheel(int area, double amount);
    // A key-input line's value other than a scale strip's (the line named at its start).
    intptr_t TakeKeyInputValue(uintptr_t wParam, intptr_t lParam);
    void SetScaleValueFromText(int which, int32_t value);
    int GetTabWidePane(int window) const;
    // Whether a pane's first set has the zoom toggle as its button 1.
    bool PaneHasZoomButton(int window, const CWindowEx* pane) const;
    void EnlargePane(int window, CWindowEx* pane, int value);
    void RestorePane(int window, CWindowEx* pane);
    void RefreshWidePane(int window);
    void TogglePane(int window, CWindowEx* pane, int value);
    int SetChannelDisplay(int window, int type);
    int IsTabValid(int window, int tab) const;
    int GetTabCursorSync() const;

    // ---------------------------------------------------------------- cursor positions, scrolling and screen
    // starts (ViewCursorOps.cpp); slots 0..9 of a window's cursors: Y-T A, B, T, -, E; time line A, B, T, V,
    // E.
    int64_t GetScreenStart(int screen, int window, int tab) const;
    int64_t CursorToTime(int axis, int slot, int window) const;
    int64_t GetWindowStartTime(int window) const;
    int64_t GetWindowEndTime(int window) const;
    int64_t GetCursorPosition(int slot, int window) const;
    int64_t GetWaveCursorA(int window) const;
    int64_t GetWaveCursorB(int window) const;
    int GetTimeLineCursorSlot(int index, int window) const;
    // 100-ns units from the logger's start of cursor "A" or "B" (empty: the active one); -1 none.
    int64_t GetCursorAbsoluteTime(int window, const std::wstring& name) const;
    int SetCursorPosition(int64_t position, int slot, int window, int follow);
    int64_t MoveWaveCursorA(int64_t position, int window);
    int64_t MoveWaveCursorB(int64_t position, int window);
    // The cursor to the sample a span (100-ns units) from the data's first sample reaches.
    bool SetCursorToElapsedTime(int keepAtEnd, int64_t span, int window, const std::wstring& name);
    int ScrollToCursor(int isA, int window);
    int MoveScreenToActiveCursor(int window);
    void RequestCursorRedraw();
    void SetActiveCursorLink(int mode);
    int SetScrollPosition(int axis, int64_t time, int window, int tab, int follow);
    int ApplyScrollKnob(int axis, double knob);
    int SetScreenStartFromAxis(int64_t time, int screen, int window, int tab);
    int SetTimeDivBetweenCursors(int window);
    int SetTimeDivMax(int window);
    // The raw value of a value text for a tab channel; -1 without its channel or settings.
    int32_t ParseChannelValueText(const std::wstring& text, int window, int tab, int channel) const;
    int SetScaleValue(int window, int channel, int allChannels, int32_t valueA, int32_t valueB);

    // ---------------------------------------------------------------- the display windows in the running
    // program (ViewLayout.cpp: layout objects, display modes, the window set; ViewWindowDrawing.cpp: the
    // drawers bound to the windows, one frame of the multi-window screen)
    // Mode 0 re-applies the current one; 2 the connection screen, 3 the display windows. Returns 1.
    int SetDisplayMode(int mode, int force);
    // The layout objects of display window 0..3 and its drawers' layers; 1, or 0 for a bad window.
    int CreateWindowLayout(int window);
    int DestroyWindowLayout(int window);
    // A new window split off the active one (side 1 left, 2 right, 3 above, 4 below); its index or -1.
    int AddWindow(int side);
    int DelWindow(int window);
    // Removes windows left without tabs and re-applies the display mode.
    int AdjustWindow();
    intptr_t OnUserAdjustWindow(uint32_t, uintptr_t, intptr_t);  // WM_APP+0x21
    // The screen of display mode 3 (drawMode 2 after a rebuild, 1 after a relayout, 0 otherwise).
    void DrawMultiWindowScreen(int drawMode);
    // One display window: 0 when its tab, window or drawer is missing, 1 otherwise.
    int DrawWindow(int window, int drawMode, int cursorsRedrawn);
    // The scale strips of the shown Y-T windows over the composed back buffer.
    void DrawWindowScales();
    // The lock picture over each window whose logger is under remote lockout.
    void DrawLockPictures();
    // The high-speed transfer's animation over each window whose logger's transfer runs, and what
    // the transfer asks of the view for it (ViewFastTransfer.cpp).
    void DrawTransferPictures();
    bool FindLoggerTab(int slot, kx::LoggerTabPlace& place) const;
    void DrawStripPicture(int window, int x, int y, int width, int height);
    // The service overlay over the frame (ViewDebugOverlay.cpp).
    void DrawDebugTables();
    // The screen window of the run mode (X-Y 2, FFT 3, else Y-T) and the time line of a window.
    CWindowEx* GetWaveDrawer(int window) const;
    CWindowEx* GetTimeLineWindow(int window) const;
    // The run mode of the window's selected tab (1 Y-T, 2 X-Y, 3 FFT), 0 without one.
    int GetWindowRunMode(int window) const;
    // The drawers of the four windows (made at their first use; gone at the shutdown).
    kx::CViewDrawers& Drawers();
    bool HasDrawers() const { return m_drawers != nullptr; }
    void DestroyWindowDrawers();
    // Every tab of the shown windows: its draw-stop flag (the menu's "stop drawing").
    void SetDrawStopAll(int stop);
    // The span adjust of the active window (the span-adjust command and a scale strip's button):
    // the Y-T drawer fits the spans of its tab's channels to the data at its next frame.
    int SpanAdjust();
    // ---------------------------------------------------------------- (end of the running display windows)

    // ---------------------------------------------------------------- the display windows' channel list,
    // status texts, cursors with their information texts and pen marks (ViewChannelList.cpp, ViewCursors.cpp)
    // Made at the first window layout; gone with the drawers at the shutdown.
    kx::CViewListParts& ListParts();
    bool HasListParts() const { return m_listParts != nullptr; }
    void DestroyListParts();
    // A window's share of a frame after its screens: status texts, channel list, pen marks, cursor texts.
    void DrawWindowPanels(int window, int drawMode, bool screenDrawn);
    // The channel information and alarm panes' texts (ViewInfoPanes.cpp).
    void DrawInfoPanes(int window);
    // The values at the cursors of a recorded tab for its channel list: the read between cursors A
    // and B queued on the logger's command layer (c 1: the values at both, 0: the statistics; d the
    // progress window of the statistics); again whenever the cursors moved since the last read.
    int QueueCursorRangeRead(int window, int tab, int c, int d);
    // The command layer a unit's reads go through: its own, or for a file in a logger's memory that
    // of the logger whose link it borrows; null without one.
    CSlaveCommand* GetReadCommandOfSlot(int slot);
    // The time axis labels of a Y-T window from its tab's time scale (ViewTimeAxis.cpp); advance:
    // the pixels its last live frame painted (they move the labels).
    int DrawTimeAxis(int window, int64_t advance);
    int RefreshListCursorRange(int window, int tab);
    // The cursors of a window (made with its layout, gone with it).
    void CreateWindowCursors(int window);
    void DestroyWindowCursors(int window);
    // The cursors' pointer step of a Y-T window (-1 all four) and their drawing over the back buffer.
    void UpdateWindowCursors(int cursorsRedrawn, int window);
    void DrawWindowCursors();
    // Which panes of a window (-1 all four) fit its size (the fit flags of its tab; 0), the panes
    // shown and hidden by them (the fit call's result), and the close-tab button (ViewPanes.cpp).
    int FitWindowPanes(int window);
    int WindowAutoOnOffSwitch(int window);
    void UpdateWindowButtons(int window);
    // ---------------------------------------------------------------- (end of the display windows' panels)

    // ================================================================ loggers in the main window
    // ViewConnection.cpp: the connection screen's logger buttons, connect clicks and slot statuses.
    // Registers a slot's unit and places its buttons; the new saved entry's index or -1.
    int BuildUnitButtons(int slot);
    // Hides a slot's buttons and closes it; the saved entry's index or -1.
    int RemoveDeviceEntry(int slot);
    // A click on a button of "Button_Connect" (set null: that set) or of a child set of it.
    void HandleConnectButton(CButtonEx* set, int index);
    int CloseSlot(int slot, int flag);
    void SetUnitIconMark(int slot, int flag);
    void SetUnitButtonLook(int slot, int look);
    // The consent to a slot's status change (1, 0 refused, -1 without a document) and its effects.
    int ApplySlotStatus(int slot, int status);
    // The connect state's look: the hub button's caption and the logger buttons' help texts.
    void ApplyConnectButtonLook(int state);
    // The slot's caption rebuilt from its table entry.
    void RefreshSlotCaption(int slot, int status);
    intptr_t OnUserBuildUnitButtons(uint32_t, uintptr_t wParam, intptr_t);
    intptr_t OnUserRemoveDeviceEntry(uint32_t, uintptr_t wParam, intptr_t);
    // The master table's restore pass on the view's thread: a failed entry's tab-manager entry freed
    // (lParam 1, wParam the index) or an answering slot's button mark cleared (lParam 0).
    intptr_t OnRestoreAnswer(uint32_t, uintptr_t wParam, intptr_t lParam);
    intptr_t OnUserAllReadPercent(uint32_t, uintptr_t wParam, intptr_t lParam);
    // ViewTabs.cpp: the tab manager, the four tab bars and the tabs of the loggers.
    void BuildTabManager();
    // Every logger tab's state into its saved entry (before the settings are saved).
    int StoreTabStates();
    void DestroyTabWindows();
    CTabWindowCtrlEx* GetTabWindows() const;
    int GetTabLimit() const;
    int CountOpenTabs() const;
    int AddTab(int window, int kind, int force);
    int DelTab(int window, int tab, int keep);
    int DeleteTabEntry(int window, int tab);
    CTabEx* FindTabOfSlot(int slot) const;
    // The recording's tab of a slot (the recording front's question); false when it has none.
    bool FindRecordingTab(int slot, int& tab, int& state, int& dataBlock) const;
    // Frees the data block that lists the tab's files (none: nothing); 1 when one was freed.
    int FreeTabDataBlock(int window, int tab);
    int FindTabDevice(int key) const;
    stDeviceEntry* GetTabDeviceEntry(int index);
    // Converted files of a data block (0..99) to open; wParam -1: the job has ended.
    intptr_t OnConvertedFiles(uint32_t, uintptr_t wParam, intptr_t lParam);
    intptr_t OnTabCameraImage(uint32_t, uintptr_t wParam, intptr_t lParam);
    // The camera pane of a Y-T window (ViewCamera.cpp): the tab's loaded picture of the cursor's
    // time with its capture time, or the no-picture mark; drawn when asked for (a new picture, a
    // step, the layout) and the request cleared. 0 when nothing was drawn.
    int DrawCameraSnapshot(int window);
    // A "Button_Camera" click: 0 and 2 a step back, 1 and 3 forward, by 1, 2, 5 or 10 pictures as
    // the button is held; the cursor goes to the picture's time. 0 when there is no picture to go to.
    int StepCameraSnapshot(int window, int button, int holdCount);
    // ViewRecordChain.cpp: group chains and the recording requests of the connection windows.
    int FindChainHeadSlot(int slot) const;
    int GetParentSlot(int slot) const;
    int FindLinkedSlot(int slot) const;
    int FindLastLinkedSlot(int slot) const;
    // The head of the slot's chain; a connected unit in no chain becomes a head of its own.
    int OwnChainHead(int slot);
    int AddChainHead(int slot);
    int RemoveChainHead(int slot);
    int SetSlotLink(int slot, int target);
    int UnlinkSlot(int slot);
    int SplitDualSamplingChains();
    int StopGroupRecording(int slot);
    intptr_t OnUserRecording(uint32_t, uintptr_t wParam, intptr_t lParam);
    // A member's recording state from the recording front: 2 prepared to start (its PC data file,
    // named by the start checks, begins on its main temporary-file controller), 0 stopped (the
    // file is finished).
    void SetSlotRecordingState(int slot, int state);
    // The posted request of a connection window (WM_APP+0x49); the record stays the caller's.
    int RunRecordingRequest(int stop, int slot, CSlaveTable* replyWindow, uint32_t replyMessage);
    // ViewDroppedFiles.cpp: files dropped on the view or passed to the program.
    void OpenPassedFile(int displayMode, const std::wstring& path);
    void OpenDroppedFiles(const std::vector<std::wstring>& paths);
    // The file of a review tab replaced (window -1 the active one, tab -1 its selected one; an
    // empty path lets the user pick it; noConfirm 0 asks first); nonzero when the tab shows it.
    int ChangeFileReview(const std::wstring& path, int window, int tab, int noConfirm);

    // ViewConnectionSequence.cpp: the connection sequence (WM_APP+0x40) and its small messages.
    intptr_t OnConnectionSequence(uint32_t, uintptr_t wParam, intptr_t lParam);
    intptr_t OnShowTextMessage(uint32_t, uintptr_t wParam, intptr_t);
    intptr_t OnReconnectAction(uint32_t, uintptr_t wParam, intptr_t lParam);
    intptr_t OnFreeRunControl(uint32_t, uintptr_t wParam, intptr_t lParam);
    intptr_t OnRetryLogClosed(uint32_t, uintptr_t wParam, intptr_t lParam);
    intptr_t OnReconnectLogClosed(uint32_t, uintptr_t wParam, intptr_t lParam);
    // Step 0..5, 10 (one saved entry: index) or -1 (interruption); 0 without table or hub.
    int RunConnectionSequence(int step, int index);
    // A saved entry's tab state onto a tab; 0 when it was not applied (no tab, no connection window
    // or settings, saved settings that do not fit the connected logger).
    int RestoreViewCondition(CTabEx* tab, const stDeviceEntry& entry);
    // The panes the user had switched on and off, as a saved entry keeps them; true when any changed.
    bool ApplySavedPanes(CTabEx& tab, const stEntryView& view);
    int RestoreGroupCondition(CTabEx* tab, const stDeviceEntry& entry);
    // The group tab of a saved group entry with its connected members (an existing one is kept).
    CTabEx* RestoreGroupTab(const stDeviceEntry& entry);
    int RemoveEmptyGroupTabs();
    // The slot of the tab manager's entry of that dual-sampling key and DCF (status flag 1: status 7).
    int FindEntryByKey(const std::wstring& key, int dcf, int statusFlag) const;
    std::optional<stDeviceEntry> CopySavedEntry(int index);
    // The settings' saved entry (0..99) of the tab manager's entry of that index, or -1.
    int SavedEntryOfUnit(int managerIndex);
    // The end of step 5: the review tabs of a dual-sampling list find their pair again; the pairs.
    int RestoreDualSamplingLinks();
    CTabEx* FindTabOfEntry(const stDeviceEntry& entry, bool openOnlyForReplays);
    void NoteRestoreFailure();
    // ViewTabBar.cpp: the tab bars' buttons, tab copies and moves, the tab drop, the user's delete.
    // One button per tab in each shown window: placed, sized to the bar and captioned.
    int UpdateTabButtons();
    // The tab buttons of every window again, each marked with its tab's read state (window: the one
    // in focus).
    void UpdateTabStatus(int window);
    // The start-up windows of a layout kind (2 to 8) from one group tab; the saved kind
    // (MultiWindowSet) after an automatic connection's start.
    int BuildInitialWindows(int kind);
    void ApplyMultiWindowSet();
    // The set of a button message when it is "Button_Connect" or a child set of one of its buttons;
    // null otherwise (the pointer is compared, never followed).
    CButtonEx* FindConnectButtonSet(const void* set) const;
    // A press at view point x, y on a button of the connection screen: its click; false elsewhere.
    bool ClickConnectScreen(int x, int y);
    int ConfirmTabDelete();
    int CopyTab(int fromWindow, int fromTab, int toWindow, int toTab, int force);
    int MoveTab(int fromWindow, int fromTab, int toWindow, int toTab);
    // A new group tab in the target window (-1 the active one) of the source tab's marked channels
    // (channel flag 0) or of all of them (1); no source (-1): an empty group. Its index, -1 when
    // none could be made (text 1145 at the tab limit).
    int ChMainCopy(int fromWindow, int fromTab, int toWindow, int channelFlag, int force);
    // The same of the active window's current tab into the right (lower) neighbour of a window,
    // made when missing.
    int ChRLCopy(int window);
    int ChULCopy(int window);
    int CopyChannelsToNeighbour(int window, bool right);
    // The marked channels of a tab (-1: the active window, its selected tab) dropped as a channel
    // drag released on target would drop them: 9, 11, 12 the copy buttons, 10 the trash, 5..8 the
    // display window (target - 5). 1 when something was done.
    int DropMarkedChannels(int target, int fromWindow, int fromTab);
    // Into the first window of a right (lower) neighbour's layout code, else a new window there;
    // only a copy asks for a free place first (text 1145).
    int CopyTabToRight(int window, int tab);
    int CopyTabToLower(int window, int tab);
    int MoveTabToRight(int window, int tab);
    int MoveTabToLower(int window, int tab);
    int CopyOrMoveToNeighbour(int window, int tab, bool right, bool move);
    int FindNeighbourWindow(int window, bool right) const;
    // Whether the move command applies to the window under the pointer (the active one without).
    int CanMoveTabRight() const;
    int CanMoveTabLower() const;
    int CanMoveTab(bool right) const;
    // WM_APP+0x1F: a dragged tab released on the drop target the pointer handling left in
    // m_nTabDropTarget (1..4 a new window, 5..8 window + 5, 10 the trash, 11..14 the neighbours).
    intptr_t OnUserTabDrop(uint32_t, uintptr_t wParam, intptr_t lParam);
    // The first tab (windows 0..3 in order) of that name (its key), or null.
    CTabEx* FindTabByName(const std::wstring& name) const;
    // The tabs of the logger files read through the slot's link (-1: the selected logger's); 1
    // unless a deletion failed. WM_APP+0x5B: the slot's logger began to record.
    int CloseDriveReplayTabs(int slot);
    intptr_t OnUserTabCleanup(uint32_t, uintptr_t wParam, intptr_t);
    // ViewConnectScreen.cpp: the connection screen's lines and labels (draw mode 0 draws nothing),
    // its buttons moved to a new size (-1: the present one), the icon cells of loggers and tabs.
    void DrawConnectionScreen(int drawMode);
    void RescaleConnectButtons(int width, int height);
    // The connection window over the area the base window leaves it (ViewFrame.cpp).
    void LayoutConnectScreen();
    kx::PointI GetUnitIconCell(int slot, int kind, int flag);
    void SetUnitButtonIcon(int slot, int kind);
    // The tabs of a shown display window (0 for a window not shown).
    int CountOpenTabs(int window) const;
    // ViewButtonDrag.cpp: the connection screen's buttons dragged and dropped.
    // The pointer over the connection screen: a press arms a logger button's or label's drag (other
    // buttons click at once), a held move drags it, the release drops it or clicks; true when taken.
    bool PointerOnConnectScreen(uint32_t message, uintptr_t wParam, int x, int y);
    void FollowConnectPointer(int button, int x, int y);
    intptr_t OnUserButtonDrag(uint32_t, uintptr_t wParam, intptr_t lParam);
    intptr_t OnUserButtonDrop(uint32_t, uintptr_t wParam, intptr_t lParam);
    void DropConnectButton(int index);
    // The hub (179), the slot of the logger a label lies on, or -1.
    int HitTestLabelButton(int button);
    void PlaceLabelButton(int slot);
    // A paired file unit's partner disconnected too (close 1: both slots closed); 1 when it had one.
    int DisconnectPairPartner(int slot, int close);
    CWindowEx* FindWindowOfSet(const void* set) const;
    // ================================================================ (end of the loggers' block)

    // ================================================================ members (shared by all groups)

    // WM_APP+0x32 brings the FFT drawing's capture to the file commands' waiting export
    // (ViewCommandsReview.cpp).
    intptr_t OnUserCsvAnalysisDone(uint32_t, uintptr_t wParam, intptr_t);
    intptr_t OnUserLoggerFileOpened(uint32_t, uintptr_t wParam, intptr_t);

    // ---- data search (ViewSearch.cpp): the search dialog's context for a tab, the search on the
    // dialog's worker from the active cursor, and the cursor's move to a find (the view's thread).
    // Cursor 0 is A, 1 is B.
    kx::SearchContext MakeSearchContext(CTabEx& tab);
    int64_t SearchTabData(CTabEx* tab, const std::atomic<int>& cancel, int direction, int cursor,
                          kx::ISearchProgress* progress);
    int MoveCursorToFind(CTabEx* tab, int64_t position, int cursor);

    // WM_APP_LINK_LOGS: the link logs' windows made or ended on the view's thread (ViewLinkLog.cpp).
    intptr_t OnUserLinkLogs(uint32_t, uintptr_t, intptr_t);

private:
    friend struct ViewTestAccess;  // the view's tests (app/view/tests/ViewTestAccess.h)
    // kx::IWaveDrawHost (the wave-draw thread).
    void AdvanceFrameCounter() override;
    kx::WaveDrawMotion Motion() const override;
    bool IsRedrawPending() const override { return m_redraws.IsPending(); }
    void AddRedrawBits(int bits) override { m_redraws.Raise(bits); }
    void RaiseRedraw() override;
    void PostFrame() override { PostRedraw(); }
    bool SampleProcessorLoad(double& load) override;
    void EmptyTempFolder();
    void DeleteWindowRecordObjects(WindowRecord& record);
    void SetPressState(uintptr_t flags);

    // ================================================================ members, in the order of the sections
    // above
    std::array<Caption, 2> m_captions;
    std::array<double, 4> m_knobTargets{};
    std::array<int, 4> m_nShownTab{-1, -1, -1, -1};
    std::array<int, 4> m_nShownRunMode{0, 0, 0, 0};
    int m_bTabRefreshLock = 0;
    std::array<int, 3> m_PendingClickTarget{-1, -1, -1};
    int m_bTabDragging = 0;
    int m_nTabDropTarget = 0;
    int m_bNaviShown = 0;
    int m_bListNaviShown = 0;
    // The printer page (printable width and height) while a printer context is open.
    std::optional<kx::SizeI> m_printerPage;
    std::mutex m_logEventLock;
    std::vector<LogEventRecord> m_logEvents;
    kx::RectI m_rcSavedWindow{};
    kx::PointI m_ptNextButtonPlace{10, 50};
    uint32_t m_colourGrid = 0x404040;  // the grid pen of the windows' surfaces
    int m_bPrintColours = 0;
    // The control panel's yellow-grid button (0/1): while on, a newly loaded camera picture also
    // redraws its tab's waves.
    int m_nYellowGrid = 0;
    CWindowEx* m_pPrintWindow = nullptr;  // "Window_WavePrint" while a waveform print runs
    std::unordered_map<uint64_t, kx::TabScreenState> m_screenStates;
    int m_bCursorLock = 0;
    std::mutex m_timeDivLock;
    std::vector<TimeDivRequest> m_timeDivRequests;
    // The key-input line the toolkit named (WM_APP+0x28); only compared with the set a message names.
    CTextEx* m_pKeyInputText = nullptr;
    int m_nKeyInputLine = -1;
    std::array<int, 4> m_lockedWindows{};
    std::unique_ptr<kx::CViewDrawers> m_drawers;  // made at their first use (ViewWindowDrawing.cpp)
    int m_bDrawStopAll = 0;
    std::unique_ptr<kx::CViewListParts> m_listParts;
    std::array<int, 4> m_nWindowPlacement{};
    int m_nMaximisedWindow = -1;
    std::atomic<int> m_bScreenHold{0};
    kx::CMouseStillRule m_mouseStill;
    kx::DividerRecord m_dividers;
    std::function<uint32_t()> m_inputTick;
    std::thread::id m_uiThread = std::this_thread::get_id();
    // The tab manager, the tab bars and their hosts (ViewTabSet.h).
    std::unique_ptr<kx::CViewTabSet> m_tabs;
    int m_bFirstReady = 0;                  // a unit or file became ready in this run
    std::array<int, 50> m_nUnitIconMark{};  // the mark of a logger button (automatic connection)
    int m_nConnectPress = -1;               // the button pressed on the connection screen
    kx::PointI m_ptConnectPress;
    uint32_t m_dwConnectPressTick = 0;
    bool m_bConnectDragging = false;
    std::array<int, 50> m_nPairBusy{};
    // Links.
    CTessaviewDoc* m_pDocument = nullptr;
    CDataEx* m_pDataEx = nullptr;
    // Screen objects.
    std::unique_ptr<CTextReader> m_pTextReader;
    std::unique_ptr<CWindowExCtrl> m_pWindowExCtrl;
    CWindowEx* m_pWindowBase = nullptr;
    CWindowEx* m_pWindowConnect = nullptr;
    CWindowEx* m_pWindowNavi = nullptr;
    CWindowEx* m_pWindowConText = nullptr;
    CButtonEx* m_pLogoButtons = nullptr;
    CButtonEx* m_pConnectButtons = nullptr;
    CTextEx* m_pBaseTexts = nullptr;
    std::unique_ptr<CHelpEx> m_pHelp;
    std::unique_ptr<kx::ISurface> m_pViewSurface;
    std::unique_ptr<kx::ISurface> m_pViewExSurface;
    std::unique_ptr<BitmapImage> m_pSystemBitmap;
    std::unique_ptr<BitmapImage> m_pGridBitmapB;
    std::unique_ptr<BitmapImage> m_pGridBitmapW;
    uint32_t m_colourPanel = 0;
    uint32_t m_colourWhite = 0;
    std::unique_ptr<BalloonHelpCtl> m_pBalloonCtl;
    std::unique_ptr<BitmapImage> m_wallpaper;  // bound to the connection screen's wallpaper layer
    kx::SizeI m_wallpaperPainted{};            // the layer size it was stretched to
    int64_t m_wallpaperProbe = -1;             // its centre pixel as painted
    bool m_bPrintPreview = false;              // the print under way goes to the preview
    std::unique_ptr<CTextEx> m_pMeasureText;
    std::unique_ptr<kx::IFontObject> m_Font;
    kx::stLogFont m_LogFont;
    std::array<int, 3> m_nHitRegion{-1, -1, -1};
    std::array<WindowRecord, 4> m_WindowRecord{};
    // Recording.
    std::unique_ptr<CRecording> m_pRecording;
    // State words.
    std::atomic<int> m_nDisplayMode{0};
    kx::CViewRedraws m_redraws;
    std::atomic<int> m_nModalState{0};
    int m_nPulseLayer = -1;
    std::atomic<int> m_nPulseRadius{-1};
    kx::ISurface* m_pConnectLineSurface = nullptr;
    int m_nMaxTab = 34;
    kx::SizeI m_szStdLabel;
    kx::SizeI m_szStdTrash;
    int m_bInitialUpdateDone = 0;
    int m_bDestroying = 0;
    int m_bNoSaveOnExit = 0;
    std::wstring m_strRestartArgs;
    std::vector<std::wstring> m_firstStartFiles;  // the data files passed to the very first start
    int m_bFirstStartRestart = 0;
    int m_bSettingsInitRequested = 0;
    int m_bReviewFileChanging = 0;
    int m_bDrawLock = 0;
    std::array<int, 20> m_nChainHead{};
    // The processor-load counter (opened by the constructor).
    std::unique_ptr<kx::IProcessorLoad> m_pProcessorLoad;
    kx::IViewSystem& m_system;
    kx::IViewDialogs& m_dialogs;
    kx::IWindowPortFactory& m_portFactory;
    kx::ILinkFactory* m_links;
    std::unique_ptr<kx::CViewPorts> m_ports;
    // The view's owned parts (the log windows first: the others' threads may log until they end).
    std::unique_ptr<kx::CViewLogWindows> m_logWindows;
    std::unique_ptr<kx::CViewFileCommands> m_fileCommands;
    std::unique_ptr<kx::CViewConnectionPass> m_connection;
    std::unique_ptr<kx::CViewFftPage> m_fftPage;
    std::unique_ptr<kx::CViewAgingScript> m_aging;
    std::unique_ptr<kx::CViewLinkLogs> m_linkLogs;
    std::unique_ptr<kx::CViewDataBlocks> m_dataBlocks;
    std::unique_ptr<kx::CViewMenus> m_menus;
    std::unique_ptr<kx::CViewDataSearch> m_dataSearch;
    std::unique_ptr<kx::CViewFrameDrag> m_frameDrag;
    std::unique_ptr<kx::CViewRequestThread> m_requests;
    std::unique_ptr<kx::CViewWaveDrawThread> m_waveDraw;
    std::unique_ptr<CAppGateway> m_pGateway;  // the document keeps the pointer
    const char* m_lastHandler = "";
    int m_bBalloonMade = 0;
    std::vector<std::unique_ptr<kx::ISurface>> m_windowSurfaces;
};

// The document: the gateway and the master table the view's initial update makes.
class CTessaviewDoc {
public:
    CAppGateway* m_pAppGateway = nullptr;
    CMasterTable* m_pMasterTable = nullptr;
};

// The version the notice compares with the setting FastInformation ("2.72").
std::wstring TessaviewVersionText();
