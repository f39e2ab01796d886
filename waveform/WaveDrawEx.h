// The Y-T drawer of the four display windows: per frame it finds how many new display points each
// logger of a window's tab has, lets the logger with the least new data set the pace, paints the
// traces into the window's drawing surface (WaveTraces.cpp) and consumes what it drew from the
// display rings. It also fits the spans to the data on screen and grows the ranges of counting
// pulse channels.
//
// Threads: the user-interface thread. The rings are written by the acquisition threads meanwhile;
// the drawer only reads them and moves its own read position.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "waveform/DisplayRing.h"

class CSettingParam;
class CTabChannel;
class CTabEx;
class CTmpFileCtrlEx;
class CWindowEx;

namespace kx {

class ISurface;
class IWaveView;
struct stPen;

inline constexpr int kWaveSlots = 50;

// What one frame reads from one logger (all fields reset at the start of every frame).
struct stWaveReadRecord {
    int32_t slot = -1;  // -1: not used this frame
    int32_t half = 0;
    int32_t pending = 0;
    int32_t used = 0;
    int64_t advance = 0;
    int32_t firstPoint = 0;
    int32_t readIndex = 0;
    int32_t writeIndex = 0;
    int32_t channelNumber = -1;  // the channel that selected a per-channel ring; -1 the logger's own
    int32_t filled = 0;
};

// Sees the points a frame consumes, before the read position moves past them (diagnostics, tests).
class IWaveTap {
public:
    virtual ~IWaveTap() = default;
    virtual void OnConsume(int slot, const CDisplayRing& ring, int count) = 0;
};

// Counts of the last frame.
struct stWaveFrameStats {
    int64_t pointsDrawn = 0;
    int64_t pointsConsumed = 0;
    int64_t pointsLost = 0;  // overwritten by the writer before a frame could read them
    int channelsPainted = 0;
};

}  // namespace kx

class CWaveDrawEx {
public:
    explicit CWaveDrawEx(kx::IWaveView* view);
    virtual ~CWaveDrawEx();
    CWaveDrawEx(const CWaveDrawEx&) = delete;
    CWaveDrawEx& operator=(const CWaveDrawEx&) = delete;

    void ClearWindowLayers(int window);
    void Init(int window);
    // Draws one window: its Y-T window (mode 0) or focus window (mode 1). The pixel advance painted,
    // 0 when nothing was painted or a file tab was painted from scratch, -1 when the window could
    // not be drawn.
    int DrawWindow(CWindowEx* target, int index, int mode);
    int SyncGridPhase(int window, int tab, int kind);

    // ---- the steps of a frame ----
    int PrepareReadRecords(int index, CWindowEx* target, int mode);
    int PaintTraces(int referenceSlot, int index, CWindowEx* target, int mode);
    void AdvanceReadPositions(int referenceSlot, int index, CWindowEx* target, int mode);
    void AutoSpan(int window);
    void PulseAutoRange(int window, int first);

    // The display value of a channel in a point's row of values: the value after the channel's
    // conversions, or a reserved code.
    static int32_t ReadPointValue(const CTabChannel& channel, CSettingParam* settings, const int32_t* row,
                                  int stride);
    // One column step of a stacked logic trace.
    static void DrawLogicBits(int previousX, int x, kx::ISurface* surface, int32_t levels, int32_t edges,
                              int bits, int focus, int top, const CTabChannel& channel, int colourKind);

    const kx::stWaveReadRecord& GetReadRecord(int slot) const;
    void SetTap(kx::IWaveTap* tap) { m_tap = tap; }
    const kx::stWaveFrameStats& GetFrameStats() const { return m_stats; }
    // The range row of the n-th pulse channel of a tab (every pulse channel has one).
    int GetPulseRangeRow(int n) const;

private:
    CTabEx* TabOf(int index) const;
    CTmpFileCtrlEx* RingController(const CTabEx& tab, const CTabChannel& channel, int mode) const;
    void CloseRings();
    const kx::CDisplayRing* OpenRing(const CTabEx& tab, const CTabChannel& channel, kx::CDisplayRing& own);
    void DrawMarks(kx::ISurface* surface, const CTabEx& tab, const CTabChannel& channel,
                   CSettingParam* settings, const kx::CDisplayRing& ring, const kx::stWaveReadRecord& record,
                   int startX, int mode);

    kx::IWaveView* m_view;
    std::array<kx::stWaveReadRecord, kx::kWaveSlots> m_records{};
    std::array<kx::CDisplayRing, kx::kWaveSlots> m_rings;
    std::vector<int> m_pulseRows;
    kx::IWaveTap* m_tap = nullptr;
    kx::stWaveFrameStats m_stats;
};
