// Every pop-up menu root of Tessaview.exe's measurement screen as the user opens it: the click or
// right click on its window, one of its rows, and what that row does (the page it opens, the
// command the simulated logger receives, the window that appears); the X-Y screen and the FFT
// screen (the spectrum of the logger's data) reached from the waveform menu's "Wave change". One
// program start; KX_MENU_SHOTS names a folder for a bitmap of each menu and effect. The control
// panel's menus of both screens hold their rows' labels, in English and in Japanese.
#include <winsock2.h>
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/win/tests/ProgramDriver.h"
#include "app/win/tests/ProgramRecords.h"
#include "app/win/tests/SearchedLoggerSession.h"
#include "tests/common/WaitFor.h"
#include "tests/loggersim/LoggerSim.h"

namespace {

using namespace std::chrono_literals;
using namespace kx::test::program;

// The menus' rows (the skin's dark blue-grey; the panel's face lies 8 off it).
bool MenuPixel(uint32_t rgb) {
    return Near(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF), 33, 41, 57, 4);
}

// Where a menu came up near the point (cx, cy): the lines of menu-row pixels that were not there
// before and run across at least a menu's narrowest width (a pressed panel button is narrower).
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool Found() const { return right - left > 60 && bottom - top > 20; }
};
Box NewMenuBox(const ViewPicture& before, const ViewPicture& after, int cx, int cy) {
    Box box;
    if (before.width != after.width || before.height != after.height) return box;
    constexpr int kReachX = 400, kReachY = 340, kMinRun = 110, kGap = 3;
    for (int y = std::max(0, cy - kReachY); y < std::min(after.height, cy + kReachY); ++y) {
        int start = -1, last = -1;
        const auto end = [&] {
            if (start >= 0 && last - start >= kMinRun) {
                box.left = std::min(box.left, start);
                box.right = std::max(box.right, last);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
            start = -1;
        };
        for (int x = std::max(0, cx - kReachX); x < std::min(after.width, cx + kReachX); ++x) {
            if (!MenuPixel(after.At(x, y)) || MenuPixel(before.At(x, y))) continue;
            if (start >= 0 && x - last > kGap) end();
            if (start < 0) start = x;
            last = x;
        }
        end();
    }
    return box;
}

// The menu-row pixels of a picture (a screen that settled shows the same number twice).
int MenuPixels(const ViewPicture& p) {
    int n = 0;
    for (uint32_t c : p.pixels) n += MenuPixel(c & 0xFFFFFF) ? 1 : 0;
    return n;
}

// The screen as a bitmap file in the folder KX_MENU_SHOTS names (to look at a run's menus).
void SaveShot(HWND view, const std::string& name) {
    const char* folder = std::getenv("KX_MENU_SHOTS");
    ViewPicture p;
    if (folder == nullptr || !p.Take(view)) return;
    p.SaveAs(std::string(folder) + "\\" + name + ".bmp");
}

// The visible top-level windows of a process (class, title, first control ids), for a failure.
BOOL CALLBACK ListChild(HWND w, LPARAM l) {
    auto* text = reinterpret_cast<std::string*>(l);
    if (text->size() < 2000) *text += " " + std::to_string(::GetDlgCtrlID(w));
    return TRUE;
}
BOOL CALLBACK ListWindow(HWND w, LPARAM l) {
    auto* s = reinterpret_cast<std::pair<DWORD, std::string>*>(l);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(w, &pid);
    if (pid != s->first || !::IsWindowVisible(w)) return TRUE;
    char kind[64] = {}, title[64] = {};
    ::GetClassNameA(w, kind, 64);
    ::GetWindowTextA(w, title, 64);
    s->second += std::string("[") + kind + " '" + title + "':";
    ::EnumChildWindows(w, &ListChild, reinterpret_cast<LPARAM>(&s->second));
    s->second += "] ";
    return TRUE;
}
std::string WindowsOf(DWORD pid) {
    std::pair<DWORD, std::string> s{pid, ""};
    ::EnumWindows(&ListWindow, reinterpret_cast<LPARAM>(&s));
    return s.second;
}

// The measurement screen of the program with one logger (view points): its display window over the
// area left of the side panes, the panes' menu buttons at their right ends, all above the control
// panel's strip.
constexpr int kAreaButtonsY = 140;                             // the buttons along the areas' top
constexpr int kYtMenuX = 643, kYtCursorX = 625, kZoomX = 607;  // the waveform area's buttons
constexpr int kSideMenuX = 971, kListBigX = 917;               // the side panes' menu buttons
constexpr int kAlarmMenuY = 336, kRecInfoMenuY = 403, kChInfoMenuY = 491;
constexpr int kAlarmGlyphX = 968, kAlarmGlyphY = 333;             // white in the alarm pane's button
constexpr int kChildMenuX = 933, kTabMenuX = 951, kTabBarY = 64;  // the frame's two menu buttons
constexpr int kFirstTabX = 200;                                   // on the first window's tab button
// The faces of a tab button that is not the selected one (in the window in focus, in another).
constexpr uint32_t kTabFaces[] = {0x263E68, 0x423A48};
constexpr int kAreaX = 400, kAreaY = 380;  // inside the waveform area
constexpr int kLineX = 400, kLineY = 608;  // the time line
constexpr int kListX = 930, kListY = 250;  // inside the channel list
constexpr int kAreaLeft = 40, kAreaTop = 150, kAreaRight = 808, kAreaBottom = 528;
constexpr uint32_t kAreaBack = 0x0D243E;  // the waveform area's back
constexpr uint32_t kFftTrace = 0xE22931;  // channel 5's spectrum

constexpr int kDataPageSampling = 1220;  // the data page's sampling choice
constexpr int kFileNameBox = 1148;       // the system's file dialog: its file name
constexpr int kPrintOnSwitch = 1834;     // the print dialog's first radio button
constexpr int kLockPasswordEdit = 1661;  // the operation lock's password
constexpr int kCameraUseSwitch = 2856;   // the camera settings dialog's "use" check box

struct Session {
    CSearchedLoggerSession& s;
    kx::test::CLoggerSim& logger;
    ViewPicture Picture() const {
        ViewPicture p;
        p.Take(s.view);
        return p;
    }
    // The screen once a redraw (of a closed page or menu) is over.
    ViewPicture Settled() const {
        ViewPicture p = Picture();
        kx::test::WaitFor(
            [&] {
                std::this_thread::sleep_for(200ms);
                ViewPicture next = Picture();
                const bool same = MenuPixels(next) == MenuPixels(p);
                p = std::move(next);
                return same;
            },
            10s);
        return p;
    }
    void RightClick(int x, int y) const {
        ::PostMessageW(s.view, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        ::PostMessageW(s.view, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
        ::PostMessageW(s.view, WM_RBUTTONUP, 0, MAKELPARAM(x, y));
    }
    // A click or right click at the point until a menu comes up there; its box.
    Box Open(int x, int y, bool right, const std::string& name, ViewPicture* screenBefore = nullptr) const {
        Box box;
        kx::test::WaitFor(
            [&] {
                AnswerBox(s.program);
                const ViewPicture before = Settled();
                if (screenBefore) *screenBefore = before;
                if (right)
                    RightClick(x, y);
                else
                    Click(s.view, x, y);
                kx::test::WaitFor(
                    [&] {
                        box = NewMenuBox(before, Picture(), x, y);
                        return box.Found();
                    },
                    3s);
                if (!box.Found()) Close();
                return box.Found();
            },
            30s);
        if (box.Found()) SaveShot(s.view, name);
        return box;
    }
    // Row i of a menu (the box of its rows: 24 points each).
    // A row that leads to a sub-menu waits for it as long as a loaded machine draws it; a last row
    // only briefly (it opens none).
    Box ChooseRow(const Box& menu, int row, const std::string& name, bool subMenu) const {
        const ViewPicture before = Picture();
        const int x = menu.left + 60, y = menu.top + 12 + 24 * row;
        Click(s.view, x, y);
        Box sub;
        kx::test::WaitFor(
            [&] {
                sub = NewMenuBox(before, Picture(), x, y);
                return sub.Found();
            },
            subMenu ? 30s : 2s);
        if (sub.Found()) SaveShot(s.view, name);
        return sub;
    }
    // Closes any menu (a right click on the bare base window).
    void Close() const { RightClick(1000, 20); }
};

// The settings file a first run wrote, changed at one "key = value" line.
bool SetSettingsLine(const std::filesystem::path& file, const std::string& key, const std::string& value) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const size_t at = text.find("  " + key + " ");
    if (at == std::string::npos) return false;
    const size_t equals = text.find('=', at), end = text.find_first_of("\r\n", at);
    if (equals == std::string::npos || equals > end) return false;
    text.replace(equals + 2, end - equals - 2, value);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// Light pixels (the rows' white labels) of a picture.
bool LabelInk(uint32_t rgb) {
    return ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF) > 3 * 170;
}

// Each row of a menu's box (24 points a row) whose label's ink reaches the right end of its face
// or beyond it: "row N: ink to X, face to Y" for each; empty when every label lies inside its row.
// A faceless row (a heading) is held to the widest face of the menu. Only the menu's own ink counts
// (what the screen did not show before it opened), up to its window's edge 8 points past the faces.
std::string RowsOverflowing(const ViewPicture& before, const ViewPicture& p, const Box& menu) {
    std::string faults;
    int widest = menu.right;
    for (int top = menu.top; top + 20 <= menu.bottom + 1; top += 24) {
        int face = -1;
        for (int x = menu.left; x < std::min(p.width, menu.left + 700); ++x)
            if (MenuPixel(p.At(x, top + 2))) face = x;
        const int end = face >= 0 ? face : widest;
        int ink = -1;
        for (int y = top; y < top + 24; ++y)
            for (int x = menu.left; x < std::min(p.width, end + 8); ++x)
                if (LabelInk(p.At(x, y)) && p.At(x, y) != before.At(x, y)) ink = std::max(ink, x);
        if (ink > end - 3)
            faults += " row " + std::to_string((top - menu.top) / 24) + ": ink to " + std::to_string(ink) +
                      ", face to " + std::to_string(end) + ";";
    }
    return faults;
}

TEST(MenuRootsProgram, EveryRootOpensFromItsWindowAndItsRowDoesItsWork) {
    CProgramFolderScope folders;
    {
        // A first run writes the settings.
        CProgram first;
        ASSERT_TRUE(first.Start(L""));
        const HWND shown = WaitMainWindow(first);
        ASSERT_NE(shown, nullptr);
        DWORD code = 1;
        CloseAndWait(first, shown, code);
    }
    {
        // The places below are those of a frame of 1024 x 768: the next start is not maximised.
        std::ifstream in(folders.Ini(L"IniFile.cnd"), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const size_t at = text.find("MaxSizeFlag = On");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 16, "MaxSizeFlag = Off");
        std::ofstream(folders.Ini(L"IniFile.cnd"), std::ios::binary) << text;
    }
    kx::test::CLoggerSim logger{kx::test::SimModel::Kelmar};
    logger.Logger()->SetArmOnReady(true);
    MeasureSomeChannels(*logger.Logger());
    CSearchedLoggerSession session(logger, "KX-MENUS");
    ASSERT_NO_FATAL_FAILURE(session.StartAndShowMeasurementScreen());
    const ServicesScope services;
    stRecordLayout layout;
    ASSERT_TRUE(ReadRecordLayout(logger, layout));
    CMeasuring measuring(logger, layout);
    ASSERT_TRUE(kx::test::WaitFor([&] { return logger.Logger()->StreamHandle() >= 100; }, 60s));
    const Session s{session, logger};
    SaveShot(session.view, "screen");

    size_t mark = 0;
    Box menu;
    int menuPixels = 0;  // of the menu when it came up
    const auto inMenu = [&] {
        const ViewPicture p = s.Picture();
        int n = 0;
        for (int y = menu.top; y <= menu.bottom; ++y)
            for (int x = menu.left; x <= menu.right; ++x) n += MenuPixel(p.At(x, y)) ? 1 : 0;
        return n;
    };
    const auto got = [&](const char* line) { return [&, line] { return LoggerGot(logger, {line}, mark); }; };
    const auto dialog = [&](int control) {
        return [&, control] { return FindDialogWith(session.program, control) != nullptr; };
    };
    // The row's command ran and its menu went (the row under the pointer is lit, not the others).
    const auto ran = [&] { return inMenu() < menuPixels / 4; };
    const auto white = [&](int x, int y) { return s.Picture().At(x, y) == 0xFFFFFFu; };
    int buttons = 0;  // the white of the windows' buttons along the top of the areas
    const auto buttonWhite = [&] {
        const ViewPicture p = s.Picture();
        return CountNear(p, 0, kAreaButtonsY - 4, p.width, kAreaButtonsY + 4, 0xFFFFFF, 8);
    };
    struct Row {
        const char* root;
        int x, y;
        bool right;                  // a right click opens it
        std::vector<int> path;       // its row, then the rows of the sub-menus on the way
        std::function<bool()> done;  // the row's effect
        int cancel = 0;              // the dialog it opened, cancelled after
    };
    // The screens "Wave change" shows: X-Y (its stretch lines, no zoom buttons), FFT (the spectrum
    // of the logger's channel), Y-T (its zoom buttons).
    const auto xyShown = [&] {
        const ViewPicture p = s.Picture();
        return p.At(kZoomX, kAreaButtonsY) != 0xFFFFFFu &&
               CountNear(p, kAreaLeft, kAreaTop, kAreaRight, kAreaBottom, 0xFFFFFF, 16) > 300;
    };
    const auto fftDrawn = [&] {
        return CountNear(s.Picture(), kAreaLeft, kAreaTop, kAreaRight, kAreaBottom, kFftTrace, 24) > 500;
    };
    const auto ytShown = [&] { return white(kZoomX, kAreaButtonsY); };
    const auto alarmShown = [&] { return white(kAlarmGlyphX, kAlarmGlyphY); };
    const auto alarmHidden = [&] { return !alarmShown(); };
    const auto stepperOpen = [&] { return inMenu() > menuPixels / 3; };
    const auto secondWindow = [&] { return buttonWhite() > buttons * 3 / 2; };
    const auto connectionScreen = [&] { return s.Picture().At(kAreaX, kAreaY) != kAreaBack; };
    // The tab bars' buttons beside their selected tabs' (more of them after a tab's copy).
    const auto unselectedTabPixels = [&] {
        const ViewPicture p = s.Picture();
        int n = 0;
        for (uint32_t face : kTabFaces) n += CountNear(p, 0, kTabBarY, p.width, kTabBarY + 8, face, 8);
        return n;
    };
    int unselected = 0;
    const auto tabCopied = [&] { return unselectedTabPixels() > unselected + 100; };
    const int panelY = session.panelY;
    const auto panel = [](int n) { return 8 + 88 * n + 40; };
    // clang-format off
    const std::vector<Row> rows = {
        // The control panel's menus: pages and dialogs.
        {"CControlPanelData_YT_Fr_Ng", panel(3), panelY, false, {0}, dialog(kFileNameBox), kFileNameBox},
        {"CControlPanelConvert_YT_Fr_Ng", panel(4), panelY, false, {5}, dialog(kPrintOnSwitch), kPrintOnSwitch},
        // Clear pulse counts: every pulse channel's clear reaches the logger.
        {"CControlPanelAction_YT_Fr_Ng", panel(5), panelY, false, {0}, got(":PUL:CH8:CLR")},
        {"CControlPanelOption_Fr_Play", panel(6), panelY, false, {1}, dialog(kLockPasswordEdit), kLockPasswordEdit},
        // The panes' own menus: the alarm output cancelled on the logger, the status entries.
        {"CAlarmUnique", kSideMenuX, kAlarmMenuY, false, {0}, got(":ALARM:CAN")},
        {"CStatusYT_XY of window 6", kSideMenuX, kRecInfoMenuY, false, {1}, ran},
        {"CStatusYT_XY of window 5", kSideMenuX, kChInfoMenuY, false, {3}, ran},
        {"CMonitor_YT_Fr_Ng", kSideMenuX, kAreaButtonsY, false, {0}, ran},
        {"CMonitorBiglistUnique2", kListBigX, kAreaButtonsY, false, {0, 0}, ran},
        // Right clicks: the time line's stepper keeps its menu open; the waveform's stop, and its start
        // again, close theirs.
        {"CTimeLine_Fr_Rec", kLineX, kLineY, true, {0}, stepperOpen},
        {"CCWaveRButtonClick_YT_Fr_Rec", kAreaX, kAreaY, true, {2}, ran},
        {"CCWaveRButtonClick_YT_Fr_Rec", kAreaX, kAreaY, true, {2}, ran},
        // "Wave change" to X-Y, FFT and back; the FFT screen's own menus.
        {"CCWaveformControl_YT_Fr_Ng", kYtMenuX, kAreaButtonsY, false, {6, 1}, xyShown},
        {"CCWaveformControl_XY_Fr_Ng", kYtMenuX, kAreaButtonsY, false, {6, 2}, fftDrawn},
        {"CCWaveRButtonClick_FFT_Fr_Rec", kAreaX, kAreaY, true, {0}, ran},
        {"CWaveCursor_FFT_Fr_Ng", kYtCursorX, kAreaButtonsY, false, {1}, ran},
        {"CCWaveformControl_FFT_Fr_Ng", kYtMenuX, kAreaButtonsY, false, {5, 0}, ytShown},
        // The data page last of the live screen's rows: closed, it leaves the logger another sampling.
        {"CControlPanelSettting_YT_Fr_Ng", panel(2), panelY, false, {2}, dialog(kDataPageSampling), kDataPageSampling},
        // The tab bar's menus: the alarm pane hidden and shown again; the channel list's new tab; a
        // copy of the tab in a new window on the right (its buttons come with it).
        {"CChildWindow", kChildMenuX, kTabBarY, false, {3, 5}, alarmHidden},
        {"CChildWindow", kChildMenuX, kTabBarY, false, {3, 5}, alarmShown},
        {"CMonitorCHlist_Fr_Play_Ng", kListX, kListY, true, {0, 0}, ran},
        {"CControlPanelTab_YT_Fr_Ng", kTabMenuX, kTabBarY, false, {1}, secondWindow},
        // The right click on the logger's tab button: its own menu; its copy is a second tab.
        {"CMainTabUnique", kFirstTabX, kTabBarY + 4, true, {0}, tabCopied},
        // The screen change runs at once: the connection screen.
        {"CControlPanelChangeUnique", panel(1), panelY, false, {}, connectionScreen},
        // The connection screen's panel: its Option menu's camera settings.
        {"CConnectControlPanelOptionUnique", panel(6), panelY, false, {0}, dialog(kCameraUseSwitch), kCameraUseSwitch},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.root) + " row " + std::to_string(&row - rows.data()));
        mark = logger.Script().Received().size();
        buttons = buttonWhite();
        unselected = unselectedTabPixels();
        const bool atOnce = row.path.empty();
        menu = atOnce ? Box{} : s.Open(row.x, row.y, row.right, row.root);
        menuPixels = atOnce ? 0 : inMenu();
        if (atOnce) Click(session.view, row.x, row.y);
        ASSERT_TRUE(atOnce || menu.Found()) << "no menu";
        Box at = menu;
        for (size_t i = 0; i < row.path.size(); ++i) {
            const Box next = s.ChooseRow(
                at, row.path[i], std::string(row.root) + "_" + std::to_string(i), i + 1 < row.path.size());
            if (i + 1 < row.path.size()) {
                ASSERT_TRUE(next.Found()) << "no sub-menu at row " << row.path[i];
                at = next;
            }
        }
        EXPECT_TRUE(kx::test::WaitFor(row.done, 30s))
            << "menu at " << menu.left << "," << menu.top << "-" << menu.right << "," << menu.bottom << ": "
            << WindowsOf(session.program.Id()) << LinesFrom(logger, mark);
        SaveShot(session.view, std::string(row.root) + "_done");
        // The page or dialog cancelled (its Cancel button, else its close box).
        bool cancelled = false;
        if (row.cancel != 0) {
            ASSERT_TRUE(kx::test::WaitFor(
                [&] {
                    const HWND d = FindDialogWith(session.program, row.cancel);
                    if (d != nullptr) ::PostMessageW(d, cancelled ? WM_CLOSE : WM_COMMAND, IDCANCEL, 0);
                    cancelled = !cancelled;
                    return d == nullptr;
                },
                30s))
                << WindowsOf(session.program.Id());
        }
        s.Close();
    }
    measuring.Stop();
    DWORD code = 1;
    CloseAndWait(session.program, session.window, code);
    EXPECT_EQ(code, 0u);
}

// A pane switched off from the tab bar's menu stays off when the program starts again and the same
// logger connects (its saved entry keeps the tab's panes); switched on again it shows. KX_PANES_LANGUAGE
// (1 Japanese, 2 English) sets the screen's language, KX_MENU_SHOTS a folder for its pictures.
TEST(MenuRootsProgram, APaneSwitchedOffStaysOffWhenTheProgramStartsAgain) {
    CProgramFolderScope folders(L"kxpanes");
    {
        CProgram first;
        ASSERT_TRUE(first.Start(L""));
        const HWND shown = WaitMainWindow(first);
        ASSERT_NE(shown, nullptr);
        DWORD code = 1;
        CloseAndWait(first, shown, code);
    }
    // The places of a frame of 1024 x 768, as for the menus above.
    ASSERT_TRUE(SetSettingsLine(folders.Ini(L"IniFile.cnd"), "MaxSizeFlag", "Off"));
    if (const char* language = std::getenv("KX_PANES_LANGUAGE")) {
        ASSERT_TRUE(SetSettingsLine(folders.Ini(L"IniFile.cnd"), "Language", language));
    }
    kx::test::CLoggerSim logger{kx::test::SimModel::Kelmar};
    const auto alarmShown = [](const Session& s) {
        return s.Picture().At(kAlarmGlyphX, kAlarmGlyphY) == 0xFFFFFFu;
    };
    const auto switchAlarm = [](const Session& s) {
        const Box menu = s.Open(kChildMenuX, kTabBarY, false, "CChildWindow");
        ASSERT_TRUE(menu.Found()) << "no menu";
        const Box sub = s.ChooseRow(menu, 3, "CChildWindow_0", true);
        ASSERT_TRUE(sub.Found()) << "no sub-menu";
        s.ChooseRow(sub, 5, "CChildWindow_1", false);
    };
    {
        CSearchedLoggerSession session(logger, "KX-PANES");
        ASSERT_NO_FATAL_FAILURE(session.StartAndShowMeasurementScreen());
        const Session s{session, logger};
        ASSERT_TRUE(kx::test::WaitFor([&] { return alarmShown(s); }, 30s)) << "no alarm pane to start with";
        ASSERT_NO_FATAL_FAILURE(switchAlarm(s));
        EXPECT_TRUE(kx::test::WaitFor([&] { return !alarmShown(s); }, 30s));
        SaveShot(session.view, "panes_before_restart");
        s.Close();
        DWORD code = 1;
        CloseAndWait(session.program, session.window, code);
        EXPECT_EQ(code, 0u);
    }
    logger.Script().ClearReceived();
    CSearchedLoggerSession session(logger, "KX-PANES");
    ASSERT_NO_FATAL_FAILURE(session.StartAndShowMeasurementScreen());
    const Session s{session, logger};
    s.Settled();
    SaveShot(session.view, "panes_after_restart");
    EXPECT_FALSE(alarmShown(s)) << "the alarm pane came back";
    // The pane is there to show: the same menu row switches it on.
    ASSERT_NO_FATAL_FAILURE(switchAlarm(s));
    EXPECT_TRUE(kx::test::WaitFor([&] { return alarmShown(s); }, 30s));
    SaveShot(session.view, "panes_switched_on");
    s.Close();
    DWORD code = 1;
    CloseAndWait(session.program, session.window, code);
    EXPECT_EQ(code, 0u);
}

// The control panel's menus of the measurement screen (Setting, Data, Convert, Action, Option) and of
// the connection screen (Connect, Workspace, Option), in Japanese and in English: each row's label
// ends inside its row's face ("Automatic connection (off)" ran past its row, the Data menu's
// "最後に使ったフォルダを開く" was cut at the menu's edge). Places from the view at each click.
TEST(MenuRootsProgram, ThePanelsMenusHoldTheirRowsLabelsInJapaneseAndEnglish) {
    for (const int language : {1, 2}) {
        SCOPED_TRACE("language " + std::to_string(language));
        CProgramFolderScope folders(L"kxrows");
        {
            CProgram first;
            ASSERT_TRUE(first.Start(L""));
            const HWND shown = WaitMainWindow(first);
            ASSERT_NE(shown, nullptr);
            DWORD code = 1;
            CloseAndWait(first, shown, code);
        }
        ASSERT_TRUE(SetSettingsLine(folders.Ini(L"IniFile.cnd"), "Language", std::to_string(language)));
        kx::test::CLoggerSim logger{kx::test::SimModel::Kelmar};
        CSearchedLoggerSession session(logger, "KX-ROWS");
        ASSERT_NO_FATAL_FAILURE(session.StartAndShowMeasurementScreen());
        const Session s{session, logger};
        const auto panelY = [&] {
            RECT client{};
            ::GetClientRect(session.view, &client);
            return static_cast<int>(client.bottom) - 48;
        };
        const auto panel = [](int n) { return 8 + 88 * n + 40; };
        const auto check = [&](const char* screen, int button) {
            ViewPicture before;
            const Box menu =
                s.Open(panel(button), panelY(), false, std::string(screen) + std::to_string(button), &before);
            EXPECT_TRUE(menu.Found()) << screen << " button " << button << ": no menu";
            if (!menu.Found()) return;
            const ViewPicture p = s.Settled();
            EXPECT_EQ(RowsOverflowing(before, p, menu), "")
                << screen << " button " << button << ", menu " << menu.left << "," << menu.top << "-"
                << menu.right << "," << menu.bottom;
            s.Close();
            kx::test::WaitFor([&] { return MenuPixels(s.Picture()) < MenuPixels(p); }, 10s);
        };
        for (const int button : {2, 3, 4, 5, 6}) check("measurement", button);
        // The connection screen (the panel's first button), its own menus.
        ASSERT_TRUE(kx::test::WaitFor(
            [&] {
                AnswerBox(session.program);
                POINT origin{0, 0};
                ::ClientToScreen(session.view, &origin);
                if (!ConnectScreenShown(origin)) Click(session.view, panel(1), panelY());
                return kx::test::WaitFor([&] { return ConnectScreenShown(origin); }, 5s);
            },
            60s));
        for (const int button : {4, 5, 6}) check("connection", button);
        DWORD code = 1;
        CloseAndWait(session.program, session.window, code);
        EXPECT_EQ(code, 0u);
    }
}

}  // namespace
