/*
 * Wraps one C stream and keeps a byte count beside it, so that Tell can usually answer without
 * asking the stream. Open first closes whatever was open and restarts the count; reads and writes
 * advance it, and an outcome that leaves it doubtful sets it to -1 until a Seek succeeds. A failed
 * write is remembered and reported again by Close.
 */
#include "fileheader/HeaderFile.h"

#include <string>

namespace kx {

CHeaderFile::~CHeaderFile() {
    Close();
}

int CHeaderFile::Open(const std::wstring& path, int mode, bool buffered) {
    Close();
    int error = 0;
    m_file = OpenSharedStream(path, mode, error);
    // An open that failed without an error code gives -1, because 0 would read as success.
    if (m_file == nullptr) return error != 0 ? error : -1;
    if (buffered)
        std::setvbuf(m_file, nullptr, _IOFBF, 1 << 16);
    else
        std::setvbuf(m_file, nullptr, _IONBF, 0);
    m_writeFailed = false;
    // Appended bytes go to wherever the end is.
    m_position = mode == kOpenAppend ? -1 : 0;
    return 0;
}

bool CHeaderFile::Write(const char* bytes, size_t count) {
    if (m_file == nullptr) return false;
    if (count == 0) return true;
    const size_t written = std::fwrite(bytes, 1, count, m_file);
    if (written != count) m_writeFailed = true;
    // From position 100, a full write of 20 bytes gives 120; a short one gives -1.
    if (m_position >= 0) m_position = written == count ? m_position + static_cast<int64_t>(count) : -1;
    return !m_writeFailed;
}

bool CHeaderFile::ReadLine(std::string& line) {
    line.clear();
    m_lineCut = false;
    if (m_file == nullptr) return false;
    char buffer[4096];
    bool any = false;
    while (std::fgets(buffer, sizeof buffer, m_file) != nullptr) {
        any = true;
        const size_t n = std::char_traits<char>::length(buffer);
        // The bytes taken are known unless a zero byte cut the piece short.
        if (m_position >= 0)
            m_position = (n > 0 && buffer[n - 1] == '\n') || n == sizeof buffer - 1
                             ? m_position + static_cast<int64_t>(n)
                             : -1;
        // A piece that does not fit is left out, but reading goes on to the line end so that the
        // next call starts on a fresh line.
        if (line.size() + n <= kMaxLine)
            line.append(buffer, n);
        else
            m_lineCut = true;
        if (n > 0 && buffer[n - 1] == '\n') break;
    }
    return any;
}

size_t CHeaderFile::Read(char* bytes, size_t count) {
    if (m_file == nullptr) return 0;
    const size_t n = std::fread(bytes, 1, count, m_file);
    if (m_position >= 0) m_position += static_cast<int64_t>(n);
    return n;
}

int64_t CHeaderFile::Tell() {
    if (m_file == nullptr) return -1;
    return m_position >= 0 ? m_position : StreamTell(m_file);
}

bool CHeaderFile::Seek(int64_t position) {
    const bool ok = m_file != nullptr && StreamSeek(m_file, position);
    m_position = ok ? position : -1;
    return ok;
}

bool CHeaderFile::Close() {
    if (m_file == nullptr) return true;
    // Closing flushes the buffered bytes, so a write error may show up only here.
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    m_position = -1;
    const bool ok = closed && !m_writeFailed;
    m_writeFailed = false;
    return ok;
}

}  // namespace kx
