#include "app/win/ProgramViewDialogs.h"

#include <windows.h>
#include <commctrl.h>

#include "app/view/TessaviewView.h"
#include "app/view/ports/ViewPorts.h"
#include "app/win/ProgramPrintPreview.h"
#include "auxdialogs/win/AuxDialogWindows.h"
#include "commands/ProgressBar.h"
#include "core/hub/DataEx.h"
#include "core/util/ProgramFolders.h"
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
    // The log window has no keep switch: the view shows and hides it as it needs.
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
    // The wait message is a text alone: the waiting caller has no bar to move.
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

std::unique_ptr<IProgressWindow> CProgramViewDialogs::ShowProgressWindow(CTessaviewView& view,
                                                                         const std::wstring& text) {
    return OpenProgressWindow(ViewWindow(view), text);
}

std::unique_ptr<IProgressWindow> CProgramViewDialogs::ShowWaitWindow(CTessaviewView& view) {
    return OpenWaitWindow(ViewWindow(view), view.Hub());
}

std::unique_ptr<IDebugLogWindow> CProgramViewDialogs::CreateDebugWindow(CTessaviewView& view,
                                                                        const std::wstring& logName,
                                                                        int titleId, int captionId) {
    const HWND parent = static_cast<HWND>(view.Ports().PageHost().GetWindowHandle());
    return std::make_unique<CViewDebugLogWindow>(parent, PeekDataEx(), logName, titleId, captionId);
}

// The information window beside the view: it stays until the user closes it or the view goes.
class CProgramViewDialogs::CNoticeWindow {
public:
    CNoticeWindow(HWND owner, CDataEx* hub) : m_owner(owner), m_window(MakeWin32DialogServices(owner, hub)) {
        m_made = m_window.CreateModeless(owner);
    }
    // Centred on the frame: a modeless window stays where it was made (the screen's top left).
    bool Show() {
        if (!m_made) return false;
        RECT frame{}, own{};
        const HWND top = ::GetAncestor(m_owner, GA_ROOT);
        if (top != nullptr && ::GetWindowRect(top, &frame) && ::GetWindowRect(m_window.GetHandle(), &own)) {
            const DialogRect at =
                CDlgModelassMessage::CentreOn({frame.left, frame.top, frame.right, frame.bottom},
                                              {own.left, own.top, own.right, own.bottom});
            ::SetWindowPos(m_window.GetHandle(),
                           nullptr,
                           at.left,
                           at.top,
                           0,
                           0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        m_window.ShowKind(CDlgHelpMsg::kInformation);
        return true;
    }

private:
    HWND m_owner;
    CHelpWindow m_window;
    bool m_made = false;
};

CProgramViewDialogs::CProgramViewDialogs() = default;
CProgramViewDialogs::~CProgramViewDialogs() = default;

bool CProgramViewDialogs::ShowVersionNotice(CTessaviewView& view) {
    const HWND owner = ViewWindow(view);
    if (owner == nullptr) return false;
    m_notice = std::make_unique<CNoticeWindow>(owner, view.Hub());
    return m_notice->Show();
}

std::unique_ptr<IPrintJob> CProgramViewDialogs::BeginPrintPreview(CTessaviewView& view,
                                                                  const std::wstring& documentName) {
    const HWND owner = ViewWindow(view);
    if (owner == nullptr) return nullptr;
    // The window of the last preview goes with its pages.
    m_preview.reset();
    m_preview = std::make_unique<CPrintPreviewWindow>(owner, view.Hub());
    return m_preview->BeginJob(GetTempFolder() + L"PrintPreview", documentName);
}

void CProgramViewDialogs::CloseWindows(CTessaviewView&) {
    m_fftPage.reset();
    m_notice.reset();
    m_preview.reset();
}

}  // namespace kx
