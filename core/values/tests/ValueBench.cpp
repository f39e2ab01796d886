// Per-value cost of the hot conversions over a channel mix like a logger's:
// mostly DC voltage ranges, temperatures, some RMS, strain and scaled channels.
// BM_ToCharsShortest is the baseline of the value texts: the same number of
// values written with the bare std::to_chars (shortest form) of their
// engineering values (scripts/bench-ratio).
#include <benchmark/benchmark.h>

#include <charconv>
#include <string>
#include <vector>

#include "FakeSettingParam.h"
#include "core/values/Value.h"
#include "core/values/ValueFac.h"
#include "core/values/ValueTextFrame.h"

using namespace kx;
using namespace kx::test;

namespace {

// The data shared by the benchmarks: the settings, one raw value per channel, and the texts and
// engineering values derived from them. The vectors are indexed by flat channel and must stay as
// long as channels.
struct Mix {
    FakeSettingParam s;
    std::vector<int32_t> raws;
    std::vector<double> engineering;
    std::vector<std::wstring> texts;
    int channels = 0;

    Mix() {
        // Ten 20-channel units: 200 channels.
        for (int u = 0; u < 10; ++u) s.AddUnit(1, 20);
        channels = 200;
        for (int ch = 0; ch < channels; ++ch) {
            stChannelSetting& c = s.Ch(ch);
            switch (ch % 10) {
                case 0:
                case 1:
                case 2:
                case 3:
                    c.inputType = 3;
                    // With ch % 10 at 0 to 3, ch % 20 is 0 to 3 or 10 to 13, so the ranges used
                    // are 2 to 5 and 12 to 15.
                    c.range = 2 + (ch % 20);
                    break;
                case 4:
                case 5:
                    c.inputType = 9;
                    c.tempRange = 145;
                    c.tempInput = 110;
                    break;
                case 6:
                    c.inputType = 4;
                    c.range = 24 + ch % 10;
                    break;
                case 7:
                    c.inputType = 15;
                    c.range = 44;
                    break;
                case 8:
                    c.inputType = 3;
                    c.range = 14;
                    c.scalingFunction = 2;
                    c.scaling = {0, 20000, 0, 1000, 3, L"kPa", 1};
                    break;
                default:
                    c.inputType = 10;
                    break;
            }
        }
        for (int ch = 0; ch < channels; ++ch) {
            // Multiplying by a prime spreads the values over -20000 to 20000 without a random
            // source, so runs are comparable.
            const int32_t raw = (ch * 7919) % 40001 - 20000;
            // Channels 49, 99, 149 and 199 carry a burnout mark, so the path for marks takes part
            // with 4 of 200 values.
            raws.push_back(ch % 50 == 49 ? kRawBurnout : raw);
        }
        // The derived values are computed after the channel loop has finished, since they depend
        // on the final settings.
        stValue v(&s);
        for (int ch = 0; ch < channels; ++ch) {
            std::wstring t;
            v.FormatChannelValue(ch, raws[static_cast<size_t>(ch)], t, 1, 0);
            texts.push_back(t);
            // Starting from 0 keeps a refused value, such as a burnout, from carrying over a
            // number of another channel.
            double d = 0;
            v.ToEngineering(ch, raws[static_cast<size_t>(ch)], d, 1, 1);
            engineering.push_back(d);
        }
    }
};

// The static is built on the first call. The benchmarks call this before their timed loop, so the
// setup is not measured.
Mix& TheMix() {
    static Mix mix;
    return mix;
}

// The results go through DoNotOptimize, as the compiler could otherwise drop a conversion whose
// value nobody reads.
void BM_RawToEngineering(benchmark::State& state) {
    Mix& m = TheMix();
    stValue v(&m.s);
    for (auto _ : state) {
        for (int ch = 0; ch < m.channels; ++ch) {
            double d = 0;
            benchmark::DoNotOptimize(v.ToEngineering(ch, m.raws[static_cast<size_t>(ch)], d, 1, 1));
            benchmark::DoNotOptimize(d);
        }
    }
    // Counting iterations times channels turns the reported rate into values per second,
    // comparable between the benchmarks.
    state.SetItemsProcessed(state.iterations() * m.channels);
}
BENCHMARK(BM_RawToEngineering);

void BM_RawToText(benchmark::State& state) {
    Mix& m = TheMix();
    stValue v(&m.s);
    // The string lives outside the loop, so its storage can be reused and the figure is not
    // dominated by allocations.
    std::wstring t;
    for (auto _ : state) {
        for (int ch = 0; ch < m.channels; ++ch) {
            benchmark::DoNotOptimize(v.FormatChannelValue(ch, m.raws[static_cast<size_t>(ch)], t, 1, 0));
            benchmark::DoNotOptimize(t.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * m.channels);
}
BENCHMARK(BM_RawToText);

// Same loop and inputs as BM_RawToText, but through stValueFac, so the difference between the two
// is the cost of that class's own rules.
void BM_RawToTextFac(benchmark::State& state) {
    Mix& m = TheMix();
    stValueFac v(&m.s);
    std::wstring t;
    for (auto _ : state) {
        for (int ch = 0; ch < m.channels; ++ch) {
            benchmark::DoNotOptimize(v.FormatChannelValue(ch, m.raws[static_cast<size_t>(ch)], t, 1, 0));
            benchmark::DoNotOptimize(t.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * m.channels);
}
BENCHMARK(BM_RawToTextFac);

// The values of state.range(0) records of every channel through the bare std::to_chars.
void BM_ToCharsShortest(benchmark::State& state) {
    Mix& m = TheMix();
    const int records = static_cast<int>(state.range(0));
    // The shortest form of a double takes at most 24 characters, so to_chars cannot run out of
    // room and its error code needs no check.
    char buffer[64];
    for (auto _ : state) {
        for (int k = 0; k < records; ++k) {
            for (int ch = 0; ch < m.channels; ++ch) {
                const auto r =
                    std::to_chars(buffer, buffer + sizeof buffer, m.engineering[static_cast<size_t>(ch)]);
                benchmark::DoNotOptimize(r.ptr);
                // Makes the compiler treat the buffer as read; without it the writes could be
                // removed, leaving just the end pointer to compute.
                benchmark::ClobberMemory();
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * records * m.channels);
}
// The arguments match those of BM_ValueTextFrame, so a ratio can be formed for equal numbers of
// values.
BENCHMARK(BM_ToCharsShortest)->Arg(1)->Arg(20);

// A frame of state.range(0) records of every channel: the channels resolved once, then the texts.
void BM_ValueTextFrame(benchmark::State& state) {
    Mix& m = TheMix();
    const int records = static_cast<int>(state.range(0));
    CValueTextFrame frame(&m.s);
    std::wstring text;
    for (auto _ : state) {
        // Resolving is inside the timed loop on purpose: with one record its cost falls on 200
        // values, with 20 records it is spread over 4000.
        frame.Resolve(m.channels, 1, 0);
        for (int k = 0; k < records; ++k) {
            for (int ch = 0; ch < m.channels; ++ch) {
                benchmark::DoNotOptimize(frame.Format(ch, m.raws[static_cast<size_t>(ch)], text));
                benchmark::DoNotOptimize(text.data());
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * records * m.channels);
}
BENCHMARK(BM_ValueTextFrame)->Arg(1)->Arg(20);

void BM_TextToRaw(benchmark::State& state) {
    Mix& m = TheMix();
    stValue v(&m.s);
    std::wstring t;
    for (auto _ : state) {
        for (int ch = 0; ch < m.channels; ++ch) {
            // A new copy per channel keeps m.texts as built, since the parser is handed a text it
            // may edit. The copy is part of the measured time.
            t = m.texts[static_cast<size_t>(ch)];
            int32_t raw = 0;
            benchmark::DoNotOptimize(v.TextToRaw(ch, t, raw, 1));
            benchmark::DoNotOptimize(raw);
        }
    }
    state.SetItemsProcessed(state.iterations() * m.channels);
}
BENCHMARK(BM_TextToRaw);

}  // namespace
