// Values of a channel's scale for the waveform windows, and the range steps of the mouse wheel.
#include <cstdio>

#include "commands/SlaveCommand.h"

namespace {

// Two decimals and a space go before the unit, so 1.5 with the unit V becomes "1.50 V".
std::wstring FormatValueUnit(double value, const std::wstring& unit) {
    wchar_t text[64];
    std::swprintf(text, 64, L"%0.2f ", value);
    return text + unit;
}

}  // namespace

// The pointer is borrowed from the channel's setting and must not be kept past a change of that
// setting. Null covers an unknown unit, a channel out of range and a channel that has no scale.
const IChannelScale* CSlaveCommand::ScaleOf(int unit, int channel) const {
    const stUnitSetting* u = UnitOf(unit);
    if (!u || channel < 0 || static_cast<size_t>(channel) >= u->channels.size()) return nullptr;
    return u->channels[static_cast<size_t>(channel)].scale.get();
}

// A kind outside 1 to 3 maps to {-1, -1}. Callers either test for the negative numbers or pass
// them on to ScaleOf, whose channel check turns them into null.
stChannelPos CSlaveCommand::MapChannel(int kind, int flat) const {
    const CSettingParam* s = Settings();
    if (!s || kind < 1 || kind > 3) return stChannelPos{-1, -1};
    return s->ToUnitChannelByKind(kind, flat);
}

// 0.0 stands both for a missing scale and for a real value of zero, so the caller can't tell the
// two apart.
double CSlaveCommand::GetScaleObjectValue(int unit, int channel) {
    const IChannelScale* scale = ScaleOf(unit, channel);
    return scale ? scale->UnitValue() : 0.0;
}

double CSlaveCommand::GetScaleValueAt(int unit, int channel) {
    const IChannelScale* scale = ScaleOf(unit, channel);
    return scale ? scale->ValueAt(0.0) : 0.0;
}

double CSlaveCommand::GetDivisionValue(int kind, int flat) {
    const stChannelPos p = MapChannel(kind, flat);
    return GetScaleValueAt(p.unit, p.channel);
}

// The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
int CSlaveCommand::GetScaleValueAtPosition(int kind, int flat, int64_t position) {
    const stChannelPos p = MapChannel(kind, flat);
    const IChannelScale* scale = ScaleOf(p.unit, p.channel);
    return scale ? static_cast<int>(scale->ValueAt(static_cast<double>(position))) : 0;
}

int CSlaveCommand::GetValueAtPosition(int kind, int flat) {
    return GetScaleValueAtPosition(kind, flat, 0);
}

double CSlaveCommand::GetScaledDivisionValue(int kind, int flat, int count) {
    const CSettingParam* s = Settings();
    const stChannelPos p = MapChannel(kind, flat);
    if (!s || p.unit < 0 || p.channel < 0) return 0.0;
    return s->GetScaleValuePer40(p, count);
}

// The text is cleared first, so a refused call leaves it empty. A mapped channel without a scale
// still succeeds and shows 0.00 with its unit.
int CSlaveCommand::FormatScaleValue(std::wstring& out, int kind, int flat) {
    out.clear();
    const CSettingParam* s = Settings();
    const stChannelPos p = MapChannel(kind, flat);
    if (!s || p.unit < 0 || p.channel < 0) return 0;
    std::wstring unit;
    s->GetChannelUnitText(p, unit);
    out = FormatValueUnit(GetScaleObjectValue(p.unit, p.channel), unit);
    return 1;
}

int CSlaveCommand::FormatDivisionValue(std::wstring& out, int kind, int flat) {
    out.clear();
    const CSettingParam* s = Settings();
    const stChannelPos p = MapChannel(kind, flat);
    if (!s || p.unit < 0 || p.channel < 0) return 0;
    std::wstring unit;
    s->GetChannelUnitText(p, unit);
    out = FormatValueUnit(s->GetScaleValueAtDivision(p), unit);
    return 1;
}

// The new code is worked out first, then put, then announced to the scale object. A step or put
// that returns 0 ends the call before the announcement, so the scale object hears only of ranges
// that were accepted.
int CSlaveCommand::StepRange(int kind, int flat, int direction) {
    CSettingParam* s = Settings();
    if (!s) return 0;
    const stChannelPos p = MapChannel(kind, flat);
    if (p.unit < 0 || p.channel < 0) return 0;
    const stChannelSetting* c = ChannelAtPos(p);
    if (!c) return 0;
    const int input = c->inputType;
    // These input types keep their range in tempRange and go out through PutAmpTempRange; the
    // others start from GetRangeAt and use PutAmpRange.
    if (input == 9 || input == 27 || input == 28) {
        int32_t code = c->tempRange;
        // A second version of 0 skips the correction below. With code 146, version 229 steps from
        // 148 and version 230 steps from 146.
        const int second = s->GetSecondVersionNumber();
        // Firmware before 2.30 numbers this temperature range one step on.
        if (second != 0 && second < 230 && code == 146) code = 148;
        if (s->StepRange(p.unit, p.channel, direction, code) == 0) return 0;
        if (PutAmpTempRange(flat, code) == 0) return 0;
        s->NotifyScaleObject(p, code);
        return 1;
    }
    int32_t code = s->GetRangeAt(p.unit, p.channel);
    if (s->StepRange(p.unit, p.channel, direction, code) == 0) return 0;
    if (PutAmpRange(flat, code) == 0) return 0;
    s->NotifyScaleObject(p, code);
    return 1;
}

int CSlaveCommand::StepRangeUp(int kind, int flat) {
    return StepRange(kind, flat, 1);
}

int CSlaveCommand::StepRangeDown(int kind, int flat) {
    return StepRange(kind, flat, -1);
}
