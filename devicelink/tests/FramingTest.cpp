// Line framing over a scripted transport: reply shapes, command limits, re-reads, binary reads.
#include <gtest/gtest.h>

#include "devicelink/tests/FakeTransports.h"

using namespace kx;
using namespace kx::test;

namespace {

struct Fixture {
    CFakeFactory factory;
    CQuiet<CDevIoEx> link{kLinkTcp, nullptr, -1, factory};
    StreamScript& script() { return factory.socket->script; }
};

struct ReplyCase {
    const char* name;
    std::vector<ReadStep> steps;
    int result;
    std::string reply;
    int reads;      // ReadRaw calls, -1: not checked
    int noLfLines;  // "ReadLn No LF" diagnostics
};

std::string Chars(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>('A' + i % 26));
    return s;
}

}  // namespace

TEST(Framing, ReplyShapes) {
    const std::string k2047 = Chars(2047);
    const std::string k5000 = Chars(5000);
    const std::vector<ReplyCase> cases = {
        {"plain line", {{"OK\r\n"}}, 0, "OK", 4, 0},
        {"LF only ends the line", {{"OK\n"}}, 0, "OK", 3, 0},
        {"empty line is a failure", {{"\r\n"}}, kLinkEmptyReply, "", 2, 0},
        {"CR only, then silence", {{"\r"}}, kLinkTimedOut, "", 5, 0},
        {"silence: four reads, no resend", {}, kLinkTimedOut, "", 4, 0},
        {"peer gone: nothing four times",
         {{"", 0, true}, {"", 0, true}, {"", 0, true}, {"", 0, true}},
         kLinkEmptyReply,
         "",
         4,
         0},
        {"joined pieces of one line", {{"12"}, {"3,4"}, {"5\r\n"}}, 0, "123,45", -1, 0},
        {"re-reads after two errors", {{"", 10054}, {"", 258}, {"OK\r\n"}}, 0, "OK", 6, 0},
        {"fourth error is returned",
         {{"", 10054}, {"", 10054}, {"", 10054}, {"", 10060}, {"OK\r\n"}},
         10060,
         "",
         4,
         0},
        {"NUL ends the line", {{std::string("AB\0CD\n", 6)}}, 0, "AB", 3, 0},
        {"exactly 2047 characters", {{k2047 + "\r\n"}}, 0, k2047, -1, 1},
        {"5000 characters in three pieces", {{k5000 + "\r\n"}}, 0, k5000, -1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        CDiagnosticsCapture log;
        for (const auto& s : c.steps) f.script().reads.push_back(s);
        std::string reply = "stale";
        EXPECT_EQ(f.link.SendQuery(":IF:ID?", reply, 1000, 1000), c.result);
        EXPECT_EQ(reply, c.reply);
        EXPECT_EQ(f.script().written, ":IF:ID?\r\n");
        if (c.reads >= 0) {
            EXPECT_EQ(f.script().readCalls, c.reads);
        }
        EXPECT_EQ(log.Count("ReadLn No LF"), c.noLfLines);
    }
}

TEST(Framing, QueryLogsRetriesAndPausesTwice) {
    Fixture f;
    CDiagnosticsCapture log;
    f.script().QueueError(10054);
    f.script().Queue("OK\r\n");
    std::string reply;
    EXPECT_EQ(f.link.SendQuery("*IDN?", reply, 1000, 1000), 0);
    EXPECT_EQ(f.link.pauses, (std::vector<int>{5, 5}));
    ASSERT_EQ(log.entries.size(), 3u);  // transport error, read error, retry
    EXPECT_EQ(log.entries[1].message, "nErr 10054");
    EXPECT_EQ(log.entries[2].message, "Retry count 0");
}

TEST(Framing, CommandLimits) {
    for (const size_t length : {size_t{0}, size_t{1}, size_t{510}}) {
        Fixture f;
        const std::string command = Chars(length);
        EXPECT_EQ(f.link.SendCommand(command), 0);
        EXPECT_EQ(f.script().written, command + "\r\n");
        EXPECT_EQ(f.link.pauses, std::vector<int>{5});
    }
    {
        // Longer commands are refused whole: a cut command would set something else.
        Fixture f;
        CDiagnosticsCapture log;
        EXPECT_EQ(f.link.SendCommand(Chars(600)), kLinkLineTooLong);
        EXPECT_EQ(f.script().written, "");
        EXPECT_EQ(log.Count("SendCommand WriteLn"), 1);
    }
    {
        Fixture f;
        f.script().Queue("X\n");
        std::string reply;
        EXPECT_EQ(f.link.SendQuery(Chars(2046), reply, 10, 10), 0);
        EXPECT_EQ(f.script().written.size(), 2048u);
    }
    {
        Fixture f;
        std::string reply = "kept";
        EXPECT_EQ(f.link.SendQuery(Chars(2047), reply, 10, 10), kLinkLineTooLong);
        EXPECT_EQ(f.script().written, "");
    }
}

TEST(Framing, WriteLnInPiecesErrorsAndStalls) {
    {
        Fixture f;
        f.script().writeChunk = 3;
        EXPECT_EQ(f.link.WriteLn(":STAT:REM OFF\r\n", 100, 10), 0);
        EXPECT_EQ(f.script().written, ":STAT:REM OFF\r\n");
        EXPECT_EQ(f.script().writeCalls, 5);
    }
    {
        Fixture f;
        EXPECT_EQ(f.link.WriteLn("ABCDEF", 3, 10), 0);  // maximum before the NUL
        EXPECT_EQ(f.script().written, "ABC");
        EXPECT_EQ(f.link.WriteLn("", 3, 10), 0);
        EXPECT_EQ(f.script().writeCalls, 1);
    }
    {
        Fixture f;
        CDiagnosticsCapture log;
        f.script().writeChunk = 2;
        f.script().writeResults = {0, 10054};
        EXPECT_EQ(f.link.SendCommand("ABCD"), 10054);
        ASSERT_EQ(log.entries.size(), 2u);
        EXPECT_EQ(log.entries[0].function, "WriteLn Error");
        EXPECT_EQ(log.entries[0].message, "CD\r\n");
        EXPECT_EQ(log.entries[1].message, "ABCD nErr 10054");
        EXPECT_EQ(f.link.pauses, std::vector<int>{5});  // the pause follows failures too
    }
    {
        Fixture f;
        f.script().writeStalls = true;
        EXPECT_EQ(f.link.WriteLn("ABC", 3, 10), kLinkWriteStalled);
        EXPECT_EQ(f.script().writeCalls, 1);
    }
}

TEST(Framing, ReadLnPieceFillsBuffer) {
    Fixture f;
    f.script().Queue("ABCDEFGH\r\n");
    char buffer[8];
    uint32_t size = 5;
    int continues = 0;
    EXPECT_EQ(f.link.ReadLinePiece(buffer, size, continues, 10), 0);
    EXPECT_EQ(continues, 1);
    EXPECT_EQ(size, 5u);
    EXPECT_STREQ(buffer, "ABCDE");
    size = 5;
    EXPECT_EQ(f.link.ReadLinePiece(buffer, size, continues, 10), 0);
    EXPECT_EQ(continues, 0);
    EXPECT_STREQ(buffer, "FGH");
    // A piece of no characters stores only the NUL and reads nothing.
    f.script().Queue("IJ\r\n");
    buffer[1] = 'x';
    size = 0;
    EXPECT_EQ(f.link.ReadLinePiece(buffer, size, continues, 10), 0);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], 'x');
    EXPECT_EQ(f.script().reads.size(), 1u);
}

TEST(Framing, ReadBinary) {
    {
        Fixture f;
        f.script().Queue("0123");
        f.script().reads.push_back({"45", 10054});  // an error that came with bytes is passed over
        f.script().Queue("6789");
        char buffer[16] = {};
        uint32_t count = 10;
        EXPECT_EQ(f.link.ReadBinary(buffer, count, 10), 0);
        EXPECT_EQ(count, 10u);
        EXPECT_EQ(std::string(buffer, 10), "0123456789");
    }
    {
        Fixture f;
        CDiagnosticsCapture log;
        f.script().Queue("01");
        char buffer[16];
        uint32_t count = 10;
        EXPECT_EQ(f.link.ReadBinary(buffer, count, 10), kLinkTimedOut);
        EXPECT_EQ(count, 2u);
        EXPECT_EQ(log.Count("ReadBinary Retry"), 1);
    }
    {
        Fixture f;
        f.script().Queue("01");
        f.script().QueueNothing();
        char buffer[16];
        uint32_t count = 10;
        EXPECT_EQ(f.link.ReadBinary(buffer, count, 10), kLinkReadStalled);
        EXPECT_EQ(count, 2u);
    }
    {
        Fixture f;
        char buffer[4];
        uint32_t count = 0;
        EXPECT_EQ(f.link.ReadBinary(buffer, count, 10), 0);
        EXPECT_EQ(f.script().readCalls, 0);
    }
}

TEST(Framing, DummyQueryAndIsAlive) {
    {
        Fixture f;
        f.script().Queue("A\r\n");
        EXPECT_EQ(f.link.DummyQuery(), 1);
        EXPECT_EQ(f.script().written, "*IDN?\r\n");
    }
    {
        Fixture f;
        for (int i = 0; i < 4; ++i) f.script().Queue("\r\n");
        EXPECT_EQ(f.link.DummyQuery(), 0);
        EXPECT_EQ(f.script().writeCalls, 4);
        EXPECT_EQ(f.link.pauses, (std::vector<int>{100, 100, 100, 100}));
    }
    {
        Fixture f;
        f.script().Queue("xx*IDNyy\r\n");
        EXPECT_TRUE(f.link.IsAlive());
    }
    {
        Fixture f;
        f.script().Queue("KX,1234\r\n");
        EXPECT_FALSE(f.link.IsAlive());
    }
}

TEST(Framing, CleaningByKind) {
    {
        Fixture f;
        f.script().Queue("stale\r\n");
        EXPECT_EQ(f.link.Cleaning(), 1);
        EXPECT_TRUE(f.script().reads.empty());
        EXPECT_EQ(f.script().readCalls, 0);  // no network read
    }
    {
        CFakeFactory factory;
        CQuiet<CDevIoEx> link(kLinkCom, nullptr, 0, factory);
        auto& s = factory.com->script;
        s.silenceCode = kComNoByte;
        s.Queue("0123456789abc");
        s.QueueNothing();
        s.Queue("x");
        EXPECT_EQ(link.Cleaning(), 1);
        EXPECT_TRUE(s.reads.empty());
        // 10, 3 bytes, nothing, 1 byte, then four silent reads.
        EXPECT_EQ(s.readCalls, 8);
    }
    {
        CFakeFactory factory;
        CQuiet<CDevIoEx> link(kLinkUsb, nullptr, 0, factory);
        auto& s = factory.usb->script;
        s.Queue("line one\r\n0123456789012\r\n");
        EXPECT_EQ(link.Cleaning(), 1);
        EXPECT_TRUE(s.reads.empty());
    }
    {
        // Kinds without a byte stream drop nothing: UDP keeps its datagrams, an unknown kind reads nothing.
        CFakeFactory factory;
        CQuiet<CDevIoEx> udp(kLinkUdp, nullptr, -1, factory);
        factory.socket->script.Queue("answer");
        CQuiet<CDevIoEx> unknown(7, nullptr, 0, factory);
        EXPECT_EQ(udp.Cleaning(), 1);
        EXPECT_EQ(unknown.Cleaning(), 1);
        EXPECT_EQ(factory.socket->script.reads.size(), 1u);
        EXPECT_EQ(factory.usb->script.readCalls, 0);
    }
}
