#pragma once
// A command layer on the real dispatcher, the simulated logger and a settings object of the logger's
// layout, with a fake connection window that forwards to the dispatcher as the real one does. The
// pauses of the link, the dispatcher and the command layer are recorded, not slept.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "commands/CommandGate.h"
#include "commands/SlaveCommand.h"
#include "commands/SlaveCommandModels.h"
#include "devicelink/DevIo.h"
#include "devicelink/dispatch/DeviceCommand.h"
#include "tests/loggersim/MemoryLink.h"
#include "vocabulary/VocabularyRow.h"

namespace kx::test {

struct UnitLayout {
    int32_t type;
    int32_t lpKind = 1;
};

// A settings object of a model with these units (analog units of 10 channels, LP units of 16).
CSettingParam* MakeSettings(int32_t model, const std::vector<UnitLayout>& units, int version = 171);

class CFakeTmpController : public ITmpFileController {
public:
    std::vector<std::pair<int, int>> setups;  // time/div, flag
    int timeBaseUpdates = 0;
    bool files[2] = {true, true};
    int resets[2] = {0, 0};
    int64_t decimation = 1;
    bool Setup(CSettingParam*, int timeDiv, int flag) override {
        setups.emplace_back(timeDiv, flag);
        return true;
    }
    bool UpdateTimeBase(int) override {
        ++timeBaseUpdates;
        return true;
    }
    bool ResetTmpFile(int which) override {
        if (!files[which]) return false;
        ++resets[which];
        return true;
    }
    int64_t RecordDecimation() const override { return decimation; }
    // The temporary file's writer: writing until it has had stopAfter stop requests (-1: never stops).
    bool writing = false;
    int stopAfter = -1;
    int writerStops = 0;
    bool IsWriting() const override { return writing; }
    void RequestWriterStop() override {
        ++writerStops;
        if (stopAfter >= 0 && writerStops >= stopAfter) writing = false;
    }
};

struct QueuedCommand {
    int id;
    std::unique_ptr<stFunctionParam> inp;
    std::unique_ptr<stFunctionParam> out;
    uintptr_t owner1, owner2;
    int mode;
};

// The connection window as the command layer and the dispatcher see it.
class CFakeSlaveTable : public ISlaveConnection, public IDispatchConnection {
public:
    std::unique_ptr<CSettingParam> settings;
    CDeviceCommand* dispatcher = nullptr;
    bool transferRunning = false;
    bool remoteLockout = false;
    int remoteLockoutFlag = 0;
    int connectionKind = 0;
    int runMode = 0;
    int lastCondition = 0;
    std::vector<int> unsupported;
    std::mutex lock;
    std::vector<std::wstring> log;
    std::vector<std::pair<int, int>> calls;  // id, free-run flag, of the window's gate
    int pauses = 0;
    int resumes = 0;
    bool pauseFails = false;
    // A free run on the window's own thread, which the gate pauses around a command.
    bool freeRunRunning = false;
    std::vector<int> errors;   // ids of failed calls the gate reported
    std::vector<int> refused;  // ids refused because the free run did not pause
    std::vector<QueuedCommand> queue;
    bool queueFull = false;
    CFakeTmpController mainController, timeLineController;
    bool hasControllers = true;
    int memberKeys[50];
    CFakeTmpController memberController, memberTimeLine;
    std::vector<int64_t> foundRecords;
    int freeRunStops = 0;
    bool outputFileSettings = true;

    CFakeSlaveTable() {
        for (int& k : memberKeys) k = -1;
    }

    // ISlaveConnection
    int FunctionCall(int id, stFunctionParam* inp, stFunctionParam* out, int freeRunFlag) override {
        {
            std::lock_guard<std::mutex> hold(lock);
            calls.emplace_back(id, freeRunFlag);
        }
        return kx::CommandGate::AtWindow(*this, id, inp, out, freeRunFlag);
    }
    bool IsCommandSupported(int id) const override {
        for (int u : unsupported) {
            if (u == id) return false;
        }
        return true;
    }
    CDeviceCommand* Dispatcher() override { return dispatcher; }
    void ReportCommandError(int id, stFunctionParam*, stFunctionParam*) override {
        std::lock_guard<std::mutex> hold(lock);
        errors.push_back(id);
    }
    // The free-run thread is counted, not run: a pause and a restart each succeed unless pauseFails.
    bool FreeRunNeedsPause() const override { return freeRunRunning; }
    bool PauseFreeRunThread() override {
        if (pauseFails) return false;
        ++pauses;
        return true;
    }
    bool RestartFreeRunThread() override {
        if (pauseFails) return false;
        ++resumes;
        return true;
    }
    void ReportPauseRefused(int id) override {
        std::lock_guard<std::mutex> hold(lock);
        refused.push_back(id);
    }
    CSettingParam* SettingParam() override { return settings.get(); }
    bool PutDevIoLog(const std::wstring& text, int) override {
        std::lock_guard<std::mutex> hold(lock);
        log.push_back(text);
        return true;
    }
    bool IsHighSpeedTransferRunning() const override { return transferRunning; }
    bool IsRemoteLockout() const override { return remoteLockout; }
    void SetRemoteLockoutFlag(int value) override { remoteLockoutFlag = value; }
    int ConnectionKind() const override { return connectionKind; }
    int RunMode() const override { return runMode; }
    int LastCondition() const override { return lastCondition; }
    void SetLastCondition(int value) override { lastCondition = value; }
    bool QueueCommand(int id, int, std::unique_ptr<stFunctionParam> inp, std::unique_ptr<stFunctionParam> out,
                      uintptr_t owner1, uintptr_t owner2, int mode) override {
        if (queueFull) return false;
        queue.push_back({id, std::move(inp), std::move(out), owner1, owner2, mode});
        return true;
    }
    ITmpFileController* TmpFileController(bool timeLine) override {
        if (!hasControllers) return nullptr;
        return timeLine ? &timeLineController : &mainController;
    }
    int GroupMemberKey(int index) const override { return memberKeys[index]; }
    ITmpFileController* GroupController(int key, bool timeLine) override {
        if (key == -1) return nullptr;
        return timeLine ? &memberTimeLine : &memberController;
    }
    int FindTmpFileRecord(int64_t position, int, int, int) override {
        foundRecords.push_back(position);
        return 1;
    }
    int FreerunThreadStop() override {
        ++freeRunStops;
        return 1;
    }
    bool LoadOutputFileSettings() override { return outputFileSettings; }
    int remoteStartDirection = 0;
    int RemoteStartDirection() const override { return remoteStartDirection; }
    int applyResult = 1;
    int applies = 0;
    int ApplyLoggerFileOptions(CSettingParam*) override {
        ++applies;
        return applyResult;
    }

    // IDispatchConnection
    const ISettingParam* SettingParam() const override { return settings.get(); }
    int UnitNumber() const override { return 3; }
    int32_t LastHandle() const override { return 0; }
    void SetLastHandle(int32_t) override {}
    bool SupportsStreamRetry() override { return true; }
    bool IsFreeRunLogStopped() const override { return false; }
    int ReadSettingFile(const std::wstring&, int&, int) override { return 0; }
    int ReadDeviceFileBlock(int64_t, int, int, int, int, int) override { return 0; }
    int SetOnceFlag() override { return 1; }
    int NextEventIndex() override { return 0; }
    void SetEventCode(int, int) override {}
    int SeekRecordedBlock(int, int, int64_t, int, int, int64_t) override { return 0; }
    int CommandUnitNumber() const override { return 3; }
    bool SetupTmpFileController(bool) override { return false; }
    bool StatisticsExtreme(int, int, int, int32_t&, int32_t&) override { return false; }

    std::vector<std::wstring> Log() {
        std::lock_guard<std::mutex> hold(lock);
        return log;
    }
};

template <class Base>
class CQuiet : public Base {
public:
    using Base::Base;
    std::vector<int> pauses;

protected:
    void Pause(int ms) override { pauses.push_back(ms); }
};

// A command layer of a model on the simulated logger in memory.
struct CommandRig {
    explicit CommandRig(SimModel simModel = SimModel::Kelmar, int model = kx::kModelKelmar, int version = 160,
                        std::vector<UnitLayout> units = {{2}, {2}, {4, 2}, {4, 3}});
    ~CommandRig();
    CSimLogger& Logger() { return *logger->Logger(); }
    CLoggerScript& Script() { return logger->Script(); }
    std::vector<std::string> Sent() const { return logger->Script().Received(); }
    void ClearSent() { logger->Script().ClearReceived(); }
    stDeviceSetting& Record() { return *table.settings->GetRecord(); }
    CSettingParam& Settings() { return *table.settings; }

    std::unique_ptr<CMemoryLogger> logger;
    CQuiet<CDevIoEx> link;
    CFakeSlaveTable table;
    CQuiet<CDeviceCommand> dispatcher;
    std::unique_ptr<CSlaveCommand> command;
    std::vector<int> commandPauses;
};

// The sent lines equal to `line`; those that start with `prefix`; the index of the first of them (-1: none).
inline int Count(const std::vector<std::string>& sent, const std::string& line) {
    return static_cast<int>(std::count(sent.begin(), sent.end(), line));
}
inline int CountPrefix(const std::vector<std::string>& sent, const std::string& prefix) {
    return static_cast<int>(std::count_if(sent.begin(), sent.end(), [&](const std::string& l) {
        return l.compare(0, prefix.size(), prefix) == 0;
    }));
}
inline int IndexOf(const std::vector<std::string>& sent, const std::string& prefix) {
    for (size_t i = 0; i < sent.size(); ++i) {
        if (sent[i].compare(0, prefix.size(), prefix) == 0) return static_cast<int>(i);
    }
    return -1;
}

// The pauses of `ms` milliseconds.
inline int CountPauses(const std::vector<int>& pauses, int ms) {
    return static_cast<int>(std::count(pauses.begin(), pauses.end(), ms));
}

// The code of a table's token.
inline int32_t Code(const char* token, const kx::VocabularyTable& table) {
    return FindTableRowByToken(std::string_view(token), table).code;
}

}  // namespace kx::test
