// Tessaview.exe with a simulated logger whose drive holds a recording: the user opens the logger's
// data from the panel's Data menu, picks the file on the drive and copies it to the PC. The copy runs
// as the logger's high-speed transfer; while it runs the panel's Start/Stop shows its progress
// window (and starts no recording), the window reads the end of the transfer in the program's
// language, and the file arrives on the PC whole.
#include <winsock2.h>
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/win/tests/ProgramDriver.h"
#include "app/win/tests/SearchedLoggerSession.h"
#include "connections/win/FastTransResources.h"
#include "datafiles/win/DataFileDialogResources.h"
#include "tests/common/WaitFor.h"
#include "tests/loggersim/LoggerSim.h"
#include "tests/loggersim/SimFastTrans.h"

namespace {

using namespace std::chrono_literals;
using namespace kx::test::program;

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The settings file a first run wrote: its language (1 Japanese, 2 English) and a line added after
// it (a setting the first run did not write).
bool SetSavedLanguage(const std::filesystem::path& file, int code, const std::string& extraLine) {
    std::string text = ReadText(file);
    const std::string key = "  Language    = ";
    const size_t at = text.find(key);
    if (at == std::string::npos) return false;
    const size_t end = text.find_first_of("\r\n", at);
    text.replace(at + key.size(), end - at - key.size(), std::to_string(code));
    const size_t next = text.find('\n', at);
    if (next == std::string::npos) return false;
    text.insert(next + 1, extraLine + "\r\n");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// With KX_LAYOUT_HOLD_MS set, a screen stays that long, for a person taking screenshots.
void HoldForViewer() {
    char ms[16] = {};
    if (::GetEnvironmentVariableA("KX_LAYOUT_HOLD_MS", ms, sizeof ms) > 0) ::Sleep(std::atoi(ms));
}

// With KX_SHOTS set (a folder), the screen over the view as a bitmap file there, to look at.
void SaveShot(HWND view, const std::string& name) {
    char folder[260] = {};
    ViewPicture p;
    if (::GetEnvironmentVariableA("KX_SHOTS", folder, sizeof folder) == 0) return;
    ::Sleep(1000);  // a window just shown paints first
    if (!p.Take(view)) return;
    p.SaveAs(std::string(folder) + "\\" + name + ".bmp");
}

// The menus' rows (the skin's dark blue-grey).
bool MenuPixel(uint32_t rgb) {
    return Near(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF), 33, 41, 57, 4);
}

// The top and left of a menu that came up above the point: the highest and leftmost run of new
// menu-row pixels at least a menu wide; false when none came.
bool NewMenuCorner(const ViewPicture& before, const ViewPicture& after, int cx, int cy, int& left, int& top) {
    if (before.width != after.width || before.height != after.height) return false;
    left = top = 1 << 30;
    for (int y = std::max(0, cy - 340); y < std::min(after.height, cy + 340); ++y) {
        int run = 0;
        for (int x = std::max(0, cx - 400); x < std::min(after.width, cx + 400); ++x) {
            run = MenuPixel(after.At(x, y)) && !MenuPixel(before.At(x, y)) ? run + 1 : 0;
            if (run == 110) {
                left = std::min(left, x - 109);
                top = std::min(top, y);
            }
        }
    }
    return top != 1 << 30;
}

std::wstring ItemText(HWND dialog, int id) {
    wchar_t text[256] = {};
    ::GetDlgItemTextW(dialog, id, text, 256);
    return text;
}

std::wstring ListRow(HWND list, int row) {
    const LRESULT length = ::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    if (length <= 0 || length > 1000) return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

// A visible box of the program other than `besides`.
struct OtherBoxSearch {
    DWORD pid;
    HWND besides;
    HWND found;
};
BOOL CALLBACK MatchOtherBox(HWND w, LPARAM l) {
    auto* s = reinterpret_cast<OtherBoxSearch*>(l);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(w, &pid);
    wchar_t kind[16] = {};
    ::GetClassNameW(w, kind, 16);
    if (pid != s->pid || w == s->besides || !::IsWindowVisible(w) || std::wstring(kind) != L"#32770")
        return TRUE;
    s->found = w;
    return FALSE;
}

// A visible box of the program that reads `text`.
struct TextBoxSearch {
    DWORD pid;
    const wchar_t* text;
    HWND found;
};
BOOL CALLBACK MatchTextBox(HWND w, LPARAM l) {
    auto* s = reinterpret_cast<TextBoxSearch*>(l);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(w, &pid);
    wchar_t kind[16] = {};
    ::GetClassNameW(w, kind, 16);
    if (pid != s->pid || !::IsWindowVisible(w) || std::wstring(kind) != L"#32770") return TRUE;
    wchar_t text[512] = {};
    ::GetDlgItemTextW(w, 0xFFFF, text, 512);
    if (std::wstring(text) != s->text) return TRUE;
    s->found = w;
    return FALSE;
}
BOOL CALLBACK ListBox(HWND w, LPARAM l) {
    DWORD pid = 0;
    ::GetWindowThreadProcessId(w, &pid);
    auto* s = reinterpret_cast<std::pair<DWORD, std::string>*>(l);
    wchar_t kind[16] = {};
    ::GetClassNameW(w, kind, 16);
    if (pid != s->first || !::IsWindowVisible(w) || std::wstring(kind) != L"#32770") return TRUE;
    wchar_t text[512] = {};
    ::GetDlgItemTextW(w, 0xFFFF, text, 512);
    char narrow[1024] = {};
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr);
    s->second += std::string("[") + narrow + "] ";
    return TRUE;
}
std::string BoxTexts(DWORD pid) {
    std::pair<DWORD, std::string> found{pid, {}};
    ::EnumWindows(&ListBox, reinterpret_cast<LPARAM>(&found));
    return found.second;
}
HWND BoxWithText(DWORD pid, const wchar_t* text) {
    TextBoxSearch search{pid, text, nullptr};
    ::EnumWindows(&MatchTextBox, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The skin's transfer animation somewhere in the picture: the two green lines of its logger's
// display, 18 and 24 pixels long, 5 rows apart.
bool ShowsTransferAnimation(const ViewPicture& p) {
    const auto green = [&](int x, int y) {
        const uint32_t c = p.At(x, y);
        return Near(RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF), 90, 230, 120, 8);
    };
    for (int y = 0; y + 5 < p.height; ++y)
        for (int x = 0; x + 24 < p.width; ++x) {
            if (!green(x, y) || (x > 0 && green(x - 1, y))) continue;
            bool lines = true;
            for (int i = 0; i < 18 && lines; ++i) lines = green(x + i, y) && green(x + i, y + 5);
            for (int i = 18; i < 24 && lines; ++i) lines = !green(x + i, y) && green(x + i, y + 5);
            if (lines) return true;
        }
    return false;
}

// The copied file in the folder once it is whole.
bool CopiedWhole(const std::filesystem::path& folder, const std::string& bytes) {
    std::error_code error;
    const std::filesystem::path file = folder / L"LONGRUN.QZV";
    return std::filesystem::file_size(file, error) == bytes.size() && !error && ReadText(file) == bytes;
}

TEST(FastTransferProgram, ALoggersFileCopiesToThePcByHighSpeedTransferWithItsProgressWindow) {
    struct Language {
        int code;
        const wchar_t* caption;
        const wchar_t* ended;
        const wchar_t* stopped;
    };
    for (const Language& language :
         {Language{2, L"High-speed Transfer", L"The transfer has ended.", L"The transfer was stopped."},
          Language{1, L"高速転送", L"転送が終了しました。", L"転送を停止しました。"}}) {
        SCOPED_TRACE(language.code == 2 ? "English" : "Japanese");
        CProgramFolderScope folders(L"kxfast");
        ASSERT_NO_FATAL_FAILURE(StartOnceAndClose());
        // A pause before each piece, so the transfer runs for some seconds.
        ASSERT_TRUE(SetSavedLanguage(
            folders.Ini(L"IniFile.cnd"), language.code, "  DebugParam  = FastTransWait 300"));
        std::string bytes(16384 * 40 + 321, '\0');
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 13 + i / 509);
        kx::test::CLoggerSim logger{kx::test::SimModel::KelmarPlus};
        logger.Logger()->SetLongFileListing(true);
        logger.Logger()->AddFile("\\SD1\\LONGRUN.QZV", bytes);
        kx::test::CSimFastTrans fast;
        fast.Attach(logger.Script());
        fast.AddFile("\\SD1\\LONGRUN.QZV", bytes);
        CSearchedLoggerSession session(logger, "KX-FAST");
        ASSERT_NO_FATAL_FAILURE(session.StartAndShowMeasurementScreen());
        const auto panel = [](int n) { return 8 + 88 * n + 40; };

        // The Data menu's row "logger data" (the logger's drive browser), the file picked there and
        // copied to the folder the folder browser offers; the transfer then runs.
        size_t mark = 0;
        const auto startTransfer = [&](const std::string& shot) {
            // The Data menu, its row "logger data": the logger's drive browser.
            HWND browser = nullptr;
            ASSERT_TRUE(kx::test::WaitFor(
                [&] {
                    AnswerBox(session.program);
                    ViewPicture before, after;
                    before.Take(session.view);
                    Click(session.view, panel(3), session.panelY);
                    int left = 0, top = 0;
                    if (!kx::test::WaitFor(
                            [&] {
                                return after.Take(session.view) &&
                                       NewMenuCorner(before, after, panel(3), session.panelY, left, top);
                            },
                            3s))
                        return false;
                    Click(session.view, left + 60, top + 12 + 24);
                    return kx::test::WaitFor(
                        [&] {
                            return (browser = FindDialogWith(session.program, IDC_FILE_MENU_TREE)) != nullptr;
                        },
                        10s);
                },
                90s));
            // The drive that lists the file: each drive of the tree in turn.
            const HWND tree = ::GetDlgItem(browser, IDC_FILE_MENU_TREE);
            const HWND list = ::GetDlgItem(browser, IDC_FILE_MENU_LIST);
            bool listed = false;
            ASSERT_TRUE(kx::test::WaitFor(
                [&] { return ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0) != 0; }, 30s));
            const auto root =
                reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
            for (auto drive = reinterpret_cast<HTREEITEM>(
                     ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(root)));
                 drive != nullptr && !listed;
                 drive = reinterpret_cast<HTREEITEM>(
                     ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(drive)))) {
                ::SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(drive));
                listed =
                    kx::test::WaitFor([&] { return ListRow(list, 0).rfind(L"LONGRUN.QZV", 0) == 0; }, 10s);
            }
            ASSERT_TRUE(listed) << LinesFrom(logger, 0);
            SaveShot(session.view, shot + "-browser");
            ::SendMessageW(list, LB_SETSEL, TRUE, 0);
            mark = logger.Script().Received().size();
            ::PostMessageW(browser, WM_COMMAND, MAKEWPARAM(IDC_FILE_MENU_TRANSFER, BN_CLICKED), 0);
            // The folder it goes to: the one the folder browser offers.
            HWND folderBox = nullptr;
            ASSERT_TRUE(kx::test::WaitFor(
                [&] {
                    OtherBoxSearch search{session.program.Id(), browser, nullptr};
                    ::EnumWindows(&MatchOtherBox, reinterpret_cast<LPARAM>(&search));
                    folderBox = search.found;
                    return folderBox != nullptr;
                },
                30s));
            ::Sleep(500);  // the browser's selection of the offered folder
            SaveShot(session.view, shot + "-folder");
            ::PostMessageW(folderBox, WM_COMMAND, IDOK, 0);

            ASSERT_TRUE(
                kx::test::WaitFor([&] { return LoggerGot(logger, {":FILE:TRANS:FASTOUTP"}, mark); }, 60s))
                << LinesFrom(logger, mark);
        };
        const std::string shot = std::to_string(language.code);
        ASSERT_NO_FATAL_FAILURE(startTransfer(shot));
        // The logger's window shows the transfer's animation while it runs.
        EXPECT_TRUE(kx::test::WaitFor(
            [&] {
                ViewPicture p;
                return p.Take(session.view) && ShowsTransferAnimation(p);
            },
            30s));
        SaveShot(session.view, shot + "-animation");

        // The panel's Start/Stop shows the transfer's progress window.
        HWND progress = nullptr;
        ASSERT_TRUE(kx::test::WaitFor(
            [&] {
                Click(session.view, panel(7), session.panelY);
                return kx::test::WaitFor(
                    [&] { return (progress = FindDialogWith(session.program, IDC_FAST_LIST)) != nullptr; },
                    5s);
            },
            30s));
        wchar_t caption[64] = {};
        ::GetWindowTextW(progress, caption, 64);
        EXPECT_EQ(std::wstring(caption), language.caption);
        SaveShot(session.view, std::to_string(language.code) + "-running");
        HoldForViewer();

        // The file on the PC in the folder the window names, byte for byte; the window says the
        // transfer ended.
        const std::filesystem::path folder = ItemText(progress, IDC_FAST_FOLDER);
        EXPECT_TRUE(kx::test::WaitFor([&] { return CopiedWhole(folder, bytes); }, 120s)) << folder.string();
        EXPECT_TRUE(
            kx::test::WaitFor([&] { return ItemText(progress, IDC_FAST_STATUS) == language.ended; }, 30s));
        EXPECT_TRUE(::IsWindowVisible(progress));
        SaveShot(session.view, std::to_string(language.code) + "-ended");
        HoldForViewer();
        // The click while the transfer ran started no recording.
        EXPECT_FALSE(LoggerGot(logger, {":MEAS:START", ":SYNC:READY"}, mark));
        ::PostMessageW(progress, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(
            kx::test::WaitFor([&] { return !::IsWindow(progress) || !::IsWindowVisible(progress); }, 30s));
        EXPECT_TRUE(kx::test::WaitFor(
            [&] {
                ViewPicture p;
                return p.Take(session.view) && !ShowsTransferAnimation(p);
            },
            30s));

        // A second copy, stopped in its window, which the panel's Start/Stop hides again at once: the
        // transfer ends unseen, and the user still gets the stop's box.
        ASSERT_NO_FATAL_FAILURE(startTransfer(shot + "-again"));
        HWND again = nullptr;
        ASSERT_TRUE(kx::test::WaitFor(
            [&] {
                Click(session.view, panel(7), session.panelY);
                return kx::test::WaitFor(
                    [&] { return (again = FindDialogWith(session.program, IDC_FAST_LIST)) != nullptr; }, 5s);
            },
            30s));
        ::PostMessageW(again, WM_COMMAND, MAKEWPARAM(IDC_FAST_STOP, BN_CLICKED), 0);
        Click(session.view, panel(7), session.panelY);
        HWND stoppedBox = nullptr;
        EXPECT_TRUE(kx::test::WaitFor(
            [&] {
                stoppedBox = BoxWithText(session.program.Id(), language.stopped);
                return stoppedBox != nullptr;
            },
            60s))
            << "boxes: " << BoxTexts(session.program.Id()) << "\n"
            << LinesFrom(logger, mark);
        SaveShot(session.view, shot + "-stopped");
        EXPECT_FALSE(::IsWindow(again) && ::IsWindowVisible(again));
        if (stoppedBox) ::PostMessageW(stoppedBox, WM_COMMAND, IDOK, 0);

        DWORD code = 99;
        CloseAndWait(session.program, session.window, code);
        EXPECT_EQ(code, 0u);
        std::error_code error;
        std::filesystem::remove(folder / L"LONGRUN.QZV", error);
    }
}

}  // namespace
