#pragma once
// Blocks for the engine's tests: signals fed the way the view's coordinator feeds them (each sample
// windowed, then stored at its place in the transform's input order), an engine whose ring file
// lives in a temp folder of the test's own, and line look-ups.
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <string>

#include "tests/common/TempFolder.h"
#include "waveform/fft/FftEx.h"
#include "waveform/fft/FftKernels.h"

namespace kx::test {

using Signal = std::function<double(int i, int n)>;

// A cosine (phase 0) or sine of amplitude a on line k of an N-point block.
inline Signal Cosine(double a, int line, double phaseDegrees = 0.0) {
    return [=](int i, int n) {
        return a * std::cos(2 * std::numbers::pi * line * i / n + phaseDegrees * std::numbers::pi / 180);
    };
}

inline Signal Scaled(double factor, Signal s) {
    return [=](int i, int n) { return factor * s(i, n); };
}

// White noise of standard deviation 1 (a fresh block per call of the returned function's maker).
inline Signal Noise(unsigned seed) {
    auto random = std::make_shared<std::mt19937>(seed);
    auto values = std::make_shared<std::vector<double>>();
    return [=](int i, int n) {
        if (static_cast<int>(values->size()) != n) {
            std::normal_distribution<double> normal(0.0, 1.0);
            values->resize(static_cast<std::size_t>(n));
            for (double& v : *values) v = normal(*random);
        }
        return (*values)[static_cast<std::size_t>(i)];
    };
}

// Stores one block into input 0 (A) or 1 (B) of a trace.
inline void Feed(CFftEx& engine, int trace, int input, const Signal& signal) {
    stFftWorkData* w = engine.GetWorkData();
    const int code = w->setting.count;
    const int n = FftPoints(code);
    const uint16_t* order = FftInputOrder(code);
    double* samples = w->input[trace][input].samples.data();
    for (int i = 0; i < n; ++i) {
        const double v = engine.ApplyWindow(signal(i, n), i);
        samples[w->setting.func == kFftYT ? i : order[i]] = v;
    }
    w->lines = FftLines(code);
    w->points = n;
}

// An engine with its ring file in a temp folder of the test's own.
class EngineFixture {
public:
    explicit EngineFixture(int tabNumber = 7) : engine(tabNumber) {
        std::wstring path = folder.Path().wstring();
        for (auto& c : path) {
            if (c == L'/') c = L'\\';
        }
        tempFolder = path + L"\\Tmp\\";
        engine.SetTempFolder(tempFolder);
    }
    stFftSetting& Setting() { return *engine.GetSetting(); }
    FftOutputBlock& Out(int trace = 0) { return engine.GetWorkData()->output[trace]; }
    // One block through the engine as a pass on trace 0 (the ring advances after it).
    void Block(const Signal& a, const Signal& b = nullptr, int trace = 0) {
        const int count = engine.GetAveragedCount();
        Feed(engine, trace, 0, a);
        if (b) Feed(engine, trace, 1, b);
        engine.Compute(Setting(), trace, count, 3);
        engine.AdvanceAverageRing();
    }

    UniqueTempFolder folder{"kxfft"};
    std::wstring tempFolder;
    CFftEx engine;
};

}  // namespace kx::test
