#include "pages/SettingPageMakers.h"

#include "pages/MainMenu.h"
#include "pages/ModuleWindow.h"
#include "pages/OptionPage.h"
#include "pages/TrigPage.h"

namespace kx {

void ConnectLevelGrid(CDlgTrigMenu& page, IPageRunner* runner) {
    IPageHost* view = page.View();
    CDataEx* hub = page.Hub();
    // The level buttons open the module window of the unit on its start or stop level tab.
    page.m_openLevelGrid = [runner, view, hub](int module, int tab) {
        CDlgTabAmpMenu window(view, module, nullptr, hub, tab);
        window.m_bNested = 1;
        window.SetRunner(runner);
        window.NotifyModalStart();
        return runner ? runner->RunModal(window) : 0;
    };
}

void InstallTriggerAndOptionPages() {
    SetPageMaker(3, [](CDlgMainMenu& menu) -> std::unique_ptr<CDlgCommonMenu> {
        std::unique_ptr<CDlgTrigMenu> page =
            CreateTrigMenu(menu.m_nModelId, menu.View(), nullptr, menu.Hub());
        if (!page) return nullptr;
        ConnectLevelGrid(*page, menu.Runner());
        return page;
    });
    SetPageMaker(6, [](CDlgMainMenu& menu) -> std::unique_ptr<CDlgCommonMenu> {
        return std::make_unique<CDlgOptionMenu>(menu.View(), nullptr, menu.Hub());
    });
}

}  // namespace kx
