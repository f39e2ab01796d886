#pragma once
// A high-speed transfer against the simulated logger's fast mode: the transfer object with a host
// and a dialog that record what reaches them, its window a direct port whose posts the test pumps.
// The link comes from the test (in memory natively, loopback TCP under Wine).
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "connections/FastTrans.h"
#include "connections/tests/ConnectionRig.h"
#include "platform/AppMessages.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WaitFor.h"

namespace kx::test {

class CFastTransTestHost : public IFastTransHost {
public:
    void Trace(const std::wstring& line) override {
        std::lock_guard<std::mutex> hold(lock);
        traces.push_back(line);
    }
    void PostToView(uint32_t message, uintptr_t, intptr_t lParam) override {
        if (message == WM_APP_PROGRESS) {
            std::unique_ptr<stProgressMessage> record(reinterpret_cast<stProgressMessage*>(lParam));
            ++progressReports;
        }
    }
    void PostToConnection(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        if (message != WM_APP_HIGH_SPEED_EVENT) return;
        std::lock_guard<std::mutex> hold(lock);
        connectionEvents.push_back(
            {static_cast<int>(static_cast<intptr_t>(wParam)), static_cast<int>(lParam)});
    }
    void PublishState(int state) override { published = state; }
    int TabType() const override { return tabType; }
    std::wstring DebugParam() const override { return debugParam; }
    uint32_t RecordBytes() const override { return recordBytes; }
    void FreerunLock() override { ++freerunLocks; }
    void ShowStoppedBox() override { ++stoppedBoxes; }
    void FreerunUnlock() override { --freerunLocks; }
    bool ReadDualSamplingList(const std::wstring& path, DualSamplingFiles& files) override {
        dsaPath = path;
        files = dsaFiles;
        return true;
    }
    void Sleep(int ms) override {
        if (onSleep) onSleep();
        IFastTransHost::Sleep(ms);
    }
    std::wstring DatedFolderName() override { return L"2026-12-17_10-20-30" + std::wstring(1, kSep); }

    bool Traced(const std::wstring& part) const {
        std::lock_guard<std::mutex> hold(lock);
        for (const std::wstring& line : traces)
            if (line.find(part) != std::wstring::npos) return true;
        return false;
    }
    int Finished() const {
        std::lock_guard<std::mutex> hold(lock);
        for (const auto& event : connectionEvents)
            if (event.first != -2) return 1;
        return 0;
    }
    int FinishCode() const {
        std::lock_guard<std::mutex> hold(lock);
        for (const auto& event : connectionEvents)
            if (event.first != -2) return event.first;
        return 12345;
    }

#ifdef _WIN32
    static constexpr wchar_t kSep = L'\\';
#else
    static constexpr wchar_t kSep = L'/';
#endif
    mutable std::mutex lock;
    std::vector<std::wstring> traces;
    std::vector<std::pair<int, int>> connectionEvents;
    std::atomic<int> progressReports{0};
    std::atomic<int> published{0};
    std::atomic<int> freerunLocks{0};
    std::atomic<int> stoppedBoxes{0};
    int tabType = 1;
    std::wstring debugParam;
    uint32_t recordBytes = 8;
    DualSamplingFiles dsaFiles;
    std::wstring dsaPath;
    std::function<void()> onSleep;
};

class CFastTransTestDialog : public IFastTransDialog {
public:
    bool ResetList() override {
        std::lock_guard<std::mutex> hold(lock);
        rows.clear();
        return true;
    }
    void AddRow(const stFastTransFile& row) override {
        std::lock_guard<std::mutex> hold(lock);
        rows.push_back(row);
    }
    void SetCell(int, int, const std::wstring&) override {}
    void PostProgress(int row, int code) override {
        std::lock_guard<std::mutex> hold(lock);
        codes.push_back({row, code});
    }
    void SetFolderText(const std::wstring& text) override { folder = text; }
    void ResetButtons() override { ++buttonResets; }
    void Show(bool) override {}
    bool Saw(int row, int code) const {
        std::lock_guard<std::mutex> hold(lock);
        for (const auto& c : codes)
            if (c.first == row && c.second == code) return true;
        return false;
    }
    mutable std::mutex lock;
    std::vector<stFastTransFile> rows;
    std::vector<std::pair<int, int>> codes;
    std::wstring folder;
    std::atomic<int> buttonResets{0};
};

// Short pauses and time-outs so faults cost milliseconds; the data reads keep a real time-out.
inline FastTransTiming QuickTiming() {
    FastTransTiming timing;
    timing.replyMs = 3000;
    timing.closeStatusMs = 1000;
    timing.cleaningReadMs = 50;
    timing.cleaningGapMs = 1;
    timing.reconnectMs = 5;
    timing.reopenSettleMs = 1;
    timing.stopSettleMs = 1;
    timing.stopPollMs = 20;
    timing.recordingPollMs = 1;
    return timing;
}

inline std::string PatternBytes(size_t count, unsigned seed) {
    std::string bytes(count, '\0');
    uint32_t state = seed * 2654435761u + 1;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 16);
    }
    return bytes;
}

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The transfer object on its direct window, pumped by the test.
struct FastTransBench {
    explicit FastTransBench(CDevIoEx* link) : folder(MakeTempFolder("kx_fasttrans")) {
        transfer = std::make_unique<CFastTrans>(host, &dialog, link, 3);
        transfer->AttachPort(ports.MakePort(*transfer, nullptr));
        transfer->Create(nullptr);
        transfer->SetTiming(QuickTiming());
    }
    ~FastTransBench() {
        transfer.reset();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    std::wstring Folder() const { return folder.wstring(); }
    // Starts the queue into the temp folder and pumps until it has finished; the finish code.
    int RunQueue() {
        transfer->Start(Folder(), 0, 0);
        const bool finished = WaitFor([&] {
            ports.mailbox.Pump();
            return host.Finished() != 0 && !transfer->IsWorkerRunning();
        });
        ports.mailbox.Pump();
        return finished ? host.FinishCode() : 12345;
    }

    std::filesystem::path folder;
    CFastTransTestHost host;
    CFastTransTestDialog dialog;
    CDirectPortFactory ports;
    std::unique_ptr<CFastTrans> transfer;
};

}  // namespace kx::test
