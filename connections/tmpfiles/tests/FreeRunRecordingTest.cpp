// A recording fed by a connection window's free run from a simulated logger in memory: every
// record the logger sends is in the data file once, in order.
#include <gtest/gtest.h>

#include <filesystem>

#include "connections/tests/ConnectionRig.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/tests/TmpFileRig.h"
#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"
#include "settings/SettingParam.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WaitFor.h"
#include "vocabulary/Codes.h"

namespace {

using namespace kx;
using namespace kx::test;
using namespace std::chrono_literals;

constexpr uint32_t kLogger = 0x7F000011;

// The window makes its controllers through the program's factory and binds them through its
// interface; the recording then goes from the logger through the free run to the data file, and
// the file plays back into the display chain.
TEST(FreeRunRecording, EveryRecordOfTheLoggerIsWrittenOnce) {
    RigInstall files;
    HostInstall host;
    const std::filesystem::path folder = MakeTempFolder("tmpfiles_freerun");
    SetSpecialFolderOverride(kCsidlPersonal, folder.wstring());
    {
        stTmpFileTiming timing;
        timing.pollMs = 5;
        timing.idleWaitMs = 5;
        ConnectionEnvironment environment;
        environment.createTmpFileCtrl = [timing](CDataEx* hub) -> std::unique_ptr<ITmpFileCtrl> {
            return std::make_unique<CTmpFileCtrlEx>(hub, timing);
        };
        SetConnectionEnvironment(environment);

        TableRig rig;
        CMemoryLogger& logger = rig.bus.AddTcp(kLogger);
        CSlaveTable* window = OpenLanSlot(rig, 0, kLogger, kModelKelmar);
        ASSERT_NE(window, nullptr);
        const int bytes = window->GetSettingParam()->GetRecord()->recordBytes;
        ASSERT_GE(bytes, 8);
        ASSERT_EQ(bytes % 2, 0);
        std::unique_ptr<CSettingParam> settings = MakeFreeRunSettings(bytes, 100000);

        ASSERT_EQ(window->CreateTmpFileCtrls(), 1);
        ITmpFileCtrl* main = window->GetTmpFileCtrl(0);
        auto* ctrl = dynamic_cast<CTmpFileCtrlEx*>(main);
        ASSERT_NE(ctrl, nullptr);
        EXPECT_NE(window->GetTmpFileCtrl(1), nullptr);
        // The first file set is the recording chain, the second the display chain.
        EXPECT_EQ(window->GetTmpFile(), nullptr);
        ASSERT_TRUE(main->StartWriter(settings.get()));
        EXPECT_EQ(window->GetTmpFile(), main);
        EXPECT_EQ(window->GetTmpFileInfo(), nullptr);
        ASSERT_TRUE(main->Setup(settings.get(), 10, 0));
        EXPECT_EQ(window->GetTmpFileInfo(), main);
        EXPECT_FALSE(main->Setup(nullptr, 10, 0));

        const std::string sample = FreeRunRecords(41, 1, bytes);
        std::vector<int32_t> values;
        const auto* raw = reinterpret_cast<const uint8_t*>(sample.data());
        EXPECT_EQ(main->DecodeRecord(raw, values), raw + bytes);
        ASSERT_EQ(values.size(), static_cast<size_t>(FreeRunColumns(bytes)));
        EXPECT_EQ(values[0], 41);

        const std::filesystem::path path = folder / "freerun.QZV";
        EXPECT_FALSE(main->IsWritingDataFile());
        ASSERT_TRUE(ctrl->BeginRecording(path.wstring(), 0, false, false, false, false));
        EXPECT_TRUE(main->IsWritingDataFile());
        main->SetTriggerTime(0x1D0000012345678);
        EXPECT_EQ(ctrl->GetFileInfo(3)->GetSettings()->GetRecord()->timeValue, 0x1D0000012345678);

        rig.table.StartFreeRun(0);
        ASSERT_TRUE(WaitStreaming(logger));
        constexpr int kRecords = 3000;
        for (int first = 0; first < kRecords; first += 25)
            logger.Logger()->QueueRecords(FreeRunRecords(first, 25, bytes), 25);
        ASSERT_TRUE(WaitFor([&] { return ctrl->GetFileInfo(0)->GetRecordedCount() >= kRecords; }, 60s));
        EXPECT_EQ(window->FlushTmpFileCtrls(), 1);
        EXPECT_TRUE(window->StopFreerunThread());
        EXPECT_TRUE(ctrl->EndRecording(0));
        EXPECT_FALSE(ctrl->HasWriteFailed());

        const int columns = FreeRunColumns(bytes);
        const RigFile file = ReadRigFile(path, columns);
        EXPECT_EQ(file.headerCount, kRecords);
        ASSERT_EQ(file.Records(columns), kRecords);
        for (int n = 0; n < kRecords; ++n) {
            ASSERT_EQ(file.values[static_cast<size_t>(n * columns)], n);
            ASSERT_EQ(file.values[static_cast<size_t>(n * columns + 1)], 1);
        }

        // The split files of the recording take their final names in the data folder's Comp
        // folder (here below the test's folder).
        for (int n = 1; n <= 3; ++n) {
            std::wstring temp = path.wstring();
            ASSERT_TRUE(MakeTempQzwName(temp, n, 0, 0));
            EXPECT_TRUE(std::filesystem::exists(ToFsPath(temp))) << n;
        }
        EXPECT_EQ(window->MoveTempSplitFiles(nullptr), 1);
        for (int n = 1; n <= 3; ++n) {
            std::wstring temp = path.wstring(), final = path.wstring();
            ASSERT_TRUE(MakeTempQzwName(temp, n, 0, 0));
            ASSERT_TRUE(MakeTempQzwName(final, n, 1, 0));
            EXPECT_FALSE(std::filesystem::exists(ToFsPath(temp))) << n;
            EXPECT_TRUE(std::filesystem::exists(ToFsPath(final))) << n;
        }

        // Played back: nothing plays before the file is open; the time-line controller has no files.
        EXPECT_EQ(main->ReplayBlock(0), 0);
        ASSERT_EQ(main->OpenDataFile(path.wstring(), 0), 1);
        EXPECT_EQ(main->ReplayBlock(kRecords - 1), 1);
        EXPECT_EQ(window->FindTmpFileRecord(100, -500, 0, -1), 1);
        EXPECT_EQ(window->FindTmpFileRecord(100, -500, 1, -1), 0);
        // The command layer reaches the same controllers: display files restart, the time base is
        // recomputed, and a positioning by record reads into the display.
        ITmpFileController* seen = window->TmpFileController(false);
        ASSERT_EQ(seen, static_cast<ITmpFileController*>(main));
        EXPECT_TRUE(seen->ResetTmpFile(0));
        EXPECT_TRUE(seen->ResetTmpFile(1));
        EXPECT_FALSE(seen->ResetTmpFile(2));
        EXPECT_TRUE(seen->UpdateTimeBase(0));
        EXPECT_GE(seen->RecordDecimation(), 1);
        EXPECT_FALSE(window->TmpFileController(true)->ResetTmpFile(0));

        EXPECT_EQ(window->DeleteTmpFileCtrls(), 1);
        EXPECT_EQ(window->GetTmpFileCtrl(0), nullptr);
        SetConnectionEnvironment({});
    }
    SetSpecialFolderOverride(kCsidlPersonal, L"");
    std::filesystem::remove_all(folder);
}

}  // namespace
