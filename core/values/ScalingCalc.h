// Sensor settings of a flat analog channel turned into numbers: strain-sensor
// gain and exponent, polarity, sensor step ratio, gauge-resistance range and
// decibel conversions; plus list splitting.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/records/SettingParamIface.h"

struct stGainOffset {
    double gain = 1.0;
    int32_t offset = 0;
    int32_t exponent = 32766;  // 32766: no sensor scaling
};

class ScalingCalc {
public:
    explicit ScalingCalc(const ISettingParam* setting) : m_pSetting(setting) {}
    // A calculator that may also write the span back (ConvertSpan).
    explicit ScalingCalc(ISettingParam* setting) : m_pSetting(setting), m_pWritable(setting) {}

    bool IsStrainsChannel(int ch) const;
    stGainOffset GetGainOffset(int ch) const;
    double RangePerDigit(int ch) const;
    int32_t SensorExponent(int ch) const;
    int32_t Apply(int ch, int32_t v) const;
    int32_t Unapply(int ch, int32_t v) const;
    // Writes the converted span back into the channel record (header reader);
    // nothing for a calculator built on a read-only settings object.
    void ConvertSpan(int ch);
    std::pair<int32_t, int32_t> UnscalePair(int ch, int32_t a, int32_t b) const;
    int32_t ApplyPolarity(int ch, int32_t v) const;
    // {maximum, minimum}
    std::pair<double, double> GetGaugeResistanceRange(int ch) const;
    double SensorStepRatio(int ch) const;
    int32_t GetDecibelGain(int ch) const;

private:
    const ISettingParam* m_pSetting;
    ISettingParam* m_pWritable = nullptr;
};

int32_t NegateRawValue(int32_t v) noexcept;
void DecibelFromRatio(int32_t& v) noexcept;
void DecibelToRatio(int32_t& v) noexcept;
int32_t DecibelGain(int32_t a, int32_t b, int32_t c) noexcept;

void SplitFirstToken(std::wstring& rest, std::wstring& head, wchar_t separator);
std::vector<std::wstring> BuildValueList(const std::wstring& text, wchar_t separator);
std::vector<std::wstring> BuildCommaValueList(const std::wstring& text);
