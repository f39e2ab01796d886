// The temperature library as the program installs it: a Hovra and an Istel temperature column read
// from data files go through the library beside the program (the stand-in, copied as
// "Calvix.dll"); without the library the stored values are read unchanged and that is logged once.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/startup/Startup.h"
#include "core/util/FileIo.h"
#include "core/util/tests/TempFiles.h"
#include "datafiles/Calvix.h"
#include "datafiles/tests/DataFileFixtures.h"
#include "datafiles/win/CalvixLibrary.h"

namespace kx::test {
namespace {

// A data file of the settings' layout holding the records' big-endian 16-bit words.
void WriteWords(const std::wstring& path, CSettingParam& settings,
                const std::vector<std::vector<int16_t>>& records) {
    constexpr int32_t kHeaderSize = 64;
    WriteStandInHeader(path, kHeaderSize);
    {
        std::ofstream out(ToFsPath(path), std::ios::binary | std::ios::app);
        for (const auto& record : records)
            for (int16_t word : record) {
                const auto u = static_cast<uint16_t>(word);
                const char bytes[2] = {static_cast<char>(u >> 8), static_cast<char>(u & 0xFF)};
                out.write(bytes, 2);
            }
    }
    settings.GetRecord()->headerSize = kHeaderSize;
    settings.GetRecord()->counts = static_cast<int64_t>(records.size());
}

std::vector<int32_t> ReadAll(const std::wstring& path, CSettingParam& settings, int records, int columns) {
    CDataFileEx file;
    EXPECT_EQ(file.Open(path, 1, &settings), 1);
    std::vector<int32_t> values(static_cast<size_t>(records * columns), 0);
    int count = records;
    EXPECT_EQ(file.Read(0, count, values.data(), nullptr), 1);
    EXPECT_EQ(count, records);
    return values;
}

// Two thermocouple columns of a Hovra file without the Setup mark (sensor code 113, fifth setup
// value 7) and an Istel file with one converted column (sensor code 112), each of two records.
struct TemperatureFiles {
    TempFolder temp;
    ParamPtr hovra = MakeColumnSettings(3, {{kDataAnalog, 2, 0, 0}, {kDataAnalog, 2, 0, 1}});
    ParamPtr istel = MakeColumnSettings(7, {{kDataAnalog, 2, 0, 0, 0, 0, 1}, {kDataAnalog, 2, 0, 1}});
    std::wstring hovraPath = temp.File(L"hovra.QZV");
    std::wstring istelPath = temp.File(L"istel.QZV");

    TemperatureFiles() {
        stDeviceSetting& h = *hovra->GetRecord();
        h.setupConverted = 0;
        h.tempUnit = 1;
        for (stChannelSetting& ch : GetUnitSettingPtr(h, 0)->channels) {
            ch.inputType = 9;
            ch.tempInput = 113;
            ch.setupBlock[4] = 7;
        }
        GetUnitSettingPtr(*istel->GetRecord(), 0)->channels[0].tempInput = 112;
        WriteWords(hovraPath, *hovra, {{5, 6}, {-8, 9}});
        WriteWords(istelPath, *istel, {{5, 6}, {-8, 9}});
    }
    std::vector<int32_t> Hovra() { return ReadAll(hovraPath, *hovra, 2, 2); }
    std::vector<int32_t> Istel() { return ReadAll(istelPath, *istel, 2, 2); }
};

TEST(CalvixLibrary, TheProgramsLibraryConvertsTheTemperatureColumns) {
    ProgramStartup startup;
    ASSERT_NE(GetCalvix(), nullptr);
    TemperatureFiles files;
    // Ordinal 1: value + 100 x following word + 10000 x setup value + 1000000 x sensor code (113 - 110);
    // the last column has no following word.
    EXPECT_EQ(files.Hovra(), (std::vector<int32_t>{3070605, 3070006, 3070892, 3070009}));
    // Ordinal 2 for the converted column only: value + 1000 x sensor code (112 - 110).
    EXPECT_EQ(files.Istel(), (std::vector<int32_t>{2005, 6, 1992, 9}));
}

TEST(CalvixLibrary, WithoutTheLibraryTheStoredValuesStay) {
    StartupOptions options;
    options.calvixLibrary = L"KxNoSuchCalvix.dll";
    ProgramStartup startup(options);
    ASSERT_NE(GetCalvix(), nullptr);
    TemperatureFiles files;
    EXPECT_EQ(files.Hovra(), (std::vector<int32_t>{5, 6, -8, 9}));
    EXPECT_EQ(files.Istel(), (std::vector<int32_t>{5, 6, -8, 9}));
}

TEST(CalvixLibrary, AMissingLibraryIsLoggedOnce) {
    std::vector<std::wstring> lines;
    CCalvixLibrary missing(L"KxNoSuchCalvix.dll", [&](const std::wstring& text) { lines.push_back(text); });
    EXPECT_EQ(missing.Convert(5, 2, 1), 5);
    EXPECT_EQ(missing.ConvertWithReference(5, 6, 7, 3, 0), 5);
    EXPECT_FALSE(missing.IsLoaded());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(L"KxNoSuchCalvix.dll"), std::wstring::npos);

    lines.clear();
    CCalvixLibrary present(kCalvixLibraryName, [&](const std::wstring& text) { lines.push_back(text); });
    EXPECT_TRUE(present.IsLoaded());
    EXPECT_EQ(present.Convert(5, 2, 1), -2005);  // Fahrenheit: negated by the stand-in
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace kx::test
