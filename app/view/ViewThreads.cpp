// The view's threads and timers: the wave-draw thread that paces the redraws, the automatic
// connection that walks a connection pass, the request thread that hands queued unit requests to
// the view one at a time, and the timers 100 and 200..203. Threads never touch a window: they post
// to the view, or call operations that do.
#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "app/shell/AppFlags.h"
#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewFileCommands.h"
#include "app/view/ViewListParts.h"
#include "app/view/ViewRequestThread.h"
#include "app/view/ViewTimers.h"
#include "app/view/ViewWaveDrawThread.h"
#include "app/view/ports/ViewPorts.h"
#include "connections/BackgroundWorker.h"
#include "connections/DualSampling.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/ThreadPriority.h"
#include "core/hub/DataEx.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "platform/WorkerThread.h"
#include "tabs/model/TabEx.h"
#include "uikit/BalloonHelp.h"
#include "uikit/WindowEx.h"
#include "waveform/XYWaveDrawEx2.h"

using kx::view::kAgingTimer;
using kx::view::kSpanTimer;
using kx::view::SleepMs;

namespace {

constexpr int kXyTimerFirst = 200;
constexpr int kXyTimerLast = 203;

}  // namespace

// ---------------------------------------------------------------- the wave-draw thread

int CTessaviewView::StopWaveDrawThread() {
    return m_waveDraw->Stop();
}

int CTessaviewView::PauseWaveDrawThread() {
    return m_waveDraw->Pause();
}

int CTessaviewView::ResumeWaveDrawThread() {
    return m_waveDraw->Resume();
}

void CTessaviewView::AdvanceFrameCounter() {
    m_ports->AdvanceFrameCounter();
}

kx::WaveDrawMotion CTessaviewView::Motion() const {
    if (m_nDisplayMode == 3) {
        for (int w = 0; w < 4; ++w)
            if (IsWindowLive(w) != 0) return kx::WaveDrawMotion::LiveWindow;
        return kx::WaveDrawMotion::StillWindows;
    }
    return m_nPulseRadius != -1 ? kx::WaveDrawMotion::Pulse : kx::WaveDrawMotion::Still;
}

void CTessaviewView::RaiseRedraw() {
    int zero = 0;
    m_nRedrawBits.compare_exchange_strong(zero, 1);
}

bool CTessaviewView::SampleProcessorLoad(double& load) {
    return m_pProcessorLoad && m_pProcessorLoad->Sample(load);
}

int CTessaviewView::IsWindowLive(int window) const {
    // Tab kinds 0 to 4 and 8 of the selected tab of a window that has its layout.
    if (window < 0 || window > 3 || m_WindowRecord[static_cast<size_t>(window)].created != 1) return 0;
    const CTabEx* tab = GetTab(window, -1);
    return tab != nullptr && kx::IsLiveTabType(tab->GetTabType()) ? 1 : 0;
}

// ---------------------------------------------------------------- the automatic connection

void CTessaviewView::StartAutoConnect() {
    StopAutoConnect();
    if (m_bAutoConnectActive != 0) return;
    SetConnectButtonState(2);
    m_bAutoConnectStop = 0;
    m_bAutoConnectActive = 1;
    m_bAutoConnecting = 1;
    m_connectRetries = 0;
    m_pAutoConnectThread = std::make_unique<std::thread>([this] { AutoConnectThreadProc(); });
}

void CTessaviewView::StopAutoConnect() {
    if (m_bAutoConnectActive == 1 && m_pAutoConnectThread) {
        m_bAutoConnectStop = 1;
        // The thread may wait for this thread (its completion sends to the windows): the windows
        // keep answering while the stop waits.
        while (m_bAutoConnectActive == 1) {
            m_system.PumpPendingMessages();
            SleepMs(10);
        }
    }
    if (m_pAutoConnectThread) {
        if (m_pAutoConnectThread->joinable()) m_pAutoConnectThread->join();
        m_pAutoConnectThread.reset();
        m_bAutoConnectStop = 0;
        SetConnectButtonState(0);
    }
}

void CTessaviewView::AutoConnectThreadProc() {
    kx::SetCurrentThreadName("kx-auto-connect");
    kx::SetCurrentThreadLowestPriority();
    AddDebugLog(L"@@@@ View: Start automatic connection");
    int previous = 0;
    bool completed = false;
    const auto waitPass = [this] {
        for (int i = 0; i < 20 && m_bAutoConnectStop != 1; ++i) SleepMs(100);
    };
    while (!completed) {
        const int s = m_nConnectState.load();
        if (m_bCheckingProgress) {
            if (previous == 2)
                waitPass();
            else
                SleepMs(100);
        } else if (s == 2) {
            CMasterTable* table = GetMasterTable();
            if (m_bConnectStopRequest == 1) {
                if (m_nPulseRadius == -1) {
                    m_bConnectBusy = 1;
                    m_nConnectState = 4;
                    m_bConnectStopRequest = 0;
                    if (table) table->RequestCloseStaleSlots();
                }
            } else if (table && table->IsRestoreFinished()) {
                const int expected = table->GetRestoredPhysicalCount();
                if (expected <= 0) {
                    // No logger to wait for: after ten retries the pass is over.
                    if (++m_connectRetries > 10) {
                        m_connectRetries = 0;
                        m_nConnectState = 12;
                    }
                } else {
                    int connected = 0;
                    for (int slot = 0; slot < kx::kSlotCount; ++slot) {
                        const stLoggerDevice d = table->SlotCopy(slot);  // the worker fills slots
                        if (d.IF != kx::kIfFree && d.ST != 0 && !d.identity.empty()) ++connected;
                    }
                    if (connected != 0 && connected == expected)
                        m_system.PostToView(kx::WM_APP_CONNECT_PHASE_FIRST, 0, 0);
                }
            }
            waitPass();
        } else if (s == 3 || s == 5) {
            CheckConnectProgress();
            SleepMs(100);
        } else if (s == 6) {
            // Once when the pass stops (with the tab bars); windows are the view thread's.
            if (previous != 6) m_system.PostToView(kx::WM_APP_INFO_REFRESH, 0, 0);
            m_bAutoConnectRequested = 0;
            SleepMs(100);
        } else if (s >= 7 && s <= 11) {
            static constexpr int kStep[] = {3, 1, 4, 2, 5};
            m_system.PostToView(kx::WM_APP_CONNECT_PHASE_FIRST, static_cast<uintptr_t>(kStep[s - 7]), 0);
            SleepMs(100);
        } else if (s == 12) {
            DeleteErrorIcons(-1);
            m_system.PostToView(kx::WM_APP_INFO_REFRESH, 0, 0);  // with the tab bars: the view thread's
            m_bAutoConnectRequested = 0;
            completed = true;
            break;
        } else if (s == 1 && m_bAutoConnecting == 0) {
            // The pass's completion report ran elsewhere (the master table's restore found nothing
            // to restore): the pass is over.
            break;
        } else {
            SleepMs(100);
        }
        previous = s;
        if (m_bAutoConnectStop == 1) {
            m_system.PostToView(kx::WM_APP_CONNECT_PHASE_FIRST, static_cast<uintptr_t>(-1), 0);
            break;
        }
    }
    AutoConnectCompletion();
}

void CTessaviewView::AutoConnectCompletion() {
    AddDebugLog(L"@@@@ View: Automatic connection completed");
    BackgroundWorker& worker = GetBackgroundWorker();
    worker.Setup(&m_ports->BackgroundView());
    if (m_pDataEx && m_pDataEx->GetIniFile()->BackCompress != 0) worker.StartThread();
    m_bAutoConnectRequested = 0;
    m_bAutoConnectActive = 0;
}

void CTessaviewView::CheckConnectProgress() {
    CMasterTable* table = GetMasterTable();
    if (table == nullptr) return;
    m_bCheckingProgress = 1;
    if (m_bConnectStopRequest == 1) {
        m_bConnectStopRequest = 0;
        m_bCheckingProgress = 0;
        m_nConnectState = 6;
        return;
    }
    const bool lateState = m_nConnectState == 5;
    int waiting = 0;
    for (int slot = 0; slot < kx::kSlotCount; ++slot) {
        const stLoggerDevice d = table->SlotCopy(slot);  // on the automatic connection's thread
        if (d.IF == kx::kIfFree || d.IF == 3) continue;
        const int st = d.ST;
        if (st == 1 || st == 3 || st == 6 || (!lateState && st == 10)) ++waiting;
    }
    if (waiting == 0) m_nConnectState = 8;
    m_bCheckingProgress = 0;
}

void CTessaviewView::CloseStaleSlots() {
    CMasterTable* table = GetMasterTable();
    if (table == nullptr) return;
    for (int slot = 0; slot < kx::kSlotCount; ++slot) {
        if (table->GetSlotStatus(slot) != 10) continue;  // called on the worker
        if (table->Port()) table->Port()->Send(kx::WM_APP_CLOSE_SLOT, static_cast<uintptr_t>(slot), 0);
        table->SetSlotStatus(slot, 0);
    }
    m_nConnectState = 5;
    m_system.PostToView(kx::WM_APP_CONNECT_PHASE_FIRST, 0, 0);
}

void CTessaviewView::DeleteErrorIcons(int flag) {
    CMasterTable* table = GetMasterTable();
    if (table != nullptr && m_pDataEx != nullptr) {
        for (const kx::stSavedEntryCopy& copy : m_pDataEx->SnapshotDeviceEntries()) {
            const int slot = copy.entry.Slave;
            if (slot < 0 || slot >= kx::kSlotCount) continue;
            const stLoggerDevice d = table->SlotCopy(slot);  // called on the worker too
            if (flag != 0) {
                if (d.ST == 1 || d.ST == 9 || d.ST == 10 || d.ST == 11) {
                    if (table->Port())
                        table->Port()->Send(kx::WM_APP_CLOSE_SLOT, static_cast<uintptr_t>(slot), 0);
                    table->SetSlotStatus(slot, 0);
                    AddDebugLog(kx::FormatW(
                        L"@@@@@@@@@@ Icon deletion process due to connection error SlaveHandle=%d", slot));
                    int none = 9;
                    m_nResultTextId.compare_exchange_strong(none, 1666);
                }
            } else if (d.IF == 5 && d.ST == 10) {
                table->SetSlotStatus(slot, 6);
            }
        }
    }
    m_nConnectState = 1;
    m_bConnectBusy = 0;
    // The result's box (or the aging script) on the UI thread: a box shown by a worker would wait
    // for windows the UI thread may be waiting on.
    if (const int id = m_nResultTextId.exchange(9); id != 9) {  // 9: no message
        {
            std::lock_guard<std::mutex> hold(m_resultLock);
            m_pendingResults.push_back({id, m_strResultDetail});
            m_strResultDetail.clear();
        }
        m_system.PostToView(kx::WM_APP_CONNECT_RESULT_BOX, 0, 0);
    }
    m_bAutoConnecting = 0;
    RefreshDualSamplingTabs();
    std::lock_guard<std::mutex> hold(m_resultLock);
    m_strResultDetail.clear();
}

void CTessaviewView::AppendConnectLog(const std::wstring& text) {
    std::lock_guard<std::mutex> hold(m_resultLock);
    m_strResultDetail = m_strResultDetail.empty() ? text : m_strResultDetail + L"\n" + text;
}

intptr_t CTessaviewView::OnUserConnectResultBox(uint32_t, uintptr_t, intptr_t) {
    std::optional<ConnectResult> result;
    {
        std::lock_guard<std::mutex> hold(m_resultLock);
        if (m_pendingResults.empty()) return 0;
        result = m_pendingResults.front();
        m_pendingResults.erase(m_pendingResults.begin());
    }
    if (m_pDataEx == nullptr || m_bDestroying) return 0;
    std::wstring text = m_pDataEx->GetText(result->textId);
    if (!result->detail.empty()) text += L"\n\n" + result->detail;
    if (result->textId == 1659 || result->textId == 1663) {
        if (kx::IsAgingMode()) {
            ToggleControlPanel();
            StartAgingTimer();
        } else {
            m_pDataEx->ShowMessage(text, 0x40);  // MB_ICONINFORMATION
        }
    } else {
        m_pDataEx->ShowMessage(text, 0x30);  // MB_ICONWARNING
    }
    return 1;
}

void CTessaviewView::RefreshDualSamplingTabs() {
    // Review tabs of a logger with dual sampling show its block view and the selected block again.
    for (int window = 0; window < 4; ++window) {
        for (int index = 0; index < GetTabCount(window); ++index) {
            const CTabEx* tab = GetTab(window, index);
            if (tab == nullptr || tab->GetTabType() != 5) continue;
            CSlaveTable* unit = GetSlaveTable(tab->GetChannelDevice(-1));
            if (unit == nullptr) return;
            CDualSampling* duals = unit->GetDualSampling();
            if (duals == nullptr || !duals->IsActive()) continue;
            duals->UpdateBlockView(-1, 1);
            duals->OpenSelectedBlock(0);
        }
    }
}

// ---------------------------------------------------------------- the request thread

intptr_t CTessaviewView::OnUserQueueUnitRequest(uint32_t, uintptr_t wParam, intptr_t lParam) {
    m_requests->Queue(wParam, lParam);
    return 0;
}

// ---------------------------------------------------------------- redraw and modal state

intptr_t CTessaviewView::OnUserRedraw(uint32_t, uintptr_t, intptr_t) {
    const int turns = m_waveDraw->TakeListTurns();
    if (turns != 0 && m_listParts)
        for (int window = 0; window < 4; ++window)
            if ((turns & (1 << window)) != 0) m_listParts->List().SetWindowListValue(1, window, 0);
    int zero = 0;
    m_nRedrawBits.compare_exchange_strong(zero, 1);
    if (m_nModalState != 1) m_system.InvalidateView();
    return 0;
}

intptr_t CTessaviewView::OnUserRedrawDeferred(uint32_t, uintptr_t, intptr_t) {
    m_nRedrawBits |= 4;
    return 1;
}

intptr_t CTessaviewView::OnUserModalState(uint32_t, uintptr_t wParam, intptr_t) {
    m_nModalState = static_cast<int>(wParam);
    return 0;
}

// ---------------------------------------------------------------- timers

intptr_t CTessaviewView::OnTimerMessage(uint32_t, uintptr_t wParam, intptr_t) {
    OnTimer(static_cast<int>(wParam));
    return 0;
}

void CTessaviewView::OnTimer(int id) {
    if (id == kAgingTimer) {
        if (!m_bAgingBusy) m_system.PostToView(kx::WM_APP_AGING_STEP, 0, 0);
    } else if (id == kSpanTimer) {
        // The Y-T drawer's automatic range of counting pulse channels: only with a drawer, a
        // selected logger that does not stand in run state 7 or 8, and AutoPulseCountSpanFlag on.
        // (The span adjust of every channel is the span-adjust command's request.)
        if (m_pWaveDraw == nullptr || m_pDataEx == nullptr) return;
        CSlaveTable* selected = GetSlaveTable(-1);
        if (selected == nullptr) return;
        const int run = selected->GetSlaveRunMode();
        if (run != 7 && run != 8 && m_pDataEx->GetIniFile()->AutoPulseCountSpanFlag != 0)
            m_bPulseRangeRequest = 1;
    } else if (id >= kXyTimerFirst && id <= kXyTimerLast) {
        const int window = id - kXyTimerFirst;
        if (m_WindowRecord[static_cast<size_t>(window)].created == 0) return;
        // The X-Y drawer counts its cursor information down; at the end it kills its timer and
        // the X-Y area shows the information once more.
        if (!HasDrawers()) {
            m_system.KillTimer(id);
            return;
        }
        Drawers().Xy().OnCursorInfoTimer(window);
        if (Drawers().Xy().GetCursorInfoCountdown(window) <= 0) {
            if (CWindowEx* area = m_WindowRecord[static_cast<size_t>(window)].panes[kx::kPaneSlotXy])
                area->RaiseRedraw();
            int zero = 0;
            m_nRedrawBits.compare_exchange_strong(zero, 1);
        }
    }
}
