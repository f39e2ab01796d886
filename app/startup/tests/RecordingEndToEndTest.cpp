// A recording from the simulated logger into real data files: the connection window's free run feeds
// the controllers the program's installed factory made, the program's data files and headers write
// the file, and the file read back through its own header holds every record the logger sent, once
// and in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/startup/Startup.h"
#include "app/startup/tests/RecordingRig.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "core/util/ProgramFolders.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WaitFor.h"
#include "vocabulary/Codes.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kLogger = 0x7F000021;

struct ModelCase {
    const char* name;
    SimModel sim;
    int32_t model;
};

class RecordingEndToEnd : public ::testing::TestWithParam<ModelCase> {};

// The second analog unit of the Kelmar and Fenzu loggers measures nothing: its alarm word is not
// stored, and the header must not name it.
TEST_P(RecordingEndToEnd, EveryRecordOfTheLoggerReadsBackFromTheDataFile) {
    const ModelCase& c = GetParam();
    const std::filesystem::path folder = MakeTempFolder("e2e_recording");
    SetSpecialFolderOverride(kCsidlPersonal, folder.wstring());
    {
        ProgramStartup startup;  // the program's controller factory, data files and headers
        TableRig rig;
        const std::filesystem::path path = folder / (std::string(c.name) + ".QZV");
        SimRecording recording;
        ASSERT_TRUE(StartSimRecording(rig, 0, kLogger, c.sim, c.model, path, recording));
        const CSettingParam& live = *recording.window->GetSettingParam();

        constexpr int kRecords = 1200;
        constexpr int kPerBlock = 40;
        for (int first = 0; first < kRecords; first += kPerBlock)
            recording.logger->Logger()->QueueRecords(StreamRecords(live, first, kPerBlock), kPerBlock);
        ASSERT_TRUE(WaitFor([&] { return RecordedCount(recording) >= kRecords; }, 60s));
        EXPECT_TRUE(recording.window->StopFreerunThread());
        EXPECT_TRUE(recording.ctrl->EndRecording(0));
        EXPECT_FALSE(recording.ctrl->HasWriteFailed());
        EXPECT_TRUE(ReadBackAsSent(path, kRecords));
        EXPECT_EQ(recording.window->DeleteTmpFileCtrls(), 1);
    }
    SetSpecialFolderOverride(kCsidlPersonal, L"");
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Models, RecordingEndToEnd,
                         ::testing::Values(ModelCase{"Kelmar", SimModel::Kelmar, kModelKelmar},
                                           ModelCase{"Arvex", SimModel::Arvex, kModelArvex},
                                           ModelCase{"Cimra", SimModel::Cimra, kModelCimra},
                                           ModelCase{"Fenzu", SimModel::Fenzu, kModelFenzu}),
                         [](const ::testing::TestParamInfo<ModelCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kx::test
