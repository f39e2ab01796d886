// A recording fed by a connection window's free run from a simulated logger in memory: every
// record the logger sends is in the data file once, in order.
#include <gtest/gtest.h>

#include <filesystem>

#include "connections/tests/ConnectionRig.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/tests/TmpFileRig.h"
#include "settings/SettingParam.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WaitFor.h"
#include "vocabulary/Codes.h"

namespace {

using namespace kx;
using namespace kx::test;
using namespace std::chrono_literals;

constexpr uint32_t kLogger = 0x7F000011;

CSlaveTable* OpenLogger(TableRig& rig, int slot, uint32_t address, int model) {
    stLoggerDevice& s = rig.table.GetSlot(slot);
    s.IF = kIfLan;
    s.ST = kStRegistered;
    s.request.address = static_cast<int32_t>(address);
    s.request.port = 8023;
    s.modelId = model;
    return rig.table.OpenSlot(slot, model) == slot ? rig.table.GetSlaveTable(slot) : nullptr;
}

bool WaitStreaming(CMemoryLogger& logger) {
    return WaitFor([&] {
        for (const std::string& line : logger.Script().Received())
            if (line == ":MEAS:OUTP:ACK?" || line == ":MEAS:OUTP:DATA?" || line == ":MEAS:OUTP:DATAN?")
                return true;
        return false;
    });
}

TEST(FreeRunRecording, EveryRecordOfTheLoggerIsWrittenOnce) {
    RigInstall files;
    HostInstall host;
    const std::filesystem::path folder = MakeTempFolder("tmpfiles_freerun");
    {
        TableRig rig;
        CMemoryLogger& logger = rig.bus.AddTcp(kLogger);
        CSlaveTable* window = OpenLogger(rig, 0, kLogger, kModelKelmar);
        ASSERT_NE(window, nullptr);
        const int bytes = window->GetSettingParam()->GetRecord()->recordBytes;
        ASSERT_GE(bytes, 8);
        ASSERT_EQ(bytes % 2, 0);
        std::unique_ptr<CSettingParam> settings = MakeFreeRunSettings(bytes, 100000);
        stTmpFileTiming timing;
        timing.pollMs = 5;
        timing.idleWaitMs = 5;
        auto owned = std::make_unique<CTmpFileCtrlEx>(nullptr, timing);
        CTmpFileCtrlEx* ctrl = owned.get();
        ASSERT_TRUE(ctrl->StartWriter(settings.get()));
        ASSERT_TRUE(ctrl->Setup(settings.get(), 10, 0));
        const std::filesystem::path path = folder / "freerun.QZV";
        ASSERT_TRUE(ctrl->BeginRecording(path.wstring(), 0, false, false, false, false));
        window->SetTmpFileCtrl(0, std::move(owned));

        rig.table.StartFreeRun(0);
        ASSERT_TRUE(WaitStreaming(logger));
        constexpr int kRecords = 3000;
        for (int first = 0; first < kRecords; first += 25)
            logger.Logger()->QueueRecords(FreeRunRecords(first, 25, bytes), 25);
        ASSERT_TRUE(WaitFor([&] { return ctrl->GetFileInfo(0)->GetRecordedCount() >= kRecords; }, 60s));
        EXPECT_TRUE(window->StopFreerunThread());
        EXPECT_TRUE(ctrl->EndRecording(0));

        const int columns = FreeRunColumns(bytes);
        const RigFile file = ReadRigFile(path, columns);
        EXPECT_EQ(file.headerCount, kRecords);
        ASSERT_EQ(file.Records(columns), kRecords);
        for (int n = 0; n < kRecords; ++n) {
            ASSERT_EQ(file.values[static_cast<size_t>(n * columns)], n);
            ASSERT_EQ(file.values[static_cast<size_t>(n * columns + 1)], 1);
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
