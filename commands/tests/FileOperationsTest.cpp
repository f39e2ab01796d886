// The logger's file system and copies of logger files to PC files, against the simulated logger's files
// in memory (the same copies over TCP: FileTransferSocketTest.cpp), with real PC files in a temp folder.
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/tests/CommandRig.h"
#include "core/util/FileIo.h"
#include "core/util/tests/TempFiles.h"

using namespace kx::test;

namespace {

std::string Pattern(size_t n) {
    std::string bytes(n, '\0');
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

std::vector<std::string> Ranges(const std::vector<std::string>& sent) {
    std::vector<std::string> ranges;
    for (const std::string& line : sent) {
        if (line.rfind(":FILE:TRANS:OUTP ", 0) == 0) ranges.push_back(line.substr(17));
    }
    return ranges;
}

struct Bar : IProgressBar {
    int low = -1, high = -1;
    std::vector<int> positions;
    void SetRange(int l, int h) override { low = l, high = h; }
    void SetPos(int pos) override { positions.push_back(pos); }
};

}  // namespace

TEST(FileOperations, BrowserCopyInBlocksOfTheLinksSize) {
    CommandRig rig;
    TempFolder folder;
    const std::string file = Pattern(600000);
    rig.Logger().AddFile("\\SD1\\DATA0001.QZV", file);
    rig.link.Timeouts().TransferBlockSize = 256000;
    Bar bar;
    const std::wstring target = folder.File(L"copy.qzv");
    ASSERT_EQ(rig.command->TransferFileToPc(L"\\SD1\\DATA0001.QZV", target, &bar, nullptr), 1);
    EXPECT_EQ(ReadBytes(target), file);
    EXPECT_EQ(Ranges(rig.Sent()), (std::vector<std::string>{"1,256000", "256001,512000", "512001,600000"}));
    EXPECT_EQ(bar.high, 100);
    EXPECT_EQ(bar.positions.back(), 0);  // bytes not transferred
    EXPECT_EQ(rig.table.pauses, 1);
    EXPECT_EQ(rig.table.resumes, 1);
    EXPECT_EQ(rig.table.freeRunStops, 1);
    EXPECT_EQ(rig.Sent().back(), ":FILE:TRANS:CLOSE?");
}

TEST(FileOperations, FailedOrCancelledCopyLeavesNoFile) {
    CommandRig rig;
    TempFolder folder;
    rig.Logger().AddFile("\\SD1\\A.QZV", Pattern(600000));
    rig.link.Timeouts().TransferBlockSize = 256000;
    const std::wstring target = folder.File(L"a.qzv");
    // The logger drops the link inside the second block.
    rig.Script().Set(":FILE:TRANS:OUTP?", Rule::Nth(2, Rule::HangUp()));
    EXPECT_EQ(rig.command->TransferFileToPc(L"\\SD1\\A.QZV", target, nullptr, nullptr), 0);
    EXPECT_FALSE(kx::Exists(target));
    // A cancel after the first block: no copy, no file.
    rig.Script().Clear(":FILE:TRANS:OUTP?");
    rig.link.OpenIp(0x7F000001, 8023, 1000);
    rig.command->fileWorkerCancel = 1;
    EXPECT_EQ(rig.command->TransferFileToPc(L"\\SD1\\A.QZV", target, nullptr, nullptr), 0);
    EXPECT_FALSE(kx::Exists(target));
    rig.command->fileWorkerCancel = 0;
    // A logger that refuses the file (none by that name).
    EXPECT_EQ(rig.command->TransferFileToPc(L"\\SD1\\NONE.QZV", target, nullptr, nullptr), 0);
    EXPECT_FALSE(kx::Exists(target));
    EXPECT_EQ(rig.Sent().back(), ":FILE:TRANS:OPEN?");  // nothing opened: nothing to close
    // A size no transfer can address (4 GiB and more) is refused before a byte is asked for.
    rig.Script().SetReply(":FILE:TRANS:SIZE?", ":FILE:TRANS:SIZE 5000000000");
    rig.ClearSent();
    EXPECT_EQ(rig.command->TransferFileToPc(L"\\SD1\\A.QZV", target, nullptr, nullptr), 0);
    EXPECT_TRUE(Ranges(rig.Sent()).empty());
    EXPECT_FALSE(kx::Exists(target));
    EXPECT_EQ(rig.command->CopyFileToPcWithRetry(L"\\SD1\\A.QZV", target, 1), 0);
    EXPECT_FALSE(kx::Exists(target));
}

TEST(FileOperations, RetryingCopyResumesWhereTheLinkFailed) {
    CommandRig rig;
    TempFolder folder;
    const std::string file = Pattern(600000);
    rig.Logger().AddFile("\\MEM\\REC.QZV", file);
    const std::wstring target = folder.File(L"rec.qzv");
    rig.Script().Set(":FILE:TRANS:OUTP?", Rule::Nth(2, Rule::HangUp()));
    ASSERT_EQ(rig.command->CopyFileToPcWithRetry(L"\\MEM\\REC.QZV", target, 1), 1);
    EXPECT_EQ(ReadBytes(target), file);
    // The second block asked again from where the copy stopped, after the link came back.
    EXPECT_EQ(Ranges(rig.Sent()),
              (std::vector<std::string>{"1,256000", "256001,512000", "256001,512000", "512001,600000"}));
    EXPECT_EQ(rig.logger->Pipe().Connections(), 2);
    // Every attempt fails: eleven tries, then no file.
    rig.Script().Set(":FILE:TRANS:OUTP?", Rule::HangUp());
    rig.ClearSent();
    EXPECT_EQ(rig.command->CopyFileToPcWithRetry(L"\\MEM\\REC.QZV", target, 1), 0);
    EXPECT_FALSE(kx::Exists(target));
    const auto sent = rig.Sent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), ":FILE:TRANS:SOUR \"\\MEM\\REC.QZV\""), 11);
}

TEST(FileOperations, FoldersListingAndDeletion) {
    CommandRig rig;
    CSlaveCommand& cmd = *rig.command;
    rig.Logger().AddFile("\\SD1\\LOG\\A.QZV", "aaaa");
    rig.Logger().AddFile("\\SD1\\LOG\\B.QZV", "bb");
    EXPECT_EQ(cmd.ChangeDirectory(L"\\SD1\\LOG\\"), 1);
    EXPECT_EQ(cmd.ChangeDirectory(L".."), 1);
    rig.Script().SetReply(":FILE:CD?", ":FILE:CD \"\\SD2\\\"");
    EXPECT_EQ(cmd.ChangeDirectory(L"\\SD1\\"), 0);
    rig.Script().Clear(":FILE:CD?");
    std::wstring listing;
    ASSERT_EQ(cmd.ChangeDirectoryEx(L"\\", &listing, L""), 1);
    ASSERT_EQ(cmd.ChangeDirectory(L"\\SD1\\LOG\\"), 1);
    ASSERT_EQ(cmd.ListFiles(&listing, L""), 1);
    EXPECT_EQ(listing, L"A.QZV 4 ---,B.QZV 2 ---,");
    int64_t space = 0;
    ASSERT_EQ(cmd.GetFreeSpace(space, L"\\SD1\\"), 1);
    EXPECT_EQ(space, 123456789);

    stFileListEntry folder{
        "\\SD1\\LOG\\", L"", 2, {{"\\SD1\\LOG\\A.QZV", L"", 1, {}}, {"\\SD1\\LOG\\B.QZV", L"", 1, {}}}};
    // Cancelled before the first child: nothing removed, and that counts as done.
    cmd.fileWorkerCancel = 1;
    rig.ClearSent();
    EXPECT_EQ(cmd.DeleteRecursive(&folder, nullptr), 1);
    EXPECT_TRUE(rig.Sent().empty());
    cmd.fileWorkerCancel = 0;
    Bar bar;
    ASSERT_EQ(cmd.DeleteRecursive(&folder, &bar), 1);
    EXPECT_EQ(rig.Sent(),
              (std::vector<std::string>{":FILE:RM \"\\SD1\\LOG\\A.QZV\"",
                                        ":FILE:RM \"\\SD1\\LOG\\B.QZV\"",
                                        ":FILE:RD \"\\SD1\\LOG\\\""}));
    EXPECT_EQ(bar.high, 2);
    EXPECT_EQ(bar.positions, (std::vector<int>{0, 1}));
}

TEST(FileOperations, TransferReadsStayUnderAMillionBytes) {
    CommandRig rig;
    const std::string data = Pattern(120 * 9000);
    rig.Logger().SetTransferData(data, 120);
    std::vector<uint8_t> buffer(data.size());
    int count = 9000;
    ASSERT_EQ(rig.command->ReadTransferData(0, 0, count, 120, buffer.data(), 1), 1);
    EXPECT_EQ(count, 9000);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), data);
    std::vector<std::string> ranges;
    for (const std::string& line : rig.Sent()) {
        if (line.rfind(":TRANS:OUTP:DATA ", 0) == 0) ranges.push_back(line.substr(17));
    }
    EXPECT_EQ(ranges, (std::vector<std::string>{"1,8333", "8334,9000"}));
    int number = -1;
    ASSERT_EQ(rig.command->OpenTransfer(L"\\MEM\\", number, 1), 1);
    EXPECT_EQ(number, 1);
}

TEST(FileOperations, InterfaceSettingsFromTheGroupReply) {
    CommandRig rig;
    ASSERT_EQ(rig.command->GetInterfaceSettings(), 1);
    const stDeviceConnection& c = rig.Record().connection;
    EXPECT_EQ(c.groupId, 1);
    EXPECT_EQ(c.ipAddress, 0xC0A8000Au);
    EXPECT_EQ(c.subnetMask, 0xFFFFFF00u);
    EXPECT_EQ(c.port, 8023);
    EXPECT_EQ(c.domainName, L"KX-SIM");
    EXPECT_EQ(c.macAddress, L"00-11-22-33-44-55");
    // A name that holds a keyword is still only the name.
    rig.Logger().SetValue(":IF:NAME", "\"VIDEO-IP\"");
    ASSERT_EQ(rig.command->GetInterfaceSettings(), 1);
    EXPECT_EQ(c.domainName, L"VIDEO-IP");
    EXPECT_EQ(c.groupId, 1);
    // A garbled address leaves the cached one as it was.
    rig.Logger().SetValue(":IF:IP", "1,2,3");
    ASSERT_EQ(rig.command->GetInterfaceSettings(), 1);
    EXPECT_EQ(c.ipAddress, 0xC0A8000Au);
}
