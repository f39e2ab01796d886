// Arbitrary camera file names through every name kind and a layout taken from the input: the
// parser reads no character outside a name and gives a stamp of the right shape or -1.
#include <cstddef>
#include <cstdint>
#include <string>

#include "auxdialogs/CameraSnapshots.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 13) return 0;
    // The first 12 bytes: positions and sizes of the configured layout; then the name.
    kx::stCameraSettings s;
    s.func = 1;
    s.analyze = data[0] & 1;
    s.positions = {static_cast<uint16_t>(data[1] % 40),
                   static_cast<uint16_t>(data[2] % 40),
                   0,
                   static_cast<uint16_t>(data[3] % 40),
                   static_cast<uint16_t>(data[4] % 40),
                   static_cast<uint16_t>(data[5] % 40),
                   0,
                   static_cast<uint16_t>(data[6] % 40)};
    s.sizes = {static_cast<uint16_t>(data[7] % 8),
               static_cast<uint16_t>(data[8] % 4),
               0,
               static_cast<uint16_t>(data[9] % 4),
               static_cast<uint16_t>(data[10] % 4),
               static_cast<uint16_t>(data[11] % 4),
               0,
               static_cast<uint16_t>(data[0] % 12)};
    std::wstring name;
    for (size_t i = 12; i < size; ++i) name += static_cast<wchar_t>(data[i]);
    kx::CCameraSnapshotList list(s, [] { return 2026; });
    const int64_t stamp = list.ParseCameraFileTime(name);
    if (stamp < -1) __builtin_trap();
    return 0;
}
