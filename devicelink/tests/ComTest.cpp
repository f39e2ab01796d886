// COM link against a pseudo-terminal pair mapped as two COM ports; the far port plays the logger.
#include <gtest/gtest.h>

#include <chrono>

#include "devicelink/DevIo.h"
#include "devicelink/win/DevIoCom.h"
#include "tests/common/WaitFor.h"

using namespace kx;

namespace {

constexpr int kLinkPort = 17;
constexpr int kLoggerPort = 18;

long long ElapsedMs(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since)
        .count();
}

class ComTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!logger.Open(kLoggerPort)) {
            GTEST_SKIP() << "COM" << kLoggerPort
                         << " is not mapped (socat missing or the fixture did not run)";
        }
    }
    // What the logger side receives: waits (bounded) until `wanted` bytes are there, then takes
    // whatever else follows within a short silence, so that extra bytes show too.
    std::string Drain(size_t wanted) {
        std::string got;
        char buffer[256];  // small: a read waits 1 ms per byte wanted on top of the time-out
        const auto deadline = std::chrono::steady_clock::now() + kx::test::kWaitLimit;
        for (;;) {
            const bool waiting = got.size() < wanted && std::chrono::steady_clock::now() < deadline;
            uint32_t count = sizeof buffer;
            if (logger.Read(buffer, count, waiting ? 1000 : 300) == 0)
                got.append(buffer, count);
            else if (!waiting)
                break;
        }
        return got;
    }
    CDevIoCom logger;
};

}  // namespace

TEST_F(ComTest, QueryAndCommand) {
    CDevIoEx link(kLinkCom, nullptr, 0);
    ASSERT_EQ(link.OpenComRetry(kLinkPort, 3), 1);
    uint32_t count = 17;
    ASSERT_EQ(logger.Write("KX,SIM,COM,1.00\r\n", count, 1000), 0);  // already waiting in the line
    std::wstring reply;
    EXPECT_EQ(link.SendQuery("*IDN?", reply, 0), 0);
    EXPECT_EQ(reply, L"KX,SIM,COM,1.00");
    EXPECT_EQ(link.SendCommand(":STAT:REM OFF", 0), 0);
    const std::string sent = "*IDN?\r\n:STAT:REM OFF\r\n";
    EXPECT_EQ(Drain(sent.size()), sent);
}

TEST_F(ComTest, LongAndBinaryWritesGoOutWhole) {
    CDevIo link(kLinkCom);
    ASSERT_EQ(link.OpenCom(kLinkPort), 1);
    std::string data(1700, 'x');
    for (size_t i = 0; i < data.size(); i += 7) data[i] = '\0';
    uint32_t count = static_cast<uint32_t>(data.size());
    EXPECT_EQ(link.WriteRaw(data.data(), count, 2000), 0);
    EXPECT_EQ(count, 1700u);
    EXPECT_EQ(Drain(data.size()), data);
}

TEST_F(ComTest, SilenceAndCleaning) {
    CDevIoEx link(kLinkCom, nullptr, 0);
    ASSERT_EQ(link.OpenCom(kLinkPort), 1);
    char buffer[16];
    uint32_t count = 10;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(link.ReadRaw(buffer, count, 100), kComNoByte);
    EXPECT_EQ(count, 0u);
    EXPECT_GE(ElapsedMs(start), 90);

    uint32_t stale = 12;
    ASSERT_EQ(logger.Write("stale reply\n", stale, 1000), 0);
    // Wait for the stale reply to reach the link: its first byte, read with a long time-out.
    count = 1;
    ASSERT_EQ(link.ReadRaw(buffer, count, 20000), 0);
    ASSERT_EQ(count, 1u);
    start = std::chrono::steady_clock::now();
    EXPECT_EQ(link.Cleaning(), 1);
    EXPECT_GE(ElapsedMs(start), 400);  // four silent reads of 100 ms
    count = 10;
    EXPECT_EQ(link.ReadRaw(buffer, count, 50), kComNoByte);
}

TEST_F(ComTest, MissingPortKeepsItsError) {
    CDevIo link(kLinkCom);
    EXPECT_EQ(link.OpenComRetry(99, 2), 0);
    uint32_t count = 3;
    EXPECT_EQ(link.WriteRaw("abc", count, 100), ERROR_FILE_NOT_FOUND);
    char buffer[4];
    count = 4;
    EXPECT_EQ(link.ReadRaw(buffer, count, 100), kComNoByte);
}

TEST_F(ComTest, ReconnectByStoredPort) {
    CDevIoEx link(kLinkCom, nullptr, 0);
    ASSERT_EQ(link.OpenCom(kLinkPort), 1);
    EXPECT_EQ(link.Reconnect(0), 1);
    EXPECT_TRUE(link.IsOpen());
    EXPECT_EQ(link.Port(), kLinkPort);
}
