#pragma once
// Test helpers over real files: a fresh temp folder and whole-file bytes.
#include <string>

namespace kx::test {

// A fresh folder under the system temp folder, removed with its contents at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // Folder path with a trailing "\" (program path form).
    const std::wstring& Path() const { return m_path; }
    std::wstring File(const std::wstring& name) const { return m_path + name; }

private:
    std::wstring m_path;
};

void WriteBytes(const std::wstring& path, const std::string& bytes);
std::string ReadBytes(const std::wstring& path);
// UTF-16LE bytes with a byte-order mark; "\n" in the text becomes CR LF.
std::string Utf16File(const std::wstring& text);

}  // namespace kx::test
