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
#include "pages/PageBase.h"

namespace kx {

const PageTemplate& ScalingPageTemplate();

// A scaled value as text at a decimal index (0: four places .. 4: none), and back (rounded; false
// for a text that is no number or leaves the 32-bit range).
std::wstring FormatScaledValue(int32_t value, int decimalIndex);
bool ParseScaledValue(const std::wstring& text, int decimalIndex, int32_t& value);
// A scaled value written counts as kept when the logger answers it, or it rounded or cut to tens.
bool ScaledValueKept(int32_t written, int32_t kept);

class CDlgScalingMenu : public CDlgCommonMenu {
public:
    CDlgScalingMenu(IPageHost* view, int all, const stChannelPos& pos, int moduleKind,
                    IDialogControls* controls, CDataEx* hub = nullptr);
    const PageTemplate* Template() const override { return &ScalingPageTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    bool TakesCancelCommand() const override { return true; }

    virtual void RestoreScaling();
    virtual void UpdateLayout();
    virtual void FillAnalogValues();
    virtual void FillTemperatureValues();
    virtual void FillPulseValues();
    virtual void FillExpCombo();
    virtual void OnExpChanged();
    virtual int WriteScaling(int field);
    virtual int WriteAnalogScaling(int field);
    virtual int WriteTemperatureScaling(int field);
    virtual void NormalizeTemperatureDecimals(stScaleSpan& record);
    virtual int WritePulseScaling(int field);
    void ReadScaling();
    void InitControls();
    int CompareScaling(stScaleSpan& written, const stScaleSpan& kept);
    void RefreshAfterScaling();
    void OnSet();
    void OnClose();
    void OnUnitTextChanged();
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
