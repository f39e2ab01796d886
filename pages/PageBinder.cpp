#include "pages/PageBinder.h"

#include <cmath>

#include "core/values/NumberText.h"
#include "pages/PageBase.h"

namespace kx {

void CComboItems::Clear(int id) {
    m_page.Controls().ClearCombo(id);
    m_codes[id].clear();
}

int CComboItems::Add(int id, const std::wstring& text, int code) {
    const int index = m_page.Controls().AddComboItem(id, text);
    if (index >= 0) m_codes[id].push_back(code);
    return index;
}

void CComboItems::AddCodes(int id, const VocabularyTable& table, CodeList codes) {
    std::vector<int>& list = m_codes[id];
    IDialogControls& controls = m_page.Controls();
    for (int code : codes) {
        const VocabularyRow* found = nullptr;
        for (const VocabularyRow& row : table)
            if (row.code == code) {
                found = &row;
                break;
            }
        if (controls.AddComboItem(id, found ? m_page.GetRowText(*found) : std::to_wstring(code)) >= 0)
            list.push_back(code);
    }
}

bool CComboItems::SelectCode(int id, int code) {
    const auto found = m_codes.find(id);
    if (found != m_codes.end())
        for (size_t i = 0; i < found->second.size(); ++i)
            if (found->second[i] == code) return m_page.Controls().SetComboSelection(id, static_cast<int>(i));
    m_page.Controls().SetComboSelection(id, -1);
    return false;
}

int CComboItems::SelectedCode(int id, int fallback) const {
    return CodeAt(id, m_page.Controls().GetComboSelection(id), fallback);
}

int CComboItems::SelectedIndex(int id) const {
    const int index = m_page.Controls().GetComboSelection(id);
    return index >= 0 && index < Count(id) ? index : -1;
}

int CComboItems::CodeAt(int id, int index, int fallback) const {
    const auto found = m_codes.find(id);
    if (found == m_codes.end() || index < 0 || index >= static_cast<int>(found->second.size()))
        return fallback;
    return found->second[static_cast<size_t>(index)];
}

int CComboItems::Count(int id) const {
    const auto found = m_codes.find(id);
    return found == m_codes.end() ? 0 : static_cast<int>(found->second.size());
}

void FillComboRow(CDlgCommonMenu& page, CComboItems& items, const ComboRow& row) {
    if (row.ruled) page.ApplyEnableRule(row.id);
    items.Clear(row.id);
    page.Controls().SetComboSelection(row.id, 0);
    const CodeList codes = row.codes ? row.codes() : CodeList{};
    const std::vector<ComboItem> leading = row.leading ? row.leading() : std::vector<ComboItem>{};
    if (codes.empty() && leading.empty()) {
        if (row.emptyDisabled) page.Controls().Enable(row.id, false);
        return;
    }
    for (const ComboItem& item : leading) items.Add(row.id, item.text, item.code);
    if (!codes.empty()) items.AddCodes(row.id, *row.table, codes);
    items.SelectCode(row.id, row.get ? row.get() : -1);
}

int ApplyComboRow(CComboItems& items, const ComboRow& row) {
    // By the selected item, not its code: an item may stand for a negative code ("Off").
    const int index = items.SelectedIndex(row.id);
    if (index < 0 || !row.put) return 0;
    return row.put(items.CodeAt(row.id, index));
}

std::vector<ComboItem> PointUnitItems(const wchar_t* first, bool timed) {
    std::vector<ComboItem> units{{first, 0}};
    if (timed) units.insert(units.end(), {{L"s", 1}, {L"ms", 2}, {L"us", 3}});
    return units;
}

void FillItemsRow(CDlgCommonMenu& page, CComboItems& items, int id, const std::vector<ComboItem>& list,
                  int selected, bool emptyDisabled) {
    const ComboRow row{id,
                       nullptr,
                       nullptr,
                       [selected] { return selected; },
                       nullptr,
                       false,
                       [&list] { return list; },
                       emptyDisabled};
    FillComboRow(page, items, row);
}

std::vector<ComboItem> PlaceItems(const std::vector<std::wstring>& texts) {
    std::vector<ComboItem> list;
    for (const std::wstring& text : texts) list.push_back({text, static_cast<int>(list.size())});
    return list;
}

void FillPointUnitRow(CDlgCommonMenu& page, CComboItems& items, int id, std::vector<ComboItem> units,
                      int unit) {
    FillItemsRow(page, items, id, units, unit);
}

PageRow& CPageRows::Add(CDlgCommonMenu& page, CComboItems& items, const ComboRow& row) {
    PageRow bound;
    bound.ids = {row.id};
    bound.display = [&page, &items, row] { FillComboRow(page, items, row); };
    bound.read = [&items, row] { return ApplyComboRow(items, row); };
    return Add(std::move(bound));
}

void CPageRows::ShowAll() const {
    for (const PageRow& r : m_rows)
        if (r.show) r.show();
}

void CPageRows::DisplayAll() const {
    for (const PageRow& r : m_rows)
        if (r.display) r.display();
}

void CPageRows::RefreshGroup(int group) const {
    for (const PageRow& r : m_rows)
        if (r.group == group) {
            if (r.display) r.display();
            if (r.show) r.show();
        }
}

bool CPageRows::ReadAll() const {
    bool taken = true;
    for (const PageRow& r : m_rows)
        if (r.read) taken = r.read() != 0 && taken;
    return taken;
}

int CPageRows::Command(int controlId) const {
    for (const PageRow& r : m_rows)
        for (int id : r.ids)
            if (id == controlId) {
                // Copies: the handler may refresh or rebuild the rows.
                if (r.command) {
                    const std::function<void()> command = r.command;
                    command();
                    return 1;
                }
                const std::function<int()> read = r.read;
                return read ? read() : 0;
            }
    return -1;
}

ValueCheck ParsePageValue(const std::wstring& typed, double low, double high, double& value) {
    std::wstring text = typed;
    RemoveBlanks(text);
    CommaToPointIfSet(text);
    size_t i = 0;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) ++i;
    int digits = 0, marks = 0;
    for (; i < text.size(); ++i) {
        if (text[i] >= L'0' && text[i] <= L'9')
            ++digits;
        else if (text[i] == L'.' && marks == 0)
            ++marks;
        else
            return ValueCheck::NotNumber;
    }
    if (digits == 0) return ValueCheck::NotNumber;
    const double parsed = ReadReal(text);
    if (!std::isfinite(parsed)) return ValueCheck::NotNumber;
    if (parsed < low || parsed > high) return ValueCheck::OutOfRange;
    value = parsed;
    return ValueCheck::Ok;
}

void FillEditRow(CDlgCommonMenu& page, const EditRow& row) {
    page.ApplyEnableRule(row.id);
    std::wstring text = FormatFixed(row.get ? row.get() : 0.0, row.decimals);
    ApplyDecimalComma(text);
    page.Controls().SetText(row.id, text);
}

ValueCheck CheckEditRow(CDlgCommonMenu& page, const EditRow& row, double& value) {
    // The limits first: they may ask the logger (free space) whatever was typed.
    const std::pair<double, double> limits = row.limits ? row.limits() : std::make_pair(row.low, row.high);
    const std::wstring text = page.Controls().GetText(row.id);
    if (!row.parse) return ParsePageValue(text, limits.first, limits.second, value);
    double parsed = 0.0;
    if (!row.parse(text, parsed)) return ValueCheck::NotNumber;
    if (parsed < limits.first || parsed > limits.second) return ValueCheck::OutOfRange;
    value = parsed;
    return ValueCheck::Ok;
}

int ApplyEditRow(CDlgCommonMenu& page, const EditRow& row) {
    double value = 0.0;
    if (row.marked) page.SetErrorMark(row.id, false);
    if (CheckEditRow(page, row, value) != ValueCheck::Ok) {
        if (row.marked) {
            page.SetErrorMark(row.id, true);
            return 0;
        }
        page.ShowMessageBox(page.GetTextById(row.messageTextId));
        FillEditRow(page, row);
        return 0;
    }
    return row.put ? row.put(value) : 0;
}

}  // namespace kx
