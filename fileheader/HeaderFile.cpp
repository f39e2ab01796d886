#include "fileheader/HeaderFile.h"

#include <string>

namespace kx {

CHeaderFile::~CHeaderFile() {
    Close();
}

int CHeaderFile::Open(const std::wstring& path, int mode) {
    Close();
    int error = 0;
    m_file = OpenSharedStream(path, mode, error);
    if (m_file == nullptr) return error != 0 ? error : -1;
    std::setvbuf(m_file, nullptr, _IOFBF, 1 << 16);
    m_writeFailed = false;
    return 0;
}

bool CHeaderFile::Write(const char* bytes, size_t count) {
    if (m_file == nullptr) return false;
    if (count == 0) return true;
    if (std::fwrite(bytes, 1, count, m_file) != count) m_writeFailed = true;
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
        if (line.size() + n <= kMaxLine)
            line.append(buffer, n);
        else
            m_lineCut = true;
        if (n > 0 && buffer[n - 1] == '\n') break;
    }
    return any;
}

size_t CHeaderFile::Read(char* bytes, size_t count) {
    return m_file != nullptr ? std::fread(bytes, 1, count, m_file) : 0;
}

int64_t CHeaderFile::Tell() {
    return m_file ? StreamTell(m_file) : -1;
}

bool CHeaderFile::Seek(int64_t position) {
    return m_file != nullptr && StreamSeek(m_file, position);
}

bool CHeaderFile::Close() {
    if (m_file == nullptr) return true;
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    const bool ok = closed && !m_writeFailed;
    m_writeFailed = false;
    return ok;
}

}  // namespace kx
