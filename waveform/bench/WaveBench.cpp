// The drawers' hot paths against baselines in the same run (read the figures as ratios):
// - a Y-T frame of 4 windows x 16 channels on a 1920-pixel surface, each channel 1,000,000 samples
//   deep (its display ring holds their minimum and maximum per pixel column), against one plain
//   min/max pass over those samples;
// - the writer's side of the same: 1,000,000 records into a display chain, against the plain pass;
// - an X-Y frame of 100,000 points against drawing the same 100,000 segments directly;
// - the data search over a 1 GB recorded file against reading the file with the same reader.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "connections/tmpfiles/TmpFileEx.h"
#include "core/records/DataColumn.h"
#include "settings/SettingParam.h"
#include "tests/common/TempFolder.h"
#include "uikit/tests/MemoryGraphics.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"
#include "waveform/SearchEx.h"
#include "waveform/WaveDrawEx.h"
#include "waveform/XYWaveDrawEx2.h"
#include "waveform/XyRange.h"
#include "waveform/tests/WaveRig.h"

namespace {

using namespace kx;
using namespace kx::test;

constexpr int kChannels = 16;
constexpr int kWindows = 4;
constexpr int kWidth = 1920;
// The figures come from the release build (the bench preset); the sanitized build's smoke run of
// the same code takes a tenth of the samples and a small file.
#ifdef NDEBUG
constexpr int64_t kSamples = 1000000;
constexpr int64_t kFileBytes = int64_t{1} << 30;
#else
constexpr int64_t kSamples = 100000;
constexpr int64_t kFileBytes = int64_t{1} << 24;
#endif

// A sample of channel c at record n: a sine-like saw with noise, inside +-15000.
int16_t Sample(int c, int64_t n) {
    const int64_t phase = (n * (c + 3) / 97) % 2000;
    const int64_t wave = phase < 1000 ? phase : 2000 - phase;
    return static_cast<int16_t>((wave - 500) * 28 + ((n * 7919 + c * 104729) % 301) - 150);
}

// The logger of the benchmarks: 16 analog channels.
struct BenchLogger {
    // Records first .. first + count - 1 in the logger's byte form.
    std::vector<uint8_t> Records(int64_t first, int count) const {
        const std::string bytes = logger.Records(first, count);
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }
    void Feed(int64_t count) {
        constexpr int kChunk = 10000;
        for (int64_t first = 0; first < count; first += kChunk) {
            const std::vector<uint8_t> bytes = Records(first, kChunk);
            logger.Display()->AppendRecords(kChunk, bytes.data(), logger.recordBytes, {});
        }
    }
    LoggerRig logger{kChannels};
};

// One Y-T frame of the four windows, each showing the 16 channels over a full width.
void BM_YtFrame(benchmark::State& state) {
    ToolkitFixture fx(2000, 800);
    BenchLogger bench;
    // 1 us per record and 20 ms per division: 500 records per pixel, 1,000,000 records for 2000
    // (2 ms per division for the smoke run's 100,000).
    if (!bench.logger.SetupDisplay(SamplingRowOf(1), TimeDivRowOf(kSamples / 50))) {
        state.SkipWithError("no display chain");
        return;
    }
    bench.Feed(kSamples);
    CTmpFileEx* ring = bench.logger.Display()->GetDisplayLevel(1);
    CWaveViewRig view;
    view.table = &bench.logger.rig.table;
    std::array<std::unique_ptr<CTabEx>, kWindows> tabs;
    std::array<std::unique_ptr<CWindowEx>, kWindows> windows;
    for (int w = 0; w < kWindows; ++w) {
        tabs[static_cast<size_t>(w)] = std::make_unique<CTabEx>(&bench.logger.rig.table, &view);
        CTabEx& tab = *tabs[static_cast<size_t>(w)];
        tab.RebuildChannels(0, 1);
        for (int i = 0; i < tab.GetChannelCount(); ++i) {
            CTabChannel* c = tab.GetChannel(i);
            c->displayOn = 1;
            c->SetValueA(16000);
            c->SetValueB(-16000);
            c->stretchTop = 40 * i;
            c->stretchBottom = 40 * i + 40;
            tab.SetChannelColour(0x2040FF + 0x100 * i, i);
        }
        windows[static_cast<size_t>(w)] = MakeWaveWindow(fx, kWidth, 40 * kChannels, 2 * kWidth);
        view.tabs[static_cast<size_t>(w)] = &tab;
        view.yt[static_cast<size_t>(w)] = windows[static_cast<size_t>(w)].get();
    }
    CWaveDrawEx drawer(&view);
    const int64_t stored = ring->GetStoredCount();
    int64_t points = 0;
    for (auto _ : state) {
        for (int w = 0; w < kWindows; ++w) {
            // Every window draws the whole width again: the ring's points are all new.
            ring->SetDrawnCount(stored - 1950, ring->GetStoreSerial());
            windows[static_cast<size_t>(w)]->m_ringWrite.x = 0;
            benchmark::DoNotOptimize(drawer.DrawWindow(windows[static_cast<size_t>(w)].get(), w, 0));
            points += drawer.GetFrameStats().pointsDrawn;
        }
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["points/frame"] = static_cast<double>(points) / std::max<int64_t>(state.iterations(), 1);
}
BENCHMARK(BM_YtFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline: one plain pass over the samples the frame stands for, their minimum and maximum per
// pixel column (4 windows x 16 channels x 1,000,000 samples in 1920 columns).
void BM_MinMaxPass(benchmark::State& state) {
    std::vector<int16_t> samples(static_cast<size_t>(kSamples));
    for (int64_t n = 0; n < kSamples; ++n) samples[static_cast<size_t>(n)] = Sample(5, n);
    std::vector<int16_t> low(kWidth), high(kWidth);
    const int64_t perColumn = (kSamples + kWidth - 1) / kWidth;
    for (auto _ : state) {
        for (int pass = 0; pass < kWindows * kChannels; ++pass) {
            for (int x = 0; x < kWidth; ++x) {
                const int64_t from = x * perColumn, to = std::min(kSamples, from + perColumn);
                int16_t lo = INT16_MAX, hi = INT16_MIN;
                for (int64_t n = from; n < to; ++n) {
                    lo = std::min(lo, samples[static_cast<size_t>(n)]);
                    hi = std::max(hi, samples[static_cast<size_t>(n)]);
                }
                low[static_cast<size_t>(x)] = lo;
                high[static_cast<size_t>(x)] = hi;
            }
            benchmark::DoNotOptimize(low.data());
            benchmark::DoNotOptimize(high.data());
        }
    }
}
BENCHMARK(BM_MinMaxPass)->Unit(benchmark::kMillisecond)->UseRealTime();

// The writer's side: 1,000,000 records of 16 channels into the display chain (decoding, the merge
// per pixel column), against the plain pass over one channel's 1,000,000 samples x 16.
void BM_RingFill(benchmark::State& state) {
    ToolkitFixture fx;
    BenchLogger bench;
    if (!bench.logger.SetupDisplay(SamplingRowOf(1), TimeDivRowOf(20000))) {
        state.SkipWithError("no display chain");
        return;
    }
    const std::vector<uint8_t> bytes = bench.Records(0, 10000);
    for (auto _ : state) {
        for (int chunk = 0; chunk < kSamples / 10000; ++chunk)
            bench.logger.Display()->AppendRecords(10000, bytes.data(), bench.logger.recordBytes, {});
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_RingFill)->Unit(benchmark::kMillisecond)->UseRealTime();

// An X-Y frame of 100,000 points (in ring-sized batches) against the same segments drawn directly.
void BM_XyFrame(benchmark::State& state) {
    ToolkitFixture fx;
    BenchLogger bench;
    CSettingParam* live = bench.logger.Settings();
    if (!live || !bench.logger.SetupDisplay(SamplingRowOf(1000), TimeDivRowOf(10000))) {
        state.SkipWithError("no display chain");
        return;
    }
    stDeviceSetting& r = *live->GetRecord();
    for (int c = 0; c < 2; ++c) {
        r.units[0].channels[static_cast<size_t>(c)].inputType = kInpDc;
        r.units[0].channels[static_cast<size_t>(c)].range = FindTableRowByText(L"5V", RangeTable).code;
    }
    AttachXyRanges(*live);
    r.xyPair[0] = {0, 1, 2, 0, stRgb{0, 255, 0}};
    for (int k = 1; k < 4; ++k) r.xyPair[k] = {-1, -1, 0, 0, stRgb{}};
    r.xyOrigin = 1;
    r.xyPenDown = 1;
    CWaveViewRig view;
    view.table = &bench.logger.rig.table;
    view.runMode[0] = kWaveXy;
    CTabEx tab(&bench.logger.rig.table, &view);
    tab.AddXyChannelsOfUnit(0, 1);
    for (int i = 0; i < tab.GetChannelCount(); ++i) tab.GetChannel(i)->displayOn = 1;
    std::unique_ptr<CWindowEx> frame = MakeWaveWindow(fx, 800, 600, 800);
    for (int i = 0; i < kTabXyRecords; ++i) tab.axes[static_cast<size_t>(i)] = {0, i % 2 == 0 ? 760 : 560};
    view.tabs[0] = &tab;
    view.xy[0] = frame.get();
    CXYWaveDrawEx2 xy(&view);
    xy.Init(0);
    constexpr int kBatch = 12500;
    const std::vector<uint8_t> bytes = bench.Records(0, kBatch);
    for (auto _ : state) {
        for (int batch = 0; batch < 100000 / kBatch; ++batch) {
            state.PauseTiming();
            bench.logger.Display()->AppendRecords(kBatch, bytes.data(), bench.logger.recordBytes, {});
            state.ResumeTiming();
            xy.DrawWindow(frame.get(), 0);
        }
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_XyFrame)->Unit(benchmark::kMillisecond);

void BM_XyBareSegments(benchmark::State& state) {
    CMemorySurface surface;
    surface.Create(32, &surface, 800, 600, L"bare", 0);
    std::vector<PointI> points(100000);
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = {400 + Sample(0, static_cast<int64_t>(i)) / 60,
                     300 + Sample(1, static_cast<int64_t>(i)) / 80};
    for (auto _ : state) {
        for (size_t i = 1; i < points.size(); ++i)
            surface.DrawLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, 1, 0x00FF00, 0);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_XyBareSegments)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- the search over 1 GB

constexpr int kFileColumns = 7;
constexpr int64_t kFileRecords = kFileBytes / (kFileColumns * 4);

struct BigFile {
    BigFile() {
        folder = MakeTempFolder("waveform_search_bench");
        path = folder / "big.QZV";
        std::FILE* f = std::fopen(path.string().c_str(), "wb");
        char header[kRigHeaderBytes + 1];
        std::snprintf(header, sizeof header, "KXRIG Counts=%020lld", static_cast<long long>(kFileRecords));
        std::string line(header);
        line.resize(kRigHeaderBytes - 1, ' ');
        line += "\n";
        std::fwrite(line.data(), 1, line.size(), f);
        std::vector<int32_t> block(static_cast<size_t>(100000) * kFileColumns);
        for (int64_t first = 0; first < kFileRecords; first += 100000) {
            const int64_t n = std::min<int64_t>(100000, kFileRecords - first);
            for (int64_t i = 0; i < n; ++i)
                for (int c = 0; c < kFileColumns; ++c)
                    block[static_cast<size_t>(i * kFileColumns + c)] =
                        c == kFileColumns - 1 ? 1 : Sample(c, first + i);
            std::fwrite(block.data(), sizeof(int32_t), static_cast<size_t>(n) * kFileColumns, f);
        }
        std::fclose(f);
    }
    ~BigFile() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder, path;
};

BigFile& TheBigFile() {
    static BigFile file;
    return file;
}

void BM_ReadFile(benchmark::State& state) {
    RigInstall files;
    BigFile& big = TheBigFile();
    std::unique_ptr<CSettingParam> settings = MakeRigSettings(1000);
    settings->GetRecord()->dataOrderCount = kFileColumns;
    std::vector<int32_t> buffer(static_cast<size_t>(kSearchBlock) * kFileColumns);
    for (auto _ : state) {
        std::unique_ptr<IRecordDataFile> file = files.factory.CreateDataFile(big.path.wstring(), 0);
        file->Open(big.path.wstring(), 1, settings.get());
        for (int64_t first = 0; first < kFileRecords; first += kSearchBlock) {
            int32_t n = kSearchBlock;
            file->Read(first, n, buffer.data(), nullptr);
            benchmark::DoNotOptimize(buffer.data());
        }
        file->Close();
    }
    state.SetBytesProcessed(state.iterations() * kFileRecords * kFileColumns * 4);
}
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_SearchFile(benchmark::State& state) {
    RigInstall files;
    BigFile& big = TheBigFile();
    ToolkitFixture fx;
    LoggerRig logger;
    CSettingParam* live = logger.Settings();
    if (!live || !logger.SetupDisplay(SamplingRowOf(1000), TimeDivRowOf(10000))) {
        state.SkipWithError("no logger");
        return;
    }
    // The window's seven columns are the file's; its controller reviews the file.
    CTmpFileCtrlEx* ctrl = logger.Display();
    ctrl->StartWriter(live);
    if (!ctrl->OpenForReview(big.path.wstring(), false)) {
        state.SkipWithError("the file does not open for review");
        return;
    }
    CWaveViewRig view;
    CTabEx tab(&logger.rig.table, &view);
    tab.RebuildChannels(0, 1);
    tab.SetTabType(kTabTypeFile);
    tab.SetCurrentChannel(0, 0);
    tab.dataCount[0] = kFileRecords;
    // A level no sample reaches: the search reads the whole file.
    tab.search.conditions[0] = {1, 0, 0, 0, L"9.9999", 2};
    CSearchEx search(&tab, &logger.rig.table);
    for (auto _ : state) benchmark::DoNotOptimize(search.Search(nullptr, 0, 1, nullptr));
    if (search.GetError() != SearchError::None) state.SkipWithError("the search failed");
    state.SetBytesProcessed(state.iterations() * kFileRecords * kFileColumns * 4);
}
BENCHMARK(BM_SearchFile)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace
