// The FFT drawing coordinator driven through its port by a rig: a logger's ring of raw samples per
// channel, the progress button, redraw marks and consumed samples; the engine, screen, cursors and
// window are the real ones of the screen rig.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numbers>
#include <vector>

#include "core/util/TextUtil.h"
#include "vocabulary/Codes.h"
#include "waveform/fft/FftDrawCoordinator.h"
#include "waveform/fft/tests/FftScreenRig.h"

namespace kx::test {
namespace {

class CRigViewPort : public IFftViewPort {
public:
    explicit CRigViewPort(FftScreenRig& rig) : m_rig(rig) {}
    int GetActiveWindow() const override { return 0; }
    IFftTab* GetFftTab(int window) override { return window == 0 && tabShown ? &m_rig.tab : nullptr; }
    int GetCurrentTrace(int) override { return currentTrace; }
    void GetFftSampleWindow(FftSampleWindow& out, int needed, int, int) override {
        out = FftSampleWindow{};
        out.available = available;
        out.ready = available >= needed ? 1 : 0;
        out.readIndex = readIndex;
        out.ringSize = 65536;
    }
    int32_t GetFftSample(const FftSampleWindow& samples, int index, int channel) override {
        if (index == 0) channelsRead.push_back(channel);
        const auto it = ring.find(channel);
        if (it == ring.end() || it->second.empty()) return 0;
        const std::vector<int32_t>& r = it->second;
        return r[static_cast<std::size_t>(samples.readIndex + index) % r.size()];
    }
    std::wstring GetRangeUnitText(int) override { return L"V"; }
    void SetProgress(int, int state, const std::wstring& label, int percent) override {
        progressState = state;
        if (!label.empty()) progressLabel = label;
        progressPercent = percent;
    }
    void MarkWaveScreenRedraw(int) override { waveMarked = true; }
    bool IsWaveScreenMarked(int) override { return waveMarked; }
    void MarkFftWindowDirty(int) override { ++fftDirty; }
    bool IsFftHeld(int) override { return held; }
    void ConsumeSamples(int, const FftSampleWindow&, int count) override {
        consumed += count;
        readIndex += count;
        available -= count;
    }
    void ReportFftProblem(const std::wstring& text) override { problems.push_back(text); }
    void OnFftPeakExportComplete(FftPeakExportSnapshot& snapshot) override {
        exported = std::make_unique<FftPeakExportSnapshot>(snapshot);
    }

    // A cosine of amplitude a volts on line `line` of N-point blocks into a channel's ring (the
    // rig's channels read 10 V at 20000).
    void Cosine(int channel, double a, int line, int n, int blocks = 4) {
        std::vector<int32_t>& r = ring[channel];
        r.resize(static_cast<std::size_t>(n * blocks));
        for (std::size_t i = 0; i < r.size(); ++i)
            r[i] = static_cast<int32_t>(
                std::lround(a * 2000 * std::cos(2 * std::numbers::pi * line * static_cast<double>(i) / n)));
    }

    bool tabShown = true;
    int currentTrace = 0;
    int available = 0;
    int readIndex = 0;
    std::map<int, std::vector<int32_t>> ring;
    std::vector<int> channelsRead;
    int progressState = 0;
    std::wstring progressLabel;
    int progressPercent = 0;
    bool waveMarked = false;
    int fftDirty = 0;
    bool held = false;
    int consumed = 0;
    std::vector<std::wstring> problems;
    std::unique_ptr<FftPeakExportSnapshot> exported;

private:
    FftScreenRig& m_rig;
};

class FftCoordinator : public ::testing::Test {
protected:
    void SetUp() override {
        stFftSetting& s = rig.Setting();
        s.func = kFftPower;
        s.axisY = kFftAxisLinear;
        s.trace[0].Rms() = 0;
        s.FrequencyRange() = 11;  // 800 Hz: a 500-point block takes 0.25 s
        rig.tab.samplingIndex = 11;
        port.Cosine(0, 1.0, 10, 500);
    }
    int Frame(int analyse = 0) {
        port.waveMarked = false;
        return coordinator.DrawFftWindow(nullptr, 0, analyse);
    }
    FftOutputBlock& Out(int trace = 0) { return rig.Work()->output[trace]; }

    FftScreenRig rig;
    CRigViewPort port{rig};
    CFftDrawCoordinator coordinator{&port, &rig.drawer};
};

TEST_F(FftCoordinator, WaitingForABlockShowsItsProgress) {
    struct Case {
        const char* what;
        int32_t range;
        int32_t count;
        int available;
        const wchar_t* label;
    };
    const Case cases[] = {
        {"1000 points, 250 there, short block", 11, 1, 250, L"-75%"},
        {"1000 points, 250 there, long block (100 s)", 18, 1, 250, L"-75%"},
        {"500 points, 100 there", 11, 0, 100, L"-80%"},
    };
    for (const Case& c : cases) {
        rig.Setting().FrequencyRange() = c.range;
        rig.tab.samplingIndex = c.range;
        rig.Setting().count = c.count;
        rig.Work()->state = 1;
        port.available = c.available;
        Out().instant[10] = -1.0;
        Frame();
        EXPECT_EQ(port.progressLabel, c.label) << c.what;
        EXPECT_EQ(port.progressState, 1) << c.what;  // shown on a live tab
        EXPECT_TRUE(port.waveMarked) << c.what;
        EXPECT_EQ(Out().instant[10], -1.0) << c.what;  // nothing computed
        EXPECT_EQ(port.consumed, 0) << c.what;
    }
}

TEST_F(FftCoordinator, ABlockIsAnalysedDrawnAndConsumedOnce) {
    rig.Setting().count = 0;
    port.available = 500;  // exactly one block
    EXPECT_GT(Frame(), 0);
    EXPECT_NEAR(Out().instant[10], 1.0, 1e-3);  // 1 V peak on line 10
    EXPECT_EQ(rig.Work()->state, 1);            // ranges set up; running from the next block
    EXPECT_EQ(port.consumed, 500);              // the block whole, so it is never analysed twice
    EXPECT_EQ(rig.tab.engine.GetAveragedCount(), 1);
    EXPECT_EQ(port.progressState, 2);  // a short block: no progress button
    // The screen got the curve: line 10 (x 19.95, value 1 of 0 .. 100) in the contrast tone of the
    // front trace's last line.
    const uint32_t colour = Rgb(226, 41, 49);
    const int x = kRigLeft + 19;
    const int y = kRigTop + static_cast<int>((kRigHeight - 1) - FftValueRow(1.0, 0.0, 100.0, kRigHeight));
    EXPECT_EQ(rig.Layer(CFFTWaveDrawEx::kWaveLayer)->GetPixel(x, y), BlendColor(100, 70, colour, 0xFFFFFF));
    Out().instant[10] = -1.0;
    Frame();  // nothing new: no computation
    EXPECT_EQ(Out().instant[10], -1.0);
    EXPECT_EQ(port.consumed, 500);
    EXPECT_GT(port.fftDirty, 0);
}

TEST_F(FftCoordinator, TracesRunFromTheCurrentChannelRoundAndBack) {
    stFftSetting& s = rig.Setting();
    for (int t = 0; t < 4; ++t) {
        s.trace[t].On() = 1;
        s.trace[t].ChannelA() = 10 + t;
    }
    port.currentTrace = 2;
    port.available = 500;
    Frame();
    EXPECT_EQ(port.channelsRead, (std::vector<int>{12, 13, 10, 11}));
    // Two-input functions read channel B after A.
    s.func = kFftCross;
    s.trace[2].ChannelB() = 20;
    port.channelsRead.clear();
    port.available = 500;
    Frame();
    EXPECT_EQ(port.channelsRead[0], 12);
    EXPECT_EQ(port.channelsRead[1], 20);
}

TEST_F(FftCoordinator, ReservedRawValuesEnterAsZero) {
    for (int32_t raw : {kRawOver,
                        kRawBurnout,
                        kRawNoValue,
                        kRawOver2,
                        kRawUnder,
                        kRawOver16,
                        kRawBurnout16,
                        kRawNoValue16,
                        kRawOver2_16,
                        kRawUnder16}) {
        EXPECT_EQ(FftSampleOrZero(raw), 0) << raw;
    }
    EXPECT_EQ(FftSampleOrZero(20000), 20000);
    EXPECT_EQ(FftSampleOrZero(-22000), -22000);
    // A ring of burnout marks analyses as silence.
    port.ring[0].assign(1000, kRawBurnout);
    port.available = 500;
    rig.Setting().axisY = kFftAxisLog;
    Frame();
    EXPECT_EQ(Out().instant[0], kFftDbFloor);
    EXPECT_EQ(Out().instant[10], kFftDbFloor);
}

TEST_F(FftCoordinator, HeldTracesAreDrawnFromTheirLastResults) {
    port.held = true;
    port.available = 500;
    Out().instant[10] = -1.0;
    Frame();
    EXPECT_EQ(Out().instant[10], -1.0);
    port.held = false;
    port.available = 500;
    Frame();
    EXPECT_NEAR(Out().instant[10], 1.0, 1e-3);
}

TEST_F(FftCoordinator, SumFreezesOnceFullSumMoveGoesOn) {
    stFftSetting& s = rig.Setting();
    s.aveMode = kFftAveSum;
    s.aveCount = 3;
    for (int b = 0; b < 6; ++b) {
        port.available = 500;
        Frame();
    }
    EXPECT_EQ(rig.tab.engine.GetAveragedCount(), 3);
    const double frozen = Out().averaged[10];
    EXPECT_NEAR(frozen, 1.0, 1e-3);
    port.Cosine(0, 2.0, 10, 500);
    port.available = 500;
    Frame();
    EXPECT_EQ(Out().averaged[10], frozen);

    rig.tab.engine.ResetAveraging();
    s.aveMode = kFftAveSumMove;
    for (int b = 0; b < 5; ++b) {
        port.available = 500;
        Frame();
    }
    EXPECT_NEAR(Out().averaged[10], 4.0, 1e-2);  // the last three blocks of 2 V
}

TEST_F(FftCoordinator, MoveModeKeepsTheNewestBlock) {
    rig.Setting().data = 1;
    port.available = 800;
    Frame();
    EXPECT_EQ(port.consumed, 300);
    EXPECT_NEAR(Out().instant[10], 1.0, 1e-3);
    port.available = 20;  // any sample: a block over the newest N
    Out().instant[10] = -1.0;
    Frame();
    EXPECT_NEAR(Out().instant[10], 1.0, 1e-3);
}

TEST_F(FftCoordinator, ARingFailureIsReportedOnce) {
    stFftSetting& s = rig.Setting();
    s.aveMode = kFftAveSumMove;
    // The ring's folder cannot be made: a file lies where it belongs.
    const std::wstring blocked = rig.TempFile(L"Blocked");
    {
        std::FILE* f = std::fopen(std::filesystem::path(blocked).string().c_str(), "wb");
        if (f) std::fclose(f);
    }
    rig.tab.engine.SetTempFolder(blocked + L"\\");
    for (int b = 0; b < 3; ++b) {
        port.available = 500;
        Frame();
    }
    ASSERT_EQ(port.problems.size(), 1u);
    EXPECT_NE(port.problems[0].find(L"FFT averaging stopped"), std::wstring::npos);
    EXPECT_NEAR(Out().instant[10], 1.0, 1e-3);
    EXPECT_EQ(Out().averaged[10], 0.0);
}

TEST_F(FftCoordinator, OverallValueOnRequestAndExportSnapshot) {
    stFftSetting& s = rig.Setting();
    coordinator.RequestOverallValue();
    port.available = 500;
    Frame();
    EXPECT_NEAR(s.trace[0].OverallValue(), 1.0, 1e-3);  // Power of a 1 V peak sine
    s.trace[0].OverallValue() = -1.0;
    port.available = 500;
    Frame();
    EXPECT_EQ(s.trace[0].OverallValue(), -1.0);  // the request was used up

    coordinator.BeginFftPeakExport(-1, -1);
    ASSERT_TRUE(coordinator.IsExporting());
    rig.tab.engine.GetWorkData()->output[0].instant[3] = std::nan("");
    port.held = true;  // keep the poisoned line
    port.available = 500;
    Frame();
    ASSERT_NE(port.exported, nullptr);
    EXPECT_EQ(port.exported->complete, 1);
    EXPECT_EQ(port.exported->captured[0], 1);
    EXPECT_EQ(port.exported->captured[1], 0);
    EXPECT_EQ(port.exported->lines, 201);
    EXPECT_EQ(port.exported->spectrum[0][3], 0.0);  // no NaN in an export
    EXPECT_NEAR(port.exported->spectrum[0][10], 1.0, 1e-3);
    EXPECT_FALSE(coordinator.IsExporting());
}

TEST_F(FftCoordinator, NothingWithoutATabOrWithSettingsOutsideTheirTables) {
    port.tabShown = false;
    EXPECT_EQ(Frame(), -1);
    port.tabShown = true;
    rig.Setting().count = 7;
    port.available = 500;
    EXPECT_EQ(Frame(), -1);
    EXPECT_TRUE(port.channelsRead.empty());
    rig.Setting().count = 0;
    rig.Setting().window = 9;
    EXPECT_EQ(Frame(), -1);
    EXPECT_EQ(port.consumed, 0);
    // A logger sampling too slowly for an FFT range: nothing, until it samples fast enough again.
    rig.Setting().window = 0;
    rig.tab.samplingIndex = 30;
    EXPECT_EQ(Frame(), -1);
    rig.tab.samplingIndex = 11;
    EXPECT_GT(Frame(), 0);
    EXPECT_NEAR(Out().instant[10], 1.0, 1e-3);
}

}  // namespace
}  // namespace kx::test
