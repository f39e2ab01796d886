// The auxiliary dialogs' templates and windows under Wine: every template holds every control of its
// form's table with the right class; the forms run over real controls; an edit in error is painted
// red on the screen; the debug-log window caps its list and keeps the whole file.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "auxdialogs/CalcChannelDialog.h"
#include "auxdialogs/DebugLogWindow.h"
#include "auxdialogs/FftPageForm.h"
#include "auxdialogs/SearchDialogForm.h"
#include "auxdialogs/SettingsPageForms.h"
#include "auxdialogs/SmallDialogForms.h"
#include "auxdialogs/XyPageForms.h"
#include "auxdialogs/win/AuxDialogResources.h"
#include "auxdialogs/win/AuxDialogWindows.h"
#include "core/util/tests/TempFiles.h"
#include "platform/AppMessages.h"
#include "platform/win/MessageLoop.h"
#include "tests/common/WaitFor.h"

namespace kx::test {
namespace {

std::wstring ClassOf(HWND control) {
    wchar_t name[64] = {};
    ::GetClassNameW(control, name, 64);
    return name;
}

bool KindMatches(HWND control, ControlKind kind) {
    const std::wstring cls = ClassOf(control);
    const LONG style = ::GetWindowLongW(control, GWL_STYLE) & 0x0F;
    switch (kind) {
        case ControlKind::Static:
            return _wcsicmp(cls.c_str(), L"Static") == 0;
        case ControlKind::Edit:
            return _wcsicmp(cls.c_str(), L"Edit") == 0;
        case ControlKind::ComboBox:
            return _wcsicmp(cls.c_str(), L"ComboBox") == 0;
        case ControlKind::Button:
            return _wcsicmp(cls.c_str(), L"Button") == 0 &&
                   (style == BS_PUSHBUTTON || style == BS_DEFPUSHBUTTON);
        case ControlKind::CheckBox:
            return _wcsicmp(cls.c_str(), L"Button") == 0 &&
                   (style == BS_AUTOCHECKBOX || style == BS_CHECKBOX);
        case ControlKind::Radio:
            return _wcsicmp(cls.c_str(), L"Button") == 0 &&
                   (style == BS_AUTORADIOBUTTON || style == BS_RADIOBUTTON);
        case ControlKind::Spin:
            return _wcsicmp(cls.c_str(), L"msctls_updown32") == 0;
    }
    return false;
}

TEST(AuxDialogTemplates, EveryTableControlWithItsClass) {
    struct Template {
        UINT id;
        DialogControlTable table;
    };
    const Template templates[] = {
        {IDD_AUX_CALC_CHANNEL, CDlgCHCalculation::kControls},
        {IDD_AUX_VERNIER, CDlgVernierMenu::kControls},
        {IDD_AUX_CAMERA, CDlgCameraSetting::kControls},
        {IDD_AUX_HELP, CDlgHelpMsg::kControls},
        {IDD_AUX_MAIL, CDlgMailMenu::kControls},
        {IDD_AUX_EXCEL, CDlgExcelMenu::kControls},
        {IDD_AUX_PROTECT, CDlgProtect::kControls},
        {IDD_AUX_SEARCH, CDlgSearchMenu::kControls},
        {IDD_AUX_LANGUAGE, CDlgLanguage::kControls},
        {IDD_AUX_DEBUG_COMMAND, CDlgDebugCommand::kControls},
        {IDD_AUX_PRINT, CDlgPrint::kControls},
        {IDD_AUX_INPUT_STRING, CDlgInputString::kControls},
        {IDD_AUX_XY, CDlgXyMenu::kControls},
        {IDD_AUX_FFT, CDlgFFTMenu::kControls},
        {IDD_AUX_DEBUG_LOG, CDlgModelessDebugLayout::kControls},
        {IDD_AUX_WAIT, CDlgModelassMessage::kControls},
    };
    for (const Template& t : templates) {
        CAuxFormWindow window(t.id);
        ASSERT_TRUE(window.CreateModeless(nullptr)) << t.id;
        EXPECT_FALSE(::IsWindowVisible(window.GetHandle())) << t.id;  // made hidden
        for (const DialogControlRow& row : t.table) {
            const HWND control = window.GetItem(row.id);
            ASSERT_NE(control, nullptr) << "template " << t.id << " control " << row.id;
            EXPECT_TRUE(KindMatches(control, row.kind)) << "template " << t.id << " control " << row.id;
        }
        window.End(IDCANCEL);
    }
    // The controls the tables leave to the windows.
    CAuxFormWindow vernier(IDD_AUX_VERNIER);
    ASSERT_TRUE(vernier.CreateModeless(nullptr));
    for (int id : {2708, 2710, 2735, 2738}) EXPECT_EQ(ClassOf(vernier.GetItem(id)), L"msctls_updown32") << id;
    vernier.End(IDCANCEL);
    CAuxFormWindow log(IDD_AUX_DEBUG_LOG);
    ASSERT_TRUE(log.CreateModeless(nullptr));
    EXPECT_EQ(_wcsicmp(ClassOf(log.GetItem(2243)).c_str(), L"ListBox"), 0);
    log.End(IDCANCEL);
}

// A form over real controls: the language buttons; the print dialog's enabling.
TEST(AuxDialogWindows, FormsOverRealControls) {
    CAuxFormWindow window(IDD_AUX_LANGUAGE);
    DialogServices services;
    services.text = [](int id) {
        return id == 241 ? std::wstring(L"\u8a00\u8a9e") : std::wstring(L"T") + std::to_wstring(id);
    };
    CDlgLanguage form(window.Controls(), services, nullptr, 1, false);
    window.SetForm(&form);
    window.onInit = [&] { form.OnInitDialog(); };
    ASSERT_TRUE(window.CreateModeless(nullptr));
    EXPECT_EQ(::IsDlgButtonChecked(window.GetHandle(), 1751), BST_CHECKED);
    wchar_t caption[32] = {};
    ::GetWindowTextW(window.GetHandle(), caption, 32);
    EXPECT_EQ(std::wstring(caption), L"\u8a00\u8a9e");
    // A caption without a close box: the choice ends with OK (Escape leaves it as it was).
    EXPECT_EQ(::GetWindowLongW(window.GetHandle(), GWL_STYLE) & WS_SYSMENU, 0);
    ::SendMessageW(window.GetItem(1757), BM_CLICK, 0, 0);
    window.onCommand = [&](int id, int code) {
        if (code == BN_CLICKED && id >= 1750 && id <= 1759) {
            form.OnRadio(id);
            return true;
        }
        return false;
    };
    ::SendMessageW(window.GetHandle(), WM_COMMAND, MAKEWPARAM(1752, BN_CLICKED), 0);
    EXPECT_EQ(form.Choice().SelectedCode(), 3);
    EXPECT_TRUE(form.Choice().Changed());
    window.End(IDCANCEL);
}

// The next-sheet edit in error is drawn white on red on the screen.
TEST(AuxDialogWindows, EditInErrorIsRedOnScreen) {
    CAuxFormWindow window(IDD_AUX_EXCEL);
    stExcelSetting unit;
    unit.Enable = 2;
    CDlgExcelMenu form(window.Controls(), {}, &unit);
    window.SetForm(&form);
    window.onInit = [&] { form.OnInitDialog(); };
    window.onCommand = [&](int id, int code) {
        if (id == CDlgExcelMenu::kNextSheet && code == EN_CHANGE) {
            form.OnNextSheetChanged();
            return true;
        }
        return false;
    };
    ASSERT_TRUE(window.CreateModeless(nullptr));
    ::SetWindowPos(window.GetHandle(), HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    ::SetDlgItemTextW(window.GetHandle(), CDlgExcelMenu::kNextSheet, L"999");  // EN_CHANGE: refused
    EXPECT_TRUE(form.IsInError(CDlgExcelMenu::kNextSheet));
    const HWND edit = window.GetItem(CDlgExcelMenu::kNextSheet);
    auto redAt = [&] {
        ::RedrawWindow(
            window.GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpPendingMessages();
        RECT r{};
        ::GetClientRect(edit, &r);
        const HDC dc = ::GetDC(edit);
        const COLORREF pixel = ::GetPixel(dc, r.right - 4, r.bottom / 2);
        ::ReleaseDC(edit, dc);
        return pixel == RGB(255, 0, 0);
    };
    EXPECT_TRUE(WaitFor(redAt));
    ::SetDlgItemTextW(window.GetHandle(), CDlgExcelMenu::kNextSheet, L"1000");
    EXPECT_FALSE(form.IsInError(CDlgExcelMenu::kNextSheet));
    EXPECT_TRUE(WaitFor([&] { return !redAt(); }));
    window.End(IDCANCEL);
}

// Lines from another thread: the list keeps the newest 1001, the file every line after its path.
TEST(AuxDialogWindows, DebugLogWindowCapsTheListNotTheFile) {
    TempFolder folder;
    DebugLogOptions options;
    options.logFolder = folder.Path();
    CDlgModelessDebug window(nullptr, {}, options);
    ASSERT_NE(window.GetHandle(), nullptr);
    EXPECT_FALSE(::IsWindowVisible(window.GetHandle()));
    ASSERT_TRUE(window.SetLogFileName(L"CDevIoEx SlaveHandle=1"));
    std::atomic<int> queued{0};
    std::thread producer([&] {
        for (int i = 0; i < 1002;) {
            if (window.AddDebugLog(L"line " + std::to_wstring(i))) {
                ++i;
                ++queued;
            } else {
                std::this_thread::yield();  // the ring is full until the window drains it
            }
        }
    });
    ASSERT_TRUE(WaitFor([&] {
        PumpPendingMessages();
        return queued.load() == 1002 && window.Log()->FileLines() >= 1002;
    }));
    producer.join();
    window.OnFlushLog();
    EXPECT_EQ(window.ListCount(), 1001);
    std::wstring path = window.Log()->LogFilePath();
    window.Log()->Close();
    std::ifstream file(std::string(path.begin(), path.end()), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const std::string all = text.str();
    EXPECT_EQ(all.rfind(std::string(path.begin(), path.end()) + "\r\n", 0), 0u);
    EXPECT_NE(all.find(": line 0\r\n"), std::string::npos);
    EXPECT_NE(all.find(": line 1001\r\n"), std::string::npos);
}

// The modeless windows: the search runs on its worker and the cursor moves on the window's thread;
// the FFT page writes a choice into the tab's record and tells the view.
TEST(AuxDialogWindows, SearchAndFftWindows) {
    stSearchBlock block;
    block.conditions[0].mode = CDlgSearchMenu::Point;
    SearchContext context;
    context.block = &block;
    context.channels = {{L"CH1", 1, 1, 0, 8}};
    const DWORD uiThread = ::GetCurrentThreadId();
    std::atomic<DWORD> searchThread{0};
    int64_t moved = -1;
    DWORD movedOn = 0;
    std::atomic<const CSearchWindow*> self{nullptr};
    {
        CSearchWindow search(
            nullptr,
            {},
            context,
            [&](const std::atomic<int>&, int direction) -> int64_t {
                searchThread = ::GetCurrentThreadId();
                if (const CSearchWindow* window = self.load()) window->PostProgress(40);
                return direction == 1 ? 17 : -1;
            },
            [&](int64_t position) {
                moved = position;
                movedOn = ::GetCurrentThreadId();
            });
        ASSERT_NE(search.GetHandle(), nullptr);
        self = &search;
        ::SendMessageW(search.GetHandle(), WM_COMMAND, MAKEWPARAM(CDlgSearchMenu::kNext, BN_CLICKED), 0);
        ASSERT_TRUE(WaitFor([&] {
            PumpPendingMessages();
            return moved == 17;
        }));
        EXPECT_NE(searchThread.load(), uiThread);
        EXPECT_EQ(movedOn, uiThread);
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(search.GetHandle(), CDlgSearchMenu::kNext)));
        // The worker's progress reached the bar through the window's message.
        EXPECT_EQ(::SendDlgItemMessageW(search.GetHandle(), CDlgSearchMenu::kProgress, PBM_GETPOS, 0, 0), 40);
    }

    stFftSetting setting;
    FftPageContext fft;
    fft.setting = &setting;
    fft.bound = true;
    fft.modelId = 4;
    fft.channels = {{0, 1, 0, 2, L"CH1"}};
    std::vector<std::pair<int, int>> posted;
    FftPageView view;
    view.post = [&](int w, int l) { posted.emplace_back(w, l); };
    CFftPageWindow page(nullptr, {}, fft, view, {}, false);
    ASSERT_NE(page.GetHandle(), nullptr);
    const HWND window = ::GetDlgItem(page.GetHandle(), CDlgFFTMenu::kWindow);
    ::SendMessageW(window, CB_SETCURSEL, 3, 0);
    ::SendMessageW(page.GetHandle(),
                   WM_COMMAND,
                   MAKEWPARAM(CDlgFFTMenu::kWindow, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(window));
    EXPECT_EQ(setting.window, 3);
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back(), std::make_pair(1, 0));
    // The view's WM_APP+0x38 names the window and tab the page takes next.
    std::pair<int, int> retarget{-1, -1};
    page.onRetarget = [&](int w, int t) { retarget = {w, t}; };
    ::SendMessageW(page.GetHandle(), WM_APP_FFT_MENU_RETARGET, 2, 1);
    EXPECT_EQ(retarget, std::make_pair(2, 1));
}

// The modeless help window: OK and the close box hide it, the next Help shows it again; it never
// shrinks below its first size.
TEST(AuxDialogWindows, TheModelessHelpWindowHidesAndShowsAgain) {
    CHelpWindow help({}, 2004);
    ASSERT_TRUE(help.CreateModeless(nullptr));
    const HWND window = help.GetHandle();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(help.IsShown());
    help.ShowKind(2004);
    EXPECT_TRUE(help.IsShown());
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_FALSE(help.IsShown());
    EXPECT_TRUE(::IsWindow(window));
    help.ShowKind(2004);
    EXPECT_TRUE(help.IsShown());
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_FALSE(help.IsShown());
    EXPECT_TRUE(help.CreateModeless(nullptr));  // made once
    EXPECT_EQ(help.GetHandle(), window);
    RECT first{};
    ::GetWindowRect(window, &first);
    MINMAXINFO info{};
    ::SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, first.right - first.left);
    EXPECT_EQ(info.ptMinTrackSize.y, first.bottom - first.top);
}

// The camera dialog: without the name analysis it ends at the top of the sample name with its
// three buttons whole under the path; with it the buttons stand below the last name row. A dialog
// without an owner opens in the middle of the work area.
TEST(AuxDialogWindows, TheCameraDialogsTwoHeightsKeepItsButtonsInside) {
    CAuxFormWindow window(IDD_AUX_CAMERA);
    ASSERT_TRUE(window.CreateModeless(nullptr));
    const HWND hwnd = window.GetHandle();
    RECT frame{}, area{};
    ::GetWindowRect(hwnd, &frame);
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    EXPECT_LE(std::abs((frame.left + frame.right) - (area.left + area.right)), 2);
    EXPECT_LE(std::abs((frame.top + frame.bottom) - (area.top + area.bottom)), 2);
    auto rectOf = [&](int id) {
        RECT r{};
        ::GetWindowRect(::GetDlgItem(hwnd, id), &r);
        ::MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    const RECT path = rectOf(2268), sample = rectOf(2262), lastRow = rectOf(2884);
    CCameraDialogLayout layout;
    layout.Note(hwnd);
    for (const bool analysis : {false, true, false}) {
        layout.Arrange(hwnd, analysis);
        RECT client{};
        ::GetClientRect(hwnd, &client);
        if (!analysis) {
            EXPECT_EQ(client.bottom, sample.top);
        }
        for (int id : {IDOK, IDCANCEL, 2885}) {
            const RECT b = rectOf(id);
            EXPECT_GE(b.top, analysis ? lastRow.bottom : path.bottom) << id;
            EXPECT_LE(b.bottom, client.bottom) << id << (analysis ? " with" : " without") << " the analysis";
            EXPECT_LE(b.right, client.right) << id;
        }
    }
    window.End(IDCANCEL);
}

// A page that keeps Enter and Esc: the keys do not end it, its buttons do.
TEST(AuxDialogWindows, EnterAndEscKeepTheExcelPageOpen) {
    CAuxFormWindow window(IDD_AUX_EXCEL);
    window.keepOnEnterAndEsc = true;
    ASSERT_TRUE(window.CreateModeless(nullptr));
    const HWND hwnd = window.GetHandle();
    BYTE keys[256] = {};
    auto press = [&](int key, bool down) {
        ::GetKeyboardState(keys);
        keys[key] = down ? 0x80 : 0;
        ::SetKeyboardState(keys);
    };
    press(VK_RETURN, true);
    ::SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    press(VK_RETURN, false);
    EXPECT_TRUE(::IsWindow(hwnd));
    press(VK_ESCAPE, true);
    ::SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    press(VK_ESCAPE, false);
    EXPECT_TRUE(::IsWindow(hwnd));
    ::SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);  // the OK button itself
    EXPECT_FALSE(::IsWindow(hwnd));
}

// Japanese texts show: two different kanji drawn with the language dialog's own font give two
// different pictures with ink (a missing glyph would draw the same empty box twice).
TEST(AuxDialogWindows, JapaneseTextsShowInTheDialogFont) {
    CAuxFormWindow window(IDD_AUX_LANGUAGE);
    ASSERT_TRUE(window.CreateModeless(nullptr));
    wchar_t label[64] = {};
    ::GetDlgItemTextW(window.GetHandle(), 1751, label, 64);
    EXPECT_NE(std::wstring(label).find(L"\u65e5\u672c\u8a9e"), std::wstring::npos);
    const HFONT font = reinterpret_cast<HFONT>(::SendMessageW(window.GetItem(1751), WM_GETFONT, 0, 0));
    auto draw = [&](const wchar_t* text) {
        const HDC screen = ::GetDC(nullptr);
        const HDC dc = ::CreateCompatibleDC(screen);
        CBitmapOwner bitmap(::CreateCompatibleBitmap(screen, 32, 32));
        ::ReleaseDC(nullptr, screen);
        const HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap.Get());
        const HGDIOBJ oldFont =
            ::SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT));
        RECT r{0, 0, 32, 32};
        ::FillRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        ::SetTextColor(dc, RGB(0, 0, 0));
        ::SetBkMode(dc, TRANSPARENT);
        ::DrawTextW(dc, text, -1, &r, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        std::string pixels;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) pixels += ::GetPixel(dc, x, y) == RGB(255, 255, 255) ? '.' : '#';
        ::SelectObject(dc, oldFont);
        ::SelectObject(dc, oldBitmap);
        ::DeleteDC(dc);
        return pixels;
    };
    const std::string sun = draw(L"\u65e5"), book = draw(L"\u672c");
    EXPECT_NE(sun.find('#'), std::string::npos);
    EXPECT_NE(book.find('#'), std::string::npos);
    EXPECT_NE(sun, book);
    window.End(IDCANCEL);
}

}  // namespace
}  // namespace kx::test
