// The two temporary-file chains of one data stream of a logger (recording chain of 4 levels, display
// chain of 2), the decoding of the logger's raw record blocks into them, the recording files and the
// writer thread that writes full blocks of the recording chain to disk, so that acquisition never
// waits for the disk.
//
// Threads: the free-run thread feeds records (AppendRecords, PushBlock, InsertDummyRecords); the
// writer thread drains the queue; the UI thread starts and ends recordings and tears down while the
// free run is paused. The queue is guarded by its own lock; the writer never shares a buffer with
// the acquisition (blocks are copied in).
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

#include "connections/ConnectionServices.h"
#include "connections/tmpfiles/CursorTexts.h"
#include "connections/tmpfiles/TimeBase.h"
#include "connections/tmpfiles/TmpFileEx.h"
#include "connections/tmpfiles/TmpFileServices.h"
#include "core/records/DataColumn.h"

class CDataEx;
class CSettingParam;

namespace kx {

// Waits of the controller, in milliseconds and tries; tests shorten them.
struct stTmpFileTiming {
    int pollMs = 100;           // writer's idle poll
    int commandWaitMs = 10000;  // the command word's lock
    int pushWaitMs = 100;       // a full queue: one wait of the producer...
    int pushTries = 100;        // ...this many times before the block is reported as not queued
    int beginWaitMs = 100;      // BeginRecording: the writer takes command 3
    int beginTries = 30;
    int idleWaitMs = 10;  // EndRecording: the queue drains
    int idleTries = 3000;
    int stopDrainWaitMs = 100;  // EndRecording: the writer takes command 4
    int stopDrainTries = 300;
    int stopWaitMs = 100;  // StopThread: the writer ends
    int stopTries = 600;
    int dummyFullWaitMs = 1000;  // InsertDummyRecords: the queue holds 50 blocks or more
    int dummySkipWaitMs = 100;   // InsertDummyRecords: a record could not go in
    int displayWaitMs = 10;      // DeleteDisplayChain: a reader still uses the chain (logged)
};

inline constexpr int kQueueSlots = 100;

// Writer states and commands.
enum : int32_t {
    kWriterNone = 0,
    kWriterStarting = 1,
    kWriterIdle = 3,
    kWriterWriting = 4,
    kWriterHeld = 5,
    kWriterFailed = 7,
    kWriterEnded = 9,
};
enum : int32_t {
    kCommandNone = 0,
    kCommandHold = 2,
    kCommandDrain = 3,
    kCommandStopDrain = 4,
    kCommandDelete = 5,  // THREADCOMMAND_DELETE
};

}  // namespace kx

class CTmpFileCtrlEx : public kx::ITmpFileCtrl {
public:
    explicit CTmpFileCtrlEx(CDataEx* hub = nullptr, const kx::stTmpFileTiming& timing = {});
    ~CTmpFileCtrlEx() override;
    CTmpFileCtrlEx(const CTmpFileCtrlEx&) = delete;
    CTmpFileCtrlEx& operator=(const CTmpFileCtrlEx&) = delete;

    // ---- the free run's view ----
    int AppendRecords(int count, const uint8_t* data, int recordBytes,
                      const std::function<void()>& completion) override;
    int AppendDummyRecords(int count) override;
    bool IsWritingDataFile() const override;

    // ---- life cycle ----
    bool StartWriter(CSettingParam* settings) override;
    bool Setup(CSettingParam* settings, int displayIndex, int callerValue) override;
    bool UpdateTimeBase(int displayIndex) override;
    bool ResetTmpFile(int which) override;
    int64_t RecordDecimation() const override;
    void CopyDataOrder(bool renew);
    bool Teardown();
    void DeleteRecordingChain();
    void DeleteDisplayChain();

    // ---- feeding ----
    bool PushBlock(int count, const uint8_t* block, bool withPairs, const std::function<void()>& onFirst);
    bool FeedCalculation(CSettingParam* settings, const int32_t* record, CSettingParam* second);
    bool InsertDummyRecords(int count, int recordingFlag);
    const uint8_t* DecodeRecord(const uint8_t* block, std::vector<int32_t>& values) override;
    const uint8_t* DecodeRecordPair(const uint8_t* block, std::vector<int32_t>& values,
                                    std::vector<int32_t>& seconds);
    const uint8_t* DecodeRecordValues(const uint8_t* block, std::vector<int32_t>& values);
    int32_t ConvertTemperature(const stDataColumn& row, int32_t raw);

    // ---- recording ----
    bool BeginRecording(const std::wstring& path, int level, bool noWrite, bool datExtension, bool noHeader,
                        bool keepClosed);
    bool EndRecording(int level);
    void SetTriggerTime(int64_t time) override;
    CTmpFileEx* GetFileInfo(int level) const;
    bool OpenForReview(const std::wstring& path, bool reopen);
    // Builds the split files of an existing data file as ".DAT" files. abort may be null; progress
    // (0 to 100) and the status text go to the callbacks when given.
    bool ConvertFile(const std::wstring& sourcePath, const std::atomic<bool>* abort,
                     const std::function<void(int percent)>& progress = {},
                     const std::function<void(const std::wstring& text)>& status = {});

    // ---- reading back into the display chain ----
    int CopyToDisplay(int64_t first, int count);
    int ReadRecords(int64_t first);
    bool FillDisplay(int64_t first, int count);
    int ReadIntoDisplay(int64_t first, int count);
    void FillDisplayUntilPoint(int64_t time);
    int64_t GetItemCount() const;

    // ---- time base ----
    stTimeBase MakeDisplayTimeBase(int samplingRow, int timeDivIndex) const;
    stTimeBase MakeTimeBase(int64_t pointsPerDivision, int64_t interval, int64_t timePerDivision) const;
    kx::stLevelChoice ChooseLevel(int64_t pointsPerDivision, int64_t interval, int64_t timePerDivision,
                                  bool useLevels) const;
    int64_t TimeToSampleCount(int64_t position, int selector) const;
    int64_t SampleCountToTime(int64_t count) const;

    // ---- the connection window's view of the two chains ----
    bool HasTmpFile() const override { return m_recordingChain != nullptr; }
    int TriggerFlag() const override;
    bool HasFiles() const override { return m_recordingChain != nullptr; }
    bool HasSecondSet() const override { return m_displayChain != nullptr; }
    int Flush() override;
    void Close() override { Teardown(); }
    int OpenDataFile(const std::wstring& path, int flag) override;
    void StopReader() override { SetAbortReading(true); }
    void SetChainAbortFlag() override;
    int GetNoMoveFlag() const override { return m_noMove; }
    // Gives the split files of the recorded data file their final names; false when one could not
    // be moved. A level that still records keeps its file.
    int MoveSplitFiles() override;
    int ReplayBlock(int64_t position) override;
    int FindRecord(int64_t position, int count) override { return FillDisplay(position, count) ? 1 : 0; }
    void ResetSecondSet() override;
    int AppendSecondSet(int count, const uint8_t* data, int recordBytes) override;

    // ---- statistics and cursor value texts (TmpFileExport.cpp) ----
    bool ResetCalculation() override;
    bool CalculationExtremes(int column, int64_t& minimum, int64_t& maximum) const override;
    bool AddSample(const std::vector<int32_t>& values, int64_t position) override;
    kx::IChannelStatistics* GetCalculation() const { return m_calculation.get(); }
    // The row of data column request.channel: A, B, difference, five statistics, unit.
    bool ExportText(kx::stCursorTextRequest& request);
    // The row of calculated channel request.channel.
    bool ExportTextRange(kx::stCursorTextRequest& request);
    static void AppendNoValue(std::vector<std::wstring>& texts);
    // Feeds the records between two positions of recording level 0 (either order, both included)
    // to the statistics, after a reset; false when a read fails.
    bool ReadRange(int64_t first, int64_t last, kx::IRangeProgress* progress = nullptr);

    // ---- group members (TmpFileCtrlGroups.cpp)
    // The record display level 0 stored last, as its 32-bit values in memory order.
    bool LastWrittenRecord(std::vector<uint8_t>& record) const override;
    void AttachSource(kx::ITmpFileCtrl* source) override;
    int AppendMemberRecords(int count, const uint8_t* data, int recordBytes, bool withUnitList) override;
    int AppendReplayRecord(const std::vector<uint8_t>& record) override;
    void OpenCompressedFiles() override;
    void MarkArmed() override { m_armed.store(true); }
    bool IsArmed() const { return m_armed.load(); }
    CTmpFileCtrlEx* GetSource() const { return m_source.load(); }

    // ---- writer ----
    // Blocks still to be written: queued, or the one the writer holds. A writer thread that has
    // ended writes nothing more.
    bool IsWriting() const override;
    // The queue is written to its end (a held or stopped writer drains again); the writer then
    // waits idle for the next block.
    void RequestWriterStop() override;
    bool StopThread();
    void ClearQueue();
    void Log(const std::wstring& text, int level = 0);

    // ---- state for the owner, the readers and tests ----
    CSettingParam* GetSettings() const { return m_settings; }
    const stDataColumn* GetDataOrder() const {
        return m_dataOrder && !m_dataOrder->empty() ? m_dataOrder->data() : nullptr;
    }
    std::shared_ptr<const std::vector<stDataColumn>> GetDataOrderShared() const { return m_dataOrder; }
    int GetColumns() const { return m_columns; }
    bool IsNoWrite() const { return m_noWrite.load() != 0; }
    CTmpFileEx* GetDisplayLevel(int level) const;
    const stTimeBase& GetDisplayTimeBase() const { return m_displayTimeBase; }
    int32_t GetWriterState() const { return m_state.load(); }
    int32_t GetWriterCommand() const { return m_command.load(); }
    // Blocks waiting for the writer, right across the ring's wrap-around.
    int QueueFill() const;
    // Waits (at most timeoutMs) until every queued block is on disk; false when some are not.
    bool WaitUntilWritten(int timeoutMs) const;
    // A block of the recording could not be written or queued since the last BeginRecording.
    bool HasWriteFailed() const { return m_writeFailed.load(); }
    int64_t GetFailedBlocks() const { return m_failedBlocks.load(); }
    void SetAbortReading(bool on) { m_abortReading.store(on); }
    // Readers of the display chain hold this while they use its buffers; the chain is not deleted
    // while one is held.
    std::shared_lock<std::shared_mutex> LockDisplay() const {
        return std::shared_lock<std::shared_mutex>(m_displayLock);
    }

    // Called by the recording levels.
    bool PushTmpWriteThread(CTmpFileEx* level, bool noWait);
    void ReportWriteFailure(const std::wstring& text);

private:
    struct QueueEntry {
        CTmpFileEx* level = nullptr;
        std::vector<int32_t> bufferA;
        std::vector<int32_t> bufferB;
        int32_t count = 0;
        bool writing = false;  // the writer has taken it and writes it now
    };
    // Buffers of a written block kept for the next hand-over: no allocation per block, and none
    // handed back to the system while a recording runs (each release and fresh allocation of a
    // block's memory costs the system more than writing the block). Released when the recording
    // ends.
    struct SpareBlock {
        std::vector<int32_t> bufferA;
        std::vector<int32_t> bufferB;
    };
    static constexpr size_t kMaxSpares = kx::kQueueSlots;

    friend bool SetTmpWriteThreadCtrlCommand(CTmpFileCtrlEx* controller, int32_t command);
    friend void TmpFileWriteThreadProc(CTmpFileCtrlEx* controller);

    enum class DecodeForm { Record, Pair, Values };
    // end: the first byte after the record (null: the data order alone decides).
    const uint8_t* Decode(const uint8_t* block, const uint8_t* end, std::vector<int32_t>& values,
                          std::vector<int32_t>* seconds, DecodeForm form);
    // The byte layout of a record as the free run's decoding reads it (single values of a data
    // order without temperature conversions), worked out once per data order: runs of adjacent
    // columns of one width (2 or 4 bytes).
    struct DecodeRun {
        int32_t column = 0;
        int32_t offset = 0;
        int32_t width = 0;
        int32_t count = 0;
    };
    struct DecodePlan {
        std::vector<DecodeRun> runs;
        int32_t bytes = 0;  // of a record holding every column
    };
    void PlanDecode();
    // The free run's records by the plan, a run of rows at a time; false when the levels' rows are
    // not the record vector's (the caller goes record by record).
    bool AppendPlanned(int count, const uint8_t* data, int recordBytes, CTmpFileEx* recording,
                       const std::function<void()>& completion);
    // Decode's result for a record that holds every column (values hold the rows).
    static void DecodeByPlan(const DecodePlan& plan, const uint8_t* record, int32_t* values);
    bool SetCommand(int32_t command);
    void WriterLoop();
    void DrainQueue();
    void WriteEntry(QueueEntry& entry);
    bool WaitFor(const std::function<bool()>& done, int waitMs, int tries);
    void StartThread();
    bool IsThreadAlive() const;
    void ReportUnwritten(int blocks);
    int32_t SamplingRow() const;
    void MakeCalculation();
    // Value of column c at a cursor position, from the recorded file or the monitor; false when none.
    bool CursorRow(const kx::stCursorTextRequest& request, int64_t position, std::vector<int32_t>& row);
    bool NewestDisplayRow(std::vector<int32_t>& row) const;
    int64_t PlacedPosition(int64_t position) const;

    CDataEx* m_hub = nullptr;
    kx::stTmpFileTiming m_timing;
    int32_t m_languageWord = 2;
    std::timed_mutex m_commandLock;  // guards the writer's command word
    std::atomic<int32_t> m_busy{0};
    std::atomic<int32_t> m_noWrite{0};  // read by the free-run and writer threads
    CSettingParam* m_settings = nullptr;
    std::atomic<CSettingParam*> m_writerSettings{nullptr};
    std::shared_ptr<std::vector<stDataColumn>> m_dataOrder;  // terminator row included
    stTimeBase m_displayTimeBase;
    int32_t m_valid = 1;
    int32_t m_columns = 0;
    std::unique_ptr<std::array<CTmpFileEx, kx::kTmpLevels>> m_recordingChain;
    std::unique_ptr<std::array<CTmpFileEx, 2>> m_displayChain;
    std::vector<int32_t> m_recordVector;
    std::vector<int32_t> m_pairVector;
    DecodePlan m_recordPlan;         // of m_dataOrder
    std::vector<int32_t> m_runRows;  // AppendPlanned's rows, kept for the next block
    int32_t m_displayIndex = 10;
    int32_t m_callerValue = 0;
    // writer control
    std::atomic<int32_t> m_state{kx::kWriterNone};
    std::atomic<int32_t> m_command{kx::kCommandNone};
    std::atomic<int32_t> m_subState{-1};
    int32_t m_readIndex = 0;   // under m_queueLock
    int32_t m_writeIndex = 0;  // under m_queueLock
    int32_t m_occupied = 0;    // slots holding a block, under m_queueLock
    std::array<QueueEntry, kx::kQueueSlots> m_queue;
    std::vector<SpareBlock> m_spares;  // under m_queueLock
    mutable std::mutex m_queueLock;
    std::condition_variable m_writerWake;
    mutable std::condition_variable m_slotFreed;
    mutable std::condition_variable m_drained;  // the queue went empty
    std::mutex m_writeLock;                     // held by the writer while it writes a block
    std::thread m_thread;
    mutable std::shared_mutex m_displayLock;
    std::atomic<bool> m_abortReading{false};
    std::atomic<bool> m_writeFailed{false};
    std::atomic<int64_t> m_failedBlocks{0};
    std::wstring m_lastDummyMessage;
    int32_t m_noMove = 0;
    std::unique_ptr<kx::IChannelStatistics> m_calculation;
    // group members: the window's controller a member takes its records from (kept, never read)
    std::atomic<CTmpFileCtrlEx*> m_source{nullptr};
    std::atomic<bool> m_armed{false};
    std::atomic<bool> m_groupMember{false};  // set once a window attached it as a member
    int AppendDisplayDummies(int count);
};

bool SetTmpWriteThreadCtrlCommand(CTmpFileCtrlEx* controller, int32_t command);
void TmpFileWriteThreadProc(CTmpFileCtrlEx* controller);
bool PushTmpWriteThread(CTmpFileCtrlEx* controller, CTmpFileEx* level, bool noWait);
