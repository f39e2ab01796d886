// One composed frame of the multi-window screen against a plain copy of the same back buffer (read
// the figures as a ratio): the view at 1920 x 1080 with four display frames in quarters, every
// layout window redrawn in full and the dividers drawn, on memory surfaces. The wave traces inside
// the windows are the drawers' own benchmark (waveform/bench).
#include <benchmark/benchmark.h>

#include "app/view/tests/ViewRig.h"
#include "app/view/tests/ViewTestAccess.h"
#include "core/hub/DataEx.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"

namespace {

using namespace kx;
using namespace kx::test;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The view with four quarters laid out on a full-HD back buffer.
struct QuarterScreen {
    QuarterScreen() {
        rig.Start();
        CTessaviewView& view = rig.View();
        view.PauseWaveDrawThread();
        rig.system.Pump();
        view.RebuildScreen(0, kWidth, kHeight, -1);
        for (int i = 0; i < 4; ++i) {
            CWindowEx* frame = view.WindowTable()->CreateWindowEx(L"Window_Bench");
            if (frame == nullptr) continue;
            frame->SetShowState(1);
            view.Record(i).mainWindow = frame;
            view.SetWindowPlacement(i, 6 + i);
        }
        view.LayoutWindow(0, -1);
        ViewTestAccess::DisplayMode(view) = 3;
        view.OnDraw();
    }
    ~QuarterScreen() {
        for (int i = 0; i < 4; ++i) rig.View().Record(i).mainWindow = nullptr;
    }
    CViewRig rig;
};

void BM_ComposeFrame(benchmark::State& state) {
    QuarterScreen screen;
    CTessaviewView& view = screen.rig.View();
    for (auto _ : state) {
        view.Redraws().Raise(2);  // every layout window in full
        benchmark::DoNotOptimize(view.OnDraw());
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ComposeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline: the one copy of the same back buffer that a frame ends with.
void BM_CopyBackBuffer(benchmark::State& state) {
    QuarterScreen screen;
    ISurface* back = screen.rig.View().GetViewSurface();
    std::unique_ptr<ISurface> target = GetGraphics()->CreateSurface();
    target->Create(32, back, kWidth, kHeight, L"Screen", 0);
    for (auto _ : state) benchmark::DoNotOptimize(back->BitBltTo(target.get(), 0, 0, 0, 0, 0, 0));
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CopyBackBuffer)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
