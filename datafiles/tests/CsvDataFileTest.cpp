// CSV data files: every model class's header and records written and read back, per
// separator, decimal mark and header language; the fields of record lines; reading and
// positioning by record number; lines of other programs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/hub/DataEx.h"
#include "core/util/FileIo.h"
#include "core/values/NumberFormat.h"
#include "core/values/TimeText.h"
#include "core/values/ValueFac.h"
#include "datafiles/DataFileExCsv.h"
#include "datafiles/tests/DataFileFixtures.h"
#include "fileheader/tests/HeaderFixtures.h"
#include "vocabulary/Codes.h"

namespace kx::test {
namespace {

// The model classes' settings with channel counts that match their units, holding what a CSV
// header carries (thermocouples by name and the base form's temperature range, pulse counts
// without a scaling ratio), with their column list.
ParamPtr MakeCsvSettings(const ModelCase& c) {
    stDeviceInfo info;
    switch (c.model) {
        case 1:
            info = MakeInfo(1, {{2}, {4}}, 4, 4, 4);
            break;
        case 3:
            info = MakeInfo(3, {{1}, {4}}, 8, 3, 3);
            break;
        case 7:
            info = MakeInfo(7, {{2}, {4}}, 8, 4, 4);
            break;
        case 4:
            if (c.firmware == L"1.70")
                info = MakeInfo(4, {{8}, {7}, {4, 2}}, 20, 16, 0);
            else
                info = MakeInfo(4, {{8}, {1}, {4, 3}}, 20, 0, 16);
            break;
        default:
            info = MakeInfo(c.model, {{2}, {4, 3}}, 10, 0, 4);
            break;
    }
    ParamPtr p = Make(info);
    p->GetRecord()->versionMain = c.firmware;
    if (c.model == 1 || c.model == 3 || c.model == 7)
        GetUnitSettingPtr(*p->GetRecord(), 1)->lpKind = c.model == 1 ? 2 : 3;
    FillSettings(*p);
    stDeviceSetting& rec = *p->GetRecord();
    for (int u = 0; u < rec.unitCount; ++u)
        if (stUnitSetting* unit = GetUnitSettingPtr(rec, u))
            for (stChannelSetting& ch : unit->channels) {
                if (ch.inputType == kInpTemp) {
                    ch.tempInput = 110;
                    ch.tempRange = 147;
                    ch.scalingFunction = 1;
                }
                ch.pulseScalingFunction = 1;
            }
    // A DC channel without a range: a row in the table, no record column (the classes
    // other than the modular ones).
    for (int n = 0; n < rec.channelCount; ++n) {
        const stChannelPos pos = p->ToUnitChannel(n);
        stUnitSetting* unit = pos.unit >= 0 ? GetUnitSettingPtr(rec, pos.unit) : nullptr;
        stChannelSetting* ch =
            unit != nullptr && pos.channel >= 0 && static_cast<size_t>(pos.channel) < unit->channels.size()
                ? &unit->channels[static_cast<size_t>(pos.channel)]
                : nullptr;
        if (ch != nullptr && ch->inputType == kInpDc) {
            ch->range = 0;
            break;
        }
    }
    p->BuildDataOrder(nullptr);
    return p;
}

int ValueCount(const CSettingParam& s) {
    const stDeviceSetting& rec = *s.GetRecord();
    int n = 0;
    for (int i = 0; i < rec.dataOrderEnd; ++i) {
        const int32_t k = rec.dataOrder[static_cast<size_t>(i)].kind;
        if ((k >= kDataAnalog && k <= kDataStatus) || k == kDataTemp || k == kDataAlarmPErmak ||
            k == kDataAlarmCalc)
            ++n;
    }
    return n;
}

std::vector<std::string> RecordLines(const std::string& bytes, size_t from) {
    std::vector<std::string> lines;
    while (from < bytes.size()) {
        size_t end = bytes.find('\n', from);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        from = end + 1;
    }
    return lines;
}

// The fields of a line without its date and time (the first record's time is not carried
// exactly: the header's trigger time is read as the time of the trigger record).
std::vector<std::string> FieldsWithoutTime(const std::string& line, char separator, bool oneTimeField) {
    std::vector<std::string> fields;
    size_t at = 0;
    for (;;) {
        size_t end = line.find(separator, at);
        // A quoted value keeps its separator.
        if (at < line.size() && line[at] == '"') end = line.find(separator, line.find('"', at + 1));
        fields.push_back(line.substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    if (fields.size() > 2) fields[1] = fields[2] = oneTimeField ? fields[2] : "";
    if (oneTimeField && fields.size() > 1) fields[1] = "";
    return fields;
}

// With KX_CSV_SEED_DIR set, the files of two separator and decimal-mark pairs are kept there as
// seeds of the CSV fuzz targets (the first byte chooses the separator and the decimal mark).
void SaveFuzzSeed(const std::wstring& path, const std::wstring& name, int separator, int mark, int language) {
    const char* folder = std::getenv("KX_CSV_SEED_DIR");
    if (folder == nullptr || language != 0) return;
    if (!((separator == 2 && mark == 1) || (separator == 3 && mark == 2))) return;
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    std::ofstream out(std::filesystem::path(folder) / std::string(name.begin(), name.end()),
                      std::ios::binary);
    out << static_cast<char>((separator - 2) + 3 * (mark - 1)) << bytes;
}

// The fields of a line, a trailing empty one left out (caption cells end with the separator).
size_t FieldCount(const std::string& line, char separator) {
    std::vector<std::string> fields = FieldsWithoutTime(line, separator, false);
    if (fields.size() > 1 && fields.back().empty()) fields.pop_back();
    return fields.size();
}

int32_t TestValue(int record, int column) {
    return ((record * 37 + column * 101) % 4000) - 2000;
}

// A CSV file of the settings as a recording writes it: the header, the records of TestValue,
// the header's tail.
void WriteRecordedCsv(CSettingParam& live, const std::wstring& path, int records,
                      const IAnsiCodec* codec = nullptr,
                      const std::function<int32_t(int, int)>& value = TestValue) {
    std::unique_ptr<CFileHeaderEx> header = MakeHeader(&live);
    if (codec) header->SetAnsiCodec(codec);
    ASSERT_TRUE(header->WriteHeader(path, &live));
    const int stride = ValueCount(live);
    std::vector<int32_t> values;
    for (int k = 0; k < records; ++k)
        for (int i = 0; i < stride; ++i) values.push_back(value(k, i));
    CDataFileExCsv writer;
    ASSERT_EQ(writer.Open(path, 0, &live), 1);
    int count = records;
    ASSERT_EQ(writer.Write(values.data(), nullptr, count, 1), 1);
    ASSERT_EQ(count, records);
    writer.Close();
    ASSERT_TRUE(header->UpdateHeaderTail(path, &live, records));
}

struct CsvFileFixture : ::testing::Test {
    CFakeHeaderEnvironment env;
    TempFolder temp;
    void SetUp() override { env.mainView = false; }
};

// ---- every model class: settings and records, written and read back ----

TEST_F(CsvFileFixture, EveryModelClassReadsBackItsSettingsAndRecords) {
    constexpr int kRecords = 25;
    for (const ModelCase& c : ModelCases())
        for (int separator : {2, 3, 4})
            for (int mark : {1, 2})
                for (int language : {0, 1}) {
                    SCOPED_TRACE(std::string(c.name) + " separator " + std::to_string(separator) + " mark " +
                                 std::to_string(mark) + " language " + std::to_string(language));
                    CCsvProgramSettings program(separator, mark, language);
                    std::unique_ptr<IAnsiCodec> codec = language == 1 ? JapaneseCapableCodec() : nullptr;
                    ParamPtr live = MakeCsvSettings(c);
                    const std::wstring name = std::wstring(c.name, c.name + std::strlen(c.name)) + L"-" +
                                              std::to_wstring(separator) + std::to_wstring(mark) +
                                              std::to_wstring(language);
                    const std::wstring path = temp.File(name + L".csv");
                    ASSERT_NO_FATAL_FAILURE(WriteRecordedCsv(*live, path, kRecords, codec.get()));
                    int count = kRecords;
                    SaveFuzzSeed(path, name, separator, mark, language);

                    std::wstring error;
                    ParamPtr file = ReadSettingsFromFile(path, codec.get(), &error);
                    ASSERT_TRUE(file) << std::string(error.begin(), error.end());
                    const stDeviceSetting& in = *live->GetRecord();
                    const stDeviceSetting& out = *file->GetRecord();
                    EXPECT_EQ(out.modelId, in.modelId);
                    EXPECT_EQ(out.versionMain, in.versionMain);
                    EXPECT_EQ(out.counts, kRecords);
                    EXPECT_EQ(out.triggerPosition, in.triggerPosition);
                    EXPECT_EQ(out.startTime, in.startTime);
                    EXPECT_EQ(out.stopTime, in.stopTime);
                    EXPECT_EQ(out.samplingIndex, in.samplingIndex);
                    EXPECT_EQ(out.csvFirstRecord, 1);
                    for (int n = 0; n < in.channelCount; ++n) {
                        const stChannelSetting& a = live->ChannelAtFlat(n);
                        if (a.inputType <= kInpOff ||
                            live->UnitAt(live->ToUnitChannel(n).unit).type == kUnitNc)
                            continue;
                        const stChannelSetting& b = file->ChannelAtFlat(n);
                        SCOPED_TRACE("channel " + std::to_string(n));
                        EXPECT_EQ(b.inputType, a.inputType);
                        EXPECT_EQ(b.annotation, a.annotation);
                        EXPECT_EQ(b.filter, a.filter);
                        EXPECT_EQ(b.scalingFunction, a.scalingFunction);
                        if (a.inputType == kInpTemp) {
                            EXPECT_EQ(b.tempInput, a.tempInput);
                        } else {
                            EXPECT_EQ(file->GetRange(n), live->GetRange(n));
                        }
                        EXPECT_EQ(b.color.red >> 3, live->GetChannelColor(n).red >> 3);
                        if (a.scalingFunction == kSwitchOn) {
                            EXPECT_EQ(b.scaling.unitText, a.scaling.unitText);
                        }
                    }
                    for (int p = 0; p < in.pulseChannelCount; ++p) {
                        const stChannelPos pa = live->ToPulseUnitChannel(p), pb = file->ToPulseUnitChannel(p);
                        const stChannelSetting& a = live->ChannelAt(pa.unit, pa.channel);
                        if (a.pulseFunction <= kPulseOff || live->UnitAt(pa.unit).lpKind != kLpPulse)
                            continue;
                        const stChannelSetting& b = file->ChannelAt(pb.unit, pb.channel);
                        SCOPED_TRACE("pulse " + std::to_string(p));
                        EXPECT_EQ(b.pulseFunction, a.pulseFunction);
                        EXPECT_EQ(b.pulseFilter, a.pulseFilter);
                        EXPECT_EQ(b.pulseColor.blue >> 3, a.pulseColor.blue >> 3);
                        if (a.pulseFunction != 26 || (c.model != 7 && c.model != 8)) {
                            EXPECT_EQ(file->GetPulseSpan(p), live->GetPulseSpan(p));
                        }
                    }
                    // The marks of the classes that write them.
                    if (c.model == kModelKelmar) {
                        for (int m = 0; m < 8; ++m)
                            EXPECT_EQ(out.markSetting.messages[m], in.markSetting.messages[m].substr(0, 30));
                    }

                    // The records: read back, written again from what was read, the same lines.
                    const int readStride = ValueCount(*file);
                    std::vector<int32_t> back(static_cast<size_t>(kRecords * readStride), -99999);
                    CDataFileExCsv reader;
                    ASSERT_EQ(reader.Open(path, 1, file.get()), 1);
                    count = kRecords;
                    ASSERT_EQ(reader.Read(0, count, back.data(), nullptr), 1);
                    ASSERT_EQ(count, kRecords);
                    reader.Close();
                    const std::wstring again = temp.File(name + L"-again.csv");
                    CDataFileExCsv rewriter;
                    rewriter.SetFromCsv(true);
                    ASSERT_EQ(rewriter.Open(again, 0, file.get()), 1);
                    count = kRecords;
                    ASSERT_EQ(rewriter.Write(back.data(), nullptr, count, 1), 1);
                    rewriter.Close();
                    const std::vector<std::string> first =
                        RecordLines(ReadBytes(path), static_cast<size_t>(out.headerSize));
                    const std::vector<std::string> second = RecordLines(ReadBytes(again), 0);
                    ASSERT_EQ(first.size(), static_cast<size_t>(kRecords));
                    ASSERT_EQ(second.size(), first.size());
                    const char sep = separator == 2 ? ',' : (separator == 3 ? ';' : '\t');
                    // Every record has a field under every caption.
                    const std::vector<std::string> head =
                        RecordLines(ReadBytes(path).substr(0, static_cast<size_t>(out.headerSize)), 0);
                    ASSERT_GE(head.size(), 2u);
                    const size_t captions = FieldCount(head[head.size() - 2], sep);
                    for (const std::string& line : first) EXPECT_EQ(FieldCount(line, sep), captions) << line;
                    const bool modular =
                        c.model == 5 || c.model == 6 || c.model == 9 || c.model == 10 || c.model == 11;
                    for (int k = 0; k < kRecords; ++k)
                        EXPECT_EQ(FieldsWithoutTime(first[static_cast<size_t>(k)], sep, modular),
                                  FieldsWithoutTime(second[static_cast<size_t>(k)], sep, modular))
                            << first[static_cast<size_t>(k)];
                }
}

// A CSV of ours read and written again is the same file: every header line and every record
// line. Each case a setting the reading once did not carry back.
TEST_F(CsvFileFixture, ACsvReadAndWrittenAgainIsUnchanged) {
    constexpr int kRecords = 12;
    // A thermocouple shown through a scaling of two decimals (the reading took a thermocouple's
    // own decimals for those of its scaling: "-9.50" came back as "-9.5").
    auto scaledThermocouple = [](CSettingParam& s) {
        for (int n = 0; n < s.GetRecord()->channelCount; ++n) {
            const stChannelPos pos = s.ToUnitChannel(n);
            stChannelSetting* ch = GetChannelSettingPtr(*s.GetRecord(), pos.unit, pos.channel);
            if (ch == nullptr || ch->inputType != kInpTemp) continue;
            ch->scalingFunction = kSwitchOn;
            ch->scaling = stScaleSpan{1000, -1000, 500, -500, 2, L"kPa", 1};
            return;
        }
        FAIL() << "no thermocouple";
    };
    // A Bortz of four 10-channel units, 32 of its channels measuring DC in the 1 V range.
    auto fourUnitBortz = [] {
        ParamPtr p = Make(MakeInfo(kModelBortz, {{2}, {2}, {2}, {2}}, 40));
        stDeviceSetting& rec = *p->GetRecord();
        rec.versionMain = L"1.00";
        rec.samplingIndex = 12;
        int n = 0;
        for (int u = 0; u < rec.unitCount; ++u)
            for (stChannelSetting& ch : GetUnitSettingPtr(rec, u)->channels) {
                ch.inputType = n++ < 32 ? kInpDc : kInpOff;
                ch.range = 11;
                ch.scalingFunction = 1;
                // An empty one would be read as the input's unit (the row's unit field stays).
                ch.scaling.unitText = L"V";
            }
        p->BuildDataOrder(nullptr);
        return p;
    };
    // A column list without its first column of a kind (a list read from elsewhere).
    auto dropFirst = [](int32_t kind) {
        return [kind](CSettingParam& s) {
            stDeviceSetting& rec = *s.GetRecord();
            int at = 0;
            while (at < kDataOrderSize && rec.dataOrder[static_cast<size_t>(at)].kind != kind &&
                   rec.dataOrder[static_cast<size_t>(at)].kind != kDataEnd)
                ++at;
            ASSERT_EQ(rec.dataOrder[static_cast<size_t>(at)].kind, kind);
            for (; at + 1 < kDataOrderSize && rec.dataOrder[static_cast<size_t>(at)].kind != kDataEnd; ++at)
                rec.dataOrder[static_cast<size_t>(at)] = rec.dataOrder[static_cast<size_t>(at) + 1];
            s.CountDataOrderItems();
        };
    };
    struct Case {
        const char* name;
        const char* model;
        std::function<void(CSettingParam&)> change;
        std::function<ParamPtr()> make = nullptr;
        std::function<int32_t(int, int)> value = TestValue;
    };
    const std::vector<Case> cases = {
        {"Bortz scaled thermocouple", "Bortz", scaledThermocouple},
        {"Arvex scaled thermocouple", "Arvex", scaledThermocouple},
        {"Kelmar scaled thermocouple", "Kelmar", scaledThermocouple},
        // A span read a step beside the value it was rounded from ("+0.5005" came back "+0.5004").
        {"Kelmar span of a 1 V channel", "Kelmar", [](CSettingParam&) {}},
        // A scaling without a unit (its empty field ends the row; it came back with the input's unit).
        {"Kelmar scaling without a unit",
         "Kelmar",
         [](CSettingParam& s) { GetChannelSettingPtr(*s.GetRecord(), 0, 0)->scaling.unitText.clear(); }},
        // A scaling input limit beyond what the channel shows (written as "-------", it bounded
        // nothing when read back).
        {"Kelmar scaling from beyond the range",
         "Kelmar",
         [](CSettingParam& s) {
             stChannelSetting& ch = *GetChannelSettingPtr(*s.GetRecord(), 0, 0);
             ch.inputType = kInpDc;
             ch.range = 11;
             ch.scalingFunction = kSwitchOn;
             ch.scaling = stScaleSpan{20000, -50000, 500, -500, 2, L"kPa", 1};
         },
         nullptr,
         [](int record, int column) {
             return column == 0 && record % 2 == 0 ? -50000 : TestValue(record, column);
         }},
        // A value just below zero that shows no digit ("-0.0" came back as "+0.0").
        {"Kelmar value just below zero",
         "Kelmar",
         [](CSettingParam& s) {
             stChannelSetting& ch = *GetChannelSettingPtr(*s.GetRecord(), 0, 0);
             ch.inputType = kInpDc;
             ch.range = 19;
             ch.scalingFunction = 1;
         },
         nullptr,
         [](int record, int column) {
             return column == 0 && record % 2 == 0 ? -1 : TestValue(record, column);
         }},
        // Captions of alarm words the lines do not carry (the modular class named them by its units).
        {"Ermak list without an alarm word", "Ermak", dropFirst(kDataAlarmCh)},
        {"Bortz list without an alarm word", "Bortz", dropFirst(kDataAlarmCh)},
        // Captions of channels the lines do not carry (every channel of the table was named).
        {"Kelmar list without a channel", "Kelmar", dropFirst(kDataAnalog)},
        {"Bortz list without a channel", "Bortz", dropFirst(kDataAnalog)},
        // A version holding a comma under the decimal point (the reader refused the file).
        {"Kelmar version holding a comma",
         "Kelmar",
         [](CSettingParam& s) { s.GetRecord()->versionMain = L"1,70"; }},
        // Units a header names by their channel counts only (CH21 to CH32 came back without a unit).
        {"Bortz of four 10-channel units", "Bortz", [](CSettingParam&) {}, fourUnitBortz},
    };
    CCsvProgramSettings program(2, 1, 0);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ModelCase* model = nullptr;
        for (const ModelCase& m : ModelCases())
            if (std::strcmp(m.name, c.model) == 0) model = &m;
        ASSERT_NE(model, nullptr);
        ParamPtr live = c.make ? c.make() : MakeCsvSettings(*model);
        // A CSV header does not carry a TEDS sensor's mark, and its reader takes no line setting:
        // channels without the mark, with the line setting a read leaves.
        for (int f = 0; f < live->GetRecord()->channelCount; ++f) {
            const stChannelPos pos = live->ToUnitChannel(f);
            if (stChannelSetting* ch = GetChannelSettingPtr(*live->GetRecord(), pos.unit, pos.channel)) {
                ch->tedsFlag = 0;
                ch->colorFlag = 1;
            }
        }
        c.change(*live);
        const std::wstring tag = std::to_wstring(++n);
        const std::wstring path = temp.File(L"ours" + tag + L".csv");
        ASSERT_NO_FATAL_FAILURE(WriteRecordedCsv(*live, path, kRecords, nullptr, c.value));

        std::wstring error;
        ParamPtr file = ReadSettingsFromFile(path, nullptr, &error);
        ASSERT_TRUE(file) << std::string(error.begin(), error.end());
        std::vector<int32_t> back(static_cast<size_t>(kRecords * ValueCount(*file)), 0);
        CDataFileExCsv reader;
        ASSERT_EQ(reader.Open(path, 1, file.get()), 1);
        int count = kRecords;
        ASSERT_EQ(reader.Read(0, count, back.data(), nullptr), 1);
        ASSERT_EQ(count, kRecords);
        reader.Close();

        const std::wstring again = temp.File(L"again" + tag + L".csv");
        std::unique_ptr<CFileHeaderEx> header = MakeHeader(file.get());
        ASSERT_TRUE(header->WriteHeader(again, file.get()));
        CDataFileExCsv rewriter;
        rewriter.SetFromCsv(true);
        ASSERT_EQ(rewriter.Open(again, 0, file.get()), 1);
        ASSERT_EQ(rewriter.Write(back.data(), nullptr, count, 1), 1);
        rewriter.Close();
        ASSERT_TRUE(header->UpdateHeaderTail(again, file.get(), kRecords));

        const std::vector<std::string> a = RecordLines(ReadBytes(path), 0);
        const std::vector<std::string> b = RecordLines(ReadBytes(again), 0);
        ASSERT_EQ(a.size(), b.size());
        // Every line as it was, the records' times too.
        for (size_t k = 0; k < a.size(); ++k) EXPECT_EQ(b[k], a[k]);
    }
}

// ---- the captions and the fields of the modular models ----

// A modular logger reports the logic channels of its logic/pulse units whatever their mode; the
// lines carry the logic and logic/pulse alarm fields of units in logic or pulse mode only, and the
// captions, read back, must place every field where it was written.
TEST_F(CsvFileFixture, ModularLinesHaveTheFieldsOfTheirCaptionsWhateverTheLogicPulseMode) {
    constexpr int kRecords = 6;
    struct Case {
        int32_t model;
        int32_t lpMode;
        int32_t logic, pulse;
    };
    const Case cases[] = {{kModelErmak, kLpOff, 4, 0},
                          {kModelErmak, kLpLogic, 4, 0},
                          {kModelBortz, kLpOff, 4, 4},
                          {kModelCimra, kLpPulse, 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.model) + " mode " + std::to_string(c.lpMode));
        CCsvProgramSettings program(3, 1, 0);
        ParamPtr live = Make(MakeInfo(c.model, {{2}, {2}, {4, c.lpMode}}, 20, c.logic, c.pulse));
        FillSettings(*live);
        live->BuildDataOrder(nullptr);
        const std::wstring path =
            temp.File(L"modular-" + std::to_wstring(c.model) + L"-" + std::to_wstring(c.lpMode) + L".csv");
        ASSERT_NO_FATAL_FAILURE(WriteRecordedCsv(*live, path, kRecords));
        const std::string bytes = ReadBytes(path);
        ParamPtr file = ReadSettingsFromFile(path, nullptr);
        ASSERT_TRUE(file);
        const size_t body = static_cast<size_t>(file->GetRecord()->headerSize);
        const std::vector<std::string> head = RecordLines(bytes.substr(0, body), 0);
        ASSERT_GE(head.size(), 2u);
        const size_t captions = FieldCount(head[head.size() - 2], ';');
        const std::vector<std::string> lines = RecordLines(bytes, body);
        ASSERT_EQ(lines.size(), static_cast<size_t>(kRecords));
        for (const std::string& line : lines)
            EXPECT_EQ(FieldCount(line, ';'), captions) << head[head.size() - 2];
        // Read back and written again under the settings read: the same bit fields in the same places.
        std::vector<int32_t> back(static_cast<size_t>(kRecords * std::max(1, ValueCount(*file))));
        {
            CDataFileExCsv reader;
            ASSERT_EQ(reader.Open(path, 1, file.get()), 1);
            int count = kRecords;
            ASSERT_EQ(reader.Read(0, count, back.data(), nullptr), 1);
            ASSERT_EQ(count, kRecords);
        }
        const std::wstring again = temp.File(L"modular-again.csv");
        DeleteOneFile(again);
        {
            CDataFileExCsv rewriter;
            rewriter.SetFromCsv(true);
            ASSERT_EQ(rewriter.Open(again, 0, file.get()), 1);
            int count = kRecords;
            ASSERT_EQ(rewriter.Write(back.data(), nullptr, count, 1), 1);
        }
        const std::vector<std::string> second = RecordLines(ReadBytes(again), 0);
        ASSERT_EQ(second.size(), lines.size());
        auto bitFields = [](const std::string& line) {
            std::vector<std::string> bits;
            for (const std::string& f : FieldsWithoutTime(line, ';', true))
                if (!f.empty() && f.find_first_not_of("HL") == std::string::npos) bits.push_back(f);
            return bits;
        };
        for (size_t k = 0; k < lines.size(); ++k) {
            EXPECT_FALSE(bitFields(lines[k]).empty());
            EXPECT_EQ(bitFields(second[k]), bitFields(lines[k])) << lines[k];
        }
    }
}

// ---- the fields of a record line ----

TEST_F(CsvFileFixture, RecordLineFieldsPerModelAndColumnKind) {
    struct LineCase {
        const char* what;
        int32_t model;
        std::vector<Column> columns;
        std::vector<int32_t> values;
        int separator;
        std::function<void(stDeviceSetting&)> setup;
        std::string expected;  // the line without its line end
    };
    const std::vector<LineCase> cases = {
        {"Arvex, semicolons, two time fields",
         1,
         {{kDataAlarmCh, 2}},
         {5},
         3,
         nullptr,
         "1;2024-05-01;12:00:00;250;HLHLLLLLLL"},
        {"Bortz, one date-and-time field",
         5,
         {{kDataAlarmCh, 2}},
         {5},
         3,
         nullptr,
         "1;2024-05-01 12:00:00;250;HLHLLLLLLL"},
        {"external sampling: empty time fields",
         1,
         {{kDataAlarmOut, 2}},
         {1},
         2,
         [](stDeviceSetting& r) { r.externalSampling = kSwitchOn; },
         "1,,,,HLLL"},
        {"Arvex logic unit: the logic/pulse alarm shifted down",
         1,
         {{kDataAlarmLp, 2, 1}},
         {0x30},
         2,
         [](stDeviceSetting& r) { r.units[1].lpKind = kLpLogic; },
         "1,2024-05-01,12:00:00,250,HHLL"},
        {"Kelmar alarm outputs 9 to 13 as one",
         4,
         {{kDataAlarmOut, 2}},
         {0x7E05},
         2,
         nullptr,
         "1,2024-05-01,12:00:00,250,HLHLLLLLLH"},
        // As the header's captions: a unit without an active channel keeps its alarm column only
        // when every group's column is kept.
        {"Kelmar: every group's alarm column",
         4,
         {{kDataAlarmCh, 2, 1}, {kDataAlarmOut, 2}},
         {5, 1},
         2,
         [](stDeviceSetting& r) {
             r.allGroupsAlarm = 1;
             for (stChannelSetting& ch : r.units[1].channels) ch.pulseFunction = kPulseOff;
         },
         "1,2024-05-01,12:00:00,250,HLHLLLLLLL,HLLLLLLLLL"},
        {"Kelmar: alarm columns of active units only",
         4,
         {{kDataAlarmCh, 2, 1}, {kDataAlarmOut, 2}},
         {5, 1},
         2,
         [](stDeviceSetting& r) {
             r.allGroupsAlarm = 0;
             for (stChannelSetting& ch : r.units[1].channels) ch.pulseFunction = kPulseOff;
         },
         "1,2024-05-01,12:00:00,250,HLLLLLLLLL"},
        {"alarm recording off: no alarm fields, as no alarm captions",
         4,
         {{kDataAlarmCh, 2}, {kDataAlarmOut, 2}, {kDataMark, 2}},
         {5, 1, 3},
         2,
         [](stDeviceSetting& r) { r.alarmRecord = 1; },
         "1,2024-05-01,12:00:00,250,HHLLLLLLLLL"},
        {"a channel past the channel count has no caption, nor field",
         4,
         {{kDataAnalog, 2, 0, 6, 6}, {kDataAlarmOut, 2}},
         {100, 1},
         2,
         [](stDeviceSetting& r) { r.channelCount = 4; },
         "1,2024-05-01,12:00:00,250,HLLLLLLLLL"},
        {"Kelmar: a logic field when the logger has logic channels, as its caption",
         4,
         {{kDataLogic, 2, 1}, {kDataAlarmOut, 2}},
         {3, 1},
         2,
         [](stDeviceSetting& r) {
             r.logicChannelCount = 16;
             r.units[1].lpKind = kLpPulse;
         },
         "1,2024-05-01,12:00:00,250,HHLLLLLLLLLLLLLL,HLLLLLLLLL"},
        {"Hovra: no logic/pulse alarm field",
         3,
         {{kDataAlarmLp, 2, 1}, {kDataAlarmOut, 2}},
         {0xF, 2},
         2,
         [](stDeviceSetting& r) { r.units[1].lpKind = kLpLogic; },
         "1,2024-05-01,12:00:00,250,LHLL"},
        {"STATUS takes its value without a field",
         4,
         {{kDataStatus, 2}, {kDataMark, 2}},
         {0x7FF, 3},
         2,
         nullptr,
         "1,2024-05-01,12:00:00,250,HHLLLLLLLLL"},
    };
    stFileTime t;
    ASSERT_TRUE(ParseDateTimeText(L"2024-05-01 12:00:00", t));
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        CCsvProgramSettings program(c.separator, 1);
        ParamPtr s = MakeColumnSettings(c.model, c.columns);
        stDeviceSetting& rec = *s->GetRecord();
        rec.samplingIndex = 12;
        rec.timeValue = static_cast<int64_t>(t.value);
        rec.startFraction = 250;
        if (c.setup) c.setup(rec);
        const std::wstring path = temp.File(L"line.csv");
        DeleteOneFile(path);
        CDataFileExCsv file;
        ASSERT_EQ(file.Open(path, 0, s.get()), 1);
        int count = 1;
        ASSERT_EQ(file.Write(c.values.data(), nullptr, count, 1), 1);
        file.Close();
        EXPECT_EQ(ReadBytes(path), c.expected + "\r\n");
    }

    // Sub-seconds in microseconds below 1 ms; the mail text numbers its record from the index.
    CCsvProgramSettings program(2, 1);
    ParamPtr s = MakeColumnSettings(4, {{kDataMark, 2}});
    s->GetRecord()->samplingIndex = 11;
    const std::wstring path = temp.File(L"us.csv");
    CDataFileExCsv file;
    ASSERT_EQ(file.Open(path, 0, s.get()), 1);
    const std::vector<int32_t> values = {1, 2, 3};
    int count = 3;
    ASSERT_EQ(file.Write(values.data(), nullptr, count, 1), 1);
    file.Close();
    const std::vector<std::string> lines = RecordLines(ReadBytes(path), 0);
    ASSERT_EQ(lines.size(), 3u);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(FieldsWithoutTime(lines[k], ',', false)[3], std::to_string(500 * k));
    std::wstring mail;
    EXPECT_EQ(file.BuildMailText(41, values.data(), mail, s.get()), 1);
    EXPECT_NE(mail.find(L"\n42,"), std::wstring::npos) << std::string(mail.begin(), mail.end());
}

// ---- reading and positioning ----

struct CsvReadFixture : CsvFileFixture {
    // A file of the given record lines after a one-line header whose caption gives the columns
    // "Number, Date, Time, ms, CHU1-1, ALARMU1" of a Kelmar logger.
    ParamPtr MakeFile(const std::string& records, int64_t counts, std::wstring& path,
                      const char* name = "r.csv") {
        CCsvProgramSettings program(2, 1);
        path = temp.File(std::wstring(name, name + std::strlen(name)));
        WriteBytes(
            path,
            "Vendor,X\r\nModel,Kelmar\r\nMaxCH,20\r\nMaxUnit,2\r\nUnitOrder,V,V\r\nTotal Data Points," +
                std::to_string(counts) +
                "\r\nCHU1-1,a,V,DC,1V,Off,+1.0000,-1.0000,V,0,0,0,1,Off,+1.0000,-1.0000,+1.00,-1.00,V\r\n"
                "Number,Date,Time,ms,CHU1-1,ALARMU1\r\nNO.,Date,Time,ms,V,A\r\n" +
                records);
        ParamPtr s = ReadSettingsFromFile(path, nullptr);
        EXPECT_TRUE(s);
        return s;
    }
    static std::string Lines(int from, int to, const char* gap = "") {
        std::string out;
        for (int n = from; n <= to; ++n) {
            out += std::to_string(n) + ",2024-05-06,07:00:00,0,+0." +
                   std::to_string(10000 + n % 9000).substr(1) + ",HLLH\r\n";
            if (n == from) out += gap;
        }
        return out;
    }
};

TEST_F(CsvReadFixture, RecordsAreFoundByTheirNumbers) {
    std::wstring path;
    ParamPtr s = MakeFile(Lines(1, 1000), 1000, path);
    CDataFileExCsv file;
    ASSERT_EQ(file.Open(path, 1, s.get()), 1);
    int32_t v[2] = {0, 0};
    for (int64_t index : {0, 1, 4, 5, 6, 499, 500, 994, 995, 998, 999}) {
        int count = 1;
        ASSERT_EQ(file.Read(index, count, v, nullptr), 1) << index;
        ASSERT_EQ(count, 1);
        EXPECT_EQ(v[1], 9);  // HLLH
        const int n = static_cast<int>(index) + 1;
        EXPECT_EQ(FormatChannelValueText(s.get(), 0, v[0]),
                  L"+0." + std::to_wstring(10000 + n % 9000).substr(1));
    }
    int count = 1;
    EXPECT_EQ(file.SeekToRecord(1000), 0);
    EXPECT_EQ(file.SeekToRecord(-1), 0);
    // A block past the end gives what is there.
    count = 10;
    std::vector<int32_t> block(20);
    ASSERT_EQ(file.Read(995, count, block.data(), nullptr), 1);
    EXPECT_EQ(count, 5);

    // Numbers from 41 on: record 0 is number 41.
    std::wstring shifted;
    ParamPtr s41 = MakeFile(Lines(41, 60), 20, shifted, "shifted.csv");
    EXPECT_EQ(s41->GetRecord()->csvFirstRecord, 41);
    CDataFileExCsv f41;
    ASSERT_EQ(f41.Open(shifted, 1, s41.get()), 1);
    EXPECT_EQ(f41.SeekToRecord(19), 1);
    EXPECT_EQ(f41.SeekToRecord(20), 0);

    // A gap in the numbering: the missing record is not given as another one.
    std::wstring gap;
    std::string lines = Lines(1, 500) + Lines(502, 1001);
    ParamPtr sg = MakeFile(lines, 1000, gap, "gap.csv");
    CDataFileExCsv fg;
    ASSERT_EQ(fg.Open(gap, 1, sg.get()), 1);
    EXPECT_EQ(fg.SeekToRecord(500), 0);
    EXPECT_EQ(fg.SeekToRecord(501), 1);
    // Its last line carries the number 1001, past the header's count: no record 1000.
    EXPECT_EQ(fg.SeekToRecord(999), 1);
    EXPECT_EQ(fg.SeekToRecord(1000), 0);
    count = 5;
    ASSERT_EQ(fg.Read(998, count, block.data(), nullptr), 1);
    EXPECT_EQ(count, 2);

    // Two records: scanned from the start.
    std::wstring two;
    ParamPtr s2 = MakeFile(Lines(1, 2), 2, two, "two.csv");
    CDataFileExCsv f2;
    ASSERT_EQ(f2.Open(two, 1, s2.get()), 1);
    EXPECT_EQ(f2.SeekToRecord(1), 1);
}

TEST_F(CsvReadFixture, FieldsOfOtherProgramsAreReadOrRefused) {
    struct FieldCase {
        const char* what;
        std::string line;
        int result;
        int32_t value, bits;
    };
    CCsvProgramSettings program(2, 1);
    std::wstring path;
    ParamPtr s = MakeFile("", 0, path);
    int32_t half = 0;
    {
        // The raw value the channel shows as +0.5.
        CDataFileExCsv probe;
        ASSERT_EQ(probe.Open(path, 1, s.get()), 1);
        int32_t v[2] = {0, 0};
        ASSERT_EQ(probe.DecodeRecord("1,a,b,0,+0.5,L", v), 1);
        half = v[0];
        EXPECT_EQ(FormatChannelValueText(s.get(), 0, half), L"+0.5000");
    }
    const FieldCase cases[] = {
        {"as written", "1,a,b,0,+0.5,HLLH", 1, half, 9},
        {"blanks in bits", "1,a,b,0,+0.5,H  ", 1, half, 1},
        {"quoted fields", "\"1\",\"a,b\",\"c\",\"0\",\"+0.5\",\"HL\"", 1, half, 1},
        {"trailing separator", "1,a,b,0,+0.5,HLLH,", 1, half, 9},
        {"a decimal comma: no value", "1,a,b,0,\"+0,5\",HLLH", 1, kRawNoValue, 9},
        {"a word: no value", "1,a,b,0,abc,HLLH", 1, kRawNoValue, 9},
        {"a short line: no value", "1,a,b,0", 1, kRawNoValue, 0},
        {"a field longer than 31 before a separator", "1," + std::string(40, 'x') + ",b,0,+0.5,H", 0, 0, 0},
        {"the same field last", "1,a,b,0,+0.5," + std::string(40, 'L'), 1, half, 0},
        {"bits that are not H or L", "1,a,b,0,+0.5,H2", 0, 0, 0},
        {"one field", "1", 0, 0, 0},
        {"two fields", "1,a", 1, kRawNoValue, 0},
        {"marks", "1,a,b,0,+++++++,HLLH", 1, kRawOver, 9},
    };
    CDataFileExCsv file;
    ASSERT_EQ(file.Open(path, 1, s.get()), 1);
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t v[2] = {-1, -1};
        EXPECT_EQ(file.DecodeRecord(c.line, v), c.result);
        if (c.result == 1) {
            EXPECT_EQ(v[0], c.value);
            EXPECT_EQ(v[1], c.bits);
        }
    }

    // A comma-separated file read with the TAB setting cannot be positioned.
    std::wstring commas;
    ParamPtr sc = MakeFile(Lines(1, 10), 10, commas, "commas.csv");
    CCsvProgramSettings tabs(4, 1);
    CDataFileExCsv tabReader;
    ASSERT_EQ(tabReader.Open(commas, 1, sc.get()), 1);
    EXPECT_EQ(tabReader.SeekToRecord(3), 0);

    // Blank lines between records are passed over, also while positioning.
    CCsvProgramSettings back(2, 1);
    std::wstring blanks;
    ParamPtr sb = MakeFile(Lines(1, 100, "\r\n  \r\n"), 100, blanks, "blanks.csv");
    CDataFileExCsv fb;
    ASSERT_EQ(fb.Open(blanks, 1, sb.get()), 1);
    std::vector<int32_t> all(200);
    int count = 100;
    ASSERT_EQ(fb.Read(0, count, all.data(), nullptr), 1);
    EXPECT_EQ(count, 100);
    EXPECT_EQ(fb.SeekToRecord(1), 1);
}

TEST_F(CsvReadFixture, ARecordingCutShortKeepsItsCompleteRecords) {
    // The header still says 0 records (its tail was never patched) and the last line was cut
    // off in the middle.
    std::wstring path;
    ParamPtr s = MakeFile(Lines(1, 300) + "301,2024-05-06,07:00:00,0,+0.3", 0, path);
    CDataFileExCsv file;
    ASSERT_EQ(file.Open(path, 1, s.get()), 1);
    EXPECT_EQ(file.GetCsvRecordCount(), 300);
    std::vector<int32_t> all(1000);
    int count = 500;
    ASSERT_EQ(file.Read(0, count, all.data(), nullptr), 1);
    EXPECT_EQ(count, 300);
    EXPECT_EQ(file.SeekToRecord(300), 0);
}

// ---- the direct paths of plain analog columns ----

TEST_F(CsvFileFixture, PlainAnalogColumnsWriteAndReadAsTheValueConvertersDo) {
    // Channels of many plain ranges; every raw value of the 16-bit range and the marks.
    static const int32_t kRanges[] = {1, 5, 8, 11, 12, 14, 17, 20, 23, 30, 41, 60, 80, 100};
    static const int32_t kInputs[] = {kInpDc, kInpAc, kInpResi, kInpCurr};
    ParamPtr settings = Make(MakeInfo(4, {{1}, {1}}, 20));
    stDeviceSetting& rec = *settings->GetRecord();
    int n = 0;
    for (int u = 0; u < 2; ++u) {
        stUnitSetting* unit = GetUnitSettingPtr(rec, u);
        for (size_t c = 0; c < unit->channels.size(); ++c, ++n) {
            stChannelSetting& ch = unit->channels[c];
            ch.inputType = kInputs[n % 4];
            ch.range = kRanges[n % 14];
            ch.scalingFunction = 1;
            stDataColumn& e = rec.dataOrder[static_cast<size_t>(n)];
            e = stDataColumn{};
            e.kind = kDataAnalog;
            e.width = 2;
            e.unit = u;
            e.channel = static_cast<int32_t>(c);
            e.number = unit->firstChannel + static_cast<int32_t>(c);
        }
    }
    rec.dataOrder[static_cast<size_t>(n)] = stDataColumn{};
    rec.dataOrder[static_cast<size_t>(n)].kind = kDataEnd;
    settings->CountDataOrderItems();
    // What a reader's settings hold: the number and time columns before the values.
    ParamPtr reading(CSettingParam::FactoryCopy(settings.get()));
    reading->sourceObject = nullptr;
    stDeviceSetting& order = *reading->GetRecord();
    for (int i = n; i >= 0; --i)
        order.dataOrder[static_cast<size_t>(i + 4)] = order.dataOrder[static_cast<size_t>(i)];
    const int32_t timeKinds[] = {kDataNo, kDataDate, kDataTime, kDataUms};
    for (int i = 0; i < 4; ++i) {
        order.dataOrder[static_cast<size_t>(i)] = stDataColumn{};
        order.dataOrder[static_cast<size_t>(i)].kind = timeKinds[i];
    }
    reading->CountDataOrderItems();
    std::vector<int32_t> values;
    for (int32_t v = -23000; v <= 23000; v += 29)
        for (int c = 0; c < n; ++c) values.push_back(v + c);
    for (int32_t mark : {kRawOver,
                         kRawBurnout,
                         kRawNoValue,
                         kRawOver2,
                         kRawUnder,
                         kRawOver16,
                         kRawBurnout16,
                         kRawNoValue16,
                         kRawOver2_16,
                         kRawUnder16})
        for (int c = 0; c < n; ++c) values.push_back(mark);
    const int records = static_cast<int>(values.size()) / n;
    for (int mark : {1, 2})
        for (int rangeCheck : {0, 1}) {
            SCOPED_TRACE("mark " + std::to_string(mark) + " range check off " + std::to_string(rangeCheck));
            CCsvProgramSettings program(2, mark);
            settings->SetRangeCheckOff(rangeCheck);
            std::string lines[2];
            for (int direct : {0, 1}) {
                const std::wstring path = temp.File(L"plain" + std::to_wstring(direct) + L".csv");
                DeleteOneFile(path);
                CDataFileExCsv file;
                file.SetDirectValuePaths(direct == 1);
                ASSERT_EQ(file.Open(path, 0, settings.get()), 1);
                int count = records;
                ASSERT_EQ(file.Write(values.data(), nullptr, count, 1), 1);
                file.Close();
                lines[direct] = ReadBytes(path);
            }
            ASSERT_EQ(lines[1], lines[0]);
            // Reading: values that write the same fields again, either way.
            const std::vector<std::string> text = RecordLines(lines[0], 0);
            CDataFileExCsv direct, general, writer;
            general.SetDirectValuePaths(false);
            reading->SetRangeCheckOff(rangeCheck);
            ASSERT_EQ(direct.Open(temp.File(L"plain1.csv"), 1, reading.get()), 1);
            ASSERT_EQ(general.Open(temp.File(L"plain1.csv"), 1, reading.get()), 1);
            const std::wstring scratch = temp.File(L"scratch.csv");
            ASSERT_EQ(writer.Open(scratch, 0, settings.get()), 1);
            std::vector<int32_t> a(static_cast<size_t>(n)), b(static_cast<size_t>(n));
            for (size_t k = 0; k < text.size(); k += 17) {
                ASSERT_EQ(direct.DecodeRecord(text[k], a.data()), 1);
                ASSERT_EQ(general.DecodeRecord(text[k], b.data()), 1);
                for (const std::vector<int32_t>* read : {&a, &b}) {
                    std::string again;
                    writer.SetRecordCounter(k);
                    ASSERT_EQ(writer.EncodeRecord(read->data(), again, 1), 1);
                    again.resize(again.size() - 2);
                    ASSERT_EQ(FieldsWithoutTime(again, ',', false), FieldsWithoutTime(text[k], ',', false));
                }
            }
            settings->SetRangeCheckOff(0);
        }
}

}  // namespace
}  // namespace kx::test
