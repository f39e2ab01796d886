#include "core/util/tests/TempFiles.h"

#include <filesystem>
#include <fstream>

#include "core/util/FileIo.h"
#include "platform/Text.h"
#include "tests/common/TempFolder.h"

namespace kx::test {

TempFolder::TempFolder() {
    std::wstring w = MakeTempFolder("kxhub").wstring();
    for (auto& c : w) {
        if (c == L'/') c = L'\\';
    }
    m_path = w + L"\\";
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(ToFsPath(m_path), ec);
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    std::ofstream out(ToFsPath(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::wstring& path) {
    std::string bytes;
    ReadWholeFile(path, bytes);
    return bytes;
}

std::string Utf16File(const std::wstring& text) {
    std::wstring crlf;
    for (wchar_t c : text) {
        if (c == L'\n') crlf += L'\r';
        crlf += c;
    }
    return std::string("\xFF\xFE", 2) + kx::WideToUtf16Le(crlf);
}

}  // namespace kx::test
