// The rows of the table of loggers and the connection windows by model id.
#include "connections/ConnectionModels.h"

#include "vocabulary/Codes.h"
#include "vocabulary/ModelRows.h"

namespace {

using C = kx::CommandSet;
using S = kx::SlaveClass;

// clang-format off
//   model             commands    class      plus name   serial units  wireless ifWless alone  restart bye  fastPoll ring timer  address gens   pausePoll refreshRec fileTwo fileSub ramRepeat
constexpr kx::ConnectionModelRow kRows[] = {
    {kx::kModelNop,    C::Other,   S::Base,   0,   true,  false, false, false,   false,  false, false,  0,   false,   1,   false, true,   false, 0,        false,     false,  false,  false},
    {kx::kModelArvex,  C::Arvex,   S::Arvex,  0,   false, false, false, false,   false,  false, false,  0,   false,   1,   false, false,  false, 0,        false,     true,   false,  false},
    {kx::kModelDulvo,  C::Dulvo,   S::Dulvo,  0,   true,  false, false, false,   false,  false, true,   100, false,   1,   false, true,   false, 0,        false,     true,   false,  false},
    {kx::kModelHovra,  C::Hovra,   S::Hovra,  0,   false, false, false, false,   false,  false, false,  0,   false,   10,  true,  true,   false, 0,        false,     true,   false,  false},
    {kx::kModelKelmar, C::Other,   S::Base,   170, true,  false, true,  false,   false,  false, true,   0,   true,    1,   false, true,   false, 100,      false,     false,  false,  true},
    {kx::kModelBortz,  C::Modular, S::Bortz,  0,   true,  false, false, true,    false,  false, false,  0,   false,   1,   false, true,   false, 0,        false,     false,  false,  false},
    {kx::kModelErmak,  C::Ermak,   S::Ermak,  0,   true,  false, false, false,   true,   false, false,  0,   false,   1,   false, true,   true,  0,        false,     false,  true,   false},
    {kx::kModelIstel,  C::Istel,   S::Istel,  0,   true,  false, false, false,   false,  false, false,  0,   false,   1,   false, true,   false, 0,        false,     true,   false,  false},
    {kx::kModelJorvan, C::Istel,   S::Istel,  0,   true,  false, false, false,   false,  false, false,  0,   false,   1,   false, true,   false, 0,        false,     true,   false,  false},
    {kx::kModelLumsar, C::Lumsar,  S::Lumsar, 0,   true,  true,  false, false,   true,   true,  false,  0,   false,   1,   false, true,   true,  0,        true,      false,  false,  false},
    {kx::kModelCimra,  C::Modular, S::Cimra,  0,   true,  false, false, true,    false,  false, false,  0,   false,   1,   false, true,   false, 0,        false,     false,  false,  false},
    {kx::kModelFenzu,  C::Modular, S::Fenzu,  0,   true,  false, false, false,   true,   false, false,  0,   false,   1,   false, true,   true,  0,        false,     false,  false,  false},
};
// clang-format on

static_assert(kx::IsModelRowTable(kRows), "a row per model id, at its id");

}  // namespace

const kx::ConnectionModelRow& kx::ConnectionModelRowOf(int model) {
    return ModelRowIn(kRows, model);
}
