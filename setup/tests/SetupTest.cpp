#include "platform/ProgramFolder.h"
#include "setup/Launcher.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WaitFor.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

using namespace kx;

namespace {

// A temp folder of the test's own, as a path with a trailing backslash.
struct SetupFolder {
    kx::test::UniqueTempFolder folder{"kxsetup"};
    // Built from folder, so it must stay declared after it: members are initialized in declaration
    // order.
    std::wstring path = folder.Path().wstring() + L"\\";
};

struct Box {
    std::wstring caption;
    std::wstring text;
};

// Handed to the window callback through its LPARAM. The seen set outlives a single enumeration,
// because a confirmed box may still be visible at the next poll and would otherwise be recorded
// twice.
struct BoxCloser {
    DWORD pid;
    std::vector<Box>* boxes;
    std::set<HWND>* seen;
};

BOOL CALLBACK CloseBoxesOf(HWND hwnd, LPARAM param) {
    auto* closer = reinterpret_cast<BoxCloser*>(param);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    // Returning TRUE means "go on with the next window", so skipped windows do not end the
    // enumeration.
    if (pid != closer->pid || !::IsWindowVisible(hwnd) || closer->seen->count(hwnd)) return TRUE;
    wchar_t cls[64] = {};
    ::GetClassNameW(hwnd, cls, 64);
    // The system's window class for dialogs, which message boxes use.
    if (std::wstring(cls) != L"#32770") return TRUE;
    closer->seen->insert(hwnd);
    wchar_t caption[256] = {}, text[1024] = {};
    ::GetWindowTextW(hwnd, caption, 256);
    ::GetDlgItemTextW(hwnd, 0xFFFF, text, 1024);
    // Caption and text are read before the box is told to close, after which they would be gone.
    closer->boxes->push_back({caption, text});
    ::PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
    return TRUE;
}

// Runs Setup.exe in the folder, answering every message box it shows.
DWORD RunSetupIn(const std::wstring& folder, std::vector<Box>& boxes) {
    const std::wstring exe = folder + L"Setup.exe";
    EXPECT_TRUE(::CopyFileW((kx::GetProgramFolder() + L"Setup.exe").c_str(), exe.c_str(), FALSE));
    // Quoted because the temp path may contain spaces, and kept in a writable string because
    // CreateProcessW may change it.
    std::wstring cmd = L"\"" + exe + L"\"";
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessW(
            nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi)) {
        ADD_FAILURE() << "Setup.exe did not start: " << ::GetLastError();
        return 0xFFFFFFFF;
    }
    std::set<HWND> seen;
    BoxCloser closer{pi.dwProcessId, &boxes, &seen};
    // Each poll answers the open boxes first and then looks at the process without waiting.
    const bool ended = kx::test::WaitFor([&] {
        ::EnumWindows(CloseBoxesOf, reinterpret_cast<LPARAM>(&closer));
        return ::WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0;
    });
    if (!ended) {
        ::TerminateProcess(pi.hProcess, 99);
        ADD_FAILURE() << "Setup.exe did not end";
    }
    DWORD code = 0;
    ::GetExitCodeProcess(pi.hProcess, &code);
    ::CloseHandle(pi.hProcess);
    ::CloseHandle(pi.hThread);
    return code;
}

std::wstring ReadRecord(const std::wstring& path) {
    std::wstring text;
    FILE* f = ::_wfopen(path.c_str(), L"rb");
    // A missing record gives an empty text, so the comparison in the test fails instead of the
    // reader.
    if (f == nullptr) return text;
    wchar_t buffer[512];
    const std::size_t n = std::fread(buffer, sizeof(wchar_t), 512, f);
    std::fclose(f);
    return std::wstring(buffer, n);
}

}  // namespace

TEST(Setup, WidthOfWindowsFromTheWow64Export) {
    struct Case {
        Wow64Probe probe;
        bool expect64;
    } cases[] = {
        {{false, false, 0}, false},   // no export: 32-bit Windows
        {{true, true, 0}, true},      // the call works
        {{true, false, 120}, false},  // ERROR_CALL_NOT_IMPLEMENTED
        {{true, false, 5}, true},     // any other failure still means the export is real
    };
    for (const auto& c : cases) EXPECT_EQ(IsWindows64(c.probe), c.expect64);
    EXPECT_STREQ(InstallerPath(true), L"x64\\dpinst.exe");
    EXPECT_STREQ(InstallerPath(false), L"x86\\dpinst.exe");
}

TEST(Setup, StartsTheMatchingInstallerAndWaitsForIt) {
    SetupFolder dir;
    const std::wstring standin = kx::GetProgramFolder() + L"standin\\dpinst.exe";
    // Both widths are present, so a launcher that picks the wrong one still starts something and
    // is caught by the recorded command line.
    for (const wchar_t* sub : {L"x86", L"x64"}) {
        ::CreateDirectoryW((dir.path + sub).c_str(), nullptr);
        ASSERT_TRUE(::CopyFileW(standin.c_str(), (dir.path + sub + L"\\dpinst.exe").c_str(), FALSE));
    }
    std::vector<Box> boxes;
    EXPECT_EQ(RunSetupIn(dir.path, boxes), 0u);  // the installer's own exit code 7 is not passed on
    EXPECT_TRUE(boxes.empty());
    // The record exists only because the launcher waited for the installer to end.
    const std::wstring record = ReadRecord(dir.path + L"dpinst-ran.txt");
    const std::wstring expected = std::wstring(InstallerPath(IsWindows64())) + L"\n";
    EXPECT_EQ(record.substr(0, expected.size()), expected);  // the relative path is the whole command line
    // The current folder is reported without a trailing backslash, so it is taken off here.
    EXPECT_NE(record.find(dir.path.substr(0, dir.path.size() - 1)),
              std::wstring::npos);  // ran in Setup's folder
}

TEST(Setup, MissingInstallerIsReportedAndEndsWithAFailureCode) {
    SetupFolder dir;
    std::vector<Box> boxes;
    EXPECT_EQ(RunSetupIn(dir.path, boxes), static_cast<DWORD>(kExitNotStarted));
    // First the system's text for the error, then the plain statement. Of the first only the
    // beginning is compared, since the system's wording depends on its language.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, L"ERROR");
    const std::wstring head = L"ERROR: CreateProcess(): 0x";
    EXPECT_EQ(boxes[0].text.substr(0, head.size()), head);
    EXPECT_EQ(boxes[1].caption, L"ERROR");
    EXPECT_EQ(boxes[1].text, L"No process created");
}
