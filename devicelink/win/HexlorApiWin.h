#pragma once
#include "devicelink/DevIoUsb.h"

namespace kx {

// The process's binding of the USB access library.
IHexlorApi& HexlorApi();

}  // namespace kx
