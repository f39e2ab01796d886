// Channel labels are formatted for every line of a data-file header: "%d"
// only, without printf.
#pragma once

#include <charconv>
#include <initializer_list>
#include <string>

inline std::wstring FormatLabel(const char* format, std::initializer_list<int> values) {
    std::wstring out;
    out.reserve(16);
    const int* next = values.begin();
    for (const char* p = format; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == 'd') {
            char digits[16];
            const int v = next != values.end() ? *next++ : 0;
            const auto r = std::to_chars(digits, digits + sizeof digits, v);
            for (const char* d = digits; d < r.ptr; ++d) out.push_back(static_cast<wchar_t>(*d));
            ++p;
        } else {
            out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*p)));
        }
    }
    return out;
}
