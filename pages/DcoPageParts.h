#pragma once
// What the analog-output pages' files share: the templates' control tables, the model's output
// choices and the rows' small texts.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "pages/PageBase.h"
#include "pages/PageBinder.h"
#include "pages/ids/DcoPageIds.h"
#include "vocabulary/Codes.h"

namespace kx::dcopage {

using K = PageControlKind;

inline constexpr int kDcoTemplateRows = 8;    // the module page's template carries eight channel rows
inline constexpr int kDcoOutputChannels = 8;  // the channels a unit's write covers
inline constexpr int kDcoStopAlarmChannels = 10;
inline constexpr int kDcoFlatPerUnit = 10;  // flat output channels counted per output unit
inline constexpr int64_t kDcoMaxPoints = 128000000;
inline constexpr int kDcoExternalSampling = 36;  // the sampling code of external sampling

// What a channel plays (WaveformTable codes) and where the unit's file lies.
inline constexpr int kWaveOff = 1;
inline constexpr int kWaveFile = 2;
inline constexpr int kWaveLevel = 3;
inline constexpr int kWaveSine = 4;
inline constexpr int kWavePulse = 7;
inline constexpr int kOutputSourcePc = 1;
inline constexpr int kOutputSourceLogger = 2;

// The pages' texts.
inline constexpr int kTextOff = 677;
inline constexpr int kTextOn = 678;
inline constexpr int kTextModuleTitle = 211;
inline constexpr int kTextChannelTitle = 248;
inline constexpr int kTextOutputFile = 249;
inline constexpr int kTextFileChannel = 517;
inline constexpr int kTextAmplitude = 518;
inline constexpr int kTextOffset = 519;
inline constexpr int kTextFrequency = 520;
inline constexpr int kTextCycle = 521;
inline constexpr int kTextPulseWidth = 522;
inline constexpr int kTextDuty = 523;
inline constexpr int kTextEnterNumber = 1180;
inline constexpr int kTextAssignOutput = 1185;

// clang-format off
inline constexpr int UnitTypeChannelCounts[] = {0, 10, 10, 4, 16, 8, 2, 4, 4, 1, 10, 10, 10, 4, 4, 4, 4, 4, 1, 4,
                                        8, 5, 5, 10, 10, 10, 0};
inline constexpr int kDcoLabelIds[] = {1061, 1064, 1067, 1068, 1069, 1070, 1071, 1072, 1073, 1074};
inline constexpr int kDcoFileChIds[] = {2033, 2034, 2035, 2037, 2039, 2041, 2042, 2044};
// Output choices by model: ranges of DC input of a DCO unit, the All row's ranges, the filters.
inline constexpr int kDcoKelmarRanges[] = {11, 12, 13, 14};
inline constexpr int kDcoKelmarFilters[] = {1, 3, 9, 13, 18, 21, 23};
struct DcoModelChoices { int model; CodeList ranges; CodeList allRanges; CodeList filters; };
inline constexpr DcoModelChoices kDcoChoices[] = {
    {kModelKelmar, CodesOf(kDcoKelmarRanges), CodesOf(kDcoKelmarRanges), CodesOf(kDcoKelmarFilters)},
};
inline constexpr int kDcoStopLevels[] = {1, 2};
inline constexpr int kDcoKinds[] = {1, 2, 3, 4, 5, 6, 7};
inline constexpr int kDcoSamplingCodes[] = {4, 5, 6, 7, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                     24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35};
// clang-format on

inline const DcoModelChoices* DcoChoicesOf(int model) {
    for (const DcoModelChoices& c : kDcoChoices)
        if (c.model == model) return &c;
    return nullptr;
}

inline std::wstring DcoPosLabel(const wchar_t* prefix, int unit, int channel) {
    wchar_t text[48];
    std::swprintf(text, 48, L"%ls%d-%d", prefix, unit + 1, channel + 1);
    return text;
}

inline std::wstring DcoFormat(const wchar_t* format, double value) {
    wchar_t text[64];
    std::swprintf(text, 64, format, value);
    return text;
}

inline std::vector<stPageControl> MakeDcoAmpControls() {
    std::vector<stPageControl> c = {{1509, K::Static, 260},
                                    {1513, K::Static, 262},
                                    {1516, K::Static, 515},
                                    {1518, K::Static, 516},
                                    {1521, K::Static, 266},
                                    {1523, K::Static, 267},
                                    {IDC_DCO_MESSAGE, K::Static, 1190},
                                    {IDC_DCO_KIND_ALL, K::Button, 9},
                                    {IDC_DCO_RANGE_ALL, K::ComboBox, 9},
                                    {IDC_DCO_FILTER_ALL, K::ComboBox, 9}};
    for (int r = 0; r < kDcoTemplateRows; ++r) {
        c.push_back({kDcoLabelIds[r], K::Static, 9});
        c.push_back({IDC_DCO_KIND_0 + r, K::Button, 9});
        c.push_back({kDcoFileChIds[r], K::Edit, 9});
        c.push_back({IDC_DCO_RANGE_0 + r, K::ComboBox, 9});
        c.push_back({IDC_DCO_FILTER_0 + r, K::ComboBox, 9});
        c.push_back({IDC_DCO_UNIT_0 + r, K::Edit, 9});
    }
    return c;
}

inline constexpr stPageControl kDcoChControls[] = {
    {kPageIdChannelHead, K::Static, 260},
    {kPageIdUnitHead, K::Static, 259},
    {IDC_DCOCH_KIND_LABEL, K::Static, 515},
    {IDC_DCOCH_VALUE_HEAD, K::Static, 513},
    {IDC_DCOCH_UNIT_HEAD, K::Static, 267},
    {IDC_DCOCH_AMPLITUDE_LABEL, K::Static, 518},
    {IDC_DCOCH_OFFSET_LABEL, K::Static, 519},
    {IDC_DCOCH_FREQUENCY_LABEL, K::Static, 520},
    {IDC_DCOCH_PHASE_LABEL, K::Static, 521},
    {IDC_DCOCH_DUTY_LABEL, K::Static, 523},
    {IDC_DCOCH_AMPLITUDE_LIMITS, K::Static, 9},
    {IDC_DCOCH_OFFSET_LIMITS, K::Static, 9},
    {IDC_DCOCH_FREQUENCY_LIMITS, K::Static, 9},
    {IDC_DCOCH_PHASE_LIMITS, K::Static, 9},
    {IDC_DCOCH_DUTY_LIMITS, K::Static, 9},
    {IDC_DCOCH_UNIT, K::Edit, 9},
    {IDC_DCOCH_CHANNEL, K::Edit, 9},
    {IDC_DCOCH_KIND, K::ComboBox, 9},
    {IDC_DCOCH_FILE_CHANNEL, K::ComboBox, 9},
    {IDC_DCOCH_AMPLITUDE, K::Edit, 9},
    {IDC_DCOCH_AMPLITUDE_UNIT, K::Edit, 9},
    {IDC_DCOCH_OFFSET, K::Edit, 9},
    {IDC_DCOCH_OFFSET_UNIT, K::Edit, 9},
    {IDC_DCOCH_FREQUENCY, K::Edit, 9},
    {IDC_DCOCH_FREQUENCY_UNIT, K::Edit, 9},
    {IDC_DCOCH_PHASE, K::Edit, 9},
    {IDC_DCOCH_PHASE_UNIT, K::Edit, 9},
    {IDC_DCOCH_DUTY, K::Edit, 9},
    {IDC_DCOCH_DUTY_UNIT, K::Edit, 9},
    {kPageIdOk, K::Button, 581},
    {kPageIdCancel, K::Button, 584},
};
inline constexpr stControlText kDcoChTexts[] = {{kPageIdChannelHead, 260},
                                                {kPageIdUnitHead, 259},
                                                {IDC_DCOCH_KIND_LABEL, 515},
                                                {IDC_DCOCH_VALUE_HEAD, 513},
                                                {IDC_DCOCH_UNIT_HEAD, 267},
                                                {IDC_DCOCH_AMPLITUDE_LABEL, 518},
                                                {IDC_DCOCH_OFFSET_LABEL, 519},
                                                {IDC_DCOCH_FREQUENCY_LABEL, 520},
                                                {IDC_DCOCH_PHASE_LABEL, 521},
                                                {IDC_DCOCH_DUTY_LABEL, 523},
                                                {kPageIdCancel, 584},
                                                {kPageIdOk, 581},
                                                {0, 0}};

inline constexpr stPageControl kDcoFileControls[] = {
    {IDC_DCOFILE_SOURCE_LABEL, K::Static, 509},
    {IDC_DCOFILE_PC, K::Button, 511},
    {IDC_DCOFILE_LOGGER, K::Button, 510},
    {IDC_DCOFILE_FILE_LABEL, K::Static, 309},
    {IDC_DCOFILE_SAMPLING_LABEL, K::Static, 294},
    {IDC_DCOFILE_POINTS_LABEL, K::Static, 302},
    {IDC_DCOFILE_CHANNEL_LABEL, K::Static, 260},
    {IDC_DCOFILE_SYNC_LABEL, K::Static, 505},
    {IDC_DCOFILE_REPEAT_LABEL, K::Static, 506},
    {IDC_DCOFILE_ALARM_LABEL, K::Static, 507},
    {IDC_DCOFILE_STOP_LEVEL_LABEL, K::Static, 508},
    {IDC_DCOFILE_POINTS_LIMITS, K::Static, 9},
    {IDC_DCOFILE_BROWSE, K::Button, 9},
    {IDC_DCOFILE_PATH, K::Edit, 9},
    {IDC_DCOFILE_SAMPLING, K::ComboBox, 9},
    {IDC_DCOFILE_POINTS, K::Edit, 9},
    {IDC_DCOFILE_MAX_CHANNELS, K::Static, 9},
    {IDC_DCOFILE_SYNC, K::ComboBox, 9},
    {IDC_DCOFILE_REPEAT, K::ComboBox, 9},
    {IDC_DCOFILE_ALARM, K::ComboBox, 9},
    {IDC_DCOFILE_STOP_LEVEL, K::ComboBox, 9},
    {kPageIdOk, K::Button, 314},
};
inline constexpr stControlText kDcoFileTexts[] = {{IDC_DCOFILE_SOURCE_LABEL, 509},
                                                  {IDC_DCOFILE_PC, 511},
                                                  {IDC_DCOFILE_LOGGER, 510},
                                                  {IDC_DCOFILE_FILE_LABEL, 309},
                                                  {IDC_DCOFILE_SAMPLING_LABEL, 294},
                                                  {IDC_DCOFILE_POINTS_LABEL, 302},
                                                  {IDC_DCOFILE_CHANNEL_LABEL, 260},
                                                  {IDC_DCOFILE_SYNC_LABEL, 505},
                                                  {IDC_DCOFILE_REPEAT_LABEL, 506},
                                                  {IDC_DCOFILE_ALARM_LABEL, 507},
                                                  {IDC_DCOFILE_STOP_LEVEL_LABEL, 508},
                                                  {kPageIdOk, 314},
                                                  {0, 0}};

// How a value of the channel page is shown and checked: its slot in the record's values, its
// format (none: the working range's), unit, limits (in full scales of the range when scaled), the
// text naming it, whether the page's show puts that text on the label, when the limits' text is
// set (the fixed one or the range's).
enum class DcoLimitsText { None, AtShow, AtDisplay };
struct DcoValueForm {
    int slot;
    const wchar_t* format;
    const wchar_t* unit;
    double low;
    double high;
    bool scaled;
    int textId;
    bool labelText;
    DcoLimitsText limitsAt;
    const wchar_t* limitsText;
};
// The channel page's value rows: edit, unit edit, label, limits static, the kinds that show the
// row, its form, and the form of the pulse kind (the phase row's pulse width).
struct DcoValueRow {
    int edit;
    int unitEdit;
    int label;
    int limitsStatic;
    bool (*shownFor)(int kind);
    DcoValueForm form;
    bool pulseForm;
    DcoValueForm pulse;
    bool fileLabel;  // the label is the file channel's label for the file kind
};
inline constexpr DcoValueForm kDcoNoForm{
    0, nullptr, nullptr, 0, 0, false, 0, false, DcoLimitsText::None, nullptr};
inline constexpr DcoValueRow kDcoValueRows[] = {
    {IDC_DCOCH_AMPLITUDE,
     IDC_DCOCH_AMPLITUDE_UNIT,
     IDC_DCOCH_AMPLITUDE_LABEL,
     IDC_DCOCH_AMPLITUDE_LIMITS,
     [](int k) { return k >= kWaveSine && k <= kWavePulse; },
     {1, nullptr, L"V", 0, 2, true, kTextAmplitude, true, DcoLimitsText::AtShow, nullptr},
     false,
     kDcoNoForm,
     true},
    {IDC_DCOCH_OFFSET,
     IDC_DCOCH_OFFSET_UNIT,
     IDC_DCOCH_OFFSET_LABEL,
     IDC_DCOCH_OFFSET_LIMITS,
     [](int k) { return k != kWaveOff && k != kWaveFile; },
     {0, nullptr, L"V", -1, 1, true, kTextOffset, false, DcoLimitsText::AtDisplay, nullptr},
     false,
     kDcoNoForm,
     false},
    {IDC_DCOCH_FREQUENCY,
     IDC_DCOCH_FREQUENCY_UNIT,
     IDC_DCOCH_FREQUENCY_LABEL,
     IDC_DCOCH_FREQUENCY_LIMITS,
     [](int k) { return k > kWaveLevel; },
     {2, L"%.2f", L"Hz", 0, 10000, false, kTextFrequency, false, DcoLimitsText::None, nullptr},
     false,
     kDcoNoForm,
     false},
    {IDC_DCOCH_PHASE,
     IDC_DCOCH_PHASE_UNIT,
     IDC_DCOCH_PHASE_LABEL,
     IDC_DCOCH_PHASE_LIMITS,
     [](int k) { return k > kWaveLevel; },
     {3, L"%.1f", L"deg", -360, 360, false, kTextCycle, true, DcoLimitsText::AtShow, L"(-360.0 to 360.0)"},
     true,
     {4,
      L"%.5f",
      L"s",
      0,
      100,
      false,
      kTextPulseWidth,
      true,
      DcoLimitsText::AtShow,
      L"(0.000000 to 100.00000)"},
     false},
    {IDC_DCOCH_DUTY,
     IDC_DCOCH_DUTY_UNIT,
     IDC_DCOCH_DUTY_LABEL,
     IDC_DCOCH_DUTY_LIMITS,
     [](int k) { return k == kWavePulse; },
     {5, L"%.2f", L"%", 0, 100, false, kTextDuty, false, DcoLimitsText::None, nullptr},
     false,
     kDcoNoForm,
     false},
};

}  // namespace kx::dcopage
