/*
 * Draws and drags the lines that tie screen positions to channel values in an XY plot, where even
 * channels run along x and the odd channel after each along y. The control holds four drawers, one
 * for each axis and for current or other pair, and each drawer owns two lines. Line positions live
 * in the tab and are shared by its pairs, while the values belong to the channels. Init has to run
 * before Draw, which reads the mouse, paints the pairs and passes held movement to ApplyDrag.
 * modeFlag 0 shows small labels and pans the plot; 1 shows the lines with their values.
 */
#include "waveform/StretchLineEx.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "connections/MasterTable.h"
#include "core/hub/DataEx.h"
#include "core/values/Value.h"
#include "settings/SettingParam.h"
#include "tabs/model/TabEx.h"
#include "uikit/WindowEx.h"
#include "waveform/ScaleEx.h"
#include "waveform/WaveGeometry.h"
#include "waveform/WaveInternal.h"
#include "waveform/WaveView.h"
#include "waveform/XYWaveDrawEx2.h"

using namespace kx;

namespace kx {

// Axis 0 (y) gives 34 and 35, axis 1 (x) gives 36 and 37; the low bit is the line. ApplyDrag
// decodes these numbers by range and parity, so both places have to change together.
int StretchHandleCode(int axis, int line) {
    return 34 + 2 * (axis & 1) + (line & 1);
}

// The same layout four higher: 38 and 39 for y, 40 and 41 for x.
int StretchLineCode(int axis, int line) {
    return 38 + 2 * (axis & 1) + (line & 1);
}

int StretchDefaultPosition(int axis, int line, int width, int height) {
    const int c = std::min(width, height);
    int position = 0;
    if (axis == 1)
        position = (width - c) / 2 + (line == 0 ? c * 7 / 8 : c / 8);
    else
        position = (height - c) / 2 + (line == 0 ? c / 8 : c * 7 / 8);
    return SnapToGrid(position);
}

// Works out where a dragged handle may go, or -1 when the move is refused. With the other line at
// 200 and this one at 300, a mouse at 215 gives 240, as a nearer spot is pushed out to one grid
// pitch. If this line already stood at 240, the same mouse would give -1.
int StretchHandleMove(int position, int other, int mouse, int size) {
    int d = mouse - other;
    if (d >= 1 && d <= 39) d = kGridPitch;
    if (d <= -1 && d >= -39) d = -kGridPitch;
    const int next = other + d;
    // A target outside the plot is refused rather than clamped, so the line stays where it was.
    if (next < 0 || next > size) return -1;
    // Lines at most 40 apart only move away from each other.
    if (std::abs(position - other) <= kGridPitch && std::abs(next - other) <= std::abs(position - other))
        return -1;
    return next;
}

// Linear in p and not limited to the stretch between the lines, so it also extrapolates. With 1000
// at 50 and -1000 at 350, position 200 gives 0 and position 20 gives 1200. Working in double keeps
// the difference of two extreme 32-bit values from overflowing.
double StretchValueAt(int p0, double v0, int p1, double v1, int p) {
    // Coinciding lines define no slope; returning v1 avoids a division by zero.
    if (p0 == p1) return v1;
    return v0 + (v1 - v0) * (p - p0) / static_cast<double>(p1 - p0);
}

uint32_t StretchLineColour(int channel) {
    // Needed before the division: -1 / 2 is 0 in C++, which would give a missing channel the
    // colour of the first pair.
    if (channel < 0) return 0x808080;
    switch (channel / 2) {
        case 0:
            return 0x0000FF;
        case 1:
            return 0xFF0000;
        case 2:
            return 0x00FF00;
        case 3:
            return 0xFF0AFF;
        case 4:
            return 0x00FFFF;
        case 5:
            return 0xFFFF00;
        default:
            return 0x808080;
    }
}

}  // namespace kx

// ---------------------------------------------------------------- text converter

int CStretchLineExTextCnv::Bind(IWaveView* view, int window, int channel) {
    // Cleared first, so a bind that fails below leaves Format writing plain numbers instead of
    // using the previous channel's settings.
    m_settings = nullptr;
    CTabEx* tab = view ? view->GetSelectedTab(window) : nullptr;
    const CTabChannel* c = tab ? tab->GetChannel(channel) : nullptr;
    CMasterTable* table = view ? view->GetMasterTable() : nullptr;
    if (!c || !table) return 0;
    CSettingParam* settings = table->GetSettingParam(c->deviceSlot);
    const int itemClass = ItemClass(settings, c->tmpFileItem);
    // Only item classes 1 and 2 are converted; others return 0 and stay unbound.
    if (itemClass != 1 && itemClass != 2) return 0;
    m_settings = settings;
    m_kind = ChannelKindOf(*c);
    m_flat = c->channelNumber;
    return 1;
}

std::wstring CStretchLineExTextCnv::Format(int32_t value) const {
    if (!m_settings) return std::to_wstring(value);
    std::wstring text;
    // Pulse channels are formatted as counts through stValue; other kinds go through the common
    // channel formatter.
    if (m_kind == kKindPulse) {
        stValue converter(m_settings);
        converter.FormatCountText(m_flat, value, text, 1, 1, 1);
        return text;
    }
    FormatChannelValueText(m_settings, m_flat, value, text);
    return text;
}

// ---------------------------------------------------------------- one line

CStretchLineEx::CStretchLineEx(CStretchLineExDraw* owner, int line, int axis)
    : m_owner(owner), m_line(line), m_axis(axis) {}

// The colour is 64 bits wide so that a negative number can mean "none given" while the full 32-bit
// colour range stays usable.
void CStretchLineEx::Bind(int channel, int64_t colour) {
    m_channel = channel;
    m_colour = colour;
}

uint32_t CStretchLineEx::GetColour() const {
    return m_colour >= 0 ? static_cast<uint32_t>(m_colour) : StretchLineColour(m_channel);
}

// Both drawers of an axis read the same tab entry, so moving a line for the current pair moves it
// for the other pairs too. Without a tab the answer is 0.
int CStretchLineEx::GetPosition() const {
    CTabEx* tab = m_owner->Control()->GetTab();
    return tab ? tab->stretchLines[m_axis][m_line] : 0;
}

void CStretchLineEx::SetPosition(int position) {
    CTabEx* tab = m_owner->Control()->GetTab();
    CWindowEx* frame = m_owner->Control()->GetFrame();
    if (!tab || !frame) return;
    const SizeI client = frame->GetClientSize();
    const int limit = m_axis == 1 ? client.cx : client.cy;
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed.
    tab->stretchLines[m_axis][m_line] = std::clamp(position, 0, std::max(limit, 0));
}

void CStretchLineEx::SetDefaultPosition() {
    CWindowEx* frame = m_owner->Control()->GetFrame();
    if (!frame) return;
    const SizeI client = frame->GetClientSize();
    SetPosition(StretchDefaultPosition(m_axis, m_line, client.cx, client.cy));
}

void CStretchLineEx::SnapToGrid() {
    // The kx:: prefix is required: inside the class the plain name finds this method, which takes
    // no argument.
    SetPosition(kx::SnapToGrid(GetPosition()));
}

int32_t CStretchLineEx::GetValue() const {
    CTabEx* tab = m_owner->Control()->GetTab();
    const CTabChannel* c = tab ? tab->GetChannel(m_channel) : nullptr;
    if (!c) return 0;
    return m_line == 0 ? c->GetValueA() : c->GetValueB();
}

void CStretchLineEx::SetValue(int32_t value) {
    CTabEx* tab = m_owner->Control()->GetTab();
    CTabChannel* c = tab ? tab->GetChannel(m_channel) : nullptr;
    if (!c) return;
    if (m_line == 0)
        c->SetValueA(value);
    else
        c->SetValueB(value);
    // The value is kept a second time per line in the channel; both copies have to be written
    // together.
    c->stretchLineValues[m_line] = value;
}

// Paints the line and its handle box and returns the code under the mouse. The region is relative
// to the client area while the layer is not, so the origin is added for drawing but left out of
// the hit tests.
int CStretchLineEx::DrawLine(const stStretchRegion& region, int current, int interactive) {
    CStretchLineExCtrl* control = m_owner->Control();
    ISurface* layer = control->GetLayer();
    CWindowEx* frame = control->GetFrame();
    if (!layer || !frame) return kHitNone;
    const SizeI client = frame->GetClientSize();
    const PointI origin = frame->GetClientOrigin();
    const int p = GetPosition();
    const uint32_t colour = GetColour();
    const uint32_t contrast = control->ContrastColour();
    (void)current;
    int hit = kHitNone;
    if (m_axis == 1) {
        const int x = origin.x + p;
        // Two strokes over the same points: the contrast colour first, then the line's own colour
        // in another style on top.
        layer->DrawLine(x, origin.y + kGridPitch, x, origin.y + client.cy, 1, contrast, 0);
        layer->DrawLine(x, origin.y + kGridPitch, x, origin.y + client.cy, 1, colour, 2);
        layer->DrawRect(x - 3, origin.y + client.cy, x + 5, origin.y + client.cy + 16, 1, colour, contrast);
        if (interactive) {
            // The line can be grabbed up to 8 pixels to either side, along the whole client
            // height.
            if (std::abs(region.x - p) <= 8 && region.y >= 0 && region.y <= client.cy)
                hit = StretchLineCode(1, m_line);
            // Tested after the line, so the handle wins where the two areas overlap near the lower
            // edge. The area is the box widened by 4 pixels on its sides.
            if (region.x >= p - 3 - 4 && region.x <= p + 4 + 4 && region.y >= client.cy - 4 &&
                region.y <= client.cy + 20)
                hit = StretchHandleCode(1, m_line);
        }
    } else {
        const int y = origin.y + p;
        // Stops one grid pitch before the right edge, because DrawPair writes the values in that
        // strip.
        layer->DrawLine(origin.x, y, origin.x + client.cx - kGridPitch, y, 1, contrast, 0);
        layer->DrawLine(origin.x, y, origin.x + client.cx - kGridPitch, y, 1, colour, 2);
        layer->DrawRect(origin.x - 16, y - 3, origin.x, y + 4, 1, colour, contrast);
        if (interactive) {
            if (std::abs(region.y - p) <= 8 && region.x >= 0 && region.x <= client.cx)
                hit = StretchLineCode(0, m_line);
            if (region.x >= -16 - 4 && region.x <= 4 && region.y >= p - 3 - 4 && region.y <= p + 4 + 4)
                hit = StretchHandleCode(0, m_line);
        }
    }
    return hit;
}

// ---------------------------------------------------------------- one axis of a pair kind

void CStretchLineExDraw::Init(CStretchLineExCtrl* control, int axis, int current) {
    // Must be set before the lines are used: they reach the tab, frame and layer through this
    // pointer without checking it.
    m_control = control;
    m_axis = axis;
    m_current = current;
    m_lines[0] = std::make_unique<CStretchLineEx>(this, 0, axis);
    m_lines[1] = std::make_unique<CStretchLineEx>(this, 1, axis);
}

void CStretchLineExDraw::Clear() {
    m_lines[0].reset();
    m_lines[1].reset();
}

void CStretchLineExDraw::SetChannel(int channel, uint32_t colour, const std::wstring& name) {
    m_channel = channel;
    m_colour = colour;
    m_label = name;
    // The result is not needed, as an unbound converter still formats plain numbers.
    if (m_control) m_converter.Bind(m_control->GetView(), m_control->GetWindowIndex(), channel);
    for (auto& line : m_lines)
        if (line) line->Bind(channel, colour);
}

// Draws one axis of one pair and returns the hit code of the topmost element under the mouse. Call
// SetChannel first, because a drawer for other pairs is reused from pair to pair.
int CStretchLineExDraw::DrawPair(const stStretchRegion& region, int current, int interactive) {
    if (!m_control || !m_lines[0]) return kHitNone;
    ISurface* layer = m_control->GetLayer();
    CWindowEx* frame = m_control->GetFrame();
    if (!layer || !frame) return kHitNone;
    const SizeI client = frame->GetClientSize();
    const PointI origin = frame->GetClientOrigin();
    const auto& margins = frame->GetMargins();
    const int fl = margins[0], ft = margins[1];
    // Halving gives x and y drawers the same pair number: channels 2 and 3 both give 1.
    const int pair = std::max(m_channel, 0) / 2;
    const uint32_t contrast = current ? m_control->ContrastColour() : m_colour;
    CFontSelection font(layer, m_control->Font());
    layer->SetBackgroundMode(kBkTransparent);
    int hit = kHitNone;
    // Label display: a small numbered box per pair, joined by a line to a marker at the last drawn
    // point. That point is already in layer coordinates, so no origin is added to it.
    if (m_control->modeFlag == 0) {
        const PointI pen = m_control->GetXyDrawer()
                               ? m_control->GetXyDrawer()->GetLastPoint(m_control->GetWindowIndex(), pair)
                               : PointI{-1, -1};
        if (m_axis == 1) {
            // Boxes are 16 wide at a step of 18, which leaves 2 pixels between neighbours. With
            // the centre at 200, pair 0 starts at 156 and pair 3 at 210.
            const int x = origin.x + client.cx / 2 - 44 + 18 * pair;
            layer->DrawRect(x, ft, x + 16, ft + 12, 1, m_colour, contrast);
            layer->SetTextColour(contrast);
            layer->TextOutAt(x + 4, ft, m_label);
            // -1 means there is no last point, so only the box is drawn.
            if (pen.x != -1) {
                layer->DrawLine(x + 8, ft + 12, pen.x, ft + 20, 1, m_colour, 0);
                layer->DrawRect(pen.x - 2, ft + 20, pen.x + 2, ft + 28, 1, m_colour, m_colour);
            }
            if (interactive && region.x + origin.x >= x && region.x + origin.x < x + 16 &&
                region.y + origin.y >= ft && region.y + origin.y < ft + 12)
                hit = kHitPanX;
        } else {
            const int right = origin.x + client.cx;
            const int y = origin.y + client.cy / 2 - 26 + 18 * pair;
            layer->DrawRect(right + 8, y, right + 20, y + 16, 1, m_colour, contrast);
            layer->SetTextColour(contrast);
            layer->TextOutAt(right + 10, y + 2, m_label);
            if (pen.y != -1) {
                layer->DrawLine(right + 8, y + 8, right, pen.y, 1, m_colour, 0);
                layer->DrawRect(right - 8, pen.y - 2, right, pen.y + 2, 1, m_colour, m_colour);
            }
            if (interactive && region.x + origin.x >= right + 8 && region.x + origin.x < right + 20 &&
                region.y + origin.y >= y && region.y + origin.y < y + 16)
                hit = kHitPanY;
        }
        (void)fl;
        return hit;
    }
    // Stretch-line display of the current pair.
    for (auto& line : m_lines) {
        const int h = line->DrawLine(region, current, interactive);
        // The second line overrides the first where their grab areas overlap.
        if (h != kHitNone) hit = h;
    }
    const int p0 = m_lines[0]->GetPosition(), p1 = m_lines[1]->GetPosition();
    const int32_t v0 = m_lines[0]->GetValue(), v1 = m_lines[1]->GetValue();
    layer->SetTextColour(current ? m_control->ContrastColour() : m_colour);
    const int lo = std::min(p0, p1), hi = std::max(p0, p1);
    // Writes a value at each grid step from the lower position upwards. Lines at 40 and 160 with
    // values 0 and 300 give 0, 100, 200 and 300. The far line gets its text only when the gap is a
    // whole number of pitches.
    for (int p = lo; p <= hi; p += kGridPitch) {
        // On a line itself the stored value is shown as it is, without going through
        // interpolation.
        const int32_t value = p == p0 ? v0
                              : p == p1
                                  ? v1
                                  : static_cast<int32_t>(std::lround(StretchValueAt(p0, v0, p1, v1, p)));
        const std::wstring text = m_converter.Format(value);
        if (m_axis == 1)
            layer->TextOutAt(origin.x + p + 2, origin.y + client.cy + 2, text);
        else
            layer->TextOutAt(origin.x + client.cx - kGridPitch + 2, origin.y + p - 6, text);
    }
    // The channel's name between the lines.
    const int middle = (p0 + p1) / 2;
    if (m_axis == 1) {
        layer->DrawRect(origin.x + middle - 8,
                        origin.y - 20,
                        origin.x + middle + 8,
                        origin.y + 20,
                        1,
                        m_colour,
                        contrast);
        // Checked last, so the label takes precedence over a line beneath it.
        if (interactive && std::abs(region.x - middle) <= 8 && region.y >= -20 && region.y < 20)
            hit = kHitLabelX;
    } else {
        const int x = origin.x + client.cx;
        layer->DrawRect(x, origin.y + middle - 8, x + 40, origin.y + middle + 8, 1, m_colour, contrast);
        if (interactive && region.x >= client.cx && region.x < client.cx + 40 &&
            std::abs(region.y - middle) <= 8)
            hit = kHitLabelY;
    }
    return hit;
}

// ---------------------------------------------------------------- the control

CStretchLineExCtrl::CStretchLineExCtrl(IWaveView* view, CXYWaveDrawEx2* xy, CScaleEx* scales)
    : m_view(view), m_xy(xy), m_scales(scales) {}

CStretchLineExCtrl::~CStretchLineExCtrl() {
    // The lines hold plain pointers back to their drawers and go first.
    for (auto& pair : m_pairs) pair.Clear();
    if (m_hub && m_hitRegion >= 0) m_hub->FreeHitRegion(m_hitRegion, L"CStretchLineExCtrl");
}

void CStretchLineExCtrl::Init(CDataEx* hub, ISurface* layer, int window) {
    m_hub = hub;
    m_layer = layer;
    m_window = window;
    // The index is twice the axis plus 1 for the current pair: 0 and 1 are y, 2 and 3 are x.
    // SetPairLabels, ApplyDrag and Draw rely on this order.
    m_pairs[0].Init(this, 0, 0);
    m_pairs[1].Init(this, 0, 1);
    m_pairs[2].Init(this, 1, 0);
    m_pairs[3].Init(this, 1, 1);
    // Allocated once; a further Init keeps the region it already has.
    if (m_hub && m_hitRegion < 0) m_hitRegion = m_hub->AllocHitRegion(L"CStretchLineExCtrl");
}

// Window -1 follows whichever window is active at the time of the call, so the result can differ
// between calls. Indices outside 0 to 3 give null.
CTabEx* CStretchLineExCtrl::GetTab() const {
    if (!m_view) return nullptr;
    const int window = m_window == -1 ? m_view->GetActiveWindowIndex() : m_window;
    return window >= 0 && window < 4 ? m_view->GetSelectedTab(window) : nullptr;
}

CWindowEx* CStretchLineExCtrl::GetFrame() const {
    if (!m_view) return nullptr;
    const int window = m_window == -1 ? m_view->GetActiveWindowIndex() : m_window;
    return window >= 0 && window < 4 ? m_view->GetXyFrame(window) : nullptr;
}

uint32_t CStretchLineExCtrl::ContrastColour() const {
    return m_view && m_view->IsPrintingWhite() ? 0x000000 : 0xFFFFFF;
}

const IFontObject* CStretchLineExCtrl::Font() {
    // Created on first use and kept. While there is no graphics object it stays null, and the next
    // call tries again.
    if (!m_font && GetGraphics()) {
        stLogFont d;
        d.height = 12;
        d.faceName = L"Arial";
        m_font = GetGraphics()->CreateFontObject(d);
    }
    return m_font.get();
}

// The first channel's pair settings are indexed 0 to 3, and only trace value 2 counts as on. A
// missing tab, table or settings record counts as off.
bool CStretchLineExCtrl::PairSwitchedOn(int pair) const {
    CTabEx* tab = GetTab();
    CMasterTable* table = m_view ? m_view->GetMasterTable() : nullptr;
    if (!tab || !table || pair < 0 || pair > 3) return false;
    CSettingParam* s = table->GetSettingParam(tab->GetChannelDevice(-1));
    return s && s->GetRecord() && s->GetRecord()->xyPair[pair].trace == 2;
}

// Loads a pair into the drawers for its role: 3 and 1 if it is current, otherwise 2 and 0. The
// latter hold one pair at a time, so Draw calls this before painting each pair.
void CStretchLineExCtrl::SetPairLabels(int channel) {
    CTabEx* tab = GetTab();
    if (!tab || channel > 998) return;
    if (channel == -1) channel = tab->GetCurrentChannel();
    // Either channel of a pair selects both: channel 5 gives x = 4 and y = 5, with the label
    // number 3.
    const int x = channel & ~1, y = x + 1;
    const CTabChannel* xc = tab->GetChannel(x);
    const CTabChannel* yc = tab->GetChannel(y);
    if (!xc || !yc) return;
    // No check on the view is needed here, because GetTab returned a tab and does so only with a
    // view.
    CMasterTable* table = m_view->GetMasterTable();
    CSettingParam* s = table ? table->GetSettingParam(xc->deviceSlot) : nullptr;
    uint32_t colour = StretchLineColour(x);
    // The record's colour replaces the built-in one for the first four pairs only.
    if (s && s->GetRecord() && x / 2 < 4) {
        const stRgb& c = s->GetRecord()->xyPair[x / 2].color;
        colour = Rgb(c.red, c.green, c.blue);
    }
    const std::wstring number = std::to_wstring(x / 2 + 1);
    const bool current = x == (tab->GetCurrentChannel() & ~1);
    m_pairs[current ? 3 : 2].SetChannel(x, colour, modeFlag == 1 ? xc->name : number);
    m_pairs[current ? 1 : 0].SetChannel(y, colour, modeFlag == 1 ? yc->name : number);
    m_redrawRequest = 1;
}

// Makes the channel current in the tab and marks it; refresh 1 drops the other marks first. Unlike
// SetLineValue it carries on when the pair is already current.
void CStretchLineExCtrl::SetCurrentPair(int channel, int refresh) {
    CTabEx* tab = GetTab();
    if (!tab || channel < 0) return;
    // Set before the tab is told, so that a call back into SetLineValue for this pair ends at
    // once.
    if ((channel & ~1) != m_currentPair) m_currentPair = channel & ~1;
    if (refresh == 1) tab->MarkAllChannels(0);
    tab->SetCurrentChannel(channel, 0);
    if (CTabChannel* c = tab->GetChannel(channel)) c->marked = 1;
}

// Writes no line value: it switches the current pair to that of the channel, and does nothing if
// the pair is current already.
void CStretchLineExCtrl::SetLineValue(int channel, int refresh) {
    CTabEx* tab = GetTab();
    if (!tab || channel < 0 || (channel & ~1) == m_currentPair) return;
    m_currentPair = channel & ~1;
    if (refresh == 1) tab->MarkAllChannels(0);
    // The tab asks again when the channel becomes current there; the pair is current by then.
    tab->SetCurrentChannel(channel, 0);
    if (CTabChannel* c = tab->GetChannel(channel)) c->marked = 1;
}

void CStretchLineExCtrl::RefreshAll(int tabIndex) {
    (void)tabIndex;
    CTabEx* tab = GetTab();
    if (!tab) return;
    const int previous = m_currentPair;
    for (int p : {0, 2, 4, 6}) SetPairLabels(p);
    m_currentPair = previous;
    if (CWindowEx* frame = GetFrame()) frame->RaiseRedraw();
}

// Follows each accepted line drag. withFlags is true when line values were changed; it records
// that spans have to be applied, which Draw does once the drag is over.
void CStretchLineExCtrl::AfterLineChange(bool withFlags) {
    CTabEx* tab = GetTab();
    if (!tab) return;
    // m_currentPair is even, so this makes the pair's x channel the current one.
    SetCurrentPair(m_currentPair, 0);
    if (withFlags) {
        if (m_view) m_view->RefreshCurrentChannel(m_window, tab->GetCurrentChannel());
        tab->spanChanged = 1;
        changedFlag = 1;
    }
    tab->SetScreenRequest(-1);
}

// Applies one step of mouse movement to the current pair, according to the code latched when the
// button went down.
void CStretchLineExCtrl::ApplyDrag(int code) {
    CTabEx* tab = GetTab();
    CWindowEx* frame = GetFrame();
    if (!tab || !frame) return;
    const SizeI client = frame->GetClientSize();
    if (modeFlag == 0) {
        // The combined code runs both this block and the next, moving the plot in two directions
        // at once.
        if (code == kHitPanY || code == kHitPanBoth) {
            if (m_xy && m_region.dy != 0) m_xy->MoveYPosition(m_region.dy, m_window);
        }
        if (code == kHitPanX || code == kHitPanBoth) {
            if (m_xy && m_region.dx != 0) m_xy->MoveXPosition(m_region.dx, m_window);
        }
        if (code == kHitPanX || code == kHitPanY) SetCurrentPair(m_currentPair, 0);
        tab->SetScreenRequest(-1);
        return;
    }
    // The remaining codes are taken as y, so a new x code has to be added here.
    const bool isX = code == 36 || code == 37 || code == 40 || code == 41 || code == kHitLabelX;
    CStretchLineExDraw& axis = m_pairs[isX ? 3 : 1];
    CStretchLineEx* l0 = axis.Line(0);
    CStretchLineEx* l1 = axis.Line(1);
    if (!l0 || !l1) return;
    const int size = isX ? client.cx : client.cy;
    const int move = isX ? m_region.dx : m_region.dy;
    const int mouse = isX ? m_region.x : m_region.y;
    // Positions and values are all read before anything is written, since the calculations below
    // need the old relation between them.
    const int p0 = l0->GetPosition(), p1 = l1->GetPosition();
    const int32_t v0 = l0->GetValue(), v1 = l1->GetValue();
    if (code >= 34 && code <= 37) {
        const int which = (code - 34) & 1;
        CStretchLineEx* moved = which == 0 ? l0 : l1;
        CStretchLineEx* other = which == 0 ? l1 : l0;
        const int next = StretchHandleMove(moved->GetPosition(), other->GetPosition(), mouse, size);
        if (next < 0) return;
        const double value = StretchValueAt(p0, v0, p1, v1, next);
        moved->SetPosition(next);
        // Extrapolation can leave the 32-bit range, so the value is limited before it is rounded
        // and cast.
        moved->SetValue(static_cast<int32_t>(std::lround(std::clamp(value, -2147483647.0, 2147483647.0))));
        AfterLineChange(true);
    } else if (code >= 38 && code <= 41) {
        // Pinch: the lines move apart or together, staying more than 40 pixels apart.
        const int a = p0 + move, b = p1 - move;
        if (std::abs(a - b) > kGridPitch) {
            // Only the positions change; the values stay with their lines, which stretches or
            // squeezes the scale. Lines at 50 and 350 with a move of 30 go to 80 and 320.
            l0->SetPosition(a);
            l1->SetPosition(b);
            AfterLineChange(false);
        }
    } else if (code == kHitLabelX || code == kHitLabelY) {
        // Shifts the values under fixed lines so that the scale follows the mouse. With 1000 at 50
        // and -1000 at 350, a move of 30 gives 1200 and -800, and the difference of 2000 is kept.
        const double n0 = StretchValueAt(p0, v0, p1, v1, p0 - move);
        const double n1 = StretchValueAt(p0, v0, p1, v1, p1 - move);
        l0->SetValue(static_cast<int32_t>(std::lround(std::clamp(n0, -2147483647.0, 2147483647.0))));
        l1->SetValue(static_cast<int32_t>(std::lround(std::clamp(n1, -2147483647.0, 2147483647.0))));
        AfterLineChange(true);
    }
}

// Runs one frame: takes the mouse state, paints the pairs, finds the hit and then advances the
// drag. The painting shows the state before this frame's drag step, which is why changes request
// another redraw.
int CStretchLineExCtrl::Draw() {
    CTabEx* tab = GetTab();
    CWindowEx* frame = GetFrame();
    if (!tab || !frame || frame->GetShowState() == 2 || tab->GetChannelCount() < 2 || !m_layer)
        return kHitNone;
    // A region set beforehand is used for one frame in place of the hub's mouse state.
    if (!m_regionSet && m_hub && m_hitRegion >= 0) {
        const HitRegion r = m_hub->GetHitRegion(m_hitRegion);
        const PointI at = frame->GetScreenPos(), origin = frame->GetClientOrigin();
        // Screen coordinates become client ones. The click value is 1 while the button is held, 2
        // when a press was seen but it is no longer held, and 0 otherwise.
        m_region = {r.lastX - at.x - origin.x,
                    r.lastY - at.y - origin.y,
                    r.deltaX,
                    r.deltaY,
                    r.state == 1 ? 1
                    : r.downSeen ? 2
                                 : 0};
    }
    m_regionSet = false;
    ClearLayerToKey(*frame, m_layer);
    // An odd last channel has no partner and is dropped, and at most four pairs are shown: 7
    // channels give 3 pairs, 12 give 4.
    const int pairs = std::min(tab->GetChannelCount() & ~1, 8) / 2;
    m_currentPair = tab->GetCurrentChannel() & ~1;
    const int currentPair = m_currentPair / 2;
    // The other pairs are painted first, from the highest down and without hit testing, so the
    // current pair ends up on top and is the only one that can be grabbed.
    for (int pair = pairs - 1; pair >= 0; --pair) {
        if (pair == currentPair || !PairSwitchedOn(pair)) continue;
        SetPairLabels(2 * pair);
        const int hx = m_pairs[2].DrawPair(m_region, 0, 0);
        const int hy = m_pairs[0].DrawPair(m_region, 0, 0);
        (void)hx;
        (void)hy;
    }
    int hit = kHitNone;
    if (currentPair < pairs && PairSwitchedOn(currentPair)) {
        SetPairLabels(m_currentPair);
        const int hx = m_pairs[3].DrawPair(m_region, 1, 1);
        const int hy = m_pairs[1].DrawPair(m_region, 1, 1);
        // Where both axes report a hit, x is preferred.
        hit = hx != kHitNone ? hx : hy;
    }
    // Panning comes last, so a label inside one of these areas keeps its own code.
    if (hit == kHitNone && modeFlag == 0) {
        // Panning regions: the plot, the margin left of it, the margin below it.
        const SizeI client = frame->GetClientSize();
        const PointI origin = frame->GetClientOrigin();
        if (m_region.x >= 0 && m_region.x < client.cx && m_region.y >= 0 && m_region.y < client.cy)
            hit = kHitPanBoth;
        else if (m_region.x >= -origin.x && m_region.x < 0 && m_region.y >= 0 && m_region.y < client.cy)
            hit = kHitPanY;
        else if (m_region.y >= client.cy && m_region.y < client.cy + frame->GetExtraMargins()[3] &&
                 m_region.x >= 0 && m_region.x < client.cx)
            hit = kHitPanX;
    }
    // The mouse.
    if (m_region.click == 1) {
        // The code is latched on the press, and later frames use it whatever lies under the mouse,
        // so a fast drag does not lose its handle. The latching frame itself applies no movement.
        if (m_dragCode == 0)
            m_dragCode = hit;
        else
            ApplyDrag(m_dragCode);
    } else if (m_region.click == 2) {
        // On release the current drawers' lines go back to the grid; their values are left alone.
        if (modeFlag == 1)
            for (int axis : {1, 3})
                for (int n = 0; n < 2; ++n)
                    if (CStretchLineEx* line = m_pairs[static_cast<size_t>(axis)].Line(n)) line->SnapToGrid();
        frame->RaiseRedraw();
        m_dragCode = 0;
    } else {
        m_dragCode = 0;
    }
    // Spans are applied once after the drag has ended, not at each step of it.
    if (m_dragCode == 0 && changedFlag) {
        if (m_scales) m_scales->ApplyAllSpans();
        changedFlag = 0;
    }
    return hit;
}

// Moves both y lines by one grid pitch, up for flag 1 and down otherwise, keeping their gap and
// values. If either would leave the plot neither moves: at height 400 and pitch 40, lines at 40
// and 360 can go down once, to 80 and 400, but not again.
void CStretchLineExCtrl::StepLinesY(int flag) {
    CTabEx* tab = GetTab();
    CWindowEx* frame = GetFrame();
    if (!tab || !frame) return;
    const int d = flag == 1 ? -kGridPitch : kGridPitch;
    const int height = frame->GetClientSize().cy;
    // These references write straight into the tab without SetPosition's clamping, so the test
    // below is what bounds them. It expects near to be the smaller position.
    int& near = tab->stretchLines[0][0];
    int& far = tab->stretchLines[0][1];
    if (near + d < 0 || far + d > height) return;
    near += d;
    far += d;
    SetCurrentPair(m_currentPair, 0);
    tab->SetScreenRequest(-1);
}

void CStretchLineExCtrl::StepLinesX(int flag) {
    CTabEx* tab = GetTab();
    CWindowEx* frame = GetFrame();
    if (!tab || !frame) return;
    const int d = flag == 1 ? -kGridPitch : kGridPitch;
    const int width = frame->GetClientSize().cx;
    int& near = tab->stretchLines[1][1];
    int& far = tab->stretchLines[1][0];
    if (near + d < 0 || far + d > width) return;
    near += d;
    far += d;
    SetCurrentPair(m_currentPair, 0);
    tab->SetScreenRequest(-1);
}
