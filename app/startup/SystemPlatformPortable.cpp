#include "app/startup/SystemPlatform.h"
#include "core/hub/DataEx.h"

std::shared_ptr<kx::IHubPlatform> kx::CreateSystemHubPlatform() {
    return CreateDefaultHubPlatform();
}
