// Tessaview.exe started with one simulated logger that its search finds on loopback, driven as a
// person would up to a recording: the logger's button clicked until it connects, the measurement
// screen shown (its Setting menu opened and closed again), then the panel's Start.
#pragma once

#include <winsock2.h>
#include <windows.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "app/win/tests/ProgramDriver.h"
#include "connections/tests/UdpSearchResponder.h"
#include "tests/common/WaitFor.h"
#include "tests/loggersim/LoggerSim.h"

namespace kx::test::program {

class CSearchedLoggerSession {
public:
    // model: the name the search answer gives (the simulated logger's own model); freeRunLine: the
    // line of the model's free run that shows the logger connected.
    CSearchedLoggerSession(kx::test::CLoggerSim& logger, const char* serial, const char* model = "Kelmar",
                           int channels = 20, int units = 2, const char* freeRunLine = ":MEAS:OUTP:ACK?")
        : m_logger(logger),
          m_freeRunLine(freeRunLine),
          responder({kx::test::MakeSearchReply(model, serial, kx::test::CLoggerSim::kLoopback, 0, 1, channels,
                                               units)}) {}

    // Fatal failures end the caller through ASSERT_NO_FATAL_FAILURE.
    void StartAndShowMeasurementScreen() {
        using namespace std::chrono_literals;
        const std::wstring target =
            L"127.0.0.1:" + std::to_wstring(responder.Port()) + L":" + std::to_wstring(m_logger.Port());
        ::SetEnvironmentVariableW(L"KX_SEARCH_TARGET", target.c_str());
        const bool started = program.Start(L"");
        ::SetEnvironmentVariableW(L"KX_SEARCH_TARGET", nullptr);
        ASSERT_TRUE(started);
        window = WaitMainWindow(program);
        ASSERT_NE(window, nullptr);
        view = ::GetWindow(window, GW_CHILD);
        ASSERT_NE(view, nullptr);
        POINT origin{0, 0};
        ::ClientToScreen(view, &origin);
        RECT client{};
        ::GetClientRect(view, &client);
        panelY = client.bottom - 48;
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
                if (m_logger.Connections() == 0 && std::chrono::steady_clock::now() - clicked > 10s) {
                    clicked = std::chrono::steady_clock::now();
                    Click(view, kButtonX, kButtonY);
                }
                return LoggerGot(m_logger, {m_freeRunLine}, 0);
            },
            120s))
            << LinesFrom(m_logger, 0);
        // The panel's row as the view is now: a start the settings maximise may have grown the
        // frame after the first look (late on a loaded machine).
        ::GetClientRect(view, &client);
        panelY = client.bottom - 48;

        // The measurement screen (button 1); its Setting menu (button 2) shows the logger's tab is
        // there; closed again by a right click.
        const int settingX = 8 + 88 * 2 + 40;
        const auto settingShown = [&] {
            return MenuRow(ScreenPixel(origin.x + settingX + 36, origin.y + panelY + 10));
        };
        // A screen-change click the program took while still busy with the connection can be
        // lost: made again while the connection screen stays for 10 s (its button 2 is the search).
        clickPanel(1);
        auto changed = std::chrono::steady_clock::now();
        ASSERT_TRUE(kx::test::WaitFor(
            [&] {
                AnswerBox(program);
                if (ConnectScreenShown(origin)) {
                    if (std::chrono::steady_clock::now() - changed > 10s) {
                        clickPanel(1);
                        changed = std::chrono::steady_clock::now();
                    }
                    return false;
                }
                if (!settingShown()) clickPanel(2);
                return kx::test::WaitFor(settingShown, 3s);
            },
            120s));
        ::PostMessageW(view, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(settingX, panelY - 300));
        ::PostMessageW(view, WM_RBUTTONUP, 0, MAKELPARAM(settingX, panelY - 300));
        ASSERT_TRUE(kx::test::WaitFor([&] { return !settingShown(); }, 30s));
    }

private:
    kx::test::CLoggerSim& m_logger;
    const char* m_freeRunLine;

public:
    kx::test::CUdpSearchResponder responder;
    CProgram program;
    HWND window = nullptr;
    HWND view = nullptr;
    int panelY = 0;
};

}  // namespace kx::test::program
