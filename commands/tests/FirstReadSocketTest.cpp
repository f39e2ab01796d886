// The first read of a logger over the program's TCP transport against the simulated logger on
// loopback: from the link to "ready". Prints the wall time and the number of exchanges (the read is
// dominated by exchanges, so the figure is their count times the loopback round trip).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "commands/tests/CommandRig.h"
#include "commands/tests/FirstReadHost.h"
#include "tests/common/WaitFor.h"
#include "tests/loggersim/LoggerSim.h"

using namespace kx::test;

TEST(FirstReadSocket, FromTheLinkToReadyOverTcp) {
    CLoggerSim sim{SimModel::Kelmar};
    CDevIoEx link(kx::kLinkTcp, nullptr, 0);
    ASSERT_EQ(link.OpenIp(CLoggerSim::kLoopback, sim.Port(), 5000), 1);
    CFakeSlaveTable table;
    CDeviceCommand dispatcher(&table, &link);
    table.settings.reset(MakeSettings(kx::kModelKelmar, {{2}, {2}, {4, 2}, {4, 3}}));
    table.dispatcher = &dispatcher;
    std::unique_ptr<CSlaveCommand> command(CreateSlaveCommand(kx::kModelKelmar, 160, 3, &table));
    CFakeFirstReadHost host;
    host.linkKind = 0;
    command->SetFirstReadHost(&host);

    sim.Script().ClearReceived();
    const auto start = std::chrono::steady_clock::now();
    CSlaveCommand::SlaveCommandFirstReadThreadProc(command.get());
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The last line needs no answer: the logger's thread may take it after the read has returned.
    EXPECT_TRUE(WaitFor([&] {
        const auto lines = sim.Script().Received();
        return !lines.empty() && lines.back() == ":STAT:RLOCK:CAN";
    }));
    const auto received = sim.Script().Received();

    EXPECT_EQ(host.statuses, (std::vector<std::pair<int, int>>{{0, 1}, {0, 4}}));
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.front(), "*IDN?");
    EXPECT_EQ(received.back(), ":STAT:RLOCK:CAN");
    std::printf(
        "first read over loopback TCP: %.1f ms, %zu exchanges, %.3f ms per exchange, %d channels, send delay "
        "%d ms\n",
        ms,
        received.size(),
        ms / static_cast<double>(received.size()),
        static_cast<int>(table.settings->GetRecord()->channelCount),
        static_cast<int>(link.Timeouts().SendDelay));
    command.reset();
}
