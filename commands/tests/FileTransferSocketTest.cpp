// Copies of logger files to PC files over the program's TCP transport against the simulated logger's
// file system on loopback, with the logger dropping the link in the Nth block.
#include <gtest/gtest.h>

#include "commands/tests/CommandRig.h"
#include "core/util/FileIo.h"
#include "core/util/tests/TempFiles.h"
#include "tests/loggersim/LoggerSim.h"

using namespace kx::test;

namespace {

struct SocketCommandRig {
    SocketCommandRig() : link(kx::kLinkTcp, nullptr, 0), dispatcher(&table, &link) {
        opened = link.OpenIp(CLoggerSim::kLoopback, sim.Port(), 5000) == 1;
        table.settings.reset(MakeSettings(kx::kModelKelmar, {{2}, {2}, {4, 2}, {4, 3}}));
        table.dispatcher = &dispatcher;
        command.reset(CreateSlaveCommand(kx::kModelKelmar, 160, 3, &table));
    }
    ~SocketCommandRig() { command.reset(); }
    CLoggerSim sim{SimModel::Kelmar};
    CDevIoEx link;
    CFakeSlaveTable table;
    CDeviceCommand dispatcher;
    std::unique_ptr<CSlaveCommand> command;
    bool opened = false;
};

std::string Pattern(size_t n) {
    std::string bytes(n, '\0');
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 13 + i / 509) & 0xFF);
    return bytes;
}

}  // namespace

TEST(FileTransferSocket, BrowserCopyOverTcp) {
    SocketCommandRig rig;
    ASSERT_TRUE(rig.opened);
    TempFolder folder;
    const std::string file = Pattern(700000);
    rig.sim.Logger()->AddFile("\\SD1\\DATA0002.QZV", file);
    rig.link.Timeouts().TransferBlockSize = 256000;
    const std::wstring target = folder.File(L"DATA0002.QZV");
    ASSERT_EQ(rig.command->TransferFileToPc(L"\\SD1\\DATA0002.QZV", target, nullptr, nullptr), 1);
    EXPECT_EQ(ReadBytes(target), file);
    // The logger drops the link in the third block: no copy, no PC file.
    rig.sim.Script().Set(":FILE:TRANS:OUTP?", Rule::Nth(3, Rule::HangUp()));
    const std::wstring failed = folder.File(L"failed.QZV");
    EXPECT_EQ(rig.command->TransferFileToPc(L"\\SD1\\DATA0002.QZV", failed, nullptr, nullptr), 0);
    EXPECT_FALSE(kx::Exists(failed));
}

TEST(FileTransferSocket, RetryingCopyReconnectsAndResumes) {
    SocketCommandRig rig;
    ASSERT_TRUE(rig.opened);
    TempFolder folder;
    const std::string file = Pattern(900000);
    rig.sim.Logger()->AddFile("\\MEM\\REC0001.QZV", file);
    rig.sim.Script().Set(":FILE:TRANS:OUTP?", Rule::Nth(2, Rule::HangUp()));
    const std::wstring target = folder.File(L"REC0001.QZV");
    ASSERT_EQ(rig.command->CopyFileToPcWithRetry(L"\\MEM\\REC0001.QZV", target, 1), 1);
    EXPECT_EQ(ReadBytes(target), file);
    EXPECT_GE(rig.sim.Connections(), 2);
    std::vector<std::string> ranges;
    for (const std::string& line : rig.sim.Script().Received()) {
        if (line.rfind(":FILE:TRANS:OUTP ", 0) == 0) ranges.push_back(line.substr(17));
    }
    ASSERT_GE(ranges.size(), 4u);
    EXPECT_EQ(ranges[0], "1,256000");
    EXPECT_EQ(ranges[1], "256001,512000");
    EXPECT_EQ(ranges[2], "256001,512000");
    EXPECT_EQ(ranges.back(), "768001,900000");
}
