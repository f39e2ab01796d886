#include "app/startup/tests/CalvixFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/util/FileIo.h"
#include "core/util/tests/TempFiles.h"
#include "datafiles/tests/DataFileFixtures.h"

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
};

}  // namespace

std::vector<int32_t> ReadHovraTemperatureFile() {
    TemperatureFiles files;
    return ReadAll(files.hovraPath, *files.hovra, 2, 2);
}

std::vector<int32_t> ReadIstelTemperatureFile() {
    TemperatureFiles files;
    return ReadAll(files.istelPath, *files.istel, 2, 2);
}

}  // namespace kx::test
