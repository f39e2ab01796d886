// The value texts of one frame of a display or list: each channel's way to its text is found once
// (Resolve, at the start of the frame: its unit and channel records, range, factors and limits),
// then every value of the frame is formatted from it. The texts and results are those of
// stValue::FormatChannelValue with the same scaled and passOn; the settings must not change
// between Resolve and the frame's last Format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/values/Value.h"

namespace kx {

class CValueTextFrame : private stValue {
public:
    explicit CValueTextFrame(const ISettingParam* settings = nullptr);

    // Finds the forms of flat channels 0..channels-1.
    void Resolve(int channels, int32_t scaled, int32_t passOn);
    // The text of a raw value of flat channel ch (a channel Resolve did not cover is looked up
    // for this value alone).
    int32_t Format(int ch, int32_t raw, std::wstring& text);

private:
    enum class FormKind : uint8_t {
        kLookUp,           // every value through FormatChannelValue (sums, wide ranges)
        kFixed,            // one text for every value (a channel of no unit)
        kNumber,           // divisor, exponent and limits (FormatDouble)
        kChannelDecimals,  // scaled channels: gain, offset and the scaling's decimals
    };
    enum class RawMap : uint8_t {
        kNone,
        kTemperature,         // the 16-bit over and under forms to their 32-bit forms
        kTemperatureClamped,  // and values above 23200 to 23200
        kHumidityScaled,      // the same forms, values beyond 100000 to over or under
    };
    struct Form {
        FormKind kind = FormKind::kLookUp;
        RawMap map = RawMap::kNone;
        int32_t exponent = 0;
        int32_t max = 0;
        int32_t min = 0;
        int32_t result = 0;    // kFixed
        int32_t decimals = 0;  // kChannelDecimals: the exponent of a reserved value
        double divisor = 1.0;
        double gain = 1.0;  // kChannelDecimals
        double offset = 0.0;
        std::wstring text;  // kFixed
    };
    Form FormOf(int ch) const;
    Form ChannelDecimalsForm(int ch, const ChannelView& v) const;
    int32_t NumberText(int32_t v, double divisor, int32_t e, int32_t max, int32_t min,
                       std::wstring& text) const;
    void SetNumber(Form& f, double divisor, int32_t exponent, int32_t max, int32_t min) const;

    std::vector<Form> m_forms;
    int32_t m_scaled = 0;
    int32_t m_passOn = 0;
    bool m_rangeCheckOff = false;
};

}  // namespace kx
