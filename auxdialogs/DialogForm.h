// What the auxiliary dialogs share without their windows: each dialog's one control table {id,
// kind, text id}, the language texts and message boxes they reach through their services, combo
// lists with item data, and the error flags of the edits the window paints white on red. A dialog
// touches its controls only through kx::IDialogControls; its Win32 window (win/) forwards the
// notifications and paints what the form decides.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/DialogControls.h"

namespace kx {

// One control of a dialog's template: its id, its kind and the language text it is labelled with
// (0: the template's own text).
struct DialogControlRow {
    int id;
    ControlKind kind;
    int textId;
};

struct DialogControlTable {
    const DialogControlRow* rows;
    std::size_t count;
    const DialogControlRow* begin() const { return rows; }
    const DialogControlRow* end() const { return rows + count; }
};

template <std::size_t N>
constexpr DialogControlTable MakeControlTable(const DialogControlRow (&rows)[N]) {
    return {rows, N};
}

// An entry of the settings main menu's page selector (control 2899): its label and page code.
struct SettingPageEntry {
    std::wstring label;
    int code = -1;
};

enum class MessageButtons { Ok, OkCancel };

// How a dialog reaches the program: the language texts, message boxes (true: OK) and the decimal
// mark setting (2: comma). Empty members give empty texts and OK.
struct DialogServices {
    std::function<std::wstring(int textId)> text;
    std::function<bool(const std::wstring& text, MessageButtons buttons)> message;
    int decimalMark = 1;
};

// Memory controls as a table declares them (tests, and the window-free runs of a dialog).
void AddTableControls(CMemoryDialogControls& controls, DialogControlTable table);

class CDialogForm {
public:
    CDialogForm(IDialogControls& controls, DialogServices services);
    virtual ~CDialogForm() = default;
    CDialogForm(const CDialogForm&) = delete;
    CDialogForm& operator=(const CDialogForm&) = delete;

    IDialogControls& Controls() { return m_c; }
    std::wstring Text(int textId) const;
    bool Message(const std::wstring& text, MessageButtons buttons) const;
    // The caption the window shows (set by the form, shown by the window).
    const std::wstring& Caption() const { return m_caption; }
    // The edits drawn white on red.
    bool IsInError(int id) const { return m_errors.count(id) != 0; }
    const std::set<int>& Errors() const { return m_errors; }

    // The labels of the table's rows that name a text.
    void SetControlTexts(DialogControlTable table);

    // A combo from (text, item data) pairs; the entry whose data is `select` is selected (-1:
    // none matched). The index selected.
    int FillCombo(int id, const std::vector<std::pair<std::wstring, int>>& items, int select);
    int ItemData(int id, int index, int none = -1) const;
    int SelectedData(int id, int none = -1) const;
    bool SelectData(int id, int data);

    // The page selector (2899) of a settings page: the menu's pages, the page's own selected. With
    // no entries it is left as it is.
    void FillPageSelector(const std::vector<SettingPageEntry>& pages, int ownCode);
    // The selector changed: the code of the page chosen, -1 when it is this page (ownCode).
    int SelectPage(int ownCode) const;

protected:
    void SetCaption(std::wstring caption) { m_caption = std::move(caption); }
    void SetError(int id, bool on);
    void ShowControls(std::initializer_list<int> ids, bool shown);
    void EnableControls(std::initializer_list<int> ids, bool enabled);
    const DialogServices& Services() const { return m_services; }

    IDialogControls& m_c;

private:
    DialogServices m_services;
    std::wstring m_caption;
    std::set<int> m_errors;
    std::map<int, std::vector<int>> m_itemData;
};

// Reading and writing numbers as the dialogs do, locale-free.
std::wstring FormatDialogNumber(const wchar_t* format, double value);
std::wstring FormatDialogInt(int value);

}  // namespace kx
