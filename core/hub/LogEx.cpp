#include "core/hub/LogEx.h"

#include "core/util/SystemText.h"
#include "platform/Text.h"

namespace {

int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

}  // namespace

int64_t CLogEx::ToFileTime(const stSystemTime& t) {
    // Days since 1601-01-01, the FILETIME epoch.
    const int64_t days = DaysFromCivil(t.year, t.month, t.day) - DaysFromCivil(1601, 1, 1);
    const int64_t seconds = ((days * 24 + t.hour) * 60 + t.minute) * 60 + t.second;
    return (seconds * 1000 + t.milliseconds) * 10000;
}

const char* CLogEx::LevelName(int level) {
    switch (level) {
        case kx::kLogFull:
            return "FULL";
        case kx::kLogInfo:
            return "INFO";
        case kx::kLogWarning:
            return "WRNING";
        case kx::kLogError:
            return "ERROR";
        default:
            return "???";
    }
}

std::string CLogEx::QuoteCsvField(const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string out = "\"";
    for (char c : field) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

CLogEx::CLogEx(const std::wstring& folder, Clock clock) : m_clock(std::move(clock)) {
    const stSystemTime t = m_clock();
    std::wstring base = folder;
    if (!base.empty() && base.back() != L'\\' && base.back() != L'/') base += L'\\';
    base +=
        kx::FormatW(L"LOG_%4d-%02d-%02d_%02d-%02d-%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    // Switching the log off and on within a second must not overwrite the earlier file.
    for (int n = 1; n <= 100 && !m_file.IsOpen(); ++n) {
        m_path = n == 1 ? base + L".csv" : base + kx::FormatW(L"_%d.csv", n);
        if (m_file.Open(m_path, true)) break;
        if (!kx::Exists(m_path)) break;  // not a name clash: the folder is not writable
    }
    if (!m_file.IsOpen()) {
        m_path.clear();
        return;
    }
    m_file.WriteAndFlush("date,time,msec,timepass,level,address,function,message\r\n");
}

CLogEx::~CLogEx() {
    std::lock_guard lock(m_lock);
    m_file.Close();
}

void CLogEx::SetMinLevel(int level) {
    std::lock_guard lock(m_lock);
    m_minLevel = level;
}

int CLogEx::GetMinLevel() const {
    std::lock_guard lock(m_lock);
    return m_minLevel;
}

int CLogEx::Write(uint32_t address, const std::wstring& function, const std::wstring& message, int level) {
    std::lock_guard lock(m_lock);
    if (level < m_minLevel || !m_file.IsOpen()) return 0;
    const stSystemTime t = m_clock();
    const int64_t now = ToFileTime(t);
    int64_t diff = m_previous == 0 ? 0 : now - m_previous;
    m_previous = now;
    // Seconds with three decimals, rounded like "%0.3f" but free of the C locale.
    const bool negative = diff < 0;
    if (negative) diff = -diff;
    const int64_t thousandths = (diff + 5000) / 10000;
    std::string line = kx::FormatA("%4d/%02d/%02d,%02d:%02d:%02d,%03d,%s%lld.%03lld,%s,0x%08x,",
                                   t.year,
                                   t.month,
                                   t.day,
                                   t.hour,
                                   t.minute,
                                   t.second,
                                   t.milliseconds,
                                   negative ? "-" : "",
                                   static_cast<long long>(thousandths / 1000),
                                   static_cast<long long>(thousandths % 1000),
                                   LevelName(level),
                                   static_cast<unsigned>(address));
    line += QuoteCsvField(kx::WideToSystemText(function));
    line += ',';
    line += QuoteCsvField(kx::WideToSystemText(message));
    line += "\r\n";
    return m_file.WriteAndFlush(line) ? 1 : 0;
}
