#pragma once
// Small file-system layer of the program. Paths are program texts with "\" separators;
// the native build maps them onto "/" so the same logic runs on both systems.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kx {

std::filesystem::path ToFsPath(const std::wstring& path);

bool Exists(const std::wstring& path);
bool IsDirectory(const std::wstring& path);
// The folder a folder browser opens on for a field's text: the text (blanks and quotes around it
// dropped, "/" read as "\") when it is a folder, else its nearest existing parent; empty when no
// part of it exists. A browser given a folder that does not exist opens on the desktop.
std::wstring BrowseStartFolder(const std::wstring& text);
// True for symbolic links and junctions (any reparse point on Windows).
bool IsLinkOrJunction(const std::wstring& path);
bool DeleteOneFile(const std::wstring& path);
bool RemoveEmptyFolder(const std::wstring& path);
bool CreateFolders(const std::wstring& path);
// -1 when the size cannot be read.
int64_t FileSize(const std::wstring& path);

enum class CreateResult { Created, AlreadyExists, Failed };
// Creates an empty file only when no file of that name exists (one atomic step).
CreateResult CreateNewEmptyFile(const std::wstring& path);

// Replaces target by source in one step (source is gone afterwards); false when it failed
// and target is unchanged.
bool ReplaceFileWith(const std::wstring& source, const std::wstring& target);
// Writes a file without losing the one it replaces: write(temp) fills a new file beside
// the target; only when it succeeds does the new file take the target's place. On
// failure the new file is removed and the old target stays as it was.
bool WriteFileReplacing(const std::wstring& target,
                        const std::function<bool(const std::wstring& temp)>& write);
// The temporary name WriteFileReplacing writes to.
std::wstring ReplacingTempName(const std::wstring& target);

// Disk space for a file written at its end, taken ahead of the writes up to bytes in all, without
// changing the file's size: readers see only what was written. False when the system would not
// (the writes still work, taking their space as they go).
bool ReserveFileSpace(std::FILE* file, int64_t bytes);
// Gives back space reserved past the end of the file (its size unchanged).
bool ReleaseReservedSpace(std::FILE* file);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::wstring& path, std::string& bytes);

struct DirEntry {
    std::wstring name;
    bool isDirectory = false;
    bool isLink = false;  // symbolic link or junction: never followed
};
// Entries of a folder (no "." or ".."); false when the folder cannot be searched.
bool ListFolder(const std::wstring& folder, std::vector<DirEntry>& entries);

// Binary file opened for reading, shared with other readers and writers.
class CReadFile {
public:
    CReadFile() = default;
    ~CReadFile();
    CReadFile(const CReadFile&) = delete;
    CReadFile& operator=(const CReadFile&) = delete;
    // sequential: large reads from the start on: no stream buffer (each Read is one request to the
    // system), and the system told to read ahead.
    bool Open(const std::wstring& path, bool sequential = false);
    bool Seek(int64_t offset);
    // Bytes read, fewer than asked only at the end of the file; -1 on a read error.
    int64_t Read(void* buffer, std::size_t count);
    void Close();

private:
    std::FILE* m_file = nullptr;
};

// Text file opened for appending lines; each line is flushed at once.
class CAppendFile {
public:
    CAppendFile() = default;
    ~CAppendFile();
    CAppendFile(const CAppendFile&) = delete;
    CAppendFile& operator=(const CAppendFile&) = delete;
    // exclusive: fail when the file exists already.
    bool Open(const std::wstring& path, bool exclusive);
    bool WriteAndFlush(const std::string& bytes);
    bool IsOpen() const { return m_file != nullptr; }
    void Close();

private:
    std::FILE* m_file = nullptr;
};

}  // namespace kx
