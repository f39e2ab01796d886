/*
 * Connects message targets and message ports to Win32 windows. Messages to a created window go to
 * its target first and to default processing if the target does not handle them. The ports post
 * and send in the other direction and report failure when they have no window. The factory picks a
 * parent for new ports and offers a wait during which other threads' sent messages are still
 * answered.
 */
#include "connections/win/WindowPorts.h"

#include "connections/SlaveTable.h"
#include "platform/AppMessages.h"

namespace kx {

LRESULT CConnectionWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // DestroyWindow works only on the thread that owns the window; CWin32WindowPort::Destroy sends
    // this message from other threads.
    if (message == WM_APP_DESTROY_WINDOW) {
        ::DestroyWindow(GetHandle());
        return 0;
    }
    if (message == WM_NCCREATE || message == WM_NCDESTROY) return DefaultProc(message, wParam, lParam);
    bool handled = false;
    const intptr_t answer = m_target.OnWindowMessage(message, wParam, lParam, handled);
    // Only -1 from the target makes the creation fail; any other answer becomes 0, whether handled
    // or not.
    if (message == WM_CREATE) return answer == -1 ? -1 : 0;
    if (!handled) return DefaultProc(message, wParam, lParam);
    return static_cast<LRESULT>(answer);
}

bool CHwndPort::Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // PostMessage with a null window would post to the calling thread's own queue and report
    // success.
    return m_hwnd && ::PostMessageW(m_hwnd, message, wParam, lParam) != FALSE;
}

intptr_t CHwndPort::Send(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return m_hwnd ? ::SendMessageW(m_hwnd, message, wParam, lParam) : 0;
}

// Returns false without a window, on failure or on timeout, and then leaves answer unchanged.
bool CHwndPort::SendTimeout(uint32_t message, uintptr_t wParam, intptr_t lParam, int timeoutMs,
                            intptr_t& answer) {
    DWORD_PTR result = 0;
    if (!m_hwnd || !::SendMessageTimeoutW(
                       m_hwnd, message, wParam, lParam, SMTO_NORMAL, static_cast<UINT>(timeoutMs), &result))
        return false;
    answer = static_cast<intptr_t>(result);
    return true;
}

bool CWin32WindowPort::Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return m_window.IsCreated() && m_window.Post(message, wParam, lParam);
}

intptr_t CWin32WindowPort::Send(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return m_window.IsCreated() ? m_window.Send(message, wParam, lParam) : 0;
}

bool CWin32WindowPort::SendTimeout(uint32_t message, uintptr_t wParam, intptr_t lParam, int timeoutMs,
                                   intptr_t& answer) {
    CHwndPort port(m_window.GetHandle());
    return port.SendTimeout(message, wParam, lParam, timeoutMs, answer);
}

bool CWin32WindowPort::Create(const std::wstring& name, IWindowPort* parent, int childId) {
    const HWND parentHandle = parent ? static_cast<HWND>(parent->Handle()) : m_parentHint;
    return m_window.Create(name, WS_CHILD, 0, RECT{0, 0, 100, 100}, parentHandle, static_cast<UINT>(childId));
}

void CWin32WindowPort::Destroy() {
    const HWND hwnd = m_window.GetHandle();
    if (!hwnd) return;
    // The sent message returns only after the owning thread has processed it, so that thread must
    // be handling messages.
    if (::GetWindowThreadProcessId(hwnd, nullptr) == ::GetCurrentThreadId())
        ::DestroyWindow(hwnd);
    else
        ::SendMessageW(hwnd, WM_APP_DESTROY_WINDOW, 0, 0);
}

std::unique_ptr<IWindowPort> CWin32PortFactory::MakePort(IMessageTarget& target, IMessagePort* parentHint) {
    HWND parent = m_defaultParent;
    // CHwndPort is not an IWindowPort, so each kind needs its own cast. A null hint fails both and
    // keeps the default parent.
    if (auto* hwndPort = dynamic_cast<CHwndPort*>(parentHint))
        parent = hwndPort->Handle();
    else if (auto* windowPort = dynamic_cast<IWindowPort*>(parentHint))
        parent = static_cast<HWND>(windowPort->Handle());
    return std::make_unique<CWin32WindowPort>(target, parent);
}

// Negative times count as 0, and even then waiting sent messages are delivered once, because the
// peek precedes the time check.
void CWin32PortFactory::WaitPause(int ms) {
    const DWORD end = ::GetTickCount() + static_cast<DWORD>(ms < 0 ? 0 : ms);
    for (;;) {
        // Sent messages are delivered inside PeekMessage; posted ones stay queued for the loop.
        MSG message;
        ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        const DWORD now = ::GetTickCount();
        // The signed difference stays right across the tick counter's wrap: end 0x0000000A and now
        // 0xFFFFFFF6 leave 20 ms.
        const LONG left = static_cast<LONG>(end - now);
        if (left <= 0) return;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left), QS_SENDMESSAGE);
    }
}

}  // namespace kx
