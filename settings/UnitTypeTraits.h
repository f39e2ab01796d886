// What the settings model needs to know per unit type, as one table: the
// channels a unit of the type groups (data order, calculation grouping) and
// the fastest sampling index the type allows.
#pragma once

#include <cstdint>

#include "vocabulary/Codes.h"

namespace kx {

struct UnitTypeTraits {
    int32_t channelsPerUnit;       // channels of one group; 0 for none
    int32_t fastestSamplingIndex;  // 35 (the slowest start) sets no limit
};

// Indexed by unit type. Types past WV are our choice: M-like units as M,
// environment units as PWR, dummies without a limit.
// clang-format off
inline constexpr UnitTypeTraits kUnitTypeTraits[] = {
    {0, 1},    // NC
    {10, 12},  // V
    {10, 15},  // M
    {4, 1},    // HSV
    {16, 0},   // LP (its sub-kind decides the sampling limit)
    {8, 4},    // DCO
    {2, 1},    // HV
    {4, 4},    // CHA
    {4, 4},    // DCB
    {1, 18},   // PWR
    {10, 1},   // OM
    {10, 37},  // WV: above the start, so no limit
    {10, 15},  // SL
    {4, 18},   // TH
    {4, 18},   // AT
    {4, 18},   // VT
    {4, 18},   // TSR
    {4, 18},   // LU
    {1, 18},   // CO2
    {4, 18},   // AC
    {8, 18},   // TH_LU
    {5, 18},   // TH_CO2
    {5, 18},   // LU_CO2
    {10, 15},  // M2
    {10, 15},  // SL2
    {10, 15},  // SL3
    {0, 35},   // DUMMY_AMP
    {0, 35},   // DUMMYLP_AMP
};
// clang-format on

constexpr UnitTypeTraits TraitsOfUnitType(int32_t type) noexcept {
    if (type < 0 || type >= static_cast<int32_t>(sizeof(kUnitTypeTraits) / sizeof(kUnitTypeTraits[0])))
        return {0, 35};
    return kUnitTypeTraits[type];
}

// Units counted as analog by the data order and the calculation build; the
// modular line counts DUMMY_AMP units too.
constexpr bool CountsAsAnalogUnit(int32_t type, bool dummyCounts) noexcept {
    if (type == kUnitDummyAmp) return dummyCounts;
    return IsAnalogUnitType(type);
}

}  // namespace kx
