/*
 * Plots pairs of channels against each other as X-Y traces in four display windows, with a grid,
 * two measuring cursors and scale texts on surfaces of their own. Init adds the layers that Layer
 * looks up, so it comes before drawing. DrawWindow takes a logger's pending samples from a ring,
 * converts them, places them through Mapping and MapXyPoint and joins them to the last point kept
 * per window and pen. Positions, verniers and origin live in the logger's settings, where the
 * setters write them before asking the view to redraw. m_cursorInfo and m_countdown steer the
 * redraw and highlight of the scale texts.
 */
#include "waveform/XYWaveDrawEx2.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "commands/SlaveCommand.h"
#include "connections/CommandLayer.h"
#include "connections/ConnectionTypes.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/TmpFileServices.h"
#include "core/hub/DataEx.h"
#include "core/util/TextUtil.h"
#include "core/values/Value.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "tabs/model/TabEx.h"
#include "uikit/WindowEx.h"
#include "waveform/WaveGeometry.h"
#include "waveform/WaveInternal.h"
#include "waveform/WaveView.h"

using namespace kx;

namespace {

constexpr const wchar_t* kLayerNames[kXyLayers] = {
    L"XY Pen Screen", L"XY Cursor Screen", L"XY StretchLine Screen", L"XY Delta Screen", L"XY Scale Screen"};

// Splits the flat channel number into unit and channel and checks both against the record's real
// sizes. The result points into the settings record and is no copy: SetAxisPosition and
// SetAxisRange write through it. Null means no record or a number outside it, and callers then
// fall back to defaults or give up.
stChannelSetting* ChannelSettingOf(CSettingParam* settings, int flat) {
    if (!settings || !settings->GetRecord()) return nullptr;
    const stChannelPos pos = settings->ToUnitChannel(flat);
    stDeviceSetting& r = *settings->GetRecord();
    if (pos.unit < 0 || static_cast<size_t>(pos.unit) >= r.units.size()) return nullptr;
    stUnitSetting& unit = r.units[static_cast<size_t>(pos.unit)];
    if (pos.channel < 0 || static_cast<size_t>(pos.channel) >= unit.channels.size()) return nullptr;
    return &unit.channels[static_cast<size_t>(pos.channel)];
}

// A circle as a polygon of 24 corners (the surfaces have no ellipse); fill -1 leaves it open.
void DrawCircleOn(ISurface* surface, int cx, int cy, int radius, uint32_t pen, int64_t fill) {
    // fill is 64 bits wide so that -1 stays apart from all 32-bit colours; a cast to uint32_t
    // follows once it is known to be a colour.
    if (!surface || radius <= 0) return;
    PointI points[24];
    for (int i = 0; i < 24; ++i) {
        // Corners lie 15 degrees apart. With radius 5, i = 0 gives (cx + 5, cy) and i = 6 gives
        // (cx, cy + 5).
        const double a = i * 2.0 * 3.14159265358979323846 / 24.0;
        points[i] = {cx + static_cast<int>(std::lround(radius * std::cos(a))),
                     cy + static_cast<int>(std::lround(radius * std::sin(a)))};
    }
    if (fill >= 0) {
        surface->DrawPolygon(points, 24, static_cast<uint32_t>(fill), pen);
        return;
    }
    // The open form is drawn edge by edge; the modulo joins corner 23 back to corner 0.
    for (int i = 0; i < 24; ++i) {
        const PointI& a = points[i];
        const PointI& b = points[(i + 1) % 24];
        surface->DrawLine(a.x, a.y, b.x, b.y, 1, pen, 0);
    }
}

// Goes from logger slot to table entry to command layer to command, and gives null as soon as a
// link is absent or the layer is of another class. Callers take null as "no logger to talk to
// here" and do nothing or use a default.
CSlaveCommand* CommandOf(CMasterTable* table, int slot) {
    CSlaveTable* window = table ? table->GetSlaveTable(slot) : nullptr;
    auto* layer = window ? dynamic_cast<CCommandLayer*>(window->GetSlaveCommand()) : nullptr;
    return layer ? layer->Command() : nullptr;
}

}  // namespace

namespace kx {

// The value spanned by a number of pixels: a step covers 40 pixels at vernier 1000, and a larger
// vernier makes the same pixels span more. 400 pixels at vernier 1000 and step 2.0 give 1.0 * 400
// / 40 * 2.0 = 20; at vernier 500 they give 10.
double AxisExtentValue(int pixels, uint32_t vernier, double step) {
    // Zero pixels must stay zero: with the origin in the corner the negative side has no width and
    // must add nothing to the sum in MapXyPoint.
    if (pixels == 0) return 0.0;
    const double v = vernier / 1000.0 * pixels / 40.0 * step;
    // A zero or non-finite extent would make the later division useless, so a wide range with the
    // sign of the pixels stands in.
    if (v == 0.0 || !std::isfinite(v)) return pixels < 0 ? -5000.0 : 5000.0;
    return v;
}

// Turns a pair of engineering values into a window pixel. The extents of both sides of the origin
// add up to the value of the whole width or height. With width 400, centred, 5 on each side and no
// position shift, x = 2 lands at clientLeft + 200 + 400 * 2 / 10 = clientLeft + 280. Y runs the
// other way, so its value and position are subtracted.
PointI MapXyPoint(const stXyMapping& m, double x, double y) {
    const double xDen = m.xNegative + m.xPositive;
    const double yDen = m.yPositive + m.yNegative;
    // The origin itself: the middle of the client area when centred, else its left edge, moved by
    // the position in pixels.
    double px = m.clientLeft + m.positionX + (m.centred ? m.width / 2 : 0);
    if (xDen != 0.0) px += m.width * x / xDen;
    double py = m.clientTop + (m.centred ? m.height / 2 : m.height) - m.positionY;
    if (yDen != 0.0) py -= m.height * y / yDen;
    constexpr double kLimit = 536870912.0;  // 2^29: room for pens and offsets in 32 bits
    // Must come before the clamp, since std::clamp lets a NaN through and casting that to an
    // integer is undefined.
    if (!std::isfinite(px)) px = 0;
    if (!std::isfinite(py)) py = 0;
    return {static_cast<int32_t>(std::clamp(px, -kLimit, kLimit)),
            static_cast<int32_t>(std::clamp(py, -kLimit, kLimit))};
}

}  // namespace kx

// The point (-1, -1) means "no point yet" for a pen. DrawWindow tests for it, so no line starts
// from a position that was never drawn.
CXYWaveDrawEx2::CXYWaveDrawEx2(IWaveView* view) : m_view(view) {
    for (auto& window : m_last) window.fill(PointI{-1, -1});
}

// Reaches the frames through m_view, so the view must outlive this object.
CXYWaveDrawEx2::~CXYWaveDrawEx2() {
    ResizeLayers(-1);
}

// Turns -1 into the active window, which can itself be -1 when none is active; a Valid check has
// to follow. Methods that loop over the four windows, such as SetCursorInfoVisible, DrawGrid and
// ResetLastPoints, read -1 as all four instead, so callers that mean the active window must
// resolve it before calling them.
int CXYWaveDrawEx2::Resolve(int window) const {
    if (window == -1 && m_view) return m_view->GetActiveWindowIndex();
    return window;
}

CTabEx* CXYWaveDrawEx2::TabOf(int window) const {
    window = Resolve(window);
    return m_view && Valid(window) ? m_view->GetSelectedTab(window) : nullptr;
}

// Channels come in pairs, the even one for X and the odd one for Y. With current channel 5, -1
// gives 4 and kXyChannelOfY gives 5; with current channel 4 the results are the same. Other
// numbers pass unchanged.
int CXYWaveDrawEx2::ResolveChannel(const CTabEx& tab, int channel) const {
    if (channel == -1) return tab.GetCurrentChannel() & ~1;
    if (channel == kXyChannelOfY) return tab.GetCurrentChannel() | 1;
    return channel;
}

// The settings are those of the logger that the channel's slot names, so channels of one tab can
// lead to different settings.
CSettingParam* CXYWaveDrawEx2::SettingsOf(const CTabEx& tab, int channel) const {
    const CTabChannel* c = tab.GetChannel(channel);
    CMasterTable* table = m_view ? m_view->GetMasterTable() : nullptr;
    return c && table ? table->GetSettingParam(c->deviceSlot) : nullptr;
}

// The window is not resolved here, so -1 gives null. One table of slot numbers serves all four
// windows: the numbers stored by the latest Init are used for whichever frame is asked.
ISurface* CXYWaveDrawEx2::Layer(int window, int layer) const {
    CWindowEx* frame = m_view && Valid(window) ? m_view->GetXyFrame(window) : nullptr;
    const int slot = m_layers[static_cast<size_t>(layer)];
    return frame && slot >= 0 ? frame->GetLayer(slot) : nullptr;
}

// Made on first use and kept. While there are no graphics it gives null and the next call tries
// again.
const IFontObject* CXYWaveDrawEx2::Font() {
    if (!m_font && GetGraphics()) {
        stLogFont d;
        d.height = 13;
        d.faceName = L"Arial";
        m_font = GetGraphics()->CreateFontObject(d);
    }
    return m_font.get();
}

// ---------------------------------------------------------------- layers

void CXYWaveDrawEx2::Init(int window) {
    window = Resolve(window);
    CWindowEx* frame = m_view && Valid(window) ? m_view->GetXyFrame(window) : nullptr;
    if (!frame) return;
    // Old layers go first, or a second Init would pile new ones on top of them.
    ResizeLayers(window);
    SetCursorInfoVisible(1, window);
    frame->SetInnerMargins(14, 20, 20, 14);
    for (int i = 0; i < kXyLayers; ++i)
        m_layers[static_cast<size_t>(i)] =
            frame->AddLayer(kLayerNames[i], 1, 1, -1, frame->GetWidth(), frame->GetHeight());
    // The new layers hold no trace, so the pens must not continue from points drawn on the old
    // ones.
    ResetLastPoints(window, -1);
}

// Nothing is resized here: the layers are deleted, and Init is what adds new ones at the frame's
// present size. -1 stands for all four windows.
void CXYWaveDrawEx2::ResizeLayers(int window) {
    if (!m_view) return;
    for (int w = 0; w < 4; ++w) {
        if (window != -1 && w != window) continue;
        if (CWindowEx* frame = m_view->GetXyFrame(w)) frame->DeleteLayer(-1);
    }
}

// -1 stands for all windows or all pens. Afterwards the first valid sample of a pen sets its start
// point and draws no line.
void CXYWaveDrawEx2::ResetLastPoints(int window, int pen) {
    for (int w = 0; w < 4; ++w) {
        if (window != -1 && w != window) continue;
        for (int p = 0; p < kXyPens; ++p)
            if (pen == -1 || p == pen) m_last[static_cast<size_t>(w)][static_cast<size_t>(p)] = {-1, -1};
    }
}

PointI CXYWaveDrawEx2::GetLastPoint(int window, int pen) const {
    if (!Valid(window) || pen < 0 || pen >= kXyPens) return {-1, -1};
    return m_last[static_cast<size_t>(window)][static_cast<size_t>(pen)];
}

// Clears the live layer, and with alsoTrace 1 the lasting trace too. Here -1 means window 0,
// unlike in the methods that resolve it to the active one.
void CXYWaveDrawEx2::ClearPenScreen(int window, int alsoTrace) {
    if (window == -1) window = 0;
    CWindowEx* frame = m_view && Valid(window) ? m_view->GetXyFrame(window) : nullptr;
    if (!frame) return;
    auto fill = [&](ISurface* s) { ClearLayerToKey(*frame, s); };
    // Trace and last points go together: if the points stayed, the next batch would draw a line
    // from a trace that is gone.
    if (alsoTrace == 1) {
        fill(Layer(window, kXyPenLayer));
        ResetLastPoints(window, -1);
    }
    fill(Layer(window, kXyCursorLayer));
}

// ---------------------------------------------------------------- the plot step

bool CXYWaveDrawEx2::Mapping(int window, const CTabEx& tab, int pair, stXyMapping& out) {
    // m_view is used unchecked; DrawWindow, the caller, has tested it and the window number.
    CWindowEx* frame = m_view->GetXyFrame(window);
    if (!frame) return false;
    // The X channel's logger supplies the record for both channels of the pair; the Y channel
    // number is looked up in the same settings.
    CSettingParam* settings = SettingsOf(tab, 2 * pair);
    const CTabChannel* xc = tab.GetChannel(2 * pair);
    const CTabChannel* yc = tab.GetChannel(2 * pair + 1);
    if (!settings || !xc || !yc || !settings->GetRecord()) return false;
    const SizeI client = frame->GetClientSize();
    const PointI origin = frame->GetClientOrigin();
    out.clientLeft = origin.x;
    out.clientTop = origin.y;
    out.width = std::max(client.cx, 0);
    out.height = std::max(client.cy, 0);
    out.centred = settings->GetRecord()->xyOrigin == 1;
    const stChannelSetting* xs = ChannelSettingOf(settings, xc->channelNumber);
    const stChannelSetting* ys = ChannelSettingOf(settings, yc->channelNumber);
    out.positionX = xs ? xs->xyPositionA.Get() : 0.0;
    out.positionY = ys ? ys->xyPositionA.Get() : 0.0;
    // Without a channel setting the vernier is 1000, a factor of one.
    const uint32_t vx = xs ? xs->vernier.Get() : 1000;
    const uint32_t vy = ys ? ys->vernier.Get() : 1000;
    const double sx = GetAxisStep(window, 2 * pair);
    const double sy = GetAxisStep(window, 2 * pair + 1);
    // The positive side is the remainder, not a second half, so an odd size loses no pixel: a
    // centred width of 401 gives 200 and 201. With the origin in the corner the negative side is 0
    // and the positive side takes the whole size.
    const int xNeg = out.centred ? out.width / 2 : 0;
    const int xPos = out.centred ? out.width - out.width / 2 : out.width;
    const int yNeg = out.centred ? out.height / 2 : 0;
    const int yPos = out.centred ? out.height - out.height / 2 : out.height;
    out.xNegative = AxisExtentValue(xNeg, vx, sx);
    out.xPositive = AxisExtentValue(xPos, vx, sx);
    out.yNegative = AxisExtentValue(yNeg, vy, sy);
    out.yPositive = AxisExtentValue(yPos, vy, sy);
    return true;
}

// Draws the samples that arrived since the window's last frame. It returns without consuming them
// when the window is not in X-Y mode, the tab is stopped, or the current channel has no settings
// or command.
void CXYWaveDrawEx2::DrawWindow(CWindowEx* frame, int window) {
    window = Resolve(window);
    if (!m_view || !frame || !Valid(window) || frame->GetShowState() == 2) return;
    if (m_view->GetTabRunMode(window) != kWaveXy) return;
    CTabEx* tab = TabOf(window);
    CMasterTable* table = m_view->GetMasterTable();
    if (!tab || tab->xyStop == 1 || !table) return;
    const int current = tab->GetCurrentChannel() & ~1;
    CSettingParam* currentSettings = SettingsOf(*tab, current);
    if (!currentSettings || !CommandOf(table, tab->GetChannelDevice(current))) return;
    // The current pair sets the sampling index for the frame; pairs of loggers with another index
    // are left out below.
    const int sampling = currentSettings->GetSamplingIndex();
    // An odd last channel has no partner and is dropped, and at most four pairs are drawn: 7
    // channels give 3 pairs, 12 give 4.
    const int pairs = std::min(tab->GetChannelCount() & ~1, 8) / 2;
    if (pairs == 0) return;
    const int runMode = m_view->GetSelectedRecordState(window);
    // One ring and one sample count per logger slot, shared by the pens of that logger, so they
    // all draw the same batch.
    std::array<CDisplayRing, 50> rings;
    std::array<int, 50> newSamples{};
    bool first = true;
    const int currentPair = current / 2;
    for (int step = 1; step <= pairs; ++step) {
        // With current pair 1 of 3 the order is 2, 0, 1. Its line and circle thus end up on top of
        // the others.
        const int pair = (currentPair + step) % pairs;  // the current pen is drawn last
        const CTabChannel* xc = tab->GetChannel(2 * pair);
        const CTabChannel* yc = tab->GetChannel(2 * pair + 1);
        // Visibility is decided by the X channel alone.
        if (!xc || !yc || !xc->displayOn) continue;
        const int slot = xc->deviceSlot;
        // The slot indexes rings, newSamples and the read positions, so it is checked before it
        // touches them.
        if (slot < 0 || slot >= 50 || !table->GetSlaveTable(slot)) continue;
        CSettingParam* settings = table->GetSettingParam(slot);
        if (!settings || !settings->GetRecord() || pair >= 4) continue;
        const stXyPair& penRecord = settings->GetRecord()->xyPair[pair];
        if (penRecord.trace != 2 || settings->GetSamplingIndex() != sampling) continue;
        const int xClass = ItemClass(settings, xc->tmpFileItem);
        if (xClass < 1 || xClass > 3) continue;
        CDisplayRing& ring = rings[static_cast<size_t>(slot)];
        // Opened by the first pen that needs this logger; later pens find it open and reuse the
        // count taken here. Samples that arrive during the loop wait for the next frame.
        if (!ring.IsOpen()) {
            CSlaveTable* owner = table->GetSlaveTable(slot);
            ITmpFileCtrl* controller = IsGroupTabType(tab->GetTabType()) && xc->groupKey >= 0
                                           ? owner->GetTmpFileCtrlExGroup(xc->groupKey)
                                           : nullptr;
            // Tabs of a group kind prefer the file of the channel's group; when there is none, the
            // logger's controller 0 serves.
            if (!controller) controller = owner->GetTmpFileCtrl(0);
            // The read position is kept per window and logger, so two windows showing the same
            // logger do not take samples from each other.
            if (!ring.Open(dynamic_cast<CTmpFileCtrlEx*>(controller),
                           0,
                           &m_read[static_cast<size_t>(window)][static_cast<size_t>(slot)]))
                continue;
            newSamples[static_cast<size_t>(slot)] = ring.Pending();
        }
        const int n = newSamples[static_cast<size_t>(slot)];
        // No new samples leaves this pen's last picture standing, as the clearing below has not
        // run for it.
        if (n == 0) continue;
        stXyMapping map;
        if (!Mapping(window, *tab, pair, map)) continue;
        // Cleared once per frame, before the first pen that has something to draw. Doing it for
        // each pen would wipe the pens drawn before it, and doing it earlier would blank the live
        // trace in frames without samples.
        if (first) {
            first = false;
            ClearPenScreen(window, 0);
            // A replay can ask for a fresh trace. The request waits while the tab is on hold, and
            // is reset once served so that the next frame keeps what it draws.
            if ((runMode == kRunPcFileReplay || runMode == kRunDeviceReplay) && tab->clearTraceRequest == 1 &&
                tab->hold == 0) {
                ClearPenScreen(window, 1);
                tab->clearTraceRequest = 0;
                ResetLastPoints(window, -1);
            }
        }
        ISurface* live = Layer(window, kXyCursorLayer);
        ISurface* trace = Layer(window, kXyPenLayer);
        const stAxisRecord& ax = tab->axes[static_cast<size_t>(2 * pair)];
        const stAxisRecord& ay = tab->axes[static_cast<size_t>(2 * pair + 1)];
        // Axis records never set (length 0) are the whole client area, as a reset of the axes makes them.
        const int xLength = ax.length > 0 ? ax.length : map.width;
        const int yLength = ay.length > 0 ? ay.length : map.height;
        // The axis records cut the plot to a part of the client area. With clientLeft 14, start 50
        // and length 200, X is drawn from 14 + 50 = 64 to 264.
        const RectI clip{map.clientLeft + ax.start,
                         map.clientTop + ay.start,
                         map.clientLeft + ax.start + xLength,
                         map.clientTop + ay.start + yLength};
        if (live) live->SetClipRect(&clip);
        if (trace) trace->SetClipRect(&clip);
        const uint32_t colour = Rgb(penRecord.color.red, penRecord.color.green, penRecord.color.blue);
        const bool penDown = settings->GetRecord()->xyPenDown == 1;
        stValue converter(settings);
        // A calculated channel of the pair gives its computed value in its definition's units.
        const IChannelStatistics* calcX = CalcStatisticsOf(table, *tab, *xc, settings);
        // The pair's X logger settings are used for the Y channel as well.
        const IChannelStatistics* calcY = CalcStatisticsOf(table, *tab, *yc, settings);
        const stCalcChannel* defX = calcX ? xc->GetCalcChannelRecord(settings) : nullptr;
        const stCalcChannel* defY = calcY ? yc->GetCalcChannelRecord(settings) : nullptr;
        // Fails when there is no definition, the calculation gives no value or the scaling refuses
        // it; the sample is then skipped.
        auto computed = [&](const CTabChannel& c,
                            const IChannelStatistics& calc,
                            const stCalcChannel* d,
                            const int32_t* row,
                            double& v) {
            int32_t value = kRawNoValue;
            return d && calc.ComputeCalcChannel(c.calcIndex, row, value) &&
                   CalcEngineering(d->scaling.decimals, value, v);
        };
        // Reserved raw codes stand for states and not for measurements, so they must not reach the
        // conversion.
        auto measured = [&](const CTabChannel& c, int32_t raw, double& v) {
            if (IsAnyReservedForm(raw)) return false;
            converter.ToEngineering(c.channelNumber, raw, v, 1, 0);
            return true;
        };
        // A reference, so the end point of this batch is kept for the next frame and the trace
        // goes on without a gap.
        PointI& last = m_last[static_cast<size_t>(window)][static_cast<size_t>(pair)];
        for (int i = 0; i < n; ++i) {
            const int32_t* row = ring.First(i);
            // The X item is forced into the row, while a Y item outside the row reads as raw 0.
            // Both keep the access within the ring's stride.
            const int32_t rawX = row[std::clamp(xc->tmpFileItem, 0, ring.Stride() - 1)];
            const int32_t rawY =
                yc->tmpFileItem >= 0 && yc->tmpFileItem < ring.Stride() ? row[yc->tmpFileItem] : 0;
            double x = 0, y = 0;
            // One calculated channel is enough to take this path; the other may still be a
            // measured one. A skipped sample leaves last untouched, so the next valid sample is
            // joined straight across the gap.
            if (calcX || calcY) {
                if (!(calcX ? computed(*xc, *calcX, defX, row, x) : measured(*xc, rawX, x))) continue;
                if (!(calcY ? computed(*yc, *calcY, defY, row, y) : measured(*yc, rawY, y))) continue;
            } else {
                if (IsReserved32(rawX) || IsReserved32(rawY) || IsAnyReservedForm(rawX) ||
                    IsAnyReservedForm(rawY))
                    continue;
                converter.ToEngineering(xc->channelNumber, rawX, x, 1, 0);
                converter.ToEngineering(yc->channelNumber, rawY, y, 1, 0);
            }
            const PointI point = MapXyPoint(map, x, y);
            // The first valid sample of a pen has nothing to join to and just becomes the start
            // point.
            if (last.x != -1 || last.y != -1) {
                // In free run and demo play the batch goes to the live layer, which is cleared
                // with the next batch.
                if ((runMode == kRunFreeRun || runMode == kRunDemoPlay) && live) {
                    // Newer samples are drawn thicker. With n = 100, i up to 39 gives width 1, i =
                    // 40 gives 2 and i = 99 gives 4. With the pen up the colour also changes along
                    // the batch.
                    const int width = 5 * i / n;
                    const uint32_t c = penDown ? colour : BlendColor(n, i, 0, colour);
                    live->DrawLine(last.x, last.y, point.x, point.y, std::max(width, 1), c, 0);
                }
                // The lasting trace is written while recording or replaying, and in the other
                // modes when the pen is down. In free run with the pen down both layers get the
                // line.
                if ((runMode == kRunRecording || runMode == kRunPcFileReplay || runMode == kRunDeviceReplay ||
                     penDown) &&
                    trace)
                    trace->DrawLine(last.x, last.y, point.x, point.y, 1, colour, 0);
            }
            last = point;
        }
        // Clipping is lifted before the circle, which marks the pen head and may lie outside the
        // axis area, and before other code draws on these layers.
        if (live) live->SetClipRect(nullptr);
        if (trace) trace->SetClipRect(nullptr);
        if (!IsRequestTabType(tab->GetTabType()) && live && (last.x != -1 || last.y != -1))
            DrawCircleOn(live, last.x, last.y, pair == currentPair ? 5 : 3, 0xFFFFFF, colour);
    }
    // The cursors and their values are refreshed even when no pen had samples.
    DrawScaleScreen(window, 0);
    // Every ring the frame read moves on past what it drew, so no pen draws a batch twice.
    for (size_t s = 0; s < rings.size(); ++s)
        if (rings[s].IsOpen()) rings[s].Consume(newSamples[s]);
    // Comes after the last drawing step, so the frame is shown complete.
    frame->RaiseRedraw();
}

// ---------------------------------------------------------------- grid, cursors, information

void CXYWaveDrawEx2::DrawGrid(int window) {
    // Draws just the open windows whose m_cursorInfo is not 0. Callers such as ResetAxes and
    // SetOrigin therefore call SetCursorInfoVisible first.
    for (int w = 0; w < 4; ++w) {
        if (window != -1 && w != window) continue;
        CWindowEx* frame = m_view ? m_view->GetXyFrame(w) : nullptr;
        CTabEx* tab = TabOf(w);
        if (!frame || !m_cursorInfo[static_cast<size_t>(w)] || !m_view->IsWindowOpen(w)) continue;
        // The grid lies on the frame's content surface, behind its layers.
        ISurface* grid = frame->GetContentSurface();
        if (!grid) continue;
        const bool white = m_view->IsPrintingWhite();
        grid->FillRect(white ? 0xFFFFFF : 0x000000, 0, 0, 0, 0);
        const int width = grid->GetWidth(), height = grid->GetHeight();
        const bool centre = tab && IsOriginCenter(w, -1);
        const int ox = centre ? width / 2 : 0;
        // The last pixel row is height - 1; an axis at height would fall outside the surface.
        const int oy = centre ? height / 2 : height - 1;
        const uint32_t solid = white ? Rgb(190, 190, 190) : Rgb(65, 65, 65);
        CDataEx* hub = GetDataEx();
        const uint32_t dotted = hub ? hub->GetCodeColor(-14) : Rgb(40, 40, 40);
        // Walks outwards from the origin in both directions, so the grid lines up with the axes
        // wherever the origin is. Going up to the larger side covers both origins, and the range
        // tests drop lines that fall outside. Each solid line has a dotted one 20 pixels further
        // out.
        for (int d = 0; d <= std::max(width, height); d += kGridPitch) {
            for (int sign : {-1, 1}) {
                const int x = ox + sign * d, y = oy + sign * d;
                if (x >= 0 && x < width) grid->DrawLine(x, 0, x, height, 1, solid, 0);
                if (y >= 0 && y < height) grid->DrawLine(0, y, width, y, 1, solid, 0);
                const int hx = ox + sign * (d + 20), hy = oy + sign * (d + 20);
                if (hx >= 0 && hx < width) grid->DrawLine(hx, 0, hx, height, 1, dotted, 2);
                if (hy >= 0 && hy < height) grid->DrawLine(0, hy, width, hy, 1, dotted, 2);
            }
        }
        // The axes come last because the loop has already drawn plain grid lines at the origin
        // with d = 0.
        const uint32_t axis = white ? Rgb(113, 113, 113) : Rgb(142, 142, 142);
        grid->DrawLine(ox, 0, ox, height, 1, axis, 0);
        grid->DrawLine(0, oy, width, oy, 1, axis, 0);
    }
}

// Gives a cursor in window coordinates. Until one is set, the two stand at 30 and 70 percent: a
// client of 400 by 200 puts cursor 0 at (120, 60) and cursor 1 at (280, 140) from the client
// origin. An unknown window or cursor gives (0, 0).
PointI CXYWaveDrawEx2::GetCursorPoint(int window, int cursor) {
    window = Resolve(window);
    CWindowEx* frame = m_view && Valid(window) ? m_view->GetXyFrame(window) : nullptr;
    if (!frame || cursor < 0 || cursor > 1) return {0, 0};
    const SizeI client = frame->GetClientSize();
    const PointI origin = frame->GetClientOrigin();
    PointI p;
    if (m_cursorsSet[static_cast<size_t>(window)]) {
        p = m_cursors[static_cast<size_t>(window)][static_cast<size_t>(cursor)];
    } else {
        const int percent = cursor == 0 ? 30 : 70;
        p = {origin.x + client.cx * percent / 100, origin.y + client.cy * percent / 100};
    }
    // A cursor stays inside the client area.
    p.x = std::clamp(p.x, origin.x, origin.x + std::max(client.cx - 1, 0));
    // The limit applies to the returned copy. The stored point is kept, so a cursor comes back to
    // its place when a shrunken window grows again.
    p.y = std::clamp(p.y, origin.y, origin.y + std::max(client.cy - 1, 0));
    return p;
}

// The point is stored as given; GetCursorPoint limits it when it is read.
void CXYWaveDrawEx2::SetCursorPoint(int window, int cursor, PointI point) {
    window = Resolve(window);
    if (!Valid(window) || cursor < 0 || cursor > 1) return;
    // One flag covers both cursors. Setting the first one therefore fixes the default place of the
    // other too, which would otherwise be read from a point that was never stored.
    if (!m_cursorsSet[static_cast<size_t>(window)]) {
        m_cursors[static_cast<size_t>(window)][0] = GetCursorPoint(window, 0);
        m_cursors[static_cast<size_t>(window)][1] = GetCursorPoint(window, 1);
        m_cursorsSet[static_cast<size_t>(window)] = true;
    }
    m_cursors[static_cast<size_t>(window)][static_cast<size_t>(cursor)] = point;
}

// The value of a distance in pixels along an axis, as signed text with the user's decimal mark. It
// follows the rule of AxisExtentValue but keeps a zero as zero: 80 pixels at vernier 500 and step
// 2.0 give 0.5 * 80 / 40 * 2.0 = +2.
std::wstring CXYWaveDrawEx2::FormatAxisValue(int window, int channel, int pixels) {
    CTabEx* tab = TabOf(window);
    if (!tab) return L"";
    channel = ResolveChannel(*tab, channel);
    CSettingParam* settings = SettingsOf(*tab, channel);
    const CTabChannel* c = tab->GetChannel(channel);
    const stChannelSetting* cs = c ? ChannelSettingOf(settings, c->channelNumber) : nullptr;
    const uint32_t vernier = cs ? cs->vernier.Get() : 1000;
    const double value = vernier / 1000.0 * pixels / 40.0 * GetAxisStep(window, channel);
    int decimals = 2;
    if (settings && c) {
        std::wstring sample;
        FormatChannelValueText(settings, c->channelNumber, 0, sample);
        const size_t dot = sample.find_first_of(L".,");
        decimals = dot == std::wstring::npos ? 0 : static_cast<int>(sample.size() - dot - 1);
        while (decimals > 0 && !std::iswdigit(sample[sample.size() - 1])) --decimals;
    }
    // Bounds the text length, and with it what the fixed buffer must hold.
    decimals = std::clamp(decimals, 0, 4);
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%+.*f", decimals, value);
    std::wstring text = buffer;
    CDataEx* hub = GetDataEx();
    if (hub && hub->GetWorkerSettings().DecimalMark == 2) std::replace(text.begin(), text.end(), L'.', L',');
    return text;
}

// Redraws the two cursors, the lines between them and their values. With flag 1 it also starts the
// highlight countdown; the timer handler passes 0, or the countdown would start over at its own
// end.
void CXYWaveDrawEx2::DrawScaleScreen(int window, int flag) {
    window = Resolve(window);
    CWindowEx* frame = m_view && Valid(window) ? m_view->GetXyFrame(window) : nullptr;
    ISurface* layer = Layer(window, kXyDeltaLayer);
    CTabEx* tab = TabOf(window);
    if (!frame || !layer || !tab) return;
    ClearLayerToKey(*frame, layer);
    const bool white = m_view->IsPrintingWhite();
    const uint32_t line = white ? 0x000000 : 0xFFFFFF;
    const uint32_t outline = white ? 0xFFFFFF : 0x000000;
    const uint32_t marker = m_countdown[static_cast<size_t>(window)] > 0 ? line : Rgb(80, 80, 80);
    PointI a = GetCursorPoint(window, 0), b = GetCursorPoint(window, 1);
    // With equal x, a counts as the right one and b as the left, so the two references still name
    // different cursors.
    const PointI& right = a.x >= b.x ? a : b;
    const PointI& left = a.x >= b.x ? b : a;
    // A 3 pixel line in the contrasting colour lies under the 1 pixel line, so it stays visible
    // over traces of any colour.
    auto stroke = [&](int x1, int y1, int x2, int y2) {
        layer->DrawLine(x1, y1, x2, y2, 3, outline, 0);
        layer->DrawLine(x1, y1, x2, y2, 1, line, 0);
    };
    // The two lines form the legs of a right angle. With a = (300, 50) and b = (100, 200) the
    // vertical runs at x = 300 from 50 to 200, the horizontal at y = 200 from 100 to 300, and they
    // meet at (300, 200), where the small square is drawn below.
    stroke(right.x, std::min(a.y, b.y), right.x, std::max(a.y, b.y));
    stroke(std::min(a.x, b.x), left.y, std::max(a.x, b.x), left.y);
    for (const PointI& p : {a, b}) {
        stroke(p.x - 20, p.y, p.x + 20, p.y);
        stroke(p.x, p.y - 20, p.x, p.y + 20);
    }
    layer->DrawRect(right.x - 2, left.y - 2, right.x + 3, left.y + 3, 1, marker, outline);
    // Labels: the values of both points and their differences.
    const PointI origin = frame->GetClientOrigin();
    const SizeI client = frame->GetClientSize();
    const bool centre = IsOriginCenter(window, -1);
    const int ox = origin.x + (centre ? client.cx / 2 : 0);
    const int oy = origin.y + (centre ? client.cy / 2 : client.cy);
    CFontSelection font(layer, Font());
    layer->SetBackgroundMode(kBkTransparent);
    layer->SetTextColour(line);
    auto label = [&](const PointI& p, const std::wstring& first, const std::wstring& second) {
        const SizeI size = layer->MeasureText(first);
        int x = p.x + 8;
        // A label that would cross the right edge moves to the left of its cursor.
        if (x + size.cx > origin.x + client.cx) x = p.x - size.cx - 16;
        int y = p.y + size.cy + 4;
        // In the lower half the two text rows go above the cursor: starting two row heights up,
        // they end at the cursor line.
        if (p.y > origin.y + client.cy / 2) y = p.y - 2 * size.cy;
        if (x > origin.x + client.cx - 158) y = std::max(y, 80);
        layer->TextOutAt(x, y, first);
        layer->TextOutAt(x, y + size.cy, second);
    };
    // Values are distances from the origin, X to the right and Y upwards, hence the swapped order
    // for Y. A cursor 80 pixels right of the origin and 40 above it gives 80 and 40.
    for (const PointI& p : {a, b})
        label(p,
              L"X:" + FormatAxisValue(window, -1, p.x - ox),
              L"Y:" + FormatAxisValue(window, kXyChannelOfY, oy - p.y));
    const std::wstring dx = FormatAxisValue(window, -1, std::abs(a.x - b.x));
    const std::wstring dy = FormatAxisValue(window, kXyChannelOfY, std::abs(a.y - b.y));
    layer->TextOutAt(origin.x + 4, origin.y + 4, m_view->GetViewText(1630) + dx);
    layer->TextOutAt(origin.x + 4, origin.y + 4 + layer->MeasureText(dx).cy, m_view->GetViewText(1631) + dy);
    if (flag == 1) StartCursorInfoTimer(window);
}

// Writes the division value and range of both axes and marks the origin. It runs just while
// m_cursorInfo is set and clears it at the end, so a second direct call does nothing until the
// flag is set again.
void CXYWaveDrawEx2::DrawCursorScreen(int window) {
    window = Resolve(window);
    CWindowEx* frame = m_view && Valid(window) ? m_view->GetXyFrame(window) : nullptr;
    ISurface* layer = Layer(window, kXyScaleLayer);
    CTabEx* tab = TabOf(window);
    if (!frame || !layer || !tab || !m_cursorInfo[static_cast<size_t>(window)] ||
        !m_view->IsWindowOpen(window) || !frame->GetContentSurface())
        return;
    ClearLayerToKey(*frame, layer);
    const PointI origin = frame->GetClientOrigin();
    const SizeI client = frame->GetClientSize();
    CMasterTable* table = m_view->GetMasterTable();
    auto line = [&](int channel, const wchar_t* axis) {
        channel = ResolveChannel(*tab, channel);
        const CTabChannel* c = tab->GetChannel(channel);
        std::wstring text;
        CSlaveCommand* command = c ? CommandOf(table, c->deviceSlot) : nullptr;
        if (command) command->FormatDivisionValue(text, kKindAnalog, c->channelNumber);
        // In a narrow window the text is cut at its first space; a text without one stays whole.
        if (client.cx < 190) text = text.substr(0, text.find(L' '));
        // The range is in thousandths: 1000 shows as 100.0%, 2500 as 250.0%.
        const double percent = GetAxisRange(window, -1, channel) / 10.0;
        wchar_t buffer[128];
        std::swprintf(buffer, 128, L"%ls%ls[%3.1lf%%]", axis, text.c_str(), percent);
        return std::wstring(buffer);
    };
    CFontSelection font(layer, Font());
    layer->SetBackgroundMode(kBkTransparent);
    // More than 1, not more than 0: the timer redraws this text when the count reaches 1, and by
    // then it must come out grey.
    const bool highlight = m_countdown[static_cast<size_t>(window)] > 1;
    const uint32_t contrast = m_view->IsPrintingWhite() ? 0x000000 : 0xFFFFFF;
    layer->SetTextColour(highlight ? contrast : Rgb(128, 128, 128));
    layer->TextOutAt(origin.x + 4, origin.y + client.cy - 40, line(-1, L"X:"));
    layer->TextOutAt(origin.x + 4, origin.y + client.cy - 24, line(kXyChannelOfY, L"Y:"));
    const bool centre = IsOriginCenter(window, -1);
    const int ox = origin.x + (centre ? client.cx / 2 : 0);
    const int oy = origin.y + (centre ? client.cy / 2 : client.cy - 1);
    const uint32_t ring = highlight ? contrast : Rgb(128, 128, 128);
    DrawCircleOn(layer, ox, oy, 8, ring, -1);
    DrawCircleOn(layer, ox, oy, 2, ring, -1);
    layer->TextOutAt(ox + 4, oy + 4, L"0");
    // Uses up the request; SetCursorInfoVisible sets the flag again after its call, so that
    // DrawGrid still finds it set.
    m_cursorInfo[static_cast<size_t>(window)] = 0;
}

// ---------------------------------------------------------------- commands

void CXYWaveDrawEx2::ResetAxes(int window) {
    for (int w = 0; w < 4; ++w) {
        if (window != -1 && w != window) continue;
        CWindowEx* frame = m_view ? m_view->GetXyFrame(w) : nullptr;
        CTabEx* tab = TabOf(w);
        if (!frame || !tab) continue;
        // Sets the flag without which DrawGrid would skip this window.
        SetCursorInfoVisible(1, w);
        DrawGrid(w);
        const SizeI client = frame->GetClientSize();
        for (int i = 0; i < kTabXyRecords; ++i)
            tab->axes[static_cast<size_t>(i)] = {0, i % 2 == 0 ? client.cx : client.cy};
    }
}

// Puts back the cursors saved in the tab. Without a valid saved pair the present ones stay.
void CXYWaveDrawEx2::RestoreCursorButtons(int window) {
    window = Resolve(window);
    CTabEx* tab = TabOf(window);
    if (!tab || !tab->savedCursorValid) return;
    SetCursorPoint(window, 0, {tab->savedCursorButtons[0][0], tab->savedCursorButtons[0][1]});
    SetCursorPoint(window, 1, {tab->savedCursorButtons[1][0], tab->savedCursorButtons[1][1]});
}

// The position in whole pixels, its fraction cut off; 0 when there is no tab or channel setting.
int CXYWaveDrawEx2::GetAxisPosition(int window, int tabIndex, int channel) {
    (void)tabIndex;
    CTabEx* tab = TabOf(window);
    if (!tab) return 0;
    channel = ResolveChannel(*tab, channel);
    const CTabChannel* c = tab->GetChannel(channel);
    const stChannelSetting* cs = c ? ChannelSettingOf(SettingsOf(*tab, channel), c->channelNumber) : nullptr;
    return cs ? static_cast<int>(cs->xyPositionA.Get()) : 0;
}

// Stores the offset in pixels that Mapping adds to the origin, then refreshes the display. Nothing
// happens when the channel has no setting.
void CXYWaveDrawEx2::SetAxisPosition(int value, int window, int tabIndex, int channel) {
    (void)tabIndex;
    window = Resolve(window);
    CTabEx* tab = TabOf(window);
    if (!tab) return;
    channel = ResolveChannel(*tab, channel);
    const CTabChannel* c = tab->GetChannel(channel);
    stChannelSetting* cs = c ? ChannelSettingOf(SettingsOf(*tab, channel), c->channelNumber) : nullptr;
    if (!cs) return;
    cs->xyPositionA.Set(value);
    // Starting the countdown first matters: DrawCursorScreen, called through the next line, picks
    // its colour from it.
    StartCursorInfoTimer(-1);
    SetCursorInfoVisible(1, window);
    // All windows are asked, since the value sits in the logger's settings and another window may
    // show the same channel.
    m_view->RequestRedrawCurrentTab(-1);
    m_view->RequestRescaleCurrentTab(-1);
}

void CXYWaveDrawEx2::MoveXPosition(int pixels, int window) {
    if (pixels == 0) return;
    SetAxisPosition(GetAxisPosition(window, -1, -1) + pixels, window, -1, -1);
}

// Pixels count downwards but a larger Y position lifts the trace, hence the minus. A move of 10
// down takes position 5 to -5.
void CXYWaveDrawEx2::MoveYPosition(int pixels, int window) {
    if (pixels == 0) return;
    SetAxisPosition(GetAxisPosition(window, -1, kXyChannelOfY) - pixels, window, -1, kXyChannelOfY);
}

// Axis 0 is X, other values are Y; the step is one pixel.
void CXYWaveDrawEx2::StepPosition(int axis, int up, int window) {
    const int channel = axis == 0 ? -1 : kXyChannelOfY;
    SetAxisPosition(GetAxisPosition(window, -1, channel) + (up ? 1 : -1), window, -1, channel);
}

void CXYWaveDrawEx2::ResetPositions(int window) {
    SetAxisPosition(0, window, -1, -1);
    SetAxisPosition(0, window, -1, kXyChannelOfY);
}

// The vernier in thousandths, limited to 5000 at the top. Without a tab, channel, command or
// setting it is 1000, which shows as 100%.
int CXYWaveDrawEx2::GetAxisRange(int window, int tabIndex, int channel) {
    (void)tabIndex;
    CTabEx* tab = TabOf(window);
    if (!tab) return 1000;
    channel = ResolveChannel(*tab, channel);
    const CTabChannel* c = tab->GetChannel(channel);
    CMasterTable* table = m_view ? m_view->GetMasterTable() : nullptr;
    if (!c || !CommandOf(table, c->deviceSlot)) return 1000;
    const stChannelSetting* cs = ChannelSettingOf(SettingsOf(*tab, channel), c->channelNumber);
    const uint32_t v = cs ? cs->vernier.Get() : 1000;
    return v > 5000 ? 5000 : static_cast<int>(v);
}

void CXYWaveDrawEx2::SetAxisRange(int value, int window, int channel) {
    window = Resolve(window);
    CTabEx* tab = TabOf(window);
    if (!tab) return;
    channel = ResolveChannel(*tab, channel);
    const CTabChannel* c = tab->GetChannel(channel);
    stChannelSetting* cs = c ? ChannelSettingOf(SettingsOf(*tab, channel), c->channelNumber) : nullptr;
    if (!cs) return;
    // Keeps the range between 10% and 500%. The lower limit also keeps the extent in
    // AxisExtentValue from becoming 0 through the vernier.
    cs->vernier.Set(static_cast<uint32_t>(std::clamp(value, 100, 5000)));
    m_view->RequestRedrawCurrentTab(-1);
    m_view->RequestRescaleCurrentTab(-1);
    SetCursorInfoVisible(1, window);
    // The cursor labels depend on the vernier, so they are written anew with the stored value.
    DrawScaleScreen(window, 0);
}

// The step is left to the logger's command; afterwards the scale texts and cursor values are drawn
// again, as both depend on the range.
void CXYWaveDrawEx2::RangeUpAt(int window, int channel) {
    CTabEx* tab = TabOf(window);
    if (!tab) return;
    channel = ResolveChannel(*tab, channel);
    const CTabChannel* c = tab->GetChannel(channel);
    CSlaveCommand* command = c ? CommandOf(m_view->GetMasterTable(), c->deviceSlot) : nullptr;
    if (!command) return;
    command->StepRangeUp(kKindAnalog, c->channelNumber);
    // Resolved here because SetCursorInfoVisible would take -1 as all four windows.
    // DrawScaleScreen resolves it by itself.
    SetCursorInfoVisible(1, Resolve(window));
    DrawScaleScreen(window, 0);
}

void CXYWaveDrawEx2::RangeDownAt(int window, int channel) {
    CTabEx* tab = TabOf(window);
    if (!tab) return;
    channel = ResolveChannel(*tab, channel);
    const CTabChannel* c = tab->GetChannel(channel);
    CSlaveCommand* command = c ? CommandOf(m_view->GetMasterTable(), c->deviceSlot) : nullptr;
    if (!command) return;
    command->StepRangeDown(kKindAnalog, c->channelNumber);
    SetCursorInfoVisible(1, Resolve(window));
    DrawScaleScreen(window, 0);
}

void CXYWaveDrawEx2::StepRangeSpan(int axis, int up, int window) {
    const int channel = axis == 0 ? -1 : kXyChannelOfY;
    if (up)
        RangeUpAt(window, channel);
    else
        RangeDownAt(window, channel);
}

// Origin 1 is the centre; other values are stored as 2, the lower left corner. The positions go
// back to 0 first, as they are offsets from the old origin.
void CXYWaveDrawEx2::SetOrigin(int origin, int window) {
    window = Resolve(window);
    CTabEx* tab = TabOf(window);
    if (!tab) return;
    ResetPositions(window);
    CSettingParam* settings = SettingsOf(*tab, tab->GetCurrentChannel() & ~1);
    if (settings && settings->GetRecord()) settings->GetRecord()->xyOrigin = origin == 1 ? 1 : 2;
    m_view->RequestRedrawCurrentTab(-1);
    m_view->RequestRescaleCurrentTab(-1);
    StartCursorInfoTimer(-1);
    SetCursorInfoVisible(1, window);
    // Comes after SetCursorInfoVisible, which sets the flag DrawGrid asks for. The grid has to be
    // redrawn because its axes pass through the origin.
    DrawGrid(-1);
}

// Answers from the logger of the current pair; without a tab or record the origin counts as the
// corner.
bool CXYWaveDrawEx2::IsOriginCenter(int window, int tabIndex) {
    (void)tabIndex;
    CTabEx* tab = TabOf(window);
    if (!tab) return false;
    CSettingParam* settings = SettingsOf(*tab, tab->GetCurrentChannel() & ~1);
    return settings && settings->GetRecord() && settings->GetRecord()->xyOrigin == 1;
}

// Stores the value and, for 1, draws the scale texts at once. The flag is set a second time
// because DrawCursorScreen clears it when it has drawn.
void CXYWaveDrawEx2::SetCursorInfoVisible(int value, int window) {
    for (int w = 0; w < 4; ++w) {
        if (window != -1 && w != window) continue;
        m_cursorInfo[static_cast<size_t>(w)] = value;
        if (value == 1) {
            DrawCursorScreen(w);
            m_cursorInfo[static_cast<size_t>(w)] = 1;
        }
    }
}

// Restarts the highlight. The count is set for closed windows too, but the timer runs just for
// open ones whose tab, if there is one, is of the X-Y kind.
void CXYWaveDrawEx2::StartCursorInfoTimer(int window) {
    for (int w = 0; w < 4; ++w) {
        if (window != -1 && w != window) continue;
        m_countdown[static_cast<size_t>(w)] = kCursorInfoTicks;
        if (!m_view || !m_view->IsWindowOpen(w)) continue;
        CTabEx* tab = TabOf(w);
        if (tab && tab->GetWaveKind() != kWaveXy) continue;
        m_view->SetViewTimer(200 + w, 100);
        m_cursorInfo[static_cast<size_t>(w)] = 1;
    }
}

// Ends the highlight without drawing. The view's timer is not stopped here; its next tick finds
// the count at 0 and stops it.
void CXYWaveDrawEx2::ResetCursorInfo(int window) {
    for (int w = 0; w < 4; ++w) {
        if (window != -1 && w != window) continue;
        m_cursorInfo[static_cast<size_t>(w)] = 0;
        m_countdown[static_cast<size_t>(w)] = 0;
    }
}

// Counts down one per tick. From 2 to 1 the scale texts are redrawn in grey; from 1 to 0 the timer
// stops and the cursor square turns grey too. A tick that comes with the count already at 0
// repeats the last step.
void CXYWaveDrawEx2::OnCursorInfoTimer(int window) {
    if (!Valid(window)) return;
    int& count = m_countdown[static_cast<size_t>(window)];
    if (count > 0) --count;
    if (count == 1) SetCursorInfoVisible(1, window);
    if (count == 0) {
        if (m_view) m_view->SetViewTimer(200 + window, 0);
        SetCursorInfoVisible(1, window);
        DrawScaleScreen(window, 0);
    }
}

// The value of 40 pixels at vernier 1000, taken from the channel's scale. A missing scale gives
// 1000 and a step of zero gives 250, so the extents built on it do not collapse to zero.
double CXYWaveDrawEx2::GetAxisStep(int window, int channel) {
    CTabEx* tab = TabOf(window);
    if (!tab) return 1000.0;
    channel = ResolveChannel(*tab, channel);
    const CTabChannel* c = tab->GetChannel(channel);
    const stChannelSetting* cs = c ? ChannelSettingOf(SettingsOf(*tab, channel), c->channelNumber) : nullptr;
    if (!cs || !cs->scale) return 1000.0;
    const double step = cs->scale->UnitValue();
    return step == 0.0 ? 250.0 : step;
}
