#pragma once
// The program's one start-up object (composition root): it installs every
// process-wide service the layers below reach through a seam, builds the data
// hub, and removes all of it again when it ends, so tests can make and drop it.
// One may exist at a time.
#include <memory>
#include <string>

#include "auxdialogs/Mail.h"
#include "commands/SlaveServices.h"
#include "connections/ConnectionServices.h"
#include "core/hub/HubInterfaces.h"
#include "core/util/Crc32c.h"
#include "core/values/Value.h"

class CDataEx;
class ISettingsEnvironment;
class IDispatchHost;

namespace kx {

class ICalvix;
class ILinkDiagnostics;
class ITmpFileHost;
class IChannelStatisticsFactory;
class ICalcChannelEvaluator;
class ISpreadsheetFactory;

struct StartupOptions {
    // Operating-system services of the hub; nullptr: the system's (Win32 on Windows,
    // the portable default elsewhere).
    std::shared_ptr<IHubPlatform> hubPlatform;
    // What the settings model asks of the connection windows; nullptr: none yet.
    ISettingsEnvironment* settingsEnvironment = nullptr;
    // Header-size reader of the data-file headers; empty: the built-in "HeaderSiz" scan.
    Crc32c::HeaderSizeReader headerSizeReader;
    // Lead-byte test of the digit filter; nullptr: the system code page's.
    LeadByteTest leadByteTest = nullptr;
    // Broker host a reset remote-service record takes.
    std::wstring defaultBrokerHost;
    // What the command dispatchers ask of the master table, the main view and the channel list;
    // nullptr: none yet.
    IDispatchHost* dispatchHost = nullptr;
    // What the command layers ask of the main view and of the output sources; empty: none yet.
    SlaveCommandHost slaveCommandHost;
    // The connection code's services; an empty createTmpFileCtrl makes CTmpFileCtrlEx controllers
    // bound to the hub.
    ConnectionEnvironment connectionEnvironment;
    // What the temporary recording files ask of the main view; nullptr: the view's own, installed
    // with the view.
    ITmpFileHost* tmpFileHost = nullptr;
    // File name of the temperature library the data-file decoders call; empty: "Calvix.dll".
    std::wstring calvixLibrary;
    // The recordings' alarm mails: the sender ("Mail.dll" in the program's folder on Windows when
    // none is given; none elsewhere), the account (the hub's), the log (the hub's log) and timing.
    MailServices mail;
    // Whether a logger's mail is on; empty: its saved entry's "MailEnable".
    std::function<bool(const CSettingParam&)> mailEnabled;
};

class ProgramStartup {
public:
    // Installs, in order: the hub's platform and the hub itself, the shared default
    // settings object, the settings environment, the link diagnostics (to the hub's
    // log), the lead-byte test, the header-size reader, the CheckSum query (the hub's
    // settings record), the settings file format of the hub, the default broker host, the dispatchers' host,
    // the command layers' host, the connection environment, the temporary files' host, the
    // calculated channels' evaluator and the statistics, the temperature library of the data files,
    // and the recordings' alarm mails.
    // Throws std::logic_error when another start-up object exists.
    explicit ProgramStartup(StartupOptions options = {});
    // Removes every service again (in reverse order) and deletes the hub.
    ~ProgramStartup();
    ProgramStartup(const ProgramStartup&) = delete;
    ProgramStartup& operator=(const ProgramStartup&) = delete;

    CDataEx& Hub() const { return *m_hub; }

private:
    std::unique_ptr<ILinkDiagnostics> m_linkLog;
    std::unique_ptr<ICalcChannelEvaluator> m_calcEvaluator;
    std::unique_ptr<IChannelStatisticsFactory> m_statistics;
    std::unique_ptr<ICalvix> m_calvix;
    ITmpFileHost* m_tmpFileHost = nullptr;
    std::unique_ptr<IAlarmMailFactory> m_alarmMails;
    std::unique_ptr<ISpreadsheetFactory> m_spreadsheets;  // the recordings' spreadsheet output
    CDataEx* m_hub = nullptr;
};

}  // namespace kx
