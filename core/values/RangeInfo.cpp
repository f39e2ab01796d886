/*
 * Turns the rows of the range table into a vector of ready-made entries, indexed by code, on the
 * first look-up and answers later ones from it. Build adds the prefix letter, its exponent and the
 * three digit factors to the value and unit of a row. GetRangeInfo and RangeCodeCount both go
 * through Index, so either of them may trigger the build.
 */
#include "core/values/RangeInfo.h"

#include "vocabulary/VocabularyTables.h"

#include <cstddef>
#include <vector>

using namespace kx;

namespace {

// Brings 4000, 5000, 8000 and 10000 to 20000 (8000 x 2.5) and 25000 to 200000; other values keep
// the factor 1.
double FactorOfValue(int32_t w) {
    switch (w) {
        case 4000:
            return 5.0;
        case 5000:
            return 4.0;
        case 8000:
            return 2.5;
        case 10000:
            return 2.0;
        case 25000:
            return 8.0;
        default:
            return 1.0;
    }
}

double RmsFactorOf(int32_t w, int32_t u) {
    switch (w) {
        case 5000:
            return 2.0;
        case 10000:
            return u >= 3 ? 2.0 : 1.0;
        case 25000:
            return 0.4;
        default:
            return 1.0;
    }
}

double TempFactorOf(int32_t w) {
    switch (w) {
        case 4000:
            return 5.0;
        case 5000:
            return 4.0;
        case 10000:
            return 2.0;
        case 50000:
            return 0.4;
        default:
            return 1.0;
    }
}

RangeInfo Build(const VocabularyRow& r) {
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

// One entry per code from 0 to the largest code of the range rows, each built
// from the row a look-up by code gives.
struct RangeIndex {
    std::vector<RangeInfo> rows;
    RangeIndex() {
        // Starting at 0 guarantees an entry 0, which GetRangeInfo falls back on. Gaps between
        // codes get entries too, so that the position in the vector equals the code.
        int32_t maxCode = 0;
        for (const VocabularyRow& r : RangeTable)
            if (!r.IsTerminator() && r.code > maxCode && r.code < 100000) maxCode = r.code;
        rows.reserve(static_cast<std::size_t>(maxCode) + 1);
        for (int32_t c = 0; c <= maxCode; ++c) rows.push_back(Build(FindTableRowById(c, RangeTable)));
    }
};

const RangeIndex& Index() {
    static const RangeIndex index;
    return index;
}

}  // namespace

wchar_t kx::PrefixLetterOf(int32_t w, int32_t u) noexcept {
    static constexpr wchar_t kLetters[] = L"nnnuuummm   kkkMMMGGG";
    // Values below 10000 sit one place lower: unit 3 gives position 12, a k, for 10000 but
    // position 11, a blank, for 5000.
    const int32_t pos = (w >= 10000 ? u : u - 1) + 9;
    if (pos < 0 || pos >= 21) return L' ';
    return kLetters[pos];
}

int32_t PrefixExponent(wchar_t letter) noexcept {
    switch (letter) {
        case L'G':
            return -9;
        case L'M':
            return -6;
        case L'k':
            return -3;
        case L'm':
            return 3;
        case L'u':
            return 6;
        case L'n':
            return 9;
        default:
            return 0;
    }
}

const RangeInfo& kx::GetRangeInfo(int32_t code) noexcept {
    const RangeIndex& idx = Index();
    if (code < 0 || static_cast<std::size_t>(code) >= idx.rows.size()) return idx.rows[0];
    return idx.rows[static_cast<std::size_t>(code)];
}

int32_t kx::RangeCodeCount() noexcept {
    return static_cast<int32_t>(Index().rows.size());
}
