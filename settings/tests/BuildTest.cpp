/*
 * Checks how settings objects are made, copied and destroyed. The factory picks a class from the
 * model id, builds units and channels from the device info and may correct that info in place, so
 * some tests keep their own info and read it afterwards. Other tests follow a copy and its owned
 * parts to the end of their life, and the shared default object. The fake environment takes effect
 * while it is alive, so a test that reads its log or values creates it first.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"

using namespace kx;
using namespace kx::test;

namespace {

TEST(Factory, ClassByModelIdWithNearestClass) {
    // Expected class for each model id. Ids 0, 4, 12 and 13 get the base class.
    struct Case {
        int32_t model;
        const char* cls;
    };
    const Case cases[] = {{0, "base"},
                          {1, "Arvex"},
                          {2, "Arvex"},
                          {3, "Hovra"},
                          {4, "base"},
                          {5, "Bortz"},
                          {6, "Ermak"},
                          {7, "Istel"},
                          {8, "Istel"},
                          {9, "Lumsar"},
                          {10, "Cimra"},
                          {11, "Fenzu"},
                          {12, "base"},
                          {13, "base"}};
    for (const Case& c : cases) {
        ParamPtr p = Make(MakeInfo(c.model, {{2}, {4}}, 10, 4, 4));
        const std::string cls = c.cls;
        CSettingParam* raw = p.get();
        std::string got = "base";
        // dynamic_cast also matches objects of derived classes, so a class must be asked for
        // before any class it derives from. Moving a base up the chain would hide the classes
        // below it.
        if (dynamic_cast<CSettingParamLumsar*>(raw))
            got = "Lumsar";
        else if (dynamic_cast<CSettingParamFenzu*>(raw))
            got = "Fenzu";
        else if (dynamic_cast<CSettingParamErmak*>(raw))
            got = "Ermak";
        else if (dynamic_cast<CSettingParamCimra*>(raw))
            got = "Cimra";
        else if (dynamic_cast<CSettingParamBortz*>(raw))
            got = "Bortz";
        else if (dynamic_cast<CSettingParamArvex*>(raw))
            got = "Arvex";
        else if (dynamic_cast<CSettingParamIstel*>(raw))
            got = "Istel";
        else if (dynamic_cast<CSettingParamHovra*>(raw))
            got = "Hovra";
        EXPECT_EQ(got, cls) << "model " << c.model;
        // The id stays as given even where the object falls back on the base class.
        EXPECT_EQ(p->GetModelId(), c.model);
    }
}

TEST(Factory, DebugLogLinesNameTheModel) {
    // Must exist before the factory call, or the first log line would be lost.
    FakeEnvironment env;
    ParamPtr p = Make(MakeInfo(1, {{2}, {4}}, 10, 4, 4));
    CSettingParam* copy = CSettingParam::FactoryCopy(p.get());
    CSettingParam::DeleteFactory(copy);
    // Deleting null has to be accepted.
    CSettingParam::DeleteFactory(nullptr);
    // Stops the test before log[0] is read from a log that is too short.
    ASSERT_GE(env.log.size(), 3u);
    EXPECT_EQ(env.log[0], L"CSettingParam::Factory(Arvex)");
    // Searched for instead of indexed, so other lines may come between.
    EXPECT_NE(std::find(env.log.begin(), env.log.end(), L"CSettingParam::FactoryCopy(Arvex)"), env.log.end());
    EXPECT_NE(std::find(env.log.begin(), env.log.end(), L"CSettingParam::DeleteFactory(Arvex)"),
              env.log.end());
}

TEST(Build, NoUnitsGivesPlaceholderLpUnit) {
    stDeviceInfo info = MakeInfo(4, {}, 0);
    // Calls the factory directly with a named info, because the factory writes the placeholder
    // unit back into it and the test reads that below.
    ParamPtr p(CSettingParam::Factory(info));
    const stDeviceSetting& r = *p->GetRecord();
    EXPECT_EQ(r.unitCount, 1);
    ASSERT_EQ(r.units.size(), 1u);
    EXPECT_EQ(r.units[0].type, 4);
    EXPECT_EQ(r.units[0].channels.size(), 16u);
    EXPECT_EQ(r.units[0].endChannel, 16);
    EXPECT_EQ(info.unitType[0], 4);  // the caller's record is changed
    EXPECT_TRUE(r.units[0].channels[4].annotation.empty());
    // The default pass would have set 23, as the next test shows.
    EXPECT_EQ(r.samplingIndex, 0);  // no default pass
}

TEST(Build, GenericNumberingNamingAndDefaults) {
    FakeEnvironment env;
    // M, LP (logic), DCO, M, LP (pulse)
    ParamPtr p = Make(MakeInfo(4, {{2}, {4, 2}, {5}, {2}, {4, 3}}, 20, 16, 16));
    const stDeviceSetting& r = *p->GetRecord();
    ASSERT_EQ(r.units.size(), 5u);
    EXPECT_EQ(r.units[0].firstChannel, 0);
    // Analog numbers run over the type 2 units only: ten on unit 0, so unit 3 starts at 10. The
    // output unit between them has its own count from 0.
    EXPECT_EQ(r.units[3].firstChannel, 10);
    EXPECT_EQ(r.units[2].firstChannel, 0);
    EXPECT_EQ(r.units[1].firstLogicPulse, 0);
    // Logic and pulse units share one count, which puts the second at 16. Each kind also has a
    // count of its own, so both firstLogic and firstPulse are 0.
    EXPECT_EQ(r.units[4].firstLogicPulse, 16);
    EXPECT_EQ(r.units[1].firstLogic, 0);
    EXPECT_EQ(r.units[4].firstPulse, 0);
    EXPECT_EQ(r.outputChannelCount, 8);
    EXPECT_EQ(r.units[3].channels[2].annotation, L"CH3");
    // Names count from 1 within the unit and take the kind of the unit, so index 4 is PULSE5.
    EXPECT_EQ(r.units[4].channels[4].annotation, L"PULSE5");
    const stChannelSetting& a = r.units[0].channels[1];
    EXPECT_EQ(a.inputType, 1);
    EXPECT_EQ(a.range, 11);
    EXPECT_EQ(a.tempInput, 110);
    EXPECT_EQ(a.tempRange, 147);
    EXPECT_EQ(a.scaling.decimals, 3);
    EXPECT_EQ(a.trig[1].level6, -2000);
    EXPECT_EQ(a.alarm.output, 1);
    EXPECT_EQ(a.color, DefaultChannelColor(1));
    // An analog channel has no revolution count and holds -1, whereas the pulse channel below
    // starts at 360.
    EXPECT_EQ(a.revolutionCount, -1);
    EXPECT_EQ(a.calc.operand[3], 3);
    const stChannelSetting& lp = r.units[4].channels[0];
    EXPECT_EQ(lp.revolutionCount, 360);
    EXPECT_EQ(lp.pulseScaling.unitText, L"C");
    EXPECT_EQ(lp.pulseAlarm.level2, 100);
    // default pass
    EXPECT_EQ(r.samplingIndex, 23);
    EXPECT_EQ(r.timeDivA, 22);
    EXPECT_EQ(r.timeDivB, 25);
    EXPECT_EQ(r.dataPath, L"\\MEM\\");
    EXPECT_EQ(r.versionMain, L"0.00");
    EXPECT_EQ(r.xyPair[0].trace, 2);
    EXPECT_EQ(r.xyPair[2].trace, 1);
    EXPECT_EQ(r.xyPair[3].color, DefaultChannelColor(3));
    // Building leaves the data order empty.
    EXPECT_EQ(r.dataOrderEnd, 0);
    EXPECT_EQ(r.dataOrderCount, 0);
    EXPECT_EQ(r.connection.ipAddress, 0xC0A80001u);
    EXPECT_EQ(r.connection.domainName, L"HostName");
    EXPECT_EQ(r.csvSeparator, 2);
    EXPECT_EQ(r.pcSaveFolder, L"C:\\Docs\\Data\\");
    EXPECT_EQ(r.excel.Template, L"C:\\Docs\\temp\\default.xlt");
    EXPECT_EQ(r.pulseRateMode, 1);
    EXPECT_EQ(p->recordingOption, 5);
    EXPECT_GT(r.timer[0].date.GetValue(), 0);
    EXPECT_EQ(r.slotNumber, -1);
}

TEST(Build, DcbRangeKeepsElevenAndUnitCountIsBounded) {
    ParamPtr p = Make(MakeInfo(4, {{8}}, 10));
    EXPECT_EQ(p->GetRecord()->units[0].channels[0].range, 11);
    stDeviceInfo big = MakeInfo(4, {{2}}, 10);
    // Only one unit is described, so the count cannot be trusted as a loop bound or size; it is
    // cut to 100.
    big.unitCount = 5000;  // a broken file header
    ParamPtr q = Make(big);
    EXPECT_EQ(q->GetRecord()->unitCount, 100);
}

// Counts its living instances, so a test can see a generator that is leaked, shared or deleted
// twice.
class CountingGenerator : public ISignalGenerator {
public:
    static int live;
    CountingGenerator() { ++live; }
    ~CountingGenerator() override { --live; }
    // Goes through the default constructor, so a clone raises the count as well.
    std::unique_ptr<ISignalGenerator> Clone() const override { return std::make_unique<CountingGenerator>(); }
};
int CountingGenerator::live = 0;

TEST(FactoryCopy, CopiesSettingsAndKeepsOneOwnerPerGenerator) {
    {
        ParamPtr src = Make(MakeInfo(4, {{2}, {5}}, 10));
        src->SetAnnotation(3, L"Temp");
        src->GetRecord()->samplingIndex = 17;
        src->GetRecord()->units[1].channels[0].output.generator = std::make_unique<CountingGenerator>();
        // A channel may have no scale, and the copy has to cope with the null pointer.
        src->GetRecord()->units[1].channels[0].scale = nullptr;
        src->auxWord = 9;
        ParamPtr copy(CSettingParam::FactoryCopy(src.get()));
        // Points to the object copied from and does not own it. A copy of a copy names the copy,
        // not the first object, as checked below.
        EXPECT_EQ(copy->sourceObject, src.get());
        EXPECT_EQ(copy->GetAnnotation(3), L"Temp");
        EXPECT_EQ(copy->GetRecord()->samplingIndex, 17);
        EXPECT_EQ(copy->auxWord, 9);
        // Each object owns its generator, so the copy must hold a clone. A shared pointer would be
        // deleted twice.
        EXPECT_NE(copy->GetRecord()->units[1].channels[0].output.generator.get(),
                  src->GetRecord()->units[1].channels[0].output.generator.get());
        ParamPtr second(CSettingParam::FactoryCopy(copy.get()));
        EXPECT_EQ(second->sourceObject, copy.get());
        // One generator for each of the three objects.
        EXPECT_EQ(CountingGenerator::live, 3);
    }
    // All three objects are gone. Above 0 would mean a leak, below 0 a double deletion.
    EXPECT_EQ(CountingGenerator::live, 0);
}

TEST(DefaultObject, SharedPlaceholderInstalledForConverters) {
    const CSettingParam& a = ConstructDefaultSettingParam();
    const CSettingParam& b = ConstructDefaultSettingParam();
    // Both calls return the same object, so whatever changes it changes it for every user.
    EXPECT_EQ(&a, &b);
    ASSERT_EQ(a.GetRecord()->units.size(), 1u);
    EXPECT_EQ(a.GetRecord()->units[0].type, 4);
    EXPECT_EQ(a.GetRecord()->samplingIndex, 0);
    InstallDefaultSettingParam();
    // The cast brings both sides to the interface type, so that the same pointer type is compared.
    EXPECT_EQ(DefaultSettingParamOrNull(), static_cast<const ISettingParam*>(&a));
}

// A virtual call made in a constructor does not reach the derived class. Both cases depend on an
// override, so they fail if the build runs before the object is complete.
TEST(Virtuals, OverridesReachInsideBaseBuild) {
    // Hovra widens a reported 4 channels to 8 inside Init.
    ParamPtr h = Make(MakeInfo(3, {{2}, {4}}, 4, 4, 4));
    EXPECT_EQ(h->GetRecord()->units[0].channels.size(), 8u);
    // The modular line counts DUMMYLP_AMP as an LP unit while naming.
    ParamPtr b = Make(MakeInfo(5, {{2}, {27}}, 10, 4, 4));
    // 360 is the start value of logic and pulse channels, so it shows that type 27 was treated as
    // such a unit.
    EXPECT_EQ(b->GetRecord()->units[1].channels[0].revolutionCount, 360);
    EXPECT_EQ(b->GetRecord()->units[1].type, 27);  // its type is not rewritten to LP
}

TEST(TwoUnit, SingleUnitIdentificationBuildsTwo) {
    stDeviceInfo info = MakeInfo(1, {{2}}, 10, 4, 4);
    ParamPtr p(CSettingParam::Factory(info));
    // The missing second unit is added to the caller's info too.
    EXPECT_EQ(info.unitCount, 2);
    EXPECT_EQ(p->GetRecord()->units.size(), 2u);
    EXPECT_EQ(p->GetRecord()->units[1].channels.size(), 4u);
    // With all channel counts at zero both units are still built, only without channels.
    ParamPtr none = Make(MakeInfo(1, {{2}, {4}}, 0, 0, 0));
    EXPECT_EQ(none->GetRecord()->units.size(), 2u);
    EXPECT_TRUE(none->GetRecord()->units[0].channels.empty());
}

}  // namespace

namespace {

// Replaces one answer of the fake environment, so that the value can only have come through it.
class CalcValueEnvironment : public FakeEnvironment {
public:
    int32_t GetActiveCalcChannelValue() override { return 42; }
};

TEST(Environment, ActiveCalculatedChannelValue) {
    // No environment is installed yet, so the function falls back on 0. This also needs the
    // environments of earlier tests to have removed themselves.
    EXPECT_EQ(GetActiveCalcChannelValue(), 0);
    CalcValueEnvironment env;
    EXPECT_EQ(GetActiveCalcChannelValue(), 42);
}

}  // namespace
