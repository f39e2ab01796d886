// Per-value paths: channel look-up and scaling run for every sample shown.
#include <benchmark/benchmark.h>

#include "settings/SettingParamModels.h"

using namespace kx;

namespace {

CSettingParam* MakeLogger() {
    stDeviceInfo info;
    info.modelId = 6;
    info.unitCount = 20;
    info.channelCount = 200;
    for (int i = 0; i < 20; ++i) info.unitType[i] = 2;
    CSettingParam* p = CSettingParam::Factory(info);
    stScaleSpan s;
    s.inputHigh = 10000;
    s.inputLow = -10000;
    s.scaleHigh = 20000;
    s.scaleLow = -20000;
    for (int f = 0; f < 200; ++f) {
        p->SetInputType(f, 3);
        p->SetScaling(f, s);
        p->SetScalingFunctionFlat(f, 2);
    }
    return p;
}

void BM_ToUnitChannel(benchmark::State& state) {
    CSettingParam* p = MakeLogger();
    int f = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p->ToUnitChannel(f));
        f = (f + 37) % 200;
    }
    CSettingParam::DeleteFactory(p);
}
BENCHMARK(BM_ToUnitChannel);

void BM_ApplyScaling(benchmark::State& state) {
    CSettingParam* p = MakeLogger();
    int f = 0;
    int32_t v = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p->ApplyScaling(1, f, v));
        f = (f + 37) % 200;
        v = (v + 1234) % 20000;
    }
    CSettingParam::DeleteFactory(p);
}
BENCHMARK(BM_ApplyScaling);

void BM_BuildDataOrder(benchmark::State& state) {
    CSettingParam* p = MakeLogger();
    for (auto _ : state) benchmark::DoNotOptimize(p->BuildDataOrder(nullptr));
    CSettingParam::DeleteFactory(p);
}
BENCHMARK(BM_BuildDataOrder);

}  // namespace
