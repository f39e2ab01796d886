// The remote link over a scripted component seam: what it sends to the component, in which
// order, and what it makes of the answers.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devicelink/mqtt/DevIoExMQTT.h"
#include "devicelink/mqtt/MqttLineScan.h"

using namespace kx;

using kx::MqttArg;
using kx::MqttMethod;

namespace {

// Each wide character is cut to a char on its own, so only plain ASCII text survives, which is all
// these tests use.
std::string Narrow(const std::wstring& w) {
    return std::string(w.begin(), w.end());
}

// What the fake component saw and what it answers; shared with the test after the link owns the fake.
struct Script {
    // Anything but 0 leaves the fake unbound, so it has to be set before the link is built.
    int32_t bindResult = 0;
    std::vector<std::string> calls;  // "Name|arg|arg"
    // A method without an entry answers 0. An entry stays in force until the test changes it,
    // unlike the replies, which are used up one by one.
    std::map<MqttMethod, int32_t> ints;
    std::deque<std::wstring> replies;  // answers of GetReceiveCommand, in turn
    std::vector<uint8_t> bytes;        // what GetBinaryDataByReadByte has
    int32_t overReport = 0;            // added to the count the component reports
    // The count the link passed in on its latest byte read; -1 means that no read has happened.
    int32_t wantedSeen = -1;
};

// The link owns this object and destroys it, so everything a test wants to look at lives in the
// shared Script instead. That lets a test check the calls made while the link was being destroyed.
class FakeDispatch final : public kx::IMqttDispatch {
public:
    explicit FakeDispatch(std::shared_ptr<Script> s) : m_s(std::move(s)) {}
    // Binding is not recorded in calls, so an expected call list starts with the first real
    // component method.
    int32_t Bind() override {
        m_bound = m_s->bindResult == 0;
        return m_s->bindResult;
    }
    bool IsBound() const override { return m_bound; }
    int32_t CallInt(MqttMethod m, const std::vector<MqttArg>& args) override {
        Record(m, args);
        auto it = m_s->ints.find(m);
        return it == m_s->ints.end() ? 0 : it->second;
    }
    // Methods other than GetReceiveCommand just answer OK. With no reply queued the answer is an
    // empty text, which the link treats as a failed query; tests that want a failure simply queue
    // nothing.
    std::wstring CallText(MqttMethod m, const std::vector<MqttArg>& args) override {
        Record(m, args);
        if (m != MqttMethod::GetReceiveCommand) return L"OK";
        if (m_s->replies.empty()) return {};
        std::wstring r = m_s->replies.front();
        m_s->replies.pop_front();
        return r;
    }
    // The count goes in as the number wanted and comes out as the number claimed. With 4 wanted, 4
    // scripted and overReport 50, the caller is told 54 while only the first 4 bytes are scripted
    // data and the rest are 0xEE filler. The pointer refers to m_held and holds until the next
    // read refills it.
    const uint8_t* ReadBytes(int32_t& count) override {
        Record(MqttMethod::GetBinaryDataByReadByte, {MqttArg::Int(count)});
        m_s->wantedSeen = count;
        const int32_t given = std::min<int32_t>(count, static_cast<int32_t>(m_s->bytes.size()));
        m_held.assign(m_s->bytes.begin(), m_s->bytes.begin() + given);
        // Delivered bytes are removed, so a following read continues where this one stopped and
        // finds nothing once they run out.
        m_s->bytes.erase(m_s->bytes.begin(), m_s->bytes.begin() + given);
        count = given + m_s->overReport;
        // A careless component: its claimed bytes are readable, but are not the logger's.
        m_held.resize(static_cast<size_t>(count) + 1, 0xEE);
        return m_held.data();
    }

private:
    // Builds one line per call, with numbers in decimal: two zero arguments to Create give
    // "Create|0|0", and a call without arguments is the bare name.
    void Record(MqttMethod m, const std::vector<MqttArg>& args) {
        std::string line = Narrow(kx::MqttMethodName(m));
        for (const MqttArg& a : args) {
            line.push_back('|');
            line += a.isText ? Narrow(a.text) : std::to_string(a.number);
        }
        m_s->calls.push_back(line);
    }
    std::shared_ptr<Script> m_s;
    bool m_bound = false;
    std::vector<uint8_t> m_held;
};

class FakeDebugLog final : public ILinkDebugLog {
public:
    FakeDebugLog(std::vector<std::wstring>* lines, std::wstring folder)
        : m_lines(lines), m_folder(std::move(folder)) {}
    void Add(const std::wstring& line) override { m_lines->push_back(line); }
    void Flush() override {}
    std::wstring LogFolder() const override { return m_folder; }

private:
    // Points into the owner, so the log must not outlive it. The fixture holds the owner as a
    // member while the links are locals of the test body, so the links go first.
    std::vector<std::wstring>* m_lines;
    std::wstring m_folder;
};

class FakeConnection final : public ILinkConnection {
public:
    int EventIndex() const override { return index; }
    void SetEventIndex(int i) override { index = i; }
    void SetEventCode(int i, int code) override { codes.push_back({i, code}); }
    int LinkState() const override { return state; }
    bool IsFreeRunHeld() const override { return freeRunHeld; }
    // Only state 0 moves, to 1; other states are returned unchanged. The link can therefore tell
    // from the result whether this was the first connection or something else.
    int SetOnceFlag() override {
        if (state == 0) state = 1;
        return state;
    }
    // Starts at the last place of a ten-entry event ring, so that the first event has to wrap
    // round and land at index 0.
    int index = 9;
    int state = 0;
    bool freeRunHeld = false;
    std::vector<std::pair<int, int>> codes;
};

class FakeOwner final : public ILinkOwner {
public:
    // Slot 7 is the one slot with a connection window. A link made with another slot, such as -1,
    // gets nullptr and has nowhere to report events.
    ILinkConnection* FindConnection(int slot) override { return slot == 7 ? &connection : nullptr; }
    void PostLinkEvent(int slot, int index) override { posted.push_back({slot, index}); }
    // All logs made by this owner write into the same lines vector, so reopening the log does not
    // hide earlier lines.
    std::unique_ptr<ILinkDebugLog> CreateDebugLog(void*, intptr_t, int) override {
        return std::make_unique<FakeDebugLog>(&lines, folder);
    }
    FakeConnection connection;
    std::vector<std::pair<int, int>> posted;
    std::vector<std::wstring> lines;
    // The trailing backslash matters: the link puts the file name straight after this text when it
    // passes the component its log path.
    std::wstring folder = L"C:\\logs\\";
};

// Records pauses instead of sleeping.
class TestLink final : public CDevIoExMQTT {
public:
    TestLink(ILinkOwner* owner, int slot, std::shared_ptr<Script> s)
        : CDevIoExMQTT(owner, slot, std::make_unique<FakeDispatch>(std::move(s))) {}
    // Milliseconds in the order the link asked for them. The tests see 100 for a line read, 1000
    // for a recovery and the caller's own figure for Reconnect.
    std::vector<int> pauses;

protected:
    void Pause(int ms) override { pauses.push_back(ms); }
};

class MqttLink : public ::testing::Test {
protected:
    void SetUp() override { script = std::make_shared<Script>(); }
    // Opens the debug log and then drops what construction and opening have recorded, so a test
    // starts with empty calls and lines. Tests about construction or about opening the log build a
    // TestLink directly instead. The link shares the current script, so answers can still be
    // changed after this returns.
    std::unique_ptr<TestLink> Make(int slot = 7) {
        auto link = std::make_unique<TestLink>(&owner, slot, script);
        script->calls.clear();
        link->OpenDebugLog(nullptr, 0);
        script->calls.clear();
        owner.lines.clear();
        return link;
    }
    std::shared_ptr<Script> script;
    FakeOwner owner;
};

TEST_F(MqttLink, BindsThenCreatesAndClosesTheComponentWithTheLink) {
    // Once binding has worked, BindResult gives back what Create answered, hence the 5 expected
    // below.
    script->ints[MqttMethod::Create] = 5;
    {
        // The inner scope ends the link before the call list is compared; the closing "Close"
        // comes from its destruction.
        TestLink link(&owner, 7, script);
        EXPECT_EQ(link.BindResult(), 5);
        EXPECT_FALSE(link.IsUnavailable());
        EXPECT_EQ(link.Kind(), kLinkMqtt);
        EXPECT_EQ(link.GetLanType(), 1);
        EXPECT_EQ(link.Timeouts().SendDelay, 1000);
        EXPECT_EQ(link.Timeouts().TransferBlockSize, 16384);
    }
    EXPECT_EQ(script->calls, (std::vector<std::string>{"Create|0|0", "Close"}));
}

TEST_F(MqttLink, WithoutTheComponentNothingIsCalledAndEveryResultIsTheUnboundOne) {
    for (int32_t failure : {-1, -2, -3}) {
        // A new script for each failure code keeps the empty-calls check independent of the round
        // before.
        script = std::make_shared<Script>();
        script->bindResult = failure;
        TestLink link(&owner, 7, script);
        EXPECT_EQ(link.BindResult(), failure);
        EXPECT_TRUE(link.IsUnavailable());
        EXPECT_EQ(link.OpenMqtt(L"b", L"u", L"p", L"c", L"s"), 0);
        // Prefilled to show that a query on an unbound link fails without touching the caller's
        // text.
        std::wstring reply = L"kept";
        EXPECT_EQ(link.SendQuery(std::string("*IDN?"), reply, 0), 1);
        EXPECT_EQ(reply, L"kept");
        EXPECT_EQ(link.SendCommand(std::string(":STAT:REM OFF"), 0), 1);
        EXPECT_EQ(link.WriteLn("x\r\n", 3, 1000), 1);
        EXPECT_EQ(link.Cleaning(), 1);
        EXPECT_EQ(link.DummyQuery(), 1);
        char buffer[8] = "zzzzzzz";
        uint32_t size = 7;
        int continues = 0;
        // For ReadLn 0 means no error, so an unbound link shows itself only in the size, which
        // drops from 7 to 0. For OpenMqtt above, 0 means not opened.
        EXPECT_EQ(link.ReadLn(buffer, size, continues, 1000), 0);
        EXPECT_EQ(size, 0u);
        EXPECT_TRUE(script->calls.empty()) << failure;
    }
}

TEST_F(MqttLink, OpenHandsOverTheRemoteSettingsInOrderThenOpens) {
    auto link = Make();
    script->ints[MqttMethod::Open] = 1;
    EXPECT_EQ(link->OpenMqtt(L"broker:1883", L"user", L"secret", L"client-1", L"SN0042"), 1);
    EXPECT_EQ(script->calls,
              (std::vector<std::string>{"SetBrokerAddressReturnString|broker:1883",
                                        "SetUserNameReturnString|user",
                                        "SetPassWordReturnString|secret",
                                        "SetClientIdReturnString|client-1",
                                        "SetSerialReturnString|SN0042",
                                        "Open"}));
    // The answer of Open is passed on as it is, so 0 here is the component's refusal.
    script->ints[MqttMethod::Open] = 0;
    EXPECT_EQ(link->OpenMqtt(L"b", L"u", L"p", L"c", L"s"), 0);
}

TEST_F(MqttLink, WritesWholeTextsAndReportsSentOnlyWhenTheComponentSaysOne) {
    auto link = Make();
    struct Case {
        int32_t answer;
        int expected;
    };
    // The component's 1 becomes the link's 0 for sent, and the other answers become 1. The 2 and
    // -1 cases catch a test for merely non-zero or positive.
    for (Case c : {Case{1, 0}, Case{0, 1}, Case{2, 1}, Case{-1, 1}}) {
        script->ints[MqttMethod::SendCommand] = c.answer;
        script->calls.clear();
        EXPECT_EQ(link->WriteLn(":MEAS:STAR\r\n", 100, 5), c.expected) << c.answer;
        EXPECT_EQ(script->calls, (std::vector<std::string>{"SendCommand|:MEAS:STAR\r\n"}));
    }
    // Up to the NUL, and never past the maximum the caller gave.
    script->ints[MqttMethod::SendCommand] = 1;
    script->calls.clear();
    // There is no NUL in this array, so only the maximum can stop the scan: with 3 the D is not
    // sent. In the next call the NUL stops it first, after XY, although 4 bytes were allowed.
    const char unterminated[4] = {'A', 'B', 'C', 'D'};
    EXPECT_EQ(link->WriteLn(unterminated, 3, 5), 0);
    EXPECT_EQ(link->WriteLn("XY\0Z", 4, 5), 0);
    EXPECT_EQ(script->calls, (std::vector<std::string>{"SendCommand|ABC", "SendCommand|XY"}));
    // The plain command slot frames through the link's own write.
    script->calls.clear();
    // The form without a flag adds CR LF itself, so callers pass the bare command.
    EXPECT_EQ(link->SendCommand(std::string("*RST")), 0);
    EXPECT_EQ(script->calls, (std::vector<std::string>{"SendCommand|*RST\r\n"}));
}

TEST_F(MqttLink, CommandSlotLogsFailuresAndFlaggedSuccesses) {
    auto link = Make();
    script->ints[MqttMethod::SendCommand] = 1;
    // With flag 0 a success leaves no line and with flag 1 it does; the failure of :C is logged
    // although its flag is 0. That is why :A is missing from the expected lines.
    EXPECT_EQ(link->SendCommand(std::string(":A"), 0), 0);
    EXPECT_TRUE(owner.lines.empty());
    EXPECT_EQ(link->SendCommand(std::string(":B"), 1), 0);
    script->ints[MqttMethod::SendCommand] = 0;
    EXPECT_EQ(link->SendCommand(std::string(":C"), 0), 1);
    EXPECT_EQ(owner.lines,
              (std::vector<std::wstring>{L"SendCommand(Cmd=:B) ret=0", L"SendCommand(Cmd=:C) ret=1"}));
}

// Size is the room for characters on entry and the line length on return, with the NUL not
// counted. Skipped CRs use up no room: for "a\rb\rc\n" with size 2, a is stored, the CR dropped, b
// stored, and the full buffer ends the line as "ab".
TEST(MqttLineScanTest, ReplyShapes) {
    struct Case {
        std::string given;
        uint32_t size;
        std::string line;
    };
    const Case cases[] = {
        {"abc\r\n", 10, "abc"},                // CR skipped, LF ends
        {"abcdef\n", 3, "abc"},                // buffer full ends the line
        {std::string("ab\0cd", 5), 10, "ab"},  // NUL ends
        {"\r\r\n", 10, ""},                    // empty line
        {"", 10, ""},                          // nothing given
        {"xyz", 10, "xyz"},                    // bytes run out first
        {"a\rb\rc\n", 2, "ab"},
    };
    for (const Case& c : cases) {
        char buffer[16];
        // The filler makes a forgotten terminator visible, since the string built from the buffer
        // would then run on into the Qs.
        std::memset(buffer, 'Q', sizeof buffer);
        uint32_t size = c.size;
        ScanMqttLine(reinterpret_cast<const uint8_t*>(c.given.data()),
                     static_cast<int32_t>(c.given.size()),
                     buffer,
                     size);
        EXPECT_EQ(std::string(buffer), c.line) << c.given;
        EXPECT_EQ(size, c.line.size()) << c.given;
    }
}

TEST_F(MqttLink, ReadLnAsksForTheBufferSizeAndReportsOffline) {
    auto link = Make();
    script->bytes = {'a', 'b', 'c', '\r', '\n'};
    // One more than the size passed in, because the terminating NUL is written after up to 10
    // characters.
    char buffer[11];
    uint32_t size = 10;
    // An arbitrary marker, there to show that ReadLn does not write to this argument.
    int continues = 7;
    EXPECT_EQ(link->ReadLn(buffer, size, continues, 4000), 0);
    EXPECT_EQ(script->wantedSeen, 10);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(continues, 7);  // left alone
    // The link waits once per line read, a fixed 100 ms that does not depend on the 4000 passed as
    // time-out.
    EXPECT_EQ(link->pauses, (std::vector<int>{100}));
    EXPECT_TRUE(owner.lines.empty());

    // Offline: what came is delivered, the component's code answered and logged.
    script->bytes = {'x', 'y'};
    // A non-zero answer of GetIsOffline becomes the return value of ReadLn and the Error figure in
    // the log, even though two characters were delivered.
    script->ints[MqttMethod::GetIsOffline] = 3;
    size = 10;
    EXPECT_EQ(link->ReadLn(buffer, size, continues, 4000), 3);
    EXPECT_STREQ(buffer, "xy");
    EXPECT_EQ(owner.lines, (std::vector<std::wstring>{L"ReadLn() Read=xy, TimeOut=4000, Error=3"}));

    // A component that claims more than it was asked for cannot push the line past the buffer.
    script->ints[MqttMethod::GetIsOffline] = 0;
    script->bytes = {'1', '2', '3', '4'};
    script->overReport = 50;
    // Room for 4 characters and the NUL. The fake claims 54 bytes here, so the line must end at
    // the size passed in and not at the component's count.
    char small[5];
    std::memset(small, 0, sizeof small);
    size = 4;
    EXPECT_EQ(link->ReadLn(small, size, continues, 100), 0);
    EXPECT_STREQ(small, "1234");
    EXPECT_EQ(size, 4u);
}

TEST_F(MqttLink, ACallerHoldingThePlainLinkGetsTheMqttFraming) {
    auto link = Make();
    // Calling through the base reference proves that ReadLn is overridden virtually and not merely
    // hidden by a method of the same name.
    CDevIo& plain = *link;
    script->bytes = {'O', 'K', '\r', '\n'};
    char buffer[16];
    uint32_t size = 10;
    int continues = 0;
    EXPECT_EQ(plain.ReadLn(buffer, size, continues, 500), 0);
    EXPECT_STREQ(buffer, "OK");
    EXPECT_EQ(size, 2u);
    // The offline state is asked for after the bytes have been fetched, so data that did arrive is
    // not lost to an offline answer.
    EXPECT_EQ(script->calls, (std::vector<std::string>{"GetBinaryDataByReadByte|10", "GetIsOffline"}));
    EXPECT_EQ(link->pauses, (std::vector<int>{100}));
}

// Unlike ReadLn, the binary read adds no terminator, so bytes beyond the returned count must stay
// as they were. In the third case the component claims 4004 bytes for 4 asked, and both the copy
// and the count must stop at 4.
TEST_F(MqttLink, ReadBinaryNeverCopiesMoreThanAsked) {
    auto link = Make();
    struct Case {
        std::vector<uint8_t> bytes;
        int32_t overReport;
        uint32_t asked;
        uint32_t expectedCount;
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, 0, 4, 4},     // all given
        {{1, 2}, 0, 4, 2},           // fewer given
        {{1, 2, 3, 4}, 4000, 4, 4},  // the component over-reports its count
        {{1, 2, 3, 4, 5, 6}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        script->bytes = c.bytes;
        script->overReport = c.overReport;
        uint8_t buffer[16];
        // No scripted byte equals 0x55, so a write past the expected count shows up in the second
        // loop below.
        std::memset(buffer, 0x55, sizeof buffer);
        uint32_t count = c.asked;
        EXPECT_EQ(link->ReadBinary(reinterpret_cast<char*>(buffer), count, 2000, 0), 0);
        EXPECT_EQ(count, c.expectedCount);
        for (uint32_t i = 0; i < c.expectedCount; ++i) EXPECT_EQ(buffer[i], c.bytes[i]);
        for (uint32_t i = c.expectedCount; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], 0x55) << "byte " << i;
    }
    EXPECT_TRUE(owner.lines.empty());

    script->bytes = {9, 9, 9};
    script->overReport = 0;
    uint8_t buffer[8];
    uint32_t count = 8;
    // Flag 1 has this success logged; the identical flag 0 reads above left no line. Three of the
    // eight bytes asked for exist, which still counts as success.
    EXPECT_EQ(link->ReadBinary(reinterpret_cast<char*>(buffer), count, 2000, 1), 0);
    script->ints[MqttMethod::GetIsOffline] = 1;
    count = 8;
    // The read before took all three bytes, so this one finds none, and the offline answer makes
    // it fail and be logged despite flag 0.
    EXPECT_EQ(link->ReadBinary(reinterpret_cast<char*>(buffer), count, 2000, 0), 1);
    EXPECT_EQ(owner.lines,
              (std::vector<std::wstring>{L"ReadBinary() RequestSize=8, ReadSize=3, TimeOut=2000 Error=0",
                                         L"ReadBinary() RequestSize=8, ReadSize=0, TimeOut=2000 Error=1"}));
}

TEST_F(MqttLink, QueriesSendThenFetchTheReplyAndFailOnAnEmptyOne) {
    auto link = Make();
    // The empty second reply is what makes the second query fail; the component has no separate
    // error answer in this exchange.
    script->replies = {L"*IDN KX,Kelmar,1", L""};
    std::wstring reply;
    EXPECT_EQ(link->SendQuery(std::string("*IDN?"), reply, 0), 0);
    EXPECT_EQ(reply, L"*IDN KX,Kelmar,1");
    EXPECT_EQ(link->SendQuery(std::string(":IF:ID?"), reply, 0), 1);
    EXPECT_EQ(reply, L"*IDN KX,Kelmar,1");  // an empty answer leaves the reply alone
    EXPECT_EQ(script->calls,
              (std::vector<std::string>{
                  "SendReadDll|*IDN?", "GetReceiveCommand", "SendReadDll|:IF:ID?", "GetReceiveCommand"}));
    // Rcv shows the caller's reply text as it stands after the call. The failed query did not
    // change it, so the line carries the answer of the earlier *IDN? query.
    EXPECT_EQ(owner.lines,
              (std::vector<std::wstring>{L"SendQuery(Cmd=:IF:ID?, Rcv=*IDN KX,Kelmar,1) ret=1"}));

    script->replies = {L":STAT:COND 0"};
    std::string narrow;
    EXPECT_EQ(link->SendQueryNarrow(std::string(":STAT:COND?"), narrow, 1), 0);
    EXPECT_EQ(narrow, ":STAT:COND 0");
    EXPECT_EQ(owner.lines.back(), L"SendQuery(Cmd=:STAT:COND?, Rcv=:STAT:COND 0) ret=0");
    // No recovery from the plain query slots.
    EXPECT_TRUE(owner.connection.codes.empty());
}

TEST_F(MqttLink, IsAliveAndDummyQuery) {
    auto link = Make();
    // The marker *IDN may stand anywhere in the reply. A reply without it, such as the KX below,
    // means not alive even though the query itself succeeded.
    script->replies = {L"xx *IDN yy"};
    EXPECT_TRUE(link->IsAlive());
    // A successful query is logged here, so IsAlive runs its query with the log flag set.
    EXPECT_EQ(owner.lines, (std::vector<std::wstring>{L"SendQuery(Cmd=*IDN?, Rcv=xx *IDN yy) ret=0"}));
    script->replies = {L"KX"};
    EXPECT_FALSE(link->IsAlive());
    script->calls.clear();
    // Answers 1 on a bound link too, without a call to the component, so it says nothing about
    // whether the logger is there.
    EXPECT_EQ(link->DummyQuery(), 1);
    EXPECT_TRUE(script->calls.empty());
}

TEST_F(MqttLink, GoodRecoveringQueryMarksTheWindowConnectedOrAnnouncesTheLinkBack) {
    auto link = Make();
    std::wstring reply;
    script->replies = {L"A"};
    EXPECT_EQ(link->SendQueryRecover(L"*IDN?", reply, 0), 0);
    // From state 0 the good query just marks the window connected through SetOnceFlag; no event is
    // stored or posted.
    EXPECT_EQ(owner.connection.state, 1);
    EXPECT_TRUE(owner.posted.empty());

    // State 3 is the one from which a good query announces the link as back: the event index wraps
    // from 9 to 0, the code is stored there, and slot 7 is posted with that index.
    owner.connection.state = 3;
    script->replies = {L"B"};
    EXPECT_EQ(link->SendQueryRecover(L"*IDN?", reply, 0), 0);
    EXPECT_EQ(owner.connection.codes, (std::vector<std::pair<int, int>>{{0, kLinkEventConnected}}));
    EXPECT_EQ(owner.posted, (std::vector<std::pair<int, int>>{{7, 0}}));

    owner.connection.state = 2;  // any other state is left alone
    script->replies = {L"C"};
    EXPECT_EQ(link->SendQueryRecover(L"*IDN?", reply, 0), 0);
    EXPECT_EQ(owner.connection.state, 2);
    EXPECT_EQ(owner.posted.size(), 1u);
}

// No reply is queued in this test, so each query fails and goes into recovery. Event 3 reports the
// loss, then the component is closed, given 1000 ms and opened again; event 1 follows only if Open
// answered 1.
TEST_F(MqttLink, FailedRecoveringQueriesReconnectThroughTheComponent) {
    struct Case {
        const char* slot;
        int32_t openAnswer;
        std::vector<int> events;
    };
    for (const Case& c :
         {Case{"17", 1, {3, 1}}, Case{"20", 1, {3, 1}}, Case{"21", 1, {3, 1}}, Case{"17", 0, {3}}}) {
        // Clears codes, posts and the event index from the round before. Assigning in place keeps
        // the owner's address, and the previous link is already gone.
        owner = FakeOwner();
        auto link = Make();
        script->ints[MqttMethod::Open] = c.openAnswer;
        std::wstring reply;
        int result = -1;
        const std::string slot = c.slot;
        std::string ask = "SendReadDll|:MEAS:OUTP:ACK?";
        if (slot == "17") result = link->SendQueryRecover(L":MEAS:OUTP:ACK?", reply, 0);
        if (slot == "20") result = link->SendQueryTimeout(L":MEAS:OUTP:ACK?", reply, 111, 222, 0);
        if (slot == "21") {
            result = link->SendQueryWaitLine(L":MEAS:OUTP:ACK?", reply, 0);
            ask = "SendReadDllWaitCrLf|:MEAS:OUTP:ACK?";
        }
        // A successful reconnect does not turn the query into a success, and the call list shows
        // that the question is not sent again. The caller has to repeat it.
        EXPECT_EQ(result, 1) << slot;
        std::vector<std::string> expected{ask, "GetReceiveCommand", "Close", "Open"};
        // The component's input is cleaned only on a link that has reopened; after a failed Open
        // the sequence stops.
        if (c.openAnswer == 1) expected.push_back("Clearning");
        EXPECT_EQ(script->calls, expected) << slot;
        EXPECT_EQ(link->pauses, (std::vector<int>{1000})) << slot;
        std::vector<int> events;
        for (auto& e : owner.connection.codes) events.push_back(e.second);
        EXPECT_EQ(events, c.events) << slot;
        EXPECT_EQ(owner.posted.size(), c.events.size()) << slot;
    }
    // The time-outs of slot 20 are only logged.
    owner = FakeOwner();
    auto link = Make();
    std::wstring reply;
    link->SendQueryTimeout(L":A?", reply, 111, 222, 0);
    // The query logs its failure as the very first line, with the untouched empty reply and both
    // time-outs.
    EXPECT_EQ(owner.lines.front(), L"SendQueryTimeout(Cmd=:A?, Rcv=, SendTmout=111, RecvTmout=222) ret=1");
}

TEST_F(MqttLink, NoRecoveryWithoutASlotOrWhileTheFreeRunIsHeld) {
    {
        // The owner finds no connection for slot -1, so the failed query ends after the fetch,
        // without Close or Open.
        auto link = Make(-1);
        std::wstring reply;
        EXPECT_EQ(link->SendQueryRecover(L"*IDN?", reply, 0), 1);
        EXPECT_EQ(script->calls, (std::vector<std::string>{"SendReadDll|*IDN?", "GetReceiveCommand"}));
    }
    // Here the window exists but holds its free run, which suppresses the reconnect and the events
    // alike; the query still returns 1.
    owner.connection.freeRunHeld = true;
    auto link = Make();
    std::wstring reply;
    EXPECT_EQ(link->SendQueryRecover(L"*IDN?", reply, 0), 1);
    EXPECT_EQ(script->calls, (std::vector<std::string>{"SendReadDll|*IDN?", "GetReceiveCommand"}));
    EXPECT_TRUE(owner.posted.empty());
}

TEST_F(MqttLink, ReconnectCloseCleaning) {
    auto link = Make();
    script->ints[MqttMethod::Open] = 2;  // open, but not the 1 a reconnect needs
    // Returns the answer of Open unchanged. Because it is 2 and not 1, no Clearning call follows.
    EXPECT_EQ(link->Reconnect(250), 2);
    EXPECT_EQ(script->calls, (std::vector<std::string>{"Close", "Open"}));
    EXPECT_EQ(link->pauses, (std::vector<int>{250}));

    script->calls.clear();
    script->ints[MqttMethod::Close] = 4;
    EXPECT_EQ(link->Close(), 4);
    // Cleaning turns the component's answer round: 0 becomes 1 for success, and 5 becomes 0 with
    // an extra error line. The plain "Cleaning()" line is written in both cases.
    script->ints[MqttMethod::Clearning] = 0;
    EXPECT_EQ(link->Cleaning(), 1);
    script->ints[MqttMethod::Clearning] = 5;
    EXPECT_EQ(link->Cleaning(), 0);
    EXPECT_EQ(script->calls, (std::vector<std::string>{"Close", "Clearning", "Clearning"}));
    EXPECT_EQ(owner.lines,
              (std::vector<std::wstring>{
                  L"Close() ret=4", L"Cleaning()", L"Cleaning()", L"Cleaning() Error!!(5)"}));
}

TEST_F(MqttLink, DebugLogAlsoTurnsOnTheComponentsOwnLog) {
    // Built directly because Make would already have opened the log and thrown away the calls this
    // test is about.
    TestLink link(&owner, 7, script);
    script->calls.clear();
    link.OpenDebugLog(nullptr, 0);
    EXPECT_TRUE(link.HasDebugLog());
    // The flag is switched on before the path is handed over, and the slot number is part of the
    // file name, which keeps the logs of different slots apart.
    EXPECT_EQ(script->calls,
              (std::vector<std::string>{"SetIsLogOutputFlgReturnString|1",
                                        "SetOutputLogPathReturnString|C:\\logs\\QREMOTE SlaveHandle=7.Log"}));
    // A window that logs nothing (no folder) gets no component log either.
    owner.folder.clear();
    script->calls.clear();
    link.OpenDebugLog(nullptr, 0);
    EXPECT_TRUE(script->calls.empty());
}

}  // namespace
