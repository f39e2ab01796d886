// Unit texts of channels.
#include <algorithm>
#include <cwctype>

#include "core/values/NumberText.h"
#include "core/values/Value.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx;

// The input type itself is the index, 0 to 40, so the entries must keep the order of the input
// type numbers: 10 gives %, 34 gives lx. A new input type needs its text at its own position and a
// wider bound in the return below.
const wchar_t* UnitTextByInput(int32_t inputType) noexcept {
    static constexpr const wchar_t* kTexts[41] = {
        L"",    L"",   L"V",   L"V",   L"Vrms", L"V",  L"V",   L"V",    L"V",    L" ",    L"%",
        L"V",   L"V",  L"V",   L"V",   L"uE",   L"uE", L"ohm", L"m/s2", L"m/s2", L"m/s2", L"m/s2",
        L"Pa",  L"V",  L"RPM", L"C",   L"C",    L" ",  L" ",   L"G",    L"G",    L"G",    L"mW",
        L"mWh", L"lx", L"lxh", L"ppm", L"A",    L"kW", L"kWh", L"",
    };
    // Input type -1, which GetInputUnitText handles as a case of its own, and numbers above 40
    // give an empty text, so the result is never null.
    return (inputType >= 0 && inputType <= 40) ? kTexts[inputType] : L"";
}

namespace {

// Temperature-unit names (identical in every UI language); strain-unit texts.
const wchar_t* TempUnitName(int32_t code) {
    switch (code) {
        case 1:
            return L"degC";
        case 2:
            return L"degF";
        default:
            return L"";
    }
}

// The first row's text for a code without a row.
const wchar_t* StrainUnitTableText(int32_t code) {
    return FindTableRowById(code, StrainUnitTable).text;
}

// A code without a row gives an empty text here, where StrainUnitTableText falls back to the first
// row.
const wchar_t* StrainUnitNameText(int32_t code) {
    const VocabularyName* n = StrainUnitNameTable.At(code);
    return n ? n->wname : L"";
}

void ReplaceAllOf(std::wstring& text, const std::wstring& pattern, const std::wstring& by) {
    // An empty pattern is found at every position, so the loop would never end.
    if (pattern.empty()) return;
    size_t p = 0;
    while ((p = text.find(pattern, p)) != std::wstring::npos) {
        text.replace(p, pattern.size(), by);
        // Going on behind the inserted text keeps a replacement from being searched again, so the
        // loop ends even when by contains pattern.
        p += by.size();
    }
}

}  // namespace

// Turns five control characters of stored unit texts into ASCII, whether they come as the
// character itself or spelled out as an escape of two or three digits. For example, m/s followed
// by character 0x13 becomes m/s2, and character 0x17 before C gives degC.
std::wstring UnitTextToAscii(const std::wstring& text) {
    struct Row {
        wchar_t ch;
        const wchar_t* longEscape;
        const wchar_t* shortEscape;
        const wchar_t* by;
    };
    static constexpr Row kRows[] = {
        {L'\x10', L"\\x010", L"\\x10", L"E"},
        {L'\x12', L"\\x012", L"\\x12", L"u"},
        {L'\x13', L"\\x013", L"\\x13", L"2"},
        {L'\x14', L"\\x014", L"\\x14", L"3"},
        {L'\x17', L"\\x017", L"\\x17", L"deg"},
    };
    std::wstring lower = text;
    for (wchar_t& c : lower)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    std::wstring out = text;
    for (const Row& r : kRows) {
        const std::wstring patterns[3] = {std::wstring(1, r.ch), r.longEscape, r.shortEscape};
        for (const std::wstring& p : patterns)
            if (lower.find(p) != std::wstring::npos) ReplaceAllOf(out, p, r.by);
    }
    return out;
}

int32_t stValue::GetInputUnitText(int ch, std::wstring& text) {
    return GetInputUnitText(ch, View(ch), text);
}

// v must be the view of ch: it selects the case, but the helpers take ch and look the view up
// again. Every path returns 1, even with an empty text, so the result does not tell whether the
// channel has a unit.
int32_t stValue::GetInputUnitText(int ch, const ChannelView& v, std::wstring& text) {
    if (v.unitType == kUnitNc) {
        text.clear();
        return 1;
    }
    // Scaling goes before the input type, so a scaled lux channel shows the unit of its scaling
    // and not lx.
    if (v.channel->scalingFunction == kSwitchOn) return ScaledUnitText(ch, text);
    switch (v.inputType) {
        case -1:
        case kInpNc:
        case kInpOff:
            text.clear();
            return 1;
        case kInpTemp:
        case kInpDew:
            return TempUnitText(ch, text);
        case kInpRh:
        case kInpUv:
        case kInpAuv:
        case kInpCo2:
        case kInpCurr:
        case kInpPow:
        case kInpAPow:
            return UnitTextOfInput(ch, text);
        case kInpStrainG:
        case kInpStrainS:
            return StrainUnitText(ch, text);
        case kInpIepe:
        case kInpCharge:
        case kInpIepeRms:
        case kInpChargeRms:
        case kInpMic:
            return SensorUnitText(ch, text);
        case kInpATemp:
            return TempHourUnitText(ch, text);
        case kInpAccX:
        case kInpAccY:
        case kInpAccZ:
            return AxisUnitText(ch, text);
        case kInpLux:
        case kInpALux:
            return LuxUnitText(ch, text);
        default:
            return PrefixedUnitText(ch, text);
    }
}

// Differs from GetInputUnitText for strain channels without scaling, whose unit code is looked up
// in the name table instead. Without the scaling test here, a scaled strain channel would lose the
// unit of its scaling.
int32_t stValue::GetInputUnitTextDirect(int ch, std::wstring& text) {
    const ChannelView v = View(ch);
    if (v.unitType != kUnitNc && v.channel->scalingFunction != kSwitchOn &&
        (v.inputType == kInpStrainG || v.inputType == kInpStrainS))
        return StrainUnitTextDirect(ch, text);
    return GetInputUnitText(ch, text);
}

int32_t stValue::UnitTextOfInput(int ch, std::wstring& text) {
    text = UnitTextByInput(View(ch).inputType);
    return 1;
}

int32_t stValue::PrefixedUnitText(int ch, std::wstring& text) {
    const ChannelView v = View(ch);
    // The range's prefix takes exactly one character before the unit, so m and V make mV.
    text.assign(1, GetRangeInfo(v.range).prefix);
    text += UnitTextByInput(v.inputType);
    return 1;
}

// The temperature unit is one setting for all channels, so the channel number is not used. A code
// other than 1 or 2 gives an empty text.
int32_t stValue::TempUnitText(int, std::wstring& text) {
    text = TempUnitName(TempUnit());
    return 1;
}

int32_t stValue::TempHourUnitText(int ch, std::wstring& text) {
    TempUnitText(ch, text);
    // TempUnitText overwrites text, so the h has to be added after it: degC becomes degCh.
    text += L"h";
    return 1;
}

int32_t stValue::LuxUnitText(int ch, std::wstring& text) {
    const ChannelView v = View(ch);
    text = UnitTextByInput(v.inputType);
    // At range 132 of the channel record, lx becomes klx and lxh becomes klxh.
    if (v.channel->range == 132) text.insert(text.begin(), L'k');
    return 1;
}

int32_t stValue::StrainUnitText(int ch, std::wstring& text) {
    const ChannelView v = View(ch);
    // A valid channel of this type carries its own unit: the scaling's when the channel flag is 1,
    // otherwise the sensor's rated unit. Other strain channels share the strain unit of the
    // settings record.
    if (v.inputType == kInpStrainS && v.valid) {
        text = m_pSetting->GetChannelFlag(ch) == 1 ? v.channel->scaling.unitText
                                                   : v.channel->sensor.rated.unitText;
        return 1;
    }
    text = StrainUnitTableText(m_pSetting->GetRecord()->strainUnit);
    return 1;
}

int32_t stValue::StrainUnitTextDirect(int ch, std::wstring& text) {
    const ChannelView v = View(ch);
    if (v.inputType == kInpStrainS && v.valid) return StrainUnitText(ch, text);
    text = StrainUnitNameText(m_pSetting->GetRecord()->strainUnit);
    return 1;
}

int32_t stValue::SensorUnitText(int ch, std::wstring& text) {
    const ChannelView v = View(ch);
    // An invalid view leaves text as the caller passed it.
    if (!v.valid) return 1;
    // This is a span of numbers, so it depends on the numeric order of the input type constants.
    if (v.inputType >= kInpIepe && v.inputType <= kInpChargeRms) {
        text = UnitTextByInput(v.inputType);
    } else if (v.inputType == kInpMic) {
        // Range 96 (500 in millipascal like 94 and 95) reads in millipascal too.
        text = (v.range >= 94 && v.range <= 96) ? L"mPa" : L"Pa";
    }
    return 1;
}

int32_t stValue::AxisUnitText(int ch, std::wstring& text) {
    const int32_t r = View(ch).range;
    // The range decides here, not the input type: 127 to 129 read in m/s2, every other range in G.
    text = (r >= 127 && r <= 129) ? L"m/s2" : L"G";
    return 1;
}

int32_t stValue::ScaledUnitText(int ch, std::wstring& text) {
    const ChannelView v = View(ch);
    if (v.inputType == kInpOff) {
        text.clear();
        return 1;
    }
    // Temperature and dew point keep the temperature unit even when scaled, except on kModelHovra,
    // where the scaling's own text is used.
    if ((v.inputType == kInpTemp || v.inputType == kInpDew) && ModelId() != kModelHovra)
        return TempUnitText(ch, text);
    if (v.inputType == kInpATemp) return TempHourUnitText(ch, text);
    text = UnitTextToAscii(v.channel->scaling.unitText);
    RemoveBlanks(text);
    return 1;
}

int32_t stValue::GetPulseUnitText(int pulseCh, std::wstring& text) {
    const stChannelPos pos = m_pSetting->ToPulseUnitChannel(pulseCh);
    const stChannelSetting& c = m_pSetting->ChannelAt(pos.unit, pos.channel);
    // Any value other than off counts as scaled here, while GetInputUnitText takes only the value
    // on as scaled.
    if (c.pulseScalingFunction == kSwitchOff) {
        text = c.pulseFunction == kPulseRevolution ? L"RPM" : L"C";
        return 1;
    }
    text = UnitTextToAscii(m_pSetting->GetPulseScalingAt(pos.unit, pos.channel).unitText);
    RemoveBlanks(text);
    return 1;
}

// The FFT settings' horizontal-axis code: 0 HzLin, 1 HzLog, 2 PhLin, 3 PhLog.
bool IsFftTimeAxis(int32_t axisCode) noexcept {
    return axisCode == 2 || axisCode == 3;
}

std::wstring GetFftXAxisUnit(int32_t axisCode) {
    // Any code but 0 and 1 gives s, also one that IsFftTimeAxis does not accept, such as 4.
    return (axisCode == 0 || axisCode == 1) ? L"Hz" : L"s";
}
