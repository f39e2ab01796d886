#pragma once
// Conversions between wide text and a Windows code page (CP_ACP, 932, ...).
#include <string>
#include <string_view>

namespace kx {

std::wstring MultiByteToWide(std::string_view bytes, unsigned codePage);
std::string WideToMultiByte(std::wstring_view text, unsigned codePage);

}  // namespace kx
