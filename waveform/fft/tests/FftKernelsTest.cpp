// The transform's input order and known signals, the window functions against their definitions,
// Parzen smoothing, differentiation and integration, and the per-line kernels on hand-worked lines.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <set>
#include <vector>

#include "waveform/fft/FftKernels.h"

namespace kx {
namespace {

constexpr double kPi = std::numbers::pi;

// Scatters rather than gathers: sample i of the signal goes to slot order[i]. FftTransform gets
// data already in this order, so a test that passed samples in time order would see a scrambled
// spectrum. The points code must be a valid one, because the table pointer is used unchecked.
std::vector<double> InInputOrder(int code, double (*signal)(int n, int size)) {
    const int n = FftPoints(code);
    std::vector<double> in(static_cast<std::size_t>(n));
    const uint16_t* order = FftInputOrder(code);
    for (int i = 0; i < n; ++i) in[order[i]] = signal(i, n);
    return in;
}

// Allocates fresh scratch and output on each call, so no state passes from one signal to the next.
// The EXPECT_TRUE doesn't stop the test: after a refusal the caller gets a vector of zeros and its
// own checks fail as well.
std::vector<FftComplex> Transform(const std::vector<double>& in, int code) {
    std::vector<FftComplex> scratch(kFftScratchSize);
    std::vector<FftComplex> out(static_cast<std::size_t>(FftPoints(code)) + 2);
    EXPECT_TRUE(FftTransform(in.data(), out.data(), code, scratch.data()));
    return out;
}

// At 2000 points the first stage is radix 4, so samples 0 to 3 land 500 apart; sample 4 starts the
// next digit at 100. At 500 points the first radix is 5 with a stride of 100, so sample 5 starts
// the next digit at 20.
TEST(FftInputOrder, IsTheStagesDigitReversal) {
    const uint16_t* p2000 = FftInputOrder(2);
    const std::vector<int> head2000(p2000, p2000 + 9);
    EXPECT_EQ(head2000, (std::vector<int>{0, 500, 1000, 1500, 100, 600, 1100, 1600, 200}));
    const uint16_t* p500 = FftInputOrder(0);
    const std::vector<int> head500(p500, p500 + 7);
    EXPECT_EQ(head500, (std::vector<int>{0, 100, 200, 300, 400, 20, 120}));
    for (int code = 0; code < kFftPointsCodes; ++code) {
        const uint16_t* p = FftInputOrder(code);
        // N distinct unsigned values whose largest is N - 1 must be exactly 0 to N - 1, so the
        // table is a permutation: each input slot gets filled once.
        const std::set<int> positions(p, p + FftPoints(code));
        EXPECT_EQ(static_cast<int>(positions.size()), FftPoints(code)) << code;
        EXPECT_EQ(*positions.rbegin(), FftPoints(code) - 1) << code;
    }
    // Outside the table the order is a null pointer and the line count 0, which callers have to
    // check before indexing.
    EXPECT_EQ(FftInputOrder(5), nullptr);
    EXPECT_EQ(FftInputOrder(-1), nullptr);
    EXPECT_EQ(FftLines(5), 0);
}

// An impulse, a unit cosine on a line and a constant at every block length.
TEST(FftTransform, KnownSignalsAtEveryBlockLength) {
    for (int code = 0; code < kFftPointsCodes; ++code) {
        const int n = FftPoints(code);
        const int lines = FftLines(code);
        SCOPED_TRACE(n);
        // An impulse at sample 0 has a twiddle factor of 1 on each line, so the whole spectrum is
        // 1 + 0i. This also pins the transform as unscaled: there is no 1 / N in it.
        const auto impulse =
            Transform(InInputOrder(code, [](int i, int) { return i == 0 ? 1.0 : 0.0; }), code);
        for (int k = 0; k < lines; ++k) {
            EXPECT_NEAR(impulse[static_cast<std::size_t>(k)].re, 1.0, 1e-12);
            EXPECT_NEAR(impulse[static_cast<std::size_t>(k)].im, 0.0, 1e-12);
        }

        // Line 37 (any line below L is a whole number of periods of the block).
        const auto cosine = Transform(
            InInputOrder(code, [](int i, int size) { return std::cos(2 * kPi * 37 * i / size); }), code);
        // The unscaled line of a unit cosine is N / 2, 250 at 500 points. The tolerance grows with
        // N because the rounding error does.
        EXPECT_NEAR(std::hypot(cosine[37].re, cosine[37].im), n / 2.0, 1e-9 * n);
        std::vector<FftComplex> scaled(static_cast<std::size_t>(lines));
        std::vector<double> power(static_cast<std::size_t>(lines));
        // Both kernels take the raw transform and apply 2 / N themselves: 250 * 2 / 500 = 1. Power
        // is the squared peak value, not the mean square; the RMS halving belongs to
        // FftWindowCorrection.
        FftScaleAmplitude(cosine.data(), scaled.data(), code);
        FftPowerSpectrum(cosine.data(), power.data(), code);
        EXPECT_NEAR(std::hypot(scaled[37].re, scaled[37].im), 1.0, 1e-12);
        EXPECT_NEAR(power[37], 1.0, 1e-12);
        // Power is squared amplitude, so 1e-20 here allows a leakage amplitude of 1e-10.
        EXPECT_NEAR(power[36], 0.0, 1e-20);

        // A constant d: X[0] = N d, amplitude d and power d^2 (the DC line is not doubled).
        const auto constant = Transform(InInputOrder(code, [](int, int) { return -2.5; }), code);
        EXPECT_NEAR(constant[0].re, -2.5 * n, 1e-9 * n);
        FftScaleAmplitude(constant.data(), scaled.data(), code);
        FftPowerSpectrum(constant.data(), power.data(), code);
        EXPECT_NEAR(scaled[0].re, -2.5, 1e-12);
        EXPECT_NEAR(power[0], 6.25, 1e-12);
        EXPECT_NEAR(power[1], 0.0, 1e-20);
    }
}

TEST(FftTransform, RefusesAPointsCodeOutsideItsTable) {
    std::vector<double> in(10000, 1.0);
    std::vector<FftComplex> scratch(kFftScratchSize);
    // Four entries are enough because a refused call must return before it writes; the 7.0 shows
    // whether the first one was touched.
    std::vector<FftComplex> out(4, FftComplex{7.0, 7.0});
    EXPECT_FALSE(FftTransform(in.data(), out.data(), 5, scratch.data()));
    EXPECT_FALSE(FftTransform(in.data(), out.data(), -1, scratch.data()));
    EXPECT_EQ(out[0].re, 7.0);
}

// Each window from its textbook definition, written here independently of the code.
double Definition(int type, int j, int n) {
    // Dividing by n - 1 makes the window symmetric, with m reaching exactly 1 on the last sample.
    // The periodic form, divided by n, would miss the 1e-14 comparison below.
    const double m = static_cast<double>(j) / (n - 1);
    switch (type) {
        case 0:
            return 1.0;
        case 1:
            return 0.5 * (1.0 - std::cos(2 * kPi * m));
        case 2:
            return 0.54 - 0.46 * std::cos(2 * kPi * m);
        case 3:
            return 0.42 - 0.5 * std::cos(2 * kPi * m) + 0.08 * std::cos(4 * kPi * m);
        case 4: {
            // r runs from -2 pi to 2 pi. It would be zero, and sin(r) / r undefined, only where 2j
            // = n - 1, which an even block length cannot meet.
            const double r = (2.0 * j - (n - 1)) * 2 * kPi / (n - 1);
            return (0.54 + 0.46 * std::cos(r / 2)) * std::sin(r) / r;
        }
        default:
            // Decays from 1 on the first sample to 0.02 on the last.
            return std::pow(0.02, m);
    }
}

TEST(FftWindows, CorrectionFactorsFollowTheirDefinitions) {
    for (int code = 0; code < kFftPointsCodes; ++code) {
        EXPECT_EQ(FftWindowCorrectionFactors(0, code).a, 1.0);
        EXPECT_EQ(FftWindowCorrectionFactors(0, code).b, 1.0);
        const int n = FftPoints(code);
        for (int type = 1; type < kFftWindowTypes; ++type) {
            double s1 = 0;
            double s2 = 0;
            for (int j = 0; j < n; ++j) {
                const double w = Definition(type, j, n);
                EXPECT_NEAR(FftWindowCoefficient(type, j, n), w, 1e-14);
                s1 += w;
                s2 += w * w;
            }
            // Factor a undoes the window's coherent gain in power; b is the reciprocal of its
            // noise bandwidth in lines. For type 1 at 500 points s1 = 249.5 and s2 = 187.125, so a
            // = (500 / 249.5)^2 = 4.016 and b = 249.5^2 / (500 * 187.125) = 0.6653.
            const FftWindowFactors f = FftWindowCorrectionFactors(type, code);
            EXPECT_NEAR(f.a, (n / s1) * (n / s1), 1e-12 * f.a) << type << " " << n;
            EXPECT_NEAR(f.b, s1 * s1 / (n * s2), 1e-12) << type << " " << n;
        }
    }
    // The figures the analysis is known by.
    EXPECT_NEAR(FftWindowCorrectionFactors(1, 0).a, 4.016048, 5e-7);
    EXPECT_NEAR(FftWindowCorrectionFactors(1, 0).b, 0.665333, 5e-7);
    EXPECT_NEAR(FftWindowCorrectionFactors(4, 0).a, 15.9392, 5e-5);
    EXPECT_NEAR(FftWindowCorrectionFactors(4, 0).b, 0.312175, 5e-7);
    // Types outside the table: no coefficient, no correction.
    EXPECT_EQ(FftWindowCoefficient(6, 10, 500), 0.0);
    EXPECT_EQ(FftWindowCoefficient(-1, 10, 500), 0.0);
    // An unknown window or points code yields a factor of 1, so multiplying by it leaves the data
    // unchanged.
    EXPECT_EQ(FftWindowCorrectionFactors(6, 0).a, 1.0);
    EXPECT_EQ(FftWindowCorrectionFactors(1, 5).a, 1.0);
}

TEST(FftParzen, KernelLengthSumAndEnds) {
    constexpr int code = 4;  // 4001 lines: room for the longest kernel
    const int lines = FftLines(code);
    std::vector<double> s1(kFftParzenScratch);
    std::vector<double> s2(kFftParzenScratch);
    const double range = FftRangeFrequency(18);
    struct Case {
        int u;
        int taps;
    };
    for (const Case c : {Case{1, 6}, Case{17, 92}}) {
        // An impulse spreads over 2 K - 1 lines.
        std::vector<double> x(static_cast<std::size_t>(lines), 0.0);
        x[2000] = 1.0;
        // Source and destination are the same array; the two scratch buffers make that possible.
        ASSERT_EQ(ParzenSmooth(c.u, x.data(), x.data(), code, s1.data(), s2.data(), range), 0);
        EXPECT_GT(x[static_cast<std::size_t>(2000 + c.taps - 1)], 0.0) << c.u;
        EXPECT_EQ(x[static_cast<std::size_t>(2000 + c.taps)], 0.0) << c.u;
        EXPECT_EQ(x[static_cast<std::size_t>(2000 - c.taps)], 0.0) << c.u;
        double sum = 0;
        for (double v : x) sum += v;
        // The kernel's weights add up to slightly less than 1, so smoothing lowers a level by
        // about 0.3 percent. Renormalising the kernel would break this and the checks on the
        // constant.
        EXPECT_NEAR(sum, 0.99706, 5e-6) << c.u;

        // A constant: 0.99706 v away from the ends; line 0 only the half kernel, folded lines more.
        std::vector<double> v(static_cast<std::size_t>(lines), 2.0);
        ASSERT_EQ(ParzenSmooth(c.u, v.data(), v.data(), code, s1.data(), s2.data(), range), 0);
        EXPECT_NEAR(v[static_cast<std::size_t>(c.taps + 5)], 2 * 0.99706, 1e-5);
        EXPECT_NEAR(v[static_cast<std::size_t>(lines - c.taps - 5)], 2 * 0.99706, 1e-5);
        EXPECT_NEAR(v[0], (sum + x[2000]) / 2 * 2.0, 1e-9) << "half kernel";
    }
    // Off, a range without frequency, and a kernel over 101 taps leave the data.
    std::vector<double> x(static_cast<std::size_t>(lines), 1.0);
    x[7] = 5.0;
    const std::vector<double> before = x;
    // Return codes: 0 when done or switched off, 1 when the range has no frequency, 2 when the
    // kernel would be too long. The single comparison afterwards covers all three calls.
    EXPECT_EQ(ParzenSmooth(0, x.data(), x.data(), code, s1.data(), s2.data(), range), 0);
    EXPECT_EQ(ParzenSmooth(3, x.data(), x.data(), code, s1.data(), s2.data(), 0.0), 1);
    EXPECT_EQ(ParzenSmooth(20, x.data(), x.data(), code, s1.data(), s2.data(), range), 2);
    EXPECT_EQ(x, before);

    // The complex form smooths both parts alike.
    std::vector<FftComplex> z(static_cast<std::size_t>(lines), FftComplex{0.0, 0.0});
    z[100] = {1.0, -2.0};
    ASSERT_EQ(ParzenSmoothComplex(1, z.data(), 0, s1.data(), s2.data(), range), 0);
    EXPECT_GT(z[102].re, 0.0);
    // One real kernel acts on both parts, so their ratio of -2 survives and the phase is
    // unchanged.
    EXPECT_DOUBLE_EQ(z[102].im, -2.0 * z[102].re);
    EXPECT_EQ(z[106].re, 0.0);
}

TEST(FftDiffInt, DifferentiatesAndIntegratesByLine) {
    constexpr int code = 0;
    constexpr int range = 18;  // 4 Hz
    // The angular frequency between neighbouring lines: 0.02 Hz * 2 pi, about 0.1257 rad/s. Line k
    // lies at k times this.
    const double step = FftOmegaStep(code, range);
    EXPECT_DOUBLE_EQ(step, 4.0 / 200 * 2 * kPi);
    struct Case {
        int mode;
        FftComplex dc;
        std::function<FftComplex(double)> line;  // (1, 0) at angular frequency w becomes ...
    };
    const Case cases[] = {
        {0,
         {1, 0},
         [](double) {
             return FftComplex{1, 0};
         }},
        {1,
         {0, 0},
         [](double w) {
             // Differentiation multiplies by i w; mode 2 does it twice, which gives -w^2.
             return FftComplex{0, w};
         }},
        {2,
         {0, 0},
         [](double w) {
             return FftComplex{-w * w, 0};
         }},
        {3,
         {1, 0},
         [](double w) {
             return FftComplex{0, -1 / w};
         }},
        {4,
         {1, 0},
         [](double w) {
             return FftComplex{-1 / (w * w), 0};
         }},
        {5,
         {1, 0},
         [](double) {
             // A mode above 4 acts like mode 0 and changes nothing.
             return FftComplex{1, 0};
         }},
    };
    for (const Case& c : cases) {
        std::vector<FftComplex> x(201, FftComplex{1.0, 0.0});
        FftDiffInt(x.data(), range, c.mode, code);
        EXPECT_EQ(x[0].re, c.dc.re) << c.mode;
        for (int k : {1, 2, 200}) {
            const FftComplex want = c.line(k * step);
            EXPECT_NEAR(x[static_cast<std::size_t>(k)].re, want.re, 1e-12 * (1 + std::abs(want.re)))
                << c.mode;
            EXPECT_NEAR(x[static_cast<std::size_t>(k)].im, want.im, 1e-12 * (1 + std::abs(want.im)))
                << c.mode;
        }
    }
    // No frequency: nothing to divide by, the spectrum stays.
    std::vector<FftComplex> y(201, FftComplex{1.0, 0.0});
    FftDiffInt(y.data(), 0, 3, code);
    EXPECT_EQ(y[5].re, 1.0);
}

TEST(FftLineKernels, HandWorkedLines) {
    constexpr int code = 0;
    constexpr int lines = 201;
    std::vector<FftComplex> x(lines, FftComplex{3.0, 4.0});
    std::vector<FftComplex> y(lines, FftComplex{1.0, -1.0});
    std::vector<FftComplex> c(lines);
    std::vector<double> r(lines);
    std::vector<double> s(lines);

    FftScaleAmplitude(x.data(), c.data(), code);
    EXPECT_DOUBLE_EQ(c[0].re, 3.0 / 500);  // half of 2 / N on line 0
    EXPECT_DOUBLE_EQ(c[1].im, 4.0 * 2 / 500);
    FftMagnitudeSquared(x.data(), r.data(), code);
    EXPECT_DOUBLE_EQ(r[200], 25.0);
    FftPhase(x.data(), r.data(), code);
    EXPECT_NEAR(r[3], std::atan2(4.0, 3.0) * 180 / kPi, 1e-12);
    // The first argument is the conjugated one. Swapping the inputs would give -1 + 7i and so
    // reverse the sign of the cross phase.
    FftCrossSpectrum(x.data(), y.data(), c.data(), code);  // conj(3 + 4i) (1 - i) = -1 - 7i
    EXPECT_DOUBLE_EQ(c[5].re, -1.0);
    EXPECT_DOUBLE_EQ(c[5].im, -7.0);

    std::vector<double> p(lines, 8.0);
    // The last two arguments are the window type and the RMS flag. Type 0 has a factor of 1, which
    // leaves the halving alone to be seen.
    FftWindowCorrection(p.data(), r.data(), code, 0, 1);
    EXPECT_EQ(r[0], 8.0);  // RMS halves the lines, not the DC line
    EXPECT_EQ(r[1], 4.0);
    FftWindowCorrection(p.data(), r.data(), code, 1, 0);
    EXPECT_NEAR(r[1], 8.0 * 4.016048, 1e-5);

    // PSD: lines x B / df, df = 4 Hz / 200 lines.
    FftPsd(p.data(), r.data(), code, 0, 18);
    // The DC line is not divided by the line spacing.
    EXPECT_EQ(r[0], 8.0);
    EXPECT_DOUBLE_EQ(r[1], 8.0 / 0.02);
    FftPsdLog(p.data(), r.data(), code, 0, 18);
    EXPECT_NEAR(r[1], 10 * std::log10(400.0), 1e-12);
    // Averaging with count 0 divides by 1; pass 2 leaves the output alone.
    FftPsdAverage(p.data(), r.data(), code, 0, 0, 18, 1);
    EXPECT_DOUBLE_EQ(r[1], 400.0);
    // The input is a sum over blocks, so the count divides it: 8 / 4 / 0.02 = 100.
    FftPsdAverage(p.data(), r.data(), code, 4, 0, 18, 1);
    EXPECT_DOUBLE_EQ(r[1], 100.0);
    // The marker -1 has to be set before the three calls with pass 2; any write by one of them
    // would replace it.
    r.assign(lines, -1.0);
    FftPsdAverage(p.data(), r.data(), code, 4, 0, 18, 2);
    FftDivideAverage(p.data(), r.data(), code, 4, 2);
    FftLog10Average(p.data(), r.data(), code, 4, 2);
    EXPECT_EQ(r[1], -1.0);
    FftDivideAverage(p.data(), r.data(), code, 4, 1);
    EXPECT_EQ(r[1], 2.0);
    FftDivideAverage(x.data(), c.data(), code, 0, 1);
    EXPECT_EQ(c[1].im, 4.0);
    // The sum is divided before the logarithm is taken: 8 / 8 = 1, hence 0 dB.
    FftLog10Average(p.data(), r.data(), code, 8, 1);
    EXPECT_DOUBLE_EQ(r[1], 0.0);
    // Dividing both parts by the count leaves their angle alone, so a count of 3 still gives 53.13
    // degrees.
    FftPhaseAverage(x.data(), r.data(), code, 3, 1);
    EXPECT_NEAR(r[1], std::atan2(4.0, 3.0) * 180 / kPi, 1e-12);

    // Exponential average: one step of 1 / AveCount towards the new block.
    s.assign(lines, 10.0);
    // 10 + (8 - 10) / 4 = 9.5.
    FftExpAverage(p.data(), s.data(), code, 4);
    EXPECT_DOUBLE_EQ(s[7], 9.5);
    // Unlike the summed averages, which treat a count of 0 as 1, the exponential one skips the
    // update; a count of 1 would have moved the value to 8.
    FftExpAverage(p.data(), s.data(), code, 0);
    EXPECT_DOUBLE_EQ(s[7], 9.5);
    std::vector<FftComplex> avg(lines, FftComplex{0.0, 0.0});
    FftExpAverage(x.data(), avg.data(), code, 2);
    EXPECT_DOUBLE_EQ(avg[9].im, 2.0);

    FftMultiply(p.data(), p.data(), r.data(), code);
    EXPECT_EQ(r[200], 64.0);
}

// No logarithm of zero or of a negative value, and no square root of one, reaches an output.
TEST(FftLineKernels, DecibelsAndRootsStayFinite) {
    constexpr int code = 0;
    std::vector<double> in(201, 100.0);
    in[0] = 0.0;
    in[1] = -1e-18;  // a moving sum that rounding left below zero
    // NaN compares false with everything, so a guard that looks just for values at or below zero
    // would let it through to the logarithm.
    in[2] = std::nan("");
    std::vector<double> out(201);
    FftLog10x10(in.data(), out.data(), code);
    EXPECT_EQ(out[0], kFftDbFloor);
    EXPECT_EQ(out[1], kFftDbFloor);
    EXPECT_EQ(out[2], kFftDbFloor);
    EXPECT_DOUBLE_EQ(out[3], 20.0);
    FftLog10x20(in.data(), in.data(), code);  // in place
    EXPECT_EQ(in[1], kFftDbFloor);
    EXPECT_DOUBLE_EQ(in[3], 40.0);
    std::vector<double> roots{4.0, -1e-18};
    roots.resize(201, 0.0);
    // The square root of -1e-18 would be NaN; a negative input counts as 0.
    FftSqrt(roots.data(), roots.data(), code);
    EXPECT_EQ(roots[0], 2.0);
    EXPECT_EQ(roots[1], 0.0);
    // Reuses the decibel results as input, in place, so elements 0 to 2 enter holding the floor
    // value.
    FftPsdLog(out.data(), out.data(), code, 0, 18);
    for (double v : out) EXPECT_TRUE(std::isfinite(v));
    // The floor also replaces positive values that are too small, not just zero.
    EXPECT_EQ(FftDb10(1e-31), kFftDbFloor);
    EXPECT_EQ(FftDb20(0.0), kFftDbFloor);
}

TEST(FftTables, RangesAndFunctions) {
    EXPECT_EQ(FftRangeFrequency(1), 400000.0);
    EXPECT_EQ(FftRangeFrequency(19), 3.2);
    EXPECT_EQ(FftRangeFrequency(25), 0.08);
    // Range codes run from 1 to 25. Outside them the frequency is 0, the value on which
    // ParzenSmooth returns 1 without touching the data.
    EXPECT_EQ(FftRangeFrequency(0), 0.0);
    EXPECT_EQ(FftRangeFrequency(26), 0.0);
    EXPECT_EQ(FftFunctionInputs(kFftYT), 2);
    EXPECT_EQ(FftFunctionInputs(kFftPsd), 1);
    EXPECT_EQ(FftFunctionInputs(kFftCop), 2);
    // A function code outside the table needs no inputs.
    EXPECT_EQ(FftFunctionInputs(8), 0);
}

}  // namespace
}  // namespace kx
