// Data files on disk: appending, reading back, clamping, cut files, counts
// the header never got, the running checksum and the min/max files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/util/Crc32c.h"
#include "core/util/FileIo.h"
#include "core/util/tests/TempFiles.h"
#include "datafiles/tests/DataFileFixtures.h"
#include "fileheader/FileHeaderEx.h"
#include "fileheader/tests/HeaderFixtures.h"

namespace kx::test {
namespace {

// Two, four and two bytes make a record of eight bytes that carries three values. The file sizes
// and value counts in the tests below rest on these two numbers.
std::vector<Column> ThreeColumns() {
    return {{kDataMark, 2}, {kDataPulse, 4, 1, 0, 0}, {kDataMark, 2}};
}

// Reads count records from start; the values of the records delivered.
std::vector<int32_t> ReadBack(CDataFileEx& file, int64_t start, int& count, int& result) {
    // Sizes the buffer for the records asked for plus one spare record, with a negative count
    // taken as zero. Read changes count to the number of records delivered, and the resize after
    // the call cuts the vector to that, so a comparison with Expected also checks the count.
    std::vector<int32_t> values(static_cast<size_t>(std::max(count, 0)) * 3 + 3, 0);
    result = file.Read(start, count, values.data(), nullptr);
    values.resize(static_cast<size_t>(std::max(count, 0)) * 3);
    return values;
}

// Builds the values of records first to first + count - 1 in file order, three to a record.
// Expected(249, 1) is thus the three values of record 249 alone.
std::vector<int32_t> Expected(int first, int count) {
    std::vector<int32_t> v;
    for (int k = first; k < first + count; ++k)
        for (int i = 0; i < 3; ++i) v.push_back(Value(k, i));
    return v;
}

TEST(DataFile, RecordsWrittenInBlocksReadBackValueForValueAndReadsClampAtTheEnd) {
    TempFolder temp;
    const std::wstring path = temp.File(L"blocks.QZV");
    ParamPtr s = MakeColumnSettings(4, ThreeColumns());
    WriteRecords(path, *s, 250);
    // 64 header bytes and 250 records of eight bytes give 2064 bytes.
    EXPECT_EQ(FileSize(path), 64 + 250 * 8);

    CDataFileEx file;
    ASSERT_EQ(file.Open(path, 1, s.get()), 1);
    int count = 250, result = 0;
    EXPECT_EQ(ReadBack(file, 0, count, result), Expected(0, 250));
    EXPECT_EQ(result, 1);
    count = 100;
    // Only record 249 is left from this start, so a request for 100 comes back as a success with
    // count cut to 1.
    EXPECT_EQ(ReadBack(file, 249, count, result), Expected(249, 1));
    EXPECT_EQ(count, 1);
    // Record 250 is one past the last, so the read has nothing to deliver: it returns 0 and sets
    // count to 0.
    count = 5;
    ReadBack(file, 250, count, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(count, 0);
    // Undecoded: the file's own bytes.
    std::vector<char> raw(16);
    count = 2;
    ASSERT_EQ(file.ReadRaw(10, count, raw.data()), 1);
    EXPECT_EQ(count, 2);
    // The cast through uint8_t keeps a byte of 0x80 or more from being sign-extended, which would
    // fill the upper bits and spoil the OR of the shifted bytes.
    auto byte = [&raw](int i) {
        return static_cast<uint32_t>(static_cast<uint8_t>(raw[static_cast<size_t>(i)]));
    };
    // The file holds the high byte first. A two-byte column keeps just the low 16 bits of its
    // value, so both sides are cut to 16 bits before they are compared.
    EXPECT_EQ(static_cast<uint16_t>(byte(0) << 8 | byte(1)), static_cast<uint16_t>(Value(10, 0)));
    EXPECT_EQ(static_cast<int32_t>(byte(2) << 24 | byte(3) << 16 | byte(4) << 8 | byte(5)), Value(10, 1));
    // Record 11 starts at byte 8 of the buffer, and its third column lies behind two plus four
    // bytes, at 8 + 6 = 14.
    EXPECT_EQ(static_cast<uint16_t>(byte(14) << 8 | byte(15)), static_cast<uint16_t>(Value(11, 2)));
}

TEST(DataFile, AppendsToWhatIsThereAndCountsTheRecords) {
    TempFolder temp;
    const std::wstring path = temp.File(L"append.QZV");
    ParamPtr s = MakeColumnSettings(4, ThreeColumns());
    WriteRecords(path, *s, 3);
    CDataFileEx writer;
    // Mode 0 opens for writing and keeps the three records already there; mode 1, used for the
    // reader below, opens for reading.
    ASSERT_EQ(writer.Open(path, 0, s.get()), 1);
    std::vector<int32_t> values = Expected(3, 2);
    int count = 2;
    ASSERT_EQ(writer.Write(values.data(), nullptr, count, 1), 1);
    // The counter covers what this object wrote, 2 records, and not the 5 the file now holds.
    EXPECT_EQ(writer.GetRecordCounter(), 2u);
    writer.Close();
    s->GetRecord()->counts = 5;
    CDataFileEx reader;
    ASSERT_EQ(reader.Open(path, 1, s.get()), 1);
    int result = 0;
    count = 5;
    EXPECT_EQ(ReadBack(reader, 0, count, result), Expected(0, 5));
    // Wrong mode, no values: nothing is written.
    count = 1;
    EXPECT_EQ(reader.Write(values.data(), nullptr, count, 1), 0);
    EXPECT_EQ(count, 0);
    // Still 104 bytes, so the refused write added nothing to the five records.
    EXPECT_EQ(FileSize(path), 64 + 5 * 8);
}

// The caller's records are as long as the value columns; a CALC column is
// passed over in the values too, so the encoder would reach past the last record.
TEST(DataFile, EncoderNeverReadsPastTheCallersValues) {
    TempFolder temp;
    const std::wstring path = temp.File(L"stride.QZV");
    ParamPtr s = MakeColumnSettings(4, {{kDataCalc, 2}, {kDataMark, 2}});
    // Only the MARK column takes room in the file, so a record is two bytes and the caller passes
    // one value for each record.
    s->GetRecord()->recordBytes = 2;
    WriteStandInHeader(path, 64);
    CDataFileEx writer;
    ASSERT_EQ(writer.Open(path, 0, s.get()), 1);
    const std::vector<int32_t> values{1, 2, 3};
    int count = 3;
    ASSERT_EQ(writer.Write(values.data(), nullptr, count, 1), 1);
    writer.Close();
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    // Record 0 steps over the CALC slot and takes the value at index 1, which is 2; record 1 takes
    // 3; record 2 would need index 3, past the end, and is written as zero. The explicit length of
    // 6 is needed because the text starts with a zero byte, which would otherwise end it at once.
    EXPECT_EQ(bytes.substr(64), std::string("\0\x02\0\x03\0\0", 6));
}

// Another handle writes the header after the data file was opened: the
// records still go after it.
TEST(DataFile, RecordsGoAfterWhatAnotherHandleAppended) {
    TempFolder temp;
    const std::wstring path = temp.File(L"late-header.QZV");
    ParamPtr s = MakeColumnSettings(4, ThreeColumns());
    s->GetRecord()->headerSize = 64;
    CDataFileEx writer;
    // The file does not exist yet, so this open creates it empty, and the end of the file at this
    // moment is offset 0.
    ASSERT_EQ(writer.Open(path, 0, s.get()), 1);
    WriteStandInHeader(path, 64);
    std::vector<int32_t> values = Expected(0, 4);
    int count = 4;
    ASSERT_EQ(writer.Write(values.data(), nullptr, count, 1), 1);
    writer.Close();
    // Had the writer kept the offset from its open, the 32 record bytes would lie over the header
    // and the file would stay at 64 bytes instead of 96.
    EXPECT_EQ(FileSize(path), 64 + 4 * 8);
    s->GetRecord()->counts = 4;
    CDataFileEx reader;
    ASSERT_EQ(reader.Open(path, 1, s.get()), 1);
    int result = 0;
    count = 4;
    EXPECT_EQ(ReadBack(reader, 0, count, result), Expected(0, 4));
}

// A header whose record size is shorter than its columns: the read fails
// instead of reading the columns past each record.
TEST(DataFile, RecordsShorterThanTheirColumnsAreRefused) {
    TempFolder temp;
    const std::wstring path = temp.File(L"short.QZV");
    ParamPtr s = MakeColumnSettings(4, ThreeColumns());
    WriteRecords(path, *s, 4);
    // The columns still need eight bytes while the record now claims six. Open accepts this, and
    // the mismatch shows up at Read.
    s->GetRecord()->recordBytes = 6;
    CDataFileEx reader;
    ASSERT_EQ(reader.Open(path, 1, s.get()), 1);
    int count = 4, result = 1;
    ReadBack(reader, 0, count, result);
    EXPECT_EQ(result, 0);
}

TEST(DataFile, CutFilesAndCountsBehindTheData) {
    struct Case {
        const char* name;
        // The count placed in the settings before the file is opened, which may be lower or higher
        // than what the file holds.
        int64_t headerCount;
        int64_t cutBytes;  // taken off the end of 10 records
        // Whole records left after the cut: ten records are 80 bytes, so a cut of 3 leaves 77
        // bytes, which is nine records and five bytes that belong to none.
        int64_t readable;
    };
    const Case cases[] = {
        {"cut mid-record", 10, 3, 9},
        {"count never patched", 0, 0, 10},
        {"count behind the data", 4, 0, 10},
        {"count behind, cut mid-record", 2, 5, 9},
        {"count beyond the file", 25, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const std::wstring path = temp.File(L"cut.QZV");
        ParamPtr s = MakeColumnSettings(4, ThreeColumns());
        WriteRecords(path, *s, 10);
        std::filesystem::resize_file(ToFsPath(path), static_cast<uintmax_t>(64 + 80 - c.cutBytes));
        s->GetRecord()->counts = c.headerCount;

        CDataFileEx file;
        ASSERT_EQ(file.Open(path, 1, s.get()), 1);
        // The larger of the two counts wins. With a header count of 25 and ten records on disk
        // this is 25, so the number is no promise that so many can be read.
        EXPECT_EQ(file.GetAvailableRecords(), std::max(c.headerCount, c.readable));
        int count = 100, result = 0;
        EXPECT_EQ(ReadBack(file, 0, count, result), Expected(0, static_cast<int>(c.readable)));
        EXPECT_EQ(result, 1);
        // A start past the records present delivers none.
        count = 3;
        ReadBack(file, c.readable, count, result);
        EXPECT_EQ(count, 0);
        // A start at the first unreadable record is still inside a header count that is larger, as
        // with 10 against 9, and then the read succeeds with no records. Otherwise the start lies
        // at the end of everything known and the read returns 0.
        EXPECT_EQ(result, c.headerCount > c.readable ? 1 : 0);
    }
}

TEST(DataFile, ReaderFollowsAFileThatIsStillBeingWritten) {
    TempFolder temp;
    const std::wstring path = temp.File(L"growing.QZV");
    ParamPtr s = MakeColumnSettings(4, ThreeColumns());
    WriteRecords(path, *s, 2);
    s->GetRecord()->counts = 0;  // the header is patched only at the end
    // The reader is opened before the writer and stays open through the loop, so whatever it sees
    // of the new records it must find out at each read.
    CDataFileEx reader;
    ASSERT_EQ(reader.Open(path, 1, s.get()), 1);
    CDataFileEx writer;
    ASSERT_EQ(writer.Open(path, 0, s.get()), 1);
    for (int block = 0; block < 3; ++block) {
        std::vector<int32_t> values = Expected(2 + block, 1);
        int count = 1;
        ASSERT_EQ(writer.Write(values.data(), nullptr, count, 1), 1);
        count = 10;
        int result = 0;
        // The reads deliver 3, 4 and then 5 records. A file length remembered from the open would
        // keep the answer at 2, and a record held back in the writer until its close would be
        // missing too.
        EXPECT_EQ(ReadBack(reader, 0, count, result), Expected(0, 3 + block));
    }
}

#ifndef _WIN32
// A disk that takes nothing more: Write says so, with the records that got there.
TEST(DataFile, FailedWriteIsReportedWithTheRecordsWritten) {
    TempFolder temp;
    const std::wstring path = temp.File(L"full.QZV");
    // /dev/full accepts an open but fails each write as if the disk had no space left. The link
    // gives it a name with the data file extension, which Open asks for.
    std::filesystem::create_symlink("/dev/full", ToFsPath(path));
    ParamPtr s = MakeColumnSettings(4, ThreeColumns());
    CDataFileEx writer;
    ASSERT_EQ(writer.Open(path, 0, s.get()), 1);
    std::vector<int32_t> values(3 * 20000, 1);
    // One record is 8 bytes and 20000 records are 160000, so the error has to be noticed both for
    // a write small enough to wait in a buffer and for a large one.
    for (int records : {1, 20000}) {
        int count = records;
        EXPECT_EQ(writer.Write(values.data(), nullptr, count, 1), 0) << records;
        EXPECT_EQ(count, 0);  // nothing reached the disk
    }
}
#endif

TEST(DataFile, OpenFailuresLeaveNoFileBehind) {
    TempFolder temp;
    ParamPtr s = MakeColumnSettings(4, ThreeColumns());
    // The same object goes through several failed opens, so a failure must leave it able to take
    // the next one.
    CDataFileEx file;
    EXPECT_EQ(file.Open(temp.File(L"missing.QZV"), 1, s.get()), 0);
    EXPECT_FALSE(file.IsOpen());
    // The extension is refused before anything is created, even though mode 0 would otherwise make
    // a new file.
    EXPECT_EQ(file.Open(temp.File(L"name.txt"), 0, s.get()), 0);
    EXPECT_FALSE(Exists(temp.File(L"name.txt")));
    EXPECT_EQ(file.Open(temp.File(L"no-folder\\x.QZV"), 0, s.get()), 0);
    // The CSV kind the same way.
    std::unique_ptr<CDataFileEx> csv(CDataFileEx::Create(L"x.CSV", 0));
    EXPECT_EQ(csv->Open(temp.File(L"missing.CSV"), 1, s.get()), 0);
    EXPECT_FALSE(Exists(temp.File(L"missing.CSV")));
    EXPECT_EQ(csv->Open(temp.File(L"no-folder\\x.CSV"), 0, s.get()), 0);
}

TEST(DataFile, WrittenBytesFeedTheRunningChecksumOfTheSourceSettings) {
    TempFolder temp;
    const std::wstring path = temp.File(L"crc.QZV");
    ParamPtr source = MakeColumnSettings(4, ThreeColumns());
    CChecksumSetting on(true);
    ParamPtr copy(CSettingParam::FactoryCopy(source.get()));
    // The copy points back to the settings it was made from. This link lets a checksum attached
    // through the copy be found on the source further down.
    ASSERT_EQ(copy->sourceObject, source.get());
    std::unique_ptr<CFileHeaderEx> header(CFileHeaderEx::CreateForModel(copy.get()));
    // The checksum is attached before any record is written, because it takes in the bytes as they
    // are written.
    ASSERT_TRUE(header->AttachChecksum(copy.get(), 64));
    WriteRecords(path, *copy, 7);
    Crc32c* crc = GetAttachedChecksum(*source);
    ASSERT_NE(crc, nullptr);
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    // The register starts with all bits set and takes in the 7 * 8 = 56 record bytes behind the 64
    // header bytes. The header is left out of the sum.
    EXPECT_EQ(crc->GetRegister(), Crc32cUpdate(0xFFFFFFFFu, bytes.data() + 64, bytes.size() - 64));
}

TEST(DataFile, MinMaxFilesHoldPairs) {
    TempFolder temp;
    const std::wstring path = temp.File(L"pairs.QZW");
    ParamPtr s = MakeColumnSettings(4, {{kDataMark, 2}, {kDataPulse, 4, 1, 0, 0}});
    s->GetRecord()->headerSize = 40;
    WriteStandInHeader(path, 40);
    std::unique_ptr<CDataFileEx> writer(CDataFileEx::Create(path, 0));
    ASSERT_EQ(writer->Open(path, 0, s.get()), 1);
    std::vector<int32_t> first, second;
    for (int k = 0; k < 20; ++k) {
        first.insert(first.end(), {-k, -100000 * k});
        second.insert(second.end(), {k, 100000 * k});
    }
    int count = 20;
    // The count is set anew after this refused call, since Write uses the same variable to report
    // how many records it wrote.
    EXPECT_EQ(writer->Write(first.data(), nullptr, count, 1), 0);  // a pair needs both values
    count = 20;
    ASSERT_EQ(writer->Write(first.data(), second.data(), count, 1), 1);
    writer->Close();
    // Each column is stored twice, once for either value of the pair: (2 + 4) * 2 = 12 bytes a
    // record. The size of 280 also shows that the refused write left nothing behind.
    EXPECT_EQ(FileSize(path), 40 + 20 * 12);
    s->GetRecord()->counts = 20;

    std::unique_ptr<CDataFileEx> reader(CDataFileEx::Create(path, 0));
    ASSERT_EQ(reader->Open(path, 1, s.get()), 1);
    std::vector<int32_t> a(40), b(40);
    count = 20;
    EXPECT_EQ(reader->Read(0, count, a.data(), nullptr), 0);
    count = 20;
    ASSERT_EQ(reader->Read(0, count, a.data(), b.data()), 1);
    EXPECT_EQ(a, first);
    EXPECT_EQ(b, second);
    std::vector<char> raw(64);
    count = 1;
    // Undecoded reading is refused for files of pairs, even for a single record that is present.
    EXPECT_EQ(reader->ReadRaw(0, count, raw.data()), 0);
}

// A block of records is encoded in runs through one plan; its bytes are those of the records
// encoded one by one, for column mixes that take each of the run's forms.
TEST(DataFile, ABlockWrittenAtOnceHoldsTheBytesOfItsRecordsEncodedOneByOne) {
    struct Case {
        const char* name;
        std::vector<Column> columns;
    };
    std::vector<Column> marks61(61, Column{kDataMark, 2});
    std::vector<Column> skipThenMarks{{kDataAnalog, 2, 0, 0}};
    for (int n = 0; n < 5; ++n) skipThenMarks.push_back({kDataMark, 2});
    std::vector<Column> pulses;
    for (int n = 0; n < 4; ++n) pulses.push_back({kDataPulse, 4, 1, n, n, 1});
    pulses.push_back({kDataAlarmOut, 2});
    const Case cases[] = {
        {"analog mix",
         {{kDataAnalog, 2, 0, 0},
          {kDataAnalog, 2, 0, 1},
          {kDataAnalog, 2, 0, 2},
          {kDataAnalog, 4, 0, 3},
          {kDataMark, 2}}},
        {"16-bit run of 61", marks61},
        {"passed over, then 5", skipThenMarks},
        {"3 marks", {{kDataMark, 2}, {kDataMark, 2}, {kDataMark, 2}}},
        {"pulses and alarm out", pulses},
    };
    // The list mixes ordinary numbers with ones at the edges of a 16-bit column: 0x7FFF and
    // -0x8000 are the last that fit, while 40000 and 0x7FFFFFFF do not.
    const int32_t special[] = {0x7FFFFFFF, -30000, 40000, 0x7FFF, -0x8000, 0x01000000 | 9, -1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const std::wstring path = temp.File(L"block.QZV");
        ParamPtr s = MakeColumnSettings(4, c.columns);
        // The input types are set before the writer or the encoder is given the settings, so both
        // ways of encoding work from the same channel setup.
        stUnitSetting& analog = *GetUnitSettingPtr(*s->GetRecord(), 0);
        analog.channels[0].inputType = kInpOff;
        analog.channels[1].inputType = kInpTemp;
        constexpr int kRecords = 10000;  // more than one chunk of the encode buffer for the widest mix
        const int columns = s->GetRecord()->dataOrderEnd;
        std::vector<int32_t> values;
        // Each value whose k + i divides by 5 is taken from the special list. As 5 and 7 share no
        // factor, all seven come round in 35 steps: a sum of 0 picks entry 0, 5 picks entry 5, 10
        // picks entry 3.
        for (int k = 0; k < kRecords; ++k)
            for (int i = 0; i < columns; ++i)
                values.push_back((k + i) % 5 == 0 ? special[(k + i) % 7] : Value(k, i) * 17);
        constexpr int32_t kHeaderSize = 64;
        WriteStandInHeader(path, kHeaderSize);
        s->GetRecord()->headerSize = kHeaderSize;
        {
            CDataFileEx writer;
            ASSERT_EQ(writer.Open(path, 0, s.get()), 1);
            int count = kRecords;
            ASSERT_EQ(writer.Write(values.data(), nullptr, count, 1), 1);
            ASSERT_EQ(count, kRecords);
        }
        CDataFileEx encoder;
        // The open is expected to return 0. The object serves below just to encode records in
        // memory, with the settings it was handed here.
        ASSERT_EQ(encoder.Open(L"", 1, s.get()), 0);
        // The zero bytes fill the place of the header so that sizes and offsets match the file.
        // Their content is not compared, as the check at the end starts behind them.
        std::string expected(kHeaderSize, '\0');
        for (int k = 0; k < kRecords; ++k) {
            const std::vector<int32_t> record(values.begin() + k * columns,
                                              values.begin() + (k + 1) * columns);
            const std::vector<uint8_t> bytes = Encode(encoder, record);
            expected.append(bytes.begin(), bytes.end());
        }
        std::ifstream in(ToFsPath(path), std::ios::binary);
        // The extra parentheses around the first argument are needed; without them the line would
        // declare a function instead of a string.
        const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_EQ(written.size(), expected.size());
        // Comparing to a bool makes a mismatch report just the case name, not both strings, which
        // reach 1,220,064 bytes for the 61 columns.
        EXPECT_TRUE(written.compare(kHeaderSize, std::string::npos, expected, kHeaderSize) == 0);
    }
}

}  // namespace
}  // namespace kx::test
