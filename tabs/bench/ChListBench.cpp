// The channel list's hot paths against baselines in the same run (read the figures as ratios):
// - a redraw of the list of 1,200 channels of 50 loggers in four windows (table kind, values at
//   both cursors changing every frame, so every entry is drawn), against drawing the same texts
//   with the same fills and no list logic;
// - the cursor-value texts of the 1,200 channels alone, one frame's worth; the share of one core at
//   10 frames a second is the counter "core_at_10fps" (goal below 2%).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "tabs/tests/FiftyLoggers.h"

namespace {

using namespace kx;
using namespace kx::test;

FiftyLoggers& Rig() {
    static FiftyLoggers* rig = new FiftyLoggers;  // built once for every benchmark of the run
    return *rig;
}

void BM_ListRedraw(benchmark::State& state) {
    FiftyLoggers& r = Rig();
    int frame = 1;
    for (auto _ : state) {
        r.SetValues(frame++);
        for (int w = 0; w < 4; ++w) r.list->DrawList(w, 1, 0);
    }
    state.counters["entries"] = static_cast<double>(r.channels);
}
BENCHMARK(BM_ListRedraw)->Unit(benchmark::kMillisecond);

// The same texts and fills as a pass of the table kind draws, with no list logic.
void BM_SameTextsDrawn(benchmark::State& state) {
    FiftyLoggers& r = Rig();
    r.SetValues(1);
    for (int w = 0; w < 4; ++w) r.list->DrawList(w, 1, 1);
    struct Entry {
        uint32_t back, bar, title;
        std::vector<std::wstring> texts;
    };
    std::vector<std::vector<Entry>> entries(4);
    for (int w = 0; w < 4; ++w)
        for (int i = 0; i < r.tabs[static_cast<size_t>(w)]->GetChannelCount(); ++i) {
            const CTabChannel& c = *r.tabs[static_cast<size_t>(w)]->GetChannel(i);
            const stChannelInfo& info = c.info;
            entries[static_cast<size_t>(w)].push_back({Rgb(32, 32, 32),
                                                       c.GetChannelColour(),
                                                       info.titleColour,
                                                       {info.title.substr(0, 8),
                                                        info.annotation,
                                                        info.aText,
                                                        info.bText,
                                                        info.differenceText,
                                                        info.maximumText,
                                                        info.minimumText,
                                                        info.averageText,
                                                        info.peakToPeakText,
                                                        info.rmsText,
                                                        info.unitText}});
        }
    const int pitch = r.list->GetPitch();
    for (auto _ : state) {
        for (int w = 0; w < 4; ++w) {
            ISurface* s = r.host.GetListSurface(w);
            int y = pitch + 2;
            for (const Entry& e : entries[static_cast<size_t>(w)]) {
                s->FillRect(e.back, 0, y, s->GetWidth(), pitch + 2);
                s->FillRect(e.bar, 0, y, pitch / 2, pitch);
                s->FillRect(e.title, pitch / 2 + 2, y, 8 * (pitch / 2), pitch);
                int x = pitch / 2 + 2;
                for (const std::wstring& t : e.texts) {
                    s->TextOutAt(x, y, t);
                    x += 9 * (pitch / 2);
                }
                y += pitch + 2;
            }
        }
    }
}
BENCHMARK(BM_SameTextsDrawn)->Unit(benchmark::kMillisecond);

void BM_CursorValueTexts(benchmark::State& state) {
    FiftyLoggers& r = Rig();
    int frame = 1;
    const std::clock_t begin = std::clock();
    for (auto _ : state) {
        r.SetValues(frame++);
        for (int w = 0; w < 4; ++w) {
            const CChListEx::FrameScope window(*r.list);  // as a drawing pass of the window takes it
            CTabEx& tab = *r.tabs[static_cast<size_t>(w)];
            for (int i = 0; i < tab.GetChannelCount(); ++i)
                r.list->FillChannelInfo(*tab.GetChannel(i), i, w, kListTable, 0);
        }
    }
    // One frame every 100 ms: the share of a core the texts take, in processor time (a loaded machine
    // stretches wall time, not the work).
    const double seconds = static_cast<double>(std::clock() - begin) / CLOCKS_PER_SEC;
    state.counters["core_at_10fps"] =
        seconds / static_cast<double>(std::max<int64_t>(state.iterations(), 1)) / 0.1;
}
BENCHMARK(BM_CursorValueTexts)->Unit(benchmark::kMillisecond);

}  // namespace
