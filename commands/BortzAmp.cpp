// Bortz amplifier, range, temperature and scaling operations, and its logic/pulse terminals. Each
// module answers the unit query as one block; several input types have ranges the logger does not
// report, which come from a table here.
#include <algorithm>

#include "commands/SlaveCommandModels.h"
#include "core/values/Numeric.h"
#include "core/values/Value.h"
#include "devicelink/dispatch/ReplyText.h"
#include "vocabulary/Codes.h"
#include "vocabulary/CommandIds.h"
#include "vocabulary/VocabularyTables.h"

namespace {

constexpr int32_t kRangeHi = 122;       // "HI"
constexpr int32_t kRange100 = 144;      // "100"
constexpr int32_t kRange200 = 145;      // "200"
constexpr int32_t kRange500 = 146;      // "500"
constexpr int32_t kTempInputTcr = 113;  // "TCR"

// Input types whose range the logger does not report.
struct FixedRange {
    int32_t inputType;
    int32_t range;
};
constexpr FixedRange kFixedRanges[] = {
    {10, 153},  // RH: "100%"
    {32, 134},  // UV: "30MW"
    {33, 134},  // AUV
    {36, 141},  // CO2: "5000PPM"
};

int32_t FixedRangeOf(int32_t inputType) {
    for (const FixedRange& row : kFixedRanges) {
        if (row.inputType == inputType) return row.range;
    }
    return -1;
}

bool IsPowerInput(int32_t inputType) {
    return inputType == 38 || inputType == 39;
}

// Module types that carry a logic/pulse terminal.
constexpr int32_t kLpModuleTypes[] = {kx::kUnitM,
                                      kx::kUnitOm,
                                      kx::kUnitWv,
                                      kx::kUnitSl,
                                      kx::kUnitVt,
                                      kx::kUnitTsr,
                                      kx::kUnitM2,
                                      kx::kUnitSl2,
                                      kx::kUnitSl3};

std::wstring ValueOf(const std::wstring& field) {
    std::wstring value = field;
    StripReplyHeader(value);
    value.erase(std::remove(value.begin(), value.end(), L' '), value.end());
    return value;
}

int32_t CodeOf(const std::wstring& field, const kx::VocabularyTable& table) {
    return FindTableRowByToken(std::wstring_view(ValueOf(field)), table).code;
}

}  // namespace

// ---- amplifier unit

int CSlaveCommandBortz::ReadAmpUnitSettings(int unit) {
    return GetAmpUnit(unit);
}

int CSlaveCommandBortz::GetAmpUnit(int unit) {
    const stUnitSetting* u = UnitOf(unit);
    if (!Settings() || !u || !Dispatcher()) return 0;
    // Units of the logger's own family are addressed by flat numbers.
    if (u->family == kx::kFamilyKx) return ReadAmpUnit(unit);
    Inp = stFunctionParam();
    Out = stFunctionParam();
    Inp.form = 3;
    Inp.channel = 0 + (10 << 16);
    Inp.pos = stChannelPos{unit, 0, u->family};
    if (FunctionCall(kx::kCmdAmpUnit, &Inp, &Out, 0) == 0) return 0;
    ConsumeUnitReply(Out.str2, L":AMP:", &CSlaveCommand::ParseAmpChannelReply);
    return 1;
}

int CSlaveCommandBortz::ApplyAmpTypeReply(const std::wstring& field, int ch) {
    CSettingParam* s = Settings();
    if (!s || !Dispatcher()) return 0;
    s->SetUnitTypeIfUnset(ch, CodeOf(field, UnitTypeTable));
    const int32_t type = UnitTypeOf(ch);
    if ((type == kx::kUnitTh || type == kx::kUnitAt) && s->GetTempInput(ch) == kTempInputTcr)
        s->SetTempInput(ch, 0);
    return 1;
}

int CSlaveCommandBortz::ApplyAmpRangeReply(const std::wstring& field, int ch) {
    CSettingParam* s = Settings();
    if (!s || !Dispatcher()) return 0;
    const int32_t input = s->GetInputType(ch);
    if (FixedRangeOf(input) >= 0 || input == 35 || IsPowerInput(input)) {
        int out = 0;
        GetAmpRange(ch, out, input, 1);
        return 1;
    }
    const stChannelPos pos = s->ToUnitChannel(ch);
    s->SetRangeAt(pos.unit, pos.channel, CodeOf(field, RangeTable));
    return 1;
}

int CSlaveCommandBortz::ApplyAmpTempRangeReply(const std::wstring& field, int ch) {
    CSettingParam* s = Settings();
    if (!s || !Dispatcher()) return 0;
    const stChannelPos pos = s->ToUnitChannel(ch);
    int32_t code = CodeOf(field, RangeTable);
    // The reply already carries the range; the module rules apply to it as to a query.
    if (IsTempLike(ch)) code = TempRangeRule(ch, code);
    s->SetTempRangeAt(pos.unit, pos.channel, code);
    return 1;
}

// The temperature range a module keeps whatever its logger answers.
int32_t CSlaveCommandBortz::TempRangeRule(int ch, int32_t answered) const {
    const int32_t type = UnitTypeOf(ch);
    if (type == kx::kUnitTsr) return kRange200;
    if ((type == kx::kUnitTh || type == kx::kUnitThLu || type == kx::kUnitThCo2) && IsTempLike(ch))
        return kRange100;
    return answered;
}

// ---- temperature input

int CSlaveCommandBortz::RefreshAmpTempInput(int ch) {
    int out = 0;
    return GetAmpTempInput(ch, out, 1);
}

int CSlaveCommandBortz::GetAmpTempInput(int ch, int& out, int read) {
    CSettingParam* s = Settings();
    if (IsBadChannel(ch) || !s) return 0;
    if (read == 1) {
        stFunctionParam inp, o;
        PrepareChannel(inp, 3, ch);
        if (FunctionCall(kx::kCmdAmpChxTempi, &inp, &o, 0) == 0) {
            out = s->GetTempInput(ch);
            return 0;
        }
        s->SetTempInput(ch, o.code);
    }
    out = s->GetTempInput(ch);
    return 1;
}

int CSlaveCommandBortz::PutAmpTempInput(int ch, int value) {
    CSettingParam* s = Settings();
    return StdReadBackPut(kx::kCmdAmpChxTempi, ch, value, 154, [&](int v) { s->SetTempInput(ch, v); });
}

// ---- range

int CSlaveCommandBortz::GetAmpRange(int ch, int& out, int inputType, int read) {
    CSettingParam* s = Settings();
    if (IsBadChannel(ch) || !s) return 0;
    out = s->GetRange(ch);
    if (read != 1) return 1;
    stFunctionParam inp, o;
    PrepareChannel(inp, 3, ch);
    if (inputType == 0) {
        if (FunctionCall(kx::kCmdAmpChxInp, &inp, &o, 0) == 0) return 0;
        inputType = o.code;
    }
    if (kx::IsTemperatureInput(inputType)) {
        int range = 0;
        const int result = GetAmpTempRange(ch, range, 1);
        out = s->GetTempRange(ch);
        return result;
    }
    const int32_t fixed = FixedRangeOf(inputType);
    if (fixed >= 0) {
        s->SetRange(ch, fixed);
        out = fixed;
        return 1;
    }
    if (inputType == 35) {
        // Illuminance takes the range of the analog channel two before it.
        if (ch < 2) return 0;
        stFunctionParam other;
        PrepareChannel(other, 3, ch - 2);
        if (FunctionCall(kx::kCmdAmpChxRang, &other, &o, 0) == 0) {
            out = s->GetRange(ch - 2);
            return 0;
        }
        s->SetRange(ch, o.code);
        out = o.code;
        return 1;
    }
    if (IsPowerInput(inputType)) {
        if (FunctionCall(kx::kCmdAmpChxRang, &inp, &o, 0) != 0) s->SetRange(ch, o.code);
        out = s->GetRange(ch);
        return 1;
    }
    if (FunctionCall(kx::kCmdAmpChxRang, &inp, &o, 0) == 0) return 0;
    s->SetRange(ch, o.code);
    out = s->GetRange(ch);
    return 1;
}

int CSlaveCommandBortz::PutAmpRange(int ch, int value) {
    CSettingParam* s = Settings();
    if (!s) return 0;
    const int32_t input = s->GetInputType(ch);
    if (input == 9 || input == 27)
        return StdReadBackPut(kx::kCmdAmpChxTempi, ch, value, 154, [&](int v) { s->SetTempInput(ch, v); });
    return StdReadBackPut(kx::kCmdAmpChxRang, ch, value, 154, [&](int v) { s->SetRange(ch, v); });
}

// ---- temperature range

int CSlaveCommandBortz::RefreshAmpTempRange(int ch) {
    int out = 0;
    return GetAmpTempRange(ch, out, 1);
}

int CSlaveCommandBortz::GetAmpTempRange(int ch, int& out, int read) {
    CSettingParam* s = Settings();
    if (IsBadChannel(ch) || !s) return 0;
    int result = 1;
    if (read == 1) {
        int32_t code = s->GetTempRange(ch);
        if (UnitTypeOf(ch) != kx::kUnitTsr) {
            stFunctionParam inp, o;
            PrepareChannel(inp, 3, ch);
            if (FunctionCall(kx::kCmdAmpChxTempr, &inp, &o, 0) == 0)
                result = 0;
            else
                code = o.code;
        }
        if (result == 1 || UnitTypeOf(ch) == kx::kUnitTsr) {
            if (code == kRangeHi && UnitTypeOf(ch) == kx::kUnitTsr) code = kRange200;
            const stChannelPos pos = s->ToUnitChannel(ch);
            s->SetTempRangeAt(pos.unit, pos.channel, TempRangeRule(ch, code));
        }
    }
    out = s->GetTempRange(ch);
    return result;
}

int CSlaveCommandBortz::PutAmpTempRange(int ch, int value) {
    CSettingParam* s = Settings();
    return StdReadBackPut(kx::kCmdAmpChxTempr, ch, value, 154, [&](int v) { s->SetTempRange(ch, v); });
}

// ---- scaling: only the setting command, old firmware counted in three decimals

bool CSlaveCommandBortz::NeedsOldScaling(int ch) const {
    const CSettingParam* s = Settings();
    if (!s) return false;
    const int second = s->GetSecondVersionNumber();
    // The stored code, not the one old firmware is sent (the settings answer 148 there).
    const stChannelSetting* c = AnalogChannel(ch);
    return second != 0 && second < 230 && c && c->inputType == 9 && c->tempRange == kRange500;
}

stScaleSpan CSlaveCommandBortz::OldFirmwareScaling(int ch, stScaleSpan record) const {
    if (!NeedsOldScaling(ch) || record.decimals == 3) return record;
    record.scaleHigh = ShiftDecimal(record.scaleHigh, 3, record.decimals);
    record.scaleLow = ShiftDecimal(record.scaleLow, 3, record.decimals);
    record.decimals = 3;
    return record;
}

int CSlaveCommandBortz::GetScaling(int ch, stScaleSpan& record, int read) {
    CSettingParam* s = Settings();
    if (IsBadChannel(ch) || !s) {
        record = stScaleSpan{0, 0, 0, 0, 0, L"", 0};
        return 0;
    }
    if (read == 1) {
        stFunctionParam inp, o;
        PrepareChannel(inp, 3, ch);
        if (FunctionCall(kx::kCmdScalChxSet, &inp, &o, 0) == 0) {
            record = s->GetScaling(ch);
            return 0;
        }
        s->SetScaling(ch, OldFirmwareScaling(ch, ScalingFromReplyTexts(ch, o, s->GetScaling(ch).flag)));
    }
    record = s->GetScaling(ch);
    return 1;
}

int CSlaveCommandBortz::PutScaling(int ch, const stScaleSpan& wanted) {
    CSettingParam* s = Settings();
    if (IsBadChannel(ch) || !s) return 0;
    const stScaleSpan record = OldFirmwareScaling(ch, wanted);
    stFunctionParam inp, o;
    PrepareChannel(inp, 4, ch);
    stValue value(s);
    value.FormatMeasuredValue(ch, record.inputHigh, inp.str1, 0, 1);
    value.FormatMeasuredValue(ch, record.inputLow, inp.str2, 0, 1);
    value.FormatIntValue(1, record.decimals, record.scaleHigh, inp.str3, 100000, -100000);
    value.FormatIntValue(1, record.decimals, record.scaleLow, inp.str4, 100000, -100000);
    for (std::wstring* t : {&inp.str1, &inp.str2, &inp.str3, &inp.str4}) {
        std::replace(t->begin(), t->end(), L',', L'.');
        t->erase(std::remove(t->begin(), t->end(), L' '), t->end());
    }
    inp.str5 = record.unitText;
    inp.str5.erase(std::remove(inp.str5.begin(), inp.str5.end(), L' '), inp.str5.end());
    if (FunctionCall(kx::kCmdScalChxSet, &inp, &o, 0) == 0) return 0;
    const stScaleSpan fresh = OldFirmwareScaling(ch, ScalingFromReplyTexts(ch, o, s->GetScaling(ch).flag));
    // The trigger and alarm levels follow the new scaling on the logger.
    PauseFreeRun();
    for (int index = 0; index < 2; ++index) {
        stTrigCondition t;
        if (GetTrigChannelCondition(index, ch, t, 1) != 0) PutTrigChannelCondition(index, ch, t);
    }
    stAlarmCondition a;
    if (GetAlarmChannelCondition(ch, a, 1) != 0) PutAlarmChannelCondition(ch, a);
    RestartFreeRun();
    s->SetScaling(ch, fresh);
    return 1;
}

// ---- logic/pulse terminals

int CSlaveCommandBortz::GetLogicPulseFunction(int unit, int& out, int read) {
    stUnitSetting* u = UnitOf(unit);
    if (!Settings() || !u) return 0;
    if (read == 1) {
        stFunctionParam inp, o;
        inp.form = 3;
        inp.channel = u->family == kx::kFamilyKx ? 0 : 1;
        if (FunctionCall(kx::kCmdLogipulChxFunc2, &inp, &o, 0) == 0) return 0;
        u->lpKind = o.code;
    }
    out = u->lpKind;
    return 1;
}

int CSlaveCommandBortz::PutLogicPulseFunction(int unit, int value) {
    stUnitSetting* u = UnitOf(unit);
    if (!Settings() || !u) return 0;
    stFunctionParam inp, o;
    inp.form = 4;
    inp.channel = u->family == kx::kFamilyKx ? 0 : 1;
    inp.code = value;
    if (FunctionCall(kx::kCmdLogipulChxFunc2, &inp, &o, 0) == 0) return 0;
    u->lpKind = o.code;
    return 1;
}

// The terminals of a module are its own channels 0 .. count-1, not the logger's flat pulse numbers.
int CSlaveCommandBortz::GetPulseUnit(int unit) {
    const stUnitSetting* u = UnitOf(unit);
    if (!Settings() || !u) return 0;
    if (u->family == kx::kFamilyKx) return CSlaveCommand::GetPulseUnit(unit);
    Inp = stFunctionParam();
    Out = stFunctionParam();
    Inp.form = 3;
    Inp.channel = 0 + (u->channelCount << 16);
    Inp.pos = stChannelPos{unit, 0, u->family};
    if (FunctionCall(kx::kCmdPulUnit, &Inp, &Out, 0) == 0) return 0;
    return ConsumeUnitReply(Out.str2, L":PUL:", &CSlaveCommand::ParsePulseChannelReply);
}

int CSlaveCommandBortz::ReadLogicPulseUnit(int unit) {
    stDeviceSetting* r = Record();
    const stUnitSetting* u = UnitOf(unit);
    if (!r || !u) return 0;
    int kind = 0;
    GetLogicPulseFunction(unit, kind, 1);
    const int count = u->channelCount + u->firstLogic;
    if (u->lpKind == kx::kLpPulse) {
        GetPulseUnit(unit);
        r->pulseChannelCount = count;
        return count;
    }
    if (u->lpKind == kx::kLpLogic) {
        GetLogicUnit(unit);
        r->logicChannelCount = count;
        return count;
    }
    return 0;
}

int CSlaveCommandBortz::GetInfoLogicPulse(int& logic, int& pulse, int read) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    if (read == 1) {
        int logicCount = 0, pulseCount = 0;
        // A later family overwrites an earlier one.
        for (int family : {kx::kFamilyKx, kx::kFamilyPz, kx::kFamilyWl1}) {
            for (size_t u = 0; u < r->units.size(); ++u) {
                if (r->units[u].family != family) continue;
                int kind = 0;
                GetLogicPulseFunction(static_cast<int>(u), kind, 1);
                const int count = family == kx::kFamilyWl1 ? 8 : 4;
                if (kind == kx::kLpLogic) logicCount = count;
                if (kind == kx::kLpPulse) pulseCount = count;
                break;
            }
        }
        r->logicChannelCount = logicCount;
        r->pulseChannelCount = pulseCount;
    }
    logic = r->logicChannelCount;
    pulse = r->pulseChannelCount;
    return 1;
}

int CSlaveCommandBortz::RefreshModuleLogicPulse(int unit) {
    stUnitSetting* u = UnitOf(unit);
    if (!Settings() || !u) return 0;
    if (u->family == kx::kFamilyKx) {
        u->type = kx::kUnitLp;
        return ReadLogicPulseUnit(unit);
    }
    stFunctionParam inp, o;
    inp.form = 3;
    inp.channel = -1;
    inp.pos = stChannelPos{unit, 0, u->family};
    if (FunctionCall(kx::kCmdAmpChxType, &inp, &o, 0) == 0) return 0;
    if (std::find(std::begin(kLpModuleTypes), std::end(kLpModuleTypes), o.code) == std::end(kLpModuleTypes))
        return 0;
    u->type = kx::kUnitLp;
    return ReadLogicPulseUnit(unit);
}
