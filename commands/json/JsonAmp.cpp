// Amplifier channels: ":JSON:AMP:CH%d?" into the channel's input, scaling, span, trigger and alarm.
#include <algorithm>
#include <string>

#include "commands/json/JsonConvert.h"
#include "commands/json/JsonSettingsReader.h"
#include "core/records/RecordAccess.h"
#include "core/values/NumberText.h"
#include "core/values/Numeric.h"
#include "core/values/Value.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

using nlohmann::json;

// Digits after the decimal mark of a scaling output text, as the index of a fixed-point value:
// 4 minus their count, 4 without a mark, within 0..4.
int32_t ScaleDecimalIndex(std::wstring text) {
    // Signs go first, so "+12.50" becomes "12.50": the mark is at 2, 5 - 2 - 1 = 2 digits follow
    // it, and the index is 4 - 2 = 2. With more than four decimals, as in "1.23456", 4 - 5 = -1 is
    // clamped to 0.
    std::erase(text, L'+');
    std::erase(text, L'-');
    size_t mark = text.find(L'.');
    // A comma counts as the mark only when the text has no point, so "1,234.5" has one decimal and
    // gives index 3.
    if (mark == std::wstring::npos) mark = text.find(L',');
    if (mark == std::wstring::npos) return 4;
    const int64_t after = static_cast<int64_t>(text.size() - mark - 1);
    return static_cast<int32_t>(std::clamp<int64_t>(4 - after, 0, 4));
}

// The text as a fixed-point value with that index (the program's decimal mark accepted).
int32_t ScaleFixedValue(std::wstring text, int32_t index) {
    RemoveBlanks(text);
    CommaToPointIfSet(text);
    // With index 2 the factor is 100, so "12.50" is stored as 1250. The index has to be the one
    // saved beside the value, or the number reads back at the wrong scale.
    return TruncToInt32(ReadReal(text) * ::PowerOfTen(index));  // x 10^(4 - index)
}

// Converts by the rules of the given flat channel. The raw value starts at 0 and stays so if
// TextToRaw writes nothing.
int32_t RawOf(stValue& value, int flat, const json& object, const char* key, int32_t rounding) {
    std::wstring text = GetJsonText(object, key);
    int32_t raw = 0;
    value.TextToRaw(flat, text, raw, rounding);
    return raw;
}

}  // namespace

// The index counts from 0 while the command counts from 1, so index 0 asks for CH1.
bool JsonSettingsReader::ReadJsonAmpChannel(int index) {
    if (!Settings()) return false;
    json reply;
    const json* group = nullptr;
    if (!QueryGroup(FormatW(L":JSON:AMP:CH%d?", index + 1),
                    "amp_setting",
                    {"amp",
                     "scale/set/in",
                     "scale/set/out",
                     "span",
                     "trigger/start/wind",
                     "trigger/stop/wind",
                     "alarm/wind"},
                    reply,
                    group))
        return false;
    // The order matters: the input step stores the input type that the span step reads back. The
    // chain ends at the first step that returns false, and what earlier steps stored stays in the
    // settings.
    return ApplyJsonAmpInput(index, *group) && ApplyJsonAmpScaling(index, *group) &&
           ApplyJsonAmpSpan(index, *group) && ApplyJsonAmpTrigger(index, *group) &&
           ApplyJsonAmpAlarm(index, *group);
}

// Codes come from table lookups, so a text that matches no row stores the code of the table's
// first row instead of keeping the old setting.
bool JsonSettingsReader::ApplyJsonAmpInput(int index, const json& group) {
    CSettingParam* settings = Settings();
    if (!settings) return false;
    const json& amp = JsonTopic(group, "amp");
    const stChannelPos pos = settings->ToUnitChannel(index);
    settings->SetUnitTypeIfUnset(index, JsonCodeByText(amp, "type", UnitTypeTable));
    // ApplyJsonAmpSpan chooses between the temperature span and the plain span by this input type.
    settings->SetInputType(index, JsonCodeByText(amp, "inp", InputTypeTable));
    settings->SetRangeAt(pos.unit, pos.channel, JsonCodeByText(amp, "range", RangeTable));
    // The record may have no entry for this position; the filter is then skipped and the remaining
    // members are still applied.
    if (stChannelSetting* channel = GetChannelSettingPtr(*settings->GetRecord(), pos.unit, pos.channel))
        channel->filter = JsonCodeByText(amp, "filter", FilterTable);
    settings->SetTempRangeAt(pos.unit, pos.channel, JsonCodeByText(amp, "tempr", RangeTable));
    const int32_t tempInput = JsonCodeByText(amp, "tempi", RangeTable);
    settings->SetChannelWord(index, tempInput);  // the channel's temperature input of these models
    settings->SetTempInputAt(pos.unit, pos.channel, tempInput);
    if (stChannelSetting* channel = GetChannelSettingPtr(*settings->GetRecord(), pos.unit, pos.channel)) {
        channel->autoZeroPoint = static_cast<int16_t>(JsonDecimal(amp, "azeropoint"));
        channel->annotation = GetJsonText(amp, "annot");
    }
    return true;
}

// The two input ends are parsed by the channel's own value rules, while the two output ends become
// fixed-point integers that share one decimal index.
bool JsonSettingsReader::ApplyJsonAmpScaling(int index, const json& group) {
    CSettingParam* settings = Settings();
    if (!settings) return false;
    const json& scale = JsonTopic(group, "scale");
    const stChannelPos pos = settings->ToUnitChannel(index);
    settings->SetScalingFunction(pos.unit, pos.channel, JsonCodeByText(scale, "func", OffOnTable));
    const json& set = JsonTopic(scale, "set");
    const json& in = JsonTopic(set, "in");
    const json& out = JsonTopic(set, "out");
    stScaleSpan record;  // numbers 0, no unit, flag 1
    stValue value(settings);
    std::wstring text = GetJsonText(in, "upper");
    value.ParseValueText(index, text, record.inputHigh, 0);
    text = GetJsonText(in, "lower");
    value.ParseValueText(index, text, record.inputLow, 0);
    const std::wstring upper = GetJsonText(out, "upper");
    // The upper text alone sets the decimals for both output ends, so this must come before the
    // two conversions. Upper "100.0" gives index 3 and a factor of 10: it is stored as 1000, and a
    // lower "-20" as -200.
    record.decimals = ScaleDecimalIndex(upper);
    record.scaleHigh = ScaleFixedValue(upper, record.decimals);
    record.scaleLow = ScaleFixedValue(GetJsonText(out, "lower"), record.decimals);
    record.unitText = GetJsonText(out, "unit");
    settings->SetScaling(index, record);
    return true;
}

bool JsonSettingsReader::ApplyJsonAmpSpan(int index, const json& group) {
    CSettingParam* settings = Settings();
    if (!settings) return false;
    const json& span = JsonTopic(group, "span");
    stValue value(settings);
    // Both ends are converted before the span setter is chosen, with rounding argument 0, where
    // trigger and alarm levels pass 1.
    const int32_t upper = RawOf(value, index, span, "upper", 0);
    const int32_t lower = RawOf(value, index, span, "lower", 0);
    const stChannelPos pos = settings->ToUnitChannel(index);
    // A negative unit or channel means the index has no position; the input type is then not asked
    // for and the plain span is set.
    const bool placed = pos.unit >= 0 && pos.channel >= 0;
    if (placed && settings->GetInputTypeAt(pos.unit, pos.channel) == kInpTemp) {
        settings->SetTempSpan(index, upper, lower);
    } else {
        settings->SetSpan(index, upper, lower);
    }
    return true;
}

// Handles the start condition as 0 and the stop condition as 1, with a fresh record each time so
// that nothing carries over from start to stop.
bool JsonSettingsReader::ApplyJsonAmpTrigger(int index, const json& group) {
    CSettingParam* settings = Settings();
    if (!settings) return false;
    const json& trigger = JsonTopic(group, "trigger");
    stValue value(settings);
    for (int which = 0; which <= 1; ++which) {
        const json& condition = JsonTopic(trigger, which == 0 ? "start" : "stop");
        const json& wind = JsonTopic(condition, "wind");
        stTrigCondition record;
        record.mode = JsonCodeByToken(condition, "set", TriggerModeTable);
        // The levels are two equal triples of value, upper and lower: 50, 80 and 20 fill levels 1
        // to 6 as 50, 80, 20, 50, 80, 20.
        record.level1 = record.level4 = RawOf(value, index, condition, "value", 1);
        record.level2 = record.level5 = RawOf(value, index, wind, "upper", 1);
        record.level3 = record.level6 = RawOf(value, index, wind, "lower", 1);
        settings->SetTrigCondition(index, which, record);
    }
    return true;
}

// Fills its levels in the same doubled layout as a trigger condition and adds the output target.
// Mode and target are matched by token, not by display text.
bool JsonSettingsReader::ApplyJsonAmpAlarm(int index, const json& group) {
    CSettingParam* settings = Settings();
    if (!settings) return false;
    const json& alarm = JsonTopic(group, "alarm");
    const json& wind = JsonTopic(alarm, "wind");
    stValue value(settings);
    stAlarmCondition record;
    record.mode = JsonCodeByToken(alarm, "set", TriggerModeTable);
    record.level1 = record.level4 = RawOf(value, index, alarm, "value", 1);
    record.level2 = record.level5 = RawOf(value, index, wind, "upper", 1);
    record.level3 = record.level6 = RawOf(value, index, wind, "lower", 1);
    record.output = JsonCodeByToken(alarm, "outpport", AlarmTargetTable);
    settings->SetAlarm(index, record);
    return true;
}

}  // namespace kx
