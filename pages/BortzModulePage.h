#pragma once
// The module page of the Bortz family (Bortz, Ermak, Lumsar, Cimra, Fenzu): the channels of one
// module as up to ten rows (label, colour, annotation, input, sensor, range, filter, unit, span,
// scaling, other). A modeless child of the module window's first tab; every change goes to the
// logger at once and the rows follow the cached settings. The module-kind variants differ in
// their fixed lists and their other-settings dialogs.
#include <cstdint>
#include <memory>

#include "pages/BortzChoiceTables.h"
#include "pages/ModulePage.h"
#include "pages/ids/AmpPageIds.h"

namespace kx {

const PageTemplate& BortzModulePageTemplate();

class CDlgAmpMenuBortz : public CModulePage {
public:
    CDlgAmpMenuBortz(IPageHost* view, int module, IDialogControls* controls, CDataEx* hub = nullptr);
    const PageTemplate* Template() const override { return &BortzModulePageTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;

    // ---- virtual operations, in slot order
    void ComputeVisibleRows() override;
    // The extra choice of a module kind (combo 2130; only the AC module's wiring has one).
    virtual int FillExtraChoices(int row, int value, int comboId);
    virtual void ShowExtraChoice(int row);
    virtual int GetExtraChoice(int row) const;
    virtual int ApplyExtraChoice(int row);
    virtual void FillInputHeader(int row, int comboId);
    virtual int FillInputRow(int row, int current, int comboId);
    virtual void RefreshInputRow(int row);
    virtual void FillSensorHeader(int row, int comboId);
    virtual void FillSensorRow(int row, int input, int current, int comboId);
    virtual void RefreshSensorRow(int row);
    virtual void ApplySensorToAll();
    virtual int ApplySensorRow(int row);
    virtual void FillRangeRow(int row, int input, int current, int comboId);
    virtual int ApplyRangeRow(int row, int single);
    virtual void RefreshScalingRow(int row);
    virtual bool AllowsScalingCopy(int input) const { return input != 10; }
    virtual void RefreshOtherButton(int row);
    // The row's other-settings dialog: its modal result, -1 when none ran.
    virtual int OpenOtherDialog(int row);

    // ---- the message map's handlers (control id of the column's header or a row)
    void OnColourButton(int controlId);
    void OnInputCombo(int controlId);
    void OnSensorCombo(int controlId);
    void OnRangeCombo(int controlId);
    void OnFilterCombo(int controlId);
    void OnSpanButton(int controlId);
    void OnScalingCheck(int controlId);
    void OnScalingButton(int controlId);
    void OnOtherButton(int controlId);
    void OnExtraChoiceChanged();

    // ---- rows
    void RefreshRows() override;
    void RefreshChannelLabel(int row);
    // ---- input
    int GetInputChoice(int row) const { return m_items.SelectedCode(IDC_AMP_INPUT_0 + row, 0); }
    // One row's input change: under the wait window, the write and the sampling check between a
    // pause and its resume; then the row shown again.
    void ChangeInputRow(int row);
    int ApplyInputRow(int row);
    void CheckSamplingAfterInput(int result);
    void ShowSamplingChanged(int oldIndex, int newIndex);
    void ApplyInputToAll();
    // ---- sensor
    int GetSensorHeaderChoice() const { return m_items.SelectedCode(IDC_SENSOR_ALL, 0); }
    int GetSensorRowChoice(int row) const { return m_items.SelectedCode(IDC_SENSOR_0 + row, 0); }
    // ---- range
    int GetRangeChoice(int row) const { return m_items.SelectedCode(IDC_AMP_RANGE_0 + row, 0); }
    void FillRangeHeader(int comboId);
    void RefreshRangeRow(int row);
    // False when a single-row change would take the scaling out of bounds (nothing written then).
    bool ConvertScalingForRange(int flat, int range, int single);
    void ApplyRangeToAll();
    // ---- filter
    void FillFilterHeader(int comboId);
    void FillFilterRow(int row, int current, int comboId);
    void RefreshFilterRow(int row);
    int ApplyFilterRow(int row);
    void ApplyFilterToAll();
    // ---- unit, span, scaling
    void RefreshUnitText(int row);
    void RefreshSpanButton(int row);
    void OpenSpanDialog(int row, int all);
    void ApplySpanToAll();
    void ApplyScalingCheck(int row);
    void RereadAfterScaling(int row);
    void ApplyScalingCheckToAll();
    // The scaling page of the row (all: the header's); 1 when it ended with OK.
    int OpenScalingDialog(int row, int all);
    void ApplyScalingToAll();
    // ---- the sub-dialogs of the variants' rows (-1 when none ran)
    int OpenAcDialog(int row);
    int OpenCo2Dialog(int row);

protected:
    static constexpr int IDC_SENSOR_ALL = 2119;
    static constexpr int IDC_SENSOR_0 = 2120;
    // A fixed input list of a module kind's row (OFF first), the current input selected; 0 without
    // a command layer, above flat channel 1200 or for unit type 0.
    int FillFixedInputs(CodeList inputs, int row, int current, int comboId);
    // A row with a fixed role: its list, or (none) the combo emptied.
    int FillRoleRow(CodeList inputs, int row, int current, int comboId);
    // A range combo that offers only the range the channel has (no choice).
    void FillPresentRangeOnly(int current, int comboId);
    ComboItem RangeItem(int code) const;
    // A row's range, unit text and span shown again after another row's range changed.
    void RereadRangeOfRow(int row);
};

// Model variants: the differences are in the choice tables, looked up by the bound model id.
class CDlgAmpMenuErmak : public CDlgAmpMenuBortz {
public:
    using CDlgAmpMenuBortz::CDlgAmpMenuBortz;
};
class CDlgAmpMenuLumsar : public CDlgAmpMenuErmak {
public:
    using CDlgAmpMenuErmak::CDlgAmpMenuErmak;
};

// Module-kind variants: fixed channel roles, their own lists and other-settings dialogs.
class CDlgAmpMenuCO2 : public CDlgAmpMenuBortz {
public:
    using CDlgAmpMenuBortz::CDlgAmpMenuBortz;
    int OpenOtherDialog(int row) override { return OpenCo2Dialog(row); }
};
class CDlgAmpMenuTH : public CDlgAmpMenuBortz {
public:
    using CDlgAmpMenuBortz::CDlgAmpMenuBortz;
    void FillInputHeader(int row, int comboId) override;
    int FillInputRow(int row, int current, int comboId) override;
    // The ATEMP row's button opens the module's ambient-temperature page.
    void RefreshOtherButton(int row) override;
    int OpenOtherDialog(int row) override;

protected:
    int OpenATempPage(int row);
};
class CDlgAmpMenuAT : public CDlgAmpMenuTH {
public:
    using CDlgAmpMenuTH::CDlgAmpMenuTH;
    int FillInputRow(int row, int current, int comboId) override;
    // The sensor column shows the module's detection kind (a setting of the whole module).
    void FillSensorHeader(int row, int comboId) override;
    void RefreshSensorRow(int row) override;
    void ApplySensorToAll() override {}
    int ApplySensorRow(int row) override;
    int ApplyRangeRow(int row, int single) override;
    void RefreshOtherButton(int row) override;
    int OpenOtherDialog(int row) override { return CDlgAmpMenuBortz::OpenOtherDialog(row); }
    int FillDetectionRow(int row, int input, int current, int comboId);
};
class CDlgAmpMenuAC : public CDlgAmpMenuTH {
public:
    using CDlgAmpMenuTH::CDlgAmpMenuTH;
    // The module's wiring in combo 2130.
    int FillExtraChoices(int row, int value, int comboId) override;
    void ShowExtraChoice(int row) override;
    int GetExtraChoice(int row) const override;
    int ApplyExtraChoice(int row) override;
    int FillInputRow(int row, int current, int comboId) override;
    void FillRangeRow(int row, int input, int current, int comboId) override;
    int ApplyRangeRow(int row, int single) override;
    void RefreshOtherButton(int row) override;
    int OpenOtherDialog(int row) override;
};
class CDlgAmpMenuTH_CO2 : public CDlgAmpMenuTH {
public:
    using CDlgAmpMenuTH::CDlgAmpMenuTH;
    int FillInputRow(int row, int current, int comboId) override;
    void RefreshOtherButton(int row) override;
    int OpenOtherDialog(int row) override;
};
class CDlgAmpMenuLU : public CDlgAmpMenuTH {
public:
    using CDlgAmpMenuTH::CDlgAmpMenuTH;
    int FillInputRow(int row, int current, int comboId) override;
    // The ALUX row follows its LUX row's range.
    void FillRangeRow(int row, int input, int current, int comboId) override;
    int ApplyRangeRow(int row, int single) override;
    void RefreshOtherButton(int row) override;
    int OpenOtherDialog(int row) override { return CDlgAmpMenuBortz::OpenOtherDialog(row); }
};
class CDlgAmpMenuTH_LU : public CDlgAmpMenuLU {
public:
    using CDlgAmpMenuLU::CDlgAmpMenuLU;
    int FillInputRow(int row, int current, int comboId) override;
    void RefreshOtherButton(int row) override;
    int OpenOtherDialog(int row) override;
};
class CDlgAmpMenuLU_CO2 : public CDlgAmpMenuLU {
public:
    using CDlgAmpMenuLU::CDlgAmpMenuLU;
    int FillInputRow(int row, int current, int comboId) override;
    void RefreshOtherButton(int row) override;
    int OpenOtherDialog(int row) override;
};

// The page of a module by its unit type, else by the model; null without settings of the
// selected logger.
std::unique_ptr<CDlgAmpMenuBortz> CreateModulePage(int modelId, IPageHost* view, int module,
                                                   IDialogControls* controls, CDataEx* hub = nullptr);

}  // namespace kx
