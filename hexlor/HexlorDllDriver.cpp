// The delivered hexlor.dll's driver: the real driver calls.
#include "hexlor/HexlorDllDriver.h"

kx::IHexlorDriver& kx::DllDriver() {
    return kx::HexlorWin32Driver();
}
