#pragma once
// The controls of a dialog or page by control id, as page logic sees them: texts, numbers, check
// boxes, combo lists, enabled and shown states, spin ranges and edit limits. The Win32 form
// forwards to a kx::CDialogObject (win/DialogObjectControls.h); the memory form below serves native
// tests of page logic. Both answer alike: an id the dialog does not have gives empty texts, 0, -1
// and false.
#include <map>
#include <string>
#include <vector>

namespace kx {

class IDialogControls {
public:
    virtual ~IDialogControls() = default;

    virtual bool HasControl(int id) const = 0;
    virtual std::wstring GetText(int id) const = 0;
    virtual bool SetText(int id, const std::wstring& text) = 0;
    // A signed decimal number (blanks around it allowed); 0 and valid false when the text is none.
    virtual int GetInt(int id, bool* valid = nullptr) const = 0;
    virtual bool SetInt(int id, int value) = 0;
    virtual bool IsChecked(int id) const = 0;
    virtual bool SetChecked(int id, bool checked) = 0;
    virtual bool IsEnabled(int id) const = 0;
    virtual bool Enable(int id, bool enabled) = 0;
    virtual bool IsShown(int id) const = 0;
    virtual bool Show(int id, bool shown) = 0;

    // Combo lists: indexes from 0, -1 for none.
    virtual int AddComboItem(int id, const std::wstring& text) = 0;
    virtual bool ClearCombo(int id) = 0;
    virtual int GetComboCount(int id) const = 0;
    virtual int GetComboSelection(int id) const = 0;
    virtual bool SetComboSelection(int id, int index) = 0;
    virtual std::wstring GetComboItemText(int id, int index) const = 0;

    // A spin button's range (its buddy edit's number kept within it), and the most characters an
    // edit takes as typed.
    virtual bool SetSpinRange(int id, int low, int high) = 0;
    virtual bool SetTextLimit(int id, int chars) = 0;
};

// The dialogs' reading of a number (shared by both forms).
int ParseDialogInt(const std::wstring& text, bool* valid);

enum class ControlKind { Static, Edit, Button, CheckBox, Radio, ComboBox, Spin };

// Controls in memory, declared by the test as the page's template declares them.
class CMemoryDialogControls : public IDialogControls {
public:
    // A control of the kind, enabled and shown, with an initial text.
    void AddControl(int id, ControlKind kind, const std::wstring& text = std::wstring());
    ControlKind KindOf(int id) const;

    bool HasControl(int id) const override;
    std::wstring GetText(int id) const override;
    bool SetText(int id, const std::wstring& text) override;
    int GetInt(int id, bool* valid = nullptr) const override;
    bool SetInt(int id, int value) override;
    bool IsChecked(int id) const override;
    bool SetChecked(int id, bool checked) override;
    bool IsEnabled(int id) const override;
    bool Enable(int id, bool enabled) override;
    bool IsShown(int id) const override;
    bool Show(int id, bool shown) override;
    int AddComboItem(int id, const std::wstring& text) override;
    bool ClearCombo(int id) override;
    int GetComboCount(int id) const override;
    int GetComboSelection(int id) const override;
    bool SetComboSelection(int id, int index) override;
    std::wstring GetComboItemText(int id, int index) const override;
    bool SetSpinRange(int id, int low, int high) override;
    bool SetTextLimit(int id, int chars) override;
    // What was set: false (and 0) when nothing was.
    bool SpinRange(int id, int& low, int& high) const;
    int TextLimit(int id) const;

private:
    struct Control {
        ControlKind kind = ControlKind::Static;
        std::wstring text;
        bool checked = false;
        bool enabled = true;
        bool shown = true;
        std::vector<std::wstring> items;
        int selection = -1;
        bool ranged = false;
        int low = 0;
        int high = 0;
        int limit = 0;
    };
    const Control* Find(int id) const;
    Control* Find(int id);
    std::map<int, Control> m_controls;
};

}  // namespace kx
