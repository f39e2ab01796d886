// The command layers of the model families where their protocols differ. What a model only switches
// on or off (remote group, drives, module commands, date triggers, samplings) is its row in
// CommandModels.cpp, which the base operations read.
#pragma once

#include "commands/SlaveCommand.h"
#include "commands/json/JsonLoggerCommand.h"

// Arvex and Dulvo (remote group, trigger repeat and drives: their rows in CommandModels.cpp).
class CSlaveCommandArvex : public CSlaveCommand {
public:
    using CSlaveCommand::CSlaveCommand;
    ~CSlaveCommandArvex() override;

    int GetSpan(int ch, kx::LimitPair& pair, int read) override;
    int PutSpan(int ch, int32_t upper, int32_t lower, int queued) override;
    int PutSpanValue(int ch, const std::wstring& upper, const std::wstring& lower) override;
    int GetLogicPulseFunction(int unit, int& out, int read) override;
    int PutLogicPulseFunction(int unit, int value) override;
    int RefreshRingRelay() override;
    int GetRingRelay(int& mode, int& count, int read) override;
    int PutRingRelay(int mode, int count, int version) override;
    int GetAlarmCombination(int& out, int read) override;
    std::wstring FormatDateSource(int index, const stTrigSource& record, int repeat) override;
    bool ParseDateSource(int index, const std::wstring& text, int repeat, stTrigSource& record) override;
    int ReadTrigSourceAndCombination(int index, stTrigSource& record, int& rule) override;
    // The source and combination read of a condition; the logger's trigger repeat is left OFF.
    int GetTrigSourceCombination(int index, stTrigSource& record, int& rule);
    int PutPulseScalingFunction(int ch, int value) override;
    int PutPulseScaling(int ch, const stScaleSpan& record) override;
    int PutDataRec(int value) override;
    int PutAutoSaveOff() override;
    int PutAutoSaveOn() override;
    int WaitMeasurementArmed() override;
    int SyncReady(int& failed, int dual) override;
    int SyncStart(int& failed) override;
    int SyncStop(int repeatCheck, int threadFlag, int force) override;
    int GetAllSettings(IProgressBar* bar, int paused) override;
    int PutAllModuleSettings(const CSettingParam& saved, stCommandProgress* progress) override;
    int PutAllDataSettings(const CSettingParam& saved, stCommandProgress* progress) override;
    int PutAllTrigConditions(const CSettingParam& saved, stCommandProgress* progress) override;
    int PutAllRevolutionCounts(const CSettingParam& saved, stCommandProgress* progress) override;
    int PutAllColors(const CSettingParam& saved, stCommandProgress* progress) override;
    int PutAllTrigTiming(const CSettingParam& saved, stCommandProgress* progress) override;
    int PutAllMarkMessages(const CSettingParam& saved, stCommandProgress* progress) override;

protected:
    // A date under trigger repeat goes out as its next occurrence (the JSON loggers send the time).
    bool SendsNextDateOccurrence() const { return ModelRow().nextDateOccurrence; }
    void ReadPulseIndexArvex(int j);
    void ReadLogicPulseConditions(int j);
    void ReadDataGroupArvex(bool ringRelay);
    void ForceRepeatOffKeepingCache();
    void ReadOptionsAndVersionsArvex();
};

namespace kx {

// Steps in which the members of the Bortz line read differently.
struct BortzReadForm {
    bool unitBlocks;  // amplifier units in blocks before the unit loop (Ermak)
    bool clampMeter;  // the clamp-meter read per channel
    bool fileName;    // DATA_NAME after the data format
    bool keepRepeat;  // trigger repeat left as the logger has it (Lumsar)
};

// A put the logger took whose value the cached settings cannot keep (outside the object's limits).
inline constexpr int kPutNotCached = -1;

}  // namespace kx

class CSlaveCommandBortz : public CSlaveCommandArvex {
public:
    using CSlaveCommandArvex::CSlaveCommandArvex;
    // Cancels a remote lockout the user asked for at the logger; 0 when its status cannot be read.
    int CheckRemoteLockoutRequest(int noCancel, int threadFlag);
    int GetMemoryRoot() override;
    int CanWriteAllSettings(const CSettingParam& saved, const CSettingParam& current) override;
    int PutAllAmpChannels(const CSettingParam& saved, stCommandProgress* progress) override;
    int PutAllModuleSettings(const CSettingParam& saved, stCommandProgress* progress) override;
    int PutAllLogicPulse(const CSettingParam& saved, stCommandProgress* progress) override;
    int PutAllDataSettings(const CSettingParam& saved, stCommandProgress* progress) override;
    int PutAllRevolutionCounts(const CSettingParam& saved, stCommandProgress* progress) override;
    int RefreshRingRelay() override;
    int GetRingRelay(int& mode, int& count, int read) override;
    int PutRingRelay(int mode, int count, int version) override;
    // The count the logger made of a RING count it was given, 0 when it kept it.
    int CheckRingCount() override;
    // Captured data: the length announced counts 4 bytes that are not data.
    int AdjustTransferBlockLength(int length) override;
    int GetAllSettings(IProgressBar* bar, int paused) override;
    int GetDataFileName(std::wstring& out);

    // Amplifier units, ranges, temperature settings and scaling.
    int ReadAmpUnitSettings(int unit) override;
    int GetAmpUnit(int unit);
    int ApplyAmpTypeReply(const std::wstring& field, int ch) override;
    int ApplyAmpRangeReply(const std::wstring& field, int ch) override;
    int ApplyAmpTempRangeReply(const std::wstring& field, int ch) override;
    int RefreshAmpTempInput(int ch) override;
    int GetAmpTempInput(int ch, int& out, int read) override;
    int PutAmpTempInput(int ch, int value) override;
    int GetAmpRange(int ch, int& out, int inputType, int read) override;
    int PutAmpRange(int ch, int value) override;
    int RefreshAmpTempRange(int ch) override;
    int GetAmpTempRange(int ch, int& out, int read) override;
    int PutAmpTempRange(int ch, int value) override;
    int GetScaling(int ch, stScaleSpan& record, int read) override;
    int PutScaling(int ch, const stScaleSpan& record) override;

    // Logic/pulse terminals.
    int ReadLogicPulseUnit(int unit) override;
    int GetLogicPulseFunction(int unit, int& out, int read) override;
    int PutLogicPulseFunction(int unit, int value) override;
    int GetPulseUnit(int unit) override;
    int GetInfoLogicPulse(int& logic, int& pulse, int read) override;
    int RefreshModuleLogicPulse(int unit);

    // Module settings (a put whose value the settings cannot keep answers kx::kPutNotCached).
    int RefreshAmbientTemp(int unit);
    int GetAmbientTemp(int unit, int& mode, CWlThTemp& param, int read);
    int PutAmbientTemp(int unit, int mode, const CWlThTemp& param);
    int RefreshClampMeter(int ch);
    int GetClampMeter(int ch, int& out, int read);
    int PutClampMeter(int ch, int code);
    int RefreshAcVoltage(int ch);
    int GetAcVoltage(int ch, int& out, int read);
    int PutAcVoltage(int ch, int value);
    int RefreshPowerFactor(int ch);
    int GetPowerFactor(int ch, int& out, int read);
    int PutPowerFactor(int ch, int value);
    int RefreshSubs(int unit);
    int GetSubs(int unit, int& out, int read);
    int PutSubs(int unit, int code);
    int RefreshCo2Calibration(int unit);
    int GetCo2Calibration(int unit, int& out, int read);
    int PutCo2Calibration(int unit, int code);
    // The base's slots of the module settings (the ambient temperature in tenths).
    int RefreshAmpAtemp(int unit) override;
    int GetAmpAtemp(int unit, int& out, int read) override;
    int PutAmpAtemp(int unit, int value) override;
    int RefreshAmpClampMeter(int ch) override;
    int GetAmpClampMeter(int ch, int& out, int read) override;
    int PutAmpClampMeter(int ch, int value) override;
    int RefreshAmpVoltage(int ch) override;
    int GetAmpVoltage(int ch, int& out, int read) override;
    int PutAmpVoltage(int ch, int value) override;
    int RefreshAmpPowerFactor(int ch) override;
    int GetAmpPowerFactor(int ch, int& out, int read) override;
    int PutAmpPowerFactor(int ch, int value) override;
    int RefreshAmpSubs(int unit) override;
    int GetAmpSubs(int unit, int& out, int read) override;
    int PutAmpSubs(int unit, int value) override;
    int RefreshAmpCo2Cal(int unit) override;
    int GetAmpCo2Cal(int unit, int& out, int read) override;
    int PutAmpCo2Cal(int unit, int value) override;

    // Per-channel and per-unit steps of the write groups; each answers its failures.
    int PutChannelInput(const stChannelSetting& c, int ch);
    int PutChannelTempInput(const stChannelSetting& c, int ch);
    int PutChannelRange(const stChannelSetting& c, int ch);
    int PutChannelTempRange(const stChannelSetting& c, int ch);
    int PutChannelFilter(const stChannelSetting& c, int ch);
    int PutChannelScaling(const stChannelSetting& c, int ch);
    int PutChannelSpan(const stChannelSetting& c, int ch);
    int PutChannelAnnotation(const CSettingParam& saved, int ch);
    int PutUnitAmbientTemp(const CSettingParam& saved, int ch);
    int PutUnitClampMeter(const CSettingParam& saved, int ch);
    int PutUnitAcVoltage(const CSettingParam& saved, int ch);
    int PutUnitPowerFactor(const CSettingParam& saved, int ch);
    int PutUnitSubs(const CSettingParam& saved, int ch);
    int PutUnitCo2Calibration(const CSettingParam& saved, int ch);
    int PutLogicChannels(const CSettingParam& saved, int unit, stCommandProgress* progress);
    int PutPulseChannels(const CSettingParam& saved, int unit, stCommandProgress* progress);

protected:
    int ReadAllBortzLine(IProgressBar* bar, int paused, const kx::BortzReadForm& form);
    virtual int GetAmpUnitBlocks();
    // The JSON loggers of the line go back to the base's empty module-setting operations.
    bool HasModuleCommands() const { return ModelRow().moduleCommands; }
    bool IsUnitRead(const stUnitSetting& unit) const;

private:
    bool AddressUnitChannel(stFunctionParam& inp, int form, int unit, int index) const;
    int UnitOfChannel(int ch) const;
    int Co2ChannelOf(int unit) const;
    int ReportNotCached(const wchar_t* operation, int32_t value);
    int GetAcNumber(int id, int ch, int& out, int read);
    int PutAcNumber(int id, int ch, int value);
    int GetUnitCode(int id, int unit, int index, int32_t stUnitSetting::*field, int& out, int read);
    int PutUnitCode(int id, int unit, int index, int32_t stUnitSetting::*field, int code);
    int32_t TempRangeRule(int ch, int32_t answered) const;
    bool NeedsOldScaling(int ch) const;
    stScaleSpan OldFirmwareScaling(int ch, stScaleSpan record) const;
    static const stUnitSetting* SavedUnit(const CSettingParam& saved, int unit);
    static const stChannelSetting* SavedChannelAt(const CSettingParam& saved, const stChannelPos& pos);
};

// Ermak and the classes below it.
class CSlaveCommandErmak : public CSlaveCommandBortz {
public:
    using CSlaveCommandBortz::CSlaveCommandBortz;
    int GetAllSettings(IProgressBar* bar, int paused) override;
    int SetCapturePath(int mode, const std::wstring& path) override;
    int GetRingRelay(int& mode, int& count, int read) override;
    int PutRingRelay(int mode, int count, int version) override;
    int GetFileNameType(int& out) override;
    int PutFileNameType(int value) override;
    int GetRelayTimeText(std::wstring& out) override;
    int GetInfoLogicPulse(int& logic, int& pulse, int read) override;

    // No command: path, drive and destination of the capture, the file-name mode from GetDataName.
    int SetDataCaptureLocal(int destination, const std::wstring& path);
    // The file-name mode (1..4): a logger setting from firmware generation 3 on, else kept on the PC.
    int GetDataName(int& out, int read);
    int PutDataName(int mode);
    // Generation 3 only: the time the relay memory holds at the effective sampling; empty otherwise.
    int GetRecordableTimeText(std::wstring& out);
    // One unit's amplifier settings: channels 0..9, and 10..19 for a unit of the RT families.
    int GetAmpUnit(int unit);
    // 1, 2 or 3 (kx::FirmwareGeneration).
    int FirmwareGeneration() const;

protected:
    int GetAmpUnitBlocks() override;
    // The packed amplifier query for channels first..end-1 of a unit, in blocks of 10.
    int ReadAmpUnitInTens(int unit, int first, int end);
};

class CSlaveCommandLumsar : public CSlaveCommandErmak {
public:
    using CSlaveCommandErmak::CSlaveCommandErmak;
    int GetAllSettings(IProgressBar* bar, int paused) override;
    int GetMemoryRoot() override;
    // The trigger source and combination, leaving the logger's trigger repeat and the cached one alone.
    int ReadTrigSourceAndCombination(int index, stTrigSource& record, int& rule) override;
};

// The JSON loggers' shared operations are instantiated once, in commands/json.
extern template class kx::JsonLoggerCommand<CSlaveCommandBortz, kx::kJsonCimra>;
extern template class kx::JsonLoggerCommand<CSlaveCommandErmak, kx::kJsonFenzu>;

class CSlaveCommandFenzu : public kx::JsonLoggerCommand<CSlaveCommandErmak, kx::kJsonFenzu> {
public:
    using JsonLoggerCommand::JsonLoggerCommand;
    stCommandProgress m_progress{nullptr, nullptr, 0, 0, 1.0, 0.0, 0, 0};
    std::wstring m_replyText;
};

class CSlaveCommandCimra : public kx::JsonLoggerCommand<CSlaveCommandBortz, kx::kJsonCimra> {
public:
    using JsonLoggerCommand::JsonLoggerCommand;
    stCommandProgress m_progress{nullptr, nullptr, 0, 0, 1.0, 0.0, 0, 0};
    std::wstring m_replyText;
};

namespace kx {
// The run mode of a recording by condition bits (first row that matches), and the mode of a recording
// that none of them names.
struct RecordingStateRow {
    int bit;
    int state;
};
struct RecordingStateTable {
    const RecordingStateRow* rows;
    int count;
    int otherwise;
};
// 2 for a logger that does not record or whose condition cannot be read.
int RecordingStateByTable(int condition, const RecordingStateTable& table);
}  // namespace kx

// Hovra: recording follows the capture destination, free space
// keeps a reserve, and the end of a recording is confirmed by one event-register read.
class CSlaveCommandHovra : public CSlaveCommand {
public:
    using CSlaveCommand::CSlaveCommand;
    int GetAllSettings(IProgressBar* bar, int paused) override;
    void ArmedWaitPause() override;
    int ResendSpan(int ch) override;
    int32_t ClampPulseCount(int64_t value) override;
    int ResendPulseSpan(int ch) override;
    int GetDataCapture(int& mode, int read) override;
    int PutCaptureDestination(int drive, int rebuild) override;
    int RefreshRingRelay() override;
    int GetRingRelay(int& mode, int& count, int read) override;
    int PutRingRelay(int mode, int count, int version) override;
    int64_t GetCaptureFreeSpaceValue() override;
    int HasCaptureFreeSpace() override;
    void ResetRepeatTime() override;
    int CheckTriggerWait() override;
    int ExecMeasurementWait(int set) override;
    int PutMeasurementWait() override;
    int ExecMeasurementWaitClear() override;
    int SyncReady(int& failed, int dual) override;
    int SyncStart(int& failed) override;
    int SyncStop(int context, int timeFlag, int force) override;
    int isRecordingStop(int threadFlag) override;
    int GetRecordingState() override;
    int PutAllModuleSettings(const CSettingParam& saved, stCommandProgress* progress) override;
    int PutAllRevolutionCounts(const CSettingParam& saved, stCommandProgress* progress) override;
    int PutAllDataSettings(const CSettingParam& saved, stCommandProgress* progress) override;
    int PutAllColors(const CSettingParam& saved, stCommandProgress* progress) override;
    int PutAllAlarmCombination(const CSettingParam& saved, stCommandProgress* progress) override;
    int PutAllMarkMessages(const CSettingParam& saved, stCommandProgress* progress) override;
    int PutAllTimer(const CSettingParam& saved, stCommandProgress* progress) override;
    int PutAllBurnout(const CSettingParam& saved, stCommandProgress* progress) override;
    // The Arvex forms: span through its setting command (TEMP and DEW in the temperature pair), one
    // logic/pulse mode for the logger, pulse scaling apart from its function, a bare recording
    // switch, the alarm combination as the logger says it.
    int GetSpan(int ch, kx::LimitPair& pair, int read) override;
    int PutSpan(int ch, int32_t upper, int32_t lower, int queued) override;
    int PutSpanValue(int ch, const std::wstring& upper, const std::wstring& lower) override;
    int GetLogicPulseFunction(int unit, int& out, int read) override;
    int PutLogicPulseFunction(int unit, int value) override;
    int PutPulseScalingFunction(int ch, int value) override;
    int PutPulseScaling(int ch, const stScaleSpan& record) override;
    int PutDataRec(int value) override;
    int GetAlarmCombination(int& out, int read) override;
    // The Cimra forms: the trigger-repeat test of a stop and the measurement wait.
    int IsTrigRepeatOn(int context) override;
    // 1 when a stop leaves the logger running on: a context, no remote stop on the way, repeat on.
    int IsTrigRepeatActive(int context) { return IsTrigRepeatOn(context); }
    // The measurement wait: cleared when c is not 1 and a is 1, else set (1 without, 2 with repeat).
    int PutMeasWait(int a, int context, int c);
    int SetMeasWait(int code, int context);
    int ClearMeasWait(int context);
    // Status events, output clear, the measurement wait (a, a, b), then the start.
    int SyncReady(int& failed, int a, int b);
    // The free space of the capture medium as the logger reports it (0 when it cannot be read).
    int64_t CaptureMediumFreeSpace();

protected:
    int ReadAllHovraLine(IProgressBar* bar, int paused, bool istel);
};

// Istel and Jorvan.
class CSlaveCommandIstel : public CSlaveCommandHovra {
public:
    using CSlaveCommandHovra::CSlaveCommandHovra;
    int GetAllSettings(IProgressBar* bar, int paused) override;

    // The Arvex span puts and group start (ATEMP back in the temperature pair).
    int GetSpan(int ch, kx::LimitPair& pair, int read) override;
    int PutSpan(int ch, int32_t upper, int32_t lower, int queued) override;
    int PutSpanValue(int ch, const std::wstring& upper, const std::wstring& lower) override;
    // The burnout of all channels as the logger's number; nothing cached.
    int GetBurnoutAll(int& out) override;
    // The min/max output setting: read into the settings; the put has the connection window apply
    // the interval the sampling calls for (nothing to apply outside the min/max mode).
    int RefreshMinMaxOutput() override;
    int GetMinMaxOutput(int64_t& out, int read) override;
    int PutMinMaxOutput(int value) override;

    // What the Hovra changed and the Istel has as the base has it.
    int ResendSpan(int ch) override;
    int ResendPulseSpan(int ch) override;
    int32_t ClampPulseCount(int64_t value) override;
    int HasCaptureFreeSpace() override;
    int RefreshRingRelay() override;
    int GetRingRelay(int& mode, int& count, int read) override;
    int PutRingRelay(int mode, int count, int version) override;
    int PutAllTimer(const CSettingParam& saved, stCommandProgress* progress) override;

    // Annotations of logic and pulse channels: a put the logger refused is not cached.
    int RefreshLogicAnnotation(int ch) override;
    int GetLogicAnnotation(int ch, std::wstring& text, int read) override;
    int PutLogicAnnotation(int ch, const std::wstring& text) override;
    int RefreshPulseAnnotation(int ch) override;
    int GetPulseAnnotation(int ch, std::wstring& text, int read) override;
    int PutPulseAnnotation(int ch, const std::wstring& text) override;
    int GetAmpBurnout(int ch, int& out, int read) override;
    int PutSampling(int index) override;
    int GetMemoryList(std::vector<int32_t>& out, int read) override;
    int RefreshMemoryNext() override;
    int GetMemoryNext(int& out, int read) override;
    int64_t GetCaptureFreeSpaceValue() override;
    int64_t GetRecordCapacity() override;
    int GetRecordTimeText(int64_t count, std::wstring& out) override;
    int GetRelayTimeText(std::wstring& out) override;
    int ExecReplayStop() override;
    int GetPreTrigger(int& out, int read) override;
    int PutPreTrigger(int value) override;
    int SyncStart(int& failed) override;
    int SyncStop(int context, int timeFlag, int force) override;
    int GetRecordingState() override;
    int SetCapturePath(int mode, const std::wstring& path) override;
    int GetDataCapture(int& mode, int read) override;
    int PutDataCapture(int mode) override;
    int PutCaptureDestination(int drive, int rebuild) override;
    int GetFileNameType(int& out) override;
    int PutFileNameType(int value) override;
    int OpenRamTransfer(const std::wstring& path, int& number, int& flag, int threadFlag) override;
    int PutAllRevolutionCounts(const CSettingParam& saved, stCommandProgress* progress) override;
    int PutAllCapture(const CSettingParam& saved, stCommandProgress* progress) override;
    int PutAllDataSettings(const CSettingParam& saved, stCommandProgress* progress) override;
    int PutAllTrigConditions(const CSettingParam& saved, stCommandProgress* progress) override;
    int PutAllTrigTiming(const CSettingParam& saved, stCommandProgress* progress) override;
    // The wait for the temporary-file writer in SyncStop: 10 ms polls, at most this many.
    static constexpr int kWriterStopPolls = 500;
    // The transfer number of a RAM block opened for reading as captured data.
    static constexpr int kRamTransferNumber = 1;

protected:
    std::wstring FormatDateSource(int index, const stTrigSource& record, int repeat) override;
    bool ParseDateSource(int index, const std::wstring& text, int repeat, stTrigSource& record) override;

private:
    void ClearRecordStream(int mode);
    int ExchangeLpAnnotation(int id, bool pulse, int ch, const std::wstring* put, std::wstring* get);
};

namespace kx {
// Capture destination of a drive type (DrivePathTable code 0..8): 0 none, 1 the internal RAM, 2 a file
// on a drive, 3 the SSD; 0 for a code outside the table.
int32_t DriveTypeDestination(int driveType);
}  // namespace kx

// Kelmar from main version 1.70: dual sampling, the strain-bridge and microphone extras, ring/relay
// amounts, capacities beyond 2 GiB and trigger sources as a time of day under trigger repeat.
class CSlaveCommandKelmarPlus : public CSlaveCommand {
public:
    using CSlaveCommand::CSlaveCommand;

    // Microphone (CHA) and strain-bridge (DCB) channel extras.
    int GetAmpMicSensitivity(int ch, int& out, int read) override;
    int PutAmpMicSensitivity(int ch, const std::wstring& value, int unitCode) override;
    int GetAmpMicLoss(int ch, int& out, int read) override;
    int PutAmpMicLoss(int ch, const std::wstring& value) override;
    int GetAmpRatedCapacity(int ch, stSensorRated& out, int read) override;
    int PutAmpRatedCapacity(int ch, const stSensorRated& value) override;
    int GetAmpCalFactor(int ch, stSensorRated& out, int read) override;
    int PutAmpCalFactor(int ch, const stSensorRated& value) override;
    int GetAmpRatedOutput(int ch, stSensorRated& out, int read) override;
    int PutAmpRatedOutput(int ch, const stSensorRated& value) override;
    int GetAmpRatedUnit(int ch, int& out, int read) override;
    int PutAmpRatedUnit(int ch, int value) override;

    // Dual sampling.
    int RefreshDualSamplingFunction() override;
    int GetDualSamplingFunction(int& out, int read) override;
    int PutDualSamplingFunction(int value) override;
    int RefreshDualSamplingWait() override;
    int GetDualSamplingWait(int& out, int read) override;
    int PutDualSamplingWait(int value) override;
    int ExecDualSamplingWaitClear() override;
    int RefreshDualSamplingAutoSave() override;
    int GetDualSamplingAutoSave(int& out, int read) override;
    int PutDualSamplingAutoSave(int value) override;
    int GetDualSamplingCapture(std::wstring& out, int read) override;
    int RefreshDualCurrentSampling() override;
    int GetDualCurrentSampling(int& out, int read) override;
    int PutDualCurrentSampling(int value) override;
    int RefreshDualEventSampling() override;
    int GetDualEventSampling(int& out, int read) override;
    int PutDualEventSampling(int value) override;
    int RefreshDualCurrentCapture() override;
    int GetDualCurrentCapture(int& out, int read) override;
    int PutDualCurrentCapture(int value) override;
    int SetDualCurrentCapturePath(int destination, const std::wstring& path) override;
    int GetDualCurrentCaptureDrive(int& out, int read) override;
    int GetDualCurrentCapturePath(std::wstring& out) override;
    int RefreshDualEventCapture() override;
    int GetDualEventCapture(int& out, int read) override;
    int PutDualEventCapture(int value) override;
    int GetDualEventCaptureDrive(int& out, int read) override;
    int GetDualEventCapturePath(std::wstring& out) override;
    int GetDualSamplingStatus(stDualsStatusReply& status, int threadFlag) override;
    int GetDualCurrentPath(std::wstring& out) override;
    int PutDualCurrentPath(const std::wstring& path) override;
    int GetDualEventPath(std::wstring& out) override;
    int PutDualEventPath(const std::wstring& path) override;
    int64_t GetDualCurrentFreeSpace() override;
    int GetDualCurrentFreeText(std::wstring& out) override;
    int64_t GetDualEventFreeSpace() override;
    int GetDualEventFreeText(std::wstring& out) override;
    int RefreshDualTimerSource(int index) override;
    int GetDualTimerSource(int index, stTrigSource& out, int read) override;
    int PutDualTimerSource(int index, const stTrigSource& value) override;
    int RefreshDualTimerRepeat() override;
    int GetDualTimerRepeat(int& out, int read) override;
    int PutDualTimerRepeat(int value) override;
    int GetPcAutoCopy(int& out) override;
    int PutPcAutoCopy(int value) override;
    // Drive type 1..8 of the current or event recording; with rebuild 1 a new file path on that drive.
    // They succeed once the drive type is stored, whatever the logger says to the capture that follows.
    int PutDualCurrentDriveType(int driveType, int rebuild) override;
    int PutDualEventDriveType(int driveType, int rebuild) override;
    // No command: the event recording's path, its drive type and destination into the settings.
    int SetDualEventCapturePath(int destination, const std::wstring& path);

    // Ring/relay, capacities, times.
    int GetRingRelay(int& mode, int& count, int read) override;
    int PutRingRelay(int mode, int count, int version) override;
    int GetRecordTimeText(int64_t count, std::wstring& out) override;
    int64_t GetRecordCapacity() override;
    int GetRelayTimeText(std::wstring& out) override;
    int HasCaptureFreeSpace() override;

    // Trigger repeat and sources.
    int GetDualTrigRepeat(int& out, int read) override;
    int GetDualTrigRepeatTime(int& repeat, int64_t& time, int read) override;
    int GetTrigSource(int index, stTrigSource& record, int read) override;
    int PutTrigSource(int index, stTrigSource& record) override;
    int GetRepeatMode(int& out, int read) override;
    int PutRepeatMode(int value) override;

    // Its steps of the bulk write.
    int PutAllBridgeSettings(const CSettingParam& saved, stCommandProgress* progress) override;
    int PutAllChargeSettings(const CSettingParam& saved, stCommandProgress* progress) override;
    int PutAllModelExtras(const CSettingParam& saved, stCommandProgress* progress) override;
    int PutAllCapture(const CSettingParam& saved, stCommandProgress* progress) override;
    int PutAllDataSettings(const CSettingParam& saved, stCommandProgress* progress) override;
    int PutAllTrigConditions(const CSettingParam& saved, stCommandProgress* progress) override;
    int PutAllTrigTiming(const CSettingParam& saved, stCommandProgress* progress) override;

protected:
    void ReadDualSamplingGroup() override;
    void ReadDualTriggerGroup() override;
    // The dual-sampling function as the logger has it (1 when it cannot be read).
    int GetDualSamplingStateForSync(int& state) override;

private:
    stChannelSetting* ChannelOfUnitType(int ch, int32_t unitType) const;
    int GetSwitchCode(int id, int32_t stDeviceSettingBody::*field, int& out, int read);
    int PutSwitchCode(int id, int32_t stDeviceSettingBody::*field, int value, int low, int high);
    struct DualCapture;
    static const DualCapture kCurrentCapture;
    static const DualCapture kEventCapture;
    int GetDualCapture(const DualCapture& fields, int& out, int read);
    int PutDualCapture(const DualCapture& fields, int value);
    int SetDualCapturePath(const DualCapture& fields, int destination, const std::wstring& path);
    int ExchangeRated(int id, int ch, stSensorRated& record, int read);
    int64_t DriveFreeSpace(int driveType);
};
