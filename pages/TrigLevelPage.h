#pragma once
// The level grid of the module window's trigger tabs (tab 1 start, tab 2 stop): one unit's
// channels, ten rows at a time, each with its level-trigger function and its levels; and the level
// entry dialog its "..." buttons open (also the alarm level page's): levels typed in engineering
// units, converted to raw values with the value core, checked against the channel's range while
// typed, written on "Set" and read back; "Close" writes the condition found at opening back.
#include <cstdint>
#include <string>

#include "core/records/ChannelRecords.h"
#include "pages/PageBase.h"
#include "pages/PageBinder.h"

class CSettingParam;

namespace kx {

const PageTemplate& TrigLevelGridTemplate();
const PageTemplate& TrigLevelSetTemplate();

// The range of a level: maximum, minimum and unit texts.
struct stLevelRangeText {
    std::wstring max;
    std::wstring min;
    std::wstring unit;
};

// A typed value the converters may see: a sign, digits with at most one decimal mark and, with
// decimals, an exponent ("abc", "1..5" and "2V" are not).
bool IsLevelNumberText(const std::wstring& text, bool decimals);

// Rows of a Kelmar unit's grid by unit type (0 NC .. 26 DUMMY_AMP).
int KelmarLevelRows(int unitType);
// The choices of the function combo: model id, channel kind (1 analog, 2 pulse, 3 logic).
CodeList TrigFunctionChoices(int modelId, int channelKind);
// The fixed temperature range texts of a Bortz-family channel without scaling (unit type, range
// code, temperature range code, Celsius); false when the case has no texts.
bool BortzTempRangeTexts(int unitType, int range, int tempRange, bool celsius, std::wstring& min,
                         std::wstring& max);

class CDlgTrigLevelSetMenu : public CDlgCommonMenu {
public:
    // kind 0 start, 1 stop, 2 alarm; flat channel in analog numbering, or pulse numbering for an
    // LP unit (unit type 4).
    CDlgTrigLevelSetMenu(IPageHost* view, int unitType, int kind, int flat, IDialogControls* controls,
                         CDataEx* hub = nullptr);
    const PageTemplate* Template() const override { return &TrigLevelSetTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    bool TakesCancelCommand() const override { return true; }

    void RefreshFields();
    int GetMode();
    void ReadCondition(stTrigCondition& trig, stAlarmCondition& alarm);
    std::wstring FormatLevel();
    void FormatWindowLevels(std::wstring& upper, std::wstring& lower);
    void FormatLevelPair(const stTrigCondition& trig, const stAlarmCondition& alarm, std::wstring& upper,
                         std::wstring& lower);
    stLevelRangeText GetLevelRange();
    stLevelRangeText GetPulseRange();
    // TEMP and DEW inputs: by model line and scaling function, then the decimal comma and unit.
    stLevelRangeText GetTemperatureRange();
    stLevelRangeText GetTempRangeArvexScaled();
    stLevelRangeText GetTempRangeArvex();
    stLevelRangeText GetTempRangeBortzScaled();
    stLevelRangeText GetTempRangeBortz();
    stLevelRangeText GetTempRangeIstel();
    // 1 when accepted (and with apply, written and kept by the logger).
    int ValidateLevels(int apply);
    // Texts to raw values; false when a text is not a value of the channel.
    bool ParseLevels(const std::wstring& upperText, const std::wstring& lowerText, int32_t& upper,
                     int32_t& lower);
    void StoreLevels(int32_t upper, int32_t lower, stTrigCondition& trig, stAlarmCondition& alarm);
    int WriteCondition(stTrigCondition& trig, stAlarmCondition& alarm);
    int CompareReadBack(const stTrigCondition& trigBack, const stAlarmCondition& alarmBack,
                        const stTrigCondition& trigSent, const stAlarmCondition& alarmSent);
    void OnSet();
    void OnClose();
    void OnLevelChange();

    bool IsPulse() const { return m_nUnitType == 4; }
    bool IsTemperatureInput() const;
    int InputType() const;

    int m_nKind;
    int m_nUnitType;
    int m_nChannel;
    stTrigCondition m_openTrig;
    stAlarmCondition m_openAlarm;
    stLevelRangeText m_range;
    int32_t m_nMax = 0;
    int32_t m_nMin = 0;
};

class CDlgTrigLevelMenu : public CDlgCommonMenu {
public:
    static constexpr int kRows = 10;
    // condition 0 start, 1 stop
    CDlgTrigLevelMenu(IPageHost* view, int module, int condition, IDialogControls* controls,
                      CDataEx* hub = nullptr);
    const PageTemplate* Template() const override { return &TrigLevelGridTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    void OnVScroll(int code, int thumb) override;

    void RefreshRows();
    // Every row one pitch (the first row's annotation edit and a pixel) below the one before; the
    // page thirteen pitches high.
    int LayoutRows();
    void ShowLevelRowLabel(int row);
    void ShowRowColor(int row);
    void ShowRowAnnotation(int row);
    void FillFunctionCombo(int row);
    void ApplyFunction(int row);
    void ShowRowLevels(int row);
    void ShowRowUnit(int row);
    void ShowRowSetButton(int row);
    void OpenLevelEntry(int row);

    int FlatOfRow(int row) const { return m_nScroll + m_nFirstChannel + row; }
    int ChannelKind() const;  // 1 analog, 2 pulse, 3 logic
    bool IsLevelSource() const;
    bool RowInUse(int row) const { return row < m_nRowCount; }
    int ScrollMax() const { return m_nChannelCount > kRows ? m_nChannelCount - kRows : 0; }

    // The level entry dialog as the grid runs it (tests replace it); IDOK refreshes the row.
    int RunLevelEntry(CDlgTrigLevelSetMenu& dialog);

    int m_nCondition;
    int m_nModule;
    int m_nUnitType = 0;
    int m_nLpKind = 0;
    int m_nChannelCount = 0;
    int m_nFirstChannel = 0;
    int m_nEndChannel = 0;
    int m_nRowCount = 0;
    int m_nScroll = 0;
    uint32_t m_colour[kRows] = {};
    CComboItems m_items;
};

}  // namespace kx
