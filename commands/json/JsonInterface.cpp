// Option (":JSON:OPTION?"), interface (":JSON:IF?") and wireless LAN (":JSON:WLAN?") settings.
//
// The texts of these replies are JSON values, not echoed reply lines: names, SSID, passphrase and the
// other wireless texts keep their blanks and case (only one pair of enclosing quotes goes), and an
// address or port that is missing or does not read as one leaves the cached value as it was.
#include "commands/json/JsonConvert.h"
#include "commands/json/JsonSettingsReader.h"
#include "devicelink/dispatch/ReplyText.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

using nlohmann::json;

namespace {

// A text value as stored: enclosing quotes removed, blanks and case kept.
std::wstring PlainText(const json& object, const char* key) {
    std::wstring text = GetJsonText(object, key);
    StripQuotes(text);
    return text;
}

// Header strip, upper case, then a base-10 number; false when the text holds no number.
bool ReadNumber(const json& object, const char* key, int32_t& value) {
    std::wstring text = GetJsonText(object, key);
    StripReplyHeader(text);
    size_t first = 0;
    while (first < text.size() && text[first] == L' ') ++first;
    if (first < text.size() && (text[first] == L'+' || text[first] == L'-')) ++first;
    if (first >= text.size() || text[first] < L'0' || text[first] > L'9') return false;
    value = JsonDecimal(text);
    return true;
}

void ReadAddress(const json& object, const char* key, uint32_t& address) {
    std::wstring text = GetJsonText(object, key);
    ParseIpv4Reply(text, address);  // leaves the address unless the text is one
}

// DHCP from an on/off token; anything else leaves it.
void ReadOnOff(const json& object, const char* key, int32_t& value) {
    std::wstring text = GetJsonText(object, key);
    const int code = ParseOnOffValue(text);
    if (code != 0) value = code;
}

// The TCP/IP members of an interface or wireless reply; each only when it reads as a value.
void ApplyTcp(const json& tcp, stDeviceConnection& connection) {
    ReadAddress(tcp, "ip", connection.ipAddress);
    ReadAddress(tcp, "subn", connection.subnetMask);
    ReadNumber(tcp, "port", connection.port);
    ReadAddress(tcp, "gatew", connection.gateway);
    ReadAddress(tcp, "dns", connection.dns);
    ReadOnOff(tcp, "dhcp", connection.dhcp);
}

// The text equals the token exactly.
bool IsToken(std::wstring_view text, std::string_view token) {
    if (text.size() != token.size()) return false;
    for (size_t i = 0; i < token.size(); ++i) {
        if (text[i] != static_cast<unsigned char>(token[i])) return false;
    }
    return true;
}

}  // namespace

int32_t& InterfaceKindOf(stDeviceSetting& record) {
    return record.connection.connWord;
}

bool JsonSettingsReader::ReadJsonOption() {
    if (!Settings()) return false;
    json reply;
    const json* group = nullptr;
    if (!QueryGroup(L":JSON:OPTION?", "option_setting", {}, reply, group)) return false;
    return ApplyJsonOption(*group);
}

bool JsonSettingsReader::ApplyJsonOption(const json& group) {
    CSettingParam* settings = Settings();
    if (!settings) return false;
    stDeviceSetting& record = *settings->GetRecord();
    record.optTemp = JsonCodeByToken(group, "temp", OffOnTable);
    record.burnout = JsonCodeByToken(group, "burn", OffOnTable);
    record.optPower = JsonCodeByToken(group, "pow", OffOnTable);
    record.tempUnit = JsonCodeByToken(group, "tunit", TempUnitTable);
    record.optAcc = JsonCodeByToken(group, "acc", LineFrequencyTable);
    return true;
}

bool JsonSettingsReader::ReadJsonInterface() {
    if (!Settings()) return false;
    json reply;
    const json* group = nullptr;
    if (!QueryGroup(L":JSON:IF?", "if_setting", {"tcp"}, reply, group)) return false;
    return ApplyJsonInterface(*group);
}

bool JsonSettingsReader::ApplyJsonInterface(const json& group) {
    CSettingParam* settings = Settings();
    if (!settings) return false;
    stDeviceSetting& record = *settings->GetRecord();
    stDeviceConnection& connection = record.connection;
    int32_t usb = 0;
    connection.usbId = ReadNumber(group, "usb", usb) ? usb : 0;
    const bool fenzu = m_model == JsonModel::Fenzu;
    if (fenzu) ApplyTcp(JsonTopic(group, "tcp"), connection);
    std::wstring keepAlive = GetJsonText(group, "keepa");
    connection.keepAlive = ParseKeepAliveReply(keepAlive);
    connection.domainName = PlainText(group, "name");
    if (fenzu) {
        const std::wstring mac = PlainText(group, "mac");
        if (!mac.empty()) connection.macAddress = kx::UpperAscii(mac);
        std::wstring kind = GetJsonText(group, "conif");
        if (!kind.empty()) {
            StripReplyHeader(kind);
            kind = kx::UpperAscii(kind);
            int32_t code = 0;
            for (size_t row = 0; row < 6 && row < InterfaceKindTable.size(); ++row) {
                if (IsToken(kind, InterfaceKindTable[row].Token())) {
                    code = InterfaceKindTable[row].code;
                    break;
                }
            }
            InterfaceKindOf(record) = code;
        }
    }
    return true;
}

bool JsonSettingsReader::ReadJsonWireless() {
    if (!Settings() || !m_host.HasDispatcher()) return false;
    json reply;
    const json* group = nullptr;
    if (!QueryGroup(L":JSON:WLAN?", "wlan_setting", {"tcp"}, reply, group)) return false;
    return ApplyJsonWireless(*group);
}

bool JsonSettingsReader::ApplyJsonWireless(const json& group) {
    CSettingParam* settings = Settings();
    if (!settings) return false;
    stDeviceSetting& record = *settings->GetRecord();
    if (m_model == JsonModel::Fenzu) {
        struct Member {
            const char* key;
            std::wstring stWlanSetting::*field;
        };
        // The settings record keeps the wireless LAN switch in its spare text.
        static constexpr Member kMembers[] = {
            {"wlan", &stWlanSetting::extra},
            {"ssid", &stWlanSetting::ssid},
            {"encrypt", &stWlanSetting::encryption},
            {"wepkey", &stWlanSetting::wepKey},
            {"pass", &stWlanSetting::passPhrase},
            {"ch", &stWlanSetting::channel},
            {"stealth", &stWlanSetting::stealth},
            {"nmode", &stWlanSetting::networkMode},
            {"rssi", &stWlanSetting::signalStrength},
        };
        for (const Member& member : kMembers) {
            std::wstring text = PlainText(group, member.key);
            if (!text.empty()) record.wlan.*member.field = std::move(text);
        }
    }
    record.connection.macAddress = kx::UpperAscii(PlainText(group, "mac"));
    ApplyTcp(JsonTopic(group, "tcp"), record.connection);
    return true;
}

}  // namespace kx
