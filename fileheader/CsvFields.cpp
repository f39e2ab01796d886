// The field rules of CSV data files and the key vocabulary of their header lines.
#include "fileheader/CsvFields.h"

#include <algorithm>
#include <cwctype>

#include "core/values/TimeText.h"
#include "fileheader/HeaderFormat.h"
#include "fileheader/HeaderTokens.h"
#include "vocabulary/VocabularyReaders.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

constexpr size_t kLastKeyRow = 50;

bool IsCsvSpace(wchar_t c) {
    return std::iswspace(static_cast<wint_t>(c)) != 0;
}

// End of the field that starts at `from`: the next separator outside quotes, npos for none. A
// field is quoted when its first character after blanks is a double quote; the quotes close at
// a quote that is not doubled.
size_t FieldEnd(std::wstring_view line, wchar_t separator, size_t from) {
    size_t i = from;
    while (i < line.size() && (line[i] == L' ' || line[i] == L'\t') && line[i] != separator) ++i;
    if (i < line.size() && line[i] == L'"') {
        for (++i; i < line.size(); ++i) {
            if (line[i] != L'"') continue;
            if (i + 1 < line.size() && line[i + 1] == L'"') {
                ++i;
                continue;
            }
            ++i;
            break;
        }
    }
    const size_t p = line.find(separator, i);
    return p;
}

}  // namespace

wchar_t CsvCodeChar(int32_t code) {
    static constexpr wchar_t kCodes[] = L"N.,;\tM";
    return code >= 0 && code <= 5 ? kCodes[code] : L',';
}

std::wstring_view TrimCsvLeft(std::wstring_view line) {
    size_t i = 0;
    while (i < line.size() && IsCsvSpace(line[i])) ++i;
    return line.substr(i);
}

std::wstring_view TrimCsvRight(std::wstring_view text) {
    size_t n = text.size();
    while (n > 0 && IsCsvSpace(text[n - 1])) --n;
    return text.substr(0, n);
}

bool ExtractCsvKey(std::wstring_view line, wchar_t separator, std::wstring_view& key) {
    if (line.empty()) return false;
    const size_t p = FieldEnd(line, separator, 0);
    key = TrimCsvRight(p == std::wstring_view::npos ? line : line.substr(0, p));
    return true;
}

bool NextCsvField(std::wstring_view& line, wchar_t separator, std::wstring_view& field) {
    const size_t p = FieldEnd(line, separator, 0);
    if (p == std::wstring_view::npos) {
        field = TrimCsvRight(line);
        line = {};
        return true;
    }
    field = TrimCsvRight(line.substr(0, p));
    line.remove_prefix(p + 1);
    return line.empty();
}

std::wstring UnquoteCsvField(std::wstring_view field) {
    field = TrimCsvRight(TrimCsvLeft(field));
    if (!field.empty() && field.front() == L'"') return UnquoteHeaderText(field);
    std::wstring out;
    out.reserve(field.size());
    for (wchar_t c : field)
        if (c != L'"') out.push_back(c);
    return out;
}

bool IsCsvNumberCaption(std::wstring_view key, int32_t decimalMark) {
    if (decimalMark == 2) return key == L"NO," || key == L"\"NO,\"";
    return key == L"NO." || key == L"\"NO.\"";
}

bool GetFirstCsvField(std::wstring_view line, wchar_t separator, std::wstring& field) {
    if (line.empty()) {
        field.clear();
        return false;
    }
    std::wstring_view key;
    ExtractCsvKey(line, separator, key);
    field.assign(TrimCsvLeft(key));
    return true;
}

bool SplitCsvField(std::wstring_view& line, wchar_t separator, std::wstring& field) {
    std::wstring_view view;
    const bool last = NextCsvField(line, separator, view);
    field.assign(TrimCsvLeft(view));
    return last;
}

bool NeedsCsvQuoting(std::wstring_view text, wchar_t separator) {
    if (text.empty()) return false;
    if (IsCsvSpace(text.front()) || IsCsvSpace(text.back())) return true;
    for (wchar_t c : text)
        if (c == separator || c == L'"' || c < 0x20 || c == 0x7F) return true;
    return false;
}

std::wstring CsvFileTimeFields(int64_t value, wchar_t separator) {
    std::wstring text;
    FormatFileTime(stFileTime{static_cast<uint64_t>(std::max<int64_t>(value, 0))}, text);
    std::replace(text.begin(), text.end(), L' ', separator);
    return text;
}

std::wstring CsvFreeText(std::wstring_view text, wchar_t separator, bool always) {
    if (always || NeedsCsvQuoting(text, separator)) return QuoteHeaderText(text);
    return std::wstring(text);
}

std::wstring CsvMarkField(std::wstring_view text, wchar_t separator, size_t width,
                          const std::function<size_t(std::wstring_view)>& bytesOf) {
    const bool quote = NeedsCsvQuoting(text, separator);
    std::wstring_view t = text;
    for (;;) {
        std::wstring field = quote ? QuoteHeaderText(t) : std::wstring(t);
        const size_t bytes = bytesOf(field);
        if (bytes <= width) return field.append(width - bytes, L' ');
        t.remove_suffix(1);
        if (!t.empty() && t.back() >= 0xD800 && t.back() <= 0xDBFF) t.remove_suffix(1);
    }
}

int32_t CsvKeyLookup::Find(std::wstring_view key) {
    const std::wstring upper = UpperHeaderText(key);
    const std::wstring_view generic = GenericHeaderKey(FindHeaderTag(upper), upper);
    const size_t last =
        DeviceInfoKeyTable.size() - 1 < kLastKeyRow ? DeviceInfoKeyTable.size() - 1 : kLastKeyRow;
    auto matches = [&](size_t row) {
        const DeviceInfoKeyRow& r = DeviceInfoKeyTable[row];
        return TextEqualsIgnoreCase(japanese ? r.label : r.key, generic);
    };
    // From the last match to the end, then once more from row 1 up to it.
    for (size_t row = cursor; row <= last; ++row)
        if (matches(row)) {
            cursor = row;
            return DeviceInfoKeyTable[row].code;
        }
    for (size_t row = 1; row < cursor && row <= last; ++row)
        if (matches(row)) {
            cursor = row;
            return DeviceInfoKeyTable[row].code;
        }
    return -1;
}

std::wstring_view CsvKeyText(int32_t keyId, bool japanese) {
    for (size_t row = 0; row < DeviceInfoKeyTable.size() && row <= kLastKeyRow; ++row) {
        const DeviceInfoKeyRow& r = DeviceInfoKeyTable[row];
        if (r.code == keyId) return japanese ? r.label : r.key;
    }
    return {};
}

std::vector<int32_t> ParseSubKindList(std::wstring_view text) {
    wchar_t separator = L',';
    const size_t p = text.find_first_of(L",;\t");
    if (p != std::wstring_view::npos)
        separator = text[p];
    else if (text.find(L'.') != std::wstring_view::npos)
        separator = L'.';
    std::vector<int32_t> list;
    // A list is as long as the units it describes: never more than 100 entries.
    while (!text.empty() && list.size() < 100) {
        const size_t e = text.find(separator);
        const std::wstring_view field = TrimHeaderText(text.substr(0, e));
        text = e == std::wstring_view::npos ? std::wstring_view{} : text.substr(e + 1);
        if (field.empty()) break;
        // The display text ("Logic") or the logger's token ("LOGI").
        int32_t code = FindTableRowByText(field, LogicPulseTable).code;
        if (code == 0)
            for (const VocabularyRow& row : LogicPulseTable) {
                if (row.IsTerminator()) break;
                std::wstring token(row.Token().begin(), row.Token().end());
                if (TextEqualsIgnoreCase(token, field)) {
                    code = row.code;
                    break;
                }
            }
        list.push_back(code);
    }
    return list;
}

}  // namespace kx
