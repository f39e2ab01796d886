#include "auxdialogs/win/AuxFormWindow.h"

namespace kx {

CAuxFormWindow::CAuxFormWindow(UINT templateId)
    : CDialogObject(templateId), m_controls(*this), m_errorBrush(::CreateSolidBrush(RGB(255, 0, 0))) {}

void CAuxFormWindow::ShowCaption() {
    if (m_form && !m_form->Caption().empty()) ::SetWindowTextW(GetHandle(), m_form->Caption().c_str());
}

bool CAuxFormWindow::OnInitDialog() {
    if (onInit) onInit();
    ShowCaption();
    return true;
}

bool CAuxFormWindow::OnCommand(int id, int notifyCode) {
    if (id == IDOK && notifyCode == BN_CLICKED) {
        if (!onOk || onOk()) End(IDOK);
        ShowCaption();
        return true;
    }
    if ((id == IDCANCEL || id == cancelId) && notifyCode == BN_CLICKED) {
        if (onCancel) onCancel();
        End(IDCANCEL);
        return true;
    }
    const bool handled = onCommand && onCommand(id, notifyCode);
    if (handled && m_form) {
        ShowCaption();
        // The error flags may have changed: the edits repaint.
        ::InvalidateRect(GetHandle(), nullptr, TRUE);
    }
    return handled;
}

bool CAuxFormWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    if (message == WM_CTLCOLOREDIT && m_form) {
        const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        if (m_form->IsInError(id)) {
            const HDC dc = reinterpret_cast<HDC>(wParam);
            ::SetTextColor(dc, RGB(255, 255, 255));
            ::SetBkColor(dc, RGB(255, 0, 0));
            result = reinterpret_cast<INT_PTR>(m_errorBrush.Get());
            return true;
        }
    }
    return onMessage && onMessage(message, wParam, lParam, result);
}

}  // namespace kx
