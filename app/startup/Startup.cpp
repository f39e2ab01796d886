/*
 * Sets up the program's shared services for the lifetime of one ProgramStartup object. The
 * constructor opens the hub, then fills the program-wide slots with the caller's options or the
 * system's defaults; the destructor empties the slots and deletes the hub towards the end. Several
 * slots hold plain pointers to objects owned by the members, so a slot is cleared before its
 * object goes. Log callbacks look the hub up at the time of the call and drop their text when
 * there is none.
 */
#include "app/startup/Startup.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/startup/SpreadsheetOutput.h"
#include "app/startup/SystemPlatform.h"
#include "auxdialogs/CalcChannelEvaluator.h"
#include "auxdialogs/ChannelStatisticsFactory.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/TmpFileServices.h"
#include "core/hub/DataEx.h"
#include "core/records/SettingParamIface.h"
#include "core/util/SystemText.h"
#include "datafiles/Calvix.h"
#include "devicelink/LinkTypes.h"
#include "devicelink/dispatch/DeviceCommand.h"
#include "fileheader/FileHeaderEx.h"
#include "fileheader/SettingsFiles.h"
#include "settings/SettingParam.h"
#include "settings/SettingsEnvironment.h"
#include "settings/ValueTexts.h"

namespace kx {

namespace {

std::atomic<bool> g_started{false};

// The link's diagnostic lines go to the hub's log and debug monitor.
class HubLinkLog : public ILinkDiagnostics {
public:
    void LogEvent(const void* source, const std::string& function, const std::string& message,
                  int level) override {
        if (CDataEx* hub = PeekDataEx()) {
            // The address serves as a mere number for the source: on a 64-bit build its upper half
            // is cut off.
            hub->LogEvent(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(source)),
                          SystemTextToWide(function),
                          SystemTextToWide(message),
                          level);
        }
    }
};

// CheckSum Off in the hub's settings record: no checksum object. Before the hub or its
// record exists, and after shutdown, an object is made.
bool IsChecksumEnabled() {
    CDataEx* hub = PeekDataEx();
    return hub == nullptr || hub->GetWorkerSettings().CheckSum != 0;
}

}  // namespace

ProgramStartup::ProgramStartup(StartupOptions options) {
    // Test and set are one step, so of two threads one gets through. The other throws before it
    // touches a service, and as its constructor did not finish, its destructor does not run and
    // the first object's services stay.
    if (g_started.exchange(true)) throw std::logic_error("a start-up object exists already");
    // The platform is in place before the hub is opened; the destructor goes the other way, hub
    // first and platform after it.
    SetDataExPlatform(options.hubPlatform ? std::move(options.hubPlatform) : CreateSystemHubPlatform());
    m_hub = OpenDataEx();
    InstallDefaultSettingParam();
    SetSettingsEnvironment(options.settingsEnvironment);
    m_linkLog = std::make_unique<HubLinkLog>();
    SetLinkDiagnostics(m_linkLog.get());
    SetLeadByteTest(options.leadByteTest ? options.leadByteTest : &IsSystemLeadByte);
    Crc32c::SetHeaderSizeReader(std::move(options.headerSizeReader));
    Crc32c::SetEnabledQuery(&IsChecksumEnabled);
    InstallHeaderReader();
    SetSettingsFileFormat(CreateHeaderSettingsFileFormat());
    stRemoteServiceParam::SetDefaultBrokerHost(options.defaultBrokerHost);
    SetDispatchHost(options.dispatchHost);
    SetSlaveCommandHost(options.slaveCommandHost);
    // A caller's own controller maker is kept. The default has to be filled in before the
    // environment is moved away below.
    if (!options.connectionEnvironment.createTmpFileCtrl) {
        options.connectionEnvironment.createTmpFileCtrl = [](CDataEx* hub) -> std::unique_ptr<ITmpFileCtrl> {
            return std::make_unique<CTmpFileCtrlEx>(hub);
        };
    }
    SetConnectionEnvironment(std::move(options.connectionEnvironment));
    m_tmpFileHost = options.tmpFileHost;
    // Without a host in the options the setter is not called at all.
    if (m_tmpFileHost) SetTmpFileHost(m_tmpFileHost);
    // The controllers' statistics of their rows, with the calculated channels' values.
    m_calcEvaluator = CreateCalcChannelEvaluator();
    SetCalcChannelEvaluator(m_calcEvaluator.get());
    m_statistics = CreateChannelStatisticsFactory();
    SetChannelStatisticsFactory(m_statistics.get());
    m_calvix = CreateSystemCalvix(options.calvixLibrary, [](const std::wstring& text) {
        if (CDataEx* hub = PeekDataEx()) hub->LogEvent(0, L"Calvix", text, 0);
    });
    SetCalvix(m_calvix.get());
    // The recordings' alarm mails through the outside mail library.
    if (!options.mail.sender) options.mail.sender = CreateSystemMailSender();
    if (!options.mail.log)
        options.mail.log = [](const std::wstring& text) {
            if (CDataEx* hub = PeekDataEx()) hub->LogEvent(0, L"Mail", text, 0);
        };
    if (!options.mailEnabled)
        options.mailEnabled = [](const CSettingParam& settings) {
            CDataEx* hub = PeekDataEx();
            const stDeviceSetting* record = settings.GetRecord();
            // Mail needs a hub, a settings record and a device entry for the record's slot; if one
            // is missing, the answer is no.
            const stDeviceEntry* entry = hub && record ? hub->GetDeviceEntry(record->slotNumber) : nullptr;
            return entry && entry->MailEnable == 1;
        };
    m_alarmMails = CreateAlarmMailFactory(std::move(options.mail), std::move(options.mailEnabled));
    SetAlarmMailFactory(m_alarmMails.get());
    // The recordings' direct spreadsheet output through the application's automation.
    m_spreadsheets = CreateSpreadsheetFactory(&CreateSystemExcelAutomation, [](const std::wstring& text) {
        if (CDataEx* hub = PeekDataEx()) hub->LogEvent(0, L"Excel", text, 0);
    });
    SetSpreadsheetFactory(m_spreadsheets.get());
}

// Withdraws the services largely in the reverse order of the constructor, so that those set up
// last, on top of the others, go first.
ProgramStartup::~ProgramStartup() {
    // Slot first, object second, here and in the pairs below: the other way round the slot would
    // point to a deleted object for a moment.
    SetSpreadsheetFactory(nullptr);
    m_spreadsheets.reset();
    SetAlarmMailFactory(nullptr);
    m_alarmMails.reset();
    SetCalvix(nullptr);
    m_calvix.reset();
    SetChannelStatisticsFactory(nullptr);
    m_statistics.reset();
    SetCalcChannelEvaluator(nullptr);
    m_calcEvaluator.reset();
    RemoveTmpFileHost(m_tmpFileHost);
    SetConnectionEnvironment({});
    SetSlaveCommandHost({});
    SetDispatchHost(nullptr);
    stRemoteServiceParam::SetDefaultBrokerHost(std::wstring());
    SetSettingsFileFormat(nullptr);
    RemoveHeaderReader();
    Crc32c::SetEnabledQuery(nullptr);
    Crc32c::SetHeaderSizeReader(nullptr);
    SetLeadByteTest(nullptr);
    // The log object itself is a member and is destroyed after this body, when the link no longer
    // points to it.
    SetLinkDiagnostics(nullptr);
    SetSettingsEnvironment(nullptr);
    RegisterDefaultSettingParam(nullptr);
    // Comes after the services above, whose callbacks may still want to log to the hub while they
    // are being taken down.
    DeleteDataEx();
    SetDataExPlatform(nullptr);
    m_hub = nullptr;
    // Cleared last, so a new start-up object cannot begin while this one is still taking services
    // down.
    g_started = false;
}

}  // namespace kx
