// The data-file dialogs as real windows under Wine: the conversion dialog converts a recording of
// the simulated logger to CSV from its Execute button (the file appears under its final name only,
// one line per record), and the CSV output settings page changes the program's decimal mark at
// the click of its radio button.
#include <windows.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/demo/DemoRecording.h"
#include "app/startup/Startup.h"
#include "core/hub/AppSettings.h"
#include "core/hub/DataEx.h"
#include "core/util/ProgramFolders.h"
#include "datafiles/convert/DlgConvert.h"
#include "datafiles/export/CsvConfig.h"
#include "datafiles/win/DataFileDialogs.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WaitFor.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

struct ThreadDialogSearch {
    HWND found = nullptr;
};

BOOL CALLBACK MatchThreadDialog(HWND w, LPARAM l) {
    wchar_t kind[16] = {};
    ::GetClassNameW(w, kind, 16);
    if (std::wstring(kind) != L"#32770" || !::IsWindowVisible(w)) return TRUE;
    reinterpret_cast<ThreadDialogSearch*>(l)->found = w;
    return FALSE;
}

// The visible dialog of the thread; null when none came.
HWND WaitDialogOf(DWORD thread) {
    ThreadDialogSearch search;
    WaitFor(
        [&] {
            ::EnumThreadWindows(thread, &MatchThreadDialog, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        30s);
    return search.found;
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) files.push_back(item.path());
    return files;
}

TEST(DataFileDialogs, TheConversionDialogWritesTheRecordingAsCsvFromItsExecuteButton) {
    UniqueTempFolder folder("kx-convert-dialog");
    const std::filesystem::path out = folder.Path() / "out";
    std::filesystem::create_directories(out);
    const std::wstring source = folder.File("Run 1.QZV").wstring();
    SetSpecialFolderOverride(kCsidlPersonal, folder.Path().wstring());
    ProgramStartup startup;
    ASSERT_EQ(demo::MakeDemoRecording(source, 1200), L"");

    const DWORD ui = ::GetCurrentThreadId();
    std::atomic<bool> written{false};
    std::vector<std::wstring> messages;
    DataFileDialogServices services;
    services.message = [&](const std::wstring& text, bool) {
        messages.push_back(text);
        return true;
    };
    std::thread user([&] {
        const HWND dialog = WaitDialogOf(ui);
        if (dialog == nullptr) return;
        ::SendDlgItemMessageW(
            dialog, kIdConvFolder, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(out.wstring().c_str()));
        ::SendDlgItemMessageW(dialog, kIdConvFormat, CB_SETCURSEL, 1, 0);  // CSV
        ::PostMessageW(dialog,
                       WM_COMMAND,
                       MAKEWPARAM(kIdConvFormat, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, kIdConvFormat)));
        ::PostMessageW(dialog,
                       WM_COMMAND,
                       MAKEWPARAM(kIdConvExecute, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, kIdConvExecute)));
        written = WaitFor(
            [&] {
                for (const auto& f : FilesIn(out))
                    if (f.extension() == L".CSV" || f.extension() == L".csv") return true;
                return false;
            },
            120s);
        ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    const INT_PTR result = RunConvertDialog(nullptr, services, 1, out.wstring(), 0, {source});
    user.join();
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_TRUE(written);
    // Only the finished file, under its final name; one line per record after the header.
    const std::vector<std::filesystem::path> files = FilesIn(out);
    ASSERT_EQ(files.size(), 1u);
    std::ifstream in(files[0], std::ios::binary);
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    EXPECT_GE(lines, 1200);
    EXPECT_TRUE(messages.empty());
    SetSpecialFolderOverride(kCsidlPersonal, L"");
}

TEST(DataFileDialogs, TheCsvSettingsPageTakesTheDecimalMarkAtTheClick) {
    AppSettingsRecord record;
    const int before = g_nDecimalMark.load();
    g_nDecimalMark = 1;
    record.DecimalMark = 1;
    const DWORD ui = ::GetCurrentThreadId();
    std::atomic<int> seen{0};
    std::thread user([&] {
        const HWND dialog = WaitDialogOf(ui);
        if (dialog == nullptr) return;
        ::SendDlgItemMessageW(dialog, kIdCsvDecimalComma, BM_CLICK, 0, 0);
        seen = g_nDecimalMark.load();
        ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    DataFileDialogServices services;
    const INT_PTR result = RunCsvConfigDialog(nullptr, services, &record);
    user.join();
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(seen.load(), 2);
    EXPECT_EQ(record.DecimalMark, 2);
    g_nDecimalMark = before;
}

}  // namespace
}  // namespace kx::test
