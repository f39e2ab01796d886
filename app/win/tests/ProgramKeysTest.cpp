// Keys typed in the running program: a shortcut of the shortcut file and the frame's Ctrl+P
// accelerator open their windows on the connection screen. And the connection screen after the
// frame was resized.
#include <winsock2.h>
#include <windows.h>
#include <gtest/gtest.h>

#include <chrono>

#include "app/win/tests/ProgramDriver.h"
#include "tests/common/WaitFor.h"

namespace {

using namespace std::chrono_literals;
using namespace kx::test::program;

constexpr int kPrintOnSwitch = 1834;    // the print dialog's first radio button
constexpr int kHelpHistoryEdit = 2890;  // the help window's first text

// Closes the program's boxes until one holds a control of that id (0: until none is left).
bool CloseBoxesUntilControl(const CProgram& program, int controlId) {
    const HWND box = program.MessageBoxWindow();
    if (box == nullptr) return controlId == 0;
    const bool found = controlId != 0 && ::GetDlgItem(box, controlId) != nullptr;
    ::PostMessageW(box, WM_COMMAND, found ? IDCANCEL : IDOK, 0);
    return found;
}

// The program started in folders of its own, its main window and its view.
struct ProgramKeysRun {
    bool Start() {
        if (!program.Start(L"")) return false;
        window = WaitMainWindow(program);
        view = window ? ::GetWindow(window, GW_CHILD) : nullptr;
        return view != nullptr;
    }
    CProgramFolderScope folders;
    CProgram program;
    HWND window = nullptr;
    HWND view = nullptr;
};

TEST(ProgramKeys, F1OpensTheInformationAndCtrlPThePrintDialog) {
    ProgramKeysRun run;
    ASSERT_TRUE(run.Start());
    const CProgram& program = run.program;
    const HWND window = run.window;
    const HWND view = run.view;
    // F1 on the connection screen: its shortcut shows the information.
    ::PostMessageW(view, WM_KEYDOWN, VK_F1, 0);
    ::PostMessageW(view, WM_KEYUP, VK_F1, 0);
    EXPECT_TRUE(kx::test::WaitFor([&] { return CloseBoxesUntilControl(program, kHelpHistoryEdit); }, 60s));
    EXPECT_TRUE(kx::test::WaitFor([&] { return CloseBoxesUntilControl(program, 0); }, 30s));
    // Ctrl+P reaches the view as the frame's print command.
    ::PostMessageW(view, WM_COMMAND, 57607, 0);
    EXPECT_TRUE(kx::test::WaitFor([&] { return CloseBoxesUntilControl(program, kPrintOnSwitch); }, 60s));
    EXPECT_TRUE(kx::test::WaitFor([&] { return CloseBoxesUntilControl(program, 0); }, 30s));
    DWORD code = 1;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
}

// The connection window's frame: its light inner line 3 points inside its right and bottom edges.
bool ConnectFrameAt(HWND view, int x, int y) {
    POINT at{x, y};
    ::ClientToScreen(view, &at);
    return Near(ScreenPixel(at.x, at.y), 107, 148, 222, 40);
}

TEST(ProgramKeys, TheConnectionScreenFollowsTheFrameWhenItIsResized) {
    ProgramKeysRun run;
    ASSERT_TRUE(run.Start());
    const CProgram& program = run.program;
    const HWND window = run.window;
    const HWND view = run.view;
    // The frame's smallest size and a larger one: the window spans the area left of the view's
    // right margin (17) and above the control panel's strip (48 + 24) under the title bar (48).
    for (const SIZE size : {SIZE{1016, 800}, SIZE{1280, 1000}}) {
        SCOPED_TRACE(size.cx);
        ::SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
        RECT client{};
        ASSERT_TRUE(kx::test::WaitFor(
            [&] {
                ::GetClientRect(view, &client);
                return client.right == size.cx && client.bottom == size.cy;
            },
            30s));
        const int right = 8 + (client.right - 17) - 3;
        const int bottom = 48 + (client.bottom - 56 - 72) - 3;
        EXPECT_TRUE(kx::test::WaitFor([&] { return ConnectFrameAt(view, right, bottom / 2); }, 30s));
        EXPECT_TRUE(kx::test::WaitFor([&] { return ConnectFrameAt(view, right / 2, bottom); }, 30s));
    }
    DWORD code = 1;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
}

}  // namespace
