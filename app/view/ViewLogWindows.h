#pragma once
// The view's two log windows as one object the view owns: the debug window of debug mode (its
// lines come from any thread) and the connection information log (the links' events). The windows
// are the program's (kx::IViewDialogs); they are made and ended on the view's thread.
#include <memory>
#include <mutex>
#include <string>

class CTessaviewView;

namespace kx {

class IDebugLogWindow;

class CViewLogWindows {
public:
    explicit CViewLogWindows(CTessaviewView& view);
    ~CViewLogWindows();
    CViewLogWindows(const CViewLogWindows&) = delete;
    CViewLogWindows& operator=(const CViewLogWindows&) = delete;

    // ---- the debug window
    // A line of the debug window (any thread); nothing without one.
    void AddDebugLine(const std::wstring& text);
    // A new debug window (an open one ends first); show: shown unless the window keeps its state.
    void OpenDebugWindow(bool show);
    void CloseDebugWindow();
    bool IsDebugWindowOpen() const;
    // The debug window shown or hidden (the logo's button 8); nothing without one.
    void ToggleDebugWindow();

    // ---- the connection information log
    void OpenConnectInfoLog();
    void CloseConnectInfoLog();
    // Shown (1), hidden (0) or toggled (-1), made first when missing; a kept window stays as it is.
    void ShowConnectInfoLog(int show);
    // A line of the log, made first when missing (hidden unless it keeps its state).
    void AddConnectInfoLine(const std::wstring& line);

private:
    CTessaviewView& m_view;
    std::unique_ptr<IDebugLogWindow> m_debugWindow;
    std::unique_ptr<IDebugLogWindow> m_connectInfoLog;
    mutable std::mutex m_lock;
};

}  // namespace kx
