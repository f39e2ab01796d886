/*
 * Follows one logger slot's list of recorded blocks and keeps the block chosen with the cursor,
 * the file in the review tab and the status strip in step. Everything on screen is reached through
 * the view interface, and most methods do nothing when there is no view. A parsed list fills the
 * shared info record; the cursor then picks a block, and the file of that block is opened in the
 * review tab linked to the slot by its list owner. A one-shot delay thread can post the open
 * request, so opening itself is left to the receiver of the message. Fetching the list from a
 * logger holds the free-run lock from the start of the transfer until the matching end call.
 */
#include "connections/DualSampling.h"

#include <chrono>

#include "core/util/ProgramFolders.h"
#include "core/values/IntervalMath.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"

namespace {

constexpr int kPollTicksToOpen = 10;
constexpr int kPollTickCap = 100;
// Limits the wait of StopPollThread to this many ticks, after which it goes on without joining.
constexpr int kPollStopSteps = 100;
constexpr int kReviewTabKind = 5;
constexpr int kDisplayWindows = 4;

// The whole-number part of a decimal text ("45.7" gives 45); locale-free.
int PercentOf(const std::wstring& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
    int value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + (text[i] - L'0');
        // Stops long digit runs before the int can overflow: "99999" leaves the loop as 9999.
        // Callers get a rough large number then, not the text's true value.
        if (value > 1000) break;
    }
    return negative ? -value : value;
}

}  // namespace

namespace {
// Holds a plain pointer without ownership; whoever sets it must clear it before the view goes
// away.
std::atomic<kx::IDualSamplingView*> g_dualSamplingView{nullptr};
}  // namespace

void kx::SetDualSamplingView(IDualSamplingView* view) {
    g_dualSamplingView = view;
}
kx::IDualSamplingView* kx::GetDualSamplingView() {
    return g_dualSamplingView.load();
}

// ---- status ------------------------------------------------------------------------------------

int kx::DualSamplingStatusCode(const stDualSamplingStatus& status, int listTransfer, int& currentRecording) {
    // Zero covers both an invalid status and a current recording that is neither armed, waiting
    // nor recording while no copy runs.
    int code = 0;
    if (status.valid) {
        const std::wstring& current = status.field[0];
        const std::wstring& event = status.field[4];
        if (current == L"ARM" || current == L"TWT") {
            code = 11;
        } else if (current == L"REC") {
            // Is set here and not cleared on the other paths, so the mark outlasts the status that
            // raised it until EndBlockListFetch resets it.
            currentRecording = 1;
            code = event == L"REC" ? 13 : 12;
        } else {
            code = event == L"CPY" ? 14 : 0;
        }
    }
    // A running list transfer comes last because it overrides whatever the status gave, even an
    // invalid one.
    if (listTransfer == 1) code = 15;
    return code;
}

// The order matters: a current recording in "TWT" reads as waiting whatever the event field says.
// A word not known here is returned unchanged, so it still shows up in the label.
std::wstring kx::DualSamplingEventWord(const stDualSamplingStatus& status) {
    const std::wstring& event = status.field[4];
    if (status.field[0] == L"TWT" || event == L"RWT") return L"Waiting";
    if (event == L"ARM") return L"Armed";
    if (event == L"REC") return L"Recording";
    if (event == L"FUL") return L"Full";
    if (event == L"CPY") return L"Copying";
    return event;
}

kx::DualSamplingStrip kx::MakeDualSamplingStrip(const stDualSamplingStatus& status,
                                                const std::wstring& eventWord) {
    DualSamplingStrip strip;
    strip.currentBar = PercentOf(status.field[3]);
    strip.currentLabel = L"     " + status.field[2];
    // A full event memory shows a complete bar regardless of the percentage text in the next
    // field.
    strip.eventBar = status.field[4] == L"FUL" ? 100 : PercentOf(status.field[5]);
    strip.eventLabel = FormatW(L"     No.%03d  :  %ls", PercentOf(status.field[6]), eventWord.c_str());
    return strip;
}

// ---- block arithmetic --------------------------------------------------------------------------

int kx::PickDualSamplingBlock(const std::vector<BlockSpan>& spans, double point) {
    // The spans must be in ascending order. A point past the last span keeps that last index, and
    // an empty list gives -1.
    int chosen = -1;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const BlockSpan& span = spans[i];
        if (point >= span.start && point <= span.end) return static_cast<int>(i);
        if (point > span.end) {
            chosen = static_cast<int>(i);
            continue;
        }
        if (i == 0) return -1;  // before the first span
        const double middle = (spans[i - 1].end + span.start) / 2;
        // In a gap the nearer span wins, with the border shifted 0.4 to the right of the middle.
        // For spans 0..10 and 20..30 the middle is 15, so 15.3 gives the first block and 15.4 the
        // second.
        return point >= middle + 0.4 ? static_cast<int>(i) : static_cast<int>(i) - 1;
    }
    return chosen;
}

// Places a block's trigger (kind 1) or stop (kind 3) on the sample axis of the current recording,
// measured from that recording's trigger. Any other kind, a bad block index or an interval of zero
// or less gives -1.0.
double kx::DualSamplingBlockPosition(const stDualSamplingInfo& info, int block, int kind,
                                     int64_t intervalMicros) {
    if (block < 0 || static_cast<std::size_t>(block) >= info.blocks.size() || intervalMicros <= 0)
        return -1.0;
    const stDualSamplingBlock& b = info.blocks[static_cast<std::size_t>(block)];
    const stDualSamplingBlock& cur = info.current;
    const int64_t reference = DualSamplingTime(cur.trigDate, cur.trigTime, cur.trigMs);
    int64_t time = 0;
    if (kind == 1)
        time = DualSamplingTime(b.trigDate, b.trigTime, b.trigMs);
    else if (kind == 3)
        time = DualSamplingTime(b.stopDate, b.stopTime, b.stopMs);
    else
        return -1.0;
    // Time differences count 100 ns units, so ten make a microsecond. A trigger 2 s after the
    // reference is 20000000 units or 2000000 µs; at an interval of 1000 µs and a pre-trigger of
    // 100 the position is 2100.
    const double micros = static_cast<double>(time - reference) / 10.0;
    return micros / static_cast<double>(intervalMicros) + static_cast<double>(b.preTrig);
}

int64_t kx::LinkedCursorPosition(int64_t time, int64_t fileStart, int32_t intervalRow, int64_t firstRecord,
                                 int64_t recordCount) {
    if (time < fileStart) return 0;
    // Adding 9 before dividing by 10 rounds up: a quotient of 41 gives 5, while 40 stays 4. The
    // first record is added afterwards.
    int64_t position = (IntervalDivide(intervalRow, time - fileStart) + 9) / 10 + firstRecord;
    if (position > recordCount) position = recordCount;
    // The lower limit is applied last, so the result is not negative even if the record count is.
    if (position < 0) position = 0;
    return position;
}

// ---- the object ---------------------------------------------------------------------------------

CDualSampling::CDualSampling(int slot, kx::IDualSamplingView* view) : m_view(view), m_slot(slot) {}

// The final join has no time limit. It is needed because destroying a std::thread that is still
// joinable terminates the program.
CDualSampling::~CDualSampling() {
    StopPollThread();
    // The stop request ends the thread at its next tick even when the bounded wait gave up.
    m_pollStop = 1;
    std::lock_guard<std::mutex> lock(m_pollMutex);
    if (m_pollThread.joinable()) m_pollThread.join();
}

int CDualSampling::ParseDualSamplingList(const std::wstring& path, int fromLogger) {
    // Is kept even when parsing fails, because block file names are later resolved against this
    // list's folder.
    m_listPath = path;
    return ::ParseDualSamplingList(path, fromLogger, m_info);
}

bool CDualSampling::IsActive() {
    return m_view && m_view->IsDualSamplingOn(m_slot);
}

int CDualSampling::UpdateStatusStrip(int window) {
    if (!m_view) return 0;
    if (m_view->GetRunMode(m_slot) < 0) {  // no connection window
        m_view->HideStatusStrip(window);
        return 0;
    }
    // The code is worked out before the strip is shown or hidden, so the caller gets it in either
    // case, and the recording mark is updated along the way.
    const int code = kx::DualSamplingStatusCode(m_status, m_listTransfer.load(), m_currentRecording);
    const int runMode = m_view->GetRunMode(m_slot);
    // Run modes 3 to 6 are armed, recording, repeat and timer; in other modes the strip is hidden
    // even with a valid status.
    if (m_status.valid && runMode >= 3 && runMode <= 6) {
        m_eventWord = kx::DualSamplingEventWord(m_status);
        m_view->ShowStatusStrip(window, kx::MakeDualSamplingStrip(m_status, m_eventWord));
    } else {
        m_view->HideStatusStrip(window);
    }
    return code;
}

// The tick counter doubles as the running flag: -1 means no thread, and zero or more means one was
// started and has not yet ended.
bool CDualSampling::IsPollThreadRunning() const {
    return m_pollTicks.load() >= 0;
}

void CDualSampling::PollThread() {
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(m_pollTickMs));
        // The request is looked at after the sleep, so a stop can take up to one full tick to be
        // noticed.
        if (m_pollStop.load()) break;
        const int ticks = m_pollTicks.load();
        m_pollTicks = ticks < kPollTickCap ? ticks + 1 : ticks;
        // The counter starts at 0, so the message goes out on the tenth tick, when the value read
        // is 9. The thread then ends, and another delay needs a new start.
        if (ticks + 1 == kPollTicksToOpen) {
            if (m_view) m_view->PostToView(kx::WM_APP_DUALS_OPEN_BLOCK, static_cast<uintptr_t>(m_slot), 0);
            break;
        }
    }
    m_pollStop = 0;
    // Comes last: once this is -1, other methods take the thread as ended and may join it.
    m_pollTicks = -1;
}

void CDualSampling::StopPollThread() {
    if (IsPollThreadRunning()) {
        m_pollStop = 1;
        // The wait ends early on either sign of the thread's end: the cleared stop request or the
        // reset counter.
        for (int i = 0; i < kPollStopSteps && m_pollStop.load() == 1 && IsPollThreadRunning(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(m_pollTickMs));
    }
    std::lock_guard<std::mutex> lock(m_pollMutex);
    // Joins only a thread that has reported its end, so this call cannot block for long. One that
    // has not is left to the next start or to the destructor.
    if (!IsPollThreadRunning() && m_pollThread.joinable()) m_pollThread.join();
}

// Turns a list entry into a full path; "RAM" becomes "RAM.QZV". The index is not checked here, so
// callers must do that first, and they must treat an empty result as a refused name.
std::wstring CDualSampling::BlockPath(int block) const {
    std::wstring name = m_info.blocks[static_cast<std::size_t>(block)].fileName;
    if (name == L"RAM") name += L".QZV";
    // The name comes from the list file: a plain name inside the list's folder only.
    if (!kx::IsSafeFileName(name)) return std::wstring();
    return GetFolderPart(m_listPath) + name;
}

// A nonzero value only starts the delay thread, or leaves a running one alone; zero opens the
// requested block at once. The result is also 1 when that block was already the last one handled.
int CDualSampling::OpenSelectedBlock(int value) {
    if (m_info.blocks.empty()) return 0;
    if (value != 0) {
        std::lock_guard<std::mutex> lock(m_pollMutex);
        if (IsPollThreadRunning()) return 1;
        // Must come before the assignment below, since assigning to a std::thread that is still
        // joinable terminates the program.
        if (m_pollThread.joinable()) m_pollThread.join();  // the last one ended
        m_pollStop = 0;
        m_pollTicks = 0;
        m_pollThread = std::thread(&CDualSampling::PollThread, this);
        return 1;
    }
    if (m_requested == m_lastOpened) return 1;
    // Is noted before the checks that follow, so calling again with the same request returns early
    // even if this attempt fails.
    m_lastOpened = m_requested;
    if (m_requested < 0 || static_cast<std::size_t>(m_requested) >= m_info.blocks.size() || !m_view) return 0;
    const std::wstring path = BlockPath(m_requested);
    if (path.empty()) return 0;
    const kx::ReviewTabRef review = GetWindowOfUnit(m_slot);
    if (review.window < 0) return 0;
    kx::BlockWindow shown;
    const bool hasShown = m_view->GetBlockWindow(m_slot, shown);
    const bool cursorA = hasShown ? shown.cursorA : true;
    m_view->ChangeFileReview(review.window, review.tab, path, cursorA);
    // Runs after the file change, because the review tab's new cursor times are the source that
    // the owner's other review tabs are moved to.
    MoveLinkedCursor(1, review.window, review.tab);
    MoveLinkedCursor(0, review.window, review.tab);
    m_view->RefreshInfoTexts(review.window);
    m_view->MoveCursor(review.window, cursorA);
    if (hasShown && shown.window != review.window) m_view->MoveCursor(shown.window, cursorA);
    m_view->RefreshInfoTexts(review.window);
    return 1;
}

// With pick 0 this draws the block markers on strip 0, strip 1 or, for -1, both, and returns 0.
// Otherwise it takes the block under the active cursor and returns 1 when there is a selection to
// act on.
int CDualSampling::UpdateBlockView(int strip, int pick) {
    if (!m_view || !m_info.loaded) return 0;
    kx::BlockWindow shown;
    if (!m_view->GetBlockWindow(m_slot, shown) || !shown.loggerTabSelected) return 0;
    if (m_info.blocks.empty()) return 0;
    const int window = shown.window;
    const std::vector<kx::BlockSpan> spans =
        kx::DualSamplingBlockSpans(m_info, shown.preTrigIntervalMicros, [&](double seconds) {
            return m_view->SecondsToSampleIndex(window, seconds);
        });
    if (pick == 0) {
        for (int s = 0; s <= 1; ++s)
            if (strip == -1 || strip == s) m_view->DrawBlockMarkers(window, s, spans, m_selected);
        return 0;
    }
    // A single block is chosen wherever the cursor stands, and reports 1 on every call, not just
    // on a change.
    if (m_info.blocks.size() == 1) {
        m_selected = m_requested = 0;
        return 1;
    }
    const int chosen = kx::PickDualSamplingBlock(spans, shown.cursorA ? shown.startPoint : shown.endPoint);
    // A cursor before the first block, or still on the selected one, leaves the selection as it
    // was.
    if (chosen < 0 || chosen == m_selected) return 0;
    m_selected = m_requested = chosen;
    return 1;
}

void CDualSampling::Attach(int block) {
    // -1 is allowed and clears the selection; indexes past the list are ignored.
    if (block < -1 || block >= static_cast<int>(m_info.blocks.size())) return;
    m_selected = m_requested = block;
    UpdateBlockView(-1, 0);
    kx::BlockWindow shown;
    if (m_view && m_view->GetBlockWindow(m_slot, shown)) m_view->MarkForRedraw(shown.window);
}

double CDualSampling::GetBlockPosition(int block, int kind) {
    kx::BlockWindow shown;
    if (!m_view || !m_info.loaded || !m_view->GetBlockWindow(m_slot, shown)) return -1.0;
    // A block of -1 stands for the selected one. If nothing is selected either, the index check in
    // the called function gives -1.0.
    return kx::DualSamplingBlockPosition(
        m_info, block == -1 ? m_selected : block, kind, shown.intervalMicros);
}

// Finds the first review tab, in window and then tab order, whose unit belongs to the given list
// owner. Callers recognise a miss by a negative window.
kx::ReviewTabRef CDualSampling::GetWindowOfUnit(int owner) {
    kx::ReviewTabRef none;
    if (!m_view) return none;
    for (int window = 0; window < kDisplayWindows; ++window) {
        const int tabs = m_view->GetTabCount(window);
        for (int tab = 0; tab < tabs; ++tab) {
            if (m_view->GetTabKind(window, tab) != kReviewTabKind) continue;
            const int unit = m_view->GetTabUnit(window, tab);
            int word = 0;
            if (!m_view->GetListOwner(unit, word)) return none;
            if (word == owner) return kx::ReviewTabRef{window, tab, unit};
        }
    }
    return none;
}

// Carries the cursor over by time, not by record number, since the files may differ in start,
// interval and length. The source tab is skipped, as are tabs of another owner.
void CDualSampling::MoveLinkedCursor(int cursorA, int window, int tab) {
    if (!m_view) return;
    const bool a = cursorA != 0;
    int owner = 0;
    int64_t time = 0;
    if (!m_view->GetListOwner(m_view->GetTabUnit(window, tab), owner)) return;
    if (!m_view->GetCursorTime(window, tab, a, time)) return;
    for (int w = 0; w < kDisplayWindows; ++w) {
        const int tabs = m_view->GetTabCount(w);
        for (int t = 0; t < tabs; ++t) {
            if ((w == window && t == tab) || m_view->GetTabKind(w, t) != kReviewTabKind) continue;
            int word = 0;
            if (!m_view->GetListOwner(m_view->GetTabUnit(w, t), word) || word != owner) continue;
            kx::ReviewTabFile file;
            if (!m_view->GetTabFile(w, t, file)) continue;
            m_view->SetCursor(
                w,
                t,
                a,
                kx::LinkedCursorPosition(
                    time, file.startTime, file.intervalRow, file.firstRecord, file.recordCount));
            // Tabs in the background get the new cursor position without being scrolled.
            if (m_view->IsSelectedTab(w, t)) m_view->ScrollToCursor(w, t, a);
        }
    }
}

void CDualSampling::OpenFromReview(int openedUnit, int window) {
    (void)openedUnit;
    if (!m_view) return;
    // Each way out below must resume drawing, including the early return for an empty list.
    m_view->PauseWaveDraw();
    if (m_info.blocks.empty()) {
        m_view->SetSavedEntry(m_slot, 1, m_listPath);
        m_view->ResumeWaveDraw();
        return;
    }
    const std::wstring path = BlockPath(0);
    const int opened = path.empty() ? -1 : m_view->ReviewFile(path);
    if (opened >= 0) {
        // The owner link is what lets GetWindowOfUnit find this tab later, so it is set before the
        // open message is posted.
        m_view->SetListOwner(opened, m_slot);
        m_view->SelectUnitTab(window, opened);
        // Flag 1 marks the slot that holds the list, and the opened file's slot gets 0 with the
        // same path. HandleButton acts on flag 1 only.
        m_view->SetSavedEntry(m_slot, 1, m_listPath);
        m_view->SetSavedEntry(opened, 0, m_listPath);
        UpdateBlockView(0, 1);
        m_view->PostToView(kx::WM_APP_DUALS_OPEN_BLOCK, static_cast<uintptr_t>(m_slot), 0);
    }
    m_view->ResumeWaveDraw();
}

int CDualSampling::HandleButton(int slot) {
    if (!m_view) return 0;
    int listFlag = 0;
    std::wstring listPath;
    if (!m_view->GetSavedEntry(slot, listFlag, listPath) || listFlag != 1) return 0;
    // The slot may belong to another object, so the list is parsed into that object's record and
    // not into this one.
    CDualSampling* target = m_view->GetDualSamplingOf(slot);
    if (!target) return 0;
    target->ParseDualSamplingList(listPath, 0);
    m_view->SetListOwner(slot, slot);
    const stDualSamplingBlock& current = target->Info().current;
    if (!kx::IsSafeFileName(current.fileName)) return 0;
    int opened = -1;
    if (!m_view->OpenReviewFile(GetFolderPart(listPath) + current.fileName, opened)) {
        // A failed open may already have taken a slot, which is given back here.
        if (opened >= 0) m_view->CloseSlot(opened);
        return 0;
    }
    m_view->SelectUnitTab(-1, opened);
    return 1;
}

void CDualSampling::ClearStripImages() {
    kx::BlockWindow shown;
    if (m_view && m_view->GetBlockWindow(m_slot, shown)) m_view->ClearStripImages(shown.window);
}

void CDualSampling::ClearStripButtons(int window, int tab) {
    if (!m_view) return;
    const int kind = m_view->GetTabKind(window, tab);
    if ((kind >= 0 && kind <= 4) || kind == 8)
        m_view->ResetStripButtons(window);
    else
        m_view->HideEventButton(window);
}

// Returns true once for each change of the second: after 100 has been taken, another 100 gives
// false and 101 gives true.
bool CDualSampling::TakeStatusSecond(int64_t seconds) {
    if (seconds != m_lastSecond) {
        m_lastSecond = seconds;
        m_secondChanged = 1;
    }
    if (!m_secondChanged) return false;
    m_secondChanged = 0;
    return true;
}

// On success it returns with the free run still locked, and EndBlockListFetch must be called when
// the transfer ends.
int CDualSampling::FetchBlockList(kx::IBlockListFetchHost& host) {
    host.FreerunThreadLock();
    // While this is 1, the status code reads 15 whatever the logger reports.
    m_listTransfer = 1;
    host.ResetTransferCounters();
    std::wstring folder;
    std::wstring listPath;
    if (host.GetSaveFolder(folder) && host.GetListPathOnLogger(listPath) && !listPath.empty() &&
        host.StartListTransfer(listPath, folder))
        return 1;
    // Nothing will end this transfer: never leave the free run locked.
    EndBlockListFetch(host, std::wstring());
    return 0;
}

// Serves both the normal end and the failed start. An empty path means there is no list to record,
// but the lock and the marks are released all the same.
void CDualSampling::EndBlockListFetch(kx::IBlockListFetchHost& host, const std::wstring& listPath) {
    if (!listPath.empty()) host.RecordListPath(listPath);
    host.FreerunThreadUnlock();
    m_listTransfer = 0;
    m_currentRecording = 0;
}
