// Text helpers of the command language: reply headers and quotes, field splitting, ON/OFF and token
// look-ups, IPv4 numbers, unit addresses, and the argument and reply rules of the command rows.
// Helpers that take a text by reference change it in place; the list splitters consume their source.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/records/FunctionParam.h"
#include "vocabulary/VocabularyRow.h"

// Six texts of a value-list reply: two pairs, then two single texts.
struct stReplyValueList {
    std::wstring t0, t1, t2, t3, t4, t5;
};

// Argument rule of a set. With a table: the token of inp.code, or inp.str1 as it is. Without: inp.str1
// in double quotes, else inp.str2 as it is; false when both are empty. The caller's record is not changed.
bool ArgumentText(const stFunctionParam* inp, const kx::VocabularyTable* table, std::wstring& out);
// Reply rule. Without a table: one pair of quotes removed, into out.str1. With one: the token's row
// into out.code, value, unit and str1. Unknown tokens read as row 0 where row 0 is a placeholder; where
// row 0 is a real choice ("YES", "OFF" ...) a miss answers false and leaves the codes alone.
bool ReplyToValue(const std::wstring& value, stFunctionParam* out, const kx::VocabularyTable* table);

bool CutReplyHeader(std::wstring& text);
void StripReplyHeader(std::wstring& text);
void StripQuotes(std::wstring& text);
void QuoteText(std::wstring& text);

void SplitAt(wchar_t delimiter, std::wstring& source, std::wstring& part);
void TakeSemicolonField(std::wstring& source, std::wstring& part);
void TakeField(std::wstring& part, std::wstring& source, std::wstring_view prefix);
void StripCommandPath(std::wstring& text);
void SplitCommaList(std::vector<std::wstring>& out, std::wstring& source);
void SplitDotList(std::vector<std::wstring>& out, std::wstring& source);

int ParseOnOffValue(std::wstring& text);
int ParseReplyTokenId(std::wstring& text);
int ParseKeepAliveReply(std::wstring& text);
void ParseTwoFieldReply(std::pair<std::wstring, std::wstring>& out, std::wstring& text);
stReplyValueList& ParseValueListReply(stReplyValueList& out, std::wstring& text);
// Four decimal fields 0..255 give the address (host order); anything else answers false and leaves
// the address as it was (a garbled reply is never taken for a real address).
bool ParseIpv4Reply(std::wstring& text, uint32_t& address);     // fields separated by "."
bool ParseIpv4ReplyDns(std::wstring& text, uint32_t& address);  // fields separated by ","

int SplitChannelPrefix(std::wstring& text);
stChannelPos& ParseUnitChannelAddress(std::wstring text, stChannelPos& out);

// Address pattern of a unit family: "CH%d", "PZ%d", "WL<u>-%d", "RT<u>-%d"; the "%d" stays open.
std::wstring UnitAddressFormat(int family);

namespace kx {

// Fills "%d", "%s" and "%u" in order with the given texts ("%%" gives "%"); a placeholder without a
// text is left empty. Inserted texts are never scanned again, so a "%" in them is harmless.
std::wstring FillPlaceholders(std::wstring_view format, std::initializer_list<std::wstring_view> args);
std::wstring FillPlaceholders(std::wstring_view format, const std::vector<std::wstring>& args);
// Doubles every "%" so that a later FillPlaceholders keeps the text as it is.
std::wstring EscapePercent(std::wstring_view text);
// Whether a text may stand in a command line: no line break, NUL or ";" (the language has no escape),
// and, for a text that goes between double quotes, no double quote.
bool IsSafeCommandText(std::wstring_view text, bool quoted);
std::wstring DecimalText(int64_t value);
std::wstring UnsignedText(uint32_t value);
// Leading blanks, an optional sign and the digits up to the first other character; 0 when none.
int64_t ParseLeadingInteger(std::wstring_view text);
std::wstring UpperTrimmed(std::wstring_view text);

}  // namespace kx
