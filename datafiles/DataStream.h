// The binary file under a data-file object: shared with other readers and
// writers, 64-bit positions, errors as return values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace kx {

// Open flags of the data-file objects (the values the callers pass).
enum DataFileOpenFlag : uint32_t {
    kDataOpenRead = 0x0000,
    kDataOpenWrite = 0x0001,
    kDataOpenReadWrite = 0x0002,
    kDataShareDenyNone = 0x0040,
    kDataOpenCreate = 0x1000,
    kDataOpenNoTruncate = 0x2000,
    kDataOpenBinary = 0x8000,
};

class CDataStream {
public:
    CDataStream() = default;
    ~CDataStream();
    CDataStream(const CDataStream&) = delete;
    CDataStream& operator=(const CDataStream&) = delete;

    // Opens by the flags above: read only, or writing (created when the flags
    // say so, kept when they say no-truncate).
    bool Open(const std::wstring& path, uint32_t flags);
    bool IsOpen() const { return m_file != nullptr; }
    bool Seek(int64_t position);
    // Where the next write goes: at the end (the system puts it there for a
    // file opened to be appended to).
    bool SeekToEnd();
    // Size of the file as the system sees it; -1 when it cannot be read.
    int64_t Length();
    // Bytes read (fewer at the end of the file); -1 on a read error.
    int64_t Read(void* bytes, std::size_t count);
    bool Write(const void* bytes, std::size_t count);
    // Hands buffered bytes to the system, so a killed program loses none.
    bool Flush();
    // False when the close or a write before it failed.
    bool Close();

private:
    std::FILE* m_file = nullptr;
    bool m_writing = false;
    bool m_append = false;
    // An appending writer takes the disk's space in large extents ahead of its writes (a recording
    // grows block by block): m_end is the file's size as this writer made it (-1 not known yet),
    // m_reserved how far the space is taken.
    int64_t m_end = -1;
    int64_t m_reserved = 0;
};

}  // namespace kx
