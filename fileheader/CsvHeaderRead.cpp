// The settings pass over a CSV data file (its key lines applied to a settings object, the
// position of the first record) and the identification pass over a CSV header held in memory.
// CSV files come from anywhere: every line is bounded by the reading loop, every list by the
// settings' structure, and a value that does not parse leaves the setting as it was or stores
// what the key's rule says, never a text cut at a quoted separator.
#include <algorithm>
#include <climits>
#include <vector>

#include "core/util/Saturating.h"
#include "core/util/TextUtil.h"
#include "core/values/TimeText.h"
#include "fileheader/CsvFields.h"
#include "fileheader/FileHeaderModels.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyReaders.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx;

namespace {

constexpr int kMaxUnits = 100;

// The value after the key.
std::wstring CsvValue(std::wstring_view line, wchar_t separator) {
    std::wstring_view field;
    NextCsvField(line, separator, field);
    NextCsvField(line, separator, field);
    return UnquoteCsvField(field);
}

void WidenCsvLine(const IAnsiCodec& codec, std::string_view bytes, std::wstring& out) {
    unsigned char high = 0;
    out.resize(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        high |= static_cast<unsigned char>(bytes[i]);
        out[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
    }
    if (high >= 0x80) out = codec.FromAnsi(bytes);
}

}  // namespace

// ---- the line loop ----

bool CFileHeaderEx::ReadCsvLines(const std::function<int(std::wstring_view)>& perLine) {
    m_csvUtf8 = false;
    bool first = true;
    for (;;) {
        if (!m_file.ReadLine(m_byteLine)) return false;
        if (m_file.LastLineCut())
            return RefuseHeader(L"a line is longer than " + std::to_wstring(CHeaderFile::kMaxLine) +
                                L" bytes");
        std::string_view bytes(m_byteLine);
        if (first) {
            first = false;
            if (bytes.size() >= 2 &&
                ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF')))
                return RefuseHeader(L"the file is UTF-16 text");
            // A spreadsheet's "CSV UTF-8": the rest of the file is UTF-8.
            if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
                m_csvUtf8 = true;
                bytes.remove_prefix(3);
            }
        }
        while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.remove_suffix(1);
        if (m_csvUtf8)
            m_wideLine = Utf8ToWide(bytes);
        else
            WidenCsvLine(*m_codec, bytes, m_wideLine);
        const int r = perLine(m_wideLine);
        if (r != 0) return r > 0;
    }
}

// ---- the settings pass ----

bool CFileHeaderEx::ReadCsvHeader(const std::wstring& path, CSettingParam* settings) {
    m_readError.clear();
    if (settings == nullptr) return false;
    SetSettings(settings);
    m_csvKeyCursor = 0;
    stDeviceSetting& rec = WritableRecord();
    rec.csvSeparator = m_csvSeparator;
    rec.decimalMark = m_decimalMark;
    if (!Open(path, kOpenRead)) return RefuseHeader(L"the file cannot be opened");
    const wchar_t sep = m_csvSeparatorChar;
    bool caption = false, vendorSeen = false;
    int identitySeen = 0;
    ReadCsvLines([&](std::wstring_view raw) -> int {
        if (caption) {
            // The first record line: the number its first field carries.
            const std::wstring_view line = TrimCsvLeft(raw);
            const size_t p = line.find(sep);
            if (!line.empty() && p != std::wstring_view::npos) {
                const std::wstring_view number = TrimCsvRight(line.substr(0, p));
                if (!number.empty() && (number[0] == L'-' || (number[0] >= L'0' && number[0] <= L'9')))
                    rec.csvFirstRecord = HeaderInt64(number);
            }
            return 1;
        }
        const std::wstring_view line = TrimCsvLeft(raw);
        if (line.empty() || line.front() == L'\r' || line.front() == L'\n') return 0;
        std::wstring_view key;
        if (!ExtractCsvKey(line, sep, key)) return 0;
        std::wstring plain = UnquoteCsvField(key);
        if (plain == L"Vendor" || plain == kCsvVendorJa) {
            // Two headers in one file: the identification read the first one only.
            if (vendorSeen) return RefuseHeader(L"the header holds a second vendor line"), -1;
            vendorSeen = true;
        }
        if (plain == L"Vendor") m_japaneseLabels = 0;
        if (plain == kCsvVendorJa) m_japaneseLabels = 1;
        if (IsCsvNumberCaption(key, m_decimalMark)) {
            rec.headerSize = static_cast<int32_t>(std::clamp<int64_t>(m_file.Tell(), 0, INT32_MAX));
            caption = true;
            return 0;
        }
        if (plain == L"No.") plain = L"Number";
        int32_t keyId = -1;
        if (!LookupCsvKey(plain, keyId)) return 0;
        // A model or version line again: the identification took the first one.
        if (keyId == 2 || keyId == 3) {
            if (identitySeen & (1 << keyId))
                return RefuseHeader(L"the header names its model or version twice"), -1;
            identitySeen |= 1 << keyId;
        }
        ApplyCsvKeyLine(line, keyId);
        return m_readError.empty() ? 0 : -1;
    });
    Close();
    // A channel captioned twice: records would carry two fields where a header written from
    // these settings gives one.
    if (caption && m_readError.empty()) {
        std::vector<std::pair<int32_t, int32_t>> named;
        for (int i = 0; i < rec.dataOrderEnd && i < kDataOrderSize; ++i) {
            const stDataColumn& e = rec.dataOrder[static_cast<size_t>(i)];
            if ((e.kind == kDataAnalog || e.kind == kDataPulse) && e.number >= 0)
                named.emplace_back(e.kind, e.number);
        }
        std::sort(named.begin(), named.end());
        if (std::adjacent_find(named.begin(), named.end()) != named.end())
            return RefuseHeader(L"the caption line names a channel twice");
    }
    return caption && m_readError.empty();
}

bool CFileHeaderEx::ApplyCsvKeyLine(std::wstring_view line, int32_t keyId) {
    if (m_settings == nullptr) return true;
    stDeviceSetting& rec = WritableRecord();
    const wchar_t sep = m_csvSeparatorChar;
    switch (keyId) {
        case 2: {
            const std::wstring name = CsvValue(line, sep);
            const int32_t model = ModelFromHeaderValue(name);
            if (model >= 0) {
                rec.modelId = model;
            } else if (name == L"Quintar") {
                rec.modelId = kModelKelmar;
                rec.cloudService = 1;
            }
            break;
        }
        case 3: {
            std::wstring version = CsvValue(line, sep);
            for (size_t p; (p = version.find(L"Ver")) != std::wstring::npos;) version.erase(p, 3);
            version = std::wstring(TrimHeaderText(version));
            // The writer shows the version with the decimal comma; the settings keep the point.
            if (m_decimalMark == 2) std::replace(version.begin(), version.end(), L',', L'.');
            if (version.size() > 15) version.resize(15);
            rec.versionMain = version;
            break;
        }
        case 14:
            rec.tempUnit = FindTableRowByText(CsvValue(line, sep), TempUnitTable).code;
            break;
        case 19: {
            const std::wstring value = CsvValue(line, sep);
            rec.samplingIndex =
                value == L"EXTERNAL" ? 36 : FindTableRowByText(value, SamplingIntervalTable).code;
            break;
        }
        case 20:
            rec.counts = HeaderInt64(CsvValue(line, sep));
            break;
        case 21:
            rec.triggerPosition = HeaderInt64(CsvValue(line, sep));
            break;
        case 25:
            rec.fileInt64B = HeaderInt64(CsvValue(line, sep));
            break;
        case 22:
            ParseCsvStartTime(line);
            break;
        case 23:
            ParseCsvEndTime(line);
            break;
        case 24:
            ParseCsvTriggerTime(line);
            break;
        case 26: {
            std::wstring value = CsvValue(line, sep);
            value.erase(std::remove(value.begin(), value.end(), L' '), value.end());
            rec.autoSpan = value == L"On" ? 1 : 0;
            break;
        }
        case 28:
            ParseCsvAmpRow(line);
            break;
        case 29:
            ParseCsvLogicPulseRow(line);
            break;
        case 30: {
            std::wstring_view rest = line, field;
            NextCsvField(rest, sep, field);
            for (int i = 0; !rest.empty() && i < rec.logicChannelCount; ++i) {
                NextCsvField(rest, sep, field);
                const stChannelPos pos = m_settings->ToLogicUnitChannel(i);
                m_settings->SetLogicFilterAt(
                    pos.unit, pos.channel, FindTableRowByText(UnquoteCsvField(field), FilterTable).code);
            }
            break;
        }
        case 31:
            ParseCsvLogicColorRow(line);
            break;
        case 32:
            ParseCsvPulseRow(line);
            break;
        case 33:
            ParseCsvLogicRow(line);
            break;
        case 35:
            ParseCsvUserMarkRow(line);
            break;
        case 36:
            ParseCsvXyRow(line);
            break;
        case 41:
        case 42:
        case 43:
            ParseCsvAcWiringRow(line);
            break;
        case 45:
            ParseCsvColumnCaptions(line);
            break;
        default:
            break;
    }
    return true;
}

namespace {

// Date and time fields after the key as a file time; false when they name no time.
bool CsvFileTime(std::wstring_view line, wchar_t separator, int64_t& value) {
    std::wstring_view field;
    NextCsvField(line, separator, field);
    NextCsvField(line, separator, field);
    std::wstring text = UnquoteCsvField(field);
    NextCsvField(line, separator, field);
    text += L' ';
    text += UnquoteCsvField(field);
    stFileTime ft;
    if (!ParseDateTimeText(text, ft)) return false;
    value = static_cast<int64_t>(ft.value);
    return true;
}

}  // namespace

bool CFileHeaderEx::ParseCsvStartTime(std::wstring_view line) {
    int64_t value = 0;
    if (CsvFileTime(line, m_csvSeparatorChar, value)) WritableRecord().startTime = value;
    return true;
}

bool CFileHeaderEx::ParseCsvEndTime(std::wstring_view line) {
    int64_t value = 0;
    if (CsvFileTime(line, m_csvSeparatorChar, value)) WritableRecord().stopTime = value;
    return true;
}

bool CFileHeaderEx::ParseCsvTriggerTime(std::wstring_view line) {
    int64_t value = 0;
    if (CsvFileTime(line, m_csvSeparatorChar, value))
        WritableRecord().timeValue = kx::SaturatingAdd(value, CsvTriggerSpan(Record().triggerPosition));
    return true;
}

int64_t CFileHeaderEx::CsvTriggerSpan(int64_t triggerPosition) const {
    const stDeviceSetting& rec = Record();
    const bool external = rec.externalSampling == kSwitchOn;
    const int code =
        external ? 36 : (rec.dualSampling == kSwitchOn ? rec.dualSamplingIndex : rec.samplingIndex);
    const int64_t us = RowTimeMicroseconds(FindTableRowById(code, SamplingIntervalTable));
    // Microseconds below 1 ms, whole milliseconds from there on (and under external sampling).
    if (code < 12 && !external) return kx::SaturatingMul(kx::SaturatingMul(triggerPosition, us), 10);
    return kx::SaturatingMul(kx::SaturatingMul(triggerPosition, us / 1000), 10000);
}

int64_t CFileHeaderEx::CsvTriggerLineTime(int64_t triggerTime, int64_t triggerPosition) const {
    if (m_settings == nullptr) return triggerTime;
    const stDeviceSetting& rec = Record();
    const bool external = rec.externalSampling == kSwitchOn;
    const int code =
        external ? 36 : (rec.dualSampling == kSwitchOn ? rec.dualSamplingIndex : rec.samplingIndex);
    // The first record's fraction of a second, as the record lines count it (ms from 1 ms on).
    const int64_t fraction = kx::SaturatingMul(rec.startFraction, (code < 12 ? 1 : 1000) * 10);
    return kx::SaturatingSub(kx::SaturatingAdd(triggerTime, fraction), CsvTriggerSpan(triggerPosition));
}

// ---- the identification pass over a header in memory ----

bool CFileHeaderEx::ReadCsvDeviceInfoFromText(const char* text, stDeviceInfo& info) {
    return ReadCsvDeviceInfoText(text, info, CsvInfoForm::kFull);
}

bool CFileHeaderExKelmar::ReadCsvDeviceInfoFromText(const char* text, stDeviceInfo& info) {
    return ReadCsvDeviceInfoText(text, info, CsvInfoForm::kKelmar);
}

bool CFileHeaderExArvex::ReadCsvDeviceInfoFromText(const char* text, stDeviceInfo& info) {
    return ReadCsvDeviceInfoText(text, info, CsvInfoForm::kTwoUnit);
}

bool CFileHeaderExHovra::ReadCsvDeviceInfoFromText(const char* text, stDeviceInfo& info) {
    return ReadCsvDeviceInfoText(text, info, CsvInfoForm::kTwoUnit);
}

bool CFileHeaderExBortz::ReadCsvDeviceInfoFromText(const char* text, stDeviceInfo& info) {
    return ReadCsvDeviceInfoText(text, info, CsvInfoForm::kFull);
}

bool CFileHeaderEx::ReadCsvDeviceInfoText(const char* text, stDeviceInfo& info, CsvInfoForm form) {
    m_readError.clear();
    if (text == nullptr) return false;
    m_csvKeyCursor = 0;
    const wchar_t sep = CsvCodeChar(m_csvSeparator);
    const bool full = form == CsvInfoForm::kFull;
    const bool kelmar = form == CsvInfoForm::kKelmar;
    auto integer = [sep](std::wstring_view line) { return HeaderInt(CsvValue(line, sep)); };
    // The values after the key, each looked up in the table, into the first entries.
    auto codeList = [sep](std::wstring_view line, int32_t* out, const VocabularyTable& table) {
        std::wstring_view field;
        NextCsvField(line, sep, field);
        for (int filled = 0; !line.empty() && filled < kMaxUnits;) {
            NextCsvField(line, sep, field);
            out[filled++] = FindTableRowByText(UnquoteCsvField(field), table).code;
        }
    };
    auto five = [sep](std::wstring_view line, int32_t(&out)[5], bool switches) {
        std::wstring_view field;
        NextCsvField(line, sep, field);
        for (int32_t& v : out) {
            NextCsvField(line, sep, field);
            const std::wstring t = UnquoteCsvField(field);
            v = switches ? (IsOnText(t) ? 1 : 0) : HeaderInt(t);
        }
    };
    bool result = false;
    for (const char* position = text;;) {
        position = ReadBufferLine(position, m_wideLine);
        if (position == nullptr) break;
        while (!m_wideLine.empty() && (m_wideLine.back() == L'\n' || m_wideLine.back() == L'\r'))
            m_wideLine.pop_back();
        const std::wstring_view line = TrimCsvLeft(m_wideLine);
        std::wstring_view key;
        if (line.empty() || !ExtractCsvKey(line, sep, key)) continue;
        const std::wstring plain = UnquoteCsvField(key);
        if (plain == L"Vendor") m_japaneseLabels = 0;
        if (plain == kCsvVendorJa) m_japaneseLabels = 1;
        if (IsCsvNumberCaption(key, m_decimalMark)) {
            result = true;
            break;
        }
        int32_t id = -1;
        if (!LookupCsvKey(plain, id)) continue;
        const bool cloud = info.modelId == kModelKelmar;
        switch (id) {
            case 2:
                if (IdentifyCsvModel(line, info))
                    info.Reset(info.modelId, info.csvSeparator, info.decimalMark);
                break;
            case 4:
            case 5:
                if (kelmar) {
                    if (id == 5) {
                        info.channelCount = integer(line);
                        info.unitCount = info.channelCount / 10;
                    }
                } else if (full) {
                    info.channelCount = integer(line);
                    if (cloud) info.unitCount = info.channelCount / 10;
                } else if (id == 5) {
                    info.channelCount = integer(line);
                }
                break;
            case 6:
                info.unitCount = integer(line);
                break;
            case 7:
                if (full) info.pzChannelCount = integer(line);
                break;
            case 8:
                if (full) info.wlChannelCount = integer(line);
                break;
            case 9:
                if (full) info.rtStartChannel = integer(line);
                break;
            case 10:
                if (full) five(line, info.wlUnitList, true);
                break;
            case 11:
                if (full) five(line, info.rtUnitList, true);
                break;
            case 12:
                if (full) five(line, info.rtChannelCount, false);
                break;
            case 13:
                if (full) info.logicChannelCount = integer(line);
                break;
            case 15:
                codeList(line, info.unitType, UnitTypeTable);
                break;
            case 16:
                codeList(line, info.lpKind, LogicPulseTable);
                break;
            case 17: {
                const int32_t n = integer(line);
                info.logicChannelCount = n;
                if (kelmar || (full && cloud)) info.unitCount += n / 16;
                break;
            }
            case 18: {
                const int32_t n = integer(line);
                info.pulseChannelCount = n;
                if (kelmar) info.unitCount += n / 16;
                break;
            }
            case 28: {
                int number = 0;
                std::wstring_view rest = line, field;
                NextCsvField(rest, sep, field);
                if (ParseCsvChannelNumber(UnquoteCsvField(field), number)) {
                    info.channelCount = number + 1;
                    if (kelmar || (full && cloud)) info.unitCount = info.channelCount / 10;
                }
                break;
            }
            case 29:
                if (full) {
                    std::wstring_view rest = line, field;
                    NextCsvField(rest, sep, field);
                    IdentifyLogicPulseFunction(rest, info);
                }
                break;
            default:
                break;
        }
        if (!m_readError.empty()) break;
    }
    if (m_open) Close();
    if (!CompleteDeviceInfo(info)) return false;
    return result && m_readError.empty();
}
