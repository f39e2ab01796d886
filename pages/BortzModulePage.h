#pragma once
// The module page of the Bortz family (Bortz, Ermak, Lumsar, Cimra, Fenzu): the channels of one
// module as up to ten rows (label, colour, annotation, input, sensor, range, filter, unit, span,
// scaling, other). A modeless child of the module window's first tab; every change goes to the
// logger at once and the rows follow the cached settings. The module-kind variants differ in
// their fixed lists and their other-settings dialogs.
#include <memory>

#include "pages/BortzChoiceTables.h"
#include "pages/PageBase.h"
#include "pages/PageBinder.h"

namespace kx {

const PageTemplate& BortzModulePageTemplate();

class CDlgAmpMenuBortz : public CDlgCommonMenu {
public:
    static constexpr int kRows = 10;

    CDlgAmpMenuBortz(IPageHost* view, int module, IDialogControls* controls, CDataEx* hub = nullptr);
    const PageTemplate* Template() const override { return &BortzModulePageTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    // Scroll bar codes: 0 line up, 1 line down, 2 page up, 3 page down, 4 thumb position, 5 track.
    void OnVScroll(int code, int thumb) override;

    // ---- virtual operations, in slot order
    virtual void LoadModuleInfo();
    virtual void ComputeVisibleRows();
    virtual void ShowExtraChoice(int row);
    virtual void FillInputHeader(int row, int comboId);
    virtual void FillInputRow(int row, int current, int comboId);
    // The inputs a row offers: the module's list, or a variant's fixed list for the row (OFF
    // first); whether the header offers inputs besides "All".
    virtual CodeList RowInputChoices(int row) const;
    virtual bool HeaderOffersInputs() const { return true; }
    virtual void FillSensorHeader(int row, int comboId);
    virtual void FillSensorRow(int row, int input, int current, int comboId);
    virtual void RefreshSensorRow(int row);
    virtual void ApplySensorToAll();
    virtual int ApplySensorRow(int row);
    virtual void FillRangeRow(int row, int input, int current, int comboId);
    virtual int ApplyRangeRow(int row, int single);
    virtual void RefreshOtherButton(int row);
    // The unit column, the sampling check after an input change and the scaling conversion of a
    // range change.
    void RefreshUnitText(int row);
    void CheckSamplingAfterInput(int result);
    void ShowSamplingChanged(int oldIndex, int newIndex);
    // False when a single-row change would take the scaling out of bounds (nothing written then).
    bool ConvertScalingForRange(int flat, int range, int single);
    // The row's other-settings dialog: its modal result, -1 when none is made (the auto zero, AC
    // and CO2 dialogs are not built yet).
    virtual int OpenOtherDialog(int row);
    // The sub-dialogs of the AC and CO2 rows (-1 when none ran).
    int OpenAcDialog(int row);
    int OpenCo2Dialog(int row);
    void ShowRowControl(int controlId, int row);

    // ---- rows
    int FlatChannelOfRow(int row) const { return m_nFirstChannel + m_nScrollPos + row; }
    bool IsVisibleRow(int row) const { return row >= 0 && row < m_nVisibleRows; }
    void RefreshRows();
    void RefreshChannelLabel(int row);
    void RefreshAnnotation(int row);
    void OnAnnotationChanged(int row);
    int GetInputChoice(int row) const { return m_items.SelectedCode(1090 + row, 0); }
    int GetRangeChoice(int row) const { return m_items.SelectedCode(1101 + row, 0); }
    int GetSensorRowChoice(int row) const { return m_items.SelectedCode(IDC_SENSOR_0 + row, 0); }
    void RefreshInputRow(int row);
    int ApplyInputRow(int row);
    void ApplyInputToAll();
    void FillRangeHeader(int comboId);
    void RefreshRangeRow(int row);
    void ApplyRangeToAll();
    void FillFilterHeader(int comboId);
    void FillFilterRow(int row, int current, int comboId);
    void RefreshFilterRow(int row);
    int ApplyFilterRow(int row);
    void ApplyFilterToAll();
    int ScrollPos() const { return m_nScrollPos; }
    int ScrollMax() const { return m_nScrollMax; }

    int m_nModule;
    int m_nChannels = 0;
    int m_nVisibleRows = 0;
    int m_nFirstChannel = 0;
    int m_nUnitType = 0;
    CComboItems m_items;

protected:
    static constexpr int IDC_SENSOR_0 = 2120;
    CSlaveCommand* Command() const { return GetUnitCommand(); }
    int CachedInput(int row) const;
    int m_nScrollPos = 0;
    int m_nScrollMax = 0;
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

// Module-kind variants (their own other-settings dialogs come with the AC, CO2 and ambient
// temperature pages).
class CDlgAmpMenuCO2 : public CDlgAmpMenuBortz {
public:
    using CDlgAmpMenuBortz::CDlgAmpMenuBortz;
    int OpenOtherDialog(int row) override { return OpenCo2Dialog(row); }
};
class CDlgAmpMenuTH : public CDlgAmpMenuBortz {
public:
    using CDlgAmpMenuBortz::CDlgAmpMenuBortz;
    CodeList RowInputChoices(int row) const override;
    bool HeaderOffersInputs() const override { return false; }
    // The ATEMP row's button opens the module's ambient-temperature page.
    void RefreshOtherButton(int row) override;
    int OpenOtherDialog(int row) override;

protected:
    int OpenATempPage(int row);
};
class CDlgAmpMenuAT : public CDlgAmpMenuTH {
public:
    using CDlgAmpMenuTH::CDlgAmpMenuTH;
    CodeList RowInputChoices(int row) const override;
    void ApplySensorToAll() override {}
    void RefreshOtherButton(int row) override;
    int OpenOtherDialog(int row) override { return CDlgAmpMenuBortz::OpenOtherDialog(row); }
};
class CDlgAmpMenuAC : public CDlgAmpMenuTH {
public:
    using CDlgAmpMenuTH::CDlgAmpMenuTH;
    CodeList RowInputChoices(int row) const override;
    void RefreshOtherButton(int row) override;
    int OpenOtherDialog(int row) override;
};
class CDlgAmpMenuTH_CO2 : public CDlgAmpMenuTH {
public:
    using CDlgAmpMenuTH::CDlgAmpMenuTH;
    CodeList RowInputChoices(int row) const override;
    void RefreshOtherButton(int row) override;
    int OpenOtherDialog(int row) override;
};
class CDlgAmpMenuLU : public CDlgAmpMenuTH {
public:
    using CDlgAmpMenuTH::CDlgAmpMenuTH;
    CodeList RowInputChoices(int row) const override;
    void RefreshOtherButton(int row) override;
    int OpenOtherDialog(int row) override { return CDlgAmpMenuBortz::OpenOtherDialog(row); }
};
class CDlgAmpMenuTH_LU : public CDlgAmpMenuLU {
public:
    using CDlgAmpMenuLU::CDlgAmpMenuLU;
    void RefreshOtherButton(int row) override;
    int OpenOtherDialog(int row) override;
};
class CDlgAmpMenuLU_CO2 : public CDlgAmpMenuLU {
public:
    using CDlgAmpMenuLU::CDlgAmpMenuLU;
    CodeList RowInputChoices(int row) const override;
    void RefreshOtherButton(int row) override;
    int OpenOtherDialog(int row) override;
};

// The page of a module by its unit type, else by the model; null without settings of the
// selected logger.
std::unique_ptr<CDlgAmpMenuBortz> CreateModulePage(int modelId, IPageHost* view, int module,
                                                   IDialogControls* controls, CDataEx* hub = nullptr);

}  // namespace kx
