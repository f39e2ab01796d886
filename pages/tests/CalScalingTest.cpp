// The scaling page's special forms against the simulated logger: the charge form's integration,
// the TEDS form that never writes, and the bridge calibration pages, each reached from the amp
// page's row buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/SlaveCommand.h"
#include "pages/AmpPage.h"
#include "pages/ScalingChaPage.h"
#include "pages/ids/AmpPageIds.h"
#include "pages/ids/TrigPageIds.h"
#include "pages/tests/PageRig.h"
#include "settings/SettingParam.h"

namespace kx::test {
namespace {

bool SentLine(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// A Kelmar whose first module is a charge unit: channel 1 AC, 2 IEPE, 3 DC.
PageRig ChargeScalingRig() {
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
    CMemoryDialogControls controls;
    std::unique_ptr<CDlgAmpMenu> page;
};

constexpr int kLockedByIntegration[] = {
    IDC_SCAL_INPUT_UPPER, IDC_SCAL_INPUT_LOWER, IDC_SCAL_SCALED_UPPER, IDC_SCAL_SCALED_LOWER, IDC_SCAL_UNIT};

TEST(ScalingChaPage, IntegrationIsWrittenAtOnceAndLocksTheValuesWhileTheLoggerIntegrates) {
    EXPECT_EQ(IntegrationChoices(4), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(IntegrationChoices(7).empty());
    PageRig rig = ChargeScalingRig();
    ASSERT_NE(rig.window, nullptr);
    CMemoryDialogControls c;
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
    EXPECT_FALSE(SentLine(lines, ":SCAL:CH2:SET "));  // the value fields are not written
    for (int id : kLockedByIntegration) EXPECT_FALSE(c.IsEnabled(id)) << id;
    // Back to acceleration: editable again.
    c.SetComboSelection(IDC_SCAL_INTEG, 0);
    page.OnCommand(IDC_SCAL_INTEG);
    EXPECT_TRUE(SentLine(rig.Lines(), ":SCAL:CH2:INTEG ACCE"));
    for (int id : kLockedByIntegration) EXPECT_TRUE(c.IsEnabled(id)) << id;
    page.OnDestroy();

    // A DC channel of the charge unit has no integration: the plain scaling page.
    CMemoryDialogControls dc;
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
    rig.runner.actions[IDD_SCALING_MENU] = [&](CDlgCommonMenu& page) {
        sawIntegration = page.Controls().IsShown(IDC_SCAL_INTEG);
        page.Controls().SetComboSelection(IDC_SCAL_INTEG, 2);  // displacement
        page.OnCommand(IDC_SCAL_INTEG);
        page.OnCommand(IDC_PAGE_CLOSE);
    };
    rig.Lines();
    amp.page->OnCommand(IDC_AMP_SCALING_0 + 1);
    ASSERT_FALSE(rig.runner.runs.empty());
    EXPECT_EQ(rig.runner.runs.back(), IDD_SCALING_MENU);
    EXPECT_TRUE(sawIntegration);
    const auto lines = rig.Lines();
    EXPECT_TRUE(SentLine(lines, ":SCAL:CH2:INTEG DISPL")) << ::testing::PrintToString(lines);
    // Close of any form re-reads the row's span and conditions.
    EXPECT_TRUE(SentLine(lines, ":SPAN:CH2:"));
    EXPECT_EQ(rig.Settings()->GetScalingBlock(1)->flag, 3);
}

TEST(ScalingTedsPage, AStrainChannelScaledByItsTedsSensorIsShownReadOnlyAndNeverWritten) {
    PageRig rig(SimModel::Kelmar, 4, {}, false);
    CSettingParam* s = rig.Settings();
    s->GetRecord()->units[0].type = 8;
    s->SetInputTypeAt(0, 0, 16);
    s->ChannelFlagRef(0) = 1;
    CMemoryDialogControls controls;
    AddTemplateControls(controls, AmpPageTemplate(IDD_AMP_MENU_BRIDGE));
    controls.AddControl(0, ControlKind::Static);
    auto amp = CreateAmpPage(4, &rig.host, 0, &controls, &rig.rig.hub);
    ASSERT_NE(amp, nullptr);
    amp->OnInitDialog();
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
    EXPECT_FALSE(SentLine(rig.Lines(), ":SCAL:"));
    amp->OnDestroy();
}

}  // namespace
}  // namespace kx::test
