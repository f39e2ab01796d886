/*
 * Shows the settings menu of the selected logger, opens the page behind each button as a modal
 * window, and follows the page choice that window leaves behind. Three numberings meet here:
 * selector codes name pages in the page selector and in the maker registry, screen numbers are
 * what the view and OpenSettingScreen use, and m_nCurrentPage has its own values. CanOpen guards
 * the page openers, and RunPage then runs the page, destroys it and asks the view for the next
 * screen. OpenSettingScreen either shows the menu or uses an unseen one just to open a single
 * page.
 */
#include "pages/MainMenu.h"

#include <map>
#include <mutex>

#include "commands/SlaveCommand.h"
#include "connections/SlaveTable.h"
#include "pages/AlarmPage.h"
#include "pages/DataPage.h"
#include "pages/DualSamplingPage.h"
#include "pages/ModuleWindow.h"
#include "pages/ids/MenuPageIds.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/CommandIds.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

// The ids are not consecutive, so a button's position is its index here and cannot be computed
// from its id. The unit number labels, by contrast, count up from IDC_MAIN_UNITNO_0.
constexpr int kPositionIds[10] = {1020, 1024, 1028, 1029, 1030, 1031, 1032, 1033, 1034, 1035};
// A registry key outside the selector codes 0 to 13, so the dual-sampling maker cannot displace a
// page of the selector.
constexpr int kDualsMaker = 100;

// clang-format off
constexpr int kScreenOfCode[14] = {1, 13, 2, 3, 3, 4, 6, 7, 8, 12, 5, 9, 10, 11};
// The current page that makes GoToPage's code lead nowhere.
constexpr int kCurrentOfCode[14] = {0, 1, 2, 3, 3, 4, 5, 6, 7, 8, 11, 9, 10, 12};
// Pairs of button code and bitmap id. A code without a row gets the fallback of
// BitmapOfButtonCode, which the Arvex layout uses with its code 37.
constexpr int kBitmaps[][2] = {{0, 159}, {1, 329}, {2, 334}, {3, 332}, {4, 333}, {5, 174}, {6, 165}, {7, 336},
                               {8, 335}, {28, 331}, {29, 169}, {30, 171}, {31, 173}, {32, 338}, {33, 337},
                               {34, 341}, {35, 342}, {36, 343}};
// clang-format on

constexpr stControlText kMenuTexts[] = {
    {IDC_MAIN_AMP_LABEL, 569}, {IDC_MAIN_HEAD, 587},     {IDC_MAIN_MODULE_0, 569}, {IDC_MAIN_MODULE_1, 569},
    {IDC_MAIN_MODULE_2, 569},  {IDC_MAIN_MODULE_3, 569}, {IDC_MAIN_MODULE_4, 569}, {IDC_MAIN_MODULE_5, 569},
    {IDC_MAIN_MODULE_6, 569},  {IDC_MAIN_MODULE_7, 569}, {IDC_MAIN_MODULE_8, 569}, {IDC_MAIN_MODULE_9, 569},
    {IDC_MAIN_DATA, 570},      {IDC_MAIN_MAIL, 573},     {IDC_MAIN_TRIG, 571},     {IDC_MAIN_ALARM, 572},
    {IDC_MAIN_OPTION, 574},    {IDC_MAIN_EXCEL, 575},    {IDC_MAIN_MARK, 576},     {IDC_MAIN_XY, 577},
    {IDC_MAIN_INFO, 579},      {IDC_MAIN_AMP, 211},      {kPageIdOk, 583},         {0, 0}};

using K = PageControlKind;
std::vector<stPageControl> MakeMenuControls() {
    std::vector<stPageControl> c;
    for (int id : kPositionIds) c.push_back({id, K::Button, 569});
    for (int i = 0; i < 10; ++i) c.push_back({IDC_MAIN_UNITNO_0 + i, K::Static, 9});
    for (const stPageControl& x : std::initializer_list<stPageControl>{{1295, K::Button, 587},
                                                                       {1622, K::Static, 569},
                                                                       {1262, K::Button, 211},
                                                                       {1036, K::Button, 570},
                                                                       {1039, K::Button, 571},
                                                                       {1055, K::Button, 572},
                                                                       {1056, K::Button, 574},
                                                                       {1038, K::Button, 573},
                                                                       {1057, K::Button, 575},
                                                                       {1063, K::Button, 577},
                                                                       {1066, K::Button, 9},
                                                                       {1059, K::Button, 576},
                                                                       {1060, K::Button, 579},
                                                                       {kPageIdOk, K::Button, 583}})
        c.push_back(x);
    return c;
}

// Guards the map in Makers(); hold it for every lookup or change.
std::mutex g_makersLock;
// The map is created on first use, so a maker can be installed even while another source file's
// static objects are being set up.
std::map<int, PageMaker>& Makers() {
    static std::map<int, PageMaker> makers;
    return makers;
}

// Returns a copy, or an empty maker when none is installed. The lock is gone by the time the
// caller runs it, so a maker may itself use the registry without blocking on this mutex.
PageMaker FindMaker(int code) {
    std::lock_guard<std::mutex> hold(g_makersLock);
    const auto found = Makers().find(code);
    return found == Makers().end() ? PageMaker() : found->second;
}

std::wstring UnitTypeToken(int type) {
    for (const VocabularyRow& row : UnitTypeTable)
        if (row.code == type) return AsciiToPageText(row.token);
    // An unknown type is shown with the token of the table's first row, so that table must not be
    // empty.
    return AsciiToPageText(UnitTypeTable[0].token);
}

}  // namespace

const PageTemplate& MainMenuTemplate() {
    // The template keeps a bare pointer into this vector, so the vector must be static too and
    // must not change after it is built.
    static const std::vector<stPageControl> controls = MakeMenuControls();
    static const PageTemplate page{IDD_MAIN_MENU, controls.data(), static_cast<int>(controls.size())};
    return page;
}

// 0 stands for no screen, which RunPage relies on; no entry of the table is 0. Code 5 gives screen
// 4, and codes 3 and 4 share screen 3.
int ScreenOfSelectorCode(int code) {
    return code >= 0 && code < 14 ? kScreenOfCode[code] : 0;
}

// Each entry is a selector code with its text id, in menu order. Codes 4, 8 and 9 are not offered;
// code 1 depends on the module list and code 10 on the model.
std::vector<IPageHost::SettingMenuEntry> FreeRunSettingMenuEntries(int modelId, bool moduleList) {
    std::vector<IPageHost::SettingMenuEntry> e = {{0, 211}};
    if (moduleList) e.push_back({1, 1883});
    e.insert(e.end(), {{2, 212}, {3, 213}, {5, 216}});
    if (modelId == kModelKelmar) e.push_back({10, 221});
    e.insert(e.end(), {{6, 218}, {7, 219}, {11, 217}, {12, 239}, {13, 209}});
    return e;
}

int BitmapOfButtonCode(int code) {
    for (const auto& row : kBitmaps)
        if (row[0] == code) return row[1];
    return 340;
}

// Replaces a maker already installed for the code; an empty maker removes it, after which
// HasPageMaker is false and the opener returns 0.
void SetPageMaker(int selectorCode, PageMaker maker) {
    std::lock_guard<std::mutex> hold(g_makersLock);
    if (maker)
        Makers()[selectorCode] = std::move(maker);
    else
        Makers().erase(selectorCode);
}

bool HasPageMaker(int selectorCode) {
    return static_cast<bool>(FindMaker(selectorCode));
}

// ---------------------------------------------------------------- the menu

CDlgMainMenu::CDlgMainMenu(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(IDD_MAIN_MENU, view, controls, hub), m_pRunner(GetPageRunner()) {}

// Every menu that goes clears the logger's output buffer and makes it save its settings.
CDlgMainMenu::~CDlgMainMenu() {
    // Both objects are tested because a menu can go without ever having been bound to a logger.
    // This also runs for the unseen menus that OpenSettingScreen creates for a single page.
    CSlaveTable* session = GetUnitSession();
    if (session) session->FunctionCall(kCmdMeasOutpClr, nullptr, nullptr, 0);
    if (CSlaveCommand* command = GetUnitCommand()) command->ExecSaveSettings();
}

int CDlgMainMenu::OnInitDialog() {
    BindSelectedUnit();
    if (!GetUnitSettings()) return 0;
    m_pControls->SetText(0, GetTextById(210));
    SetControlTexts(kMenuTexts);
    LayoutButtons();
    return 1;
}

void CDlgMainMenu::LayoutButtons() {
    CSettingParam* s = GetUnitSettings();
    const int n = m_nUnitCount;
    m_nHeadCode = 28;
    // Units are laid out in reverse: with three units, position 0 holds unit 2 labelled "3" and
    // position 2 holds unit 0 labelled "1". Hidden positions get unit -1, which OnCommand takes as
    // nothing to open.
    for (int i = 0; i < 10; ++i) {
        const bool shown = i < n;
        m_pControls->Show(kPositionIds[i], shown);
        m_pControls->Show(IDC_MAIN_UNITNO_0 + i, shown);
        m_positionUnit[i] = shown ? n - 1 - i : -1;
        if (!shown) continue;
        const int unit = n - 1 - i;
        // Without a settings record the type falls back to 0, so the button still gets a code and
        // a text.
        const int type = s && s->GetRecord() ? GetUnitSetting(*s->GetRecord(), unit).type : 0;
        m_pControls->SetText(IDC_MAIN_UNITNO_0 + i, std::to_wstring(unit + 1));
        m_positionCode[i] = type;
        m_pControls->SetText(kPositionIds[i], UnitTypeToken(type));
    }
    // The module buttons lead to the amplifier page in this layout; the Arvex layout shows this
    // single button instead.
    m_pControls->Show(IDC_MAIN_AMP, false);
    DisableLiveOnlyButtons();
}

// Settings of a file or of local settings (no live logger): the pages that need one are off.
void CDlgMainMenu::DisableLiveOnlyButtons() {
    // Bind states below 4 count as a live logger and keep the buttons as they are.
    if (m_nBindState < 4) return;
    for (int id : {IDC_MAIN_MARK, IDC_MAIN_OPTION, IDC_MAIN_IF, IDC_MAIN_MAIL, IDC_MAIN_EXCEL})
        m_pControls->Enable(id, false);
}

// Uses the first module button purely as a picture of the logger: disabled, without text and tied
// to no unit. The amplifier page is reached through IDC_MAIN_AMP, which opens module 0.
void CDlgMainMenuArvex::LayoutButtons() {
    static constexpr int kPictures[][2] = {
        {1, 29}, {2, 30}, {3, 31}, {5, 32}, {10, 32}, {6, 33}, {11, 33}, {9, 36}};
    // Code 37 is the default for models without a row; it has no bitmap row either, so it ends at
    // bitmap 340.
    m_positionCode[0] = 37;
    for (const auto& row : kPictures)
        if (row[0] == m_nModelId) m_positionCode[0] = row[1];
    m_positionUnit[0] = -1;
    m_pControls->Show(IDC_MAIN_UNITNO_0, false);
    m_pControls->Enable(IDC_MAIN_MODULE_0, false);
    m_pControls->SetText(IDC_MAIN_MODULE_0, std::wstring());
    for (int i = 1; i < 10; ++i) {
        m_pControls->Show(kPositionIds[i], false);
        m_pControls->Show(IDC_MAIN_UNITNO_0 + i, false);
    }
    m_pControls->Show(IDC_MAIN_HEAD, false);
    m_pControls->Enable(IDC_MAIN_MARK, false);
    m_pControls->Show(IDC_MAIN_AMP, true);
    DisableLiveOnlyButtons();
}

// Gives the code that BitmapOfButtonCode translates. For a control that is neither the head nor a
// module button it returns false and leaves code unchanged.
bool CDlgMainMenu::GetBitmapButtonCode(int controlId, int& code) const {
    if (controlId == IDC_MAIN_HEAD) {
        code = m_nHeadCode;
        return true;
    }
    for (int i = 0; i < 10; ++i)
        if (kPositionIds[i] == controlId) {
            code = m_positionCode[i];
            return true;
        }
    return false;
}

// RunPage uses m_pView without a test of its own, so each opener has to pass this check before
// calling it.
bool CDlgMainMenu::CanOpen() const {
    return m_pView && GetUnitSession() && GetUnitCommand();
}

// Takes ownership of the page and returns its modal result, or 0 without a page or runner. ownCode
// is the selector code the page starts with, and currentPage is the value GoToPage later compares.
int CDlgMainMenu::RunPage(std::unique_ptr<CDlgCommonMenu> page, int ownCode, int currentPage, bool redraw) {
    if (!page) return 0;
    // Starting from the page's own code means that an untouched selector leads nowhere afterwards.
    page->m_nNextPage = ownCode;
    page->NotifyModalStart();
    const int result = m_pRunner ? m_pRunner->RunModal(*page) : 0;
    // Read before the page is destroyed. The reset comes before the next screen is requested, so
    // the old page's destructor has finished by then.
    const int next = page->m_nNextPage;
    page.reset();
    m_nCurrentPage = currentPage;
    if (redraw) m_pView->PostViewMessage(WM_APP_REREAD_SETTINGS, 0, 0);
    // Codes 3 and 4 are the same trigger screen, so going from 3 to 4 counts as staying. An
    // information page (13) left with code 12 gives screen 10.
    const bool own = next == ownCode || (ownCode == 3 && next == 4);
    const int screen = own ? 0 : ScreenOfSelectorCode(next);
    if (screen != 0) m_pView->OpenSettingMenu(screen);  // the opener's last action
    return result;
}

int CDlgMainMenu::OpenAmpPage(int module, int nested) {
    if (!CanOpen()) return 0;
    CSettingParam* s = GetUnitSettings();
    // A position whose unit type is kUnitNc has no page to open, so the click ends here with 0.
    if (!s || !s->GetRecord() || GetUnitSetting(*s->GetRecord(), module).type == kUnitNc) return 0;
    auto window = std::make_unique<CDlgTabAmpMenu>(m_pView, module, nullptr, m_pDataEx, 0);
    window->m_bNested = nested;
    window->SetRunner(m_pRunner);
    const int result = RunPage(std::move(window), 0, 0, true);
    m_nLastResult = result;
    return result;
}

int CDlgMainMenu::OpenAlarmPage() {
    if (!CanOpen()) return 0;
    auto page = std::make_unique<CDlgAlarmMenu>(m_pView, nullptr, m_pDataEx);
    IPageRunner* runner = m_pRunner;
    IPageHost* view = m_pView;
    CDataEx* hub = m_pDataEx;
    // Captures the three pointers rather than this, so the callback does not reach back into the
    // menu. The window runs inside the alarm page's own modal run and bypasses RunPage: a page
    // chosen in it is not followed from here, and no reread of the settings is posted.
    page->m_openModuleWindow = [runner, view, hub](int module, int firstTab, int nested) {
        CDlgTabAmpMenu window(view, module, nullptr, hub, firstTab);
        window.m_bNested = nested;
        window.SetRunner(runner);
        window.NotifyModalStart();
        return runner ? runner->RunModal(window) : 0;
    };
    return RunPage(std::move(page), 5, 4, false);
}

// Pages of later work: their makers, once installed.
int CDlgMainMenu::OpenDataPage() {
    if (!CanOpen()) return 0;
    // A page without an installed maker is not an error; the button simply does nothing and the
    // result is 0.
    const PageMaker maker = FindMaker(2);
    return maker ? RunPage(maker(*this), 2, 2, false) : 0;
}
int CDlgMainMenu::OpenTrigPage() {
    const PageMaker maker = FindMaker(3);
    return CanOpen() && maker ? RunPage(maker(*this), 3, 3, false) : 0;
}
int CDlgMainMenu::OpenOptionPage() {
    const PageMaker maker = FindMaker(6);
    return CanOpen() && maker ? RunPage(maker(*this), 6, 5, false) : 0;
}
int CDlgMainMenu::OpenExcelPage() {
    const PageMaker maker = FindMaker(7);
    return CanOpen() && maker ? RunPage(maker(*this), 7, 6, false) : 0;
}
int CDlgMainMenu::OpenXyPage() {
    const PageMaker maker = FindMaker(8);
    if (!CanOpen() || !maker) return 0;
    // Kept here as well as in OnCommand, so the result counts for OnClose even when the page is
    // opened by a direct call.
    m_nLastResult = RunPage(maker(*this), 8, 7, false);
    return m_nLastResult;
}
int CDlgMainMenu::OpenMailPage() {
    const PageMaker maker = FindMaker(11);
    return CanOpen() && maker ? RunPage(maker(*this), 11, 9, false) : 0;
}
int CDlgMainMenu::OpenIfPage() {
    const PageMaker maker = FindMaker(12);
    return CanOpen() && maker ? RunPage(maker(*this), 12, 10, false) : 0;
}
int CDlgMainMenu::OpenMarkPage() {
    const PageMaker maker = FindMaker(10);
    // The redraw flag is set here, as for the amplifier page, so the view is told to reread the
    // settings once the page closes.
    return CanOpen() && maker ? RunPage(maker(*this), 10, 11, true) : 0;
}
int CDlgMainMenu::OpenInfoPage() {
    const PageMaker maker = FindMaker(13);
    return CanOpen() && maker ? RunPage(maker(*this), 13, 12, false) : 0;
}

// Does nothing if the wanted page is already the current one: code 10 is ignored while
// m_nCurrentPage is 11, and otherwise opens screen 5.
void CDlgMainMenu::GoToPage(int code) {
    if (code < 0 || code > 13 || m_nCurrentPage == kCurrentOfCode[code] || !m_pView) return;
    m_pView->OpenSettingMenu(kScreenOfCode[code]);
}

void CDlgMainMenu::OnClose() {
    // The menu reports OK when the last stored page result was nonzero. Pages opened without
    // storing a result, such as the data or mail page, do not affect this.
    EndDialog(m_nLastResult != 0 ? kPageIdOk : kPageIdCancel);
}

void CDlgMainMenu::OnCommand(int id) {
    for (int i = 0; i < 10; ++i)
        if (id == kPositionIds[i]) {
            // A position without a unit still ends the handling here, since its id belongs to no
            // other command.
            if (m_positionUnit[i] >= 0) m_nLastResult = OpenAmpPage(m_positionUnit[i], 0);
            return;
        }
    using P = CDlgMainMenu;
    static constexpr PageCommand<P> kCommands[] = {
        {IDC_MAIN_AMP, [](P& p, int) { p.m_nLastResult = p.OpenAmpPage(0, 0); }},
        {IDC_MAIN_DATA, [](P& p, int) { p.OpenDataPage(); }},
        {IDC_MAIN_TRIG, [](P& p, int) { p.OpenTrigPage(); }},
        {IDC_MAIN_ALARM, [](P& p, int) { p.OpenAlarmPage(); }},
        {IDC_MAIN_OPTION, [](P& p, int) { p.OpenOptionPage(); }},
        {IDC_MAIN_MAIL, [](P& p, int) { p.OpenMailPage(); }},
        {IDC_MAIN_EXCEL, [](P& p, int) { p.OpenExcelPage(); }},
        {IDC_MAIN_XY, [](P& p, int) { p.m_nLastResult = p.OpenXyPage(); }},
        {IDC_MAIN_IF, [](P& p, int) { p.OpenIfPage(); }},
        {IDC_MAIN_MARK, [](P& p, int) { p.OpenMarkPage(); }},
        {IDC_MAIN_INFO, [](P& p, int) { p.OpenInfoPage(); }},
        {kPageIdOk, [](P& p, int) { p.OnClose(); }},
    };
    RunPageCommand(*this, kCommands, id);
}

int CDlgMainMenuKelmarPlus::OpenDataPage() {
    if (!CanOpen()) return 0;
    CSettingParam* s = GetUnitSettings();
    m_nCurrentPage = 2;
    // With dual sampling already on, the data page is skipped and the dual-sampling page opens at
    // once.
    if (s && s->GetRecord() && s->GetRecord()->dualSampling == 2) return OpenDualsPage();
    const PageMaker maker = FindMaker(2);
    if (!maker) return 0;
    std::unique_ptr<CDlgCommonMenu> page = maker(*this);
    // A data page that switched dual sampling on ends with the record mode 3: the dual-sampling
    // page follows.
    int recordMode = 0;
    // The page writes through this pointer into a local variable, which is sound because RunPage
    // destroys the page before it returns. A page of another class leaves the value at 0, and its
    // result is passed on unchanged.
    if (auto* data = dynamic_cast<CDlgDataMenu*>(page.get())) data->m_pRecordModeOut = &recordMode;
    const int result = RunPage(std::move(page), 2, 2, false);
    return recordMode == 3 ? OpenDualsPage() : result;
}

int CDlgMainMenuKelmarPlus::OpenDualsPage() {
    CSettingParam* s = GetUnitSettings();
    // The same limit as in CreateMainMenu, seen from the other side: version 169 is refused and
    // 170 is accepted.
    if (!s || m_nModelId != kModelKelmar || s->GetMainVersionNumber() <= 169) return 0;
    const PageMaker maker = FindMaker(kDualsMaker);
    if (!CanOpen() || !maker) return 0;
    std::unique_ptr<CDlgCommonMenu> page = maker(*this);
    // Dual sampling switched off on the page: the data page follows.
    int recordMode = 3;
    // Starting at 3 makes a page that reports nothing count as dual sampling still on.
    if (auto* duals = dynamic_cast<CDlgDualsMenu*>(page.get())) duals->m_pRecordModeOut = &recordMode;
    const int result = RunPage(std::move(page), 2, 2, false);
    // Calls the base method by name on purpose: the Plus version would look at dualSampling again
    // and could lead straight back to this page.
    return recordMode != 3 ? CDlgMainMenu::OpenDataPage() : result;
}

// ---------------------------------------------------------------- factory and screens

std::unique_ptr<CDlgMainMenu> CreateMainMenu(IPageHost* view, IDialogControls* controls, CDataEx* hub) {
    CSlaveTable* session = view ? view->GetSlaveTable(-1) : nullptr;
    CSettingParam* s = session ? session->GetSettingParam() : nullptr;
    if (!s) return nullptr;
    const int model = s->GetModelId();
    if (model != kModelKelmar) return std::make_unique<CDlgMainMenuArvex>(view, controls, hub);
    if (s->GetMainVersionNumber() < 170) return std::make_unique<CDlgMainMenu>(view, controls, hub);
    return std::make_unique<CDlgMainMenuKelmarPlus>(view, controls, hub);
}

int OpenSettingScreen(IPageHost& view, int screen, IPageRunner* runner, CDataEx* hub) {
    std::unique_ptr<CDlgMainMenu> menu = CreateMainMenu(&view, nullptr, hub);
    if (!menu) return 0;
    menu->SetRunner(runner);
    // OnInitDialog normally does the binding, but it does not run when a single page is opened
    // from a menu that is never shown.
    menu->BindSelectedUnit();
    int result = 0;
    switch (screen) {
        case 1:
            result = menu->OpenAmpPage(0, 0);
            break;
        case 2:
            result = menu->OpenDataPage();
            break;
        case 3:
            result = menu->OpenTrigPage();
            break;
        case 4:
            result = menu->OpenAlarmPage();
            break;
        case 5:
            result = menu->OpenMarkPage();
            break;
        case 6:
            result = menu->OpenOptionPage();
            break;
        case 7:
            result = menu->OpenExcelPage();
            break;
        case 8:
            result = menu->OpenXyPage();
            break;
        case 9:
            result = menu->OpenMailPage();
            break;
        case 10:
            result = menu->OpenIfPage();
            break;
        case 11:
            result = menu->OpenInfoPage();
            break;
        case 12:
            break;  // FFT: the view's own wave-type change
        case 13:
            menu->m_nCurrentPage = 1;
            break;  // module list: the view's
        // Screen 0, like any number without a case, shows the menu itself.
        default:
            menu->NotifyModalStart();
            result = runner ? runner->RunModal(*menu) : 0;
            break;
    }
    // Destroying the menu sends its closing commands to the logger, so this has to happen before
    // the view is asked to redraw.
    menu.reset();
    view.RequestWindowRedraw(1, -1);
    return result;
}

}  // namespace kx
