// Tessaview.exe as an operator meets a broken link: a LAN logger records from the measurement
// screen's Start, its link breaks for a few seconds and comes back, the program connects again by
// itself and the recording goes on; after the Stop the file holds every record the logger had.
// The program's folders in this prefix's documents folder are moved aside for the test.
#include <winsock2.h>
#include <windows.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/tests/RecordingRig.h"
#include "app/win/tests/ProgramDriver.h"
#include "app/win/tests/ProgramRecords.h"
#include "connections/tests/UdpSearchResponder.h"
#include "tests/common/WaitFor.h"
#include "tests/loggersim/LoggerSim.h"

namespace {

using namespace std::chrono_literals;
using namespace kx::test::program;

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

TEST(LinkDropScenario, ARecordingLoggerWhoseLinkBreaksAndComesBackIsRecordedWithoutAGap) {
    const auto began = std::chrono::steady_clock::now();
    CProgramFolderScope folders(L"kxdrop");
    {
        // A first run writes the settings.
        CProgram first;
        ASSERT_TRUE(first.Start(L""));
        const HWND shown = WaitMainWindow(first);
        ASSERT_NE(shown, nullptr);
        DWORD code = 99;
        CloseAndWait(first, shown, code);
        EXPECT_EQ(code, 0u);
    }
    kx::test::CLoggerSim logger(kx::test::SimModel::Kelmar);
    logger.Logger()->SetArmOnReady(true);
    MeasureSomeChannels(*logger.Logger());
    kx::test::CUdpSearchResponder responder(
        {kx::test::MakeSearchReply("Kelmar", "KX-DROP", kx::test::CLoggerSim::kLoopback, 0, 1, 20, 2)});
    const std::wstring target =
        L"127.0.0.1:" + std::to_wstring(responder.Port()) + L":" + std::to_wstring(logger.Port());
    ::SetEnvironmentVariableW(L"KX_SEARCH_TARGET", target.c_str());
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
    const int panelY = client.bottom - 48;
    const auto clickPanel = [&](int n) { Click(view, 8 + 88 * n + 40, panelY); };

    // The connection screen's first logger button once the search answer is drawn on it; a click
    // that came before the button could take it is made again while no link came.
    constexpr int kButtonX = 48, kButtonY = 152;
    const COLORREF bare = ScreenPixel(origin.x + kButtonX, origin.y + kButtonY);
    if (!kx::test::WaitFor([&] { return responder.Requests() > 0; }, 20s)) clickPanel(2);
    ASSERT_TRUE(kx::test::WaitFor([&] { return responder.Requests() > 0; }, 120s));
    kx::test::WaitFor([&] { return ScreenPixel(origin.x + kButtonX, origin.y + kButtonY) != bare; }, 60s);
    auto clicked = std::chrono::steady_clock::now();
    Click(view, kButtonX, kButtonY);
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBox(program);
            if (logger.Connections() == 0 && std::chrono::steady_clock::now() - clicked > 10s) {
                clicked = std::chrono::steady_clock::now();
                Click(view, kButtonX, kButtonY);
            }
            return LoggerGot(logger, {":MEAS:OUTP:ACK?"}, 0);
        },
        120s))
        << LinesFrom(logger, 0);

    // The measurement screen (button 1); its Setting menu (button 2) shows the logger's tab is
    // there; closed again by a right click, the panel's Start records.
    const int settingX = 8 + 88 * 2 + 40;
    const auto settingShown = [&] {
        return MenuRow(ScreenPixel(origin.x + settingX + 36, origin.y + panelY + 10));
    };
    clickPanel(1);
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBox(program);
            if (!settingShown()) clickPanel(2);
            return kx::test::WaitFor(settingShown, 3s);
        },
        60s));
    ::PostMessageW(view, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(settingX, panelY - 300));
    ::PostMessageW(view, WM_RBUTTONUP, 0, MAKELPARAM(settingX, panelY - 300));
    ASSERT_TRUE(kx::test::WaitFor([&] { return !settingShown(); }, 30s));
    const size_t before = logger.Script().Received().size();
    Click(view, 624 + 40, panelY);
    std::filesystem::path file;
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBox(program);
            const auto files = RecordingFiles();
            if (!files.empty()) file = files.front();
            std::error_code error;
            return LoggerGot(logger, {":SYNC:READY?"}, before) && !files.empty() &&
                   std::filesystem::file_size(file, error) > 0 && !error;
        },
        60s))
        << LinesFrom(logger, before);
    const auto recording = std::chrono::steady_clock::now();
    // This process's data-file readers.
    const ServicesScope services;
    stRecordLayout layout;
    ASSERT_TRUE(ReadRecordLayout(logger, layout));

    // The logger measures; the program takes its records.
    CMeasuring measuring(logger, layout);
    ASSERT_TRUE(kx::test::WaitFor([&] { return logger.Logger()->StreamHandle() >= 200; }, 60s));
    // The link breaks after a whole exchange (no block on the way) and stays down for 4 s.
    const int connections = logger.Connections();
    logger.CutAfter(":MEAS:OUTP:STAT?", 4000);
    ASSERT_TRUE(kx::test::WaitFor([&] { return logger.Refused() > 0; }, 60s)) << "no attempt while cut";
    const auto cut = std::chrono::steady_clock::now();
    const int32_t atCut = logger.Logger()->StreamHandle();
    // The program connects again by itself and goes on taking the records the logger kept meanwhile.
    ASSERT_TRUE(kx::test::WaitFor([&] { return logger.Connections() > connections; }, 60s))
        << LinesFrom(logger, before);
    const auto back = std::chrono::steady_clock::now();
    ASSERT_TRUE(kx::test::WaitFor([&] { return logger.Logger()->StreamHandle() >= atCut + 200; }, 60s));
    std::printf("link back %.1f s after the first connection turned away (%d turned away)\n",
                std::chrono::duration<double>(back - cut).count(),
                logger.Refused());
    // The logger stops measuring; once the program has taken everything, the user stops the recording.
    const int64_t made = measuring.Stop();
    ASSERT_TRUE(kx::test::WaitFor([&] { return logger.Logger()->StreamHandle() == made; }, 60s))
        << logger.Logger()->StreamHandle() << " of " << made;
    EXPECT_FALSE(LoggerGot(logger, {":MEAS:STOP", ":SYNC:STOP"}, before)) << "the recording ended by itself";
    const size_t running = logger.Script().Received().size();
    Click(view, 624 + 40, panelY);
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBox(program);
            return LoggerGot(logger, {":MEAS:STOP", ":SYNC:STOP"}, running);
        },
        60s))
        << LinesFrom(logger, running);
    std::printf("recorded %lld records over %.1f s\n", static_cast<long long>(made), Since(recording));
    DWORD code = 99;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
    // Every record the logger sent, in order from the first, each once; the header counts them.
    EXPECT_TRUE(kx::test::ReadBackAsSent(file, made));
    std::printf("scenario wall time %.1f s\n", Since(began));
}
