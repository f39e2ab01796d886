/*
 * Transfers a queue of files from the logger one at a time, with a worker thread for each file.
 * AddFastTransFile fills the queue, and Start posts a file-end message with code 0;
 * OnWindowMessage answers each such message by starting the next row, or by finishing the queue on
 * any other code. The worker posts the same message when it ends, so the queue advances through
 * messages and not through a loop. A ".DSA" list that arrives adds the files it names to the
 * queue. Stops run on threads of their own, which set a request and wait for the state to leave 2.
 * Rows, progress clock and thread handles each have a lock.
 */
#include "connections/FastTrans.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <cwchar>
#include <filesystem>

#include "core/util/TextUtil.h"
#include "devicelink/DevIo.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"

namespace kx {

namespace {

#ifdef _WIN32
constexpr wchar_t kSeparator = L'\\';
#else
constexpr wchar_t kSeparator = L'/';
#endif

// Both characters count on every platform, since logger paths use backslashes wherever the program
// runs.
bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

// tail must be in upper case, because text alone is raised.
bool EndsWithNoCase(const std::wstring& text, const std::wstring& tail) {
    return text.size() >= tail.size() && kx::UpperAscii(text.substr(text.size() - tail.size())) == tail;
}

// The target text names a data file rather than a folder.
bool HasDataFileExtension(const std::wstring& text) {
    // The extension may stand anywhere in the text, not just at its end.
    const std::wstring upper = kx::UpperAscii(text);
    for (const wchar_t* ext : {L".QZV", L".QZW", L".QZN", L".CSV", L".DAT", L".DSA"})
        if (upper.find(ext) != std::wstring::npos) return true;
    return false;
}

// Keeps the trailing separator, and is empty for a bare name, so FolderPart and FileNamePart
// joined give the path again.
std::wstring FolderPart(const std::wstring& path) {
    size_t cut = path.size();
    while (cut > 0 && !IsSeparator(path[cut - 1])) --cut;
    return path.substr(0, cut);
}

std::wstring FileNamePart(const std::wstring& path) {
    return path.substr(FolderPart(path).size());
}

std::wstring WithSeparator(std::wstring folder) {
    // An empty folder stays empty; adding a separator would turn a relative path into one from the
    // root.
    if (!folder.empty() && !IsSeparator(folder.back())) folder.push_back(kSeparator);
    return folder;
}

std::wstring Decimal(uint64_t value) {
    return std::to_wstring(value);
}

// Stops at the first character that is not a digit; empty text gives 0. There is no overflow
// check, so it suits texts written by Decimal.
uint64_t ParseDecimal(const std::wstring& text) {
    uint64_t value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') break;
        value = value * 10 + static_cast<uint64_t>(c - L'0');
    }
    return value;
}

// Serves to notice that the second has changed, so the time zone does not matter.
int LocalSecond() {
    const std::time_t now = std::time(nullptr);
    return static_cast<int>(now % 60);
}

}  // namespace

std::wstring DatedFolderText(int year, int month, int day, int hour, int minute, int second) {
    wchar_t text[64];
    std::swprintf(text, 64, L"%4d-%02d-%02d_%02d-%02d-%02d", year, month, day, hour, minute, second);
    // The trailing separator marks the text as a folder: its file name part is empty, and
    // WithSeparator adds nothing more.
    return std::wstring(text) + kSeparator;
}

// Reads the pause between transfer steps from the debug text: "FastTransWait 250" gives 250. The
// number is looked for after the first blank of the whole text. A missing word, blank or number
// gives 0, and the result is capped at 600000.
int FastTransPause(const std::wstring& debugParam) {
    if (debugParam.find(L"FastTransWait") == std::wstring::npos) return 0;
    const size_t blank = debugParam.find(L' ');
    if (blank == std::wstring::npos) return 0;
    size_t at = blank + 1;
    while (at < debugParam.size() && debugParam[at] == L' ') ++at;
    const uint64_t value = ParseDecimal(debugParam.substr(at));
    return value > 600000 ? 600000 : static_cast<int>(value);
}

RowCodeTexts RowCodeTextIds(int code) {
    // Codes 0 to 99 are percentages, as ReportFileProgress posts them for a row; the codes below
    // are events with texts of their own.
    if (code >= 0 && code <= 99) return {-1, kTextTransferWait, true};
    switch (code) {
        case kRowDone:
            return {kTextTransferRowDone, kTextTransferFileDone, true};
        case kRowQueueEnd:
            return {0, kTextTransferEnded, false};
        case kRowStopped:
            return {kTextTransferRowStopped, kTextTransferStopped, true};
        case kRowNoSize:
            return {kTextTransferNoSize, kTextTransferNoSize, true};
        case kRowReadError:
            return {kTextTransferRetrying, kTextTransferRetrying, true};
        case kRowReopened:
            return {kTextTransferReopened, kTextTransferReopened, true};
        case kRowError:
            return {kTextTransferFailed, kTextTransferFailed, true};
        case -6:
            return {kTextTransferStopped, kTextTransferStopped, true};
        default:
            return {0, 0, false};
    }
}

// The added backslash gives the source the prefix "\RAM\", by which the worker tells a memory
// transfer from a file. Changing the start of this text would send the row to TransferFile.
std::wstring RamSourceText(const std::wstring& source, const stFastTransRamHeader& header) {
    return source + L"\\ Header=" + std::to_wstring(header.headerSize) + L", RecordSize=" +
           std::to_wstring(header.recordSize) + L", RecordCount=" + std::to_wstring(header.recordCount);
}

uint64_t RamSize(const stFastTransRamHeader& header) {
    // Each figure is widened before the multiplication, so large memories do not wrap: 3,000,000
    // records of 2,000 bytes give 6,000,000,000 plus the header.
    return static_cast<uint64_t>(header.headerSize) +
           static_cast<uint64_t>(header.recordCount) * static_cast<uint64_t>(header.recordSize);
}

// Reads the length from a block header: "#6001024" gives 1024. The character after "#" is passed
// over, then up to six digits are taken until another character comes. The caller must supply
// eight readable characters or an earlier non-digit. length is left alone when the "#" is missing.
bool ParseBlockLength(const char* piece, uint32_t& length) {
    if (piece[0] != '#') return false;
    uint64_t value = 0;
    for (int i = 2; i < 8 && piece[i] >= '0' && piece[i] <= '9'; ++i)
        value = value * 10 + static_cast<uint64_t>(piece[i] - '0');
    length = static_cast<uint32_t>(value);
    return true;
}

bool IFastTransHost::CreateFolders(const std::wstring& folder) {
    std::error_code error;
    // The error code decides and not the return value, because create_directories also returns
    // false when the folder already exists.
    std::filesystem::create_directories(std::filesystem::path(folder), error);
    return !error;
}

void IFastTransHost::Sleep(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::wstring IFastTransHost::DatedFolderName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
    return DatedFolderText(
        local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace kx

using namespace kx;

CFastTrans::CFastTrans(IFastTransHost& host, IFastTransDialog* dialog, CDevIoEx* link, int slot)
    : m_host(host), m_dialog(dialog), m_link(link), m_slot(slot) {
    if (m_dialog) m_dialog->Show(false);
    // The free run stays locked from here until FinishTransfer or the destructor. m_freerunLocked
    // records who still owes the unlock, so that each lock is released once.
    m_host.FreerunLock();
    m_freerunLocked = true;
}

CFastTrans::~CFastTrans() {
    // Set first, so that StartStopThread refuses to add a thread while the existing ones are being
    // joined.
    m_closing = true;
    // Ask the worker to end and wait for it and for every stop thread: they use this object.
    m_stopRequest = 1;
    JoinThreads();
    // A stop the user asked for still owes its box (the window's message goes with the window).
    ShowStoppedBoxOnce();
    if (m_freerunLocked) m_host.FreerunUnlock();
    if (m_dialog) m_dialog->Show(false);
    if (m_port) m_port->Destroy();
}

bool CFastTrans::IsOnWorkerThread() const {
    std::lock_guard<std::mutex> hold(m_threadLock);
    // A thread object without a thread has an id that equals no running thread, so the answer is
    // false when no worker exists.
    return m_worker.get_id() == std::this_thread::get_id();
}

void CFastTrans::JoinThreads() {
    // The handles are moved out under the lock and joined after it is released. The worker takes
    // m_threadLock itself in IsOnWorkerThread, so joining with the lock held could wait for ever.
    std::vector<std::thread> stops;
    std::thread worker;
    {
        std::lock_guard<std::mutex> hold(m_threadLock);
        stops.swap(m_stopThreads);
        worker = std::move(m_worker);
    }
    for (std::thread& t : stops)
        if (t.joinable()) t.join();
    if (worker.joinable()) worker.join();
}

bool CFastTrans::Create(IWindowPort* parent) {
    if (!m_port) return false;
    return m_port->Create(L"FastTrans-" + std::to_wstring(m_slot), parent, 1234);
}

// In this class 2 means that a worker is transferring and 0 that none is; StopTransfer and
// StartNextFile decide by it.
void CFastTrans::SetState(int state) {
    m_state = state;
    m_host.PublishState(state);
}

void CFastTrans::PostSelf(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Without a port the message is dropped, and with it the step of the queue that it would have
    // started.
    if (m_port) m_port->Post(message, wParam, lParam);
}

void CFastTrans::Trace(const std::wstring& line) {
    m_host.Trace(line);
}

void CFastTrans::TraceAscii(const std::string& line) {
    m_host.Trace(AsciiToWide(line));
}

std::vector<stFastTransFile> CFastTrans::GetRows() const {
    // Returns a copy, so the caller can walk the rows while the worker adds new ones.
    std::lock_guard<std::mutex> hold(m_queueLock);
    return m_rows;
}

std::wstring CFastTrans::GetDatedFolder() const {
    std::lock_guard<std::mutex> hold(m_queueLock);
    return m_datedFolder;
}

int CFastTrans::ResetCounters() {
    m_totalBytes = 0;
    m_transferred = 0;
    m_filesDone = 0;
    m_filesQueued = 0;
    // AddFastTransFile adds no rows without a dialog, so there is no list to clear then.
    if (!m_dialog) return 0;
    {
        std::lock_guard<std::mutex> hold(m_queueLock);
        m_rowCounter = 0;
        m_rows.clear();
    }
    return m_dialog->ResetList() ? 1 : 0;
}

// Queues one file, asking the logger for its size when size is 0. False means that there is no
// dialog; true does not mean that a row was added, as a refused or failed size query also returns
// true. The worker calls this too, when it expands a list.
bool CFastTrans::AddFastTransFile(const std::wstring& source, uint64_t size, const std::wstring& target) {
    Trace(L"CFastTrans::AddFastTransFile(FromPath=" + source + L", dwDataSize=" + Decimal(size) +
          L", ToPath=" + target);
    if (!m_dialog) return false;
    std::wstring sourceText = source;
    if (size == 0 && IsWorkerRunning() && !IsOnWorkerThread()) {
        // The worker has the link: a size query from here would mix with its transfer.
        TraceAscii("AddFastTransFile: size query refused while a transfer runs");
        return true;
    }
    if (size == 0 && source != L"\\RAM") {
        size = QueryFileSize(source);
        if (size == 0) return true;
        Trace(source + L" file size=" + Decimal(size));
    } else if (size == 0) {
        // The memory has no file size to ask for; it follows from the header, whose figures also
        // become part of the source text.
        ReadRamHeader();
        if (!m_ramHeader.valid) {
            TraceAscii(":Error occurred when reading RAM");
            return true;
        }
        size = RamSize(m_ramHeader);
        sourceText = RamSourceText(source, m_ramHeader);
    }
    // Sizes are 64-bit: a size that reaches here is never 0, so no later size refresh is needed.
    if (size == 0) return true;
    m_totalBytes += size;
    ++m_filesQueued;
    stFastTransFile row;
    {
        std::lock_guard<std::mutex> hold(m_queueLock);
        row.no = std::to_wstring(m_rowCounter + 1);
        row.target = target;
        row.source = sourceText;
        row.sizeText = FormatByteCount(static_cast<int64_t>(size));
        row.progress = L"0%";
        // The exact size as digits, which StartNextFile reads back; sizeText is the form for
        // display.
        row.sizeBytes = Decimal(size);
        m_rows.push_back(row);
        m_rowCounter = static_cast<int>(m_rows.size());
    }
    // Called after the lock is released, so the dialog may call GetRows without blocking on it.
    m_dialog->AddRow(row);
    return true;
}

// Prepares a run over the rows already queued and returns before any file has started; the posted
// message does the rest. A target that names a data file stands for its folder. The result is 1 in
// every case.
int CFastTrans::Start(const std::wstring& target, int /*unused*/, int mode) {
    {
        std::lock_guard<std::mutex> hold(m_queueLock);
        m_queuePosition = 0;
        m_startFolder = target;
        m_mode = mode;
    }
    // Only a transfer that still runs needs stopping; a stop thread started without one could
    // otherwise catch the worker this Start is about to begin.
    if (m_state.load() == 2) StartStopThread();
    // FinishTransfer gave the lock back after the previous queue, so a further run has to take it
    // again.
    if (!m_freerunLocked) {
        m_host.FreerunLock();
        m_freerunLocked = true;
    }
    if (m_dialog) {
        std::wstring shown = target;
        if (HasDataFileExtension(target)) {
            shown = FolderPart(target);
            AbbreviateText(shown, 70);
        }
        m_dialog->SetFolderText(shown);
    }
    {
        std::lock_guard<std::mutex> hold(m_clockLock);
        if (!m_clock) m_clock = std::make_unique<stProgressClock>();
        m_clock->Restart();
        m_clock->total = static_cast<int64_t>(m_totalBytes.load());
        m_clock->current = 0;
    }
    m_dialogShown = false;
    if (m_dialog) m_dialog->Show(false);
    // Gives the recording up to ten polls to stop, then goes on whether it did or not.
    for (int i = 0; i < 10; ++i) {
        if (m_host.IsRecordingStopped()) break;
        m_host.Sleep(m_timing.recordingPollMs);
    }
    m_resultCode = 0;
    // Code 0 reads as "the previous file ended well", so the first file starts the same way as
    // each later one.
    PostSelf(WM_APP_FAST_TRANS_FILE_END, 0, 0);
    return 1;
}

// Starts the worker for the row at the queue position, or finishes when no row is left. The row is
// copied under the lock, and the end is handled after it is released, because FinishTransfer takes
// the same lock.
void CFastTrans::StartNextFile() {
    stFastTransFile row;
    int index = 0;
    {
        std::lock_guard<std::mutex> hold(m_queueLock);
        if (m_queuePosition >= static_cast<int>(m_rows.size())) {
            index = -1;
        } else {
            index = m_queuePosition;
            row = m_rows[static_cast<size_t>(index)];
        }
    }
    if (index < 0) {
        FinishTransfer(kFastTransOk);
        return;
    }
    // A row with a target of its own keeps it; rows taken from a block list carry the dated folder
    // that way. The others go to the folder given to Start.
    std::wstring folder = row.target;
    if (folder.empty()) {
        std::lock_guard<std::mutex> hold(m_queueLock);
        folder =
            WithSeparator(HasDataFileExtension(m_startFolder) ? FolderPart(m_startFolder) : m_startFolder);
        // A block list gets a new dated folder, which is remembered so that the files it names
        // land beside it.
        if (EndsWithNoCase(row.source, L".DSA")) {
            folder += m_host.DatedFolderName();
            m_datedFolder = folder;
        }
    }
    m_host.CreateFolders(HasDataFileExtension(FileNamePart(folder)) ? FolderPart(folder) : folder);
    const std::wstring targetPath = WithSeparator(folder) + FileNamePart(row.source);

    bool start = true;
    if (m_state.load() == 2) start = StopTransfer();
    if (start && m_state.load() != 2) {
        // Assigning to a std::thread that is still joinable ends the program, so the previous
        // worker is joined first. That happens outside the lock, which the worker may need.
        std::thread previous;
        {
            std::lock_guard<std::mutex> hold(m_threadLock);
            previous = std::move(m_worker);
        }
        if (previous.joinable()) previous.join();
        // Cleared after the old worker is gone; any earlier, it could miss a stop meant for it.
        m_stopRequest = 0;
        {
            std::lock_guard<std::mutex> hold(m_queueLock);
            m_currentSource = row.source;
            m_currentTarget = targetPath;
            m_currentSize = ParseDecimal(row.sizeBytes);
            m_currentRow = index;
        }
        // Set before the thread exists, so there is no moment in which a worker runs unmarked.
        m_workerRunning = true;
        // Held until m_worker is assigned. A worker that asks IsOnWorkerThread early waits here
        // instead of comparing itself with an empty handle.
        std::lock_guard<std::mutex> hold(m_threadLock);
        m_worker = std::thread([this] { FastTransWorker(); });
    }
    m_host.RefreshTabStatus();
    std::lock_guard<std::mutex> hold(m_queueLock);
    ++m_queuePosition;
}

// Transfers the current file on its own thread, reports the outcome to the dialog and posts it to
// the window, which decides how to go on. It works from copies of the current file's data, so the
// queue lock is not held during the transfer.
void CFastTrans::FastTransWorker() {
    m_host.PostToView(WM_APP_PROGRESS_PERCENT, 0x7FFFFFFF, 0);
    m_pauseMs = FastTransPause(m_host.DebugParam());
    SetState(2);
    m_tabType = m_host.TabType();
    std::wstring source, target;
    uint64_t size = 0;
    int row = 0;
    {
        std::lock_guard<std::mutex> hold(m_queueLock);
        source = m_currentSource;
        target = m_currentTarget;
        size = m_currentSize;
        row = m_currentRow;
    }
    Trace(L"File transfer started " + target + L" (size=" + Decimal(size) + L")");
    int result = 0;
    // The name part of a memory row holds the header figures, so just the folder of the target is
    // used, with a fixed file name.
    if (source.compare(0, 5, L"\\RAM\\") == 0)
        result = TransferRam(FolderPart(target) + L"RAM.QZV");
    else
        result = TransferFile(source, target, size);
    result = CloseTransfer(result);
    TraceAscii("Thread stop");
    // A stop is tested before the sign, so it is not shown as an error.
    const int code = result == kFastTransStopped ? kRowStopped : result < 0 ? kRowError : kRowDone;
    m_resultCode = code;
    if (m_dialog) {
        m_dialog->PostProgress(row, code);
        m_dialog->ResetButtons();
    }
    // Must come before the end message: the new rows have to be in the queue when StartNextFile
    // looks whether it is at its end.
    if (result == kFastTransOk && EndsWithNoCase(target, L".DSA")) {
        {
            std::lock_guard<std::mutex> hold(m_queueLock);
            m_currentTarget = target;
        }
        ExpandDualSamplingList();
    }
    if (result == kFastTransOk) ++m_filesDone;
    // The state is reset before the message is posted. Otherwise StartNextFile could still see 2
    // and try to stop a worker that has already finished.
    SetState(0);
    m_workerRunning = false;
    // Widening through intptr_t keeps the sign of a negative result; OnWindowMessage casts it back
    // the same way.
    PostSelf(WM_APP_FAST_TRANS_FILE_END, static_cast<uintptr_t>(static_cast<intptr_t>(result)), 0);
}

// Adds the current file and the event files of a fetched list to the queue. It runs on the worker,
// which owns the link, so a file listed with size 0 can still be asked for its size. If the list
// cannot be read, nothing is added and the list's own transfer still counts as done.
void CFastTrans::ExpandDualSamplingList() {
    TraceAscii("Since the file name that succeeded in file transfer was DSA, expand the transfer");
    std::wstring listPath, dated;
    {
        std::lock_guard<std::mutex> hold(m_queueLock);
        listPath = m_currentTarget;
        dated = m_datedFolder;
    }
    DualSamplingFiles files;
    if (!m_host.ReadDualSamplingList(listPath, files)) return;
    TraceAscii("Extract current file");
    // Logger paths: one backslash between folder and name, whether the list's folder ends in one or not.
    auto loggerPath = [](std::wstring folder, const std::wstring& name) {
        if (folder.empty() || folder.back() != L'\\') folder.push_back(L'\\');
        return folder + name;
    };
    if (!files.currentName.empty())
        AddFastTransFile(loggerPath(files.currentFolder, files.currentName), files.currentSize, dated);
    TraceAscii("Extract event file");
    for (const DualSamplingFiles::Event& event : files.events)
        AddFastTransFile(loggerPath(event.folder, event.name), event.size, dated);
    {
        std::lock_guard<std::mutex> hold(m_queueLock);
        m_currentTarget.clear();
    }
    std::lock_guard<std::mutex> hold(m_clockLock);
    // The new rows have raised the byte total, so the time estimate starts again with the larger
    // sum.
    if (m_clock) {
        m_clock->Restart();
        m_clock->total = static_cast<int64_t>(m_totalBytes.load());
        m_clock->current = 0;
    }
}

// Ends the whole queue, after the last row or at the first code other than 0. The free run is
// unlocked before the connection hears of the end. The code is kept in m_lastFinish so that
// OnDialogOk can report it again.
void CFastTrans::FinishTransfer(int code) {
    m_host.OnQueueFinished(m_mode);
    if (m_freerunLocked) {
        m_host.FreerunUnlock();
        m_freerunLocked = false;
    }
    m_host.RefreshTabStatus();
    m_lastFinish = code;
    SetState(0);
    int row = 0;
    {
        std::lock_guard<std::mutex> hold(m_queueLock);
        row = m_currentRow;
    }
    // The last argument tells the connection whether the dialog was open at the end.
    m_host.PostToConnection(
        WM_APP_HIGH_SPEED_EVENT, static_cast<uintptr_t>(static_cast<intptr_t>(code)), m_dialogShown ? 1 : 0);
    if (m_dialog) m_dialog->PostProgress(row, kRowQueueEnd);
    // A stop slower than the stop thread's wait ends here: the user still hears of it.
    if (code == kFastTransStopped) ShowStoppedBoxOnce();
}

// Asks the worker to stop and waits a limited time for it. True means that no stop is pending or
// that the worker has ended; false means that nothing was running, that another stop is under way,
// or that time ran out. It blocks, so StartStopThread runs it on a separate thread.
bool CFastTrans::StopTransfer() {
    if (!m_stopThreadRecorded.load()) return true;
    if (m_state.load() == 0) return false;
    // Owed before the worker can see the request and end the queue.
    m_stopBoxOwed = true;
    // The exchange lets one caller through; a second one finds the request already set and leaves
    // the waiting to the first.
    if (m_stopRequest.exchange(1) != 0) {
        m_host.RefreshTabStatus();
        return false;
    }
    for (int i = 0; i < m_timing.stopPolls && m_state.load() == 2; ++i) m_host.Sleep(m_timing.stopPollMs);
    // On a timeout the request stays set, so the worker can still end later; FinishTransfer then
    // shows the box that is owed.
    if (m_state.load() == 2) {
        m_host.RefreshTabStatus();
        return false;
    }
    m_stopRequest = 0;
    if (m_state.load() != 0) SetState(1);
    m_stopThreadRecorded = false;
    // Code 1 comes back through OnWindowMessage, so the box is shown by the message handler and
    // not by the stop thread.
    PostSelf(WM_APP_HIGH_SPEED_EVENT, 1, 0);
    m_host.RefreshTabStatus();
    return true;
}

void CFastTrans::StartStopThread() {
    if (m_stopRequest.load() != 0 || m_closing.load()) return;
    std::lock_guard<std::mutex> hold(m_threadLock);
    // Stop threads that have ended are joined here, so the list stays short.
    for (auto it = m_stopThreads.begin(); it != m_stopThreads.end();) {
        // Joins when no stop thread is pending, so each join is short. Waiting for a running one
        // would hold m_threadLock for the length of its stop.
        if (it->joinable() && m_stopThreadsPending.load() == 0) {
            it->join();
            it = m_stopThreads.erase(it);
        } else {
            ++it;
        }
    }
    // Has to be set before the thread starts, because StopTransfer returns at once without it.
    m_stopThreadRecorded = true;
    // Counted here and not in the thread, so a call that follows at once cannot take the new
    // thread for a finished one.
    ++m_stopThreadsPending;
    m_stopThreads.emplace_back([this] {
        StopTransferThread();
        --m_stopThreadsPending;
    });
}

void CFastTrans::StopTransferThread() {
    // Another stop may have been requested between the start of this thread and its first step;
    // that one then does the work.
    if (m_stopRequest.load() != 0) return;
    StopTransfer();
    m_retry = 0;
    m_resultCode = kRowStopped;
}

void CFastTrans::OnDialogOk() {
    m_dialogShown = false;
    const int last = m_lastFinish.load();
    if (last != kFastTransNoFinish) {
        SetState(0);
        // Repeats the last finish code with 0 as the last argument, now that the dialog is closed.
        // Before any queue has finished there is no code to repeat.
        m_host.PostToConnection(
            WM_APP_HIGH_SPEED_EVENT, static_cast<uintptr_t>(static_cast<intptr_t>(last)), 0);
    }
    m_host.RefreshTabStatus();
}

void CFastTrans::ToggleDialog() {
    m_dialogShown = !m_dialogShown;
    if (m_dialog) m_dialog->Show(m_dialogShown);
}

intptr_t CFastTrans::OnWindowMessage(uint32_t message, uintptr_t wParam, intptr_t, bool& handled) {
    handled = true;
    if (message == WM_APP_FAST_TRANS_FILE_END) {
        // For a file end, 0 starts the next row and any other value finishes the queue with that
        // code.
        const int code = static_cast<int>(static_cast<intptr_t>(wParam));
        if (code == 0)
            StartNextFile();
        else
            FinishTransfer(code);
        return 0;
    }
    if (message == WM_APP_HIGH_SPEED_EVENT) {
        // 0 asks for a stop and 1 shows the box; other values count as handled and do nothing.
        if (wParam == 0)
            StartStopThread();
        else if (wParam == 1)
            ShowStoppedBoxOnce();
        return 0;
    }
    if (message == WM_APP_FAST_TRANS_OK) {
        OnDialogOk();
        return 0;
    }
    handled = false;
    return 0;
}

void CFastTrans::AddTransferred(uint64_t bytes) {
    m_transferred += bytes;
    std::lock_guard<std::mutex> hold(m_clockLock);
    if (!m_clock) return;
    // Stops adding once the total is reached, though the last piece may pass it: with a total of
    // 1000 and pieces of 600 it goes to 600, then 1200, and stays there.
    if (m_clock->current < m_clock->total) m_clock->current += static_cast<int64_t>(bytes);
    m_clock->Update();
}

void CFastTrans::ReportFileProgress(uint64_t bytesRead, uint64_t position, uint64_t size, int code) {
    const uint64_t total = m_totalBytes.load();
    // An empty queue or a file of size 0 gives 0 percent instead of a division by zero.
    const double overall =
        total ? static_cast<double>(m_transferred.load()) * 100.0 / static_cast<double>(total) : 0.0;
    const double filePercent = size ? static_cast<double>(position) * 100.0 / static_cast<double>(size) : 0.0;
    const int second = LocalSecond();
    // Drops a report when both the second and the whole percent are unchanged: after 50.2, a 50.9
    // in the same second is skipped, while 51.0 passes.
    if (second == m_throttleSecond && static_cast<int>(filePercent) == m_throttlePercent) return;
    m_throttleSecond = second;
    m_throttlePercent = static_cast<int>(filePercent);
    std::wstring rate, source;
    {
        // The clock lock is released before the queue lock is taken, so the two are not held
        // together here.
        std::lock_guard<std::mutex> hold(m_clockLock);
        if (m_clock) rate = m_clock->GetRateText(false);
    }
    int row = 0;
    {
        std::lock_guard<std::mutex> hold(m_queueLock);
        source = m_currentSource;
        row = m_currentRow;
    }
    auto message = std::make_unique<stProgressMessage>();
    message->text = L"(" + std::to_wstring(m_filesDone.load() + 1) + L"/" +
                    std::to_wstring(m_filesQueued.load()) + L")" + m_host.Text(kTextTransferWait) + L" " +
                    rate + L" [" + source + L"] (Read=" + Decimal(position) + L",Size=" + Decimal(size) +
                    L")";
    // Sent in hundredths of a percent: 12.5 percent becomes 1250.
    message->percent = overall * 100.0;
    message->barColor = 0x00FF00;
    message->windowIndex = m_host.WindowIndex();
    message->tabIndex = m_host.TabIndex();
    // release gives up ownership along with the posted pointer; this object no longer frees the
    // message.
    m_host.PostToView(WM_APP_PROGRESS, 0, reinterpret_cast<intptr_t>(message.release()));
    const int raised = static_cast<int>(std::ceil(filePercent));
    if (m_dialog) {
        m_dialog->PostProgress(row, code != 0 ? code : static_cast<int>(filePercent));
        // The row shows the percentage rounded down and the entry for row -1 shows it rounded up:
        // 12.1 gives 12 and 13.
        m_dialog->PostProgress(-1, raised);
    }
    Trace(L"ReadBinary(Size=" + Decimal(bytesRead) + L") Pos=" + Decimal(position) + L" progress " +
          std::to_wstring(raised) + L" Execution (interim report at 1-second intervals)");
}

void CFastTrans::UpdateProgressWindow(int windowIndex) {
    if (m_state.load() != 2) return;
    // The three pictures lie below each other, 112 high, so m_frame 0, 1 and 2 start at 592, 704
    // and 816.
    m_host.DrawProgressPicture(windowIndex, 1280, 592 + m_frame * 112, 160, 112);
    const int64_t second = stProgressClock::Now();
    // Moves on at most one picture per second, however often the window is drawn. While
    // m_frameSecond is -1, the second is just noted.
    if (second != m_frameSecond) {
        if (m_frameSecond != -1) m_frame = (m_frame + 1) % 3;
        m_frameSecond = second;
    }
}

void CFastTrans::ShowStoppedBoxOnce() {
    // Several paths can end a stop; the exchange lets the first of them show the box and the
    // others pass.
    if (m_stopBoxOwed.exchange(false)) m_host.ShowStoppedBox();
}

// False until Start has made the clock, and both outputs are then left as they were.
bool CFastTrans::GetClockFigures(std::wstring& remaining, int64_t& elapsedSeconds) const {
    std::lock_guard<std::mutex> hold(m_clockLock);
    if (!m_clock) return false;
    remaining = m_clock->GetRemainingText();
    elapsedSeconds = m_clock->elapsed;
    return true;
}

std::wstring CFastTrans::GetStartFolder() const {
    std::lock_guard<std::mutex> hold(m_queueLock);
    return m_startFolder;
}
