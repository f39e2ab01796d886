#pragma once
// The hub's platform services of the system the program runs on.
#include <functional>
#include <memory>
#include <string>

#include "core/hub/HubInterfaces.h"

namespace kx {

std::shared_ptr<IHubPlatform> CreateSystemHubPlatform();

class ICalvix;
// The temperature library of the system under its file name, loaded on first use; log gets the one
// line about a library that is missing. nullptr where there is none (the portable build).
std::unique_ptr<ICalvix> CreateSystemCalvix(const std::wstring& libraryName,
                                            std::function<void(const std::wstring&)> log);

class IMailSender;
// The outside mail library "Mail.dll" of the program's folder; nullptr where there is none.
std::shared_ptr<IMailSender> CreateSystemMailSender();

class IExcelAutomation;
// A client of the spreadsheet application's automation (late-bound by ProgID); nullptr where
// there is none (the portable build).
std::unique_ptr<IExcelAutomation> CreateSystemExcelAutomation();

}  // namespace kx
