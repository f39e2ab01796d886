// Converter between a logger's raw channel values and engineering values,
// value texts and unit texts, bound to that logger's cached settings.
// Built on the caller's stack for one or a few conversions; reads the settings
// at each call and never changes them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/records/SettingParamIface.h"
#include "core/values/Numeric.h"
#include "core/values/RangeInfo.h"
#include "vocabulary/Codes.h"

namespace kx {

// What one flat analog channel number resolves to.
struct ChannelView {
    stChannelPos pos;
    bool valid = false;
    int32_t unitType = 0;
    int32_t inputType = 0;
    int32_t range = 0;
    const stChannelSetting* channel = nullptr;
};

// What CheckedChannelValue does with the values of one channel, worked out
// once for the many values of a recording's column.
struct stChannelCheck {
    enum Mode : uint8_t { kNoValue, kKeep, kClamp };
    Mode mode = kNoValue;
    bool pulseMarks = false;  // level marks read as those of a pulse channel
    int32_t max = 22000;
    int32_t min = -22000;
    int32_t Apply(int32_t value) const {
        if (IsLevelMarkValue(value, pulseMarks)) return value;
        if (mode == kNoValue) return kRawNoValue16;
        if (mode == kKeep) return value;
        return value > max ? max : (value < min ? min : value);
    }
};

// The shared default settings object: the settings model's when it has
// registered one, else an empty settings object (no units). Read-only.
const ISettingParam& DefaultSettingParam();

// The lead-byte test of the process's multibyte code page that KeepDigitsOnly
// honours (installed by Windows code; none on platforms without one).
using LeadByteTest = bool (*)(unsigned char);
void SetLeadByteTest(LeadByteTest test) noexcept;

}  // namespace kx

// Free functions of the range factors and reserved-value tests.
double DivideByPrefix(int32_t value, int32_t unit) noexcept;
int32_t PrefixValueToDigits(int32_t rangeCode, double x) noexcept;
double RangeFactor(int32_t unitType, int32_t inputType, int32_t rangeCode) noexcept;
double RmsRangeFactor(int32_t unitType, int32_t inputType, int32_t rangeCode) noexcept;
double TempRangeFactor(int32_t temperatureRange) noexcept;
bool IsMeasuredValue(int32_t value, int32_t mode) noexcept;
int32_t ToShortSentinel(int32_t value) noexcept;
std::wstring RangeMarkText(int32_t v, int32_t max, int32_t min);

namespace kx {
// A reserved value's mark, or (unless the range check is off) a value outside max..min.
bool IsRangeMarkOrOutside(int32_t value, int32_t max, int32_t min, bool rangeCheckOff) noexcept;
// The text of a raw value at a range's divisor and exponent as the converters' FormatDouble (with no
// clamp) gives it: the range mark where IsRangeMarkOrOutside, else the signed number. 1 for a
// number, 0 for a mark.
int32_t FormatRangeNumber(int32_t value, double divisor, int32_t e, int32_t max, int32_t min,
                          bool rangeCheckOff, std::wstring& text);
// Input types whose measured value is a number of the range's factor and exponent (RangeValueText).
bool IsRangeNumberInput(int32_t inputType) noexcept;
}  // namespace kx

// Value texts without a channel.
std::wstring FormatLevelMark(uint32_t bits, int32_t count, const std::wstring& separator);
std::wstring FormatSiValue(double x, int32_t decimals, const std::wstring& unit);
int32_t PickSiPrefix(double& x) noexcept;
int32_t DoubleToDigits(double x, int32_t& mantissa, int32_t& exponent);
int32_t DecimalMagnitude(double a) noexcept;
int32_t ParseDigitText(int32_t& mantissa, int32_t& exponent, const char* text, size_t length);
int32_t RoundToDecimals(int32_t& value, int32_t& e, int32_t target) noexcept;

// Value-text parsing without a channel.
int32_t ParseMarkText(std::wstring& text, int32_t& raw);
int32_t ParseFixedText(std::wstring& text, int32_t& e, int32_t& raw, int32_t exponentFromText);
int32_t ParseDigitsIgnoringMark(std::wstring text, int32_t& n);
int32_t ParseNumberDigits(std::wstring text, int32_t& e);
int32_t KeepDigitsOnly(std::wstring& text);

// Unit texts without a channel.
// Unit of an input type without range prefix ("V", "Vrms", "uE", ...); empty outside 0..40.
const wchar_t* UnitTextByInput(int32_t inputType) noexcept;
std::wstring UnitTextToAscii(const std::wstring& text);
// Unit of the FFT screen's horizontal axis by the settings' axis code.
bool IsFftTimeAxis(int32_t axisCode) noexcept;
std::wstring GetFftXAxisUnit(int32_t axisCode);

class stValue {
public:
    explicit stValue(const ISettingParam* setting = nullptr);
    virtual ~stValue() = default;
    stValue(const stValue&) = default;
    stValue& operator=(const stValue&) = default;

    // ---- overridable operations, in slot order ----
    virtual int32_t FormatRawValue(int ch, int32_t raw, std::wstring& text, int32_t ignored = 0);
    virtual int32_t FormatWithChannelDecimals(int ch, int32_t raw, std::wstring& text, int32_t scaled,
                                              int32_t passOn);
    virtual int32_t WidenAndScale(int ch, int32_t& value, int32_t& e, int32_t ignored = 0);
    virtual int32_t FormatDouble(double divisor, int32_t e, int32_t value, std::wstring& text, int32_t max,
                                 int32_t min);
    virtual int32_t FormatIntValue(int32_t divisor, int32_t e, int32_t value, std::wstring& text, int32_t max,
                                   int32_t min);
    virtual int32_t FormatSigned(int32_t e, int32_t value, std::wstring& text);
    virtual int32_t FormatForChannel(int ch, double x, std::wstring& text);
    virtual int32_t ToRatioInt(double divisor, int32_t e, int32_t value, double& result, int32_t max,
                               int32_t min);
    virtual int32_t ToRatio(double divisor, int32_t e, int32_t value, double& result, int32_t max,
                            int32_t min);
    virtual int32_t FromEngineering(int ch, double x, int32_t& raw, int32_t ignored = 0);
    virtual int32_t ApplyScalingPoints(int ch, double x, int32_t& raw);
    virtual int32_t ParseToRaw(int ch, std::wstring& text, int32_t& raw, int32_t ignored = 0);
    virtual int32_t ParseScaledToRaw(int ch, std::wstring& text, int32_t& raw, int32_t exponentFromText,
                                     int32_t scaled);

    // ---- raw to engineering ----
    int32_t ToEngineering(int ch, int32_t raw, double& result, int32_t scaled, int32_t inPrefixUnits);
    int32_t ToEngineeringByRange(int ch, int32_t raw, double& result, int32_t inPrefixUnits);
    int32_t ToEngineeringRms(int ch, int32_t raw, double& result, int32_t inPrefixUnits);
    int32_t ToEngineeringScaled(int ch, int32_t raw, double& result, int32_t scaled);
    int32_t StrainDecimalIndex(int ch, int32_t& value, int32_t& e);
    std::pair<int32_t, int32_t> TemperatureLimits(int32_t temperatureRange, int32_t temperatureUnit) const;
    int32_t PowerRange(int ch) const;
    double ChannelRangeFactor(int ch) const;
    bool IsMarkOrOutside(int32_t value, int32_t max, int32_t min) const;
    bool IsLevelMark(int32_t value, const stChannelPos& pos) const;
    int32_t CheckedChannelValue(int32_t value, const stChannelPos& pos) const;
    kx::stChannelCheck ChannelCheck(const stChannelPos& pos) const;
    int32_t CheckScalingForRange(int ch, int32_t newRange) const;
    stScaleSpan& GetScalingPoints(stScaleSpan& result, int ch, int32_t newRange) const;

    // ---- value texts ----
    // Where FormatChannelValue (with no clamp) gives every raw value of a channel as a range number,
    // FormatRangeNumber(raw, divisor, e, kRangeNumberLimit, -kRangeNumberLimit, the range check),
    // whatever scaled and passOn say: its divisor and exponent. false where the text takes more of
    // the settings.
    bool RangeNumberForm(const kx::ChannelView& v, double& divisor, int32_t& e) const;
    static constexpr int32_t kRangeNumberLimit = 22000;
    int32_t FormatChannelValue(int ch, int32_t raw, std::wstring& text, int32_t scaled, int32_t passOn);
    // The same with View(ch) taken once by the caller (several values of a channel).
    int32_t FormatChannelValue(int ch, const kx::ChannelView& v, int32_t raw, std::wstring& text,
                               int32_t scaled, int32_t passOn);
    int32_t FormatMeasuredValue(int ch, int32_t raw, std::wstring& text, int32_t scaled, int32_t passOn);
    int32_t FormatTempValue(int ch, int32_t raw, std::wstring& text);
    int32_t FormatLuxSumValue(int ch, int32_t raw, std::wstring& text);
    int32_t FormatUvSumValue(int ch, int32_t raw, std::wstring& text);
    int32_t FormatPowerSumValue(int ch, int32_t raw, std::wstring& text);
    int32_t FormatRangeValue(int ch, int32_t raw, std::wstring& text);

    // ---- value-text parsing ----
    int32_t TextToRaw(int ch, std::wstring& text, int32_t& raw, int32_t scaled);
    int32_t ParseValueText(int ch, std::wstring& text, int32_t& raw, int32_t scaled);
    int32_t ParseRangeText(int ch, std::wstring& text, int32_t& raw);
    int32_t ParseStrainText(int ch, std::wstring& text, int32_t& raw, int32_t scaled);
    int32_t ParsePulseText(int pulseCh, std::wstring& text, int32_t& count, int32_t scaled);

    // ---- unit texts ----
    int32_t GetInputUnitText(int ch, std::wstring& text);
    int32_t GetInputUnitText(int ch, const kx::ChannelView& v, std::wstring& text);
    int32_t GetInputUnitTextDirect(int ch, std::wstring& text);
    int32_t GetPulseUnitText(int pulseCh, std::wstring& text);
    int32_t UnitTextOfInput(int ch, std::wstring& text);
    int32_t PrefixedUnitText(int ch, std::wstring& text);
    int32_t TempUnitText(int ch, std::wstring& text);
    int32_t TempHourUnitText(int ch, std::wstring& text);
    int32_t LuxUnitText(int ch, std::wstring& text);
    int32_t StrainUnitText(int ch, std::wstring& text);
    int32_t StrainUnitTextDirect(int ch, std::wstring& text);
    int32_t SensorUnitText(int ch, std::wstring& text);
    int32_t AxisUnitText(int ch, std::wstring& text);
    int32_t ScaledUnitText(int ch, std::wstring& text);

    // ---- pulse counts and sensor channels ----
    int64_t ScaleCount(int pulseCh, int32_t n, int32_t multiplier, int32_t divisor, int32_t scaled);
    int64_t ToPerMinute(int pulseCh, int32_t n);
    int64_t LimitByRatio(int pulseCh, int32_t n, int64_t limit);
    int32_t DivideByRatio(int pulseCh, int32_t n);
    int32_t ScaleRevolutionValue(int pulseCh, int32_t n, int32_t mode);
    int32_t RevolutionScale(int pulseCh, int32_t n);
    int32_t AdjustStrainValue(int32_t mode, int ch, int32_t v);
    int32_t SensorStepValue(int ch, int32_t v);
    // The same with the channel's View(ch) taken once by the caller (several values of a channel).
    int32_t AdjustStrainValue(int32_t mode, int ch, const kx::ChannelView& cv, int32_t v);
    int32_t SensorStepValue(int ch, const kx::ChannelView& cv, int32_t v);
    bool IsChaUnit(int ch);
    std::pair<int32_t, int32_t>& ChaUnitValue(std::pair<int32_t, int32_t>& result, int ch, int32_t a,
                                              int32_t b);
    int32_t FormattedValueAsInt(int ch);
    int32_t FormatCountText(int pulseCh, int32_t n, std::wstring& text, int32_t multiplier, int32_t divisor,
                            int32_t scaled);

    const ISettingParam* GetSettingParam() const { return m_pSetting; }
    // What a flat analog channel number resolves to (for the operations that take it once).
    kx::ChannelView View(int ch) const;
    int32_t m_nClamp = 0;
    // Marks for reserved values only, as with the settings' range check off: a number that is
    // not a measured value (a scaling's input limit) shows in full.
    bool m_noRangeCheck = false;
    bool RangeCheckOff() const { return m_noRangeCheck || m_pSetting->GetRangeCheckOff() != 0; }

protected:
    // Pulse channel record of a flat pulse number (the default record when none).
    const stChannelSetting& PulseChannel(int pulseCh, bool* valid = nullptr) const;
    int32_t ModelId() const;
    int32_t TempUnit() const;
    // Temperature range of a TEMP/DEW channel for conversions and parsing.
    int32_t ConversionTempRange(int ch, const kx::ChannelView& v) const;
    // Gain and offset of the channel's scaling points (identity for a vertical line).
    void ScalingGainOffset(int ch, const kx::ChannelView& v, double& gain, double& offset) const;
    // Gain, offset and exponent a scaled channel is shown with: a strain-sensor
    // channel's sensor gain, any other channel's scaling points with the gain
    // times the sensor step ratio.
    void ShownGainOffset(int ch, const kx::ChannelView& v, double stepRatio, double& gain, double& offset,
                         int32_t& e) const;
    // The sensor step ratio a parse takes back out; 1 where it has no inverse.
    double ParseStepRatio(int ch) const;
    // Shared bodies of the overridable operations; stepRatio 1 for stValue.
    int32_t WidenScaled(int ch, int32_t& value, int32_t& e, double stepRatio);
    int32_t ScaledTextToRaw(int ch, std::wstring& text, int32_t& raw, int32_t exponentFromText,
                            int32_t scaled, double stepRatio);
    int32_t ScaledValueToRaw(int ch, double x, int32_t& raw, double stepRatio);
    // Raw digits of a number at the range's exponent (no prefix) and factor.
    int32_t RangeDigits(const kx::ChannelView& v, double x) const;
    int32_t TextCheck(std::wstring& text, int32_t result) const;
    double RangeFactorOf(const kx::ChannelView& v) const;

    // The same paths with the channel already resolved (one look-up per value).
    int32_t EngineeringByRange(const kx::ChannelView& v, int32_t raw, double& result, int32_t inPrefixUnits);
    int32_t EngineeringRms(const kx::ChannelView& v, int32_t raw, double& result, int32_t inPrefixUnits);
    int32_t EngineeringScaled(int ch, const kx::ChannelView& v, int32_t raw, double& result, int32_t scaled);
    int32_t MeasuredValueText(int ch, const kx::ChannelView& v, int32_t raw, std::wstring& text,
                              int32_t scaled, int32_t passOn);
    int32_t RangeValueText(const kx::ChannelView& v, int32_t raw, std::wstring& text);
    int32_t TempValueText(int ch, const kx::ChannelView& v, int32_t raw, std::wstring& text);
    int32_t ValueTextToRaw(int ch, const kx::ChannelView& v, std::wstring& text, int32_t& raw,
                           int32_t scaled);
    int32_t RangeTextToRaw(const kx::ChannelView& v, std::wstring& text, int32_t& raw);

    const ISettingParam* m_pSetting;  // never changed through the converter
};

// Text of a raw value of a flat channel with a converter bound to the settings
// (the shared default settings object when none is given).
std::wstring FormatChannelValueText(const ISettingParam* setting, int ch, int32_t raw);
