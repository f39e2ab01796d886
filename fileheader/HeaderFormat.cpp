/*
 * Turns numbers, words and quoted texts into the text of header lines, and takes quoted texts
 * apart again. The Append functions add to a wide string; CHeaderLine writes bytes straight into
 * its own buffer and asks the code page only for text that is not plain 7-bit. Both apply the same
 * padding and sign rules, so a change to one belongs in the other. Quoting, unquoting and the
 * search for separators also depend on each other: the last two share IsClosingQuote, which keeps
 * them agreed on where a quoted text ends.
 */
#include "fileheader/HeaderFormat.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "core/util/Clock.h"
#include "fileheader/AnsiCodec.h"

namespace kx {

namespace {

void AppendAscii(std::wstring& line, const char* begin, const char* end) {
    for (const char* p = begin; p < end; ++p) line.push_back(static_cast<wchar_t>(*p));
}

// Places a formatted number (sign already part of the digits) into its field.
template <typename Line>
void AppendField(Line& line, const char* digits, size_t length, int width, unsigned flags) {
    using Char = typename Line::value_type;
    // A width of zero or less means no field, and a number longer than its width is written whole,
    // never cut.
    const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
    if (length >= w) {
        AppendAscii(line, digits, digits + length);
        return;
    }
    const size_t pad = w - length;
    if (flags & kFmtLeft) {
        AppendAscii(line, digits, digits + length);
        line.append(pad, Char(' '));
    } else if (flags & kFmtZero) {
        // The zeros go between sign and digits: -5 in width 5 becomes -0005, not 000-5.
        size_t signLength = (length > 0 && (digits[0] == '-' || digits[0] == '+')) ? 1 : 0;
        AppendAscii(line, digits, digits + signLength);
        line.append(pad, Char('0'));
        AppendAscii(line, digits + signLength, digits + length);
    } else {
        line.append(pad, Char(' '));
        AppendAscii(line, digits, digits + length);
    }
}

template <typename Line>
void IntInto(Line& line, int64_t value, int width, unsigned flags) {
    char buffer[32];
    char* p = buffer;
    // to_chars writes a minus itself but never a plus, so only the plus is added by hand.
    if (value >= 0 && (flags & kFmtPlus)) *p++ = '+';
    const auto r = std::to_chars(p, buffer + sizeof buffer, value);
    AppendField(line, buffer, static_cast<size_t>(r.ptr - buffer), width, flags);
}

template <typename Line>
void HexInto(Line& line, uint32_t value, int width, unsigned flags) {
    char buffer[16];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
    for (char* p = buffer; p < r.ptr; ++p)
        if (*p >= 'a' && *p <= 'f') *p = static_cast<char>(*p - 'a' + 'A');
    AppendField(line, buffer, static_cast<size_t>(r.ptr - buffer), width, flags & ~kFmtPlus);
}

template <typename Line>
void FixedInto(Line& line, double value, int decimals, int width, unsigned flags) {
    // The largest double has 309 digits before the point, which leaves room for a sign, the point
    // and 89 decimals. The error code of to_chars is not read, so decimals has to stay within
    // that.
    char buffer[400];
    char* p = buffer;
    if (!std::signbit(value) && (flags & kFmtPlus)) *p++ = '+';
    if (std::isnan(value) || std::isinf(value)) {
        // printf's spelling; to_chars gives the same words in lower case.
        const char* word = std::isnan(value) ? "nan" : "inf";
        if (std::signbit(value) && !std::isnan(value)) *p++ = '-';
        for (const char* w = word; *w; ++w) *p++ = *w;
        // Zero padding is switched off for these words: inf in width 6 gets three blanks in front,
        // not 000inf.
        AppendField(line, buffer, static_cast<size_t>(p - buffer), width, flags & ~kFmtZero);
        return;
    }
    const auto r = std::to_chars(p, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    AppendField(line, buffer, static_cast<size_t>(r.ptr - buffer), width, flags);
}

bool IsControl(wchar_t c) {
    return (c < 0x20 && c != L'\t') || c == 0x7F;
}

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f';
}

// A quote at `i` inside a quoted text closes it when only blanks follow up to
// the end, the next comma or `stop`.
bool IsClosingQuote(std::wstring_view text, size_t i, wchar_t stop) {
    // In "a"b" the middle quote is followed by a letter and so counts as text; the last one, with
    // nothing after it, closes.
    size_t j = i + 1;
    while (j < text.size() && (text[j] == L' ' || text[j] == L'\t')) ++j;
    return j >= text.size() || text[j] == L',' || (stop != 0 && text[j] == stop);
}

}  // namespace

void AppendText(std::wstring& line, std::wstring_view text, int width, bool left, int precision) {
    // The cut comes before the padding: abcdef with precision 3 and width 5 gives abc and two
    // blanks.
    if (precision >= 0 && text.size() > static_cast<size_t>(precision)) text = text.substr(0, precision);
    const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
    const size_t pad = text.size() < w ? w - text.size() : 0;
    if (!left) line.append(pad, L' ');
    line.append(text);
    if (left) line.append(pad, L' ');
}

void AppendInt(std::wstring& line, int64_t value, int width, unsigned flags) {
    IntInto(line, value, width, flags);
}

void AppendHex(std::wstring& line, uint32_t value, int width, unsigned flags) {
    HexInto(line, value, width, flags);
}

void AppendFixed(std::wstring& line, double value, int decimals, int width, unsigned flags) {
    FixedInto(line, value, decimals, width, flags);
}

void AppendKey(std::wstring& line, std::wstring_view key, int width) {
    line.append(L"  ");
    // A key longer than the width is not cut; it pushes the equals sign to the right.
    AppendText(line, key, width);
    line.append(L"= ");
}

// ---- CHeaderLine ----

namespace {

constexpr size_t kBlock = 16;
// Short fills and paddings are stored as whole blocks that may run past the bytes kept, so the
// slack behind the line must hold at least one block.
static_assert(kBlock <= CHeaderLine::kSlack);

using header_digits::DecimalLength;
using header_digits::WriteDecimal;

}  // namespace

// Out of line, so the hot appends stay small leaf code.
[[gnu::noinline]] void CHeaderLine::Grow(size_t count) {
    // Not zeroed: every byte is written before it is used.
    const size_t capacity = (m_size + count + kSlack) * 2 + 256;
    auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
    if (m_size > 0) std::memcpy(buffer.get(), m_buffer.get(), m_size);
    // Pointers into the old buffer dangle from here on, so a write position has to be taken after
    // growing, not before.
    m_buffer = std::move(buffer);
    m_capacity = capacity;
}

void CHeaderLine::Fill(char c, size_t count) {
    char* out = Reserve(count);
    if (count <= kBlock) {
        // One fixed-size store; only `count` bytes are kept.
        char block[kBlock];
        std::memset(block, c, kBlock);
        std::memcpy(out, block, kBlock);
    } else {
        std::memset(out, c, count);
    }
    m_size += count;
}

void CHeaderLine::AppendConverted(std::wstring_view text) {
    // Written as 7-bit text in one pass; kept only if it was.
    const size_t n = text.size();
    char* out = Reserve(n);
    uint32_t all = 0;
    for (size_t i = 0; i < n; ++i) {
        all |= static_cast<uint32_t>(text[i]);
        out[i] = static_cast<char>(text[i]);
    }
    // One character of 0x80 or more sets a high bit in the combined value. Then m_size stays as it
    // was, and the bytes written above lie beyond the end of the line, where the converted text
    // overwrites them.
    if (all < 0x80) {
        m_size += n;
        return;
    }
    // The code page decides the rest.
    std::string bytes;
    m_codec->AppendAnsi(text, bytes);
    Ascii(bytes);
}

// Lays out the field's padding and sign, counts the whole field into m_size and returns where the
// digits belong; the caller must then write exactly length characters there. For -42 in width 6,
// used is 3 and pad is 3: with blanks the sign lands at offset 3, with zeros at offset 0, and in
// both cases the digits start at offset 4.
char* CHeaderLine::NumberField(char sign, size_t length, int width, unsigned flags) {
    static constexpr char kBlanks[kBlock + 1] = "                ";
    static constexpr char kZeros[kBlock + 1] = "0000000000000000";
    const size_t used = length + (sign != 0 ? 1 : 0);
    const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
    const size_t pad = used < w ? w - used : 0;
    // The fast path stores a full block whatever the padding, so it needs the slack free behind
    // the field and a padding of at most one block.
    if (pad > kBlock || m_size + used + pad + kSlack > m_capacity)
        return WideNumberField(sign, length, pad, flags);
    // The padding is stored as one fixed-size block, the digits written over
    // whatever of it lies in their place.
    char* out = m_buffer.get() + m_size;
    m_size += used + pad;
    const bool left = (flags & kFmtLeft) != 0;
    // Left justification wins over zero padding, since zeros after the digits would change the
    // number.
    const bool zeros = !left && (flags & kFmtZero) != 0;
    if (left) {
        std::memcpy(out + used, kBlanks, kBlock);
    } else {
        std::memcpy(out, zeros ? kZeros : kBlanks, kBlock);
        if (!zeros) out += pad;
    }
    if (sign != 0) *out++ = sign;
    return zeros ? out + pad : out;
}

// Gives the same layout as NumberField for wide paddings or a full buffer, with fills of the exact
// length.
[[gnu::noinline]] char* CHeaderLine::WideNumberField(char sign, size_t length, size_t pad, unsigned flags) {
    const size_t used = length + (sign != 0 ? 1 : 0);
    char* out = Reserve(used + pad);
    m_size += used + pad;
    const bool left = (flags & kFmtLeft) != 0;
    const bool zeros = !left && (flags & kFmtZero) != 0;
    // The order makes the layout: blanks stand before the sign, zeros after it. At most one of the
    // three fills runs.
    if (!left && !zeros) out = std::fill_n(out, pad, ' ');
    if (sign != 0) *out++ = sign;
    if (zeros) out = std::fill_n(out, pad, '0');
    if (left) std::fill_n(out + length, pad, ' ');
    return out;
}

void CHeaderLine::Text(std::wstring_view text, int width, bool left, int precision) {
    if (precision >= 0 && text.size() > static_cast<size_t>(precision)) text = text.substr(0, precision);
    const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
    const size_t n = text.size();
    // The text takes up to one block and the blank store behind it another, hence room for two
    // blocks is required.
    if (left && n <= kBlock && w <= kBlock && m_size + 2 * kBlock <= m_capacity) {
        // Short left-justified 7-bit text (the words of the tables): the padding as one
        // block store, the characters narrowed over it.
        char* out = m_buffer.get() + m_size;
        std::memcpy(out + n, header_digits::kBlanks, kBlock);
        uint32_t all = 0;
        for (size_t i = 0; i < n; ++i) {
            all |= static_cast<uint32_t>(text[i]);
            out[i] = static_cast<char>(text[i]);
        }
        if (all < 0x80) {
            // For ms in width 5, two characters are followed by a block store, and m_size moves by
            // 5. Text that is not 7-bit leaves m_size alone and falls through to the general path,
            // which writes from the same place.
            m_size += n < w ? w : n;
            return;
        }
    }
    // Padding is counted in characters of the source text, not in the bytes the code page makes of
    // them.
    const size_t pad = n < w ? w - n : 0;
    if (!left) Blanks(pad);
    AppendConverted(text);
    if (left) Blanks(pad);
}

void CHeaderLine::WideInt(int64_t value, int width, unsigned flags) {
    // Negating as unsigned also works for the smallest int64_t, whose magnitude has no positive
    // int64_t.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const char sign = value < 0 ? '-' : ((flags & kFmtPlus) ? '+' : '\0');
    if (magnitude > UINT32_MAX) {
        char buffer[24];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
        const size_t length = static_cast<size_t>(r.ptr - buffer);
        std::memcpy(NumberField(sign, length, width, flags), buffer, length);
        return;
    }
    // Header numbers nearly always fit 32 bits: their digits go straight
    // into their place.
    const auto v = static_cast<uint32_t>(magnitude);
    const size_t length = DecimalLength(v);
    // WriteDecimal is handed the end of the digits, not their start: for 305 that is the returned
    // pointer plus 3.
    WriteDecimal(NumberField(sign, length, width, flags) + length, v);
}

void CHeaderLine::Hex(uint32_t value, int width, unsigned flags) {
    char buffer[16];
    // Converted aside first, because NumberField must know the length before it can say where the
    // digits go.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
    const size_t length = static_cast<size_t>(r.ptr - buffer);
    char* digits = NumberField('\0', length, width, flags);
    for (size_t i = 0; i < length; ++i)
        digits[i] =
            (buffer[i] >= 'a' && buffer[i] <= 'f') ? static_cast<char>(buffer[i] - 'a' + 'A') : buffer[i];
}

void CHeaderLine::Fixed(double value, int decimals, int width, unsigned flags) {
    if (std::isnan(value) || std::isinf(value)) {
        std::wstring text;
        // Takes the wide-string route so that nan and inf are spelled and padded by the same rules
        // there and here.
        AppendFixed(text, value, decimals, width, flags);
        AppendConverted(text);
        return;
    }
    char buffer[400];
    // The sign is split off so that NumberField can put zeros behind it: -0.5 with 2 decimals in
    // zero-padded width 7 gives -000.50. Because signbit decides, a negative value that rounds to
    // zero keeps its minus.
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, decimals);
    const char sign = std::signbit(value) ? '-' : ((flags & kFmtPlus) ? '+' : '\0');
    const size_t length = static_cast<size_t>(r.ptr - buffer);
    std::memcpy(NumberField(sign, length, width, flags), buffer, length);
}

void CHeaderLine::Quoted(std::wstring_view text) {
    char* out = Reserve(text.size() + 2);
    *out++ = '"';
    size_t n = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        // A tab also leaves the fast loop here, but QuoteHeaderText keeps it as a tab, while other
        // control characters become blanks.
        if (static_cast<uint32_t>(c) >= 0x80 || c == L'"' || c < 0x20 || c == 0x7F) {
            // Quotes to double or characters to convert: the general form.
            m_size += n;
            // The opening quote and the characters copied so far stay; the rest is quoted on its
            // own and loses its extra opening quote. For a"b the line already holds "a, the rest
            // gives """b", and without its first quote the result is "a""b".
            AppendConverted(QuoteHeaderText(text.substr(i)).substr(1));
            return;
        }
        *out++ = static_cast<char>(c);
        ++n;
    }
    *out = '"';
    m_size += n + 1;
}

void CHeaderLine::Key(std::wstring_view key, int width) {
    Ascii("  ");
    Text(key, width);
    Ascii("= ");
}

std::string HeaderKeyBytes(std::wstring_view key, const IAnsiCodec& codec, int width) {
    CHeaderLine line(&codec);
    // Built by the same Key method as a written line, so the bytes match the start of such a line
    // under the same codec and width.
    line.Key(key, width);
    return std::string(line.Line());
}

std::wstring QuoteHeaderText(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size() + 2);
    out.push_back(L'"');
    for (wchar_t c : text) {
        if (c == L'"') {
            out.append(L"\"\"");
        } else {
            // Line breaks become blanks, so a quoted text cannot split the header line it stands
            // in.
            out.push_back(IsControl(c) ? L' ' : c);
        }
    }
    out.push_back(L'"');
    return out;
}

bool NeedsHeaderQuoting(std::wstring_view text) {
    if (text.empty()) return false;
    if (IsBlank(text.front()) || IsBlank(text.back())) return true;
    for (wchar_t c : text)
        if (c == L',' || c == L'"' || c == L'=' || IsControl(c)) return true;
    return false;
}

std::wstring QuoteHeaderTextIfNeeded(std::wstring_view text) {
    return NeedsHeaderQuoting(text) ? QuoteHeaderText(text) : std::wstring(text);
}

std::wstring UnquoteHeaderText(std::wstring_view token) {
    // A token that does not begin with a quote comes back unchanged, even when it has quotes
    // further in.
    if (token.empty() || token.front() != L'"') return std::wstring(token);
    std::wstring out;
    out.reserve(token.size());
    for (size_t i = 1; i < token.size(); ++i) {
        const wchar_t c = token[i];
        if (c != L'"') {
            out.push_back(c);
        } else if (i + 1 < token.size() && token[i + 1] == L'"') {
            out.push_back(L'"');
            ++i;
        } else if (IsClosingQuote(token, i, 0)) {
            // Whatever follows the closing quote is dropped. A text without a closing quote runs
            // to the end of the token.
            break;
        } else {
            // A lone quote in the middle is kept as text: "3" pipe" gives 3" pipe.
            out.push_back(L'"');
        }
    }
    return out;
}

// Returns an index into the whole line, not one relative to from. The scan assumes that from
// stands outside quotes at the start of a token. Looking for a comma in a, "b,c", d from index 2
// passes the comma at 5, which is quoted, and returns 8.
size_t FindUnquoted(std::wstring_view line, wchar_t ch, size_t from) {
    bool quoted = false;
    bool atTokenStart = true;
    for (size_t i = from; i < line.size(); ++i) {
        const wchar_t c = line[i];
        if (quoted) {
            if (c != L'"') continue;
            if (i + 1 < line.size() && line[i + 1] == L'"') {
                ++i;
            } else if (IsClosingQuote(line, i, ch)) {
                quoted = false;
            }
            continue;
        }
        if (c == ch) return i;
        // Only a quote that opens a token starts a quoted text.
        if (c == L'"' && atTokenStart) {
            quoted = true;
            continue;
        }
        // Blanks before a token do not count as its start, so a quote after them still opens a
        // quoted text; a quote after any other character is plain text.
        if (c != L' ' && c != L'\t') atTokenStart = false;
        if (c == L',' || c == L'=') atTokenStart = true;
    }
    return std::wstring_view::npos;
}

std::wstring_view TextByIndex(const VocabularyTable& table, int64_t index) {
    const VocabularyRow* row = table.At(index);
    // An index outside the table or on its end mark falls back to row 0, so the table needs a
    // usable first row.
    if (row == nullptr || row->IsTerminator()) row = &table[0];
    return row->Text();
}

std::wstring_view TextByCode(const VocabularyTable& table, int32_t code) {
    return FindTableRowById(code, table).Text();
}

uint32_t MakeHeaderId(const stHeaderClock& t) {
    const auto u = [](int v) { return static_cast<uint32_t>(v); };
    uint32_t id = u(t.second) + u(t.month);
    id = id * 256u + u(t.millisecond / 10) + u(t.day);
    id = id * 256u + u(t.year / 256) + u(t.hour);
    id = id * 256u + u(t.year % 256) + u(t.minute);
    return id;
}

stHeaderClock HeaderClockNow() {
    const stSystemTime t = LocalTimeNow();
    // The values are matched by position, so their order must follow the field order of
    // stHeaderClock.
    return {t.year, t.month, t.day, t.hour, t.minute, t.second, t.milliseconds};
}

}  // namespace kx
