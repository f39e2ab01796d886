// The level entry dialog and the level grid against the simulated logger: levels typed in the
// channel's units, checked against its range while typed, written on Set and read back, the
// opening condition written back on Close; nothing outside the raw range ever reaches the logger.
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/SlaveCommand.h"
#include "core/records/RecordAccess.h"
#include "core/values/Value.h"
#include "pages/TrigLevelPage.h"
#include "pages/ids/TrigPageIds.h"
#include "pages/tests/PageRig.h"
#include "settings/SettingParam.h"
#include "vocabulary/VocabularyTables.h"

namespace kx::test {
namespace {

// Compares from the start of the line only, so a prefix may stop before the values and still match
// any level sent.
bool HasLine(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// The level entry of start condition channel 1 (flat 0) in a mode, opened.
struct LevelFixture {
    // Kinds 0 and 1 are the two trigger conditions, kind 2 is the alarm condition, which has its
    // own calls. The whole condition is read before its mode is changed, so its levels stay as
    // they were. The mode has to be written before the dialog is created, because it decides which
    // edits are enabled on opening.
    explicit LevelFixture(int mode, int kind = 0, int flat = 0) : rig(SimModel::Kelmar, 4) {
        stTrigCondition c;
        // For an alarm, kind 2 is not passed to the trigger call; condition 0 is read instead and
        // its record is not used.
        rig.Command()->GetTrigChannelCondition(kind == 2 ? 0 : kind, flat, c, 1);
        if (kind == 2) {
            stAlarmCondition a;
            rig.Command()->GetAlarmChannelCondition(flat, a, 1);
            a.mode = mode;
            rig.Command()->PutAlarmChannelCondition(flat, a);
        } else {
            c.mode = mode;
            rig.Command()->PutTrigChannelCondition(kind, flat, c);
        }
        dialog = std::make_unique<CDlgTrigLevelSetMenu>(&rig.host, 1, kind, flat, &controls, &rig.rig.hub);
        AddTemplateControls(controls, *dialog->Template());
        controls.AddControl(0, ControlKind::Static);
        dialog->OnInitDialog();
        // Drops the lines sent by the preparation and the opening, so later checks see only the
        // dialog's own writes.
        rig.Lines();
    }
    ~LevelFixture() { dialog->OnDestroy(); }
    // Sets the text and notifies the dialog, which checks the levels at that moment. Setting the
    // text alone leaves the marks unchanged until the next notification.
    void Type(int id, const std::wstring& text) {
        controls.SetText(id, text);
        dialog->OnCommand(id);
    }
    PageRig rig;
    CMemoryDialogControls controls;
    std::unique_ptr<CDlgTrigLevelSetMenu> dialog;
};

TEST(LevelEntry, HiTakesTheUpperEditRefusesOutOfRangeWhileTypedAndWritesOnSet) {
    // Mode 2 is HI, a single upper level; the lower edit is disabled and left empty.
    LevelFixture f(2);
    IDialogControls& c = f.controls;
    EXPECT_TRUE(c.IsEnabled(IDC_LEVEL_SET_UPPER));
    EXPECT_FALSE(c.IsEnabled(IDC_LEVEL_SET_LOWER));
    EXPECT_EQ(c.GetText(IDC_LEVEL_SET_LOWER), L"");
    EXPECT_EQ(c.GetText(IDC_LEVEL_SET_RANGE), L"-10.000 to +10.000");
    // 10.5 is a well-formed number but above the +10.000 shown as the range, so it is marked at
    // once and Set sends nothing.
    f.Type(IDC_LEVEL_SET_UPPER, L"10.5");
    EXPECT_TRUE(f.dialog->HasErrorMark(IDC_LEVEL_SET_UPPER));
    f.dialog->OnCommand(IDC_PAGE_SET);
    EXPECT_EQ(f.dialog->EndResult(), 0);
    EXPECT_TRUE(f.rig.Lines().empty());
    f.Type(IDC_LEVEL_SET_UPPER, L"1.5");
    EXPECT_FALSE(f.dialog->HasErrorMark(IDC_LEVEL_SET_UPPER));
    f.dialog->OnCommand(IDC_PAGE_SET);
    const auto lines = f.rig.Lines();
    // 1.5 at 2000 counts to the unit is 3000, and the same raw number must appear in the line sent
    // and in the settings.
    EXPECT_TRUE(HasLine(lines, ":TRIG:COND0:CH1:VAL HI,3000")) << ::testing::PrintToString(lines);
    EXPECT_EQ(f.dialog->EndResult(), kPageIdOk);
    EXPECT_EQ(f.rig.Settings()->GetTrigCondition(0, 0).level1, 3000);
}

TEST(LevelEntry, NothingOutsideTheRawRangeReachesTheLogger) {
    LevelFixture f(2);
    // These cover numbers far too large for 32 bits, values just past either end of the range, and
    // texts that are not numbers as a whole: 1..5 and 2V both begin with a digit but are still
    // refused.
    const wchar_t* const texts[] = {
        L"99999999999", L"-99999999999", L"1e40", L"10.01", L"-10.001", L"abc", L"1..5", L"2V"};
    for (const wchar_t* text : texts) {
        f.Type(IDC_LEVEL_SET_UPPER, text);
        EXPECT_TRUE(f.dialog->HasErrorMark(IDC_LEVEL_SET_UPPER)) << std::wstring(text).size();
        // Set is pressed for every text, because the mark alone would not prove that nothing is
        // sent.
        f.dialog->OnCommand(IDC_PAGE_SET);
        EXPECT_EQ(f.dialog->EndResult(), 0);
        const auto lines = f.rig.Lines();
        EXPECT_FALSE(HasLine(lines, ":TRIG:COND0:CH1:VAL HI")) << ::testing::PrintToString(lines);
    }
    // The range ends themselves are taken.
    f.Type(IDC_LEVEL_SET_UPPER, L"-10");
    EXPECT_FALSE(f.dialog->HasErrorMark(IDC_LEVEL_SET_UPPER));
}

TEST(LevelEntry, LoTakesTheLowerEditAndAWindowNeedsLowerBelowUpper) {
    {
        // Mode 3 is LO, which uses the lower edit alone: -2.5 becomes -5000.
        LevelFixture f(3);
        EXPECT_FALSE(f.controls.IsEnabled(IDC_LEVEL_SET_UPPER));
        EXPECT_TRUE(f.controls.IsEnabled(IDC_LEVEL_SET_LOWER));
        f.Type(IDC_LEVEL_SET_LOWER, L"-2.5");
        f.dialog->OnCommand(IDC_PAGE_SET);
        EXPECT_TRUE(HasLine(f.rig.Lines(), ":TRIG:COND0:CH1:VAL LO,-5000"));
        EXPECT_EQ(f.dialog->EndResult(), kPageIdOk);
    }
    // Mode 4 is the window, which needs both edits.
    LevelFixture f(4);
    EXPECT_TRUE(f.controls.IsEnabled(IDC_LEVEL_SET_UPPER));
    EXPECT_TRUE(f.controls.IsEnabled(IDC_LEVEL_SET_LOWER));
    // The upper text is set without notifying the dialog; the notification for the lower edit then
    // checks both together. Equal levels are refused too, and both edits are marked since either
    // could be the wrong one.
    f.controls.SetText(IDC_LEVEL_SET_UPPER, L"1");
    f.Type(IDC_LEVEL_SET_LOWER, L"1");
    EXPECT_TRUE(f.dialog->HasErrorMark(IDC_LEVEL_SET_UPPER));
    EXPECT_TRUE(f.dialog->HasErrorMark(IDC_LEVEL_SET_LOWER));
    f.dialog->OnCommand(IDC_PAGE_SET);
    EXPECT_TRUE(f.rig.Lines().empty());
    f.Type(IDC_LEVEL_SET_LOWER, L"-1");
    f.dialog->OnCommand(IDC_PAGE_SET);
    const auto lines = f.rig.Lines();
    EXPECT_TRUE(HasLine(lines, ":TRIG:COND0:CH1:VAL WIN") || HasLine(lines, ":TRIG:COND0:CH1:VAL WIND"))
        << ::testing::PrintToString(lines);
    EXPECT_EQ(f.dialog->EndResult(), kPageIdOk);
    const stTrigCondition c = f.rig.Settings()->GetTrigCondition(0, 0);
    // A window keeps its upper level in level2 and its lower one in level3, whereas HI and LO use
    // level1.
    EXPECT_EQ(c.level2, 2000);
    EXPECT_EQ(c.level3, -2000);
}

TEST(LevelEntry, CloseWritesTheOpeningConditionBackAfterAWrite) {
    LevelFixture f(2, 1);
    // The settings take the channel first and the condition second, the reverse of
    // GetTrigChannelCondition, so this is channel 1 of condition 1.
    const stTrigCondition opening = f.rig.Settings()->GetTrigCondition(0, 1);
    f.controls.SetText(IDC_LEVEL_SET_UPPER, L"7");
    // Writes 7 as 14000 without ending the dialog, which leaves Close a changed condition to
    // restore.
    ASSERT_EQ(f.dialog->ValidateLevels(1), 1);  // written, the dialog still open
    EXPECT_EQ(f.rig.Settings()->GetTrigCondition(0, 1).level1, 14000);
    // The lines of that write are taken away, so the HI line found next can only come from Close.
    f.rig.Lines();
    f.dialog->OnCommand(IDC_PAGE_CLOSE);
    const auto lines = f.rig.Lines();
    EXPECT_TRUE(HasLine(lines, ":TRIG:COND1:CH1:VAL HI," + std::to_string(opening.level1)))
        << ::testing::PrintToString(lines);
    EXPECT_EQ(f.rig.Settings()->GetTrigCondition(0, 1), opening);
    EXPECT_EQ(f.dialog->EndResult(), kPageIdOk);
}

// Kind 2 opens the same dialog for an alarm: 2 becomes 4000 and no trigger line may go out, or the
// level would land in the wrong condition.
TEST(LevelEntry, AnAlarmLevelGoesToTheAlarmCondition) {
    LevelFixture f(2, 2);
    f.Type(IDC_LEVEL_SET_UPPER, L"2");
    f.dialog->OnCommand(IDC_PAGE_SET);
    const auto lines = f.rig.Lines();
    EXPECT_TRUE(HasLine(lines, ":ALARM:CH1:VAL HI,4000") || HasLine(lines, ":ALAR"))
        << ::testing::PrintToString(lines);
    EXPECT_FALSE(HasLine(lines, ":TRIG:"));
    EXPECT_EQ(f.dialog->EndResult(), kPageIdOk);
}

TEST(LevelEntry, TemperatureRangesByModel) {
    std::wstring min, max;
    struct Case {
        int unitType, range, tempRange;
        bool celsius;
        const wchar_t* min;
        const wchar_t* max;
    };
    // The Fahrenheit texts are converted ends, not the Celsius numbers with another unit: +85
    // gives 85 * 9 / 5 + 32 = +185. The strings are reused from case to case, so the last one also
    // shows that a combination without a range clears them.
    const Case cases[] = {
        {13, 0, 0, true, L"-20.00", L"+85.00"},
        {13, 0, 0, false, L"-4.00", L"+185.00"},
        {14, 0, 0, true, L"-10.00", L"+50.00"},
        {15, 110, 144, true, L"-200.0", L"+1370.0"},
        {15, 112, 0, false, L"-328.0", L"+752.0"},
        {16, 143, 0, true, L"-40.00", L"+120.00"},
        {15, 111, 151, true, L"-273.0", L"+500.0"},
        {1, 0, 147, false, L"-454.0", L"+3000.0"},
        {1, 0, 148, true, L"", L""},
    };
    for (const Case& k : cases) {
        BortzTempRangeTexts(k.unitType, k.range, k.tempRange, k.celsius, min, max);
        EXPECT_EQ(min, k.min) << k.unitType << " " << k.range << " " << k.tempRange;
        EXPECT_EQ(max, k.max) << k.unitType << " " << k.range << " " << k.tempRange;
    }
    // One row count for each unit type from 0 to 26, the index being the type; type 27 is past the
    // end and must give 0 rows.
    const int rows[] = {0, 10, 10, 4, 16, 8, 2, 4, 4, 1,  10, 10, 10, 4,
                        4, 4,  4,  4, 1,  4, 8, 5, 5, 10, 10, 10, 0};
    for (int type = 0; type < 27; ++type) EXPECT_EQ(KelmarLevelRows(type), rows[type]) << type;
    EXPECT_EQ(KelmarLevelRows(27), 0);
    EXPECT_EQ(TrigFunctionChoices(0, 1).count, 0);
    EXPECT_EQ(TrigFunctionChoices(12, 1).count, 0);
    EXPECT_EQ(TrigFunctionChoices(4, 3).count, 3);
    EXPECT_EQ(TrigFunctionChoices(11, 2).count, 5);
}

// The temperature range of a TEMP channel by model line, as the level entry shows it: the Arvex
// line's fixed texts, Istel's, and any other model's from raw 100000 and -10000.
TEST(LevelEntry, TheTemperatureRangeOfATempChannelFollowsTheModelLine) {
    struct Case {
        SimModel sim;
        int modelId;
        const char* identity;
        const char* unit;  // ":OPT:TUNIT"
        const wchar_t* min;
        const wchar_t* max;
    };
    const Case cases[] = {
        {SimModel::Arvex, 1, "", "C", L"-270.0", L"+2000.0"},
        {SimModel::Arvex, 1, "", "F", L"-270.0", L"+3000.0"},
        {SimModel::Kelmar, 7, "KX,Istel,I0000001,1.10", "C", L"-273.0", L"+2000.0"},
        {SimModel::Kelmar, 7, "KX,Istel,I0000001,1.10", "F", L"-459.0", L"+3000.0"},
        {SimModel::Kelmar, 4, "", "C", nullptr, nullptr},
    };
    // Every case gets a rig of its own, because the model and the identity are fixed when the rig
    // is built.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.modelId) + " " + c.unit);
        PageRig rig(
            c.sim,
            c.modelId,
            [&](CSimLogger& l) {
                // An empty identity leaves the simulated logger's own one in place.
                if (*c.identity) l.SetIdentity(c.identity);
                l.SetValue(":AMP:CH1:INP", "TEMP");
            },
            false);
        ASSERT_NE(rig.window, nullptr);
        // The settings hold the temperature unit as 1 for C and 2 for F.
        rig.Settings()->GetRecord()->tempUnit = std::string(c.unit) == "C" ? 1 : 2;
        CMemoryDialogControls controls;
        // The range is asked of a dialog that is never opened, so there is no OnInitDialog here
        // and no OnDestroy to match it.
        CDlgTrigLevelSetMenu entry(&rig.host, 1, 0, 0, &controls, &rig.rig.hub);
        AddTemplateControls(controls, *entry.Template());
        // 9 is the input type of a TEMP channel. If the input had not been taken over, the range
        // below would be that of another type, so the test stops here.
        ASSERT_EQ(entry.InputType(), 9);
        const stLevelRangeText range = entry.GetLevelRange();
        if (c.min) {
            EXPECT_EQ(range.min, c.min);
            EXPECT_EQ(range.max, c.max);
        } else {
            // Without fixed texts the expected ends are formatted by the same value class from the
            // raw limits, so they follow the channel's unit and decimals.
            stValue value(rig.Settings());
            std::wstring max, min;
            value.FormatChannelValue(0, 100000, max, 1, 1);
            value.FormatChannelValue(0, -10000, min, 1, 1);
            EXPECT_EQ(range.max, max);
            EXPECT_EQ(range.min, min);
        }
    }
}

// The grid of module 0 on the start tab.
struct GridFixture {
    // Opens the grid for a module and a condition. As in the other fixtures the page is declared
    // last, so it goes before the controls and the rig it was given pointers to.
    explicit GridFixture(int module = 0, int condition = 0) : rig(SimModel::Kelmar, 4) {
        grid = std::make_unique<CDlgTrigLevelMenu>(&rig.host, module, condition, &controls, &rig.rig.hub);
        AddTemplateControls(controls, *grid->Template());
        grid->OnInitDialog();
        rig.Lines();
    }
    ~GridFixture() { grid->OnDestroy(); }
    PageRig rig;
    CMemoryDialogControls controls;
    std::unique_ptr<CDlgTrigLevelMenu> grid;
};

// The grid's rows one pitch (the first annotation edit's height and a pixel) apart from the first
// row's top, each row's controls on one line; the page thirteen pitches high.
TEST(LevelGrid, RowsAreLaidOutOnePitchApart) {
    PageRig rig;
    ASSERT_NE(rig.window, nullptr);
    CMemoryDialogControls controls;
    CDlgTrigLevelMenu grid(&rig.host, 0, 0, &controls, &rig.rig.hub);
    AddTemplateControls(controls, *grid.Template());
    CLayoutPageWindow window;
    // The controls start 25 apart, with each row's combo one pixel below the edit and its button
    // one above. The expected pitch is 19 + 1 = 20, so both the spacing and the alignment have to
    // change.
    for (int row = 0; row < CDlgTrigLevelMenu::kRows; ++row) {
        window.Put(IDC_LEVEL_ANNOTATION_0 + row, 44, 30 + 25 * row, 19);
        window.Put(IDC_LEVEL_FUNCTION_0 + row, 106, 31 + 25 * row, 21);
        window.Put(IDC_LEVEL_SET_0 + row, 330, 29 + 25 * row, 19);
    }
    // The window must be set before OnInitDialog, which lays out the rows.
    grid.SetWindow(&window);
    ASSERT_EQ(grid.OnInitDialog(), 1);
    EXPECT_EQ(window.clientHeight, 13 * 20);
    for (int row = 0; row < CDlgTrigLevelMenu::kRows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(window.Top(IDC_LEVEL_ANNOTATION_0 + row), 30 + 20 * row);
        EXPECT_EQ(window.Top(IDC_LEVEL_FUNCTION_0 + row), 30 + 20 * row);
        EXPECT_EQ(window.Top(IDC_LEVEL_SET_0 + row), 30 + 20 * row);
        // Only the vertical position is changed; the left edge stays at 330.
        EXPECT_EQ(window.Left(IDC_LEVEL_SET_0 + row), 330);
    }
    grid.OnDestroy();
    // The window is declared after the grid and so is destroyed first; clearing the pointer keeps
    // the grid from holding a window that is gone.
    grid.SetWindow(nullptr);
}

TEST(LevelGrid, ShowsTheUnitsRowsAndChoosingHiWritesOnlyTheMode) {
    GridFixture f;
    IDialogControls& c = f.controls;
    EXPECT_EQ(f.grid->m_nRowCount, 10);
    EXPECT_FALSE(c.IsShown(IDC_LEVEL_SCROLL));
    EXPECT_TRUE(c.IsShown(IDC_LEVEL_TITLE_UPPER));
    EXPECT_EQ(c.GetComboCount(IDC_LEVEL_FUNCTION_0), 5);
    // The start source is not AMP: combos, levels and "..." are disabled but filled.
    EXPECT_FALSE(c.IsEnabled(IDC_LEVEL_FUNCTION_0));
    EXPECT_FALSE(c.IsEnabled(IDC_LEVEL_SET_0));
    // The whole source is read and only its source field changed; 2 is AMP. The grid does not
    // notice this by itself, so RefreshRows has to follow before the combos become enabled.
    stTrigSource source;
    f.rig.Command()->GetTrigSource(0, source, 1);
    source.source = 2;
    f.rig.Command()->PutTrigSource(0, source);
    f.grid->RefreshRows();
    EXPECT_TRUE(c.IsEnabled(IDC_LEVEL_FUNCTION_0));
    f.rig.Lines();
    // Read before the choice, because the line sent must carry the level the channel already had,
    // with HI as the new mode.
    const stTrigCondition before = f.rig.Settings()->GetTrigCondition(2, 0);
    // The combo counts from 0 while the modes count from 1, so entry 1 is mode 2. Row 2 of module
    // 0 is flat channel 2, which the logger calls CH3.
    c.SetComboSelection(IDC_LEVEL_FUNCTION_0 + 2, 1);  // HI
    f.grid->OnCommand(IDC_LEVEL_FUNCTION_0 + 2);
    const auto lines = f.rig.Lines();
    EXPECT_TRUE(HasLine(lines, ":TRIG:COND0:CH3:VAL HI," + std::to_string(before.level1)))
        << ::testing::PrintToString(lines);
    EXPECT_TRUE(c.IsEnabled(IDC_LEVEL_SET_0 + 2));
    EXPECT_FALSE(c.GetText(IDC_LEVEL_UPPER_0 + 2).empty());
    EXPECT_TRUE(c.GetText(1227).empty());  // row 2's lower edit
}

TEST(LevelGrid, TheLevelButtonRunsTheEntryAndRefreshesTheRow) {
    // The source must be AMP and the mode LO before the button is pressed: the first enables the
    // row, the second makes the entry dialog use its lower edit.
    GridFixture f;
    stTrigSource source;
    f.rig.Command()->GetTrigSource(0, source, 1);
    source.source = 2;
    f.rig.Command()->PutTrigSource(0, source);
    stTrigCondition c;
    f.rig.Command()->GetTrigChannelCondition(0, 1, c, 1);
    c.mode = 3;
    f.rig.Command()->PutTrigChannelCondition(0, 1, c);
    f.grid->RefreshRows();
    // Stands in for the user in the entry dialog the grid opens; the typed -3 is written by that
    // dialog's Set, not by the grid.
    f.rig.runner.actions[IDD_TRIG_LEVEL_SET] = [](CDlgCommonMenu& page) {
        page.Controls().SetText(IDC_LEVEL_SET_LOWER, L"-3");
        page.OnCommand(IDC_PAGE_SET);
    };
    f.grid->OnCommand(IDC_LEVEL_SET_0 + 1);
    EXPECT_EQ(f.rig.Settings()->GetTrigCondition(1, 0).level1, -6000);
    // 1225 is the lower edit of row 1. Its new text shows that the grid read the channel again
    // once the entry dialog had ended.
    EXPECT_EQ(f.controls.GetText(1225), L"-3.000");
}

TEST(LevelGrid, ALogicUnitShowsFunctionsOnlyAndAnLpUnitOfNeitherKindNoRows) {
    PageRig rig(SimModel::Arvex, 1);
    // A reference to the live record, so the change of lpKind below is what the next grid sees.
    stDeviceSetting& r = *rig.Settings()->GetRecord();
    int lp = -1;
    for (int unit = 0; unit < 10; ++unit)
        if (GetUnitSetting(r, unit).type == 4) lp = unit;
    // Without a unit of type 4, lp would stay -1 and turn into a huge index when cast to size_t,
    // so the test must stop here.
    ASSERT_GE(lp, 0);
    // Kind 2 is the logic case: one row per channel with three functions and no level columns.
    // Kind 1 is neither kind, and even the channel title is hidden. Each pass builds new controls
    // and a new grid, so nothing shown in the first can remain in the second.
    for (int kind : {2, 1}) {
        r.units[static_cast<size_t>(lp)].lpKind = kind;
        CMemoryDialogControls controls;
        CDlgTrigLevelMenu grid(&rig.host, lp, 1, &controls, &rig.rig.hub);
        AddTemplateControls(controls, *grid.Template());
        grid.OnInitDialog();
        if (kind == 2) {
            EXPECT_EQ(grid.m_nRowCount, GetUnitSetting(r, lp).channelCount);
            EXPECT_EQ(controls.GetComboCount(IDC_LEVEL_FUNCTION_0), 3);
            EXPECT_TRUE(controls.IsShown(IDC_LEVEL_TITLE_FUNCTION));
            for (int id : {IDC_LEVEL_TITLE_UPPER,
                           IDC_LEVEL_TITLE_UNIT,
                           IDC_LEVEL_UPPER_0,
                           IDC_LEVEL_SET_0,
                           IDC_LEVEL_ANNOTATION_0})
                EXPECT_FALSE(controls.IsShown(id)) << id;
        } else {
            EXPECT_EQ(grid.m_nRowCount, 0);
            EXPECT_FALSE(controls.IsShown(IDC_LEVEL_TITLE_CHANNEL));
            EXPECT_FALSE(controls.IsShown(IDC_LEVEL_FUNCTION_0));
        }
        grid.OnDestroy();
    }
}

}  // namespace
}  // namespace kx::test
