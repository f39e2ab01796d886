#pragma once
// The FFT engine of one tab: its settings inside one large work-data block, the per-trace sample
// buffers the view fills, the spectra the FFT screen draws, the peak-hold curves, the running sums
// of the averaging and the ring file that keeps the last AveCount blocks for the moving sum.
// UI thread only (the view's drawing pass and the settings page).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/records/FftSetting.h"
#include "waveform/fft/FftRingFile.h"
#include "waveform/fft/FftTables.h"

class ISettingParam;

namespace kx {

inline constexpr int kFftSampleCapacity = 10001;
inline constexpr int kFftLineCapacity = 4002;
inline constexpr int kFftOutputLines = 4001;
// The largest averaging count the engine takes (the FFT settings page offers 2 to 999): it bounds
// the ring file to 4 x 999 records.
inline constexpr int kFftMaxAveCount = 999;

// The buffers of one input (A or B) of a trace.
struct FftInputBlock {
    std::array<double, kFftSampleCapacity> samples;  // windowed block, in the transform's input order
    std::array<double, kFftLineCapacity> power;
    std::array<double, kFftLineCapacity> crossAverage;
    std::array<double, kFftLineCapacity> peakMaxRaw;
    std::array<double, kFftLineCapacity> peakMinRaw;
    std::array<double, kFftLineCapacity> realSum;  // running sum or exponential average
    std::array<FftComplex, 10002> spectrum;
    std::array<FftComplex, kFftLineCapacity> cross;
    std::array<double, kFftLineCapacity> copPower;
    std::array<FftComplex, kFftLineCapacity> complexSum;
    std::array<double, kFftParzenScratch> parzen1;
    std::array<double, kFftParzenScratch> parzen2;
};

// The curves of one trace: L reals, or L complex values on the Nyquist display.
struct FftOutputBlock {
    std::array<double, 2 * kFftOutputLines> instant;
    std::array<double, 2 * kFftOutputLines> averaged;
    std::array<double, kFftOutputLines> peakMax;
    std::array<double, kFftOutputLines> peakMin;

    FftComplex* InstantComplex() { return reinterpret_cast<FftComplex*>(instant.data()); }
    FftComplex* AveragedComplex() { return reinterpret_cast<FftComplex*>(averaged.data()); }
};

}  // namespace kx

// The work data of one tab (about 6 MB, one allocation).
struct stFftWorkData {
    // 2 new (the FFT screen sets the ranges and units up, then 1), 1 waiting for a fresh block,
    // 0 running.
    int32_t state = 2;
    std::wstring rangeUnitText;  // unit of the current channel's range (the feeder's)
    int32_t lines = 0;           // L of the current pass
    int32_t points = 0;          // N of the current pass
    double firstVisibleLine = -1.0;
    double lastVisibleLine = -1.0;
    int32_t currentTrace = 0;
    double yLow[kx::kFftTraces] = {};
    double yHigh[kx::kFftTraces] = {};
    std::wstring traceUnit[kx::kFftTraces];
    double zoomX = 1.0, zoomXNyquist = 1.0, zoomY = 1.0, zoomYNyquist = 1.0;
    int32_t posX = 0, posXNyquist = 0, posY = 0, posYNyquist = 0;
    double savedZoomX = 1.0, savedZoomY = 1.0;
    int32_t savedPosX = 0, savedPosY = 0;

    kx::FftInputBlock input[kx::kFftTraces][2];
    kx::FftOutputBlock output[kx::kFftTraces];
    std::array<double, kx::kFftLineCapacity> copSum[kx::kFftTraces];
    stFftSetting setting;
};

namespace kx {

// Settings the engine can analyse: points code, window, function, averaging mode and count, axes and
// frequency range inside their tables. Codes outside them are refused, not guessed.
bool IsFftSettingUsable(const stFftSetting& setting) noexcept;

// Parts of one record of the ring file (trace t, slot s at byte (t + 4 s) x kFftRingRecordBytes):
// the real spectrum of input A's sum, the complex spectrum, the real spectrum of input B's sum
// (coherence) and the COP power sum, each as little-endian doubles (complex as re, im).
enum FftRingPart : int { kFftRingRealA = 0, kFftRingComplex = 1, kFftRingRealB = 2, kFftRingCop = 3 };
inline constexpr int64_t kFftRingRealBytes = int64_t{kFftLineCapacity} * 8;
inline constexpr int64_t kFftRingComplexBytes = int64_t{kFftLineCapacity} * 16;
inline constexpr int64_t kFftRingRecordBytes = 3 * kFftRingRealBytes + kFftRingComplexBytes;

}  // namespace kx

class CFftEx {
public:
    explicit CFftEx(int tabNumber);
    virtual ~CFftEx();
    CFftEx(const CFftEx&) = delete;
    CFftEx& operator=(const CFftEx&) = delete;

    // (Re)allocates the work data with its defaults; false (and no work data) when it cannot.
    bool CreateWorkData();
    stFftWorkData* GetWorkData() { return m_work.get(); }
    const stFftWorkData* GetWorkData() const { return m_work.get(); }
    // The tab's FFT settings (inside the work data); nullptr without work data.
    stFftSetting* GetSetting() { return m_work ? &m_work->setting : nullptr; }

    // ---- the analysis step (FftCompute.cpp) ----
    // One trace (0..3) of a drawing pass: pass 3 the first trace, 1 the others, 2 computes nothing.
    // count: the blocks in the running sums as the caller read them before this pass. 0, or -1 when
    // the settings are not usable (nothing computed).
    int Compute(const stFftSetting& setting, int trace, int count, int pass);
    // The overall value of a trace: 0 and the value in result, 1 when the function has none.
    int ComputeOverallValue(int trace, int lastLine, int count, const stFftSetting& setting, double& result);
    // Decibel kinds of the traces from the logger's input types (MIC: sound pressure).
    void UpdateTraceKinds(const ISettingParam* settings);

    // ---- kernels bound to this object ----
    void BuildWindowTables();
    // The sample times the current window's coefficient for sample i of the current block.
    double ApplyWindow(double x, int i) const;
    bool Transform(const double* input, kx::FftComplex* output, int32_t pointsCode);
    // Parzen bandwidth of item 1..17 in hertz (frequency -1.0: the current range's); 0 otherwise.
    double FrequencyOfPoint(double frequency, int item) const;

    // ---- buffers and averaging ----
    int ClearInputs();
    void ClearSpectra();
    void ResetPeakHold();
    // The view's FFT reset: count 0, ring file reopened in full, spectra cleared, averaging resumed.
    void ResetAveraging();
    bool OpenTempFile(int full);
    void CloseTempFile();
    // The given part of the record (trace, oldest slot): the ring buffer, or nullptr without a file,
    // with an empty sum, for a trace above 3 or when the file cannot be read.
    const double* ReadRingRecord(kx::FftRingPart part, int trace);
    void AccumulateReal(const double* block, double* sum, int32_t pointsCode, int pass,
                        kx::FftRingPart part = kx::kFftRingRealA);
    void AccumulateComplex(const kx::FftComplex* block, kx::FftComplex* sum, int32_t pointsCode, int pass);
    // Once per analysed block.
    void AdvanceAverageRing();

    // The averaging mode in effect: Off while the averaging is stopped (the ring file failed).
    int32_t EffectiveAveMode() const;
    bool IsAveragingStopped() const { return m_averagingStopped; }
    // Why the averaging stopped, once; empty otherwise.
    std::wstring TakeProblemText();

    int GetAveragedCount() const { return m_averagedCount; }
    int GetRingWrite() const { return m_ringWrite; }
    int GetRingRead() const { return m_ringRead; }
    int GetPointsCode() const { return m_pointsCode; }
    int GetTabNumber() const { return m_tabNumber; }
    // 1 for live tabs (types 0 to 4 and 8); set with the tab's type.
    void SetTempFileEnabled(int enabled) { m_tempFileEnabled = enabled; }
    int GetTempFileEnabled() const { return m_tempFileEnabled; }
    const std::wstring& GetTempFileName() const { return m_tempFileName; }
    // Where the ring file goes; the program's temporary folder unless set.
    void SetTempFolder(const std::wstring& folder) { m_tempFolder = folder; }

private:
    void AccumulateBytes(const double* block, double* sum, int values, kx::FftRingPart part, int pass,
                         int trace);
    std::wstring RingPath() const;
    void StopAveraging(const std::wstring& why);
    int CurrentLines() const;
    // One trace's steps by function (FftCompute.cpp).
    void ComputeOneInput(int trace, int count);
    void ComputeCrossOrTransfer(int trace, int count);
    void ComputeCoherence(int trace, int count);
    void ComputeNyquist(int trace, int count);
    void SpectrumOf(kx::FftInputBlock& in, int32_t prog, double* power, int32_t rms);

    std::unique_ptr<stFftWorkData> m_work;
    int m_averagedCount = 0;
    int m_ringWrite = 0;
    int m_ringRead = 0;
    int m_pointsCode = 0;
    int m_tabNumber = 0;
    kx::CFftRingFile m_tempFile;
    int m_tempFileEnabled = 1;
    const double* m_windowTables = nullptr;  // 6 x 10000 coefficients, shared by every engine
    std::wstring m_tempFileName;
    std::unique_ptr<double[]> m_ringBuffer;
    std::unique_ptr<kx::FftComplex[]> m_scratch;
    std::wstring m_tempFolder;
    int m_computeTrace = 0;
    bool m_averagingStopped = false;
    std::wstring m_problem;
};
