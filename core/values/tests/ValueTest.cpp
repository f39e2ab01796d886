/*
 * Checks the value conversions of stValue, its variant stValueFac, ScalingCalc and CValueTextFrame
 * against one set of simulated units. Raw digits go in and engineering values, texts or marks come
 * out, and the reverse direction is tested with typed texts. Channel settings are read through a
 * settings object that the tests change between calls, so the order of those changes and the
 * expectations is part of each test. Overruns and missing values travel as special raw numbers in
 * a 16-bit and a 32-bit form, and many cases check that they are not treated as measurements. The
 * last two tests compare a fast path with the plain one over many values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FakeSettingParam.h"
#include "core/records/RecordAccess.h"
#include "core/values/NumberFormat.h"
#include "core/values/NumberText.h"
#include "core/values/ScalingCalc.h"
#include "core/values/Value.h"
#include "core/values/ValueFac.h"
#include "core/values/ValueTextFrame.h"

using namespace kx;
using namespace kx::test;

namespace {

// Flat channels of the fixture.
enum Ch {
    // The explicit numbers 0, 15, 19 and 21 are the first channels of the units added in SetUp.
    // Adding a channel to one unit means renumbering the following ones.
    kDc1V = 0,
    kDc1mV,
    kDc500mV,
    kRms25mV,
    kRh,
    kUv,
    kAuv,
    kCo2,
    kTemp,
    kATemp,
    kLux,
    kLuxSpare,
    kALux,
    kOff,
    kScaled,
    kAcI1 = 15,
    kAcI2,
    kAcI3,
    kPow,
    kIepe = 19,
    kMic,
    kStrainS = 21,
    kStrainG,
};

// Builds a fresh settings object before each test, so a test may change ranges, units or the model
// without affecting the next one. Flat numbers follow the order of the AddUnit calls.
class ValueFixture : public ::testing::Test {
protected:
    void SetUp() override {
        s.AddUnit(1, 15);  // analog unit: channels 0..14
        s.Ch(kDc1mV).range = 2;
        s.Ch(kDc500mV).range = 10;
        s.Ch(kRms25mV).inputType = 4;
        s.Ch(kRms25mV).range = 24;
        s.Ch(kRh).inputType = 10;
        s.Ch(kUv).inputType = 32;
        s.Ch(kAuv).inputType = 33;
        s.Ch(kCo2).inputType = 36;
        s.Ch(kTemp).inputType = 9;
        s.Ch(kTemp).tempRange = 145;
        s.Ch(kATemp).inputType = 28;
        s.Ch(kLux).inputType = 34;
        s.Ch(kLux).range = 131;
        s.Ch(kALux).inputType = 35;
        s.Ch(kOff).inputType = 1;
        s.Ch(kScaled).scalingFunction = 2;
        // Raw 0 to 20000 maps to 0 to 1000, a gain of 0.05, shown without decimals because the
        // exponent is 4. The blank inside the unit text is deliberate: UnitTexts expects it to be
        // removed.
        s.Ch(kScaled).scaling = {0, 20000, 0, 1000, 4, L"k g", 1};
        // This unit takes flat channels 15 to 18, directly after the 15 analog ones; its last
        // channel is then turned into the power channel.
        s.AddUnit(19, 4, 37, 135);  // AC unit: three current channels and a power channel
        s.Ch(kPow).inputType = 38;
        s.Ch(kPow).range = 0;
        s.Ch(kAcI1).outputValue = 1;  // wiring
        s.AddUnit(7, 2, 18, 81);      // CHA unit: IEPE and MIC
        s.Ch(kMic).inputType = 22;
        s.Ch(kMic).range = 95;
        s.AddUnit(8, 2, 16, 44);  // DCB unit: STRAINS, STRAING
        s.Ch(kStrainG).inputType = 15;
        s.Ch(kStrainS).tedsFlag = 1;
        // Adds the unit with index 4, which the tests on level marks refer to by number. Its
        // channels are reached through PulseCh and have their own numbering from 0.
        s.AddUnit(4, 4);  // LP unit: pulse channels 0..3
    }
    // Returns the text so that it can be compared in one expression; the result code is handed out
    // when res is given.
    std::wstring Text(stValue& v, int ch, int32_t raw, int32_t scaled = 0, int32_t* res = nullptr) {
        std::wstring t;
        const int32_t r = v.FormatChannelValue(ch, raw, t, scaled, 0);
        if (res) *res = r;
        return t;
    }
    // Parses a copy, because the parser needs a text it can modify. The start value -1 shows up in
    // the comparison if nothing is written.
    int32_t Raw(stValue& v, int ch, const std::wstring& text, int32_t scaled = 0) {
        std::wstring t = text;
        int32_t raw = -1;
        v.TextToRaw(ch, t, raw, scaled);
        return raw;
    }
    FakeSettingParam s;
};

}  // namespace

TEST_F(ValueFixture, ToEngineeringByInputType) {
    stValue v(&s);
    struct Case {
        int ch;
        int32_t raw;
        int32_t prefix;
        int32_t result;
        double value;
    };
    // On the 1 V range 20000 digits are full scale and values pass up to 22000, so 22000 gives 1.1
    // and 22001 is refused. The prefix flag decides the unit: 20000 on the 1 mV range is 1.0 with
    // it and 0.001 without it. Unmapped channel 99 is accepted and gives 0.0.
    const Case cases[] = {
        {kDc1V, 20000, 1, 1, 1.0},    {kDc1V, 20000, 0, 1, 1.0},     {kDc1V, 22000, 1, 1, 1.1},
        {kDc1V, 22001, 1, 0, 0},      {kDc1V, kRawNoValue, 1, 0, 0}, {kDc1mV, 20000, 1, 1, 1.0},
        {kDc1mV, 20000, 0, 1, 0.001}, {kRms25mV, 10000, 1, 1, 25.0}, {kRms25mV, 20001, 1, 0, 0},
        {kRh, 10000, 1, 1, 50.0},     {kRh, 100001, 1, 0, 0},        {kUv, 10000, 1, 1, 15.0},
        {kUv, 22001, 1, 0, 0},        {kAuv, kRawBurnout, 1, 0, 0},  {kUv, kInt32Max - 10, 1, 0, 0},
        {kCo2, 20000, 1, 1, 5000.0},  {kTemp, 2345, 1, 1, 23.45},    {kTemp, 20001, 1, 0, 0},
        {kPow, 20000, 1, 1, 0},       {99, 12345, 1, 1, 0.0},
    };
    for (const Case& c : cases) {
        // Reset for each case, so a value left by the one before cannot satisfy the comparison.
        double d = -999.0;
        EXPECT_EQ(v.ToEngineering(c.ch, c.raw, d, 1, c.prefix), c.result) << c.ch << " " << c.raw;
        // The value is compared when the conversion succeeded; for the power channel just the
        // result code is checked.
        if (c.result && c.ch != kPow) {
            EXPECT_NEAR(d, c.value, 1e-12) << c.ch << " " << c.raw;
        }
    }
    // The temperature limit depends on the unit: 30000 passes here as 300.0, while 20001 was
    // refused under the default unit.
    s.Rec().tempUnit = 2;
    double d = 0;
    EXPECT_EQ(v.ToEngineering(kTemp, 30000, d, 1, 1), 1);
    EXPECT_DOUBLE_EQ(d, 300.0);
}

// As long as the power channel has range 0, its range is derived from the ranges and wiring of the
// current channels. A range of its own wins over that, and a channel that is not a power channel
// gives 0.
TEST_F(ValueFixture, PowerRangeFollowsCurrentChannels) {
    stValue v(&s);
    s.Ch(kAcI3).range = 136;
    EXPECT_EQ(v.PowerRange(kPow), 139);
    s.Ch(kAcI1).outputValue = 3;
    s.Ch(kAcI1).range = 135;
    s.Ch(kAcI3).range = 136;
    EXPECT_EQ(v.PowerRange(kPow), 139);
    s.Ch(kAcI3).range = 137;
    EXPECT_EQ(v.PowerRange(kPow), 140);
    s.Ch(kPow).range = 138;
    EXPECT_EQ(v.PowerRange(kPow), 138);
    EXPECT_EQ(v.PowerRange(kDc1V), 0);
}

TEST_F(ValueFixture, LimitsAndMarks) {
    stValue v(&s);
    s.Rec().modelId = 7;
    // The lower limit depends on the model as well as on range and unit: -4590 for model 7 but
    // -4540 for model 5, with the same upper limit.
    EXPECT_EQ(v.TemperatureLimits(147, 2), (std::pair<int32_t, int32_t>{30000, -4590}));
    s.Rec().modelId = 5;
    EXPECT_EQ(v.TemperatureLimits(147, 2), (std::pair<int32_t, int32_t>{30000, -4540}));
    // 32764, the 16-bit over mark elsewhere, counts as an ordinary number here; marks start at
    // 32765.
    EXPECT_EQ(v.IsMarkOrOutside(32764, 100000, -100000), 0);
    EXPECT_EQ(v.IsMarkOrOutside(32765, 100000, -100000), 1);
    EXPECT_EQ(v.IsMarkOrOutside(100001, 100000, -100000), 1);
    // Switching the range check off lets a value outside the limits pass.
    s.SetRangeCheckOff(1);
    EXPECT_EQ(v.IsMarkOrOutside(100001, 100000, -100000), 0);
    s.SetRangeCheckOff(0);
    const stChannelPos analog = s.ToUnitChannel(kDc1V);
    // The same 100000 is a limit for an analog channel and a plain count for a pulse channel.
    EXPECT_EQ(v.IsLevelMark(100000, analog), 1);
    EXPECT_EQ(v.IsLevelMark(100000, s.ToPulseUnitChannel(1)), 0);
    EXPECT_EQ(ToShortSentinel(kRawUnder), -32767);
    // Values that are not marks pass unchanged, even those beyond the 16-bit range.
    EXPECT_EQ(ToShortSentinel(40000), 40000);
    // The second argument decides whether 32764 is read as a number or as the over mark.
    EXPECT_EQ(IsMeasuredValue(32764, 1), 1);
    EXPECT_EQ(IsMeasuredValue(32764, 0), 0);
    // The answer to an overrun depends on the input: temperature is clamped to 20000, a channel
    // that is off gives the no-value mark 32766, and integrated lux accepts the number.
    EXPECT_EQ(v.CheckedChannelValue(30000, s.ToUnitChannel(kTemp)), 20000);
    EXPECT_EQ(v.CheckedChannelValue(30000, s.ToUnitChannel(kOff)), 32766);
    EXPECT_EQ(v.CheckedChannelValue(30000, s.ToUnitChannel(kALux)), 30000);
    EXPECT_DOUBLE_EQ(DivideByPrefix(5000, 0), 500.0);
    // Half of the 1 V range in digits: 0.5 * 20000 = 10000.
    EXPECT_EQ(PrefixValueToDigits(11, 0.5), 10000);
}

// Every channel of a unit is judged by its unit's kind: a pulse channel knows
// only the 32-bit marks, a logic or analog channel also the 16-bit forms and
// the level limits.
TEST_F(ValueFixture, LevelMarksAlikeForEveryChannelOfAUnit) {
    stValue v(&s);
    const int pulseUnit = 4;
    const int logicUnit = s.AddUnit(4, 4);
    // The new unit has the same type as the pulse unit; lpKind is what makes it a logic unit.
    s.Rec().units[static_cast<size_t>(logicUnit)].lpKind = 2;
    struct Case {
        int32_t value;
        int32_t general;
        int32_t pulse;
    };
    // general is the answer for logic and analog channels, pulse the one for pulse channels. They
    // differ for the limits and the 16-bit marks and agree for the 32-bit marks and ordinary
    // values.
    const Case cases[] = {
        {100000, 1, 0},
        {-100000, 1, 0},
        {32764, 1, 0},
        {32766, 1, 0},
        {-32767, 1, 0},
        {kRawOver, 1, 1},
        {kRawUnder, 1, 1},
        {kRawNoValue, 1, 1},
        {kRawOver2, 1, 1},
        {12345, 0, 0},
    };
    for (const Case& c : cases) {
        for (int ch = 0; ch < 4; ++ch) {
            EXPECT_EQ(v.IsLevelMark(c.value, {pulseUnit, ch, 0}), c.pulse) << c.value << " pulse " << ch;
            EXPECT_EQ(v.IsLevelMark(c.value, {logicUnit, ch, 0}), c.general) << c.value << " logic " << ch;
            EXPECT_EQ(v.IsLevelMark(c.value, {0, ch, 0}), c.general) << c.value << " analog " << ch;
        }
        // A position without a unit is judged by the general rules and must not be used as an
        // index.
        EXPECT_EQ(v.IsLevelMark(c.value, {-1, -1, 0}), c.general) << c.value;
    }
}

TEST_F(ValueFixture, ScalingPointsBothWays) {
    stValue v(&s);
    int32_t raw = 0;
    // The line is run backwards: 5.5 / 0.05 = 110.
    v.ApplyScalingPoints(kScaled, 5.5, raw);
    EXPECT_EQ(raw, 110);
    v.ApplyScalingPoints(kScaled, 1000.0, raw);
    EXPECT_EQ(raw, 20000);
    s.Ch(kScaled).scaling = {0, 20000, 7, 7, 4, L"", 1};  // horizontal line: defined, no fault
    v.ApplyScalingPoints(kScaled, 1000.0, raw);
    EXPECT_EQ(raw, 0);
}

// A scaled value typed as the program shows it reads back as the raw value it
// was shown for, within one display digit, over gains, offsets, exponents and
// sensor step ratios, small magnitudes included.
TEST_F(ValueFixture, ScaledValuesReadBackAsShown) {
    struct Points {
        int32_t x1, x2, y1, y2;
    };
    const Points lines[] = {
        {0, 20000, 0, 1000},            // gain 0.05
        {0, 10000, 0, 20000},           // gain 2
        {-10000, 10000, -5000, 15000},  // gain 1, offset 5000
        {0, 20000, 100, -300},          // falling line with an offset
        {0, 3000, 0, 7000},             // gain 7/3
        {1000, -1000, 250, 2250},       // gain -1, offset 1250
    };
    // The sensitivity changes the step ratio that stValueFac applies on top of the line, so each
    // line is tried with and without that correction.
    const int32_t sensitivities[] = {200, 125, 150, 30};  // step ratios 1, 1.6, 4/3, 100/30
    const int32_t raws[] = {-15000, -1234, -57, -11, -4, -1, 0, 1, 2, 3, 4, 7, 9, 11, 42, 999, 12345, 20000};
    s.Ch(kIepe).scalingFunction = 2;
    stValue plain(&s);
    stValueFac fac(&s);
    for (const Points& l : lines) {
        for (int32_t e = 0; e <= 4; ++e) {
            s.Ch(kIepe).scaling = {l.x1, l.x2, l.y1, l.y2, e, L"", 1};
            for (int32_t sensitivity : sensitivities) {
                s.Ch(kIepe).sensitivity = sensitivity;
                for (int32_t raw : raws) {
                    SCOPED_TRACE(testing::Message()
                                 << "line " << l.x1 << "," << l.x2 << "," << l.y1 << "," << l.y2 << " e " << e
                                 << " sensitivity " << sensitivity << " raw " << raw);
                    // stValueFac: the display applies the step ratio.
                    int32_t shown = raw, se = e;
                    fac.WidenAndConvert(kIepe, shown, se);
                    // Beyond these limits the display shows a mark instead of digits, and a mark
                    // cannot be read back as the value.
                    if (shown < -100000 || shown > 100000) continue;
                    std::wstring text;
                    ASSERT_EQ(fac.ScaleRawByKind(kIepe, raw, text, 1), 1);
                    std::wstring typed = text;
                    int32_t back = 0;
                    fac.ParseScaledToRaw(kIepe, typed, back, 0, 1);
                    // The comparison is made in shown digits, not raw ones. With gain 0.05, 20
                    // neighbouring raw values share one shown digit, so the raw value itself
                    // cannot be recovered.
                    int32_t again = back, ae = e;
                    fac.WidenAndConvert(kIepe, again, ae);
                    EXPECT_LE(std::abs(again - shown), 1) << text.c_str() << " gave " << back;
                    int32_t fromValue = 0;
                    // The second way back starts from the number instead of the text; both have to
                    // end within the same display digit.
                    fac.ApplyScalingPoints(kIepe, ReadReal(text), fromValue);
                    again = fromValue;
                    fac.WidenAndConvert(kIepe, again, ae);
                    EXPECT_LE(std::abs(again - shown), 1) << text.c_str() << " gave " << fromValue;
                    // stValue: no step ratio on either side.
                    shown = raw;
                    plain.WidenAndScale(kIepe, shown, se);
                    ASSERT_EQ(plain.FormatChannelValue(kIepe, raw, text, 1, 0), 1);
                    typed = text;
                    plain.ParseScaledToRaw(kIepe, typed, back, 0, 1);
                    again = back;
                    plain.WidenAndScale(kIepe, again, ae);
                    EXPECT_LE(std::abs(again - shown), 1) << text.c_str() << " gave " << back;
                    plain.ApplyScalingPoints(kIepe, ReadReal(text), fromValue);
                    again = fromValue;
                    plain.WidenAndScale(kIepe, again, ae);
                    EXPECT_LE(std::abs(again - shown), 1) << text.c_str() << " gave " << fromValue;
                }
            }
        }
    }
}

// The digits are divided by the first argument and by 10^(4 - e), and 4 - e decimals are written:
// 20000 / 2 / 10000 = 1.0000 at exponent 0.
TEST_F(ValueFixture, FormatDoubleRules) {
    stValue v(&s);
    std::wstring t;
    EXPECT_EQ(v.FormatDouble(2.0, 0, 20000, t, 100000, -100000), 1);
    EXPECT_EQ(t, L"+1.0000");
    {
        ThreadDecimalMark comma(kDecimalMarkComma);
        v.FormatDouble(2.0, 0, 20000, t, 100000, -100000);
        EXPECT_EQ(t, L"+1,0000");
    }
    v.FormatDouble(1.0, 2, 0, t, 100000, -100000);
    EXPECT_EQ(t, L"+0.00");
    // One digit above the limit gives the mark text and result 0. With the range check off the
    // same value is written as +10.0001, and with clamping it is held at +10.0000.
    EXPECT_EQ(v.FormatDouble(1.0, 0, 100001, t, 100000, -100000), 0);
    EXPECT_EQ(t, L"+++++++");
    s.SetRangeCheckOff(1);
    EXPECT_EQ(v.FormatDouble(1.0, 0, 100001, t, 100000, -100000), 1);
    EXPECT_EQ(t, L"+10.0001");
    s.SetRangeCheckOff(0);
    v.m_nClamp = 1;
    EXPECT_EQ(v.FormatDouble(1.0, 0, 100001, t, 100000, -100000), 1);
    EXPECT_EQ(t, L"+10.0000");
    // The flag is a member and stays set between calls, so it is cleared before the next
    // expectation.
    v.m_nClamp = 0;
    // -3 / 100000 rounds to zero in four decimals, and the sign follows the rounded value, so no
    // "-" is shown.
    v.FormatDouble(1.0, -1, -3, t, 100000, -100000);
    EXPECT_EQ(t, L"+0.0000");
    // The 16-bit over and under marks have no text in this function, whereas 32765 reads BURNOUT.
    EXPECT_EQ(RangeMarkText(32764, 100000, -100000), L"");
    EXPECT_EQ(RangeMarkText(-32767, 100000, -100000), L"");
    EXPECT_EQ(RangeMarkText(32765, 100000, -100000), L"BURNOUT");
    v.FormatSigned(0, 100000, t);
    EXPECT_EQ(t, L"+1.0000");
    v.FormatSigned(4, 100000, t);
    EXPECT_EQ(t, L"+100000");
    // This formatter does not recognise marks: the no-value number is written out as digits.
    EXPECT_EQ(v.FormatSigned(2, kRawNoValue, t), 1);
    EXPECT_NE(t[0], L'*');
}

TEST_F(ValueFixture, ChannelTextsByInputType) {
    stValue v(&s);
    struct Case {
        int ch;
        int32_t raw;
        int32_t scaled;
        const wchar_t* text;
        int32_t result;
    };
    // The factor follows from the input type: -12346 / 20000 = -0.6173 V, and humidity has 200
    // digits per percent, so 12346 gives 61.73. Integrated temperature also has 200 per unit but
    // no decimals, so 2345 / 200 = 11.7 shows as +12.
    const Case cases[] = {
        {99, 5, 0, L"*******", 0},
        {kDc500mV, 20000, 0, L"+500.0", 1},
        {kDc1V, -12346, 0, L"-0.6173", 1},
        {kRh, 12346, 1, L"+61.73", 1},
        {kRh, 32764, 1, L"+++++++", 0},
        {kATemp, 2345, 0, L"+12", 1},
        {kUv, 10000, 0, L"+15.00", 1},
        {kUv, 30000, 0, L"+++++++", 0},
        {kUv, 70000, 0, L"+++++++", 1},
        {kAuv, 123456, 0, L"+185", 1},
        {kDc1V, kRawBurnout, 0, L"BURNOUT", 0},
        {kCo2, 20000, 0, L"+5000", 1},
        {kScaled, 20000, 1, L"+1000", 1},
    };
    for (const Case& c : cases) {
        int32_t r = -1;
        EXPECT_EQ(Text(v, c.ch, c.raw, c.scaled, &r), c.text) << c.ch << " " << c.raw;
        EXPECT_EQ(r, c.result) << c.ch << " " << c.raw;
    }
    // Tungsten thermocouple at Celsius: clamped to 2320.0 rather than marked.
    s.Ch(kTemp).tempRange = 147;
    s.Ch(kTemp).tempInput = 118;
    int32_t r = -1;
    EXPECT_EQ(Text(v, kTemp, 25000, 0, &r), L"+2320.0");
    EXPECT_EQ(r, 1);
    EXPECT_EQ(Text(v, kTemp, kRawBurnout, 0, &r), L"BURNOUT");
    // With another thermocouple in the same range, the value that was clamped before now gives the
    // mark and result 0.
    s.Ch(kTemp).tempInput = 110;
    EXPECT_EQ(Text(v, kTemp, 25000, 0, &r), L"+++++++");
    EXPECT_EQ(r, 0);
    // Without a settings object nothing can be looked up, so the no-value text is returned instead
    // of following the null pointer.
    EXPECT_EQ(FormatChannelValueText(nullptr, 3, 100), L"*******");
}

TEST_F(ValueFixture, FreeFormatters) {
    // The lowest bit comes first: 5 is binary 0101, written H, L, H, L.
    EXPECT_EQ(FormatLevelMark(5, 4, L""), L"HLHL");
    EXPECT_EQ(FormatLevelMark(5, 1, L","), L"");
    EXPECT_EQ(FormatSiValue(1500.0, 3, L"V"), L"1.500kV");
    EXPECT_EQ(FormatSiValue(-0.002, 3, L"A"), L"-2.000mA");
    EXPECT_EQ(FormatSiValue(0.0, 3, L"V"), L"0.000 V");
    // The next prefix starts above 1000, not at it, so exactly 1000 stays in the base unit and 1e6
    // stays in kilo. A blank takes the place of a missing prefix.
    EXPECT_EQ(FormatSiValue(1000.0, 3, L"V"), L"1000.000 V");
    EXPECT_EQ(FormatSiValue(1e6, 3, L"V"), L"1000.000kV");
    struct Digits {
        double x;
        int32_t m;
        int32_t e;
    };
    // The mantissa has five digits and e is the power of ten of its first digit. 99999.5 rounds up
    // to 100000, which has six digits, so the carry moves into the exponent: 10000 with e = 5.
    for (const Digits& c : {Digits{1.23456, 12346, 0},
                            Digits{-0.00123456, -12346, -3},
                            Digits{123456.0, 12346, 5},
                            Digits{99999.5, 10000, 5},
                            Digits{0.0, 0, 0}}) {
        int32_t m = -1, e = -1;
        DoubleToDigits(c.x, m, e);
        EXPECT_EQ(m, c.m) << c.x;
        EXPECT_EQ(e, c.e) << c.x;
    }
    int32_t v = 12345, e = 2;
    // Going from exponent 2 to 4 drops two digits: 123.45 gives 123. For -1.5 the half goes away
    // from zero and gives -2.
    RoundToDecimals(v, e, 4);
    EXPECT_EQ(v, 123);
    EXPECT_EQ(e, 4);
    v = -15, e = 3;
    RoundToDecimals(v, e, 4);
    EXPECT_EQ(v, -2);
}

TEST_F(ValueFixture, ParseTexts) {
    stValue v(&s);
    struct Case {
        int ch;
        const wchar_t* text;
        int32_t scaled;
        int32_t raw;
    };
    // Numbers are cut to whole digits: 15.01 / 0.0015 = 10006.7 gives 10006. With the period as
    // mark "+0,5" ends at the comma and reads as 0. Plus signs after the digits still make the
    // text an over mark, and a number too large for int32 saturates.
    const Case cases[] = {
        {99, L"12", 0, 32766},
        {kDc500mV, L"+500.0", 0, 20000},
        {kDc1V, L"-0.6173", 0, -12346},
        {kDc1V, L"+0,5", 0, 0},
        {kRh, L"61.73", 0, 12346},
        {kRh, L"61.73", 1, 12346},
        {kATemp, L"12", 0, 2400},
        {kUv, L"15.00", 0, 10000},
        {kUv, L"15.01", 0, 10006},
        {kDc1V, L" +++++++ ", 0, kRawOver},
        {kDc1V, L"BURNOUT", 0, 32765},
        {kDc1V, L"ERROR", 0, kRawNoValue},
        {kDc1V, L"+12+++++", 0, kRawOver},
        {kDc1V, L"1e30", 0, kInt32Max},
    };
    for (const Case& c : cases) EXPECT_EQ(Raw(v, c.ch, c.text, c.scaled), c.raw) << c.ch << " " << c.text;
    ThreadDecimalMark comma(kDecimalMarkComma);
    EXPECT_EQ(Raw(v, kDc500mV, L"+500,0"), 20000);
    // A period is still accepted while the comma is the decimal mark.
    EXPECT_EQ(Raw(v, kDc500mV, L"+500.0"), 20000);
}

TEST_F(ValueFixture, ParseMarkAndFixed) {
    std::wstring t = L"  +++++++ ";
    int32_t raw = 5;
    // The blanks around the mark are removed from the caller's text as well.
    EXPECT_EQ(ParseMarkText(t, raw), 1);
    EXPECT_EQ(raw, kRawOver);
    EXPECT_EQ(t, L"+++++++");
    t = L"12.5";
    raw = 5;
    EXPECT_EQ(ParseMarkText(t, raw), 0);
    // A text that is no mark leaves raw alone, so the caller can go on with reading a number.
    EXPECT_EQ(raw, 5);
    int32_t e = 0;
    t = L"-12.50";
    // With the last argument 1 the exponent comes from the text: two decimals give 2, and the
    // digits are -1250.
    ParseFixedText(t, e, raw, 1);
    EXPECT_EQ(e, 2);
    EXPECT_EQ(raw, -1250);
    e = 7;
    t = L"-12.50";
    // With 0 the caller's exponent is used, after 7 has been brought down to 4: -12.5 in whole
    // units is cut to -12.
    ParseFixedText(t, e, raw, 0);
    EXPECT_EQ(e, 4);
    EXPECT_EQ(raw, -12);
    e = 2;
    t = L"1.15";
    ParseFixedText(t, e, raw, 0);
    // 1.15 has no exact double, and times 100 it falls just short of 115, so the cut gives 114.
    EXPECT_EQ(raw, 114);
    int32_t n = 0;
    ParseDigitsIgnoringMark(L"12.345", n);
    EXPECT_EQ(n, 12345);
    ParseDigitsIgnoringMark(L"1,5", n);
    EXPECT_EQ(n, 15);
    // The first mark is skipped and the second one ends the number.
    ParseDigitsIgnoringMark(L"1.2.3", n);
    EXPECT_EQ(n, 12);
    ParseNumberDigits(L"1.23", e);
    EXPECT_EQ(e, 2);
    ParseNumberDigits(L"15", e);
    EXPECT_EQ(e, 4);
    // Five decimals give 4 - 5 = -1; this function has no floor at 0, unlike
    // DecimalExponentOfText.
    ParseNumberDigits(L"1.23456", e);
    EXPECT_EQ(e, -1);
    {
        ThreadDecimalMark comma(kDecimalMarkComma);
        ParseNumberDigits(L"1,5", e);
        EXPECT_EQ(e, 3);
    }
    t = L"a1b2";
    EXPECT_EQ(KeepDigitsOnly(t), 1);
    EXPECT_EQ(t, L"12");
    t = L"";
    EXPECT_EQ(KeepDigitsOnly(t), 0);
}

TEST_F(ValueFixture, ParseScaledToRaw) {
    stValue v(&s);
    // Gain 0.5 with exponent 2, so a shown unit is 100 digits. With scaling 25.00 becomes 2500 /
    // 0.5 = 5000, and without it stays 2500.
    s.Ch(kScaled).scaling = {0, 20000, 0, 10000, 2, L"", 1};
    std::wstring t = L"25.00";
    int32_t raw = 0;
    v.ParseScaledToRaw(kScaled, t, raw, 0, 1);
    EXPECT_EQ(raw, 5000);
    t = L"25.00";
    v.ParseScaledToRaw(kScaled, t, raw, 0, 0);
    EXPECT_EQ(raw, 2500);
    t = L"25.0";
    // Here the exponent comes from the text, not the channel: one decimal makes 25.0 into 250
    // digits.
    v.ParseScaledToRaw(kScaled, t, raw, 1, 0);
    EXPECT_EQ(raw, 250);
}

TEST_F(ValueFixture, PulseCounts) {
    stValue v(&s);
    // Count limits depend on the model: 500000000 for models 1 and 5, 16777216 for model 3, while
    // model 7 passes 600000000 unchanged.
    s.Rec().modelId = 1;
    EXPECT_EQ(v.ScaleCount(0, 600000000, 0, 0, 0), 500000000);
    EXPECT_EQ(v.ScaleCount(0, -5, 0, 0, 1), -5);
    s.Rec().modelId = 3;
    // These two settings together select revolutions per minute: 1000 counts become 60000, and
    // 300000 * 60 is held at the limit of 2^24.
    s.PulseCh(0).pulseFunction = 24;
    s.PulseCh(0).pulseScalingFunction = 1;
    EXPECT_EQ(v.ScaleCount(0, 1000, 0, 0, 1), 60000);
    EXPECT_EQ(v.ScaleCount(0, 300000, 0, 0, 1), 16777216);
    EXPECT_EQ(v.ScaleCount(0, 20000000, 0, 0, 0), 16777216);
    std::wstring t = L"600";
    int32_t count = 0;
    v.ParsePulseText(0, t, count, 1);
    EXPECT_EQ(count, 10);
    t = L"20000000";
    v.ParsePulseText(0, t, count, 1);
    // The typed number is limited before it is divided: 16777216 / 60 = 279620.
    EXPECT_EQ(count, 279620);
    s.Rec().modelId = 7;
    EXPECT_EQ(v.ScaleCount(0, 600000000, 0, 0, 1), 600000000);
    s.Rec().modelId = 5;
    // The count is multiplied by the first factor and divided by the second: 7 * 3 / 2 = 10.5, cut
    // to 10. The pairs -1, 0 and 2, 0 show that a zero divisor is not used for dividing.
    EXPECT_EQ(v.ScaleCount(0, 7, 3, 2, 0), 10);
    EXPECT_EQ(v.ScaleCount(0, 7, -1, 0, 0), 7);
    EXPECT_EQ(v.ScaleCount(0, 400000000, 2, 0, 0), 500000000);
    t = L"20000000";
    v.ParsePulseText(0, t, count, 1);
    EXPECT_EQ(count, 20000000);
    t = L"12.7";
    v.ParsePulseText(0, t, count, 1);
    EXPECT_EQ(count, 12);
    s.PulseCh(1).pulseScalingFunction = 2;
    // The ratio is 25 / 10 = 2.5. Both directions cut, 17.5 to 17 and 17 / 2.5 = 6.8 to 6, so a
    // count need not return to its start value.
    s.PulseCh(1).pulseScaling = {10, 0, 25, 0, 0, L"k g", 1};
    EXPECT_EQ(v.ScaleCount(1, 7, 0, 0, 1), 17);
    EXPECT_EQ(v.DivideByRatio(1, 17), 6);
    s.PulseCh(1).pulseScaling = {0, 0, 0, 0, 0, L"", 1};  // no ratio: defined
    EXPECT_EQ(v.DivideByRatio(1, 17), 17);
    EXPECT_EQ(v.ToPerMinute(2, 20000000), 16777216);
    EXPECT_EQ(v.ToPerMinute(2, 1000), 1000);
    // For the no-value mark the result is 0 but the text is still written, so it can be shown as
    // it is.
    EXPECT_EQ(v.FormatCountText(2, kRawNoValue, t, 0, 0, 0), 0);
    EXPECT_EQ(t, L"*******");
    EXPECT_EQ(v.FormatCountText(2, 1234, t, 0, 0, 0), 1);
    EXPECT_EQ(t, L"1234");
}

TEST_F(ValueFixture, SensorChannels) {
    stValue v(&s);
    ScalingCalc calc(&s);
    s.Ch(kIepe).sensitivity = 150;
    EXPECT_DOUBLE_EQ(calc.SensorStepRatio(kIepe), 200.0 / 150.0);
    s.Ch(kIepe).sensitivity = 200;
    EXPECT_DOUBLE_EQ(calc.SensorStepRatio(kIepe), 1.0);
    s.Ch(kIepe).sensitivity = 0;
    // Sensitivity 0 would be a division by zero and gives the fixed ratio 100; a huge one gives 0,
    // which the conversions have to treat as no correction.
    EXPECT_DOUBLE_EQ(calc.SensorStepRatio(kIepe), 100.0);
    s.Ch(kIepe).sensitivity = 20000000;
    EXPECT_DOUBLE_EQ(calc.SensorStepRatio(kIepe), 0.0);
    // Microphone: sensitivity 10000 with no gain gives steps 20000/10000... use 1.5.
    s.Ch(kMic).mic.micSensitivity = 20000 * 2 / 3 + 1;  // 13334: ratio 20000/13334
    s.Ch(kMic).mic.micLoss = 0;
    const double ratio = calc.SensorStepRatio(kMic);
    EXPECT_NEAR(ratio, 1.5, 0.001);
    s.Ch(kIepe).sensitivity = 1334;  // ratio 2000/1334 = 1.499
    // 3 * 1.499 = 4.497, cut to 4. The value 25000 in the next check is returned without
    // correction.
    EXPECT_EQ(v.SensorStepValue(kIepe, 3), 4);
    EXPECT_EQ(v.SensorStepValue(kIepe, 25000), 25000);
    s.Ch(kMic).mic.micSensitivity = 0;  // no sensitivity: no correction, no fault
    EXPECT_DOUBLE_EQ(calc.SensorStepRatio(kMic), 1.0);
    s.Ch(kStrainS).sensor.bridgeType = 1;
    s.Ch(kStrainS).sensor.bridgePower = 5;
    EXPECT_EQ(calc.GetGaugeResistanceRange(kStrainS), (std::pair<double, double>{10000.0, 330.0}));
    s.Ch(kStrainS).sensor.bridgeType = 2;
    EXPECT_EQ(calc.GetGaugeResistanceRange(kStrainS), (std::pair<double, double>{10000.0, 500.0}));
    s.Ch(kStrainS).sensor.bridgePower = 0;
    // Without bridge power the second bound is 0 rather than the result of an undefined division.
    EXPECT_EQ(calc.GetGaugeResistanceRange(kStrainS).second, 0.0);
    EXPECT_EQ(v.IsChaUnit(kIepe), 1);
    EXPECT_EQ(v.IsChaUnit(kDc1V), 0);
    s.Ch(kDc1V).sensor.rated.ratedCapacity = 12345;
    s.Ch(kDc1V).sensor.rated.ratedOutput = 0;
    s.Ch(kDc1V).sensor.rated.ratedOutputUnit = 2;
    // The fraction is cut from the formatted value, so the same 12345 gives 1234 or 1 depending on
    // ratedOutputUnit. The decimal comma fixed further down must not change that integer.
    EXPECT_EQ(v.FormattedValueAsInt(kDc1V), 1234);
    s.Ch(kDc1V).sensor.rated.ratedOutputUnit = 0;
    EXPECT_EQ(v.FormattedValueAsInt(kDc1V), 1);
    ThreadDecimalMark comma(kDecimalMarkComma);
    EXPECT_EQ(v.FormattedValueAsInt(kDc1V), 1);
}

TEST_F(ValueFixture, StrainSensorScaling) {
    ScalingCalc calc(&s);
    s.Ch(kStrainS).tedsFlag = 0;
    s.Ch(kStrainS).sensor.rated.value = 32766;
    // 32766 as rated value means that no sensor scaling is set, and the value passes even beyond
    // 100000.
    EXPECT_EQ(calc.Apply(kStrainS, 150001), 150001);  // no sensor scaling
    s.Ch(kStrainS).sensor.rated.value = 1000;
    s.Ch(kStrainS).sensor.rated.coefficient = 10000;
    const stGainOffset g = calc.GetGainOffset(kStrainS);
    // The exponent 32766 flags a missing scaling, so another exponent shows that one was built
    // from the rated value and coefficient.
    EXPECT_NE(g.exponent, 32766);
    // Marks are not scaled; multiplied by a gain they would turn into ordinary numbers.
    EXPECT_EQ(calc.Apply(kStrainS, kRawNoValue), kRawNoValue);
    EXPECT_TRUE(calc.IsStrainsChannel(kStrainS));
    s.Ch(kStrainS).sensor.polarity = 2;
    // Polarity 2 swaps the sign on strain channels; a voltage channel passes unchanged.
    EXPECT_EQ(calc.ApplyPolarity(kStrainS, 100), -100);
    EXPECT_EQ(calc.ApplyPolarity(kDc1V, 100), 100);
    s.Ch(kStrainS).span[0] = 1000;
    s.Ch(kStrainS).span[1] = -1000;
    calc.ConvertSpan(kStrainS);
    // ConvertSpan writes the scaled span back into the channel record, so a second call would
    // scale it again.
    EXPECT_EQ(s.Ch(kStrainS).span[0], calc.Apply(kStrainS, 1000));
    calc.ConvertSpan(99);  // unmapped: the shared default record stays untouched
    EXPECT_EQ(DefaultChannelSetting().span[0], 0);
}

TEST_F(ValueFixture, UnitTexts) {
    stValue v(&s);
    std::wstring t;
    struct Case {
        int ch;
        const wchar_t* text;
    };
    // Turns the spare channel into another input type with a range of its own, to show that the
    // unit follows these two settings and not the channel's place in the unit.
    s.Ch(kLuxSpare).inputType = 29;
    s.Ch(kLuxSpare).range = 128;
    // A unit without a prefix starts with a blank, as in " V", so that it is as wide as "mV". A
    // scaled channel shows its own unit text, and unmapped or switched-off channels show none.
    for (const Case& c : {Case{kDc1V, L" V"},
                          Case{kDc1mV, L"mV"},
                          Case{kDc500mV, L"mV"},
                          Case{kTemp, L"degC"},
                          Case{kATemp, L"degCh"},
                          Case{kLux, L"lx"},
                          Case{kMic, L"mPa"},
                          Case{kIepe, L"m/s2"},
                          Case{kLuxSpare, L"m/s2"},
                          Case{kOff, L""},
                          Case{kScaled, L"kg"},
                          Case{99, L""},
                          Case{kStrainG, L"uE"}}) {
        v.GetInputUnitText(c.ch, t);
        EXPECT_EQ(t, c.text) << c.ch;
    }
    s.Ch(kLux).range = 132;
    v.GetInputUnitText(kLux, t);
    EXPECT_EQ(t, L"klx");
    s.Rec().strainUnit = 2;
    v.GetInputUnitText(kStrainG, t);
    EXPECT_EQ(t, L"mV/V");
    s.PulseCh(0).pulseScalingFunction = 1;
    s.PulseCh(0).pulseFunction = 24;
    v.GetPulseUnitText(0, t);
    EXPECT_EQ(t, L"RPM");
    // The literal is split in two because a hex escape takes in as many hex digits as follow:
    // written in one piece, "C" would become part of the character code.
    EXPECT_EQ(UnitTextToAscii(L"\x17"
                              L"C"),
              L"degC");
    EXPECT_EQ(UnitTextToAscii(L"\\x012m"), L"um");
    // The escape is recognised with a small x; the same text with a capital one passes unchanged.
    EXPECT_EQ(UnitTextToAscii(L"\\X012m"), L"\\X012m");
    EXPECT_EQ(GetFftXAxisUnit(1), L"Hz");
    EXPECT_EQ(GetFftXAxisUnit(5), L"s");
    EXPECT_FALSE(IsFftTimeAxis(5));
}

// The two classes share an interface but not their limits and rounding, so one cannot stand in for
// the other: the base accepts 20001 on the 1 V range, stValueFac marks anything above 20000.
TEST_F(ValueFixture, FacDiffersFromBase) {
    stValue base(&s);
    stValueFac fac(&s);
    std::wstring t;
    EXPECT_EQ(base.FormatRawValue(kDc1V, 20001, t), 1);
    EXPECT_EQ(fac.FormatRawValue(kDc1V, 20001, t), 0);
    EXPECT_EQ(t, L"+++++++");
    s.SetRangeCheckOff(1);
    EXPECT_EQ(fac.FormatRawValue(kDc1V, 20001, t), 1);
    s.SetRangeCheckOff(0);
    fac.FormatDouble(1, 6, 12, t, 100000, -100000);
    // Exponent 6 is folded into the digits first, so 12 is written as 1200.
    EXPECT_EQ(t, L"+1200");
    fac.FormatDouble(1, -1, 12345, t, 100000, -100000);
    // The digits are cut to four decimals before formatting: 12345 at exponent -1 is 0.12345 and
    // shows 0.1234.
    EXPECT_EQ(t, L"+0.1234");
    double d = 0;
    // 5 at exponent 8 is 5 * 10^4. PowerOfTen(8) is 0.0, so the exponent has to be normalised
    // before any division.
    EXPECT_EQ(fac.ToRatioInt(1, 8, 5, d, 100000, -100000), 1);
    EXPECT_DOUBLE_EQ(d, 50000.0);
    // The shared RMS path dispatches to the override (normalised exponent).
    EXPECT_EQ(fac.ToEngineering(kRms25mV, 10000, d, 1, 1), 1);
    EXPECT_DOUBLE_EQ(d, 25.0);
    EXPECT_EQ(ParseAtExponent(L"12.34", d, 2), 1);
    EXPECT_DOUBLE_EQ(d, 12.34);
    ParseAtExponent(L"12,5", d, 4);
    // The comma is not the mark here and is skipped, so the digits read 125, taken at exponent 4
    // as whole units.
    EXPECT_DOUBLE_EQ(d, 125.0);
    EXPECT_EQ(FormatAtExponent(fac, 1.5, t, 3), 1);
    EXPECT_EQ(t, L"+1.5");
    int32_t raw = 0;
    s.Ch(kIepe).sensitivity = 150;  // step ratio 4/3: 3.0 becomes trunc(2.25)
    fac.FromEngineering(kIepe, 3.0, raw, 1);
    EXPECT_EQ(raw, 4000);
    base.FromEngineering(kIepe, 3.0, raw);
    // The base class ignores the step ratio: 3.0 at 2000 digits per unit gives 6000.
    EXPECT_EQ(raw, 6000);
    s.Ch(kIepe).sensitivity = 20000000;  // step ratio 0: no correction, no fault
    fac.FromEngineering(kIepe, 3.0, raw, 1);
    EXPECT_EQ(raw, 6000);
}

// Scaling points are stored in digits of the current range. On a change of range they have to be
// converted so that they still mean the same voltage: 2000 of 20000 digits at 10 V is 1 V, which
// is 20000 digits on the 1 V range.
TEST_F(ValueFixture, RangeChangeOfScalingPoints) {
    stValue v(&s);
    s.Ch(kDc1V).range = 14;  // 10 V
    s.Ch(kDc1V).scalingFunction = 2;
    s.Ch(kDc1V).scaling = {2000, -2000, 100, -100, 2, L"", 1};
    EXPECT_EQ(v.CheckScalingForRange(kDc1V, 11), 1);
    stScaleSpan out;
    v.GetScalingPoints(out, kDc1V, 11);
    EXPECT_EQ(out.inputHigh, 20000);
    EXPECT_EQ(out.inputLow, -20000);
    EXPECT_EQ(s.Ch(kDc1V).scaling.inputHigh, 2000);  // the record is not changed
    s.Ch(kDc1V).scaling.inputHigh = 3000;
    // 3000 digits would become 30000, beyond the 22000 a range can hold, so the change is reported
    // as not possible.
    EXPECT_EQ(v.CheckScalingForRange(kDc1V, 11), 0);
    v.GetScalingPoints(out, kDc1V, 11);
    EXPECT_EQ(out.inputHigh, 3000);  // does not fit: unchanged
    s.Ch(kDc1V).scalingFunction = 0;
    // -1 tells a channel without scaling points apart from one whose points do not fit.
    EXPECT_EQ(v.CheckScalingForRange(kDc1V, 11), -1);
}

TEST_F(ValueFixture, WideningAndIntegratedInputs) {
    stValue v(&s);
    int32_t raw = 32764, e = 2;
    v.WidenAndScale(kScaled, raw, e);
    // The 16-bit over and under marks become their 32-bit forms before the line is applied; scaled
    // as numbers, 32764 would come out as 1638. The 16-bit no-value mark 32766 is neither widened
    // nor scaled.
    EXPECT_EQ(raw, kRawOver);
    raw = -32767;
    v.WidenAndScale(kScaled, raw, e);
    EXPECT_EQ(raw, kRawUnder);
    raw = 32766;
    v.WidenAndScale(kScaled, raw, e);
    EXPECT_EQ(raw, 32766);
    raw = 20000;
    v.WidenAndScale(kScaled, raw, e);  // points (0, 20000, 0, 1000)
    EXPECT_EQ(raw, 1000);
    // Integrated lux: whole units, marks beyond 100000.
    s.Ch(kALux - 2).inputType = 34;
    // kALux - 2 is channel 10, kLux, whose input type and range are set here for the integral
    // formatted on channel 12.
    s.Ch(kALux - 2).range = 131;  // 20000 digits, unit 4: factor 1
    std::wstring t;
    EXPECT_EQ(v.FormatLuxSumValue(kALux, 12345, t), 1);
    EXPECT_EQ(t, L"+12345");
    // The clamp flag belongs to the object and must still be 0 after this call, or later texts
    // would be clamped instead of marked.
    EXPECT_EQ(v.m_nClamp, 0);
    v.FormatLuxSumValue(kALux, 200000, t);
    EXPECT_EQ(t, L"+++++++");
    EXPECT_EQ(v.FormatLuxSumValue(kALux, kRawNoValue, t), 0);
    EXPECT_EQ(t, L"*******");
    v.FormatLuxSumValue(kALux, kInt32Max - 5, t);  // beyond every buffer: no fault
    EXPECT_EQ(t, L"+++++++");
}

TEST_F(ValueFixture, SensorSpansAndPolarity) {
    stValue v(&s);
    s.Ch(kIepe).sensitivity = 150;  // step ratio 4/3
    std::pair<int32_t, int32_t> r;
    v.ChaUnitValue(r, kIepe, 400, -400);
    // The span is divided by the step ratio: 400 / (4 / 3) = 300. A channel that is not on a CHA
    // unit keeps its span.
    EXPECT_EQ(r, (std::pair<int32_t, int32_t>{300, -300}));
    v.ChaUnitValue(r, kDc1V, 400, -400);
    EXPECT_EQ(r, (std::pair<int32_t, int32_t>{400, -400}));
    s.Ch(kStrainG).sensor.polarity = 2;
    // The sign is turned when the first argument is 1 and the polarity is 2. A burnout mark keeps
    // its value, as its negative would be no mark.
    EXPECT_EQ(v.AdjustStrainValue(1, kStrainG, 1234), -1234);
    EXPECT_EQ(v.AdjustStrainValue(0, kStrainG, 1234), 1234);
    EXPECT_EQ(v.AdjustStrainValue(1, kStrainG, kRawBurnout), kRawBurnout);
}

TEST_F(ValueFixture, FacWidenAndScaleRawByKind) {
    stValueFac fac(&s);
    std::wstring t;
    EXPECT_EQ(fac.ScaleRawByKind(kScaled, 20000, t, 1), 1);
    EXPECT_EQ(t, L"+1000");
    // The result code is 0, but the no-value text is written all the same.
    EXPECT_EQ(fac.ScaleRawByKind(kScaled, kRawNoValue, t, 1), 0);
    EXPECT_EQ(t, L"*******");
    int32_t raw = 32764, e = 0;
    fac.WidenAndConvert(kScaled, raw, e);
    EXPECT_EQ(raw, kRawOver);
}

// The digits of a raw value with the mark put in stand for the fixed-point text of the quotient's
// double: every exponent, both marks, the extremes, and the divisors of the ranges (which still take
// the double).
TEST(FormatScaledValue, DigitsEqualTheFixedTextOfTheQuotient) {
    // The smallest int32 is written as a difference because 2147483648 without its sign does not
    // fit an int.
    std::vector<int32_t> values = {0,         1,      -1,    5,      -5,      9,          10,
                                   99,        100,    999,   1000,   9999,    10000,      -10000,
                                   12345,     -12346, 99999, 100000, -100000, 2147483647, -2147483647 - 1,
                                   2147483646};
    // The unsigned arithmetic wraps by definition, so the sequence is repeatable. The shift by up
    // to 23 bits spreads the values over long and short digit counts.
    for (uint32_t x = 1; values.size() < 400; x = x * 1664525u + 1013904223u)
        values.push_back(static_cast<int32_t>(x) >> (x % 24));
    for (int32_t mark : {kDecimalMarkPeriod, kDecimalMarkComma}) {
        ThreadDecimalMark fixed(mark);
        for (double divisor : {1.0, 2.0, 2.5, 4.0, 5.0, 8.0, 0.4, 10.0, 20.0}) {
            for (int32_t e = 0; e <= 4; ++e) {
                for (int32_t v : values) {
                    std::wstring want;
                    // The expected text takes the long way through a double: divide, scale by
                    // 10^(4 - e), write 4 - e decimals, then exchange the mark.
                    FormatFixedInto(want, v / divisor / PowerOfTen(e), 4 - e, true);
                    ApplyDecimalComma(want);
                    // Old content makes sure that the function replaces the string and does not
                    // append to it.
                    std::wstring got = L"old text";
                    FormatScaledValue(got, v, divisor, e);
                    EXPECT_EQ(got, want) << v << " / " << divisor << " e " << e;
                }
            }
        }
    }
}

// A frame's texts and results are those of FormatChannelValue for every channel of the fixture,
// under the settings that choose between the texts' forms.
TEST_F(ValueFixture, FrameTextsAreTheChannelTexts) {
    // The fixed values sit on and next to the limits, such as 22000 and 22001 or 23200 and 23201,
    // and include the marks in their 16-bit and 32-bit forms. The generated ones fill up to 80
    // within -45000 to 45000.
    std::vector<int32_t> raws = {0,
                                 1,
                                 -1,
                                 12346,
                                 -12346,
                                 20000,
                                 22000,
                                 22001,
                                 -22000,
                                 -22001,
                                 23200,
                                 23201,
                                 25000,
                                 99999,
                                 100000,
                                 100001,
                                 -100001,
                                 kRawOver16,
                                 kRawUnder16,
                                 kRawBurnout16,
                                 kRawNoValue16,
                                 kRawOver2_16,
                                 kRawOver,
                                 kRawUnder,
                                 kRawBurnout,
                                 kRawNoValue,
                                 kRawOver2,
                                 2000000000,
                                 -2000000000};
    for (uint32_t x = 7; raws.size() < 80; x = x * 1664525u + 1013904223u)
        raws.push_back(static_cast<int32_t>(x % 90001) - 45000);
    // A named change to the settings that leads the formatter into another branch; the name
    // appears in the failure message.
    struct Variant {
        const char* name;
        void (*apply)(FakeSettingParam&);
    } variants[] = {
        {"fixture", [](FakeSettingParam&) {}},
        {"range check off", [](FakeSettingParam& f) { f.SetRangeCheckOff(1); }},
        {"tungsten in Celsius",
         [](FakeSettingParam& f) {
             f.Ch(kTemp).tempRange = 147;
             f.Ch(kTemp).tempInput = 118;
         }},
        {"Fahrenheit, old firmware, sensor range",
         [](FakeSettingParam& f) {
             f.Rec().tempUnit = 2;
             f.Ch(kTemp).tempRange = 146;
             f.secondVersion = 120;
             f.sensorRange = 142;
         }},
        {"humidity of a model with ranges", [](FakeSettingParam& f) { f.Rec().modelId = kModelArvex; }},
        {"strain sensor by its own scaling",
         [](FakeSettingParam& f) {
             f.Ch(kStrainS).tedsFlag = 0;
             f.Ch(kStrainS).scaling = {0, 20000, 0, 1000, 2, L"kN", 1};
         }},
    };
    for (const Variant& variant : variants) {
        // Each variant works on its own copy, so changes do not add up from one to the next.
        FakeSettingParam settings = s;
        variant.apply(settings);
        for (int32_t mark : {kDecimalMarkPeriod, kDecimalMarkComma}) {
            ThreadDecimalMark fixed(mark);
            for (int32_t scaled : {0, 1}) {
                for (int32_t passOn : {0, 1}) {
                    stValue plain(&settings);
                    CValueTextFrame frame(&settings);
                    // Resolving comes after the settings and the mark are final, because the frame
                    // prepares its channels here and Format then works from that.
                    frame.Resolve(kStrainG + 1, scaled, passOn);
                    for (int ch = 0; ch <= kStrainG + 2; ++ch) {  // the last ones are beyond the frame
                        for (int32_t raw : raws) {
                            // want starts empty and got with old content, so a channel for which
                            // the frame writes nothing is noticed.
                            std::wstring want, got = L"old text";
                            const int32_t wantResult =
                                plain.FormatChannelValue(ch, raw, want, scaled, passOn);
                            EXPECT_EQ(frame.Format(ch, raw, got), wantResult)
                                << variant.name << " ch " << ch << " raw " << raw << " scaled " << scaled;
                            EXPECT_EQ(got, want)
                                << variant.name << " ch " << ch << " raw " << raw << " scaled " << scaled;
                        }
                    }
                }
            }
        }
    }
}
