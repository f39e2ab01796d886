#include "connections/BackgroundWorker.h"

#include <chrono>
#include <cwctype>
#include <exception>

#include "connections/ThreadPriority.h"
#include "core/hub/DataEx.h"
#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"
#include "platform/Text.h"

namespace {

constexpr int kSplitCount = 3;
constexpr int kStopSteps = 10;
constexpr int kCancelSteps = 100;

bool HasQzwExtension(const std::wstring& name) {
    static constexpr wchar_t kExt[] = L".QZW";
    if (name.size() < 4) return false;
    const std::size_t at = name.size() - 4;
    for (std::size_t i = 0; i < 4; ++i)
        if (static_cast<wchar_t>(std::towupper(name[at + i])) != kExt[i]) return false;
    return true;
}

std::wstring SplitName(const std::wstring& dataPath, int number) {
    std::wstring name = dataPath;
    if (!MakeTempQzwName(name, number, 1, 0)) return std::wstring();
    return name;
}

}  // namespace

std::wstring kx::DataPathOfCompName(const std::wstring& name) {
    // "<escaped path>_<ext>_T<n>.QZW": drop "_T<n>.QZW", the "_" before the extension becomes ".".
    constexpr std::size_t kSuffix = 7;
    if (name.size() < kSuffix + 4) return std::wstring();
    std::wstring path = name.substr(0, name.size() - kSuffix);
    path[path.size() - 4] = L'.';
    return UnescapePathText(path);
}

// ---- housekeeping -------------------------------------------------------------------------------

CGarbageCollectorComplessFiles::CGarbageCollectorComplessFiles(std::wstring searchPattern,
                                                               kx::IBackgroundView* view)
    : m_searchPattern(std::move(searchPattern)), m_view(view) {}

std::wstring CGarbageCollectorComplessFiles::Folder() const {
    std::wstring folder = m_searchPattern;
    if (!folder.empty() && folder.back() == L'*') folder.pop_back();
    return folder;
}

std::wstring CGarbageCollectorComplessFiles::NextFile() {
    if (!m_searching) {
        m_entries.clear();
        m_next = 0;
        std::vector<kx::DirEntry> entries;
        if (!kx::ListFolder(Folder(), entries)) return std::wstring();
        for (const kx::DirEntry& e : entries)
            if (!e.isDirectory && !e.isLink && e.name != L"." && e.name != L"..") m_entries.push_back(e.name);
        m_searching = true;
    }
    if (m_next >= m_entries.size()) {
        m_searching = false;  // the next step starts a new search
        m_current.clear();
        return std::wstring();
    }
    m_current = m_entries[m_next++];
    return m_current;
}

void CGarbageCollectorComplessFiles::Run() {
    const std::wstring name = NextFile();
    if (name.empty() || !HasQzwExtension(name)) return;
    const std::wstring dataPath = kx::DataPathOfCompName(name);
    if (dataPath.empty()) return;
    if (!kx::Exists(dataPath) || !IsSameRecording(dataPath)) DeleteCurrent();
}

bool CGarbageCollectorComplessFiles::IsSameRecording(const std::wstring& dataPath) {
    if (!m_view) return true;
    try {
        uint64_t dataStart = 0;
        uint64_t compStart = 0;
        const int dataRead = m_view->ReadRecordingStart(dataPath, dataStart);
        const int compRead = m_view->ReadRecordingStart(Folder() + m_current, compStart);
        return dataRead == 1 && compRead == 1 && dataStart == compStart;
    } catch (...) {
        return true;  // unsure: the file stays
    }
}

int CGarbageCollectorComplessFiles::DeleteCurrent() {
    if (m_current.empty()) return 0;
    const std::wstring path = Folder() + m_current;
    if (!kx::Exists(path)) return 0;
    return kx::DeleteOneFile(path) ? 1 : 0;
}

// ---- the worker ---------------------------------------------------------------------------------

BackgroundWorker& GetBackgroundWorker() {
    static BackgroundWorker worker;
    return worker;
}

BackgroundWorker::~BackgroundWorker() {
    Stop();
    if (m_thread.joinable()) {
        // A pass still under way: make the converter give up and wait for the thread's end, so
        // it never outlives the object it works on.
        m_cancel = 1;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_converter.reset();
    m_housekeeping.reset();
}

void BackgroundWorker::Setup(kx::IBackgroundView* view) {
    m_owner = view;
    m_idle = 1;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_converter.reset();  // a job under way keeps its converter until it ends
    m_jobCursor = 0;
    m_housekeeping = std::make_shared<CGarbageCollectorComplessFiles>(GetCompFolder() + L"*", view);
}

void BackgroundWorker::SetWaitSteps(int stopStepMs, int cancelStepMs) {
    m_stopStepMs = stopStepMs;
    m_cancelStepMs = cancelStepMs;
}

bool BackgroundWorker::StartThread() {
    kx::IBackgroundView* view = m_owner.load();
    if (!view || view->GetBackCompress() == 0) return false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_running == 1) {
            // A stop that timed out: that thread is still the worker; withdraw its quit.
            m_quit = false;
            return true;
        }
    }
    if (m_thread.joinable()) m_thread.join();  // ended: its running flag is 0
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = false;
        m_running = 1;
    }
    m_thread = std::thread(BackroonPersonThread, this);
    return true;
}

void BackgroundWorker::Stop() {
    if (!m_thread.joinable()) return;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_quit = true;
    m_wake.notify_all();
    const bool ended = m_changed.wait_for(
        lock, std::chrono::milliseconds(m_stopStepMs) * kStopSteps, [this] { return m_running == 0; });
    lock.unlock();
    // A thread that did not end keeps its object and its quit request: it ends after its pass,
    // and a later start takes it up again instead of starting a second worker.
    if (ended) m_thread.join();
}

bool BackgroundWorker::HasThread() const {
    return m_thread.joinable();
}

bool BackgroundWorker::IsRunning() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running == 1;
}

bool BackgroundWorker::WaitForQuit(int ms) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_quit; });
    if (!m_quit) return false;
    m_running = 0;  // decided under the lock, so a start never takes up a thread that is leaving
    m_changed.notify_all();
    return true;
}

int BackgroundWorker::FindJobLocked(const std::wstring& path, int unit) const {
    for (std::size_t i = 0; i < m_jobs.size(); ++i) {
        const stBackgroundJob& job = m_jobs[i];
        if ((job.state == kx::kJobQueued || job.state == kx::kJobRunning) && job.path == path &&
            job.unit == unit)
            return static_cast<int>(i);
    }
    return -1;
}

int BackgroundWorker::FindJob(const std::wstring& path, int unit) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return FindJobLocked(path, unit);
}

void BackgroundWorker::SetState(std::size_t index, int state) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index < m_jobs.size()) m_jobs[index].state = state;
    m_changed.notify_all();
}

void BackgroundWorker::AddJob(const std::wstring& path, int unit, int kind) {
    if (FindJob(path, unit) >= 0) CancelJob(path, unit);
    std::lock_guard<std::mutex> lock(m_mutex);
    stBackgroundJob job;
    job.path = path;
    job.unit = unit;
    job.state = kx::kJobQueued;
    job.kind = kind;
    m_jobs.push_back(job);
}

void BackgroundWorker::CancelJob(const std::wstring& path, int unit) {
    std::unique_lock<std::mutex> lock(m_mutex);
    const int index = FindJobLocked(path, unit);
    if (index < 0) return;
    const std::size_t i = static_cast<std::size_t>(index);
    if (m_jobs[i].state == kx::kJobQueued) {
        m_jobs[i].state = kx::kJobFinishedWithoutWork;
        return;
    }
    m_cancel = 1;
    m_jobs[i].state = kx::kJobCancelRequested;
    // Until the thread settles the job (cancelled, or done when the compression had just ended).
    m_changed.wait_for(lock, std::chrono::milliseconds(m_cancelStepMs) * kCancelSteps, [&] {
        return m_jobs[i].state != kx::kJobCancelRequested;
    });
}

void BackgroundWorker::WaitAllJobs() {
    std::vector<stBackgroundJob> jobs = GetJobs();
    for (const stBackgroundJob& job : jobs) CancelJob(job.path, job.unit);
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] {
        if (m_running == 0) return true;  // no thread left to settle a job
        for (std::size_t i = static_cast<std::size_t>(m_jobCursor); i < m_jobs.size(); ++i)
            if (m_jobs[i].state == kx::kJobCancelRequested) return false;
        return true;
    });
}

int BackgroundWorker::NextJob() {
    std::lock_guard<std::mutex> lock(m_mutex);
    while (static_cast<std::size_t>(m_jobCursor) < m_jobs.size()) {
        const int state = m_jobs[static_cast<std::size_t>(m_jobCursor)].state;
        if (state == kx::kJobQueued) {
            m_idle = 0;
            return 1;
        }
        if (state == kx::kJobRunning || state == kx::kJobCancelRequested) {
            m_idle = 0;
            return 0;
        }
        if (static_cast<std::size_t>(m_jobCursor) + 1 >= m_jobs.size()) break;  // stays on the last
        ++m_jobCursor;
    }
    m_idle = 1;
    return 0;
}

bool BackgroundWorker::CompressedFilesPresent(const std::wstring& path) {
    kx::IBackgroundView* view = m_owner.load();
    if (!view) return false;
    try {
        uint64_t dataStart = 0;
        if (view->ReadRecordingStart(path, dataStart) != 1) return false;
        for (int n = 1; n <= kSplitCount; ++n) {
            const std::wstring split = SplitName(path, n);
            uint64_t splitStart = 0;
            if (split.empty() || !kx::Exists(split)) return false;
            if (view->ReadRecordingStart(split, splitStart) != 1 || splitStart != dataStart) return false;
        }
        return true;
    } catch (...) {
        return false;  // unsure: compress again
    }
}

void BackgroundWorker::ProcessJob() {
    kx::IBackgroundView* view = m_owner.load();
    if (!view) return;
    m_cancel = 0;
    std::shared_ptr<kx::IBackgroundConverter> converter;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        converter = m_converter;
    }
    if (!converter) {
        converter = view->CreateConverter();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_converter = converter;
    }
    stBackgroundJob job;
    std::size_t index = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        index = static_cast<std::size_t>(m_jobCursor);
        if (index >= m_jobs.size()) return;
        m_jobs[index].state = kx::kJobRunning;
        job = m_jobs[index];
    }
    m_idle = 0;
    if (CompressedFilesPresent(job.path)) {
        SetState(index, kx::kJobFinishedWithoutWork);
        return;
    }
    int result = 0;
    try {
        if (converter) result = converter->Compress(job, m_cancel);
    } catch (...) {
        result = 0;
    }
    if (result == 1) {
        FinishJobAt(index);
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    int& state = m_jobs[index].state;
    state = state == kx::kJobCancelRequested ? kx::kJobFinishedWithoutWork : kx::kJobFailed;
    m_changed.notify_all();
}

void BackgroundWorker::FinishJob() {
    FinishJobAt(static_cast<std::size_t>(GetJobCursor()));
}

// The job a pass ran, by its index: a new Setup may move the cursor meanwhile.
void BackgroundWorker::FinishJobAt(std::size_t index) {
    kx::IBackgroundView* view = m_owner.load();
    stBackgroundJob job;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (index >= m_jobs.size()) return;
        job = m_jobs[index];
    }
    SetState(index, kx::kJobDone);
    if (!view) return;
    std::wstring replayed;
    if (!view->GetReplayedFile(job.unit, replayed) || replayed != job.path) return;
    for (int n = 1; n <= kSplitCount; ++n) {
        const std::wstring target = SplitName(job.path, n);
        if (target.empty()) continue;
        const std::wstring source = target.substr(0, target.size() - 4) + L".DAT";
        kx::ReplaceFileWith(source, target);  // a failed rename is not reported
    }
    view->TakeUpCompressedFiles(job.unit, job.path);
    view->PostStatus(GetStatusText(false));
}

std::wstring BackgroundWorker::GetStatusText(bool withName) const {
    if (!m_owner.load()) return std::wstring();
    int cursor = 0;
    int count = 0;
    std::wstring name;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        cursor = m_jobCursor;
        count = static_cast<int>(m_jobs.size());
        if (static_cast<std::size_t>(cursor) < m_jobs.size())
            name = GetFileNamePart(m_jobs[static_cast<std::size_t>(cursor)].path);
    }
    std::wstring text = kx::FormatW(L"%d", cursor + 1) + L" / " + kx::FormatW(L"%d  ", count);
    if (withName) text += name + L" ";
    text += GetText(1627);
    text += GetText(withName ? 1149 : 1628);
    return text;
}

std::vector<stBackgroundJob> BackgroundWorker::GetJobs() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_jobs;
}

int BackgroundWorker::GetJobState(int index) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index < 0 || static_cast<std::size_t>(index) >= m_jobs.size()) return -1;
    return m_jobs[static_cast<std::size_t>(index)].state;
}

int BackgroundWorker::GetJobCursor() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_jobCursor;
}

void BackroonPersonThread(BackgroundWorker* worker) {
    if (!worker->m_owner.load()) {
        std::lock_guard<std::mutex> lock(worker->m_mutex);
        worker->m_running = 0;
        worker->m_changed.notify_all();
        return;
    }
    kx::SetCurrentThreadLowestPriority();
    for (;;) {
        kx::IBackgroundView* view = worker->m_owner.load();
        if (view && view->IsDebugLogOpen()) view->AddDebugLog(L"BackroonPersonThread Running");
        if (worker->m_idle.load() == 1) {
            worker->NextJob();
            if (worker->m_idle.load() == 1) {
                std::shared_ptr<CGarbageCollectorComplessFiles> housekeeping;
                {
                    std::lock_guard<std::mutex> lock(worker->m_mutex);
                    housekeeping = worker->m_housekeeping;
                }
                if (housekeeping) housekeeping->Run();
            }
        } else if (worker->NextJob() == 1) {
            worker->ProcessJob();
        }
        if (worker->WaitForQuit(worker->m_passIntervalMs.load())) break;
    }
}
