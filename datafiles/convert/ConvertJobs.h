// Conversion jobs: the conversion dialog's choices turned into a table of jobs, each run on a
// worker thread of its own (a batch or a combination as one job), with progress and results
// reported to the host from the workers and one abort flag that every running engine reads.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "datafiles/DataFileCtrlEx.h"
#include "datafiles/convert/ConvertEx.h"

namespace kx {

// Modes of the conversion dialog that run here.
enum ConvertMode : int32_t {
    kConvertModeUnit = 1,     // each listed file converted to the target (one worker each)
    kConvertModeBatch = 3,    // every listed file into the target folder as CSV
    kConvertModeCombine = 4,  // the listed files combined into the target
};

// A unit a mode-1 dialog converts (CDlgConvert::PrepareUnitJobs): its file on the PC, or a file
// in its logger's memory read through the unit's connection window (connection kind 6).
struct stConvertUnit {
    std::wstring source;                          // the file, or the logger's path of the file
    std::shared_ptr<CSettingParam> settings;      // describes the source; none: the file's header
    std::shared_ptr<IDeviceRecordSource> device;  // records from the logger's memory
    bool waiting = false;  // the file's information has not arrived (the logger's file opens)
};

// The states of a job.
enum ConvertJobState : int32_t {
    kConvertJobFailed = -1,
    kConvertJobWaiting = 0,  // the unit's file information has not arrived
    kConvertJobReady = 1,
    kConvertJobDone = 2,
    kConvertJobByView = 3,  // the view works on it (files shown together, unit data on the PC)
};

struct stConvertJob {
    int32_t row = -1;
    int32_t state = kConvertJobReady;  // ConvertJobState
    std::wstring source;
    std::wstring target;  // requested on entry, the written file's path after a success
    std::shared_ptr<CSettingParam> settings;
    std::shared_ptr<IDeviceRecordSource> device;
};

// The dialog's side. Calls come from the worker threads: an implementation posts them to its
// window (workers never touch one).
class IConvertJobHost : public IConvertProgress {
public:
    // A job (row) ended: ok, the written path or empty.
    virtual void OnJobFinished(int /*row*/, bool /*ok*/, const std::wstring& /*result*/) {}
    // The last running job of an Execute ended; state: the engine's final state word.
    virtual void OnRunFinished(int32_t /*mode*/, int32_t /*state*/) {}
};

struct stConvertChoices {
    int32_t mode = kConvertModeUnit;
    std::vector<std::wstring> files;
    std::wstring targetFolder;
    std::wstring targetName;  // mode 1 (one file) and 4: the target's file name
    int32_t format = 1;       // 1 binary, 2 CSV (the batch always writes CSV)
    int32_t decimation = 1;   // DecimationCode
    int32_t statistic = 0;
    int64_t first = -1, last = -1;
    int32_t area = 1;             // 1 ALL, 2 BETWEEN first and last
    int32_t firstShrinkCode = 1;  // the automatic conversion's decimation
    bool autoMode = false;
};

using ConvertJob = stConvertJob;

class CConvertJobs {
public:
    explicit CConvertJobs(IConvertJobHost* host);
    // Aborts a run and waits for its workers: they use this object.
    ~CConvertJobs();
    CConvertJobs(const CConvertJobs&) = delete;
    CConvertJobs& operator=(const CConvertJobs&) = delete;

    // Builds the job table from the choices and starts the workers; false (nothing started)
    // while a run is going on, without files or a target folder. Finished and failed jobs
    // of an earlier Execute with the same files run again.
    bool Execute(const stConvertChoices& choices);
    // Mode 1: the jobs of the dialog's units (row = index); a waiting unit's job is in state 0
    // until SetUnitReady. Execute then runs these jobs instead of the listed files.
    void SetUnitJobs(const std::vector<stConvertUnit>& units);
    // The file information of the unit of row arrived (its settings and records' source) or
    // failed; false when the row has no waiting job.
    bool SetUnitReady(int row, bool ok, std::shared_ptr<CSettingParam> settings,
                      std::shared_ptr<IDeviceRecordSource> device);
    bool HasUnitJobs() const { return m_unitJobs; }
    // The "X" button: every running engine stops at its next check.
    void Cancel() { m_abort.store(1); }
    bool IsRunning() const { return m_running.load() > 0; }
    // Waits until no job runs (bounded); true when none does.
    bool WaitUntilIdle(int milliseconds);
    std::vector<stConvertJob> GetJobs() const;
    // The target path: folder joined with the name ("NewFile" with the format's extension
    // when the name is empty).
    static std::wstring TargetPath(const stConvertChoices& choices);

private:
    struct Worker;
    // A worker's body for one job of the table.
    void ConvertWorkerThread(size_t index) { RunJob(index); }
    void RunJob(size_t index);
    void RunBatch();
    void RunCombine();
    void Finish(size_t index, bool ok, const std::wstring& result, int32_t state);
    // A worker or the starter gives back its share of the run; the last one reports its end.
    void EndRunShare();

    IConvertJobHost* m_host;
    IConvertJobHost m_nullHost;
    stConvertChoices m_choices;
    mutable std::mutex m_lock;
    std::vector<stConvertJob> m_jobs;
    std::vector<std::unique_ptr<Worker>> m_workers;
    std::atomic<int> m_abort{0};
    std::atomic<int> m_running{0};
    std::atomic<int32_t> m_lastState{0};
    std::atomic<int32_t> m_runState{0};  // what the run's end reports
    bool m_unitJobs = false;
    std::mutex m_idleLock;
    std::condition_variable m_idle;
};

}  // namespace kx
