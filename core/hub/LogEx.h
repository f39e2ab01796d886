#pragma once
// Diagnostic log: one CSV file of timed events, written from any thread.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "core/records/TimeRecords.h"
#include "core/util/FileIo.h"

namespace kx {
// Log levels (codes of the log-level vocabulary).
constexpr int kLogFull = 0;
constexpr int kLogInfo = 2;
constexpr int kLogWarning = 3;
constexpr int kLogError = 4;
}  // namespace kx

class CLogEx {
public:
    using Clock = std::function<stSystemTime()>;

    // Creates a new file in folder named by the clock's time and writes the header line.
    // An existing file of that name is never truncated: the new one gets a number.
    CLogEx(const std::wstring& folder, Clock clock);
    virtual ~CLogEx();
    CLogEx(const CLogEx&) = delete;
    CLogEx& operator=(const CLogEx&) = delete;

    bool IsOpen() const { return m_file.IsOpen(); }
    const std::wstring& GetPath() const { return m_path; }

    // Appends one line (flushed at once) when level >= the minimum level; 1 when written.
    int Write(uint32_t address, const std::wstring& function, const std::wstring& message, int level);
    void SetMinLevel(int level);
    int GetMinLevel() const;

    static const char* LevelName(int level);
    // CSV field: quoted (with doubled quotes) when it holds a comma, quote or line break.
    static std::string QuoteCsvField(const std::string& field);
    // Local time as a count of 100-ns units (FILETIME scale, no time-zone conversion).
    static int64_t ToFileTime(const stSystemTime& t);

private:
    mutable std::mutex m_lock;
    kx::CAppendFile m_file;
    std::wstring m_path;
    Clock m_clock;
    int m_minLevel = kx::kLogInfo;
    int64_t m_previous = 0;
};
