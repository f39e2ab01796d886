// A writer killed hard: every record of every Write that returned is in the
// file, and a reader whose header count was never patched finds them all.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>

#include "core/util/FileIo.h"
#include "core/util/tests/TempFiles.h"
#include "datafiles/tests/DataFileFixtures.h"
#include "tests/common/WaitFor.h"

namespace kx::test {
namespace {

constexpr int kBlock = 50;

std::vector<Column> Columns() {
    return {{kDataMark, 2}, {kDataPulse, 4, 1, 0, 0}, {kDataMark, 2}};
}

// The child: appends blocks until it is killed, telling the parent after each Write.
[[noreturn]] void WriteUntilKilled(const std::wstring& path, int reportFd) {
    ParamPtr s = MakeColumnSettings(4, Columns());
    s->GetRecord()->headerSize = 64;
    CDataFileEx writer;
    if (writer.Open(path, 0, s.get()) != 1) _exit(2);
    for (int block = 0;; ++block) {
        std::vector<int32_t> values;
        for (int k = block * kBlock; k < (block + 1) * kBlock; ++k)
            for (int i = 0; i < 3; ++i) values.push_back(Value(k, i));
        int count = kBlock;
        if (writer.Write(values.data(), nullptr, count, 1) != 1) _exit(3);
        const int done = block + 1;
        if (write(reportFd, &done, sizeof done) != static_cast<ssize_t>(sizeof done)) _exit(4);
    }
}

TEST(KillSafety, RecordsOfEveryReturnedWriteSurviveAHardKill) {
    TempFolder temp;
    const std::wstring path = temp.File(L"killed.QZV");
    WriteStandInHeader(path, 64);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        WriteUntilKilled(path, fds[1]);
    }
    close(fds[1]);
    // Never blocks: the wait below stays bounded whatever the child does.
    ASSERT_EQ(fcntl(fds[0], F_SETFL, O_NONBLOCK), 0);
    int reported = 0;
    ASSERT_TRUE(WaitFor([&] {
        int done = 0;
        while (read(fds[0], &done, sizeof done) == static_cast<ssize_t>(sizeof done)) reported = done;
        return reported >= 20;
    }));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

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
#endif
