// What the Cimra and Fenzu command layers share: the bulk read of all settings over the JSON queries,
// the logic/pulse unit read, the memory root, recording times and trigger source read, and their data,
// ring/relay, alarm-recording and measurement-wait operations. Cimra puts it over the Bortz line,
// Fenzu over the Ermak line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "commands/SlaveCommand.h"

namespace kx {

class JsonSettingsReader;

// The model argument of JsonLoggerCommand (the JsonModel order).
inline constexpr int kJsonCimra = 0;
inline constexpr int kJsonFenzu = 1;

template <class Base, int kModel>
class JsonLoggerCommand : public Base {
public:
    JsonLoggerCommand(int unitNo, ISlaveConnection* owner);
    ~JsonLoggerCommand() override;

    // ---- bulk read of all settings ----
    // With a bar the logger is told about the read and the bar shows it; without one the connection
    // window's owner view gets the progress. 1 when the read ran to its end or was stopped; 0 without
    // settings or when a group could not be read (the logger then counts as not answering).
    int GetAllSettings(IProgressBar* bar, int paused) override;
    int GetAllSettings(int paused);
    // Logic (sub-kind 2) or pulse (3) channel bound of an LP unit; 0 for any other sub-kind.
    int ReadLogicPulseUnit(int unit) override;
    // ":LOGIPUL:AMP%d?" into the unit's sub-kind.
    int GetLogicPulseFunction(int unit, int& out, int read) override;
    JsonSettingsReader& JsonReader() { return *m_reader; }

    // ---- memory root, recording times, trigger source ----
    // "\MEM\", else "\SD\".
    int GetMemoryRoot() override;
    // The logger's recording time stamps into the settings (":MEAS:TIME?").
    int UpdateRecordingTimes(int threadFlag) override;
    // Source (read), combination (its result) and trigger repeat (read, result not used).
    int GetTrigSourceCombination(int index, stTrigSource& record, int& out);
    int ReadTrigSourceAndCombination(int index, stTrigSource& record, int& rule) override;
    int GetMeasurementTime() override;

    // ---- capture, file name, relay memory loop, record times ----
    // Settings only: data path, its drive as the capture medium and the destination.
    int SetDataCaptureLocal(int destination, const std::wstring& path);
    int SetCapturePath(int mode, const std::wstring& path) override;
    int GetDataName(int& out, int read);
    int PutDataName(int mode);
    int GetFileNameType(int& out) override;
    int PutFileNameType(int value) override;
    int RefreshRelayMemoryLoop() override;
    int GetRelayMemoryLoop(int& out, int read) override;
    int PutRelayMemoryLoop(int value) override;
    int GetRecordTimeText(int64_t count, std::wstring& out) override;
    int GetRecordableTimeText(std::wstring& out);
    int GetRelayTimeText(std::wstring& out) override;

    // ---- alarm recording ----
    int RefreshAlarmRecording();
    int GetAlarmRecording(int& out, int read);
    int PutAlarmRecording(int code);
    int RefreshDataAlarmRecord() override;
    int GetDataAlarmRecord(int& out, int read) override;
    int PutDataAlarmRecord(int value) override;

    // ---- ring/relay in two commands ----
    int GetRingRelay(int& mode, int& count, int read) override;
    int PutRingRelay(int mode, int count, int version) override;

    // ---- measurement wait ----
    int PutMeasWait(int a, int context, int c);
    int SetMeasWait(int code, int context);
    int ClearMeasWait(int context);

    // ---- synchronised start and stop ----
    // 1 when a stop leaves the logger running on: trigger repeat on and no remote stop on the way.
    int IsTrigRepeatOn(int context) override;
    int IsTrigRepeatActive(int context) { return IsTrigRepeatOn(context); }
    // Status events, output clear, measurement wait and ":MEAS:START"; failed 1 when the start failed.
    int SyncReady(int& failed, int a, int b);
    int SyncReady(int& failed, int dual) override;
    int SyncReady();
    // Stops the recording (unless trigger repeat goes on), stamps the times, waits for the logger to
    // report the stop and copies the recorded file to the PC.
    int SyncStop(int context, int timeFlag, int c) override;
    int ExecSyncStop();
    // Copies the logger's recorded file into the PC save folder once per folder.
    int TransferRecordedFile(int timeFlag, int c);
    int TransferRecordedFiles() override;

    // ---- recording times ----
    // The three stamps of ":MEAS:TIME?" handed out and cached (the start only while recording on
    // Cimra).
    int GetRecordingTimes(int64_t& start, int64_t& trigger, int64_t& stop, int context);

    // ---- bulk-write groups (number of failed writes) ----
    int PutSamplingGroup(const CSettingParam& settings, stCommandProgress* progress);
    int PutDataMemoryGroup(const CSettingParam& settings, stCommandProgress* progress);

    // "*SAV".
    int ExecSaveSettings();
    // The pending remote lockout is cancelled unless noCancel.
    int CheckRemoteLockoutRequest(bool noCancel);

private:
    class Host;
    std::unique_ptr<Host> m_host;
    std::unique_ptr<JsonSettingsReader> m_reader;
    std::wstring m_lastTransferFolder;  // the PC save path of the last recorded-file copy
};

}  // namespace kx
