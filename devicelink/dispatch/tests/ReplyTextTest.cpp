// The text helpers of the command language that the command layer uses on replies.
#include <gtest/gtest.h>

#include "devicelink/dispatch/ReplyText.h"
#include "vocabulary/VocabularyTables.h"

namespace {

TEST(ReplyText, HeadersAndQuotes) {
    // The header ends at the first blank. Everything after it stays as it is, and the result tells
    // whether a header was cut. Text without a header, such as "ON" or an empty string, gives
    // false.
    std::wstring t = L":DATA:SAMP 1MS ";
    EXPECT_TRUE(CutReplyHeader(t));
    EXPECT_EQ(t, L"1MS ");  // not trimmed
    t = L"ON";
    EXPECT_FALSE(CutReplyHeader(t));
    t = L"";
    EXPECT_FALSE(CutReplyHeader(t));
    // Only the first of the two blanks goes with the header. The second stays in front of "A B",
    // while the blank and tab at the end are removed.
    t = L":X  A B \t";
    StripReplyHeader(t);
    EXPECT_EQ(t, L" A B");
    t = L"NOBLANK";
    StripReplyHeader(t);
    EXPECT_EQ(t, L"NOBLANK");
    t = L"\"\"a\"\"";
    StripQuotes(t);
    EXPECT_EQ(t, L"\"a\"");  // one of each at most
    // QuoteText adds a pair without looking at quotes already there, so it undoes the StripQuotes
    // call above.
    QuoteText(t);
    EXPECT_EQ(t, L"\"\"a\"\"");
}

TEST(ReplyText, FieldsAndCompoundReplies) {
    std::wstring source = L":IF:ID 1;IP 192,168,0,10;NAME \"a:b\"";
    // The path ":IF:" goes, but the colon inside the quoted name must not count as the end of a
    // path.
    StripCommandPath(source);
    EXPECT_EQ(source, L"ID 1;IP 192,168,0,10;NAME \"a:b\"");
    std::wstring part;
    TakeSemicolonField(source, part);
    EXPECT_EQ(part, L"ID 1");
    TakeSemicolonField(source, part);
    EXPECT_EQ(part, L"IP 192,168,0,10");
    // The last field has no semicolon after it, so the whole rest is taken and the source ends up
    // empty.
    TakeSemicolonField(source, part);
    EXPECT_EQ(part, L"NAME \"a:b\"");
    EXPECT_TRUE(source.empty());

    source = L":AMP:CH1:TYP V;:AMP:CH1:INP DC;:AMP:CH2:TYP M";
    // The cut falls in front of the given address. The semicolon before it is dropped and the
    // address stays at the head of the source. An address that does not occur, like CH3 below,
    // yields the whole rest.
    TakeField(part, source, L":AMP:CH2");
    EXPECT_EQ(part, L":AMP:CH1:TYP V;:AMP:CH1:INP DC");
    EXPECT_EQ(source, L":AMP:CH2:TYP M");
    TakeField(part, source, L":AMP:CH3");
    EXPECT_EQ(part, L":AMP:CH2:TYP M");
    EXPECT_TRUE(source.empty());

    std::vector<std::wstring> list;
    source = L"1,,3,";
    SplitCommaList(list, source);
    EXPECT_EQ(list, (std::vector<std::wstring>{L"1", L"", L"3"}));  // no empty last field
    // The list still holds three entries here, so an empty source has to clear it.
    source = L"";
    SplitCommaList(list, source);
    EXPECT_TRUE(list.empty());
    source = L"10.0.0.1";
    SplitDotList(list, source);
    EXPECT_EQ(list.size(), 4u);
}

TEST(ReplyText, ValueParsers) {
    struct OnOff {
        const wchar_t* text;
        int code;
    };
    // Case and a trailing blank do not matter. Code 0 covers both a missing value and an unknown
    // word.
    for (const OnOff& c :
         {OnOff{L":X on", 2}, OnOff{L":X OFF ", 1}, OnOff{L":X ", 0}, OnOff{L":X maybe", 0}}) {
        std::wstring t = c.text;
        EXPECT_EQ(ParseOnOffValue(t), c.code) << c.text;
    }
    std::wstring t = L":AMP:CH1:RANG 10v";
    EXPECT_EQ(ParseReplyTokenId(t), 14);
    t = L":IF:KEEPA 10s";
    EXPECT_EQ(ParseKeepAliveReply(t), 1);
    t = L":IF:KEEPA TERMINATOR";
    EXPECT_EQ(ParseKeepAliveReply(t), 0);  // the terminator is no choice
    std::pair<std::wstring, std::wstring> pair;
    t = L":X a,b,c";
    ParseTwoFieldReply(pair, t);
    EXPECT_EQ(pair, std::make_pair(std::wstring(L"A"), std::wstring(L"B")));
    // The pair still holds "A" and "B" from the call before. A reply with one field must clear it.
    t = L":X a";
    ParseTwoFieldReply(pair, t);
    EXPECT_TRUE(pair.first.empty());

    stReplyValueList list;
    // Three fields land in t0, t2 and t5, and members without a field read "0". With six fields,
    // t2 takes the fourth and t5 the sixth.
    t = L":X 1,2,3";
    ParseValueListReply(list, t);
    EXPECT_EQ(list.t0, L"1");
    EXPECT_EQ(list.t1, L"0");
    EXPECT_EQ(list.t2, L"2");
    EXPECT_EQ(list.t5, L"3");
    t = L":X 1,2,3,4,5,6";
    ParseValueListReply(list, t);
    EXPECT_EQ(list.t2, L"4");  // field 3 is not kept
    EXPECT_EQ(list.t5, L"6");
    EXPECT_EQ(list.t4, L"0");
    // Two fields are too few, and t0 falls back to "0" instead of keeping the "1" of the previous
    // reply.
    t = L":X 1,2";
    ParseValueListReply(list, t);
    EXPECT_EQ(list.t0, L"0");
}

TEST(ReplyText, UnitAddresses) {
    EXPECT_EQ(UnitAddressFormat(0), L"CH%d");
    EXPECT_EQ(UnitAddressFormat(1), L"PZ%d");
    // Codes 2 to 6 are WL1 to WL5 (code minus 1) and 7 to 11 are RT1 to RT5 (code minus 6). Codes
    // outside 0 to 11 fall back to the CH form.
    EXPECT_EQ(UnitAddressFormat(2), L"WL1-%d");
    EXPECT_EQ(UnitAddressFormat(6), L"WL5-%d");
    EXPECT_EQ(UnitAddressFormat(7), L"RT1-%d");
    EXPECT_EQ(UnitAddressFormat(11), L"RT5-%d");
    EXPECT_EQ(UnitAddressFormat(12), L"CH%d");
    EXPECT_EQ(UnitAddressFormat(-1), L"CH%d");

    struct Address {
        const wchar_t* text;
        stChannelPos pos;
    };
    // Group and channel count from zero and -1 means unknown. WL2-5 gives group 1, channel 4 and
    // code 3, the code whose format is WL2.
    const Address cases[] = {
        {L":AMP:WL2-5:TYP V", {1, 4, 3}},
        {L":AMP:RT1-12:INP DC", {0, 11, 7}},
        {L":AMP:CH3:TYP V", {-1, 2, 0}},
        {L":AMP:PZ1:TYP V", {-1, 0, 1}},
        {L":AMP:WL7:TYP", {-1, 6, 2}},  // no group: unit unknown
        {L":AMP:CH3", {-1, -1, 0}},     // no ":" after the channel
        {L"nothing", {-1, -1, 0}},
    };
    for (const Address& c : cases) {
        stChannelPos pos;
        ParseUnitChannelAddress(c.text, pos);
        // The message shows the length of the text. The CH3 and PZ1 rows both have 14 characters,
        // so the positions tell them apart.
        EXPECT_EQ(pos, c.pos) << std::wstring(c.text).size();
    }
    std::wstring text = L":LOGI:CH12:FILT ON";
    EXPECT_EQ(SplitChannelPrefix(text), 11);
    EXPECT_EQ(text, L"FILT ON");
    // Channels count from 1 in the text and from 0 in the result, so CH0 is no channel and gives
    // -1, as does a PZ address.
    text = L":LOGI:CH0:FILT";
    EXPECT_EQ(SplitChannelPrefix(text), -1);
    text = L":LOGI:PZ1:FILT";
    EXPECT_EQ(SplitChannelPrefix(text), -1);
}

TEST(ReplyText, ArgumentAndReplyRules) {
    stFunctionParam inp;
    std::wstring arg;
    inp.code = 2;
    EXPECT_TRUE(ArgumentText(&inp, &OffOnTable, arg));
    EXPECT_EQ(arg, L"ON");
    // A code that is not in the table still counts as success.
    inp.code = 77;
    EXPECT_TRUE(ArgumentText(&inp, &OffOnTable, arg));
    EXPECT_EQ(arg, L"");  // row 0's token
    // Without a table the code, still 77, plays no part: str1 is sent in quotes, str2 as it
    // stands, and with both empty there is no argument.
    inp.str1 = L"MEMO";
    EXPECT_TRUE(ArgumentText(&inp, nullptr, arg));
    EXPECT_EQ(arg, L"\"MEMO\"");
    // QuoteText edits in place, so the quotes must go on a copy and not into the caller's
    // parameter.
    EXPECT_EQ(inp.str1, L"MEMO");
    inp.str1.clear();
    inp.str2 = L"1,2";
    EXPECT_TRUE(ArgumentText(&inp, nullptr, arg));
    EXPECT_EQ(arg, L"1,2");
    inp.str2.clear();
    EXPECT_FALSE(ArgumentText(&inp, nullptr, arg));

    stFunctionParam out;
    EXPECT_TRUE(ReplyToValue(L"ldate \t", &out, &TriggerSourceTable));
    EXPECT_EQ(out.code, 3);  // an alias reads as its main code
    EXPECT_TRUE(ReplyToValue(L"\"x\"", &out, nullptr));
    EXPECT_EQ(out.str1, L"x");
    // The 9 is a marker: a failed read must leave the old code alone.
    out.code = 9;
    EXPECT_FALSE(ReplyToValue(L"MAYBE", &out, &YesNoTable));  // never "YES" for a garbled reply
    EXPECT_EQ(out.code, 9);
}

TEST(ReplyText, Placeholders) {
    // Inserted text is not scanned again, so the "%d" inside the second argument survives.
    EXPECT_EQ(kx::FillPlaceholders(L":A:CH%d:B %s", {L"3", L"x%dy"}), L":A:CH3:B x%dy");
    // "%%" becomes a plain percent sign and uses no argument. "%u" takes the "1", and "%s" finds
    // none left and becomes empty.
    EXPECT_EQ(kx::FillPlaceholders(L"%%d %u %s", {L"1"}), L"%d 1 ");
    EXPECT_EQ(kx::FillPlaceholders(kx::EscapePercent(L"50%"), {}), L"50%");
    EXPECT_TRUE(kx::IsSafeCommandText(L"a \"b\",c", false));
    EXPECT_FALSE(kx::IsSafeCommandText(L"a \"b\"", true));
    EXPECT_FALSE(kx::IsSafeCommandText(L"a;b", false));
    // The explicit length keeps the NUL in the string. Built from the literal alone, the text
    // would end after "a".
    EXPECT_FALSE(kx::IsSafeCommandText(std::wstring(L"a\0b", 3), false));
    // The smallest value has no positive counterpart in 64 bits, so negating it first would
    // overflow.
    EXPECT_EQ(kx::DecimalText(INT64_MIN), L"-9223372036854775808");
    EXPECT_EQ(kx::ParseLeadingInteger(L"  -12x"), -12);
}

}  // namespace
