#include "fileheader/HeaderFormat.h"

#include <charconv>
#include <cmath>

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
    char buffer[400];
    char* p = buffer;
    if (!std::signbit(value) && (flags & kFmtPlus)) *p++ = '+';
    if (std::isnan(value) || std::isinf(value)) {
        // printf's spelling; to_chars gives the same words in lower case.
        const char* word = std::isnan(value) ? "nan" : "inf";
        if (std::signbit(value) && !std::isnan(value)) *p++ = '-';
        for (const char* w = word; *w; ++w) *p++ = *w;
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
    size_t j = i + 1;
    while (j < text.size() && (text[j] == L' ' || text[j] == L'\t')) ++j;
    return j >= text.size() || text[j] == L',' || (stop != 0 && text[j] == stop);
}

}  // namespace

void AppendText(std::wstring& line, std::wstring_view text, int width, bool left, int precision) {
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
    AppendText(line, key, width);
    line.append(L"= ");
}

// ---- CHeaderLine ----

void CHeaderLine::AppendConverted(std::wstring_view text) {
    const size_t n = text.size();
    char* out = Reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<uint32_t>(text[i]);
        if (c >= 0x80) {
            // The code page decides the rest; it is stateless, so piecewise is whole.
            m_size += i;
            std::string bytes;
            m_codec->AppendAnsi(text.substr(i), bytes);
            Ascii(bytes);
            return;
        }
        out[i] = static_cast<char>(c);
    }
    m_size += n;
}

CHeaderLine& CHeaderLine::operator+=(std::wstring_view text) {
    AppendConverted(text);
    return *this;
}

CHeaderLine& CHeaderLine::operator+=(const wchar_t* text) {
    // Literals are short: one pass, no length first.
    for (; *text != 0; ++text) {
        if (static_cast<uint32_t>(*text) >= 0x80) return *this += std::wstring_view(text);
        *Reserve(1) = static_cast<char>(*text);
        ++m_size;
    }
    return *this;
}

CHeaderLine& CHeaderLine::operator+=(wchar_t c) {
    return *this += std::wstring_view(&c, 1);
}

void CHeaderLine::AppendNumber(const char* digits, size_t length, int width, unsigned flags) {
    const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
    const size_t pad = length < w ? w - length : 0;
    char* out = Reserve(length + pad);
    if (flags & kFmtLeft) {
        for (size_t i = 0; i < length; ++i) *out++ = digits[i];
        for (size_t i = 0; i < pad; ++i) *out++ = ' ';
    } else if (flags & kFmtZero) {
        const size_t sign = (length > 0 && (digits[0] == '-' || digits[0] == '+')) ? 1 : 0;
        for (size_t i = 0; i < sign; ++i) *out++ = digits[i];
        for (size_t i = 0; i < pad; ++i) *out++ = '0';
        for (size_t i = sign; i < length; ++i) *out++ = digits[i];
    } else {
        for (size_t i = 0; i < pad; ++i) *out++ = ' ';
        for (size_t i = 0; i < length; ++i) *out++ = digits[i];
    }
    m_size += length + pad;
}

void CHeaderLine::Text(std::wstring_view text, int width, bool left, int precision) {
    if (precision >= 0 && text.size() > static_cast<size_t>(precision)) text = text.substr(0, precision);
    const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
    const size_t pad = text.size() < w ? w - text.size() : 0;
    if (!left) Blanks(pad);
    AppendConverted(text);
    if (left) Blanks(pad);
}

void CHeaderLine::Int(int64_t value, int width, unsigned flags) {
    char buffer[32];
    char* p = buffer;
    if (value >= 0 && (flags & kFmtPlus)) *p++ = '+';
    const auto r = std::to_chars(p, buffer + sizeof buffer, value);
    AppendNumber(buffer, static_cast<size_t>(r.ptr - buffer), width, flags);
}

void CHeaderLine::Hex(uint32_t value, int width, unsigned flags) {
    char buffer[16];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
    for (char* p = buffer; p < r.ptr; ++p)
        if (*p >= 'a' && *p <= 'f') *p = static_cast<char>(*p - 'a' + 'A');
    AppendNumber(buffer, static_cast<size_t>(r.ptr - buffer), width, flags & ~kFmtPlus);
}

void CHeaderLine::Fixed(double value, int decimals, int width, unsigned flags) {
    if (std::isnan(value) || std::isinf(value)) {
        std::wstring text;
        AppendFixed(text, value, decimals, width, flags);
        AppendConverted(text);
        return;
    }
    char buffer[400];
    char* p = buffer;
    if (!std::signbit(value) && (flags & kFmtPlus)) *p++ = '+';
    const auto r = std::to_chars(p, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    AppendNumber(buffer, static_cast<size_t>(r.ptr - buffer), width, flags);
}

void CHeaderLine::Quoted(std::wstring_view text) {
    char* out = Reserve(text.size() + 2);
    *out++ = '"';
    size_t n = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (static_cast<uint32_t>(c) >= 0x80 || c == L'"' || c < 0x20 || c == 0x7F) {
            // Quotes to double or characters to convert: the general form.
            m_size += n;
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
            break;
        } else {
            out.push_back(L'"');
        }
    }
    return out;
}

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
        if (c != L' ' && c != L'\t') atTokenStart = false;
        if (c == L',' || c == L'=') atTokenStart = true;
    }
    return std::wstring_view::npos;
}

std::wstring_view TextByIndex(const VocabularyTable& table, int64_t index) {
    const VocabularyRow* row = table.At(index);
    if (row == nullptr || row->IsTerminator()) row = &table[0];
    return row->Text();
}

std::wstring_view TextByCode(const VocabularyTable& table, int32_t code) {
    return FindTableRowById(code, table).Text();
}

int GetDataFileKind(const std::wstring& path) {
    std::wstring upper(path);
    for (wchar_t& c : upper)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    static const struct {
        const wchar_t* ext;
        int kind;
    } kKinds[] = {{L".CND", 4}, {L".QZV", 1}, {L".QZW", 3}, {L".DAT", 3}, {L".CSV", 2}, {L".DSA", 7}};
    for (const auto& k : kKinds)
        if (upper.find(k.ext) != std::wstring::npos) return k.kind;
    return 0;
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
    return {t.year, t.month, t.day, t.hour, t.minute, t.second, t.milliseconds};
}

}  // namespace kx
