// A whole bulk read of a logger against the simulated logger in memory (replies built by the
// simulator, parsed and cached by the command layer), against the same number of bare identity
// exchanges through the same link and dispatcher: the ratio is the cost of our parsing and caching
// over plain exchanges.
#include <benchmark/benchmark.h>

#include "commands/tests/CommandRig.h"

using namespace kx::test;

namespace {

void BM_BulkReadKelmar(benchmark::State& state) {
    CommandRig rig;
    size_t exchanges = 0;
    for (auto _ : state) {
        rig.ClearSent();
        benchmark::DoNotOptimize(rig.command->GetAllSettings(nullptr, 1));
        exchanges = rig.Sent().size();
    }
    state.counters["exchanges"] = static_cast<double>(exchanges);
    state.counters["channels"] = rig.Record().channelCount;
}
BENCHMARK(BM_BulkReadKelmar)->Unit(benchmark::kMicrosecond);

// Baseline: as many identity queries as one bulk read has exchanges.
void BM_BareExchanges(benchmark::State& state) {
    CommandRig rig;
    rig.ClearSent();
    rig.command->GetAllSettings(nullptr, 1);
    const size_t count = rig.Sent().size();
    for (auto _ : state) {
        for (size_t i = 0; i < count; ++i) {
            stFunctionParam out;
            benchmark::DoNotOptimize(rig.command->FunctionCall(7, nullptr, &out, 1));
        }
    }
    state.counters["exchanges"] = static_cast<double>(count);
}
BENCHMARK(BM_BareExchanges)->Unit(benchmark::kMicrosecond);

}  // namespace
