#include "auxdialogs/CameraSnapshots.h"

#include <algorithm>
#include <ctime>

#include "auxdialogs/DateFormat.h"
#include "core/hub/DataEx.h"
#include "core/hub/HubDefaults.h"
#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"
#include "core/values/TimeText.h"
#include "platform/Text.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"

namespace kx {

const wchar_t* const ImageFilePrefixTable[5] = {L"Manual", L"photo_", L"Image_", L"P", L""};

namespace {

// The number of a run of digits; -1 when the text is empty or holds anything else.
int64_t DigitsValue(const std::wstring& text) {
    if (text.empty() || text.size() > 18) return -1;
    int64_t v = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return -1;
        v = v * 10 + (c - L'0');
    }
    return v;
}

// size characters at pos, or nothing when they are not all there.
bool Part(const std::wstring& name, int pos, int size, std::wstring& out) {
    if (pos < 0 || size < 0 || static_cast<size_t>(pos) + static_cast<size_t>(size) > name.size())
        return false;
    out = name.substr(static_cast<size_t>(pos), static_cast<size_t>(size));
    return true;
}

bool IsLeapYear(int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int64_t year, int64_t month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int LocalYearNow() {
    return GetLocalTimeNow().year;
}

}  // namespace

stCameraSettings CurrentCameraSettings() {
    stCameraSettings s;
    if (CDataEx* hub = PeekDataEx()) {
        if (const AppSettingsRecord* r = hub->GetIniFile()) {
            s.func = r->CameraFunc;
            s.analyze = r->CameraAnalyze;
            s.fileName = r->CameraFileName;
            s.path = r->CameraPath;
            s.positions = r->CameraPosition;
            s.sizes = r->CameraSize;
        }
    }
    return s;
}

bool ListFilesByExtension(const std::wstring& folder, std::vector<std::wstring>& paths,
                          std::wstring extension) {
    if (!extension.empty() && extension.find(L'.') == std::wstring::npos) extension = L"." + extension;
    extension = UpperAscii(extension);
    std::vector<DirEntry> entries;
    if (!ListFolder(folder, entries)) return false;
    std::wstring base = folder;
    if (!base.empty() && base.back() != L'\\') base += L'\\';
    bool found = false;
    for (const DirEntry& e : entries) {
        if (e.name == L"." || e.name == L"..") continue;
        const std::wstring path = base + e.name;
        if (e.isLink) continue;  // a link or junction could lead back into the tree
        if (e.isDirectory) {
            found = ListFilesByExtension(path, paths, extension) || found;
            continue;
        }
        if (!extension.empty() && (path.size() < extension.size() ||
                                   UpperAscii(path.substr(path.size() - extension.size())) != extension))
            continue;
        paths.push_back(path);
        found = true;
    }
    return found;
}

int64_t StampToTime(int64_t stamp) {
    stSystemTime st;
    MakeSystemTime(st, stamp);
    std::tm tm{};
    tm.tm_year = st.year - 1900;
    tm.tm_mon = st.month - 1;
    tm.tm_mday = st.day;
    tm.tm_hour = st.hour;
    tm.tm_min = st.minute;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    return t == static_cast<std::time_t>(-1) ? -1 : static_cast<int64_t>(t);
}

CCameraSnapshotList::CCameraSnapshotList(stCameraSettings settings, std::function<int()> currentYear)
    : m_settings(std::move(settings)), m_currentYear(currentYear ? std::move(currentYear) : LocalYearNow) {
    m_nameKind = m_settings.analyze == 1 ? 0 : 4;
}

bool CCameraSnapshotList::ScanCameraFolder(std::wstring folder, const stFileTime& start,
                                           const stFileTime& end) {
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_snapshots.clear();
    }
    if (folder.empty()) {
        folder = GetImageFolder();
        m_settings.path = folder;
        if (CDataEx* hub = PeekDataEx()) {
            const SettingsWriteScope guard(hub->LockSettings());
            hub->GetIniFile()->CameraPath = folder;
        }
    }
    if (m_settings.func == 0) return false;
    m_nameKind = m_settings.analyze == 1 ? 0 : 4;
    std::vector<std::wstring> paths;
    ListFilesByExtension(folder, paths, L"JPG");
    int64_t from = 0, to = 0;
    FileTimeToDecimalStamp(start, from);
    FileTimeToDecimalStamp(end, to);
    std::vector<stCameraSnapshot> found;
    for (const std::wstring& path : paths) {
        const int64_t stamp = ParseCameraFileTime(GetFileNamePart(path));
        if (stamp != -1 && stamp >= from && stamp <= to) found.push_back({stamp, path});
    }
    std::stable_sort(found.begin(), found.end(), [](const stCameraSnapshot& a, const stCameraSnapshot& b) {
        return a.time < b.time;
    });
    std::lock_guard<std::mutex> hold(m_lock);
    m_snapshots = std::move(found);
    return true;
}

int CCameraSnapshotList::DetectCameraNameKind(const std::wstring& name) {
    for (int kind = 1; kind <= 3; ++kind) {
        const std::wstring prefix = ImageFilePrefixTable[kind];
        if (name.compare(0, prefix.size(), prefix) == 0) return m_nameKind = kind;
    }
    // No prefix: the rest of the scan takes the configured positions without testing again.
    return m_nameKind = 0;
}

int64_t CCameraSnapshotList::ParseConfigured(const std::wstring& name, const std::wstring& year) const {
    if (name.find(L".jpg") == std::wstring::npos) return -1;
    const stNameLayout& p = m_settings.positions;
    const stNameLayout& z = m_settings.sizes;
    std::wstring header, expected;
    if (z.Milliseconds > 0) {
        if (!Part(name, p.Milliseconds, z.Milliseconds, header) ||
            !Part(m_settings.fileName, p.Milliseconds, z.Milliseconds, expected) || header != expected)
            return -1;
    }
    std::wstring yearText;
    if (z.Year == 0) {
        yearText = year;
    } else {
        std::wstring part;
        if (!Part(name, p.Year, std::min<int>(z.Year, 4), part)) return -1;
        yearText = z.Year < 4 ? year.substr(0, 4 - static_cast<size_t>(z.Year)) + part : part;
    }
    std::wstring month, day, hour, minute;
    if (!Part(name, p.Month, z.Month, month) || !Part(name, p.Day, z.Day, day) ||
        !Part(name, p.Hour, z.Hour, hour) || !Part(name, p.Minute, z.Minute, minute))
        return -1;
    const int64_t y = DigitsValue(yearText), mo = DigitsValue(month), d = DigitsValue(day),
                  h = DigitsValue(hour), mi = DigitsValue(minute);
    const int64_t now = DigitsValue(year);
    if (y < now - 100 || y > now + 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h < 0 ||
        h > 23 || mi < 0)
        return -1;
    return DigitsValue(yearText + month + day + hour + minute);
}

int64_t CCameraSnapshotList::ParseCameraFileTime(const std::wstring& name) {
    const std::wstring year = FormatW(L"%04d", m_currentYear());
    if (m_nameKind != 0) DetectCameraNameKind(name);
    std::wstring a, b;
    switch (m_nameKind) {
        case 1:
        case 2: {
            // prefix, 8 date digits, a separator, 6 time digits of which hours and minutes count.
            if (!Part(name, 21, 4, a) || a != L".jpg" || !Part(name, 6, 8, a) || !Part(name, 15, 4, b))
                return -1;
            const int64_t date = DigitsValue(a), time = DigitsValue(b);
            return date < 0 || time < 0 ? -1 : date * 10000 + time;
        }
        case 3:
            // "P", yyMMddhhmm, four more characters; the century of this year.
            if (!Part(name, 15, 4, a) || a != L".jpg" || !Part(name, 1, 10, a)) return -1;
            return DigitsValue(year.substr(0, 2) + a);
        case 0:
            return ParseConfigured(name, year);
        default:
            return -1;
    }
}

int CCameraSnapshotList::FindCameraSnapshotByTime(int64_t stamp, int& index) {
    std::lock_guard<std::mutex> hold(m_lock);
    const std::vector<stCameraSnapshot>& s = m_snapshots;
    const int n = static_cast<int>(s.size());
    if (n == 0) {
        index = -1;
        return m_lastResult = 2;
    }
    int lo = 0, hi = n - 1, mid = (n - 1) / 2;
    auto equal = [&](int i) { return s[static_cast<size_t>(i)].time == stamp; };
    if (equal(mid)) {
        index = mid;
        return m_lastResult = 0;
    }
    while (hi - lo >= 2) {
        if (s[static_cast<size_t>(mid)].time > stamp)
            hi = mid;
        else
            lo = mid;
        mid = lo + (hi - lo) / 2;
        if (equal(mid)) {
            index = mid;
            return m_lastResult = 0;
        }
    }
    for (int i : {lo, hi}) {
        if (equal(i)) {
            index = i;
            return m_lastResult = 0;
        }
    }
    index = stamp > s[static_cast<size_t>(hi)].time ? hi : lo;
    const bool earlier = StampToTime(s[static_cast<size_t>(index)].time) < StampToTime(stamp);
    return m_lastResult = earlier || index != 0 ? 1 : 2;
}

int CCameraSnapshotList::StepCameraSnapshotForward(int index, int step) const {
    std::lock_guard<std::mutex> hold(m_lock);
    const int n = static_cast<int>(m_snapshots.size());
    if (n == 0) return -1;
    return std::min(index + step, n - 1);
}

int CCameraSnapshotList::StepCameraSnapshotBack(int index, int step) const {
    return std::max(index - step, 0);
}

std::vector<stCameraSnapshot> CCameraSnapshotList::Snapshots() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_snapshots;
}

stCameraSnapshot CCameraSnapshotList::At(int index) const {
    std::lock_guard<std::mutex> hold(m_lock);
    if (index < 0 || static_cast<size_t>(index) >= m_snapshots.size()) return {};
    return m_snapshots[static_cast<size_t>(index)];
}

int CCameraSnapshotList::Count() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return static_cast<int>(m_snapshots.size());
}

SnapshotRect FitSnapshot(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight) {
    SnapshotRect r;
    if (pictureWidth <= 0 || pictureHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return r;
    const double scale = std::max(static_cast<double>(pictureWidth) / windowWidth,
                                  static_cast<double>(pictureHeight) / windowHeight);
    r.width = static_cast<int>(pictureWidth / scale);
    r.height = static_cast<int>(pictureHeight / scale);
    r.left = (windowWidth - r.width) / 2;
    r.top = (windowHeight - r.height) / 2;
    return r;
}

std::wstring CameraCaption(int64_t stamp) {
    stSystemTime st;
    MakeSystemTime(st, stamp);
    return FormatDateBySetting(st.year, GetDateFormatPattern(), st.month, st.day) +
           FormatW(L" %02d:%02d", st.hour, st.minute);
}

namespace {

// Seconds of a stamp's calendar time counted from 1970-01-01 (no time zone: only differences are
// taken, and the C library's mktime refuses years before 1970 on Windows).
int64_t StampSeconds(int64_t stamp) {
    int64_t y = stamp / 100000000;
    const int64_t m = stamp / 1000000 % 100, d = stamp / 10000 % 100, h = stamp / 100 % 100, mi = stamp % 100;
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return ((era * 146097 + doe - 719468) * 24 + h) * 3600 + mi * 60;
}

}  // namespace

SnapshotDifference DifferenceOf(int64_t stampA, int64_t stampB) {
    const int64_t a = StampSeconds(stampA), b = StampSeconds(stampB);
    int64_t d = a > b ? a - b : b - a;
    SnapshotDifference r;
    r.days = d / 86400;
    d %= 86400;
    r.hours = static_cast<int>(d / 3600);
    r.minutes = static_cast<int>(d % 3600 / 60);
    r.seconds = static_cast<int>(d % 60);
    return r;
}

std::wstring FillTwoIntegers(const std::wstring& pattern, int64_t first, int64_t second) {
    std::wstring out;
    int filled = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // "%d" or "%0<width>d": the next number; anything else after "%" is text.
        size_t j = i + 1;
        bool zero = false;
        if (pattern[i] == L'%' && filled < 2) {
            if (j < pattern.size() && pattern[j] == L'0') zero = true, ++j;
            int width = 0;
            while (j < pattern.size() && pattern[j] >= L'1' && pattern[j] <= L'9' && width < 10)
                width = width * 10 + (pattern[j++] - L'0');
            if (j < pattern.size() && pattern[j] == L'd') {
                std::wstring digits = std::to_wstring(filled == 0 ? first : second);
                const wchar_t pad = zero ? L'0' : L' ';
                if (static_cast<int>(digits.size()) < width)
                    digits.insert(
                        digits[0] == L'-' && zero ? 1 : 0, static_cast<size_t>(width) - digits.size(), pad);
                out += digits;
                ++filled;
                i = j;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

// ---------------------------------------------------------------- the camera pane

namespace {

constexpr uint32_t kCaptionWhite = Rgb(255, 255, 255);
constexpr uint32_t kCaptionYellow = Rgb(255, 255, 0);
constexpr uint32_t kCaptionRed = Rgb(255, 0, 0);
// The no-picture mark on the skin sheet.
constexpr int kMarkX = 1440, kMarkY = 816, kMarkWidth = 172, kMarkHeight = 112;

bool LineOn(CTextEx& texts, int line) {
    const CTextExItem* item = texts.GetLine(line);
    return item != nullptr && (item->state == 1 || item->state == 2);
}

int RowHeight(CTextEx& texts, int line) {
    const CTextExItem* item = texts.GetLine(line);
    const int h = item ? std::abs(item->fontDesc.height) : 0;
    return h > 0 ? h : 12;
}

}  // namespace

int CCameraSnapshotList::DrawCameraSnapshot(const CameraPaneDrawing& in) {
    m_noPictureShown = 0;
    if (in.pane == nullptr || in.pane->GetContentSurface() == nullptr) return 0;
    const std::wstring caption = in.pictureStamp > 0 ? CameraCaption(in.pictureStamp) : std::wstring();
    if (in.picture.pixels != nullptr && in.picture.width > 0 && in.picture.height > 0)
        DrawSnapshotPicture(in, caption);
    else
        DrawNoSnapshotMark(in);
    return 1;
}

void CCameraSnapshotList::DrawSnapshotPicture(const CameraPaneDrawing& in, const std::wstring& caption) {
    ISurface* content = in.pane->GetContentSurface();
    const SizeI client = in.pane->GetClientSize();
    const SnapshotRect fit = FitSnapshot(in.picture.width, in.picture.height, client.cx, client.cy);
    content->FillRect(in.whiteBack ? Rgb(255, 255, 255) : 0, 0, 0, 0, 0);
    // The pixels go into a surface of their own once a picture; each drawing stretches from it.
    if (m_picture == nullptr || m_pictureKey != in.picture.pixels || m_pictureOwner != content ||
        m_picture->GetWidth() != in.picture.width || m_picture->GetHeight() != in.picture.height) {
        m_pictureKey = nullptr;
        m_pictureHeld = in.picture.keep;
        m_pictureOwner = content;
        m_picture = GetGraphics() ? GetGraphics()->CreateSurface() : nullptr;
        if (m_picture &&
            m_picture->Create(32, content, in.picture.width, in.picture.height, L"CameraPicture", 0) &&
            m_picture->PutPixels(in.picture.pixels, in.picture.width, in.picture.height))
            m_pictureKey = in.picture.pixels;
        else
            m_picture.reset();
    }
    if (m_picture && fit.width > 0 && fit.height > 0)
        m_picture->AlphaBlendTo(content,
                                fit.left,
                                fit.top,
                                fit.width,
                                fit.height,
                                0,
                                0,
                                in.picture.width,
                                in.picture.height,
                                255);
    if (CTextEx* texts = in.caption; texts != nullptr && texts->GetLineCount() >= 2) {
        texts->SetTextColor(0, static_cast<int32_t>(kCaptionWhite));
        if (in.searchResult == 1) {
            const SnapshotDifference d = DifferenceOf(in.pictureStamp, in.searchedStamp);
            texts->SetText(0, caption);
            texts->SetText(1, FillTwoIntegers(in.earlierPattern, d.days * 24 + d.hours, d.minutes));
            texts->SetTextColor(1, static_cast<int32_t>(kCaptionYellow));
        } else {
            texts->SetText(0, LineOn(*texts, 0) ? caption : std::wstring());
            texts->SetText(1, L"");
        }
        PlaceCaption(in, fit.top);
    }
    in.pane->RaiseRedraw();
}

void CCameraSnapshotList::DrawNoSnapshotMark(const CameraPaneDrawing& in) {
    ISurface* content = in.pane->GetContentSurface();
    const SizeI client = in.pane->GetClientSize();
    content->FillRect(in.whiteBack ? Rgb(255, 255, 255) : 0, 0, 0, 0, 0);
    const SnapshotRect fit = FitSnapshot(kMarkWidth, kMarkHeight, client.cx, client.cy);
    if (in.skin != nullptr && fit.width > 0 && fit.height > 0)
        in.skin->TransparentBltTo(content,
                                  kSkinKeyColour,
                                  fit.left,
                                  fit.top,
                                  fit.width,
                                  fit.height,
                                  kMarkX,
                                  kMarkY,
                                  kMarkWidth,
                                  kMarkHeight);
    if (CTextEx* texts = in.caption; texts != nullptr && texts->GetLineCount() >= 2) {
        texts->SetAllTextColor(static_cast<int32_t>(kCaptionRed));
        texts->SetText(0, in.noPictureText);
        texts->SetText(1, L"");
        PlaceCaption(in, fit.top);
    }
    m_noPictureShown = 1;
    in.pane->RaiseRedraw();
}

void CCameraSnapshotList::PlaceCaption(const CameraPaneDrawing& in, int pictureTop) {
    // Above the picture by the caption's rows less one, never above one row from the top.
    CTextEx& texts = *in.caption;
    const PointI origin = in.pane->GetClientOrigin();
    const int rows = std::max(texts.CountSegments(0), 0);
    const int h = RowHeight(texts, 0);
    const int top = std::max(rows == 0 ? pictureTop : pictureTop - (rows - 1) * h, h);
    texts.SetPosition(0, origin.x + 4, origin.y + top);
    texts.SetPosition(1, origin.x + 4, origin.y + top + h);
}

}  // namespace kx
