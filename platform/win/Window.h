#pragma once
// Base of every window kind of ours: one class registration and one static window procedure
// per kind, which finds the object and calls its virtual handler. Exceptions stop at the procedure.
#include <windows.h>

#include <exception>
#include <string>

namespace kx {

class CWindowObject {
public:
    CWindowObject() = default;
    CWindowObject(const CWindowObject&) = delete;
    CWindowObject& operator=(const CWindowObject&) = delete;
    // Destroys a window still open (call on the window's own thread).
    virtual ~CWindowObject();

    // Registers the kind's class if needed and creates the window. False when it could not,
    // including when the handler of WM_NCCREATE or WM_CREATE refused or threw.
    bool Create(const std::wstring& title, DWORD style, DWORD exStyle, const RECT& rect,
                HWND parent = nullptr, UINT childId = 0);
    // A hidden window that only receives messages (timers, posts from worker threads).
    bool CreateMessageOnly();
    bool Destroy();

    HWND GetHandle() const { return m_hwnd; }
    operator HWND() const { return m_hwnd; }
    bool IsCreated() const { return m_hwnd != nullptr; }

    void Show(int command = SW_SHOW) const { ::ShowWindow(m_hwnd, command); }
    bool Invalidate(bool erase = false) const { return ::InvalidateRect(m_hwnd, nullptr, erase) != FALSE; }
    bool InvalidateRect(const RECT& rect, bool erase = false) const {
        return ::InvalidateRect(m_hwnd, &rect, erase) != FALSE;
    }
    bool SetTimer(UINT_PTR id, UINT intervalMs) const {
        return ::SetTimer(m_hwnd, id, intervalMs, nullptr) != 0;
    }
    bool KillTimer(UINT_PTR id) const { return ::KillTimer(m_hwnd, id) != FALSE; }
    // Safe from any thread while the object lives; worker threads post, never send.
    bool Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::PostMessageW(m_hwnd, message, wParam, lParam) != FALSE;
    }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageW(m_hwnd, message, wParam, lParam);
    }
    RECT GetClientRect() const;

    // The last exception a handler threw (caught at the procedure), or null.
    std::exception_ptr GetCallbackFailure() const { return m_callbackFailure; }

protected:
    // The window class name of this kind; one registration per name.
    virtual const wchar_t* GetKindName() const = 0;
    // Class traits of the kind before it is registered (cursor, background, styles).
    virtual void DescribeKind(WNDCLASSEXW& windowClass) const;
    // Every message from WM_NCCREATE to WM_NCDESTROY; DefaultProc for what the kind leaves.
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) const {
        return ::DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
    // After the last message: the handle is gone. A kind that owns itself may delete itself here.
    virtual void OnDestroyed() {}

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    bool CreateEx(const wchar_t* title, DWORD style, DWORD exStyle, const RECT& rect, HWND parent,
                  HMENU menuOrId);

    HWND m_hwnd = nullptr;
    std::exception_ptr m_callbackFailure;
};

// The module our code lives in (the program, or the DLL that links this library).
HINSTANCE GetOwnModule();

// Keeps an exception caught at a Win32 callback and tells the debugger about it.
void NoteCallbackFailure(std::exception_ptr& slot) noexcept;

}  // namespace kx
