/*
 * Puts the JSON settings reader on a simulated logger and plays the host that the reader calls
 * back. JSON lines go straight to the link while numbered functions pass through the dispatcher
 * first; both reach the same logger, so its received lines show the traffic in order. Free-run,
 * lockout and run-mode requests are noted in hostSteps, where a test can check their sequence.
 */
#include "commands/json/tests/JsonRig.h"

#include "core/records/RecordAccess.h"
#include "core/values/NumberText.h"
#include "devicelink/LinkTypes.h"
#include "vocabulary/Codes.h"

namespace kx::test {

namespace {

constexpr int kIdStatus = 297;         // ":STAT:COND?"
constexpr int kIdLockoutCancel = 304;  // ":STAT:RLOCK:CAN"
constexpr int kIdLogicPulseUnit = 76;  // ":LOGIPUL:AMP%d"
constexpr int kIdSaveSettings = 9;     // "*SAV"
constexpr int32_t kLockoutBit = 0x80;

void DeleteSettings(CSettingParam* settings) {
    CSettingParam::DeleteFactory(settings);
}

}  // namespace

std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> MakeLoggerSettings(SimModel model) {
    const bool cimra = model == SimModel::Cimra;
    stDeviceInfo info;
    info.modelId = cimra ? kModelCimra : kModelFenzu;
    info.unitCount = cimra ? 2 : 3;
    info.channelCount = cimra ? 10 : 20;
    for (int unit = 0; unit < info.unitCount; ++unit) {
        // The last unit is the logic/pulse one: unit 1 of 2 on Cimra, unit 2 of 3 on Fenzu.
        const bool lp = unit == info.unitCount - 1;
        info.unitType[unit] = lp ? kUnitLp : kUnitM;
        info.lpKind[unit] = kLpOff;  // the read asks the logger
    }
    return {CSettingParam::Factory(info), &DeleteSettings};
}

JsonRig::JsonRig(SimModel model)
    : logger(model),
      link(kLinkTcp, &owner, 0, logger),
      command(&connection, &link),
      settings(MakeLoggerSettings(model)),
      reader(*this, model == SimModel::Cimra ? JsonModel::Cimra : JsonModel::Fenzu) {
    // The connection is built before the settings, so it can take the pointer only here.
    connection.settings = settings.get();
    link.OpenIp(0x7F000001, 8023, 1000);
    link.OpenDebugLog(nullptr, 0);
}

JsonRig::~JsonRig() = default;

int JsonRig::SendQueryRecover(const std::wstring& line, std::wstring& reply) {
    // Counted before sending, so a query that fails also counts towards stopAfterQueries.
    ++jsonQueries;
    return link.SendQueryRecover(line, reply, 1);
}

int JsonRig::SendCommandRecover(const std::wstring& line) {
    return link.SendCommandRecover(line, 1);
}

int JsonRig::FunctionCall(int id, stFunctionParam* inp, stFunctionParam* out) {
    return command.FunctionCall(id, inp, out);
}

int JsonRig::PauseFreeRun() {
    hostSteps.push_back("pause");
    return 1;
}

int JsonRig::RestartFreeRun() {
    hostSteps.push_back("restart");
    return 1;
}

int JsonRig::CheckRemoteLockoutRequest(bool noCancel) {
    hostSteps.push_back("lockout check");
    stFunctionParam out;
    if (!command.FunctionCall(kIdStatus, nullptr, &out)) return 0;
    // With noCancel set the lockout is read but left standing, and the check still succeeds.
    if ((ReadInt(out.str1) & kLockoutBit) != 0 && !noCancel)
        command.FunctionCall(kIdLockoutCancel, nullptr, nullptr);
    return 1;
}

int JsonRig::GetLogicPulseFunction(int unit, int& out, int read) {
    stUnitSetting* lp = GetUnitSettingPtr(*settings->GetRecord(), unit);
    if (!lp) return 0;
    if (read == 1) {
        stFunctionParam inp;
        inp.form = 3;  // query
        inp.channel = unit;
        stFunctionParam reply;
        if (!command.FunctionCall(kIdLogicPulseUnit, &inp, &reply)) return 0;
        // An answer of another kind leaves the cached kind as it was, and the call still succeeds
        // with that.
        if (reply.code == kLpLogic || reply.code == kLpPulse) lp->lpKind = reply.code;
    }
    out = lp->lpKind;
    return 1;
}

int JsonRig::ExecSaveSettings() {
    return command.FunctionCall(kIdSaveSettings, nullptr, nullptr);
}

void JsonRig::UpdateRunMode() {
    hostSteps.push_back("run mode");
    stFunctionParam out;
    runMode = command.FunctionCall(kIdStatus, nullptr, &out) ? ReadInt(out.str1) : -1;
}

bool JsonRig::IsStopRequested() {
    // The default of -1 means no stop; 0 stops before the first query and 2 once two have gone
    // out.
    return stopAfterQueries >= 0 && jsonQueries >= stopAfterQueries;
}

}  // namespace kx::test
