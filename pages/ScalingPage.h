#pragma once
// The channel scaling page: two points mapping what a channel measures to what is shown and
// recorded, the decimal point of the scaled values and a unit text. Analog channels take two
// points, temperature inputs a one-point correction, pulse channels whole counts. Set writes and
// reads back (marking the fields the logger did not keep); Close writes the scaling found at
// opening back.
#include <cstdint>
#include <memory>
#include <string>

#include "core/records/ChannelPos.h"
#include "core/records/ValueRecords.h"
#include "core/values/ScaleUnits.h"
#include "pages/PageBase.h"
#include "pages/PageBinder.h"

namespace kx {

const PageTemplate& ScalingPageTemplate();

// A scaled value as text at a decimal index (0: four places .. 4: none), and back (rounded; false
// for a text that is no number or leaves the 32-bit range).
std::wstring FormatScaledValue(int32_t value, int decimalIndex);
// The value at each decimal index (0 .. 4), the items of a decimal-point combo.
std::vector<ComboItem> DecimalItems(int32_t value);
bool ParseScaledValueText(const std::wstring& text, int decimalIndex, int32_t& value);
// A scaled value written counts as kept when the logger answers it, or it rounded or cut to tens.
bool ScaledValueKept(int32_t written, int32_t kept);
// A temperature channel's newest sample as Get takes it: 1 taken, 0 outside the range of the
// temperature unit (1 Celsius: -2000..20000, else -2000..30000), -1 a burnout.
int MeasuredTemperatureSample(int32_t raw, int tempUnit);

class CDlgScalingMenu : public CDlgCommonMenu {
public:
    CDlgScalingMenu(IPageHost* view, int all, const stChannelPos& pos, int moduleKind,
                    IDialogControls* controls, CDataEx* hub = nullptr);
    const PageTemplate* Template() const override { return &ScalingPageTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    bool TakesCancelCommand() const override { return true; }

    // A field or combo got the focus: its range text.
    void OnControlFocus(int controlId) override { OnFieldFocus(controlId); }

    virtual void RestoreScaling();
    virtual void InitControls();
    virtual void UpdateLayout();
    // The value fields of an analog channel: the one-point form for temperature inputs, else two
    // points.
    virtual void FillValues();
    virtual void FillAnalogValues();
    virtual void FillTemperatureValues();
    virtual void FillPulseValues();
    // The unit text's edit: typed for the free category, else the unit combo's choice.
    virtual void UpdateUnitEditMode();
    virtual void FillExpCombo();
    virtual void OnExpChanged();
    // The decimal combos of the calibration page's capacity and output (nothing here).
    virtual void OnCapacityExpChanged() {}
    virtual void OnOutputExpChanged() {}
    virtual int WriteScaling(int field);
    virtual int WriteByInputType(int field);
    virtual int WriteAnalogScaling(int field);
    virtual int WriteTemperatureScaling(int field);
    virtual void NormalizeTemperatureDecimals(stScaleSpan& record);
    virtual int WritePulseScaling(int field);
    // The range of the focused field in 2084 ("----" for a control without one).
    virtual void ShowRangeText(int controlId);
    // Controls of the derived pages (the calibration page's rated-unit combo); 1.
    virtual int InitExtraControls() { return 1; }
    void ReadScaling();
    int CompareScaling(stScaleSpan& written, const stScaleSpan& kept);
    // Other models than the Kelmar: the inputs exactly, the scaled values at the logger's decimal
    // index within tens.
    int CompareScalingTolerant(stScaleSpan& written, const stScaleSpan& kept);
    void ClearValueMarks();
    void RefreshAfterScaling();
    void RefreshAfterPulseScaling();
    void OnSet();
    void OnClose();
    void OnUnitTextChanged();
    // The unit categories: the category and unit of the unit text (the free one when none has
    // it), the two combos, and their changes.
    void FindUnitCategory();
    void FillCategoryCombo();
    void FillUnitCombo(bool initial);
    void OnCategoryChanged();
    void OnUnitChanged();
    // Typed values parsed as they change (nothing is sent before Set).
    void OnInputUpperChanged();
    void OnInputLowerChanged();
    void OnScaledUpperChanged();
    void OnScaledLowerChanged();
    void OnFieldFocus(int controlId);
    // Get (temperature inputs): the channel's newest measured value into the input field; a
    // burnout is reported, a value outside the temperature range taken as nothing.
    void OnGetMeasuredValue();
    bool IsPulse() const { return m_nModuleKind == 4; }
    bool IsTemperature() const;

    int m_nAll;
    stChannelPos m_pos;
    int m_nModuleKind;
    int m_nFlat = -1;
    int m_nInputType = 0;
    int m_nTempUnit = 1;
    stScaleSpan m_current;
    stScaleSpan m_saved;
    int m_nCategory = 0;
    int m_nUnitIndex = 0;
    ScaleUnitList m_units;
    CComboItems m_items{*this};
};

class CDlgScalingMenuBortz : public CDlgScalingMenu {
public:
    using CDlgScalingMenu::CDlgScalingMenu;
    void NormalizeTemperatureDecimals(stScaleSpan& record) override;
};

class CDlgScalingMenuLumsar : public CDlgScalingMenuBortz {
public:
    using CDlgScalingMenuBortz::CDlgScalingMenuBortz;
};

std::unique_ptr<CDlgScalingMenu> CreateScalingMenu(int all, const stChannelPos& pos, int moduleKind,
                                                   IPageHost* view, IDialogControls* controls = nullptr,
                                                   CDataEx* hub = nullptr);

}  // namespace kx
