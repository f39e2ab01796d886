// The FFT cursor control: cursors, peak detector and tables, snapping, levels and drawing.
#include "waveform/fft/FftCursorEx.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/hub/DataEx.h"
#include "core/util/TextUtil.h"
#include "core/values/Value.h"
#include "uikit/BalloonHelp.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"
#include "vocabulary/VocabularyTables.h"
#include "waveform/fft/FftEx.h"
#include "waveform/fft/FftPeakFilter.h"
#include "waveform/fft/FftScreenHost.h"

namespace {

// One default cursor. The slot is its index in the control, and slots 0 to 9 double as indices
// into a trace's peak table. A kind of 0 means the cursor takes no part in hovering and dragging,
// as with the peak markers; percent is the starting place across the window.
struct CursorRow {
    int slot;
    const wchar_t* name;
    int variant;
    uint32_t colour;
    int kind;
    int percent;
};

// clang-format off
constexpr CursorRow kCursorRows[] = {
    {11, L"a", kx::kFftCursorVariantMeasuring, kx::Rgb(255, 0, 0), kx::kFftKindCursorA, 10},
    {10, L"b", kx::kFftCursorVariantMeasuring, kx::Rgb(48, 48, 255), kx::kFftKindCursorB, 90},
    {0, L"1", kx::kFftCursorVariantPeak, kx::Rgb(226, 41, 49), 0, 0},
    {1, L"2", kx::kFftCursorVariantPeak, kx::Rgb(0, 108, 188), 0, 0},
    {2, L"3", kx::kFftCursorVariantPeak, kx::Rgb(72, 182, 68), 0, 0},
    {3, L"4", kx::kFftCursorVariantPeak, kx::Rgb(168, 0, 168), 0, 0},
    {4, L"5", kx::kFftCursorVariantPeak, kx::Rgb(224, 128, 16), 0, 0},
    {5, L"6", kx::kFftCursorVariantPeak, kx::Rgb(41, 184, 243), 0, 0},
    {6, L"7", kx::kFftCursorVariantPeak, kx::Rgb(244, 188, 10), 0, 0},
    {7, L"8", kx::kFftCursorVariantPeak, kx::Rgb(227, 0, 142), 0, 0},
    {8, L"9", kx::kFftCursorVariantPeak, kx::Rgb(143, 94, 58), 0, 0},
    {9, L"10", kx::kFftCursorVariantPeak, kx::Rgb(152, 216, 0), 0, 0},
};
// clang-format on

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kDark = kx::Rgb(16, 16, 16);

// Frequency of the last line in hundredths of a hertz by range code (the first row for a code that
// is not in the table).
double RangeHundredths(int32_t code) {
    const VocabularyRow* row = SamplingRateTable.At(code);
    if (row == nullptr || row->IsTerminator()) row = SamplingRateTable.At(0);
    return static_cast<double>(row->extra);
}

std::wstring DecimalText(std::wstring text, kx::IFftScreenHost* host) {
    // Replaces every point in the text, so pass it a formatted number and not a sentence.
    if (host != nullptr && host->GetDecimalMark() == 2) std::replace(text.begin(), text.end(), L'.', L',');
    return text;
}

}  // namespace

// ---- CFftCursorEx ----

CFftCursorEx::CFftCursorEx(CFftCursorExCtrl* owner) : m_owner(owner) {}

// The balloon remembers which object showed it. A tip owned by this cursor is taken down here, so
// that it does not stay on screen after its cursor has gone.
CFftCursorEx::~CFftCursorEx() {
    CBalloonHelp* tip = kx::GetBalloonHelp();
    if (tip != nullptr && tip->GetOwner() == this) tip->Hide();
}

CWindowEx* CFftCursorEx::Window() const {
    kx::IFftTab* tab = m_owner->GetTab();
    kx::IFftScreenHost* host = m_owner->GetHost();
    if (tab == nullptr || host == nullptr) return nullptr;
    // A negative display window means the tab has no window of its own, and the active one stands
    // in. The result can still be null, which the callers treat as a width of 0 or as nothing to
    // draw.
    int window = tab->GetDisplayWindow();
    if (window < 0) window = host->GetActiveWindow();
    return window >= 0 ? host->GetFftWindow(window) : nullptr;
}

void CFftCursorEx::Init(int variant, int slot, const std::wstring& name, uint32_t colour, int kind, int layer,
                        int percent) {
    m_variant = variant;
    m_slot = slot;
    m_name = name;
    m_colour = colour;
    m_kind = kind;
    m_layer = layer;
    CWindowEx* window = Window();
    CDataEx* hub = m_owner->GetDataHub();
    kx::ISurface* surface = window != nullptr ? window->GetLayer(layer) : nullptr;
    m_nameLabel = CTextEx::CTextExOnSurface(surface, hub, window, 1, 0, L"", 0);
    m_axisLabel = CTextEx::CTextExOnSurface(surface, hub, window, 1, 0, L"", 0);
    m_levelLabel = CTextEx::CTextExOnSurface(surface, hub, window, 1, 0, L"", 0);
    // The axis label runs vertically. DrawCursor therefore uses the measured height as its width
    // and the measured width as its height.
    m_axisLabel->SetAngle(0, 90);
    // No real column equals -1, so the SetColumn call that follows sees a change and raises the
    // move flags, even for a cursor that starts at column 0.
    m_column = -1;
    SetPositionPercent(percent);
    m_state = 1;
}

void CFftCursorEx::SetPositionPercent(int percent) {
    if (percent < 0 || percent > 100) return;
    CWindowEx* window = Window();
    const int width = window != nullptr ? window->GetClientSize().cx : 0;
    double scale = 1.0;
    CFftEx* engine = m_owner->GetTab() != nullptr ? m_owner->GetTab()->GetFftEngine() : nullptr;
    if (engine != nullptr && engine->GetWorkData() != nullptr) scale = engine->GetWorkData()->zoomX;
    // The position scales with the horizontal zoom: in a window 800 wide, 90 percent is column
    // 720. At zoom 2 it would be 1440, which SetColumn limits to 799.
    SetColumn(kx::FftToPixel(width * percent * scale / 100.0));
}

void CFftCursorEx::SetColumn(int x) {
    CWindowEx* window = Window();
    const int width = window != nullptr ? window->GetClientSize().cx : 0;
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
    // not allow. Without a window the cursor lands on column 0.
    x = std::clamp(x, 0, std::max(0, width - 1));
    if (x == m_column) return;
    m_column = x;
    // Only the column is known now. DrawCursor turns this flag into a requested point, and
    // MoveCursorPair later snaps the column to a point of the curve while the move is pending.
    m_columnChanged = 1;
    m_movePending = 1;
    m_owner->MarkDirty();
}

// Reading the point also updates it. A requested point within the current data is adopted; a
// request of -1, or one past the end after the data got shorter, leaves the last valid point in
// place.
int CFftCursorEx::GetPoint() {
    CFftEx* engine = m_owner->GetTab() != nullptr ? m_owner->GetTab()->GetFftEngine() : nullptr;
    const stFftWorkData* w = engine != nullptr ? engine->GetWorkData() : nullptr;
    if (w != nullptr) {
        const int n = w->setting.func == kx::kFftYT ? w->points : w->lines;
        if (m_requestedPoint >= 0 && m_requestedPoint < n) m_point = m_requestedPoint;
    }
    return m_point;
}

double kx::FftPointFrequency(const stFftWorkData* w, int n) {
    if (w == nullptr || w->lines < 2 || n < 0) return 0.0;
    // The table gives the range in hundredths of a hertz, and the last line lies exactly on it.
    // For 2000000 and 801 lines, point 400 is 2000000 * 400 / 800 / 100 = 10000 Hz. The check for
    // at least two lines keeps the divisor above zero.
    return RangeHundredths(w->setting.FrequencyRange()) * n / (w->lines - 1) / 100.0;
}

double CFftCursorEx::GetPointFrequency(int n) {
    CFftEx* engine = m_owner->GetTab() != nullptr ? m_owner->GetTab()->GetFftEngine() : nullptr;
    // An n of -1 stands for the cursor's own point.
    return kx::FftPointFrequency(engine != nullptr ? engine->GetWorkData() : nullptr, n == -1 ? m_point : n);
}

double CFftCursorEx::GetPointPeriod(int n) {
    const double frequency = GetPointFrequency(n);
    // Point 0 has no period; it shows 0 rather than an infinity.
    return frequency > 0.0 ? 1.0 / frequency : 0.0;
}

void CFftCursorEx::PutLabel(CTextEx* label, const std::wstring& text, int x, int y, kx::ISurface* layer) {
    if (label == nullptr) return;
    label->SetSurface(layer);
    label->SetTextColor(0, static_cast<int32_t>(m_owner->GetLabelTextColour()));
    label->SetBackColor(0, static_cast<int32_t>(m_owner->GetLabelBackColour()));
    label->PutText(0, text, x, y, 0, 0, 1);
    label->DrawLine(0, layer);
}

// Draws a cursor and returns its kind when the mouse is over it, otherwise 0. Pass 1 is used for
// the hot cursor. State 1 is the visible state; ApplyPeakRecords sets 2 to hide a marker.
int CFftCursorEx::DrawLabel(int pass) {
    kx::IFftTab* tab = m_owner->GetTab();
    if (tab == nullptr || !tab->ShowsFft() || m_state != 1 || !tab->IsSelectedInWindow()) return 0;
    CWindowEx* window = Window();
    kx::ISurface* layer = window != nullptr ? window->GetLayer(m_layer) : nullptr;
    if (layer == nullptr) return 0;
    const kx::PointI origin = window->GetClientOrigin();
    const kx::SizeI client = window->GetClientSize();
    const kx::RectI clip{origin.x, origin.y, origin.x + client.cx, origin.y + client.cy};
    layer->SetClipRect(&clip);
    const int result = m_variant == kx::kFftCursorVariantMeasuring
                           ? DrawCursor(pass, layer, origin, client)
                           : DrawPeakMarker(pass, layer, origin, client);
    // The layer is shared with the other cursors, so the clip must be lifted again on the way out.
    // Neither branch above can leave the method without passing here.
    layer->SetClipRect(nullptr);
    return result;
}

int CFftCursorEx::DrawCursor(int pass, kx::ISurface* layer, kx::PointI origin, kx::SizeI client) {
    kx::IFftTab* tab = m_owner->GetTab();
    kx::IFftScreenHost* host = m_owner->GetHost();
    CDataEx* hub = m_owner->GetDataHub();
    CFftEx* engine = tab->GetFftEngine();
    const stFftWorkData* w = engine != nullptr ? engine->GetWorkData() : nullptr;
    const uint32_t outline = pass == 1 ? BlendColor(100, 40, m_colour, kWhite) : kDark;
    int result = 0;

    // Hover and drag, in the active window on its selected tab.
    const bool active = host != nullptr && tab->GetDisplayWindow() == host->GetActiveWindow();
    CWindowEx* window = Window();
    if (active && m_kind != 0 && hub != nullptr && window != nullptr) {
        const kx::PointI at = window->GetScreenPos();
        const int mouseColumn = hub->m_ptMouse.x - at.x - origin.x;
        const int mouseRow = hub->m_ptMouse.y - at.y - origin.y;
        CBalloonHelp* tip = kx::GetBalloonHelp();
        // With the button up, the code looks for a hover. With it down, only the cursor drawn in
        // pass 1 whose kind the hub reports can follow the mouse, so two cursors lying close
        // together do not move at once.
        if (m_owner->GetButtonState() != 1) {
            // Brings the column back into the window once after a drag or a reset. On a time axis
            // the column is left where it is.
            if (m_clampPending != 0) {
                const bool periodAxis = w != nullptr && IsFftTimeAxis(w->setting.axisX);
                if (!periodAxis) m_column = std::clamp(m_column, 0, std::max(0, client.cx - 1));
                m_clampPending = 0;
            }
            if (std::abs(mouseColumn - m_column) <= 8 && mouseRow >= 0 && mouseRow < client.cy) {
                // Draw has already read the hot slot for this round, so the cursor is drawn in
                // pass 1 from the next round on.
                m_owner->SetHotSlot(m_slot);
                result = m_kind;
                wchar_t text[64];
                std::swprintf(text, 64, L"%ls Cursor(%dPoint)", m_name.c_str(), m_requestedPoint);
                if (tip != nullptr) tip->Show(text, this, hub->m_ptMouse.x, hub->m_ptMouse.y);
            } else if (tip != nullptr && tip->GetOwner() == this) {
                tip->Hide();
            }
        } else if (pass == 1 && hub->m_nHoverCursor == m_kind) {
            SetColumn(mouseColumn);
            m_clampPending = 1;
            tab->RequestScreensRedraw();
        }
    }

    // The cursor: a tag at the top, a line down the plot with a notch at the level.
    const int top = origin.y;
    const int bottom = origin.y + client.cy;
    // The notch is 6 rows high, so it begins 3 above the level. Without a point to label, it is
    // placed at twice the window height, where the clip rectangle hides it, and the same 14
    // corners can be used.
    const int levelRow = m_labelPoint != 0 ? kx::FftToPixel(m_levelRow) - 3 : 2 * client.cy;
    const int x = origin.x + m_column;
    const int l = top + levelRow;
    const kx::PointI shape[14] = {{x - 7, top},
                                  {x + 7, top},
                                  {x + 7, top + 12},
                                  {x + 1, top + 18},
                                  {x + 1, l},
                                  {x + 4, l + 3},
                                  {x + 1, l + 6},
                                  {x + 1, bottom},
                                  {x - 1, bottom},
                                  {x - 1, l + 6},
                                  {x - 4, l + 3},
                                  {x - 1, l},
                                  {x - 1, top + 18},
                                  {x - 7, top + 12}};
    layer->DrawPolygon(shape, 14, m_colour, outline);
    if (m_labelPoint != 0) layer->FillRect(kWhite, x, top + kx::FftToPixel(m_levelRow), 1, 1);
    PutLabel(m_nameLabel.get(), m_name, x - 3, top + 1, layer);

    if (w != nullptr) {
        std::wstring axis;
        if (w->setting.func == kx::kFftYT) {
            axis = std::to_wstring(m_point) + L" Smp";
        } else {
            const bool period = IsFftTimeAxis(w->setting.axisX);
            axis = FormatSiValue(
                period ? GetPointPeriod(-1) : GetPointFrequency(-1), 2, GetFftXAxisUnit(w->setting.axisX));
        }
        axis = DecimalText(axis, host);
        const kx::SizeI extent = layer->MeasureText(axis);
        // The vertical text normally stands left of the line. Closer than 16 columns to the left
        // edge there is no room, and it moves to the right: column 10 gives x + 2, while column
        // 100 with a text 12 high gives x - 13.
        const int ax = m_column < 16 ? x + 2 : x - extent.cy - 1;
        PutLabel(m_axisLabel.get(), axis, ax, top + 20 + extent.cx, layer);

        const std::wstring level = DecimalText(FormatSiValue(m_level, 3, L""), host);
        const kx::SizeI size = layer->MeasureText(level);
        int lx = x + 4;
        // Flips the level text to the left where it would be cut off: in a client area 400 wide,
        // column 380 plus 4 plus a text of 40 makes 424, so it starts at x - 44.
        if (m_column + 4 + size.cx > client.cx) lx = x - size.cx - 4;
        int ly = top + kx::FftToPixel(m_levelRow) - size.cy / 2;
        if (kx::FftToPixel(m_levelRow) < 8) ly = top;
        // Applied after the upper limit, so the text keeps clear of the bottom edge as well.
        ly = std::min(ly, bottom - size.cy);
        PutLabel(m_levelLabel.get(), level, lx, ly, layer);
    }

    // Translates a changed column into a request. Beyond either edge it means the first or the
    // last point; inside the window it is -1, undecided until MoveCursorPair finds the nearer
    // point. The pending flag stays set for that step.
    if (m_columnChanged != 0 && m_movePending != 0) {
        const int lastPoint =
            w != nullptr ? std::max(0, (w->setting.func == kx::kFftYT ? w->points : w->lines) - 1) : 0;
        if (m_column < 0)
            m_requestedPoint = 0;
        else if (m_column >= client.cx)
            m_requestedPoint = lastPoint;
        else
            m_requestedPoint = -1;
        m_columnChanged = 0;
    }
    return result;
}

int CFftCursorEx::DrawPeakMarker(int, kx::ISurface* layer, kx::PointI origin, kx::SizeI) {
    kx::IFftTab* tab = m_owner->GetTab();
    kx::IFftScreenHost* host = m_owner->GetHost();
    CDataEx* hub = m_owner->GetDataHub();
    const int cx = origin.x + m_column;
    const int cy = origin.y + kx::FftToPixel(m_levelRow);

    int q1 = 0;
    int q2 = 0;
    m_owner->GetPadValues(q1, q2);
    // A reach of 3 is a marker without arms, and that is how it stays outside the active window.
    int r1 = 3;
    int r2 = 3;
    const bool active = host != nullptr && tab->GetDisplayWindow() == host->GetActiveWindow();
    if (active) {
        m_owner->ArmReaches(q1, q2, r1, r2);
    }
    // Thickness grows with the reach: 3 gives 0, 5 gives 2, 12 gives 4, and from 15 on it stays at
    // 5.
    auto thickness = [](int reach) { return reach <= 5 ? std::max(0, reach - 3) : std::min(5, reach / 3); };
    const int t1 = thickness(r1);
    const int t2 = thickness(r2);
    // Corners around the centre. r1 stretches the left and right arms and r2 the lower one; the
    // top has none, which leaves room for the name. With both reaches at 3 the arm corners fall
    // together and a small blob remains.
    const kx::PointI offsets[27] = {
        {-2, -2},     {-1, -3},     {1, -3},       {2, -2},    {3, -1},   {r1, -1}, {r1, -t1},
        {r1 + t1, 0}, {r1, t1},     {r1, 1},       {3, 1},     {2, 2},    {1, 3},   {1, r2},
        {t2, r2},     {0, r2 + t2}, {-t2, r2},     {-1, r2},   {-1, 3},   {-2, 2},  {-3, 1},
        {-r1, 1},     {-r1, t1},    {-r1 - t1, 0}, {-r1, -t1}, {-r1, -1}, {-3, -1}};
    kx::PointI star[27];
    for (int i = 0; i < 27; ++i) star[i] = {cx + offsets[i].x, cy + offsets[i].y};
    layer->DrawPolygon(star, 27, m_colour, kWhite);
    layer->FillRect(kWhite, cx, cy, 1, 1);
    int ny = cy - 20;
    int nx = cx - 3;
    // The name goes 20 rows above the marker unless that is too near the top: cy 100 gives row 80,
    // cy 50 gives row 38 moved to the right of the marker, and cy 30 gives row 38 in the usual
    // column.
    if (ny < 20) {
        ny = 38;
    } else if (ny <= 37) {
        nx = cx + 5;
        ny = 38;
    }
    PutLabel(m_nameLabel.get(), m_name, nx, ny, layer);

    CBalloonHelp* tip = kx::GetBalloonHelp();
    CWindowEx* window = Window();
    if (hub != nullptr && window != nullptr && tip != nullptr) {
        const kx::PointI at = window->GetScreenPos();
        const int mx = hub->m_ptMouse.x - at.x;
        const int my = hub->m_ptMouse.y - at.y;
        if (std::abs(mx - cx) <= 10 && std::abs(my - cy) <= 10)
            tip->Show(
                DecimalText(FormatSiValue(m_level, 3, L""), host), this, hub->m_ptMouse.x, hub->m_ptMouse.y);
        else if (tip->GetOwner() == this)
            tip->Hide();
    }
    return 0;
}

// ---- CFftCursorExCtrl ----

CFftCursorExCtrl::CFftCursorExCtrl(kx::IFftTab* tab, kx::IFftScreenHost* host, int cursorLayer)
    : m_tab(tab), m_host(host), m_cursorLayer(cursorLayer) {
    if (CDataEx* hub = GetDataHub()) m_hitRegion = hub->AllocHitRegion(L"CFftCursorExCtrl");
    ResetCursors(-1);
}

CFftCursorExCtrl::~CFftCursorExCtrl() {
    // The cursors keep a plain pointer to this control, so they are destroyed first, while it is
    // still whole and before the hit region is given back.
    for (auto& c : m_cursors) c.reset();
    if (CDataEx* hub = GetDataHub(); hub != nullptr && m_hitRegion >= 0)
        hub->FreeHitRegion(m_hitRegion, L"CFftCursorExCtrl");
}

CDataEx* CFftCursorExCtrl::GetDataHub() const {
    return m_host != nullptr ? m_host->GetDataHub() : nullptr;
}

void CFftCursorExCtrl::AddDefaultCursors() {
    for (const CursorRow& row : kCursorRows)
        AddCursor(row.slot, row.variant, row.name, row.colour, row.kind, row.percent);
}

int CFftCursorExCtrl::AddCursor(int slot, int variant, const std::wstring& name, uint32_t colour, int kind,
                                int percent) {
    if (slot < 0 || slot >= kx::kFftCursorSlots) return -1;
    // A cursor already in the slot is destroyed first, so adding to slot 10 twice leaves one
    // cursor there.
    m_cursors[static_cast<std::size_t>(slot)].reset();
    int free = -1;
    for (int s = slot; s < kx::kFftCursorSlots; ++s) {
        if (!m_cursors[static_cast<std::size_t>(s)]) {
            free = s;
            break;
        }
    }
    if (free < 0) return -1;
    auto cursor = std::make_unique<CFftCursorEx>(this);
    cursor->Init(variant, free, name, colour, kind, m_cursorLayer, percent);
    m_cursors[static_cast<std::size_t>(free)] = std::move(cursor);
    m_dirty = 1;
    // This marks all cursors as moved, not just the new one, so they are all matched to the curve
    // again.
    ResetCursorPositions();
    return free;
}

// A slot of -1 empties them all. An empty slot also returns 1, and only a number out of range
// returns 0.
int CFftCursorExCtrl::DeleteCursor(int slot) {
    m_dirty = 1;
    if (slot == -1) {
        for (auto& c : m_cursors) c.reset();
        return 1;
    }
    if (slot < 0 || slot >= kx::kFftCursorSlots) return 0;
    m_cursors[static_cast<std::size_t>(slot)].reset();
    return 1;
}

void CFftCursorExCtrl::ResetCursorPositions() {
    for (auto& c : m_cursors) {
        if (!c) continue;
        CWindowEx* window = c->Window();
        const int width = window != nullptr ? window->GetClientSize().cx : 0;
        // Also lifts a column of -1, as hidden markers have, to 0.
        c->m_column = std::clamp(c->m_column, 0, std::max(0, width - 1));
        c->m_columnChanged = c->m_movePending = c->m_clampPending = 1;
    }
}

CFftCursorEx* CFftCursorExCtrl::GetCursor(int slot) const {
    if (slot < 0 || slot >= kx::kFftCursorSlots) return nullptr;
    return m_cursors[static_cast<std::size_t>(slot)].get();
}

int CFftCursorExCtrl::GetPoint(int slot) const {
    CFftCursorEx* c = GetCursor(slot);
    return c != nullptr ? c->GetPoint() : -1;
}

// Clears the peak tables and the detector states of one trace, or of all four for -1. The cursors
// themselves stay. Call it before a new peak search, since the detector carries its phase and its
// last reported point from call to call.
void CFftCursorExCtrl::ResetCursors(int trace) {
    for (int t = 0; t < 4; ++t) {
        if (trace != -1 && trace != t) continue;
        m_peaks[static_cast<std::size_t>(t)].fill(kx::FftPeakEntry{});
        m_detector[static_cast<std::size_t>(t)] = Detector{};
    }
}

bool CFftCursorExCtrl::InSearchRange(int point) const {
    const int a = GetPoint(kx::kFftCursorSlotA);
    const int b = GetPoint(kx::kFftCursorSlotB);
    // With A left of B the search covers the points between them, both included. Otherwise it
    // covers the outside: A at 300 and B at 100 admit points up to 100 and from 300 on. If both
    // are on one point, or neither exists, nothing is excluded.
    if (a < b) return point >= a && point <= b;
    return point <= b || point >= a;
}

// Feed this the points of a curve in order, one call per point. Phase 2 follows the curve down to
// a low, phase 1 follows it up to a high, and phase 0 takes the first point. The output is an
// empty entry except on the call that confirms a peak, which comes some points after the peak
// itself.
void CFftCursorExCtrl::DetectPeak(kx::FftPeakEntry& out, int column, int point, int trace, double level) {
    out = kx::FftPeakEntry{};
    if (trace < 0 || trace > 3 || m_tab == nullptr) return;
    CFftEx* engine = m_tab->GetFftEngine();
    const stFftWorkData* w = engine != nullptr ? engine->GetWorkData() : nullptr;
    if (w == nullptr || !InSearchRange(point)) return;
    // An integer division: a filter value of 10 gives 2, and values from 0 to 3 give 0.
    const int threshold = w->setting.peakFilter[1] / 4;
    const int64_t distance = 2 * int64_t{w->setting.peakFilter[0]};
    Detector& d = m_detector[static_cast<std::size_t>(trace)];
    auto take = [&] {
        d.level = level;
        d.point = point;
        // Points 0 and 1 get no column, and ApplyPeakRecords hides the marker of an entry whose
        // column is -1.
        d.column = point > 1 ? column : -1;
    };
    switch (d.phase) {
        case 0:
            d.phase = 2;
            take();
            break;
        case 1:
            if (level >= d.level) {
                take();
            } else if (d.level - level >= threshold) {
                // Too close to the last reported peak, the high is dropped. With a filter value of
                // 10 the distance is 20: after a peak at point 100, one at 115 is skipped and one
                // at 120 is reported. A reported value of 0 means there was none yet.
                if (d.reported != 0 && std::abs(int64_t{d.point} - d.reported) < distance) {
                    d.phase = 2;
                    break;
                }
                out.level = d.level;
                out.point = d.point;
                out.column = d.column;
                // Uses the stored high, not the point passed in, which already lies on the falling
                // side. For the same reason take() may overwrite the stored values only after the
                // entry has been filled.
                const double f = kx::FftPointFrequency(w, d.point);
                out.frequency = IsFftTimeAxis(w->setting.axisX) ? (f > 0.0 ? 1.0 / f : 0.0) : f;
                out.state = 2;
                d.reported = d.point;
                d.phase = 2;
                take();
            }
            break;
        default:
            if (level <= d.level) {
                // Keeps moving the low downwards, so the rise is measured from the deepest point
                // so far. Ripples smaller than the threshold do not start a new high.
                take();
            } else if (level - d.level >= threshold) {
                d.phase = 1;
                take();
            }
            break;
    }
}

void CFftCursorExCtrl::AddPeak(int trace, const kx::FftPeakEntry& peak) {
    if (trace < 0 || trace > 3) return;
    kx::FftInsertPeak(m_peaks[static_cast<std::size_t>(trace)], peak);
}

const std::array<kx::FftPeakEntry, kx::kFftPeaksPerTrace>& CFftCursorExCtrl::GetPeaks(int trace) const {
    // The limit turns a trace number out of range into the nearest valid table, because a
    // reference has to be returned.
    return m_peaks[static_cast<std::size_t>(std::clamp(trace, 0, 3))];
}

void CFftCursorExCtrl::ApplyPeakRecords(int trace) {
    for (int t = 0; t < 4; ++t) {
        if (trace != -1 && trace != t) continue;
        for (int i = 0; i < kx::kFftPeaksPerTrace; ++i) {
            CFftCursorEx* marker = GetCursor(i);
            if (marker == nullptr) continue;
            const kx::FftPeakEntry& e = m_peaks[static_cast<std::size_t>(t)][static_cast<std::size_t>(i)];
            if (e.column == -1) {
                marker->m_state = 2;
                marker->m_requestedPoint = 0;
                if (marker->m_point == 0) marker->m_column = -1;
                continue;
            }
            marker->m_state = 1;
            marker->m_requestedPoint = e.point;
            // The column is taken over only if the marker has already settled on this point.
            // Otherwise the request stays open, and MoveCursorPair sets the column when it reaches
            // that point.
            if (std::max(0, e.point) == marker->m_point) marker->m_column = e.column;
        }
    }
}

// The way back from ApplyPeakRecords: marker states go into the table. An entry whose marker is
// hidden has its level, frequency, point and column overwritten with 32767.
void CFftCursorExCtrl::StorePeakStates(int trace) {
    if (trace < 0 || trace > 3) return;
    for (int i = 0; i < kx::kFftPeaksPerTrace; ++i) {
        CFftCursorEx* marker = GetCursor(i);
        if (marker == nullptr) continue;
        kx::FftPeakEntry& e = m_peaks[static_cast<std::size_t>(trace)][static_cast<std::size_t>(i)];
        e.state = marker->m_state;
        if (marker->m_state == 2) {
            e.level = e.frequency = 32767.0;
            e.point = e.column = 32767;
        }
    }
}

// Takes two points of the drawn curve as column and index, and places the cursors that belong to
// one of them. Calling it along the whole curve places both the cursors just moved and those that
// keep to their point after the picture changes.
void CFftCursorExCtrl::MoveCursorPair(int c1, int p1, int c2, int p2) {
    for (auto& c : m_cursors) {
        if (!c) continue;
        if (c1 == -1) {
            // A c1 of -1 means there is no earlier point yet. A request still undecided at -1 is
            // treated as point 0 here.
            if (std::max(0, c->m_requestedPoint) == p2) c->m_column = c2;
            continue;
        }
        if ((c->m_columnChanged != 0 || c->m_movePending != 0) && c->m_column >= std::min(c1, c2) &&
            c->m_column <= std::max(c1, c2)) {
            // Snaps to the nearer end, with a tie going to the first: between columns 100 and 110,
            // both 104 and 105 go to 100 and 106 goes to 110.
            const bool first = std::abs(c->m_column - c1) <= std::abs(c2 - c->m_column);
            c->m_column = first ? c1 : c2;
            c->m_requestedPoint = first ? p1 : p2;
            // The move is finished; the cursor now keeps to its requested point.
            c->m_movePending = 0;
            m_dirty = 1;
        }
        if (c->m_requestedPoint == p1)
            c->m_column = c1;
        else if (c->m_requestedPoint == p2)
            c->m_column = c2;
    }
}

void CFftCursorExCtrl::UpdateLevels() {
    CFftEx* engine = m_tab != nullptr ? m_tab->GetFftEngine() : nullptr;
    stFftWorkData* w = engine != nullptr ? engine->GetWorkData() : nullptr;
    if (w == nullptr || w->state == 2) return;
    const int t = std::clamp(w->currentTrace, 0, 3);
    const double low = w->yLow[t];
    const double high = w->yHigh[t];
    const int window = m_tab->GetDisplayWindow() >= 0 ? m_tab->GetDisplayWindow()
                                                      : (m_host != nullptr ? m_host->GetActiveWindow() : -1);
    CWindowEx* win = m_host != nullptr && window >= 0 ? m_host->GetFftWindow(window) : nullptr;
    const int height = win != nullptr ? win->GetClientSize().cy : 0;
    const bool timeData = w->setting.func == kx::kFftYT;
    // The same choice of curve as on the averaged display: the averaged one if a mode is in
    // effect, otherwise the instant one. The offset added below for trace kinds other than 1 is
    // the one ComputeOverallValue uses.
    const bool averaged = engine->EffectiveAveMode() != kx::kFftAveOff;
    const stFftTrace& tr = w->setting.trace[t];
    for (auto& c : m_cursors) {
        if (!c) continue;
        const int point = c->GetPoint();
        double v = 0.0;
        if (point >= 0) {
            if (timeData) {
                if (point < kx::kFftSampleCapacity)
                    v = w->input[t][0].samples[static_cast<std::size_t>(point)];
            } else if (point < kx::kFftOutputLines) {
                const auto& curve = averaged ? w->output[t].averaged : w->output[t].instant;
                v = curve[static_cast<std::size_t>(point)] +
                    (tr.DbKind() != 1 ? kx::kFftSoundPressureDb : 0.0);
            }
        }
        const double y = kx::FftValueRow(v, low, high, std::max(2, height));
        // The row from FftValueRow counts from the bottom, so it is turned over before zoom and
        // offset apply. Height 201, y 50, zoom 2 and offset -100 give (200 - 50) * 2 - 100 = 200.
        c->m_levelRow = ((height - 1) - y) * w->zoomY + w->posY;
        // An infinite or undefined value is labelled as 0.
        c->m_level = std::isfinite(v) ? v : 0.0;
        c->m_labelPoint = point >= 0 ? 1 : 0;
    }
}

void CFftCursorExCtrl::GetPadValues(int& q1, int& q2) const {
    CFftPeakFilter* pad = m_host != nullptr ? m_host->GetPeakFilter() : nullptr;
    q1 = pad != nullptr ? pad->GetValue1() : 0;
    q2 = pad != nullptr ? pad->GetValue2() : 0;
}

void CFftCursorExCtrl::ArmReaches(int q1, int q2, int& r1, int& r2) {
    // While the pad is held, the arms show the full filter values. After release they shrink from
    // draw to draw: with q1 20 the reach is 23 while held, then 20 - 2 + 3 = 21, and the factor
    // grows from 2 to 2.2 for the next step.
    if (m_padHover != 0 && m_buttonState != 0) {
        m_armFactor1 = q1 / 10.0;
        m_armFactor2 = q2 / 10.0;
        r1 = q1 + 3;
        r2 = q2 + 3;
        return;
    }
    const int a = std::max(0, q1 - static_cast<int>(std::trunc(m_armFactor1)));
    const int b = std::max(0, q2 - static_cast<int>(std::trunc(m_armFactor2)));
    r1 = a + 3;
    r2 = b + 3;
    if (a > 0 || b > 0) {
        // The factors are shared by all markers and grow with each marker drawn, until both arms
        // are gone. The cap keeps them within what the conversion to int above can hold.
        m_armFactor1 = std::min(m_armFactor1 * 1.1, 1e6);
        m_armFactor2 = std::min(m_armFactor2 * 1.1, 1e6);
    }
}

int CFftCursorExCtrl::Draw() {
    if (m_tab == nullptr) return 0;
    const int tabState = m_tab->GetSelectedTabState();
    if (tabState != 0 && tabState != -1) return 0;
    const bool light = m_host != nullptr && m_host->IsLightBackground();
    m_labelText = light ? kDark : kWhite;
    m_labelBack = light ? kWhite : kDark;
    CDataEx* hub = GetDataHub();
    if (hub != nullptr && m_hitRegion >= 0) m_buttonState = hub->GetHitRegion(m_hitRegion).state;
    const int window = m_tab->GetDisplayWindow();
    CWindowEx* win = m_host != nullptr && window >= 0 ? m_host->GetFftWindow(window) : nullptr;
    kx::ISurface* layer = win != nullptr ? win->GetLayer(m_cursorLayer) : nullptr;
    if (layer != nullptr) layer->FillRect(-1, 0, 0, 0, 0);

    // Has to come before the drawing: it settles each cursor's point and computes the level row
    // that the notches and markers are placed by.
    UpdateLevels();
    int result = 0;
    // Read once, because a hover found in the loop can change it. The hot cursor is left out of
    // the loop and drawn last, so it lies on top.
    const int hot = m_hotSlot;
    for (int s = 0; s < kx::kFftCursorSlots; ++s) {
        CFftCursorEx* c = GetCursor(s);
        if (c == nullptr || s == hot) continue;
        const int kind = c->DrawLabel(0);
        if (kind != 0) result = kind;
        // Once the mouse is over cursor B, the slots after it are skipped. Where A and B overlap,
        // A therefore cannot take the hover from B in the same round.
        if (s == kx::kFftCursorSlotB && kind != 0) break;
    }
    if (CFftCursorEx* c = GetCursor(hot)) {
        const int kind = c->DrawLabel(1);
        if (kind != 0) {
            result = kind;
            if (hub != nullptr && hub->m_nActiveWindowId == 12) hub->SetPointerMode(kind);
        }
    }
    // The markers above were drawn with the previous pad values; a drag handled here asks for a
    // redraw to show the new ones.
    DrawPad();
    return result;
}

void CFftCursorExCtrl::DrawPad() {
    CFftPeakFilter* pad = m_host != nullptr ? m_host->GetPeakFilter() : nullptr;
    CWindowEx* window = pad != nullptr ? pad->GetWindow() : nullptr;
    CDataEx* hub = GetDataHub();
    if (window == nullptr || window->GetShowState() != 1 || hub == nullptr) return;
    const kx::PointI at = window->GetScreenPos();
    const kx::SizeI size{window->GetWidth(), window->GetHeight()};
    const int mx = hub->m_ptMouse.x - at.x;
    const int my = hub->m_ptMouse.y - at.y;
    const bool inside = mx >= 0 && my >= 0 && mx < size.cx && my < size.cy;
    const int hit = hub->m_nHoverCursor;
    // The pad is entered when the mouse is free or already belongs to it. It is left only with the
    // button up, so a drag that slips over the edge continues.
    if (inside && (hit == 1 || hit == kx::kFftKindPeakPad || m_buttonState == 0)) {
        m_padHover = 1;
    } else if (!inside && m_buttonState == 0 && m_padHover != 0) {
        m_padHover = 0;
        // The pointer is reset only when no cursor is hot, as a hot cursor sets its own shape.
        if (m_hotSlot < 0) hub->SetPointerMode(1);
    }
    CBalloonHelp* tip = kx::GetBalloonHelp();
    if (m_padHover != 0 && tip != nullptr)
        tip->Show(L"Peak Filter", this, hub->m_ptMouse.x, hub->m_ptMouse.y);
    CButtonEx* set = window->GetButtonSet(window->GetCurrentSetSlot());
    if (m_padHover != 0 && m_buttonState == 1 && set != nullptr && size.cx > 0 && size.cy > 0) {
        const double across =
            static_cast<double>(std::max<int64_t>(1, set->GetScrollRange(kx::kFftPadButtonAcross)));
        const double down =
            static_cast<double>(std::max<int64_t>(1, set->GetScrollRange(kx::kFftPadButtonDown)));
        set->SetScrollValue(kx::kFftPadButtonAcross,
                            static_cast<int64_t>(std::clamp(mx, 0, size.cx) * across / size.cx));
        set->SetScrollValue(kx::kFftPadButtonDown,
                            static_cast<int64_t>(std::clamp(my, 0, size.cy) * down / size.cy));
        hub->SetPointerMode(kx::kFftKindPeakPad);
        if (m_tab != nullptr) m_tab->RequestScreensRedraw();
    }
    kx::ISurface* layer = window->GetLayer(pad->GetDrawLayer());
    if (layer != nullptr && set != nullptr) {
        layer->FillRect(-1, 0, 0, 0, 0);
        if (CTextEx* text = window->GetTextSet(window->GetCurrentSetSlot()))
            text->SetFirstLineText(L"   Peak Filter  ", 0, 0, -1);
        // Read again, because the drag block may not have run; at least 1, since it is a divisor
        // below.
        const double across =
            static_cast<double>(std::max<int64_t>(1, set->GetScrollRange(kx::kFftPadButtonAcross)));
        const double down =
            static_cast<double>(std::max<int64_t>(1, set->GetScrollRange(kx::kFftPadButtonDown)));
        // The reverse of the drag mapping: value 25 of 50 in a pad 200 wide is 100, less 2 gives
        // 98 as the centre of the dot.
        const int px = kx::FftToPixel(pad->GetValue1() * size.cx / across) - 2;
        const int py = kx::FftToPixel(pad->GetValue2() * size.cy / down) - 2;
        kx::PointI circle[16];
        for (int i = 0; i < 16; ++i) {
            const double a = i * 3.141592653589793 / 8;
            circle[i] = {px + kx::FftToPixel(std::lround(5 * std::cos(a))),
                         py + kx::FftToPixel(std::lround(5 * std::sin(a)))};
        }
        layer->DrawPolygon(circle, 16, kWhite, kWhite);
    }
    // Comes last, after a drag may have changed the scroll values. The early return at the top
    // skips it when the pad's window is not shown.
    pad->SyncValues(0);
}
