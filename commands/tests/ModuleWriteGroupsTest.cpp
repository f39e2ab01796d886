// The strain-bridge and extra-amplifier groups of the bulk write, and the bridge-unit flag of the read.
#include <gtest/gtest.h>

#include <memory>

#include "commands/tests/CommandRig.h"
#include "vocabulary/Codes.h"

using namespace kx::test;

namespace {

std::vector<std::string> Heads(const std::vector<std::string>& sent) {
    std::vector<std::string> out;
    for (const std::string& line : sent) {
        if (line.find('?') == std::string::npos) out.push_back(line.substr(0, line.find(' ')));
    }
    return out;
}

struct ModuleRig : CommandRig {
    // Below main version 1.70: the base form (KelmarPlus has its own strain-bridge steps).
    ModuleRig() : CommandRig(SimModel::Kelmar, kx::kModelKelmar, 160, {{kx::kUnitDcb}, {kx::kUnitCha}}) {}
};

}  // namespace

TEST(ModuleWriteGroups, BridgeAndChargeChannelsInTheirOrder) {
    ModuleRig rig;
    std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> saved(
        MakeSettings(kx::kModelKelmar, {{kx::kUnitDcb}, {kx::kUnitCha}}, 160), &CSettingParam::DeleteFactory);
    stDeviceSetting& s = *saved->GetRecord();
    s.units[0].channels[0].sensor.bridgeType = 1;
    s.units[0].channels[0].sensor.wireCount = 1;
    s.units[0].channels[0].sensor.bridgePower = 1;
    s.units[0].channels[0].sensor.bridgeVoltage = 1;
    stCommandProgress progress{nullptr, nullptr, 0, 0, 1.0, 0.0, 0, 0};
    rig.command->PutAllBridgeSettings(*saved, &progress);
    EXPECT_EQ(progress.stepCount, 20);  // one step per channel, bridge or not
    auto heads = Heads(rig.Sent());
    const std::vector<std::string> bridge = {":AMP:CH1:BTYPE",
                                             ":AMP:CH1:WIRE",
                                             ":AMP:CH1:BPOW",
                                             ":AMP:CH1:BVOLT",
                                             ":AMP:CH1:GAGER",
                                             ":AMP:CH1:BPOW",
                                             ":AMP:CH1:CAL",
                                             ":AMP:CH1:RANG",
                                             ":AMP:CH1:POLA",
                                             ":OPT:STRUNIT"};
    ASSERT_GE(heads.size(), bridge.size());
    EXPECT_EQ(std::vector<std::string>(heads.begin(), heads.begin() + 10), bridge);
    // Only the bridge unit's channels.
    for (const std::string& h : heads) EXPECT_EQ(h.find(":AMP:CH11:"), std::string::npos) << h;

    rig.ClearSent();
    rig.command->PutAllChargeSettings(*saved, nullptr);
    heads = Heads(rig.Sent());
    const std::vector<std::string> charge = {":AMP:CH11:HPF",
                                             ":AMP:CH11:SENSI",
                                             ":AMP:CH11:APPCURR",
                                             ":AMP:CH11:RANG",
                                             ":SCAL:CH11:INTEG",
                                             ":SCAL:CH11:FUNC"};
    ASSERT_GE(heads.size(), charge.size());
    EXPECT_EQ(std::vector<std::string>(heads.begin(), heads.begin() + 6), charge);
    EXPECT_EQ(heads.back(), ":ANN:CH20");
    for (const std::string& h : heads) EXPECT_EQ(h.find(":AMP:CH1:"), std::string::npos) << h;
}

TEST(ModuleWriteGroups, TheReadMarksALoggerWithABridgeUnit) {
    ModuleRig rig;
    EXPECT_EQ(rig.Record().bridgeUnit, 0);
    ASSERT_EQ(rig.command->GetAllSettings(nullptr, 0), 1);
    EXPECT_EQ(rig.Record().bridgeUnit, 1);
    CommandRig plain;
    ASSERT_EQ(plain.command->GetAllSettings(nullptr, 0), 1);
    EXPECT_EQ(plain.Record().bridgeUnit, 0);
}
