#pragma once
// The matrix button dialog: one combination picked out of a grid of push buttons, a row label on
// the left of each row. What the grid means lives in a contents object (IMatrixContents); the one
// of the system, CDcbMatrixButton, offers a strain-bridge channel's bridge type and wiring.
#include <memory>
#include <string>
#include <vector>

#include "pages/PageBase.h"

class CSettingParam;

namespace kx {

const PageTemplate& MatrixButtonTemplate();

class CDlgMatrixButton;

// A control the contents made at run time (the window form creates it; client pixels).
struct stMatrixControl {
    int id;
    bool button;
    std::wstring text;
    int left, top, right, bottom;
};

class IMatrixContents {
public:
    struct Size {
        int width;
        int height;
    };
    virtual ~IMatrixContents() = default;
    virtual int GetRowCount() = 0;
    virtual int GetColumnCount() = 0;
    virtual Size GetDialogSize() = 0;
    virtual int GetCaptionTextId() = 0;
    virtual int GetRowTextId(int row) = 0;
    virtual int GetButtonTextId(int row, int column) = 0;
    virtual void CreateRowLabel(const std::wstring& text, int row, int controlId,
                                CDlgMatrixButton& dialog) = 0;
    virtual void CreateButton(const std::wstring& text, int row, int column, int controlId,
                              CDlgMatrixButton& dialog) = 0;
    // Takes the choice of the button with that running index: 1 taken, 0 the button means nothing.
    virtual int Select(int index) = 0;
};

// The bridge type and wiring of a strain-bridge channel: 3 x 3 on a gauge input, 1 x 2 on a
// sensor input. A click stores the pair in the channel's cached sensor record.
class CDcbMatrixButton : public IMatrixContents {
public:
    CDcbMatrixButton(int rows, int columns, int flat, CSettingParam* settings)
        : m_nRows(rows), m_nColumns(columns), m_nFlat(flat), m_pSettings(settings) {}
    int GetRowCount() override { return m_nRows; }
    int GetColumnCount() override { return m_nColumns; }
    Size GetDialogSize() override;
    int GetCaptionTextId() override;
    int GetRowTextId(int row) override;
    int GetButtonTextId(int row, int column) override;
    void CreateRowLabel(const std::wstring& text, int row, int controlId, CDlgMatrixButton& dialog) override;
    void CreateButton(const std::wstring& text, int row, int column, int controlId,
                      CDlgMatrixButton& dialog) override;
    int Select(int index) override;

    std::vector<int> m_labels;
    std::vector<int> m_buttons;

private:
    int InputType() const;
    int m_nRows;
    int m_nColumns;
    int m_nFlat;
    CSettingParam* m_pSettings;
};

class CDlgMatrixButton : public CDlgCommonMenu {
public:
    CDlgMatrixButton(IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr);
    const PageTemplate* Template() const override { return &MatrixButtonTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    void FitToContents();
    void CreateButtons();
    void OnMatrixButton(int controlId);
    void AddCreatedControl(stMatrixControl control) { m_created.push_back(std::move(control)); }

    IMatrixContents* m_pContents = nullptr;  // the opener's
    std::vector<stMatrixControl> m_created;
    IMatrixContents::Size m_size{0, 0};
};

}  // namespace kx
