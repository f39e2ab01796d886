// The rows of the command layers by model id: the one place that names every model class.
#include "commands/CommandModels.h"

#include <iterator>
#include <new>

#include "commands/SlaveCommand.h"
#include "commands/SlaveCommandModels.h"
#include "vocabulary/Codes.h"
#include "vocabulary/ModelRows.h"

namespace {

using kx::IndexRange;

// The version goes unused here, but the parameter has to stay: every maker must fit the one
// function pointer type in the row.
template <class Command>
CSlaveCommand* Make(int, int unitNo, ISlaveConnection* owner) {
    return new Command(unitNo, owner);
}

// Kelmar from main version 1.70 has the extras of its own class.
CSlaveCommand* MakeKelmar(int version, int unitNo, ISlaveConnection* owner) {
    // The version is the main version times 100, so 169 gets the base class and 170 the extended
    // one.
    if (version >= 170) return new CSlaveCommandKelmarPlus(unitNo, owner);
    return new CSlaveCommand(unitNo, owner);
}

// Both ends of a range belong to it, so this list takes 1, 2 and 15 to 37 and refuses 3 to 14.
constexpr IndexRange kArvexSamplings[] = {{1, 2}, {15, 37}};
// A single code is written as a range of itself. Here 7 and 9 are taken while 8 and 10 are
// refused, because they fall between the entries.
constexpr IndexRange kHovraSamplings[] = {
    {1, 2}, {4, 7}, {9, 9}, {11, 18}, {20, 20}, {22, 29}, {31, 31}, {36, 37}};
constexpr IndexRange kKelmarSamplings[] = {{1, 7}, {9, 9}, {11, 37}};
constexpr IndexRange kIstelSamplings[] = {{1, 7}, {9, 9}, {11, 18}, {20, 20}, {22, 29}, {36, 37}};
constexpr IndexRange kFenzuSamplings[] = {{14, 37}};
// This list is not the sampling list of the same models: it takes 30 to 35, which kIstelSamplings
// refuses, and leaves out 1 to 3, 36 and 37.
constexpr IndexRange kIstelDataPulses[] = {{4, 7}, {9, 9}, {11, 18}, {20, 20}, {22, 35}};

// Each macro fills two neighbouring fields of the row, the pointer and its count. Taking the count
// from the array itself keeps it right when a range is added or removed.
#define KX_LIST(list) list, static_cast<int>(std::size(list))
// With a count of 0, InRanges answers false for every value and never reads the null pointer.
#define KX_NONE nullptr, 0

// clang-format off
// model              remote  control resend  drive modules nextDate samplings                 data pulses                 data points    mem ring repOff longRep ifGroup make
constexpr kx::CommandModelRow kRows[] = {
    {kx::kModelNop,    true,  false,  false,  0,    true,   true,    KX_NONE,                  KX_NONE,                    {0, 0},        0,  0,   false, false,  false,  &Make<CSlaveCommand>},
    {kx::kModelArvex,  false, false,  true,   0,    true,   true,    KX_LIST(kArvexSamplings),  KX_NONE,                    {0, 0},        0,  0,   true,  false,  false,  &Make<CSlaveCommandArvex>},
    {kx::kModelDulvo,  false, false,  true,   0,    true,   true,    KX_LIST(kArvexSamplings),  KX_NONE,                    {0, 0},        0,  0,   true,  false,  true,   &Make<CSlaveCommandArvex>},
    {kx::kModelHovra,  false, false,  false,  0,    true,   true,    KX_LIST(kHovraSamplings),  KX_NONE,                    {10, 1000000}, 1,  0,   true,  false,  false,  &Make<CSlaveCommandHovra>},
    {kx::kModelKelmar, true,  true,   false,  0,    true,   true,    KX_LIST(kKelmarSamplings), KX_NONE,                    {10, 2000000}, 1,  145, false, true,   false,  &MakeKelmar},
    {kx::kModelBortz,  false, false,  true,   4,    true,   true,    KX_LIST(kArvexSamplings),  KX_NONE,                    {0, 0},        0,  0,   false, false,  false,  &Make<CSlaveCommandBortz>},
    {kx::kModelErmak,  true,  true,   true,   4,    true,   true,    KX_LIST(kArvexSamplings),  KX_NONE,                    {0, 0},        0,  0,   false, false,  false,  &Make<CSlaveCommandErmak>},
    {kx::kModelIstel,  true,  true,   false,  4,    true,   true,    KX_LIST(kIstelSamplings),  KX_LIST(kIstelDataPulses),  {10, 4000000}, 8,  0,   false, false,  false,  &Make<CSlaveCommandIstel>},
    {kx::kModelJorvan, true,  true,   false,  4,    true,   true,    KX_LIST(kIstelSamplings),  KX_LIST(kIstelDataPulses),  {10, 4000000}, 8,  0,   false, false,  false,  &Make<CSlaveCommandIstel>},
    {kx::kModelLumsar, true,  true,   true,   4,    true,   true,    KX_LIST(kArvexSamplings),  KX_NONE,                    {0, 0},        0,  0,   false, false,  false,  &Make<CSlaveCommandLumsar>},
    {kx::kModelCimra,  true,  true,   false,  4,    false,  false,   KX_LIST(kArvexSamplings),  KX_NONE,                    {0, 0},        0,  0,   false, false,  false,  &Make<CSlaveCommandCimra>},
    {kx::kModelFenzu,  true,  true,   false,  4,    false,  false,   KX_LIST(kFenzuSamplings),  KX_NONE,                    {0, 0},        0,  0,   false, false,  false,  &Make<CSlaveCommandFenzu>},
};
// clang-format on
#undef KX_LIST
#undef KX_NONE

// The check runs at compile time, so a row that is missing or out of its place stops the build
// instead of giving a model the settings of another.
static_assert(kx::IsModelRowTable(kRows), "a row per model id, at its id");

}  // namespace

// The ranges are tried one after the other, so they need no order and may overlap. An empty list
// holds no value.
bool kx::InRanges(const IndexRange* ranges, int count, int value) {
    for (int i = 0; i < count; ++i) {
        if (value >= ranges[i].low && value <= ranges[i].high) return true;
    }
    return false;
}

// The reference points into a table that lives as long as the program, so callers may keep it.
const kx::CommandModelRow& kx::CommandModelRowOf(int model) {
    return ModelRowIn(kRows, model);
}

CSlaveCommand* CreateSlaveCommand(int modelId, int version, int unitNo, ISlaveConnection* owner) {
    const kx::CommandModelRow& row = kx::CommandModelRowOf(modelId);
    try {
        CSlaveCommand* command = row.make(version, unitNo, owner);
        // The row is set only after the constructor has run, so the constructor of a command class
        // must not rely on it. The pointer stays valid because the table is static.
        command->m_modelRow = &row;
        return command;
    } catch (const std::bad_alloc&) {
        // Only a lack of memory becomes null; another exception from a constructor passes on to
        // the caller.
        return nullptr;
    }
}
