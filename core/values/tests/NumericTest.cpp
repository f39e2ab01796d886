/*
 * Pins down the free numeric helpers by fixed inputs and exact results: saturating conversion,
 * decimal exponents, linear scaling, decibels and the reading and writing of number texts. The
 * exponent convention is shared throughout: exponent 4 stands for whole units, and a step down
 * adds a decimal place. Texts also depend on the decimal mark, which comes from the global
 * g_nDecimalMark unless a ThreadDecimalMark is alive on the calling thread. One test writes that
 * global and has to put the old value back for the tests that run after it.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/values/NumberFormat.h"
#include "core/values/NumberText.h"
#include "core/values/Numeric.h"
#include "core/values/ScalingCalc.h"
#include "vocabulary/VocabularyReaders.h"

using namespace kx;

// The conversion cuts towards zero and stops at the int32 limits. A plain cast of 1e30, an
// infinity or NaN to int32_t is undefined behaviour in C++, so these inputs need the defined
// results listed here, with NaN giving 0.
TEST(TruncToInt32, SaturatesAndTruncates) {
    struct Case {
        double in;
        int32_t out;
    };
    const Case cases[] = {
        {1.9, 1},
        {-1.9, -1},
        {2147483647.9, kInt32Max},
        {1e30, kInt32Max},
        {-1e30, kInt32Min},
        {-2147483648.0, kInt32Min},
        {HUGE_VAL, kInt32Max},
        {-HUGE_VAL, kInt32Min},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(TruncToInt32(c.in), c.out) << c.in;
}

// PowerOfTen(e) is 10^(4 - e), so -3 gives 10^7 and 7 gives 10^-3. Outside -3 to 7 it returns 0.0,
// and a caller that divides by it must keep e in that range.
TEST(DecimalExponents, PowerAndShifts) {
    EXPECT_EQ(PowerOfTen(-3), 1e7);
    EXPECT_EQ(PowerOfTen(4), 1.0);
    EXPECT_EQ(PowerOfTen(7), 0.001);
    EXPECT_EQ(PowerOfTen(8), 0.0);
    EXPECT_EQ(PowerOfTen(-4), 0.0);
    EXPECT_EQ(ShiftDecimal(12345, -2, 0), 123);
    // A half goes upwards, not away from zero: 15 at exponent 3 is 1.5 and gives 2, while -1.5
    // gives -1.
    EXPECT_EQ(ShiftDecimalRound(15, 3), 2);
    EXPECT_EQ(ShiftDecimalRound(-15, 3), -1);
    // Exponents above 4 are folded into the value: 12 at exponent 6 means 12 * 10^2, so it becomes
    // 1200 at exponent 4.
    int32_t v = 12, e = 6;
    NormaliseExponent(v, e);
    EXPECT_EQ(v, 1200);
    EXPECT_EQ(e, 4);
    v = 2000000000, e = 7;  // beyond int32: saturates, no fault
    NormaliseExponent(v, e);
    EXPECT_EQ(v, kInt32Max);
}

// Rounding comes before the limit check: 100000.4 rounds to 100000 and passes, 100000.5 rounds to
// 100001 and becomes the over mark. ScaleWithLimits answers an overrun with a mark, whereas the
// clamping variants return the limit itself.
TEST(Scaling, LimitsAndRounding) {
    EXPECT_EQ(ScaleWithLimits(100000, 1, 0.4), 100000);
    EXPECT_EQ(ScaleWithLimits(100000, 1, 0.5), kRawOver);
    EXPECT_EQ(ScaleWithLimits(-3, 0.5, 0), -2);
    EXPECT_EQ(ScaleWithLimits(-100001, 1, 0), kRawUnder);
    EXPECT_EQ(ScaleWithLimits(kInt32Max, 1e10, 0), kRawOver);
    EXPECT_EQ(ScaleClamp100000(250000, 1, 0), 100000);
    EXPECT_EQ(ScaleClampCount(-5, 1, 0), 0);
    EXPECT_EQ(ScaleClampCount(600000000, 1, 0), 500000000);
    // Halves go away from zero here: 3.5 gives 4 and -3.5 gives -4.
    EXPECT_EQ(ScaleRound(7, 0.5, 0), 4);
    EXPECT_EQ(ScaleRound(-7, 0.5, 0), -4);
    EXPECT_EQ(ScaleRound(kInt32Max, 1e10, 0), kInt32Max);
    // The grid functions run the line backwards, dividing by the gain. ScaleToGrid rounds 12.5 to
    // 13 but leaves the small result 4.5 alone.
    EXPECT_DOUBLE_EQ(ScaleToGrid(25, 2, 0), 13.0);
    EXPECT_DOUBLE_EQ(ScaleToGrid(9, 2, 0), 4.5);
    EXPECT_DOUBLE_EQ(ScaleToGrid(9, 0, 0), 0.0);             // horizontal line: defined
    EXPECT_DOUBLE_EQ(ShownToGrid(9.33, 7.0 / 3.0, 0), 4.0);  // a shown value rounds at every magnitude
    EXPECT_DOUBLE_EQ(ShownToGrid(-9.33, 7.0 / 3.0, 0), -4.0);
    EXPECT_DOUBLE_EQ(ShownToGrid(9, 0, 0), 0.0);
}

// The points are two inputs followed by their two outputs, so {0, 20000, 0, 1000} has the gain
// 1000 / 20000 = 0.05.
TEST(Scaling, GainOffsetFromPoints) {
    double g = 0, o = 0;
    EXPECT_EQ(GainOffsetFromPoints({0, 20000, 0, 1000}, g, 2, o), 1);
    EXPECT_DOUBLE_EQ(g, 0.05);
    EXPECT_DOUBLE_EQ(o, 0.0);
    // Both points coincide, yet a usable line comes back: 5 * 0.5 + 4.5 = 7 still passes through
    // the point.
    EXPECT_EQ(GainOffsetFromPoints({5, 5, 7, 7}, g, 2, o), 1);
    EXPECT_DOUBLE_EQ(g, 0.5);
    EXPECT_DOUBLE_EQ(o, 4.5);
    // One input with two different outputs has no line. The result is 0, and gain 1 with offset 0
    // replace the values left by the previous call.
    EXPECT_EQ(GainOffsetFromPoints({5, 5, 1, 2}, g, 2, o), 0);
    EXPECT_DOUBLE_EQ(g, 1.0);
    EXPECT_DOUBLE_EQ(o, 0.0);
}

TEST(Exponents, OfTexts) {
    struct Case {
        const wchar_t* text;
        int32_t e;
    };
    // The exponent is 4 minus the number of decimals, with 0 as its floor: "-12.50" has two and
    // gives 2, "0,12345" has five and gives 0. Either mark is accepted.
    for (const Case& c : {Case{L"-12.50", 2}, Case{L"7", 4}, Case{L"0,12345", 0}, Case{L"1.5", 3}}) {
        int32_t e = -9;
        EXPECT_EQ(DecimalExponentOfText(c.text, e), 1);
        EXPECT_EQ(e, c.e) << c.text;
    }
    struct Digits {
        const wchar_t* text;
        int32_t result;
        int32_t e;
    };
    // This variant counts the digits before the mark, less one: "12.345" gives 1. Seven digits are
    // too many, so the result is 0 and e keeps its start value of -9.
    for (const Digits& c : {Digits{L"1234567", 0, -9},
                            Digits{L"+1.2345", 1, 0},
                            Digits{L"12.345", 1, 1},
                            Digits{L"1234.5", 1, 3},
                            Digits{L"12345", 1, 4}}) {
        int32_t e = -9;
        EXPECT_EQ(DecimalExponentOfDigits(c.text, e), c.result) << c.text;
        EXPECT_EQ(e, c.e) << c.text;
    }
}

TEST(Exponents, RescalePairForRange) {
    int32_t pair[2] = {2000, -2000};
    EXPECT_EQ(RescalePairForRange(14, 11, pair, 22000), 1);  // 10 V to 1 V
    EXPECT_EQ(pair[0], 20000);
    EXPECT_EQ(pair[1], -20000);
    // 3000 digits would become 30000 on the smaller range, above the limit of 22000, so the pair
    // is refused and stays as it was.
    int32_t big[2] = {3000, 0};
    EXPECT_EQ(RescalePairForRange(14, 11, big, 22000), 0);
    EXPECT_EQ(big[0], 3000);
    EXPECT_EQ(RescalePairForRange(11, 14, pair, 22000), 1);
    EXPECT_EQ(pair[0], 2000);
    EXPECT_EQ(pair[1], -2000);
    int32_t tc[2] = {100, 200};  // a range without full scale leaves the pair
    EXPECT_EQ(RescalePairForRange(110, 11, tc, 22000), 1);
    EXPECT_EQ(tc[0], 100);
}

TEST(ScalingCalcFree, NegateAndDecibels) {
    // The 16-bit over and under marks are swapped for each other, since plain negation would turn
    // 32764 into the ordinary number -32764.
    EXPECT_EQ(NegateRawValue(32764), -32767);
    EXPECT_EQ(NegateRawValue(-32767), 32764);
    EXPECT_EQ(NegateRawValue(20000), -20000);
    EXPECT_EQ(NegateRawValue(100), -100);
    // The negative of the smallest int32 does not fit the type, so the largest one is returned.
    EXPECT_EQ(NegateRawValue(kInt32Min), kInt32Max);
    int32_t v = 10000000;
    DecibelFromRatio(v);
    EXPECT_EQ(v, -2000);
    v = 1000;
    DecibelFromRatio(v);
    EXPECT_EQ(v, -7400);
    // Zero has no logarithm; it gets the same floor of -7400 that the small ratio 1000 gets.
    v = 0;
    DecibelFromRatio(v);
    EXPECT_EQ(v, -7400);
    v = -7400;
    DecibelToRatio(v);
    EXPECT_EQ(v, 2000);
    EXPECT_EQ(DecibelGain(50000, 0, 0), 50000);
    // The gain is given in hundredths of a decibel: 50000 * 10^(6 / 20) = 99763.
    EXPECT_EQ(DecibelGain(50000, 600, 0), 99763);  // +6 dB
}

TEST(ScalingCalcFree, ValueLists) {
    using V = std::vector<std::wstring>;
    EXPECT_EQ(BuildValueList(L"a,,b", L','), (V{L"a", L"", L"b"}));
    // An empty item in the middle of a list is kept, but a comma at the end opens no further item,
    // and an empty text gives an empty list rather than one empty item.
    EXPECT_EQ(BuildCommaValueList(L"a,b,"), (V{L"a", L"b"}));
    EXPECT_EQ(BuildCommaValueList(L""), V{});
}

TEST(NumberText, LocaleFreeFormatAndRead) {
    EXPECT_EQ(FormatFixed(1.0, 4, true), L"+1.0000");
    EXPECT_EQ(FormatFixed(0.0, 2, true), L"+0.00");
    EXPECT_EQ(FormatFixed(-0.6173, 4, true), L"-0.6173");
    EXPECT_EQ(FormatFixed(185.25, 0, true), L"+185");
    // Leading blanks are skipped and reading stops at the first character that cannot continue the
    // number, here "x", without reporting an error.
    EXPECT_DOUBLE_EQ(ReadReal(L"  -12.5e1x"), -125.0);
    EXPECT_DOUBLE_EQ(ReadReal(L"+0,5"), 0.0);  // "," ends the number
    EXPECT_DOUBLE_EQ(ReadReal(L"abc"), 0.0);
    EXPECT_DOUBLE_EQ(ReadReal(L".5"), 0.5);
    EXPECT_EQ(ReadReal(L"1e999"), HUGE_VAL);
    EXPECT_EQ(ReadReal(L"1e-999"), 0.0);
    EXPECT_EQ(ReadInt(L" -42z"), -42);
    // Long texts lose no digit: leading zeros do not count, later digits still round.
    EXPECT_EQ(ReadReal(std::wstring(150, L'0') + L"1234.5"), 1234.5);
    EXPECT_EQ(ReadReal(L"-0." + std::wstring(150, L'0') + L"25"), -25e-152);
    EXPECT_EQ(ReadReal(L"1" + std::wstring(119, L'0')), 1e119);
    EXPECT_EQ(ReadReal(L"0." + std::wstring(101, L'0') + L"5e102"), 5.0);
    // 2^53 + 1 lies halfway between two doubles; a non-zero digit 900 places later decides upwards.
    EXPECT_EQ(ReadReal(L"9007199254740993"), 9007199254740992.0);
    EXPECT_EQ(ReadReal(L"9007199254740993." + std::wstring(900, L'0') + L"1"), 9007199254740994.0);
    EXPECT_EQ(ReadInt(L"99999999999"), kInt32Max);
    EXPECT_EQ(ReadInt(L"12.7"), 12);
    ThreadDecimalMark comma(kDecimalMarkComma);
    std::wstring t = L"+1.5";
    ApplyDecimalComma(t);
    EXPECT_EQ(t, L"+1,5");
    EXPECT_EQ(DecimalMarkChar(), L',');
}

// The fixed text is to_chars' for every value, also where the integer way must give way to it:
// exact halves (ties to even), fractions near one half, products beyond 2^53, negative zero.
TEST(NumberText, FixedTextIsToCharsText) {
    // The buffer has room for the longest case, -1e300 with 17 decimals, which takes 320
    // characters. The sign is judged from the written text, not from x < 0, so negative zero keeps
    // its "-". No terminator is written, hence the loop up to r.ptr.
    auto reference = [](double x, int d) {
        char buf[400];
        const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, d);
        std::wstring w = buf[0] != '-' ? L"+" : L"";
        for (const char* p = buf; p != r.ptr; ++p) w.push_back(static_cast<wchar_t>(*p));
        return w;
    };
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  1.5,
                                  2.5,
                                  -2.5,
                                  0.125,
                                  0.375,
                                  -0.625,
                                  1e-300,
                                  -1e-5,
                                  185.25,
                                  0.6173,
                                  9.0e15,
                                  9.1e15,
                                  1e17,
                                  123456789.987654321,
                                  4503599627370495.5,
                                  0.049999999999999996,
                                  0.05,
                                  0.15,
                                  1.005,
                                  2.675,
                                  1e22,
                                  -1e300};
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> raw(-100000, 100000);
    const double divisors[] = {1.0, 10.0, 3.0, 7.5, 0.1, 1000.0 / 3.0, 6.5536, 1.0 / 64.0};
    // The divisor cycles with i % 8 and the exponent with i % 5. As 5 and 8 share no factor, the
    // 40 combinations get 100 values apiece.
    for (int i = 0; i < 4000; ++i) values.push_back(raw(random) / divisors[i % 8] / PowerOfTen(i % 5));
    std::uniform_real_distribution<double> any(-1e6, 1e6);
    for (int i = 0; i < 2000; ++i) values.push_back(any(random));
    // (2k + 1) / 2048 is exact in binary and has 11 decimals ending in 5, so a cut at 10 decimals
    // is a true tie.
    for (int k = -2000; k <= 2000; ++k) values.push_back((k + 0.5) / 1024.0);  // exact halves at many places
    for (int k = -3000; k <= 3000; ++k)
        values.push_back((10 * k + 5) / 100000.0);  // decimal halves: near ones
    for (int k = 0; k < 500; ++k) values.push_back((10 * k + 5) / 1e9 + 1e6);
    std::wstring got;
    for (double x : values)
        for (int d = 0; d <= 17; ++d) {
            // got is reused from the previous round, so the call also has to replace old content
            // completely.
            FormatFixedInto(got, x, d, true);
            ASSERT_EQ(got, reference(x, d)) << x << " with " << d << " decimals";
        }
}

TEST(NumberText, RemoveBlanksKeepsTheRest) {
    for (const auto& [in, out] : std::vector<std::pair<std::wstring, std::wstring>>{
             {L"", L""}, {L"+1.25", L"+1.25"}, {L" +1. 25 ", L"+1.25"}, {L"   ", L""}, {L"a  b", L"ab"}}) {
        std::wstring t = in;
        RemoveBlanks(t);
        EXPECT_EQ(t, out) << "[" << std::string(in.begin(), in.end()) << "]";
    }
}

// A fixed decimal mark belongs to the thread that fixed it: another thread
// formats and parses with the program's setting meanwhile, and the mark
// returns when the scope ends.
TEST(NumberText, FixedDecimalMarkStaysOnItsThread) {
    const int saved = g_nDecimalMark.load();
    g_nDecimalMark = kDecimalMarkPeriod;
    // The join comes before the return, so text is complete when it is read. Appending
    // DecimalMarkChar() lets one text cover both the replacement and the mark query.
    auto formatElsewhere = [] {
        std::wstring text;
        std::thread other([&] {
            text = L"+2.5";
            ApplyDecimalComma(text);
            text += DecimalMarkChar();
        });
        other.join();
        return text;
    };
    {
        ThreadDecimalMark comma(kDecimalMarkComma);
        EXPECT_EQ(DecimalMarkChar(), L',');
        EXPECT_EQ(formatElsewhere(), L"+2.5.");
        {
            ThreadDecimalMark period(kDecimalMarkPeriod);
            EXPECT_EQ(DecimalMarkChar(), L'.');
        }
        // The end of the inner scope brings back the outer fixed mark, not the program's setting.
        EXPECT_EQ(DecimalMarkChar(), L',');
    }
    EXPECT_EQ(DecimalMarkChar(), L'.');
    // The program's setting itself still reaches every thread.
    g_nDecimalMark = kDecimalMarkComma;
    EXPECT_EQ(formatElsewhere(), L"+2,5,");
    g_nDecimalMark = saved;
}

// Codes depend on the token found: "SD1" gives 4 although "SD" is part of it, which makes the
// order of the rows matter. A path without a known token gives 0.
TEST(DrivePath, FirstRowWhoseTokenOccurs) {
    EXPECT_EQ(FindDrivePathCode(L"\\SD1\\DATA\\A1"), 4);
    EXPECT_EQ(FindDrivePathCode(L"\\SD\\DATA"), 6);
    EXPECT_EQ(FindDrivePathCode(L"\\MEM\\"), 3);
    EXPECT_EQ(FindDrivePathCode(L"C:\\data"), 0);
    EXPECT_EQ(FindDrivePathCode(L"\\sd1\\x"), 0);  // case-sensitive
}
