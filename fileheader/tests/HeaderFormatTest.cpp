// Line pieces against printf, the quoting rule, file kinds and the header id.
#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <vector>

#include "fileheader/AnsiCodec.h"
#include "fileheader/HeaderFormat.h"
#include "fileheader/WriterSupport.h"
#include "fileheader/tests/HeaderFixtures.h"

namespace kx::test {
namespace {

std::wstring Printf(const wchar_t* format, long long value) {
    wchar_t buffer[128];
    std::swprintf(buffer, 128, format, value);
    return buffer;
}

std::wstring PrintfDouble(const wchar_t* format, double value) {
    wchar_t buffer[512];
    std::swprintf(buffer, 512, format, value);
    return buffer;
}

TEST(HeaderFormat, IntegersMatchPrintf) {
    const struct {
        const wchar_t* format;
        int width;
        unsigned flags;
    } kFormats[] = {
        {L"%lld", 0, 0},
        {L"%+7lld", 7, kFmtPlus},
        {L"%-3lld", 3, kFmtLeft},
        {L"%-19lld", 19, kFmtLeft},
        {L"%4lld", 4, 0},
        {L"%+4lld", 4, kFmtPlus},
        {L"%+9lld", 9, kFmtPlus},
        {L"%02lld", 2, kFmtZero},
        {L"%-1lld", 1, kFmtLeft},
        {L"%+lld", 0, kFmtPlus},
        {L"%-4lld", 4, kFmtLeft},
        {L"%04lld", 4, kFmtZero},
    };
    const long long kValues[] = {0,
                                 1,
                                 -1,
                                 7,
                                 12,
                                 -300,
                                 9999,
                                 10000,
                                 -10000,
                                 123456789,
                                 -2147483648LL,
                                 9223372036854775807LL,
                                 -9223372036854775807LL - 1};
    CHeaderLine bytes(&SystemAnsiCodec());
    for (const auto& f : kFormats)
        for (long long v : kValues) {
            std::wstring line;
            AppendInt(line, v, f.width, f.flags);
            EXPECT_EQ(line, Printf(f.format, v)) << f.format << " " << v;
            // The byte line lays out its fields in blocks: the same text, and
            // nothing of a block beyond the field is kept.
            bytes.Begin();
            bytes += L"<";
            bytes.Int(v, f.width, f.flags);
            bytes += L">";
            // Built by appends: GCC 12 takes "<" + text for an overlapping copy.
            std::string want = "<";
            want.append(Narrow(line)).append(">");
            EXPECT_EQ(bytes.Line(), want) << f.format << " " << v;
        }
}

TEST(HeaderFormat, HexTextAndFixedMatchPrintf) {
    CHeaderLine bytes(&SystemAnsiCodec());
    for (unsigned long long v : {0ull, 0xABCull, 0xDEADBEEFull, 0xFFFFFFFFull}) {
        std::wstring line;
        AppendHex(line, static_cast<uint32_t>(v), 8, kFmtZero);
        EXPECT_EQ(line, Printf(L"%08llX", static_cast<long long>(v)));
        bytes.Begin();
        bytes.Hex(static_cast<uint32_t>(v), 8, kFmtZero);
        EXPECT_EQ(bytes.Line(), Narrow(line));
    }
    const struct {
        const wchar_t* format;
        int decimals;
    } kFixed[] = {{L"%f", 6}, {L"%.5f", 5}, {L"%.4f", 4}, {L"%.2f", 2}, {L"%.1f", 1}};
    for (const auto& f : kFixed)
        for (double v : {0.0, 1.5, -1.0, 0.125, 2.675, 1e-7, 123456.789, -0.0004, 1e15, 0.05}) {
            std::wstring line;
            AppendFixed(line, v, f.decimals);
            EXPECT_EQ(line, PrintfDouble(f.format, v)) << f.format << " " << v;
            bytes.Begin();
            bytes.Fixed(v, f.decimals, 12, kFmtPlus);
            std::wstring field;
            AppendFixed(field, v, f.decimals, 12, kFmtPlus);
            EXPECT_EQ(bytes.Line(), Narrow(field)) << f.format << " " << v;
        }
    const struct {
        std::wstring_view text;
        int width;
        bool left;
        int precision;
        std::wstring expected;
    } kTexts[] = {
        {L"CH1", 12, true, -1, L"CH1         "},
        {L"StrainG", 5, true, -1, L"StrainG"},
        {L"On", 3, false, -1, L" On"},
        {L"\"A text of thirty-one characters\"", 32, true, 32, L"\"A text of thirty-one characters"},
        {L"", 4, true, -1, L"    "},
    };
    for (const auto& t : kTexts) {
        std::wstring line;
        AppendText(line, t.text, t.width, t.left, t.precision);
        EXPECT_EQ(line, t.expected);
        bytes.Begin();
        bytes.Text(t.text, t.width, t.left, t.precision);
        EXPECT_EQ(bytes.Line(), Narrow(t.expected));
    }
    // Texts and literals beyond 7 bits go through the code page.
    bytes.Begin();
    bytes += L"\u00B5s, ";
    bytes.Text(L"\u20AC", 3, false);
    bytes += L'\u00E9';
    EXPECT_EQ(bytes.Line(), "\xB5s,   \x80\xE9");
}

// The reading side of a written line: the value after "=", split at commas
// outside quotes, each token trimmed and unquoted.
std::vector<std::wstring> ReadValues(const std::wstring& line) {
    std::vector<std::wstring> values;
    size_t p = FindUnquoted(line, L'=');
    if (p == std::wstring::npos) return values;
    ++p;
    for (;;) {
        const size_t e = FindUnquoted(line, L',', p);
        std::wstring token = line.substr(p, e == std::wstring::npos ? std::wstring::npos : e - p);
        const size_t b = token.find_first_not_of(L" \t");
        const size_t t = token.find_last_not_of(L" \t");
        token = b == std::wstring::npos ? std::wstring() : token.substr(b, t - b + 1);
        values.push_back(UnquoteHeaderText(token));
        if (e == std::wstring::npos) break;
        p = e + 1;
    }
    return values;
}

TEST(HeaderQuoting, FreeTextsSurviveAWriteAndARead) {
    const struct {
        std::wstring text;
        std::wstring read;  // line breaks cannot stay in a line: blanks
    } kTexts[] = {
        {L"plain", L"plain"},
        {L"a, b", L"a, b"},
        {L"say \"hi\", then", L"say \"hi\", then"},
        {L"\"", L"\""},
        {L"\"\"", L"\"\""},
        {L"x = y", L"x = y"},
        {L"C:\\Data\\run,1\\file=2.qzv", L"C:\\Data\\run,1\\file=2.qzv"},
        {L"", L""},
        {L"two\r\nlines", L"two  lines"},
        {L" leading and trailing ", L" leading and trailing "},
        {L"ends in a quote\"", L"ends in a quote\""},
        {L",", L","},
    };
    for (const auto& t : kTexts) {
        const std::wstring line =
            L"  CH1         = " + QuoteHeaderText(t.text) + L", 12, " + QuoteHeaderText(L"next");
        const std::vector<std::wstring> values = ReadValues(line);
        ASSERT_EQ(values.size(), 3u) << line;
        EXPECT_EQ(values[0], t.read) << line;
        EXPECT_EQ(values[1], L"12");
        EXPECT_EQ(values[2], L"next");
    }
}

TEST(HeaderQuoting, PlainTextsAreWrittenAsBeforeAndOldFilesReadAsBefore) {
    // Nothing changes for a text without quotes or control characters.
    EXPECT_EQ(QuoteHeaderText(L"Channel 1"), L"\"Channel 1\"");
    EXPECT_EQ(QuoteHeaderText(L"a, b"), L"\"a, b\"");
    EXPECT_EQ(QuoteHeaderTextIfNeeded(L"\\SD1\\DATA"), L"\\SD1\\DATA");
    EXPECT_EQ(QuoteHeaderTextIfNeeded(L"\\SD1\\A,B"), L"\"\\SD1\\A,B\"");
    EXPECT_EQ(QuoteHeaderTextIfNeeded(L" x"), L"\" x\"");
    EXPECT_EQ(QuoteHeaderTextIfNeeded(L""), L"");
    // A quote inside an older file's text, written without doubling, stays a quote.
    EXPECT_EQ(UnquoteHeaderText(L"\"a\"b\""), L"a\"b");
    EXPECT_EQ(ReadValues(L"  CH1         = \"a\"b\", 3"), (std::vector<std::wstring>{L"a\"b", L"3"}));
    // The blank the firmware line may carry after its closing quote.
    EXPECT_EQ(ReadValues(L"  Firmware    = \"Ver1.05\" "), (std::vector<std::wstring>{L"Ver1.05"}));
    // Unquoted tokens are left alone.
    EXPECT_EQ(UnquoteHeaderText(L"On"), L"On");
    // A fixed-width mark value cut before its closing quote reads to its end.
    EXPECT_EQ(ReadValues(L"  UserMark3  = \"A text of thirty-one characters"),
              (std::vector<std::wstring>{L"A text of thirty-one characters"}));
}

TEST(HeaderFormat, FileKindFollowsThePathAlone) {
    const struct {
        const wchar_t* path;
        int kind;
    } kPaths[] = {
        {L"C:\\Data\\a.qzv", 1},
        {L"C:\\Data\\a.csv.qzv", 1},
        {L"a.CSV", 2},
        {L"a.qzw", 3},
        {L"a.Dat", 3},
        {L"a.cnd", 4},
        {L"a.Dsa", 7},
        {L"a.txt", 0},
        {L"IniFile.cnd", 4},
        {L"x.cnd.qzv", 4},
        {L"", 0},
        {L"C:\\a.qzv\\b.txt", 1},
    };
    for (const auto& p : kPaths) EXPECT_EQ(GetDataFileKind(p.path), p.kind) << p.path;
}

TEST(HeaderFormat, HeaderIdFromTheTimeOfWriting) {
    // ((((9 + 5) * 256 + 12 + 6) * 256 + 7 + 7) * 256) + 232 + 8 for 2024-05-06 07:08:09.120
    EXPECT_EQ(MakeHeaderId({2024, 5, 6, 7, 8, 9, 120}), 0x0E120EF0u);
    EXPECT_EQ(MakeHeaderId({2024, 12, 31, 23, 59, 59, 999}),
              ((((59u + 12) * 256 + 99 + 31) * 256 + 7 + 23) * 256) + 232 + 59);
}

// Level and span sets copied from an earlier line are the bytes the numbers make, through more
// distinct sets than are kept at once, repeats among them, and numbers past 32 bits.
TEST(HeaderFormat, RepeatedSignedSetsAreTheirNumbers) {
    using Set = std::array<int64_t, CSignedSets::kMaxValues>;
    const struct {
        Set values;
        size_t count;
        int width;
        bool commaFirst;
    } lines[] = {
        {{0, 0, 0, 0, 0, 0}, 6, 7, true},
        {{0, 0, 0, 0, 0, 0}, 6, 7, true},
        {{0, 0, 0, 0, 0, 0}, 3, 9, true},
        {{0, 0, 0, 0, 0, 0}, 6, 9, true},
        {{0, 0, 0, 0, 0, 0}, 6, 7, false},
        {{-5, 5, 0, 0, 0, 0}, 4, 7, false},
        {{1, 2, 3, 4, 5, 6}, 6, 7, true},
        {{1, 2, 3, 4, 5, 7}, 6, 7, true},
        {{-9999999, 9999999, 0, 0, 0, 0}, 4, 7, false},
        {{5000000000, -1, 0, 0, 0, 0}, 2, 9, true},
        {{7, 0, 0, 0, 0, 0}, 1, 3, true},
        {{8, 0, 0, 0, 0, 0}, 1, 3, true},
        {{9, 0, 0, 0, 0, 0}, 1, 3, true},
        {{0, 0, 0, 0, 0, 0}, 6, 7, true},
        {{1, 2, 3, 4, 5, 6}, 6, 7, true},
        {{-5, 5, 0, 0, 0, 0}, 4, 7, false},
        {{5000000000, -1, 0, 0, 0, 0}, 2, 9, true},
        {{1, 2, 3, 4, 5, 7}, 6, 7, true},
    };
    CSignedSets sets;
    CHeaderLine copied(&SystemAnsiCodec());
    CHeaderLine direct(&SystemAnsiCodec());
    for (const auto& l : lines) {
        copied.Begin();
        direct.Begin();
        sets.Append(copied, l.values, l.count, l.width, l.commaFirst);
        for (size_t i = 0; i < l.count; ++i) {
            if (i == 0 && !l.commaFirst)
                direct.Int(l.values[i], l.width, kFmtPlus);
            else
                direct.CommaInt(l.values[i], l.width, kFmtPlus);
        }
        EXPECT_EQ(copied.Line(), direct.Line());
    }
}

// A line's rest copied while the records stay equal is what formatting it gives; a changed record,
// also one equal to an earlier but not the last, is formatted again, after the line's own key.
TEST(HeaderFormat, RepeatedLineTailsAreTheirRecords) {
    std::vector<stTrigCondition> records(6);
    records[2].level1 = -5;
    records[3].level1 = -5;
    records[5].mode = 3;
    const auto format = [](CHeaderLine& line, const stTrigCondition& t) {
        line.Int(t.mode);
        line.CommaInt(t.level1, 7, kFmtPlus);
    };
    CTailMemo<SameRecord<stTrigCondition>> tails;
    CHeaderLine copied(&SystemAnsiCodec());
    CHeaderLine direct(&SystemAnsiCodec());
    int formatted = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        copied.Begin();
        direct.Begin();
        copied.Int(static_cast<int64_t>(i), 4);
        direct.Int(static_cast<int64_t>(i), 4);
        tails.Append(copied, {&records[i]}, [&] {
            ++formatted;
            format(copied, records[i]);
        });
        format(direct, records[i]);
        EXPECT_EQ(copied.Line(), direct.Line()) << i;
    }
    EXPECT_EQ(formatted, 4);  // records 0, 2, 4 and 5
}

}  // namespace
}  // namespace kx::test
