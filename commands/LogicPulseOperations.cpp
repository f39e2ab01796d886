// Logic, pulse and sampling operations: the LP units' channels, their unit-wide reads and reply
// parsers, pulse scaling, the sampling interval with the temporary files' time bases, DATA_REC.
#include <algorithm>
#include <cmath>

#include "commands/ModelHabits.h"
#include "commands/SlaveCommand.h"
#include "core/values/NumberText.h"
#include "core/values/Numeric.h"
#include "core/values/Value.h"
#include "devicelink/dispatch/ReplyText.h"
#include "vocabulary/CommandIds.h"
#include "vocabulary/VocabularyTables.h"

namespace {

constexpr int64_t kMaxCount = 500000000;

std::wstring FieldValue(const std::wstring& field) {
    std::wstring value = field;
    StripReplyHeader(value);
    const size_t first = value.find_first_not_of(L' ');
    if (first == std::wstring::npos) return {};
    value.erase(0, first);
    value.erase(value.find_last_not_of(L' ') + 1);
    return value;
}

// R(x): x + 0.5 with the fraction cut.
int64_t RoundUp(double x) {
    return static_cast<int64_t>(std::floor(x + 0.5));
}

// The factor of a pulse scaling record; 0 when the record has no input point (no scaling).
double Factor(const stScaleSpan& s) {
    return s.inputHigh == 0 ? 0.0 : static_cast<double>(s.scaleHigh) / s.inputHigh;
}

std::wstring TruncateText8(const std::wstring& text) {
    std::wstring cut = text;
    StripQuotes(cut);
    if (cut.size() > 8) cut.resize(8);
    return UnitTextToAscii(cut);
}

stRgb ColourFromReply(const stFunctionParam& o) {
    auto part = [](const std::wstring& t) { return static_cast<uint8_t>((kx::ReadInt(t) & 0x1F) << 3); };
    return stRgb{part(o.str1), part(o.str2), part(o.str3)};
}

}  // namespace

// ---- logic/pulse units

int CSlaveCommand::GetLogicPulseFunction(int unit, int& out, int read) {
    stUnitSetting* u = UnitOf(unit);
    out = 0;
    if (!Settings()) return 0;
    if (read == 1) {
        stFunctionParam inp;
        stFunctionParam o;
        inp.form = 3;
        inp.channel = unit;
        if (FunctionCall(kx::kCmdLogipulChxFunc, &inp, &o, 0) == 0) return 0;
        if (u) u->lpKind = o.code;
    }
    out = u ? u->lpKind : 0;
    return 1;
}

int CSlaveCommand::PutLogicPulseFunction(int unit, int value) {
    stUnitSetting* u = UnitOf(unit);
    if (!Settings()) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    inp.form = 4;
    inp.channel = unit;
    inp.code = value;
    if (FunctionCall(kx::kCmdLogipulChxFunc, &inp, &o, 0) == 0) return 0;
    if (u) u->lpKind = o.code;
    return 1;
}

int CSlaveCommand::GetLogicUnit(int unit) {
    CSettingParam* s = Settings();
    const stUnitSetting* u = UnitOf(unit);
    if (!s || !u) return 0;
    const int first = s->ToFlatLogicNumber(unit, 0);
    const int end = first + u->channelCount;
    Inp = stFunctionParam();
    Out = stFunctionParam();
    Inp.form = 3;
    Inp.channel = first + (end << 16);
    if (FunctionCall(kx::kCmdLogicUnit, &Inp, &Out, 0) == 0) return 0;
    return ConsumeUnitReply(Out.str2, L":LOGI:", &CSlaveCommand::ParseLogicChannelReply);
}

int CSlaveCommand::GetPulseUnit(int unit) {
    CSettingParam* s = Settings();
    const stUnitSetting* u = UnitOf(unit);
    if (!s || !u) return 0;
    const int first = s->ToFlatPulseNumber(unit, 0);
    const int end = first + u->channelCount;
    Inp = stFunctionParam();
    Out = stFunctionParam();
    Inp.form = 3;
    Inp.channel = first + (end << 16);
    Inp.pos = stChannelPos{unit, 0, u->family};
    if (FunctionCall(kx::kCmdPulUnit, &Inp, &Out, 0) == 0) return 0;
    return ConsumeUnitReply(Out.str2, L":PUL:", &CSlaveCommand::ParsePulseChannelReply);
}

int CSlaveCommand::ParseLogicChannelReply(const std::wstring& part) {
    if (!Settings() || !Dispatcher()) return 0;
    std::wstring rest = part;
    const int ch = SplitChannelPrefix(rest);
    if (ch < 0) return 0;
    stChannelSetting* c = LogicChannel(ch);
    while (!rest.empty()) {
        std::wstring field;
        TakeSemicolonField(rest, field);
        if (field.find(L"FILT") != std::wstring::npos && c) {
            c->logicFilter = FindTableRowByToken(std::wstring_view(FieldValue(field)), FilterTable).code;
        }
    }
    return 1;
}

int CSlaveCommand::ParsePulseChannelReply(const std::wstring& part) {
    CSettingParam* s = Settings();
    if (!s || !Dispatcher()) return 0;
    stChannelPos address;
    ParseUnitChannelAddress(part, address);
    if (address.unit == -1 && address.channel == -1) return 0;
    std::wstring rest = part;
    int ch = -1;
    if (address.family != 0) {
        ch = s->ToFamilyLogicPulseNumber(address.unit, address.channel, address.family);
        const size_t dash = rest.find(L'-');
        const size_t colon = rest.find(L':', dash == std::wstring::npos ? 0 : dash);
        rest = colon == std::wstring::npos ? std::wstring() : rest.substr(colon + 1);
    } else {
        ch = SplitChannelPrefix(rest);
    }
    if (ch < 0) return 0;
    stChannelSetting* c = PulseChannel(ch);
    if (!c) return 0;
    while (!rest.empty()) {
        std::wstring field;
        TakeSemicolonField(rest, field);
        auto has = [&](const wchar_t* keyword) { return field.find(keyword) != std::wstring::npos; };
        if (has(L"SCAL:FUNC")) {
            std::wstring value = FieldValue(field);
            c->pulseScalingFunction = ParseOnOffValue(value);
        } else if (has(L"FUNC")) {
            s->SetPulseFunction(
                ch, FindTableRowByToken(std::wstring_view(FieldValue(field)), InputTypeTable).code);
        } else if (has(L"SLOP")) {
            const std::wstring value = FieldValue(field);
            int code = 0;
            for (int row = 0; row < 5 && row < static_cast<int>(HiLoEdgeTable.size()); ++row) {
                const VocabularyRow& r = HiLoEdgeTable[static_cast<size_t>(row)];
                const std::string_view token = r.Token();
                if (value.size() == token.size() && std::equal(token.begin(), token.end(), value.begin())) {
                    code = r.code;
                    break;
                }
            }
            c->pulseSlope = code;
        } else if (has(L"FILT")) {
            c->pulseFilter = FindTableRowByToken(std::wstring_view(FieldValue(field)), FilterTable).code;
        } else if (has(L"SPAN")) {
            ParsePulseSpanReply(ch, field);
        } else if (has(L"SET")) {
            ApplyPulseScalingReply(ch, field);
        } else if (has(L"RPMC")) {
            c->revolutionCount = kx::ReadInt(FieldValue(field));
        }
    }
    return 1;
}

int CSlaveCommand::ParsePulseSpanReply(int ch, const std::wstring& field) {
    CSettingParam* s = Settings();
    if (!s) return 0;
    std::wstring value = FieldValue(field);
    std::vector<std::wstring> items;
    SplitCommaList(items, value);
    if (items.size() < 2) return 0;
    stValue converter(s);
    int32_t first = 0;
    int32_t second = 0;
    converter.ParsePulseText(ch, items[0], first, 0);
    converter.ParsePulseText(ch, items[1], second, 0);
    const kx::LimitPair span = kx::SpanFromLogger(first, second);
    s->SetPulseSpan(ch, span.first, span.second);
    return 1;
}

int CSlaveCommand::ApplyPulseScalingReply(int ch, const std::wstring& field) {
    CSettingParam* s = Settings();
    if (!s) return 0;
    std::wstring value = FieldValue(field);
    std::vector<std::wstring> items;
    SplitCommaList(items, value);
    items.resize(6);  // missing items read as nothing
    stScaleSpan record;
    record.inputHigh = kx::ReadInt(items[0]);
    record.inputLow = 0;
    record.scaleHigh = kx::ReadInt(items[2]);
    record.scaleLow = 0;
    record.decimals = 4;
    record.unitText = TruncateText8(items[5]);
    s->SetPulseScaling(ch, record);
    return 1;
}

// ---- pulse channels

namespace {

void PulseRecords(stFunctionParam& inp, int form, int ch) {
    inp.form = form;
    inp.channel = ch;
}

}  // namespace

int CSlaveCommand::GetPulseFunction(int ch, int& out, int read) {
    CSettingParam* s = Settings();
    out = 0;
    if (IsBadChannel(ch) || !s) return 0;
    if (read == 1) {
        stFunctionParam inp;
        stFunctionParam o;
        PulseRecords(inp, 3, ch);
        if (FunctionCall(kx::kCmdPulChxFunc, &inp, &o, 0) == 0) return 0;
        s->SetPulseFunction(ch, o.code);
    }
    out = s->GetPulseFunction(ch);
    return 1;
}

int CSlaveCommand::PutPulseFunction(int ch, int value) {
    CSettingParam* s = Settings();
    if (IsBadChannel(ch) || !s) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    PulseRecords(inp, 4, ch);
    inp.code = value;
    if (FunctionCall(kx::kCmdPulChxFunc, &inp, &o, 0) == 0) return 0;
    s->SetPulseFunction(ch, o.code);
    return 1;
}

int CSlaveCommand::GetPulseSlope(int ch, int& out, int read) {
    CSettingParam* s = Settings();
    out = 0;
    if (!s) return 0;
    if (read == 1) {
        stFunctionParam inp;
        stFunctionParam o;
        PulseRecords(inp, 3, ch);
        if (FunctionCall(kx::kCmdPulChxSlop, &inp, &o, 0) == 0) return 0;
        s->SetPulseSlope(ch, o.code);
    }
    const stChannelSetting* c = PulseChannel(ch);
    out = c ? c->pulseSlope : 0;
    return 1;
}

int CSlaveCommand::PutPulseSlope(int ch, int value) {
    // A number that names no pulse channel is refused before anything is sent.
    stChannelSetting* c = PulseChannel(ch);
    if (!c) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    PulseRecords(inp, 4, ch);
    inp.code = value;
    if (FunctionCall(kx::kCmdPulChxSlop, &inp, &o, 0) == 0) return 0;
    c->pulseSlope = o.code;
    return 1;
}

int CSlaveCommand::GetLogicPulseFilter(int ch, int& out, int isLogic, int read) {
    CSettingParam* s = Settings();
    out = 0;
    if (IsBadChannel(ch) || !s) return 0;
    if (read == 1) {
        stFunctionParam inp;
        stFunctionParam o;
        PulseRecords(inp, 3, ch);
        if (FunctionCall(isLogic ? 79 : 85, &inp, &o, 0) == 0) return 0;
        if (isLogic) {
            s->SetLogicFilter(ch, o.code);
        } else {
            s->SetPulseFilter(ch, o.code);
        }
    }
    const stChannelSetting* c = isLogic ? LogicChannel(ch) : PulseChannel(ch);
    out = c ? (isLogic ? c->logicFilter : c->pulseFilter) : 0;
    return 1;
}

int CSlaveCommand::PutLogicPulseFilter(int ch, int value, int isLogic) {
    if (IsBadChannel(ch) || !Settings()) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    PulseRecords(inp, 4, ch);
    inp.code = value;
    if (FunctionCall(isLogic ? 79 : 85, &inp, &o, 0) == 0) return 0;
    stChannelSetting* c = isLogic ? LogicChannel(ch) : PulseChannel(ch);
    if (c) (isLogic ? c->logicFilter : c->pulseFilter) = o.code;
    return 1;
}

int CSlaveCommand::RefreshPulseSpan(int ch, int threadFlag) {
    kx::LimitPair scratch;
    return GetPulseSpan(ch, scratch, 1, threadFlag);
}

int CSlaveCommand::GetPulseSpan(int ch, kx::LimitPair& pair, int read, int threadFlag) {
    CSettingParam* s = Settings();
    if (IsBadChannel(ch) || !s) {
        pair = {0, 0};
        return 0;
    }
    if (read == 1) {
        stFunctionParam inp;
        stFunctionParam o;
        PulseRecords(inp, 3, ch);
        if (FunctionCall(kx::kCmdPulChxSpan, &inp, &o, threadFlag) == 0) return 0;
        stValue converter(s);
        int32_t first = 0;
        int32_t second = 0;
        converter.ParsePulseText(ch, o.str1, first, 0);
        converter.ParsePulseText(ch, o.str2, second, 0);
        const kx::LimitPair span = kx::SpanFromLogger(first, second);
        s->SetPulseSpan(ch, span.first, span.second);
    }
    pair = s->GetPulseSpan(ch);
    return 1;
}

int CSlaveCommand::PutPulseSpan(int ch, int32_t upper, int32_t lower) {
    CSettingParam* s = Settings();
    if (IsBadChannel(ch) || !s) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    PulseRecords(inp, 4, ch);
    stValue converter(s);
    converter.FormatCountText(ch, lower, inp.str1, -1, -1, 0);
    converter.FormatCountText(ch, upper, inp.str2, -1, -1, 0);
    if (FunctionCall(kx::kCmdPulChxSpan, &inp, &o, 0) != 1) return 0;
    s->SetPulseSpan(ch, ClampPulseCount(kx::ReadInt64(o.str2)), ClampPulseCount(kx::ReadInt64(o.str1)));
    return 1;
}

int32_t CSlaveCommand::ClampPulseCount(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, kMaxCount));
}

int CSlaveCommand::GetPulseScalingFunction(int ch, int& out, int read) {
    CSettingParam* s = Settings();
    out = 0;
    if (IsBadChannel(ch) || !s) return 0;
    if (read == 1) {
        stFunctionParam inp;
        stFunctionParam o;
        PulseRecords(inp, 3, ch);
        if (FunctionCall(kx::kCmdPulChxScalFunc, &inp, &o, 0) == 0) return 0;
        s->SetPulseScalingFunction(ch, o.code);
    }
    out = s->GetPulseScalingFunction(ch);
    return 1;
}

int CSlaveCommand::PutPulseScalingFunction(int ch, int value) {
    CSettingParam* s = Settings();
    if (IsBadChannel(ch) || (value != 1 && value != 2) || !s) return 0;
    const int oldFunction = s->GetPulseScalingFunction(ch);
    const stScaleSpan current = s->GetPulseScaling(ch);
    stFunctionParam inp;
    PulseRecords(inp, 2, ch);
    inp.code = value;
    if (FunctionCall(kx::kCmdPulChxScalFunc, &inp, nullptr, 0) == 0) return 0;
    s->SetPulseScalingFunction(ch, value);
    ApplyPulseScalingChange(ch, value, oldFunction, current, current);
    s->SetPulseScalingFunction(ch, value);
    return 1;
}

int CSlaveCommand::RefreshPulseScaling(int ch) {
    stScaleSpan scratch;
    return GetPulseScaling(ch, scratch, 1);
}

namespace {

stScaleSpan PulseScalingFromReply(const stFunctionParam& o) {
    stScaleSpan r;
    r.inputHigh = kx::ReadInt(o.str1);
    r.inputLow = 0;
    r.scaleHigh = kx::ReadInt(o.str2);
    r.scaleLow = 0;
    r.decimals = 4;
    r.unitText = TruncateText8(o.str3);
    return r;
}

}  // namespace

int CSlaveCommand::GetPulseScaling(int ch, stScaleSpan& record, int read) {
    CSettingParam* s = Settings();
    if (IsBadChannel(ch) || !s) return 0;
    if (read == 1) {
        stFunctionParam inp;
        stFunctionParam o;
        PulseRecords(inp, 3, ch);
        if (FunctionCall(kx::kCmdPulChxScalSet, &inp, &o, 0) == 0) return 0;
        s->SetPulseScaling(ch, PulseScalingFromReply(o));
    }
    record = s->GetPulseScaling(ch);
    return 1;
}

int CSlaveCommand::PutPulseScaling(int ch, const stScaleSpan& record) {
    CSettingParam* s = Settings();
    if (IsBadChannel(ch) || !s) return 0;
    const int function = s->GetPulseScalingFunction(ch);
    const stScaleSpan current = s->GetPulseScaling(ch);
    stFunctionParam inp;
    stFunctionParam o;
    PulseRecords(inp, 4, ch);
    inp.str1 = kx::DecimalText(record.inputHigh);
    inp.str2 = kx::DecimalText(record.scaleHigh);
    inp.str3 = record.unitText;
    if (FunctionCall(kx::kCmdPulChxScalSet, &inp, &o, 0) == 0) return 0;
    const stScaleSpan fresh = PulseScalingFromReply(o);
    ApplyPulseScalingChange(ch, function, function, fresh, current);
    s->SetPulseScaling(ch, fresh);
    return 1;
}

int CSlaveCommand::ApplyPulseScalingChange(int ch, int newFunction, int oldFunction,
                                           const stScaleSpan& newScaling, const stScaleSpan& oldScaling) {
    CSettingParam* s = Settings();
    if (!s) return 0;
    PauseFreeRun();
    const double newFactor = Factor(newScaling);
    const double oldFactor = Factor(oldScaling);
    const kx::LimitPair span = s->GetPulseSpan(ch);
    auto clampCount = [](int64_t v) { return std::clamp<int64_t>(v, 0, kMaxCount); };
    // A factor of 0 (a record without points) leaves the values as they are.
    auto times = [](double v, double f) { return f == 0.0 ? v : v * f; };
    auto divided = [](double v, double f) { return f == 0.0 ? v : v / f; };
    if (newFunction == 2 && oldFunction == 2 && newFactor != oldFactor) {
        auto convert = [&](int32_t v) {
            const int64_t c = clampCount(RoundUp(divided(v, oldFactor)));
            return kx::SaturateInt32(RoundUp(times(static_cast<double>(c), newFactor)));
        };
        PutPulseSpan(ch, convert(span.first), convert(span.second));
    } else if (newFunction == 2 && oldFunction == 1) {
        auto convert = [&](int32_t v) {
            return static_cast<int32_t>(clampCount(RoundUp(times(v, newFactor))));
        };
        PutPulseSpan(ch, convert(span.first), convert(span.second));
        const int64_t top = RoundUp(divided(static_cast<double>(kMaxCount), newFactor));
        auto above = [&](int32_t level) { return RoundUp(times(level, newFactor)) > kMaxCount; };
        auto limitLevels = [&](int32_t& l1, int32_t& l2, int32_t& l3) {
            if (above(l1)) l1 = kx::SaturateInt32(top);
            if (above(l2)) {
                l2 = kx::SaturateInt32(top);
                if (l3 >= l2) l3 = std::max(l3 - 1, 0);
            }
            if (above(l3)) l3 = std::max(kx::SaturateInt32(top - 1), 0);
        };
        for (int index = 0; index <= 1; ++index) {
            stTrigCondition t;
            GetTrigPulseCondition(index, ch, t, 0);
            limitLevels(t.level1, t.level2, t.level3);
            PutTrigPulseCondition(index, ch, t);
        }
        stAlarmCondition a;
        GetAlarmPulseCondition(ch, a, 0);
        limitLevels(a.level1, a.level2, a.level3);
        PutAlarmPulseCondition(ch, a);
    } else if (newFunction == 1 && oldFunction == 2) {
        auto convert = [&](int32_t v) { return kx::SaturateInt32(RoundUp(divided(v, oldFactor))); };
        PutPulseSpan(ch, convert(span.first), convert(span.second));
    }
    RestartFreeRun();
    return 1;
}

int CSlaveCommand::ExecPulseClear(int ch) {
    const stDeviceSetting* r = Record();
    if (!r) return 0;
    auto clear = [&](int n) {
        stFunctionParam inp;
        inp.form = 2;
        inp.channel = n;
        return FunctionCall(kx::kCmdPulChxClr, &inp, nullptr, 0) != 0;
    };
    if (ch != -1) return clear(ch) ? 1 : 0;
    for (int n = 0; n < r->pulseChannelCount; ++n) {
        if (!clear(n)) return 0;
    }
    return 1;
}

int CSlaveCommand::GetPulseRpmc(int ch, int& out, int read) {
    CSettingParam* s = Settings();
    if (!s) {
        out = 1;
        return 0;
    }
    if (IsBadChannel(ch)) return 0;
    if (read == 1) {
        stFunctionParam inp;
        stFunctionParam o;
        PulseRecords(inp, 3, ch);
        if (FunctionCall(kx::kCmdPulChxRpmc, &inp, &o, 0) == 0) return 0;
        s->SetPulseRpmc(ch, kx::ReadInt(o.str1));
    }
    const stChannelSetting* c = PulseChannel(ch);
    out = c && c->pulseFunction == 24 ? c->revolutionCount : -1;
    return 1;
}

int CSlaveCommand::PutPulseRpmc(int ch, int count) {
    CSettingParam* s = Settings();
    if (IsBadChannel(ch) || !s) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    PulseRecords(inp, 2, ch);
    inp.str2 = kx::DecimalText(count);
    if (FunctionCall(kx::kCmdPulChxRpmc, &inp, &o, 0) == 0) return 0;
    s->SetPulseRpmc(ch, count);
    return 1;
}

int CSlaveCommand::GetCachedAnnotation(int ch, std::wstring& text) {
    const CSettingParam* s = Settings();
    text = s ? s->GetAnnotation(ch) : std::wstring();
    return s ? 1 : 0;
}

int CSlaveCommand::GetLogicPulseColor(int ch, stRgb& rgb, int isLogic, int read) {
    CSettingParam* s = Settings();
    if (!s) return 0;
    if (read == 1) {
        stFunctionParam inp;
        stFunctionParam o;
        PulseRecords(inp, 3, ch);
        if (FunctionCall(isLogic ? 129 : 130, &inp, &o, 0) == 0) return 0;
        if (isLogic) {
            s->SetLogicColor(ch, ColourFromReply(o));
        } else {
            s->SetPulseColor(ch, ColourFromReply(o));
        }
    }
    const stChannelSetting* c = isLogic ? LogicChannel(ch) : PulseChannel(ch);
    rgb = c ? (isLogic ? c->logicColor : c->pulseColor) : stRgb{};
    return 1;
}

int CSlaveCommand::PutLogicPulseColor(int ch, uint32_t colour, int isLogic) {
    CSettingParam* s = Settings();
    if (!s) return 0;
    const stRgb c{static_cast<uint8_t>(colour & 0xFF),
                  static_cast<uint8_t>((colour >> 8) & 0xFF),
                  static_cast<uint8_t>((colour >> 16) & 0xFF)};
    stFunctionParam inp;
    PulseRecords(inp, 2, ch);
    inp.str1 = kx::DecimalText(c.red >> 3);
    inp.str2 = kx::DecimalText(c.green >> 3);
    inp.str3 = kx::DecimalText(c.blue >> 3);
    if (FunctionCall(isLogic ? 129 : 130, &inp, nullptr, 0) == 0) return 0;
    if (isLogic) {
        s->SetLogicColor(ch, c);
    } else {
        s->SetPulseColor(ch, c);
    }
    return 1;
}

// ---- sampling

int CSlaveCommand::EffectiveSamplingIndex() const {
    const stDeviceSetting* r = Record();
    if (!r) return 0;
    if (r->externalSampling == 2) return 36;
    if (r->dualSampling == 2) return r->dualSamplingIndex;
    return r->samplingIndex;
}

int CSlaveCommand::IsSamplingIndexAllowed(int index) const {
    // The model the cached settings name: a file's settings can stand in the object.
    const kx::CommandModelRow& row = SettingsModelRow();
    return kx::InRanges(row.samplings, row.samplingCount, index) ? 1 : 0;
}

int CSlaveCommand::GetSampling(int& out, int read) {
    stDeviceSetting* r = Record();
    out = EffectiveSamplingIndex();
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (FunctionCall(kx::kCmdDataSamp, nullptr, &o, 0) == 0) return 0;
        r->samplingIndex = o.code;
    }
    out = EffectiveSamplingIndex();
    return 1;
}

int CSlaveCommand::PutSampling(int index) {
    CSettingParam* s = Settings();
    stDeviceSetting* r = Record();
    if (index < 1 || index > 36 || !r || !IsSamplingIndexAllowed(index)) return 0;
    const int old = EffectiveSamplingIndex();
    const bool live = owner && owner->ConnectionKind() <= 3;
    if (live) {
        stFunctionParam inp;
        stFunctionParam o;
        inp.form = 4;
        inp.channel = -1;
        inp.code = index;
        if (FunctionCall(kx::kCmdDataSamp, &inp, &o, 0) == 0) return 0;
        if (o.code != index) index = o.code;
    }
    if (r->externalSampling == 2) {
        r->samplingIndex = 36;
        index = 36;
    } else {
        r->samplingIndex = index;
    }
    if (index == 36 || old == 36) {
        s->UpdateTimeDivAFromSampling(index);
        s->UpdateTimeDivBFromSampling(index);
    }
    ITmpFileController* main = owner ? owner->TmpFileController(false) : nullptr;
    ITmpFileController* timeLine = owner ? owner->TmpFileController(true) : nullptr;
    if (!live || !main || !timeLine) return 1;
    if (view) view->PauseWaveDrawThread();
    PauseFreeRun();
    main->Setup(s, r->timeDivA, 1);
    timeLine->Setup(s, r->timeDivB, 1);
    for (int i = 0; i < 50; ++i) {
        const int key = owner->GroupMemberKey(i);
        if (key == -1) continue;
        if (ITmpFileController* g = owner->GroupController(key, false)) g->UpdateTimeBase(0);
        if (ITmpFileController* g = owner->GroupController(key, true)) g->UpdateTimeBase(0);
    }
    RestartFreeRun();
    if (view) view->ResumeWaveDrawThread();
    return 1;
}

int CSlaveCommand::ApplySamplingReply(int, const stFunctionParam& reply) {
    CSettingParam* s = Settings();
    stDeviceSetting* r = Record();
    const int c = reply.code;
    if (c < 1 || c > 36 || !r || !IsSamplingIndexAllowed(c)) return 0;
    const int old = EffectiveSamplingIndex();
    r->samplingIndex = c;
    if (c == 36 || old == 36) {
        s->UpdateTimeDivAFromSampling(c);
        s->UpdateTimeDivBFromSampling(c);
    }
    ITmpFileController* main = owner ? owner->TmpFileController(false) : nullptr;
    ITmpFileController* timeLine = owner ? owner->TmpFileController(true) : nullptr;
    if (owner && owner->ConnectionKind() <= 3 && main && timeLine) {
        main->UpdateTimeBase(0);
        timeLine->UpdateTimeBase(0);
        for (int i = 0; i < 50; ++i) {
            const int key = owner->GroupMemberKey(i);
            if (key == -1) continue;
            if (ITmpFileController* g = owner->GroupController(key, false)) g->UpdateTimeBase(0);
            if (ITmpFileController* g = owner->GroupController(key, true)) g->UpdateTimeBase(0);
        }
    }
    return 1;
}

int CSlaveCommand::GetDataPulses(int& out) {
    stDeviceSetting* r = Record();
    out = 0;
    if (!r) return 0;
    stFunctionParam o;
    if (FunctionCall(kx::kCmdDataPulses, nullptr, &o, 0) == 0) return 0;
    r->dataPulses = o.code;
    out = r->dataPulses;
    return 1;
}

int CSlaveCommand::PutDataPulses(int value) {
    if (!Record()) return 0;
    const kx::CommandModelRow& row = SettingsModelRow();
    if (!kx::InRanges(row.dataPulses, row.dataPulseCount, value)) return 0;
    if (!owner || owner->ConnectionKind() > 3) return 1;
    stFunctionParam inp;
    stFunctionParam o;
    inp.form = 4;
    inp.channel = -1;
    inp.code = value;
    return FunctionCall(kx::kCmdDataPulses, &inp, &o, 0) != 0 ? 1 : 0;
}

int CSlaveCommand::GetDataRec(int& out, int read) {
    stDeviceSetting* r = Record();
    out = 0;
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (FunctionCall(kx::kCmdDataRec, nullptr, &o, 0) == 0) return 0;
        r->dataRec = o.code;
    }
    out = r->dataRec;
    return 1;
}

int CSlaveCommand::PutDataRec(int value) {
    stDeviceSetting* r = Record();
    if (!r || (value != 1 && value != 2)) return 0;
    stFunctionParam inp;
    inp.form = 2;
    inp.channel = -1;
    inp.code = value;
    if (FunctionCall(kx::kCmdDataRec, &inp, nullptr, 0) == 0) return 0;
    if (value == 1) {
        int dual = 1;
        GetDualSamplingFunction(dual, 0);
        // Under dual sampling recording stays on: the answer is whether that was sent.
        if (dual == 2) return PutDataRec(2);
        if (r->captureDrive != 3) {
            PutCaptureDestination(3, 1);
            int mode = 0;
            GetDataCapture(mode, 1);
            int index = 0;
            GetSampling(index, 0);
            PutSampling(index);
            GetSampling(index, 1);
        }
    }
    r->dataRec = value;
    return 1;
}

int CSlaveCommand::PutRecordingSwitchOnly(int value) {
    return kx::ModelHabits::PutDataRec(*this, value);
}
