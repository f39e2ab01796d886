// Reading "$$Time", "$Strain", "$$Calibration", "$Mic" and the module lines
// of "$Amp" (with their charge, sensor and colour tails).
#include "core/values/TimeText.h"
#include "fileheader/FileHeaderModels.h"
#include "settings/SettingParam.h"
#include "settings/ValueTexts.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx;

namespace {

int32_t CodeOf(std::wstring_view text, const VocabularyTable& table) {
    return FindTableRowByText(text, table).code;
}

// A colour component as the headers write it (the byte shifted right by 3), kept to 8 bits.
uint8_t ColourByte(std::wstring_view token) {
    // "31" gives 248. The product is taken unsigned, so a negative or very large number wraps
    // instead of overflowing, and the mask keeps the low byte: "32" gives 256 and so 0.
    return static_cast<uint8_t>((static_cast<uint32_t>(HeaderInt(token)) * 8u) & 0xFFu);
}

// "On" (case and blanks ignored) is 1, anything else 0.
int32_t SwitchOfText(std::wstring_view token) {
    std::wstring text = UpperHeaderText(token);
    std::erase(text, L' ');
    return text == L"ON" ? 1 : 0;
}

}  // namespace

// ---- "$$Time" ----

namespace {
// The date and time of a "$$Time" line: its first two values joined by a blank.
bool ReadTimeValue(CHeaderTokens& tokens, int64_t& value) {
    // Copied into a string at once, because the view from Next is valid only until the second Next
    // below. A "key=" in front of the date is dropped by this first call, since such a key is no
    // designator.
    std::wstring text(tokens.Next());
    text += L' ';
    text += tokens.Next();
    stFileTime ft;
    // On a text that does not parse, value keeps what it held before, so a bad line does not clear
    // a time read earlier.
    if (!ParseDateTimeText(std::wstring(TrimHeaderText(text)), ft)) return false;
    value = static_cast<int64_t>(ft.value);
    return true;
}
}  // namespace

bool CFileHeaderEx::ReadStartTime(std::wstring_view line) {
    CHeaderTokens tokens = Tokens(line);
    // The test of m_settings stands first so that the record is not asked for without settings;
    // the line then counts as failed.
    return m_settings && ReadTimeValue(tokens, WritableRecord().startTime);
}

bool CFileHeaderEx::ReadStopTime(std::wstring_view line) {
    CHeaderTokens tokens = Tokens(line);
    return m_settings && ReadTimeValue(tokens, WritableRecord().stopTime);
}

bool CFileHeaderEx::ReadTriggerTime(std::wstring_view line) {
    CHeaderTokens tokens = Tokens(line);
    // Same form as the start and stop times, but the record keeps the trigger time in timeValue.
    return m_settings && ReadTimeValue(tokens, WritableRecord().timeValue);
}

// ---- "$Strain", "$$Calibration", "$Mic" ----

bool CFileHeaderEx::ReadStrainChannel(std::wstring_view line) {
    CHeaderTokens tokens = Tokens(line);
    int flat = 0;
    // A line whose first token names no channel fails before anything has been stored.
    if (!ParseCsvChannelName(tokens.Next(), flat)) return false;
    const stChannelPos pos = AnalogPos(flat);
    // A line for another kind of unit, or for a channel that does not exist, is accepted and
    // ignored, so it does not fail the reading of the header.
    if (m_settings->UnitAt(pos.unit).type != kUnitDcb || ChannelAtPos(pos) == nullptr) return true;
    // "NC" is the line of a channel that is no strain input; its input comes with its "$Amp" line.
    const std::wstring_view input = tokens.Next();
    if (input.empty() || UpperHeaderText(input) == L"NC") return true;
    // The input type is set before the values below are read, as the switch takes the type now
    // held by the channel, not the code from the text.
    m_settings->SetInputTypeAt(pos.unit, pos.channel, CodeOf(input, InputTypeTable));
    switch (ChannelAtPos(pos)->inputType) {
        case kInpStrainG:
            return ReadStrainGValues(flat, tokens);
        case kInpStrainS:
            return ReadStrainSValues(flat, tokens);
        default:
            return true;
    }
}

// Fields come in a fixed order, and an empty one keeps the stored value. A line that ends early
// gives empty tokens from there on, so its missing fields are kept as well. Polarity differs: an
// empty field that is not the last of the line is looked up and stored.
bool CFileHeaderEx::ReadStrainGValues(int flat, CHeaderTokens& tokens) {
    stChannelSetting* ch = AnalogChannel(flat);
    if (ch == nullptr) return false;
    stSensorSetting& sensor = ch->sensor;
    // Both start at 0, so the three-wire test at the end looks at what this line gave and not at
    // values stored earlier. The threeWire flag it sets is used by ReadAmpDcbTail when the "$Amp"
    // line of the channel is read.
    int32_t bridge = 0, wires = 0;
    if (const std::wstring_view t = tokens.Next(); !t.empty())
        sensor.bridgeType = bridge = CodeOf(t, BridgeTypeTable);
    if (const std::wstring_view t = tokens.Next(); !t.empty())
        sensor.wireCount = wires = CodeOf(t, WireCountTable);
    if (const std::wstring_view t = tokens.Next(); !t.empty()) sensor.gageResistance = HeaderInt(t);
    // A polarity of no known text is written empty: an empty field between others reads as that.
    if (const std::wstring_view t = tokens.Next(); !t.empty() || !tokens.Last())
        sensor.polarity = CodeOf(t, OffOnTable);
    if (const std::wstring_view t = tokens.Next(); !t.empty())
        sensor.bridgePower = CodeOf(t, VoltCurrentTable);
    if (const std::wstring_view t = tokens.Next(); !t.empty())
        sensor.bridgeVoltage = CodeOf(t, BridgeVoltageTable);
    // A quarter bridge wired with three wires: the flag is never cleared here.
    if (bridge == 1 && wires == 2) sensor.threeWire = 1;
    return true;
}

// The S form has no bridge type or bridge power field; it carries the TEDS switch and two sensor
// values instead. The empty-field rules are those of ReadStrainGValues, polarity included.
bool CFileHeaderEx::ReadStrainSValues(int flat, CHeaderTokens& tokens) {
    stChannelSetting* ch = AnalogChannel(flat);
    if (ch == nullptr) return false;
    stSensorSetting& sensor = ch->sensor;
    if (const std::wstring_view t = tokens.Next(); !t.empty()) sensor.wireCount = CodeOf(t, WireCountTable);
    if (const std::wstring_view t = tokens.Next(); !t.empty()) sensor.gageResistance = HeaderInt(t);
    if (const std::wstring_view t = tokens.Next(); !t.empty()) ch->tedsFlag = SwitchOfText(t);
    // A polarity of no known text is written empty: an empty field between others reads as that.
    if (const std::wstring_view t = tokens.Next(); !t.empty() || !tokens.Last())
        sensor.polarity = CodeOf(t, OffOnTable);
    if (const std::wstring_view t = tokens.Next(); !t.empty())
        sensor.bridgeVoltage = CodeOf(t, BridgeVoltageTable);
    // The sensor's value record: the strain scaling reads it.
    if (const std::wstring_view t = tokens.Next(); !t.empty())
        sensor.rated.value = ParseIntText(UpperHeaderText(t));
    if (const std::wstring_view t = tokens.Next(); !t.empty())
        sensor.rated.coefficient = ParseIntText(UpperHeaderText(t));
    // A TEDS sensor is always scaled (the settings turn its scaling on whenever it is set): so it
    // reads here too, not only when a "$$Scale" line sets it.
    const stChannelPos pos = AnalogPos(flat);
    // The channel's own scaling function is handed back to the setter, after the TEDS flag of this
    // line has been stored.
    m_settings->SetScalingFunction(pos.unit, pos.channel, ch->scalingFunction);
    return true;
}

bool CFileHeaderEx::ReadCalibrationChannel(std::wstring_view line) {
    CHeaderTokens tokens = Tokens(line);
    int flat = 0;
    if (!ParseCsvChannelName(tokens.Next(), flat)) return false;
    const stChannelPos pos = AnalogPos(flat);
    // The same filter as for "$Strain": lines of other units and of missing channels are accepted
    // without effect.
    if (m_settings->UnitAt(pos.unit).type != kUnitDcb || ChannelAtPos(pos) == nullptr) return true;
    const std::wstring_view input = tokens.Next();
    if (UpperHeaderText(input) == L"NC") return true;  // no sensor channel: see "$Strain"
    // An empty input keeps the input type and the reading goes on with the rated values, whereas
    // an empty input on a "$Strain" line ends that line.
    if (!input.empty()) m_settings->SetInputTypeAt(pos.unit, pos.channel, CodeOf(input, InputTypeTable));
    // Fetched after the input type has been set, so the values below go to the channel as it
    // stands after that call.
    stChannelSetting* ch = ChannelAtPos(pos);
    stSensorRated& rated = ch->sensor.rated;
    if (const std::wstring_view t = tokens.Next(); !t.empty())
        ParseRatedCapacityText(UpperHeaderText(t), rated);
    // The two rated units are stored as plain numbers; the sensitivity unit further down is a text
    // that is looked up in its table.
    if (const std::wstring_view t = tokens.Next(); !t.empty()) rated.ratedCapacityUnit = HeaderInt(t);
    if (const std::wstring_view t = tokens.Next(); !t.empty())
        ParseRatedOutputText(UpperHeaderText(t), rated);
    if (const std::wstring_view t = tokens.Next(); !t.empty()) rated.ratedOutputUnit = HeaderInt(t);
    if (const std::wstring_view t = tokens.Next(); !t.empty())
        rated.ratedWord = CodeOf(UpperHeaderText(t), SensitivityUnitTable);
    if (const std::wstring_view t = tokens.Next(); !t.empty()) {
        ParseSensitivityIntText(UpperHeaderText(t), *ch);
        // The sensor's coefficient is kept equal to the channel's sensitivity whenever the line
        // gives one. The copy must follow the parse, which takes the channel it works on.
        ch->sensor.rated.coefficient = ch->sensitivity;
    }
    return true;
}

bool CFileHeaderEx::ReadMicChannel(std::wstring_view line) {
    CHeaderTokens tokens = Tokens(line);
    int flat = 0;
    if (!ParseCsvChannelName(tokens.Next(), flat)) return false;
    const stChannelPos pos = AnalogPos(flat);
    // Microphone lines concern kUnitCha units; for other units the line is accepted without
    // effect.
    if (m_settings->UnitAt(pos.unit).type != kUnitCha || ChannelAtPos(pos) == nullptr) return true;
    const std::wstring_view input = tokens.Next();
    if (UpperHeaderText(input) == L"NC") return true;  // no microphone: its input comes with "$Amp"
    // An empty input counts as code 0 and is stored below, unlike on a "$$Calibration" line, where
    // it leaves the input type alone.
    const int32_t code = input.empty() ? 0 : CodeOf(input, InputTypeTable);
    m_settings->SetInputTypeAt(pos.unit, pos.channel, code);
    // Codes up to kInpOff name no active input, so the microphone values after them are not read.
    if (code <= kInpOff) return true;
    stMicSetting* mic = m_settings->GetChannelUnitBlock(flat);
    if (mic == nullptr) return true;
    // The sensitivity as the writers print it: the stored integer.
    if (const std::wstring_view t = tokens.Next(); !t.empty()) mic->micSensitivity = HeaderInt(t);
    if (const std::wstring_view t = tokens.Next(); !t.empty()) {
        // The writers print "NOP" for a unit never set; any other text but a dB one is mV/Pa.
        const std::wstring unit = UpperHeaderText(t);
        // The text is upper-cased first, so "dB" is found in any case and gives 1. "NOP" gives 0,
        // and "mV/Pa", which holds no "DB", gives 2.
        mic->micUnit = unit.find(L"DB") != std::wstring::npos ? 1 : unit == L"NOP" ? 0 : 2;
    }
    if (const std::wstring_view t = tokens.Next(); !t.empty()) mic->micLoss = HeaderInt(t);
    return true;
}

// ---- "$Amp", base form ----

bool CFileHeaderEx::ReadAmpChannel(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CHeaderTokens tokens = Tokens(line);
    int flat = 0;
    if (!ParseCsvChannelName(tokens.Next(), flat)) return false;
    // This view is valid until the next call of Next; the lookup below and the "NC" test both use
    // it before the input is taken.
    const std::wstring_view module = tokens.Next();
    // The unit type comes first because the choice of the tail at the end asks the unit for its
    // type.
    SetUnitTypeOfChannel(flat, CodeOf(module, UnitTypeTable));
    const stChannelPos pos = AnalogPos(flat);
    // These writers give every channel a line: "NC" alone is the line of a channel whose input they
    // have no form for (an NC input among them), and an input that names none is written "NC".
    // Either is read as an NC input, as the next write gives it again.
    if (tokens.Last()) {
        if (UpperHeaderText(module) == L"NC" && ChannelAtPos(pos) != nullptr)
            m_settings->SetInputTypeAt(pos.unit, pos.channel, kInpNc);
        return true;
    }
    const std::wstring_view input = tokens.Next();
    if (input.empty()) return true;
    const int32_t code = CodeOf(input, InputTypeTable);
    m_settings->SetInputTypeAt(pos.unit, pos.channel, code);
    // An input that is switched off has no range, filter or tail to store, and whatever else
    // stands on the line is ignored.
    if (code <= kInpOff) return true;
    // Range and filter are common to all units and come before the tail. Both tokens are taken
    // even when they are empty or the channel is missing, so that the tail starts at its own first
    // field.
    if (const std::wstring_view t = tokens.Next(); !t.empty())
        m_settings->SetRangeAt(pos.unit, pos.channel, CodeOf(t, RangeTable));
    if (const std::wstring_view t = tokens.Next(); !t.empty())
        if (stChannelSetting* ch = ChannelAtPos(pos)) ch->filter = CodeOf(t, FilterTable);
    // The fields after the filter depend on the unit, so the type stored above picks the reader. A
    // unit without a case here keeps its input, range and filter, and the rest of the line, colour
    // included, is not read.
    switch (m_settings->UnitAt(pos.unit).type) {
        case kUnitV:
        case kUnitHsv:
        case kUnitHv:
            return ReadAmpVTail(flat, tokens);
        case kUnitM:
        case kUnitOm:
        case kUnitWv:
        case kUnitSl:
        case kUnitM2:
        case kUnitSl2:
        case kUnitSl3:
            return ReadAmpMTail(flat, tokens);
        case kUnitCha:
            return ReadAmpChaTail(flat, tokens);
        case kUnitDcb:
            return ReadAmpDcbTail(flat, tokens);
        default:
            return true;
    }
}

bool CFileHeaderEx::ReadAmpVTail(int flat, CHeaderTokens& tokens) {
    // The token is taken before the channel is looked up, so the colour fields keep their place
    // even when there is no channel to store into.
    if (const std::wstring_view t = tokens.Next(); !t.empty())
        if (stChannelSetting* ch = AnalogChannel(flat))
            ch->autoZeroPoint = static_cast<int16_t>(HeaderInt(t));
    return ReadAmpColourTail(flat, tokens);
}

// One field more than the V tail: the temperature input, whose text is looked up in the range
// table. The rest of the line has the V form.
bool CFileHeaderEx::ReadAmpMTail(int flat, CHeaderTokens& tokens) {
    if (const std::wstring_view t = tokens.Next(); !t.empty()) {
        const stChannelPos& pos = AnalogPos(flat);
        m_settings->SetTempInputAt(pos.unit, pos.channel, CodeOf(t, RangeTable));
    }
    return ReadAmpVTail(flat, tokens);
}

bool CFileHeaderEx::ReadAmpChaTail(int flat, CHeaderTokens& tokens) {
    stChannelSetting* ch = AnalogChannel(flat);
    // The field is taken whether or not the channel exists, since the tails below expect to start
    // right after it.
    if (const std::wstring_view t = tokens.Next(); !t.empty() && ch != nullptr)
        ch->hpf = CodeOf(t, FilterTable);
    if (ch == nullptr) return ReadAmpVTail(flat, tokens);
    // ReadAmpChannel has stored the input type of this line by now, and it decides which fields
    // follow.
    switch (ch->inputType) {
        case kInpIepe:
        case kInpIepeRms:
            return ReadAmpIepeTail(flat, tokens);
        case kInpCharge:
        case kInpChargeRms:
            ReadAmpChargeTail(flat, tokens);
            return ReadAmpSensorTail(flat, tokens);
        case kInpMic:
            return ReadAmpSensorTail(flat, tokens);
        default:
            return ReadAmpVTail(flat, tokens);
    }
}

// Applied current, sensitivity and TEDS switch come before the colour. A missing channel still
// uses up the three tokens, and empty fields keep the stored values.
bool CFileHeaderEx::ReadAmpIepeTail(int flat, CHeaderTokens& tokens) {
    stChannelSetting* ch = AnalogChannel(flat);
    if (const std::wstring_view t = tokens.Next(); !t.empty() && ch)
        ch->appliedCurrent = CodeOf(t, CurrentRangeTable);
    if (const std::wstring_view t = tokens.Next(); !t.empty() && ch) ch->sensitivity = HeaderInt(t);
    // The TEDS switch as the writers print it: "On" or "Off".
    if (const std::wstring_view t = tokens.Next(); !t.empty() && ch) ch->tedsFlag = SwitchOfText(t);
    return ReadAmpColourTail(flat, tokens);
}

bool CFileHeaderEx::ReadAmpDcbTail(int flat, CHeaderTokens& tokens) {
    stChannelSetting* ch = AnalogChannel(flat);
    if (ch == nullptr) return ReadAmpVTail(flat, tokens);
    // The strain inputs have no field between filter and colour, because their sensor values stand
    // on the "$Strain" line; other inputs fall back to the V form.
    switch (ch->inputType) {
        case kInpStrainG: {
            // The colour is read first and its result kept, since the correction below needs no
            // token and must not change what is returned.
            const bool last = ReadAmpColourTail(flat, tokens);
            // The factor is taken for a channel with the three-wire flag while the record's strain
            // adjustment is on. It is looked up by the range that ReadAmpChannel stored from this
            // line; a range the map does not hold leaves the old factor in place.
            if (Record().strainAdjust != kSwitchOff && ch->sensor.threeWire == 1)
                if (const double* step = SmallStepMap.Find(m_settings->GetRange(flat)))
                    ch->sensor.threeWireFactor = *step;
            return last;
        }
        case kInpStrainS:
            return ReadAmpColourTail(flat, tokens);
        case kInpResi:
            // The resistance input: the applied current before the colour.
            if (const std::wstring_view t = tokens.Next(); !t.empty())
                ch->appliedCurrent = CodeOf(t, CurrentRangeTable);
            return ReadAmpColourTail(flat, tokens);
        default:
            return ReadAmpVTail(flat, tokens);
    }
}

bool CFileHeaderEx::ReadAmpChargeTail(int flat, CHeaderTokens& tokens) {
    if (const std::wstring_view t = tokens.Next(); !t.empty())
        if (stChannelSetting* ch = AnalogChannel(flat)) ch->sensitivity = HeaderInt(UpperHeaderText(t));
    return ReadAmpColourTail(flat, tokens);
}

bool CFileHeaderEx::ReadAmpSensorTail(int flat, CHeaderTokens& tokens) {
    stChannelSetting* ch = AnalogChannel(flat);
    if (const std::wstring_view t = tokens.Next(); !t.empty() && ch)
        ch->appliedCurrent = CodeOf(t, CurrentRangeTable);
    // The microphone's sensitivity, as "$Mic" holds it.
    if (const std::wstring_view t = tokens.Next(); !t.empty() && ch) ch->mic.micSensitivity = HeaderInt(t);
    if (const std::wstring_view t = tokens.Next(); !t.empty() && ch) ch->tedsFlag = SwitchOfText(t);
    return ReadAmpColourTail(flat, tokens);
}

// Reads red, green, blue and a flag, and tells whether the line was used up. The colour is stored
// as a whole once blue has been reached: "31,0,31" sets 248, 0, 248 and keeps the flag, while a
// line that ends at red or green changes nothing.
bool CFileHeaderEx::ReadAmpColourTail(int flat, CHeaderTokens& tokens) {
    stRgb colour;
    if (const std::wstring_view t = tokens.Next(); !t.empty()) colour.red = ColourByte(t);
    if (tokens.Last()) return true;
    if (const std::wstring_view t = tokens.Next(); !t.empty()) colour.green = ColourByte(t);
    if (tokens.Last()) return true;
    // Unlike red and green, an empty blue field between separators is read as 0.
    colour.blue = ColourByte(tokens.Next());
    stChannelSetting* ch = AnalogChannel(flat);
    if (ch != nullptr) ch->color = colour;
    if (tokens.Last()) return true;
    if (const std::wstring_view t = tokens.Next(); !t.empty() && ch != nullptr)
        ch->colorFlag = static_cast<uint8_t>(static_cast<uint32_t>(HeaderInt(t)) & 0xFFu);
    // False here means that more fields follow the flag.
    return tokens.Last();
}

// ---- "$Amp", the modular models ----

bool CFileHeaderExBortz::ReadAmpDesignator(CHeaderTokens& tokens, int& flat) {
    // The ReadAmp steps of this model return true when the line is finished, which lets their
    // callers chain them with || and stop there. A token that names no channel also returns true,
    // so such a line is skipped without counting as an error.
    if (!ParseCsvChannelName(tokens.Next(), flat)) return true;
    return tokens.Last();
}

bool CFileHeaderExBortz::ReadAmpModule(CHeaderTokens& tokens, int flat, int32_t& code) {
    const std::wstring_view t = tokens.Next();
    code = t.empty() ? 0 : CodeOf(t, UnitTypeTable);
    // A module read as kUnitNc leaves the unit's type untouched. The code still goes back to the
    // caller, which picks the reader by it.
    if (code != kUnitNc) SetUnitTypeOfChannel(flat, code);
    return tokens.Last();
}

bool CFileHeaderExBortz::ReadAmpInputType(CHeaderTokens& tokens, int flat, int32_t& code) {
    const std::wstring_view t = tokens.Next();
    // An empty field counts as code 0 and is handed to the setter like a code found in the table,
    // unless it equals kInpNc.
    code = t.empty() ? 0 : CodeOf(t, InputTypeTable);
    const stChannelPos& pos = AnalogPos(flat);
    // An input that names none (or "NC") leaves the channel as it was built: the writers give an NC
    // channel no line, so it could not read back.
    if (code != kInpNc) m_settings->SetInputTypeAt(pos.unit, pos.channel, code);
    return tokens.Last();
}

// An empty field changes neither the channel nor the caller's code, and the step still reports
// whether the line goes on.
bool CFileHeaderExBortz::ReadAmpRange(CHeaderTokens& tokens, int flat, int32_t& code) {
    const std::wstring_view t = tokens.Next();
    if (!t.empty()) {
        code = CodeOf(t, RangeTable);
        const stChannelPos& pos = AnalogPos(flat);
        m_settings->SetRangeAt(pos.unit, pos.channel, code);
    }
    return tokens.Last();
}

bool CFileHeaderExBortz::ReadAmpFilter(CHeaderTokens& tokens, int flat, int32_t& code) {
    const std::wstring_view t = tokens.Next();
    if (!t.empty()) {
        code = CodeOf(t, FilterTable);
        // Without a channel the code is still returned and the token used up, so the steps after
        // this one stay in line.
        if (stChannelSetting* ch = AnalogChannel(flat)) ch->filter = code;
    }
    return tokens.Last();
}

bool CFileHeaderExBortz::ReadAmpTempInput(CHeaderTokens& tokens, int flat, int32_t& code) {
    const std::wstring_view t = tokens.Next();
    if (!t.empty()) {
        code = CodeOf(t, RangeTable);
        // The code is stored through both setters: here by the flat channel number, and below by
        // unit and channel.
        m_settings->SetChannelWord(flat, code);
        const stChannelPos& pos = AnalogPos(flat);
        m_settings->SetTempInputAt(pos.unit, pos.channel, code);
    }
    return tokens.Last();
}

bool CFileHeaderExBortz::ReadAmpTempRange(CHeaderTokens& tokens, int flat, int32_t& code) {
    const std::wstring_view t = tokens.Next();
    if (!t.empty()) {
        // The range texts are looked up without their temperature unit, so "100degC" is searched
        // as "100". The unit is matched in this exact case. Erasing its 4 letters leaves p at the
        // text behind them, where the search goes on.
        std::wstring text(t);
        for (const wchar_t* unit : {L"degC", L"degF"})
            for (size_t p = text.find(unit); p != std::wstring::npos; p = text.find(unit, p))
                text.erase(p, 4);
        code = CodeOf(text, RangeTable);
        // With tempUnit 2, the codes 149 to 152 move down by 5 to 144 to 147, so 150 is stored as
        // 145. The caller gets the moved code too.
        if (Record().tempUnit == 2 && code >= 149 && code <= 152) code -= 5;
        const stChannelPos& pos = AnalogPos(flat);
        m_settings->SetTempRangeAt(pos.unit, pos.channel, code);
    }
    return tokens.Last();
}

// The caller receives the full number, while the channel keeps it in 16 bits as its autoZeroPoint.
bool CFileHeaderExBortz::ReadAmpValue16(CHeaderTokens& tokens, int flat, int32_t& value) {
    const std::wstring_view t = tokens.Next();
    if (!t.empty()) {
        value = HeaderInt(t);
        if (stChannelSetting* ch = AnalogChannel(flat)) ch->autoZeroPoint = static_cast<int16_t>(value);
    }
    return tokens.Last();
}

namespace {
// The ATEMP values belong to the unit and are kept at its fourth channel.
stUnitSetting* AtempUnit(CSettingParam& s, int flat) {
    // Flat channel numbers run in tens, one ten for a unit: 23 is channel index 3 of unit 2 and
    // gives that unit, while 22 gives null. The callers then read the field but store nothing.
    if (flat % 10 != 3) return nullptr;
    return GetUnitSettingPtr(*s.GetRecord(), flat / 10);
}
}  // namespace

bool CFileHeaderExBortz::ReadAmpAtempOffset(CHeaderTokens& tokens, int flat, int32_t& value) {
    const std::wstring_view t = tokens.Next();
    if (!t.empty()) {
        value = HeaderInt(t);
        // The number is handed over together with the record's temperature unit, so that unit has
        // to be in the record before this line is read.
        if (stUnitSetting* u = AtempUnit(*m_settings, flat)) u->atempParam.SetValue(value, Record().tempUnit);
    }
    return tokens.Last();
}

// Follows the rule of the offset: the field is read for all channels of the unit, but stored from
// the fourth one alone.
bool CFileHeaderExBortz::ReadAmpAtempLevel(CHeaderTokens& tokens, int flat, int32_t& code) {
    const std::wstring_view t = tokens.Next();
    if (!t.empty()) {
        code = CodeOf(t, HiLoTable);
        if (stUnitSetting* u = AtempUnit(*m_settings, flat)) u->atemp = code;
    }
    return tokens.Last();
}

bool CFileHeaderExBortz::ReadAmpCo2Switch(CHeaderTokens& tokens, int flat, int32_t& code) {
    const std::wstring_view t = tokens.Next();
    if (!t.empty()) {
        code = CodeOf(t, OffOnTable);
        // Belongs to the unit as well, but is taken from whichever channel's line holds it, so a
        // later line of the same unit replaces an earlier one.
        if (stUnitSetting* u = GetUnitSettingPtr(WritableRecord(), flat / 10)) u->co2Calibration = code;
    }
    return tokens.Last();
}

// The first of the two AC fields goes to acVolt and the second, read by the next function, to
// acPowf. ReadAmpAC has to call them in this order, as the fields have no names on the line.
bool CFileHeaderExBortz::ReadAmpAcValue1(CHeaderTokens& tokens, int flat, int32_t& value) {
    const std::wstring_view t = tokens.Next();
    if (!t.empty()) {
        value = HeaderInt(t);
        if (stChannelSetting* ch = AnalogChannel(flat)) ch->acVolt.SetValue(value);
    }
    return tokens.Last();
}

bool CFileHeaderExBortz::ReadAmpAcValue2(CHeaderTokens& tokens, int flat, int32_t& value) {
    const std::wstring_view t = tokens.Next();
    if (!t.empty()) {
        value = HeaderInt(t);
        if (stChannelSetting* ch = AnalogChannel(flat)) ch->acPowf.SetValue(value);
    }
    return tokens.Last();
}

bool CFileHeaderExBortz::ReadAmpInputAndRange(CHeaderTokens& tokens, int flat) {
    int32_t input = 0, range = 0;
    // True means stop: the line ended after the input, the input is not active, or the range was
    // the last field. The || also keeps the range from being read for an inactive input.
    return ReadAmpInputType(tokens, flat, input) || input <= kInpOff || ReadAmpRange(tokens, flat, range);
}

// Fields after the range: filter, temperature input, temperature range, 16-bit value, colour. The
// order of the calls is the order on the line, so moving one shifts the fields after it.
bool CFileHeaderExBortz::ReadAmpM(CHeaderTokens& tokens, int flat) {
    // Takes the codes the steps hand back; nothing here uses them.
    int32_t v = 0;
    if (ReadAmpInputAndRange(tokens, flat)) return true;
    if (ReadAmpFilter(tokens, flat, v) || ReadAmpTempInput(tokens, flat, v) ||
        ReadAmpTempRange(tokens, flat, v) || ReadAmpValue16(tokens, flat, v))
        return true;
    return ReadAmpColourTail(flat, tokens);
}

// The form of ReadAmpM without the filter field.
bool CFileHeaderExBortz::ReadAmpVT(CHeaderTokens& tokens, int flat) {
    int32_t v = 0;
    if (ReadAmpInputAndRange(tokens, flat)) return true;
    if (ReadAmpTempInput(tokens, flat, v) || ReadAmpTempRange(tokens, flat, v) ||
        ReadAmpValue16(tokens, flat, v))
        return true;
    return ReadAmpColourTail(flat, tokens);
}

// Has neither a filter nor a 16-bit value: the colour follows the temperature range directly.
bool CFileHeaderExBortz::ReadAmpTSR(CHeaderTokens& tokens, int flat) {
    int32_t v = 0;
    if (ReadAmpInputAndRange(tokens, flat)) return true;
    if (ReadAmpTempInput(tokens, flat, v) || ReadAmpTempRange(tokens, flat, v)) return true;
    return ReadAmpColourTail(flat, tokens);
}

bool CFileHeaderExBortz::ReadAmpTH(CHeaderTokens& tokens, int flat) {
    int32_t v = 0;
    if (ReadAmpInputAndRange(tokens, flat)) return true;
    // The TH lines hold no temperature input: it is "NONE".
    CHeaderTokens none(L"NONE,0");
    // The text comes from a tokenizer of its own, so the position in the real line does not move.
    // The result is ignored because it speaks of that small text and not of the line.
    ReadAmpTempInput(none, flat, v);
    // The offset and the level have their place on the line of each TH channel, though AtempUnit
    // lets just the fourth channel store them.
    if (ReadAmpTempRange(tokens, flat, v) || ReadAmpAtempOffset(tokens, flat, v) ||
        ReadAmpAtempLevel(tokens, flat, v))
        return true;
    return ReadAmpColourTail(flat, tokens);
}

bool CFileHeaderExBortz::ReadAmpAT(CHeaderTokens& tokens, int flat) {
    int32_t v = 0;
    if (ReadAmpInputAndRange(tokens, flat)) return true;
    CHeaderTokens none(L"NONE,0");
    // As on the TH lines, the temperature input is set to "NONE" without taking a field from the
    // line.
    ReadAmpTempInput(none, flat, v);
    if (ReadAmpTempRange(tokens, flat, v) || ReadAmpValue16(tokens, flat, v)) return true;
    return ReadAmpColourTail(flat, tokens);
}

// The shortest of the forms with a 16-bit value: that value follows the range and the colour comes
// next.
bool CFileHeaderExBortz::ReadAmpLU(CHeaderTokens& tokens, int flat) {
    int32_t v = 0;
    if (ReadAmpInputAndRange(tokens, flat)) return true;
    if (ReadAmpValue16(tokens, flat, v)) return true;
    return ReadAmpColourTail(flat, tokens);
}

bool CFileHeaderExBortz::ReadAmpCO2(CHeaderTokens& tokens, int flat) {
    int32_t v = 0;
    if (ReadAmpInputAndRange(tokens, flat)) return true;
    // The switch stands where other forms have their 16-bit value, and an empty field keeps the
    // unit's setting.
    if (ReadAmpCo2Switch(tokens, flat, v)) return true;
    return ReadAmpColourTail(flat, tokens);
}

bool CFileHeaderExBortz::ReadAmpAC(CHeaderTokens& tokens, int flat) {
    int32_t v = 0;
    if (ReadAmpInputAndRange(tokens, flat)) return true;
    // Both AC values come before the 16-bit value; a line that ends at one of them keeps the
    // fields already stored.
    if (ReadAmpAcValue1(tokens, flat, v) || ReadAmpAcValue2(tokens, flat, v) ||
        ReadAmpValue16(tokens, flat, v))
        return true;
    return ReadAmpColourTail(flat, tokens);
}

bool CFileHeaderExBortz::ReadAmpChannel(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CHeaderTokens tokens = Tokens(line);
    int flat = -1;
    // Without a channel the line is passed over as read. The base form of this function returns
    // false in that case.
    if (ReadAmpDesignator(tokens, flat)) return true;
    int32_t module = 0;
    if (ReadAmpModule(tokens, flat, module)) return true;
    // A combined unit's line: the part of the unit that holds the channel, as
    // the writers print it.
    const int index = AnalogPos(flat).channel;
    // Only the local module code is narrowed; the unit keeps its combined type. In a kUnitThLu
    // unit the channel indexes 0 to 3 are read as TH and those from 4 on as LU. In the two CO2
    // combinations index 4 is the CO2 channel and the others belong to the partner.
    switch (module) {
        case kUnitThLu:
            module = index < 4 ? kUnitTh : kUnitLu;
            break;
        case kUnitThCo2:
            module = index == 4 ? kUnitCo2 : kUnitTh;
            break;
        case kUnitLuCo2:
            module = index == 4 ? kUnitCo2 : kUnitLu;
            break;
        default:
            break;
    }
    // A module without a case here, kUnitNc among them, is accepted, but the fields after the
    // module are not read.
    switch (module) {
        case kUnitM:
        case kUnitOm:
        case kUnitWv:
        case kUnitSl:
        case kUnitM2:
        case kUnitSl2:
        case kUnitSl3:
            return ReadAmpM(tokens, flat);
        case kUnitVt:
            return ReadAmpVT(tokens, flat);
        case kUnitTsr:
            return ReadAmpTSR(tokens, flat);
        case kUnitTh:
            return ReadAmpTH(tokens, flat);
        case kUnitLu:
            return ReadAmpLU(tokens, flat);
        case kUnitCo2:
            return ReadAmpCO2(tokens, flat);
        case kUnitAt:
            return ReadAmpAT(tokens, flat);
        case kUnitAc:
            return ReadAmpAC(tokens, flat);
        default:
            return true;
    }
}
