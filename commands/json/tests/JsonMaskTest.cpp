// The wireless key and passphrase never reach the link's debug log in the clear.
#include <string>

#include <gtest/gtest.h>

#include "commands/json/tests/JsonRig.h"

using namespace kx;
using namespace kx::test;

namespace {

TEST(JsonSecrets, WirelessExchangesAreLoggedMasked) {
    JsonRig rig(SimModel::Fenzu);
    rig.Logger().SetValue(":WLAN:WEPKEY", "\"13 letter key\"");
    ASSERT_TRUE(rig.reader.ReadJsonWireless());
    EXPECT_EQ(rig.Record().wlan.passPhrase, L"Ke11y's pass phrase");  // the cache has it
    ASSERT_FALSE(rig.owner.logLines.empty());
    const std::wstring& line = rig.owner.logLines.back();
    EXPECT_NE(line.find(L"SendQuery(Cmd=:JSON:WLAN?"), std::wstring::npos);
    EXPECT_NE(line.find(L"\"pass\":\"***\""), std::wstring::npos) << line;
    EXPECT_EQ(line.find(L"Ke11y"), std::wstring::npos) << line;
    EXPECT_EQ(line.find(L"13 letter"), std::wstring::npos) << line;
    EXPECT_EQ(rig.link.LastLog(), line);

    // A reply cut off by a dropped link is logged as far as it came, masked too.
    std::string longReply = R"({"wlan_setting":{"pass":"Ke11y's pass phrase","rssi":")";
    longReply += std::string(3000, '9');
    rig.Script().Set(":JSON:WLAN?", Rule(longReply, 0, false, true));
    const size_t before = rig.owner.logLines.size();
    EXPECT_FALSE(rig.reader.ReadJsonWireless());
    bool partLogged = false;
    for (size_t i = before; i < rig.owner.logLines.size(); ++i) {
        const std::wstring& logged = rig.owner.logLines[i];
        EXPECT_EQ(logged.find(L"Ke11y"), std::wstring::npos) << logged;
        partLogged = partLogged || (logged.find(L"\"pass\":\"***\"") != std::wstring::npos &&
                                    logged.find(L"ret=0") == std::wstring::npos);
    }
    EXPECT_TRUE(partLogged);
}

}  // namespace
