// Input-module operations: per-channel settings of the analog units, spans, scalings, annotations and
// colours, and the unit-wide read with its reply parser.
#include <algorithm>

#include "commands/SlaveCommand.h"
#include "core/values/NumberFormat.h"
#include "core/values/NumberText.h"
#include "core/values/Numeric.h"
#include "core/values/Value.h"
#include "devicelink/dispatch/DeviceCommand.h"
#include "devicelink/dispatch/ReplyText.h"
#include "settings/ValueTexts.h"
#include "vocabulary/CommandIds.h"
#include "vocabulary/VocabularyTables.h"

namespace {

using kx::LimitPair;

int32_t IntOf(const std::wstring& text) {
    return kx::ReadInt(text);
}

// Texts sent to a logger always carry ".".
std::wstring PointText(std::wstring text) {
    std::replace(text.begin(), text.end(), L',', L'.');
    return text;
}
std::wstring PointTextIfComma(std::wstring text) {
    if (kx::DecimalMarkIsComma()) std::replace(text.begin(), text.end(), L',', L'.');
    return text;
}

// The value of a reply field: header stripped and blanks trimmed.
std::wstring FieldValue(const std::wstring& field, bool twice = false) {
    std::wstring value = field;
    StripReplyHeader(value);
    auto trim = [](std::wstring& t) {
        const size_t first = t.find_first_not_of(L' ');
        if (first == std::wstring::npos) {
            t.clear();
            return;
        }
        t.erase(0, first);
        t.erase(t.find_last_not_of(L' ') + 1);
    };
    trim(value);
    if (twice) trim(value);
    return value;
}

int TokenCode(const std::wstring& value, const kx::VocabularyTable& table) {
    return FindTableRowByToken(std::wstring_view(value), table).code;
}

std::wstring UnitText8(const std::wstring& text) {
    std::wstring converted = UnitTextToAscii(text);
    if (converted.size() > 8) converted.resize(8);
    return converted;
}

std::wstring Unquoted(std::wstring text) {
    text.erase(std::remove(text.begin(), text.end(), L'"'), text.end());
    return text;
}

}  // namespace

// ---- record access

stChannelSetting* CSlaveCommand::ChannelAtPos(const stChannelPos& pos) const {
    stDeviceSetting* r = Record();
    if (!r || pos.unit < 0 || pos.channel < 0) return nullptr;
    if (static_cast<size_t>(pos.unit) >= r->units.size()) return nullptr;
    std::vector<stChannelSetting>& channels = r->units[static_cast<size_t>(pos.unit)].channels;
    if (static_cast<size_t>(pos.channel) >= channels.size()) return nullptr;
    return &channels[static_cast<size_t>(pos.channel)];
}

stChannelSetting* CSlaveCommand::AnalogChannel(int ch) const {
    const CSettingParam* s = Settings();
    return s ? ChannelAtPos(s->ToUnitChannel(ch)) : nullptr;
}

stChannelSetting* CSlaveCommand::PulseChannel(int ch) const {
    const CSettingParam* s = Settings();
    return s ? ChannelAtPos(s->ToPulseUnitChannel(ch)) : nullptr;
}

stChannelSetting* CSlaveCommand::LogicChannel(int ch) const {
    const CSettingParam* s = Settings();
    return s ? ChannelAtPos(s->ToLogicUnitChannel(ch)) : nullptr;
}

stUnitSetting* CSlaveCommand::UnitOf(int unit) const {
    stDeviceSetting* r = Record();
    if (!r || unit < 0 || static_cast<size_t>(unit) >= r->units.size()) return nullptr;
    return &r->units[static_cast<size_t>(unit)];
}

int CSlaveCommand::InputTypeOf(int ch) const {
    const CSettingParam* s = Settings();
    return s ? s->GetInputType(ch) : 0;
}

bool CSlaveCommand::IsTempLike(int ch) const {
    return kx::IsTemperatureInput(InputTypeOf(ch));
}

int32_t CSlaveCommand::UnitTypeOf(int ch) const {
    const CSettingParam* s = Settings();
    return s ? s->GetUnitTypeOfChannel(ch) : 0;
}

// ---- the get/put pattern

void CSlaveCommand::PrepareChannel(stFunctionParam& inp, int form, int ch) const {
    inp.form = form;
    inp.channel = ch;
    const CSettingParam* s = Settings();
    if (s) inp.pos = s->ToUnitChannel(ch);
}

int CSlaveCommand::StdGet(int id, int ch, int read,
                          const std::function<void(const stFunctionParam&)>& store) {
    if (IsBadChannel(ch) || !Settings()) return 0;
    if (read == 1) {
        stFunctionParam inp;
        stFunctionParam out;
        PrepareChannel(inp, 3, ch);
        if (FunctionCall(id, &inp, &out, 0) == 0) return 0;
        store(out);
    }
    return 1;
}

int CSlaveCommand::StdReadBackPut(int id, int ch, int value, unsigned bound,
                                  const std::function<void(int)>& store) {
    if (IsBadChannel(ch) || static_cast<unsigned>(value) > bound || !Settings()) return 0;
    stFunctionParam inp;
    stFunctionParam out;
    PrepareChannel(inp, 4, ch);
    inp.code = value;
    if (FunctionCall(id, &inp, &out, 0) == 0 || out.code != value) return 0;
    store(value);
    return 1;
}

int CSlaveCommand::StdPlainPut(int id, int ch, int value, unsigned bound,
                               const std::function<void(int)>& store) {
    if (IsBadChannel(ch) || static_cast<unsigned>(value) > bound || !Settings()) return 0;
    stFunctionParam inp;
    PrepareChannel(inp, 2, ch);
    inp.code = value;
    if (FunctionCall(id, &inp, nullptr, 0) == 0) return 0;
    store(value);
    return 1;
}

// ---- unit-wide read

int CSlaveCommand::ConsumeUnitReply(std::wstring reply, const wchar_t* separator,
                                    int (CSlaveCommand::*parse)(const std::wstring&)) {
    const std::wstring sep = separator;
    bool first = true;
    while (!reply.empty()) {
        std::wstring part;
        const size_t at = reply.find(sep);
        if (at == std::wstring::npos) {
            part = std::move(reply);
            reply.clear();
        } else {
            part = reply.substr(0, at);
            reply.erase(0, at + 1);
        }
        // A reply that begins with its separator has nothing before it.
        if (first && part.empty()) {
            first = false;
            continue;
        }
        first = false;
        if ((this->*parse)(part) == 0) break;
    }
    return 1;
}

int CSlaveCommand::ReadAmpUnit(int unit) {
    const CSettingParam* s = Settings();
    const stUnitSetting* u = UnitOf(unit);
    if (!s || !u) return 0;
    int first = u->firstChannel;
    const int end = first + u->channelCount;
    while (first < end) {
        const int blockEnd = end - first <= 20 ? end : first + 20;
        Inp = stFunctionParam();
        Out = stFunctionParam();
        Inp.form = 3;
        Inp.channel = first + (blockEnd << 16);
        Inp.pos = s->ToUnitChannel(first);
        if (FunctionCall(kx::kCmdAmpUnit, &Inp, &Out, 0) == 0) return 0;
        ConsumeUnitReply(Out.str2, L":AMP:", &CSlaveCommand::ParseAmpChannelReply);
        first = blockEnd;
    }
    return 1;
}

int CSlaveCommand::ParseAmpChannelReply(const std::wstring& part) {
    CSettingParam* s = Settings();
    if (!s || !Dispatcher()) return 0;
    stChannelPos address;
    ParseUnitChannelAddress(part, address);
    if (address.unit == -1 && address.channel == -1) return 0;
    std::wstring rest = part;
    int ch = -1;
    if (address.family != 0) {
        ch = s->ToFamilyChannelNumber(address.unit, address.channel, address.family);
        const size_t colon = rest.find(L':', rest.find(L"-") == std::wstring::npos ? 0 : rest.find(L"-"));
        rest = colon == std::wstring::npos ? std::wstring() : rest.substr(colon + 1);
    } else {
        ch = SplitChannelPrefix(rest);
    }
    if (ch < 0) return 0;
    const stChannelPos pos = s->ToUnitChannel(ch);
    stChannelSetting* channel = ChannelAtPos(pos);
    stUnitSetting* unit = UnitOf(pos.unit);
    if (!channel || !unit) return 0;

    while (!rest.empty()) {
        std::wstring field;
        TakeSemicolonField(rest, field);
        auto has = [&](const wchar_t* keyword) { return field.find(keyword) != std::wstring::npos; };
        if (has(L"INP")) {
            s->SetInputType(ch, TokenCode(FieldValue(field), InputTypeTable));
        } else if (has(L"RANGEI") || has(L"RANGI")) {
            // Range information: never a range.
        } else if (has(L"TEMPI")) {
            s->SetTempInputAt(pos.unit, pos.channel, TokenCode(FieldValue(field), RangeTable));
        } else if (has(L"RANG")) {
            if (ApplyAmpRangeReply(field, ch) == 0) return 0;
        } else if (has(L"TEMPR")) {
            if (ApplyAmpTempRangeReply(field, ch) == 0) return 0;
        } else if (has(L"FILT")) {
            channel->filter = TokenCode(FieldValue(field), FilterTable);
        } else if (has(L"BTYPE")) {
            channel->sensor.bridgeType = TokenCode(FieldValue(field, true), BridgeTypeTable);
        } else if (has(L"TYP")) {
            if (ApplyAmpTypeReply(field, ch) == 0) return 0;
        } else if (has(L"HPF")) {
            channel->hpf = TokenCode(FieldValue(field), FilterTable);
        } else if (has(L"ABAL")) {
            channel->sensor.autoBalance = FieldValue(field, true) == L"ON" ? 1 : 0;
        } else if (has(L"SHCAL")) {
            channel->sensor.shuntCal = FieldValue(field, true) == L"ON" ? 1 : 0;
        } else if (has(L"WIRE")) {
            channel->sensor.wireCount = TokenCode(FieldValue(field, true), WireCountTable);
        } else if (has(L"GAGER") || has(L"BRIDGER")) {
            channel->sensor.gageResistance = kx::ReadReal(FieldValue(field, true));
        } else if (has(L"TEDS")) {
            s->ChannelFlagRef(ch) = FieldValue(field, true) == L"ON" ? 1 : 0;
        } else if (has(L"BPOW")) {
            channel->sensor.bridgePower = TokenCode(FieldValue(field, true), VoltCurrentTable);
        } else if (has(L"BVOLT")) {
            channel->sensor.bridgeVoltage = TokenCode(FieldValue(field, true), BridgeVoltageTable);
        } else if (has(L"APPCURR")) {
            const int code = TokenCode(FieldValue(field, true), CurrentRangeTable);
            if (unit->type == kx::kUnitCha) {
                channel->appliedCurrent = code;
            } else {
                channel->sensor.sensorWord = code;
            }
        } else if (has(L"MICSENS")) {
            const std::wstring value = FieldValue(field, true);
            if (value.find(L"DB") != std::wstring::npos) {
                channel->mic.micUnit = 1;
            } else if (value.find(L"MV") != std::wstring::npos) {
                channel->mic.micUnit = 2;
            }
            ParseScaledFixedText(value, channel->mic);
        } else if (has(L"SENSI")) {
            ParseSensitivityFixedText(FieldValue(field, true), *channel);
        } else if (has(L"MICLOSS")) {
            channel->mic.micLoss = kx::TruncToInt32(kx::ReadReal(FieldValue(field, true)) * 100.0);
        } else if (has(L"POLA")) {
            channel->sensor.polarity = TokenCode(FieldValue(field, true), PolarityTable);
        } else if (has(L"CO2CAL")) {
            const std::wstring value = FieldValue(field, true);
            if (value != L"NONE") unit->co2Calibration = TokenCode(value, OffOnTable);
        } else if (has(L"ATEMP")) {
            std::wstring value = FieldValue(field);
            if (value != L"NONE") {
                std::vector<std::wstring> items;
                SplitCommaList(items, value);
                if (!items.empty() && !items[0].empty()) unit->atemp = TokenCode(items[0], HiLoEdgeTable);
                if (items.size() > 1 && !items[1].empty()) s->SetAtempFromText(pos.unit, items[1]);
            }
        } else if (has(L"VOLT")) {
            const std::wstring value = FieldValue(field);
            if (value != L"NONE") s->SetAmpVolt(ch, IntOf(value));
        } else if (has(L"POWF")) {
            const std::wstring value = FieldValue(field);
            if (value != L"NONE") s->SetAmpPowf(ch, IntOf(value));
        } else if (has(L"SUBS")) {
            const std::wstring value = FieldValue(field, true);
            if (value != L"NONE") unit->detectionKind = TokenCode(value, DetectionKindTable);
        } else if (has(L"CLAMPM")) {
            const std::wstring value = FieldValue(field);
            if (value != L"NONE") s->SetOutputValue(ch, TokenCode(value, AcWiringTable));
        } else if (has(L"CFAC")) {
            std::wstring value = FieldValue(field);
            std::vector<std::wstring> items;
            SplitCommaList(items, value);
            if (!items.empty() && !items[0].empty()) {
                ParseFixed4Text(items[0], channel->sensor.calcInput);
                ParseFixed4Text(items[0], channel->sensor.rated);
            }
            if (items.size() > 1 && !items[1].empty()) {
                const std::wstring text = UnitTextToAscii(Unquoted(items[1]));
                channel->sensor.calcInput.unitText = text;
                channel->sensor.rated.unitText = text;
            }
        } else if (has(L"RATEDCAPA")) {
            std::wstring value = FieldValue(field);
            std::vector<std::wstring> items;
            SplitCommaList(items, value);
            if (!items.empty()) ParseRatedCapacityText(items[0], channel->sensor.rated);
            if (items.size() > 1) ParseRatedCapacityUnitText(Unquoted(items[1]), channel->sensor.rated);
        } else if (has(L"RATEDOUT")) {
            std::wstring value = FieldValue(field);
            std::vector<std::wstring> items;
            SplitCommaList(items, value);
            if (!items.empty()) ParseRatedOutputText(items[0], channel->sensor.rated);
            if (items.size() > 1) ParseRatedOutputUnitText(Unquoted(items[1]), channel->sensor.rated);
        } else if (has(L"RATEDUNIT")) {
            channel->sensor.rated.ratedWord = TokenCode(FieldValue(field), SensitivityUnitTable);
            stValue value(s);
            channel->sensor.calcInput.value = value.FormattedValueAsInt(ch);
        } else if (has(L"CAL")) {
            std::wstring value = FieldValue(field);
            std::vector<std::wstring> items;
            SplitCommaList(items, value);
            if (!items.empty()) channel->sensor.calcInput.value = ParseIntText(items[0]);
            if (items.size() > 1) ParseFixed4Text(items[1], channel->sensor.calcInput);
            if (items.size() > 2) channel->sensor.calcInput.unitText = UnitTextToAscii(Unquoted(items[2]));
        }
    }
    return 1;
}

int CSlaveCommand::ApplyAmpTypeReply(const std::wstring& field, int ch) {
    CSettingParam* s = Settings();
    if (!s || !Dispatcher()) return 0;
    s->SetUnitTypeIfUnset(ch, TokenCode(FieldValue(field), UnitTypeTable));
    return 1;
}

int CSlaveCommand::ApplyAmpRangeReply(const std::wstring& field, int ch) {
    CSettingParam* s = Settings();
    if (!s || !Dispatcher()) return 0;
    const int code = TokenCode(FieldValue(field), RangeTable);
    if (IsTempLike(ch)) {
        const stChannelPos pos = s->ToUnitChannel(ch);
        s->SetTempInputAt(pos.unit, pos.channel, code);
    } else {
        s->SetRange(ch, code);
    }
    return 1;
}

// ---- per-channel settings

int CSlaveCommand::GetAmpType(int ch, int& out, int read) {
    CSettingParam* s = Settings();
    out = 0;
    if (!StdGet(12, ch, read, [&](const stFunctionParam& o) { s->SetUnitTypeIfUnset(ch, o.code); })) return 0;
    out = UnitTypeOf(ch);
    return 1;
}

int CSlaveCommand::GetAmpInput(int ch, int& out, int read) {
    CSettingParam* s = Settings();
    out = 0;
    if (!StdGet(13, ch, read, [&](const stFunctionParam& o) { s->SetInputType(ch, o.code); })) return 0;
    out = s->GetInputType(ch);
    return 1;
}

int CSlaveCommand::PutAmpInput(int ch, int value) {
    CSettingParam* s = Settings();
    return StdReadBackPut(13, ch, value, 40, [&](int v) { s->SetInputType(ch, v); });
}

int CSlaveCommand::GetAmpRange(int ch, int& out, int inputType, int read) {
    CSettingParam* s = Settings();
    out = 0;
    if (IsBadChannel(ch) || !s) return 0;
    if (read == 1) {
        stFunctionParam inp;
        stFunctionParam o;
        PrepareChannel(inp, 3, ch);
        if (inputType == 0) {
            if (FunctionCall(kx::kCmdAmpChxInp, &inp, &o, 0) == 0) return 0;
            inputType = o.code;
        }
        if (FunctionCall(kx::kCmdAmpChxRang, &inp, &o, 0) == 0) return 0;
        if (kx::IsTemperatureInput(inputType)) {
            s->SetTempInput(ch, o.code);
        } else {
            s->SetRange(ch, o.code);
        }
    } else if (inputType == 0) {
        inputType = s->GetInputType(ch);
    }
    out = kx::IsTemperatureInput(inputType) ? s->GetTempInput(ch) : s->GetRange(ch);
    return 1;
}

int CSlaveCommand::PutAmpRange(int ch, int value) {
    CSettingParam* s = Settings();
    return StdReadBackPut(15, ch, value, 154, [&](int v) {
        if (IsTempLike(ch)) {
            s->SetTempInput(ch, v);
        } else {
            s->SetRange(ch, v);
        }
    });
}

int CSlaveCommand::GetAmpFilter(int ch, int& out, int, int read) {
    CSettingParam* s = Settings();
    out = 0;
    if (IsBadChannel(ch) || !s) return 0;
    if (read == 1) {
        stFunctionParam inp;
        stFunctionParam o;
        PrepareChannel(inp, 3, ch);
        if (FunctionCall(kx::kCmdAmpChxInp, &inp, &o, 0) == 0) return 0;
        if (FunctionCall(kx::kCmdAmpChxFilt, &inp, &o, 0) == 0) return 0;
        s->SetFilter(ch, o.code);
    }
    const stChannelSetting* c = AnalogChannel(ch);
    out = c ? c->filter : 0;
    return 1;
}

int CSlaveCommand::PutAmpFilter(int ch, int value) {
    CSettingParam* s = Settings();
    return StdPlainPut(17, ch, value, 154, [&](int v) { s->SetFilter(ch, v); });
}

int CSlaveCommand::ReadAmpHpf(int ch) {
    if (IsBadChannel(ch) || !Settings()) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    PrepareChannel(inp, 3, ch);
    if (FunctionCall(kx::kCmdAmpChxInp, &inp, &o, 0) == 0) return 0;
    if (FunctionCall(kx::kCmdAmpChxHpf, &inp, &o, 0) == 0) return 0;
    if (stChannelSetting* c = AnalogChannel(ch)) c->hpf = o.code;
    return 1;
}

int CSlaveCommand::PutAmpHpf(int ch, int value) {
    if (IsBadChannel(ch) || static_cast<unsigned>(value) > 154u || !Settings()) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    PrepareChannel(inp, 4, ch);
    inp.code = value;
    if (FunctionCall(kx::kCmdAmpChxHpf, &inp, &o, 0) == 0) return 0;
    if (stChannelSetting* c = AnalogChannel(ch)) c->hpf = o.code;
    return 1;
}

int CSlaveCommand::ExecAmpAutoZeroSet(int ch) {
    if (!Settings()) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    PrepareChannel(inp, 1, ch);
    return FunctionCall(kx::kCmdAmpChxAzeroSet, &inp, &o, 0) != 0 ? 1 : 0;
}

int CSlaveCommand::ExecAmpAutoZeroReset(int ch) {
    if (!Settings()) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    PrepareChannel(inp, 1, ch);
    return FunctionCall(kx::kCmdAmpChxAzeroRes, &inp, &o, 0) != 0 ? 1 : 0;
}

int CSlaveCommand::ReadAmpAutoZeroPoint(int ch) {
    CSettingParam* s = Settings();
    if (IsBadChannel(ch) || !s) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    PrepareChannel(inp, 3, ch);
    if (FunctionCall(kx::kCmdAmpChxAzerpPoint, &inp, &o, 0) == 0) return 0;
    s->SetAutoZeroPoint(ch, IntOf(o.str1));
    return 1;
}

int CSlaveCommand::GetAmpAutoZeroPoint(int ch, std::wstring& text) {
    text.clear();
    if (IsBadChannel(ch) || !Settings()) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    PrepareChannel(inp, 3, ch);
    if (FunctionCall(kx::kCmdAmpChxAzerpPoint, &inp, &o, 0) == 0) return 0;
    text = o.str1;
    for (size_t at = text.find(L"MV"); at != std::wstring::npos; at = text.find(L"MV", at + 2))
        text[at + 1] = L'V', text[at] = L'm';
    return 1;
}

int CSlaveCommand::PutAmpAutoBalance(int ch, int value) {
    if (IsBadChannel(ch) || !Settings()) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    PrepareChannel(inp, 1, ch);
    inp.code = value;
    if (FunctionCall(kx::kCmdAmpChxAbal, &inp, &o, 0) == 0) return 0;
    if (stChannelSetting* c = AnalogChannel(ch)) c->sensor.autoBalance = value;
    return 1;
}

int CSlaveCommand::PutAmpShuntCal(int ch, int value) {
    if (IsBadChannel(ch) || !Settings()) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    PrepareChannel(inp, 1, ch);
    inp.code = value;
    if (FunctionCall(kx::kCmdAmpChxShcal, &inp, &o, 0) == 0) return 0;
    if (stChannelSetting* c = AnalogChannel(ch)) c->sensor.shuntCal = value;
    return 1;
}

int CSlaveCommand::GetAmpShuntCal(int ch) {
    if (IsBadChannel(ch) || !Settings()) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    PrepareChannel(inp, 3, ch);
    if (FunctionCall(kx::kCmdAmpChxShcal, &inp, &o, 0) == 0) return 0;
    if (stChannelSetting* c = AnalogChannel(ch)) c->sensor.shuntCal = o.str1 == L"ON" ? 1 : 0;
    return 1;
}

int CSlaveCommand::PutAmpBridgeType(int ch, int value) {
    if (UnitTypeOf(ch) != kx::kUnitDcb) return 0;
    return StdPlainPut(26, ch, value, 4, [&](int v) {
        if (stChannelSetting* c = AnalogChannel(ch)) c->sensor.bridgeType = v;
    });
}

int CSlaveCommand::PutAmpWire(int ch, int value) {
    if (UnitTypeOf(ch) != kx::kUnitDcb) return 0;
    return StdPlainPut(27, ch, value, 6, [&](int v) {
        if (stChannelSetting* c = AnalogChannel(ch)) c->sensor.wireCount = v;
    });
}

int CSlaveCommand::GetAmpGageResistance(int ch, double& out) {
    out = 0;
    if (IsBadChannel(ch) || !Settings() || UnitTypeOf(ch) != kx::kUnitDcb) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    PrepareChannel(inp, 3, ch);
    const int id = InputTypeOf(ch) == kx::kInpStrainS ? 29 : 28;
    if (FunctionCall(id, &inp, &o, 0) == 0) return 0;
    stChannelSetting* c = AnalogChannel(ch);
    if (!c) return 0;
    c->sensor.gageResistance = IntOf(o.str1);
    out = c->sensor.gageResistance;
    return 1;
}

int CSlaveCommand::PutAmpGageResistance(double value, int ch) {
    if (IsBadChannel(ch) || !Settings() || UnitTypeOf(ch) != kx::kUnitDcb) return 0;
    stFunctionParam inp;
    PrepareChannel(inp, 2, ch);
    inp.str2 = kx::DecimalText(kx::TruncToInt32(value));
    const int id = InputTypeOf(ch) == kx::kInpStrainS ? 29 : 28;
    if (FunctionCall(id, &inp, nullptr, 0) == 0) return 0;
    if (stChannelSetting* c = AnalogChannel(ch)) c->sensor.gageResistance = value;
    return 1;
}

int CSlaveCommand::GetAmpTeds(int ch) {
    CSettingParam* s = Settings();
    if (IsBadChannel(ch) || !s) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    PrepareChannel(inp, 3, ch);
    if (FunctionCall(kx::kCmdAmpChxTedsSet, &inp, &o, 0) == 0) return 0;
    s->ChannelFlagRef(ch) = o.str1 == L"ON" ? 1 : 0;
    return 1;
}

int CSlaveCommand::PutAmpBridgePower(int ch, int value) {
    if (UnitTypeOf(ch) != kx::kUnitDcb) return 0;
    return StdPlainPut(34, ch, value, 3, [&](int v) {
        if (stChannelSetting* c = AnalogChannel(ch)) c->sensor.bridgePower = v;
    });
}

int CSlaveCommand::GetAmpBridgeVoltage(int ch) {
    if (IsBadChannel(ch) || !Settings() || UnitTypeOf(ch) != kx::kUnitDcb) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    PrepareChannel(inp, 3, ch);
    if (FunctionCall(kx::kCmdAmpChxBvolt, &inp, &o, 0) == 0) return 0;
    if (stChannelSetting* c = AnalogChannel(ch)) c->sensor.bridgeVoltage = o.code;
    return 1;
}

int CSlaveCommand::PutAmpBridgeVoltage(int ch, int value) {
    if (UnitTypeOf(ch) != kx::kUnitDcb) return 0;
    return StdPlainPut(35, ch, value, 6, [&](int v) {
        int range = 0;
        GetAmpRange(ch, range, 0, 1);
        if (stChannelSetting* c = AnalogChannel(ch)) c->sensor.bridgeVoltage = v;
    });
}

int CSlaveCommand::PutAmpAppliedCurrent(int ch, int value) {
    if (UnitTypeOf(ch) != kx::kUnitCha) return 0;
    return StdPlainPut(36, ch, value, 11, [&](int v) {
        if (stChannelSetting* c = AnalogChannel(ch)) c->appliedCurrent = v;
    });
}

int CSlaveCommand::GetAmpSensitivity(int ch) {
    if (IsBadChannel(ch) || !Settings() || UnitTypeOf(ch) != kx::kUnitCha) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    PrepareChannel(inp, 3, ch);
    if (FunctionCall(kx::kCmdAmpChxSensi, &inp, &o, 0) == 0) return 0;
    if (stChannelSetting* c = AnalogChannel(ch)) ParseSensitivityFixedText(o.str1, *c);
    return 1;
}

int CSlaveCommand::PutAmpSensitivity(int ch, int value) {
    if (IsBadChannel(ch) || !Settings() || UnitTypeOf(ch) != kx::kUnitCha) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    PrepareChannel(inp, 4, ch);
    inp.str2 = PointText(kx::FormatFixed(value / 10000.0, 4));
    if (FunctionCall(kx::kCmdAmpChxSensi, &inp, &o, 0) == 0) return 0;
    if (stChannelSetting* c = AnalogChannel(ch)) {
        ParseSensitivityFixedText(o.str1, *c);
        c->sensitivity = value;
    }
    return 1;
}

int CSlaveCommand::GetAmpCal(int ch, stBridgeCalcInput& calc, int read) {
    stChannelSetting* c = AnalogChannel(ch);
    if (IsBadChannel(ch) || !c || UnitTypeOf(ch) != kx::kUnitDcb) return 0;
    if (read == 1) {
        stFunctionParam inp;
        stFunctionParam o;
        PrepareChannel(inp, 3, ch);
        if (FunctionCall(kx::kCmdAmpChxCalc, &inp, &o, 0) == 0) {
            calc = c->sensor.calcInput;
            return 0;
        }
        stBridgeCalcInput value = c->sensor.calcInput;
        value.value = ParseIntText(o.str1);
        ParseFixed4Text(o.str2, value);
        value.unitText = UnitTextToAscii(o.str3);
        c->sensor.calcInput = value;
    }
    calc = c->sensor.calcInput;
    return 1;
}

int CSlaveCommand::PutAmpCal(int ch, const stBridgeCalcInput& calc) {
    stChannelSetting* c = AnalogChannel(ch);
    if (IsBadChannel(ch) || !c || UnitTypeOf(ch) != kx::kUnitDcb) return 0;
    stFunctionParam inp;
    PrepareChannel(inp, 2, ch);
    inp.str1 = PointTextIfComma(kx::DecimalText(calc.value));
    inp.str2 = PointTextIfComma(FormatFixed4Member(calc));
    inp.str3 = calc.unitText;
    if (FunctionCall(kx::kCmdAmpChxCalc, &inp, nullptr, 0) == 0) return 0;
    c->sensor.calcInput = calc;
    c->scaling.unitText = calc.unitText;
    return 1;
}

int CSlaveCommand::PutAmpPolarity(int ch, int value) {
    if (UnitTypeOf(ch) != kx::kUnitDcb) return 0;
    return StdPlainPut(43, ch, value, 0xFFFFFFFFu, [&](int v) {
        if (stChannelSetting* c = AnalogChannel(ch)) c->sensor.polarity = v;
    });
}

// ---- span

int CSlaveCommand::RefreshSpan(int ch) {
    LimitPair scratch;
    return GetSpan(ch, scratch, 1);
}

namespace {

void StoreSpan(CSettingParam& s, int ch, const LimitPair& pair) {
    if (kx::IsTemperatureInput(s.GetInputType(ch))) {
        s.SetTempSpan(ch, pair.first, pair.second);
    } else {
        s.SetSpan(ch, pair.first, pair.second);
    }
}

LimitPair StoredSpan(const CSettingParam& s, int ch) {
    return kx::IsTemperatureInput(s.GetInputType(ch)) ? s.GetTempSpan(ch) : s.GetSpan(ch);
}

}  // namespace

int CSlaveCommand::GetSpan(int ch, LimitPair& pair, int read) {
    CSettingParam* s = Settings();
    if (IsBadChannel(ch)) return 0;
    if (!s) {
        pair = {0, 0};
        return 0;
    }
    if (read == 1) {
        stFunctionParam inp;
        stFunctionParam o;
        PrepareChannel(inp, 3, ch);
        LimitPair read2;
        if (FunctionCall(kx::kCmdSpanChxVal, &inp, &o, 0) == 1) {
            read2 = kx::SpanFromLogger(IntOf(o.str1), IntOf(o.str2));
        } else {
            if (FunctionCall(kx::kCmdSpanChxSet, &inp, &o, 0) == 0) return 0;
            stValue value(s);
            value.TextToRaw(ch, o.str1, read2.second, 0);
            value.TextToRaw(ch, o.str2, read2.first, 0);
        }
        StoreSpan(*s, ch, read2);
    }
    pair = StoredSpan(*s, ch);
    return 1;
}

int CSlaveCommand::PutSpan(int ch, int32_t upper, int32_t lower, int queued) {
    if (queued == 1) return QueueSpan(ch, upper, lower);
    CSettingParam* s = Settings();
    if (IsBadChannel(ch) || !s) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    PrepareChannel(inp, 4, ch);
    inp.str1 = kx::DecimalText(lower);
    inp.str2 = kx::DecimalText(upper);
    LimitPair pair{upper, lower};
    if (FunctionCall(kx::kCmdSpanChxVal, &inp, &o, 0) == 1) {
        pair = kx::SpanFromLogger(IntOf(o.str1), IntOf(o.str2));
    } else {
        stValue value(s);
        value.FormatChannelValue(ch, lower, inp.str1, 1, 1);
        value.FormatChannelValue(ch, upper, inp.str2, 1, 1);
        inp.str1 = PointTextIfComma(inp.str1);
        inp.str2 = PointTextIfComma(inp.str2);
        if (FunctionCall(kx::kCmdSpanChxSet, &inp, &o, 0) != 1) return 0;  // neither command took the span
        value.TextToRaw(ch, o.str1, pair.second, 0);
        value.TextToRaw(ch, o.str2, pair.first, 0);
    }
    StoreSpan(*s, ch, pair);
    return 1;
}

int CSlaveCommand::PutSpanValue(int ch, const std::wstring& upper, const std::wstring& lower) {
    CSettingParam* s = Settings();
    if (IsBadChannel(ch) || !s) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    PrepareChannel(inp, 4, ch);
    inp.str1 = PointTextIfComma(lower);
    inp.str2 = PointTextIfComma(upper);
    if (FunctionCall(kx::kCmdSpanChxVal, &inp, &o, 0) != 1) return 0;
    StoreSpan(*s, ch, kx::SpanFromLogger(IntOf(o.str1), IntOf(o.str2)));
    return 1;
}

int CSlaveCommand::QueueSpan(int ch, int32_t upper, int32_t lower) {
    CSettingParam* s = Settings();
    if (IsBadChannel(ch) || !s || !owner) return 0;
    auto inp = std::make_unique<stFunctionParam>();
    auto out = std::make_unique<stFunctionParam>();
    PrepareChannel(*inp, 4, ch);
    int id = 57;
    if (owner->IsCommandSupported(57)) {
        inp->str1 = kx::DecimalText(lower);
        inp->str2 = kx::DecimalText(upper);
    } else {
        id = 56;
        stValue value(s);
        value.FormatChannelValue(ch, lower, inp->str1, 1, 1);
        value.FormatChannelValue(ch, upper, inp->str2, 1, 1);
        inp->str1 = PointTextIfComma(inp->str1);
        inp->str2 = PointTextIfComma(inp->str2);
    }
    out->str1 = inp->str1;
    out->str2 = inp->str2;
    return owner->QueueCommand(id, kx::kCmdFuncNop, std::move(inp), std::move(out), 0, 0, 1) ? 1 : 0;
}

// ---- scaling

int CSlaveCommand::GetScalingFunction(int ch, int& out, int read) {
    CSettingParam* s = Settings();
    out = 0;
    if (!StdGet(58, ch, read, [&](const stFunctionParam& o) {
            const stChannelPos pos = s->ToUnitChannel(ch);
            s->SetScalingFunction(pos.unit, pos.channel, o.code);
        }))
        return 0;
    out = s->GetScalingFunction(ch);
    return 1;
}

int CSlaveCommand::PutScalingFunction(int ch, int value) {
    CSettingParam* s = Settings();
    if (IsBadChannel(ch) || (value != 1 && value != 2) || !s) return 0;
    int oldFunction = 0;
    GetScalingFunction(ch, oldFunction, 0);
    stScaleSpan current;
    GetScaling(ch, current, 0);
    stFunctionParam inp;
    PrepareChannel(inp, 2, ch);
    inp.code = value;
    if (FunctionCall(kx::kCmdScalChxFunc, &inp, nullptr, 0) == 0) return 0;
    s->SetScalingFunctionFlat(ch, value);
    ApplyScalingChange(ch, value, oldFunction, current, current);
    s->SetScalingFunctionFlat(ch, value);
    return 1;
}

int CSlaveCommand::RefreshScaling(int ch) {
    stScaleSpan scratch;
    return GetScaling(ch, scratch, 1);
}

namespace {

// A scaling record from the value form of the reply (id 60).
stScaleSpan ScalingFromValues(const stFunctionParam& o, int32_t flag) {
    stScaleSpan r;
    r.inputHigh = IntOf(o.str1);
    r.inputLow = IntOf(o.str2);
    r.scaleHigh = IntOf(o.str3);
    r.scaleLow = IntOf(o.str4);
    r.decimals = IntOf(o.str5);
    r.flag = flag;
    r.unitText = UnitText8(o.str6);
    return r;
}

// A number text as an integer of its digits and its count of decimals ("-1.50" gives -150 and 2).
int32_t DecimalDigits(const std::wstring& text, int& decimals) {
    int64_t value = 0;
    bool negative = false;
    bool mark = false;
    decimals = 0;
    for (wchar_t c : text) {
        if (c == L' ' || c == L'"' || c == L'+') continue;
        if (c == L'-') {
            negative = true;
        } else if (c == L'.' || c == L',') {
            if (mark) break;
            mark = true;
        } else if (c >= L'0' && c <= L'9') {
            if (value < 100000000000LL) value = value * 10 + (c - L'0');
            if (mark) ++decimals;
        } else {
            break;
        }
    }
    return kx::SaturateInt32(negative ? -value : value);
}

// A scaling record from the text form of the reply (id 59).
stScaleSpan ScalingFromTexts(CSettingParam* s, int ch, const stFunctionParam& o, int32_t flag) {
    stScaleSpan r;
    stValue value(s);
    std::wstring t1 = o.str1;
    std::wstring t2 = o.str2;
    value.ParseValueText(ch, t1, r.inputHigh, 0);
    value.ParseValueText(ch, t2, r.inputLow, 0);
    int decimals = 0;
    int lowDecimals = 0;
    r.scaleHigh = DecimalDigits(o.str3, decimals);
    r.scaleLow = DecimalDigits(o.str4, lowDecimals);
    // Both points at the decimals of the first.
    for (; lowDecimals < decimals; ++lowDecimals) r.scaleLow = kx::SaturateInt32(int64_t{r.scaleLow} * 10);
    r.decimals = decimals;
    r.flag = flag;
    r.unitText = UnitText8(o.str5);
    return r;
}

}  // namespace

int CSlaveCommand::GetScaling(int ch, stScaleSpan& record, int read) {
    CSettingParam* s = Settings();
    if (IsBadChannel(ch) || !s) {
        record = stScaleSpan{0, 0, 0, 0, 0, L"", 0};
        return 0;
    }
    if (read == 1) {
        stFunctionParam inp;
        stFunctionParam o;
        PrepareChannel(inp, 3, ch);
        const int32_t flag = s->GetScaling(ch).flag;
        stScaleSpan r;
        if (FunctionCall(kx::kCmdScalChxVal, &inp, &o, 0) == 1) {
            r = ScalingFromValues(o, flag);
        } else {
            if (FunctionCall(kx::kCmdScalChxSet, &inp, &o, 0) == 0) return 0;
            r = ScalingFromTexts(s, ch, o, flag);
        }
        s->SetScaling(ch, r);
    }
    record = s->GetScaling(ch);
    return 1;
}

stScaleSpan CSlaveCommand::ScalingFromReplyTexts(int ch, const stFunctionParam& reply, int32_t flag) {
    return ScalingFromTexts(Settings(), ch, reply, flag);
}

int CSlaveCommand::PutScaling(int ch, const stScaleSpan& record) {
    CSettingParam* s = Settings();
    if (IsBadChannel(ch) || !s) return 0;
    stScaleSpan current;
    GetScaling(ch, current, 0);
    int function = 0;
    GetScalingFunction(ch, function, 0);
    stFunctionParam inp;
    stFunctionParam o;
    PrepareChannel(inp, 4, ch);
    inp.str1 = kx::DecimalText(record.inputHigh);
    inp.str2 = kx::DecimalText(record.inputLow);
    inp.str3 = kx::DecimalText(record.scaleHigh);
    inp.str4 = kx::DecimalText(record.scaleLow);
    inp.str5 = kx::DecimalText(record.decimals);
    inp.str6 = record.unitText;
    stScaleSpan fresh;
    if (FunctionCall(kx::kCmdScalChxVal, &inp, &o, 0) == 1) {
        fresh = ScalingFromValues(o, current.flag);
    } else {
        stValue value(s);
        value.FormatMeasuredValue(ch, record.inputHigh, inp.str1, 0, 1);
        value.FormatMeasuredValue(ch, record.inputLow, inp.str2, 0, 1);
        value.FormatIntValue(1, record.decimals, record.scaleHigh, inp.str3, 100000, -100000);
        value.FormatIntValue(1, record.decimals, record.scaleLow, inp.str4, 100000, -100000);
        inp.str1 = PointTextIfComma(inp.str1);
        inp.str2 = PointTextIfComma(inp.str2);
        inp.str3 = PointTextIfComma(inp.str3);
        inp.str4 = PointTextIfComma(inp.str4);
        inp.str5 = record.unitText;
        inp.str6.clear();
        if (FunctionCall(kx::kCmdScalChxSet, &inp, &o, 0) == 0) return 0;
        fresh = ScalingFromTexts(s, ch, o, current.flag);
    }
    ApplyScalingChange(ch, function, function, fresh, current);
    s->SetScaling(ch, fresh);
    return 1;
}

int CSlaveCommand::ApplyScalingChange(int ch, int newFunction, int oldFunction, const stScaleSpan& newScaling,
                                      const stScaleSpan& oldScaling) {
    CSettingParam* s = Settings();
    if (!s) return 0;
    PauseFreeRun();
    const bool temp = IsTempLike(ch);
    const stChannelPos pos = s->ToUnitChannel(ch);
    const double limit = static_cast<double>(s->GetScaleLimits(pos).first);
    auto line = [&](const stScaleSpan& sc, double& gain, double& offset) {
        kx::ScalingPoints p{sc.inputHigh, sc.inputLow, sc.scaleHigh, sc.scaleLow};
        GainOffsetFromPoints(p, gain, limit, offset);
    };
    double newGain = 1, newOffset = 0, oldGain = 1, oldOffset = 0;
    line(newScaling, newGain, newOffset);
    line(oldScaling, oldGain, oldOffset);
    auto back = [&](int32_t v) {
        return std::clamp(kx::TruncToInt32(ScaleToGrid(v, oldGain, oldOffset)), -20000, 20000);
    };
    auto forward = [&](int32_t v) {
        return std::clamp(ScaleWithLimits(v, newGain, newOffset), -100000, 100000);
    };
    LimitPair span;
    GetSpan(ch, span, 0);
    if (newFunction == 2 && oldFunction == 2 && (newGain != oldGain || newOffset != oldOffset)) {
        PutSpan(ch, forward(back(span.first)), forward(back(span.second)), 0);
    } else if (newFunction == 2 && oldFunction == 1) {
        PutSpan(ch, forward(span.first), forward(span.second), 0);
        // A level that lands on a clamp is the clamp taken back through the new line.
        auto level = [&](int32_t v) {
            const int32_t f = forward(v);
            if (f == 100000 || f == -100000) return kx::TruncToInt32(ScaleToGrid(f, newGain, newOffset));
            return f;
        };
        for (int index = 0; index <= 1; ++index) {
            stTrigCondition t;
            GetTrigChannelCondition(index, ch, t, 0);
            if (temp) {
                t.level4 = level(t.level4), t.level5 = level(t.level5), t.level6 = level(t.level6);
            } else {
                t.level1 = level(t.level1), t.level2 = level(t.level2), t.level3 = level(t.level3);
            }
            PutTrigChannelCondition(index, ch, t);
        }
        stAlarmCondition a;
        GetAlarmChannelCondition(ch, a, 0);
        if (temp) {
            a.level4 = level(a.level4), a.level5 = level(a.level5), a.level6 = level(a.level6);
        } else {
            a.level1 = level(a.level1), a.level2 = level(a.level2), a.level3 = level(a.level3);
        }
        PutAlarmChannelCondition(ch, a);
    } else if (newFunction == 1 && oldFunction == 2) {
        PutSpan(ch, back(span.first), back(span.second), 0);
    }
    RestartFreeRun();
    return 1;
}

int CSlaveCommand::ReadScalingInteg(int ch) {
    if (IsBadChannel(ch) || !Settings()) return 0;
    if (UnitTypeOf(ch) != kx::kUnitCha) return 1;
    stFunctionParam inp;
    stFunctionParam o;
    PrepareChannel(inp, 3, ch);
    if (FunctionCall(kx::kCmdScalChxInteg, &inp, &o, 0) == 0) return 0;
    if (stChannelSetting* c = AnalogChannel(ch)) c->scaling.flag = o.code;
    return 1;
}

int CSlaveCommand::PutScalingInteg(int ch, int value) {
    if (UnitTypeOf(ch) != kx::kUnitCha) return 0;
    return StdPlainPut(61, ch, value, 0xFFFFFFFFu, [&](int v) {
        if (stChannelSetting* c = AnalogChannel(ch)) c->scaling.flag = v;
    });
}

// ---- annotation and colour

int CSlaveCommand::RefreshAnnotation(int ch) {
    std::wstring scratch;
    return GetAnnotation(ch, scratch, 1);
}

int CSlaveCommand::GetAnnotation(int ch, std::wstring& text, int read) {
    CSettingParam* s = Settings();
    text.clear();
    if (!StdGet(53, ch, read, [&](const stFunctionParam& o) { s->SetAnnotation(ch, o.str1); })) return 0;
    text = s->GetAnnotation(ch);
    return 1;
}

int CSlaveCommand::PutAnnotation(int ch, const std::wstring& text) {
    CSettingParam* s = Settings();
    if (IsBadChannel(ch) || !s) return 0;
    stFunctionParam inp;
    PrepareChannel(inp, 2, ch);
    inp.str1 = text;
    // An empty annotation clears the logger's as an empty quoted text; without one the command has no
    // argument and is never sent.
    if (text.empty()) inp.str2 = L"\"\"";
    if (FunctionCall(kx::kCmdAnnChxStr, &inp, nullptr, 0) == 0) return 0;
    s->SetAnnotation(ch, text);
    return 1;
}

namespace {

stRgb ColourFromReply(const stFunctionParam& o) {
    auto part = [](const std::wstring& t) { return static_cast<uint8_t>((IntOf(t) & 0x1F) << 3); };
    return stRgb{part(o.str1), part(o.str2), part(o.str3)};
}

void ColourTexts(stFunctionParam& inp, stRgb c) {
    inp.str1 = kx::DecimalText(c.red >> 3);
    inp.str2 = kx::DecimalText(c.green >> 3);
    inp.str3 = kx::DecimalText(c.blue >> 3);
}

stRgb ColourOf(uint32_t colour) {
    return stRgb{static_cast<uint8_t>(colour & 0xFF),
                 static_cast<uint8_t>((colour >> 8) & 0xFF),
                 static_cast<uint8_t>((colour >> 16) & 0xFF)};
}

}  // namespace

int CSlaveCommand::GetChannelColor(int ch, stRgb& rgb, int read) {
    CSettingParam* s = Settings();
    if (!StdGet(128, ch, read, [&](const stFunctionParam& o) { s->SetChannelColor(ch, ColourFromReply(o)); }))
        return 0;
    rgb = s->GetChannelColor(ch);
    return 1;
}

int CSlaveCommand::PutChannelColor(int ch, uint32_t colour) {
    CSettingParam* s = Settings();
    if (IsBadChannel(ch) || !s) return 0;
    stRgb c = ColourOf(colour);
    // Red 255 with green 1 marks white when blue is 255.
    if (c.red == 255 && c.green == 1 && c.blue == 255) c.green = 255;
    stFunctionParam inp;
    PrepareChannel(inp, 2, ch);
    ColourTexts(inp, c);
    if (FunctionCall(kx::kCmdFormChxCol, &inp, nullptr, 0) == 0) return 0;
    s->SetChannelColor(ch, c);
    return 1;
}
