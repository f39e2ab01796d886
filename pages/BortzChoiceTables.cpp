#include "pages/BortzChoiceTables.h"
#include "vocabulary/Codes.h"

#include <iterator>

namespace kx {

namespace {

template <std::size_t N>
constexpr CodeList L(const int (&codes)[N]) {
    return {codes, static_cast<int>(N)};
}

// Model groups: the lists of Bortz and Cimra, of Ermak and Lumsar, of Fenzu.
constexpr int kGa = 1, kGb = 2, kGc = 4, kAll = kGa | kGb | kGc;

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
constexpr int kTcRtd[] = {110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121};
constexpr int kSeVt[] = {110, 112};
constexpr int kSeTsr[] = {142, 143};

constexpr int kOff[] = {1};
constexpr int kV1[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 22};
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
constexpr int kHdMb[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 22, 144, 146, 147};
constexpr int kHdVt[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 22, 147};
constexpr int kHdThLu[] = {144, 130, 131, 132};

constexpr int kFilter[] = {1, 25, 26, 27, 28, 29};

struct UnitRow {
    int groups;
    int unitType;
    CodeList list;
};
struct RangeRow {
    int groups;
    int unitType;
    int input;
    CodeList list;
};

constexpr UnitRow kInputRows[] = {
    {kGa, M, L(kInMLike)},
    {kGb, M, L(kInMLike)}, {kGb, OM, L(kInMLike)}, {kGb, WV, L(kInMLike)}, {kGb, SL, L(kInMLike)},
    {kGb, M2, L(kInMLike)}, {kGb, SL2, L(kInMLike)},
    {kGc, M, L(kInMLike)}, {kGc, WV, L(kInMLike)}, {kGc, SL, L(kInMLike)}, {kGc, M2, L(kInMLike)},
    {kGc, SL2, L(kInMLike)}, {kGc, SL3, L(kInMLike)},
    {kGa | kGb, TH, L(kInTh)}, {kGa | kGb, AT, L(kInAt)}, {kGa | kGb, VT, L(kInVt)},
    {kGa | kGb, TSR, L(kInTsr)}, {kGa | kGb, LU, L(kInLu)}, {kGa | kGb, CO2, L(kInCo2)},
    {kGa | kGb, TH_CO2, L(kInCo2)}, {kGa | kGb, LU_CO2, L(kInCo2)}, {kGa | kGb, AC, L(kInAc)},
    {kGa | kGb, TH_LU, L(kInThLu)},
};

constexpr UnitRow kSensorRows[] = {
    {kGa, M, L(kTc9)},
    {kGb | kGc, M, L(kTcRtd)}, {kGb, OM, L(kTcRtd)}, {kGb | kGc, WV, L(kTcRtd)}, {kGb | kGc, SL, L(kTcRtd)},
    {kGb | kGc, M2, L(kTc9)}, {kGb | kGc, SL2, L(kTc9)}, {kGc, SL3, L(kTc9)},
    {kGa | kGb, VT, L(kSeVt)}, {kGa | kGb, TSR, L(kSeTsr)},
};

// The M-like rows per group: DC, TEMP (RH and OFF offer OFF, handled before the table).
constexpr RangeRow kRangeRows[] = {
    {kGa, M, iDC, L(kV1)}, {kGa, M, iTEMP, L(kT2000)},
    {kGb | kGc, M, iDC, L(kV1)}, {kGb | kGc, M, iTEMP, L(kT3)},
    {kGb | kGc, WV, iDC, L(kV1)}, {kGb | kGc, WV, iTEMP, L(kT3)},
    {kGb | kGc, SL, iDC, L(kV1)}, {kGb | kGc, SL, iTEMP, L(kT3)},
    {kGb | kGc, M2, iDC, L(kV1)}, {kGb | kGc, M2, iTEMP, L(kT3)},
    {kGb | kGc, SL2, iDC, L(kV1)}, {kGb | kGc, SL2, iTEMP, L(kT3)},
    {kGc, SL3, iDC, L(kV1)}, {kGc, SL3, iTEMP, L(kT3)},
    {kGb, OM, iDC, L(kV2)}, {kGb, OM, iTEMP, L(kT2000)},
    {kGa | kGb, VT, iDC, L(kV2)}, {kGa | kGb, VT, iTEMP, L(kT2000)},
    {kGa | kGb, TSR, iTEMP, L(kT200)},
    {kGa | kGb, CO2, iCO2, L(kPpm)},
    {kGa | kGb, AC, iCURR, L(kCurr)}, {kGa | kGb, AC, iPOW, L(kPow)}, {kGa | kGb, AC, iAPOW, L(kPow)},
    {kGa | kGb, AT, iACCX, L(kAcc)}, {kGa | kGb, AT, iACCY, L(kAcc)}, {kGa | kGb, AT, iACCZ, L(kAcc)},
    {kGa | kGb, AT, iTEMP, L(kT100)},
};

// The TH and LU entries, shared by the combined modules.
constexpr RangeRow kThRanges[] = {
    {kGa | kGb, 0, iTEMP, L(kT100)}, {kGa | kGb, 0, iDEW, L(kT100)}, {kGa | kGb, 0, iATEMP, L(kT100)},
    {kGa | kGb, 0, iRH, L(kRh)},
};
constexpr RangeRow kLuRanges[] = {
    {kGa | kGb, 0, iLUX, L(kLux)}, {kGa | kGb, 0, iALUX, L(kLux)},
    {kGa | kGb, 0, iUV, L(kUv)}, {kGa | kGb, 0, iAUV, L(kUv)},
};

constexpr UnitRow kRangeHeaderRows[] = {
    {kGa, M, L(kHdMa)},
    {kGb | kGc, M, L(kHdMb)}, {kGb | kGc, WV, L(kHdMb)}, {kGb | kGc, SL, L(kHdMb)}, {kGb | kGc, M2, L(kHdMb)},
    {kGb | kGc, SL2, L(kHdMb)}, {kGc, SL3, L(kHdMb)}, {kGb, OM, L(kV2)},
    {kGa | kGb, TH, L(kT100)}, {kGa | kGb, AT, L(kAcc)}, {kGa | kGb, VT, L(kHdVt)}, {kGa | kGb, TSR, L(kT200)},
    {kGa | kGb, LU, L(kLux)}, {kGa | kGb, CO2, L(kPpm)}, {kGa | kGb, AC, L(kCurr)},
    {kGa | kGb, TH_LU, L(kHdThLu)}, {kGa | kGb, TH_CO2, L(kT100)}, {kGa | kGb, LU_CO2, L(kLux)},
};

constexpr UnitRow kFilterRows[] = {
    {kAll, M, L(kFilter)}, {kAll, OM, L(kFilter)}, {kAll, WV, L(kFilter)}, {kAll, SL, L(kFilter)},
    {kAll, M2, L(kFilter)}, {kAll, SL2, L(kFilter)}, {kAll, SL3, L(kFilter)},
};
// clang-format on

template <std::size_t N>
CodeList FindUnit(const UnitRow (&rows)[N], int model, int unitType) {
    const int group = GroupOf(model);
    for (const UnitRow& r : rows)
        if ((r.groups & group) && r.unitType == unitType) return r.list;
    return {};
}

template <std::size_t N>
CodeList FindRange(const RangeRow (&rows)[N], int group, int unitType, int input, bool anyUnit) {
    for (const RangeRow& r : rows)
        if ((r.groups & group) && (anyUnit || r.unitType == unitType) && r.input == input) return r.list;
    return {};
}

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

CodeList BortzRangeChoices(int model, int unitType, int input) {
    const int group = GroupOf(model);
    // Only units the model has offer anything, OFF included.
    if (group == 0 || BortzInputChoices(model, unitType).empty()) return {};
    if (input == iOFF || (input == iRH && IsMLike(unitType))) return L(kOff);
    const bool th = unitType == TH || unitType == TH_LU || unitType == TH_CO2;
    const bool lu = unitType == LU || unitType == TH_LU || unitType == LU_CO2;
    if (th) {
        const CodeList l = FindRange(kThRanges, group, 0, input, true);
        if (!l.empty()) return l;
    }
    if (lu) {
        const CodeList l = FindRange(kLuRanges, group, 0, input, true);
        if (!l.empty()) return l;
    }
    if ((unitType == TH_CO2 || unitType == LU_CO2) && input == iCO2) return L(kPpm);
    return FindRange(kRangeRows, group, unitType, input, false);
}

CodeList BortzRangeHeaderChoices(int model, int unitType) {
    return FindUnit(kRangeHeaderRows, model, unitType);
}

CodeList BortzFilterChoices(int model, int unitType) {
    return FindUnit(kFilterRows, model, unitType);
}

int BortzRangeHeaderClass(int range) {
    if (range >= 2 && range <= 38) return iDC;
    if (range >= 124 && range <= 129) return iACCX;
    if (range >= 130 && range <= 132) return iLUX;
    if (range == 134) return iUV;
    if (range >= 135 && range <= 137) return iCURR;
    if (range >= 138 && range <= 140) return iPOW;
    if (range == 141) return iCO2;
    if (range >= 110 && range <= 153) return iTEMP;
    return iOFF;
}

int BortzSensorHeaderClass(int sensor) {
    if (sensor >= 2 && sensor <= 38) return iDC;
    if (sensor >= 110 && sensor <= 153) return iTEMP;
    return iOFF;
}

}  // namespace kx
