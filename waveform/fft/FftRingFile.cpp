/*
 * Keeps one scratch file open for random access, seeking to an absolute offset before each
 * transfer. That seek also meets the C rule that an update stream be repositioned between reading
 * and writing. Until Open succeeds, ReadAt and WriteAt return false through Seek.
 */
#include "waveform/fft/FftRingFile.h"

#include <cstring>

#include "core/util/FileIo.h"

#ifdef _WIN32
#include <share.h>
#include <stdio.h>
#endif

namespace kx {

CFftRingFile::~CFftRingFile() {
    Close();
}

bool CFftRingFile::Open(const std::wstring& path) {
    Close();
    if (path.empty()) return false;
    const std::size_t slash = path.find_last_of(L'\\');
    if (slash != std::wstring::npos && !IsDirectory(path.substr(0, slash + 1)))
        CreateFolders(path.substr(0, slash + 1));
#ifdef _WIN32
    m_file = _wfsopen(path.c_str(), L"w+b", _SH_DENYNO);
#else
    m_file = std::fopen(ToFsPath(path).c_str(), "w+b");
#endif
    if (m_file == nullptr) return false;
    // The path is stored only after a successful open, so Close never deletes a file that this
    // object failed to open.
    m_path = path;
    return true;
}

bool CFftRingFile::Seek(int64_t offset) {
    if (m_file == nullptr || offset < 0) return false;
#ifdef _WIN32
    return _fseeki64(m_file, offset, SEEK_SET) == 0;
#else
    return fseeko(m_file, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

bool CFftRingFile::ReadAt(int64_t offset, void* buffer, std::size_t bytes) {
    if (!Seek(offset)) return false;
    const std::size_t got = std::fread(buffer, 1, bytes, m_file);
    if (got < bytes) {
        if (std::ferror(m_file)) {
            std::clearerr(m_file);
            return false;
        }
        // Asking for 100 bytes with 40 left before the end fills the last 60 with zeros and still
        // succeeds.
        std::memset(static_cast<char*>(buffer) + got, 0, bytes - got);
        std::clearerr(m_file);
    }
    return true;
}

bool CFftRingFile::WriteAt(int64_t offset, const void* buffer, std::size_t bytes) {
    if (!Seek(offset)) return false;
    const bool written = std::fwrite(buffer, 1, bytes, m_file) == bytes;
    // Buffered data can fail as late as the flush, so both results count.
    const bool flushed = std::fflush(m_file) == 0;
    if (!written || !flushed) {
        std::clearerr(m_file);
        return false;
    }
    return true;
}

void CFftRingFile::Close() {
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_path.empty()) {
        DeleteOneFile(m_path);
        m_path.clear();
    }
}

}  // namespace kx
