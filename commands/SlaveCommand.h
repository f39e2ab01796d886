// The command layer of one logger: one typed get and put operation per setting, every device command
// through one guarded gate (FunctionCall), the cached settings kept in step with what the logger says.
// What a model does differently is first its row (CommandModels.h), read by the operations here; the
// model classes (SlaveCommandModels.h) override virtual operations only where a family's protocol
// differs; those are declared here in the order the model classes rely on.
//
// Results: 1 success, 0 failure unless an operation says otherwise. A failed command leaves the cached
// settings as they were.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "commands/CommandModels.h"
#include "commands/CommandProgress.h"
#include "commands/FileWorkerServices.h"
#include "commands/SlaveServices.h"
#include "core/records/FunctionParam.h"
#include "platform/WorkerThread.h"
#include "settings/SettingParam.h"

// One entry of the logger-file browser's tree.
struct stFileListEntry {
    std::string name;  // the logger's path of the entry
    std::wstring text;
    int32_t kind = 0;  // 1 file, 3 passed over, any other value a folder
    std::vector<stFileListEntry> children;
};

// The analog-output load request of the module window.
struct stOutputLoadRequest {
    class CSlaveCommand* command = nullptr;
    IOutputLoadContext* context = nullptr;
};

namespace kx {
// Positions the temporary files of a window (or of a group member, key not -1) for the read of
// block `count` of `step` records from `first` (the read of ids 345/346 and the view's print read);
// 1 when the records were found.
int SeekRecordedBlockOf(ISlaveConnection* owner, int count, int step, int64_t first, int timeLine,
                        int groupKey, int64_t limit);
}  // namespace kx

namespace kx {
// Every pause of the command layer (tests record instead of sleeping).
using PauseFunction = std::function<void(int ms)>;
struct ModelHabits;
}  // namespace kx

class CSlaveCommand {
    // The forms several families share work on the object as its own operations do.
    friend struct kx::ModelHabits;

public:
    CSlaveCommand(int unitNo, ISlaveConnection* owner);
    CSlaveCommand(const CSlaveCommand&) = delete;
    CSlaveCommand& operator=(const CSlaveCommand&) = delete;

    // ---- virtual operations, in slot order ----
    virtual ~CSlaveCommand();  // 0

    // Input modules.
    virtual int ReadAmpUnitSettings(int unit);                                          // 1 hook
    virtual int ApplyAmpTypeReply(const std::wstring& field, int ch);                   // 2
    virtual int ApplyAmpRangeReply(const std::wstring& field, int ch);                  // 3
    virtual int ApplyAmpTempRangeReply(const std::wstring& field, int ch);              // 4 hook
    virtual int RefreshAmpTempInput(int ch);                                            // 5 hook
    virtual int GetAmpTempInput(int ch, int& out, int read);                            // 6 hook
    virtual int PutAmpTempInput(int ch, int value);                                     // 7 hook
    virtual int GetAmpRange(int ch, int& out, int inputType, int read);                 // 8
    virtual int PutAmpRange(int ch, int value);                                         // 9
    virtual int RefreshAmpTempRange(int ch);                                            // 10 hook
    virtual int GetAmpTempRange(int ch, int& out, int read);                            // 11 hook
    virtual int PutAmpTempRange(int ch, int value);                                     // 12 hook
    virtual int GetAmpMicSensitivity(int ch, int& out, int read);                       // 13 hook
    virtual int PutAmpMicSensitivity(int ch, const std::wstring& value, int unitCode);  // 14 hook
    virtual int GetAmpMicLoss(int ch, int& out, int read);                              // 15 hook
    virtual int PutAmpMicLoss(int ch, const std::wstring& value);                       // 16 hook
    virtual int GetAmpCal(int ch, stBridgeCalcInput& calc, int read);                   // 17
    virtual int PutAmpCal(int ch, const stBridgeCalcInput& calc);                       // 18
    virtual int GetAmpRatedCapacity(int ch, stSensorRated& out, int read);              // 19 hook
    virtual int PutAmpRatedCapacity(int ch, const stSensorRated& value);                // 20 hook
    virtual int GetAmpCalFactor(int ch, stSensorRated& out, int read);                  // 21 hook
    virtual int PutAmpCalFactor(int ch, const stSensorRated& value);                    // 22 hook
    virtual int GetAmpRatedOutput(int ch, stSensorRated& out, int read);                // 23 hook
    virtual int PutAmpRatedOutput(int ch, const stSensorRated& value);                  // 24 hook
    virtual int GetAmpRatedUnit(int ch, int& out, int read);                            // 25 hook
    virtual int PutAmpRatedUnit(int ch, int value);                                     // 26 hook
    // The span pair is (upper, lower), as the settings keep it; the span commands carry the lower
    // value first (kx::SpanFromLogger).
    virtual int GetSpan(int ch, kx::LimitPair& pair, int read);                              // 27
    virtual int PutSpanValue(int ch, const std::wstring& upper, const std::wstring& lower);  // 28
    virtual int PutSpan(int ch, int32_t upper, int32_t lower, int queued);                   // 29
    virtual int ResendSpan(int ch);                                                          // 30 hook
    virtual int GetScaling(int ch, stScaleSpan& record, int read);                           // 31
    virtual int PutScaling(int ch, const stScaleSpan& record);                               // 32
    virtual int RefreshLogicAnnotation(int ch);                                              // 33 hook
    virtual int GetLogicAnnotation(int ch, std::wstring& text, int read);                    // 34 hook
    virtual int PutLogicAnnotation(int ch, const std::wstring& text);                        // 35 hook
    virtual int RefreshPulseAnnotation(int ch);                                              // 36 hook
    virtual int GetPulseAnnotation(int ch, std::wstring& text, int read);                    // 37 hook
    virtual int PutPulseAnnotation(int ch, const std::wstring& text);                        // 38 hook
    // Module settings of the modular models (hooks in the base).
    virtual int RefreshAmpAtemp(int ch);                        // 39
    virtual int GetAmpAtemp(int ch, int& out, int read);        // 40
    virtual int PutAmpAtemp(int ch, int value);                 // 41
    virtual int RefreshAmpClampMeter(int ch);                   // 42
    virtual int GetAmpClampMeter(int ch, int& out, int read);   // 43
    virtual int PutAmpClampMeter(int ch, int value);            // 44
    virtual int RefreshAmpVoltage(int ch);                      // 45
    virtual int GetAmpVoltage(int ch, int& out, int read);      // 46
    virtual int PutAmpVoltage(int ch, int value);               // 47
    virtual int RefreshAmpPowerFactor(int ch);                  // 48
    virtual int GetAmpPowerFactor(int ch, int& out, int read);  // 49
    virtual int PutAmpPowerFactor(int ch, int value);           // 50
    virtual int RefreshAmpSubs(int ch);                         // 51
    virtual int GetAmpSubs(int ch, int& out, int read);         // 52
    virtual int PutAmpSubs(int ch, int value);                  // 53
    virtual int RefreshAmpCo2Cal(int ch);                       // 54
    virtual int GetAmpCo2Cal(int ch, int& out, int read);       // 55
    virtual int PutAmpCo2Cal(int ch, int value);                // 56

    // Logic and pulse units, sampling.
    virtual int GetLogicUnit(int unit);                                     // 57
    virtual int ReadLogicPulseUnit(int unit);                               // 58 hook [0]
    virtual int GetLogicPulseFunction(int unit, int& out, int read);        // 59
    virtual int PutLogicPulseFunction(int unit, int value);                 // 60
    virtual int GetPulseUnit(int unit);                                     // 61
    virtual int ApplyPulseScalingReply(int ch, const std::wstring& field);  // 62
    virtual int32_t ClampPulseCount(int64_t value);                         // 63
    virtual int ResendPulseSpan(int ch);                                    // 64 hook
    virtual int PutPulseScalingFunction(int ch, int value);                 // 65
    virtual int PutPulseScaling(int ch, const stScaleSpan& record);         // 66
    virtual int GetAmpBurnout(int ch, int& out, int read);                  // 67 hook
    virtual int GetBurnoutAll(int& out);                                    // 68 hook
    virtual int PutSampling(int index);                                     // 69
    virtual int GetMinSamplingIndex();                                      // 70
    virtual int PutDataRec(int value);                                      // 71
    // The recording switch alone (DATA_REC, stored on success): what a reconnection writes back, the
    // logger keeping its capture destination and sampling.
    int PutRecordingSwitchOnly(int value);

    // Dual sampling (hooks in the base; 73 answers off, 74 stores the value only in the settings).
    virtual int RefreshDualSamplingFunction();                        // 72
    virtual int GetDualSamplingFunction(int& out, int reserved);      // 73
    virtual int PutDualSamplingFunction(int value);                   // 74
    virtual int RefreshDualSamplingWait();                            // 75
    virtual int GetDualSamplingWait(int& out, int read);              // 76
    virtual int PutDualSamplingWait(int value);                       // 77
    virtual int ExecDualSamplingWaitClear();                          // 78
    virtual int RefreshDualSamplingAutoSave();                        // 79
    virtual int GetDualSamplingAutoSave(int& out, int read);          // 80
    virtual int PutDualSamplingAutoSave(int value);                   // 81
    virtual int GetDualSamplingCapture(std::wstring& out, int read);  // 82
    virtual int RefreshDualCurrentSampling();                         // 83
    virtual int GetDualCurrentSampling(int& out, int read);           // 84
    virtual int PutDualCurrentSampling(int value);                    // 85
    virtual int RefreshDualEventSampling();                           // 86
    virtual int GetDualEventSampling(int& out, int read);             // 87
    virtual int PutDualEventSampling(int value);                      // 88

    // Capture and dual-sampling capture.
    virtual int GetDataCapture(int& mode, int read);                                   // 89
    virtual int SetCapturePath(int mode, const std::wstring& path);                    // 90
    virtual int PutDataCapture(int mode);                                              // 91
    virtual int RefreshDualCurrentCapture();                                           // 92 hook
    virtual int GetDualCurrentCapture(int& out, int read);                             // 93 hook
    virtual int PutDualCurrentCapture(int value);                                      // 94 hook
    virtual int SetDualCurrentCapturePath(int destination, const std::wstring& path);  // 95 hook
    virtual int GetDualCurrentCaptureDrive(int& out, int read);                        // 96 hook
    virtual int GetDualCurrentCapturePath(std::wstring& out);                          // 97 hook
    virtual int RefreshDualEventCapture();                                             // 98 hook
    virtual int GetDualEventCapture(int& out, int read);                               // 99 hook
    virtual int PutDualEventCapture(int value);                                        // 100 hook
    virtual int GetDualEventCaptureDrive(int& out, int read);                          // 101 hook
    virtual int GetDualEventCapturePath(std::wstring& out);                            // 102 hook
    // Drive type 1..8 of the current or the event recording (KelmarPlus); the base succeeds at once.
    virtual int PutDualCurrentDriveType(int driveType, int rebuild);
    virtual int PutDualEventDriveType(int driveType, int rebuild);
    virtual int PutCaptureDestination(int drive, int rebuild);                      // 103
    virtual int GetDualSamplingStatus(stDualsStatusReply& status, int threadFlag);  // 104
    virtual int RefreshRingRelay();                                                 // 105

    // Ring, relay and memory.
    virtual int GetRingRelay(int& mode, int& count, int read);                         // 106
    virtual int GetRingRelayMemory(int& mode, int& count, int read);                   // 107
    virtual int PutRingRelay(int mode, int count, int version);                        // 108
    virtual int PutRingRelayMemory(int mode, int value);                               // 109
    virtual int CheckRingCount();                                                      // 110
    virtual int RefreshMemoryList();                                                   // 111
    virtual int GetMemoryList(std::vector<int32_t>& out, int read);                    // 112
    virtual int RefreshMemoryNext();                                                   // 113 hook [0]
    virtual int GetMemoryNext(int& out, int read);                                     // 114 hook [0]
    virtual int GetDualCurrentPath(std::wstring& out);                                 // 115 hook
    virtual int PutDualCurrentPath(const std::wstring& path);                          // 116 hook
    virtual int GetDualEventPath(std::wstring& out);                                   // 117 hook
    virtual int PutDualEventPath(const std::wstring& path);                            // 118 hook
    virtual int GetFileNameType(int& out);                                             // 119
    virtual int PutFileNameType(int value);                                            // 120
    virtual int RefreshRelayMemoryLoop();                                              // 121
    virtual int GetRelayMemoryLoop(int& out, int read);                                // 122
    virtual int PutRelayMemoryLoop(int value);                                         // 123
    virtual int GetRecordTimeText(int64_t count, std::wstring& out);                   // 124
    virtual int64_t GetRecordCapacity();                                               // 125
    virtual int GetDualRecordTimeText(int current, int64_t count, std::wstring& out);  // 126
    virtual int64_t GetDualRecordCapacity(int current);                                // 127
    virtual int GetRelayTimeText(std::wstring& out);                                   // 128
    virtual int64_t GetCaptureFreeSpaceValue();                                        // 129
    virtual int HasCaptureFreeSpace();                                                 // 130
    virtual int64_t GetDualCurrentFreeSpace();                                         // 131
    virtual int GetDualCurrentFreeText(std::wstring& out);                             // 132
    virtual int64_t GetDualEventFreeSpace();                                           // 133
    virtual int GetDualEventFreeText(std::wstring& out);                               // 134
    virtual int PutAutoSaveOff();                                                      // 135 hook
    virtual int PutAutoSaveOn();                                                       // 136 hook
    virtual int RefreshDataAlarmRecord();                                              // 137 hook
    virtual int GetDataAlarmRecord(int& out, int read);                                // 138 hook
    virtual int PutDataAlarmRecord(int value);                                         // 139 hook
    virtual int ExecReplayStop();                                                      // 140 hook

    // Trigger.
    virtual int GetPreTrigger(int& out, int read);  // 141
    virtual int PutPreTrigger(int value);           // 142
    // The trigger-repeat test of a stop in the context of a recording (1 in the base).
    virtual int IsTrigRepeatOn(int context);                                               // 143 hook
    virtual void ResetRepeatTime();                                                        // 144 hook
    virtual int GetDualTrigRepeat(int& out, int read);                                     // 145 hook
    virtual int GetDualTrigRepeatTime(int& repeat, int64_t& time, int read);               // 146 hook
    virtual int GetTrigSource(int index, stTrigSource& record, int read);                  // 147
    virtual int ReadTrigSourceAndCombination(int index, stTrigSource& record, int& rule);  // 148
    virtual int PutTrigSource(int index, stTrigSource& record);                            // 149
    virtual int GetTrigDateRepeat(int index, int& out, int read);                          // 150
    virtual int PutTrigDateRepeat(int index, int code);                                    // 151
    virtual int RefreshTrigDateTime(int index);                                            // 152
    virtual int GetTrigDateTime(int index, stSystemTime& out);                             // 153
    virtual int SetTrigDateTime(int index, const stSystemTime& value);                     // 154
    virtual int GetPreTriggerMode(int& out, int read);                                     // 155
    virtual int PutPreTriggerMode(int value);                                              // 156
    virtual int GetRepeatMode(int& out, int read);                                         // 157 hook
    virtual int PutRepeatMode(int value);                                                  // 158 hook
    virtual int RefreshDualTimerSource(int index);                                         // 159 hook
    virtual int GetDualTimerSource(int index, stTrigSource& out, int read);                // 160 hook
    virtual int PutDualTimerSource(int index, const stTrigSource& value);                  // 161 hook
    virtual int RefreshDualTimerRepeat();                                                  // 162 hook
    virtual int GetDualTimerRepeat(int& out, int read);                                    // 163 hook
    virtual int PutDualTimerRepeat(int value);                                             // 164 hook

    // Alarm.
    virtual int GetAlarmCombination(int& out, int read);  // 165
    virtual int RefreshMinMaxOutput();                    // 166 hook
    virtual int GetMinMaxOutput(int64_t& out, int read);  // 167 hook
    virtual int PutMinMaxOutput(int value);               // 168 hook

    // Measurement preparation, waits and synchronisation (bodies with the bulk operations).
    virtual int CheckTriggerSettings();                                // 169
    virtual int WarnRingRelay();                                       // 170
    virtual int CheckCaptureSpace();                                   // 171
    virtual int PrepareRecordingFile();                                // 172
    virtual int IsGroupCapture();                                      // 173
    virtual int PrepareLoggerFolder();                                 // 174
    virtual int MakeLoggerDatedFolder(std::wstring& path);             // 175
    virtual int MakeLoggerDatedName(std::wstring& path);               // 176
    virtual int UpdateRecordingTimes(int threadFlag);                  // 177
    virtual int StampRecordStartTime();                                // 178
    virtual int ExecMeasurementWait(int set);                          // 179 hook
    virtual int PutMeasurementWait();                                  // 180 hook
    virtual int ExecMeasurementWaitClear();                            // 181 hook
    virtual int CheckTriggerWait();                                    // 182 hook
    virtual int SyncReady(int& failed, int dual);                      // 183
    virtual int SyncStart(int& failed);                                // 184
    virtual int SyncStop(int repeatCheck, int threadFlag, int force);  // 185

    // Logger drives.
    virtual int TransferRecordedFiles();  // 186 hook
    virtual int HasSdCard();              // 187 hook [0]
    virtual int GetMemoryRoot();          // 188
    virtual int OpenRamTransfer(const std::wstring& path, int& number, int& flag, int threadFlag);  // 189
    // The logger's number of a drive code (the row's first drive code is its 0).
    int ToDriveNumber(int code);           // 190
    virtual int GetPcAutoCopy(int& out);   // 191 hook
    virtual int PutPcAutoCopy(int value);  // 192 hook

    // Information, times and status (bodies with the bulk operations unless said).
    virtual int GetInfoLogicPulse(int& logic, int& pulse, int read);  // 193
    virtual int GetMeasurementTime();                                 // 194: 1 without a command in the base
    virtual int UpdateRecordingTimesNow();                            // 195
    virtual int WaitMeasurementArmed();                               // 196
    virtual int isRecordingStop(int threadFlag);                      // 197
    virtual int IsRemoteControlSupported();                           // 198

    // Remote lockout and remote start (199-210): sent only for a model whose row has the remote
    // group; for the others they answer success, a state read on and the status condition 0.
    int ExecRemoteLockoutStart(int threadFlag);
    int ExecRemoteLockoutStop(int threadFlag);
    int ExecRemoteLockoutCancel(int threadFlag);
    int ExecRemoteStartStart(int threadFlag);
    int ExecRemoteStartStop(int threadFlag);
    int ExecRemoteStartCancel(int threadFlag);
    int GetRemoteLockoutState(int threadFlag);
    int GetStatusConditionValue(int threadFlag);
    int WaitRemoteLockoutState(int expected, int threadFlag);
    int GetRemoteStartState(int threadFlag);
    int WaitRemoteStartState(int expected, int threadFlag);
    // The trigger repeat sent again when on, for a model whose row says so.
    int ResendTrigRepeat();

    // Bulk read and write of all settings (bodies with the bulk operations).
    virtual int GetAllSettings(IProgressBar* bar, int paused);                                  // 211
    virtual int PutAllSettings(IProgressBar* bar);                                              // 212
    virtual int CanWriteAllSettings(const CSettingParam& saved, const CSettingParam& current);  // 213
    // Write groups: (saved settings, progress or none) -> their number of failed writes.
    virtual int PutAllModes(const CSettingParam& saved, stCommandProgress* progress);             // 214
    virtual int PutAllAmpChannels(const CSettingParam& saved, stCommandProgress* progress);       // 215
    virtual int PutAllModuleSettings(const CSettingParam& saved, stCommandProgress* progress);    // 216
    virtual int PutAllBridgeSettings(const CSettingParam& saved, stCommandProgress* progress);    // 217
    virtual int PutAllChargeSettings(const CSettingParam& saved, stCommandProgress* progress);    // 218
    virtual int PutAllOutputUnits(const CSettingParam& saved, stCommandProgress* progress);       // 219
    virtual int PutAllOutputChannels(const CSettingParam& saved, stCommandProgress* progress);    // 220
    virtual int PutAllLogicPulse(const CSettingParam& saved, stCommandProgress* progress);        // 221
    virtual int PutAllRevolutionCounts(const CSettingParam& saved, stCommandProgress* progress);  // 222
    virtual int PutAllCapture(const CSettingParam& saved, stCommandProgress* progress);           // 223
    virtual int PutAllDataSettings(const CSettingParam& saved, stCommandProgress* progress);      // 224
    virtual int PutAllColors(const CSettingParam& saved, stCommandProgress* progress);            // 225
    virtual int PutAllTrigConditions(const CSettingParam& saved, stCommandProgress* progress);    // 226
    virtual int PutAllTrigTiming(const CSettingParam& saved, stCommandProgress* progress);        // 227
    virtual int PutAllAlarmConditions(const CSettingParam& saved, stCommandProgress* progress);   // 228
    virtual int PutAllAlarmCombination(const CSettingParam& saved, stCommandProgress* progress);  // 229
    virtual int PutAllMarkMessages(const CSettingParam& saved, stCommandProgress* progress);      // 230
    virtual int PutAllTimer(const CSettingParam& saved, stCommandProgress* progress);             // 231
    virtual int PutAllOptions(const CSettingParam& saved, stCommandProgress* progress);           // 232
    virtual int PutAllBurnout(const CSettingParam& saved, stCommandProgress* progress);           // 233
    virtual int PutAllModelExtras(const CSettingParam& saved, stCommandProgress* progress);       // 234
    virtual int GetRecordingState();                                                              // 235
    virtual void ArmedWaitPause();                                                                // 236

    // ---- the gate, logs, counts ----
    // Device command id with the two records (either may be null). threadFlag 0: through the
    // connection window; non-zero (worker threads): straight to the dispatcher. 0 when refused.
    int FunctionCall(int id, stFunctionParam* inp, stFunctionParam* out, int threadFlag);
    // One line to the debug-log window of the logger's link; 0 when the window or its link is missing.
    int WriteLinkLog(const std::wstring& text);
    int GetUnitCount(int& out);
    int GetChannelCount(int& out);
    int GetPulseChannelCount(int& out);
    int GetLogicChannelCount(int& out);

    // Free-run pause nesting of this logger: only the step from 0 to 1 sends the pause and only the
    // step back to 0 sends the restart; a failed restart still ends the pause. Safe from any thread.
    int PauseFreeRun();
    int RestartFreeRun();
    int PauseDepth() const;
    // ":STAT:COND?": out -1 when the query failed; 0 only without a connection window.
    int GetStatusCondition(int& out, int threadFlag);
    int StopFileWorker();

    // ---- input modules ----
    int ReadAmpUnit(int unit);
    int ParseAmpChannelReply(const std::wstring& part);
    int GetAmpType(int ch, int& out, int read);
    int GetAmpInput(int ch, int& out, int read);
    int PutAmpInput(int ch, int value);
    int GetAmpFilter(int ch, int& out, int reserved, int read);
    int PutAmpFilter(int ch, int value);
    int ReadAmpHpf(int ch);
    int PutAmpHpf(int ch, int value);
    int ExecAmpAutoZeroSet(int ch);
    int ExecAmpAutoZeroReset(int ch);
    int ReadAmpAutoZeroPoint(int ch);
    int GetAmpAutoZeroPoint(int ch, std::wstring& text);
    int PutAmpAutoBalance(int ch, int value);
    int PutAmpShuntCal(int ch, int value);
    int GetAmpShuntCal(int ch);
    int PutAmpBridgeType(int ch, int value);
    int PutAmpWire(int ch, int value);
    int GetAmpGageResistance(int ch, double& out);
    int PutAmpGageResistance(double value, int ch);
    int GetAmpTeds(int ch);
    int PutAmpBridgePower(int ch, int value);
    int GetAmpBridgeVoltage(int ch);
    int PutAmpBridgeVoltage(int ch, int value);
    int PutAmpAppliedCurrent(int ch, int value);
    int GetAmpSensitivity(int ch);
    int PutAmpSensitivity(int ch, int value);
    int PutAmpPolarity(int ch, int value);
    int RefreshSpan(int ch);
    int QueueSpan(int ch, int32_t upper, int32_t lower);
    int GetScalingFunction(int ch, int& out, int read);
    int PutScalingFunction(int ch, int value);
    int RefreshScaling(int ch);
    int ApplyScalingChange(int ch, int newFunction, int oldFunction, const stScaleSpan& newScaling,
                           const stScaleSpan& oldScaling);
    int ReadScalingInteg(int ch);
    int PutScalingInteg(int ch, int value);
    int RefreshAnnotation(int ch);
    int GetAnnotation(int ch, std::wstring& text, int read);
    int PutAnnotation(int ch, const std::wstring& text);
    int GetChannelColor(int ch, stRgb& rgb, int read);
    int PutChannelColor(int ch, uint32_t colour);

    // ---- logic, pulse, sampling ----
    int ParseLogicChannelReply(const std::wstring& part);
    int ParsePulseChannelReply(const std::wstring& part);
    int ParsePulseSpanReply(int ch, const std::wstring& field);
    int GetPulseFunction(int ch, int& out, int read);
    int PutPulseFunction(int ch, int value);
    int GetPulseSlope(int ch, int& out, int read);
    int PutPulseSlope(int ch, int value);
    int GetLogicPulseFilter(int ch, int& out, int isLogic, int read);
    int PutLogicPulseFilter(int ch, int value, int isLogic);
    int RefreshPulseSpan(int ch, int threadFlag);
    int GetPulseSpan(int ch, kx::LimitPair& pair, int read, int threadFlag);
    int PutPulseSpan(int ch, int32_t upper, int32_t lower);
    int GetPulseScalingFunction(int ch, int& out, int read);
    int RefreshPulseScaling(int ch);
    int GetPulseScaling(int ch, stScaleSpan& record, int read);
    int ApplyPulseScalingChange(int ch, int newFunction, int oldFunction, const stScaleSpan& newScaling,
                                const stScaleSpan& oldScaling);
    int ExecPulseClear(int ch);
    int GetPulseRpmc(int ch, int& out, int read);
    int PutPulseRpmc(int ch, int count);
    int GetCachedAnnotation(int ch, std::wstring& text);
    int GetLogicPulseColor(int ch, stRgb& rgb, int isLogic, int read);
    int PutLogicPulseColor(int ch, uint32_t colour, int isLogic);
    int GetSampling(int& out, int read);
    int ApplySamplingReply(int reserved, const stFunctionParam& reply);
    int IsSamplingIndexAllowed(int index) const;
    int GetDataPulses(int& out);
    int PutDataPulses(int value);
    int GetDataRec(int& out, int read);
    int EffectiveSamplingIndex() const;

    // ---- data, capture, memory ----
    int GetCaptureMedium(int& drive, int read);
    int GetDataPoint(int& out, int read);
    int PutDataPoint(int count);
    int GetDataRing(int& mode, int& count, int read);
    int PutDataRing(int mode, int count);
    int GetRingRelayMode(int& mode, int& value, int read);
    int PutRingRelayMode(int mode, int value);
    // Ring/relay in two commands (the Ermak line and the JSON loggers): RINGRELAY, then for a relay its
    // kind with the amount.
    int PutRingRelayTwoStep(int mode, int value);
    int GetRingRelayTwoStep(int& mode, int& value, int read);
    int GetDataFormat(int& out, int read);
    int PutDataFormat(int format);
    int GetDataPrefix(std::wstring& out);
    int SetMemoryPath(const std::wstring& path);
    int64_t GetCaptureFreeSpace();
    int GetCaptureFreeSpaceText(std::wstring& out);
    int GetExternalSampling(int& out);
    int PutExternalSampling(int value);
    int GetDataAcc(int& out);
    int PutDataAcc(int value);
    int GetXyAxis(int axis, int pair);
    int PutXyAxis(int axis, int pair, int channel);
    int PutXyTrace(int pair, int trace);
    int GetXyColor(int pair, stRgb& out, int read);
    int PutXyColor(int pair, stRgb colour);

    // ---- trigger and timer ----
    int GetTrigRepeat(int& out, int read);
    int PutTrigRepeat(int value);
    int GetTrigRepeatTime(int& repeat, int64_t& time, int read);
    int PutTrigRepeatTime(int repeat, int64_t time);
    int ResetLongTrigRepeatTime();
    int GetTrigRepeatMode(int& out, int read);
    int PutTrigRepeatMode(int value);
    int GetTrigCombination(int index, int& out);
    int PutTrigCombination(int index, int rule);
    int GetTrigChannelCondition(int index, int ch, stTrigCondition& record, int read);
    int PutTrigChannelCondition(int index, int ch, stTrigCondition& record);
    int GetTrigPulseCondition(int index, int ch, stTrigCondition& record, int read);
    int PutTrigPulseCondition(int index, int ch, stTrigCondition& record);
    int RefreshTrigLogicCondition(int index, int ch);
    int GetTrigLogicCondition(int index, int ch, int& out, int read);
    int PutTrigLogicCondition(int index, int ch, stTrigCondition& record);
    int RefreshTimerCondition(int index);
    int GetTimerCondition(int index, int& mode, stTimerCondition& parts);
    int PutTimerCondition(int index, int mode, stTimerCondition& parts);
    int RepeatSwitch() const;

    // ---- alarm and marks ----
    int PutAlarmCombination(int rule);
    int RefreshAlarmChannelCondition(int ch);
    int GetAlarmChannelCondition(int ch, stAlarmCondition& record, int read);
    int PutAlarmChannelCondition(int ch, stAlarmCondition& record);
    int RefreshAlarmPulseCondition(int ch);
    int GetAlarmPulseCondition(int ch, stAlarmCondition& record, int read);
    int PutAlarmPulseCondition(int ch, stAlarmCondition& record);
    int RefreshAlarmLogicCondition(int ch);
    int GetAlarmLogicCondition(int ch, stAlarmCondition& record, int read);
    int PutAlarmLogicCondition(int ch, stAlarmCondition& record);
    int GetAlarmChannelOutput(int ch);
    int PutAlarmChannelOutput(int ch, int output);
    int GetAlarmPulseOutput(int ch);
    int PutAlarmPulseOutput(int ch, int output);
    int GetAlarmLogicOutput(int ch);
    int PutAlarmLogicOutput(int ch, int output);
    int GetMarkSwitch(int id, int& out);
    int GetMarkMessage(int number, std::wstring& text);
    int PutMarkMessage(int number, const std::wstring& text);

    // ---- logger file system and transfers ----
    int ChangeDirectory(const std::wstring& path);
    int MakeDirectory(const std::wstring& path);
    int RemoveDirectory(const std::wstring& path);
    int RemoveFile(const std::wstring& path);
    int DeleteRecursive(const stFileListEntry* entry, IProgressBar* bar);
    int GetFreeSpace(int64_t& out, const std::wstring& medium);
    int ListFiles(std::wstring* out, const std::wstring& filter);
    int ChangeDirectoryEx(const std::wstring& path, std::wstring* listing, const std::wstring& filter);
    int TransferFileToPc(const std::wstring& loggerPath, const std::wstring& pcPath, IProgressBar* bar,
                         IRateLabel* rate);
    int CopyFileToPcWithRetry(const std::wstring& loggerPath, const std::wstring& pcPath, int threadFlag);
    int OpenTransfer(const std::wstring& path, int& number, int threadFlag);
    int ReadTransferHeader(int number, int& length, int threadFlag);
    int ReadTransferDataBlock(int length, uint8_t* buffer, int threadFlag);
    int ReadTransferData(int number, int64_t first, int& count, int recordSize, uint8_t* buffer,
                         int threadFlag);
    int GetInterfaceSettings();
    // The interface group's reply line into the connection settings (1; 0 without settings).
    int ApplyInterfaceSettingsReply(std::wstring line);
    // The model's block-length rule of ReadTransferData (the base answers its argument).
    virtual int AdjustTransferBlockLength(int length) { return length; }

    // ---- analog-output units ----
    int GetOutputSettings();
    int PutOutputSync(int value);
    int PutOutputRepeat(int value);
    int PutOutputStopLevel(int value);
    int PutOutputStopAction(int channel);
    int GetOutputOperation(int& out);
    int PutOutputOperation(int state);
    int GetOutputSampling(int& out);
    int PutOutputSampling(int value);
    int GetOutputPoints(int64_t& out);
    int PutOutputPoints(int64_t count);
    int GetOutputSource();
    int PutOutputSource(int source, const std::wstring& path);
    int ReadOutputUnitChannels(int unit);
    // One reply of the output channels' read (":OUTP:" pieces) into the channels it names.
    int ApplyOutputUnitReply(std::wstring reply);
    int GetOutputChannel(int ch, stOutputCh& out);
    int PutOutputChannel(int ch, const stOutputCh& record);
    int PutOutputChannelRange(int ch, int code);
    int PutOutputChannelFilter(int ch, int code);
    // Worker body of the module window's load; takes the request (freed at once).
    static int OutputLoadThreadProc(std::unique_ptr<stOutputLoadRequest> request);
    // The module window's Load: the worker above on the command layer's own thread (normal
    // priority). False when a load still runs. The context must outlive the load: its owner
    // waits with WaitOutputLoadEnd before it goes.
    bool StartOutputLoad(IOutputLoadContext* context);
    void WaitOutputLoadEnd() { outputLoadWorker.Join(); }
    bool IsOutputLoadRunning() const { return outputLoadWorker.IsRunning(); }
    int WaitOutputLoad(IOutputLoadContext* context);
    int CanTransferOutputFile();
    int EnableOutputTransferChannels();
    int CountActiveOutputChannels();
    int BindOutputChannelsToFile(const CSettingParam& fileSettings);
    int MakeSignalGenerators(int release);
    int TransferOutputFile(IOutputLoadContext* context);
    int SendOutputData(IOutputLoadContext* context, IOutputDataFile* file);
    int SendOutputBlock(int64_t position, int count, IOutputDataFile* file);
    // The bytes of one output block (n points from position); false when the file cannot be read.
    bool BuildOutputBlock(int64_t position, int count, IOutputDataFile* file, std::vector<uint8_t>& block,
                          std::vector<uint8_t>& records);

    // ---- recorded-data requests, PC recording options ----
    int QueueRecordedRead(int window, int tab, int count, int step, int64_t first, int timeLine, int slot,
                          int groupKey, int64_t limit);
    int QueueRecordedReadEx(int window, int tab, int count, int step, int64_t first, int timeLine, int slot,
                            int groupKey);
    int QueueRecordedReadRange(int window, int tab, int slot, int memberKey, int64_t cursorA, int64_t cursorB,
                               int review, int progress);
    int SeekRecordedBlock(int count, int step, int64_t first, int timeLine, int groupKey, int64_t limit);
    int GetRecordingOption(int& out);
    int GetPcAutoOption(int& out);
    int SetPcAutoOption(int value);
    int GetSaveFolder(std::wstring& out);

    // ---- status, recording stop, remote lockout ----
    int isStatusEESR(int& out, int threadFlag);
    int InitStatusEvents();
    int InitStatusEventsFall();
    int IsRecording(int threadFlag);
    int IsRepeatWaiting();
    int StopMeasurement(int waitMs);
    int WaitWhileBusy(int threadFlag);
    // The settings reads are announced to the logger (ids 308 to 310) only where this answers 1.
    int IsRemoteReadSupported() { return IsRemoteControlSupported(); }

    // ---- options, information, versions ----
    int GetTempUnit(int& out, int read);
    int GetAlarmHold(int& out, int read);
    int GetAlarmBurnout(int& out, int read);
    int ReadOptTemp();
    int ReadOptPower();
    int ReadBurnout();
    int ReadOptAcc();
    int ReadStrainUnit();
    int PutTempUnit(int value);
    int PutOptTemp(int value);
    int PutOptPower(int value);
    int PutAlarmHold(int value);
    int PutBurnout(int value);
    int PutAlarmBurnout(int value);
    int PutOptAcc(int value);
    int PutStrainUnit(int value);
    int ReadOptionGroup();
    // One reply of the option group (":OPT:POW ON;TUNIT C;...") into the settings; 0 without settings.
    int ApplyOptionGroupReply(std::wstring reply);
    int PutOptDate(const std::wstring& text);
    int GetSystemVersion(std::wstring& out, int read);
    int GetMainVersion(std::wstring& out, int read);
    int GetRevisionVersion(std::wstring& out, int read);
    int GetPatchVersion(std::wstring& out, int read);
    int GetOsVersion(std::wstring& out, int read);
    int ReadSystemVersion();
    int ReadMainVersion();
    int ReadRevisionVersion();
    int ReadPatchVersion();
    int ReadOsVersion();
    int GetMacAddress(std::wstring& out);
    int ReadMacAddress();
    int GetConnectionInterface();
    int GetErrorCode(int& out);
    int ExecSaveSettings();
    int PutInterfaceKind();
    int PutDisplayModeYt();
    int PutTimeDiv(int index);
    int PutTimeDivTimeline(int index);

    // ---- bulk read and write ----
    // Progress of a read: the bar and, where supported, the logger's remote-read indication.
    int ReportReadProgress(IProgressBar* bar, int percent);
    // The window that gets WM_APP+0x20 of a read without a bar (none in tests unless set).
    void SetProgressReceiver(IProgressReceiver* receiver) { m_progressReceiver = receiver; }
    // The saved conditions of the data hub, by slot (PutAllSettings takes the object it returns).
    using SavedSettingsSource = std::function<CSettingParam*(int slot)>;
    void SetSavedSettingsSource(SavedSettingsSource source) { m_savedSettings = std::move(source); }
    // The connection window's run mode after a read (SetSlaveRunMode).
    using RunModeSink = std::function<void(int mode)>;
    void SetRunModeSink(RunModeSink sink) { m_runModeSink = std::move(sink); }
    // The PC's local time as the bulk read sends it to the logger (tests fix it).
    using LocalTimeSource = std::function<stSystemTime()>;
    void SetLocalTimeSource(LocalTimeSource source) { m_localTime = std::move(source); }
    // The cached trigger repeat of the head of this logger's recording group (the gateway's answer).
    using GroupRepeatSource = std::function<int(int ownRepeat)>;
    void SetGroupRepeatSource(GroupRepeatSource source) { m_groupRepeat = std::move(source); }
    stSystemTime LocalTime() const;
    // The stop and cancel requests that end a bulk read early.
    std::atomic<int> m_stopRequest{0};

    // ---- first read and re-read ----
    // Body of the first-read thread the connection window starts for a newly opened link.
    static int SlaveCommandFirstReadThreadProc(CSlaveCommand* command);
    int ApplySavedEntries();
    int RereadSettings(int full, IProgressBar* bar);
    void SetFirstReadHost(class IFirstReadHost* host) { m_firstReadHost = host; }

    // ---- logger file workers (the browser sets the job, then starts one) ----
    static int FileTransferThreadProc(CSlaveCommand* command);
    static int LoadFileThreadProc(CSlaveCommand* command);
    static int DeleteFilesThreadProc(CSlaveCommand* command);
    int CopyRecordedFileToPc(const std::wstring& loggerPath, const std::wstring& pcTarget, IProgressBar* bar,
                             int quiet);
    stFileJob m_fileJob;

    // ---- channel values for scales and cursors (kind 1 analog, 2 pulse, 3 logic) ----
    double GetScaleObjectValue(int unit, int channel);
    double GetScaleValueAt(int unit, int channel);
    double GetDivisionValue(int kind, int flat);
    int GetScaleValueAtPosition(int kind, int flat, int64_t position);
    int GetValueAtPosition(int kind, int flat);
    double GetScaledDivisionValue(int kind, int flat, int count);
    int FormatScaleValue(std::wstring& out, int kind, int flat);
    int FormatDivisionValue(std::wstring& out, int kind, int flat);
    int StepRangeUp(int kind, int flat);
    int StepRangeDown(int kind, int flat);

    // ---- synchronisation, auto-save, memory ----
    int GetSyncMaster(int& out, int reserved, int threadFlag);
    int GetSyncSlave(int& out, int reserved, int threadFlag);
    int GetRecordedFileName(std::wstring& out);
    int GetMemoryPartition(int& out, int read);
    int GetMemoryOverwrite(int& out, int read);
    int PutMemoryPartition(int value);
    int PutMemoryOverwrite(int value);
    int GetMemoryKinds(std::vector<int32_t>& out, int read);
    int RefreshMemoryKinds();
    int ClearMemory();

    // ---- object fields and their accessors ----
    int UnitNo() const { return unitNo; }
    ISlaveConnection* Owner() const { return owner; }
    int TickCount() const { return tickCount.load(); }
    int TickState() const { return tickState.load(); }
    int FreeRunControl() const { return freeRunControl; }
    // Pauses of the waits and polls (the system's sleep unless set).
    void SetPauseFunction(kx::PauseFunction pause);
    // The tick thread's sleep (100 ms; tests shorten it).
    void SetTickIntervalMs(int ms) { m_tickMs.store(ms > 0 ? ms : 1); }
    // The file worker's state (the browser's copy and delete workers).
    std::atomic<int> fileWorkerBusy{0};
    std::atomic<int> fileWorkerCancel{0};
    kx::CWorkerThread fileWorker;
    // The output-file load of the module window (StartOutputLoad).
    kx::CWorkerThread outputLoadWorker;
    // Block size of the retrying copy (256,000 bytes).
    static constexpr int kRetryBlockSize = 256000;

protected:
    // The bridge type, wiring, power, voltage and gage-resistance puts of one strain-bridge channel.
    int PutBridgeExcitation(int ch, const stSensorSetting& sensor);
    void Pause(int ms) const;
    CSettingParam* Settings() const;
    stDeviceSetting* Record() const;
    CDeviceCommand* Dispatcher() const;
    ISlaveView* View() const { return view; }
    int ModelId() const;
    // What the model of the object does differently (the row CreateSlaveCommand made it from).
    const kx::CommandModelRow& ModelRow() const { return *m_modelRow; }
    // The row of the model the cached settings name: a first read or a file's settings may name
    // another model than the one the object was made for.
    const kx::CommandModelRow& SettingsModelRow() const { return kx::CommandModelRowOf(ModelId()); }
    // A flat analog channel above 1200 (or negative) names no channel here.
    static bool IsBadChannel(int ch) { return static_cast<unsigned>(ch) > 1200u; }
    // Writable records of the cached settings; none for a number or position that names none.
    stChannelSetting* ChannelAtPos(const stChannelPos& pos) const;
    stChannelSetting* AnalogChannel(int ch) const;
    stChannelSetting* PulseChannel(int ch) const;
    stChannelSetting* LogicChannel(int ch) const;
    int ExchangeLpAlarmOutput(int id, bool pulse, int ch, const int* put);
    stUnitSetting* UnitOf(int unit) const;
    int InputTypeOf(int ch) const;
    bool IsTempLike(int ch) const;
    int32_t UnitTypeOf(int ch) const;
    // The records of a standard get and put of this layer.
    void PrepareChannel(stFunctionParam& inp, int form, int ch) const;
    // Standard get/put helpers; store is called with Out.code on success.
    int StdGet(int id, int ch, int read, const std::function<void(const stFunctionParam&)>& store);
    int StdReadBackPut(int id, int ch, int value, unsigned bound, const std::function<void(int)>& store);
    int StdPlainPut(int id, int ch, int value, unsigned bound, const std::function<void(int)>& store);
    // Plain set without channel (Inp.channel -1, index2 -1): success stores.
    int SetNoChannel(int id, stFunctionParam& inp, int threadFlag = 0);
    int QueryNoChannel(int id, stFunctionParam& out, int threadFlag = 0);
    // Reply parts of the unit reads.
    int ConsumeUnitReply(std::wstring reply, const wchar_t* separator,
                         int (CSlaveCommand::*parse)(const std::wstring&));
    // The file transfer's steps.
    int SelectAndOpenFile(const std::wstring& path, int threadFlag, bool trace);
    int CloseFileTransfer(bool trace);
    // The phases of the retrying copy. The blocks answer 1 when all came, 0 when the link failed (worth
    // another attempt) and -1 when the PC file could not take them.
    int OpenFileTransfer(const std::wstring& loggerPath, int threadFlag);
    int ReadFileTransferSize(int64_t& size, int threadFlag);
    int ReadFileTransferBlocks(int64_t size, int64_t& done, std::vector<uint8_t>& buffer,
                               const std::function<bool(const uint8_t*, size_t)>& write, IProgressBar* bar,
                               int threadFlag);
    void Trace(const std::wstring& text);
    // Level conditions.
    int ReadLevelCondition(int valueId, int textId, int index, int ch, stTrigCondition& record,
                           const stChannelPos& pos, bool temp, bool readScaling);
    int SendLevelCondition(int valueId, int textId, int index, int ch, stTrigCondition& record,
                           const stChannelPos& pos, bool temp);
    int WaitState(int (CSlaveCommand::*read)(int), int expected, int threadFlag);
    // The trigger source exchange with the repeat switch that picks its date form (1 a date, else a time).
    int ReadTrigSource(int index, stTrigSource& record, int read, int repeat);
    int WriteTrigSource(int index, stTrigSource& record, int repeat);
    // The date of a DATE trigger source as sent and as read back: a date and time without trigger
    // repeat, else a time of day (models with date-repeat kinds replace both). Reading false: no date.
    virtual std::wstring FormatDateSource(int index, const stTrigSource& record, int repeat);
    virtual bool ParseDateSource(int index, const std::wstring& text, int repeat, stTrigSource& record);
    // Steps of the bulk read shared by the model forms.
    struct ReadProgress;
    bool ReadStopped() const;
    void BeginRead(ReadProgress& p);
    int EndRead(ReadProgress& p, int paused, bool failed);
    int FinishRead(ReadProgress& p, int paused, bool autoSaveOff);
    int SendClockNow();
    void ReadChannelGroup(int ch, bool colour);
    // Pauses the free run and sizes the read from the record's counts; gives the logic/pulse count.
    int BeginRecordRead(ReadProgress& p, int paused);
    // The per-unit and per-channel passes; false when the user stopped the read.
    bool ReadUnitPass(ReadProgress& p);
    bool ReadChannelPass(ReadProgress& p, bool colour);
    bool ReadLogicPulsePass(ReadProgress& p, int lp, bool annotations);
    // A scaling record from the five texts of the scaling-setting reply (flag kept as given).
    stScaleSpan ScalingFromReplyTexts(int ch, const stFunctionParam& reply, int32_t flag);
    // The layout check before a bulk write; it also refreshes the amplifier types.
    bool SameLayoutForWrite(const stDeviceSetting* saved, const stDeviceSetting* current);
    void ReadLogicPulseIndex(int j, bool colour);
    void ReadXyGraphs(bool trace);
    void ReadMarkGroup();
    void ReadOptionFallback(bool strainUnit);
    // The dual-sampling reads of the data group (none in the base).
    virtual void ReadDualSamplingGroup();
    virtual void ReadDualTriggerGroup();
    // The dual-sampling state SyncReady waits on (1 in the base).
    virtual int GetDualSamplingStateForSync(int& state);
    void RunFirstRead();
    void SetRunMode(int mode) {
        if (m_runModeSink) m_runModeSink(mode);
    }
    IProgressReceiver* ProgressReceiver() const { return m_progressReceiver; }
    // The trigger group of the bulk write without its repeat (sources, combinations, conditions).
    int PutTrigConditionsOnly(const CSettingParam& saved, stCommandProgress* progress);
    const IChannelScale* ScaleOf(int unit, int channel) const;
    stChannelPos MapChannel(int kind, int flat) const;
    int StepRange(int kind, int flat, int direction);
    // Option and version fields of the record by their command id.
    int ReadOptionRow(int id, int32_t stDeviceSettingBody::*field);
    int PutOptionRow(int id, int32_t stDeviceSettingBody::*field, int value);
    int GetVersionRow(int id, std::wstring stDeviceSettingBody::*field, std::wstring& out, int read);

    // Fields, in the order the model classes use them.
    int unitNo;
    ISlaveConnection* owner;  // never null while the object lives
    ISlaveView* view = nullptr;
    kx::CWorkerThread tickThread;
    std::atomic<int> tickState{-1};  // -1 not yet running, 0 running, 1 stop requested, 2 stopped
    std::atomic<int> tickCount{0};
    int freeRunControl = 0;
    int remoteSupported = -1;
    int m_retryCount = 0;
    stFunctionParam Inp;
    stFunctionParam Out;
    // Byte offset of each output channel's source column in a record of the bound data file.
    std::vector<int> m_outputColumnOffsets;
    std::vector<int16_t> m_outputWords;  // one block's values, channel by channel

private:
    void TickThreadProc();

    std::atomic<int> m_tickMs{100};
    std::mutex m_tickLock;
    std::condition_variable m_tickWake;
    bool m_tickStop = false;
    mutable std::mutex m_pauseLock;
    int m_pauseDepth = 0;  // this logger's free-run pause depth
    kx::PauseFunction m_pause;
    IProgressReceiver* m_progressReceiver = nullptr;
    SavedSettingsSource m_savedSettings;
    RunModeSink m_runModeSink;
    LocalTimeSource m_localTime;
    GroupRepeatSource m_groupRepeat;
    class IFirstReadHost* m_firstReadHost = nullptr;
    const kx::CommandModelRow* m_modelRow;
    friend CSlaveCommand* CreateSlaveCommand(int modelId, int version, int unitNo, ISlaveConnection* owner);
};

// The command layer of a model (version: the main firmware version x 100); null when memory runs out.
CSlaveCommand* CreateSlaveCommand(int modelId, int version, int unitNo, ISlaveConnection* owner);

namespace kx {
// The run mode (2 not recording, 3 armed, 4 recording, 5 waiting for a repeat) of a condition value;
// an unreadable condition (negative) is not recording.
int RecordingStateOf(int condition);
// The code of a ":STAT:ERR?" reply ("<code>,\"text\"", or NONE for 0); false for any other reply.
bool ReadErrorCodeReply(const std::wstring& reply, int& code);
}  // namespace kx
