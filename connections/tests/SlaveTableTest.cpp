// The connection window against simulated loggers in memory: the free run delivering records, lost
// records, link faults and their recovery, the exchange variants, the free-run control and command
// execution with its queue.
#include <gtest/gtest.h>

#include "commands/SlaveCommand.h"
#include "connections/CommandLayer.h"
#include "connections/SlaveTableModels.h"
#include "connections/tests/ConnectionRig.h"
#include "devicelink/dispatch/DeviceCommand.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"

using namespace kx;
using namespace kx::test;

namespace {

// Lies in the loopback range, although the loggers here are simulated in memory.
constexpr uint32_t kLogger = 0x7F000010;

// The record size comes from the settings of the opened window, so it can only be asked for after
// the slot is open.
int RecordBytesOf(CSlaveTable* window) {
    return window->GetSettingParam()->GetRecord()->recordBytes;
}

// Compares whole lines, so a query counts only when it was sent exactly as written, header and
// question mark included.
bool Received(CMemoryLogger& logger, const std::string& line) {
    const auto lines = logger.Script().Received();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Feeds numbered records and waits until the store holds them all.
bool Feed(CMemoryLogger& logger, CRecordingStore& store, int& next, int count, int recordBytes,
          const std::string& family = "") {
    // The target is taken before anything is queued and counts from what the store holds now.
    // Records of an earlier call must therefore have arrived already, or they would count towards
    // this one and the wait would end too soon.
    const int target = store.Records() + count;
    // Queues in batches of at most 25, so 1000 records make 40 batches and 10 make one. The
    // numbering goes on in next from call to call, which lets ExpectInOrder check a whole run.
    for (int done = 0; done < count; done += 25) {
        const int n = std::min(25, count - done);
        logger.Logger()->QueueRecords(NumberedRecords(next, n, recordBytes), n, family);
        next += n;
    }
    return WaitFor([&] { return store.Records() >= target; });
}

// The stored numbers must be exactly 0 to count - 1, so a lost, doubled or swapped record fails
// here. An ASSERT in this helper leaves only the helper; the calling test runs on.
void ExpectInOrder(CRecordingStore& store, int recordBytes, int count) {
    std::vector<int> numbers;
    ASSERT_TRUE(ReadRecordNumbers(store.Bytes(), recordBytes, numbers));
    ASSERT_EQ(static_cast<int>(numbers.size()), count);
    for (int i = 0; i < count; ++i) ASSERT_EQ(numbers[static_cast<size_t>(i)], i);
}

// The window takes ownership of the store, and the returned pointer is only for looking into it.
// Tests attach the store before they start the free run, so that it is in place for the first
// record.
CRecordingStore* AttachStore(CSlaveTable* window) {
    auto store = std::make_unique<CRecordingStore>();
    // Taken before the move, which leaves the unique_ptr empty.
    CRecordingStore* raw = store.get();
    window->SetTmpFileCtrl(0, std::move(store));
    return raw;
}

TEST(FreeRun, RecordsArriveOnceAndInOrderAndLossesAreFilledIn) {
    TableRig rig;
    CMemoryLogger& logger = rig.bus.AddTcp(kLogger);
    CSlaveTable* window = OpenLanSlot(rig, 0, kLogger, kModelKelmar);
    ASSERT_NE(window, nullptr);
    // The cast shows that the model id alone made the table build the window class of this model
    // line.
    EXPECT_NE(dynamic_cast<CSlaveTableKelmarPlus*>(window), nullptr);
    EXPECT_TRUE(window->IsStreamChecked());
    const int bytes = RecordBytesOf(window);
    ASSERT_GE(bytes, 4);
    CRecordingStore* store = AttachStore(window);
    rig.table.StartFreeRun(0);
    ASSERT_TRUE(window->HasFreerunThread());
    ASSERT_TRUE(WaitStreaming(logger));
    int next = 0;
    ASSERT_TRUE(Feed(logger, *store, next, 1000, bytes));
    ExpectInOrder(*store, bytes, 1000);
    EXPECT_TRUE(store->Dummies().empty());
    EXPECT_TRUE(Received(logger, ":MEAS:OUTP:ACK?"));
    EXPECT_TRUE(Received(logger, ":MEAS:OUTP:STAT?"));

    // Seven records lost on the way: seven empty records before the next ones.
    logger.Logger()->LoseRecords(7);
    // The loss shows only when later records arrive with a counter that has jumped by 7. The store
    // then gets one insertion of seven records, hence a list with the single entry 7.
    ASSERT_TRUE(Feed(logger, *store, next, 10, bytes));
    EXPECT_EQ(store->Dummies(), std::vector<int>{7});
    EXPECT_EQ(window->GetRunningRecordCounter(), 7);

    // A counter that went back (a restarted logger) and one no logger can have: nothing inserted.
    logger.Logger()->SetStreamHandle(0);
    ASSERT_TRUE(Feed(logger, *store, next, 5, bytes));
    logger.Logger()->LoseRecords(1500000000);
    ASSERT_TRUE(Feed(logger, *store, next, 3, bytes));
    EXPECT_EQ(store->Dummies(), std::vector<int>{7});
    // 1000 + 10 + 5 + 3 = 1018: the seven inserted records are not part of Records(), which is why
    // Feed can use it to wait for real ones.
    EXPECT_EQ(store->Records(), 1018);

    EXPECT_TRUE(window->StopFreerunThread());
    EXPECT_FALSE(window->HasFreerunThread());
    // The control block outlives the thread, so the final state can still be read after the stop.
    EXPECT_EQ(window->GetFreerunControl()->state.load(), kFreerunEnded);
}

TEST(FreeRun, LinkFaultsAreRecoveredAndNothingIsLost) {
    TableRig rig;
    CMemoryLogger& logger = rig.bus.AddTcp(kLogger);
    CSlaveTable* window = OpenLanSlot(rig, 0, kLogger, kModelKelmar);
    ASSERT_NE(window, nullptr);
    const int bytes = RecordBytesOf(window);
    CRecordingStore* store = AttachStore(window);
    rig.table.StartFreeRun(0);
    ASSERT_TRUE(WaitStreaming(logger));
    int next = 0;
    ASSERT_TRUE(Feed(logger, *store, next, 100, bytes));
    // Taken as a base once the stream runs, so that the loop counts only the connections made by
    // the recoveries.
    const int connections = logger.Pipe().Connections();

    struct Fault {
        const char* name;
        Rule rule;
    };
    Rule silence = Rule::Silence();
    // The rule applies to one exchange and the logger then answers normally again, so each fault
    // should cost exactly one new connection.
    silence.times = 1;
    Rule hangUp = Rule::HangUp();
    hangUp.times = 1;
    Rule garbage = Rule::Garbage("garbage, not a block\r\n");
    garbage.times = 1;
    int reconnects = 0;
    for (const Fault& fault :
         {Fault{"silence", silence}, Fault{"peer close", hangUp}, Fault{"garbage", garbage}}) {
        SCOPED_TRACE(fault.name);
        // Set while the thread is streaming, so the fault hits one of its next exchanges and the
        // records queued by Feed have to survive the recovery.
        logger.Script().Set(":MEAS:OUTP:ACK?", fault.rule);
        ASSERT_TRUE(Feed(logger, *store, next, 100, bytes));
        ++reconnects;
        EXPECT_EQ(logger.Pipe().Connections(), connections + reconnects);
    }
    // Four feeds of 100 make next 400. An unbroken 0 to 399 shows that a repeated exchange neither
    // dropped a block nor stored it twice.
    ExpectInOrder(*store, bytes, next);
    EXPECT_TRUE(store->Dummies().empty());
    // Each recovery told the view: reconnecting (3), then connected (1).
    std::vector<int> events;
    // The message carries only an index into the window's event records. Six events fit into the
    // ten places of that ring, so none has been overwritten when they are read here.
    for (const auto& m : rig.owner.Messages())
        if (m.message == WM_APP_LINK_ERROR)
            events.push_back(window->GetEventRecord(static_cast<int>(m.lParam))->event);
    // Three faults with two events each.
    EXPECT_EQ(events.size(), 6u);
    EXPECT_EQ(window->GetEventRecord(window->EventIndex())->event, kLinkEventConnected);
}

TEST(FreeRun, WithoutTheStreamCheckAFailedExchangeIsNotRetried) {
    TableRig rig;
    CMemoryLogger& logger = rig.bus.AddTcp(kLogger, SimModel::Arvex);
    CSlaveTable* window = OpenLanSlot(rig, 1, kLogger, kModelArvex);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsStreamChecked());
    CRecordingStore* store = AttachStore(window);
    Rule silence = Rule::Silence();
    // Three exchanges stay unanswered. With the stream check that would mean reconnecting; here
    // the first connection remains the only one and the owner gets no link error message.
    silence.times = 3;
    logger.Script().Set(":MEAS:OUTP:ACK?", silence);
    rig.table.StartFreeRun(1);
    ASSERT_TRUE(WaitStreaming(logger));
    int next = 0;
    ASSERT_TRUE(Feed(logger, *store, next, 50, RecordBytesOf(window)));
    EXPECT_EQ(logger.Pipe().Connections(), 1);
    EXPECT_EQ(rig.owner.Count(WM_APP_LINK_ERROR), 0);
}

TEST(FreeRun, TheExchangeVariantsOfTheModelLines) {
    struct Case {
        const char* name;
        int model;
        const char* identity;
        const char* version;
        const char* family;
        const char* command;
    };
    // The last column is the query that proves which variant ran. The family names the stream the
    // simulated logger puts its records into, so the same value goes to both WaitStreaming and
    // Feed; only the Istel row has one.
    const Case cases[] = {
        {"data sequence", kModelBortz, "KX,Bortz,B1,A03-1.30", "\"A03-1.30\"", "", ":MEAS:OUTP:DATAACK?"},
        {"counted", kModelCimra, "KX,Cimra,C1,1.40", "\"1.40\"", "", ":MEAS:OUTP:DATAN?"},
        {"counted, Fenzu", kModelFenzu, "KX,Fenzu,F1,1.00", "\"1.00\"", "", ":MEAS:OUTP:DATAN?"},
        {"Istel data", kModelIstel, "KX,Istel,I1,1.10", "\"1.10\"", "DATA:", ":MEAS:OUTP:DATA:ACK?"},
        {"Ermak generation 1", kModelErmak, "KX,Ermak,E1,1.35", "\"1.35\"", "", ":MEAS:OUTP:ACK?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rig for each row keeps connections, received lines and record numbers of one
        // model out of the next.
        TableRig rig;
        CMemoryLogger& logger = rig.bus.AddTcp(kLogger);
        // Identity, model id and version are given to the logger before the slot opens, because
        // the window is built and its settings are made during the opening.
        logger.Logger()->SetIdentity(c.identity);
        logger.Logger()->SetModelId(c.model);
        logger.Logger()->SetValue(":INFO:VER:MAIN", c.version);
        CSlaveTable* window = OpenLanSlot(rig, 2, kLogger, c.model);
        ASSERT_NE(window, nullptr);
        const int bytes = RecordBytesOf(window);
        ASSERT_GE(bytes, 4);
        CRecordingStore* store = AttachStore(window);
        rig.table.StartFreeRun(2);
        ASSERT_TRUE(WaitStreaming(logger, c.family));
        int next = 0;
        ASSERT_TRUE(Feed(logger, *store, next, 300, bytes, c.family));
        ExpectInOrder(*store, bytes, 300);
        EXPECT_TRUE(Received(logger, c.command));
        EXPECT_TRUE(store->Dummies().empty());
    }
}

TEST(FreeRun, AnAcknowledgementThatFailsIsRepeatedWithoutReadingTheBlockAgain) {
    TableRig rig;
    CMemoryLogger& logger = rig.bus.AddTcp(kLogger);
    logger.Logger()->SetIdentity("KX,Bortz,B1,A03-1.30");
    logger.Logger()->SetModelId(kModelBortz);
    logger.Logger()->SetValue(":INFO:VER:MAIN", "\"A03-1.30\"");
    CSlaveTable* window = OpenLanSlot(rig, 2, kLogger, kModelBortz);
    ASSERT_NE(window, nullptr);
    CRecordingStore* store = AttachStore(window);
    Rule refused(":MEAS:OUTP:DATAACK NG\r\n");
    // Two refusals and then the normal answer, so one block needs three acknowledgements.
    refused.times = 2;
    logger.Script().Set(":MEAS:OUTP:DATAACK?", refused);
    rig.table.StartFreeRun(2);
    ASSERT_TRUE(WaitStreaming(logger));
    // Drops the lines of the start, so that the count below covers only what follows.
    logger.Script().ClearReceived();
    int next = 0;
    ASSERT_TRUE(Feed(logger, *store, next, 20, RecordBytesOf(window)));
    // The twenty records stand in the store once, although their acknowledgement was repeated.
    ExpectInOrder(*store, RecordBytesOf(window), 20);
    const auto lines = logger.Script().Received();
    const auto acks = std::count(lines.begin(), lines.end(), std::string(":MEAS:OUTP:DATAACK?"));
    // Two refused and one accepted make the minimum of 3; more may follow when the records come in
    // several blocks.
    EXPECT_GE(acks, 3);
}

// A window whose free-run step can be held, as a thread busy on a slow link is.
class CHeldWindow : public CSlaveTableArvex {
public:
    using CSlaveTableArvex::CSlaveTableArvex;
    // Runs on the free-run thread and keeps it at the start of a step while hold is set, so it
    // cannot answer a pause request in that time. Once released it goes on with the step of
    // CSlaveTable itself, named explicitly, and not with one of CSlaveTableArvex.
    int DevicePassStep(int& sleepMs, int& result) override {
        while (hold.load()) {
            inside = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        inside = false;
        return CSlaveTable::DevicePassStep(sleepMs, result);
    }
    // Gives the test the window's own status mutex, so that it can hold the lock from another
    // thread.
    std::timed_mutex& StatusLock() { return DeviceStatusLock(); }
    // The test sets hold and the thread reports through inside. Both are atomic because they are
    // shared without a lock.
    std::atomic<bool> hold{false};
    std::atomic<bool> inside{false};
};

// Builds link and window by hand in slot 3, since OpenLanSlot would not create a CHeldWindow. The
// order of the members matters: logger refers into rig, and on destruction the window goes before
// the link it uses and the link before the rig.
struct HeldRig {
    HeldRig() : logger(rig.bus.AddTcp(kLogger, SimModel::Arvex)) {
        rig.table.GetSlot(3).version = 120;
        link = rig.links.MakeLink(kLinkTcp, &rig.table, 3, false);
        link->OpenIp(kLogger, 8023, 1000);
        window =
            std::make_unique<CHeldWindow>(&rig.table, &rig.owner, 3, kModelArvex, link.get(), L"", kIfLan);
        // The slot has only a plain pointer; ownership stays with this rig, which must clear the
        // pointer again.
        rig.table.GetSlot(3).window = window.get();
        window->OnCreate();
    }
    ~HeldRig() {
        // Must come first: a thread still held in DevicePassStep could not end when the window is
        // destroyed. The slot's pointer is cleared last, before the member itself is freed.
        window->hold = false;
        window->OnDestroy();
        rig.table.GetSlot(3).window = nullptr;
    }
    TableRig rig;
    CMemoryLogger& logger;
    std::unique_ptr<CDevIoEx> link;
    std::unique_ptr<CHeldWindow> window;
};

TEST(FreeRunControl, AFailedPauseNeverRunsTheCommandOverTheLink) {
    HeldRig held;
    CHeldWindow& window = *held.window;
    ASSERT_NE(window.GetDeviceCommand(), nullptr);
    window.hold = true;
    ASSERT_TRUE(window.StartFreerunThread());
    // Without this wait the pause could be requested before the thread is stuck, and it would then
    // succeed.
    ASSERT_TRUE(WaitFor([&] { return window.inside.load(); }));
    held.logger.Script().ClearReceived();
    stFunctionParam out;
    // With flag 0 the call has to pause the thread first. That fails while the thread is held, so
    // the call returns 0 without sending its query over a link the thread may be using.
    EXPECT_EQ(window.FunctionCall(91, nullptr, &out, 0), 0);
    EXPECT_FALSE(Received(held.logger, ":DATA:SAMP?"));
    // The failed request must be taken back. If it stayed, the thread would pause as soon as it
    // was released, with nobody to resume it.
    EXPECT_EQ(window.GetFreerunControl()->state.load(), kFreerunRunning);
    window.hold = false;
    EXPECT_EQ(window.FunctionCall(91, nullptr, &out, 0), 1);
    EXPECT_EQ(out.str1, L"1US");
    EXPECT_EQ(window.GetFreerunControl()->state.load(), kFreerunRunning);
}

TEST(FreeRunControl, PauseResumeLockAndStop) {
    HeldRig held;
    CHeldWindow& window = *held.window;
    EXPECT_FALSE(window.FreerunThreadPause());  // no thread
    ASSERT_TRUE(window.StartFreerunThread());
    EXPECT_TRUE(window.FreerunThreadPause());
    EXPECT_EQ(window.GetFreerunControl()->state.load(), kFreerunPaused);
    EXPECT_TRUE(window.FreerunThreadPause());  // already paused: at once
    EXPECT_TRUE(window.FreerunThreadStart());
    EXPECT_EQ(window.GetFreerunControl()->state.load(), kFreerunRunning);
    // A lock keeps the thread paused across single commands.
    window.FreerunThreadLock();
    // A single lock call reads as 2, and the unlock below brings it back to 0, so the value is not
    // a plain count of calls.
    EXPECT_EQ(window.GetFreerunLock(), 2);
    EXPECT_EQ(window.GetFreerunControl()->state.load(), kFreerunPaused);
    // Returns true although the lock keeps the thread paused, so success here does not mean that
    // records flow again.
    EXPECT_TRUE(window.FreerunThreadStart());
    EXPECT_EQ(window.GetFreerunControl()->state.load(), kFreerunPaused);
    stFunctionParam out;
    EXPECT_EQ(window.FunctionCall(91, nullptr, &out, 0), 1);  // runs, the thread stays paused
    EXPECT_EQ(window.GetFreerunControl()->state.load(), kFreerunPaused);
    window.FreerunThreadUnLock();
    EXPECT_EQ(window.GetFreerunLock(), 0);
    EXPECT_EQ(window.GetFreerunControl()->state.load(), kFreerunRunning);
    EXPECT_TRUE(window.FreerunClearBuffer());
    // Pause and resume through the command ids with flag 1; 342 sends nothing with flag 0.
    EXPECT_EQ(window.FunctionCall(kCmdExFreerunPause, nullptr, nullptr, 1), 1);
    EXPECT_EQ(window.GetFreerunControl()->state.load(), kFreerunPaused);
    EXPECT_EQ(window.FunctionCall(kCmdExFreerunRestart, nullptr, nullptr, 1), 1);
    // With the thread paused by the lock, any line in the logger's list could only come from the
    // command below.
    window.FreerunThreadLock();
    held.logger.Script().ClearReceived();
    EXPECT_EQ(window.FunctionCall(kCmdExFreerunPause, nullptr, nullptr, 0), 1);
    EXPECT_TRUE(held.logger.Script().Received().empty());
    window.FreerunThreadUnLock();
    EXPECT_TRUE(window.StopFreerunThread());
    EXPECT_FALSE(window.FreerunThreadPause());  // its handle is forgotten: no thread
}

TEST(ConnectionState, StatusTextsAreNeverWrittenWithoutTheirLock) {
    HeldRig held;
    CHeldWindow& window = *held.window;
    EXPECT_TRUE(window.SetDeviceStatus(L"1"));
    EXPECT_EQ(window.GetDeviceStatus(), L"1");
    std::atomic<bool> locked{false};
    std::atomic<bool> release{false};
    // The lock is held by a second thread because a timed_mutex is not recursive: trying it again
    // on the thread that owns it would be undefined.
    std::thread holder([&] {
        std::lock_guard<std::timed_mutex> hold(window.StatusLock());
        locked = true;
        while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    ASSERT_TRUE(WaitFor([&] { return locked.load(); }));
    EXPECT_FALSE(window.SetDeviceStatus(L"2"));  // after its 1000 ms wait
    // Has to precede the join, since the holder loops until it sees the flag.
    release = true;
    holder.join();
    // The refused text left the old one in place.
    EXPECT_EQ(window.GetDeviceStatus(), L"1");
    EXPECT_TRUE(window.SetDeviceStatus(L"2"));
    EXPECT_EQ(window.GetDeviceStatus(), L"2");
}

TEST(ConnectionState, RunModeLinkStateAndNames) {
    HeldRig held;
    CHeldWindow& window = *held.window;
    window.SetSlaveRunMode(kRunRecording);
    window.SetSlaveRunMode(kRunRecording);
    // Setting the same mode twice reports the mode each time, but the start of a recording only on
    // the change into it.
    EXPECT_EQ(held.rig.owner.Count(WM_APP_RECORDING_BEGAN), 1);
    EXPECT_EQ(held.rig.owner.Count(WM_APP_RUN_MODE_SET), 2);
    EXPECT_TRUE(window.IsRecordingMode());
    // Returns whether the state was taken as news: 3 after 3 is refused and not counted, while 4
    // is accepted again and again.
    EXPECT_TRUE(window.SetReconnectState(3));
    EXPECT_FALSE(window.SetReconnectState(3));
    EXPECT_EQ(window.GetReconnectCount(), 1);
    EXPECT_TRUE(window.SetReconnectState(4));
    EXPECT_TRUE(window.SetReconnectState(4));
    // Going to 2 in between makes every 3 a real change, so 1200 rounds would count past 999,
    // where both counters stop.
    for (int i = 0; i < 1200; ++i) {
        window.SetReconnectState(2);
        window.SetReconnectState(3);
    }
    EXPECT_EQ(window.GetReconnectCount(), 999);
    EXPECT_EQ(window.GetRetryCount(), 999);
    window.SetCursorPositions(5, 6);
    window.SetCursorLinkMode(2);
    EXPECT_EQ(window.GetCursorPosition(0), 5);
    // Switching to link mode 1 sets the positions back to 0; mode 2 before it had kept them.
    window.SetCursorLinkMode(1);
    EXPECT_EQ(window.GetCursorPosition(0), 0);
    // The event records form a ring with indexes 0 to 9: index 10 gives null, and ten steps lead
    // back to 0.
    EXPECT_EQ(window.GetEventRecord(10), nullptr);
    for (int i = 0; i < 10; ++i) window.NextEventIndex();
    EXPECT_EQ(window.EventIndex(), 0);
}

TEST(CommandQueueOfTheWindow, ResultsGoToTheirReceiverWhoOwnsThem) {
    HeldRig held;
    CHeldWindow& window = *held.window;
    CFakeOwner receiver(nullptr);
    auto query = [] {
        auto in = std::make_unique<stFunctionParam>();
        in->form = 3;
        return in;
    };
    ASSERT_TRUE(window.QueueCommand(91, &receiver, query(), std::make_unique<stFunctionParam>(), 0, 0));
    ASSERT_TRUE(window.QueueCommand(91, nullptr, query(), nullptr, 0, 0));
    bool ran = false;
    ASSERT_TRUE(window.QueueJob([&] { ran = true; }));
    EXPECT_EQ(window.RunQueuedCommands(100), 1);
    EXPECT_TRUE(ran);
    const auto messages = receiver.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, WM_APP_LOGGER_EVENT);
    EXPECT_EQ(messages[0].wParam, 91u);
    // The message hands over a raw pointer, so the receiver must put it under ownership at once or
    // the record leaks.
    std::unique_ptr<stFunctionParam> result(reinterpret_cast<stFunctionParam*>(messages[0].lParam));
    EXPECT_EQ(result->str1, L"1US");
    EXPECT_EQ(window.Queue().Count(), 0);
    // The drain-all flag runs everything once.
    for (int i = 0; i < 150; ++i) window.QueueCommand(91, nullptr, nullptr, nullptr, 0, 0);
    window.SetDrainAll();
    // The limit of 10 would leave most of the 150 commands queued. The drain-all flag overrides it
    // for this run and is then reset.
    window.RunQueuedCommands(10);
    EXPECT_EQ(window.Queue().Count(), 0);
    EXPECT_FALSE(window.Queue().IsDrainAll());
}

// A span put through the window's queue while the free run streams (as a scale strip's drag puts
// it): the logger gets the lower value first, and its reply lands in the settings as (upper, lower).
TEST(CommandQueueOfTheWindow, AQueuedSpanGoesLowerFirstAndComesBackUpperFirst) {
    TableRig rig;
    CMemoryLogger& logger = rig.bus.AddTcp(kLogger);
    CSlaveTable* window = OpenLanSlot(rig, 0, kLogger, kModelKelmar);
    ASSERT_NE(window, nullptr);
    auto* layer = dynamic_cast<CCommandLayer*>(window->GetSlaveCommand());
    ASSERT_NE(layer, nullptr);
    rig.table.StartFreeRun(0);
    ASSERT_TRUE(WaitStreaming(logger));
    // Channel index 0 is CH1 on the wire. The upper value comes first in this call, while the
    // command text starts with the lower one.
    ASSERT_EQ(layer->Command()->PutSpan(0, 700, -300, 1), 1);
    EXPECT_TRUE(WaitFor([&] { return Received(logger, ":SPAN:CH1:VAL -300,700"); }));
    EXPECT_TRUE(WaitFor([&] {
        // The reply reaches the settings through messages to the window, so each round of the wait
        // has to pump them.
        rig.Pump();
        return window->GetSettingParam()->GetSpan(0) == LimitPair{700, -300};
    }));
    EXPECT_EQ(window->FreerunThreadStop(), 1);
}

// A recorded-read request of the window's own command layer, its result on the way to the window
// when the window closes: the record goes with the window (the sanitizer build reports a leak
// otherwise); a result whose message arrives first is the window's once (no second free), and a
// message that comes after the close frees nothing.
TEST(CommandQueueOfTheWindow, AResultOnItsWayWhenTheWindowClosesIsFreedOnce) {
    TableRig rig;
    rig.bus.AddTcp(kLogger);
    CSlaveTable* window = OpenLanSlot(rig, 0, kLogger, kModelKelmar);
    ASSERT_NE(window, nullptr);
    auto* layer = dynamic_cast<CCommandLayer*>(window->GetSlaveCommand());
    ASSERT_NE(layer, nullptr);
    // Clears the messages of the opening first, so that the count returned by the later Pump
    // belongs to the result.
    rig.Pump();
    CSlaveCommand& command = *layer->Command();
    // Its message arrives first: the window takes the record, and nothing is left held.
    ASSERT_EQ(command.QueueRecordedReadEx(0, 0, 0, 1, 0, 0, 0, -1), 1);
    EXPECT_EQ(window->RunQueuedCommands(10), 0);
    // The queue keeps the record as held from the moment its message is posted until the window
    // handles it.
    EXPECT_EQ(window->Queue().HeldCount(), 1);
    EXPECT_GE(rig.Pump(), 1);
    EXPECT_EQ(window->Queue().HeldCount(), 0);
    // The window closes first: one result posted, one request still queued.
    ASSERT_EQ(command.QueueRecordedReadEx(0, 0, 0, 1, 0, 0, 0, -1), 1);
    window->RunQueuedCommands(10);
    ASSERT_EQ(window->Queue().HeldCount(), 1);
    ASSERT_EQ(command.QueueRecordedReadEx(0, 0, 10, 1, 0, 0, 0, -1), 1);
    // One result is now on its way and one request has not run, so the close has to free both
    // kinds.
    EXPECT_EQ(window->Queue().Count(), 1);
    EXPECT_EQ(rig.table.CloseSlot(0), 1);
    EXPECT_TRUE(rig.table.WaitClosingSlots());
    // Delivers the late message after the window is gone; it must find nothing left to free.
    rig.Pump();
    EXPECT_EQ(rig.table.GetSlaveTable(0), nullptr);
}

TEST(CommandExecution, AFailedCommandIsReportedAndTheErrorCleared) {
    HeldRig held;
    CHeldWindow& window = *held.window;
    held.logger.Script().Set(":DATA:SAMP?", Rule::Silence());
    // No free-run thread is started in this test, so all lines that follow come from the command
    // itself.
    held.logger.Script().ClearReceived();
    stFunctionParam out;
    EXPECT_EQ(window.FunctionCall(91, nullptr, &out, 1), 0);
    const auto lines = held.logger.Script().Received();
    ASSERT_GE(lines.size(), 3u);
    // The error is read before it is cleared; the other way round *CLS would wipe what :STAT:ERR?
    // is to report.
    EXPECT_EQ(lines[lines.size() - 2], ":STAT:ERR?");
    EXPECT_EQ(lines.back(), "*CLS");
    // Unsupported ids send nothing.
    held.logger.Script().ClearReceived();
    EXPECT_EQ(window.FunctionCall(44, nullptr, &out, 1), 0);
    EXPECT_TRUE(held.logger.Script().Received().empty());
}

}  // namespace

namespace {

// The window's own command layer (the model's CSlaveCommand) pausing the free run through the gate.
TEST(CommandLayerGate, PausesNestAndCommandsRunBetweenStreamedRecords) {
    TableRig rig;
    CMemoryLogger& logger = rig.bus.AddTcp(kLogger);
    CSlaveTable* window = OpenLanSlot(rig, 0, kLogger, kModelKelmar);
    ASSERT_NE(window, nullptr);
    auto* layer = dynamic_cast<CCommandLayer*>(window->GetSlaveCommand());
    ASSERT_NE(layer, nullptr);
    CSlaveCommand& command = *layer->Command();
    EXPECT_EQ(command.Owner(), static_cast<ISlaveConnection*>(window));
    const int bytes = RecordBytesOf(window);
    CRecordingStore* store = AttachStore(window);
    rig.table.StartFreeRun(0);
    ASSERT_TRUE(WaitStreaming(logger));
    int next = 0;
    ASSERT_TRUE(Feed(logger, *store, next, 100, bytes));

    // Only the outer pause and the last restart reach the thread.
    EXPECT_EQ(command.PauseFreeRun(), 1);
    EXPECT_EQ(window->GetFreerunControl()->state.load(), kFreerunPaused);
    // Returns 0 because the thread was paused already; only the depth grows. Every PauseFreeRun
    // needs its own RestartFreeRun.
    EXPECT_EQ(command.PauseFreeRun(), 0);
    EXPECT_EQ(command.PauseDepth(), 2);
    // Records made while paused wait in the logger; a command runs over the quiet link.
    logger.Logger()->QueueRecords(NumberedRecords(next, 20, bytes), 20);
    next += 20;
    int condition = 0;
    EXPECT_EQ(command.GetStatusCondition(condition, 0), 1);
    EXPECT_GE(condition, 0);
    // Still 100: the twenty new records have not been fetched although a command has used the link
    // meanwhile.
    EXPECT_EQ(store->Records(), 100);
    // The inner restart only lowers the depth from 2 to 1. The thread resumes at the second one,
    // which returns 1.
    EXPECT_EQ(command.RestartFreeRun(), 0);
    EXPECT_EQ(window->GetFreerunControl()->state.load(), kFreerunPaused);
    EXPECT_EQ(command.RestartFreeRun(), 1);
    EXPECT_EQ(window->GetFreerunControl()->state.load(), kFreerunRunning);
    ASSERT_TRUE(WaitFor([&] { return store->Records() >= 120; }));

    // A command of the layer while the thread streams: the window pauses the thread around it.
    for (int i = 0; i < 5; ++i) {
        // Records are queued just before each command, so that pause and stream meet. Five rounds
        // of 10 take next from 120 to 170.
        logger.Logger()->QueueRecords(NumberedRecords(next, 10, bytes), 10);
        next += 10;
        EXPECT_EQ(command.GetStatusCondition(condition, 0), 1);
        EXPECT_GE(condition, 0);
    }
    ASSERT_TRUE(WaitFor([&] { return store->Records() >= next; }));
    // Unbroken numbers over all pauses show that stopping the thread between exchanges lost and
    // doubled nothing.
    ExpectInOrder(*store, bytes, next);
    EXPECT_TRUE(store->Dummies().empty());
    // The free run's status tick goes to the dispatcher directly and never through the pause.
    EXPECT_EQ(command.PauseDepth(), 0);
    EXPECT_EQ(window->FreerunThreadStop(), 1);
}

}  // namespace
