// The identification pass over a CSV data file: its model and the layout of
// its units and channels, up to the second caption line of the record
// columns, with the checks that the file was written with the program's
// separator and decimal mark, and the sub-second value of the first record.
// CSV files come from anywhere: lines are bounded by the reading loop, lists
// by the record's 100 units, numbers saturate.
#include <cwctype>
#include <exception>

#include "core/hub/DataEx.h"
#include "core/util/TextUtil.h"
#include "fileheader/CsvFields.h"
#include "fileheader/FileHeaderEx.h"
#include "vocabulary/VocabularyReaders.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx;

namespace {

constexpr int kMaxUnits = 100;

void ShowCsvMessage(const std::wstring& text) {
    if (CDataEx* hub = PeekDataEx()) hub->ShowMessage(text, 0);
}

// The value after the key, as an integer.
int32_t FirstCsvValue(std::wstring_view line, wchar_t separator) {
    std::wstring_view field;
    NextCsvField(line, separator, field);  // the key
    NextCsvField(line, separator, field);
    return HeaderInt(UnquoteCsvField(field));
}

// Five values after the key: switches (IsOnText) or integers; missing ones read as empty.
void ReadFiveCsvValues(std::wstring_view line, wchar_t separator, int32_t (&out)[5], bool switches) {
    std::wstring_view field;
    NextCsvField(line, separator, field);
    for (int32_t& v : out) {
        NextCsvField(line, separator, field);
        const std::wstring text = UnquoteCsvField(field);
        v = switches ? (IsOnText(text) ? 1 : 0) : HeaderInt(text);
    }
}

// The codes of the non-empty values after the key into the first entries, at most 100.
void ReadCsvCodeList(std::wstring_view line, wchar_t separator, int32_t* out, const VocabularyTable& table) {
    std::wstring_view field;
    NextCsvField(line, separator, field);
    int filled = 0;
    while (!line.empty() && filled < kMaxUnits) {
        NextCsvField(line, separator, field);
        const std::wstring text = UnquoteCsvField(field);
        if (text.empty()) continue;
        out[filled++] = FindTableRowByText(text, table).code;
    }
}

// The first record line: its sub-second field (the third when date and time share one
// field, else the fourth) as a 32-bit integer, sign-extended, into the record. A record of
// fewer than four fields leaves it.
void ReadFirstRecordSubsecond(std::wstring_view line, wchar_t separator, stDeviceInfo& info) {
    std::wstring_view fields[4];
    size_t count = 0;
    for (std::wstring_view rest = line; !rest.empty() && count < 4;) {
        const size_t p = rest.find(separator);
        fields[count++] = rest.substr(0, p);
        rest = p == std::wstring_view::npos ? std::wstring_view{} : rest.substr(p + 1);
    }
    if (count < 4) return;
    const std::wstring_view second = TrimCsvRight(fields[1]);
    const bool joined = !second.empty() && second.find(L' ') != std::wstring_view::npos;
    const uint64_t v = static_cast<uint64_t>(int64_t{HeaderInt(joined ? fields[2] : fields[3])});
    info.infoWord4 = static_cast<int32_t>(static_cast<uint32_t>(v));
    info.infoWord5 = static_cast<int32_t>(static_cast<uint32_t>(v >> 32));
}

}  // namespace

bool CheckCsvSeparator(std::wstring_view key, int32_t separatorCode, int32_t readMode) {
    struct Row {
        wchar_t separator;
        int32_t code;
        const wchar_t* name;
    };
    static constexpr Row kRows[] = {{L',', 2, L"Comma(,)"}, {L'\t', 4, L"Tab"}, {L';', 3, L"Semicolon(;)"}};
    for (const Row& r : kRows) {
        const std::wstring en = std::wstring(L"Vendor") + r.separator;
        const std::wstring ja = std::wstring(kCsvVendorJa) + r.separator;
        const bool found = key.find(en) != std::wstring_view::npos || key.find(ja) != std::wstring_view::npos;
        if (!found || separatorCode == r.code) continue;
        if (readMode == 1)
            ShowCsvMessage(
                std::wstring(L"This csv file is invalid CsvConfig delimiter.\n This csv delimiter is ") +
                r.name);
        return false;
    }
    return true;
}

int CheckCsvDecimalMark(std::wstring_view line, int32_t separatorCode, int32_t decimalMarkCode,
                        int32_t readMode) {
    if (line.find(L"Version") == std::wstring_view::npos &&
        line.find(L"\u30D0\u30FC\u30B8\u30E7\u30F3") == std::wstring_view::npos)
        return -1;
    // The version itself, not the whole line: with the comma as separator every line holds a
    // comma, and a file of decimal points would pass a program of decimal commas.
    std::wstring_view rest = line, field;
    NextCsvField(rest, CsvCodeChar(separatorCode), field);
    NextCsvField(rest, CsvCodeChar(separatorCode), field);
    const bool point = field.find(L'.') != std::wstring_view::npos;
    const bool comma = field.find(L',') != std::wstring_view::npos;
    if ((point && decimalMarkCode == 1) || (comma && decimalMarkCode == 2)) return 1;
    // A version without either mark tells nothing.
    if (!point && !comma) return -1;
    if (readMode == 1) ShowCsvMessage(L"This csv file is invalid CsvConfig period.");
    return 0;
}

bool ParseCsvChannelNumber(std::wstring_view text, int& number) {
    if (text.find(L"CHU") != std::wstring_view::npos) return false;
    const size_t p = text.find(L"CH");
    if (p == std::wstring_view::npos) return false;
    number = HeaderIndex(text.substr(p + 2));
    return true;
}

bool CFileHeaderEx::IdentifyCsvModel(std::wstring_view line, stDeviceInfo& info) {
    const wchar_t separator = CsvCodeChar(info.csvSeparator);
    std::wstring_view field;
    NextCsvField(line, separator, field);  // the key
    NextCsvField(line, separator, field);
    const std::wstring name = RemoveHeaderQuotes(field);
    int32_t model = ModelFromHeaderValue(name);
    if (model < 0 && name == L"Quintar") model = kModelKelmar;
    if (model < 0) return false;
    info.modelId = model;
    return true;
}

bool CFileHeaderEx::LookupCsvKey(std::wstring_view key, int32_t& keyId) {
    CsvKeyLookup lookup;
    lookup.japanese = m_japaneseLabels == 1;
    lookup.cursor = m_csvKeyCursor;
    keyId = lookup.Find(key);
    m_csvKeyCursor = lookup.cursor;
    return keyId >= 0;
}

bool CFileHeaderEx::ReadCsvDeviceInfo(const std::wstring& path, stDeviceInfo& info) {
    const wchar_t separator = CsvCodeChar(info.csvSeparator);
    // A file that cannot be opened leaves the record as it was.
    if (!Open(path, kx::kOpenRead)) return RefuseHeader(L"the file cannot be opened");
    m_csvKeyCursor = 0;
    bool separatorChecked = false;
    bool decimalSettled = false;
    bool captionSeen = false;
    bool vendorSeen = false;
    bool modelSeen = false;
    bool result = false;

    auto perLine = [&](std::wstring_view raw) -> int {
        const std::wstring_view line = TrimCsvLeft(raw);
        if (captionSeen) {
            ReadFirstRecordSubsecond(line, separator, info);
            result = true;
            return 1;
        }
        if (line.empty() || line.front() == L'\r' || line.front() == L'\n') return 0;
        // A line that starts with a separator has an empty key: it is the first keyed line too.
        std::wstring_view key;
        if (!ExtractCsvKey(line, separator, key)) return 0;
        if (!separatorChecked) {
            separatorChecked = true;
            if (CheckCsvDelimiter(key) == 0) return -1;
        }
        if (!decimalSettled) {
            const int d = CheckCsvDecimalMark(line);
            if (d == 0) return -1;
            decimalSettled = d == 1;
        }
        // The file's own "Vendor" line decides the key column for the rest of it; a spreadsheet
        // may have quoted the keys.
        const std::wstring plain = UnquoteCsvField(key);
        if (plain == L"Vendor" || plain == kCsvVendorJa) {
            // Two headers in one file are not one data file.
            if (vendorSeen) return RefuseHeader(L"the header holds a second vendor line"), -1;
            vendorSeen = true;
            m_japaneseLabels = plain == kCsvVendorJa ? 1 : 0;
        }
        if (IsCsvNumberCaption(key, m_decimalMark)) {
            captionSeen = true;
            return 0;
        }
        int32_t keyId = -1;
        if (!LookupCsvKey(plain, keyId)) return 0;
        if (keyId == 2 && modelSeen) return RefuseHeader(L"the header names its model twice"), -1;
        switch (keyId) {
            case 2:
                modelSeen = true;
                // An unknown model name does not end the read.
                if (IdentifyCsvModel(line, info))
                    info.Reset(info.modelId, info.csvSeparator, info.decimalMark);
                break;
            case 4:
            case 5:
                info.channelCount = FirstCsvValue(line, separator);
                break;
            case 6:
                info.unitCount = FirstCsvValue(line, separator);
                break;
            case 7:
                info.pzChannelCount = FirstCsvValue(line, separator);
                break;
            case 8:
                info.wlChannelCount = FirstCsvValue(line, separator);
                break;
            case 9:
                info.rtStartChannel = FirstCsvValue(line, separator);
                break;
            case 10:
                ReadFiveCsvValues(line, separator, info.wlUnitList, true);
                break;
            case 11:
                ReadFiveCsvValues(line, separator, info.rtUnitList, true);
                break;
            case 12:
                ReadFiveCsvValues(line, separator, info.rtChannelCount, false);
                break;
            case 13:
            case 17:
                info.logicChannelCount = FirstCsvValue(line, separator);
                break;
            case 18:
                info.pulseChannelCount = FirstCsvValue(line, separator);
                break;
            case 15:
                ReadCsvCodeList(line, separator, info.unitType, UnitTypeTable);
                break;
            case 16:
                ReadCsvCodeList(line, separator, info.lpKind, LogicPulseTable);
                break;
            case 28: {
                // An amplifier row "CH" n raises the channel count to n; "CHU" u-c rows change nothing.
                int number = 0;
                if (ParseCsvChannelNumber(plain, number) && number >= info.channelCount)
                    info.channelCount = number + 1;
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
    };
    try {
        ReadCsvLines(perLine);
    } catch (const std::exception&) {
        // A failed read (memory) ends the pass; the record is not completed.
        if (m_open) Close();
        return false;
    }
    Close();
    // A caption line that ends the file still identifies it.
    if (captionSeen && m_readError.empty()) result = true;
    if (!m_readError.empty()) result = false;
    CompleteDeviceInfo(info);
    return result;
}

int CFileHeaderEx::CheckCsvDelimiter(std::wstring_view firstField) {
    return CheckCsvSeparator(firstField, m_csvSeparator, m_readMode) ? 1 : 0;
}

int CFileHeaderEx::CheckCsvDecimalMark(std::wstring_view line) {
    const int r = ::CheckCsvDecimalMark(line, m_csvSeparator, m_decimalMark, m_readMode);
    return r < 0 ? 255 : r;
}
