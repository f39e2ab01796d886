// Text-set layout per line: markup conversion and segmenting with measured extents, against the
// bare work of copying a line and splitting it at its line feeds. Text extents come from the memory
// graphics, so the figures are the toolkit's own work, not the system's font code.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "uikit/TextEx.h"
#include "uikit/tests/MemoryGraphics.h"

namespace {

const std::wstring kPlain = L"CH012 Temperature  +0023.5 degC\nAlarm high 30.0\nspan 0 .. 50";
const std::wstring kMarkup =
    L"$<TC255,64,0>CH013 Temperature  +0024.0 degC\n$<BC0,0,96>Alarm high 30.0\nspan 0 .. 50";

struct Setup {
    std::shared_ptr<kx::test::CMemoryGraphics> graphics = std::make_shared<kx::test::CMemoryGraphics>();
    kx::test::CMemorySurface owner;
    kx::test::CMemorySurface surface;
    std::unique_ptr<CTextEx> set;
    Setup() {
        kx::SetGraphics(graphics);
        owner.Create(32, &owner, 64, 64, L"owner", 0);
        surface.Create(32, &owner, 400, 200, L"surface", 0);
        set = CTextEx::CTextExOnSurface(&surface, nullptr, nullptr, 4, 16, L"", 0);
        set->PutText(0, L"x", 0, 0, 0, 0, 1);
    }
    ~Setup() { kx::SetGraphics(nullptr); }
};

void BM_Baseline_CopyAndSplit(benchmark::State& state) {
    for (auto _ : state) {
        std::wstring text = kPlain;
        std::vector<std::wstring> segments;
        std::size_t start = 0;
        for (std::size_t end = text.find(L'\n'); end != std::wstring::npos; end = text.find(L'\n', start)) {
            segments.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        segments.push_back(text.substr(start));
        benchmark::DoNotOptimize(segments);
    }
}
BENCHMARK(BM_Baseline_CopyAndSplit);

void BM_ConvertMarkup(benchmark::State& state) {
    Setup s;
    for (auto _ : state) benchmark::DoNotOptimize(s.set->ConvertMarkup(0, kMarkup));
}
BENCHMARK(BM_ConvertMarkup);

void BM_LayoutLine(benchmark::State& state) {
    Setup s;
    s.set->SetText(0, kPlain);
    for (auto _ : state) benchmark::DoNotOptimize(s.set->LayoutLine(0));
}
BENCHMARK(BM_LayoutLine);

// A line whose text changes every time: markup removed, segments cut and measured.
void BM_SetTextWithMarkup(benchmark::State& state) {
    Setup s;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        benchmark::DoNotOptimize(s.set->SetText(0, flip ? kMarkup : kPlain));
    }
}
BENCHMARK(BM_SetTextWithMarkup);

}  // namespace
