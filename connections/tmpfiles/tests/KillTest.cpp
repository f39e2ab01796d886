// A recording process ended hard leaves its data file readable up to the last block written: the
// header's count follows every block.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

#include "connections/tmpfiles/tests/TmpFileRig.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WaitFor.h"

// Starts the recording child program on a file in a temporary folder, kills it with SIGKILL once
// the file's header counts 3000 records, then compares every counted record with the data the rig
// made.
extern char** environ;

namespace {

using namespace kx::test;
using namespace std::chrono_literals;

TEST(TmpFileKill, KilledRecordingReadsBackToItsLastBlock) {
    const std::filesystem::path folder = MakeTempFolder("tmpfiles_kill");
    const std::string file = (folder / "killed.QZV").string();
    std::string child = KX_KILL_CHILD;
    char* args[] = {child.data(), const_cast<char*>(file.c_str()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, child.c_str(), nullptr, nullptr, args, environ), 0);
    // The result is kept and asserted only after kill and waitpid, so a timeout leaves no child
    // running.
    const bool grew = WaitFor([&] { return ReadRigFile(file, kRigColumns).headerCount >= 3000; }, 60s);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(grew);
    ASSERT_TRUE(WIFSIGNALED(status));

    const RigFile read = ReadRigFile(file, kRigColumns);
    ASSERT_GE(read.headerCount, 3000);
    // More records than the header counts are accepted; only the counted ones are compared.
    ASSERT_GE(read.Records(kRigColumns), read.headerCount);
    ASSERT_EQ(FirstRecordNotAsMade(read, read.headerCount), -1);
    std::filesystem::remove_all(folder);
}

}  // namespace
