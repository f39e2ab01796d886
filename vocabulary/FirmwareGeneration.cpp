/*
 * Sorts a logger into a firmware generation by tests in a fixed order, where the identity text
 * outranks both model and version.
 */
#include "vocabulary/FirmwareGeneration.h"

#include "vocabulary/Codes.h"

namespace kx {

namespace {
constexpr int kFirstGenerationOne = 100;
constexpr int kFirstGenerationThree = 160;
}  // namespace

int FirmwareGeneration(int modelId, const std::wstring& identity, int mainVersion) {
    if (identity.find(L"A02") != std::wstring::npos) return 2;
    // The upper bound is exclusive: 159 still gives 1, 160 gives 3.
    if (modelId == kModelLumsar || mainVersion < kFirstGenerationOne || mainVersion >= kFirstGenerationThree)
        return 3;
    return 1;
}

}  // namespace kx
