#pragma once
// Tables with a row per model id: the rows stand in id order, one for every id, and an id without a
// row of its own reads the row of kModelNop.
#include <cstddef>

#include "vocabulary/Codes.h"

namespace kx {

template <class Row, size_t N>
constexpr bool IsModelRowTable(const Row (&rows)[N]) {
    if (N != static_cast<size_t>(kModelMax)) return false;
    for (size_t i = 0; i < N; ++i) {
        if (rows[i].model != static_cast<int>(i)) return false;
    }
    return true;
}

template <class Row, size_t N>
constexpr const Row& ModelRowIn(const Row (&rows)[N], int model) {
    if (model < 0 || static_cast<size_t>(model) >= N) return rows[kModelNop];
    return rows[model];
}

}  // namespace kx
