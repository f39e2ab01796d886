// The transform of one block at each length against FFTW's real-to-complex transform of the same
// length, run one after the other in the same process; FFTW's plan is made outside the timing.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <vector>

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
    state.SetLabel("N=" + std::to_string(kx::FftPoints(code)));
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

BENCHMARK(BM_OurTransform)->DenseRange(0, 4);
BENCHMARK(BM_FftwRealToComplex)->DenseRange(0, 4);

}  // namespace
