// The settings main menu, the module window and the alarm page against the simulated logger,
// run through the memory runner as the program's runner runs their windows.
#include <gtest/gtest.h>

#include <algorithm>

#include "pages/AlarmPage.h"
#include "pages/AmpPage.h"
#include "pages/MainMenu.h"
#include "pages/ModuleWindow.h"
#include "pages/ids/AmpPageIds.h"
#include "pages/ids/MenuPageIds.h"
#include "pages/tests/PageRig.h"
#include "settings/SettingParam.h"
#include "vocabulary/VocabularyTables.h"

namespace kx::test {
namespace {

bool Received(PageRig& rig, const std::string& line) {
    const auto lines = rig.logger->Script().Received();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void Pick(CDlgCommonMenu& page, int comboId, const std::wstring& text) {
    IDialogControls& c = page.Controls();
    for (int i = 0; i < c.GetComboCount(comboId); ++i)
        if (c.GetComboItemText(comboId, i) == text) c.SetComboSelection(comboId, i);
}

TEST(MainMenu, AKelmarShowsItsModulesRightToLeftAndOpensTheOneClicked) {
    PageRig rig;
    CMemoryDialogControls controls;
    AddTemplateControls(controls, MainMenuTemplate());
    controls.AddControl(0, ControlKind::Static);
    std::unique_ptr<CDlgMainMenu> menu = CreateMainMenu(&rig.host, &controls, &rig.rig.hub);
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(dynamic_cast<CDlgMainMenuKelmarPlus*>(menu.get()), nullptr);  // firmware 1.71
    ASSERT_EQ(menu->OnInitDialog(), 1);
    // Two modules: positions 1020 and 1024 show units 1 and 0.
    EXPECT_TRUE(controls.IsShown(IDC_MAIN_MODULE_0));
    EXPECT_TRUE(controls.IsShown(IDC_MAIN_MODULE_1));
    EXPECT_FALSE(controls.IsShown(IDC_MAIN_MODULE_2));
    EXPECT_FALSE(controls.IsShown(IDC_MAIN_MODULE_9));
    EXPECT_EQ(controls.GetText(IDC_MAIN_UNITNO_0), L"2");
    EXPECT_EQ(controls.GetText(IDC_MAIN_UNITNO_0 + 1), L"1");
    EXPECT_EQ(controls.GetText(IDC_MAIN_MODULE_0), L"V");
    EXPECT_EQ(menu->m_positionUnit[0], 1);
    EXPECT_FALSE(controls.IsShown(IDC_MAIN_AMP));
    EXPECT_TRUE(controls.IsEnabled(IDC_MAIN_MARK));
    EXPECT_EQ(BitmapOfButtonCode(1), 329);
    EXPECT_EQ(BitmapOfButtonCode(99), 340);

    // The first position opens the module window of unit 1, with the amp page as its first tab.
    int shownModule = -1;
    bool ampPage = false;
    rig.runner.actions[IDD_TAB_AMP_MENU] = [&](CDlgCommonMenu& page) {
        auto& window = static_cast<CDlgTabAmpMenu&>(page);
        shownModule = window.TabSet()->m_nModule;
        ampPage = dynamic_cast<CDlgAmpMenu*>(window.ChildPage()) != nullptr;
        EXPECT_EQ(window.m_tabTexts.size(), 4u);
        EXPECT_NE(dynamic_cast<CTabAmpKelmar_V*>(window.TabSet()), nullptr);
        EXPECT_EQ(window.Controls().GetText(IDC_TABAMP_MODULE_0), L"V");
        EXPECT_TRUE(window.Controls().IsShown(IDC_TABAMP_MAIN_MODULE));
    };
    menu->OnCommand(IDC_MAIN_MODULE_0);
    EXPECT_EQ(shownModule, 1);
    EXPECT_TRUE(ampPage);
    EXPECT_EQ(rig.host.Count(WM_APP_REREAD_SETTINGS), 1);
    EXPECT_TRUE(rig.host.screens.empty());
    // Closing the menu after the module window ended with OK ends it with OK; the menu going
    // clears the logger's output and makes it save its settings.
    menu->OnCommand(kPageIdOk);
    EXPECT_EQ(menu->EndResult(), kPageIdOk);
    rig.logger->Script().ClearReceived();
    menu.reset();
    EXPECT_TRUE(Received(rig, ":MEAS:OUTP:CLR?"));
    EXPECT_TRUE(Received(rig, "*SAV"));
}

TEST(MainMenu, AnArvexShowsOnePictureAndTheAmpButton) {
    PageRig rig(SimModel::Arvex, 1);
    CMemoryDialogControls controls;
    AddTemplateControls(controls, MainMenuTemplate());
    std::unique_ptr<CDlgMainMenu> menu = CreateMainMenu(&rig.host, &controls, &rig.rig.hub);
    ASSERT_NE(dynamic_cast<CDlgMainMenuArvex*>(menu.get()), nullptr);
    ASSERT_EQ(menu->OnInitDialog(), 1);
    EXPECT_FALSE(controls.IsEnabled(IDC_MAIN_MODULE_0));
    EXPECT_EQ(menu->m_positionCode[0], 29);
    EXPECT_FALSE(controls.IsShown(IDC_MAIN_MODULE_1));
    EXPECT_FALSE(controls.IsShown(IDC_MAIN_HEAD));
    EXPECT_TRUE(controls.IsShown(IDC_MAIN_AMP));
    EXPECT_FALSE(controls.IsEnabled(IDC_MAIN_MARK));
}

TEST(MainMenu, ScreensForwardThroughTheViewAndLaterPagesAnswerNotYet) {
    PageRig rig;
    // The module window's selector picks the alarm page: the view is asked for screen 4.
    rig.runner.actions[IDD_TAB_AMP_MENU] = [&](CDlgCommonMenu& page) {
        Pick(page, kPageSelectorId, rig.rig.hub.GetText(216));
        static_cast<CDlgTabAmpMenu&>(page).OnCommand(kPageSelectorId);
    };
    EXPECT_EQ(OpenSettingScreen(rig.host, 1, &rig.runner, &rig.rig.hub), kPageIdOk);
    EXPECT_EQ(rig.host.screens, std::vector<int>{4});
    // The alarm page's own entry leads nowhere.
    rig.runner.actions[IDD_ALARM_MENU] = [&](CDlgCommonMenu& page) {
        Pick(page, kPageSelectorId, rig.rig.hub.GetText(216));
        static_cast<CDlgAlarmMenu&>(page).OnCommand(kPageSelectorId);
    };
    EXPECT_EQ(OpenSettingScreen(rig.host, 4, &rig.runner, &rig.rig.hub), kPageIdOk);
    EXPECT_EQ(rig.host.screens, std::vector<int>{4});
    // The data page is not built yet: nothing runs, nothing is forwarded.
    const size_t runs = rig.runner.runs.size();
    EXPECT_FALSE(HasPageMaker(2));
    EXPECT_EQ(OpenSettingScreen(rig.host, 2, &rig.runner, &rig.rig.hub), 0);
    EXPECT_EQ(rig.runner.runs.size(), runs);
    // The forwarding table, and GoToPage's comparison with the page open now.
    const int screens[] = {1, 13, 2, 3, 3, 4, 6, 7, 8, 12, 5, 9, 10, 11};
    for (int code = 0; code < 14; ++code) EXPECT_EQ(ScreenOfSelectorCode(code), screens[code]) << code;
    EXPECT_EQ(ScreenOfSelectorCode(14), 0);
}

TEST(AlarmPage, ListsTheModelsChoicesAndWritesAChoiceAtOnce) {
    PageRig rig;
    CMemoryDialogControls controls;
    AddTemplateControls(controls, AlarmPageTemplate());
    controls.AddControl(0, ControlKind::Static);
    CDlgAlarmMenu page(&rig.host, &controls, &rig.rig.hub);
    ASSERT_EQ(page.OnInitDialog(), 1);
    auto texts = [&](int id) {
        std::vector<std::wstring> t;
        for (int i = 0; i < controls.GetComboCount(id); ++i) t.push_back(controls.GetComboItemText(id, i));
        return t;
    };
    auto row = [&](const VocabularyTable& table, int code) {
        for (const VocabularyRow& r : table)
            if (r.code == code) return GetRowText(&rig.rig.hub, r);
        return std::wstring();
    };
    EXPECT_EQ(texts(IDC_ALARM_COMB),
              (std::vector<std::wstring>{row(AlarmCombinationTable, 3),
                                         row(AlarmCombinationTable, 4),
                                         row(AlarmCombinationTable, 5),
                                         row(AlarmCombinationTable, 6)}));
    EXPECT_EQ(texts(IDC_ALARM_HOLD), (std::vector<std::wstring>{row(OffOnTable, 2), row(OffOnTable, 1)}));
    rig.Lines();
    controls.SetComboSelection(IDC_ALARM_COMB, 1);
    page.OnCommand(IDC_ALARM_COMB);
    const auto lines = rig.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind(":ALARM:COMB ", 0), 0u) << lines.front();
    EXPECT_EQ(page.m_nCombination, 4);
    int combination = 0;
    rig.Command()->GetAlarmCombination(combination, 0);
    EXPECT_EQ(combination, 4);
    // "..." opens the module window of the first input module on its alarm levels, nested.
    int firstTab = -1, nested = -1, module = -1;
    page.m_openModuleWindow = [&](int m, int t, int n) {
        module = m;
        firstTab = t;
        nested = n;
        return 1;
    };
    EXPECT_TRUE(page.OnLevelButton());
    EXPECT_EQ(module, 0);
    EXPECT_EQ(firstTab, 3);
    EXPECT_EQ(nested, 1);

    // Per-model lists: Istel offers LEV only, Hovra no combination, Istel no burnout alarm.
    EXPECT_EQ(AlarmCombinationChoices(7).count, 1);
    EXPECT_TRUE(AlarmCombinationChoices(3).empty());
    EXPECT_TRUE(AlarmBurnoutChoices(7).empty());
}

TEST(AlarmPage, ARecordingLoggerLeavesTheCombosDisabled) {
    PageRig rig;
    rig.window->SetSlaveRunMode(4);
    CMemoryDialogControls controls;
    AddTemplateControls(controls, AlarmPageTemplate());
    CDlgAlarmMenu page(&rig.host, &controls, &rig.rig.hub);
    ASSERT_EQ(page.OnInitDialog(), 1);
    for (int id : {IDC_ALARM_COMB, IDC_ALARM_HOLD, IDC_ALARM_BURNOUT})
        EXPECT_FALSE(controls.IsEnabled(id)) << id;
    EXPECT_TRUE(controls.IsEnabled(IDC_ALARM_LEVEL));
    rig.window->SetSlaveRunMode(2);
}

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

TEST(ModuleWindow, ALogicPulseUnitSwitchesItsModeBetweenOnePauseOfTheDrawingAndTheFreeRun) {
    // A Kelmar whose second module is a logic/pulse unit.
    PageRig rig(SimModel::Kelmar, 4, [](CSimLogger& logger) { logger.SetValue(":INFO:TYP", "\"V,LP\""); });
    CSettingParam* s = rig.Settings();
    int lpUnit = -1;
    for (int unit = 0; unit < s->UnitCount(); ++unit)
        if (GetUnitSetting(*s->GetRecord(), unit).type == 4) lpUnit = unit;
    ASSERT_GE(lpUnit, 0);
    CMemoryDialogControls controls;
    AddTemplateControls(controls, ModuleWindowTemplate());
    CDlgTabAmpMenu window(&rig.host, lpUnit, &controls, &rig.rig.hub, 0);
    window.SetRunner(&rig.runner);
    ASSERT_EQ(window.OnInitDialog(), 1);
    ASSERT_NE(dynamic_cast<CTabAmpKelmar_LP*>(window.TabSet()), nullptr);
    EXPECT_TRUE(controls.IsShown(IDC_TABAMP_LPKIND));
    ASSERT_EQ(controls.GetComboCount(IDC_TABAMP_LPKIND), 3);
    // The pulse entry: the unit's mode written, its channels read again.
    rig.Lines();
    controls.SetComboSelection(IDC_TABAMP_LPKIND, 2);
    window.OnCommand(IDC_TABAMP_LPKIND);
    const auto lines = rig.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind(":LOGIPUL", 0), 0u) << lines.front();
    EXPECT_EQ(GetUnitSetting(*s->GetRecord(), lpUnit).lpKind, 3);
    EXPECT_EQ(rig.host.drawPauses, 1);
    EXPECT_EQ(rig.host.Count(WM_APP_REREAD_SETTINGS), 1);
    EXPECT_EQ(rig.Command()->PauseDepth(), 0);
    // The module buttons of a Kelmar name the units' types right to left.
    EXPECT_TRUE(controls.IsShown(IDC_TABAMP_MODULE_0));
    EXPECT_FALSE(controls.IsShown(IDC_TABAMP_MODULE_0 + 2));
    EXPECT_EQ(controls.GetText(IDC_TABAMP_MODULE_0), L"LP");
    EXPECT_EQ(controls.GetText(IDC_TABAMP_MODULE_0 + 1), L"V");
    window.OnCommand(IDC_TABAMP_MODULE_0 + 1);
    EXPECT_EQ(window.TabSet()->m_nModule, 0);
    EXPECT_NE(dynamic_cast<CTabAmpKelmar_V*>(window.TabSet()), nullptr);
    EXPECT_NE(dynamic_cast<CDlgAmpMenu*>(window.ChildPage()), nullptr);
}

}  // namespace
}  // namespace kx::test
