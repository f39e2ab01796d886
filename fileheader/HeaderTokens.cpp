/*
 * Splits header lines into tokens and turns their texts into tags, numbers and plain strings.
 * CHeaderTokens walks a line from left to right: a call of Next cuts off at most one "key=" part,
 * gives it back when FindHeaderTag knows it as a designator, and otherwise takes the text up to
 * the next separator. The functions outside the namespace serve callers that hold a bare string:
 * SplitHeaderLine runs a tokenizer for one token, and the tag tests share TagOfKey, which rewrites
 * the key before it is tested. Tags are compared in upper case, so text has to be folded first.
 */
#include "fileheader/HeaderTokens.h"

#include <iterator>
#include <limits>

#include "core/values/NumberText.h"
#include "fileheader/HeaderFormat.h"
#include "vocabulary/VocabularyRow.h"

namespace kx {

namespace {

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// The tag at the start of the text and a digit right after it.
template <size_t N>
bool HasTag(std::wstring_view text, const wchar_t (&tag)[N]) {
    constexpr size_t n = N - 1;
    // N counts the literal's closing null, so n is the tag length. The text must be longer than n,
    // because text[n] is read as the digit: "CH" alone fails, "CH3" passes.
    if (text.size() <= n || !IsDigit(text[n])) return false;
    for (size_t i = 0; i < n; ++i)
        if (text[i] != tag[i]) return false;
    return true;
}

// Shared by the 32-bit and 64-bit readers. Parsing stops at the first character that is no digit,
// so "12abc" gives 12, and a text without digits gives 0.
template <typename T>
T ReadInteger(std::wstring_view text) {
    size_t i = 0;
    while (i < text.size() && IsHeaderBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
    // Accumulate toward the sign so that the type's minimum is reachable.
    T value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        const T digit = static_cast<T>(text[i] - L'0');
        if (!negative) {
            // The test runs before the multiplication, so the signed value cannot overflow. For
            // int32_t at 214748364, a digit 7 still fits and gives 2147483647; with a digit 8 the
            // bound drops to 214748363 and the maximum is returned.
            if (value > (std::numeric_limits<T>::max() - digit) / 10) return std::numeric_limits<T>::max();
            value = static_cast<T>(value * 10 + digit);
        } else {
            // The mirror of the test above: from -214748364 a digit 8 reaches -2147483648 exactly,
            // and a digit 9 returns the minimum.
            if (value < (std::numeric_limits<T>::min() + digit) / 10) return std::numeric_limits<T>::min();
            value = static_cast<T>(value * 10 - digit);
        }
    }
    return value;
}

}  // namespace

bool IsHeaderBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f';
}

// The result is a view into the caller's text, empty when the text is all blanks; it must not
// outlive that text.
std::wstring_view TrimHeaderLeft(std::wstring_view text) {
    size_t b = 0;
    while (b < text.size() && IsHeaderBlank(text[b])) ++b;
    return text.substr(b);
}

std::wstring_view TrimHeaderText(std::wstring_view text) {
    text = TrimHeaderLeft(text);
    size_t e = text.size();
    while (e > 0 && IsHeaderBlank(text[e - 1])) --e;
    return text.substr(0, e);
}

// Letters are folded one for one, so the length and all positions stay the same as in the source.
// Passing the same out string again reuses its memory.
void UpperHeaderText(std::wstring_view text, std::wstring& out) {
    out.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i) out[i] = WideUpper(text[i]);
}

std::wstring UpperHeaderText(std::wstring_view text) {
    std::wstring out;
    UpperHeaderText(text, out);
    return out;
}

CUpperText::CUpperText(std::wstring_view text) {
    // Up to 64 characters stay in the object's own buffer. The view points into the object either
    // way, which is why the class cannot be copied.
    if (text.size() <= std::size(m_buffer)) {
        for (size_t i = 0; i < text.size(); ++i) m_buffer[i] = WideUpper(text[i]);
        m_view = std::wstring_view(m_buffer, text.size());
    } else {
        UpperHeaderText(text, m_long);
        m_view = m_long;
    }
}

HeaderTag FindHeaderTag(std::wstring_view t) {
    // The shortest match is a two-letter tag and its digit, such as "CH1".
    if (t.size() < 3) return HeaderTag::kNone;
    // By the first letter: every line of a large header asks. "CHU" followed
    // by anything but a digit is no channel, and "CH" cannot match it either.
    switch (t[0]) {
        case L'C':
            return HasTag(t, L"CHU") || HasTag(t, L"CH") ? HeaderTag::kChannel : HeaderTag::kNone;
        case L'P':
            if (HasTag(t, L"PZ")) return HeaderTag::kChannel;
            return HasTag(t, L"PULSEU") || HasTag(t, L"PULSE") ? HeaderTag::kPulse : HeaderTag::kNone;
        case L'W':
            return HasTag(t, L"WL") ? HeaderTag::kChannel : HeaderTag::kNone;
        case L'R':
            return HasTag(t, L"RT") ? HeaderTag::kChannel : HeaderTag::kNone;
        case L'S':
            if (HasTag(t, L"STCH")) return HeaderTag::kStch;
            return HasTag(t, L"STXY") ? HeaderTag::kStxy : HeaderTag::kNone;
        case L'E':
            if (HasTag(t, L"ESCH")) return HeaderTag::kEsch;
            return HasTag(t, L"ESXY") ? HeaderTag::kEsxy : HeaderTag::kNone;
        case L'L':
            return HasTag(t, L"LOGIC") ? HeaderTag::kLogic : HeaderTag::kNone;
        case L'X':
            return HasTag(t, L"XY") ? HeaderTag::kXy : HeaderTag::kNone;
        case L'N':
            // The order of these two tests does not matter: "NOE1" fails "NO" because an "E"
            // stands where the digit has to be.
            if (HasTag(t, L"NO")) return HeaderTag::kNo;
            return HasTag(t, L"NOE") ? HeaderTag::kNoe : HeaderTag::kNone;
        case L'U':
            return HasTag(t, L"USERMARK") ? HeaderTag::kUserMark : HeaderTag::kNone;
        default:
            return HeaderTag::kNone;
    }
}

// The designator forms are literals and stay valid, but for kNone the result is a view of the text
// passed in and lives only as long as that text.
std::wstring_view GenericHeaderKey(HeaderTag tag, std::wstring_view text) {
    switch (tag) {
        case HeaderTag::kChannel:
            return L"CHX";
        case HeaderTag::kStch:
            return L"STCHX";
        case HeaderTag::kStxy:
            return L"STXYX";
        case HeaderTag::kEsch:
            return L"ESCHX";
        case HeaderTag::kEsxy:
            return L"ESXYX";
        case HeaderTag::kPulse:
            return L"PULSEX";
        case HeaderTag::kLogic:
            return L"LOGICX";
        case HeaderTag::kXy:
            return L"XYX";
        case HeaderTag::kNo:
            return L"NOX";
        case HeaderTag::kNoe:
            return L"NOEX";
        case HeaderTag::kUserMark:
            return L"USERMARKX";
        case HeaderTag::kNone:
            break;
    }
    return text;
}

CHeaderTokens::CHeaderTokens(std::wstring_view line, wchar_t separator, bool* overflow)
    : m_rest(line), m_cut(kCutUnknown), m_separator(separator), m_overflowSink(overflow) {}

std::wstring_view CHeaderTokens::Next() {
    m_token.clear();
    if (m_cut == kCutUnknown) m_cut = FindUnquoted(m_rest, L'=');
    if (m_cut != std::wstring_view::npos) {
        const std::wstring_view key = TrimHeaderText(m_rest.substr(0, m_cut));
        m_rest = TrimHeaderLeft(m_rest.substr(m_cut + 1));
        // The position counted from the old start of m_rest, so it has to be found again after the
        // cut.
        m_cut = FindUnquoted(m_rest, L'=');
        // Designators are short; a long key part is no channel of a line.
        if (key.size() <= 32) {
            UpperHeaderText(key, m_token);
            if (FindHeaderTag(m_token) != HeaderTag::kNone) {
                // A designator is not the last token even when nothing follows it: for "CH1=" the
                // next call gives an empty token and sets Last then.
                m_last = false;
                m_separatorAfter = true;
                return m_token;
            }
            m_token.clear();
        }
    }
    const size_t p = FindUnquoted(m_rest, m_separator);
    std::wstring_view token;
    if (p == std::wstring_view::npos) {
        token = m_rest;
        m_rest = {};
        m_last = true;
        m_separatorAfter = false;
        m_cut = std::wstring_view::npos;
    } else {
        token = m_rest.substr(0, p);
        m_rest = m_rest.substr(p + 1);
        // A separator at the very end makes this token the last one, so "On," is one token and no
        // empty field is counted after it.
        m_last = m_rest.empty();
        m_separatorAfter = true;
        // Moves the known "=" position along with m_rest instead of searching again. With "A,B=3"
        // left, p is 1 and the cut 3 becomes 1, its place in "B=3". An "=" inside the token just
        // taken is gone, so the next one is searched for.
        if (m_cut != std::wstring_view::npos)
            m_cut = m_cut > p ? m_cut - (p + 1) : FindUnquoted(m_rest, L'=');
    }
    token = TrimHeaderText(token);
    // The token has already been cut from m_rest, so the tokens after it keep their place even
    // though this one is given as empty.
    if (token.size() > kMaxHeaderToken) {
        m_overflow = true;
        if (m_overflowSink) *m_overflowSink = true;
        return {};
    }
    m_token.assign(token);
    return m_token;
}

int32_t HeaderInt(std::wstring_view text) {
    return ReadInteger<int32_t>(text);
}

int64_t HeaderInt64(std::wstring_view text) {
    return ReadInteger<int64_t>(text);
}

// A number that is missing or zero gives -1, so callers have to check the range before they use
// the index. The minimum is kept because subtracting from it would overflow.
int32_t HeaderIndex(std::wstring_view text) {
    const int32_t n = HeaderInt(text);
    return n == std::numeric_limits<int32_t>::min() ? n : n - 1;
}

double HeaderReal(std::wstring_view text) {
    return ReadReal(std::wstring(text));
}

std::wstring RemoveHeaderQuotes(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text)
        if (c != L'"') out.push_back(c);
    return out;
}

std::wstring HeaderFreeText(std::wstring_view token) {
    token = TrimHeaderText(token);
    if (!token.empty() && token.front() == L'"') return UnquoteHeaderText(token);
    return std::wstring(token);
}

void SplitUnitChannelNumbers(std::wstring_view rest, int32_t& first, int32_t& second) {
    // Reading stops at the dash, so "1-2" gives 1 and 2, while "3" without a dash gives 3 for
    // both.
    first = HeaderInt(rest);
    const size_t dash = rest.find(L'-');
    second = HeaderInt(dash == std::wstring_view::npos ? rest : rest.substr(dash + 1));
}

}  // namespace kx

// The tokenizer lives for this one call, so its token is copied out and the unread rest is stored
// back into line, which is what carries the position to the next call. Of the separator text, the
// first character counts.
bool SplitHeaderLine(std::wstring_view& line, std::wstring& token, std::wstring_view separator) {
    kx::CHeaderTokens tokens(line, separator.empty() ? L',' : separator.front());
    token.assign(tokens.Next());
    line = tokens.Rest();
    return tokens.Last();
}

bool ParseUnitChannelKey(std::wstring_view text, int& unit, int& channel) {
    const std::wstring upper = kx::UpperHeaderText(text);
    // The designator may stand anywhere in the text, not just at its start. "CHU1-2" gives unit 0
    // and channel 1; both outputs keep their values when false is returned.
    const size_t p = upper.find(L"CHU");
    if (p == std::wstring::npos) return false;
    const std::wstring_view rest = std::wstring_view(upper).substr(p + 3);
    const size_t dash = rest.find(L'-');
    if (dash == std::wstring_view::npos) return false;
    unit = kx::HeaderIndex(rest.substr(0, dash));
    channel = kx::HeaderIndex(rest.substr(dash + 1));
    return true;
}

bool ParseNoKeyIndex(std::wstring_view text, int& index) {
    const std::wstring upper = kx::UpperHeaderText(text);
    // Found anywhere in the text, and without a test for a digit: "NO4" gives 3, while "NO"
    // followed by no number gives -1 and still returns true.
    const size_t p = upper.find(L"NO");
    if (p == std::wstring::npos) return false;
    index = kx::HeaderIndex(std::wstring_view(upper).substr(p + 2));
    return true;
}

bool ParseCsvMarkNumber(std::wstring_view text, int& index) {
    const std::wstring upper = kx::UpperHeaderText(kx::TrimHeaderText(text));
    const size_t p = upper.find(L"USERMARK");
    if (p == std::wstring::npos) return false;
    // The 8 skips the letters of "USERMARK", so "USERMARK5" gives 4.
    index = kx::HeaderIndex(std::wstring_view(upper).substr(p + 8));
    return true;
}

namespace {
kx::HeaderTag TagOfKey(std::wstring& key) {
    // A new string is built before it is assigned, so reading from key while replacing it does no
    // harm.
    key = kx::UpperHeaderText(kx::TrimHeaderText(key));
    return kx::FindHeaderTag(key);
}
}  // namespace

bool IsChannelTag(std::wstring& key) {
    return TagOfKey(key) == kx::HeaderTag::kChannel;
}
bool IsStchTag(std::wstring& key) {
    return TagOfKey(key) == kx::HeaderTag::kStch;
}
bool IsStxyTag(std::wstring& key) {
    return TagOfKey(key) == kx::HeaderTag::kStxy;
}
bool IsEschTag(std::wstring& key) {
    return TagOfKey(key) == kx::HeaderTag::kEsch;
}
bool IsEsxyTag(std::wstring& key) {
    return TagOfKey(key) == kx::HeaderTag::kEsxy;
}
bool IsPulseTag(std::wstring& key) {
    return TagOfKey(key) == kx::HeaderTag::kPulse;
}
bool IsLogicTag(std::wstring& key) {
    return TagOfKey(key) == kx::HeaderTag::kLogic;
}
bool IsXyTag(std::wstring& key) {
    return TagOfKey(key) == kx::HeaderTag::kXy;
}
bool IsNoTag(std::wstring& key) {
    return TagOfKey(key) == kx::HeaderTag::kNo;
}
bool IsNoeTag(std::wstring& key) {
    return TagOfKey(key) == kx::HeaderTag::kNoe;
}
bool IsUserMarkTag(std::wstring& key) {
    return TagOfKey(key) == kx::HeaderTag::kUserMark;
}

// All numbers of one designator end up at the same table key: "ch12" and "CH3" both become "CHX".
bool NormalizeColumnTag(std::wstring& key) {
    const kx::HeaderTag tag = TagOfKey(key);
    if (tag != kx::HeaderTag::kNone) key = std::wstring(kx::GenericHeaderKey(tag, key));
    return true;
}

bool GetChTagNumber(std::wstring_view text, int& index) {
    const std::wstring upper = kx::UpperHeaderText(kx::TrimHeaderText(text));
    // "CHU" also starts with "CH", so it is turned away explicitly: its text holds a unit and a
    // channel, not one number.
    if (upper.rfind(L"CH", 0) != 0 || upper.rfind(L"CHU", 0) == 0) return false;
    index = kx::HeaderIndex(std::wstring_view(upper).substr(2));
    return true;
}
