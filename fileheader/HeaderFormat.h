// Pieces of header lines, formatted as printf would with the C locale but
// without its cost: the headers of large loggers have tens of thousands of
// lines. Also the one quoting rule for free texts and the small helpers every
// header writer and reader shares.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "core/util/ProgramFolders.h"
#include "vocabulary/VocabularyRow.h"

namespace kx {

namespace header_digits {

// Decimal digits of a number (1 for 0): the estimate from its bit width
// (log10 2 is about 1233 / 4096) is at most one short.
inline size_t DecimalLength(uint32_t value) {
    static constexpr uint32_t kPowers[] = {
        1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
    const uint32_t v = value | 1;
    const size_t estimate = (static_cast<size_t>(std::bit_width(v)) * 1233) >> 12;
    return estimate + (v >= kPowers[estimate] ? 1 : 0);
}

inline constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the digits of a number backwards from `end`, two at a time.
inline void WriteDecimal(char* end, uint32_t value) {
    while (value >= 100) {
        end -= 2;
        std::memcpy(end, kPairs + (value % 100) * 2, 2);
        value /= 100;
    }
    if (value >= 10) {
        end -= 2;
        std::memcpy(end, kPairs + value * 2, 2);
    } else {
        *--end = static_cast<char>('0' + value);
    }
}

inline constexpr char kBlanks[17] = "                ";
inline constexpr char kZeros[17] = "0000000000000000";

}  // namespace header_digits

// "%-Ns" (left) or "%Ns"; precision >= 0 cuts the text first ("%-N.Ps").
void AppendText(std::wstring& line, std::wstring_view text, int width = 0, bool left = true,
                int precision = -1);

enum FormatFlags : unsigned {
    kFmtLeft = 1,  // '-'
    kFmtPlus = 2,  // '+'
    kFmtZero = 4,  // '0'
};
// "%d" with width and flags.
void AppendInt(std::wstring& line, int64_t value, int width = 0, unsigned flags = 0);
// "%X" upper-case hexadecimal.
void AppendHex(std::wstring& line, uint32_t value, int width = 0, unsigned flags = 0);
// "%.Nf" (round to nearest, point as decimal mark).
void AppendFixed(std::wstring& line, double value, int decimals, int width = 0, unsigned flags = 0);
// "  " + key left-justified in a field of `width` + "= " (a longer key is not cut).
void AppendKey(std::wstring& line, std::wstring_view key, int width = 12);

class IAnsiCodec;

// Header lines composed directly as the bytes of the code page: numbers and
// ASCII pieces are written as bytes, wide texts through the codec (7-bit text
// takes a fast path). Widths and cuts count characters, as printf's "%-12s"
// of the wide line did. The buffer holds finished lines followed by the one
// being composed, so a finished line is never copied again before it is
// written.
class CHeaderLine {
public:
    explicit CHeaderLine(const IAnsiCodec* codec) : m_codec(codec) {}
    void SetCodec(const IAnsiCodec* codec) { m_codec = codec; }

    // The line being composed.
    std::string_view Line() const { return {m_buffer.get() + m_start, m_size - m_start}; }
    size_t Size() const { return m_size - m_start; }
    // Everything held: finished lines and the current one.
    std::string_view All() const { return {m_buffer.get(), m_size}; }
    // Starts a new line after the finished ones (dropping a line left open).
    void Begin() { m_size = m_start; }
    // Ends the current line with CR LF.
    void End() {
        Ascii("\r\n");
        m_start = m_size;
    }
    // Ends the current piece as it is, without a line end (the blanks after
    // the end line).
    void EndBare() { m_start = m_size; }
    void Clear() { m_size = m_start = 0; }
    // Writes bytes over held ones from `at` (a finished line filled in later).
    void Overwrite(size_t at, std::string_view bytes) {
        if (at <= m_size && bytes.size() <= m_size - at) bytes.copy(m_buffer.get() + at, bytes.size());
    }

    CHeaderLine& operator=(std::wstring_view text) {
        m_size = m_start;
        return *this += text;
    }
    CHeaderLine& operator+=(std::wstring_view text) {
        AppendConverted(text);
        return *this;
    }
    // Literals (", ", "  Logic       = ") are most of a header's separators:
    // their length is known here, and a 7-bit literal folds to plain stores.
    template <size_t N>
    [[gnu::always_inline]] CHeaderLine& operator+=(const wchar_t (&text)[N]) {
        char* out = Reserve(N);
        size_t n = 0;
        uint32_t all = 0;
        for (; n + 1 < N && text[n] != 0; ++n) {
            all |= static_cast<uint32_t>(text[n]);
            out[n] = static_cast<char>(text[n]);
        }
        if (all >= 0x80) return *this += std::wstring_view(text, n);
        m_size += n;
        return *this;
    }
    CHeaderLine& operator+=(wchar_t c) {
        if (static_cast<uint32_t>(c) >= 0x80) return *this += std::wstring_view(&c, 1);
        *Reserve(1) = static_cast<char>(c);
        ++m_size;
        return *this;
    }
    // Bytes already in the code page (a 7-bit literal, or bytes made before).
    CHeaderLine& Ascii(std::string_view bytes) {
        char* out = Reserve(bytes.size());
        bytes.copy(out, bytes.size());
        m_size += bytes.size();
        return *this;
    }
    // A piece of at most 8 bytes kept in an 8-byte block (a made table's entry): the block is
    // stored whole into the slack and `size` bytes of it count.
    void Block8(const char (&block)[8], size_t size) {
        std::memcpy(Reserve(8), block, 8);
        m_size += size;
    }
    void Blanks(size_t count) { Fill(' ', count); }
    // The same pieces as the wide Append* functions below.
    void Text(std::wstring_view text, int width = 0, bool left = true, int precision = -1);
    // Inline: a header is tens of thousands of numbers, and at each call the
    // width and flags are constants the compiler folds in.
    [[gnu::always_inline]] void Int(int64_t value, int width = 0, unsigned flags = 0) {
        IntAfter("", value, width, flags);
    }
    // ", " and the number: most numbers of a header stand after a comma.
    [[gnu::always_inline]] void CommaInt(int64_t value, int width = 0, unsigned flags = 0) {
        IntAfter(", ", value, width, flags);
    }
    void Hex(uint32_t value, int width = 0, unsigned flags = 0);
    void Fixed(double value, int decimals, int width = 0, unsigned flags = 0);
    void Key(std::wstring_view key, int width = 12);
    // QuoteHeaderText of the text, appended.
    void Quoted(std::wstring_view text);

    // Room for `count` more bytes (the buffer only grows). The buffer keeps
    // kSlack bytes beyond that, so short runs can be stored as one fixed-size
    // block and only the bytes that count are kept.
    static constexpr size_t kSlack = 32;
    char* Reserve(size_t count) {
        if (m_size + count + kSlack > m_capacity) Grow(count);
        return m_buffer.get() + m_size;
    }

private:
    void Grow(size_t count);
    // The separator's bytes and the number. A 32-bit number in a field of up
    // to 16 columns with room at hand (nearly all) is written here: the
    // padding stored as one 16-byte block, the digits over their part of it.
    // Members are read once, as every byte store may alias them.
    template <size_t N>
    [[gnu::always_inline]] void IntAfter(const char (&separator)[N], int64_t value, int width,
                                         unsigned flags) {
        using namespace header_digits;
        const uint64_t magnitude =
            value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        const size_t size = m_size;
        if (magnitude > UINT32_MAX || width > 16 || size + N + 64 > m_capacity) {
            if constexpr (N > 1) Ascii(std::string_view(separator, N - 1));
            WideInt(value, width, flags);
            return;
        }
        char* const start = m_buffer.get() + size;
        if constexpr (N > 1) std::memcpy(start, separator, N - 1);
        char* out = start + (N - 1);
        const auto v = static_cast<uint32_t>(magnitude);
        const char sign = value < 0 ? '-' : ((flags & kFmtPlus) ? '+' : '\0');
        const size_t length = DecimalLength(v);
        const size_t used = length + (sign != 0 ? 1 : 0);
        const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
        const size_t pad = used < w ? w - used : 0;
        m_size = size + (N - 1) + used + pad;
        if (flags & kFmtLeft) {
            std::memcpy(out + used, kBlanks, 16);
            if (sign != 0) *out++ = sign;
        } else if (flags & kFmtZero) {
            std::memcpy(out, kZeros, 16);
            if (sign != 0) *out++ = sign;
            out += pad;
        } else {
            std::memcpy(out, kBlanks, 16);
            out += pad;
            if (sign != 0) *out++ = sign;
        }
        WriteDecimal(out + length, v);
    }
    // Int for numbers over 32 bits, wide fields and a buffer that must grow.
    void WideInt(int64_t value, int width, unsigned flags);
    void Fill(char c, size_t count);
    void AppendConverted(std::wstring_view text);
    // Lays out a number's field (padding and sign, 0 for none, as the flags
    // say) and returns where its `length` digits go.
    char* NumberField(char sign, size_t length, int width, unsigned flags);
    // The same for padding wider than a block or a buffer that must grow.
    char* WideNumberField(char sign, size_t length, size_t pad, unsigned flags);
    std::unique_ptr<char[]> m_buffer;  // m_capacity bytes; the bytes in use are m_size
    size_t m_capacity = 0;
    size_t m_size = 0;
    size_t m_start = 0;
    const IAnsiCodec* m_codec;
};

// "  " + key in `width` columns + "= " as bytes of the code page.
std::string HeaderKeyBytes(std::wstring_view key, const IAnsiCodec& codec, int width = 12);

// The Append* pieces on a byte line.
inline void AppendText(CHeaderLine& line, std::wstring_view text, int width = 0, bool left = true,
                       int precision = -1) {
    line.Text(text, width, left, precision);
}
inline void AppendInt(CHeaderLine& line, int64_t value, int width = 0, unsigned flags = 0) {
    line.Int(value, width, flags);
}
inline void AppendHex(CHeaderLine& line, uint32_t value, int width = 0, unsigned flags = 0) {
    line.Hex(value, width, flags);
}
inline void AppendFixed(CHeaderLine& line, double value, int decimals, int width = 0, unsigned flags = 0) {
    line.Fixed(value, decimals, width, flags);
}
inline void AppendKey(CHeaderLine& line, std::wstring_view key, int width = 12) {
    line.Key(key, width);
}

// Free texts (names, marks, annotations, paths) stand in double quotes. A
// double quote inside the text is doubled; a line break or other control
// character (a header line cannot hold one) becomes a blank. A text without
// quotes and control characters is written exactly as before, so readers of
// plain texts read it the same way; commas, "=" and blanks inside the quotes
// belong to the text.
std::wstring QuoteHeaderText(std::wstring_view text);
// For values written without quotes (paths of "$DualSampling"): the text as
// it is, unless a reader would split, cut or trim it; then quoted.
std::wstring QuoteHeaderTextIfNeeded(std::wstring_view text);
bool NeedsHeaderQuoting(std::wstring_view text);
// The reading side of the rule. A token that starts with a double quote holds
// the text up to its closing quote ("" stands for one quote); a quote that is
// neither doubled nor followed by blanks and the end of the token is part of
// the text, as older files wrote it. Other tokens are returned unchanged.
std::wstring UnquoteHeaderText(std::wstring_view token);
// Position of the first `ch` at or after `from` that is not inside a quoted
// text; npos when there is none.
size_t FindUnquoted(std::wstring_view line, wchar_t ch, size_t from = 0);

// Display text of the row at position `index` (indexed look-up); the first
// row's text for a position outside the table or on its end row.
std::wstring_view TextByIndex(const VocabularyTable& table, int64_t index);
// Display text of the first row with that code; the first row's text when none.
std::wstring_view TextByCode(const VocabularyTable& table, int32_t code);

// Calendar fields of the local time at writing.
struct stHeaderClock {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};
// 32-bit id of a header from the time of writing (wraps around).
uint32_t MakeHeaderId(const stHeaderClock& now);
stHeaderClock HeaderClockNow();

}  // namespace kx
