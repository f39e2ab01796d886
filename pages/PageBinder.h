#pragma once
// Binder rows of the pages: a combo row binds one combo to a vocabulary table, the codes it offers,
// the cached value (getter), the write (setter) and the enable rule; an edit row binds an edit to
// a typed number with its limits. The pages' Fill…Combo and Apply… are one-line calls of them.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "pages/AmpChoiceTables.h"
#include "vocabulary/VocabularyRow.h"

namespace kx {

class CDlgCommonMenu;

// Item data of a page's combos (the control seam keeps texts only): the code of every item.
class CComboItems {
public:
    explicit CComboItems(CDlgCommonMenu& page) : m_page(page) {}
    void Clear(int id);
    int Add(int id, const std::wstring& text, int code);
    // Each code with its row's display text in the table (the code itself when not in the table).
    void AddCodes(int id, const VocabularyTable& table, CodeList codes);
    // Selects the item of the code; false (and no selection) when none has it.
    bool SelectCode(int id, int code);
    // The code of the selected item, or of an item; fallback when none.
    int SelectedCode(int id, int fallback = -1) const;
    int CodeAt(int id, int index, int fallback = -1) const;
    // The selected item's index; -1 when none (or one without a code).
    int SelectedIndex(int id) const;
    int Count(int id) const;

private:
    CDlgCommonMenu& m_page;
    std::map<int, std::vector<int>> m_codes;
};

// An item a combo shows with a text of its own (not a table row's).
struct ComboItem {
    std::wstring text;
    int code;
};

// One combo bound to a setting.
struct ComboRow {
    int id;
    const VocabularyTable* table;
    std::function<CodeList()> codes;  // no items at all: the combo stays empty and disabled
    std::function<int()> get;         // the cached value
    std::function<int(int)> put;      // the write; 1 on success
    bool ruled = true;                // the page's enable rule applies
    std::function<std::vector<ComboItem>()> leading = {};  // items before the table's
    bool emptyDisabled = true;  // without items the combo is disabled (else left as it is)
};

// Fills a combo with items of their own texts, the item of that code selected (none when no item
// has it); the page's enable rule is not applied, and without items the combo is disabled only
// with emptyDisabled.
void FillItemsRow(CDlgCommonMenu& page, CComboItems& items, int id, const std::vector<ComboItem>& list,
                  int selected, bool emptyDisabled = false);
// Items of the texts, each item's code its place in the list.
std::vector<ComboItem> PlaceItems(const std::vector<std::wstring>& texts);

// The units a count of points is typed in: the first ("pt", or the page's own), then s, ms and us
// when the points are timed; each unit's code is its place in the list.
std::vector<ComboItem> PointUnitItems(const wchar_t* first, bool timed);
// Fills a point-unit combo with those units, the unit at that place selected.
void FillPointUnitRow(CDlgCommonMenu& page, CComboItems& items, int id, std::vector<ComboItem> units,
                      int unit);

// Fills the combo from its row: the enable rule, the codes, the cached value selected.
void FillComboRow(CDlgCommonMenu& page, CComboItems& items, const ComboRow& row);
// Writes the selected code; the setter's result (0 without a selection).
int ApplyComboRow(CComboItems& items, const ComboRow& row);

// A typed number: locale-free (a "," is the decimal mark when the program shows values so),
// nothing but a sign, digits and one mark; refused outside [low, high].
enum class ValueCheck { Ok, NotNumber, OutOfRange };
ValueCheck ParsePageValue(const std::wstring& text, double low, double high, double& value);

// One edit bound to a number setting.
struct EditRow {
    int id;
    double low;
    double high;
    int decimals;
    int messageTextId;  // the page's message for a refused value
    std::function<double()> get;
    std::function<int(double)> put;
    // An edit checked as it is typed: read by parse (else as a page value) against the limits of
    // the moment (else low to high); a refused value carries the page's error mark in place of the
    // message and writes nothing, a taken one has the mark cleared.
    std::function<bool(const std::wstring&, double&)> parse = {};
    std::function<std::pair<double, double>()> limits = {};
    bool marked = false;
};

// A row of a page that one combo or edit does not cover: the controls whose commands it takes,
// its showing (visibility, enabling), its values shown, and the read of what was chosen or typed
// (1 when taken). Any part may be empty.
struct PageRow {
    std::vector<int> ids = {};
    std::function<void()> show = {};
    std::function<void()> display = {};
    std::function<int()> read = {};
    int group = -1;                      // the rows of a group (a channel) are refreshed together
    std::function<void()> command = {};  // what a command of its controls does; none: the read
};

// A page's rows in their order; a control's command goes to the row that names it.
class CPageRows {
public:
    void Clear() { m_rows.clear(); }
    PageRow& Add(PageRow row) { return m_rows.emplace_back(std::move(row)); }
    // The combo row as a row of the page (displayed by filling it, read by applying it).
    PageRow& Add(CDlgCommonMenu& page, CComboItems& items, const ComboRow& row);
    void ShowAll() const;
    void DisplayAll() const;
    // Every row displayed, then shown, of one group.
    void RefreshGroup(int group) const;
    // Every row read (none skipped); false when one refused.
    bool ReadAll() const;
    // The command (or read) of the row that takes the control's command; -1 when no row takes it.
    int Command(int controlId) const;
    size_t Size() const { return m_rows.size(); }

private:
    std::vector<PageRow> m_rows;
};

// A page's commands: the handler of each control id, looked up by the page's OnCommand.
template <class Page>
struct PageCommand {
    int id;
    void (*run)(Page& page, int id);
};

// Runs the handler of the control; false when the table has none for it.
template <class Page, std::size_t N>
bool RunPageCommand(Page& page, const PageCommand<Page> (&table)[N], int id) {
    for (const PageCommand<Page>& row : table)
        if (row.id == id) {
            row.run(page, id);
            return true;
        }
    return false;
}

// The commands of a column of row controls (ids first .. first + rows - 1): the handler gets the row.
template <class Page>
struct PageRowCommand {
    int firstId;
    void (*run)(Page& page, int row);
};

// Runs the handler of the column that holds the control, with its row; false when none holds it.
template <class Page, std::size_t N>
bool RunPageRowCommand(Page& page, const PageRowCommand<Page> (&table)[N], int rows, int id) {
    for (const PageRowCommand<Page>& column : table)
        if (id >= column.firstId && id < column.firstId + rows) {
            column.run(page, id - column.firstId);
            return true;
        }
    return false;
}

// Shows the cached value with the row's decimals.
void FillEditRow(CDlgCommonMenu& page, const EditRow& row);
// Parses and checks the typed text against the row's limits (the row's own reading, if any).
ValueCheck CheckEditRow(CDlgCommonMenu& page, const EditRow& row, double& value);
// Parses and checks the typed text; a refused value shows the row's message (a marked row: the
// error mark) and writes nothing. The setter's result, 0 when refused.
int ApplyEditRow(CDlgCommonMenu& page, const EditRow& row);

}  // namespace kx
