// The option page and the connect-by-address dialog against simulated loggers: the option rows by
// model, factory initialisation asked first and every setting read again after it; the dialog's
// fields from and to the program's settings and its request reaching the table of loggers.
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/SlaveCommand.h"
#include "core/hub/AppSettings.h"
#include "pages/LanConnectPage.h"
#include "pages/MainMenu.h"
#include "pages/OptionPage.h"
#include "pages/SettingPageMakers.h"
#include "pages/TrigPage.h"
#include "pages/ids/TrigPageIds.h"
#include "pages/tests/PageRig.h"
#include "settings/SettingParam.h"
#include "tests/common/WaitFor.h"

namespace kx::test {
namespace {

bool Got(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// The page host that forwards the dialog's connection request to the table, as the view does.
class CForwardingHost : public CPageHostRecord {
public:
    intptr_t SendViewMessage(uint32_t m, uintptr_t w, intptr_t l) override {
        if (m == WM_APP_CONNECT_REQUEST && table) {
            ++requests;
            return table->Port()->Send(m, w, l);
        }
        return CPageHostRecord::SendViewMessage(m, w, l);
    }
    int requests = 0;
};

struct OptionFixture {
    explicit OptionFixture(SimModel model = SimModel::Kelmar, int modelId = 4,
                           const std::function<void(CSimLogger&)>& prepare = {})
        : rig(model, modelId, prepare) {
        page = std::make_unique<CDlgOptionMenu>(&rig.host, &controls, &rig.rig.hub);
        AddTemplateControls(controls, *page->Template());
        controls.AddControl(0, ControlKind::Static);
        page->OnInitDialog();
        rig.Lines();
    }
    ~OptionFixture() { page->OnDestroy(); }
    PageRig rig;
    CMemoryDialogControls controls;
    std::unique_ptr<CDlgOptionMenu> page;
};

TEST(OptionPage, RowsByModelAndEachChoiceGoesAtOnce) {
    {
        OptionFixture f;
        for (int id : {IDC_OPTION_RTA,
                       IDC_OPTION_TEMP,
                       IDC_OPTION_ACC,
                       IDC_OPTION_BURN,
                       IDC_OPTION_POWER,
                       IDC_OPTION_MSG})
            EXPECT_EQ(f.controls.GetComboCount(id), 2) << id;
        f.controls.SetComboSelection(IDC_OPTION_ACC, 1);  // 60 Hz
        f.page->OnCommand(IDC_OPTION_ACC);
        EXPECT_TRUE(Got(f.rig.Lines(), ":OPT:ACC"));
        // The start message is the program's: nothing goes to the logger.
        f.controls.SetComboSelection(IDC_OPTION_MSG, 1);
        f.page->OnCommand(IDC_OPTION_MSG);
        EXPECT_TRUE(f.rig.Lines().empty());
        EXPECT_EQ(f.rig.rig.hub.GetIniFile()->StartStopMsgFlag, 1);
        // A control without a row does nothing.
        f.page->OnCommand(42);
        EXPECT_TRUE(f.rig.Lines().empty());
    }
    // Hovra: no AC line and no burn-out.
    PageRig rig(SimModel::Kelmar, 3, [](CSimLogger& l) {
        l.SetModelId(3);
        l.SetIdentity("KX,Hovra,H0000001,1.20");
    });
    CMemoryDialogControls controls;
    CDlgOptionMenu page(&rig.host, &controls, &rig.rig.hub);
    AddTemplateControls(controls, *page.Template());
    page.OnInitDialog();
    EXPECT_FALSE(controls.IsEnabled(IDC_OPTION_ACC));
    EXPECT_FALSE(controls.IsEnabled(IDC_OPTION_BURN));
    EXPECT_TRUE(controls.IsEnabled(IDC_OPTION_TEMP));
    EXPECT_EQ(controls.GetComboCount(IDC_OPTION_POWER), 2);
    page.OnDestroy();
}

TEST(OptionPage, FactoryInitAsksFirstThenReadsEverySettingAgain) {
    OptionFixture f;
    // Cancel in the question starts nothing.
    f.rig.rig.platform->answers = {kPageIdCancel};
    f.page->OnCommand(IDC_OPTION_INIT);
    EXPECT_FALSE(f.page->InitRow()->IsRunning());
    EXPECT_FALSE(Got(f.rig.Lines(), ":OPT:INIT"));
    f.rig.rig.platform->answers = {kPageIdOk};
    // A setting the initialisation changes on the logger shows after it.
    f.rig.logger->Logger()->SetValue(":OPT:TUNIT", "FAHR");
    f.page->OnCommand(IDC_OPTION_INIT);
    EXPECT_FALSE(f.controls.IsEnabled(kPageIdOk));
    // The initialisation reads every group again: the wait lasts while the logger still gets lines.
    const auto exchanged = [&] {
        size_t n = 0;  // the lines of the exchange, not the free run's polls (Lines() takes them)
        for (const std::string& line : f.rig.logger->Script().Received())
            n += line.rfind(":MEAS:OUTP", 0) != 0 && line != ":STAT:COND?" ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(kx::test::WaitWhileMoving([&] { return !f.page->InitRow()->IsRunning(); }, exchanged));
    f.page->FinishFactoryInit();
    const auto lines = f.rig.Lines();
    const auto init = std::find_if(
        lines.begin(), lines.end(), [](const std::string& l) { return l.rfind(":OPT:INIT", 0) == 0; });
    ASSERT_NE(init, lines.end()) << ::testing::PrintToString(lines);
    // Every group read again after it.
    EXPECT_TRUE(
        std::any_of(init, lines.end(), [](const std::string& l) { return l.rfind(":AMP:CH1", 0) == 0; }));
    EXPECT_TRUE(
        std::any_of(init, lines.end(), [](const std::string& l) { return l.rfind(":TRIG:", 0) == 0; }));
    EXPECT_EQ(f.rig.Settings()->GetRecord()->tempUnit, 2);
    EXPECT_TRUE(f.controls.IsEnabled(kPageIdOk));
    EXPECT_EQ(f.rig.host.Count(WM_APP_REREAD_SETTINGS), 1);
}

TEST(OptionPage, CelsiusLimitsOnlyLevelsTheClampChanges) {
    OptionFixture f;
    // Channel 1 a TEMP input with a start level of 3000.0 in tenths.
    f.rig.Settings()->GetRecord()->tempUnit = 2;
    f.rig.logger->Logger()->SetValue(":AMP:CH1:INP", "TEMP");
    int input = 0;
    f.rig.Command()->GetAmpInput(0, input, 1);
    if (f.rig.Settings()->GetInputType(0) != 9) GTEST_SKIP() << "the simulated channel did not take TEMP";
    stTrigCondition c;
    f.rig.Command()->GetTrigChannelCondition(0, 0, c, 1);
    c.mode = 2;
    c.level4 = 30000;
    f.rig.Command()->PutTrigChannelCondition(0, 0, c);
    f.rig.Lines();
    f.controls.SetComboSelection(IDC_OPTION_TEMP, 0);  // Celsius
    f.page->OnCommand(IDC_OPTION_TEMP);
    const auto lines = f.rig.Lines();
    EXPECT_TRUE(Got(lines, ":OPT:TUNIT")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(Got(lines, ":TRIG:COND0:CH1:VAL HI")) << ::testing::PrintToString(lines);
    EXPECT_FALSE(Got(lines, ":TRIG:COND0:CH2:VAL")) << ::testing::PrintToString(lines);
}

TEST(OptionPage, TheMainMenuOpensTheOptionAndTriggerPages) {
    PageRig rig;
    InstallTriggerAndOptionPages();
    EXPECT_TRUE(HasPageMaker(3));
    EXPECT_TRUE(HasPageMaker(6));
    OpenSettingScreen(rig.host, 6, &rig.runner, &rig.rig.hub);
    EXPECT_EQ(rig.runner.runs.back(), IDD_OPTION_MENU);
    OpenSettingScreen(rig.host, 3, &rig.runner, &rig.rig.hub);
    EXPECT_EQ(rig.runner.runs.back(), IDD_TRIG_MENU);
    // The level button opens the module window on the start level tab, with the level grid.
    rig.runner.actions[IDD_TRIG_MENU] = [](CDlgCommonMenu& page) { page.OnCommand(IDC_TRIG_START_LEVELS); };
    OpenSettingScreen(rig.host, 3, &rig.runner, &rig.rig.hub);
    EXPECT_EQ(rig.runner.runs.back(), 322);
    SetPageMaker(3, nullptr);
    SetPageMaker(6, nullptr);
}

// The dialog over memory controls with the program settings of the rig's hub.
struct LanFixture {
    LanFixture() {
        rig.table.Create();
        host.table = &rig.table;
        AppSettingsRecord& app = *rig.hub.GetIniFile();
        app.LanPort = 8023;
        app.LanAddress = 0xC0A8000Au;  // 192.168.0.10
        app.LanText = L"logger.lab";
        app.LanNumbers = {7, 0};
    }
    void Open() {
        dialog = std::make_unique<CDlgLanConnect>(&host, &controls, &rig.hub);
        AddTemplateControls(controls, *dialog->Template());
        controls.AddControl(0, ControlKind::Static);
        dialog->OnInitDialog();
    }
    void Mode(int id) {
        for (int m : {IDC_LAN_MODE_IP, IDC_LAN_MODE_HOST, IDC_LAN_MODE_COM}) controls.SetChecked(m, m == id);
        dialog->OnCommand(id);
    }
    // The slot the table registered for the request, -1 when none within the bound.
    int Registered(size_t before) {
        WaitFor([&] { return rig.owner.registered.size() > before || !rig.table.HasPendingRequest(); },
                std::chrono::seconds(30));
        WaitFor([&] { return rig.table.GetWorkerStep() != 15 && rig.table.GetWorkerStep() != 16; },
                std::chrono::seconds(30));
        return rig.owner.registered.size() > before ? rig.owner.registered.back() : -1;
    }
    TableRig rig;
    CForwardingHost host;
    CMemoryDialogControls controls;
    std::unique_ptr<CDlgLanConnect> dialog;
};

TEST(LanConnect, OpensWithTheStoredAddressAndConnectsByAddressHostAndComPort) {
    LanFixture f;
    f.rig.bus.AddTcp(0x7F000020u);
    f.rig.bus.AddTcp(0x7F000001u);  // where every host name of the bus resolves
    f.rig.bus.AddCom(5);
    f.Open();
    IDialogControls& c = f.controls;
    EXPECT_EQ(c.GetText(IDC_LAN_OCTET_1), L"192");
    EXPECT_EQ(c.GetText(IDC_LAN_OCTET_4), L"10");
    EXPECT_EQ(c.GetText(IDC_LAN_PORT), L"8023");
    EXPECT_TRUE(c.IsChecked(IDC_LAN_MODE_IP));
    EXPECT_FALSE(c.IsEnabled(IDC_LAN_HOST));
    // By address.
    for (auto [id, text] : {std::pair{IDC_LAN_OCTET_1, L"127"},
                            {IDC_LAN_OCTET_2, L"0"},
                            {IDC_LAN_OCTET_3, L"0"},
                            {IDC_LAN_OCTET_4, L"32"}})
        c.SetText(id, text);
    size_t before = f.rig.owner.registered.size();
    f.dialog->OnCommand(kPageIdOk);
    EXPECT_EQ(f.dialog->EndResult(), kPageIdOk);
    const int byAddress = f.Registered(before);
    ASSERT_GE(byAddress, 0);
    EXPECT_EQ(f.rig.table.GetSlot(byAddress).request.address, 0x7F000020);
    EXPECT_EQ(f.rig.hub.GetIniFile()->LanAddress, 0x7F000020u);
    // By host name: the name goes, COM -1.
    f.Open();
    f.Mode(IDC_LAN_MODE_HOST);
    EXPECT_TRUE(c.IsEnabled(IDC_LAN_HOST));
    EXPECT_FALSE(c.IsEnabled(IDC_LAN_OCTET_1));
    c.SetText(IDC_LAN_HOST, L"logger.lab");
    c.SetText(IDC_LAN_PORT, L"8024");  // the address typed before goes too: another port keeps it apart
    before = f.rig.owner.registered.size();
    f.dialog->OnCommand(kPageIdOk);
    const int byHost = f.Registered(before);
    ASSERT_GE(byHost, 0);
    EXPECT_EQ(f.rig.table.GetSlot(byHost).request.hostName, L"logger.lab");
    EXPECT_EQ(f.rig.hub.GetIniFile()->LanNumbers[1], 1);
    // By COM port: address and port 0.
    f.Open();
    EXPECT_TRUE(c.IsChecked(IDC_LAN_MODE_HOST));
    f.Mode(IDC_LAN_MODE_COM);
    EXPECT_FALSE(c.IsEnabled(IDC_LAN_PORT));
    c.SetText(IDC_LAN_COM, L"5");
    before = f.rig.owner.registered.size();
    f.dialog->OnCommand(kPageIdOk);
    const int byCom = f.Registered(before);
    ASSERT_GE(byCom, 0);
    EXPECT_EQ(f.rig.table.GetSlot(byCom).request.comNumber, 5);
    EXPECT_EQ(f.rig.table.GetSlot(byCom).request.address, 0);
}

TEST(LanConnect, AnAddressNoLoggerAnswersOrANameNotFoundIsToldAndABadAddressIsNotSent) {
    LanFixture f;
    f.Open();
    IDialogControls& c = f.controls;
    // An octet above 255 would connect to another host: refused with a message, nothing sent.
    c.SetText(IDC_LAN_OCTET_1, L"300");
    f.dialog->OnCommand(kPageIdOk);
    EXPECT_EQ(f.dialog->EndResult(), 0);
    EXPECT_EQ(f.host.requests, 0);
    EXPECT_EQ(f.rig.hub.GetIniFile()->LanAddress, 0xC0A8000Au);
    c.SetText(IDC_LAN_OCTET_1, L"10");
    c.SetText(IDC_LAN_PORT, L"70000");
    f.dialog->OnCommand(kPageIdOk);
    EXPECT_EQ(f.host.requests, 0);
    // Nobody at 10.168.0.10: the request ends without a slot.
    c.SetText(IDC_LAN_PORT, L"8023");
    const size_t before = f.rig.owner.registered.size();
    const auto start = std::chrono::steady_clock::now();
    f.dialog->OnCommand(kPageIdOk);
    EXPECT_EQ(f.host.requests, 1);
    EXPECT_EQ(f.Registered(before), -1);
    EXPECT_FALSE(f.rig.table.HasPendingRequest());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    // The user is told why, after the dialog has closed: an address nobody answers, a name no
    // resolver knows.
    ASSERT_EQ(f.rig.owner.ErrorBoxes().size(), 1u);
    EXPECT_EQ(f.rig.owner.ErrorBoxes()[0], L"No logger answered at 10.168.0.10, port 8023.");
    f.Open();
    f.Mode(IDC_LAN_MODE_HOST);
    c.SetText(IDC_LAN_HOST, L"nowhere.invalid");
    f.dialog->OnCommand(kPageIdOk);
    EXPECT_EQ(f.Registered(before), -1);
    ASSERT_EQ(f.rig.owner.ErrorBoxes().size(), 2u);
    EXPECT_EQ(f.rig.owner.ErrorBoxes()[1], L"The host name \"nowhere.invalid\" was not found.");
    // Cancel leaves the settings alone.
    f.Open();
    c.SetText(IDC_LAN_PORT, L"9000");
    f.dialog->OnCommand(kPageIdCancel);
    EXPECT_EQ(f.rig.hub.GetIniFile()->LanPort, 8023);
}

}  // namespace
}  // namespace kx::test
