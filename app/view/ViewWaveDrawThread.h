#pragma once
// The view's wave-draw thread: it paces the redraws (WM_APP_REDRAW to the view), lets the
// balloon fade and the channel lists take turns, and moves its frame period with the processor
// load between the settings' frame rate and 200. It never touches a window: what it needs of the
// view comes through IWaveDrawHost. It starts paused; a stop, pause or resume is a request the
// thread takes within one pass.
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "app/view/ViewRecords.h"

struct AppSettingsRecord;

namespace kx {

class IViewSystem;

// What the screen shows that moves between frames.
enum class WaveDrawMotion {
    LiveWindow,    // the display windows, one of them live
    StillWindows,  // the display windows, none live
    Pulse,         // the connection screen with its pulse circle running
    Still,         // the connection screen without one
};

// The view as the wave-draw thread sees it (called on the thread).
class IWaveDrawHost {
public:
    virtual ~IWaveDrawHost() = default;
    // Each pass: the frame counter the layers below read.
    virtual void AdvanceFrameCounter() = 0;
    virtual WaveDrawMotion Motion() const = 0;
    // The redraw request bits: asked, added to, and raised from none to 1.
    virtual bool IsRedrawPending() const = 0;
    virtual void AddRedrawBits(int bits) = 0;
    virtual void RaiseRedraw() = 0;
    // Asks the UI thread for a frame: at most one request waits in its queue.
    virtual void PostFrame() = 0;
    // The processor load in percent; false when there is no sample.
    virtual bool SampleProcessorLoad(double& load) = 0;
};

class CViewWaveDrawThread {
public:
    CViewWaveDrawThread(IViewSystem& system, IWaveDrawHost& host);
    ~CViewWaveDrawThread();
    CViewWaveDrawThread(const CViewWaveDrawThread&) = delete;
    CViewWaveDrawThread& operator=(const CViewWaveDrawThread&) = delete;

    // A new thread, paused, over these settings (null: the defaults); one running is stopped first.
    void Start(const AppSettingsRecord* settings);
    // 0 when the thread took the request (a stop: ended) within 10 s, 1 otherwise or without one.
    int Stop();
    int Pause();
    int Resume();
    bool HasThread() const { return m_thread != nullptr; }
    // kWaveDrawRunning, kWaveDrawPaused, 1 stopping or kWaveDrawEnded.
    int State() const { return m_control.state.load(); }
    // The run-time redraw period (the frame-rate line shows it).
    int RedrawPeriod() const { return m_period.load(); }
    // The channel lists whose turn the thread noted (bit per window), taken by the view's redraw.
    int TakeListTurns() { return m_listTurns.exchange(0); }

private:
    struct Pace {
        int limit = 70;
        int frameRate = 60;
        int sleepMs = 40;
        int timerBit = 3;
    };
    void Run(Pace pace);
    int Call(int request, bool waitForEnd);

    IViewSystem& m_system;
    IWaveDrawHost& m_host;
    std::unique_ptr<std::thread> m_thread;
    WaveDrawControl m_control;
    std::atomic<int> m_period{0};  // the settings' run-time value, between FrameRate and 200
    std::atomic<int> m_tick{0};
    std::atomic<int> m_liveHold{0};
    std::atomic<int> m_listTurns{0};
};

}  // namespace kx
