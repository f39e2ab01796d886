// The dispatcher over the program's TCP transport against the simulated logger on loopback: settings,
// stream blocks, logger-file chunks, a logger that hangs up inside a block, and the query rate.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "devicelink/dispatch/tests/DispatchRig.h"
#include "tests/loggersim/LoggerSim.h"

using namespace kx;
using namespace kx::test;

namespace {

// The order of the members matters: the simulator must exist before the link dials its port, and
// the dispatcher is built last because it takes the addresses of the connection and the link.
// Destruction runs the other way, so neither pointer outlives its target. A fatal gtest assertion
// cannot be used in a constructor, so the result of the open is kept in a flag that each test
// asserts first.
struct SocketRig {
    SocketRig() : link(kLinkTcp, nullptr, 0), command(&connection, &link) {
        opened = link.OpenIp(CLoggerSim::kLoopback, sim.Port(), 5000) == 1;
    }
    CLoggerSim sim{SimModel::Kelmar};
    CDevIoEx link;
    CFakeConnection connection;
    CDeviceCommand command;
    bool opened = false;
};

// The i / 509 term shifts the sequence, which would otherwise repeat every 256 bytes: byte 0 is 0,
// while byte 512 is (6656 + 1) & 0xFF = 1. A block copied to the wrong offset therefore shows up
// in the comparison. The whole pattern repeats after 509 * 256 = 130304 bytes, more than any
// length used here.
std::string Pattern(size_t n) {
    std::string bytes(n, '\0');
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 13 + i / 509) & 0xFF);
    return bytes;
}

TEST(DispatchSocket, SettingsRoundTrip) {
    SocketRig rig;
    ASSERT_TRUE(rig.opened);
    stFunctionParam inp;
    stFunctionParam out;
    inp.form = 4;
    inp.code = 12;
    // With both records given, the set is followed by its query, so out holds what the logger
    // answers and not a copy of inp.
    ASSERT_EQ(rig.command.FunctionCall(91, &inp, &out), 1);
    EXPECT_EQ(out.code, 12);
    EXPECT_EQ(rig.sim.Logger()->Value(":DATA:SAMP"), "1MS");
    ASSERT_EQ(rig.command.FunctionCall(249, nullptr, &out), 1);
    EXPECT_EQ(out.str2.rfind(L":IF:ID 1;IP 192,168,0,10;", 0), 0u);
    // The record is reused, so the old text is cleared and the next check sees what id 7 wrote.
    out.str1.clear();
    ASSERT_EQ(rig.command.FunctionCall(7, nullptr, &out), 1);
    EXPECT_EQ(out.str1, L"KX,Kelmar,K0005678,1.71");
}

TEST(DispatchSocket, StreamBlockOverTcp) {
    SocketRig rig;
    ASSERT_TRUE(rig.opened);
    const std::string body = Pattern(100000);
    rig.sim.Logger()->QueueRecords(body, 1000);
    stFunctionParam inp;
    stFunctionParam out;
    // Id 173 reports the length of the waiting block and id 174 then fetches its bytes into the
    // buffer set in between.
    ASSERT_EQ(rig.command.FunctionCall(173, &inp, &out), 1);
    ASSERT_EQ(out.binLength, 100000);
    std::vector<uint8_t> buffer(body.size());
    out.SetBinBuffer(buffer.data(), static_cast<uint32_t>(buffer.size()));
    ASSERT_EQ(rig.command.FunctionCall(174, &inp, &out), 1);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), body);
    stFunctionParam status;
    ASSERT_EQ(rig.command.FunctionCall(178, nullptr, &status), 1);
    // The 1000 given to QueueRecords above comes back as the handle.
    EXPECT_EQ(status.int2, 1000);
}

TEST(DispatchSocket, LoggerFileInChunksOverTcp) {
    SocketRig rig;
    ASSERT_TRUE(rig.opened);
    const std::string file = Pattern(70000);
    rig.sim.Logger()->AddFile("\\SD1\\B.QZV", file);
    stFunctionParam inp;
    stFunctionParam out;
    inp.form = 4;
    inp.str1 = L"\\SD1\\B.QZV";
    ASSERT_EQ(rig.command.FunctionCall(242, &inp, &out), 1);
    uint8_t answer[3] = {};
    out.SetBinBuffer(answer, 3);
    ASSERT_EQ(rig.command.FunctionCall(247, &inp, &out), 1);
    std::string copy;
    std::vector<uint8_t> chunk(32768);
    // Ranges count from 1 and include both ends: 1 to 32768, 32769 to 65536, then 65537 to 70000.
    for (int first = 1; first <= 70000; first += 32768) {
        stFunctionParam request;
        request.rangeFirst = first;
        request.rangeLast = std::min(first + 32767, 70000);
        ASSERT_EQ(rig.command.FunctionCall(243, &request, nullptr), 1);
        ASSERT_EQ(rig.command.FunctionCall(244, &request, &out), 1);
        out.SetBinBuffer(chunk.data(), static_cast<uint32_t>(chunk.size()));
        ASSERT_EQ(rig.command.FunctionCall(245, &request, &out), 1);
        // The length comes from the answer, not from the buffer: the last chunk fills just 4464 of
        // its 32768 bytes.
        copy.append(reinterpret_cast<const char*>(chunk.data()), static_cast<size_t>(out.binLength));
    }
    EXPECT_EQ(copy, file);
    // A logger that goes slow inside a packet is waited for.
    rig.sim.Logger()->QueueRecords(Pattern(5000), 1);
    rig.sim.Script().Set(":MEAS:OUTP:ACK?", Rule::Stall(8 + 2000, 300, 1));
    ASSERT_EQ(rig.command.FunctionCall(173, &inp, &out), 1);
    out.SetBinBuffer(chunk.data(), static_cast<uint32_t>(chunk.size()));
    EXPECT_EQ(rig.command.FunctionCall(174, &inp, &out), 1);
}

TEST(DispatchSocket, ALoggerThatHangsUpInsideABlock) {
    SocketRig rig;
    ASSERT_TRUE(rig.opened);
    rig.sim.Logger()->QueueRecords(Pattern(4000), 10);
    // Id 173 still succeeds, so the reader of the body expects 4000 bytes, gets 1000 and then
    // meets the closed connection.
    Rule cut = Rule::Edit([](const std::string& block) { return block.substr(0, 1000); }, 1);
    cut.closeAfter = true;
    rig.sim.Script().Set(":MEAS:OUTP:ACK?", cut);
    stFunctionParam inp;
    stFunctionParam out;
    ASSERT_EQ(rig.command.FunctionCall(173, &inp, &out), 1);
    std::vector<uint8_t> buffer(4000);
    out.SetBinBuffer(buffer.data(), 4000);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(rig.command.FunctionCall(174, &inp, &out), 0);
    // The closed connection ends the read at once, not after the packet time-outs.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(9));
}

// With the link's fixed pause of twice SendDelay per query (5 ms each on wired LAN), and without it.
TEST(DispatchSocket, QueriesPerSecond) {
    SocketRig rig;
    ASSERT_TRUE(rig.opened);
    stFunctionParam out;
    constexpr int kQueries = 300;
    // The list is built before the body first runs, so its first value is the link's own delay
    // even though the loop overwrites that setting.
    for (int sendDelay : {rig.link.Timeouts().SendDelay, 0}) {
        rig.link.Timeouts().SendDelay = sendDelay;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kQueries; ++i) ASSERT_EQ(rig.command.FunctionCall(91, nullptr, &out), 1);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf(
            "dispatcher queries against the simulated logger on loopback, SendDelay %d ms: %.0f per second "
            "(%d in %.2f s)\n",
            sendDelay,
            kQueries / seconds,
            kQueries,
            seconds);
        // Each run gets its own key, because gtest keeps just the last value recorded under a
        // repeated one. The rate is reported, not asserted.
        RecordProperty(sendDelay ? "queries_per_second" : "queries_per_second_without_pauses",
                       static_cast<int>(kQueries / seconds));
    }
}

}  // namespace
