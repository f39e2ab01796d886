// Replies of a logger about its radio link and sub-units against their readers: any text gives a
// level inside its range, and the debug indicator text never writes outside its entry.
#include <string>

#include "connections/LinkStatusRules.h"
#include "platform/Text.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace kx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring reply = AsciiToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    const int mode = WirelessModeOfAnswer(reply);
    KX_FUZZ_CHECK(mode >= 0 && mode <= 3);
    const int option = OptionKindOfAnswer(reply, true);
    KX_FUZZ_CHECK(option >= 1 && option <= 3);
    const int level = AntennaLevelOfAnswer(reply);
    KX_FUZZ_CHECK(level >= -1 && level <= 4);
    for (int unit = 1; unit <= 5; ++unit) {
        const int remote = RemoteAntennaLevel(reply, unit);
        KX_FUZZ_CHECK((remote >= 0 && remote <= 4) || remote == 6);
        (void)HasUnitKey(reply, L"WL", unit, L"CONNECT ON");
    }
    const std::wstring power = PowerStatusOfAnswer(reply);
    KX_FUZZ_CHECK(power.size() <= reply.size());
    for (int index = 0; index < 6; ++index) {
        stIndicatorInput input;
        ApplyIndicatorDebug(reply, index, input);
        const stIndicatorImage image = IndicatorImageOf(index, input);
        KX_FUZZ_CHECK(image.row >= -1 && image.row <= 10);
        KX_FUZZ_CHECK(input.entry.level >= -1 && input.entry.level <= 9);
    }
    return 0;
}
