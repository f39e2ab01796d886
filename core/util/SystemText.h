#pragma once
// Text in the system's multibyte code page: the ANSI code page on Windows, UTF-8
// elsewhere. The one place portable code converts to and from it.
#include <cstddef>
#include <string>
#include <string_view>

namespace kx {

std::string WideToSystemText(std::wstring_view text);
std::wstring SystemTextToWide(std::string_view bytes);
// Cuts the text to at most maxBytes bytes, ending on a whole character.
void CutSystemText(std::string& bytes, std::size_t maxBytes);
// True when the byte opens a double-byte character of the system code page
// (never off Windows, where the code page is UTF-8).
bool IsSystemLeadByte(unsigned char byte);

}  // namespace kx
