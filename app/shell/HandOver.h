#pragma once
// The texts that reach a running Tessaview from outside: a second instance's file paths
// (WM_COPYDATA) and the shell's DDE open command. Both cross a process boundary, so a path is
// read only within the bytes given and never beyond the 260-character buffer of the form.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kx {

inline constexpr uint32_t kCopyDataOpenFile = 0x8064;  // dwData of a handed-over path
inline constexpr std::size_t kPathBufferChars = 260;   // MAX_PATH, terminator included

// The 520-byte buffer a second instance sends for one path (UTF-16LE, zero-filled, terminated);
// nothing for a path that does not fit with its terminator.
std::optional<std::string> MakeHandOverBuffer(const std::wstring& path);

// The path in a received buffer: UTF-16LE up to its terminator, within `bytes` and within 260
// characters; nothing when no terminator is found there or the text is empty.
std::optional<std::wstring> ReadHandOverBuffer(const void* data, std::size_t bytes);

// A DDE command `[Open("path")...`: the first seven characters exactly `[Open("`, the path up to the
// next double quote; nothing for another command, a missing closing quote or a path that does not
// fit the 260-character buffer with its terminator.
std::optional<std::wstring> ParseDdeOpenCommand(const std::wstring& command);

}  // namespace kx
