#include "commands/tests/CommandRig.h"

namespace kx::test {

CSettingParam* MakeSettings(int32_t model, const std::vector<UnitLayout>& units, int version) {
    stDeviceInfo info;
    info.modelId = model;
    info.unitCount = static_cast<int32_t>(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        info.unitType[i] = units[i].type;
        info.lpKind[i] = units[i].lpKind;
        if (units[i].type == kx::kUnitLp) {
            if (units[i].lpKind == kx::kLpLogic) info.logicChannelCount += 16;
            if (units[i].lpKind == kx::kLpPulse) info.pulseChannelCount += 16;
        } else if (units[i].type != kx::kUnitDco) {
            info.channelCount += 10;
        }
    }
    CSettingParam* s = CSettingParam::Factory(info);
    if (s) {
        s->GetRecord()->versionMain = std::to_wstring(version / 100) + L"." +
                                      std::to_wstring(version % 100 / 10) + std::to_wstring(version % 10);
    }
    return s;
}

CommandRig::CommandRig(SimModel simModel, int model, int version, std::vector<UnitLayout> units)
    : logger(std::make_unique<CMemoryLogger>(simModel)),
      link(kLinkTcp, nullptr, 0, *logger),
      dispatcher(&table, &link) {
    link.OpenIp(0x7F000001, 8023, 1000);
    table.settings.reset(MakeSettings(model, units, version));
    table.dispatcher = &dispatcher;
    command.reset(CreateSlaveCommand(model, version, 3, &table));
    command->SetPauseFunction([this](int ms) { commandPauses.push_back(ms); });
}

CommandRig::~CommandRig() {
    command.reset();
}

}  // namespace kx::test
