/*
 * Answers which inputs, sensors, ranges and filters a module may offer, from constant tables
 * searched by model group, unit type and, for ranges, input. Models that share lists are folded
 * into one group bit, and a row's mask names the groups it serves. A lookup returns the first
 * matching row's list, or an empty one when the model or unit has none, which callers take as "not
 * offered". BortzRangeChoices adds rules in front of its table for OFF, humidity and the combined
 * modules. The two class functions go the other way, from a header code to the input it applies
 * to.
 */
#include "pages/BortzChoiceTables.h"
#include "vocabulary/Codes.h"

#include <iterator>

namespace kx {

namespace {

// Model groups: the lists of Bortz and Cimra, of Ermak and Lumsar, of Fenzu.
constexpr int kGa = 1, kGb = 2, kGc = 4, kAll = kGa | kGb | kGc;

// A model outside the family gets 0, which shares no bit with any row's mask, so its lookups come
// back empty without a separate check.
int GroupOf(int model) {
    switch (model) {
        case kModelBortz:
        case kModelCimra:
            return kGa;
        case kModelErmak:
        case kModelLumsar:
            return kGb;
        case kModelFenzu:
            return kGc;
        default:
            return 0;
    }
}

// Unit types.
enum : int {
    M = 2,
    OM = 10,
    WV = 11,
    SL = 12,
    TH = 13,
    AT = 14,
    VT = 15,
    TSR = 16,
    LU = 17,
    CO2 = 18,
    AC = 19,
    TH_LU = 20,
    TH_CO2 = 21,
    LU_CO2 = 22,
    M2 = 23,
    SL2 = 24,
    SL3 = 25
};
// Inputs.
enum : int {
    // The input lists below spell these values as plain numbers, so both must change together:
    // kInTh's 1, 9, 10, 27, 28 are iOFF, iTEMP, iRH, iDEW and iATEMP.
    iOFF = 1,
    iDC = 3,
    iTEMP = 9,
    iRH = 10,
    iDEW = 27,
    iATEMP = 28,
    iACCX = 29,
    iACCY = 30,
    iACCZ = 31,
    iUV = 32,
    iAUV = 33,
    iLUX = 34,
    iALUX = 35,
    iCO2 = 36,
    iCURR = 37,
    iPOW = 38,
    iAPOW = 39
};

// clang-format off
constexpr int kInMLike[] = {1, 3, 9, 10};
constexpr int kInTh[] = {1, 9, 10, 27, 28};
constexpr int kInAt[] = {1, 29, 30, 31, 9};
constexpr int kInVt[] = {1, 3, 9};
constexpr int kInTsr[] = {1, 9};
constexpr int kInLu[] = {1, 34, 32, 35, 33};
constexpr int kInCo2[] = {1, 36};
constexpr int kInAc[] = {1, 37, 38, 39};
constexpr int kInThLu[] = {1, 9, 10, 27, 28, 34, 32, 35, 33};

constexpr int kTc9[] = {110, 111, 112, 113, 114, 115, 116, 117, 118};
// The codes of kTc9 followed by 119, 120 and 121.
constexpr int kTcRtd[] = {110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121};
constexpr int kSeVt[] = {110, 112};
constexpr int kSeTsr[] = {142, 143};

constexpr int kOff[] = {1};
constexpr int kV1[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 22};
// kV1 without code 17.
constexpr int kV2[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 22};
constexpr int kT2000[] = {147};
constexpr int kT3[] = {144, 146, 147};
constexpr int kT100[] = {144};
constexpr int kT200[] = {145};
constexpr int kRh[] = {153};
constexpr int kAcc[] = {124, 125, 126, 127, 128, 129};
constexpr int kLux[] = {130, 131, 132};
constexpr int kUv[] = {134};
constexpr int kPpm[] = {141};
constexpr int kCurr[] = {135, 136, 137};
constexpr int kPow[] = {138, 139, 140};

constexpr int kHdMa[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 22};
// Header lists are not split by input, so they join the lists of several: this one is kV1 plus
// kT3, kHdVt is kV2 plus kT2000, and kHdThLu is kT100 plus kLux. A change to a row list has to be
// repeated here.
constexpr int kHdMb[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 22, 144, 146, 147};
constexpr int kHdVt[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 22, 147};
constexpr int kHdThLu[] = {144, 130, 131, 132};

constexpr int kFilter[] = {1, 25, 26, 27, 28, 29};

// One list for a unit type; groups is a mask, so kGa | kGb lets a single row serve both groups.
struct UnitRow {
    int groups;
    int unitType;
    CodeList list;
};
// As UnitRow, narrowed by the row's input. The unit type is 0 in the tables that are searched
// without regard to the unit.
struct RangeRow {
    int groups;
    int unitType;
    int input;
    CodeList list;
};

// Besides the input lists, this table settles which units a model has: BortzRangeChoices offers
// nothing for a unit missing here, even if kRangeRows has rows for it.
constexpr UnitRow kInputRows[] = {
    {kGa, M, CodesOf(kInMLike)},
    {kGb, M, CodesOf(kInMLike)}, {kGb, OM, CodesOf(kInMLike)}, {kGb, WV, CodesOf(kInMLike)}, {kGb, SL, CodesOf(kInMLike)},
    {kGb, M2, CodesOf(kInMLike)}, {kGb, SL2, CodesOf(kInMLike)},
    {kGc, M, CodesOf(kInMLike)}, {kGc, WV, CodesOf(kInMLike)}, {kGc, SL, CodesOf(kInMLike)}, {kGc, M2, CodesOf(kInMLike)},
    {kGc, SL2, CodesOf(kInMLike)}, {kGc, SL3, CodesOf(kInMLike)},
    {kGa | kGb, TH, CodesOf(kInTh)}, {kGa | kGb, AT, CodesOf(kInAt)}, {kGa | kGb, VT, CodesOf(kInVt)},
    {kGa | kGb, TSR, CodesOf(kInTsr)}, {kGa | kGb, LU, CodesOf(kInLu)}, {kGa | kGb, CO2, CodesOf(kInCo2)},
    {kGa | kGb, TH_CO2, CodesOf(kInCo2)}, {kGa | kGb, LU_CO2, CodesOf(kInCo2)}, {kGa | kGb, AC, CodesOf(kInAc)},
    {kGa | kGb, TH_LU, CodesOf(kInThLu)},
};

// Unit types missing here have no sensor choice, and the page disables the sensor combo for the
// empty list.
constexpr UnitRow kSensorRows[] = {
    {kGa, M, CodesOf(kTc9)},
    {kGb | kGc, M, CodesOf(kTcRtd)}, {kGb, OM, CodesOf(kTcRtd)}, {kGb | kGc, WV, CodesOf(kTcRtd)}, {kGb | kGc, SL, CodesOf(kTcRtd)},
    {kGb | kGc, M2, CodesOf(kTc9)}, {kGb | kGc, SL2, CodesOf(kTc9)}, {kGc, SL3, CodesOf(kTc9)},
    {kGa | kGb, VT, CodesOf(kSeVt)}, {kGa | kGb, TSR, CodesOf(kSeTsr)},
};

// The M-like rows per group: DC, TEMP (RH and OFF offer OFF, handled before the table).
constexpr RangeRow kRangeRows[] = {
    {kGa, M, iDC, CodesOf(kV1)}, {kGa, M, iTEMP, CodesOf(kT2000)},
    {kGb | kGc, M, iDC, CodesOf(kV1)}, {kGb | kGc, M, iTEMP, CodesOf(kT3)},
    {kGb | kGc, WV, iDC, CodesOf(kV1)}, {kGb | kGc, WV, iTEMP, CodesOf(kT3)},
    {kGb | kGc, SL, iDC, CodesOf(kV1)}, {kGb | kGc, SL, iTEMP, CodesOf(kT3)},
    {kGb | kGc, M2, iDC, CodesOf(kV1)}, {kGb | kGc, M2, iTEMP, CodesOf(kT3)},
    {kGb | kGc, SL2, iDC, CodesOf(kV1)}, {kGb | kGc, SL2, iTEMP, CodesOf(kT3)},
    {kGc, SL3, iDC, CodesOf(kV1)}, {kGc, SL3, iTEMP, CodesOf(kT3)},
    {kGb, OM, iDC, CodesOf(kV2)}, {kGb, OM, iTEMP, CodesOf(kT2000)},
    {kGa | kGb, VT, iDC, CodesOf(kV2)}, {kGa | kGb, VT, iTEMP, CodesOf(kT2000)},
    {kGa | kGb, TSR, iTEMP, CodesOf(kT200)},
    {kGa | kGb, CO2, iCO2, CodesOf(kPpm)},
    {kGa | kGb, AC, iCURR, CodesOf(kCurr)}, {kGa | kGb, AC, iPOW, CodesOf(kPow)}, {kGa | kGb, AC, iAPOW, CodesOf(kPow)},
    {kGa | kGb, AT, iACCX, CodesOf(kAcc)}, {kGa | kGb, AT, iACCY, CodesOf(kAcc)}, {kGa | kGb, AT, iACCZ, CodesOf(kAcc)},
    {kGa | kGb, AT, iTEMP, CodesOf(kT100)},
};

// The TH and LU entries, shared by the combined modules.
constexpr RangeRow kThRanges[] = {
    {kGa | kGb, 0, iTEMP, CodesOf(kT100)}, {kGa | kGb, 0, iDEW, CodesOf(kT100)}, {kGa | kGb, 0, iATEMP, CodesOf(kT100)},
    {kGa | kGb, 0, iRH, CodesOf(kRh)},
};
// Unit type 0 is a filler here: the caller picks the table by unit first and passes anyUnit, so
// the field is not compared.
constexpr RangeRow kLuRanges[] = {
    {kGa | kGb, 0, iLUX, CodesOf(kLux)}, {kGa | kGb, 0, iALUX, CodesOf(kLux)},
    {kGa | kGb, 0, iUV, CodesOf(kUv)}, {kGa | kGb, 0, iAUV, CodesOf(kUv)},
};

constexpr UnitRow kRangeHeaderRows[] = {
    {kGa, M, CodesOf(kHdMa)},
    {kGb | kGc, M, CodesOf(kHdMb)}, {kGb | kGc, WV, CodesOf(kHdMb)}, {kGb | kGc, SL, CodesOf(kHdMb)}, {kGb | kGc, M2, CodesOf(kHdMb)},
    {kGb | kGc, SL2, CodesOf(kHdMb)}, {kGc, SL3, CodesOf(kHdMb)}, {kGb, OM, CodesOf(kV2)},
    {kGa | kGb, TH, CodesOf(kT100)}, {kGa | kGb, AT, CodesOf(kAcc)}, {kGa | kGb, VT, CodesOf(kHdVt)}, {kGa | kGb, TSR, CodesOf(kT200)},
    {kGa | kGb, LU, CodesOf(kLux)}, {kGa | kGb, CO2, CodesOf(kPpm)}, {kGa | kGb, AC, CodesOf(kCurr)},
    {kGa | kGb, TH_LU, CodesOf(kHdThLu)}, {kGa | kGb, TH_CO2, CodesOf(kT100)}, {kGa | kGb, LU_CO2, CodesOf(kLux)},
};

// The unit types are those of IsMLike, with one list for all groups.
constexpr UnitRow kFilterRows[] = {
    {kAll, M, CodesOf(kFilter)}, {kAll, OM, CodesOf(kFilter)}, {kAll, WV, CodesOf(kFilter)}, {kAll, SL, CodesOf(kFilter)},
    {kAll, M2, CodesOf(kFilter)}, {kAll, SL2, CodesOf(kFilter)}, {kAll, SL3, CodesOf(kFilter)},
};
// clang-format on

template <std::size_t N>
CodeList FindUnit(const UnitRow (&rows)[N], int model, int unitType) {
    const int group = GroupOf(model);
    for (const UnitRow& r : rows)
        if ((r.groups & group) && r.unitType == unitType) return r.list;
    return {};
}

// Takes the group, not the model, since the caller has already worked it out. With anyUnit the
// unit type is ignored and only group and input decide.
template <std::size_t N>
CodeList FindRange(const RangeRow (&rows)[N], int group, int unitType, int input, bool anyUnit) {
    for (const RangeRow& r : rows)
        if ((r.groups & group) && (anyUnit || r.unitType == unitType) && r.input == input) return r.list;
    return {};
}

// True for the units whose humidity rows offer no range but OFF.
bool IsMLike(int unitType) {
    switch (unitType) {
        case M:
        case OM:
        case WV:
        case SL:
        case M2:
        case SL2:
        case SL3:
            return true;
        default:
            return false;
    }
}

}  // namespace

CodeList BortzInputChoices(int model, int unitType) {
    return FindUnit(kInputRows, model, unitType);
}

CodeList BortzSensorChoices(int model, int unitType) {
    return FindUnit(kSensorRows, model, unitType);
}

// The special cases run first and kRangeRows last. Example: Ermak with TH_LU and iLUX passes the
// unit check, finds no iLUX row in kThRanges, then gets 130, 131, 132 from kLuRanges.
CodeList BortzRangeChoices(int model, int unitType, int input) {
    const int group = GroupOf(model);
    // Only units the model has offer anything, OFF included.
    if (group == 0 || BortzInputChoices(model, unitType).empty()) return {};
    // Humidity on the M-like units has no range of its own; on the TH units it goes on to
    // kThRanges and gets 153.
    if (input == iOFF || (input == iRH && IsMLike(unitType))) return CodesOf(kOff);
    const bool th = unitType == TH || unitType == TH_LU || unitType == TH_CO2;
    const bool lu = unitType == LU || unitType == TH_LU || unitType == LU_CO2;
    if (th) {
        // An empty result must fall through, because TH_LU takes its light inputs from the next
        // table and TH_CO2 its iCO2 from the rule after that.
        const CodeList l = FindRange(kThRanges, group, 0, input, true);
        if (!l.empty()) return l;
    }
    if (lu) {
        const CodeList l = FindRange(kLuRanges, group, 0, input, true);
        if (!l.empty()) return l;
    }
    // The combined units have no kRangeRows entries, so their CO2 channel is answered here.
    if ((unitType == TH_CO2 || unitType == LU_CO2) && input == iCO2) return CodesOf(kPpm);
    return FindRange(kRangeRows, group, unitType, input, false);
}

CodeList BortzRangeHeaderChoices(int model, int unitType) {
    return FindUnit(kRangeHeaderRows, model, unitType);
}

CodeList BortzFilterChoices(int model, int unitType) {
    return FindUnit(kFilterRows, model, unitType);
}

// The order of the tests matters: 110 to 153 encloses the narrower blocks and must stay last, or
// 131 would be classed as iTEMP instead of iLUX. Codes that fit no block give iOFF; 1 is one of
// them.
int BortzRangeHeaderClass(int range) {
    if (range >= 2 && range <= 38) return iDC;
    // One class stands for all three axes.
    if (range >= 124 && range <= 129) return iACCX;
    if (range >= 130 && range <= 132) return iLUX;
    if (range == 134) return iUV;
    if (range >= 135 && range <= 137) return iCURR;
    if (range >= 138 && range <= 140) return iPOW;
    if (range == 141) return iCO2;
    if (range >= 110 && range <= 153) return iTEMP;
    return iOFF;
}

// The span 110 to 153 takes in both sensor blocks of the tables, 110 to 121 and 142 to 143.
int BortzSensorHeaderClass(int sensor) {
    if (sensor >= 2 && sensor <= 38) return iDC;
    if (sensor >= 110 && sensor <= 153) return iTEMP;
    return iOFF;
}

}  // namespace kx
