// Byte-wise reads as the line framing does them: one packet of read-ahead served a byte at a time.
#include "hexlor/HexlorReadAhead.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

static void BM_ByteWiseFromReadAhead(benchmark::State& state) {
    const auto packet = static_cast<uint32_t>(state.range(0));
    auto r = std::make_unique<kx::HexlorReadAhead>();
    uint8_t byte = 0;
    for (auto _ : state) {
        std::memset(r->TransferBuffer(), 'x', packet);
        r->DeliverTransfer(&byte, 1, packet);
        while (r->Take(&byte, 1) == 1) benchmark::DoNotOptimize(byte);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * packet);
}
BENCHMARK(BM_ByteWiseFromReadAhead)->Arg(64)->Arg(512)->Arg(4096);
