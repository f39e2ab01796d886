// Tessaview.exe's screen on the display it is given: a start that its settings maximise covers its
// monitor's work area, and what the screen draws follows that size (the connection screen reaches
// the right edge, the control panel and the help strip lie along the bottom); the help strip after
// a settings page; the connection screen's icons where a first start, the settings and a restored
// frame put them. Read on the screen.
#include <winsock2.h>
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "app/win/tests/ProgramDriver.h"
#include "app/win/tests/ProgramRecords.h"
#include "app/win/tests/ProgramScreen.h"
#include "app/win/tests/SearchedLoggerSession.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WaitFor.h"
#include "tests/loggersim/LoggerSim.h"

namespace {

using namespace std::chrono_literals;
using namespace kx::test::program;

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The connection screen's inside (the skin's dark slate).
bool ConnectionGround(COLORREF c) {
    return Near(c, 41, 49, 57, 12);
}

// With KX_LAYOUT_HOLD_MS set, a screen stays that long, for a person taking screenshots.
void HoldForViewer() {
    char ms[16] = {};
    if (::GetEnvironmentVariableA("KX_LAYOUT_HOLD_MS", ms, sizeof ms) > 0) ::Sleep(std::atoi(ms));
}

// The rows of a picture in which a colour (within 24 a component) runs along most of [left, right):
// the horizontal lines of that colour.
std::vector<int> LinesOf(const ViewPicture& p, int left, int top, int right, int bottom, uint32_t colour) {
    std::vector<int> rows;
    for (int y = std::max(top, 0); y < bottom; ++y)
        if (CountNear(p, left, y, right, y + 1, colour, 24) * 4 > (right - left) * 3) rows.push_back(y);
    return rows;
}

std::string RowsText(const std::vector<int>& rows) {
    std::string text;
    for (const int y : rows) text += " " + std::to_string(y);
    return text.empty() ? " none" : text;
}

// The rows of the Y-T area's ground in the column band [left, right): from the first row mostly
// ground to the last of its run (traces cross it only here and there; the time line's ground
// below starts after the rows of its title).
std::pair<int, int> AreaRows(const ViewPicture& p, int left, int right, uint32_t ground) {
    int top = -1, bottom = -1;
    for (int y = 0; y < p.height; ++y) {
        if (CountNear(p, left, y, right, y + 1, ground, 6) * 2 <= right - left) continue;
        if (top >= 0 && y - bottom > 4) break;
        if (top < 0) top = y;
        bottom = y;
    }
    return {top, bottom};
}

// A control of a window at any depth (a page's controls may sit in a form of its own).
BOOL CALLBACK MatchDescendantId(HWND w, LPARAM l) {
    auto* s = reinterpret_cast<std::pair<int, HWND>*>(l);
    if (::GetDlgCtrlID(w) != s->first) return TRUE;
    s->second = w;
    return FALSE;
}
HWND DescendantWithId(HWND top, int id) {
    std::pair<int, HWND> s{id, nullptr};
    ::EnumChildWindows(top, &MatchDescendantId, reinterpret_cast<LPARAM>(&s));
    return s.second;
}

}  // namespace

TEST(ScreenLayoutScenario, AStartTheSettingsMaximiseCoversTheWorkAreaAndTheScreenFollowsItsSize) {
    CProgramFolderScope folders(L"kxlayout");
    // A first run writes the settings, maximised as a first start is.
    ASSERT_NO_FATAL_FAILURE(StartOnceAndClose());
    if (HasFatalFailure()) return;
    ASSERT_NE(FileText(folders.Ini(L"IniFile.cnd")).find("MaxSizeFlag = On"), std::string::npos);

    CProgram program;
    ASSERT_TRUE(program.Start(L""));
    const HWND window = WaitMainWindow(program);
    ASSERT_NE(window, nullptr);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor));
    const RECT work = monitor.rcWork;
    RECT frame{};
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            ::GetWindowRect(window, &frame);
            return SameRect(frame, work);
        },
        30s))
        << "frame " << frame.right - frame.left << "x" << frame.bottom - frame.top << " on a work area of "
        << work.right - work.left << "x" << work.bottom - work.top;
    const Screen screen(window);
    ASSERT_NE(screen.view, nullptr);
    RECT client{};
    ::GetClientRect(screen.view, &client);
    EXPECT_EQ(client.right, work.right - work.left);
    EXPECT_EQ(client.bottom, work.bottom - work.top);

    // The connection screen's inside reaches the view's right part, its middle and its bottom.
    const POINT o = screen.origin;
    for (const POINT p : {POINT{client.right - 40, client.bottom / 2},
                          POINT{client.right / 2, client.bottom / 2},
                          POINT{client.right - 40, client.bottom - 140}})
        EXPECT_TRUE(
            kx::test::WaitFor([&] { return ConnectionGround(ScreenPixel(o.x + p.x, o.y + p.y)); }, 30s))
            << "not the connection screen at " << p.x << "," << p.y;
    // The control panel's strip stands above the help strip at the view's bottom, and the help strip
    // shows its text (light ink on its dark ground) along the last rows.
    EXPECT_TRUE(kx::test::WaitFor([&] { return screen.PanelDrawn(); }, 30s)) << "no control panel";
    Label help;
    EXPECT_TRUE(SettledLabel([&] { return ReadLabel(o.x + 8, o.y + client.bottom - 22, 320, 20); }, help))
        << "no help strip text at the bottom";

    DWORD code = 99;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
}

// A page's help texts go to the view's help strip while the pointer is over its controls; once the
// page closes, the strip shows what the pointer is over in the view again (the version line over
// the Y-T area, a panel button's help over that button), not the page's last text. In Japanese and
// in English, the data page opened from the Setting menu.
TEST(ScreenLayoutScenario, AClosedPagesLastHelpTextLeavesTheHelpStrip) {
    constexpr int kSettingX = 8 + 88 * 2 + 40, kDataX = 8 + 88 * 3 + 40;
    constexpr int kSamplingChoice = 1220;  // the data page's sampling combo, a control with a help text
    for (const int language : {1, 2}) {
        CProgramFolderScope folders(L"kxhelp");
        ASSERT_NO_FATAL_FAILURE(StartOnceAndClose());
        if (HasFatalFailure()) return;
        ASSERT_TRUE(SetSavedLanguage(folders.Ini(L"IniFile.cnd"), language));
        kx::test::CLoggerSim logger{kx::test::SimModel::Kelmar};
        CSearchedLoggerSession session(logger, "KX-HELP");
        ASSERT_NO_FATAL_FAILURE(session.StartAndShowMeasurementScreen());
        const HWND view = session.view;
        POINT o{0, 0};
        ::ClientToScreen(view, &o);
        const auto client = [&] {
            RECT c{};
            ::GetClientRect(view, &c);
            return c;
        };
        const auto strip = [&] { return ReadLabel(o.x + 8, o.y + client().bottom - 22, 600, 20); };
        // The real pointer at a point of the view, and the move the view is told of.
        const auto pointAt = [&](int x, int y) {
            ::SetCursorPos(o.x + x, o.y + y);
            ::PostMessageW(view, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        };
        // The data page: the Setting menu's third row (11 rows of the Kelmar logger above the panel).
        HWND page = nullptr;
        ASSERT_TRUE(kx::test::WaitFor(
            [&] {
                AnswerBox(session.program);
                const RECT c = client();
                const int panelY = c.bottom - 48;
                const auto shown = [&] {
                    return MenuRow(ScreenPixel(o.x + kSettingX + 36, o.y + panelY + 10));
                };
                if (!shown()) Click(view, kSettingX, panelY);
                if (!kx::test::WaitFor(shown, 5s)) return false;
                const int menuTop = std::max(0, std::min<int>(panelY, c.bottom - (16 + 24 * 11)));
                Click(view, kSettingX + 60, menuTop + 20 + 24 * 2);
                return kx::test::WaitFor(
                    [&] {
                        page = FindDialogWith(session.program, kSamplingChoice, true);
                        return page != nullptr;
                    },
                    20s);
            },
            90s))
            << "language " << language << ": no data page";
        Label before;
        ASSERT_TRUE(SettledLabel(strip, before)) << "language " << language << ": no help strip text";
        // The pointer over the sampling combo: its tip asks the page for its help text.
        Label pageHelp;
        const bool helped = kx::test::WaitFor(
            [&] {
                const HWND combo = DescendantWithId(page, kSamplingChoice);
                RECT r{};
                if (combo == nullptr || !::GetWindowRect(combo, &r)) return false;
                ::SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
                POINT inside{(r.right - r.left) / 2, (r.bottom - r.top) / 2};
                ::PostMessageW(combo, WM_MOUSEMOVE, 0, MAKELPARAM(inside.x, inside.y));
                return SettledLabel(strip, pageHelp) && pageHelp.pixels != before.pixels;
            },
            60s);
        ASSERT_TRUE(helped) << "language " << language << ": the page's help text never reached the strip";
        ::PostMessageW(page, WM_CLOSE, 0, 0);
        ASSERT_TRUE(kx::test::WaitFor(
            [&] { return FindDialogWith(session.program, kSamplingChoice) == nullptr; }, 60s));
        // Over the Y-T area, on no button: the page's text goes.
        pointAt(client().right / 2, client().bottom / 2);
        Label resting;
        EXPECT_TRUE(kx::test::WaitFor(
            [&] { return SettledLabel(strip, resting) && resting.pixels != pageHelp.pixels; }, 30s))
            << "language " << language << ": the closed page's help text stays over the Y-T area";
        // Over the panel's Data button: that button's help, neither the page's nor the resting text.
        pointAt(kDataX, client().bottom - 48);
        Label data;
        EXPECT_TRUE(kx::test::WaitFor(
            [&] {
                return SettledLabel(strip, data) && data.pixels != pageHelp.pixels &&
                       data.pixels != resting.pixels;
            },
            30s))
            << "language " << language << ": no help of the Data button";
        HoldForViewer();
        DWORD code = 99;
        CloseAndWait(session.program, session.window, code);
        EXPECT_EQ(code, 0u);
    }
}

// A connected logger's measurement screen of a maximised start, in English and in Japanese: its
// Y-T area reaches the view's right part, its tab bar's button names the logger inside the view,
// and nothing of the display window lies in the rows of the control panel's strip (right of the
// panel's buttons, where the time line's hatched band reached down under the panel).
TEST(ScreenLayoutScenario, AConnectedLoggersMeasurementScreenFillsTheMaximisedViewAboveThePanel) {
    for (const int language : {2, 1}) {
        // Folders of their own each time: a connected logger is connected again by the next start.
        CProgramFolderScope folders(L"kxlayout");
        ASSERT_NO_FATAL_FAILURE(StartOnceAndClose());
        if (HasFatalFailure()) return;
        ASSERT_TRUE(SetSavedLanguage(folders.Ini(L"IniFile.cnd"), language));
        kx::test::CLoggerSim logger{kx::test::SimModel::Kelmar};
        CSearchedLoggerSession session(logger, "KX-LAYOUT");
        ASSERT_NO_FATAL_FAILURE(session.StartAndShowMeasurementScreen());
        RECT client{};
        ::GetClientRect(session.view, &client);
        const int w = client.right, h = client.bottom;
        ViewPicture picture;
        constexpr uint32_t kAreaGround = 0x0D243E;  // the Y-T area's ground
        const auto standing = [&] {
            if (!picture.Take(session.view)) return false;
            // The area's ground near its right end (the channel list column of about 180 points
            // beside it) and in its middle.
            return CountNear(picture, w - 300, h / 2 - 10, w - 280, h / 2 + 10, kAreaGround, 6) > 300 &&
                   CountNear(picture, w / 2 - 10, h / 2 - 10, w / 2 + 10, h / 2 + 10, kAreaGround, 6) > 300;
        };
        EXPECT_TRUE(kx::test::WaitFor(standing, 60s)) << "language " << language << ": no Y-T area";
        // The rows of the panel's strip right of its buttons (the panel is 640 points wide): the
        // view's black ground only, none of the time line's white hatch.
        EXPECT_EQ(CountNear(picture, 700, h - 70, w - 40, h - 28, 0xFFFFFF, 40), 0)
            << "language " << language << ": the display window reaches into the panel's strip";
        // The tab's button: the logger's name in light ink on the tab bar, near the view's top.
        const POINT o = Screen(session.window).origin;
        const Label tab = ReadLabel(o.x + 40, o.y + 56, std::min(760, w - 80), 16);
        EXPECT_GT(tab.ink, 20) << "language " << language << ": no tab button with its logger's name";
        HoldForViewer();
        DWORD code = 99;
        CloseAndWait(session.program, session.window, code);
        EXPECT_EQ(code, 0u);
    }
}

// A logger's live values drawn where the channels' spans put them: channel 1 at +8 V, channel 2 at
// -8 V and channel 5 at 0, all on spans of -10..+10 V. A new logger's tab arranges its channels in
// one band over the visible height, so channel 5's line lies on the band's middle row, channel 1's a
// tenth of the band below its top and channel 2's a tenth above its bottom, and the band takes most
// of the area (the traces stood in 40-pixel bands stacked at the area's top).
// In a maximised frame in English and in one of 1024 x 768 in Japanese.
TEST(ScreenLayoutScenario, ALiveStreamsTracesLieWhereTheirSpansPutThemInTheArea) {
    for (const bool maximised : {true, false}) {
        SCOPED_TRACE(maximised ? "maximised, English" : "1024 x 768, Japanese");
        CProgramFolderScope folders(L"kxlayout");
        ASSERT_NO_FATAL_FAILURE(StartOnceAndClose());
        if (HasFatalFailure()) return;
        ASSERT_TRUE(SetSavedLanguage(folders.Ini(L"IniFile.cnd"), maximised ? 2 : 1));
        if (!maximised) {
            std::string text = FileText(folders.Ini(L"IniFile.cnd"));
            const size_t at = text.find("MaxSizeFlag = On");
            ASSERT_NE(at, std::string::npos);
            text.replace(at, 16, "MaxSizeFlag = Off");
            std::ofstream(folders.Ini(L"IniFile.cnd"), std::ios::binary) << text;
        }
        kx::test::CLoggerSim logger{kx::test::SimModel::Kelmar};
        logger.Logger()->SetArmOnReady(true);
        MeasureSomeChannels(*logger.Logger());
        constexpr uint32_t kUpper = 0xFF00FF, kLower = 0x00FFFF, kZero = 0xFFFF00;
        logger.Logger()->SetValue(":FORM:CH1:COL", "255,0,255");
        logger.Logger()->SetValue(":FORM:CH2:COL", "0,255,255");
        logger.Logger()->SetValue(":FORM:CH5:COL", "255,255,0");
        CSearchedLoggerSession session(logger, "KX-BANDS");
        ASSERT_NO_FATAL_FAILURE(session.StartAndShowMeasurementScreen());
        const ServicesScope services;
        stRecordLayout layout;
        ASSERT_TRUE(ReadRecordLayout(logger, layout));
        // 20 records every 50 ms: raw counts +16000 and -16000 of the 20000 of full scale, and 0.
        std::string block;
        for (int r = 0; r < 20; ++r) {
            std::string record;
            int analog = 0;  // the measured channels in their order: 1, 2, 5
            for (const stDataColumn& c : layout.columns) {
                auto v = static_cast<uint32_t>(kx::test::SentValue(c, r));
                if (c.kind == kx::kDataAnalog)
                    v = static_cast<uint32_t>(analog == 0 ? 16000 : analog == 1 ? -16000 : 0);
                if (c.kind == kx::kDataAnalog) ++analog;
                for (int b = c.width - 1; b >= 0; --b) record += static_cast<char>((v >> (8 * b)) & 0xFF);
            }
            record.resize(static_cast<size_t>(layout.recordBytes), '\0');
            block += record;
        }
        std::atomic<bool> stop{false};
        std::thread stream([&] {
            while (!stop.load()) {
                logger.Logger()->QueueRecords(block, 20);
                std::this_thread::sleep_for(50ms);
            }
        });
        RECT client{};
        ::GetClientRect(session.view, &client);
        const int w = client.right;
        constexpr uint32_t kAreaGround = 0x0D243E;
        ViewPicture picture;
        std::pair<int, int> area{-1, -1};
        std::vector<int> upper, lower, zero;
        int band = 0;
        const auto placed = [&] {
            if (!picture.Take(session.view)) return false;
            // The middle of the area, clear of the scale marks at its left and the pen marks at its right.
            area = AreaRows(picture, w / 4, w / 2, kAreaGround);
            if (area.first < 0) return false;
            upper = LinesOf(picture, w / 4, area.first, w / 2, area.second, kUpper);
            lower = LinesOf(picture, w / 4, area.first, w / 2, area.second, kLower);
            zero = LinesOf(picture, w / 4, area.first, w / 2, area.second, kZero);
            if (upper.empty() || lower.empty() || zero.empty()) return false;
            const int top = upper.front(), bottom = lower.front(), middle = zero.front();
            band = (bottom - top) * 10 / 8;
            return std::abs((top + bottom) / 2 - middle) <= 3 && band * 2 >= area.second - area.first;
        };
        const bool inPlace = kx::test::WaitFor(placed, 90s);
        stop = true;
        stream.join();
        EXPECT_TRUE(inPlace) << "area rows " << area.first << ".." << area.second
                             << "; rows of channel 1:" << RowsText(upper)
                             << "; of channel 2:" << RowsText(lower) << "; of channel 5:" << RowsText(zero)
                             << "; a band of " << band;
        HoldForViewer();
        DWORD code = 99;
        CloseAndWait(session.program, session.window, code);
        EXPECT_EQ(code, 0u);
    }
}

// A mark the logger sets in its live records shows its icon at the top of the waveform: user mark
// 1's yellow flag (the icons come from the view's icon image, the skin).
TEST(ScreenLayoutScenario, AMarkInALoggersLiveRecordsShowsItsFlagAtTheTopOfTheWaveform) {
    CProgramFolderScope folders(L"kxmarks");
    ASSERT_NO_FATAL_FAILURE(StartOnceAndClose());
    if (HasFatalFailure()) return;
    ASSERT_TRUE(SetSavedLanguage(folders.Ini(L"IniFile.cnd"), 2));
    kx::test::CLoggerSim logger{kx::test::SimModel::Kelmar};
    logger.Logger()->SetArmOnReady(true);
    MeasureSomeChannels(*logger.Logger());
    CSearchedLoggerSession session(logger, "KX-MARKS");
    ASSERT_NO_FATAL_FAILURE(session.StartAndShowMeasurementScreen());
    const ServicesScope services;
    stRecordLayout layout;
    ASSERT_TRUE(ReadRecordLayout(logger, layout));
    // 20 records every 50 ms, each carrying user mark 1 (bit 3 of the mark word).
    std::string block;
    bool marked = false;
    for (int r = 0; r < 20; ++r) {
        std::string record;
        for (const stDataColumn& c : layout.columns) {
            auto v = static_cast<uint32_t>(kx::test::SentValue(c, r));
            if (c.kind == kx::kDataMark) {
                v |= 1u << 3;
                marked = true;
            }
            for (int b = c.width - 1; b >= 0; --b) record += static_cast<char>((v >> (8 * b)) & 0xFF);
        }
        record.resize(static_cast<size_t>(layout.recordBytes), '\0');
        block += record;
    }
    ASSERT_TRUE(marked) << "the logger's records carry no mark word";
    std::atomic<bool> stop{false};
    std::thread stream([&] {
        while (!stop.load()) {
            logger.Logger()->QueueRecords(block, 20);
            std::this_thread::sleep_for(50ms);
        }
    });
    constexpr uint32_t kFlag = 0xFADC3C;  // the face of user mark 1's flag in the skin
    ViewPicture picture;
    int flags = 0;
    const bool shown = kx::test::WaitFor(
        [&] {
            if (!picture.Take(session.view)) return false;
            flags = 0;
            for (int y = 0; y < picture.height; ++y)
                for (int x = 0; x < picture.width; ++x)
                    if (picture.At(x, y) == kFlag) ++flags;
            return flags >= 40;  // at least half a flag's face
        },
        90s);
    HoldForViewer();
    stop = true;
    stream.join();
    EXPECT_TRUE(shown) << flags << " pixels of the flag's face";
    DWORD code = 99;
    CloseAndWait(session.program, session.window, code);
    EXPECT_EQ(code, 0u);
}

// Pixels of strong colour (a trace's; the skin, the grid and the texts are greys and dark blues) in
// a rectangle of the picture.
int ColourfulPixels(const ViewPicture& p, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const uint32_t c = p.At(x, y);
            const int r = static_cast<int>((c >> 16) & 0xFF), g = static_cast<int>((c >> 8) & 0xFF),
                      b = static_cast<int>(c & 0xFF);
            if (std::max({r, g, b}) - std::min({r, g, b}) > 100 && std::max({r, g, b}) > 150) ++n;
        }
    return n;
}

// The maximised frame restored to its 1024 x 768 by its maximise button (left of its close button).
void RestoreByTheFramesButton(HWND window, HWND view) {
    RECT frame{};
    const auto restored = [&] {
        ::GetWindowRect(window, &frame);
        return frame.right - frame.left == 1024 && frame.bottom - frame.top == 768;
    };
    const bool back = kx::test::WaitFor(
        [&] {
            if (restored()) return true;
            RECT client{};
            ::GetClientRect(view, &client);
            Click(view, client.right - 82, 15);
            return kx::test::WaitFor(restored, 5s);
        },
        60s);
    ASSERT_TRUE(back) << "frame " << frame.right - frame.left << "x" << frame.bottom - frame.top;
}

// The shipped demonstration file copied into `data`, for a start to replay; empty when it could not be.
std::filesystem::path CopyOfTheDemo(const kx::test::UniqueTempFolder& data) {
    const std::filesystem::path demo = data.File("Demo.QZV");
    std::error_code error;
    std::filesystem::copy_file(
        std::filesystem::path(kx::test::TessaviewExe()).parent_path() / L"Data" / L"Demo.QZV", demo, error);
    return error ? std::filesystem::path() : demo;
}

// The demonstration file named on the command line of a start that has its settings already (not
// the first start): the program replays it on the measurement screen, its traces in the Y-T area.
TEST(ScreenLayoutScenario, ADataFileOnTheCommandLineOfALaterStartIsReplayedOnTheMeasurementScreen) {
    CProgramFolderScope folders(L"kxlayout");
    ASSERT_NO_FATAL_FAILURE(StartOnceAndClose());
    if (HasFatalFailure()) return;
    kx::test::UniqueTempFolder data("kx-layout-demo");
    const std::filesystem::path demo = CopyOfTheDemo(data);
    ASSERT_FALSE(demo.empty());
    CProgram program;
    ASSERT_TRUE(program.Start(L"\"" + demo.wstring() + L"\""));
    const HWND window = WaitMainWindow(program);
    ASSERT_NE(window, nullptr);
    const HWND view = ::GetWindow(window, GW_CHILD);
    ASSERT_NE(view, nullptr);
    ViewPicture picture;
    int traced = 0;
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBox(program);
            if (!picture.Take(view)) return false;
            // The middle of the area, clear of the scale marks at its left and the pen marks at its right.
            const int w = picture.width, h = picture.height;
            traced = ConnectScreenShown(Screen(window).origin)
                         ? 0
                         : ColourfulPixels(picture, w / 4, 100, w / 2, h - 250);
            return traced > 300;
        },
        90s))
        << "traced pixels " << traced;
    HoldForViewer();
    DWORD code = 99;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
}

// The time axis of a replayed file keeps its labels when the maximised frame is restored to its
// 1024 x 768 by its own button (they were gone after the restore), and so does the help strip its
// text; in Japanese (the file's replay in English is the test above).
TEST(ScreenLayoutScenario, TheTimeAxisLabelsStayWhenTheMaximisedFrameIsRestored) {
    CProgramFolderScope folders(L"kxlayout");
    ASSERT_NO_FATAL_FAILURE(StartOnceAndClose());
    if (HasFatalFailure()) return;
    ASSERT_TRUE(SetSavedLanguage(folders.Ini(L"IniFile.cnd"), 1));
    kx::test::UniqueTempFolder data("kx-layout-restore");
    const std::filesystem::path demo = CopyOfTheDemo(data);
    ASSERT_FALSE(demo.empty());
    CProgram program;
    ASSERT_TRUE(program.Start(L"\"" + demo.wstring() + L"\""));
    const HWND window = WaitMainWindow(program);
    ASSERT_NE(window, nullptr);
    const HWND view = ::GetWindow(window, GW_CHILD);
    ASSERT_NE(view, nullptr);
    constexpr uint32_t kAreaGround = 0x0D243E;
    ViewPicture picture;
    int labels = 0;
    bool narrow = false;
    // The labels' white ink along the area's last rows.
    const auto labelled = [&] {
        AnswerBox(program);
        if (!picture.Take(view)) return false;
        const int w = picture.width;
        if (narrow && w > 1024) return false;  // the view not yet of the restored frame's size
        const std::pair<int, int> area = AreaRows(picture, w / 4, w / 2, kAreaGround);
        // (The area ends above the time line and the panel: a picture of the screen not yet drawn
        // again at the new size shows the old area through the new view's height.)
        if (area.first < 0 || area.second > picture.height - 150 ||
            ColourfulPixels(picture, w / 4, area.first, w / 2, area.second) < 300)
            return false;
        labels = CountNear(picture, w / 4, area.second - 30, w * 3 / 4, area.second, 0xFFFFFF, 60);
        return labels > 40;
    };
    ASSERT_TRUE(kx::test::WaitFor(labelled, 90s)) << "maximised: label pixels " << labels;
    ASSERT_NO_FATAL_FAILURE(RestoreByTheFramesButton(window, view));
    narrow = true;
    EXPECT_TRUE(kx::test::WaitFor(labelled, 60s)) << "restored: label pixels " << labels;
    // The help strip along the restored view's bottom shows its text again.
    RECT client{};
    ::GetClientRect(view, &client);
    const POINT o = Screen(window).origin;
    Label help;
    EXPECT_TRUE(SettledLabel([&] { return ReadLabel(o.x + 8, o.y + client.bottom - 22, 320, 20); }, help))
        << "no help strip text at the restored view's bottom";
    HoldForViewer();
    DWORD code = 99;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
}

namespace {

void RightClick(HWND view, int x, int y) {
    ::PostMessageW(view, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
    ::PostMessageW(view, WM_RBUTTONUP, 0, MAKELPARAM(x, y));
}

// A pop-up menu opened at (x, y) of the view: its dark rows of 24 points from 8 below its top.
bool MenuRowsAt(const ViewPicture& p, int x, int top) {
    const auto row = [&](int y) {
        const uint32_t c = p.At(x + 36, y);
        return std::abs(static_cast<int>((c >> 16) & 0xFF) - 33) <= 8 &&
               std::abs(static_cast<int>((c >> 8) & 0xFF) - 41) <= 8 &&
               std::abs(static_cast<int>(c & 0xFF) - 57) <= 8;
    };
    return row(top + 10) && row(top + 34);
}

// The view's picture once no pop-up menu stands at (x, top); a right click far from it closes one
// that stays (a stepper row and "Whole data" keep their menu open).
bool MenuGone(HWND view, ViewPicture& picture, int x, int top) {
    return kx::test::WaitFor(
        [&] {
            if (!picture.Take(view)) return false;
            if (!MenuRowsAt(picture, x, top)) return true;
            RightClick(view, 40, picture.height - 30);
            return false;
        },
        60s);
}

// A menu opened by `open` at (x, y) of the view, its row `row` clicked; false when it never showed.
template <class Open>
bool ChooseMenuRow(HWND view, Open open, int x, int y, int row) {
    ViewPicture picture;
    const auto shown = [&] { return picture.Take(view) && MenuRowsAt(picture, x, y); };
    if (!kx::test::WaitFor(
            [&] {
                if (!shown()) open();
                return kx::test::WaitFor(shown, 3s);
            },
            60s))
        return false;
    Click(view, x + 60, y + 20 + 24 * row);
    return true;
}

// A menu row taken as a person does: the pointer rests on it until the row shows it is under the
// pointer (its highlight at probeX), then the button goes down and up there.
bool HoverAndClick(HWND view, int x, int y, int probeX) {
    const LPARAM at = MAKELPARAM(x, y);
    ViewPicture picture;
    const bool lit = kx::test::WaitFor(
        [&] {
            ::PostMessageW(view, WM_MOUSEMOVE, 0, at);
            if (!picture.Take(view)) return false;
            const uint32_t c = picture.At(probeX, y);
            return std::abs(static_cast<int>((c >> 16) & 0xFF) - 57) <= 24 &&
                   std::abs(static_cast<int>((c >> 8) & 0xFF) - 99) <= 24 &&
                   std::abs(static_cast<int>(c & 0xFF) - 165) <= 24;
        },
        5s);
    ::PostMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageW(view, WM_LBUTTONUP, 0, at);
    return lit;
}

// The first column from `from` in which the rows [top, bottom) hold a trace's colour.
int FirstColourfulColumn(const ViewPicture& p, int from, int top, int bottom) {
    for (int x = from; x < p.width; ++x)
        if (ColourfulPixels(p, x, top, x + 1, bottom) != 0) return x;
    return p.width;
}

// The first column right of `from` in which the rows [top, bottom) hold no trace's colour.
int FirstBareColumn(const ViewPicture& p, int from, int top, int bottom) {
    for (int x = from; x < p.width; ++x)
        if (ColourfulPixels(p, x, top, x + 1, bottom) == 0) return x;
    return p.width;
}

// Where the traces right of `from` end: the first column of a bare run of `run` columns in the rows
// [top, bottom) (where every trace stands outside those rows, at its peaks, a column or two is bare).
int TracesEnd(const ViewPicture& p, int from, int top, int bottom, int run) {
    for (int x = FirstBareColumn(p, from, top, bottom); x < p.width;) {
        const int next = FirstColourfulColumn(p, x, top, bottom);
        if (next - x >= run) return x;
        x = FirstBareColumn(p, next, top, bottom);
    }
    return p.width;
}

}  // namespace

// The demonstration replayed, its whole data brought into the Y-T window (the right-click menu's
// third row): the traces end where the data end, with nothing of the earlier screen beyond them (the
// old traces stayed on the right part). Then shown as X-Y (the window menu's "Wave type", "X-Y"):
// the first pen (channel 1 against channel 2, both 0 V at the first record and swinging evenly
// about it) crosses the plot's middle, the origin of a centred plot (the area stayed empty).
TEST(ScreenLayoutScenario, AReplaysWholeDataEndsItsTracesWithTheDataAndItsXyScreenShowsThePen) {
    CProgramFolderScope folders(L"kxlayout");
    ASSERT_NO_FATAL_FAILURE(StartOnceAndClose());
    if (HasFatalFailure()) return;
    kx::test::UniqueTempFolder data("kx-layout-whole");
    const std::filesystem::path demo = CopyOfTheDemo(data);
    ASSERT_FALSE(demo.empty());
    CProgram program;
    ASSERT_TRUE(program.Start(L"\"" + demo.wstring() + L"\""));
    const HWND window = WaitMainWindow(program);
    ASSERT_NE(window, nullptr);
    const HWND view = ::GetWindow(window, GW_CHILD);
    ASSERT_NE(view, nullptr);
    constexpr uint32_t kAreaGround = 0x0D243E;
    ViewPicture picture;
    std::pair<int, int> area{-1, -1};
    int traced = 0, bare = 0;
    // The first screen: its traces run on past the area's middle.
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBox(program);
            if (!picture.Take(view) || ConnectScreenShown(Screen(window).origin)) return false;
            const int w = picture.width;
            area = AreaRows(picture, w / 4, w / 2, kAreaGround);
            if (area.first < 0) return false;
            traced = ColourfulPixels(picture, w / 4, area.first, w / 2, area.second);
            const int margin = (area.second - area.first) / 4;
            bare = FirstBareColumn(picture, w / 4, area.first + margin, area.second - margin);
            return traced > 300 && bare > w * 2 / 3;
        },
        90s))
        << "traced pixels " << traced << ", traces up to column " << bare;
    const int before = bare;
    // The right-click menu of the area: "Whole data" (its menu stays open, as for the time/div steps).
    RECT client{};
    ::GetClientRect(view, &client);
    const int menuX = client.right / 3, menuY = client.bottom / 3;
    ASSERT_TRUE(ChooseMenuRow(
        view, [&] { RightClick(view, menuX, menuY); }, menuX, menuY, 2));
    ASSERT_TRUE(MenuGone(view, picture, menuX, menuY));
    int after = -1;
    const bool ended = kx::test::WaitFor(
        [&] {
            if (!picture.Take(view) || MenuRowsAt(picture, menuX, menuY)) return false;
            const int w = picture.width;
            area = AreaRows(picture, w / 4, w / 2, kAreaGround);
            if (area.first < 0) return false;
            // (the middle half of the rows: clear of the span ends' dashed lines and the cursors' heads)
            const int margin = (area.second - area.first) / 4;
            const int top = area.first + margin, bottom = area.second - margin;
            after = TracesEnd(picture, w / 4, top, bottom, 24);
            // Bare from the data's end up to the pen marks by the area's right end.
            return after < before - 100 && ColourfulPixels(picture, after, top, before - 60, bottom) == 0 &&
                   ColourfulPixels(picture, w / 4, top, after, bottom) > 300;
        },
        60s);
    EXPECT_TRUE(ended) << "traces up to column " << after << " (the first screen's up to " << before << ")";
    HoldForViewer();

    // The window's menu button (the last of the area's title buttons, 173 points left of the area's
    // right end): "Wave type" (row 6), then "X-Y" in the list it opens beside it.
    int right = 0;
    for (int x = picture.width - 1; x > 0 && right == 0; --x)
        if (picture.At(x, (area.first + area.second) / 2) == kAreaGround) right = x;
    ASSERT_GT(right, 300);
    const int buttonX = right - 173, buttonY = area.first - 4;
    const int listX = buttonX - 149, listY = buttonY + 24 * 6;  // the list opens left of the menu
    constexpr uint32_t kPen = 0xE02830;                         // the file's first pen
    int pen = 0, middle = 0;
    RECT plot{-1, -1, -1, -1};
    // The X-Y plot: black across the area's middle row and down the middle of that run.
    const auto plotShown = [&] {
        if (!picture.Take(view)) return false;
        const int y = (area.first + area.second) / 2;
        // The longest black run of a line of pixels: its first and last index.
        const auto longest = [](int n, const auto& black) {
            int best = 0, first = -1, start = -1;
            for (int i = 0; i <= n; ++i) {
                if (i < n && black(i)) {
                    if (start < 0) start = i;
                } else if (start >= 0) {
                    if (i - start > best) best = i - start, first = start;
                    start = -1;
                }
            }
            return std::pair<int, int>{first, first + best - 1};
        };
        // (the pen's trace and the white measuring cursors cross it: their pixels count as part of it)
        const auto plotPixel = [&](uint32_t c) {
            const int r = static_cast<int>((c >> 16) & 0xFF), g = static_cast<int>((c >> 8) & 0xFF),
                      b = static_cast<int>(c & 0xFF);
            return c == kPen || (std::abs(r - g) < 8 && std::abs(g - b) < 8);
        };
        const auto [left, end] = longest(picture.width, [&](int x) { return plotPixel(picture.At(x, y)); });
        if (left < 0 || end - left < picture.width / 3) return false;
        const int cx = (left + end) / 2;
        const auto [top, bottom] =
            longest(picture.height, [&](int row) { return plotPixel(picture.At(cx, row)); });
        plot = {left, top, end, bottom};
        return bottom - top > 100;
    };
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            if (plotShown()) return true;
            if (!picture.Take(view)) return false;
            if (MenuRowsAt(picture, listX, listY))
                HoverAndClick(view, listX + 60, listY + 20 + 24, listX + 10);  // "X-Y"
            else if (MenuRowsAt(picture, buttonX, buttonY))
                HoverAndClick(view, buttonX + 60, buttonY + 20 + 24 * 6, buttonX + 10);  // "Wave type"
            else
                Click(view, buttonX, buttonY);
            return kx::test::WaitFor(plotShown, 3s);
        },
        90s))
        << "no X-Y plot";
    const bool plotted = kx::test::WaitFor(
        [&] {
            if (!plotShown()) return false;
            pen = CountNear(picture, plot.left, plot.top, plot.right, plot.bottom, kPen, 24);
            const int cx = (plot.left + plot.right) / 2, cy = (plot.top + plot.bottom) / 2;
            middle = CountNear(picture, cx - 10, cy - 10, cx + 11, cy + 11, kPen, 24);
            return pen > 500 && middle > 0;
        },
        60s);
    EXPECT_TRUE(plotted) << pen << " pixels of the pen, " << middle << " at the middle of the plot "
                         << plot.left << ".." << plot.right << " x " << plot.top << ".." << plot.bottom;
    HoldForViewer();
    DWORD code = 99;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
}

namespace {

// The x, y of a "  Key = x, y" line of the settings file; (-9999, -9999) without one.
POINT SavedPoint(const std::string& text, const std::string& key) {
    const size_t at = text.find("  " + key);
    if (at == std::string::npos) return {-9999, -9999};
    const size_t eq = text.find('=', at);
    POINT p{-9999, -9999};
    if (eq != std::string::npos) std::sscanf(text.c_str() + eq + 1, " %ld, %ld", &p.x, &p.y);
    return p;
}

bool SetSavedPoint(const std::filesystem::path& file, const std::string& key, POINT p) {
    std::string text = FileText(file);
    const size_t at = text.find("  " + key);
    if (at == std::string::npos) return false;
    const size_t eq = text.find('=', at);
    const size_t end = text.find_first_of("\r\n", eq);
    text.replace(eq + 1, end - eq - 1, " " + std::to_string(p.x) + ", " + std::to_string(p.y));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// One start on the connection screen: the pixels of the view's top-left box that are not the
// screen's ground, then the program closed as the user closes it.
int DrawnInTopLeftBox() {
    CProgram program;
    EXPECT_TRUE(program.Start(L""));
    const HWND window = WaitMainWindow(program);
    EXPECT_NE(window, nullptr);
    if (window == nullptr) return -1;
    const Screen screen(window);
    EXPECT_TRUE(
        kx::test::WaitFor([&] { return screen.PanelDrawn() && ConnectScreenShown(screen.origin); }, 30s));
    ::Sleep(500);
    HoldForViewer();
    ViewPicture picture;
    int drawn = -1;
    if (picture.Take(screen.view)) {
        constexpr int kLeft = 60, kTop = 70, kRight = 260, kBottom = 270;
        drawn = (kRight - kLeft) * (kBottom - kTop) -
                CountNear(picture, kLeft, kTop, kRight, kBottom, 0x293139, 12);
    }
    DWORD code = 99;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
    return drawn;
}

}  // namespace

// The connection screen's PC and trash icons start where a first start puts them (the PC in the
// middle) and come back, after a restart, where the settings kept them.
TEST(ScreenLayoutScenario, TheConnectionScreensIconsComeBackWhereTheSettingsKeptThem) {
    CProgramFolderScope folders(L"kxicons");
    ASSERT_NO_FATAL_FAILURE(StartOnceAndClose());
    if (HasFatalFailure()) return;
    const std::filesystem::path ini = folders.Ini(L"IniFile.cnd");
    const POINT centre = SavedPoint(FileText(ini), "PCIcon");
    const POINT trash = SavedPoint(FileText(ini), "TrashIcon");
    EXPECT_GT(centre.x, 200) << "the PC icon was not placed in the middle";
    EXPECT_GT(centre.y, 100);
    EXPECT_GT(trash.x, centre.x) << "the trash icon was not placed at the bottom right";
    EXPECT_GT(trash.y, centre.y);

    // A later start keeps both where they were.
    const int before = DrawnInTopLeftBox();
    EXPECT_EQ(SavedPoint(FileText(ini), "PCIcon").x, centre.x);
    EXPECT_EQ(SavedPoint(FileText(ini), "PCIcon").y, centre.y);
    EXPECT_EQ(SavedPoint(FileText(ini), "TrashIcon").x, trash.x);

    // The PC icon kept near the top-left corner is drawn there and saved there again.
    ASSERT_TRUE(SetSavedPoint(ini, "PCIcon", POINT{100, 90}));
    const int after = DrawnInTopLeftBox();
    EXPECT_GT(after, before + 100) << "no icon drawn at the kept place (" << before << " then " << after
                                   << ")";
    const POINT kept = SavedPoint(FileText(ini), "PCIcon");
    EXPECT_EQ(kept.x, 100);
    EXPECT_EQ(kept.y, 90);
    EXPECT_EQ(SavedPoint(FileText(ini), "TrashIcon").x, trash.x);
}

namespace {

// The main window of a Tessaview process other than `previous` (the one a restart started).
struct OtherProgramSearch {
    DWORD previous;
    HWND found;
};
BOOL CALLBACK MatchOtherProgram(HWND w, LPARAM l) {
    auto* s = reinterpret_cast<OtherProgramSearch*>(l);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(w, &pid);
    if (pid == s->previous || ::GetPropW(w, L"Tessaview") == nullptr || !::IsWindowVisible(w)) return TRUE;
    s->found = w;
    return FALSE;
}
HWND RestartedProgramWindow(DWORD previous) {
    OtherProgramSearch search{previous, nullptr};
    ::EnumWindows(&MatchOtherProgram, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The first and last column (or row) of the connection screen's ground along a line of the picture,
// from its middle outwards: the screen's inside.
std::pair<int, int> GroundRun(const ViewPicture& p, bool across, int at) {
    const int length = across ? p.width : p.height;
    auto ground = [&](int i) {
        const uint32_t c = across ? p.At(i, at) : p.At(at, i);
        return ConnectionGround(RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
    };
    int first = length / 2, last = length / 2;
    while (first > 0 && ground(first - 1)) --first;
    while (last + 1 < length && ground(last + 1)) ++last;
    return {first, last};
}

// The mean place of the pixels of one colour inside a rectangle; false with fewer than `least`.
bool MeanPlaceOf(const ViewPicture& p, RECT r, uint32_t colour, int least, POINT& mean) {
    int meanX = -1;
    const int n = CountNear(p, r.left, r.top, r.right, r.bottom, colour, 8, &meanX);
    if (n < least) return false;
    int64_t sum = 0;
    for (int y = r.top; y < r.bottom; ++y)
        sum += static_cast<int64_t>(y) * CountNear(p, r.left, y, r.right, y + 1, colour, 8);
    mean = {meanX, static_cast<LONG>(sum / n)};
    return true;
}

// A very first start as a newcomer makes it: the language page's OK saves the settings and
// restarts the program (which replays the shipped demonstration); the restarted program closed.
void FirstStartThroughTheLanguagePage() {
    CProgram first;
    first.languageChosen = false;
    ASSERT_TRUE(first.Start(L""));
    HWND page = nullptr;
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            page = first.MessageBoxWindow();
            return page != nullptr && ::GetDlgItem(page, 1750) != nullptr;
        },
        90s));
    ::PostMessageW(page, WM_COMMAND, IDOK, 0);
    DWORD code = 99;
    ASSERT_TRUE(first.WaitExit(90000, code)) << "the first start did not end for its restart";
    HWND restarted = nullptr;
    ASSERT_TRUE(
        kx::test::WaitFor([&] { return (restarted = RestartedProgramWindow(first.Id())) != nullptr; }, 90s))
        << "no program came after the restart";
    DWORD id = 0;
    ::GetWindowThreadProcessId(restarted, &id);
    HANDLE process = ::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, id);
    ASSERT_NE(process, nullptr);
    ::PostMessageW(restarted, WM_CLOSE, 0, 0);
    EXPECT_EQ(::WaitForSingleObject(process, 90000), WAIT_OBJECT_0);
    if (::WaitForSingleObject(process, 0) == WAIT_TIMEOUT) ::TerminateProcess(process, 99);
    ::CloseHandle(process);
}

// A later start's view once its connection screen shows; null when it did not.
HWND ConnectionScreenOf(const CProgram& program, HWND& window) {
    window = WaitMainWindow(program);
    if (window == nullptr) return nullptr;
    const Screen screen(window);
    const bool shown =
        kx::test::WaitFor([&] { return screen.PanelDrawn() && ConnectScreenShown(screen.origin); }, 30s);
    return shown ? screen.view : nullptr;
}

}  // namespace

// The first start's frame stood at its first size before the settings maximised it; the connection
// screen the user sees (at the places the restart kept) has the PC icon in its middle and the whole
// trash in its bottom-right corner, clear of the screen's frame.
TEST(ScreenLayoutScenario, AFirstStartPutsThePcIconInTheMiddleAndTheTrashInTheBottomRightCorner) {
    CProgramFolderScope folders(L"kxfirsticons");
    ASSERT_NO_FATAL_FAILURE(FirstStartThroughTheLanguagePage());
    CProgram program;
    ASSERT_TRUE(program.Start(L""));
    HWND window = nullptr;
    const HWND view = ConnectionScreenOf(program, window);
    ASSERT_NE(view, nullptr);
    constexpr uint32_t kPcScreenBlue = 0x4284DE, kTrashGrey = 0x8C8C94;
    ViewPicture picture;
    RECT area{};
    POINT pc{-1, -1}, trash{-1, -1};
    const bool found = kx::test::WaitFor(
        [&] {
            if (!picture.Take(view)) return false;
            // The screen's inside, along lines clear of the icons (a quarter in).
            const auto columns = GroundRun(picture, true, picture.height / 4);
            const auto rows = GroundRun(picture, false, picture.width / 4);
            area = {columns.first, rows.first, columns.second + 1, rows.second + 1};
            return MeanPlaceOf(picture, area, kPcScreenBlue, 30, pc) &&
                   MeanPlaceOf(picture, area, kTrashGrey, 30, trash);
        },
        30s);
    HoldForViewer();
    const int width = area.right - area.left, height = area.bottom - area.top;
    ASSERT_TRUE(found) << "no PC icon or trash on the connection screen " << width << "x" << height;
    EXPECT_GT(width, picture.width * 3 / 4) << "the connection screen does not fill the view";
    const POINT middle{area.left + width / 2, area.top + height / 2};
    EXPECT_LE(std::abs(pc.x - middle.x), width / 20)
        << "PC icon at " << pc.x << "," << pc.y << ", the middle " << middle.x << "," << middle.y;
    EXPECT_LE(std::abs(pc.y - middle.y), height / 20)
        << "PC icon at " << pc.x << "," << pc.y << ", the middle " << middle.x << "," << middle.y;
    EXPECT_GE(trash.x, area.right - width / 10)
        << "trash at " << trash.x << "," << trash.y << " of " << area.left << ".." << area.right;
    EXPECT_GE(trash.y, area.bottom - height / 10)
        << "trash at " << trash.x << "," << trash.y << " of " << area.top << ".." << area.bottom;
    // Ground between the trash and the frame: none of it lies under the frame.
    EXPECT_EQ(CountNear(picture, area.right - 2, trash.y - 4, area.right, trash.y + 4, kTrashGrey, 8), 0)
        << "the trash reaches the frame at " << area.right;
    DWORD code = 99;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
}

// The demonstration's saved button on a later start's connection screen, with its label above and
// its icon below: when the maximised frame is restored to its normal size, the screen's buttons move
// into the smaller screen and the label and the icon go along with the button.
TEST(ScreenLayoutScenario, ARestoredFrameMovesALoggersButtonWithItsLabelAndIcon) {
    CProgramFolderScope folders(L"kxrestoreicons");
    ASSERT_NO_FATAL_FAILURE(FirstStartThroughTheLanguagePage());
    CProgram program;
    ASSERT_TRUE(program.Start(L""));
    HWND window = nullptr;
    const HWND view = ConnectionScreenOf(program, window);
    ASSERT_NE(view, nullptr);
    // The button's red name, the label's blue mark and the icon's grey, in the screen's top-left.
    constexpr uint32_t kName = 0xC62931, kLabel = 0x295ACE, kIcon = 0x9494A5;
    struct Parts {
        POINT name, label, icon;
    };
    ViewPicture picture;
    const auto partsOf = [&](Parts& parts) {
        const RECT corner{0, 0, 240, 320};
        return picture.Take(view) && MeanPlaceOf(picture, corner, kName, 8, parts.name) &&
               MeanPlaceOf(picture, corner, kLabel, 40, parts.label) &&
               MeanPlaceOf(picture, corner, kIcon, 20, parts.icon);
    };
    Parts before{}, after{};
    ASSERT_TRUE(kx::test::WaitFor([&] { return partsOf(before); }, 30s)) << "no logger button in the corner";
    ASSERT_NO_FATAL_FAILURE(RestoreByTheFramesButton(window, view));
    // The button moved with the screen's new size, and the parts kept their places by it.
    const auto moved = [&] {
        return partsOf(after) &&
               (std::abs(after.name.x - before.name.x) > 4 || std::abs(after.name.y - before.name.y) > 4);
    };
    ASSERT_TRUE(kx::test::WaitFor(moved, 30s))
        << "the button stayed at " << before.name.x << "," << before.name.y;
    HoldForViewer();
    for (const auto& [what, was, is] :
         {std::tuple{"label", before.label, after.label}, std::tuple{"icon", before.icon, after.icon}}) {
        EXPECT_LE(std::abs((is.x - after.name.x) - (was.x - before.name.x)), 2) << what;
        EXPECT_LE(std::abs((is.y - after.name.y) - (was.y - before.name.y)), 2)
            << what << " at " << is.x << "," << is.y << " by the button's name at " << after.name.x << ","
            << after.name.y << " (before " << was.x << "," << was.y << " by " << before.name.x << ","
            << before.name.y << ")";
    }
    DWORD code = 99;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
}
