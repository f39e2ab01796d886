// The hub's portable platform services, used when no other platform is installed.
#include "core/hub/DataEx.h"
#include "core/util/Clock.h"

namespace {

class DefaultHubPlatform : public kx::IHubPlatform {
public:
    uint32_t GetTickCount() override { return kx::SteadyTickMs(); }
    stSystemTime GetLocalTime() override { return kx::LocalTimeNow(); }
    bool IsKeyDown(int) override { return false; }
    int ShowMessage(void*, const std::wstring&, uint32_t) override { return 1; }
    void* LoadCursorHandle(int, int) override { return nullptr; }
};

}  // namespace

std::shared_ptr<kx::IHubPlatform> kx::CreateDefaultHubPlatform() {
    return std::make_shared<DefaultHubPlatform>();
}
