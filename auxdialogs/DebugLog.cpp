#include "auxdialogs/DebugLog.h"

#include <filesystem>

#include "auxdialogs/DateFormat.h"
#include "core/hub/DataEx.h"
#include "core/hub/HubDefaults.h"
#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"
#include "core/util/SystemText.h"
#include "platform/Text.h"

namespace kx {
namespace {

// The acquisition thread's routine traffic, hidden while "FreeRunLog stop" is checked.
const wchar_t* const kFreeRunLines[] = {
    L"SendQuery(Cmd=:STAT:COND?, Rcv=:STAT:COND",
    L"SendQuery(Cmd=:MEAS:OUTP:DATA:STAT?",
    L"FunctionCall_ReadBinary() Counter=0",
    L"SendCommand(Cmd=:MEAS:OUTP:DATA:ACK?) ret=0",
    L"SendCommand(Cmd=:MEAS:OUTP:MINMAX:ACK?) ret=0",
    L"SendQuery(Cmd=:MEAS:OUTP:MINMAX:STAT?",
    L"ReadBinary() RequestSize=",
    L"SendCommand(Cmd=:MEAS:OUTP:ACK?) ret=0",
    L"SendQuery(Cmd=:MEAS:OUTP:STAT?, Rcv=:MEAS:OUTP:STAT",
    L"SendQuery(Cmd=:MEAS:OUTP:DATAACK?, Rcv=:MEAS:OUTP:DATAACK OK) ret=0",
    L"SendCommand(Cmd=:MEAS:OUTP:DATA?) ret=0",
};

// The file before the bound was reached: "<name>.1.Log" beside "<name>.Log".
std::wstring BackupPath(const std::wstring& path) {
    const size_t dot = path.rfind(L'.');
    return dot == std::wstring::npos ? path + L".1" : path.substr(0, dot) + L".1" + path.substr(dot);
}

}  // namespace

std::wstring GetRunTimeStamp() {
    static const std::wstring stamp = [] {
        const stSystemTime t = GetLocalTimeNow();
        return FormatW(L"%04d%02d%02d_%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    }();
    return stamp;
}

CDebugLog::CDebugLog(DebugLogOptions options) : m_options(std::move(options)) {
    if (m_options.ringSize == 0) m_options.ringSize = 1;
    m_ring.resize(m_options.ringSize);
    m_free = m_options.ringSize;
}

CDebugLog::~CDebugLog() {
    Close();
}

bool CDebugLog::IsSuppressedLine(const std::wstring& text) const {
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_logStop) return true;
    if (!m_freeRunLogStop) return false;
    for (const wchar_t* routine : kFreeRunLines)
        if (text.find(routine) != std::wstring::npos) return true;
    return false;
}

void CDebugLog::SetLogStop(bool on) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_logStop = on;
}

void CDebugLog::SetFreeRunLogStop(bool on) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_freeRunLogStop = on;
}

bool CDebugLog::LogStop() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_logStop;
}

bool CDebugLog::FreeRunLogStop() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_freeRunLogStop;
}

std::wstring CDebugLog::FormatLine(const std::wstring& text, const stSystemTime& t, int dateCode) {
    const std::wstring date =
        FormatDateBySetting(t.year, GetDateFormatPattern(dateCode), t.month, t.day, dateCode);
    const std::wstring time = FormatW(L"%02d:%02d:%02d.%03d", t.hour, t.minute, t.second, t.milliseconds);
    return L"Date=" + date + L" Time=" + time + L" : " + text;
}

bool CDebugLog::AddDebugLog(const std::wstring& text) {
    if (IsClosing()) return false;
    if (IsSuppressedLine(text)) return true;
    const stSystemTime now = m_options.now ? m_options.now() : GetLocalTimeNow();
    std::wstring line = FormatLine(text, now, GetDateFormatCode());
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (m_closing || m_free == 0) return false;
        m_ring[m_write] = std::move(line);
        m_write = (m_write + 1) % m_ring.size();
        --m_free;
    }
    if (m_options.notify) m_options.notify();
    return true;
}

bool CDebugLog::SetLogFileName(const std::wstring& name) {
    if (!IsSafeFileName(name + L".Log")) return false;
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_closing || m_fileOpen) return false;
    std::wstring base = m_options.logFolder.empty() ? GetLogFolder() : m_options.logFolder;
    if (!base.empty() && base.back() != L'\\') base += L'\\';
    m_folder = base + GetRunTimeStamp() + L"\\";
    CreateFolderPath(m_folder);
    m_path = m_folder + name + L".Log";
    return true;
}

std::wstring CDebugLog::LogFilePath() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_path;
}

std::wstring CDebugLog::LogFolder() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_folder;
}

bool CDebugLog::IsClosing() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_closing;
}

bool CDebugLog::OpenFile() {
    const std::wstring path = LogFilePath();
    if (path.empty()) return false;
    CreateFolderPath(path);
    m_file.open(ToFsPath(path), std::ios::binary | std::ios::trunc);
    if (!m_file) {
        m_file.clear();
        m_fileFailed = true;
        return false;
    }
    m_fileOpen = true;
    m_fileFailed = false;
    m_fileBytes = 0;
    const std::string first = WideToSystemText(path) + "\r\n";
    m_file.write(first.data(), static_cast<std::streamsize>(first.size()));
    m_fileBytes += first.size();
    return true;
}

void CDebugLog::WriteToFile(const std::wstring& line) {
    // A file that cannot be made is tried again at the next line; the window still shows them.
    if (!m_fileOpen && !OpenFile()) return;
    const std::string bytes = WideToSystemText(line) + "\r\n";
    if (m_fileBytes + bytes.size() > m_options.fileLimit && m_fileBytes > 0) {
        // At the bound the file becomes the one before, and a new one begins.
        m_file.close();
        m_fileOpen = false;
        const std::wstring path = LogFilePath();
        std::error_code error;
        std::filesystem::rename(ToFsPath(path), ToFsPath(BackupPath(path)), error);
        if (!OpenFile()) return;
    }
    m_file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    m_fileBytes += bytes.size();
    ++m_fileLines;
}

int CDebugLog::Flush(const std::function<void(const std::wstring&)>& show) {
    int taken = 0;
    const bool closing = IsClosing();
    for (;;) {
        std::wstring line;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            if (m_free >= m_ring.size()) break;
            line = std::move(m_ring[m_read]);
            m_ring[m_read].clear();
            m_read = (m_read + 1) % m_ring.size();
            ++m_free;
        }
        ++taken;
        if (closing) continue;  // the window is gone: queued lines are dropped
        if (show) show(line);
        WriteToFile(line);
    }
    if (m_fileOpen) m_file.flush();
    return taken;
}

void CDebugLog::Close() {
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_closing = true;
    }
    Flush();
    if (m_fileOpen) m_file.close();
    m_fileOpen = false;
}

namespace {

class LinkDebugLog final : public ILinkDebugLog {
public:
    explicit LinkDebugLog(std::shared_ptr<CDebugLog> log) : m_log(std::move(log)) {}
    void Add(const std::wstring& line) override { m_log->AddDebugLog(line); }
    void Flush() override { m_log->Flush(); }
    std::wstring LogFolder() const override { return m_log->LogFolder(); }

private:
    std::shared_ptr<CDebugLog> m_log;
};

}  // namespace

std::unique_ptr<ILinkDebugLog> MakeLinkDebugLog(std::shared_ptr<CDebugLog> log) {
    return std::make_unique<LinkDebugLog>(std::move(log));
}

}  // namespace kx
