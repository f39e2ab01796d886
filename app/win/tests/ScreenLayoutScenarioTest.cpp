// Tessaview.exe's screen on the display it is given: a start that its settings maximise covers its
// monitor's work area, and what the screen draws follows that size (the connection screen reaches
// the right edge, the control panel and the help strip lie along the bottom). Read on the screen.
#include <winsock2.h>
#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/win/tests/ProgramDriver.h"
#include "app/win/tests/ProgramScreen.h"
#include "tests/common/WaitFor.h"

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
