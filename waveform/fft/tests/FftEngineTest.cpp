// The engine's object, settings and averaging ring: real ring files in a temp folder of the test's
// own, the moving sum over them, the bounds of the file, and what a file that cannot be written does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

#include "waveform/fft/tests/FftTestSignals.h"

namespace kx::test {
namespace {

std::filesystem::path RingPathOf(const EngineFixture& f, int tab) {
    return f.folder.Path() / "Tmp" / ("FftTmpFile-" + std::to_string(tab) + ".Tmp");
}

// Power lines of a 1 V cosine on line 10 (rectangular window, peak values): a^2 on line 10.
void UsePowerOfPeaks(stFftSetting& s) {
    s.func = kFftPower;
    s.axisY = kFftAxisLinear;
    s.trace[0].Rms() = 0;
}

TEST(FftEngine, StartsWithItsDefaults) {
    CFftEx engine(3);
    const stFftWorkData* w = engine.GetWorkData();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->state, 2);
    EXPECT_EQ(w->zoomX, 1.0);
    EXPECT_EQ(w->zoomYNyquist, 1.0);
    EXPECT_EQ(w->output[2].peakMax[4000], kFftPeakMaxReset);
    EXPECT_EQ(w->output[2].peakMin[0], kFftPeakMinReset);
    const stFftSetting& s = w->setting;
    EXPECT_EQ(s.FrequencyRange(), 18);
    EXPECT_EQ(s.aveCount, 2);
    EXPECT_EQ(s.func, kFftPower);
    EXPECT_EQ(s.axisY, kFftAxisLog);
    EXPECT_EQ(s.peakFilter[0], 2);
    EXPECT_EQ(s.peakFilter[1], 6);
    EXPECT_EQ(s.trace[0].On(), 1);
    EXPECT_EQ(s.trace[1].On(), 0);
    EXPECT_EQ(s.trace[3].Rms(), 1);
    EXPECT_EQ(s.trace[2].DbKind(), 1);
    EXPECT_EQ(s.trace[1].color, (stRgb{0, 108, 188}));
    EXPECT_EQ(engine.GetTempFileEnabled(), 1);
    EXPECT_EQ(engine.GetAveragedCount(), 0);

    // The settings page's reset keeps the decibel kinds.
    stFftSetting changed = s;
    changed.trace[0].DbKind() = 2;
    changed.func = kFftCop;
    changed.trace[0].Parzen() = 9;
    changed.SetDefaults();
    EXPECT_EQ(changed.trace[0].DbKind(), 2);
    EXPECT_EQ(changed.func, kFftPower);
    EXPECT_EQ(changed.trace[0].Parzen(), 0);
}

TEST(FftEngine, WindowFromTheTableAndParzenBandwidths) {
    CFftEx engine(1);
    stFftSetting& s = *engine.GetSetting();
    s.window = kFftHanning;
    struct Case {
        int code;
        int sample;
        int entry;  // of the 10000-point table
    };
    for (const Case c : {Case{0, 3, 60}, Case{1, 3, 30}, Case{2, 3, 15}, Case{3, 3, 7}, Case{4, 3, 3}}) {
        s.count = c.code;
        EXPECT_DOUBLE_EQ(engine.ApplyWindow(2.0, c.sample), 2.0 * FftWindowCoefficient(1, c.entry, 10000))
            << c.code;
    }
    s.count = 0;
    EXPECT_EQ(engine.ApplyWindow(2.0, 500), 2.0);  // beyond the table: unchanged
    s.window = kFftRectangular;
    EXPECT_EQ(engine.ApplyWindow(2.0, 17), 2.0);
    s.window = 6;  // no such window: no coefficient
    EXPECT_EQ(engine.ApplyWindow(2.0, 17), 0.0);

    s.FrequencyRange() = 18;  // 4 Hz, 201 lines
    EXPECT_DOUBLE_EQ(engine.FrequencyOfPoint(-1.0, 1), 5 * 4.0 / 200);
    EXPECT_DOUBLE_EQ(engine.FrequencyOfPoint(400.0, 17), 17 * 5 * 400.0 / 200);
    EXPECT_EQ(engine.FrequencyOfPoint(-1.0, 0), 0.0);
    EXPECT_EQ(engine.FrequencyOfPoint(-1.0, 18), 0.0);
}

// SumMove with AveCount 3: the reset block only starts the cycle, then the running mean of the
// last three blocks, from a real ring file that goes when the engine does.
TEST(FftEngine, MovingSumOverTheRingFile) {
    EngineFixture f;
    UsePowerOfPeaks(f.Setting());
    f.Setting().aveMode = kFftAveSumMove;
    f.Setting().aveCount = 3;
    const double expected[] = {
        0.0, 4.0, (4 + 9) / 2.0, (4 + 9 + 16) / 3.0, (9 + 16 + 25) / 3.0, (16 + 25 + 36) / 3.0};
    for (int b = 0; b < 6; ++b) {
        f.Block(Cosine(b + 1.0, 10));
        EXPECT_NEAR(f.Out().averaged[10], expected[b], 1e-9) << "block " << b + 1;
        EXPECT_NEAR(f.Out().instant[10], (b + 1.0) * (b + 1.0), 1e-9);
    }
    EXPECT_EQ(f.engine.GetAveragedCount(), 3);
    const auto ring = RingPathOf(f, 7);
    ASSERT_TRUE(std::filesystem::exists(ring));
    // Bounded: at most four traces times AveCount records.
    EXPECT_LE(std::filesystem::file_size(ring), static_cast<std::uintmax_t>(4 * 3 * kFftRingRecordBytes));
    f.engine.CloseTempFile();
    EXPECT_FALSE(std::filesystem::exists(ring));
}

// Coherence keeps three running sums of one trace (A's and B's power and the cross spectrum), COP a
// fourth: each has its own part of the ring record, so the moving sum drops each its own oldest block.
TEST(FftEngine, EveryRunningSumOfATraceMovesWithItsOwnBlocks) {
    EngineFixture f;
    stFftSetting& s = f.Setting();
    s.func = kFftCop;
    s.axisY = kFftAxisLinear;
    s.aveMode = kFftAveSumMove;
    s.aveCount = 2;
    s.trace[0].Rms() = 0;
    for (int b = 1; b <= 5; ++b) f.Block(Cosine(b, 10), Cosine(10.0 * b, 10));
    const stFftWorkData& w = *f.engine.GetWorkData();
    // The last two blocks (4 and 5): A's power 16 + 25, B's 1600 + 2500.
    EXPECT_NEAR(w.input[0][0].realSum[10], 41.0, 1e-6);
    EXPECT_NEAR(w.input[0][1].realSum[10], 4100.0, 1e-4);
    EXPECT_NEAR(w.copSum[0][10], 4100.0, 1e-4);
    EXPECT_NEAR(w.input[0][0].complexSum[10].re, 160.0 + 250.0, 1e-4);  // conj(a) b: 4 x 40 + 5 x 50
    // Coherence 1 (B is A times 10) times B's mean power.
    EXPECT_NEAR(f.Out().averaged[10], 4100.0 / 2, 1e-3);
}

TEST(FftEngine, TheRingFileGoesWithTheEngine) {
    UniqueTempFolder folder("kxfft");
    const std::filesystem::path ring = folder.Path() / "FftTmpFile-9.Tmp";
    {
        CFftEx engine(9);
        engine.SetTempFolder(folder.Path().wstring() + L"\\");
        engine.ResetAveraging();
        EXPECT_TRUE(std::filesystem::exists(ring));
    }
    EXPECT_FALSE(std::filesystem::exists(ring));
}

// A ring file an earlier run left behind holds nothing of this cycle: the slot never written in
// this cycle reads as zeros, not as that run's blocks.
TEST(FftEngine, AFileLeftBehindIsNotReadAsBlocks) {
    EngineFixture f;
    std::filesystem::create_directories(f.folder.Path() / "Tmp");
    {
        std::ofstream stale(RingPathOf(f, 7), std::ios::binary);
        const std::vector<double> junk(static_cast<std::size_t>(4 * 3 * kFftRingRecordBytes / 8), 1e6);
        stale.write(reinterpret_cast<const char*>(junk.data()),
                    static_cast<std::streamsize>(junk.size() * 8));
    }
    UsePowerOfPeaks(f.Setting());
    f.Setting().aveMode = kFftAveSumMove;
    f.Setting().aveCount = 3;
    for (int b = 0; b < 4; ++b) f.Block(Cosine(b + 1.0, 10));
    EXPECT_NEAR(f.Out().averaged[10], (4 + 9 + 16) / 3.0, 1e-9);
}

TEST(FftEngine, ExponentialAverageAndReviewTabsWithoutRing) {
    EngineFixture f;
    UsePowerOfPeaks(f.Setting());
    f.Setting().aveMode = kFftAveExp;
    f.Setting().aveCount = 4;
    f.Block(Cosine(2.0, 10));  // count 0: a copy
    EXPECT_NEAR(f.Out().averaged[10], 4.0, 1e-9);
    f.Block(Cosine(4.0, 10));  // count 1: a copy again
    EXPECT_NEAR(f.Out().averaged[10], 16.0, 1e-9);
    f.Block(Cosine(0.0, 10));  // count 2: 16 + (0 - 16) / 4
    EXPECT_NEAR(f.Out().averaged[10], 12.0, 1e-9);
    EXPECT_FALSE(std::filesystem::exists(RingPathOf(f, 7)));  // no running sum, no file

    // A review tab writes no ring records and its slots stay.
    EngineFixture r(8);
    UsePowerOfPeaks(r.Setting());
    r.Setting().aveMode = kFftAveSum;
    r.engine.SetTempFileEnabled(0);
    for (int b = 0; b < 3; ++b) r.Block(Cosine(1.0, 10));
    EXPECT_NEAR(r.Out().averaged[10], 1.0, 1e-9);
    EXPECT_EQ(r.engine.GetRingWrite(), 0);
    EXPECT_EQ(r.engine.GetAveragedCount(), 2);
    EXPECT_EQ(std::filesystem::file_size(RingPathOf(r, 8)), 0u);
}

// A ring file that cannot be made stops the averaging with a message; the instant curve goes on.
TEST(FftEngine, ARingThatCannotBeMadeStopsTheAveraging) {
    EngineFixture f;
    // The temp folder's place is taken by a file: no folder, no ring file.
    std::filesystem::remove_all(f.folder.Path() / "Tmp");
    std::ofstream(f.folder.Path() / "Tmp") << "not a folder";
    UsePowerOfPeaks(f.Setting());
    f.Setting().aveMode = kFftAveSumMove;
    f.Setting().aveCount = 3;
    for (int b = 0; b < 4; ++b) f.Block(Cosine(2.0, 10));
    EXPECT_TRUE(f.engine.IsAveragingStopped());
    EXPECT_EQ(f.engine.EffectiveAveMode(), kFftAveOff);
    const std::wstring problem = f.engine.TakeProblemText();
    EXPECT_NE(problem.find(L"FFT averaging stopped"), std::wstring::npos);
    EXPECT_NE(problem.find(L"FftTmpFile-7.Tmp"), std::wstring::npos);
    EXPECT_TRUE(f.engine.TakeProblemText().empty());  // once
    EXPECT_EQ(f.Out().averaged[10], 0.0);
    EXPECT_NEAR(f.Out().instant[10], 4.0, 1e-9);
    EXPECT_EQ(f.engine.GetAveragedCount(), 0);

    // The reset tries again once the folder can be made.
    std::filesystem::remove(f.folder.Path() / "Tmp");
    f.engine.ResetAveraging();
    EXPECT_FALSE(f.engine.IsAveragingStopped());
    for (int b = 0; b < 3; ++b) f.Block(Cosine(2.0, 10));
    EXPECT_NEAR(f.Out().averaged[10], 4.0, 1e-9);
}

#ifndef _WIN32
// The disk refuses a write half way (a file-size limit stands in for a full disk): the moving sum
// would go on without the block it must later subtract, so the averaging stops instead.
TEST(FftEngine, AWriteThatFailsStopsTheAveraging) {
    EngineFixture f;
    UsePowerOfPeaks(f.Setting());
    f.Setting().count = 4;  // 4001 lines: records near their full size
    f.Setting().aveMode = kFftAveSumMove;
    f.Setting().aveCount = 3;
    f.Block(Cosine(1.0, 10));
    f.Block(Cosine(1.0, 10));  // slot 1 of trace 0 at 4 records
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = old;
    limited.rlim_cur = static_cast<rlim_t>(5 * kFftRingRecordBytes);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    f.Block(Cosine(1.0, 10));  // slot 2 lies at 8 records: beyond the limit
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_TRUE(f.engine.IsAveragingStopped());
    EXPECT_NE(f.engine.TakeProblemText().find(L"cannot be written"), std::wstring::npos);
    EXPECT_EQ(f.Out().averaged[10], 0.0);
    EXPECT_FALSE(std::filesystem::exists(RingPathOf(f, 7)));
    f.Block(Cosine(3.0, 10));
    EXPECT_EQ(f.Out().averaged[10], 0.0);
    EXPECT_NEAR(f.Out().instant[10], 9.0, 1e-9);
}
#endif

TEST(FftEngine, RefusesSettingsOutsideTheirTables) {
    EngineFixture f;
    UsePowerOfPeaks(f.Setting());
    f.Block(Cosine(1.0, 10));
    struct Case {
        const char* what;
        std::function<void(stFftSetting&)> change;
    };
    const Case cases[] = {
        {"points code", [](stFftSetting& s) { s.count = 5; }},
        {"window type", [](stFftSetting& s) { s.window = 6; }},
        {"function", [](stFftSetting& s) { s.func = 8; }},
        {"averaging mode", [](stFftSetting& s) { s.aveMode = -1; }},
        {"averaging count 0", [](stFftSetting& s) { s.aveCount = 0; }},
        {"averaging count beyond the ring's bound",
         [](stFftSetting& s) { s.aveCount = kFftMaxAveCount + 1; }},
        {"Y axis", [](stFftSetting& s) { s.axisY = 3; }},
        {"X axis", [](stFftSetting& s) { s.axisX = 4; }},
        {"frequency range without a frequency", [](stFftSetting& s) { s.FrequencyRange() = 30; }},
    };
    for (const Case& c : cases) {
        stFftSetting s = f.Setting();
        c.change(s);
        f.Out().instant[10] = -7.0;
        EXPECT_FALSE(IsFftSettingUsable(s)) << c.what;
        EXPECT_EQ(f.engine.Compute(s, 0, 1, 3), -1) << c.what;
        EXPECT_EQ(f.Out().instant[10], -7.0) << c.what;
        f.engine.AdvanceAverageRing();  // the ring never divides by a count of 0
    }
    EXPECT_EQ(f.engine.Compute(f.Setting(), 4, 1, 3), -1);
    EXPECT_EQ(f.engine.Compute(f.Setting(), 0, 1, 2), 0);  // pass 2 computes nothing
}

TEST(FftEngine, ClearingAndPeakHoldReset) {
    EngineFixture f;
    stFftWorkData* w = f.engine.GetWorkData();
    w->lines = 201;
    w->points = 500;
    w->input[2][1].samples[499] = 5.0;
    w->firstVisibleLine = 3.0;
    w->currentTrace = 2;
    EXPECT_EQ(f.engine.ClearInputs(), 1);
    EXPECT_EQ(w->input[2][1].samples[499], 0.0);
    EXPECT_EQ(w->firstVisibleLine, -1.0);
    EXPECT_EQ(w->currentTrace, 0);
    w->output[1].peakMax[7] = 3.0;
    w->output[1].instant[7] = 3.0;
    f.engine.ResetPeakHold();
    EXPECT_EQ(w->output[1].peakMax[7], kFftPeakMaxReset);
    EXPECT_EQ(w->output[1].instant[7], 3.0);
    f.engine.ClearSpectra();
    EXPECT_EQ(w->output[1].instant[7], 0.0);
}

}  // namespace
}  // namespace kx::test
