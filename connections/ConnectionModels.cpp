// The rows of the table of loggers and the connection windows by model id.
#include "connections/ConnectionModels.h"

#include "vocabulary/Codes.h"
#include "vocabulary/ModelRows.h"

namespace {

using S = kx::SlaveClass;

// clang-format off
//   model             class      plus name   serial units  wireless ifWless alone  restart bye  fastPoll ring timer  address gens   pausePoll refreshRec fileTwo fileSub ramRepeat
constexpr kx::ConnectionModelRow kRows[] = {
    {kx::kModelNop,    S::Base,   0,   true,  false, false, false,   false,  false, false,  0,   false,   1,   false, true,   false, 0,        false,     false,  false,  false},
    {kx::kModelArvex,  S::Arvex,  0,   false, false, false, false,   false,  false, false,  0,   false,   1,   false, false,  false, 0,        false,     true,   false,  false},
    {kx::kModelDulvo,  S::Dulvo,  0,   true,  false, false, false,   false,  false, true,   100, false,   1,   false, true,   false, 0,        false,     true,   false,  false},
    {kx::kModelHovra,  S::Hovra,  0,   false, false, false, false,   false,  false, false,  0,   false,   10,  true,  true,   false, 0,        false,     true,   false,  false},
    {kx::kModelKelmar, S::Base,   170, true,  false, true,  false,   false,  false, true,   0,   true,    1,   false, true,   false, 100,      false,     false,  false,  true},
    {kx::kModelBortz,  S::Bortz,  0,   true,  false, false, true,    false,  false, false,  0,   false,   1,   false, true,   false, 0,        false,     false,  false,  false},
    {kx::kModelErmak,  S::Ermak,  0,   true,  false, false, false,   true,   false, false,  0,   false,   1,   false, true,   true,  0,        false,     false,  true,   false},
    {kx::kModelIstel,  S::Istel,  0,   true,  false, false, false,   false,  false, false,  0,   false,   1,   false, true,   false, 0,        false,     true,   false,  false},
    {kx::kModelJorvan, S::Istel,  0,   true,  false, false, false,   false,  false, false,  0,   false,   1,   false, true,   false, 0,        false,     true,   false,  false},
    {kx::kModelLumsar, S::Lumsar, 0,   true,  true,  false, false,   true,   true,  false,  0,   false,   1,   false, true,   true,  0,        true,      false,  false,  false},
    {kx::kModelCimra,  S::Cimra,  0,   true,  false, false, true,    false,  false, false,  0,   false,   1,   false, true,   false, 0,        false,     false,  false,  false},
    {kx::kModelFenzu,  S::Fenzu,  0,   true,  false, false, false,   true,   false, false,  0,   false,   1,   false, true,   true,  0,        false,     false,  false,  false},
};
// clang-format on

static_assert(kx::IsModelRowTable(kRows), "a row per model id, at its id");

}  // namespace

const kx::ConnectionModelRow& kx::ConnectionModelRowOf(int model) {
    return ModelRowIn(kRows, model);
}
