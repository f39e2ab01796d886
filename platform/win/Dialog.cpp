#include "platform/win/Dialog.h"

#include "platform/DialogControls.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>

#include "platform/win/MessageLoop.h"
#include "platform/win/Window.h"

namespace kx {

CDialogObject::CDialogObject(UINT templateId, HINSTANCE module)
    : m_templateId(templateId), m_module(module ? module : GetOwnModule()) {}

CDialogObject::~CDialogObject() {
    if (m_hwnd && !m_modal) ::DestroyWindow(m_hwnd);
}

INT_PTR CDialogObject::RunModal(HWND owner) {
    if (m_hwnd) return -1;
    m_modal = true;
    m_callbackFailure = nullptr;
    const INT_PTR result = ::DialogBoxParamW(m_module,
                                             MAKEINTRESOURCEW(m_templateId),
                                             owner,
                                             &CDialogObject::Procedure,
                                             reinterpret_cast<LPARAM>(this));
    m_modal = false;
    return result;
}

bool CDialogObject::CreateModeless(HWND owner) {
    if (m_hwnd) return false;
    m_modal = false;
    m_callbackFailure = nullptr;
    const HWND hwnd = ::CreateDialogParamW(m_module,
                                           MAKEINTRESOURCEW(m_templateId),
                                           owner,
                                           &CDialogObject::Procedure,
                                           reinterpret_cast<LPARAM>(this));
    if (!hwnd) return false;
    AddModelessDialog(hwnd);
    return true;
}

void CDialogObject::End(INT_PTR result) {
    if (!m_hwnd) return;
    if (m_modal)
        ::EndDialog(m_hwnd, result);
    else
        ::DestroyWindow(m_hwnd);
}

std::wstring CDialogObject::GetItemText(int id) const {
    const HWND item = GetItem(id);
    if (!item) return std::wstring();
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(item)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(item, text.data(), static_cast<int>(text.size()))));
    return text;
}

int CDialogObject::GetItemInt(int id, bool* valid) const {
    return ParseDialogInt(GetItemText(id), valid);
}

bool CDialogObject::EnableItem(int id, bool enabled) const {
    const HWND item = GetItem(id);
    if (!item) return false;
    ::EnableWindow(item, enabled);
    return true;
}

int CDialogObject::AddComboItem(int id, const std::wstring& text) const {
    return static_cast<int>(SendItem(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

bool CDialogObject::SetComboSelection(int id, int index) const {
    return SendItem(id, CB_SETCURSEL, static_cast<WPARAM>(index), 0) == index;
}

std::wstring CDialogObject::GetComboItemText(int id, int index) const {
    const LRESULT length = SendItem(id, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR) return std::wstring();
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT n =
        SendItem(id, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(n == CB_ERR ? 0 : static_cast<std::size_t>(n));
    return text;
}

void CDialogObject::SetSpinRange(int id, int low, int high) const {
    SendItem(id, UDM_SETRANGE32, static_cast<WPARAM>(low), static_cast<LPARAM>(high));
}

bool CDialogObject::OnCommand(int id, int /*notifyCode*/) {
    if (id != IDOK && id != IDCANCEL) return false;
    End(id);
    return true;
}

bool CDialogObject::OnMessage(UINT, WPARAM, LPARAM, INT_PTR&) {
    return false;
}

void CentreOnOwner(HWND hwnd) {
    if (::GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) return;
    RECT own{}, target{};
    if (!::GetWindowRect(hwnd, &own)) return;
    const HWND owner = ::GetWindow(hwnd, GW_OWNER);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!::GetMonitorInfoW(::MonitorFromWindow(owner ? owner : hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor))
        return;
    const RECT& area = monitor.rcWork;
    if (!owner || !::IsWindowVisible(owner) || ::IsIconic(owner) || !::GetWindowRect(owner, &target))
        target = area;
    const LONG width = own.right - own.left, height = own.bottom - own.top;
    LONG x = target.left + (target.right - target.left - width) / 2;
    LONG y = target.top + (target.bottom - target.top - height) / 2;
    x = std::max(area.left, std::min(x, area.right - width));
    y = std::max(area.top, std::min(y, area.bottom - height));
    ::SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

// The explorer-style dialog's hook is a child of the dialog; the dialog is laid out at CDN_INITDONE.
UINT_PTR CALLBACK CentringFileDialogHook(HWND hook, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_NOTIFY && lParam != 0 && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_INITDONE)
        CentreOnOwner(::GetParent(hook));
    return 0;
}

}  // namespace

void CentreFileDialogOnOwner(OPENFILENAMEW& dialog) {
    dialog.Flags |= OFN_EXPLORER | OFN_ENABLEHOOK;
    dialog.lpfnHook = &CentringFileDialogHook;
}

INT_PTR CDialogObject::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        RECT before{};
        ::GetWindowRect(m_hwnd, &before);
        const BOOL focus = OnInitDialog() ? TRUE : FALSE;
        // One that placed itself keeps its place; the others are centred at their final size.
        RECT after{};
        if (m_centreOnOwner && ::IsWindow(m_hwnd) && ::GetWindowRect(m_hwnd, &after) &&
            after.left == before.left && after.top == before.top)
            CentreOnOwner(m_hwnd);
        return focus;
    }
    if (message == WM_COMMAND) {
        return OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    }
    INT_PTR result = 0;
    if (!OnMessage(message, wParam, lParam, result)) return FALSE;
    switch (message) {
        // These give their result as the procedure's return value.
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
        case WM_COMPAREITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_QUERYDRAGICON:
            return result;
        default:
            ::SetWindowLongPtrW(m_hwnd, DWLP_MSGRESULT, result);
            return TRUE;
    }
}

INT_PTR CALLBACK CDialogObject::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<CDialogObject*>(::GetWindowLongPtrW(hwnd, DWLP_USER));
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<CDialogObject*>(lParam);
        ::SetWindowLongPtrW(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
        self->m_hwnd = hwnd;
    }
    if (!self) return FALSE;  // WM_SETFONT and the like come before WM_INITDIALOG

    INT_PTR result = FALSE;
    try {
        result = self->Dispatch(message, wParam, lParam);
    } catch (...) {
        NoteCallbackFailure(self->m_callbackFailure);
        // A dialog whose set-up failed must not stay half filled.
        if (message == WM_INITDIALOG) self->End(-1);
        result = FALSE;
    }
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hwnd, DWLP_USER, 0);
        if (!self->m_modal) RemoveModelessDialog(hwnd);
        self->m_hwnd = nullptr;
        try {
            self->OnDestroyed();
        } catch (...) {
            NoteCallbackFailure(self->m_callbackFailure);
        }
    }
    return result;
}

bool CControlSubclass::Attach(HWND control) {
    if (m_hwnd || !control) return false;
    if (!::SetWindowSubclass(control,
                             &CControlSubclass::Procedure,
                             reinterpret_cast<UINT_PTR>(this),
                             reinterpret_cast<DWORD_PTR>(this)))
        return false;
    m_hwnd = control;
    return true;
}

void CControlSubclass::Detach() {
    if (!m_hwnd) return;
    ::RemoveWindowSubclass(m_hwnd, &CControlSubclass::Procedure, reinterpret_cast<UINT_PTR>(this));
    m_hwnd = nullptr;
}

LRESULT CControlSubclass::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultProc(message, wParam, lParam);
}

LRESULT CControlSubclass::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::DefSubclassProc(m_hwnd, message, wParam, lParam);
}

LRESULT CALLBACK CControlSubclass::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                             DWORD_PTR data) {
    auto* self = reinterpret_cast<CControlSubclass*>(data);
    if (message == WM_NCDESTROY) {
        self->Detach();
        return ::DefSubclassProc(hwnd, message, wParam, lParam);
    }
    try {
        return self->OnMessage(message, wParam, lParam);
    } catch (...) {
        NoteCallbackFailure(self->m_callbackFailure);
        return ::DefSubclassProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace kx
