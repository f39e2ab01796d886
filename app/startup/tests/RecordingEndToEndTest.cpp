// A recording from the simulated logger into real data files: the connection window's free run feeds
// the controllers the program's installed factory made, the program's data files and headers write
// the file, and the file read back through its own header holds every record the logger sent, once
// and in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/startup/Startup.h"
#include "app/startup/tests/RecordingRig.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"
#include "fileheader/FileHeaderEx.h"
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

// The program reads a recorded file's header on the PC by its path, and the same header as the
// text a logger sends for a file it holds: identification first, then the settings.
TEST(RecordingHeaders, ProgramReadsARecordedHeaderByPathAndAsLoggerText) {
    const std::filesystem::path folder = MakeTempFolder("e2e_headers");
    SetSpecialFolderOverride(kCsidlPersonal, folder.wstring());
    {
        ProgramStartup startup;
        TableRig rig;
        const std::filesystem::path path = folder / "headers.QZV";
        SimRecording recording;
        ASSERT_TRUE(StartSimRecording(rig, 0, kLogger, SimModel::Kelmar, kModelKelmar, path, recording));
        const CSettingParam& live = *recording.window->GetSettingParam();
        recording.logger->Logger()->QueueRecords(StreamRecords(live, 0, 200), 200);
        ASSERT_TRUE(WaitFor([&] { return RecordedCount(recording) >= 200; }, 60s));
        EXPECT_TRUE(recording.window->StopFreerunThread());
        EXPECT_TRUE(recording.ctrl->EndRecording(0));
        EXPECT_EQ(recording.window->DeleteTmpFileCtrls(), 1);

        std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> fromPath(
            CreateSettingParamFromFile(path.wstring(), 1), &CSettingParam::DeleteFactory);
        ASSERT_TRUE(fromPath);
        EXPECT_EQ(fromPath->GetModelId(), kModelKelmar);
        EXPECT_EQ(fromPath->GetRecord()->counts, 200);
        EXPECT_EQ(CreateSettingParamFromFile((folder / "none.QZV").wstring(), 1), nullptr);

        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(path.wstring(), bytes));
        const std::string header = bytes.substr(0, static_cast<size_t>(fromPath->GetRecord()->headerSize));
        stDeviceInfo info;
        CFileHeaderEx identification;
        ASSERT_TRUE(identification.ReadDeviceInfoFromBuffer(header.c_str(), info));
        EXPECT_EQ(info.modelId, kModelKelmar);
        EXPECT_EQ(info.channelCount, live.GetRecord()->channelCount);
        std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> fromText(CSettingParam::Factory(info),
                                                                          &CSettingParam::DeleteFactory);
        ASSERT_TRUE(fromText);
        std::unique_ptr<CFileHeaderEx> reader(CFileHeaderEx::CreateForModel(fromText.get()));
        ASSERT_TRUE(reader && reader->ReadHeaderFromBuffer(header.c_str(), fromText.get()));
        const stDeviceSetting& a = *fromText->GetRecord();
        const stDeviceSetting& b = *fromPath->GetRecord();
        EXPECT_EQ(a.counts, 200);
        EXPECT_EQ(a.recordBytes, b.recordBytes);
        ASSERT_EQ(a.dataOrderEnd, b.dataOrderEnd);
        for (int i = 0; i < a.dataOrderEnd; ++i) {
            EXPECT_EQ(a.dataOrder[static_cast<size_t>(i)].kind, b.dataOrder[static_cast<size_t>(i)].kind)
                << i;
            EXPECT_EQ(a.dataOrder[static_cast<size_t>(i)].channel,
                      b.dataOrder[static_cast<size_t>(i)].channel)
                << i;
        }

        // A header cut before its end is refused by both passes.
        const std::string cut = header.substr(0, header.find("$EndHeader"));
        stDeviceInfo none;
        EXPECT_FALSE(identification.ReadDeviceInfoFromBuffer(cut.c_str(), none));
        EXPECT_FALSE(reader->ReadHeaderFromBuffer(cut.c_str(), fromText.get()));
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
