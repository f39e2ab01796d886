#pragma once
// The FFT settings page as the view follows it while it is open: the page's window (opaque, only
// handed back to the view's system), the messages that retarget it to another tab and its close.
#include <cstdint>

namespace kx {

class IViewSystem;

// A window of the program's window system as the view keeps it: never followed, only compared and
// handed back to the system.
struct SystemWindowHandle {
    void* window = nullptr;
    explicit operator bool() const { return window != nullptr; }
};

class CViewFftPage {
public:
    explicit CViewFftPage(IViewSystem& system) : m_system(system) {}

    // The program's dialogs opened the page in this window (null: it did not open).
    void Opened(void* window) { m_window.window = window; }
    bool IsOpen() const { return static_cast<bool>(m_window); }
    SystemWindowHandle Window() const { return m_window; }
    // The open page takes a window's tab (its retarget message); nothing without one.
    void Send(uint32_t message, int window, int tab);
    // The open page asked to close, then forgotten.
    void Close();
    // The page ended on its own (its OK), or its windows are gone: only forgotten.
    void Forget() { m_window = {}; }

private:
    IViewSystem& m_system;
    SystemWindowHandle m_window;
};

}  // namespace kx
