/*
 * Builds a grid of buttons at run time and turns a click into a bridge type and wire count in a
 * channel's sensor record. The dialog handles positions and ids alone: it walks rows and columns,
 * asks the contents object for texts and lets it place each control, which comes back through
 * AddCreatedControl. A click returns to the contents as a running index. The contents look up the
 * channel's input type on every call, so size, texts and choices follow one setting. m_pContents
 * has to be set before OnInitDialog runs.
 */
#include "pages/MatrixButton.h"

#include "pages/ids/BridgePageIds.h"
#include "settings/SettingParam.h"

namespace kx {

namespace {

const stPageControl kMatrixControls[] = {{kPageIdOk, PageControlKind::Button, 583}};

constexpr int kGauge = 15;
constexpr int kSensor = 16;

// Button texts of the gauge grid (rows Quarter, Half, Full).
constexpr int kGaugeTexts[3][3] = {{1053, 1054, 1055}, {1054, 1055, 1056}, {1055, 1057, 9}};
// (bridge type, wiring) of each button by running index.
constexpr int kGaugeChoices[][2] = {{1, 1}, {1, 2}, {1, 3}, {2, 2}, {2, 3}, {2, 4}, {3, 3}, {3, 5}};
// The same pairs as indexes 6 and 7 of the gauge table.
constexpr int kSensorChoices[][2] = {{3, 3}, {3, 5}};

}  // namespace

const PageTemplate& MatrixButtonTemplate() {
    static const PageTemplate page{IDD_MATRIX_BUTTON, kMatrixControls, 1};
    return page;
}

// 0 means no settings or a negative channel. It matches neither kGauge nor kSensor, so callers
// fall back to their default text or refuse the choice.
int CDcbMatrixButton::InputType() const {
    return m_pSettings && m_nFlat >= 0 ? m_pSettings->GetInputType(m_nFlat) : 0;
}

IMatrixContents::Size CDcbMatrixButton::GetDialogSize() {
    // Wide enough for the grid of CreateButton: the third gauge column ends at 2 * 102 + 200 =
    // 404, the second sensor column at 302.
    return InputType() == kGauge ? Size{438, 154} : Size{336, 110};
}

int CDcbMatrixButton::GetCaptionTextId() {
    const int input = InputType();
    return input == kGauge ? 473 : input == kSensor ? 475 : 9;
}

int CDcbMatrixButton::GetRowTextId(int row) {
    return InputType() == kGauge && row >= 0 && row < 3 ? 1048 + row : 9;
}

int CDcbMatrixButton::GetButtonTextId(int row, int column) {
    const int input = InputType();
    if (input == kGauge && row >= 0 && row < 3 && column >= 0 && column < 3) return kGaugeTexts[row][column];
    if (input == kSensor) return column == 0 ? 1055 : column == 1 ? 1057 : 9;
    return 9;
}

void CDcbMatrixButton::CreateRowLabel(const std::wstring& text, int row, int controlId,
                                      CDlgMatrixButton& dialog) {
    const int top = row * 24 + 18;
    dialog.AddCreatedControl({controlId, false, text, 20, top, 120, top + 20});
    m_labels.push_back(controlId);
}

void CDcbMatrixButton::CreateButton(const std::wstring& text, int row, int column, int controlId,
                                    CDlgMatrixButton& dialog) {
    const int left = column * 102 + 100;
    const int top = row * 22 + 18;
    dialog.AddCreatedControl({controlId, true, text, left, top, left + 100, top + 20});
    m_buttons.push_back(controlId);
}

int CDcbMatrixButton::Select(int index) {
    const int input = InputType();
    stSensorSetting* sensor = m_pSettings && m_nFlat >= 0 ? m_pSettings->GetSensorRecord(m_nFlat) : nullptr;
    if (!sensor || index < 0) return 0;
    const int(*choice)[2] = nullptr;
    // Index 5 (second row, third column) gives bridge type 2 and wire count 4. Index 8, the ninth
    // gauge button, has no pair, so the result is 0 and the record stays as it was.
    if (input == kGauge && index < 8) choice = &kGaugeChoices[index];
    if (input == kSensor && index < 2) choice = &kSensorChoices[index];
    if (!choice) return 0;
    sensor->bridgeType = (*choice)[0];
    sensor->wireCount = (*choice)[1];
    return 1;
}

CDlgMatrixButton::CDlgMatrixButton(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(IDD_MATRIX_BUTTON, view, controls, hub) {}

int CDlgMatrixButton::OnInitDialog() {
    BindSelectedUnit();
    // Without contents the dialog gets neither caption nor buttons, and CreateButtons, which uses
    // the pointer unchecked, is not reached.
    if (!m_pContents) return 1;
    m_pControls->SetText(0, GetTextById(m_pContents->GetCaptionTextId()));
    m_pControls->SetText(kPageIdOk, GetTextById(583, L"Close"));
    FitToContents();
    CreateButtons();
    return 1;
}

void CDlgMatrixButton::FitToContents() {
    if (m_pContents) m_size = m_pContents->GetDialogSize();
}

void CDlgMatrixButton::CreateButtons() {
    // Counts on across rows without restarting, so with three columns the button at row 1, column
    // 2 is number 5. The choice tables are ordered the same way; another column count would shift
    // every pair after the first row.
    int n = 0;
    for (int r = 0; r < m_pContents->GetRowCount(); ++r) {
        m_pContents->CreateRowLabel(
            GetTextById(m_pContents->GetRowTextId(r)), r, IDC_MATRIX_ROW_0 + r, *this);
        for (int c = 0; c < m_pContents->GetColumnCount(); ++c, ++n)
            m_pContents->CreateButton(
                GetTextById(m_pContents->GetButtonTextId(r, c)), r, c, IDC_MATRIX_BUTTON_0 + n, *this);
    }
}

void CDlgMatrixButton::OnMatrixButton(int id) {
    // The pair is already in the sensor record when Select returns 1, so OnCancel has nothing left
    // to store. On 0 the dialog is left as it is.
    if (m_pContents && m_pContents->Select(id - IDC_MATRIX_BUTTON_0) == 1) OnCancel();
}

void CDlgMatrixButton::OnCommand(int id) {
    if (id == kPageIdOk)
        OnOK();
    else if (id >= IDC_MATRIX_BUTTON_0 && id <= IDC_MATRIX_BUTTON_LAST)
        OnMatrixButton(id);
}

}  // namespace kx
