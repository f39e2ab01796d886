// Small value records shared by the settings model, the pages, the command
// layer and the data-file headers. Plain values, copied by value.
#pragma once

#include <cstdint>
#include <string>

// Two-point scaling of a channel: the line through (inputHigh, scaleHigh) and
// (inputLow, scaleLow). Also called x1, x2, y1, y2 with exponent by the value
// converters: x1 = inputHigh, x2 = inputLow, y1 = scaleHigh, y2 = scaleLow,
// exponent = decimals.
struct stScaleSpan {
    int32_t inputHigh = 0;
    int32_t inputLow = 0;
    int32_t scaleHigh = 0;
    int32_t scaleLow = 0;
    int32_t decimals = 0;
    std::wstring unitText;  // at most 8 characters
    int32_t flag = 1;       // CHA units: the integration setting

    void Assign(const stScaleSpan& other) { *this = other; }
    bool operator==(const stScaleSpan&) const = default;
};

// Sensor rating with its unit. 32766 in value means "none".
struct stRangeText {
    int32_t value = 32766;        // rated capacity; negative reverses the polarity
    int32_t coefficient = 10000;  // 1/10000 units
    std::wstring unitText;
    bool operator==(const stRangeText&) const = default;
};

// Rating followed by five further words of the sensor settings.
struct stRangeTextEx : stRangeText {
    int32_t ratedCapacity = 0;      // sensor value
    int32_t ratedOutput = 0;        // display exponent of the sensor value
    int32_t ratedOutputUnit = 0;    // output-unit selector: 0 none, 2 coefficient /1000, 3 doubled
    int32_t ratedCapacityUnit = 0;  // exponent word of the rated capacity
    int32_t ratedWord = 0;          // sensitivity unit code (RATEDUNIT reply)
    bool operator==(const stRangeTextEx&) const = default;
};

// Calculation settings of one channel (also an element of the logger's
// calculated-channel list). function 2 = calculation (and its alarm) on.
struct stCalcSetting {
    int32_t function = 1;
    int32_t operand[4] = {0, 0, 0, 0};  // operand A, operand B, two operator codes
    int32_t constant[2] = {0, 0};       // two signed words ("%+7d")
    int32_t calcWord = 0;               // written "%-3d"
    std::wstring unitText;              // label
    bool operator==(const stCalcSetting&) const = default;
};
using stTextSlot = stCalcSetting;

// Default record of seven words of the timer pages: {1, 0, 0, 0, 0, 0, 0}.
struct stTimerSlot {
    int32_t word[7] = {1, 0, 0, 0, 0, 0, 0};
};

// Fills eight words as {1, 0, 0, 0, 0, 0, 0, 1}.
inline void InitTimerRecord(int32_t (&rec)[8]) {
    for (int32_t& w : rec) w = 0;
    rec[0] = 1;
    rec[7] = 1;
}

// A value with a validation rule.
template <typename T>
class stXyProperty {
public:
    virtual ~stXyProperty() = default;
    T Get() const { return m_value; }
    virtual void Reset() = 0;
    virtual bool IsValid(T) const { return true; }
    int Set(T v) {
        if (!IsValid(v)) return 0;
        m_value = v;
        return 1;
    }

protected:
    T m_value{};
};

class stXyVernier : public stXyProperty<uint32_t> {
public:
    stXyVernier() { stXyVernier::Reset(); }
    void Reset() override { m_value = 1000; }
    bool IsValid(uint32_t v) const override { return v >= 100 && v <= 5000; }
};

class stXyPosition : public stXyProperty<double> {
public:
    stXyPosition() { stXyPosition::Reset(); }
    void Reset() override { m_value = 0.0; }
};

// Bounded integer parameter.
class absParam {
public:
    absParam() = default;
    absParam(int32_t value, int32_t low, int32_t high) : m_value(value), m_low(low), m_high(high) {}
    virtual ~absParam() = default;

    int32_t GetValue() const { return m_value; }
    virtual std::wstring FormatInt() const;
    virtual int SetValue(int32_t v);
    virtual void SetFromText(const std::wstring& text);
    virtual int32_t GetHigh() const { return m_high; }
    virtual int32_t GetLow() const { return m_low; }
    virtual bool IsValid(int32_t v) const { return v >= GetLow() && v <= GetHigh(); }

    // Copies take the three numbers.
    void CopyValues(const absParam& o) {
        m_value = o.m_value;
        m_low = o.m_low;
        m_high = o.m_high;
    }
    int32_t LowField() const { return m_low; }
    int32_t HighField() const { return m_high; }

protected:
    int32_t m_value = 0;
    int32_t m_low = 0;
    int32_t m_high = 0;
};

// AC-supply voltage in volts of a wireless AC channel.
class CWlAcVolt : public absParam {
public:
    CWlAcVolt() : absParam(100, 90, 264) {}
};

// Power factor in percent.
class CWlAcPf : public absParam {
public:
    CWlAcPf() : absParam(80, 30, 100) {}
};

// Temperature in tenths of a degree; the stored limits apply in Celsius,
// Fahrenheit uses fixed limits of the same temperatures.
class CWlThTemp : public absParam {
public:
    CWlThTemp() : absParam(0, -200, 850) {}
    std::wstring FormatInt() const override { return FormatValue(); }
    std::wstring FormatValue() const;
    int SetValue(int32_t v, int32_t unit) {
        if (!IsValid(v, unit)) return 0;
        m_value = v;
        return 1;
    }
    using absParam::SetValue;
    void SetFromText(const std::wstring& text, int32_t unit);
    using absParam::SetFromText;
    int32_t GetHigh(int32_t unit) const { return unit == 1 ? m_high : 1850; }
    int32_t GetLow(int32_t unit) const { return unit == 1 ? m_low : -40; }
    using absParam::GetHigh;
    using absParam::GetLow;
    bool IsValid(int32_t v, int32_t unit) const { return v >= GetLow(unit) && v <= GetHigh(unit); }
    using absParam::IsValid;
};
