// The view's initial update and its shutdown, in their order, against recording ports: the
// program's windows, the view's window and system, the settings files, the hidden windows of the gateway and
// the master table, and a simulated logger in a slot.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/shell/AppFlags.h"
#include "app/view/ViewConnectionPass.h"
#include "app/view/tests/ViewRig.h"
#include "app/view/tests/ViewTestAccess.h"
#include "connections/BackgroundWorker.h"
#include "connections/MasterTable.h"
#include "core/hub/DataEx.h"
#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"
#include "platform/Text.h"
#include "tests/common/WaitFor.h"
#include "uikit/WindowEx.h"

namespace kx::test {
namespace {

// The lines appear in this order (other lines may come between them).
::testing::AssertionResult InOrder(const CTrace& trace, const std::vector<std::string>& expected) {
    int at = 0;
    for (const std::string& line : expected) {
        const int found = trace.Find(line, at);
        if (found < 0) {
            std::string all;
            for (const std::string& l : trace.Lines()) all += "\n  " + l;
            return ::testing::AssertionFailure()
                   << "\"" << line << "\" missing after line " << at << ":" << all;
        }
        at = found + 1;
    }
    return ::testing::AssertionSuccess();
}

const std::vector<std::string> kInitialUpdate = {
    "OpenProcessorLoad",   // constructor
    "HideView",            // creation
    "ReadAppSettings",     // 4: the first load
    "AcceptDroppedFiles",  // 6
    "ReadAppSettings",     // 25: the full load
    "Create AppGateway",   // 26
    "Create MasterTable",
    "SetTimer 100 3000",  // 40
};

TEST(InitialUpdate, BuildsInOrderAndStartsNoWorkerWithoutAutomaticConnectionOrBackCompress) {
    CViewRig rig;  // AutoConnectFlag 0, BackCompress 0, FastInformation "2.72"
    rig.Start();
    EXPECT_TRUE(InOrder(rig.trace, kInitialUpdate));
    for (const char* absent :
         {"OpenLanguageDialog", "Post VersionNotice", "CreateDebugWindow CTessaviewView"})
        EXPECT_FALSE(rig.trace.Has(absent)) << absent;
    CTessaviewView& view = rig.View();
    EXPECT_EQ(ViewTestAccess::InitialUpdateDone(view), 1);
    EXPECT_EQ(view.DisplayMode(), 2);
    EXPECT_EQ(view.MaxTab(), 34);
    // The bare pop-up menu window and the tab drag's marker stay hidden (they covered the top
    // left of every screen): what shows at the start is the base, the connection screen and the
    // control panel.
    ASSERT_NE(ViewTestAccess::WindowConText(view), nullptr);
    ASSERT_NE(ViewTestAccess::WindowNavi(view), nullptr);
    for (const CWindowEx* hidden : {ViewTestAccess::WindowConText(view), ViewTestAccess::WindowNavi(view)})
        EXPECT_NE(hidden->GetShowState(), 1) << hidden->GetWindowId();
    ASSERT_NE(view.GetMasterTable(), nullptr);
    EXPECT_EQ(rig.document->m_pMasterTable, view.GetMasterTable());
    // The wave-draw thread started paused and was resumed once the screen stood: it paces redraws,
    // and takes a pause and a resume within its bound.
    ASSERT_TRUE(view.WaveDraw().HasThread());
    EXPECT_EQ(view.WaveDraw().State(), kWaveDrawRunning);
    EXPECT_TRUE(WaitFor([&] {
        for (uint32_t m : rig.system.PostedMessages())
            if (m == WM_APP_REDRAW) return true;
        return false;
    }));
    EXPECT_EQ(view.PauseWaveDrawThread(), 0);
    EXPECT_EQ(view.WaveDraw().State(), kWaveDrawPaused);
    EXPECT_EQ(view.ResumeWaveDrawThread(), 0);
    EXPECT_EQ(view.WaveDraw().State(), kWaveDrawRunning);
    EXPECT_FALSE(GetBackgroundWorker().HasThread());
    EXPECT_FALSE(view.Connection().HasThread());
    // The layers below reach the view through its ports.
    EXPECT_EQ(&GetUiView(), &view.Ports().UiView());
    EXPECT_EQ(GetHubView(), &view.Ports().HubView());
    EXPECT_EQ(&GetTmpFileHost(), &view.Ports().TmpFileHost());
    EXPECT_EQ(GetSlaveCommandHost().view, &view.Ports().SlaveView());
}

TEST(InitialUpdate, SettingsDecideTheLanguagePageTheNoticeTheRestartFlagAndTheWorkers) {
    struct Case {
        const char* name;
        IniSettings ini;
        std::vector<std::string> present;  // in this order, after the panels
        std::vector<std::string> absent;
        bool restartFlag;
        bool backgroundThread;
    };
    IniSettings firstStart;
    firstStart.write = false;
    IniSettings olderNotice;
    olderNotice.fastInformation = L"2.71";
    IniSettings writeBack;
    writeBack.fastInformation = L"2.71";
    writeBack.debugParam = L"WR";
    IniSettings debug;
    debug.debugMode = 1;
    IniSettings compress;
    compress.backCompress = 1;
    const Case cases[] = {
        // First start (defaults: automatic connection on, background compression on): the language
        // page before the connection; the worker starts once the connection pass has ended.
        {"first start",
         firstStart,
         {"Create MasterTable", "OpenLanguageDialog", "Post VersionNotice", "SetTimer 100 3000"},
         {},
         false,
         true},
        {"older version seen",
         olderNotice,
         {"Create MasterTable", "Post VersionNotice", "SetTimer 100 3000"},
         {"OpenLanguageDialog"},
         false,
         false},
        {"DebugParam WR",
         writeBack,
         {"Create MasterTable", "SetTimer 100 3000"},
         {"Post VersionNotice"},
         true,
         false},
        {"debug mode",
         debug,
         {"Create MasterTable", "CreateDebugWindow CTessaviewView", "SetTimer 100 3000"},
         {},
         false,
         false},
        {"BackCompress", compress, {"Create MasterTable", "SetTimer 100 3000"}, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            CViewRig rig(c.ini);
            rig.Start();
            EXPECT_TRUE(InOrder(rig.trace, c.present));
            for (const std::string& line : c.absent) EXPECT_FALSE(rig.trace.Has(line)) << line;
            EXPECT_EQ(IsRestartFlag(), c.restartFlag);
            EXPECT_EQ(GetConnectionEnvironment().restartFlag, c.restartFlag);
            // The automatic connection runs on its own thread and starts the worker as it ends,
            // however it ends: stopping it here makes the moment certain.
            rig.View().StopAutoConnect();
            EXPECT_EQ(GetBackgroundWorker().HasThread(), c.backgroundThread);
        }
        EXPECT_FALSE(GetBackgroundWorker().HasThread());  // the shutdown stopped it
        SetRestartFlag(false);
    }
}

TEST(Shutdown, StopsThreadsSavesSettingsThenClosesEveryLoggerAndEmptiesTheTemporaryFolder) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    CMasterTable* table = view.GetMasterTable();
    ASSERT_NE(table, nullptr);
    constexpr uint32_t kAddress = 0x0A000005;
    CMemoryLogger& logger = rig.bus.AddTcp(kAddress);
    stLoggerDevice& slot = table->GetSlot(3);
    slot.IF = kIfLan;
    slot.ST = kStRegistered;
    slot.request.address = static_cast<int32_t>(kAddress);
    slot.request.port = 8023;
    slot.modelId = kModelKelmar;
    ASSERT_EQ(table->OpenSlot(3, kModelKelmar), 3);
    ASSERT_NE(table->GetSlaveTable(3), nullptr);
    const std::wstring temp = GetTempFolder();
    CreateFolderPath(temp + L"left\\");
    ASSERT_TRUE(std::filesystem::exists(ToFsPath(temp + L"left")));

    rig.format->snapshotAtWrite = [&] {
        bool toldOff = false;
        for (const std::string& line : logger.Script().Received())
            toldOff = toldOff || line == ":STAT:REM OFF";
        return std::vector<std::string>{
            !view.WaveDraw().HasThread() ? "wave-draw ended" : "wave-draw running",
            view.Connection().IsThreadActive() ? "automatic connection running"
                                               : "automatic connection ended",
            toldOff ? "loggers closed" : "loggers open",
            table->GetWorkerState() == 0 ? "worker running" : "worker stopped",
        };
    };
    rig.trace.Clear();
    rig.Destroy();
    EXPECT_TRUE(InOrder(rig.trace,
                        {"KillTimer 100",
                         "KillTimer 0",
                         "WriteAppSettings",
                         "  wave-draw ended",
                         "  automatic connection ended",
                         "  loggers open",
                         "  worker running",
                         "Destroy SlaveTable-Kelmar(03)",
                         "CloseProcessorLoad",
                         "CloseWindows",
                         "Destroy AppGateway",
                         "Destroy MasterTable"}));
    EXPECT_FALSE(rig.trace.Has("RestoreMainWindow"));  // MaxSizeFlag on
    EXPECT_FALSE(rig.trace.Has("StartProgram /reboot"));
    bool toldOff = false;
    for (const std::string& line : logger.Script().Received()) toldOff = toldOff || line == ":STAT:REM OFF";
    EXPECT_TRUE(toldOff);
    EXPECT_EQ(PeekDataEx(), nullptr);
    EXPECT_TRUE(
        std::filesystem::exists(rig.folder.Path() / "Veltrano" / "Tessaview" / "Ini" / "IniFile.cnd"));
    EXPECT_FALSE(std::filesystem::exists(ToFsPath(temp + L"left")));
}

TEST(Shutdown, ARestartOrAnInitialisationSkipsTheSaveAndAnUnbuiltViewStopsEarly) {
    {
        CViewRig rig;
        rig.Start();
        rig.View().ExitForRestart(L"/reboot");
        rig.Destroy();
        EXPECT_TRUE(
            InOrder(rig.trace, {"CloseMainWindow", "KillTimer 100", "CloseWindows", "StartProgram /reboot"}));
        EXPECT_FALSE(rig.trace.Has("WriteAppSettings"));
    }
    {
        // The language page's OK through the page host: the language saved first, then the
        // restart, and no second save at exit.
        CViewRig rig;
        rig.Start();
        rig.format->snapshotAtWrite = [&] {
            return std::vector<std::string>{"Language " +
                                            std::to_string(rig.View().Hub()->GetIniFile()->Language)};
        };
        ASSERT_TRUE(rig.View().Ports().PageHost().ApplyLanguageAndRestart(2));
        rig.Destroy();
        EXPECT_TRUE(InOrder(
            rig.trace,
            {"WriteAppSettings", "  Language 2", "CloseMainWindow", "CloseWindows", "StartProgram /reboot"}));
        EXPECT_EQ(rig.trace.Find("WriteAppSettings", rig.trace.Find("CloseMainWindow")), -1);
    }
    {
        // The first start's restart opens the files that start was given (it opened none).
        CViewRig rig;
        rig.Start();
        rig.View().Hub()->m_bIniFileLoaded = 0;  // no settings file was read: a first start
        ViewTestAccess::FirstStartFiles(rig.View()) = {L"Z:\\d\\Demo.QZV", L"Z:\\d\\b c.CSV"};
        ASSERT_TRUE(rig.View().Ports().PageHost().ApplyLanguageAndRestart(2));
        rig.Destroy();
        EXPECT_TRUE(rig.trace.Has("StartProgram /reboot \"Z:\\d\\Demo.QZV\" \"Z:\\d\\b c.CSV\""));
    }
    {
        CViewRig rig;
        rig.Start();
        ViewTestAccess::SettingsInitRequested(rig.View()) = 1;
        rig.Destroy();
        EXPECT_TRUE(rig.trace.Has("CloseWindows"));
        EXPECT_FALSE(rig.trace.Has("WriteAppSettings"));
    }
    {
        // A view whose initial update never ran: no workers stopped, nothing saved.
        CViewRig rig;
        rig.document = std::make_unique<CTessaviewDoc>();
        auto view = std::make_unique<CTessaviewView>(rig.system, rig.dialogs, rig.ports, &rig.links);
        view->SetDocument(rig.document.get());
        bool handled = false;
        view->OnWindowMessage(sys::kWmDestroy, 0, 0, handled);
        EXPECT_FALSE(rig.trace.Has("WriteAppSettings"));
        EXPECT_FALSE(rig.trace.Has("CloseWindows"));
        EXPECT_NE(PeekDataEx(), nullptr);  // the hub stays with the program
    }
}

}  // namespace
}  // namespace kx::test
