/*
 * Tests the settings records: their construction values, the fallbacks of the record look-ups, how
 * channels copy, and the text conversions of parameters and timers. The first two tests pin
 * defaults as plain numbers, so changing a default in a header needs the matching change here.
 * Look-up tests compare addresses, because what counts is which object comes back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/records/DeviceSetting.h"
#include "core/records/RecordAccess.h"

using namespace kx;

namespace {

TEST(ChannelRecord, ConstructionValues) {
    stChannelSetting ch;
    EXPECT_EQ(ch.revolutionCount, 1);
    EXPECT_EQ(ch.sensitivity, 10000);
    EXPECT_EQ(ch.hpf, 1);
    EXPECT_EQ(ch.appliedCurrent, 6);
    EXPECT_EQ(ch.trig[0].mode, 1);
    EXPECT_EQ(ch.pulseTrig[1].mode, 1);
    EXPECT_EQ(ch.alarm.output, 1);
    EXPECT_EQ(ch.logicAlarm.mode, 1);
    EXPECT_EQ(ch.acVolt.GetValue(), 100);
    EXPECT_EQ(ch.acVolt.GetLow(), 90);
    EXPECT_EQ(ch.acVolt.GetHigh(), 264);
    EXPECT_EQ(ch.acPowf.GetValue(), 80);
    EXPECT_EQ(ch.calcSourceSlot, -1);
    EXPECT_EQ(ch.calcSourcePos[0], -1);
    EXPECT_EQ(ch.calcSourcePos[1], -1);
    // The vernier's constructor calls Reset; without that call the base class would leave 0.
    EXPECT_EQ(ch.vernier.Get(), 1000u);
    EXPECT_EQ(ch.sensor.calcInput.value, 32766);
    EXPECT_EQ(ch.sensor.rated.coefficient, 10000);
    EXPECT_EQ(ch.sensor.gageResistance, 10000.0);
    EXPECT_EQ(ch.scaling.flag, 1);
    EXPECT_EQ(ch.calc.function, 1);
    EXPECT_EQ(ch.output.waveform, 1);
    EXPECT_EQ(ch.output.range, 11);
    EXPECT_EQ(ch.mic.micSensitivity, 10000);
    EXPECT_EQ(ch.inputType, 0);
}

TEST(DeviceRecord, ConstructionAndGeneralPart) {
    auto rec = std::make_unique<stDeviceSetting>();
    EXPECT_EQ(rec->samplingIndex, 0);
    EXPECT_EQ(rec->dualSamplingIndex, 12);
    EXPECT_EQ(rec->alarmRecord, 2);
    EXPECT_TRUE(rec->dataPath.empty());
    EXPECT_EQ(rec->connection.port, 8023);
    EXPECT_EQ(rec->connection.dhcp, 1);
    EXPECT_EQ(rec->connection.connWord3, 1);
    EXPECT_EQ(rec->output.stopAlarmChannel, -1);
    EXPECT_EQ(rec->output.firstPath, L"\\RAM\\InternalRAM");
    EXPECT_EQ(rec->output.dataPoints, 1000);
    EXPECT_EQ(rec->output.outputPoints, 128000000);
    EXPECT_EQ(rec->excel.Sheet, L"Sheet1");
    EXPECT_EQ(rec->dataOrder[0].column, -1);
    EXPECT_EQ(rec->deviceInfo.lpKind[99], 1);
    EXPECT_EQ(rec->deviceInfo.csvSeparator, 2);
    // Both fields are moved off their defaults first, so that the reset has something to undo.
    rec->samplingIndex = 9;
    rec->dataOrder[5].kind = 3;
    rec->units.resize(2);
    rec->InitGeneralPart();
    EXPECT_EQ(rec->samplingIndex, 0);
    EXPECT_EQ(rec->dataOrder[5].kind, 0);
    EXPECT_EQ(rec->units.size(), 2u);  // the unit list is not part of it
    // No exact date is pinned, only that the reset leaves a positive one in the first timer.
    EXPECT_GT(rec->timer[0].date.GetValue(), 0);
}

TEST(RecordAccess, DefaultsForOutOfRangeIndexes) {
    auto rec = std::make_unique<stDeviceSetting>();
    // The count exceeds the stored units on purpose: index 2 is counted but not stored and gives
    // default B, while -1 and 3 lie outside the count and give default A.
    rec->unitCount = 3;
    rec->units.resize(2);
    rec->units[0].type = 2;
    rec->units[0].channels.resize(10);
    const stUnitSetting& a1 = GetUnitSetting(*rec, -1);
    const stUnitSetting& a2 = GetUnitSetting(*rec, 3);
    const stUnitSetting& b = GetUnitSetting(*rec, 2);
    EXPECT_EQ(&a1, &a2);
    EXPECT_NE(&a1, &b);
    EXPECT_EQ(a1.type, 0);
    EXPECT_TRUE(b.channels.empty());
    EXPECT_EQ(&GetUnitSetting(*rec, 0), &rec->units[0]);
    const stChannelSetting& d = GetChannelSetting(*rec, -1, 0);
    // Index 10 is one past the ten channels; a bad unit, a channel too high and a negative channel
    // share one default record.
    EXPECT_EQ(&d, &GetChannelSetting(*rec, 0, 10));
    EXPECT_EQ(&d, &GetChannelSetting(*rec, 0, -1));
    EXPECT_EQ(d.revolutionCount, 1);
    EXPECT_EQ(d.vernier.Get(), 1000u);
    // The same position that gives a default in the const form gives nullptr here, so no caller
    // can write to a shared record.
    EXPECT_EQ(GetChannelSettingPtr(*rec, 2, 0), nullptr);
    EXPECT_EQ(GetChannelSettingPtr(*rec, 0, 9), &rec->units[0].channels[9]);
    // The throwing access goes by the two stored units, although unitCount is 3.
    EXPECT_THROW(GetUnitSettingAt(*rec, 2), std::out_of_range);
    stUnitSetting u;
    // A non-default type, so the 0 checked at the end proves the whole record was replaced.
    u.type = 5;
    InitDefaultUnitSetting(u);
    EXPECT_EQ(u.atemp, 1);
    // Argument 1 selects the stored limits; other unit values would give the fixed -40 and 1850.
    EXPECT_EQ(u.atempParam.GetLow(1), -200);
    EXPECT_EQ(u.atempParam.GetHigh(1), 850);
    EXPECT_EQ(u.co2Calibration, 1);
    EXPECT_EQ(u.detectionKind, 1);
    EXPECT_EQ(u.type, 0);
}

class FakeGenerator : public ISignalGenerator {
public:
    // The counter belongs to the test and is handed on to clones, so it must outlive every
    // generator made from this one.
    explicit FakeGenerator(int* live) : m_live(live) { ++*m_live; }
    ~FakeGenerator() override { --*m_live; }
    std::unique_ptr<ISignalGenerator> Clone() const override {
        return std::make_unique<FakeGenerator>(m_live);
    }

private:
    int* m_live;
};

class FakeScale : public IChannelScale {
public:
    // Nothing to do: the test looks only at which scale object a channel points to.
    void SetRange(int32_t) override {}
};

TEST(ChannelRecord, CopiesShareScaleAndOwnGeneratorsApart) {
    // Declared outside the block, because the destructors running at its end still write to it.
    int live = 0;
    {
        stChannelSetting a;
        a.scale = std::make_shared<FakeScale>();
        a.output.generator = std::make_unique<FakeGenerator>(&live);
        a.annotation = L"CH1";
        a.acVolt.SetValue(200);
        stChannelSetting copy(a);
        // Copy construction shares the source's scale but clones its generator.
        EXPECT_EQ(copy.scale, a.scale);
        EXPECT_NE(copy.output.generator.get(), a.output.generator.get());
        EXPECT_EQ(copy.acVolt.GetValue(), 200);
        stChannelSetting target;
        auto ownScale = std::make_shared<FakeScale>();
        target.scale = ownScale;
        target = a;
        // Assignment differs from construction: the target keeps the scale it had, while fields
        // such as the annotation are taken over.
        EXPECT_EQ(target.scale, ownScale);
        EXPECT_EQ(target.annotation, L"CH1");
        // One generator each for a, copy and target.
        EXPECT_EQ(live, 3);
        std::vector<stChannelSetting> v1(3, a), v2;
        v2 = v1;
        // The three from before, three in v1 and three in v2.
        EXPECT_EQ(live, 9);
    }
    EXPECT_EQ(live, 0);  // every generator deleted exactly once
}

TEST(ValueRecords, ThermalParameter) {
    CWlThTemp t;
    // Values are tenths of a degree, so with unit 1 the upper limit 850 is 85.0 and 851 is
    // refused.
    EXPECT_EQ(t.SetValue(851, 1), 0);
    EXPECT_EQ(t.SetValue(850, 1), 1);
    EXPECT_EQ(t.FormatValue(), L"85.0");
    // Unit 2 uses the Fahrenheit limits: 185.0 equals 85.0 Celsius, and -4.0 equals -20.0.
    EXPECT_EQ(t.SetValue(1850, 2), 1);
    EXPECT_EQ(t.SetValue(-41, 2), 0);
    t.SetFromText(L"-12.37", 1);
    EXPECT_EQ(t.GetValue(), -123);
    t.SetFromText(L"99", 1);  // 990 is outside: unchanged
    EXPECT_EQ(t.GetValue(), -123);
    absParam p(5, 0, 10);
    // Parsing stops at the first letter, and 7 lies within 0..10.
    p.SetFromText(L"7abc");
    EXPECT_EQ(p.GetValue(), 7);
    EXPECT_EQ(p.FormatInt(), L"7");
    stXyVernier v;
    EXPECT_EQ(v.Set(99), 0);
    EXPECT_EQ(v.Set(5000), 1);
}

TEST(TimerValues, TextsRoundTripAndFailuresReported) {
    stTimerCondition c;
    // Part 2 is a full date and time, part 3 a time of day and part 4 hours and minutes held as a
    // minute count. 2024 is a leap year, so 29 February passes here and is refused for 2023 below.
    EXPECT_EQ(TimerPartFromText(2, L"2024-02-29 13:05:09", c), 1);
    std::wstring out;
    TimerPartToText(2, c, out);
    EXPECT_EQ(out, L"2024-02-29 13:05:09");
    EXPECT_EQ(TimerPartFromText(2, L"2023-02-29 13:05:09", c), 0);
    EXPECT_EQ(TimerPartFromText(2, L"garbage", c), 0);
    TimerPartToText(2, c, out);
    EXPECT_EQ(out, L"2024-02-29 13:05:09");  // unchanged by the failures
    EXPECT_EQ(TimerPartFromText(3, L"07:08:09", c), 1);
    TimerPartToText(3, c, out);
    EXPECT_EQ(out, L"07:08:09");
    EXPECT_EQ(TimerPartFromText(3, L"25:00:00", c), 0);
    // 125 minutes are 2 * 60 + 5, hence "02:05"; the other way, "03:30" gives 3 * 60 + 30 = 210.
    c.minutes.SetValue(125);
    TimerPartToText(4, c, out);
    EXPECT_EQ(out, L"02:05");
    EXPECT_EQ(TimerPartFromText(4, L"03:30", c), 1);
    EXPECT_EQ(c.minutes.GetValue(), 210);
    EXPECT_EQ(TimerPartFromText(4, L"x", c), 0);
    // The text would suit part 4, so the refusal comes from the part number alone.
    EXPECT_EQ(TimerPartFromText(9, L"03:30", c), 0);
}

TEST(DeviceInfo, ResetPerModel) {
    stDeviceInfo info;
    // Recognisable values that show whether Reset keeps or replaces the counts.
    info.unitCount = 7;
    info.channelCount = 33;
    // Model 12 keeps the counts already present, unlike the two models below.
    info.Reset(12);
    EXPECT_EQ(info.modelId, 12);
    EXPECT_EQ(info.unitCount, 7);
    EXPECT_EQ(info.channelCount, 33);
    // Model 6 brings a fixed layout of two units and 200 channels, whatever was there before.
    info.Reset(6);
    EXPECT_EQ(info.channelCount, 200);
    EXPECT_EQ(info.unitCount, 2);
    EXPECT_EQ(info.unitType[0], 2);
    EXPECT_EQ(info.unitType[1], 4);
    EXPECT_EQ(info.pulseChannelCount, 4);
    // Model 4 clears the counts that model 6 has just set.
    info.Reset(4);
    EXPECT_EQ(info.unitCount, 0);
    EXPECT_EQ(info.channelCount, 0);
    std::vector<stCalcEntry> list(2);
    EXPECT_EQ(&GetCalcEntryOrDefault(list, 1), &list[1]);
    // Both indexes lie outside the two entries and must give the same default object.
    EXPECT_EQ(&GetCalcEntryOrDefault(list, 2), &GetCalcEntryOrDefault(list, -1));
}

}  // namespace
