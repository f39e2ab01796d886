// Under Wine: a recording process ended with TerminateProcess leaves its data file readable up to
// the last block written.
#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "connections/tmpfiles/tests/TmpFileRig.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WaitFor.h"

namespace {

using namespace kx::test;
using namespace std::chrono_literals;

// Runs the recording program that lies beside the test executable, terminates it once the header
// of its data file counts 3000 records, and compares every counted record with the data the rig
// made.
std::wstring ChildProgram() {
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    return (std::filesystem::path(self).parent_path() / L"tmpfiles_kill_child.exe").wstring();
}

TEST(TmpFileKillWin32, TerminatedRecordingReadsBackToItsLastBlock) {
    const std::filesystem::path folder = MakeTempFolder("tmpfiles_kill");
    const std::filesystem::path file = folder / "killed.QZV";
    // Both paths are quoted so that a space in a folder name does not split an argument. The
    // string is a local copy because CreateProcessW may write into the command line it gets.
    std::wstring command = L"\"" + ChildProgram() + L"\" \"" + file.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessW(
        nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    // Asserted only after the child has ended and its handles are closed. TerminateProcess returns
    // before the process is gone, hence the wait on its handle.
    const bool grew = WaitFor([&] { return ReadRigFile(file, kRigColumns).headerCount >= 3000; }, 60s);
    ::TerminateProcess(process.hProcess, 9);
    ::WaitForSingleObject(process.hProcess, 30000);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    ASSERT_TRUE(grew);

    const RigFile read = ReadRigFile(file, kRigColumns);
    ASSERT_GE(read.headerCount, 3000);
    ASSERT_GE(read.Records(kRigColumns), read.headerCount);
    ASSERT_EQ(FirstRecordNotAsMade(read, read.headerCount), -1);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
