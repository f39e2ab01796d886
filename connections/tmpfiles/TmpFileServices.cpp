#include "connections/tmpfiles/TmpFileServices.h"

#include <atomic>

namespace kx {
namespace {

std::atomic<IRecordFileFactory*> g_factory{nullptr};
std::atomic<ITmpFileHost*> g_host{nullptr};
std::atomic<ISpreadsheetFactory*> g_spreadsheets{nullptr};

ITmpFileHost& SilentHost() {
    static ITmpFileHost host;
    return host;
}

}  // namespace

void SetRecordFileFactory(IRecordFileFactory* factory) {
    g_factory.store(factory);
}
IRecordFileFactory* GetRecordFileFactory() {
    return g_factory.load();
}

void SetSpreadsheetFactory(ISpreadsheetFactory* factory) {
    g_spreadsheets.store(factory);
}
ISpreadsheetFactory* GetSpreadsheetFactory() {
    return g_spreadsheets.load();
}

namespace {
std::atomic<IAlarmMailFactory*> g_alarmMails{nullptr};
}  // namespace

void SetAlarmMailFactory(IAlarmMailFactory* factory) {
    g_alarmMails.store(factory);
}
IAlarmMailFactory* GetAlarmMailFactory() {
    return g_alarmMails.load();
}

void SetTmpFileHost(ITmpFileHost* host) {
    g_host.store(host);
}
ITmpFileHost& GetTmpFileHost() {
    ITmpFileHost* host = g_host.load();
    return host ? *host : SilentHost();
}

}  // namespace kx
