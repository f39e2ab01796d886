#pragma once
// Constant maps from an integer key to a number, with the readers the program uses.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "vocabulary/VocabularyRow.h"

namespace kx {

template <typename V>
struct IntKeyEntry {
    int32_t key;
    V value;
};

struct IntPair {
    int32_t first;
    int32_t second;
};

// Keys are stored in ascending order; a look-up never adds a key.
template <typename V>
class IntKeyMap {
public:
    template <std::size_t N>
    constexpr IntKeyMap(const IntKeyEntry<V> (&entries)[N]) noexcept : m_entries(entries), m_size(N) {}

    constexpr std::size_t size() const noexcept { return m_size; }
    constexpr const IntKeyEntry<V>* begin() const noexcept { return m_entries; }
    constexpr const IntKeyEntry<V>* end() const noexcept { return m_entries + m_size; }

    // nullptr when the key is absent.
    constexpr const V* Find(int32_t key) const noexcept {
        std::size_t lo = 0, hi = m_size;
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            if (m_entries[mid].key < key) {
                lo = mid + 1;
            } else {
                hi = mid;
            }
        }
        return (lo < m_size && m_entries[lo].key == key) ? &m_entries[lo].value : nullptr;
    }
    constexpr bool Contains(int32_t key) const noexcept { return Find(key) != nullptr; }
    constexpr V ValueOr(int32_t key, V fallback) const noexcept {
        const V* v = Find(key);
        return v ? *v : fallback;
    }

private:
    const IntKeyEntry<V>* m_entries;
    std::size_t m_size;
};

}  // namespace kx

// Drive code -> save-destination code; drive code -> storage-media code; storage-media code ->
// save-destination code. 0 for an absent key.
extern const kx::IntKeyMap<int32_t> IntPairMapA;
extern const kx::IntKeyMap<int32_t> IntPairMapA2;
extern const kx::IntKeyMap<int32_t> IntPairMapB;
// Language setting -> (decimal-mark kind, delimiter kind) of the CSV configuration.
extern const kx::IntKeyMap<kx::IntPair> IntTripleMap;
// Strain range code -> small step factor.
extern const kx::IntKeyMap<double> SmallStepMap;
// SI prefix index -> factor (kept for completeness; nothing reads it).
extern const kx::IntKeyMap<double> SiFactorMap;
// Decimal powers: element i + 3 is 10^(4 - i) for a decimal exponent i from -3 to 7.
extern const kx::ConstRowTable<double> DecimalPowerTable;

namespace kx {

inline int32_t IntPairMapValue(const IntKeyMap<int32_t>& map, int32_t key) noexcept {
    return map.ValueOr(key, 0);
}

// The divisor of a raw value at a decimal exponent (-3 .. 7); empty outside the table.
inline std::optional<double> DecimalPowerForExponent(int32_t exponent) noexcept {
    const double* p = DecimalPowerTable.At(static_cast<int64_t>(exponent) + 3);
    return p ? std::optional<double>(*p) : std::nullopt;
}

}  // namespace kx
