// The command layer's progress and wait windows as the program makes them: shown over a window of
// the calling thread with their texts, the bar following the job, gone with their objects; a
// worker thread gets none.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "app/win/ProgramViewDialogs.h"
#include "commands/ProgressBar.h"
#include "core/hub/DataEx.h"
#include "core/hub/tests/HubFakes.h"
#include "tests/common/SourceFolders.h"

namespace {

// Opens the progress and wait windows over a real owner window and checks them from outside,
// through the Win32 controls they put on screen. Each test makes an owner, opens a window through
// the factory function, finds the resulting dialog by a control id it holds, and reads its text or
// bar with window messages. The search covers the calling thread's windows, so opening and looking
// must happen on the same thread. Inner scopes end the returned object while the owner still
// lives, so a dialog that is gone afterwards went with its object and not with its owner.
constexpr int kProgressText = 1321;
constexpr int kProgressBar = 1309;
constexpr int kWaitText = 2144;

// A plain top-level window of this thread standing for the view.
struct OwnerWindow {
    OwnerWindow() {
        // STATIC is a system window class, so nothing has to be registered first.
        window = ::CreateWindowExW(0,
                                   L"STATIC",
                                   L"owner",
                                   WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                   100,
                                   100,
                                   640,
                                   480,
                                   nullptr,
                                   nullptr,
                                   ::GetModuleHandleW(nullptr),
                                   nullptr);
    }
    // Windows lets only the creating thread destroy a window, so this object must end on the
    // thread that made it.
    ~OwnerWindow() { ::DestroyWindow(window); }
    HWND window = nullptr;
};

// Carries the wanted id into the enumeration callback and the match back out through the one
// LPARAM.
struct DialogSearch {
    int id;
    HWND found;
};

BOOL CALLBACK MatchDialog(HWND w, LPARAM l) {
    auto* s = reinterpret_cast<DialogSearch*>(l);
    // TRUE continues the enumeration and FALSE ends it, so the first match wins. GetDlgItem looks
    // at direct children only; the owner has none and is never taken for the dialog.
    if (!::IsWindowVisible(w) || ::GetDlgItem(w, s->id) == nullptr) return TRUE;
    s->found = w;
    return FALSE;
}

// The visible window of this thread holding a control of that id; null when none.
HWND VisibleDialogWith(int controlId) {
    DialogSearch search{controlId, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), &MatchDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Gives an empty string when the control is missing, and cuts text after 255 characters.
std::wstring ItemText(HWND dialog, int id) {
    wchar_t text[256] = {};
    ::GetDlgItemTextW(dialog, id, text, 256);
    return text;
}

TEST(ProgressWindows, TheProgressWindowShowsItsTextAndBarUntilItsJobEnds) {
    OwnerWindow owner;
    ASSERT_NE(owner.window, nullptr);
    {
        std::unique_ptr<IProgressWindow> progress = kx::OpenProgressWindow(owner.window, L"Copying the file");
        ASSERT_NE(progress, nullptr);
        const HWND dialog = VisibleDialogWith(kProgressBar);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(ItemText(dialog, kProgressText), L"Copying the file");
        ASSERT_NE(progress->Bar(), nullptr);
        progress->Bar()->SetRange(0, 400);
        // The range has to come first: a progress bar starts with 0 to 100 and would hold 300 down
        // to 100.
        progress->Bar()->SetPos(300);
        const HWND bar = ::GetDlgItem(dialog, kProgressBar);
        EXPECT_TRUE(::IsWindowVisible(bar));
        EXPECT_EQ(::SendMessageW(bar, PBM_GETPOS, 0, 0), 300);
        // With FALSE the message returns the upper limit, with TRUE the lower one.
        EXPECT_EQ(::SendMessageW(bar, PBM_GETRANGE, FALSE, 0), 400);
    }
    EXPECT_EQ(VisibleDialogWith(kProgressBar), nullptr);
}

TEST(ProgressWindows, TheWaitWindowStaysWhileItsObjectLives) {
    OwnerWindow owner;
    {
        std::unique_ptr<IProgressWindow> wait = kx::OpenWaitWindow(owner.window, nullptr);
        ASSERT_NE(wait, nullptr);
        // A wait window has no bar, so code holding an IProgressWindow must check Bar() for null.
        EXPECT_EQ(wait->Bar(), nullptr);
        const HWND dialog = VisibleDialogWith(kWaitText);
        ASSERT_NE(dialog, nullptr);
        // Without the language texts the window says so.
        EXPECT_EQ(ItemText(dialog, kWaitText), L"CDlgModelassMessage Error!!");
    }
    EXPECT_EQ(VisibleDialogWith(kWaitText), nullptr);
}

// The wait window's own text in each language, not a logger's name.
TEST(ProgressWindows, TheWaitWindowAsksTheUserToWaitInEachLanguage) {
    OwnerWindow owner;
    // The language is a global shared with other tests; it is put back once both rounds have run.
    const int before = g_nLanguageType.load();
    for (const auto& [language, expected] :
         {std::pair<int, std::wstring>{2, L"Please wait..."},
          {1, L"\u3057\u3070\u3089\u304F\u304A\u5F85\u3061\u304F\u3060\u3055\u3044..."}}) {
        CDataEx hub(std::make_shared<kx::test::FakePlatform>(),
                    std::wstring(kx::test::UikitResFolder()) + L"LanguageTable.txt");
        ASSERT_EQ(hub.LoadLanguage(language), 1);
        g_nLanguageType = language;
        // Declared after the hub, so the window is destroyed before the hub it was given.
        std::unique_ptr<IProgressWindow> wait = kx::OpenWaitWindow(owner.window, &hub);
        ASSERT_NE(wait, nullptr);
        const HWND dialog = VisibleDialogWith(kWaitText);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(ItemText(dialog, kWaitText), expected);
        // With KX_LAYOUT_HOLD_MS set, the window stays that long, for a person taking screenshots.
        char ms[16] = {};
        if (::GetEnvironmentVariableA("KX_LAYOUT_HOLD_MS", ms, sizeof ms) > 0) {
            const DWORD end = ::GetTickCount() + static_cast<DWORD>(std::atoi(ms));
            MSG message;
            // The signed difference survives the tick count's wrap: with end at 0x10 and the clock
            // at 0xFFFFFFF0 it gives 32, still time left. Dispatching messages meanwhile lets the
            // window paint.
            while (static_cast<int>(end - ::GetTickCount()) > 0) {
                while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
                ::Sleep(20);
            }
        }
    }
    g_nLanguageType = before;
}

TEST(ProgressWindows, AJobOnAnotherThreadGetsNoWindow) {
    OwnerWindow owner;
    // Both start as true, so a false can come only from the worker's own calls.
    bool progressMade = true, waitMade = true;
    std::thread worker([&] {
        progressMade = kx::OpenProgressWindow(owner.window, L"x") != nullptr;
        waitMade = kx::OpenWaitWindow(owner.window, nullptr) != nullptr;
    });
    // The worker writes the flags by reference, so they may be read only after the join.
    worker.join();
    EXPECT_FALSE(progressMade);
    EXPECT_FALSE(waitMade);
    // A null owner gets no window either, even on the test's own thread.
    EXPECT_EQ(kx::OpenProgressWindow(nullptr, L"x"), nullptr);
}

}  // namespace
