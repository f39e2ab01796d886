/*
 * Registers the makers of the data menu and the duals menu with Windows dialogs attached. The
 * general makers go in first, so the two set here are the later ones for their codes. A maker
 * builds its page from the main menu's view and hub and gives it callbacks that hold the view
 * pointer and ask it for the owner window when a dialog opens, so the view must outlive the page.
 */
#include "pages/win/DataPageWindows.h"

#include <windows.h>

#include "core/hub/win/FileDialogs.h"
#include "pages/DataPage.h"
#include "pages/DataPageMakers.h"
#include "pages/DualSamplingPage.h"
#include "pages/MainMenu.h"

namespace kx {

void InstallDataPageWindows() {
    InstallDataPageMakers();
    SetPageMaker(CDlgDataMenu::kOwnCode, [](CDlgMainMenu& menu) -> std::unique_ptr<CDlgCommonMenu> {
        std::unique_ptr<CDlgDataMenu> page = CreateDataMenu(menu.View(), nullptr, menu.Hub());
        if (!page) return nullptr;
        IPageHost* view = menu.View();
        page->m_choosePcFolder = [view](std::wstring& folder, const std::wstring& title) {
            HWND owner = view ? static_cast<HWND>(view->GetWindowHandle()) : nullptr;
            return BrowseForFolder(owner, folder, title);
        };
        page->m_choosePcFile = [view](std::wstring& path,
                                      const std::wstring& ext,
                                      const std::wstring& name,
                                      const std::wstring& filter) {
            HWND owner = view ? static_cast<HWND>(view->GetWindowHandle()) : nullptr;
            // The filter's closing bars are added here, so a page passes "Text|*.txt" and the
            // dialog gets "Text|*.txt||".
            const std::wstring chosen = SaveFileDialog(ext, name, filter + L"||", owner);
            // No choice: path keeps its old value.
            if (chosen.empty()) return 0;
            path = chosen;
            return 1;
        };
        return page;
    });
    SetPageMaker(CDlgDualsMenu::kMakerCode, [](CDlgMainMenu& menu) -> std::unique_ptr<CDlgCommonMenu> {
        auto page = std::make_unique<CDlgDualsMenu>(menu.View(), nullptr, menu.Hub());
        IPageHost* view = menu.View();
        page->m_choosePcFolder = [view](std::wstring& folder, const std::wstring& title) {
            HWND owner = view ? static_cast<HWND>(view->GetWindowHandle()) : nullptr;
            return BrowseForFolder(owner, folder, title);
        };
        return page;
    });
}

}  // namespace kx
