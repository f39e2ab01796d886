// Loggers connected as the program connects them: real hidden windows, the master-table worker and
// the free-run threads, over loopback TCP, a COM port pair and the simulated USB driver.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <thread>

#include "connections/Recording.h"
#include "connections/SlaveTableModels.h"
#include "connections/tests/NullConnectionViews.h"
#include "connections/tests/Win32Rig.h"
#include "devicelink/win/DevIoCom.h"
#include "hexlor/hexlor_sim.h"
#include "settings/SettingParam.h"
#include "tests/common/TempFolder.h"
#include "tests/loggersim/LoggerSim.h"
#include "vocabulary/Codes.h"

using namespace kx;
using namespace kx::test;

namespace {

bool ReceivedLine(CLoggerScript& script, const std::string& line) {
    const auto lines = script.Received();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool Streaming(CLoggerScript& script) {
    return ReceivedLine(script, ":MEAS:OUTP:ACK?");
}

// Feeds numbered records in small blocks and pumps until the store holds them.
bool Feed(CSimLogger& logger, CRecordingStore& store, int& next, int count, int recordBytes, int block = 20) {
    const int target = store.Records() + count;
    for (int done = 0; done < count; done += block) {
        const int n = std::min(block, count - done);
        logger.QueueRecords(NumberedRecords(next, n, recordBytes), n);
        next += n;
    }
    return PumpUntil([&] { return store.Records() >= target; });
}

void ExpectInOrder(CRecordingStore& store, int recordBytes, int count) {
    std::vector<int> numbers;
    ASSERT_TRUE(ReadRecordNumbers(store.Bytes(), recordBytes, numbers));
    ASSERT_EQ(static_cast<int>(numbers.size()), count);
    for (int i = 0; i < count; ++i) ASSERT_EQ(numbers[static_cast<size_t>(i)], i);
}

// Opens the registered slot as the view does (WM_APP+0x08) and waits until the window's first read
// has made it ready: its settings read, its temporary files (stores) made, its free run started by
// the view's handler. Nothing is done by hand.
CSlaveTable* OpenRegistered(Win32TableRig& rig, int slot, int model, CRecordingStore*& store,
                            DWORD boundMs = 60000) {
    const intptr_t opened = rig.table->Port()->Send(WM_APP_OPEN_SLOT, static_cast<uintptr_t>(slot), model);
    if (opened != slot) return nullptr;
    CSlaveTable* window = rig.WaitReady(slot, boundMs);
    store = Win32TableRig::StoreOf(window);
    return store ? window : nullptr;
}

// The first read went from the link to ready: status 1 then 4, the pending remote lockout
// cancelled, the logger's own settings in the window's cache.
void ExpectFirstRead(Win32TableRig& rig, CLoggerScript& script, CSlaveTable* window, int slot) {
    // The worker's identification asked for status 1 before; the read's own 1 and 4 come last.
    std::vector<int> statuses;
    for (const auto& [s, status] : rig.host.statuses)
        if (s == slot) statuses.push_back(status);
    ASSERT_GE(statuses.size(), 2u);
    EXPECT_EQ(std::vector<int>(statuses.end() - 2, statuses.end()),
              (std::vector<int>{kStReserved, kStReady}));
    // A line without an answer: the logger's side may take it after the read has returned.
    EXPECT_TRUE(PumpUntil([&] { return ReceivedLine(script, ":STAT:RLOCK:CAN"); }));
    EXPECT_EQ(window->GetSettingParam()->GetRecord()->tempUnit, 2);
    EXPECT_NE(window->GetTmpFileCtrl(1), nullptr);
}

TEST(ConnectWin32, ALanLoggerConnectsStreamsRecoversAndCloses) {
    CLoggerSim sim(SimModel::Kelmar);
    sim.Logger()->SetValue(":OPT:TUNIT", "FAHR");
    Win32TableRig rig;
    ASSERT_TRUE(rig.table->Create());
    const HWND tableWindow = rig.FindChild(rig.host.GetHandle(), L"MasterTable");
    ASSERT_NE(tableWindow, nullptr);
    EXPECT_EQ(::GetDlgCtrlID(tableWindow), 1234);
    EXPECT_FALSE(::IsWindowVisible(tableWindow));

    stConnectRequest request;
    request.address = static_cast<int32_t>(CLoggerSim::kLoopback);
    request.port = sim.Port();
    rig.table->Port()->Send(WM_APP_CONNECT_REQUEST, reinterpret_cast<uintptr_t>(&request), 0);
    // The view's answer comes first; the worker stores the status after it.
    ASSERT_TRUE(PumpUntil([&] {
        return !rig.host.registered.empty() && rig.table->GetSlot(rig.host.registered[0]).ST == kStRegistered;
    }));
    const int slot = rig.host.registered.front();
    EXPECT_EQ(rig.table->GetSlot(slot).modelId, kModelKelmar);

    CRecordingStore* store = nullptr;
    CSlaveTable* window = OpenRegistered(rig, slot, kModelKelmar, store);
    ASSERT_NE(window, nullptr);
    ExpectFirstRead(rig, sim.Script(), window, slot);
    EXPECT_NE(rig.FindChild(tableWindow, L"SlaveTable-Kelmar(00)"), nullptr);
    const int bytes = window->GetSettingParam()->GetRecord()->recordBytes;
    ASSERT_TRUE(PumpUntil([&] { return Streaming(sim.Script()); }));
    int next = 0;
    ASSERT_TRUE(Feed(*sim.Logger(), *store, next, 200, bytes));

    // The peer closes, stays silent once, sends garbage once: each time the link recovers.
    // Records queued while the dying link still takes a request would go with it, as on a real
    // logger (the program fills them in as dummies): feed once the program is back.
    const int before = sim.Connections();
    sim.DropConnection();
    ASSERT_TRUE(PumpUntil([&] { return sim.Connections() > before; }));
    ASSERT_TRUE(Feed(*sim.Logger(), *store, next, 100, bytes));
    Rule silence = Rule::Silence();
    silence.times = 1;
    sim.Script().Set(":MEAS:OUTP:ACK?", silence);
    ASSERT_TRUE(Feed(*sim.Logger(), *store, next, 100, bytes));
    Rule garbage = Rule::Garbage("not a block at all\r\n");
    garbage.times = 1;
    sim.Script().Set(":MEAS:OUTP:ACK?", garbage);
    ASSERT_TRUE(Feed(*sim.Logger(), *store, next, 100, bytes));
    ExpectInOrder(*store, bytes, next);
    EXPECT_TRUE(store->Dummies().empty());
    EXPECT_GE(sim.Connections(), 3);
    ASSERT_TRUE(PumpUntil([&] { return rig.host.linkEvents.size() >= 4; }));

    // Closing tells the logger and the view; the window goes.
    sim.Script().ClearReceived();
    rig.table->Port()->Send(WM_APP_CLOSE_SLOT, static_cast<uintptr_t>(slot), 0);
    EXPECT_EQ(rig.host.Count(WM_APP_SLOT_CLOSED), 1);
    EXPECT_EQ(rig.FindChild(tableWindow, L"SlaveTable-Kelmar(00)"), nullptr);
    EXPECT_TRUE(PumpUntil([&] { return ReceivedLine(sim.Script(), ":STAT:REM OFF"); }));
}

// The link of a streaming LAN logger breaks for seconds (every new connection is closed at once):
// the free run's retries connect again once the logger takes connections, and the records it kept
// meanwhile come in order, none lost, none doubled, no dummy.
TEST(ConnectWin32, ALinkDownForSecondsIsTakenUpAgainWithEveryRecordTheLoggerKept) {
    CLoggerSim sim(SimModel::Kelmar);
    Win32TableRig rig;
    ASSERT_TRUE(rig.table->Create());
    stLoggerDevice& s = rig.table->GetSlot(0);
    s.IF = kIfLan;
    s.ST = kStRegistered;
    s.request.address = static_cast<int32_t>(CLoggerSim::kLoopback);
    s.request.port = sim.Port();
    s.modelId = kModelKelmar;
    CRecordingStore* store = nullptr;
    CSlaveTable* window = OpenRegistered(rig, 0, kModelKelmar, store);
    ASSERT_NE(window, nullptr);
    const int bytes = window->GetSettingParam()->GetRecord()->recordBytes;
    ASSERT_TRUE(PumpUntil([&] { return Streaming(sim.Script()); }));
    int next = 0;
    ASSERT_TRUE(Feed(*sim.Logger(), *store, next, 200, bytes));
    const int before = sim.Connections();
    // Cut after a whole exchange (no block on the way), down for 3 s.
    sim.CutAfter(":MEAS:OUTP:ACK?", 3000);
    ASSERT_TRUE(PumpUntil([&] { return sim.Refused() > 0; }));
    // Measured while the link is down: the logger keeps them.
    ASSERT_TRUE(Feed(*sim.Logger(), *store, next, 300, bytes, 30));
    EXPECT_GT(sim.Connections(), before);
    ASSERT_TRUE(Feed(*sim.Logger(), *store, next, 100, bytes));
    ExpectInOrder(*store, bytes, next);
    EXPECT_TRUE(store->Dummies().empty());
    // The view heard of the reconnection and of the link back.
    ASSERT_TRUE(PumpUntil([&] { return rig.host.linkEvents.size() >= 2; }));
}

// The tab of each logger shows it; boxes answer OK.
class CTabView : public CNullRecordingView {
public:
    bool FindRecordingTab(int slot, bool, int& tab, int& state, int& dataBlock) override {
        tab = slot;
        state = dataBlock = 0;
        return true;
    }
    bool SetTabRecordingState(int slot, int state) override {
        tabStates[slot] = state;
        return true;
    }
    std::map<int, int> tabStates;
};

TEST(ConnectWin32, ARecordingStartsAndStopsWhileTheLoggerStreams) {
    CLoggerSim sim(SimModel::Kelmar);
    // Its own synchronisation master, armed once it says it is ready.
    sim.Logger()->SetArmOnReady(true);
    sim.Logger()->SetValue(":SYNC:MAS", "YES");
    const std::filesystem::path folder = MakeTempFolder("connect_recording");
    Win32TableRig rig;
    ASSERT_TRUE(rig.table->Create());
    stLoggerDevice& s = rig.table->GetSlot(0);
    s.IF = kIfLan;
    s.ST = kStRegistered;
    s.request.address = static_cast<int32_t>(CLoggerSim::kLoopback);
    s.request.port = sim.Port();
    s.modelId = kModelKelmar;
    s.chainLink = kChainHead;
    CRecordingStore* store = nullptr;
    CSlaveTable* window = OpenRegistered(rig, 0, kModelKelmar, store);
    ASSERT_NE(window, nullptr);
    const int bytes = window->GetSettingParam()->GetRecord()->recordBytes;
    // The recording's file goes to the test's folder.
    stDeviceSetting* r = window->GetSettingParam()->GetRecord();
    r->pcSaveFolder = folder.wstring();
    r->pcAutoName = 2;
    r->pcFileName = L"REC.QZV";
    ASSERT_TRUE(PumpUntil([&] { return Streaming(sim.Script()); }));
    int next = 0;
    ASSERT_TRUE(Feed(*sim.Logger(), *store, next, 50, bytes));

    CTabView view;
    CRecording recording(&view, rig.table.get());
    ASSERT_TRUE(recording.RecordingStart(0, 0, 0));
    EXPECT_TRUE(PumpUntil([&] { return sim.Logger()->IsMeasuring(); }));
    EXPECT_EQ(view.tabStates[0], 2);
    ASSERT_TRUE(Feed(*sim.Logger(), *store, next, 50, bytes));
    ASSERT_TRUE(recording.RecordingStop(0, 0, 0));
    // A plain command has no answer: the simulator takes it on its own thread.
    EXPECT_TRUE(PumpUntil([&] { return !sim.Logger()->IsMeasuring(); }));
    EXPECT_EQ(window->GetSlaveRunMode(), kRunFreeRun);
    EXPECT_EQ(view.tabStates[0], 0);
    // The free run paused around the stop and delivers again.
    ASSERT_TRUE(Feed(*sim.Logger(), *store, next, 50, bytes));
    ExpectInOrder(*store, bytes, next);
    EXPECT_TRUE(ReceivedLine(sim.Script(), ":SYNC:START"));
    EXPECT_TRUE(ReceivedLine(sim.Script(), ":SYNC:STOP"));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// The far end of a COM port pair plays the logger.
class CComLogger {
public:
    explicit CComLogger(int port) : m_logger(SimModel::Kelmar) {
        m_script.SetLogger(&m_logger);
        if (m_port.Open(port)) m_thread = std::thread([this] { Serve(); });
    }
    ~CComLogger() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
    }
    bool IsOpen() const { return m_port.IsOpen(); }
    CSimLogger& Logger() { return m_logger; }
    CLoggerScript& Script() { return m_script; }

private:
    void Serve() {
        char buffer[64];
        while (!m_stop) {
            uint32_t count = sizeof buffer;
            if (m_port.Read(buffer, count, 20) != 0 || count == 0) continue;
            for (const Action& action : m_script.Feed(buffer, count)) {
                uint32_t n = static_cast<uint32_t>(action.reply.size());
                if (n) m_port.Write(action.reply.data(), n, 2000);
            }
        }
    }
    CSimLogger m_logger;
    CLoggerScript m_script;
    CDevIoCom m_port;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

TEST(ConnectWin32, AComLoggerConnectsAndStreams) {
    CComLogger logger(20);
    if (!logger.IsOpen()) GTEST_SKIP() << "COM20 is not mapped (socat missing or the fixture did not run)";
    logger.Logger().SetValue(":OPT:TUNIT", "FAHR");
    Win32TableRig rig;
    ASSERT_TRUE(rig.table->Create());
    stConnectRequest request;
    request.comNumber = 19;
    rig.table->Port()->Send(WM_APP_CONNECT_REQUEST, reinterpret_cast<uintptr_t>(&request), 1);
    ASSERT_TRUE(PumpUntil(
        [&] {
            return !rig.host.registered.empty() &&
                   rig.table->GetSlot(rig.host.registered[0]).ST == kStRegistered;
        },
        60000));
    const int slot = rig.host.registered.front();
    EXPECT_EQ(rig.table->GetSlot(slot).IF, kIfCom);
    EXPECT_EQ(rig.table->GetSlot(slot).loggerName, L"KX-SIM");
    CRecordingStore* store = nullptr;
    // Every setting is read over the serial pair: slow, more so on a loaded machine.
    CSlaveTable* window = OpenRegistered(rig, slot, kModelKelmar, store, 240000);
    ASSERT_NE(window, nullptr);
    ExpectFirstRead(rig, logger.Script(), window, slot);
    EXPECT_EQ(window->GetLink()->Kind(), kLinkCom);
    const int bytes = window->GetSettingParam()->GetRecord()->recordBytes;
    ASSERT_TRUE(PumpUntil([&] { return Streaming(logger.Script()); }));
    int next = 0;
    ASSERT_TRUE(Feed(logger.Logger(), *store, next, 60, bytes, 10));
    ExpectInOrder(*store, bytes, 60);
}

// USB loggers of the simulated driver answer through a simulated logger each.
struct UsbLoggers {
    UsbLoggers() {
        HMODULE module = ::LoadLibraryW(L"hexlor.dll");
        if (!module) return;
        reset = reinterpret_cast<decltype(reset)>(
            reinterpret_cast<void*>(::GetProcAddress(module, "HexlorSim_Reset")));
        add = reinterpret_cast<decltype(add)>(
            reinterpret_cast<void*>(::GetProcAddress(module, "HexlorSim_AddDevice")));
        respond = reinterpret_cast<decltype(respond)>(
            reinterpret_cast<void*>(::GetProcAddress(module, "HexlorSim_SetResponder")));
    }
    static uint32_t HEXLOR_CALL Answer(void* context, uint32_t, uint32_t, const char* line, uint32_t length,
                                       char* reply, uint32_t capacity) {
        auto* self = static_cast<UsbLoggers*>(context);
        std::string bytes;
        std::string text(line, length);
        text += "\r\n";
        for (const Action& action : self->script.Feed(text.data(), text.size())) bytes += action.reply;
        const uint32_t n = static_cast<uint32_t>(std::min<size_t>(bytes.size(), capacity));
        std::memcpy(reply, bytes.data(), n);
        return n;
    }
    decltype(&HexlorSim_Reset) reset = nullptr;
    decltype(&HexlorSim_AddDevice) add = nullptr;
    decltype(&HexlorSim_SetResponder) respond = nullptr;
    CSimLogger logger{SimModel::Kelmar};
    CLoggerScript script;
};

TEST(ConnectWin32, AUsbLoggerIsFoundByTheProbeAndStreams) {
    UsbLoggers usb;
    ASSERT_TRUE(usb.reset && usb.add && usb.respond) << "the simulated hexlor.dll is not beside the test";
    usb.reset();
    usb.add(3, 64);
    usb.logger.SetValue(":IF:ID", "3");
    usb.logger.SetValue(":OPT:TUNIT", "FAHR");
    usb.script.SetLogger(&usb.logger);
    usb.respond(&UsbLoggers::Answer, &usb);
    Win32TableRig rig;
    ASSERT_TRUE(rig.table->Create());
    ASSERT_TRUE(PumpUntil(
        [&] {
            return !rig.host.registered.empty() &&
                   rig.table->GetSlot(rig.host.registered[0]).ST == kStRegistered;
        },
        60000));
    const int slot = rig.host.registered.front();
    EXPECT_EQ(rig.table->GetSlot(slot).IF, kIfUsb);
    EXPECT_EQ(rig.table->GetSlot(slot).idNumber, 3);
    CRecordingStore* store = nullptr;
    CSlaveTable* window = OpenRegistered(rig, slot, kModelKelmar, store);
    ASSERT_NE(window, nullptr);
    ExpectFirstRead(rig, usb.script, window, slot);
    const int bytes = window->GetSettingParam()->GetRecord()->recordBytes;
    const bool streaming = PumpUntil([&] { return Streaming(usb.script); });
    if (!streaming)
        for (const std::string& line : usb.script.Received()) std::printf("> %s\n", line.c_str());
    ASSERT_TRUE(streaming);
    int next = 0;
    // The simulated driver answers a line with at most 4 KB: the blocks stay small.
    for (int block = 0; block < 5; ++block) ASSERT_TRUE(Feed(usb.logger, *store, next, 20, bytes, 20));
    ExpectInOrder(*store, bytes, 100);
    rig.table.reset();
    usb.respond(nullptr, nullptr);
}

}  // namespace

namespace {

// A logger gone silent keeps its free-run thread in link time-outs and recoveries for many seconds:
// closing its slot holds the window's thread a moment only, a closing thread takes the rest down,
// and the window goes once that thread has waited for its threads.
TEST(ConnectWin32, ClosingASilentLoggerDoesNotHoldTheWindowsThread) {
    CLoggerSim sim(SimModel::Kelmar);
    Win32TableRig rig;
    ASSERT_TRUE(rig.table->Create());
    const HWND tableWindow = rig.FindChild(rig.host.GetHandle(), L"MasterTable");
    stLoggerDevice& s = rig.table->GetSlot(0);
    s.IF = kIfLan;
    s.ST = kStRegistered;
    s.request.address = static_cast<int32_t>(CLoggerSim::kLoopback);
    s.request.port = sim.Port();
    s.modelId = kModelKelmar;
    CRecordingStore* store = nullptr;
    ASSERT_NE(OpenRegistered(rig, 0, kModelKelmar, store), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Streaming(sim.Script()); }));
    // Silent from now on: the free run sits in its time-outs.
    sim.Script().SetLogger(nullptr);
    sim.Script().SetDefault(Rule::Silence());
    sim.Script().ClearReceived();
    ASSERT_TRUE(PumpUntil([&] { return !sim.Script().Received().empty(); }));
    const DWORD start = ::GetTickCount();
    rig.table->Port()->Send(WM_APP_CLOSE_SLOT, 0, 0);
    const DWORD held = ::GetTickCount() - start;
    std::printf("closing a silent logger held the window's thread %lu ms\n",
                static_cast<unsigned long>(held));
    EXPECT_LT(held, 3000u);
    EXPECT_EQ(rig.table->GetSlaveTable(0), nullptr);
    EXPECT_EQ(rig.host.Count(WM_APP_SLOT_CLOSED), 1);
    // The closing thread waits out the free run's time-outs, takes the window down (its WM_DESTROY
    // on this thread) and says goodbye.
    EXPECT_TRUE(PumpUntil([&] { return rig.table->ClosingSlotCount() == 0; }, 120000));
    EXPECT_EQ(rig.FindChild(tableWindow, L"SlaveTable-Kelmar(00)"), nullptr);
    EXPECT_TRUE(PumpUntil([&] { return ReceivedLine(sim.Script(), ":STAT:REM OFF"); }));
}

}  // namespace
