// Replies of a logger to the JSON settings queries: the input is the reply line of every query, read by
// every group reader of both models into their cached settings, and masked as a link log line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "commands/json/JsonSettingsReader.h"
#include "devicelink/LinkLogMask.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"

namespace {

// The logger answers every query with the input; every other command fails.
class ReplyHost : public kx::IJsonReadHost {
public:
    explicit ReplyHost(int32_t model) {
        const bool cimra = model == kx::kModelCimra;
        stDeviceInfo info;
        info.modelId = model;
        info.unitCount = cimra ? 2 : 3;
        info.channelCount = cimra ? 10 : 20;
        for (int unit = 0; unit < info.unitCount; ++unit) {
            const bool lp = unit == info.unitCount - 1;
            info.unitType[unit] = lp ? kx::kUnitLp : kx::kUnitM;
            info.lpKind[unit] = lp ? (cimra ? kx::kLpLogic : kx::kLpPulse) : kx::kLpOff;
        }
        m_settings = CSettingParam::Factory(info);
    }
    ~ReplyHost() override { CSettingParam::DeleteFactory(m_settings); }

    std::wstring reply;

    CSettingParam* JsonSettings() override { return m_settings; }
    bool HasDispatcher() override { return true; }
    int SendQueryRecover(const std::wstring&, std::wstring& out) override {
        out = reply;
        return 0;
    }
    int SendCommandRecover(const std::wstring&) override { return 0; }
    int FunctionCall(int, stFunctionParam*, stFunctionParam*) override { return 0; }
    int PauseFreeRun() override { return 1; }
    int RestartFreeRun() override { return 1; }
    bool IsRemoteReadSupported() override { return false; }
    int CheckRemoteLockoutRequest(bool) override { return 1; }
    int GetLogicPulseFunction(int, int& out, int) override {
        out = 0;
        return 0;
    }
    int ExecSaveSettings() override { return 1; }
    void UpdateRunMode() override {}
    bool IsStopRequested() override { return false; }
    void PumpPendingMessages() override {}
    void PostReadProgress(int) override {}
    stSystemTime LocalTimeNow() override { return {}; }

private:
    CSettingParam* m_settings = nullptr;
};

void ReadEveryGroup(kx::JsonSettingsReader& reader) {
    reader.ReadJsonAmpChannel(0);
    reader.ReadJsonLogicChannel(0);
    reader.ReadJsonPulseChannel(0);
    reader.ReadJsonCalcEntry(0);
    reader.ReadJsonData();
    reader.ReadJsonTrigger();
    reader.ReadJsonAlarm();
    reader.ReadJsonOption();
    reader.ReadJsonInterface();
    reader.ReadJsonWireless();
    reader.ReadJsonInfo();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ReplyHost cimra(kx::kModelCimra);
    static ReplyHost fenzu(kx::kModelFenzu);
    static kx::JsonSettingsReader cimraReader(cimra, kx::JsonModel::Cimra);
    static kx::JsonSettingsReader fenzuReader(fenzu, kx::JsonModel::Fenzu);

    // The link hands a reply line over byte for byte (the native build's wire text).
    std::wstring reply;
    reply.reserve(size);
    for (size_t i = 0; i < size; ++i) reply.push_back(static_cast<wchar_t>(data[i]));
    cimra.reply = reply;
    fenzu.reply = reply;
    ReadEveryGroup(cimraReader);
    ReadEveryGroup(fenzuReader);
    kx::MaskLinkLogSecrets(reply);
    return 0;
}
