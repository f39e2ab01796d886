// Whole headers of small settings objects, one per model class, byte for byte
// against the committed files in golden/ (KX_UPDATE_GOLDEN=1 rewrites them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "fileheader/tests/HeaderFixtures.h"
#include "tests/common/SourceFolders.h"

namespace kx::test {
namespace {

std::wstring GoldenPath(const std::string& name) {
    return (std::filesystem::path(FileheaderTestFolder()) / "golden" / (name + ".qzv")).wstring();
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

std::vector<GoldenCase> GoldenCases() {
    std::vector<GoldenCase> cases;
    for (const ModelCase& c : ModelCases()) cases.push_back({c.name, MakeModelSettings(c), false});
    // The plain class, as the convert/read loop of a device tab writes.
    cases.push_back({"Plain-Kelmar", MakeModelSettings(ModelCases()[3]), true});
    cases.push_back({"Plain-Hovra", MakeModelSettings(ModelCases()[1]), true});
    cases.push_back({"Plain-Bortz", MakeModelSettings(ModelCases()[5]), true});
    return cases;
}

TEST(GoldenHeader, EveryModelClassWritesItsHeaderByteForByte) {
    TempFolder temp;
    const bool update = std::getenv("KX_UPDATE_GOLDEN") != nullptr;
    std::vector<GoldenCase> cases = GoldenCases();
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

// Channel keys are kept from one header to the next: every class after every
// other, and the same settings again, still write their own bytes.
TEST(GoldenHeader, KeptChannelKeysFollowEachWrite) {
    if (std::getenv("KX_UPDATE_GOLDEN") != nullptr) GTEST_SKIP();
    std::vector<GoldenCase> cases = GoldenCases();
    std::vector<size_t> order;
    for (size_t i = cases.size(); i-- > 0;) order.insert(order.end(), {i, i});
    for (size_t i = 0; i < cases.size(); i += 2) order.push_back(i);
    for (size_t i : order) {
        GoldenCase& c = cases[i];
        TempFolder temp;  // a header starts a new file
        EXPECT_EQ(WriteCase(temp, *c.settings, c.plainClass, c.name), ReadBytes(GoldenPath(c.name)))
            << c.name;
    }
    // The same class and model with other channels (one channel fewer): mapped anew, then kept.
    CSettingParam& s = *cases[3].settings;
    TempFolder first, second, third;
    const std::string before = WriteCase(first, s, false, "fewer");
    ASSERT_GT(s.GetRecord()->channelCount, 1);
    --s.GetRecord()->channelCount;
    const std::string mapped = WriteCase(second, s, false, "fewer");
    EXPECT_NE(mapped, before);
    EXPECT_EQ(WriteCase(third, s, false, "fewer"), mapped);
}

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

// The writers map every channel in one walk; it must give what the
// number-by-number mapping and labels of each model class give.
TEST(GoldenHeader, ChannelRowsMatchTheModelsMappingAndLabels) {
    for (const ModelCase& c : ModelCases()) {
        SCOPED_TRACE(c.name);
        ParamPtr s = MakeModelSettings(c);
        ASSERT_TRUE(s);
        const stDeviceSetting& rec = *s->GetRecord();
        struct Kind {
            int kind;
            int count;
            stChannelPos (CSettingParam::*map)(int) const;
            std::wstring (CSettingParam::*key)(int) const;
            std::wstring (CSettingParam::*keyAt)(int, const stChannelPos&) const;
        };
        const Kind kinds[] = {
            {0,
             rec.channelCount,
             &CSettingParam::ToUnitChannel,
             &CSettingParam::ChannelKeyName,
             &CSettingParam::ChannelKeyNameAt},
            {kLpPulse,
             rec.pulseChannelCount,
             &CSettingParam::ToPulseUnitChannel,
             &CSettingParam::PulseKeyName,
             &CSettingParam::PulseKeyNameAt},
            {kLpLogic,
             rec.logicChannelCount,
             &CSettingParam::ToLogicUnitChannel,
             &CSettingParam::LogicKeyName,
             &CSettingParam::LogicKeyNameAt},
        };
        for (const Kind& k : kinds) {
            // A few numbers beyond the count too: they name no channel.
            std::vector<stChannelPos> positions;
            s->MapFlatPositions(k.kind, k.count + 20, positions);
            ASSERT_EQ(positions.size(), static_cast<size_t>(k.count + 20));
            for (int n = 0; n < k.count + 20; ++n) {
                const stChannelPos want = ((*s).*k.map)(n);
                const stChannelPos& got = positions[static_cast<size_t>(n)];
                EXPECT_TRUE(got == want) << "kind " << k.kind << " number " << n;
                if (n < k.count) {
                    EXPECT_EQ(((*s).*k.keyAt)(n, got), ((*s).*k.key)(n))
                        << "kind " << k.kind << " number " << n;
                }
            }
        }
    }
}

}  // namespace
}  // namespace kx::test
