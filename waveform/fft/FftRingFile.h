#pragma once
// The file that keeps the blocks of the FFT engine's moving sums: a binary file in the program's
// temporary folder, opened for reading and writing, shared, emptied when opened (a file left by an
// earlier run holds nothing of this cycle) and removed when closed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace kx {

class CFftRingFile {
public:
    CFftRingFile() = default;
    ~CFftRingFile();
    CFftRingFile(const CFftRingFile&) = delete;
    CFftRingFile& operator=(const CFftRingFile&) = delete;

    // Creates the file (and its folder); false when it cannot be made.
    bool Open(const std::wstring& path);
    bool IsOpen() const { return m_file != nullptr; }
    // Reads bytes at an offset; what lies beyond the end of the file reads as zeros. False on a
    // seek or read error.
    bool ReadAt(int64_t offset, void* buffer, std::size_t bytes);
    // Writes and flushes bytes at an offset; false when they did not all reach the file.
    bool WriteAt(int64_t offset, const void* buffer, std::size_t bytes);
    // Closes the file and removes it from the disk.
    void Close();
    const std::wstring& GetPath() const { return m_path; }

private:
    bool Seek(int64_t offset);

    std::FILE* m_file = nullptr;
    std::wstring m_path;
};

}  // namespace kx
