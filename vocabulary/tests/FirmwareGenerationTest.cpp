// The Ermak line's firmware generation over identity texts, models and main version numbers.
#include <gtest/gtest.h>

#include "vocabulary/Codes.h"
#include "vocabulary/FirmwareGeneration.h"

namespace {

TEST(FirmwareGeneration, TheMarkTheModelAndTheMainVersionDecide) {
    struct Case {
        int model;
        const wchar_t* identity;
        int version;
        int generation;
    };
    const Case cases[] = {
        {kx::kModelErmak, L"1.50", 150, 1},
        {kx::kModelErmak, L"1.00", 100, 1},
        {kx::kModelErmak, L"1.59", 159, 1},
        {kx::kModelErmak, L"1.60", 160, 3},
        {kx::kModelErmak, L"0.99", 99, 3},
        {kx::kModelErmak, L"", 0, 3},
        // The A02 mark decides before the version and the model do.
        {kx::kModelErmak, L"1.70A02", 170, 2},
        {kx::kModelErmak, L"A02-0.99", 99, 2},
        {kx::kModelErmak, L"KX,Ermak A02,123", 120, 2},
        {kx::kModelLumsar, L"1.20", 120, 3},
        {kx::kModelLumsar, L"A02", 120, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kx::FirmwareGeneration(c.model, c.identity, c.version), c.generation)
            << c.model << " " << c.version;
}

}  // namespace
