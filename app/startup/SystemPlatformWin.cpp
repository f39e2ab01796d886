#include "app/startup/SystemPlatform.h"
#include "core/hub/win/WinHubPlatform.h"

std::shared_ptr<kx::IHubPlatform> kx::CreateSystemHubPlatform() {
    return CreateWin32HubPlatform();
}
