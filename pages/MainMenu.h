#pragma once
// The settings main menu: one picture button per module of a modular logger and one button per
// page; and the opener of every page: each opener builds its page, runs it, reads its next-page
// code and forwards another page's code to the view as a new screen request.
#include <functional>
#include <memory>

#include "pages/PageBase.h"

namespace kx {

const PageTemplate& MainMenuTemplate();

// Selector code of a page -> the view's screen code (0 when it leads nowhere).
int ScreenOfSelectorCode(int code);
// The settings pop-up menu's entries of a single logger's Y-T free run (the view's default mode).
std::vector<IPageHost::SettingMenuEntry> FreeRunSettingMenuEntries(int modelId, bool moduleList);
// Bitmap of a button code (SetupBitmapButton's table; 340 for codes not in it).
int BitmapOfButtonCode(int code);

class CDlgMainMenu;
// Makes the page of a selector code for the menu's logger; installed by the work that builds
// the page (null: the page is not built yet and its opener does nothing).
using PageMaker = std::function<std::unique_ptr<CDlgCommonMenu>(CDlgMainMenu& menu)>;
void SetPageMaker(int selectorCode, PageMaker maker);
bool HasPageMaker(int selectorCode);

class CDlgMainMenu : public CDlgCommonMenu {
public:
    CDlgMainMenu(IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr);
    ~CDlgMainMenu() override;
    const PageTemplate* Template() const override { return &MainMenuTemplate(); }
    int OnInitDialog() override;

    virtual void LayoutButtons();
    // The pictures of the module positions and the head unit (their codes of SetupBitmapButton).
    bool GetBitmapButtonCode(int controlId, int& code) const override;
    virtual int OpenAmpPage(int module, int nested);
    virtual int OpenDataPage();
    int OpenTrigPage();
    int OpenAlarmPage();
    int OpenOptionPage();
    int OpenMailPage();
    int OpenExcelPage();
    int OpenXyPage();
    int OpenIfPage();
    int OpenMarkPage();
    int OpenInfoPage();
    void GoToPage(int code);
    void DisableLiveOnlyButtons();
    void OnClose();
    void OnCommand(int controlId) override;

    void SetRunner(IPageRunner* runner) { m_pRunner = runner; }
    IPageRunner* Runner() const { return m_pRunner; }
    // The unit each module position shows (-1 hidden) and the bitmap code of its button.
    int m_positionUnit[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int m_positionCode[10] = {37, 37, 37, 37, 37, 37, 37, 37, 37, 37};
    int m_nHeadCode = 37;
    int m_nLastResult = 0;
    int m_nCurrentPage = 0;

protected:
    bool CanOpen() const;
    // Runs a page made for the code with its own code preset; forwards another code to the view.
    int RunPage(std::unique_ptr<CDlgCommonMenu> page, int ownCode, int currentPage, bool redraw);
    IPageRunner* m_pRunner = nullptr;
};

class CDlgMainMenuArvex : public CDlgMainMenu {
public:
    using CDlgMainMenu::CDlgMainMenu;
    void LayoutButtons() override;
    int OpenModulePage(int module) { return OpenAmpPage(module, 0); }
};

class CDlgMainMenuKelmarPlus : public CDlgMainMenu {
public:
    using CDlgMainMenu::CDlgMainMenu;
    // Dual sampling on: the dual-sampling page in place of the data page; each follows the other
    // when it switched dual sampling on or off.
    int OpenDataPage() override;
    int OpenDualsPage();
};

// The menu of the selected logger's model; null without a selected logger or its settings.
std::unique_ptr<CDlgMainMenu> CreateMainMenu(IPageHost* view, IDialogControls* controls,
                                             CDataEx* hub = nullptr);
// The view's screen request: a new menu, bound, its opener for the screen (any other code runs
// the menu itself), then the menu deleted. 0 when nothing opened.
int OpenSettingScreen(IPageHost& view, int screen, IPageRunner* runner, CDataEx* hub = nullptr);

}  // namespace kx
