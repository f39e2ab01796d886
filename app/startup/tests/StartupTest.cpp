#include "app/startup/Startup.h"
#include "auxdialogs/CalculationEx.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/TmpFileServices.h"
#include "connections/tmpfiles/tests/NullTmpFileHost.h"
#include "core/hub/DataEx.h"
#include "core/hub/SettingsFileFormat.h"
#include "core/hub/tests/HubFakes.h"
#include "core/records/OutputRecords.h"
#include "core/records/SettingParamIface.h"
#include "core/util/tests/TempFiles.h"
#include "devicelink/LinkTypes.h"
#include "devicelink/dispatch/DeviceCommand.h"
#include "fileheader/FileHeaderEx.h"
#include "settings/SettingParam.h"
#include "settings/SettingsEnvironment.h"
#include "settings/ValueTexts.h"
#include "settings/tests/NullSettingsEnvironment.h"

namespace kx::test {
namespace {

class NoEnvironment : public CNullSettingsEnvironment {
public:
    CSettingParam* GetSlotSettings(int) override { return nullptr; }
    bool GetComPort(int, int&) override { return false; }
    bool GetMainVersionText(int, std::wstring&) override { return false; }
    bool GetDualOffsets(int, stDualOffsets&) override { return false; }
    bool GetTempFileColumns(int, std::vector<stDataColumn>&) override { return false; }
    int GetCsvSeparator() override { return 2; }
    std::wstring GetDataFolder() override { return L""; }
    std::wstring GetRootFolder() override { return L""; }
    void AddDebugLog(const std::wstring&) override {}
};

// A recorded file of a logger with a temperature/humidity unit.
std::wstring EnvironmentUnitFile(const TempFolder& temp) {
    const std::wstring path = temp.File(L"th.qzv");
    WriteBytes(path,
               "$Common\r\n  Model = \"Kelmar\"\r\n  Unit = 1\r\n  UnitOrder = TH\r\n$$Data\r\n"
               "  MaxCH = 4\r\n$EndHeader\r\n");
    return path;
}

// Nothing of the start-up object is left: the state every test begins and ends in.
void ExpectNothingInstalled() {
    EXPECT_EQ(PeekDataEx(), nullptr);
    EXPECT_EQ(GetDataEx(), nullptr);  // never built behind the start-up object's back
    EXPECT_EQ(DefaultSettingParamOrNull(), nullptr);
    EXPECT_EQ(GetSettingsEnvironment(), nullptr);
    EXPECT_EQ(GetLinkDiagnostics(), nullptr);
    EXPECT_EQ(GetDispatchHost(), nullptr);
    EXPECT_EQ(GetSlaveCommandHost().view, nullptr);
    EXPECT_EQ(stRemoteServiceParam::GetDefaultBrokerHost(), L"");
    EXPECT_EQ(Crc32c::ReadHeaderSize(L"no such file"), -1);  // the built-in scan
    EXPECT_NE(Crc32c::CreateIfEnabled(), nullptr);           // no CheckSum query
    TempFolder temp;
    EXPECT_EQ(FilesHaveNoEnvironmentUnits({EnvironmentUnitFile(temp)}), 1);  // no header reader
    EXPECT_EQ(GetSettingsFileFormat(), nullptr);
    EXPECT_FALSE(GetConnectionEnvironment().createTmpFileCtrl);
    EXPECT_EQ(GetSpreadsheetFactory(), nullptr);
    EXPECT_EQ(GetChannelStatisticsFactory(), nullptr);
    EXPECT_EQ(GetCalcChannelEvaluator(), nullptr);
    EXPECT_EQ(GetAlarmMailFactory(), nullptr);
    std::wstring text = std::wstring(1, wchar_t{0x81}) + L"a1";
    KeepDigitsOnly(text);
    EXPECT_EQ(text, L"1");  // no lead-byte test
}

TEST(ProgramStartup, InstallsEveryServiceAndRemovesItAgain) {
    DeleteDataEx();  // as after a shutdown: only the start-up object builds the hub
    ExpectNothingInstalled();
    for (int round = 0; round < 2; ++round) {  // made and dropped twice in one process
        {
            ProgramStartup startup;
            CDataEx& hub = startup.Hub();
            EXPECT_EQ(PeekDataEx(), &hub);
            EXPECT_EQ(GetDataEx(), &hub);
            EXPECT_NE(DefaultSettingParamOrNull(), nullptr);
            EXPECT_EQ(GetSettingsEnvironment(), nullptr);
#ifdef _WIN32
            EXPECT_NE(hub.GetPlatform()->LoadCursorHandle(0, 0), nullptr);  // the Win32 platform
#else
            EXPECT_EQ(hub.GetPlatform()->LoadCursorHandle(0, 0), nullptr);  // the portable default
#endif
            // The link's diagnostic lines reach the hub.
            std::vector<std::wstring> rows;
            hub.SetDebugMonitor(std::make_unique<FakeMonitor>(rows));
            ASSERT_NE(GetLinkDiagnostics(), nullptr);
            GetLinkDiagnostics()->LogEvent(&rows, "Open", "connect refused", 4);
            EXPECT_EQ(rows, (std::vector<std::wstring>{L"connect refused"}));

            // CheckSum follows the hub's settings record.
            hub.GetIniFile()->CheckSum = 0;
            EXPECT_EQ(Crc32c::CreateIfEnabled(), nullptr);
            hub.GetIniFile()->CheckSum = 1;
            EXPECT_NE(Crc32c::CreateIfEnabled(), nullptr);

            EXPECT_EQ(GetDispatchHost(), nullptr);  // none given

            // The environment-unit check reads recorded files' headers.
            TempFolder temp;
            EXPECT_EQ(FilesHaveNoEnvironmentUnits({EnvironmentUnitFile(temp)}), 0);

            EXPECT_NE(GetSettingsFileFormat(), nullptr);  // the hub reads and writes its files

            // The connection windows make the temporary-file controllers.
            CNullTmpFileHostScope tmpFileHost;
            ASSERT_TRUE(GetConnectionEnvironment().createTmpFileCtrl);
            std::unique_ptr<ITmpFileCtrl> controller = GetConnectionEnvironment().createTmpFileCtrl(&hub);
            EXPECT_NE(dynamic_cast<CTmpFileCtrlEx*>(controller.get()), nullptr);

            // The controllers keep statistics of their rows.
            ASSERT_NE(GetChannelStatisticsFactory(), nullptr);
            stDeviceInfo info;
            std::unique_ptr<CSettingParam> settings(CSettingParam::Factory(info));
            EXPECT_NE(GetChannelStatisticsFactory()->Create(settings.get(), true), nullptr);
            EXPECT_NE(GetCalcChannelEvaluator(), nullptr);  // with the calculated channels' values
            // Recordings report alarms by mail; a logger whose saved entry has no mail on gets none.
            ASSERT_NE(GetAlarmMailFactory(), nullptr);
            EXPECT_EQ(GetAlarmMailFactory()->Create(settings.get()), nullptr);
            // Recordings write into the spreadsheet application through its automation (none here
            // natively; a client by ProgID on Windows, which opens nothing without a template).
            ASSERT_NE(GetSpreadsheetFactory(), nullptr);
            std::unique_ptr<ISpreadsheet> sheet = GetSpreadsheetFactory()->Create(settings.get());
#ifdef _WIN32
            ASSERT_NE(sheet, nullptr);
            settings->GetRecord()->excel.Template = temp.File(L"missing.xlt");
            EXPECT_FALSE(sheet->Open(settings.get()));
            EXPECT_FALSE(sheet->IsOpen());
#else
            EXPECT_EQ(sheet, nullptr);
#endif

            EXPECT_THROW(ProgramStartup second, std::logic_error);
            EXPECT_EQ(PeekDataEx(), &hub);  // the refused second one changed nothing
        }
        ExpectNothingInstalled();
    }
}

TEST(ProgramStartup, GivenServicesReachTheirSeams) {
    auto platform = std::make_shared<FakePlatform>();
    NoEnvironment environment;
    int headerReads = 0;
    StartupOptions options;
    options.hubPlatform = platform;
    options.settingsEnvironment = &environment;
    options.headerSizeReader = [&headerReads](const std::wstring&) {
        ++headerReads;
        return int64_t{1234};
    };
    options.leadByteTest = [](unsigned char b) { return b == 0x81; };
    options.defaultBrokerHost = L"broker.example";
    struct NoSources : IOutputSources {
        std::unique_ptr<IOutputDataFile> OpenDataFile(const std::wstring&) override { return nullptr; }
        std::unique_ptr<ISignalGenerator> MakeGenerator(const stOutputCh&, int) override { return nullptr; }
    } noSources;
    IOutputSources* sources = &noSources;
    options.slaveCommandHost.outputSources = sources;
    int controllersMade = 0;
    options.connectionEnvironment.restartFlag = true;
    options.connectionEnvironment.createTmpFileCtrl = [&controllersMade](CDataEx*) {
        ++controllersMade;
        return std::unique_ptr<ITmpFileCtrl>();
    };
    {
        ProgramStartup startup(options);
        EXPECT_EQ(startup.Hub().GetPlatform(), platform.get());
        EXPECT_EQ(GetSettingsEnvironment(), &environment);
        EXPECT_EQ(Crc32c::ReadHeaderSize(L"any"), 1234);
        EXPECT_EQ(headerReads, 1);
        std::wstring text = std::wstring(1, wchar_t{0x81}) + L"a1";
        KeepDigitsOnly(text);
        EXPECT_EQ(text, std::wstring(1, wchar_t{0x81}) + L"a1");  // the lead byte keeps its partner
        EXPECT_EQ(stRemoteServiceParam().brokerHost, L"broker.example");
        EXPECT_EQ(GetSlaveCommandHost().outputSources, sources);
        EXPECT_TRUE(GetConnectionEnvironment().restartFlag);
        EXPECT_EQ(GetConnectionEnvironment().createTmpFileCtrl(&startup.Hub()), nullptr);
        EXPECT_EQ(controllersMade, 1);
    }
    ExpectNothingInstalled();
}

}  // namespace
}  // namespace kx::test
