// Binary blocks over the in-memory transport: header, word, packets, retry, trailer, and the faults of
// a logger that sends garbage, short blocks or lengths no buffer holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "devicelink/dispatch/BinaryBlock.h"
#include "devicelink/dispatch/tests/DispatchRig.h"

using namespace kx;
using namespace kx::test;
using kx::DispatchError;

namespace {

// Makes test bytes in which a shift or a swapped packet shows. The step of 7 alone would repeat
// every 256 bytes; the i / 251 term breaks that: byte 0 is 0, but byte 256 is (1792 + 1) & 0xFF =
// 1.
std::string Pattern(size_t n) {
    std::string bytes(n, '\0');
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// Copies exactly n bytes, zeros included. It checks neither the pointer nor the size, so the
// buffer must hold at least n.
std::string Bytes(const stFunctionParam& out, size_t n) {
    return std::string(reinterpret_cast<const char*>(out.binBuffer), n);
}

// A link that records the size of every binary read.
class CCountingLink : public CQuietLink {
public:
    using CQuietLink::CQuietLink;
    std::vector<uint32_t> reads;
    int ReadBinary(char* buffer, uint32_t& count, int timeoutMs, int logFlag) override {
        // Recorded before the call because count is passed by reference and may come back changed;
        // the tests compare the sizes asked for, not those received.
        reads.push_back(count);
        return CQuietLink::ReadBinary(buffer, count, timeoutMs, logFlag);
    }
};

// Joins a simulated logger, a link and a command layer, with the link already open. Members are
// built in the order they are declared, so logger must stay before link, and link and connection
// before command, which are constructed from them.
struct BlockRig {
    BlockRig() : link(kLinkTcp, nullptr, 0, logger), command(&connection, &link) {
        link.OpenIp(0x7F000001, 8023, 1000);
        command.SetHost(&host);
    }
    CMemoryLogger logger{SimModel::Kelmar};
    CCountingLink link;
    CFakeConnection connection;
    CFakeHost host;
    CQuietCommand command;
    CSimLogger& Logger() { return *logger.Logger(); }
    CLoggerScript& Script() { return logger.Script(); }
};

TEST(BlockHeader, LengthAndWord) {
    // The third argument is the number of word bytes expected after the eight header characters:
    // '#', '6' and a six-character length field.
    auto parse = [](const std::string& bytes, int word) {
        return kx::ParseBlockHeader(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), word);
    };
    EXPECT_EQ(parse("#6000123", 0).length, 123);
    // Any white space before the digits: blanks, tabs, line feeds, carriage returns.
    for (const char* spaced : {"#6   123", "#6\t\t 123", "#6\n  123", "#6\r\n 123", "#6 \v\f123"})
        EXPECT_EQ(parse(spaced, 0).length, 123) << spaced;
    // White space and the sign count towards the six characters. The parser returns a negative
    // length as it is; refusing it is left to the header call, as a later test shows.
    EXPECT_EQ(parse("#6\n -123", 0).length, -123);
    EXPECT_EQ(parse("#6-00005", 0).length, -5);
    EXPECT_EQ(parse("#6000012", 0).valid, true);
    EXPECT_FALSE(parse("X6000123", 0).valid);
    EXPECT_FALSE(parse("#600", 0).valid);
    // The word is read high byte first, so 12 34 gives 0x1234. The string sizes are given
    // explicitly because a zero byte, as in the four-byte case below, would otherwise end the
    // literal early.
    EXPECT_EQ(parse(std::string("#6000001\x12\x34", 10), 2).word, 0x1234);
    // A one-byte word is sign-extended: 0xFF becomes -1, not 255.
    EXPECT_EQ(parse(std::string("#6000001\xFF", 9), 1).word, -1);
    EXPECT_EQ(parse(std::string("#6000001\x80\x00\x00\x01", 12), 4).word, static_cast<int32_t>(0x80000001u));
    EXPECT_FALSE(parse(std::string("#6000001\x01\x02\x03", 11), 3).hasWord);  // read, not used
    // The arguments are the packet size asked for and the bytes still to come. Zero selects 16384,
    // which is also the upper limit, and the result never exceeds the remainder: 100 asked with 40
    // left gives 40.
    EXPECT_EQ(kx::BlockPacketSize(0, 40000), 16384u);
    EXPECT_EQ(kx::BlockPacketSize(20000, 40000), 16384u);
    EXPECT_EQ(kx::BlockPacketSize(100, 40), 40u);
}

TEST(BinaryBlock, StreamBlockInPackets) {
    BlockRig rig;
    const std::string body = Pattern(40000);
    rig.Logger().QueueRecords(body, 100);
    stFunctionParam inp;
    stFunctionParam out;
    ASSERT_EQ(rig.command.FunctionCall(182, &inp, &out), 1);
    EXPECT_EQ(out.binLength, 40000);
    // The header call writes the length to both parameters. The same inp then goes to the body
    // call, which is how that call learns how much to read.
    EXPECT_EQ(inp.binLength, 40000);
    EXPECT_EQ(inp.freeRun, 1);
    std::vector<uint8_t> buffer(40000);
    out.SetBinBuffer(buffer.data(), static_cast<uint32_t>(buffer.size()));
    ASSERT_EQ(rig.command.FunctionCall(184, &inp, &out), 1);
    EXPECT_EQ(Bytes(out, body.size()), body);
    // Eight header bytes, then 40000 bytes with no packet size set: 16384 + 16384 + 7232.
    EXPECT_EQ(rig.link.reads, (std::vector<uint32_t>{8, 16384, 16384, 7232}));
    // One command for two calls: the body call sends nothing and reads on in the answer that the
    // header call began.
    EXPECT_EQ(rig.Script().Received(), std::vector<std::string>{":MEAS:OUTP:DATA?"});
}

TEST(BinaryBlock, OneFailedPacketIsReadOnFromWhereItStopped) {
    BlockRig rig;
    const std::string body = Pattern(20000);
    rig.Logger().QueueRecords(body, 10);
    // The logger stops 100 bytes into the body for longer than a packet read waits.
    rig.Script().Set(":MEAS:OUTP:ACK?", Rule::Stall(8 + 100, 20000, 1));
    stFunctionParam inp;
    stFunctionParam out;
    ASSERT_EQ(rig.command.FunctionCall(173, &inp, &out), 1);
    std::vector<uint8_t> buffer(body.size());
    out.SetBinBuffer(buffer.data(), static_cast<uint32_t>(buffer.size()));
    ASSERT_EQ(rig.command.FunctionCall(174, &inp, &out), 1);
    // The first packet asks for 16384 bytes and gets 100. If the retry wrote at the packet's start
    // again, byte 100 of the pattern (700 & 0xFF = 188) would land where 0 belongs.
    EXPECT_EQ(Bytes(out, body.size()), body);  // not shifted: the retry took the rest of the packet
}

TEST(BinaryBlock, AShortBlockFailsAfterItsOneRetry) {
    BlockRig rig;
    rig.Logger().QueueRecords(Pattern(1000), 1);
    rig.Script().Set(":MEAS:OUTP:ACK?",
                     Rule::Edit([](const std::string& block) { return block.substr(0, 500); }));
    stFunctionParam inp;
    stFunctionParam out;
    // The cut leaves the eight header bytes whole, so this step still succeeds with a length of
    // 1000. Only 492 body bytes follow, and the body call must report that.
    ASSERT_EQ(rig.command.FunctionCall(173, &inp, &out), 1);
    std::vector<uint8_t> buffer(1000);
    out.SetBinBuffer(buffer.data(), static_cast<uint32_t>(buffer.size()));
    EXPECT_EQ(rig.command.FunctionCall(174, &inp, &out), 0);
}

TEST(BinaryBlock, GarbageAndImpossibleLengthsAreRefused) {
    BlockRig rig;
    stFunctionParam inp;
    stFunctionParam out;
    // Not a block: the header step fails with code 2 and drains the link.
    rig.Script().Set(":MEAS:OUTP:ACK?", Rule::Garbage("garbage and more garbage\r\n"));
    // The text does not begin with '#', so no length can be taken from it and the rest of the line
    // cannot be skipped by counting; draining is what brings the link back in step.
    EXPECT_EQ(rig.command.FunctionCall(173, &inp, &out), 0);
    EXPECT_EQ(out.code, 2);
    EXPECT_EQ(rig.command.LastError(), DispatchError::BadBlock);
    stFunctionParam reply;
    // An ordinary query on the same link proves the drain: leftover garbage would be taken for its
    // reply.
    EXPECT_EQ(rig.command.FunctionCall(91, nullptr, &reply), 1);  // nothing stale is left
    EXPECT_EQ(reply.str1, L"1US");

    // A negative length.
    rig.Script().Set(":MEAS:OUTP:ACK?", Rule::Garbage("#6-00005"));
    // This header is well formed and parses to -5, so the refusal comes from the check of the
    // length, not of the format.
    EXPECT_EQ(rig.command.FunctionCall(173, &inp, &out), 0);
    EXPECT_EQ(out.code, 2);

    // More than the caller's buffer holds: refused, never written past it, the rest drained.
    rig.Script().Clear(":MEAS:OUTP:ACK?");
    rig.Logger().QueueRecords(Pattern(64), 1);
    ASSERT_EQ(rig.command.FunctionCall(173, &inp, &out), 1);
    // The filler shows any write. All 16 bytes must survive, so the length of 64 has to be checked
    // before the first packet is read, not when the buffer is full.
    std::vector<uint8_t> small(16, 0xEE);
    out.SetBinBuffer(small.data(), static_cast<uint32_t>(small.size()));
    EXPECT_EQ(rig.command.FunctionCall(174, &inp, &out), 0);
    EXPECT_EQ(rig.command.LastError(), DispatchError::BlockTooLarge);
    EXPECT_EQ(small, std::vector<uint8_t>(16, 0xEE));
    EXPECT_EQ(rig.command.FunctionCall(91, nullptr, &reply), 1);
    // A body without a buffer at all.
    out.SetBinBuffer(nullptr, 0);
    // Set by hand, since no header call precedes this body call; a length above zero with no
    // buffer must fail.
    inp.binLength = 4;
    EXPECT_EQ(rig.command.FunctionCall(184, &inp, &out), 0);
    // A wrong length: the header announces more than comes.
    rig.Logger().QueueRecords(Pattern(10), 1);
    // Overwrites the six length characters after "#6", so 20 bytes are announced while 10 arrive.
    // The header call cannot notice; the body call runs short.
    rig.Script().Set(":MEAS:OUTP:ACK?",
                     Rule::Edit([](std::string block) { return block.replace(2, 6, "000020"); }, 1));
    ASSERT_EQ(rig.command.FunctionCall(173, &inp, &out), 1);
    std::vector<uint8_t> buffer(20);
    out.SetBinBuffer(buffer.data(), 20);
    EXPECT_EQ(rig.command.FunctionCall(174, &inp, &out), 0);
}

TEST(BinaryBlock, TransferBlocksWithWordAndTrailerByModel) {
    BlockRig rig;
    const std::string data = Pattern(30);
    // Records of 3 bytes, so the 30 bytes are ten records. Records 2 to 5 are counted from 1 and
    // include both ends: 4 * 3 = 12 bytes starting at offset 3.
    rig.Logger().SetTransferData(data, 3);
    stFunctionParam inp;
    stFunctionParam out;
    inp.rangeFirst = 2;
    inp.rangeLast = 5;
    ASSERT_EQ(rig.command.FunctionCall(219, &inp, nullptr), 1);
    ASSERT_EQ(rig.command.FunctionCall(220, &inp, &out), 1);
    // In inp, binWord and binTrailer are widths in bytes; in out, the same fields carry the values
    // received.
    EXPECT_EQ(inp.binWord, 2);
    EXPECT_EQ(out.binWord, 2);  // the first record of the range
    EXPECT_EQ(out.binLength, 12);
    std::vector<uint8_t> buffer(12);
    out.SetBinBuffer(buffer.data(), 12);
    ASSERT_EQ(rig.command.FunctionCall(221, &inp, &out), 1);
    EXPECT_EQ(inp.binTrailer, 2);
    EXPECT_EQ(Bytes(out, 12), data.substr(3, 12));
    EXPECT_EQ(out.binTrailer, CSimLogger::Checksum(data.substr(3, 12)));
    // Eight header bytes and the two-byte word come in one read, then the body, then the trailer
    // in a read of its own.
    EXPECT_EQ(rig.link.reads, (std::vector<uint32_t>{10, 12, 2}));

    // Hovra sends no trailer.
    rig.connection.settings.GetRecord()->modelId = 3;
    rig.Logger().SetModelId(3);
    rig.link.reads.clear();
    ASSERT_EQ(rig.command.FunctionCall(220, &inp, &out), 1);
    ASSERT_EQ(rig.command.FunctionCall(221, &inp, &out), 1);
    EXPECT_EQ(inp.binTrailer, 0);
    EXPECT_EQ(rig.link.reads, (std::vector<uint32_t>{10, 12}));

    // A trailer that does not come is no whole block.
    rig.connection.settings.GetRecord()->modelId = 4;
    rig.Logger().SetModelId(4);
    rig.Script().Set(":TRANS:OUTP:DATA?",
                     Rule::Edit([](const std::string& b) { return b.substr(0, b.size() - 1); }));
    ASSERT_EQ(rig.command.FunctionCall(220, &inp, &out), 1);
    // All 12 body bytes arrive and only one of the two trailer bytes is missing, yet the call as a
    // whole fails.
    EXPECT_EQ(rig.command.FunctionCall(221, &inp, &out), 0);

    // The header of the recorded data, and the open and close answers.
    ASSERT_EQ(rig.command.FunctionCall(218, &inp, &out), 1);
    EXPECT_EQ(out.binLength, 4);
    out.SetBinBuffer(buffer.data(), 12);
    ASSERT_EQ(rig.command.FunctionCall(245, &inp, &out), 1);
    EXPECT_EQ(Bytes(out, 4), "HEAD");
    uint8_t answer[3] = {};
    out.SetBinBuffer(answer, 3);
    ASSERT_EQ(rig.command.FunctionCall(223, &inp, &out), 1);
    EXPECT_EQ(answer[0], 1);
    ASSERT_EQ(rig.command.FunctionCall(224, &inp, &out), 1);
    out.SetBinBuffer(answer, 2);
    EXPECT_EQ(rig.command.FunctionCall(223, &inp, &out), 0);  // 3 bytes do not fit in 2
}

TEST(BinaryBlock, LoggerFileInChunks) {
    BlockRig rig;
    const std::string file = Pattern(1000);
    rig.Logger().AddFile("\\SD1\\A.QZV", file);
    stFunctionParam inp;
    stFunctionParam out;
    inp.form = 4;
    inp.str1 = L"\\SD1\\A.QZV";
    ASSERT_EQ(rig.command.FunctionCall(242, &inp, &out), 1);
    EXPECT_EQ(out.str1, inp.str1);
    uint8_t answer[3] = {};
    out.SetBinBuffer(answer, 3);
    ASSERT_EQ(rig.command.FunctionCall(247, &inp, &out), 1);
    // Bit 0 of the third answer byte is the refusal flag. The call's own result only says that an
    // answer was read.
    EXPECT_EQ(answer[2] & 1, 0);  // not refused
    ASSERT_EQ(rig.command.FunctionCall(246, nullptr, &out), 1);
    EXPECT_EQ(out.str1, L"1000");
    std::string copy;
    std::vector<uint8_t> chunk(256);
    // Positions count from 1 and ranges include both ends: 1-256, 257-512, 513-768 and 769-1000.
    // The last would end at 1024 and is cut to the file size.
    for (int first = 1; first <= 1000; first += 256) {
        stFunctionParam request;
        request.rangeFirst = first;
        request.rangeLast = std::min(first + 255, 1000);
        ASSERT_EQ(rig.command.FunctionCall(243, &request, nullptr), 1);
        ASSERT_EQ(rig.command.FunctionCall(244, &request, &out), 1);
        out.SetBinBuffer(chunk.data(), static_cast<uint32_t>(chunk.size()));
        ASSERT_EQ(rig.command.FunctionCall(245, &request, &out), 1);
        // Uses the length received, not the chunk size: the last range brings 232 bytes, and the
        // rest of the buffer still holds the previous chunk.
        copy += Bytes(out, static_cast<size_t>(out.binLength));
    }
    EXPECT_EQ(copy, file);
    EXPECT_EQ(std::count(rig.command.pauses.begin(), rig.command.pauses.end(), 80), 4);  // after each range
    // 9 has bit 0 set, so the check below passes only if the closing answer really overwrote the
    // buffer.
    uint8_t closing[2] = {9, 9};
    out.SetBinBuffer(closing, 2);
    ASSERT_EQ(rig.command.FunctionCall(248, &inp, &out), 1);
    EXPECT_EQ(closing[1] & 1, 0);
    // A file the logger does not have is refused at the open.
    inp.str1 = L"\\SD1\\NONE.QZV";
    // Opening a missing file still returns 1, because the command itself was sent; the refusal
    // appears only in the answer that the next call reads.
    ASSERT_EQ(rig.command.FunctionCall(242, &inp, &out), 1);
    out.SetBinBuffer(answer, 3);
    ASSERT_EQ(rig.command.FunctionCall(247, &inp, &out), 1);
    EXPECT_EQ(answer[2] & 1, 1);
}

TEST(BinaryBlock, CapturedData) {
    BlockRig rig;
    const std::string data = Pattern(40);
    rig.Logger().SetCaptureData(data, 4);
    stFunctionParam inp;
    stFunctionParam out;
    inp.rangeFirst = 2;
    inp.rangeLast = 3;
    // One call sends the range, queries it and reads the body, so the caller cannot know the size
    // beforehand and the data goes to storage inside out. With 4-byte records, 2 to 3 is 8 bytes
    // from offset 4.
    ASSERT_EQ(rig.command.FunctionCall(226, &inp, &out), 1);
    EXPECT_EQ(out.binLength, 8);
    EXPECT_EQ(out.binBuffer, out.binStorage.data());  // sized for the caller
    EXPECT_EQ(Bytes(out, 8), data.substr(4, 8));
    EXPECT_EQ(rig.Script().Received(), (std::vector<std::string>{":CAPT:DATA 2,3", ":CAPT:DATA?"}));
    stFunctionParam head;
    ASSERT_EQ(rig.command.FunctionCall(228, &inp, &head), 1);
    EXPECT_EQ(Bytes(head, 12), "CAPTURE HEAD");
    rig.Logger().SetCaptureData({}, 4);
    EXPECT_EQ(rig.command.FunctionCall(228, &inp, &head), 0);  // an empty capture: no body read
}

TEST(BinaryBlock, StreamFamiliesAndTheCountedWord) {
    BlockRig rig;
    stFunctionParam inp;
    stFunctionParam out;
    std::vector<uint8_t> buffer(64);
    rig.Logger().QueueRecords(Pattern(12), 3);
    ASSERT_EQ(rig.command.FunctionCall(183, &inp, &out), 1);
    EXPECT_EQ(out.binWord, 3);
    // The header's length covers the word as well, so the word's bytes are taken off and 12 bytes
    // of data remain for the body call.
    EXPECT_EQ(out.binLength, 12);  // the word is counted in the announced length
    EXPECT_EQ(inp.binLength, 12);
    out.SetBinBuffer(buffer.data(), 64);
    ASSERT_EQ(rig.command.FunctionCall(184, &inp, &out), 1);
    struct Pair {
        int header;
        int body;
        const char* family;
    };
    // Several headers share a body call: 189 serves both 188 and 200, and 174 serves 175 here as
    // it serves 173 elsewhere. The family text selects which query the queued records answer.
    for (const Pair& p :
         {Pair{188, 189, "DATA:"}, Pair{202, 203, "MINMAX:"}, Pair{175, 174, ""}, Pair{200, 189, "DATA:"}}) {
        SCOPED_TRACE(p.header);
        rig.Logger().QueueRecords("wxyz", 1, p.family);
        ASSERT_EQ(rig.command.FunctionCall(p.header, &inp, &out), 1);
        out.SetBinBuffer(buffer.data(), 64);
        ASSERT_EQ(rig.command.FunctionCall(p.body, &inp, &out), 1);
        EXPECT_EQ(Bytes(out, 4), "wxyz");
    }
    EXPECT_EQ(rig.Script().Received().back(), ":MEAS:OUTP:DATA:RETR?");
}

TEST(BinaryBlock, AcknowledgeBlockWordsAndBounds) {
    BlockRig rig;
    std::string block(40, '\0');
    block[0] = 0x12;
    block[1] = 0x34;
    block[2] = 0x56;
    block[3] = 0x78;
    block[4] = static_cast<char>(0x80);
    block[5] = static_cast<char>(0xFF);
    rig.Logger().QueueRecords(block, 1);
    stFunctionParam inp;
    stFunctionParam out;
    ASSERT_EQ(rig.command.FunctionCall(173, &inp, &out), 1);
    std::vector<uint8_t> buffer(40);
    out.SetBinBuffer(buffer.data(), 40);
    // The number of leading 16-bit words to turn from high byte first into the machine's own
    // order.
    inp.form = 2;
    ASSERT_EQ(rig.command.FunctionCall(340, &inp, &out), 1);
    uint16_t words[3];
    // Copied out instead of read through a cast pointer, as a byte buffer promises neither
    // alignment nor the right type for uint16_t.
    std::memcpy(words, buffer.data(), sizeof words);
    EXPECT_EQ(words[0], 0x1234);
    EXPECT_EQ(words[1], 0x5678);
    EXPECT_EQ(buffer[4], 0x80);  // beyond inp.form: as read
    // More words than the block holds are bounded by it.
    rig.Logger().QueueRecords(block, 1);
    ASSERT_EQ(rig.command.FunctionCall(173, &inp, &out), 1);
    out.SetBinBuffer(buffer.data(), 40);
    // 1000 words would be 2000 bytes; conversion has to stop at the 20 words of the 40-byte block,
    // and the call still succeeds.
    inp.form = 1000;
    EXPECT_EQ(rig.command.FunctionCall(340, &inp, &out), 1);
    // Fewer than 40 bytes.
    rig.Logger().QueueRecords(block.substr(0, 20), 1);
    ASSERT_EQ(rig.command.FunctionCall(173, &inp, &out), 1);
    out.SetBinBuffer(buffer.data(), 40);
    EXPECT_EQ(rig.command.FunctionCall(340, &inp, &out), 0);
    out.SetBinBuffer(buffer.data(), 39);
    EXPECT_EQ(rig.command.FunctionCall(340, &inp, &out), 0);  // a buffer too small for the block
}

TEST(BinaryBlock, PacketDumpsOnlyInDebugModeAndNotForAStoppedFreeRunLog) {
    BlockRig rig;
    rig.host.debugMode = 1;
    rig.Logger().AddFile("\\A", "abc");
    stFunctionParam inp;
    stFunctionParam out;
    inp.str1 = L"\\A";
    ASSERT_EQ(rig.command.FunctionCall(242, &inp, nullptr), 1);
    inp.rangeFirst = 1;
    inp.rangeLast = 3;
    ASSERT_EQ(rig.command.FunctionCall(243, &inp, nullptr), 1);
    ASSERT_EQ(rig.command.FunctionCall(244, &inp, &out), 1);
    uint8_t buffer[8];
    out.SetBinBuffer(buffer, sizeof buffer);
    ASSERT_EQ(rig.command.FunctionCall(245, &inp, &out), 1);
    ASSERT_FALSE(rig.connection.log.empty());
    EXPECT_EQ(rig.connection.log.back(), L"FunctionCall_ReadBinary(Packet=3, 61 62 63)\n");
    // Taken after the one expected dump, so an unchanged count at the end proves that neither of
    // the later body reads added a line.
    const size_t lines = rig.connection.log.size();
    // A stream body (log flag 0) writes no dump; nor a stream read while "FreeRunLog stop" is checked.
    rig.Logger().QueueRecords("abcd", 1);
    ASSERT_EQ(rig.command.FunctionCall(173, &inp, &out), 1);
    ASSERT_EQ(rig.command.FunctionCall(174, &inp, &out), 1);
    rig.connection.freeRunLogStopped = true;
    // The same body call wrote a dump above; what differs now is the stopped state of the
    // connection together with this mark for a stream read.
    inp.freeRun = 1;
    ASSERT_EQ(rig.command.FunctionCall(244, &inp, &out), 1);
    ASSERT_EQ(rig.command.FunctionCall(245, &inp, &out), 1);
    EXPECT_EQ(rig.connection.log.size(), lines);
}

}  // namespace
