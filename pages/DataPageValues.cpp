// The data page's texts and checks that need no page: point counts and ranges, the point unit
// kept between pages, the logger and PC destinations; and the small helpers its files share.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "core/util/ProgramFolders.h"
#include "core/util/TextUtil.h"
#include "core/values/IntervalMath.h"
#include "pages/DataPage.h"
#include "pages/DataPageParts.h"
#include "vocabulary/VocabularyReaders.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace datapage {

// Capture kind of a destination code: 1 off, 2 internal RAM, 3 a file on a drive.
int CaptureKindOf(int code) {
    if (code == 1) return 1;
    if (code == 2) return 2;
    if (code >= 3 && code <= 8) return 3;
    // Code 9 has a kind of its own, 4. Anything outside 1 to 9 gives 0, which is no kind.
    if (code == 9) return 4;
    return 0;
}

std::wstring DriveTokenOf(int code) {
    // A code that is not in the table gives an empty string, which callers can compare without a
    // separate test.
    for (const VocabularyRow& row : DrivePathTable)
        if (row.code == code) return AsciiToPageText(row.token);
    return std::wstring();
}

const VocabularyRow* SamplingRow(int code) {
    // The pointer is to the table's own row and must not be freed; an unknown code gives null.
    for (const VocabularyRow& row : SamplingIntervalTable)
        if (row.code == code) return &row;
    return nullptr;
}

bool LeadingInt64(const std::wstring& text, int64_t& out) {
    out = 0;
    size_t i = 0;
    while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') {
        // Tested before multiplying, so that out * 10 + 9 still fits. On overflow the result is
        // false and out holds the digits read so far.
        if (out > (std::numeric_limits<int64_t>::max() - 9) / 10) return false;
        out = out * 10 + (text[i] - L'0');
        ++i;
    }
    // True when at least one digit was read. Whatever follows the digits is ignored, so a caller
    // that wants digits only must test that itself, as ReadDigits does.
    return i > 0;
}

// Hours are not wrapped at a day: 3661 gives "01:01:01" and 360000 gives "100:00:00".
std::wstring Hms(int64_t seconds) {
    wchar_t text[32];
    std::swprintf(text,
                  32,
                  L"%02lld:%02lld:%02lld",
                  static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

// "h:mm:ss" (hours not wrapped) into seconds; false for anything else.
bool ParseHmsSeconds(const std::wstring& text, int64_t& seconds) {
    int64_t parts[3] = {0, 0, 0};
    size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        size_t end = at;
        while (end < text.size() && text[end] >= L'0' && text[end] <= L'9') ++end;
        // Each part needs one to nine digits. The upper limit keeps std::stoll from throwing and
        // the hours times 3600 far inside 64 bits.
        if (end == at || end - at > 9) return false;
        parts[i] = std::stoll(text.substr(at, end - at));
        if (i < 2) {
            if (end >= text.size() || text[end] != L':') return false;
            at = end + 1;
        } else if (end != text.size()) {
            return false;
        }
    }
    // Minutes and seconds stop at 59, hours are free. "1:05:30" gives 3930, "1:60:00" is refused.
    // The output is written only on success.
    if (parts[1] > 59 || parts[2] > 59) return false;
    seconds = parts[0] * 3600 + parts[1] * 60 + parts[2];
    return true;
}

// Language text 1168 with the count the logger kept.
std::wstring KeptCountText(std::wstring text, int reported) {
    // The placeholder is replaced as plain text and not by a format call, so a translation without
    // "%d" still shows the count, added at its end.
    const size_t at = text.find(L"%d");
    if (at != std::wstring::npos)
        text.replace(at, 2, std::to_wstring(reported));
    else
        text += L" " + std::to_wstring(reported);
    return text;
}

}  // namespace datapage

namespace {

// One unit for the whole program, 0 for a plain count; atomic, so it can be read and set from
// different threads.
std::atomic<int> g_pointUnit{0};

// A name of a logger folder or file: letters, digits, "_" and "-", one "." before an extension.
bool IsLoggerName(const std::wstring& name, bool file) {
    // The limit of 32 includes the extension.
    if (name.empty() || name.size() > 32) return false;
    int dots = 0;
    for (wchar_t c : name) {
        const bool plain = (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') ||
                           c == L'_' || c == L'-';
        if (c == L'.') {
            ++dots;
            continue;
        }
        if (!plain) return false;
    }
    if (!file) return dots == 0;
    // Five characters are the least: one for the name, the dot and three for the extension, as in
    // "A.CSV".
    if (dots != 1 || name.size() < 5 || name[name.size() - 4] != L'.') return false;
    std::wstring ext = name.substr(name.size() - 3);
    // Upper-cases a to z by hand, so the result does not depend on the locale.
    for (wchar_t& c : ext) c = static_cast<wchar_t>(c >= L'a' && c <= L'z' ? c - 32 : c);
    return ext == L"QZV" || ext == L"CSV";
}

}  // namespace

using namespace datapage;

// 0 stands for a sampling without a time, which PointsFromText tests before dividing.
int64_t SamplingMicroseconds(int code) {
    return code >= 1 && code <= 36 ? IntervalTime(code) : 0;
}

int64_t PointsFromText(const std::wstring& text, int unit, int samplingIndex) {
    int64_t n = 0;
    if (!LeadingInt64(text, n)) return -1;
    // Outside the units 1 to 3 the number is already a count and must fit in 32 bits.
    if (unit < 1 || unit > 3) return n > std::numeric_limits<int32_t>::max() ? -1 : n;
    const int64_t interval = SamplingMicroseconds(samplingIndex);
    if (interval <= 0) return -1;  // a sampling without time has no points per time
    const int64_t factor = unit == 1 ? 1000000 : (unit == 2 ? 1000 : 1);
    // Tested before the multiplication, which would otherwise overflow for very long times.
    if (n > std::numeric_limits<int64_t>::max() / factor) return -1;
    // Rounds down to whole points: 10 ms at an interval of 3000 microseconds is 10000 / 3000, so 3
    // points.
    return n * factor / interval;
}

// The reverse of PointsFromText. Multiplying before dividing loses only the last fraction: 5
// points of 300000 microseconds are 1500000, shown as 1 second.
std::wstring FormatPoints(int unit, int64_t points, int samplingIndex) {
    const int64_t interval = SamplingMicroseconds(samplingIndex);
    switch (unit) {
        case 1:
            return std::to_wstring(points * interval / 1000000);
        case 2:
            return std::to_wstring(points * interval / 1000);
        case 3:
            return std::to_wstring(points * interval);
        default:
            return std::to_wstring(points);
    }
}

namespace {

std::wstring RangeText(int64_t low, int64_t high, int64_t step) {
    return L"(" + std::to_wstring(low) + L" to " + std::to_wstring(high) + L" step=" + std::to_wstring(step) +
           L")";
}

// The limits in a time unit of d microseconds: the lower rounded up, the upper down, a step
// below one unit shown as 1.
std::wstring TimeRange(int minPoints, int maxPoints, int samplingIndex, int64_t d) {
    const int64_t interval = SamplingMicroseconds(samplingIndex);
    const int64_t step = interval / d;
    // Rounding inwards keeps both ends within the point limits. For 5 to 1000 points of 300000
    // microseconds in seconds, the ends are 1.5 and 300, shown as "(2 to 300 step=1)".
    return RangeText(
        (int64_t{minPoints} * interval + d - 1) / d, int64_t{maxPoints} * interval / d, step == 0 ? 1 : step);
}

}  // namespace

std::wstring FormatPointRangeCount(int minPoints, int maxPoints) {
    return RangeText(minPoints, maxPoints, 1);
}

std::wstring FormatPointRangeSeconds(int minPoints, int maxPoints, int samplingIndex) {
    return TimeRange(minPoints, maxPoints, samplingIndex, 1000000);
}

std::wstring FormatPointRangeMilliseconds(int minPoints, int maxPoints, int samplingIndex) {
    return TimeRange(minPoints, maxPoints, samplingIndex, 1000);
}

std::wstring FormatPointRangeMicroseconds(int minPoints, int maxPoints, int samplingIndex) {
    return TimeRange(minPoints, maxPoints, samplingIndex, 1);
}

std::wstring FormatPointRange(int unit, int minPoints, int maxPoints, int samplingIndex) {
    switch (unit) {
        case 0:
            return FormatPointRangeCount(minPoints, maxPoints);
        case 1:
            return FormatPointRangeSeconds(minPoints, maxPoints, samplingIndex);
        case 2:
            return FormatPointRangeMilliseconds(minPoints, maxPoints, samplingIndex);
        case 3:
            return FormatPointRangeMicroseconds(minPoints, maxPoints, samplingIndex);
        // An unknown unit gives no range at all, whereas FormatPoints treats it as a count.
        default:
            return std::wstring();
    }
}

int DataPointUnit() {
    return g_pointUnit.load();
}

void SetDataPointUnit(int unit) {
    // Out-of-range units are pulled to the nearest end, -1 to 0 and 7 to 3, so readers get only
    // units that FormatPointRange knows.
    g_pointUnit.store(std::clamp(unit, 0, 3));
}

bool IsSafeLoggerDataPath(const std::wstring& path, int nameType) {
    if (path.empty() || path.front() != L'\\') return false;
    // The drive token (\MEM, \SD1, ...) of the table, then "\" and names.
    const size_t end = path.find(L'\\', 1);
    if (end == std::wstring::npos) return false;
    const int drive = FindDrivePathCode(std::wstring_view(path).substr(0, end));
    // Only the drive codes 3 to 8 are accepted, and the token must match the table's spelling
    // exactly.
    if (drive < 3 || drive > 8 || DriveTokenOf(drive) != path.substr(0, end)) return false;
    std::vector<std::wstring> parts;
    size_t start = end + 1;
    // The "<=" lets a path that ends with "\" yield a last, empty part: "\SD1\DATA\" gives "DATA"
    // and "". Name type 1 requires that empty part.
    while (start <= path.size()) {
        const size_t next = path.find(L'\\', start);
        parts.push_back(path.substr(start, next == std::wstring::npos ? std::wstring::npos : next - start));
        if (next == std::wstring::npos) break;
        start = next + 1;
    }
    const bool withFile = nameType != 1;
    for (size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        if (last && !withFile) {
            if (!parts[i].empty()) return false;  // a folder path ends with "\"
            continue;
        }
        // An empty part in the middle, from a doubled "\", fails here, and so does "..", because a
        // folder name may hold no dot.
        if (!IsLoggerName(parts[i], last && withFile)) return false;
    }
    return true;
}

bool CheckPcDataPath(const std::wstring& path, int nameType, bool makeFolder) {
    if (path.empty() || path.size() > 240) return false;
    for (size_t i = 0; i < path.size(); ++i) {
        const wchar_t c = path[i];
        if (c < 32 || c == L'<' || c == L'>' || c == L'"' || c == L'|' || c == L'?' || c == L'*')
            return false;
        // A colon is allowed only as the second character, after a drive letter.
        if (c == L':' && i != 1) return false;
    }
    std::wstring folder = path;
    // Only a path that may name a file and has a data extension is cut back to its folder.
    // Otherwise the whole path is taken as the folder.
    if (nameType != 1 && FindDataExtension(path) >= 0) {
        const size_t slash = folder.find_last_of(L"\\/");
        if (slash == std::wstring::npos) return false;
        folder.resize(slash + 1);
    }
    while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
    // Trailing separators are gone by now, but a path of three characters such as "C:\" keeps its
    // own, since "C:" alone is not absolute.
    std::filesystem::path p(folder);
    if (!p.is_absolute()) return false;
    for (const auto& part : p.relative_path())
        if (part == L".." || part == L".") return false;
    // The error_code overloads report failure through this value instead of throwing.
    std::error_code error;
    if (std::filesystem::is_directory(p, error)) return true;
    if (!makeFolder) return false;
    std::filesystem::create_directories(p, error);
    // The folder is looked up again because create_directories also returns false when nothing had
    // to be made, so its result alone does not tell failure.
    return !error && std::filesystem::is_directory(p, error);
}

}  // namespace kx
