// The pages' templates and windows under Wine: every control id of a page's table exists in its
// template with the right class; the module window with the amp page of a simulated logger drawn
// on the display (pixel probes) and the time it takes to open.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "core/records/TimeRecords.h"
#include "pages/ATempPage.h"
#include "pages/AlarmLevelPage.h"
#include "pages/AlarmPage.h"
#include "pages/AmpPage.h"
#include "pages/AutoZeroPage.h"
#include "pages/BortzModulePage.h"
#include "pages/BridgeBalancePage.h"
#include "pages/BridgeInputPage.h"
#include "pages/BridgeSettingsPage.h"
#include "pages/DataPage.h"
#include "pages/DcoPages.h"
#include "pages/DualSamplingPage.h"
#include "pages/ExternalPage.h"
#include "pages/FilterPage.h"
#include "pages/IfPage.h"
#include "pages/InfoPage.h"
#include "pages/LanConnectPage.h"
#include "pages/MainMenu.h"
#include "pages/MarkPage.h"
#include "pages/MatrixButton.h"
#include "pages/ModuleWindow.h"
#include "pages/OptionPage.h"
#include "pages/OtherChaPages.h"
#include "pages/ScalingPage.h"
#include "pages/SpanPage.h"
#include "pages/TedsPage.h"
#include "pages/TrigLevelPage.h"
#include "pages/TrigPage.h"
#include "pages/ids/AmpPageIds.h"
#include "pages/ids/DataPageIds.h"
#include "pages/ids/DcoPageIds.h"
#include "pages/ids/DualsPageIds.h"
#include "pages/ids/MenuPageIds.h"
#include "pages/ids/TrigPageIds.h"
#include "pages/tests/PageControlClass.h"
#include "pages/tests/PageRig.h"
#include "pages/win/PageWindow.h"
#include "platform/win/MessageLoop.h"
#include "vocabulary/Codes.h"

namespace kx::test {
namespace {

void InitControls() {
    INITCOMMONCONTROLSEX init = {
        sizeof(init),
        ICC_TAB_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_UPDOWN_CLASS};
    ::InitCommonControlsEx(&init);
}

TEST(PagesWin32, EveryControlOfAPagesTableIsInItsTemplateWithItsClass) {
    InitControls();
    // The child pages need a parent window: the module window's template holds them.
    CDialogObject parent(IDD_TAB_AMP_MENU);
    ASSERT_TRUE(parent.CreateModeless(nullptr));
    const PageTemplate* pages[] = {&AmpPageTemplate(IDD_AMP_MENU),
                                   &AmpPageTemplate(IDD_AMP_MENU_ISTEL),
                                   &AmpPageTemplate(IDD_AMP_MENU_BRIDGE),
                                   &BortzModulePageTemplate(),
                                   &ATempPageTemplate(),
                                   &ModuleWindowTemplate(),
                                   &MainMenuTemplate(),
                                   &AlarmPageTemplate(),
                                   &TrigPageTemplate(IDD_TRIG_MENU),
                                   &TrigPageTemplate(IDD_TRIG_MENU_HOVRA),
                                   &TrigPageTemplate(IDD_TRIG_MENU_DUALS),
                                   &TrigLevelGridTemplate(),
                                   &TrigLevelSetTemplate(),
                                   &SpanPageTemplate(),
                                   &OptionPageTemplate(),
                                   &LanConnectTemplate(),
                                   &ScalingPageTemplate(),
                                   &DataPageTemplate(),
                                   &IfPageTemplate(),
                                   &MarkPageTemplate(),
                                   &InfoPageTemplate(),
                                   &ExternalPageTemplate(),
                                   &FilterPageTemplate(),
                                   &BridgeBalancePageTemplate(),
                                   &MatrixButtonTemplate(),
                                   &TedsPageTemplate(),
                                   &BridgeSettingsPageTemplate(),
                                   &BridgeInputPageTemplate(),
                                   &AlarmLevelPageTemplate(),
                                   &AutoZeroPageTemplate(),
                                   // ---- the analog-output pages and the microphone page
                                   &DcoAmpPageTemplate(),
                                   &DcoChPageTemplate(),
                                   &DcoFilePageTemplate(),
                                   &MicPageTemplate(),
                                   &DualsPageTemplate()};
    for (const PageTemplate* page : pages) {
        CDialogObject dialog(static_cast<UINT>(page->templateId));
        ASSERT_TRUE(dialog.CreateModeless(parent.GetHandle())) << page->templateId;
        EXPECT_FALSE(::IsWindowVisible(dialog.GetHandle()));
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
    // The progress dialog's three controls.
    CDlgProgressBar progress(nullptr, L"", 0, 0);
    ASSERT_TRUE(progress.CreateModeless(nullptr));
    EXPECT_FALSE(::IsWindowVisible(progress.ProgressControl()));
    EXPECT_FALSE(::IsWindowVisible(progress.GetItem(IDC_PROGRESS_CANCEL)));
    progress.SetRange(0);
    EXPECT_EQ(progress.GetRange(), 100);
    progress.SetRange(-5);
    EXPECT_EQ(::SendMessageW(progress.ProgressControl(), PBM_GETRANGE, FALSE, 0), 100);
    progress.OnCancelButton();
    progress.OnCancelButton();
    EXPECT_EQ(progress.IsCancelled(), 1);
    EXPECT_TRUE(::IsWindow(progress.GetHandle()));
}

COLORREF Probe(HWND window, int x, int y) {
    HDC dc = ::GetDC(window);
    const COLORREF colour = ::GetPixel(dc, x, y);
    ::ReleaseDC(window, dc);
    return colour;
}

bool Near(COLORREF c, int r, int g, int b, int tolerance) {
    return std::abs(GetRValue(c) - r) <= tolerance && std::abs(GetGValue(c) - g) <= tolerance &&
           std::abs(GetBValue(c) - b) <= tolerance;
}

TEST(PagesWin32, TheModuleWindowShowsTheAmpPageOfTheLogger) {
    InitControls();
    PageRig rig;
    ASSERT_NE(rig.window, nullptr);
    CWin32PageRunner runner;
    CDlgTabAmpMenu window(&rig.host, 0, nullptr, &rig.rig.hub, 0);
    const auto start = std::chrono::steady_clock::now();
    CPageDialog* dialog = runner.OpenModeless(window);
    ASSERT_NE(dialog, nullptr);
    ::ShowWindow(dialog->GetHandle(), SW_SHOWNORMAL);
    ::UpdateWindow(dialog->GetHandle());
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("module window of a 10-channel module open and drawn in %.1f ms\n", ms);
    auto* amp = dynamic_cast<CDlgAmpMenu*>(window.ChildPage());
    ASSERT_NE(amp, nullptr);
    HWND page = runner.WindowOf(*amp);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(::IsWindowVisible(page));
    for (int i = 0; i < 20; ++i) {
        PumpPendingMessages();
        ::Sleep(10);
    }
    // No load runs: its progress bar is not over the page's rows; nor are the output unit's controls.
    for (int id : {IDC_TABAMP_LOADPROGRESS, IDC_TABAMP_LPPROGRESS, IDC_TABAMP_OUTPUT_FILE}) {
        EXPECT_FALSE(::IsWindowVisible(dialog->GetItem(id))) << id;
    }
    // The row's texts came from the logger.
    wchar_t text[64] = {};
    ::GetDlgItemTextW(page, IDC_AMP_LABEL_0, text, 64);
    EXPECT_STREQ(text, L"1");
    // Probes: the grey page background, the channel colour on the first swatch, a white edit.
    RECT client = {};
    ::GetClientRect(dialog->GetHandle(), &client);
    EXPECT_TRUE(Near(Probe(dialog->GetHandle(), client.right - 3, client.bottom / 2), 200, 200, 200, 8))
        << std::hex << Probe(dialog->GetHandle(), client.right - 3, client.bottom / 2);
    RECT swatch = {};
    ::GetClientRect(::GetDlgItem(page, IDC_AMP_COLOUR_0), &swatch);
    const COLORREF face = Probe(::GetDlgItem(page, IDC_AMP_COLOUR_0), swatch.right / 2, swatch.bottom / 2);
    const uint32_t expected = amp->m_colour[0];
    EXPECT_TRUE(Near(face, GetRValue(expected), GetGValue(expected), GetBValue(expected), 8))
        << std::hex << face;
    RECT edit = {};
    ::GetClientRect(::GetDlgItem(page, IDC_AMP_ANNOTATION_0), &edit);
    EXPECT_TRUE(Near(
        Probe(::GetDlgItem(page, IDC_AMP_ANNOTATION_0), edit.right - 3, edit.bottom / 2), 255, 255, 255, 8));
    runner.CloseModeless(window);
}

// An analog-output unit's module window: its page's rows in real controls; a range chosen in a
// row's combo reaches the logger through the page.
TEST(PagesWin32, TheModuleWindowOfAnOutputUnitShowsItsRowsAndWritesARange) {
    InitControls();
    PageRig rig(SimModel::Kelmar, 4, [](CSimLogger& logger) {
        logger.SetValue(":INFO:AMP", "3");
        logger.SetValue(":INFO:TYP", "\"V,V,O\"");
    });
    ASSERT_NE(rig.window, nullptr);
    CWin32PageRunner runner;
    CDlgTabAmpMenu window(&rig.host, 2, nullptr, &rig.rig.hub, 0);
    CPageDialog* dialog = runner.OpenModeless(window);
    ASSERT_NE(dialog, nullptr);
    ::ShowWindow(dialog->GetHandle(), SW_SHOWNORMAL);
    auto* dco = dynamic_cast<CDlgDcoAmpMenu*>(window.ChildPage());
    ASSERT_NE(dco, nullptr);
    HWND page = runner.WindowOf(*dco);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(::IsWindowVisible(page));
    wchar_t text[64] = {};
    ::GetDlgItemTextW(page, 1072, text, 64);
    EXPECT_STREQ(text, L"3-8");
    HWND range = ::GetDlgItem(page, IDC_DCO_RANGE_0 + 1);
    EXPECT_EQ(::SendMessageW(range, CB_GETCOUNT, 0, 0), 4);
    // The user's choice: the selection, then the notification the combo sends its parent.
    ::SendMessageW(range, CB_SETCURSEL, 2, 0);
    ::SendMessageW(
        page, WM_COMMAND, MAKEWPARAM(IDC_DCO_RANGE_0 + 1, CBN_SELCHANGE), reinterpret_cast<LPARAM>(range));
    EXPECT_EQ(rig.logger->Logger()->Value(":OUTP:CH2:RANG"), "5V");
    runner.CloseModeless(window);
}

// The colour dialog of a swatch: found among the thread's top-level windows (owned by the page's
// window) from a timer inside its modal loop, and confirmed.
HWND g_colourOwner = nullptr;
HWND g_colourDialog = nullptr;

BOOL CALLBACK FindColourDialog(HWND w, LPARAM) {
    wchar_t kind[16] = {};
    ::GetClassNameW(w, kind, 16);
    // The page is a child of the module window: the dialog is owned by the top-level window.
    const HWND root = ::GetAncestor(g_colourOwner, GA_ROOT);
    if (std::wstring(kind) != L"#32770" || !::IsWindowVisible(w) || w == root) return TRUE;
    const HWND owner = ::GetWindow(w, GW_OWNER);
    if (owner != g_colourOwner && owner != root) return TRUE;
    g_colourDialog = w;
    return FALSE;
}

HWND g_tips = nullptr;

// The tip window that knows the tool (hwnd, uId) of lParam.
BOOL CALLBACK FindPageTips(HWND w, LPARAM tool) {
    wchar_t kind[32] = {};
    ::GetClassNameW(w, kind, 32);
    if (std::wstring(kind) != TOOLTIPS_CLASSW || !::SendMessageW(w, TTM_GETTOOLINFOW, 0, tool)) return TRUE;
    g_tips = w;
    return FALSE;
}

void CALLBACK ConfirmColourDialog(HWND, UINT, UINT_PTR id, DWORD) {
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindColourDialog, 0);
    if (g_colourDialog == nullptr) return;
    ::KillTimer(nullptr, id);
    ::PostMessageW(g_colourDialog, WM_COMMAND, IDOK, 0);
}

TEST(PagesWin32, AColourSwatchOpensTheColourDialogOverThePageAndWritesItsChoice) {
    InitControls();
    PageRig rig;
    ASSERT_NE(rig.window, nullptr);
    CWin32PageRunner runner;
    CDlgTabAmpMenu window(&rig.host, 0, nullptr, &rig.rig.hub, 0);
    CPageDialog* dialog = runner.OpenModeless(window);
    ASSERT_NE(dialog, nullptr);
    auto* amp = dynamic_cast<CDlgAmpMenu*>(window.ChildPage());
    ASSERT_NE(amp, nullptr);
    const HWND page = runner.WindowOf(*amp);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(amp->m_chooseColour);
    // Tool tips on: the page owns a tip window where its controls are tools named by their windows.
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = page;
    tool.uId = reinterpret_cast<UINT_PTR>(::GetDlgItem(page, IDC_AMP_RANGE_0));
    g_tips = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindPageTips, reinterpret_cast<LPARAM>(&tool));
    EXPECT_NE(g_tips, nullptr);
    rig.Lines();
    g_colourOwner = page;
    g_colourDialog = nullptr;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &ConfirmColourDialog);
    ASSERT_NE(timer, 0u);
    // The click runs the dialog's modal loop; the timer confirms it with the preset colour.
    ::SendMessageW(page,
                   WM_COMMAND,
                   MAKEWPARAM(IDC_AMP_COLOUR_0, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(page, IDC_AMP_COLOUR_0)));
    ::KillTimer(nullptr, timer);
    EXPECT_NE(g_colourDialog, nullptr);
    const std::vector<std::string> lines = rig.Lines();
    EXPECT_NE(std::find_if(lines.begin(),
                           lines.end(),
                           [](const std::string& line) { return line.rfind(":FORM:CH1:COL ", 0) == 0; }),
              lines.end());
    runner.CloseModeless(window);
}

// A refused data-point entry shows white on red in the window; a valid one white again.
TEST(PagesWin32, ARefusedEntryOfTheDataPageIsPaintedRed) {
    InitControls();
    PageRig rig(SimModel::Kelmar, 4, [](CSimLogger& l) {
        l.SetValue(":INFO:VER:MAIN", "\"1.60\"");
        l.SetValue(":DATA:CAPT", "MEM");
        l.SetValue(":DATA:REC", "ON");
    });
    ASSERT_NE(rig.window, nullptr);
    CWin32PageRunner runner;
    std::unique_ptr<CDlgDataMenu> page = CreateDataMenu(&rig.host, nullptr, &rig.rig.hub);
    ASSERT_NE(page, nullptr);
    CPageDialog* dialog = runner.OpenModeless(*page);
    ASSERT_NE(dialog, nullptr);
    ::ShowWindow(dialog->GetHandle(), SW_SHOWNORMAL);
    HWND edit = dialog->GetItem(IDC_DATA_POINTS);
    ASSERT_TRUE(::IsWindowEnabled(edit));
    auto settle = [] {
        for (int i = 0; i < 10; ++i) {
            PumpPendingMessages();
            ::Sleep(10);
        }
    };
    RECT box = {};
    ::GetClientRect(edit, &box);
    ::SetWindowTextW(edit, L"5");
    settle();
    EXPECT_TRUE(page->IsMarkedInvalid(IDC_DATA_POINTS));
    EXPECT_TRUE(Near(Probe(edit, box.right - 3, box.bottom / 2), 255, 0, 0, 8))
        << std::hex << Probe(edit, box.right - 3, box.bottom / 2);
    ::SetWindowTextW(edit, L"50");
    settle();
    EXPECT_FALSE(page->IsMarkedInvalid(IDC_DATA_POINTS));
    EXPECT_TRUE(Near(Probe(edit, box.right - 3, box.bottom / 2), 255, 255, 255, 8))
        << std::hex << Probe(edit, box.right - 3, box.bottom / 2);
    runner.CloseModeless(*page);
}

// The wait window of a long write: a popup over the page, centred on it and gone afterwards; a
// sampling change chosen in the dual-sampling page's combo leaves none behind.
TEST(PagesWin32, TheWaitWindowStandsOverThePageOnlyWhileAWriteRuns) {
    InitControls();
    PageRig rig(SimModel::KelmarPlus, 4, [](CSimLogger& l) { l.SetValue(":DUALS:FUNC", "ON"); });
    ASSERT_NE(rig.window, nullptr);
    CWin32PageRunner runner;
    CDlgDualsMenu page(&rig.host, nullptr, &rig.rig.hub);
    CPageDialog* dialog = runner.OpenModeless(page);
    ASSERT_NE(dialog, nullptr);
    ::ShowWindow(dialog->GetHandle(), SW_SHOWNORMAL);
    dialog->ShowWaitWindow(true, CDlgCommonMenu::CWaitWindowScope::kWaitText);
    HWND wait = dialog->WaitWindow();
    ASSERT_NE(wait, nullptr);
    EXPECT_TRUE(::IsWindowVisible(wait));
    EXPECT_EQ(::GetWindow(wait, GW_OWNER), dialog->GetHandle());
    RECT p{}, w{};
    ::GetWindowRect(dialog->GetHandle(), &p);
    ::GetWindowRect(wait, &w);
    EXPECT_NEAR((w.left + w.right) / 2, (p.left + p.right) / 2, 2);
    EXPECT_NEAR((w.top + w.bottom) / 2, (p.top + p.bottom) / 2, 2);
    dialog->ShowWaitWindow(false, CDlgCommonMenu::CWaitWindowScope::kWaitText);
    EXPECT_FALSE(::IsWindow(wait));

    HWND combo = dialog->GetItem(IDC_DUALS_CURR_SAMP);
    const LRESULT count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
    ASSERT_GT(count, 1);
    ::SendMessageW(combo, CB_SETCURSEL, 3, 0);
    ::SendMessageW(dialog->GetHandle(),
                   WM_COMMAND,
                   MAKEWPARAM(IDC_DUALS_CURR_SAMP, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(combo));
    EXPECT_EQ(page.WaitWindowShows(), 1);
    EXPECT_EQ(dialog->WaitWindow(), nullptr);
    EXPECT_EQ(rig.Settings()->GetRecord()->dualSamplingIndex, 15);
    runner.CloseModeless(page);
}

// A page opens centred on the program's window, which the runner asks for at each page (the window
// comes after the runner), not at the screen's corner; the dual-sampling page's caption is the
// language's text, not the template's.
TEST(PagesWin32, APageOpensCentredOnTheProgramsWindowWithItsLanguagesCaption) {
    InitControls();
    PageRig rig(SimModel::KelmarPlus, 4, [](CSimLogger& l) { l.SetValue(":DUALS:FUNC", "ON"); });
    ASSERT_NE(rig.window, nullptr);
    HWND frame = nullptr;
    CWin32PageRunner runner([&frame] { return frame; });
    frame = ::CreateWindowExW(0,
                              L"STATIC",
                              L"frame",
                              WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                              300,
                              200,
                              900,
                              640,
                              nullptr,
                              nullptr,
                              ::GetModuleHandleW(nullptr),
                              nullptr);
    ASSERT_NE(frame, nullptr);
    CDlgDualsMenu page(&rig.host, nullptr, &rig.rig.hub);
    CPageDialog* dialog = runner.OpenModeless(page);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(::GetWindow(dialog->GetHandle(), GW_OWNER), frame);
    RECT f{}, d{};
    ::GetWindowRect(frame, &f);
    ::GetWindowRect(dialog->GetHandle(), &d);
    EXPECT_NEAR((d.left + d.right) / 2, (f.left + f.right) / 2, 2);
    EXPECT_NEAR((d.top + d.bottom) / 2, (f.top + f.bottom) / 2, 2);
    constexpr int kDualsCaptionText = 2077;
    EXPECT_EQ(PageCaptionTextId(IDD_DUALS_MENU), kDualsCaptionText);
    wchar_t caption[64] = {};
    ::GetWindowTextW(dialog->GetHandle(), caption, 64);
    EXPECT_EQ(std::wstring(caption), rig.rig.hub.GetText(kDualsCaptionText));
    runner.CloseModeless(page);
    ::DestroyWindow(frame);
}

TEST(PagesWin32, EnterAndEscDoNotEndAPageItsCloseBoxDoes) {
    InitControls();
    PageRig rig;
    CWin32PageRunner runner;
    CDlgAlarmMenu page(&rig.host, nullptr, &rig.rig.hub);
    CPageDialog* dialog = runner.OpenModeless(page);
    ASSERT_NE(dialog, nullptr);
    ::ShowWindow(dialog->GetHandle(), SW_SHOWNORMAL);
    HWND combo = dialog->GetItem(IDC_ALARM_COMB);
    ::SetFocus(combo);
    for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
        ::PostMessageW(combo, WM_KEYDOWN, key, 0);
        ::PostMessageW(combo, WM_KEYUP, key, 0xC0000001);
        for (int i = 0; i < 10; ++i) PumpPendingMessages();
        EXPECT_EQ(page.EndResult(), 0) << key;
        EXPECT_TRUE(::IsWindow(dialog->GetHandle())) << key;
    }
    // The alarm page filled its combos from the logger through the window's controls.
    EXPECT_EQ(::SendMessageW(combo, CB_GETCOUNT, 0, 0), 4);
    // Its caption is the language's text, not the template's "ALARM MENU".
    wchar_t caption[64] = {};
    ::GetWindowTextW(dialog->GetHandle(), caption, 64);
    EXPECT_EQ(std::wstring(caption), rig.rig.hub.GetText(216));
    ::SendMessageW(dialog->GetHandle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(page.EndResult(), kPageIdCancel);
    runner.CloseModeless(page);
}

// The output load's worker posts to the real window; the window's thread carries each step out, and
// a page's own button 2 (Close) is a command of the page.
TEST(PagesWin32, TheLoadWorkerReachesTheModuleWindowThroughItsMessages) {
    InitControls();
    PageRig rig;
    CSettingParam* s = rig.Settings();
    s->GetRecord()->units[1].type = 5;
    s->GetRecord()->output.fileSource = 2;
    rig.logger->Logger()->SetValue(":OUTP:OPE", "OFF");
    rig.Command()->SetPauseFunction([](int) { ::Sleep(2); });
    CWin32PageRunner runner;
    CDlgTabAmpMenu window(&rig.host, 1, nullptr, &rig.rig.hub, 0);
    CPageDialog* dialog = runner.OpenModeless(window);
    ASSERT_NE(dialog, nullptr);
    ::SendMessageW(dialog->GetHandle(),
                   WM_COMMAND,
                   MAKEWPARAM(IDC_TABAMP_LOAD, BN_CLICKED),
                   reinterpret_cast<LPARAM>(dialog->GetItem(IDC_TABAMP_LOAD)));
    EXPECT_FALSE(::IsWindowEnabled(dialog->GetItem(IDOK)));
    ASSERT_TRUE(WaitFor([&] {
        PumpPendingMessages();
        return !window.m_lastLoadMessage.empty() && !rig.Command()->IsOutputLoadRunning();
    }));
    for (int i = 0; i < 5; ++i) PumpPendingMessages();
    EXPECT_TRUE(::IsWindowEnabled(dialog->GetItem(IDOK)));
    EXPECT_EQ(::SendMessageW(dialog->GetItem(IDC_TABAMP_LOADPROGRESS), PBM_GETPOS, 0, 0), 100);
    EXPECT_EQ(s->GetRecord()->output.loadResult, 1);
    runner.CloseModeless(window);

    CDlgTedsMenu teds(&rig.host, 0, 0, 0, nullptr, &rig.rig.hub);
    CPageDialog* tedsDialog = runner.OpenModeless(teds);
    ASSERT_NE(tedsDialog, nullptr);
    ::SendMessageW(tedsDialog->GetHandle(),
                   WM_COMMAND,
                   MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(tedsDialog->GetItem(IDCANCEL)));
    EXPECT_NE(teds.EndResult(), 0);
    runner.CloseModeless(teds);
}

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

// The level entry as a window: typing out of range paints nothing into the logger and marks the
// edit; its Close button (id 2, the dialog manager's cancel id) reaches the page and writes the
// opening condition back.
TEST(PagesWin32, TheLevelEntryMarksARefusedLevelAndItsCloseButtonEndsIt) {
    InitControls();
    PageRig rig;
    stTrigCondition c;
    rig.Command()->GetTrigChannelCondition(0, 0, c, 1);
    c.mode = 2;
    rig.Command()->PutTrigChannelCondition(0, 0, c);
    CWin32PageRunner runner;
    CDlgTrigLevelSetMenu page(&rig.host, 1, 0, 0, nullptr, &rig.rig.hub);
    CPageDialog* dialog = runner.OpenModeless(page);
    ASSERT_NE(dialog, nullptr);
    ::ShowWindow(dialog->GetHandle(), SW_SHOWNORMAL);
    wchar_t range[64] = {};
    ::GetWindowTextW(dialog->GetItem(IDC_LEVEL_SET_RANGE), range, 64);
    EXPECT_EQ(std::wstring(range), L"-10.000 to +10.000");
    rig.Lines();
    ::SetWindowTextW(dialog->GetItem(IDC_LEVEL_SET_UPPER), L"12");
    for (int i = 0; i < 10; ++i) PumpPendingMessages();
    EXPECT_TRUE(page.HasErrorMark(IDC_LEVEL_SET_UPPER));
    ::SendMessageW(dialog->GetItem(IDC_PAGE_SET), BM_CLICK, 0, 0);
    EXPECT_EQ(page.EndResult(), 0);
    EXPECT_TRUE(rig.Lines().empty());
    ::SendMessageW(dialog->GetItem(IDC_PAGE_CLOSE), BM_CLICK, 0, 0);
    EXPECT_EQ(page.EndResult(), kPageIdOk);
    const auto lines = rig.Lines();
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), ":TRIG:COND0:CH1:VAL HI," + std::to_string(c.level1)) !=
                lines.end());
    runner.CloseModeless(page);
}

// Client-area rectangle of a page's control.
RECT ControlRect(CPageDialog& dialog, int id) {
    RECT r{};
    ::GetWindowRect(dialog.GetItem(id), &r);
    ::MapWindowPoints(nullptr, dialog.GetHandle(), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The trigger page in its window: the controls that share places stand on their row markers
// (their left edges kept), the page ends at its end marker.
TEST(PagesWin32, TheTriggerPageLaysItsSharedControlsOnTheRowMarkers) {
    InitControls();
    PageRig rig;
    auto page = CreateTrigMenu(4, &rig.host, nullptr, &rig.rig.hub);
    ASSERT_NE(page, nullptr);
    CWin32PageRunner runner;
    CPageDialog* dialog = runner.OpenModeless(*page);
    ASSERT_NE(dialog, nullptr);
    const RECT row1 = ControlRect(*dialog, IDC_TRIG_MARK_1);
    const RECT row2 = ControlRect(*dialog, IDC_TRIG_MARK_2);
    const RECT row3 = ControlRect(*dialog, IDC_TRIG_MARK_3);
    EXPECT_EQ(ControlRect(*dialog, IDC_TRIG_START_COMB).top, row1.top);
    EXPECT_EQ(ControlRect(*dialog, IDC_TRIG_STOP_ELAPSED).top, row1.top);
    EXPECT_EQ(ControlRect(*dialog, IDC_TRIG_START_DATE).top, row1.top);
    EXPECT_EQ(ControlRect(*dialog, 1574).top, row1.top);  // the Sunday caption
    EXPECT_EQ(ControlRect(*dialog, IDC_TRIG_START_DAY_0 + 3).top, row2.top);
    EXPECT_EQ(ControlRect(*dialog, IDC_TRIG_STOP_WEEKTIME).top, row3.top);
    const RECT comb = ControlRect(*dialog, IDC_TRIG_START_COMB);
    const RECT alarm = ControlRect(*dialog, IDC_TRIG_START_ALARM);
    EXPECT_LT(comb.left, alarm.left);
    // The combination combo still drops its list.
    ::SendMessageW(dialog->GetItem(IDC_TRIG_START_COMB), CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_NE(::SendMessageW(dialog->GetItem(IDC_TRIG_START_COMB), CB_GETDROPPEDSTATE, 0, 0), 0);
    ::SendMessageW(dialog->GetItem(IDC_TRIG_START_COMB), CB_SHOWDROPDOWN, FALSE, 0);
    RECT client{};
    ::GetClientRect(dialog->GetHandle(), &client);
    EXPECT_EQ(client.bottom, ControlRect(*dialog, IDC_TRIG_MARK_L).top);
    runner.CloseModeless(*page);
}

bool Shown(HWND control) {
    return (::GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0;
}

// The Istel page's date fields: each with its spin button on the fourth row marker, the spin's
// buddy the field and its range the field's; a step of the spin is a new date sent. Pages without
// date fields show none of them.
TEST(PagesWin32, TheIstelDateFieldsTurnWithTheirSpinButtonsAndOtherPagesShowNone) {
    InitControls();
    {
        PageRig rig;
        auto page = CreateTrigMenu(4, &rig.host, nullptr, &rig.rig.hub);
        CWin32PageRunner runner;
        CPageDialog* dialog = runner.OpenModeless(*page);
        ASSERT_NE(dialog, nullptr);
        for (int id : {IDC_TRIG_START_FIELD_YEAR,
                       IDC_TRIG_START_SPIN_YEAR,
                       IDC_TRIG_STOP_SPIN_SECOND,
                       2096,
                       IDC_TRIG_START_DATEREP})
            EXPECT_FALSE(Shown(dialog->GetItem(id))) << id;
        runner.CloseModeless(*page);
    }
    PageRig rig(SimModel::Kelmar, kModelIstel, [](CSimLogger& l) {
        l.SetIdentity("KX,Istel,I0000001,1.10");
        l.SetValue(":INFO:VER:MAIN", "\"1.10\"");
    });
    auto page = CreateTrigMenu(kModelIstel, &rig.host, nullptr, &rig.rig.hub);
    ASSERT_NE(page, nullptr);
    CWin32PageRunner runner;
    CPageDialog* dialog = runner.OpenModeless(*page);
    ASSERT_NE(dialog, nullptr);
    page->m_items.SelectCode(IDC_TRIG_START_SOURCE, 3);  // the date
    page->OnCommand(IDC_TRIG_START_SOURCE);
    const struct {
        int field;
        int spin;
        int low;
        int high;
    } fields[] = {{IDC_TRIG_START_FIELD_YEAR, IDC_TRIG_START_SPIN_YEAR, 0, 9999},
                  {IDC_TRIG_START_FIELD_MONTH, IDC_TRIG_START_SPIN_MONTH, 1, 12},
                  {IDC_TRIG_START_FIELD_DAY, IDC_TRIG_START_SPIN_DAY, 1, 31},
                  {IDC_TRIG_START_FIELD_HOUR, IDC_TRIG_START_SPIN_HOUR, 0, 23},
                  {IDC_TRIG_START_FIELD_MINUTE, IDC_TRIG_START_SPIN_MINUTE, 0, 59},
                  {IDC_TRIG_START_FIELD_SECOND, IDC_TRIG_START_SPIN_SECOND, 0, 59}};
    const RECT row4 = ControlRect(*dialog, IDC_TRIG_MARK_4);
    for (const auto& f : fields) {
        const HWND spin = dialog->GetItem(f.spin);
        ASSERT_NE(spin, nullptr) << f.spin;
        EXPECT_TRUE(Shown(spin)) << f.spin;
        EXPECT_EQ(reinterpret_cast<HWND>(::SendMessageW(spin, UDM_GETBUDDY, 0, 0)), dialog->GetItem(f.field));
        int low = -1, high = -1;
        ::SendMessageW(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
        EXPECT_EQ(low, f.low) << f.spin;
        EXPECT_EQ(high, f.high) << f.spin;
        EXPECT_EQ(ControlRect(*dialog, f.spin).top, row4.top) << f.spin;
        // At its field's right edge (over the edge's border), not over another field.
        EXPECT_NEAR(ControlRect(*dialog, f.spin).left, ControlRect(*dialog, f.field).right, 2) << f.spin;
    }
    // A year well ahead (the page moves a past date to now): the spin's step is the date sent.
    ::SetWindowTextW(dialog->GetItem(IDC_TRIG_START_FIELD_YEAR), L"2090");
    rig.Lines();
    ::SendMessageW(dialog->GetItem(IDC_TRIG_START_SPIN_YEAR), UDM_SETPOS32, 0, 2091);
    EXPECT_EQ(dialog->GetItemText(IDC_TRIG_START_FIELD_YEAR), L"2091");
    stSystemTime sent;
    ASSERT_TRUE(FileTimeToSystemTimeKx(page->m_source[0].dateTime, sent));
    EXPECT_EQ(sent.year, 2091);
    EXPECT_FALSE(rig.Lines().empty());
    runner.CloseModeless(*page);
}

// The scaling page in its window: a focused value field shows its range, the unit categories'
// combos choose the unit text.
TEST(PagesWin32, TheScalingPageShowsAFocusedFieldsRangeAndChoosesUnitsFromCategories) {
    InitControls();
    PageRig rig;
    stScaleSpan record;
    rig.Command()->GetScaling(0, record, 0);
    record.unitText = L"mV";
    rig.Settings()->SetScaling(0, record);
    auto page = CreateScalingMenu(0, stChannelPos{0, 0, 0}, 1, &rig.host, nullptr, &rig.rig.hub);
    ASSERT_NE(page, nullptr);
    CWin32PageRunner runner;
    CPageDialog* dialog = runner.OpenModeless(*page);
    ASSERT_NE(dialog, nullptr);
    ::ShowWindow(dialog->GetHandle(), SW_SHOWNORMAL);
    std::wstring upper, lower;
    ASSERT_NE(rig.Settings()->GetRangeLimitTexts(stChannelPos{0, 0, 0}, upper, lower), 0);
    ::SetFocus(dialog->GetItem(IDC_SCAL_INPUT_UPPER));
    for (int i = 0; i < 10; ++i) PumpPendingMessages();
    wchar_t text[96] = {};
    ::GetWindowTextW(dialog->GetItem(IDC_SCAL_RANGE), text, 96);
    EXPECT_EQ(std::wstring(text), lower + L" to " + upper);
    ::SetFocus(dialog->GetItem(IDC_SCAL_UNIT_LIST));
    for (int i = 0; i < 10; ++i) PumpPendingMessages();
    ::GetWindowTextW(dialog->GetItem(IDC_SCAL_RANGE), text, 96);
    EXPECT_EQ(std::wstring(text), L"----");
    EXPECT_EQ(::SendMessageW(dialog->GetItem(IDC_SCAL_CATEGORY), CB_GETCURSEL, 0, 0), 0);
    ::SendMessageW(dialog->GetItem(IDC_SCAL_CATEGORY), CB_SETCURSEL, 1, 0);
    ::SendMessageW(dialog->GetHandle(),
                   WM_COMMAND,
                   MAKEWPARAM(IDC_SCAL_CATEGORY, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(dialog->GetItem(IDC_SCAL_CATEGORY)));
    ::GetWindowTextW(dialog->GetItem(IDC_SCAL_UNIT), text, 96);
    EXPECT_EQ(std::wstring(text), L"A");
    EXPECT_EQ(page->m_current.unitText, L"A");
    runner.CloseModeless(*page);
}

// The settings main menu of a Kelmar: each module position a picture button of its unit type
// (owner-drawn, the picture's size), the head unit right of the last module shown, the program's
// pointer over them.
TEST(PagesWin32, TheMainMenusModuleButtonsShowTheirUnitsPictures) {
    InitControls();
    PageRig rig;
    ASSERT_NE(rig.window, nullptr);
    CWin32PageRunner runner;
    auto menu = CreateMainMenu(&rig.host, nullptr, &rig.rig.hub);
    ASSERT_NE(menu, nullptr);
    CPageDialog* dialog = runner.OpenModeless(*menu);
    ASSERT_NE(dialog, nullptr);
    ::ShowWindow(dialog->GetHandle(), SW_SHOWNORMAL);
    ::UpdateWindow(dialog->GetHandle());
    for (int i = 0; i < 10; ++i) PumpPendingMessages();
    const HWND first = dialog->GetItem(IDC_MAIN_MODULE_0);
    EXPECT_EQ(::GetWindowLongPtrW(first, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    RECT size{};
    ::GetClientRect(first, &size);
    EXPECT_EQ(size.right, 54);
    EXPECT_EQ(size.bottom, 58);
    // The band of the picture at the top of the button, as the picture has it.
    int code = -1;
    ASSERT_TRUE(menu->GetBitmapButtonCode(IDC_MAIN_MODULE_0, code));
    HBITMAP picture = static_cast<HBITMAP>(::LoadImageW(
        ::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(BitmapOfButtonCode(code)), IMAGE_BITMAP, 0, 0, 0));
    ASSERT_NE(picture, nullptr);
    HDC memory = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(memory, picture);
    const COLORREF band = ::GetPixel(memory, 20, 9);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    ::DeleteObject(picture);
    EXPECT_TRUE(Near(Probe(first, 20, 9), GetRValue(band), GetGValue(band), GetBValue(band), 8))
        << std::hex << Probe(first, 20, 9) << " " << band;
    // Two modules: the head unit one pixel right of the second position.
    RECT second{}, head{};
    ::GetWindowRect(dialog->GetItem(IDC_MAIN_MODULE_1), &second);
    ::GetWindowRect(dialog->GetItem(IDC_MAIN_HEAD), &head);
    EXPECT_EQ(head.left, second.right + 1);
    EXPECT_EQ(head.top, second.top);
    EXPECT_FALSE(::IsWindowVisible(dialog->GetItem(1028)));
    // The pointer over a picture button.
    EXPECT_TRUE(::SendMessageW(dialog->GetHandle(),
                               WM_SETCURSOR,
                               reinterpret_cast<WPARAM>(first),
                               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    runner.CloseModeless(*menu);
}

// A charge channel's page shows its connection picture below its controls (the page grows for it).
TEST(PagesWin32, AChargeChannelsPageShowsItsConnectionPicture) {
    InitControls();
    PageRig rig(
        SimModel::KelmarPlus, 4, [](CSimLogger& logger) { logger.SetValue(":AMP:CH11:INP", "IEPE"); });
    ASSERT_NE(rig.window, nullptr);
    CWin32PageRunner runner;
    auto page = CreateOtherChaMenu(18, &rig.host, stChannelPos{1, 0, 0}, 0, &rig.rig.hub);
    ASSERT_NE(page, nullptr);
    CPageDialog* dialog = runner.OpenModeless(*page);
    ASSERT_NE(dialog, nullptr);
    ::ShowWindow(dialog->GetHandle(), SW_SHOWNORMAL);
    ::UpdateWindow(dialog->GetHandle());
    for (int i = 0; i < 10; ++i) PumpPendingMessages();
    RECT client{};
    ::GetClientRect(dialog->GetHandle(), &client);
    // The amplifier's band of the picture (its top left at centre - 112, bottom - 210).
    const int x = client.right / 2 - 112 + 170, y = client.bottom - 210 + 45;
    EXPECT_TRUE(Near(Probe(dialog->GetHandle(), x, y), 30, 160, 170, 8))
        << std::hex << Probe(dialog->GetHandle(), x, y);
    // Around the picture the page's grey: magenta is transparent.
    const int clear = client.bottom - 210 + 5;
    EXPECT_TRUE(Near(Probe(dialog->GetHandle(), client.right / 2 - 112 + 5, clear), 200, 200, 200, 8));
    // The Close button below the picture.
    RECT close{};
    ::GetWindowRect(dialog->GetItem(IDOK), &close);
    POINT top{close.left, close.top};
    ::ScreenToClient(dialog->GetHandle(), &top);
    EXPECT_GE(top.y, client.bottom - 210 + 176);
    runner.CloseModeless(*page);
}

// The bridge input page paints its seven DIP switches from the first switch's corner: a quarter
// bridge on two wires of 350 ohms sets switches 1 to 5 (lever up), 6 and 7 are OFF (lever down);
// a resistance below 350 ohms turns 6 and 7 on, and the page paints them again.
TEST(PagesWin32, TheBridgeInputPagePaintsItsDipSwitches) {
    InitControls();
    PageRig rig(SimModel::Kelmar, 4, {}, false);
    ASSERT_NE(rig.window, nullptr);
    CSettingParam* s = rig.Settings();
    s->GetRecord()->units[0].type = 8;
    s->SetInputTypeAt(0, 0, 15);
    stSensorSetting& sensor = *s->GetSensorRecord(0);
    sensor.bridgeType = 1;
    sensor.wireCount = 1;
    sensor.gageResistance = 350;
    CWin32PageRunner runner;
    auto page = CreateDcbInputPage(&rig.host, 0, 0, 0, nullptr, &rig.rig.hub);
    ASSERT_NE(page, nullptr);
    CPageDialog* dialog = runner.OpenModeless(*page);
    ASSERT_NE(dialog, nullptr);
    HWND window = dialog->GetHandle();
    ::ShowWindow(window, SW_SHOWNORMAL);
    const auto lever = [&](int n, bool up) {
        for (int i = 0; i < 10; ++i) PumpPendingMessages();
        ::UpdateWindow(window);
        RECT first{};
        ::GetWindowRect(dialog->GetItem(IDC_DCBIN_SWITCH_0), &first);
        POINT at{first.left + 21 * n + 8, first.top + (up ? 8 : 24)};
        ::ScreenToClient(window, &at);
        return Near(Probe(window, at.x, at.y), 250, 250, 250, 8);
    };
    for (int n = 0; n < 7; ++n) {
        EXPECT_EQ(lever(n, true), n < 5) << "switch " << n + 1;
        EXPECT_EQ(lever(n, false), n >= 5) << "switch " << n + 1;
    }
    // A lower resistance: the page's own change (here the reverse choice) paints the switches again.
    sensor.gageResistance = 120;
    page->ShowDipSwitches();
    ::SendMessageW(window,
                   WM_COMMAND,
                   MAKEWPARAM(IDC_DCBIN_REVERSE, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(dialog->GetItem(IDC_DCBIN_REVERSE)));
    EXPECT_TRUE(lever(5, true));
    EXPECT_TRUE(lever(6, true));
    runner.CloseModeless(*page);
}

}  // namespace
}  // namespace kx::test
