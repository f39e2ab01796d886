/*
 * Turns one set of dialog choices into a table of jobs and runs it on worker threads. Execute
 * checks the choices, rebuilds or reuses the table and starts one worker per ready job, or a
 * single worker that walks the whole list for a batch or a combination. The workers share the
 * choices, the abort flag and the table, which m_lock guards. Finish records a job's outcome in
 * the table before telling the host. The run itself is counted in shares in m_running, and whoever
 * gives back the last one reports the end.
 */
#include "datafiles/convert/ConvertJobs.h"

#include <chrono>
#include <condition_variable>
#include <thread>

#include "core/util/ProgramFolders.h"
#include "datafiles/DataFileEx.h"
#include "datafiles/convert/ConvertEx.h"
#include "fileheader/FileHeaderEx.h"
#include "platform/WorkerThread.h"
#include "settings/SettingParam.h"

namespace kx {

// Defined here so that the header needs only the forward declaration and not the thread class.
struct CConvertJobs::Worker {
    CWorkerThread thread;
};

namespace {

// Progress of one job: the bar and the job's list row.
class CRowProgress : public IConvertProgress {
public:
    CRowProgress(IConvertJobHost& host, int row) : m_host(host), m_row(row) {}
    void SetProgress(int percent) override { m_host.SetProgress(percent); }
    // The row the engine passes is ignored; the text goes to the row given at construction.
    void SetRowText(int, int column, const std::wstring& text) override {
        m_host.SetRowText(m_row, column, text);
    }
    void SetStatusText(const std::wstring& text) override { m_host.SetStatusText(text); }
    void WriteLog(const std::wstring& line) override { m_host.WriteLog(line); }
    void ShowMessage(int textId) override { m_host.ShowMessage(textId); }
    void TargetWritten(const std::wstring& path) override { m_host.TargetWritten(path); }

private:
    IConvertJobHost& m_host;
    int m_row;
};

}  // namespace

// Without a host the calls go to m_nullHost, so m_host is never null and needs no checks.
CConvertJobs::CConvertJobs(IConvertJobHost* host) : m_host(host != nullptr ? host : &m_nullHost) {}

CConvertJobs::~CConvertJobs() {
    Cancel();
    for (auto& w : m_workers) w->thread.Join();
}

std::wstring CConvertJobs::TargetPath(const stConvertChoices& choices) {
    std::wstring name = choices.targetName;
    const int kind = choices.format == 2 ? 2 : 1;
    // An empty name with format 2 becomes NewFile and then gets the CSV extension below.
    if (name.empty()) name = L"NewFile";
    // A name typed without the format's extension gets it: the writers take only their own kind.
    if (GetDataFileKind(name) != kind) ExtensionForKind(name, kind);
    std::wstring path = choices.targetFolder;
    // A join that does not return 1 yields an empty path instead of a half-built one.
    if (AppendPath(path, name) != 1) return {};
    return path;
}

bool CConvertJobs::Execute(const stConvertChoices& choices) {
    if (IsRunning()) return false;
    if (choices.targetFolder.empty()) {
        m_host->ShowMessage(1131);
        return false;
    }
    std::vector<std::wstring> files;
    if (m_unitJobs && choices.mode == kConvertModeUnit) {
        // Nothing starts while a unit's file information is awaited.
        for (const stConvertJob& j : GetJobs()) {
            if (j.state == 0) return false;
            files.push_back(j.source);
        }
    } else {
        m_unitJobs = false;
        for (const std::wstring& f : choices.files)
            if (!f.empty()) files.push_back(f);
    }
    if (files.empty()) return false;
    // A run counts as ended while its last worker may still be inside EndRunShare, reading
    // m_choices. Joining first makes it possible to replace m_choices, which the workers read
    // without a lock.
    for (auto& w : m_workers) w->thread.Join();
    m_workers.clear();
    m_choices = choices;
    m_choices.files = files;
    // Cancel leaves the flag at 1, so it must be cleared before the first new worker reads it.
    m_abort.store(0);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // The same list again reruns finished and failed jobs; another list starts anew.
        bool same = m_unitJobs || m_jobs.size() == files.size();
        // Order counts: files a, b after a table of b, a build a new table.
        for (size_t i = 0; same && i < files.size(); ++i) same = m_jobs[i].source == files[i];
        if (!same) {
            m_jobs.clear();
            for (size_t i = 0; i < files.size(); ++i)
                m_jobs.push_back({static_cast<int32_t>(i), 1, files[i], {}, nullptr, nullptr});
        }
        // Waiting jobs (0) and those the view works on (3) keep their state and are not started
        // below.
        for (stConvertJob& j : m_jobs)
            if (j.state == 2 || j.state == -1) j.state = 1;
    }
    // The share is taken before the thread starts, because a short body could otherwise give it
    // back before it was counted. A thread that fails to start returns its share here, since its
    // body will never do so.
    auto start = [this](std::function<void()> body) {
        auto worker = std::make_unique<Worker>();
        m_running.fetch_add(1);
        if (!worker->thread.Start([body](CWorkerThread&) { body(); }, "kx-convert")) {
            m_running.fetch_sub(1);
            return;
        }
        m_workers.push_back(std::move(worker));
    };
    // The starter holds a share of the run until every worker is started: a job that ends before
    // the next one starts must not report the run finished.
    m_running.fetch_add(1);
    switch (m_choices.mode) {
        case kConvertModeBatch:
            start([this] { RunBatch(); });
            break;
        case kConvertModeCombine:
            start([this] { RunCombine(); });
            break;
        default:
            for (size_t i = 0; i < files.size(); ++i)
                if (GetJobs()[i].state == kConvertJobReady) start([this, i] { ConvertWorkerThread(i); });
            break;
    }
    // Nothing was started, so the share is dropped directly and the host gets no OnRunFinished.
    if (m_workers.empty()) {
        m_running.fetch_sub(1);
        return false;
    }
    // If every worker has already ended, this is the last share and OnRunFinished runs on the
    // thread that called Execute.
    EndRunShare();
    return true;
}

void CConvertJobs::SetUnitJobs(const std::vector<stConvertUnit>& units) {
    if (IsRunning()) return;
    std::lock_guard<std::mutex> lock(m_lock);
    m_jobs.clear();
    for (size_t i = 0; i < units.size(); ++i)
        m_jobs.push_back({static_cast<int32_t>(i),
                          units[i].waiting ? 0 : 1,
                          units[i].source,
                          {},
                          units[i].settings,
                          units[i].device});
    m_unitJobs = true;
}

// A null settings or device leaves what SetUnitJobs stored for the row.
bool CConvertJobs::SetUnitReady(int row, bool ok, std::shared_ptr<CSettingParam> settings,
                                std::shared_ptr<IDeviceRecordSource> device) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (row < 0 || static_cast<size_t>(row) >= m_jobs.size() || m_jobs[static_cast<size_t>(row)].state != 0)
        return false;
    stConvertJob& job = m_jobs[static_cast<size_t>(row)];
    job.state = ok ? 1 : -1;
    if (settings) job.settings = std::move(settings);
    if (device) job.device = std::move(device);
    return true;
}

// The count reaches zero before the host is told, so true can be returned while OnRunFinished is
// still running.
bool CConvertJobs::WaitUntilIdle(int milliseconds) {
    std::unique_lock<std::mutex> lock(m_idleLock);
    return m_idle.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return !IsRunning(); });
}

// Returns a copy taken under the lock, so callers can read it while workers change the table.
std::vector<stConvertJob> CConvertJobs::GetJobs() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_jobs;
}

// Called by several workers at once. The host is called after the lock is released, so it may call
// GetJobs from these callbacks; an index outside the table reports row -1.
void CConvertJobs::Finish(size_t index, bool ok, const std::wstring& result, int32_t state) {
    int row = -1;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (index < m_jobs.size()) {
            m_jobs[index].state = ok ? 2 : -1;
            if (ok) m_jobs[index].target = result;
            row = m_jobs[index].row;
        }
    }
    m_lastState.store(state);
    m_host->SetRowText(row, 1, ok ? L"OK" : L"NG");
    m_host->OnJobFinished(row, ok, result);
}

// A lone file takes the dialog's target name; with several, each keeps its own name in the target
// folder.
void CConvertJobs::RunJob(size_t index) {
    const stConvertJob job = GetJobs()[index];
    const std::wstring& source = job.source;
    std::wstring target;
    if (m_choices.files.size() == 1) {
        target = TargetPath(m_choices);
    } else if (job.device) {
        // A file of a logger's memory: its own name in the target folder.
        std::wstring name = GetFileNamePart(source);
        const size_t dot = name.rfind(L'.');
        if (dot != std::wstring::npos) name.erase(dot);
        ExtensionForKind(name, m_choices.format == 2 ? 2 : 1);
        target = m_choices.targetFolder;
        AppendPath(target, name);
    } else {
        // Several files: each under its own name in the target folder.
        std::wstring name = GetFileNamePart(source);
        const size_t dot = name.rfind(L'.');
        // Only the part after the last dot goes: run.1.csv becomes run.1 before the new extension.
        if (dot != std::wstring::npos) name.erase(dot);
        ExtensionForKind(name, m_choices.format == 2 ? 2 : 1);
        target = m_choices.targetFolder;
        AppendPath(target, name);
    }
    CConvertEx engine;
    CRowProgress progress(*m_host, static_cast<int>(index));
    std::wstring error;
    // The unit's settings describe its source; a listed file is read with its own header.
    std::shared_ptr<CSettingParam> settings = job.settings;
    // A path in a logger's memory cannot be opened here, so a device job without settings goes
    // straight to the failure below.
    if (!settings && !job.device)
        settings.reset(CreateSettingParamFromFile(source, 0, &error), SettingsDeleter());
    if (!settings) {
        m_host->WriteLog(L"!!!! CConvertEx::Convert() ReadHeader Error " + error);
        Finish(index, false, {}, kConvertFileError);
    } else {
        stConvertExecute request;
        request.settings = settings.get();
        request.device = job.device.get();
        request.source = source;
        request.dialogTarget = target;
        request.format = m_choices.format;
        // Two given record positions select the range even when the area says ALL: first 0 and
        // last 99 give 2, while first 0 and last -1 give 1.
        request.area = m_choices.area == 2 || (m_choices.first != -1 && m_choices.last != -1) ? 2 : 1;
        request.cursorA = m_choices.first;
        request.cursorB = m_choices.last;
        request.shrinkCode = m_choices.decimation;
        request.firstShrinkCode = m_choices.firstShrinkCode;
        request.statistic = m_choices.statistic;
        request.autoMode = m_choices.autoMode;
        request.row = static_cast<int>(index);
        const std::wstring written = engine.ConvertExecuteConvert(&m_abort, &progress, request);
        Finish(index, !written.empty(), written, engine.GetState());
    }
    // m_lastState is shared by the workers, so a run of several jobs ends with the state of one of
    // them, not a summary.
    m_runState.store(m_lastState.load());
    EndRunShare();
}

// One engine converts the files in turn. A failed file is marked and the next one still runs; an
// abort ends the loop, and the rows after it stay ready.
void CConvertJobs::RunBatch() {
    CConvertEx engine;
    const size_t n = m_choices.files.size();
    for (size_t i = 0; i < n; ++i) {
        m_host->SetStatusText(std::to_wstring(i + 1) + L" / " + std::to_wstring(n));
        // Three files show 0, 33 and 66 here; 100 follows after the loop.
        m_host->SetProgress(static_cast<int>(i * 100 / n));
        std::wstring written;
        // Fixed arguments: CSV, whole file, no decimation, whatever the choices say. No progress
        // object is passed, so the bar moves per file only.
        const bool ok = engine.ConvertToFolder(
            &m_abort, m_choices.files[i], m_choices.targetFolder, 2, -1, -1, 1, nullptr, &written);
        Finish(i, ok, written, engine.GetState());
        if (m_abort.load() == 1) break;
    }
    m_host->SetProgress(100);
    m_runState.store(engine.GetState());
    EndRunShare();
}

void CConvertJobs::RunCombine() {
    CConvertEx engine;
    // CombineFile may change this name at position 0, so the same variable must be passed to every
    // later call and to CombineFinish.
    std::wstring target = TargetPath(m_choices);
    const size_t n = m_choices.files.size();
    bool all = true;
    for (size_t i = 0; i < n && all; ++i) {
        m_host->SetStatusText(std::to_wstring(i + 1) + L" / " + std::to_wstring(n));
        m_host->SetProgress(static_cast<int>(i * 100 / n));
        const bool ok =
            engine.CombineFile(target, m_choices.files[i], static_cast<int>(i), &m_abort, nullptr);
        // An abort seen after a successful file still ends the combination, though that file's own
        // row is reported as OK.
        all = ok && m_abort.load() != 1;
        Finish(i, ok, ok ? target : std::wstring(), engine.GetState());
    }
    // A combination that missed a file is no result: nothing stays under the target name.
    if (all) all = engine.CombineFinish(target);
    int32_t state = engine.GetState();
    if (!all) {
        // The engine's state may still be that of the last successful step, so an abort is set
        // explicitly.
        if (m_abort.load() == 1) state = kConvertAborted;
        engine.CombineAbandon();
        m_host->ShowMessage(1129);
    } else {
        m_host->TargetWritten(target);
    }
    m_host->SetProgress(100);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Rows finished earlier already hold the target path; it is cleared when the combination
        // fails.
        for (stConvertJob& j : m_jobs) j.target = all ? target : std::wstring();
    }
    m_runState.store(all ? kConvertRunning : state);
    EndRunShare();
}

void CConvertJobs::EndRunShare() {
    // fetch_sub returns the count before the subtraction, so 1 means this was the last share.
    if (m_running.fetch_sub(1) != 1) return;
    m_host->OnRunFinished(m_choices.mode, m_runState.load());
    // Taking the lock keeps the notification from falling between a waiter's check of the count
    // and its sleep, where it would be lost.
    std::lock_guard<std::mutex> lock(m_idleLock);
    m_idle.notify_all();
}

}  // namespace kx
