// What the calculated-channel dialog (`CDlgCHCalculation`) decides without its window: the
// defaults of a new definition, the channel-B choices, the preview, the decimal lists, the unit
// category and unit state, the checks of the span and of the scaling points, and the definition
// stored on OK or Delete. The dialog hands in the texts of its controls and shows what comes back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/records/DeviceSetting.h"
#include "core/values/ScaleUnits.h"

class CSettingParam;

namespace kx {

// A channel of the tab, as the dialog lists it.
struct CalcTabChannel {
    std::wstring name;
    int kind = 1;        // 1 analog, 2 pulse, 3 logic
    int number = -1;     // flat number within its kind
    int inputType = 0;   // analog channels: NC (0) and OFF (1) are not offered as channel B
    uint32_t color = 0;  // drawing colour, red | green << 8 | blue << 16
};

// The texts of the edits and the selections of the lists, as the dialog reads them.
struct CalcEditTexts {
    std::wstring coefficientA = L"1.000";           // 2510
    std::wstring channelA;                          // 2512 (2601)
    std::wstring coefficientB = L"1.000";           // 2514
    std::wstring channelB = L"OFF";                 // 2516's text
    int channelBItem = -1;                          // 2516's item data: tab index, -1 "OFF"
    int operatorItem = 1;                           // 2513's item data: 1..4, -1 none selected
    std::wstring constant = L"0.000";               // 2518
    std::wstring spanUpper, spanLower;              // 2521, 2525
    std::wstring measuredUpper, measuredLower;      // 2608, 2612
    std::wstring calculatedUpper, calculatedLower;  // 2610, 2614
    std::wstring unitText;                          // 2529
};

// The edits a check turned red.
struct CalcEditErrors {
    bool spanUpper = false, spanLower = false;
    bool measuredUpper = false, measuredLower = false;
    bool calculatedUpper = false, calculatedLower = false;
};

struct CalcChoice {
    std::wstring text;
    int item = -1;
};

class CCalcChannelEdit {
public:
    // definition: the copy being edited; tab: the tab's channels; channelIndex: the tab channel the
    // dialog edits; operandListIndex: the caller's channel-B index (-1 none). settings may be null
    // (the dialog then shows no values).
    CCalcChannelEdit(const stCalcChannel& definition, const CSettingParam* settings,
                     std::vector<CalcTabChannel> tab, int channelIndex, int operandListIndex = -1);

    // Initialisation: a disabled definition takes the new-definition defaults; channel A's number
    // and position are stored; the texts of every control.
    CalcEditTexts Initialise();

    // "OFF" and every analog channel of the tab below index 1000 with an input; the index of the
    // one to select.
    std::vector<CalcChoice> ChannelBChoices(int& selected) const;
    // The five texts of the decimal-position lists (the span upper limit at indexes 0..4).
    std::vector<std::wstring> DecimalChoices() const;
    // The preview of the formula; nothing when channel B is chosen without an operator.
    std::optional<std::wstring> Preview(const CalcEditTexts& texts) const;
    // A decimal-position list changed: the new index, and the texts of the span and calculated
    // edits at it.
    void SetDecimals(int index, CalcEditTexts& texts);

    // Unit categories: the category and unit chosen, and whether the unit list or the unit edit
    // is the one to use.
    const ScaleUnitList& Categories() const { return m_units; }
    int Category() const { return m_category; }
    int Unit() const { return m_unit; }
    bool IsFreeUnit() const;  // the free category: unit list disabled, unit edit writable
    // The category list's selection changed (initial: at initialisation); the units to show; the
    // unit edit takes the chosen unit unless the category is the free one.
    std::vector<std::wstring> FillUnitList(bool initial, int selection, CalcEditTexts& texts);
    void SelectUnit(int index, CalcEditTexts& texts);
    // The unit edit's text cut to 8 bytes of the multibyte code page; true when it was cut.
    static bool LimitUnitText(std::wstring& text);

    // The checks of OK and of a kind change; they set and clear the error flags and take the
    // values they read. ValidateScaling writes the calculated texts back in the decimal index.
    bool ValidateSpan(CalcEditTexts& texts, CalcEditErrors& errors);
    bool ValidateScaling(CalcEditTexts& texts, CalcEditErrors& errors);
    // The operation kind list changed to kind: taken when both checks pass, else the previous kind.
    bool OnKindChange(int kind, CalcEditTexts& texts, CalcEditErrors& errors);

    // OK: false (the dialog stays) when a check fails; else the definition is stored.
    bool OnOK(CalcEditTexts& texts, CalcEditErrors& errors, uint32_t color);
    // Delete: disabled, without operands.
    void OnDelete();

    const stCalcChannel& Definition() const { return m_definition; }
    int MeasuredDecimals() const { return m_measuredDecimals; }
    const stScaleSpan& WorkingSpan() const { return m_span; }
    int OperandListIndex() const { return m_operandListIndex; }

    // The measured values' decimal index of channel A.
    int GetMeasuredDecimals() const;

private:
    void ApplyNewDefinitionDefaults();
    void TakeSpanOfChannelA();
    std::wstring Formatted(double value, int decimals) const;
    int ChannelBNumber() const;
    const CalcTabChannel* TabChannel(int index) const;

    stCalcChannel m_definition;
    const CSettingParam* m_settings;
    std::vector<CalcTabChannel> m_tab;
    int m_channelIndex;
    int m_operandListIndex;
    stScaleSpan m_span;
    int m_measuredDecimals = 2;
    ScaleUnitList m_units;
    int m_category = 0;
    int m_unit = 0;
    double m_measuredUpper = 1.0, m_measuredLower = -1.0;
    double m_calculatedUpper = 1.0, m_calculatedLower = -1.0;
};

// The leading decimal number of a text (0 when it has none).
double LeadingNumber(const std::wstring& text);

}  // namespace kx
