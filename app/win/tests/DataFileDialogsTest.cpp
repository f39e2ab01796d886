// The data-file dialogs as real windows under Wine: the conversion dialog converts a recording of
// the simulated logger to CSV from its Execute button (the file appears under its final name only,
// one line per record), the CSV output settings page changes the program's decimal mark at the
// click of its radio button, and the drive browser lists a simulated logger's drive and gives the
// file chosen in its list.
//
// The command rig first: windows.h defines GetFreeSpace, a member name of the command layer.
#include "commands/tests/CommandRig.h"

#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "app/demo/DemoRecording.h"
#include "app/startup/Startup.h"
#include "core/hub/AppSettings.h"
#include "core/hub/DataEx.h"
#include "core/util/ProgramFolders.h"
#include "datafiles/convert/ConvertEx.h"
#include "datafiles/convert/DlgConvert.h"
#include "datafiles/export/CsvConfig.h"
#include "datafiles/win/DataFileDialogResources.h"
#include "datafiles/win/DataFileDialogs.h"
#include "fileheader/FileHeaderEx.h"
#include "settings/SettingParam.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WaitFor.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

// Carries the result out of the EnumThreadWindows callback, which is a plain function and can
// reach the caller's data only through its LPARAM. A null handle means that no dialog has matched
// yet.
struct ThreadDialogSearch {
    HWND found = nullptr;
};

// Returning TRUE lets the enumeration go on to the next window, FALSE ends it, so the first match
// is the one kept.
BOOL CALLBACK MatchThreadDialog(HWND w, LPARAM l) {
    wchar_t kind[16] = {};
    ::GetClassNameW(w, kind, 16);
    // "#32770" is the window class the system gives its dialogs. A dialog that exists but is not
    // visible yet is passed over, and a later poll can still pick it up.
    if (std::wstring(kind) != L"#32770" || !::IsWindowVisible(w)) return TRUE;
    reinterpret_cast<ThreadDialogSearch*>(l)->found = w;
    return FALSE;
}

// The visible dialog of the thread; null when none came.
HWND WaitDialogOf(DWORD thread) {
    // Declared outside the poll so that a handle found in one round is still there after WaitFor
    // returns; with no match in 30 s it stays null, and callers test for that.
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
    // With the error_code overload a folder that cannot be opened gives an empty list instead of
    // an exception, which on the helper thread would end the whole process.
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) files.push_back(item.path());
    return files;
}

// The test thread runs the dialog and a helper thread plays the user. The output folder is also
// the proof: it is polled while the dialog is up and read again once it has closed.
TEST(DataFileDialogs, TheConversionDialogWritesTheRecordingAsCsvFromItsExecuteButton) {
    UniqueTempFolder folder("kx-convert-dialog");
    const std::filesystem::path out = folder.Path() / "out";
    std::filesystem::create_directories(out);
    const std::wstring source = folder.File("Run 1.QZV").wstring();
    SetSpecialFolderOverride(kCsidlPersonal, folder.Path().wstring());
    ProgramStartup startup;
    ASSERT_EQ(demo::MakeDemoRecording(source, 1200), L"");

    // Taken here because inside the lambda GetCurrentThreadId would give the helper's own id, and
    // the dialog belongs to this thread.
    const DWORD ui = ::GetCurrentThreadId();
    std::atomic<bool> written{false};
    std::vector<std::wstring> messages;
    DataFileDialogServices services;
    // Texts are collected and nothing is shown, so a message cannot leave the run waiting for
    // somebody to answer it.
    services.message = [&](const std::wstring& text, bool) {
        messages.push_back(text);
        return true;
    };
    // RunConvertDialog holds the test thread until the dialog ends, so the controls are worked
    // from a second thread. CB_SETCURSEL raises no CBN_SELCHANGE by itself, which is why that
    // notification is posted separately. Messages posted from one thread to one window keep their
    // order, so the format change is handled before the Execute click.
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
        // Whatever the outcome, the Cancel after this wait is posted, so a conversion that never
        // finishes shows up as a false result rather than as a dialog that stays open.
        written = WaitFor(
            [&] {
                // Done when the final name holds the output and its work file ("name.partN.CSV")
                // has gone into it: the final name may be taken, empty, before.
                bool final = false;
                for (const auto& f : FilesIn(out)) {
                    // stem() drops just the last extension: "Run 1.part1.CSV" gives "Run 1.part1",
                    // which contains ".part", so the whole poll counts as not done even if a
                    // finished file lies beside it.
                    if (f.stem().wstring().find(L".part") != std::wstring::npos) return false;
                    std::error_code error;
                    // The path comparison is case-sensitive here, hence both spellings of the
                    // extension.
                    if ((f.extension() == L".CSV" || f.extension() == L".csv") &&
                        std::filesystem::file_size(f, error) > 0)
                        final = true;
                }
                return final;
            },
            120s);
        ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    const INT_PTR result = RunConvertDialog(nullptr, services, 1, out.wstring(), 0, {source});
    // Joined before the first assertion that can leave the function: destroying a thread that is
    // still joinable would terminate the program. After the join, the locals the lambda captured
    // by reference have no other user.
    user.join();
    // Cancel is the expected answer even after a good conversion, because the helper closes the
    // dialog that way once the file is there.
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_TRUE(written);
    // Only the finished file, under its final name; one line per record after the header.
    const std::vector<std::filesystem::path> files = FilesIn(out);
    ASSERT_EQ(files.size(), 1u);
    std::ifstream in(files[0], std::ios::binary);
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    // Header lines are counted too, so 1200 records give more than 1200 lines; the lower bound
    // keeps the check independent of the header's length.
    EXPECT_GE(lines, 1200);
    EXPECT_TRUE(messages.empty());
    SetSpecialFolderOverride(kCsidlPersonal, L"");
}

// A logger's memory holding a recording, as the conversion reads it (the program reads it through
// the logger's link, tested natively against the simulated logger).
struct RecordingInMemory : IDeviceRecordSource {
    // The bytes given must start at the first record, without the file's header, so that record n
    // begins at n * bytes. The record size is a divisor below and must be above zero.
    RecordingInMemory(const std::string& records, int bytes) : stored(records), recordBytes(bytes) {}
    bool ReadDeviceReview(int64_t first, int& count, std::vector<uint8_t>& out) override {
        // Whole records only: 1010 bytes at 40 bytes a record count as 25, and the 10 left over
        // are not served.
        const int64_t held = static_cast<int64_t>(stored.size()) / recordBytes;
        // count is the number wanted on entry and the number delivered on return. With 900 records
        // held, a request for 50 from record 880 comes back as 20, and one from record 900 as 0
        // with an empty buffer, still reported as success.
        count = static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(count, held - first)));
        out.assign(stored.begin() + first * recordBytes, stored.begin() + (first + count) * recordBytes);
        return true;
    }
    std::string stored;
    int recordBytes;
};

// The unit starts as waiting and gets its settings and record source from the poll function only
// when the test allows it. That lets the test look at Execute in both states, then compare the
// converted records byte by byte with the recording they came from.
TEST(DataFileDialogs, TheConversionDialogWaitsForTheLoggersFileThenConvertsItFromExecute) {
    UniqueTempFolder folder("kx-convert-unit");
    const std::filesystem::path out = folder.Path() / "out";
    std::filesystem::create_directories(out);
    const std::wstring source = folder.File("Run 1.QZV").wstring();
    SetSpecialFolderOverride(kCsidlPersonal, folder.Path().wstring());
    ProgramStartup startup;
    ASSERT_EQ(demo::MakeDemoRecording(source, 900), L"");
    std::shared_ptr<CSettingParam> settings(CreateSettingParamFromFile(source, 0), SettingsDeleter());
    ASSERT_TRUE(settings);
    std::string file;
    {
        std::ifstream in(std::filesystem::path(source), std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The header's length comes from the parsed recording itself; it is the point where the file's
    // bytes are split into header and records.
    const size_t header = static_cast<size_t>(settings->GetRecord()->headerSize);
    auto memory =
        std::make_shared<RecordingInMemory>(file.substr(header), settings->GetRecord()->recordBytes);

    ConvertDialogUnits units;
    stConvertUnit unit;
    unit.source = L"\\SD1\\RUN1.QZV";
    unit.waiting = true;
    // The braces copy the unit, so its fields have to be set before this line.
    units.units = {unit};
    units.targetName = L"Convert_No1_unit.QZV";
    std::atomic<bool> answer{false};
    std::atomic<int> polls{0};
    units.poll = [&](int, stConvertUnit& u) {
        // Counted before the answer is looked at, so a count above zero proves the dialog has
        // asked at least once, including when it was told to wait.
        ++polls;
        if (!answer) return 0;
        u.settings = settings;
        u.device = memory;
        return 1;
    };
    const DWORD ui = ::GetCurrentThreadId();
    std::atomic<bool> disabledWhileWaiting{false}, written{false};
    DataFileDialogServices services;
    std::thread user([&] {
        const HWND dialog = WaitDialogOf(ui);
        if (dialog == nullptr) return;
        const HWND execute = ::GetDlgItem(dialog, kIdConvExecute);
        WaitFor([&] { return polls.load() > 0; }, 30s);
        // Read after the first poll and before the answer is released. In the other order the
        // button might already be enabled and the check would prove nothing.
        disabledWhileWaiting = !::IsWindowEnabled(execute);
        answer = true;  // the file's header has arrived
        if (WaitFor([&] { return ::IsWindowEnabled(execute) != FALSE; }, 30s)) {
            ::SendDlgItemMessageW(
                dialog, kIdConvFolder, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(out.wstring().c_str()));
            ::PostMessageW(dialog,
                           WM_COMMAND,
                           MAKEWPARAM(kIdConvExecute, BN_CLICKED),
                           reinterpret_cast<LPARAM>(execute));
            written = WaitFor(
                [&] {
                    const auto files = FilesIn(out);
                    std::error_code error;
                    // The count is tested first, so files[0] is never taken from an empty list. A
                    // second file in the folder, such as a work file, also keeps the wait going.
                    return files.size() == 1 && files[0].filename() == L"Convert_No1_unit.QZV" &&
                           std::filesystem::file_size(files[0], error) >= file.size();
                },
                120s);
        }
        ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    // No source paths are given here; the work comes from the units, which live on this stack
    // frame until the dialog has returned.
    const INT_PTR result = RunConvertDialog(nullptr, services, 1, out.wstring(), 0, {}, &units);
    user.join();
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(disabledWhileWaiting);
    ASSERT_TRUE(written);
    // The records as the logger's memory holds them, under a header of their own.
    std::shared_ptr<CSettingParam> converted(
        CreateSettingParamFromFile((out / "Convert_No1_unit.QZV").wstring(), 0), SettingsDeleter());
    ASSERT_TRUE(converted);
    std::string bytes;
    {
        std::ifstream in(out / "Convert_No1_unit.QZV", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Each file is cut at its own header size, as the two headers may differ in length. Comparing
    // inside EXPECT_TRUE keeps a mismatch from printing the binary contents.
    EXPECT_TRUE(bytes.substr(static_cast<size_t>(converted->GetRecord()->headerSize)) == file.substr(header));
    SetSpecialFolderOverride(kCsidlPersonal, L"");
}

TEST(DataFileDialogs, TheCsvSettingsPageTakesTheDecimalMarkAtTheClick) {
    AppSettingsRecord record;
    // The decimal mark is a process-wide value, so it is saved here and put back at the end for
    // the tests that run later in this process.
    const int before = g_nDecimalMark.load();
    g_nDecimalMark = 1;
    record.DecimalMark = 1;
    const DWORD ui = ::GetCurrentThreadId();
    std::atomic<int> seen{0};
    std::thread user([&] {
        const HWND dialog = WaitDialogOf(ui);
        if (dialog == nullptr) return;
        ::SendDlgItemMessageW(dialog, kIdCsvDecimalComma, BM_CLICK, 0, 0);
        // BM_CLICK was sent, not posted, so the click has been handled by now, while OK has not
        // been posted yet. A 2 here therefore shows that the change came from the click and not
        // from closing the page.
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

// One file lies at the drive's root and one in a folder below it, so the row count tells whether
// the list keeps to the selected level.
TEST(DataFileDialogs, TheDriveBrowserListsTheLoggersDriveAndGivesTheChosenFile) {
    CommandRig rig;
    rig.Logger().SetLongFileListing(true);
    rig.Logger().AddFile("\\SD1\\C.QZV", "ccc");
    rig.Logger().AddFile("\\SD1\\LOG\\A.QZV", "aaaa");
    const DWORD ui = ::GetCurrentThreadId();
    std::atomic<int> rows{0};
    std::thread user([&] {
        const HWND dialog = WaitDialogOf(ui);
        if (dialog == nullptr) return;
        const HWND tree = ::GetDlgItem(dialog, IDC_FILE_MENU_TREE);
        const HWND list = ::GetDlgItem(dialog, IDC_FILE_MENU_LIST);
        // The drive "SD1" under the root: its files become the list's rows.
        HTREEITEM drive = nullptr;
        WaitFor(
            [&] {
                // The walk starts again from the root in each poll, since the drive's entry may be
                // added after the dialog appears. Without a root the child stays null and the loop
                // is skipped.
                const auto root =
                    reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
                auto item = root ? reinterpret_cast<HTREEITEM>(::SendMessageW(
                                       tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(root)))
                                 : nullptr;
                for (; item != nullptr && drive == nullptr;
                     item = reinterpret_cast<HTREEITEM>(
                         ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
                    wchar_t text[64] = {};
                    TVITEMW query{};
                    query.mask = TVIF_TEXT;
                    query.hItem = item;
                    query.pszText = text;
                    query.cchTextMax = 64;
                    ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query));
                    // A search within the label, so text around the drive's name does not matter.
                    if (std::wstring(text).find(L"SD1") != std::wstring::npos) drive = item;
                }
                return drive != nullptr;
            },
            30s);
        // Without the drive there is nothing to choose; cancelling lets the test thread return,
        // and the row count left at 0 fails the test.
        if (drive == nullptr) {
            ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        ::SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(drive));
        WaitFor(
            [&] {
                wchar_t text[128] = {};
                // LB_GETTEXT for row 0 needs a row to exist, so an empty list just means another
                // poll.
                if (::SendMessageW(list, LB_GETCOUNT, 0, 0) < 1) return false;
                ::SendMessageW(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
                // The name's column, before the size and time.
                return std::wstring(text).rfind(L"C.QZV\t", 0) == 0;
            },
            30s);
        // Counted before Select is pressed, because the list is destroyed with its dialog.
        // LB_SETSEL, which follows, applies to multiple-selection list boxes.
        rows = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
        ::SendMessageW(list, LB_SETSEL, TRUE, 0);
        ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_FILE_MENU_SELECT, BN_CLICKED), 0);
        // A dialog that stays (a refusal) is closed, so the test ends and reports it.
        if (!WaitFor([&] { return !::IsWindow(dialog); }, 30s))
            ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    std::wstring result;
    std::vector<std::wstring> messages;
    DataFileDialogServices services;
    services.text = [](int id) { return L"text " + std::to_wstring(id); };
    services.message = [&](const std::wstring& text, bool) {
        messages.push_back(text);
        return true;
    };
    const INT_PTR answer = RunFileMenuDialog(nullptr, services, rig.command.get(), 3, result);
    user.join();
    EXPECT_EQ(answer, IDOK);
    // Any message the dialog raised becomes a failure carrying its text, without stopping the
    // checks after it.
    for (const std::wstring& m : messages) ADD_FAILURE() << std::string(m.begin(), m.end());
    // Only C.QZV is expected; A.QZV lies in the LOG folder and would make it 2.
    EXPECT_EQ(rows.load(), 1);
    EXPECT_NE(result.find(L"C.QZV"), std::wstring::npos) << std::string(result.begin(), result.end());
}

}  // namespace
}  // namespace kx::test
