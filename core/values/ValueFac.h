// The second value converter: sensor inputs corrected by their step ratio,
// exponents normalised before division, raw values formatted against a full
// scale of +-20000 digits.
#pragma once

#include "core/values/Value.h"

class stValueFac : public stValue {
public:
    explicit stValueFac(const ISettingParam* setting = nullptr) : stValue(setting) {}

    int32_t FormatRawValue(int ch, int32_t raw, std::wstring& text, int32_t ignored = 0) override;
    // The same with View(ch) taken once by the caller.
    int32_t FormatRawValue(int ch, const kx::ChannelView& v, int32_t raw, std::wstring& text);
    // FormatRawValue's divisor, exponent and limits: its text of every raw value is
    // FormatRangeNumber(raw, divisor, e, kRawLimit, -kRawLimit, range check off).
    static void RawValueForm(const kx::ChannelView& v, double& divisor, int32_t& e) noexcept;
    static constexpr int32_t kRawLimit = 20000;
    int32_t FormatDouble(double divisor, int32_t e, int32_t value, std::wstring& text, int32_t max,
                         int32_t min) override;
    int32_t ToRatioInt(double divisor, int32_t e, int32_t value, double& result, int32_t max,
                       int32_t min) override;
    int32_t FromEngineering(int ch, double x, int32_t& raw, int32_t scaled = 0) override;
    int32_t ApplyScalingPoints(int ch, double x, int32_t& raw) override;
    int32_t ParseToRaw(int ch, std::wstring& text, int32_t& raw, int32_t scaled = 0) override;
    int32_t ParseScaledToRaw(int ch, std::wstring& text, int32_t& raw, int32_t fixedText,
                             int32_t scaled) override;

    virtual int32_t ScaleRawByKind(int ch, int32_t raw, std::wstring& text, int32_t scaled);
    virtual int32_t WidenAndConvert(int ch, int32_t& raw, int32_t& e);
    virtual int32_t FormatDoubleEx(int ch, double divisor, int32_t e, int32_t value, std::wstring& text,
                                   int32_t max, int32_t min);
};

// Number at a decimal exponent through a converter's FormatIntValue.
int32_t FormatAtExponent(stValue& formatter, double x, std::wstring& text, int32_t e);
int32_t ParseAtExponent(const std::wstring& text, double& result, int32_t e);
