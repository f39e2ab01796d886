// The free run's store per record: a block of the logger's raw records split into the display
// chain's int32 columns (CTmpFileCtrlEx::AppendRecords, no recording running), against the least any
// store of those columns does in the same run: a tight loop splitting the same big-endian records
// into int32 columns of a ring. The second argument is the display's time division: 10 gives a
// display point per record or more (time-base mode 0), 20 several records per point (mode 1, each
// record merged into the point's minimum and maximum).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/tests/TmpFileRig.h"

namespace {

using namespace kx;
using namespace kx::test;

constexpr int kRecordBytes = 64;  // a 4-byte record number, the flag word and 28 analog values of 2 bytes
constexpr int kBlockRecords = 1000;
constexpr int kRingRecords = 16 * kBlockRecords;

void BM_StoreAppend(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    std::unique_ptr<CSettingParam> settings = MakeFreeRunAnalogSettings(kRecordBytes, 1000);
    CTmpFileCtrlEx ctrl(nullptr, FastTiming());
    if (!ctrl.Setup(settings.get(), static_cast<int>(state.range(1)), 0)) {
        state.SkipWithError("setup");
        return;
    }
    state.counters["mode"] = ctrl.GetDisplayLevel(0)->GetTimeBase().mode;
    const std::string raw = FreeRunAnalogRecords(records, kRecordBytes);
    const auto* data = reinterpret_cast<const uint8_t*>(raw.data());
    for (auto _ : state) {
        if (ctrl.AppendRecords(records, data, kRecordBytes, {}) != 1) {
            state.SkipWithError("append");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * records);
    state.SetBytesProcessed(state.iterations() * records * kRecordBytes);
}
BENCHMARK(BM_StoreAppend)->Args({kBlockRecords, 10})->Args({kBlockRecords, 20});

// Baseline: the same columns (two 4-byte words, then 2-byte marks) read big-endian into a ring of
// int32 records, as a store that keeps nothing else would.
void BM_SplitColumns(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const int columns = FreeRunColumns(kRecordBytes);
    const std::string raw = FreeRunAnalogRecords(records, kRecordBytes);
    std::vector<int32_t> ring(static_cast<size_t>(kRingRecords) * static_cast<size_t>(columns));
    size_t at = 0;
    for (auto _ : state) {
        const auto* p = reinterpret_cast<const uint8_t*>(raw.data());
        for (int n = 0; n < records; ++n) {
            if (at == ring.size()) at = 0;
            int32_t* out = ring.data() + at;
            out[0] =
                static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
                                     static_cast<uint32_t>(p[2]) << 8 | p[3]);
            out[1] =
                static_cast<int32_t>(static_cast<uint32_t>(p[4]) << 24 | static_cast<uint32_t>(p[5]) << 16 |
                                     static_cast<uint32_t>(p[6]) << 8 | p[7]);
            for (int c = 2; c < columns; ++c) {
                const uint8_t* q = p + 8 + 2 * (c - 2);
                out[c] = static_cast<int16_t>(static_cast<uint16_t>(q[0] << 8 | q[1]));
            }
            p += kRecordBytes;
            at += static_cast<size_t>(columns);
        }
        benchmark::DoNotOptimize(ring.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * records);
    state.SetBytesProcessed(state.iterations() * records * kRecordBytes);
}
BENCHMARK(BM_SplitColumns)->Arg(kBlockRecords);

}  // namespace
