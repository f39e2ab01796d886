#pragma once
// Small shared text and number helpers.
#include <cstdint>
#include <string>

#include "core/records/TimeRecords.h"

std::wstring FormatByteSize(int64_t value, int mode);
std::wstring FormatByteCount(int64_t value);
std::wstring FormatSiCount(int64_t value);
std::wstring FormatBinaryText(uint32_t value);
uint32_t BlendColor(int steps, int position, uint32_t from, uint32_t to);
int GridStep(int span);
bool IsSentinelValue(int32_t value);
bool IsOnText(const std::wstring& text);
int AbbreviateText(std::wstring& text, int n);
int AbbreviateNarrowText(std::string& text);
// Cut so that the text takes at most byteLength bytes in the system code page
// (UTF-8 off Windows) and ends on a whole character.
std::wstring TruncateMultiByte(const std::wstring& text, int byteLength);
bool EqualsNarrow(const std::wstring& text, const char* literal);
namespace kx {
// Date and time to the second in the layout of a date-format code (the hub's
// FormatDateTimeBySetting passes the current one).
std::wstring FormatDateTimeForCode(const stSystemTime& time, int32_t dateFormatCode);
}  // namespace kx
std::wstring FormatDateTimeUs(const stSystemTime& time);

// Closes a file object through its Close operation; nothing it throws escapes.
template <typename File>
void CloseFileQuietly(File* file) noexcept {
    if (file == nullptr) return;
    try {
        file->Close();
    } catch (...) {}
}
