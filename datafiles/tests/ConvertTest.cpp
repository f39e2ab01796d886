// The conversion engine, the appending of records, combining and the conversion jobs: every
// model class converted and read back record by record, areas and decimation against plain
// loops, and the failures that must leave no output behind.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"
#include "core/values/IntervalMath.h"
#include "datafiles/DataFileCtrlEx.h"
#include "datafiles/DataFileEx.h"
#include "datafiles/convert/ConvertEx.h"
#include "datafiles/convert/ConvertJobs.h"
#include "datafiles/convert/ConvertStatistic.h"
#include "datafiles/convert/DlgConvert.h"
#include "datafiles/convert/RecordLayout.h"
#include "fileheader/tests/HeaderFixtures.h"
#include "tests/common/WaitFor.h"

namespace kx::test {
namespace {

// Widens byte by byte, which is right for plain ASCII such as the model names that become file
// names here.
std::wstring Wide(const char* text) {
    return std::wstring(text, text + std::strlen(text));
}

// Values that fit every column width and range; record 3, 10, 17, ... carries "no value" in
// the first 2-byte analog column.
int32_t SourceValue(int record, int column) {
    // The remainder lies in 0..1999, so results run from -1000 to 999 and never meet the reserved
    // 32766. Record 3, column 2 gives 111 + 22 = 133, hence -867. Neighbouring records differ by
    // 37 and neighbouring columns by 11 (modulo 2000), so a shifted record or a swapped column
    // shows up as a wrong value.
    return ((record * 37 + column * 11) % 2000) - 1000;
}

// The records of a data file in the written layout, read through its own header.
std::vector<int32_t> ReadAll(const std::wstring& path, ParamPtr* settingsOut = nullptr) {
    std::wstring error;
    ParamPtr s(CreateSettingParamFromFile(path, 0, &error));
    EXPECT_TRUE(s) << std::string(error.begin(), error.end());
    if (!s) return {};
    const stRecordLayout layout = MakeRecordLayout(*s);
    const int kind = GetFileKindOfPath(path);
    std::unique_ptr<CDataFileEx> file(CDataFileEx::Create(path, 0));
    EXPECT_EQ(file->Open(path, 1, s.get()), 1);
    int count = static_cast<int>(s->GetRecord()->counts);
    // Sized by the read stride, since the reader fills that many values per record; Pack narrows
    // them afterwards. The minimum of 1 keeps the buffer from being empty for a layout that reads
    // no columns.
    std::vector<int32_t> values(static_cast<size_t>(count) * std::max(1, layout.ReadStride(kind)));
    if (count > 0) {
        EXPECT_EQ(file->Read(0, count, values.data(), nullptr), 1);
        // Read takes count by reference and may lower it, so a short read is caught here and does
        // not pass as a smaller file.
        EXPECT_EQ(count, s->GetRecord()->counts);
    }
    // Packs in place: source and destination are the same buffer, and the resize then cuts off
    // what the narrower written layout no longer uses.
    layout.Pack(kind, values.data(), count, values.data());
    values.resize(static_cast<size_t>(count) * layout.WriteStride());
    // Moving hands over the same object, so the settings pointer given to Open stays valid until
    // the file object is destroyed. Without settingsOut the order of declaration does the same,
    // since file is destroyed before s.
    if (settingsOut) *settingsOut = std::move(s);
    return values;
}

// The record lines of a CSV data file (after its header).
std::vector<std::string> CsvRecordLines(const std::wstring& path) {
    ParamPtr s(CreateSettingParamFromFile(path, 0));
    EXPECT_TRUE(s);
    if (!s) return {};
    const std::string bytes = ReadBytes(path);
    std::vector<std::string> lines;
    // The header size is the byte offset of the first record. A last line without a line feed is
    // still taken, and a final line feed adds no empty line because the loop ends at the end of
    // the bytes. DirectCsvLines splits in the same way, so the two results compare line by line.
    for (size_t at = static_cast<size_t>(s->GetRecord()->headerSize); at < bytes.size();) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        lines.push_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// The lines the CSV writer makes of the records (written layout) under the settings: what a
// conversion into CSV must give.
std::vector<std::string> DirectCsvLines(CSettingParam& settings, const std::vector<int32_t>& records,
                                        const std::wstring& path) {
    // The number of records follows from the flat vector: values divided by columns per record,
    // with 1 as the smallest divisor so that an empty layout does not divide by zero.
    const int count =
        static_cast<int>(records.size() / std::max(1, MakeRecordLayout(settings).WriteStride()));
    {
        // The inner block destroys the writer before the file is read back and deleted.
        CDataFileExCsv writer;
        EXPECT_EQ(writer.Open(path, 0, &settings), 1);
        int n = count;
        EXPECT_EQ(writer.Write(records.data(), nullptr, n, 1), 1);
        writer.Close();
    }
    const std::string bytes = ReadBytes(path);
    // Deleted at once, so one name serves call after call and no helper file turns up when a test
    // lists the folder.
    DeleteOneFile(path);
    std::vector<std::string> lines;
    // Starts at byte 0, unlike CsvRecordLines: no header was written to this file, so it holds the
    // records alone.
    for (size_t at = 0; at < bytes.size();) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        lines.push_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// A copy of the source's settings as a conversion's target carries them.
ParamPtr TargetSettings(const CSettingParam& source, int64_t count, int64_t trigger) {
    // Count and trigger are changed on a copy; the source's settings remain usable for the next
    // comparison.
    ParamPtr copy(CSettingParam::FactoryCopy(&source));
    copy->GetRecord()->counts = count;
    copy->GetRecord()->triggerPosition = trigger;
    return copy;
}

// Base of the engine, job and dialog tests. googletest builds a new fixture for each test, so the
// temp folder and the settings objects are not shared between tests. Sources come from MakeSource,
// and Files gives the folder's content for comparisons before and after a refused or failed
// conversion.
struct ConvertFixture : ::testing::Test {
    CFakeHeaderEnvironment env;
    CChecksumSetting checksum{false};
    CCsvProgramSettings csv{2, 1, 0};
    TempFolder temp;
    void SetUp() override { env.mainView = false; }

    // A recorded binary file of the model class with `records` records; its settings as a
    // reader makes them.
    std::wstring MakeSource(const ModelCase& c, const std::wstring& name, int records,
                            bool withNoValue = false) {
        // Builds the file in the order a recording needs. The header is written first, then read
        // back, because the record layout has to come from the settings as a reader sees them and
        // not from the live ones. The records follow, and the header's tail is updated last, when
        // their number is known.
        ParamPtr live = MakeModelSettings(c);
        const std::wstring path = temp.File(name);
        std::unique_ptr<CFileHeaderEx> header = MakeHeader(live.get());
        EXPECT_TRUE(header->WriteHeader(path, live.get()));
        ParamPtr file(CreateSettingParamFromFile(path, 0));
        EXPECT_TRUE(file);
        const stRecordLayout layout = MakeRecordLayout(*file);
        std::vector<int32_t> values;
        for (int k = 0; k < records; ++k)
            for (int j = 0; j < layout.WriteStride(); ++j) {
                // Of the records only 3, 10, 17 and so on get the gap, and only in the first
                // analog column. When that column is not 2 bytes wide, the file has no gaps at
                // all.
                const bool gap = withNoValue && k % 7 == 3 &&
                                 layout.kinds[static_cast<size_t>(j)] == kDataAnalog &&
                                 layout.widths[static_cast<size_t>(j)] == 2 && j == FirstAnalog(layout);
                values.push_back(gap ? 32766 : SourceValue(k, j));
            }
        CDataFileEx writer;
        EXPECT_EQ(writer.Open(path, 0, file.get()), 1);
        int count = records;
        EXPECT_EQ(writer.Write(values.data(), nullptr, count, 1), 1);
        writer.Close();
        // Has to follow the writer's Close. ReadAll takes the number of records from the header,
        // so the count must be in it before a test reads the file.
        EXPECT_TRUE(header->UpdateHeaderTail(path, file.get(), records));
        return path;
    }
    static int FirstAnalog(const stRecordLayout& layout) {
        for (int j = 0; j < layout.WriteStride(); ++j)
            if (layout.kinds[static_cast<size_t>(j)] == kDataAnalog) return j;
        // No column index equals -1, so a layout without an analog column simply gets no gaps.
        return -1;
    }
    ParamPtr SettingsOf(const std::wstring& path) { return ParamPtr(CreateSettingParamFromFile(path, 0)); }
    // The files of the temp folder.
    std::vector<std::wstring> Files() const {
        std::vector<DirEntry> entries;
        ListFolder(temp.Path(), entries);
        std::vector<std::wstring> names;
        for (const DirEntry& e : entries)
            if (!e.isDirectory) names.push_back(e.name);
        // Sorted, so that two listings compare equal whatever order the file system gives them in.
        std::sort(names.begin(), names.end());
        return names;
    }
};

const ModelCase& CaseNamed(const char* name) {
    for (const ModelCase& c : ModelCases())
        if (std::strcmp(c.name, name) == 0) return c;
    // A name that matches no case gives the first one, so a test built on a misspelled name runs
    // with that model.
    return ModelCases().front();
}

// ---- every model class, whole files, record by record ----

TEST_F(ConvertFixture, EveryModelClassConvertsToCsvAndBackRecordForRecord) {
    // Each model goes through three steps: binary to CSV, the CSV lines against those of the CSV
    // writer alone, and CSV back to binary. The last step succeeds for one model class and has to
    // be refused for the others.
    constexpr int kRecords = 60;
    for (const ModelCase& c : ModelCases()) {
        SCOPED_TRACE(c.name);
        const std::wstring source = MakeSource(c, Wide(c.name) + L".QZV", kRecords);
        ParamPtr settings;
        const std::vector<int32_t> expected = ReadAll(source, &settings);
        ASSERT_EQ(expected.size(), static_cast<size_t>(kRecords) * MakeRecordLayout(*settings).WriteStride());
        const std::string sourceBytes = ReadBytes(source);

        std::wstring csvPath = temp.File(Wide(c.name) + L"-out.CSV");
        CConvertEx engine;
        // Format 2 is CSV and 1 is binary, the two -1 stand for the whole file, and the code 1
        // after them means no decimation. The last argument is the statistic.
        ASSERT_TRUE(engine.Convert(nullptr, nullptr, settings.get(), source, csvPath, 2, -1, -1, 1, -1, 0));
        // The running state is also what a successful conversion leaves behind, so success is read
        // from the return value and failures from the state.
        EXPECT_EQ(engine.GetState(), kConvertRunning);
        ParamPtr csvSettings = SettingsOf(csvPath);
        ASSERT_TRUE(csvSettings);
        EXPECT_EQ(csvSettings->GetRecord()->counts, kRecords);
        ParamPtr direct = TargetSettings(*settings, kRecords, settings->GetRecord()->triggerPosition);
        const std::vector<std::string> lines = CsvRecordLines(csvPath);
        ASSERT_EQ(lines.size(), static_cast<size_t>(kRecords));
        // The text is compared, not the values read back, so a change in number format, separators
        // or record numbering fails here too.
        EXPECT_EQ(lines, DirectCsvLines(*direct, expected, temp.File(L"direct.CSV")));
        const std::vector<int32_t> csvRecords = ReadAll(csvPath);

        // Binary again: only the class whose CSV files carry everything a binary header needs.
        std::wstring back = temp.File(Wide(c.name) + L"-back.QZV");
        CConvertEx again;
        const bool ok =
            again.Convert(nullptr, nullptr, csvSettings.get(), csvPath, back, 1, -1, -1, 1, -1, 0);
        // Only model class 4 may go back to binary. For the others the engine has to name the
        // reason in its state and leave no file under the target name.
        if (c.model == 4) {
            ASSERT_TRUE(ok) << again.GetState();
            // The same stored bits (a CSV reader gives 16-bit words unsigned, the binary decoder signed).
            ParamPtr backSettings;
            const std::vector<int32_t> backRecords = ReadAll(back, &backSettings);
            const stRecordLayout csvLayout = MakeRecordLayout(*csvSettings);
            ASSERT_EQ(backRecords.size(), csvRecords.size());
            for (size_t at = 0; at < csvRecords.size(); ++at) {
                // The masks make signed and unsigned readings of the same 16 bits equal: -1000 and
                // 64536 are both 0xFC18. Wider columns are compared unmasked. The index modulo the
                // number of columns gives the column, since the values lie record after record.
                const bool word = csvLayout.widths[at % csvLayout.kinds.size()] == 2;
                ASSERT_EQ(word ? backRecords[at] & 0xFFFF : backRecords[at],
                          word ? csvRecords[at] & 0xFFFF : csvRecords[at])
                    << "record " << at / csvLayout.kinds.size() << " column " << at % csvLayout.kinds.size();
            }
            // The mark is recognised by the Firmware line no longer ending in its closing quote.
            EXPECT_NE(FindLine(ReadBytes(back), "$Common", "  Firmware").back(), '"')
                << "the CSV-origin mark";
        } else {
            EXPECT_FALSE(ok);
            EXPECT_EQ(again.GetState(), kConvertCsvToBinary);
            EXPECT_FALSE(Exists(back));
        }
        EXPECT_EQ(ReadBytes(source), sourceBytes) << "the source is only read";
    }
}

// ---- areas, decimation and statistics ----

// The plain loop the engine's output is checked against: group g holds the records
// first + g*F .. min(first + (g+1)*F, last + 1) - 1.
std::vector<int32_t> ExpectedDecimation(const std::vector<int32_t>& src, const stRecordLayout& layout,
                                        int64_t first, int64_t last, int factor, int statistic) {
    // Written without any of the engine's code, so that both can only agree by computing the same
    // thing. For first 3, last 50 and factor 7 the groups start at 3, 10, 17, 24, 31, 38 and 45,
    // and the last one holds only the six records 45 to 50.
    const int w = layout.WriteStride();
    std::vector<int32_t> out;
    for (int64_t g = first; g <= last; g += factor) {
        const int64_t end = std::min<int64_t>(g + factor, last + 1);
        for (int j = 0; j < w; ++j) {
            const int32_t kind = layout.kinds[static_cast<size_t>(j)];
            const int32_t firstValue = src[static_cast<size_t>(g * w + j)];
            // Without a statistic, decimation is plain picking: each group gives its first record,
            // whatever the kind of the column.
            if (statistic == kStatNone) {
                out.push_back(firstValue);
                continue;
            }
            if (kind == kDataLogic) {
                // For logic columns the maximum is the OR of the group's bits and the minimum the
                // AND: 0x5 and 0x3 give 0x7 and 0x1. Average, peak and RMS have no meaning for
                // bits, so those take the first record's value.
                uint32_t orBits = 0, andBits = ~0u;
                for (int64_t k = g; k < end; ++k) {
                    orBits |= static_cast<uint32_t>(src[static_cast<size_t>(k * w + j)]);
                    andBits &= static_cast<uint32_t>(src[static_cast<size_t>(k * w + j)]);
                }
                out.push_back(statistic == kStatMax   ? static_cast<int32_t>(orBits)
                              : statistic == kStatMin ? static_cast<int32_t>(andBits)
                                                      : firstValue);
                continue;
            }
            // Columns that are neither analog, pulse nor temperature hold nothing to calculate
            // with and keep the group's first value.
            if (kind != kDataAnalog && kind != kDataPulse && kind != kDataTemp) {
                out.push_back(firstValue);
                continue;
            }
            std::vector<double> v;
            for (int64_t k = g; k < end; ++k) {
                const int32_t x = src[static_cast<size_t>(k * w + j)];
                // The value 32766 means "no value" only in 2-byte columns; in a wider column it
                // counts as an ordinary number.
                if (!(layout.widths[static_cast<size_t>(j)] == 2 && x == 32766)) v.push_back(x);
            }
            // A group made of gaps alone gives its first value, which is then the reserved 32766
            // itself, so the gap survives the decimation.
            if (v.empty()) {
                out.push_back(firstValue);
                continue;
            }
            double mx = v[0], mn = v[0], sum = 0, sq = 0;
            for (double x : v) {
                mx = std::max(mx, x);
                mn = std::min(mn, x);
                sum += x;
                sq += x * x;
            }
            const double n = static_cast<double>(v.size());
            // The chain ends in RMS, so a statistic that matches none of the earlier tests is
            // calculated as RMS.
            const double r = statistic == kStatMax    ? mx
                             : statistic == kStatMin  ? mn
                             : statistic == kStatAve  ? sum / n
                             : statistic == kStatPeak ? mx - mn
                                                      : std::sqrt(sq / n);
            // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3. The engine has
            // to round the same way for the lists to match.
            out.push_back(static_cast<int32_t>(std::llround(r)));
        }
    }
    return out;
}

TEST_F(ConvertFixture, AreasAndDecimationGiveTheRecordsOfAPlainLoop) {
    constexpr int kRecords = 100;
    const ModelCase& kelmar = CaseNamed("Kelmar");
    const std::wstring source = MakeSource(kelmar, L"rec.QZV", kRecords, true);
    ParamPtr settings;
    const std::vector<int32_t> src = ReadAll(source, &settings);
    const stRecordLayout layout = MakeRecordLayout(*settings);
    // Set in memory only. The engine works from the settings it is given, so the outputs have to
    // show 57 as the source's trigger without the file being rewritten.
    settings->GetRecord()->triggerPosition = 57;
    // A source interval of one second: the header keeps whole seconds of the trigger time.
    int32_t second = 1;
    while (second < 36 && IntervalTime(second) != 1000000) ++second;
    // Confirms that the search stopped on a real one-second interval and did not just run to its
    // limit of 36.
    ASSERT_LT(second, 36);
    settings->GetRecord()->samplingIndex = second;
    const int32_t index = settings->GetSamplingIndex();
    ASSERT_EQ(index, second);
    // The first five members are the input, the last two the expected number of records and the
    // expected trigger position.
    struct Case {
        int64_t first, last;
        int factor, statistic, kind;
        int64_t records, trigger;
    };
    // Records are the area divided by the factor, rounded up; the trigger is (57 - first) /
    // factor, rounded down. For 3 to 50 by 7 that is 48 / 7, so 7 records, and 54 / 7, so 7. For 0
    // to 99 by 9 it is 12 records and trigger 6. The trigger may lie beyond the last record: the
    // area 10 to 34 has 25 records and trigger 47.
    const Case cases[] = {
        {-1, -1, 1, kStatNone, 2, 100, 57},  // whole file
        {10, 34, 1, kStatNone, 1, 25, 47},   // between the cursors
        {34, 10, 1, kStatNone, 2, 25, 47},   // reversed cursors: the same records
        {0, 99, 1, kStatNone, 1, 100, 57},   // last record = count - 1 accepted
        {0, 24, 10, kStatNone, 1, 3, 5},     // 25 records by 10: records 0, 10, 20
        {0, 99, 10, kStatMax, 2, 10, 5},
        {0, 99, 10, kStatMin, 1, 10, 5},
        {3, 50, 7, kStatAve, 1, 7, 7},  // the last group is cut at the area's end
        {0, 99, 9, kStatPeak, 2, 12, 6},
        {0, 99, 16, kStatRms, 1, 7, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("first " + std::to_string(c.first) + " last " + std::to_string(c.last) + " factor " +
                     std::to_string(c.factor) + " statistic " + std::to_string(c.statistic));
        std::wstring target = temp.File(c.kind == 1 ? L"cut.QZV" : L"cut.CSV");
        CConvertEx engine;
        // The low part of the code is the factor and the top byte the sampling index of the
        // output: 10 + 5 * 16777216 = 83886090 means every 10th record and index 5. With factor 1
        // the top byte stays 0 and the source's index is kept.
        const int32_t code = c.factor + (c.factor > 1 ? 5 * 16777216 : 0);
        ASSERT_TRUE(engine.Convert(nullptr,
                                   nullptr,
                                   settings.get(),
                                   source,
                                   target,
                                   c.kind,
                                   c.first,
                                   c.last,
                                   code,
                                   -1,
                                   c.statistic));
        // Mirrors the engine's reading of the area: a negative first stands for the whole file,
        // and reversed cursors are swapped, so 34 and 10 become 10 to 34.
        const int64_t first = c.first < 0 ? 0 : std::min(c.first, c.last);
        const int64_t last = c.first < 0 ? kRecords - 1 : std::max(c.first, c.last);
        const std::vector<int32_t> expected =
            ExpectedDecimation(src, layout, first, last, c.factor, c.statistic);
        ParamPtr out = SettingsOf(target);
        EXPECT_EQ(out->GetRecord()->counts, c.records);
        EXPECT_EQ(out->GetRecord()->triggerPosition, c.trigger);
        if (c.kind == 1) {
            EXPECT_EQ(ReadAll(target), expected);
        } else {
            ParamPtr direct = TargetSettings(*settings, c.records, c.trigger);
            if (c.factor > 1) {
                direct->GetRecord()->samplingIndex = 5;
                direct->GetRecord()->samplingIndexOverride = 0;
                // The trigger time moves back to the start of the trigger's group. For 0 to 99 by
                // 9 that is 57 % 9 = 3 intervals. IntervalTime counts microseconds and the time
                // value 100 ns steps, hence the factor 10: 3 * 1000000 * 10 = 30000000.
                direct->GetRecord()->timeValue -= ((57 - first) % c.factor) * IntervalTime(index) * 10;
            }
            EXPECT_EQ(CsvRecordLines(target), DirectCsvLines(*direct, expected, temp.File(L"direct.CSV")));
        }
        if (c.factor > 1) {
            EXPECT_EQ(out->GetRecord()->samplingIndex, 5);
        } else {
            EXPECT_EQ(out->GetSamplingIndex(), index);
        }
        // Frees the name for the next case; with the file still there the engine would write to a
        // copy name instead.
        DeleteOneFile(target);
    }
    // The decimated trigger record lies on its group's start: 57 by 10 from 0 is 7 intervals earlier.
    std::wstring target = temp.File(L"shift.QZV");
    CConvertEx engine;
    ASSERT_TRUE(
        engine.Convert(nullptr, nullptr, settings.get(), source, target, 1, 0, 99, 10 + 5 * 16777216, -1, 0));
    EXPECT_EQ(SettingsOf(target)->GetRecord()->timeValue,
              settings->GetRecord()->timeValue - 7 * IntervalTime(index) * 10);
    // Convert has to work on its own copy: the same settings object has served all the cases
    // above.
    EXPECT_EQ(settings->GetRecord()->triggerPosition, 57) << "the source's settings stay";
    EXPECT_EQ(settings->GetRecord()->counts, kRecords);
}

TEST_F(ConvertFixture, StatisticSkipsReservedValuesAndKeepsColumnsWithoutOne) {
    // A hand-made layout of three 2-byte columns, one analog, one logic and one mark, lets the
    // statistic be tested without any file.
    stRecordLayout layout;
    layout.writeEntries = {0, 1, 2};
    layout.kinds = {kDataAnalog, kDataLogic, kDataMark};
    layout.widths = {2, 2, 2};
    CConvertStatistic stat(layout);
    // In the analog column 32766 and 0x7FFFFFFC are reserved, which leaves 10 and -4: maximum 10,
    // minimum -4, average 3, peak 14. The logic column gives 0x7 by OR and 0x1 by AND. The mark
    // column keeps its first value, 7, although 8 and 9 follow.
    const int32_t records[][3] = {{32766, 0x5, 7}, {10, 0x3, 8}, {-4, 0x1, 9}, {0x7FFFFFFC, 0x7, 1}};
    for (const auto& r : records) stat.Add(r);
    int32_t out[3];
    ASSERT_TRUE(stat.GetResult(kStatMax, out));
    EXPECT_EQ(out[0], 10);
    EXPECT_EQ(out[1], 0x7);
    EXPECT_EQ(out[2], 7);
    ASSERT_TRUE(stat.GetResult(kStatMin, out));
    EXPECT_EQ(out[0], -4);
    EXPECT_EQ(out[1], 0x1);
    ASSERT_TRUE(stat.GetResult(kStatAve, out));
    EXPECT_EQ(out[0], 3);
    ASSERT_TRUE(stat.GetResult(kStatPeak, out));
    EXPECT_EQ(out[0], 14);
    // Starts a new group. Without the reset, 10 and -4 would still count and the RMS would be a
    // number, not the reserved value.
    stat.Reset();
    const int32_t empty[3] = {32766, 0, 0};
    stat.Add(empty);
    ASSERT_TRUE(stat.GetResult(kStatRms, out));
    EXPECT_EQ(out[0], 32766) << "a group without a valid value keeps its reserved value";
}

// ---- refusals and failures: nothing under the final name, sources untouched ----

TEST_F(ConvertFixture, RefusalsAndFailuresLeaveNoOutputAndTheSourceAsItWas) {
    const ModelCase& kelmar = CaseNamed("Kelmar");
    const std::wstring source = MakeSource(kelmar, L"src.QZV", 200);
    ParamPtr settings = SettingsOf(source);
    const std::string sourceBytes = ReadBytes(source);
    // The folder's content before any attempt. Each block below compares against it, or against a
    // newer listing when it adds a file of its own, so a left-over temporary file is found as
    // well.
    const std::vector<std::wstring> before = Files();

    struct Case {
        const char* what;
        int64_t first, last;
        int32_t state;
    };
    // With 200 records the valid positions are 0 to 199, so 200 is already one too far. A negative
    // position is refused here as well, although -1 for both ends stands for the whole file.
    for (const Case& c : {Case{"first at the count", 200, 10, kConvertRange},
                          Case{"negative", -5, 10, kConvertRange},
                          Case{"last beyond", 0, 1000, kConvertRange}}) {
        SCOPED_TRACE(c.what);
        std::wstring target = temp.File(L"out.CSV");
        CConvertEx engine;
        EXPECT_FALSE(
            engine.Convert(nullptr, nullptr, settings.get(), source, target, 2, c.first, c.last, 1, -1, 0));
        EXPECT_EQ(engine.GetState(), c.state);
        EXPECT_EQ(Files(), before);
    }
    {
        SCOPED_TRACE("the source as target");
        // Taking a copy name would not do here: a target equal to the source is refused and the
        // folder stays unchanged.
        std::wstring target = source;
        CConvertEx engine;
        EXPECT_FALSE(engine.Convert(nullptr, nullptr, settings.get(), source, target, 1, -1, -1, 1, -1, 0));
        EXPECT_EQ(Files(), before);
    }
    {
        SCOPED_TRACE("aborted in the loop");
        // Raising the flag from inside the progress call makes the abort repeatable without a
        // second thread: it falls into the copying loop, at the first report above 0 percent.
        struct AbortAtFirstProgress : IConvertProgress {
            std::atomic<int>* flag;
            void SetProgress(int percent) override {
                if (percent > 0) flag->store(1);
            }
        } progress;
        std::atomic<int> abort{0};
        // The flag has to be connected before Convert runs, because SetProgress writes through the
        // pointer without testing it.
        progress.flag = &abort;
        std::wstring target = temp.File(L"out.CSV");
        CConvertEx engine;
        EXPECT_FALSE(engine.Convert(&abort, &progress, settings.get(), source, target, 2, -1, -1, 1, -1, 0));
        EXPECT_EQ(engine.GetState(), kConvertAborted);
        EXPECT_EQ(Files(), before);
    }
    {
        SCOPED_TRACE("a cut-off source");
        const std::wstring cut = temp.File(L"cut.QZV");
        // Cuts 50 bytes off the end while the header still announces 200 records, so reading has
        // to run short near the end, after records were already converted.
        WriteBytes(cut, sourceBytes.substr(0, sourceBytes.size() - 50));
        const std::vector<std::wstring> withCut = Files();
        std::wstring target = temp.File(L"out.CSV");
        CConvertEx engine;
        EXPECT_FALSE(engine.Convert(nullptr, nullptr, settings.get(), cut, target, 2, -1, -1, 1, -1, 0));
        EXPECT_EQ(engine.GetState(), kConvertFileError);
        std::wstring written;
        // The same cut file through the batch entry point, which takes no settings and has to read
        // the header itself.
        EXPECT_FALSE(engine.ConvertToFolder(nullptr, cut, temp.Path(), 2, -1, -1, 1, nullptr, &written));
        EXPECT_EQ(Files(), withCut);
        DeleteOneFile(cut);
    }
    {
        SCOPED_TRACE("not a data file");
        const std::wstring text = temp.File(L"notes.QZV");
        // The extension claims a data file but the content has no header, so the failure has to
        // come from reading the file, not from its name.
        WriteBytes(text, "just some words\r\nand more\r\n");
        const std::vector<std::wstring> withText = Files();
        CConvertEx engine;
        EXPECT_FALSE(engine.ConvertToFolder(nullptr, text, temp.Path(), 2, -1, -1, 1));
        EXPECT_EQ(engine.GetState(), kConvertFileError);
        EXPECT_EQ(Files(), withText);
        DeleteOneFile(text);
    }
    {
        SCOPED_TRACE("CSV source into the binary kind");
        CConvertEx engine;
        // The file x.CSV is never written, yet the state is the refusal of the direction and not a
        // file error: this pair of kinds is turned down before the source is needed.
        EXPECT_FALSE(engine.ConvertToFolder(nullptr, temp.File(L"x.CSV"), temp.Path(), 1, -1, -1, 1));
        EXPECT_EQ(engine.GetState(), kConvertCsvToBinary);
    }
    {
        SCOPED_TRACE("a record that does not read");
        std::wstring csv = temp.File(L"bad.CSV");
        CConvertEx first;
        // The damaged file starts as a valid conversion, so its header reads normally and only one
        // record is wrong.
        ASSERT_TRUE(first.Convert(nullptr, nullptr, settings.get(), source, csv, 2, -1, -1, 1, -1, 0));
        std::string bytes = ReadBytes(csv);
        // A bit field of another character in the 100th record fails its read.
        const size_t line = bytes.find("\n100,");
        ASSERT_NE(line, std::string::npos);
        // Finds the first field beginning with H after the start of record 100. The match points
        // at the comma, so the character to spoil is the one after it. Replacing it keeps the
        // length of the file as it was.
        const size_t bit = bytes.find(",H", line);
        ASSERT_NE(bit, std::string::npos);
        bytes[bit + 1] = 'X';
        WriteBytes(csv, bytes);
        ParamPtr csvSettings = SettingsOf(csv);
        const std::vector<std::wstring> withBad = Files();
        std::wstring target = temp.File(L"fromBad.CSV");
        struct Log : IConvertProgress {
            std::vector<std::wstring> lines;
            void WriteLog(const std::wstring& l) override { lines.push_back(l); }
        } log;
        CConvertEx engine;
        EXPECT_FALSE(engine.Convert(nullptr, &log, csvSettings.get(), csv, target, 2, -1, -1, 1, -1, 0));
        EXPECT_EQ(engine.GetState(), kConvertFileError);
        // Compares the whole log, so a second line for the same failure would be noticed too.
        EXPECT_EQ(log.lines,
                  std::vector<std::wstring>{L"!!!! CConvertEx::Convert() pDataFileExRead->Read() Error"});
        EXPECT_EQ(Files(), withBad)
            << "the partial output is gone, also where an open file cannot be removed";
        DeleteOneFile(csv);
    }
    EXPECT_EQ(ReadBytes(source), sourceBytes);

    // An existing target keeps its bytes: the result takes a free copy name.
    const std::wstring existing = temp.File(L"taken.CSV");
    WriteBytes(existing, "mine");
    // Convert takes the target by reference and puts the name it really used there, which is why
    // the paths passed to it in these tests are variables.
    std::wstring target = existing;
    CConvertEx engine;
    ASSERT_TRUE(engine.Convert(nullptr, nullptr, settings.get(), source, target, 2, -1, -1, 1, -1, 0));
    EXPECT_EQ(target, temp.File(L"taken_CP1.CSV"));
    EXPECT_EQ(ReadBytes(existing), "mine");
}

TEST_F(ConvertFixture, BatchStepWritesTheSourceNameIntoTheFolder) {
    const std::wstring source = MakeSource(CaseNamed("Arvex"), L"rec.QZV", 30);
    // The folder is passed with its closing backslash, and the expected paths below are formed by
    // appending the file name directly.
    const std::wstring folder = temp.File(L"out\\");
    ASSERT_TRUE(CreateFolders(folder));
    CConvertEx engine;
    std::wstring written;
    ASSERT_TRUE(engine.ConvertToFolder(nullptr, source, folder, 2, -1, -1, 1, nullptr, &written));
    EXPECT_EQ(written, folder + L"rec.CSV");
    // The same step again: the first result stays, and the second goes to the copy name returned
    // in written. The lines checked below are those of this second file.
    ASSERT_TRUE(engine.ConvertToFolder(nullptr, source, folder, 2, -1, -1, 1, nullptr, &written));
    EXPECT_EQ(written, folder + L"rec_CP1.CSV");
    ParamPtr s = SettingsOf(source);
    const std::vector<std::string> lines = CsvRecordLines(written);
    EXPECT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines, DirectCsvLines(*s, ReadAll(source), temp.File(L"direct.CSV")));
}

// ---- appending and combining ----

TEST_F(ConvertFixture, AppendingCopiesEveryRecordOrFails) {
    const ModelCase& kelmar = CaseNamed("Kelmar");
    const std::wstring a = MakeSource(kelmar, L"a.QZV", 250);
    const std::wstring b = MakeSource(kelmar, L"b.QZV", 40);
    ParamPtr sa = SettingsOf(a), sb = SettingsOf(b);
    // Keeps each reported percentage, so the test can ask both that something was reported and
    // that the last report was 100.
    struct Progress : IConvertProgress {
        std::vector<int> shown;
        void SetProgress(int percent) override { shown.push_back(percent); }
    };
    for (const int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        // The target: b in the kind; the source: a in the kind (binary: a byte copy; CSV: records
        // numbered on).
        const wchar_t* ext = kind == 1 ? L".QZV" : L".CSV";
        std::wstring target = temp.File(std::wstring(L"t") + ext),
                     source = temp.File(std::wstring(L"s") + ext);
        CConvertEx engine;
        ASSERT_TRUE(engine.Convert(nullptr, nullptr, sb.get(), b, target, kind, -1, -1, 1, -1, 0));
        ASSERT_TRUE(engine.Convert(nullptr, nullptr, sa.get(), a, source, kind, -1, -1, 1, -1, 0));
        ParamPtr st = SettingsOf(target), ss = SettingsOf(source);
        const std::vector<int32_t> rt = ReadAll(target), rs = ReadAll(source);
        Progress progress;
        CDataFileCtrlEx pair;
        // The last argument is the number of records the target already holds. The CSV path
        // continues its numbering from it, which is why the first appended line must start with
        // 41.
        ASSERT_EQ(pair.AppendRecords(target, source, st.get(), ss.get(), nullptr, &progress, 40), 1);
        EXPECT_EQ(pair.GetRecordsCopied(), 250);
        ASSERT_FALSE(progress.shown.empty());
        EXPECT_EQ(progress.shown.back(), 100);
        std::unique_ptr<CFileHeaderEx> header(CFileHeaderEx::CreateForModel(st.get()));
        // AppendRecords leaves the header's count to the caller. Until the count is 40 + 250 =
        // 290, a reader would stop after the first 40 records, so this has to come before ReadAll.
        ASSERT_TRUE(header->UpdateCountAndTrigger(target, st.get(), 290, 0));
        std::vector<int32_t> expected = rt;
        expected.insert(expected.end(), rs.begin(), rs.end());
        EXPECT_EQ(ReadAll(target), expected);
        if (kind == 2) {
            // Numbered on: the first appended line carries the number 41.
            EXPECT_EQ(CsvRecordLines(target)[40].substr(0, 3), "41,");
        }

        // An abort stops after the block it was set in.
        std::atomic<int> abort{1};
        // The flag is raised before the call, and still one block is copied, because it is looked
        // at after a block. For CSV a block is 100 records; the binary copy's amount is not
        // checked.
        CDataFileCtrlEx aborted;
        EXPECT_EQ(aborted.AppendRecords(target, source, st.get(), ss.get(), &abort, nullptr, 290), 0);
        if (kind == 2) {
            EXPECT_EQ(aborted.GetRecordsCopied(), 100);
        }
        // Records of another layout are refused.
        if (kind == 1) {
            // The other model has a different record layout, which makes its bytes meaningless
            // behind this target's header. One pass of the loop is enough for this check.
            const std::wstring other = MakeSource(CaseNamed("Arvex"), L"o.QZV", 5);
            ParamPtr so = SettingsOf(other);
            EXPECT_EQ(CDataFileCtrlEx().AppendRecords(target, other, st.get(), so.get(), nullptr, nullptr, 0),
                      0);
        }
    }
    // A source whose records are cut off is a failure, not a shorter copy.
    const std::string bytes = ReadBytes(a);
    const std::wstring cut = temp.File(L"cut.QZV");
    // The settings passed below still announce 250 records while 1000 bytes of them are missing,
    // so the copy has to notice the shortage itself.
    WriteBytes(cut, bytes.substr(0, bytes.size() - 1000));
    std::wstring target = temp.File(L"t2.QZV");
    CConvertEx engine;
    ASSERT_TRUE(engine.Convert(nullptr, nullptr, sb.get(), b, target, 1, -1, -1, 1, -1, 0));
    ParamPtr st = SettingsOf(target);
    CDataFileCtrlEx pair;
    EXPECT_EQ(pair.AppendRecords(target, cut, st.get(), sa.get(), nullptr, nullptr, 40), 0);
}

TEST_F(ConvertFixture, CombiningJoinsFilesOfOneStructureAndNothingElse) {
    const ModelCase& kelmar = CaseNamed("Kelmar");
    const std::wstring a = MakeSource(kelmar, L"a.QZV", 25);
    const std::wstring b = MakeSource(kelmar, L"b.QZV", 40);
    const std::wstring c = MakeSource(kelmar, L"c.QZV", 7);
    const std::wstring other = MakeSource(CaseNamed("Arvex"), L"other.QZV", 10);
    // The joined file must hold the records of a, b and c in this order: 25 + 40 + 7 = 72.
    std::vector<int32_t> expected = ReadAll(a);
    for (const std::wstring& f : {b, c}) {
        const std::vector<int32_t> r = ReadAll(f);
        expected.insert(expected.end(), r.begin(), r.end());
    }
    std::wstring target = temp.File(L"all.QZV");
    {
        CConvertEx engine;
        // Index 0 starts the combination, higher indexes add to it, and CombineFinish brings the
        // result under the final name. A target of zero length is accepted in between, but not one
        // with content.
        ASSERT_TRUE(engine.CombineFile(target, a, 0, nullptr));
        EXPECT_FALSE(Exists(target) && FileSize(target) > 0) << "nothing under the final name before the end";
        ASSERT_TRUE(engine.CombineFile(target, b, 1, nullptr));
        ASSERT_TRUE(engine.CombineFile(target, c, 2, nullptr));
        // A file of another structure is refused without ending the combination: the finish below
        // still succeeds with the three files taken so far.
        EXPECT_FALSE(engine.CombineFile(target, other, 3, nullptr));
        EXPECT_EQ(engine.GetState(), kConvertMismatch);
        ASSERT_TRUE(engine.CombineFinish(target));
    }
    ParamPtr s;
    EXPECT_EQ(ReadAll(target, &s), expected);
    EXPECT_EQ(s->GetRecord()->counts, 72);
    ParamPtr first = SettingsOf(a);
    // (The header keeps whole seconds.)
    const int64_t stop = IntervalSpan(
        first->GetSamplingIndex(), 72, first->GetRecord()->triggerPosition, first->GetRecord()->timeValue);
    EXPECT_EQ(s->GetRecord()->stopTime, stop - stop % 10000000);

    // Stopped before the end (an engine that goes away, an abort): no target at all.
    const std::vector<std::wstring> before = Files();
    {
        std::wstring t = temp.File(L"never.QZV");
        // The engine lives in the inner block because its end is part of the test: the folder is
        // compared after it is destroyed, and by then its unfinished output has to be gone.
        CConvertEx engine;
        ASSERT_TRUE(engine.CombineFile(t, a, 0, nullptr));
        std::atomic<int> abort{1};
        EXPECT_FALSE(engine.CombineFile(t, b, 1, &abort));
        EXPECT_EQ(engine.GetState(), kConvertAborted);
    }
    {
        std::wstring t = temp.File(L"never.QZV");
        CConvertEx engine;
        // Here nothing is aborted; the engine goes away without CombineFinish, and that alone has
        // to remove what it had written.
        ASSERT_TRUE(engine.CombineFile(t, a, 0, nullptr));
    }
    EXPECT_EQ(Files(), before);

    // A target without a data-file extension: an automatic name in that place.
    std::wstring place = temp.File(L"auto");
    // The name "auto" has no data-file extension, so it is taken as a folder. The engine makes up
    // a file name in it and returns the full path in place; the search at position 0 below tests
    // only how that path begins.
    CConvertEx engine;
    ASSERT_TRUE(engine.CombineFile(place, a, 0, nullptr));
    ASSERT_TRUE(engine.CombineFinish(place));
    EXPECT_EQ(place.rfind(temp.File(L"auto\\"), 0), 0u) << std::string(place.begin(), place.end());
    EXPECT_EQ(GetFileKindOfPath(place), kFileKindQzv);
    EXPECT_EQ(ReadAll(place), ReadAll(a));
}

// The files a and b differ only in their number of records, 5 and 9, so they have to count as the
// same structure, while c comes from another model.
TEST_F(ConvertFixture, SameStructureComparesTheRecordedSignature) {
    const std::wstring a = MakeSource(CaseNamed("Kelmar"), L"a.QZV", 5);
    const std::wstring b = MakeSource(CaseNamed("Kelmar"), L"b.QZV", 9);
    const std::wstring c = MakeSource(CaseNamed("Arvex"), L"c.QZV", 5);
    ParamPtr sa = SettingsOf(a), sb = SettingsOf(b), sc = SettingsOf(c);
    CConvertEx engine;
    // Passing only the second argument makes it the engine's reference, and calls with only the
    // first compare against that reference. The order of these calls therefore matters.
    EXPECT_EQ(engine.IsSameStructure(nullptr, sa.get()), 1);
    EXPECT_EQ(engine.IsSameStructure(sb.get(), nullptr), 1);
    EXPECT_EQ(engine.IsSameStructure(sc.get(), nullptr), 0);
    // The sampling interval belongs to the signature: one step of difference in the index is
    // enough for a mismatch, this time with both settings given.
    sb->GetRecord()->samplingIndex += 1;
    EXPECT_EQ(engine.IsSameStructure(sb.get(), sa.get()), 0);
}

// ---- jobs on worker threads ----

struct JobHost : IConvertJobHost {
    // Jobs call the host from worker threads, so the lists are filled under this lock. The number
    // of runs and the last state are atomic because the tests poll them without it. The progress
    // hook has no guard and is changed only while no job runs.
    std::mutex lock;
    std::vector<std::pair<int, bool>> finished;
    std::vector<int> messages;
    std::atomic<int> runs{0};
    std::atomic<int32_t> lastState{-9};
    std::function<void(int)> onProgress;
    std::vector<std::wstring> log;
    void WriteLog(const std::wstring& line) override {
        std::lock_guard<std::mutex> l(lock);
        log.push_back(line);
    }
    void SetProgress(int percent) override {
        if (onProgress) onProgress(percent);
    }
    void ShowMessage(int id) override {
        std::lock_guard<std::mutex> l(lock);
        messages.push_back(id);
    }
    void OnJobFinished(int row, bool ok, const std::wstring&) override {
        std::lock_guard<std::mutex> l(lock);
        finished.push_back({row, ok});
    }
    void OnRunFinished(int32_t, int32_t state) override {
        // The state is stored before the counter goes up, so a test that has waited for the
        // counter reads the state of that run.
        lastState.store(state);
        runs.fetch_add(1);
    }
};

TEST_F(ConvertFixture, JobsRunOnWorkersAndCancelLeavesNoOutput) {
    const ModelCase& kelmar = CaseNamed("Kelmar");
    const std::wstring a = MakeSource(kelmar, L"a.QZV", 30);
    // Large enough that progress is reported while records are still being copied, which the
    // cancelling below depends on.
    const std::wstring b = MakeSource(kelmar, L"b.QZV", 3000);
    const std::wstring folder = temp.File(L"csv\\");
    ASSERT_TRUE(CreateFolders(folder));

    JobHost host;
    CConvertJobs jobs(&host);
    stConvertChoices batch;
    batch.mode = kConvertModeBatch;
    batch.files = {a, b};
    batch.targetFolder = folder;
    ASSERT_TRUE(jobs.Execute(batch));
    // The counter goes on through the whole test, so each later run waits for the next number.
    // Waiting until the jobs are idle comes after it, because the end is reported by a worker that
    // may still be finishing.
    ASSERT_TRUE(WaitFor([&] { return host.runs.load() == 1; }, std::chrono::seconds(60)));
    EXPECT_TRUE(jobs.WaitUntilIdle(60000));
    ParamPtr sa = SettingsOf(a), sb = SettingsOf(b);
    EXPECT_EQ(CsvRecordLines(folder + L"a.CSV"), DirectCsvLines(*sa, ReadAll(a), temp.File(L"d.CSV")));
    EXPECT_EQ(CsvRecordLines(folder + L"b.CSV"), DirectCsvLines(*sb, ReadAll(b), temp.File(L"d.CSV")));
    for (const stConvertJob& j : jobs.GetJobs()) EXPECT_EQ(j.state, 2);

    // Mode 1 with two files: two workers, each cancelled inside its loop.
    const std::wstring out = temp.File(L"bin\\");
    ASSERT_TRUE(CreateFolders(out));
    // Cancels from inside a worker's own progress call, so the abort falls into the copying loop
    // and not before or after it.
    host.onProgress = [&](int percent) {
        if (percent > 0) jobs.Cancel();
    };
    stConvertChoices unit;
    unit.mode = kConvertModeUnit;
    // The same source twice gives two jobs that want the same name in one folder. The rerun below
    // therefore has to end with two files, the second under a name of its own.
    unit.files = {b, b};
    unit.targetFolder = out;
    unit.format = 2;
    ASSERT_TRUE(jobs.Execute(unit));
    ASSERT_TRUE(WaitFor([&] { return host.runs.load() == 2; }, std::chrono::seconds(60)));
    ASSERT_TRUE(jobs.WaitUntilIdle(60000));
    // A cancelled job ends in state -1, against 2 for a finished one in the batch above.
    for (const stConvertJob& j : jobs.GetJobs()) EXPECT_EQ(j.state, -1);
    std::vector<DirEntry> left;
    ASSERT_TRUE(ListFolder(out, left));
    EXPECT_TRUE(left.empty()) << "a cancelled job leaves nothing";

    // Execute again reruns the failed jobs.
    host.onProgress = nullptr;
    ASSERT_TRUE(jobs.Execute(unit));
    ASSERT_TRUE(WaitFor([&] { return host.runs.load() == 3; }, std::chrono::seconds(60)));
    ASSERT_TRUE(jobs.WaitUntilIdle(60000));
    ASSERT_TRUE(ListFolder(out, left));
    // googletest evaluates the streamed text only when the check fails, so the lambda costs
    // nothing in a good run. It takes the host's lock because it walks through the log.
    EXPECT_EQ(left.size(), 2u) << [&] {
        std::string text;
        for (const stConvertJob& j : jobs.GetJobs()) text += "job " + std::to_string(j.state) + "; ";
        std::lock_guard<std::mutex> l(host.lock);
        for (const std::wstring& line : host.log) text += std::string(line.begin(), line.end()) + "; ";
        return text;
    }();

    // A combination with a file of another structure: no target, the file-error message.
    const std::wstring other = MakeSource(CaseNamed("Arvex"), L"other.QZV", 10);
    stConvertChoices combine;
    combine.mode = kConvertModeCombine;
    // The first file is accepted and the second refused, so a started combination has to be thrown
    // away, not finished with one file.
    combine.files = {a, other};
    combine.targetFolder = temp.Path();
    combine.targetName = L"joined.QZV";
    ASSERT_TRUE(jobs.Execute(combine));
    ASSERT_TRUE(WaitFor([&] { return host.runs.load() == 4; }, std::chrono::seconds(60)));
    ASSERT_TRUE(jobs.WaitUntilIdle(60000));
    EXPECT_FALSE(Exists(temp.File(L"joined.QZV")));
    EXPECT_EQ(host.lastState.load(), kConvertMismatch);
    {
        std::lock_guard<std::mutex> l(host.lock);
        // The list covers the whole test: the batch, the cancelled run and the rerun showed no
        // message, and the failed combination showed exactly one.
        EXPECT_EQ(host.messages, std::vector<int>{1129});
    }

    stConvertChoices none;
    EXPECT_FALSE(jobs.Execute(none)) << "no target folder";
}

// ---- records from a logger's memory ----

// The seam to a logger's memory: the records of a recorded file as the logger stores them (the
// program's form reads them through the unit's connection window, tested in app/view). Counts
// its pauses and may fail one exchange.
struct MemoryRecords : IDeviceRecordSource {
    // Keeps only what follows the header, so record k begins at byte k * recordBytes, and the
    // record size is the one the header states.
    explicit MemoryRecords(const std::wstring& file) {
        ParamPtr s(CreateSettingParamFromFile(file, 0));
        recordBytes = s->GetRecord()->recordBytes;
        const std::string all = ReadBytes(file);
        stored = all.substr(static_cast<size_t>(s->GetRecord()->headerSize));
    }
    bool ReadDeviceReview(int64_t first, int& count, std::vector<uint8_t>& bytes) override {
        ++reads;
        // The number of records really held limits the answer: of 2500 records, a request for 200
        // from 2400 gives 100. The lowered count goes back through the reference.
        const int64_t held = static_cast<int64_t>(stored.size()) / recordBytes;
        // With the default of -1 nothing fails. Otherwise a request fails as soon as its end
        // passes the limit, even when it begins below it.
        if (failFrom >= 0 && first + count > failFrom) return false;
        count = static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(count, held - first)));
        bytes.assign(stored.begin() + first * recordBytes, stored.begin() + (first + count) * recordBytes);
        return true;
    }
    void PauseFreerun() override { ++paused; }
    void ResumeFreerun() override { ++resumed; }
    std::string stored;
    int recordBytes = 0;
    int64_t failFrom = -1;
    int reads = 0, paused = 0, resumed = 0;
};

TEST_F(ConvertFixture, ALoggersMemoryConvertsRecordForRecordAndAFailedExchangeLeavesNothing) {
    const std::wstring file = MakeSource(CaseNamed("Kelmar"), L"mem.QZV", 2500);
    ParamPtr settings = SettingsOf(file);
    const std::vector<int32_t> expected = ReadAll(file);
    const int stride = MakeRecordLayout(*settings).WriteStride();
    // Cuts the expected records out of the flat list, with both ends included. From 0 to 2499 by
    // 10 gives 250 records, the last being 2490.
    auto records = [&](int64_t from, int64_t to, int64_t step) {
        std::vector<int32_t> out;
        for (int64_t k = from; k <= to; k += step)
            out.insert(out.end(), expected.begin() + k * stride, expected.begin() + (k + 1) * stride);
        return out;
    };
    MemoryRecords memory(file);
    JobHost progress;
    stConvertExecute request;
    request.settings = settings.get();
    request.device = &memory;
    request.source = L"\\SD1\\mem.QZV";  // the logger's path: nothing of it is on the PC

    struct Case {
        const char* name;
        int32_t format, area;
        int64_t a, b;
        bool autoMode;
        std::vector<int32_t> records;
    };
    // Values that must have no effect are chosen to do harm if they were used: area 1 ignores the
    // cursors 500 and 900, and the automatic mode ignores area 2 with its cursors 5 and 9.
    const std::vector<Case> cases = {
        {"whole file into binary", 1, 1, 500, 900, false, expected},
        {"between the cursors, given backwards", 1, 2, 2000, 100, false, records(100, 2000, 1)},
        {"automatic: first Shrink entry, whole file", 1, 2, 5, 9, true, records(0, 2499, 10)},
    };
    // One engine serves all the cases and the failure at the end, so nothing of an earlier run may
    // influence a later one.
    CConvertEx engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        request.dialogTarget = temp.File(L"out.QZV");
        request.format = c.format;
        request.area = c.area;
        request.cursorA = c.a;
        request.cursorB = c.b;
        request.autoMode = c.autoMode;
        // The two codes differ on purpose: the automatic case has to thin by 10, the others take
        // the code 1 and keep every record.
        request.firstShrinkCode = 10;
        request.shrinkCode = 1;
        const std::wstring written = engine.ConvertExecuteConvert(nullptr, &progress, request);
        ASSERT_EQ(written, temp.File(L"out.QZV"));
        EXPECT_EQ(ReadAll(written), c.records);
        // Each pause of the free run needs its resume; the failing case below checks the same on
        // the error path.
        EXPECT_EQ(memory.paused, memory.resumed);
        EXPECT_TRUE(DeleteOneFile(written));
    }
    // The automatic case was the last one in the loop, so its closing line has to be the last in
    // the log.
    EXPECT_EQ(progress.log.back(), L"**** ConvertExecuteConvert(Auto) ****");
    // CSV: the lines the CSV writer makes of the same records.
    request.autoMode = false;
    request.area = 1;
    request.format = 2;
    request.dialogTarget = temp.File(L"out.CSV");
    const std::wstring csv = engine.ConvertExecuteConvert(nullptr, &progress, request);
    ASSERT_EQ(csv, temp.File(L"out.CSV"));
    EXPECT_EQ(CsvRecordLines(csv), DirectCsvLines(*settings, expected, temp.File(L"direct.CSV")));
    ASSERT_TRUE(DeleteOneFile(csv));

    // The logger stops answering in the middle: file error, the free run going again, no output.
    memory.failFrom = 1500;
    request.format = 1;
    request.dialogTarget = temp.File(L"out.QZV");
    EXPECT_EQ(engine.ConvertExecuteConvert(nullptr, &progress, request), L"");
    EXPECT_EQ(engine.GetState(), kConvertFileError);
    EXPECT_EQ(progress.log.back(), L"!!!! CConvertEx::Convert() pSlaveTable->ReadDeviceReview() Error");
    EXPECT_EQ(memory.paused, memory.resumed);
    EXPECT_EQ(Files(), std::vector<std::wstring>{L"mem.QZV"});
    EXPECT_EQ(ReadAll(file), expected) << "the source as it was";
}

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

// Plays the dialog's window with prepared answers: an empty list, folder or target counts as
// cancelled. Calls that can come from worker threads are guarded by the lock or counted
// atomically, and the tests read them back through the locking getters.
struct DialogHost : IConvertDialogHost {
    std::vector<std::wstring> chosen, folderFiles, rows;
    std::wstring folder;
    std::atomic<int> runs{0};
    bool BrowseFiles(std::vector<std::wstring>& paths) override {
        paths = chosen;
        return !chosen.empty();
    }
    bool BrowseForFolder(std::wstring& f) override {
        f = folder;
        return !folder.empty();
    }
    std::vector<std::wstring> ListFolderFiles(const std::wstring&) override { return folderFiles; }
    void SetListRows(const std::vector<std::wstring>& names) override { rows = names; }
    std::wstring Text(int32_t id) override { return id == 905 ? L"QZV" : id == 906 ? L"CSV" : L"t"; }
    void OnRunFinished(int32_t, int32_t) override { runs.fetch_add(1); }
    void SetRowText(int row, int column, const std::wstring& text) override {
        std::lock_guard<std::mutex> l(lock);
        // Only column 1 is kept, the one that carries the state texts such as "Ready", "Wait",
        // "OK" and "Err".
        if (column != 1) return;
        rowTexts[row] = text;
        // Kept beside the current text because a running job soon overwrites the row, and a test
        // could miss a short-lived state.
        rowHistory[row].push_back(text);
    }
    void EnableDialog(bool on) override { enabled = on; }
    void ShowMessage(int id) override {
        std::lock_guard<std::mutex> l(lock);
        messages.push_back(id);
    }
    bool BrowseTargetFile(std::wstring& path, const std::wstring& extension, const std::wstring&) override {
        browsedExtension = extension;
        path = targetAnswer;
        return !targetAnswer.empty();
    }
    void HandOverToView(const std::vector<std::wstring>& files, int job) override {
        handOvers.push_back({files, job});
    }
    void CloseAfter(int ms) override { closeAfter = ms; }
    int FreeTabPlaces() override { return freePlaces; }
    bool IsFileShown(const std::wstring& path) override { return shown.count(path) != 0; }
    std::vector<int> Messages() {
        std::lock_guard<std::mutex> l(lock);
        return messages;
    }
    std::vector<int> messages;
    std::wstring targetAnswer, browsedExtension;
    std::vector<std::pair<std::vector<std::wstring>, int>> handOvers;
    int closeAfter = 0;
    int freePlaces = 100;
    std::set<std::wstring> shown;
    // Returns a copy made under the lock, so the caller's text does not change when a worker
    // writes the row again.
    std::wstring RowText(int row) {
        std::lock_guard<std::mutex> l(lock);
        return rowTexts[row];
    }
    // Every text the row showed, in order (a running job overwrites them).
    std::vector<std::wstring> RowHistory(int row) {
        std::lock_guard<std::mutex> l(lock);
        return rowHistory[row];
    }
    std::mutex lock;
    std::map<int, std::wstring> rowTexts;
    std::map<int, std::vector<std::wstring>> rowHistory;
    bool enabled = true;
};

// Adds the dialog's controls, held in memory, to the conversion fixture. Dialogs made in one test
// share this set of controls, so each one is initialised before the test sets its own values.
struct DialogFixture : ConvertFixture {
    CMemoryDialogControls controls;
    DialogHost host;
    void SetUp() override {
        // This override replaces the base version, so it has to be called for the environment to
        // be set up as in the engine tests.
        ConvertFixture::SetUp();
        for (int id : {kIdConvAdd,
                       kIdConvAllAdd,
                       kIdConvDelete,
                       kIdConvDeleteAll,
                       kIdConvDirectory,
                       kIdConvExecute,
                       kIdConvCancelRun,
                       kIdConvClose})
            controls.AddControl(id, ControlKind::Button);
        for (int id : {kIdConvFolder, kIdConvFileName}) controls.AddControl(id, ControlKind::Edit);
        for (int id : {kIdConvFormat, kIdConvArea, kIdConvShrink, kIdConvCalc})
            controls.AddControl(id, ControlKind::ComboBox);
        for (int id : {kIdConvCalcLabel, kIdConvShrinkLabel, kIdConvStatus})
            controls.AddControl(id, ControlKind::Static);
    }
};

TEST_F(DialogFixture, ShrinkFormatAndTheListFollowTheChoices) {
    int32_t second = 1;
    while (second < 36 && IntervalTime(second) != 1000000) ++second;
    // Choices exist for a valid interval index only: the one-second index gives some, while 0 and
    // 36 give an empty list below.
    const std::vector<stShrinkChoice> choices = MakeShrinkChoices(second);
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(choices[0].text, L"Off (1s)");
    EXPECT_EQ(DecimationFactor(choices[0].code), 1);
    // The text holds the factor and the resulting interval: ten times one second is "10 (10s)". It
    // is looked up by text, so the test does not depend on its place in the list.
    const auto ten =
        std::find_if(choices.begin(), choices.end(), [](const auto& c) { return c.text == L"10 (10s)"; });
    ASSERT_NE(ten, choices.end());
    EXPECT_EQ(DecimationFactor(ten->code), 10);
    EXPECT_TRUE(MakeShrinkChoices(36).empty());
    EXPECT_TRUE(MakeShrinkChoices(0).empty());

    // The last argument is the mode: 1 converts units, 3 is the batch, 4 combines files and 5
    // binds them.
    CDlgConvert dialog(controls, &host, 5);
    dialog.OnInitDialog(temp.Path(), second);
    EXPECT_EQ(controls.GetText(kIdConvFileName).rfind(L"Bind_", 0), 0u);
    EXPECT_FALSE(controls.IsShown(kIdConvCalc)) << "Off: no statistic";
    // The combo box lists the choices in their order, so the distance from the start is the row to
    // select. Setting the selection raises no event, hence the handler is called by hand.
    controls.SetComboSelection(kIdConvShrink, static_cast<int>(ten - choices.begin()));
    dialog.OnShrinkChanged();
    EXPECT_TRUE(controls.IsShown(kIdConvCalc));
    controls.SetComboSelection(kIdConvFormat, 1);
    dialog.OnFormatChanged();
    // The second format is CSV, and the proposed name has to follow the change; its last four
    // characters are the extension.
    const std::wstring name = controls.GetText(kIdConvFileName);
    EXPECT_EQ(name.substr(name.size() - 4), L".CSV");

    // Up to 1000 files outside the batch mode (ten to bind); the rest is not taken.
    CDlgConvert combine(controls, &host, 4);
    combine.OnInitDialog(temp.Path(), second);
    // The same path 1001 times: repeated files are accepted, and only the limit of 1000 cuts the
    // list. The file need not exist, since adding does not refuse it.
    host.chosen.assign(1001, temp.File(L"x.QZV"));
    combine.OnAdd();
    EXPECT_EQ(combine.GetFiles().size(), 1000u);
    // Takes row numbers counted from 0. Both rows are meant as they stood before the call, and the
    // displayed list has to shrink along with the stored one.
    combine.OnDelete({0, 1});
    EXPECT_EQ(combine.GetFiles().size(), 998u);
    EXPECT_EQ(host.rows.size(), 998u);
    combine.OnDeleteAll();
    EXPECT_TRUE(combine.GetFiles().empty());
    EXPECT_FALSE(controls.IsEnabled(kIdConvExecute));

    CDlgConvert batch(controls, &host, 3);
    batch.OnInitDialog(temp.Path(), second);
    host.folder = temp.Path();
    // The extension is compared without regard to case and only at the end of the name, so "b.qzv"
    // is taken while "c.CSV" and "d.QZV.txt" stay out.
    host.folderFiles = {L"a.QZV", L"b.qzv", L"c.CSV", L"d.QZV.txt"};
    batch.OnAllAdd();
    EXPECT_EQ(batch.GetFiles(), (std::vector<std::wstring>{temp.File(L"a.QZV"), temp.File(L"b.qzv")}));
}

TEST_F(DialogFixture, ExecuteRunsTheBatchOnWorkers) {
    const std::wstring a = MakeSource(CaseNamed("Kelmar"), L"a.QZV", 20);
    const std::wstring out = temp.File(L"csv\\");
    ASSERT_TRUE(CreateFolders(out));
    CDlgConvert dialog(controls, &host, 3);
    dialog.OnInitDialog(out, 0);
    // OnAdd receives this list as the answer of the file dialog; the Execute button is expected to
    // be enabled only after it.
    host.chosen = {a};
    dialog.OnAdd();
    ASSERT_TRUE(controls.IsEnabled(kIdConvExecute));
    dialog.OnExecute();
    ASSERT_TRUE(WaitFor([&] { return host.runs.load() == 1; }, std::chrono::seconds(60)));
    ASSERT_TRUE(dialog.Jobs().WaitUntilIdle(60000));
    // The batch names its result after the source and writes CSV, independent of the target name
    // checked below, which falls back to a default because none was typed.
    EXPECT_TRUE(Exists(out + L"a.CSV"));
    EXPECT_EQ(dialog.GetTargetPath(), out + L"NewFile.QZV") << "an empty name";
}

// The target's name as typed: the Format's extension is added where the name has none of it, and
// a conversion to such a name writes the file.
TEST_F(DialogFixture, ATypedNameWithoutTheFormatsExtensionGetsIt) {
    // Format 1 stands for QZV and 2 for CSV. An extension that fits is kept as typed, so "r.csv"
    // is neither changed to upper case nor given a second one.
    const struct {
        const wchar_t* name;
        int format;
        const wchar_t* file;
    } cases[] = {
        {L"", 2, L"NewFile.CSV"},
        {L"", 1, L"NewFile.QZV"},
        {L"result", 2, L"result.CSV"},
        {L"result", 1, L"result.QZV"},
        {L"r.csv", 2, L"r.csv"},
        {L"r.QZV", 1, L"r.QZV"},
    };
    for (const auto& c : cases) {
        kx::stConvertChoices choices;
        choices.targetFolder = L"C:\\out\\";
        choices.targetName = c.name;
        choices.format = c.format;
        // Only the path is formed here and nothing is written, so the folder in the table need not
        // exist.
        EXPECT_EQ(kx::CConvertJobs::TargetPath(choices), std::wstring(L"C:\\out\\") + c.file) << c.name;
    }
    const std::wstring a = MakeSource(CaseNamed("Kelmar"), L"a.QZV", 20);
    const std::wstring out = temp.File(L"typed\\");
    ASSERT_TRUE(CreateFolders(out));
    CDlgConvert dialog(controls, &host, 1);
    dialog.OnInitDialog(out, 0);
    dialog.SetFiles({a});
    // The combo box counts from 0, so row 1 is the CSV entry, which the choices call format 2.
    controls.SetComboSelection(kIdConvFormat, 1);
    controls.SetText(kIdConvFileName, L"result");
    dialog.OnExecute();
    ASSERT_TRUE(WaitFor([&] { return host.runs.load() == 1; }, std::chrono::seconds(60)));
    ASSERT_TRUE(dialog.Jobs().WaitUntilIdle(60000));
    EXPECT_TRUE(Exists(out + L"result.CSV"));
}

TEST_F(DialogFixture, FinishedRunsHandTheirResultsToTheViewAndBoundFilesGoThereAsTheyAre) {
    const std::wstring a = MakeSource(CaseNamed("Kelmar"), L"a.QZV", 30);
    const std::wstring b = MakeSource(CaseNamed("Kelmar"), L"b.QZV", 20);
    const std::wstring out = temp.File(L"out\\");
    ASSERT_TRUE(CreateFolders(out));
    // One complete run as the window would see it: execute, wait for this host's next run end,
    // wait until idle, then deliver the end by hand. The counter is read first, because a quick
    // run could already have ended before the wait begins.
    auto run = [&](CDlgConvert& dialog, DialogHost& h, int32_t mode) {
        const int before = h.runs.load();
        dialog.OnExecute();
        EXPECT_FALSE(controls.IsEnabled(kIdConvAdd)) << "the editing controls wait for the run";
        EXPECT_TRUE(WaitFor([&] { return h.runs.load() == before + 1; }, std::chrono::seconds(60)));
        EXPECT_TRUE(dialog.Jobs().WaitUntilIdle(60000));
        // The window calls this on its own thread when the run's end reaches it.
        dialog.OnRunEnded(mode, dialog.Jobs().GetJobs().empty() ? 0 : kConvertRunning);
        EXPECT_TRUE(controls.IsEnabled(kIdConvAdd));
    };
    // Mode 1: the written file is offered to the view, the dialog closes a second later.
    {
        DialogHost h;
        CDlgConvert dialog(controls, &h, 1);
        dialog.OnInitDialog(out, 0);
        dialog.SetFiles({a});
        // Set after OnInitDialog, which writes a name of its own into the field.
        controls.SetText(kIdConvFileName, L"one.QZV");
        run(dialog, h, 1);
        ASSERT_EQ(h.handOvers.size(), 1u);
        EXPECT_EQ(h.handOvers[0].first, std::vector<std::wstring>{out + L"one.QZV"});
        // Job -1 marks files that a conversion has written; files that are only bound arrive with
        // job 0.
        EXPECT_EQ(h.handOvers[0].second, -1);
        EXPECT_EQ(h.closeAfter, 1000);
        EXPECT_EQ(dialog.CountJobs(kConvertJobDone), 1);
        // Here -1 is no job state but stands for all the jobs, so it also counts the finished one.
        EXPECT_EQ(dialog.CountJobs(-1), 1);
        EXPECT_TRUE(dialog.AnyJobInState(kConvertJobDone, true));
        EXPECT_FALSE(dialog.AnyJobInState(kConvertJobFailed, false));
        // Opened with the no-hand-over option: the file stays where it is.
        DialogHost quiet;
        CDlgConvert kept(controls, &quiet, 1);
        kept.SetNoHandOver(true);
        kept.OnInitDialog(out, 0);
        kept.SetFiles({a});
        controls.SetText(kIdConvFileName, L"two.QZV");
        run(kept, quiet, 1);
        EXPECT_TRUE(Exists(out + L"two.QZV"));
        EXPECT_TRUE(quiet.handOvers.empty());
        // More files than tabs the view can open: refused before anything runs.
        DialogHost full;
        // Two files need two places, so one free place is one too few. The check comes before the
        // start: no job runs and the message is the only effect.
        full.freePlaces = 1;
        CDlgConvert crowded(controls, &full, 1);
        crowded.OnInitDialog(out, 0);
        crowded.SetFiles({a, b});
        crowded.OnExecute();
        EXPECT_FALSE(crowded.Jobs().IsRunning());
        EXPECT_EQ(full.Messages(), std::vector<int>{1145});
    }
    // A combination: the combined file is offered; a batch ends with its state's text.
    {
        DialogHost h;
        CDlgConvert dialog(controls, &h, 4);
        dialog.OnInitDialog(out, 0);
        dialog.SetFiles({a, b});
        controls.SetText(kIdConvFileName, L"both.QZV");
        run(dialog, h, 4);
        // Two sources but a single hand-over, with the combined file and not its parts.
        ASSERT_EQ(h.handOvers.size(), 1u);
        EXPECT_EQ(h.handOvers[0].first, std::vector<std::wstring>{out + L"both.QZV"});
        DialogHost batchHost;
        CDlgConvert batch(controls, &batchHost, 3);
        batch.OnInitDialog(out, 0);
        batch.SetFiles({a});
        run(batch, batchHost, 3);
        // A batch has no single result to show, so it ends with the text of its state and hands
        // nothing over.
        EXPECT_EQ(batchHost.Messages(), std::vector<int>{ConvertStateTextId(kConvertRunning)});
        EXPECT_TRUE(batchHost.handOvers.empty());
    }
    // Binding: at most ten files are listed, and they go to the view as they are (job 0).
    {
        DialogHost h;
        CDlgConvert dialog(controls, &h, 5);
        dialog.OnInitDialog(out, 0);
        // The same file twelve times: the limit in this mode is ten, against the 1000 of the
        // combining mode.
        h.chosen.assign(12, a);
        dialog.OnAdd();
        EXPECT_EQ(dialog.GetFiles().size(), 10u);
        EXPECT_GT(controls.GetComboCount(kIdConvShrink), 0) << "the listed files' Shrink choices";
        dialog.OnDeleteAll();
        h.chosen = {a, b};
        dialog.OnAdd();
        // Three attempts on the same list follow, each with one thing changed: a file already
        // shown, too few free places, then nothing in the way. Only the third may hand anything
        // over.
        h.shown = {b};
        dialog.OnExecute();
        EXPECT_EQ(h.Messages(), std::vector<int>{1675}) << "a file shown already";
        EXPECT_TRUE(h.handOvers.empty());
        h.shown.clear();
        h.freePlaces = 1;
        dialog.OnExecute();
        // The first refusal's message is still in the list, so only the last entry belongs to this
        // attempt.
        EXPECT_EQ(h.Messages().back(), 1145);
        h.freePlaces = 10;
        dialog.OnExecute();
        ASSERT_EQ(h.handOvers.size(), 1u);
        EXPECT_EQ(h.handOvers[0].first, (std::vector<std::wstring>{a, b}));
        EXPECT_EQ(h.handOvers[0].second, 0);
        EXPECT_FALSE(dialog.Jobs().IsRunning()) << "the view shows them, nothing is converted";
    }
    // Directory: the target's file chosen in the save dialog of the Format.
    {
        DialogHost h;
        CDlgConvert dialog(controls, &h, 1);
        dialog.OnInitDialog(out, 0);
        controls.SetComboSelection(kIdConvFormat, 1);
        // The picked path lies in another folder than the dialog's own, so both the folder and the
        // name have to be taken over from it.
        h.targetAnswer = temp.File(L"there\\picked.CSV");
        dialog.OnDirectory();
        EXPECT_EQ(h.browsedExtension, L"CSV");
        EXPECT_EQ(dialog.GetTargetPath(), temp.File(L"there\\picked.CSV"));
        EXPECT_TRUE(dialog.CheckBinaryTarget(2));
        EXPECT_TRUE(dialog.CheckBinaryTarget(1)) << "no source with environment sensors";
    }
}

TEST_F(DialogFixture, UnitJobsWaitForTheLoggersFileAndRunWhenEveryAnswerIsIn) {
    const std::wstring onPc = MakeSource(CaseNamed("Kelmar"), L"pc.QZV", 40);
    const std::wstring inLogger = MakeSource(CaseNamed("Kelmar"), L"mem.QZV", 300);
    // Shared ownership, because the records and settings are used by jobs on worker threads and by
    // several dialogs in this test. The settings carry SettingsDeleter, so the last owner releases
    // them in the matching way.
    auto memory = std::make_shared<MemoryRecords>(inLogger);
    std::shared_ptr<CSettingParam> loggerSettings(CreateSettingParamFromFile(inLogger, 0), SettingsDeleter());
    const std::wstring out = temp.File(L"out\\");
    ASSERT_TRUE(CreateFolders(out));

    CDlgConvert dialog(controls, &host, 1);
    dialog.OnInitDialog(out, 0);
    stConvertUnit pc;
    pc.source = onPc;
    stConvertUnit logger;
    logger.source = L"\\SD1\\mem.QZV";
    // This unit's source lies in the logger, so its row has to wait for OnUnitJobReady, while the
    // file on the PC is ready at once.
    logger.waiting = true;
    // The returned path uses the proposed name, but with two units the results are written under
    // the sources' own names, as checked below.
    EXPECT_EQ(dialog.PrepareUnitJobs({pc, logger}, L"Convert_No1_x.QZV"), out + L"Convert_No1_x.QZV");
    EXPECT_EQ(host.RowText(0), L"Ready");
    EXPECT_EQ(host.RowText(1), L"Wait");
    EXPECT_FALSE(controls.IsEnabled(kIdConvExecute));
    EXPECT_FALSE(host.enabled) << "the dialog waits for the logger's answer";
    EXPECT_EQ(host.rows, (std::vector<std::wstring>{L"pc.QZV", L"mem.QZV"}));
    // Calls the handler directly although the button is disabled, so the refusal must come from
    // the handler as well.
    dialog.OnExecute();
    EXPECT_FALSE(dialog.Jobs().IsRunning()) << "nothing starts while a unit waits";

    dialog.OnUnitJobReady(1, true, loggerSettings, memory);
    EXPECT_EQ(host.RowText(1), L"Ready");
    EXPECT_TRUE(host.enabled);
    ASSERT_TRUE(controls.IsEnabled(kIdConvExecute));
    // Reports a failure for a row that is already ready: only the first answer counts, and the row
    // must not turn to "Err".
    dialog.OnUnitJobReady(1, false);  // a second answer for the row changes nothing
    EXPECT_EQ(host.RowText(1), L"Ready");
    dialog.OnExecute();
    // Waits for more than 0, not for exactly 1. Together with the wait for idle this lets a
    // wrongly reported second end arrive first, so the exact count below can catch it.
    ASSERT_TRUE(WaitFor([&] { return host.runs.load() > 0; }, std::chrono::seconds(60)));
    ASSERT_TRUE(dialog.Jobs().WaitUntilIdle(60000));
    // One end for the run, also when the first unit was done before the second one started.
    EXPECT_EQ(host.runs.load(), 1);
    // Two units: each under its own name in the folder, record for record.
    EXPECT_EQ(ReadAll(out + L"pc.QZV"), ReadAll(onPc));
    EXPECT_EQ(ReadAll(out + L"mem.QZV"), ReadAll(inLogger));
    EXPECT_EQ(host.RowText(0), L"OK");
    EXPECT_EQ(host.RowText(1), L"OK");

    // The automatic conversion runs by itself once its unit is ready; a failed unit runs nothing.
    const std::wstring autoOut = temp.File(L"auto\\");
    ASSERT_TRUE(CreateFolders(autoOut));
    // The failed answer comes first, with a new host and dialog for each pass, so nothing of the
    // failure can carry over into the good one.
    for (bool ok : {false, true}) {
        DialogHost autoHost;
        CDlgConvert automatic(controls, &autoHost, 1);
        automatic.SetAutoMode(true);
        automatic.OnInitDialog(autoOut, 0);
        automatic.PrepareUnitJobs({logger}, L"Convert_No1_auto.QZV");
        // In automatic mode this answer starts the run itself; OnExecute is not called in this
        // part.
        automatic.OnUnitJobReady(0, ok, loggerSettings, memory);
        if (!ok) {
            EXPECT_EQ(autoHost.RowText(0), L"Err");
            EXPECT_FALSE(automatic.Jobs().IsRunning());
            continue;
        }
        ASSERT_TRUE(WaitFor([&] { return autoHost.runs.load() == 1; }, std::chrono::seconds(60)));
        ASSERT_TRUE(automatic.Jobs().WaitUntilIdle(60000));
        // The row said "Ready" before the job it started took it over.
        const std::vector<std::wstring> shown = autoHost.RowHistory(0);
        const auto ready = std::find(shown.begin(), shown.end(), L"Ready");
        ASSERT_NE(ready, shown.end());
        EXPECT_EQ(shown.back(), L"OK");
        // With a single unit the proposed name is used for the file, unlike the two-unit run
        // above.
        EXPECT_EQ(ReadAll(autoOut + L"Convert_No1_auto.QZV"), ReadAll(inLogger));
    }
}

}  // namespace
}  // namespace kx::test
