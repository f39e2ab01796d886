#include "commands/json/JsonSettingsReader.h"
#include "vocabulary/CommandIds.h"

#include <algorithm>

#include "commands/json/JsonReply.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"

namespace kx {

namespace {

constexpr int kIdRemotePeriod = 308;
constexpr int kIdRemoteStart = 309;
constexpr int kIdRemoteStop = 310;

// Steps of a bulk read besides the channel and calculation loops: logic and pulse (4 each), one after
// the calculation entries, data, trigger, alarm, option, interface, wireless, information, clock,
// backup interval and the last one after "*SAV".
constexpr int kFixedSteps = 8 + 1 + 10;

int CalcEntryCount(JsonModel model) {
    return model == JsonModel::Cimra ? 10 : 20;
}

}  // namespace

bool JsonSettingsReader::QueryGroup(const std::wstring& command, const char* member,
                                    std::initializer_list<const char*> shape, nlohmann::json& reply,
                                    const nlohmann::json*& group) {
    group = nullptr;
    // One reply buffer for every query of the reader: a reply line is the size of a large allocation.
    m_replyText.clear();
    // A failed exchange has no reply worth reading: the cache keeps its values.
    if (m_host.SendQueryRecover(command, m_replyText) == 0) {
        reply = ParseJsonReply(m_replyText);
        group = FindJsonGroup(reply, member);
        if (group && !HasJsonShape(*group, shape)) group = nullptr;
    }
    if (!group) m_failed = true;
    return group != nullptr;
}

int JsonSettingsReader::ProgressPercent() const {
    return static_cast<int>(std::clamp(m_percent, 0.0, 100.0));
}

void JsonSettingsReader::Advance() {
    const int now = ProgressPercent();
    if (m_bar) m_bar->SetPos(now);
    if (m_notify) m_host.PostReadProgress(now);
    ++m_stepsDone;
    m_percent += m_step;
    Report(ProgressPercent());
}

void JsonSettingsReader::Report(int percent) {
    if (!m_bar) return;
    m_bar->SetPos(percent);
    if (!m_host.IsRemoteReadSupported()) return;
    m_host.PumpPendingMessages();
    stFunctionParam inp;
    inp.str1 = std::to_wstring(percent);
    m_host.FunctionCall(kIdRemotePeriod, &inp, nullptr);
}

bool JsonSettingsReader::StepDone(bool ok) {
    if (!ok) return false;
    Advance();
    m_host.PumpPendingMessages();
    return !m_host.IsStopRequested();
}

bool JsonSettingsReader::ReadLoop(int count, bool (JsonSettingsReader::*step)(int)) {
    for (int index = 0; index < count; ++index) {
        if (!(this->*step)(index)) return false;
    }
    return true;
}

// ---- bulk read ----

int JsonSettingsReader::ReadLogicPulseUnit(int unit) {
    CSettingParam* settings = Settings();
    if (!settings) return 0;
    int function = 0;
    m_host.GetLogicPulseFunction(unit, function, 1);
    stDeviceSetting& record = *settings->GetRecord();
    if (unit < 0 || unit >= static_cast<int>(record.units.size())) return 0;
    const stUnitSetting& lp = record.units[static_cast<size_t>(unit)];
    const int bound = lp.channelCount + settings->CountLogicChannels(unit);
    if (lp.lpKind == kLpPulse) {
        record.pulseChannelCount = bound;
    } else if (lp.lpKind == kLpLogic) {
        record.logicChannelCount = bound;
    } else {
        return 0;
    }
    return bound;
}

bool JsonSettingsReader::ReadJsonAmpChannels() {
    CSettingParam* settings = Settings();
    if (!settings) return false;
    return ReadLoop(settings->GetRecord()->channelCount, &JsonSettingsReader::ReadJsonAmpChannelStep);
}

bool JsonSettingsReader::ReadJsonAmpChannelStep(int index) {
    return StepDone(ReadJsonAmpChannel(index));
}

bool JsonSettingsReader::ReadJsonLogicPulseChannels() {
    CSettingParam* settings = Settings();
    if (!settings) return false;
    const int units = settings->GetRecord()->unitCount;
    ReadLogicPulseUnit(m_model == JsonModel::Cimra ? 1 : units - 1);
    // A stop ends the read after the channel in progress, a failed channel the whole read.
    ReadJsonLogicChannels();
    if (!m_failed && !m_host.IsStopRequested()) ReadJsonPulseChannels();
    return !m_failed && !m_host.IsStopRequested();
}

bool JsonSettingsReader::ReadJsonLogicChannels() {
    return ReadLoop(4, &JsonSettingsReader::ReadJsonLogicChannelStep);
}

bool JsonSettingsReader::ReadJsonPulseChannels() {
    return ReadLoop(4, &JsonSettingsReader::ReadJsonPulseChannelStep);
}

bool JsonSettingsReader::ReadJsonLogicChannelStep(int index) {
    return StepDone(ReadJsonLogicChannel(index));
}

bool JsonSettingsReader::ReadJsonPulseChannelStep(int index) {
    return StepDone(ReadJsonPulseChannel(index));
}

bool JsonSettingsReader::ReadJsonCalcGroup() {
    if (!ReadJsonCalcEntries()) return false;
    return StepDone(true);
}

bool JsonSettingsReader::ReadJsonCalcEntries() {
    return ReadLoop(CalcEntryCount(m_model), &JsonSettingsReader::ReadJsonCalcEntryStep);
}

bool JsonSettingsReader::ReadJsonCalcEntryStep(int index) {
    return StepDone(ReadJsonCalcEntry(index));
}

bool JsonSettingsReader::ReadJsonDataStep() {
    return StepDone(ReadJsonData());
}

bool JsonSettingsReader::ReadJsonTriggerStep() {
    return StepDone(ReadJsonTrigger());
}

bool JsonSettingsReader::ReadJsonAlarmStep() {
    return StepDone(ReadJsonAlarm());
}

bool JsonSettingsReader::ReadJsonOptionStep() {
    return StepDone(ReadJsonOption());
}

bool JsonSettingsReader::ReadJsonInfoStep() {
    return StepDone(ReadJsonInfo());
}

bool JsonSettingsReader::ReadJsonInterfaceStep() {
    if (!ReadJsonInterface()) return false;
    Advance();
    m_host.PumpPendingMessages();
    if (!ReadJsonWireless()) return false;
    Advance();
    m_host.PumpPendingMessages();
    return !m_host.IsStopRequested();
}

bool JsonSettingsReader::InterfaceAndWirelessSteps() {
    if (m_model == JsonModel::Cimra) return ReadJsonInterfaceStep();
    // Fenzu: the wireless group only for a logger on wireless LAN.
    if (!ReadJsonInterface()) return false;
    Advance();
    m_host.PumpPendingMessages();
    CSettingParam* settings = Settings();
    if (settings && InterfaceKindOf(*settings->GetRecord()) == 2) {
        if (!ReadJsonWireless()) return false;
        Advance();
        m_host.PumpPendingMessages();
    }
    return !m_host.IsStopRequested();
}

bool JsonSettingsReader::PutClockStep() {
    if (!Settings()) return false;
    const stSystemTime now = m_host.LocalTimeNow();
    stFunctionParam inp;
    inp.str1 = FormatW(
        L"%4d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day, now.hour, now.minute, now.second);
    m_host.FunctionCall(kCmdOptDate, &inp, nullptr);
    Advance();
    m_host.PumpPendingMessages();
    return true;
}

bool JsonSettingsReader::PutBackupIntervalOffStep() {
    if (!Settings()) return false;
    m_host.SendCommandRecover(L":BACK:INTERV OFF");
    Advance();
    m_host.PumpPendingMessages();
    return true;
}

int JsonSettingsReader::GetAllSettings(IProgressBar* bar, int paused) {
    CSettingParam* settings = Settings();
    if (!settings) return 0;
    if (paused == 0) m_host.PauseFreeRun();

    const int channels = std::max(settings->GetRecord()->channelCount, 0);
    m_totalSteps = channels + CalcEntryCount(m_model) + kFixedSteps;
    m_step = 100.0 / m_totalSteps;
    m_stepsDone = 0;
    m_percent = 0.0;
    m_failed = false;
    m_bar = bar;
    m_notify = bar == nullptr;
    if (m_bar) {
        m_bar->SetRange(0, 100);
        if (m_host.IsRemoteReadSupported()) m_host.FunctionCall(kIdRemoteStart, nullptr, nullptr);
        Report(0);
    }
    m_host.CheckRemoteLockoutRequest(bar != nullptr);

    bool done = !m_host.IsStopRequested();
    done = done && ReadJsonAmpChannels();
    done = done && ReadJsonLogicPulseChannels();
    done = done && ReadJsonCalcGroup();
    done = done && ReadJsonDataStep();
    done = done && ReadJsonTriggerStep();
    done = done && ReadJsonAlarmStep();
    done = done && ReadJsonOptionStep();
    done = done && InterfaceAndWirelessSteps();
    done = done && ReadJsonInfoStep();
    done = done && PutClockStep();
    done = done && PutBackupIntervalOffStep();
    if (done && !m_host.ExecSaveSettings()) {
        done = false;
        m_failed = true;
    }
    if (done && !m_host.IsStopRequested()) {
        Advance();
        m_host.PumpPendingMessages();
        m_host.UpdateRunMode();
    }

    if (paused == 0) m_host.RestartFreeRun();
    Finish(m_failed);
    m_bar = nullptr;
    m_notify = false;
    return m_failed ? 0 : 1;
}

void JsonSettingsReader::Finish(bool failed) {
    if (failed) {
        // As the other models' failed reads: the owner view sees the negative percent, the bar and
        // the logger's indication go back to 0.
        const int reached = ProgressPercent();
        if (m_notify) m_host.PostReadProgress(-reached);
        if (m_bar) m_bar->SetPos(0);
        if (m_bar && m_host.IsRemoteReadSupported()) {
            stFunctionParam inp;
            inp.str1 = L"0";
            m_host.FunctionCall(kIdRemotePeriod, &inp, nullptr);
        }
    } else {
        if (m_bar) m_bar->SetPos(100);
        if (m_notify) m_host.PostReadProgress(100);
        m_percent = 100.0;
        Report(100);
    }
    if (m_host.IsRemoteReadSupported()) m_host.FunctionCall(kIdRemoteStop, nullptr, nullptr);
    m_host.PumpPendingMessages();
}

}  // namespace kx
