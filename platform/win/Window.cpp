/*
 * Connects Win32 windows to C++ objects. CreateEx passes the object's address to CreateWindowExW;
 * Procedure stores it in the window's user data at WM_NCCREATE and then hands messages to the
 * virtual OnMessage until WM_NCDESTROY cuts the link. m_hwnd is written only by Procedure, so it
 * is null before and after the window's life. Exceptions from handlers are kept in
 * m_callbackFailure and do not cross into the system's code.
 */
#include "platform/win/Window.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace kx {

// The linker places __ImageBase at the start of the module this code is linked into, and that
// address is its HINSTANCE, so a DLL gets its own and not the program's.
HINSTANCE GetOwnModule() {
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

// Call only inside a catch block: the slot takes the exception being handled, and rethrowing it
// here is how its type and text are read.
void NoteCallbackFailure(std::exception_ptr& slot) noexcept {
    slot = std::current_exception();
    try {
        std::rethrow_exception(slot);
    } catch (const std::exception& e) {
        ::OutputDebugStringA("kx: exception stopped at a Win32 callback: ");
        ::OutputDebugStringA(e.what());
        ::OutputDebugStringA("\n");
    } catch (...) {
        ::OutputDebugStringA("kx: unknown exception stopped at a Win32 callback\n");
    }
}

// The derived parts are already gone here, so a kind that needs its own OnDestroyed must call
// Destroy earlier.
CWindowObject::~CWindowObject() {
    // Messages sent while the window goes reach only this base's handler now.
    if (m_hwnd) ::DestroyWindow(m_hwnd);
}

void CWindowObject::DescribeKind(WNDCLASSEXW& windowClass) const {
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
}

LRESULT CWindowObject::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultProc(message, wParam, lParam);
}

bool CWindowObject::Create(const std::wstring& title, DWORD style, DWORD exStyle, const RECT& rect,
                           HWND parent, UINT childId) {
    return CreateEx(
        title.c_str(), style, exStyle, rect, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(childId)));
}

bool CWindowObject::CreateMessageOnly() {
    return CreateEx(L"", 0, 0, RECT{0, 0, 0, 0}, HWND_MESSAGE, nullptr);
}

bool CWindowObject::CreateEx(const wchar_t* title, DWORD style, DWORD exStyle, const RECT& rect, HWND parent,
                             HMENU menuOrId) {
    if (m_hwnd) return false;
    const HINSTANCE module = GetOwnModule();
    const wchar_t* kind = GetKindName();
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    if (!::GetClassInfoExW(module, kind, &windowClass)) {
        windowClass = WNDCLASSEXW{};
        windowClass.cbSize = sizeof windowClass;
        DescribeKind(windowClass);
        // Set after DescribeKind, so an override cannot replace the procedure, module or name the
        // look-up relies on.
        windowClass.lpfnWndProc = &CWindowObject::Procedure;
        windowClass.hInstance = module;
        windowClass.lpszClassName = kind;
        // Another thread may have registered the same kind in between.
        if (!::RegisterClassExW(&windowClass) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
    }
    m_callbackFailure = nullptr;
    const HWND hwnd = ::CreateWindowExW(exStyle,
                                        kind,
                                        title,
                                        style,
                                        rect.left,
                                        rect.top,
                                        rect.right - rect.left,
                                        rect.bottom - rect.top,
                                        parent,
                                        menuOrId,
                                        module,
                                        this);
    // Procedure must have seen WM_NCCREATE for this very window, or the object is not linked to
    // it.
    return hwnd != nullptr && m_hwnd == hwnd;
}

bool CWindowObject::Destroy() {
    return m_hwnd && ::DestroyWindow(m_hwnd) != FALSE;
}

RECT CWindowObject::GetClientRect() const {
    RECT rect{};
    ::GetClientRect(m_hwnd, &rect);
    return rect;
}

LRESULT CALLBACK CWindowObject::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<CWindowObject*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        self = static_cast<CWindowObject*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        // Set before the first OnMessage call, because DefaultProc uses m_hwnd.
        self->m_hwnd = hwnd;
    }
    if (!self) return ::DefWindowProcW(hwnd, message, wParam, lParam);  // before WM_NCCREATE

    LRESULT result = 0;
    try {
        result = self->OnMessage(message, wParam, lParam);
    } catch (...) {
        NoteCallbackFailure(self->m_callbackFailure);
        // A failed creation fails Create; anything else gets the system's default.
        if (message == WM_NCCREATE)
            result = FALSE;
        else if (message == WM_CREATE)
            result = -1;
        else
            result = ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
    // The link is cut before OnDestroyed runs, since that may delete the object; result is a local
    // and nothing reads self after a normal return.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->m_hwnd = nullptr;
        try {
            self->OnDestroyed();
        } catch (...) {
            NoteCallbackFailure(self->m_callbackFailure);
        }
    }
    return result;
}

}  // namespace kx
