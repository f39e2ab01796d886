/*
 * Converts a path to and from the fixed-size hand-over buffer and cuts the path out of a DDE
 * command; whatever does not fit the form gives an empty optional.
 */
#include "app/shell/HandOver.h"

#include <algorithm>

#include "platform/Text.h"

namespace kx {

std::optional<std::string> MakeHandOverBuffer(const std::wstring& path) {
    std::string text = WideToUtf16Le(path);
    // Counts UTF-16 units, not characters: one outside the basic plane takes two of the 259
    // places.
    if (text.size() / 2 + 1 > kPathBufferChars) return std::nullopt;
    text.resize(kPathBufferChars * 2, '\0');
    return text;
}

std::optional<std::wstring> ReadHandOverBuffer(const void* data, std::size_t bytes) {
    if (data == nullptr) return std::nullopt;
    const auto* p = static_cast<const unsigned char*>(data);
    // Halving rounds down, so an odd last byte is never read as half a unit.
    const std::size_t units = std::min(bytes / 2, kPathBufferChars);
    for (std::size_t i = 0; i < units; ++i) {
        if (p[2 * i] == 0 && p[2 * i + 1] == 0) {
            if (i == 0) return std::nullopt;
            // The length is in bytes: a terminator at unit 3 leaves 6.
            return Utf16LeToWide(p, 2 * i);
        }
    }
    return std::nullopt;
}

std::optional<std::wstring> ParseDdeOpenCommand(const std::wstring& command) {
    static const std::wstring kOpen = L"[Open(\"";
    if (command.compare(0, kOpen.size(), kOpen) != 0) return std::nullopt;
    const std::size_t end = command.find(L'"', kOpen.size());
    if (end == std::wstring::npos) return std::nullopt;
    std::wstring path = command.substr(kOpen.size(), end - kOpen.size());
    if (path.size() + 1 > kPathBufferChars) return std::nullopt;
    return path;
}

}  // namespace kx
