// The header of CSV data files: the lines each class writes, the rows, captions and key lines
// read back, the in-place updates, and what files of other programs may hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>

#include "core/hub/DataEx.h"
#include "core/hub/tests/HubFakes.h"
#include "core/util/FileIo.h"
#include "core/util/Saturating.h"
#include "core/values/IntervalMath.h"
#include "core/values/TimeText.h"
#include "fileheader/CsvFields.h"
#include "fileheader/tests/HeaderFixtures.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace kx::test {
namespace {

std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

std::string KeyOf(const std::string& line, char separator) {
    return line.substr(0, line.find(separator));
}

const ModelCase& Case(const char* name) {
    for (const ModelCase& c : ModelCases())
        if (std::strcmp(c.name, name) == 0) return c;
    return ModelCases()[0];
}

struct CsvHeaderFixture : ::testing::Test {
    CFakeHeaderEnvironment env;
    TempFolder temp;
    std::shared_ptr<FakePlatform> platform = std::make_shared<FakePlatform>();
    void SetUp() override {
        env.mainView = false;
        SetDataExPlatform(platform);
        OpenDataEx();
    }
    void TearDown() override {
        DeleteDataEx();
        SetDataExPlatform(nullptr);
    }
    // The header of the settings as a file of that name; its bytes.
    std::string Write(CSettingParam& s, const std::wstring& name, const IAnsiCodec* codec = nullptr) {
        std::unique_ptr<CFileHeaderEx> h = MakeHeader(&s);
        if (codec) h->SetAnsiCodec(codec);
        const std::wstring path = temp.File(name);
        EXPECT_TRUE(h->WriteHeader(path, &s));
        return ReadBytes(path);
    }
    // Settings of the model read from a CSV text (the program's separator and decimal mark).
    ParamPtr Read(const std::string& text, const IAnsiCodec* codec = nullptr) {
        const std::wstring path = temp.File(L"input.csv");
        WriteBytes(path, text);
        return ReadSettingsFromFile(path, codec);
    }
};

// ---- writing ----

TEST_F(CsvHeaderFixture, KelmarLinesStandInTheirOrderInEitherLanguage) {
    ParamPtr s = MakeModelSettings(Case("Kelmar"));
    const std::vector<std::string> expected = {"Vendor",
                                               "Model",
                                               "Version",
                                               "MaxCH",
                                               "LogicCH",
                                               "PulseCH",
                                               "MaxUnit",
                                               "UnitOrder",
                                               "UnitLP",
                                               "Sampling interval",
                                               "Total Data Points",
                                               "Trigger",
                                               "Start time",
                                               "End time",
                                               "Trigger time",
                                               "AMP settings"};
    {
        CCsvProgramSettings program(2, 1);
        const std::vector<std::string> lines = Lines(Write(*s, L"en.csv"));
        ASSERT_GT(lines.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(KeyOf(lines[i], ','), expected[i]) << i;
        EXPECT_EQ(lines[1], "Model,\"Kelmar\"");
        EXPECT_EQ(lines[2], "Version,\"Ver1.60\"");
        // Counts stand in 19 characters, to be rewritten in place.
        EXPECT_EQ(lines[10], "Total Data Points,1234" + std::string(15, ' '));
        EXPECT_EQ(lines[11], "Trigger,56" + std::string(17, ' '));
        EXPECT_EQ(lines[12], "Start time,2024-05-06,07:00:00");
        EXPECT_EQ(lines[lines.size() - 3], "Data");
        EXPECT_EQ(KeyOf(lines[lines.size() - 2], ','), "Number");
        EXPECT_EQ(KeyOf(lines[lines.size() - 1], ','), "NO.");
        // The mark column follows the last one, with or without alarm output: never under an
        // empty caption.
        const std::string& captions = lines[lines.size() - 2];
        EXPECT_EQ(captions.substr(captions.rfind(",AlarmOut")), ",AlarmOut,MarkEvent");
        s->GetRecord()->alarmRecord = 1;
        const std::vector<std::string> off = Lines(Write(*s, L"off.csv"));
        EXPECT_EQ(off[off.size() - 2].find(",,"), std::string::npos) << off[off.size() - 2];
        EXPECT_EQ(off[off.size() - 1].find(",,"), std::string::npos) << off[off.size() - 1];
        EXPECT_EQ(off[off.size() - 2].substr(off[off.size() - 2].rfind(',')), ",MarkEvent");
        s->GetRecord()->alarmRecord = 2;
    }
    {
        // Japanese labels where the table has them; MaxCH, LogicCH ... are the same in both.
        CCsvProgramSettings program(3, 2, 1);
        std::unique_ptr<IAnsiCodec> codec = JapaneseCapableCodec();
        const std::vector<std::string> lines = Lines(Write(*s, L"ja.csv", codec.get()));
        ASSERT_GT(lines.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            CsvKeyLookup ja{true};
            EXPECT_GE(ja.Find(codec->FromAnsi(KeyOf(lines[i], ';'))), 0) << i;
        }
        EXPECT_EQ(codec->FromAnsi(KeyOf(lines[0], ';')), L"\u30D9\u30F3\u30C0");
        EXPECT_EQ(KeyOf(lines[3], ';'), "MaxCH");
        // The decimal comma in the version, the separator between date and time.
        EXPECT_EQ(lines[2].substr(lines[2].find(';')), ";\"Ver1,60\"");
        EXPECT_EQ(lines[12].substr(lines[12].find(';')), ";2024-05-06;07:00:00");
        EXPECT_EQ(KeyOf(lines[lines.size() - 1], ';'), "NO,");
    }
}

TEST_F(CsvHeaderFixture, StructureLinesOfTheModularClasses) {
    CCsvProgramSettings program(2, 1);
    struct Expect {
        const char* model;
        std::vector<std::string> keys;  // from the channel-count line to "AMP settings"
    };
    const Expect cases[] = {
        {"Bortz",
         {"MaxChannel",
          "PZStartCH",
          "WLStartCH",
          "MaxLogicChannel",
          "Logic/Pulse",
          "TempUnit",
          "Sampling interval"}},
        {"Ermak",
         {"MaxChannel",
          "PZStartCH",
          "WLStartCH",
          "RTStartCH",
          "WLUnit",
          "RTUnit",
          "MaxRTChannel",
          "MaxLogicChannel",
          "Logic/Pulse",
          "TempUnit",
          "Sampling interval"}},
        {"Lumsar", {"MaxChannel", "MaxLogicChannel", "Logic/Pulse", "TempUnit", "Sampling interval"}},
        {"Arvex", {"MaxCH", "Sampling interval"}},
        {"Istel", {"MaxCH", "Logic/Pulse", "Sampling interval"}},
    };
    for (const Expect& e : cases) {
        SCOPED_TRACE(e.model);
        ParamPtr s = MakeModelSettings(Case(e.model));
        const std::vector<std::string> lines = Lines(Write(*s, L"modular.csv"));
        for (size_t i = 0; i < e.keys.size(); ++i) EXPECT_EQ(KeyOf(lines[3 + i], ','), e.keys[i]);
        ASSERT_TRUE(DeleteOneFile(temp.File(L"modular.csv")));
    }
    // Bortz: the two families' modes, no wireless unit: its start is 0.
    ParamPtr bortz = MakeModelSettings(Case("Bortz"));
    const std::vector<std::string> lines = Lines(Write(*bortz, L"bortz.csv"));
    EXPECT_EQ(lines[5], "WLStartCH,0");
    EXPECT_EQ(lines[7], "Logic/Pulse,Pulse,Off");
}

TEST_F(CsvHeaderFixture, FreeTextsHoldingTheSeparatorOrAQuoteAreQuotedAndReadBack) {
    for (int separator : {2, 3, 4}) {
        SCOPED_TRACE(separator);
        CCsvProgramSettings program(separator, separator == 2 ? 1 : 2);
        ParamPtr s = MakeModelSettings(Case("Kelmar"));
        const std::wstring tricky = std::wstring(L"a,b;c\td \"q\" ") + L"end";
        s->SetAnnotation(0, tricky);
        stMarkSetting marks = s->GetMarkSetting();
        marks.messages[1] = L"Valve; \"open\", now";
        marks.messages[2] = std::wstring(40, L'x');
        s->SetMarkSetting(marks);
        const std::wstring name = L"texts" + std::to_wstring(separator) + L".csv";
        Write(*s, name);
        ParamPtr back = ReadSettingsFromFile(temp.File(name), nullptr);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->GetAnnotation(0), tricky);
        EXPECT_EQ(back->GetMarkSetting().messages[1], marks.messages[1]);
        EXPECT_EQ(back->GetMarkSetting().messages[2], std::wstring(30, L'x'));
        EXPECT_EQ(back->GetMarkSetting().messages[0], L"Start");
    }
}

// ---- reading ----

TEST_F(CsvHeaderFixture, KeyLinesInTheFilesLanguageAndOrder) {
    CCsvProgramSettings program(2, 1);
    const std::string tail = "Data\r\nNumber,Date,Time,ms,CHU1-1\r\nNO.,Date,Time,ms,V\r\n";
    // A Japanese file reads its Japanese keys; an English key in it is not found.
    std::unique_ptr<IAnsiCodec> codec = JapaneseCapableCodec();
    std::string ja;
    codec->AppendAnsi(
        L"\u30D9\u30F3\u30C0,X\r\n\u30E2\u30C7\u30EB,\"Kelmar\"\r\nMaxCH,20\r\n"
        L"\u6E2C\u5B9A\u70B9\u6570,77\r\nTotal Data Points,99\r\n",
        ja);
    ParamPtr jaSettings = Read(ja + tail, codec.get());
    ASSERT_TRUE(jaSettings);
    EXPECT_EQ(jaSettings->GetModelId(), kModelKelmar);
    EXPECT_EQ(jaSettings->GetRecord()->counts, 77);

    // Keys out of the table's order, "No." for "Number", the first record's number.
    ParamPtr s = Read(
        "Vendor,X\r\nTrigger time,2024-05-06,07:30:00\r\nModel,Kelmar\r\nMaxCH,20\r\n"
        "Sampling interval,1ms\r\nTrigger,5\r\n" +
        std::string("No.,Date,Time,ms,CHU1-1\r\nNO.,Date,Time,ms,V\r\n41,x\r\n"));
    ASSERT_TRUE(s);
    const stDeviceSetting& rec = *s->GetRecord();
    EXPECT_EQ(rec.dataOrder[4].kind, kDataAnalog);
    EXPECT_EQ(rec.csvFirstRecord, 41);
    // The trigger time read before "Trigger" and "Sampling interval" has no span added.
    stFileTime ft;
    ASSERT_TRUE(ParseDateTimeText(L"2024-05-06 07:30:00", ft));
    EXPECT_EQ(rec.timeValue, static_cast<int64_t>(ft.value));

    // After them the span up to the trigger record is added: 5 x 1 ms; 5 x 100 us below 1 ms.
    for (const auto& [interval, span] : {std::pair{"1ms", 50000}, std::pair{"100us", 5000}}) {
        ParamPtr t =
            Read("Vendor,X\r\nModel,Kelmar\r\nMaxCH,20\r\nSampling interval," + std::string(interval) +
                 "\r\nTrigger,5\r\nTrigger time,2024-05-06,07:30:00\r\n" + tail);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->GetRecord()->timeValue, static_cast<int64_t>(ft.value) + span) << interval;
    }
    // A trigger time at the end of the file times keeps the latest time instead of overflowing.
    const std::string far = "99999999999999999999999999999-05-06";
    ParamPtr late = Read(
        "Vendor,X\r\nModel,Kelmar\r\nMaxCH,20\r\nSampling interval,1ms\r\nTrigger,5\r\n"
        "Trigger time," +
        far + ",07:30:00\r\n" + tail);
    ASSERT_TRUE(late);
    stFileTime farTime;
    ASSERT_TRUE(ParseDateTimeText(std::wstring(far.begin(), far.end()) + L" 07:30:00", farTime));
    EXPECT_EQ(late->GetRecord()->timeValue, kx::SaturatingAdd(static_cast<int64_t>(farTime.value), 50000));
    // A trigger record before the first one at the file times' start: the time before it stays
    // (written, the line shows the start), so the records keep their times.
    ParamPtr early = Read(
        "Vendor,X\r\nModel,Kelmar\r\nMaxCH,20\r\nSampling interval,1ms\r\nTrigger,-100\r\n"
        "Trigger time,1601-01-01,00:00:00\r\n" +
        tail);
    ASSERT_TRUE(early);
    EXPECT_EQ(early->GetRecord()->timeValue, -1000000);

    // The data start is the first record line, also an empty one.
    const std::string head = "Vendor,X\r\nModel,Kelmar\r\nMaxCH,20\r\n" + tail;
    ParamPtr empty = Read(head + "\r\n1,2024-05-06,07:30:00,0,+0.1\r\n");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetRecord()->headerSize, static_cast<int32_t>(head.size()));

    // With the decimal comma "NO." is a key like another; only "NO," ends the header.
    CCsvProgramSettings comma(3, 2);
    EXPECT_FALSE(Read("Vendor;X\r\nModel;Kelmar\r\nNumber;CHU1-1\r\nNO.;V\r\n"));
    EXPECT_TRUE(Read("Vendor;X\r\nModel;Kelmar\r\nNumber;CHU1-1\r\nNO.;V\r\nNO,;V\r\n"));
}

TEST_F(CsvHeaderFixture, CaptionLinesBecomeTheColumnList) {
    CCsvProgramSettings program(2, 1);
    struct Column {
        int32_t kind, number, unit, channel;
    };
    struct CaptionCase {
        const char* model;
        std::wstring captions;
        std::vector<Column> columns;  // after the record number
        int32_t recordBytes;
        int32_t alarmRecord;
    };
    const CaptionCase cases[] = {
        {"Kelmar",
         L"Number,Date,Time,ms,CH1,CH2,PULSE1,LOGIC1,ALARM1,ALARMOUT1",
         {{14, 0, 0, 0},
          {15, 0, 0, 0},
          {16, 0, 0, 0},
          {1, 0, 0, 0},
          {1, 1, 0, 1},
          {2, 0, 1, 0},
          {3, 0, 1, 0},
          {4, 0, 0, 0},
          {8, 0, 0, 0}},
         14,
         2},
        {"Kelmar",
         L"\u756A\u53F7,\u65E5\u4ED8,\u6642\u9593,ms,CHU2-3,ALARMLOGIC1",
         {{14, 0, 0, 0}, {15, 0, 0, 0}, {16, 0, 0, 0}, {1, 12, 1, 2}, {6, 0, 0, 0}},
         4,
         1},
        {"Arvex",
         L"Number,Date,Time,ms,ALARMLOGIC1, ,Alarm1-10",
         {{14, 0, 0, 0}, {15, 0, 0, 0}, {16, 0, 0, 0}, {5, 1, 0, 0}, {4, 0, 0, 0}},
         4,
         1},
        // The modular classes: date and time in one field; microseconds as well as milliseconds.
        {"Bortz",
         L"Number,Date&Time,us,CH1,Pulse2,AlarmOut",
         {{14, 0, 0, 0}, {16, 0, 0, 0}, {1, 0, 0, 0}, {2, 1, -1, -1}, {8, 0, 0, 0}},
         8,
         2},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.model);
        ParamPtr s = MakeModelSettings(Case(c.model));
        std::unique_ptr<CFileHeaderEx> h = MakeHeader(s.get());
        ASSERT_TRUE(h->ParseCsvColumnCaptions(c.captions));
        const stDeviceSetting& rec = *s->GetRecord();
        EXPECT_EQ(rec.dataOrder[0].kind, kDataNo);
        ASSERT_EQ(rec.dataOrderEnd, static_cast<int>(c.columns.size()) + 1);
        for (size_t i = 0; i < c.columns.size(); ++i) {
            const stDataColumn& e = rec.dataOrder[i + 1];
            EXPECT_EQ(e.kind, c.columns[i].kind) << i;
            if (e.kind <= kDataAlarmOut) {
                EXPECT_EQ(e.number, c.columns[i].number) << i;
                if (c.columns[i].unit >= 0) {
                    EXPECT_EQ(e.unit, c.columns[i].unit) << i;
                }
                if (c.columns[i].channel >= 0) {
                    EXPECT_EQ(e.channel, c.columns[i].channel) << i;
                }
            }
        }
        EXPECT_EQ(rec.recordBytes, c.recordBytes);
        EXPECT_EQ(rec.alarmRecord, c.alarmRecord);
    }
}

TEST_F(CsvHeaderFixture, TableRowsIntoTheChannels) {
    CCsvProgramSettings program(2, 1);
    ParamPtr s = MakeModelSettings(Case("Kelmar"));
    std::unique_ptr<CFileHeaderEx> h = MakeHeader(s.get());
    // Without the module column the input follows the name; "NC" is no module either.
    EXPECT_TRUE(h->ParseCsvAmpRow(L"CHU2-1,name,DC,1V,Off,+0.5,-0.5,V,31,0,16"));
    EXPECT_EQ(s->GetInputType(10), kInpDc);
    EXPECT_EQ(s->GetChannelColor(10), (stRgb{248, 0, 128}));
    EXPECT_TRUE(h->ParseCsvAmpRow(L"CHU2-2,name,V,TEMP,TC_K,Off,+0.5,-0.5,V,40,0,0"));
    EXPECT_EQ(s->GetInputType(11), kInpTemp);
    EXPECT_EQ(s->GetTempInput(11), 110);
    EXPECT_EQ(s->GetChannelColor(11).red, 64);  // 40 x 8, cut to a byte
    // Sensor names as written, with or without their underscore; "TSR_A" has no form without it.
    for (const auto& [name, code] : {std::pair{L"TCK", 110},
                                     std::pair{L"TSR_A", 142},
                                     std::pair{L"TSR_J", 143},
                                     std::pair{L"PT100", 119}}) {
        EXPECT_TRUE(
            h->ParseCsvAmpRow(L"CHU2-2,name,V,TEMP," + std::wstring(name) + L",Off,+0.5,-0.5,V,40,0,0"));
        EXPECT_EQ(s->GetTempInput(11), code) << std::string(name, name + std::wcslen(name));
    }
    EXPECT_FALSE(h->ParseCsvAmpRow(L"PULSE1,name,M,DC"));
    // A strain row in mV/V sets the bridge mode in the base form, not in the two-unit form.
    s->GetRecord()->bridgeMode = 1;
    h->ParseCsvAmpRow(L"CHU1-1,g,DCB,STRAING,1mV/V,Off,+1,-1,uE,0,0,0");
    EXPECT_EQ(s->GetRecord()->bridgeMode, 2);
    // A scaling switch that is neither On nor Off: no scaling, the spans in the range's values.
    h->ParseCsvAmpRow(L"CHU1-5,n,DCB,DC,1V,Off,+0.25,-0.25, V,31,16,0,1,,+1,-1,+5,-5,kPa");
    const stChannelPos c5 = s->ToUnitChannel(4);
    EXPECT_EQ(s->ChannelAt(c5.unit, c5.channel).scalingFunction, kSwitchOff);
    h->ParseCsvAmpRow(L"CHU1-6,n,DCB,DC,1V,Off,+0.25,-0.25, V,31,16,0,1,Off,+1,-1,+5,-5,kPa");
    EXPECT_EQ(s->GetSpan(4), s->GetSpan(5));
    // A scaled upper span shown as a mark: the lower span keeps its decimals.
    h->ParseCsvAmpRow(L"CHU1-7,n,DCB,DC,1V,Off,+++++++,-0.01,kPa,31,16,0,1,On,+2.50,-2.50,+5.00,-5.00,kPa");
    h->ParseCsvAmpRow(L"CHU1-8,n,DCB,DC,1V,Off,+1.00,-0.01,kPa,31,16,0,1,On,+2.50,-2.50,+5.00,-5.00,kPa");
    EXPECT_NE(s->GetSpan(7).second, 0);
    EXPECT_EQ(s->GetSpan(6).second, s->GetSpan(7).second);

    // Pulse rows: the slope as the "$Pulse" section codes it (1 H, 2 L), empty colours 0.
    EXPECT_TRUE(h->ParseCsvPulseRow(L"PulseU3-1,COUNT,L,Off,500,0,rpm,,,"));
    const stChannelPos p0 = s->ToPulseUnitChannel(0);
    EXPECT_EQ(s->ChannelAt(p0.unit, p0.channel).pulseSlope, 2);
    EXPECT_EQ(s->GetPulseSpan(0), (LimitPair{500, 0}));
    EXPECT_EQ(s->GetPulseColor(0), (stRgb{0, 0, 0}));

    // User marks and X-Y pairs.
    EXPECT_TRUE(h->ParseCsvUserMarkRow(L"UserMark2,\"a, b\""));
    EXPECT_EQ(s->GetMarkSetting().messages[1], L"a, b");
    const stMarkSetting before = s->GetMarkSetting();
    h->ParseCsvUserMarkRow(L"UserMark9,x");
    EXPECT_EQ(s->GetMarkSetting(), before);
    EXPECT_TRUE(h->ParseCsvXyRow(L"XY1,on,CHU1-1,CHU1-2"));
    EXPECT_EQ(s->GetRecord()->xyPair[0].trace, 2);
    EXPECT_EQ(s->GetRecord()->xyPair[0].yChannel, 1);

    // The modular form: an empty scaling switch ends the row, the scaling stays.
    ParamPtr b = MakeModelSettings(Case("Bortz"));
    std::unique_ptr<CFileHeaderEx> hb = MakeHeader(b.get());
    EXPECT_TRUE(hb->ParseCsvAmpRow(L"CH1,n,M,DC,1V,,Off,+0.5,-0.5,V,1,2,3,1,,+9,+9,+9,+9,x"));
    EXPECT_EQ(b->GetScaling(0).inputHigh, 10000);
    EXPECT_EQ(b->GetScaling(0).scaleHigh, 10000);
    EXPECT_FALSE(hb->ParseCsvLogicPulseRow(L"Logic/Pulse,Logic"));

    // Istel codes its slopes 3 and 4.
    ParamPtr i = MakeModelSettings(Case("Istel"));
    std::unique_ptr<CFileHeaderEx> hi = MakeHeader(i.get());
    EXPECT_TRUE(hi->ParseCsvPulseRow(L"Pulse1,\"sig\",REVO,H,Off,1,0,rpm,1,2,3"));
    const stChannelPos ip = i->ToPulseUnitChannel(0);
    EXPECT_EQ(i->ChannelAt(ip.unit, ip.channel).pulseSlope, 3);
    EXPECT_EQ(i->GetPulseAnnotation(0), L"sig");
}

// ---- read and written again ----

// Headers a read and a write must give back line for line: the settings they stand for do not
// move with each cycle.
TEST_F(CsvHeaderFixture, HeadersReadAndWrittenAgainKeepTheirLines) {
    CCsvProgramSettings program(3, 1);
    ParamPtr trigger = MakeModelSettings(Case("Kelmar"));
    int32_t second = 1;
    while (second < 36 && IntervalTime(second) != 1000000) ++second;
    trigger->GetRecord()->samplingIndex = second;
    trigger->GetRecord()->triggerPosition = 56;
    const std::string ours = Write(*trigger, L"trigger.csv");
    struct Case {
        const char* name;
        std::string text;
        const char* line;  // a line the header keeps
    };
    const Case cases[] = {
        // Relay channels of a family "RTUnit" names no unit of: the counts do not take them.
        {"relay counts without relay units",
         "Vendor;VELTRANO Corporation\r\nModel;\"Ermak\"\r\nVersion;\"Ver0.00\"\r\nMaxChannel;2\r\n"
         "PZStartCH;2\r\nWLStartCH;2\r\nRTStartCH;1\r\nWLUnit;OFF;OFF;OFF;OFF;OFF\r\n"
         "RTUnit;OFF;OFF;OFF;OFF;OFF\r\nMaxRTChannel;1;0;0;0;0\r\nMaxLogicChannel;0\r\n"
         "Logic/Pulse;Off;Off;Off;Off;Off;Off;Off\r\nData\r\nNumber;Date&Time;ms;Alarm1-10;AlarmOut\r\n"
         "NO.;Time;ms;\"A1234567890\";\"AO1234/WLAO12345\"\r\n",
         "MaxChannel;2"},
        // A logger without channels: its logic/pulse unit stays off.
        {"a logic/pulse unit of no channels", "NO.;\r\n", "UnitLP;Off"},
        // The trigger time with the trigger 56 records of 1 s in.
        {"a trigger past the first record", ours, "Trigger time;2024-05-06;07:29:04"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParamPtr first = Read(c.text);
        ASSERT_TRUE(first);
        const std::string once = Write(*first, L"once" + std::to_wstring(++n) + L".csv");
        ParamPtr again = Read(once);
        ASSERT_TRUE(again);
        const std::string twice = Write(*again, L"twice" + std::to_wstring(n) + L".csv");
        EXPECT_EQ(Lines(twice), Lines(once));
        const std::vector<std::string> lines = Lines(once);
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << once;
    }
    // The trigger time read is the one written.
    ParamPtr back = Read(ours);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetRecord()->timeValue, trigger->GetRecord()->timeValue);
}

// ---- in-place updates ----

TEST_F(CsvHeaderFixture, CountsTimesAndMarksAreRewrittenInPlace) {
    CCsvProgramSettings program(2, 1);
    ParamPtr s = MakeModelSettings(Case("Kelmar"));
    const std::wstring path = temp.File(L"patch.csv");
    std::unique_ptr<CFileHeaderEx> h = MakeHeader(s.get());
    ASSERT_TRUE(h->WriteHeader(path, s.get()));
    const std::string records = "1,2024-05-06,07:30:00,0,+0.1\r\n2,2024-05-06,07:30:00,1,+0.2\r\n";
    WriteBytes(path, ReadBytes(path) + records);
    const std::string before = ReadBytes(path);

    ASSERT_TRUE(h->PatchCsvHeaderKey(path, 20, 123456));
    stFileTime ft;
    ASSERT_TRUE(ParseDateTimeText(L"2025-01-02 03:04:05", ft));
    ASSERT_TRUE(h->PatchCsvHeaderKey(path, 24, static_cast<int64_t>(ft.value)));
    stMarkSetting marks;
    marks.messages[0] = std::wstring(35, L'm');
    marks.messages[3] = L"x,y";
    ASSERT_TRUE(h->PatchCsvUserMarks(path, marks.messages));
    const std::string after = ReadBytes(path);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(after.size() - records.size()), records);
    const std::vector<std::string> lines = Lines(after);
    EXPECT_EQ(lines[10], "Total Data Points,123456" + std::string(13, ' '));
    // The line holds the first record's time: 56 records of 1 ms before the trigger.
    EXPECT_EQ(lines[14], "Trigger time,2025-01-02,03:04:04");
    // A time before the file times' start is written as their start, in the line's bytes.
    ASSERT_TRUE(h->PatchCsvHeaderKey(path, 22, -5));
    EXPECT_EQ(Lines(ReadBytes(path))[12], "Start time,1601-01-01,00:00:00");
    ParamPtr back = ReadSettingsFromFile(path, nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetRecord()->counts, 123456);
    EXPECT_EQ(back->GetMarkSetting().messages[0], std::wstring(30, L'm'));
    EXPECT_EQ(back->GetMarkSetting().messages[3], L"x,y");
    EXPECT_EQ(back->GetMarkSetting().messages[1], L"");

    // A line that is not in the header is not "patched": false, the file unchanged.
    const std::wstring bare = temp.File(L"bare.csv");
    WriteBytes(bare, "Vendor,X\r\nModel,Kelmar\r\nNumber,CH1\r\nNO.,V\r\n1,a\r\n");
    EXPECT_FALSE(h->PatchCsvHeaderKey(bare, 24, 0));
    EXPECT_TRUE(h->PatchCsvUserMarks(bare, marks.messages));  // no mark lines to update
    EXPECT_EQ(ReadBytes(bare), "Vendor,X\r\nModel,Kelmar\r\nNumber,CH1\r\nNO.,V\r\n1,a\r\n");

    // A header written with another separator setting: the new line would not fit; refused.
    CCsvProgramSettings other(3, 1);
    std::unique_ptr<CFileHeaderEx> h3 = MakeHeader(s.get());
    const std::string unchanged = ReadBytes(path);
    EXPECT_FALSE(h3->PatchCsvHeaderKey(path, 20, 5));
    EXPECT_EQ(ReadBytes(path), unchanged);
}

TEST_F(CsvHeaderFixture, AJapaneseFileIsPatchedInItsLanguageAndItsBytes) {
    std::unique_ptr<IAnsiCodec> codec = JapaneseCapableCodec();
    ParamPtr s = MakeModelSettings(Case("Kelmar"));
    stMarkSetting marks = s->GetMarkSetting();
    marks.messages[0] = L"\u958B\u59CB";
    s->SetMarkSetting(marks);
    const std::wstring path = temp.File(L"ja-patch.csv");
    {
        CCsvProgramSettings program(2, 1, 1);
        std::unique_ptr<CFileHeaderEx> h = MakeHeader(s.get());
        h->SetAnsiCodec(codec.get());
        ASSERT_TRUE(h->WriteHeader(path, s.get()));
    }
    const std::string before = ReadBytes(path);
    // The program is English now; the file keeps its labels, every line its bytes.
    CCsvProgramSettings program(2, 1, 0);
    std::unique_ptr<CFileHeaderEx> h = MakeHeader(s.get());
    h->SetAnsiCodec(codec.get());
    ASSERT_TRUE(h->PatchCsvHeaderKey(path, 20, 7));
    marks.messages[0] = std::wstring(25, L'\u6E2C');  // two or three bytes each
    ASSERT_TRUE(h->PatchCsvUserMarks(path, marks.messages));
    const std::string after = ReadBytes(path);
    ASSERT_EQ(after.size(), before.size());
    const std::vector<std::string> a = Lines(after), b = Lines(before);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].size(), b[i].size()) << i;
    std::string label;
    codec->AppendAnsi(L"\u6E2C\u5B9A\u70B9\u6570,7", label);
    EXPECT_EQ(a[10].substr(0, label.size()), label);
    ParamPtr back = ReadSettingsFromFile(path, codec.get());
    ASSERT_TRUE(back);
    const std::wstring mark = back->GetMarkSetting().messages[0];
    EXPECT_FALSE(mark.empty());
    EXPECT_EQ(mark, std::wstring(mark.size(), L'\u6E2C'));
}

// ---- files of other programs ----

TEST_F(CsvHeaderFixture, SpreadsheetFilesAreReadOrRefused) {
    CCsvProgramSettings program(2, 1);
    const std::string ours =
        "Vendor,X\r\nModel,\"Kelmar\"\r\nVersion,\"Ver1.60\"\r\nMaxCH,20\r\n"
        "Total Data Points,3\r\nNumber,Date,Time,ms,CHU1-1\r\nNO.,Date,Time,ms,V\r\n";
    struct Variant {
        const char* what;
        std::string text;
        bool readable;
    };
    auto lf = [](std::string t) {
        std::string out;
        for (char c : t)
            if (c != '\r') out.push_back(c);
        return out;
    };
    const Variant variants[] = {
        {"as written", ours, true},
        {"LF line ends", lf(ours), true},
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBF" + ours, true},
        {"quoted keys and trailing separators",
         "\"Vendor\",\"X\",\r\n\"Model\",\"Kelmar\",,\r\n\"MaxCH\",\"20\"\r\n\"Total Data Points\",3,\r\n"
         "\"Number\",\"Date\",\"Time\",\"ms\",\"CHU1-1\",\r\n\"NO.\",\"Date\",\"Time\",\"ms\",\"V\",\r\n",
         true},
        {"blank lines",
         "\r\n\r\nVendor,X\r\n\r\nModel,Kelmar\r\n  \r\nMaxCH,20\r\nTotal Data Points,3\r\n\r\n"
         "Number,Date,Time,ms,CHU1-1\r\nNO.,Date,Time,ms,V\r\n",
         true},
        {"UTF-16", std::string("\xFF\xFEV\0e\0", 6), false},
        {"no caption line", "Vendor,X\r\nModel,Kelmar\r\nMaxCH,20\r\n", false},
        {"old Mac line ends", "Vendor,X\rModel,Kelmar\rNumber,CHU1-1\rNO.,V\r", false},
        // Two files run together: the identification would take the first one's lines, the
        // settings the second one's.
        {"a second header",
         "Vendor,X\r\nModel,Kelmar\r\nMaxCH,20\r\nVendor,X\r\nModel,Hovra\r\n" +
             ours.substr(ours.find("MaxCH")),
         false},
        {"a channel captioned twice",
         ours.substr(0, ours.find("Number")) + "Number,Date,Time,ms,CH1,CH1\r\nNO.,Date,Time,ms,V,V\r\n",
         false},
        {"a second model line",
         ours.substr(0, ours.find("Number")) + "Model,Hovra\r\n" + ours.substr(ours.find("Number")),
         false},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.what);
        ParamPtr s = Read(v.text);
        ASSERT_EQ(s != nullptr, v.readable);
        if (!s) continue;
        EXPECT_EQ(s->GetModelId(), kModelKelmar);
        EXPECT_EQ(s->GetRecord()->counts, 3);
        EXPECT_EQ(s->GetRecord()->dataOrder[4].kind, kDataAnalog);
        EXPECT_EQ(s->GetRecord()->headerSize, static_cast<int32_t>(v.text.size()));
    }
}

TEST_F(CsvHeaderFixture, AnotherDecimalMarkIsReportedEvenWhenTheSeparatorIsAComma) {
    // Comma separator and decimal comma in the program, a file of decimal points: the version
    // holds a point; every line holds a comma, which decides nothing.
    CCsvProgramSettings program(2, 2);
    const std::string file = "Vendor,X\r\nModel,Kelmar\r\nVersion,\"Ver1.05\"\r\nNumber,CH1\r\n\"NO,\",V\r\n";
    const std::wstring path = temp.File(L"points.csv");
    WriteBytes(path, file);
    std::wstring error;
    EXPECT_EQ(CreateSettingParamFromFile(path, 1, &error), nullptr);
    ASSERT_EQ(platform->m_shown.size(), 1u);
    EXPECT_EQ(platform->m_shown[0], L"This csv file is invalid CsvConfig period.");
    // The same file with the decimal comma in its version is read.
    WriteBytes(path, "Vendor,X\r\nModel,Kelmar\r\nVersion,\"Ver1,05\"\r\nNumber,CH1\r\n\"NO,\",V\r\n");
    ParamPtr ok(CreateSettingParamFromFile(path, 1, &error));
    EXPECT_TRUE(ok);
}

TEST(CsvFields, SplittingQuotingAndLists) {
    struct SplitCase {
        const wchar_t* line;
        std::vector<std::wstring> fields;  // unquoted
    };
    const SplitCase cases[] = {
        {L"a,b", {L"a", L"b"}},
        {L"\"a,b\",c", {L"a,b", L"c"}},
        {L"\"say \"\"hi\"\"\",x", {L"say \"hi\"", L"x"}},
        {L"a,,b,", {L"a", L"", L"b"}},  // a separator that ends the line adds no field
        {L"\"open,end", {L"open,end"}},
        {L"  lead , trail  ", {L"lead", L"trail"}},
    };
    for (const SplitCase& c : cases) {
        std::wstring_view rest = c.line, field;
        std::vector<std::wstring> got;
        while (!rest.empty()) {
            const bool last = NextCsvField(rest, L',', field);
            got.push_back(UnquoteCsvField(field));
            if (last) break;
        }
        EXPECT_EQ(got, c.fields) << c.line;
    }
    EXPECT_EQ(CsvFreeText(L"plain", L','), L"plain");
    EXPECT_EQ(CsvFreeText(L"a;b", L';'), L"\"a;b\"");
    EXPECT_EQ(CsvFreeText(L"a;b", L','), L"a;b");
    EXPECT_EQ(CsvFreeText(L"q\"", L','), L"\"q\"\"\"");
    EXPECT_EQ(ParseSubKindList(L"LOGI;PUL"), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(ParseSubKindList(L"PUL"), (std::vector<int32_t>{3}));
    EXPECT_EQ(ParseSubKindList(L"LOGI.PUL"), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(ParseSubKindList(L"Logic,,Pulse"), (std::vector<int32_t>{2}));
}

}  // namespace
}  // namespace kx::test
