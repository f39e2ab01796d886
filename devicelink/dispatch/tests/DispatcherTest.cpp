// The dispatcher's frame: modes and pauses, no link, one exchange at a time, and the faults it mends.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <thread>

#include "devicelink/dispatch/ReplyText.h"
#include "devicelink/dispatch/tests/DispatchRig.h"
#include "tests/common/WaitFor.h"

using namespace kx;
using namespace kx::test;
using kx::DispatchError;

namespace {

// Upper limit for the waits between threads. A passing run is woken by a notification well before
// it; the limit makes a lost wake-up end in a failure instead of a hang.
constexpr auto kBound = std::chrono::seconds(10);

TEST(Dispatcher, RecordModesAndTheirPauses) {
    DispatchRig rig;
    stCommandRequest plain;
    plain.mode = 1;
    plain.commandText = L":MARK:SET%d:EXEC";
    // The index counts from 0 while the number in the command counts from 1, so 4 is sent as SET5.
    plain.index = 4;
    EXPECT_EQ(rig.command.ExecCommandRecord(&plain), 1);
    // This command has no place for a number, and the record says so with index -1.
    plain.index = -1;
    plain.commandText = L":ALARM:CAN";
    EXPECT_EQ(rig.command.ExecCommandRecord(&plain), 1);
    EXPECT_EQ(rig.Sent(), (std::vector<std::string>{":MARK:SET5:EXEC", ":ALARM:CAN"}));
    EXPECT_EQ(rig.command.pauses, (std::vector<int>{1, 1}));  // CommandDelay after each plain command

    // Set then query: SendDelay between them; a failed set sends no query and does not pause.
    rig.ClearSent();
    rig.command.pauses.clear();
    stFunctionParam inp;
    stFunctionParam out;
    inp.form = 4;
    inp.code = 2;
    EXPECT_EQ(rig.command.FunctionCall(93, &inp, &out), 1);
    EXPECT_EQ(rig.Sent(), (std::vector<std::string>{":DATA:REC ON", ":DATA:REC?"}));
    // The pair costs one pause of 5, and the CommandDelay of a plain command is not added to it.
    EXPECT_EQ(rig.command.pauses, std::vector<int>{5});
    EXPECT_EQ(out.code, 2);
    rig.ClearSent();
    rig.command.pauses.clear();
    inp.code = 0;
    // The blank after the command name is still sent, as the last check of this test shows with
    // ":DATA:POINT ".
    EXPECT_EQ(rig.command.FunctionCall(97, &inp, nullptr), 1);  // id 97 sends str1 even when empty
    inp.form = 4;
    EXPECT_EQ(rig.command.FunctionCall(37, &inp, &out), 0);  // no argument text: nothing at all
    EXPECT_EQ(rig.command.LastError(), DispatchError::NoArgument);
    EXPECT_TRUE(rig.command.pauses.empty());

    // Mode 7 counts as success but sends nothing: the list checked below still holds just the line
    // from id 97.
    stCommandRequest other;
    other.mode = 7;
    EXPECT_EQ(rig.command.ExecCommandRecord(&other), 1);
    EXPECT_EQ(rig.Sent(), std::vector<std::string>{":DATA:POINT "});
}

// The dispatcher accepts a null link at construction and refuses at call time. Sets, queries and
// stream reads return 0, while ids that need no exchange, among them the negative -5, return 1.
TEST(Dispatcher, WithoutLinkOnlyIdsWithoutCommandSucceed) {
    CFakeConnection connection;
    CDeviceCommand command(&connection, nullptr);
    stFunctionParam inp;
    stFunctionParam out;
    inp.code = 2;
    EXPECT_EQ(command.FunctionCall(93, &inp, nullptr), 0);
    EXPECT_EQ(command.LastError(), DispatchError::NoLink);
    EXPECT_EQ(command.FunctionCall(91, nullptr, &out), 0);
    EXPECT_EQ(command.FunctionCall(2, nullptr, nullptr), 0);
    EXPECT_EQ(command.FunctionCall(173, &inp, &out), 0);
    for (int id : {0, 1, 3, 62, 274, 341, 355, -5}) EXPECT_EQ(command.FunctionCall(id, &inp, &out), 1) << id;
    // The refused calls must not leave the exchange marked as taken, or later callers would wait
    // for nobody.
    EXPECT_FALSE(command.IsBusy());
}

// A link whose query blocks until the test lets it go.
class CGatedLink : public CQuietLink {
public:
    using CQuietLink::CQuietLink;
    // Guards the flag, the counters and the order list below, which the calling threads and the
    // test thread share.
    std::mutex lock;
    std::condition_variable changed;
    bool open = false;
    int inside = 0;
    // Highest number of threads seen inside the query at once; a value of 2 would mean two
    // exchanges had overlapped.
    int maxInside = 0;
    std::vector<std::wstring> order;

    // Logs the entry, waits at the gate, runs the real query and logs the exit. The mutex is not
    // held during the real query, and the wait gives it up too, so a second thread that got past
    // the dispatcher could enter here and be counted. Holding it throughout would hide the very
    // overlap the tests look for.
    int SendQueryRecover(const std::wstring& command, std::wstring& reply, int logFlag) override {
        {
            std::unique_lock<std::mutex> hold(lock);
            order.push_back(L"enter " + command);
            maxInside = std::max(maxInside, ++inside);
            changed.notify_all();
            // The predicate covers a gate opened before the thread got here. If nobody opens it,
            // the query goes on after the limit, so a failed test can still join its threads.
            changed.wait_for(hold, kBound, [this] { return open; });
        }
        const int result = CQuietLink::SendQueryRecover(command, reply, logFlag);
        std::lock_guard<std::mutex> hold(lock);
        order.push_back(L"leave " + command);
        --inside;
        return result;
    }
    // Counts entries since the link was made, not the threads inside now, so it stays true after a
    // query has left. It returns false when the limit runs out first.
    bool WaitFor(int entered) {
        std::unique_lock<std::mutex> hold(lock);
        return changed.wait_for(hold, kBound, [&] {
            return static_cast<int>(std::count_if(order.begin(), order.end(), [](const std::wstring& s) {
                       return s.rfind(L"enter", 0) == 0;
                   })) >= entered;
        });
    }
    // The gate stays open from here on, and later queries pass without stopping.
    void Open() {
        std::lock_guard<std::mutex> hold(lock);
        open = true;
        changed.notify_all();
    }
};

TEST(Dispatcher, ASecondCallerWaitsForTheFirstExchange) {
    CMemoryLogger logger(SimModel::Kelmar);
    CGatedLink link(kLinkTcp, nullptr, 0, logger);
    link.OpenIp(0x7F000001, 8023, 1000);
    CFakeConnection connection;
    CDeviceCommand command(&connection, &link);
    // Each thread gets a result record of its own, since both may be alive at the same time.
    stFunctionParam outA;
    stFunctionParam outB;
    int resultA = -1;
    int resultB = -1;
    std::thread first([&] { resultA = command.FunctionCall(91, nullptr, &outA); });
    // The first query must be inside the link before the second thread starts; otherwise either
    // call could win the exchange and the order checked below would be a matter of luck.
    ASSERT_TRUE(link.WaitFor(1));
    std::thread second([&] { resultB = command.FunctionCall(93, nullptr, &outB); });
    // The second caller reports the interruption, then waits instead of going on.
    EXPECT_TRUE(kx::test::WaitFor([&] { return connection.LogSize() > 0; }));
    // The gate opens after the log line has appeared, which proves that the second call found the
    // exchange taken. Opened earlier, the first call might finish before the second one arrived,
    // and nothing would be tested.
    link.Open();
    first.join();
    second.join();
    EXPECT_EQ(resultA, 1);
    EXPECT_EQ(resultB, 1);
    EXPECT_EQ(link.maxInside, 1);
    EXPECT_EQ(link.order,
              (std::vector<std::wstring>{
                  L"enter :DATA:SAMP?", L"leave :DATA:SAMP?", L"enter :DATA:REC?", L"leave :DATA:REC?"}));
    // After both joins no other thread writes the log, so it can be read without its lock.
    ASSERT_FALSE(connection.log.empty());
    EXPECT_EQ(connection.log[0],
              L"!!!!!!!!!!! IFC Interrupt detection (processing =91, interrupt=93)!!!!!!!!!!!!!!!!");
    EXPECT_FALSE(command.IsBusy());
}

TEST(Dispatcher, AWaitThatRunsOutIsRefusedNotInterleaved) {
    CMemoryLogger logger(SimModel::Kelmar);
    CGatedLink link(kLinkTcp, nullptr, 0, logger);
    link.OpenIp(0x7F000001, 8023, 1000);
    CFakeConnection connection;
    CDeviceCommand command(&connection, &link);
    // Shortened so that the refusal comes while the gate is still closed.
    command.SetWaitLimitMs(50);
    stFunctionParam out;
    std::thread first([&] { command.FunctionCall(91, nullptr, &out); });
    ASSERT_TRUE(link.WaitFor(1));
    stFunctionParam other;
    // The main thread is the second caller here. The first query cannot leave before Open below,
    // so the 0 can come from nothing but the expired wait.
    EXPECT_EQ(command.FunctionCall(93, nullptr, &other), 0);
    EXPECT_EQ(command.LastError(), DispatchError::Busy);
    link.Open();
    first.join();
    // The refused query never reached the logger, not even after the exchange became free.
    EXPECT_EQ(logger.Script().Received(), std::vector<std::string>{":DATA:SAMP?"});
}

// A run of calls under one hold (the free run's query, body and status) keeps other threads' calls
// out between them: such a call waits for the hold's end, never runs between the run's calls.
TEST(Dispatcher, AHoldKeepsOtherCallersOutBetweenItsCalls) {
    CMemoryLogger logger(SimModel::Kelmar);
    CGatedLink link(kLinkTcp, nullptr, 0, logger);
    link.OpenIp(0x7F000001, 8023, 1000);
    // The gate is not needed in this test; the link serves for its record of the order of queries.
    link.Open();
    CFakeConnection connection;
    CDeviceCommand command(&connection, &link);
    std::mutex lock;
    std::condition_variable changed;
    bool between = false;
    bool release = false;
    std::thread holder([&] {
        // Lives until the end of the lambda, so it spans both calls and the pause between them.
        // The calls inside it run on the holding thread and are not blocked by it.
        CDeviceCommand::ExchangeHold hold(&command);
        stFunctionParam first;
        command.FunctionCall(91, nullptr, &first);
        {
            std::unique_lock<std::mutex> wait(lock);
            // Announced after the first query has left the link. In this gap no query is running,
            // so the hold alone keeps the other thread out.
            between = true;
            changed.notify_all();
            changed.wait_for(wait, kBound, [&] { return release; });
        }
        stFunctionParam second;
        command.FunctionCall(91, nullptr, &second);
    });
    {
        std::unique_lock<std::mutex> wait(lock);
        ASSERT_TRUE(changed.wait_for(wait, kBound, [&] { return between; }));
    }
    int result = -1;
    // Started in the gap, before the holder's second query, yet its own query has to come out last
    // in the order checked below.
    std::thread other([&] {
        stFunctionParam out;
        result = command.FunctionCall(93, nullptr, &out);
    });
    // It found the exchange held and waits.
    EXPECT_TRUE(kx::test::WaitFor([&] { return connection.LogSize() > 0; }));
    {
        // The flag is changed under the mutex so that the holder cannot miss it between testing
        // its predicate and going to sleep.
        std::lock_guard<std::mutex> wait(lock);
        release = true;
        changed.notify_all();
    }
    holder.join();
    other.join();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(link.order,
              (std::vector<std::wstring>{L"enter :DATA:SAMP?",
                                         L"leave :DATA:SAMP?",
                                         L"enter :DATA:SAMP?",
                                         L"leave :DATA:SAMP?",
                                         L"enter :DATA:REC?",
                                         L"leave :DATA:REC?"}));
    EXPECT_FALSE(command.IsBusy());
}

// A link that runs a second dispatcher call from inside an exchange, on the same thread.
class CNestingLink : public CQuietLink {
public:
    using CQuietLink::CQuietLink;
    // Set after construction, because the dispatcher itself needs the finished link first. While
    // it is null, the link behaves like its base.
    CDeviceCommand* command = nullptr;
    int nested = -1;
    bool started = false;
    int SendQueryRecover(const std::wstring& c, std::wstring& reply, int logFlag) override {
        if (!started && command) {
            // Set before the nested call, which comes through this same function again; set
            // afterwards, the nesting would never end.
            started = true;
            stFunctionParam out;
            nested = command->FunctionCall(93, nullptr, &out);
        }
        // The outer query goes out here, after the nested one has run to its end.
        return CQuietLink::SendQueryRecover(c, reply, logFlag);
    }
};

TEST(Dispatcher, ANestedCallOnTheSameThreadRuns) {
    CMemoryLogger logger(SimModel::Kelmar);
    CNestingLink link(kLinkTcp, nullptr, 0, logger);
    link.OpenIp(0x7F000001, 8023, 1000);
    CFakeConnection connection;
    CDeviceCommand command(&connection, &link);
    link.command = &command;
    stFunctionParam out;
    EXPECT_EQ(command.FunctionCall(91, nullptr, &out), 1);
    EXPECT_EQ(link.nested, 1);
    // The nested entry leaves one line in the log, yet it is let through: waiting for an exchange
    // held by its own thread would never end well.
    EXPECT_EQ(connection.log.size(), 1u);
    // Both levels have to be given back, not just the inner one.
    EXPECT_FALSE(command.IsBusy());
}

TEST(Dispatcher, QuotingLeavesTheCallersRecordAsItWas) {
    DispatchRig rig;
    struct Row {
        int id;
        stFunctionParam inp;
    };
    std::vector<Row> rows(6);
    rows[0] = {38, {}};
    rows[0].inp.channel = 0;
    rows[0].inp.str1 = L"1";
    rows[0].inp.str2 = L"2";
    rows[0].inp.str3 = L"V";
    // Copies the whole record of row 0, so this row adds just the two fields that row does not
    // have. Rows 4 and 5 are built from rows 3 and 2 in the same way.
    rows[1] = {59, rows[0].inp};
    rows[1].inp.str4 = L"4";
    rows[1].inp.str5 = L"mV";
    rows[2] = {94, {}};
    rows[2].inp.code = 3;
    rows[2].inp.str2 = L"\\SD1\\DATA";
    rows[3] = {88, {}};
    rows[3].inp.channel = 0;
    rows[3].inp.str1 = L"Fan";
    rows[4] = {53, rows[3].inp};
    rows[5] = {326, rows[2].inp};
    for (Row& row : rows) {
        SCOPED_TRACE(row.id);
        // A copy by value, taken before the first send, to compare with afterwards.
        const stFunctionParam before = row.inp;
        rig.ClearSent();
        // Two sends of one record catch quoting done in place: the first would turn V into a
        // quoted V inside the caller's record, and the second would then quote the quotes.
        ASSERT_EQ(rig.command.FunctionCall(row.id, &row.inp, nullptr), 1);
        ASSERT_EQ(rig.command.FunctionCall(row.id, &row.inp, nullptr), 1);
        const auto sent = rig.Sent();
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0], sent[1]);  // a second send of the same record is the same bytes
        EXPECT_EQ(row.inp.str1, before.str1);
        EXPECT_EQ(row.inp.str2, before.str2);
        EXPECT_EQ(row.inp.str3, before.str3);
        EXPECT_EQ(row.inp.str5, before.str5);
    }
}

TEST(Dispatcher, TextsThatCouldEndACommandAreRefused) {
    // One text per row in the field its id reads. The quote, the semicolon and the line break are
    // covered because each could close the argument or start another command.
    struct Case {
        int id;
        int code;
        const wchar_t* str1;
        const wchar_t* str2;
    };
    const Case cases[] = {
        {53, 0, L"a\"b", L""},                // annotation closing its quotes
        {53, 0, L"a;:MEAS:STOP", L""},        // a second command
        {55, 0, L"", L"x;*RST"},              // verbatim annotation
        {88, 0, L"note\r\n:MEAS:STOP", L""},  // line break
        {163, 0, L"mark\"", L""},             // mark message
        {260, 0, L"host\n", L""},             // host name
        {229, 0, L"a;b", L""},                // condition file name
        {232, 0, L"dir\"", L""},              // folder name
        {241, 0, L"*.QZV\";", L""},           // list filter
        {242, 0, L"\\SD1\\A\".QZV", L""},     // transfer source
        {94, 3, L"", L"\\SD1\\\",OFF"},       // capture path
        {217, 0, L"\\SD1\\A;B", L""},         // recorded-data source
        {308, 0, L"10;:MEAS:STOP", L""},      // periodic read
        {20, 0, L"", L"0;:MEAS:START"},       // manual zero value
        {32, 0, L"probe\"", L""},             // TEDS name
        {38, 0, L"1", L"2"},                  // quoted unit below
    };
    DispatchRig rig;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        stFunctionParam inp;
        inp.channel = 0;
        inp.pos = {0, 0, 0};
        inp.code = c.code;
        inp.str1 = c.str1;
        inp.str2 = c.str2;
        // The two texts of this row are harmless; the bad one belongs in a third field that the
        // table has no column for.
        if (c.id == 38) inp.str3 = L"V\"";
        if (c.id == 20) inp.form = 1;
        stFunctionParam out;
        rig.ClearSent();
        EXPECT_EQ(rig.command.FunctionCall(c.id, &inp, c.id == 20 ? &out : nullptr), 0);
        // The error code is checked as well, because a 0 alone could also mean a missing argument
        // or a lost link.
        EXPECT_EQ(rig.command.LastError(), DispatchError::UnsafeText);
        // The text is refused before sending, so not even the harmless start of the command goes
        // out.
        EXPECT_TRUE(rig.Sent().empty());
    }
}

TEST(Dispatcher, Ipv4RepliesThatDoNotParseAreErrors) {
    // Any value the parser would not produce by chance will do: finding 7 again after a failure
    // shows that the output was left alone.
    uint32_t address = 7;
    std::wstring text = L"192,168,1,10";
    EXPECT_TRUE(ParseIpv4ReplyDns(text, address));
    // The first field becomes the highest byte: 192, 168, 1, 10 are C0, A8, 01, 0A.
    EXPECT_EQ(address, 0xC0A8010Au);
    // Too few fields, a field above 255, letters, too many fields, an empty text and an empty
    // field inside an otherwise full address.
    for (const wchar_t* bad : {L"192,168,1", L"192,168,1,256", L"a,b,c,d", L"1,2,3,4,5", L"", L"1,,2,3"}) {
        address = 7;
        text = bad;
        EXPECT_FALSE(ParseIpv4ReplyDns(text, address)) << std::wstring(bad).size();
        EXPECT_EQ(address, 7u);
    }
    // This parser takes fields split by dots, here with the reply header still in front.
    text = L":IF:IP 10.0.0.5";
    EXPECT_TRUE(ParseIpv4Reply(text, address));
    EXPECT_EQ(address, 0x0A000005u);
    // Three parts are refused instead of being widened to an address, as some system parsers do.
    text = L"10.0.5";
    EXPECT_FALSE(ParseIpv4Reply(text, address));
}

// Owner and connection window of a link that can recover.
class CRecoveringOwner : public ILinkOwner, public ILinkConnection {
public:
    std::vector<int> codes;
    int index = 0;
    ILinkConnection* FindConnection(int) override { return this; }
    void PostLinkEvent(int, int) override {}
    std::unique_ptr<ILinkDebugLog> CreateDebugLog(void*, intptr_t, int) override { return nullptr; }
    int EventIndex() const override { return index; }
    void SetEventIndex(int i) override { index = i; }
    void SetEventCode(int, int code) override { codes.push_back(code); }
    int LinkState() const override { return 1; }
    bool IsFreeRunHeld() const override { return false; }
    int SetOnceFlag() override { return 1; }
};

TEST(Dispatcher, ACommandRefusedBeforeSendingIsNoLostLink) {
    CMemoryLogger logger(SimModel::Kelmar);
    CRecoveringOwner owner;
    CQuietLink link(kLinkTcp, &owner, 5, logger);
    link.OpenIp(0x7F000001, 8023, 1000);
    CFakeConnection connection;
    CDeviceCommand command(&connection, &link);
    stFunctionParam inp;
    inp.channel = 0;
    inp.str2 = std::wstring(600, L'a');
    EXPECT_EQ(command.FunctionCall(55, &inp, nullptr), 0);  // 600 characters: refused whole
    // The one connection is the one opened above. Taking the refusal for a lost link would have
    // made a second.
    EXPECT_EQ(logger.Pipe().Connections(), 1);              // no reconnect, no stall, no "RECONNECT"
    EXPECT_TRUE(owner.codes.empty());
    EXPECT_TRUE(link.pauses.empty());
    // A real loss still recovers: the logger hangs up on the command.
    logger.Script().Set(":DATA:REC ON", Rule::HangUp());
    // A fresh record, so that the oversized text does not go along with the next command.
    inp = stFunctionParam{};
    inp.code = 2;
    // The result is not checked: a plain set reads no answer, so the loss is pinned down by the
    // query that follows.
    command.FunctionCall(93, &inp, nullptr);
    stFunctionParam out;
    EXPECT_EQ(command.FunctionCall(91, nullptr, &out), 0);  // lost; the link recovers but does not retry
    EXPECT_EQ(command.FunctionCall(91, nullptr, &out), 1);  // the link is back
    // The first connection and the one made by the recovery; the failed query and the repeated one
    // share a single reconnect.
    EXPECT_EQ(logger.Pipe().Connections(), 2);
    EXPECT_EQ(owner.codes, (std::vector<int>{3, 1}));
}

// The loss is the logger's counter, the second status field, less the last handle and the records
// received: 130 - 100 - 20 = 10. A counter that went back does not follow that sum, which would
// give 50 - 100 - 20 = -70; the expected result is -20. In each row the last handle moves to the
// new counter, so the next check starts from there.
TEST(Dispatcher, StreamLossIsReportedAsItIs) {
    struct Case {
        int32_t lastHandle;
        int received;
        const char* status;
        int lost;
        int32_t after;
    };
    const Case cases[] = {
        {100, 20, "5,130,0", 10, 130},
        {100, 20, "5,50,0", -20, 50},  // the counter went back
        {0, 25, "0,25,0", 0, 25},
    };
    for (const Case& c : cases) {
        // The scripted logger answers with the status set below instead of keeping a stream of its
        // own. A new rig per row keeps the handles apart.
        DispatchRig rig(false);
        rig.connection.lastHandle = c.lastHandle;
        rig.Script().SetReply(":MEAS:OUTP:STAT?", std::string(":MEAS:OUTP:STAT ") + c.status);
        EXPECT_EQ(rig.command.Get_MEAS_OUTP_STAT_CheckSum(c.received), c.lost) << c.status;
        EXPECT_EQ(rig.connection.lastHandle, c.after);
    }
    DispatchRig rig(false);
    rig.connection.lastHandle = 9;
    EXPECT_EQ(rig.command.Get_MEAS_OUTP_STAT_CheckSum(0), 0);  // nothing received: no query
    EXPECT_TRUE(rig.Sent().empty());
    EXPECT_EQ(rig.command.Get_MEAS_OUTP_STAT_CheckSum(5), -1);  // the logger says nothing
    // Without a status the handle stays as it was, so the next check that works still counts from
    // the right record.
    EXPECT_EQ(rig.connection.lastHandle, 9);
    // A connection without stream retry yields 0 with the same silent logger that gave -1 just
    // before.
    rig.connection.streamRetry = false;
    EXPECT_EQ(rig.command.Get_MEAS_OUTP_STAT_CheckSum(5), 0);

    rig.connection.streamRetry = true;
    rig.host.debugLogOption = 1;
    rig.connection.lastHandle = 100;
    // Same sum as above, but the counter is passed in: 130 - 100 - 20 = 10.
    EXPECT_EQ(rig.command.GetInternalCheckSum(20, 130), 10);
    EXPECT_EQ(rig.connection.lastHandle, 130);
    EXPECT_EQ(rig.connection.log.back(), L"CSlaveTable(3)::GetInternalCheckSum(breakSum=10)");
    // With nothing received the result is 0, although the counter is 370 past the last handle.
    EXPECT_EQ(rig.command.GetInternalCheckSum(0, 500), 0);
}

// The status line's numbers are read straight from its bytes: every shape of line reads as its
// wide reading (header cut, outer quotes dropped, comma fields) does, also the garbled ones.
TEST(Dispatcher, StreamStatusBytesReadAsTheWideReply) {
    const char* const lines[] = {
        ":MEAS:OUTP:STAT 5,130,0",
        ":MEAS:OUTP:STAT  -3 , +7,2147483647",
        ":MEAS:OUTP:STAT \"1,2,3\"",
        ":MEAS:OUTP:STAT \"",
        ":MEAS:OUTP:STAT 1,2,",
        ":MEAS:OUTP:STAT 1,2,,",
        ":MEAS:OUTP:STAT 1,,2,9,9",
        ":MEAS:OUTP:STAT 99999999999,x4,4x",
        ":MEAS:OUTP:STAT ",
        ":MEAS:OUTP:STAT 1,2",
        ":MEAS:OUTP:STAT\t1,2,3",
        "5,130,0",
        ":MEAS:OUTP:STAT 1\xB0,2,3",  // a byte outside ASCII
        ":MEAS:OUTP:STAT 0,283260,0",
        ":MEAS:OUTP:STAT 123456789,999999999,1",
        ":MEAS:OUTP:STAT 1234567890,12345678901,0",
        ":MEAS:OUTP:STAT 1,2,3 ",
        ":MEAS:OUTP:STAT 1,2,3\"",
        ":MEAS:OUTP:STAT 1,2,3,",
    };
    // Each line is read twice, once by the dispatcher from the bytes and once here by the wide
    // helpers, and the two must agree on success as well as on values. The wide reading is the
    // yardstick, so a change to its rules has to be made in the byte reader too.
    for (const char* line : lines) {
        DispatchRig rig(false);
        rig.Script().SetReply(":MEAS:OUTP:STAT?", line);
        int32_t got[3] = {-1, -1, -1};
        const int result = rig.command.ReadStreamStatus(178, got);

        std::wstring text = kx::LinkWide(line);
        // Starts from the same -1 values as the other array, so a field that neither reading
        // writes still compares equal.
        int32_t want[3] = {-1, -1, -1};
        // Stays 0 when the header cannot be cut; the byte reader must then fail too.
        int expected = 0;
        if (CutReplyHeader(text)) {
            StripQuotes(text);
            expected = rig.command.StatusFields(text, want);
        }
        EXPECT_EQ(result, expected) << line;
        // The values are compared just for lines that read well; for the rest the error code
        // counts, not what may be left in the array.
        if (expected) {
            EXPECT_EQ(got[0], want[0]) << line;
            EXPECT_EQ(got[1], want[1]) << line;
            EXPECT_EQ(got[2], want[2]) << line;
        } else {
            EXPECT_EQ(rig.command.LastError(), DispatchError::BadReply) << line;
        }
        // One query per line: a garbled status is not asked for again, and the wide reading sends
        // nothing.
        EXPECT_EQ(rig.Sent(), std::vector<std::string>{":MEAS:OUTP:STAT?"}) << line;
    }
}

TEST(Dispatcher, StreamStatusClearAndAcknowledge) {
    DispatchRig rig;
    // Four bytes that count as two records; the 2 is what the status gives back as the handle.
    rig.Logger().QueueRecords("abcd", 2);
    stFunctionParam inp;
    stFunctionParam out;
    inp.SetBinBuffer(nullptr, 0);
    uint8_t body[16] = {};
    out.SetBinBuffer(body, sizeof body);
    ASSERT_EQ(rig.command.FunctionCall(173, &inp, &out), 1);
    ASSERT_EQ(rig.command.FunctionCall(174, &inp, &out), 1);
    stFunctionParam status;
    EXPECT_EQ(rig.command.FunctionCall(178, nullptr, &status), 1);
    EXPECT_EQ(status.int2, 2);  // handle
    // Set to something other than 0, so that the reset by the clear can be seen.
    rig.connection.lastHandle = 2;
    EXPECT_EQ(rig.command.FunctionCall(172, nullptr, nullptr), 1);
    EXPECT_EQ(rig.connection.lastHandle, 0);  // a cleared stream counts from 0
    EXPECT_EQ(rig.command.FunctionCall(187, nullptr, nullptr), 1);
    EXPECT_EQ(rig.command.FunctionCall(201, nullptr, nullptr), 1);
    EXPECT_EQ(rig.command.FunctionCall(191, nullptr, &status), 1);
    EXPECT_EQ(rig.command.FunctionCall(205, nullptr, &status), 1);
    rig.Script().Set(":MEAS:OUTP:CLR?", Rule::Garbage("#600"));  // a short answer
    EXPECT_EQ(rig.command.FunctionCall(172, nullptr, nullptr), 0);
    rig.Script().SetReply(":MEAS:OUTP:STAT?", ":MEAS:OUTP:STAT 1,2");  // too few fields
    EXPECT_EQ(rig.command.FunctionCall(178, nullptr, &status), 0);

    rig.ClearSent();
    EXPECT_EQ(rig.command.FunctionCall(185, &inp, &out), 1);
    EXPECT_EQ(out.str1, L"OK");
    // Differs from the accepted answer in case alone, and that is enough for a refusal.
    rig.Script().SetReply(":MEAS:OUTP:DATAACK?", ":MEAS:OUTP:DATAACK ok");
    EXPECT_EQ(rig.command.FunctionCall(185, &inp, &out), 0);
    EXPECT_EQ(rig.connection.log.back(), L"!!!!!!!!!!! :MEAS:OUTP:DATAACK? = ok !!!!!!!!!!!!!!!!");
    // One query per call: the refused acknowledgement is logged but not repeated.
    EXPECT_EQ(rig.Sent(), (std::vector<std::string>{":MEAS:OUTP:DATAACK?", ":MEAS:OUTP:DATAACK?"}));
}

TEST(Dispatcher, DualSamplingStatusGoesIntoTheCallersRecord) {
    DispatchRig rig;
    stDualsStatusReply status;
    stFunctionParam out;
    // Borrowed, not owned: the dispatcher writes through the pointer into the local record, which
    // must outlive its use in out.
    out.ext1.Borrow(&status);
    EXPECT_EQ(rig.command.FunctionCall(122, nullptr, &out), 1);
    EXPECT_EQ(status.flag, 0);  // OFF in fields 4 and 7
    // Seven quoted fields, of which the first, fourth, fifth and seventh are checked below without
    // their quotes. ON in the fourth sets the flag even though the seventh is OFF.
    rig.Script().SetReply(":DUALS:STAT?", ":DUALS:STAT \"a\",\"b\",\"c\",\"ON\",\"e\",\"f\",\"OFF\"");
    EXPECT_EQ(rig.command.FunctionCall(122, nullptr, &out), 1);
    EXPECT_EQ(status.s1, L"a");
    EXPECT_EQ(status.s0, L"ON");
    EXPECT_EQ(status.s5, L"e");
    EXPECT_EQ(status.s4, L"OFF");
    EXPECT_EQ(status.flag, 1);
    rig.Script().SetReply(":DUALS:STAT?", ":DUALS:STAT 1,2,3,4,5,6");
    EXPECT_EQ(rig.command.FunctionCall(122, nullptr, &out), 0);
    // Six fields are one too few. The flag drops to 0 all the same, so an earlier ON cannot be
    // taken for the present state.
    EXPECT_EQ(status.flag, 0);
    EXPECT_EQ(status.s1, L"a");  // texts left as they were
    out.ext1.Reset();
    EXPECT_EQ(rig.command.FunctionCall(122, &out, nullptr), 0);  // run as a set: no in record
}

TEST(Dispatcher, OutputDataIsAnnouncedWrittenAndChecked) {
    DispatchRig rig;
    std::string data(300, '\0');
    // Runs through all 256 byte values and then 0 to 43, so zero bytes, line ends and quotes must
    // pass as data.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i);
    stFunctionParam inp;
    stFunctionParam out;
    // The announcement takes the length as text, which ends up in the 300 of the command checked
    // below.
    inp.str2 = std::to_wstring(data.size());
    EXPECT_EQ(rig.command.FunctionCall(330, &inp, nullptr), 1);
    inp.SetBinBuffer(data.data(), static_cast<uint32_t>(data.size()));
    inp.binLength = static_cast<int32_t>(data.size());
    EXPECT_EQ(rig.command.FunctionCall(331, &inp, &out), 1);
    EXPECT_EQ(out.binLength, 300);
    // The check block follows the data without a query of its own; the caller sets every field.
    uint8_t check[2] = {};
    stFunctionParam answer;
    answer.binLength = 2;
    stFunctionParam result;
    result.SetBinBuffer(check, sizeof check);
    EXPECT_EQ(rig.command.FunctionCall(332, &answer, &result), 1);
    const uint16_t sum = CSimLogger::Checksum(data);
    // The high byte of the 16-bit sum comes first.
    EXPECT_EQ(check[0], sum >> 8);
    EXPECT_EQ(check[1], sum & 0xFF);
    EXPECT_EQ(rig.Logger().OutputData(), data);
    // The data and the check block do not show up as commands; the announcement is the one line
    // the logger received.
    EXPECT_EQ(rig.Sent(), std::vector<std::string>{":OUTP:TRANS:INP 300?"});
    // Never more than the caller's buffer holds.
    inp.binLength = 301;
    EXPECT_EQ(rig.command.FunctionCall(331, &inp, &out), 0);
    EXPECT_EQ(rig.command.LastError(), DispatchError::BlockTooLarge);
}

TEST(Dispatcher, InternalIdsReachTheProgram) {
    DispatchRig rig;
    CFakeConnection other;
    // The ids below pick a connection by slot. A second one in slot 4 shows that the call reaches
    // the chosen window and not the dispatcher's own.
    rig.host.slots[4] = &other;
    stFunctionParam inp;
    stFunctionParam out;
    // 338: time division to the temporary files, inp handed back in out.
    inp.channel = 2;
    inp.unit = 1;
    inp.code = 12;
    inp.value = 3;
    inp.int4 = 4;
    inp.int5 = 5;
    // Does not fit in 32 bits, so losing either half on the way to the host would change the last
    // argument below.
    inp.SetInt67(1LL << 40);
    inp.str1 = L"kept";
    EXPECT_EQ(rig.command.FunctionCall(338, &inp, &out), 1);
    EXPECT_EQ(rig.host.calls.back(), (std::vector<int64_t>{2, 1, 12, 3, 4, 5, 1LL << 40}));
    EXPECT_EQ(out.str1, L"kept");
    EXPECT_EQ(rig.command.FunctionCall(339, nullptr, &out), 0);

    // 345: waits while the window's read is busy, then seeks.
    rig.host.busyPolls = 3;
    inp.position = 77;
    EXPECT_EQ(rig.command.FunctionCall(345, &inp, &out), 1);
    EXPECT_EQ(rig.connection.seeks, std::vector<int64_t>{77});
    EXPECT_EQ(rig.command.pauses, (std::vector<int>{10, 10, 10}));
    rig.connection.seekResult = 0;
    out.position = 0;
    EXPECT_EQ(rig.command.FunctionCall(346, &inp, &out), 0);
    EXPECT_EQ(out.position, 0);  // handed back only after a seek that worked

    // 347: open a logger file in another slot.
    inp = stFunctionParam{};
    inp.freeRun = 4;
    inp.str1 = L"\\SD1\\A.QZV";
    EXPECT_EQ(rig.command.FunctionCall(347, &inp, &out), 1);
    EXPECT_EQ(out.int2, 1);
    other.fileOpenResult = 0;
    EXPECT_EQ(rig.command.FunctionCall(347, &inp, &out), 0);
    // 7 is the number the fake connection returns from CommandUnitNumber.
    EXPECT_EQ(out.int3, 7);
    // One past the last slot, 49, so the host finds no connection.
    inp.freeRun = 50;
    EXPECT_EQ(rig.command.FunctionCall(347, &inp, &out), 0);

    // 348: a block of the opened file, with link events when the state changes.
    inp = stFunctionParam{};
    inp.freeRun = 4;
    inp.position = 1000;
    inp.int4 = 3;
    inp.code = -100;
    rig.host.tabSlot = 4;
    EXPECT_EQ(rig.command.FunctionCall(348, &inp, &out), 1);
    // Position 1000 plus 3 steps of 100 gives 1300; the step size comes in as code -100.
    EXPECT_EQ(other.reads, std::vector<int64_t>{1300});
    EXPECT_TRUE(rig.host.posted.empty());  // state became 1 with the read: nothing to tell
    other.fileReadResult = 0;
    EXPECT_EQ(rig.command.FunctionCall(349, &inp, &out), 0);
    // The failed read posts one event. Its index is 1 because the ring of ten starts at 0 and is
    // advanced before use, and the code must be found under that same index.
    ASSERT_EQ(rig.host.posted.size(), 1u);
    EXPECT_EQ(rig.host.posted[0], std::make_pair(4, 1));
    EXPECT_EQ(other.eventCodes[1], 3);
    rig.host.tabSlot = 5;  // the tab shows another logger
    EXPECT_EQ(rig.command.FunctionCall(348, &inp, &out), 0);
    // The two reads are the one that worked and the one that failed; the call refused for the
    // wrong tab added none.
    EXPECT_EQ(other.reads.size(), 2u);

    // 350 to 353: cursors and statistics.
    inp = stFunctionParam{};
    inp.freeRun = 4;
    inp.int3 = -1;
    inp.int4 = 1;
    inp.int5 = 2;
    inp.int6 = 3;
    inp.int7 = 4;
    EXPECT_EQ(rig.command.FunctionCall(350, &inp, &out), 1);
    EXPECT_EQ(rig.host.calls.back(), (std::vector<int64_t>{4, -1, 1, 2, 3, 4}));
    // The unit travels as the progress argument, the extra 1 at the end of the list below.
    inp.unit = 1;
    EXPECT_EQ(rig.command.FunctionCall(352, &inp, &out), 1);
    EXPECT_EQ(rig.host.calls.back(), (std::vector<int64_t>{4, -1, 1, 2, 3, 4, 1}));
    rig.host.tabSlot = 4;
    inp.channel = 0;
    inp.code = 1;
    EXPECT_EQ(rig.command.FunctionCall(353, &inp, &out), 1);
    // Code 1 selects the second pair of the fake's extremes, 21 and 22.
    EXPECT_EQ(out.int4, 21);
    EXPECT_EQ(out.int5, 22);
    EXPECT_EQ(out.int2, 0);
    inp.freeRun = -1;
    EXPECT_EQ(rig.command.FunctionCall(353, &inp, &out), 0);
    // The old 21 must not survive in the reused record when the call fails.
    EXPECT_EQ(out.int4, 0);
    EXPECT_EQ(out.int1, -1);  // the answer names no window to move

    // 354: a temporary-file controller re-bound to its logger's settings.
    inp.freeRun = 4;
    inp.int1 = 1;
    EXPECT_EQ(rig.command.FunctionCall(354, &inp, &out), 1);
    // int1 = 1 arrives as a true time-line flag, at the connection in slot 4.
    EXPECT_EQ(other.setups, std::vector<bool>{true});
    other.hasController = false;
    EXPECT_EQ(rig.command.FunctionCall(354, &inp, &out), 0);
    EXPECT_TRUE(rig.Sent().empty());  // none of them talks to the logger
}

// Id 350 hands inp back in out, and the copy must be deep. If both records held the same extra or
// the same bytes, one of them would be left with a dangling pointer once the other was gone.
TEST(Dispatcher, RecordsHandedBackOwnTheirExtras) {
    DispatchRig rig;
    stFunctionParam inp;
    inp.ext1.Own(std::make_unique<stDualsStatusReply>());
    // The length is set before the allocation, which takes its size from the record.
    inp.binLength = 8;
    AllocateBinaryBuffer(inp);
    stFunctionParam out;
    EXPECT_EQ(rig.command.FunctionCall(350, &inp, &out), 1);
    EXPECT_NE(out.ext1.Get(), inp.ext1.Get());
    // A plain copy of the pointer would still lead into the storage of inp.
    EXPECT_EQ(out.binBuffer, out.binStorage.data());
}

}  // namespace
