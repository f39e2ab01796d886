#pragma once
// The PC side of a dual-sampling logger: its status strip and status code, the block list with
// the selected and requested block, picking and opening blocks for review, linked cursors, and
// the poll thread that delays opening a picked block. The view, tabs and cursors are a later
// layer, reached through kx::IDualSamplingView.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "connections/DualSamplingList.h"

// The seven fields of ":DUALS:STAT?" in reply order, and whether the last read succeeded.
struct stDualSamplingStatus {
    std::wstring field[7];
    int valid = 0;
};

class CDualSampling;

namespace kx {

// What the status strip shows (buttons 28 and 29 of the dual-sampling button set).
struct DualSamplingStrip {
    int currentBar = 0;
    std::wstring currentLabel;
    int eventBar = 0;
    std::wstring eventLabel;
};

// Status code for the tab status print: 0 (none), 11 armed or waiting, 12 current recording,
// 13 both recording, 14 copying, 15 list transfer. Field 1 "REC" sets currentRecording.
int DualSamplingStatusCode(const stDualSamplingStatus& status, int listTransfer, int& currentRecording);
std::wstring DualSamplingEventWord(const stDualSamplingStatus& status);
DualSamplingStrip MakeDualSamplingStrip(const stDualSamplingStatus& status, const std::wstring& eventWord);

// Where an event block lies on the current recording's axis, in records.
struct BlockSpan {
    double start = 0;
    double end = 0;
};
// Spans of every event block: from its trigger less its pre-trigger time to its stop, measured
// from the current file's trigger and turned into positions by secondsToIndex; at least 2 wide.
// preTrigIntervalMicros: sampling interval of the unit shown (0: not open).
template <class SecondsToIndex>
std::vector<BlockSpan> DualSamplingBlockSpans(const stDualSamplingInfo& info, int64_t preTrigIntervalMicros,
                                              SecondsToIndex&& secondsToIndex);
// The block a point chooses: inside a span that block; beyond a span that block unless a later
// one is nearer (a point in a gap chooses the later block from the gap's midpoint plus 0.4 on);
// before the first span none (-1).
int PickDualSamplingBlock(const std::vector<BlockSpan>& spans, double point);
// Position of a block (-1: the selected one) on the current recording's axis in records: kind 1
// its trigger, kind 3 its stop; -1.0 for other kinds, unknown blocks or a zero interval.
double DualSamplingBlockPosition(const stDualSamplingInfo& info, int block, int kind, int64_t intervalMicros);
// Record position of a point in time in a target file (100-ns units), counted up to whole
// records; 0 before the file's start, at most the record count.
int64_t LinkedCursorPosition(int64_t time, int64_t fileStart, int32_t intervalRow, int64_t firstRecord,
                             int64_t recordCount);

// A review tab found for a block list.
struct ReviewTabRef {
    int window = -1;
    int tab = -1;
    int slot = -1;
};

// The file a review tab shows, for linked cursors.
struct ReviewTabFile {
    int64_t startTime = 0;  // 100-ns units
    int32_t intervalRow = 0;
    int64_t firstRecord = 0;
    int64_t recordCount = 0;
};

// What the window showing a logger offers the block display.
struct BlockWindow {
    int window = -1;
    bool loggerTabSelected = false;
    bool cursorA = true;    // the strip's active cursor
    double startPoint = 0;  // the window's start and end on the record axis
    double endPoint = 0;
    int64_t intervalMicros = 0;         // the logger's effective sampling interval
    int64_t preTrigIntervalMicros = 0;  // of the unit shown in the strip's tab; 0 when not open
};

constexpr int kListOwnerOfLoadedList = 0x7FFFFFFF;

// The view, its windows, tabs and cursors, and the logger's connection window, as the
// dual-sampling object needs them. Called on the UI thread unless said otherwise.
class IDualSamplingView {
public:
    virtual ~IDualSamplingView() = default;
    // Posts to the main view (any thread).
    virtual void PostToView(unsigned message, uintptr_t wParam, intptr_t lParam) = 0;
    // False when the slot has no connection window or settings.
    virtual bool IsDualSamplingOn(int slot) = 0;
    virtual int GetRunMode(int slot) = 0;
    // window -1: the active window.
    virtual void ShowStatusStrip(int window, const DualSamplingStrip& strip) = 0;
    virtual void HideStatusStrip(int window) = 0;
    // The window that shows the logger; false when none (or its drawing surface does not exist).
    virtual bool GetBlockWindow(int slot, BlockWindow& window) = 0;
    virtual double SecondsToSampleIndex(int window, double seconds) = 0;
    virtual void DrawBlockMarkers(int window, int strip, const std::vector<BlockSpan>& spans,
                                  int selected) = 0;
    virtual void MarkForRedraw(int window) = 0;
    // Tabs of the four display windows.
    virtual int GetTabCount(int window) = 0;
    virtual int GetTabKind(int window, int tab) = 0;
    virtual int GetTabUnit(int window, int tab) = 0;
    // The list-owner word of a slot's connection window; false when the slot has none.
    virtual bool GetListOwner(int slot, int& owner) = 0;
    virtual bool IsSelectedTab(int window, int tab) = 0;
    // Review tabs and cursors.
    virtual void ChangeFileReview(int window, int tab, const std::wstring& path, bool cursorA) = 0;
    virtual bool GetCursorTime(int window, int tab, bool cursorA, int64_t& time) = 0;
    virtual bool GetTabFile(int window, int tab, ReviewTabFile& file) = 0;
    virtual void SetCursor(int window, int tab, bool cursorA, int64_t position) = 0;
    virtual void ScrollToCursor(int window, int tab, bool cursorA) = 0;
    virtual void RefreshInfoTexts(int window) = 0;
    virtual void MoveCursor(int window, bool cursorA) = 0;
    // Opening lists and files for review.
    virtual void PauseWaveDraw() = 0;
    virtual void ResumeWaveDraw() = 0;
    // Opens a file as a file unit in review; its slot, or -1.
    virtual int ReviewFile(const std::wstring& path) = 0;
    // Opens a file through the replay into its review tab; slot: the slot it took (-1: none).
    virtual bool OpenReviewFile(const std::wstring& path, int& slot) = 0;
    virtual void CloseSlot(int slot) = 0;
    virtual void SetListOwner(int slot, int owner) = 0;
    virtual void SelectUnitTab(int window, int slot) = 0;
    // The tab manager's saved entry of a unit: its list flag and list path.
    virtual void SetSavedEntry(int slot, int listFlag, const std::wstring& listPath) = 0;
    virtual bool GetSavedEntry(int slot, int& listFlag, std::wstring& listPath) = 0;
    // The dual-sampling object of a slot's connection window (made on first use); null when none.
    virtual CDualSampling* GetDualSamplingOf(int slot) = 0;
    // The strip: images filled with black; buttons 1, 2, 28, 29 reset and 29 hidden, or 29 hidden only.
    virtual void ClearStripImages(int window) = 0;
    virtual void ResetStripButtons(int window) = 0;
    virtual void HideEventButton(int window) = 0;
};

// The connection window's side of fetching the block list after a recording: its free-run
// thread, its command layer and its high-speed transfer.
class IBlockListFetchHost {
public:
    virtual ~IBlockListFetchHost() = default;
    virtual void FreerunThreadLock() = 0;
    virtual void FreerunThreadUnlock() = 0;
    virtual void ResetTransferCounters() = 0;
    virtual bool GetSaveFolder(std::wstring& folder) = 0;
    // The list's path on the logger (read from the logger).
    virtual bool GetListPathOnLogger(std::wstring& path) = 0;
    // Queues the file (size 0, no target name) and starts the transfer into the folder, start mode 1.
    virtual bool StartListTransfer(const std::wstring& loggerPath, const std::wstring& saveFolder) = 0;
    // The view records the path of a fetched list.
    virtual void RecordListPath(const std::wstring& path) = 0;
};

// The view every connection window's dual-sampling object talks to (installed by the program).
void SetDualSamplingView(IDualSamplingView* view);
IDualSamplingView* GetDualSamplingView();

}  // namespace kx

class CDualSampling {
public:
    CDualSampling(int slot, kx::IDualSamplingView* view);
    virtual ~CDualSampling();
    CDualSampling(const CDualSampling&) = delete;
    CDualSampling& operator=(const CDualSampling&) = delete;

    int ParseDualSamplingList(const std::wstring& path, int fromLogger);
    const std::wstring& GetFileName() const { return m_listPath; }
    bool IsActive();
    int UpdateStatusStrip(int window);
    int OpenSelectedBlock(int value);
    int UpdateBlockView(int strip, int pick);
    void Attach(int block);
    double GetBlockPosition(int block, int kind);
    kx::ReviewTabRef GetWindowOfUnit(int owner);
    void MoveLinkedCursor(int cursorA, int window, int tab);
    void OpenFromReview(int openedUnit, int window);
    int HandleButton(int slot);
    void ClearStripImages();
    void ClearStripButtons(int window, int tab);
    // The free-run thread's pass: true once per wall-clock second (seconds since any epoch), when
    // a new status read is due.
    bool TakeStatusSecond(int64_t seconds);
    // Starts fetching the block list; 0 when it could not start (the free run is unlocked again).
    int FetchBlockList(kx::IBlockListFetchHost& host);
    // The end of the list's transfer (listPath empty: it failed).
    void EndBlockListFetch(kx::IBlockListFetchHost& host, const std::wstring& listPath);

    // The poll thread; StopPollThread waits at most 100 x 100 ms.
    bool IsPollThreadRunning() const;
    void StopPollThread();
    void SetPollTick(int ms) { m_pollTickMs = ms; }

    stDualSamplingInfo& Info() { return m_info; }
    stDualSamplingStatus& Status() { return m_status; }
    int GetSelectedBlock() const { return m_selected; }
    int GetRequestedBlock() const { return m_requested; }
    int GetLastOpenedBlock() const { return m_lastOpened; }
    int GetCurrentRecording() const { return m_currentRecording; }
    void SetListTransfer(int on) { m_listTransfer = on; }
    int GetListTransfer() const { return m_listTransfer; }
    const std::wstring& GetEventWord() const { return m_eventWord; }
    // The logger's auto-copy setting from before the object was made (0: none saved).
    void SetSavedAutoCopy(int value) { m_savedAutoCopy = value; }
    int GetSavedAutoCopy() const { return m_savedAutoCopy; }

private:
    void PollThread();
    std::wstring BlockPath(int block) const;

    std::atomic<int> m_pollTicks{-1};
    std::atomic<int> m_pollStop{0};
    kx::IDualSamplingView* m_view;
    int m_selected = -1;
    int m_requested = -1;
    int m_slot;
    stDualSamplingInfo m_info;
    std::wstring m_listPath;
    std::thread m_pollThread;
    mutable std::mutex m_pollMutex;
    int m_savedAutoCopy = 0;
    std::wstring m_eventWord;
    int m_currentRecording = 0;
    std::atomic<int> m_listTransfer{0};
    stDualSamplingStatus m_status;
    int m_lastOpened = -1;
    int m_pollTickMs = 100;
    int64_t m_lastSecond = -1;
    int m_secondChanged = 0;
};

template <class SecondsToIndex>
std::vector<kx::BlockSpan> kx::DualSamplingBlockSpans(const stDualSamplingInfo& info,
                                                      int64_t preTrigIntervalMicros,
                                                      SecondsToIndex&& secondsToIndex) {
    std::vector<BlockSpan> spans;
    const stDualSamplingBlock& cur = info.current;
    const int64_t reference = DualSamplingTime(cur.trigDate, cur.trigTime, cur.trigMs);
    for (const stDualSamplingBlock& block : info.blocks) {
        const int64_t trig = DualSamplingTime(block.trigDate, block.trigTime, block.trigMs);
        const int64_t stop = DualSamplingTime(block.stopDate, block.stopTime, block.stopMs);
        const double preTrigTicks =
            static_cast<double>(block.preTrig) * static_cast<double>(preTrigIntervalMicros) * 10.0;
        BlockSpan span;
        span.start = secondsToIndex((static_cast<double>(trig - reference) - preTrigTicks) / 1e7);
        span.end = secondsToIndex(static_cast<double>(stop - reference) / 1e7);
        if (span.end - span.start < 2) span.end = span.start + 2;
        spans.push_back(span);
    }
    return spans;
}
