// Unit replies of a logger through the command layer's parsers into a settings object. The first byte
// picks the parser (input modules, logic, pulse, output channels, interface group); the rest is the
// reply text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "commands/tests/CommandRig.h"

namespace {

kx::test::CommandRig& Rig() {
    static kx::test::CommandRig* rig = new kx::test::CommandRig(
        kx::test::SimModel::Kelmar, kx::kModelKelmar, 160, {{2}, {8}, {4, 2}, {4, 3}, {kx::kUnitDco}});
    return *rig;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    kx::test::CommandRig& rig = Rig();
    std::wstring text;
    text.reserve(size - 1);
    for (size_t i = 1; i < size; ++i) text.push_back(static_cast<wchar_t>(data[i]));
    CSlaveCommand& cmd = *rig.command;
    switch (data[0] % 7) {
        case 0:
            cmd.ParseAmpChannelReply(text);
            break;
        case 1:
            cmd.ParseLogicChannelReply(text);
            break;
        case 2:
            cmd.ParsePulseChannelReply(text);
            break;
        case 3:
            cmd.ApplyPulseScalingReply(0, text);
            break;
        case 4:
            cmd.ParsePulseSpanReply(1, text);
            break;
        case 5:
            cmd.ApplyOutputUnitReply(text);
            break;
        default:
            cmd.ApplyInterfaceSettingsReply(text);
            break;
    }
    return 0;
}
