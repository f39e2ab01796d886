// Calculated channels: a value the PC derives row by row from a logger's measured channels, either
// (coefficient A x A) operator (coefficient B x B) + constant (kind 2) or channel A through the
// straight line of two points (kind 3). The definitions live in the settings' calculation list
// (`stCalcChannel`, core/records); this file holds their evaluation, texts and list look-ups. The
// running statistics of a definition live in the statistics object (`CCalculationEx`).
//
// A row value that has no engineering value (a reserved code: over or under range, burnout, no
// value; or a value beyond the channel's input range) gives the calculated channel no value
// (0x7FFFFFFE) for that row, as does a result that does not fit 32 bits; the statistics skip it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/DeviceSetting.h"

class CSettingParam;

namespace kx {

inline constexpr int32_t kCalcNoValue = 0x7FFFFFFE;

// The entry decimal index + 3 of `DecimalPowerTable` (vocabulary/NumericMaps.h), which turns an
// engineering value into the scaled integer (value x 10^(4 - decimal index)); 0 for an index
// outside -3..7.
double DecimalPower(int decimalIndex) noexcept;

// One operator of kind 2: accumulator op operand; the result is 0 when nothing was applied.
class IChCalMath {
public:
    virtual ~IChCalMath() = default;
    virtual int Apply(double& accumulator, double operand) const = 0;
};
class CChCalMathAdd final : public IChCalMath {
public:
    int Apply(double& accumulator, double operand) const override;
};
class CChCalMathSub final : public IChCalMath {
public:
    int Apply(double& accumulator, double operand) const override;
};
class CChCalMathMul final : public IChCalMath {
public:
    int Apply(double& accumulator, double operand) const override;
};
// A divisor of exactly 0.0 leaves the accumulator as it was (result 0).
class CChCalMathDiv final : public IChCalMath {
public:
    int Apply(double& accumulator, double operand) const override;
};
// The shared operator of code 1..4; null for 0 (none) and any other code.
const IChCalMath* CalcMathOf(int32_t operatorCode) noexcept;

// What one evaluation of kind 2 leaves: the scaled values of the row and of the second row and
// their engineering values.
struct CalcFormulaResult {
    int32_t value = kCalcNoValue;
    int32_t secondValue = kCalcNoValue;
    double engineering = 0.0;
    double secondEngineering = 0.0;
};

// Kind 2 on row (and second row; either may be null: its values read 0); columns is the length of
// the rows. 0 for a disabled definition, else 1 with the results.
int ComputeFormula(const stCalcChannel& definition, const int32_t* row, const int32_t* secondRow, int columns,
                   const CSettingParam& settings, CalcFormulaResult& result);
// Kind 3 on row; 0 for a disabled definition, else 1 with result.
int ComputeScaled(const stCalcChannel& definition, const int32_t* row, int columns,
                  const CSettingParam& settings, int32_t& result);
// Kind 2 (without a second row) or kind 3; other kinds: 0 and result unchanged.
int ComputeCalcChannel(const stCalcChannel& definition, const int32_t* row, int columns,
                       const CSettingParam& settings, int32_t& result);

// The number of values in a row of the settings' data order (the statistics' column count).
int CalcRowColumns(const CSettingParam& settings);

// Channel B's position counts as chosen (the dialog's "used" word; header files carry none).
bool IsCalcOperandUsed(const stCalcOperand& operand) noexcept;
// Flat number of a position within its own kind; -1 for an unmapped position.
int CalcChannelNumber(const CSettingParam& settings, int32_t unit, int32_t channel);

// "CH1-1 <operator text> CH1-2", or channel A's name alone for kind 3 or without a chosen channel
// B; empty for a disabled definition.
std::wstring BuildCalcLabel(const stCalcChannel& definition, const CSettingParam& settings);
// "(1.0*CH1-1)<operator text>(2.0*CH1-2)-0.5"; language text 1822 for a disabled definition; empty
// without settings.
std::wstring FormatCalcFormulaText(const stCalcChannel& definition, const CSettingParam* settings);
// The value as the span's decimal index shows it (range marks beyond +-100000) and the unit.
void FormatCalcValueAndUnit(const stCalcChannel& definition, int32_t value, const CSettingParam* settings,
                            std::wstring& unitText, std::wstring& valueText);

// Look-ups never fail: an index outside the list gives a disabled empty definition.
const stCalcChannel& GetCalcChannelAt(const std::vector<stCalcChannel>& list, int index);
// The definition for loggers without a list and calculation index -1 (disabled, defaults).
const stCalcChannel& SharedEmptyCalcChannel();
// 0 for index -1; 1 without settings (key -1); else the definition's enabled word.
int IsCalcChannelEnabled(int index, const CSettingParam* settings);
// Replaces the list's contents by copies of source under the calculation-list lock (the
// statistics of other threads read the list under it). 1 when the source is not empty and the
// window side should apply the channels, else 0.
int AssignCalcChannelList(std::vector<stCalcChannel>& list, const std::vector<stCalcChannel>& source);
// Overwrites definition index of the list (the dialog's OK) under the lock; false outside the list.
bool StoreCalcChannelLocked(std::vector<stCalcChannel>& list, int index, const stCalcChannel& definition);
// Counts the changes made by the two operations above: the statistics pass takes a list's
// definitions as they were while it stays the same (and tests them again at least every few ms
// for writers that go around them).
uint64_t CalcChannelGeneration() noexcept;

}  // namespace kx
