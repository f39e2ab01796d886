#pragma once
// A dispatcher on a link to the simulated logger, with fakes of the connection window and the
// program around it. The pauses of the link and the dispatcher are recorded, not slept.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/records/SettingParamIface.h"
#include "devicelink/DevIo.h"
#include "devicelink/dispatch/DeviceCommand.h"
#include "tests/loggersim/MemoryLink.h"

namespace kx::test {

// The settings object as the dispatcher reads it: model id and unit records.
class CFakeSettings : public CBlankSettingParam {
public:
    CFakeSettings() {
        stDeviceSetting& record = *GetRecord();
        record.modelId = 4;
        record.unitCount = 3;
        record.units.resize(3);
        record.units[2].relayChannelBase = 10;  // RT3 unit starting at its group's 11th channel
    }
    int GetMainVersionNumber() const override { return 171; }
};

class CFakeConnection : public IDispatchConnection {
public:
    CFakeSettings settings;
    std::mutex logLock;  // lines may come from any thread
    std::vector<std::wstring> log;
    int32_t lastHandle = 0;
    bool streamRetry = true;
    bool freeRunLogStopped = false;
    int unitNumber = 3;
    // Internal ids.
    int fileOpenResult = 1;
    int fileReadResult = 1;
    int linkState = 0;
    int eventIndex = 0;
    int eventCodes[10] = {};
    int seekResult = 1;
    std::vector<int64_t> seeks;  // first record of each seek
    std::vector<int64_t> reads;  // start of each logger-file block read
    bool hasController = true;
    std::vector<bool> setups;  // time-line flag of each controller set-up
    int32_t extremes[2][2] = {{11, 12}, {21, 22}};

    bool PutDevIoLog(const std::wstring& text, int) override {
        std::lock_guard<std::mutex> hold(logLock);
        log.push_back(text);
        return true;
    }
    size_t LogSize() {
        std::lock_guard<std::mutex> hold(logLock);
        return log.size();
    }
    const ISettingParam* SettingParam() const override { return &settings; }
    int UnitNumber() const override { return unitNumber; }
    int32_t LastHandle() const override { return lastHandle; }
    void SetLastHandle(int32_t handle) override { lastHandle = handle; }
    bool SupportsStreamRetry() override { return streamRetry; }
    bool IsFreeRunLogStopped() const override { return freeRunLogStopped; }
    int ReadSettingFile(const std::wstring&, int&, int) override { return fileOpenResult; }
    int ReadDeviceFileBlock(int64_t start, int, int, int, int, int) override {
        reads.push_back(start);
        return fileReadResult;
    }
    int SetOnceFlag() override {
        if (linkState == 0) linkState = 1;
        return linkState;
    }
    int NextEventIndex() override { return eventIndex = (eventIndex + 1) % 10; }
    void SetEventCode(int index, int code) override { eventCodes[index] = code; }
    int SeekRecordedBlock(int, int, int64_t first, int, int, int64_t) override {
        seeks.push_back(first);
        return seekResult;
    }
    int CommandUnitNumber() const override { return 7; }
    bool SetupTmpFileController(bool timeLine) override {
        setups.push_back(timeLine);
        return hasController;
    }
    bool StatisticsExtreme(int, int entry, int which, int32_t& low, int32_t& high) override {
        if (!hasController) return false;
        low = entry < 0 ? 0 : extremes[which][0];
        high = entry < 0 ? 0 : extremes[which][1];
        return true;
    }
};

class CFakeHost : public IDispatchHost {
public:
    int debugMode = 0;
    int debugLogOption = 0;
    mutable int busyPolls = 0;  // the read-busy flag stays set for this many looks
    CFakeConnection* slots[50] = {};
    int tabSlot = -1;  // the selected member of every tab; -1: no tab
    int channelEntry = 4;
    bool cursorA = true;
    std::vector<std::pair<int, int>> posted;
    std::vector<std::vector<int64_t>> calls;  // arguments of the view and channel-list calls

    IDispatchConnection* ConnectionOfSlot(int slot) override {
        return slot >= 0 && slot < 50 ? slots[slot] : nullptr;
    }
    int DebugMode() const override { return debugMode; }
    int DebugLogOption() const override { return debugLogOption; }
    bool IsWindowReadBusy(int) const override {
        if (busyPolls == 0) return false;
        --busyPolls;
        return true;
    }
    void ApplySamplingToTmpFiles(int window, int start, int code, int value, int low, int high,
                                 int64_t position) override {
        calls.push_back({window, start, code, value, low, high, position});
    }
    bool FindTab(int, int, int& selectedSlot) override {
        selectedSlot = tabSlot;
        return tabSlot != -1;
    }
    bool TabChannelEntry(int, int channel, int& entry) override {
        entry = channelEntry;
        return channel >= 0 && tabSlot != -1;
    }
    bool IsActiveCursorA(int) override { return cursorA; }
    void PostLinkEvent(int slot, int index) override { posted.emplace_back(slot, index); }
    int ReadCursorValues(int slot, int key, int aLow, int aHigh, int bLow, int bHigh) override {
        calls.push_back({slot, key, aLow, aHigh, bLow, bHigh});
        return 1;
    }
    int ComputeCursorStatistics(int slot, int key, int aLow, int aHigh, int bLow, int bHigh,
                                int progress) override {
        calls.push_back({slot, key, aLow, aHigh, bLow, bHigh, progress});
        return 1;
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

using CQuietLink = CQuiet<CDevIoEx>;
using CQuietCommand = CQuiet<CDeviceCommand>;

// The whole set-up: logger (stateful unless a scripted one is asked), link, connection, dispatcher.
struct DispatchRig {
    explicit DispatchRig(bool stateful = true)
        : logger(stateful ? std::make_unique<CMemoryLogger>(SimModel::Kelmar)
                          : std::make_unique<CMemoryLogger>()),
          link(kLinkTcp, nullptr, 0, *logger),
          command(&connection, &link) {
        link.OpenIp(0x7F000001, 8023, 1000);
        command.SetHost(&host);
    }
    CLoggerScript& Script() { return logger->Script(); }
    CSimLogger& Logger() { return *logger->Logger(); }
    std::vector<std::string> Sent() const { return logger->Script().Received(); }
    void ClearSent() { logger->Script().ClearReceived(); }

    std::unique_ptr<CMemoryLogger> logger;
    CQuietLink link;
    CFakeConnection connection;
    CFakeHost host;
    CQuietCommand command;
};

}  // namespace kx::test
