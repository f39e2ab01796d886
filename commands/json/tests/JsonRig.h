#pragma once
// The JSON readers on a simulated Cimra or Fenzu logger: the logger behind an in-memory link, the
// real dispatcher, a settings object of the logger's layout, and the command layer's side of the read
// as a host that records what the read asked of it. Pauses of the link and the dispatcher are
// recorded, not slept.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "commands/json/JsonSettingsReader.h"
#include "devicelink/DevIo.h"
#include "devicelink/dispatch/DeviceCommand.h"
#include "settings/SettingParam.h"
#include "tests/loggersim/MemoryLink.h"

namespace kx::test {

// The link's debug-log window.
class CRecordingLog : public ILinkDebugLog {
public:
    explicit CRecordingLog(std::vector<std::wstring>& lines) : m_lines(lines) {}
    void Add(const std::wstring& line) override { m_lines.push_back(line); }
    void Flush() override {}

private:
    std::vector<std::wstring>& m_lines;
};

// The connection window as the link's recovery sees it.
class CLinkConnection : public ILinkConnection {
public:
    int EventIndex() const override { return m_index; }
    void SetEventIndex(int index) override { m_index = index; }
    void SetEventCode(int, int) override {}
    int LinkState() const override { return 1; }
    bool IsFreeRunHeld() const override { return false; }
    int SetOnceFlag() override { return 1; }

private:
    int m_index = 0;
};

class CLinkOwner : public ILinkOwner {
public:
    std::vector<std::wstring> logLines;
    int linkEvents = 0;
    CLinkConnection connection;
    ILinkConnection* FindConnection(int) override { return &connection; }
    void PostLinkEvent(int, int) override { ++linkEvents; }
    std::unique_ptr<ILinkDebugLog> CreateDebugLog(void*, intptr_t, int) override {
        return std::make_unique<CRecordingLog>(logLines);
    }
};

class CQuietLink : public CDevIoEx {
public:
    using CDevIoEx::CDevIoEx;

protected:
    void Pause(int) override {}
};

class CQuietCommand : public CDeviceCommand {
public:
    using CDeviceCommand::CDeviceCommand;

protected:
    void Pause(int) override {}
};

// The connection window as the dispatcher sees it.
class CJsonConnection : public IDispatchConnection {
public:
    const ISettingParam* settings = nullptr;
    bool PutDevIoLog(const std::wstring&, int) override { return true; }
    const ISettingParam* SettingParam() const override { return settings; }
    int UnitNumber() const override { return 0; }
    int32_t LastHandle() const override { return 0; }
    void SetLastHandle(int32_t) override {}
    bool SupportsStreamRetry() override { return false; }
    bool IsFreeRunLogStopped() const override { return false; }
    int ReadSettingFile(const std::wstring&, int&, int) override { return 0; }
    int ReadDeviceFileBlock(int64_t, int, int, int, int, int) override { return 0; }
    int SetOnceFlag() override { return 1; }
    int NextEventIndex() override { return 0; }
    void SetEventCode(int, int) override {}
    int SeekRecordedBlock(int, int, int64_t, int, int, int64_t) override { return 0; }
    int CommandUnitNumber() const override { return 0; }
    bool SetupTmpFileController(bool) override { return false; }
    bool StatisticsExtreme(int, int, int, int32_t&, int32_t&) override { return false; }
};

class CRecordingBar : public IProgressBar {
public:
    std::vector<int> positions;
    int low = -1, high = -1;
    void SetRange(int l, int h) override {
        low = l;
        high = h;
    }
    void SetPos(int percent) override { positions.push_back(percent); }
};

// Settings of the simulated logger's layout (its logic/pulse unit not yet read).
std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> MakeLoggerSettings(SimModel model);

struct JsonRig : IJsonReadHost {
    explicit JsonRig(SimModel model = SimModel::Cimra);
    ~JsonRig() override;

    CLoggerScript& Script() { return logger.Script(); }
    CSimLogger& Logger() { return *logger.Logger(); }
    std::vector<std::string> Sent() { return logger.Script().Received(); }
    void ClearSent() { logger.Script().ClearReceived(); }
    stDeviceSetting& Record() { return *settings->GetRecord(); }
    // Answers one JSON query line with the given reply line (as the logger would).
    void Reply(const std::string& query, const std::string& line) { Script().SetReply(query, line); }

    // IJsonReadHost
    CSettingParam* JsonSettings() override { return haveSettings ? settings.get() : nullptr; }
    bool HasDispatcher() override { return true; }
    int SendQueryRecover(const std::wstring& command, std::wstring& reply) override;
    int SendCommandRecover(const std::wstring& command) override;
    int FunctionCall(int id, stFunctionParam* inp, stFunctionParam* out) override;
    int PauseFreeRun() override;
    int RestartFreeRun() override;
    bool IsRemoteReadSupported() override { return remoteRead; }
    int CheckRemoteLockoutRequest(bool noCancel) override;
    int GetLogicPulseFunction(int unit, int& out, int read) override;
    int ExecSaveSettings() override;
    void UpdateRunMode() override;
    bool IsStopRequested() override;
    void PumpPendingMessages() override { ++pumps; }
    void PostReadProgress(int percent) override { posted.push_back(percent); }
    stSystemTime LocalTimeNow() override { return now; }

    CMemoryLogger logger;
    CLinkOwner owner;
    CQuietLink link;
    CJsonConnection connection;
    CQuietCommand command;
    std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> settings;
    JsonSettingsReader reader;

    bool haveSettings = true;
    bool remoteRead = true;
    int stopAfterQueries = -1;  // a stop request once this many JSON queries went out
    int jsonQueries = 0;
    int pumps = 0;
    int runMode = -1;                    // the condition status handed to the run mode
    std::vector<std::string> hostSteps;  // pause, restart, lockout check, run mode
    std::vector<int> posted;
    stSystemTime now{2024, 5, 0, 17, 8, 30, 15, 0};
};

}  // namespace kx::test
