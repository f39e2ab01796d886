/*
 * Pins down how stored integers become texts and how texts become stored integers, mostly against
 * literal expected values. The number parsers and formatters run under a decimal mark set by a
 * local object at the top of the test. Labels, limits, time factors and value texts are asked of a
 * settings object built by Make(MakeInfo(...)). The tests change its record between calls, so a
 * later expectation often depends on the assignments before it. FormatLabel is compared with a
 * reference writer kept here, and a fake scale attached to a channel shows what the setters pass
 * on.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include "Fixtures.h"

#include "core/values/NumberFormat.h"
#include "settings/LabelFormat.h"
#include "settings/ValueTexts.h"

using namespace kx;
using namespace kx::test;

namespace {

// The same text is stored at different scales: ParseFixed4Text keeps four decimals (1.5 becomes
// 15000), ParseMicLossText two (1.5 becomes 150). ParseIntText keeps what stands before the mark,
// so "12,9" gives 12 and is not rounded.
TEST(ValueTexts, DecimalMarkSettingOnReadAndWrite) {
    kx::ThreadDecimalMark comma(kx::kDecimalMarkComma);
    stRangeText r;
    ParseFixed4Text(L"1,5", r);
    EXPECT_EQ(r.coefficient, 15000);
    EXPECT_EQ(FormatFixed4(15000), L"1,5000");
    stMicSetting mic;
    ParseMicLossText(L"1,5", mic);  // the text says 1.5
    EXPECT_EQ(mic.micLoss, 150);
    std::wstring t = L"2,25";
    NormalizeDecimalComma(t);
    EXPECT_EQ(t, L"2.25");
    EXPECT_EQ(ParseIntText(L"12,9"), 12);
}

TEST(ValueTexts, PointSetting) {
    kx::ThreadDecimalMark point(kx::kDecimalMarkPeriod);
    stMicSetting mic;
    ParseMicLossText(L"1.5", mic);
    EXPECT_EQ(mic.micLoss, 150);
    // Reading ends at the comma and keeps the 1 before it, stored as 1.00, which is 100.
    ParseMicLossText(L"1,5", mic);  // the comma is no decimal mark here
    EXPECT_EQ(mic.micLoss, 100);
    std::wstring t = L"2,25";
    // The comma is replaced by a point only while it is the decimal mark, so the text stays as it
    // was.
    NormalizeDecimalComma(t);
    EXPECT_EQ(t, L"2,25");
}

TEST(ValueTexts, SensitivityReadsTheValueTheTextSays) {
    kx::ThreadDecimalMark point(kx::kDecimalMarkPeriod);
    stChannelSetting ch;
    struct Case {
        const wchar_t* text;
        int32_t stored;
    };
    // Stored in ten-thousandths. Digits after the fourth decimal are cut, not rounded: 0.00019 is
    // 1.9 ten-thousandths and gives 1. The text without a number comes last because it leaves 0 in
    // ch, which the "0.0000" check after the loop relies on.
    const Case cases[] = {{L"1.5", 15000},
                          {L"1.5000", 15000},
                          {L"1.2345", 12345},
                          {L"0.00019", 1},
                          {L"12", 120000},
                          {L"-0.5", -5000},
                          {L"abc", 0}};
    for (const Case& c : cases) {
        ParseSensitivityFixedText(c.text, ch);
        // The wide text is narrowed character by character for the failure message, which works
        // because the cases are plain ASCII.
        EXPECT_EQ(ch.sensitivity, c.stored) << std::string(c.text, c.text + wcslen(c.text));
    }
    EXPECT_EQ(FormatSensitivityText(ch), L"0.0000");
    ch.sensitivity = 12345;
    EXPECT_EQ(FormatSensitivityText(ch), L"1.2345");
    EXPECT_EQ(GetSensitivityUnitText(18), L"mV/(m/s2)");
    EXPECT_EQ(GetSensitivityUnitText(21), L"pC/(m/s2)");
    EXPECT_EQ(GetSensitivityUnitText(22), L"");
}

// micUnit chooses the scale of micSensitivity: unit 1 has two decimals (1234 is 12.34), unit 2 has
// four (12345 is 1.2345). The parser and SetScaledFixed follow the same choice, so the unit must
// be set before the value.
TEST(ValueTexts, MicrophoneSensitivityByUnit) {
    kx::ThreadDecimalMark point(kx::kDecimalMarkPeriod);
    stMicSetting mic;
    mic.micUnit = 1;
    mic.micSensitivity = 1234;
    EXPECT_EQ(FormatScaledFixedText(mic), L"12.34");
    mic.micUnit = 2;
    mic.micSensitivity = 12345;
    EXPECT_EQ(FormatScaledFixedText(mic), L"1.2345");
    ParseScaledFixedText(L"2.5", mic);
    EXPECT_EQ(mic.micSensitivity, 25000);
    mic.micUnit = 1;
    // Cut, not rounded: 3.339 x 100 = 333.9 is stored as 333.
    SetScaledFixed(mic, 3.339);
    EXPECT_EQ(mic.micSensitivity, 333);
    EXPECT_EQ(FormatFixed2(-250), L"-2.50");
    stSensorRated rated;
    ParseRatedCapacityUnitText(L"3", rated);
    ParseRatedOutputUnitText(L"2", rated);
    // The text stored by ParseSensitivityText is the one FormatRatedCapacityText gives back.
    ParseSensitivityText(L"77", rated);
    EXPECT_EQ(FormatRatedCapacityUnitText(rated), L"3");
    EXPECT_EQ(FormatRatedOutputUnitText(rated), L"2");
    EXPECT_EQ(FormatRatedCapacityText(rated), L"77");
}

TEST(RemoteService, ClientIdAndReset) {
    stRemoteServiceParam::SetDefaultBrokerHost(L"broker.example");
    stRemoteServiceParam p;
    EXPECT_EQ(p.brokerHost, L"broker.example");
    EXPECT_EQ(p.serviceIndex, -1);
    p.userName = L"12-34-56";
    p.loggerSerial = L"789";
    // The id is the user name without its hyphens, then the logger serial, then "PC2": "123456" +
    // "789" + "PC2".
    EXPECT_EQ(p.GetClientId(), L"123456789PC2");
    p.userName = L"abc";
    EXPECT_EQ(p.GetClientId(), L"abc789PC2");
    stRemoteServiceParam q;
    q.CopyFrom(p);
    EXPECT_EQ(q.userName, L"abc");
    // The default host is static and outlives this test, so it is set again for objects
    // constructed later.
    stRemoteServiceParam::SetDefaultBrokerHost(L"");
}

// Labels count from 1, positions from 0, so "CHU2-5" is unit 1, channel 4. A label with a single
// number uses it for both parts, and one without a number gives -1 for both.
TEST(Labels, ChannelNameParsers) {
    EXPECT_EQ(ParseChannelName(L"CHU2-5"), (stChannelPos{1, 4, 0}));
    EXPECT_EQ(ParseChannelName(L"CH3-7"), (stChannelPos{2, 6, 0}));
    EXPECT_EQ(ParseChannelName(L"CHU2"), (stChannelPos{1, 1, 0}));
    EXPECT_EQ(ParseChannelName(L"PULSE"), (stChannelPos{-1, -1, 0}));
    // Flat channel numbers run on across the units. Flat 11 is the second channel of the third
    // unit, so the two units before it hold ten channels together. "CH12" names the flat number
    // directly, "CH3-2" names unit and channel, and both arrive at 11.
    ParamPtr p = Make(MakeInfo(4, {{2}, {5}, {2}}, 20));
    EXPECT_EQ(ParseChannelNumberText(L"CH12", *p), 11);
    EXPECT_EQ(ParseChannelNumberText(L"X", *p), -1);
    EXPECT_EQ(ParseChannelNumberText(L"CH3-2", *p), 11);
    EXPECT_EQ(p->ToFlatOutputChannel(L"CHU3-2"), 11);
    EXPECT_EQ(p->GetUnitChannelLabel(13), L"CHU3-4");
    EXPECT_EQ(p->GetShortChannelLabel(13), L"U3-4");
    EXPECT_EQ(p->GetStChannelLabel(0), L"STCH1");
    EXPECT_EQ(p->GetEsXyLabel(2), L"ESXY3");
    EXPECT_EQ(p->GetChannelCaption(13), L"CHU3-4");
    EXPECT_EQ(p->FormatPrefixedChannelText(L"CH", 1, 2, 0), L"CH2-3");
}

// The label writer as it was before it wrote its digits itself: what every
// label, key and order token in stored headers was made with.
std::wstring LabelAsBefore(const char* format, std::initializer_list<int> values) {
    wchar_t text[128];
    size_t n = 0;
    const int* next = values.begin();
    // Each pass needs room for the longest number, the 11 characters of -2147483648, so writing
    // stops once 116 of the 128 places are used. A format of 130 letters is therefore cut to 116
    // and its "%d" is not reached.
    for (const char* p = format; *p != '\0' && n + 12 < sizeof text / sizeof text[0]; ++p) {
        if (p[0] == '%' && p[1] == 'd') {
            char digits[16];
            // A placeholder without a value is written as 0; surplus values are ignored.
            const int v = next != values.end() ? *next++ : 0;
            // to_chars writes no terminating zero, so r.ptr is the only mark of where the digits
            // end.
            const auto r = std::to_chars(digits, digits + sizeof digits, v);
            for (const char* d = digits; d < r.ptr; ++d) text[n++] = static_cast<wchar_t>(*d);
            ++p;
        } else {
            // Anything but "%d" is copied as it stands, also "%x" and a lone "%" at the end. The
            // step through unsigned char keeps bytes above 127 from being sign-extended.
            text[n++] = static_cast<wchar_t>(static_cast<unsigned char>(*p));
        }
    }
    return std::wstring(text, n);
}

TEST(Labels, FormatLabelWritesWhatItAlwaysWrote) {
    // Every format the labels use, one without numbers, more numbers than
    // places, fewer, and a format longer than the label's room.
    const std::string tooLong = std::string(130, 'x') + "%d";
    const char* formats[] = {"%d",
                             "%d-%d",
                             "CH%d",
                             "CHU%d-%d",
                             "COM:%d",
                             "ESCH%d",
                             "ESXY%d",
                             "ID:%d",
                             "Logic%d",
                             "LogicU%d",
                             "PZ%d",
                             "Pulse%d",
                             "Pulse%dH, Pulse%dL",
                             "PulseU%d-%d",
                             "RT%d-%d",
                             "STCH%d",
                             "STXY%d",
                             "U%d-%d",
                             "WL%d-%d",
                             "Alarm",
                             "100%",
                             "%x%d%",
                             tooLong.c_str()};
    const int numbers[] = {0, 1, 9, 10, 99, 100, 1200, 65535, -1, -10, INT_MAX, INT_MIN};
    for (const char* f : formats) {
        for (int a : numbers) {
            // Negating INT_MIN would overflow, so it gets a fixed partner. Other values get one of
            // the opposite sign: 10 is paired with -3.
            const int b = a == INT_MIN ? 7 : -a / 3;
            SCOPED_TRACE(std::string(f) + " " + std::to_string(a));
            EXPECT_EQ(FormatLabel(f, {a, b}), LabelAsBefore(f, {a, b}));
            EXPECT_EQ(FormatLabel(f, {a}), LabelAsBefore(f, {a}));
            EXPECT_EQ(FormatLabel(f, {a, b, 3, 4}), LabelAsBefore(f, {a, b, 3, 4}));
            std::wstring appended = L"X, ";
            AppendLabel(appended, f, {a, b});
            EXPECT_EQ(appended, L"X, " + LabelAsBefore(f, {a, b}));
        }
    }
    // Literal results as well, so that the test does not rest only on two writers agreeing with
    // each other.
    EXPECT_EQ(FormatLabel("CHU%d-%d", {12, 3}), L"CHU12-3");
    EXPECT_EQ(FormatLabel("%d", {INT_MIN}), L"-2147483648");
}

TEST(Labels, ConnectionTexts) {
    // env is not handed to the settings object, yet the port entered in it below appears in the
    // text, so it has to live as long as the calls.
    FakeEnvironment env;
    ParamPtr p = Make(MakeInfo(4, {{2}}, 10));
    stDeviceSetting& r = *p->GetRecord();
    r.connection.domainName = L"Bench";
    r.connection.groupId = 4;
    r.slotNumber = 7;
    EXPECT_EQ(p->FormatConnectionText(1), L"Bench ID:4");
    // Slot 7 has no port entered yet, which shows as "*".
    EXPECT_EQ(p->FormatConnectionText(2), L"Bench COM:*");
    env.comPorts[7] = 5;
    EXPECT_EQ(p->FormatConnectionText(2), L"Bench COM:5");
    EXPECT_EQ(p->FormatConnectionText(0), L"Bench IP:192.168.0.1:8023");
    // A kind without a text of its own leaves the domain name and the space after it.
    EXPECT_EQ(p->FormatConnectionText(9), L"Bench ");
}

TEST(Times, RevolutionFactorAndTriggerFraction) {
    ParamPtr p = Make(MakeInfo(4, {{4, 3}}, 0, 0, 16));
    stDeviceSetting& r = *p->GetRecord();
    r.pulseRateMode = 2;
    p->SetPulseFunction(0, 24);
    const stChannelPos pos{0, 0, 0};
    struct Case {
        int index;
        int factor;
    };
    // The factor is the number of records in a minute: index 20 means 200 ms records, and 60000 /
    // 200 = 300.
    for (const Case c : {Case{20, 300},
                         Case{19, 480},
                         Case{23, 60},
                         Case{1, 60000000},
                         Case{28, 2},
                         Case{29, 1},
                         Case{30, 2},
                         Case{35, 60}}) {
        r.samplingIndex = c.index;
        EXPECT_EQ(p->GetPulseMinuteFactor(pos), c.factor) << c.index;
    }
    // externalSampling 2 and pulseRateMode 1 each suffice for -1, so one is put back before the
    // other is tried.
    r.externalSampling = 2;
    EXPECT_EQ(p->GetPulseMinuteFactor(pos), -1);
    r.externalSampling = 1;
    r.pulseRateMode = 1;
    EXPECT_EQ(p->GetPulseMinuteFactor(pos), -1);
    r.pulseRateMode = 2;
    r.samplingIndex = 20;
    // 7 pulses x 300 records a minute = 2100, and the integer division by 360 gives 5.
    EXPECT_EQ(p->ComputePulseValue(0, 7), 2100 / 360);
    // 200 ms records: trigger at record 3 with a start fraction of 100 ms.
    r.startFraction = 100;
    r.triggerPosition = 3;
    // 3 records x 200 ms + 100 ms = 700 ms.
    EXPECT_EQ(p->GetTriggerTimeFraction(), 700);
    r.startFraction = -900;
    r.triggerPosition = -1;
    // With position -1 no record time is added, and the fraction comes back without its sign.
    EXPECT_EQ(p->GetTriggerTimeFraction(), 900);
    r.samplingIndex = 11;  // 500 us: microseconds
    r.startFraction = 0;
    r.triggerPosition = 3;
    // At this faster rate the result is in microseconds: 3 x 500 = 1500.
    EXPECT_EQ(p->GetTriggerTimeFraction(), 1500);
}

TEST(Limits, BaseRules) {
    ParamPtr p = Make(MakeInfo(4, {{2}, {4, 3}}, 10, 0, 16));
    // The settings made for channel a below add up, so the order of the checks matters: input
    // type, then temperature unit, then scaling each move its upper limit.
    const stChannelPos a{0, 0, 0}, lp{1, 0, 0};
    EXPECT_EQ(p->GetValueLimit(lp, 1), 500000000);
    EXPECT_EQ(p->GetValueLimit(a, 1), 22000);
    p->SetInputType(0, 9);
    EXPECT_EQ(p->GetValueLimit(a, 1), 20000);
    EXPECT_EQ(p->GetValueLimit(a, 0), -2700);
    p->GetRecord()->tempUnit = 2;
    EXPECT_EQ(p->GetValueLimit(a, 1), 30000);
    p->SetScalingFunctionFlat(0, 2);
    EXPECT_EQ(p->GetValueLimit(a, 1), 100000);
    // A limit pair holds the upper limit first. The scaling set just above raised the value limit
    // to 100000, but the range limit stays at 30000.
    EXPECT_EQ(p->GetRangeLimits(a), (LimitPair{30000, -2000}));
    EXPECT_EQ(p->GetRangeLimitsAt(lp), (LimitPair{5000, 1}));
    EXPECT_EQ(p->GetScaleLimits(a), (LimitPair{100000, -100000}));
    EXPECT_EQ(p->GetLimitByKind(0, 2, 0), 0);
}

}  // namespace

namespace {

TEST(ChannelTexts, CountsLevelsAndUnits) {
    ParamPtr p = Make(MakeInfo(4, {{2}, {4, 3}, {4, 2}}, 10, 16, 16));
    std::wstring out;
    // 0x7FFFFFFE is not printed as a number: the text becomes asterisks and the result 0, where an
    // ordinary value gives 1.
    EXPECT_EQ(p->FormatValueText(0, 0x7FFFFFFE, out, 0, 0), 0);
    EXPECT_EQ(out, L"*******");
    EXPECT_EQ(p->FormatValueText(0, 42, out, 0, 0), 1);
    EXPECT_EQ(out, L"42");
    EXPECT_EQ(p->FormatLpValueText({2, 0, 0}, 1, out), 1);
    EXPECT_EQ(out, L"H");
    EXPECT_EQ(p->FormatLpValueText({2, 0, 0}, 0, out), 1);
    EXPECT_EQ(out, L"L");
    EXPECT_EQ(p->GetChannelUnitText({2, 0, 0}, out), 1);
    EXPECT_EQ(out, L"");
    p->GetChannelUnitText({1, 0, 0}, out);
    EXPECT_EQ(out, L"C");
    double level = 0;
    p->ConvertLevelValue({2, 0, 0}, 5, level, 0, 0);
    EXPECT_EQ(level, 5.0);
    p->ConvertLevelValue({1, 0, 0}, 77, level, 0, 0);
    EXPECT_EQ(level, 77.0);
    // The option word is back at 0 after a formatting call.
    p->FormatValueWithOption(0, 100, out, 3);
    EXPECT_EQ(p->formatOption, 0);
    std::wstring dflt;
    // Null settings must be survived; the text they produce is not checked.
    EXPECT_NO_FATAL_FAILURE(FormatChannelValueText(nullptr, 0, 100, dflt));
}

}  // namespace

namespace {

// Keeps the last value each setter passed on. Its answers are simple, a constant 8.0 and twice the
// position, so that expected results can be worked out by hand.
class FakeScale : public IChannelScale {
public:
    void SetRange(int32_t code) override { lastRange = code; }
    void ResetInputType(int32_t type) override { lastType = type; }
    double UnitValue() const override { return 8.0; }
    void Notify(double v) override { notified = v; }
    double ValueAt(double pos) const override { return pos * 2.0; }
    int32_t lastRange = 0, lastType = 0;
    double notified = 0.0;
};

TEST(ScaleObject, SettersTellTheSharedScale) {
    ParamPtr p = Make(MakeInfo(4, {{2}}, 10));
    auto scale = std::make_shared<FakeScale>();
    // Attached before the setters run, because they reach the scale through the channel's pointer.
    // Channel 3 gets none, which is why notifying it returns 0 below.
    p->GetRecord()->units[0].channels[2].scale = scale;
    p->SetRange(2, 8);
    EXPECT_EQ(scale->lastRange, 8);
    p->SetInputType(2, 9);
    EXPECT_EQ(scale->lastType, 9);
    // A temperature input reaches the scale as a range code, through SetRange.
    p->SetTempInput(2, 112);
    EXPECT_EQ(scale->lastRange, 112);
    const stChannelPos pos{0, 2, 0};
    EXPECT_DOUBLE_EQ(p->GetScaleValueAtDivision(pos), 2.0);  // vernier 1000
    // 8.0 x 20 / 40 = 4.0.
    EXPECT_DOUBLE_EQ(p->GetScaleValuePer40(pos, 20), 4.0);
    EXPECT_EQ(p->NotifyScaleObject(pos, 1.5), 1);
    EXPECT_DOUBLE_EQ(scale->notified, 1.5);
    EXPECT_EQ(p->NotifyScaleObject({0, 3, 0}, 1.5), 0);
    // A copied settings object assigns channels: the copy keeps its own
    // (empty) scale, the source keeps the shared one.
    ParamPtr copy(CSettingParam::FactoryCopy(p.get()));
    EXPECT_EQ(copy->GetRecord()->units[0].channels[2].scale, nullptr);
    EXPECT_EQ(p->GetRecord()->units[0].channels[2].scale.get(), scale.get());
}

}  // namespace
