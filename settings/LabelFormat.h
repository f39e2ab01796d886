// Channel labels are formatted for every line of a data-file header: "%d"
// only, without printf, composed in the caller's buffer or on the stack and
// made a string at most once.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

// Room for every label format: the formats are short constants.
inline constexpr size_t kLabelChars = 128;

// The label into out (kLabelChars wide); its length. A format that would not
// fit ends where the room does, as it always did.
inline size_t FormatLabelTo(wchar_t* out, const char* format, std::initializer_list<int> values) {
    size_t n = 0;
    const int* next = values.begin();
    for (const char* p = format; *p != '\0' && n + 12 < kLabelChars; ++p) {
        if (p[0] != '%' || p[1] != 'd') {
            out[n++] = static_cast<wchar_t>(static_cast<unsigned char>(*p));
            continue;
        }
        const int v = next != values.end() ? *next++ : 0;
        // Digits backwards straight into wide characters; the magnitude is
        // unsigned so that INT_MIN has one.
        unsigned int m = v < 0 ? 0u - static_cast<unsigned int>(v) : static_cast<unsigned int>(v);
        wchar_t digits[10];
        size_t d = 0;
        do {
            digits[d++] = static_cast<wchar_t>(L'0' + m % 10u);
            m /= 10u;
        } while (m != 0);
        if (v < 0) out[n++] = L'-';
        while (d != 0) out[n++] = digits[--d];
        ++p;
    }
    return n;
}

inline std::wstring FormatLabel(const char* format, std::initializer_list<int> values) {
    wchar_t text[kLabelChars];
    return std::wstring(text, FormatLabelTo(text, format, values));
}

// The label added to the end of text, with no string of its own.
inline void AppendLabel(std::wstring& text, const char* format, std::initializer_list<int> values) {
    wchar_t label[kLabelChars];
    text.append(label, FormatLabelTo(label, format, values));
}
