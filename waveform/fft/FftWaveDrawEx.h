#pragma once
// The FFT screen of a display window: grid and axes, the curves of up to four traces, the
// peak-hold band, the Nyquist diagram and the texts around the plot, drawn into five layers of the
// window; and the operations that change the visible part (span and position steps, zoom to the
// cursor range, the wheel and drag changes of a trace's Y range). One object serves the four
// windows. UI thread only.
#include <array>
#include <cstdint>

#include "uikit/Graphics.h"
#include "waveform/fft/FftScreenGeometry.h"

class CWindowEx;
struct stFftWorkData;

namespace kx {
class IFftScreenHost;
class IFftTab;
}  // namespace kx

class CFFTWaveDrawEx {
public:
    enum Layer { kPeakHoldLayer = 0, kGridLayer, kWaveLayer, kCursorLayer, kNyquistLayer, kLayerCount };
    // Text lines of the window's text set.
    static constexpr int kTextLines = 19;

    explicit CFFTWaveDrawEx(kx::IFftScreenHost* view);
    virtual ~CFFTWaveDrawEx();
    CFFTWaveDrawEx(const CFFTWaveDrawEx&) = delete;
    CFFTWaveDrawEx& operator=(const CFFTWaveDrawEx&) = delete;

    // The window's five layers made again at its size; its Nyquist texts set up.
    int Init(int window);
    int DeleteLayers(int window);
    int ClearLayers(int window);
    int DrawGrid(CWindowEx* windowObject, kx::IFftTab* tab, stFftWorkData* work);
    // Default ranges and units while the tab's FFT state is 2 (new); then state 1.
    int InitTraceRanges(int window);
    // One trace: type 0 the peak-hold pair, 1 the shown curve (averaged while averaging), 2 the
    // instant curve; kind 1 thin line, 2 contrast line with the labels, 3 peak band, 4 wide line.
    // Without work data only the grid (and with clear 1 the cleared layers) is drawn.
    int DrawTrace(int type, CWindowEx* windowObject, int window, stFftWorkData* work, int kind,
                  uint32_t colour, int clear);
    int DrawNyquist(int type, CWindowEx* windowObject, int window, stFftWorkData* work, uint32_t colour);

    // axis 0 both, 1 X, 2 Y; direction 1 out, other in.
    int StepSpan(int direction, int centred, int window, int axis, int nyquist, int keep);
    kx::PointI StepPosition(int nyquist, int window, int dx, int dy);
    kx::PointI SetPosition(int nyquist, int window, int x, int y);
    int OnWheel(int direction, int window);
    // Moves the Y ranges of the active window's selected traces by a drag; the last changed range.
    kx::PointI OnMouseMove(int dy);
    // With on: X zoomed to the range between the FFT cursors (0 and nothing changed when they lie
    // less than one zoom step apart); without: the whole range.
    int ZoomBetweenCursors(int window, int on);
    void BuildLogTable();

    int GetLayerSlot(int window, int layer) const;
    const kx::FftLogTable& GetLogTable() const { return m_logTable; }

private:
    int Resolve(int window) const;
    void RequestRedraw(kx::IFftTab* tab);
    void DrawCurve(int type, CWindowEx* win, kx::IFftTab* tab, stFftWorkData* w, int kind, uint32_t colour);
    void DrawBand(CWindowEx* win, stFftWorkData* w, uint32_t colour);
    void DrawLabels(CWindowEx* win, kx::IFftTab* tab, stFftWorkData* w);
    void DrawZoomIndicator(kx::ISurface* layer, kx::PointI origin, kx::SizeI client, double zoomX,
                           double zoomY, int32_t posX, int32_t posY);
    void HideNyquistTexts(CWindowEx* win);
    kx::ISurface* LayerOf(CWindowEx* win, int window, int layer) const;

    kx::IFftScreenHost* m_view;
    CWindowEx* m_surface = nullptr;
    int m_window = -1;
    std::array<std::array<int, kLayerCount>, 4> m_layers;
    kx::FftLogTable m_logTable{};
};
