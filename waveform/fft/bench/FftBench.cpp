// The transform of one block at each length against FFTW's real-to-complex transform of the same
// length, run one after the other in the same process; FFTW's plan is made outside the timing.
// Then one analysis pass of four traces at 10000 points with the moving sum over its ring file, as
// the view runs it per block: against the four bare FFTW transforms of the same blocks, and as a
// share of one core at 10 passes per second (the "core_percent_at_10Hz" counter).
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "tests/common/TempFolder.h"
#include "waveform/fft/FftEx.h"
#include "waveform/fft/FftKernels.h"

namespace {

using kx::FftComplex;

std::vector<double> Block(int n) {
    std::vector<double> x(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        x[static_cast<std::size_t>(i)] = std::sin(0.37 * i) + 0.25 * std::cos(1.9 * i);
    return x;
}

void BM_OurTransform(benchmark::State& state) {
    const int code = static_cast<int>(state.range(0));
    const std::vector<double> in = Block(kx::FftPoints(code));
    std::vector<FftComplex> scratch(kx::kFftScratchSize);
    std::vector<FftComplex> out(static_cast<std::size_t>(kx::FftPoints(code)));
    kx::FftTransform(in.data(), out.data(), code, scratch.data());  // tables built before the timing
    for (auto _ : state) {
        kx::FftTransform(in.data(), out.data(), code, scratch.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel("N=" + std::to_string(kx::FftPoints(code)) + (kx::FftWideStagesAvailable() ? " avx" : ""));
}

void BM_FftwRealToComplex(benchmark::State& state) {
    const int code = static_cast<int>(state.range(0));
    const int n = kx::FftPoints(code);
    std::vector<double> in = Block(n);
    auto* out =
        static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * static_cast<std::size_t>(n / 2 + 1)));
    double* planned = static_cast<double*>(fftw_malloc(sizeof(double) * static_cast<std::size_t>(n)));
    fftw_plan plan = fftw_plan_dft_r2c_1d(n, planned, out, FFTW_MEASURE);
    for (int i = 0; i < n; ++i) planned[i] = in[static_cast<std::size_t>(i)];
    for (auto _ : state) {
        fftw_execute(plan);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    fftw_destroy_plan(plan);
    fftw_free(planned);
    fftw_free(out);
    state.SetLabel("N=" + std::to_string(n));
}

// One pass: per trace the feed (window and input order of every sample), the analysis step with
// SumMove over a full ring (one record read and one written per trace), then the ring's advance.
void BM_AnalysisPassFourTraces(benchmark::State& state) {
    kx::test::UniqueTempFolder folder("kxfftbench");
    CFftEx engine(1);
    engine.SetTempFolder(folder.Path().wstring() + L"\\");
    stFftSetting& s = *engine.GetSetting();
    s.count = 4;
    s.func = kx::kFftPower;
    s.axisY = kx::kFftAxisLog;
    s.window = kx::kFftHanning;
    s.aveMode = kx::kFftAveSumMove;
    s.aveCount = 10;
    s.peakHold = 1;
    for (auto& t : s.trace) t.On() = 1;
    stFftWorkData* w = engine.GetWorkData();
    w->lines = kx::FftLines(4);
    w->points = kx::FftPoints(4);
    const std::vector<double> block = Block(10000);
    const uint16_t* order = kx::FftInputOrder(4);
    auto pass = [&] {
        const int count = engine.GetAveragedCount();
        for (int t = 0; t < 4; ++t) {
            double* samples = w->input[t][0].samples.data();
            for (int i = 0; i < 10000; ++i)
                samples[order[i]] = engine.ApplyWindow(block[static_cast<std::size_t>(i)], i);
            engine.Compute(s, t, count, t == 0 ? 3 : 1);
        }
        engine.AdvanceAverageRing();
    };
    for (int i = 0; i < 12; ++i) pass();  // the ring full: every pass reads and writes
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        pass();
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // Percent of one core taken by 10 passes per second.
    state.counters["core_percent_at_10Hz"] =
        100.0 * 10.0 * elapsed.count() / static_cast<double>(state.iterations());
}

void BM_FftwFourBlocks(benchmark::State& state) {
    constexpr int n = 10000;
    auto* out = static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * (n / 2 + 1)));
    double* in = static_cast<double*>(fftw_malloc(sizeof(double) * n));
    fftw_plan plan = fftw_plan_dft_r2c_1d(n, in, out, FFTW_MEASURE);
    const std::vector<double> block = Block(n);
    for (int i = 0; i < n; ++i) in[i] = block[static_cast<std::size_t>(i)];
    for (auto _ : state) {
        for (int t = 0; t < 4; ++t) fftw_execute(plan);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    fftw_destroy_plan(plan);
    fftw_free(in);
    fftw_free(out);
}

BENCHMARK(BM_OurTransform)->DenseRange(0, 4);
BENCHMARK(BM_FftwRealToComplex)->DenseRange(0, 4);
BENCHMARK(BM_AnalysisPassFourTraces);
BENCHMARK(BM_FftwFourBlocks);

}  // namespace
