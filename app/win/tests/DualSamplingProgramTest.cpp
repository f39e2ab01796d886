// Tessaview.exe with a simulated logger in dual sampling: once the panel's Start records, the logger
// is asked its dual-sampling status every second, and the recording pane of its window shows the
// two fill bars in the rows it has for them (the pane is taller while the logger's dual sampling is
// on). Read on the screen, in English and in Japanese.
#include <winsock2.h>
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/win/tests/ProgramDriver.h"
#include "app/win/tests/SearchedLoggerSession.h"
#include "tests/common/WaitFor.h"
#include "tests/loggersim/LoggerSim.h"

namespace {

using namespace std::chrono_literals;
using namespace kx::test::program;

// With KX_LAYOUT_HOLD_MS set, a screen stays that long, for a person taking screenshots.
void HoldForViewer() {
    char ms[16] = {};
    if (::GetEnvironmentVariableA("KX_LAYOUT_HOLD_MS", ms, sizeof ms) > 0) ::Sleep(std::atoi(ms));
}

constexpr uint32_t kBarFill = 0x3CA03C;  // the middle of the skin's green bar fill

TEST(DualSamplingProgram, ARecordingLoggersPaneShowsItsDualSamplingFillBars) {
    for (const int language : {2, 1}) {
        SCOPED_TRACE(language == 2 ? "English" : "Japanese");
        CProgramFolderScope folders(L"kxdual");
        ASSERT_NO_FATAL_FAILURE(StartOnceAndClose());
        ASSERT_TRUE(SetSavedLanguage(folders.Ini(L"IniFile.cnd"), language));
        kx::test::CLoggerSim logger{kx::test::SimModel::KelmarPlus};
        logger.Logger()->SetArmOnReady(true);
        logger.Logger()->SetValue(":DUALS:FUNC", "ON");
        logger.Logger()->SetValue(":DUALS:STAT", "\"REC\",\"\",\"CUR 0001\",\"60.0\",\"ARM\",\"25\",\"2\"");
        CSearchedLoggerSession session(logger, "KX-DUAL");  // a Kelmar of the dual-sampling firmware
        ASSERT_NO_FATAL_FAILURE(session.StartAndShowMeasurementScreen());
        RECT client{};
        ::GetClientRect(session.view, &client);
        const int w = client.right, h = client.bottom;
        // No bars before the recording: the side column has no green fill.
        ViewPicture picture;
        ASSERT_TRUE(picture.Take(session.view));
        EXPECT_LT(CountNear(picture, w / 2, 80, w, h - 60, kBarFill, 40), 20);

        const size_t before = logger.Script().Received().size();
        Click(session.view, 624 + 40, session.panelY);
        ASSERT_TRUE(kx::test::WaitFor(
            [&] {
                AnswerBox(session.program);
                return LoggerGot(logger, {":SYNC:READY?"}, before) &&
                       LoggerGot(logger, {":DUALS:STAT?"}, before);
            },
            90s))
            << LinesFrom(logger, before);
        // The current recording's bar (60 %) and the event bar (25 %) in the side column: rows of
        // green fill, more than one bar's worth of the pane's width.
        int mean = -1;
        const bool bars = kx::test::WaitFor(
            [&] {
                AnswerBox(session.program);
                return picture.Take(session.view) &&
                       CountNear(picture, w / 2, 80, w, h - 60, kBarFill, 40, &mean) > 600;
            },
            60s);
        EXPECT_TRUE(bars) << "no fill bars: " << CountNear(picture, w / 2, 80, w, h - 60, kBarFill, 40);
        EXPECT_GT(mean, w / 2);
        HoldForViewer();
        const size_t running = logger.Script().Received().size();
        Click(session.view, 624 + 40, session.panelY);
        kx::test::WaitFor(
            [&] {
                AnswerBox(session.program);
                return LoggerGot(logger, {":MEAS:STOP", ":SYNC:STOP"}, running);
            },
            60s);
        DWORD code = 99;
        CloseAndWait(session.program, session.window, code);
        EXPECT_EQ(code, 0u);
    }
}

}  // namespace
