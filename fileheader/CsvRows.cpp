// The table rows of a CSV header into the settings: amplifier rows ("CH" n), the logic/pulse
// mode, pulse and logic rows, logic colours, user marks, X-Y pairs and the AC wiring of the
// wireless units. Every field is read in order; a row ends at its last field, fields beyond
// the columns a form knows are ignored, and a channel outside the settings' structure changes
// nothing (its setters refuse it).
#include <algorithm>
#include <cstdint>

#include "core/values/Value.h"
#include "fileheader/CsvFields.h"
#include "fileheader/FileHeaderModels.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx;

namespace {

int32_t CodeOf(std::wstring_view text, const VocabularyTable& table) {
    return FindTableRowByText(text, table).code;
}

// A colour component of the file (0..31) as the settings' byte.
uint8_t ColorByte(std::wstring_view text) {
    return static_cast<uint8_t>(static_cast<uint32_t>(HeaderInt(text)) << 3);
}

// Unit texts stand in brackets or quotes; at most 8 characters are kept.
std::wstring UnitField(std::wstring text) {
    text.erase(std::remove_if(text.begin(), text.end(), [](wchar_t c) { return c == L'[' || c == L']'; }),
               text.end());
    text = std::wstring(TrimHeaderText(text));
    if (text.size() > 8) text.resize(8);
    return text;
}

// The raw span value that shows as the text again: the writer rounded the text from it, and the
// reading may land a step beside it.
int32_t ShownRaw(const CSettingParam& s, int flat, int32_t raw, const std::wstring& text) {
    if (text.find_first_of(L"0123456789") == std::wstring::npos) return raw;
    for (int32_t delta : {0, 1, -1, 2, -2}) {
        const int64_t candidate = int64_t{raw} + delta;
        if (candidate > INT32_MAX || candidate < INT32_MIN) continue;
        if (FormatChannelValueText(&s, flat, static_cast<int32_t>(candidate)) == text)
            return static_cast<int32_t>(candidate);
    }
    return raw;
}

void RemoveAll(std::wstring& text, std::wstring_view part) {
    for (size_t p; (p = text.find(part)) != std::wstring::npos;) text.erase(p, part.size());
}

// The fields of a row one by one, unquoted.
class CRowFields {
public:
    CRowFields(std::wstring_view line, wchar_t separator) : m_rest(line), m_separator(separator) {}
    bool AtEnd() const { return m_done; }
    // The next field; AtEnd() is true after the last one.
    std::wstring Next() {
        std::wstring_view field;
        m_done = NextCsvField(m_rest, m_separator, field);
        return UnquoteCsvField(field);
    }

private:
    std::wstring_view m_rest;
    wchar_t m_separator;
    bool m_done = false;
};

}  // namespace

// ---- amplifier rows ----

bool CFileHeaderEx::ParseCsvAmpRow(std::wstring_view line) {
    return ParseCsvAmpRowBase(line, false);
}

bool CFileHeaderExArvex::ParseCsvAmpRow(std::wstring_view line) {
    return ParseCsvAmpRowBase(line, true);
}

bool CFileHeaderExHovra::ParseCsvAmpRow(std::wstring_view line) {
    return ParseCsvAmpRowBase(line, true);
}

bool CFileHeaderEx::ParseCsvAmpRowBase(std::wstring_view line, bool twoUnit) {
    if (m_settings == nullptr) return false;
    CSettingParam& s = *m_settings;
    stValue value(m_settings);
    CRowFields fields(line, m_csvSeparatorChar);
    stScaleSpan record{10000, -10000, 10000, -10000, 5, L"", 1};
    std::wstring spanUpper, spanLower;
    int32_t scalingCode = 0, input = 0, upper = 0, lower = 0;
    stRgb color;
    int ch = -1, last = -1;
    stChannelPos pos;
    // A scaled channel's spans are shown with its scaling's decimals: read again once those are known.
    auto rereadScaledSpan = [&] {
        std::wstring u = spanUpper, l = spanLower;
        value.ParseScaledToRaw(ch, u, upper, 0, 0);
        value.ParseScaledToRaw(ch, l, lower, 0, 0);
        if (IsTemperatureInput(input))
            s.SetTempSpan(ch, upper, lower);
        else
            s.SetSpan(ch, upper, lower);
    };
    // The scaling record and switch once the row's scaling fields are read.
    auto finish = [&] {
        // A switch text that is neither On nor Off: no scaling, as a writer would show it.
        if (scalingCode != kSwitchOn) scalingCode = kSwitchOff;
        s.SetScalingFunction(pos.unit, pos.channel, scalingCode);
        s.SetScaling(ch, record);
        s.SetChannelScalingFlag(ch, 1);
        if (scalingCode == kSwitchOff) {
            // Without scaling the spans are values of the range.
            std::wstring u = spanUpper, l = spanLower;
            value.TextToRaw(ch, u, upper, 0);
            value.TextToRaw(ch, l, lower, 0);
            upper = ShownRaw(s, ch, upper, spanUpper);
            lower = ShownRaw(s, ch, lower, spanLower);
            if (IsTemperatureInput(input))
                s.SetTempSpan(ch, upper, lower);
            else
                s.SetSpan(ch, upper, lower);
        }
    };
    for (int column = 0; !fields.AtEnd(); ++column) {
        std::wstring text = fields.Next();
        if (column == 2) {
            // A row without the module column: its field is already the input.
            if (CodeOf(text, UnitTypeTable) != kUnitNc) continue;
            column = 3;
        }
        switch (column) {
            case 0:
                text = UpperHeaderText(text);
                if (!ParseCsvChannelName(text, ch)) return false;
                pos = s.ToUnitChannel(ch);
                if (!twoUnit) s.SetChannelScalingFlag(ch, 0);
                break;
            case 1:
                s.SetAnnotation(ch, text);
                break;
            case 3:
                input = CodeOf(text, InputTypeTable);
                s.SetInputType(ch, input);
                break;
            case 4:
                if (IsTemperatureInput(input)) {
                    // The name as written first: not every sensor has a form without its "_".
                    int32_t code = CodeOf(text, RangeTable);
                    if (code == 0) {
                        RemoveAll(text, L"_");
                        code = CodeOf(text, RangeTable);
                    }
                    s.SetTempInputAt(pos.unit, pos.channel, code);
                } else {
                    s.SetRangeAt(pos.unit, pos.channel, CodeOf(text, RangeTable));
                }
                if (input == kInpStrainG && !twoUnit)
                    WritableRecord().bridgeMode =
                        text.find(TextByCode(SensitivityUnitTable, 2)) != std::wstring::npos ? 2 : 1;
                break;
            case 5:
                s.SetFilter(ch, CodeOf(text, FilterTable));
                break;
            case 6: {
                spanUpper = UpperHeaderText(text);
                int digits = 0;
                GetValueDigits(ch, spanUpper, digits);
                record.decimals = digits;
                s.SetScaling(ch, record);
                std::wstring t = spanUpper;
                value.ParseScaledToRaw(ch, t, upper, 0, 0);
                break;
            }
            case 7: {
                spanLower = UpperHeaderText(text);
                // An upper span shown as a mark carries no decimals: the lower one's are the span's.
                if (spanUpper.find_first_of(L"0123456789") == std::wstring::npos) {
                    int digits = 0;
                    GetValueDigits(ch, spanLower, digits);
                    record.decimals = digits;
                    s.SetScaling(ch, record);
                }
                std::wstring t = spanLower;
                value.ParseScaledToRaw(ch, t, lower, 0, 0);
                if (IsTemperatureInput(input))
                    s.SetTempSpan(ch, upper, lower);
                else
                    s.SetSpan(ch, upper, lower);
                break;
            }
            case 8:
                record.unitText = UnitField(text);
                s.SetScalingFunction(pos.unit, pos.channel, kSwitchOn);
                s.SetScaling(ch, record);
                break;
            case 9:
                color.red = ColorByte(text);
                break;
            case 10:
                color.green = ColorByte(text);
                break;
            case 11:
                color.blue = ColorByte(text);
                s.SetChannelColor(ch, color);
                break;
            // 12, the line setting, is shown only: a CSV header does not set it.
            case 13:
                scalingCode = CodeOf(text, OffOnTable);
                break;
            case 14:
                value.ParseValueText(ch, text, record.inputHigh, 0);
                break;
            case 15:
                value.ParseValueText(ch, text, record.inputLow, 0);
                break;
            case 16: {
                // The output limits carry the decimals of the scaling record itself, which for
                // a channel without scaling are not the span's. As written: a thermocouple's
                // own decimals are not those of its scaling.
                int digits = 0;
                CFileHeaderEx::GetValueDigits(ch, text, digits);
                if (digits != record.decimals) {
                    record.decimals = digits;
                    s.SetScaling(ch, record);
                    if (scalingCode == kSwitchOn) rereadScaledSpan();
                }
                value.ParseScaledToRaw(ch, text, record.scaleHigh, 0, 0);
                break;
            }
            case 17:
                value.ParseScaledToRaw(ch, text, record.scaleLow, 0, 0);
                break;
            case 18:
                record.unitText = UnitField(text);
                finish();
                break;
            default:
                break;
        }
        last = column;
    }
    // A row whose unit field is empty ends before it (a separator that ends the line adds no
    // field): its scaling switch still decides, and its scaling has no unit.
    if (last >= 13 && last < 18 && scalingCode != 0) {
        if (last == 17) record.unitText.clear();
        finish();
    }
    return ch >= 0;
}

bool CFileHeaderExBortz::ParseCsvAmpRow(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CSettingParam& s = *m_settings;
    stValue value(m_settings);
    CRowFields fields(line, m_csvSeparatorChar);
    stScaleSpan record{10000, -10000, 10000, -10000, 5, L"", 1};
    std::wstring spanUpper, spanLower;
    int32_t scalingCode = 0, input = 0, upper = 0, lower = 0;
    stRgb color;
    int ch = -1, last = -1;
    stChannelPos pos;
    auto storeSpan = [&] {
        if (IsTemperatureInput(input))
            s.SetTempSpan(ch, upper, lower);
        else
            s.SetSpan(ch, upper, lower);
    };
    // A scaled channel's spans are shown with its scaling's decimals: read again once those are known.
    auto rereadScaledSpan = [&] {
        std::wstring u = spanUpper, l = spanLower;
        value.ParseScaledToRaw(ch, u, upper, 0, 0);
        value.ParseScaledToRaw(ch, l, lower, 0, 0);
        storeSpan();
    };
    auto finish = [&] {
        // A switch text that is neither On nor Off: no scaling, as a writer would show it.
        if (scalingCode != kSwitchOn) scalingCode = kSwitchOff;
        s.SetScalingFunction(pos.unit, pos.channel, scalingCode);
        s.SetScaling(ch, record);
        s.SetChannelScalingFlag(ch, 1);
        if (scalingCode == kSwitchOff) {
            std::wstring u = spanUpper, l = spanLower;
            value.TextToRaw(ch, u, upper, 0);
            value.TextToRaw(ch, l, lower, 0);
            upper = ShownRaw(s, ch, upper, spanUpper);
            lower = ShownRaw(s, ch, lower, spanLower);
            storeSpan();
        }
    };
    for (int column = 0; !fields.AtEnd(); ++column) {
        std::wstring text = fields.Next();
        switch (column) {
            case 0:
                text = UpperHeaderText(text);
                if (!ParseCsvChannelName(text, ch)) return false;
                pos = s.ToUnitChannel(ch);
                s.SetChannelScalingFlag(ch, 0);
                break;
            case 1:
                s.SetAnnotation(ch, text);
                break;
            case 2:
                s.SetUnitTypeIfUnset(ch, CodeOf(text, UnitTypeTable));
                InvalidatePositions();
                break;
            case 3:
                input = CodeOf(text, InputTypeTable);
                s.SetInputType(ch, input);
                break;
            case 4: {
                const int32_t code = CodeOf(text, RangeTable);
                if (IsTemperatureInput(input)) {
                    s.SetChannelWord(ch, code);
                    s.SetTempInputAt(pos.unit, pos.channel, code);
                } else {
                    s.SetRangeAt(pos.unit, pos.channel, code);
                }
                break;
            }
            case 5:
                RemoveAll(text, L"degC");
                RemoveAll(text, L"degF");
                s.SetTempRangeAt(pos.unit, pos.channel, CodeOf(text, RangeTable));
                break;
            case 6:
                s.SetFilter(ch, CodeOf(text, FilterTable));
                break;
            case 7: {
                spanUpper = UpperHeaderText(text);
                int digits = 0;
                GetValueDigits(ch, spanUpper, digits);
                record.decimals = digits;
                s.SetScaling(ch, record);
                std::wstring t = spanUpper;
                value.ParseScaledToRaw(ch, t, upper, 0, 0);
                break;
            }
            case 8: {
                spanLower = UpperHeaderText(text);
                // An upper span shown as a mark carries no decimals: the lower one's are the span's.
                if (spanUpper.find_first_of(L"0123456789") == std::wstring::npos) {
                    int digits = 0;
                    GetValueDigits(ch, spanLower, digits);
                    record.decimals = digits;
                    s.SetScaling(ch, record);
                }
                std::wstring t = spanLower;
                value.ParseScaledToRaw(ch, t, lower, 0, 0);
                storeSpan();
                break;
            }
            case 9:
                record.unitText = UnitField(text);
                s.SetScalingFunction(pos.unit, pos.channel, kSwitchOn);
                s.SetScaling(ch, record);
                break;
            case 10:
                color.red = ColorByte(text);
                break;
            case 11:
                color.green = ColorByte(text);
                break;
            case 12:
                color.blue = ColorByte(text);
                s.SetChannelColor(ch, color);
                break;
            case 14:
                scalingCode = CodeOf(text, OffOnTable);
                // Neither Off nor On: the row has no scaling fields.
                if (scalingCode == 0) return true;
                break;
            case 15:
                if (!text.empty()) value.ParseValueText(ch, text, record.inputHigh, 0);
                break;
            case 16:
                if (!text.empty()) value.ParseValueText(ch, text, record.inputLow, 0);
                break;
            case 17:
                if (!text.empty()) {
                    // The scaling record's decimals as written (a thermocouple's own are not
                    // those of its scaling).
                    int digits = 0;
                    CFileHeaderEx::GetValueDigits(ch, text, digits);
                    if (digits != record.decimals) {
                        record.decimals = digits;
                        s.SetScaling(ch, record);
                        if (scalingCode == kSwitchOn) rereadScaledSpan();
                    }
                    value.ParseScaledToRaw(ch, text, record.scaleHigh, 0, 0);
                }
                break;
            case 18:
                if (!text.empty()) value.ParseScaledToRaw(ch, text, record.scaleLow, 0, 0);
                break;
            case 19:
                // The unit is taken only when given; the switch decides in either case.
                if (!text.empty()) record.unitText = UnitField(text);
                finish();
                break;
            default:
                break;
        }
        last = column;
    }
    if (last >= 14 && last < 19) finish();
    return ch >= 0;
}

// ---- logic/pulse mode, pulse and logic rows ----

bool CFileHeaderEx::ParseCsvLogicPulseRow(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CRowFields fields(line, m_csvSeparatorChar);
    fields.Next();
    const std::wstring mode = UpperHeaderText(fields.Next());
    int32_t code = -1;
    for (int row = 0; row <= 3; ++row)
        if (UpperHeaderText(LogicPulseTable[static_cast<size_t>(row)].Text()) == mode) {
            code = LogicPulseTable[static_cast<size_t>(row)].code;
            break;
        }
    if (stUnitSetting* unit = GetUnitSettingPtr(WritableRecord(), 1)) unit->lpKind = code < 0 ? kLpOff : code;
    InvalidatePositions();
    return code >= 0;
}

bool CFileHeaderExBortz::ParseCsvLogicPulseRow(std::wstring_view) {
    return false;
}

namespace {

// The pulse row of every class but Istel from its input column on; highSlope is the code "H"
// stands for (the one after it is "L").
void ReadPulseColumns(CSettingParam& s, CRowFields& fields, int p, int32_t highSlope) {
    const stChannelPos pos = s.ToPulseUnitChannel(p);
    int32_t upper = 0;
    stRgb color;
    int column = 1;
    for (; !fields.AtEnd(); ++column) {
        const std::wstring text = fields.Next();
        switch (column) {
            case 1:
                s.SetPulseFunction(p, CodeOf(text, InputTypeTable));
                break;
            case 2:
                s.SetPulseSlope(p, UpperHeaderText(text) == L"L" ? highSlope + 1 : highSlope);
                break;
            case 3:
                s.SetPulseFilterAt(pos.unit, pos.channel, CodeOf(text, FilterTable));
                break;
            case 4:
                upper = HeaderInt(text);
                break;
            case 5:
                s.SetPulseSpan(p, upper, HeaderInt(text));
                break;
            case 6:
                s.SetPulseScalingFunction(p, kSwitchOn);
                s.SetPulseScaling(p, stScaleSpan{1, 1, 1, 1, 4, UnitField(text), 1});
                break;
            case 7:
                if (!text.empty()) color.red = ColorByte(text);
                break;
            case 8:
                if (!text.empty()) color.green = ColorByte(text);
                break;
            case 9:
                if (!text.empty()) color.blue = ColorByte(text);
                s.SetPulseColor(p, color);
                break;
            default:
                break;
        }
    }
    // Empty colour fields at the end of the row (a separator that ends the line adds none).
    if (column >= 8 && column <= 9) s.SetPulseColor(p, color);
}

}  // namespace

bool CFileHeaderEx::ParseCsvPulseRow(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CRowFields fields(line, m_csvSeparatorChar);
    int p = -1;
    if (!ParseCsvPulseName(UpperHeaderText(fields.Next()), p)) return false;
    ReadPulseColumns(*m_settings, fields, p, 1);
    return true;
}

bool CFileHeaderExIstel::ParseCsvPulseRow(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CRowFields fields(line, m_csvSeparatorChar);
    int p = -1;
    if (!ParseCsvPulseName(UpperHeaderText(fields.Next()), p)) return false;
    if (fields.AtEnd()) return true;
    m_settings->SetPulseAnnotation(p, fields.Next());
    // Istel codes its slopes as the "$Pulse" section does: 3 high, 4 low.
    ReadPulseColumns(*m_settings, fields, p, 3);
    return true;
}

bool CFileHeaderEx::ParseCsvLogicRow(std::wstring_view) {
    return true;
}

namespace {

// A logic row: the filter in column filterColumn, the colour in the three columns from
// colorColumn (each read when not empty).
void ReadLogicColumns(CSettingParam& s, CRowFields& fields, int n, int firstColumn, int filterColumn,
                      int colorColumn) {
    const stChannelPos pos = s.ToLogicUnitChannel(n);
    stRgb color;
    for (int column = firstColumn; !fields.AtEnd(); ++column) {
        const std::wstring text = fields.Next();
        if (column == filterColumn) s.SetLogicFilterAt(pos.unit, pos.channel, CodeOf(text, FilterTable));
        if (column >= colorColumn && column < colorColumn + 3 && !text.empty()) {
            const uint8_t b = ColorByte(text);
            (column == colorColumn ? color.red : (column == colorColumn + 1 ? color.green : color.blue)) = b;
        }
        if (column == colorColumn + 2) s.SetLogicColor(n, color);
    }
}

}  // namespace

bool CFileHeaderExBortz::ParseCsvLogicRow(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CRowFields fields(line, m_csvSeparatorChar);
    int n = -1;
    if (!ParseCsvLogicName(UpperHeaderText(fields.Next()), n)) return false;
    ReadLogicColumns(*m_settings, fields, n, 1, 3, 7);
    return true;
}

bool CFileHeaderExIstel::ParseCsvLogicRow(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CRowFields fields(line, m_csvSeparatorChar);
    int n = -1;
    if (!ParseCsvLogicName(UpperHeaderText(fields.Next()), n)) return false;
    if (fields.AtEnd()) return true;
    m_settings->SetLogicAnnotation(n, fields.Next());
    ReadLogicColumns(*m_settings, fields, n, 2, 4, 8);
    return true;
}

bool CFileHeaderEx::ParseCsvAcWiringRow(std::wstring_view) {
    return true;
}

bool CFileHeaderExBortz::ParseCsvAcWiringRow(std::wstring_view line) {
    CRowFields fields(line, m_csvSeparatorChar);
    std::vector<int32_t> codes;
    // The key is the first value; the list is bounded by the families (12).
    while (!fields.AtEnd() && codes.size() < 12) codes.push_back(CodeOf(fields.Next(), AcWiringTable));
    ApplyAcWiringList(codes);
    return true;
}

// ---- logic colours, user marks, X-Y pairs ----

bool CFileHeaderEx::ParseCsvLogicColorRow(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CRowFields fields(line, m_csvSeparatorChar);
    fields.Next();
    stRgb color;
    for (int i = 0; !fields.AtEnd(); ++i) {
        const uint8_t b = ColorByte(fields.Next());
        const int k = i / 3;
        if (i % 3 == 0) color.red = b;
        if (i % 3 == 1) color.green = b;
        if (i % 3 == 2) {
            color.blue = b;
            if (k < Record().logicChannelCount) m_settings->SetLogicColor(k, color);
        }
    }
    return true;
}

bool CFileHeaderEx::ParseCsvUserMarkRow(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CRowFields fields(line, m_csvSeparatorChar);
    int index = 0;
    if (!ParseCsvMarkNumber(UpperHeaderText(fields.Next()), index)) return false;
    stMarkSetting marks = m_settings->GetMarkSetting();
    const std::wstring text = fields.AtEnd() ? std::wstring() : fields.Next();
    if (index >= 0 && index < 8) marks.messages[index] = text;
    m_settings->SetMarkSetting(marks);
    return true;
}

bool CFileHeaderEx::ParseCsvXyRow(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CRowFields fields(line, m_csvSeparatorChar);
    const std::wstring key = UpperHeaderText(fields.Next());
    const size_t at = key.find(L"XY");
    if (at == std::wstring::npos) return false;
    const int d = HeaderIndex(std::wstring_view(key).substr(at + 2));
    stDeviceSetting& rec = WritableRecord();
    stXyPair scratch;
    stXyPair& pair = (d >= 0 && d < 4) ? rec.xyPair[d] : scratch;
    const int32_t on = !fields.AtEnd() && UpperHeaderText(fields.Next()) == L"ON" ? 2 : 1;
    pair.trace = pair.pairWord = on;
    int x = -1, y = -1;
    if (fields.AtEnd() || !ParseCsvChannelName(UpperHeaderText(fields.Next()), x)) return false;
    pair.xChannel = x;
    if (fields.AtEnd() || !ParseCsvChannelName(UpperHeaderText(fields.Next()), y)) return false;
    pair.yChannel = y;
    return true;
}
