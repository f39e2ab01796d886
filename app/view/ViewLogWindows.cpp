// The view's debug window and connection information log.
#include "app/view/ViewLogWindows.h"

#include "app/view/TessaviewView.h"
#include "app/view/ViewDialogs.h"

namespace kx {

CViewLogWindows::CViewLogWindows(CTessaviewView& view) : m_view(view) {}

CViewLogWindows::~CViewLogWindows() = default;

void CViewLogWindows::AddDebugLine(const std::wstring& text) {
    std::lock_guard<std::mutex> hold(m_lock);
    // The lock is held through AddLine, so CloseDebugWindow cannot take the window away in the
    // middle of a line from another thread.
    if (m_debugWindow) m_debugWindow->AddLine(text);
}

void CViewLogWindows::OpenDebugWindow(bool show) {
    CloseDebugWindow();
    // Made before the lock is taken, so threads adding lines do not wait for it; until the pointer
    // is set their lines are dropped.
    std::unique_ptr<IDebugLogWindow> window =
        m_view.Dialogs().CreateDebugWindow(m_view, L"CTessaviewView", 0, 0);
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_debugWindow = std::move(window);
    }
    if (show && m_debugWindow && !m_debugWindow->IsKept()) m_debugWindow->Show(!m_debugWindow->IsVisible());
}

void CViewLogWindows::CloseDebugWindow() {
    std::unique_ptr<IDebugLogWindow> window;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // Moved out under the lock, flushed and destroyed outside it: other threads find no window
        // at once and are not held up by the file writing.
        window = std::move(m_debugWindow);
    }
    if (window) window->Flush();
}

bool CViewLogWindows::IsDebugWindowOpen() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_debugWindow != nullptr;
}

void CViewLogWindows::ToggleDebugWindow() {
    // Read without the lock because the pointer is changed only on the view's thread, where this
    // runs too.
    if (m_debugWindow) m_debugWindow->Show(!m_debugWindow->IsVisible());
}

void CViewLogWindows::OpenConnectInfoLog() {
    CloseConnectInfoLog();
    std::unique_ptr<IDebugLogWindow> window =
        m_view.Dialogs().CreateDebugWindow(m_view, L"ConnectInfoLog", 1721, 1720);
    std::lock_guard<std::mutex> hold(m_lock);
    m_connectInfoLog = std::move(window);
}

void CViewLogWindows::CloseConnectInfoLog() {
    std::unique_ptr<IDebugLogWindow> window;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        window = std::move(m_connectInfoLog);
    }
    if (window) window->Flush();
}

void CViewLogWindows::ShowConnectInfoLog(int show) {
    if (!m_connectInfoLog) OpenConnectInfoLog();
    // Tested again because opening can leave no window.
    if (!m_connectInfoLog || m_connectInfoLog->IsKept()) return;
    if (show == -1)
        m_connectInfoLog->Show(!m_connectInfoLog->IsVisible());
    else
        m_connectInfoLog->Show(show != 0);
}

void CViewLogWindows::AddConnectInfoLine(const std::wstring& line) {
    if (!m_connectInfoLog) OpenConnectInfoLog();
    if (!m_connectInfoLog) return;
    if (!m_connectInfoLog->IsKept()) m_connectInfoLog->Show(false);
    m_connectInfoLog->AddLine(line);
}

}  // namespace kx
