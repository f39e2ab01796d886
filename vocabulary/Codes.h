// Named codes the program branches on: model ids, unit types, input types,
// logic/pulse sub-kinds, unit families, channel kinds, the on/off switch
// values of the settings and the reserved raw values of measured data. The
// numbers are the codes of the vocabulary tables (ModelNameTable,
// UnitTypeTable, InputTypeTable, LogicPulseTable, UnitFamilyTable), which
// stored files and the loggers' replies carry; code compares against these
// names, never against bare numbers.
#pragma once

#include <cstdint>

namespace kx {

// ---- model ids (ModelNameTable) ----
inline constexpr int32_t kModelNop = 0;
inline constexpr int32_t kModelArvex = 1;
inline constexpr int32_t kModelDulvo = 2;
inline constexpr int32_t kModelHovra = 3;
inline constexpr int32_t kModelKelmar = 4;
inline constexpr int32_t kModelBortz = 5;
inline constexpr int32_t kModelErmak = 6;
inline constexpr int32_t kModelIstel = 7;
inline constexpr int32_t kModelJorvan = 8;
inline constexpr int32_t kModelLumsar = 9;
inline constexpr int32_t kModelCimra = 10;
inline constexpr int32_t kModelFenzu = 11;
inline constexpr int32_t kModelMax = 12;
// A Kelmar logger from this version number on is handled as KelmarPlus.
inline constexpr int32_t kKelmarPlusVersion = 170;

// ---- unit types (UnitTypeTable) ----
inline constexpr int32_t kUnitNc = 0;
inline constexpr int32_t kUnitV = 1;
inline constexpr int32_t kUnitM = 2;
inline constexpr int32_t kUnitHsv = 3;
inline constexpr int32_t kUnitLp = 4;
inline constexpr int32_t kUnitDco = 5;
inline constexpr int32_t kUnitHv = 6;
inline constexpr int32_t kUnitCha = 7;
inline constexpr int32_t kUnitDcb = 8;
inline constexpr int32_t kUnitPwr = 9;
inline constexpr int32_t kUnitOm = 10;
inline constexpr int32_t kUnitWv = 11;
inline constexpr int32_t kUnitSl = 12;
inline constexpr int32_t kUnitTh = 13;
inline constexpr int32_t kUnitAt = 14;
inline constexpr int32_t kUnitVt = 15;
inline constexpr int32_t kUnitTsr = 16;
inline constexpr int32_t kUnitLu = 17;
inline constexpr int32_t kUnitCo2 = 18;
inline constexpr int32_t kUnitAc = 19;
inline constexpr int32_t kUnitThLu = 20;
inline constexpr int32_t kUnitThCo2 = 21;
inline constexpr int32_t kUnitLuCo2 = 22;
inline constexpr int32_t kUnitM2 = 23;
inline constexpr int32_t kUnitSl2 = 24;
inline constexpr int32_t kUnitSl3 = 25;
inline constexpr int32_t kUnitDummyAmp = 26;
inline constexpr int32_t kUnitDummyLpAmp = 27;

// Units that carry analog channels: V to HSV and HV to DUMMY_AMP.
constexpr bool IsAnalogUnitType(int32_t type) noexcept {
    return (type >= kUnitV && type <= kUnitHsv) || (type >= kUnitHv && type <= kUnitDummyAmp);
}
// Environment units (TH to LU_CO2).
constexpr bool IsEnvironmentUnitType(int32_t type) noexcept {
    return type >= kUnitTh && type <= kUnitLuCo2;
}

// ---- input types (InputTypeTable) ----
inline constexpr int32_t kInpNc = 0;
inline constexpr int32_t kInpOff = 1;
inline constexpr int32_t kInpAc = 2;
inline constexpr int32_t kInpDc = 3;
inline constexpr int32_t kInpRms = 4;
inline constexpr int32_t kInpAcRms = 5;
inline constexpr int32_t kInpDcRms = 6;
inline constexpr int32_t kInpTemp = 9;
inline constexpr int32_t kInpRh = 10;
inline constexpr int32_t kInpStrainG = 15;
inline constexpr int32_t kInpStrainS = 16;
inline constexpr int32_t kInpResi = 17;
inline constexpr int32_t kInpIepe = 18;
inline constexpr int32_t kInpCharge = 19;
inline constexpr int32_t kInpIepeRms = 20;
inline constexpr int32_t kInpChargeRms = 21;
inline constexpr int32_t kInpMic = 22;
inline constexpr int32_t kInpDew = 27;
inline constexpr int32_t kInpATemp = 28;
inline constexpr int32_t kInpAccX = 29;
inline constexpr int32_t kInpAccY = 30;
inline constexpr int32_t kInpAccZ = 31;
inline constexpr int32_t kInpUv = 32;
inline constexpr int32_t kInpAuv = 33;
inline constexpr int32_t kInpLux = 34;
inline constexpr int32_t kInpALux = 35;
inline constexpr int32_t kInpCo2 = 36;
inline constexpr int32_t kInpCurr = 37;
inline constexpr int32_t kInpPow = 38;
inline constexpr int32_t kInpAPow = 39;

// Inputs read as temperatures: TEMP, DEW and ATEMP.
constexpr bool IsTemperatureInput(int32_t input) noexcept {
    return input == kInpTemp || input == kInpDew || input == kInpATemp;
}
// Accumulating inputs whose values are 32-bit sums: ATEMP, AUV, ALUX, APOW.
constexpr bool IsSumInput(int32_t input) noexcept {
    return input == kInpATemp || input == kInpAuv || input == kInpALux || input == kInpAPow;
}
// Channels that measure something: neither NC nor OFF.
constexpr bool IsActiveInput(int32_t input) noexcept {
    return input > kInpOff;
}

// ---- logic/pulse sub-kinds of an LP unit (LogicPulseTable) ----
inline constexpr int32_t kLpOff = 1;  // neither: the two-unit models' LP unit carries both
inline constexpr int32_t kLpLogic = 2;
inline constexpr int32_t kLpPulse = 3;

// ---- unit families (UnitFamilyTable) ----
inline constexpr int32_t kFamilyKx = 0;
inline constexpr int32_t kFamilyPz = 1;
inline constexpr int32_t kFamilyWl1 = 2;
inline constexpr int32_t kFamilyWl2 = 3;
inline constexpr int32_t kFamilyWl3 = 4;
inline constexpr int32_t kFamilyWl4 = 5;
inline constexpr int32_t kFamilyWl5 = 6;
inline constexpr int32_t kFamilyRt1 = 7;
inline constexpr int32_t kFamilyRt2 = 8;
inline constexpr int32_t kFamilyRt3 = 9;
inline constexpr int32_t kFamilyRt4 = 10;
inline constexpr int32_t kFamilyRt5 = 11;

constexpr bool IsWirelessFamily(int32_t family) noexcept {
    return family >= kFamilyWl1 && family <= kFamilyWl5;
}
constexpr bool IsRelayFamily(int32_t family) noexcept {
    return family >= kFamilyRt1 && family <= kFamilyRt5;
}

// ---- pulse functions (PulseFunctionTable) ----
inline constexpr int32_t kPulseOff = 1;
inline constexpr int32_t kPulseRevolution = 24;  // counts shown per minute

// ---- channel kinds of the kind-driven operations ----
inline constexpr int kKindNone = 0;
inline constexpr int kKindAnalog = 1;
inline constexpr int kKindPulse = 2;
inline constexpr int kKindLogic = 3;

// ---- on/off switches of the settings record ----
inline constexpr int32_t kSwitchOff = 1;
inline constexpr int32_t kSwitchOn = 2;

// ---- reserved raw values of measured data, 32-bit and 16-bit forms ----
inline constexpr int32_t kRawOver = 0x7FFFFFFC;
inline constexpr int32_t kRawBurnout = 0x7FFFFFFD;
inline constexpr int32_t kRawNoValue = 0x7FFFFFFE;
inline constexpr int32_t kRawOver2 = 0x7FFFFFFF;
inline constexpr int32_t kRawUnder = static_cast<int32_t>(0x80000001u);
inline constexpr int32_t kRawOver16 = 32764;
inline constexpr int32_t kRawBurnout16 = 32765;
inline constexpr int32_t kRawNoValue16 = 32766;
inline constexpr int32_t kRawOver2_16 = 32767;
inline constexpr int32_t kRawUnder16 = -32767;
// Computed level values are limited to +-100000; the limits count as marks.
inline constexpr int32_t kLevelLimit = 100000;

// The five 32-bit forms.
constexpr bool IsReserved32(int32_t v) noexcept {
    return v == kRawOver || v == kRawBurnout || v == kRawNoValue || v == kRawOver2 || v == kRawUnder;
}
// All ten forms.
constexpr bool IsAnyReservedForm(int32_t v) noexcept {
    return IsReserved32(v) || v == kRawOver16 || v == kRawBurnout16 || v == kRawNoValue16 ||
           v == kRawOver2_16 || v == kRawUnder16;
}
// The six forms that never convert to a number (burnout, no value, over 2).
constexpr bool IsHardReserved(int32_t v) noexcept {
    return v == kRawBurnout || v == kRawBurnout16 || v == kRawOver2 || v == kRawOver2_16 ||
           v == kRawNoValue || v == kRawNoValue16;
}
// A level value that is a mark: on a pulse channel only the 32-bit forms, on
// any other channel every form and the two level limits.
constexpr bool IsLevelMarkValue(int32_t v, bool pulseChannel) noexcept {
    if (pulseChannel) return IsReserved32(v);
    return IsAnyReservedForm(v) || v == kLevelLimit || v == -kLevelLimit;
}

}  // namespace kx
