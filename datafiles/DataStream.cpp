#include "datafiles/DataStream.h"

#include <sys/stat.h>

#include "core/util/FileIo.h"
#include "fileheader/HeaderFile.h"

namespace kx {

CDataStream::~CDataStream() {
    Close();
}

bool CDataStream::Open(const std::wstring& path, uint32_t flags) {
    Close();
    int mode = kOpenRead;
    if ((flags & (kDataOpenWrite | kDataOpenReadWrite)) != 0) {
        const bool create = (flags & kDataOpenCreate) != 0;
        const bool keep = (flags & kDataOpenNoTruncate) != 0;
        // A file kept or created alike needs no look first (the recording's writer opens its
        // file once a block).
        const bool exists = !(create && keep) && Exists(path);
        if (!exists && !create) return false;
        // Kept files are appended to by the system: every write lands at the
        // end, whatever another handle wrote there since.
        if (exists && !keep)
            mode = kOpenTruncate;
        else
            mode = kOpenAppend;
        m_writing = true;
        m_append = mode == kOpenAppend;
    }
    int error = 0;
    m_end = -1;
    m_reserved = 0;
    m_file = OpenSharedStream(path, mode, error);
    if (m_file == nullptr) {
        m_writing = m_append = false;
        return false;
    }
    // Writers hand whole blocks to the system themselves: no second copy
    // through the stream's own buffer.
    if (m_writing) std::setvbuf(m_file, nullptr, _IONBF, 0);
    return m_file != nullptr;
}

bool CDataStream::Seek(int64_t position) {
    return m_file != nullptr && position >= 0 && StreamSeek(m_file, position);
}

bool CDataStream::SeekToEnd() {
    if (m_file == nullptr) return false;
    if (m_append) return true;  // every write goes to the end already
#ifdef _WIN32
    return _fseeki64(m_file, 0, SEEK_END) == 0;
#else
    return fseeko(m_file, 0, SEEK_END) == 0;
#endif
}

int64_t CDataStream::Length() {
    if (m_file == nullptr) return -1;
    if (m_writing && std::fflush(m_file) != 0) return -1;
#ifdef _WIN32
    struct _stat64 st {};
    if (_fstat64(_fileno(m_file), &st) != 0) return -1;
#else
    struct stat st {};
    if (fstat(fileno(m_file), &st) != 0) return -1;
#endif
    return static_cast<int64_t>(st.st_size);
}

int64_t CDataStream::Read(void* bytes, std::size_t count) {
    if (m_file == nullptr) return -1;
    const std::size_t n = std::fread(bytes, 1, count, m_file);
    if (n < count && std::ferror(m_file)) {
        std::clearerr(m_file);
        return -1;
    }
    std::clearerr(m_file);  // an end of file now is no end for the next read of a growing file
    return static_cast<int64_t>(n);
}

bool CDataStream::Write(const void* bytes, std::size_t count) {
    if (m_file == nullptr) return false;
    if (m_append) {
        constexpr int64_t kExtent = 8 * 1024 * 1024;
        if (m_end < 0) m_end = Length();
        const int64_t needed = m_end + static_cast<int64_t>(count);
        if (m_end >= 0 && needed > m_reserved) {
            const int64_t extent = (needed + kExtent - 1) / kExtent * kExtent;
            // Without it the writes take their space as they go.
            m_reserved = ReserveFileSpace(m_file, extent) ? extent : INT64_MAX;
        }
    }
    const bool ok = std::fwrite(bytes, 1, count, m_file) == count;
    // Another writer may have appended too: the size is asked again before the next extent.
    if (m_append) m_end = ok && m_end >= 0 ? m_end + static_cast<int64_t>(count) : -1;
    return ok;
}

bool CDataStream::Flush() {
    return m_file != nullptr && std::fflush(m_file) == 0;
}

bool CDataStream::Close() {
    if (m_file == nullptr) return true;
    if (m_reserved > 0 && m_reserved != INT64_MAX) ReleaseReservedSpace(m_file);
    const bool ok = std::fclose(m_file) == 0;
    m_file = nullptr;
    m_writing = false;
    m_append = false;
    m_end = -1;
    m_reserved = 0;
    return ok;
}

}  // namespace kx
