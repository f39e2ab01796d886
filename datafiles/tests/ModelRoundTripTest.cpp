// Every model class: the header writer's file, records appended by the
// recording's settings, the header read back, the records read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/util/FileIo.h"
#include "core/util/tests/TempFiles.h"
#include "datafiles/DataFileEx.h"
#include "fileheader/tests/HeaderFixtures.h"
#include "vocabulary/Codes.h"

namespace kx::test {
namespace {

// With KX_DATAFILES_SEED_DIR set, each file is kept there as a seed of the
// read fuzz target (its first byte picks the kind: 0 for binary records).
void SaveFuzzSeed(const std::wstring& path, const char* name) {
    const char* folder = std::getenv("KX_DATAFILES_SEED_DIR");
    if (folder == nullptr) return;
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    std::ofstream out(std::filesystem::path(folder) / (std::string(name) + "-qzv"), std::ios::binary);
    out << '\0' << bytes;
}

TEST(ModelRoundTrip, RecordsOfEveryModelClassReadBackAsWritten) {
    CFakeHeaderEnvironment env;
    env.mainView = false;
    CChecksumSetting checksum(false);
    TempFolder temp;
    constexpr int kRecords = 40;
    for (const ModelCase& c : ModelCases()) {
        SCOPED_TRACE(c.name);
        ParamPtr live = MakeModelSettings(c);
        const std::wstring path = temp.File(std::wstring(c.name, c.name + std::strlen(c.name)) + L".QZV");
        std::unique_ptr<CFileHeaderEx> header = MakeHeader(live.get());
        ASSERT_TRUE(header->WriteHeader(path, live.get()));
        // The file's settings as a reader makes them.
        std::wstring error;
        ParamPtr file(CreateSettingParamFromFile(path, 0, &error));
        ASSERT_TRUE(file) << std::string(error.begin(), error.end());
        const stDeviceSetting& rec = *file->GetRecord();
        ASSERT_GT(rec.recordBytes, 0);
        ASSERT_EQ(FileSize(path), rec.headerSize);
        const int columns = rec.dataOrderEnd;

        // Values each column keeps as written: small, inside every range.
        std::vector<int32_t> values;
        for (int k = 0; k < kRecords; ++k)
            for (int i = 0; i < columns; ++i) values.push_back((k * 7 + i * 3) % 200);
        CDataFileEx writer;
        ASSERT_EQ(writer.Open(path, 0, file.get()), 1);
        int count = kRecords;
        ASSERT_EQ(writer.Write(values.data(), nullptr, count, 1), 1);
        writer.Close();
        ASSERT_EQ(FileSize(path), rec.headerSize + int64_t{kRecords} * rec.recordBytes)
            << "the encoder and the header's column list disagree";
        ASSERT_TRUE(header->UpdateHeaderTail(path, file.get(), kRecords));

        SaveFuzzSeed(path, c.name);
        ParamPtr again(CreateSettingParamFromFile(path, 0, &error));
        ASSERT_TRUE(again);
        EXPECT_EQ(again->GetRecord()->counts, kRecords);
        CDataFileEx reader;
        ASSERT_EQ(reader.Open(path, 1, again.get()), 1);
        std::vector<int32_t> read(values.size(), -99999);
        count = kRecords;
        ASSERT_EQ(reader.Read(0, count, read.data(), nullptr), 1);
        ASSERT_EQ(count, kRecords);
        // Columns that store a value give it back; the others stay untouched.
        // The Arvex logic/pulse alarm words of a logic unit are kept shifted
        // down by their four unused bits.
        const bool shifted = c.model == 1 && file->UnitAt(1).lpKind == kLpLogic;
        for (int k = 0; k < kRecords; ++k)
            for (int i = 0; i < columns; ++i) {
                const size_t at = static_cast<size_t>(k * columns + i);
                const stDataColumn& e = rec.dataOrder[static_cast<size_t>(i)];
                const bool lpAlarm = e.kind == kDataAlarmLp || e.kind == kDataAlarmL ||
                                     e.kind == kDataAlarmP || e.kind == kDataAlarmPErmak;
                if (e.width == 0)
                    EXPECT_EQ(read[at], -99999);
                else
                    EXPECT_EQ(read[at], shifted && lpAlarm ? values[at] >> 4 : values[at])
                        << "record " << k << " column " << i << " kind " << e.kind;
            }
    }
}

}  // namespace
}  // namespace kx::test
