// How fast Tessaview.exe answers a click while it works: a pop-up menu of the control panel opened
// by a click, the time until its first row is on the screen, then closed again by a right click.
#pragma once

#include <windows.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>
#include "app/win/tests/ProgramDriver.h"
#include "tests/common/WaitFor.h"

namespace kx::test::program {

// Calls a function every 100 ms on a thread of its own until destroyed (the loggers' records
// keep coming while the test thread clicks).
class CEveryTenth {
public:
    explicit CEveryTenth(std::function<void()> tick)
        : m_thread([this, tick = std::move(tick)] {
              auto next = std::chrono::steady_clock::now();
              while (!m_stop.load()) {
                  tick();
                  next += std::chrono::milliseconds(100);
                  std::this_thread::sleep_until(next);
              }
          }) {}
    ~CEveryTenth() {
        m_stop = true;
        m_thread.join();
    }
    CEveryTenth(const CEveryTenth&) = delete;
    CEveryTenth& operator=(const CEveryTenth&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

inline double MedianOf(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct ClickAnswerFigures {
    std::vector<double> ms;        // click to the menu's first row on the screen, one per answered click
    std::vector<double> threadMs;  // before each click: a message sent to the view until it returns
    int unanswered = 0;            // clicks whose menu did not come within 3 s
    double Median() const { return MedianOf(ms); }
    double Max() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
    double ThreadMedian() const { return MedianOf(threadMs); }
};

// `count` clicks at the panel button at view point (x, y), each after the menu of the one before
// was closed: the menu opens at the pointer, its row 36 pixels right of and 10 below it.
inline ClickAnswerFigures MenuClickAnswers(HWND view, int x, int y, int count) {
    POINT origin{0, 0};
    ::ClientToScreen(view, &origin);
    const auto shown = [&] { return MenuRow(ScreenPixel(origin.x + x + 36, origin.y + y + 10)); };
    ClickAnswerFigures figures;
    for (int i = 0; i < count; ++i) {
        if (!kx::test::WaitFor([&] { return !shown(); }, std::chrono::seconds(10))) break;
        // How long the view's thread takes to come to a message now (what the click waits for
        // before the menu can be drawn).
        const auto sent = std::chrono::steady_clock::now();
        DWORD_PTR result = 0;
        ::SendMessageTimeoutW(view, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
        figures.threadMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
        const auto clicked = std::chrono::steady_clock::now();
        Click(view, x, y);
        // Polled every 2 ms (WaitFor's growing pause would blur the figure), for 3 s at most.
        bool answered = shown();
        while (!answered && std::chrono::steady_clock::now() - clicked < std::chrono::seconds(3)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            answered = shown();
        }
        const auto seen = std::chrono::steady_clock::now();
        if (answered)
            figures.ms.push_back(std::chrono::duration<double, std::milli>(seen - clicked).count());
        else
            ++figures.unanswered;
        ::PostMessageW(view, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y - 300));
        ::PostMessageW(view, WM_RBUTTONUP, 0, MAKELPARAM(x, y - 300));
    }
    kx::test::WaitFor([&] { return !shown(); }, std::chrono::seconds(10));
    return figures;
}

}  // namespace kx::test::program
