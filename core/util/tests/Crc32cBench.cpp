// Bytes per second of the CRC-32C byte loops over one data block.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/util/Crc32c.h"

using kx::Crc32cHardwareAvailable;
using kx::Crc32cUpdateBytewise;
using kx::Crc32cUpdateHardware;
using kx::Crc32cUpdateTable;

namespace {

template <uint32_t (*Loop)(uint32_t, const void*, std::size_t)>
void BM_Crc32c(benchmark::State& state) {
    std::vector<uint8_t> data(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 131u);
    uint32_t reg = 0xFFFFFFFFu;
    for (auto _ : state) {
        reg = Loop(reg, data.data(), data.size());
        benchmark::DoNotOptimize(reg);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_Hardware(benchmark::State& state) {
    if (!Crc32cHardwareAvailable()) {
        state.SkipWithError("no CRC32 instruction on this processor");
        return;
    }
    BM_Crc32c<Crc32cUpdateHardware>(state);
}

}  // namespace

BENCHMARK(BM_Hardware)->Arg(64)->Arg(65535);
BENCHMARK(BM_Crc32c<Crc32cUpdateTable>)->Name("BM_TableSliceBy8")->Arg(64)->Arg(65535);
BENCHMARK(BM_Crc32c<Crc32cUpdateBytewise>)->Name("BM_TableBytewise")->Arg(64)->Arg(65535);
