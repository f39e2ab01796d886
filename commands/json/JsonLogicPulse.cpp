// Logic and pulse channels (":JSON:LOGI:CH%d?", ":JSON:PUL:CH%d?") and calculation entries
// (":JSON:CALC:CALC%d?"). Their vocabulary values are display texts, the entries' state a token.
#include "commands/json/JsonConvert.h"
#include "commands/json/JsonSettingsReader.h"
#include "core/records/RecordAccess.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

using nlohmann::json;

bool JsonSettingsReader::ReadJsonLogicChannel(int index) {
    if (!Settings()) return false;
    json reply;
    const json* group = nullptr;
    if (!QueryGroup(FormatW(L":JSON:LOGI:CH%d?", index + 1),
                    "logic_setting",
                    {"logic", "trigger/start", "trigger/stop", "alarm"},
                    reply,
                    group))
        return false;
    return ApplyJsonLogicInput(index, *group) && ApplyJsonLogicTrigger(index, *group) &&
           ApplyJsonLogicAlarm(index, *group);
}

bool JsonSettingsReader::ApplyJsonLogicInput(int index, const json& group) {
    CSettingParam* settings = Settings();
    if (!settings) return false;
    const stChannelPos pos = settings->ToLogicUnitChannel(index);
    settings->SetLogicFilterAt(
        pos.unit, pos.channel, JsonCodeByText(JsonTopic(group, "logic"), "filter", FilterTable));
    return true;
}

bool JsonSettingsReader::ApplyJsonLogicTrigger(int index, const json& group) {
    CSettingParam* settings = Settings();
    if (!settings) return false;
    const json& trigger = JsonTopic(group, "trigger");
    const stChannelPos pos = settings->ToLogicUnitChannel(index);
    if (stChannelSetting* channel = GetChannelSettingPtr(*settings->GetRecord(), pos.unit, pos.channel)) {
        channel->logicTrig[0] = JsonCodeByText(JsonTopic(trigger, "start"), "set", TriggerModeTable);
        channel->logicTrig[1] = JsonCodeByText(JsonTopic(trigger, "stop"), "set", TriggerModeTable);
    }
    return true;
}

bool JsonSettingsReader::ApplyJsonLogicAlarm(int index, const json& group) {
    CSettingParam* settings = Settings();
    if (!settings) return false;
    const json& alarm = JsonTopic(group, "alarm");
    stAlarmCondition record{};
    record.mode = JsonCodeByText(alarm, "set", TriggerModeTable);
    record.output = JsonCodeByText(alarm, "outpport", AlarmTargetTable);
    settings->SetLogicAlarm(index, record);
    return true;
}

bool JsonSettingsReader::ReadJsonPulseChannel(int index) {
    if (!Settings()) return false;
    json reply;
    const json* group = nullptr;
    if (!QueryGroup(FormatW(L":JSON:PUL:CH%d?", index + 1),
                    "pulse_setting",
                    {"pulse",
                     "span",
                     "scale/set/in",
                     "scale/set/out",
                     "trigger/start/wind",
                     "trigger/stop/wind",
                     "alarm/wind"},
                    reply,
                    group))
        return false;
    return ApplyJsonPulseInput(index, *group) && ApplyJsonPulseSpan(index, *group) &&
           ApplyJsonPulseScaling(index, *group) && ApplyJsonPulseTrigger(index, *group) &&
           ApplyJsonPulseAlarm(index, *group);
}

bool JsonSettingsReader::ApplyJsonPulseInput(int index, const json& group) {
    CSettingParam* settings = Settings();
    if (!settings) return false;
    const json& pulse = JsonTopic(group, "pulse");
    settings->SetPulseFunction(index, JsonCodeByText(pulse, "func", InputTypeTable));
    const stChannelPos pos = settings->ToPulseUnitChannel(index);
    if (stChannelSetting* channel = GetChannelSettingPtr(*settings->GetRecord(), pos.unit, pos.channel))
        channel->pulseSlope = JsonCodeByText(pulse, "slope", HiLoEdgeTable);
    settings->SetPulseFilterAt(pos.unit, pos.channel, JsonCodeByText(pulse, "filter", OffOnTable));
    if (stChannelSetting* channel = GetChannelSettingPtr(*settings->GetRecord(), pos.unit, pos.channel))
        channel->revolutionCount = JsonDecimal(pulse, "rpmcount");
    return true;
}

bool JsonSettingsReader::ApplyJsonPulseSpan(int index, const json& group) {
    CSettingParam* settings = Settings();
    if (!settings) return false;
    const json& span = JsonTopic(group, "span");
    settings->SetPulseSpan(index, JsonDecimal(span, "upper"), JsonDecimal(span, "lower"));
    return true;
}

bool JsonSettingsReader::ApplyJsonPulseScaling(int index, const json& group) {
    CSettingParam* settings = Settings();
    if (!settings) return false;
    const json& scale = JsonTopic(group, "scale");
    const stChannelPos pos = settings->ToPulseUnitChannel(index);
    if (stChannelSetting* channel = GetChannelSettingPtr(*settings->GetRecord(), pos.unit, pos.channel))
        channel->pulseScalingFunction = JsonCodeByText(scale, "func", OffOnTable);
    const json& set = JsonTopic(scale, "set");
    const json& in = JsonTopic(set, "in");
    const json& out = JsonTopic(set, "out");
    stScaleSpan record;  // decimal index 0, flag 1
    record.inputHigh = JsonDecimal(in, "upper");
    record.inputLow = JsonDecimal(in, "lower");
    record.scaleHigh = JsonDecimal(out, "upper");
    record.scaleLow = JsonDecimal(out, "lower");
    record.unitText = GetJsonText(out, "unit");
    settings->SetPulseScaling(index, record);
    return true;
}

bool JsonSettingsReader::ApplyJsonPulseTrigger(int index, const json& group) {
    CSettingParam* settings = Settings();
    if (!settings) return false;
    const json& trigger = JsonTopic(group, "trigger");
    for (int which = 0; which <= 1; ++which) {
        const json& condition = JsonTopic(trigger, which == 0 ? "start" : "stop");
        const json& wind = JsonTopic(condition, "wind");
        stTrigCondition record{};
        record.mode = JsonCodeByText(condition, "set", TriggerModeTable);
        record.level1 = JsonDecimal(condition, "value");
        record.level2 = JsonDecimal(wind, "upper");
        record.level3 = JsonDecimal(wind, "lower");
        settings->SetPulseTrigCondition(index, which, record);
    }
    return true;
}

bool JsonSettingsReader::ApplyJsonPulseAlarm(int index, const json& group) {
    CSettingParam* settings = Settings();
    if (!settings) return false;
    const json& alarm = JsonTopic(group, "alarm");
    const json& wind = JsonTopic(alarm, "wind");
    stAlarmCondition record{};
    record.mode = JsonCodeByText(alarm, "set", TriggerModeTable);
    record.level1 = JsonDecimal(alarm, "value");
    record.level2 = JsonDecimal(wind, "upper");
    record.level3 = JsonDecimal(wind, "lower");
    record.output = JsonCodeByText(alarm, "outpport", AlarmTargetTable);
    settings->SetPulseAlarm(index, record);
    return true;
}

bool JsonSettingsReader::ReadJsonCalcEntry(int index) {
    if (!Settings()) return false;
    json reply;
    const json* group = nullptr;
    if (!QueryGroup(FormatW(L":JSON:CALC:CALC%d?", index + 1), "calc_setting", {}, reply, group))
        return false;
    bool ok = ApplyJsonCalcEntry(index, *group);
    for (int reserved = 0; ok && reserved < 5; ++reserved) ok = ApplyJsonCalcReserved(index, *group);
    return ok;
}

bool JsonSettingsReader::ApplyJsonCalcEntry(int index, const json& group) {
    CSettingParam* settings = Settings();
    if (!settings) return false;
    // An index beyond the logger's calculation list changes nothing.
    settings->SetCalcEntryState(index, JsonCodeByToken(group, "func", OffOnTable));
    return true;
}

bool JsonSettingsReader::ApplyJsonCalcReserved(int, const json&) {
    return true;
}

}  // namespace kx
