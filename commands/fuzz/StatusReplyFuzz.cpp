// The option-group and error-code replies of a logger through their readers. The first byte picks
// the reader (option group into a settings object, error code); the rest is the reply text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "commands/tests/CommandRig.h"

namespace {

kx::test::CommandRig& Rig() {
    static kx::test::CommandRig* rig = new kx::test::CommandRig();
    return *rig;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::wstring text;
    text.reserve(size - 1);
    for (size_t i = 1; i < size; ++i) text.push_back(static_cast<wchar_t>(data[i]));
    if (data[0] % 2 == 0) {
        kx::test::CommandRig& rig = Rig();
        rig.command->ApplyOptionGroupReply(text);
        const stDeviceSetting& r = rig.Record();
        // Every field the group sets holds a code its table or switch can have.
        if (r.optAcc < 0 || r.optAcc > 2) __builtin_trap();
    } else {
        int code = -12345;
        const bool read = kx::ReadErrorCodeReply(text, code);
        if (!read && code != -12345) __builtin_trap();
    }
    return 0;
}
