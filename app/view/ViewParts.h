#pragma once
// The parts of the main view not built yet (drawers, tabs and channel list, panels, menus and
// control panel, pages and dialogs, screen layout and drawing, tab management, the connection
// sequence): the view reaches them only here.
// CNullViewParts answers "none" to every call; the program installs it today, and later work
// overrides its own calls (or moves them into the view). A call's comment names the view
// operation or object it stands for.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "commands/SlaveServices.h"

class CTessaviewView;

namespace kx {

// A modeless log window of the view (`CDlgModelessDebug`): the debug window and the connection log.
class IDebugLogWindow {
public:
    virtual ~IDebugLogWindow() = default;
    // Any thread: the window queues the line under its own lock.
    virtual void AddLine(const std::wstring& text) = 0;
    // Writes the queue, closes and deletes the window's log file.
    virtual void Flush() = 0;
    virtual bool IsVisible() const = 0;
    virtual void Show(bool show) = 0;
    // The user keeps it: the view does not hide it.
    virtual bool IsKept() const = 0;
};

class IViewParts {
public:
    virtual ~IViewParts() = default;

    // ---- the initial update's steps and the shutdown's deletions
    virtual void SetScreenHold(CTessaviewView& view, int hold) = 0;  // CTessaviewView::SetScreenHold
    virtual void ClearFftPeakExportMark(CTessaviewView& view) = 0;   // the export bit of the selected tab
    // CWaveDrawEx, CXYWaveDrawEx2, CFFTWaveDrawEx, CScaleEx, CPenEx, CCursorInfo into the view.
    virtual void BuildDrawers(CTessaviewView& view) = 0;
    virtual void BuildChannelList(CTessaviewView& view) = 0;   // CChListEx
    virtual void BuildControlPanel(CTessaviewView& view) = 0;  // CControlPanelNew and its pages
    // The PC button's child set "Button_PC_Ctrl" and the "Button_Progress" set of each logger button.
    virtual void SetupConnectButtons(CTessaviewView& view) = 0;
    virtual void BuildContextController(CTessaviewView& view) = 0;  // CContextController
    virtual void SetWallpaper(CTessaviewView& view, const std::wstring& path) = 0;
    virtual void RebuildScreen(CTessaviewView& view, int force, int width, int height, int window) = 0;
    // The connect buttons of a connect state (the view keeps the state word itself).
    virtual void RefreshConnectButtons(CTessaviewView& view, int state) = 0;
    virtual void BuildTabManager(CTessaviewView& view) = 0;  // CTabDeviceManager with the saved entries
    virtual void SetDisplayMode(CTessaviewView& view, int mode, int force) = 0;
    virtual void BuildPanels(CTessaviewView& view) = 0;  // CStatPrint, CRecInfo
    virtual int OpenLanguageDialog(CTessaviewView& view) = 0;
    // Null while the auxiliary dialogs are not built: the view then has no log window.
    virtual std::unique_ptr<IDebugLogWindow> CreateDebugWindow(CTessaviewView& view,
                                                               const std::wstring& logName, int titleId,
                                                               int captionId) = 0;
    virtual void ApplyMultiWindowSet(CTessaviewView& view) = 0;  // the saved multi-window layout
    virtual void DelWindow(CTessaviewView& view, int window) = 0;
    // Deletes what the calls above built, in the shutdown's order (tab manager, panels, drawers,
    // context controller, control panel pages, print context, wallpaper).
    virtual void DestroyParts(CTessaviewView& view) = 0;

    // ---- threads, timers and the aging script
    // The channel list of a window takes its turn (the wave-draw thread: any thread).
    virtual void SetWindowListValue(CTessaviewView& view, int value, int window) = 0;
    virtual void RefreshInfoDisplay(CTessaviewView& view, int tab, int window, int force) = 0;
    // Timer 200 + window: the X-Y drawer's key repeat.
    virtual void OnXyRepeatTimer(CTessaviewView& view, int window) = 0;
    // Opens a data file for review; 1 opened, -1 failed.
    virtual int ReviewFile(CTessaviewView& view, const std::wstring& path, int option, int flag) = 0;
    // A channel drop on the channel list (target 9, window + 5, 10, 11, 12).
    virtual void DropChannels(CTessaviewView& view, int target, int fromWindow, int fromTab, int toWindow,
                              int toTab) = 0;
    virtual int CopyTab(CTessaviewView& view, int window, int tab, int side) = 0;  // side 2 right, 4 below
    virtual int MoveTab(CTessaviewView& view, int fromWindow, int fromTab, int toWindow, int toTab) = 0;
    virtual int DeleteTabEntry(CTessaviewView& view, int window, int tab) = 0;
    virtual int ZoomTimeIn(CTessaviewView& view, int axis, int window) = 0;
    virtual int ZoomTimeOut(CTessaviewView& view, int axis, int window) = 0;
    virtual int ToggleControlPanel(CTessaviewView& view) = 0;
    // A file passed on the command line, by a second instance or by DDE.
    virtual int OpenPassedFile(CTessaviewView& view, int displayMode, const std::wstring& path) = 0;
    virtual int ShowInformation(CTessaviewView& view) = 0;  // the version notice's page

    // ---- auxiliary dialogs the menus and the view's commands open by name ("Print", "Operation
    // lock", "Mail settings", ...), run modally with the caller's mode: the dialog's result; none
    // when the program has no such dialog (the view then says "not yet").
    virtual std::optional<int> RunNamedDialog(CTessaviewView& view, const std::wstring& name, int mode) = 0;
    // The system's file-save dialog (filter label "PNG file (*.png)", default extension, default
    // name); "" when cancelled or without one.
    virtual std::wstring AskSavePath(CTessaviewView& view, const std::wstring& filterLabel,
                                     const std::wstring& extension, const std::wstring& defaultName) = 0;

    // ---- the windows a long job of the command layer shows on the view's thread: the progress
    // window with its bar and the wait window (text 205); none on another thread.
    virtual std::unique_ptr<IProgressWindow> ShowProgressWindow(CTessaviewView& view,
                                                                const std::wstring& text) = 0;
    virtual std::unique_ptr<IProgressWindow> ShowWaitWindow(CTessaviewView& view) = 0;

    // ---- the message map's entries the view does not handle yet (handler: the entry's name)
    virtual intptr_t HandleMessage(CTessaviewView& view, const char* handler, uint32_t message,
                                   uintptr_t wParam, intptr_t lParam) = 0;
};

// Every call answers "none": nothing built, 0, -1 or nothing.
class CNullViewParts : public IViewParts {
public:
    void SetScreenHold(CTessaviewView&, int) override {}
    void ClearFftPeakExportMark(CTessaviewView&) override {}
    void BuildDrawers(CTessaviewView&) override {}
    void BuildChannelList(CTessaviewView&) override {}
    void BuildControlPanel(CTessaviewView&) override {}
    void SetupConnectButtons(CTessaviewView&) override {}
    void BuildContextController(CTessaviewView&) override {}
    void SetWallpaper(CTessaviewView&, const std::wstring&) override {}
    void RebuildScreen(CTessaviewView&, int, int, int, int) override {}
    void RefreshConnectButtons(CTessaviewView&, int) override {}
    void BuildTabManager(CTessaviewView&) override {}
    void SetDisplayMode(CTessaviewView&, int, int) override {}
    void BuildPanels(CTessaviewView&) override {}
    int OpenLanguageDialog(CTessaviewView&) override { return 0; }
    std::unique_ptr<IDebugLogWindow> CreateDebugWindow(CTessaviewView&, const std::wstring&, int,
                                                       int) override {
        return nullptr;
    }
    void ApplyMultiWindowSet(CTessaviewView&) override {}
    void DelWindow(CTessaviewView&, int) override {}
    void DestroyParts(CTessaviewView&) override {}
    void SetWindowListValue(CTessaviewView&, int, int) override {}
    void RefreshInfoDisplay(CTessaviewView&, int, int, int) override {}
    void OnXyRepeatTimer(CTessaviewView&, int) override {}
    int ReviewFile(CTessaviewView&, const std::wstring&, int, int) override { return -1; }
    void DropChannels(CTessaviewView&, int, int, int, int, int) override {}
    int CopyTab(CTessaviewView&, int, int, int) override { return 0; }
    int MoveTab(CTessaviewView&, int, int, int, int) override { return 0; }
    int DeleteTabEntry(CTessaviewView&, int, int) override { return 0; }
    int ZoomTimeIn(CTessaviewView&, int, int) override { return 0; }
    int ZoomTimeOut(CTessaviewView&, int, int) override { return 0; }
    int ToggleControlPanel(CTessaviewView&) override { return 0; }
    int OpenPassedFile(CTessaviewView&, int, const std::wstring&) override { return 0; }
    int ShowInformation(CTessaviewView&) override { return 0; }
    std::optional<int> RunNamedDialog(CTessaviewView&, const std::wstring&, int) override {
        return std::nullopt;
    }
    std::wstring AskSavePath(CTessaviewView&, const std::wstring&, const std::wstring&,
                             const std::wstring&) override {
        return L"";
    }
    std::unique_ptr<IProgressWindow> ShowProgressWindow(CTessaviewView&, const std::wstring&) override {
        return nullptr;
    }
    std::unique_ptr<IProgressWindow> ShowWaitWindow(CTessaviewView&) override { return nullptr; }
    intptr_t HandleMessage(CTessaviewView&, const char*, uint32_t, uintptr_t, intptr_t) override { return 0; }
};

}  // namespace kx
