// Requests the running program answers in its view: the print preview of a replayed file's screen
// (its window, pages and buttons); on a connected logger's tab the settings read again after its
// amplifier page closes (the logger's logic and pulse information) and the tab bar's close button
// (the tab and its button go with the logger's connection, the connection screen offers it and
// searches again, its button connects it again); and a remote lockout the logger asks
// for, taken and ended, after which the program's commands reach the logger again; the version
// notice of a start after another version's; the page selector of a logger's data page; the
// progress window of a JSON logger's recording stop.
#include <winsock2.h>
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/demo/DemoRecording.h"
#include "app/startup/Startup.h"
#include "app/win/tests/ProgramDriver.h"
#include "app/win/tests/ProgramRecords.h"
#include "app/win/tests/SearchedLoggerSession.h"
#include "core/util/ProgramFolders.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WaitFor.h"
#include "tests/loggersim/LoggerSim.h"

namespace {

using namespace std::chrono_literals;
using namespace kx::test::program;

constexpr int kPreviewNext = 103;  // the preview's buttons
constexpr int kPreviewClose = 104;
constexpr int kAmpPageTabs = 1506;                        // the module window's tab control
constexpr int kNoticeVersion = 2890;                      // the information window's version text
constexpr int kPageSelector = 2899;                       // a settings page's selector of pages
constexpr int kDataPageSampling = 1220;                   // the data page's sampling choice
constexpr int kAlarmPageCombination = 1368;               // the alarm page's combination choice
constexpr int kProgressText = 1321, kProgressBar = 1309;  // the progress window's text and bar

// The visible preview window of the program (null: none).
struct PreviewSearch {
    DWORD pid;
    HWND found;
};
BOOL CALLBACK MatchPreview(HWND w, LPARAM l) {
    auto* s = reinterpret_cast<PreviewSearch*>(l);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(w, &pid);
    wchar_t kind[32] = {};
    ::GetClassNameW(w, kind, 32);
    if (pid != s->pid || !::IsWindowVisible(w) || std::wstring(kind) != L"KxPrintPreview") return TRUE;
    s->found = w;
    return FALSE;
}
HWND PreviewWindow(const CProgram& program) {
    PreviewSearch search{program.Id(), nullptr};
    ::EnumWindows(&MatchPreview, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring WindowCaption(HWND w) {
    wchar_t text[256] = {};
    ::GetWindowTextW(w, text, 256);
    return text;
}
// An edit's text in another process: GetWindowText reads only a caption there.
std::wstring EditText(HWND w) {
    wchar_t text[1024] = {};
    DWORD_PTR got = 0;
    ::SendMessageTimeoutW(w, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 10000, &got);
    return text;
}

TEST(ProgramViewRequests, ThePrintPreviewShowsTheReplayedScreensPagesAndItsButtonsStepAndCloseIt) {
    CProgramFolderScope folders;
    kx::test::UniqueTempFolder data("kx-preview-program");
    const std::wstring recording = data.File("Run 1.QZV").wstring();
    {
        kx::SetSpecialFolderOverride(kx::kCsidlPersonal, data.Path().wstring());
        kx::ProgramStartup startup;
        ASSERT_EQ(kx::demo::MakeDemoRecording(recording, 1200), L"");
        kx::SetSpecialFolderOverride(kx::kCsidlPersonal, L"");
    }
    ASSERT_NO_FATAL_FAILURE(StartOnceAndClose());  // the very first start opens no file
    CProgram program;
    ASSERT_TRUE(program.Start(L"\"" + recording + L"\""));
    const HWND window = WaitMainWindow(program);
    ASSERT_NE(window, nullptr);
    const HWND view = ::GetWindow(window, GW_CHILD);
    ASSERT_NE(view, nullptr);
    // The preview command until the replay's tab is there and the page count is asked (Yes); other
    // boxes (a search report) are closed.
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            ::PostMessageW(view, WM_COMMAND, 57609, 0);
            return kx::test::WaitFor(
                [&] {
                    const HWND box = program.MessageBoxWindow();
                    if (box == nullptr) return false;
                    const bool asked = ::GetDlgItem(box, IDYES) != nullptr;
                    ::PostMessageW(box, WM_COMMAND, asked ? IDYES : IDOK, 0);
                    return asked;
                },
                4s);
        },
        90s));
    HWND preview = nullptr;
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            preview = PreviewWindow(program);
            return preview != nullptr;
        },
        60s));
    // Its caption counts the pages ("<name> - 1 / n"); Next steps while there is a next page.
    const std::wstring caption = WindowCaption(preview);
    const size_t slash = caption.rfind(L" / ");
    ASSERT_NE(slash, std::wstring::npos) << std::string(caption.begin(), caption.end());
    const int pages = std::wcstol(caption.c_str() + slash + 3, nullptr, 10);
    ASSERT_GE(pages, 1);
    EXPECT_EQ(caption, L"Print - Tessaview waveform - 1 / " + std::to_wstring(pages));
    const HWND next = ::GetDlgItem(preview, kPreviewNext);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(::IsWindowEnabled(next) != FALSE, pages > 1);
    // The page: a white sheet with the screen's picture on it (the preview's ground around it).
    const auto sheetShown = [&] {
        ViewPicture p;
        if (!p.Take(preview)) return false;
        const uint32_t ground = p.At(2, p.height - 2);
        int white = 0, picture = 0;
        for (int y = 52; y < p.height; y += 3)
            for (int x = 0; x < p.width; x += 3) {
                const uint32_t c = p.At(x, y);
                white += c == 0xFFFFFF ? 1 : 0;
                picture += c != 0xFFFFFF && c != ground && c != 0 ? 1 : 0;
            }
        return white > 500 && picture > 500;
    };
    EXPECT_TRUE(kx::test::WaitFor(sheetShown, 30s));
    // Close ends the window; the program goes on and closes as usual.
    ::PostMessageW(preview, WM_COMMAND, kPreviewClose, 0);
    EXPECT_TRUE(kx::test::WaitFor([&] { return PreviewWindow(program) == nullptr; }, 30s));
    DWORD code = 1;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
}

// The measurement screen of one logger (view points): the Setting menu's first row opens the
// amplifier page; the tab bar's close button at its right end, the logger's tab at its left.
constexpr int kSettingX = 8 + 88 * 2 + 40;
// The tab bar's close button, from the view's right edge (the window fills the view's width).
constexpr int kCloseTabFromRight = 37, kTabBarY = 64;
constexpr int kFirstTabX = 200;                           // on the logger's tab button
constexpr int kLoggerButtonX = 48, kLoggerButtonY = 152;  // the connection screen's first logger

TEST(ProgramViewRequests, ALoggersTabIsReadAgainAfterItsAmplifierPageAndItsCloseButtonEndsTheConnection) {
    CProgramFolderScope folders;
    ASSERT_NO_FATAL_FAILURE(StartOnceAndClose());
    kx::test::CLoggerSim logger{kx::test::SimModel::Kelmar};
    logger.Logger()->SetArmOnReady(true);
    MeasureSomeChannels(*logger.Logger());
    CSearchedLoggerSession session(logger, "KX-REREAD");
    ASSERT_NO_FATAL_FAILURE(session.StartAndShowMeasurementScreen());
    const CProgram& program = session.program;
    const HWND view = session.view;
    POINT origin{0, 0};
    ::ClientToScreen(view, &origin);
    RECT client{};
    ::GetClientRect(view, &client);
    const int panelY = session.panelY;
    // The Setting menu (11 rows of the Kelmar logger above the panel), its first row.
    const auto settingShown = [&] {
        return MenuRow(ScreenPixel(origin.x + kSettingX + 36, origin.y + panelY + 10));
    };
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBox(program);
            if (!settingShown()) Click(view, kSettingX, panelY);
            return kx::test::WaitFor(settingShown, 3s);
        },
        60s));
    const int menuTop = std::max(0, std::min<int>(panelY, client.bottom - (16 + 24 * 11)));
    Click(view, kSettingX + 60, menuTop + 20);
    HWND page = nullptr;
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            page = FindDialogWith(program, kAmpPageTabs, true);
            return page != nullptr;
        },
        60s));
    // The module window opens centred on the program's window (not at its corner).
    RECT frame{}, own{};
    ::GetWindowRect(session.window, &frame);
    ::GetWindowRect(page, &own);
    EXPECT_NEAR(own.left + own.right, frame.left + frame.right, 4);
    EXPECT_NEAR(own.top + own.bottom, frame.top + frame.bottom, 4);
    // Closed, the page has the logger's logic and pulse information read again.
    size_t mark = logger.Script().Received().size();
    ::PostMessageW(page, WM_CLOSE, 0, 0);
    ASSERT_TRUE(kx::test::WaitFor([&] { return FindDialogWith(program, kAmpPageTabs) == nullptr; }, 60s));
    EXPECT_TRUE(kx::test::WaitFor(
        [&] { return LoggerGot(logger, {":INFO:LOGI?"}, mark) && LoggerGot(logger, {":INFO:PUL?"}, mark); },
        60s))
        << LinesFrom(logger, mark);

    // The close button (clicked again while the tab is busy): the logger's tab goes with its
    // connection (the logger is told it is no longer under remote control), its button with it.
    // The tab's face is read where the view shows it: no window of the program over it.
    const POINT onTab{origin.x + kFirstTabX, origin.y + kTabBarY};
    const auto tabFace = [&] { return ScreenPixel(onTab.x, onTab.y); };
    EXPECT_TRUE(kx::test::WaitFor([&] { return ::WindowFromPoint(onTab) == view; }, 30s));
    const COLORREF face = tabFace();
    mark = logger.Script().Received().size();
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBox(program);
            Click(view, client.right - kCloseTabFromRight, kTabBarY);
            return kx::test::WaitFor([&] { return LoggerGot(logger, {":STAT:REM OFF"}, mark); }, 5s);
        },
        60s))
        << LinesFrom(logger, mark);
    EXPECT_TRUE(kx::test::WaitFor([&] { return tabFace() != face; }, 30s));

    // The connection screen still offers the logger: the panel's Search asks the network again,
    // and a click on the logger's button connects it again. Places are read from the view as it
    // is at each click.
    const auto panelClick = [&](int n) {
        RECT now{};
        ::GetClientRect(view, &now);
        Click(view, 8 + 88 * n + 40, now.bottom - 48);
    };
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBox(program);
            if (!ConnectScreenShown(origin)) panelClick(1);
            return kx::test::WaitFor([&] { return ConnectScreenShown(origin); }, 5s);
        },
        60s));
    const int searches = session.responder.Requests();
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBox(program);
            panelClick(2);
            return kx::test::WaitFor([&] { return session.responder.Requests() > searches; }, 10s);
        },
        60s))
        << "no search after the panel's Search";
    mark = logger.Script().Received().size();
    const int connections = logger.Connections();
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBox(program);
            Click(view, kLoggerButtonX, kLoggerButtonY);
            return kx::test::WaitFor([&] { return logger.Connections() > connections; }, 10s);
        },
        60s))
        << "the logger's button did not connect it again";
    EXPECT_TRUE(kx::test::WaitFor([&] { return LoggerGot(logger, {":MEAS:OUTP:ACK?"}, mark); }, 60s))
        << LinesFrom(logger, mark);
    DWORD code = 1;
    CloseAndWait(program, session.window, code);
    EXPECT_EQ(code, 0u);
}

// The logger's own user takes it over (its condition bit asks for the remote lockout) and gives it
// back: the program locks it and unlocks it again, its free run goes on and the panel's Start
// reaches the logger once more.
TEST(ProgramViewRequests, ALoggersRemoteLockoutIsTakenAndEndsSoThePanelsStartReachesItAgain) {
    CProgramFolderScope folders;
    ASSERT_NO_FATAL_FAILURE(StartOnceAndClose());
    kx::test::CLoggerSim logger{kx::test::SimModel::Kelmar};
    logger.Logger()->SetArmOnReady(true);
    MeasureSomeChannels(*logger.Logger());
    CSearchedLoggerSession session(logger, "KX-LOCKOUT");
    ASSERT_NO_FATAL_FAILURE(session.StartAndShowMeasurementScreen());
    const CProgram& program = session.program;
    constexpr long kLockoutAsked = 0x100;  // the condition bit of this model
    size_t mark = logger.Script().Received().size();
    logger.Logger()->SetConditionBits(kLockoutAsked);
    ASSERT_TRUE(kx::test::WaitFor([&] { return LoggerGot(logger, {":STAT:RLOCK:START"}, mark); }, 60s))
        << LinesFrom(logger, mark);
    mark = logger.Script().Received().size();
    logger.Logger()->SetConditionBits(0);
    ASSERT_TRUE(kx::test::WaitFor([&] { return LoggerGot(logger, {":STAT:RLOCK:STOP"}, mark); }, 60s))
        << LinesFrom(logger, mark);
    // The end answered, the free run asks for the logger's data again.
    mark = logger.Script().Received().size();
    EXPECT_TRUE(kx::test::WaitFor([&] { return LoggerGot(logger, {":MEAS:OUTP:"}, mark); }, 60s))
        << LinesFrom(logger, mark);
    // The panel's Start (at its right end) readies the logger; again, it stops.
    mark = logger.Script().Received().size();
    Click(session.view, 624 + 40, session.panelY);
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBox(program);
            return LoggerGot(logger, {":SYNC:READY?", ":MEAS:START"}, mark);
        },
        60s))
        << LinesFrom(logger, mark);
    mark = logger.Script().Received().size();
    Click(session.view, 624 + 40, session.panelY);
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBox(program);
            return LoggerGot(logger, {":MEAS:STOP", ":SYNC:STOP"}, mark);
        },
        60s))
        << LinesFrom(logger, mark);
    DWORD code = 1;
    CloseAndWait(program, session.window, code);
    EXPECT_EQ(code, 0u);
}

// A start after another version's: the information window comes up by itself, centred on the
// frame, and the start goes on beside it (the frame takes a click meanwhile).
TEST(ProgramViewRequests, TheVersionNoticeOfAnotherVersionsSettingsComesUpCentredOnTheFrame) {
    CProgramFolderScope folders;
    ASSERT_NO_FATAL_FAILURE(StartOnceAndClose());
    {
        std::ifstream in(folders.Ini(L"IniFile.cnd"), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const size_t at = text.find("FastInformation = 2.72");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 22, "FastInformation = 2.71");
        std::ofstream(folders.Ini(L"IniFile.cnd"), std::ios::binary) << text;
    }
    CProgram program;
    ASSERT_TRUE(program.Start(L""));
    const HWND window = WaitMainWindow(program);
    ASSERT_NE(window, nullptr);
    HWND notice = nullptr;
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            notice = FindDialogWith(program, kNoticeVersion);
            return notice != nullptr;
        },
        60s));
    // Centred on the frame as it is (a start the settings maximise may size it late).
    RECT frame{}, own{};
    const auto centred = [&] {
        ::GetWindowRect(window, &frame);
        ::GetWindowRect(notice, &own);
        return std::abs((frame.left + frame.right) - (own.left + own.right)) <= 4 &&
               std::abs((frame.top + frame.bottom) - (own.top + own.bottom)) <= 4;
    };
    EXPECT_TRUE(kx::test::WaitFor(centred, 30s))
        << "frame " << frame.left << "," << frame.top << "-" << frame.right << "," << frame.bottom
        << ", notice " << own.left << "," << own.top << "-" << own.right << "," << own.bottom;
    // Its own texts, none of another dialog's: the version, the history under its heading, and the
    // program's icon.
    EXPECT_EQ(EditText(::GetDlgItem(notice, 2893)), L"2.72");
    EXPECT_EQ(WindowCaption(::GetDlgItem(notice, 2895)), L"History");
    const std::wstring history = EditText(::GetDlgItem(notice, 2886));
    EXPECT_EQ(history.rfind(L"Version 2.72", 0), 0u);
    EXPECT_NE(::SendMessageW(::GetDlgItem(notice, 2888), STM_GETICON, 0, 0), 0);
    ::PostMessageW(notice, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(kx::test::WaitFor([&] { return !::IsWindowVisible(notice); }, 30s));
    DWORD code = 1;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
}

// A control of a window at any depth (a page may sit in a frame of its own); null when none.
BOOL CALLBACK MatchChildId(HWND w, LPARAM l) {
    auto* s = reinterpret_cast<std::pair<int, HWND>*>(l);
    if (::GetDlgCtrlID(w) != s->first) return TRUE;
    s->second = w;
    return FALSE;
}
HWND ControlOf(HWND top, int id) {
    std::pair<int, HWND> s{id, nullptr};
    ::EnumChildWindows(top, &MatchChildId, reinterpret_cast<LPARAM>(&s));
    return s.second;
}

// The data page of a live logger opened from the Setting menu: its page selector lists the Setting
// menu's pages of the live Y-T screen with its own row chosen; its own row picked again keeps the
// page, another row ends it and opens that page; the program closed over that page ends.
TEST(ProgramViewRequests, ThePageSelectorOfALoggersDataPageListsTheSettingMenuAndKeepsThePageOnItsOwnRow) {
    CProgramFolderScope folders;
    ASSERT_NO_FATAL_FAILURE(StartOnceAndClose());
    kx::test::CLoggerSim logger{kx::test::SimModel::Kelmar};
    MeasureSomeChannels(*logger.Logger());
    CSearchedLoggerSession session(logger, "KX-SELECT");
    ASSERT_NO_FATAL_FAILURE(session.StartAndShowMeasurementScreen());
    const CProgram& program = session.program;
    const HWND view = session.view;
    POINT origin{0, 0};
    ::ClientToScreen(view, &origin);
    // The Setting menu (11 rows of the Kelmar logger above the panel), its third row: the data page.
    HWND page = nullptr;
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBox(program);
            RECT client{};
            ::GetClientRect(view, &client);
            const int panelY = client.bottom - 48;
            const auto shown = [&] {
                return MenuRow(ScreenPixel(origin.x + kSettingX + 36, origin.y + panelY + 10));
            };
            if (!shown()) Click(view, kSettingX, panelY);
            if (!kx::test::WaitFor(shown, 5s)) return false;
            const int menuTop = std::max(0, std::min<int>(panelY, client.bottom - (16 + 24 * 11)));
            Click(view, kSettingX + 60, menuTop + 20 + 24 * 2);
            return kx::test::WaitFor(
                [&] {
                    page = FindDialogWith(program, kDataPageSampling, true);
                    return page != nullptr;
                },
                20s);
        },
        90s));
    HWND selector = nullptr;
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            selector = ControlOf(page, kPageSelector);
            return selector != nullptr && ::SendMessageW(selector, CB_GETCOUNT, 0, 0) > 0;
        },
        30s));
    // Amplifier, module list, data, trigger, alarm, mark, option, spreadsheet, mail, interface,
    // information: each a text of its own, the data page's row chosen.
    const int rows = static_cast<int>(::SendMessageW(selector, CB_GETCOUNT, 0, 0));
    EXPECT_EQ(rows, 11);
    EXPECT_EQ(::SendMessageW(selector, CB_GETCURSEL, 0, 0), 2);
    std::vector<std::wstring> texts;
    for (int row = 0; row < rows; ++row) {
        wchar_t text[128] = {};
        if (::SendMessageW(selector, CB_GETLBTEXTLEN, row, 0) < 127)
            ::SendMessageW(selector, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(text));
        texts.emplace_back(text);
        EXPECT_FALSE(texts.back().empty()) << "row " << row;
        EXPECT_EQ(texts.back().find(L"Error Code"), std::wstring::npos) << "row " << row;
    }
    std::vector<std::wstring> sorted = texts;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "two rows read the same";

    // The own row picked again; the page's messages run in order, so two later selections seen
    // means the pick and anything it posted have run.
    const HWND form = ::GetParent(selector);
    const auto pick = [&](int row) {
        ::PostMessageW(selector, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
        ::PostMessageW(
            form, WM_COMMAND, MAKEWPARAM(kPageSelector, CBN_SELCHANGE), reinterpret_cast<LPARAM>(selector));
    };
    const auto passed = [&](int row) {
        ::PostMessageW(selector, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
        return kx::test::WaitFor(
            [&] { return !::IsWindow(selector) || ::SendMessageW(selector, CB_GETCURSEL, 0, 0) == row; },
            30s);
    };
    pick(2);
    ASSERT_TRUE(passed(5));
    ASSERT_TRUE(passed(6));
    EXPECT_NE(FindDialogWith(program, kDataPageSampling), nullptr) << "picking its own row closed the page";
    // The alarm row: the data page ends and the alarm page opens.
    pick(4);
    HWND alarm = nullptr;
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            alarm = FindDialogWith(program, kAlarmPageCombination, true);
            return alarm != nullptr && FindDialogWith(program, kDataPageSampling) == nullptr;
        },
        60s));
    // The program closed with the alarm page open (it has no Cancel button): the page goes first,
    // then the program ends by itself.
    DWORD code = 1;
    CloseAndWait(program, session.window, code);
    EXPECT_EQ(code, 0u);
}

// A Cimra logger's recording stopped from the panel's Start button: the command layer's stop waits
// for the logger to finish with the program's progress window over the screen (its text and bar);
// the window goes with the stop.
TEST(ProgramViewRequests, AJsonLoggersRecordingStopShowsTheProgressWindowWhileTheLoggerFinishes) {
    CProgramFolderScope folders;
    ASSERT_NO_FATAL_FAILURE(StartOnceAndClose());
    kx::test::CLoggerSim logger{kx::test::SimModel::Cimra};
    logger.Logger()->SetValue(":SYNC:MAS", "YES");
    MeasureSomeChannels(*logger.Logger());
    CSearchedLoggerSession session(logger, "KX-STOPWAIT", "Cimra", 14, 2, ":MEAS:OUTP:DATAN?");
    ASSERT_NO_FATAL_FAILURE(session.StartAndShowMeasurementScreen());
    const CProgram& program = session.program;
    const HWND view = session.view;
    const auto clickStart = [&] {
        RECT client{};
        ::GetClientRect(view, &client);
        Click(view, 624 + 40, client.bottom - 48);
    };
    size_t mark = logger.Script().Received().size();
    clickStart();
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBox(program);
            return LoggerGot(logger, {":MEAS:START"}, mark);
        },
        60s))
        << LinesFrom(logger, mark);
    // The stop (its question answered): the window is there while the logger is asked whether it
    // stopped.
    mark = logger.Script().Received().size();
    clickStart();
    HWND progress = nullptr;
    std::wstring text;
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            progress = FindDialogWith(program, kProgressBar);
            if (progress != nullptr) {
                text = WindowCaption(ControlOf(progress, kProgressText));
                return true;
            }
            AnswerBox(program);
            return false;
        },
        60s))
        << LinesFrom(logger, mark);
    EXPECT_FALSE(text.empty());
    EXPECT_TRUE(kx::test::WaitFor([&] { return LoggerGot(logger, {":MEAS:STOP"}, mark); }, 60s))
        << LinesFrom(logger, mark);
    EXPECT_TRUE(kx::test::WaitFor([&] { return FindDialogWith(program, kProgressBar) == nullptr; }, 60s));
    DWORD code = 1;
    CloseAndWait(program, session.window, code);
    EXPECT_EQ(code, 0u);
}

}  // namespace
