// The reading side of the header line syntax: the tokens of a key line, the
// per-channel designators ("CH3", "PulseU1-2", "NO4") and the number and text
// conversions every key parser shares. Headers come from files and loggers:
// nothing here reads past its text, and a token longer than the bound is
// reported, never silently replaced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

// The longest token a key parser is given. Paths of the condition files (up
// to the 260 characters of a Windows path, quoted) fit with room to spare.
inline constexpr size_t kMaxHeaderToken = 1024;

bool IsHeaderBlank(wchar_t c);
std::wstring_view TrimHeaderText(std::wstring_view text);
std::wstring_view TrimHeaderLeft(std::wstring_view text);
// Upper-cased copy (ASCII, Latin-1 and full-width letters, as the vocabulary folds them).
std::wstring UpperHeaderText(std::wstring_view text);
void UpperHeaderText(std::wstring_view text, std::wstring& out);

// Per-channel designators: a prefix at the start of the (upper-cased) text
// followed directly by a digit. Tested in the order of the key normalisation.
enum class HeaderTag {
    kNone,
    kChannel,  // CHU, CH, PZ, WL, RT
    kStch,
    kStxy,
    kEsch,
    kEsxy,
    kPulse,  // PULSEU, PULSE
    kLogic,
    kXy,
    kNo,
    kNoe,
    kUserMark,
};
HeaderTag FindHeaderTag(std::wstring_view upper);
// The key of a designator's rows in the header key table ("CHX" ...); the
// text itself for no designator.
std::wstring_view GenericHeaderKey(HeaderTag tag, std::wstring_view text);

// The tokens of one header line, taken in line order (SplitHeaderLine):
// - while what is left of the line holds an "=" outside a quoted text,
//   everything up to it is cut off; a designator cut off this way is the
//   token, upper-cased (the channel of a channel line);
// - otherwise the token is the text before the next separator outside a
//   quoted text, or the whole rest;
// - tokens are trimmed; a token after the last is empty.
// Commas and "=" inside a quoted free text stay in its token.
// An upper-case copy of a short text (a designator, a table text) without
// allocating; longer texts go to the heap.
class CUpperText {
public:
    explicit CUpperText(std::wstring_view text);
    CUpperText(const CUpperText&) = delete;
    CUpperText& operator=(const CUpperText&) = delete;
    std::wstring_view View() const { return m_view; }

private:
    wchar_t m_buffer[64];
    std::wstring m_long;
    std::wstring_view m_view;
};

class CHeaderTokens {
public:
    // overflow, when given, is set as well when a token over the bound is met.
    explicit CHeaderTokens(std::wstring_view line, wchar_t separator = L',', bool* overflow = nullptr);

    // The next token; valid until the next call.
    std::wstring_view Next();
    // The token taken was the last of the line.
    bool Last() const { return m_last; }
    // A separator ended the token taken (the line may end right after it).
    bool SeparatorAfter() const { return m_separatorAfter; }
    bool AtEnd() const { return m_rest.empty(); }
    // A token longer than kMaxHeaderToken was met (it was given as empty).
    bool Overflow() const { return m_overflow; }
    std::wstring_view Rest() const { return m_rest; }

private:
    std::wstring_view m_rest;
    // The next "=" in m_rest, npos when there is none; found at the first
    // Next, so that a line handed on unread costs nothing.
    static constexpr size_t kCutUnknown = std::wstring_view::npos - 1;
    size_t m_cut;
    wchar_t m_separator;
    bool m_last = false;
    bool m_separatorAfter = false;
    bool m_overflow = false;
    bool* m_overflowSink;
    std::wstring m_token;
};

// Decimal integer at the start of the text (blanks, sign, digits up to the
// first other character; 0 without digits), saturating at the type's limits.
int32_t HeaderInt(std::wstring_view text);
int64_t HeaderInt64(std::wstring_view text);
// The integer minus one (a 1-based number in a header to an index), saturating.
int32_t HeaderIndex(std::wstring_view text);
// Decimal number at the start of the text (blanks, sign, digits, one point,
// exponent); 0.0 without one.
double HeaderReal(std::wstring_view text);
// The text with every double quote removed.
std::wstring RemoveHeaderQuotes(std::wstring_view text);
// The text of a quoted free text (the quoting rule of the writers), trimmed
// when it was not quoted.
std::wstring HeaderFreeText(std::wstring_view token);

// The two numbers of "u-c" after a designator prefix: the integer up to the
// "-" and the integer after the first "-" (of the whole rest without one).
void SplitUnitChannelNumbers(std::wstring_view rest, int32_t& first, int32_t& second);

}  // namespace kx

// One token of a line that is consumed in place; true when it was the last.
// An empty separator means ",". A token over the bound is given as empty.
bool SplitHeaderLine(std::wstring_view& line, std::wstring& token, std::wstring_view separator = {});
// "CHU" u "-" c: the unit u - 1 and channel c - 1; false without "CHU" or "-".
bool ParseUnitChannelKey(std::wstring_view text, int& unit, int& channel);
// "NO" n: n - 1; false when the upper-cased text holds no "NO".
bool ParseNoKeyIndex(std::wstring_view text, int& index);
// "USERMARK" n: n - 1 (not limited); false without "USERMARK".
bool ParseCsvMarkNumber(std::wstring_view text, int& index);

// Tag tests of a key: the key is trimmed and upper-cased in place (whether or
// not it passes); it passes when the tag stands at its start, followed
// directly by a digit.
bool IsChannelTag(std::wstring& key);  // "CHU", "CH", "PZ", "WL", "RT"
bool IsStchTag(std::wstring& key);
bool IsStxyTag(std::wstring& key);
bool IsEschTag(std::wstring& key);
bool IsEsxyTag(std::wstring& key);
bool IsPulseTag(std::wstring& key);  // "PULSEU", "PULSE"
bool IsLogicTag(std::wstring& key);
bool IsXyTag(std::wstring& key);
bool IsNoTag(std::wstring& key);
bool IsNoeTag(std::wstring& key);
bool IsUserMarkTag(std::wstring& key);
// Replaces a per-channel key by its form in the header key table ("CHX",
// "PULSEX" ...); any other key is left trimmed and upper-cased. Always true.
bool NormalizeColumnTag(std::wstring& key);
// "CH" n (not "CHU"): n - 1; false for "CHU" or without "CH" at the start.
bool GetChTagNumber(std::wstring_view text, int& index);
// The names the column-tag readers know the designator parsers by.
inline bool ParseUnitChannelTag(std::wstring_view text, int& unit, int& channel) {
    return ParseUnitChannelKey(text, unit, channel);
}
inline bool GetNoTagNumber(std::wstring_view text, int& index) {
    return ParseNoKeyIndex(text, index);
}
inline bool GetUserMarkTagNumber(std::wstring_view text, int& index) {
    return ParseCsvMarkNumber(text, index);
}
