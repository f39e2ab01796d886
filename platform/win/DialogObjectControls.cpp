#include "platform/win/DialogObjectControls.h"

namespace kx {

bool CDialogObjectControls::HasControl(int id) const {
    return m_dialog.GetItem(id) != nullptr;
}

std::wstring CDialogObjectControls::GetText(int id) const {
    return m_dialog.GetItemText(id);
}

bool CDialogObjectControls::SetText(int id, const std::wstring& text) {
    return m_dialog.SetItemText(id, text);
}

int CDialogObjectControls::GetInt(int id, bool* valid) const {
    return m_dialog.GetItemInt(id, valid);
}

bool CDialogObjectControls::SetInt(int id, int value) {
    return m_dialog.SetItemInt(id, value);
}

bool CDialogObjectControls::IsChecked(int id) const {
    return m_dialog.IsItemChecked(id);
}

bool CDialogObjectControls::SetChecked(int id, bool checked) {
    if (!HasControl(id)) return false;
    m_dialog.CheckItem(id, checked);
    return true;
}

bool CDialogObjectControls::IsEnabled(int id) const {
    const HWND item = m_dialog.GetItem(id);
    return item != nullptr && ::IsWindowEnabled(item) != FALSE;
}

bool CDialogObjectControls::Enable(int id, bool enabled) {
    return m_dialog.EnableItem(id, enabled);
}

bool CDialogObjectControls::IsShown(int id) const {
    const HWND item = m_dialog.GetItem(id);
    return item != nullptr && (::GetWindowLongPtrW(item, GWL_STYLE) & WS_VISIBLE) != 0;
}

bool CDialogObjectControls::Show(int id, bool shown) {
    const HWND item = m_dialog.GetItem(id);
    if (!item) return false;
    ::ShowWindow(item, shown ? SW_SHOW : SW_HIDE);
    return true;
}

int CDialogObjectControls::AddComboItem(int id, const std::wstring& text) {
    if (!HasControl(id)) return -1;
    const int index = m_dialog.AddComboItem(id, text);
    return index < 0 ? -1 : index;
}

bool CDialogObjectControls::ClearCombo(int id) {
    if (!HasControl(id)) return false;
    m_dialog.ClearCombo(id);
    return true;
}

int CDialogObjectControls::GetComboCount(int id) const {
    if (!HasControl(id)) return -1;
    const int count = m_dialog.GetComboCount(id);
    return count < 0 ? -1 : count;
}

int CDialogObjectControls::GetComboSelection(int id) const {
    if (!HasControl(id)) return -1;
    const int selection = m_dialog.GetComboSelection(id);
    return selection < 0 ? -1 : selection;
}

bool CDialogObjectControls::SetComboSelection(int id, int index) {
    if (!HasControl(id)) return false;
    // An index outside the list clears the selection, as the documented control does (Wine keeps
    // the old one).
    if (index < 0 || index >= m_dialog.GetComboCount(id)) {
        m_dialog.SetComboSelection(id, -1);
        return false;
    }
    return m_dialog.SetComboSelection(id, index);
}

std::wstring CDialogObjectControls::GetComboItemText(int id, int index) const {
    return m_dialog.GetComboItemText(id, index);
}

bool CDialogObjectControls::SetSpinRange(int id, int low, int high) {
    if (!HasControl(id)) return false;
    m_dialog.SetSpinRange(id, low, high);
    return true;
}

bool CDialogObjectControls::SetTextLimit(int id, int chars) {
    if (!HasControl(id)) return false;
    m_dialog.LimitItemText(id, chars);
    return true;
}

}  // namespace kx
