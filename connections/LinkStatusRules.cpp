/*
 * Turns the logger's text answers into small numbers and picks the indicator image from them. The
 * functions keep no state: each works from its arguments alone, and text that cannot be read gives
 * a fallback value instead of an error. Levels 0 to 4 are signal strengths, while 5 and 6 stand
 * for states with images of their own. ApplyIndicatorDebug overwrites the input that
 * IndicatorImageOf reads, so it has to run first to have an effect.
 */
#include "connections/LinkStatusRules.h"

#include <cstdlib>
#include <cwctype>

namespace kx {

namespace {

bool Contains(const std::wstring& text, const std::wstring& part) {
    return text.find(part) != std::wstring::npos;
}

// A decimal integer at the start of text (blanks before it allowed); false when there is none.
bool ReadDecimal(const std::wstring& text, long& value) {
    size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
    size_t j = i;
    if (j < text.size() && (text[j] == L'-' || text[j] == L'+')) ++j;
    if (j >= text.size() || !std::iswdigit(text[j])) return false;
    long result = 0;
    // Stops after the sixth significant digit, so long input cannot overflow: "1234567" gives
    // 123456. That is still far outside the ranges the callers accept.
    for (; j < text.size() && std::iswdigit(text[j]) && result < 100000; ++j)
        result = result * 10 + (text[j] - L'0');
    value = text[i] == L'-' ? -result : result;
    return true;
}

std::wstring TrimBlanks(const std::wstring& text) {
    const size_t first = text.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos) return {};
    const size_t last = text.find_last_not_of(L" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The closing colon ends the number, so the key of unit 1 does not match a unit 10.
std::wstring UnitKey(const wchar_t* family, int unit) {
    return std::wstring(L":SENS:") + family + std::to_wstring(unit) + L":";
}

}  // namespace

int WirelessModeOfAnswer(const std::wstring& answer) {
    int mode = 0;
    if (Contains(answer, L"OFF")) mode = 1;
    if (Contains(answer, L"AP")) mode = 2;
    if (Contains(answer, L"STATION")) mode = 3;
    return mode;
}

int OptionKindOfAnswer(const std::wstring& answer, bool bleKnown) {
    int kind = 1;
    if (Contains(answer, L"WLAN")) kind = 2;
    if (bleKnown && Contains(answer, L"BLE")) kind = 3;
    return kind;
}

int AntennaLevelOfAnswer(const std::wstring& answer) {
    if (Contains(answer, L"NONE")) return -1;
    const size_t blank = answer.find(L' ');
    long value = 0;
    // Reading starts at the first blank, which skips a command name in front of the value. An
    // answer without a blank is read from its beginning.
    if (!ReadDecimal(blank == std::wstring::npos ? answer : answer.substr(blank), value)) return -1;
    // The sign is dropped before the range check: "-3" gives level 3, and "7" gives -1.
    const long level = value < 0 ? -value : value;
    return level <= 4 ? static_cast<int>(level) : -1;
}

std::string UnitFamilyQuery(const char* family, const char* what) {
    std::string query;
    for (int n = 1; n <= 5; ++n) {
        if (n > 1) query += ';';
        query += std::string(":SENS:") + family + std::to_string(n) + ":" + what + "?";
    }
    return query;
}

bool HasUnitKey(const std::wstring& answer, const wchar_t* family, int unit, const wchar_t* suffix) {
    return Contains(answer, UnitKey(family, unit) + suffix);
}

int RemoteAntennaLevel(const std::wstring& answer, int unit) {
    const std::wstring key = UnitKey(L"RT", unit) + L"ANTENNA";
    const size_t at = answer.find(key);
    // The fallback is 6 and not -1, because IndicatorImageOf has an image for 6 and none for -1.
    if (at == std::wstring::npos) return 6;
    std::wstring rest = answer.substr(at + key.size());
    const size_t semicolon = rest.find(L';');
    // Limits the text to this unit's own answer: in ":SENS:RT2:ANTENNA 3;:SENS:RT3:ANTENNA 1" unit
    // 2 gets " 3".
    if (semicolon != std::wstring::npos) rest.resize(semicolon);
    long value = 0;
    if (!ReadDecimal(rest, value)) return 6;
    const long level = value < 0 ? -value : value;
    return level <= 4 ? static_cast<int>(level) : 6;
}

std::wstring PowerStatusOfAnswer(const std::wstring& answer) {
    const size_t blank = answer.find(L' ');
    if (blank == std::wstring::npos) return {};
    const std::wstring rest = answer.substr(blank + 1);
    const size_t comma = rest.find(L',');
    return comma == std::wstring::npos ? rest : rest.substr(comma + 1);
}

void ApplyIndicatorDebug(const std::wstring& debugParam, int index, stIndicatorInput& input) {
    if (!Contains(debugParam, L"Indicator")) return;
    input.iconKind = 2;
    input.wirelessMode = 3;
    input.optionKind = 2;
    // Index 0 takes just the three fixed values above; its entry stays as it was.
    if (index < 1) return;
    const size_t blank = debugParam.find(L' ');
    if (blank == std::wstring::npos) return;
    const std::wstring pieces = TrimBlanks(debugParam.substr(blank));
    size_t start = 0;
    // Pieces are separated by '-' and counted from 1. With "Indicator 1WL-2R3", index 2 gives
    // number 2, kind 2 and level 3. An index beyond the last piece leaves the entry unchanged.
    for (int piece = 1; start <= pieces.size(); ++piece) {
        size_t end = pieces.find(L'-', start);
        if (end == std::wstring::npos) end = pieces.size();
        if (piece == index) {
            const std::wstring p = pieces.substr(start, end - start);
            if (p.empty()) return;
            if (std::iswdigit(p[0])) input.entry.number = p[0] - L'0';
            input.entry.kind = p.size() > 1 && p[1] == L'W' ? 1 : 2;
            // A missing third character counts as 'L'. One that is neither 'L', 'C' nor a digit
            // gives -1, which shows no image.
            if (p.size() < 3 || p[2] == L'L') {
                input.entry.level = 5;
            } else if (p[2] == L'C') {
                input.entry.level = 6;
            } else {
                input.entry.level = std::iswdigit(p[2]) ? p[2] - L'0' : -1;
            }
            return;
        }
        start = end + 1;
    }
}

stIndicatorImage IndicatorImageOf(int index, const stIndicatorInput& in) {
    const stSubUnitEntry& e = in.entry;
    if (index == 0) {
        // For index 0 the level itself selects the cell, in row 0.
        if ((in.iconKind == 2 || in.iconKind == 3) && e.level >= 0 && e.level <= 4) return {e.level, 0};
        return {};
    }
    const int cell = e.number - 1;
    // Rows 6 to 10 hold the levels: unit 2 at level 3 gives cell 1, row 9.
    if (e.level >= 0 && e.level <= 4) return {cell, e.level + 6};
    if (e.level == 5) {
        if (e.kind != 1) return {cell, 4};
        // Only mode 1 suppresses this image; a mode of 0, from an answer that matched nothing,
        // still shows it.
        if (in.wirelessMode != 1 && in.optionKind == 2) return {cell, 2};
        return {};
    }
    if (e.level == 6) return {cell, e.kind == 1 ? 1 : 5};
    return {};
}

}  // namespace kx
