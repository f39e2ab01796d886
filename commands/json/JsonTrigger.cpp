// Trigger (":JSON:TRIG?") and alarm (":JSON:ALARM?") settings; their vocabulary values are tokens.
#include "commands/json/JsonConvert.h"
#include "commands/json/JsonSettingsReader.h"
#include "core/values/TimeText.h"
#include "settings/SettingParam.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

using nlohmann::json;

namespace {

constexpr int kIdAlarmRecording = 111;  // ":DATA:ALARMR"

}  // namespace

bool JsonSettingsReader::ReadJsonTrigger() {
    if (!Settings()) return false;
    json reply;
    const json* group = nullptr;
    if (!QueryGroup(L":JSON:TRIG?", "trigger_setting", {"start/week", "stop/week"}, reply, group))
        return false;
    return ApplyJsonTriggerStartStop(*group, 0) && ApplyJsonTriggerStartStop(*group, 1) &&
           ApplyJsonTriggerRepeat(*group);
}

bool JsonSettingsReader::ApplyJsonTriggerStartStop(const json& group, int which) {
    CSettingParam* settings = Settings();
    if (!settings) return false;
    which = which == 1 ? 1 : 0;
    const json& condition = JsonTopic(group, which == 1 ? "stop" : "start");
    // Every field is written, whatever the source.
    stTrigSource source;
    source.source = JsonCodeByToken(condition, "source", TriggerSourceTable);
    source.alarmTarget = JsonCodeByToken(condition, "alarm", AlarmTargetTable);
    ParseDateTimeText(GetJsonText(condition, "date"), source.dateTime);
    ParseTimeText(GetJsonText(condition, "ldate"), source.timeOfDay);
    const json& week = JsonTopic(condition, "week");
    source.weekday = JsonDecimal(week, "flg") & 0xFF;
    ParseTimeText(GetJsonText(week, "time"), source.weekTime);
    source.timeValue = JsonDecimal(condition, "time");
    settings->SetTrigSource(which, source);
    const std::wstring combination = GetJsonText(condition, "detect") + L"," + GetJsonText(condition, "comb");
    settings->GetRecord()->trigCombination[which] = JsonCodeByToken(combination, TriggerCombinationTable);
    return true;
}

bool JsonSettingsReader::ApplyJsonTriggerRepeat(const json& group) {
    CSettingParam* settings = Settings();
    if (!settings) return false;
    settings->GetRecord()->trigRepeat = JsonCodeByToken(group, "repeat", OffOnTable);
    return true;
}

bool JsonSettingsReader::ReadJsonAlarm() {
    if (!Settings()) return false;
    json reply;
    const json* group = nullptr;
    if (!QueryGroup(L":JSON:ALARM?", "alarm_setting", {}, reply, group)) return false;
    return ApplyJsonAlarm(*group);
}

bool JsonSettingsReader::ApplyJsonAlarm(const json& group) {
    CSettingParam* settings = Settings();
    if (!settings) return false;
    stDeviceSetting& record = *settings->GetRecord();
    const int32_t combination = JsonCodeByToken(group, "detect", AlarmCombinationTable);
    record.alarmMode = combination;
    record.alarmCombination = combination;
    record.alarmHold = JsonCodeByToken(group, "almhld", OffOnTable);
    record.alarmBurnout = JsonCodeByToken(group, "burnout", OffOnTable);
    // A read leaves the logger's alarm recording as it is: the cache takes the logger's value.
    int recording = 0;
    GetAlarmRecording(recording, 1);
    return true;
}

int JsonSettingsReader::GetAlarmRecording(int& out, int read) {
    CSettingParam* settings = Settings();
    if (!settings) {
        out = 0;
        return 0;
    }
    if (read == 1) {
        stFunctionParam reply;
        if (!m_host.FunctionCall(kIdAlarmRecording, nullptr, &reply)) return 0;
        settings->GetRecord()->alarmRecord = reply.code;
    }
    out = settings->GetRecord()->alarmRecord;
    return 1;
}

int JsonSettingsReader::PutAlarmRecording(int code) {
    CSettingParam* settings = Settings();
    if (!settings) return 0;
    stFunctionParam inp;
    inp.code = code;
    if (!m_host.FunctionCall(kIdAlarmRecording, &inp, nullptr)) return 0;
    settings->GetRecord()->alarmRecord = code;
    return 1;
}

}  // namespace kx
