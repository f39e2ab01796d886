// The wave-draw thread's loop and its handshake.
#include "app/view/ViewWaveDrawThread.h"

#include <algorithm>

#include "app/view/ViewSystem.h"
#include "app/view/ViewTimers.h"
#include "connections/ThreadPriority.h"
#include "core/hub/AppSettings.h"
#include "platform/AppMessages.h"
#include "platform/WorkerThread.h"
#include "uikit/BalloonHelp.h"

namespace kx {
namespace {

using view::SleepMs;

constexpr int kControlWaitSteps = 1000;  // x 10 ms
constexpr int kMaxRedrawPeriod = 200;

}  // namespace

CViewWaveDrawThread::CViewWaveDrawThread(IViewSystem& system, IWaveDrawHost& host)
    : m_system(system), m_host(host) {}

CViewWaveDrawThread::~CViewWaveDrawThread() {
    Stop();
}

void CViewWaveDrawThread::Start(const AppSettingsRecord* settings) {
    Stop();
    Pace pace;
    if (settings != nullptr) {
        pace.limit = settings->WaveDrawCpu;
        pace.frameRate = settings->FrameRate;
        if (settings->WaveDrawSleepTimer > 0) pace.sleepMs = settings->WaveDrawSleepTimer;
        pace.timerBit = settings->DrawTimerBit;
    }
    // The state and request words are set before the thread starts: a stop asked before its
    // first pass is not lost.
    m_control.state = kWaveDrawPaused;
    m_control.request = 0;
    m_thread = std::make_unique<std::thread>([this, pace] { Run(pace); });
}

void CViewWaveDrawThread::Run(Pace pace) {
    SetCurrentThreadName("kx-wave-draw");
    SetCurrentThreadLowestPriority();
    int frameAccumulator = 0;
    int redrawAccumulator = 0;
    int heartbeat = 0;
    const int heartbeatPasses = std::max(1, 1000 / pace.sleepMs);
    for (;;) {
        // 1.
        SleepMs(pace.sleepMs);
        m_host.AdvanceFrameCounter();
        // 2. The request.
        switch (m_control.request.exchange(0)) {
            case kWaveDrawStop:
                m_control.state = 1;
                break;
            case kWaveDrawPause:
                m_control.state = kWaveDrawPaused;
                break;
            case kWaveDrawResume:
                m_control.state = kWaveDrawRunning;
                break;
            default:
                break;
        }
        // 3.
        const int state = m_control.state.load();
        if (state == 1) break;
        if (state == kWaveDrawPaused) continue;
        if (state == kWaveDrawRunning) {
            // 4. The balloon's fade, every eighth tick.
            const int tick = ++m_tick;
            if (tick % 8 == 0) {
                if (CBalloonHelp* balloon = GetBalloonHelp(); balloon && balloon->StepFade())
                    m_host.RaiseRedraw();
            }
            // 5. The windows' channel lists take turns: the list is the UI thread's, so the turn
            // is noted here and taken by the next redraw message.
            if (pace.timerBit >= 0 && pace.timerBit < 30 && tick % (1 << pace.timerBit) == 0)
                m_listTurns.fetch_or(1 << ((tick >> pace.timerBit) & 3));
        }
        // 6. The frame period.
        frameAccumulator += 20;
        const int period = m_period.load();
        if (frameAccumulator < period) {
            redrawAccumulator += 20;
            if (redrawAccumulator >= pace.frameRate) {
                // Only a pending redraw request is worth a frame in between: an idle screen posts
                // nothing (the whole-redraw period below still keeps its heartbeat).
                if (m_host.IsRedrawPending()) m_host.PostFrame();
                redrawAccumulator = 0;
            }
            continue;
        }
        frameAccumulator = 0;
        // A frame is due when something asked for one since the last (the redraw bits), while a
        // window shows live data or the pulse circle runs, and once a second for what shows the
        // time; an idle screen gets no frames in between.
        bool due = m_host.IsRedrawPending();
        switch (m_host.Motion()) {
            case WaveDrawMotion::LiveWindow:
                m_host.AddRedrawBits(4);
                m_liveHold = 10;
                break;
            case WaveDrawMotion::StillWindows:
                if (m_liveHold > 0) --m_liveHold;
                if (m_liveHold > 0) m_host.AddRedrawBits(4);
                break;
            case WaveDrawMotion::Pulse:
                m_host.AddRedrawBits(4);
                break;
            case WaveDrawMotion::Still:
                break;
        }
        due = due || m_host.IsRedrawPending();
        if (++heartbeat >= heartbeatPasses) {
            heartbeat = 0;
            due = true;
        }
        if (!due) continue;
        m_host.RaiseRedraw();
        m_host.PostFrame();
        // The processor load moves the period by one step.
        double load = 0;
        if (m_host.SampleProcessorLoad(load)) {
            const int current = m_period.load();
            if (load > pace.limit) {
                if (current < kMaxRedrawPeriod) m_period = current + 1;
            } else if (current > pace.frameRate) {
                m_period = current - 1;
            }
        }
    }
    m_control.state = kWaveDrawEnded;
}

int CViewWaveDrawThread::Call(int request, bool waitForEnd) {
    if (!m_thread) return 1;
    m_control.request = request;
    for (int i = 0; i < kControlWaitSteps; ++i) {
        SleepMs(10);
        if (waitForEnd ? m_control.state == kWaveDrawEnded : m_control.request == 0) return 0;
    }
    return 1;
}

int CViewWaveDrawThread::Stop() {
    if (!m_thread) return 1;
    const int result = Call(kWaveDrawStop, true);
    // The thread only sleeps and posts: it ends within a pass of its loop.
    if (m_thread->joinable()) m_thread->join();
    m_thread.reset();
    return result;
}

int CViewWaveDrawThread::Pause() {
    const int result = Call(kWaveDrawPause, false);
    if (result == 1 && m_thread) m_control.state = kWaveDrawRunning;
    return result;
}

int CViewWaveDrawThread::Resume() {
    return Call(kWaveDrawResume, false);
}

}  // namespace kx
