#pragma once
// The amp page: the analog channels of one module as a grid of ten rows (label, colour,
// annotation, input, sensor, range, filter or low-pass/high-pass, unit, span, scaling switch,
// scaling, other) with a header row that applies one choice to every matching row. Every change
// goes to the logger at once through the command layer; the rows follow the cached settings.
#include <functional>
#include <memory>
#include <vector>

#include "core/records/ChannelRecords.h"
#include "pages/ModulePage.h"

struct stFunctionParam;

namespace kx {

// The sub-pages the row buttons open (built by later work; none is made yet).
enum class AmpSubPage {
    Span,
    Scaling,
    Other,
    OtherAll,
    Sensor,
    Filter,
    BridgeInput,
    ChargeInput,
    BridgeBalance
};

// The template of a model's page (the bridge form for KelmarPlus DCB modules).
const PageTemplate& AmpPageTemplate(int templateId);

class CDlgAmpMenu : public CModulePage {
public:
    CDlgAmpMenu(IPageHost* view, int module, IDialogControls* controls, CDataEx* hub = nullptr,
                int templateId = 308);
    int OnInitDialog() override;
    const PageTemplate* Template() const override { return &AmpPageTemplate(TemplateId()); }

    // ---- virtual operations, in slot order
    void ComputeVisibleRows() override;
    virtual CodeList GetInputChoiceTable(int unitType);
    virtual bool FillBridgeRangeHeader(int comboId);
    virtual CodeList GetRangeHeaderTable(int unitType);
    virtual bool FillBridgeRangeRow(int row, int input, int value, int comboId);
    virtual bool FillChargeRangeRow(int row, int input, int value, int comboId);
    virtual double GetChargeRangeValue(int flat, int input);
    virtual void ReportRangeNotApplied(const std::vector<int>& rows);
    virtual void CollectRangeNotApplied(int row, int range, std::vector<int>& rows);
    virtual std::wstring AdjustHpfText(const std::wstring& text, int flat);
    virtual void RefreshScalingRow(int row);
    virtual bool AllowsScalingCopy(int input);
    virtual void RefreshOtherButton(int row);
    virtual void RefreshSensorButton(int row);

    // ---- rows and scrolling
    void RefreshRows() override;
    void RefreshChannelLabel(int row);
    // ---- input
    void FillInputHeader(int comboId);
    void FillInputRow(int row, int current, int comboId);
    int GetInputChoice(int row) const;
    void RefreshInputRow(int row);
    void OnInputCombo(int row);
    void OnInputHeader();
    void ApplyInputRow(int row);
    void RereadAfterInput(int flat);
    void ApplyChargeInput(int row);
    void CheckSamplingAfterInput();
    // The sub-pages an input change opens by itself: the bridge input page of a strain row, the
    // secondary channel page of a charge row.
    void OpenBridgeInputAfterInput(int row);
    void OpenChargePageAfterInput(int row);
    void ShowSamplingChanged(int oldIndex, int newIndex);
    // ---- range
    void FillRangeHeader(int comboId);
    void FillRangeRow(int row, int input, int value, int comboId);
    int GetRangeChoice(int row) const;
    void RefreshRangeRow(int row);
    void OnRangeCombo(int row);
    void ApplyRangeRow(int row, int fromRowCombo);
    void ConvertScalingForRange(int flat, int range, int fromRowCombo);
    void OnRangeHeader();
    // ---- filter, low-pass/high-pass, unit
    void FillFilterHeader(int comboId);
    void FillFilterRow(int row, int value, int comboId);
    void RefreshFilterRow(int row);
    void EnableFilterByInput(int row, int controlId);
    void ApplyFilterRow(int row);
    void OnFilterHeader();
    void RefreshLpfHpfButton(int row, int controlId);
    void OpenFilterPage(int row);
    void RefreshUnitText(int row);
    // ---- span, scaling, other, sensor
    void RefreshSpanButton(int row);
    void OpenSpanDialog(int row, int all);
    void ApplySpanToAll();
    void ApplyScalingCheck(int row);
    void ApplyScalingCheckToAll();
    void RereadAfterScaling(int row);
    int OpenScalingDialog(int row, int all);
    void ApplyScalingToAll();
    void OpenOtherDialog(int row, int all);
    void OnOtherHeader();
    void OpenSensorDialog(int row);

    // A control command of the page's message map (BN_CLICKED, CBN_SELCHANGE, EN_CHANGE by id).
    void OnCommand(int controlId) override;

    // Sub-pages: the result of a page's modal run, -1 when no page is made (not built yet).
    virtual int OpenSubPage(AmpSubPage kind, int row, int all);

protected:
    void FillRangeList(int comboId, const std::vector<int>& all, int value, int cached);
    bool HasLogger() const;
    bool IsKelmarPlusPage() const { return m_bKelmarPlus; }
    bool m_bKelmarPlus = false;
    stChannelPos PosOfRow(int row) const;
    // The channel's record in the cached settings; null when the flat channel names none.
    stChannelSetting* ChannelRecord(int flat) const;
    bool QueryChannel(int commandId, int flat, stFunctionParam& answer);
};

class CDlgAmpMenuArvex : public CDlgAmpMenu {
public:
    CDlgAmpMenuArvex(IPageHost* view, int module, IDialogControls* controls, CDataEx* hub = nullptr);
    void ComputeVisibleRows() override;
    void EditRowColour(int) override {}
    bool FillBridgeRangeHeader(int) override { return false; }
    bool FillBridgeRangeRow(int, int, int, int) override { return false; }
    bool FillChargeRangeRow(int, int, int, int) override { return false; }
    void ReportRangeNotApplied(const std::vector<int>&) override {}
    void CollectRangeNotApplied(int, int, std::vector<int>&) override {}
    void RefreshSensorButton(int row) override;
};

class CDlgAmpMenuHovra : public CDlgAmpMenuArvex {
public:
    CDlgAmpMenuHovra(IPageHost* view, int module, IDialogControls* controls, CDataEx* hub = nullptr);
    void LoadModuleInfo() override;
    void RefreshScalingRow(int row) override;
    bool AllowsScalingCopy(int input) override { return input != 9 && input != 10; }
};

class CDlgAmpMenuKelmarPlus : public CDlgAmpMenu {
public:
    CDlgAmpMenuKelmarPlus(IPageHost* view, int module, IDialogControls* controls, CDataEx* hub = nullptr,
                          int templateId = 308);
    std::wstring AdjustHpfText(const std::wstring& text, int) override { return text; }
};

class CDlgAmpMenuIstel : public CDlgAmpMenu {
public:
    CDlgAmpMenuIstel(IPageHost* view, int module, IDialogControls* controls, CDataEx* hub = nullptr);
    void ReportRangeNotApplied(const std::vector<int>&) override {}
    void CollectRangeNotApplied(int, int, std::vector<int>&) override {}
    void RefreshOtherButton(int row) override;
    void RefreshSensorButton(int row) override;
};

class CDlgAmpMenuJorvan : public CDlgAmpMenuIstel {
public:
    using CDlgAmpMenuIstel::CDlgAmpMenuIstel;
};

// The page of the selected logger's model (KelmarPlus from firmware 1.70 on); null without a
// selected logger or its settings. The template follows the model and the module's unit type.
std::unique_ptr<CDlgAmpMenu> CreateAmpPage(int modelId, IPageHost* view, int module,
                                           IDialogControls* controls, CDataEx* hub = nullptr);
// The template CreateAmpPage's page is created from.
int AmpPageTemplateFor(int modelId, int version, int unitType);

}  // namespace kx
