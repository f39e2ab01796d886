/*
 * Compares printf-style formatting and the conversions between wide text, UTF-8, UTF-16LE and
 * ASCII with exact strings, broken input among them.
 */
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <string>

using namespace kx;

TEST(Format, WideAndNarrowGiveTheSameTextInBothBuilds) {
    EXPECT_EQ(FormatW(L"%d:%05.2f:%ls:%X", -12, 3.14159, L"abc", 255u), L"-12:03.14:abc:FF");
    EXPECT_EQ(FormatA("%d:%05.2f:%s:%X", -12, 3.14159, "abc", 255u), "-12:03.14:abc:FF");
    // The value is 2^53 + 1, the first integer a double cannot hold, so a detour through double
    // would print a last digit of 2.
    EXPECT_EQ(FormatA("%lld", 9007199254740993LL), "9007199254740993");
    EXPECT_EQ(FormatA("%.1f", 0.25), "0.2");  // round half to even, identical in both builds
}

TEST(Format, LongResultsAreNotCut) {
    const std::wstring big(5000, L'x');
    EXPECT_EQ(FormatW(L"[%ls]", big.c_str()), L"[" + big + L"]");
    const std::string bigA(5000, 'y');
    EXPECT_EQ(FormatA("[%s]", bigA.c_str()), "[" + bigA + "]");
}

TEST(Utf, RoundTripsAcrossEncodings) {
    const std::wstring text = L"Temp \u00B0C \u6E29\u5EA6 \u03BC";
    EXPECT_EQ(Utf8ToWide(WideToUtf8(text)), text);
    const std::string le = WideToUtf16Le(text);
    // The text has no character above U+FFFF, so each one takes a single two-byte unit.
    ASSERT_EQ(le.size(), text.size() * 2);
    EXPECT_EQ(Utf16LeToWide(le.data(), le.size()), text);
    EXPECT_EQ(WideToUtf8(L"\u00B0"), "\xC2\xB0");
}

TEST(Utf, SupplementaryCharactersSurviveBothWays) {
    const std::string utf8 = "\xF0\x9F\x98\x80";  // U+1F600
    const std::wstring wide = Utf8ToWide(utf8);
    EXPECT_EQ(WideToUtf8(wide), utf8);
    const std::string le = WideToUtf16Le(wide);
    // U+1F600 less 0x10000 is 0xF600, which splits into the surrogates D83D and DE00, each stored
    // low byte first. The explicit length keeps the zero byte in the string.
    EXPECT_EQ(le, std::string("\x3D\xD8\x00\xDE", 4));
    EXPECT_EQ(Utf16LeToWide(le.data(), le.size()), wide);
}

TEST(Utf, BrokenInputBecomesReplacementNotGarbage) {
    EXPECT_EQ(Utf8ToWide("a\xC3"), std::wstring(L"a") + wchar_t(0xFFFD));
    // Two bad bytes come back as one replacement character, not two.
    EXPECT_EQ(Utf8ToWide("\xC0\xAF"), std::wstring(1, wchar_t(0xFFFD)));  // overlong
    EXPECT_EQ(Utf16LeToWide("A\0B", 3), L"A");                            // odd byte dropped
}

TEST(Ascii, NonAsciiIsReplaced) {
    EXPECT_EQ(WideToAscii(L"*IDN?\u00B5"), "*IDN??");
    EXPECT_EQ(AsciiToWide(":IF:ID?"), L":IF:ID?");
    EXPECT_EQ(AsciiToWide("\xFF"), std::wstring(1, wchar_t(0xFFFD)));
}
