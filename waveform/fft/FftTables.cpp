/*
 * Maps the analysis codes to numbers and builds the order in which a block's samples enter the
 * transform. The look-ups check their code before indexing, so a foreign code yields 0 or nullptr
 * and no read past a table. The input orders for the five block lengths are computed together on
 * the first valid request and then shared, and the decibel functions replace what has no usable
 * logarithm by a fixed floor.
 */
#include "waveform/fft/FftTables.h"

#include <array>
#include <cmath>
#include <vector>

namespace kx {

namespace {

constexpr int kPoints[kFftPointsCodes] = {500, 1000, 2000, 4000, 10000};
constexpr int kLines[kFftPointsCodes] = {201, 401, 801, 1601, 4001};

// clang-format off
constexpr double kRangeFrequency[26] = {
    0, 400000, 200000, 80000, 40000, 20000, 8000, 4000, 3200, 2000, 1600, 800, 400, 200, 80, 40, 20,
    8, 4, 3.2, 2, 1.6, 0.8, 0.4, 0.2, 0.08};
// clang-format on

constexpr int kInputs[8] = {2, 1, 1, 1, 2, 2, 2, 2};

// The digit reversal of one stage structure: P_20 .. P_10000 as the transform's stages nest.
int P20(int n) {
    return 5 * (n % 4) + n / 4;
}
int P100(int n) {
    return 20 * (n % 5) + P20(n / 5);
}
int P500(int n) {
    return 100 * (n % 5) + P100(n / 5);
}
// Peels off the digits of n from the last combine step inwards. For code 0, n = 7 gives 100 * 2 +
// P100(1) = 200 + 20 = 220. The result stays below 10000, so it fits uint16_t.
int PositionOf(int code, int n) {
    switch (code) {
        case 0:
            return P500(n);
        case 1:
            return 500 * (n % 2) + P500(n / 2);
        case 2:
            return 500 * (n % 4) + P500(n / 4);
        case 3:
            return 2000 * (n % 2) + 500 * ((n / 2) % 4) + P500(n / 8);
        default:
            return 2000 * (n % 5) + 500 * ((n / 5) % 4) + P500(n / 20);
    }
}

struct InputOrders {
    std::array<std::vector<uint16_t>, kFftPointsCodes> tables;
    InputOrders() {
        for (int code = 0; code < kFftPointsCodes; ++code) {
            auto& t = tables[static_cast<std::size_t>(code)];
            t.resize(static_cast<std::size_t>(kPoints[code]));
            for (int n = 0; n < kPoints[code]; ++n)
                t[static_cast<std::size_t>(n)] = static_cast<uint16_t>(PositionOf(code, n));
        }
    }
};

}  // namespace

bool IsFftPointsCode(int32_t code) noexcept {
    return code >= 0 && code < kFftPointsCodes;
}

int FftPoints(int32_t code) noexcept {
    return IsFftPointsCode(code) ? kPoints[code] : 0;
}

int FftLines(int32_t code) noexcept {
    return IsFftPointsCode(code) ? kLines[code] : 0;
}

bool IsFftRangeCode(int32_t rangeCode) noexcept {
    return rangeCode >= 1 && rangeCode <= 25;
}

double FftRangeFrequency(int32_t rangeCode) noexcept {
    return IsFftRangeCode(rangeCode) ? kRangeFrequency[rangeCode] : 0.0;
}

int FftFunctionInputs(int32_t function) noexcept {
    return function >= 0 && function < 8 ? kInputs[function] : 0;
}

const uint16_t* FftInputOrder(int32_t code) noexcept {
    if (!IsFftPointsCode(code)) return nullptr;
    // Built once, on the first valid call; the returned pointer stays valid until the program
    // ends.
    static const InputOrders orders;
    return orders.tables[static_cast<std::size_t>(code)].data();
}

double FftDb10(double x) noexcept {
    // The negated comparison also catches NaN. The limit 1e-30 is exactly -300 dB, so the curve
    // meets the floor without a jump.
    if (!(x > 1e-30) || !std::isfinite(x)) return kFftDbFloor;
    return 10.0 * std::log10(x);
}

double FftDb20(double x) noexcept {
    if (!(x > 1e-15) || !std::isfinite(x)) return kFftDbFloor;
    return 20.0 * std::log10(x);
}

}  // namespace kx
