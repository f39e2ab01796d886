/*
 * Exercises the window object and the message loop with real windows. A recording window notes the
 * messages it gets as short texts, so a test can compare their order, and fields set before
 * creation choose whether it throws, signals an event or posts a quit. Worker threads post to the
 * window, and its messages are handled on the test's thread while that thread runs a loop, pumps
 * or waits. A watchdog timer, armed at creation, destroys a recording window that lives too long.
 */
#include "platform/win/Window.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "platform/WorkerThread.h"
#include "platform/win/Gdi.h"
#include "platform/win/Handle.h"
#include "platform/win/MessageLoop.h"

namespace {

constexpr UINT_PTR kStepTimer = 1;
constexpr UINT_PTR kWatchdogTimer = 2;  // ends a test that went wrong instead of hanging it
constexpr UINT kWatchdogMs = 20000;

// Records what reaches it; the handlers are what a connection window would do.
class RecordingWindow : public kx::CWindowObject {
public:
    // Names in order of arrival. Only the window's own thread touches the list, so it needs no
    // lock.
    std::vector<std::string> events;
    DWORD appMessageThread = 0;
    // Chooses what an app message leads to: with an event it is signalled and the window stays;
    // with null a short timer is started that ends the window. The window does not own the handle.
    HANDLE ackOnAppMessage = nullptr;
    bool throwOnCreate = false;
    bool quitWhenGone = false;
    int paints = 0;

protected:
    // Also the name of the registered window class, by which the tests look up the window and the
    // class.
    const wchar_t* GetKindName() const override { return L"KxTestRecordingWindow"; }

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_CREATE:
                // Thrown before anything is recorded, so a refused window has no "create" among
                // its events.
                if (throwOnCreate) throw std::runtime_error("refused");
                events.push_back("create");
                SetTimer(kWatchdogTimer, kWatchdogMs);
                return 0;
            case kx::WM_APP_LOGGER_EVENT:
                events.push_back(
                    kx::FormatA("app %d %d", static_cast<int>(wParam), static_cast<int>(lParam)));
                appMessageThread = ::GetCurrentThreadId();
                if (ackOnAppMessage)
                    ::SetEvent(ackOnAppMessage);
                else
                    SetTimer(kStepTimer, 5);
                return 0;
            case kx::WM_APP_REDRAW:
                throw std::runtime_error("redraw failed");
            case WM_TIMER:
                // Windows timers repeat, so this one is stopped first to make it fire once.
                KillTimer(wParam);
                // Recorded ahead of Destroy, so the name stands before "destroy" and "gone". A
                // "watchdog" in the list makes the comparison with the expected events fail.
                events.push_back(wParam == kStepTimer ? "timer" : "watchdog");
                Destroy();
                return 0;
            case WM_PAINT: {
                // Windows repeats WM_PAINT until the update region is validated, so a plain window
                // DC would not do here.
                kx::CPaintDcScope dc(GetHandle());
                ::FillRect(dc, &dc.GetDirtyRect(), static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
                ++paints;
                return 0;
            }
            case WM_DESTROY:
                events.push_back("destroy");
                return 0;
        }
        return DefaultProc(message, wParam, lParam);
    }

    void OnDestroyed() override {
        events.push_back("gone");
        // The loop must return this 3, which shows that it ended through this quit and no other.
        if (quitWhenGone) ::PostQuitMessage(3);
    }
};

// Gives the message of a kept exception, or an empty string when there is none. An exception not
// derived from std::exception passes on to the caller.
std::string FailureText(const std::exception_ptr& failure) {
    try {
        if (failure) std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    }
    return std::string();
}

}  // namespace

// A hidden connection window: a worker posts, the window's thread handles, a timer ends it.
TEST(WindowObject, MessageOnlyWindowDispatchesCreateAppMessageTimerAndDestroy) {
    RecordingWindow window;
    // Without the quit the loop below would go on waiting after the window is gone.
    window.quitWhenGone = true;
    ASSERT_TRUE(window.CreateMessageOnly());
    const HWND hwnd = window.GetHandle();
    // A message-only window is a child of HWND_MESSAGE, and an ordinary search of the top-level
    // windows does not find it.
    EXPECT_EQ(::FindWindowExW(HWND_MESSAGE, nullptr, L"KxTestRecordingWindow", nullptr), hwnd);
    EXPECT_FALSE(::IsWindowVisible(hwnd));

    kx::CWorkerThread worker;
    // The post goes into the queue of the window's thread and waits there, so it may come before
    // the loop has started.
    worker.Start([hwnd](kx::CWorkerThread&) { ::PostMessageW(hwnd, kx::WM_APP_LOGGER_EVENT, 7, 9); },
                 "kx-test-poster");
    // The whole chain runs in here: the app message starts the 5 ms timer, the timer destroys the
    // window, and its end posts the quit.
    EXPECT_EQ(kx::RunMessageLoop(), 3);
    worker.Join();

    EXPECT_EQ(window.events, (std::vector<std::string>{"create", "app 7 9", "timer", "destroy", "gone"}));
    EXPECT_EQ(window.appMessageThread, ::GetCurrentThreadId());
    EXPECT_FALSE(window.IsCreated());
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST(WindowObject, VisibleWindowPaintsAndIsDestroyedWithItsObject) {
    HWND hwnd = nullptr;
    {
        RecordingWindow window;
        // A bare popup has no border or caption, so the client area equals the window: 240 - 40 =
        // 200 wide and 140 - 40 = 100 high.
        ASSERT_TRUE(window.Create(L"Probe", WS_POPUP, WS_EX_TOOLWINDOW, RECT{40, 40, 240, 140}));
        hwnd = window.GetHandle();
        const RECT client = window.GetClientRect();
        EXPECT_EQ(client.right - client.left, 200);
        EXPECT_EQ(client.bottom - client.top, 100);

        window.Show(SW_SHOWNOACTIVATE);
        EXPECT_TRUE(::IsWindowVisible(hwnd));
        ::UpdateWindow(hwnd);
        // Showing may paint more than once, so the later check counts from this number and not
        // from 1.
        const int first = window.paints;
        EXPECT_GE(first, 1);
        EXPECT_TRUE(window.Invalidate());
        ::UpdateWindow(hwnd);
        // UpdateWindow paints at once when an area is dirty, so one Invalidate gives exactly one
        // more paint.
        EXPECT_EQ(window.paints, first + 1);

        // A throwing handler stops at the procedure; the window lives on.
        EXPECT_EQ(window.Send(kx::WM_APP_REDRAW), 0);
        EXPECT_EQ(FailureText(window.GetCallbackFailure()), "redraw failed");
        EXPECT_TRUE(::IsWindow(hwnd));
    }
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST(WindowObject, ThrowingCreateFailsCreateAndTheKindIsRegisteredOnce) {
    RecordingWindow refused;
    refused.throwOnCreate = true;
    EXPECT_FALSE(refused.CreateMessageOnly());
    EXPECT_FALSE(refused.IsCreated());
    EXPECT_EQ(FailureText(refused.GetCallbackFailure()), "refused");
    // An assertion and not an expectation, because back() on an empty vector is undefined.
    ASSERT_FALSE(refused.events.empty());
    EXPECT_EQ(refused.events.back(), "gone");

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // The failed create still left the kind registered, so the two windows below must cope with a
    // class that already exists.
    ASSERT_TRUE(::GetClassInfoExW(kx::GetOwnModule(), L"KxTestRecordingWindow", &windowClass));
    RecordingWindow first;
    RecordingWindow second;
    EXPECT_TRUE(first.CreateMessageOnly());
    EXPECT_TRUE(second.CreateMessageOnly());
    EXPECT_FALSE(first.CreateMessageOnly());  // one window per object
    EXPECT_NE(first.GetHandle(), second.GetHandle());
}

TEST(MessageLoop, WaitPumpingMessagesKeepsWindowsWorking) {
    kx::CHandle ack(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    kx::CHandle done(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    RecordingWindow window;
    window.ackOnAppMessage = ack;
    ASSERT_TRUE(window.CreateMessageOnly());
    const HWND hwnd = window.GetHandle();

    // The worker's done comes only after the window handled its post during the wait.
    std::atomic<DWORD> ackWait{WAIT_FAILED};
    kx::CWorkerThread worker;
    worker.Start([&, hwnd](kx::CWorkerThread&) {
        ::PostMessageW(hwnd, kx::WM_APP_LOGGER_EVENT, 1, 2);
        // Half of the outer 20 s limit: if the outer wait did not dispatch messages, this one
        // would time out, done would still be set, and the test would fail at the ackWait check
        // instead of hanging.
        ackWait = ack.Wait(10000);
        ::SetEvent(done);
    });
    EXPECT_EQ(kx::WaitPumpingMessages(done, 20000), kx::WaitResult::Signalled);
    worker.Join();
    EXPECT_EQ(ackWait.load(), WAIT_OBJECT_0);
    EXPECT_EQ(window.events.back(), "app 1 2");

    kx::CHandle never(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    EXPECT_EQ(kx::WaitPumpingMessages(never, 20), kx::WaitResult::TimedOut);

    // A quit seen while waiting ends the wait and stays for the outer loop.
    ::PostQuitMessage(5);
    EXPECT_EQ(kx::WaitPumpingMessages(never, 20000), kx::WaitResult::Quit);
    MSG msg;
    // Removes the quit, which would otherwise end the loop of a later test on this thread, and
    // shows that its code 5 was kept.
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 5u);
}

// The frame's keys: Ctrl+O typed in the frame or a child of it comes to the frame as its command;
// the same key without Ctrl, or typed into a window of its own (a dialog), stays a key.
TEST(MessageLoop, TheFramesAcceleratorsTurnItsKeysIntoItsCommands) {
    constexpr WORD kOpen = 0xE101;
    struct CommandFrame : RecordingWindow {
        std::vector<int> commands;
        int keys = 0;
        LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
            if (message == WM_COMMAND) {
                commands.push_back(LOWORD(wParam));
                return 0;
            }
            if (message == WM_KEYDOWN) ++keys;
            // WM_CREATE is answered here and the base handler is not called, so these windows
            // record no events and start no watchdog.
            return message == WM_CREATE ? 0 : DefaultProc(message, wParam, lParam);
        }
    };
    CommandFrame frame, other;
    ASSERT_TRUE(frame.Create(L"frame", WS_OVERLAPPEDWINDOW, 0, RECT{0, 0, 200, 100}));
    ASSERT_TRUE(other.Create(L"dialog", WS_OVERLAPPEDWINDOW, 0, RECT{0, 0, 200, 100}));
    const HWND child = ::CreateWindowExW(
        0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, frame.GetHandle(), nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    // With FVIRTKEY the 'O' is a key code and not a character, which is what WM_KEYDOWN carries.
    ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'O', kOpen}};
    const std::unique_ptr<std::remove_pointer_t<HACCEL>, decltype(&::DestroyAcceleratorTable)> table(
        ::CreateAcceleratorTableW(keys, 1), &::DestroyAcceleratorTable);
    ASSERT_NE(table, nullptr);
    // The loop gets a bare handle while table stays the owner, so it has to be taken back before
    // table is destroyed.
    kx::SetFrameAccelerators(frame.GetHandle(), table.get());

    BYTE state[256] = {};
    struct Case {
        const char* what;
        HWND target;
        bool ctrl;
        // The frame's total so far and not the count of one case, so the order of the cases
        // matters: 1, 2, then 2 twice.
        size_t commands;
    };
    const Case cases[] = {
        {"Ctrl+O in the frame", frame.GetHandle(), true, 1},
        {"Ctrl+O in its child", child, true, 2},
        {"O alone", frame.GetHandle(), false, 2},
        {"Ctrl+O in another window", other.GetHandle(), true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The high bit marks a key as held. Accelerators read Ctrl from the thread's key state and
        // not from the message, so it is set before the key is pumped.
        state[VK_CONTROL] = c.ctrl ? 0x80 : 0;
        ::SetKeyboardState(state);
        ::PostMessageW(c.target, WM_KEYDOWN, 'O', 1);
        kx::PumpPendingMessages();
        EXPECT_EQ(frame.commands.size(), c.commands);
    }
    EXPECT_EQ(frame.commands.front(), kOpen);
    EXPECT_EQ(frame.keys, 1);  // the key without Ctrl
    EXPECT_EQ(other.keys, 1);  // the other window's key stays its key
    EXPECT_TRUE(other.commands.empty());

    // Without a table nothing is translated.
    kx::SetFrameAccelerators(nullptr, nullptr);
    state[VK_CONTROL] = 0x80;
    ::SetKeyboardState(state);
    ::PostMessageW(frame.GetHandle(), WM_KEYDOWN, 'O', 1);
    kx::PumpPendingMessages();
    EXPECT_EQ(frame.commands.size(), 2u);
    // The key state belongs to the thread and outlives the test, so Ctrl is let go for those that
    // follow.
    state[VK_CONTROL] = 0;
    ::SetKeyboardState(state);
}
