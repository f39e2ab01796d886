// Reading "$LogiPul", "$Pulse", "$Logic", "$Measure", "$Alarm", "$Trigger",
// "$Timer", "$Annotation", "$Mark", "$Waveform", "$$XYApp", "$Memory" and
// "$Dco" back into the settings.
#include <algorithm>

#include "core/util/TextUtil.h"
#include "core/values/ScalingCalc.h"
#include "core/values/TimeText.h"
#include "core/values/Value.h"
#include "fileheader/FileHeaderModels.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyReaders.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx;

namespace {

// Unit texts of scalings and calculations hold 8 bytes of the code page.
constexpr int kUnitTextBytes = 8;
// The largest pulse span a converted pulse scaling gives.
constexpr int64_t kPulseSpanLimit = 500000000;

// Turns a header text into the code of its table row. What a text without a row gives is settled
// by FindTableRowByText, not here.
int32_t CodeOf(std::wstring_view text, const VocabularyTable& table) {
    return FindTableRowByText(text, table).code;
}

// Header colours count in steps of 8: 31 becomes 248. Only the low byte is kept, so 32 wraps to 0.
// The product is unsigned, which gives negative and very large numbers a defined result.
uint8_t ColourByte(std::wstring_view token) {
    return static_cast<uint8_t>((static_cast<uint32_t>(HeaderInt(token)) * 8u) & 0xFFu);
}

// Pattern letters of logic alarms and trigger conditions; other letters
// repeat the one before (0 for the first).
int32_t PatternMode(wchar_t c, int32_t previous) {
    // Only capital letters are known. "HL-X" gives 2, 3, 3, 1, since the dash repeats the mode
    // before it.
    switch (c) {
        case L'H':
            return 2;
        case L'L':
            return 3;
        case L'X':
            return 1;
        default:
            return previous;
    }
}

// The mode of a single letter: 0 for any other one.
int32_t LetterMode(std::wstring_view token) {
    // With 0 as the mode before, an unknown letter has nothing to repeat. An empty token gives 0
    // without looking at its first character.
    return token.empty() ? 0 : PatternMode(token.front(), 0);
}

// A unit text: quotes removed and trimmed, cut to the bytes its field holds.
std::wstring UnitText(std::wstring_view token, bool ascii) {
    // The cut comes last, so that the byte limit applies to the text as it is stored, after
    // trimming and any conversion.
    std::wstring text(TrimHeaderText(HeaderFreeText(token)));
    if (ascii) text = UnitTextToAscii(text);
    return TruncateMultiByte(text, kUnitTextBytes);
}

// The seconds of a duration written "%c%04d:%02d:%02d": a "-" before the hours is its sign.
int64_t SignedHms(std::wstring_view token) {
    // The sign is taken off before ParseHmsText sees the text: "-0001:30:00" is parsed as 5400
    // seconds and returned as -5400.
    std::wstring text(TrimHeaderText(RemoveHeaderQuotes(token)));
    bool negative = false;
    if (!text.empty() && (text.front() == L'-' || text.front() == L'+')) {
        negative = text.front() == L'-';
        text.erase(0, 1);
    }
    int64_t seconds = 0;
    ParseHmsText(text, seconds);
    return negative ? -seconds : seconds;
}

}  // namespace

// ---- "$LogiPul" ----

bool CFileHeaderEx::ReadLogicPulseFunction(std::wstring_view line) {
    // One token belongs to each unit, in unit order. A line with fewer tokens than units leaves
    // the remaining units as they were.
    if (m_settings == nullptr) return false;
    CHeaderTokens tokens = Tokens(line);
    for (int u = 0; u < m_settings->UnitCount(); ++u) {
        const int32_t code = CodeOf(tokens.Next(), LogicPulseTable);
        if (stUnitSetting* unit = GetUnitSettingPtr(WritableRecord(), u)) unit->lpKind = code;
        if (tokens.Last()) break;
    }
    // The mode of a unit decides where logic and pulse channels lie, so positions found earlier
    // are dropped.
    InvalidatePositions();
    return true;
}

// Only the first token counts and it goes to unit 1, the unit under which the plain pulse columns
// are also filed.
bool CFileHeaderExArvex::ReadLogicPulseFunction(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CHeaderTokens tokens = Tokens(line);
    const int32_t code = CodeOf(tokens.Next(), LogicPulseTable);
    if (stUnitSetting* unit = GetUnitSettingPtr(WritableRecord(), 1)) unit->lpKind = code;
    InvalidatePositions();
    return true;
}

// As for Arvex, one token sets the mode of unit 1 and the others are not looked at.
bool CFileHeaderExHovra::ReadLogicPulseFunction(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CHeaderTokens tokens = Tokens(line);
    const int32_t code = CodeOf(tokens.Next(), LogicPulseTable);
    if (stUnitSetting* unit = GetUnitSettingPtr(WritableRecord(), 1)) unit->lpKind = code;
    InvalidatePositions();
    return true;
}

bool CFileHeaderExBortz::ReadLogicPulseFunction(std::wstring_view) {
    // The identification pass read it; the settings were built from it.
    return true;
}

// ---- "$Pulse" ----

namespace {

// Collects the fields of a line before anything is stored. The two given flags separate a colour
// or revolution count that was read from one left at its default, which must not overwrite the
// channel.
struct PulseLine {
    int32_t function = 0;
    int32_t slope = 0;
    int32_t filter = 0;
    stRgb colour;
    bool colourGiven = false;
    int32_t revolutions = 0;
    bool revolutionsGiven = false;
};

// Writes only the fields the line had. If the position has no channel the whole line is dropped
// without an error.
void StorePulseLine(CSettingParam& s, const stChannelPos& pos, const PulseLine& v, bool function, bool slope,
                    bool filter) {
    stChannelSetting* ch = GetChannelSettingPtr(*s.GetRecord(), pos.unit, pos.channel);
    if (ch == nullptr) return;
    if (function) s.SetPulseFunctionAt(pos.unit, pos.channel, v.function);
    if (slope) ch->pulseSlope = v.slope;
    if (filter) s.SetPulseFilterAt(pos.unit, pos.channel, v.filter);
    if (v.colourGiven) ch->pulseColor = v.colour;
    if (v.revolutionsGiven) ch->revolutionCount = v.revolutions;
}

}  // namespace

// The fields after the name are function, slope, filter, three colour parts, one field that is
// passed over, and the revolution count. A name that is not a pulse returns false and changes
// nothing.
bool CFileHeaderEx::ReadPulseLine(std::wstring_view line) {
    CHeaderTokens tokens = Tokens(line);
    int p = 0;
    if (!ParseCsvPulseName(tokens.Next(), p)) return false;
    PulseLine v;
    int index = 1;
    bool function = false, slope = false, filter = false;
    do {
        const std::wstring_view t = tokens.Next();
        // The index counts every token, empty ones too, so the seventh field falls through to the
        // default and the revolutions stay at the eighth.
        switch (index++) {
            case 1:
                v.function = CodeOf(t, InputTypeTable);
                function = true;
                break;
            case 2:
                // Only the exact text "L" gives 2. Any other text, an empty one included, gives 1.
                v.slope = t == L"L" ? 2 : 1;
                slope = true;
                break;
            case 3:
                // The writers print the filter's own text ("Line", "10Hz"), not only Off and On.
                v.filter = CodeOf(t, FilterTable);
                filter = true;
                break;
            case 4:
                // Red and green take effect only if blue follows, because colourGiven is set
                // there. The parts 16, 0, 31 give 128, 0, 248.
                if (!t.empty()) v.colour.red = ColourByte(t);
                break;
            case 5:
                if (!t.empty()) v.colour.green = ColourByte(t);
                break;
            case 6:
                if (!t.empty()) {
                    v.colour.blue = ColourByte(t);
                    v.colourGiven = true;
                }
                break;
            case 8:
                // An empty field leaves the channel's revolution count alone instead of setting it
                // to 0.
                if (!t.empty()) {
                    v.revolutions = HeaderInt(t);
                    v.revolutionsGiven = true;
                }
                break;
            default:
                break;
        }
    } while (!tokens.Last());
    StorePulseLine(*m_settings, PulsePos(p), v, function, slope, filter);
    return true;
}

namespace {
// The pulse line of the modular models and of Istel: revolutions before the colour.
bool ReadModularPulseLine(CSettingParam& s, CHeaderTokens& tokens, const stChannelPos& pos,
                          int32_t highSlope) {
    // Takes tokens from which the caller has already read the pulse name, so index 1 is the
    // function. Up to the filter the fields match the plain pulse line, then the order changes.
    PulseLine v;
    int index = 1;
    bool function = false, slope = false, filter = false;
    do {
        const std::wstring_view t = tokens.Next();
        switch (index++) {
            case 1:
                v.function = CodeOf(t, InputTypeTable);
                function = true;
                break;
            case 2:
                // The caller gives the code for a high slope, and the low one is one above it: 1
                // and 2 for the modular models, 3 and 4 for Istel.
                v.slope = t == L"L" ? highSlope + 1 : highSlope;
                slope = true;
                break;
            case 3:
                v.filter = CodeOf(t, FilterTable);
                filter = true;
                break;
            case 4:
                if (!t.empty()) {
                    v.revolutions = HeaderInt(t);
                    v.revolutionsGiven = true;
                }
                break;
            case 5:
                // Unlike in the plain pulse line, empty colour fields are converted too, and the
                // colour counts as given once the line reaches its seventh field.
                v.colour.red = ColourByte(t);
                break;
            case 6:
                v.colour.green = ColourByte(t);
                break;
            case 7:
                v.colour.blue = ColourByte(t);
                v.colourGiven = true;
                break;
            default:
                break;
        }
    } while (!tokens.Last());
    StorePulseLine(s, pos, v, function, slope, filter);
    return true;
}
}  // namespace

bool CFileHeaderExBortz::ReadPulseLine(std::wstring_view line) {
    CHeaderTokens tokens = Tokens(line);
    int p = 0;
    if (!ParseCsvPulseName(tokens.Next(), p)) return false;
    return ReadModularPulseLine(*m_settings, tokens, PulsePos(p), 1);
}

bool CFileHeaderExIstel::ReadPulseLine(std::wstring_view line) {
    CHeaderTokens tokens = Tokens(line);
    int p = 0;
    if (!ParseCsvPulseName(tokens.Next(), p)) return false;
    // The slope codes of Istel start at 3, so "L" is stored as 4.
    return ReadModularPulseLine(*m_settings, tokens, PulsePos(p), 3);
}

// ---- "$Logic" ----

bool CFileHeaderEx::ReadLogicFilters(std::wstring_view line) {
    // The tokens belong to the logic channels in order from 0. An empty token ends the line with
    // false, but the filters stored before it stay.
    if (m_settings == nullptr) return false;
    CHeaderTokens tokens = Tokens(line);
    int k = 0;
    do {
        const std::wstring_view t = tokens.Next();
        if (t.empty()) return false;
        const stChannelPos& pos = LogicPos(k++);
        m_settings->SetLogicFilterAt(pos.unit, pos.channel, CodeOf(t, FilterTable));
    } while (!tokens.Last());
    return true;
}

// Every three tokens make one colour, and channel k is written only when its blue part arrives.
// Six tokens colour channels 0 and 1, and an unfinished group at the end is dropped.
bool CFileHeaderEx::ReadLogicColours(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CHeaderTokens tokens = Tokens(line);
    int k = 0, i = 0;
    stRgb colour;
    do {
        const std::wstring_view t = tokens.Next();
        // Unlike in the filter line, an empty token is a normal end here.
        if (t.empty()) return true;
        switch (i++ % 3) {
            case 0:
                colour.red = ColourByte(t);
                break;
            case 1:
                colour.green = ColourByte(t);
                break;
            default:
                colour.blue = ColourByte(t);
                if (stChannelSetting* ch = LogicChannel(k)) ch->logicColor = colour;
                ++k;
                break;
        }
    } while (!tokens.Last());
    return true;
}

// Accepts the line without using it. The modular models have a version that reads it channel by
// channel.
bool CFileHeaderEx::ReadLogicLine(std::wstring_view) {
    return true;
}

// Holds for one channel what the plain models spread over a filter line and a colour line.
bool CFileHeaderExBortz::ReadLogicLine(std::wstring_view line) {
    CHeaderTokens tokens = Tokens(line);
    int k = 0;
    if (!ParseCsvLogicName(tokens.Next(), k)) return false;
    const std::wstring_view filter = tokens.Next();
    const stChannelPos& pos = LogicPos(k);
    m_settings->SetLogicFilterAt(pos.unit, pos.channel, CodeOf(filter, FilterTable));
    // The logic channel shares its colour with the pulse channel of the same number.
    stRgb colour;
    // Next is called for each part even if its token is empty, which keeps the later parts in
    // place. The colour is stored only if blue is given.
    if (const std::wstring_view t = tokens.Next(); !t.empty()) colour.red = ColourByte(t);
    if (const std::wstring_view t = tokens.Next(); !t.empty()) colour.green = ColourByte(t);
    if (const std::wstring_view t = tokens.Next(); !t.empty()) {
        colour.blue = ColourByte(t);
        if (stChannelSetting* ch = PulseChannel(k)) ch->pulseColor = colour;
    }
    return true;
}

// ---- "$Measure" ----

bool CFileHeaderEx::ReadSpanLine(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CHeaderTokens tokens = Tokens(line);
    const std::wstring designator(tokens.Next());
    int n = 0;
    bool pulse = false;
    if (!ParseCsvChannelName(designator, n)) {
        if (!ParseCsvPulseName(designator, n)) return false;
        pulse = true;
    }
    int32_t values[4] = {};
    int given = 0;
    while (given < 4 && !tokens.Last()) values[given++] = HeaderInt(tokens.Next());
    // Fewer than two numbers leave the channel untouched.
    if (given >= 2) {
        stChannelSetting* ch = pulse ? PulseChannel(n) : AnalogChannel(n);
        if (ch == nullptr) return true;
        if (pulse) {
            // The line gives the upper end first and the array holds the lower end first: "100,0"
            // is stored as 0 and 100.
            ch->pulseSpan[0] = values[1];
            ch->pulseSpan[1] = values[0];
            return true;
        }
        ch->span[0] = values[1];
        ch->span[1] = values[0];
        // Works on the channel's stored span, so both ends must be written before the call.
        ScalingCalc(static_cast<ISettingParam*>(m_settings)).ConvertSpan(n);
    }
    if (given >= 4 && !pulse)
        if (stChannelSetting* ch = AnalogChannel(n)) {
            // The second pair is turned round in the same way. A pulse has no such span.
            ch->tempSpan[0] = values[3];
            ch->tempSpan[1] = values[2];
        }
    return true;
}

namespace {
// The scaling line: function, then the record with its unit text; the full
// form also gives the sensor unit texts and the vibration kind.
bool ReadScaling(CFileHeaderEx& header, CSettingParam& s, bool full, kx::CHeaderTokens tokens) {
    int flat = 0;
    if (!header.ParseCsvChannelName(tokens.Next(), flat)) return false;
    const stChannelPos& pos = header.AnalogPos(flat);
    // The switch is stored at once, so it takes effect even if the rest of the line is too short
    // to give a scaling.
    s.SetScalingFunction(pos.unit, pos.channel, CodeOf(tokens.Next(), OffOnTable));
    // The kind of vibration is the record's last field; a line without it keeps it.
    stScaleSpan record = s.ChannelAt(pos.unit, pos.channel).scaling;
    int32_t numbers[5] = {};
    int given = 0;
    while (given < 5 && !tokens.Last()) numbers[given++] = HeaderInt(tokens.Next());
    // All five numbers and a unit text after them are needed. Otherwise the scaling stays as it
    // was, never half replaced.
    if (given < 5 || tokens.Last()) return true;
    record.inputLow = numbers[0];
    record.inputHigh = numbers[1];
    record.scaleLow = numbers[2];
    record.scaleHigh = numbers[3];
    record.decimals = numbers[4];
    const std::wstring converted =
        UnitTextToAscii(std::wstring(TrimHeaderText(HeaderFreeText(tokens.Next()))));
    // The scaling holds the shortened text, while the sensor texts below get the whole converted
    // one.
    record.unitText = TruncateMultiByte(converted, kUnitTextBytes);
    s.SetScalingAt(pos.unit, pos.channel, record);
    if (!full) return true;
    if (stChannelSetting* ch = GetChannelSettingPtr(*s.GetRecord(), pos.unit, pos.channel)) {
        ch->sensorText[0] = ch->sensorText[1] = converted;
        // Has to follow SetScalingAt: the record passed there still carries the old kind and would
        // overwrite a new one set earlier.
        if (!tokens.Last()) ch->scaling.flag = CodeOf(tokens.Next(), VibrationKindTable);
    }
    return true;
}
}  // namespace

bool CFileHeaderEx::ReadScaleLine(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    return ReadScaling(*this, *m_settings, true, Tokens(line));
}

// The short form: sensor texts and the kind of vibration are left alone, even if the line has more
// fields.
bool CFileHeaderExArvex::ReadScaleLine(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    return ReadScaling(*this, *m_settings, false, Tokens(line));
}

bool CFileHeaderExHovra::ReadScaleLine(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    return ReadScaling(*this, *m_settings, false, Tokens(line));
}

namespace {
// Reads a pulse scaling and, if converting is set, adjusts the pulse span to it. The line needs
// four numbers and a unit text. If it is shorter, only the switch is stored.
bool ReadPulseScaling(CFileHeaderEx& header, CSettingParam& s, kx::CHeaderTokens tokens, bool converting) {
    int p = 0;
    if (!header.ParseCsvPulseName(tokens.Next(), p)) return false;
    const int32_t function = CodeOf(tokens.Next(), OffOnTable);
    const stChannelPos& pos = header.PulsePos(p);
    stChannelSetting* ch = header.PulseChannel(p);
    if (ch != nullptr) ch->pulseScalingFunction = function;
    stScaleSpan record;
    // The line has no field for the decimals: a pulse scaling is given 4.
    record.decimals = 4;
    int32_t numbers[4] = {};
    int given = 0;
    while (given < 4 && !tokens.Last()) numbers[given++] = HeaderInt(tokens.Next());
    if (given < 4 || tokens.Last()) return true;
    record.inputLow = numbers[0];
    record.inputHigh = numbers[1];
    record.scaleLow = numbers[2];
    record.scaleHigh = numbers[3];
    // The unit text is not converted to ASCII here, unlike that of an analog scaling.
    record.unitText = UnitText(tokens.Next(), false);
    s.SetPulseScalingAt(pos.unit, pos.channel, record);
    // The writers divided the pulse span by the scaling ratio: multiply it back.
    // A scaling whose input value is 0 has no ratio; the span then stays as read.
    if (converting && function == kSwitchOn && record.inputHigh != 0 && ch != nullptr) {
        // Calculates from the settings, so the new scaling has to be stored before the ratio is
        // applied.
        stValue value(&s);
        const auto limit = [&](int32_t e) {
            return static_cast<int32_t>(
                std::clamp<int64_t>(value.LimitByRatio(p, e, kPulseSpanLimit), -2147483647 - 1, 2147483647));
        };
        // The span line must have been read before this one: ReadSpanLine stores its numbers as
        // they stand and would undo the conversion if it came later.
        ch->pulseSpan[0] = limit(ch->pulseSpan[0]);
        ch->pulseSpan[1] = limit(ch->pulseSpan[1]);
    }
    return true;
}
}  // namespace

// The span stays as read in this class and in Istel. Arvex and Hovra pass true and multiply it by
// the ratio.
bool CFileHeaderEx::ReadPulseScaleLine(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    return ReadPulseScaling(*this, *m_settings, Tokens(line), false);
}

bool CFileHeaderExArvex::ReadPulseScaleLine(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    return ReadPulseScaling(*this, *m_settings, Tokens(line), true);
}

bool CFileHeaderExHovra::ReadPulseScaleLine(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    return ReadPulseScaling(*this, *m_settings, Tokens(line), true);
}

bool CFileHeaderExIstel::ReadPulseScaleLine(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    return ReadPulseScaling(*this, *m_settings, Tokens(line), false);
}

// Builds the whole calculation in a local record and stores it only after the ninth field, so a
// short line leaves the channel's calculation unchanged.
bool CFileHeaderEx::ReadCalculationLine(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CHeaderTokens tokens = Tokens(line);
    int flat = 0;
    if (!ParseCsvChannelName(tokens.Next(), flat)) return false;
    stCalcSetting calc;
    calc.function = 0;
    int index = 1;
    bool complete = false;
    do {
        const std::wstring_view t = tokens.Next();
        switch (index++) {
            case 1:
                calc.function = CodeOf(t, OffOnTable);
                break;
            case 2:
                ParseOperandRef(t, calc.operand[0]);
                break;
            case 3: {
                const std::wstring upper = UpperHeaderText(t);
                // The value is the index of the operator in its table, preset to 1, so an unknown
                // text counts as row 1.
                calc.operand[2] = 1;
                for (int32_t r = 0; r < 5; ++r)
                    if (CalcOperatorTable[static_cast<size_t>(r)].Text() == upper) calc.operand[2] = r;
                break;
            }
            case 4:
                ParseOperandRef(t, calc.operand[1]);
                break;
            case 5: {
                const std::wstring upper = UpperHeaderText(t);
                // Works like the operator, but an unknown factor counts as row 3.
                calc.operand[3] = 3;
                for (int32_t r = 0; r < 6; ++r)
                    if (CalcFactorTable[static_cast<size_t>(r)].Text() == upper) calc.operand[3] = r;
                break;
            }
            case 6:
                // The two constants arrive in reverse: the sixth field goes to index 1 and the
                // seventh to index 0.
                calc.constant[1] = HeaderInt(t);
                break;
            case 7:
                calc.constant[0] = HeaderInt(t);
                break;
            case 8:
                calc.calcWord = HeaderInt(t);
                break;
            case 9:
                // A unit text keeps its letters' case: "mV" is not "MV".
                calc.unitText = UnitText(t, false);
                // Also ends the loop, so anything after the unit text is ignored.
                complete = true;
                break;
            default:
                break;
        }
    } while (!tokens.Last() && !complete);
    if (!complete) return true;
    const stChannelPos& pos = AnalogPos(flat);
    m_settings->SetCalcSettingAt(pos.unit, pos.channel, calc);
    return true;
}

bool CFileHeaderEx::ReadSetupLine(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CHeaderTokens tokens = Tokens(line);
    int flat = 0;
    if (!ParseCsvChannelName(tokens.Next(), flat)) return false;
    int32_t v[6] = {};
    for (int i = 1; i <= 5 && !tokens.Last(); ++i) v[i] = HeaderInt(tokens.Next());
    if (stChannelSetting* ch = AnalogChannel(flat)) {
        // The first two fields change places: 1, 2, 3, 4, 5 is stored as 2, 1, 3, 4, 5. Fields the
        // line does not have are stored as 0.
        ch->setupBlock[0] = v[2];
        ch->setupBlock[1] = v[1];
        ch->setupBlock[2] = v[3];
        ch->setupBlock[3] = v[4];
        ch->setupBlock[4] = v[5];
    }
    return true;
}

// ---- "$Alarm" ----

bool CFileHeaderEx::ReadAlarmOutput(std::wstring_view token, int32_t& output) {
    output = HeaderInt(token);
    return true;
}

bool CFileHeaderExBortz::ReadAlarmOutput(std::wstring_view token, int32_t& output) {
    // Outputs 5 to 9 are those of the wireless units WL1 to WL5.
    output = HeaderInt(token);
    // Output 4 stays 4, 5 becomes 11 and 9 becomes 15. The upper bound keeps the addition from
    // overflowing.
    if (output > 4 && output <= 2147483647 - 6) output += 6;
    return true;
}

// The alarm is filled in a local copy and stored only if the line is complete. A short line
// returns true and the channel keeps its alarm.
bool CFileHeaderEx::ReadAlarmLine(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CHeaderTokens tokens = Tokens(line);
    int flat = 0;
    if (!ParseCsvChannelName(tokens.Next(), flat)) return false;
    stAlarmCondition a{1, 0, 0, 0, 0, 0, 0, 1};
    // The levels stand in the line in the order 1, 3, 2, 4, 6, 5. This list is what puts them in
    // the right members, so its order must not be tidied.
    if (!ReadAlarmFields(tokens, a, {&a.level1, &a.level3, &a.level2, &a.level4, &a.level6, &a.level5}))
        return true;
    if (stChannelSetting* ch = AnalogChannel(flat)) ch->alarm = a;
    return true;
}

// Reads the mode, then one number for each pointer in levels, then the output. It checks for the
// end before every token. On false the condition may be partly filled and must not be used.
bool CFileHeaderEx::ReadAlarmFields(kx::CHeaderTokens& tokens, stAlarmCondition& alarm,
                                    std::initializer_list<int32_t*> levels) {
    if (tokens.Last()) return false;
    alarm.mode = CodeOf(tokens.Next(), TriggerModeTable);
    for (int32_t* level : levels) {
        if (tokens.Last()) return false;
        *level = HeaderInt(tokens.Next());
    }
    if (tokens.Last()) return false;
    // Goes through ReadAlarmOutput so that the modular models' numbering of outputs applies to
    // these lines as well.
    ReadAlarmOutput(tokens.Next(), alarm.output);
    return true;
}

bool CFileHeaderEx::ReadPulseAlarmLine(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CHeaderTokens tokens = Tokens(line);
    int p = 0;
    if (!ParseCsvPulseName(tokens.Next(), p)) return false;
    stAlarmCondition a{1, 0, 0, 0, 0, 0, 0, 1};
    // A pulse has three levels, given in the order 1, 3, 2.
    if (!ReadAlarmFields(tokens, a, {&a.level1, &a.level3, &a.level2})) return true;
    if (stChannelSetting* ch = PulseChannel(p)) ch->pulseAlarm = a;
    return true;
}

// One letter belongs to each logic channel. With three channels "HL-" gives the modes 2, 3, 3.
// Reading stops at the shorter of the pattern and the channel count, so the count has to be set
// before this line is read.
bool CFileHeaderEx::ReadAlarmPattern(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CHeaderTokens tokens = Tokens(line);
    const std::wstring_view pattern = tokens.Next();
    int32_t mode = 0;
    const int count = Record().logicChannelCount;
    for (int i = 0; i < count && static_cast<size_t>(i) < pattern.size(); ++i) {
        mode = PatternMode(pattern[static_cast<size_t>(i)], mode);
        if (stChannelSetting* ch = LogicChannel(i)) ch->logicAlarm.mode = mode;
    }
    return true;
}

// One output per logic channel, in order from 0. An empty token returns false, and the outputs
// stored before it remain.
bool CFileHeaderEx::ReadAlarmPorts(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CHeaderTokens tokens = Tokens(line);
    int k = 0;
    do {
        const std::wstring_view t = tokens.Next();
        if (t.empty()) return false;
        int32_t output = 0;
        ReadAlarmOutput(t, output);
        if (stChannelSetting* ch = LogicChannel(k)) ch->logicAlarm.output = output;
        ++k;
    } while (!tokens.Last());
    return true;
}

// Accepted without effect: here the pattern and port lines carry the logic alarms.
bool CFileHeaderEx::ReadLogicAlarmLine(std::wstring_view) {
    return true;
}

// Mode and output are stored together or not at all, so a line that ends after the mode changes
// nothing.
bool CFileHeaderExBortz::ReadLogicAlarmLine(std::wstring_view line) {
    CHeaderTokens tokens = Tokens(line);
    int k = 0;
    if (!ParseCsvLogicName(tokens.Next(), k)) return false;
    if (tokens.Last()) return true;
    const int32_t mode = LetterMode(tokens.Next());
    if (tokens.Last()) return true;
    int32_t output = 0;
    ReadAlarmOutput(tokens.Next(), output);
    if (stChannelSetting* ch = LogicChannel(k)) {
        ch->logicAlarm.mode = mode;
        ch->logicAlarm.output = output;
    }
    return true;
}

// ---- "$Trigger" ----

bool CFileHeaderEx::ReadTriggerRepeat(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CHeaderTokens tokens = Tokens(line);
    WritableRecord().trigRepeat = CodeOf(tokens.Next(), OffOnTable);
    return true;
}

// One text carries two settings. "Off" only clears the switch and keeps repeatMode, while any
// other text switches the repeat on and is looked up again as the kind of repeat.
bool CFileHeaderExKelmar::ReadTriggerRepeat(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CHeaderTokens tokens = Tokens(line);
    const std::wstring_view t = tokens.Next();
    stDeviceSetting& rec = WritableRecord();
    if (CodeOf(t, OffOnTable) == kSwitchOff) {
        rec.trigRepeat = kSwitchOff;
        return true;
    }
    rec.trigRepeat = kSwitchOn;
    rec.repeatMode = CodeOf(t, TriggerRepeatTable);
    return true;
}

bool CFileHeaderEx::ReadTriggerSource(std::wstring_view line, int c) {
    if (m_settings == nullptr || c < 0 || c > 1) return false;
    stDeviceSetting& rec = WritableRecord();
    // The texts allowed for a source depend on the repeat setting, so dualSampling and the repeat
    // switch it selects must already be read when this line comes.
    const int32_t repeat = rec.dualSampling == kSwitchOn ? rec.dualTrigRepeat : rec.trigRepeat;
    CHeaderTokens tokens = Tokens(line);
    rec.trigSource[c].source = CodeOf(tokens.Next(), TriggerSourceTableForHeader(repeat));
    return true;
}

bool CFileHeaderEx::ReadTriggerCombination(std::wstring_view line, int c) {
    if (m_settings == nullptr || c < 0 || c > 1) return false;
    CHeaderTokens tokens = Tokens(line);
    const std::wstring value = UpperHeaderText(tokens.Next());
    // Kept if none of the first five rows matches.
    int32_t code = 3;
    for (size_t r = 0; r < 5 && r < TriggerCombinationTable.size(); ++r) {
        std::wstring text = UpperHeaderText(TriggerCombinationTable[r].Text());
        // A comma separates tokens, so the header text has none. The table's text must lose its
        // commas before the two can be equal.
        std::erase(text, L',');
        if (text == value) {
            code = static_cast<int32_t>(r);
            break;
        }
    }
    WritableRecord().trigCombination[c] = code;
    return true;
}

// Unlike an alarm line, a short line is still stored: the levels it does not reach are set to 0.
bool CFileHeaderEx::ReadTriggerCondition(std::wstring_view line, int c) {
    if (m_settings == nullptr || c < 0 || c > 1) return false;
    CHeaderTokens tokens = Tokens(line);
    const std::wstring designator(tokens.Next());
    int n = 0;
    bool pulse = false;
    if (!ParseCsvChannelName(designator, n)) {
        if (!ParseCsvPulseName(designator, n)) return false;
        pulse = true;
    }
    stTrigCondition t{0, 0, 0, 0, 0, 0, 0};
    if (!tokens.Last()) t.mode = CodeOf(tokens.Next(), TriggerModeTable);
    int32_t* analog[6] = {&t.level1, &t.level3, &t.level2, &t.level4, &t.level6, &t.level5};
    // The pointers above are in the order of the line, 1, 3, 2, 4, 6, 5. A pulse uses just the
    // first three.
    const int count = pulse ? 3 : 6;
    for (int i = 0; i < count && !tokens.Last(); ++i) *analog[i] = HeaderInt(tokens.Next());
    if (stChannelSetting* ch = pulse ? PulseChannel(n) : AnalogChannel(n))
        (pulse ? ch->pulseTrig : ch->trig)[c] = t;
    return true;
}

// Works like the alarm pattern, for trigger c: one letter per logic channel, and an unknown letter
// repeats the one before.
bool CFileHeaderEx::ReadTriggerLogic(std::wstring_view line, int c) {
    if (m_settings == nullptr || c < 0 || c > 1) return false;
    CHeaderTokens tokens = Tokens(line);
    const std::wstring_view pattern = tokens.Next();
    int32_t code = 0;
    const int count = Record().logicChannelCount;
    for (int i = 0; i < count && static_cast<size_t>(i) < pattern.size(); ++i) {
        code = PatternMode(pattern[static_cast<size_t>(i)], code);
        if (stChannelSetting* ch = LogicChannel(i)) ch->logicTrig[c] = code;
    }
    return true;
}

bool CFileHeaderEx::ReadLogicTriggerLine(std::wstring_view, int) {
    return true;
}

// One channel per line, so an unknown letter has no neighbour to repeat and gives 0.
bool CFileHeaderExBortz::ReadLogicTriggerLine(std::wstring_view line, int c) {
    if (m_settings == nullptr || c < 0 || c > 1) return false;
    CHeaderTokens tokens = Tokens(line);
    int k = 0;
    if (!ParseCsvLogicName(tokens.Next(), k)) return false;
    const int32_t code = LetterMode(tokens.Next());
    if (stChannelSetting* ch = LogicChannel(k)) ch->logicTrig[c] = code;
    return true;
}

bool CFileHeaderEx::ReadTimeRange(std::wstring_view line, int c) {
    if (m_settings == nullptr || c < 0 || c > 1) return false;
    CHeaderTokens tokens = Tokens(line);
    WritableRecord().trigDateRepeat[c] = CodeOf(RemoveHeaderQuotes(tokens.Next()), TriggerDateRepeatTable);
    return true;
}

// A text that does not parse leaves the old date in place, and the line is still accepted.
bool CFileHeaderEx::ReadAbsTime(std::wstring_view line, int c) {
    if (m_settings == nullptr || c < 0 || c > 1) return false;
    CHeaderTokens tokens = Tokens(line);
    stFileTime ft;
    if (ParseDateTimeText(RemoveHeaderQuotes(tokens.Next()), ft))
        WritableRecord().trigSource[c].dateTime = ft;
    return true;
}

bool CFileHeaderEx::ReadRecTime(std::wstring_view line, int c) {
    if (m_settings == nullptr || c < 0 || c > 1) return false;
    CHeaderTokens tokens = Tokens(line);
    // The writers put the sign of a negative time before its hours.
    WritableRecord().trigSource[c].timeValue = SignedHms(tokens.Next());
    return true;
}

// The text names its units, and ParseTimeText gets it with colons instead: "01hr30min15sec"
// becomes "01:30:15".
bool CFileHeaderEx::ReadRelTime(std::wstring_view line, int c) {
    if (m_settings == nullptr || c < 0 || c > 1) return false;
    CHeaderTokens tokens = Tokens(line);
    std::wstring text = RemoveHeaderQuotes(tokens.Next());
    const struct {
        const wchar_t* from;
        const wchar_t* to;
    } kUnits[] = {{L"hr", L":"}, {L"min", L":"}, {L"sec", L""}};
    for (const auto& u : kUnits) {
        const std::wstring_view from(u.from);
        // The search goes on from the same place after each replacement. It ends because neither a
        // colon nor nothing can form the unit name again.
        for (size_t p = text.find(from); p != std::wstring::npos; p = text.find(from, p))
            text.replace(p, from.size(), u.to);
    }
    stFileTime ft;
    if (ParseTimeText(text, ft)) WritableRecord().trigSource[c].timeOfDay = ft;
    return true;
}

bool CFileHeaderEx::ReadWeeklyFlag(std::wstring_view line, int c) {
    if (m_settings == nullptr || c < 0 || c > 1) return false;
    CHeaderTokens tokens = Tokens(line);
    // Keeps the low eight bits: 257 becomes 1. The unsigned cast makes the mask well defined for
    // negative numbers too.
    WritableRecord().trigSource[c].weekday =
        static_cast<int32_t>(static_cast<uint32_t>(HeaderInt(tokens.Next())) & 0xFFu);
    return true;
}

bool CFileHeaderEx::ReadWeeklyTime(std::wstring_view line, int c) {
    if (m_settings == nullptr || c < 0 || c > 1) return false;
    CHeaderTokens tokens = Tokens(line);
    stFileTime ft;
    if (ParseTimeText(RemoveHeaderQuotes(tokens.Next()), ft)) WritableRecord().trigSource[c].weekTime = ft;
    return true;
}

bool CFileHeaderEx::ReadTriggerAlarm(std::wstring_view line, int c) {
    if (m_settings == nullptr || c < 0 || c > 1) return false;
    CHeaderTokens tokens = Tokens(line);
    WritableRecord().trigSource[c].alarmTarget = HeaderInt(tokens.Next());
    return true;
}

// The target is an alarm output, so it is renumbered like those of the alarm lines: 5 is stored as
// 11.
bool CFileHeaderExBortz::ReadTriggerAlarm(std::wstring_view line, int c) {
    if (m_settings == nullptr || c < 0 || c > 1) return false;
    CHeaderTokens tokens = Tokens(line);
    ReadAlarmOutput(tokens.Next(), WritableRecord().trigSource[c].alarmTarget);
    return true;
}

// ---- "$Timer" ----

bool CFileHeaderEx::ReadTimerDate(std::wstring_view line, int c) {
    if (m_settings == nullptr || c < 0 || c > 1) return false;
    CHeaderTokens tokens = Tokens(line);
    return WritableRecord().timer[c].date.SetFromText(RemoveHeaderQuotes(tokens.Next())) != 0;
}

bool CFileHeaderEx::ReadTimerTime(std::wstring_view line, int c) {
    if (m_settings == nullptr || c < 0 || c > 1) return false;
    CHeaderTokens tokens = Tokens(line);
    return WritableRecord().timer[c].time.SetFromText(RemoveHeaderQuotes(tokens.Next())) != 0;
}

bool CFileHeaderEx::ReadTimerMinute(std::wstring_view line, int c) {
    if (m_settings == nullptr || c < 0 || c > 1) return false;
    CHeaderTokens tokens = Tokens(line);
    return WritableRecord().timer[c].minutes.SetFromText(RemoveHeaderQuotes(tokens.Next())) != 0;
}

// ---- "$Annotation" and "$Mark" ----

bool CFileHeaderEx::ReadAnnotationLine(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CHeaderTokens tokens = Tokens(line);
    const std::wstring designator(tokens.Next());
    int n = 0;
    stChannelSetting* ch = nullptr;
    if (ParseCsvChannelName(designator, n))
        ch = AnalogChannel(n);
    else if (ParseCsvPulseName(designator, n))
        ch = PulseChannel(n);
    else
        return false;
    const std::wstring text = HeaderFreeText(tokens.Next());
    if (ch != nullptr) ch->annotation = text;
    return true;
}

// Accepted without effect. Istel has its own versions of this and the pulse line, because it keeps
// separate texts for them.
bool CFileHeaderEx::ReadLogicAnnotationLine(std::wstring_view) {
    return true;
}

bool CFileHeaderEx::ReadPulseAnnotationLine(std::wstring_view) {
    return true;
}

bool CFileHeaderExIstel::ReadLogicAnnotationLine(std::wstring_view line) {
    CHeaderTokens tokens = Tokens(line);
    int k = 0;
    if (!ParseCsvLogicName(tokens.Next(), k)) return false;
    const std::wstring text = HeaderFreeText(tokens.Next());
    if (stChannelSetting* ch = LogicChannel(k)) ch->logicAnnotation = text;
    return true;
}

// Stored in pulseAnnotation, apart from the annotation that ReadAnnotationLine sets, so the two
// texts do not overwrite each other.
bool CFileHeaderExIstel::ReadPulseAnnotationLine(std::wstring_view line) {
    CHeaderTokens tokens = Tokens(line);
    int p = 0;
    if (!ParseCsvPulseName(tokens.Next(), p)) return false;
    const std::wstring text = HeaderFreeText(tokens.Next());
    if (stChannelSetting* ch = PulseChannel(p)) ch->pulseAnnotation = text;
    return true;
}

bool CFileHeaderEx::ReadUserMarkLine(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CHeaderTokens tokens = Tokens(line);
    int index = 0;
    if (!ParseCsvMarkNumber(tokens.Next(), index)) return false;
    // There are eight messages. A number outside them is accepted and ignored, which keeps the
    // array access below within bounds.
    if (index < 0 || index > 7) return true;
    stMarkSetting marks = m_settings->GetMarkSetting();
    // The writer fills the quoted text up with blanks to its field.
    marks.messages[index] = std::wstring(TrimHeaderText(HeaderFreeText(tokens.Next())));
    m_settings->SetMarkSetting(marks);
    return true;
}

// Member 0 is the start mark, 1 the trigger mark and anything else the alarm mark. The marks are
// copied, changed in one place and set again as a whole, so the other switches and the messages
// survive.
bool CFileHeaderEx::ReadMarkSwitch(std::wstring_view line, int member) {
    if (m_settings == nullptr) return false;
    CHeaderTokens tokens = Tokens(line);
    stMarkSetting marks = m_settings->GetMarkSetting();
    const int32_t code = CodeOf(tokens.Next(), OffOnTable);
    switch (member) {
        case 0:
            marks.markStart = code;
            break;
        case 1:
            marks.markTrig = code;
            break;
        default:
            marks.markAlarm = code;
            break;
    }
    m_settings->SetMarkSetting(marks);
    return true;
}

// ---- "$Waveform", "$$XYApp" ----

namespace {
// The three colour values of a line; a missing one counts as 0.
stRgb ReadColourValues(CHeaderTokens& tokens) {
    stRgb colour;
    uint8_t* parts[3] = {&colour.red, &colour.green, &colour.blue};
    for (uint8_t* part : parts) {
        if (tokens.Last()) break;
        *part = ColourByte(tokens.Next());
    }
    return colour;
}
}  // namespace

// Unlike in a pulse line, the colour is stored even if parts of it are absent.
bool CFileHeaderEx::ReadLineColour(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CHeaderTokens tokens = Tokens(line);
    const std::wstring designator(tokens.Next());
    int n = 0;
    if (ParseCsvChannelName(designator, n)) {
        const stRgb colour = ReadColourValues(tokens);
        if (stChannelSetting* ch = AnalogChannel(n)) ch->color = colour;
        return true;
    }
    if (!ParseCsvPulseName(designator, n)) return false;
    const stRgb colour = ReadColourValues(tokens);
    if (stChannelSetting* ch = PulseChannel(n)) ch->pulseColor = colour;
    return true;
}

namespace {
// The pen of a pen line: its designator's number minus one, 0 to 3.
bool PenIndex(const CFileHeaderEx& header, std::wstring_view designator, int& pen) {
    int n = 0;
    if (!header.ParseCsvChannelName(designator, n) && !header.ParseCsvPulseName(designator, n)) return false;
    pen = n;
    // The pen indexes xyPair directly, so callers must not use it when this returns false,
    // although it has been set by then.
    return n >= 0 && n <= 3;
}
}  // namespace

// Fields are stored as they are read: x channel, y channel, then two switches. A short line keeps
// the old values of the rest and still returns true.
bool CFileHeaderEx::ReadXyPenLine(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CHeaderTokens tokens = Tokens(line);
    int pen = 0;
    if (!PenIndex(*this, tokens.Next(), pen)) return false;
    stXyPair& pair = WritableRecord().xyPair[pen];
    int32_t* channels[2] = {&pair.xChannel, &pair.yChannel};
    for (int32_t* channel : channels) {
        if (tokens.Last()) return true;
        int n = -1;
        ParseOperandRef(tokens.Next(), n);
        const stChannelPos& pos = AnalogPos(n);
        // The position is tested first, since an operand that names no channel has none to look
        // up. A channel that is not an active input is replaced by the first active one.
        const bool inUse = pos.unit >= 0 && pos.channel >= 0 &&
                           IsActiveInput(m_settings->ChannelAt(pos.unit, pos.channel).inputType);
        *channel = inUse ? n : m_settings->FindFirstActiveChannel();
    }
    if (tokens.Last()) return true;
    // The switches are stored as 2 for exactly "On" and 1 for any other text, and so is the next
    // one.
    pair.trace = tokens.Next() == L"On" ? 2 : 1;
    if (tokens.Last()) return true;
    pair.pairWord = tokens.Next() == L"On" ? 2 : 1;
    return true;
}

bool CFileHeaderEx::ReadXyPenColour(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CHeaderTokens tokens = Tokens(line);
    int pen = 0;
    if (!PenIndex(*this, tokens.Next(), pen)) return false;
    WritableRecord().xyPair[pen].color = ReadColourValues(tokens);
    return true;
}

bool CFileHeaderEx::ReadXyAppLine(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CHeaderTokens tokens = Tokens(line);
    const std::wstring designator(tokens.Next());
    int n = 0, kind = kKindAnalog;
    if (!ParseCsvChannelName(designator, n)) {
        if (!ParseCsvPulseName(designator, n)) return false;
        kind = kKindPulse;
    }
    double position = 0.0;
    int32_t vernier = 0;
    // The token still has to be taken, or the position would be read from the wrong field.
    if (!tokens.Last()) tokens.Next();  // the scale value the writer prints is not kept
    if (!tokens.Last()) position = HeaderReal(tokens.Next());
    if (!tokens.Last()) vernier = HeaderInt(tokens.Next());
    // Position and vernier are both set, so a value the line does not give becomes 0.
    if (stChannelSetting* ch = ChannelAtPos(kind == kKindAnalog ? AnalogPos(n) : PulsePos(n))) {
        ch->xyPositionA.Set(position);
        ch->vernier.Set(static_cast<uint32_t>(vernier));
    }
    return true;
}

// ---- "$Memory" and "$Dco" ----

bool CFileHeaderEx::ReadCaptureDestination(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CHeaderTokens tokens = Tokens(line);
    WritableRecord().dataPath = HeaderFreeText(tokens.Next());
    return true;
}

namespace {
void StoreRingCapture(stDeviceSetting& rec, std::wstring_view token, bool ringForm) {
    // In the ring form the text names an output mode, kept in ringRelayMode, and the ring counts
    // as on only for mode 2. Otherwise the text is a plain switch and ringRelayMode is not
    // touched.
    if (ringForm) {
        rec.ringRelayMode = CodeOf(token, AlarmOutputModeTable);
        rec.ringMode = rec.ringRelayMode == 2 ? kSwitchOn : kSwitchOff;
    } else {
        rec.ringMode = CodeOf(token, OffOnTable);
    }
}
}  // namespace

bool CFileHeaderEx::ReadRingCapture(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CHeaderTokens tokens = Tokens(line);
    const int32_t model = m_settings->GetModelId();
    // The model, not the text of the line, decides how the token is read: Kelmar, Istel and Jorvan
    // use the ring form.
    StoreRingCapture(WritableRecord(),
                     tokens.Next(),
                     model == kModelKelmar || model == kModelIstel || model == kModelJorvan);
    return true;
}

bool CFileHeaderExCimra::ReadRingCapture(std::wstring_view line) {
    CHeaderTokens tokens = Tokens(line);
    // Cimra uses the ring form without asking for the model.
    StoreRingCapture(WritableRecord(), tokens.Next(), true);
    return true;
}

bool CFileHeaderEx::ReadDcoFileName(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CHeaderTokens tokens = Tokens(line);
    SetOutputFileSourcePath(WritableRecord().output, HeaderFreeText(tokens.Next()));
    return true;
}

// An empty token leaves its value unchanged. Output may be null, in which case the tokens are
// taken and dropped.
bool CFileHeaderEx::ReadDcoWaveTail(stOutputCh* output, CHeaderTokens& tokens) {
    static constexpr int kValues[4] = {0, 1, 2, 3};
    for (int v : kValues) {
        const std::wstring_view t = tokens.Next();
        if (!t.empty() && output != nullptr) output->values[v] = HeaderReal(UpperHeaderText(t));
    }
    return true;
}

bool CFileHeaderEx::ReadDcoPulseTail(stOutputCh* output, CHeaderTokens& tokens) {
    // Five fields fill the places 0, 1, 2, 4 and 5. Place 3 is not in this line and keeps its
    // value.
    static constexpr int kValues[5] = {0, 1, 2, 4, 5};
    for (int v : kValues) {
        const std::wstring_view t = tokens.Next();
        if (!t.empty() && output != nullptr) output->values[v] = HeaderReal(UpperHeaderText(t));
    }
    return true;
}

// The waveform, read first, decides which fields follow the range and the filter. An output that
// cannot be found does not stop the reading: its line is accepted and nothing is stored.
bool CFileHeaderEx::ReadDcoFormLine(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CHeaderTokens tokens = Tokens(line);
    const std::wstring designator = UpperHeaderText(tokens.Next());
    int unit = 0, channel = 0;
    if (!designator.empty()) {
        if (!ParseUnitChannelKey(designator, unit, channel)) return false;
    } else {
        // An empty designator means the first output channel of the settings.
        const stChannelPos first = m_settings->ToOutputUnitChannel(0);
        unit = first.unit;
        channel = first.channel;
    }
    // Only a channel of an analog-output unit takes the line.
    stOutputCh* output = nullptr;
    // The type and both bounds are checked before the channel is indexed. If any test fails,
    // output stays null and every store below is skipped.
    if (stUnitSetting* u = GetUnitSettingPtr(WritableRecord(), unit);
        u != nullptr && u->type == kUnitDco && channel >= 0 && channel < static_cast<int>(u->channels.size()))
        output = &u->channels[static_cast<size_t>(channel)].output;
    // Stays 0 if the token is empty, so the switch below then reads no further fields, whatever
    // waveform the output already had.
    int32_t waveform = 0;
    if (const std::wstring_view t = tokens.Next(); !t.empty()) {
        waveform = CodeOf(t, WaveformTable);
        if (output) output->waveform = waveform;
    }
    if (const std::wstring_view t = tokens.Next(); !t.empty() && output)
        output->range = CodeOf(t, RangeTable);
    if (const std::wstring_view t = tokens.Next(); !t.empty() && output)
        output->filter = CodeOf(t, FilterTable);
    switch (waveform) {
        case 2: {
            int u = 0, c = 0;
            // Waveform 2 takes its signal from another channel. The source is replaced only if the
            // key can be read, and its order then starts again at 0.
            if (ParseUnitChannelKey(UpperHeaderText(tokens.Next()), u, c) && output) {
                output->sourceUnit = u;
                output->sourceIndex = c;
                output->sourceOrder = 0;
            }
            return true;
        }
        case 3:
            if (const std::wstring_view t = tokens.Next(); !t.empty() && output)
                output->values[0] = HeaderReal(UpperHeaderText(t));
            return true;
        case 4:
        case 5:
        case 6:
            return ReadDcoWaveTail(output, tokens);
        case 7:
            return ReadDcoPulseTail(output, tokens);
        default:
            return true;
    }
}
