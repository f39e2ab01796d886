// A recording from the simulated logger into real data files: the connection window's free run feeds
// the controllers the program's installed factory made, the program's data files and headers write
// the file, and the file read back through its own header holds every record the logger sent, once
// and in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/startup/Startup.h"
#include "connections/tests/ConnectionRig.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"
#include "datafiles/DataFileEx.h"
#include "fileheader/FileHeaderEx.h"
#include "settings/SettingParam.h"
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

struct SettingsDeleter {
    void operator()(CSettingParam* p) const { CSettingParam::DeleteFactory(p); }
};
using FileSettings = std::unique_ptr<CSettingParam, SettingsDeleter>;

CSlaveTable* OpenLogger(TableRig& rig, uint32_t address, int model) {
    stLoggerDevice& s = rig.table.GetSlot(0);
    s.IF = kIfLan;
    s.ST = kStRegistered;
    s.request.address = static_cast<int32_t>(address);
    s.request.port = 8023;
    s.modelId = model;
    return rig.table.OpenSlot(0, model) == 0 ? rig.table.GetSlaveTable(0) : nullptr;
}

bool WaitStreaming(CMemoryLogger& logger) {
    return WaitFor([&] {
        for (const std::string& line : logger.Script().Received())
            if (line == ":MEAS:OUTP:ACK?" || line == ":MEAS:OUTP:DATA?" || line == ":MEAS:OUTP:DATAN?")
                return true;
        return false;
    });
}

// The value the logger sends for a column of record n: analog channels carry the record number
// and their place (small enough for every range), a pulse counter the record number, the status
// word the bit of a running recording (the levels record only while it is set), the rest 0.
int32_t SentValue(const stDataColumn& column, int n) {
    switch (column.kind) {
        case kDataAnalog:
            return n % 500 + column.column;
        case kDataPulse:
            return n;
        case kDataStatus:
            return 1;
        default:
            return 0;
    }
}

using ColumnKey = std::tuple<int32_t, int32_t, int32_t>;  // kind, unit, channel
ColumnKey KeyOf(const stDataColumn& c) {
    return {c.kind, c.unit, c.channel};
}

// Records of the live column list, big-endian, as the logger streams them.
std::string StreamRecords(const CSettingParam& live, int first, int count) {
    const stDeviceSetting& r = *live.GetRecord();
    std::string out;
    for (int n = first; n < first + count; ++n) {
        std::string record;
        for (int i = 0; i < r.dataOrderEnd; ++i) {
            const stDataColumn& c = r.dataOrder[static_cast<size_t>(i)];
            const auto v = static_cast<uint32_t>(SentValue(c, n));
            for (int b = c.width - 1; b >= 0; --b) record += static_cast<char>((v >> (8 * b)) & 0xFF);
        }
        record.resize(static_cast<size_t>(r.recordBytes), '\0');
        out += record;
    }
    return out;
}

class RecordingEndToEnd : public ::testing::TestWithParam<ModelCase> {};

TEST_P(RecordingEndToEnd, EveryRecordOfTheLoggerReadsBackFromTheDataFile) {
    const ModelCase& c = GetParam();
    const std::filesystem::path folder = MakeTempFolder("e2e_recording");
    SetSpecialFolderOverride(kCsidlPersonal, folder.wstring());
    {
        ProgramStartup startup;  // the program's controller factory, data files and headers
        TableRig rig;
        CMemoryLogger& logger = rig.bus.AddTcp(kLogger, c.sim);
        CSlaveTable* window = OpenLogger(rig, kLogger, c.model);
        ASSERT_NE(window, nullptr);
        CSettingParam* live = window->GetSettingParam();
        ASSERT_NE(live, nullptr);
        ASSERT_EQ(live->GetModelId(), c.model);
        // Some channels of the first unit measure; the others, and every channel of a second
        // analog unit, are off and are not recorded.
        std::vector<stChannelSetting>& first = live->GetRecord()->units[0].channels;
        ASSERT_GE(first.size(), 5u);
        for (size_t channel : {0u, 1u, 4u}) first[channel].inputType = kInpDc;
        ASSERT_EQ(live->BuildDataOrder(nullptr), 1);
        const int recordBytes = live->GetRecord()->recordBytes;
        ASSERT_GT(recordBytes, 0);

        ASSERT_EQ(window->CreateTmpFileCtrls(), 1);
        ASSERT_EQ(window->StartTmpFileWriters(), 1);
        auto* ctrl = dynamic_cast<CTmpFileCtrlEx*>(window->GetTmpFileCtrl(0));
        ASSERT_NE(ctrl, nullptr);

        const std::filesystem::path path = folder / (std::string(c.name) + ".QZV");
        ASSERT_TRUE(ctrl->BeginRecording(path.wstring(), 0, false, false, false, false));
        rig.table.StartFreeRun(0);
        ASSERT_TRUE(WaitStreaming(logger));
        constexpr int kRecords = 1200;
        constexpr int kPerBlock = 40;
        for (int first = 0; first < kRecords; first += kPerBlock)
            logger.Logger()->QueueRecords(StreamRecords(*live, first, kPerBlock), kPerBlock);
        ASSERT_TRUE(WaitFor([&] { return ctrl->GetFileInfo(0)->GetRecordedCount() >= kRecords; }, 60s));
        EXPECT_TRUE(window->StopFreerunThread());
        EXPECT_TRUE(ctrl->EndRecording(0));
        EXPECT_FALSE(ctrl->HasWriteFailed());

        // The reader knows the file only by its header.
        std::wstring error;
        FileSettings file(CreateSettingParamFromFile(path.wstring(), 0, &error));
        ASSERT_TRUE(file) << std::string(error.begin(), error.end());
        const stDeviceSetting& rec = *file->GetRecord();
        EXPECT_EQ(rec.counts, kRecords);
        ASSERT_GT(rec.recordBytes, 0);
        EXPECT_EQ(FileSize(path.wstring()), rec.headerSize + int64_t{kRecords} * rec.recordBytes)
            << "the writer's records and the header's column list disagree";

        CDataFileEx reader;
        ASSERT_EQ(reader.Open(path.wstring(), 1, file.get()), 1);
        EXPECT_EQ(reader.GetAvailableRecords(), kRecords);
        const int columns = rec.dataOrderEnd;
        std::vector<int32_t> values(static_cast<size_t>(kRecords + 1) * static_cast<size_t>(columns), -77777);
        int count = kRecords + 1;
        ASSERT_EQ(reader.Read(0, count, values.data(), nullptr), 1);
        ASSERT_EQ(count, kRecords);

        // The header's analog and pulse columns against the logger's columns of the same channel.
        std::map<ColumnKey, stDataColumn> sent;
        for (int i = 0; i < live->GetRecord()->dataOrderEnd; ++i) {
            const stDataColumn& col = live->GetRecord()->dataOrder[static_cast<size_t>(i)];
            if (col.kind == kDataAnalog || col.kind == kDataPulse) sent[KeyOf(col)] = col;
        }
        int compared = 0;
        for (int i = 0; i < columns; ++i) {
            const stDataColumn& col = rec.dataOrder[static_cast<size_t>(i)];
            if (col.kind != kDataAnalog && col.kind != kDataPulse) continue;
            const auto found = sent.find(KeyOf(col));
            ASSERT_NE(found, sent.end()) << "column " << i << " of the header is not in the logger's list";
            ++compared;
            for (int n = 0; n < kRecords; ++n)
                ASSERT_EQ(values[static_cast<size_t>(n * columns + i)], SentValue(found->second, n))
                    << "record " << n << ", column " << i;
        }
        EXPECT_GT(compared, 0);
        reader.Close();

        EXPECT_EQ(window->DeleteTmpFileCtrls(), 1);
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
