// The channel pen marks at the right edge of each wave window: a pen tip where each channel's trace
// stands, a label box with its caption and a line between them; the current channel's mark row
// (the waveform cursors' label row), picking a channel by its label box, and the follow scroll that
// glides the window until the current channel's band is in view. The marks are in screen
// coordinates: they are painted on the composed frame, over the window's content, never into the
// content itself (a live window's content is a ring that scrolls under them). User-interface
// thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "uikit/Graphics.h"

class CDataEx;
class CSettingParam;
class CTabEx;
class CWindowEx;

namespace kx {

class IPenHost {
public:
    virtual ~IPenHost() = default;
    // The wave window of a display window; null when it has none or it is not shown.
    virtual CWindowEx* GetWaveWindow(int window) = 0;
    virtual CTabEx* GetSelectedTab(int window) = 0;
    virtual int GetActiveWindow() const = 0;
    virtual CSettingParam* GetSettings(int slot) = 0;
    virtual CDataEx* GetDataHub() = 0;
    // The wave window shows a review (horizontal scroll mode User): marks from the present values.
    virtual bool IsReviewDisplay(int window) = 0;
    // The vertical scroll value of the wave window and whether it shows its vertical scroll bar.
    virtual int GetVerticalScroll(int window) = 0;
    virtual bool HasVerticalScrollBar(int window) = 0;
    // The button state of the view's own interactive region: 0 none, 1 held, 2 released.
    virtual int GetViewButtonState() = 0;
    virtual void GlideWaveKnob(int window, int amount) = 0;
};

// One mark's rows, from a channel's band and value (rows grow downward).
struct stPenRows {
    int64_t tip = 0;       // the tip row within the scrolled content
    int32_t labelTop = 0;  // screen row of the label box
    int32_t reachLow = 0;
    int32_t reachHigh = 0;
};
// One channel's mark as the last drawing of its window placed it (screen coordinates).
struct stPenMark {
    int32_t itemClass = 1;  // 1 a trace (tip, line and label), 2 logic bits (line and label)
    int32_t column = 0;     // the mark column of the window
    int32_t tip = 0;        // the tip's screen row
    int32_t tipHalf = 2;    // half the tip box's height (3 for the current channel)
    int32_t labelTop = 0;
    uint32_t colour = 0;
    uint32_t tipPen = 0;  // white for the current channel
    std::wstring caption;
    int32_t channel = -1;  // the tab's channel the mark is of
};

// The label boxes' height and the rows from one stacked box to the next.
inline constexpr int kPenLabelHeight = 14;
inline constexpr int kPenLabelPitch = 16;

// Channels sharing a band put their label boxes on one row: each box that would overlap the one
// above it moves down below it (in the order of their rows, then of their channels), and a stack
// that runs past the clip's bottom moves up as far as the clip's top allows. The order of the marks
// (the order they are painted in) stays.
void LayOutPenLabels(std::vector<stPenMark>& marks, int clipTop, int clipBottom);

// The tip row of a review display: the first value falls on the band top, the second on the bottom.
int64_t PenTipRow(int32_t value, int32_t first, int32_t second, int32_t bandTop, int32_t bandBottom);

}  // namespace kx

class CPenEx {
public:
    explicit CPenEx(kx::IPenHost* host) : m_host(host) {}
    virtual ~CPenEx() = default;

    // The marks of a display window: the mark row, the follow scroll and the picking of this frame;
    // the marks are kept for Paint.
    int Draw(int window);
    // Paints the marks the window's last Draw placed on a surface in screen coordinates (the
    // view's composed frame); 0 when there are none.
    int Paint(int window, kx::ISurface* surface) const;
    const std::vector<kx::stPenMark>& GetMarks(int window) const;
    // One step of the follow scroll; amount of 10 pixels or less (or the end mark) ends the follow.
    void FollowBand(int amount, int window);
    void EndFollow(int window);

    // The follow request of a window (the view's RequestPenMarkRedraw).
    void RequestFollow(int window) { Set(m_follow, window, 1); }
    int GetPenMarkRow(int window) const { return Get(m_markRow, window); }
    int GetFollow(int window) const { return Get(m_follow, window); }
    int GetReversals(int window) const { return Get(m_reversals, window); }
    int GetDrawCount(int window) const { return Get(m_drawCount, window); }

private:
    // Whether the pointer's button went down on a label box at (column, labelTop).
    bool LabelPicked(int window, int column, int labelTop) const;
    static void PickChannel(CTabEx& tab, int channel);
    static int Get(const std::array<int32_t, 4>& a, int w) {
        return w >= 0 && w < 4 ? a[static_cast<size_t>(w)] : 0;
    }
    static void Set(std::array<int32_t, 4>& a, int w, int32_t v) {
        if (w >= 0 && w < 4) a[static_cast<size_t>(w)] = v;
    }
    int FollowAmount(int window, int lo, int hi, int clipTop, int clipBottom, int bandTop, int bandBottom,
                     int scroll, int clientHeight);

    kx::IPenHost* m_host;
    std::array<int32_t, 4> m_follow{};
    std::array<int32_t, 4> m_drawCount{};
    std::array<int32_t, 4> m_lastAmount{};
    std::array<int32_t, 4> m_reversals{};
    std::array<int32_t, 4> m_bandFits{};
    std::array<int32_t, 4> m_markRow{};
    std::array<std::vector<kx::stPenMark>, 4> m_marks;
    std::array<kx::RectI, 4> m_clip{};
};
