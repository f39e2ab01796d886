#include "pages/AmpChoiceTables.h"

#include <algorithm>
#include <iterator>

#include "vocabulary/Codes.h"

namespace kx {

namespace {

// clang-format off
// ---- input lists
constexpr int kInM[] = {1, 3, 9, 10};
constexpr int kInLp[] = {1, 24, 25, 26};
constexpr int kInV[] = {1, 3};
constexpr int kInHv[] = {1, 3, 2, 6, 5};
constexpr int kInDcb[] = {1, 15, 16, 3, 17};
constexpr int kInCha[] = {1, 19, 18, 3, 2, 21, 20, 6, 5};
constexpr int kInChaPlus[] = {1, 19, 18, 3, 2, 22, 21, 20, 6, 5};
constexpr int kInIstelM[] = {1, 3, 4, 9, 10};

// ---- range lists
constexpr int kOff[] = {1};
constexpr int kDcM1[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 22};
constexpr int kTc[] = {110, 111, 112, 113, 114, 115, 116, 117, 118};
constexpr int kTcRtd[] = {110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121};
constexpr int kDcM3[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 22};
constexpr int kDcV[] = {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 22};
constexpr int kDcWv[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 22};
constexpr int kTempWv[] = {144, 146, 147};
constexpr int kHvAcDc[] = {12, 13, 14, 15, 16, 17, 18, 19, 20};
constexpr int kHvRms[] = {11, 12, 13, 14, 15, 16, 17, 18, 19};
constexpr int kDco[] = {11, 12, 13, 14};
constexpr int kDcM8[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22};
constexpr int kRms7[] = {23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36};
constexpr int kRms8[] = {23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38};

// ---- header range lists
constexpr int kHd1[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 22, 110, 111, 112, 113, 114, 115, 116, 117, 118};
constexpr int kHd2[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 22, 110, 111, 112, 113, 114, 115, 116, 117, 118,
                        119, 120, 121};
constexpr int kHd3[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 22, 110, 111, 112, 113, 114, 115, 116,
                        117, 118};
constexpr int kHdV[] = {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 22};
constexpr int kHdHv[] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
constexpr int kHdCha[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92};
constexpr int kHdChaPlus[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91,
                              92, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108};
constexpr int kHdWv[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 22, 144, 146, 147};
constexpr int kHd7[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31,
                        32, 33, 34, 35, 36, 110, 111, 112, 113, 114, 115, 116, 117, 118};
constexpr int kHd8[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
                        31, 32, 33, 34, 35, 36, 37, 38, 110, 111, 112, 113, 114, 115, 116, 117, 118};
constexpr int kBridgeUe[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 61, 62,
                             63, 64, 65, 67, 68, 69, 71, 72, 73, 74, 75, 76, 77};
constexpr int kBridgeMvpv[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 61,
                               62, 63, 64, 65, 67, 68, 69, 71, 72, 73, 74, 75, 76, 77};

// ---- filter lists
constexpr int kFiNum[] = {1, 25, 26, 27, 28, 29};
constexpr int kFiHz[] = {1, 3, 9, 13, 18};
constexpr int kFiKhz[] = {1, 3, 9, 13, 18, 21, 23};
constexpr int kFiFine[] = {1, 3, 8, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 30};

constexpr int kChannelsPerUnitType[] = {0, 10, 10, 4, 16, 8, 2, 4, 4, 1, 10, 10, 10, 4,
                                        4, 4, 4, 4, 1, 4, 8, 5, 5, 10, 10, 10, 0};

// {model, unit type, list}; KelmarPlus rows come first in their tables and are skipped for the base page.
struct UnitRow {
    int model;
    int unitType;
    CodeList list;
    bool plusOnly;
};
struct InputRow {
    int model;
    int unitType;
    int input;
    CodeList list;
};

const UnitRow kInputRows[] = {
    {1, 2, CodesOf(kInM), false}, {2, 2, CodesOf(kInM), false}, {1, 4, CodesOf(kInLp), false}, {2, 4, CodesOf(kInLp), false},
    {3, 2, CodesOf(kInM), false}, {3, 4, CodesOf(kInLp), false},
    {4, 1, CodesOf(kInV), false}, {4, 3, CodesOf(kInV), false}, {4, 2, CodesOf(kInM), false}, {4, 11, CodesOf(kInM), false},
    {4, 12, CodesOf(kInM), false}, {4, 6, CodesOf(kInHv), false}, {4, 8, CodesOf(kInDcb), false},
    {4, 7, CodesOf(kInChaPlus), true}, {4, 7, CodesOf(kInCha), false}, {4, 4, CodesOf(kInLp), false},
    {7, 2, CodesOf(kInIstelM), false}, {8, 2, CodesOf(kInIstelM), false}, {7, 4, CodesOf(kInLp), false}, {8, 4, CodesOf(kInLp), false},
};

const InputRow kRangeRows[] = {
    {1, 2, 3, CodesOf(kDcM1)}, {1, 2, 9, CodesOf(kTc)},
    {2, 2, 3, CodesOf(kDcM1)}, {2, 2, 9, CodesOf(kTcRtd)},
    {3, 2, 3, CodesOf(kDcM3)}, {3, 2, 9, CodesOf(kTc)},
    {4, 1, 3, CodesOf(kDcV)}, {4, 3, 3, CodesOf(kDcV)},
    {4, 2, 3, CodesOf(kDcM1)}, {4, 12, 3, CodesOf(kDcM1)}, {4, 2, 9, CodesOf(kTcRtd)}, {4, 12, 9, CodesOf(kTcRtd)},
    {4, 11, 3, CodesOf(kDcWv)}, {4, 11, 9, CodesOf(kTempWv)},
    {4, 6, 2, CodesOf(kHvAcDc)}, {4, 6, 3, CodesOf(kHvAcDc)}, {4, 6, 5, CodesOf(kHvRms)}, {4, 6, 6, CodesOf(kHvRms)},
    {4, 5, 3, CodesOf(kDco)},
    {7, 2, 3, CodesOf(kDcM3)}, {7, 2, 4, CodesOf(kRms7)}, {7, 2, 9, CodesOf(kTc)},
    {8, 2, 3, CodesOf(kDcM8)}, {8, 2, 4, CodesOf(kRms8)}, {8, 2, 9, CodesOf(kTc)},
};

const UnitRow kRangeHeaderRows[] = {
    {1, 2, CodesOf(kHd1), false}, {2, 2, CodesOf(kHd2), false}, {3, 2, CodesOf(kHd3), false},
    {4, 1, CodesOf(kHdV), false}, {4, 3, CodesOf(kHdV), false}, {4, 2, CodesOf(kHd2), false}, {4, 6, CodesOf(kHdHv), false},
    {4, 7, CodesOf(kHdChaPlus), true}, {4, 7, CodesOf(kHdCha), false}, {4, 5, CodesOf(kDco), false},
    {4, 11, CodesOf(kHdWv), false}, {4, 12, CodesOf(kHdWv), false},
    {7, 2, CodesOf(kHd7), false}, {8, 2, CodesOf(kHd8), false},
};

const UnitRow kFilterRows[] = {
    {1, 2, CodesOf(kFiNum), false}, {2, 2, CodesOf(kFiNum), false}, {3, 2, CodesOf(kFiHz), false},
    {4, 1, CodesOf(kFiHz), false}, {4, 2, CodesOf(kFiNum), false}, {4, 11, CodesOf(kFiNum), false}, {4, 12, CodesOf(kFiNum), false},
    {4, 3, CodesOf(kFiKhz), false}, {4, 6, CodesOf(kFiKhz), false}, {4, 5, CodesOf(kFiKhz), false},
    {4, 8, CodesOf(kFiFine), false}, {4, 7, CodesOf(kFiFine), false},
    {7, 2, CodesOf(kFiKhz), false}, {8, 2, CodesOf(kFiKhz), false},
};
// clang-format on

template <std::size_t N>
CodeList FindUnitRow(const UnitRow (&rows)[N], int model, int unitType, bool plus) {
    for (const UnitRow& row : rows)
        if (row.model == model && row.unitType == unitType && (plus || !row.plusOnly)) return row.list;
    return {};
}

}  // namespace

bool CodeList::Contains(int code) const {
    return std::find(begin(), end(), code) != end();
}

CodeList AmpInputChoices(int model, int unitType, bool kelmarPlus) {
    return FindUnitRow(kInputRows, model, unitType, kelmarPlus);
}

CodeList AmpRangeChoices(int model, int unitType, int input) {
    if (input == kInpOff || input == kInpRh) return CodesOf(kOff);
    for (const InputRow& row : kRangeRows)
        if (row.model == model && row.unitType == unitType && row.input == input) return row.list;
    return {};
}

CodeList AmpRangeHeaderChoices(int model, int unitType, bool kelmarPlus) {
    return FindUnitRow(kRangeHeaderRows, model, unitType, kelmarPlus);
}

CodeList AmpBridgeRangeHeader(int strainUnit) {
    return strainUnit == 1 ? CodesOf(kBridgeUe) : CodesOf(kBridgeMvpv);
}

CodeList AmpFilterChoices(int model, int unitType) {
    return FindUnitRow(kFilterRows, model, unitType, false);
}

int AmpInputClass(int input) {
    if (input >= 2 && input <= 6) return 3;
    if (input == kInpStrainG || input == kInpStrainS) return 15;
    if (input >= 18 && input <= 21) return 18;
    return input;
}

int AmpRangeClass(int range) {
    if (range >= 2 && range <= 38) return 3;
    if (range >= 40 && range <= 59) return 15;
    if (range >= 61 && range <= 77) return 17;
    if (range >= 78 && range <= 93) return 18;
    if (range >= 94 && range <= 108) return 22;
    if (range >= 110 && range <= 153) return 9;
    return 1;
}

int AmpChannelsPerUnitType(int unitType) {
    if (unitType < 0 || unitType >= static_cast<int>(std::size(kChannelsPerUnitType))) return 0;
    return kChannelsPerUnitType[unitType];
}

}  // namespace kx
