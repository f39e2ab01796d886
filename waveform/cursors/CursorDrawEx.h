// The waveform cursors of a display window: the measuring cursors "A" and "B", the trigger "T", the
// end of the data "E" on the wave window, the same on the time-line strip and the "V" band of the
// part the wave window shows. The data positions (sample indexes) live in the tab; a cursor's column
// is worked out again from its position every frame, so zoom, scrolling and time-division changes
// move the columns and never the positions. User-interface thread only.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "core/hub/DataEx.h"
#include "uikit/Graphics.h"

class CTabEx;
class CWindowEx;
class CCursorDrawExCtrl;

namespace kx {

// Cursor kinds (also hit codes and pointer kinds).
inline constexpr int kCursorWaveA = 48;
inline constexpr int kCursorWaveB = 49;
inline constexpr int kCursorWaveT = 50;
inline constexpr int kCursorWaveE = 51;
inline constexpr int kCursorLineA = 52;
inline constexpr int kCursorLineB = 53;
inline constexpr int kCursorLineT = 54;
inline constexpr int kCursorLineV = 55;
inline constexpr int kCursorLineE = 56;
inline constexpr int kCursorSlots = 10;

// The nine cursors a display window gets, in slot order.
struct stCursorKindRow {
    int kind;
    const wchar_t* name;
    uint32_t colour;
    bool draggable;
    bool timeLine;
};
// clang-format off
inline constexpr std::array<stCursorKindRow, 9> kCursorKinds = {{
    {48, L"A", Rgb(255, 0, 0), true, false},  {49, L"B", Rgb(0, 0, 255), true, false},
    {50, L"T", Rgb(0, 180, 0), false, false}, {51, L"E", Rgb(180, 180, 0), false, false},
    {52, L"A", Rgb(255, 0, 0), true, true},   {53, L"B", Rgb(0, 0, 255), true, true},
    {54, L"T", Rgb(0, 180, 0), false, true},  {56, L"E", Rgb(180, 180, 0), false, true},
    {55, L"V", Rgb(255, 255, 255), true, true},
}};
// clang-format on

// What the cursors need of the view: the tabs, the member's time bases (the view's cursor and
// time-base conversions) and a few requests.
class ICursorHost {
public:
    virtual ~ICursorHost() = default;
    // The tab at an index of a display window (-1 window: the active one; -1 tab: its selected one).
    virtual CTabEx* GetTab(int window, int tab) = 0;
    virtual int GetActiveWindow() const = 0;
    // Screen 0 is the wave window, 1 the time line: a sample index as an axis position (40 points a
    // division) and back; false when the window's member has no controller for that screen.
    virtual bool SampleToAxis(int window, int screen, int64_t sample, int64_t& axis) = 0;
    virtual bool AxisToSample(int window, int screen, int64_t axis, int64_t& sample) = 0;
    // The axis position of a screen's start; the view moves it (and the tab's start with it).
    virtual int64_t GetScreenStartAxis(int window, int screen) = 0;
    virtual void SetScreenStartAxis(int window, int screen, int64_t axis) = 0;
    // The pen-mark row of the window's current channel (label rows of the cursors).
    virtual int GetPenMarkRow(int window) = 0;
    // The FFT averaging mode of a window's tab (0 off) and its analysis points.
    virtual int GetFftAverageMode(int window) = 0;
    virtual int GetFftPoints(int window) = 0;
    // The view holds the screen for output with a white background.
    virtual bool IsWhiteOutput() const = 0;
    // A cursor moved on its column: the camera pictures of the tabs of that logger follow.
    virtual void OnCursorColumnChanged(int window, int x) = 0;
};

}  // namespace kx

class CCursorDrawEx {
public:
    CCursorDrawEx() = default;
    virtual ~CCursorDrawEx() = default;

    void Init(kx::ISurface* surface, CWindowEx* window, const std::wstring& name, uint32_t colour, int kind,
              int draggable, int slot, CCursorDrawExCtrl* control);
    int SetScreenPosition(int x, int y, int force);
    int64_t GetDataPosition();
    int MoveToPosition(int64_t position, int flag);
    void UpdateBandWidth(CWindowEx* window);
    void SetBandWidth(int64_t pixels);
    int HandleMouse();
    void Draw(int window, kx::ISurface* surface, int pass);

    int GetKind() const { return m_kind; }
    const std::wstring& GetName() const { return m_name; }
    int GetX() const { return m_relativeX; }
    int GetLabelRow() const { return m_labelRow; }
    int64_t GetBandWidth() const { return m_bandWidth; }
    bool IsTimeLine() const { return m_kind >= kx::kCursorLineA; }
    kx::PointI GetLabelPoint() const { return m_labelPoint; }
    const std::array<kx::PointI, 5>& GetHead() const { return m_head; }
    int GetOutlineCount() const { return m_outlineCount; }
    const std::array<kx::PointI, 19>& GetOutline() const { return m_outline; }
    int GetDragKind() const { return m_dragKind; }
    void SetDragKind(int kind) { m_dragKind = kind; }

private:
    friend class CCursorDrawExCtrl;
    CTabEx* Tab();
    int Window() const;

    CCursorDrawExCtrl* m_control = nullptr;
    CWindowEx* m_window = nullptr;
    std::wstring m_name;
    uint32_t m_colour = 0;
    kx::ISurface* m_surface = nullptr;
    int m_draggable = 0;
    int m_slot = -1;
    int64_t m_dragStart = -1;
    int64_t m_dragDelta = 0;
    int m_absoluteX = 0;
    int m_relativeX = -1;
    int m_labelRow = -1;
    int m_top = 0;
    int m_bottom = 0;
    int64_t m_bandWidth = -1;
    int m_dragKind = 0;
    int m_kind = 0;
    std::array<kx::PointI, 5> m_head{};
    std::array<kx::PointI, 3> m_foot{};
    kx::PointI m_labelPoint{-1, -1};
    std::array<kx::PointI, 19> m_outline{};
    int m_outlineCount = 0;
    kx::RectI m_clip{};
};

class CCursorDrawExCtrl {
public:
    CCursorDrawExCtrl(CDataEx* hub, kx::ICursorHost* host);
    virtual ~CCursorDrawExCtrl();
    CCursorDrawExCtrl(const CCursorDrawExCtrl&) = delete;
    CCursorDrawExCtrl& operator=(const CCursorDrawExCtrl&) = delete;

    void SetWindow(int window);
    int AddCursor(kx::ISurface* surface, CWindowEx* window, const std::wstring& name, uint32_t colour,
                  int kind, int draggable);
    // The nine cursors of a display window (wave window and time-line window).
    void AddDefaultCursors(kx::ISurface* wave, CWindowEx* waveWindow, kx::ISurface* line,
                           CWindowEx* lineWindow);
    int DeleteCursor(int slot);
    void SetActiveCursor(const std::wstring& name, int force);
    std::wstring GetActiveCursor() const { return m_active; }
    // The same for a command thread (the text itself is the UI thread's).
    bool IsActiveCursorA() const { return m_activeIsA.load(); }
    CTabEx* GetTab();
    int Update(int draw, int window);
    void DrawCursor(int window, int slot, kx::ISurface* surface, int pass);
    void ResetPositions();
    void SetCursorX(int slot, int x, int force);
    void SetCursorXY(int slot, int x, int y);
    int GetCursorX(int slot) const;
    int FindActiveCursorSlot(int screen) const;
    CCursorDrawEx* FindCursor(const std::wstring& name) const;
    CCursorDrawEx* FindCursorByKind(int kind) const;
    CCursorDrawEx* GetCursor(int slot) const;
    void OrderCursorPair();
    void KeepCursorsInData();
    void ApplyCursorPairRule(int aFirst);

    // The column of every cursor from its data position (the per-frame step of the mouse pass).
    void PlaceCursors();
    int GetWindow() const { return m_window; }
    int GetHotKind() const { return m_hotKind; }
    int IsDirty() const { return m_dirty; }
    void ClearDirty() { m_dirty = 0; }
    kx::ICursorHost* GetHost() const { return m_host; }
    CDataEx* GetDataHub() const { return m_hub; }
    const HitRegion& GetRegion() const { return m_region; }
    int GetProgressTotal() const { return m_progressTotal; }
    int GetProgressDone() const { return m_progressDone; }
    // The block progress of a long screen read (the view's read splitting sets it).
    void SetProgress(int total, int done) {
        m_progressTotal = total;
        m_progressDone = done;
    }
    void SetLiveConnection(int live) { m_live = live; }
    int GetLiveConnection() const { return m_live; }

private:
    friend class CCursorDrawEx;
    int m_dirty = 0;
    CDataEx* m_hub;
    kx::ICursorHost* m_host;
    int m_progressTotal = 1;
    int m_progressDone = 0;
    std::array<std::unique_ptr<CCursorDrawEx>, kx::kCursorSlots> m_cursors;
    int m_hotKind = 0;
    std::wstring m_active = L"A";
    std::atomic<bool> m_activeIsA{true};
    HitRegion m_region{};
    int m_regionIndex = -1;
    int m_window = -1;
    int m_tab = -1;
    int m_live = -1;
};
