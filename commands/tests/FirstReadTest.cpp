// The first read of a connected logger from the link to "ready", its failures, and the re-read.
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/FirstReadServices.h"
#include "commands/tests/CommandRig.h"
#include "commands/tests/FirstReadHost.h"
#include "core/hub/AppSettings.h"
#include "tests/loggersim/LoggerScript.h"

using namespace kx::test;

namespace {

// Keeps the posted pairs in order and drops the message number, so a test can look at the last
// one.
class CPosts : public IProgressReceiver {
public:
    std::vector<std::pair<intptr_t, intptr_t>> posts;
    void PostProgress(uint32_t, intptr_t w, intptr_t l) override { posts.emplace_back(w, l); }
};

struct FirstReadRig : CommandRig {
    CFakeFirstReadHost host;
    CPosts posts;
    FirstReadRig() {
        command->SetFirstReadHost(&host);
        command->SetProgressReceiver(&posts);
    }
    // Runs the thread procedure on the test's own thread: it has returned before the checks start,
    // so they need no waiting.
    void Run() { CSlaveCommand::SlaveCommandFirstReadThreadProc(command.get()); }
};

}  // namespace

// The first argument counts from 0 and the label from 1, so 4 gives "No.5". The third picks the
// text in the brackets, and the last flag adds "[Rec]"; without it the label ends in a blank.
TEST(ConnectionLabel, InterfaceTextsByLinkKind) {
    EXPECT_EQ(kx::MakeConnectionLabel(0, L"Kelmar", 1, 3, 0, L"", 0, 0, true), L"No.1: Kelmar(USB 3) [Rec]");
    // The address is read from its highest byte down: C0, A8, 00, 01 become 192.168.0.1.
    EXPECT_EQ(kx::MakeConnectionLabel(4, L"Istel", 0, 0, 0, L"", 0xC0A80001u, 8023, false),
              L"No.5: Istel(LAN IP:192.168.0.1 Port:8023) ");
    EXPECT_EQ(kx::MakeConnectionLabel(1, L"Bortz", 3, 0, 0, L"logger7", 0, 8024, false),
              L"No.2: Bortz(logger7 Port:8024) ");
    EXPECT_EQ(kx::MakeConnectionLabel(1, L"Hovra", 2, 0, 5, L"", 0, 0, false), L"No.2: Hovra(COM 5) ");
    // Kind 6 has no text of its own: the brackets stay empty although a port number 5 is passed.
    EXPECT_EQ(kx::MakeConnectionLabel(1, L"Hovra", 6, 0, 5, L"", 0, 0, false), L"No.2: Hovra() ");
}

TEST(FirstRead, FromTheLinkToReady) {
    FirstReadRig rig;
    stDeviceEntry entry;
    // The entry carries the host's identity as its key; its folder and name type must then turn up
    // in the record.
    entry.KeyCode = rig.host.identity;
    entry.FilePath = L"C:\\Data\\";
    entry.NameType = 2;
    rig.host.entries.push_back(entry);
    // Taken before the run, because the read must leave the link's send delay as it found it.
    const int32_t delay = rig.link.Timeouts().SendDelay;
    rig.Run();
    // The whole list is compared, so an extra status between 1 and 4 fails the test too.
    EXPECT_EQ(rig.host.statuses, (std::vector<std::pair<int, int>>{{0, 1}, {0, 4}}));
    const auto sent = rig.Sent();
    EXPECT_EQ(sent.front(), "*IDN?");
    EXPECT_EQ(Count(sent, ":STAT:RLOCK:CAN"), 1);
    EXPECT_EQ(sent.back(), ":STAT:RLOCK:CAN");
    EXPECT_GE(Count(sent, ":INFO:VER:MAIN?"), 2);
    EXPECT_EQ(rig.Record().pcSaveFolder, L"C:\\Data\\");
    EXPECT_EQ(rig.Record().pcAutoName, 2);
    EXPECT_EQ(rig.host.prepared, 1);
    EXPECT_EQ(rig.host.dropped, 0);
    EXPECT_EQ(rig.command->fileWorkerBusy.load(), 0);
    EXPECT_EQ(rig.link.Timeouts().SendDelay, delay);
    // Stops the test here if nothing was posted, since back() on an empty vector is undefined.
    ASSERT_FALSE(rig.posts.posts.empty());
    EXPECT_EQ(rig.posts.posts.back(), (std::pair<intptr_t, intptr_t>{0, 0}));
    // Paused by its caller: the read itself took no pause of the free run.
    EXPECT_EQ(rig.table.pauses, rig.table.resumes);
}

TEST(FirstRead, ALoggerThatDoesNotAnswerStaysAtStatusOne) {
    FirstReadRig rig;
    // Silence on the very first query ends the run before the version query, and status 1 is not
    // followed by 9.
    rig.Script().Set("*IDN?", Rule::Silence());
    rig.Run();
    EXPECT_EQ(rig.host.statuses, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_EQ(Count(rig.Sent(), ":INFO:VER:MAIN?"), 0);
    EXPECT_EQ(rig.host.prepared, 0);
}

TEST(FirstRead, AFailedReadIsStatusNine) {
    FirstReadRig rig;
    // Only the second version query goes unanswered, so the run fails after the logger has already
    // identified itself. This relies on a first read asking for the version at least twice.
    rig.Script().Set(":INFO:VER:MAIN?", Rule::Nth(2, Rule::Silence()));
    rig.Run();
    EXPECT_EQ(rig.host.statuses.back(), (std::pair<int, int>{0, 9}));
    EXPECT_EQ(rig.host.prepared, 0);
    // The busy count must return to zero on the failure path as well.
    EXPECT_EQ(rig.command->fileWorkerBusy.load(), 0);
}

TEST(FirstRead, AFailedWriteBackAfterRestartGoesToTheConnectionLog) {
    FirstReadRig rig;
    rig.host.restart = true;
    rig.command->SetSavedSettingsSource([](int) {
        return MakeSettings(kx::kModelKelmar, {{2}, {2}, {4, 2}, {4, 3}, {2}});
    });
    rig.Logger().Answer(":MEAS:START");
    rig.Run();
    ASSERT_EQ(rig.host.connectLog.size(), 1u);
    EXPECT_EQ(rig.host.connectLog[0], L"No.1: Kelmar(USB 3) [Rec]");
    // A failed write-back is only logged: the run still ends at status 4, not 9.
    EXPECT_EQ(rig.host.statuses.back(), (std::pair<int, int>{0, 4}));
}

TEST(FirstRead, AStopRequestLeavesEntriesAndTemporaryFilesAlone) {
    FirstReadRig rig;
    // Set before the run starts: status 1 is still reported, but 4 never follows.
    rig.command->m_stopRequest.store(1);
    rig.host.restart = true;  // nothing saved: the write is a success
    rig.Run();
    EXPECT_EQ(rig.host.prepared, 0);
    EXPECT_EQ(rig.host.statuses, (std::vector<std::pair<int, int>>{{0, 1}}));
}

TEST(Reread, OnlyAnIdleLoggerAndThePartialFormReadsTheCounts) {
    FirstReadRig rig;
    // Run mode 4 refuses the re-read with 0 before any line is sent; mode 2 lets it through.
    rig.table.runMode = 4;
    EXPECT_EQ(rig.command->RereadSettings(1, nullptr), 0);
    EXPECT_TRUE(rig.Sent().empty());

    rig.table.runMode = 2;
    EXPECT_EQ(rig.command->RereadSettings(0, nullptr), 1);
    // With 0 as first argument exactly these two queries go out, in this order.
    EXPECT_EQ(rig.Sent(), (std::vector<std::string>{":INFO:LOGI?", ":INFO:PUL?"}));
    rig.ClearSent();
    EXPECT_EQ(rig.command->RereadSettings(1, nullptr), 1);
    EXPECT_GE(Count(rig.Sent(), ":OPT:IFC SERI"), 1);
    // Holds over all three calls, the refused one included.
    EXPECT_EQ(rig.table.pauses, rig.table.resumes);
}
