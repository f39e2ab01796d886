// The module page of the Bortz family: its colour, span and scaling columns, the wait window of an
// input change, and the module kinds with settings of the whole module (the AC wiring, the
// acceleration module's detection kind, the light module's ALUX row), against the simulated logger.
#include <gtest/gtest.h>

#include <algorithm>

#include "pages/AcCo2Pages.h"
#include "pages/AutoZeroPage.h"
#include "pages/BortzModulePage.h"
#include "pages/ids/AmpPageIds.h"
#include "pages/ids/BridgePageIds.h"
#include "pages/ids/TrigPageIds.h"
#include "pages/tests/PageRig.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace kx::test {
namespace {

// A Bortz logger (its module commands) whose first module is made one of a kind with the inputs
// given to its first channels, in the cached settings and in the logger.
struct BortzKindRig {
    BortzKindRig(int unitType, std::vector<int> inputs) {
        CSettingParam* s = rig.Settings();
        s->GetRecord()->units[0].type = unitType;
        for (size_t c = 0; c < inputs.size(); ++c) {
            s->SetInputTypeAt(0, static_cast<int>(c), inputs[c]);
            rig.logger->Logger()->SetValue(":AMP:CH" + std::to_string(c + 1) + ":INP",
                                           FindTableRowById(inputs[c], InputTypeTable).token);
        }
        AddTemplateControls(controls, BortzModulePageTemplate());
        Make();
    }
    void Make() {
        page.reset();
        page = CreateModulePage(5, &rig.host, 0, &controls, &rig.rig.hub);
    }
    std::vector<std::string> Sets() {
        std::vector<std::string> sets;
        for (const std::string& l : rig.Lines())
            if (l.back() != '?') sets.push_back(l);
        return sets;
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& start) {
        return std::any_of(
            lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    }
    int IndexOfCode(int comboId, int code) const {
        for (int i = 0; i < controls.GetComboCount(comboId); ++i)
            if (page->m_items.CodeAt(comboId, i) == code) return i;
        return -1;
    }
    PageRig rig{SimModel::Kelmar, 5, [](CSimLogger& l) { l.SetIdentity("KX,Bortz,B0000001,1.30"); }, false};
    CMemoryDialogControls controls;
    std::unique_ptr<CDlgAmpMenuBortz> page;
};

// The AC module's wiring: combo 2130 shows the logger's, and the rows offer the inputs it allows;
// another wiring is written, the four channels' inputs are asked again and the page refilled.
TEST(BortzModuleKinds, TheAcWiringComboShowsAndWritesTheModulesWiring) {
    BortzKindRig t(kUnitAc, {37, 1, 37, 38});
    t.rig.logger->Logger()->SetValue(":AMP:CH1:CLAMPM", "AC1_3");
    ASSERT_EQ(t.page->OnInitDialog(), 1);
    EXPECT_TRUE(t.controls.IsShown(IDC_BORTZ_EXTRA));
    ASSERT_EQ(t.controls.GetComboCount(IDC_BORTZ_EXTRA), 3);
    EXPECT_EQ(t.page->GetExtraChoice(0), 2);                      // AC1_3
    EXPECT_EQ(t.controls.GetComboCount(IDC_AMP_INPUT_0 + 1), 1);  // OFF alone with one power channel
    EXPECT_EQ(t.controls.GetComboCount(IDC_AMP_INPUT_ALL), 1);    // the header: "All" alone
    // The power row's range offers only the range it has; the current row's the module's list.
    EXPECT_EQ(t.controls.GetComboCount(IDC_AMP_RANGE_0 + 3), 1);
    EXPECT_EQ(t.controls.GetComboCount(IDC_AMP_RANGE_0), 3);

    t.rig.Lines();
    t.controls.SetComboSelection(IDC_BORTZ_EXTRA, t.IndexOfCode(IDC_BORTZ_EXTRA, 1));  // AC1_2
    t.page->OnCommand(IDC_BORTZ_EXTRA);
    const std::vector<std::string> lines = t.rig.Lines();
    EXPECT_TRUE(BortzKindRig::Has(lines, ":AMP:CH1:CLAMPM AC1_2"));
    for (int ch = 1; ch <= 4; ++ch)
        EXPECT_TRUE(BortzKindRig::Has(lines, ":AMP:CH" + std::to_string(ch) + ":INP?")) << ch;
    EXPECT_EQ(t.controls.GetComboCount(IDC_AMP_INPUT_0 + 1), 3);  // OFF, POW, APOW
    EXPECT_EQ(t.page->GetExtraChoice(0), 1);

    // The logger recording when the page opened: the wiring is shown but cannot be changed.
    t.rig.window->SetSlaveRunMode(4);
    t.Make();
    ASSERT_EQ(t.page->OnInitDialog(), 1);
    EXPECT_FALSE(t.controls.IsEnabled(IDC_BORTZ_EXTRA));
    t.rig.window->SetSlaveRunMode(2);
}

// The acceleration module's sensor column is its detection kind: every axis row shows the
// module's, the TEMP row none; a choice on one row is written once for the module and shown on
// every row. The header sensor holds "All" alone.
TEST(BortzModuleKinds, TheDetectionKindBelongsToTheWholeAccelerationModule) {
    BortzKindRig t(kUnitAt, {9, 29, 30, 31});
    for (int ch = 1; ch <= 4; ++ch)
        t.rig.logger->Logger()->SetValue(":AMP:CH" + std::to_string(ch) + ":SUBS", "AVE");
    ASSERT_EQ(t.page->OnInitDialog(), 1);
    EXPECT_EQ(t.controls.GetComboCount(IDC_BORTZ_SENSOR_ALL), 1);
    EXPECT_FALSE(t.controls.IsEnabled(IDC_BORTZ_SENSOR_0));  // the TEMP row
    for (int r = 1; r <= 3; ++r) {
        ASSERT_EQ(t.controls.GetComboCount(IDC_BORTZ_SENSOR_0 + r), 3) << r;  // PEAK, AVE, RMS
        EXPECT_EQ(t.page->GetSensorRowChoice(r), 2) << r;
    }
    t.rig.Lines();
    t.controls.SetComboSelection(IDC_BORTZ_SENSOR_0 + 2, t.IndexOfCode(IDC_BORTZ_SENSOR_0 + 2, 3));  // RMS
    t.page->OnCommand(IDC_BORTZ_SENSOR_0 + 2);
    const std::vector<std::string> sets = t.Sets();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].find(":SUBS RMS"), sets[0].size() - 9) << sets[0];
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(t.page->GetSensorRowChoice(r), 3) << r;
    // The header sensor sends nothing on this module.
    t.page->OnCommand(IDC_BORTZ_SENSOR_ALL);
    EXPECT_TRUE(t.Sets().empty());
}

// The light module's ALUX row offers only its present range and follows its LUX row: a new LUX
// range asks the ALUX channel's span again.
TEST(BortzModuleKinds, TheAluxRowFollowsTheLuxRowsRange) {
    BortzKindRig t(kUnitLu, {34, 32, 35, 33});
    ASSERT_EQ(t.page->OnInitDialog(), 1);
    EXPECT_EQ(t.controls.GetComboCount(IDC_AMP_RANGE_0 + 2), 1);
    EXPECT_EQ(t.controls.GetComboCount(IDC_AMP_RANGE_0), 3);  // 2000LX, 20000LX, 200KLX
    EXPECT_TRUE(t.controls.IsEnabled(IDC_AMP_OTHER_0 + 1));
    EXPECT_FALSE(t.controls.IsEnabled(IDC_AMP_OTHER_0 + 2));
    t.rig.Lines();
    t.controls.SetComboSelection(IDC_AMP_RANGE_0, t.IndexOfCode(IDC_AMP_RANGE_0, 131));  // 20000LX
    t.page->OnCommand(IDC_AMP_RANGE_0);
    const std::vector<std::string> lines = t.rig.Lines();
    EXPECT_TRUE(BortzKindRig::Has(lines, ":AMP:CH1:RANG 20000LX"));
    EXPECT_TRUE(BortzKindRig::Has(lines, ":SPAN:CH3")) << "the ALUX row's span asked again";
    EXPECT_FALSE(BortzKindRig::Has(lines, ":AMP:CH3:RANG ")) << "nothing written to the ALUX row";
}

// A row's input change runs under the wait window, between one pause and its resume.
TEST(BortzModuleKinds, AnInputChangeRunsUnderTheWaitWindow) {
    BortzKindRig t(kUnitM, {3, 3});
    ASSERT_EQ(t.page->OnInitDialog(), 1);
    const int shows = t.page->WaitWindowShows();
    EXPECT_EQ(shows, 1) << "the page's first fill";
    t.controls.SetComboSelection(IDC_AMP_INPUT_0, t.IndexOfCode(IDC_AMP_INPUT_0, 9));  // TEMP
    t.page->OnCommand(IDC_AMP_INPUT_0);
    EXPECT_EQ(t.page->WaitWindowShows(), shows + 1);
    EXPECT_FALSE(t.page->IsWaitWindowShown());
    EXPECT_EQ(t.rig.Settings()->GetInputType(0), 9);
}

// Colour: the dialog opens preset to the channel's colour, within the view's modal state; the
// loggers of this family take no channel colour (their command list has none), so nothing is sent
// and the swatch keeps the colour the settings hold.
TEST(BortzModuleColumns, AColourButtonOpensTheColourDialogAndKeepsWhatTheLoggerHolds) {
    BortzKindRig t(kUnitM, {3});
    ASSERT_EQ(t.page->OnInitDialog(), 1);
    const uint32_t shown = t.page->m_colour[0];
    std::vector<uint32_t> presets;
    t.page->m_chooseColour = [&](uint32_t& colour) {
        presets.push_back(colour);
        colour = 0x00FF8000;
        return true;
    };
    t.rig.Lines();
    t.rig.host.modalStates.clear();
    t.page->OnCommand(IDC_AMP_COLOUR_0);
    EXPECT_EQ(presets, std::vector<uint32_t>{shown});
    EXPECT_EQ(t.rig.host.modalStates, (std::vector<int>{1, 0}));
    EXPECT_TRUE(t.Sets().empty());
    uint32_t face = 0;
    EXPECT_TRUE(t.page->GetSwatchColour(IDC_AMP_COLOUR_0, face));
    EXPECT_EQ(face, shown);
    EXPECT_FALSE(t.page->GetSwatchColour(IDC_AMP_SPAN_0, face));
}

// The scaling columns: rows without scaling keep their check box off; the header check copies to
// the rows of row 0's input and range (never from an RH row 0); the header scaling button copies row
// 0's scaling only when the scaling page took it.
TEST(BortzModuleColumns, ScalingChecksAndTheHeaderCopies) {
    BortzKindRig t(kUnitM, {3, 3, 10, 3});
    ASSERT_EQ(t.page->OnInitDialog(), 1);
    EXPECT_TRUE(t.controls.IsEnabled(IDC_AMP_SCALCHECK_0));
    EXPECT_FALSE(t.controls.IsEnabled(IDC_AMP_SCALCHECK_0 + 2));  // RH
    EXPECT_FALSE(t.controls.IsEnabled(IDC_AMP_SCALING_0 + 2));
    t.rig.Lines();
    t.controls.SetChecked(IDC_AMP_SCALCHECK_0, true);
    t.page->OnCommand(IDC_AMP_SCALCHECK_0);
    std::vector<std::string> sets = t.Sets();
    ASSERT_FALSE(sets.empty());
    EXPECT_EQ(sets[0], ":SCAL:CH1:FUNC ON");
    EXPECT_FALSE(BortzKindRig::Has(sets, ":SCAL:CH2"));

    // Rows 1 and 3 share row 0's input and range (the module's first DC range).
    t.controls.SetChecked(IDC_AMP_SCALCHECK_ALL, true);
    t.page->OnCommand(IDC_AMP_SCALCHECK_ALL);
    sets = t.Sets();
    EXPECT_TRUE(BortzKindRig::Has(sets, ":SCAL:CH2:FUNC ON"));
    EXPECT_TRUE(BortzKindRig::Has(sets, ":SCAL:CH4:FUNC ON"));
    EXPECT_FALSE(BortzKindRig::Has(sets, ":SCAL:CH3:FUNC"));

    // The scaling page cancelled: nothing is copied.
    t.rig.runner.actions[IDD_SCALING_MENU] = [](CDlgCommonMenu& page) { page.OnCancel(); };
    t.page->OnCommand(IDC_AMP_SCALING_ALL);
    ASSERT_EQ(t.rig.runner.runs.size(), 1u);
    EXPECT_FALSE(BortzKindRig::Has(t.Sets(), ":SCAL:CH2:SET"));
    // Taken: row 0's scaling goes to rows 1 and 3.
    t.rig.runner.actions.erase(IDD_SCALING_MENU);
    t.page->OnCommand(IDC_AMP_SCALING_ALL);
    sets = t.Sets();
    EXPECT_TRUE(BortzKindRig::Has(sets, ":SCAL:CH2:SET"));
    EXPECT_TRUE(BortzKindRig::Has(sets, ":SCAL:CH4:SET"));
    EXPECT_FALSE(BortzKindRig::Has(sets, ":SCAL:CH3:SET"));
}

// The span header: row 0 TEMP copies its span to every TEMP row whatever the ranges; a DC row 0
// only to DC rows of its range.
TEST(BortzModuleColumns, TheSpanHeaderCopiesRowZerosSpanToItsRows) {
    BortzKindRig t(kUnitM, {9, 3, 9, 1});
    ASSERT_EQ(t.page->OnInitDialog(), 1);
    EXPECT_FALSE(t.controls.IsEnabled(IDC_AMP_SPAN_0 + 3));  // OFF
    t.rig.Lines();
    t.page->OnCommand(IDC_AMP_SPAN_ALL);
    ASSERT_EQ(t.rig.runner.runs.size(), 1u);
    EXPECT_EQ(t.rig.runner.runs[0], IDD_SPAN_MENU);
    const std::vector<std::string> sets = t.Sets();
    EXPECT_TRUE(BortzKindRig::Has(sets, ":SPAN:CH3:SET"));
    EXPECT_FALSE(BortzKindRig::Has(sets, ":SPAN:CH2:SET"));
    EXPECT_FALSE(BortzKindRig::Has(sets, ":SPAN:CH4:SET"));
}

// The AC dialog: a voltage or power factor outside the range it shows is marked and never sent;
// once valid, Close sends both.
TEST(BortzModuleKinds, TheAcDialogRefusesValuesOutsideTheirRange) {
    BortzKindRig t(kUnitAc, {38});
    CMemoryDialogControls controls;
    AddTemplateControls(controls, AutoZeroPageTemplate());
    controls.AddControl(0, ControlKind::Static);
    CDlgAcMenu page(&t.rig.host, stChannelPos{0, 0, 0}, &controls, &t.rig.rig.hub);
    ASSERT_EQ(page.OnInitDialog(), 1);
    ASSERT_EQ(controls.GetText(IDC_AZERO_VOLTAGE_LIMITS), L"90 to 264");
    controls.SetText(IDC_AZERO_VOLTAGE, L"300");
    page.OnCommand(IDC_AZERO_VOLTAGE);
    EXPECT_TRUE(page.HasErrorMark(IDC_AZERO_VOLTAGE));
    t.rig.Lines();
    page.OnCommand(kPageIdOk);
    EXPECT_TRUE(t.Sets().empty());
    EXPECT_EQ(page.EndResult(), 0) << "the page stays open";
    controls.SetText(IDC_AZERO_VOLTAGE, L"230");
    page.OnCommand(IDC_AZERO_VOLTAGE);
    EXPECT_FALSE(page.HasErrorMark(IDC_AZERO_VOLTAGE));
    controls.SetText(IDC_AZERO_FACTOR, L"1.5");
    page.OnCommand(IDC_AZERO_FACTOR);
    EXPECT_TRUE(page.HasErrorMark(IDC_AZERO_FACTOR));
    controls.SetText(IDC_AZERO_FACTOR, L"0.95");
    page.OnCommand(IDC_AZERO_FACTOR);
    page.OnCommand(kPageIdOk);
    const std::vector<std::string> sets = t.Sets();
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_NE(sets[0].find("VOLT 230"), std::string::npos) << sets[0];
    EXPECT_NE(sets[1].find("POWF 95"), std::string::npos) << sets[1];
    EXPECT_EQ(page.EndResult(), kPageIdOk);
}

}  // namespace
}  // namespace kx::test
