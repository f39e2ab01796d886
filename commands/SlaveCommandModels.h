// The command layers of the model families. Each class replaces only the virtual operations its
// loggers need; the per-model bodies of the bulk and status operations join them later.
#pragma once

#include "commands/SlaveCommand.h"
#include "commands/json/JsonLoggerCommand.h"

// Arvex and Dulvo: no remote lockout or remote start; the trigger repeat is sent again when on.
class CSlaveCommandArvex : public CSlaveCommand {
public:
    using CSlaveCommand::CSlaveCommand;
    ~CSlaveCommandArvex() override;
    int ExecRemoteLockoutStart(int threadFlag) override;
    int ExecRemoteLockoutStop(int threadFlag) override;
    int ExecRemoteLockoutCancel(int threadFlag) override;
    int ExecRemoteStartStart(int threadFlag) override;
    int ExecRemoteStartStop(int threadFlag) override;
    int ExecRemoteStartCancel(int threadFlag) override;
    int GetRemoteLockoutState(int threadFlag) override;
    int GetStatusConditionValue(int threadFlag) override;
    int WaitRemoteLockoutState(int expected, int threadFlag) override;
    int GetRemoteStartState(int threadFlag) override;
    int WaitRemoteStartState(int expected, int threadFlag) override;
    int ResendTrigRepeat() override;

    int GetSpan(int ch, kx::LimitPair& pair, int read) override;
    int PutSpan(int ch, int32_t first, int32_t second, int queued) override;
    int PutSpanValue(int ch, const std::wstring& first, const std::wstring& second) override;
    int GetLogicPulseFunction(int unit, int& out, int read) override;
    int PutLogicPulseFunction(int unit, int value) override;
    int RefreshRingRelay() override;
    int GetRingRelay(int& mode, int& count, int read) override;
    int PutRingRelay(int mode, int count, int version) override;
    int GetAlarmCombination(int& out, int read) override;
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

}  // namespace kx

class CSlaveCommandBortz : public CSlaveCommandArvex {
public:
    using CSlaveCommandArvex::CSlaveCommandArvex;
    int ToDriveNumber(int code) override;
    // Cancels a remote lockout the user asked for at the logger; 0 when its status cannot be read.
    int CheckRemoteLockoutRequest(int noCancel, int threadFlag);
    int GetMemoryRoot() override;
    int CanWriteAllSettings(const CSettingParam& saved, const CSettingParam& current) override;
    int PutAllDataSettings(const CSettingParam& saved, stCommandProgress* progress) override;
    int PutAllRevolutionCounts(const CSettingParam& saved, stCommandProgress* progress) override;
    int RefreshRingRelay() override;
    int GetRingRelay(int& mode, int& count, int read) override;
    int PutRingRelay(int mode, int count, int version) override;
    int GetAllSettings(IProgressBar* bar, int paused) override;
    int GetDataFileName(std::wstring& out);

protected:
    int ReadAllBortzLine(IProgressBar* bar, int paused, const kx::BortzReadForm& form);
    virtual int GetAmpUnitBlocks();
};

// Ermak and the classes below it take remote lockout and remote start again.
class CSlaveCommandErmak : public CSlaveCommandBortz {
public:
    using CSlaveCommandBortz::CSlaveCommandBortz;
    int ExecRemoteLockoutStart(int threadFlag) override;
    int ExecRemoteLockoutStop(int threadFlag) override;
    int ExecRemoteLockoutCancel(int threadFlag) override;
    int ExecRemoteStartStart(int threadFlag) override;
    int ExecRemoteStartStop(int threadFlag) override;
    int ExecRemoteStartCancel(int threadFlag) override;
    int GetRemoteLockoutState(int threadFlag) override;
    int GetStatusConditionValue(int threadFlag) override;
    int WaitRemoteLockoutState(int expected, int threadFlag) override;
    int GetRemoteStartState(int threadFlag) override;
    int WaitRemoteStartState(int expected, int threadFlag) override;
    int GetAllSettings(IProgressBar* bar, int paused) override;

protected:
    int GetAmpUnitBlocks() override;
};

class CSlaveCommandLumsar : public CSlaveCommandErmak {
public:
    using CSlaveCommandErmak::CSlaveCommandErmak;
    int GetAllSettings(IProgressBar* bar, int paused) override;
    int GetMemoryRoot() override;
};

// The JSON loggers' shared operations are instantiated once, in commands/json.
extern template class kx::JsonLoggerCommand<CSlaveCommandBortz, kx::kJsonCimra>;
extern template class kx::JsonLoggerCommand<CSlaveCommandErmak, kx::kJsonFenzu>;

class CSlaveCommandFenzu : public kx::JsonLoggerCommand<CSlaveCommandErmak, kx::kJsonFenzu> {
public:
    using JsonLoggerCommand::JsonLoggerCommand;
    int ResendTrigRepeat() override;
    stCommandProgress m_progress{nullptr, nullptr, 0, 0, 1.0, 0.0, 0, 0};
    std::wstring m_replyText;
};

class CSlaveCommandCimra : public kx::JsonLoggerCommand<CSlaveCommandBortz, kx::kJsonCimra> {
public:
    using JsonLoggerCommand::JsonLoggerCommand;
    int ExecRemoteLockoutStart(int threadFlag) override;
    int ExecRemoteLockoutStop(int threadFlag) override;
    int ExecRemoteLockoutCancel(int threadFlag) override;
    int ExecRemoteStartStart(int threadFlag) override;
    int ExecRemoteStartStop(int threadFlag) override;
    int ExecRemoteStartCancel(int threadFlag) override;
    int GetRemoteLockoutState(int threadFlag) override;
    int GetStatusConditionValue(int threadFlag) override;
    int WaitRemoteLockoutState(int expected, int threadFlag) override;
    int GetRemoteStartState(int threadFlag) override;
    int WaitRemoteStartState(int expected, int threadFlag) override;
    int ResendTrigRepeat() override;
    stCommandProgress m_progress{nullptr, nullptr, 0, 0, 1.0, 0.0, 0, 0};
    std::wstring m_replyText;
};

// Hovra: no remote lockout or remote start.
class CSlaveCommandHovra : public CSlaveCommand {
public:
    using CSlaveCommand::CSlaveCommand;
    int GetAllSettings(IProgressBar* bar, int paused) override;
    void ArmedWaitPause() override;

protected:
    int ReadAllHovraLine(IProgressBar* bar, int paused, bool istel);

public:
    int ExecRemoteLockoutStart(int threadFlag) override;
    int ExecRemoteLockoutStop(int threadFlag) override;
    int ExecRemoteLockoutCancel(int threadFlag) override;
    int ExecRemoteStartStart(int threadFlag) override;
    int ExecRemoteStartStop(int threadFlag) override;
    int ExecRemoteStartCancel(int threadFlag) override;
    int GetRemoteLockoutState(int threadFlag) override;
    int GetStatusConditionValue(int threadFlag) override;
    int WaitRemoteLockoutState(int expected, int threadFlag) override;
    int GetRemoteStartState(int threadFlag) override;
    int WaitRemoteStartState(int expected, int threadFlag) override;
};

// Istel and Jorvan take remote lockout and remote start again.
class CSlaveCommandIstel : public CSlaveCommandHovra {
public:
    using CSlaveCommandHovra::CSlaveCommandHovra;
    int ExecRemoteLockoutStart(int threadFlag) override;
    int ExecRemoteLockoutStop(int threadFlag) override;
    int ExecRemoteLockoutCancel(int threadFlag) override;
    int ExecRemoteStartStart(int threadFlag) override;
    int ExecRemoteStartStop(int threadFlag) override;
    int ExecRemoteStartCancel(int threadFlag) override;
    int GetRemoteLockoutState(int threadFlag) override;
    int GetStatusConditionValue(int threadFlag) override;
    int WaitRemoteLockoutState(int expected, int threadFlag) override;
    int GetRemoteStartState(int threadFlag) override;
    int WaitRemoteStartState(int expected, int threadFlag) override;
    int ToDriveNumber(int code) override;
    int GetAllSettings(IProgressBar* bar, int paused) override;
};

class CSlaveCommandKelmarPlus : public CSlaveCommand {
public:
    using CSlaveCommand::CSlaveCommand;
};
