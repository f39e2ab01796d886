/*
 * Turns the text of a block list into an stDualSamplingInfo record and its date texts into
 * comparable times. ParseDualSamplingList loads the file and hands the text to
 * ReadDualSamplingText, which empties the record and feeds it line by line to a ListReader. The
 * reader remembers the section it is in, and that section decides where the value of a "key=value"
 * line goes. Each "$Evt" heading appends a block, and the block keys after it fill the last block
 * in the list, so the result depends on line order. Numbers out of range saturate, and unknown
 * lines are skipped.
 */
#include "connections/DualSamplingList.h"

#include <array>
#include <cwctype>

#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"
#include "core/util/SystemText.h"
#include "core/values/TimeText.h"
#include "platform/Text.h"

namespace {

enum class Section { Common, Current, Event, Block };

// The order is part of the logic: FindKey turns a position in kKeys into a Key by adding 1, and
// CommonText uses the distance from kId as an array index. A new key must go into both lists at
// the same place, and kId to kSoftware must stay contiguous.
enum Key : int {
    kNone = 0,
    kId,
    kVolume,
    kVendor,
    kModel,
    kSuffix,
    kFormat,
    kHardware,
    kFirmware,
    kOs,
    kSoftware,
    kPath,
    kFile,
    kSample,
    kCount,
    kStart,
    kStartMs,
    kStop,
    kStopMs,
    kTriger,
    kTrigerMs,
    kFileSize,
    kFileCount,
    kStatus,
    kPreTrig
};

// clang-format off
constexpr std::array<std::string_view, 24> kKeys = {
    "ID", "Volume", "Vendor", "Model", "Suffix", "Format", "Hardware", "Firmware", "OS", "Software",
    "Path", "File", "Sample", "Count", "Start", "Start_ms", "Stop", "Stop_ms", "Triger", "Triger_ms",
    "FileSize", "FileCount", "Status", "PreTrig"};
// clang-format on

Key FindKey(std::string_view key) {
    // The match is exact, including case. "ID" at index 0 becomes 1, which is kId; 0 is left free
    // to mean unknown.
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        if (kKeys[i] == key) return static_cast<Key>(i + 1);
    return kNone;
}

// Compares with fixed characters, so the result does not depend on the locale and negative char
// values, as bytes of non-ASCII text can have, need no conversion.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return s;
}

std::string_view Trim(std::string_view s) {
    s = TrimLeft(s);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Decimal integer with optional sign; stops at the first other character and saturates.
int64_t ReadInteger(std::string_view s) {
    s = TrimLeft(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // The magnitude is gathered unsigned, because a negative number may reach one more than
    // INT64_MAX.
    constexpr uint64_t kLimit = static_cast<uint64_t>(INT64_MAX);
    uint64_t value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tests before multiplying, so value * 10 + digit cannot pass the limit. With value
        // 922337203685477580, a positive number accepts the digit 7 but saturates on 8; a negative
        // one still accepts 8, which is exactly INT64_MIN.
        if (value > (kLimit + (negative ? 1 : 0) - digit) / 10) {
            value = kLimit + (negative ? 1 : 0);
            break;
        }
        value = value * 10 + digit;
    }
    // A magnitude of INT64_MAX + 1 does not fit an int64_t and so cannot be negated; it is
    // returned as INT64_MIN directly.
    if (negative) return value > kLimit ? INT64_MIN : -static_cast<int64_t>(value);
    return static_cast<int64_t>(value);
}

// Clamps instead of cutting off the upper bits: "3000000000" gives 2147483647, not a negative
// number.
int32_t ReadInteger32(std::string_view s) {
    const int64_t v = ReadInteger(s);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// "date,time": without a comma the date is empty and the time is the whole value.
void SplitDateTime(std::string_view value, std::wstring& date, std::wstring& time) {
    // Splits at the first comma, so "a,b,c" gives the date "a" and the time "b,c". Blanks next to
    // the comma are kept.
    const std::size_t comma = value.find(',');
    if (comma == std::string_view::npos) {
        date.clear();
        time = kx::SystemTextToWide(value);
        return;
    }
    date = kx::SystemTextToWide(value.substr(0, comma));
    time = kx::SystemTextToWide(value.substr(comma + 1));
}

// Tells whether ext stands at position at; more text may follow it. ext must be given in upper
// case, since s alone is raised before comparing.
bool EndsWithNoCase(const std::wstring& s, std::size_t at, const wchar_t* ext) {
    for (std::size_t i = 0; ext[i] != 0; ++i) {
        if (at + i >= s.size()) return false;
        if (std::towupper(s[at + i]) != static_cast<wint_t>(ext[i])) return false;
    }
    return true;
}

// The current file's name up to its data-file extension (the first one of these found).
std::wstring NameBeforeDataExtension(const std::wstring& name) {
    static const wchar_t* const kExts[] = {L".QZV", L".CSV", L".QZN", L".DSA"};
    // Positions are tried from the left and all extensions at each one, so the leftmost extension
    // wins whatever its place in the table: "A.CSV.QZV" gives "A".
    for (std::size_t i = 0; i < name.size(); ++i)
        for (const wchar_t* ext : kExts)
            if (EndsWithNoCase(name, i, ext)) return name.substr(0, i);
    // A name without one of these extensions gives an empty text, not the whole name.
    return std::wstring();
}

// Fields of a block that both the current section and a "$Evt" section take.
bool ApplyBlockKey(stDualSamplingBlock& block, Key key, std::string_view value) {
    // The return value tells whether the key belongs to a block. Path and Sample are not among the
    // cases, because they are kept per section and handled by KeyLine.
    switch (key) {
        case kFile:
            block.fileName = kx::SystemTextToWide(value);
            return true;
        case kCount:
            block.count = ReadInteger(value);
            return true;
        case kStart:
            SplitDateTime(value, block.startDate, block.startTime);
            return true;
        case kStartMs:
            block.startMs = ReadInteger32(value);
            return true;
        case kStop:
            SplitDateTime(value, block.stopDate, block.stopTime);
            return true;
        case kStopMs:
            block.stopMs = ReadInteger32(value);
            return true;
        case kTriger:
            SplitDateTime(value, block.trigDate, block.trigTime);
            return true;
        case kTrigerMs:
            block.trigMs = ReadInteger32(value);
            return true;
        case kFileSize:
            block.fileSize = ReadInteger(value);
            return true;
        case kPreTrig:
            block.preTrig = ReadInteger(value);
            return true;
        default:
            return false;
    }
}

// Holds the reading state between lines. It keeps references to the path, the record and the
// query, so all three must outlive the reader. Keys that come before the first heading count as
// "$Common".
class ListReader {
public:
    ListReader(const std::wstring& listPath, bool fromLogger, stDualSamplingInfo& info,
               const kx::FileExistsQuery& exists)
        : m_listPath(listPath), m_fromLogger(fromLogger), m_info(info), m_exists(exists) {}

    // false once "$DsaEnd" was read.
    bool Line(std::string_view line) {
        line = TrimLeft(line);
        // Section lines are compared without trimming their end, so a heading with trailing blanks
        // is not recognised. An unknown heading leaves the previous section in force.
        if (!line.empty() && line.front() == '$') return SectionLine(line);
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) return true;
        const Key key = FindKey(Trim(line.substr(0, eq)));
        if (key == kNone) return true;
        // The first "=" alone separates, so a value may contain more of them. Blanks are trimmed
        // outside the quotes and again inside: a value of "  abc " in quotes becomes abc.
        std::string_view value = Trim(line.substr(eq + 1));
        while (!value.empty() && value.front() == '"') value.remove_prefix(1);
        while (!value.empty() && value.back() == '"') value.remove_suffix(1);
        KeyLine(key, Trim(value));
        return true;
    }

private:
    bool SectionLine(std::string_view line) {
        if (line == "$Common")
            m_section = Section::Common;
        else if (line == "$Current")
            m_section = Section::Current;
        else if (line == "$Event")
            m_section = Section::Event;
        else if (line.substr(0, 4) == "$Evt") {
            // The block is added with its defaults before any key is read, so a heading without
            // keys still counts as a block. The text after "$Evt" is not looked at.
            m_info.blocks.emplace_back();
            m_section = Section::Block;
        } else if (line == "$DsaEnd")
            return false;
        return true;
    }

    void KeyLine(Key key, std::string_view value) {
        switch (m_section) {
            case Section::Common:
                // This range check is what keeps the array index in CommonText within bounds.
                if (key >= kId && key <= kSoftware) *CommonText(key) = kx::SystemTextToWide(value);
                break;
            case Section::Current:
                if (key == kPath)
                    m_info.currentPath = kx::SystemTextToWide(value);
                else if (key == kSample)
                    m_info.currentSample = kx::SystemTextToWide(value);
                else
                    ApplyBlockKey(m_info.current, key, value);
                break;
            case Section::Event:
                if (key == kPath)
                    m_info.eventPath = kx::SystemTextToWide(value);
                else if (key == kSample)
                    m_info.eventSample = kx::SystemTextToWide(value);
                else if (key == kFileCount)
                    m_info.eventFileCount = ReadInteger32(value);
                break;
            case Section::Block:
                BlockKey(key, value);
                break;
        }
    }

    // Block keys address the block of the latest "$Evt" still in the list; after "No Data"
    // removed the only block there is none, and the key is dropped.
    void BlockKey(Key key, std::string_view value) {
        if (m_info.blocks.empty()) return;
        stDualSamplingBlock& block = m_info.blocks.back();
        if (key == kStatus) {
            if (value == "No Data") {
                // The count comes from FileCount in "$Event", so it is lowered along with the
                // list: a FileCount of 3 with one "No Data" block read after it ends as 2.
                m_info.blocks.pop_back();
                --m_info.eventFileCount;
            } else {
                block.status = kx::SystemTextToWide(value);
            }
            return;
        }
        if (key == kFile && value == "RAM" && !m_fromLogger) {
            block.fileName = RamBlockName();
            return;
        }
        ApplyBlockKey(block, key, value);
    }

    // Finds the name of a block listed as "RAM" once the list is on this PC. A RAM.QZV next to the
    // list is taken as it is; otherwise the name is built from the current file, "A1.CSV" giving
    // "A1_EV001.QZV". That needs the current file's name to have been read before this block.
    std::wstring RamBlockName() const {
        std::wstring candidate = GetFolderPart(m_listPath) + L"RAM.QZV";
        const bool found = m_exists ? m_exists(candidate) : kx::Exists(candidate);
        if (found) return L"RAM.QZV";
        return NameBeforeDataExtension(m_info.current.fileName) + L"_EV001.QZV";
    }

    std::wstring* CommonText(Key key) {
        // Same order as kId to kSoftware. The pointer leads into the record, so the caller writes
        // straight to the field.
        std::wstring* texts[] = {&m_info.id,
                                 &m_info.volume,
                                 &m_info.vendor,
                                 &m_info.model,
                                 &m_info.suffix,
                                 &m_info.format,
                                 &m_info.hardware,
                                 &m_info.firmware,
                                 &m_info.os,
                                 &m_info.software};
        return texts[key - kId];
    }

    const std::wstring& m_listPath;
    bool m_fromLogger;
    stDualSamplingInfo& m_info;
    const kx::FileExistsQuery& m_exists;
    Section m_section = Section::Common;
};

}  // namespace

namespace kx {

void ReadDualSamplingText(std::string_view text, const std::wstring& listPath, bool fromLogger,
                          stDualSamplingInfo& info, const FileExistsQuery& exists) {
    // Clears blocks and texts of an earlier list; without this, "$Evt" sections would be appended
    // to the old blocks.
    info = stDualSamplingInfo();
    ListReader reader(listPath, fromLogger, info, exists);
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        // On a last line without a line feed nl is npos, and substr then takes all the remaining
        // text.
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        // Text mode turns CR LF into LF; a lone CR stays part of the line.
        if (nl != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!reader.Line(line)) break;
    }
    info.loaded = 1;
}

int64_t DualSamplingTime(const std::wstring& date, const std::wstring& time, int32_t ms) {
    // Milliseconds are padded to three digits because they follow a decimal point: 7 must become
    // ".007", since ".7" would mean 700 ms.
    const std::wstring text = FormatW(L"%ls %ls.%03d", date.c_str(), time.c_str(), ms);
    stFileTime ft;
    if (!ParseDateTimeField(text, ft)) return 0;
    return static_cast<int64_t>(ft.value);
}

}  // namespace kx

int ParseDualSamplingList(const std::wstring& path, int fromLogger, stDualSamplingInfo& info) {
    std::string text;
    if (!kx::ReadWholeFile(path, text)) {
        info.loaded = 1;
        return 0;
    }
    // No query is passed, so "RAM" blocks are looked up in the file system.
    kx::ReadDualSamplingText(text, path, fromLogger != 0, info);
    return 1;
}
