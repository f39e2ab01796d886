// The demonstration data: a recording of the simulated logger that reads back through its own
// header with the waves it was given, record for record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/demo/DemoRecording.h"
#include "app/startup/Startup.h"
#include "core/records/TimeRecords.h"
#include "core/util/ProgramFolders.h"
#include "datafiles/DataFileEx.h"
#include "datafiles/convert/ConvertEx.h"
#include "fileheader/FileHeaderEx.h"
#include "settings/SettingParam.h"
#include "tests/common/TempFolder.h"

namespace kx::demo {
namespace {

// Makes 1200 records, then compares the header's count and times, the values and the spans with
// what DemoWave gives.
TEST(DemoRecording, HoldsFourChannelsOfItsWavesRecordForRecord) {
    test::UniqueTempFolder folder("kx-demo-test");
    SetSpecialFolderOverride(kCsidlPersonal, folder.Path().wstring());
    const std::wstring path = folder.File("Demo.QZV").wstring();
    {
        // The start-up object ends with this block, so the file is read back after the program's
        // services are gone.
        ProgramStartup startup;
        ASSERT_EQ(MakeDemoRecording(path, 1200), L"");
    }
    SetSpecialFolderOverride(kCsidlPersonal, L"");
    std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> file(CreateSettingParamFromFile(path, 0),
                                                                  &CSettingParam::DeleteFactory);
    ASSERT_TRUE(file);
    const stDeviceSetting& r = *file->GetRecord();
    EXPECT_EQ(r.counts, 1200);
    // The header's start and stop are the time it was made, in local time like a recording's.
    const int64_t now = static_cast<int64_t>(LocalFileTimeNow().value);
    // File times count units of 100 nanoseconds, so a minute is 600,000,000 of them.
    constexpr int64_t kMinute = 60LL * 10000000LL;
    // Leaves five minutes for making the recording. A start time stamped in UTC would miss this
    // window wherever local time is hours away from it.
    EXPECT_GT(r.startTime, now - 5 * kMinute);
    EXPECT_LE(r.startTime, now);
    EXPECT_GE(r.stopTime, r.startTime);
    EXPECT_LE(r.stopTime, now);
    // Positions of the analog columns within a record's row. Other kinds of column share the row,
    // so channel c is found at analog[c], not at c.
    std::vector<int> analog;
    for (int i = 0; i < r.dataOrderEnd; ++i)
        if (r.dataOrder[static_cast<size_t>(i)].kind == kDataAnalog) analog.push_back(i);
    ASSERT_EQ(analog.size(), static_cast<size_t>(kDemoChannels));
    CDataFileEx reader;
    ASSERT_EQ(reader.Open(path, 1, file.get()), 1);
    // One flat buffer, row after row, with a value for each column of the list, analog or not.
    std::vector<int32_t> values(static_cast<size_t>(1200 * r.dataOrderEnd));
    // Goes in as the number of records wanted and is checked again after the read, to catch a
    // short one.
    int count = 1200;
    ASSERT_EQ(reader.Read(0, count, values.data(), nullptr), 1);
    ASSERT_EQ(count, 1200);
    for (int n = 0; n < 1200; ++n)
        for (int c = 0; c < kDemoChannels; ++c)
            ASSERT_EQ(values[static_cast<size_t>(n * r.dataOrderEnd + analog[static_cast<size_t>(c)])],
                      DemoWave(c, n))
                << "record " << n << ", channel " << c;
    // The waves are clear ones: full swings within the range, a square of two levels.
    EXPECT_EQ(DemoWave(0, kDemoPeriod / 4), 15000);
    // 0.8 of the amplitude 15000.
    EXPECT_EQ(DemoWave(2, 0), 12000);
    // Record 250 has phase 0.5, which no longer counts as the first half, so it is the first one
    // at the low level.
    EXPECT_EQ(DemoWave(2, kDemoPeriod / 2), -12000);
    // Each channel's span, as the logger gave it, holds its whole wave and is not much wider: a
    // screen shows the waves whole over most of their bands.
    for (int c = 0; c < kDemoChannels; ++c) {
        // The span is looked up by the unit and channel stored in the column, not by the wave's
        // number.
        const stDataColumn& column = r.dataOrder[static_cast<size_t>(analog[static_cast<size_t>(c)])];
        const LimitPair span = file->GetSpanAt(column.unit, column.channel);
        // The first limit is the upper one and must reach 15000; the second is the lower one and
        // must reach down to -15000, the sine's value at record 375.
        EXPECT_GE(span.first, DemoWave(0, kDemoPeriod / 4)) << "channel " << c;
        EXPECT_LE(span.second, DemoWave(0, 3 * kDemoPeriod / 4)) << "channel " << c;
        // At most 90000 wide, three times the 30000 between the sine's peaks.
        EXPECT_LE(span.first - span.second, 3 * 2 * DemoWave(0, kDemoPeriod / 4)) << "channel " << c;
    }
}

using FileSettings = std::unique_ptr<CSettingParam, void (*)(CSettingParam*)>;

// Hands ownership to the caller together with the matching release function; the result is null
// when the file gives no settings.
FileSettings ReadSettings(const std::wstring& path) {
    return FileSettings(CreateSettingParamFromFile(path, 0), &CSettingParam::DeleteFactory);
}

// Every record of a data file as its own header describes it, one vector a record.
std::vector<std::vector<int32_t>> ReadRecords(const std::wstring& path) {
    FileSettings s = ReadSettings(path);
    // The fatal ASSERT macros need a function returning void, so a failure is noted here and an
    // empty list returned.
    EXPECT_TRUE(s);
    if (!s) return {};
    const stDeviceSetting& r = *s->GetRecord();
    std::unique_ptr<CDataFileEx> file(CDataFileEx::Create(path, 0));
    EXPECT_EQ(file->Open(path, 1, s.get()), 1);
    int count = static_cast<int>(r.counts);
    const auto width = static_cast<size_t>(r.dataOrderEnd);
    std::vector<int32_t> values(static_cast<size_t>(count) * width);
    // A header that announces no records leaves the buffer empty, and the read is skipped.
    if (count > 0) {
        EXPECT_EQ(file->Read(0, count, values.data(), nullptr), 1);
    }
    EXPECT_EQ(count, r.counts) << "records read of " << std::string(path.begin(), path.end());
    std::vector<std::vector<int32_t>> records;
    // Cuts the flat buffer into rows: with 6 columns, record 2 is the values 12 to 17.
    for (size_t k = 0; k < static_cast<size_t>(count); ++k)
        records.emplace_back(values.begin() + static_cast<std::ptrdiff_t>(k * width),
                             values.begin() + static_cast<std::ptrdiff_t>((k + 1) * width));
    return records;
}

std::string FileBytes(const std::wstring& path) {
    // Binary mode keeps CR LF pairs as they are, so byte positions agree with the header size used
    // below.
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

size_t FieldCount(const std::string& line, char separator) {
    // A line has one field more than separators, so an empty line counts as one. Quotes get no
    // special treatment.
    size_t n = 1;
    for (char c : line) n += c == separator ? 1 : 0;
    return n;
}

// A recording keeps the alarm words of the units with an active channel only; a conversion,
// a combination and a CSV file of it must describe exactly the words its records hold.
TEST(DemoRecording, ConvertedCombinedAndCsvFilesMatchTheirHeaders) {
    test::UniqueTempFolder folder("kx-demo-convert");
    SetSpecialFolderOverride(kCsidlPersonal, folder.Path().wstring());
    const std::wstring path = folder.File("Demo.QZV").wstring();
    constexpr int kRecords = 400;
    {
        ProgramStartup startup;
        ASSERT_EQ(MakeDemoRecording(path, kRecords), L"");
    }
    SetSpecialFolderOverride(kCsidlPersonal, L"");
    FileSettings source = ReadSettings(path);
    ASSERT_TRUE(source);
    // The reference for the comparisons below; the converted and combined files must give the same
    // rows back.
    const std::vector<std::vector<int32_t>> records = ReadRecords(path);
    ASSERT_EQ(records.size(), static_cast<size_t>(kRecords));

    std::wstring converted = folder.File("Converted.QZV").wstring();
    CConvertEx engine;
    // With -1 and -1 as the limits the whole recording is converted; the 1 after the target path
    // writes a data file, the 2 used further down a CSV file.
    ASSERT_TRUE(engine.Convert(nullptr, nullptr, source.get(), path, converted, 1, -1, -1, 1, -1, 0));
    EXPECT_EQ(ReadRecords(converted), records);
    std::wstring one = folder.File("One.QZV").wstring();
    // The limits count from zero and include both ends, so 5 and 5 give the single record
    // records[5].
    ASSERT_TRUE(engine.Convert(nullptr, nullptr, source.get(), path, one, 1, 5, 5, 1, -1, 0));
    EXPECT_EQ(ReadRecords(one), std::vector<std::vector<int32_t>>(1, records[5]));

    std::wstring combined = folder.File("Combined.QZV").wstring();
    {
        // The parts are added in order, numbered 0 and 1, and CombineFinish completes the file
        // before it is read. The same source twice must give 800 records.
        CConvertEx combine;
        ASSERT_TRUE(combine.CombineFile(combined, path, 0, nullptr));
        ASSERT_TRUE(combine.CombineFile(combined, path, 1, nullptr));
        ASSERT_TRUE(combine.CombineFinish(combined));
    }
    std::vector<std::vector<int32_t>> twice = records;
    twice.insert(twice.end(), records.begin(), records.end());
    EXPECT_EQ(ReadRecords(combined), twice);

    std::wstring csv = folder.File("Demo.CSV").wstring();
    ASSERT_TRUE(engine.Convert(nullptr, nullptr, source.get(), path, csv, 2, -1, -1, 1, -1, 0));
    FileSettings csvSettings = ReadSettings(csv);
    ASSERT_TRUE(csvSettings);
    const std::string bytes = FileBytes(csv);
    // In the CSV file the header size is the offset of the first data line.
    const size_t body = static_cast<size_t>(csvSettings->GetRecord()->headerSize);
    // Finds the start of the header's second-last line. If the data begins at 100 and the last
    // header line at 80, the inner search stops at the line feed at 79, and the outer one goes on
    // from 78 to the line feed before the captions.
    const size_t captionsAt = bytes.rfind("\n", bytes.rfind("\n", body - 2) - 1) + 1;
    const std::string captions = bytes.substr(captionsAt, bytes.find('\r', captionsAt) - captionsAt);
    ASSERT_EQ(captions.rfind("Number", 0), 0u) << captions;
    // Taken from the file itself, right behind the six letters of "Number", so the test does not
    // assume a particular separator.
    const char separator = captions[6];
    int lines = 0;
    for (size_t at = body; at < bytes.size(); ++lines) {
        const size_t end = bytes.find("\r\n", at);
        // A last line without its CR LF fails here.
        ASSERT_NE(end, std::string::npos);
        // A column described but not written, or written but not described, shows up as a
        // different number of fields.
        ASSERT_EQ(FieldCount(bytes.substr(at, end - at), separator), FieldCount(captions, separator))
            << captions << "\n"
            << bytes.substr(at, end - at);
        at = end + 2;
    }
    EXPECT_EQ(lines, kRecords);
}

}  // namespace
}  // namespace kx::demo
