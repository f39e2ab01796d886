// Calculated channels run once per row and definition: 32 definitions (A op B + constant over a
// voltage unit's channels) through the statistics' evaluator, against the same arithmetic written
// as a plain loop (conversion by the range's divisor, coefficients, operator, constant, scaling).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "auxdialogs/CalcChannelEvaluator.h"
#include "core/records/DataColumn.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"

namespace {

constexpr int kChannels = 40;
constexpr int kDefinitions = 32;
constexpr int kRing = 4096;  // distinct rows, cycled
constexpr int kRowsPerPass = 65536;

std::vector<int32_t> MakeRingRows() {
    std::vector<int32_t> rows(static_cast<size_t>(kChannels) * kRing);
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int32_t>((i * 7919) % 40001) - 20000;
    return rows;
}

struct Rig {
    std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> settings{nullptr, &CSettingParam::DeleteFactory};
    Rig() {
        stDeviceInfo info;
        info.modelId = kx::kModelKelmar;
        info.unitCount = 4;
        info.channelCount = kChannels;
        for (int u = 0; u < 4; ++u) {
            info.unitType[u] = kx::kUnitV;
            info.lpKind[u] = 1;
        }
        settings.reset(CSettingParam::Factory(info));
        stDeviceSetting& r = *settings->GetRecord();
        for (int c = 0; c < kChannels; ++c) {
            stDataColumn& col = r.dataOrder[static_cast<size_t>(c)];
            col = stDataColumn{};
            col.kind = kx::kDataAnalog;
            col.width = 4;
            col.column = c;
            col.unit = c / 10;
            col.channel = c % 10;
            col.number = c;
        }
        r.dataOrder[kChannels] = stDataColumn{};
        r.dataOrder[kChannels].kind = kx::kDataEnd;
        settings->CountDataOrderItems();
        for (int k = 0; k < kDefinitions; ++k) {
            stCalcChannel d;
            d.enabled = 1;
            d.kind = 2;
            d.targetUnit = k / 10;
            d.targetChannel = k % 10;
            d.operandA = k;
            d.coefficient = 1.5;
            d.constant = 0.25;
            d.scaling.decimals = 2;
            stCalcOperand o;
            o.unit = (k + 1) / 10;
            o.channel = (k + 1) % 10;
            o.operatorCode = 1 + k % 4;
            o.coefficient = 0.5;
            d.operands.push_back(o);
            settings->calcChannels.push_back(d);
        }
    }
};

void BM_CalcPlainLoop(benchmark::State& state) {
    const std::vector<int32_t> rows = MakeRingRows();
    // The voltage range's conversion: raw / 20000 / 1, inside +-22000.
    const double divisor = 20000.0, scale = 1.0, power = 100.0;
    std::vector<int32_t> values(kDefinitions);
    for (auto _ : state) {
        for (int n = 0; n < kRowsPerPass; ++n) {
            const int32_t* row = &rows[static_cast<size_t>(n % kRing) * kChannels];
            for (int k = 0; k < kDefinitions; ++k) {
                const int32_t ra = row[k], rb = row[k + 1];
                if (ra > 22000 || ra < -22000 || rb > 22000 || rb < -22000) {
                    values[static_cast<size_t>(k)] = 0x7FFFFFFE;
                    continue;
                }
                double a = ra / divisor / scale * 1.5;
                const double b = rb / divisor / scale * 0.5;
                switch (1 + k % 4) {
                    case 1:
                        a += b;
                        break;
                    case 2:
                        a -= b;
                        break;
                    case 3:
                        a *= b;
                        break;
                    default:
                        if (b != 0.0) a /= b;
                        break;
                }
                const double y = (a + 0.25) * power;
                values[static_cast<size_t>(k)] =
                    y > -2147483649.0 && y < 2147483648.0 ? static_cast<int32_t>(y) : 0x7FFFFFFE;
            }
            benchmark::DoNotOptimize(values.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRowsPerPass);
}
BENCHMARK(BM_CalcPlainLoop);

// The statistics pass: every definition of the list for one row.
void BM_CalcChannelEvaluator(benchmark::State& state) {
    const std::vector<int32_t> rows = MakeRingRows();
    Rig rig;
    const CSettingParam& s = *rig.settings;
    auto evaluator = kx::CreateCalcChannelEvaluator();
    std::vector<ChannelStatistics> values(kDefinitions);
    for (auto _ : state) {
        for (int n = 0; n < kRowsPerPass; ++n) {
            evaluator->ComputeList(
                s.calcChannels, &rows[static_cast<size_t>(n % kRing) * kChannels], s, values);
            benchmark::DoNotOptimize(values.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRowsPerPass);
}
BENCHMARK(BM_CalcChannelEvaluator);

// One definition at a time with every test (the cursor texts' path), for comparison.
void BM_CalcChannelOneByOne(benchmark::State& state) {
    const std::vector<int32_t> rows = MakeRingRows();
    Rig rig;
    const CSettingParam& s = *rig.settings;
    auto evaluator = kx::CreateCalcChannelEvaluator();
    std::vector<int32_t> values(kDefinitions);
    for (auto _ : state) {
        for (int n = 0; n < kRowsPerPass; ++n) {
            const int32_t* row = &rows[static_cast<size_t>(n % kRing) * kChannels];
            for (size_t k = 0; k < kDefinitions; ++k)
                evaluator->Compute(s.calcChannels[k], row, s, values[k]);
            benchmark::DoNotOptimize(values.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRowsPerPass);
}
BENCHMARK(BM_CalcChannelOneByOne);

}  // namespace
