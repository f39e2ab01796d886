#pragma once
// The bridge calibration page of a strain channel of a Kelmar: the scaling page's frame with the
// calibration in place of the two points. Before main version 1.70 it edits the calibration input
// (a bridge output in uV/V, a factor per uV/V and a unit); from 1.70 on the rated sensor data
// (capacity, rated output and its unit, factor), keeping factor = capacity / output while the user
// types. Set writes and reads back; Close writes the values found at opening back.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pages/ScalingPage.h"

namespace kx {

const PageTemplate& CalPageTemplate();

class CDlgCalMenu : public CDlgScalingMenu {
public:
    CDlgCalMenu(IPageHost* view, const stChannelPos& pos, int unitType, IDialogControls* controls,
                CDataEx* hub = nullptr);
    const PageTemplate* Template() const override { return &CalPageTemplate(); }
    int OnInitDialog() override;
    void RestoreScaling() override;
    void UpdateLayout() override;
    int WriteScaling(int field) override;
    void ShowRangeText(int controlId) override;
    // The edits into the record (selector 0 all, 1 input value, 2 factor); false when a field holds
    // no number or one the logger cannot take (marked, nothing sent).
    virtual bool ReadEdits(stBridgeCalcInput& record, int field);
    virtual int CompareCalibration(const stBridgeCalcInput& sent, const stBridgeCalcInput& kept);
    bool IsLive() const;
    bool HasTeds() const;

    stBridgeCalcInput m_savedCal;
    int m_nArmed = 0;
};

class CDlgCalMenuKelmarPlus : public CDlgCalMenu {
public:
    using CDlgCalMenu::CDlgCalMenu;
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    void RestoreScaling() override;
    void UpdateLayout() override;
    int WriteScaling(int field) override;
    void ShowRangeText(int controlId) override;
    // The rated-output unit combo.
    int InitExtraControls() override;
    virtual void FillRatedUnitCombo();
    virtual int AdoptReadBack(const stSensorRated& kept);

    void FillRatedCapacity();
    void FillRatedOutput();
    void FillDecimalCombo(int comboId, int32_t mantissa, int decimalIndex);
    void OnCapacityExpChanged() override;
    void OnOutputExpChanged() override;
    void OnRatedUnitChanged();
    void OnRatedUnitTextChanged();
    void UpdateFactorUnitLabel(const std::wstring& unitText);
    // The edits' handlers (armed only): factor = capacity / output kept while typing; each stores
    // the value it writes into the other field as that field's last value, so it starts nothing.
    void OnCapacityChanged();
    void OnOutputChanged();
    void OnFactorChanged();
    void CalcFactorFromCapacity();
    void CalcFactorFromOutput();
    void ShowDerivedFactor(const std::wstring& text);
    void CalcOutputFromFactor();
    // The mantissa of the field read again at its decimal index, and its decimal combo refilled.
    void RefreshCapacityDecimals();
    void RefreshOutputDecimals();
    bool CheckCapacityRange(double capacity);
    bool CheckOutputRange(double output);
    bool CheckFactorRange(double factor);
    bool ReadRatedEdits();

    stSensorRated m_rated;
    stSensorRated m_savedRated;
    std::optional<double> m_lastCapacity;
    std::optional<double> m_lastOutput;
    std::optional<double> m_lastFactor;
    int m_nDerived = 0;  // 1: the factor was computed last, 0: the output
    int m_nRatedUnit = 0;
};

// The calibration page of a strain channel (null for models other than the Kelmar).
std::unique_ptr<CDlgCalMenu> CreateCalMenu(const stChannelPos& pos, int unitType, IPageHost* view,
                                           IDialogControls* controls = nullptr, CDataEx* hub = nullptr);
// Runs it modally when one is made; -1 when none.
int RunCalPage(IPageHost* view, CDataEx* hub, const stChannelPos& pos, int unitType);

}  // namespace kx
