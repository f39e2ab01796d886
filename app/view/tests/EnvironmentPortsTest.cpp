// The settings environment the view installs, on the program's own port: a connected logger's
// firmware text and the column list of its main temporary file come from its connection window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/view/tests/LiveLoggerRig.h"
#include "settings/SettingsEnvironment.h"

namespace kx::test {
namespace {

TEST(EnvironmentPorts, AConnectedLoggersFirmwareTextAndTemporaryFileColumnsComeFromItsWindow) {
    LiveLoggerRig<6> r(0x0A000074, {"1"}, false);
    ASSERT_TRUE(r.Connect());
    ISettingsEnvironment* env = GetSettingsEnvironment();
    ASSERT_NE(env, nullptr);
    CSlaveTable* window = r.rig.View().GetSlaveTable(6);
    ASSERT_NE(window, nullptr);
    const stDeviceSetting& record = *window->GetSettingParam()->GetRecord();

    std::wstring version;
    ASSERT_TRUE(env->GetMainVersionText(6, version));
    EXPECT_FALSE(version.empty());
    EXPECT_EQ(version, record.versionMain);

    std::vector<stDataColumn> columns;
    ASSERT_TRUE(env->GetTempFileColumns(6, columns));
    ASSERT_GT(record.dataOrderEnd, 0);
    ASSERT_EQ(columns.size(), static_cast<size_t>(record.dataOrderEnd));
    for (size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i].kind, record.dataOrder[i].kind);
        EXPECT_EQ(columns[i].channel, record.dataOrder[i].channel);
    }

    // A slot without a window has neither.
    EXPECT_FALSE(env->GetMainVersionText(7, version));
    EXPECT_FALSE(env->GetTempFileColumns(7, columns));
    r.rig.Destroy();
}

}  // namespace
}  // namespace kx::test
