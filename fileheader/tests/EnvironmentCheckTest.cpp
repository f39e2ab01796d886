// The environment-unit check of a batch of recorded files.
#include <gtest/gtest.h>

#include "fileheader/tests/HeaderFixtures.h"

namespace kx::test {
namespace {

std::vector<std::wstring> g_read;

// Stands in for the header reader: the file's text names its first unit type.
CSettingParam* ReadStandIn(const std::wstring& path, int readMode) {
    EXPECT_EQ(readMode, 1);
    g_read.push_back(path);
    const std::string text = ReadBytes(path);
    // Type 13 is the unit that makes the check answer 0; type 2 below does not, and any other text
    // gives null, as for a file without usable settings.
    if (text == "TH") return CSettingParam::Factory(*std::make_unique<stDeviceInfo>(MakeInfo(5, {{13}}, 4)));
    if (text == "M") return CSettingParam::Factory(*std::make_unique<stDeviceInfo>(MakeInfo(5, {{2}}, 4)));
    return nullptr;
}

TEST(EnvironmentCheck, StopsAtTheFirstFileWithEnvironmentUnits) {
    TempFolder temp;
    SetSettingsFromFileReader(&ReadStandIn);
    const std::wstring plain = temp.File(L"a.qzv"), env = temp.File(L"b.qzv"), third = temp.File(L"c.qzv");
    const std::wstring broken = temp.File(L"d.qzv"), missing = temp.File(L"none.qzv");
    WriteBytes(plain, "M");
    WriteBytes(env, "TH");
    WriteBytes(third, "M");
    WriteBytes(broken, "?");
    EXPECT_EQ(FilesHaveNoEnvironmentUnits({}), 1);
    // Files that yield no settings do not count against the batch, so the answer stays 1.
    EXPECT_EQ(FilesHaveNoEnvironmentUnits({missing, broken}), 1);
    // Paths recorded by the calls above would otherwise stand before the two expected ones.
    g_read.clear();
    EXPECT_EQ(FilesHaveNoEnvironmentUnits({plain, env, third}), 0);
    EXPECT_EQ(g_read, (std::vector<std::wstring>{plain, env})) << "the third file is not read";
    EXPECT_EQ(FilesHaveNoEnvironmentUnits({plain, third, missing}), 1);
    SetSettingsFromFileReader(nullptr);
}

}  // namespace
}  // namespace kx::test
