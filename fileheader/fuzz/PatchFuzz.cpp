// The in-place updates read the lines of files they did not write, and the
// quoting rule reads tokens of any text: neither may read or write outside a
// line, and a patch never changes the length of a file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fileheader/FileHeaderEx.h"
#include "tests/common/TempFolder.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A folder of this run's own (several runs share the machine), removed when the run ends.
    static const kx::test::UniqueTempFolder folder("kx_header_patch_fuzz");
    static const std::filesystem::path path = folder.File("input.qzv");
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    CFileHeaderEx header(nullptr);
    header.SetOpenRetryDelay(0);
    const std::wstring file = path.wstring();
    header.PatchHeaderKey(file, kx::kKeyCounts, 123456789);
    header.PatchHeaderKey(file, kx::kKeyCheckSum, 0xDEADBEEF);
    header.PatchHeaderKey(file, kx::kKeyTimeTrigger, 0);
    // Twice: the second pass seeks to the line positions the first one found.
    for (int pass = 0; pass < 2; ++pass)
        header.PatchHeaderKeys(
            file, {{kx::kKeyCounts, 42 + pass}, {kx::kKeyDataTrigger, 7}, {kx::kKeyTimeTrigger, 0}});
    header.PatchUserMarks(file, static_cast<int>(size % 8), L"a, \"b\"");
    header.PatchIcon(file, 12, -34);
    if (ReadFile(path).size() != size) __builtin_trap();

    // The same bytes as a line of text for the quoting rule.
    std::wstring line;
    for (uint8_t b : bytes) line.push_back(static_cast<wchar_t>(b));
    for (size_t p = kx::FindUnquoted(line, L','); p != std::wstring::npos;
         p = kx::FindUnquoted(line, L',', p + 1))
        if (p >= line.size()) __builtin_trap();
    const std::wstring text = kx::UnquoteHeaderText(line);
    if (text.size() > line.size()) __builtin_trap();
    // Whatever a text holds, quoted and read back it is the text (control characters as blanks).
    std::wstring expected = line;
    for (wchar_t& c : expected)
        if ((c < 0x20 && c != L'\t') || c == 0x7F) c = L' ';
    if (kx::UnquoteHeaderText(kx::QuoteHeaderText(line)) != expected) __builtin_trap();
    return 0;
}
