#pragma once
// The connection code's windows on Win32: the hidden child windows of the master table and of the
// connection windows, whose messages go to their objects' message maps, and the main view's window
// as the owner the table sends to.
#include <windows.h>

#include <memory>
#include <string>

#include "connections/ConnectionServices.h"
#include "platform/win/Window.h"

namespace kx {

// A window of ours: a hidden child (WS_CHILD, 0, 0, 100, 100) whose procedure calls its target.
class CConnectionWindow : public CWindowObject {
public:
    explicit CConnectionWindow(IMessageTarget& target) : m_target(target) {}

protected:
    const wchar_t* GetKindName() const override { return L"KxConnectionWindow"; }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    IMessageTarget& m_target;
};

// Any window as a message port (the main view, a test's host window).
class CHwndPort : public IMessagePort {
public:
    explicit CHwndPort(HWND hwnd = nullptr) : m_hwnd(hwnd) {}
    void SetHandle(HWND hwnd) { m_hwnd = hwnd; }
    HWND Handle() const { return m_hwnd; }
    bool Post(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    intptr_t Send(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    bool SendTimeout(uint32_t message, uintptr_t wParam, intptr_t lParam, int timeoutMs,
                     intptr_t& answer) override;

private:
    HWND m_hwnd;
};

class CWin32WindowPort : public IWindowPort {
public:
    // parentHint: the window the master table becomes a child of (its owner).
    CWin32WindowPort(IMessageTarget& target, HWND parentHint) : m_window(target), m_parentHint(parentHint) {}
    bool Post(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    intptr_t Send(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    bool SendTimeout(uint32_t message, uintptr_t wParam, intptr_t lParam, int timeoutMs,
                     intptr_t& answer) override;
    bool Create(const std::wstring& name, IWindowPort* parent, int childId) override;
    // On another thread than the window's, the window's own thread destroys it (a sent message).
    void Destroy() override;
    bool HasHandle() const override { return m_window.IsCreated(); }
    void* Handle() const override { return m_window.GetHandle(); }

private:
    CConnectionWindow m_window;
    HWND m_parentHint;
};

class CWin32PortFactory : public IWindowPortFactory {
public:
    // The parent of a window whose hint names no window of its own (a port that only forwards, such
    // as the main view's owner port): the main view's window.
    void SetDefaultParent(HWND parent) { m_defaultParent = parent; }
    std::unique_ptr<IWindowPort> MakePort(IMessageTarget& target, IMessagePort* parentHint) override;
    // Answers messages other threads send to this thread's windows while it waits.
    void WaitPause(int ms) override;

private:
    HWND m_defaultParent = nullptr;
};

}  // namespace kx
