#include "auxdialogs/DialogForm.h"

#include <cstdio>

namespace kx {

void AddTableControls(CMemoryDialogControls& controls, DialogControlTable table) {
    for (const DialogControlRow& row : table) controls.AddControl(row.id, row.kind);
}

CDialogForm::CDialogForm(IDialogControls& controls, DialogServices services)
    : m_c(controls), m_services(std::move(services)) {}

std::wstring CDialogForm::Text(int textId) const {
    return m_services.text ? m_services.text(textId) : std::wstring();
}

bool CDialogForm::Message(const std::wstring& text, MessageButtons buttons) const {
    return m_services.message ? m_services.message(text, buttons) : true;
}

void CDialogForm::SetControlTexts(DialogControlTable table) {
    for (const DialogControlRow& row : table)
        if (row.textId > 0) m_c.SetText(row.id, Text(row.textId));
}

int CDialogForm::FillCombo(int id, const std::vector<std::pair<std::wstring, int>>& items, int select) {
    m_c.ClearCombo(id);
    std::vector<int>& data = m_itemData[id];
    data.clear();
    int selected = -1;
    for (const auto& [text, value] : items) {
        m_c.AddComboItem(id, text);
        if (value == select && selected < 0) selected = static_cast<int>(data.size());
        data.push_back(value);
    }
    m_c.SetComboSelection(id, selected);
    return selected;
}

int CDialogForm::ItemData(int id, int index, int none) const {
    const auto it = m_itemData.find(id);
    if (it == m_itemData.end() || index < 0 || index >= static_cast<int>(it->second.size())) return none;
    return it->second[static_cast<std::size_t>(index)];
}

int CDialogForm::SelectedData(int id, int none) const {
    return ItemData(id, m_c.GetComboSelection(id), none);
}

bool CDialogForm::SelectData(int id, int data) {
    const auto it = m_itemData.find(id);
    if (it == m_itemData.end()) return false;
    for (std::size_t i = 0; i < it->second.size(); ++i)
        if (it->second[i] == data) return m_c.SetComboSelection(id, static_cast<int>(i));
    return false;
}

void CDialogForm::FillPageSelector(const std::vector<SettingPageEntry>& pages, int ownCode) {
    if (pages.empty()) return;
    std::vector<std::pair<std::wstring, int>> items;
    for (const SettingPageEntry& page : pages) items.emplace_back(page.label, page.code);
    FillCombo(2899, items, ownCode);
}

int CDialogForm::SelectPage(int ownCode) const {
    const int code = SelectedData(2899);
    return code == ownCode ? -1 : code;
}

void CDialogForm::SetError(int id, bool on) {
    if (on)
        m_errors.insert(id);
    else
        m_errors.erase(id);
}

void CDialogForm::ShowControls(std::initializer_list<int> ids, bool shown) {
    for (int id : ids) m_c.Show(id, shown);
}

void CDialogForm::EnableControls(std::initializer_list<int> ids, bool enabled) {
    for (int id : ids) m_c.Enable(id, enabled);
}

std::wstring FormatDialogNumber(const wchar_t* format, double value) {
    wchar_t buffer[64];
    std::swprintf(buffer, 64, format, value);
    return buffer;
}

std::wstring FormatDialogInt(int value) {
    return std::to_wstring(value);
}

}  // namespace kx
