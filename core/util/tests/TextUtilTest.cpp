#include "core/util/TextUtil.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kx::test {
namespace {

TEST(TextUtil, SizeTexts) {
    struct Case {
        int64_t v;
        const wchar_t* bytes;
        const wchar_t* si;
    } cases[] = {
        {0, L"0 Byte", L"0"},
        {999, L"999 Byte", L"999"},
        {1000, L"1.000 kB", L"1.000 k"},
        {1234, L"1.234 kB", L"1.234 k"},
        {123456, L"123.5 kB", L"123.5 k"},
        {999999, L"1000.0 kB", L"1000.0 k"},
        {1000000, L"1.000 MB", L"1.000 M"},
        {12345678, L"12.35 MB", L"12.35 M"},
        {1000000000, L"1.000 GB", L"1.000 G"},
        {10000000000000LL, L"10000 GB", L"10000 G"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatByteCount(c.v), c.bytes) << c.v;
        EXPECT_EQ(FormatSiCount(c.v), c.si) << c.v;
    }
    EXPECT_EQ(FormatByteSize(1234, 0), L"1.234 kB");
    EXPECT_EQ(FormatByteSize(1234, 1), L"1.234 k");
    EXPECT_EQ(FormatByteSize(1234, 2), L"");
}

TEST(TextUtil, BinaryBlendGridSentinel) {
    EXPECT_EQ(FormatBinaryText(0), L"0000000000000000");
    EXPECT_EQ(FormatBinaryText(5), L"0000000000000101");
    EXPECT_EQ(FormatBinaryText(0x10000), L"0000000000000000");
    EXPECT_EQ(FormatBinaryText(0x12345), L"0010001101000101");
    EXPECT_EQ(BlendColor(10, 5, 0, 0xFFFFFF), 0x7F7F7Fu);
    EXPECT_EQ(BlendColor(0, 5, 0, 0xFFFFFF), 0u);
    EXPECT_EQ(BlendColor(10, 20, 0, 0xFFFFFF), 0xFFFFFFu);  // limited to 255
    EXPECT_EQ(GridStep(-8000), 1000);
    EXPECT_EQ(GridStep(39), 1);
    EXPECT_EQ(GridStep(40), 5);
    EXPECT_EQ(GridStep(450), 50);
    for (int32_t v :
         {32764, 32765, 32766, 32767, -32767, 0x7FFFFFFC, 0x7FFFFFFD, 0x7FFFFFFE, 0x7FFFFFFF, -2147483647})
        EXPECT_TRUE(IsSentinelValue(v)) << v;
    EXPECT_FALSE(IsSentinelValue(32763));
    EXPECT_FALSE(IsSentinelValue(INT32_MIN));
}

TEST(TextUtil, SmallTextHelpers) {
    EXPECT_TRUE(IsOnText(L"on"));
    EXPECT_FALSE(IsOnText(L"ON "));
    std::wstring t = L"0123456789";
    EXPECT_EQ(AbbreviateText(t, 10), 1);
    EXPECT_EQ(t, L"012...3456789");
    std::wstring s = L"short";
    EXPECT_EQ(AbbreviateText(s, 10), 0);
    std::string n(70, 'x');
    n[0] = 'a';
    n[69] = 'z';
    EXPECT_EQ(AbbreviateNarrowText(n), 1);
    EXPECT_EQ(n.size(), 71u);
    EXPECT_EQ(n.front(), 'a');
    EXPECT_EQ(n.back(), 'z');
    EXPECT_TRUE(EqualsNarrow(L"abc", "abc"));
    EXPECT_FALSE(EqualsNarrow(L"abc", "ABC"));
    EXPECT_FALSE(EqualsNarrow(L"abc", nullptr));
    EXPECT_EQ(TruncateMultiByte(L"abcdef", 3), L"abc");
    EXPECT_EQ(TruncateMultiByte(L"abc", 0), L"abc");
#ifndef _WIN32
    // Off Windows the byte form is UTF-8: a character is never cut in two.
    EXPECT_EQ(TruncateMultiByte(L"\u65e5\u672c\u8a9e", 4), L"\u65e5");
    EXPECT_EQ(TruncateMultiByte(L"\u65e5\u672c\u8a9e", 6), L"\u65e5\u672c");
#endif
}

TEST(TextUtil, DateTimeTextsByDateFormatCode) {
    const stSystemTime t{2024, 2, 0, 3, 4, 5, 6, 0};
    EXPECT_EQ(FormatDateTimeUs(t), L"02/03/2024 04:05:06");
    struct Case {
        int32_t code;
        const wchar_t* text;
    } cases[] = {
        {0, L"02/03/2024 04:05:06"},
        {1, L"2024-02-03 04:05:06"},
        {2, L"02/03/2024 04:05:06"},
        {3, L"03/02/2024 04:05:06"},
        {4, L"03.02.2024 04:05:06"},
        {5, L"2024/02/03 04:05:06"},
        {6, L"2024-02-03 04:05:06"},
        {7, L"02/03/2024 04:05:06"},
        {8, L"03.02.2024 04:05:06"},
        {9, L"02/03/2024 04:05:06"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDateTimeForCode(t, c.code), c.text) << c.code;
}

struct ThrowingFile {
    int m_closes = 0;
    void Close() {
        ++m_closes;
        throw std::runtime_error("close failed");
    }
};

TEST(TextUtil, CloseFileQuietlySwallowsErrors) {
    ThrowingFile f;
    CloseFileQuietly(&f);
    EXPECT_EQ(f.m_closes, 1);
    CloseFileQuietly<ThrowingFile>(nullptr);
}

}  // namespace
}  // namespace kx::test
