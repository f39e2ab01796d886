// The calculated-channel dialog (`CDlgCHCalculation`, template 183) as a form over the control seam:
// it moves the texts of its controls in and out of CCalcChannelEdit, which decides everything.
#pragma once

#include <cstdint>
#include <string>

#include "auxdialogs/CalcChannelEdit.h"
#include "auxdialogs/DialogForm.h"

namespace kx {

class CDlgCHCalculation : public CDialogForm {
public:
    static const DialogControlTable kControls;
    static constexpr int kLogger = 2500, kKind = 2502, kCoefficientA = 2510, kChannelA = 2512,
                         kOperator = 2513, kCoefficientB = 2514, kChannelB = 2516, kConstant = 2518,
                         kPreview = 2519, kSpanUpper = 2521, kSpanLower = 2525, kDecimals = 2523,
                         kChannelA2 = 2601, kDecimals2 = 2605, kMeasuredUpper = 2608, kMeasuredLower = 2612,
                         kCalculatedUpper = 2610, kCalculatedLower = 2614, kCategory = 2527, kUnit = 2528,
                         kUnitText = 2529, kColour = 2531, kDelete = 2532;

    CDlgCHCalculation(IDialogControls& controls, DialogServices services, CCalcChannelEdit& edit,
                      std::wstring loggerName);
    // False: no settings, the dialog shows nothing more.
    bool OnInitDialog(bool bound = true);
    void OnPreview();
    void OnChannelBChange();
    void OnDecimalsChange(int id);
    void OnCategoryChange();
    void OnUnitChange();
    void OnUnitTextChange();
    void OnKindChange();
    void OnColour(uint32_t colour) { m_colour = colour; }
    // False: a check failed, the dialog stays open with red edits.
    bool OnOK();
    void OnDelete();

    uint32_t Colour() const { return m_colour; }
    int Kind() const { return m_kind; }
    const std::wstring& PreviewText() const { return m_preview; }
    // Which handler a notification goes to: true when it is one of the dialog's.
    bool OnCommand(int id, bool selectionOrTextChange);

private:
    CalcEditTexts ReadTexts() const;
    void WriteTexts(const CalcEditTexts& t);
    void ShowErrors(const CalcEditErrors& e);
    void FillDecimalLists();
    void FillUnitList(bool initial);
    void ShowKindGroups();

    CCalcChannelEdit& m_edit;
    std::wstring m_loggerName;
    uint32_t m_colour = 0;
    int m_kind = 2;
    std::wstring m_preview;
};

}  // namespace kx
