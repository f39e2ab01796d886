/*
 * Builds settings objects with fixed but varied values, reads settings back from a file, and picks
 * lines out of written header bytes. A model case goes through MakeModelSettings, which lays out
 * the units and then lets FillSettings give each channel its values according to the unit's type.
 * The values depend on indices and constants alone, so a case gives the same settings on each run;
 * changing one can change the bytes that the golden files are compared with. Reading with a codec
 * takes the separator and decimal mark from the program's globals, which CCsvProgramSettings swaps
 * for the length of a scope.
 */
#include "fileheader/tests/HeaderFixtures.h"

#include <fstream>

#include <sstream>
#include "core/hub/DataEx.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace kx::test {

// Gives the point in time as a signed file-time count. Parts of stSystemTime that are not set here
// keep their defaults.
int64_t Ticks(int year, int month, int day, int hour, int minute, int second) {
    stSystemTime st;
    st.year = static_cast<uint16_t>(year);
    st.month = static_cast<uint16_t>(month);
    st.day = static_cast<uint16_t>(day);
    st.hour = static_cast<uint16_t>(hour);
    st.minute = static_cast<uint16_t>(minute);
    st.second = static_cast<uint16_t>(second);
    stFileTime ft;
    SystemTimeToFileTimeKx(st, ft);
    return static_cast<int64_t>(ft.value);
}

// Each wide character is cut to one char, so the text survives only if it is plain ASCII; this is
// no UTF-8 conversion.
std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

namespace {

// Most values follow the channel's place in its unit and repeat every ten channels, while flat,
// the number across units, keeps spans and annotations distinct. With c = 11 and flat = 11, i is
// 1: the range is 12, the span 10011 to -10011 and the annotation "Channel 12".
void FillAnalog(stChannelSetting& ch, int32_t unitType, int c, int flat) {
    static const int32_t kPlain[] = {3, 9, 1, 0, 3, 3, 2, 1, 3, 0};
    static const int32_t kDcb[] = {15, 16, 17, 0, 3, 1, 0, 0, 0, 0};
    static const int32_t kCha[] = {22, 18, 19, 2, 20, 21, 0, 0, 0, 0};
    const int i = c % 10;
    // Unit types 8 and 7 have input types of their own; other types share the plain list. The
    // lists hold ten entries each, which is why i must stay below ten.
    ch.inputType = unitType == 8 ? kDcb[i] : (unitType == 7 ? kCha[i] : kPlain[i]);
    ch.range = 11 + i;
    ch.filter = 1 + (i % 3);
    ch.hpf = 2;
    ch.tempInput = i % 2 == 0 ? 110 : 142;
    ch.tempRange = 144 + (i % 3);
    // Runs from -5 to 4, so negative, zero and positive values all occur once a unit has ten
    // channels.
    ch.autoZeroPoint = static_cast<int16_t>(-5 + i);
    ch.color = stRgb{255, 128, static_cast<uint8_t>(8 * i)};
    ch.colorFlag = static_cast<uint8_t>(i % 2 == 0 ? 1 : 0xFF);
    ch.span[0] = 10000 + flat;
    ch.span[1] = -10000 - flat;
    ch.tempSpan[0] = 2000;
    ch.tempSpan[1] = -200;
    ch.scalingFunction = 1 + (i % 2);
    ch.scaling = stScaleSpan{1000, -1000, 500, -500, 2, L"kPa", i == 3 ? 2 : 1};
    ch.calc = stCalcSetting{2, {0, 1, 2, 3}, {300, -300}, 1, L"V"};
    // Channels with i equal to 1 get a different last value here, as those with i equal to 3 do in
    // the scaling above, so that a row differs from its neighbours in more than its numbers.
    ch.alarm = stAlarmCondition{2, 100, 200, -200, 300, 400, -400, i == 1 ? 12 : 3};
    ch.trig[0] = stTrigCondition{i == 2 ? 6 : 4, 10, 20, -20, 30, 40, -40};
    ch.trig[1] = stTrigCondition{3, -10, 0, 0, 0, 0, 0};
    ch.annotation = L"Channel " + std::to_wstring(flat + 1);
    ch.sensor.bridgeType = 1;
    ch.sensor.wireCount = 2;
    ch.sensor.gageResistance = 119.7;
    ch.sensor.polarity = 2;
    ch.sensor.bridgePower = 1;
    ch.sensor.bridgeVoltage = 3;
    ch.sensor.calcInput.value = 32766;
    ch.sensor.calcInput.coefficient = 10000;
    ch.sensor.rated.ratedCapacity = 500;
    ch.sensor.rated.ratedCapacityUnit = 2;
    ch.sensor.rated.ratedOutput = 2000;
    ch.sensor.rated.ratedOutputUnit = 1;
    ch.sensor.rated.ratedWord = i == 1 ? 2 : 0;
    ch.tedsFlag = i == 1 ? 1 : 0;
    ch.sensitivity = 12345;
    ch.appliedCurrent = 4;
    ch.mic = stMicSetting{1, 10000, 6, 5000, 1, 250};
    ch.xyPositionA.Set(1.5 * i);
    ch.vernier.Set(1000 + 10 * static_cast<uint32_t>(i));
}

// Pulse and logic values are both filled, whatever mode the unit is in, since the mode is not
// passed in. For c = 3 the pulse function is 1, the slope 1, the pulse filter 3 and the logic
// filter 3.
void FillLogicPulse(stChannelSetting& ch, int c) {
    ch.pulseFunction = c % 4 == 3 ? 1 : (c % 2 == 0 ? 26 : 24);
    ch.pulseSlope = 1 + (c % 3);
    static const int32_t kPulseFilters[] = {1, 5, 11, 3};
    static const int32_t kLogicFilters[] = {3, 11, 2};
    ch.pulseFilter = kPulseFilters[c % 4];
    ch.logicFilter = kLogicFilters[c % 3];
    ch.revolutionCount = 60 + c;
    ch.pulseColor = stRgb{static_cast<uint8_t>(16 * c), 64, 255};
    ch.logicColor = stRgb{0, static_cast<uint8_t>(8 * c), 128};
    ch.pulseSpan[0] = 5000 + c;
    ch.pulseSpan[1] = 0;
    ch.pulseScalingFunction = 2;
    ch.pulseScaling = stScaleSpan{1000, 0, 10, 0, 0, L"rpm", 1};
    ch.pulseAlarm = stAlarmCondition{3, 5, 6, 7, 0, 0, 0, 2};
    ch.logicAlarm = stAlarmCondition{c % 2 == 0 ? 2 : 3, 0, 0, 0, 0, 0, 0, c + 1};
    ch.pulseTrig[0] = stTrigCondition{6, 1, 2, 3, 0, 0, 0};
    ch.pulseTrig[1] = stTrigCondition{2, 4, 5, 6, 0, 0, 0};
    ch.logicTrig[0] = 2 + (c % 3);
    ch.logicTrig[1] = 3;
    // The comma and the double quotes are characters with a meaning in comma-separated text, so
    // this annotation exercises more than a plain word would.
    ch.pulseAnnotation = L"Pulse, \"" + std::to_wstring(c + 1) + L"\"";
    ch.logicAnnotation = L"Logic " + std::to_wstring(c + 1);
}

}  // namespace

// Splits at CR LF up to and including "$EndHeader", so whatever follows that line is never taken
// for text lines. Empty lines are kept: "A\r\n\r\nB\r\n" gives "A", "" and "B".
std::vector<std::string> HeaderLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t p = 0;
    while (p < bytes.size()) {
        const size_t e = bytes.find("\r\n", p);
        // A last piece without its line end is dropped, not returned as a line.
        if (e == std::string::npos) break;
        lines.push_back(bytes.substr(p, e - p));
        p = e + 2;
        if (lines.back() == "$EndHeader") break;
    }
    return lines;
}

// Lines with "$$" and the closing "$EndHeader" are included too, as only the first character is
// tested.
std::vector<std::string> SectionLines(const std::string& bytes) {
    std::vector<std::string> sections;
    for (const std::string& l : HeaderLines(bytes))
        if (!l.empty() && l[0] == '$') sections.push_back(l);
    return sections;
}

// Returns the first line in the section that starts with the prefix, or an empty string; an empty
// section name searches the whole header. Lines that start with "$" only steer the search and are
// never returned. With the lines "$A", "x=1", "$$B", "y=2", "$C", "z=3", section "$A" finds prefix
// "y" but not "z".
std::string FindLine(const std::string& bytes, const std::string& section, const std::string& prefix) {
    bool inSection = section.empty();
    for (const std::string& l : HeaderLines(bytes)) {
        if (!l.empty() && l[0] == '$') {
            if (inSection && !section.empty()) {
                // A "$$" line does not end the section, so its rows still belong to the "$"
                // section above it; another "$" line ends it unless it repeats the same name.
                if (l != section && l.rfind("$$", 0) != 0) inSection = false;
            }
            if (l == section) inSection = true;
            continue;
        }
        if (inSection && l.rfind(prefix, 0) == 0) return l;
    }
    return std::string();
}

// The same moment on every call, so that a time written into a header does not change its bytes
// from run to run.
stHeaderClock FixedClock() {
    return {2024, 5, 6, 7, 8, 9, 120};
}

// The order matters: the golden tests take entries 1, 3 and 5 by index for the plain class, and
// the names become golden file names. New cases belong at the end.
const std::vector<ModelCase>& ModelCases() {
    static const std::vector<ModelCase> cases = {
        {"Arvex", 1, L"1.10"},
        {"Hovra", 3, L"1.20"},
        {"Istel", 7, L"1.30"},
        {"Kelmar", 4, L"1.60"},
        {"KelmarPlus", 4, L"1.70"},
        {"Bortz", 5, L"1.00"},
        {"Cimra", 10, L"1.02"},
        {"Fenzu", 11, L"1.03"},
        {"Ermak", 6, L"1.60"},
        {"Lumsar", 9, L"1.05"},
    };
    return cases;
}

// The model code picks the unit layout, and for model 4 the firmware text does so as well. The
// record must exist before version and mode can be set, so Make comes before both.
ParamPtr MakeModelSettings(const ModelCase& c) {
    stDeviceInfo info;
    switch (c.model) {
        case 1:  // analog unit and the logic/pulse unit
            info = MakeInfo(1, {{2}, {4}}, 4, 4, 4);
            break;
        case 3:
        case 7:
            info = MakeInfo(c.model, {{c.model == 3 ? 1 : 2}, {4}}, 4, 3, 3);
            break;
        case 4:
            // This is the only layout with a unit of type 7, and so the only one that uses that
            // type's input list in FillAnalog.
            if (c.firmware == L"1.70")
                info = MakeInfo(4, {{8}, {7}, {4, 2}}, 13, 3, 0);
            else
                info = MakeInfo(4, {{8}, {1}, {4, 3}}, 12, 0, 3);
            break;
        default:  // the modular models: analog unit and a pulse unit
            info = MakeInfo(c.model, {{2}, {4, 3}}, 4, 0, 4);
            break;
    }
    ParamPtr p = Make(info);
    p->GetRecord()->versionMain = c.firmware;
    // The two-unit loggers report the mode of their logic/pulse unit.
    if (c.model == 1 || c.model == 3 || c.model == 7)
        GetUnitSettingPtr(*p->GetRecord(), 1)->lpKind = c.model == 1 ? 2 : 3;
    FillSettings(*p);
    return p;
}

// Walks the units that the settings already have and never adds any, so the layout has to be
// complete before this call. The record's own values are the same for every model.
void FillSettings(CSettingParam& s) {
    stDeviceSetting& rec = *s.GetRecord();
    for (int u = 0; u < rec.unitCount; ++u) {
        stUnitSetting* unit = GetUnitSettingPtr(rec, u);
        if (unit == nullptr) continue;
        unit->detectionKind = 2;
        for (size_t c = 0; c < unit->channels.size(); ++c) {
            // Type 4 is the logic and pulse unit; its channels have no analog values set, and the
            // other units' channels no pulse or logic ones.
            if (unit->type == 4)
                FillLogicPulse(unit->channels[c], static_cast<int>(c));
            else
                FillAnalog(unit->channels[c],
                           unit->type,
                           static_cast<int>(c),
                           unit->firstChannel + static_cast<int>(c));
        }
        if (!unit->channels.empty()) unit->channels[0].outputValue = 2;
    }
    rec.shrink = 12;
    rec.versionSys = L"2.00";
    rec.versionOs = L"3.00";
    rec.byteOrder = 2;
    rec.setupConverted = 1;
    rec.samplingIndex = 12;
    rec.dataPulses = 15;
    rec.externalSampling = 1;
    rec.externalFilter = 2;
    rec.tempUnit = 1;
    rec.counts = 1234;
    rec.triggerPosition = 56;
    rec.startTime = Ticks(2024, 5, 6, 7, 0, 0);
    rec.stopTime = Ticks(2024, 5, 6, 8, 0, 0);
    rec.timeValue = Ticks(2024, 5, 6, 7, 30, 0);
    rec.strainUnit = 1;
    rec.alarmMode = 1;
    rec.alarmCombination = 3;
    rec.trigRepeat = 2;
    rec.trigRepeatTime = -3725;
    rec.repeatMode = 1;
    rec.preTrigger = 10;
    rec.preTriggerMode = 2;
    rec.trigSource[0].source = 2;
    rec.trigSource[0].dateTime.value = static_cast<uint64_t>(Ticks(2024, 1, 2, 3, 4, 5));
    // 1 January 1601 is day zero of Windows file times, so the value carries only the time of day,
    // 06:07:08.
    rec.trigSource[0].timeOfDay.value = static_cast<uint64_t>(Ticks(1601, 1, 1, 6, 7, 8));
    rec.trigSource[0].timeValue = 3661;
    rec.trigSource[0].weekday = 0x85;
    rec.trigSource[0].alarmTarget = 12;
    rec.trigSource[1].source = 7;
    rec.trigCombination[0] = 2;
    rec.trigCombination[1] = 3;
    rec.trigDateRepeat[0] = 4;
    rec.timerMode = 2;
    rec.timer[0].date.SetValue(Ticks(2024, 5, 7, 9, 0, 0));
    rec.timer[0].time.SetValue(Ticks(1601, 1, 1, 9, 30, 0));
    rec.timer[0].minutes.SetValue(125);
    rec.timer[1].date.SetValue(Ticks(2024, 5, 8, 9, 0, 0));
    rec.markSetting.markStart = 2;
    rec.markSetting.markTrig = 1;
    rec.markSetting.markAlarm = 2;
    rec.markSetting.messages[0] = L"Start";
    rec.markSetting.messages[1] = L"Valve, open";
    rec.markSetting.messages[2] = L"A text of thirty-one characters";
    // All four pairs share x channel 0 and differ in y, and the first two also each carry one
    // value that the rest do not.
    for (int p = 0; p < 4; ++p) {
        rec.xyPair[p].xChannel = 0;
        rec.xyPair[p].yChannel = p;
        rec.xyPair[p].trace = p == 0 ? 2 : 1;
        rec.xyPair[p].pairWord = p == 1 ? 2 : 1;
        rec.xyPair[p].color = stRgb{255, 0, 128};
    }
    rec.xyOrigin = 1;
    rec.xyPenDown = 1;
    // The Cimra and Fenzu lists: the last entry carries an alarm column.
    if (!rec.calcList.empty()) rec.calcList.back().function = 2;
    rec.slotNumber = 3;
    // One calculation channel is enabled and filled, the other is switched off and otherwise left
    // at its defaults, so both states occur.
    s.calcChannels.resize(2);
    s.calcChannels[0].enabled = 1;
    s.calcChannels[0].targetUnit = 0;
    s.calcChannels[0].targetChannel = 1;
    s.calcChannels[0].scaling.scaleHigh = 100;
    s.calcChannels[0].scaling.scaleLow = -100;
    s.calcChannels[0].scaling.unitText = L"Pa";
    s.calcChannels[0].color = stRgb{255, 0, 0};
    s.calcChannels[0].operands.push_back(stCalcOperand{0, 2, 3, 4, 0.5});
    s.calcChannels[1].enabled = 0;
}

// The old codes are saved in the initialiser list, before the body overwrites them; the new ones
// hold for as long as the object lives.
CCsvProgramSettings::CCsvProgramSettings(int separator, int decimalMark, int language)
    : m_separator(g_nCsvDelimiter.load()),
      m_decimalMark(g_nDecimalMark.load()),
      m_language(g_nLanguageType.load()) {
    g_nCsvDelimiter = separator;
    g_nDecimalMark = decimalMark;
    g_nLanguageType = language;
}

// Runs on an early return from a failed ASSERT as well, so changed codes do not reach the next
// test. Nested objects must end in reverse order, as locals do.
CCsvProgramSettings::~CCsvProgramSettings() {
    g_nCsvDelimiter = m_separator;
    g_nDecimalMark = m_decimalMark;
    g_nLanguageType = m_language;
}

namespace {
// Takes the place of the code page codec on other platforms. It can carry Japanese text too, but
// in other bytes: a kanji usually takes three bytes in UTF-8 and two in code page 932.
class CUtf8Codec : public IAnsiCodec {
public:
    void AppendAnsi(std::wstring_view text, std::string& out) const override { out += WideToUtf8(text); }
    std::wstring FromAnsi(std::string_view bytes) const override { return Utf8ToWide(bytes); }
};
}  // namespace

// The encoded bytes depend on the platform, so tests should write and read with this same codec
// and not compare against fixed bytes.
std::unique_ptr<IAnsiCodec> JapaneseCapableCodec() {
#ifdef _WIN32
    return CreateCodePageCodec(932);
#else
    return std::make_unique<CUtf8Codec>();
#endif
}

// Without a codec the program's own function does the work. With one, the same steps are taken
// here so that the codec can be set: a first header object identifies the file, the result creates
// the settings, and a second object of the model's class reads them. Null means failure; error is
// filled only when one of the two reads fails, not when no settings can be created.
ParamPtr ReadSettingsFromFile(const std::wstring& path, const IAnsiCodec* codec, std::wstring* error) {
    if (codec == nullptr) return ParamPtr(CreateSettingParamFromFile(path, 0, error));
    stDeviceInfo info;
    info.csvSeparator = g_nCsvDelimiter.load();
    info.decimalMark = g_nDecimalMark.load();
    CFileHeaderEx identification(nullptr);
    identification.SetAnsiCodec(codec);
    identification.SetOpenRetryDelay(0);
    // In read mode 0 a CSV file with the wrong separator or decimal mark is refused without
    // showing a message.
    identification.m_readMode = 0;
    if (!identification.ReadDeviceInfo(path, info)) {
        if (error) *error = identification.GetReadError();
        return nullptr;
    }
    ParamPtr settings(CSettingParam::Factory(info));
    if (!settings) return nullptr;
    // Joins two 32-bit words, infoWord5 being the upper half. The casts to uint32_t stop a
    // negative low word from filling the upper half with ones: words 0 and -1 give 4294967295,
    // while -1 and -5 give -5.
    settings->GetRecord()->startFraction =
        static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(info.infoWord5)) << 32) |
                             static_cast<uint32_t>(info.infoWord4));
    std::unique_ptr<CFileHeaderEx> header(CFileHeaderEx::CreateForModel(settings.get()));
    // Codec, delay and mode belong to one object, so they are set again for the second.
    header->SetAnsiCodec(codec);
    header->SetOpenRetryDelay(0);
    header->m_readMode = 0;
    if (!header->ReadSettings(path, settings.get())) {
        if (error) *error = header->GetReadError();
        return nullptr;
    }
    return settings;
}

// The settings stay the caller's. With no retry delay, a file that fails to open does not hold up
// the test.
std::unique_ptr<CFileHeaderEx> MakeHeader(CSettingParam* settings) {
    std::unique_ptr<CFileHeaderEx> h(CFileHeaderEx::CreateForModel(settings));
    h->SetClock(&FixedClock);
    h->SetOpenRetryDelay(0);
    return h;
}

}  // namespace kx::test
