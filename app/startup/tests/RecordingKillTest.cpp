// A recording process of the program's own data files, ended hard (SIGKILL natively,
// TerminateProcess under Wine), leaves its file readable through its header up to its last block.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

#include "app/startup/tests/RecordingRig.h"
#include "fileheader/FileHeaderEx.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WaitFor.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

int64_t HeaderCount(const std::filesystem::path& path) {
    // The child patches the header as it goes: a read that fails counts as nothing yet.
    CSettingParam* settings = CreateSettingParamFromFile(path.wstring(), 0, nullptr);
    if (!settings) return -1;
    const int64_t counts = settings->GetRecord()->counts;
    CSettingParam::DeleteFactory(settings);
    return counts;
}

#ifdef _WIN32
class Child {
public:
    explicit Child(const std::filesystem::path& file) {
        wchar_t self[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, self, MAX_PATH);
        const std::filesystem::path program =
            std::filesystem::path(self).parent_path() / L"startup_recording_kill_child.exe";
        std::wstring command = L"\"" + program.wstring() + L"\" \"" + file.wstring() + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        m_started = ::CreateProcessW(nullptr,
                                     command.data(),
                                     nullptr,
                                     nullptr,
                                     FALSE,
                                     0,
                                     nullptr,
                                     nullptr,
                                     &startup,
                                     &m_process) != FALSE;
    }
    ~Child() {
        if (!m_started) return;
        Kill();
        ::CloseHandle(m_process.hThread);
        ::CloseHandle(m_process.hProcess);
    }
    bool Started() const { return m_started; }
    bool Running() const { return ::WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT; }
    bool Kill() {
        ::TerminateProcess(m_process.hProcess, 9);
        return ::WaitForSingleObject(m_process.hProcess, 30000) == WAIT_OBJECT_0;
    }

private:
    bool m_started = false;
    PROCESS_INFORMATION m_process{};
};
#else
class Child {
public:
    explicit Child(const std::filesystem::path& file) {
        // The child lies beside this program (both are built in this folder).
        std::string program =
            (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "startup_recording_kill_child")
                .string();
        std::string argument = file.string();
        char* args[] = {program.data(), argument.data(), nullptr};
        m_started = posix_spawn(&m_pid, program.c_str(), nullptr, nullptr, args, environ) == 0;
    }
    ~Child() {
        if (m_started && !m_reaped) Kill();
    }
    bool Started() const { return m_started; }
    bool Running() { return waitpid(m_pid, &m_status, WNOHANG) == 0; }
    bool Kill() {
        kill(m_pid, SIGKILL);
        m_reaped = waitpid(m_pid, &m_status, 0) == m_pid;
        return m_reaped && WIFSIGNALED(m_status);
    }

private:
    bool m_started = false;
    bool m_reaped = false;
    pid_t m_pid = 0;
    int m_status = 0;
};
#endif

TEST(RecordingKill, KilledRecordingReadsBackThroughItsHeaderToItsLastBlock) {
    const std::filesystem::path folder = MakeTempFolder("e2e_kill");
    const std::filesystem::path file = folder / "killed.QZV";
    {
        Child child(file);
        ASSERT_TRUE(child.Started());
        const bool grew = WaitFor([&] { return HeaderCount(file) >= 3000 || !child.Running(); }, 120s);
        ASSERT_TRUE(grew);
        ASSERT_TRUE(child.Running()) << "the recording process ended by itself";
        ASSERT_TRUE(child.Kill());
    }
    ReadBack got;
    ASSERT_TRUE(ReadBackAsSent(file, -1, &got));
    EXPECT_GE(got.headerCount, 3000);
    EXPECT_GE(got.records, got.headerCount);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace kx::test
