// A logger registered and opened through the table of loggers with nothing done by hand: the
// window's first read reads its settings, cancels a pending remote lockout, prepares the temporary
// files through the program's controller factory and reports the logger ready (status 4); the
// view's handler of that status starts the free run, and the logger's records reach the display
// chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/startup/Startup.h"
#include "app/startup/tests/RecordingRig.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/TmpFileEx.h"
#include "core/hub/DataEx.h"
#include "core/util/ProgramFolders.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WaitFor.h"
#include "vocabulary/Codes.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kFirstReadLogger = 0x7F000031;

// What the main view's handler of WM_APP+0x0A does for the connection code: a ready logger
// without settings is refused, a ready one gets its free run.
intptr_t ViewSlotStatus(CMasterTable& table, int slot, int status) {
    if (status == kStReady) {
        if (!table.GetSettingParam(slot)) return 0;
        table.StartFreeRun(slot);
    }
    return 1;
}

std::vector<int> StatusesOf(CFakeOwner& owner, int slot) {
    std::vector<int> statuses;
    for (const CFakeOwner::Message& m : owner.Messages())
        if (m.message == WM_APP_SLOT_STATUS && static_cast<int>(m.wParam) == slot)
            statuses.push_back(static_cast<int>(m.lParam));
    return statuses;
}

bool Received(CMemoryLogger& logger, const std::string& line) {
    const std::vector<std::string> lines = logger.Script().Received();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(FirstReadEndToEnd, ALanLoggerOpenedThroughTheTableIsReadPreparedAndStreams) {
    const std::filesystem::path folder = MakeTempFolder("first_read_e2e");
    SetSpecialFolderOverride(kCsidlPersonal, folder.wstring());
    {
        ProgramStartup startup;  // the program's controller factory
        TableRig rig;
        CMemoryLogger& logger = rig.bus.AddTcp(kFirstReadLogger);
        // A setting the window's defaults do not have: it can only come from the read.
        logger.Logger()->SetValue(":OPT:TUNIT", "FAHR");
        rig.owner.onSlotStatus = [&rig](int slot, int status) {
            return ViewSlotStatus(rig.table, slot, status);
        };

        // Registered before the table's worker starts: its USB probe takes a free slot and marks it
        // reserved when nothing answers, so a slot written under it would lose its registration.
        RegisterLanSlot(rig, 0, kFirstReadLogger, kModelKelmar);
        // The table's window, as the view makes it (its worker runs too).
        ASSERT_TRUE(rig.table.Create());
        ASSERT_EQ(rig.table.Port()->Send(WM_APP_OPEN_SLOT, 0, kModelKelmar), 0);
        ASSERT_TRUE(WaitFor([&] { return rig.table.GetSlotStatus(0) == kStReady; }, 60s));
        EXPECT_EQ(StatusesOf(rig.owner, 0), (std::vector<int>{kStReserved, kStReady}));
        CSlaveTable* window = rig.table.GetSlaveTable(0);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(WaitFirstRead(rig, window));

        EXPECT_EQ(window->GetSettingParam()->GetRecord()->tempUnit, 2);
        EXPECT_TRUE(Received(logger, ":STAT:RLOCK:CAN"));
        // The read's end reaches the view: progress 0 for the slot.
        EXPECT_TRUE(WaitFor([&] {
            for (const CFakeOwner::Message& m : rig.owner.Messages())
                if (m.posted && m.message == WM_APP_READ_PERCENT && m.wParam == 0 && m.lParam == 0)
                    return true;
            return false;
        }));

        // The temporary files: the installed factory's controllers, the display chain bound.
        auto* ctrl = dynamic_cast<CTmpFileCtrlEx*>(window->GetTmpFileCtrl(0));
        ASSERT_NE(ctrl, nullptr);
        EXPECT_NE(window->GetTmpFileCtrl(1), nullptr);
        EXPECT_EQ(window->GetTmpFileInfo(), ctrl);

        // The free run the view started streams into them.
        ASSERT_TRUE(WaitStreaming(logger));
        const CSettingParam& live = *window->GetSettingParam();
        constexpr int kRecords = 200;
        for (int first = 0; first < kRecords; first += 20)
            logger.Logger()->QueueRecords(StreamRecords(live, first, 20), 20);
        // The newest row of the display chain is the last record the logger sent.
        const stDeviceSetting& r = *live.GetRecord();
        std::vector<int32_t> expected;
        for (int i = 0; i < r.dataOrderEnd; ++i)
            expected.push_back(SentValue(r.dataOrder[static_cast<size_t>(i)], kRecords - 1));
        ASSERT_FALSE(expected.empty());
        std::vector<int32_t> row;
        EXPECT_TRUE(WaitFor(
            [&] {
                std::vector<uint8_t> bytes;
                if (!ctrl->LastWrittenRecord(bytes)) return false;
                row.assign(bytes.size() / sizeof(int32_t), 0);
                std::memcpy(row.data(), bytes.data(), row.size() * sizeof(int32_t));
                return row == expected;
            },
            60s));
        EXPECT_TRUE(window->StopFreerunThread());
    }
    SetSpecialFolderOverride(kCsidlPersonal, L"");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// A logger seen in an earlier run: its saved entry names how its recordings are saved on the PC. The
// first read gives those settings back to the logger's settings, so its next recording has a file;
// the logger's own recording switch is left as the logger has it.
TEST(FirstReadEndToEnd, ALoggerOfASavedEntryTakesItsPcRecordingSettingsAndGetsARecordingFile) {
    const std::filesystem::path folder = MakeTempFolder("first_read_saved");
    SetSpecialFolderOverride(kCsidlPersonal, folder.wstring());
    {
        ProgramStartup startup;
        TableRig rig;
        CMemoryLogger& logger = rig.bus.AddTcp(kFirstReadLogger);
        const std::wstring identity = L"Kelmar-SN(KX-SAVED)-";
        const std::filesystem::path saved = folder / "Saved";
        {
            stDeviceEntry& e = rig.hub.GetIniFile()->Device[3];
            stDeviceEntry::Reset(e, folder.wstring());
            e.KeyCode = identity;
            e.IF = kIfLan;
            e.NameType = 1;
            e.FileFormat = 3;
            e.PCCaptEnable = 1;
            e.PCTransAfterRec = 2;
            e.FilePath = saved.wstring();
            e.Excel.Sheet = L"Run";
            e.DeviceCaptEnable = 2;
        }
        // The table's window answers the first read's questions (the slot's identity).
        RegisterLanSlot(rig, 0, kFirstReadLogger, kModelKelmar);  // before the worker, as above
        ASSERT_TRUE(rig.table.Create());
        rig.table.SetSlotIdentity(0, identity);
        ASSERT_EQ(rig.table.Port()->Send(WM_APP_OPEN_SLOT, 0, kModelKelmar), 0);
        CSlaveTable* window = rig.table.GetSlaveTable(0);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(WaitFirstRead(rig, window));
        const stDeviceSetting& r = *window->GetSettingParam()->GetRecord();
        EXPECT_EQ(r.pcSaveFolder, saved.wstring());
        EXPECT_EQ(r.pcAutoName, 1);
        EXPECT_EQ(r.pcAutoWord, 3);
        EXPECT_EQ(r.pcAutoRecord, 1);
        EXPECT_EQ(r.pcAutoCopy, 2);
        EXPECT_EQ(r.excel.Sheet, L"Run");
        EXPECT_FALSE(Received(logger, ":DATA:REC ON"));
        // The recording's file is named in the saved folder.
        ASSERT_NE(window->GetSlaveCommand(), nullptr);
        EXPECT_EQ(window->GetSlaveCommand()->RecordingStartCheck(3), 1);
        EXPECT_EQ(r.pcFileName.rfind(saved.wstring(), 0), 0u) << r.pcFileName;
        EXPECT_TRUE(std::filesystem::is_directory(saved));
        window->StopFreerunThread();
    }
    SetSpecialFolderOverride(kCsidlPersonal, L"");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace kx::test
