// The browser's file workers against the simulated logger's files, with real PC files; the browser is
// a recording fake (the workers never touch a window).
#include <gtest/gtest.h>

#include "commands/tests/CommandRig.h"
#include "core/util/FileIo.h"
#include "core/util/tests/TempFiles.h"

using namespace kx::test;

namespace {

class CFakeBrowser : public IFileBrowser {
public:
    int begins = 0, ends = 0, loaded = 0, asked = 0, selected = 0;
    bool confirm = true;
    std::vector<std::pair<int, std::wstring>> messages;
    std::vector<std::wstring> recent;
    int busyAtEnd = -1;
    std::atomic<int>* busy = nullptr;
    void BeginWork() override { ++begins; }
    void EndWork() override {
        ++ends;
        if (busy) busyAtEnd = busy->load();
    }
    IProgressBar* ProgressBar() override { return nullptr; }
    IRateLabel* StatusText() override { return nullptr; }
    void ShowMessage(int id, const std::wstring& extra) override { messages.emplace_back(id, extra); }
    bool ConfirmDelete() override {
        ++asked;
        return confirm;
    }
    void MarkNotExpanded(const stFileListEntry*) override {}
    void SelectNextAndRefresh(const stFileListEntry*) override { ++selected; }
    void AddRecentFile(const std::wstring& path) override { recent.push_back(path); }
    void NotifySettingsLoaded() override { ++loaded; }
};

}  // namespace

TEST(FileWorkers, CopyTwoFilesIntoAFolderThatHoldsTheFirst) {
    CommandRig rig;
    TempFolder folder;
    rig.Logger().AddFile("\\SD1\\A.QZV", "first file");
    rig.Logger().AddFile("\\SD1\\B.QZV", "second");
    WriteBytes(folder.File(L"A.QZV"), "old");
    CFakeBrowser browser;
    rig.command->m_fileJob.copyList = {L"\\SD1\\A.QZV", L"\\SD1\\B.QZV"};
    rig.command->m_fileJob.pcTarget = folder.Path();
    rig.command->m_fileJob.browser = &browser;
    CSlaveCommand::FileTransferThreadProc(rig.command.get());
    EXPECT_EQ(ReadBytes(folder.File(L"A.QZV")), "old");
    EXPECT_EQ(ReadBytes(folder.File(L"B.QZV")), "second");
    ASSERT_EQ(browser.messages.size(), 1u);
    EXPECT_EQ(browser.messages[0].first, 1128);
    ASSERT_EQ(browser.recent.size(), 1u);
    EXPECT_EQ(browser.recent[0], folder.File(L"B.QZV"));
    EXPECT_EQ(browser.begins, 1);
    EXPECT_EQ(browser.ends, 1);
    EXPECT_EQ(rig.command->fileWorkerBusy.load(), 0);
}

TEST(FileWorkers, AFailedCopyIsReportedAndKeepsTheFilesBeforeIt) {
    CommandRig rig;
    TempFolder folder;
    rig.Logger().AddFile("\\SD1\\A.QZV", "first file");
    CFakeBrowser browser;
    rig.command->m_fileJob.copyList = {L"\\SD1\\A.QZV", L"\\SD1\\MISSING.QZV"};
    rig.command->m_fileJob.pcTarget = folder.Path();
    rig.command->m_fileJob.browser = &browser;
    CSlaveCommand::FileTransferThreadProc(rig.command.get());
    EXPECT_EQ(ReadBytes(folder.File(L"A.QZV")), "first file");
    ASSERT_EQ(browser.messages.size(), 1u);
    EXPECT_EQ(browser.messages[0].first, 1130);
    EXPECT_TRUE(browser.recent.empty());

    // The recorded-file copy says so too.
    EXPECT_EQ(rig.command->CopyRecordedFileToPc(L"\\SD1\\MISSING.QZV", folder.Path(), nullptr, 1), 0);
    EXPECT_EQ(rig.command->CopyRecordedFileToPc(L"\\SD1\\A.QZV", folder.File(L"R.QZV"), nullptr, 0), 1);
    EXPECT_EQ(ReadBytes(folder.File(L"R.QZV")), "first file");
}

TEST(FileWorkers, LoadAcceptedButWithAnErrorInTheQueueFails) {
    CommandRig rig;
    CFakeBrowser browser;
    rig.command->m_fileJob.loggerPath = L"\\SD1\\SET.CND";
    rig.command->m_fileJob.browser = &browser;
    rig.Script().SetReply(":STAT:ERR?", ":STAT:ERR -200,\"Execution error\"");
    CSlaveCommand::LoadFileThreadProc(rig.command.get());
    ASSERT_EQ(browser.messages.size(), 1u);
    EXPECT_EQ(browser.messages[0].first, 1129);
    EXPECT_EQ(browser.loaded, 0);

    rig.Script().SetReply(":STAT:ERR?", ":STAT:ERR 0,\"No error\"");
    CSlaveCommand::LoadFileThreadProc(rig.command.get());
    EXPECT_EQ(browser.messages.back().first, 1128);
    EXPECT_EQ(browser.loaded, 1);
    const auto sent = rig.Sent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "*CLS"), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), ":FILE:LOAD \"\\SD1\\SET.CND\""), sent.end());
}

TEST(FileWorkers, CancelInTheDeleteQuestionTouchesNothing) {
    CommandRig rig;
    rig.Logger().AddFile("\\SD1\\A.QZV", "x");
    stFileListEntry node;
    node.name = "\\SD1\\A.QZV";
    node.kind = 1;
    CFakeBrowser browser;
    browser.confirm = false;
    rig.command->m_fileJob.node = &node;
    rig.command->m_fileJob.browser = &browser;
    rig.ClearSent();
    CSlaveCommand::DeleteFilesThreadProc(rig.command.get());
    EXPECT_EQ(browser.asked, 1);
    EXPECT_EQ(browser.begins, 0);
    EXPECT_TRUE(rig.Sent().empty());
    EXPECT_EQ(rig.command->fileWorkerBusy.load(), 0);

    browser.confirm = true;
    browser.busy = &rig.command->fileWorkerBusy;
    CSlaveCommand::DeleteFilesThreadProc(rig.command.get());
    EXPECT_EQ(browser.selected, 1);
    EXPECT_EQ(browser.busyAtEnd, 1);
    EXPECT_EQ(rig.command->fileWorkerBusy.load(), 0);
}
