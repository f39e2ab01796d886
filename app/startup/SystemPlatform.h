#pragma once
// The hub's platform services of the system the program runs on.
#include <memory>

#include "core/hub/HubInterfaces.h"

namespace kx {

std::shared_ptr<IHubPlatform> CreateSystemHubPlatform();

}  // namespace kx
