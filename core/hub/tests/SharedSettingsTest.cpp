// The settings record between threads: the lock the UI thread's steps nest, the copies that
// never make a connection window's thread wait, and the master table worker's snapshot and
// write-back of saved entries.
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "core/hub/DataEx.h"
#include "core/hub/tests/HubFakes.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

std::unique_ptr<CDataEx> MakeHub(const TempFolder& dir) {
    return std::make_unique<CDataEx>(std::make_shared<FakePlatform>(), dir.File(L"none.txt"));
}

TEST(SharedSettings, TheWritingThreadNestsItsStepsAndReadsWhileAnotherThreadReadsTheLastCopy) {
    TempFolder dir;
    auto hub = MakeHub(dir);
    {
        const SettingsWriteScope outer(hub->LockSettings());
        hub->GetIniFile()->DebugParam = L"before";
        hub->GetIniFile()->DebugMode = 1;
    }
    const SettingsWriteScope outer(hub->LockSettings());
    {
        // A save's steps take the lock again on the same thread, and read through it.
        const SettingsWriteScope inner(hub->LockSettings());
        hub->GetIniFile()->DebugParam = L"during";
        hub->SetNumberFormat(0);
        EXPECT_EQ(hub->SnapshotDeviceEntries().size(), 0u);
        EXPECT_EQ(hub->GetWorkerSettings().DebugParam, L"during");
    }
    // Another thread does not wait for the writer: it reads what the last writer left.
    auto elsewhere = std::async(std::launch::async, [&] { return hub->GetWorkerSettings(); });
    ASSERT_EQ(elsewhere.wait_for(30s), std::future_status::ready);
    const stWorkerSettings seen = elsewhere.get();
    EXPECT_EQ(seen.DebugParam, L"before");
    EXPECT_EQ(seen.DebugMode, 1);
}

TEST(SharedSettings, AWritersReleaseRefreshesTheCopyOtherThreadsRead) {
    TempFolder dir;
    auto hub = MakeHub(dir);
    {
        const SettingsWriteScope hold(hub->LockSettings());
        hub->GetIniFile()->DebugParam = L"Indicator";
        hub->GetIniFile()->CheckSum = 0;
        hub->GetIniFile()->CameraFunc = 1;
    }
    // The reader waits on nothing; the copy it may fall back on is the released state.
    const SettingsWriteScope hold(hub->LockSettings());
    const stWorkerSettings seen =
        std::async(std::launch::async, [&] { return hub->GetWorkerSettings(); }).get();
    EXPECT_EQ(seen.DebugParam, L"Indicator");
    EXPECT_EQ(seen.CheckSum, 0);
    EXPECT_EQ(seen.CameraFunc, 1);
}

TEST(SharedSettings, SnapshotsCopyNamedEntriesWithoutTheirObjectsOrPasswords) {
    TempFolder dir;
    auto hub = MakeHub(dir);
    AppSettingsRecord& r = *hub->GetIniFile();
    r.Device[4].KeyCode = L"Kelmar-IPAdd(10.0.0.4)-";
    r.Device[4].IF = 0;
    r.Device[4].Int1 = 1;
    r.Device[4].HostName = L"logger.example";
    r.Device[4].RemotePass = L"secret";
    r.Device[4].Setting = std::make_shared<int>(1);
    r.Device[4].View.StretchChannels.resize(1000);
    r.Device[9].KeyCode = L"replayed";
    const std::vector<stSavedEntryCopy> copies = hub->SnapshotDeviceEntries();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].index, 4);
    EXPECT_EQ(copies[0].entry.KeyCode, r.Device[4].KeyCode);
    EXPECT_EQ(copies[0].entry.Int1, 1);
    EXPECT_EQ(copies[0].entry.HostName, L"logger.example");
    EXPECT_TRUE(copies[0].entry.RemotePass.empty());
    EXPECT_EQ(copies[0].entry.Setting, nullptr);
    EXPECT_TRUE(copies[0].entry.View.StretchChannels.empty());
    EXPECT_EQ(copies[1].index, 9);
}

TEST(SharedSettings, AWriteBackFollowsTheEntrysNameAndWritesOnlyWhatChanged) {
    TempFolder dir;
    auto hub = MakeHub(dir);
    AppSettingsRecord& r = *hub->GetIniFile();
    r.Device[2].KeyCode = L"A";
    r.Device[2].ST = 7;
    r.Device[2].Slave = -1;
    struct Case {
        const char* what;
        int index;
        const wchar_t* name;
        std::optional<int32_t> slave;
        std::optional<int32_t> state;
        bool written;
        int32_t wantSlave;
        int32_t wantState;
    };
    const Case cases[] = {
        {"in place, slot only", 2, L"A", 5, std::nullopt, true, 5, 7},
        {"in place, state only", 2, L"A", std::nullopt, 6, true, 5, 6},
        {"moved by a save: found by name", 0, L"A", 8, 1, true, 8, 1},
        {"gone: nothing written", 2, L"B", 9, 9, false, 8, 1},
        {"no name", 2, L"", 9, 9, false, 8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hub->UpdateDeviceEntryLink(c.index, c.name, c.slave, c.state), c.written);
        EXPECT_EQ(r.Device[2].Slave, c.wantSlave);
        EXPECT_EQ(r.Device[2].ST, c.wantState);
        EXPECT_TRUE(r.Device[0].KeyCode.empty());
    }
}

TEST(SharedSettings, TheExcelSettingsOfATabEntryAreCopiedOut) {
    TempFolder dir;
    auto hub = MakeHub(dir);
    FakeView view;
    hub->SetView(&view);
    stExcelSetting excel;
    EXPECT_FALSE(hub->GetDeviceExcel(3, excel));  // no tab manager
    view.m_hasTabs = true;
    view.m_keys = {7, 3};
    view.m_entries.resize(2);
    view.m_entries[1].InUse = 1;
    view.m_entries[1].Excel.Sheet = L"Run 7";
    ASSERT_TRUE(hub->GetDeviceExcel(3, excel));
    EXPECT_EQ(excel.Sheet, L"Run 7");
}

}  // namespace
}  // namespace kx::test
