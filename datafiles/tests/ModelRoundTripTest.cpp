// Every model class: the header writer's file, records appended by the
// recording's settings, the header read back, the records read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/util/FileIo.h"
#include "core/util/tests/TempFiles.h"
#include "datafiles/DataFileEx.h"
#include "fileheader/tests/HeaderFixtures.h"
#include "tests/common/SourceFolders.h"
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

// A conversion writes the header of a file's settings and the records encoded under them: the
// header's column list names exactly the columns the encoder writes, so the converted file reads
// back record for record. Each case is a seed of the read fuzz target with one change to its
// "Order" list that once gave a header of another record size.
TEST(ModelRoundTrip, AConvertedFileHasTheRecordSizeOfItsHeader) {
    CFakeHeaderEnvironment env;
    env.mainView = false;
    CChecksumSetting checksum(false);
    TempFolder temp;
    struct Case {
        const char* name;
        const char* seed;
        const char* from;
        const char* to;
    };
    const std::vector<Case> cases = {
        // The Bortz family names pulses by the list, not by every pulse with a function.
        {"Bortz pulse the list leaves out", "Bortz-qzv", "Pulse3H, Pulse3L, ", ""},
        {"Ermak pulse the list leaves out", "Ermak-qzv", "Pulse2H, Pulse2L, ", ""},
        // Calculated-channel alarm words: one name for each the list holds.
        {"Cimra second calculated alarm word", "Cimra-qzv", "AlarmCalc1, ", "AlarmCalc1, AlarmCalc2, "},
        {"Fenzu third calculated alarm word",
         "Fenzu-qzv",
         "AlarmCalc11-20, ",
         "AlarmCalc11-20, AlarmCalc1-10, AlarmCalc11-20, "},
        // Analog alarm words beyond the channel groups, and the two-unit models' other words.
        {"Arvex more alarm words than groups", "Arvex-qzv", "Alarm1, ", "Alarm1, Alarm2, "},
        {"Istel more alarm words than groups", "Istel-qzv", "Alarm1, ", "Alarm1, Alarm2, "},
        {"Arvex logic unit without its logic word", "Arvex-qzv", "Logic, ", ""},
        {"Arvex second logic word", "Arvex-qzv", "Logic, ", "Logic, Logic, "},
        {"Istel second logic/pulse alarm word", "Istel-qzv", "AlarmLP, ", "AlarmLP, AlarmLP, "},
        {"Hovra second alarm word", "Hovra-qzv", "Alarm, ", "Alarm, Alarm, "},
        {"Hovra mark word", "Hovra-qzv", "AlOut", "AlOut, Event"},
        // The closing words, as many as the list holds.
        {"Bortz second alarm output", "Bortz-qzv", "AlarmOut", "AlarmOut, AlarmOut"},
        {"Kelmar second alarm output", "Kelmar-qzv", "AlarmOut", "AlarmOut, AlarmOut"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring tag = std::to_wstring(++n);
        const std::filesystem::path seed = std::filesystem::path(DatafilesSeedFolder()) / c.seed;
        std::ifstream in(seed, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 1u) << c.seed;
        bytes.erase(0, 1);  // the target's kind byte
        const size_t order = bytes.find("  Order ");
        ASSERT_NE(order, std::string::npos);
        const size_t at = bytes.find(c.from, order);
        ASSERT_NE(at, std::string::npos) << c.from;
        bytes.replace(at, std::strlen(c.from), c.to);
        const std::wstring source = temp.File(L"source" + tag + L".QZV");
        WriteBytes(source, bytes);
        std::wstring error;
        ParamPtr settings(CreateSettingParamFromFile(source, 0, &error));
        ASSERT_TRUE(settings) << std::string(error.begin(), error.end());

        const std::wstring copy = temp.File(L"copy" + tag + L".QZV");
        std::unique_ptr<CFileHeaderEx> header = MakeHeader(settings.get());
        ASSERT_TRUE(header->WriteHeader(copy, settings.get()));
        constexpr int kRecords = 3;
        std::vector<int32_t> values(static_cast<size_t>(settings->GetRecord()->dataOrderEnd + 1) * kRecords,
                                    5);
        CDataFileEx writer;
        ASSERT_EQ(writer.Open(copy, 0, settings.get()), 1);
        int count = kRecords;
        ASSERT_EQ(writer.Write(values.data(), nullptr, count, 1), 1);
        writer.Close();

        ParamPtr again(CreateSettingParamFromFile(copy, 0, &error));
        ASSERT_TRUE(again) << std::string(error.begin(), error.end());
        const stDeviceSetting& rec = *again->GetRecord();
        ASSERT_GT(rec.recordBytes, 0);
        EXPECT_EQ(FileSize(copy), rec.headerSize + int64_t{kRecords} * rec.recordBytes)
            << "the header names other columns than the records hold";
    }
}

}  // namespace
}  // namespace kx::test
