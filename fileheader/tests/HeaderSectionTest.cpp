// Section order per model class and the line formats of the sections, as tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <typeindex>

#include "fileheader/tests/HeaderFixtures.h"

namespace kx::test {
namespace {

// Lines one section writer produces (without CR LF).
class SectionWriter {
public:
    // The writer keeps only a reference, so the header object must outlive it. Settings changed
    // between two runs show up in the next run, which many tests below rely on.
    explicit SectionWriter(CFileHeaderEx& header) : m_header(header) {}
    // Opens a fresh file, lets the callback write into it through the header, closes it and splits
    // the bytes at CR LF. Each call takes the next number for its file name, so one run never sees
    // the output of an earlier one. The checks are EXPECT because an ASSERT macro cannot be used
    // in a function that returns a value.
    std::vector<std::string> Run(const std::function<void()>& write) {
        const std::wstring path = m_temp.File(L"section" + std::to_wstring(m_n++) + L".qzv");
        EXPECT_TRUE(m_header.Open(path, kOpenTruncate));
        write();
        EXPECT_TRUE(m_header.Close());
        std::string bytes = ReadBytes(path);
        std::vector<std::string> lines;
        size_t p = 0;
        for (size_t e; (e = bytes.find("\r\n", p)) != std::string::npos; p = e + 2)
            lines.push_back(bytes.substr(p, e - p));
        // After the loop p stands just behind the last CR LF, so any difference from the size
        // means a tail without a line end. An empty file passes with p at 0 and gives an empty
        // list, which is how tests prove that a section wrote nothing.
        EXPECT_EQ(p, bytes.size()) << "every line ends in CR LF";
        return lines;
    }

private:
    CFileHeaderEx& m_header;
    TempFolder m_temp;
    int m_n = 0;
};

std::vector<std::string> Sections(const std::string& header) {
    return SectionLines(header);
}

// Returns the complete file, including the blanks behind the end line. The file stays in the
// caller's folder under the given name, so a test can go on to patch it.
std::string WriteWhole(CSettingParam& settings, CFileHeaderEx& header, const TempFolder& temp,
                       const std::wstring& name) {
    const std::wstring path = temp.File(name);
    EXPECT_TRUE(header.WriteHeader(path, &settings));
    return ReadBytes(path);
}

TEST(HeaderSections, OrderOfEveryModelClass) {
    CFakeHeaderEnvironment env;
    env.mainView = false;  // no calculated-channel blocks
    TempFolder temp;
    const std::vector<std::string> head = {"$CheckSum", "$Common", "$$Data", "$$Time"};
    const std::vector<std::string> tail = {"$$XYApp", "$$XYAppOther", "$EndHeader"};
    // Puts the middle sections between the four that open every expected header and the three that
    // close it. The tables below therefore spell out only what differs between the classes.
    auto join = [&](std::vector<std::string> middle) {
        std::vector<std::string> all = head;
        all.insert(all.end(), middle.begin(), middle.end());
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    const std::vector<std::string> start = {"$$Start", "$$Stop"};
    const std::vector<std::string> measure = {"$Measure", "$$Span", "$$Scale", "$$$Pulse"};
    // Looking up a model name that has no entry creates an empty list, so a model case added to
    // the fixtures without an order here fails the comparison instead of being skipped.
    std::map<std::string, std::vector<std::string>> expected;
    // Builds the order shared by the older model classes. The strain part comes before "$Amp", the
    // two switches add "$$Calculation" and "$$Condition", and the last argument follows the
    // "$$Start" and "$$Stop" of the trigger. With both switches off, "$$Scale" and "$$$Pulse" lead
    // straight to "$Alarm", and "$$Logic" straight to "$Trigger".
    auto classic = [&](std::vector<std::string> strainPart,
                       bool calculation,
                       bool condition,
                       std::vector<std::string>
                           after) {
        std::vector<std::string> m = strainPart;
        for (const char* s : {"$Amp", "$LogiPul", "$Logic", "$Pulse"}) m.push_back(s);
        m.insert(m.end(), measure.begin(), measure.end());
        if (calculation) m.push_back("$$Calculation");
        for (const char* s : {"$Alarm", "$$Pulse", "$$Logic"}) m.push_back(s);
        if (condition) m.push_back("$$Condition");
        m.push_back("$Trigger");
        m.insert(m.end(), start.begin(), start.end());
        m.insert(m.end(), after.begin(), after.end());
        return join(m);
    };
    // The fixtures of Arvex, Hovra, Istel, Bortz ... have no DCB unit: no "$Strain".
    expected["Arvex"] = classic({}, true, true, {"$Annotation"});
    // "$$Start" and "$$Stop" occur twice in this order: once under "$Trigger", added by the
    // helper, and once more under "$Timer". The repetition is part of the expected order and must
    // not be folded into one.
    expected["Hovra"] = classic(
        {}, false, false, {"$Timer", "$$Start", "$$Stop", "$Annotation", "$Waveform", "$$XY", "$$XYLine"});
    expected["Istel"] =
        classic({}, false, false, {"$Annotation", "$$Pulse", "$$Logic", "$Waveform", "$$XY", "$$XYLine"});
    expected["Kelmar"] = classic(
        {"$Strain", "$$Other"}, true, true, {"$Annotation", "$Mark", "$Waveform", "$$XY", "$$XYLine"});
    expected["KelmarPlus"] = classic({"$Strain", "$$Calibration", "$$Other", "$Mic"},
                                     true,
                                     true,
                                     {"$Annotation", "$Mark", "$Waveform", "$$XY", "$$XYLine"});
    // The modular order is written out in full because it differs inside the shared part too:
    // "$Pulse" precedes "$Logic", and "$$$Pulse" follows "$$Span" as well as "$$Scale". The start
    // and stop blocks each carry their own "$$$" sub-blocks, and there is no "$Strain" or "$Mark".
    std::vector<std::string> modular = {
        "$Amp",     "$LogiPul",     "$Pulse",        "$Logic",    "$Measure",     "$$Span",  "$$$Pulse",
        "$$Scale",  "$$$Pulse",     "$$Calculation", "$Alarm",    "$$Pulse",      "$$Logic", "$$Condition",
        "$Trigger", "$$Start",      "$$$Pulse",      "$$$Logic",  "$$$Condition", "$$Stop",  "$$$Pulse",
        "$$$Logic", "$$$Condition", "$Annotation",   "$Waveform", "$$XY",         "$$XYLine"};
    for (const char* m : {"Bortz", "Cimra", "Fenzu", "Ermak", "Lumsar"}) expected[m] = join(modular);
    for (const ModelCase& c : ModelCases()) {
        ParamPtr s = MakeModelSettings(c);
        std::unique_ptr<CFileHeaderEx> h = MakeHeader(s.get());
        const std::string header =
            WriteWhole(*s, *h, temp, std::wstring(c.name, c.name + strlen(c.name)) + L".qzv");
        EXPECT_EQ(Sections(header), expected[c.name]) << c.name;
    }
    // The plain class of the convert/read loop tests the model id.
    const struct {
        // An index into ModelCases(). Only the settings vary in this table, since each header is
        // made from the plain class; case 5, the Bortz settings, therefore gives the classic order
        // and not the modular one.
        int modelCase;
        std::vector<std::string> sections;
    } kPlain[] = {
        {1,
         classic({},
                 false,
                 false,
                 {"$Timer", "$$Start", "$$Stop", "$Annotation", "$Waveform", "$$XY", "$$XYLine"})},
        {0, classic({}, true, true, {"$Annotation"})},
        {3,
         classic(
             {"$Strain", "$$Other"}, true, true, {"$Annotation", "$Mark", "$Waveform", "$$XY", "$$XYLine"})},
        {5, classic({}, true, true, {"$Annotation"})},
    };
    for (const auto& p : kPlain) {
        ParamPtr s = MakeModelSettings(ModelCases()[static_cast<size_t>(p.modelCase)]);
        CFileHeaderEx plain(s.get());
        // This header is constructed directly and not through MakeHeader, so the test has to
        // install the fixed clock itself.
        plain.SetClock(&FixedClock);
        const std::string header =
            WriteWhole(*s, plain, temp, L"plain" + std::to_wstring(p.modelCase) + L".qzv");
        EXPECT_EQ(Sections(header), p.sections) << ModelCases()[static_cast<size_t>(p.modelCase)].name;
    }
}

TEST(HeaderSections, ClassOfTheModel) {
    const struct {
        int32_t model;
        const wchar_t* firmware;
        // A type_index can be stored and compared by value, whereas the type_info that typeid
        // returns cannot be copied into a table.
        std::type_index cls;
    } kCases[] = {
        {0, L"", typeid(CFileHeaderExKelmar)},
        {12, L"", typeid(CFileHeaderExKelmar)},
        {13, L"", typeid(CFileHeaderExKelmar)},
        {4, L"1.69", typeid(CFileHeaderExKelmar)},
        {4, L"1.70", typeid(CFileHeaderExKelmarPlus)},
        {1, L"", typeid(CFileHeaderExArvex)},
        {2, L"", typeid(CFileHeaderExArvex)},
        {3, L"", typeid(CFileHeaderExHovra)},
        {7, L"", typeid(CFileHeaderExIstel)},
        {8, L"", typeid(CFileHeaderExIstel)},
        {5, L"", typeid(CFileHeaderExBortz)},
        {6, L"", typeid(CFileHeaderExErmak)},
        {9, L"", typeid(CFileHeaderExLumsar)},
        {10, L"", typeid(CFileHeaderExCimra)},
        {11, L"", typeid(CFileHeaderExFenzu)},
    };
    // Model 4 is the one whose class depends on the firmware text: "1.69" still gives the Kelmar
    // class, "1.70" the KelmarPlus class. The other rows leave the firmware empty, so their model
    // number alone decides.
    for (const auto& c : kCases) {
        ParamPtr s = Make(MakeInfo(c.model, {{2}}, 10));
        s->GetRecord()->modelId = c.model;
        s->GetRecord()->versionMain = c.firmware;
        // The factory hands back a plain pointer and the unique_ptr takes ownership of it.
        std::unique_ptr<CFileHeaderEx> h(CFileHeaderEx::CreateForModel(s.get()));
        // typeid reports the dynamic type only for an object expression of a polymorphic class;
        // applied to the pointer it would name the static type for every row. The reference also
        // keeps the smart pointer's operator call out of the typeid operand.
        const CFileHeaderEx& made = *h;
        EXPECT_EQ(std::type_index(typeid(made)), c.cls) << c.model;
    }
    // Null settings still yield an object, and it is exactly the plain class, so a caller gets a
    // header that can be used but refuses to write.
    std::unique_ptr<CFileHeaderEx> none(CFileHeaderEx::CreateForModel(nullptr));
    const CFileHeaderEx& plain = *none;
    EXPECT_EQ(std::type_index(typeid(plain)), std::type_index(typeid(CFileHeaderEx)));
}

TEST(HeaderSections, CheckSumBlockSizeAndPadding) {
    TempFolder temp;
    for (const ModelCase& c : ModelCases()) {
        ParamPtr s = MakeModelSettings(c);
        std::unique_ptr<CFileHeaderEx> h = MakeHeader(s.get());
        const std::string bytes =
            WriteWhole(*s, *h, temp, std::wstring(c.name, c.name + strlen(c.name)) + L".qzv");
        // The first section is always 35 bytes: 11 for "$CheckSum" with its CR LF and 24 for the
        // key line. The value field is still blank after writing; PatchHeaderKey is the call that
        // addresses this key.
        ASSERT_GE(bytes.size(), 35u);
        EXPECT_EQ(bytes.substr(0, 35), std::string("$CheckSum\r\n  CheckSum  =         \r\n"));
        EXPECT_EQ(bytes.size() % 2048, 0u) << c.name;
        // The size line states the whole padded length, left-aligned in a field of ten columns. A
        // header of 4096 bytes reads "4096" and six blanks. The line has the same length as the
        // one with 0 that the section writer produces on its own, so filling in the size moves
        // nothing behind it.
        EXPECT_EQ(FindLine(bytes, "$Common", "  HeaderSiz"),
                  "  HeaderSiz   = " + (std::to_string(bytes.size()) + "          ").substr(0, 10));
        const size_t end = bytes.find("$EndHeader\r\n");
        ASSERT_NE(end, std::string::npos);
        // The end line takes 12 bytes with its CR LF, so the rest is padding. It must be blanks
        // only, and at least one of them, even when the end line itself finishes on a block limit.
        const std::string pad = bytes.substr(end + 12);
        EXPECT_GE(pad.size(), 1u);
        EXPECT_EQ(pad.find_first_not_of(' '), std::string::npos);
    }
}

TEST(HeaderSections, EndLinePadsToTheNextBlock) {
    // The end line adds 12 bytes, then blanks fill up to the next multiple of 2048 that lies
    // strictly beyond. From 4000 it reaches 4012 and needs 84 blanks. From 4084 it reaches exactly
    // 4096 and still gets a full block of 2048, ending at 6144.
    const struct {
        int32_t before;
        int32_t after;
        size_t blanks;
    } kCases[] = {{4084, 6144, 2048}, {4000, 4096, 84}, {2036, 4096, 2048}, {0, 2048, 2036}};
    TempFolder temp;
    for (const auto& c : kCases) {
        CFileHeaderEx h(nullptr);
        const std::wstring path = temp.File(L"end" + std::to_wstring(c.before));
        ASSERT_TRUE(h.Open(path, kOpenTruncate));
        // Only the counter is moved, nothing is written for it. The padding follows the counter,
        // while the file holds just the end line and the blanks, which is why the two are checked
        // separately.
        h.SetByteCount(c.before);
        EXPECT_TRUE(h.WriteEndHeader());
        EXPECT_TRUE(h.Close());
        EXPECT_EQ(h.GetByteCount(), c.after);
        EXPECT_EQ(ReadBytes(path), "$EndHeader\r\n" + std::string(c.blanks, ' '));
    }
}

TEST(HeaderSections, ChecksumSettingOffLeavesTheBlockOut) {
    TempFolder temp;
    ParamPtr s = MakeModelSettings(ModelCases()[0]);
    std::unique_ptr<CFileHeaderEx> h = MakeHeader(s.get());
    std::string bytes;
    {
        // The braces limit the setting's lifetime to the one write. The patch further down runs
        // after the object is gone, so it meets a header without the block under the setting that
        // applied before.
        CChecksumSetting off(false);
        bytes = WriteWhole(*s, *h, temp, L"off.qzv");
    }
    EXPECT_EQ(bytes.rfind("$Common\r\n", 0), 0u);
    EXPECT_EQ(bytes.size() % 2048, 0u);
    // The checksum patch finds no line: the header has none by design and stays as it is.
    EXPECT_TRUE(h->PatchHeaderKey(temp.File(L"off.qzv"), kKeyCheckSum, 0x1234));
    // The patch reports success although there was nothing to patch, so the return value alone
    // proves little; comparing all the bytes shows that no other place was overwritten.
    EXPECT_EQ(ReadBytes(temp.File(L"off.qzv")), bytes);
}

TEST(HeaderSections, CommonAndUnitLines) {
    ParamPtr kelmar = Make(MakeInfo(4, {{1}, {2}, {4, 3}}, 20, 0, 16));
    kelmar->GetRecord()->shrink = 12;
    kelmar->GetRecord()->firmwareMark = 1;
    kelmar->GetRecord()->versionMain = L"1.05";
    CFileHeaderExKelmar h(kelmar.get());
    SectionWriter w(h);
    // Index 0 is the section heading, so the first key line has index 1. The fixed indices below
    // also pin the position of each line: a line inserted into "$Common" shifts all that follow
    // it.
    const auto lines = w.Run([&] { h.WriteCommonSection(); });
    EXPECT_EQ(lines[3], "  Shrink      = 12");
    EXPECT_EQ(lines[4], "  HeaderSiz   = 0         ");
    // There is one entry per unit in the two lists below. The unit specifications 1, 2 and {4, 3}
    // give "V,M,LP", and only the LP unit has a mode to report, so the others say "Off" and mode 3
    // says "Pulse".
    EXPECT_EQ(lines[11], "  Unit        = 3");
    EXPECT_EQ(lines[12], "  UnitOrder   = V,M,LP");
    EXPECT_EQ(lines[13], "  UnitLP      = Off,Off,Pulse");
    EXPECT_EQ(lines[18], "  Firmware    = \"Ver1.05\" ") << "the blank after the closing quote is kept";
    // A QZV file converted from a CSV file carries the blank too.
    kelmar->GetRecord()->firmwareMark = 0;
    // Either source is enough for the blank: the firmware mark in the settings, set in the first
    // run, or this member of the header, set here after the mark was cleared.
    h.m_firmwareBlank = 1;
    EXPECT_EQ(w.Run([&] { h.WriteCommonSection(); })[18], "  Firmware    = \"Ver1.05\" ");

    ParamPtr bortz = Make(MakeInfo(5, {{2}, {4, 3}}, 4, 0, 4));
    CFileHeaderExBortz b(bortz.get());
    SectionWriter wb(b);
    // The search looks anywhere in each line, so the modular class must leave out the user, status
    // and unit keys altogether and not just write them empty.
    for (const std::string& l : wb.Run([&] { b.WriteCommonSection(); })) {
        EXPECT_EQ(l.find("User"), std::string::npos);
        EXPECT_EQ(l.find("Stat"), std::string::npos);
        EXPECT_EQ(l.find("Unit"), std::string::npos);
    }
    ParamPtr empty = Make(MakeInfo(4, {}, 0));
    empty->GetRecord()->units.clear();
    // The unit list and its separate count are reset together, so that the record does not claim
    // units the list lacks.
    empty->GetRecord()->unitCount = 0;
    CFileHeaderExKelmar e(empty.get());
    SectionWriter we(e);
    // With no units the keys are still written, with 0 as the count and nothing behind the equals
    // sign except its blank. A reader can count on the three lines being there.
    const auto unitLines = we.Run([&] { e.WriteUnitLines(); });
    EXPECT_EQ(unitLines,
              (std::vector<std::string>{"  Unit        = 0", "  UnitOrder   = ", "  UnitLP      = "}));
    CFileHeaderEx none(nullptr);
    SectionWriter wn(none);
    EXPECT_TRUE(wn.Run([&] { EXPECT_FALSE(none.WriteCommonSection()); }).empty());
}

TEST(HeaderSections, DataSectionLinesByClass) {
    ParamPtr k = MakeModelSettings(ModelCases()[3]);
    stDeviceSetting& rec = *k->GetRecord();
    rec.externalSampling = 2;
    rec.byteOrder = 0;
    // All four headers share one settings object, so the differences come from the class alone:
    // Kelmar and Arvex write "external" in lower case, and only Kelmar and the plain class add
    // "RPM". The spelling has to stay as it is for each class.
    const struct {
        std::unique_ptr<CFileHeaderEx> header;
        std::string sample;
        std::string type;
    } kCases[] = {
        {std::make_unique<CFileHeaderExKelmar>(k.get()),
         "  Sample      = external",
         "  Type        = BigEndian, Short, Setup, RPM"},
        {std::make_unique<CFileHeaderExIstel>(k.get()),
         "  Sample      = External",
         "  Type        = BigEndian, Short, Setup"},
        {std::make_unique<CFileHeaderEx>(k.get()),
         "  Sample      = External",
         "  Type        = BigEndian, Short, Setup, RPM"},
        {std::make_unique<CFileHeaderExArvex>(k.get()),
         "  Sample      = external",
         "  Type        = BigEndian, Short, Setup"},
    };
    for (const auto& c : kCases) {
        SectionWriter w(*c.header);
        const auto lines = w.Run([&] { c.header->WriteDataSection(); });
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.sample), lines.end());
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.type), lines.end());
    }
    rec.byteOrder = 3;
    // Together with order code 3 this clears the setup mark. The line still says "BigEndian", as
    // it did for code 0, but the word "Setup" is gone.
    rec.setupConverted = 0;
    CFileHeaderExArvex a(k.get());
    SectionWriter wa(a);
    EXPECT_EQ(wa.Run([&] { a.WriteDataSection(); })[2], "  Type        = BigEndian, Short");

    // Istel: no external, MaxCH and Stat lines, one of LogicCH and PulseCH.
    ParamPtr istel = MakeModelSettings(ModelCases()[2]);
    CFileHeaderExIstel i(istel.get());
    SectionWriter wi(i);
    const auto il = wi.Run([&] { i.WriteDataSection(); });
    // The names are tested as prefixes with their two leading blanks, so "  MaxCH" matches a key
    // at the start of a line and not the same letters inside a value. "  ExtSamp" on its own would
    // also catch "  ExtSampFilt".
    for (const char* absent : {"  ExtSamp", "  ExtSampFilt", "  MaxCH", "  Stat", "  LogicCH"})
        for (const std::string& l : il) EXPECT_NE(l.rfind(absent, 0), 0u) << absent;
    EXPECT_NE(std::find(il.begin(), il.end(), "  PulseCH     = 3"), il.end());

    // Bortz with one V unit and no logic channels.
    ParamPtr bortz = Make(MakeInfo(5, {{1}}, 10, 0, 0));
    GetChannelSettingPtr(*bortz->GetRecord(), 0, 0)->outputValue = 3;
    CFileHeaderExBortz b(bortz.get());
    SectionWriter wb(b);
    const auto bl = wb.Run([&] { b.WriteDataSection(); });
    EXPECT_EQ(bl[1], "  Format      = BinaryData");
    EXPECT_NE(std::find(bl.begin(), bl.end(), "  AcMode      = AC3_3, AC1_2"), bl.end());
    EXPECT_NE(std::find(bl.begin(), bl.end(), "  WlStartCH   = 10CH"), bl.end());

    // Ermak of firmware variant 2 ("A02" in the firmware text).
    ParamPtr ermak = Make(MakeInfo(6, {{2}}, 10, 0, 0));
    ermak->GetRecord()->versionMain = L"1.60A02";
    CFileHeaderExErmak e(ermak.get());
    SectionWriter we(e);
    const auto el = we.Run([&] { e.WriteDataSection(); });
    // The equals sign of this key stands two columns further left than in lines such as "
    // WlStartCH   =". The text is compared whole, so aligning it with the rest would fail here.
    EXPECT_NE(std::find(el.begin(), el.end(), "  WlUnit    = OFF,OFF,OFF,OFF,OFF"), el.end());
    for (const std::string& l : el) {
        EXPECT_EQ(l.find("RtStartCH"), std::string::npos);
        EXPECT_EQ(l.find("RtUnit"), std::string::npos);
        EXPECT_EQ(l.find("RtMaxCh"), std::string::npos);
    }
}

TEST(HeaderSections, DataOrderLists) {
    // Kelmar: two 10-channel units, only the fifth channel of the second on, flag clear.
    ParamPtr k = Make(MakeInfo(4, {{2}, {2}}, 20));
    k->GetRecord()->allGroupsAlarm = 0;
    // Channel numbers passed to the settings count from 0 over all units. With ten channels per
    // unit, 14 is the fifth channel of the second unit, which the list shows as CHU2-5.
    k->SetInputType(14, 3);
    std::wstring text;
    CFileHeaderExKelmar(k.get()).BuildDataOrderList(text);
    // With the all-groups flag clear, only the unit that has an active channel gets an alarm word,
    // so AlarmU1 is missing.
    EXPECT_EQ(text, L"CHU2-5, AlarmU2, AlarmOut");
    // The plain class writes the Event word whether or not a mark column exists.
    CFileHeaderEx(k.get()).BuildDataOrderList(text);
    // The builder replaces the text it is given. The same variable is reused throughout this test,
    // and a result carried over from the call before would show at once.
    EXPECT_EQ(text, L"CHU2-5, AlarmU2, AlarmOut, Event");
    k->GetRecord()->allGroupsAlarm = 1;
    CFileHeaderEx(k.get()).BuildDataOrderList(text);
    EXPECT_EQ(text, L"CHU2-5, AlarmU1, AlarmU2, AlarmOut, Event");

    // Kelmar reporting logic and pulse channels: the logic word and its alarm word are named only
    // for a logic/pulse unit in logic mode, where the records hold them.
    struct LogicCase {
        const char* name;
        std::vector<UnitSpec> units;
        const wchar_t* order;
    };
    const LogicCase logicCases[] = {
        {"no logic/pulse unit", {{2}, {2}}, L"CHU2-5, AlarmU2, AlarmOut, Event"},
        {"unit off", {{2}, {2}, {4, 1}}, L"CHU2-5, AlarmU2, AlarmOut, Event"},
        {"unit counting pulses", {{2}, {2}, {4, 3}}, L"CHU2-5, AlarmU2, AlarmOut, Event"},
        {"unit in logic mode", {{2}, {2}, {4, 2}}, L"CHU2-5, LogicU3, AlarmU2, AlarmLU3, AlarmOut, Event"},
    };
    for (const LogicCase& c : logicCases) {
        ParamPtr lk = Make(MakeInfo(4, c.units, 20, 8, 8));
        lk->GetRecord()->allGroupsAlarm = 0;
        lk->SetInputType(14, 3);
        // Builds the column list from the settings. Unlike the first Kelmar list in this test,
        // made without this step, the expected orders end in "Event", so the call must stay ahead
        // of the list builder.
        lk->BuildDataOrder(nullptr);
        CFileHeaderExKelmar(lk.get()).BuildDataOrderList(text);
        EXPECT_EQ(text, c.order) << c.name;
    }

    // Arvex of 10 channels, second unit in logic mode.
    ParamPtr a = Make(MakeInfo(1, {{2}, {4}}, 10, 4, 4));
    // Mode 2 makes the unit deliver logic, which puts the single word "Logic" into the list; pulse
    // mode 3, used for Istel further down, gives words per pulse channel instead.
    GetUnitSettingPtr(*a->GetRecord(), 1)->lpKind = 2;
    a->SetInputType(0, 3);
    a->SetInputType(3, 9);
    CFileHeaderExArvex(a.get()).BuildDataOrderList(text);
    EXPECT_EQ(text, L"CH1, CH4, Logic, Alarm1, AlarmLP, AlarmOut");
    CFileHeaderExHovra(a.get()).BuildDataOrderList(text);
    // The same settings give other alarm names in the Hovra class: one word "Alarm" for what Arvex
    // splits into "Alarm1" and "AlarmLP", and "AlOut" for "AlarmOut".
    EXPECT_EQ(text, L"CH1, CH4, Logic, Alarm, AlOut");

    // Istel pulse 3 on: two words.
    ParamPtr i = Make(MakeInfo(7, {{2}, {4}}, 4, 4, 4));
    GetUnitSettingPtr(*i->GetRecord(), 1)->lpKind = 3;
    // Pulse numbers count from 0 here, so 2 is the third pulse channel. Each active pulse takes a
    // high and a low word in that order, hence Pulse3H before Pulse3L.
    i->SetPulseFunction(2, 26);
    CFileHeaderExIstel(i.get()).BuildDataOrderList(text);
    EXPECT_EQ(text, L"Pulse3H, Pulse3L, Alarm1, AlarmLP, AlarmOut");

    // Bortz settings read from a CSV file without alarm-output columns.
    ParamPtr b = MakeModelSettings(ModelCases()[5]);
    b->GetRecord()->alarmRecord = 1;
    CFileHeaderExBortz(b.get()).BuildDataOrderList(text);
    EXPECT_EQ(text, L"CH1, CH2, Pulse1H, Pulse1L, Pulse2H, Pulse2L, Pulse3H, Pulse3L")
        << "no alarm words, and no separator after the last column";
    // The plain class for Istel lists the channels alone.
    CFileHeaderEx(i.get()).BuildDataOrderList(text);
    // The variable still held the Bortz list, so the empty result also shows that the text is
    // cleared when there is nothing to name. The active pulse channel is not listed by the plain
    // class.
    EXPECT_EQ(text, L"");
    i->SetInputType(1, 3);
    CFileHeaderEx(i.get()).BuildDataOrderList(text);
    EXPECT_EQ(text, L"CH2");

    // Fenzu: calculated channel 12 in state 2, none of 1 to 10.
    ParamPtr f = Make(MakeInfo(11, {{2}}, 10, 0, 0));
    f->GetRecord()->calcList[11].function = 2;
    CFileHeaderExFenzu(f.get()).BuildDataOrderList(text);
    // Calculated channels share one alarm word per ten. Index 11 is channel 12, which falls into
    // 11-20; the group 1-10 has no active channel and is left out. The channel's own data column
    // is not named in this list.
    EXPECT_EQ(text, L"Alarm1, AlarmCalc11-20, AlarmOut");
}

// The list names an analog group's alarm word only when the data files store it: with the RPM
// mark clear, the word of a unit without an active channel is not written.
TEST(HeaderSections, DataOrderListsNameOnlyTheStoredAlarmWords) {
    ParamPtr k = Make(MakeInfo(4, {{2}, {2}}, 20));
    k->GetRecord()->allGroupsAlarm = 1;
    k->SetInputType(14, 3);
    // The lists below are judged against the stored columns, so the test stops here if building
    // them fails.
    ASSERT_EQ(k->BuildDataOrder(nullptr), 1);
    std::wstring text;
    CFileHeaderEx(k.get()).BuildDataOrderList(text);
    EXPECT_EQ(text, L"CHU2-5, AlarmU2, AlarmOut, Event");
    // Setting the mark is enough to bring AlarmU1 back; the columns are not rebuilt in between.
    // The first list had left it out although the all-groups flag was set, because unit 1 has no
    // active channel.
    k->GetRecord()->revolutionFlag = 1;
    CFileHeaderEx(k.get()).BuildDataOrderList(text);
    EXPECT_EQ(text, L"CHU2-5, AlarmU1, AlarmU2, AlarmOut, Event");

    // The modular models: one alarm word per analog unit of 10 channels.
    ParamPtr f = Make(MakeInfo(11, {{2}, {2}}, 20, 0, 0));
    f->SetInputType(3, 3);
    ASSERT_EQ(f->BuildDataOrder(nullptr), 1);
    CFileHeaderExFenzu(f.get()).BuildDataOrderList(text);
    EXPECT_EQ(text, L"CH4, Alarm1, AlarmOut");
    // A channel switched on names its column once the column list has one: the list names the
    // columns of the records, not of the channels.
    f->SetInputType(12, 3);
    CFileHeaderExFenzu(f.get()).BuildDataOrderList(text);
    // Alarm2 appears at once, because channel index 12 makes the second unit active, while CH13
    // itself is still missing from the columns built before. A list made between a settings change
    // and a rebuild can thus name a unit's alarm word without its channel.
    EXPECT_EQ(text, L"CH4, Alarm1, Alarm2, AlarmOut");
    // Only this rebuild gives the new channel a column, after which CH13 takes its place between
    // CH4 and the alarm words.
    ASSERT_EQ(f->BuildDataOrder(nullptr), 1);
    CFileHeaderExFenzu(f.get()).BuildDataOrderList(text);
    EXPECT_EQ(text, L"CH4, CH13, Alarm1, Alarm2, AlarmOut");
}

TEST(HeaderSections, StrainMicAndAmpLines) {
    // No DCB unit: no "$Strain"; no units at all: "$Strain" and "$$Other" only.
    ParamPtr v = Make(MakeInfo(4, {{1}}, 10));
    CFileHeaderExKelmarPlus hv(v.get());
    SectionWriter wv(hv);
    // The section writer reports failure and leaves the file empty, so not even a heading remains
    // for a logger that has units but none of the strain kind.
    EXPECT_TRUE(wv.Run([&] { EXPECT_FALSE(hv.WriteStrainSection()); }).empty());
    ParamPtr none = Make(MakeInfo(4, {}, 0));
    none->GetRecord()->units.clear();
    none->GetRecord()->unitCount = 0;
    none->GetRecord()->versionMain = L"1.70";
    CFileHeaderExKelmarPlus hn(none.get());
    SectionWriter wn(hn);
    EXPECT_EQ(wn.Run([&] {
        hn.WriteStrainSection();
        hn.WriteMicSection();
    }),
              (std::vector<std::string>{"$Strain", "$$Other", "  StrainUnit  = uE", "$Mic"}));

    ParamPtr s = MakeModelSettings(ModelCases()[4]);  // KelmarPlus: DCB, CHA, LP
    CFileHeaderExKelmarPlus h(s.get());
    SectionWriter w(h);
    const auto amp = w.Run([&] { h.WriteAmpSection(); });
    // Resistor writes its applied current before the colour; 255,128,16 is 31,16,2.
    EXPECT_EQ(amp[3], "  CHU1-3      = DCB  , Resistor, 5V       , Line   , 1mA    , 31 , 16 , 2  , 1  ");
    // A DCB channel with input NC still has its line in "$Amp".
    EXPECT_EQ(amp[4], "  CHU1-4      = NC");
    const auto strain = w.Run([&] { h.WriteStrainSection(); });
    EXPECT_EQ(strain[1], "  CHU1-1      = StrainG, Quarter, 3Wire  , 119OHM   , On     , VOLT   , 2.5V   ");
    // Without a sensitivity unit on a StrainS channel: no "$$Calibration".
    GetChannelSettingPtr(*s->GetRecord(), 0, 1)->sensor.rated.ratedWord = 0;
    // The loop covers every line, because the sub-block must vanish as a whole once the rated unit
    // is zeroed; checking one index would miss a heading that had moved.
    for (const std::string& l : w.Run([&] { h.WriteStrainSection(); })) EXPECT_NE(l, "$$Calibration");
}

TEST(HeaderSections, ModularAmpLines) {
    // TH, AT, TSR, AC, CO2 and the combined units of the modular models.
    ParamPtr s = Make(MakeInfo(5, {{13}, {14}, {16}, {19}, {21}}, 50));
    stDeviceSetting& rec = *s->GetRecord();
    rec.tempUnit = 1;
    // Every channel is switched off first, so that only the seven set below produce lines. That
    // gives the exact count of eight, heading included.
    for (stUnitSetting& u : rec.units)
        for (stChannelSetting& c : u.channels) c.inputType = 0;
    // Gives one channel its input and temperature range and the same remaining values for all, so
    // differences between the lines come from the module kind and the input. The null check leaves
    // only the lambda when it fails, before the pointer is used.
    auto set = [&](int unit, int ch, int32_t input, int32_t tempRange) {
        stChannelSetting* c = GetChannelSettingPtr(rec, unit, ch);
        ASSERT_NE(c, nullptr);
        c->inputType = input;
        c->tempRange = tempRange;
        c->tempInput = 142;
        c->range = 11;
        c->color = stRgb{255, 128, 0};
        c->colorFlag = 1;
    };
    set(0, 0, 28, 144);  // TH, ATEMP
    set(0, 1, 10, 0);    // TH, RH, range NONE
    set(1, 0, 9, 145);   // AT, TEMP
    set(2, 0, 9, 146);   // TSR
    set(3, 0, 37, 0);    // AC
    set(4, 0, 9, 144);   // TH_CO2 channel 1: TH
    set(4, 4, 36, 0);    // TH_CO2 channel 5: CO2
    // The ambient values belong to the unit, yet they show only on its ATEMP channel: CH1 prints
    // -15 and LO, while CH2 of the same unit keeps +0 and HIGH.
    GetUnitSettingPtr(rec, 0)->atempParam.SetValue(-15);
    GetUnitSettingPtr(rec, 0)->atemp = 2;
    CFileHeaderExBortz h(s.get());
    SectionWriter w(h);
    std::vector<std::string> lines = w.Run([&] { h.WriteAmpSection(); });
    // Stops the test before the fixed indices are used. Names run on across the units in steps of
    // ten, so unit 4, channel 4, both counted from 0, is 4 * 10 + 4 + 1, or CH45.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[1],
              "  CH1         = TH   , ATEMP  , 85degC   , 100degC  ,  -15, LO   , 31 , 16 , 0  , 1  ");
    EXPECT_EQ(lines[2],
              "  CH2         = TH   , RH     , 100%     , NONE     ,   +0, HIGH , 31 , 16 , 0  , 1  ");
    EXPECT_EQ(lines[3], "  CH11        = AT   , TEMP   , 50degC   , 200degC  , 0  , 31 , 16 , 0  , 1  ");
    EXPECT_EQ(lines[4], "  CH21        = TSR  , TEMP   , 105degC  , TSR_A  , 500degC  , 31 , 16 , 0  , 1  ");
    EXPECT_EQ(lines[5], "  CH31        = AC   , CURR   , 1V       , 100 , 80  , 0  , 31 , 16 , 0  , 1  ");
    EXPECT_EQ(lines[6],
              "  CH41        = TH_CO2, TEMP   , 85degC   , 100degC  ,   +0, HIGH , 31 , 16 , 0  , 1  ");
    EXPECT_EQ(lines[7], "  CH45        = TH_CO2, CO2    , 1V       , Off , 31 , 16 , 0  , 1  ");
    // Fahrenheit turns 144..147 into 149..152 and the suffix into degF.
    rec.tempUnit = 2;
    lines = w.Run([&] { h.WriteAmpSection(); });
    EXPECT_NE(lines[1].find("degF"), std::string::npos);
}

TEST(HeaderSections, LogicPulseLines) {
    ParamPtr k = Make(MakeInfo(4, {{2}, {2}, {4, 3}}, 0, 0, 2));
    CFileHeaderExKelmar h(k.get());
    SectionWriter w(h);
    EXPECT_EQ(w.Run([&] { h.WriteLogiPulSection(); })[1], "  Function    = Off,Off,Pulse");
    // No logic channels: the lines end after the blank behind "=".
    EXPECT_EQ(w.Run([&] { h.WriteLogicSection(); }),
              (std::vector<std::string>{"$Logic", "  Filter      = ", "  Format      = "}));
    // A pulse function missing from the table prints "NC", a filter missing from it "NONE".
    GetChannelSettingPtr(*k->GetRecord(), 2, 0)->pulseFunction = 99;
    GetChannelSettingPtr(*k->GetRecord(), 2, 0)->pulseFilter = 99;
    // The pulse colour is reduced like the amplifier colour, each component divided by 8: 255,
    // 128, 0 becomes 31, 16, 0.
    GetChannelSettingPtr(*k->GetRecord(), 2, 0)->pulseColor = stRgb{255, 128, 0};
    GetChannelSettingPtr(*k->GetRecord(), 2, 0)->pulseSlope = 2;
    EXPECT_EQ(w.Run([&] { h.WritePulseSection(); })[1],
              "  PulseU3-1   = NC   , L   , NONE, 31, 16, 0, 1, -1");
    // The modular models: a dummy LP module counts; logic lines take the pulse colours.
    ParamPtr b = Make(MakeInfo(5, {{2}, {27, 2}}, 4, 4, 0));
    CFileHeaderExBortz hb(b.get());
    SectionWriter wb(hb);
    const auto lp = wb.Run([&] { hb.WriteLogiPulSection(); });
    // Only the 16 characters of the label are compared, so this check fixes that the line exists
    // and how it starts, not which mode the dummy module reports.
    EXPECT_EQ(lp[1].substr(0, 16), "  Function    = ");
    // With a pulse channel count of 0 the section is reduced to its heading but not dropped.
    EXPECT_EQ(wb.Run([&] { hb.WritePulseSection(); }), (std::vector<std::string>{"$Pulse"}));
    // Arvex reports only the second unit.
    ParamPtr a = Make(MakeInfo(1, {{2}, {2}}, 10));
    CFileHeaderExArvex ha(a.get());
    SectionWriter wa(ha);
    EXPECT_EQ(wa.Run([&] { ha.WriteLogiPulSection(); })[1], "  Function    = Off");
}

TEST(HeaderSections, MeasureLines) {
    // Pulse span through the ratio: input upper 1000, scale upper 10, span 5000 -> 500000.
    ParamPtr a = MakeModelSettings(ModelCases()[0]);
    GetUnitSettingPtr(*a->GetRecord(), 1)->lpKind = 3;
    a->SetPulseFunction(0, 26);
    CFileHeaderExArvex ha(a.get());
    SectionWriter w(ha);
    const auto span = w.Run([&] { ha.WriteSpanSection(); });
    EXPECT_NE(std::find(span.begin(), span.end(), "  Pulse1      =        +0,   +500000"), span.end());
    // Istel: a COUNT pulse channel always shows 0 and 20000000.
    ParamPtr i = MakeModelSettings(ModelCases()[2]);
    CFileHeaderExIstel hi(i.get());
    SectionWriter wi(hi);
    const auto ispan = wi.Run([&] { hi.WriteSpanSection(); });
    EXPECT_NE(std::find(ispan.begin(), ispan.end(), "  Pulse1      =        +0, +20000000"), ispan.end());
    // An enabled calculated channel: "On", 0 1 0 1, and the settings keep function 2.
    ParamPtr k = Make(MakeInfo(4, {{2}}, 10));
    k->SetInputType(0, 3);
    stCalcChannel def;
    def.enabled = 1;
    def.scaling.decimals = 3;
    def.scaling.unitText = L"N";
    k->calcChannels.push_back(def);
    stCalcEntry e;
    e.unit = 0;
    e.channel = 0;
    // The entry holds a pointer into the definition list, not a copy. The definition has to be in
    // the list before its address is taken, and the list must not be changed while the entry is in
    // use.
    e.calcDefinition = &k->calcChannels.back();
    k->calcEntries.push_back(e);
    CFileHeaderExKelmar hk(k.get());
    SectionWriter wk(hk);
    const auto scale = wk.Run([&] { hk.WriteScaleSection(); });
    EXPECT_EQ(scale[1], "  CHU1-1      = On ,      +0,      +1,      +0,      +1,  +3, \"N\"");
    // The neutral scaling is produced for the file only. Reading the function back shows that
    // writing the section did not change the settings.
    EXPECT_EQ(k->GetScalingFunction(0), 2);
    // A charge-amplifier channel whose vibration kind is not in the table ends in "NOP".
    ParamPtr c = Make(MakeInfo(4, {{7}}, 4));
    c->SetInputType(0, 19);
    GetChannelSettingPtr(*c->GetRecord(), 0, 0)->scaling.flag = 9;
    CFileHeaderExKelmar hc(c.get());
    SectionWriter wc(hc);
    const auto cs = wc.Run([&] { hc.WriteScaleSection(); });
    // Only the last five characters matter, the separator and the word; the numbers before them
    // are not what this case is about.
    EXPECT_EQ(cs[1].substr(cs[1].size() - 5), ", NOP");
    // All channels off: the block lines alone.
    ParamPtr off = Make(MakeInfo(4, {{2}}, 10));
    // Input type 1 is the off state, as the expected lines without a single channel show. The
    // headings are still written, so a reader finds the same blocks whether or not channels are
    // active.
    for (int n = 0; n < 10; ++n) off->SetInputType(n, 1);
    CFileHeaderExKelmar ho(off.get());
    SectionWriter wo(ho);
    EXPECT_EQ(wo.Run([&] { ho.WriteMeasureSection(); }),
              (std::vector<std::string>{"$Measure", "$$Span", "$$Scale", "$$$Pulse", "$$Calculation"}));
}

TEST(HeaderSections, AlarmLines) {
    ParamPtr k = Make(MakeInfo(4, {{4, 2}}, 0, 2, 0));
    CFileHeaderExKelmar h(k.get());
    SectionWriter w(h);
    // Runs the complete alarm section on every call and keeps the pattern and port lines.
    // Everything is captured by reference, so each call reflects the settings changed just before
    // it.
    auto logicLines = [&] {
        std::vector<std::string> out;
        for (const std::string& l : w.Run([&] { h.WriteAlarmSection(); }))
            if (l.rfind("  Pattern", 0) == 0 || l.rfind("  Port", 0) == 0) out.push_back(l);
        return out;
    };
    stAlarmCondition a;
    a.mode = 2;
    a.output = 1;
    // The condition is filled in and stored once per channel, and a stays in use for the next.
    // Mode 2 prints H and mode 0 prints X; the pattern has no separators while the ports have
    // them, and the X channel still lists its port 2.
    k->SetLogicAlarm(0, a);
    a.mode = 0;
    a.output = 2;
    k->SetLogicAlarm(1, a);
    EXPECT_EQ(logicLines(), (std::vector<std::string>{"  Pattern     = HX", "  Port        = 1, 2"}));
    // The channel count alone decides how many letters and ports are written. Channel 2 keeps its
    // stored condition, but with a count of 1 the pattern shrinks from "HX" to "X", the new state
    // of channel 1.
    k->GetRecord()->logicChannelCount = 1;
    a.output = 3;
    k->SetLogicAlarm(0, a);
    EXPECT_EQ(logicLines(), (std::vector<std::string>{"  Pattern     = X", "  Port        = 3"}));
    k->GetRecord()->logicChannelCount = 0;
    EXPECT_EQ(logicLines(), (std::vector<std::string>{"  Pattern     = ", "  Port        = "}));
    // Detection code 1 and combination 7: the Kelmar class says Level and OR, the plain class Edge and AND.
    k->GetRecord()->alarmMode = 1;
    k->GetRecord()->alarmCombination = 7;
    const auto kl = w.Run([&] { h.WriteAlarmSection(); });
    // Taken from the end because the number of channel lines ahead of them depends on the
    // settings.
    EXPECT_EQ(std::vector<std::string>(kl.end() - 2, kl.end()),
              (std::vector<std::string>{"  Detect      = Level", "  Combination = OR"}));
    CFileHeaderEx plain(k.get());
    SectionWriter wp(plain);
    const auto pl = wp.Run([&] { plain.WriteAlarmSection(); });
    EXPECT_EQ(std::vector<std::string>(pl.end() - 2, pl.end()),
              (std::vector<std::string>{"  Detect      = Edge", "  Combination = AND"}));
    // The modular models: channels off have no line, output 12 (WL2) is 6.
    ParamPtr b = MakeModelSettings(ModelCases()[5]);
    CFileHeaderExBortz hb(b.get());
    SectionWriter wb(hb);
    const auto bl = wb.Run([&] { hb.WriteAlarmSection(); });
    EXPECT_EQ(bl[1], "  CH1         = H     ,    +100,    -200,    +200,    +300,    -400,    +400, 3");
    EXPECT_EQ(bl[2], "  CH2         = H     ,    +100,    -200,    +200,    +300,    -400,    +400, 6");
    // The next heading follows directly on the two active channels, which proves that the channels
    // switched off left no line behind.
    EXPECT_EQ(bl[3], "$$Pulse");
}

TEST(HeaderSections, TriggerAndTimerLines) {
    ParamPtr k = Make(MakeInfo(4, {{2}, {4, 2}}, 1, 3, 0));
    stDeviceSetting& rec = *k->GetRecord();
    // The sign is written once in front and the fields come from the absolute value: 3725 seconds
    // are 1 hour, 2 minutes and 5 seconds, so "-0001:02:05".
    rec.trigRepeatTime = -3725;
    rec.dualSampling = 2;
    // The two repeat switches are set against each other on purpose: the dual-sampling one is on,
    // the ordinary one off. Kelmar in dual sampling must print "On", and KelmarPlus with the same
    // settings "Off", so each result shows which switch was read.
    rec.dualTrigRepeat = 2;
    rec.trigRepeat = 1;
    stTrigCondition t;
    t.mode = 6;
    k->SetTrigCondition(0, 0, t);
    // Gives the three logic channels the modes 2, 3 and 1, which come out as H, L and X in channel
    // order.
    for (int n = 0; n < 3; ++n) k->SetLogicTrigCondition(n, 0, n == 0 ? 2 : (n == 1 ? 3 : 1));
    CFileHeaderExKelmar h(k.get());
    SectionWriter w(h);
    const auto lines = w.Run([&] { h.WriteTriggerSection(); });
    EXPECT_EQ(lines[1], "  Repeat      = On") << "dual sampling repeats by its own switch";
    EXPECT_EQ(lines[2], "  RepeatTime  = \"-0001:02:05\"");
    EXPECT_EQ(lines[7], "  CHU1-1      = NONE");
    EXPECT_EQ(lines[8], "  Logic       = HLX");
    // A negative recording time keeps its sign.
    rec.trigSource[0].timeValue = -3661;
    const auto rec0 = w.Run([&] { h.WriteStartStopSections(0); });
    EXPECT_NE(std::find(rec0.begin(), rec0.end(), "  RecTime     = \"-0001:01:01\""), rec0.end());
    // KelmarPlus does not ask the dual-sampling mode.
    rec.versionMain = L"1.70";
    CFileHeaderExKelmarPlus hp(k.get());
    SectionWriter wp(hp);
    EXPECT_EQ(wp.Run([&] { hp.WriteTriggerSection(); })[1], "  Repeat      = Off");
    rec.trigRepeatTime = 0;
    // A time that is not negative has a blank where the minus sign would be, so the quoted text
    // keeps its width in both cases.
    EXPECT_EQ(wp.Run([&] { hp.WriteTriggerSection(); })[2], "  RepeatTime  = \" 0000:00:00\"");
    // The modular models write their sub-blocks even with no channels in them.
    ParamPtr b = Make(MakeInfo(5, {{2}}, 0, 0, 0));
    b->GetRecord()->trigCombination[0] = 1;
    CFileHeaderExBortz hb(b.get());
    SectionWriter wb(hb);
    const auto bl = wb.Run([&] { hb.WriteStartStopSections(0); });
    // Only the first six lines are compared, up to the last sub-block of "$$Start"; the "$$Stop"
    // block that follows is left to the order test.
    EXPECT_EQ(std::vector<std::string>(bl.begin(), bl.begin() + 6),
              (std::vector<std::string>{"$$Start",
                                        "  Source      = OFF",
                                        "  Combination = LevelOR",
                                        "$$$Pulse",
                                        "$$$Logic",
                                        "$$$Condition"}));
    // Timer texts by the timer values.
    const auto timer = w.Run([&] { h.WriteTimerSection(); });
    // The Kelmar header order has no "$Timer" section, but its writer can still be called by
    // itself and produces one. Which sections a file gets is decided by the whole-header writer,
    // not here.
    EXPECT_EQ(timer[0], "$Timer");
    EXPECT_EQ(timer[2], "$$Start");
}

TEST(HeaderSections, DisplayLines) {
    ParamPtr k = MakeModelSettings(ModelCases()[3]);
    stDeviceSetting& rec = *k->GetRecord();
    rec.markSetting.messages[0] = L"";
    // Each mark field is 32 characters, opening quote included, and is padded or cut to that
    // width. Forty letters leave the quote and 31 of them, so the closing quote is lost as well.
    rec.markSetting.messages[1] = std::wstring(40, L'x');
    rec.markSetting.messages[2] = std::wstring(30, L'y') + L"\"";  // the cut would split a doubled quote
    rec.markSetting.messages[3] = std::wstring(29, L'y') + L"\"";  // the doubled quote fits
    rec.xyOrigin = 0;
    CFileHeaderExKelmar h(k.get());
    SectionWriter w(h);
    const auto mark = w.Run([&] { h.WriteMarkSection(); });
    EXPECT_EQ(mark[1], "  UserMark1  = \"\"" + std::string(30, ' '));
    EXPECT_EQ(mark[2], "  UserMark2  = \"" + std::string(31, 'x'));
    // Doubling the quote in the text gives an opening quote, 30 letters and a pair that would
    // straddle column 32. Half a pair would read as a closing quote, so a blank takes its place.
    // With 29 letters, as in the next mark, the pair ends exactly at column 32 and stays.
    EXPECT_EQ(mark[3], "  UserMark3  = \"" + std::string(30, 'y') + " ");
    EXPECT_EQ(mark[4], "  UserMark4  = \"" + std::string(29, 'y') + "\"\"");
    const auto other = w.Run([&] { h.WriteXyAppOtherSection(); });
    EXPECT_EQ(other[1], "  Origin      = ");
    const auto wave = w.Run([&] { h.WriteWaveformSection(); });
    EXPECT_EQ(wave[7], "  CH1         =  31,   0,  16");
    // Channels off: no annotation, but an "$$XYApp" line.
    const auto ann = w.Run([&] { h.WriteAnnotationSection(); });
    for (const std::string& l : ann) EXPECT_EQ(l.find("CHU1-6 "), std::string::npos);
    const auto xy = w.Run([&] { h.WriteXyAppSection(); });
    EXPECT_EQ(xy[6], "  CH6         = 0.000000, 7.500000, 1050");
}

TEST(HeaderSections, CalculationExBlocks) {
    // The calculation writer takes its tab and the loggers' settings from this environment, so the
    // object has to exist for as long as the sections are written.
    CFakeHeaderEnvironment env;
    stHeaderTab tab;
    tab.kind = 1;
    env.tabs[3] = tab;
    ParamPtr k = MakeModelSettings(ModelCases()[3]);
    CFileHeaderExKelmar h(k.get());
    SectionWriter w(h);
    // None enabled: no heading at all.
    for (stCalcChannel& d : k->calcChannels) d.enabled = 0;
    // Having nothing to write counts as success: the writer returns true while the file stays
    // empty. False is kept for the missing main view, tested at the end.
    EXPECT_TRUE(w.Run([&] { EXPECT_TRUE(h.WriteCalculationExSections(nullptr)); }).empty());
    // Three enabled, only the third with further operands.
    k->calcChannels.assign(3, stCalcChannel{});
    for (stCalcChannel& d : k->calcChannels) d.enabled = 1;
    // Unit and channel of an operand count from 0, so 1 and 0 are written as CHU2-1. The operand
    // block names only the third definition and keeps its number NO3, while the other two blocks
    // list all three.
    k->calcChannels[2].operands.push_back(stCalcOperand{1, 0, 2, 3, 1.25});
    const auto lines = w.Run([&] { h.WriteCalculationExSections(nullptr); });
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "$$CalculationEx_Mas",
                  "  NO1 = CHU0-0, 4, 1.00000, 0.00000, 0, 0, 0, \"\", 128,128,128",
                  "  NO2 = CHU0-0, 4, 1.00000, 0.00000, 0, 0, 0, \"\", 128,128,128",
                  "  NO3 = CHU0-0, 4, 1.00000, 0.00000, 0, 0, 0, \"\", 128,128,128",
                  "$$CalculationEx_C1",
                  "  NO3 = CHU2-1, 2, 3, 1.25000",
                  "$$CalculationEx_4P",
                  "  NO1 = 2, 1.00000, -1.00000, 1.00000, -1.00000",
                  "  NO2 = 2, 1.00000, -1.00000, 1.00000, -1.00000",
                  "  NO3 = 2, 1.00000, -1.00000, 1.00000, -1.00000",
              }));
    // A file tab of 1200 channel records writes the first 1000; their logger's list gives the definitions.
    stHeaderTab files;
    files.kind = 8;
    // Every record refers to definition 2 of logger 7, counted from 0. That is the third
    // definition, the one with an operand, so each record that is written also has a line in the
    // operand block.
    files.channels.assign(1200, stHeaderTabChannel{2, 7});
    env.settings[7] = k.get();
    const auto many = w.Run([&] { h.WriteCalculationExSections(&files); });
    // Three blocks with 1000 lines each: the main list, the operand list and the four-value list.
    // The limit applies to the records, so the last 200 are missing from every block alike.
    EXPECT_EQ(
        std::count_if(many.begin(), many.end(), [](const std::string& l) { return l.rfind("  NO", 0) == 0; }),
        1000 + 1000 + 1000);
    // No main view, no slot or no tab: nothing.
    env.mainView = false;
    EXPECT_TRUE(w.Run([&] { EXPECT_FALSE(h.WriteCalculationExSections(nullptr)); }).empty());
}

TEST(HeaderSections, ConditionFileSections) {
    ParamPtr k = Make(MakeInfo(4, {{2}, {5}, {5}}, 10));
    stDeviceSetting& rec = *k->GetRecord();
    rec.externalSampling = 2;
    rec.samplingIndex = 12;
    // The comma is there to force the issue of quoting: the destination has to appear in quotes,
    // or a reader would take it for two values.
    rec.dataPath = L"\\SD1\\Run, 2";
    stOutputCh* dc = &GetChannelSettingPtr(rec, 1, 0)->output;
    dc->waveform = 3;
    dc->values[0] = 1.5;
    dc->range = 11;
    dc->filter = 1;
    stOutputCh* pulse = &GetChannelSettingPtr(rec, 2, 1)->output;
    pulse->waveform = 7;
    pulse->values[0] = 2;
    pulse->values[1] = -2;
    pulse->values[2] = 10;
    pulse->values[4] = 0.00125;
    pulse->values[5] = 25;
    CFileHeaderExKelmar h(k.get());
    SectionWriter w(h);
    const auto memory = w.Run([&] { h.WriteMemorySection(); });
    EXPECT_EQ(memory[1], "  Sample      = External");
    EXPECT_EQ(memory[4], "  Destination = \"\\SD1\\Run, 2\"");
    const auto dco = w.Run([&] { h.WriteDcoSection(); });
    EXPECT_EQ(dco[3], "  EmergencyStopAlarmCH  = Off");
    // The first nine lines belong to the general part. What remains is the heading plus ten
    // channels for each of the two output units, 21 lines, so the second channel of the second
    // unit is at 1 + 10 + 1 = 12.
    const auto form = std::vector<std::string>(dco.begin() + 9, dco.end());
    ASSERT_EQ(form.size(), 21u);
    EXPECT_EQ(form[0], "$$DcoForm");
    EXPECT_EQ(form[1], "  CHU2-1      = DC          ,1V ,Off  ,1.5000V   ");
    EXPECT_EQ(form[2], "  CHU2-2      = Off");
    EXPECT_EQ(
        form[12],
        "  CHU3-2      = PulseWave   ,1V ,Off  ,2.0000V   ,-2.0000V  ,10.00Hz   ,0.00125s  ,25.00%    ");
    stFftSetting fft;
    // The trace fields all get different values, so a change of order shows in the expected line.
    // It has -8 before -4, which means that byte2 is written ahead of byte1.
    fft.trace[0].values1[0] = 1;
    fft.trace[0].values1[1] = 2;
    fft.trace[0].values1[2] = 3;
    fft.trace[0].byte1 = -4;
    fft.trace[0].values2[0] = 5;
    fft.trace[0].values2[1] = 6;
    fft.trace[0].values2[2] = 7;
    fft.trace[0].byte2 = -8;
    fft.peakFilter[0] = 3;
    fft.peakFilter[1] = 4;
    const auto f = w.Run([&] { h.WriteFftSection(fft); });
    EXPECT_EQ(f[11], "  PeakFilter  = 3,4");
    EXPECT_EQ(f[17], "  CH1        = 1, 3, 4, 6, 7, 5, -8, -4, 226, 41, 49");
    // "$DualSampling": KelmarPlus only, from firmware 170, with a tab.
    stHeaderTab tab;
    tab.kind = 1;
    tab.currentChannel = 0;
    tab.channels.push_back(stHeaderTabChannel{-1, 4});
    rec.versionMain = L"1.69";
    CFileHeaderExKelmarPlus hp(k.get());
    SectionWriter wp(hp);
    EXPECT_TRUE(wp.Run([&] { hp.WriteDualSamplingSection(&tab); }).empty());
    rec.versionMain = L"1.70";
    EXPECT_EQ(wp.Run([&] { hp.WriteDualSamplingSection(&tab); }),
              (std::vector<std::string>{"$DualSampling"}));
    // The environment is created only at this point. The runs before it had no connection to find
    // and gave nothing for firmware 1.69 and the bare heading for 1.70; marking logger 4 as
    // connected brings the full fourteen lines.
    CFakeHeaderEnvironment env;
    env.connections[4] = 1;
    rec.currentPath = L"\\SD1\\A,B";
    // This path has no comma and is expected without quotes, in contrast to the current path,
    // which is quoted because of its "A,B".
    rec.eventPath = L"\\MEM\\";
    // The switches are indexed with the start timer first and the stop timer second. Only the stop
    // line therefore turns to "On".
    rec.dualTimerSwitch[1] = 2;
    const auto dual = wp.Run([&] { hp.WriteDualSamplingSection(&tab); });
    ASSERT_EQ(dual.size(), 14u);
    EXPECT_EQ(dual[7], "  CurrentFilePath = \"\\SD1\\A,B\"");
    EXPECT_EQ(dual[8], "  CurrentStartTimer = Off,00:00:00");
    EXPECT_EQ(dual[9], "  CurrentStopTimer = On,00:00:00,Off");
    EXPECT_EQ(dual[13], "  EventFilePath = \\MEM\\");
}

TEST(HeaderSections, TimeSectionAppliesTheDualSamplingOffsets) {
    ParamPtr k = MakeModelSettings(ModelCases()[3]);
    stDeviceSetting& rec = *k->GetRecord();
    // The slot number is the key under which the dual-sampling state is looked up, so it must
    // match the entry 2 filled in below.
    rec.slotNumber = 2;
    CFileHeaderExKelmar h(k.get());
    SectionWriter w(h);
    // Writes the section anew on each call and returns the stop and trigger lines, so every change
    // to the environment can be checked on the same header.
    auto times = [&] {
        const auto lines = w.Run([&] { h.WriteTimeSection(); });
        return std::make_pair(lines[2], lines[3]);
    };
    // No connection window (a converted file): the stored times.
    EXPECT_EQ(times(),
              std::make_pair(std::string("  Stop        = 2024-05-06 08:00:00"),
                             std::string("  Trigger     = 2024-05-06 07:30:00")));
    CFakeHeaderEnvironment env;
    stDualSamplingState own;
    own.active = 1;
    // The offsets are in milliseconds and are added to the stored times: 2000 moves the stop to
    // 08:00:02, and 61000 moves the trigger from 07:30:00 to 07:31:01.
    own.stopOffsetMs = 2000;
    own.triggerOffsetMs = 61000;
    env.dual[2] = {own, -1};
    EXPECT_EQ(times(),
              std::make_pair(std::string("  Stop        = 2024-05-06 08:00:02"),
                             std::string("  Trigger     = 2024-05-06 07:31:01")));
    // Not active: the partner's per-unit offsets.
    own.active = 0;
    stDualSamplingState partner;
    partner.unitNumber = 1;
    // Each pair holds the stop offset and then the trigger offset, one pair per unit. Unit number
    // 1 selects the second pair, so the stop moves by 5 seconds and the trigger by 7; the first
    // pair would leave both as stored.
    partner.unitOffsets = {{0, 0}, {5000, 7000}};
    // The second member links slot 2 to its partner in slot 9, whose own entry carries the master
    // mark instead of a link.
    env.dual[2] = {own, 9};
    env.dual[9] = {partner, kDualSamplingMaster};
    EXPECT_EQ(times(),
              std::make_pair(std::string("  Stop        = 2024-05-06 08:00:05"),
                             std::string("  Trigger     = 2024-05-06 07:30:07")));
    // A slot that is itself the master and not active has no partner to ask, so the stored stop
    // time is written unchanged.
    env.dual[2] = {own, kDualSamplingMaster};
    EXPECT_EQ(times().first, "  Stop        = 2024-05-06 08:00:00");
}

TEST(HeaderSections, WithoutSettingsNothingIsWritten) {
    CFileHeaderEx h(nullptr);
    SectionWriter w(h);
    // All writers run into one file, so a single heading written before the settings are tested
    // would show in the line list, even if the writer then returned false.
    const auto lines = w.Run([&] {
        EXPECT_FALSE(h.WriteDataSection());
        EXPECT_FALSE(h.WriteTimeSection());
        EXPECT_FALSE(h.WriteStrainSection());
        EXPECT_FALSE(h.WriteAmpSection());
        EXPECT_FALSE(h.WriteLogiPulSection());
        EXPECT_FALSE(h.WritePulseSection());
        EXPECT_FALSE(h.WriteLogicSection());
        EXPECT_FALSE(h.WriteMeasureSection());
        EXPECT_FALSE(h.WriteAlarmSection());
        EXPECT_FALSE(h.WriteTriggerSection());
        EXPECT_FALSE(h.WriteTimerSection());
        EXPECT_FALSE(h.WriteAnnotationSection());
        EXPECT_FALSE(h.WriteMarkSection());
        EXPECT_FALSE(h.WriteWaveformSection());
        EXPECT_FALSE(h.WriteXyAppSection());
        EXPECT_FALSE(h.WriteMemorySection());
        EXPECT_FALSE(h.WriteOptionSection());
        EXPECT_FALSE(h.WriteDcoSection());
        EXPECT_FALSE(h.WriteCalculationExSections(nullptr));
    });
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(h.WriteHeader(L"x.qzv", nullptr));
}

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

// Values of a written line as a reader of the quoting rule takes them.
std::vector<std::wstring> Values(const std::string& line) {
    // Widens the line byte by byte, which is right for the plain ASCII texts used in these tests.
    const std::wstring w(line.begin(), line.end());
    std::vector<std::wstring> values;
    // Both the equals sign and the commas are searched outside quotes only, so the ones that
    // belong to a text do not split it. A line without a free equals sign, such as a heading,
    // gives an empty list.
    size_t p = FindUnquoted(w, L'=');
    if (p == std::wstring::npos) return values;
    ++p;
    for (;;) {
        const size_t e = FindUnquoted(w, L',', p);
        std::wstring token = w.substr(p, e == std::wstring::npos ? std::wstring::npos : e - p);
        // Blanks are trimmed before the quotes are removed, so padding goes but blanks inside a
        // quoted text stay. A token of nothing but blanks becomes an empty value, which means that
        // a key with nothing behind it gives one empty string, not an empty list.
        const size_t b = token.find_first_not_of(L' ');
        const size_t t = token.find_last_not_of(L' ');
        values.push_back(UnquoteHeaderText(b == std::wstring::npos ? L"" : token.substr(b, t - b + 1)));
        if (e == std::wstring::npos) return values;
        p = e + 1;
    }
}

TEST(HeaderSections, FreeTextsWithCommasAndQuotesReadBackWhole) {
    CFakeHeaderEnvironment env;
    stHeaderTab tab;
    env.tabs[3] = tab;
    ParamPtr s = MakeModelSettings(ModelCases()[4]);  // KelmarPlus
    stDeviceSetting& rec = *s->GetRecord();
    // Holds each character that matters to the line format, a comma, quotes and an equals sign, so
    // a single text tests all the rules at once.
    const std::wstring tricky = L"Tank 2, \"north\" = on";
    GetChannelSettingPtr(rec, 0, 0)->annotation = tricky;
    GetChannelSettingPtr(rec, 0, 0)->scaling.unitText = L"m,s";
    GetChannelSettingPtr(rec, 0, 0)->calc.unitText = L"\"x\"";
    rec.markSetting.messages[0] = L"a,b";
    rec.dataPath = L"\\SD1\\Run, 1";
    rec.output.secondPath = L"C:\\Out\\wave,1.qzv";
    rec.currentPath = L"\\SD1\\Current, \"A\"";
    rec.versionMain = L"1.70";
    s->calcChannels[0].scaling.unitText = L"N, m";
    CFileHeaderExKelmarPlus h(s.get());
    SectionWriter w(h);
    // Returns the first line that starts with the prefix, or an empty string, for which Values
    // gives an empty list. The blank at the end of "  CHU1-1 " keeps CHU1-10 from matching.
    auto find = [](const std::vector<std::string>& lines, const std::string& prefix) {
        for (const std::string& l : lines)
            if (l.rfind(prefix, 0) == 0) return l;
        return std::string();
    };
    EXPECT_EQ(Values(find(w.Run([&] { h.WriteAnnotationSection(); }), "  CHU1-1 ")),
              (std::vector<std::wstring>{tricky}));
    EXPECT_EQ(Values(find(w.Run([&] { h.WriteScaleSection(); }), "  CHU1-1 ")).back(), L"m,s");
    EXPECT_EQ(Values(find(w.Run([&] { h.WriteCalculationSection(); }), "  CHU1-1 ")).back(), L"\"x\"");
    EXPECT_EQ(Values(find(w.Run([&] { h.WriteMarkSection(); }), "  UserMark1")),
              (std::vector<std::wstring>{L"a,b"}));
    const auto memory = w.Run([&] { h.WriteMemorySection(); });
    EXPECT_EQ(Values(find(memory, "  Destination")), (std::vector<std::wstring>{rec.dataPath}));
    EXPECT_EQ(Values(find(w.Run([&] { h.WriteDcoSection(); }), "  FileName")),
              (std::vector<std::wstring>{rec.output.secondPath}));
    // The first match lies in the main block, where the unit text is the eighth value, index 7,
    // just ahead of the three colour numbers. Counting only works if the comma in "N, m" is not
    // taken as a separator.
    EXPECT_EQ(Values(find(w.Run([&] { h.WriteCalculationExSections(nullptr); }), "  NO1")).at(7), L"N, m");
    stHeaderTab dualTab;
    dualTab.currentChannel = 0;
    dualTab.channels.push_back(stHeaderTabChannel{-1, 4});
    // Without a connected logger the dual-sampling section consists of its heading alone, and
    // there would be no path line to read back.
    env.connections[4] = 1;
    EXPECT_EQ(Values(find(w.Run([&] { h.WriteDualSamplingSection(&dualTab); }), "  CurrentFilePath")),
              (std::vector<std::wstring>{rec.currentPath}));
}

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

TEST(HeaderSections, LayoutRecordOfRecordedData) {
    // A layout that nobody has filled in must already be consistent: no units, channels or
    // columns, every unit code at -1, and model 4 as the starting value. Code that fills it only
    // in part relies on these defaults.
    const stHeaderLayout layout;
    EXPECT_EQ(layout.info.modelId, 4);
    EXPECT_EQ(layout.info.unitCount, 0);
    EXPECT_EQ(layout.info.channelCount, 0);
    for (int32_t code : layout.unitCodes) EXPECT_EQ(code, -1);
    EXPECT_TRUE(layout.columns.empty());
    EXPECT_EQ(layout.count, 0);
}

}  // namespace
}  // namespace kx::test
