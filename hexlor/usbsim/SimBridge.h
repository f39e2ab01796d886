// Simulated USB loggers answered from another process: each device's bytes travel to a simulated
// logger on loopback TCP and its answers come back on the device's IN pipe. A test that starts a
// program (which loads the simulated hexlor.dll itself) sets them up through the environment:
//   HEXLOR_SIM_BRIDGE=<identity>@<port>[,<identity>@<port>...]
// adds one device per entry, in that order, at the library's first use.
#pragma once

#include <string>

#include "hexlor/usbsim/UsbSimDriver.h"

namespace kx {

// Parses the variable's text; false (and nothing added) when an entry does not read.
bool InstallSimBridge(UsbSimDriver& sim, const std::string& entries);
// Reads HEXLOR_SIM_BRIDGE; nothing happens when it is not set.
void InstallSimBridgeFromEnvironment(UsbSimDriver& sim);

}  // namespace kx
