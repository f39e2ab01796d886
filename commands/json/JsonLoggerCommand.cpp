/*
 * Extends a command base class for two JSON logger models, with kModel choosing the branches where
 * they differ. Bulk reads and alarm recording go to a JsonSettingsReader, which reaches the link,
 * the view and the free run through the Host adapter. The other methods work on the cached
 * settings record: reads with flag 1 ask the logger and refresh it, and the file name and memory
 * loop setters update it only after the logger took the command. A synchronised stop goes through
 * stop, time refresh, waiting and file copy, in that order.
 */
#include "commands/json/JsonLoggerCommand.h"
#include "vocabulary/CommandIds.h"

#include "commands/ModelHabits.h"
#include "commands/SlaveCommandModels.h"
#include "commands/json/JsonSettingsReader.h"
#include "core/hub/DataEx.h"
#include "core/records/RecordAccess.h"
#include "core/util/Clock.h"
#include "core/util/ProgramFolders.h"
#include "core/values/IntervalMath.h"
#include "core/values/NumberText.h"
#include "core/values/TimeText.h"
#include "devicelink/DevIo.h"
#include "devicelink/dispatch/DeviceCommand.h"
#include "devicelink/dispatch/ReplyText.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyReaders.h"

namespace kx {

namespace {

// Sent by SyncStop to a Fenzu logger in place of kCmdMeasStop; the waiting is then done by
// SyncStop itself.
constexpr int kIdMeasStopNoWait = 186;
// Checks of a synchronised stop, 1 s apart.
constexpr int kStopChecks = 30;
// Status reads that fail in a row before the lockout check gives up (the logger is gone).
constexpr int kLockoutReadTries = 10;

std::wstring ElapsedText(const std::wstring& reply) {
    return FormatElapsedLocalized(reply, GetText(431), GetText(430), GetText(429), GetText(428));
}

int64_t StampOf(const std::wstring& text) {
    stFileTime ft;
    ParseDateTimeText(text, ft);
    return static_cast<int64_t>(ft.value);
}

// The sampling index a settings record runs at: external, the dual-sampling interval, or its own.
int EffectiveSamplingOf(const stDeviceSetting& r) {
    // External sampling is tested first and wins: with both switches at 2 the result is 36. With
    // only dualSampling at 2, a samplingIndex of 5 and a dualSamplingIndex of 9 give 9.
    if (r.externalSampling == 2) return 36;
    if (r.dualSampling == 2) return r.dualSamplingIndex;
    return r.samplingIndex;
}

}  // namespace

// The command layer's side of the JSON read.
template <class Base, int kModel>
class JsonLoggerCommand<Base, kModel>::Host : public IJsonReadHost {
public:
    // Only stores the reference, because the command is still under construction when its
    // constructor creates this object.
    explicit Host(JsonLoggerCommand& command) : m_command(command) {}

    CSettingParam* JsonSettings() override { return m_command.Settings(); }
    bool HasDispatcher() override { return m_command.Dispatcher() != nullptr; }
    int SendQueryRecover(const std::wstring& line, std::wstring& reply) override {
        CDevIoEx* link = Link();
        // Without a dispatcher or link nothing is sent, and the reader gets -1 as the result.
        if (!link) return -1;
        return link->SendQueryRecover(line, reply, 1);
    }
    int SendCommandRecover(const std::wstring& line) override {
        CDevIoEx* link = Link();
        if (!link) return -1;
        return link->SendCommandRecover(line, 1);
    }
    int FunctionCall(int id, stFunctionParam* inp, stFunctionParam* out) override {
        return m_command.FunctionCall(id, inp, out, 0);
    }
    int PauseFreeRun() override { return m_command.PauseFreeRun(); }
    int RestartFreeRun() override { return m_command.RestartFreeRun(); }
    bool IsRemoteReadSupported() override { return m_command.IsRemoteControlSupported() == 1; }
    int CheckRemoteLockoutRequest(bool noCancel) override {
        return m_command.CheckRemoteLockoutRequest(noCancel);
    }
    int GetLogicPulseFunction(int unit, int& out, int read) override {
        return m_command.GetLogicPulseFunction(unit, out, read);
    }
    int ExecSaveSettings() override { return m_command.ExecSaveSettings(); }
    void UpdateRunMode() override { m_command.SetRunMode(m_command.GetRecordingState()); }
    bool IsStopRequested() override { return m_command.fileWorkerCancel.load() == 1; }
    void PumpPendingMessages() override {
        if (ISlaveView* view = m_command.View()) view->PumpPendingMessages();
    }
    void PostReadProgress(int percent) override {
        // Both the view and its progress receiver may be absent; the progress is then dropped and
        // the read goes on.
        ISlaveView* view = m_command.View();
        IProgressReceiver* receiver = view ? view->ProgressReceiver() : nullptr;
        if (receiver) receiver->PostProgress(0x8020, m_command.UnitNo(), percent);
    }
    stSystemTime LocalTimeNow() override { return kx::LocalTimeNow(); }

private:
    // Looked up anew for each call and not kept, so a dispatcher that comes or goes between two
    // calls is noticed.
    CDevIoEx* Link() {
        CDeviceCommand* dispatcher = m_command.Dispatcher();
        return dispatcher ? dispatcher->Link() : nullptr;
    }

    JsonLoggerCommand& m_command;
};

// The reader takes a reference to *m_host, so m_host has to be declared before m_reader in the
// class: members are initialised in the order of declaration, not in the order of this list.
template <class Base, int kModel>
JsonLoggerCommand<Base, kModel>::JsonLoggerCommand(int unitNo, ISlaveConnection* owner)
    : Base(unitNo, owner),
      m_host(std::make_unique<Host>(*this)),
      m_reader(std::make_unique<JsonSettingsReader>(*m_host, static_cast<JsonModel>(kModel))) {}

// Defaulted here and not in the class, because Host is a complete type only in this source file.
template <class Base, int kModel>
JsonLoggerCommand<Base, kModel>::~JsonLoggerCommand() = default;

// ---- bulk read

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::GetAllSettings(IProgressBar* bar, int paused) {
    return m_reader->GetAllSettings(bar, paused);
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::GetAllSettings(int paused) {
    return GetAllSettings(nullptr, paused);
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::ReadLogicPulseUnit(int unit) {
    return m_reader->ReadLogicPulseUnit(unit);
}

// With read at 1 the unit's kind is queried and cached first; otherwise the cached kind is
// returned. Without a record for the unit the result is still 1, with out at 0.
template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::GetLogicPulseFunction(int unit, int& out, int read) {
    stUnitSetting* lp = this->UnitOf(unit);
    out = 0;
    if (!this->Settings()) return 0;
    if (read == 1) {
        stFunctionParam inp;
        stFunctionParam o;
        inp.form = 3;
        inp.channel = unit;
        if (this->FunctionCall(kCmdLogipulChxFunc2, &inp, &o, 0) == 0) return 0;
        if (lp) lp->lpKind = o.code;
    }
    out = lp ? lp->lpKind : 0;
    return 1;
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::ExecSaveSettings() {
    return this->FunctionCall(kCmdComSav, nullptr, nullptr, 0) != 0 ? 1 : 0;
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::CheckRemoteLockoutRequest(bool noCancel) {
    // A status that cannot be read is asked again a few times, not for ever: a logger that stopped
    // answering must not hang the read.
    int state = -1;
    for (int tries = 0; tries < kLockoutReadTries && state == -1; ++tries)
        state = this->GetRemoteLockoutState(0);
    // A state still at -1 after the last try cancels nothing. The result is 1 in every case, so
    // callers can't tell from it whether a lockout was found.
    if (state == 1 && !noCancel) this->ExecRemoteLockoutCancel(0);
    return 1;
}

// ---- memory root, recording times, trigger source

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::GetMemoryRoot() {
    // The second root is tried only when changing to the first does not return 1; the result is
    // then that of the second try.
    if (this->ChangeDirectory(L"\\MEM\\") == 1) return 1;
    return this->ChangeDirectory(L"\\SD\\");
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::UpdateRecordingTimes(int threadFlag) {
    // The three times are thrown away here; the call is made for the stamps that GetRecordingTimes
    // leaves in the record.
    int64_t start = 0, trigger = 0, stop = 0;
    return GetRecordingTimes(start, trigger, stop, threadFlag);
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::GetMeasurementTime() {
    return UpdateRecordingTimes(0);
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::GetTrigSourceCombination(int index, stTrigSource& record, int& out) {
    // Only the result of the combination read is returned. The source and repeat reads run as
    // well, but their results are ignored.
    this->GetTrigSource(index, record, 1);
    const int result = this->GetTrigCombination(index, out);
    int repeat = 0;
    this->GetTrigRepeat(repeat, 1);
    return result;
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::ReadTrigSourceAndCombination(int index, stTrigSource& record,
                                                                  int& rule) {
    return GetTrigSourceCombination(index, record, rule);
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::GetRecordingTimes(int64_t& start, int64_t& trigger, int64_t& stop,
                                                       int context) {
    stDeviceSetting* r = this->Record();
    if (!r) return 0;
    stFunctionParam o;
    if (this->FunctionCall(kCmdMeasTime, nullptr, &o, context) == 0) return 0;
    // The reply gives start, stop, trigger, while the parameters run start, trigger, stop, so the
    // texts must not be assigned in parameter order. The caller gets all three even when the start
    // is not cached below, and on a failed query its variables stay untouched.
    start = StampOf(o.str1);
    stop = StampOf(o.str2);
    trigger = StampOf(o.str3);
    r->stopTime = stop;
    r->timeValue = trigger;
    // Cimra stamps the start only while it records; Fenzu always.
    if (static_cast<JsonModel>(kModel) == JsonModel::Fenzu || r->dataRec == 2) r->startTime = start;
    return 1;
}

// ---- capture, file name, relay memory loop, record times

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::SetDataCaptureLocal(int destination, const std::wstring& path) {
    // Changes the cached settings only and sends no command. The drive code is derived from the
    // path, so path, drive and mode are set together to keep them in step.
    stDeviceSetting* r = this->Record();
    if (!r) return 0;
    this->Settings()->SetDataPath(path);
    r->captureDrive = FindDrivePathCode(std::wstring_view(path));
    r->captureMode = destination;
    return 1;
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::SetCapturePath(int mode, const std::wstring& path) {
    return SetDataCaptureLocal(mode, path);
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::GetDataName(int& out, int read) {
    stDeviceSetting* r = this->Record();
    out = 0;
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (this->QueryNoChannel(kCmdDataName, o) == 0) return 0;
        r->fileNameType = o.code;
    }
    out = r->fileNameType;
    return 1;
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::PutDataName(int mode) {
    stDeviceSetting* r = this->Record();
    // Modes outside 1 to 4 are turned down before anything is sent.
    if (!r || mode < 1 || mode > 4) return 0;
    stFunctionParam inp;
    inp.code = mode;
    // The cache changes only after the command went through, so a failed one leaves the last known
    // type in place.
    if (this->SetNoChannel(kCmdDataName, inp) == 0) return 0;
    r->fileNameType = mode;
    return 1;
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::GetFileNameType(int& out) {
    return GetDataName(out, 0);
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::PutFileNameType(int value) {
    return PutDataName(value);
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::RefreshRelayMemoryLoop() {
    // The value is dropped here; read flag 1 makes the call refresh the cached one.
    int value = 0;
    return GetRelayMemoryLoop(value, 1);
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::GetRelayMemoryLoop(int& out, int read) {
    stDeviceSetting* r = this->Record();
    out = 0;
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (this->QueryNoChannel(kCmdDataRelayMemoryloop, o) == 0) return 0;
        r->relayMemoryLoop = o.code;
    }
    out = r->relayMemoryLoop;
    return 1;
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::PutRelayMemoryLoop(int value) {
    stDeviceSetting* r = this->Record();
    if (!r) return 0;
    stFunctionParam inp;
    inp.code = value;
    if (this->SetNoChannel(kCmdDataRelayMemoryloop, inp) == 0) return 0;
    r->relayMemoryLoop = value;
    return 1;
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::GetRecordTimeText(int64_t count, std::wstring& out) {
    const stDeviceSetting* r = this->Record();
    out.clear();
    if (!r) return 0;
    // Picks the count to format. In ring mode 2, drive 2 keeps the caller's count and other drives
    // use ringCount: a count of 50 with ringCount 1000 gives 50 or 1000. Outside that mode -1 asks
    // the logger for its own text, and other counts are formatted as 0.
    if (r->ringMode == 2) {
        if (r->captureDrive != 2) count = r->ringCount;
    } else if (count == -1) {
        stFunctionParam o;
        if (this->QueryNoChannel(kCmdDataRecordTime, o) == 0) return 0;
        out = ElapsedText(o.str1);
        return 1;
    } else {
        count = 0;
    }
    // The count is turned into a time by the sampling interval now in effect, so the same count
    // gives another text after the sampling changes.
    out = FormatTimeByInterval(
        count, GetText(431), GetText(430), GetText(429), GetText(428), this->EffectiveSamplingIndex());
    return 1;
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::GetRecordableTimeText(std::wstring& out) {
    out.clear();
    stFunctionParam o;
    if (this->QueryNoChannel(kCmdDataRelayt, o) == 0) return 0;
    out = ElapsedText(o.str1);
    return 1;
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::GetRelayTimeText(std::wstring& out) {
    return GetRecordableTimeText(out);
}

// ---- alarm recording

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::RefreshAlarmRecording() {
    int code = 0;
    return GetAlarmRecording(code, 1);
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::GetAlarmRecording(int& out, int read) {
    return m_reader->GetAlarmRecording(out, read);
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::PutAlarmRecording(int code) {
    return m_reader->PutAlarmRecording(code);
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::RefreshDataAlarmRecord() {
    return RefreshAlarmRecording();
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::GetDataAlarmRecord(int& out, int read) {
    return GetAlarmRecording(out, read);
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::PutDataAlarmRecord(int value) {
    return PutAlarmRecording(value);
}

// ---- ring/relay in two commands

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::GetRingRelay(int& mode, int& count, int read) {
    return this->GetRingRelayTwoStep(mode, count, read);
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::PutRingRelay(int mode, int count, int) {
    // The third argument is ignored; PutDataMemoryGroup passes -1 there.
    return this->PutRingRelayTwoStep(mode, count);
}

// ---- measurement wait

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::PutMeasWait(int a, int context, int c) {
    return ModelHabits::PutMeasWait(*this, a, context, c);
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::SetMeasWait(int code, int context) {
    return ModelHabits::SetMeasWait(*this, code, context);
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::ClearMeasWait(int context) {
    return ModelHabits::ClearMeasWait(*this, context);
}

// ---- synchronised start and stop

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::IsTrigRepeatOn(int context) {
    return ModelHabits::IsTrigRepeatActive(*this, context);
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::SyncReady(int& failed, int a, int b) {
    return ModelHabits::SyncReady(*this, failed, a, b);
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::SyncReady() {
    // For callers that need only the overall result; what SyncReady reports in failed is dropped.
    int failed = 0;
    return SyncReady(failed, 0, 0);
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::SyncReady(int& failed, int) {
    return SyncReady(failed, 0, 0);
}

// Returns 1 when the logger has stopped and the stop command, if one was sent, succeeded. The file
// copy can't turn that into a failure, since TransferRecordedFile returns 1 on every path.
template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::SyncStop(int context, int timeFlag, int c) {
    int result = 1;
    ISlaveView* view = this->View();
    // Held until the method returns, so the progress window lasts through the waiting and the
    // copy. Without a view it is null.
    std::unique_ptr<IProgressWindow> wait =
        view ? view->ShowProgressBar(GetText(kx::kTextLoggerWait)) : nullptr;
    const bool fenzu = static_cast<JsonModel>(kModel) == JsonModel::Fenzu;
    const stDeviceSetting* r = this->Record();
    // Taken before the stop is sent, so the busy wait below depends on the state from before the
    // stop.
    const int recording = r ? r->dataRec : 0;
    // With trigger repeat active, or without an owner, no stop is sent and result stays 1; the
    // checks below still wait for the logger to stop.
    if (IsTrigRepeatActive(context) != 1 && this->owner) {
        result = this->owner->FunctionCall(fenzu ? kIdMeasStopNoWait : kCmdMeasStop, nullptr, nullptr, 1) != 0
                     ? 1
                     : 0;
    }
    // Fenzu answers the stop at once and finishes the file while it reports busy.
    if (fenzu && recording == 2) this->WaitWhileBusy(timeFlag);
    UpdateRecordingTimes(timeFlag);
    bool stopped = false;
    for (int check = 0; check < kStopChecks && !stopped; ++check) {
        // The pause comes before each check, so even a logger that has already stopped costs one
        // second, and one that never stops about thirty plus the time of the queries.
        this->Pause(1000);
        stopped = this->isRecordingStop(timeFlag) == 1;
    }
    // Running out of checks gives 0 even if the stop command itself succeeded, and no file is
    // copied.
    if (!stopped) return 0;
    // The copy is left out after a failed stop, or when the view's FindLinkedSlot(0) returns 1;
    // without a view it goes ahead.
    if (result == 1 && (!view || view->FindLinkedSlot(0) != 1)) result = TransferRecordedFile(timeFlag, c);
    return result;
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::ExecSyncStop() {
    return SyncStop(0, 0, 0);
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::TransferRecordedFile(int timeFlag, int) {
    stDeviceSetting* r = this->Record();
    // A dataRec of 1 leaves nothing to copy, which counts as success.
    if (!r || r->dataRec == 1) return 1;
    stFunctionParam o;
    if (this->QueryNoChannel(kCmdMeasRecName, o, timeFlag) == 0) return 1;
    r->recordFileName = o.str1;
    // The record keeps the reply as it came; only this copy is cleaned.
    std::wstring path = o.str1;
    // Each pass cuts the six characters of the prefix, and the quotes left over go afterwards:
    // DISK,"\SD\A.DAT" becomes \SD\A.DAT. The search starts again after each cut until no prefix
    // is left.
    for (size_t at = path.find(L"DISK,\""); at != std::wstring::npos; at = path.find(L"DISK,\"")) {
        path.erase(at, 6);
    }
    std::erase(path, L'"');
    std::wstring folder;
    this->GetSaveFolder(folder);
    // One copy per save folder: a second stop into the same folder copies nothing again.
    if (path.empty() || folder == m_lastTransferFolder) return 1;
    // Has to be stored before the next two lines turn folder into the path of the target file, or
    // the comparison at the next stop would not match.
    m_lastTransferFolder = folder;
    RemoveFileName(folder);
    AppendPath(folder, GetFileNamePart(path));
    this->CopyFileToPcWithRetry(path, folder, timeFlag);
    return 1;
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::TransferRecordedFiles() {
    return TransferRecordedFile(0, 0);
}

// ---- bulk-write groups

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::PutSamplingGroup(const CSettingParam& settings,
                                                      stCommandProgress* progress) {
    // Returns the number of failures, so 0 is good here, while 0 from a Put call means failure.
    // Progress moves on in either case.
    const int failed = this->PutSampling(EffectiveSamplingOf(*settings.GetRecord())) == 0 ? 1 : 0;
    if (progress) progress->Advance();
    return failed;
}

template <class Base, int kModel>
int JsonLoggerCommand<Base, kModel>::PutDataMemoryGroup(const CSettingParam& settings,
                                                        stCommandProgress* progress) {
    const stDeviceSetting& saved = *settings.GetRecord();
    int failed = 0;
    // Each command is sent even if an earlier one failed, and the failures are added up: at most
    // seven for Cimra and six for Fenzu.
    auto count = [&failed](int result) { failed += result == 0 ? 1 : 0; };
    // Fenzu gets no sampling command in this group; PutSamplingGroup can send it for either model.
    if (static_cast<JsonModel>(kModel) == JsonModel::Cimra)
        count(this->PutSampling(EffectiveSamplingOf(saved)));
    count(this->PutExternalSampling(saved.externalSampling));
    count(this->PutDataAcc(saved.dataAcc));
    count(this->PutDataFormat(saved.dataFormat));
    const int mode = saved.ringRelayMode;
    // One argument carries a different quantity for each mode: the relay time for 4, the relay
    // capacity for 5 and the ring count for the rest.
    const int amount = mode == 4 ? saved.relayTime : (mode == 5 ? saved.relayCapacity : saved.ringCount);
    count(this->PutRingRelay(mode, amount, -1));
    count(this->PutRelayMemoryLoop(saved.relayMemoryLoop));
    count(this->PutDataRec(saved.dataRec));
    if (progress) progress->Advance();
    return failed;
}

// The constructor and the model tests cast kModel to JsonModel, so if the two sets of constants
// drifted apart a logger would silently take the wrong branch.
static_assert(static_cast<int>(JsonModel::Cimra) == kJsonCimra &&
              static_cast<int>(JsonModel::Fenzu) == kJsonFenzu);

// The member templates are defined in this source file, so other files can link only against the
// instantiations listed here; another base and model pair needs its own line.
template class JsonLoggerCommand<CSlaveCommandBortz, kJsonCimra>;
template class JsonLoggerCommand<CSlaveCommandErmak, kJsonFenzu>;

}  // namespace kx
