#pragma once
// What asked the view for a frame, from any thread, until the UI thread's next frame takes it: the
// frame's request bits, the display windows' redraws, the one posted frame message, the frame
// counter, and the Y-T drawer's span requests. The frames themselves are the view's (ViewFrame.cpp).
#include <array>
#include <atomic>
#include <cstdint>

namespace kx {

class CViewRedraws {
public:
    // ---- the frame's bits: 1 what is dirty, 2 every layout window in full, 4 the connection
    // screen's lines and labels, 8 only the menus
    void Raise(int bits) { m_bits.fetch_or(bits); }
    // Only when nothing is asked yet (a request that stands is not made smaller).
    void RaiseIfIdle(int bits) {
        int idle = 0;
        m_bits.compare_exchange_strong(idle, bits);
    }
    int TakeBits() { return m_bits.exchange(0); }
    int Bits() const { return m_bits.load(); }
    bool IsPending() const { return m_bits.load() != 0; }

    // ---- the display windows' redraws (full 1: the whole window, which the next frame rebuilds
    // once the pointer rests)
    void MarkWindow(int window, int full) { m_windows[static_cast<size_t>(window)] = full; }
    int WindowMark(int window) const { return m_windows[static_cast<size_t>(window)].load(); }
    void AskRebuild() { m_rebuild = 1; }
    bool IsRebuildAsked() const { return m_rebuild.load() != 0; }
    // The next window to rebuild (kNoPendingWindow when none is named: the whole screen), its mark
    // and, with none left, the rebuild request cleared.
    int TakeRebuildWindow();

    // ---- the frame message: at most one waits in the UI thread's queue
    // True when the caller is to post it (none waits).
    bool ClaimPost() { return !m_posted.exchange(true); }
    void PostDone() { m_posted = false; }

    void CountFrame() { m_frames.fetch_add(1); }
    uint32_t FrameCount() const { return m_frames.load(); }

    // ---- the Y-T drawer's requests, taken at its next frame: the span adjust of the active
    // window's channels and the automatic range of counting pulse channels
    void AskSpanAdjust() { m_spanAdjust = 1; }
    bool TakeSpanAdjust() { return m_spanAdjust.exchange(0) != 0; }
    bool IsSpanAdjustAsked() const { return m_spanAdjust.load() != 0; }
    void AskPulseRange() { m_pulseRange = 1; }
    bool TakePulseRange() { return m_pulseRange.exchange(0) != 0; }

    // ---- a status word of a logger changed (a temporary file saw it): the active tab's channel
    // list and alarm pane are drawn again at the next frame
    void AskAlarmRefresh() { m_alarmRefresh = 1; }
    bool TakeAlarmRefresh() { return m_alarmRefresh.exchange(0) != 0; }
    bool IsAlarmRefreshAsked() const { return m_alarmRefresh.load() != 0; }

    // ---- a display window draws its recorded screens from the temporary files: a command thread
    // that would position those files for the window's next block waits meanwhile
    void BeginWindowReading(int window) {
        if (window >= 0 && window < 4) m_reading[static_cast<size_t>(window)].fetch_add(1);
    }
    void EndWindowReading(int window) {
        if (window >= 0 && window < 4) m_reading[static_cast<size_t>(window)].fetch_sub(1);
    }
    bool IsWindowReading(int window) const {
        return window >= 0 && window < 4 && m_reading[static_cast<size_t>(window)].load() != 0;
    }

private:
    std::atomic<int> m_bits{0};
    std::atomic<int> m_alarmRefresh{0};
    std::array<std::atomic<int>, 4> m_windows{};
    std::array<std::atomic<int>, 4> m_reading{};
    std::atomic<int> m_rebuild{0};
    std::atomic<bool> m_posted{false};
    std::atomic<uint32_t> m_frames{0};
    std::atomic<int> m_spanAdjust{0};
    std::atomic<int> m_pulseRange{0};
};

}  // namespace kx
