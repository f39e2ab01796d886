// The ambient-temperature page against a simulated Bortz logger: the allowed range by temperature
// unit, a value inside it written with the slope, one outside refused before anything is sent.
#include <gtest/gtest.h>

#include "pages/ATempPage.h"
#include "pages/ids/AmpPageIds.h"
#include "pages/tests/PageRig.h"

namespace kx::test {
namespace {

struct ATempFixture {
    explicit ATempFixture(int tempUnit)
        : rig(
              SimModel::Kelmar, 5, [](CSimLogger& l) { l.SetIdentity("KX,Bortz,B0000001,1.30"); }, false) {
        rig.Settings()->GetRecord()->tempUnit = tempUnit;
        AddTemplateControls(controls, ATempPageTemplate());
        controls.AddControl(0, ControlKind::Static);
        page = std::make_unique<CDlgATempMenu>(&rig.host, stChannelPos{0, 0, 0}, &controls, &rig.rig.hub);
        page->OnInitDialog();
        rig.Lines();
    }
    int AtempLines() {
        int n = 0;
        for (const std::string& l : rig.Lines()) n += l.find(":ATEMP ") != std::string::npos;
        return n;
    }
    PageRig rig;
    CMemoryDialogControls controls;
    std::unique_ptr<CDlgATempMenu> page;
};

TEST(ATempPage, CelsiusRangeTakesItsUpperLimitAndRefusesBeyondIt) {
    ATempFixture f(1);
    EXPECT_EQ(f.controls.GetText(IDC_ATEMP_LIMIT).rfind(L"-20.0 to 85.0", 0), 0u);
    EXPECT_EQ(f.controls.GetComboCount(IDC_ATEMP_SLOPE), 2);  // HI, LO

    f.controls.SetText(IDC_ATEMP_VALUE, L"85.1");
    f.page->OnCommand(IDC_ATEMP_OK);
    EXPECT_EQ(f.AtempLines(), 0);  // refused: nothing sent, the page stays open
    EXPECT_EQ(f.page->EndResult(), 0);

    f.controls.SetComboSelection(IDC_ATEMP_SLOPE, 1);  // LO
    f.controls.SetText(IDC_ATEMP_VALUE, L"85.0 C");    // the page's own form: number, blank, unit
    f.page->OnCommand(IDC_ATEMP_OK);
    EXPECT_EQ(f.AtempLines(), 1);
    EXPECT_EQ(f.page->EndResult(), IDC_ATEMP_OK);
    EXPECT_EQ(f.rig.Settings()->GetRecord()->units[0].atemp, 2);
    EXPECT_EQ(f.rig.Settings()->GetRecord()->units[0].atempParam.GetValue(), 850);
}

TEST(ATempPage, FahrenheitRangeAndCancelSendsNothing) {
    ATempFixture f(2);
    EXPECT_EQ(f.controls.GetText(IDC_ATEMP_LIMIT).rfind(L"-4.0 to 185.0", 0), 0u);
    f.controls.SetText(IDC_ATEMP_VALUE, L"150");
    f.page->OnCommand(kPageIdOk);  // the Cancel button (id 1)
    EXPECT_EQ(f.AtempLines(), 0);
    EXPECT_NE(f.page->EndResult(), 0);
}

}  // namespace
}  // namespace kx::test
