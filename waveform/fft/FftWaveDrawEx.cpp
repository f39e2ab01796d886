// The FFT screen: layers, grid, curves, peak band, texts, Nyquist diagram, zoom and position.
#include "waveform/fft/FftWaveDrawEx.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/hub/DataEx.h"
#include "core/util/TextUtil.h"
#include "core/values/Value.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"
#include "vocabulary/VocabularyReaders.h"
#include "vocabulary/VocabularyTables.h"
#include "waveform/fft/FftCursorEx.h"
#include "waveform/fft/FftEx.h"
#include "waveform/fft/FftScreenHost.h"

namespace {

constexpr uint32_t kPureWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0;
constexpr uint32_t kGridColour = kx::Rgb(64, 64, 64);
constexpr uint32_t kArrowFill = kx::Rgb(128, 128, 128);
constexpr uint32_t kIndicatorColour = kx::Rgb(180, 180, 180);
constexpr int kPenDot = 2;  // PS_DOT
// Indexed by the layer constants: Init creates layer i under name i and keeps its slot at index i,
// so the order here has to follow them.
constexpr const wchar_t* kLayerNames[CFFTWaveDrawEx::kLayerCount] = {
    L"FFTScreen PerkHold", L"FFTScreen Grid", L"FFTScreen Wave", L"FFTScreen Cursor", L"FFTScreen Nyquist"};

std::wstring Printf(const wchar_t* format, double value) {
    wchar_t text[96];
    std::swprintf(text, 96, format, value);
    std::wstring s = text;
    // A value that is not finite never shows as a number.
    if (!std::isfinite(value) || s.find(L'#') != std::wstring::npos) s = L"**.**";
    return s;
}

// Replaces each point in the text, so the placeholder for a value that is not finite turns into
// "**,**" too. Without a view the text stays as it is.
std::wstring WithDecimalMark(std::wstring text, kx::IFftScreenHost* view) {
    if (view != nullptr && view->GetDecimalMark() == 2) std::replace(text.begin(), text.end(), L'.', L',');
    return text;
}

// The values a curve of a trace draws by type.
const double* CurveValues(const stFftWorkData& w, const CFftEx& engine, int trace, int type) {
    // Picks the array without copying; the pointer leads into the work data. Y-T data come from
    // the trace's first input whatever the type. Type 1 means the average while averaging is on
    // and falls back to the instant curve when it is off, as do all other types except 0.
    const kx::FftOutputBlock& out = w.output[trace];
    if (w.setting.func == kx::kFftYT) return w.input[trace][0].samples.data();
    if (type == 0) return out.peakMax.data();
    if (type == 1 && engine.EffectiveAveMode() != kx::kFftAveOff) return out.averaged.data();
    return out.instant.data();
}

// The number of values CurveValues can be read for. Points code 2 gives 2000 values for Y-T but
// 801 for a spectrum.
int LinesOfCurve(const stFftWorkData& w) {
    const int lines =
        w.setting.func == kx::kFftYT ? kx::FftPoints(w.setting.count) : kx::FftLines(w.setting.count);
    return lines;
}

// A segment clipped to the layer first: a zoom far in or a point at the largest double never hands
// the surface coordinates beyond what it can draw.
void Segment(kx::ISurface* layer, double x1, double y1, double x2, double y2, int width, uint32_t colour,
             int style) {
    // The rectangle starts one pixel outside the layer on the top and left. Clipping changes the
    // local copies of the coordinates, and the floor afterwards rounds negative ones downwards as
    // well, so -0.5 becomes -1 and not 0.
    if (!kx::FftClipSegment(x1, y1, x2, y2, -1.0, -1.0, layer->GetWidth(), layer->GetHeight())) return;
    layer->DrawLine(kx::FftToPixel(std::floor(x1)),
                    kx::FftToPixel(std::floor(y1)),
                    kx::FftToPixel(std::floor(x2)),
                    kx::FftToPixel(std::floor(y2)),
                    width,
                    colour,
                    style);
}

}  // namespace

// A slot of -1 means that the layer does not exist. The layers themselves are made by Init, so
// until then LayerOf gives nullptr and the drawing methods return early.
CFFTWaveDrawEx::CFFTWaveDrawEx(kx::IFftScreenHost* view) : m_view(view) {
    for (auto& w : m_layers) w.fill(-1);
    BuildLogTable();
}

CFFTWaveDrawEx::~CFFTWaveDrawEx() = default;

void CFFTWaveDrawEx::BuildLogTable() {
    m_logTable = kx::BuildFftLogTable();
}

// Turns -1 into the active window and any number outside 0..3 into -1, which callers test before
// they index m_layers or ask the view for a tab.
int CFFTWaveDrawEx::Resolve(int window) const {
    if (window == -1 && m_view != nullptr) window = m_view->GetActiveWindow();
    return window >= 0 && window < 4 ? window : -1;
}

int CFFTWaveDrawEx::GetLayerSlot(int window, int layer) const {
    if (window < 0 || window > 3 || layer < 0 || layer >= kLayerCount) return -1;
    return m_layers[static_cast<std::size_t>(window)][static_cast<std::size_t>(layer)];
}

// Gives nullptr for a missing window, a bad window or layer number and a layer that was not
// created, so one null test at the caller covers all of these.
kx::ISurface* CFFTWaveDrawEx::LayerOf(CWindowEx* win, int window, int layer) const {
    const int slot = GetLayerSlot(window, layer);
    return win != nullptr && slot >= 0 ? win->GetLayer(slot) : nullptr;
}

// Both calls belong together: the tab marks its own screens and the view is told that something
// has to be redrawn.
void CFFTWaveDrawEx::RequestRedraw(kx::IFftTab* tab) {
    if (tab != nullptr) tab->RequestScreensRedraw();
    if (m_view != nullptr) m_view->SetRedrawFlag();
}

// Builds the five layers in the window's current size and prepares the text lines of the Nyquist
// diagram. It can be called again for the same window, since the old layers go first. Returns 0
// when the window does not exist.
int CFFTWaveDrawEx::Init(int window) {
    const int w = Resolve(window);
    CWindowEx* win = w >= 0 && m_view != nullptr ? m_view->GetFftWindow(w) : nullptr;
    if (win == nullptr) return 0;
    // Has to come before the loop, which overwrites the slot numbers; without them the old layers
    // could no longer be deleted.
    DeleteLayers(w);
    for (int i = 0; i < kLayerCount; ++i) {
        const int level = i == kCursorLayer || i == kNyquistLayer ? 1 : 0;
        m_layers[static_cast<std::size_t>(w)][static_cast<std::size_t>(i)] =
            win->AddLayer(kLayerNames[i], level, 1, -1, win->GetWidth(), win->GetHeight());
    }
    if (CTextEx* texts = win->GetTextSet(win->GetCurrentSetSlot())) {
        // The line count is only ever raised, so a text set that already has more lines keeps
        // them.
        if (texts->GetLineCount() < kTextLines) texts->SetLineCount(kTextLines);
        for (int line = 11; line <= 18; ++line) {
            texts->SetTextColor(line, static_cast<int32_t>(line >= 17 ? kIndicatorColour : kPureWhite));
            texts->SetBackColor(line, static_cast<int32_t>(kx::Rgb(16, 16, 16)));
        }
    }
    kx::IFftTab* tab = m_view->GetCurrentTab(w);
    // The cursors draw on a layer they know by slot number. That number may differ after the
    // layers were made anew, so it is handed over each time.
    if (CFftCursorExCtrl* cursors = tab != nullptr ? tab->GetFftCursors() : nullptr)
        cursors->SetCursorLayer(GetLayerSlot(w, kCursorLayer));
    return 1;
}

// Here -1 means all four windows, not the active one as in Resolve. Deleting layers that do not
// exist is harmless, since slots of -1 are skipped.
int CFFTWaveDrawEx::DeleteLayers(int window) {
    if (window == -1) {
        for (int w = 0; w < 4; ++w) DeleteLayers(w);
        return 1;
    }
    if (window < 0 || window > 3 || m_view == nullptr) return 0;
    CWindowEx* win = m_view->GetFftWindow(window);
    auto& slots = m_layers[static_cast<std::size_t>(window)];
    if (win != nullptr) {
        for (int slot : slots) {
            if (slot >= 0) win->DeleteLayer(slot);
        }
    }
    // Done even when the window is already gone, so that no stale slot number is used later.
    slots.fill(-1);
    return 1;
}

// Here -1 stands for window 0, neither the active window nor all of them.
int CFFTWaveDrawEx::ClearLayers(int window) {
    const int w = window == -1 ? 0 : window;
    if (w < 0 || w > 3 || m_view == nullptr) return 0;
    CWindowEx* win = m_view->GetFftWindow(w);
    if (win == nullptr) return 0;
    // The override colour goes to the four layers around the curve; the wave layer and the back
    // buffer are filled with -1 regardless of it.
    const int64_t override = m_view->GetOverrideColour(w);
    for (int layer : {kPeakHoldLayer, kGridLayer, kCursorLayer, kNyquistLayer}) {
        if (kx::ISurface* s = LayerOf(win, w, layer)) s->FillRect(override, 0, 0, 0, 0);
    }
    if (kx::ISurface* back = win->GetBackBuffer()) back->FillRect(-1, 0, 0, 0, 0);
    if (kx::ISurface* wave = LayerOf(win, w, kWaveLayer)) wave->FillRect(-1, 0, 0, 0, 0);
    return 1;
}

// Sets the default Y ranges and units once per request: it acts only in state 2 and leaves state
// 1. DrawTrace calls it on every pass, so this test is what lets ranges changed by OnWheel or
// OnMouseMove survive the next drawing.
int CFFTWaveDrawEx::InitTraceRanges(int window) {
    const int w = Resolve(window);
    kx::IFftTab* tab = w >= 0 && m_view != nullptr ? m_view->GetCurrentTab(w) : nullptr;
    CFftEx* engine = tab != nullptr ? tab->GetFftEngine() : nullptr;
    stFftWorkData* wd = engine != nullptr ? engine->GetWorkData() : nullptr;
    if (wd == nullptr || wd->state != 2) return 0;
    engine->OpenTempFile(1);
    engine->ClearInputs();
    kx::IFftChannels* channels = tab->GetChannels();
    // Reads what the default range needs of one channel. Without channels the entry keeps its
    // defaults, 0 at both ends and no unit.
    auto read = [&](int channel) {
        kx::FftChannelRange r;
        if (channels == nullptr) return r;
        // Whatever a failed conversion left in the field is replaced by 0.
        if (!channels->ToEngineering(channel, 20000, r.plus)) r.plus = 0.0;
        if (!channels->ToEngineering(channel, -20000, r.minus)) r.minus = 0.0;
        r.unit = channels->GetUnitText(channel);
        r.scaled = channels->IsScaled(channel);
        return r;
    };
    for (int t = 0; t < kx::kFftTraces; ++t) {
        const stFftTrace& tr = wd->setting.trace[t];
        const kx::FftTraceRange range =
            kx::FftDefaultTraceRange(wd->setting, t, read(tr.ChannelA()), read(tr.ChannelB()));
        wd->yLow[t] = range.low;
        wd->yHigh[t] = range.high;
        wd->traceUnit[t] = range.unit;
    }
    // Set last, after all four traces have their range; a new request needs state 2 again.
    wd->state = 1;
    return 1;
}

// Fills the background and draws the grid lines and the zero marker of the current trace. Zoom and
// position are applied to the grid just as DrawCurve applies them to the values, so that the lines
// stay under the curve.
int CFFTWaveDrawEx::DrawGrid(CWindowEx* win, kx::IFftTab* tab, stFftWorkData* w) {
    if (win == nullptr || w == nullptr || m_view == nullptr) return 0;
    // A tab that is in no display window falls back on the window of the last DrawTrace.
    const int window = tab != nullptr && tab->GetDisplayWindow() >= 0 ? tab->GetDisplayWindow() : m_window;
    kx::ISurface* grid = LayerOf(win, window, kGridLayer);
    if (grid == nullptr) return 0;
    const bool light = m_view->IsLightBackground();
    grid->FillRect(m_view->GetOverrideColour(window), 0, 0, 0, 0);
    if (kx::ISurface* back = win->GetBackBuffer()) back->FillRect(light ? kPureWhite : kBlack, 0, 0, 0, 0);
    const kx::PointI o = win->GetClientOrigin();
    const kx::SizeI c = win->GetClientSize();
    if (c.cx <= 0 || c.cy <= 0) return 0;

    // Takes a position before zoom, in pixels from the left plot edge. Lines that the zoom moves
    // off the layer are dropped by Segment.
    auto vertical = [&](double x0) {
        const double x = std::trunc(x0 * w->zoomX + w->posX + o.x);
        Segment(grid, x, o.y, x, o.y + c.cy, 1, kGridColour, kx::kPenSolid);
    };
    const int lines = kx::FftLines(w->setting.count);
    const double f = kx::FftRangeFrequency(w->setting.FrequencyRange());
    // Time data have a linear axis whatever X axis is set for the spectra.
    const int axis = w->setting.func == kx::kFftYT ? 0 : w->setting.axisX;
    if ((axis == 1 || axis == 3) && lines > 1 && f > 0.0) {
        // Entries from the largest value not above the lower end to the largest not above the upper.
        const double df = f / (lines - 1);
        // The table counts in hundredths, hence the factor 100. With f = 400 Hz and 401 lines df
        // is 1 Hz, so the frequency axis runs from 100 to 40000. The period axis runs from 100 /
        // 400 = 0.25, which picks the entry 0.2, to 100.
        const double lowEnd = axis == 1 ? 100.0 * df : 100.0 / f;
        const double highEnd = axis == 1 ? 100.0 * f : 100.0 / df;
        int first = -1;
        int last = -1;
        for (int i = 0; i < kx::kFftLogEntries; ++i) {
            // The small factor keeps an entry that equals the end when rounding put the computed
            // end a hair below it. The table rises, so the last hit is the largest entry that
            // fits.
            if (m_logTable[static_cast<std::size_t>(i)].value <= lowEnd * (1 + 1e-12)) first = i;
            if (m_logTable[static_cast<std::size_t>(i)].value <= highEnd * (1 + 1e-12)) last = i;
        }
        // Two different entries are needed, otherwise the span would be 0 and the division below
        // would fail.
        if (first >= 0 && last > first) {
            const double lo = m_logTable[static_cast<std::size_t>(first)].log;
            const double span = m_logTable[static_cast<std::size_t>(last)].log - lo;
            for (int i = first; i <= last; ++i) {
                // The position is the entry's share of the logarithmic span. Between 1 Hz and 400
                // Hz the line for 10 Hz lies at 1 / 2.602, about 38 % of the width. The period
                // axis mirrors this from the right edge.
                const double x0 = (m_logTable[static_cast<std::size_t>(i)].log - lo) * c.cx / span;
                vertical(axis == 1 ? x0 : c.cx - x0);
            }
        }
    } else {
        // Also the fallback for a logarithmic axis without a valid frequency range. The lines
        // stand at 0 to 9 tenths of the width, so none is drawn at the right edge.
        for (int k = 0; k < 10; ++k) vertical(static_cast<double>(k) * c.cx / 10);
    }
    for (int k = 0; k < 10; ++k) {
        const double y = std::trunc(static_cast<double>(k) * c.cy / 10 * w->zoomY + w->posY + o.y);
        Segment(grid, o.x, y, o.x + c.cx, y, 1, kGridColour, kx::kPenSolid);
    }
    const int t = std::clamp(w->currentTrace, 0, 3);
    // The marker is drawn only if the range of the trace contains 0, ends included.
    if (w->yLow[t] <= 0.0 && 0.0 <= w->yHigh[t]) {
        const double y0 = kx::FftValueRow(0.0, w->yLow[t], w->yHigh[t], c.cy);
        const int y = kx::FftScreenY(y0, c.cy, w->zoomY, w->posY, o.y);
        const int l = o.x;
        // An arrow at the left plot edge whose tip points right at the zero row; the last point
        // repeats the first to close the outline.
        const kx::PointI arrow[9] = {{l, y - 3},
                                     {l + 4, y - 3},
                                     {l + 4, y - 6},
                                     {l + 9, y},
                                     {l + 4, y + 6},
                                     {l + 4, y + 3},
                                     {l, y + 3},
                                     {l, y},
                                     {l, y - 3}};
        grid->DrawPolygon(arrow, 9, kArrowFill, kGridColour);
    }
    return 1;
}

// Draws one pass of a trace; `kind` selects what belongs to it. Kind 3 fills the peak band, the
// others draw the curve, 4 with a pen three pixels wide. Kind 2 also brings the labels, the zoom
// indicator and the Nyquist diagram, and kinds 1 and 2 finish the peak records. Without `work`
// only the ranges, the grid and the frequency range are updated. Returns 0 when there is no tab,
// window or engine data, or while the tab converts its data.
int CFFTWaveDrawEx::DrawTrace(int type, CWindowEx* windowObject, int window, stFftWorkData* work, int kind,
                              uint32_t colour, int clear) {
    const int w = Resolve(window);
    kx::IFftTab* tab = w >= 0 && m_view != nullptr ? m_view->GetCurrentTab(w) : nullptr;
    if (tab == nullptr) return 0;
    CWindowEx* win = windowObject != nullptr ? windowObject : m_view->GetFftWindow(w);
    if (win == nullptr || tab->GetConversionState() == 1) return 0;
    CFftEx* engine = tab->GetFftEngine();
    stFftWorkData* wd = engine != nullptr ? engine->GetWorkData() : nullptr;
    if (wd == nullptr) return 0;
    // Set before anything is drawn: DrawCurve and DrawBand find their layer through m_window, and
    // DrawGrid may fall back on it.
    m_surface = win;
    m_window = w;
    // The ranges come before the grid, because the zero marker is placed by the Y range of the
    // trace.
    InitTraceRanges(w);
    DrawGrid(win, tab, wd);
    if (clear == 1) ClearLayers(w);
    const int sampling = tab->GetSamplingIndex();
    // The sampling index doubles as the frequency-range code. Without a logger it is -1 and the
    // stored code stays.
    if (sampling >= 0) wd->setting.FrequencyRange() = sampling;
    if (work == nullptr) return 1;

    const int trace = std::clamp(work->currentTrace, 0, 3);
    CFftCursorExCtrl* cursors = tab->GetFftCursors();
    // Has to happen before the curve is walked, since DrawCurve hands the cursors their columns
    // and peaks anew, segment by segment.
    if (cursors != nullptr) cursors->ResetCursors(trace);
    // With the Nyquist diagram on, neither the curve nor the band is drawn.
    if (work->setting.nyquist == 0) {
        if (kind == 3)
            DrawBand(win, work, colour);
        else
            DrawCurve(type, win, tab, work, kind, colour);
    }
    if (kind == 2) {
        kx::ISurface* wave = LayerOf(win, w, kWaveLayer);
        if (wave != nullptr && (work->zoomX != 1.0 || work->zoomY != 1.0))
            DrawZoomIndicator(wave,
                              win->GetClientOrigin(),
                              win->GetClientSize(),
                              work->zoomX,
                              work->zoomY,
                              work->posX,
                              work->posY);
        // Comes after DrawCurve, which has just stored the first and last visible line that the X
        // labels are computed from.
        DrawLabels(win, tab, work);
        if (work->setting.nyquist != 0) {
            // Type 0 clears the layer and draws the disc, so it has to be first. The instant curve
            // follows and the average goes on top of it. With averaging on, the instant curve is
            // left out as soon as the set number of averages is reached.
            DrawNyquist(0, win, w, work, colour);
            if (engine->EffectiveAveMode() != kx::kFftAveOff) {
                if (engine->GetAveragedCount() < work->setting.aveCount) DrawNyquist(1, win, w, work, colour);
                DrawNyquist(2, win, w, work, colour);
            } else {
                DrawNyquist(1, win, w, work, colour);
            }
        } else {
            // Removes what an earlier pass with the diagram on left on the layer and in the text
            // lines.
            if (kx::ISurface* nyquist = LayerOf(win, w, kNyquistLayer)) nyquist->FillRect(-1, 0, 0, 0, 0);
            HideNyquistTexts(win);
        }
    }
    // Only now is the peak table of the trace complete, because DrawCurve adds to it up to the
    // last line.
    if ((kind == 1 || kind == 2) && cursors != nullptr) {
        cursors->ApplyPeakRecords(trace);
        cursors->StorePeakStates(trace);
    }
    return 1;
}

// Walks the lines of the curve once and does three things on the way: it draws the segments, tells
// the cursors which column each line fell on, and collects peaks. The visible line range for the
// labels is a by-product of the same walk.
void CFFTWaveDrawEx::DrawCurve(int type, CWindowEx* win, kx::IFftTab* tab, stFftWorkData* w, int kind,
                               uint32_t colour) {
    kx::ISurface* layer = LayerOf(win, m_window, kWaveLayer);
    CFftEx* engine = tab->GetFftEngine();
    if (layer == nullptr || engine == nullptr) return;
    const kx::PointI o = win->GetClientOrigin();
    const kx::SizeI c = win->GetClientSize();
    // The index of the last line, not the count: the loop below runs from 0 to n inclusive.
    const int n = LinesOfCurve(*w) - 1;
    if (n < 1 || c.cx <= 0 || c.cy <= 1) return;
    const int t = std::clamp(w->currentTrace, 0, 3);
    const bool timeData = w->setting.func == kx::kFftYT;
    const double* values = CurveValues(*w, *engine, t, type);
    // Decibel kind 1 shows the stored values as they are. Any other kind is shifted by the
    // sound-pressure reference, so a stored -93.98 appears as 0. DrawBand adds the same offset,
    // which keeps band and curve together.
    const double offset = !timeData && w->setting.trace[t].DbKind() != 1 ? kx::kFftSoundPressureDb : 0.0;
    const bool light = m_view->IsLightBackground();
    // Mixes the trace colour with black on a light background and with white on a dark one, so the
    // curve stands out from the band, which DrawBand mixes the other way.
    const uint32_t contrast = BlendColor(100, 70, colour, light ? kBlack : kPureWhite);
    const uint32_t pen = kind == 2 ? contrast : colour;
    const int width = kind == 4 ? 3 : 1;
    const double f = kx::FftRangeFrequency(w->setting.FrequencyRange());
    const int axis = timeData ? 0 : w->setting.axisX;
    CFftCursorExCtrl* cursors = tab->GetFftCursors();

    int first = -1;
    int last = -1;
    double x0 = 0.0;
    double previousX = 0.0;
    double previousY = 0.0;
    int previousColumn = 0;
    for (int i = 0; i <= n; ++i) {
        // x0 carries the position of the line before into the call, so it must stay free of zoom
        // and scroll; `zoomed` is kept apart for that reason.
        x0 = kx::FftLineX(axis, i, n, c.cx, f, x0);
        const double zoomed = x0 * w->zoomX + w->posX;
        if (first < 0 && zoomed >= 0.0) first = i;
        if (last < 0 && zoomed >= c.cx) last = i;
        double v = values[i] + offset;
        // Such a value is drawn as 0, and the peak detection sees the same 0.
        if (!std::isfinite(v)) v = 0.0;
        const double y0 = kx::FftValueRow(v, w->yLow[t], w->yHigh[t], c.cy);
        const double sx = std::trunc(zoomed) + o.x;
        const double sy = std::trunc(((c.cy - 1) - y0) * w->zoomY + w->posY + o.y);
        // The column contains zoom and position but not the plot origin o.x. ZoomBetweenCursors
        // relies on this when it subtracts posX from the cursor columns.
        const int column = kx::FftToPixel(std::trunc(zoomed));
        if (i > 0) {
            Segment(layer, previousX, previousY, sx, sy, width, pen, kx::kPenSolid);
            if (cursors != nullptr) {
                cursors->MoveCursorPair(previousColumn, i - 1, column, i);
                kx::FftPeakEntry peak;
                cursors->DetectPeak(peak, column, i, t, v);
                // A fresh entry has column -1, so any other column means that a peak was found at
                // this line.
                if (peak.column != -1) cursors->AddPeak(t, peak);
            }
        }
        previousX = sx;
        previousY = sy;
        previousColumn = column;
    }
    // Without a line inside the left edge the range starts at 0, and if the curve ends before the
    // right edge it runs to n.
    w->firstVisibleLine = first < 0 ? 0 : first;
    w->lastVisibleLine = last < 0 ? n : std::min(last, n);
}

// Fills the area between the peak-hold maximum and minimum with one quadrilateral per pair of
// neighbouring lines. Time data have no such band.
void CFFTWaveDrawEx::DrawBand(CWindowEx* win, stFftWorkData* w, uint32_t colour) {
    kx::ISurface* layer = LayerOf(win, m_window, kPeakHoldLayer);
    if (layer == nullptr || w->setting.func == kx::kFftYT) return;
    const kx::PointI o = win->GetClientOrigin();
    const kx::SizeI c = win->GetClientSize();
    const int n = kx::FftLines(w->setting.count) - 1;
    if (n < 1 || c.cx <= 0 || c.cy <= 1) return;
    const int t = std::clamp(w->currentTrace, 0, 3);
    const kx::FftOutputBlock& out = w->output[t];
    const double offset = w->setting.trace[t].DbKind() != 1 ? kx::kFftSoundPressureDb : 0.0;
    // On the linear axis the band reaches down to the bottom of the plot, and the minimum curve
    // serves only to tell whether a line holds data.
    const bool toBottom = w->setting.axisY == kx::kFftAxisLinear;
    const uint32_t half = BlendColor(100, 50, colour, m_view->IsLightBackground() ? kPureWhite : kBlack);
    const double f = kx::FftRangeFrequency(w->setting.FrequencyRange());
    // A line counts as held when neither curve still has its reset value there. Without this test
    // the reset values would be drawn as real levels.
    auto held = [&](int i) {
        return out.peakMax[static_cast<std::size_t>(i)] != kx::kFftPeakMaxReset &&
               out.peakMin[static_cast<std::size_t>(i)] != kx::kFftPeakMinReset;
    };
    auto row = [&](double v) {
        return kx::FftScreenY(
            kx::FftValueRow(v + offset, w->yLow[t], w->yHigh[t], c.cy), c.cy, w->zoomY, w->posY, o.y);
    };
    if (!held(0)) return;
    double x0 = kx::FftLineX(w->setting.axisX, 0, n, c.cx, f, 0.0);
    int px = kx::FftScreenX(x0, w->zoomX, w->posX, o.x);
    int pMax = row(out.peakMax[0]);
    int pMin = toBottom ? kx::FftScreenY(0.0, c.cy, w->zoomY, w->posY, o.y) : row(out.peakMin[0]);
    for (int i = 1; i <= n && held(i); ++i) {
        x0 = kx::FftLineX(w->setting.axisX, i, n, c.cx, f, x0);
        const int x = kx::FftScreenX(x0, w->zoomX, w->posX, o.x);
        const int yMax = row(out.peakMax[static_cast<std::size_t>(i)]);
        const int yMin = toBottom ? kx::FftScreenY(0.0, c.cy, w->zoomY, w->posY, o.y)
                                  : row(out.peakMin[static_cast<std::size_t>(i)]);
        const kx::PointI quad[4] = {{px, pMax}, {x, yMax}, {x, yMin}, {px, pMin}};
        layer->DrawPolygon(quad, 4, half, half);
        px = x;
        pMax = yMax;
        pMin = yMin;
    }
}

// Draws a dotted frame a quarter of the plot in size near its top right corner, and in it a white
// rectangle for the visible part. In a plot 800 wide with zoom 2 and position -400 the frame is
// 200 wide and the rectangle 100, shifted by 400 / 1600 * 200 = 50: the middle half of the curve.
void CFFTWaveDrawEx::DrawZoomIndicator(kx::ISurface* layer, kx::PointI o, kx::SizeI c, double zoomX,
                                       double zoomY, int32_t posX, int32_t posY) {
    const int fw = c.cx / 4;
    const int fh = c.cy / 4;
    const int fx = o.x + c.cx - 10 - fw;
    const int fy = o.y + 10;
    layer->DrawLine(fx, fy, fx + fw, fy, 1, kIndicatorColour, kPenDot);
    layer->DrawLine(fx, fy + fh, fx + fw, fy + fh, 1, kIndicatorColour, kPenDot);
    layer->DrawLine(fx, fy, fx, fy + fh, 1, kIndicatorColour, kPenDot);
    layer->DrawLine(fx + fw, fy, fx + fw, fy + fh + 1, 1, kIndicatorColour, kPenDot);
    // At least 2 pixels, so that the rectangle can still be seen at a very high zoom. The limit of
    // 1 on the divisor rules out a division by 0.
    const int vw = std::max(2, kx::FftToPixel(fw / std::max(1.0, zoomX)));
    const int vh = std::max(2, kx::FftToPixel(fh / std::max(1.0, zoomY)));
    const int vx = fx + kx::FftToPixel(-posX / std::max(1.0, c.cx * zoomX) * fw);
    const int vy = fy + kx::FftToPixel(-posY / std::max(1.0, c.cy * zoomY) * fh);
    layer->DrawRect(vx, vy, vx + vw, vy + vh, 1, kPureWhite, kPureWhite);
}

void CFFTWaveDrawEx::HideNyquistTexts(CWindowEx* win) {
    CTextEx* texts = win->GetTextSet(win->GetCurrentSetSlot());
    if (texts == nullptr) return;
    // These are the lines DrawNyquist fills: 11 and 12 the cursor names, 13 to 16 their values, 17
    // and 18 the differences.
    for (int line = 11; line <= 18; ++line) texts->SetLineState(line, 3);
}

void CFFTWaveDrawEx::DrawLabels(CWindowEx* win, kx::IFftTab* tab, stFftWorkData* w) {
    CTextEx* texts = win->GetTextSet(win->GetCurrentSetSlot());
    CFftEx* engine = tab->GetFftEngine();
    if (texts == nullptr || engine == nullptr) return;
    if (texts->GetLineCount() < kTextLines) texts->SetLineCount(kTextLines);
    const kx::PointI o = win->GetClientOrigin();
    const kx::SizeI c = win->GetClientSize();
    const int t = std::clamp(w->currentTrace, 0, 3);
    const stFftTrace& tr = w->setting.trace[t];
    kx::IFftChannels* channels = tab->GetChannels();
    const double low = w->yLow[t];
    const double high = w->yHigh[t];
    // The height of the whole zoomed plot, of which only c.cy pixels are visible.
    const double h = std::max(1, c.cy) * w->zoomY;
    // The channel formats the number when there is one; the general format with three digits
    // stands in otherwise.
    auto value = [&](double v) {
        if (!std::isfinite(v)) return std::wstring(L"**.**");
        return channels != nullptr ? channels->FormatValue(tr.ChannelA(), v)
                                   : WithDecimalMark(FormatSiValue(v, 3, L""), m_view);
    };
    const int bottom = o.y + c.cy;
    texts->PutText(0, value(high + w->posY / h * (high - low)), o.x + 2, o.y + 2, 0, 0, 1);
    texts->PutText(1, w->traceUnit[t], o.x + 2, o.y + 18, 0, 0, 1);
    texts->PutText(4, value(high + (c.cy - w->posY) / h * (low - high)), o.x + 2, bottom - 16, 0, 0, 1);

    // The two measuring cursors' values.
    CFftCursorExCtrl* cursors = tab->GetFftCursors();
    CFftCursorEx* a = cursors != nullptr ? cursors->GetCursor(kx::kFftCursorSlotA) : nullptr;
    CFftCursorEx* b = cursors != nullptr ? cursors->GetCursor(kx::kFftCursorSlotB) : nullptr;
    // Shows 0 when one of the two cursors is missing.
    const double dy = a != nullptr && b != nullptr ? std::abs(a->GetLevel() - b->GetLevel()) : 0.0;
    texts->PutText(
        3, L"\u22BFY " + WithDecimalMark(Printf(L"%.2f", dy), m_view), o.x + c.cx / 2, o.y + 2, 0, 0, 1);

    const bool timeData = w->setting.func == kx::kFftYT;
    const bool period = IsFftTimeAxis(w->setting.axisX);
    const std::wstring unit = GetFftXAxisUnit(w->setting.axisX);
    const int n = std::max(1, LinesOfCurve(*w) - 1);
    const double f = kx::FftRangeFrequency(w->setting.FrequencyRange());
    auto si = [&](double v) {
        if (!std::isfinite(v)) return std::wstring(L"**.**");
        return WithDecimalMark(FormatSiValue(v, 2, unit), m_view);
    };
    std::wstring left;
    std::wstring right;
    if (timeData) {
        left = L"0";
        // The block's duration: N sampling intervals.
        const VocabularyRow* row = SamplingIntervalTable.At(w->setting.FrequencyRange());
        // Interval times number of points, in microseconds. For 1000 us and 2000 points that is
        // 2000000, which the loop divides twice to give 2.00 s. An unknown code gives 0.
        double duration =
            row != nullptr ? static_cast<double>(kx::RowTimeMicroseconds(*row)) * w->points : 0.0;
        const wchar_t* units[] = {L"us", L"ms", L"s", L"ks"};
        int u = 0;
        // The limit on u keeps the index inside the unit list; still longer times stay in ks.
        while (duration >= 1000 && u < 3) {
            duration /= 1000;
            ++u;
        }
        right = WithDecimalMark(Printf(L"%.2f", duration), m_view) + units[u];
    } else if (period) {
        const double df = f / n;
        const double firstLine = std::max(1.0, w->firstVisibleLine);
        left = si(f > 0.0 ? 1.0 / (firstLine * df) : 0.0);
        right = si(df > 0.0 ? 1.0 / df : 0.0);
    } else {
        left = si(std::max(0.0, w->firstVisibleLine) * f / n);
        right = si(std::max(0.0, w->lastVisibleLine) * f / n);
    }
    texts->PutText(5, left, o.x, bottom + 2, 0, 0, 1);
    texts->PutText(6, right, o.x + c.cx - 60, bottom + 2, 0, 0, 1);

    double dx = 0.0;
    // The distance is taken in the quantity of the axis, period or frequency, and stays 0 unless
    // both cursors exist.
    if (a != nullptr && b != nullptr) {
        dx = period ? std::abs(a->GetPointPeriod(-1) - b->GetPointPeriod(-1))
                    : std::abs(a->GetPointFrequency(-1) - b->GetPointFrequency(-1));
    }
    texts->PutText(7, L"\u22BFX " + si(dx), o.x + c.cx / 2 - 120, bottom + 18, 0, 0, 1);
    // A code that the table does not know gives an empty text in the brackets.
    const VocabularyRow* range = SamplingRateTable.At(w->setting.FrequencyRange());
    const VocabularyRow* func = FftModeTable.At(w->setting.func);
    texts->PutText(8,
                   L"[" + std::wstring(range != nullptr ? range->Text() : L"") + L"] ",
                   o.x + c.cx / 2 - 40,
                   bottom + 18,
                   0,
                   0,
                   1);
    texts->PutText(9,
                   L" [" + std::wstring(func != nullptr ? func->Text() : L"") + L"] [" +
                       std::to_wstring(kx::FftPoints(w->setting.count)) + L"] ",
                   o.x + c.cx / 2 + 20,
                   bottom + 18,
                   0,
                   0,
                   1);
    // Shows how many averages are done out of the number set, such as 3/16.
    const std::wstring average = engine->EffectiveAveMode() != kx::kFftAveOff
                                     ? L" [Ave:" + std::to_wstring(engine->GetAveragedCount()) + L"/" +
                                           std::to_wstring(w->setting.aveCount) + L"]"
                                     : std::wstring(L" [Ave:Off]");
    texts->PutText(10, average, o.x + c.cx / 2 + 120, bottom + 18, 0, 0, 1);
}

// Type 0 draws the background and returns; type 1 adds the instant curve, any other the averaged
// one. The curve types do not clear the layer, so they lie over what type 0 and each other have
// drawn. All of them use the same zoom and position, which keeps curve, rings and axes aligned.
int CFFTWaveDrawEx::DrawNyquist(int type, CWindowEx* win, int window, stFftWorkData* w, uint32_t colour) {
    const int wi = Resolve(window);
    kx::ISurface* layer = LayerOf(win, wi, kNyquistLayer);
    if (layer == nullptr || w == nullptr) return 0;
    // Room below for the texts while it draws.
    const std::array<int32_t, 4> margins = win->GetExtraMargins();
    // The margins are enlarged only while origin and size are read. They are put back before the
    // first possible return after that, so the other layers keep the full plot.
    win->SetInnerMargins(margins[0], margins[3] + 8, margins[2], margins[3] + 88);
    const kx::PointI o = win->GetClientOrigin();
    const kx::SizeI c = win->GetClientSize();
    win->SetInnerMargins(margins[0], margins[1], margins[2], margins[3]);
    if (c.cx <= 0 || c.cy <= 0) return 0;
    // The disc fits the shorter side, so it is round before zoom.
    const int r = std::min(c.cx, c.cy) / 2;
    const double cx = o.x + c.cx / 2.0;
    const double cy = o.y + c.cy / 2.0;
    const bool light = m_view->IsLightBackground();
    const kx::RectI area{o.x, o.y, o.x + c.cx, o.y + c.cy};

    if (type == 0) {
        layer->FillRect(-1, 0, 0, 0, 0);
        layer->SetClipRect(&area);
        // The disc as a polygon, the axes through the centre and the rings every 40 pixels.
        auto ring = [&](double radius, bool fill) {
            // 72 corners, one every 5 degrees. The modulo below joins the last corner to the
            // first.
            constexpr int kSteps = 72;
            kx::PointI points[kSteps];
            for (int i = 0; i < kSteps; ++i) {
                const double a = i * 2 * 3.141592653589793 / kSteps;
                points[i] = {kx::FftToPixel((cx + radius * std::cos(a)) * w->zoomXNyquist + w->posXNyquist),
                             kx::FftToPixel((cy + radius * std::sin(a)) * w->zoomYNyquist + w->posYNyquist)};
            }
            if (fill) {
                layer->DrawPolygon(points, kSteps, light ? kx::Rgb(240, 240, 240) : kx::Rgb(24, 24, 24), -1);
            } else {
                for (int i = 0; i < kSteps; ++i) {
                    const kx::PointI& p = points[i];
                    const kx::PointI& q = points[(i + 1) % kSteps];
                    Segment(layer, p.x, p.y, q.x, q.y, 1, kGridColour, kx::kPenSolid);
                }
            }
        };
        ring(r, true);
        const int left = kx::FftToPixel((cx - r) * w->zoomXNyquist + w->posXNyquist);
        const int rightX = kx::FftToPixel((cx + r) * w->zoomXNyquist + w->posXNyquist);
        const int top = kx::FftToPixel((cy - r) * w->zoomYNyquist + w->posYNyquist);
        const int bottomY = kx::FftToPixel((cy + r) * w->zoomYNyquist + w->posYNyquist);
        const int mx = kx::FftToPixel(cx * w->zoomXNyquist + w->posXNyquist);
        const int my = kx::FftToPixel(cy * w->zoomYNyquist + w->posYNyquist);
        Segment(layer, left, my, rightX, my, 1, kGridColour, kx::kPenSolid);
        Segment(layer, mx, top, mx, bottomY, 1, kGridColour, kx::kPenSolid);
        // The last ring lies outside the disc: a radius of 100 gives rings at 40, 80 and 120
        // pixels.
        for (int k = 1; k <= r / 40 + 1; ++k) ring(40.0 * k, false);
        layer->SetClipRect(nullptr);
        return 1;
    }

    const int t = std::clamp(w->currentTrace, 0, 3);
    const kx::FftOutputBlock& out = w->output[t];
    // The output holds real and imaginary parts in turn, so it can be read as complex values, n +
    // 1 of them.
    const kx::FftComplex* values =
        reinterpret_cast<const kx::FftComplex*>(type == 1 ? out.instant.data() : out.averaged.data());
    const double low = w->yLow[t];
    double span = w->yHigh[t] - low;
    // An empty, reversed or non-finite range counts as one unit wide, as a divisor of 0 or NaN
    // would spoil every point.
    if (!(span > 0.0) || !std::isfinite(span)) span = 1.0;
    const uint32_t pen = type == 1 ? colour : BlendColor(256, 180, colour, light ? kBlack : kPureWhite);
    struct Point {
        double x;
        double y;
    };
    // Places a value so that the lower end of the Y range falls on the centre. With a range of 0
    // to 10 and a radius of 100, a real part of 5 lies 100 pixels to the right, on the rim. The
    // added 0.5 turns the later floor into rounding, and the clamp keeps extreme values within the
    // pixel band.
    auto place = [&](const kx::FftComplex& v) {
        const double re = std::isfinite(v.re) ? v.re : 0.0;
        const double im = std::isfinite(v.im) ? v.im : 0.0;
        return Point{std::clamp(((re - low) * 2 * r / span + cx) * w->zoomXNyquist + 0.5 + w->posXNyquist,
                                -kx::kFftPixelLimit,
                                kx::kFftPixelLimit),
                     std::clamp((cy - (im - low) * 2 * r / span) * w->zoomYNyquist + 0.5 + w->posYNyquist,
                                -kx::kFftPixelLimit,
                                kx::kFftPixelLimit)};
    };
    auto point = [&](const kx::FftComplex& v) {
        const Point p = place(v);
        return kx::PointI{kx::FftToPixel(std::floor(p.x)), kx::FftToPixel(std::floor(p.y))};
    };
    const int n = kx::FftLines(w->setting.count) - 1;
    layer->SetClipRect(&area);
    Point previous = place(values[0]);
    for (int i = 1; i <= n; ++i) {
        const Point p = place(values[i]);
        Segment(layer, previous.x, previous.y, p.x, p.y, 1, pen, kx::kPenSolid);
        previous = p;
    }
    // The marks of the FFT cursors on the diagram on top.
    kx::IFftTab* tab = m_view->GetCurrentTab(wi);
    CFftCursorExCtrl* cursors = tab != nullptr ? tab->GetFftCursors() : nullptr;
    CFftEx* engine = tab != nullptr ? tab->GetFftEngine() : nullptr;
    // True for the curve that DrawTrace draws last, the average if averaging is on and the instant
    // curve if not. The marks are thus drawn once and no curve covers them.
    const bool onTop =
        engine != nullptr && (engine->EffectiveAveMode() != kx::kFftAveOff ? type == 2 : type == 1);
    CTextEx* texts = win->GetTextSet(win->GetCurrentSetSlot());
    // On a radius below 40 pixels the marks are left out.
    if (r >= 40 && onTop && cursors != nullptr && texts != nullptr) {
        if (texts->GetLineCount() < kTextLines) texts->SetLineCount(kTextLines);
        kx::FftComplex at[2] = {{0, 0}, {0, 0}};
        for (int k = 0; k < 2; ++k) {
            const int slot = k == 0 ? kx::kFftCursorSlotA : kx::kFftCursorSlotB;
            // The clamp keeps the index inside the curve even if a cursor's point number lies
            // beyond the last line for the present points code.
            const int p = std::clamp(cursors->GetPoint(slot), 0, n);
            at[k] = values[p];
            const kx::PointI m = point(at[k]);
            Segment(layer, m.x - 8, m.y, m.x + 8, m.y, 1, kPureWhite, kPenDot);
            Segment(layer, m.x, m.y - 8, m.x, m.y + 8, 1, kPureWhite, kPenDot);
            texts->PutText(11 + k, k == 0 ? L"A" : L"B", m.x + 4, m.y - 16, 0, 0, 1);
            texts->PutText(13 + 2 * k, Printf(L"%0.2f", at[k].re), m.x + 4, m.y + 2, 0, 0, 1);
            texts->PutText(14 + 2 * k, Printf(L"%0.2f", at[k].im), m.x + 4, m.y + 16, 0, 0, 1);
        }
        // Just under the diagram, in the room that the enlarged margins set aside.
        const int below = o.y + c.cy + 8;
        texts->PutText(
            17, L"\u22BFX" + Printf(L"%0.2f", std::abs(at[0].re - at[1].re)), o.x + 2, below, 0, 0, 1);
        texts->PutText(
            18, L"\u22BFY" + Printf(L"%0.2f", std::abs(at[0].im - at[1].im)), o.x + 2, below + 16, 0, 0, 1);
    }
    layer->SetClipRect(nullptr);
    if (w->zoomXNyquist != 1.0 || w->zoomYNyquist != 1.0)
        DrawZoomIndicator(layer, o, c, w->zoomXNyquist, w->zoomYNyquist, w->posXNyquist, w->posYNyquist);
    return 1;
}

// Zooms one step: `axis` 0 means both axes, 1 only X and 2 only Y. The point that stays in place
// is the plot centre when `centred` is 1, else the mouse position.
int CFFTWaveDrawEx::StepSpan(int direction, int centred, int window, int axis, int nyquist, int keep) {
    const int wi = Resolve(window);
    kx::IFftTab* tab = wi >= 0 ? m_view->GetCurrentTab(wi) : nullptr;
    CWindowEx* win = wi >= 0 ? m_view->GetFftWindow(wi) : nullptr;
    CFftEx* engine = tab != nullptr ? tab->GetFftEngine() : nullptr;
    stFftWorkData* w = engine != nullptr ? engine->GetWorkData() : nullptr;
    if (w == nullptr || win == nullptr) return 0;
    kx::SizeI c = win->GetClientSize();
    // Takes off the 8 and 88 pixels that DrawNyquist adds to its margins, so that the centre is
    // that of the diagram.
    if (nyquist != 0) c.cy = std::max(0, c.cy - 96);
    int centreX = c.cx / 2;
    int centreY = c.cy / 2;
    if (centred != 1) {
        if (CDataEx* hub = m_view->GetDataHub()) {
            const kx::PointI at = win->GetScreenPos();
            const kx::PointI o = win->GetClientOrigin();
            // Subtracting the window position and the plot origin gives plot coordinates. A mouse
            // outside the plot counts as being on its edge.
            centreX = std::clamp(hub->m_ptMouse.x - at.x - o.x, 0, std::max(0, c.cx - 1));
            centreY = std::clamp(hub->m_ptMouse.y - at.y - o.y, 0, std::max(0, c.cy - 1));
        }
    }
    // The zoom factors are references and change at once, while the positions are copies.
    // SetPosition works out its limits from the stored zoom, so the new zoom must be in place
    // before that call.
    double& zx = nyquist != 0 ? w->zoomXNyquist : w->zoomX;
    double& zy = nyquist != 0 ? w->zoomYNyquist : w->zoomY;
    int32_t px = nyquist != 0 ? w->posXNyquist : w->posX;
    int32_t py = nyquist != 0 ? w->posYNyquist : w->posY;
    if (axis == 0 || axis == 1) {
        const double old = zx;
        zx = kx::FftZoomStep(zx, direction);
        // Zooming in from 1 to 1.1 about x = 400 moves the position from 0 to about -40, because
        // the point there would otherwise land on 440. If the zoom is already at its lower limit
        // nothing changes.
        if (zx != old) px = kx::FftKeepCentre(centreX, px, old, zx, c.cx);
    }
    if (axis == 0 || axis == 2) {
        const double old = zy;
        zy = kx::FftZoomStep(zy, direction);
        if (zy != old) py = kx::FftKeepCentre(centreY, py, old, zy, c.cy);
    }
    SetPosition(nyquist, wi, px, py);
    // A zoom step by hand ends the zoom to the cursors. ZoomBetweenCursors passes `keep` as 1 so
    // that its own step does not.
    if (keep != 1) tab->SetZoomToCursorState(0);
    RequestRedraw(tab);
    return 1;
}

// The one place where a scroll position is limited before it is stored. With a width of 800 and
// zoom 2 it may lie between -800 and 0; at zoom 1 only 0 is left. Returns the position actually
// set, or 0, 0 when there is no window or engine data.
kx::PointI CFFTWaveDrawEx::SetPosition(int nyquist, int window, int x, int y) {
    const int wi = Resolve(window);
    kx::IFftTab* tab = wi >= 0 ? m_view->GetCurrentTab(wi) : nullptr;
    CWindowEx* win = wi >= 0 ? m_view->GetFftWindow(wi) : nullptr;
    CFftEx* engine = tab != nullptr ? tab->GetFftEngine() : nullptr;
    stFftWorkData* w = engine != nullptr ? engine->GetWorkData() : nullptr;
    if (w == nullptr || win == nullptr) return {};
    const kx::SizeI c = win->GetClientSize();
    int32_t& px = nyquist != 0 ? w->posXNyquist : w->posX;
    int32_t& py = nyquist != 0 ? w->posYNyquist : w->posY;
    px = kx::FftLimitPosition(x, nyquist != 0 ? w->zoomXNyquist : w->zoomX, c.cx);
    py = kx::FftLimitPosition(y, nyquist != 0 ? w->zoomYNyquist : w->zoomY, c.cy);
    RequestRedraw(tab);
    return {px, py};
}

// Moves the view by a distance in pixels; the lower limit that depends on the zoom is left to
// SetPosition.
kx::PointI CFFTWaveDrawEx::StepPosition(int nyquist, int window, int dx, int dy) {
    const int wi = Resolve(window);
    kx::IFftTab* tab = wi >= 0 ? m_view->GetCurrentTab(wi) : nullptr;
    CFftEx* engine = tab != nullptr ? tab->GetFftEngine() : nullptr;
    stFftWorkData* w = engine != nullptr ? engine->GetWorkData() : nullptr;
    if (w == nullptr) return {};
    // Added in 64 bits, since a large step could overflow an int, and then limited to the int
    // range with 0 at the top, as positions are never positive.
    const int64_t x = int64_t{nyquist != 0 ? w->posXNyquist : w->posX} + dx;
    const int64_t y = int64_t{nyquist != 0 ? w->posYNyquist : w->posY} + dy;
    return SetPosition(nyquist,
                       wi,
                       static_cast<int>(std::clamp<int64_t>(x, INT32_MIN, 0)),
                       static_cast<int>(std::clamp<int64_t>(y, INT32_MIN, 0)));
}

// Scales both ends of the Y range of the selected traces, which keeps the value 0 fixed: direction
// 1 turns -10 .. 10 into -11 .. 11 and the curve looks smaller, any other direction enlarges it.
// The zoom factors are not touched.
int CFFTWaveDrawEx::OnWheel(int direction, int window) {
    const int wi = Resolve(window);
    kx::IFftTab* tab = wi >= 0 ? m_view->GetCurrentTab(wi) : nullptr;
    CFftEx* engine = tab != nullptr ? tab->GetFftEngine() : nullptr;
    stFftWorkData* w = engine != nullptr ? engine->GetWorkData() : nullptr;
    if (w == nullptr) return 0;
    const double factor = direction == 1 ? 1.1 : 0.9;
    for (int t = 0; t < kx::kFftTraces; ++t) {
        if (!tab->IsTraceSelected(t)) continue;
        w->yLow[t] *= factor;
        w->yHigh[t] *= factor;
    }
    RequestRedraw(tab);
    return 1;
}

// Shifts the Y range of the selected traces in the active window by a mouse movement of `dy`
// pixels. The result holds the new ends of the last selected trace, cut to whole numbers, or 0, 0
// if none is selected.
kx::PointI CFFTWaveDrawEx::OnMouseMove(int dy) {
    const int wi = Resolve(-1);
    kx::IFftTab* tab = wi >= 0 ? m_view->GetCurrentTab(wi) : nullptr;
    CWindowEx* win = wi >= 0 ? m_view->GetFftWindow(wi) : nullptr;
    CFftEx* engine = tab != nullptr ? tab->GetFftEngine() : nullptr;
    stFftWorkData* w = engine != nullptr ? engine->GetWorkData() : nullptr;
    if (w == nullptr || win == nullptr) return {};
    const int height = std::max(1, win->GetClientSize().cy);
    kx::PointI result{};
    for (int t = 0; t < kx::kFftTraces; ++t) {
        if (!tab->IsTraceSelected(t)) continue;
        // The movement as a share of the plot height, in units of the range. With 0 to 100 on 400
        // pixels, 40 pixels down add 10 to both ends, so at zoom 1 the curve follows the mouse.
        const double shift = std::abs(w->yHigh[t] - w->yLow[t]) / height * dy;
        w->yLow[t] += shift;
        w->yHigh[t] += shift;
        result = {kx::FftToPixel(std::trunc(w->yLow[t])), kx::FftToPixel(std::trunc(w->yHigh[t]))};
    }
    RequestRedraw(tab);
    return result;
}

// Stretches the part between cursors A and B over the plot width, or with `on` 0 returns both axes
// to zoom 1 and position 0. Returns 0 without changing anything when a cursor is missing or the
// two are too close together.
int CFFTWaveDrawEx::ZoomBetweenCursors(int window, int on) {
    const int wi = Resolve(window);
    kx::IFftTab* tab = wi >= 0 ? m_view->GetCurrentTab(wi) : nullptr;
    CWindowEx* win = wi >= 0 ? m_view->GetFftWindow(wi) : nullptr;
    CFftEx* engine = tab != nullptr ? tab->GetFftEngine() : nullptr;
    stFftWorkData* w = engine != nullptr ? engine->GetWorkData() : nullptr;
    if (w == nullptr || win == nullptr) return 0;
    if (on == 0) {
        w->zoomX = w->zoomY = 1.0;
        w->posX = w->posY = 0;
        tab->SetZoomToCursorState(0);
        RequestRedraw(tab);
        return 1;
    }
    CFftCursorExCtrl* cursors = tab->GetFftCursors();
    CFftCursorEx* a = cursors != nullptr ? cursors->GetCursor(kx::kFftCursorSlotA) : nullptr;
    CFftCursorEx* b = cursors != nullptr ? cursors->GetCursor(kx::kFftCursorSlotB) : nullptr;
    if (a == nullptr || b == nullptr) return 0;
    // Cursor columns are zoomed pixels; dividing by the whole part of the zoom, at least 1, leads
    // back to pixels before zoom.
    const int z = std::max(1, static_cast<int>(std::trunc(w->zoomX)));
    const int span = std::abs(a->GetColumn() - b->GetColumn()) / z;
    // Cursors less than one zoom step apart give no range to zoom to.
    if (span == 0) return 0;
    // Stored only after the checks, so a refused zoom leaves the saved view as it was.
    w->savedZoomX = w->zoomX;
    w->savedZoomY = w->zoomY;
    w->savedPosX = w->posX;
    w->savedPosY = w->posY;
    const int width = win->GetClientSize().cx;
    // For columns 200 and 400 at zoom 1 on a width of 1000 the span is 200 and the new zoom 5. The
    // left cursor then lies at 1000, so the position becomes -1000.
    w->zoomX = static_cast<double>(width) / span;
    const int leftmost = (std::min(a->GetColumn(), b->GetColumn()) - w->posX) / z;
    w->posX = kx::FftToPixel(-std::trunc(leftmost * w->zoomX));
    tab->SetZoomToCursorState(1);
    // One step out on the X axis about the plot centre leaves a margin beside the cursors: zoom 5
    // becomes 4.5 and the cursors of the example move from the edges to about 50 and 950. The call
    // also limits the position and requests the redraw.
    StepSpan(1, 1, wi, 1, 0, 1);
    return 1;
}
