#include "app/startup/SystemPlatform.h"
#include "auxdialogs/win/MailLibrary.h"
#include "core/hub/win/WinHubPlatform.h"
#include "datafiles/win/CalvixLibrary.h"
#include "datafiles/win/ExcelAutomation.h"

std::shared_ptr<kx::IHubPlatform> kx::CreateSystemHubPlatform() {
    return CreateWin32HubPlatform();
}

std::unique_ptr<kx::ICalvix> kx::CreateSystemCalvix(const std::wstring& libraryName,
                                                    std::function<void(const std::wstring&)> log) {
    return std::make_unique<CCalvixLibrary>(
        libraryName.empty() ? std::wstring(kCalvixLibraryName) : libraryName, std::move(log));
}

std::shared_ptr<kx::IMailSender> kx::CreateSystemMailSender() {
    return std::make_shared<CMailLibrary>();
}

std::unique_ptr<kx::IExcelAutomation> kx::CreateSystemExcelAutomation() {
    return kx::CreateExcelAutomation();
}
