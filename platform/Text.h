#pragma once
// Text policy: std::wstring for UI text, std::string for logger bytes and ASCII.
// Every conversion between them goes through one of these helpers.
#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

namespace kx {

// printf-style formatting with no fixed buffer; "%ls" for wide strings in both builds.
std::wstring FormatW(const wchar_t* format, ...);
std::wstring FormatV(const wchar_t* format, va_list args);
std::string FormatA(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* format, va_list args);

// UTF-8 <-> wide. Invalid sequences become U+FFFD.
std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view text);

// UTF-16LE bytes (as stored in files) <-> wide. A leading byte-order mark is not stripped here.
std::wstring Utf16LeToWide(const void* bytes, std::size_t byteCount);
std::string WideToUtf16Le(std::wstring_view text);

// 7-bit ASCII: bytes above 0x7F become the replacement character.
std::wstring AsciiToWide(std::string_view ascii);
std::string WideToAscii(std::wstring_view text, char replacement = '?');

// The text with a-z raised to A-Z (paths, keys and tokens are compared this way; no locale).
std::wstring UpperAscii(std::wstring text);

}  // namespace kx
