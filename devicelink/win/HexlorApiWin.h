#pragma once
#include "devicelink/DevIoUsb.h"

// The process's binding of the USB access library.
IHexlorApi& HexlorApi();
