// Whole headers of small settings objects, one per model class, byte for byte
// against the committed files in golden/ (KX_UPDATE_GOLDEN=1 rewrites them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "fileheader/tests/HeaderFixtures.h"

namespace kx::test {
namespace {

std::wstring GoldenPath(const std::string& name) {
    return (std::filesystem::path(KX_FILEHEADER_TEST_DIR) / "golden" / (name + ".qzv")).wstring();
}

struct GoldenCase {
    std::string name;
    ParamPtr settings;
    bool plainClass;
};

// Writes the header of a case into a temp folder and gives its bytes.
std::string WriteCase(const TempFolder& temp, CSettingParam& settings, bool plainClass,
                      const std::string& name) {
    CFakeHeaderEnvironment env;
    stHeaderTab tab;
    tab.kind = 1;
    env.tabs[3] = tab;
    std::unique_ptr<CFileHeaderEx> h =
        plainClass ? std::make_unique<CFileHeaderEx>(&settings) : MakeHeader(&settings);
    h->SetClock(&FixedClock);
    h->SetOpenRetryDelay(0);
    const std::wstring path = temp.File(std::wstring(name.begin(), name.end()) + L".qzv");
    EXPECT_TRUE(h->WriteHeader(path, &settings)) << name;
    return ReadBytes(path);
}

TEST(GoldenHeader, EveryModelClassWritesItsHeaderByteForByte) {
    TempFolder temp;
    const bool update = std::getenv("KX_UPDATE_GOLDEN") != nullptr;
    std::vector<GoldenCase> cases;
    for (const ModelCase& c : ModelCases()) cases.push_back({c.name, MakeModelSettings(c), false});
    // The plain class, as the convert/read loop of a device tab writes.
    cases.push_back({"Plain-Kelmar", MakeModelSettings(ModelCases()[3]), true});
    cases.push_back({"Plain-Hovra", MakeModelSettings(ModelCases()[1]), true});
    cases.push_back({"Plain-Bortz", MakeModelSettings(ModelCases()[5]), true});
    for (GoldenCase& c : cases) {
        const std::string bytes = WriteCase(temp, *c.settings, c.plainClass, c.name);
        if (update) {
            WriteBytes(GoldenPath(c.name), bytes);
            continue;
        }
        const std::string golden = ReadBytes(GoldenPath(c.name));
        ASSERT_FALSE(golden.empty()) << c.name;
        EXPECT_EQ(bytes, golden) << c.name;
    }
}

}  // namespace
}  // namespace kx::test
