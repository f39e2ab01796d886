#include "core/util/tests/TempFiles.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/util/FileIo.h"
#include "platform/Text.h"

namespace kx::test {

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    const std::filesystem::path p =
        std::filesystem::temp_directory_path() /
        ("kxhub_" + std::to_string(rd()) + "_" + std::to_string(counter.fetch_add(1)));
    std::filesystem::create_directories(p);
    std::wstring w = p.wstring();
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
