/*
 * Runs the background worker against a fake view and a fake converter, with data files and split
 * files in a temp folder. Jobs go from AddJob through the worker to the converter, which writes
 * .DAT files; the worker renames these to .QZW and hands them to the view if the unit still
 * replays that file. Some tests step the worker by hand on the test's thread, others start its
 * thread and hold it inside the converter to hit a known moment. The view's flags and lists are
 * the state both threads share. The last tests cover the clean-up of stale split files.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "connections/BackgroundWorker.h"
#include "core/hub/DataEx.h"
#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"
#include "core/util/tests/TempFiles.h"
#include "tests/common/WaitFor.h"

namespace kx::test {
namespace {

// Files of these tests hold their recording start as "Start=<n>"; "throw" makes the reader throw.
void WriteRecording(const std::wstring& path, const std::string& start) {
    WriteBytes(path, "Start=" + start);
}

// The conversion engine: writes the three ".DAT" split files, or fails, or blocks.
class FakeConverter : public IBackgroundConverter {
public:
    // The inline struct keyword declares FakeView in the namespace ahead of its definition. The
    // two classes need each other, so Compress can only be defined after FakeView is complete.
    explicit FakeConverter(struct FakeView& view) : m_view(view) {}
    int Compress(const stBackgroundJob& job, const std::atomic<int>& cancel) override;

private:
    struct FakeView& m_view;
};

// Stands in for the worker's owner and also holds the switches that steer FakeConverter. The
// test's thread changes them while the worker's thread reads them: single values are atomic, the
// string and the lists need the mutex. Tests without a started thread read the lists without it.
struct FakeView : IBackgroundView {
    std::atomic<int> result{1};
    std::atomic<bool> block{false};         // Compress waits until released (or cancelled)
    std::atomic<bool> ignoreCancel{false};  // ... and then only until released
    std::atomic<bool> release{false};
    std::atomic<int> compressCalls{0};
    // Number of calls now held in or passing through the converter's wait. Tests wait for 1 before
    // they cancel, stop or set up again, so that the job is known to be running.
    std::atomic<int> inCompress{0};
    std::atomic<int> backCompress{1};
    std::mutex mutex;
    std::wstring replayed;  // the file unit 3 replays
    std::vector<std::wstring> takenUp;
    std::vector<std::wstring> statuses;
    std::atomic<int> passThreads{0};  // threads that ran a pass

    void SetReplayed(const std::wstring& path) {
        std::lock_guard<std::mutex> lock(mutex);
        replayed = path;
    }
    bool IsDebugLogOpen() const override { return true; }
    void AddDebugLog(const std::wstring& line) override {
        EXPECT_EQ(line, L"BackroonPersonThread Running");
        thread_local int passThread = 0;  // a new thread counts even when the system reuses an id
        // Each thread takes its number at its first pass and keeps it, so passThreads grows once
        // per thread and not once per pass. Numbers start at 1, which leaves 0 to mean "not
        // counted yet".
        if (passThread == 0) passThread = ++passThreads;
    }
    std::unique_ptr<IBackgroundConverter> CreateConverter() override {
        return std::make_unique<FakeConverter>(*this);
    }
    bool GetReplayedFile(int unit, std::wstring& path) override {
        std::lock_guard<std::mutex> lock(mutex);
        // Only unit 3 replays a file. Jobs for units 1 and 2 therefore find no replay to hand
        // their files to.
        if (unit != 3 || replayed.empty()) return false;
        path = replayed;
        return true;
    }
    void TakeUpCompressedFiles(int unit, const std::wstring& path) override {
        EXPECT_EQ(unit, 3);
        std::lock_guard<std::mutex> lock(mutex);
        takenUp.push_back(path);
    }
    void PostStatus(const std::wstring& text) override {
        std::lock_guard<std::mutex> lock(mutex);
        statuses.push_back(text);
    }
    int ReadRecordingStart(const std::wstring& path, uint64_t& start) override {
        std::string bytes;
        // Returns 0 for a file that cannot be read or lacks the prefix, which the clean-up treats
        // differently from an exception. "Start=throw" passes this check, so the next line can
        // throw; "Start=100" gives 100.
        if (!ReadWholeFile(path, bytes) || bytes.rfind("Start=", 0) != 0) return 0;
        if (bytes == "Start=throw") throw std::runtime_error("header");
        start = std::stoull(bytes.substr(6));
        return 1;
    }
    int GetBackCompress() const override { return backCompress; }
};

int FakeConverter::Compress(const stBackgroundJob& job, const std::atomic<int>& cancel) {
    ++m_view.compressCalls;
    ++m_view.inCompress;
    // Holds the job while block is set. Release ends the wait in every case, a cancel only if
    // ignoreCancel is off. With block off the loop is skipped and the job runs straight through.
    while (m_view.block && !m_view.release && (m_view.ignoreCancel || cancel.load() == 0))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    --m_view.inCompress;
    // A cancelled job leaves before anything is written, so it produces no split files. With
    // ignoreCancel on, the cancel is disregarded here too and the job can still succeed.
    if (cancel.load() == 1 && !m_view.ignoreCancel) return 0;
    if (m_view.result != 1) return 0;
    std::string start = "Start=0";
    // The split files get the bytes of the data file, so both carry the same recording start. That
    // is how the worker later recognises them as belonging together.
    ReadWholeFile(job.path, start);
    for (int n = 1; n <= 3; ++n) {
        // MakeTempQzwName changes the name in place, so each part starts again from the data path.
        // Only the last four characters, .QZW, are then exchanged for .DAT; the final name is left
        // for the worker to create.
        std::wstring name = job.path;
        MakeTempQzwName(name, n, 1, 0);
        WriteBytes(name.substr(0, name.size() - 4) + L".DAT", start);
    }
    return 1;
}

// Sets up a worker whose thread is not running, so each test decides whether to step it with Pass
// or call StartThread. The special folder is redirected process-wide and must be set back
// afterwards.
struct BackgroundWorkerTest : ::testing::Test {
    TempFolder documents;
    FakeView view;
    std::unique_ptr<BackgroundWorker> worker = std::make_unique<BackgroundWorker>();

    void SetUp() override {
        std::wstring folder = documents.Path();
        folder.pop_back();
        // Redirected before the compression folder is asked for and created, and before the worker
        // is set up.
        SetSpecialFolderOverride(kCsidlPersonal, folder);
        CreateFolderPath(GetCompFolder());
        worker->Setup(&view);
        worker->SetPassInterval(5);
        // Small values keep the tests quick, above all the one in which Stop has to run into its
        // time limit.
        worker->SetWaitSteps(20, 5);
    }
    void TearDown() override {
        // Released first: a converter still held by block and ignoreCancel would otherwise keep
        // the worker's thread busy while the worker is destroyed.
        view.release = true;
        worker.reset();
        SetSpecialFolderOverride(kCsidlPersonal, L"");
    }
    std::wstring DataFile(const std::wstring& name, const std::string& start = "100") {
        const std::wstring path = documents.File(name);
        WriteRecording(path, start);
        return path;
    }
    static std::wstring Split(const std::wstring& data, int n) {
        std::wstring name = data;
        MakeTempQzwName(name, n, 1, 0);
        return name;
    }
    // One pass of the thread's loop, run on this thread.
    void Pass() {
        // An idle worker only looks for a job and runs it in the next pass, so a job added to an
        // idle worker needs two passes. A worker that is not idle takes the job at the cursor, or
        // the next queued one, and runs it at once.
        if (worker->IsIdle() == 1)
            worker->NextJob();
        else if (worker->NextJob() == 1)
            worker->ProcessJob();
    }
};

TEST_F(BackgroundWorkerTest, CompressesRenamesAndHandsTheFilesToTheReplay) {
    const std::wstring data = DataFile(L"rec1.QZV");
    view.SetReplayed(data);
    worker->AddJob(data, 3, 0);
    Pass();  // idle: finds the job
    EXPECT_EQ(worker->IsIdle(), 0);
    Pass();
    EXPECT_EQ(worker->GetJobState(0), kJobDone);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(Exists(Split(data, n))) << n;
        // The .DAT files must be gone, which shows they were renamed and not copied.
        EXPECT_FALSE(Exists(Split(data, n).substr(0, Split(data, n).size() - 4) + L".DAT"));
    }
    ASSERT_EQ(view.takenUp.size(), 1u);
    EXPECT_EQ(view.takenUp[0], data);
    ASSERT_EQ(view.statuses.size(), 1u);
    EXPECT_EQ(view.statuses[0].rfind(L"1 / 1  ", 0), 0u);

    // The same file again: its split files exist and belong to it, so nothing is compressed.
    worker->AddJob(data, 3, 0);
    Pass();
    Pass();
    EXPECT_EQ(worker->GetJobCursor(), 1);
    EXPECT_EQ(worker->GetJobState(1), kJobFinishedWithoutWork);
    // Still the one call from the first job: the start 100 in the split files matches that of the
    // data file, so the second job ends without work.
    EXPECT_EQ(view.compressCalls, 1);
}

TEST_F(BackgroundWorkerTest, OutcomesOfAJob) {
    struct Case {
        const char* name;
        int result;
        bool replayedElsewhere;
        bool staleSplits;
        int state;
        bool renamed;
    };
    // A job can be done without its files being renamed: if the unit replays another file by then,
    // compression has succeeded but the result is not put in place. Split files that exist do not
    // suffice either; with start 999 against the recording's 100 they are made again.
    const Case cases[] = {
        {"failed compression", 0, false, false, kJobFailed, false},
        {"replayed file changed meanwhile", 1, true, false, kJobDone, false},
        {"split files of another recording", 1, false, true, kJobDone, true},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring data = DataFile(L"case" + std::to_wstring(i++) + L".QZV");
        if (c.staleSplits)
            for (int n = 1; n <= 3; ++n) WriteRecording(Split(data, n), "999");
        view.result = c.result;
        view.SetReplayed(c.replayedElsewhere ? documents.File(L"other.QZV") : data);
        const int callsBefore = view.compressCalls;
        worker->AddJob(data, 3, 0);
        // The worker keeps finished jobs in its list, so the job just added is the last one, not
        // number 0.
        const int index = static_cast<int>(worker->GetJobs().size()) - 1;
        Pass();
        Pass();
        EXPECT_EQ(worker->GetJobState(index), c.state);
        EXPECT_EQ(view.compressCalls, callsBefore + 1);
        std::string bytes;
        ReadWholeFile(Split(data, 1), bytes);
        // The content tells the cases apart: empty where no split file was put in place,
        // "Start=100" where one was. A leftover "Start=999" would mean that the stale file was
        // kept.
        EXPECT_EQ(bytes == "Start=100", c.renamed);
    }
}

TEST_F(BackgroundWorkerTest, CursorFindAndCancelWithoutAThread) {
    // Makes each compression fail, so the made-up paths need no files behind them.
    view.result = 0;
    worker->AddJob(L"C:\\a.QZV", 1, 0);
    worker->AddJob(L"C:\\b.QZV", 1, 0);
    EXPECT_EQ(worker->FindJob(L"C:\\b.QZV", 1), 1);
    EXPECT_EQ(worker->FindJob(L"C:\\B.QZV", 1), -1);  // exact, case matters
    EXPECT_EQ(worker->FindJob(L"C:\\b.QZV", 2), -1);

    // The same path and unit again: the queued one is cancelled first.
    worker->AddJob(L"C:\\b.QZV", 1, 0);
    EXPECT_EQ(worker->GetJobState(1), kJobFinishedWithoutWork);
    // The cancelled job stays in the list at index 1, but the search passes over it and finds its
    // replacement at index 2.
    EXPECT_EQ(worker->FindJob(L"C:\\b.QZV", 1), 2);

    EXPECT_EQ(worker->NextJob(), 1);
    EXPECT_EQ(worker->GetJobCursor(), 0);
    worker->ProcessJob();  // fails
    EXPECT_EQ(worker->GetJobState(0), kJobFailed);
    EXPECT_EQ(worker->NextJob(), 1);  // over the failed and cancelled ones
    // From job 0 the cursor moves straight to 2, because job 1 was cancelled when the same path
    // was added again.
    EXPECT_EQ(worker->GetJobCursor(), 2);
    worker->ProcessJob();
    EXPECT_EQ(worker->NextJob(), 0);
    EXPECT_EQ(worker->GetJobCursor(), 2);  // stays on the last job
    EXPECT_EQ(worker->IsIdle(), 1);

    // BackCompress 0: no thread; queued jobs are cancelled at once.
    view.backCompress = 0;
    EXPECT_FALSE(worker->StartThread());
    worker->AddJob(L"C:\\c.QZV", 1, 0);
    worker->WaitAllJobs();
    // Index 3, after a, the cancelled b and the second b. Without a thread nobody would run the
    // job, so WaitAllJobs has to settle it itself or it would wait without end.
    EXPECT_EQ(worker->GetJobState(3), kJobFinishedWithoutWork);
}

TEST_F(BackgroundWorkerTest, StatusText) {
    BackgroundWorker unowned;
    // A worker without Setup has no view and no jobs; it must give an empty text.
    EXPECT_EQ(unowned.GetStatusText(true), L"");
    worker->AddJob(L"C:\\data\\rec.QZV", 1, 0);
    worker->AddJob(L"C:\\data\\rec2.QZV", 1, 0);
    const std::wstring tail = ::GetText(1627) + ::GetText(1149);
    // The job's position and the job count come first, then the file name without its folder. The
    // short form leaves the name out and ends with another text.
    EXPECT_EQ(worker->GetStatusText(true), L"1 / 2  rec.QZV " + tail);
    EXPECT_EQ(worker->GetStatusText(false), L"1 / 2  " + ::GetText(1627) + ::GetText(1628));
}

TEST_F(BackgroundWorkerTest, ThreadRunsJobsAndCancelStopsARunningOne) {
    ASSERT_TRUE(worker->StartThread());
    const std::wstring data = DataFile(L"run.QZV");
    view.SetReplayed(data);
    worker->AddJob(data, 3, 0);
    ASSERT_TRUE(WaitFor([&] { return worker->GetJobState(0) == kJobDone; }));

    // Set only after the first job is done, which would otherwise be held as well.
    view.block = true;
    const std::wstring slow = DataFile(L"slow.QZV", "7");
    worker->AddJob(slow, 3, 0);
    ASSERT_TRUE(WaitFor([&] { return view.inCompress == 1; }));
    EXPECT_EQ(worker->GetJobState(1), kJobRunning);
    worker->CancelJob(slow, 3);
    // Checked without waiting: CancelJob must not return before the running job has settled.
    EXPECT_EQ(worker->GetJobState(1), kJobFinishedWithoutWork);

    // A running job is cancelled and the worker settles every job.
    worker->AddJob(slow, 3, 0);
    ASSERT_TRUE(WaitFor([&] { return view.inCompress == 1; }));
    // Queued behind the held job, so WaitAllJobs meets one running and one waiting job and has to
    // cancel both.
    worker->AddJob(DataFile(L"queued.QZV"), 3, 0);
    worker->WaitAllJobs();
    EXPECT_EQ(worker->GetJobState(2), kJobFinishedWithoutWork);
    EXPECT_EQ(worker->GetJobState(3), kJobFinishedWithoutWork);
    worker->Stop();
    EXPECT_FALSE(worker->HasThread());
    EXPECT_FALSE(worker->IsRunning());
}

TEST_F(BackgroundWorkerTest, SetupDuringAJobLeavesThatJobItsConverterAndItsPlace) {
    ASSERT_TRUE(worker->StartThread());
    worker->AddJob(DataFile(L"first.QZV"), 3, 0);
    ASSERT_TRUE(WaitFor([&] { return worker->GetJobState(0) == kJobDone; }));
    view.block = true;
    const std::wstring second = DataFile(L"second.QZV");
    view.SetReplayed(second);
    worker->AddJob(second, 3, 0);
    ASSERT_TRUE(WaitFor([&] { return view.inCompress == 1; }));
    worker->Setup(&view);  // drops the converter and moves the cursor back while job 1 runs
    // The cursor points at job 0 again while job 1 is still being compressed. The worker must
    // therefore finish the job it took, not the one at the cursor, or the state of job 1 would
    // stay at running.
    EXPECT_EQ(worker->GetJobCursor(), 0);
    view.release = true;
    // The job is marked done before the replay takes its files up.
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard<std::mutex> lock(view.mutex);
        return !view.takenUp.empty();
    }));
    EXPECT_EQ(worker->GetJobState(1), kJobDone);
    std::lock_guard<std::mutex> lock(view.mutex);
    // Only the second file is listed, since no file was replayed when the first job ended. The
    // lock is needed because the worker's thread is still alive.
    EXPECT_EQ(view.takenUp, std::vector<std::wstring>{second});
}

TEST_F(BackgroundWorkerTest, JobListHoldsUnderConcurrentAddAndCancel) {
    ASSERT_TRUE(worker->StartThread());
    view.result = 0;
    constexpr int kPerThread = 300;
    // Seven paths come round again and again, so path 0 is added at i = 0, 7, 14 and so on, often
    // while its earlier job is still queued. Every third round also cancels. The two threads use
    // different units and so do not cancel each other's jobs; what they share is the list.
    auto hammer = [&](int unit) {
        for (int i = 0; i < kPerThread; ++i) {
            const std::wstring path = L"C:\\x" + std::to_wstring(i % 7) + L".QZV";
            worker->AddJob(path, unit, 0);
            if (i % 3 == 0) worker->CancelJob(path, unit);
            (void)worker->GetStatusText(true);
        }
    };
    std::thread a(hammer, 1);
    std::thread b(hammer, 2);
    a.join();
    b.join();
    worker->WaitAllJobs();
    const std::vector<stBackgroundJob> jobs = worker->GetJobs();
    // 2 x 300 = 600 entries: replaced and cancelled jobs change their state but are not removed,
    // so indexes stay valid.
    ASSERT_EQ(jobs.size(), 2u * kPerThread);
    for (const stBackgroundJob& job : jobs) {
        // After WaitAllJobs each job must have reached an end state. Which one depends on timing,
        // so only the three open states are ruled out.
        EXPECT_NE(job.state, kJobQueued);
        EXPECT_NE(job.state, kJobRunning);
        EXPECT_NE(job.state, kJobCancelRequested);
    }
}

TEST_F(BackgroundWorkerTest, AStopThatTimesOutNeverLeavesASecondWorker) {
    view.block = true;
    view.ignoreCancel = true;  // a converter that does not give up
    ASSERT_TRUE(worker->StartThread());
    worker->AddJob(DataFile(L"long.QZV"), 3, 0);
    ASSERT_TRUE(WaitFor([&] { return view.inCompress == 1; }));

    worker->Stop();  // times out: the thread is busy compressing
    EXPECT_TRUE(worker->HasThread());
    EXPECT_TRUE(worker->IsRunning());
    // The old thread is still inside Compress. A second one beside it would work on the same job
    // list, so the start has to withdraw the stop and keep the thread it has.
    ASSERT_TRUE(worker->StartThread());  // takes the same thread up again

    view.release = true;
    const std::wstring next = DataFile(L"next.QZV");
    view.SetReplayed(next);
    worker->AddJob(next, 3, 0);
    ASSERT_TRUE(WaitFor([&] { return worker->GetJobState(1) == kJobDone; }))
        << worker->GetJobState(0) << " " << worker->GetJobState(1) << " " << worker->IsRunning();
    // One thread ran all passes so far, which proves that the start after the timed-out stop made
    // no second one.
    EXPECT_EQ(view.passThreads, 1);
    worker->Stop();
    EXPECT_FALSE(worker->HasThread());

    // After a stop that ended the thread, a start makes a new one.
    ASSERT_TRUE(worker->StartThread());
    ASSERT_TRUE(WaitFor([&] { return view.passThreads == 2; }));
}

TEST(CompNames, DataPathOfASplitFile) {
    struct Case {
        const wchar_t* name;
        const wchar_t* path;
    };
    // In a split file's name "@;" stands for the colon and "@@" for a backslash, and the part
    // before _T1 is the extension. So C@;@@data@@rec_QZV_T1.QZW reads back as C:\data\rec.QZV.
    // Names without an extension part give an empty path.
    const Case cases[] = {
        {L"C@;@@data@@rec_QZV_T1.QZW", L"C:\\data\\rec.QZV"},
        {L"rec_CSV_T3.QZW", L"rec.CSV"},
        {L"_T1.QZW", L""},
        {L"x_T1.QZW", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(DataPathOfCompName(c.name), c.path) << c.name;
    std::wstring split = L"C:\\data\\rec.QZV";
    ASSERT_EQ(MakeTempQzwName(split, 2, 1, 0), 1);
    // The round trip: the name made for part 2 must lead back to the path it was made from.
    EXPECT_EQ(DataPathOfCompName(GetFileNamePart(split)), L"C:\\data\\rec.QZV");
}

TEST_F(BackgroundWorkerTest, HousekeepingRemovesStaleCopiesOnly) {
    const std::wstring comp = GetCompFolder();
    const std::wstring kept = DataFile(L"kept.QZV", "5");
    const std::wstring other = DataFile(L"other.QZV", "7");
    const std::wstring broken = DataFile(L"broken.QZV", "5");
    const std::wstring unsure = DataFile(L"unsure.QZV", "5");
    const std::wstring gone = documents.File(L"gone.QZV");
    // Each split file meets one rule. Equal starts (5 and 5) keep it; a different start (7 against
    // 6), an unreadable header or a missing data file removes it. If the reader throws, nothing is
    // known about the file, so it stays.
    WriteRecording(Split(kept, 1), "5");
    WriteRecording(Split(kept, 2), "5");
    WriteRecording(Split(other, 1), "6");
    WriteBytes(Split(broken, 1), "no header");
    WriteRecording(Split(unsure, 1), "throw");
    WriteRecording(Split(gone, 1), "5");
    WriteBytes(comp + L"notes.txt", "x");
    WriteBytes(comp + L"x.QZW", "x");
    WriteBytes(comp + L"gone_QZV_T1.DAT", "x");
    CreateFolders(comp + L"sub_QZV_T1.QZW");

    CGarbageCollectorComplessFiles housekeeping(comp + L"*", &view);
    // Each Run handles one file, and the tenth finds the end of the search, so that the next call
    // begins a new one.
    for (int i = 0; i < 10; ++i) housekeeping.Run();  // nine files (the folder is skipped), then the end

    EXPECT_TRUE(Exists(Split(kept, 1)));
    EXPECT_TRUE(Exists(Split(kept, 2)));
    EXPECT_FALSE(Exists(Split(other, 1)));
    EXPECT_FALSE(Exists(Split(broken, 1)));
    EXPECT_TRUE(Exists(Split(unsure, 1)));
    EXPECT_FALSE(Exists(Split(gone, 1)));
    EXPECT_TRUE(Exists(comp + L"notes.txt"));
    EXPECT_TRUE(Exists(comp + L"x.QZW"));
    EXPECT_TRUE(Exists(comp + L"gone_QZV_T1.DAT"));
    EXPECT_TRUE(IsDirectory(comp + L"sub_QZV_T1.QZW"));
    EXPECT_TRUE(Exists(kept) && Exists(other));

    // A new search finds what came meanwhile.
    WriteRecording(Split(gone, 2), "5");
    // Three of the nine files were removed and one was added, so seven are left to visit; eight
    // runs reach all of them in whatever order they are listed.
    for (int i = 0; i < 8; ++i) housekeeping.Run();
    EXPECT_FALSE(Exists(Split(gone, 2)));
}

TEST_F(BackgroundWorkerTest, ThreadCleansTheCompFolderWhenIdle) {
    const std::wstring gone = documents.File(L"gone.QZV");
    // Written before the thread starts and with no job added, so only the idle thread's own
    // clean-up can remove it.
    WriteRecording(Split(gone, 1), "5");
    ASSERT_TRUE(worker->StartThread());
    EXPECT_TRUE(WaitFor([&] { return !Exists(Split(gone, 1)); }));
}

}  // namespace
}  // namespace kx::test
