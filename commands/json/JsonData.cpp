// Data settings (":JSON:DATA?"): sampling, capture and ring/relay; the backup topic is not stored.
#include "commands/json/JsonConvert.h"
#include "commands/json/JsonSettingsReader.h"
#include "settings/SettingParam.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

using nlohmann::json;

namespace {

constexpr int32_t kRelayModes[] = {3, 4, 5};  // RELAY, RELAYT, RELAYC

// Decides whether ApplyJsonDataRingRelay takes the kind from the relay object or keeps the outer
// mode.
bool IsRelayMode(int32_t mode) {
    for (const int32_t relay : kRelayModes) {
        if (mode == relay) return true;
    }
    return false;
}

}  // namespace

// The steps run left to right and end at the first that returns false; values already stored by
// earlier steps are not rolled back.
bool JsonSettingsReader::ReadJsonData() {
    if (!Settings()) return false;
    json reply;
    const json* group = nullptr;
    if (!QueryGroup(L":JSON:DATA?",
                    "data_setting",
                    {"samp/acline", "capt", "ringrelay/ring", "ringrelay/relay"},
                    reply,
                    group))
        return false;
    return ApplyJsonDataSampling(*group) && ApplyJsonDataCapture(*group) && ApplyJsonDataRingRelay(*group) &&
           ApplyJsonDataBackup(*group);
}

bool JsonSettingsReader::ApplyJsonDataSampling(const json& group) {
    CSettingParam* settings = Settings();
    if (!settings) return false;
    stDeviceSetting& record = *settings->GetRecord();
    const json& samp = JsonTopic(group, "samp");
    record.samplingIndex = JsonCodeByText(samp, "samp", SamplingIntervalTable);
    record.externalSampling = JsonCodeByText(samp, "ext", OffOnTable);
    const json& acline = JsonTopic(samp, "acline");
    // The AC line switch and its interval have fields of their own; the interval uses the same
    // table as the main sampling but does not replace samplingIndex.
    record.dataAcc = JsonCodeByText(acline, "enable", OffOnTable);
    record.dataAccCode = JsonCodeByText(acline, "samp", SamplingIntervalTable);
    return true;
}

bool JsonSettingsReader::ApplyJsonDataCapture(const json& group) {
    CSettingParam* settings = Settings();
    if (!settings) return false;
    stDeviceSetting& record = *settings->GetRecord();
    const json& capt = JsonTopic(group, "capt");
    record.captureMode = JsonCodeByText(capt, "capt", SaveDestinationTable);
    record.captureDrive = JsonCodeByText(capt, "media", DrivePathTable);
    // The path goes through the settings object, while the other capture members are written
    // straight into the record.
    settings->SetDataPath(GetJsonText(capt, "path"));
    record.dataFormat = JsonCodeByText(capt, "form", FileFormatTable);
    record.fileNameType = JsonCodeByText(capt, "name", FileNameModeTable);
    record.dataRec = JsonCodeByText(capt, "rec", OffOnTable);
    return true;
}

bool JsonSettingsReader::ApplyJsonDataRingRelay(const json& group) {
    CSettingParam* settings = Settings();
    if (!settings) return false;
    stDeviceSetting& record = *settings->GetRecord();
    const json& ringRelay = JsonTopic(group, "ringrelay");
    // The detail mode: the relay object's kind under a relay mode, else the ring/relay mode itself.
    const int32_t mode = JsonCodeByText(ringRelay, "mode", AlarmOutputModeTable);
    // A first value, which the relay test below may replace. Mode 4 lies within 3 to 5, so
    // relayKind then takes the code of the relay object's own "mode"; a mode outside that range
    // stays as it is.
    record.relayKind = mode;
    // Ring points and the relay members are stored whatever the mode is, and a text without digits
    // stores 0.
    record.ringCount = JsonDecimal(JsonTopic(ringRelay, "ring"), "point");
    const json& relay = JsonTopic(ringRelay, "relay");
    if (IsRelayMode(mode)) record.relayKind = JsonCodeByText(relay, "mode", AlarmOutputModeTable);
    record.relayMemoryLoop = JsonCodeByText(relay, "memloop", OffOnTable);
    record.relayTime = JsonDecimal(relay, "time");
    record.relayCapacity = JsonDecimal(relay, "capa");
    return true;
}

// Uses nothing from the group and only reports whether settings exist, so that the chain in
// ReadJsonData can end in true.
bool JsonSettingsReader::ApplyJsonDataBackup(const json&) {
    return Settings() != nullptr;
}

}  // namespace kx
