// The output signal generators against the closed forms of their waves, in digits of the output
// ranges: sine peaks and zero crossings, triangle corners, ramp slope, pulse duty cycle and delay.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pages/OutputSignals.h"

namespace kx::test {
namespace {

constexpr int kOneMs = 12;  // SamplingIntervalTable: 1ms
constexpr double kPi = 3.14159265358979323846;

stOutputCh Record(int kind, double offset, double amplitude, double frequency, double phase = 0.0,
                  double delay = 0.0, double duty = 50.0, int range = 11) {
    stOutputCh r;
    r.waveform = kind;
    r.values[0] = offset;
    r.values[1] = amplitude;
    r.values[2] = frequency;
    r.values[3] = phase;
    r.values[4] = delay;
    r.values[5] = duty;
    r.range = range;
    return r;
}

std::unique_ptr<ISignal> Prepared(const stOutputCh& r, int sampling = kOneMs) {
    auto s = MakeOutputSignal(r, sampling);
    if (s) s->Prepare(-1);
    return s;
}

TEST(OutputSignals, RangeDigitsAndSamplingStep) {
    struct Case {
        int range;
        double volts;
        double digits;
    };
    for (const Case& c : {Case{11, 1.0, 20000},
                          Case{12, 2.0, 20000},
                          Case{13, 5.0, 20000},
                          Case{14, 10.0, 20000},
                          Case{11, -0.00007, -1},
                          Case{14, 0.00099, 1},
                          Case{99, 5.0, 0}})
        EXPECT_EQ(ValueToRangeDigits(c.range, c.volts), c.digits) << c.range << " " << c.volts;
    EXPECT_DOUBLE_EQ(OutputSamplingStep(kOneMs), 0.001);
    EXPECT_DOUBLE_EQ(OutputSamplingStep(1), 0.000001);
    EXPECT_DOUBLE_EQ(OutputSamplingStep(35), 3600.0);
}

TEST(OutputSignals, OnlyTheWaveKindsGetAGenerator) {
    for (int kind = 0; kind <= 8; ++kind)
        EXPECT_EQ(MakeOutputSignal(Record(kind, 0, 1, 1), kOneMs) != nullptr, kind >= 3 && kind <= 7) << kind;
}

// Every sample within one digit (truncation) of amplitude/2 x sin + offset, at each output range
// with the same full-scale swing; the peaks and zero crossings fall where the closed form has them.
TEST(OutputSignals, SineFollowsItsClosedFormAtEachRange) {
    for (int range = 11; range <= 14; ++range) {
        const double fullScale = 20000.0 / OutputRangeDigitsPerVolt(range);         // volts for 20000 digits
        auto s = Prepared(Record(4, 0.0, fullScale, 50.0, 0.0, 0.0, 50.0, range));  // P = 20 samples
        for (int n = 0; n < 200; ++n) {
            const double expected = 10000.0 * std::sin(2 * kPi * n / 20.0);
            EXPECT_LE(std::abs(s->ValueAt(n) - expected), 1.0) << "range " << range << " n " << n;
        }
        EXPECT_GE(s->ValueAt(5), 9999);
        EXPECT_LE(s->ValueAt(15), -9999);
        EXPECT_EQ(s->ValueAt(0), 0);
        EXPECT_LE(std::abs(s->ValueAt(10)), 1);
    }
}

TEST(OutputSignals, SineClipsAndUsesANegativePhaseAsItsPositiveTurn) {
    auto big = Prepared(Record(4, 0.5, 2.0, 50.0));  // 10000 + 20000 at the crest
    EXPECT_EQ(big->ValueAt(5), 22000);
    EXPECT_LE(std::abs(big->ValueAt(15) - (-10000)), 1);

    auto minus = Prepared(Record(4, 0.0, 1.0, 50.0, -90.0));
    auto turned = Prepared(Record(4, 0.0, 1.0, 50.0, 270.0));
    for (int n = 0; n < 40; ++n) EXPECT_EQ(minus->ValueAt(n), turned->ValueAt(n)) << n;
    EXPECT_LE(minus->ValueAt(0), -9999);  // starts at its trough
}

// Range 11, 1 V peak to peak around 0: base -10000, slope 2000 digits per sample, P = 20; phase 0
// starts a quarter period into the rise.
TEST(OutputSignals, TriangleCornersAndSlope) {
    auto s = Prepared(Record(5, 0.0, 1.0, 50.0));
    EXPECT_EQ(s->ValueAt(0), 0);
    EXPECT_EQ(s->ValueAt(5), 10000);
    EXPECT_EQ(s->ValueAt(15), -10000);
    EXPECT_EQ(s->ValueAt(25), 10000);
    for (int n = 0; n < 60; ++n) {
        const int step = s->ValueAt(n + 1) - s->ValueAt(n);
        const int phase = (n + 5) % 20;  // position in the period
        EXPECT_EQ(step, phase < 10 ? 2000 : -2000) << n;
    }
    // Phase 270 (wrapped 360) starts at the trough.
    EXPECT_EQ(Prepared(Record(5, 0.0, 1.0, 50.0, 270.0))->ValueAt(0), -10000);
}

TEST(OutputSignals, RampStartsAtItsMiddleAndRisesAtAConstantSlope) {
    auto s = Prepared(Record(6, 0.25, 1.0, 50.0, 0.0, 0.0, 50.0, 11));
    EXPECT_EQ(s->ValueAt(0), 5000);                                                       // the offset digits
    for (int n = 0; n < 9; ++n) EXPECT_EQ(s->ValueAt(n + 1) - s->ValueAt(n), 1000) << n;  // A / P
    EXPECT_EQ(s->ValueAt(10), 5000 - 10000);  // the fall back to the base
    EXPECT_EQ(s->ValueAt(29), 5000 + 9000);
    // At range 14 (10V) the same wave in volts x 10 gives the same digits.
    auto r14 = Prepared(Record(6, 2.5, 10.0, 50.0, 0.0, 0.0, 50.0, 14));
    for (int n = 0; n < 40; ++n) EXPECT_EQ(r14->ValueAt(n), s->ValueAt(n)) << n;
}

TEST(OutputSignals, PulseDutyCycleAndDelay) {
    struct Case {
        double duty;
        double delaySeconds;
        int firstHigh;  // first high sample of the period
        int highCount;
    };
    // P = 20 samples at 50 Hz and 1 ms.
    for (const Case& c : {Case{50, 0.0, 0, 10},
                          Case{25, 0.0, 0, 5},
                          Case{50, 0.020, 0, 10},
                          Case{50, 0.003, 3, 10},
                          Case{10, 0.045, 5, 2},
                          Case{100, 0.0, 0, 20},
                          Case{0, 0.0, 0, 0}}) {
        auto s = Prepared(Record(7, 0.0, 1.0, 50.0, 0.0, c.delaySeconds, c.duty));
        int high = 0;
        for (int n = 0; n < 200; ++n) {
            const int v = s->ValueAt(n);
            ASSERT_TRUE(v == 10000 || v == -10000) << v;
            const bool expectHigh = (n % 20 - c.firstHigh + 20) % 20 < c.highCount;
            EXPECT_EQ(v == 10000, expectHigh)
                << "duty " << c.duty << " delay " << c.delaySeconds << " n " << n;
            high += v == 10000;
        }
        EXPECT_EQ(high, c.highCount * 10) << c.duty;
    }
}

TEST(OutputSignals, ConstantIsTheOffsetAtEveryIndexUnclipped) {
    auto s = Prepared(Record(3, -1.0, 1.0, 50.0));
    for (int64_t n : {int64_t{0}, int64_t{1}, int64_t{127999999}}) {
        EXPECT_EQ(s->ValueAt(n), -20000);
        EXPECT_EQ(s->Value(n), -20000);
    }
    EXPECT_EQ(Prepared(Record(3, 1.2, 1.0, 50.0))->ValueAt(0), 24000);  // the constant is not clipped
}

// Frequency 0 (the channel page accepts it) has no period: each wave holds its starting value
// instead of turning NaN into a sample.
TEST(OutputSignals, FrequencyZeroHoldsTheStartingValue) {
    struct Case {
        int kind;
        double phase;
        double delay;
        int value;
    };
    for (const Case& c : {Case{4, 90.0, 0, 10000},
                          Case{5, 0.0, 0, 0},
                          Case{5, 90.0, 0, 10000},
                          Case{6, 0.0, 0, 0},
                          Case{7, 0.0, 0.0, 10000},
                          Case{7, 0.0, 0.5, -10000}}) {
        auto s = Prepared(Record(c.kind, 0.0, 1.0, 0.0, c.phase, c.delay));
        for (int64_t n : {int64_t{0}, int64_t{7}, int64_t{1000000}})
            EXPECT_NEAR(s->ValueAt(n), c.value, 1) << "kind " << c.kind << " phase " << c.phase;
        std::vector<int16_t> block(16, 1);
        s->Fill(3, 16, block.data());
        for (int16_t v : block) EXPECT_NEAR(v, c.value, 1) << "kind " << c.kind;
    }
}

// The builder takes blocks (Fill) and copies of a record clone the generator: both must give what
// ValueAt gives, and a clone must not need the record it came from.
TEST(OutputSignals, BlocksAndClonesMatchValueAt) {
    for (int kind = 3; kind <= 7; ++kind) {
        std::unique_ptr<ISignalGenerator> clone;
        std::unique_ptr<ISignal> s;
        {
            stOutputCh r = Record(kind, 0.1, 1.3, 37.0, 30.0, 0.004, 30.0, 12);
            s = Prepared(r, 9);  // 200 us
            clone = s->Clone();
        }
        std::vector<int16_t> block(1000);
        for (int64_t first : {int64_t{0}, int64_t{12345}, int64_t{99999000}}) {
            s->Fill(first, 1000, block.data());
            for (int i = 0; i < 1000; ++i) {
                ASSERT_EQ(block[i], s->Value(first + i)) << "kind " << kind << " n " << first + i;
                ASSERT_EQ(clone->Value(first + i), block[i]) << "kind " << kind;
            }
        }
    }
}

}  // namespace
}  // namespace kx::test
