// The JSON settings reads of the Cimra and Fenzu loggers: the group queries, the readers that move
// each group's members into the cached settings, and the bulk read of all settings with its progress.
// Portable: the logger, its command layer and the windows are reached only through IJsonReadHost, so
// the whole read runs natively under the sanitizers.
//
// A group is read whole or not at all: a failed exchange, a reply that is not JSON, not an object,
// without the group's member, or with a member object of another JSON type leaves the cache as it
// was and fails the step (and so the bulk read). A reply that holds the group applies every member
// the readers use, absent leaves with their fallbacks (first vocabulary row, 0, empty text).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "commands/ProgressBar.h"
#include "core/records/FunctionParam.h"
#include "core/records/TimeRecords.h"

class CSettingParam;
struct stDeviceSetting;

namespace kx {

// What the JSON readers need of their logger's command layer and connection window.
class IJsonReadHost {
public:
    virtual ~IJsonReadHost() = default;
    // The cached settings; null without a connection window or settings object.
    virtual CSettingParam* JsonSettings() = 0;
    // Whether the connection window has its command dispatcher.
    virtual bool HasDispatcher() = 0;
    // One query line straight through the link's recovering query, logged; 0 when the exchange worked
    // (the reply is then the reply line).
    virtual int SendQueryRecover(const std::wstring& command, std::wstring& reply) = 0;
    // One command line without a reply through the link's recovering send, logged.
    virtual int SendCommandRecover(const std::wstring& command) = 0;
    // A command id through the command layer's FunctionCall; non-zero on success.
    virtual int FunctionCall(int id, stFunctionParam* inp, stFunctionParam* out) = 0;

    // Command-layer operations of the bulk read.
    virtual int PauseFreeRun() = 0;
    virtual int RestartFreeRun() = 0;
    virtual bool IsRemoteReadSupported() = 0;
    // The remote-lockout check of the Bortz line; with noCancel false a lockout is cancelled.
    virtual int CheckRemoteLockoutRequest(bool noCancel) = 0;
    // Reads (read 1) the logic/pulse function of a unit and stores its sub-kind.
    virtual int GetLogicPulseFunction(int unit, int& out, int read) = 0;
    virtual int ExecSaveSettings() = 0;
    // The logger's recording state handed to the connection window's run mode.
    virtual void UpdateRunMode() = 0;
    // A stop or cancel request of the command layer is set.
    virtual bool IsStopRequested() = 0;
    virtual void PumpPendingMessages() = 0;
    // WM_APP+0x20 (unit number, percent) to the connection window's owner view.
    virtual void PostReadProgress(int percent) = 0;
    // The PC's local time now.
    virtual stSystemTime LocalTimeNow() = 0;
};

// The interface kind the logger reported on ":JSON:IF?" (InterfaceKindTable code, 2 wireless LAN); the
// settings record keeps it in the free word of its connection record.
int32_t& InterfaceKindOf(stDeviceSetting& record);

// The two readers differ in the interface and wireless groups and in the bulk read's loops.
enum class JsonModel { Cimra, Fenzu };

class JsonSettingsReader {
public:
    JsonSettingsReader(IJsonReadHost& host, JsonModel model) : m_host(host), m_model(model) {}

    // Bulk read of all settings: 1 when it ran to its end or was stopped, 0 without settings or when
    // a group could not be read (the cache keeps what the groups before it did not replace).
    int GetAllSettings(IProgressBar* bar, int paused);
    // Logic and pulse channel bound of an LP unit from its logic/pulse function; 0 when it is neither.
    int ReadLogicPulseUnit(int unit);

    // ---- amplifier channels ----
    bool ReadJsonAmpChannels();
    bool ReadJsonAmpChannelStep(int index);
    bool ReadJsonAmpChannel(int index);
    bool ApplyJsonAmpInput(int index, const nlohmann::json& group);
    bool ApplyJsonAmpSpan(int index, const nlohmann::json& group);
    bool ApplyJsonAmpScaling(int index, const nlohmann::json& group);
    bool ApplyJsonAmpTrigger(int index, const nlohmann::json& group);
    bool ApplyJsonAmpAlarm(int index, const nlohmann::json& group);

    // ---- logic, pulse and calculation ----
    bool ReadJsonLogicPulseChannels();
    bool ReadJsonLogicChannels();
    bool ReadJsonPulseChannels();
    bool ReadJsonLogicChannelStep(int index);
    bool ReadJsonLogicChannel(int index);
    bool ApplyJsonLogicInput(int index, const nlohmann::json& group);
    bool ApplyJsonLogicTrigger(int index, const nlohmann::json& group);
    bool ApplyJsonLogicAlarm(int index, const nlohmann::json& group);
    bool ReadJsonPulseChannelStep(int index);
    bool ReadJsonPulseChannel(int index);
    bool ApplyJsonPulseInput(int index, const nlohmann::json& group);
    bool ApplyJsonPulseSpan(int index, const nlohmann::json& group);
    bool ApplyJsonPulseScaling(int index, const nlohmann::json& group);
    bool ApplyJsonPulseTrigger(int index, const nlohmann::json& group);
    bool ApplyJsonPulseAlarm(int index, const nlohmann::json& group);
    bool ReadJsonCalcGroup();
    bool ReadJsonCalcEntries();
    bool ReadJsonCalcEntryStep(int index);
    bool ReadJsonCalcEntry(int index);
    bool ApplyJsonCalcEntry(int index, const nlohmann::json& group);
    bool ApplyJsonCalcReserved(int index, const nlohmann::json& group);

    // ---- data ----
    bool ReadJsonDataStep();
    bool ReadJsonData();
    bool ApplyJsonDataSampling(const nlohmann::json& group);
    bool ApplyJsonDataCapture(const nlohmann::json& group);
    bool ApplyJsonDataRingRelay(const nlohmann::json& group);
    bool ApplyJsonDataBackup(const nlohmann::json& group);

    // ---- trigger and alarm ----
    bool ReadJsonTriggerStep();
    bool ReadJsonTrigger();
    bool ApplyJsonTriggerStartStop(const nlohmann::json& group, int which);
    bool ApplyJsonTriggerRepeat(const nlohmann::json& group);
    bool ReadJsonAlarmStep();
    bool ReadJsonAlarm();
    bool ApplyJsonAlarm(const nlohmann::json& group);
    // Alarm recording (":DATA:ALARMR"): read 1 asks the logger first; out is the cached code.
    int GetAlarmRecording(int& out, int read);
    int PutAlarmRecording(int code);

    // ---- option, interface and wireless LAN ----
    bool ReadJsonOptionStep();
    bool ReadJsonOption();
    bool ApplyJsonOption(const nlohmann::json& group);
    bool ReadJsonInterfaceStep();
    bool ReadJsonInterface();
    bool ApplyJsonInterface(const nlohmann::json& group);
    bool ReadJsonWireless();
    bool ApplyJsonWireless(const nlohmann::json& group);

    // ---- information, clock and backup interval ----
    bool ReadJsonInfoStep();
    bool ReadJsonInfo();
    bool ApplyJsonInfo(const nlohmann::json& group);
    bool PutClockStep();
    bool PutBackupIntervalOffStep();

    // Progress of the running (or last) bulk read, 0..100.
    int ProgressPercent() const;
    // Progress steps taken by the running (or last) bulk read.
    int ProgressSteps() const { return m_stepsDone; }
    // A group could not be read since the last bulk read began.
    bool HasFailed() const { return m_failed; }
    JsonModel Model() const { return m_model; }

private:
    // Sends the query and hands out the group member; false (and the read failed) when the exchange
    // failed or the reply has no group of that shape.
    bool QueryGroup(const std::wstring& command, const char* member, std::initializer_list<const char*> shape,
                    nlohmann::json& reply, const nlohmann::json*& group);
    // A settings object when the logger has one.
    CSettingParam* Settings() { return m_host.JsonSettings(); }
    // One progress step: bar and notify window at the current percent, then the step and the report.
    void Advance();
    void Report(int percent);
    // The step rule: the progress step and the pump after a successful query; false on a stop.
    bool StepDone(bool ok);
    bool ReadLoop(int count, bool (JsonSettingsReader::*step)(int));
    bool InterfaceAndWirelessSteps();
    void Finish(bool failed);

    IJsonReadHost& m_host;
    JsonModel m_model;
    IProgressBar* m_bar = nullptr;
    bool m_notify = false;  // the owner view takes the progress (no bar)
    int m_totalSteps = 0;
    int m_stepsDone = 0;
    double m_step = 1.0;
    double m_percent = 0.0;
    bool m_failed = false;
    std::wstring m_replyText;
};

}  // namespace kx
