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
#include "app/view/AgingScript.h"
#include "app/view/TessaviewView.h"
#include "app/view/ViewConnectionPass.h"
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
    m_redraws.RaiseIfIdle(1);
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
    m_connection->Start();
}

void CTessaviewView::StopAutoConnect() {
    m_connection->Stop();
}

intptr_t CTessaviewView::OnUserConnectResultBox(uint32_t, uintptr_t, intptr_t) {
    const std::optional<kx::CViewConnectionPass::Result> result = m_connection->TakeResult();
    if (!result) return 0;
    if (m_pDataEx == nullptr || m_bDestroying) return 0;
    std::wstring text = m_pDataEx->GetText(result->textId);
    if (!result->detail.empty()) text += L"\n\n" + result->detail;
    if (result->textId == 1659 || result->textId == 1663) {
        if (kx::IsAgingMode()) {
            ToggleControlPanel();
            m_aging->Start();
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
    m_redraws.RaiseIfIdle(1);
    if (m_nModalState != 1) m_system.InvalidateView();
    // Only now may the next request be queued: what asked for a frame while this one was drawn
    // keeps its bits for the draw thread's next pass, and the pointer's messages get their turn.
    m_redraws.PostDone();
    return 0;
}

intptr_t CTessaviewView::OnUserRedrawDeferred(uint32_t, uintptr_t, intptr_t) {
    m_redraws.Raise(4);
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
        if (!m_aging->IsBusy()) m_system.PostToView(kx::WM_APP_AGING_STEP, 0, 0);
    } else if (id == kSpanTimer) {
        // The Y-T drawer's automatic range of counting pulse channels: only with a drawer, a
        // selected logger that does not stand in run state 7 or 8, and AutoPulseCountSpanFlag on.
        // (The span adjust of every channel is the span-adjust command's request.)
        if (YtDrawer() == nullptr || m_pDataEx == nullptr) return;
        CSlaveTable* selected = GetSlaveTable(-1);
        if (selected == nullptr) return;
        const int run = selected->GetSlaveRunMode();
        if (run != 7 && run != 8 && m_pDataEx->GetIniFile()->AutoPulseCountSpanFlag != 0)
            m_redraws.AskPulseRange();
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
            m_redraws.RaiseIfIdle(1);
        }
    }
}
