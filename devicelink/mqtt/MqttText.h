// Narrow <-> wide text of the MQTT link: the system code page on Windows, byte-wise elsewhere
// (the command language is ASCII, which both keep unchanged).
#pragma once

#include <string>

namespace kx::mqtt {

std::wstring NarrowToWide(const std::string& text);
std::string WideToNarrow(const std::wstring& text);

}  // namespace kx::mqtt
