#pragma once
#include <string>

namespace kx {

// Folder of the running program file, with a trailing separator ("C:\Tools\" or "/opt/x/").
// The Res folder and other shipped files are looked up from here.
std::wstring GetProgramFolder();

// The separator of the running system's paths.
#ifdef _WIN32
inline constexpr wchar_t kPathSeparator = L'\\';
#else
inline constexpr wchar_t kPathSeparator = L'/';
#endif

}  // namespace kx
