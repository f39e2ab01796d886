// The identification pass over a CSV data file: its model and the layout of
// its units and channels, up to the second caption line of the record
// columns, with the checks that the file was written with the program's
// separator and decimal mark, and the sub-second value of the first record.
// CSV files come from anywhere: lines are bounded by the reading loop, lists
// by the record's 100 units, numbers saturate.
#include <cwctype>

#include "core/hub/DataEx.h"
#include "core/util/TextUtil.h"
#include "fileheader/CsvFields.h"
#include "fileheader/FileHeaderEx.h"
#include "vocabulary/VocabularyReaders.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx;

namespace {

constexpr int kMaxUnits = 100;
constexpr size_t kLastKeyRow = 50;

void ShowCsvMessage(const std::wstring& text) {
    if (CDataEx* hub = PeekDataEx()) hub->ShowMessage(text, 0);
}

}  // namespace

namespace kx {

std::wstring_view TrimCsvLeft(std::wstring_view line) {
    size_t i = 0;
    while (i < line.size() && std::iswspace(static_cast<wint_t>(line[i]))) ++i;
    return line.substr(i);
}

std::wstring_view TrimCsvRight(std::wstring_view text) {
    size_t n = text.size();
    while (n > 0 && std::iswspace(static_cast<wint_t>(text[n - 1]))) --n;
    return text.substr(0, n);
}

bool ExtractCsvKey(std::wstring_view line, wchar_t separator, std::wstring_view& key) {
    if (line.empty()) return false;
    const size_t p = line.find(separator);
    key = TrimCsvRight(p == std::wstring_view::npos ? line : line.substr(0, p));
    return true;
}

bool NextCsvField(std::wstring_view& line, wchar_t separator, std::wstring_view& field) {
    const size_t p = line.find(separator);
    if (p == std::wstring_view::npos) {
        field = TrimCsvRight(line);
        line = {};
        return true;
    }
    field = TrimCsvRight(line.substr(0, p));
    line.remove_prefix(p + 1);
    return line.empty();
}

bool IsCsvNumberCaption(std::wstring_view key, int32_t decimalMark) {
    if (decimalMark == 2) return key == L"NO," || key == L"\"NO,\"";
    return key == L"NO." || key == L"\"NO.\"";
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

}  // namespace kx

bool CFileHeaderEx::ReadCsvDeviceInfo(const std::wstring& path, stDeviceInfo& info) {
    static constexpr wchar_t kCodes[] = L"N.,;\tM";
    const int32_t code = info.csvSeparator;
    const wchar_t separator = code >= 0 && code <= 5 ? kCodes[code] : L',';
    const std::wstring_view vendorJa = L"\u30D9\u30F3\u30C0";

    bool separatorChecked = false;
    bool decimalSettled = false;
    bool captionSeen = false;
    bool result = false;
    CsvKeyLookup lookup;
    lookup.japanese = m_japaneseLabels == 1;

    auto checkSeparator = [&](std::wstring_view key) {
        struct Row {
            std::wstring_view en, ja;
            wchar_t separator;
            int32_t code;
            const wchar_t* name;
        };
        static constexpr wchar_t kJa[] = L"\u30D9\u30F3\u30C0";
        const Row rows[] = {{L"Vendor,", L"", L',', 2, L"Comma(,)"},
                            {L"Vendor\t", L"", L'\t', 4, L"Tab"},
                            {L"Vendor;", L"", L';', 3, L"Semicolon(;)"}};
        for (const Row& r : rows) {
            std::wstring ja(kJa);
            ja += r.separator;
            const bool found =
                key.find(r.en) != std::wstring_view::npos || key.find(ja) != std::wstring_view::npos;
            if (!found || m_csvSeparator == r.code) continue;
            if (m_readMode == 1)
                ShowCsvMessage(
                    std::wstring(L"This csv file is invalid CsvConfig delimiter.\n This csv delimiter is ") +
                    r.name);
            return false;
        }
        return true;
    };
    auto checkDecimal = [&](std::wstring_view line) {
        if (line.find(L"Version") == std::wstring_view::npos &&
            line.find(L"\u30D0\u30FC\u30B8\u30E7\u30F3") == std::wstring_view::npos)
            return -1;
        if ((line.find(L'.') != std::wstring_view::npos && m_decimalMark == 1) ||
            (line.find(L',') != std::wstring_view::npos && m_decimalMark == 2))
            return 1;
        if (m_readMode == 1) ShowCsvMessage(L"This csv file is invalid CsvConfig period.");
        return 0;
    };
    auto firstValue = [&](std::wstring_view line) {
        std::wstring_view field;
        NextCsvField(line, separator, field);  // the key
        NextCsvField(line, separator, field);
        return HeaderInt(field);
    };
    auto fiveFlags = [&](std::wstring_view line, int32_t(&out)[5], bool flags) {
        std::wstring_view field;
        NextCsvField(line, separator, field);
        for (int32_t& v : out) {
            NextCsvField(line, separator, field);
            v = flags ? (IsOnText(std::wstring(field)) ? 1 : 0) : HeaderInt(field);
        }
    };
    auto codeList = [&](std::wstring_view line, int32_t* out, const VocabularyTable& table) {
        std::wstring_view field;
        NextCsvField(line, separator, field);
        int filled = 0;
        while (!line.empty() && filled < kMaxUnits) {
            NextCsvField(line, separator, field);
            if (field.empty()) continue;
            out[filled++] = FindTableRowByText(field, table).code;
        }
    };

    const bool read = ReadFileLines(path, [&](std::wstring_view raw) -> int {
        const std::wstring_view line = TrimCsvLeft(raw);
        if (captionSeen) {
            // The first record: its sub-second field (third when date and time share one field).
            std::vector<std::wstring_view> fields;
            std::wstring_view rest = line;
            while (!rest.empty() && fields.size() < 5) {
                const size_t p = rest.find(separator);
                fields.push_back(rest.substr(0, p));
                rest = p == std::wstring_view::npos ? std::wstring_view{} : rest.substr(p + 1);
            }
            if (fields.size() >= 4) {
                const std::wstring_view second = TrimCsvRight(fields[1]);
                const bool joined = !second.empty() && second.find(L' ') != std::wstring_view::npos;
                const int64_t v = HeaderInt64(joined ? fields[2] : fields[3]);
                info.infoWord4 = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
                info.infoWord5 = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32));
            }
            result = true;
            return 1;
        }
        if (line.empty() || line.front() == L'\r' || line.front() == L'\n') return 0;
        std::wstring_view key;
        if (!ExtractCsvKey(line, separator, key) || key.empty()) return 0;
        if (!separatorChecked) {
            separatorChecked = true;
            if (!checkSeparator(key)) return -1;
        }
        if (!decimalSettled) {
            const int d = checkDecimal(line);
            if (d == 0) return -1;
            decimalSettled = d == 1;
        }
        // The file's own "Vendor" line decides the key column for the rest of it.
        if (key == L"Vendor" || key == vendorJa) {
            lookup.japanese = key == vendorJa;
            m_japaneseLabels = lookup.japanese ? 1 : 0;
        }
        if (IsCsvNumberCaption(key, m_decimalMark)) {
            captionSeen = true;
            return 0;
        }
        switch (lookup.Find(key)) {
            case 2: {
                std::wstring_view rest = line, field;
                NextCsvField(rest, separator, field);
                NextCsvField(rest, separator, field);
                const std::wstring name = RemoveHeaderQuotes(field);
                int32_t model = ModelFromHeaderValue(name);
                if (model < 0 && name == L"Quintar") model = kModelKelmar;
                if (model >= 0) {
                    info.modelId = model;
                    info.Reset(model, info.csvSeparator, info.decimalMark);
                }
                break;
            }
            case 4:
            case 5:
                info.channelCount = firstValue(line);
                break;
            case 6:
                info.unitCount = firstValue(line);
                break;
            case 7:
                info.pzChannelCount = firstValue(line);
                break;
            case 8:
                info.wlChannelCount = firstValue(line);
                break;
            case 9:
                info.rtStartChannel = firstValue(line);
                break;
            case 10:
                fiveFlags(line, info.wlUnitList, true);
                break;
            case 11:
                fiveFlags(line, info.rtUnitList, true);
                break;
            case 12:
                fiveFlags(line, info.rtChannelCount, false);
                break;
            case 13:
            case 17:
                info.logicChannelCount = firstValue(line);
                break;
            case 18:
                info.pulseChannelCount = firstValue(line);
                break;
            case 15:
                codeList(line, info.unitType, UnitTypeTable);
                break;
            case 16:
                codeList(line, info.lpKind, LogicPulseTable);
                break;
            case 28: {
                // "CH" n raises the channel count to n; "CHU" u-c rows change nothing.
                const std::wstring upper = UpperHeaderText(key);
                if (upper.size() > 2 && upper.compare(0, 2, L"CH") == 0 && upper[2] >= L'0' &&
                    upper[2] <= L'9') {
                    const int32_t n = HeaderInt(std::wstring_view(upper).substr(2));
                    if (n > info.channelCount) info.channelCount = n;
                }
                break;
            }
            case 29: {
                std::wstring_view rest = line, field;
                NextCsvField(rest, separator, field);
                IdentifyLogicPulseFunction(rest, info);
                break;
            }
            default:
                break;
        }
        return m_readError.empty() ? 0 : -1;
    });
    if (captionSeen) {
        // A caption line that ends the file still identifies it.
        result = true;
        m_readError.clear();
    } else if (!read) {
        result = false;
    }
    CompleteDeviceInfo(info);
    return result;
}
