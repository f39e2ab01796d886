#pragma once
// The Win32 form of the control seam: the controls of one dialog object, by control id.
#include "platform/DialogControls.h"
#include "platform/win/Dialog.h"

namespace kx {

class CDialogObjectControls : public IDialogControls {
public:
    explicit CDialogObjectControls(const CDialogObject& dialog) : m_dialog(dialog) {}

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

private:
    const CDialogObject& m_dialog;
};

}  // namespace kx
