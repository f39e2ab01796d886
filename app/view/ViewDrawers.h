#pragma once
// The drawers of the four display windows as the running view holds them: the Y-T drawer, the X-Y
// drawer, the FFT screen with its drawing coordinator and the channel scale strips, one object each
// for the four windows. The bundle also answers the FFT screen's and the coordinator's ports from
// the view (the windows, their tabs, and the samples of a logger's display ring). UI thread only.
#include <array>
#include <memory>

#include "waveform/DisplayRing.h"
#include "waveform/ScaleEx.h"
#include "waveform/StretchLineEx.h"
#include "waveform/WaveDrawEx.h"
#include "waveform/XYWaveDrawEx2.h"
#include "waveform/fft/FftDrawCoordinator.h"
#include "waveform/fft/FftPeakFilter.h"
#include "waveform/fft/FftScreenHost.h"
#include "waveform/fft/FftWaveDrawEx.h"

class CTessaviewView;
class CTabEx;

namespace kx {

// Which of a display window's nine panes (WindowRecord::panes) holds what.
enum ViewPaneSlot {
    kPaneSlotXy = 0,
    kPaneSlotFft,
    kPaneSlotYt,
    kPaneSlotTimeLine,
    kPaneSlotChList,
    kPaneSlotCamera,
    kPaneSlotChInfo,
    kPaneSlotRecInfo,
    kPaneSlotAlarm,
    kPaneSlotCount
};

class CViewDrawers : public IFftScreenHost, public IFftViewPort {
public:
    explicit CViewDrawers(CTessaviewView& view);
    ~CViewDrawers() override;
    CViewDrawers(const CViewDrawers&) = delete;
    CViewDrawers& operator=(const CViewDrawers&) = delete;

    CWaveDrawEx& Yt() { return *m_yt; }
    CXYWaveDrawEx2& Xy() { return *m_xy; }
    CFFTWaveDrawEx& Fft() { return *m_fft; }
    CFftDrawCoordinator& Coordinator() { return *m_coordinator; }
    CScaleEx& Scale() { return *m_scale; }

    // ---- IFftScreenHost
    int GetActiveWindow() const override;
    IFftTab* GetCurrentTab(int window) override;
    CWindowEx* GetFftWindow(int window) override;
    bool IsLightBackground() const override;
    int GetDecimalMark() const override;
    // No FFT screen here gets a background override (its set-up clears it): the layers keep their
    // own background, so the wave and the back surface show through them.
    int64_t GetOverrideColour(int) const override { return -1; }
    void SetRedrawFlag() override;
    CDataEx* GetDataHub() override;
    CWindowExCtrl* GetWindowTable() override;
    CFftPeakFilter* GetPeakFilter() override;  // the pop-up controller's pad; null until made

    // ---- IFftViewPort (the samples come from the logger's display ring, records level)
    IFftTab* GetFftTab(int window) override;
    int GetCurrentTrace(int window) override;
    void GetFftSampleWindow(FftSampleWindow& out, int needed, int window, int pointsCode) override;
    int32_t GetFftSample(const FftSampleWindow& samples, int index, int channel) override;
    bool GetFftCalcSamples(const FftSampleWindow& samples, int trace, int n, double* out) override;
    std::wstring GetRangeUnitText(int window) override;
    void SetProgress(int window, int state, const std::wstring& label, int percent) override;
    void MarkWaveScreenRedraw(int window) override;
    bool IsWaveScreenMarked(int window) override;
    void MarkFftWindowDirty(int window) override;
    bool IsFftHeld(int window) override;
    void ConsumeSamples(int window, const FftSampleWindow& samples, int count) override;
    void ReportFftProblem(const std::wstring& text) override;
    void OnFftPeakExportComplete(FftPeakExportSnapshot& snapshot) override;

    // Ends the FFT reads of a frame (the display rings' locks are let go).
    void CloseFftRings();

    // The peak-filter pad of the FFT pop-up menu, which the pop-up controller makes on first use
    // ("Window_PeakParam" with its knobs "Button_PeakParam", hidden); null without the controller,
    // a window table or the section.
    CFftPeakFilter* MakePeakFilter();
    // Before the window table or the drawers go: the pad's window lives in the table and the pad
    // reads the drawers.
    void ReleasePeakFilter();
    // The X-Y drawer scales a pen's axes by its channels' range objects: the loggers of the window's
    // selected tab get theirs (channels that have one keep it).
    void BindXyRanges(int window);

    // The stretch-line control of an X-Y window (the pair markers and the panning), made with the
    // window's layout and dropped with it; drawn on the X-Y drawer's stretch-line layer each X-Y
    // frame, in the markers' mode.
    CStretchLineExCtrl* MakeStretchLines(int window);
    void DropStretchLines(int window);
    CStretchLineExCtrl* StretchLines(int window) const {
        return Valid(window) ? m_stretch[static_cast<size_t>(window)].get() : nullptr;
    }
    int DrawStretchLines(int window);

private:
    CTabEx* TabOf(int window) const;
    static bool Valid(int window) { return window >= 0 && window < 4; }

    CTessaviewView& m_view;
    std::unique_ptr<CWaveDrawEx> m_yt;
    std::unique_ptr<CXYWaveDrawEx2> m_xy;
    std::unique_ptr<CFFTWaveDrawEx> m_fft;
    std::unique_ptr<CFftDrawCoordinator> m_coordinator;
    std::unique_ptr<CScaleEx> m_scale;
    std::array<CDisplayRing, 4> m_fftRings;
    std::array<stRingPosition, 4> m_fftRead{};
    std::array<bool, 4> m_waveMarked{};
    std::array<std::unique_ptr<CStretchLineExCtrl>, 4> m_stretch;
    std::wstring m_lastProblem;
};

}  // namespace kx
