// The driver under hexlor.dll's one library instance: each build of the DLL links one definition.
#pragma once

#include "hexlor/HexlorDriver.h"

namespace kx {

IHexlorDriver& DllDriver();

}  // namespace kx
