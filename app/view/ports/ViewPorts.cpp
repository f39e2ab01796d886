// The view's adapters: one per seam, each a few lines over the view and the shared port. "None"
// answers name, beside them, the area that will give the real one.
#include "app/view/ports/ViewPorts.h"
#include "app/view/ViewConnectionPass.h"
#include "app/view/ViewLinkLogs.h"
#include "app/view/ViewLogWindows.h"
#include "app/view/ViewLoggerRules.h"
#include "app/view/ViewMenus.h"
#include "app/view/ViewStateParts.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>

#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewFileCommands.h"
#include "app/view/ports/DualSamplingPort.h"
#include "app/view/ports/FileCommands.h"
#include "app/view/ports/FileWindows.h"
#include "app/view/ports/MenuHostPort.h"
#include "app/view/ports/ShortcutHostPort.h"
#include "connections/FastTrans.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/CompressFile.h"
#include "core/hub/DataEx.h"
#include "core/util/FileIo.h"
#include "datafiles/Calvix.h"
#include "datafiles/replay/Review.h"
#include "devicelink/dispatch/DeviceCommand.h"
#include "fileheader/FileHeaderEx.h"
#include "menus/ContextController.h"
#include "menus/ControlPanel.h"
#include "pages/MainMenu.h"
#include "pages/SettingPageMakers.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "tabs/TabStateStore.h"
#include "tabs/TabWindowEx.h"
#include "tabs/chlist/ChListEx.h"
#include "tabs/model/DeviceManager.h"
#include "uikit/BalloonHelp.h"
#include "uikit/ButtonEx.h"
#include "uikit/HelpEx.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"

namespace kx {

namespace {

constexpr uint32_t kMbOk = 0x0;
constexpr uint32_t kMbOkCancel = 0x1;
constexpr int kIdOk = 1;
constexpr int kModuleListPage = 13;  // the settings page of the module list (the amplifier viewer)

CMasterTable* TableOf(const CTessaviewView& view) {
    return view.GetMasterTable();
}

}  // namespace

// ================================================================ the shared port

bool CViewPort::PostViewMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // A frame asked for by anyone (the table of loggers names itself in wParam: the frame is the same).
    if (message == kx::WM_APP_REDRAW) {
        m_view.PostRedraw();
        return true;
    }
    return m_view.System().PostToView(message, wParam, lParam);
}

intptr_t CViewPort::SendViewMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return m_view.System().SendToView(message, wParam, lParam);
}

void CViewPort::AddDebugLog(const std::wstring& text) {
    m_view.AddDebugLog(text);
}

void CViewPort::SetRedrawFlag() {
    m_view.Redraws().AskRebuild();
    m_view.Redraws().RaiseIfIdle(1);
}

void CViewPort::PushRamSaveEvent(int value) {
    std::lock_guard<std::mutex> hold(m_stackLock);
    m_ramSaveEvents.push_back(value);
}

bool CViewPort::PopRamSaveEvent(int& value) {
    std::lock_guard<std::mutex> hold(m_stackLock);
    if (m_ramSaveEvents.empty()) return false;
    value = m_ramSaveEvents.back();
    m_ramSaveEvents.pop_back();
    return true;
}

bool COwnerPort::Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return m_port.PostViewMessage(message, wParam, lParam);
}

intptr_t COwnerPort::Send(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return m_port.SendViewMessage(message, wParam, lParam);
}

// ================================================================ the toolkit's view

class CUiViewPort : public IUiView {
public:
    explicit CUiViewPort(CViewPort& port) : m_port(port), m_view(port.View()) {}
    bool PostViewMessage(uint32_t m, uintptr_t w, intptr_t l) override {
        return m_port.PostViewMessage(m, w, l);
    }
    intptr_t SendViewMessage(uint32_t m, uintptr_t w, intptr_t l) override {
        return m_port.SendViewMessage(m, w, l);
    }
    int GetFrameCounter() const override { return m_port.FrameCounter(); }
    // The print-colours flag: 1 while the screen is drawn for a print or the screen copy.
    bool IsPrinting() const override { return m_view.IsPrintColourOn(); }
    // The program draws every label on its own ground: it has no plain-draw mode.
    int GetPlainDrawMode() const override { return 0; }
    void SetRedrawFlag() override { m_port.SetRedrawFlag(); }
    bool IsConnectionWindowMode() const override { return m_view.DisplayMode() == 2; }
    void RaiseRedrawBit(int bit) override { m_view.Redraws().Raise(bit); }
    // Radio buttons wait while a pop-up menu or a settings page is up (read while a frame is drawn:
    // the state the view's thread noted).
    int GetMenuFlag() const override {
        return m_view.Menus().WasOpenSeen() || m_view.Menus().IsPageOpen() ? 1 : 0;
    }
    // A resting pointer opens an entry of a pop-up window once, however many of the pointer's
    // paths report it; other sets' buttons of such an index are no entries.
    void OpenPopupMenu(int id, int hover) override {
        const CContextController* popups = m_view.Menus().Controller();
        const CWindowExCtrl* table = m_view.WindowTable();
        if (popups == nullptr || table == nullptr || !popups->IsPopupWindow(table->GetHoverWindow())) return;
        if (hover == 1 && !m_view.Menus().Hover(id)) return;
        m_view.OpenPopupMenu(id, hover);
    }
    void ScrollByWheel(int area, double amount) override { m_view.ScrollByWheel(area, amount); }
    // The key-input line the toolkit named at its start (WM_APP+0x28; cleared at its end).
    CTextEx* GetCurrentInputSet() const override { return m_view.KeyInputText(); }
    int GetCurrentInputLine() const override { return m_view.KeyInputText() ? m_view.KeyInputLine() : -1; }
    bool HasActiveTab() const override { return m_view.GetTab(-1, -1) != nullptr; }
    int GetActiveTabType() const override { return view::ActiveTabType(m_view); }
    // The compact list (1) shows its channel's information itself.
    int GetActiveTabDisplayValue() const override { return view::ActiveTabListKind(m_view); }
    int GetActiveTabFastTransState() const override { return view::ActiveTabFastTransState(m_view); }
    std::wstring FormatActiveTabChannelInfo(bool pointed) const override {
        return view::ActiveTabChannelInfo(m_view, pointed);
    }
    void SetTabKnobMoved() override {
        if (CTabEx* tab = m_view.GetTab(-1, -1)) tab->knobMoved = 1;
    }
    void ResetLimitedScreenPosition(int screen) override { view::ResetLimitedScreen(m_view, screen); }
    void RequestCurrentTabScreensRedraw() override {
        if (CTabEx* tab = m_view.GetTab(-1, -1)) tab->SetScreenRedraw(1, -1);
    }
    int GetSlotStatus(int slot) const override {
        CMasterTable* table = TableOf(m_view);
        return table ? table->GetSlot(slot).ST : 0;
    }
    int GetSlotInterfaceKind(int slot) const override {
        CMasterTable* table = TableOf(m_view);
        return table ? table->GetSlot(slot).IF : 0;
    }
    bool IsMainFrameMaximized() const override {
        return m_view.Hub() && m_view.Hub()->GetIniFile()->MaxSizeFlag == 1;
    }
    BalloonHelpCtl* GetBalloonHelpCtl() const override { return m_view.BalloonHelp(); }
    CHelpEx* GetHelpScreen() const override { return m_view.HelpScreen(); }
    bool IsHelpScreenShown() const override { return m_view.HelpScreen() != nullptr; }
    CWindowExCtrl* GetWindowTable() const override { return m_view.WindowTable(); }

private:
    CViewPort& m_port;
    CTessaviewView& m_view;
};

// ================================================================ the hub's view and view state

class CHubViewPort : public IHubView {
public:
    explicit CHubViewPort(CViewPort& port) : m_port(port), m_view(port.View()) {}
    intptr_t SendViewMessage(uint32_t m, uintptr_t w, intptr_t l) override {
        return m_port.SendViewMessage(m, w, l);
    }
    bool PostViewMessage(uint32_t m, uintptr_t w, intptr_t l) override {
        return m_port.PostViewMessage(m, w, l);
    }
    void RequestWindowRedraw(int kind, int window) override { m_view.RequestWindowRedraw(kind, window); }
    void SetRedrawFlag() override { m_port.SetRedrawFlag(); }
    int GetPrintColorFlag() const override { return (m_view.IsPrintColourOn() ? 1 : 0); }
    int GetDisplayMode() const override { return m_view.DisplayMode(); }
    bool HasTabManager() const override { return m_view.GetTabDeviceManager() != nullptr; }
    int GetActiveTabWindow() const override { return m_view.GetActiveWindowIndex(); }
    int FindTabDevice(int key) const override { return m_view.FindTabDevice(key); }
    stDeviceEntry* GetTabDeviceEntry(int index) override { return m_view.GetTabDeviceEntry(index); }
    void RememberCurrentLayoutWindow() override {
        if (CWindowExCtrl* table = m_view.WindowTable()) table->SetRememberedWindow(table->GetHoverWindow());
    }
    void ShowBalloonHelp(int kind, int x, int y) override {
        if (CBalloonHelp* balloon = GetBalloonHelp()) balloon->ShowForRegion(kind, x, y);
    }
    // The PC and trash icons' layout: the connection screen's window.
    bool GetLayoutMetrics(stLayoutMetrics& metrics) const override {
        return view::ConnectLayoutMetrics(m_view, metrics);
    }
    bool GetButtonExtent(int button, int& width, int& height) const override {
        return view::ConnectButtonExtent(m_view, button, width, height);
    }
    // The debug command page by name (the program's dialog; natively "not yet").
    void RunDebugCommandDialog() override { RunNamedPage(m_view, L"Debug command", 0); }
    void* GetWindowHandle() const override { return m_view.System().ViewHandle(); }

private:
    CViewPort& m_port;
    CTessaviewView& m_view;
};

class CViewStateHostPort : public IViewStateHost {
public:
    explicit CViewStateHostPort(CViewPort& port) : m_view(port.View()) {}
    // The PC and trash icons and the loggers' buttons (connection screen).
    bool GetLayoutButtonPos(int button, stIntPoint& pos) const override {
        return view::ConnectButtonPos(m_view, button, pos);
    }
    void SetLayoutButtonPos(int button, const stIntPoint& pos) override {
        view::PlaceConnectButton(m_view, button, pos);
    }
    void ResetTrashButton() override { view::ResetTrashButton(m_view); }
    bool GetDeviceButtonPos(int slot, stIntPoint& pos) const override {
        return view::IsLoggerSlot(slot) && view::ConnectButtonPos(m_view, slot, pos);
    }
    // The settings' maximised frame covers its monitor's work area at the start, with the buttons'
    // maximised look; otherwise the frame goes back to its saved rectangle.
    void SaveWindowRect() override {
        // The saved rectangle is the one a restore goes back to.
        const stIntRect& saved = m_view.Hub() ? m_view.Hub()->GetIniFile()->WindowRect : stIntRect{};
        if (saved.right > saved.left && saved.bottom > saved.top)
            m_view.System().SetMainWindowRect({saved.left, saved.top, saved.right, saved.bottom});
        m_view.SaveWindowRect();
    }
    void RestoreWindowRect(const stIntRect& rect) override {
        m_view.SetSavedWindowRect({rect.left, rect.top, rect.right, rect.bottom});
        m_view.RestoreWindowRect();
    }
    // While maximised, the rectangle the frame goes back to (the work area would be kept as its
    // normal size otherwise).
    bool GetMainWindowRect(stIntRect& rect) const override {
        RectI r;
        const RectI& kept = m_view.SavedWindowRect();
        const bool zoomed = m_view.Hub() && m_view.Hub()->GetIniFile()->MaxSizeFlag == 1;
        if (zoomed && kept.right > kept.left && kept.bottom > kept.top)
            r = kept;
        else if (!m_view.System().GetMainWindowRect(r))
            return false;
        rect = {r.left, r.top, r.right, r.bottom};
        return true;
    }
    int GetAutoConnectFlag() const override { return m_view.Connection().AutoConnectFlag(); }
    int GetWindowLayoutKind() const override {
        return m_view.Hub() ? m_view.Hub()->GetIniFile()->MultiWindowSet : 0;  // window management
    }
    bool IsReviewFileChanging() const override { return m_view.IsReviewFileChanging(); }
    bool HasWindowOrTab(int slot) const override { return m_view.FindTabOfSlot(slot) != nullptr; }
    bool IsDeviceShownInTab(int slot) const override { return m_view.FindTabOfSlot(slot) != nullptr; }
    // What a saved entry takes from its connected logger (slot status changes).
    bool GetSlotEntryState(int slot, stSlotEntryState& state) const override {
        return view::SlotEntryState(m_view, slot, state);
    }
    bool GetSlotRecordingState(int slot, stSlotRecordingState& state) const override {
        return view::SlotRecordingState(m_view, slot, state);
    }
    void CloseDuplicateSlot(int slot) override {
        CMasterTable* table = TableOf(m_view);
        if (table == nullptr) return;
        if (table->Port()) table->Port()->Send(WM_APP_CLOSE_SLOT, static_cast<uintptr_t>(slot), 0);
        table->SetSlotStatus(slot, 0);
    }

private:
    CTessaviewView& m_view;
};

// ================================================================ the connections

class CConnectionViewPort : public IConnectionView {
public:
    explicit CConnectionViewPort(CViewPort& port) : m_port(port), m_view(port.View()) {}
    int GetConnectButtonState() const override { return m_view.Connection().State(); }
    void SetConnectButtonState(int state) override { m_view.SetConnectButtonState(state); }
    int GetAutoConnectCopy() const override { return m_view.Connection().AutoConnectFlag(); }
    bool IsConnectStartSettled() const override { return m_view.Connection().IsStartSettled(); }
    void AddDebugLog(const std::wstring& text) override { m_port.AddDebugLog(text); }
    // A first read's unit line; a pass with no message yet ends with "a restore failed".
    void AppendConnectLog(const std::wstring& label) override {
        m_view.Connection().AppendLog(label);
        m_view.Connection().NoteResult(1660);
    }
    void CloseStaleSlots() override { m_view.Connection().CloseStaleSlots(); }
    void DeleteErrorIcons() override { m_view.Connection().Finish(1); }
    bool IsConnectionSequenceActive() const override {
        return m_view.Connection().IsConnecting() || m_view.Connection().IsRequested();
    }
    void ClearConnectionState() override { m_view.Connection().SetState(1); }
    int GetTabLimit() const override { return m_view.MaxTab() - (m_view.Connection().IsRequested() ? 0 : 4); }
    int FindLinkedSlot(int slot) const override { return m_view.FindLinkedSlot(slot); }
    // A file tab's key holds its path; a key that is a path already stays one.
    std::wstring ParseFileKey(const std::wstring& key) const override {
        const std::wstring path = CTabDeviceManager::ParseFileKey(key);
        return path.empty() ? key : path;
    }
    // The restore pass runs on the master table's worker: its answers go to the view's thread.
    void ClearSlotButtonFlag(int slot) override {
        m_port.PostViewMessage(WM_APP_RESTORE_ANSWER, static_cast<uintptr_t>(slot), 0);
    }
    void ClearTabEntry(int index) override {
        m_port.PostViewMessage(WM_APP_RESTORE_ANSWER, static_cast<uintptr_t>(index), 1);
    }
    int GetSelectedSlot() const override {
        const CTabEx* tab = m_view.GetTab(-1, -1);
        return tab ? tab->GetChannelDevice(-1) : -1;
    }
    std::unique_ptr<ILinkDebugLog> CreateLinkDebugLog(int slot) override {
        return m_view.LinkLogs().MakeLinkDebugLog(slot);
    }
    bool IsConversionDialogOpen() const override { return m_view.FileCommands().IsConvertDialogOpen(); }
    // Asked on the connection windows' workers: what the view's thread noted last.
    bool IsAmpViewerShownFor(int slot) const override {
        return m_view.Menus().IsPageOpenFor(kModuleListPage, slot);
    }
    bool IsCommandMenuOpen() const override { return m_view.Menus().WasOpenSeen(); }
    void RedrawAllWindows() override { m_view.RequestWindowRedraw(1, -1); }
    void RefreshSlotTab(int slot) override { view::RefreshSlotTab(m_view, slot); }
    int CountTabsOfSlot(int slot) const override { return view::CountTabsOfSlot(m_view, slot); }
    void DeleteTabOfSlot(int slot) override { view::DeleteTabsOfSlot(m_view, slot); }
    void PushRamSaveEvent(int value) override { m_port.PushRamSaveEvent(value); }
    bool PopRamSaveEvent(int& value) override { return m_port.PopRamSaveEvent(value); }
    int* TabMemberId(int window, int tab) override {
        CTabEx* found = window >= 0 && tab >= 0 ? m_view.GetTab(window, tab) : nullptr;
        return found ? &found->memberId : nullptr;
    }
    bool FindLoggerTab(int slot, LoggerTabPlace& place) const override {
        return m_view.FindLoggerTab(slot, place);
    }
    void DrawStripPicture(int window, int x, int y, int width, int height) override {
        m_view.DrawStripPicture(window, x, y, width, height);
    }

private:
    CViewPort& m_port;
    CTessaviewView& m_view;
};

class CRecordingViewPort : public IRecordingView {
public:
    explicit CRecordingViewPort(CViewPort& port) : m_port(port), m_view(port.View()) {}
    void AddDebugLog(const std::wstring& text) override { m_port.AddDebugLog(text); }
    void ShowText(int textId) override {
        if (m_view.Hub()) m_view.Hub()->ShowMessage(m_view.Hub()->GetText(textId), kMbOk);
    }
    bool AskOkCancel(int textId) override {
        if (m_view.Hub() == nullptr) return false;
        return m_view.Hub()->ShowMessage(m_view.Hub()->GetText(textId), kMbOkCancel) == kIdOk;
    }
    // The wait window while a recording starts or stops on the view's thread; a worker's call
    // shows none and never ends the view thread's window.
    void ShowWaitMessage() override {
        if (m_view.IsDestroying()) return;
        std::unique_ptr<IProgressWindow> wait = m_view.Dialogs().ShowWaitWindow(m_view);
        if (!wait) return;
        std::lock_guard<std::mutex> hold(m_waitLock);
        m_wait = std::move(wait);
        m_waitThread = std::this_thread::get_id();
    }
    void CloseWaitMessage() override {
        std::unique_ptr<IProgressWindow> closing;
        {
            std::lock_guard<std::mutex> hold(m_waitLock);
            if (m_waitThread == std::this_thread::get_id()) closing = std::move(m_wait);
        }
    }
    bool AskBeforeStartStop() const override {
        return m_view.Hub() && m_view.Hub()->GetIniFile()->StartStopMsgFlag != 0;
    }
    // The tabs of a recording and its requests.
    bool FindRecordingTab(int slot, bool, int& tab, int& state, int& dataBlock) override {
        return m_view.FindRecordingTab(slot, tab, state, dataBlock);
    }
    // The view's data block the tab lists its files in (the tab as FindRecordingTab named it).
    void FreeTabDataBlock(int tab) override { m_view.FreeTabDataBlock(tab >> 16, tab & 0xFFFF); }
    bool SetTabRecordingState(int slot, int state) override {
        m_view.SetSlotRecordingState(slot, state);
        if (state != 2) return true;
        // A recording named a file on the PC: it must have begun.
        CSlaveTable* window = m_view.GetSlaveTable(slot);
        const CSettingParam* settings = window ? window->GetSettingParam() : nullptr;
        const ITmpFileCtrl* main = window ? window->GetTmpFileCtrl(0) : nullptr;
        return !settings || !main || settings->GetRecord()->pcFileName.empty() || main->IsWritingDataFile();
    }
    // A logger file read through the recording logger's link: its replay tabs go first.
    bool RecreateRecordingTabs(int slot) override { return m_view.CloseDriveReplayTabs(slot) != 0; }
    void StopGroupRecording(int head) override { m_view.StopGroupRecording(head); }
    void SetRunningStopMark(int value) override { CControlPanelNew::Instance().m_bBusy = value; }  // menus/
    void AddRecentFile(const std::wstring& path) override {
        if (m_view.Hub()) m_view.Hub()->AddRecentFile(path);
    }
    int SelectedSlot(int window) const override {
        const CTabEx* tab = m_view.GetTab(window, -1);
        return tab ? tab->GetChannelDevice(-1) : -1;
    }
    void ToggleTransferDialog(int slot) override {
        if (CSlaveTable* window = m_view.GetSlaveTable(slot)) window->ToggleFastTransDialog();
    }
    bool DirectoryExists(const std::wstring& path) const override { return Exists(path); }

private:
    CViewPort& m_port;
    CTessaviewView& m_view;
    std::mutex m_waitLock;
    std::unique_ptr<IProgressWindow> m_wait;
    std::thread::id m_waitThread;
};

class CTmpFileHostPort : public ITmpFileHost {
public:
    explicit CTmpFileHostPort(CViewPort& port) : m_port(port), m_view(port.View()) {}
    void DeviceLog(int slot, const std::wstring& text) override {
        if (CSlaveTable* window = m_view.GetSlaveTable(slot)) window->PutDevIoLog(text, 0);
    }
    void AddDebugLog(const std::wstring& text) override { m_port.AddDebugLog(text); }
    void ReportError(const std::wstring& text) override {
        auto* heap = new std::wstring(text);
        if (!m_port.PostViewMessage(WM_APP_ERROR_BOX, reinterpret_cast<uintptr_t>(heap), 0)) delete heap;
    }
    // Any thread: the active tab's list and alarm pane are drawn again at the next frame.
    void MarkAlarmRefresh() override {
        m_view.Redraws().AskAlarmRefresh();
        m_port.SetRedrawFlag();
    }
    // Nothing in the program suppresses them: records a logger lost are always filled in.
    bool IsDummySuppressed() const override { return false; }
    bool ConvertTemperature(int32_t raw, int32_t sensor, int32_t unit, int32_t& result) override {
        ICalvix* calvix = GetCalvix();
        if (calvix == nullptr) return false;
        result = calvix->Convert(raw, sensor, unit);
        return true;
    }
    void PostToView(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        m_port.PostViewMessage(message, wParam, lParam);
    }
    int32_t LanguageWord() const override { return g_nLanguageType.load(); }
    void CsvConfig(int32_t& first, int32_t& second) const override {
        first = g_nCsvDelimiter.load();
        second = g_nDecimalMark.load();
    }

private:
    CViewPort& m_port;
    CTessaviewView& m_view;
};

// CDualSamplingViewPort: app/view/ports/DualSamplingPort.h.

class CBackgroundViewPort : public IBackgroundView {
public:
    explicit CBackgroundViewPort(CViewPort& port) : m_port(port), m_view(port.View()) {}
    bool IsDebugLogOpen() const override { return m_view.LogWindows().IsDebugWindowOpen(); }
    void AddDebugLog(const std::wstring& line) override { m_port.AddDebugLog(line); }
    std::unique_ptr<IBackgroundConverter> CreateConverter() override {
        return MakeFileCompressor(m_view.Hub());
    }
    bool GetReplayedFile(int unit, std::wstring& path) override {
        return m_view.FileCommands().GetReplayedFile(unit, path);
    }
    void TakeUpCompressedFiles(int unit, const std::wstring& path) override {
        m_view.FileCommands().TakeUpCompressedFiles(unit, path);
    }
    void PostStatus(const std::wstring& text) override {
        auto record = std::make_unique<stProgressMessage>();
        record->state = 0;
        record->text = text;
        record->textColor = 0xFFFF00;
        if (m_port.PostViewMessage(WM_APP_PROGRESS, 0, reinterpret_cast<intptr_t>(record.get())))
            record.release();
    }
    int ReadRecordingStart(const std::wstring& path, uint64_t& start) override {
        std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> settings(CreateSettingParamFromFile(path, 1),
                                                                          &CSettingParam::DeleteFactory);
        if (!settings || !settings->GetRecord()) return 0;
        start = static_cast<uint64_t>(settings->GetRecord()->startTime);
        return 1;
    }
    int GetBackCompress() const override {
        return m_view.Hub() ? m_view.Hub()->GetIniFile()->BackCompress : 0;
    }

private:
    CViewPort& m_port;
    CTessaviewView& m_view;
};

class CSlaveViewPort : public ISlaveView {
public:
    explicit CSlaveViewPort(CViewPort& port) : m_port(port), m_view(port.View()) {}
    void PauseWaveDrawThread() override { m_view.PauseWaveDrawThread(); }
    void ResumeWaveDrawThread() override { m_view.ResumeWaveDrawThread(); }
    void AddDebugLog(const std::wstring& text) override { m_port.AddDebugLog(text); }
    // The program's progress and wait windows (the view's parts make them on the view's thread).
    std::unique_ptr<IProgressWindow> ShowProgressBar(const std::wstring& text) override {
        return m_view.IsDestroying() ? nullptr : m_view.Dialogs().ShowProgressWindow(m_view, text);
    }
    std::unique_ptr<IProgressWindow> ShowWaitMessage(int) override {
        return m_view.IsDestroying() ? nullptr : m_view.Dialogs().ShowWaitWindow(m_view);
    }
    // The asking tab names its queued reads, so that one tab's new read drops only its own.
    bool GetTabWords(int window, int tab, uintptr_t& word1, uintptr_t& word2) override {
        const CTabEx* t = m_view.GetTab(window, tab);
        if (t == nullptr) return false;
        word1 = word2 = reinterpret_cast<uintptr_t>(t);
        return true;
    }
    bool SlotConnectionKind(int slot, int& kind) override {
        CMasterTable* table = TableOf(m_view);
        if (table == nullptr || slot < 0 || slot >= kSlotCount || !table->HasSession(slot)) return false;
        kind = table->GetSlot(slot).IF;
        return true;
    }
    void PumpPendingMessages() override { m_view.System().PumpPendingMessages(); }
    // A read without a bar shows its percent on the logger's button (WM_APP+0x20 to the view).
    IProgressReceiver* ProgressReceiver() override { return &m_progress; }
    int FindLinkedSlot(int slot) override { return m_view.FindLinkedSlot(slot); }

private:
    class CViewProgress : public IProgressReceiver {
    public:
        explicit CViewProgress(CViewPort& port) : m_port(port) {}
        void PostProgress(uint32_t message, intptr_t wParam, intptr_t lParam) override {
            m_port.PostViewMessage(message, static_cast<uintptr_t>(wParam), lParam);
        }

    private:
        CViewPort& m_port;
    };
    CViewPort& m_port;
    CTessaviewView& m_view;
    CViewProgress m_progress{m_port};
};

// ================================================================ the environments of settings and headers

class CFileHeaderEnvironmentPort : public IFileHeaderEnvironment {
public:
    explicit CFileHeaderEnvironmentPort(CViewPort& port) : m_port(port), m_view(port.View()) {}
    bool HasMainView() override { return true; }
    bool FindTabOfSlot(int slot, stHeaderTab& tab) override {
        return CTabHeaderEnvironment(m_view.GetTabWindows(), TableOf(m_view)).FindTabOfSlot(slot, tab);
    }
    CSettingParam* GetSlotSettings(int slot) override { return m_view.GetSettingParamOfSlot(slot); }
    bool HasConnection(int slot) override {
        CMasterTable* table = TableOf(m_view);
        return table && slot >= 0 && slot < kSlotCount && table->HasSession(slot);
    }
    // The slot's window's dual-sampling state and the list its file was opened from.
    bool GetDualSampling(int slot, stDualSamplingState& state, int& partnerSlot) override {
        CSlaveTable* window = m_view.GetSlaveTable(slot);
        if (window == nullptr) return false;
        window->GetDualSamplingState(state);
        partnerSlot = window->GetListOwnerSlot();
        return true;
    }
    void WriteLog(int slot, bool, const std::wstring& line) override {
        if (CSlaveTable* window = m_view.GetSlaveTable(slot))
            window->PutDevIoLog(line, 0);
        else
            m_port.AddDebugLog(line);
    }
    bool HasMasterTable() override { return TableOf(m_view) != nullptr; }
    int FindSlotByIdentity(const std::wstring& identity) override {
        CMasterTable* table = TableOf(m_view);
        return table ? table->FindSlotByIdentity(identity) : -1;
    }
    int GetParentSlot(int slot) override {
        CMasterTable* table = TableOf(m_view);
        if (table == nullptr || slot < 0 || slot >= kSlotCount) return -1;
        const int link = table->GetSlot(slot).chainLink;
        return link >= 0 && link < kSlotCount ? link : -1;
    }
    void GetGroupTabs(std::vector<GroupTabState>& tabs) override {
        CTabHeaderEnvironment(m_view.GetTabWindows(), TableOf(m_view)).GetGroupTabs(tabs);
    }

private:
    CViewPort& m_port;
    CTessaviewView& m_view;
};

class CSettingsEnvironmentPort : public ISettingsEnvironment {
public:
    explicit CSettingsEnvironmentPort(CViewPort& port) : m_port(port), m_view(port.View()) {}
    CSettingParam* GetSlotSettings(int slot) override { return m_view.GetSettingParamOfSlot(slot); }
    bool GetComPort(int slot, int& port) override {
        CMasterTable* table = TableOf(m_view);
        if (table == nullptr || slot < 0 || slot >= kSlotCount || !table->HasSession(slot)) return false;
        port = table->GetSlot(slot).request.comNumber;
        return true;
    }
    bool GetMainVersionText(int slot, std::wstring& text) override {
        const CSlaveTable* window = m_view.GetSlaveTable(slot);
        const CSettingParam* settings = window ? window->GetSettingParam() : nullptr;
        if (settings == nullptr || settings->GetRecord() == nullptr) return false;
        text = settings->GetRecord()->versionMain;
        return true;
    }
    bool GetDualOffsets(int slot, stDualOffsets& out) override {
        CSlaveTable* window = m_view.GetSlaveTable(slot);
        return window != nullptr && window->GetDualOffsets(out);
    }
    // The records of the main temporary file are laid out as the window's settings order them.
    bool GetTempFileColumns(int slot, std::vector<stDataColumn>& out) override {
        CSlaveTable* window = m_view.GetSlaveTable(slot);
        const CSettingParam* settings = window ? window->GetSettingParam() : nullptr;
        const stDeviceSetting* record = settings ? settings->GetRecord() : nullptr;
        if (record == nullptr || window->GetTmpFileCtrl(0) == nullptr) return false;
        const int end = std::clamp<int>(record->dataOrderEnd, 0, static_cast<int>(record->dataOrder.size()));
        out.assign(record->dataOrder.begin(), record->dataOrder.begin() + end);
        return true;
    }
    int GetCsvSeparator() override { return g_nCsvDelimiter.load(); }
    std::wstring GetDataFolder() override { return ::GetDataFolder(); }
    std::wstring GetRootFolder() override { return GetLoggerRootFolder(); }
    void AddDebugLog(const std::wstring& line) override { m_port.AddDebugLog(line); }
    // The enabled word of the calculated channel the active window's tab shows as current.
    int32_t GetActiveCalcChannelValue() override {
        const CTabEx* tab = m_view.GetTab(-1, -1);
        const int current = tab ? tab->GetCurrentChannel() : -1;
        const CTabChannel* c = current >= 0 && current < 1000 ? tab->GetChannel(current) : nullptr;
        const stCalcChannel* d =
            c ? c->GetCalcChannelRecord(m_view.GetSettingParamOfSlot(c->deviceSlot)) : nullptr;
        return d ? d->enabled : 0;
    }

private:
    CViewPort& m_port;
    CTessaviewView& m_view;
};

// ================================================================ menus and pages

// CMenuHostPort: app/view/ports/MenuHostPort.h (the menus' block).

class CPageHostPort : public IPageHost {
public:
    explicit CPageHostPort(CViewPort& port) : m_port(port), m_view(port.View()) {}
    // ---- the TEDS page's files on the logger's drives (the drive browser's TEDS forms)
    int BrowseLoggerFile(int slot, int variant, std::wstring& path) override {
        CReviewHostPort dialogs(m_view);
        return dialogs.BrowseLoggerFileAs(slot, variant, path) ? 1 : 0;
    }
    // ---- the analog-output file page's file choices (the replay's dialogs)
    int ChooseOutputFile(int source, int slot, std::wstring& path) override {
        CReviewHostPort dialogs(m_view);
        return (source == 1 ? dialogs.BrowseFile(path, kReplayQzv) : dialogs.BrowseLoggerFile(slot, path))
                   ? 1
                   : 0;
    }
    CSlaveTable* GetSlaveTable(int slot) override { return m_view.GetSlaveTable(slot); }
    CSettingParam* GetSettingParamOfSlot(int slot) override { return m_view.GetSettingParamOfSlot(slot); }
    CSlaveCommand* GetSlaveCommandOfSlot(int slot) override { return m_view.GetSlaveCommandOfSlot(slot); }
    int OpenSettingMenu(int screen) override {
        InstallTriggerAndOptionPages();  // the trigger and option pages' makers (idempotent)
        return OpenSettingScreen(*this, screen, GetPageRunner());
    }
    int OpenMainMenuPage(int page, int a, int b) override { return m_view.OpenMainMenuPage(page, a, b); }
    int RereadTabSettings(int mode, int) override { return m_view.RereadSettingsOfSlot(-1, mode, nullptr); }
    int PauseWaveDrawThread() override { return m_view.PauseWaveDrawThread(); }
    int ResumeWaveDrawThread() override { return m_view.ResumeWaveDrawThread(); }
    void RequestWindowRedraw(int full, int window) override { m_view.RequestWindowRedraw(full, window); }
    void UpdateFftSettings(int window, int tab) override { m_view.UpdateFftSettings(window, tab); }
    void AddDebugLog(const std::wstring& text) override { m_port.AddDebugLog(text); }
    bool ApplyLanguageAndRestart(int code) override { return m_view.ApplyLanguageAndRestart(code); }
    void* GetWindowHandle() const override { return m_view.System().ViewHandle(); }
    // ---- settings pages: the view's messages; the page selector's rows
    bool PostViewMessage(uint32_t m, uintptr_t w, intptr_t l) override {
        return m_port.PostViewMessage(m, w, l);
    }
    intptr_t SendViewMessage(uint32_t m, uintptr_t w, intptr_t l) override {
        return m_port.SendViewMessage(m, w, l);
    }
    // The Setting menu's entries of the view's present mode (wave type, run mode, group tab).
    bool GetSettingMenuEntries(std::vector<SettingMenuEntry>& entries) override {
        entries.clear();
        for (const kx::SettingSelectorEntry& e : kx::SettingSelectorEntries())
            entries.push_back({e.code, e.textId});
        return !entries.empty();
    }
    // The menus' pages and dialogs by name: the program's dialogs (MenuHostPort.cpp).
    int RunPage(const std::wstring& name, int mode) override { return RunNamedPage(m_view, name, mode); }
    // ---- data pages: a sampling change's time axes (the selected logger's controllers of the
    // axis take the word, the windows redraw)
    int ApplySamplingToTmpFiles(int window, int kind, int timeDiv, int, int, int, int64_t) override {
        CSlaveTable* table = m_view.GetSlaveTable(-1);
        CSettingParam* settings = table ? table->GetSettingParam() : nullptr;
        if (!settings || !settings->GetRecord() || (kind != 0 && kind != 1) || timeDiv < 1 || timeDiv > 36)
            return 0;
        (kind == 0 ? settings->GetRecord()->timeDivA : settings->GetRecord()->timeDivB) = timeDiv;
        if (kx::ITmpFileCtrl* ctrl = table->GetTmpFileCtrl(kind)) ctrl->UpdateTimeBase(timeDiv);
        m_view.RequestWindowRedraw(1, window);
        return 1;
    }
    // ---- data and dual-sampling pages: the logger's drive browser for a recording destination
    int ChooseLoggerDestination(int slot, std::wstring& path, int folderOnly, int fileKind) override {
        CSlaveCommand* unit = m_view.GetSlaveCommandOfSlot(slot);
        if (unit == nullptr) return 0;
        const int previous = m_view.ExchangeModalState(1);
        std::wstring chosen = path;
        const int result = GetFileWindows().RunFileMenuSaveDialog(unit, folderOnly, fileKind, chosen);
        m_view.SetModalState(previous);
        if (result != 1 || chosen.empty()) return 0;
        path = chosen;
        return 1;
    }
    // ---- span page: the selected tab of the active window shows spans as they were set
    void SetSelectedTabExactSpan() override {
        if (CTabEx* tab = m_view.GetTab(-1, -1)) {
            tab->roundingOff = 1;
            m_view.RequestWindowRedraw(1, m_view.GetActiveWindowIndex());
        }
    }
    // ---- interface page: the slot's LAN link opened at the logger's new address and port
    int ReconnectSlotAt(int slot, uint32_t address, int port) override {
        CMasterTable* table = m_view.GetMasterTable();
        if (!table || slot < 0 || slot > 49 || port < 1 || port > 65535) return 0;
        stLoggerDevice& s = table->GetSlot(slot);
        if ((s.IF != kIfLan && s.IF != kIfLanSearch) || !s.link || !s.request.hostName.empty()) return 0;
        s.link->Close();
        if (s.link->OpenIp(address, port, 10000) == 0) {
            // The logger did not come up there: back to the address it had.
            s.link->OpenIp(static_cast<uint32_t>(s.request.address), s.request.port, 10000);
            return 0;
        }
        s.request.address = static_cast<int32_t>(address);
        s.request.port = port;
        AddDebugLog(L"Reconnected at the logger's new address after its network restart");
        return 1;
    }

private:
    CViewPort& m_port;
    CTessaviewView& m_view;
};

// ================================================================ the drawers and the tabs

class CWaveViewPort : public IWaveView {
public:
    explicit CWaveViewPort(CViewPort& port) : m_view(port.View()) {}
    int GetActiveWindowIndex() const override { return m_view.GetActiveWindowIndex(); }
    // ---- the display windows (ViewLayout.cpp, ViewWindowDrawing.cpp)
    CTabEx* GetSelectedTab(int window) override {
        return window >= 0 && window < 4 ? m_view.GetTab(window, -1) : nullptr;
    }
    CWindowEx* GetYtWindow(int window, int mode) override {
        if (window < 0 || window > 3) return nullptr;
        return mode == 0 ? m_view.Record(window).panes[kPaneSlotYt] : m_view.GetTimeLineWindow(window);
    }
    CWindowEx* GetXyFrame(int window) override {
        return window >= 0 && window < 4 ? m_view.Record(window).panes[kPaneSlotXy] : nullptr;
    }
    int GetTabRunMode(int window) const override { return m_view.GetWindowRunMode(window); }
    bool IsWindowOpen(int window) const override {
        return window >= 0 && window < 4 && m_view.Record(window).created == 1;
    }
    // ---- (end of the display windows)
    CMasterTable* GetMasterTable() override { return m_view.GetMasterTable(); }
    int GetSelectedRecordState(int window) const override {
        // The run mode word of the logger the window's tab selects (the display windows).
        const CTabEx* tab = window >= 0 && window < 4 ? m_view.GetTab(window, -1) : nullptr;
        const CSlaveTable* logger = tab ? m_view.GetSlaveTable(tab->GetChannelDevice(-1)) : nullptr;
        return logger ? logger->GetSlaveRunMode() : 0;
    }
    bool TakeSpanAdjustRequest() override { return m_view.Redraws().TakeSpanAdjust(); }
    // Raised by the view's span timer while "AutoPulseCountSpanFlag" is on (ViewThreads.cpp).
    bool TakePulseRangeRequest() override { return m_view.Redraws().TakePulseRange(); }
    // A span the Y-T drawer found (span fit, counting pulses' range) for one channel of the window's
    // tab: that channel takes it, the window redraws with its scale strips rebuilt.
    void SetScaleValue(int window, int, int channel, int, int32_t upper, int32_t lower) override {
        CTabEx* tab = m_view.GetTab(window, -1);
        CTabChannel* c = tab != nullptr ? tab->GetChannel(channel) : nullptr;
        if (c == nullptr) return;
        c->SetValueA(upper);
        c->SetValueB(lower);
        tab->SetScreenRedraw(1, 0);
        if (m_view.HasDrawers())
            for (int w = 0; w < 4; ++w) m_view.Drawers().Scale().RequestRebuild(w, 1);
        m_view.RequestWindowRedraw(0, window);
    }
    // The window's Y-T axis unit (its time base, ViewTimeBase.cpp); 0 without one.
    int64_t SampleIndexToTime(int window, int64_t position) override {
        return std::max<int64_t>(m_view.SampleIndexToTime(0, position, window, -1, -1), 0);
    }
    // A toggle of the control panel's debug page that is on (highlighted); 0 for a button it lacks.
    int GetDebugButton(int button) const override {
        const CButtonEx* set = CControlPanelNew::Instance().FindPage(2).GetButtonSet();
        return set && set->GetButtonState(button) == kButtonHighlighted ? 1 : 0;
    }
    // The mark icons lie in the skin sheet (Res/make_skin.py).
    ISurface* GetIconImage() override { return m_view.GetSystemSheet(); }
    bool IsPrintingWhite() const override { return m_view.IsPrintColourOn(); }
    void RequestRedrawCurrentTab(int window) override { m_view.RequestWindowRedraw(1, window); }
    void RequestRescaleCurrentTab(int window) override { m_view.RequestWindowRedraw(1, window); }
    // After a stretch-line move the window shows its tab's current channel again (WM_APP+0x2A).
    void RefreshCurrentChannel(int window, int channel) override {
        m_view.System().PostToView(WM_APP_WINDOW_REFRESH, static_cast<uintptr_t>(window), channel);
    }
    // The span-adjust button of a scale strip: the view's span adjust (the Y-T drawer takes it).
    void SpanAdjust(int) override { m_view.SpanAdjust(); }
    void PostMainWindow(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        m_view.System().PostToView(message, wParam, lParam);
    }
    void SetViewTimer(int id, int periodMs) override {
        if (periodMs > 0)
            m_view.System().SetTimer(id, periodMs);
        else
            m_view.System().KillTimer(id);
    }
    std::wstring GetViewText(int id) const override {
        return m_view.Hub() ? m_view.Hub()->GetText(id) : std::wstring();
    }

private:
    CTessaviewView& m_view;
};

class CTabHostPort : public ITabHost {
public:
    explicit CTabHostPort(CViewPort& port) : m_view(port.View()) {}
    int GetActiveWindowIndex() const override { return m_view.GetActiveWindowIndex(); }
    int GetWindowRunMode(int window) const override {
        const int mode = m_view.GetWindowRunMode(window);  // the display windows
        return mode != 0 ? mode : 1;
    }
    // The full (scrollable) height of the drawing area of the window's run mode
    // (ViewWindowDrawing.cpp), which the bands may use; 0 without one.
    int GetDrawingHeight(int window) const override {
        const CWindowEx* area = m_view.GetWaveDrawer(window == -1 ? m_view.GetActiveWindowIndex() : window);
        return area ? std::max(area->GetContentSize().cy, 0) : 0;
    }
    // The table kind of the window's channel list ignores the X-Y pairing.
    bool AllowsOddXySelection(int window) const override {
        return m_view.ChannelList() != nullptr && m_view.ChannelList()->IsTableList(window) == 1;
    }
    void PostCurrentChannel(int window, int channel) override {
        m_view.System().PostToView(WM_APP_WINDOW_REFRESH, static_cast<uintptr_t>(window), channel);
    }
    // An X-Y window's stretch lines take the channel's pair and its cursor information shows again
    // (only for the tab the window shows: the control works on that one).
    void OnCurrentChannelChanged(int window, CTabEx& tab, int channel) override {
        if (window < 0 || window > 3 || m_view.GetTab(window, -1) != &tab) return;
        if (CStretchLineExCtrl* lines = m_view.Record(window).stretchLines) lines->SetLineValue(channel, 0);
        if (m_view.HasDrawers()) m_view.Drawers().Xy().SetCursorInfoVisible(1, window);
    }
    void RaiseViewRedraw() override { m_view.RequestWindowRedraw(0, -1); }
    void RefreshChannelList(int window) override { m_view.RequestWindowRedraw(0, window); }
    // The same channel in every tab of the four windows takes the span.
    void PropagateChannelSpan(CTabEx& tab, int channel) override {
        if (CTabWindowCtrlEx* bars = m_view.GetTabWindows())
            bars->PropagateChannelSpan(tab.windowIndex, tab.tabIndex, channel);
    }
    void UpdateTabStatus() override { m_view.UpdateTabStatus(m_view.GetActiveWindowIndex()); }
    int GetDrawingWidth(int window) const override {
        const CWindowEx* area = m_view.GetWaveDrawer(window == -1 ? m_view.GetActiveWindowIndex() : window);
        return area ? std::max(area->GetClientSize().cx, 0) : 0;
    }
    // Pixels of the Y-T area as samples of the window's time base (0 without one).
    int64_t PixelsToSamples(int window, int64_t pixels) const override {
        if (pixels <= 0) return 0;
        return std::max<int64_t>(m_view.TimeToSampleIndex(0, pixels, window, -1, -1), 0);
    }
    void ScrollWindowTo(int window, int64_t start) override {
        m_view.ShowFromSample(0, start, window, -1, 0);
    }

private:
    CTessaviewView& m_view;
};

// ================================================================ the bundle

CViewPorts::CViewPorts(CTessaviewView& view)
    : m_port(view),
      m_owner(m_port),
      m_ui(std::make_unique<CUiViewPort>(m_port)),
      m_hubView(std::make_unique<CHubViewPort>(m_port)),
      m_viewState(std::make_unique<CViewStateHostPort>(m_port)),
      m_connection(std::make_unique<CConnectionViewPort>(m_port)),
      m_recording(std::make_unique<CRecordingViewPort>(m_port)),
      m_tmpFiles(std::make_unique<CTmpFileHostPort>(m_port)),
      m_dualSampling(std::make_unique<CDualSamplingViewPort>(m_port)),
      m_background(std::make_unique<CBackgroundViewPort>(m_port)),
      m_slave(std::make_unique<CSlaveViewPort>(m_port)),
      m_headers(std::make_unique<CFileHeaderEnvironmentPort>(m_port)),
      m_settings(std::make_unique<CSettingsEnvironmentPort>(m_port)),
      m_menus(std::make_unique<CMenuHostPort>(m_port)),
      m_pages(std::make_unique<CPageHostPort>(m_port)),
      m_wave(std::make_unique<CWaveViewPort>(m_port)),
      m_tabs(std::make_unique<CTabHostPort>(m_port)),
      m_shortcuts(std::make_unique<CShortcutHostPort>(view, *m_menus)) {}

CViewPorts::~CViewPorts() {
    Remove();
}

void CViewPorts::Install(CDataEx& hub) {
    m_hub = &hub;
    hub.SetView(m_hubView.get());
    hub.SetViewStateHost(m_viewState.get());
    SetUiView(m_ui.get());
    m_previousSlaveHost = GetSlaveCommandHost();
    SlaveCommandHost host = m_previousSlaveHost;
    host.view = m_slave.get();
    SetSlaveCommandHost(host);
    SetTmpFileHost(m_tmpFiles.get());
    SetDualSamplingView(m_dualSampling.get());
    SetFileHeaderEnvironment(m_headers.get());
    SetSettingsEnvironment(m_settings.get());
    // The dispatcher's host: the program's unless one was given.
    if (!m_dispatch) m_dispatch = std::make_unique<CDispatchHostPort>(m_port.View());
    if (GetDispatchHost() == nullptr) SetDispatchHost(m_dispatch.get());
    // The shortcut file's keys run the view's operations (the hub looks every key press up).
    hub.SetShortcutKeyTable(std::make_unique<ShortcutKeyTable>(&hub, m_shortcuts.get()));
}

void CViewPorts::Remove() {
    if (m_hub == nullptr) return;
    if (m_dispatch && GetDispatchHost() == m_dispatch.get()) SetDispatchHost(nullptr);
    if (GetSettingsEnvironment() == m_settings.get()) SetSettingsEnvironment(nullptr);
    if (GetFileHeaderEnvironment() == m_headers.get()) SetFileHeaderEnvironment(nullptr);
    if (GetDualSamplingView() == m_dualSampling.get()) SetDualSamplingView(nullptr);
    RemoveTmpFileHost(m_tmpFiles.get());
    if (GetSlaveCommandHost().view == m_slave.get()) SetSlaveCommandHost(m_previousSlaveHost);
    RemoveUiView(m_ui.get());
    if (PeekDataEx() == m_hub) {
        m_hub->SetShortcutKeyTable(nullptr);
        m_hub->SetViewStateHost(nullptr);
        m_hub->SetView(nullptr);
    }
    m_hub = nullptr;
}

IUiView& CViewPorts::UiView() {
    return *m_ui;
}
IHubView& CViewPorts::HubView() {
    return *m_hubView;
}
IViewStateHost& CViewPorts::ViewStateHost() {
    return *m_viewState;
}
IConnectionView& CViewPorts::ConnectionView() {
    return *m_connection;
}
IRecordingView& CViewPorts::RecordingView() {
    return *m_recording;
}
ITmpFileHost& CViewPorts::TmpFileHost() {
    return *m_tmpFiles;
}
IDualSamplingView& CViewPorts::DualSamplingView() {
    return *m_dualSampling;
}
void CViewPorts::RefreshDualSamplingStrip(int window) {
    m_dualSampling->RefreshStrip(window);
}
IBackgroundView& CViewPorts::BackgroundView() {
    return *m_background;
}
ISlaveView& CViewPorts::SlaveView() {
    return *m_slave;
}
IFileHeaderEnvironment& CViewPorts::FileHeaderEnvironment() {
    return *m_headers;
}
ISettingsEnvironment& CViewPorts::SettingsEnvironment() {
    return *m_settings;
}
IMenuHost& CViewPorts::MenuHost() {
    return *m_menus;
}
IPageHost& CViewPorts::PageHost() {
    return *m_pages;
}

IWaveView& CViewPorts::WaveView() {
    return *m_wave;
}
ITabHost& CViewPorts::TabHost() {
    return *m_tabs;
}

}  // namespace kx
