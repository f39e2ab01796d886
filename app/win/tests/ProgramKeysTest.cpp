// Keys typed in the running program: a shortcut of the shortcut file and the frame's Ctrl+P
// accelerator open their windows on the connection screen; on a connected logger's measurement
// screen, a span end clicked and typed into, a span shortcut, Ctrl+O and Ctrl+P from the keyboard.
// And the connection screen after the frame was resized.
#include <winsock2.h>
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/win/tests/ProgramDriver.h"
#include "app/win/tests/ProgramRecords.h"
#include "app/win/tests/SearchedLoggerSession.h"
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
    // The trash button as the first size shows it: its pixels, its distance from the corner.
    std::vector<uint32_t> trash;
    int trashRight = 0, trashBottom = 0, trashWidth = 0, trashHeight = 0;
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
        // Its buttons follow: the trash button keeps its place in the window's bottom right corner.
        if (trash.empty()) {
            ViewPicture p;
            ASSERT_TRUE(p.Take(view));
            const uint32_t ground = p.At(right / 2, bottom / 2);
            int left = right, top = bottom, last = 0, lowest = 0;
            for (int y = bottom - 70; y < bottom - 4; ++y)
                for (int x = right - 80; x < right - 4; ++x)
                    if (p.At(x, y) != ground) {
                        left = std::min(left, x), top = std::min(top, y);
                        last = std::max(last, x), lowest = std::max(lowest, y);
                    }
            ASSERT_GT(last - left, 4) << "no trash button in the corner";
            trashRight = right - left, trashBottom = bottom - top;
            trashWidth = last - left + 1, trashHeight = lowest - top + 1;
            for (int y = top; y <= lowest; ++y)
                for (int x = left; x <= last; ++x) trash.push_back(p.At(x, y));
            continue;
        }
        int same = 0;
        EXPECT_TRUE(kx::test::WaitFor(
            [&] {
                ViewPicture p;
                if (!p.Take(view)) return false;
                same = 0;
                for (int y = 0; y < trashHeight; ++y)
                    for (int x = 0; x < trashWidth; ++x)
                        same += p.At(right - trashRight + x, bottom - trashBottom + y) ==
                                        trash[static_cast<size_t>(y * trashWidth + x)]
                                    ? 1
                                    : 0;
                return same * 10 >= static_cast<int>(trash.size()) * 9;
            },
            30s))
            << same << " of " << trash.size() << " pixels of the trash button in the corner";
    }
    DWORD code = 1;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
}

// ---- a connected logger's measurement screen driven from the pointer and the keyboard.

// The waveform area of the single display window (view points), where the current channel's scale
// strip lies at the left.
constexpr int kAreaLeft = 40, kAreaTop = 150, kAreaBottom = 600;
constexpr int kFileNameBox = 1148;  // the system's file dialog: its file name

// A span end's input box: a white frame around the channel's colour, the value in white on it.
struct InputBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    POINT Middle() const { return {(left + right) / 2, (top + bottom) / 2}; }
};

// The lowest such box in the area's left part: a white run of 20 or more columns whose ends go
// down white while the inside is another colour.
bool FindSpanEnd(const ViewPicture& p, InputBox& box) {
    constexpr uint32_t kWhite = 0xFFFFFF;
    bool found = false;
    // The band reaches down the whole area: the lower end stands near its bottom, above the time
    // line and the panel.
    for (int y = kAreaTop; y < std::max(kAreaBottom, p.height - 200); ++y)
        for (int x = kAreaLeft; x < kAreaLeft + 200; ++x) {
            int run = 0;
            while (run < 120 && p.At(x + run, y) == kWhite) ++run;
            if (run < 20) continue;
            const int right = x + run - 1;
            if (p.At(x, y + 3) != kWhite || p.At(right, y + 3) != kWhite || p.At(x + 2, y + 2) == kWhite) {
                x += run;
                continue;
            }
            int bottom = y + 3;
            while (bottom < y + 60 && p.At(x, bottom + 1) == kWhite) ++bottom;
            if (bottom - y < 8) continue;
            // The lowest box is the lower end (the upper one stands above it in the band's top).
            box = {x, y, right, bottom};
            found = true;
            y = bottom;
            break;
        }
    return found;
}

// The pixels inside a box (its frame left out).
std::vector<uint32_t> Inside(const ViewPicture& p, const InputBox& box) {
    std::vector<uint32_t> pixels;
    for (int y = box.top + 2; y < box.bottom - 1; ++y)
        for (int x = box.left + 2; x < box.right - 1; ++x) pixels.push_back(p.At(x, y));
    return pixels;
}

std::vector<uint32_t> InsideNow(HWND view, const InputBox& box) {
    ViewPicture p;
    p.Take(view);
    return Inside(p, box);
}

// The keyboard and the pointer as a person uses them: the input goes to the window in front.
void SendKey(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &input, sizeof input);
}

// The key pressed and released while the modifiers are held.
void PressKey(WORD key, std::initializer_list<WORD> held = {}) {
    for (WORD modifier : held) SendKey(modifier, false);
    SendKey(key, false);
    SendKey(key, true);
    for (auto it = held.end(); it != held.begin();) SendKey(*--it, true);
}

void ClickPointer(HWND view, POINT at) {
    ::ClientToScreen(view, &at);
    const auto send = [&](DWORD flags) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dx = static_cast<LONG>(at.x * 65535 / std::max(1, ::GetSystemMetrics(SM_CXSCREEN) - 1));
        input.mi.dy = static_cast<LONG>(at.y * 65535 / std::max(1, ::GetSystemMetrics(SM_CYSCREEN) - 1));
        input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
        ::SendInput(1, &input, sizeof input);
    };
    send(0);
    send(MOUSEEVENTF_LEFTDOWN);
    send(MOUSEEVENTF_LEFTUP);
}

// The program's frame in front, as after a click on it, and its view holding the keyboard (the
// frame hands it the focus; a closed dialog hands it back to the frame).
bool BringToFront(HWND window, HWND view) {
    return kx::test::WaitFor(
        [&] {
            if (::GetForegroundWindow() != window) ::SetForegroundWindow(window);
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            return ::GetForegroundWindow() == window &&
                   ::GetGUIThreadInfo(::GetWindowThreadProcessId(view, nullptr), &info) &&
                   info.hwndFocus == view;
        },
        20s);
}

// A set command of the channel's span (not a query) among the lines from `from` on.
bool SpanSetSince(kx::test::CLoggerSim& logger, size_t from) {
    const std::vector<std::string> lines = logger.Script().Received();
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].rfind(":SPAN:CH1", 0) == 0 && lines[i].find('?') == std::string::npos) return true;
    return false;
}

// With KX_KEYS_HOLD_MS set, the typed span end stays that long, for a person taking screenshots.
void HoldForViewer() {
    if (const char* ms = std::getenv("KX_KEYS_HOLD_MS")) ::Sleep(static_cast<DWORD>(std::atoi(ms)));
}

TEST(ProgramKeys, ASpanEndTypedIntoAndTheShortcutKeysReachTheLoggerAndOpenTheirDialogs) {
    CProgramFolderScope folders;
    ASSERT_NO_FATAL_FAILURE(StartOnceAndClose());
    kx::test::CLoggerSim logger{kx::test::SimModel::Kelmar};
    logger.Logger()->SetArmOnReady(true);
    MeasureSomeChannels(*logger.Logger());
    CSearchedLoggerSession session(logger, "KX-KEYS");
    ASSERT_NO_FATAL_FAILURE(session.StartAndShowMeasurementScreen());
    const CProgram& program = session.program;
    const HWND window = session.window;
    const HWND view = session.view;
    const std::string shownSpan = logger.Logger()->Value(":SPAN:CH1:VAL");

    // The current channel's lower span end, clicked: the typed keys replace its value and Return
    // sends the span; the box then shows the logger's new span.
    InputBox box;
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            ViewPicture p;
            return p.Take(view) && FindSpanEnd(p, box);
        },
        60s));
    const std::vector<uint32_t> shown = InsideNow(view, box);
    ASSERT_TRUE(BringToFront(window, view));
    // The box takes the look of an edit box once the press started the input; a press that came
    // before the pointer's move was taken is made again.
    ClickPointer(view, box.Middle());
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            // A loaded machine's frames come seconds apart: a press again only after a while.
            if (kx::test::WaitFor([&] { return InsideNow(view, box) != shown; }, 10s)) return true;
            ClickPointer(view, box.Middle());
            return false;
        },
        120s));
    for (int n = 0; n < 8; ++n) PressKey(VK_BACK);
    size_t mark = logger.Script().Received().size();
    for (WORD key : {WORD{VK_SUBTRACT}, WORD{'2'}, WORD{'5'}}) PressKey(key);
    HoldForViewer();
    PressKey(VK_RETURN);
    // -25 in the logger's counts (-10 is -20000); the upper end stays.
    EXPECT_TRUE(kx::test::WaitFor([&] { return SpanSetSince(logger, mark); }, 30s))
        << LinesFrom(logger, mark);
    EXPECT_TRUE(
        kx::test::WaitFor([&] { return logger.Logger()->Value(":SPAN:CH1:VAL") == "-50000,20000"; }, 30s))
        << shownSpan << " " << LinesFrom(logger, mark);
    const std::string typedSpan = logger.Logger()->Value(":SPAN:CH1:VAL");
    EXPECT_TRUE(kx::test::WaitFor([&] { return InsideNow(view, box) != shown; }, 30s));

    // The shortcut file's Shift+PageDown narrows the current channel's span on the logger.
    mark = logger.Script().Received().size();
    ASSERT_TRUE(BringToFront(window, view));
    PressKey(VK_NEXT, {VK_SHIFT});
    EXPECT_TRUE(kx::test::WaitFor([&] { return SpanSetSince(logger, mark); }, 30s))
        << LinesFrom(logger, mark);
    EXPECT_TRUE(kx::test::WaitFor([&] { return logger.Logger()->Value(":SPAN:CH1:VAL") != typedSpan; }, 30s));

    // Ctrl+O opens the file dialog of a replay, Ctrl+P the print dialog; each cancelled.
    for (const auto& [key, control] :
         {std::pair{WORD{'O'}, kFileNameBox}, std::pair{WORD{'P'}, kPrintOnSwitch}}) {
        SCOPED_TRACE(static_cast<char>(key));
        ASSERT_TRUE(BringToFront(window, view));
        PressKey(key, {VK_CONTROL});
        HWND dialog = nullptr;
        EXPECT_TRUE(
            kx::test::WaitFor([&] { return (dialog = FindDialogWith(program, control)) != nullptr; }, 60s));
        if (dialog != nullptr) ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(kx::test::WaitFor([&] { return FindDialogWith(program, control) == nullptr; }, 30s));
    }
    DWORD code = 1;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
}

}  // namespace
