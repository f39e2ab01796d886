#pragma once
// The background worker: one program-wide thread of lowest priority that makes the compressed
// min/max copies of replayed data files, and when no job waits cleans the "Comp" folder of copies
// whose data file is gone or belongs to another recording. Portable: the view, the conversion
// engine and the header reader are reached through IBackgroundView.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct stBackgroundJob {
    std::wstring path;
    int unit = 0;
    int state = 0;
    int kind = 0;  // 0: compression (the only kind)
};

namespace kx {

enum BackgroundJobState : int {
    kJobQueued = 0,
    kJobRunning = 1,
    kJobDone = 2,
    kJobFailed = 3,
    kJobFinishedWithoutWork = 4,  // also: cancelled
    kJobCancelRequested = 5,
};

// The conversion engine's compress operation for one job.
class IBackgroundConverter {
public:
    virtual ~IBackgroundConverter() = default;
    // Writes the job's split files 1 to 3 as ".DAT" files into the "Comp" folder; 1 on success.
    // Gives up early once cancel becomes 1.
    virtual int Compress(const stBackgroundJob& job, const std::atomic<int>& cancel) = 0;
};

// What the worker needs of the main view. Called on the worker's thread.
class IBackgroundView {
public:
    virtual ~IBackgroundView() = default;
    virtual bool IsDebugLogOpen() const = 0;
    virtual void AddDebugLog(const std::wstring& line) = 0;
    virtual std::unique_ptr<IBackgroundConverter> CreateConverter() = 0;
    // The file the unit's main temporary-file controller replays; false when the unit has no
    // connection window, controller or current file.
    virtual bool GetReplayedFile(int unit, std::wstring& path) = 0;
    // With the unit's free run (its screen reads) paused: the unit's controllers take up the
    // compressed files of path; then, on the view's thread, they update their time bases and the
    // screens showing the unit are read again.
    virtual void TakeUpCompressedFiles(int unit, const std::wstring& path) = 0;
    // Posts the worker's status text to the view (its progress message, state 0, colour 0xFFFF00).
    virtual void PostStatus(const std::wstring& text) = 0;
    // The recording start ("Start" of the header) of a data or split file: 1 when read, 0 when
    // the header cannot be read. May throw.
    virtual int ReadRecordingStart(const std::wstring& path, uint64_t& start) = 0;
    // The application setting BackCompress.
    virtual int GetBackCompress() const = 0;
};

}  // namespace kx

// One housekeeping step at a time over the "Comp" folder.
class CGarbageCollectorComplessFiles {
public:
    CGarbageCollectorComplessFiles(std::wstring searchPattern, kx::IBackgroundView* view);
    virtual ~CGarbageCollectorComplessFiles() = default;

    // Examines the next entry of the folder and deletes it when it is a stale compressed file.
    void Run();
    // The next entry's name, empty when the search ended (the next call starts a new one).
    std::wstring NextFile();
    bool IsSameRecording(const std::wstring& dataPath);
    int DeleteCurrent();

private:
    std::wstring Folder() const;

    std::wstring m_searchPattern;
    kx::IBackgroundView* m_view;
    std::vector<std::wstring> m_entries;
    std::size_t m_next = 0;
    bool m_searching = false;
    std::wstring m_current;
};

namespace kx {
// The data-file path a compressed split file name stands for ("" when the name is none).
std::wstring DataPathOfCompName(const std::wstring& name);
}  // namespace kx

class BackgroundWorker {
public:
    BackgroundWorker() = default;
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    void Setup(kx::IBackgroundView* view);
    // Starts the worker's thread at lowest priority unless BackCompress is 0. A thread still
    // running (a stop that timed out) is kept as the one worker; no second one starts.
    bool StartThread();
    void Stop();
    void AddJob(const std::wstring& path, int unit, int kind);
    void CancelJob(const std::wstring& path, int unit);
    void WaitAllJobs();
    int FindJob(const std::wstring& path, int unit) const;
    int NextJob();
    void ProcessJob();
    void FinishJob();
    std::wstring GetStatusText(bool withName) const;

    // Read access for the program and tests.
    std::vector<stBackgroundJob> GetJobs() const;
    int GetJobState(int index) const;
    int GetJobCursor() const;
    int IsIdle() const { return m_idle.load(); }
    bool IsRunning() const;
    bool HasThread() const;
    // Time between passes; 5000 ms unless a test chooses another.
    void SetPassInterval(int ms) { m_passIntervalMs = ms; }
    // Waits of Stop (1 s, 10 times) and of CancelJob (100 ms, 100 times).
    void SetWaitSteps(int stopStepMs, int cancelStepMs);

private:
    friend void BackroonPersonThread(BackgroundWorker* worker);
    int FindJobLocked(const std::wstring& path, int unit) const;
    void FinishJobAt(std::size_t index);
    void SetState(std::size_t index, int state);
    bool CompressedFilesPresent(const std::wstring& path);
    // The thread's queue: true when a quit arrived (waits up to ms for one).
    bool WaitForQuit(int ms);

    std::atomic<kx::IBackgroundView*> m_owner{nullptr};
    std::thread m_thread;
    std::shared_ptr<kx::IBackgroundConverter> m_converter;  // under m_mutex; a running job holds its own
    std::shared_ptr<CGarbageCollectorComplessFiles> m_housekeeping;

    mutable std::mutex m_mutex;         // the job list, the cursor, the quit request, the running flag
    std::condition_variable m_wake;     // quit requests
    std::condition_variable m_changed;  // job states and the running flag
    std::vector<stBackgroundJob> m_jobs;
    int m_jobCursor = 0;
    bool m_quit = false;
    int m_running = 0;
    std::atomic<int> m_idle{1};
    std::atomic<int> m_cancel{0};
    std::atomic<int> m_passIntervalMs{5000};
    int m_stopStepMs = 1000;
    int m_cancelStepMs = 100;
};

BackgroundWorker& GetBackgroundWorker();
void BackroonPersonThread(BackgroundWorker* worker);
