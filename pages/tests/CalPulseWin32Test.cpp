// Under Wine: the templates of the scaling page's charge and calibration forms and of the
// logic/pulse page hold every control of the pages' tables with its class; the forms' extra
// controls start hidden, so the plain scaling page never shows them.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include "pages/CalPage.h"
#include "pages/ModuleWindow.h"
#include "pages/PulsePage.h"
#include "pages/ScalingChaPage.h"
#include "pages/ids/AmpPageIds.h"
#include "pages/ids/TrigPageIds.h"
#include "pages/tests/PageControlClass.h"
#include "platform/win/Dialog.h"

namespace kx::test {
namespace {

TEST(CalPulseWin32, TheFormsAndTheLogicPulsePageHaveEveryControlOfTheirTables) {
    INITCOMMONCONTROLSEX init = {sizeof(init), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&init);
    CDialogObject parent(IDD_TAB_AMP_MENU);
    ASSERT_TRUE(parent.CreateModeless(nullptr));
    for (const PageTemplate* page : {&ScalingChaPageTemplate(), &CalPageTemplate(), &PulsePageTemplate()}) {
        CDialogObject dialog(static_cast<UINT>(page->templateId));
        ASSERT_TRUE(dialog.CreateModeless(parent.GetHandle())) << page->templateId;
        for (int i = 0; i < page->count; ++i) {
            const stPageControl& c = page->controls[i];
            HWND control = dialog.GetItem(c.id);
            ASSERT_NE(control, nullptr) << "template " << page->templateId << " control " << c.id;
            wchar_t name[64] = {};
            ::GetClassNameW(control, name, 64);
            EXPECT_EQ(::lstrcmpiW(name, PageControlClass(c.kind)), 0)
                << "template " << page->templateId << " control " << c.id;
        }
    }
    CDialogObject scaling(IDD_SCALING_MENU);
    ASSERT_TRUE(scaling.CreateModeless(parent.GetHandle()));
    for (int id :
         {IDC_SCAL_INTEG, IDC_SCAL_INTEG_LABEL, IDC_CAL_INPUT_UNIT, IDC_CAL_CAPACITY, IDC_CAL_RATED_UNIT})
        EXPECT_FALSE(::GetWindowLongW(scaling.GetItem(id), GWL_STYLE) & WS_VISIBLE) << id;
}

}  // namespace
}  // namespace kx::test
