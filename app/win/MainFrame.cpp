#include "app/win/MainFrame.h"

#include <dde.h>

#include "app/shell/HandOver.h"
#include "app/win/resource.h"
#include "platform/win/MessageLoop.h"

namespace kx {

namespace {

constexpr wchar_t kProfileKey[] = L"Software\\Veltrano\\Tessaview\\";
constexpr UINT_PTR kCloseAgainTimer = 1;

}  // namespace

int GetProfileInt(const wchar_t* section, const wchar_t* entry, int defaultValue) {
    DWORD value = 0;
    DWORD size = sizeof value;
    const std::wstring key = std::wstring(kProfileKey) + section;
    if (::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), entry, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
        ERROR_SUCCESS)
        return defaultValue;
    return static_cast<int>(value);
}

bool WriteProfileInt(const wchar_t* section, const wchar_t* entry, int value) {
    HKEY key = nullptr;
    const std::wstring path = std::wstring(kProfileKey) + section;
    if (::RegCreateKeyExW(
            HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const DWORD data = static_cast<DWORD>(value);
    const bool ok =
        ::RegSetValueExW(key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data) ==
        ERROR_SUCCESS;
    ::RegCloseKey(key);
    return ok;
}

CMainFrame::CMainFrame(std::function<int(const std::wstring&)> openFile,
                       std::function<bool(const std::wstring&)> ddeCommand)
    : m_openFile(std::move(openFile)), m_ddeCommand(std::move(ddeCommand)) {
    m_look = GetProfileInt(L"Settings", L"ApplicationLook", kLookDefault);
}

void CMainFrame::DescribeKind(WNDCLASSEXW& windowClass) const {
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = nullptr;
    windowClass.hIcon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(128));
}

bool CMainFrame::CreateFrame(const RECT& rect) {
    // The styles the frame is created with; its creation then takes the caption and the border off.
    return Create(
        L"Tessaview", WS_DLGFRAME | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, rect);
}

LRESULT CMainFrame::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            const LONG_PTR style = ::GetWindowLongPtrW(GetHandle(), GWL_STYLE);
            ::SetWindowLongPtrW(
                GetHandle(), GWL_STYLE, style & ~(WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX));
            const LONG_PTR exStyle = ::GetWindowLongPtrW(GetHandle(), GWL_EXSTYLE);
            ::SetWindowLongPtrW(GetHandle(), GWL_EXSTYLE, exStyle & ~(WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE));
            ::SetWindowPos(GetHandle(),
                           nullptr,
                           0,
                           0,
                           0,
                           0,
                           SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            // Ctrl+O and Ctrl+P come to the view as commands (a resource table: freed with the module).
            SetFrameAccelerators(
                GetHandle(),
                ::LoadAcceleratorsW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME)));
            return 0;
        }
        case WM_SETFOCUS:
            // The keys are the view's: it draws the whole client area and takes the typed input.
            if (m_view) ::SetFocus(m_view);
            return 0;
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize.x = kMinTrackWidth;
            info->ptMinTrackSize.y = kMinTrackHeight;
            return DefaultProc(message, wParam, lParam);
        }
        case WM_SIZE:
            if (m_view) ::MoveWindow(m_view, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            return DefaultProc(message, wParam, lParam);
        case WM_COPYDATA:
            if (const LRESULT result = OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam)))
                return result;
            return DefaultProc(message, wParam, lParam);
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (id >= kLookFirst && id <= kLookLast) {
                OnApplicationLook(id);
                return 0;
            }
            // The print commands matter only while a print preview is shown (none is yet).
            if ((id == 57607 || id == 57608 || id == 57609) && m_previewShown) return 0;
            if (m_view) return ::SendMessageW(m_view, message, wParam, lParam);
            return 0;
        }
        case WM_DDE_INITIATE: {
            // The shell's open of a data file: application and topic "Tessaview"/"System".
            wchar_t application[64] = {};
            wchar_t topic[64] = {};
            const ATOM appAtom = LOWORD(lParam);
            const ATOM topicAtom = HIWORD(lParam);
            if (appAtom) ::GlobalGetAtomNameW(appAtom, application, 64);
            if (topicAtom) ::GlobalGetAtomNameW(topicAtom, topic, 64);
            if ((appAtom == 0 || ::lstrcmpiW(application, L"Tessaview") == 0) &&
                (topicAtom == 0 || ::lstrcmpiW(topic, L"System") == 0)) {
                const ATOM a = ::GlobalAddAtomW(L"Tessaview");
                const ATOM t = ::GlobalAddAtomW(L"System");
                ::SendMessageW(reinterpret_cast<HWND>(wParam),
                               WM_DDE_ACK,
                               reinterpret_cast<WPARAM>(GetHandle()),
                               MAKELPARAM(a, t));
            }
            return 0;
        }
        case WM_DDE_EXECUTE:
            return OnDdeExecute(reinterpret_cast<HWND>(wParam), lParam);
        case WM_DDE_TERMINATE:
            ::PostMessageW(
                reinterpret_cast<HWND>(wParam), WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(GetHandle()), 0);
            return 0;
        case WM_CLOSE:
            if (DeferCloseForBoxes()) return 0;
            ::DestroyWindow(GetHandle());
            return 0;
        case WM_TIMER:
            if (wParam != kCloseAgainTimer) return DefaultProc(message, wParam, lParam);
            ::KillTimer(GetHandle(), kCloseAgainTimer);
            ::PostMessageW(GetHandle(), WM_CLOSE, 0, 0);
            return 0;
        case WM_DESTROY:
            SetFrameAccelerators(nullptr, nullptr);
            ::RemovePropW(GetHandle(), kInstanceName);
            ::PostQuitMessage(0);
            return 0;
        default:
            return DefaultProc(message, wParam, lParam);
    }
}

namespace {

BOOL CALLBACK CancelBox(HWND w, LPARAM l) {
    wchar_t kind[16] = {};
    ::GetClassNameW(w, kind, 16);
    if (::IsWindowVisible(w) && std::wstring(kind) == L"#32770") {
        // A settings page without a Cancel button ends only by its close box.
        ::PostMessageW(w, WM_COMMAND, IDCANCEL, 0);
        ::PostMessageW(w, WM_CLOSE, 0, 0);
        ++*reinterpret_cast<int*>(l);
    }
    return TRUE;
}

}  // namespace

bool CMainFrame::DeferCloseForBoxes() {
    int open = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CancelBox, reinterpret_cast<LPARAM>(&open));
    // A box that does not go within about ten seconds no longer holds the close back.
    if (open == 0 || ++m_closeTries > 100) {
        m_closeTries = 0;
        return false;
    }
    // A timer comes once the queue is empty: after the boxes' loops have returned.
    ::SetTimer(GetHandle(), kCloseAgainTimer, 100, nullptr);
    return true;
}

LRESULT CMainFrame::OnCopyData(const COPYDATASTRUCT* data) {
    if (data == nullptr || data->dwData != kCopyDataOpenFile) return 0;
    // Another process's bytes: the path is read within cbData and 260 characters only.
    const std::optional<std::wstring> path = ReadHandOverBuffer(data->lpData, data->cbData);
    if (path && m_openFile) m_openFile(*path);
    return 1;
}

LRESULT CMainFrame::OnDdeExecute(HWND client, LPARAM lParam) {
    UINT_PTR unused = 0;
    UINT_PTR handle = 0;
    ::UnpackDDElParam(WM_DDE_EXECUTE, lParam, &unused, &handle);
    const auto memory = reinterpret_cast<HGLOBAL>(handle);
    std::wstring command;
    if (const auto* text = static_cast<const wchar_t*>(::GlobalLock(memory))) {
        const SIZE_T chars = ::GlobalSize(memory) / sizeof(wchar_t);
        command.assign(text, ::wcsnlen(text, chars));
        ::GlobalUnlock(memory);
    }
    const bool done = m_ddeCommand && m_ddeCommand(command);
    // DDEACK's fAck is the word's top bit.
    const UINT_PTR ack = done ? 0x8000u : 0u;
    ::PostMessageW(client,
                   WM_DDE_ACK,
                   reinterpret_cast<WPARAM>(GetHandle()),
                   ::ReuseDDElParam(lParam, WM_DDE_EXECUTE, WM_DDE_ACK, ack, handle));
    return 0;
}

void CMainFrame::OnApplicationLook(int id) {
    const HCURSOR wait = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    m_look = id;
    ::RedrawWindow(GetHandle(),
                   nullptr,
                   nullptr,
                   RDW_ALLCHILDREN | RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME | RDW_ERASE);
    WriteProfileInt(L"Settings", L"ApplicationLook", id);
    ::SetCursor(wait);
}

}  // namespace kx
