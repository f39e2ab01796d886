// The channel scale strips over the waveform area of the four display windows: a vertical scale per
// displayed channel of the window's tab, at the channel's own column over its band, with the span
// values, grid values, a zero mark and a title; drawn on two surfaces per window filled with a key
// colour and copied transparently over the waveform. The same object steps, stretches, resets and
// snaps spans and bands, hit-tests the pointer and carries out the drags that start on a scale
// (ScaleExOps.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "uikit/Graphics.h"

class CDataEx;
class CSettingParam;
class CTabChannel;
class CTabEx;
class CTextEx;
class CWindowEx;

namespace kx {

class IChannelStatistics;
class IWaveView;

inline constexpr uint32_t kScaleKeyColour = 0x0A0A0A;  // RGB(10, 10, 10)
inline constexpr int kScaleInnerMargin = 15;
inline constexpr int kScaleLabelLines = 101;

// Pending snaps.
enum ScaleSnap { kSnapNone = 0, kSnapSpans = 1, kSnapBands = 2, kSnapSpansAndBands = 3 };

// The pointer as a window draw sees it: position relative to the client area, movement since the
// last draw, the button held, a click finished since the last draw.
struct stScalePointer {
    int x = 0;
    int y = 0;
    int dx = 0;
    int dy = 0;
    bool down = false;
    bool clicked = false;
};

// What a window draw and the span operations work on: the window, its tab and current channel.
struct stScaleSelection {
    int window = -1;
    CWindowEx* frame = nullptr;
    CTabEx* tab = nullptr;
    int channel = -1;
    CTabChannel* record = nullptr;
    int slot = -1;
    CSettingParam* settings = nullptr;
    int itemClass = 0;
    SizeI client;
    PointI origin;
    int bandTop = 0, bandBottom = 0, bandMiddle = 0;
    int stripLeft = 0, stripRight = 0;
};

}  // namespace kx

class CScaleEx {
public:
    CScaleEx(kx::IWaveView* view, CDataEx* hub);
    virtual ~CScaleEx();
    CScaleEx(const CScaleEx&) = delete;
    CScaleEx& operator=(const CScaleEx&) = delete;

    // ---- the object and its surfaces ----
    void Init(int window);
    void ResizeSurfaces(int window);
    void RequestRebuild(int window, int value);
    void RequestRedraw(int window, int value);
    // Draws the scales of a window onto target (the surface the window is composed on).
    int Draw(int window, int doDraw, kx::ISurface* target);
    int SelectWindow(int window, CWindowEx* frame, int channel);
    int DrawScales(int which, int window, CWindowEx* frame);
    int GetScalePosition(int window, int tab, int channel);
    int SetScalePosition(int position, int window, int tab, int channel);
    int ApplyScalePosition(int window, int tab, int channel);
    // The span shown: rounded to the grid step unless the tab's rounding is off.
    std::pair<int32_t, int32_t> GetRoundedSpan(const CTabEx& tab, const CTabChannel& channel) const;

    // ---- span, stretch and drag operations (ScaleExOps.cpp) ----
    void StepSpan(int window, int mode, int direction);
    void StepStretch(int window, int kind, int pixels);
    void ResetSpan();
    void SetSpanEnd(int window, int which, int32_t value);
    void ApplyChannelSpan(int channel);
    void ApplyAllSpans();
    void TrackDrag();
    void HitTest(int scaleShown);
    void HitTestLabels();
    void FinishSnap(int skipMarkedTest);
    void SnapChannel(int kind, int channel);
    void StepChannelSpan(int window, int channel, int mode, int direction);
    int StepChannelStretch(int channel, int kind, int pixels);
    void ResetChannelSpan(int channel);

    // ---- state ----
    kx::ISurface* GetSurface(int window, int which) const;
    int GetRedrawFlag(int window) const { return Valid(window) ? m_redraw[static_cast<size_t>(window)] : 0; }
    int GetRebuildFlag(int window) const {
        return Valid(window) ? m_rebuild[static_cast<size_t>(window)] : 0;
    }
    int GetDragMode() const { return m_dragMode; }
    void SetDragMode(int mode) { m_dragMode = mode; }
    int GetPointerKind() const { return m_pointerKind; }
    int GetPendingSnap() const { return m_pendingSnap; }
    void SetPendingSnap(int kind) { m_pendingSnap = kind; }
    // The pointer of the next operations (a window draw takes it from the data hub's region).
    void SetPointer(const kx::stScalePointer& pointer) { m_pointer = pointer; }
    const kx::stScaleSelection& Selection() const { return m_sel; }
    CTextEx* GetLabelSet(int window) const;
    // A press on a span end of the window's current scale starts typing into it: the line, or -1.
    int HitTestInput(int window);

private:
    struct WindowSurfaces {
        std::unique_ptr<kx::ISurface> active;
        std::unique_ptr<kx::ISurface> back;
        std::unique_ptr<CTextEx> labels;
        std::unique_ptr<CTextEx> title;
        // Where each surface holds anything but the key: a frame copies only these.
        std::vector<kx::RectI> activeBands, backBands;
        // What each surface was drawn from: another input draws it again without a request.
        std::vector<int64_t> activeInputs, backInputs;
    };
    static bool Valid(int window) { return window >= 0 && window < 4; }
    int Resolve(int window) const;
    CTabEx* TabOf(int window) const;
    bool ChannelTakesPart(const CTabEx& tab, int index, int skipMarkedTest) const;
    void DrawOneScale(kx::ISurface* surface, CTextEx* labels, CTextEx* title, const CTabEx& tab, int index,
                      bool active, int& widest);
    void DrawAxisTicks(kx::ISurface* surface, int x, int top, int bottom);
    // calc: the statistics of an active calculated channel (its values are in the definition's units).
    std::wstring ValueText(CSettingParam* settings, const CTabChannel& channel, int64_t value,
                           const kx::IChannelStatistics* calc = nullptr) const;
    std::pair<int32_t, int32_t> ChannelLimits(const CTabChannel& channel) const;
    void MarkTabChanged(CTabEx& tab);
    // What the active (which 0) or back (which 1) surface of the selected window shows is drawn from.
    std::vector<int64_t> StripInputs(int which) const;
    // The surface's drawn rectangles, next bands with the same columns joined.
    static std::vector<kx::RectI> DrawnBands(const kx::ISurface& surface);
    static void CopyBands(kx::ISurface& surface, const std::vector<kx::RectI>& bands, kx::ISurface* target,
                          int x, int y);

    kx::IWaveView* m_view;
    CDataEx* m_hub;
    std::array<int, 4> m_redraw{};
    std::array<int, 4> m_rebuild{};
    std::array<int, 4> m_hitRegion{-1, -1, -1, -1};
    std::array<WindowSurfaces, 4> m_surfaces;
    kx::stScalePointer m_pointer;
    int m_dragMode = 0;
    int m_pointerKind = 1;
    int m_pendingSnap = kx::kSnapNone;
    kx::stScaleSelection m_sel;
    std::unique_ptr<kx::IFontObject> m_titleFont;
};
