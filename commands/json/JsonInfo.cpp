// Information settings (":JSON:INFO?"): the five firmware version texts.
#include "commands/json/JsonReply.h"
#include "commands/json/JsonSettingsReader.h"
#include "settings/SettingParam.h"

namespace kx {

using nlohmann::json;

namespace {

// The version fields hold 15 characters (16 with the terminating zero); a longer text is cut there.
constexpr size_t kVersionChars = 15;

std::wstring VersionText(const json& ver, const char* key) {
    std::wstring text = GetJsonText(ver, key);
    if (text.size() > kVersionChars) text.resize(kVersionChars);
    return text;
}

}  // namespace

bool JsonSettingsReader::ReadJsonInfo() {
    if (!Settings()) return false;
    json reply;
    const json* group = nullptr;
    if (!QueryGroup(L":JSON:INFO?", "info_setting", {"ver"}, reply, group)) return false;
    return ApplyJsonInfo(*group);
}

bool JsonSettingsReader::ApplyJsonInfo(const json& group) {
    CSettingParam* settings = Settings();
    if (!settings) return false;
    stDeviceSetting& record = *settings->GetRecord();
    const json& ver = JsonTopic(group, "ver");
    record.versionSys = VersionText(ver, "sys");
    record.versionMain = VersionText(ver, "main");
    record.versionRevi = VersionText(ver, "revi");
    record.versionPat = VersionText(ver, "pat");
    record.versionOs = VersionText(ver, "os");
    return true;
}

}  // namespace kx
