// Tessaview as a whole program under Wine: a first start without settings, a start with a damaged
// settings file, and the single instance that hands a second start's files to the first. Each test
// starts the program in a process of its own; the program's folders in this prefix's documents
// folder are moved aside for the test and put back after it.
#include <winsock2.h>
#include <windows.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/demo/DemoRecording.h"
#include "app/shell/HandOver.h"
#include "app/startup/Startup.h"
#include "app/startup/tests/RecordingRig.h"
#include "app/win/tests/ClickAnswers.h"
#include "app/win/tests/MetafilePage.h"
#include "app/win/tests/ProgramDriver.h"
#include "app/win/tests/ProgramRecords.h"
#include "connections/SlaveTable.h"
#include "connections/tests/ConnectionRig.h"
#include "connections/tests/UdpSearchResponder.h"
#include "core/records/DataColumn.h"
#include "core/util/ProgramFolders.h"
#include "datafiles/convert/ConvertEx.h"
#include "fileheader/FileHeaderEx.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WaitFor.h"
#include "tests/loggersim/LoggerSim.h"
#include "vocabulary/Codes.h"

namespace {

using namespace std::chrono_literals;
using namespace kx::test::program;

TEST(TessaviewProgram, AFirstStartShowsTheBorderlessWindowAndWritesTheSettingsOnExit) {
    CProgramFolderScope folders;
    ASSERT_FALSE(std::filesystem::exists(folders.Ini(L"IniFile.cnd")));
    CProgram program;
    ASSERT_TRUE(program.Start(L""));
    const HWND window = WaitMainWindow(program);
    ASSERT_NE(window, nullptr);
    std::printf("start to the shown window: %.2f s\n", program.SecondsSinceStart());
    const LONG_PTR style = ::GetWindowLongPtrW(window, GWL_STYLE);
    EXPECT_EQ(style & WS_CAPTION, 0);
    EXPECT_EQ(style & WS_THICKFRAME, 0);
    wchar_t kind[64] = {};
    ::GetClassNameW(window, kind, 64);
    EXPECT_EQ(std::wstring(kind), L"KxTessaviewFrame");
    // The view's window fills the frame.
    const HWND view = ::GetWindow(window, GW_CHILD);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(::IsWindowVisible(view));
    DWORD code = 1;
    const double closing = CloseAndWait(program, window, code);
    std::printf("close to the program's end: %.2f s\n", closing);
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(std::filesystem::exists(folders.Ini(L"IniFile.cnd")));
}

// A first start where no language was ever chosen asks for it before the window shows: English is
// checked; Escape leaves the page without a change and the program starts.
TEST(TessaviewProgram, AFirstStartWithoutAChosenLanguageAsksForItFirst) {
    CProgramFolderScope folders;
    ASSERT_FALSE(std::filesystem::exists(folders.Ini(L"IniFile.cnd")));
    CProgram program;
    program.languageChosen = false;
    ASSERT_TRUE(program.Start(L""));
    HWND page = nullptr;
    ASSERT_TRUE(kx::test::WaitFor([&] { return (page = program.MessageBoxWindow()) != nullptr; }, 90s));
    ASSERT_NE(::GetDlgItem(page, 1750), nullptr);  // the language buttons
    EXPECT_EQ(::IsDlgButtonChecked(page, 1750), static_cast<UINT>(BST_CHECKED));
    const HWND hidden = program.MainWindow();
    EXPECT_TRUE(hidden == nullptr || !::IsWindowVisible(hidden));
    ::PostMessageW(page, WM_COMMAND, IDCANCEL, 0);
    const HWND window = WaitMainWindow(program);
    ASSERT_NE(window, nullptr);
    DWORD code = 1;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
}

TEST(TessaviewProgram, ADamagedSettingsFileIsSetAsideReportedAndTheProgramStarts) {
    CProgramFolderScope folders;
    const std::string damaged = "$Common\r\n  FrameRate   = 60\r\n  MaxTab      = 2";  // cut mid-way
    std::ofstream(folders.Ini(L"IniFile.cnd"), std::ios::binary) << damaged;
    CProgram program;
    ASSERT_TRUE(program.Start(L""));
    const HWND window = WaitMainWindow(program);
    ASSERT_NE(window, nullptr);
    // The operator hears of it in a box of the program, and the file was kept aside. The lost
    // file held no version either: the information window comes as the version notice.
    constexpr int kInformationText = 2890;
    bool reported = false, notice = false;
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            if (const HWND box = program.MessageBoxWindow()) {
                const bool information = ::GetDlgItem(box, kInformationText) != nullptr;
                (information ? notice : reported) = true;
                ::PostMessageW(box, WM_COMMAND, IDOK, 0);
            }
            return reported && notice;
        },
        60s))
        << reported << notice;
    std::ifstream aside(folders.Ini(L"IniFile.cnd.damaged"), std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, damaged);
    ASSERT_TRUE(kx::test::WaitFor([&] { return program.MessageBoxWindow() == nullptr; }, 30s));
    DWORD code = 1;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
    // The exit wrote a whole settings file with the defaults.
    std::ifstream written(folders.Ini(L"IniFile.cnd"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("MaxTab"), std::string::npos);
    EXPECT_NE(text.find("$EndHeader"), std::string::npos);
}

// A first instance of the test's own: the named mutex and a window with the property, which keeps
// what a second start sends it.
class CFirstInstance {
public:
    CFirstInstance() {
        m_mutex = ::CreateMutexW(nullptr, TRUE, L"Tessaview");
        WNDCLASSW wc{};
        wc.lpfnWndProc = &Procedure;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"KxTestFirstInstance";
        ::RegisterClassW(&wc);
        m_window = ::CreateWindowExW(0,
                                     wc.lpszClassName,
                                     L"first",
                                     WS_OVERLAPPEDWINDOW,
                                     0,
                                     0,
                                     200,
                                     100,
                                     nullptr,
                                     nullptr,
                                     wc.hInstance,
                                     nullptr);
        ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ::SetPropW(m_window, L"Tessaview", reinterpret_cast<HANDLE>(1));
    }
    ~CFirstInstance() {
        ::RemovePropW(m_window, L"Tessaview");
        ::DestroyWindow(m_window);
        ::ReleaseMutex(m_mutex);
        ::CloseHandle(m_mutex);
    }
    void Pump() {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
    }
    struct Received {
        ULONG_PTR kind;
        DWORD bytes;
        std::wstring path;
    };
    std::vector<Received> received;

private:
    static LRESULT CALLBACK Procedure(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_COPYDATA) {
            auto* self = reinterpret_cast<CFirstInstance*>(::GetWindowLongPtrW(w, GWLP_USERDATA));
            const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            const auto path = kx::ReadHandOverBuffer(data->lpData, data->cbData);
            if (self) self->received.push_back({data->dwData, data->cbData, path.value_or(L"")});
            return TRUE;
        }
        return ::DefWindowProcW(w, message, wParam, lParam);
    }
    HANDLE m_mutex = nullptr;
    HWND m_window = nullptr;
};

TEST(TessaviewProgram, ASecondStartHandsItsDataFilesToTheFirstOneByOneAndEnds) {
    CProgramFolderScope folders;
    CFirstInstance first;
    CProgram second;
    const std::wstring longPath = L"C:\\" + std::wstring(270, L'x') + L".qzv";
    ASSERT_TRUE(second.Start(L"C:\\Data\\a.QZV notes.txt \"C:\\Data\\b c.csv\" " + longPath));
    DWORD code = 1;
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            first.Pump();
            return !second.IsRunning();
        },
        60s));
    first.Pump();
    ASSERT_TRUE(second.WaitExit(1000, code));
    EXPECT_EQ(code, 0u);
    // One message per kept path, each a whole 260-character buffer; the text file is dropped and the
    // path too long for the buffer is not handed over.
    ASSERT_EQ(first.received.size(), 2u);
    EXPECT_EQ(first.received[0].kind, 0x8064u);
    EXPECT_EQ(first.received[0].bytes, 520u);
    EXPECT_EQ(first.received[0].path, L"C:\\Data\\a.QZV");
    EXPECT_EQ(first.received[1].path, L"C:\\Data\\b c.csv");
}

TEST(TessaviewProgram, TheRunningProgramTakesAHandOverAndSurvivesABrokenOne) {
    CProgramFolderScope folders;
    CProgram first;
    ASSERT_TRUE(first.Start(L""));
    const HWND window = WaitMainWindow(first);
    ASSERT_NE(window, nullptr);
    // A second start with a file ends once the first took it.
    CProgram second;
    ASSERT_TRUE(second.Start(L"C:\\Data\\a.QZV"));
    DWORD code = 1;
    EXPECT_TRUE(second.WaitExit(90000, code));
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(first.IsRunning());
    // From another process: another kind is not taken; a buffer without its terminator is refused.
    std::string bytes(520, 'a');
    COPYDATASTRUCT data{};
    data.dwData = 0x1234;
    data.cbData = static_cast<DWORD>(bytes.size());
    data.lpData = bytes.data();
    EXPECT_EQ(::SendMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), 0);
    data.dwData = 0x8064;
    EXPECT_EQ(::SendMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), 1);
    data.cbData = 3;
    EXPECT_EQ(::SendMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), 1);
    EXPECT_TRUE(first.IsRunning());
    CloseAndWait(first, window, code);
    EXPECT_EQ(code, 0u);
}

// ---- the control panel and its pop-up menus (menus/)

// A pixel of the screen (what Xvfb shows), as r, g, b.
// Closes the program's boxes until one holds a control of that id (0: until none is left); true then.
bool CloseBoxesUntil(const CProgram& program, int controlId) {
    const HWND box = program.MessageBoxWindow();
    if (box == nullptr) return controlId == 0;
    const bool found = controlId != 0 && ::GetDlgItem(box, controlId) != nullptr;
    ::PostMessageW(box, WM_COMMAND, found ? IDCANCEL : IDOK, 0);
    return found;
}
constexpr int kCameraUseSwitch = 2856;   // the camera settings dialog's "use" check box
constexpr int kLockPasswordEdit = 1661;  // the operation lock's password
constexpr int kPrintOnSwitch = 1834;     // the print dialog's first radio button
constexpr int kHelpHistoryEdit = 2890;   // the help window's first text

// The top of a root menu of that many rows opened at view point y: rows of 24 points with 8 above
// the first and 8 below the last, moved up when it would run past the view's bottom. Row i's middle
// is 20 + 24 i below it.
int MenuTop(HWND view, int y, int rows) {
    RECT client{};
    ::GetClientRect(view, &client);
    return std::max(0, std::min<int>(y, client.bottom - (16 + 24 * rows)));
}

TEST(TessaviewProgram, TheControlPanelsMenusOpenTheDialogsOfTheirEntries) {
    CProgramFolderScope folders;
    CProgram program;
    ASSERT_TRUE(program.Start(L""));
    const HWND window = WaitMainWindow(program);
    ASSERT_NE(window, nullptr);
    const HWND view = ::GetWindow(window, GW_CHILD);
    ASSERT_NE(view, nullptr);
    RECT client{};
    ::GetClientRect(view, &client);
    POINT origin{0, 0};
    ::ClientToScreen(view, &origin);
    // The connection page's Option button (button 6): the panel lies 24 pixels above the bottom.
    const int panelY = client.bottom - 48 - 24;
    const int x = 8 + 88 * 6 + 40;
    const int y = panelY + 24;
    // The panel's button face shows where the layout puts it.
    ASSERT_TRUE(kx::test::WaitFor(
        [&] { return Near(ScreenPixel(origin.x + x, origin.y + panelY + 10), 58, 70, 92, 40); }, 60s))
        << std::hex << ScreenPixel(origin.x + x, origin.y + panelY + 10);
    Click(view, x, y);
    // The menu opens at the pointer: its rows are the skin's dark menu rows.
    const bool shown = kx::test::WaitFor(
        [&] { return Near(ScreenPixel(origin.x + x + 36, origin.y + y + 10), 36, 44, 60, 40); }, 30s);
    if (!shown) {
        const COLORREF c = ScreenPixel(origin.x + x + 36, origin.y + y + 10);
        ADD_FAILURE() << "no menu row at the pointer: " << int(GetRValue(c)) << "," << int(GetGValue(c))
                      << "," << int(GetBValue(c));
    }
    // (The eight rows of the connection screen's Option menu come up above the panel.)
    Click(view, x + 60, MenuTop(view, y, 8) + 20);
    // Its first entry, the camera settings, opens the camera settings dialog (its "use" switch).
    // Another box of the program (a connection report of the search that runs meanwhile) is
    // closed on the way.
    EXPECT_TRUE(kx::test::WaitFor([&] { return CloseBoxesUntil(program, kCameraUseSwitch); }, 30s));
    EXPECT_TRUE(kx::test::WaitFor([&] { return CloseBoxesUntil(program, 0); }, 30s));
    // The screen-change button leads to the measurement screen's page; its Option button opens the
    // measurement screen's Option menu, and a right click closes it.
    const auto rowShown = [&] {
        return Near(ScreenPixel(origin.x + x + 36, origin.y + y + 10), 36, 44, 60, 40);
    };
    EXPECT_TRUE(kx::test::WaitFor([&] { return !rowShown(); }, 30s));
    Click(view, 8 + 88 + 40, y);  // button 1
    Click(view, x, y);
    EXPECT_TRUE(kx::test::WaitFor(rowShown, 30s));
    // Its second entry (rows of 24 pixels), the operation lock, opens the lock dialog (seven rows
    // without a logger).
    Click(view, x + 60, MenuTop(view, y, 7) + 44);
    EXPECT_TRUE(kx::test::WaitFor([&] { return CloseBoxesUntil(program, kLockPasswordEdit); }, 30s));
    EXPECT_TRUE(kx::test::WaitFor([&] { return CloseBoxesUntil(program, 0); }, 30s));
    EXPECT_TRUE(kx::test::WaitFor([&] { return !rowShown(); }, 30s));
    // Its sixth entry, the information, opens the help window in its information kind.
    Click(view, x, y);
    EXPECT_TRUE(kx::test::WaitFor(rowShown, 30s));
    Click(view, x + 60, MenuTop(view, y, 7) + 20 + 24 * 5);
    EXPECT_TRUE(kx::test::WaitFor([&] { return CloseBoxesUntil(program, kHelpHistoryEdit); }, 30s));
    EXPECT_TRUE(kx::test::WaitFor([&] { return CloseBoxesUntil(program, 0); }, 30s));
    EXPECT_TRUE(kx::test::WaitFor([&] { return !rowShown(); }, 30s));
    // The Convert button's menu without a logger: its fourth entry, the screen copy, opens the
    // print dialog.
    const int convertX = 8 + 88 * 4 + 40;
    Click(view, convertX, y);
    EXPECT_TRUE(kx::test::WaitFor(
        [&] { return Near(ScreenPixel(origin.x + convertX + 36, origin.y + y + 10), 36, 44, 60, 40); }, 30s));
    Click(view, convertX + 60, MenuTop(view, y, 4) + 20 + 24 * 3);
    EXPECT_TRUE(kx::test::WaitFor([&] { return CloseBoxesUntil(program, kPrintOnSwitch); }, 30s));
    EXPECT_TRUE(kx::test::WaitFor([&] { return CloseBoxesUntil(program, 0); }, 30s));
    // Opened again, the Option menu closes with a right click.
    Click(view, x, y);
    EXPECT_TRUE(kx::test::WaitFor(rowShown, 30s));
    ::PostMessageW(view, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y - 100));
    EXPECT_TRUE(kx::test::WaitFor([&] { return !rowShown(); }, 30s));
    DWORD code = 1;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
}

// The window closed (its X posts the close) while a dialog of the program is open: the dialog
// goes, the program shuts down as from its bare window and ends, the settings written.
TEST(TessaviewProgram, ClosedWhileADialogIsOpenTheProgramEnds) {
    CProgramFolderScope folders;
    CProgram program;
    ASSERT_TRUE(program.Start(L""));
    const HWND window = WaitMainWindow(program);
    ASSERT_NE(window, nullptr);
    const HWND view = ::GetWindow(window, GW_CHILD);
    RECT client{};
    ::GetClientRect(view, &client);
    POINT origin{0, 0};
    ::ClientToScreen(view, &origin);
    const int panelY = client.bottom - 48 - 24;
    const int x = 8 + 88 * 6 + 40;
    const int y = panelY + 24;
    ASSERT_TRUE(kx::test::WaitFor(
        [&] { return Near(ScreenPixel(origin.x + x, origin.y + panelY + 10), 58, 70, 92, 40); }, 60s));
    const auto rowShown = [&] {
        return Near(ScreenPixel(origin.x + x + 36, origin.y + y + 10), 36, 44, 60, 40);
    };
    HWND dialog = nullptr;
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            if (!rowShown()) Click(view, x, y);
            if (!kx::test::WaitFor(rowShown, 3s)) return false;
            Click(view, x + 60, MenuTop(view, y, 8) + 20);  // the camera settings
            return kx::test::WaitFor(
                [&] {
                    dialog = program.MessageBoxWindow();
                    return dialog != nullptr && ::GetDlgItem(dialog, kCameraUseSwitch) != nullptr;
                },
                10s);
        },
        60s));
    std::filesystem::remove(folders.Ini(L"IniFile.cnd"));
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    DWORD code = 99;
    EXPECT_TRUE(program.WaitExit(60000, code)) << "the program still runs with its dialog";
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(std::filesystem::exists(folders.Ini(L"IniFile.cnd")));
}

}  // namespace

// ---- display windows: a real pointer drag on the bare base window moves the borderless frame.
namespace {

void SendPointer(DWORD flags, int x, int y) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>(x * 65535 / std::max(1, ::GetSystemMetrics(SM_CXSCREEN) - 1));
    input.mi.dy = static_cast<LONG>(y * 65535 / std::max(1, ::GetSystemMetrics(SM_CYSCREEN) - 1));
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    ::SendInput(1, &input, sizeof input);
}

}  // namespace

TEST(TessaviewProgram, APointerDragOnTheBaseWindowMovesTheFrame) {
    CProgramFolderScope folders;
    {
        // A first run writes the settings; the frame then starts as a window, not maximised.
        CProgram first;
        ASSERT_TRUE(first.Start(L""));
        const HWND window = WaitMainWindow(first);
        ASSERT_NE(window, nullptr);
        DWORD code = 1;
        CloseAndWait(first, window, code);
        std::ifstream in(folders.Ini(L"IniFile.cnd"), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const size_t at = text.find("MaxSizeFlag = On");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 16, "MaxSizeFlag = Off");
        std::ofstream(folders.Ini(L"IniFile.cnd"), std::ios::binary) << text;
    }
    CProgram program;
    ASSERT_TRUE(program.Start(L""));
    const HWND window = WaitMainWindow(program);
    ASSERT_NE(window, nullptr);
    RECT before{};
    ASSERT_TRUE(::GetWindowRect(window, &before));
    ::SetForegroundWindow(window);
    // On the bare base window: its title strip, away from its buttons.
    const int x = before.left + 300;
    const int y = before.top + 20;
    SendPointer(0, x, y);
    SendPointer(MOUSEEVENTF_LEFTDOWN, x, y);
    for (int step = 1; step <= 6; ++step) SendPointer(0, x + 10 * step, y + 5 * step);
    SendPointer(MOUSEEVENTF_LEFTUP, x + 60, y + 30);

    RECT after{};
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            ::GetWindowRect(window, &after);
            return after.left == before.left + 60 && after.top == before.top + 30;
        },
        30s))
        << "frame at " << after.left << "," << after.top << " from " << before.left << "," << before.top
        << " size " << before.right - before.left << "x" << before.bottom - before.top;
    EXPECT_EQ(after.right - after.left, before.right - before.left);  // moved, not sized
    DWORD code = 1;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
}

// ---- the connect-by-address dialog (pages/LanConnectPage): the control panel's LAN button opens it,
// its OK hands the typed address to the table of loggers, which connects the simulated logger.
namespace {

struct DialogSearch {
    DWORD pid;
    HWND found;
};

// A visible dialog of the process holding the first octet's edit (1436).
BOOL CALLBACK MatchLanDialog(HWND w, LPARAM l) {
    auto* s = reinterpret_cast<DialogSearch*>(l);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(w, &pid);
    if (pid != s->pid || !::IsWindowVisible(w) || ::GetDlgItem(w, 1436) == nullptr) return TRUE;
    s->found = w;
    return FALSE;
}

HWND FindLanDialog(DWORD pid) {
    DialogSearch search{pid, nullptr};
    ::EnumWindows(&MatchLanDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool Received(kx::test::CLoggerSim& sim, const std::string& prefix) {
    for (const std::string& line : sim.Script().Received())
        if (line.rfind(prefix, 0) == 0) return true;
    return false;
}

// What the logger received, for a failure's message.
std::string ReceivedText(kx::test::CLoggerSim& sim) {
    std::string text = "the logger received:";
    for (const std::string& line : sim.Script().Received()) text += " " + line + " |";
    return text;
}

// Starts the program, opens the control panel's LAN dialog with its button and asks there for the
// simulated logger at 127.0.0.1 and its port. The main window; null when a step failed (reported).
HWND ConnectByAddress(CProgram& program, const kx::test::CLoggerSim& sim) {
    if (!program.Start(L"")) {
        ADD_FAILURE() << "the program did not start";
        return nullptr;
    }
    const HWND window = WaitMainWindow(program);
    const HWND view = window ? ::GetWindow(window, GW_CHILD) : nullptr;
    if (view == nullptr) {
        ADD_FAILURE() << "no main window";
        return nullptr;
    }
    RECT client{};
    ::GetClientRect(view, &client);
    POINT origin{0, 0};
    ::ClientToScreen(view, &origin);
    // The connection page's LAN button (button 3).
    const int panelY = client.bottom - 48 - 24;
    const int x = 8 + 88 * 3 + 40;
    if (!kx::test::WaitFor(
            [&] { return Near(ScreenPixel(origin.x + x, origin.y + panelY + 10), 58, 70, 92, 40); }, 60s)) {
        ADD_FAILURE() << "the LAN button was not drawn";
        return nullptr;
    }
    // Boxes of the start (the search's reports) are closed on the way; the dialog is taken. A click
    // waits for its dialog a while: clicks queued meanwhile would open more of them.
    HWND dialog = nullptr;
    auto clicked = std::chrono::steady_clock::now() - 1h;
    if (!kx::test::WaitFor(
            [&] {
                dialog = FindLanDialog(program.Id());
                if (dialog != nullptr) return true;
                // The LAN dialog is a box too: one that shows between the two looks is taken.
                if (const HWND box = program.MessageBoxWindow()) {
                    if (::GetDlgItem(box, 1436) != nullptr) {
                        dialog = box;
                        return true;
                    }
                    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
                }
                if (std::chrono::steady_clock::now() - clicked > 2s) {
                    Click(view, x, panelY + 24);
                    clicked = std::chrono::steady_clock::now();
                }
                return false;
            },
            60s)) {
        ADD_FAILURE() << "the LAN dialog did not open";
        return nullptr;
    }
    const std::wstring octets[4] = {L"127", L"0", L"0", L"1"};
    const int ids[4] = {1436, 1437, 1439, 1441};
    for (int i = 0; i < 4; ++i)
        ::SendMessageW(
            ::GetDlgItem(dialog, ids[i]), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(octets[i].c_str()));
    const std::wstring port = std::to_wstring(sim.Port());
    ::SendMessageW(::GetDlgItem(dialog, 1434), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(port.c_str()));
    ::SendMessageW(::GetDlgItem(dialog, 2138), BM_CLICK, 0, 0);  // IP address mode
    ::PostMessageW(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    EXPECT_TRUE(kx::test::WaitFor([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); }, 30s));
    return window;
}

}  // namespace

TEST(TessaviewProgram, TheLanButtonsDialogConnectsALoggerByItsAddressAndPort) {
    kx::test::CLoggerSim sim(kx::test::SimModel::Kelmar);
    CProgramFolderScope folders;
    CProgram program;
    const HWND window = ConnectByAddress(program, sim);
    ASSERT_NE(window, nullptr);
    // The program identifies the logger on the typed address and port.
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBox(program);
            return Received(sim, "*IDN?");
        },
        90s))
        << ReceivedText(sim);
    DWORD code = 1;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
}

// The program closed while its table of loggers still identifies a logger asked for by address: the
// logger's name comes late, the close finds the link in the logger's slot while the table's worker
// waits on it for the answer. The worker keeps the link, tells the logger goodbye at the end and the
// program ends cleanly.
TEST(TessaviewProgram, ClosedWhileALoggerByAddressIsIdentifiedTheProgramEndsCleanly) {
    kx::test::CLoggerSim sim(kx::test::SimModel::Kelmar);
    kx::test::Rule late = kx::test::Rule::Edit([](const std::string& answer) { return answer; });
    late.delayMs = 4000;  // within the link's read time-out: the identification goes on
    sim.Script().Set(":IF:NAME?", late);
    CProgramFolderScope folders;
    CProgram program;
    const HWND window = ConnectByAddress(program, sim);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBox(program);
            return Received(sim, ":IF:NAME?");
        },
        90s))
        << ReceivedText(sim);
    DWORD code = 1;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
    // The logger's thread reads the last lines after its late answer.
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            const std::vector<std::string> lines = sim.Script().Received();
            return !lines.empty() && lines.back() == ":STAT:REM OFF";
        },
        30s))
        << ReceivedText(sim);
}

// ---- a found logger in the running program: recorded from the measurement screen's panel, and its
// live Y-T window's pop-up menu. The search hook names the simulated logger; a click on its button
// connects it.
namespace {

// Tessaview.exe with one simulated logger that its search finds; Connect() clicks the logger's button
// and waits until the program asks it for data.
class CProgramWithLogger {
public:
    CProgramWithLogger()
        : responder({kx::test::MakeSearchReply("Kelmar", "KX-PANEL", kx::test::CLoggerSim::kLoopback, 0, 1,
                                               20, 2)}) {
        logger.Logger()->SetArmOnReady(true);
    }
    // False (with a failure) when the program did not come up or did not connect the logger.
    ::testing::AssertionResult StartAndConnect() {
        {
            // A first run writes the settings (the language page comes only then).
            CProgram first;
            if (!first.Start(L"")) return ::testing::AssertionFailure() << "no first start";
            const HWND shown = WaitMainWindow(first);
            if (shown == nullptr) return ::testing::AssertionFailure() << "no first window";
            DWORD code = 1;
            CloseAndWait(first, shown, code);
        }
        const std::wstring target =
            L"127.0.0.1:" + std::to_wstring(responder.Port()) + L":" + std::to_wstring(logger.Port());
        ::SetEnvironmentVariableW(L"KX_SEARCH_TARGET", target.c_str());
        const bool started = program.Start(L"");
        ::SetEnvironmentVariableW(L"KX_SEARCH_TARGET", nullptr);
        if (!started) return ::testing::AssertionFailure() << "no start";
        window = WaitMainWindow(program);
        view = window ? ::GetWindow(window, GW_CHILD) : nullptr;
        if (view == nullptr) return ::testing::AssertionFailure() << "no window";
        ::ClientToScreen(view, &origin);
        RECT client{};
        ::GetClientRect(view, &client);
        panelY = client.bottom - 48 - 24 + 24;
        // The first logger button of the connection screen, once the search answer is drawn on it.
        constexpr int kButtonX = 24 + 24;
        constexpr int kButtonY = 40 + 96 + 16;
        const COLORREF bare = ScreenPixel(origin.x + kButtonX, origin.y + kButtonY);
        if (!kx::test::WaitFor([&] { return responder.Requests() > 0; }, 20s))
            Click(view, 8 + 88 * 2 + 40, panelY);
        if (!kx::test::WaitFor([&] { return responder.Requests() > 0; }, 120s))
            return ::testing::AssertionFailure() << "no search";
        kx::test::WaitFor([&] { return ScreenPixel(origin.x + kButtonX, origin.y + kButtonY) != bare; }, 60s);
        // A click that came before the button could take it is made again while no link came.
        auto clicked = std::chrono::steady_clock::now();
        Click(view, kButtonX, kButtonY);
        if (!kx::test::WaitFor(
                [&] {
                    AnswerBox(program);
                    if (logger.Connections() == 0 && std::chrono::steady_clock::now() - clicked > 10s) {
                        clicked = std::chrono::steady_clock::now();
                        Click(view, kButtonX, kButtonY);
                    }
                    return LoggerGot(logger, {":MEAS:OUTP:ACK?", ":MEAS:OUTP:DATA?", ":MEAS:OUTP:DATAN?"});
                },
                120s))
            return ::testing::AssertionFailure() << "no data asked: " << LinesFrom(logger, 0);
        // The panel's row as the view is now: a start the settings maximise may have grown the
        // frame after the first look (late on a loaded machine).
        ::GetClientRect(view, &client);
        panelY = client.bottom - 48;
        return ::testing::AssertionSuccess();
    }
    // The panel's button n (a click at its middle).
    void ClickPanel(int n) { Click(view, 8 + 88 * n + 40, panelY); }
    bool ConnectScreenShown() const { return kx::test::program::ConnectScreenShown(origin); }
    // The screen-change button (1) to the measurement screen. A click the program took while it
    // was still busy with the connection can be lost: it is made again while the connection
    // screen stays for 10 s.
    void ClickMeasurementScreen() {
        ClickPanel(1);
        m_screenClicked = std::chrono::steady_clock::now();
    }
    void AgainWhileConnectScreen() {
        if (ConnectScreenShown() && std::chrono::steady_clock::now() - m_screenClicked > 10s)
            ClickMeasurementScreen();
    }
    // The Start button (7) at the panel's right end.
    void ClickStart() { Click(view, 624 + 40, panelY); }
    // A menu row of the skin at view point x, y.
    bool MenuRowAt(int x, int y) const { return MenuRow(ScreenPixel(origin.x + x, origin.y + y)); }
    // The measurement screen: the screen-change button, then its Setting button (2) until the Setting
    // menu of the logger's tab opens (the connection page has no Setting menu); the menu is left open.
    bool OpenSettingMenu() {
        const int x = 8 + 88 * 2 + 40;
        ClickMeasurementScreen();
        return kx::test::WaitFor(
            [&] {
                AnswerBox(program);
                AgainWhileConnectScreen();
                if (!ConnectScreenShown() && !MenuRowAt(x + 36, panelY + 10)) ClickPanel(2);
                return kx::test::WaitFor([&] { return MenuRowAt(x + 36, panelY + 10); }, 3s);
            },
            60s);
    }
    bool CloseMenu() {
        const int x = 8 + 88 * 2 + 40;
        ::PostMessageW(view, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, panelY - 300));
        ::PostMessageW(view, WM_RBUTTONUP, 0, MAKELPARAM(x, panelY - 300));
        return kx::test::WaitFor([&] { return !MenuRowAt(x + 36, panelY + 10); }, 30s);
    }

    kx::test::CLoggerSim logger{kx::test::SimModel::Kelmar};
    kx::test::CUdpSearchResponder responder;
    CProgram program;
    HWND window = nullptr;
    HWND view = nullptr;
    POINT origin{0, 0};
    int panelY = 0;

private:
    std::chrono::steady_clock::time_point m_screenClicked{};
};

}  // namespace

TEST(TessaviewProgram, TheMeasurementPanelsStartAndStopLeaveAFinishedRecordingFileOfTheConnectedLogger) {
    CProgramFolderScope folders;
    CProgramWithLogger rig;
    // The logger leads its own synchronised start: it measures from the program's :SYNC:START.
    rig.logger.Logger()->SetValue(":SYNC:MAS", "YES");
    MeasureSomeChannels(*rig.logger.Logger());
    ASSERT_TRUE(rig.StartAndConnect());
    ASSERT_TRUE(RecordingFiles().empty());
    // The Setting menu follows the logger's Y-T tab; closed again, the panel's Start records.
    ASSERT_TRUE(rig.OpenSettingMenu());
    ASSERT_TRUE(rig.CloseMenu());
    // The panel's Start: the logger is readied for the recording (it arms on that) and its file comes.
    const size_t before = rig.logger.Script().Received().size();
    rig.ClickStart();
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBox(rig.program);
            return LoggerGot(rig.logger, {":SYNC:READY?"}, before);
        },
        60s))
        << LinesFrom(rig.logger, before);
    std::filesystem::path file;
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBox(rig.program);
            const auto files = RecordingFiles();
            if (!files.empty()) file = files.front();
            std::error_code error;
            return !files.empty() && std::filesystem::file_size(file, error) > 0 && !error &&
                   rig.logger.Logger()->IsMeasuring();
        },
        60s))
        << LinesFrom(rig.logger, before);
    // The logger measures until the program has taken a few blocks; then the user stops.
    const ServicesScope services;
    stRecordLayout layout;
    ASSERT_TRUE(ReadRecordLayout(rig.logger, layout));
    CMeasuring measuring(rig.logger, layout);
    ASSERT_TRUE(kx::test::WaitFor([&] { return rig.logger.Logger()->StreamHandle() >= 600; }, 60s));
    const int64_t made = measuring.Stop();
    ASSERT_TRUE(kx::test::WaitFor([&] { return rig.logger.Logger()->StreamHandle() == made; }, 60s))
        << rig.logger.Logger()->StreamHandle() << " of " << made;
    EXPECT_FALSE(LoggerGot(rig.logger, {":MEAS:STOP", ":SYNC:STOP"}, before))
        << "the recording ended by itself";
    const size_t running = rig.logger.Script().Received().size();
    rig.ClickStart();
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBox(rig.program);
            return LoggerGot(rig.logger, {":MEAS:STOP", ":SYNC:STOP"}, running);
        },
        60s))
        << LinesFrom(rig.logger, running);
    DWORD code = 1;
    CloseAndWait(rig.program, rig.window, code);
    EXPECT_EQ(code, 0u);
    // The stop finished the file: through its own header, every record the logger sent, in order.
    EXPECT_TRUE(kx::test::ReadBackAsSent(file, made));
}

// ---- replay: a recorded file opened from the measurement screen's Data menu
namespace {

// A visible dialog of the process that is the system's file dialog (it has the file-name field).
struct FileDialogSearch {
    DWORD pid;
    HWND dialog;
    HWND box;
};

BOOL CALLBACK MatchFileDialog(HWND w, LPARAM l) {
    auto* s = reinterpret_cast<FileDialogSearch*>(l);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(w, &pid);
    wchar_t kind[16] = {};
    ::GetClassNameW(w, kind, 16);
    if (pid != s->pid || std::wstring(kind) != L"#32770" || !::IsWindowVisible(w)) return TRUE;
    if (::GetDlgItem(w, 0x47c) != nullptr || ::GetDlgItem(w, 0x480) != nullptr)
        s->dialog = w;
    else
        s->box = w;
    return TRUE;
}

// Waits for the file dialog, closing the program's boxes on the way; types the path and opens.
// placed: where the dialog came up.
bool AnswerFileDialog(const CProgram& program, const std::wstring& path, RECT* placed = nullptr) {
    HWND dialog = nullptr;
    kx::test::WaitFor(
        [&] {
            FileDialogSearch search{program.Id(), nullptr, nullptr};
            ::EnumWindows(&MatchFileDialog, reinterpret_cast<LPARAM>(&search));
            if (search.box != nullptr) ::PostMessageW(search.box, WM_COMMAND, IDOK, 0);
            dialog = search.dialog;
            return dialog != nullptr;
        },
        60s);
    if (dialog == nullptr) return false;
    if (placed != nullptr) ::GetWindowRect(dialog, placed);
    for (int id : {0x47c, 0x480})
        if (HWND field = ::GetDlgItem(dialog, id))
            ::SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    return kx::test::WaitFor([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); }, 30s);
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(TessaviewProgram, ARecordedFileOpenedFromTheDataMenuReplaysAsAFileUnit) {
    CProgramFolderScope folders;
    kx::test::UniqueTempFolder data("kx-replay-program");
    const std::wstring recording = data.File("Run 1.QZV").wstring();
    {
        // The recording of the simulated logger, with this process's services in a folder of its own.
        kx::SetSpecialFolderOverride(kx::kCsidlPersonal, data.Path().wstring());
        kx::ProgramStartup startup;
        ASSERT_EQ(kx::demo::MakeDemoRecording(recording, 1200), L"");
        kx::SetSpecialFolderOverride(kx::kCsidlPersonal, L"");
    }
    CProgram program;
    ASSERT_TRUE(program.Start(L""));
    const HWND window = WaitMainWindow(program);
    ASSERT_NE(window, nullptr);
    const HWND view = ::GetWindow(window, GW_CHILD);
    ASSERT_NE(view, nullptr);
    RECT client{};
    ::GetClientRect(view, &client);
    POINT origin{0, 0};
    ::ClientToScreen(view, &origin);
    const int panelY = client.bottom - 48 - 24;
    const int y = panelY + 24;
    ASSERT_TRUE(kx::test::WaitFor(
        [&] { return Near(ScreenPixel(origin.x + 8 + 88 * 6 + 40, origin.y + panelY + 10), 58, 70, 92, 40); },
        60s));
    // The measurement screen's page (button 1), its Data menu (button 3), the first entry: replay.
    Click(view, 8 + 88 + 40, y);
    const int dataX = 8 + 88 * 3 + 40;
    const auto rowShown = [&] {
        return Near(ScreenPixel(origin.x + dataX + 36, origin.y + y + 10), 36, 44, 60, 40);
    };
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            if (!rowShown()) Click(view, dataX, y);
            return kx::test::WaitFor(rowShown, 3s);
        },
        60s));
    Click(view, dataX + 60, MenuTop(view, y, 4) + 20);
    ASSERT_TRUE(AnswerFileDialog(program, recording));
    // Any box left (a search report) is closed; the program goes on with the file unit.
    kx::test::WaitFor(
        [&] {
            const HWND box = program.MessageBoxWindow();
            if (box != nullptr) ::PostMessageW(box, WM_COMMAND, IDOK, 0);
            return false;
        },
        3s);
    DWORD code = 1;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
    // The settings written at the end keep the file as the recent file and as a saved file unit.
    std::string settings;
    for (const auto& item : std::filesystem::directory_iterator(folders.Ini(L"IniFile.cnd").parent_path()))
        if (item.path().extension() == L".cnd") settings += FileText(item.path());
    const std::string name = "Run 1.QZV";
    size_t count = 0;
    for (size_t at = settings.find(name); at != std::string::npos; at = settings.find(name, at + 1)) ++count;
    EXPECT_GE(count, 2u) << settings.substr(0, 2000);
}

// ---- loggers in the main window: the search finds a simulated logger on loopback and a click on its
// button connects it (the program reads its settings and asks for data); the next start connects
// it again by itself.
namespace {

bool HasLine(kx::test::CLoggerSim& sim, const std::string& wanted) {
    for (const std::string& line : sim.Script().Received())
        if (line == wanted) return true;
    return false;
}

}  // namespace

TEST(TessaviewProgram, ASearchedLoggerIsConnectedByAClickOnItsButtonAndAgainAtTheNextStart) {
    CProgramFolderScope folders;
    {
        // A first run writes the settings (the language page comes only then).
        CProgram first;
        ASSERT_TRUE(first.Start(L""));
        const HWND window = WaitMainWindow(first);
        ASSERT_NE(window, nullptr);
        DWORD code = 1;
        CloseAndWait(first, window, code);
    }
    kx::test::CLoggerSim logger(kx::test::SimModel::Kelmar);
    logger.Logger()->SetArmOnReady(true);
    kx::test::CUdpSearchResponder responder(
        {kx::test::MakeSearchReply("Kelmar", "KX-ROAD", kx::test::CLoggerSim::kLoopback, 0, 1, 20, 2)});
    const std::wstring target =
        L"127.0.0.1:" + std::to_wstring(responder.Port()) + L":" + std::to_wstring(logger.Port());
    ASSERT_TRUE(::SetEnvironmentVariableW(L"KX_SEARCH_TARGET", target.c_str()));
    CProgram program;
    const bool started = program.Start(L"");
    ::SetEnvironmentVariableW(L"KX_SEARCH_TARGET", nullptr);
    ASSERT_TRUE(started);
    const HWND window = WaitMainWindow(program);
    ASSERT_NE(window, nullptr);
    const HWND view = ::GetWindow(window, GW_CHILD);
    ASSERT_NE(view, nullptr);
    POINT origin{0, 0};
    ::ClientToScreen(view, &origin);
    // The middle of the first logger button (slot 0 of "Button_Connect", 48 x 32 at 24, 96 of the
    // connection screen, which lies 40 pixels down the view).
    constexpr int kButtonX = 24 + 24;
    constexpr int kButtonY = 40 + 96 + 16;
    const COLORREF bare = ScreenPixel(origin.x + kButtonX, origin.y + kButtonY);
    // The search: the start-up pass of the program, or the Search button of the connection page.
    RECT client{};
    ::GetClientRect(view, &client);
    const int panelY = client.bottom - 48 - 24 + 24;
    if (!kx::test::WaitFor([&] { return responder.Requests() > 0; }, 20s))
        Click(view, 8 + 88 * 2 + 40, panelY);
    ASSERT_TRUE(kx::test::WaitFor([&] { return responder.Requests() > 0; }, 120s));
    EXPECT_TRUE(kx::test::WaitFor(
        [&] { return ScreenPixel(origin.x + kButtonX, origin.y + kButtonY) != bare; }, 60s));
    // A click on it connects: the program reads the logger's settings and asks for data. (Under
    // load the button may be drawn before its bare look was taken: the click is made again while
    // the logger has no link, and the figure counts from the last click.)
    auto clicked = std::chrono::steady_clock::now();
    Click(view, kButtonX, kButtonY);
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            const HWND box = program.MessageBoxWindow();
            if (box != nullptr) ::PostMessageW(box, WM_COMMAND, IDOK, 0);
            if (logger.Connections() == 0 && std::chrono::steady_clock::now() - clicked > 10s) {
                clicked = std::chrono::steady_clock::now();
                Click(view, kButtonX, kButtonY);
            }
            return HasLine(logger, ":MEAS:OUTP:ACK?") || HasLine(logger, ":MEAS:OUTP:DATA?") ||
                   HasLine(logger, ":MEAS:OUTP:DATAN?");
        },
        120s))
        << "connections " << logger.Connections() << ", lines " << logger.Script().Received().size();
    const auto toFirstFrame =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - clicked);
    RecordProperty("connect_click_to_first_frame_ms", static_cast<int>(toFirstFrame.count()));
    std::cout << "connect click to the first data request: " << toFirstFrame.count() << " ms\n";

    DWORD code = 1;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);

    // The next start connects the logger again on its own and asks it for data.
    const int connections = logger.Connections();
    const size_t lines = logger.Script().Received().size();
    CProgram next;
    ASSERT_TRUE(next.Start(L""));
    const HWND again = WaitMainWindow(next);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            const HWND box = next.MessageBoxWindow();
            if (box != nullptr) ::PostMessageW(box, WM_COMMAND, IDOK, 0);
            const std::vector<std::string> received = logger.Script().Received();
            for (size_t i = lines; i < received.size(); ++i)
                if (received[i] == ":MEAS:OUTP:ACK?" || received[i] == ":MEAS:OUTP:DATA?" ||
                    received[i] == ":MEAS:OUTP:DATAN?")
                    return logger.Connections() > connections;
            return false;
        },
        180s))
        << "connections " << logger.Connections() << " (before " << connections << ")";
    CloseAndWait(next, again, code);
    EXPECT_EQ(code, 0u);
}

// ---- a connected logger's live trace in the program's Y-T window: the simulated logger found by the
// search, connected by a click on its button, its records streamed; the trace is seen on the screen
// (the program's window captured through GDI from this process, on the same display).
namespace {

// The record layout the program builds for the simulated model: the same model's settings read
// over the in-memory link by the connection layer, and its data order.
bool ReadSimRecordLayout(std::vector<stDataColumn>& columns, int& recordBytes) {
    constexpr uint32_t kAddress = 0x0A000077;
    kx::test::TableRig rig;
    rig.bus.AddTcp(kAddress, kx::test::SimModel::Kelmar);
    CSlaveTable* window = kx::test::OpenLanSlot(rig, 0, kAddress, kx::kModelKelmar);
    CSettingParam* live = window ? window->GetSettingParam() : nullptr;
    if (live == nullptr || live->BuildDataOrder(nullptr) != 1) return false;
    const stDeviceSetting& r = *live->GetRecord();
    columns.assign(r.dataOrder.begin(), r.dataOrder.begin() + r.dataOrderEnd);
    recordBytes = r.recordBytes;
    return recordBytes > 0;
}

// Records first..first+count: the analog channels a triangle wave, the status word 1.
std::string TriangleRecords(const std::vector<stDataColumn>& columns, int recordBytes, int64_t first,
                            int count) {
    std::string out;
    for (int64_t n = first; n < first + count; ++n) {
        const int64_t phase = n % 400;
        const auto wave = static_cast<uint32_t>(phase < 200 ? phase * 80 : (400 - phase) * 80);
        std::string record;
        for (const stDataColumn& c : columns) {
            const uint32_t v = c.kind == kx::kDataAnalog ? wave : c.kind == kx::kDataStatus ? 1u : 0u;
            for (int b = c.width - 1; b >= 0; --b) record += static_cast<char>((v >> (8 * b)) & 0xFF);
        }
        record.resize(static_cast<size_t>(recordBytes), '\0');
        out += record;
    }
    return out;
}

// The logger's last received lines, for a failure's message.
std::string LastLines(kx::test::CLoggerSim& sim, size_t count) {
    const std::vector<std::string> lines = sim.Script().Received();
    std::string out;
    for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
        out += lines[i] + " | ";
    return out;
}

// Pixels of the colour (within 8 a component) in the window's client area as the screen shows it.
int CountScreenColour(HWND window, int r, int g, int b) {
    RECT client{};
    ::GetClientRect(window, &client);
    POINT origin{0, 0};
    ::ClientToScreen(window, &origin);
    const int width = client.right, height = client.bottom;
    if (width <= 0 || height <= 0) return 0;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    int count = 0;
    if (bitmap != nullptr && bits != nullptr) {
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        ::BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
        ::GdiFlush();
        const auto* p = static_cast<const uint32_t*>(bits);
        for (int i = 0; i < width * height; ++i) {
            const int pr = static_cast<int>((p[i] >> 16) & 0xFF), pg = static_cast<int>((p[i] >> 8) & 0xFF),
                      pb = static_cast<int>(p[i] & 0xFF);
            if (std::abs(pr - r) <= 8 && std::abs(pg - g) <= 8 && std::abs(pb - b) <= 8) ++count;
        }
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
    }
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return count;
}

}  // namespace

TEST(TessaviewProgram, AConnectedLoggersLiveTraceIsDrawnInTheProgramsYtWindow) {
    std::vector<stDataColumn> columns;
    int recordBytes = 0;
    ASSERT_TRUE(ReadSimRecordLayout(columns, recordBytes));
    CProgramFolderScope folders;
    {
        // A first run writes the settings (the language page comes only then).
        CProgram first;
        ASSERT_TRUE(first.Start(L""));
        const HWND window = WaitMainWindow(first);
        ASSERT_NE(window, nullptr);
        DWORD code = 1;
        CloseAndWait(first, window, code);
    }
    // Three measured channels drawn in a colour nothing else on the screen has.
    kx::test::CLoggerSim logger(kx::test::SimModel::Kelmar);
    logger.Logger()->SetArmOnReady(true);
    for (const char* channel : {"1", "2", "5"}) {
        logger.Logger()->SetValue(std::string(":AMP:CH") + channel + ":INP", "DC");
        logger.Logger()->SetValue(std::string(":FORM:CH") + channel + ":COL", "255,0,255");
    }
    kx::test::CUdpSearchResponder responder(
        {kx::test::MakeSearchReply("Kelmar", "KX-TRACE", kx::test::CLoggerSim::kLoopback, 0, 1, 20, 2)});
    const std::wstring target =
        L"127.0.0.1:" + std::to_wstring(responder.Port()) + L":" + std::to_wstring(logger.Port());
    ASSERT_TRUE(::SetEnvironmentVariableW(L"KX_SEARCH_TARGET", target.c_str()));
    CProgram program;
    const bool started = program.Start(L"");
    ::SetEnvironmentVariableW(L"KX_SEARCH_TARGET", nullptr);
    ASSERT_TRUE(started);
    const HWND window = WaitMainWindow(program);
    ASSERT_NE(window, nullptr);
    const HWND view = ::GetWindow(window, GW_CHILD);
    ASSERT_NE(view, nullptr);
    POINT origin{0, 0};
    ::ClientToScreen(view, &origin);
    constexpr int kButtonX = 24 + 24;  // the first logger button of the connection screen
    constexpr int kButtonY = 40 + 96 + 16;
    const COLORREF bare = ScreenPixel(origin.x + kButtonX, origin.y + kButtonY);
    RECT client{};
    ::GetClientRect(view, &client);
    const int panelY = client.bottom - 48 - 24 + 24;
    if (!kx::test::WaitFor([&] { return responder.Requests() > 0; }, 20s))
        Click(view, 8 + 88 * 2 + 40, panelY);  // the connection page's Search button
    ASSERT_TRUE(kx::test::WaitFor([&] { return responder.Requests() > 0; }, 120s));
    // (Under load the button may be drawn before its bare look was taken: the click is made again
    // while the logger has no link.)
    kx::test::WaitFor([&] { return ScreenPixel(origin.x + kButtonX, origin.y + kButtonY) != bare; }, 60s);
    Click(view, kButtonX, kButtonY);
    auto clicked = std::chrono::steady_clock::now();
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            if (const HWND box = program.MessageBoxWindow()) ::PostMessageW(box, WM_COMMAND, IDOK, 0);
            if (logger.Connections() == 0 && std::chrono::steady_clock::now() - clicked > 10s) {
                clicked = std::chrono::steady_clock::now();
                Click(view, kButtonX, kButtonY);
            }
            return HasLine(logger, ":MEAS:OUTP:ACK?") || HasLine(logger, ":MEAS:OUTP:DATA?") ||
                   HasLine(logger, ":MEAS:OUTP:DATAN?");
        },
        120s))
        << "connections " << logger.Connections() << ", last lines " << LastLines(logger, 12);
    // The measurement screen (the connection page's first button) and what it shows before any record.
    Click(view, 8 + 88 + 40, panelY);
    int before = -1;
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            if (const HWND box = program.MessageBoxWindow()) ::PostMessageW(box, WM_COMMAND, IDOK, 0);
            // The pen marks and zero lines of the measured channels come with the screen.
            const int now = CountScreenColour(view, 255, 0, 255);
            const bool steady = now > 0 && now == before;
            before = now;
            return steady;
        },
        60s))
        << "pen and zero-line pixels " << before << " (none: the measurement screen was not shown)";
    // The records stream: the traces come into the Y-T window.
    int64_t sent = 0;
    int traced = 0;
    const bool drawn = kx::test::WaitFor(
        [&] {
            logger.Logger()->QueueRecords(TriangleRecords(columns, recordBytes, sent, 100), 100);
            sent += 100;
            traced = CountScreenColour(view, 255, 0, 255);
            return traced > before + 150;
        },
        90s);
    EXPECT_TRUE(drawn) << "trace pixels " << traced << " (before the records " << before << "), records sent "
                       << sent << ", last lines " << LastLines(logger, 12);
    std::cout << "trace pixels " << traced << " (before the records " << before << ")\n";
    DWORD code = 1;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
}

// ---- display windows' panels: a connected logger's channel list drawn in its window of the
// measurement screen (real windows under Xvfb).
namespace {

// Pixels near a colour in a rectangle of the screen.
int CountScreenColour(int left, int top, int right, int bottom, int r, int g, int b) {
    HDC screen = ::GetDC(nullptr);
    int count = 0;
    for (int y = top; y < bottom; y += 2)
        for (int x = left; x < right; x += 2)
            if (Near(::GetPixel(screen, x, y), r, g, b, 6)) ++count;
    ::ReleaseDC(nullptr, screen);
    return count;
}

}  // namespace

TEST(TessaviewProgram, AConnectedLoggersChannelListIsDrawnInTheMeasurementScreenAndAClickSelectsALine) {
    CProgramFolderScope folders;
    {
        CProgram first;
        ASSERT_TRUE(first.Start(L""));
        const HWND window = WaitMainWindow(first);
        ASSERT_NE(window, nullptr);
        DWORD code = 1;
        CloseAndWait(first, window, code);
    }
    kx::test::CLoggerSim logger(kx::test::SimModel::Kelmar);
    logger.Logger()->SetArmOnReady(true);
    // Three analog channels on: they are the list's entries.
    for (const char* channel : {"1", "2", "3"})
        logger.Logger()->SetValue(std::string(":AMP:CH") + channel + ":INP", "DC");
    kx::test::CUdpSearchResponder responder(
        {kx::test::MakeSearchReply("Kelmar", "KX-LIST", kx::test::CLoggerSim::kLoopback, 0, 1, 20, 2)});
    const std::wstring target =
        L"127.0.0.1:" + std::to_wstring(responder.Port()) + L":" + std::to_wstring(logger.Port());
    ASSERT_TRUE(::SetEnvironmentVariableW(L"KX_SEARCH_TARGET", target.c_str()));
    CProgram program;
    const bool started = program.Start(L"");
    ::SetEnvironmentVariableW(L"KX_SEARCH_TARGET", nullptr);
    ASSERT_TRUE(started);
    const HWND window = WaitMainWindow(program);
    ASSERT_NE(window, nullptr);
    const HWND view = ::GetWindow(window, GW_CHILD);
    ASSERT_NE(view, nullptr);
    POINT origin{0, 0};
    ::ClientToScreen(view, &origin);
    RECT client{};
    ::GetClientRect(view, &client);
    const int panelY = client.bottom - 48 - 24;
    constexpr int kButtonX = 24 + 24;
    constexpr int kButtonY = 40 + 96 + 16;
    const COLORREF bare = ScreenPixel(origin.x + kButtonX, origin.y + kButtonY);
    if (!kx::test::WaitFor([&] { return responder.Requests() > 0; }, 20s))
        Click(view, 8 + 88 * 2 + 40, panelY + 24);
    ASSERT_TRUE(kx::test::WaitFor([&] { return responder.Requests() > 0; }, 120s));
    ASSERT_TRUE(kx::test::WaitFor(
        [&] { return ScreenPixel(origin.x + kButtonX, origin.y + kButtonY) != bare; }, 60s));
    // A click that came while the button was still being placed is given again.
    Click(view, kButtonX, kButtonY);
    auto clicked = std::chrono::steady_clock::now();
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            const HWND box = program.MessageBoxWindow();
            if (box != nullptr) ::PostMessageW(box, WM_COMMAND, IDOK, 0);
            const bool asked = HasLine(logger, ":MEAS:OUTP:ACK?") || HasLine(logger, ":MEAS:OUTP:DATA?") ||
                               HasLine(logger, ":MEAS:OUTP:DATAN?");
            if (!asked && logger.Connections() == 0 && std::chrono::steady_clock::now() - clicked > 30s) {
                Click(view, kButtonX, kButtonY);
                clicked = std::chrono::steady_clock::now();
            }
            return asked;
        },
        150s))
        << "connections " << logger.Connections();
    // The side column of the single display window: the list's entries are dark rows with the
    // channels' names in white.
    const int left = origin.x + client.right - 8 - 104;
    const int right = origin.x + client.right - 8;
    const int top = origin.y + 80;
    const int bottom = origin.y + std::min<int>(panelY, 400);
    const int rowsBefore = CountScreenColour(left, top, right, bottom, 32, 32, 32);
    // The measurement screen's page (button 1 of the connection page) shows the display windows.
    int rows = 0;
    int white = 0;
    Click(view, 8 + 88 + 40, panelY + 24);
    const bool drawn = kx::test::WaitFor(
        [&] {
            const HWND box = program.MessageBoxWindow();
            if (box != nullptr) ::PostMessageW(box, WM_COMMAND, IDOK, 0);
            rows = CountScreenColour(left, top, right, bottom, 32, 32, 32);
            white = CountScreenColour(left, top, right, bottom, 255, 255, 255);
            return rows > rowsBefore + 100 && white > 10;
        },
        90s);
    EXPECT_TRUE(drawn) << "list rows " << rows << " (before " << rowsBefore << "), white " << white;
    // The current channel's entry lies on the marked green; a click on the line below it makes
    // that channel current: the green moves down (press and release a few frames apart, as a hand
    // gives them).
    const auto greenBand = [&](int& first, int& last) {
        first = last = -1;
        for (int y = top; y < bottom; ++y) {
            if (CountScreenColour(left, y, right, y + 1, 74, 154, 74) < 10) {
                if (first >= 0) return true;
                continue;
            }
            if (first < 0) first = y;
            last = y;
        }
        return first >= 0;
    };
    int first = -1, last = -1;
    ASSERT_TRUE(kx::test::WaitFor([&] { return greenBand(first, last); }, 30s));
    const LPARAM below = MAKELPARAM(left - origin.x + 20, last - origin.y + 8);
    ::PostMessageW(view, WM_MOUSEMOVE, 0, below);
    ::Sleep(300);
    ::PostMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, below);
    ::Sleep(300);
    ::PostMessageW(view, WM_LBUTTONUP, 0, below);
    int moved = -1, movedLast = -1;
    // (The entry above it takes one row then: the new band starts within the old one's second row.)
    EXPECT_TRUE(kx::test::WaitFor(
        [&] { return greenBand(moved, movedLast) && moved > first && movedLast > last; }, 30s))
        << "the marked entry stays at rows " << moved << ".." << movedLast << " (was " << first << ".."
        << last << ")";
    DWORD code = 1;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
}

// ---- fifty loggers: found by three searches at their own addresses behind one port, each with its
// button. Twenty are connected, the most a program connects at once (twenty ready places): the first
// by a click on its button, each further one by dragging its label onto the logger before it, so the
// twenty form one group chain; the twenty-first drop is refused with its message. The program's
// processor time is measured with the twenty connected and idle, and streaming ten records a second
// each; then the chain records, and every logger's file holds every record it streamed meanwhile.
namespace {

constexpr int kFiftyLoggers = 50;
constexpr int kChainLoggers = 20;        // the ready places of a program
constexpr int kFiftyRecordBytes = 54;    // a record of the simulated Kelmar as the program reads it
constexpr int kRecordedPerLogger = 100;  // ten seconds of the recording at ten a second
constexpr int kReadyPlacesText = 1144;

// Records first.. of the simulated Kelmar: a zero status word, then values that change each record.
std::string FiftyRecords(int first, int count) {
    std::string bytes;
    for (int n = first; n < first + count; ++n) {
        bytes.append(4, '\0');
        for (int i = 4; i < kFiftyRecordBytes; ++i) bytes += static_cast<char>((n * 7 + i) & 0x3F);
    }
    return bytes;
}

// The view point of a button of the connection screen (window at 8, 48 in the view; logger
// buttons 48 x 32 in rows of ten, labels 16 x 16 above them, icons 16 x 16 under them).
constexpr int kConnectLeft = 8, kConnectTop = 48;
POINT LoggerButtonAt(int slot) {
    return POINT{kConnectLeft + 24 + 96 * (slot % 10) + 24, kConnectTop + 96 + 88 * (slot / 10) + 8};
}
POINT LabelHomeAt(int slot) {
    return POINT{kConnectLeft + 24 + 96 * (slot % 10) + 24, kConnectTop + 96 + 88 * (slot / 10) - 32 + 8};
}
POINT IconAt(int slot) {
    return POINT{kConnectLeft + 24 + 96 * (slot % 10) + 24, kConnectTop + 96 + 88 * (slot / 10) + 32 + 8};
}

// A pointer drag as the user makes it: pressed, held past the drag's delay, moved in steps, released.
void Drag(HWND view, POINT from, POINT to) {
    ::PostMessageW(view, WM_MOUSEMOVE, 0, MAKELPARAM(from.x, from.y));
    ::PostMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    std::this_thread::sleep_for(150ms);
    for (int step = 1; step <= 5; ++step) {
        const int x = from.x + (to.x - from.x) * step / 5;
        const int y = from.y + (to.y - from.y) * step / 5;
        ::PostMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
        std::this_thread::sleep_for(20ms);
    }
    ::PostMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}

// The texts of a box's static controls.
BOOL CALLBACK AppendStaticText(HWND w, LPARAM l) {
    wchar_t kind[16] = {};
    ::GetClassNameW(w, kind, 16);
    if (std::wstring(kind) == L"Static") {
        wchar_t text[512] = {};
        ::GetWindowTextW(w, text, 512);
        *reinterpret_cast<std::wstring*>(l) += text;
    }
    return TRUE;
}
std::wstring BoxText(HWND box) {
    std::wstring text;
    ::EnumChildWindows(box, &AppendStaticText, reinterpret_cast<LPARAM>(&text));
    return text;
}

uint64_t ProcessCpuUnits(HANDLE process) {
    FILETIME created, exited, kernel, user;
    if (!::GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
    const auto units = [](const FILETIME& t) {
        return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return units(kernel) + units(user);
}

// The program's processor time over a run of `seconds`, in % of one core; each tick (100 ms) of
// the run calls tick(n) first.
template <class Tick>
double CpuPercentOver(const CProgram& program, int seconds, Tick&& tick) {
    const uint64_t before = ProcessCpuUnits(program.Process());
    const auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < seconds * 10; ++n) {
        tick(n);
        std::this_thread::sleep_until(start + std::chrono::milliseconds(100 * (n + 1)));
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return static_cast<double>(ProcessCpuUnits(program.Process()) - before) / 1e7 / elapsed * 100.0;
}

// Records first.. as a recording logger sends them: the last column, the status word, says the
// record belongs to the recording (bit 0), the rest as FiftyRecords.
std::string RecordingRecords(int first, int count) {
    std::string bytes = FiftyRecords(first, count);
    for (int k = 0; k < count; ++k) {
        bytes[static_cast<size_t>(k * kFiftyRecordBytes + kFiftyRecordBytes - 2)] = '\0';
        bytes[static_cast<size_t>(k * kFiftyRecordBytes + kFiftyRecordBytes - 1)] = '\1';
    }
    return bytes;
}

// A recorded file against the records its logger streamed while it recorded: its header counts
// them and each of its records carries the event word of the record sent in its place (the file
// keeps the measured columns of the simulated Kelmar: its alarm output and event words).
::testing::AssertionResult HoldsRecords(const std::filesystem::path& path, const std::string& sent,
                                        int count) {
    std::unique_ptr<CSettingParam, kx::SettingsDeleter> header(CreateSettingParamFromFile(path.wstring(), 0));
    if (!header || header->GetRecord() == nullptr) return ::testing::AssertionFailure() << "no header";
    const stDeviceSetting& r = *header->GetRecord();
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The event word's column in the file and in the logger's record (the second-last word there).
    int offset = 0, event = -1;
    for (int c = 0; c < r.dataOrderEnd; ++c) {
        if (r.dataOrder[static_cast<size_t>(c)].kind == kx::kDataMark) event = offset;
        offset += r.dataOrder[static_cast<size_t>(c)].width;
    }
    if (r.counts != count || r.recordBytes <= 0 || event < 0)
        return ::testing::AssertionFailure()
               << "the header counts " << r.counts << " records of " << r.recordBytes
               << " bytes (event column at " << event << "); the file has " << bytes.size()
               << " bytes, its header " << r.headerSize;
    const size_t data = static_cast<size_t>(r.headerSize);
    if (bytes.size() != data + static_cast<size_t>(count) * static_cast<size_t>(r.recordBytes))
        return ::testing::AssertionFailure()
               << "the file holds " << (bytes.size() - data) / r.recordBytes << " records";
    constexpr size_t kSentEvent = kFiftyRecordBytes - 4;
    for (int k = 0; k < count; ++k) {
        const size_t at =
            data + static_cast<size_t>(k) * static_cast<size_t>(r.recordBytes) + static_cast<size_t>(event);
        if (bytes.compare(at, 2, sent, static_cast<size_t>(k) * kFiftyRecordBytes + kSentEvent, 2) != 0)
            return ::testing::AssertionFailure() << "record " << k << " is not the one sent";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(TessaviewProgram, FiftyFoundLoggersGetButtonsTwentyJoinOneChainByDragsStreamAndRecordWithoutLoss) {
    const auto testStart = std::chrono::steady_clock::now();
    CProgramFolderScope folders;
    {
        CProgram first;
        ASSERT_TRUE(first.Start(L""));
        const HWND window = WaitMainWindow(first);
        ASSERT_NE(window, nullptr);
        DWORD code = 1;
        CloseAndWait(first, window, code);
    }
    // 127.0.0.2 .. 127.0.0.51, all on the port the first one got.
    std::vector<std::unique_ptr<kx::test::CLoggerSim>> loggers;
    std::vector<kx::test::SearchReply> replies;
    for (int i = 0; i < kFiftyLoggers; ++i) {
        const uint32_t address = kx::test::CLoggerSim::kLoopback + 1 + static_cast<uint32_t>(i);
        const uint16_t port = i == 0 ? 0 : loggers[0]->Port();
        loggers.push_back(std::make_unique<kx::test::CLoggerSim>(kx::test::SimModel::Kelmar, address, port));
        ASSERT_NE(loggers.back()->Port(), 0) << "logger " << i;
        loggers.back()->Logger()->SetArmOnReady(true);
        loggers.back()->Logger()->SetValue(":SYNC:MAS", "YES");
        replies.push_back(
            kx::test::MakeSearchReply("Kelmar", "KX-" + std::to_string(100 + i), address, 0, i + 1, 20, 2));
    }
    const auto logger = [&](int i) -> kx::test::CLoggerSim& { return *loggers[static_cast<size_t>(i)]; };
    kx::test::CUdpSearchResponder responder(replies);
    const std::wstring target =
        L"127.0.0.1:" + std::to_wstring(responder.Port()) + L":" + std::to_wstring(loggers[0]->Port());
    ASSERT_TRUE(::SetEnvironmentVariableW(L"KX_SEARCH_TARGET", target.c_str()));
    CProgram program;
    const bool started = program.Start(L"");
    ::SetEnvironmentVariableW(L"KX_SEARCH_TARGET", nullptr);
    ASSERT_TRUE(started);
    const HWND window = WaitMainWindow(program);
    ASSERT_NE(window, nullptr);
    const HWND view = ::GetWindow(window, GW_CHILD);
    ASSERT_NE(view, nullptr);
    POINT origin{0, 0};
    ::ClientToScreen(view, &origin);
    RECT client{};
    ::GetClientRect(view, &client);
    // The control panel's Search button (the panel's second button, at the view's foot).
    const POINT search{184 + 40, client.bottom - 44};
    // The processor time of the program alone, before it finds any logger (its start settled).
    std::this_thread::sleep_for(5s);
    const double alone = CpuPercentOver(program, 10, [](int) {});
    // A search opens twenty new loggers at most: the user searches until every button is there.
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            if (responder.Requests() > 0) return true;
            Click(view, search.x, search.y);
            return kx::test::WaitFor([&] { return responder.Requests() > 0; }, 10s);
        },
        120s));
    // The connection screen's ground, below its last row of buttons.
    const COLORREF bare = ScreenPixel(origin.x + 600, origin.y + 40 + 520);
    for (int found = 20; found < kFiftyLoggers + 20; found += 20) {
        const POINT button = LoggerButtonAt(std::min(found, kFiftyLoggers) - 1);
        if (found > 20) {
            const int requests = responder.Requests();
            Click(view, search.x, search.y);
            ASSERT_TRUE(kx::test::WaitFor([&] { return responder.Requests() > requests; }, 60s))
                << "the Search button did not search";
        }
        ASSERT_TRUE(kx::test::WaitFor(
            [&] { return ScreenPixel(origin.x + button.x, origin.y + button.y) != bare; }, 60s))
            << "button " << std::min(found, kFiftyLoggers) << " was not drawn";
    }
    const auto searched = std::chrono::steady_clock::now();
    // The processor time with the fifty buttons and no logger connected (the connection screen).
    const double unconnected = CpuPercentOver(program, 10, [](int) {});

    // The first logger connects by a click; when the program first asks it for data one record is
    // there, and its first live frame is the moment the program takes that record.
    const auto clicked = std::chrono::steady_clock::now();
    auto again = clicked;
    Click(view, LoggerButtonAt(0).x, LoggerButtonAt(0).y);
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBox(program);
            // A click that came before the button could take it is made again while no link came.
            if (logger(0).Connections() == 0 && std::chrono::steady_clock::now() - again > 10s) {
                again = std::chrono::steady_clock::now();
                Click(view, LoggerButtonAt(0).x, LoggerButtonAt(0).y);
            }
            return HasLine(logger(0), ":MEAS:OUTP:ACK?");
        },
        120s));
    const auto asked = std::chrono::steady_clock::now();
    logger(0).Logger()->QueueRecords(FiftyRecords(0, 1), 1);
    ASSERT_TRUE(kx::test::WaitFor([&] { return logger(0).Logger()->StreamHandle() >= 1; }, 60s));
    const auto ms = [&](auto t) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(t - clicked).count();
    };
    const auto firstRecord = ms(std::chrono::steady_clock::now());
    RecordProperty("connect_click_to_first_data_request_ms", static_cast<int>(ms(asked)));
    RecordProperty("connect_click_to_first_live_record_ms", static_cast<int>(firstRecord));
    std::cout << "[figures] connect click to the first data request " << ms(asked)
              << " ms, to the first live record taken " << firstRecord << " ms\n";

    // Each further logger: its label dragged onto the logger before it joins that logger's chain and
    // connects it (the drag is made again while its logger has no link yet).
    std::string chainTimes;  // each logger's figures
    for (int i = 1; i < kChainLoggers; ++i) {
        const auto first = std::chrono::steady_clock::now();
        auto dragged = first;
        auto linked = first;
        int drags = 1;
        Drag(view, LabelHomeAt(i), IconAt(i - 1));
        ASSERT_TRUE(kx::test::WaitFor(
            [&] {
                AnswerBox(program);
                if (logger(i).Connections() == 0) {
                    linked = std::chrono::steady_clock::now();
                    if (linked - dragged > 10s) {
                        dragged = linked;
                        ++drags;
                        Drag(view, LabelHomeAt(i), IconAt(i - 1));
                    }
                }
                return HasLine(logger(i), ":MEAS:OUTP:ACK?");
            },
            120s))
            << "logger " << i << " was not connected by its label's drop: connections "
            << logger(i).Connections();
        const auto span = [](auto d) {
            return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
        };
        chainTimes += " " + std::to_string(i) + ":" + std::to_string(drags) + "x/" + span(linked - first) +
                      "+" + span(std::chrono::steady_clock::now() - linked) + "ms/" +
                      std::to_string(logger(i).Script().Received().size());
    }
    // Per logger: the drops it took, drop to link + link to the first data request, lines received.
    std::cout << "[figures] per logger, drops/drop to link+link to data request/lines:" << chainTimes << "\n";
    const auto chained = std::chrono::steady_clock::now();
    std::cout << "[figures] " << kChainLoggers << " loggers connected (one click, " << kChainLoggers - 1
              << " label drops) and streaming "
              << std::chrono::duration_cast<std::chrono::milliseconds>(chained - clicked).count()
              << " ms after the first click\n";
    // The twenty-first: no ready place is left, the drop is refused with its message and opens nothing.
    Drag(view, LabelHomeAt(kChainLoggers), IconAt(kChainLoggers - 1));
    HWND refusal = nullptr;
    ASSERT_TRUE(kx::test::WaitFor([&] { return (refusal = program.MessageBoxWindow()) != nullptr; }, 60s));
    EXPECT_NE(BoxText(refusal).find(L"twenty"), std::wstring::npos) << "text " << kReadyPlacesText;
    EXPECT_EQ(logger(kChainLoggers).Connections(), 0);
    ::PostMessageW(refusal, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(kx::test::WaitFor([&] { return program.MessageBoxWindow() == nullptr; }, 30s));

    // The processor time: the twenty connected and idle on the connection screen, then streaming
    // ten records a second each on the measurement screen.
    const double idle = CpuPercentOver(program, 10, [](int) {});
    Click(view, 96 + 40, client.bottom - 44);  // the measurement screen: the panel's first button
    std::vector<int> sent(kChainLoggers, 1);
    sent[0] = 1;
    for (int i = 1; i < kChainLoggers; ++i) sent[static_cast<size_t>(i)] = 0;
    constexpr int kStreamSeconds = 20;
    const auto streamOnce = [&] {
        for (int i = 0; i < kChainLoggers; ++i) {
            logger(i).Logger()->QueueRecords(FiftyRecords(sent[static_cast<size_t>(i)], 1), 1);
            ++sent[static_cast<size_t>(i)];
        }
    };
    const double streaming = CpuPercentOver(program, kStreamSeconds, [&](int) { streamOnce(); });
    // While they stream, the Option button's clicks (button 6) are answered: its menu on the screen.
    ClickAnswerFigures clicks;
    {
        const CEveryTenth streamingOn(streamOnce);
        clicks = MenuClickAnswers(view, 8 + 88 * 6 + 40, client.bottom - 48, 10);
    }
    // The same clicks once they stream no more: the baseline.
    const ClickAnswerFigures idleClicks = MenuClickAnswers(view, 8 + 88 * 6 + 40, client.bottom - 48, 5);
    // A figure, not a condition: on a loaded machine the menu may come seconds late.
    RecordProperty("streaming_clicks_unanswered_in_3_s", clicks.unanswered);
    RecordProperty("streaming_click_to_menu_median_ms", static_cast<int>(clicks.Median() + 0.5));
    RecordProperty("streaming_click_to_menu_max_ms", static_cast<int>(clicks.Max() + 0.5));
    RecordProperty("connected_idle_click_to_menu_median_ms", static_cast<int>(idleClicks.Median() + 0.5));
    std::cout << "[figures] click to its menu while " << kChainLoggers << " loggers stream, "
              << clicks.ms.size() << " clicks: median " << clicks.Median() << " ms, max " << clicks.Max()
              << " ms (the view's thread came to a sent message after " << clicks.ThreadMedian()
              << " ms); connected, not streaming: median " << idleClicks.Median() << " ms, max "
              << idleClicks.Max() << " ms (" << idleClicks.ThreadMedian()
              << " ms); not answered within 3 s: " << clicks.unanswered << " and " << idleClicks.unanswered
              << "\n";
    // Every record the loggers made was taken by the program.
    const auto taken = [&] {
        for (int i = 0; i < kChainLoggers; ++i)
            if (logger(i).Logger()->StreamHandle() < sent[static_cast<size_t>(i)]) return false;
        return true;
    };
    EXPECT_TRUE(kx::test::WaitFor(taken, 60s));
    for (int i = 0; i < kChainLoggers; ++i)
        EXPECT_EQ(logger(i).Logger()->StreamHandle(), sent[static_cast<size_t>(i)]) << "logger " << i;
    RecordProperty("program_alone_cpu_percent_of_a_core", static_cast<int>(alone + 0.5));
    RecordProperty("unconnected_cpu_percent_of_a_core", static_cast<int>(unconnected + 0.5));
    RecordProperty("connected_idle_cpu_percent_of_a_core", static_cast<int>(idle + 0.5));
    RecordProperty("streaming_loggers_cpu_percent_of_a_core", static_cast<int>(streaming + 0.5));
    std::cout << "[figures] Tessaview.exe in % of one core: alone " << alone
              << "; fifty found, none connected " << unconnected << "; " << kChainLoggers
              << " loggers connected, idle " << idle << "; streaming 10 records/s each for " << kStreamSeconds
              << " s " << streaming << "\n";

    // The chain records: the panel's Start (the selected tab is the last logger's, a member of the
    // chain) starts every member; each streams ten seconds more; the Stop ends every file.
    // The boxes the recording shows are answered and kept for a failure's message.
    std::wstring told;
    const auto answer = [&] {
        if (const HWND box = program.MessageBoxWindow()) {
            told += BoxText(box) + L" | ";
            ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
    };
    Click(view, 624 + 40, client.bottom - 44);  // Start, at the panel's right end
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            answer();
            for (int i = 0; i < kChainLoggers; ++i)
                if (!logger(i).Logger()->IsMeasuring()) return false;
            return RecordingFiles().size() >= static_cast<size_t>(kChainLoggers);
        },
        120s))
        << "measuring " <<
        [&] {
            int n = 0;
            for (int i = 0; i < kChainLoggers; ++i) n += logger(i).Logger()->IsMeasuring() ? 1 : 0;
            return n;
        }()
        << ", with a file: " << RecordingFiles().size() << "; boxes: " << kx::WideToUtf8(told);
    for (int i = 0; i < kChainLoggers; ++i) sent[static_cast<size_t>(i)] = logger(i).Logger()->StreamHandle();
    constexpr int kRecordedFirst = 100000;  // records of their own, unlike any streamed before
    CpuPercentOver(program, kRecordedPerLogger / 10, [&](int n) {
        answer();
        for (int i = 0; i < kChainLoggers; ++i)
            logger(i).Logger()->QueueRecords(RecordingRecords(kRecordedFirst + n, 1), 1);
    });
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            for (int i = 0; i < kChainLoggers; ++i)
                if (logger(i).Logger()->StreamHandle() < sent[static_cast<size_t>(i)] + kRecordedPerLogger)
                    return false;
            return true;
        },
        60s));
    Click(view, 624 + 40, client.bottom - 44);  // Stop
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            answer();
            for (int i = 0; i < kChainLoggers; ++i)
                if (logger(i).Logger()->IsMeasuring()) return false;
            return true;
        },
        60s));
    DWORD code = 1;
    const double closing = CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
    std::cout << "[figures] the program closed with fifty loggers found and twenty connected in " << closing
              << " s\n";
    // Each of the twenty files holds every record its logger streamed while recording, as it sent them.
    const ServicesScope services;
    const std::vector<std::filesystem::path> files = RecordingFiles();
    EXPECT_EQ(files.size(), static_cast<size_t>(kChainLoggers));
    const std::string recorded = RecordingRecords(kRecordedFirst, kRecordedPerLogger);
    for (const std::filesystem::path& file : files)
        EXPECT_TRUE(HoldsRecords(file, recorded, kRecordedPerLogger))
            << file.string() << "; the boxes of the recording: " << std::string(told.begin(), told.end());
    std::cout << "[figures] fifty-logger program test: "
              << std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() -
                                                                  testStart)
                     .count()
              << " s (the searches "
              << std::chrono::duration_cast<std::chrono::seconds>(searched - testStart).count() << " s)\n";
}

// ---- the waveform-area menus of a live Y-T window and the control panel's Setting menu in the
// running program, against the simulated logger.
namespace {

// Records of the logger queued in the background while a test drives the program.
class CRecordStream {
public:
    CRecordStream(kx::test::CLoggerSim& logger, std::vector<stDataColumn> columns, int recordBytes)
        : m_thread([this, &logger, columns, recordBytes] {
              int64_t sent = 0;
              while (!m_stop.load()) {
                  logger.Logger()->QueueRecords(TriangleRecords(columns, recordBytes, sent, 20), 20);
                  sent += 20;
                  std::this_thread::sleep_for(50ms);
              }
          }) {}
    ~CRecordStream() {
        m_stop = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

}  // namespace

namespace {

// The Y-T area of the single display window of the measurement screen, in view points.
constexpr int kYtLeft = 28, kYtTop = 140, kYtRight = 884, kYtBottom = 630;
// The time line under it, above the control panel's strip (rows from the view's bottom): its
// cursors' heads in the rows above its band of the shown range.
constexpr int kLineLeft = 24, kLineTopUp = 176, kLineRightIn = 24, kLineBandTopUp = 160;

// Condition-file lines "key = value" of the program's saved loggers (the first one found; -1 none).
int64_t SavedConditionValue(const std::string& key) {
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(ProgramFolder() / L"Ini", error)) {
        if (item.path().filename() == L"IniFile.cnd" || item.path().extension() != L".cnd") continue;
        std::ifstream in(item.path(), std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            const size_t at = line.find(key);
            const size_t equals = line.find('=', at);
            if (at == std::string::npos || equals == std::string::npos) continue;
            if (line.find_first_not_of(' ') != at || line.find_first_not_of(' ', at + key.size()) != equals)
                continue;
            return std::strtoll(line.c_str() + equals + 1, nullptr, 10);
        }
    }
    return -1;
}

}  // namespace

namespace {

// Pixels of the four trace colours the demonstration's channels take (red, blue, green, magenta;
// the skin, grid and texts are greys and dark blues) in a rectangle of the picture.
std::array<int, 4> CountTraceColours(const ViewPicture& p, int left, int top, int right, int bottom) {
    std::array<int, 4> count{};
    for (int y = top; y < std::min(bottom, p.height); ++y)
        for (int x = left; x < std::min(right, p.width); ++x) {
            const uint32_t c = p.At(x, y);
            const int r = static_cast<int>((c >> 16) & 0xFF), g = static_cast<int>((c >> 8) & 0xFF),
                      b = static_cast<int>(c & 0xFF);
            if (std::max({r, g, b}) - std::min({r, g, b}) <= 100) continue;
            if (r > 150 && b > 150 && g < 100)
                ++count[3];
            else if (r > 150 && g < 100 && b < 100)
                ++count[0];
            else if (b > 150 && r < 100)
                ++count[1];
            else if (g > 150 && r < 120 && b < 120)
                ++count[2];
        }
    return count;
}

// The mean row of the red trace's pixels in columns [from, to) of the Y-T area, over its middle
// rows (the scale strip's red limit labels lie on the span's ends, beyond the sine's swing); -1
// without any.
double MeanRedRow(const ViewPicture& p, int from, int to) {
    const int top = kYtTop + (kYtBottom - kYtTop) * 15 / 100,
              bottom = kYtBottom - (kYtBottom - kYtTop) * 15 / 100;
    int64_t sum = 0;
    int n = 0;
    for (int y = top; y < std::min(bottom, p.height); ++y)
        for (int x = from; x < std::min(to, p.width); ++x) {
            const uint32_t c = p.At(x, y);
            const int r = static_cast<int>((c >> 16) & 0xFF), g = static_cast<int>((c >> 8) & 0xFF),
                      b = static_cast<int>(c & 0xFF);
            if (r > 150 && g < 100 && b < 100) {
                sum += y;
                ++n;
            }
        }
    return n == 0 ? -1 : static_cast<double>(sum) / n;
}

// The demonstration's channel 1 is a sine starting at 0 and rising: the first screen (records from
// 0) shows it rising over its first fifth; a screen drawn from later records shows it falling.
bool RedRisesOverTheFirstScreensStart(const ViewPicture& p) {
    const int width = kYtRight - kYtLeft;
    const double early = MeanRedRow(p, kYtLeft + width * 4 / 100, kYtLeft + width * 6 / 100);
    const double later = MeanRedRow(p, kYtLeft + width * 15 / 100, kYtLeft + width * 20 / 100);
    return early > 0 && later > 0 && later < early - 10;
}

// The demonstration data the build made beside the program, copied to a folder of the test's (a
// replay may build companion files beside its file).
bool CopyDemoData(const std::filesystem::path& demo) {
    std::error_code error;
    std::filesystem::copy_file(
        std::filesystem::path(kx::test::TessaviewExe()).parent_path() / L"Data" / L"Demo.QZV", demo, error);
    return !error;
}

std::string TraceCounts(const std::array<int, 4>& count) {
    return "red " + std::to_string(count[0]) + ", blue " + std::to_string(count[1]) + ", green " +
           std::to_string(count[2]) + ", magenta " + std::to_string(count[3]);
}

}  // namespace

// A first start, and the demonstration as a newcomer opens it: the connection screen's Setting menu
// (button 4), its "Demonstration data" row and the demonstration file in the file dialog; the
// file's button comes up on the connection screen, a click on it replays the file, and the
// measurement screen's Y-T window draws the traces of its four channels, where the empty window had
// none; over the stream's rounds its traces stay bounded and the time line's band of the shown range
// stays over the newest data.
TEST(TessaviewProgram, AFirstStartOpensTheDemonstrationFromTheConnectionScreenAndDrawsItsWaves) {
    CProgramFolderScope folders;
    ASSERT_FALSE(std::filesystem::exists(folders.Ini(L"IniFile.cnd")));
    kx::test::UniqueTempFolder data("kx-demo-first-start");
    const std::filesystem::path demo = data.File("Demo.QZV");
    ASSERT_TRUE(CopyDemoData(demo));
    CProgram program;
    ASSERT_TRUE(program.Start(L""));
    const HWND window = WaitMainWindow(program);
    ASSERT_NE(window, nullptr);
    const HWND view = ::GetWindow(window, GW_CHILD);
    ASSERT_NE(view, nullptr);
    RECT client{};
    ::GetClientRect(view, &client);
    POINT origin{0, 0};
    ::ClientToScreen(view, &origin);
    const int panelY = client.bottom - 48 - 24;
    const int y = panelY + 24;
    ASSERT_TRUE(kx::test::WaitFor(
        [&] { return Near(ScreenPixel(origin.x + 8 + 88 * 6 + 40, origin.y + panelY + 10), 58, 70, 92, 40); },
        60s));
    ViewPicture picture;
    const auto take = [&] {
        AnswerBox(program);
        return picture.Take(view);
    };
    const auto traces = [&] { return CountTraceColours(picture, kYtLeft, kYtTop, kYtRight, kYtBottom); };
    const auto none = [](const std::array<int, 4>& c) { return c[0] + c[1] + c[2] + c[3] == 0; };
    // The measurement screen without a logger: its Y-T area holds no trace (the connection screen's
    // blue frame lines have gone with it).
    Click(view, 8 + 88 + 40, y);
    std::array<int, 4> before{};
    EXPECT_TRUE(kx::test::WaitFor([&] { return take() && none(before = traces()); }, 30s))
        << TraceCounts(before);
    // Back to the connection screen; its Setting menu's fourth row, "Demonstration data".
    Click(view, 8 + 88 + 40, y);
    const int settingX = 8 + 88 * 4 + 40;
    const auto rowShown = [&] { return MenuRow(ScreenPixel(origin.x + settingX + 36, origin.y + y + 10)); };
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBox(program);
            if (!rowShown()) Click(view, settingX, y);
            return kx::test::WaitFor(rowShown, 3s);
        },
        60s));
    Click(view, settingX + 60, MenuTop(view, y, 4) + 20 + 24 * 3);
    RECT placed{}, frame{};
    ASSERT_TRUE(AnswerFileDialog(program, demo.wstring(), &placed));
    // The file dialog came up centred on the program's window (not at the screen's corner).
    ::GetWindowRect(window, &frame);
    EXPECT_NEAR(placed.left + placed.right, frame.left + frame.right, 4);
    EXPECT_NEAR(placed.top + placed.bottom, frame.top + frame.bottom, 4);
    // The file's button on the connection screen (the first logger button): a click replays the
    // file; the measurement screen's Y-T window draws the traces of the four channels.
    constexpr int kButtonX = 24 + 24;
    constexpr int kButtonY = 40 + 96 + 16;
    ASSERT_TRUE(kx::test::WaitFor(
        [&] { return !Near(ScreenPixel(origin.x + kButtonX, origin.y + kButtonY), 41, 49, 57, 6); }, 30s));
    Click(view, kButtonX, kButtonY);
    std::this_thread::sleep_for(1s);
    Click(view, 8 + 88 + 40, y);
    std::array<int, 4> after{};
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            if (!take()) return false;
            after = traces();
            return std::all_of(after.begin(), after.end(), [](int n) { return n >= 20; });
        },
        90s))
        << TraceCounts(after);
    std::printf("trace pixels of the Y-T area: none before, %s with the demonstration\n",
                TraceCounts(after).c_str());
    // The stream's rounds (the Y-T sweep goes round in well under a second): one round's traces stay
    // and the earlier rounds' go (they piled up, to twice the pixels in a few seconds). The time
    // line's hatched band of the shown range stays over its newest data, the "E" cursor's column,
    // where the live Y-T window is (it stood over the first records at the left, and went).
    const auto total = [](const std::array<int, 4>& c) { return c[0] + c[1] + c[2] + c[3]; };
    int firstMost = 0, laterMost = 0, pictures = 0, bandAway = 0;
    std::string away;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            std::this_thread::sleep_for(100ms);
            if (!take()) return false;
            const auto at = std::chrono::steady_clock::now() - started;
            const int traced = total(traces());
            // (The first round is taken from 1.5 s on: on a loaded machine the sweep's first round
            // was not yet whole at 1.5 s, and piled-up rounds still double it by the later rounds.)
            if (at >= 1500ms && at < 3s) firstMost = std::max(firstMost, traced);
            if (at > 4500ms) laterMost = std::max(laterMost, traced);
            int newest = -1;
            const int lineTop = client.bottom - kLineTopUp, bandTop = client.bottom - kLineBandTopUp;
            CountNear(
                picture, kLineLeft, lineTop, client.right - kLineRightIn, bandTop, 0xB4B400, 40, &newest);
            // The band is hatched, not filled: its white lines cross every column once in eight rows.
            int band = 0;
            for (int x = newest - 14; newest > 0 && x < newest - 8; ++x)
                for (int y = bandTop + 2; y < bandTop + 10; ++y)
                    if (picture.At(x, y) == 0xFFFFFF) ++band;
            if (band < 3 || band > 24) {
                ++bandAway;
                away = "the newest data at " + std::to_string(newest) + " (" + std::to_string(band) +
                       " band pixels of 48)";
            }
            ++pictures;
            return at > 8s && pictures >= 20;
        },
        60s));
    EXPECT_GT(firstMost, 0);
    EXPECT_LT(laterMost, firstMost + firstMost * 2 / 5)
        << "traced pixels: at most " << firstMost << " from 1.5 s to 3 s, " << laterMost << " after 4.5 s";
    EXPECT_EQ(bandAway, 0) << "in " << bandAway << " of " << pictures << " pictures the band is not over "
                           << away;
    std::printf("over the rounds of 8 s: at most %d traced pixels at first, %d later; %d pictures\n",
                firstMost,
                laterMost,
                pictures);
    DWORD code = 1;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(std::filesystem::exists(folders.Ini(L"IniFile.cnd")));
}

namespace {

// The main window of a Tessaview process other than `previous` (the one a restart started).
struct OtherWindowSearch {
    DWORD previous;
    HWND found;
};
BOOL CALLBACK MatchOtherMainWindow(HWND w, LPARAM l) {
    auto* s = reinterpret_cast<OtherWindowSearch*>(l);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(w, &pid);
    if (pid == s->previous || ::GetPropW(w, L"Tessaview") == nullptr || !::IsWindowVisible(w)) return TRUE;
    s->found = w;
    return FALSE;
}
HWND OtherMainWindow(DWORD previous) {
    OtherWindowSearch search{previous, nullptr};
    ::EnumWindows(&MatchOtherMainWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

// A first start given the demonstration data (as scripts/run gives it) asks for the language; its
// OK restarts the program, which comes up on the measurement screen replaying the file: the Y-T
// window draws the four channels without a click.
TEST(TessaviewProgram, AFirstStartsLanguageChoiceRestartsIntoTheDemonstrationsMeasurementScreen) {
    CProgramFolderScope folders;
    ASSERT_FALSE(std::filesystem::exists(folders.Ini(L"IniFile.cnd")));
    kx::test::UniqueTempFolder data("kx-demo-restart");
    const std::filesystem::path demo = data.File("Demo.QZV");
    ASSERT_TRUE(CopyDemoData(demo));
    CProgram program;
    program.languageChosen = false;
    ASSERT_TRUE(program.Start(L"\"" + demo.wstring() + L"\""));
    HWND page = nullptr;
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            page = program.MessageBoxWindow();
            return page != nullptr && ::GetDlgItem(page, 1750) != nullptr;
        },
        90s));
    ::PostMessageW(page, WM_COMMAND, IDOK, 0);
    DWORD code = 99;
    ASSERT_TRUE(program.WaitExit(90000, code)) << "the first start did not end for its restart";
    HWND window = nullptr;
    ASSERT_TRUE(kx::test::WaitFor([&] { return (window = OtherMainWindow(program.Id())) != nullptr; }, 90s))
        << "no program came after the restart";
    DWORD restartedId = 0;
    ::GetWindowThreadProcessId(window, &restartedId);
    HANDLE restarted = ::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, restartedId);
    ASSERT_NE(restarted, nullptr);
    const HWND view = ::GetWindow(window, GW_CHILD);
    ViewPicture picture;
    std::array<int, 4> traced{};
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            if (!picture.Take(view)) return false;
            traced = CountTraceColours(picture, kYtLeft, kYtTop, kYtRight, kYtBottom);
            return std::all_of(traced.begin(), traced.end(), [](int n) { return n >= 20; });
        },
        90s))
        << TraceCounts(traced);
    // The traces are the file's first records, where the time axis and cursor A put them.
    EXPECT_TRUE(kx::test::WaitFor(
        [&] { return picture.Take(view) && RedRisesOverTheFirstScreensStart(picture); }, 30s))
        << "red's mean row "
        << MeanRedRow(
               picture, kYtLeft + (kYtRight - kYtLeft) * 4 / 100, kYtLeft + (kYtRight - kYtLeft) * 6 / 100)
        << " at the start, "
        << MeanRedRow(
               picture, kYtLeft + (kYtRight - kYtLeft) * 15 / 100, kYtLeft + (kYtRight - kYtLeft) * 20 / 100)
        << " a fifth in";
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(::WaitForSingleObject(restarted, 90000), WAIT_OBJECT_0);
    if (::WaitForSingleObject(restarted, 0) == WAIT_TIMEOUT) ::TerminateProcess(restarted, 99);
    ::CloseHandle(restarted);
}

// The right-click menu of a live Y-T window in Tessaview.exe: its time/div stepper walks the
// division table to its end (the menu stays open between the clicks), the whole record history
// comes into the window with cursor A at its start, and the program keeps the division in the
// logger's saved condition.
TEST(TessaviewProgram, TheRightClickMenuOfALiveYtWindowStepsItsTimeDivisionToTheTablesEnd) {
    std::vector<stDataColumn> columns;
    int recordBytes = 0;
    ASSERT_TRUE(ReadSimRecordLayout(columns, recordBytes));
    CProgramFolderScope folders;
    CProgramWithLogger rig;
    // Two measured channels in a colour nothing else on the screen has.
    for (const char* channel : {"1", "2"}) {
        rig.logger.Logger()->SetValue(std::string(":AMP:CH") + channel + ":INP", "DC");
        rig.logger.Logger()->SetValue(std::string(":FORM:CH") + channel + ":COL", "255,0,255");
    }
    ASSERT_TRUE(rig.StartAndConnect());
    ViewPicture picture;
    const auto take = [&] {
        AnswerBox(rig.program);
        return picture.Take(rig.view);
    };
    auto stream = std::make_unique<CRecordStream>(rig.logger, columns, recordBytes);
    // Cursor A's head (red) in the band along the waveform's top: its column (mean).
    int cursorX = -1;
    const auto cursorAt = [&](int left, int right) {
        return CountNear(picture, left, kYtTop, right, kYtTop + 24, 0xFF0000, 40, &cursorX) > 4;
    };
    // The measurement screen with the logger's Y-T window: its pen marks come with it, and at the
    // logger's short division the live screen has left the first record, where cursor A stands.
    rig.ClickMeasurementScreen();
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            rig.AgainWhileConnectScreen();
            return take() && CountNear(picture, kYtLeft, kYtTop, kYtRight, kYtBottom, 0xFF00FF, 8) > 0 &&
                   !cursorAt(kYtLeft - 8, kYtRight);
        },
        120s))
        << "cursor A at " << cursorX;
    // A right click on the waveform opens its menu at the pointer (the skin's dark menu rows).
    constexpr int kMenuX = 450, kMenuY = 400;
    // (The rows' colour lies near the waveform's background: two points of the rows, close to it,
    // left of their labels: a row is as wide as the widest label in the face the prefix has.)
    const auto menuShown = [&] {
        const auto row = [&](int x, int y) {
            return Near(ScreenPixel(rig.origin.x + x, rig.origin.y + y), 33, 41, 57, 8);
        };
        return row(kMenuX + 36, kMenuY + 10) && row(kMenuX + 20, kMenuY + 34);
    };
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBox(rig.program);
            if (!menuShown()) {
                ::PostMessageW(rig.view, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(kMenuX, kMenuY));
                ::PostMessageW(rig.view, WM_RBUTTONUP, 0, MAKELPARAM(kMenuX, kMenuY));
            }
            return kx::test::WaitFor(menuShown, 3s);
        },
        60s));
    // Its first row, "time/div down", more often than the table has rows: the menu stays open.
    for (int i = 0; i < 40; ++i) Click(rig.view, kMenuX + 60, kMenuY + 20);
    EXPECT_TRUE(menuShown());
    // A right click elsewhere closes it once the clicks before it are taken.
    ::PostMessageW(rig.view, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(300, 300));
    ::PostMessageW(rig.view, WM_RBUTTONUP, 0, MAKELPARAM(300, 300));
    ASSERT_TRUE(kx::test::WaitFor([&] { return !menuShown(); }, 180s));
    // The longest division brings the whole record history into the window: cursor A comes up at
    // its start, and the traces are drawn.
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            return take() && cursorAt(kYtLeft - 8, kYtLeft + 40) &&
                   CountNear(picture, kYtLeft, kYtTop, kYtRight, kYtBottom, 0xFF00FF, 8) > 0;
        },
        60s))
        << "cursor A at " << cursorX;
    stream.reset();
    DWORD code = 1;
    CloseAndWait(rig.program, rig.window, code);
    EXPECT_EQ(code, 0u);
    // The logger's saved condition keeps the table's last division.
    EXPECT_EQ(SavedConditionValue("TimeDiv"), 36);
}

namespace {

constexpr int kDataPageSampling = 1220;  // the data page's sampling choice

}  // namespace

// The control panel's Setting menu of a connected logger's Y-T tab in Tessaview.exe: its Data entry
// opens the logger's data page; with the menu open again, the panel's Start records the logger and
// its Stop finishes the file, which reads back through its own header.
TEST(TessaviewProgram, TheSettingMenuOpensTheLoggersDataPageAndThePanelRecordsWithItOpen) {
    CProgramFolderScope folders;
    CProgramWithLogger rig;
    ASSERT_TRUE(rig.StartAndConnect());
    ASSERT_TRUE(RecordingFiles().empty());
    const bool opened = rig.OpenSettingMenu();
    ASSERT_TRUE(opened);
    // Its third row (amplifier, module list, data, ... of the Kelmar logger: eleven rows, above the
    // panel): the data page of the logger.
    const int settingX = 8 + 88 * 2 + 40;
    Click(rig.view, settingX + 60, MenuTop(rig.view, rig.panelY, 11) + 20 + 24 * 2);
    HWND page = nullptr;
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            page = FindDialogWith(rig.program, kDataPageSampling, true);
            return page != nullptr;
        },
        60s));
    // The page is the logger's; closed, the program goes on.
    ::PostMessageW(page, WM_CLOSE, 0, 0);
    ASSERT_TRUE(
        kx::test::WaitFor([&] { return FindDialogWith(rig.program, kDataPageSampling) == nullptr; }, 60s));
    // The Setting menu again (the measurement screen stays); the panel's Start with it open: the
    // logger is readied (it arms on that) and its file comes.
    // (Its first row lies over the waveform, whose background is near the rows' colour.)
    const int firstRowY = MenuTop(rig.view, rig.panelY, 11) + 20;
    const auto settingShown = [&] {
        return Near(ScreenPixel(rig.origin.x + settingX + 20, rig.origin.y + firstRowY), 33, 41, 57, 8);
    };
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBox(rig.program);
            if (!settingShown()) rig.ClickPanel(2);
            return kx::test::WaitFor(settingShown, 3s);
        },
        60s));
    const size_t before = rig.logger.Script().Received().size();
    rig.ClickStart();
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBox(rig.program);
            return LoggerGot(rig.logger, {":SYNC:READY?"}, before);
        },
        60s))
        << LinesFrom(rig.logger, before);
    std::filesystem::path file;
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBox(rig.program);
            const auto files = RecordingFiles();
            if (!files.empty()) file = files.front();
            std::error_code error;
            return !files.empty() && std::filesystem::file_size(file, error) > 0 && !error;
        },
        60s));
    const size_t running = rig.logger.Script().Received().size();
    rig.ClickStart();
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBox(rig.program);
            return LoggerGot(rig.logger, {":MEAS:STOP", ":SYNC:STOP"}, running);
        },
        60s))
        << LinesFrom(rig.logger, running);
    DWORD code = 1;
    CloseAndWait(rig.program, rig.window, code);
    EXPECT_EQ(code, 0u);
    const ServicesScope services;
    EXPECT_TRUE(kx::test::ReadBackAsSent(file, -1));
}

// ---- the frame's own controls under real pointer input, and printing through the system's
// printing API (the pages as enhanced metafiles where the prefix has no printer).
namespace {

// A first run writes the settings; the next start's frame is a window, not maximised.
void WriteUnmaximisedSettings(const CProgramFolderScope& folders) {
    CProgram first;
    ASSERT_TRUE(first.Start(L""));
    const HWND window = WaitMainWindow(first);
    ASSERT_NE(window, nullptr);
    DWORD code = 1;
    CloseAndWait(first, window, code);
    std::string text = FileText(folders.Ini(L"IniFile.cnd"));
    const size_t at = text.find("MaxSizeFlag = On");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 16, "MaxSizeFlag = Off");
    std::ofstream(folders.Ini(L"IniFile.cnd"), std::ios::binary) << text;
}

void DragPointer(int x, int y, int dx, int dy) {
    SendPointer(0, x, y);
    SendPointer(MOUSEEVENTF_LEFTDOWN, x, y);
    for (int step = 1; step <= 8; ++step) SendPointer(0, x + dx * step / 8, y + dy * step / 8);
    SendPointer(MOUSEEVENTF_LEFTUP, x + dx, y + dy);
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

// The connection screen at the start: nothing lies over the top left of its area (the bare pop-up
// menu window, 240 x 120 with a blue border, and the tab drag's marker stood there over the tab
// bar), its inside is the screen's ground there as in its middle.
TEST(TessaviewProgram, NoStrayWindowCoversTheTopLeftOfTheScreen) {
    CProgramFolderScope folders;
    CProgram program;
    ASSERT_TRUE(program.Start(L""));
    const HWND window = WaitMainWindow(program);
    ASSERT_NE(window, nullptr);
    const HWND view = ::GetWindow(window, GW_CHILD);
    // Once the screen stands: its control panel drawn, and the connection window's frame line.
    RECT client{};
    ::GetClientRect(view, &client);
    POINT origin{0, 0};
    ::ClientToScreen(view, &origin);
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            return Near(
                ScreenPixel(origin.x + 8 + 88 * 6 + 40, origin.y + client.bottom - 62), 58, 70, 92, 40);
        },
        60s));
    ViewPicture picture;
    int other = -1;
    int clean = 0;  // pictures in a row without a stray window: a window drawn late shows up too
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            std::this_thread::sleep_for(200ms);
            if (!picture.Take(view)) return false;
            const uint32_t ground = picture.At(300, 300);
            other = 0;
            // Below the connection window's top bar (it ends at 64 since the window follows the
            // view's size), the box's right border.
            for (int y = 66; y < 130; ++y)
                for (int x = 225; x < 250; ++x) other += picture.At(x, y) != ground ? 1 : 0;
            for (int y = 105; y < 130; ++y)  // its bottom border
                for (int x = 20; x < 225; ++x) other += picture.At(x, y) != ground ? 1 : 0;
            clean = other == 0 ? clean + 1 : 0;
            return clean >= 8;
        },
        30s))
        << other << " pixels over the top left differ from the ground";
    DWORD code = 1;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
}

TEST(TessaviewProgram, TheSizeGripSizesTheFrameAndTheMaximiseButtonCoversTheWorkArea) {
    CProgramFolderScope folders;
    WriteUnmaximisedSettings(folders);
    CProgram program;
    ASSERT_TRUE(program.Start(L""));
    const HWND window = WaitMainWindow(program);
    ASSERT_NE(window, nullptr);
    const HWND view = ::GetWindow(window, GW_CHILD);
    ASSERT_NE(view, nullptr);
    ::SetForegroundWindow(window);
    RECT before{};
    ASSERT_TRUE(::GetWindowRect(window, &before));
    // The size grip: the last 16 pixels of the frame's corner, dragged 80 right and 50 down. A
    // program still starting up may not take the first drag at all: dragged again, as a person
    // would, while the frame has not changed.
    RECT sized{};
    const auto unchanged = [&] {
        ::GetWindowRect(window, &sized);
        return SameRect(sized, before);
    };
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            if (unchanged()) {
                DragPointer(before.right - 6, before.bottom - 6, 80, 50);
                kx::test::WaitFor([&] { return !unchanged(); }, 3s);
            }
            ::GetWindowRect(window, &sized);
            return sized.right - sized.left == before.right - before.left + 80 &&
                   sized.bottom - sized.top == before.bottom - before.top + 50;
        },
        30s))
        << "frame " << sized.right - sized.left << "x" << sized.bottom - sized.top << " from "
        << before.right - before.left << "x" << before.bottom - before.top;
    EXPECT_EQ(sized.left, before.left);  // sized, not moved
    EXPECT_EQ(sized.top, before.top);
    // The maximise button (ending 76 pixels from the title strip's right end): the frame covers its
    // monitor's work area; pressed again the frame has its rectangle back.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor));
    auto pressMaximise = [&] {
        RECT client{};
        ::GetClientRect(view, &client);
        // The set's buttons at negative places end that far from the right edge: 16 wide (12 while
        // maximised) before x = width - 76, from y = 8.
        POINT at{client.right - 82, 8 + 8};
        ::ClientToScreen(view, &at);
        SendPointer(0, at.x, at.y);
        SendPointer(MOUSEEVENTF_LEFTDOWN, at.x, at.y);
        SendPointer(MOUSEEVENTF_LEFTUP, at.x, at.y);
    };
    RECT now{};
    // The first press may only bring the hover onto the button set: pressed until it answers.
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            pressMaximise();
            return kx::test::WaitFor(
                [&] {
                    ::GetWindowRect(window, &now);
                    return SameRect(now, monitor.rcWork);
                },
                3s);
        },
        30s))
        << "frame at " << now.left << "," << now.top << " " << now.right << "," << now.bottom;
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            pressMaximise();
            return kx::test::WaitFor(
                [&] {
                    ::GetWindowRect(window, &now);
                    return SameRect(now, sized);
                },
                3s);
        },
        30s))
        << "frame at " << now.left << "," << now.top << " " << now.right << "," << now.bottom;
    DWORD code = 1;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
}

TEST(TessaviewProgram, AReplayedFilesScreenIsPrintedOnAPageThroughThePrintingApi) {
    CProgramFolderScope folders;
    kx::test::UniqueTempFolder data("kx-print-program");
    const std::wstring recording = data.File("Run 1.QZV").wstring();
    {
        kx::SetSpecialFolderOverride(kx::kCsidlPersonal, data.Path().wstring());
        kx::ProgramStartup startup;
        ASSERT_EQ(kx::demo::MakeDemoRecording(recording, 1200), L"");
        kx::SetSpecialFolderOverride(kx::kCsidlPersonal, L"");
    }
    // The very first start opens no file: a first run writes the settings.
    WriteUnmaximisedSettings(folders);
    // No printer dialog: the pages go to enhanced metafiles "<base>.<n>.emf" of A4 at 150 dpi.
    const std::wstring base = (data.Path() / L"Printed").wstring();
    ASSERT_TRUE(::SetEnvironmentVariableW(L"KX_PRINT_OUTPUT", base.c_str()));
    CProgram program;
    const bool started = program.Start(L"\"" + recording + L"\"");
    ::SetEnvironmentVariableW(L"KX_PRINT_OUTPUT", nullptr);
    ASSERT_TRUE(started);
    const HWND window = WaitMainWindow(program);
    ASSERT_NE(window, nullptr);
    const HWND view = ::GetWindow(window, GW_CHILD);
    ASSERT_NE(view, nullptr);
    RECT client{};
    ::GetClientRect(view, &client);
    // The print command until the replay's tab is there and the page count is asked (Yes); other
    // boxes (a search report) are closed.
    bool asked = false;
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            ::PostMessageW(view, WM_COMMAND, 57608, 0);
            return kx::test::WaitFor(
                [&] {
                    const HWND box = program.MessageBoxWindow();
                    if (box == nullptr) return false;
                    if (::GetDlgItem(box, IDYES) == nullptr) {
                        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
                        return false;
                    }
                    asked = true;
                    ::PostMessageW(box, WM_COMMAND, IDYES, 0);
                    return true;
                },
                4s);
        },
        90s));
    ASSERT_TRUE(asked);
    const std::wstring page = base + L".1.emf";
    std::vector<COLORREF> pixels;
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            pixels = PlayMetafilePage(page, 1240, 1754);
            return !pixels.empty();
        },
        60s));
    EXPECT_FALSE(std::filesystem::exists(base + L".2.emf"));  // kind 1: one page
    // The screen scaled to the page's width, its proportions kept; white below it.
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    ASSERT_GT(w, 0);
    const int printed = static_cast<int>(static_cast<int64_t>(h) * 1240 / w);
    ASSERT_LT(printed, 1754 - 20);
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 1240 + x]; };
    EXPECT_EQ(at(620, printed + 10), RGB(255, 255, 255));
    EXPECT_EQ(at(620, 1740), RGB(255, 255, 255));
    int drawn = 0;
    for (int y = 0; y < printed - 2; y += 7)
        for (int x = 0; x < 1240; x += 7)
            if (at(x, y) != RGB(255, 255, 255)) ++drawn;
    EXPECT_GT(drawn, 1000) << "pixels of the picture other than white";
    std::cout << "printed page: " << w << "x" << h << " screen on 1240x" << printed << ", " << drawn
              << " probes not white\n";
    DWORD code = 1;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
}
