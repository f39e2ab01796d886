// Every FFT function on small hand-worked signals: a cosine on a line gives its amplitude there,
// averaged white noise converges, a known transfer function comes back; the overall value, the
// decibel kinds and the Nyquist display.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "core/records/SettingParamIface.h"
#include "waveform/fft/tests/FftTestSignals.h"

namespace kx::test {
namespace {

constexpr double kSqrtHalf = 0.7071067811865476;

struct OneInputCase {
    const char* what;
    int32_t func;
    int32_t axisY;
    int32_t window;
    int32_t rms;
    double line10;  // Instant on line 10 of a 1 V peak cosine, 500 points, 4 Hz
};

TEST(FftFunctions, OneInputFunctionsOfACosineOnALine) {
    const double df = 4.0 / 200;
    const OneInputCase cases[] = {
        {"Power, peak", kFftPower, kFftAxisLinear, kFftRectangular, 0, 1.0},
        {"Power, RMS", kFftPower, kFftAxisLinear, kFftRectangular, 1, 0.5},
        {"Linear, peak", kFftLinear, kFftAxisLinear, kFftRectangular, 0, 1.0},
        {"Linear, RMS", kFftLinear, kFftAxisLinear, kFftRectangular, 1, kSqrtHalf},
        {"Power, dB", kFftPower, kFftAxisLog, kFftRectangular, 1, 10 * std::log10(0.5)},
        {"Linear, dB", kFftLinear, kFftAxisLog, kFftRectangular, 0, 0.0},
        {"PSD", kFftPsd, kFftAxisLinear, kFftRectangular, 0, 1.0 / df},
        {"PSD, dB", kFftPsd, kFftAxisLog, kFftRectangular, 0, 10 * std::log10(1.0 / df)},
        // The coherent gain is corrected with the exact 500-point window, while the applied window is
        // the 10000-point table at every 20th point.
        {"Power, Hanning", kFftPower, kFftAxisLinear, kFftHanning, 0, 1.0038},
        {"Phase of a cosine", kFftPower, kFftAxisPhase, kFftRectangular, 0, 0.0},
    };
    for (const OneInputCase& c : cases) {
        EngineFixture f;
        stFftSetting& s = f.Setting();
        s.func = c.func;
        s.axisY = c.axisY;
        s.window = c.window;
        s.trace[0].Rms() = c.rms;
        f.Block(Cosine(1.0, 10));
        EXPECT_NEAR(f.Out().instant[10], c.line10, 1e-4 * std::max(1.0, std::abs(c.line10))) << c.what;
    }
    // A sine is a quarter period behind: -90 degrees on its line.
    EngineFixture f;
    f.Setting().axisY = kFftAxisPhase;
    f.Block(Cosine(1.0, 10, -90.0));
    EXPECT_NEAR(f.Out().instant[10], -90.0, 1e-9);
}

// Averaged white noise converges: the spread of the lines shrinks and their mean level is the
// noise's power spread over the lines (2 sigma^2 / fs per hertz in the PSD).
TEST(FftFunctions, WhiteNoiseAveragedConverges) {
    EngineFixture f;
    stFftSetting& s = f.Setting();
    s.func = kFftPsd;
    s.axisY = kFftAxisLinear;
    s.aveMode = kFftAveSum;
    s.aveCount = 100;
    s.count = 1;  // 1000 points, 401 lines
    const double fs = 2.5 * 4.0;
    auto spread = [](const double* v, int from, int to, double& mean) {
        double sum = 0;
        double squares = 0;
        for (int k = from; k < to; ++k) {
            sum += v[k];
            squares += v[k] * v[k];
        }
        const int n = to - from;
        mean = sum / n;
        return std::sqrt(squares / n - mean * mean) / mean;
    };
    for (int b = 0; b < 101; ++b) f.Block(Noise(100u + static_cast<unsigned>(b)));
    double instantMean = 0;
    double averageMean = 0;
    const double instantSpread = spread(f.Out().instant.data(), 1, 400, instantMean);
    const double averageSpread = spread(f.Out().averaged.data(), 1, 400, averageMean);
    EXPECT_GT(instantSpread, 0.7);   // one block: each line about as uncertain as its level
    EXPECT_LT(averageSpread, 0.15);  // a hundred: about a tenth
    EXPECT_NEAR(averageMean, 2.0 / fs, 0.05 * 2.0 / fs);
}

struct TwoInputCase {
    const char* what;
    int32_t func;
    int32_t axisY;
    Signal b;       // input B for input A = white noise
    double expect;  // on every shown line (1 .. L-1)
};

TEST(FftFunctions, KnownTransferFunctionsComeBack) {
    const Signal a = Noise(7u);
    const TwoInputCase cases[] = {
        {"TRF of identical inputs", kFftTrf, kFftAxisLinear, a, 1.0},
        {"TRF of identical inputs in dB", kFftTrf, kFftAxisLog, a, 0.0},
        {"TRF of a gain of 2", kFftTrf, kFftAxisLinear, Scaled(2.0, a), 2.0},
        {"TRF of a gain of -0.5 in dB", kFftTrf, kFftAxisLog, Scaled(-0.5, a), 20 * std::log10(0.5)},
        {"TRF phase of an inversion", kFftTrf, kFftAxisPhase, Scaled(-1.0, a), 180.0},
        {"coherence of proportional inputs", kFftCoherence, kFftAxisLinear, Scaled(3.0, a), 1.0},
    };
    for (const TwoInputCase& c : cases) {
        EngineFixture f;
        stFftSetting& s = f.Setting();
        s.func = c.func;
        s.axisY = c.axisY;
        s.aveMode = kFftAveSum;
        s.aveCount = 4;
        for (int b = 0; b < 4; ++b) f.Block(a, c.b);
        for (int k : {1, 50, 200}) {
            const double v = f.Out().instant[static_cast<std::size_t>(k)];
            EXPECT_NEAR(std::abs(v), std::abs(c.expect), 1e-9) << c.what << " line " << k;
            EXPECT_NEAR(std::abs(f.Out().averaged[static_cast<std::size_t>(k)]), std::abs(v), 1e-9)
                << c.what << " line " << k;
        }
    }
}

TEST(FftFunctions, CrossSpectrumCoherenceAndCop) {
    {
        // Cross of a 1 V cosine with itself: |Gxy| = 1 on its line, peak values.
        EngineFixture f;
        stFftSetting& s = f.Setting();
        s.func = kFftCross;
        s.axisY = kFftAxisLinear;
        s.trace[0].Rms() = 0;
        f.Block(Cosine(1.0, 10), Cosine(2.0, 10, 90.0));
        EXPECT_NEAR(f.Out().instant[10], 2.0, 1e-9);
        s.axisY = kFftAxisPhase;
        f.Block(Cosine(1.0, 10), Cosine(2.0, 10, 90.0));
        EXPECT_NEAR(f.Out().instant[10], 90.0, 1e-9);
    }
    {
        // Coherence of independent noises averaged over many blocks falls well below 1.
        EngineFixture f;
        stFftSetting& s = f.Setting();
        s.func = kFftCoherence;
        s.axisY = kFftAxisLinear;
        s.aveMode = kFftAveSum;
        s.aveCount = 64;
        for (int b = 0; b < 65; ++b)
            f.Block(Noise(300u + static_cast<unsigned>(b)), Noise(900u + static_cast<unsigned>(b)));
        double mean = 0;
        for (int k = 1; k < 201; ++k) mean += f.Out().averaged[static_cast<std::size_t>(k)] / 200;
        EXPECT_LT(mean, 0.1);
    }
    {
        // COP of proportional inputs: coherence 1 times B's power.
        EngineFixture f;
        stFftSetting& s = f.Setting();
        s.func = kFftCop;
        s.axisY = kFftAxisLinear;
        s.trace[0].Rms() = 0;
        f.Block(Cosine(1.0, 10), Cosine(3.0, 10));
        EXPECT_NEAR(f.Out().instant[10], 9.0, 1e-6);
        // With the Phase axis COP computes nothing.
        s.axisY = kFftAxisPhase;
        f.Out().instant[10] = -5.0;
        f.Block(Cosine(1.0, 10), Cosine(3.0, 10));
        EXPECT_EQ(f.Out().instant[10], -5.0);
    }
}

TEST(FftFunctions, DifferentiationAndPeakHold) {
    EngineFixture f;
    stFftSetting& s = f.Setting();
    s.func = kFftLinear;
    s.axisY = kFftAxisLinear;
    s.trace[0].Rms() = 0;
    s.trace[0].ProgA() = 1;  // Dif: amplitude times the line's angular frequency
    f.Block(Cosine(1.0, 10));
    EXPECT_NEAR(f.Out().instant[10], 10 * FftOmegaStep(0, 18), 1e-9);

    // The first block after a reset starts the peak curves; later ones widen them.
    EngineFixture p;
    p.Setting().func = kFftLinear;
    p.Setting().axisY = kFftAxisLinear;
    p.Setting().trace[0].Rms() = 0;
    p.Setting().peakHold = 1;
    p.Block(Cosine(3.0, 10));
    p.Block(Cosine(2.0, 10));
    EXPECT_NEAR(p.Out().peakMax[10], 3.0, 1e-9);
    EXPECT_NEAR(p.Out().peakMin[10], 2.0, 1e-9);
}

TEST(FftFunctions, PsdWithAveragingOnAndNoBlockYetIsZero) {
    EngineFixture f;
    stFftSetting& s = f.Setting();
    s.func = kFftPsd;
    s.axisY = kFftAxisLinear;
    s.aveMode = kFftAveSumMove;
    f.Block(Cosine(1.0, 10));
    EXPECT_EQ(f.Out().averaged[10], 0.0);
    EXPECT_TRUE(std::isfinite(f.Out().averaged[10]));
}

// No log of zero or of a negative reaches an output, and nothing is NaN or infinite, whatever the
// function: a block of zeros on every function and Y axis, averaged and not.
TEST(FftFunctions, ABlockOfZerosGivesFiniteCurves) {
    for (int32_t func = kFftLinear; func <= kFftCop; ++func) {
        for (int32_t axis = 0; axis <= 2; ++axis) {
            for (int32_t ave : {kFftAveOff, kFftAveSumMove, kFftAveExp}) {
                EngineFixture f;
                stFftSetting& s = f.Setting();
                s.func = func;
                s.axisY = axis;
                s.aveMode = ave;
                s.peakHold = 1;
                s.trace[0].ProgA() = 3;  // integration divides by the line's frequency
                for (int b = 0; b < 3; ++b)
                    f.Block([](int, int) { return 0.0; }, [](int, int) { return 0.0; });
                const FftOutputBlock& out = f.Out();
                for (int k = 0; k < 201; ++k) {
                    ASSERT_TRUE(std::isfinite(out.instant[static_cast<std::size_t>(k)]))
                        << func << axis << ave << k;
                    ASSERT_TRUE(std::isfinite(out.averaged[static_cast<std::size_t>(k)]))
                        << func << axis << ave << k;
                    ASSERT_TRUE(std::isfinite(out.peakMax[static_cast<std::size_t>(k)]))
                        << func << axis << ave << k;
                }
            }
        }
    }
}

TEST(FftFunctions, NyquistDisplayGivesComplexCurves) {
    {
        EngineFixture f;
        stFftSetting& s = f.Setting();
        s.nyquist = 1;
        s.func = kFftLinear;
        s.aveMode = kFftAveSum;
        s.aveCount = 3;
        f.Block(Cosine(1.0, 10));
        f.Block(Cosine(1.0, 10, 90.0));
        f.Block(Cosine(1.0, 10, 180.0));
        const FftComplex* instant = f.Out().InstantComplex();
        const FftComplex* averaged = f.Out().AveragedComplex();
        EXPECT_NEAR(instant[10].re, -1.0, 1e-9);
        EXPECT_NEAR(instant[10].im, 0.0, 1e-9);
        EXPECT_NEAR(averaged[10].re, -0.5, 1e-9);  // (i + -1) / 2
        EXPECT_NEAR(averaged[10].im, 0.5, 1e-9);
    }
    {
        // TRF: Gxy / Gxx, the largest double where input A has no power.
        EngineFixture f;
        stFftSetting& s = f.Setting();
        s.nyquist = 1;
        s.func = kFftTrf;
        f.Block(Cosine(1.0, 10), Cosine(2.0, 10, 90.0));
        const FftComplex* instant = f.Out().InstantComplex();
        EXPECT_NEAR(instant[10].re, 0.0, 1e-9);
        EXPECT_NEAR(instant[10].im, 2.0, 1e-9);
        f.Block([](int, int) { return 0.0; }, Cosine(2.0, 10));
        EXPECT_EQ(instant[10].re, DBL_MAX);
    }
    {
        // Coherence and COP have no Nyquist form: the spectra stay.
        EngineFixture f;
        stFftSetting& s = f.Setting();
        s.nyquist = 1;
        s.func = kFftCoherence;
        f.Out().instant[20] = 4.0;
        f.Block(Cosine(1.0, 10), Cosine(1.0, 10));
        EXPECT_EQ(f.Out().instant[20], 4.0);
    }
}

struct OverallCase {
    const char* what;
    int32_t func;
    int32_t axisY;
    int32_t rms;
    int32_t window;
    uint8_t dbKind;
    double expect;
};

TEST(FftFunctions, OverallValues) {
    const OverallCase cases[] = {
        {"Linear: peak value of the sine", kFftLinear, kFftAxisLinear, 0, kFftRectangular, 1, 2.0},
        {"Linear: RMS value", kFftLinear, kFftAxisLinear, 1, kFftRectangular, 1, 2.0 * kSqrtHalf},
        {"Power", kFftPower, kFftAxisLinear, 1, kFftRectangular, 1, 2.0},
        {"Power in dB", kFftPower, kFftAxisLog, 1, kFftRectangular, 1, 10 * std::log10(2.0)},
        {"Power in dB of sound pressure",
         kFftPower,
         kFftAxisLog,
         1,
         kFftRectangular,
         2,
         10 * std::log10(2.0) + 93.97940009},
    };
    for (const OverallCase& c : cases) {
        EngineFixture f;
        stFftSetting& s = f.Setting();
        s.func = c.func;
        s.axisY = c.axisY;
        s.window = c.window;
        s.trace[0].Rms() = c.rms;
        s.trace[0].DbKind() = c.dbKind;
        f.Block(Cosine(2.0, 10));
        double value = -1;
        ASSERT_EQ(f.engine.ComputeOverallValue(0, 200, 0, s, value), 0) << c.what;
        EXPECT_NEAR(value, c.expect, 1e-9) << c.what;
    }
    EngineFixture f;
    stFftSetting& s = f.Setting();
    f.Block(Cosine(2.0, 10));
    double value = -1;
    s.form = 1;
    EXPECT_EQ(f.engine.ComputeOverallValue(0, 200, 0, s, value), 1);
    s.form = 0;
    s.func = kFftTrf;
    EXPECT_EQ(f.engine.ComputeOverallValue(0, 200, 0, s, value), 1);
    s.func = kFftPower;
    s.axisY = kFftAxisPhase;
    EXPECT_EQ(f.engine.ComputeOverallValue(0, 200, 0, s, value), 1);
    // Y-T: the RMS of the block shown (a 2 V peak cosine: sqrt 2).
    s.func = kFftYT;
    s.axisY = kFftAxisLinear;
    Feed(f.engine, 0, 0, Cosine(2.0, 10));
    ASSERT_EQ(f.engine.ComputeOverallValue(0, 200, 0, s, value), 0);
    EXPECT_NEAR(value, std::sqrt(2.0), 1e-9);
    // A silent block on the Log axis: the floor, not minus infinity.
    s.func = kFftPower;
    s.axisY = kFftAxisLog;
    f.Block([](int, int) { return 0.0; });
    ASSERT_EQ(f.engine.ComputeOverallValue(0, 200, 0, s, value), 0);
    EXPECT_EQ(value, kFftDbFloor);
}

// The settings of a logger whose flat channels 2 and 3 are microphones.
class MicSettings : public CBlankSettingParam {
public:
    int32_t GetInputType(int flat) const override { return flat == 2 || flat == 3 ? 22 : 1; }
    int GetChannelKindOfPos(const stChannelPos&) const override { return 1; }
};

TEST(FftFunctions, DecibelKindsFollowTheMicrophoneInputs) {
    CFftEx engine(1);
    stFftSetting& s = *engine.GetSetting();
    const MicSettings mic;
    struct Case {
        int32_t func;
        int32_t axis;
        int32_t a;
        int32_t b;
        uint8_t kind;
    };
    const Case cases[] = {
        {kFftPower, kFftAxisLog, 2, 0, 2},
        {kFftPower, kFftAxisLog, 1, 2, 1},
        {kFftCross, kFftAxisLog, 2, 1, 1},
        {kFftCross, kFftAxisLog, 2, 3, 2},
        {kFftCoherence, kFftAxisLog, 2, 1, 2},
        {kFftPower, kFftAxisLinear, 2, 3, 1},
    };
    for (const Case& c : cases) {
        s.func = c.func;
        s.axisY = c.axis;
        s.trace[1].ChannelA() = c.a;
        s.trace[1].ChannelB() = c.b;
        engine.UpdateTraceKinds(&mic);
        EXPECT_EQ(s.trace[1].DbKind(), c.kind) << c.func << " " << c.a << " " << c.b;
    }
}

}  // namespace
}  // namespace kx::test
