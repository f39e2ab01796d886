#include "app/win/ProgramViewParts.h"

#include <windows.h>

#include "app/view/TessaviewView.h"
#include "app/view/ports/FileCommands.h"
#include "app/view/ports/ViewPorts.h"
#include "auxdialogs/win/AuxDialogWindows.h"
#include "core/hub/DataEx.h"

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

}  // namespace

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
