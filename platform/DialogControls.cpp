#include "platform/DialogControls.h"

#include <climits>
#include <cstddef>

namespace kx {

int ParseDialogInt(const std::wstring& text, bool* valid) {
    // Our own reading: the system's accepts trailing characters on some versions.
    std::size_t i = text.find_first_not_of(L' ');
    const std::size_t end = text.find_last_not_of(L' ') + 1;
    bool negative = false;
    if (i < end && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
    long long value = 0;
    bool ok = i < end;
    for (; ok && i < end; ++i) {
        ok = text[i] >= L'0' && text[i] <= L'9';
        value = value * 10 + (text[i] - L'0');
        ok = ok && value <= 2147483648LL;
    }
    if (negative) value = -value;
    ok = ok && value >= INT_MIN && value <= INT_MAX;
    if (valid) *valid = ok;
    return ok ? static_cast<int>(value) : 0;
}

void CMemoryDialogControls::AddControl(int id, ControlKind kind, const std::wstring& text) {
    Control& c = m_controls[id];
    c = Control{};
    c.kind = kind;
    c.text = text;
}

ControlKind CMemoryDialogControls::KindOf(int id) const {
    const Control* c = Find(id);
    return c ? c->kind : ControlKind::Static;
}

const CMemoryDialogControls::Control* CMemoryDialogControls::Find(int id) const {
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : &it->second;
}

CMemoryDialogControls::Control* CMemoryDialogControls::Find(int id) {
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : &it->second;
}

bool CMemoryDialogControls::HasControl(int id) const {
    return Find(id) != nullptr;
}

std::wstring CMemoryDialogControls::GetText(int id) const {
    const Control* c = Find(id);
    if (!c) return std::wstring();
    // A drop-down list shows its selected item.
    if (c->kind == ControlKind::ComboBox)
        return c->selection >= 0 ? c->items[static_cast<std::size_t>(c->selection)] : std::wstring();
    return c->text;
}

bool CMemoryDialogControls::SetText(int id, const std::wstring& text) {
    Control* c = Find(id);
    if (!c || c->kind == ControlKind::ComboBox) return c != nullptr;
    c->text = text;
    return true;
}

int CMemoryDialogControls::GetInt(int id, bool* valid) const {
    return ParseDialogInt(GetText(id), valid);
}

bool CMemoryDialogControls::SetInt(int id, int value) {
    return SetText(id, std::to_wstring(value));
}

bool CMemoryDialogControls::IsChecked(int id) const {
    const Control* c = Find(id);
    return c && c->checked;
}

bool CMemoryDialogControls::SetChecked(int id, bool checked) {
    Control* c = Find(id);
    if (!c) return false;
    c->checked = checked && (c->kind == ControlKind::CheckBox || c->kind == ControlKind::Radio);
    return true;
}

bool CMemoryDialogControls::IsEnabled(int id) const {
    const Control* c = Find(id);
    return c && c->enabled;
}

bool CMemoryDialogControls::Enable(int id, bool enabled) {
    Control* c = Find(id);
    if (!c) return false;
    c->enabled = enabled;
    return true;
}

bool CMemoryDialogControls::IsShown(int id) const {
    const Control* c = Find(id);
    return c && c->shown;
}

bool CMemoryDialogControls::Show(int id, bool shown) {
    Control* c = Find(id);
    if (!c) return false;
    c->shown = shown;
    return true;
}

int CMemoryDialogControls::AddComboItem(int id, const std::wstring& text) {
    Control* c = Find(id);
    if (!c || c->kind != ControlKind::ComboBox) return -1;
    c->items.push_back(text);
    return static_cast<int>(c->items.size()) - 1;
}

bool CMemoryDialogControls::ClearCombo(int id) {
    Control* c = Find(id);
    if (!c || c->kind != ControlKind::ComboBox) return false;
    c->items.clear();
    c->selection = -1;
    return true;
}

int CMemoryDialogControls::GetComboCount(int id) const {
    const Control* c = Find(id);
    return c && c->kind == ControlKind::ComboBox ? static_cast<int>(c->items.size()) : -1;
}

int CMemoryDialogControls::GetComboSelection(int id) const {
    const Control* c = Find(id);
    return c && c->kind == ControlKind::ComboBox ? c->selection : -1;
}

bool CMemoryDialogControls::SetComboSelection(int id, int index) {
    Control* c = Find(id);
    if (!c || c->kind != ControlKind::ComboBox) return false;
    // As the system's list: an index outside the items clears the selection and reports failure.
    if (index < 0 || index >= static_cast<int>(c->items.size())) {
        c->selection = -1;
        return false;
    }
    c->selection = index;
    return true;
}

std::wstring CMemoryDialogControls::GetComboItemText(int id, int index) const {
    const Control* c = Find(id);
    if (!c || c->kind != ControlKind::ComboBox || index < 0 || index >= static_cast<int>(c->items.size()))
        return std::wstring();
    return c->items[static_cast<std::size_t>(index)];
}

bool CMemoryDialogControls::SetSpinRange(int id, int low, int high) {
    Control* c = Find(id);
    if (!c || c->kind != ControlKind::Spin) return false;
    c->ranged = true;
    c->low = low;
    c->high = high;
    return true;
}

bool CMemoryDialogControls::SetTextLimit(int id, int chars) {
    Control* c = Find(id);
    if (!c || c->kind != ControlKind::Edit) return false;
    c->limit = chars;
    return true;
}

bool CMemoryDialogControls::SpinRange(int id, int& low, int& high) const {
    const Control* c = Find(id);
    low = c && c->ranged ? c->low : 0;
    high = c && c->ranged ? c->high : 0;
    return c && c->ranged;
}

int CMemoryDialogControls::TextLimit(int id) const {
    const Control* c = Find(id);
    return c ? c->limit : 0;
}

}  // namespace kx
