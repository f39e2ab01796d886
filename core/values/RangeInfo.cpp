#include "core/values/RangeInfo.h"

#include <array>
#include <cstddef>

namespace kx {

namespace {

struct RangeRow {
    int32_t value;
    int32_t unit;
};

// Value and unit of the measuring ranges by code (the first row of each code).
constexpr RangeRow kRangeRows[] = {
{0, 0}, {0, 0}, {10000, -3}, {20000, -3}, {5000, -2}, {10000, -2}, {20000, -2}, {5000, -1},
{10000, -1}, {20000, -1}, {5000, 0}, {10000, 0}, {20000, 0}, {5000, 1}, {10000, 1}, {20000, 1},
{5000, 2}, {10000, 2}, {20000, 2}, {5000, 3}, {10000, 3}, {10000, 3}, {5000, 1}, {10000, -2},
{25000, -2}, {5000, -1}, {10000, -1}, {25000, -1}, {5000, 0}, {10000, 0}, {25000, 0}, {5000, 1},
{10000, 1}, {25000, 1}, {5000, 2}, {10000, 2}, {25000, 2}, {5000, 3}, {10000, 3}, {0, 0},
{4000, 3}, {5000, 3}, {8000, 3}, {10000, 3}, {20000, 3}, {4000, 4}, {5000, 4}, {8000, 4},
{10000, 4}, {20000, 4}, {20000, -1}, {25000, 0}, {4000, 0}, {5000, 0}, {10000, 0}, {20000, 0},
{25000, 1}, {4000, 1}, {5000, 1}, {10000, 1}, {0, 0}, {10000, 0}, {20000, 0}, {5000, 1},
{10000, 1}, {20000, 1}, {25000, 1}, {5000, 2}, {10000, 2}, {20000, 2}, {25000, 2}, {5000, 3},
{10000, 3}, {20000, 3}, {5000, 4}, {10000, 4}, {20000, 4}, {5000, 5}, {10000, 0}, {20000, 0},
{5000, 1}, {10000, 1}, {20000, 1}, {5000, 2}, {10000, 2}, {20000, 2}, {5000, 3}, {10000, 3},
{20000, 3}, {5000, 4}, {10000, 4}, {20000, 4}, {5000, 5}, {10000, 5}, {20000, 2}, {4000, 3},
{5000, 3}, {10000, 0}, {20000, 0}, {4000, 1}, {5000, 1}, {10000, 1}, {20000, 1}, {4000, 2},
{5000, 2}, {10000, 2}, {20000, 2}, {4000, 3}, {5000, 3}, {0, 0}, {0, 0}, {0, 0},
{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
{0, 0}, {0, 0}, {0, 0}, {0, 0}, {20000, 0}, {5000, 1}, {10000, 1}, {20000, 1},
{5000, 2}, {10000, 2}, {20000, 3}, {20000, 4}, {20000, 2}, {200000, 4}, {3000, -1}, {5000, 2},
{10000, 2}, {20000, 2}, {20000, 1}, {5000, 2}, {10000, 2}, {5000, 4}, {10500, 2}, {12000, 2},
{10000, 2}, {20000, 2}, {50000, 2}, {20000, 3}, {5000, 3}, {15000, 2}, {3000, 3}, {7500, 3},
{3000, 4}, {10000, 2}, {0, 0}
};
constexpr int32_t kRangeCount = static_cast<int32_t>(sizeof kRangeRows / sizeof kRangeRows[0]);

double FactorOfValue(int32_t w) {
    switch (w) {
    case 4000: return 5.0;
    case 5000: return 4.0;
    case 8000: return 2.5;
    case 10000: return 2.0;
    case 25000: return 8.0;
    default: return 1.0;
    }
}

double RmsFactorOf(int32_t w, int32_t u) {
    switch (w) {
    case 5000: return 2.0;
    case 10000: return u >= 3 ? 2.0 : 1.0;
    case 25000: return 0.4;
    default: return 1.0;
    }
}

double TempFactorOf(int32_t w) {
    switch (w) {
    case 4000: return 5.0;
    case 5000: return 4.0;
    case 10000: return 2.0;
    case 50000: return 0.4;
    default: return 1.0;
    }
}

RangeInfo Build(const RangeRow& r) {
    RangeInfo i;
    i.value = r.value;
    i.unit = r.unit;
    i.prefix = PrefixLetterOf(r.value, r.unit);
    i.prefixExp = PrefixExponent(i.prefix);
    i.factor = FactorOfValue(r.value);
    i.rmsFactor = RmsFactorOf(r.value, r.unit);
    i.tempFactor = TempFactorOf(r.value);
    return i;
}

struct RangeIndex {
    std::array<RangeInfo, kRangeCount> rows;
    RangeIndex() {
        for (int32_t c = 0; c < kRangeCount; ++c) rows[static_cast<std::size_t>(c)] = Build(kRangeRows[c]);
    }
};

const RangeIndex& Index() {
    static const RangeIndex index;
    return index;
}

}  // namespace

wchar_t PrefixLetterOf(int32_t w, int32_t u) noexcept {
    static constexpr wchar_t kLetters[] = L"nnnuuummm   kkkMMMGGG";
    const int32_t pos = (w >= 10000 ? u : u - 1) + 9;
    if (pos < 0 || pos >= 21) return L' ';
    return kLetters[pos];
}

int32_t PrefixExponent(wchar_t letter) noexcept {
    switch (letter) {
    case L'G': return -9;
    case L'M': return -6;
    case L'k': return -3;
    case L'm': return 3;
    case L'u': return 6;
    case L'n': return 9;
    default: return 0;
    }
}

const RangeInfo& GetRangeInfo(int32_t code) noexcept {
    const RangeIndex& idx = Index();
    if (code < 0 || code >= kRangeCount) return idx.rows[0];
    return idx.rows[static_cast<std::size_t>(code)];
}

int32_t RangeCodeCount() noexcept { return kRangeCount; }

}  // namespace kx
