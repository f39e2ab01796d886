// The transform against two independent references: FFTW's real-to-complex transform at every
// block length, and a plain O(N^2) DFT in long double for the stages and the smaller blocks.
#include <fftw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

#include "waveform/fft/FftKernels.h"

namespace kx {
namespace {

// Largest difference over lines 0..last, relative to the largest reference line.
template <typename Ref>
double RelativeError(const FftComplex* ours, const Ref& reference, int last) {
    double largest = 0.0;
    double worst = 0.0;
    for (int k = 0; k <= last; ++k) {
        const std::complex<double> r = reference(k);
        largest = std::max(largest, std::abs(r));
        worst = std::max(worst, std::abs(std::complex<double>(ours[k].re, ours[k].im) - r));
    }
    return largest > 0.0 ? worst / largest : worst;
}

std::vector<double> RandomBlock(int n, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, 1.0);
    std::vector<double> x(static_cast<std::size_t>(n));
    for (double& v : x) v = noise(random);
    // A few tones on and off the lines, and an offset, so the large lines differ from the noise.
    for (int i = 0; i < n; ++i) {
        x[static_cast<std::size_t>(i)] += 3.0 + 20.0 * std::cos(2 * std::numbers::pi * 37 * i / n) +
                                          5.0 * std::sin(2 * std::numbers::pi * 101.3 * i / n);
    }
    return x;
}

// The block stored in the transform's input order.
std::vector<double> Reordered(const std::vector<double>& x, int code) {
    const uint16_t* order = FftInputOrder(code);
    std::vector<double> in(x.size());
    for (std::size_t n = 0; n < x.size(); ++n) in[order[n]] = x[n];
    return in;
}

std::vector<std::complex<long double>> PlainDft(const std::vector<double>& x, int lines) {
    const int n = static_cast<int>(x.size());
    std::vector<std::complex<long double>> out(static_cast<std::size_t>(lines));
    const long double step = 2.0L * std::numbers::pi_v<long double> / n;
    for (int k = 0; k < lines; ++k) {
        std::complex<long double> sum = 0;
        for (int i = 0; i < n; ++i) {
            const long double angle = step * static_cast<long double>((static_cast<int64_t>(k) * i) % n);
            sum += static_cast<long double>(x[static_cast<std::size_t>(i)]) *
                   std::complex<long double>(std::cos(angle), -std::sin(angle));
        }
        out[static_cast<std::size_t>(k)] = sum;
    }
    return out;
}

class FftReference : public ::testing::TestWithParam<int> {};

TEST_P(FftReference, MatchesFftwRealToComplex) {
    const int code = GetParam();
    const int n = FftPoints(code);
    for (unsigned seed : {1u, 2u, 3u}) {
        const std::vector<double> x = RandomBlock(n, seed + 10u * static_cast<unsigned>(code));
        std::vector<double> fftIn(x);
        auto* fftOut = static_cast<fftw_complex*>(
            fftw_malloc(sizeof(fftw_complex) * static_cast<std::size_t>(n / 2 + 1)));
        fftw_plan plan = fftw_plan_dft_r2c_1d(n, fftIn.data(), fftOut, FFTW_ESTIMATE);
        fftw_execute(plan);

        std::vector<FftComplex> scratch(kFftScratchSize);
        std::vector<FftComplex> out(static_cast<std::size_t>(n) + 2, FftComplex{1e300, 1e300});
        const std::vector<double> in = Reordered(x, code);
        ASSERT_TRUE(FftTransform(in.data(), out.data(), code, scratch.data()));
        const double error = RelativeError(
            out.data(), [&](int k) { return std::complex<double>(fftOut[k][0], fftOut[k][1]); }, n / 2);
        EXPECT_LE(error, 1e-12) << "N = " << n << ", seed " << seed;
        // The baseline stages give the same bits as the AVX ones FftTransform may have taken.
        std::vector<FftComplex> narrow(out.size(), FftComplex{1e300, 1e300});
        ASSERT_TRUE(FftTransformNarrow(in.data(), narrow.data(), code, scratch.data()));
        for (int k = 0; k <= n / 2; ++k) {
            ASSERT_EQ(narrow[static_cast<std::size_t>(k)].re, out[static_cast<std::size_t>(k)].re) << k;
            ASSERT_EQ(narrow[static_cast<std::size_t>(k)].im, out[static_cast<std::size_t>(k)].im) << k;
        }
        fftw_destroy_plan(plan);
        fftw_free(fftOut);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBlockLength, FftReference, ::testing::Range(0, kFftPointsCodes));

// The plain DFT costs N^2: the blocks up to 2000 points, on the lines the analysis shows.
TEST(FftPlainDft, MatchesOnTheShownLines) {
    for (int code = 0; code <= 2; ++code) {
        const int n = FftPoints(code);
        const std::vector<double> x = RandomBlock(n, 77u);
        const auto reference = PlainDft(x, FftLines(code));
        std::vector<FftComplex> scratch(kFftScratchSize);
        std::vector<FftComplex> out(static_cast<std::size_t>(n));
        const std::vector<double> in = Reordered(x, code);
        ASSERT_TRUE(FftTransform(in.data(), out.data(), code, scratch.data()));
        const double error = RelativeError(
            out.data(),
            [&](int k) { return std::complex<double>(reference[static_cast<std::size_t>(k)]); },
            FftLines(code) - 1);
        EXPECT_LE(error, 1e-12) << "N = " << n;
    }
}

// The fixed stages on their own, every line (the upper half comes from the mirror step).
TEST(FftStages, TwentyAndFiveHundredPointsAgainstThePlainDft) {
    struct Case {
        int n;
        void (*run)(const double*, FftComplex*, FftComplex*);
    };
    const Case cases[] = {
        {20, [](const double* in, FftComplex* out, FftComplex*) { FftDft20(in, out); }},
        {500, FftDft500},
        {2000, FftDft2000},
    };
    for (const Case& c : cases) {
        const std::vector<double> x = RandomBlock(c.n, 5u);
        // The stage's own order: P_20, and P_500 / P_2000 as the points codes use them.
        std::vector<double> in(x.size());
        for (int i = 0; i < c.n; ++i) {
            const int pos = c.n == 20 ? 5 * (i % 4) + i / 4 : FftInputOrder(c.n == 500 ? 0 : 2)[i];
            in[static_cast<std::size_t>(pos)] = x[static_cast<std::size_t>(i)];
        }
        std::vector<FftComplex> scratch(kFftScratchSize);
        std::vector<FftComplex> out(static_cast<std::size_t>(c.n));
        c.run(in.data(), out.data(), scratch.data());
        const auto reference = PlainDft(x, c.n);
        const double error = RelativeError(
            out.data(),
            [&](int k) {
                const auto r = reference[static_cast<std::size_t>(k)];
                // Line N/2 of a real block is real; the mirror step leaves its rounding's sign free.
                return std::complex<double>(r);
            },
            c.n - 1);
        EXPECT_LE(error, 1e-12) << "stage of " << c.n;
    }
}

}  // namespace
}  // namespace kx
