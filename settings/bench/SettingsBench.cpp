// Per-value paths: channel look-up and scaling run for every sample shown. The value texts of a
// 200-channel mix with the real settings object run against the baseline BM_ToCharsShortest: the
// same number of values written with the bare std::to_chars (shortest form) of their engineering
// values (scripts/bench-ratio).
#include <benchmark/benchmark.h>

#include <charconv>
#include <string>
#include <vector>

#include "core/values/Value.h"
#include "core/values/ValueTextFrame.h"
#include "settings/SettingParamModels.h"

using namespace kx;

namespace {

// The object comes from the factory, so the caller must give it back with DeleteFactory. The span
// maps -10000..10000 onto -20000..20000, a factor of 2, so a raw 1234 scales to 2468 on each
// channel.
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
        // 37 shares no factor with 200, so the walk 0, 37, 74, 111, 148, 185, 22 visits every
        // channel once before it repeats.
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
        // Stays within 0..19999, so the sum cannot overflow however long the run lasts.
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

// Twenty 10-channel voltage units: DC ranges, temperatures, RMS, a scaled channel, humidity.
struct TextMix {
    // Owned by the mix: made in the constructor, released in the destructor.
    CSettingParam* settings = nullptr;
    std::vector<int32_t> raws;
    // Same index as raws, the flat channel number, so the baseline writes the same 200 values that
    // the text benchmarks format.
    std::vector<double> engineering;
    TextMix() {
        stDeviceInfo info;
        info.modelId = 6;
        info.unitCount = 20;
        info.channelCount = 200;
        for (int i = 0; i < 20; ++i) info.unitType[i] = 2;
        settings = CSettingParam::Factory(info);
        stScaleSpan span;
        span.inputHigh = 20000;
        span.inputLow = 0;
        span.scaleHigh = 1000;
        span.scaleLow = 0;
        for (int f = 0; f < 200; ++f) {
            // The last digit of the channel number picks the kind, so each unit gets the same mix:
            // two temperatures, one type 4, one scaled, one type 10 and five plain ranges.
            switch (f % 10) {
                case 4:
                case 5:
                    settings->SetInputType(f, 9);
                    settings->SetTempRange(f, 145);
                    settings->SetTempInput(f, 110);
                    break;
                case 6:
                    settings->SetInputType(f, 4);
                    settings->SetRange(f, 24 + f % 10);
                    break;
                case 8:
                    settings->SetInputType(f, 3);
                    settings->SetRange(f, 14);
                    settings->SetScaling(f, span);
                    settings->SetScalingFunctionFlat(f, 2);
                    break;
                case 9:
                    settings->SetInputType(f, 10);
                    break;
                default:
                    settings->SetInputType(f, 3);
                    // Digits 0 to 3 and 7 land here, so the codes are 2 to 5, 9, 12 to 15 and 19,
                    // shared by two units in turn.
                    settings->SetRange(f, 2 + f % 20);
                    break;
            }
        }
        stValue v(settings);
        for (int f = 0; f < 200; ++f) {
            // Channels 49, 99, 149 and 199 carry the burnout mark. The others spread over
            // -20000..20000: channel 0 gives -20000, channel 1 gives 7919 - 20000 = -12081.
            raws.push_back(f % 50 == 49 ? kRawBurnout : (f * 7919) % 40001 - 20000);
            // Starting from 0 keeps the pushed value defined even if the conversion leaves it
            // unwritten.
            double d = 0;
            v.ToEngineering(f, raws.back(), d, 1, 1);
            engineering.push_back(d);
        }
    }
    ~TextMix() { CSettingParam::DeleteFactory(settings); }
};

TextMix& TheTextMix() {
    // Built on first use and shared by the three text benchmarks, which fetch it before their
    // timed loops, so the set-up is not measured.
    static TextMix mix;
    return mix;
}

// One value text per channel, each resolving its channel.
void BM_ValueTextPerValue(benchmark::State& state) {
    TextMix& m = TheTextMix();
    stValue v(m.settings);
    std::wstring text;
    for (auto _ : state) {
        for (int f = 0; f < 200; ++f) {
            benchmark::DoNotOptimize(v.FormatChannelValue(f, m.raws[static_cast<size_t>(f)], text, 1, 1));
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_ValueTextPerValue);

// The values of state.range(0) records of every channel through the bare std::to_chars.
void BM_ToCharsShortest(benchmark::State& state) {
    TextMix& m = TheTextMix();
    const int records = static_cast<int>(state.range(0));
    // The shortest form of a double takes at most 24 characters, so the result code needs no
    // check.
    char buffer[64];
    for (auto _ : state) {
        for (int k = 0; k < records; ++k) {
            for (int ch = 0; ch < 200; ++ch) {
                const auto r =
                    std::to_chars(buffer, buffer + sizeof buffer, m.engineering[static_cast<size_t>(ch)]);
                benchmark::DoNotOptimize(r.ptr);
                // Makes the compiler treat the buffer as read, otherwise it could drop the writes
                // being timed.
                benchmark::ClobberMemory();
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * records * 200);
}
BENCHMARK(BM_ToCharsShortest)->Arg(1)->Arg(20);

// A frame of state.range(0) records of every channel: the channels resolved once, then the texts.
void BM_ValueTextFrame(benchmark::State& state) {
    TextMix& m = TheTextMix();
    const int records = static_cast<int>(state.range(0));
    CValueTextFrame frame(m.settings);
    std::wstring text;
    for (auto _ : state) {
        // Inside the timed loop on purpose of the measure: its cost is spread over 200 texts with
        // one record and over 4000 with twenty.
        frame.Resolve(200, 1, 1);
        for (int k = 0; k < records; ++k) {
            for (int ch = 0; ch < 200; ++ch) {
                benchmark::DoNotOptimize(frame.Format(ch, m.raws[static_cast<size_t>(ch)], text));
                benchmark::DoNotOptimize(text.data());
            }
        }
    }
    // Counts single values, as the other two text benchmarks do, so the rates per item compare
    // directly.
    state.SetItemsProcessed(state.iterations() * records * 200);
}
BENCHMARK(BM_ValueTextFrame)->Arg(1)->Arg(20);

}  // namespace
