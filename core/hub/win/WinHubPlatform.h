#pragma once
// The hub's operating-system services on Windows: ticks, local time, keyboard,
// message boxes and cursors from the program's resources.
#include <memory>

#include "core/hub/HubInterfaces.h"

namespace kx {

// resourceModule: module that holds the cursor resources (nullptr: the program file).
std::shared_ptr<IHubPlatform> CreateWin32HubPlatform(void* resourceModule = nullptr);

}  // namespace kx
