// Channel labels are formatted for every line of a data-file header: "%d"
// only, without printf, composed on the stack and made a string once.
#pragma once

#include <charconv>
#include <initializer_list>
#include <string>

inline std::wstring FormatLabel(const char* format, std::initializer_list<int> values) {
    wchar_t text[128];  // the formats are short constants
    size_t n = 0;
    const int* next = values.begin();
    for (const char* p = format; *p != '\0' && n + 12 < sizeof text / sizeof text[0]; ++p) {
        if (p[0] == '%' && p[1] == 'd') {
            char digits[16];
            const int v = next != values.end() ? *next++ : 0;
            const auto r = std::to_chars(digits, digits + sizeof digits, v);
            for (const char* d = digits; d < r.ptr; ++d) text[n++] = static_cast<wchar_t>(*d);
            ++p;
        } else {
            text[n++] = static_cast<wchar_t>(static_cast<unsigned char>(*p));
        }
    }
    return std::wstring(text, n);
}
