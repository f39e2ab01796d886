// The per-pair markers of an X-Y window and the stretch lines. An X-Y tab pairs its channels (X at
// an even index, Y at the next, four pairs at most). In mode 0 the control draws, for each pair that
// is switched on, a numbered box per axis in the window's margin with a line to where the pair's pen
// last drew, and the mouse pans the plot; in mode 1 it shows two draggable reference lines per axis
// of the current pair, labelled with the channel's span values. Everything is drawn on the X-Y
// drawer's stretch-line layer.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "uikit/Graphics.h"

class CDataEx;
class CScaleEx;
class CSettingParam;
class CStretchLineExCtrl;
class CStretchLineExDraw;
class CTabEx;
class CWindowEx;
class CXYWaveDrawEx2;

namespace kx {

class IWaveView;

// Hit codes: label boxes, pan regions, handles and lines.
enum StretchHit {
    kHitNone = 1,
    kHitPanY = 29,
    kHitPanX = 30,
    kHitPanBoth = 31,
    kHitLabelY = 32,
    kHitLabelX = 33,
};
// Handle and line codes of a line by axis (0 Y, 1 X) and line (0, 1).
int StretchHandleCode(int axis, int line);
int StretchLineCode(int axis, int line);

// The mouse as a draw sees it: position relative to the client area, movement, button state.
struct stStretchRegion {
    int x = 0;
    int y = 0;
    int dx = 0;
    int dy = 0;
    int click = 0;  // 0 none, 1 held, 2 released
};

// ---- the geometry of the lines and boxes ----
int StretchDefaultPosition(int axis, int line, int width, int height);
// A handle dragged to `mouse`: the new position, kept 40 pixels from the other line; -1 when the
// move is refused.
int StretchHandleMove(int position, int other, int mouse, int size);
// The value on the straight line through (p0, v0) and (p1, v1) at position p (v1 when p0 == p1).
double StretchValueAt(int p0, double v0, int p1, double v1, int p);
// The colour of a line by channel index when the channel has none.
uint32_t StretchLineColour(int channel);

}  // namespace kx

class CStretchLineExTextCnv {
public:
    // 1 when the channel's item class is 1 or 2.
    int Bind(kx::IWaveView* view, int window, int channel);
    std::wstring Format(int32_t value) const;

private:
    CSettingParam* m_settings = nullptr;
    int m_kind = 1;
    int m_flat = 0;
};

class CStretchLineEx {
public:
    CStretchLineEx(CStretchLineExDraw* owner, int line, int axis);
    void Bind(int channel, int64_t colour);
    int GetPosition() const;
    void SetPosition(int position);
    void SetDefaultPosition();
    void SnapToGrid();
    int32_t GetValue() const;
    void SetValue(int32_t value);
    // Draws the line and gives its hit code (1 when the pointer is not on it).
    int DrawLine(const kx::stStretchRegion& region, int current, int interactive);
    int GetLine() const { return m_line; }
    int GetAxis() const { return m_axis; }
    int GetChannel() const { return m_channel; }
    uint32_t GetColour() const;

private:
    CStretchLineExDraw* m_owner;
    int m_line;
    int m_axis;
    int m_channel = -1;
    int64_t m_colour = -1;
};

class CStretchLineExDraw {
public:
    CStretchLineExDraw() = default;
    void Init(CStretchLineExCtrl* control, int axis, int current);
    void Clear();
    void SetChannel(int channel, uint32_t colour, const std::wstring& name);
    int DrawPair(const kx::stStretchRegion& region, int current, int interactive);
    int GetChannel() const { return m_channel; }
    int GetAxis() const { return m_axis; }
    CStretchLineEx* Line(int n) { return m_lines[static_cast<size_t>(n & 1)].get(); }
    CStretchLineExCtrl* Control() const { return m_control; }
    const std::wstring& GetLabel() const { return m_label; }
    uint32_t GetColour() const { return m_colour; }

private:
    CStretchLineExCtrl* m_control = nullptr;
    int m_axis = 0;
    int m_current = 0;
    int m_channel = -1;
    uint32_t m_colour = 0x808080;
    std::wstring m_label;
    CStretchLineExTextCnv m_converter;
    std::array<std::unique_ptr<CStretchLineEx>, 2> m_lines;
};

class CStretchLineExCtrl {
public:
    CStretchLineExCtrl(kx::IWaveView* view, CXYWaveDrawEx2* xy, CScaleEx* scales);
    virtual ~CStretchLineExCtrl();
    CStretchLineExCtrl(const CStretchLineExCtrl&) = delete;
    CStretchLineExCtrl& operator=(const CStretchLineExCtrl&) = delete;

    void Init(CDataEx* hub, kx::ISurface* layer, int window);
    void SetPairLabels(int channel);
    void SetCurrentPair(int channel, int refresh);
    // The tab's current channel as the line value: nothing when its pair is already current;
    // otherwise the pair becomes current and the channel current (not posted) and marked.
    void SetLineValue(int channel, int refresh);
    // The X-Y drawer's stretch-line layer, which the drawer makes again with the window's layers.
    void SetLayer(kx::ISurface* layer) { m_layer = layer; }
    void RefreshAll(int tab);
    // One frame; the current pair's hit code, 1 when nothing is hit or nothing could be drawn.
    int Draw();
    void StepLinesY(int flag);
    void StepLinesX(int flag);
    // The mouse of the next frame (a frame takes it from the data hub's region otherwise).
    void SetRegion(const kx::stStretchRegion& region) {
        m_region = region;
        m_regionSet = true;
    }

    int modeFlag = 1;  // 1 stretch lines, 0 pair markers and panning
    int changedFlag = 0;

    // ---- what the lines and pair objects read ----
    CTabEx* GetTab() const;
    CWindowEx* GetFrame() const;
    kx::ISurface* GetLayer() const { return m_layer; }
    kx::IWaveView* GetView() const { return m_view; }
    CXYWaveDrawEx2* GetXyDrawer() const { return m_xy; }
    int GetWindowIndex() const { return m_window; }
    int GetCurrentPair() const { return m_currentPair; }
    int GetDragCode() const { return m_dragCode; }
    uint32_t ContrastColour() const;
    const kx::IFontObject* Font();

private:
    bool PairSwitchedOn(int pair) const;
    void ApplyDrag(int code);
    void AfterLineChange(bool withFlags);

    kx::IWaveView* m_view;
    CXYWaveDrawEx2* m_xy;
    CScaleEx* m_scales;
    CDataEx* m_hub = nullptr;
    kx::ISurface* m_layer = nullptr;
    int m_window = -1;
    int m_currentPair = 0;
    int m_hitRegion = -1;
    int m_dragCode = 0;
    int m_redrawRequest = 0;
    kx::stStretchRegion m_region;
    bool m_regionSet = false;
    // Y of the other pairs, Y of the current pair, X of the other pairs, X of the current pair.
    std::array<CStretchLineExDraw, 4> m_pairs;
    std::unique_ptr<kx::IFontObject> m_font;
};
