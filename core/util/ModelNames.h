#pragma once
// The few vocabulary look-ups the utilities and the hub need, in one place.
#include <string>

namespace kx {

// Code of the first model name (rows before "MAX") that occurs in the text; 0 when none.
int FindModelCodeInText(const std::wstring& text);
// Language setting -> (decimal-mark kind, delimiter kind); false when the language is not mapped.
bool LookupNumberFormat(int language, int& decimalMark, int& delimiter);
// Token of a data-file format code ("QZV", "CSV", "QZN", ...); "NOP" for unknown codes.
std::wstring FileFormatToken(int code);

}  // namespace kx
