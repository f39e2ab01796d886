/*
 * Formats sizes, bit patterns and dates as text, shortens strings and does small colour and grid
 * arithmetic. The byte and SI size formatters share one routine and differ only in their unit
 * strings, while the date formatter falls back on the US layout for codes it does not list. Byte
 * limits are measured in the system code page through the SystemText functions, so they follow the
 * platform. No state is kept between calls; the two abbreviating functions rewrite their argument
 * in place and return 1 when they did.
 */
#include "core/util/TextUtil.h"

#include <charconv>
#include <cstdlib>

#include "core/util/SystemText.h"
#include "platform/Text.h"
#include "vocabulary/Codes.h"

namespace {

const wchar_t* const kNibbleTexts[16] = {L"0000",
                                         L"0001",
                                         L"0010",
                                         L"0011",
                                         L"0100",
                                         L"0101",
                                         L"0110",
                                         L"0111",
                                         L"1000",
                                         L"1001",
                                         L"1010",
                                         L"1011",
                                         L"1100",
                                         L"1101",
                                         L"1110",
                                         L"1111"};

// "%.Nf" without the C locale.
std::wstring FixedText(double value, int decimals) {
    // Large enough for what FormatSize passes: a sign, at most ten digits before the point and
    // three after it.
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return kx::AsciiToWide(std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)));
}

std::wstring FormatSize(int64_t v, bool byteForm) {
    const int d = static_cast<int>(std::to_string(v).size());
    int64_t divisor = 1;
    const wchar_t* unit = byteForm ? L" Byte" : L"";
    if (d >= 10) {
        divisor = 1000000000;
        unit = byteForm ? L" GB" : L" G";
    } else if (d >= 7) {
        divisor = 1000000;
        unit = byteForm ? L" MB" : L" M";
    } else if (d >= 4) {
        divisor = 1000;
        unit = byteForm ? L" kB" : L" k";
    }
    int decimals = 0;
    if (d > 3) {
        // Aims at four significant digits: 123456 has six digits, so the divisor is 1000, q is
        // 123, one decimal is left and the text is 123.5 with the kilo unit.
        const int64_t q = v / divisor;
        decimals = 4 - static_cast<int>(std::to_string(q < 0 ? -q : q).size());
        // With the largest divisor q can have five digits or more, which would make the count
        // negative.
        if (decimals < 0) decimals = 0;
    }
    return FixedText(static_cast<double>(v) / static_cast<double>(divisor), decimals) + unit;
}

}  // namespace

std::wstring FormatByteSize(int64_t value, int mode) {
    if (mode == 0) return FormatByteCount(value);
    if (mode == 1) return FormatSiCount(value);
    // A mode other than 0 or 1 gives an empty text.
    return std::wstring();
}

std::wstring FormatByteCount(int64_t value) {
    return FormatSize(value, true);
}
std::wstring FormatSiCount(int64_t value) {
    return FormatSize(value, false);
}

std::wstring FormatBinaryText(uint32_t value) {
    std::wstring text;
    uint32_t v = value;
    // The body runs once even for zero, and each group of four bits goes in front of the lower
    // ones. After padding, the last 16 characters are kept, so only the low 16 bits show: 0x10005
    // gives 0000000000000101.
    do {
        text = kNibbleTexts[v & 0xF] + text;
        v >>= 4;
    } while (v != 0);
    text = std::wstring(16, L'0') + text;
    return text.substr(text.size() - 16);
}

// Mixes three 8-bit channels separately, leaving the top byte zero. With 4 steps at position 1, a
// channel going from 0 to 200 becomes 0 + 200 * 1 / 4 = 50. Zero steps return early because the
// count is the divisor.
uint32_t BlendColor(int steps, int position, uint32_t from, uint32_t to) {
    if (steps <= 0) return 0;
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = static_cast<int>((from >> shift) & 0xFF);
        const int b = static_cast<int>((to >> shift) & 0xFF);
        int c = a + (b - a) * position / steps;
        // A position past the last step can overshoot the target, and an unclamped channel would
        // lose its high bits in the mask below.
        if (c > 255) c = 255;
        result |= (static_cast<uint32_t>(c) & 0xFF) << shift;
    }
    return result;
}

// Works on the magnitude of the span. From 40 to just under 8000 the step splits it into at least
// 8 and fewer than 40 parts: 900 gives 100, nine parts. Below 40 the step stays 1.
int GridStep(int span) {
    const int s = span < 0 ? -span : span;
    if (s >= 8000) return 1000;
    if (s >= 4000) return 500;
    if (s >= 800) return 100;
    if (s >= 400) return 50;
    if (s >= 80) return 10;
    if (s >= 40) return 5;
    return 1;
}

bool IsSentinelValue(int32_t v) {
    return kx::IsAnyReservedForm(v);
}

bool IsOnText(const std::wstring& text) {
    std::wstring u = text;
    // Folds only a to z, so the result does not depend on the locale; the whole text must match,
    // without surrounding blanks.
    for (auto& c : u) {
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    }
    return u == L"ON";
}

int AbbreviateText(std::wstring& text, int n) {
    if (n < 0 || static_cast<int>(text.size()) < n) return 0;
    // The tail gets four characters more than the head, and the dots come on top: n = 20 keeps 8
    // and 12 characters, 23 with the dots. An n below 4 makes the head negative and leaves the
    // text alone.
    const int head = n / 2 - 2;
    const int tail = n / 2 + 2;
    if (head < 0 || tail > static_cast<int>(text.size())) return 0;
    text = text.substr(0, static_cast<std::size_t>(head)) + L"..." +
           text.substr(text.size() - static_cast<std::size_t>(tail));
    return 1;
}

int AbbreviateNarrowText(std::string& text) {
    // From 68 characters up, the first 32 and the last 36 cannot overlap.
    if (text.size() <= 67) return 0;
    text = text.substr(0, 32) + "..." + text.substr(text.size() - 36);
    return 1;
}

std::wstring TruncateMultiByte(const std::wstring& text, int byteLength) {
    // Zero or a negative length means no limit, and the text skips the trip through the code page.
    if (byteLength <= 0) return text;
    std::string bytes = kx::WideToSystemText(text);
    kx::CutSystemText(bytes, static_cast<std::size_t>(byteLength));
    return kx::SystemTextToWide(bytes);
}

bool EqualsNarrow(const std::wstring& text, const char* literal) {
    // A null literal equals nothing, not even an empty text; it must not reach the conversion,
    // which needs a terminated string.
    if (literal == nullptr) return false;
    return text == kx::SystemTextToWide(literal);
}

std::wstring FormatDateTimeUs(const stSystemTime& t) {
    return kx::FormatW(L"%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour, t.minute, t.second);
}

std::wstring kx::FormatDateTimeForCode(const stSystemTime& t, int32_t dateFormatCode) {
    // Codes with the same layout share a case; the layouts differ in field order and date
    // separator, never in the time part.
    switch (dateFormatCode) {
        case 1:
        case 6:
            return kx::FormatW(
                L"%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
        case 3:
            return kx::FormatW(
                L"%02d/%02d/%04d %02d:%02d:%02d", t.day, t.month, t.year, t.hour, t.minute, t.second);
        case 4:
        case 8:
            return kx::FormatW(
                L"%02d.%02d.%04d %02d:%02d:%02d", t.day, t.month, t.year, t.hour, t.minute, t.second);
        case 5:
            return kx::FormatW(
                L"%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
        default:
            return FormatDateTimeUs(t);
    }
}
