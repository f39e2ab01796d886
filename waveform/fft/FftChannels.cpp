// A logger's channels for the FFT parts, through the value converters.
#include "core/records/SettingParamIface.h"
#include "core/values/ValueFac.h"
#include "waveform/fft/FftScreenHost.h"

namespace kx {

namespace {
constexpr int32_t kScalingOn = 2;
}

// Writes value only after the converter reports success, so on a false return the caller's number
// is unchanged. Missing settings or a negative channel fail before a converter is built.
bool CFftSettingChannels::ToEngineering(int channel, int32_t raw, double& value) {
    if (m_settings == nullptr || channel < 0) return false;
    stValueFac converter(m_settings);
    double result = 0.0;
    if (converter.ToEngineering(channel, raw, result, 1, 0) == 0) return false;
    value = result;
    return true;
}

// Gives an empty string when there are no settings or the channel is negative, so a caller can
// append the result without a test of its own.
std::wstring CFftSettingChannels::GetUnitText(int channel) {
    if (m_settings == nullptr || channel < 0) return std::wstring();
    stValue converter(m_settings);
    std::wstring text;
    converter.GetInputUnitText(channel, text);
    return text;
}

bool CFftSettingChannels::IsScaled(int channel) {
    if (m_settings == nullptr || channel < 0) return false;
    return m_settings->ChannelAtFlat(channel).scalingFunction == kScalingOn;
}

std::wstring CFftSettingChannels::FormatValue(int channel, double value) {
    stValue converter(m_settings);
    std::wstring text;
    converter.FormatForChannel(channel, value, text);
    return text;
}

}  // namespace kx
