// The file under a header: a byte stream opened in one of the header modes,
// shared with other readers and writers. Lines end in CR LF; the header
// object adds and strips them itself, so no text-mode translation happens.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace kx {

enum HeaderOpenMode : int {
    kOpenRead = 1,       // read
    kOpenAppend = 2,     // create when missing, else append at the end
    kOpenTruncate = 3,   // create, or truncate an existing file
    kOpenReadWrite = 4,  // read and write in place; the file must exist
};

class CHeaderFile {
public:
    CHeaderFile() = default;
    ~CHeaderFile();
    CHeaderFile(const CHeaderFile&) = delete;
    CHeaderFile& operator=(const CHeaderFile&) = delete;

    // 0 when the file is open, else the system's error code. Unbuffered: every read and write
    // is one system call of its own (a few bytes patched in place, no 64 KB read around them).
    int Open(const std::wstring& path, int mode, bool buffered = true);
    bool IsOpen() const { return m_file != nullptr; }
    bool Write(const char* bytes, size_t count);
    // The next line with its line end (at most kMaxLine bytes are kept of a
    // longer one); false at the end of the file.
    bool ReadLine(std::string& line);
    // Up to count bytes at the position; how many were read (0 at the end).
    size_t Read(char* bytes, size_t count);
    // The last line read was longer than kMaxLine and was cut.
    bool LastLineCut() const { return m_lineCut; }
    int64_t Tell();
    bool Seek(int64_t position);
    // False when the close or an earlier write failed.
    bool Close();

    static constexpr size_t kMaxLine = 1 << 20;

private:
    std::FILE* m_file = nullptr;
    bool m_writeFailed = false;
    bool m_lineCut = false;
    // Where the stream stands, counted here (-1 unknown: asked of the stream): a scan asks for
    // the position of every line, and the stream's answer costs a system call each time.
    int64_t m_position = -1;
};

// Platform part: opens a stream shared for reading and writing by others.
// nullptr with the system's error code on failure.
std::FILE* OpenSharedStream(const std::wstring& path, int mode, int& error);
int64_t StreamTell(std::FILE* file);
bool StreamSeek(std::FILE* file, int64_t position);

}  // namespace kx
