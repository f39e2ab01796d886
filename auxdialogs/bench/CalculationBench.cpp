// AddSample runs once per live record of every logger: its cost against a plain loop that sums
// and squares the same values.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "auxdialogs/CalculationEx.h"
#include "core/records/DataColumn.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"

namespace {

// Measures how fast two loops fold the same 1024 rows of 32 values into running totals, one with
// plain vectors and one through CCalculationEx. Both take their input from MakeRows and report
// rows, not values, as items, so their items per second compare directly. The second first builds
// a settings record whose data order describes those columns.
constexpr int kColumns = 32;
constexpr int kRows = 1024;

std::vector<int32_t> MakeRows() {
    std::vector<int32_t> rows(static_cast<size_t>(kColumns) * kRows);
    // The remainder runs from 0 to 20000, so values stay within -10000 to 10000 and repeat on each
    // run: i = 0 gives -10000, 1 gives -2081, 2 gives 5838.
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int32_t>((i * 7919) % 20001) - 10000;
    return rows;
}

void BM_PlainLoop(benchmark::State& state) {
    const std::vector<int32_t> rows = MakeRows();
    std::vector<int64_t> sums(kColumns);
    std::vector<double> squares(kColumns);
    std::vector<int32_t> maxima(kColumns, INT32_MIN);
    for (auto _ : state) {
        for (int r = 0; r < kRows; ++r) {
            const int32_t* row = &rows[static_cast<size_t>(r) * kColumns];
            for (int c = 0; c < kColumns; ++c) {
                sums[c] += row[c];
                squares[c] += double(row[c]) * row[c];
                if (row[c] > maxima[c]) maxima[c] = row[c];
            }
        }
        benchmark::DoNotOptimize(sums.data());
        benchmark::DoNotOptimize(squares.data());
        benchmark::DoNotOptimize(maxima.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PlainLoop);

void BM_AddSample(benchmark::State& state) {
    const std::vector<int32_t> rows = MakeRows();
    // One voltage unit of kColumns channels.
    stDeviceInfo info;
    info.modelId = kx::kModelKelmar;
    info.unitCount = 1;
    info.channelCount = kColumns;
    info.unitType[0] = kx::kUnitV;
    info.lpKind[0] = 1;
    std::unique_ptr<CSettingParam> s(CSettingParam::Factory(info));
    stDeviceSetting& rec = *s->GetRecord();
    for (int c = 0; c < kColumns; ++c) {
        stDataColumn& row = rec.dataOrder[static_cast<size_t>(c)];
        row = stDataColumn{};
        row.kind = kx::kDataAnalog;
        row.width = 4;
        row.column = c;
        row.unit = 0;
        row.channel = c;
        row.number = c;
    }
    // The end entry sits right behind the 32 channels, and the count is taken only after it is in
    // place.
    rec.dataOrder[kColumns] = stDataColumn{};
    rec.dataOrder[kColumns].kind = kx::kDataEnd;
    s->CountDataOrderItems();
    // calc is built on the raw pointer, so s is declared first and destroyed last.
    CCalculationEx calc(kColumns, s.get());
    for (auto _ : state) {
        for (int r = 0; r < kRows; ++r) calc.AddSample(&rows[static_cast<size_t>(r) * kColumns], -1);
        benchmark::DoNotOptimize(calc.GetAccumulator(0));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_AddSample);

}  // namespace
