#pragma once
// The view's FFT drawing coordinator: every frame in which a display window shows the FFT screen of
// its tab, it decides whether enough new samples are there for a block, shows the acquisition
// progress, feeds the engine with windowed samples from the logger's temporary-file ring, runs the
// traces' analysis in their fixed order, has them drawn, keeps the averaging ring moving, consumes
// the samples used and fills the FFT peak export snapshot. The view reaches it through
// IFftViewPort, which it implements; UI thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "waveform/fft/FftScreenGeometry.h"
#include "waveform/fft/FftTables.h"

class CFFTWaveDrawEx;
class CWindowEx;

namespace kx {
class IFftTab;

// Where the samples of a logger's temporary-file ring lie for one block.
struct FftSampleWindow {
    int32_t ready = 0;       // at least the needed samples are there
    int32_t available = -1;  // write index - read index, wrapped into the ring
    int32_t readIndex = 0;
    int32_t writeIndex = 0;
    int32_t ringSize = 0;
    int32_t column = 0;          // of the current channel
    int32_t stride = 0;          // values per ring record
    const void* info = nullptr;  // the logger's temporary-file information
};

// The export snapshot of the FFT peak list, filled while an export runs.
struct FftPeakExportSnapshot {
    int32_t window = -1;  // -1 the active window
    int32_t tab = -1;     // -1 its current tab
    int32_t complete = 0;
    int32_t lines = 0;
    double cursorA = -1.0;
    double cursorB = -1.0;
    std::array<int32_t, kFftTraces> captured{};
    std::array<std::array<double, 4002>, kFftTraces> spectrum{};
    std::array<double, kFftTraces> overall{};
    std::array<std::array<FftPeakEntry, kFftPeaksPerTrace>, kFftTraces> cursors{};
};

// What the coordinator asks of the view.
class IFftViewPort {
public:
    virtual ~IFftViewPort() = default;
    virtual int GetActiveWindow() const = 0;
    // The selected tab of a display window with its logger, connection window and settings, when the
    // window is shown (its current channel made 0 when above 3); nullptr otherwise.
    virtual IFftTab* GetFftTab(int window) = 0;
    // The tab's current channel 0..3: the trace the pass starts and ends with.
    virtual int GetCurrentTrace(int window) = 0;
    // Fills the sample window of the window's tab's current channel for `needed` samples.
    virtual void GetFftSampleWindow(FftSampleWindow& out, int needed, int window, int pointsCode) = 0;
    // Raw value of sample `index` (counted from the read index, wrapping at the ring size) of a flat
    // channel, strain-adjusted; 0 when the logger has no ring.
    virtual int32_t GetFftSample(const FftSampleWindow& samples, int index, int channel) = 0;
    // When the tab's channel in the place of `trace` is a calculated channel: its computed values of
    // samples 0..n-1 in engineering units (0 where a row computes nothing) into out, and true; false
    // for a measured channel (its raw values come from GetFftSample).
    virtual bool GetFftCalcSamples(const FftSampleWindow& samples, int trace, int n, double* out) {
        (void)samples;
        (void)trace;
        (void)n;
        (void)out;
        return false;
    }
    // The unit text of the current channel's range.
    virtual std::wstring GetRangeUnitText(int window) = 0;
    // The "Button_FFT_Progress" button of the window: state 1 shown, 2 hidden; label and bar percent.
    virtual void SetProgress(int window, int state, const std::wstring& label, int percent) = 0;
    virtual void MarkWaveScreenRedraw(int window) = 0;
    virtual bool IsWaveScreenMarked(int window) = 0;
    virtual void MarkFftWindowDirty(int window) = 0;
    // The tab's FFT hold flag: no new computation while it is set.
    virtual bool IsFftHeld(int window) = 0;
    // Moves the ring's read index forward by count samples.
    virtual void ConsumeSamples(int window, const FftSampleWindow& samples, int count) = 0;
    // A problem of the analysis for the operator (the averaging ring failed), once per problem.
    virtual void ReportFftProblem(const std::wstring& text) = 0;
    // The snapshot of an FFT peak export is complete (the export's end message).
    virtual void OnFftPeakExportComplete(FftPeakExportSnapshot& snapshot) = 0;
};

// Raw values that never enter a spectrum: every reserved form of the data (no value, burnout,
// over and under range, 16- and 32-bit) reads as 0.
int32_t FftSampleOrZero(int32_t raw) noexcept;

}  // namespace kx

class CFftDrawCoordinator {
public:
    CFftDrawCoordinator(kx::IFftViewPort* view, CFFTWaveDrawEx* drawer);
    virtual ~CFftDrawCoordinator();
    CFftDrawCoordinator(const CFftDrawCoordinator&) = delete;
    CFftDrawCoordinator& operator=(const CFftDrawCoordinator&) = delete;

    // One FFT frame of a window (-1 the active one); analyse 1 on the review-tab path, 0 for live
    // tabs. -1 when there is nothing to draw.
    int DrawFftWindow(CWindowEx* screen, int window, int analyse);
    // The next pass computes the overall value of each trace.
    void RequestOverallValue() { m_overallRequest = 1; }
    // Starts filling an export snapshot (window and tab -1: the active window's current tab).
    void BeginFftPeakExport(int window, int tab);
    bool IsExporting() const { return m_snapshot != nullptr; }
    // Copies a trace into the snapshot, or (final 1) reports it complete.
    void CaptureFftTrace(int trace, int final);

private:
    void Feed(kx::IFftTab* tab, const kx::FftSampleWindow& samples, int trace, int input, int channel);

    kx::IFftViewPort* m_view;
    CFFTWaveDrawEx* m_drawer;
    int m_overallRequest = 0;
    int m_window = -1;
    kx::IFftTab* m_tab = nullptr;
    std::unique_ptr<kx::FftPeakExportSnapshot> m_snapshot;
    std::vector<double> m_calcSamples;  // a calculated trace's block
};
