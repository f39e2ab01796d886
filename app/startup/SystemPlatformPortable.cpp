#include "app/startup/SystemPlatform.h"
#include "core/hub/DataEx.h"
#include "datafiles/Calvix.h"
#include "datafiles/export/ExcelEx.h"

std::shared_ptr<kx::IHubPlatform> kx::CreateSystemHubPlatform() {
    return CreateDefaultHubPlatform();
}

std::unique_ptr<kx::ICalvix> kx::CreateSystemCalvix(const std::wstring&,
                                                    std::function<void(const std::wstring&)>) {
    return nullptr;
}

std::shared_ptr<kx::IMailSender> kx::CreateSystemMailSender() {
    return nullptr;
}

std::unique_ptr<kx::IExcelAutomation> kx::CreateSystemExcelAutomation() {
    return nullptr;
}
