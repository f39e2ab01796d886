// The lines of a link debug-log window (`CDlgModelessDebug`) without the window: any thread hands a
// line in (AddDebugLog), which never waits for the window: it takes a slot of a bounded ring under
// a short lock, or the line is dropped when the ring is full; the window's thread drains the ring
// into its list and the log file (Flush). The file starts with its own path, holds one line per
// entry and stays within a size bound: at the bound it becomes the ".1" file (replacing the one
// before) and a new file begins, so a link's log never takes more than twice the bound.
#pragma once

#include <atomic>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/records/TimeRecords.h"
#include "devicelink/DevIo.h"

namespace kx {

// "yyyyMMdd_hhmmss" of the first call in this run, the same for every later call.
std::wstring GetRunTimeStamp();

struct DebugLogOptions {
    size_t ringSize = 1000;
    uint64_t fileLimit = 8u << 20;  // bytes of one log file
    // Called after a line was queued (the window posts itself its flush message); any thread.
    std::function<void()> notify;
    // The local time of a line; empty: now.
    std::function<stSystemTime()> now;
    // The folder the log folders go in (ends with "\"); empty: the program's "Log" folder.
    std::wstring logFolder;
};

class CDebugLog {
public:
    explicit CDebugLog(DebugLogOptions options = {});
    ~CDebugLog();
    CDebugLog(const CDebugLog&) = delete;
    CDebugLog& operator=(const CDebugLog&) = delete;

    // Any thread. False when the log is closing or the ring is full (the line is lost); true when
    // the line was queued or filtered out.
    bool AddDebugLog(const std::wstring& text);
    // "Log stop" hides every line; "FreeRunLog stop" the acquisition's routine traffic.
    bool IsSuppressedLine(const std::wstring& text) const;
    void SetLogStop(bool on);
    void SetFreeRunLogStop(bool on);
    bool LogStop() const;
    bool FreeRunLogStop() const;

    // The file this log writes: the run's folder + name + ".Log". Refused while closing or once
    // the file is open.
    bool SetLogFileName(const std::wstring& name);
    std::wstring LogFilePath() const;
    std::wstring LogFolder() const;

    // The window's thread: every queued line to show (when given) and to the file, which is then
    // flushed. The number of lines taken.
    int Flush(const std::function<void(const std::wstring&)>& show = {});
    // The end: later lines are refused; queued ones are dropped, the file flushed and closed.
    void Close();
    bool IsClosing() const;

    // "Date=<date> Time=hh:mm:ss.mmm : <text>" with the date of the language code.
    static std::wstring FormatLine(const std::wstring& text, const stSystemTime& time, int dateCode);
    int FileLines() const { return m_fileLines; }
    // True when the file could not be made (the lines then still go to the window).
    bool FileFailed() const { return m_fileFailed; }

private:
    void WriteToFile(const std::wstring& line);
    bool OpenFile();

    DebugLogOptions m_options;
    mutable std::mutex m_lock;  // the ring, its indices, the closing flag and the path
    std::vector<std::wstring> m_ring;
    size_t m_read = 0, m_write = 0, m_free = 0;
    bool m_closing = false;
    bool m_logStop = false;
    bool m_freeRunLogStop = true;
    std::wstring m_folder, m_path;
    // The window's thread only.
    std::ofstream m_file;
    std::atomic<bool> m_fileOpen{false};
    bool m_fileFailed = false;
    uint64_t m_fileBytes = 0;
    int m_fileLines = 0;
};

// A link's side of a debug log (what `CDevIoEx` writes to); the window keeps the log.
std::unique_ptr<ILinkDebugLog> MakeLinkDebugLog(std::shared_ptr<CDebugLog> log);

}  // namespace kx
