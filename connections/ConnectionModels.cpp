// The rows of the table of loggers and the connection windows by model id.
#include "connections/ConnectionModels.h"

#include <iterator>

#include "vocabulary/Codes.h"

namespace {

// clang-format off
// model              name   serial units  wireless ifWless alone  restart bye  fastPoll ring timer
constexpr kx::ConnectionModelRow kRows[] = {
    {kx::kModelNop,    true,  false, false, false,   false,  false, false,  0,   false,   1,   false},
    {kx::kModelArvex,  false, false, false, false,   false,  false, false,  0,   false,   1,   false},
    {kx::kModelDulvo,  true,  false, false, false,   false,  false, true,   100, false,   1,   false},
    {kx::kModelHovra,  false, false, false, false,   false,  false, false,  0,   false,   10,  true},
    {kx::kModelKelmar, true,  false, true,  false,   false,  false, true,   0,   true,    1,   false},
    {kx::kModelBortz,  true,  false, false, true,    false,  false, false,  0,   false,   1,   false},
    {kx::kModelErmak,  true,  false, false, false,   true,   false, false,  0,   false,   1,   false},
    {kx::kModelIstel,  true,  false, false, false,   false,  false, false,  0,   false,   1,   false},
    {kx::kModelJorvan, true,  false, false, false,   false,  false, false,  0,   false,   1,   false},
    {kx::kModelLumsar, true,  true,  false, false,   true,   true,  false,  0,   false,   1,   false},
    {kx::kModelCimra,  true,  false, false, true,    false,  false, false,  0,   false,   1,   false},
    {kx::kModelFenzu,  true,  false, false, false,   true,   false, false,  0,   false,   1,   false},
};
// clang-format on

static_assert(std::size(kRows) == kx::kModelMax, "a row per model id");

constexpr bool RowsInModelOrder() {
    for (int i = 0; i < static_cast<int>(std::size(kRows)); ++i) {
        if (kRows[i].model != i) return false;
    }
    return true;
}
static_assert(RowsInModelOrder(), "the row of a model stands at its id");

}  // namespace

const kx::ConnectionModelRow& kx::ConnectionModelRowOf(int model) {
    if (model < 0 || model >= static_cast<int>(std::size(kRows))) return kRows[kModelNop];
    return kRows[model];
}
