// One level of the record store of a logger: a block of records in memory (a ring while no recording
// runs) and, while it records or is opened for review, one data file. A level hands every finished
// display point (minimum and maximum of a run of its records) to the next level of its chain.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "connections/tmpfiles/TimeBase.h"
#include "connections/tmpfiles/TmpFileServices.h"
#include "core/records/DataColumn.h"

class CSettingParam;
class CTmpFileCtrlEx;

namespace kx {
// Kinds of data-order columns the levels treat apart.
inline constexpr int32_t kColMeasured1 = 1;
inline constexpr int32_t kColMeasured2 = 2;
inline constexpr int32_t kColLogic = 3;
inline constexpr int32_t kColStatus = 8;
inline constexpr int32_t kColFlags = 10;
inline constexpr int32_t kColEnd = 20;
inline constexpr int32_t kNoValue = 0x7FFFFFFE;

bool IsRangeMarker(int32_t value);
// Byte size of a record of the rows (-1 for none) and the number of rows before the terminator.
int32_t GetRecordByteSize(const stDataColumn* rows);
int32_t CountColumns(const stDataColumn* rows);
// The character of a separator or decimal-mark code of the program ("N.,;\tM", code = index);
// fallback for a code outside the table.
wchar_t SeparatorOfCode(int32_t code, wchar_t fallback);
// A spreadsheet template (its last four characters hold "xlt") gives each further sheet; any other
// file makes a new workbook.
bool IsSpreadsheetTemplate(const std::wstring& name);
}  // namespace kx

class CTmpFileEx {
public:
    CTmpFileEx();
    virtual ~CTmpFileEx();
    CTmpFileEx(const CTmpFileEx&) = delete;
    CTmpFileEx& operator=(const CTmpFileEx&) = delete;

    // ---- binding ----
    void Init(CTmpFileCtrlEx* controller, int level, int blockSize, CTmpFileEx* previous, bool paired,
              int chainKind, const stTimeBase& timeBase);
    void InitFromPrevious(CTmpFileCtrlEx* controller, int level, CTmpFileEx* previous);
    void SizeBuffers();
    void ClearReadBuffers();
    void InitBlockBuffers();
    void ResetMinMax();
    void ResetReadPosition();
    void ClearCounts();
    void ClearPointCounts();
    int Close();

    // ---- adding records ----
    // values: count records of the column count, or null for dummy records; seconds: their maxima or
    // null. onFirst runs once when the first record of a recording is accepted.
    bool AppendRecords(int count, const int32_t* values, const int32_t* seconds,
                       const std::function<void()>* onFirst = nullptr);
    int64_t AppendAndCount(int count, const int32_t* values, const int32_t* seconds);
    // A ring that merges several records per point takes records written into its next slots in
    // place: PlaceRun gives room for up to count of them (at least one), AppendPlaced takes the
    // first count of that room as AppendRecords would have taken them.
    bool AcceptsPlacedRuns() const;
    int32_t* PlaceRun(int count, int& room);
    void AppendPlaced(int count);
    static void MergeMinMax(int columns, const stDataColumn* order, int32_t* minimum, int32_t* maximum,
                            const int32_t* record, bool isMaximum);

    // ---- reading back ----
    int ReadRecords(int64_t first, int count, bool restart);
    int ReadValuesInto(int64_t record, std::vector<int32_t>& values);
    int ReadValues(int64_t record);
    int32_t ReadValueAt(int64_t record, int column);

    // ---- recording and review ----
    bool OpenDataFile(const std::wstring& path);
    bool ReopenLevelFiles();
    bool BeginRecording(const std::wstring& path, bool noWrite, bool datExtension, bool noHeader,
                        bool keepClosed);
    void FinishRecording();
    // Hands every recording level from here to the writer queue; false when a block could not be queued.
    bool FlushToWriter();
    bool PatchDataCounts();
    bool WriteExcelRows(int count, const int32_t* records);
    // Level 0's direct spreadsheet output (owned; the writer thread's alone).
    void SetSpreadsheet(std::unique_ptr<kx::ISpreadsheet> spreadsheet);
    kx::ISpreadsheet* GetSpreadsheet() const { return m_spreadsheet.get(); }
    bool OpenForReview(const std::wstring& path, bool reopen);
    bool QueueAlarmMail(const int32_t* record, int64_t number);
    int64_t GetFlushThreshold() const;
    void SetTriggerState(int32_t flag);

    // ---- access for the controller, the writer and the readers ----
    int GetLevel() const { return m_level; }
    int GetColumns() const { return m_columns; }
    int GetRecordBytes() const { return m_recordBytes; }
    int GetBlockSize() const { return m_blockSize; }
    int GetWriteIndex() const { return m_writeIndex; }
    bool IsPaired() const { return m_paired != 0; }
    bool IsActive() const { return m_active != 0; }
    bool IsValid() const { return m_valid != 0; }
    bool GetRecordingFlag() const { return m_recording != 0; }
    bool IsDataFileOpen() const { return m_dataFileOpen != 0; }
    bool IsStopSeen() const { return m_stopSeen != 0; }
    int32_t GetTriggerState() const { return m_triggerState; }
    int64_t GetRecordedCount() const { return m_recordedCount; }
    int64_t GetRecordsWritten() const { return m_recordsWritten; }
    int64_t GetPointCount() const { return m_pointCount; }
    const std::wstring& GetPath() const { return m_path; }
    CTmpFileEx* GetNext() const { return m_next; }
    CSettingParam* GetSettings() const { return m_settings.get(); }
    const stTimeBase& GetTimeBase() const { return m_timeBase; }
    void SetTimeBase(const stTimeBase& timeBase) { m_timeBase = timeBase; }
    void SetDirectWrite(bool on) { m_directWrite = on ? 1 : 0; }
    bool IsDirectWrite() const { return m_directWrite != 0; }
    void SetColumns(int columns);
    void SetMail(std::unique_ptr<kx::IAlarmMail> mail);
    const std::vector<int32_t>& BufferA() const { return m_bufferA; }
    const std::vector<int32_t>& BufferB() const { return m_bufferB; }
    const std::vector<int32_t>& SlotPoints() const { return m_slotPoints; }

    // ---- the level as a display ring for the waveform drawers, read without a lock ----
    // Slots stored since the write index last started at slot 0 (record k of the count sits in slot
    // k modulo the block size while the level runs as a ring), published after the slot is written;
    // the serial changes whenever the count starts again at 0.
    int64_t GetStoredCount() const { return m_stored.load(std::memory_order_acquire); }
    uint32_t GetStoreSerial() const { return m_storeSerial.load(std::memory_order_acquire); }
    // The drawer's read position in the same count, and the serial it belongs to. Only the drawer
    // writes them; a reset of the level starts them again.
    int64_t GetDrawnCount() const { return m_drawn.load(std::memory_order_relaxed); }
    uint32_t GetDrawnSerial() const { return m_drawnSerial.load(std::memory_order_relaxed); }
    void SetDrawnCount(int64_t count, uint32_t serial) {
        m_drawn.store(count, std::memory_order_relaxed);
        m_drawnSerial.store(serial, std::memory_order_relaxed);
    }
    // Writes count records through the data file; the writer's part of a queued block.
    // Copies the records of the block into the given buffers (their capacity is reused) and gives
    // the used slots their start values again.
    void HandOverBlock(std::vector<int32_t>& bufferA, std::vector<int32_t>& bufferB);
    bool WriteBlock(const int32_t* bufferA, const int32_t* bufferB, int count, int32_t& written);
    void AddRecordsWritten(int64_t count);
    void CloseDataFile();
    // The writer's file for one block: opened once a recording and kept between its blocks (the
    // reopen and the disk space taken anew cost more than the block's write); the level counts as
    // closed between them, as it did when the file was closed.
    bool OpenForBlock();
    void ParkAfterBlock();

private:
    void InitSlots(int slots);
    // The columns' kinds as the record loops use them, worked out once per binding.
    void PlanColumns();
    void MergeRecord(const int32_t* record, bool isMaximum);
    // k rows of the level's columns merged in order, as MergeRecord row by row (first values).
    void MergeRows(const int32_t* rows, int k);
    // Records of a ring that merges several records per point (no pairs, no gate, no recording).
    void AppendRun(int count, const int32_t* values);
    bool TakesRuns() const;
    // A record's minimum and maximum merged into start values and reset again at once (a record
    // that spans points): only the logic minima keep what the merge left.
    void MergeAndReset(const int32_t* first, const int32_t* second);
    void StoreRecord(const int32_t* values, const int32_t* seconds, bool dummy);
    void EndOfSlot();
    void FillNoValue(int slot, int count);
    void PublishStored(int64_t slots) {
        m_stored.store(m_stored.load(std::memory_order_relaxed) + slots, std::memory_order_release);
    }
    // The write index starts at slot 0 again other than by wrapping.
    void RestartStored() {
        m_stored.store(0, std::memory_order_seq_cst);
        m_storeSerial.fetch_add(1, std::memory_order_seq_cst);
    }
    bool MakeDataFile();
    const stDataColumn& Row(int column) const;

    int32_t m_statusMarkPending = 0;
    int32_t m_valid = 1;
    int32_t m_dataFileOpen = 0;
    std::atomic<bool> m_parked{false};  // the data file is open for the writer between blocks
    int32_t m_chainKind = 1;
    int32_t m_directWrite = 0;
    CTmpFileEx* m_previous = nullptr;
    CTmpFileEx* m_next = nullptr;
    int32_t m_level = -1;
    int32_t m_active = 0;
    int32_t m_paired = 0;
    int32_t m_firstRecordPending = 0;
    int32_t m_blockSize = 0;
    std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> m_settings;
    std::shared_ptr<const std::vector<stDataColumn>> m_orderHold;  // the rows outlive a renewed copy
    const stDataColumn* m_order = nullptr;
    stTimeBase m_timeBase;
    int64_t m_phase = 0;
    // The points a record spans for the last whole-number time base (mode 0).
    int64_t m_spanPeriod = 0;
    int64_t m_spanStep = 0;
    int64_t m_spanPoints = 0;
    int32_t m_writeIndex = 0;
    int64_t m_pointCount = 0;
    int32_t m_reservedIndex = -1;
    int32_t m_columns = 0;
    int32_t m_recordBytes = 0;
    std::vector<int32_t> m_slotPoints;
    std::vector<int32_t> m_minimum;
    std::vector<int32_t> m_maximum;
    // Per column: 0 measured, 1 logic, 2 any other kind (MergeMinMax's three rules).
    std::vector<uint8_t> m_columnClass;
    std::vector<int32_t> m_logicColumns;
    struct ClassRun {
        int32_t first = 0;
        int32_t count = 0;
        uint8_t kind = 0;
    };
    std::vector<ClassRun> m_classRuns;  // adjacent columns of one class
    int32_t m_statusColumn = -1;
    int32_t m_flagColumn = -1;
    // Minimum and maximum hold their start values, but for the logic minima.
    bool m_minMaxAtStart = false;
    std::vector<int32_t> m_bufferA;
    std::vector<int32_t> m_bufferB;
    std::vector<int32_t> m_readRecord;
    std::vector<int32_t> m_readPair;
    int32_t m_recording = 0;
    int64_t m_recordsWritten = 0;
    // The writer's header object for the counts after each block, kept for one recording so its
    // line positions are found once; a new recording (serial) or settings object makes a new one.
    std::unique_ptr<kx::IRecordFileHeader> m_countHeader;
    std::atomic<uint32_t> m_recordingSerial{0};
    uint32_t m_countHeaderSerial = 0;
    CSettingParam* m_countHeaderSettings = nullptr;
    // The trigger values the header of the recording's data file holds since the last patch
    // (unknown: none yet); a block patches them only when they changed.
    bool m_triggersPatched = false;
    int64_t m_patchedTriggerCount = 0;
    int64_t m_patchedTriggerTime = 0;
    CTmpFileCtrlEx* m_controller = nullptr;
    std::wstring m_path;
    std::unique_ptr<kx::IRecordDataFile> m_dataFile;
    std::unique_ptr<kx::IAlarmMail> m_mail;
    std::unique_ptr<kx::ISpreadsheet> m_spreadsheet;
    // Records formatted for the spreadsheet in this recording.
    std::atomic<int64_t> m_spreadsheetRecords{0};
    int64_t m_recordedCount = 0;
    int32_t m_triggerState = 0;
    int32_t m_triggerFollows = 0;
    int32_t m_stopSeen = 0;
    int64_t m_alarmCount = 0;
    int32_t m_lastStatus = 0;
    std::atomic<int64_t> m_stored{0};
    std::atomic<uint32_t> m_storeSerial{0};
    std::atomic<int64_t> m_drawn{0};
    std::atomic<uint32_t> m_drawnSerial{0};
};

// Closes the data file of every level of the chain from first.
void CloseChainDataFiles(CTmpFileEx* first);
// Sets direct write (the abort flag) on file and every file linked behind it.
void SetChainAbortFlag(CTmpFileEx* file);
