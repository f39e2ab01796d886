#include "pages/DataPageMakers.h"

#include "pages/DataPage.h"
#include "pages/DualSamplingPage.h"
#include "pages/IfPage.h"
#include "pages/InfoPage.h"
#include "pages/MainMenu.h"
#include "pages/MarkPage.h"
#include "settings/SettingParam.h"

namespace kx {

void InstallDataPageMakers() {
    SetPageMaker(CDlgDataMenu::kOwnCode, [](CDlgMainMenu& menu) -> std::unique_ptr<CDlgCommonMenu> {
        return CreateDataMenu(menu.View(), nullptr, menu.Hub());
    });
    SetPageMaker(CDlgMarkMenu::kOwnCode, [](CDlgMainMenu& menu) -> std::unique_ptr<CDlgCommonMenu> {
        return std::make_unique<CDlgMarkMenu>(1, menu.View(), nullptr, menu.Hub());
    });
    SetPageMaker(CDlgInformationMenu::kOwnCode, [](CDlgMainMenu& menu) -> std::unique_ptr<CDlgCommonMenu> {
        return std::make_unique<CDlgInformationMenu>(menu.View(), nullptr, menu.Hub());
    });
    SetPageMaker(CDlgIfMenu::kOwnCode, [](CDlgMainMenu& menu) -> std::unique_ptr<CDlgCommonMenu> {
        CSettingParam* s = menu.GetUnitSettings();
        if (!s) return nullptr;
        return CreateIfMenuForModel(s->GetModelId(), menu.View(), nullptr, menu.Hub());
    });
    SetPageMaker(CDlgDualsMenu::kMakerCode, [](CDlgMainMenu& menu) -> std::unique_ptr<CDlgCommonMenu> {
        return std::make_unique<CDlgDualsMenu>(menu.View(), nullptr, menu.Hub());
    });
}

bool IsSettingScreenBuilt(int screen) {
    // Screen -> the page's selector code (the inverse of the menu's screen table).
    static constexpr int kSelectorOfScreen[14] = {-1, 1, 2, 3, 5, 10, 6, 7, 8, 11, 12, 13, -1, -1};
    if (screen < 1 || screen > 13) return false;
    const int code = kSelectorOfScreen[screen];
    return code >= 0 && HasPageMaker(code);
}

}  // namespace kx
