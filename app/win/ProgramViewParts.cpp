#include "app/win/ProgramViewParts.h"

#include <windows.h>
#include <commctrl.h>

#include "app/view/TessaviewView.h"
#include "app/view/ports/FileCommands.h"
#include "app/view/ports/ViewPorts.h"
#include "auxdialogs/win/AuxDialogWindows.h"
#include "commands/ProgressBar.h"
#include "core/hub/DataEx.h"
#include "pages/win/PageWindow.h"

namespace kx {
namespace {

// The view's log window: a debug-log window of the auxiliary dialogs, hidden until shown.
class CViewDebugLogWindow : public IDebugLogWindow {
public:
    CViewDebugLogWindow(HWND parent, CDataEx* hub, const std::wstring& logName, int titleId, int captionId)
        : m_window(parent, MakeWin32DialogServices(parent, hub)) {
        m_window.SetLogFileName(logName);
        if (titleId > 0) m_window.SetTitleText(titleId);
        if (captionId > 0 && hub) ::SetWindowTextW(m_window.GetHandle(), hub->GetText(captionId).c_str());
    }
    void AddLine(const std::wstring& text) override { m_window.AddDebugLog(text); }
    void Flush() override {
        m_window.OnFlushLog();
        m_window.Log()->Close();
    }
    bool IsVisible() const override { return ::IsWindowVisible(m_window.GetHandle()) != FALSE; }
    void Show(bool show) override { ::ShowWindow(m_window.GetHandle(), show ? SW_SHOW : SW_HIDE); }
    bool IsKept() const override { return false; }

private:
    CDlgModelessDebug m_window;
};

// The progress dialog as the command layer drives it: its bar takes the range and the position.
class CProgramProgressWindow : public IProgressWindow, public IProgressBar {
public:
    explicit CProgramProgressWindow(std::unique_ptr<CDlgProgressBar> dialog) : m_dialog(std::move(dialog)) {}
    IProgressBar* Bar() override { return this; }
    void SetRange(int low, int high) override {
        ::SendMessageW(m_dialog->ProgressControl(), PBM_SETRANGE32, static_cast<WPARAM>(low), high);
    }
    void SetPos(int pos) override {
        ::SendMessageW(m_dialog->ProgressControl(), PBM_SETPOS, static_cast<WPARAM>(pos), 0);
        // The job runs on the view's thread: the bar paints now, not after the job.
        ::UpdateWindow(m_dialog->ProgressControl());
    }

private:
    std::unique_ptr<CDlgProgressBar> m_dialog;
};

class CProgramWaitWindow : public IProgressWindow {
public:
    CProgramWaitWindow(HWND parent, CDataEx* hub)
        : m_window(parent, MakeWin32DialogServices(parent, hub), g_nLanguageType.load()) {}
    IProgressBar* Bar() override { return nullptr; }

private:
    CWaitMessage m_window;
};

HWND ViewWindow(CTessaviewView& view) {
    return static_cast<HWND>(view.Ports().PageHost().GetWindowHandle());
}

}  // namespace

// Only over a window of the calling thread: a job on a worker shows nothing.
std::unique_ptr<IProgressWindow> OpenProgressWindow(HWND parent, const std::wstring& text) {
    if (parent == nullptr || ::GetWindowThreadProcessId(parent, nullptr) != ::GetCurrentThreadId())
        return nullptr;
    std::unique_ptr<CDlgProgressBar> dialog = ShowProgressBar(text, 1, 0, parent);
    if (!dialog) return nullptr;
    return std::make_unique<CProgramProgressWindow>(std::move(dialog));
}

std::unique_ptr<IProgressWindow> OpenWaitWindow(HWND parent, CDataEx* hub) {
    if (parent == nullptr || ::GetWindowThreadProcessId(parent, nullptr) != ::GetCurrentThreadId())
        return nullptr;
    return std::make_unique<CProgramWaitWindow>(parent, hub);
}

std::unique_ptr<IProgressWindow> CProgramViewParts::ShowProgressWindow(CTessaviewView& view,
                                                                       const std::wstring& text) {
    return OpenProgressWindow(ViewWindow(view), text);
}

std::unique_ptr<IProgressWindow> CProgramViewParts::ShowWaitWindow(CTessaviewView& view) {
    return OpenWaitWindow(ViewWindow(view), view.m_pDataEx);
}

std::unique_ptr<IDebugLogWindow> CProgramViewParts::CreateDebugWindow(CTessaviewView& view,
                                                                      const std::wstring& logName,
                                                                      int titleId, int captionId) {
    const HWND parent = static_cast<HWND>(view.Ports().PageHost().GetWindowHandle());
    return std::make_unique<CViewDebugLogWindow>(parent, PeekDataEx(), logName, titleId, captionId);
}

void CProgramViewParts::DropChannels(CTessaviewView& view, int target, int fromWindow, int fromTab, int,
                                     int) {
    // The target window is in the target code (window + 5); its current tab takes the channels.
    view.DropMarkedChannels(target, fromWindow, fromTab);
}

int CProgramViewParts::ReviewFile(CTessaviewView& view, const std::wstring& path, int option, int flag) {
    return ReviewDataFile(view, path, option, flag);
}

}  // namespace kx
