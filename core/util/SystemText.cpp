#include "core/util/SystemText.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/win/CodePage.h"
#else
#include "platform/Text.h"
#endif

namespace kx {

#ifdef _WIN32
std::string WideToSystemText(std::wstring_view text) {
    return kx::WideToMultiByte(text, CP_ACP);
}

std::wstring SystemTextToWide(std::string_view bytes) {
    return kx::MultiByteToWide(bytes, CP_ACP);
}

bool IsSystemLeadByte(unsigned char byte) {
    return IsDBCSLeadByte(byte) != FALSE;
}

void CutSystemText(std::string& bytes, std::size_t maxBytes) {
    if (bytes.size() <= maxBytes) return;
    bytes.resize(maxBytes);
    // The kept part must not end in the first byte of a double-byte character.
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (IsSystemLeadByte(static_cast<unsigned char>(bytes[i]))) {
            if (i + 1 >= bytes.size()) {
                bytes.resize(i);
                break;
            }
            i += 2;
        } else {
            ++i;
        }
    }
}
#else
std::string WideToSystemText(std::wstring_view text) {
    return kx::WideToUtf8(text);
}

std::wstring SystemTextToWide(std::string_view bytes) {
    return kx::Utf8ToWide(bytes);
}

bool IsSystemLeadByte(unsigned char) {
    return false;
}

void CutSystemText(std::string& bytes, std::size_t maxBytes) {
    if (bytes.size() <= maxBytes) return;
    // Back to the start of the UTF-8 sequence the cut falls into.
    std::size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80) --cut;
    bytes.resize(cut);
}
#endif

}  // namespace kx
