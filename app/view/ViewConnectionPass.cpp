// The connection pass: its thread, its steps and its result.
#include "app/view/ViewConnectionPass.h"

#include "app/view/TessaviewView.h"
#include "app/view/ViewTimers.h"
#include "app/view/ports/ViewPorts.h"
#include "connections/BackgroundWorker.h"
#include "connections/MasterTable.h"
#include "connections/ThreadPriority.h"
#include "core/hub/DataEx.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "platform/WorkerThread.h"

namespace kx {

using view::SleepMs;

CViewConnectionPass::CViewConnectionPass(CTessaviewView& view) : m_view(view) {}

// Joins without pumping messages, unlike Stop. The join is needed because destroying a std::thread
// that is still joinable ends the program.
CViewConnectionPass::~CViewConnectionPass() {
    if (m_thread && m_thread->joinable()) {
        m_threadStop = 1;
        m_thread->join();
    }
}

void CViewConnectionPass::SetState(int state) {
    // 0 leaves the state as it is, but the check below still runs, so SetState(0) in state 1
    // clears the busy mark too.
    if (state != 0) m_state = state;
    if (m_state == 1) m_busy = 0;
}

void CViewConnectionPass::Start() {
    Stop();
    if (m_threadActive != 0) return;
    m_view.SetConnectButtonState(2);
    // The flags are set before the thread exists: Run would take state 1 with m_connecting at 0
    // for a finished pass and leave at once. m_retries is a plain int, written here before the
    // thread starts and by Run afterwards.
    m_threadStop = 0;
    m_threadActive = 1;
    m_connecting = 1;
    m_retries = 0;
    m_thread = std::make_unique<std::thread>([this] { Run(); });
}

void CViewConnectionPass::Stop() {
    if (m_threadActive == 1 && m_thread) {
        // Run reads this at the end of a turn; Completion then clears m_threadActive, which ends
        // the loop below.
        m_threadStop = 1;
        // The thread may wait for this thread (its completion sends to the windows): the windows
        // keep answering while the stop waits.
        while (m_threadActive == 1) {
            m_view.System().PumpPendingMessages();
            SleepMs(10);
        }
    }
    // A pass that ended by itself has m_threadActive at 0 but leaves its thread object behind, so
    // it is joined and released here, outside the wait above.
    if (m_thread) {
        if (m_thread->joinable()) m_thread->join();
        m_thread.reset();
        m_threadStop = 0;
        m_view.SetConnectButtonState(0);
    }
}

void CViewConnectionPass::Run() {
    SetCurrentThreadName("kx-auto-connect");
    SetCurrentThreadLowestPriority();
    m_view.AddDebugLog(L"@@@@ View: Start automatic connection");
    IViewSystem& system = m_view.System();
    int previous = 0;
    bool completed = false;
    const auto waitPass = [this] {
        // Up to 20 x 100 ms, two seconds, in slices so that a stop is noticed within about one
        // slice.
        for (int i = 0; i < 20 && m_threadStop != 1; ++i) SleepMs(100);
    };
    while (!completed) {
        // Read once per turn: other threads may change the state meanwhile, and the branch taken
        // and previous must refer to the same value.
        const int s = m_state.load();
        if (m_checking) {
            if (previous == 2)
                waitPass();
            else
                SleepMs(100);
        } else if (s == 2) {
            CMasterTable* table = m_view.GetMasterTable();
            if (m_stopRequest == 1) {
                // While the pulse runs the request stays set and is looked at again after the next
                // waitPass.
                if (!m_view.IsPulseRunning()) {
                    m_busy = 1;
                    // Set before the table is asked, so that it can't overwrite the 5 that
                    // CloseStaleSlots sets. In state 4 this loop just sleeps. The request is
                    // cleared as well, or CheckProgress would take it in state 5 and go to 6.
                    m_state = 4;
                    m_stopRequest = 0;
                    if (table) table->RequestCloseStaleSlots();
                }
            } else if (table && table->IsRestoreFinished()) {
                const int expected = table->GetRestoredPhysicalCount();
                if (expected <= 0) {
                    // No logger to wait for: after ten retries the pass is over.
                    if (++m_retries > 10) {
                        // Reached on the eleventh turn with nothing expected, about 20 seconds
                        // after the first, as each turn ends in waitPass.
                        m_retries = 0;
                        m_state = 12;
                    }
                } else {
                    int connected = 0;
                    for (int slot = 0; slot < kSlotCount; ++slot) {
                        const stLoggerDevice d = table->SlotCopy(slot);  // the worker fills slots
                        if (d.IF != kIfFree && d.ST != 0 && !d.identity.empty()) ++connected;
                    }
                    // The match is exact: with 3 expected, 2 connected loggers keep the pass
                    // waiting and the third lets step 0 be posted. It is posted again each turn
                    // while the state stays 2.
                    if (connected != 0 && connected == expected)
                        system.PostToView(WM_APP_CONNECT_PHASE_FIRST, 0, 0);
                }
            }
            waitPass();
        } else if (s == 3 || s == 5) {
            CheckProgress();
            SleepMs(100);
        } else if (s == 6) {
            // Once when the pass stops (with the tab bars); windows are the view thread's.
            if (previous != 6) system.PostToView(WM_APP_INFO_REFRESH, 0, 0);
            m_requested = 0;
            SleepMs(100);
        } else if (s >= 7 && s <= 11) {
            // Step to post for states 7 to 11: state 8, set by CheckProgress, gives kStep[1], step
            // 1. The step is repeated about every 100 ms until the state moves on or m_checking
            // holds the loop back.
            static constexpr int kStep[] = {3, 1, 4, 2, 5};
            system.PostToView(WM_APP_CONNECT_PHASE_FIRST, static_cast<uintptr_t>(kStep[s - 7]), 0);
            SleepMs(100);
        } else if (s == 12) {
            // Any flag other than 0 closes the failed loggers. Finish also leaves state 1 and
            // m_connecting at 0.
            Finish(-1);
            system.PostToView(WM_APP_INFO_REFRESH, 0, 0);  // with the tab bars: the view thread's
            m_requested = 0;
            completed = true;
            break;
        } else if (s == 1 && m_connecting == 0) {
            // The pass's completion report ran elsewhere (the master table's restore found nothing
            // to restore): the pass is over.
            break;
        } else {
            SleepMs(100);
        }
        previous = s;
        if (m_threadStop == 1) {
            // Step -1 tells the view of a stop; the two breaks above leave without it.
            system.PostToView(WM_APP_CONNECT_PHASE_FIRST, static_cast<uintptr_t>(-1), 0);
            break;
        }
    }
    Completion();
}

void CViewConnectionPass::Completion() {
    m_view.AddDebugLog(L"@@@@ View: Automatic connection completed");
    BackgroundWorker& worker = GetBackgroundWorker();
    worker.Setup(&m_view.Ports().BackgroundView());
    if (CDataEx* hub = m_view.Hub(); hub && hub->GetIniFile()->BackCompress != 0) worker.StartThread();
    m_requested = 0;
    // Last, because Stop waits for this flag before it joins.
    m_threadActive = 0;
}

void CViewConnectionPass::CheckProgress() {
    CMasterTable* table = m_view.GetMasterTable();
    if (table == nullptr) return;
    m_checking = 1;
    // A stop goes before the scan, even if no logger is left waiting.
    if (m_stopRequest == 1) {
        m_stopRequest = 0;
        m_checking = 0;
        m_state = 6;
        return;
    }
    // Status 10 counts as waiting in state 3 but not in state 5. One slot at 10 holds state 3,
    // while in state 5 it lets the pass go on to 8.
    const bool lateState = m_state == 5;
    int waiting = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const stLoggerDevice d = table->SlotCopy(slot);  // on the automatic connection's thread
        if (d.IF == kIfFree || d.IF == 3) continue;
        const int st = d.ST;
        if (st == 1 || st == 3 || st == 6 || (!lateState && st == 10)) ++waiting;
    }
    // A table with no slot in use also ends up here, with nothing to wait for.
    if (waiting == 0) m_state = 8;
    m_checking = 0;
}

void CViewConnectionPass::CloseStaleSlots() {
    CMasterTable* table = m_view.GetMasterTable();
    if (table == nullptr) return;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (table->GetSlotStatus(slot) != 10) continue;  // called on the worker
        if (table->Port()) table->Port()->Send(WM_APP_CLOSE_SLOT, static_cast<uintptr_t>(slot), 0);
        table->SetSlotStatus(slot, 0);
    }
    // Set after the loop, so the scan for state 5 starts once the stale slots are at status 0.
    m_state = 5;
    m_view.System().PostToView(WM_APP_CONNECT_PHASE_FIRST, 0, 0);
}

void CViewConnectionPass::Finish(int flag) {
    CMasterTable* table = m_view.GetMasterTable();
    CDataEx* hub = m_view.Hub();
    if (table != nullptr && hub != nullptr) {
        for (const stSavedEntryCopy& copy : hub->SnapshotDeviceEntries()) {
            const int slot = copy.entry.Slave;
            // Slave indexes the table, so an entry without a valid slot is skipped.
            if (slot < 0 || slot >= kSlotCount) continue;
            const stLoggerDevice d = table->SlotCopy(slot);  // called on the worker too
            if (flag != 0) {
                if (d.ST == 1 || d.ST == 9 || d.ST == 10 || d.ST == 11) {
                    if (table->Port())
                        table->Port()->Send(WM_APP_CLOSE_SLOT, static_cast<uintptr_t>(slot), 0);
                    table->SetSlotStatus(slot, 0);
                    m_view.AddDebugLog(FormatW(
                        L"@@@@@@@@@@ Icon deletion process due to connection error SlaveHandle=%d", slot));
                    NoteResult(1666);
                }
            } else if (d.IF == 5 && d.ST == 10) {
                // With flag 0 nothing is closed; such a slot goes from 10 to 6, which
                // CheckProgress counts as waiting in both its states.
                table->SetSlotStatus(slot, 6);
            }
        }
    }
    m_state = 1;
    m_busy = 0;
    // The result's box (or the aging script) on the UI thread: a box shown by a worker would wait
    // for windows the UI thread may be waiting on.
    if (const int id = m_resultTextId.exchange(9); id != 9) {  // 9: no message
        {
            // The exchange above took the text and left 9 in one step, so two calls can't queue
            // the same result. It is queued before the post, which carries no data: TakeResult
            // fetches it.
            std::lock_guard<std::mutex> hold(m_lock);
            m_pending.push_back({id, m_report});
            m_report.clear();
        }
        m_view.System().PostToView(WM_APP_CONNECT_RESULT_BOX, 0, 0);
    }
    // Cleared after the result is queued, since Run takes state 1 with this at 0 as the end of the
    // pass.
    m_connecting = 0;
    m_view.RefreshDualSamplingTabs();
    std::lock_guard<std::mutex> hold(m_lock);
    m_report.clear();
}

void CViewConnectionPass::NoteResult(int textId) {
    // The first text wins: after 1666 a second text is dropped, until Finish or ResetResult puts 9
    // back.
    int none = 9;
    m_resultTextId.compare_exchange_strong(none, textId);
}

void CViewConnectionPass::ResetResult() {
    m_resultTextId = 9;
    std::lock_guard<std::mutex> hold(m_lock);
    m_report.clear();
}

void CViewConnectionPass::AppendLog(const std::wstring& text) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_report = m_report.empty() ? text : m_report + L"\n" + text;
}

std::wstring CViewConnectionPass::Report() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_report;
}

std::optional<CViewConnectionPass::Result> CViewConnectionPass::TakeResult() {
    std::lock_guard<std::mutex> hold(m_lock);
    // A message that finds the queue already emptied gets nullopt.
    if (m_pending.empty()) return std::nullopt;
    Result result = std::move(m_pending.front());
    m_pending.erase(m_pending.begin());
    return result;
}

}  // namespace kx
