// Trigger, timer, alarm and mark operations. The level conditions of analog channels use the value
// form of their command and fall back to the text form; temperature inputs keep tenths.
#include <algorithm>

#include "commands/SlaveCommand.h"
#include "core/values/NumberText.h"
#include "core/values/TimeText.h"
#include "core/values/Value.h"
#include "devicelink/dispatch/ReplyText.h"
#include "settings/ValueTexts.h"
#include "vocabulary/CommandIds.h"
#include "vocabulary/VocabularyTables.h"

namespace {

// Reads and writes the logger's trigger, timer, alarm and mark settings and keeps the cached
// settings in step with them. Getters with a read argument query the logger when it is 1 and
// otherwise answer from the cache. Setters that send a command change the cache after it
// succeeded, so a refusal leaves the last known value. In the request, form 3 is a query, form 2 a
// set without a reply record and form 4 a set with one. Analog triggers and alarms share
// ReadLevelCondition and SendLevelCondition; pulse replies share PulseLevelsFromReply.
bool IsRangeMark(const std::wstring& text) {
    return text == L"+++++++" || text == L"-------";
}

// Addresses a numbered item instead of a channel: the number travels in index2 and channel is -1.
// An index of -1 stands for no number either, as in PutPreTrigger.
void SetNumber(stFunctionParam& inp, int index) {
    inp.channel = -1;
    inp.index2 = index;
}

}  // namespace

// The repeat setting in force: with dualSampling 2 it is dualTrigRepeat, otherwise trigRepeat.
// With dualSampling 2, dualTrigRepeat 1 and trigRepeat 2 the answer is 1. The trigger source
// methods depend on it, since it decides whether a date source holds a full date or a time of day.
int CSlaveCommand::RepeatSwitch() const {
    const stDeviceSetting* r = Record();
    if (!r) return 0;
    return r->dualSampling == 2 ? r->dualTrigRepeat : r->trigRepeat;
}

// ---- pre-trigger, repeat, combination

int CSlaveCommand::GetPreTrigger(int& out, int read) {
    stDeviceSetting* r = Record();
    // Cleared before the first check, so each failing path hands back 0 while the cached value
    // stays as it was.
    out = 0;
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (QueryNoChannel(kx::kCmdTrigPret, o) == 0) return 0;
        r->preTrigger = kx::ReadInt(o.str1);
    }
    out = r->preTrigger;
    return 1;
}

int CSlaveCommand::PutPreTrigger(int value) {
    stDeviceSetting* r = Record();
    if (!r || value < 0) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    inp.form = 4;
    SetNumber(inp, -1);
    inp.str1 = kx::DecimalText(value);
    if (FunctionCall(kx::kCmdTrigPret, &inp, &o, 0) == 0) return 0;
    // Caches the value from the logger's reply, not the one asked for, so a value the logger
    // adjusted is kept as adjusted.
    r->preTrigger = kx::ReadInt(o.str1);
    return 1;
}

int CSlaveCommand::GetTrigRepeat(int& out, int read) {
    stDeviceSetting* r = Record();
    out = 0;
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (QueryNoChannel(kx::kCmdTrigRep, o) == 0) return 0;
        r->trigRepeat = o.code;
    }
    out = RepeatSwitch();
    return 1;
}

int CSlaveCommand::PutTrigRepeat(int value) {
    stDeviceSetting* r = Record();
    // 1 is off and 2 is on, matching the OFF and ON words that go with the trigger source; other
    // values are refused before anything is sent.
    if (!r || (value != 1 && value != 2)) return 0;
    stFunctionParam inp;
    inp.code = value;
    if (SetNoChannel(kx::kCmdTrigRep, inp) == 0) return 0;
    r->trigRepeat = value;
    return 1;
}

int CSlaveCommand::GetTrigRepeatTime(int& repeat, int64_t& time, int read) {
    stDeviceSetting* r = Record();
    repeat = 0;
    time = 0;
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (QueryNoChannel(kx::kCmdTrigRepTime, o) == 0) return 0;
        r->trigRepeat = o.code;
        // The time counts with the repeat on (code 2) and is never negative: code 2 with "60"
        // stores 60, code 2 with "-5" stores 0, and code 1 stores 0 whatever the text says.
        r->trigRepeatTime = o.code == 2 ? std::max<int64_t>(kx::ReadInt64(o.str1), 0) : 0;
    }
    repeat = RepeatSwitch();
    time = r->trigRepeatTime;
    return 1;
}

int CSlaveCommand::PutTrigRepeatTime(int repeat, int64_t time) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    // The command carries a 32-bit number of seconds, so times up to 2147483647 go out unchanged;
    // 3600 is sent as "3600S".
    const int32_t low = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(time)));
    stFunctionParam inp;
    stFunctionParam o;
    inp.form = 4;
    SetNumber(inp, -1);
    inp.code = repeat;
    inp.str2 = kx::DecimalText(low) + L"S";
    const int result = FunctionCall(kx::kCmdTrigRepTime, &inp, &o, 0);
    if (result == 0) {
        WriteLinkLog(L" CSlaveCommand::PutTrigRepeatTime() Failure");
        return 0;
    }
    WriteLinkLog(L" CSlaveCommand::PutTrigRepeatTime() success (SetTime=" + kx::DecimalText(low) + L")\n");
    r->trigRepeat = repeat;
    r->trigRepeatTime = time;
    return result;
}

// Puts a repeat time at or above kLongRepeatTime back to 0 on models whose settings row asks for
// it, and leaves the repeat switch as it is. It judges by the cached time, so the time must have
// been read before. 1 also means there was nothing to reset.
int CSlaveCommand::ResetLongTrigRepeatTime() {
    const stDeviceSetting* r = Record();
    if (!r || !SettingsModelRow().resetsLongRepeatTime) return 1;
    if (r->trigRepeatTime < kx::kLongRepeatTime) return 1;
    return PutTrigRepeatTime(RepeatSwitch(), 0);
}

int CSlaveCommand::GetTrigRepeatMode(int& out, int read) {
    stDeviceSetting* r = Record();
    out = 0;
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (QueryNoChannel(kx::kCmdReigRepMode, o) == 0) return 0;
        r->repeatMode = o.code;
    }
    out = r->repeatMode;
    return 1;
}

int CSlaveCommand::PutTrigRepeatMode(int value) {
    stDeviceSetting* r = Record();
    if (!r || (value != 1 && value != 2)) return 0;
    stFunctionParam inp;
    inp.code = value;
    if (SetNoChannel(kx::kCmdReigRepMode, inp) == 0) return 0;
    r->repeatMode = value;
    return 1;
}

int CSlaveCommand::GetPreTriggerMode(int& out, int read) {
    stDeviceSetting* r = Record();
    out = 0;
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (QueryNoChannel(kx::kCmdTrigPretMode, o) == 0) return 0;
        r->preTriggerMode = o.code;
    }
    out = r->preTriggerMode;
    return 1;
}

int CSlaveCommand::PutPreTriggerMode(int value) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    stFunctionParam inp;
    inp.code = value;
    if (SetNoChannel(kx::kCmdTrigPretMode, inp) == 0) return 0;
    r->preTriggerMode = value;
    return 1;
}

// Has no read argument and asks the logger on each call. A bad index gives out 0, but a failed
// query leaves out untouched.
int CSlaveCommand::GetTrigCombination(int index, int& out) {
    stDeviceSetting* r = Record();
    if (!r || index < 0 || index > 1) {
        out = 0;
        return 0;
    }
    stFunctionParam inp;
    stFunctionParam o;
    inp.form = 3;
    SetNumber(inp, index);
    if (FunctionCall(kx::kCmdTrigSsComb, &inp, &o, 0) == 0) return 0;
    r->trigCombination[index] = o.code;
    out = o.code;
    return 1;
}

int CSlaveCommand::PutTrigCombination(int index, int rule) {
    stDeviceSetting* r = Record();
    if (!r || index < 0 || index > 1 || rule <= 0) return 0;
    stFunctionParam inp;
    inp.form = 2;
    SetNumber(inp, index);
    inp.code = rule;
    if (FunctionCall(kx::kCmdTrigSsComb, &inp, nullptr, 0) == 0) return 0;
    r->trigCombination[index] = rule;
    return 1;
}

int CSlaveCommand::GetTrigDateRepeat(int index, int& out, int read) {
    stDeviceSetting* r = Record();
    out = 0;
    if (!r || index < 0 || index > 1) return 0;
    if (read == 1) {
        stFunctionParam inp;
        stFunctionParam o;
        inp.form = 3;
        SetNumber(inp, index);
        if (FunctionCall(kx::kCmdTrigCondDater, &inp, &o, 0) == 0) return 0;
        r->trigDateRepeat[index] = o.code;
    }
    out = r->trigDateRepeat[index];
    return 1;
}

int CSlaveCommand::PutTrigDateRepeat(int index, int code) {
    stDeviceSetting* r = Record();
    if (!r || index < 0 || index > 1 || code <= 0) return 0;
    stFunctionParam inp;
    inp.form = 2;
    SetNumber(inp, index);
    inp.code = code;
    if (FunctionCall(kx::kCmdTrigCondDater, &inp, nullptr, 0) == 0) return 0;
    r->trigDateRepeat[index] = code;
    return 1;
}

// Sends nothing: it copies the cached date into a scratch value and so answers merely whether the
// record exists and the index is 0 or 1.
int CSlaveCommand::RefreshTrigDateTime(int index) {
    stSystemTime scratch;
    return GetTrigDateTime(index, scratch);
}

// Works on the settings record alone, as does SetTrigDateTime; neither exchanges anything with the
// logger. On failure out is left as it was.
int CSlaveCommand::GetTrigDateTime(int index, stSystemTime& out) {
    const stDeviceSetting* r = Record();
    if (!r || index < 0 || index > 1) return 0;
    out = r->trigDateTime[index];
    return 1;
}

int CSlaveCommand::SetTrigDateTime(int index, const stSystemTime& value) {
    stDeviceSetting* r = Record();
    if (!r || index < 0 || index > 1) return 0;
    r->trigDateTime[index] = value;
    return 1;
}

// ---- trigger source

int CSlaveCommand::GetTrigSource(int index, stTrigSource& record, int read) {
    return ReadTrigSource(index, record, read, RepeatSwitch());
}

// The repeat value comes in as an argument because it changes both the query (OFF or ON) and the
// way a date source is parsed. A bad index clears the record, while a failed query or parse leaves
// it and the cache untouched.
int CSlaveCommand::ReadTrigSource(int index, stTrigSource& record, int read, int repeat) {
    CSettingParam* s = Settings();
    if (!s || index < 0 || index > 1) {
        record = stTrigSource{};
        return 0;
    }
    if (read == 1) {
        stFunctionParam inp;
        stFunctionParam o;
        inp.form = 3;
        SetNumber(inp, index);
        inp.str3 = repeat == 1 ? L"OFF" : L"ON";
        if (FunctionCall(kx::kCmdTrigSsSour, &inp, &o, 0) == 0) return 0;
        // Starts from an empty record, so the fields of a former source do not linger: after a
        // change from source 6 to 4 the old weekday and time are gone.
        stTrigSource fresh;
        fresh.source = o.code;
        // A date or time that does not parse is no reading: the cached source stays.
        switch (o.code) {
            case 3:
                if (!ParseDateSource(index, o.str1, repeat, fresh)) return 0;
                break;
            case 4:
                fresh.alarmTarget = FindTableRowByToken(std::wstring_view(o.str1), AlarmTargetTable).code;
                break;
            case 6:
                // Keeps the low byte of the number; 2 stays 2 and 258 would also become 2.
                fresh.weekday = kx::ReadInt(o.str1) & 0xFF;
                if (ParseTimeText(o.str2, fresh.weekTime) == 0) return 0;
                break;
            case 7:
                fresh.timeValue = kx::ReadInt(o.str1);
                break;
            default:
                break;
        }
        s->SetTrigSource(index, fresh);
    }
    // Taken from the settings in both cases, so a fresh read and a cached answer reach the caller
    // by the same path.
    record = s->GetTrigSource(index);
    return 1;
}

// The counterpart of ParseDateSource: repeat 1 uses the full date and time in dateTime, any other
// value the time of day in timeOfDay. Both must choose by the same rule, or a written source would
// be read back into the wrong field.
std::wstring CSlaveCommand::FormatDateSource(int, const stTrigSource& record, int repeat) {
    std::wstring text;
    if (repeat == 1) {
        FormatFileTime(record.dateTime, text);
    } else {
        FormatFileTimeHms(record.timeOfDay, text);
    }
    return text;
}

// Fills one of the two time fields and leaves the other at the caller's value. False means the
// text did not parse, and ReadTrigSource then drops the whole reading.
bool CSlaveCommand::ParseDateSource(int, const std::wstring& text, int repeat, stTrigSource& record) {
    return (repeat == 1 ? ParseDateTimeText(text, record.dateTime) : ParseTimeText(text, record.timeOfDay)) !=
           0;
}

// The return value speaks for the combination rule alone. When the source query fails for a valid
// index, record keeps what the caller passed in.
int CSlaveCommand::ReadTrigSourceAndCombination(int index, stTrigSource& record, int& rule) {
    GetTrigSource(index, record, 1);
    return GetTrigCombination(index, rule);
}

int CSlaveCommand::PutTrigSource(int index, stTrigSource& record) {
    return WriteTrigSource(index, record, RepeatSwitch());
}

// Sends the source and then reads it back, so record ends with the logger's version and not the
// one requested. A 0 can therefore also mean that the logger took the source but the read-back
// failed.
int CSlaveCommand::WriteTrigSource(int index, stTrigSource& record, int repeat) {
    CSettingParam* s = Settings();
    if (!s || index < 0 || index > 1 || record.source < 1 || record.source > 7) return 0;
    stFunctionParam inp;
    inp.form = 2;
    SetNumber(inp, index);
    inp.code = record.source;
    inp.str3 = repeat == 1 ? L"OFF" : L"ON";
    std::wstring text;
    switch (record.source) {
        case 3:
            // The extra argument brings its own leading comma, because it follows the source code
            // in the command; sources without an argument leave str2 empty.
            inp.str2 = L",\"" + FormatDateSource(index, record, repeat) + L"\"";
            break;
        case 4: {
            const std::string_view token = FindTableRowById(record.alarmTarget, AlarmTargetTable).Token();
            // Widens the token character by character, which holds for plain ASCII tokens.
            inp.str2 = L"," + std::wstring(token.begin(), token.end());
            break;
        }
        case 6:
            FormatFileTimeHms(record.weekTime, text);
            // Weekday as a number, then the time in quotes: weekday 2 gives a comma, 2, a comma
            // and the quoted time, in the order in which ReadTrigSource finds them as str1 and
            // str2.
            inp.str2 = L"," + kx::DecimalText(record.weekday) + L",\"" + text + L"\"";
            break;
        case 7:
            inp.str2 = L"," + kx::DecimalText(static_cast<int32_t>(static_cast<uint32_t>(record.timeValue)));
            break;
        default:
            break;
    }
    if (FunctionCall(kx::kCmdTrigSsSour, &inp, nullptr, 0) == 0) return 0;
    if (GetTrigSource(index, record, 1) == 0) return 0;
    s->SetTrigSource(index, record);
    return 1;
}

// ---- level conditions of analog channels

namespace {

// The value form's reply into the level fields (temperature inputs x 10).
void LevelsFromValues(stTrigCondition& t, const stFunctionParam& o, bool temp) {
    t.mode = o.code;
    // A temperature reply of "25" is stored as 250, while the same reply on another input stays
    // 25.
    const int factor = temp ? 10 : 1;
    // Modes 4 and 5 carry two levels, 2 and 3 carry one, and the others none. Temperature inputs
    // use level4 to level6 and other inputs level1 to level3, so one kind does not overwrite the
    // other's levels. Fields that the mode does not use keep their former values.
    if (o.code == 4 || o.code == 5) {
        (temp ? t.level5 : t.level2) = kx::ReadInt(o.str1) * factor;
        (temp ? t.level6 : t.level3) = kx::ReadInt(o.str2) * factor;
    } else if (o.code == 2 || o.code == 3) {
        (temp ? t.level4 : t.level1) = kx::ReadInt(o.str1) * factor;
    }
}

// Same choice of fields as LevelsFromValues, but without the factor: TextToRaw converts the text
// by the channel's settings and writes the result straight into the field. Those settings must be
// current before the call.
void LevelsFromTexts(stTrigCondition& t, const stFunctionParam& o, bool temp, stValue& value, int ch) {
    t.mode = o.code;
    std::wstring a = o.str1;
    std::wstring b = o.str2;
    if (o.code == 4 || o.code == 5) {
        value.TextToRaw(ch, a, temp ? t.level5 : t.level2, 0);
        value.TextToRaw(ch, b, temp ? t.level6 : t.level3, 0);
    } else if (o.code == 2 || o.code == 3) {
        value.TextToRaw(ch, a, temp ? t.level4 : t.level1, 0);
    }
}

}  // namespace

// Tries the value form and falls back to the text form for any result other than 1. The record is
// written after a successful reply, so a failure of both leaves it as passed in. An index of -1
// means the condition has no number, as for alarms.
int CSlaveCommand::ReadLevelCondition(int valueId, int textId, int index, int ch, stTrigCondition& record,
                                      const stChannelPos& pos, bool temp, bool readScaling) {
    stFunctionParam inp;
    stFunctionParam o;
    inp.form = 3;
    inp.channel = ch;
    inp.pos = pos;
    inp.index2 = index;
    if (FunctionCall(valueId, &inp, &o, 0) == 1) {
        LevelsFromValues(record, o, temp);
        return 1;
    }
    // Needed by the text route alone, where the reply is converted with the channel's scaling;
    // callers that pass false rely on the cached scaling.
    if (readScaling) {
        stScaleSpan scaling;
        GetScaling(ch, scaling, 1);
    }
    // Emptied so that nothing from the first attempt can be taken for part of the text reply.
    o = stFunctionParam();
    if (FunctionCall(textId, &inp, &o, 0) == 0) return 0;
    stValue value(Settings());
    LevelsFromTexts(record, o, temp, value, ch);
    return 1;
}

// Sends the condition in the value form first and in the text form when that does not answer 1.
// After either success the record holds the levels from the logger's reply, which may differ from
// those sent. Modes other than 2 to 5 go out without levels.
int CSlaveCommand::SendLevelCondition(int valueId, int textId, int index, int ch, stTrigCondition& record,
                                      const stChannelPos& pos, bool temp) {
    stFunctionParam inp;
    stFunctionParam o;
    inp.form = 4;
    inp.channel = ch;
    inp.pos = pos;
    inp.index2 = index;
    inp.code = record.mode;
    const bool window = record.mode == 4 || record.mode == 5;
    const bool single = record.mode == 2 || record.mode == 3;
    if (window) {
        // Undoes the factor of LevelsFromValues: a level5 of 250 is sent as 25, and a reply of 25
        // is stored as 250 again.
        inp.str2 = kx::DecimalText(temp ? record.level5 / 10 : record.level2);
        inp.str3 = kx::DecimalText(temp ? record.level6 / 10 : record.level3);
    } else if (single) {
        inp.str2 = kx::DecimalText(temp ? record.level4 / 10 : record.level1);
    }
    if (FunctionCall(valueId, &inp, &o, 0) == 1) {
        LevelsFromValues(record, o, temp);
        return 1;
    }
    stValue value(Settings());
    // Formats one level for the text command, overwriting the number left there by the value form,
    // and answers false when the formatter returned a row of plus or minus signs instead of a
    // number.
    auto text = [&](int32_t level, std::wstring& out) {
        value.FormatChannelValue(ch, level, out, 1, 1);
        NormalizeDecimalComma(out);
        return !IsRangeMark(out);
    };
    // Stays true for modes without levels. For a window the second level is not formatted once the
    // first is out of range, which does no harm because nothing is sent then.
    bool inRange = true;
    if (window) {
        inRange = text(temp ? record.level5 : record.level2, inp.str2) &&
                  text(temp ? record.level6 : record.level3, inp.str3);
    } else if (single) {
        inRange = text(temp ? record.level4 : record.level1, inp.str2);
    }
    if (!inRange) {
        // An over-range level has no text the logger takes; sending 0 would arm at the wrong level.
        WriteLinkLog(L"Level condition refused: the level is outside the channel's range");
        if (owner)
            owner->PutDevIoLog(L"Level condition refused: the level is outside the channel's range", 1);
        return 0;
    }
    // The reply of the refused value form must not mix with the reply of the text form.
    o = stFunctionParam();
    if (FunctionCall(textId, &inp, &o, 0) == 0) return 0;
    LevelsFromTexts(record, o, temp, value, ch);
    return 1;
}

int CSlaveCommand::GetTrigChannelCondition(int index, int ch, stTrigCondition& record, int read) {
    CSettingParam* s = Settings();
    if (!s || index < 0 || index > 1 || IsBadChannel(ch)) {
        record = stTrigCondition{};
        return 0;
    }
    if (read == 1) {
        // Starts from the cached condition, because a reply fills only the mode and the levels
        // that belong to it; the remaining levels keep their cached values.
        stTrigCondition current = s->GetTrigCondition(ch, index);
        int input = 0;
        // Takes the input type from the cache (read 0); it decides whether the levels are held as
        // temperatures.
        GetAmpInput(ch, input, 0);
        if (ReadLevelCondition(
                145, 144, index, ch, current, s->ToUnitChannel(ch), kx::IsTemperatureInput(input), true) == 0)
            return 0;
        s->SetTrigCondition(ch, index, current);
    }
    record = s->GetTrigCondition(ch, index);
    return 1;
}

int CSlaveCommand::PutTrigChannelCondition(int index, int ch, stTrigCondition& record) {
    CSettingParam* s = Settings();
    if (!s || index < 0 || index > 1 || IsBadChannel(ch) || record.mode < 1 || record.mode > 6) return 0;
    int input = 0;
    GetAmpInput(ch, input, 0);
    // Works on a copy, so the caller's record and the cache change together, after the logger has
    // accepted the condition.
    stTrigCondition fresh = record;
    // 145 is the value form and 144 the text form of the command, the same pair in the same order
    // as in GetTrigChannelCondition.
    if (SendLevelCondition(145, 144, index, ch, fresh, s->ToUnitChannel(ch), kx::IsTemperatureInput(input)) ==
        0)
        return 0;
    record = fresh;
    s->SetTrigCondition(ch, index, record);
    return 1;
}

// ---- pulse and logic conditions

namespace {

// Pulse levels use level1 to level3 for all channels, and the texts are converted by the channel's
// pulse scaling. As with analog levels, modes without a level leave the old ones in place.
void PulseLevelsFromReply(stTrigCondition& t, const stFunctionParam& o, stValue& value, int ch) {
    t.mode = o.code;
    std::wstring a = o.str1;
    std::wstring b = o.str2;
    if (o.code == 4 || o.code == 5) {
        value.ParsePulseText(ch, a, t.level2, 0);
        value.ParsePulseText(ch, b, t.level3, 0);
    } else if (o.code == 2 || o.code == 3) {
        value.ParsePulseText(ch, a, t.level1, 0);
    }
}

}  // namespace

int CSlaveCommand::GetTrigPulseCondition(int index, int ch, stTrigCondition& record, int read) {
    CSettingParam* s = Settings();
    if (!s || index < 0 || index > 1 || !PulseChannel(ch)) {
        record = stTrigCondition{};
        return 0;
    }
    if (read == 1) {
        // Function and scaling are read before the condition, since ParsePulseText works with the
        // settings they refresh; read afterwards, the levels would be converted with the former
        // scaling.
        int function = 0;
        GetPulseScalingFunction(ch, function, 1);
        stScaleSpan scaling;
        GetPulseScaling(ch, scaling, 1);
        stFunctionParam inp;
        stFunctionParam o;
        inp.form = 3;
        inp.channel = ch;
        inp.index2 = index;
        if (FunctionCall(kx::kCmdTrigSsPulxSet, &inp, &o, 0) == 0) return 0;
        // The cached condition is the base for the reply, so levels the reply does not carry are
        // kept.
        stTrigCondition current = s->GetPulseTrigCondition(ch, index);
        stValue value(s);
        PulseLevelsFromReply(current, o, value, ch);
        s->SetPulseTrigCondition(ch, index, current);
    }
    record = s->GetPulseTrigCondition(ch, index);
    return 1;
}

int CSlaveCommand::PutTrigPulseCondition(int index, int ch, stTrigCondition& record) {
    CSettingParam* s = Settings();
    if (!s || index < 0 || index > 1 || !PulseChannel(ch) || record.mode < 1 || record.mode > 6) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    inp.form = 4;
    inp.channel = ch;
    inp.index2 = index;
    inp.code = record.mode;
    // Built on the same settings for both directions, so the levels are formatted for the command
    // and parsed from the reply with one scaling.
    stValue value(s);
    if (record.mode == 4 || record.mode == 5) {
        value.FormatCountText(ch, record.level2, inp.str2, -1, -1, 0);
        value.FormatCountText(ch, record.level3, inp.str3, -1, -1, 0);
    } else if (record.mode == 2 || record.mode == 3) {
        value.FormatCountText(ch, record.level1, inp.str2, -1, -1, 0);
    }
    if (FunctionCall(kx::kCmdTrigSsPulxSet, &inp, &o, 0) == 0) return 0;
    // The record takes the mode and levels of the reply, and that version is what goes into the
    // cache.
    PulseLevelsFromReply(record, o, value, ch);
    s->SetPulseTrigCondition(ch, index, record);
    return 1;
}

// Forces a read from the logger; the result stays in the settings and the scratch value is thrown
// away.
int CSlaveCommand::RefreshTrigLogicCondition(int index, int ch) {
    int scratch = 0;
    return GetTrigLogicCondition(index, ch, scratch, 1);
}

int CSlaveCommand::GetTrigLogicCondition(int index, int ch, int& out, int read) {
    CSettingParam* s = Settings();
    out = 0;
    if (!s || index < 0 || index > 1 || !LogicChannel(ch)) return 0;
    if (read == 1) {
        stFunctionParam inp;
        stFunctionParam o;
        inp.form = 3;
        inp.channel = ch;
        inp.index2 = index;
        if (FunctionCall(kx::kCmdTrigSsLogixSet, &inp, &o, 0) == 0) return 0;
        s->SetLogicTrigCondition(ch, index, o.code);
    }
    out = s->GetLogicTrigCondition(ch, index);
    return 1;
}

// A logic condition is a mode alone, so the level fields of the record are neither sent nor
// changed. The mode in the reply is what is cached and handed back.
int CSlaveCommand::PutTrigLogicCondition(int index, int ch, stTrigCondition& record) {
    CSettingParam* s = Settings();
    if (!s || index < 0 || index > 1 || !LogicChannel(ch) || record.mode < 1 || record.mode > 6) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    inp.form = 4;
    inp.channel = ch;
    inp.index2 = index;
    inp.code = record.mode;
    if (FunctionCall(kx::kCmdTrigSsLogixSet, &inp, &o, 0) == 0) return 0;
    s->SetLogicTrigCondition(ch, index, o.code);
    record.mode = o.code;
    return 1;
}

// ---- timers

int CSlaveCommand::RefreshTimerCondition(int index) {
    const stDeviceSetting* r = Record();
    if (!r || index < 0 || index > 1) return 0;
    // A copy of the cached parts, so those that the timer's reply does not mention go back into
    // the record unchanged.
    stTimerCondition parts = r->timer[index];
    int mode = 0;
    return GetTimerCondition(index, mode, parts);
}

// Always asks the logger. A reply of mode 2, 3 or 4 brings one part, chosen by the mode; the other
// parts are stored as the caller passed them, so the caller should pass in the current ones.
int CSlaveCommand::GetTimerCondition(int index, int& mode, stTimerCondition& parts) {
    CSettingParam* s = Settings();
    if (!s || index < 0 || index > 1) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    inp.form = 3;
    SetNumber(inp, index);
    if (FunctionCall(kx::kCmdTimerSsMode, &inp, &o, 0) == 0) return 0;
    // Parsing goes into a copy, so a text that does not parse leaves both the caller's parts and
    // the record untouched.
    stTimerCondition copy = parts;
    // A date, time or minutes that do not parse are no reading of the timer.
    if (o.code >= 2 && o.code <= 4 && TimerPartFromText(o.code, o.str1, copy) == 0) return 0;
    stDeviceSetting* r = s->GetRecord();
    // One mode field serves both timer numbers, so it holds the mode of the timer exchanged last.
    r->timerMode = o.code;
    s->SetTimerConditionValues(index, copy.date.GetValue(), copy.time.GetValue(), copy.minutes.GetValue());
    mode = r->timerMode;
    // Copied back from the record after it was set, so the caller gets the values as stored.
    parts.date.SetValue(r->timer[index].date.GetValue());
    parts.time.SetValue(r->timer[index].time.GetValue());
    parts.minutes.SetValue(r->timer[index].minutes.GetValue());
    return 1;
}

// Sends the timer, then reads it back to confirm that the logger took it. The cached mode is the
// one read back, while the cached date, time and minutes are the caller's. A failed read-back
// gives 0 although the set command had succeeded.
int CSlaveCommand::PutTimerCondition(int index, int mode, stTimerCondition& parts) {
    CSettingParam* s = Settings();
    if (!s || index < 0 || index > 1) return 0;
    stFunctionParam inp;
    inp.form = 2;
    SetNumber(inp, index);
    inp.code = mode;
    TimerPartToText(mode, parts, inp.str2);
    if (FunctionCall(kx::kCmdTimerSsMode, &inp, nullptr, 0) == 0) return 0;
    stTimerCondition readBack = parts;
    int readMode = 0;
    if (GetTimerCondition(index, readMode, readBack) == 0) return 0;
    s->GetRecord()->timerMode = readMode;
    // Needed after the read-back, which has just stored its own parts in the same place.
    s->SetTimerConditionValues(index, parts.date.GetValue(), parts.time.GetValue(), parts.minutes.GetValue());
    return 1;
}

// ---- alarm

int CSlaveCommand::GetAlarmCombination(int& out, int read) {
    stDeviceSetting* r = Record();
    out = 0;
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (QueryNoChannel(kx::kCmdAlarmComb, o) == 0) return 0;
        r->alarmCombination = o.code;
        // Rules 3 and 4 give alarm mode 1 and all others 2: a reply of 4 stores 4 and 1, a reply
        // of 5 stores 5 and 2.
        r->alarmMode = o.code == 3 || o.code == 4 ? 1 : 2;
    }
    out = r->alarmCombination;
    return 1;
}

int CSlaveCommand::PutAlarmCombination(int rule) {
    stDeviceSetting* r = Record();
    if (!r || rule < 1 || rule > 9) return 0;
    stFunctionParam inp;
    inp.code = rule;
    if (SetNoChannel(kx::kCmdAlarmComb, inp) == 0) return 0;
    // Both words take the rule: the header writers read a level detection from a mode word of 3 or
    // 4 as well as from the read's 1, so a put of 4 is written as a level alarm by every class.
    r->alarmCombination = rule;
    r->alarmMode = rule;
    return 1;
}

namespace {

// Lets alarms use the level methods written for triggers. The output word has no place in a
// trigger condition and is lost here, so AsAlarm has to be given it again.
stTrigCondition AsTrig(const stAlarmCondition& a) {
    stTrigCondition t;
    t.mode = a.mode;
    t.level1 = a.level1, t.level2 = a.level2, t.level3 = a.level3;
    t.level4 = a.level4, t.level5 = a.level5, t.level6 = a.level6;
    return t;
}

// The caller must pass the output to keep; with a default value there, each exchange of levels
// would wipe the channel's alarm output.
stAlarmCondition AsAlarm(const stTrigCondition& t, int32_t output) {
    stAlarmCondition a;
    a.mode = t.mode;
    a.level1 = t.level1, a.level2 = t.level2, a.level3 = t.level3;
    a.level4 = t.level4, a.level5 = t.level5, a.level6 = t.level6;
    a.output = output;
    return a;
}

const stAlarmCondition kNoAlarm{};

}  // namespace

int CSlaveCommand::RefreshAlarmChannelCondition(int ch) {
    stAlarmCondition scratch;
    return GetAlarmChannelCondition(ch, scratch, 1);
}

// Shares the analog level path of the triggers, with index -1 because an alarm condition has no
// number. A bad channel clears the record; a failed query leaves it alone.
int CSlaveCommand::GetAlarmChannelCondition(int ch, stAlarmCondition& record, int read) {
    CSettingParam* s = Settings();
    if (!s || IsBadChannel(ch)) {
        record = kNoAlarm;
        return 0;
    }
    if (read == 1) {
        const stAlarmCondition current = s->GetAlarm(ch);
        stTrigCondition levels = AsTrig(current);
        // 150 is the value form and 149 the text form. The last argument is false, so a text reply
        // is converted with the scaling already cached.
        if (ReadLevelCondition(150, 149, -1, ch, levels, s->ToUnitChannel(ch), IsTempLike(ch), false) == 0)
            return 0;
        // The reply holds mode and levels only, so the output is carried over from the cached
        // alarm.
        s->SetAlarm(ch, AsAlarm(levels, current.output));
    }
    record = s->GetAlarm(ch);
    return 1;
}

int CSlaveCommand::PutAlarmChannelCondition(int ch, stAlarmCondition& record) {
    CSettingParam* s = Settings();
    if (!s || IsBadChannel(ch) || record.mode < 1 || record.mode > 6) return 0;
    int input = 0;
    GetAmpInput(ch, input, 0);
    stTrigCondition levels = AsTrig(record);
    if (SendLevelCondition(150, 149, -1, ch, levels, s->ToUnitChannel(ch), kx::IsTemperatureInput(input)) ==
        0)
        return 0;
    // The output in the caller's record is replaced by the cached one, because this command does
    // not set it; PutAlarmChannelOutput does.
    record = AsAlarm(levels, s->GetAlarm(ch).output);
    s->SetAlarm(ch, record);
    return 1;
}

int CSlaveCommand::RefreshAlarmPulseCondition(int ch) {
    stAlarmCondition scratch;
    return GetAlarmPulseCondition(ch, scratch, 1);
}

int CSlaveCommand::GetAlarmPulseCondition(int ch, stAlarmCondition& record, int read) {
    CSettingParam* s = Settings();
    stChannelSetting* c = PulseChannel(ch);
    if (!s || !c) {
        record = kNoAlarm;
        return 0;
    }
    if (read == 1) {
        stFunctionParam inp;
        stFunctionParam o;
        inp.form = 3;
        inp.channel = ch;
        inp.index2 = -1;
        if (FunctionCall(kx::kCmdAlarmPulxSet, &inp, &o, 0) == 0) return 0;
        // Starts from the cached alarm so that levels missing from the reply survive, and the next
        // lines add the cached output again.
        stTrigCondition levels = AsTrig(c->pulseAlarm);
        stValue value(s);
        PulseLevelsFromReply(levels, o, value, ch);
        s->SetPulseAlarm(ch, AsAlarm(levels, c->pulseAlarm.output));
    }
    record = c->pulseAlarm;
    return 1;
}

int CSlaveCommand::PutAlarmPulseCondition(int ch, stAlarmCondition& record) {
    CSettingParam* s = Settings();
    if (!s || !PulseChannel(ch) || record.mode < 1 || record.mode > 6) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    inp.form = 4;
    inp.channel = ch;
    inp.index2 = -1;
    inp.code = record.mode;
    if (record.mode == 4 || record.mode == 5) {
        s->FormatPulseLevelText(ch, record.level2, inp.str2, 0);
        s->FormatPulseLevelText(ch, record.level3, inp.str3, 0);
    } else if (record.mode == 2 || record.mode == 3) {
        s->FormatPulseLevelText(ch, record.level1, inp.str2, 0);
    }
    if (FunctionCall(kx::kCmdAlarmPulxSet, &inp, &o, 0) == 0) return 0;
    stTrigCondition levels = AsTrig(record);
    stValue value(s);
    PulseLevelsFromReply(levels, o, value, ch);
    // Unlike in PutAlarmChannelCondition, the output is the one in the caller's record. It is
    // cached with the levels but is not part of this command, so callers should fill the record
    // from the cache first.
    record = AsAlarm(levels, record.output);
    s->SetPulseAlarm(ch, record);
    return 1;
}

int CSlaveCommand::RefreshAlarmLogicCondition(int ch) {
    stAlarmCondition scratch;
    return GetAlarmLogicCondition(ch, scratch, 1);
}

int CSlaveCommand::GetAlarmLogicCondition(int ch, stAlarmCondition& record, int read) {
    CSettingParam* s = Settings();
    stChannelSetting* c = LogicChannel(ch);
    if (!s || !c) {
        record = kNoAlarm;
        return 0;
    }
    if (read == 1) {
        stFunctionParam inp;
        stFunctionParam o;
        inp.form = 3;
        inp.channel = ch;
        inp.index2 = -1;
        if (FunctionCall(kx::kCmdAlarmLogixSet, &inp, &o, 0) == 0) return 0;
        // The reply is a mode alone; the copy keeps the cached output and the other fields.
        stAlarmCondition fresh = c->logicAlarm;
        fresh.mode = o.code;
        s->SetLogicAlarm(ch, fresh);
    }
    record = c->logicAlarm;
    return 1;
}

int CSlaveCommand::PutAlarmLogicCondition(int ch, stAlarmCondition& record) {
    CSettingParam* s = Settings();
    if (!s || !LogicChannel(ch) || record.mode < 1 || record.mode > 6) return 0;
    stFunctionParam inp;
    inp.form = 2;
    inp.channel = ch;
    inp.index2 = -1;
    inp.code = record.mode;
    if (FunctionCall(kx::kCmdAlarmLogixSet, &inp, nullptr, 0) == 0) return 0;
    // There is no reply to take over, so the caller's whole record is cached, its output included,
    // although the mode is all that was sent.
    s->SetLogicAlarm(ch, record);
    return 1;
}

// Returns whether the query worked, not the output itself; the output is then found in the
// channel's cached alarm.
int CSlaveCommand::GetAlarmChannelOutput(int ch) {
    CSettingParam* s = Settings();
    if (!s || IsBadChannel(ch)) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    PrepareChannel(inp, 3, ch);
    if (FunctionCall(kx::kCmdAlarmChxOutp, &inp, &o, 0) == 0) return 0;
    // The alarm is fetched, changed and stored as a whole so that its mode and levels survive the
    // new output.
    stAlarmCondition a = s->GetAlarm(ch);
    a.output = o.code;
    s->SetAlarm(ch, a);
    return 1;
}

int CSlaveCommand::PutAlarmChannelOutput(int ch, int output) {
    CSettingParam* s = Settings();
    if (!s || IsBadChannel(ch)) return 0;
    stFunctionParam inp;
    PrepareChannel(inp, 2, ch);
    inp.code = output;
    if (FunctionCall(kx::kCmdAlarmChxOutp, &inp, nullptr, 0) == 0) return 0;
    stAlarmCondition a = s->GetAlarm(ch);
    a.output = output;
    s->SetAlarm(ch, a);
    return 1;
}

// The alarm output of a pulse or logic channel: queried (put == nullptr) or set, then cached.
int CSlaveCommand::ExchangeLpAlarmOutput(int id, bool pulse, int ch, const int* put) {
    CSettingParam* s = Settings();
    // The pulse flag chooses both the channel lookup here and the alarm stored below, so it must
    // agree with the command id: 153 goes with true and 155 with false.
    stChannelSetting* c = pulse ? PulseChannel(ch) : LogicChannel(ch);
    if (!s || !c) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    // The put pointer decides the direction. With a value the request is a set without a reply,
    // and that value is cached; without one it is a query, and the reply's code is cached.
    inp.form = put ? 2 : 3;
    inp.channel = ch;
    if (put) inp.code = *put;
    if (FunctionCall(id, &inp, put ? nullptr : &o, 0) == 0) return 0;
    stAlarmCondition a = pulse ? c->pulseAlarm : c->logicAlarm;
    a.output = put ? *put : o.code;
    if (pulse)
        s->SetPulseAlarm(ch, a);
    else
        s->SetLogicAlarm(ch, a);
    return 1;
}

int CSlaveCommand::GetAlarmPulseOutput(int ch) {
    return ExchangeLpAlarmOutput(153, true, ch, nullptr);
}

int CSlaveCommand::PutAlarmPulseOutput(int ch, int output) {
    return ExchangeLpAlarmOutput(153, true, ch, &output);
}

int CSlaveCommand::GetAlarmLogicOutput(int ch) {
    return ExchangeLpAlarmOutput(155, false, ch, nullptr);
}

int CSlaveCommand::PutAlarmLogicOutput(int ch, int output) {
    return ExchangeLpAlarmOutput(155, false, ch, &output);
}

// ---- marks

int CSlaveCommand::GetMarkSwitch(int id, int& out) {
    CSettingParam* s = Settings();
    if (!s) {
        // Without settings out becomes 3; an unknown id or a failed query leaves out as the caller
        // set it.
        out = 3;
        return 0;
    }
    if (id != 160 && id != 161 && id != 162) return 0;
    stFunctionParam o;
    if (QueryNoChannel(id, o) == 0) return 0;
    stMarkSetting mark = s->GetMarkSetting();
    // Refers to a field of the local copy, so the assignment below changes the copy and
    // SetMarkSetting stores it whole. Id 160 selects markStart, 161 markTrig and 162 markAlarm.
    int32_t& field = id == 160 ? mark.markStart : (id == 161 ? mark.markTrig : mark.markAlarm);
    field = o.code;
    s->SetMarkSetting(mark);
    out = field;
    return 1;
}

// The text is cleared first, so a failure hands back an empty one. The message number travels in
// the channel field, not in index2 as the trigger numbers do.
int CSlaveCommand::GetMarkMessage(int number, std::wstring& text) {
    CSettingParam* s = Settings();
    text.clear();
    // Eight messages: any other number names none.
    if (!s || number < 0 || number > 7) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    inp.form = 3;
    inp.channel = number;
    inp.index2 = -1;
    if (FunctionCall(kx::kCmdMarkSetxMess, &inp, &o, 0) == 0) return 0;
    // Fetched, changed and stored as a whole, which keeps the other seven messages and the mark
    // switches.
    stMarkSetting mark = s->GetMarkSetting();
    mark.messages[number] = o.str1;
    s->SetMarkSetting(mark);
    text = mark.messages[number];
    return 1;
}

int CSlaveCommand::PutMarkMessage(int number, const std::wstring& text) {
    CSettingParam* s = Settings();
    if (!s || number < 0 || number > 7) return 0;
    // At most 30 characters are sent, and the same cut text is cached: of 35 characters the last
    // five are dropped in both places. Shorter and empty texts pass unchanged.
    const std::wstring cut = text.substr(0, 30);
    stFunctionParam inp;
    inp.form = 2;
    inp.channel = number;
    inp.index2 = -1;
    inp.str1 = cut;
    // An empty mark is sent as an empty quoted text; without one the command has no argument at all.
    if (cut.empty()) inp.str2 = L"\"\"";
    if (FunctionCall(kx::kCmdMarkSetxMess, &inp, nullptr, 0) == 0) return 0;
    stMarkSetting mark = s->GetMarkSetting();
    mark.messages[number] = cut;
    s->SetMarkSetting(mark);
    return 1;
}
