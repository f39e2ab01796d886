// The channel scaling page against the simulated logger: the decimal point of the scaled values,
// Set with its read-back, Close writing the opening scaling back, and texts that are no number kept
// from the logger.
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/SlaveCommand.h"
#include "pages/AmpPage.h"
#include "pages/ScalingPage.h"
#include "pages/ids/AmpPageIds.h"
#include "pages/ids/TrigPageIds.h"
#include "pages/tests/PageRig.h"
#include "settings/SettingParam.h"

namespace kx::test {
namespace {

// A line counts only when the prefix stands at its very start, since rfind with position 0 can
// match nowhere else. An empty list gives false, so a check that no such line went out also passes
// when nothing was sent at all.
bool ScalLine(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// The decimal index moves the point to the right from four decimals: the text carries 4 - index
// decimals, so 12345 reads +1.2345 at index 0 and +12345 at index 4. Each text is parsed back with
// the same index, because the raw value depends on it.
TEST(ScalingPage, ScaledValuesAtEachDecimalIndexAndTheTensTolerance) {
    const wchar_t* const shown[] = {L"+1.2345", L"+12.345", L"+123.45", L"+1234.5", L"+12345"};
    for (int index = 0; index <= 4; ++index) {
        EXPECT_EQ(FormatScaledValue(12345, index), shown[index]);
        int32_t back = 0;
        ASSERT_TRUE(ParseScaledValueText(shown[index], index, back));
        EXPECT_EQ(back, 12345);
    }
    // Index 2 means two decimals, so a value shorter than that is padded with zeros: -5 becomes
    // -0.05.
    EXPECT_EQ(FormatScaledValue(-5, 2), L"-0.05");
    int32_t v = 0;
    // Index 3 means one decimal, so 12.5 is taken as 12.5 * 10 = 125.
    EXPECT_TRUE(ParseScaledValueText(L"12.5", 3, v));
    EXPECT_EQ(v, 125);
    EXPECT_FALSE(ParseScaledValueText(L"abc", 3, v));
    EXPECT_FALSE(ParseScaledValueText(L"99999999999", 0, v));  // beyond the 32-bit range: refused
    // A value read back may differ from the written one in its last digit: 12340 and 12350 both
    // pass for 12345, while 12360 is 15 away and fails.
    EXPECT_TRUE(ScaledValueKept(12345, 12350));
    EXPECT_TRUE(ScaledValueKept(12345, 12340));
    EXPECT_FALSE(ScaledValueKept(12345, 12360));
}

// Opens the scaling page of flat channel 0 on a simulated logger. The page is handed pointers into
// the rig and to the controls, so it is declared last and destroyed first. The template's controls
// must exist before OnInitDialog fills them. The closing call to Lines() takes away what opening
// the page sent, so a test sees only the lines it causes itself.
struct ScalingFixture {
    ScalingFixture() : rig(SimModel::Kelmar, 4) {
        page = CreateScalingMenu(0, stChannelPos{0, 0, 0}, 1, &rig.host, &controls, &rig.rig.hub);
        AddTemplateControls(controls, *page->Template());
        controls.AddControl(0, ControlKind::Static);
        page->OnInitDialog();
        rig.Lines();
    }
    // The destructor body runs before any member is destroyed, so OnDestroy still finds the
    // controls and the rig alive.
    ~ScalingFixture() { page->OnDestroy(); }
    PageRig rig;
    CMemoryDialogControls controls;
    std::unique_ptr<CDlgScalingMenu> page;
};

TEST(ScalingPage, SetWritesTheTwoPointsAndCloseWritesTheOpeningScalingBack) {
    ScalingFixture f;
    // A copy of the scaling the page found on opening, the measure for what Close has to restore.
    const stScaleSpan opening = f.page->m_saved;
    EXPECT_EQ(f.controls.GetComboCount(IDC_SCAL_EXP), 5);
    f.controls.SetText(IDC_SCAL_INPUT_UPPER, L"5");
    f.controls.SetText(IDC_SCAL_INPUT_LOWER, L"-5");
    // The text follows the channel's decimal index: at index 3 a value has one decimal, so 100.0
    // stands for raw 1000.
    f.controls.SetText(IDC_SCAL_SCALED_UPPER, f.page->m_current.decimals == 3 ? L"100.0" : L"100");
    f.controls.SetText(IDC_SCAL_SCALED_LOWER, L"0");
    f.controls.SetText(IDC_SCAL_UNIT, L"kPa");
    // Called directly instead of through the Set button, so the new scaling is written while the
    // page has not ended and Close has something to undo. A result of 1 means the write was made.
    ASSERT_EQ(f.page->WriteScaling(0), 1);
    auto lines = f.rig.Lines();
    EXPECT_TRUE(ScalLine(lines, ":SCAL:CH1:")) << ::testing::PrintToString(lines);
    stScaleSpan kept;
    f.rig.Command()->GetScaling(0, kept, 0);
    EXPECT_EQ(kept.unitText, L"kPa");
    // Input 5 is kept as 10000, which is 2000 raw counts to the unit on this channel.
    EXPECT_EQ(kept.inputHigh, 10000);
    f.page->OnCommand(IDC_PAGE_CLOSE);
    f.rig.Command()->GetScaling(0, kept, 0);
    EXPECT_EQ(kept.inputHigh, opening.inputHigh);
    EXPECT_EQ(kept.unitText, opening.unitText);
    // Close ends with the cancel id here even though it has just written to the logger.
    EXPECT_EQ(f.page->EndResult(), kPageIdCancel);
}

TEST(ScalingPage, ATextThatIsNoNumberIsMarkedAndNothingIsSent) {
    ScalingFixture f;
    f.controls.SetText(IDC_SCAL_INPUT_UPPER, L"abc");
    f.page->OnCommand(IDC_PAGE_SET);
    EXPECT_TRUE(f.page->HasErrorMark(IDC_SCAL_INPUT_UPPER));
    // An end result of 0 means the page has not ended: a refused Set leaves it open for
    // correction.
    EXPECT_EQ(f.page->EndResult(), 0);
    EXPECT_FALSE(ScalLine(f.rig.Lines(), ":SCAL:"));
    // The input field is made valid first, so only the scaled value can stop the second Set.
    // 99999999999 is a proper number but exceeds 2147483647, the largest int32_t, and is refused
    // like a text.
    f.controls.SetText(IDC_SCAL_INPUT_UPPER, L"1");
    f.controls.SetText(IDC_SCAL_SCALED_UPPER, L"99999999999");
    f.page->OnCommand(IDC_PAGE_SET);
    EXPECT_TRUE(f.page->HasErrorMark(IDC_SCAL_SCALED_UPPER));
    EXPECT_FALSE(ScalLine(f.rig.Lines(), ":SCAL:"));
}

TEST(ScalingPage, TheAmpPagesScalingButtonOpensIt) {
    PageRig rig(SimModel::Kelmar, 4);
    CMemoryDialogControls controls;
    CDlgAmpMenu amp(&rig.host, 0, &controls, &rig.rig.hub);
    AddTemplateControls(controls, *amp.Template());
    controls.AddControl(0, ControlKind::Static);
    amp.OnInitDialog();
    // The runner carries out this action when the amp page opens the scaling template, in place of
    // a user, so it must be registered before the button is pressed.
    rig.runner.actions[IDD_SCALING_MENU] = [](CDlgCommonMenu& page) {
        page.Controls().SetText(IDC_SCAL_UNIT, L"bar");
        page.OnCommand(IDC_PAGE_SET);
    };
    // The button ids run in channel order, so + 2 is flat channel 2 and the unit is looked up
    // there afterwards.
    amp.OnCommand(IDC_AMP_SCALING_0 + 2);
    EXPECT_EQ(rig.runner.runs.back(), IDD_SCALING_MENU);
    stScaleSpan kept;
    rig.Command()->GetScaling(2, kept, 0);
    EXPECT_EQ(kept.unitText, L"bar");
    amp.OnDestroy();
}

// A scaling page on channel 1 whose cached unit text is `unit`.
struct UnitFixture {
    // The record is read first and only its unit text replaced, which keeps the rest of the
    // scaling as it was. It goes into the settings before the page is created, because the page
    // chooses category and unit from it on opening.
    explicit UnitFixture(const std::wstring& unit) : rig(SimModel::Kelmar, 4) {
        stScaleSpan record;
        rig.Command()->GetScaling(0, record, 0);
        record.unitText = unit;
        rig.Settings()->SetScaling(0, record);
        page = CreateScalingMenu(0, stChannelPos{0, 0, 0}, 1, &rig.host, &controls, &rig.rig.hub);
        AddTemplateControls(controls, *page->Template());
        controls.AddControl(0, ControlKind::Static);
        page->OnInitDialog();
        rig.Lines();
    }
    ~UnitFixture() { page->OnDestroy(); }
    PageRig rig;
    CMemoryDialogControls controls;
    std::unique_ptr<CDlgScalingMenu> page;
};

// The unit text comes from its category's list (the first category holding it); a text no
// category holds puts the free category last and is typed; another category's choice takes its
// first unit, and Set sends the unit chosen.
TEST(ScalingPage, TheUnitIsChosenFromItsCategoryOrTypedInTheFreeOne) {
    // The test builds the category list itself, so the expected count and the index of the free
    // category follow the list instead of being fixed numbers.
    ScaleUnitList units;
    BuildScaleUnitList(units);
    const int last = static_cast<int>(units.size()) - 1;
    {
        UnitFixture f(L"mV ");  // trailing blanks do not count
        EXPECT_EQ(f.controls.GetComboCount(IDC_SCAL_CATEGORY), static_cast<int>(units.size()));
        EXPECT_EQ(f.controls.GetComboSelection(IDC_SCAL_CATEGORY), 0);
        EXPECT_EQ(f.controls.GetComboCount(IDC_SCAL_UNIT_LIST), 3);
        // mV is the second of the three units in category 0. A listed unit is chosen from the
        // list, so the text field shows it but is disabled.
        EXPECT_EQ(f.controls.GetComboSelection(IDC_SCAL_UNIT_LIST), 1);
        EXPECT_EQ(f.controls.GetText(IDC_SCAL_UNIT), L"mV");
        EXPECT_TRUE(f.controls.IsEnabled(IDC_SCAL_UNIT_LIST));
        EXPECT_FALSE(f.controls.IsEnabled(IDC_SCAL_UNIT));
        f.controls.SetComboSelection(IDC_SCAL_CATEGORY, 1);  // current
        // Setting the selection changes only the control; OnCommand is what tells the page, which
        // then refills the unit list and takes its first unit, A.
        f.page->OnCommand(IDC_SCAL_CATEGORY);
        EXPECT_EQ(f.controls.GetComboCount(IDC_SCAL_UNIT_LIST), 2);
        EXPECT_EQ(f.controls.GetText(IDC_SCAL_UNIT), L"A");
        f.controls.SetComboSelection(IDC_SCAL_UNIT_LIST, 1);
        f.page->OnCommand(IDC_SCAL_UNIT_LIST);
        EXPECT_EQ(f.controls.GetText(IDC_SCAL_UNIT), L"mA");
        EXPECT_TRUE(f.rig.Lines().empty());  // nothing goes before Set
        f.page->OnCommand(IDC_PAGE_SET);
        stScaleSpan kept;
        f.rig.Command()->GetScaling(0, kept, 0);
        EXPECT_EQ(kept.unitText, L"mA");
        // The free category: no list, the text typed.
        f.controls.SetComboSelection(IDC_SCAL_CATEGORY, last);
        f.page->OnCommand(IDC_SCAL_CATEGORY);
        EXPECT_EQ(f.controls.GetComboCount(IDC_SCAL_UNIT_LIST), 0);
        EXPECT_TRUE(f.controls.IsEnabled(IDC_SCAL_UNIT));
        EXPECT_FALSE(f.controls.IsEnabled(IDC_SCAL_UNIT_LIST));
    }
    {
        UnitFixture f(L"furlong");
        EXPECT_EQ(f.controls.GetComboSelection(IDC_SCAL_CATEGORY), last);
        EXPECT_TRUE(f.controls.IsEnabled(IDC_SCAL_UNIT));
        EXPECT_EQ(f.controls.GetText(IDC_SCAL_UNIT), L"furlong");
        f.controls.SetText(IDC_SCAL_UNIT, L"furlongs!");  // cut to the logger's eight bytes
        f.page->OnCommand(IDC_SCAL_UNIT);
        // The shortened text is put back into the field, so the user sees what Set would send.
        EXPECT_EQ(f.controls.GetText(IDC_SCAL_UNIT), L"furlongs");
    }
}

// A focused value field shows its range (the input's or the scaled value's limits), other fields
// "----"; typed scaled values are taken as they change (the EXP list follows) and sent only by Set.
TEST(ScalingPage, AFocusedFieldShowsItsRangeAndTypedValuesAreTakenAsTheyChange) {
    UnitFixture f(L"V");
    // Both limit calls return the upper text first, while the range field shows the lower one
    // first. The second call overwrites both strings, so each expectation must follow its own
    // call.
    std::wstring upper, lower;
    ASSERT_NE(f.rig.Settings()->GetRangeLimitTexts(stChannelPos{0, 0, 0}, upper, lower), 0);
    f.page->OnControlFocus(IDC_SCAL_INPUT_LOWER);
    EXPECT_EQ(f.controls.GetText(IDC_SCAL_RANGE), lower + L" to " + upper);
    ASSERT_NE(f.rig.Settings()->GetScaleLimitTexts(stChannelPos{0, 0, 0}, upper, lower), 0);
    f.page->OnControlFocus(IDC_SCAL_SCALED_UPPER);
    EXPECT_EQ(f.controls.GetText(IDC_SCAL_RANGE), lower + L" to " + upper);
    f.page->OnControlFocus(IDC_SCAL_UNIT);
    EXPECT_EQ(f.controls.GetText(IDC_SCAL_RANGE), L"----");
    // Formatting with the page's own decimal index makes the typed text parse back to 12345
    // whatever index the channel opened with.
    const int decimals = f.page->m_current.decimals;
    f.controls.SetText(IDC_SCAL_SCALED_UPPER, FormatScaledValue(12345, decimals));
    f.page->OnCommand(IDC_SCAL_SCALED_UPPER);
    EXPECT_EQ(f.page->m_current.scaleHigh, 12345);
    // Each entry of this list shows the upper scaled value at one decimal index; entry 4 has no
    // decimals, so +12345 proves the list was rebuilt from the typed value.
    EXPECT_EQ(f.controls.GetComboItemText(IDC_SCAL_EXP, 4), L"+12345");
    f.controls.SetText(IDC_SCAL_SCALED_LOWER, L"no number");
    f.page->OnCommand(IDC_SCAL_SCALED_LOWER);  // kept as it was
    f.controls.SetText(IDC_SCAL_INPUT_UPPER, L"2");
    f.page->OnCommand(IDC_SCAL_INPUT_UPPER);
    EXPECT_EQ(f.page->m_current.inputHigh, 4000);
    EXPECT_TRUE(f.rig.Lines().empty());
}

// Get takes a temperature channel's newest sample within the unit's range; a burnout is reported.
TEST(ScalingPage, GetTakesATemperatureSampleWithinItsRangeAndReportsABurnout) {
    // The result is 1 for a sample that can be taken, 0 for one outside the unit's range and -1
    // for a burnout.
    struct Case {
        int32_t raw;
        int unit;
        int taken;
    };
    // Both burnout values also lie above their unit's range, since 25000 is already refused for
    // unit 1 and 30001 for unit 2. The burnout test therefore has to come before the range test,
    // or they would give 0.
    for (const Case& c : {Case{32765, 1, -1},
                          Case{0x7FFFFFFD, 2, -1},
                          Case{25000, 2, 1},
                          Case{25000, 1, 0},
                          Case{20000, 1, 1},
                          Case{-2000, 1, 1},
                          Case{-2001, 2, 0},
                          Case{30001, 2, 0}})
        EXPECT_EQ(MeasuredTemperatureSample(c.raw, c.unit), c.taken) << c.raw << " unit " << c.unit;
}

}  // namespace
}  // namespace kx::test
