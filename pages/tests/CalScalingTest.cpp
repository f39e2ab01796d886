// The scaling page's special forms against the simulated logger: the charge form's integration,
// the TEDS form that never writes, and the bridge calibration pages, each reached from the amp
// page's row buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/SlaveCommand.h"
#include "pages/AmpChoiceTables.h"
#include "pages/AmpPage.h"
#include "pages/BridgeSettingsPage.h"
#include "pages/CalPage.h"
#include "pages/ScalingChaPage.h"
#include "pages/ids/AmpPageIds.h"
#include "pages/ids/BridgePageIds.h"
#include "pages/ids/TrigPageIds.h"
#include "pages/tests/PageRig.h"
#include "settings/SettingParam.h"

namespace kx::test {
namespace {

// Runs the pages over in-memory controls against a simulated logger and checks three things:
// control states, cached settings and the command lines sent. A page opened from the amp page is
// driven by a callback stored in rig.runner.actions under its template id, so the callback must be
// in place before the button's OnCommand. rig.Lines() hands over the lines sent since its previous
// call; tests therefore call it once to drop the opening traffic, and keep the result when several
// checks need the same lines. SentLine and CalSets then pick out the commands of interest.
bool SentLine(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// A Kelmar whose first module is a charge unit: channel 1 AC, 2 IEPE, 3 DC.
PageRig ChargeScalingRig() {
    // Channels count from 1 in the logger's commands and from 0 in stChannelPos and the settings,
    // so CH2 (IEPE) is channel 1 in the tests.
    return PageRig(SimModel::Kelmar, 4, [](CSimLogger& l) {
        l.SetValue(":INFO:TYP", "\"CHA,V\"");
        l.SetValue(":INFO:VER:MAIN", "\"1.60\"");
        l.SetValue(":AMP:CH1:INP", "AC");
        l.SetValue(":AMP:CH2:INP", "IEPE");
        l.SetValue(":AMP:CH3:INP", "DC");
    });
}

// The amp page of the rig's first module over memory controls.
struct AmpOver {
    // The template depends on the model, firmware version and unit type held in the settings, so
    // the rig must have read its logger first. The controls have to exist before OnInitDialog
    // fills them.
    explicit AmpOver(PageRig& rig) {
        CSettingParam* s = rig.Settings();
        const int unitType = GetUnitSetting(*s->GetRecord(), 0).type;
        AddTemplateControls(
            controls,
            AmpPageTemplate(AmpPageTemplateFor(s->GetModelId(), s->GetMainVersionNumber(), unitType)));
        controls.AddControl(0, ControlKind::Static);
        page = CreateAmpPage(s->GetModelId(), &rig.host, 0, &controls, &rig.rig.hub);
        page->OnInitDialog();
    }
    ~AmpOver() { page->OnDestroy(); }
    // Declared before page because the page is given a pointer to these controls: members are
    // destroyed in reverse order, so the page goes first.
    CMemoryDialogControls controls;
    std::unique_ptr<CDlgAmpMenu> page;
};

// The integration combo itself is not in this list; it has to stay usable so that the user can
// switch back to acceleration.
constexpr int kLockedByIntegration[] = {
    IDC_SCAL_INPUT_UPPER, IDC_SCAL_INPUT_LOWER, IDC_SCAL_SCALED_UPPER, IDC_SCAL_SCALED_LOWER, IDC_SCAL_UNIT};

TEST(ScalingChaPage, IntegrationIsWrittenAtOnceAndLocksTheValuesWhileTheLoggerIntegrates) {
    // The combo rows follow this list: row 0 is code 1 (ACCE), row 1 is code 2 (VELO) and row 2 is
    // code 3 (DISPL). A model with an empty list has no integration to offer.
    EXPECT_EQ(IntegrationChoices(4), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(IntegrationChoices(7).empty());
    PageRig rig = ChargeScalingRig();
    ASSERT_NE(rig.window, nullptr);
    CMemoryDialogControls c;
    // The page is built before its controls are filled, because the page itself names the
    // template; the controls need to be complete only by OnInitDialog.
    CDlgScalingChaMenu page(&rig.host, 0, stChannelPos{0, 1, 0}, &c, &rig.rig.hub);
    AddTemplateControls(c, *page.Template());
    c.AddControl(0, ControlKind::Static);
    ASSERT_EQ(page.OnInitDialog(), 1);
    EXPECT_TRUE(c.IsShown(IDC_SCAL_INTEG));
    ASSERT_EQ(c.GetComboCount(IDC_SCAL_INTEG), 3);
    EXPECT_EQ(c.GetComboSelection(IDC_SCAL_INTEG), 0);  // acceleration
    for (int id : kLockedByIntegration) EXPECT_TRUE(c.IsEnabled(id)) << id;
    rig.Lines();
    // Velocity: sent at once, the fields locked as soon as the logger reports it.
    c.SetComboSelection(IDC_SCAL_INTEG, 1);
    page.OnCommand(IDC_SCAL_INTEG);
    auto lines = rig.Lines();
    EXPECT_TRUE(SentLine(lines, ":SCAL:CH2:INTEG VELO")) << ::testing::PrintToString(lines);
    // The blank at the end of the prefix restricts the match to the set command; a query would
    // have a question mark there.
    EXPECT_FALSE(SentLine(lines, ":SCAL:CH2:SET "));  // the value fields are not written
    // Nothing refreshes the page between the command and this check, so the lock has to happen
    // within the same OnCommand.
    for (int id : kLockedByIntegration) EXPECT_FALSE(c.IsEnabled(id)) << id;
    // Back to acceleration: editable again.
    c.SetComboSelection(IDC_SCAL_INTEG, 0);
    page.OnCommand(IDC_SCAL_INTEG);
    EXPECT_TRUE(SentLine(rig.Lines(), ":SCAL:CH2:INTEG ACCE"));
    for (int id : kLockedByIntegration) EXPECT_TRUE(c.IsEnabled(id)) << id;
    page.OnDestroy();

    // A DC channel of the charge unit has no integration: the plain scaling page.
    CMemoryDialogControls dc;
    // Same class and same logger as above; the channel's DC input alone makes the difference. It
    // gets its own controls so that no state of the first page shows through.
    CDlgScalingChaMenu plain(&rig.host, 0, stChannelPos{0, 2, 0}, &dc, &rig.rig.hub);
    AddTemplateControls(dc, *plain.Template());
    dc.AddControl(0, ControlKind::Static);
    ASSERT_EQ(plain.OnInitDialog(), 1);
    EXPECT_FALSE(dc.IsShown(IDC_SCAL_INTEG));
    EXPECT_FALSE(dc.IsShown(IDC_SCAL_INTEG_LABEL));
    EXPECT_TRUE(dc.IsEnabled(IDC_SCAL_INPUT_UPPER));
    plain.OnDestroy();
}

TEST(ScalingChaPage, TheAmpPagesScalingButtonOfAChargeRowOpensItAndTheRowFollows) {
    PageRig rig = ChargeScalingRig();
    ASSERT_NE(rig.window, nullptr);
    AmpOver amp(rig);
    bool sawIntegration = false;
    // OnCommand of the scaling button runs this callback before it returns. The flag starts false,
    // so a page that never opened fails the check too.
    rig.runner.actions[IDD_SCALING_MENU] = [&](CDlgCommonMenu& page) {
        sawIntegration = page.Controls().IsShown(IDC_SCAL_INTEG);
        page.Controls().SetComboSelection(IDC_SCAL_INTEG, 2);  // displacement
        page.OnCommand(IDC_SCAL_INTEG);
        page.OnCommand(IDC_PAGE_CLOSE);
    };
    rig.Lines();
    amp.page->OnCommand(IDC_AMP_SCALING_0 + 1);
    // Stops the test here if no page ran, since back() on an empty vector is undefined.
    ASSERT_FALSE(rig.runner.runs.empty());
    EXPECT_EQ(rig.runner.runs.back(), IDD_SCALING_MENU);
    EXPECT_TRUE(sawIntegration);
    const auto lines = rig.Lines();
    EXPECT_TRUE(SentLine(lines, ":SCAL:CH2:INTEG DISPL")) << ::testing::PrintToString(lines);
    // Close of any form re-reads the row's span and conditions.
    EXPECT_TRUE(SentLine(lines, ":SPAN:CH2:"));
    // Block 1 is CH2, and 3 is the code of combo row 2, displacement: the choice reached the
    // cached settings as well as the logger.
    EXPECT_EQ(rig.Settings()->GetScalingBlock(1)->flag, 3);
}

TEST(ScalingTedsPage, AStrainChannelScaledByItsTedsSensorIsShownReadOnlyAndNeverWritten) {
    PageRig rig(SimModel::Kelmar, 4, {}, false);
    CSettingParam* s = rig.Settings();
    // The unit type, input type and flag are written straight into the cached settings, without
    // any command to the logger, so they must be set before the amp page is created from them.
    s->GetRecord()->units[0].type = 8;
    s->SetInputTypeAt(0, 0, 16);
    // With 1 the scaling form opens read-only. The calibration test below uses the same unit and
    // input type with 0 and finds the sensor button enabled.
    s->ChannelFlagRef(0) = 1;
    CMemoryDialogControls controls;
    AddTemplateControls(controls, AmpPageTemplate(IDD_AMP_MENU_BRIDGE));
    controls.AddControl(0, ControlKind::Static);
    auto amp = CreateAmpPage(4, &rig.host, 0, &controls, &rig.rig.hub);
    ASSERT_NE(amp, nullptr);
    amp->OnInitDialog();
    // Collects whichever of the five controls are enabled, so one comparison proves both that
    // Close works and that the other four are locked.
    std::vector<int> enabled;
    rig.runner.actions[IDD_SCALING_MENU] = [&](CDlgCommonMenu& page) {
        for (int id :
             {IDC_SCAL_INPUT_UPPER, IDC_SCAL_SCALED_UPPER, IDC_SCAL_UNIT, IDC_PAGE_SET, IDC_PAGE_CLOSE})
            if (page.Controls().IsEnabled(id)) enabled.push_back(id);
        page.OnCommand(IDC_PAGE_SET);  // disabled in the window; sends nothing even if it came
        page.OnCommand(IDC_PAGE_CLOSE);
    };
    rig.Lines();
    amp->OnCommand(IDC_AMP_SCALING_0);
    ASSERT_FALSE(rig.runner.runs.empty());
    EXPECT_EQ(rig.runner.runs.back(), IDD_SCALING_MENU);
    EXPECT_EQ(enabled, (std::vector<int>{IDC_PAGE_CLOSE}));
    // The prefix covers queries as well as sets: from the button press to the close no scaling
    // command of any kind goes out.
    EXPECT_FALSE(SentLine(rig.Lines(), ":SCAL:"));
    amp->OnDestroy();
}

// The set lines of the calibration commands, in order.
std::vector<std::string> CalSets(const std::vector<std::string>& lines) {
    // Each key ends in a blank, which leaves out the queries. The text before the key is cut,
    // colon included, so a line ending in ":CFAC 125.0000" is kept as "CFAC 125.0000".
    std::vector<std::string> sets;
    for (const std::string& l : lines)
        for (const char* key : {":CAL ", ":RATEDCAPA ", ":RATEDOUT ", ":CFAC ", ":RATEDUNIT "})
            if (l.find(key) != std::string::npos) sets.push_back(l.substr(l.find(key) + 1));
    return sets;
}

TEST(CalPage, TheSensorButtonOfAStrainRowOpensTheCalibrationInputAndSetReadsItBack) {
    PageRig rig(
        SimModel::Kelmar, 4, [](CSimLogger& l) { l.SetValue(":INFO:VER:MAIN", "\"1.60\""); }, false);
    CSettingParam* s = rig.Settings();
    s->GetRecord()->units[0].type = 8;
    s->SetInputTypeAt(0, 0, 16);
    s->ChannelFlagRef(0) = 0;
    CMemoryDialogControls controls;
    AddTemplateControls(controls, AmpPageTemplate(IDD_AMP_MENU_BRIDGE));
    controls.AddControl(0, ControlKind::Static);
    auto amp = CreateAmpPage(4, &rig.host, 0, &controls, &rig.rig.hub);
    ASSERT_NE(amp, nullptr);
    amp->OnInitDialog();
    ASSERT_TRUE(controls.IsEnabled(IDC_AMP_SENSOR_0));
    std::vector<std::string> refusedLines;
    bool openedAsCalibration = false;
    rig.runner.actions[IDD_SCALING_MENU] = [&](CDlgCommonMenu& page) {
        IDialogControls& c = page.Controls();
        // The KelmarPlus page derives from CDlgCalMenu, so the first cast would accept it too; the
        // second cast rules it out.
        openedAsCalibration = dynamic_cast<CDlgCalMenu*>(&page) != nullptr &&
                              dynamic_cast<CDlgCalMenuKelmarPlus*>(&page) == nullptr;
        EXPECT_TRUE(c.IsShown(IDC_CAL_INPUT_UNIT));
        EXPECT_FALSE(c.IsShown(IDC_SCAL_SCALED_UPPER));
        // Texts that are no number, or a factor below 0.0100: marked, nothing sent.
        rig.Lines();
        // The 2.5 of the last pair is accepted further down, so there it is the input of 100000
        // that is refused. The first element spells out std::pair to fix the type for the bare
        // braces after it.
        for (auto [input, factor] : {std::pair{L"abc", L"2.5"}, {L"2000", L"0.0099"}, {L"100000", L"2.5"}}) {
            c.SetText(IDC_SCAL_INPUT_UPPER, input);
            c.SetText(IDC_SCAL_INPUT_LOWER, factor);
            page.OnCommand(IDC_PAGE_SET);
            // A result of 0 means the page has not ended, which is why the loop can go on typing
            // into the same page.
            EXPECT_EQ(page.EndResult(), 0) << input << " " << factor;
        }
        // Read before the valid values are set; otherwise their commands would be mixed with those
        // of the refused entries.
        refusedLines = CalSets(rig.Lines());
        EXPECT_TRUE(page.HasErrorMark(IDC_SCAL_INPUT_UPPER));
        // Trailing blanks of the unit compare equal with the logger's text.
        c.SetText(IDC_SCAL_INPUT_UPPER, L"2000");
        c.SetText(IDC_SCAL_INPUT_LOWER, L"2.5");
        c.SetText(IDC_SCAL_UNIT, L"kN  ");
        page.OnCommand(IDC_PAGE_SET);
    };
    rig.Lines();
    amp->OnCommand(IDC_AMP_SENSOR_0);
    ASSERT_FALSE(rig.runner.runs.empty());
    EXPECT_EQ(rig.runner.runs.back(), IDD_SCALING_MENU);
    EXPECT_TRUE(openedAsCalibration);
    EXPECT_TRUE(refusedLines.empty()) << ::testing::PrintToString(refusedLines);
    stBridgeCalcInput kept;
    rig.Command()->GetAmpCal(0, kept, 1);
    EXPECT_EQ(kept.value, 2000);
    // The factor is held in ten-thousandths: 2.5 becomes 25000.
    EXPECT_EQ(kept.coefficient, 25000);
    EXPECT_EQ(kept.unitText, L"kN");
    amp->OnDestroy();
}

// The rated sensor page of a KelmarPlus strain channel over memory controls.
struct RatedFixture {
    RatedFixture() : rig(SimModel::KelmarPlus, 4) {
        page = CreateCalMenu(stChannelPos{0, 0, 0}, 8, &rig.host, &controls, &rig.rig.hub);
        // EXPECT is used because the ASSERT macros return from the function and cannot be used in
        // a constructor; the set-up goes on after a failure.
        EXPECT_NE(dynamic_cast<CDlgCalMenuKelmarPlus*>(page.get()), nullptr);
        AddTemplateControls(controls, *page->Template());
        controls.AddControl(0, ControlKind::Static);
        EXPECT_EQ(page->OnInitDialog(), 1);
        rig.Lines();
    }
    ~RatedFixture() { page->OnDestroy(); }
    // What the user types: the text, then the field's change.
    void Type(int id, const std::wstring& text) {
        controls.SetText(id, text);
        page->OnCommand(id);
    }
    CDlgCalMenuKelmarPlus& Rated() { return *dynamic_cast<CDlgCalMenuKelmarPlus*>(page.get()); }
    // The order matters: the page uses the rig and the controls, so it is declared last and
    // destroyed first.
    PageRig rig;
    CMemoryDialogControls controls;
    std::unique_ptr<CDlgCalMenu> page;
};

TEST(CalPageKelmarPlus, CapacityOutputAndFactorStayConsistentAndSetSendsTheDerivedFieldLast) {
    {
        // Capacity typed: the factor follows (capacity / output) and goes after the output.
        RatedFixture f;
        EXPECT_EQ(f.controls.GetText(IDC_CAL_CAPACITY), L"+10.00");
        EXPECT_EQ(f.controls.GetText(IDC_SCAL_INPUT_UPPER), L"+2.000");
        f.Type(IDC_CAL_CAPACITY, L"250.00");
        // 250.00 / 2.000 = 125. The output keeps its opening value and the factor is the field
        // that gives way.
        EXPECT_EQ(f.controls.GetText(IDC_SCAL_INPUT_LOWER), L"+125.0000");
        // m_nDerived tells which field was calculated from the other two: 1 for the factor, 0 for
        // the output.
        EXPECT_EQ(f.Rated().m_nDerived, 1);
        f.page->OnCommand(IDC_PAGE_SET);
        EXPECT_EQ(f.page->EndResult(), kPageIdOk);
        const auto sets = CalSets(f.rig.Lines());
        // The output goes out before the factor and once more after it, which makes five lines
        // here against four when the output is the derived field.
        ASSERT_EQ(sets.size(), 5u) << ::testing::PrintToString(sets);
        // The capacity is sent as its digits and the number of decimals: 250.00 is 25000 with 2.
        EXPECT_EQ(sets[0], "RATEDCAPA 25000,2");
        EXPECT_EQ(sets[1].rfind("RATEDOUT 2000,1", 0), 0u);
        EXPECT_EQ(sets[2].rfind("CFAC 125.0000", 0), 0u);
        EXPECT_EQ(sets[3].rfind("RATEDOUT 2000,1", 0), 0u);
        EXPECT_EQ(sets[4].rfind("RATEDUNIT", 0), 0u);
        EXPECT_EQ(f.rig.Settings()->GetSensorRecord(0)->GetRated().coefficient, 1250000);
    }
    {
        // Factor typed: the output follows (capacity / factor), an output of 1 goes first and the
        // logger derives it.
        RatedFixture f;
        f.Type(IDC_CAL_CAPACITY, L"500.00");
        f.Type(IDC_SCAL_INPUT_LOWER, L"125.0000");
        // Typing the capacity first makes the factor 500 / 2 = 250; typing the factor then turns
        // the calculation round, and the output becomes 500 / 125 = 4.
        EXPECT_EQ(f.controls.GetText(IDC_SCAL_INPUT_UPPER), L"+4.000");
        // Texts the page writes carry a plus sign, so the missing sign shows that the typed text
        // was left alone.
        EXPECT_EQ(f.controls.GetText(IDC_SCAL_INPUT_LOWER), L"125.0000");  // not recomputed
        EXPECT_EQ(f.Rated().m_nDerived, 0);
        f.page->OnCommand(IDC_PAGE_SET);
        EXPECT_EQ(f.page->EndResult(), kPageIdOk);
        const auto sets = CalSets(f.rig.Lines());
        ASSERT_EQ(sets.size(), 4u) << ::testing::PrintToString(sets);
        EXPECT_EQ(sets[0], "RATEDCAPA 50000,2");
        EXPECT_EQ(sets[1].rfind("RATEDOUT 1000,1", 0), 0u);
        EXPECT_EQ(sets[2].rfind("CFAC 125.0000", 0), 0u);
        // The output is held in thousandths. The line sent said 1000, so the 4000 (4.000 = 500 /
        // 125) is not simply an echo of it.
        EXPECT_EQ(f.rig.Settings()->GetSensorRecord(0)->GetRated().ratedOutput, 4000);
    }
    {
        // The capacity's decimal point moved: 500.00 becomes 5000.0 and the factor follows.
        RatedFixture f;
        f.Type(IDC_CAL_CAPACITY, L"500.00");
        f.controls.SetComboSelection(IDC_CAL_CAPACITY_EXP, 3);
        f.page->OnCommand(IDC_CAL_CAPACITY_EXP);
        // The digits 50000 stay and only the point moves, from two decimals to one. The factor is
        // then 5000.0 / 2.000 = 2500.
        EXPECT_EQ(f.controls.GetText(IDC_CAL_CAPACITY), L"+5000.0");
        EXPECT_EQ(f.controls.GetText(IDC_SCAL_INPUT_LOWER), L"+2500.0000");
    }
}

TEST(CalPageKelmarPlus, AFactorOutOfRangeIsMarkedAndNothingIsSentAndCloseWritesTheOpeningValuesBack) {
    RatedFixture f;
    // The first value lies just below the lowest factor of 0.0100, the second is too large, and 0
    // could not serve as a divisor for the output.
    for (const wchar_t* factor : {L"0.0099", L"10000.0000", L"0"}) {
        f.Type(IDC_SCAL_INPUT_LOWER, factor);
        EXPECT_TRUE(f.page->HasErrorMark(IDC_SCAL_INPUT_LOWER)) << factor;
        f.page->OnCommand(IDC_PAGE_SET);
        EXPECT_EQ(f.page->EndResult(), 0);
    }
    // value_or(0) makes a factor that was never stored fail the comparison with 1.0.
    EXPECT_EQ(f.Rated().m_lastFactor.value_or(0), 1.0);  // a factor of 0 counts as 1
    EXPECT_TRUE(CalSets(f.rig.Lines()).empty());
    f.page->OnCommand(IDC_PAGE_CLOSE);
    const auto sets = CalSets(f.rig.Lines());
    ASSERT_EQ(sets.size(), 4u) << ::testing::PrintToString(sets);
    EXPECT_EQ(sets[0], "RATEDCAPA 1000,2");
    EXPECT_EQ(sets[1].rfind("RATEDOUT 2000,1", 0), 0u);
    // The factor goes back as a stored value: recalculating it from 10.00 and 2.000 would give 5.
    EXPECT_EQ(sets[2].rfind("CFAC 1.0000", 0), 0u);
    EXPECT_EQ(f.page->EndResult(), kPageIdCancel);
}

TEST(CalPage, OnlyTheKelmarHasACalibrationPage) {
    PageRig rig(SimModel::Fenzu, 11, {}, false);
    // The channel and unit type are those for which the KelmarPlus fixture gets a page, so the
    // model is what decides. RunCalPage reports the missing page as -1.
    EXPECT_EQ(CreateCalMenu(stChannelPos{0, 0, 0}, 8, &rig.host), nullptr);
    EXPECT_EQ(RunCalPage(&rig.host, &rig.rig.hub, stChannelPos{0, 0, 0}, 8), -1);
}

TEST(BridgeInputFromTheAmpPage, AStrainRowTurnedToASensorOpensTheInputPageAndIsReadAgain) {
    PageRig rig(SimModel::Kelmar, 4, {}, false);
    CSettingParam* s = rig.Settings();
    s->GetRecord()->units[0].type = 8;
    s->SetInputTypeAt(0, 0, 3);
    CMemoryDialogControls controls;
    AddTemplateControls(controls, AmpPageTemplate(IDD_AMP_MENU_BRIDGE));
    controls.AddControl(0, ControlKind::Static);
    auto amp = CreateAmpPage(4, &rig.host, 0, &controls, &rig.rig.hub);
    ASSERT_NE(amp, nullptr);
    amp->OnInitDialog();
    const CodeList inputs = AmpInputChoices(4, 8, false);
    // The combo is selected by row, not by code, so the row of code 16 has to be looked up in the
    // list of choices.
    const auto sensor = std::find(inputs.begin(), inputs.end(), 16);
    ASSERT_NE(sensor, inputs.end());
    rig.Lines();
    // The logger now says ON while the cached setting is forced to 0. The 1 expected later can
    // therefore come only from a fresh query, not from what was cached at the start.
    rig.logger->Logger()->SetValue(":AMP:CH1:ABAL", "ON");
    s->GetSensorRecord(0)->autoBalance = 0;
    controls.SetComboSelection(IDC_AMP_INPUT_0, static_cast<int>(sensor - inputs.begin()));
    amp->OnCommand(IDC_AMP_INPUT_0);
    ASSERT_FALSE(rig.runner.runs.empty());
    EXPECT_EQ(rig.runner.runs.back(), IDD_DCB_INPUT);
    const auto lines = rig.Lines();
    // Before the page: the strain channel's bridge settings asked of the logger and cached.
    for (const char* query : {":AMP:CH1:BTYPE?",
                              ":AMP:CH1:WIRE?",
                              ":AMP:CH1:ABAL?",
                              ":AMP:CH1:SHCAL?",
                              ":AMP:CH1:BPOW?",
                              ":AMP:CH1:BVOLT?",
                              ":AMP:CH1:CAL?",
                              ":AMP:CH1:POLA?"})
        EXPECT_TRUE(SentLine(lines, query)) << query << ::testing::PrintToString(lines);
    EXPECT_EQ(s->GetSensorRecord(0)->autoBalance, 1);
    // After the page: the channel's scaling, range and span come from the logger again.
    const auto page = std::find(lines.begin(), lines.end(), ":AMP:CH1:INP STRAINS");
    ASSERT_NE(page, lines.end()) << ::testing::PrintToString(lines);
    EXPECT_TRUE(SentLine(std::vector<std::string>(page, lines.end()), ":SCAL:CH1:FUNC?"));
    EXPECT_TRUE(SentLine(std::vector<std::string>(page, lines.end()), ":AMP:CH1:RANG?"));
    amp->OnDestroy();
}

// The bridge settings page from a strain row's Other button: a changed strain unit shows every row
// again, an unchanged one only the row's range, scaling, unit and sensor.
TEST(BridgeSettingsFromTheAmpPage, AStrainUnitChangeShowsEveryRowAgain) {
    PageRig rig(SimModel::Kelmar, 4, {}, false);
    CSettingParam* s = rig.Settings();
    s->GetRecord()->units[0].type = 8;
    for (int c = 0; c < 4; ++c) s->SetInputTypeAt(0, c, 15);
    CMemoryDialogControls controls;
    AddTemplateControls(controls, AmpPageTemplate(IDD_AMP_MENU_BRIDGE));
    controls.AddControl(0, ControlKind::Static);
    auto amp = CreateAmpPage(4, &rig.host, 0, &controls, &rig.rig.hub);
    ASSERT_NE(amp, nullptr);
    amp->OnInitDialog();
    auto changeUnit = [&](bool change) {
        // The inner callback copies the flag, because it runs later, when the parameter of the
        // outer lambda is gone.
        rig.runner.actions[IDD_DCB_MENU] = [change](CDlgCommonMenu& page) {
            auto& dcb = dynamic_cast<CDlgDcbMenu&>(page);
            const int held = dcb.GetUnitSettings()->GetRecord()->strainUnit;
            // Picks the other one of two units: row 1 when unit 1 is held, otherwise row 0. The
            // command that follows is issued in both cases, so the amp page has to react to a
            // changed value and not to the command alone.
            if (change) page.Controls().SetComboSelection(IDC_DCB_STRAIN_UNIT, held == 1 ? 1 : 0);
            page.OnCommand(IDC_DCB_STRAIN_UNIT);
        };
    };
    changeUnit(false);
    // An emptied combo serves as the marker: its count stays 0 until the page fills that row
    // again.
    controls.ClearCombo(IDC_AMP_INPUT_0 + 1);  // a mark on another row: left alone
    controls.ClearCombo(IDC_AMP_RANGE_0);
    amp->OnCommand(IDC_AMP_OTHER_0);
    EXPECT_EQ(rig.runner.runs.back(), IDD_DCB_MENU);
    EXPECT_EQ(controls.GetComboCount(IDC_AMP_INPUT_0 + 1), 0);
    EXPECT_GT(controls.GetComboCount(IDC_AMP_RANGE_0), 0) << "the row's range shown again";
    // Replaces the first callback. The input combo of the second row is still empty from above, so
    // finding it filled proves that the whole page was shown again.
    changeUnit(true);
    amp->OnCommand(IDC_AMP_OTHER_0);
    EXPECT_GT(controls.GetComboCount(IDC_AMP_INPUT_0 + 1), 0) << "every row shown again";
    amp->OnDestroy();
}

}  // namespace
}  // namespace kx::test
