// The calculated-channel dialog's decisions without its window, and the unit catalogue it fills
// its unit lists from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "auxdialogs/CalcChannel.h"
#include "auxdialogs/CalcChannelEdit.h"
#include "core/hub/DataEx.h"
#include "core/values/ScaleUnits.h"
#include "settings/SettingParam.h"
#include "settings/tests/Fixtures.h"
#include "vocabulary/Codes.h"

namespace kx::test {
namespace {

// Checks the unit catalogue by position and by text, then exercises CCalcChannelEdit as a dialog
// would. A test makes an edit from a definition, the settings, the tab's channels and the index of
// the tab channel it belongs to, and calls Initialise first, which fills in the definition and
// returns the texts to show. The tests change those texts as a user would and pass them to
// Preview, FillUnitList or OnOK. OnOK reads them back into the definition, sets error flags for
// the fields it refuses and may rewrite a text in its rounded form.
TEST(ScaleUnits, CatalogueInOrder) {
    ScaleUnitList list;
    BuildScaleUnitList(list);
    ASSERT_EQ(list.size(), 17u);
    // Categories are selected by position, not by text id, and the ids don't ascend: 1881 comes
    // first and 1880 last. Moving an entry would change what category 5 or 16 means.
    const int ids[] = {
        1881, 1076, 1077, 1078, 1079, 1080, 1081, 1082, 1083, 1084, 1085, 1086, 1087, 1088, 1089, 1090, 1880};
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]->GetTextId(), ids[i]) << i;
    EXPECT_NE(dynamic_cast<CScaleUnitOptional*>(list[16].get()), nullptr);
    EXPECT_EQ(list[0]->GetUnit(1), L"mV");
    EXPECT_EQ(list[0]->GetUnit(3), L"");  // beyond the list
    EXPECT_EQ(list[0]->GetUnit(-1), L"");
    EXPECT_EQ(list[5]->GetUnit(18), L"miles/h");
    EXPECT_EQ(list[13]->GetUnit(0), L"u\u03B5");
    for (int i : {0, 1, 5}) EXPECT_EQ(list[16]->GetUnit(i), L"");  // the free category has none

    // Exact comparison tells the two forms apart; a text in no list selects the free category.
    int category = -1, unit = 7;
    FindUnitCategory(list, L"mV", category, unit);
    EXPECT_EQ(std::make_pair(category, unit), std::make_pair(0, 1));
    FindUnitCategory(list, L"RPM", category, unit);
    EXPECT_EQ(std::make_pair(category, unit), std::make_pair(7, 4));
    FindUnitCategory(list, L"psi", category, unit);
    EXPECT_EQ(std::make_pair(category, unit), std::make_pair(10, 6));
    FindUnitCategory(list, L"lux", category, unit);
    EXPECT_EQ(std::make_pair(category, unit), std::make_pair(14, 4));
    // Only the case differs from RPM, yet no list matches. The 4 is left from the lux look-up just
    // above, so unit carries no meaning once the category comes back as 16.
    FindUnitCategory(list, L"Rpm", category, unit);
    EXPECT_EQ(std::make_pair(category, unit), std::make_pair(16, 4));  // unit index left as it was
}

// A Kelmar logger with a voltage unit; the tab shows CH1-1 (5 V range, span +5 V .. -2.5 V),
// CH1-2, and CH1-3 without an input (not offered as channel B).
struct EditRig {
    ParamPtr settings = Make(MakeInfo(kModelKelmar, {{kUnitV}}, 10));
    std::vector<CalcTabChannel> tab = {
        {L"CH1-1", 1, 0, 3, 0x4080FF}, {L"CH1-2", 1, 1, 3, 0}, {L"CH1-3", 1, 2, 1, 0}};
    EditRig() {
        settings->SetRangeAt(0, 0, 13);
        // Raw 20000 is full scale of the 5 V range, so -10000 is -5 x 10000 / 20000 = -2.5 V.
        settings->SetSpan(0, 20000, -10000);
    }
};

TEST(CalcChannelEdit, NewDefinitionShowsItsDefaults) {
    EditRig rig;
    CCalcChannelEdit edit(stCalcChannel{}, rig.settings.get(), rig.tab, 0);
    CalcEditTexts t = edit.Initialise();
    const stCalcChannel& d = edit.Definition();
    EXPECT_EQ(d.kind, 2);
    EXPECT_EQ(t.coefficientA, L"1.000");
    EXPECT_EQ(t.coefficientB, L"1.000");
    EXPECT_EQ(t.constant, L"0.000");
    EXPECT_EQ(t.channelB, L"OFF");
    // Item -1 marks channel B as off. The definition still carries one operand for it, which
    // IsCalcOperandUsed reports as unused, so the operand count alone doesn't tell whether B takes
    // part.
    EXPECT_EQ(t.channelBItem, -1);
    EXPECT_EQ(*edit.Preview(t), L"( 1.000 * CH1-1 ) + 0.000");
    // The tab channel's colour halfway to black.
    EXPECT_EQ(d.color, (stRgb{127, 64, 32}));
    ASSERT_EQ(d.operands.size(), 1u);
    EXPECT_FALSE(IsCalcOperandUsed(d.operands[0]));
    EXPECT_EQ(d.operands[0].operatorCode, 1);
    // The span from the channel's span in its range's units: 5 V shown with three decimals.
    EXPECT_EQ(t.spanUpper, L"+5.000");
    EXPECT_EQ(t.spanLower, L"-2.500");
    // The same digits, 5000, with the point moved: index 0 has four decimals and index 4 none. The
    // new definition uses index 1, hence +5.000 above.
    EXPECT_EQ(edit.DecimalChoices(),
              (std::vector<std::wstring>{L"+0.5000", L"+5.000", L"+50.00", L"+500.0", L"+5000"}));
    EXPECT_EQ(t.measuredUpper, L"+1.000");
    EXPECT_EQ(t.calculatedLower, L"-1.000");

    int selected = -1;
    const std::vector<CalcChoice> b = edit.ChannelBChoices(selected);
    ASSERT_EQ(b.size(), 3u);  // OFF, CH1-1, CH1-2
    EXPECT_EQ(b[2].text, L"CH1-2");
    // The item is the index into the tab's channels, one less than the list position here because
    // OFF comes first.
    EXPECT_EQ(b[2].item, 1);
    EXPECT_EQ(selected, 0);
}

TEST(CalcChannelEdit, PreviewFollowsTheTexts) {
    EditRig rig;
    CCalcChannelEdit edit(stCalcChannel{}, rig.settings.get(), rig.tab, 0);
    CalcEditTexts t = edit.Initialise();
    t.constant = L"-2.500";
    EXPECT_EQ(*edit.Preview(t), L"( 1.000 * CH1-1 ) -2.500");
    t.channelB = L"CH1-2";
    t.channelBItem = 1;
    t.operatorItem = 2;
    // The preview quotes the coefficient as typed, 0.5 and not 0.500, and takes the operator's
    // sign from its item: 2 gives text 1837.
    t.coefficientB = L"0.5";
    EXPECT_EQ(*edit.Preview(t), L"( 1.000 * CH1-1 ) " + GetText(1837) + L" ( 0.5 * CH1-2 ) -2.500");
    // Channel B is on but no operator is chosen, so there is no formula to show.
    t.operatorItem = -1;
    EXPECT_FALSE(edit.Preview(t).has_value());
}

// The span and scaling checks: which edits turn red, and whether OK goes through.
TEST(CalcChannelEdit, ChecksOfSpanAndScaling) {
    struct Case {
        const char* what;
        std::wstring spanUpper, spanLower, measuredUpper, measuredLower, calculatedUpper;
        // Flags in order: span upper, span lower, measured upper, measured lower, calculated
        // upper, calculated lower.
        CalcEditErrors want;
        int decimals = 4;  // the span's decimal index
    };
    // The limit of 100000 applies to the digits without the point: 10.0001 at index 0 is 100001
    // and fails, while 10 at index 4 passes. The measured points are held to the 5 V range
    // instead, so 5.5 fails. Equal measured points turn both fields red.
    const Case cases[] = {
        {"all within", L"100000", L"-100000", L"5", L"-5", L"10", {}},
        {"span upper beyond", L"100001", L"0", L"5", L"-5", L"10", {true, false, false, false, false, false}},
        {"span lower beyond",
         L"0",
         L"-100001",
         L"5",
         L"-5",
         L"10",
         {false, true, false, false, false, false}},
        {"seven digits", L"0.000001", L"0", L"5", L"-5", L"10", {true, false, false, false, false, false}, 0},
        {"empty span", L"", L"0", L"5", L"-5", L"10", {true, false, false, false, false, false}},
        {"measured beyond the range",
         L"0",
         L"0",
         L"5.5",
         L"-5",
         L"10",
         {false, false, true, false, false, false}},
        {"equal measured points", L"0", L"0", L"1", L"1", L"10", {false, false, true, true, false, false}},
        {"empty measured", L"0", L"0", L"", L"-1", L"10", {false, false, true, false, false, false}},
        {"calculated beyond",
         L"0",
         L"0",
         L"5",
         L"-5",
         L"10.0001",
         {false, false, false, false, true, false},
         0},
    };
    EditRig rig;
    for (const Case& c : cases) {
        stCalcChannel d;
        d.enabled = 1;
        d.scaling.decimals = c.decimals;
        // A new edit for each case, because OnOK writes into its definition and would carry one
        // case into the next.
        CCalcChannelEdit edit(d, rig.settings.get(), rig.tab, 0);
        CalcEditTexts t = edit.Initialise();
        t.spanUpper = c.spanUpper;
        t.spanLower = c.spanLower;
        t.measuredUpper = c.measuredUpper;
        t.measuredLower = c.measuredLower;
        t.calculatedUpper = c.calculatedUpper;
        t.calculatedLower = L"0";
        CalcEditErrors e;
        const bool ok = edit.OnOK(t, e, 0);
        // OK checks the span only when the scaling passed.
        const bool scalingFailed = c.want.measuredUpper || c.want.measuredLower || c.want.calculatedUpper;
        EXPECT_EQ(e.measuredUpper, c.want.measuredUpper) << c.what;
        EXPECT_EQ(e.measuredLower, c.want.measuredLower) << c.what;
        EXPECT_EQ(e.calculatedUpper, c.want.calculatedUpper) << c.what;
        if (!scalingFailed) {
            EXPECT_EQ(e.spanUpper, c.want.spanUpper) << c.what;
            EXPECT_EQ(e.spanLower, c.want.spanLower) << c.what;
        }
        const bool anyError = c.want.spanUpper || c.want.spanLower || scalingFailed;
        EXPECT_EQ(ok, !anyError) << c.what;
        EXPECT_EQ(edit.Definition().enabled, 1) << c.what;
    }
}

TEST(CalcChannelEdit, OkStoresTheDefinition) {
    EditRig rig;
    CCalcChannelEdit edit(stCalcChannel{}, rig.settings.get(), rig.tab, 0);
    CalcEditTexts t = edit.Initialise();
    t.coefficientA = L"2.5";
    t.coefficientB = L"0.5";
    t.channelB = L"CH1-2";
    t.channelBItem = 1;
    t.operatorItem = 3;
    t.constant = L"-1.5";
    // The decimals are set before the span and scaling texts are filled in, since t is passed
    // along too and its numbers are read at this index: +12.34 gives 1234 and -5.00 gives -500.
    edit.SetDecimals(2, t);
    t.spanUpper = L" +12.34";
    t.spanLower = L"-5.00";
    t.measuredUpper = L"4";
    t.measuredLower = L"-2";
    t.calculatedUpper = L"100";
    t.calculatedLower = L"-7.126";
    t.unitText = L"kPa";
    CalcEditErrors e;
    ASSERT_TRUE(edit.OnOK(t, e, 0x00FF00));
    const stCalcChannel& d = edit.Definition();
    EXPECT_EQ(d.enabled, 1);
    EXPECT_EQ(d.operandA, 0);
    EXPECT_EQ(std::make_pair(d.targetUnit, d.targetChannel), std::make_pair(0, 0));
    EXPECT_EQ(d.coefficient, 2.5);
    EXPECT_EQ(d.constant, -1.5);
    ASSERT_EQ(d.operands.size(), 1u);
    EXPECT_EQ(d.operands[0].operatorCode, 3);
    EXPECT_EQ(d.operands[0].coefficient, 0.5);
    EXPECT_EQ(std::make_pair(d.operands[0].unit, d.operands[0].channel), std::make_pair(0, 1));
    EXPECT_EQ(edit.OperandListIndex(), 1);
    EXPECT_EQ(d.scaling.decimals, 2);
    EXPECT_EQ(d.scaling.scaleHigh, 1234);
    EXPECT_EQ(d.scaling.scaleLow, -500);
    EXPECT_EQ(d.scaling.unitText, L"kPa");
    EXPECT_EQ(d.color, (stRgb{0, 255, 0}));
    // These are not two coordinate pairs: x1 and y1 are the measured upper and lower, x2 and y2
    // the calculated upper and lower.
    EXPECT_EQ(d.x1, 4.0);
    EXPECT_EQ(d.y1, -2.0);
    EXPECT_EQ(d.x2, 100.0);
    EXPECT_EQ(d.y2, -7.13);                  // read in the decimal index
    EXPECT_EQ(t.calculatedLower, L"-7.13");  // written back rounded

    // The stored definition's formula text.
    AssignCalcChannelList(rig.settings->calcChannels, {d});
    EXPECT_EQ(FormatCalcFormulaText(d, rig.settings.get()),
              L"(2.5*CH1-1)" + GetText(1838) + L"(0.5*CH1-2)-1.5");

    // Delete keeps the place, disabled and without operands.
    edit.OnDelete();
    EXPECT_EQ(edit.Definition().enabled, 0);
    EXPECT_TRUE(edit.Definition().operands.empty());
}

TEST(CalcChannelEdit, UnitCategoriesAndText) {
    EditRig rig;
    stCalcChannel d;
    d.enabled = 1;
    d.scaling.unitText = L"mV";
    CCalcChannelEdit edit(d, rig.settings.get(), rig.tab, 0);
    CalcEditTexts t = edit.Initialise();
    EXPECT_EQ(edit.Category(), 0);
    EXPECT_EQ(edit.Unit(), 1);
    EXPECT_FALSE(edit.IsFreeUnit());
    // The same category again keeps the unit; another one starts at its first unit.
    EXPECT_TRUE(edit.FillUnitList(false, 0, t).empty());
    EXPECT_EQ(edit.Unit(), 1);
    const std::vector<std::wstring> units = edit.FillUnitList(false, 1, t);
    EXPECT_EQ(units, (std::vector<std::wstring>{L"A", L"mA"}));
    EXPECT_EQ(edit.Unit(), 0);
    EXPECT_EQ(t.unitText, L"A");
    edit.SelectUnit(1, t);
    EXPECT_EQ(t.unitText, L"mA");
    // The free category: no units, the typed text stays.
    t.unitText = L"Nm";
    EXPECT_TRUE(edit.FillUnitList(false, 16, t).empty());
    EXPECT_TRUE(edit.IsFreeUnit());
    EXPECT_EQ(t.unitText, L"Nm");

    std::wstring text = L"ABCDEFGHI";
    EXPECT_TRUE(CCalcChannelEdit::LimitUnitText(text));
    EXPECT_EQ(text, L"ABCDEFGH");
    // The return value says whether the text was cut, so a second call on eight characters gives
    // false.
    EXPECT_FALSE(CCalcChannelEdit::LimitUnitText(text));

    stCalcChannel unknown;
    unknown.enabled = 1;
    unknown.scaling.unitText = L"furlong";
    CCalcChannelEdit free(unknown, rig.settings.get(), rig.tab, 0);
    free.Initialise();
    EXPECT_TRUE(free.IsFreeUnit());
}

// A definition read from a file may have no operand: channel B shows "OFF", and OK gives it one.
TEST(CalcChannelEdit, EnabledDefinitionWithoutOperand) {
    EditRig rig;
    stCalcChannel d;
    d.enabled = 1;
    // Whole numbers at index 4: the stored 100 goes out as text and must pass the span check on
    // the way back in.
    d.scaling.decimals = 4;
    d.scaling.scaleHigh = 100;
    CCalcChannelEdit edit(d, rig.settings.get(), rig.tab, 0);
    CalcEditTexts t = edit.Initialise();
    EXPECT_EQ(t.channelB, L"OFF");
    CalcEditErrors e;
    ASSERT_TRUE(edit.OnOK(t, e, 0));
    ASSERT_EQ(edit.Definition().operands.size(), 1u);
    EXPECT_FALSE(IsCalcOperandUsed(edit.Definition().operands[0]));
}

}  // namespace
}  // namespace kx::test
