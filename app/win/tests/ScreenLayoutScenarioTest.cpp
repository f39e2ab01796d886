// Tessaview.exe's screen on the display it is given: a start that its settings maximise covers its
// monitor's work area, and what the screen draws follows that size (the connection screen reaches
// the right edge, the control panel and the help strip lie along the bottom). Read on the screen.
#include <winsock2.h>
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/win/tests/ProgramDriver.h"
#include "app/win/tests/ProgramScreen.h"
#include "app/win/tests/SearchedLoggerSession.h"
#include "tests/common/WaitFor.h"
#include "tests/loggersim/LoggerSim.h"

namespace {

using namespace std::chrono_literals;
using namespace kx::test::program;

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The connection screen's inside (the skin's dark slate).
bool ConnectionGround(COLORREF c) {
    return Near(c, 41, 49, 57, 12);
}

// With KX_LAYOUT_HOLD_MS set, a screen stays that long, for a person taking screenshots.
void HoldForViewer() {
    char ms[16] = {};
    if (::GetEnvironmentVariableA("KX_LAYOUT_HOLD_MS", ms, sizeof ms) > 0) ::Sleep(std::atoi(ms));
}

// Sets the setting "Language" of the settings file a first run wrote (1 Japanese, 2 English).
bool SetSavedLanguage(const std::filesystem::path& file, int code) {
    std::string text = FileText(file);
    const std::string key = "  Language    = ";
    const size_t at = text.find(key);
    if (at == std::string::npos) return false;
    const size_t end = text.find_first_of("\r\n", at);
    text.replace(at + key.size(), end - at - key.size(), std::to_string(code));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

TEST(ScreenLayoutScenario, AStartTheSettingsMaximiseCoversTheWorkAreaAndTheScreenFollowsItsSize) {
    CProgramFolderScope folders(L"kxlayout");
    // A first run writes the settings, maximised as a first start is.
    ASSERT_NO_FATAL_FAILURE(StartOnceAndClose());
    if (HasFatalFailure()) return;
    ASSERT_NE(FileText(folders.Ini(L"IniFile.cnd")).find("MaxSizeFlag = On"), std::string::npos);

    CProgram program;
    ASSERT_TRUE(program.Start(L""));
    const HWND window = WaitMainWindow(program);
    ASSERT_NE(window, nullptr);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor));
    const RECT work = monitor.rcWork;
    RECT frame{};
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            ::GetWindowRect(window, &frame);
            return SameRect(frame, work);
        },
        30s))
        << "frame " << frame.right - frame.left << "x" << frame.bottom - frame.top << " on a work area of "
        << work.right - work.left << "x" << work.bottom - work.top;
    const Screen screen(window);
    ASSERT_NE(screen.view, nullptr);
    RECT client{};
    ::GetClientRect(screen.view, &client);
    EXPECT_EQ(client.right, work.right - work.left);
    EXPECT_EQ(client.bottom, work.bottom - work.top);

    // The connection screen's inside reaches the view's right part, its middle and its bottom.
    const POINT o = screen.origin;
    for (const POINT p : {POINT{client.right - 40, client.bottom / 2},
                          POINT{client.right / 2, client.bottom / 2},
                          POINT{client.right - 40, client.bottom - 140}})
        EXPECT_TRUE(
            kx::test::WaitFor([&] { return ConnectionGround(ScreenPixel(o.x + p.x, o.y + p.y)); }, 30s))
            << "not the connection screen at " << p.x << "," << p.y;
    // The control panel's strip stands above the help strip at the view's bottom, and the help strip
    // shows its text (light ink on its dark ground) along the last rows.
    EXPECT_TRUE(kx::test::WaitFor([&] { return screen.PanelDrawn(); }, 30s)) << "no control panel";
    Label help;
    EXPECT_TRUE(SettledLabel([&] { return ReadLabel(o.x + 8, o.y + client.bottom - 22, 320, 20); }, help))
        << "no help strip text at the bottom";

    DWORD code = 99;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
}

// A connected logger's measurement screen of a maximised start, in English and in Japanese: its
// Y-T area reaches the view's right part, its tab bar's button names the logger inside the view,
// and nothing of the display window lies in the rows of the control panel's strip (right of the
// panel's buttons, where the time line's hatched band reached down under the panel).
TEST(ScreenLayoutScenario, AConnectedLoggersMeasurementScreenFillsTheMaximisedViewAboveThePanel) {
    for (const int language : {2, 1}) {
        // Folders of their own each time: a connected logger is connected again by the next start.
        CProgramFolderScope folders(L"kxlayout");
        ASSERT_NO_FATAL_FAILURE(StartOnceAndClose());
        if (HasFatalFailure()) return;
        ASSERT_TRUE(SetSavedLanguage(folders.Ini(L"IniFile.cnd"), language));
        kx::test::CLoggerSim logger{kx::test::SimModel::Kelmar};
        CSearchedLoggerSession session(logger, "KX-LAYOUT");
        ASSERT_NO_FATAL_FAILURE(session.StartAndShowMeasurementScreen());
        RECT client{};
        ::GetClientRect(session.view, &client);
        const int w = client.right, h = client.bottom;
        ViewPicture picture;
        constexpr uint32_t kAreaGround = 0x0D243E;  // the Y-T area's ground
        const auto standing = [&] {
            if (!picture.Take(session.view)) return false;
            // The area's ground near its right end (the channel list column of about 180 points
            // beside it) and in its middle.
            return CountNear(picture, w - 300, h / 2 - 10, w - 280, h / 2 + 10, kAreaGround, 6) > 300 &&
                   CountNear(picture, w / 2 - 10, h / 2 - 10, w / 2 + 10, h / 2 + 10, kAreaGround, 6) > 300;
        };
        EXPECT_TRUE(kx::test::WaitFor(standing, 60s)) << "language " << language << ": no Y-T area";
        // The rows of the panel's strip right of its buttons (the panel is 640 points wide): the
        // view's black ground only, none of the time line's white hatch.
        EXPECT_EQ(CountNear(picture, 700, h - 70, w - 40, h - 28, 0xFFFFFF, 40), 0)
            << "language " << language << ": the display window reaches into the panel's strip";
        // The tab's button: the logger's name in light ink on the tab bar, near the view's top.
        const POINT o = Screen(session.window).origin;
        const Label tab = ReadLabel(o.x + 40, o.y + 56, std::min(760, w - 80), 16);
        EXPECT_GT(tab.ink, 20) << "language " << language << ": no tab button with its logger's name";
        HoldForViewer();
        DWORD code = 99;
        CloseAndWait(session.program, session.window, code);
        EXPECT_EQ(code, 0u);
    }
}
