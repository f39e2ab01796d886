/*
 * Decodes a logger's raw records by the column order of its settings and feeds them to two chains
 * of levels, one for recording and one for display. Full recording blocks are copied into a ring
 * queue, and a writer thread of lowest priority puts them on disk, steered by a single command
 * word. StartWriter builds the recording chain and Setup the display chain; BeginRecording and
 * EndRecording bracket a recording, and Teardown ends everything. Recorded files are read back
 * through the recording chain into the display chain. The queue, the write in hand and the display
 * chain have separate locks.
 */
#include "connections/tmpfiles/TmpFileCtrlEx.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cwchar>
#include <system_error>

#include "connections/ThreadPriority.h"
#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"
#include "core/values/TimeText.h"
#include "datafiles/BigEndianRuns.h"
#include "settings/SettingParam.h"

using namespace kx;

namespace {

void SleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Two-byte values are sign-extended, so FF FE becomes -2. Any other width reads four bytes, so
// callers must let through 2 and 4 alone.
int32_t ReadBigEndian(const uint8_t* p, int width) {
    if (width == 2) return static_cast<int16_t>(static_cast<uint16_t>((p[0] << 8) | p[1]));
    return static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
                                (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]));
}

}  // namespace

CTmpFileCtrlEx::CTmpFileCtrlEx(CDataEx* hub, const stTmpFileTiming& timing) : m_hub(hub), m_timing(timing) {
    m_languageWord = GetTmpFileHost().LanguageWord();
    SetCommand(kCommandNone);
}

// StopThread is called again after Teardown because the thread may exist while m_valid is 0, and
// destroying a joinable std::thread ends the program. After a completed Teardown this second call
// finds nothing to join.
CTmpFileCtrlEx::~CTmpFileCtrlEx() {
    if (m_valid) Teardown();
    StopThread();
    m_recordVector.clear();
    m_pairVector.clear();
    m_displayTimeBase.Reset();
}

// ---- writer control ----

bool SetTmpWriteThreadCtrlCommand(CTmpFileCtrlEx* controller, int32_t command) {
    return controller && controller->SetCommand(command);
}

// Posts one command word for the writer. False means that the command lock was not free in time. A
// pending delete cannot be replaced: the new command is logged and dropped, and the call still
// answers true, so true alone does not prove that the word was stored.
bool CTmpFileCtrlEx::SetCommand(int32_t command) {
    std::unique_lock<std::timed_mutex> hold(m_commandLock, std::defer_lock);
    if (!hold.try_lock_for(std::chrono::milliseconds(m_timing.commandWaitMs))) return false;
    if (m_command.load() == kCommandDelete && command != kCommandDelete) {
        GetTmpFileHost().AddDebugLog(
            L"!!!! [Warning] CTmpFileCtrlEx::SetTmpWriteThreadCtrlCommand Overwrite from "
            L"THREADCOMMAND_DELETE has "
            L"occurred");
    } else {
        // Under the queue's lock too: the writer looks at the word under it before it waits, so
        // the wake-up below cannot fall between its look and its wait.
        std::lock_guard<std::mutex> queue(m_queueLock);
        m_command.store(command);
    }
    hold.unlock();
    m_writerWake.notify_all();
    return true;
}

// A finished thread stays joinable until it is joined, so the state word has to be asked too.
// kWriterFailed counts as alive, because the timeouts in BeginRecording and EndRecording set it
// while the thread may still be running.
bool CTmpFileCtrlEx::IsThreadAlive() const {
    const int32_t state = m_state.load();
    return m_thread.joinable() && state != kWriterNone && state != kWriterEnded;
}

// Tests before each sleep and once more at the end. With 10 ms and 5 tries it sleeps about 50 ms
// at most and tests up to six times.
bool CTmpFileCtrlEx::WaitFor(const std::function<bool()>& done, int waitMs, int tries) {
    for (int i = 0; i < tries; ++i) {
        if (done()) return true;
        SleepMs(waitMs);
    }
    return done();
}

void CTmpFileCtrlEx::StartThread() {
    try {
        m_thread = std::thread(TmpFileWriteThreadProc, this);
    } catch (const std::system_error&) {
        // m_thread stays unjoinable when the system refuses a thread, so IsThreadAlive is false
        // and the later waits for the writer are skipped.
        m_state.store(kWriterFailed);
    }
}

void TmpFileWriteThreadProc(CTmpFileCtrlEx* controller) {
    SetCurrentThreadLowestPriority();
    controller->WriterLoop();
}

namespace {

// Level 0 of a recording set to direct spreadsheet output gets its spreadsheet, opened with the
// program's separator and decimal mark. A spreadsheet that cannot be had is reported once; the
// recording goes on without it.
void OpenDirectSpreadsheet(CTmpFileEx& level) {
    CSettingParam* settings = level.GetSettings();
    if (!settings || !settings->GetRecord() || level.IsPaired()) return;
    if (settings->GetRecord()->excel.Enable != 2) return;
    int32_t separatorCode = 0, decimalCode = 0;
    GetTmpFileHost().CsvConfig(separatorCode, decimalCode);
    std::unique_ptr<ISpreadsheet> sheet;
    if (ISpreadsheetFactory* factory = GetSpreadsheetFactory()) sheet = factory->Create(settings);
    bool opened = false;
    if (sheet) {
        sheet->SetSeparators(SeparatorOfCode(separatorCode, L','), SeparatorOfCode(decimalCode, L'.'));
        opened = sheet->Open(settings);
    }
    if (!opened) {
        GetTmpFileHost().AddDebugLog(L"Direct Excel Failed");
        GetTmpFileHost().ReportError(L"Direct Excel Failed");
        if (sheet) sheet->Release();
        return;
    }
    level.SetSpreadsheet(std::move(sheet));
}

}  // namespace

// The thread's main loop: take a command, act on the sub-state, then wait. Sub-state -1 is idle, 2
// is held, 0 is ready to drain and 1 is draining. Setting the command back to kCommandNone is the
// acknowledgement that BeginRecording and EndRecording wait for.
void CTmpFileCtrlEx::WriterLoop() {
    // Read once at the start. StopThread ends the loop by storing null in m_writerSettings, which
    // then differs from this pointer.
    CSettingParam* const remembered = m_writerSettings.load();
    if (m_recordingChain) OpenDirectSpreadsheet((*m_recordingChain)[0]);
    while (m_writerSettings.load() == remembered) {
        const int32_t command = m_command.load();
        if (command == kCommandStopDrain) {
            m_subState.store(-1);
            SetCommand(kCommandNone);
        } else if (command == kCommandDelete) {
            m_subState.store(-1);
            // The delete command is left in place, unlike the others. It therefore keeps blocking
            // later commands until StartWriter stores a fresh word.
            break;
        } else if (command == kCommandHold) {
            m_subState.store(2);
            SetCommand(kCommandNone);
        } else if (command == kCommandDrain) {
            m_subState.store(0);
            SetCommand(kCommandNone);
        }
        switch (m_subState.load()) {
            case -1:
                m_state.store(kWriterIdle);
                break;
            case 2:
                m_state.store(kWriterHeld);
                break;
            case 0:
                // DrainQueue puts the sub-state back to 0 when the queue runs empty, so the next
                // pass comes through here again and changes the state from writing to idle.
                m_subState.store(1);
                m_state.store(kWriterIdle);
                DrainQueue();
                break;
            case 1:
                DrainQueue();
                break;
            default:
                break;
        }
        std::unique_lock<std::mutex> hold(m_queueLock);
        // Queued blocks wake the writer only in the two draining sub-states; blocks pushed while
        // it is idle or held stay in the queue until a drain command. The time limit makes the
        // loop look at m_writerSettings again even without a wake-up.
        m_writerWake.wait_for(hold, std::chrono::milliseconds(m_timing.pollMs), [this] {
            const int32_t c = m_command.load();
            const int32_t sub = m_subState.load();
            return c != kCommandNone || ((sub == 0 || sub == 1) && m_occupied > 0);
        });
    }
    m_state.store(kWriterEnded);
}

// Writes queued blocks one after the other until the queue is empty or a command interrupts it.
// The queue lock is held to take a block and to free its slot, but not during the disk write, so a
// producer can go on pushing meanwhile.
void CTmpFileCtrlEx::DrainQueue() {
    for (;;) {
        QueueEntry entry;
        int slot = 0;
        bool drained = false;
        {
            std::lock_guard<std::mutex> hold(m_queueLock);
            if (m_occupied == 0 || !m_queue[static_cast<size_t>(m_readIndex)].level) {
                m_subState.store(0);
                return;
            }
            // A new command (stop draining, end) is taken between blocks.
            const int32_t command = m_command.load();
            // A drain command is not in this list, as it asks for what is already being done. The
            // returning cases leave the command for WriterLoop to acknowledge.
            if (command == kCommandStopDrain || command == kCommandDelete || command == kCommandHold) return;
            slot = m_readIndex;
            QueueEntry& queued = m_queue[static_cast<size_t>(slot)];
            entry.level = queued.level;
            // The buffers leave the slot but its level pointer stays. That pointer is what
            // PushTmpWriteThread tests, so the slot still counts as taken while the block is being
            // written.
            entry.bufferA.swap(queued.bufferA);
            entry.bufferB.swap(queued.bufferB);
            entry.count = queued.count;
            queued.writing = true;
            // The read index moves on before the write, so the block in hand lies behind it.
            // ClearQueue finds such a block by its writing flag, not by the index.
            m_readIndex = (m_readIndex + 1) % kQueueSlots;
            m_state.store(kWriterWriting);
        }
        WriteEntry(entry);
        {
            std::lock_guard<std::mutex> hold(m_queueLock);
            // The slot is free only now, after its block is on disk: a producer waits for this.
            QueueEntry& queued = m_queue[static_cast<size_t>(slot)];
            // Clearing the entry resets both the level pointer and the writing flag. The buffers
            // go to the spare list for the next push, up to kMaxSpares, and are freed beyond that.
            queued = QueueEntry{};
            if (m_spares.size() < kMaxSpares)
                m_spares.push_back(SpareBlock{std::move(entry.bufferA), std::move(entry.bufferB)});
            --m_occupied;
            drained = m_occupied == 0;
        }
        // A producer may wait for this slot; the owner only for the last one (woken per block, its
        // thread took the writer's processor once a block).
        m_slotFreed.notify_all();
        if (drained) m_drained.notify_all();
    }
}

void CTmpFileCtrlEx::WriteEntry(QueueEntry& entry) {
    // Held for the whole write. EndRecording takes the same lock once before it finishes the
    // files, so a block in progress cannot lose its file halfway.
    std::lock_guard<std::mutex> writing(m_writeLock);
    CTmpFileEx* level = entry.level;
    if (!level) return;
    if (!level->OpenForBlock()) {
        ReportWriteFailure(L"The data file could not be opened; " + std::to_wstring(entry.count) +
                           L" records were not written: " + level->GetPath());
        // The data file and the spreadsheet are independent outputs: rows still reach the
        // spreadsheet when the data file could not be opened.
        level->WriteExcelRows(entry.count, entry.bufferA.data());
        return;
    }
    int32_t written = 0;
    const bool ok = level->WriteBlock(
        entry.bufferA.data(), entry.bufferB.empty() ? nullptr : entry.bufferB.data(), entry.count, written);
    if (level->GetRecordingFlag()) level->ParkAfterBlock();
    // A failed write may still have stored part of the block. Those records are counted and put
    // into the header, and the failure report names the rest: 1000 records with 400 written
    // reports 600.
    if (written > 0) {
        level->AddRecordsWritten(written);
        // The header's counts follow every block, so a killed recording stays readable.
        level->PatchDataCounts();
    }
    if (!ok)
        ReportWriteFailure(L"The data file could not be written; " + std::to_wstring(entry.count - written) +
                           L" records were not written: " + level->GetPath());
    // The block goes to the direct spreadsheet whatever the data file made of it.
    level->WriteExcelRows(entry.count, entry.bufferA.data());
}

bool CTmpFileCtrlEx::IsWriting() const {
    const int32_t state = m_state.load();
    if (state == kWriterNone || state == kWriterEnded) return false;
    std::lock_guard<std::mutex> hold(m_queueLock);
    // A slot is freed only after its block is on disk, so the block in hand still counts.
    return m_occupied > 0;
}

// Asks the writer to empty the queue; it does not end the thread. This matters when blocks lie in
// the queue while the writer is idle or held, since it would not touch them by itself. A pending
// hold is replaced by the drain.
void CTmpFileCtrlEx::RequestWriterStop() {
    if (!IsWriting()) return;
    // A pending command of the owner (drain, stop draining, end) is left to the writer.
    const int32_t command = m_command.load();
    if (command != kCommandNone && command != kCommandHold) return;
    const int32_t sub = m_subState.load();
    if ((sub == 0 || sub == 1) && command == kCommandNone) return;  // already draining
    SetCommand(kCommandDrain);
}

// Every failed block is logged and counted, but the exchange lets just the first one since
// BeginRecording reach ReportError. The flag also makes EndRecording answer false, unless the
// recording was started without writing.
void CTmpFileCtrlEx::ReportWriteFailure(const std::wstring& text) {
    const bool first = !m_writeFailed.exchange(true);
    m_failedBlocks.fetch_add(1);
    Log(text);
    GetTmpFileHost().AddDebugLog(text);
    if (first) GetTmpFileHost().ReportError(text);
}

void CTmpFileCtrlEx::ReportUnwritten(int blocks) {
    if (blocks <= 0) return;
    ReportWriteFailure(std::to_wstring(blocks) + L" blocks of the recording could not be written in time");
}

int CTmpFileCtrlEx::QueueFill() const {
    std::lock_guard<std::mutex> hold(m_queueLock);
    return m_occupied;
}

// This only waits. An idle or held writer is not started by it, so with blocks queued in those
// states the call runs into its timeout unless a drain command is given, for example by
// RequestWriterStop.
bool CTmpFileCtrlEx::WaitUntilWritten(int timeoutMs) const {
    std::unique_lock<std::mutex> hold(m_queueLock);
    // The writer tells m_drained when it frees the last slot.
    return m_drained.wait_for(hold, std::chrono::milliseconds(timeoutMs), [this] { return m_occupied == 0; });
}

bool PushTmpWriteThread(CTmpFileCtrlEx* controller, CTmpFileEx* level, bool noWait) {
    return controller && controller->PushTmpWriteThread(level, noWait);
}

// Queues a copy of the level's current block. An empty block is a success with nothing queued.
// With noWait a full queue fails at once; otherwise the call waits up to pushTries times
// pushWaitMs for the slot. On failure the block is counted as lost and HandOverBlock is not
// called.
bool CTmpFileCtrlEx::PushTmpWriteThread(CTmpFileEx* level, bool noWait) {
    if (!level) return false;
    const int count = level->GetWriteIndex();
    if (count == 0) return true;
    std::unique_lock<std::mutex> hold(m_queueLock);
    // The index is taken once and used again after the lock was dropped for waiting, so the code
    // relies on one pushing thread at a time.
    const int w = m_writeIndex;
    if (!noWait) {
        // The ring is full when the slot at the write index still has a level pointer. No separate
        // full flag is kept.
        for (int tries = 1; tries <= m_timing.pushTries && m_queue[static_cast<size_t>(w)].level; ++tries) {
            hold.unlock();
            Log(L"********** CTmpFileCtrlEx::PushTmpWriteThread Wait!!! (Pointer=" + std::to_wstring(w) +
                L", Counter=" + std::to_wstring(tries) + L")");
            hold.lock();
            m_slotFreed.wait_for(hold, std::chrono::milliseconds(m_timing.pushWaitMs), [&] {
                return !m_queue[static_cast<size_t>(w)].level;
            });
        }
    }
    if (m_queue[static_cast<size_t>(w)].level) {
        // Never overwrite a block the writer has not written: this one is reported as lost instead.
        hold.unlock();
        Log(L"********** CTmpFileCtrlEx::PushTmpWriteThread Warning!!! (pTmpFileEx is not NULL!!)");
        ReportWriteFailure(L"The writer queue is full; " + std::to_wstring(count) +
                           L" records were not written: " + level->GetPath());
        return false;
    }
    QueueEntry& entry = m_queue[static_cast<size_t>(w)];
    // The slot gets a copy of the block in a spare buffer: the writer never shares a buffer with the
    // acquisition, and the copy allocates nothing once spares exist.
    SpareBlock spare;
    if (!m_spares.empty()) {
        spare = std::move(m_spares.back());
        m_spares.pop_back();
    }
    level->HandOverBlock(spare.bufferA, spare.bufferB);
    entry.bufferA = std::move(spare.bufferA);
    entry.bufferB = std::move(spare.bufferB);
    entry.count = count;
    entry.level = level;
    ++m_occupied;
    m_writeIndex = (w + 1) % kQueueSlots;
    int32_t idle = kWriterIdle;
    // Changes the state only if it is idle. Starting, held, failed and ended keep their meaning
    // for the waits that test them.
    m_state.compare_exchange_strong(idle, kWriterWriting);
    hold.unlock();
    m_writerWake.notify_all();
    return true;
}

// Drops every block that the writer has not begun. For example, with slot 2 being written, read
// index 3 and write index 5, slots 3 and 4 are emptied, the count becomes 1 and the read index
// becomes 5. DrainQueue brings the count to 0 when slot 2 is done.
void CTmpFileCtrlEx::ClearQueue() {
    std::lock_guard<std::mutex> hold(m_queueLock);
    for (QueueEntry& entry : m_queue) {
        // A slot the writer is writing stays taken until it has finished.
        if (entry.writing) continue;
        entry = QueueEntry{};
    }
    m_occupied = 0;
    for (const QueueEntry& entry : m_queue)
        if (entry.level) ++m_occupied;
    // The block in flight lies behind the read index already.
    m_readIndex = m_writeIndex;
    if (m_occupied == 0) {
        m_readIndex = m_writeIndex = 0;
        m_drained.notify_all();
    }
}

// Ends the writer without writing what is queued; a caller that wants those blocks on disk must
// run EndRecording first. False means that the thread missed the time limit, not that it still
// runs, because the join below has no limit.
bool CTmpFileCtrlEx::StopThread() {
    bool result = true;
    if (IsThreadAlive()) {
        const int dropped = QueueFill();
        ClearQueue();
        ReportUnwritten(dropped);
        SetCommand(kCommandDelete);
        result = WaitFor(
            [this] { return m_state.load() == kWriterEnded; }, m_timing.stopWaitMs, m_timing.stopTries);
        if (!result) Log(L"CTmpFileCtrlEx::StopThread: the writer is still writing; waiting for it to end");
    }
    // Joined in every case: nothing the writer uses is freed while it runs.
    if (m_thread.joinable()) {
        // Both ways out of WriterLoop are set before the join: the changed settings pointer ends
        // the while condition, and the delete command also wakes the thread from its wait.
        m_writerSettings.store(nullptr);
        SetCommand(kCommandDelete);
        m_thread.join();
    }
    return result;
}

// ---- life cycle ----

void CTmpFileCtrlEx::CopyDataOrder(bool renew) {
    // The column count is refreshed even when the existing order is kept.
    m_columns = m_settings && m_settings->GetRecord() ? m_settings->GetRecord()->dataOrderCount : 0;
    if (!renew && m_dataOrder) return;
    auto rows = std::make_shared<std::vector<stDataColumn>>();
    rows->reserve(static_cast<size_t>(m_columns) + 1);
    for (int i = 0; i < m_columns; ++i) rows->push_back(m_settings->GetDataOrderEntry(i));
    // The closing row makes the list one longer than the columns: three columns give four rows.
    // Decode, AppendRecords and GetItemCount subtract that row again, and PlanDecode stops before
    // it.
    stDataColumn end;
    end.kind = kColEnd;
    rows->push_back(end);
    m_dataOrder = std::move(rows);
    PlanDecode();
}

// Joins neighbouring columns of equal width into runs that are decoded in one call. Widths 2, 2, 4
// give a run of two columns at offset 0 and a run of one column at offset 4, with 8 bytes in
// total.
void CTmpFileCtrlEx::PlanDecode() {
    m_recordPlan = {};
    if (!m_dataOrder) return;
    int32_t at = 0;
    for (size_t c = 0; c + 1 < m_dataOrder->size(); ++c) {
        const stDataColumn& row = (*m_dataOrder)[c];
        if (row.width != 2 && row.width != 4) {
            // A column of another width has no value to decode but still takes up bytes. It also
            // breaks the run, since the next column no longer follows the last one directly.
            at += std::max(row.width, 0);
            continue;
        }
        DecodeRun* last = m_recordPlan.runs.empty() ? nullptr : &m_recordPlan.runs.back();
        if (last && last->width == row.width && last->column + last->count == static_cast<int32_t>(c) &&
            last->offset + last->count * row.width == at) {
            ++last->count;
        } else {
            m_recordPlan.runs.push_back({static_cast<int32_t>(c), at, row.width, 1});
        }
        at += row.width;
    }
    m_recordPlan.bytes = at;
}

// Has no bounds check of its own: the caller must make sure that the record holds plan.bytes bytes
// and that values has room for every column. Columns outside the runs keep what values held.
void CTmpFileCtrlEx::DecodeByPlan(const DecodePlan& plan, const uint8_t* record, int32_t* values) {
    for (const DecodeRun& run : plan.runs) {
        if (run.width == 2)
            GetBig16Run(record + run.offset, run.count, values + run.column);
        else
            GetBig32Run(record + run.offset, run.count, values + run.column);
    }
}

// Builds a new recording chain and starts a writer for it, ending any earlier one first. The
// writer begins idle, and blocks reach the disk only after BeginRecording or RequestWriterStop has
// sent a drain command.
bool CTmpFileCtrlEx::StartWriter(CSettingParam* settings) {
    if (!settings) return false;
    m_busy.store(1);
    m_abortReading.store(false);
    // The old writer ends and its queue empties before the chain its blocks point at goes.
    StopThread();
    ClearQueue();
    m_settings = settings;
    // An order already copied by Setup is kept, so a following chain uses the same columns.
    CopyDataOrder(false);
    DeleteRecordingChain();
    m_recordingChain = std::make_unique<std::array<CTmpFileEx, kTmpLevels>>();
    stTimeBase tb;
    tb.mode = 1;
    tb.step = 1;
    // Ten records of level 0 stand for one of level 1, as in kRelativeFactor.
    tb.period = 10;
    (*m_recordingChain)[0].Init(this, 0, kRecordingBlock[0], nullptr, false, 1, tb);
    for (int level = 1; level < kTmpLevels; ++level)
        (*m_recordingChain)[static_cast<size_t>(level)].InitFromPrevious(
            this, level, &(*m_recordingChain)[static_cast<size_t>(level - 1)]);
    m_recordVector.assign(static_cast<size_t>(m_columns), 0);
    m_pairVector.assign(static_cast<size_t>(m_columns), 0);
    {
        std::lock_guard<std::mutex> hold(m_queueLock);
        m_readIndex = m_writeIndex = 0;
        m_occupied = 0;
    }
    m_state.store(kWriterStarting);
    // Stored directly because SetCommand would refuse to replace the delete command that
    // StopThread leaves behind.
    m_command.store(kCommandNone);
    m_subState.store(-1);
    // Must be set before the thread starts: WriterLoop remembers this pointer at its beginning and
    // would end at once if it changed afterwards.
    m_writerSettings.store(settings);
    StartThread();
    m_busy.store(0);
    return true;
}

int32_t CTmpFileCtrlEx::SamplingRow() const {
    if (!m_settings || !m_settings->GetRecord()) return 0;
    const stDeviceSetting& r = *m_settings->GetRecord();
    // External sampling wins over dual sampling, and dual sampling over the normal index. The
    // result is a row of the sampling-interval table.
    return r.externalSampling == 2 ? 36 : r.dualSampling == 2 ? r.dualSamplingIndex : r.samplingIndex;
}

// Rebuilds the display side for new settings and leaves the writer and the recording chain alone.
// A displayIndex of 0 keeps the time/div row chosen before.
bool CTmpFileCtrlEx::Setup(CSettingParam* settings, int displayIndex, int callerValue) {
    if (!settings) return false;
    m_busy.store(1);
    m_settings = settings;
    CopyDataOrder(true);
    MakeCalculation();
    if (displayIndex != 0) m_displayIndex = displayIndex;
    m_displayTimeBase = MakeDisplayTimeBase(SamplingRow(), m_displayIndex);
    // Called before the lock below is taken, because DeleteDisplayChain locks m_displayLock itself
    // and a shared_mutex must not be locked twice by one thread.
    DeleteDisplayChain();
    {
        std::unique_lock<std::shared_mutex> hold(m_displayLock);
        m_displayChain = std::make_unique<std::array<CTmpFileEx, 2>>();
        (*m_displayChain)[0].Init(
            this, 0, kDisplayBlock[0], nullptr, settings->IsPairedRecording(), 0, m_displayTimeBase);
        (*m_displayChain)[1].InitFromPrevious(this, 1, &(*m_displayChain)[0]);
    }
    m_recordVector.assign(static_cast<size_t>(m_columns), 0);
    m_pairVector.assign(static_cast<size_t>(m_columns), 0);
    m_callerValue = callerValue;
    m_busy.store(0);
    return true;
}

// Changes the time base of the existing display levels without rebuilding them. It fails until
// Setup has made the chain.
bool CTmpFileCtrlEx::UpdateTimeBase(int displayIndex) {
    m_busy.store(1);
    if (!m_displayChain) {
        m_busy.store(0);
        return false;
    }
    if (displayIndex != 0) m_displayIndex = displayIndex;
    m_displayTimeBase = MakeDisplayTimeBase(SamplingRow(), m_displayIndex);
    for (CTmpFileEx& level : *m_displayChain) level.SetTimeBase(m_displayTimeBase);
    m_busy.store(0);
    return true;
}

// Ends the recording, the writer and both chains, in that order. A second call answers false
// because m_valid is then 0; false from the first call means that the writer missed its stop time
// limit.
bool CTmpFileCtrlEx::Teardown() {
    if (!m_valid) return false;
    // The stop time is entered while the recording flag is still set, before EndRecording finishes
    // the file.
    if (m_recordingChain && (*m_recordingChain)[0].GetRecordingFlag() && m_settings &&
        m_settings->GetRecord())
        m_settings->GetRecord()->stopTime = static_cast<int64_t>(GetLocalFileTime().value);
    // Needs the writer alive to put the last blocks on disk. StopThread, which throws queued
    // blocks away, therefore comes later.
    EndRecording(0);
    if (m_recordingChain) CloseChainDataFiles(&(*m_recordingChain)[0]);
    const bool stopped = StopThread();
    DeleteRecordingChain();
    DeleteDisplayChain();
    ClearQueue();
    m_dataOrder.reset();
    // With the order gone this leaves an empty plan, so no run of the old layout remains.
    PlanDecode();
    m_recordVector.clear();
    m_pairVector.clear();
    m_calculation.reset();
    m_valid = 0;
    return stopped;
}

// Takes no lock. Queue entries point into this chain, so the writer must have ended first, as
// StartWriter and Teardown see to.
void CTmpFileCtrlEx::DeleteRecordingChain() {
    if (!m_recordingChain) return;
    for (CTmpFileEx& level : *m_recordingChain)
        if (level.IsValid()) level.Close();
    m_recordingChain.reset();
}

void CTmpFileCtrlEx::DeleteDisplayChain() {
    // Waits for every reader of the chain; a reader that is slow is waited for, not run over.
    std::unique_lock<std::shared_mutex> hold(m_displayLock);
    if (!m_displayChain) return;
    for (CTmpFileEx& level : *m_displayChain)
        if (level.IsValid()) level.Close();
    m_displayChain.reset();
}

// The pointer belongs to the chain and becomes invalid when Setup or Teardown deletes it. No lock
// is taken here.
CTmpFileEx* CTmpFileCtrlEx::GetDisplayLevel(int level) const {
    if (!m_displayChain || level < 0 || level > 1) return nullptr;
    return &(*m_displayChain)[static_cast<size_t>(level)];
}

CTmpFileEx* CTmpFileCtrlEx::GetFileInfo(int level) const {
    if (!m_recordingChain || level < 0 || level >= kTmpLevels) return nullptr;
    return &(*m_recordingChain)[static_cast<size_t>(level)];
}

// ---- decoding ----

int32_t CTmpFileCtrlEx::ConvertTemperature(const stDataColumn& row, int32_t raw) {
    // The raw value comes back unchanged for other models, for a channel without a unit position,
    // for an input type other than 9 and when the host declines the conversion.
    if (!m_settings || !m_settings->GetRecord()) return raw;
    const int32_t model = m_settings->GetModelId();
    if (model != kx::kModelIstel && model != kx::kModelJorvan) return raw;
    const stChannelPos pos = m_settings->ToUnitChannel(row.channel);
    if (pos.unit < 0 || pos.channel < 0 || m_settings->GetInputType(row.channel) != 9) return raw;
    int32_t result = raw;
    if (GetTmpFileHost().ConvertTemperature(raw,
                                            m_settings->GetSensorRangeCode(row.channel) - 110,
                                            m_settings->GetRecord()->tempUnit - 1,
                                            result))
        return result;
    return raw;
}

// Reads one record column by column and returns the position after it, or null without a block, an
// order or room for values. Without end there is no bounds check, so the block must hold a
// complete record. A column without a second value gets its first value in seconds too.
const uint8_t* CTmpFileCtrlEx::Decode(const uint8_t* block, const uint8_t* end, std::vector<int32_t>& values,
                                      std::vector<int32_t>* seconds, DecodeForm form) {
    if (!block || values.empty() || !m_dataOrder) return nullptr;
    const int32_t model = m_settings ? m_settings->GetModelId() : 0;
    const bool temperature = model == kx::kModelIstel || model == kx::kModelJorvan;
    const uint8_t* p = block;
    size_t n = std::min(values.size(), m_dataOrder->size() - 1);
    if (seconds) n = std::min(n, seconds->size());
    for (size_t c = 0; c < n; ++c) {
        const stDataColumn& row = (*m_dataOrder)[c];
        const int width = row.width;
        if (width != 2 && width != 4) {
            // The bytes are stepped over, and the caller's old value of this column stays as it
            // was.
            p += std::max(width, 0);
            continue;
        }
        const bool pair = seconds && row.pairFlag;
        // A record shorter than its data order says gives no values past its end.
        if (end && (p > end || end - p < width * (pair ? 2 : 1))) {
            const int32_t none = (row.kind == kColMeasured1 || row.kind == kColMeasured2) ? kNoValue : 0;
            values[c] = none;
            if (seconds) (*seconds)[c] = none;
            // Moving to the end makes the following columns of width 2 or 4 fail the same test.
            // With 6 bytes for widths 2, 2, 4 the first two columns are read and the third gets
            // kNoValue or 0.
            p = end;
            continue;
        }
        int32_t v = ReadBigEndian(p, width);
        p += width;
        int32_t second = v;
        if (pair) {
            second = ReadBigEndian(p, width);
            p += width;
        }
        if (temperature && width == 2 && (form == DecodeForm::Pair || row.reserved1 == 1)) {
            // The conversion flag of a row is its first reserved word; pairs are always converted.
            v = ConvertTemperature(row, v);
            if (pair) second = ConvertTemperature(row, second);
        }
        // Pulse values are computed in the Record form alone; the Pair and Values forms return the
        // four-byte number as it was read.
        if (form == DecodeForm::Record && temperature && row.reserved1 == 1 && width == 4 &&
            row.kind == kColMeasured2 && m_settings)
            v = m_settings->ComputePulseValue(row.channel, v);
        values[c] = v;
        if (seconds) (*seconds)[c] = second;
    }
    return p;
}

const uint8_t* CTmpFileCtrlEx::DecodeRecordPair(const uint8_t* block, std::vector<int32_t>& values,
                                                std::vector<int32_t>& seconds) {
    // An empty seconds vector is the sign for single values, which is how PushBlock passes its
    // withPairs flag on.
    if (seconds.empty()) return DecodeRecord(block, values);
    return Decode(block, nullptr, values, &seconds, DecodeForm::Pair);
}

const uint8_t* CTmpFileCtrlEx::DecodeRecord(const uint8_t* block, std::vector<int32_t>& values) {
    // One value per column, whatever the caller's vector held.
    if (m_columns > 0) values.resize(static_cast<size_t>(m_columns));
    return Decode(block, nullptr, values, nullptr, DecodeForm::Record);
}

// Decodes as many columns as the caller's vector already holds and does not resize it, unlike
// DecodeRecord.
const uint8_t* CTmpFileCtrlEx::DecodeRecordValues(const uint8_t* block, std::vector<int32_t>& values) {
    return Decode(block, nullptr, values, nullptr, DecodeForm::Values);
}

// ---- feeding ----

bool CTmpFileCtrlEx::PushBlock(int count, const uint8_t* block, bool withPairs,
                               const std::function<void()>& onFirst) {
    if (!m_displayChain || m_recordVector.empty()) return false;
    // A null block stands for a gap of count records.
    if (!block) return InsertDummyRecords(count, 1);
    m_pairVector.assign(withPairs ? m_recordVector.size() : 0, 0);
    const uint8_t* p = block;
    for (int i = 0; i < count && p; ++i) {
        // Each record starts where the decoder stopped, so the layout alone sets the step.
        // AppendRecords steps by a record size given by its caller instead.
        p = DecodeRecordPair(p, m_recordVector, m_pairVector);
        if (m_calculation) m_calculation->AddSample(m_recordVector.data(), -1);
        const int32_t* seconds = withPairs ? m_pairVector.data() : nullptr;
        if (m_recordingChain && (*m_recordingChain)[0].GetRecordingFlag()) {
            const std::function<void()> callback = onFirst;
            (*m_recordingChain)[0].AppendRecords(1, m_recordVector.data(), seconds, &callback);
        }
        (*m_displayChain)[0].AppendRecords(1, m_recordVector.data(), seconds);
    }
    return true;
}

// Decodes count records and feeds the calculation, the recording if one is running, and the
// display. Answers 1 when they were taken and 0 when there is no display chain, no data or no
// decodable layout.
int CTmpFileCtrlEx::AppendRecords(int count, const uint8_t* data, int recordBytes,
                                  const std::function<void()>& completion) {
    if (!m_displayChain || m_recordVector.empty() || !data || recordBytes <= 0) return 0;
    const bool withPairs = m_settings && m_settings->IsPairedRecording();
    m_pairVector.assign(withPairs ? m_recordVector.size() : 0, 0);
    CTmpFileEx* recording =
        m_recordingChain && (*m_recordingChain)[0].GetRecordingFlag() ? &(*m_recordingChain)[0] : nullptr;
    // Single-value records that hold every column of a data order without temperature conversions
    // take the plan's loop (paired recordings are of a temperature model).
    const int32_t model = m_settings ? m_settings->GetModelId() : 0;
    const size_t rows = m_dataOrder ? m_dataOrder->size() - 1 : 0;
    // The size test lets DecodeByPlan work without bounds checks. Records shorter than the plan go
    // through Decode, which fills in the missing columns.
    const bool planned = m_dataOrder && !withPairs && model != kx::kModelIstel && model != kx::kModelJorvan &&
                         recordBytes >= m_recordPlan.bytes && m_recordVector.size() >= rows;
    // AppendPlanned refuses before it has stored anything, so the loop below can start again at
    // the first record.
    if (planned && AppendPlanned(count, data, recordBytes, recording, completion)) return 1;
    for (int i = 0; i < count; ++i) {
        // The free run's record size steps through the block, whatever a row's layout says.
        const uint8_t* record = data + static_cast<ptrdiff_t>(i) * recordBytes;
        if (planned) {
            DecodeByPlan(m_recordPlan, record, m_recordVector.data());
        } else {
            const uint8_t* decoded =
                withPairs
                    ? Decode(record, record + recordBytes, m_recordVector, &m_pairVector, DecodeForm::Pair)
                    : Decode(record, record + recordBytes, m_recordVector, nullptr, DecodeForm::Record);
            if (!decoded) return 0;
        }
        if (m_calculation) m_calculation->AddSample(m_recordVector.data(), -1);
        const int32_t* seconds = withPairs ? m_pairVector.data() : nullptr;
        if (recording) recording->AppendRecords(1, m_recordVector.data(), seconds, &completion);
        (*m_displayChain)[0].AppendRecords(1, m_recordVector.data(), seconds);
    }
    return 1;
}

// Handles records in runs of 64: 150 records go as 64, 64 and 22. It answers false when a chain's
// column count differs from the record vector's, since rows in a run lie exactly that many values
// apart.
bool CTmpFileCtrlEx::AppendPlanned(int count, const uint8_t* data, int recordBytes, CTmpFileEx* recording,
                                   const std::function<void()>& completion) {
    // Rows of the levels' width only: a level that counts fewer columns steps through records of its own.
    CTmpFileEx& display = (*m_displayChain)[0];
    const size_t columns = m_recordVector.size();
    if (display.GetColumns() != static_cast<int>(columns) ||
        (recording && recording->GetColumns() != static_cast<int>(columns)))
        return false;
    // A run of rows decoded at once, then handed to each chain at once. Every row starts as the
    // record vector (the columns the layout reads past keep their values), which ends as the last row.
    constexpr int kRun = 64;
    const int used = std::min(count, kRun);
    if (m_runRows.size() < static_cast<size_t>(kRun) * columns)
        m_runRows.resize(static_cast<size_t>(kRun) * columns);
    int32_t* rows = m_runRows.data();
    for (int r = 0; r < used; ++r)
        std::copy(m_recordVector.begin(), m_recordVector.end(), rows + r * columns);
    // Records of 2-byte columns alone, one after the other, are one stream of words.
    const bool flat = m_recordPlan.runs.size() == 1 && m_recordPlan.runs[0].width == 2 &&
                      m_recordPlan.runs[0].column == 0 && m_recordPlan.runs[0].offset == 0 &&
                      m_recordPlan.runs[0].count == static_cast<int32_t>(columns) &&
                      recordBytes == 2 * m_recordPlan.runs[0].count;
    if (flat && !recording && display.AcceptsPlacedRuns()) {
        // Straight into the ring's slots: the rows are not copied again.
        for (int first = 0; first < count;) {
            int room = 0;
            // PlaceRun may give room for fewer rows than asked, for example at a limit of the
            // ring. The loop goes on by what it got, so it needs at least one row each time.
            int32_t* slots = display.PlaceRun(std::min(kRun, count - first), room);
            GetBig16Run(
                data + static_cast<ptrdiff_t>(first) * recordBytes, room * static_cast<int>(columns), slots);
            if (m_calculation)
                for (int r = 0; r < room; ++r) m_calculation->AddSample(slots + r * columns, -1);
            first += room;
            if (first == count)
                std::copy(slots + (room - 1) * columns, slots + room * columns, m_recordVector.begin());
            display.AppendPlaced(room);
        }
        return true;
    }
    for (int first = 0; first < count; first += kRun) {
        const int n = std::min(kRun, count - first);
        if (flat)
            GetBig16Run(
                data + static_cast<ptrdiff_t>(first) * recordBytes, n * static_cast<int>(columns), rows);
        else
            for (int r = 0; r < n; ++r)
                DecodeByPlan(
                    m_recordPlan, data + static_cast<ptrdiff_t>(first + r) * recordBytes, rows + r * columns);
        if (m_calculation)
            for (int r = 0; r < n; ++r) m_calculation->AddSample(rows + r * columns, -1);
        if (recording) recording->AppendRecords(n, rows, nullptr, &completion);
        display.AppendRecords(n, rows, nullptr);
        // Keeps the last row in the record vector, the state that the one-by-one loop would have
        // left. The next call fills its rows from it.
        if (first + n == count)
            std::copy(rows + (n - 1) * columns, rows + n * columns, m_recordVector.begin());
    }
    return true;
}

int CTmpFileCtrlEx::AppendDummyRecords(int count) {
    // A group member keeps only its second set: the gap goes there.
    if (m_groupMember.load() && !m_recordingChain) return AppendDisplayDummies(count);
    return InsertDummyRecords(count, 1) ? 1 : 0;
}

bool CTmpFileCtrlEx::IsWritingDataFile() const {
    return m_recordingChain && (*m_recordingChain)[0].GetRecordingFlag() && !m_noWrite.load();
}

// Takes one record that is already decoded and passes it to the calculation, the running recording
// and the display. A null record becomes one dummy record.
bool CTmpFileCtrlEx::FeedCalculation(CSettingParam* settings, const int32_t* record, CSettingParam* second) {
    (void)settings;
    (void)second;
    if (!record) return InsertDummyRecords(1, 1);
    if (m_calculation) m_calculation->AddSample(record, -1);
    if (m_recordingChain && (*m_recordingChain)[0].GetRecordingFlag())
        (*m_recordingChain)[0].AppendRecords(1, record, nullptr);
    if (m_displayChain) (*m_displayChain)[0].AppendRecords(1, record, nullptr);
    return true;
}

// Adds count gap records to the recording so that later data keeps its place in time. An attempt
// counts when level 0's recorded count has grown; otherwise it is tried again. Without a recording
// chain, with a count of 0 or with dummies suppressed there is nothing to do and the answer is
// true.
bool CTmpFileCtrlEx::InsertDummyRecords(int count, int recordingFlag) {
    if (GetTmpFileHost().IsDummySuppressed() || count == 0) return true;
    int inserted = 0;
    int skips = 0;
    m_lastDummyMessage.clear();
    auto logOnce = [this](const std::wstring& text) {
        if (m_lastDummyMessage != text) Log(text);
        m_lastDummyMessage = text;
    };
    for (;;) {
        bool skipped = false;
        bool waited = false;
        if (recordingFlag != 1) {
            logOnce(L"RecodeingFlag is not TRUE");
            skipped = true;
        } else if (!m_recordingChain) {
            return true;
        } else if (!(*m_recordingChain)[0].GetRecordingFlag()) {
            logOnce(L"GetRecordingFlag () is not TRUE");
            skipped = true;
        } else if (QueueFill() >= 50) {
            // Backs off while the writer catches up. These waits do not count as skips, so they
            // cannot cause the timeout below.
            Log(L"************ PushTmpWriteThread The buffer is full, so wait a moment for processing to "
                L"proceed.");
            SleepMs(m_timing.dummyFullWaitMs);
            waited = true;
        } else {
            CTmpFileEx& level0 = (*m_recordingChain)[0];
            const int64_t before = level0.GetRecordedCount();
            level0.AppendRecords(1, nullptr, nullptr);
            if (level0.GetRecordedCount() > before) {
                ++inserted;
                skips = 0;
                m_lastDummyMessage.clear();
                if (m_displayChain) (*m_displayChain)[0].AppendRecords(1, nullptr, nullptr);
                if (inserted >= count) {
                    Log(L"Dummy record insertion process completed(" + std::to_wstring(inserted) + L")");
                    return true;
                }
                if (inserted % 1024 == 0) SleepMs(m_timing.dummySkipWaitMs);
                continue;
            }
            logOnce(L"Recording () is not TRUE");
            skipped = true;
        }
        if (skipped) {
            SleepMs(m_timing.dummySkipWaitMs);
            // The eleventh skip without a success in between gives up. A stored record sets the
            // counter back to 0.
            if (++skips > 10) {
                Log(L"Dummy record insertion timeout occurs! Data shift occurs");
                return false;
            }
            Log(L"Dummy record insertion timeout occurred! SkipCount=" + std::to_wstring(skips));
        }
        if (!waited && m_displayChain) (*m_displayChain)[0].AppendRecords(1, nullptr, nullptr);
    }
}

// ---- recording ----

bool CTmpFileCtrlEx::BeginRecording(const std::wstring& path, int level, bool noWrite, bool datExtension,
                                    bool noHeader, bool keepClosed) {
    if (path.empty() || !m_recordingChain || level < 0 || level >= kTmpLevels) return false;
    m_noWrite.store(noWrite ? 1 : 0);
    m_languageWord = GetTmpFileHost().LanguageWord();
    // Cleared here so that the result of EndRecording speaks of this recording's blocks.
    m_writeFailed.store(false);
    m_failedBlocks.store(0);
    CTmpFileEx& target = (*m_recordingChain)[static_cast<size_t>(level)];
    const bool result = target.BeginRecording(path, noWrite, datExtension, noHeader, keepClosed);
    // A recording of a logger whose mail is on reports its alarms by mail (a new worker each time).
    if (level == 0 && !noWrite && !target.IsPaired()) {
        target.SetMail(nullptr);
        if (IAlarmMailFactory* mails = GetAlarmMailFactory())
            target.SetMail(mails->Create(target.GetSettings()));
    }
    if (!noWrite && IsThreadAlive()) {
        // Blocks left from before are dropped, then the writer is told to drain, since it may be
        // idle after StartWriter or an earlier EndRecording. The wait ends when it has taken the
        // command or has ended.
        ClearQueue();
        SetCommand(kCommandDrain);
        if (!WaitFor([this] { return m_command.load() == kCommandNone || m_state.load() == kWriterEnded; },
                     m_timing.beginWaitMs,
                     m_timing.beginTries))
            m_state.store(kWriterFailed);
    }
    if (m_calculation) m_calculation->Reset();
    return result;
}

// Hands over the last partial block, waits for the queue to empty, stops the draining and then
// finishes the files. The order matters: finishing first would take the file away from blocks
// still queued. A missing chain or a level out of range answers true.
bool CTmpFileCtrlEx::EndRecording(int level) {
    if (!m_recordingChain || level < 0 || level >= kTmpLevels) return true;
    CTmpFileEx& first = (*m_recordingChain)[static_cast<size_t>(level)];
    bool result = first.FlushToWriter();
    if (IsThreadAlive()) {
        // Every queued block goes to disk before the files are finished; what could not is reported.
        if (!WaitFor([this] { return QueueFill() == 0; }, m_timing.idleWaitMs, m_timing.idleTries)) {
            m_state.store(kWriterFailed);
            result = false;
        }
        SetCommand(kCommandStopDrain);
        if (!WaitFor(
                [this] {
                    const int32_t state = m_state.load();
                    // Both tests are needed. The writer clears the command before it sets its
                    // state, and an idle state alone could date from before the command.
                    return m_command.load() == kCommandNone &&
                           (state == kWriterIdle || state == kWriterEnded);
                },
                m_timing.stopDrainWaitMs,
                m_timing.stopDrainTries)) {
            m_state.store(kWriterFailed);
            result = false;
        }
    }
    // Blocks can remain when a wait timed out or no writer is running. They are dropped and
    // reported, because their file is about to be finished.
    const int left = QueueFill();
    if (left > 0) {
        ClearQueue();
        ReportUnwritten(left);
        result = false;
    }
    {
        // A block still being written finishes before its file is closed.
        std::lock_guard<std::mutex> writing(m_writeLock);
    }
    if (!m_noWrite.load() && m_writeFailed.load()) result = false;
    first.FinishRecording();
    {
        std::lock_guard<std::mutex> hold(m_queueLock);
        // Swapping with an empty vector gives the spare buffers' memory back between recordings.
        std::vector<SpareBlock>().swap(m_spares);
    }
    return result;
}

void CTmpFileCtrlEx::SetTriggerTime(int64_t time) {
    if (!m_recordingChain) return;
    for (CTmpFileEx& level : *m_recordingChain)
        if (CSettingParam* settings = level.GetSettings(); settings && settings->GetRecord())
            settings->GetRecord()->timeValue = time;
}

bool CTmpFileCtrlEx::OpenForReview(const std::wstring& path, bool reopen) {
    if (path.empty() || !m_recordingChain) return false;
    return (*m_recordingChain)[0].OpenForReview(path, reopen);
}

// Reads a recorded file through level 0 and feeds it back into the chain, with recording begun at
// level 1 so that just the thinned levels are written anew. Needs StartWriter first. An abort or a
// failed read still runs the closing steps and answers false.
bool CTmpFileCtrlEx::ConvertFile(const std::wstring& sourcePath, const std::atomic<bool>* abort,
                                 const std::function<void(int)>& progress,
                                 const std::function<void(const std::wstring&)>& status) {
    if (sourcePath.empty() || !m_recordingChain) return false;
    CTmpFileEx& level0 = (*m_recordingChain)[0];
    if (!level0.OpenForReview(sourcePath, false)) return false;
    if (!BeginRecording(sourcePath, 1, false, true, false, true)) return false;
    const int64_t total = level0.GetSettings() ? level0.GetSettings()->GetRecord()->dataPoints : 0;
    if (progress) progress(0);
    // Every record passes the gate and every level writes at once.
    for (CTmpFileEx& level : *m_recordingChain) level.SetDirectWrite(true);
    bool ok = (*m_recordingChain)[1].ReopenLevelFiles();
    int64_t position = 0;
    while (ok && position < total) {
        // Looked at once per piece. A flag set by the progress callback below takes effect after
        // the current piece has been converted.
        if (abort && abort->load()) {
            ok = false;
            break;
        }
        if (progress) progress(static_cast<int>(position * 100 / total));
        const int piece = static_cast<int>(std::min<int64_t>(1000, total - position));
        const int n = level0.ReadRecords(position, piece, true);
        // Reading nothing before the header's record count is reached means an incomplete source
        // and counts as a failure.
        if (n <= 0) {
            ok = false;
            break;
        }
        level0.AppendRecords(
            n, level0.BufferA().data(), level0.IsPaired() ? level0.BufferB().data() : nullptr);
        position += n;
        if (status) {
            wchar_t text[32];
            std::swprintf(
                text, 32, L" (%.2f%%)", static_cast<double>(position) * 100.0 / static_cast<double>(total));
            status(text);
        }
    }
    GetTmpFileHost().PostToView(0x8000 + 0x3C, 0x7FFFFFFF, 0);
    if (!EndRecording(1)) ok = false;
    CloseChainDataFiles(&level0);
    for (CTmpFileEx& level : *m_recordingChain) level.SetDirectWrite(false);
    return ok;
}

// ---- reading back ----

int CTmpFileCtrlEx::CopyToDisplay(int64_t first, int count) {
    if (!m_recordingChain || !m_displayChain) return -1;
    // Positions count records of this level, not samples: at level 2, with a factor of 100, record
    // 50 stands for sample 5000.
    const int sourceLevel = std::clamp(m_displayTimeBase.level, 0, kTmpLevels - 1);
    CTmpFileEx& source = (*m_recordingChain)[static_cast<size_t>(sourceLevel)];
    CTmpFileEx& target = (*m_displayChain)[0];
    if (source.GetColumns() != target.GetColumns()) target.SetColumns(source.GetColumns());
    int copied = 0;
    while (copied < count && !m_abortReading.load()) {
        const int piece = std::min(1000, count - copied);
        const int n = source.ReadRecords(first + copied, piece, true);
        // The end of the file and an abort both end the copy early, and the number copied so far
        // is returned. -1 is kept for missing chains.
        if (n <= 0) break;
        target.AppendRecords(
            n, source.BufferA().data(), source.IsPaired() ? source.BufferB().data() : nullptr);
        copied += n;
    }
    return copied;
}

int CTmpFileCtrlEx::ReadRecords(int64_t first) {
    const int n = CopyToDisplay(first, 10003);
    return n < 0 ? -1 : n;
}

// Reads from level 0 in one call whatever level the time base chose, so first is a sample number.
int CTmpFileCtrlEx::ReadIntoDisplay(int64_t first, int count) {
    if (!m_recordingChain || !m_displayChain) return 0;
    CTmpFileEx& source = (*m_recordingChain)[0];
    const int n = source.ReadRecords(first, count, true);
    if (n <= 0) return 0;
    (*m_displayChain)[0].AppendRecords(
        n, source.BufferA().data(), source.IsPaired() ? source.BufferB().data() : nullptr);
    return n;
}

bool CTmpFileCtrlEx::FillDisplay(int64_t first, int count) {
    // A negative count selects full resolution and is strict: -5 reads five samples of level 0 and
    // succeeds only if all five came. A positive count follows the chosen level and accepts a
    // partial copy.
    if (count < 0) return ReadIntoDisplay(first, -count) == -count;
    return CopyToDisplay(first, count) >= 0;
}

void CTmpFileCtrlEx::FillDisplayUntilPoint(int64_t time) {
    if (!m_recordingChain || !m_displayChain) return;
    const int sourceLevel = std::clamp(m_displayTimeBase.level, 0, kTmpLevels - 1);
    CTmpFileEx& source = (*m_recordingChain)[static_cast<size_t>(sourceLevel)];
    CTmpFileEx& target = (*m_displayChain)[0];
    const int64_t factor = m_displayTimeBase.levelFactor > 0 ? m_displayTimeBase.levelFactor : 1;
    // In mode 1 several records make a point, so points are counted on the second display level;
    // in mode 0 the first level counts them.
    CTmpFileEx* counted = m_displayTimeBase.mode == 1 ? &(*m_displayChain)[1] : &target;
    // Starts at the level's own record number: sample 5000 with a factor of 100 starts at record
    // 50. Records are added singly until one point exists, the file ends or reading is aborted.
    for (int64_t record = time / factor; counted->GetPointCount() < 1 && !m_abortReading.load(); ++record) {
        if (source.ReadRecords(record, 1, true) != 1) return;
        target.AppendRecords(
            1, source.BufferA().data(), source.IsPaired() ? source.BufferB().data() : nullptr);
    }
}

int64_t CTmpFileCtrlEx::GetItemCount() const {
    if (!m_dataOrder) return -1;
    return static_cast<int64_t>(m_dataOrder->size()) - 1;
}

// ---- time base ----

stTimeBase CTmpFileCtrlEx::MakeDisplayTimeBase(int samplingRow, int timeDivIndex) const {
    if (samplingRow < 0 || timeDivIndex < 0) return stTimeBase{};
    const int32_t fast = m_settings && m_settings->GetRecord() ? m_settings->GetRecord()->fastDisplay : 0;
    // Without fast display the row is raised to at least 12: row 3 becomes 12 and row 20 stays.
    if (fast == 0) samplingRow = std::max(samplingRow, 12);
    return MakeTimeBase(40, SamplingIntervalMicros(samplingRow), TimeDivMicros(timeDivIndex));
}

stTimeBase CTmpFileCtrlEx::MakeTimeBase(int64_t a, int64_t t, int64_t d) const {
    const int32_t fast = m_settings && m_settings->GetRecord() ? m_settings->GetRecord()->fastDisplay : 0;
    // Left empty without a recording chain, which makes ChooseTimeBaseLevel stay at level 0. With
    // a chain the query needs no range check, as it is asked for levels 0 to 3 alone.
    LevelOpenQuery query;
    if (m_recordingChain)
        query = [this](int level) {
            return (*m_recordingChain)[static_cast<size_t>(level)].IsDataFileOpen();
        };
    return BuildTimeBase(a, t, d, fast, query);
}

stLevelChoice CTmpFileCtrlEx::ChooseLevel(int64_t a, int64_t t, int64_t d, bool useLevels) const {
    LevelOpenQuery query;
    if (m_recordingChain)
        query = [this](int level) {
            return (*m_recordingChain)[static_cast<size_t>(level)].IsDataFileOpen();
        };
    return ChooseTimeBaseLevel(a, t, d, useLevels, query);
}

int64_t CTmpFileCtrlEx::TimeToSampleCount(int64_t position, int selector) const {
    if (!m_displayChain) return 0;
    return ::TimeToSampleCount(position, selector, (*m_displayChain)[0].GetTimeBase());
}

int64_t CTmpFileCtrlEx::SampleCountToTime(int64_t count) const {
    if (!m_displayChain) return 0;
    return ::SampleCountToTime(count, (*m_displayChain)[0].GetTimeBase());
}

void CTmpFileCtrlEx::Log(const std::wstring& text, int level) {
    (void)level;
    const int slot = m_settings && m_settings->GetRecord() ? m_settings->GetRecord()->slotNumber : -1;
    // Without settings or a slot number there is no device log to write to, so the text is
    // dropped.
    if (slot < 0) return;
    GetTmpFileHost().DeviceLog(slot, text);
}

// ---- the connection window's view of the two chains ----

int CTmpFileCtrlEx::TriggerFlag() const {
    return m_recordingChain && (*m_recordingChain)[0].GetTriggerState() == 1 ? 1 : 0;
}

int CTmpFileCtrlEx::Flush() {
    // Nothing is handed over early: a split level's slot still merging would lose what it holds.
    // Blocks go to the writer at their flush threshold, and the end of a recording writes the rest.
    return 1;
}

int CTmpFileCtrlEx::OpenDataFile(const std::wstring& path, int flag) {
    // An abort left from an earlier read would otherwise stop CopyToDisplay and
    // FillDisplayUntilPoint before their first record.
    SetAbortReading(false);
    return OpenForReview(path, flag != 0) ? 1 : 0;
}

void CTmpFileCtrlEx::SetChainAbortFlag() {
    if (m_recordingChain) ::SetChainAbortFlag(&(*m_recordingChain)[0]);
}

int CTmpFileCtrlEx::ReplayBlock(int64_t position) {
    if (!m_recordingChain || !m_displayChain || !(*m_recordingChain)[0].IsDataFileOpen()) return 0;
    return ReadIntoDisplay(position, 1) == 1 ? 1 : 0;
}

bool CTmpFileCtrlEx::ResetTmpFile(int which) {
    CTmpFileEx* file = GetDisplayLevel(which);
    if (!file) return false;
    // The exclusive lock keeps readers of the chain out until both the position and the counts are
    // reset.
    std::unique_lock<std::shared_mutex> hold(m_displayLock);
    file->ResetReadPosition();
    file->ClearCounts();
    return true;
}

int64_t CTmpFileCtrlEx::RecordDecimation() const {
    return m_displayTimeBase.levelFactor > 0 ? m_displayTimeBase.levelFactor : 1;
}

void CTmpFileCtrlEx::ResetSecondSet() {
    if (!m_displayChain) return;
    std::unique_lock<std::shared_mutex> hold(m_displayLock);
    CTmpFileEx& level0 = (*m_displayChain)[0];
    level0.ResetReadPosition();
    level0.ClearCounts();
    level0.InitBlockBuffers();
}

// Feeds single-value records to the display chain alone; neither the recording nor the calculation
// sees them. A record that cannot be decoded ends the call with 0, and those before it stay in the
// display.
int CTmpFileCtrlEx::AppendSecondSet(int count, const uint8_t* data, int recordBytes) {
    if (!m_displayChain || m_recordVector.empty() || !data || recordBytes <= 0) return 0;
    for (int i = 0; i < count; ++i) {
        const uint8_t* record = data + static_cast<ptrdiff_t>(i) * recordBytes;
        if (!Decode(record, record + recordBytes, m_recordVector, nullptr, DecodeForm::Record)) return 0;
        (*m_displayChain)[0].AppendRecords(1, m_recordVector.data(), nullptr);
    }
    return 1;
}

// Moves the files of levels 1 to 3 that belong to the open data file and then closes that file
// too. One failed name or move makes the answer 0, but the other levels are still tried. A split
// file that does not exist is no failure.
int CTmpFileCtrlEx::MoveSplitFiles() {
    if (!m_recordingChain) return 0;
    CTmpFileEx& level0 = (*m_recordingChain)[0];
    const std::wstring dataPath = level0.GetPath();
    if (dataPath.empty()) return 0;
    int answer = 1;
    for (int n = 1; n < kTmpLevels; ++n) {
        CTmpFileEx& level = (*m_recordingChain)[static_cast<size_t>(n)];
        // A recording level's file is the writer's until the recording ends.
        if (level.GetRecordingFlag()) continue;
        level.CloseDataFile();
        std::wstring from = dataPath, to = dataPath;
        if (!MakeTempQzwName(from, n, 0, 0) || !MakeTempQzwName(to, n, 1, 0)) {
            answer = 0;
            continue;
        }
        if (Exists(from) && !ReplaceFileWith(from, to)) {
            Log(L"The split file " + from + L" could not be moved to " + to);
            answer = 0;
        }
    }
    level0.CloseDataFile();
    m_noMove = 0;
    return answer;
}
