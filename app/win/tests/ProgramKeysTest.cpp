// Keys typed in the running program: a shortcut of the shortcut file and the frame's Ctrl+P
// accelerator open their windows on the connection screen.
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

TEST(ProgramKeys, F1OpensTheInformationAndCtrlPThePrintDialog) {
    CProgramFolderScope folders;
    CProgram program;
    ASSERT_TRUE(program.Start(L""));
    const HWND window = WaitMainWindow(program);
    ASSERT_NE(window, nullptr);
    const HWND view = ::GetWindow(window, GW_CHILD);
    ASSERT_NE(view, nullptr);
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

}  // namespace
