/*
 * Parses and formats the bounded integer parameters. The two helpers read a leading number and
 * ignore what follows it, and SetValue stores the result only if IsValid accepts it. A refused
 * text therefore leaves the old value in place.
 */
#include "core/records/ValueRecords.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Leading decimal integer; stops at the first non-digit, none gives 0.
int32_t LeadingInt(const std::wstring& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
    bool neg = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) {
        neg = text[i] == L'-';
        ++i;
    }
    int64_t v = 0;
    while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') {
        v = v * 10 + (text[i] - L'0');
        // Pinned at 2147483648 on every further digit, so v cannot overflow; the one extra lets
        // "-2147483648" reach the minimum.
        if (v > 0x7FFFFFFFLL) v = 0x80000000LL;  // saturate
        ++i;
    }
    if (neg) v = -v;
    if (v > 0x7FFFFFFFLL) v = 0x7FFFFFFFLL;
    return static_cast<int32_t>(v);
}

// Leading decimal number with a point; locale-free, correctly rounded.
double LeadingDouble(const std::wstring& text) {
    std::string narrow;
    size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
    // from_chars does not accept a leading plus sign.
    if (i < text.size() && text[i] == L'+') ++i;
    for (; i < text.size() && narrow.size() < 64; ++i) {
        const wchar_t c = text[i];
        if ((c >= L'0' && c <= L'9') || c == L'.' || (c == L'-' && narrow.empty()))
            narrow.push_back(static_cast<char>(c));
        else
            break;
    }
    double v = 0.0;
    const auto r = std::from_chars(narrow.data(), narrow.data() + narrow.size(), v, std::chars_format::fixed);
    return r.ec == std::errc() ? v : 0.0;
}

}  // namespace

std::wstring absParam::FormatInt() const {
    return std::to_wstring(m_value);
}

int absParam::SetValue(int32_t v) {
    const int ok = IsValid(v);
    if (ok) m_value = v;
    return ok;
}

void absParam::SetFromText(const std::wstring& text) {
    // A text without digits counts as 0, which is stored if the limits include 0.
    SetValue(LeadingInt(text));
}

std::wstring CWlThTemp::FormatValue() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", m_value / 10.0);
    return std::wstring(buf, buf + std::char_traits<char>::length(buf));
}

void CWlThTemp::SetFromText(const std::wstring& text, int32_t unit) {
    // Tenths are cut toward zero: "-12.37" gives -123.
    const double d = std::trunc(LeadingDouble(text) * 10.0);
    // Converting a double outside the int32_t range would be undefined behaviour, so this test
    // must come before the cast.
    if (d > 2147483647.0 || d < -2147483648.0) return;
    SetValue(static_cast<int32_t>(d), unit);
}
