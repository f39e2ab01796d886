#pragma once
// The windows of the main view that only the program's window system can show: its log windows,
// the auxiliary dialogs by name, the system's file-save dialog, the command layer's progress and
// wait windows, the version notice and the print preview. Everything else the view does itself.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/view/ViewSystem.h"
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

// A modeless window of the program the view keeps open until it lets it go (the keeper's end
// ends the window).
class IKeptWindow {
public:
    virtual ~IKeptWindow() = default;
};

class IViewDialogs {
public:
    virtual ~IViewDialogs() = default;

    // The first start's language page (the initial update, while no language was ever chosen).
    virtual int OpenFirstStartLanguage(CTessaviewView& view) = 0;
    virtual std::unique_ptr<IDebugLogWindow> CreateDebugWindow(CTessaviewView& view,
                                                               const std::wstring& logName, int titleId,
                                                               int captionId) = 0;
    // The auxiliary dialogs the menus and the view's commands open by name ("Print", "Operation
    // lock", "Mail settings", ...), run with the caller's mode: the dialog's result; none when the
    // program has no dialog of that name.
    virtual std::optional<int> RunNamedDialog(CTessaviewView& view, const std::wstring& name, int mode) = 0;
    // The system's file-save dialog (filter label "PNG file (*.png)", default extension, default
    // name); "" when cancelled.
    virtual std::wstring AskSavePath(CTessaviewView& view, const std::wstring& filterLabel,
                                     const std::wstring& extension, const std::wstring& defaultName) = 0;
    // The windows a long job of the command layer shows on the view's thread: the progress window
    // with its bar and the wait window ("Please wait..."); none on another thread.
    virtual std::unique_ptr<IProgressWindow> ShowProgressWindow(CTessaviewView& view,
                                                                const std::wstring& text) = 0;
    virtual std::unique_ptr<IProgressWindow> ShowWaitWindow(CTessaviewView& view) = 0;
    // The version notice: the information window, left open beside the view (the program goes on).
    virtual bool ShowVersionNotice(CTessaviewView& view) = 0;
    // A print job whose pages a preview window shows when the job ends; null when none can be made.
    virtual std::unique_ptr<IPrintJob> BeginPrintPreview(CTessaviewView& view,
                                                         const std::wstring& documentName) = 0;
    // The shutdown: the modeless windows the dialogs left open (FFT page, notice, preview) close.
    virtual void CloseWindows(CTessaviewView& view) = 0;
};

}  // namespace kx
