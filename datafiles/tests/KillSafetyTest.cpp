// A writer killed hard: every record of every Write that returned is in the
// file, and a reader whose header count was never patched finds them all.
// The writer is a second process (forked, or this program started again on
// Windows) that tells its progress through a small file after each Write.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "core/util/FileIo.h"
#include "core/util/tests/TempFiles.h"
#include "datafiles/tests/DataFileFixtures.h"
#include "tests/common/WaitFor.h"

namespace kx::test {
namespace {

constexpr int kBlock = 50;
constexpr const char* kChildVariable = "KX_DATAFILES_KILL_CHILD";

std::vector<Column> Columns() {
    return {{kDataMark, 2}, {kDataPulse, 4, 1, 0, 0}, {kDataMark, 2}};
}

std::wstring ProgressPath(const std::wstring& path) {
    return path + L".progress";
}

// Blocks whose Write returned, as the writer last told; 0 before it told.
int ReadProgress(const std::wstring& path) {
    std::string text;
    if (!ReadWholeFile(ProgressPath(path), text)) return 0;
    return std::atoi(text.c_str());
}

// The writer: appends blocks until it is killed.
void WriteUntilKilled(const std::wstring& path) {
    ParamPtr s = MakeColumnSettings(4, Columns());
    s->GetRecord()->headerSize = 64;
    CDataFileEx writer;
    if (writer.Open(path, 0, s.get()) != 1) std::exit(2);
    for (int block = 0;; ++block) {
        std::vector<int32_t> values;
        for (int k = block * kBlock; k < (block + 1) * kBlock; ++k)
            for (int i = 0; i < 3; ++i) values.push_back(Value(k, i));
        int count = kBlock;
        if (writer.Write(values.data(), nullptr, count, 1) != 1) std::exit(3);
        // Told through a new file put in place, so the reader never sees half a number.
        const std::wstring progress = ProgressPath(path);
        {
            std::ofstream out(ToFsPath(progress + L".new"), std::ios::trunc);
            out << block + 1;
        }
        ReplaceFileWith(progress + L".new", progress);
    }
}

// Run only as the child of the test below (the variable names its file).
TEST(KillSafety, DISABLED_ChildWriter) {
    const char* path = std::getenv(kChildVariable);
    if (path == nullptr) GTEST_SKIP();
    const std::string text(path);
    WriteUntilKilled(std::wstring(text.begin(), text.end()));
}

class CChildWriter {
public:
    explicit CChildWriter(const std::wstring& path) {
#ifdef _WIN32
        const std::string narrow(path.begin(), path.end());
        ::SetEnvironmentVariableA(kChildVariable, narrow.c_str());
        wchar_t exe[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
        std::wstring command =
            L"\"" + std::wstring(exe) +
            L"\" --gtest_filter=KillSafety.DISABLED_ChildWriter --gtest_also_run_disabled_tests";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        m_started =
            ::CreateProcessW(
                exe, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &m_process) !=
            FALSE;
        ::SetEnvironmentVariableA(kChildVariable, nullptr);
#else
        m_pid = fork();
        if (m_pid == 0) {
            WriteUntilKilled(path);
            _exit(0);
        }
        m_started = m_pid > 0;
#endif
    }
    ~CChildWriter() {
        Kill();
    }
    CChildWriter(const CChildWriter&) = delete;
    CChildWriter& operator=(const CChildWriter&) = delete;
    bool Started() const {
        return m_started;
    }
    // Ends it at once, as a crash or the task manager would; true when it was killed.
    bool Kill() {
        if (!m_started) return false;
        m_started = false;
#ifdef _WIN32
        ::TerminateProcess(m_process.hProcess, 9);
        const bool ended = ::WaitForSingleObject(m_process.hProcess, 30000) == WAIT_OBJECT_0;
        ::CloseHandle(m_process.hThread);
        ::CloseHandle(m_process.hProcess);
        return ended;
#else
        kill(m_pid, SIGKILL);
        int status = 0;
        return waitpid(m_pid, &status, 0) == m_pid && WIFSIGNALED(status);
#endif
    }

private:
    bool m_started = false;
#ifdef _WIN32
    PROCESS_INFORMATION m_process{};
#else
    pid_t m_pid = -1;
#endif
};

TEST(KillSafety, RecordsOfEveryReturnedWriteSurviveAHardKill) {
    TempFolder temp;
    const std::wstring path = temp.File(L"killed.QZV");
    WriteStandInHeader(path, 64);
    int reported = 0;
    {
        CChildWriter child(path);
        ASSERT_TRUE(child.Started());
        ASSERT_TRUE(WaitFor([&] { return ReadProgress(path) >= 20; }));
        ASSERT_TRUE(child.Kill());
        reported = ReadProgress(path);
    }

    // The header was never patched: its count is 0.
    ParamPtr s = MakeColumnSettings(4, Columns());
    s->GetRecord()->headerSize = 64;
    s->GetRecord()->counts = 0;
    CDataFileEx reader;
    ASSERT_EQ(reader.Open(path, 1, s.get()), 1);
    const int64_t available = reader.GetAvailableRecords();
    EXPECT_GE(available, int64_t{reported} * kBlock);
    std::vector<int32_t> values(static_cast<size_t>(available) * 3);
    int count = static_cast<int>(available);
    ASSERT_EQ(reader.Read(0, count, values.data(), nullptr), 1);
    ASSERT_EQ(count, available);
    for (int k = 0; k < count; ++k)
        for (int i = 0; i < 3; ++i) ASSERT_EQ(values[static_cast<size_t>(k * 3 + i)], Value(k, i)) << k;
}

}  // namespace
}  // namespace kx::test
