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

inline constexpr int kDcoUnitType = 5;
inline constexpr int kDcoTemplateRows = 8;  // the module page's template carries eight channel rows
inline constexpr int64_t kDcoMaxPoints = 128000000;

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
    {kModelKelmar, {kDcoKelmarRanges, 4}, {kDcoKelmarRanges, 4}, {kDcoKelmarFilters, 7}},
};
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
    {1509, K::Static, 260},
    {1622, K::Static, 259},
    {2052, K::Static, 515},
    {2049, K::Static, 513},
    {1523, K::Static, 267},
    {2038, K::Static, 518},
    {2040, K::Static, 519},
    {2045, K::Static, 520},
    {2048, K::Static, 521},
    {2050, K::Static, 523},
    {2071, K::Static, 9},
    {2072, K::Static, 9},
    {2073, K::Static, 9},
    {2074, K::Static, 9},
    {2075, K::Static, 9},
    {IDC_DCOCH_UNIT, K::Edit, 9},
    {IDC_DCOCH_CHANNEL, K::Edit, 9},
    {IDC_DCOCH_KIND, K::ComboBox, 9},
    {IDC_DCOCH_FILE_CHANNEL, K::ComboBox, 9},
    {IDC_DCOCH_AMPLITUDE, K::Edit, 9},
    {2036, K::Edit, 9},
    {IDC_DCOCH_OFFSET, K::Edit, 9},
    {2043, K::Edit, 9},
    {IDC_DCOCH_FREQUENCY, K::Edit, 9},
    {2046, K::Edit, 9},
    {IDC_DCOCH_PHASE, K::Edit, 9},
    {2047, K::Edit, 9},
    {IDC_DCOCH_DUTY, K::Edit, 9},
    {2051, K::Edit, 9},
    {kPageIdOk, K::Button, 581},
    {kPageIdCancel, K::Button, 584},
};
inline constexpr stControlText kDcoChTexts[] = {{1509, 260},
                                                {1622, 259},
                                                {2052, 515},
                                                {2049, 513},
                                                {1523, 267},
                                                {2038, 518},
                                                {2040, 519},
                                                {2045, 520},
                                                {2048, 521},
                                                {2050, 523},
                                                {2, 584},
                                                {1, 581},
                                                {0, 0}};

inline constexpr stPageControl kDcoFileControls[] = {
    {2057, K::Static, 509},
    {IDC_DCOFILE_PC, K::Button, 511},
    {IDC_DCOFILE_LOGGER, K::Button, 510},
    {2059, K::Static, 309},
    {2060, K::Static, 294},
    {2061, K::Static, 302},
    {2062, K::Static, 260},
    {2064, K::Static, 505},
    {2065, K::Static, 506},
    {2066, K::Static, 507},
    {2069, K::Static, 508},
    {2093, K::Static, 9},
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
inline constexpr stControlText kDcoFileTexts[] = {{2057, 509},
                                                  {2055, 511},
                                                  {2056, 510},
                                                  {2059, 309},
                                                  {2060, 294},
                                                  {2061, 302},
                                                  {2062, 260},
                                                  {2064, 505},
                                                  {2065, 506},
                                                  {2066, 507},
                                                  {2069, 508},
                                                  {1, 314},
                                                  {0, 0}};

// The channel page's value rows: edit, unit edit, label, range static, the label's text id.
struct DcoValueRow {
    int key;
    int edit;
    int unitEdit;
    int label;
    int rangeStatic;
    int textId;
};
inline constexpr DcoValueRow kDcoValueRows[] = {
    {4, IDC_DCOCH_AMPLITUDE, 2036, 2038, 2071, 518},
    {5, IDC_DCOCH_OFFSET, 2043, 2040, 2072, 519},
    {6, IDC_DCOCH_FREQUENCY, 2046, 2045, 2073, 520},
    {7, IDC_DCOCH_PHASE, 2047, 2048, 2074, 521},
    {8, IDC_DCOCH_DUTY, 2051, 2050, 2075, 523},
};
inline const DcoValueRow& DcoValueRowOf(int key) {
    for (const DcoValueRow& r : kDcoValueRows)
        if (r.key == key) return r;
    return kDcoValueRows[0];
}

// The file page's combo rows: control, the code list or the table it is filled from, the write.
struct DcoChoiceRow {
    int key;
    int control;
};
inline constexpr DcoChoiceRow kDcoChoiceRows[] = {
    {5, IDC_DCOFILE_SYNC}, {6, IDC_DCOFILE_REPEAT}, {7, IDC_DCOFILE_ALARM}, {8, IDC_DCOFILE_STOP_LEVEL}};
inline int DcoChoiceControl(int key) {
    for (const DcoChoiceRow& r : kDcoChoiceRows)
        if (r.key == key) return r.control;
    return 0;
}

}  // namespace kx::dcopage
