/*
 * Gives hub tests a scratch directory tied to an object's lifetime, raw byte access to files, and
 * the contents of a UTF-16 text file built in memory.
 */
#include "core/hub/tests/TestSupport.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/hub/FileIo.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace hubtest {

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    // The random number keeps processes apart, the counter keeps objects within one process apart.
    fs::path p = fs::temp_directory_path() /
                 ("kxhub_" + std::to_string(rd()) + "_" + std::to_string(counter.fetch_add(1)));
    fs::create_directories(p);
    std::wstring w = p.wstring();
    for (auto& c : w) {
        if (c == L'/') c = L'\\';
    }
    // The trailing backslash lets a file name be appended directly.
    m_path = w + L"\\";
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // With an error code given, a failed removal does not throw out of the destructor.
    fs::remove_all(hubfs::ToFsPath(m_path), ec);
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    std::ofstream out(hubfs::ToFsPath(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::wstring& path) {
    std::string bytes;
    hubfs::ReadWholeFile(path, bytes);
    return bytes;
}

std::string Utf16File(const std::wstring& text) {
    std::wstring crlf;
    for (wchar_t c : text) {
        // Expects bare \n in the text: "a\nb" becomes a, CR, LF, b behind the byte order mark,
        // while "\r\n" would get a second CR.
        if (c == L'\n') crlf += L'\r';
        crlf += c;
    }
    return std::string("\xFF\xFE", 2) + kx::WideToUtf16Le(crlf);
}

}  // namespace hubtest
