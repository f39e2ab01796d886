// Tessaview.exe with a simulated logger: the current channel of its list dragged by the pointer shows
// the drop-target selector at the pointer; let go over its copy button it makes a new tab of that
// channel on the window's tab bar, and dragged from there onto the selector's trash the tab goes
// again. Read on the screen, in English and in Japanese.
#include <winsock2.h>
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/win/tests/ProgramDriver.h"
#include "app/win/tests/SearchedLoggerSession.h"
#include "tests/common/WaitFor.h"
#include "tests/loggersim/LoggerSim.h"

namespace {

using namespace std::chrono_literals;
using namespace kx::test::program;

// With KX_SHOTS set (a folder), the screen over the view as a bitmap file there, to look at.
void SaveShot(HWND view, const std::string& name) {
    char folder[260] = {};
    ViewPicture p;
    if (::GetEnvironmentVariableA("KX_SHOTS", folder, sizeof folder) == 0 || !p.Take(view)) return;
    p.SaveAs(std::string(folder) + "\\" + name + ".bmp");
}

constexpr uint32_t kMarkedGreen = 0x4A9A4A;   // the current channel's entry
constexpr uint32_t kOtherCaption = 0xA0A0A0;  // the caption of a tab not selected
// The selector's buttons from the pointer it is shown at (its top centre): 4 (a new tab here) and
// 5 (trash), 16 pixels each.
constexpr POINT kCopyHere{30, 20};
constexpr POINT kTrash{50, 20};

void Pointer(HWND view, UINT message, WPARAM keys, POINT p) {
    ::PostMessageW(view, message, keys, MAKELPARAM(p.x, p.y));
    std::this_thread::sleep_for(150ms);
}

// Pressed on `from`, held past the drag's delay, moved to `from` + `by` in steps, let go there.
void DragBy(HWND view, POINT from, POINT by, const std::string& shot) {
    Pointer(view, WM_MOUSEMOVE, 0, from);
    Pointer(view, WM_LBUTTONDOWN, MK_LBUTTON, from);
    std::this_thread::sleep_for(500ms);
    for (int step = 1; step <= 6; ++step)
        Pointer(view, WM_MOUSEMOVE, MK_LBUTTON, {from.x + by.x * step / 6, from.y + by.y * step / 6});
    std::this_thread::sleep_for(500ms);
    SaveShot(view, shot);
    Pointer(view, WM_LBUTTONUP, 0, {from.x + by.x, from.y + by.y});
}

TEST(ChannelDropProgram, AChannelDroppedOnTheSelectorsCopyButtonMakesATabAndOnItsTrashTakesItAway) {
    for (const int language : {2, 1}) {
        SCOPED_TRACE(language == 2 ? "English" : "Japanese");
        const std::string tag = language == 2 ? "en" : "ja";
        CProgramFolderScope folders(L"kxchdrop");
        ASSERT_NO_FATAL_FAILURE(StartOnceAndClose());
        ASSERT_TRUE(SetSavedLanguage(folders.Ini(L"IniFile.cnd"), language));
        kx::test::CLoggerSim logger(kx::test::SimModel::Kelmar);
        logger.Logger()->SetArmOnReady(true);
        for (const char* channel : {"1", "2", "3"})
            logger.Logger()->SetValue(std::string(":AMP:CH") + channel + ":INP", "DC");
        CSearchedLoggerSession session(logger, "KX-DROP");
        ASSERT_NO_FATAL_FAILURE(session.StartAndShowMeasurementScreen());
        const HWND view = session.view;
        RECT client{};
        ::GetClientRect(view, &client);
        // The side column of the single display window: the current channel's entry on its green.
        const int left = client.right - 8 - 104, right = client.right - 8;
        const int top = 80, bottom = std::min<int>(session.panelY - 24, 400);
        ViewPicture picture;
        int greenTop = -1, greenBottom = -1;
        const auto findGreen = [&] {
            AnswerBox(session.program);
            if (!picture.Take(view)) return false;
            greenTop = greenBottom = -1;
            for (int y = top; y < bottom; ++y) {
                if (CountNear(picture, left, y, right, y + 1, kMarkedGreen, 6) < 20) continue;
                if (greenTop < 0) greenTop = y;
                greenBottom = y;
            }
            return greenTop >= 0;
        };
        ASSERT_TRUE(kx::test::WaitFor(findGreen, 90s));
        // The tab bar along the window's top: one tab, selected (no grey caption).
        const auto otherCaptions = [&] {
            return picture.Take(view) ? CountNear(picture, 8, 40, left, 80, kOtherCaption, 8) : -1;
        };
        ASSERT_TRUE(kx::test::WaitFor([&] { return otherCaptions() == 0; }, 10s)) << otherCaptions();
        SaveShot(view, "drop-" + tag + "-before");
        const ViewPicture bar = picture;
        // Pixels of the tab bar that differ from its look before the copy.
        const auto barChanged = [&] {
            if (!picture.Take(view)) return -1;
            int changed = 0;
            for (int y = 40; y < 80; ++y)
                for (int x = 8; x < left; ++x) changed += picture.At(x, y) != bar.At(x, y) ? 1 : 0;
            return changed;
        };
        const POINT line{left + 20, (greenTop + greenBottom) / 2};
        DragBy(view, line, kCopyHere, "drop-" + tag + "-selector");
        // The copy is the selected tab now, the logger's own one beside it shows its grey caption.
        EXPECT_TRUE(kx::test::WaitFor([&] { return otherCaptions() > 10; }, 20s)) << otherCaptions();
        SaveShot(view, "drop-" + tag + "-copied");
        // The copy's entry dragged onto the trash: the copy goes, the logger's tab is alone again.
        ASSERT_TRUE(kx::test::WaitFor(findGreen, 30s));
        DragBy(view, {left + 20, (greenTop + greenBottom) / 2}, kTrash, "drop-" + tag + "-trash");
        EXPECT_TRUE(kx::test::WaitFor([&] { return otherCaptions() == 0; }, 20s)) << otherCaptions();
        // Nothing of the copy's tab stays on the bar.
        EXPECT_TRUE(kx::test::WaitFor([&] { return barChanged() < 40; }, 10s)) << barChanged();
        SaveShot(view, "drop-" + tag + "-after");
        DWORD code = 1;
        CloseAndWait(session.program, session.window, code);
        EXPECT_EQ(code, 0u);
    }
}

}  // namespace
