/*
 * Places, drags and draws the cursors of a wave window and its time line. Sample positions live in
 * the tab; a cursor keeps the pixel column and the shapes derived from it. Update runs one round:
 * it copies the mouse region, lets cursors react to the pointer, turns positions back into columns
 * through the host, and draws on request. A drag writes through MoveToPosition into the tab, so
 * the wave and time-line cursors of one position follow at the next placement. The control owns
 * the cursors, which point back to it for shared drag state.
 */
#include "waveform/cursors/CursorDrawEx.h"

#include <algorithm>
#include <cstdlib>

#include "tabs/model/TabEx.h"
#include "uikit/WindowEx.h"

using namespace kx;

namespace {

// The hit region is allocated and freed under this same name.
constexpr wchar_t kOwnerName[] = L"CCursorDrawExCtrl";

// A wave cursor and its time-line twin have different kinds but move the same tab position, so
// code that moves a cursor asks for the pair.
bool IsA(int kind) {
    return kind == kCursorWaveA || kind == kCursorLineA;
}
bool IsB(int kind) {
    return kind == kCursorWaveB || kind == kCursorLineB;
}

}  // namespace

// ================================================================ CCursorDrawEx

void CCursorDrawEx::Init(ISurface* surface, CWindowEx* window, const std::wstring& name, uint32_t colour,
                         int kind, int draggable, int slot, CCursorDrawExCtrl* control) {
    m_surface = surface;
    m_window = window;
    m_name = name;
    m_colour = colour;
    m_kind = kind;
    m_draggable = draggable;
    m_slot = slot;
    m_control = control;
}

CTabEx* CCursorDrawEx::Tab() {
    return m_control ? m_control->GetTab() : nullptr;
}

// A control window of -1 follows the host's active window, so the result can change between calls.
// Without a control, or with -1 and no host, the result is -1.
int CCursorDrawEx::Window() const {
    if (!m_control) return -1;
    return m_control->m_window == -1 && m_control->m_host ? m_control->m_host->GetActiveWindow()
                                                          : m_control->m_window;
}

// Takes a column relative to the plot area and a label row, and rebuilds the shapes in surface
// coordinates. An x of -1 keeps the present column. Returns 0 when nothing changed and force is
// not set; a moved or resized window therefore needs force, because its origin and margins are
// read further down.
int CCursorDrawEx::SetScreenPosition(int x, int y, int force) {
    if (!force && x == m_relativeX && y == m_labelRow) return 0;
    if (x == -1) x = m_relativeX;
    if (m_control) m_control->m_dirty = 1;
    if (x != m_relativeX) {
        m_relativeX = x;
        if (m_control && m_control->m_host) m_control->m_host->OnCursorColumnChanged(Window(), x);
    }
    int drop = 0;
    if (IsTimeLine()) {
        y = -1;
        drop = m_control && m_control->m_live == 1 ? 4 : 0;
    }
    // The label row survives just for the active cursor and from row 20 down, which keeps the
    // bulge clear of the head that ends at row 18. Time-line cursors were set to -1 above.
    if (!m_control || m_name != m_control->m_active || y < 20) y = -1;
    m_labelRow = y;
    // The plot area of the window.
    PointI origin{0, 0};
    int height = m_surface ? m_surface->GetHeight() : 0;
    std::array<int32_t, 4> frame{}, inner{};
    if (m_window) {
        origin = m_window->GetLocate();
        height = m_window->GetHeight();
        frame = m_window->GetMargins();
        inner = m_window->GetExtraMargins();
    }
    const int left = origin.x + frame[0] + inner[0];
    m_top = origin.y + frame[1] + inner[1];
    // m_bottom is the last row of the plot area, while the clip rectangle's bottom is one past it.
    m_bottom = origin.y + height - 1 - frame[3];
    m_absoluteX = left + x;
    m_clip = RectI{left,
                   m_top,
                   origin.x + (m_window ? m_window->GetWidth() : (m_surface ? m_surface->GetWidth() : 0)) -
                       frame[2] - inner[2],
                   origin.y + height - frame[3]};
    const int ax = m_absoluteX;
    const int d = m_top + drop;
    m_head = {PointI{ax - 7, d},
              PointI{ax + 7, d},
              PointI{ax + 7, d + 12},
              PointI{ax, d + 19},
              PointI{ax - 7, d + 12}};
    m_foot = {PointI{ax - 5, m_bottom}, PointI{ax + 5, m_bottom}, PointI{ax, m_bottom - 5}};
    const bool label = y >= 0;
    m_labelPoint = label ? PointI{ax, m_top + y} : PointI{-1, -1};
    // Without a label the bulge collapses: row 18, height 0 and width 1 put its points on the
    // stem, so the outline has 16 points either way. With y = 100 the stem widens to 4 columns on
    // both sides at row 100, between rows 97 and 103.
    const int l = label ? y : 18;
    const int s = label ? 3 : 0;
    const int w = label ? 4 : 1;
    const int h = m_bottom - m_top;
    // Offsets from the cursor's column and the plot top, running around the shape: head, right
    // side of the stem, foot, then back up the left side. The order matters, since the points are
    // joined as a polygon.
    const PointI rows[16] = {{-7, 12 + drop},
                             {-7, drop},
                             {7, drop},
                             {7, 12 + drop},
                             {1, 18 + drop},
                             {1, l - s + drop},
                             {w, l + drop},
                             {1, l + s + drop},
                             {1, h - 3},
                             {4, h},
                             {-4, h},
                             {-1, h - 3},
                             {-1, l + s + drop},
                             {-w, l + drop},
                             {-1, l - s + drop},
                             {-1, 18 + drop}};
    for (int i = 0; i < 16; ++i)
        m_outline[static_cast<size_t>(i)] = PointI{ax + rows[i].x, m_top + rows[i].y};
    m_outlineCount = 16;
    return 1;
}

// Reads the position from the tab on each call, so a change made elsewhere shows at the next
// PlaceCursors. The E kinds stand at the current channel's data count, or at 0 without a valid
// channel.
int64_t CCursorDrawEx::GetDataPosition() {
    CTabEx* tab = Tab();
    if (!tab) return 0;
    switch (m_kind) {
        case kCursorWaveA:
        case kCursorLineA:
            return tab->GetCursorA();
        case kCursorWaveB:
        case kCursorLineB:
            return tab->GetCursorB();
        case kCursorWaveT:
        case kCursorLineT:
            return tab->Screen(0).trigger;
        case kCursorWaveE:
        case kCursorLineE: {
            const int current = tab->GetCurrentChannel();
            return current >= 0 && current < kTabChannels ? tab->dataCount[static_cast<size_t>(current)] : 0;
        }
        case kCursorLineV: {
            // A live Y-T window shows the newest data: the band marks where its screen starts now
            // (a recorded tab's is the position it was shown from).
            ICursorHost* host = m_control ? m_control->m_host : nullptr;
            int64_t first = 0;
            const int kind = tab->GetWaveKind();
            if (host && IsLiveTabType(tab->GetTabType()) && kind != kWaveXy && kind != kWaveFft &&
                host->AxisToSample(Window(), 0, host->GetScreenStartAxis(Window(), 0), first))
                return first;
            return tab->Screen(0).shown;
        }
        default:
            return 0;
    }
}

// Writes a sample position into the tab; the columns on screen follow later, in PlaceCursors. A
// negative position becomes 0 even without data, while other positions return 0 when the current
// channel is empty. With 1000 samples a request for 1200 ends at 1000.
int CCursorDrawEx::MoveToPosition(int64_t position, int flag) {
    (void)flag;
    CTabEx* tab = Tab();
    if (!tab) return 1;
    const int current = tab->GetCurrentChannel();
    const int64_t count =
        current >= 0 && current < kTabChannels ? tab->dataCount[static_cast<size_t>(current)] : 0;
    if (position < 0) {
        position = 0;
    } else {
        if (count <= 0) return 0;
        position = std::min(position, count);  // the count itself is a valid cursor position
    }
    const int window = Window();
    ICursorHost* host = m_control ? m_control->m_host : nullptr;
    const int wave = tab->GetWaveKind();
    const bool pairTab = wave == kWaveXy || wave == kWaveFft;
    const bool averagingOff = wave == kWaveFft && host && host->GetFftAverageMode(window) == 0;
    if (IsA(m_kind) || IsB(m_kind)) {
        const bool a = IsA(m_kind);
        const int64_t old = a ? tab->GetCursorA() : tab->GetCursorB();
        if (position == old) return 1;
        const int64_t delta = position - old;
        // Linked cursors, and the FFT pair when averaging is off, keep their distance: A going
        // from 100 to 150 takes B from 400 to 450. The delta has to be taken before either
        // position is written.
        if (tab->cursorLinkMode == 1 || averagingOff) {
            if (a)
                tab->SetCursorB(tab->GetCursorB() + delta, 1);
            else
                tab->SetCursorA(tab->GetCursorA() + delta, 1);
        }
        if (a)
            tab->SetCursorA(position, 1);
        else
            tab->SetCursorB(position, 1);
        if (pairTab && m_control) {
            // While the button is held the pair follows the pointer freely; the snap to whole
            // analysis blocks waits for another state. The earlier cursor is the one that stays.
            if (wave == kWaveFft && m_control->m_region.state != 1)
                m_control->ApplyCursorPairRule(tab->GetCursorA() < tab->GetCursorB() ? 1 : 0);
            // Both ends count, so cursors at 100 and 400 give a length of 301. The positions are
            // read again from the tab because the pair rule may have moved one.
            tab->rangeLength = std::llabs(tab->GetCursorA() - tab->GetCursorB()) + 1;
            tab->rangeRequest = 1;
            tab->rangeChanged = 1;
        }
        tab->Screen(2).shown = position;
        tab->SetScreenRedraw(1, 2);
        return 1;
    }
    if (m_kind == kCursorWaveT || m_kind == kCursorLineT) {
        for (int s : {0, 1, 3}) tab->Screen(s).trigger = position;
        return 1;
    }
    if (m_kind == kCursorWaveE || m_kind == kCursorLineE) {
        for (int s : {0, 1, 3}) tab->Screen(s).end = position;
        return 1;
    }
    if (m_kind == kCursorLineV) {
        if (pairTab) {
            const int64_t a = tab->GetCursorA(), b = tab->GetCursorB();
            // Dragging the band moves both cursors by one shift, so that the earlier lands on the
            // position: A = 300 and B = 100 moved to 250 become 450 and 250. KeepCursorsInData may
            // then pull the pair back, which is why the screens take their position from the tab
            // afterwards.
            const int64_t shift = position - std::min(a, b);
            tab->SetCursorA(a + shift, 1);
            tab->SetCursorB(b + shift, 1);
            if (m_control) m_control->KeepCursorsInData();
            tab->SetScreensPosition(std::min(tab->GetCursorA(), tab->GetCursorB()));
        } else {
            tab->SetScreensPosition(position);
        }
        int64_t axis = 0;
        // shownTime keeps its old value when the host cannot convert the position.
        if (host && host->SampleToAxis(window, 0, position, axis)) tab->shownTime = axis;
    }
    return 1;
}

// Widths under 8 pixels, negative ones included, become 4, so a tiny span still leaves a band to
// see and grab: 7 gives 4, but 8 stays 8.
void CCursorDrawEx::SetBandWidth(int64_t pixels) {
    m_bandWidth = pixels < 8 ? 4 : pixels;
    if (m_control) m_control->m_dirty = 1;
}

// Does nothing for kinds other than the time-line band. On a Y-T tab the band covers what the wave
// window shows; on other tabs it covers the distance between A and B, and the screens are moved to
// the earlier of the two as a side effect.
void CCursorDrawEx::UpdateBandWidth(CWindowEx* window) {
    if (m_kind != kCursorLineV || !m_control || !m_control->m_host) return;
    ICursorHost* host = m_control->m_host;
    CTabEx* tab = Tab();
    const int w = Window();
    if (!tab) return;
    CWindowEx* wave = window ? window : m_window;
    const int width = wave ? wave->GetClientSize().cx : (m_surface ? m_surface->GetWidth() : 0);
    int64_t first = 0, last = 0, a = 0, b = 0;
    // Two conversions are needed because the screens have different scales: wave columns to
    // samples on screen 0, then those samples to columns on screen 1. If one fails, the band falls
    // back to 4 pixels.
    if (tab->GetWaveKind() == kWaveYt) {
        // The samples the wave window's width covers, as time-line columns.
        const int64_t start = host->GetScreenStartAxis(w, 0);
        if (!host->AxisToSample(w, 0, start, first) || !host->AxisToSample(w, 0, start + width, last) ||
            !host->SampleToAxis(w, 1, first, a) || !host->SampleToAxis(w, 1, last, b)) {
            SetBandWidth(4);
            return;
        }
        SetBandWidth(b - a);
        return;
    }
    tab->SetScreensPosition(std::min(tab->GetCursorA(), tab->GetCursorB()));
    if (!host->SampleToAxis(w, 1, tab->GetCursorA(), a) || !host->SampleToAxis(w, 1, tab->GetCursorB(), b)) {
        SetBandWidth(4);
        return;
    }
    SetBandWidth(std::llabs(b - a));
}

// Returns the cursor's kind while the pointer is over it, otherwise 0, and carries out a drag on
// the way. A drag goes on when the pointer has left the cursor, because m_dragKind and the
// control's m_hotKind remember it.
int CCursorDrawEx::HandleMouse() {
    if (!m_control || !m_control->m_host) return 0;
    CTabEx* tab = Tab();
    if (!tab || !tab->IsInRange(tab->GetCurrentChannel())) return 0;
    ICursorHost* host = m_control->m_host;
    const int window = Window();
    const HitRegion& region = m_control->m_region;
    if (window != host->GetActiveWindow() || !m_draggable) return 0;
    // The pointer where it is now; the region copy gives the button's state.
    CDataEx* hub = m_control->m_hub;
    const int pointerX = hub ? hub->m_ptMouse.x : region.lastX;
    const int pointerY = hub ? hub->m_ptMouse.y : region.lastY;
    // Undoes the addition made in SetScreenPosition to get the plot area's left edge.
    const int left = m_absoluteX - m_relativeX;
    // The thin cursors are widened to 18 columns for the pointer, from 8 left to 9 right of the
    // line. The band is hit over its own width.
    const int span0 = m_kind == kCursorLineV ? m_absoluteX : m_absoluteX - 8;
    const int span1 = m_kind == kCursorLineV
                          ? m_absoluteX + static_cast<int>(std::max<int64_t>(m_bandWidth, 0)) + 1
                          : m_absoluteX + 9;
    const bool inside =
        pointerX >= span0 && pointerX <= span1 && pointerY > m_top && pointerY <= m_bottom - 4;
    int result = 0;
    if (inside) {
        if (region.state == 1) m_dragKind = m_kind;
        result = m_kind;
    }
    // States 0 and 2 end the drag. The shared m_hotKind is cleared just by its holder, so another
    // cursor's drag is not cut off.
    if (region.state == 0 || region.state == 2) {
        m_dragKind = 0;
        if (m_control->m_hotKind == m_kind) m_control->m_hotKind = 0;
        return result;
    }
    // The first cursor to be grabbed takes m_hotKind and holds it until release, so crossing
    // another cursor during a drag does not switch to that one.
    if (m_control->m_hotKind == 0 && m_dragKind != 0) {
        m_control->m_hotKind = m_dragKind;
        if (tab->cursorLinkMode != 1) m_control->SetActiveCursor(m_name, 0);
    }
    if (m_control->m_hotKind != m_kind || m_dragKind == 0) return result;
    // Dragged: the pointer's column, scrolling the display when it leaves the plot area.
    const int screen = IsTimeLine() ? 1 : 0;
    const int width = m_clip.right - m_clip.left;
    int64_t start = host->GetScreenStartAxis(window, screen);
    // A pointer outside the plot area scrolls the display by the overshoot and pins the cursor to
    // the edge. With width 800 and start 1000, dx = 810 gives start 1010 and dx 800; dx = -4 gives
    // start 996 and dx 0. The start does not go below 0.
    int dx = pointerX - left + 1;
    if (dx < 0) {
        start = std::max<int64_t>(0, start + dx);
        host->SetScreenStartAxis(window, screen, start);
        dx = 0;
    } else if (dx > width) {
        start += dx - width;
        host->SetScreenStartAxis(window, screen, start);
        dx = width;
    }
    // Half the band's width is taken off so that the band is centred under the pointer.
    const int64_t half = m_bandWidth > 0 ? m_bandWidth / 2 : 0;
    const int64_t axis = std::max<int64_t>(0, start + dx - half);
    int64_t sample = 0;
    if (host->AxisToSample(window, screen, axis, sample)) MoveToPosition(sample, 1);
    return result;
}

// Pass 0 paints the cursors at rest and pass 1 the dragged one, which thus ends up on top. Shapes
// come from the last SetScreenPosition, so placement has to run first.
void CCursorDrawEx::Draw(int window, ISurface* surface, int pass) {
    (void)window;
    if (!surface) surface = m_surface;
    if (!surface || !m_control) return;
    // A hidden window's cursors (a time line its tab does not show) would stand over what is there.
    if (m_window != nullptr && m_window->GetShowState() != 1) return;
    CTabEx* tab = Tab();
    // Wave-window cursors are drawn on Y-T tabs alone. The comparison relies on the wave kinds
    // being numbered up to kCursorWaveE, with the time-line kinds after them.
    if (m_kind <= kCursorWaveE && tab && tab->GetWaveKind() != kWaveYt) return;
    const bool hot = m_control->m_hotKind == m_kind;
    if ((pass == 0 && hot) || (pass == 1 && !hot)) return;
    // The clip stays on the surface until the end of the method, so a return added below this line
    // would have to reset it first.
    surface->SetClipRect(&m_clip);
    const bool white = m_control->m_host && m_control->m_host->IsWhiteOutput();
    const bool activeWindow = !m_control->m_host || Window() == m_control->m_host->GetActiveWindow();
    // The outline normally matches the background, black or, for white output, white. The active
    // cursor of the active window gets the opposite colour, and so do linked cursors; T is left
    // out of this.
    uint32_t outline = white ? 0xFFFFFF : 0x000000;
    if (activeWindow && m_name != L"T" &&
        (m_name == m_control->m_active || (tab && tab->cursorLinkMode == 1)))
        outline = white ? 0x000000 : 0xFFFFFF;
    // Chosen by name, not by kind: T and E show a head and a foot with no stem between them.
    if (m_name == L"T" || m_name == L"E") {
        surface->DrawPolygon(m_head.data(), 5, m_colour, outline);
        surface->DrawPolygon(m_foot.data(), 3, m_colour, outline);
    } else if (m_kind != kCursorLineV) {
        surface->DrawPolygon(m_outline.data(), m_outlineCount, m_colour, outline);
        if (m_labelPoint.x >= 0)
            surface->FillRect(white ? 0 : 0xFFFFFF, m_labelPoint.x, m_labelPoint.y, 1, 1);
    } else {
        ICursorHost* host = m_control->m_host;
        const int wave = tab ? tab->GetWaveKind() : kWaveYt;
        const bool averaging = wave == kWaveFft && host && host->GetFftAverageMode(Window()) != 0;
        const int64_t total = m_control->m_progressTotal, done = m_control->m_progressDone;
        int64_t w = std::max<int64_t>(m_bandWidth, 0);
        if (averaging) {
            // Averaging spans the progress total's analysis blocks on the time line.
            int64_t a = 0, b = 0;
            const int64_t samples = total * std::max(host->GetFftPoints(Window()), 0);
            if (host->SampleToAxis(Window(), 1, 0, a) && host->SampleToAxis(Window(), 1, samples, b))
                w = std::max<int64_t>(b - a, 0);
        }
        const uint32_t colour = white ? 0 : 0xFFFFFF;
        // A band wider than the surface (a short time-line division) is drawn to just past its
        // edges: the same picture, no overflow of its far edge.
        const auto clamped = [&](int64_t width) {
            // The sum is made and limited in 64 bits before the cast, so a huge band cannot
            // overflow int.
            return static_cast<int>(std::min<int64_t>(static_cast<int64_t>(m_absoluteX) + width,
                                                      static_cast<int64_t>(surface->GetWidth()) + 1));
        };
        const int left = std::max(m_absoluteX, -1);
        const int right = clamped(w);
        if (right >= left) {
            surface->DrawHatchRect(left, m_top + 16, right, m_bottom, colour, kHatchBackwardDiagonal);
            surface->DrawFrameRect(left, m_top + 16, right, m_bottom, colour, kPenDot);
        }
        // The part of a pair or averaging read already done, cross-hatched over it.
        if ((wave == kWaveXy || averaging) && total > 0 && done > 0 && done * w / total != 0) {
            // One of two already fills the whole band; otherwise the share is proportional, so 3
            // of 8 on a 200-pixel band covers 75.
            const int64_t shown = done == 1 && total == 2 ? 2 : done;
            const int far = clamped(shown * w / total);
            if (far > left) {
                surface->DrawHatchRect(left, m_top + 16, far, m_bottom, colour, kHatchDiagonalCross);
                surface->DrawFrameRect(left, m_top + 16, far, m_bottom, colour, kPenSolid);
            }
        }
    }
    surface->SetClipRect(nullptr);
}

// ================================================================ CCursorDrawExCtrl

CCursorDrawExCtrl::CCursorDrawExCtrl(CDataEx* hub, ICursorHost* host) : m_hub(hub), m_host(host) {
    // Forced, because the hover test in SetActiveCursor could otherwise refuse the name. That call
    // may raise m_dirty, hence the reset at the end.
    SetActiveCursor(L"A", 1);
    m_regionIndex = hub ? hub->AllocHitRegion(kOwnerName) : -1;
    m_dirty = 0;
}

CCursorDrawExCtrl::~CCursorDrawExCtrl() {
    for (auto& c : m_cursors) c.reset();
    if (m_hub && m_regionIndex >= 0) m_hub->FreeHitRegion(m_regionIndex, kOwnerName);
}

void CCursorDrawExCtrl::SetWindow(int window) {
    m_window = window;
    m_tab = -1;
}

// Takes the lowest free slot, so the slot of a deleted cursor is used again; returns -1 when the
// slots are full. The slot also sets precedence: lower ones are asked first for the mouse and
// painted last.
int CCursorDrawExCtrl::AddCursor(ISurface* surface, CWindowEx* window, const std::wstring& name,
                                 uint32_t colour, int kind, int draggable) {
    for (int slot = 0; slot < kCursorSlots; ++slot) {
        if (m_cursors[static_cast<size_t>(slot)]) continue;
        auto cursor = std::make_unique<CCursorDrawEx>();
        cursor->Init(surface, window, name, colour, kind, draggable, slot, this);
        m_cursors[static_cast<size_t>(slot)] = std::move(cursor);
        return slot;
    }
    return -1;
}

// Adds to what is there, so a second call without DeleteCursor(-1) takes further slots. The
// table's row order decides the slots, and with them the precedence.
void CCursorDrawExCtrl::AddDefaultCursors(ISurface* wave, CWindowEx* waveWindow, ISurface* line,
                                          CWindowEx* lineWindow) {
    for (const stCursorKindRow& row : kCursorKinds)
        AddCursor(row.timeLine ? line : wave,
                  row.timeLine ? lineWindow : waveWindow,
                  row.name,
                  row.colour,
                  row.kind,
                  row.draggable ? 1 : 0);
}

// Slot -1 clears the lot and returns 1 even if there was nothing to delete.
int CCursorDrawExCtrl::DeleteCursor(int slot) {
    if (slot == -1) {
        for (auto& c : m_cursors) c.reset();
        return 1;
    }
    if (slot < 0 || slot >= kCursorSlots || !m_cursors[static_cast<size_t>(slot)]) return 0;
    m_cursors[static_cast<size_t>(slot)].reset();
    return 1;
}

// Unless forced, the change is accepted only while the hub's hover cursor has one of the listed
// codes; without a hub this test is skipped. Names other than A and B are ignored, so dragging T,
// E or the band leaves the active cursor as it was.
void CCursorDrawExCtrl::SetActiveCursor(const std::wstring& name, int force) {
    if (!force && m_hub) {
        const int code = m_hub->m_nHoverCursor;
        if (!(code == 1 || code == 4 || code == 5 || (code >= 48 && code <= 56))) return;
    }
    if (name != L"A" && name != L"B") return;
    if (name != m_active) {
        m_active = name;
        m_activeIsA = name == L"A";
        m_dirty = 1;
    }
}

CTabEx* CCursorDrawExCtrl::GetTab() {
    return m_host ? m_host->GetTab(m_window, m_tab) : nullptr;
}

CCursorDrawEx* CCursorDrawExCtrl::GetCursor(int slot) const {
    return slot >= 0 && slot < kCursorSlots ? m_cursors[static_cast<size_t>(slot)].get() : nullptr;
}

// Forgets the column and label row, so that the next placement at a real column counts as a change
// and rebuilds the shapes. Until then the old shapes stay.
void CCursorDrawExCtrl::ResetPositions() {
    for (auto& c : m_cursors)
        if (c) {
            c->m_relativeX = -1;
            c->m_labelRow = -1;
        }
}

// Slot -1 addresses the whole set. The label row comes from the host's pen mark, whereas
// SetCursorXY takes the caller's row and forces the rebuild.
void CCursorDrawExCtrl::SetCursorX(int slot, int x, int force) {
    const int window = m_window == -1 && m_host ? m_host->GetActiveWindow() : m_window;
    const int row = m_host ? m_host->GetPenMarkRow(window) : -1;
    for (int s = 0; s < kCursorSlots; ++s) {
        if (slot != -1 && s != slot) continue;
        if (CCursorDrawEx* c = m_cursors[static_cast<size_t>(s)].get()) c->SetScreenPosition(x, row, force);
    }
}

void CCursorDrawExCtrl::SetCursorXY(int slot, int x, int y) {
    for (int s = 0; s < kCursorSlots; ++s) {
        if (slot != -1 && s != slot) continue;
        if (CCursorDrawEx* c = m_cursors[static_cast<size_t>(s)].get()) c->SetScreenPosition(x, y, 1);
    }
}

int CCursorDrawExCtrl::GetCursorX(int slot) const {
    const CCursorDrawEx* c = GetCursor(slot);
    return c ? c->m_relativeX : -1;
}

// Finds the active cursor on the wave screen (0) or the time line (1), provided its column lies
// within the plot width; scrolled out of view, it gives -1.
int CCursorDrawExCtrl::FindActiveCursorSlot(int screen) const {
    if (screen != 0 && screen != 1) return -1;
    for (int s = 0; s < kCursorSlots; ++s) {
        const CCursorDrawEx* c = GetCursor(s);
        if (!c || c->IsTimeLine() != (screen == 1) || m_active.find(c->m_name) == std::wstring::npos)
            continue;
        const int width = c->m_clip.right - c->m_clip.left;
        if (c->m_relativeX >= 0 && c->m_relativeX < width) return s;
    }
    return -1;
}

CCursorDrawEx* CCursorDrawExCtrl::FindCursor(const std::wstring& name) const {
    for (const auto& c : m_cursors)
        if (c && c->m_name == name) return c.get();
    return nullptr;
}

CCursorDrawEx* CCursorDrawExCtrl::FindCursorByKind(int kind) const {
    for (const auto& c : m_cursors)
        if (c && c->m_kind == kind) return c.get();
    return nullptr;
}

// Pulls a pair that runs past the data back to it, keeping the distance where it fits. With 1000
// samples, 1200 and 1500 become 700 and 1000. An empty channel leaves the cursors alone.
void CCursorDrawExCtrl::KeepCursorsInData() {
    CTabEx* tab = GetTab();
    if (!tab) return;
    const int current = tab->GetCurrentChannel();
    const int64_t n =
        current >= 0 && current < kTabChannels ? tab->dataCount[static_cast<size_t>(current)] : 0;
    if (n <= 0) return;
    int64_t a = tab->GetCursorA(), b = tab->GetCursorB();
    const bool aLater = a > b;
    int64_t& later = aLater ? a : b;
    int64_t& earlier = aLater ? b : a;
    // A pair further apart than the data is long cannot be shifted in. The later goes to 0 and the
    // other is capped at n + 1: with n = 1000, 1200 and 2500 become 1001 and 0. This can swap
    // their order, so it is worked out again below.
    if (std::llabs(later - earlier) > n) {
        later = 0;
        if (std::llabs(later - earlier) > n + 1) earlier = n + 1;
    }
    // The later of the two (they may have changed places) inside the data.
    int64_t& hi = a > b ? a : b;
    int64_t& lo = a > b ? b : a;
    if (hi >= n + 1) {
        const int64_t distance = hi - lo;
        lo -= hi - n;
        hi = n;
        // Reached when the two are n + 1 apart: they then end at 0 and n + 1, the distance being
        // kept.
        if (lo < 0) {
            lo = 0;
            hi = distance;
        }
    }
    tab->SetCursorA(a, 0);
    tab->SetCursorB(b, 0);
}

// Holds one cursor, A if aFirst is set and B otherwise, and on an FFT tab places the other after
// it. It then asks for a new range to be read.
void CCursorDrawExCtrl::ApplyCursorPairRule(int aFirst) {
    KeepCursorsInData();
    CTabEx* tab = GetTab();
    if (!tab || !m_host) return;
    const int window = m_window == -1 ? m_host->GetActiveWindow() : m_window;
    int64_t a = tab->GetCursorA(), b = tab->GetCursorB();
    if (tab->GetWaveKind() == kWaveFft) {
        // At least 1, since it divides below.
        const int64_t points = std::max(1, m_host->GetFftPoints(window));
        // Averaging needs two blocks or more, and a partial block is dropped. With 1024 points, A
        // = 100 and B = 5000 give k = 4, so B moves to 4197. With averaging off k is 1 and the
        // progress starts again at 0 of 1.
        int64_t k = std::max<int64_t>(std::llabs(b - a) / points, 2);
        if (m_host->GetFftAverageMode(window) == 0) {
            k = 1;
            m_progressTotal = 1;
            m_progressDone = 0;
        }
        if (aFirst)
            b = a + k * points + 1;
        else
            a = b + k * points + 1;
        tab->SetCursorA(a, 1);
        tab->SetCursorB(b, 1);
    }
    const int64_t other = aFirst ? a : b;
    tab->SetScreensPosition(other);
    tab->rangeChanged = 1;
    tab->rangeLength = std::llabs(a - b) + 1;
    tab->rangeRequest = 1;
    // Comes last because the band's width is computed from the positions just written.
    if (CCursorDrawEx* v = FindCursorByKind(kCursorLineV)) v->UpdateBandWidth(nullptr);
}

// Judges the order by the columns last placed on the time line, not by sample positions. If either
// cursor is missing, B is the one held.
void CCursorDrawExCtrl::OrderCursorPair() {
    const CCursorDrawEx* a = FindCursorByKind(kCursorLineA);
    const CCursorDrawEx* b = FindCursorByKind(kCursorLineB);
    KeepCursorsInData();
    ApplyCursorPairRule(a && b && a->m_relativeX < b->m_relativeX ? 1 : 0);
}

void CCursorDrawExCtrl::PlaceCursors() {
    if (!m_host) return;
    const int window = m_window == -1 ? m_host->GetActiveWindow() : m_window;
    for (int s = 0; s < kCursorSlots; ++s) {
        CCursorDrawEx* c = m_cursors[static_cast<size_t>(s)].get();
        if (!c) continue;
        const int screen = c->IsTimeLine() ? 1 : 0;
        int64_t axis = 0;
        // A position the host cannot convert leaves the cursor where it was.
        if (!m_host->SampleToAxis(window, screen, c->GetDataPosition(), axis)) continue;
        const int64_t column = axis - m_host->GetScreenStartAxis(window, screen);
        // Limited before the cast, so that far-off positions fit an int and leave room for the
        // pixel offsets added later.
        const int x = static_cast<int>(std::clamp<int64_t>(column, -100000, 100000));
        if (screen == 1)
            c->SetScreenPosition(x, -1, 0);
        else
            SetCursorX(s, x, 0);
    }
}

// Returns the kind of a cursor under the pointer, or 0. Without a hub nothing is handled, placed
// or drawn.
int CCursorDrawExCtrl::Update(int draw, int window) {
    if (!m_hub) return 0;
    m_region = m_hub->GetHitRegion(m_regionIndex);
    // With the region unused, pointer and button come from the hub, so the cursors read the same
    // fields in both cases.
    if (m_region.used == 0) {
        m_region.lastX = m_hub->m_ptMouse.x;
        m_region.lastY = m_hub->m_ptMouse.y;
        m_region.state = m_hub->m_bLButtonDown ? 1 : 0;
    }
    int result = 0;
    // The dragged cursor goes first, so that it keeps the drag whatever lies under the pointer.
    // The others follow in slot order.
    if (CCursorDrawEx* hot = FindCursorByKind(m_hotKind)) result = hot->HandleMouse();
    for (auto& c : m_cursors) {
        if (!c || c->m_kind == m_hotKind) continue;
        const int r = c->HandleMouse();
        if (result == 0 && r != 0) {
            result = r;
            break;
        }
    }
    // Runs after the mouse handling, because a drag may have changed positions or scrolled the
    // screen.
    PlaceCursors();
    if (draw == 1) DrawCursor(window, -1, nullptr, 0);
    return result;
}

void CCursorDrawExCtrl::DrawCursor(int window, int slot, ISurface* surface, int pass) {
    if (slot == -1) {
        // Painting from the last slot to the first leaves the lowest on top, matching the order in
        // which Update asks for the mouse. The caller's pass is not used here, as both passes are
        // run.
        for (int p = 0; p < 2; ++p)
            for (int s = kCursorSlots - 1; s >= 0; --s)
                if (CCursorDrawEx* c = GetCursor(s)) c->Draw(window, surface, p);
        return;
    }
    if (CCursorDrawEx* c = GetCursor(slot)) c->Draw(window, surface, pass);
}
