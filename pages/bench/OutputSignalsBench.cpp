// One second of each output kind at the highest output rate (1 us, a million samples) in the
// builder's blocks, against a plain loop writing the same samples from the same closed form.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "pages/OutputSignals.h"

using namespace kx;

namespace {

constexpr int kFastest = 1;  // SamplingIntervalTable: 1us
constexpr int kSamples = 1000000;
constexpr int kBlock = 4096;

stOutputCh BenchRecord(int kind) {
    stOutputCh r;
    r.waveform = kind;
    r.values[0] = 0.1;     // offset V
    r.values[1] = 1.5;     // amplitude V
    r.values[2] = 1000.0;  // Hz
    r.values[3] = 30.0;    // phase
    r.values[4] = 0.0002;  // pulse delay s
    r.values[5] = 30.0;    // duty
    return r;
}

void BM_GenerateOneSecond(benchmark::State& state) {
    auto s = MakeOutputSignal(BenchRecord(static_cast<int>(state.range(0))), kFastest);
    s->Prepare(-1);
    std::vector<int16_t> out(kBlock);
    for (auto _ : state) {
        for (int first = 0; first < kSamples; first += kBlock) {
            s->Fill(first, kBlock, out.data());
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_GenerateOneSecond)->DenseRange(3, 7)->Unit(benchmark::kMillisecond);

int16_t PlainClip(double v) {
    return static_cast<int16_t>(v > 22000 ? 22000 : v < -22000 ? -22000 : v);
}

// The same samples written straight from each closed form, no generator around them.
void BM_PlainLoopOneSecond(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const double a = 30000, b = 2000 - (kind == 4 ? 0 : 15000), p = 1000, q = 250,
                 w = 2 * 3.14159265358979 / p;
    std::vector<int16_t> out(kBlock);
    for (auto _ : state) {
        for (int first = 0; first < kSamples; first += kBlock) {
            for (int i = 0; i < kBlock; ++i) {
                const double n = first + i;
                double v = b;
                switch (kind) {
                    case 3:
                        break;
                    case 4:
                        v = std::sin(n * w + 0.5) * a * 0.5 + b;
                        break;
                    case 5: {
                        const double m = std::fmod(n + q, p);
                        v = p * 0.5 > m ? 60 * m + b : 60 * (p - m) + b;
                        break;
                    }
                    case 6:
                        v = 30 * std::fmod(n + q, p) + b;
                        break;
                    default:
                        v = 300 > std::fmod(n + p - 200, p) ? a + b : b;
                        break;
                }
                out[i] = PlainClip(v);
            }
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_PlainLoopOneSecond)->DenseRange(3, 7)->Unit(benchmark::kMillisecond);

}  // namespace
