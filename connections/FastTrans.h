// High-speed file transfer of one logger: the queue of files and memory to fetch, one worker thread
// per file, the exchanges with the logger over the link (FastTransExchange.cpp), the stop thread and
// the finishing. Portable: its window is an IWindowPort, its dialog and surroundings come through
// kx::IFastTransDialog and kx::IFastTransHost. Sizes and byte counts are 64-bit throughout so a file
// or memory of 4 GiB or more is neither truncated nor queued with size 0.
#pragma once

#include <atomic>
#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "connections/ConnectionServices.h"
#include "connections/ProgressClock.h"

class CDevIoEx;
class CFastTrans;

// One queue entry: the cells of one row of the progress dialog's list.
struct stFastTransFile {
    std::wstring no;         // "%d", from 1
    std::wstring target;     // target folder; empty: the folder given to Start
    std::wstring source;     // logger path, or the memory's header form
    std::wstring sizeText;   // size with its unit
    std::wstring progress;   // "0%" when queued
    std::wstring sizeBytes;  // size in bytes, decimal
    int flag = 0;
};

// A progress record for the main view (WM_APP+0x36); made by the sender, freed by the receiver.
struct stProgressMessage {
    int state = 0;
    int kind = 9;
    std::wstring text;
    int textColor = 0xFFFFFF;
    double percent = -1.0;  // percentage x 100; -1: no bar
    int barColor = -1;
    int windowIndex = -1;
    int tabIndex = -1;
};

// The memory header the logger gives for its internal measurement memory.
struct stFastTransRamHeader {
    bool valid = false;
    uint32_t headerSize = 0;
    uint32_t recordSize = 0;
    uint32_t recordCount = 0;
};

namespace kx {

// Finish codes of one file (WM_APP+0x52) and of the queue.
constexpr int kFastTransOk = 0;
constexpr int kFastTransStopped = 1;
constexpr int kFastTransFailed = -1;
constexpr int kFastTransNoTarget = -2;
constexpr int kFastTransShortRead = -4;
constexpr int kFastTransAbnormal = -5;
constexpr int kFastTransNoBuffer = -6;
constexpr int kFastTransNoFinish = 999;

// Row codes the dialog shows (WM_APP+0x51).
constexpr int kRowStopped = -1;
constexpr int kRowNoSize = -2;
constexpr int kRowReadError = -3;
constexpr int kRowReopened = -4;
constexpr int kRowError = -5;
constexpr int kRowDone = 100;
constexpr int kRowQueueEnd = 1000;
// The UI text of a transfer at work and of its stop under way: "Please wait...".
constexpr int kTextTransferWait = 2080;
// The dialog's texts of a row's outcome and of the whole queue.
constexpr int kTextTransferRowDone = 1957;     // "Done"
constexpr int kTextTransferReopened = 1729;    // "Reconnected"
constexpr int kTextTransferOkButton = 581;     // "OK"
constexpr int kTextTransferRowStopped = 2101;  // "Stopped"
constexpr int kTextTransferStopped = 2102;     // "The transfer was stopped."
constexpr int kTextTransferFileDone = 2103;    // "The file was transferred."
constexpr int kTextTransferEnded = 2104;       // "The transfer has ended."
constexpr int kTextTransferNoSize = 2105;      // "Size unknown"
constexpr int kTextTransferRetrying = 2106;    // "Read error, retrying"
constexpr int kTextTransferFailed = 2107;      // "Transfer failed"
constexpr int kTextTransferNoTarget = 2108;    // "The file could not be created on the PC."
// The help line after a transfer: copied, stopped (kTextTransferStopped) or failed
// (kTextTransferFailed with its code).
constexpr int kTextTransferCopied = 1111;  // "The recorded data was copied."

// The progress dialog as the transfer uses it. Every call may come from any thread; the dialog
// carries the ones from other threads over to its own by posting.
class IFastTransDialog {
public:
    virtual ~IFastTransDialog() = default;
    // Rebuilds the columns and deletes every row; false when that failed.
    virtual bool ResetList() = 0;
    virtual void AddRow(const stFastTransFile& row) = 0;
    virtual void SetCell(int row, int column, const std::wstring& text) = 0;
    // WM_APP+0x51: row (-1: the progress bar) and code.
    virtual void PostProgress(int row, int code) = 0;
    virtual void SetFolderText(const std::wstring& text) = 0;
    // Re-enables Stop and OK after a file (running state 1, then 0).
    virtual void ResetButtons() = 0;
    virtual void Show(bool show) = 0;
    // The transfer it shows (set once both exist).
    virtual void SetTransfer(CFastTrans* transfer) { (void)transfer; }
};

// Entries of a fetched dual-sampling list as the transfer queues them.
struct DualSamplingFiles {
    std::wstring currentFolder;
    std::wstring currentName;
    uint64_t currentSize = 0;
    struct Event {
        std::wstring folder;
        std::wstring name;
        uint64_t size = 0;
    };
    std::vector<Event> events;
};

// What the transfer needs of the connection window, the main view and the program.
class IFastTransHost {
public:
    virtual ~IFastTransHost() = default;
    // The connection window's device log.
    virtual void Trace(const std::wstring& line) = 0;
    // UI text by id.
    virtual std::wstring Text(int id) { return L"#" + std::to_wstring(id); }
    virtual void PostToView(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
    virtual void PostToConnection(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
    // The transfer state as the connection window publishes it (2 keeps other commands off the link).
    virtual void PublishState(int state) = 0;
    // Tab record of the logger: type (recovery is never tried on 0 and 3), window and tab index.
    virtual int TabType() const { return 1; }
    virtual int WindowIndex() const { return -1; }
    virtual int TabIndex() const { return -1; }
    // The application setting DebugParam.
    virtual std::wstring DebugParam() const { return {}; }
    // Bytes of one data record of the logger's cached settings.
    virtual uint32_t RecordBytes() const = 0;
    virtual bool IsRecordingStopped() { return true; }
    virtual void RefreshTabStatus() {}
    virtual void FreerunLock() {}
    virtual void FreerunUnlock() {}
    // End of the queue: run mode 2 and, for the dual-sampling download, its bookkeeping.
    virtual void OnQueueFinished(int mode) { (void)mode; }
    // Reads a fetched ".DSA" list; false when it cannot be read.
    virtual bool ReadDualSamplingList(const std::wstring& path, DualSamplingFiles& files) {
        (void)path;
        (void)files;
        return false;
    }
    // The transfer animation: a width x height picture of the view's picture strip at (x, y),
    // magenta transparent, centred in the area of the view's window (-1: the active one).
    virtual void DrawProgressPicture(int windowIndex, int x, int y, int width, int height) {
        (void)windowIndex;
        (void)x;
        (void)y;
        (void)width;
        (void)height;
    }
    virtual void ShowFileError(const std::wstring& path) { (void)path; }
    // Message box of the transfer's stop (kTextTransferStopped); also asked for by a transfer that
    // goes before its window showed the box, so it must not need the transfer.
    virtual void ShowStoppedBox() {}
    // Creates a folder with all missing parents.
    virtual bool CreateFolders(const std::wstring& folder);
    // Every fixed pause of the transfer goes through here.
    virtual void Sleep(int ms);
    // Local time "%4d-%02d-%02d_%02d-%02d-%02d\" of the dated folder.
    virtual std::wstring DatedFolderName();
};

// Pauses and time-outs of the exchanges (the logger's own unless a test shortens them).
struct FastTransTiming {
    int replyMs = 10000;        // open status, block headers, data
    int closeStatusMs = 3000;   // status after the closing ":FILE:TRANS:CLOSE?"
    int cleaningReadMs = 3000;  // each read of the draining
    int cleaningGapMs = 100;
    int reconnectMs = 1000;  // Reconnect's own pause, then the same again
    int reopenSettleMs = 500;
    int stopSettleMs = 1000;
    int stopPollMs = 100;  // StopTransfer polls the state this often ...
    int stopPolls = 100;   // ... at most this many times
    int recordingPollMs = 500;
};

// The dated folder name of a local time.
std::wstring DatedFolderText(int year, int month, int day, int hour, int minute, int second);
// The pause before every data read from DebugParam: the number after the first blank of a text that
// contains "FastTransWait"; 0 otherwise.
int FastTransPause(const std::wstring& debugParam);
// Row text and status text of a row code (their text ids; 0 = unchanged or empty).
struct RowCodeTexts {
    int rowTextId;     // -1: "%d%%" of the code
    int statusTextId;  // 0: empty
    bool rowChanges;
};
RowCodeTexts RowCodeTextIds(int code);
// The source text of the memory in its header form.
std::wstring RamSourceText(const std::wstring& source, const stFastTransRamHeader& header);
// Header size + record count x record size, in 64 bits.
uint64_t RamSize(const stFastTransRamHeader& header);
// Length field of a 10-byte block header piece ("#", any, six digits); false when it does not
// begin with "#".
bool ParseBlockLength(const char* piece, uint32_t& length);

}  // namespace kx

class CFastTrans : public kx::IMessageTarget {
public:
    CFastTrans(kx::IFastTransHost& host, kx::IFastTransDialog* dialog, CDevIoEx* link, int slot);
    // Stops the transfer and waits for the worker and every stop thread before it goes.
    ~CFastTrans() override;
    CFastTrans(const CFastTrans&) = delete;
    CFastTrans& operator=(const CFastTrans&) = delete;

    // ---- the window "FastTrans-%d"
    void AttachPort(std::unique_ptr<kx::IWindowPort> port) { m_port = std::move(port); }
    kx::IWindowPort* Port() const { return m_port.get(); }
    bool Create(kx::IWindowPort* parent);
    intptr_t OnWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, bool& handled) override;

    // ---- the queue (UI thread; AddFastTransFile also from the worker for a ".DSA" list)
    int ResetCounters();
    bool AddFastTransFile(const std::wstring& source, uint64_t size, const std::wstring& target);
    int Start(const std::wstring& target, int unused, int mode);
    void StartNextFile();
    void FinishTransfer(int code);
    bool StopTransfer();
    // Starts the stop thread unless a stop request is pending.
    void StartStopThread();
    void OnDialogOk();
    // The recording control's Start/Stop while a transfer runs: the dialog shown or hidden in turn.
    void ToggleDialog();
    void UpdateProgressWindow(int windowIndex);
    // The box of a stop asked for, once (UI thread): at the stop's own message, at the end of the
    // queue it stopped, or when the transfer goes first.
    void ShowStoppedBoxOnce();

    // ---- the exchanges (worker thread; the size queries on the UI thread while queueing)
    uint64_t QueryFileSize(const std::wstring& source);
    void ReadRamHeader();
    int TransferFile(const std::wstring& source, const std::wstring& target, uint64_t size);
    int TransferRam(const std::wstring& target);
    int CloseTransfer(int result);
    // Reconnects the dropped link, bounded by the retry limit and a stop request: false gives up.
    bool ReopenAfterDrop();
    int RecoveryFastTrans(int64_t position);
    int RecoveryFastTransRam();
    bool CleaningFastTrans();
    void ReportFileProgress(uint64_t bytesRead, uint64_t position, uint64_t size, int code);

    // ---- state
    int GetState() const { return m_state.load(); }
    int GetLastFinishCode() const { return m_lastFinish.load(); }
    bool IsStopRequested() const { return m_stopRequest.load() != 0; }
    int GetRetryCount() const { return m_retry.load(); }
    uint64_t GetTotalBytes() const { return m_totalBytes.load(); }
    uint64_t GetTransferredBytes() const { return m_transferred.load(); }
    int GetFilesDone() const { return m_filesDone.load(); }
    int GetFilesQueued() const { return m_filesQueued.load(); }
    const stFastTransRamHeader& GetRamHeader() const { return m_ramHeader; }
    std::vector<stFastTransFile> GetRows() const;
    std::wstring GetDatedFolder() const;
    int GetAnimationFrame() const { return m_frame; }
    bool IsWorkerRunning() const { return m_workerRunning.load(); }
    void SetTiming(const kx::FastTransTiming& timing) { m_timing = timing; }
    void SetDialogShown(bool shown) { m_dialogShown = shown; }
    // The transfer clock (made by the first Start).
    const stProgressClock* Clock() const { return m_clock.get(); }
    // Remaining-time text and elapsed seconds of the clock; false before the first Start.
    bool GetClockFigures(std::wstring& remaining, int64_t& elapsedSeconds) const;
    std::wstring GetStartFolder() const;
    // The logger's tab as the transfer reports its progress with (its host's figures).
    kx::LoggerTabPlace GetTabPlace() const {
        return {m_host.TabType(), m_host.WindowIndex(), m_host.TabIndex()};
    }

private:
    void FastTransWorker();
    void StopTransferThread();
    void SetState(int state);
    void ExpandDualSamplingList();
    bool SendLine(const std::string& command);
    int ReadExact(char* buffer, uint32_t& count, int timeoutMs);
    bool ReadStatus(int bytes, int timeoutMs, uint32_t* arrived = nullptr);
    void Trace(const std::wstring& line);
    void TraceAscii(const std::string& line);
    void PostSelf(uint32_t message, uintptr_t wParam, intptr_t lParam);
    void AddTransferred(uint64_t bytes);
    void JoinThreads();
    bool IsOnWorkerThread() const;
    std::string SourceCommand(const std::wstring& source) const;

    kx::IFastTransHost& m_host;
    kx::IFastTransDialog* m_dialog;
    CDevIoEx* m_link;
    int m_slot;
    std::unique_ptr<kx::IWindowPort> m_port;
    kx::FastTransTiming m_timing;

    std::atomic<int> m_state{0};
    std::atomic<int> m_stopRequest{0};
    std::atomic<int> m_retry{0};
    std::atomic<int> m_lastFinish{kx::kFastTransNoFinish};
    std::atomic<int> m_resultCode{0};
    std::atomic<bool> m_stopBoxOwed{false};  // a stop was asked for: its box not shown yet
    bool m_dialogShown = false;

    mutable std::mutex m_queueLock;  // rows, folders, current file
    std::vector<stFastTransFile> m_rows;
    int m_rowCounter = 0;
    int m_queuePosition = 0;
    std::wstring m_startFolder;
    int m_mode = 0;
    std::wstring m_datedFolder;
    std::wstring m_currentSource;
    std::wstring m_currentTarget;
    uint64_t m_currentSize = 0;
    int m_currentRow = 0;

    std::atomic<uint64_t> m_totalBytes{0};
    std::atomic<uint64_t> m_transferred{0};
    std::atomic<int> m_filesDone{0};
    std::atomic<int> m_filesQueued{0};
    stFastTransRamHeader m_ramHeader;

    mutable std::mutex m_clockLock;
    std::unique_ptr<stProgressClock> m_clock;
    int m_throttleSecond = -1;
    int m_throttlePercent = -1;
    int m_frame = 0;
    int64_t m_frameSecond = -1;
    int m_pauseMs = 0;
    int m_tabType = 1;
    bool m_freerunLocked = false;

    // Threads: one worker at a time; stop threads kept until they end (the destructor joins all).
    mutable std::mutex m_threadLock;
    std::thread m_worker;
    std::atomic<bool> m_workerRunning{false};
    std::vector<std::thread> m_stopThreads;
    std::atomic<int> m_stopThreadsPending{0};
    std::atomic<bool> m_stopThreadRecorded{false};
    std::atomic<bool> m_closing{false};
};
