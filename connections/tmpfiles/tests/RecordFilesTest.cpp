// A recording as the temporary files make it through their seam: header,
// blocks of records, the tail patched at the end, read back for review.
#include <gtest/gtest.h>

#include <cwchar>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/TmpFileServices.h"
#include "connections/tmpfiles/tests/TmpFileRig.h"
#include "core/util/FileIo.h"
#include "core/util/tests/TempFiles.h"
#include "fileheader/tests/HeaderFixtures.h"

namespace kx::test {
namespace {

TEST(RecordFiles, RecordingWrittenThroughTheBuiltInFactoryReadsBackForReview) {
    CFakeHeaderEnvironment env;
    env.mainView = false;
    CChecksumSetting checksum(false);
    CCsvProgramSettings program(2, 1);
    TempFolder temp;
    SetRecordFileFactory(nullptr);
    IRecordFileFactory* factory = GetRecordFileFactory();
    ASSERT_NE(factory, nullptr);
    ParamPtr live = MakeModelSettings(ModelCases()[3]);  // Kelmar
    // A CSV field is the value as it shows: the records a CSV file gives back are its own once
    // written again.
    std::vector<int32_t> shown;
    for (const wchar_t* name : {L"seam.QZV", L"seam.csv", L"again.csv"}) {
        SCOPED_TRACE(std::string(name, name + std::wcslen(name)));
        const bool again = std::wcscmp(name, L"again.csv") == 0;
        const std::wstring path = temp.File(name);
        std::unique_ptr<IRecordFileHeader> header = factory->CreateHeaderForModel(live.get());
        ASSERT_TRUE(header->WriteHeader(path, live.get()));
        ParamPtr file(CreateSettingParamFromFile(path, 0));
        ASSERT_TRUE(file);
        // One value a column that holds a value (a CSV file's number and time columns hold none).
        int columns = 0;
        for (int i = 0; i < file->GetRecord()->dataOrderEnd; ++i) {
            const int32_t k = file->GetRecord()->dataOrder[static_cast<size_t>(i)].kind;
            if ((k >= kDataAnalog && k <= kDataStatus) || k == kDataTemp || k == kDataAlarmPErmak ||
                k == kDataAlarmCalc)
                ++columns;
        }

        std::unique_ptr<IRecordDataFile> writer = factory->CreateDataFile(path, 0);
        ASSERT_TRUE(writer->Open(path, 0, file.get()));
        std::vector<int32_t> values;
        for (int k = 0; k < 30; ++k)
            for (int i = 0; i < columns; ++i) values.push_back((k + i) % 100);
        if (again) values = shown;
        ASSERT_EQ(values.size(), static_cast<size_t>(30 * columns));
        for (int block = 0; block < 3; ++block) {
            int32_t count = 10;
            ASSERT_TRUE(writer->Write(values.data() + block * 10 * columns, nullptr, count, 1));
            EXPECT_EQ(count, 10);
        }
        ASSERT_TRUE(writer->Close());
        ASSERT_TRUE(header->UpdateHeaderTail(path, file.get(), 30));

        ParamPtr review(CreateSettingParamFromFile(path, 0));
        ASSERT_TRUE(review);
        EXPECT_TRUE(factory->CreateHeaderForModel(review.get())->ReadSettings(path, review.get()));
        EXPECT_EQ(review->GetRecord()->counts, 30);
        std::unique_ptr<IRecordDataFile> reader = factory->CreateDataFile(path, 0);
        ASSERT_TRUE(reader->Open(path, 1, review.get()));
        std::vector<int32_t> read(values.size());
        int32_t count = 100;
        ASSERT_TRUE(reader->Read(0, count, read.data(), nullptr));
        EXPECT_EQ(count, 30);
        if (std::wcscmp(name, L"seam.csv") != 0) {
            EXPECT_EQ(read, values);
        }
        shown = read;
        // Past the end: nothing, and a failure.
        count = 5;
        EXPECT_FALSE(reader->Read(30, count, read.data(), nullptr));
        EXPECT_EQ(count, 0);
    }
}

// The alarm mail's text and the spreadsheet's row of one record: the record line a CSV data
// file holds, numbered from the number given.
TEST(RecordFiles, RecordTextsForTheMailAndTheSpreadsheet) {
    CFakeHeaderEnvironment env;
    env.mainView = false;
    CChecksumSetting checksum(false);
    CCsvProgramSettings program(2, 1);
    TempFolder temp;
    SetRecordFileFactory(nullptr);
    IRecordFileFactory* factory = GetRecordFileFactory();
    ASSERT_NE(factory, nullptr);
    ParamPtr live = MakeModelSettings(ModelCases()[3]);  // Kelmar
    const std::wstring path = temp.File(L"seam.csv");
    ASSERT_TRUE(factory->CreateHeaderForModel(live.get())->WriteHeader(path, live.get()));
    ParamPtr file(CreateSettingParamFromFile(path, 0));
    ASSERT_TRUE(file);
    const std::vector<int32_t> values(static_cast<size_t>(file->GetRecord()->dataOrderEnd) + 8, 0);
    std::unique_ptr<IRecordDataFile> writer = factory->CreateDataFile(path, 0);
    ASSERT_TRUE(writer->Open(path, 0, file.get()));
    int32_t count = 1;
    ASSERT_TRUE(writer->Write(values.data(), nullptr, count, 1));
    ASSERT_TRUE(writer->Close());
    std::string bytes;
    ReadWholeFile(path, bytes);
    const size_t at = static_cast<size_t>(file->GetRecord()->headerSize);
    ASSERT_LT(at, bytes.size());
    // Number, date, time and ms; the values after them are the file's.
    const std::string fileLine = bytes.substr(at, bytes.find("\r\n", at) - at);
    ASSERT_EQ(fileLine.substr(0, 2), "1,");
    const auto values4 = [](std::wstring_view line) {
        size_t cut = 0;
        for (int k = 0; k < 4 && cut != std::wstring_view::npos; ++k) cut = line.find(L',', cut + 1);
        return cut == std::wstring_view::npos ? std::wstring() : std::wstring(line.substr(cut));
    };
    const std::wstring fileValues = values4(std::wstring(fileLine.begin(), fileLine.end()));
    ASSERT_FALSE(fileValues.empty());

    const std::wstring row = factory->FormatSpreadsheetRecord(41, values.data(), file.get());
    EXPECT_EQ(row.rfind(L"42,", 0), 0u);
    EXPECT_EQ(values4(row), fileValues);
    EXPECT_EQ(row.find_first_of(L"\r\n"), std::wstring::npos);
    const std::wstring mail = factory->FormatCsvRecord(41, values.data(), file.get());
    EXPECT_EQ(mail.rfind(L"Date,", 0), 0u);
    EXPECT_NE(mail.find(L"\n" + row + L"\n"), std::wstring::npos);
    EXPECT_EQ(mail.find(L'\r'), std::wstring::npos);
    // Without settings: nothing.
    EXPECT_EQ(factory->FormatCsvRecord(1, values.data(), nullptr), L"");
    EXPECT_EQ(factory->FormatSpreadsheetRecord(1, values.data(), nullptr), L"");
}

// The writer keeps a recording's file open between blocks and takes its disk space ahead in large
// pieces: the file holds its records and nothing more, while recording (what a killed program
// leaves) and after the end; the space taken ahead is given back at the end.
TEST(RecordFiles, RecordingFileHoldsItsRecordsAndNothingMore) {
    CFakeHeaderEnvironment env;
    env.mainView = false;
    CChecksumSetting checksum(false);
    TempFolder temp;
    SetRecordFileFactory(nullptr);
    const std::wstring path = temp.File(L"kept.QZV");
    ParamPtr settings = MarkFileSettings(1000);
    stTmpFileTiming timing;
    timing.pollMs = 1;
    CTmpFileCtrlEx ctrl(nullptr, timing);
    ASSERT_TRUE(ctrl.StartWriter(settings.get()));
    ASSERT_TRUE(ctrl.Setup(settings.get(), 10, 0));
    ASSERT_TRUE(ctrl.BeginRecording(path, 0, false, false, false, false));
    const std::string raw = RawMarkRecords(500);
    // The header's count, the file's size and the records a reader gets agree.
    auto expectOnlyRecords = [&](int64_t atLeast) {
        ParamPtr read(CreateSettingParamFromFile(path, 0));
        ASSERT_TRUE(read);
        const stDeviceSetting& r = *read->GetRecord();
        EXPECT_GE(r.counts, atLeast);
        EXPECT_EQ(FileSize(path), r.headerSize + int64_t{r.counts} * kMarkFileRecordBytes);
        // Record n of the file is the marks of the raw record n % 500, as fed.
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(path, bytes));
        for (const int64_t n : {int64_t{0}, int64_t{r.counts} - 1}) {
            const size_t at = static_cast<size_t>(r.headerSize + n * kMarkFileRecordBytes);
            const size_t from = static_cast<size_t>(n % 500) * kMarkRawRecordBytes + 4;
            EXPECT_EQ(bytes.substr(at, kMarkFileRecordBytes), raw.substr(from, kMarkFileRecordBytes)) << n;
        }
    };
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        for (int piece = 0; piece < 24; ++piece)
            ctrl.AppendRecords(500, reinterpret_cast<const uint8_t*>(raw.data()), kMarkRawRecordBytes, {});
        ASSERT_TRUE(ctrl.WaitUntilWritten(60000));
        expectOnlyRecords(round * 10000);
    }
    ASSERT_TRUE(ctrl.EndRecording(0));
    ASSERT_FALSE(ctrl.HasWriteFailed());
    expectOnlyRecords(36000);
#ifndef _WIN32
    struct stat st {};
    ASSERT_EQ(stat(ToFsPath(path).c_str(), &st), 0);
    EXPECT_LT(int64_t{st.st_blocks} * 512, st.st_size + 1024 * 1024);
#endif
}

}  // namespace
}  // namespace kx::test
