// The strain-bridge family's dialogs against the simulated logger: the balance of all units (rows
// by unit, the tick buttons, the run on its worker with Stop, Reset and the remembered ticks), the
// matrix button dialog and the TEDS page.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <typeinfo>

#include "pages/AcCo2Pages.h"
#include "pages/AlarmLevelPage.h"
#include "pages/AmpPage.h"
#include "pages/AutoZeroPage.h"
#include "pages/BridgeBalancePage.h"
#include "pages/BridgeInputPage.h"
#include "pages/BridgeSettingsPage.h"
#include "pages/MatrixButton.h"
#include "pages/ModuleWindow.h"
#include "pages/TedsPage.h"
#include "pages/TrigLevelPage.h"
#include "pages/ids/AmpPageIds.h"
#include "pages/ids/BridgePageIds.h"
#include "pages/ids/TrigPageIds.h"
#include "pages/tests/PageRig.h"

namespace kx::test {
namespace {

// A Kelmar whose first two modules are strain-bridge units in the cached settings: unit 0 with
// gauge inputs (its third channel a plain voltage input), unit 1 with sensor inputs.
struct LumpFixture {
    // The units are made strain bridges before Open, since the page lists them as it opens. The
    // loop gives unit 0 ten gauge inputs and unit 1 ten sensor inputs. The voltage input of unit
    // 0's third channel has to be set after it, or the loop would overwrite it.
    LumpFixture() {
        CSettingParam* s = rig.Settings();
        for (int u = 0; u < 2; ++u) {
            s->GetRecord()->units[u].type = 8;
            for (int i = 0; i < 10; ++i) s->SetInputTypeAt(u, i, u == 0 ? 15 : 16);
        }
        s->SetInputTypeAt(0, 2, 3);
        Open();
    }
    // Makes a new page over new controls on the same rig. A second call needs Close first, because
    // assigning controls destroys the set the old page was handed as a raw pointer. ASSERT_EQ
    // returns from its function and so needs a void one; it could not stand in the constructor.
    void Open() {
        controls = std::make_unique<CMemoryDialogControls>();
        AddTemplateControls(*controls, BridgeBalancePageTemplate());
        controls->AddControl(0, ControlKind::Static);
        page = std::make_unique<CDlgDcbLumpMenu>(&rig.host, controls.get(), &rig.rig.hub);
        page->SetWindow(&posts);
        // Replaces the real wait. It adds up the milliseconds asked for, so a test can check them
        // without spending them, then blocks until release is true. The run calls it on its
        // worker, where blocking holds the run at a known point.
        page->m_pause = [this](int ms) {
            pauses += ms;
            WaitFor([&] { return release.load(); });
        };
        ASSERT_EQ(page->OnInitDialog(), 1);
    }
    // OnDestroy is called by hand, as no real window sends it here, and it must come before the
    // page object goes.
    void Close() {
        page->OnDestroy();
        page.reset();
    }
    // Boxes are counted over the units, four to a unit, while a unit has ten logger channels. Box
    // 5 is unit 1, second channel (5 / 4 = 1, remainder 1), which the logger knows as CH12; box 2
    // is unit 0's voltage channel.
    bool Checked(int n) { return controls->IsChecked(LumpCheckBoxId(n)); }
    void Tick(std::initializer_list<int> boxes) {
        for (int n : boxes) controls->SetChecked(LumpCheckBoxId(n), true);
    }
    // release is set first, because a worker still held in m_pause could not finish. The pump then
    // hands the worker's posts to the page until it no longer runs; the result is false if that
    // does not happen.
    bool RunToEnd() {
        release = true;
        return posts.PumpUntil(*page, [&] { return !page->IsRunning(); });
    }
    // Counts whole lines, so a command for CH1 does not count one for CH12.
    int Count(const std::string& line) {
        int n = 0;
        for (const std::string& l : rig.logger->Script().Received()) n += l == line;
        return n;
    }
    std::wstring LastBox() {
        const auto boxes = rig.rig.platform->Boxes();
        return boxes.empty() ? std::wstring() : boxes.back();
    }
    // Members are destroyed in reverse order, so page goes before posts, controls and rig, which
    // it was given pointers to. Keep page declared after them.
    PageRig rig;
    std::unique_ptr<CMemoryDialogControls> controls;
    CQueuedPageWindow posts;
    std::unique_ptr<CDlgDcbLumpMenu> page;
    // The gate of m_pause: true lets the waits return at once, false holds the worker in its next
    // wait. Both members are atomic because the test's thread and the worker use them at the same
    // time.
    std::atomic<bool> release{true};
    std::atomic<int> pauses{0};
};

TEST(BridgeBalance, ListsTheStrainUnitsAndTicksOnlyChannelsWithAStrainInput) {
    LumpFixture f;
    EXPECT_EQ(f.page->m_nDcbUnitCount, 2);
    EXPECT_EQ(f.controls->GetText(2153), L"1");
    EXPECT_EQ(f.controls->GetText(2162), L"DCB");
    EXPECT_EQ(f.controls->GetText(2154), L"2");
    EXPECT_FALSE(f.controls->IsShown(2156));  // row 2 and on hidden
    EXPECT_FALSE(f.controls->IsShown(2226));  // the last row's boxes
    EXPECT_FALSE(f.controls->IsShown(2194));  // the right block's headers: fewer than 6 units
    EXPECT_FALSE(f.controls->IsEnabled(IDC_LUMP_STOP));
    // The voltage channel's box: off, and left alone by the tick buttons.
    EXPECT_FALSE(f.controls->IsEnabled(LumpCheckBoxId(2)));
    f.page->OnCommand(IDC_LUMP_ALL_ON);
    EXPECT_TRUE(f.Checked(0) && f.Checked(3) && f.Checked(7));
    EXPECT_FALSE(f.Checked(2));
    // With box 0 off and the other usable boxes on, a reversal must swap them. Box 2 is off before
    // and after, so a reversal that ignored the disabled state would show up here as a tick.
    f.controls->SetChecked(LumpCheckBoxId(0), false);
    f.page->OnCommand(IDC_LUMP_REVERSAL);
    EXPECT_TRUE(f.Checked(0));
    EXPECT_FALSE(f.Checked(1) || f.Checked(2));
    f.page->OnCommand(IDC_LUMP_ALL_OFF);
    EXPECT_FALSE(f.Checked(0) || f.Checked(7));
}

TEST(BridgeBalance, ExecuteWaitsWhileTheLoggerIsBusyAndBalancesEachTickedChannel) {
    LumpFixture f;
    f.Tick({0, 5});
    // The two answers must be queued before Execute, as the worker starts asking as soon as it
    // runs.
    f.rig.logger->Logger()->QueueConditions({0x4000, 0x4000});  // the first channel busy twice
    f.page->OnCommand(IDC_LUMP_EXECUTE);
    // Only Stop is usable while the run goes on.
    EXPECT_TRUE(f.controls->IsEnabled(IDC_LUMP_STOP));
    for (int id : {IDC_LUMP_EXECUTE, IDC_LUMP_RESET, kPageIdCancel, LumpCheckBoxId(0)})
        EXPECT_FALSE(f.controls->IsEnabled(id)) << id;
    ASSERT_TRUE(f.RunToEnd());
    EXPECT_EQ(f.Count(":AMP:CH1:ABAL SET"), 1);
    EXPECT_EQ(f.Count(":AMP:CH12:ABAL SET"), 1);  // unit 1, channel 2
    EXPECT_EQ(f.Count(":AMP:CH2:ABAL SET"), 0);
    EXPECT_GE(f.Count(":MEAS:OUTP:CLR?"), 2);  // each busy poll, and the end
    EXPECT_EQ(f.LastBox(), f.page->GetTextById(1128));
    // Ten seconds are asked for after the command of each of the two ticked channels, 20000 ms
    // together. The polls of the busy logger may add to that, hence the lower bound.
    EXPECT_GE(f.pauses.load(), 2 * 10000);
    // A run pauses the command object and has to resume it as often. A depth left above zero would
    // outlast the dialog, so the tests check it after success, stop and failure alike.
    EXPECT_EQ(f.rig.Command()->PauseDepth(), 0);
    EXPECT_TRUE(f.controls->IsEnabled(IDC_LUMP_EXECUTE));
    EXPECT_FALSE(f.controls->IsEnabled(IDC_LUMP_STOP));
    // Giving the controls back after a run must not simply enable them all.
    EXPECT_FALSE(f.controls->IsEnabled(LumpCheckBoxId(2)));  // still the voltage channel's
}

TEST(BridgeBalance, StopEndsTheRunAfterTheChannelBeingBalanced) {
    LumpFixture f;
    f.Tick({0, 1, 3});
    f.release = false;  // the first channel's wait holds until the test lets it go
    f.page->OnCommand(IDC_LUMP_EXECUTE);
    // Stop is pressed only once the progress is shown, which means the worker has reached the
    // first channel and is held in its wait. Pressed earlier, it could end the run before the
    // first command; with the gate open, channel 2 might already be sent.
    ASSERT_TRUE(f.posts.PumpUntil(*f.page, [&] { return f.page->m_bProgressShown; }));
    EXPECT_EQ(f.page->m_progressText.rfind(L"CH1-1: ", 0), 0u);
    // The range is the number of ticked boxes, here 0, 1 and 3, not the number of channels listed.
    EXPECT_EQ(f.page->m_nProgressRange, 3);
    f.page->OnCommand(IDC_LUMP_STOP);
    EXPECT_EQ(f.page->m_progressText, f.page->GetTextById(1679));
    ASSERT_TRUE(f.RunToEnd());
    // The first channel's command went out before Stop and is not taken back; boxes 1 and 3, which
    // are CH2 and CH4, are not reached.
    EXPECT_EQ(f.Count(":AMP:CH1:ABAL SET"), 1);
    EXPECT_EQ(f.Count(":AMP:CH2:ABAL SET") + f.Count(":AMP:CH4:ABAL SET"), 0);
    EXPECT_EQ(f.LastBox(), f.page->GetTextById(1130));
    EXPECT_EQ(f.rig.Command()->PauseDepth(), 0);
}

TEST(BridgeBalance, ResetSendsOffWithoutWaitingAndNothingTickedFails) {
    LumpFixture f;
    // This run must end with the failure text 1129 and still leave the command object resumed.
    f.page->OnCommand(IDC_LUMP_EXECUTE);  // nothing ticked
    ASSERT_TRUE(f.RunToEnd());
    EXPECT_EQ(f.LastBox(), f.page->GetTextById(1129));
    EXPECT_EQ(f.rig.Command()->PauseDepth(), 0);

    f.Tick({0, 4});
    f.page->OnCommand(IDC_LUMP_RESET);
    ASSERT_TRUE(f.RunToEnd());
    EXPECT_EQ(f.Count(":AMP:CH1:ABAL RES"), 1);
    EXPECT_EQ(f.Count(":AMP:CH11:ABAL RES"), 1);
    // pauses adds up from the fixture's start, so zero covers both the run with nothing ticked and
    // the reset: neither waits.
    EXPECT_EQ(f.pauses.load(), 0);
    EXPECT_EQ(f.LastBox(), f.page->GetTextById(1128));
}

TEST(BridgeBalance, TicksAreRememberedForTheNextOpening) {
    LumpFixture f;
    f.Tick({1, 6});
    f.Close();
    // Open makes fresh controls, so the ticks found now can only come from what the page kept
    // outside them when it closed.
    f.Open();
    EXPECT_TRUE(f.Checked(1) && f.Checked(6));
    EXPECT_FALSE(f.Checked(0));
    EXPECT_FALSE(f.Checked(2));  // remembered as ticked, shown off: its channel takes no balance
    // Closing with these boxes off replaces the remembered ticks 1 and 6, so they do not carry
    // over into a later opening.
    f.page->OnCommand(IDC_LUMP_ALL_OFF);
    f.Close();
}

// The TEDS page of channel 2 of the first module.
struct TedsFixture {
    // Unit 0 and channel 1 are counted from zero, which gives CH2 in the commands and CHU1-2 on
    // the page. The last call drops the lines sent while opening, so the tests can compare
    // complete lists of what a button sends.
    TedsFixture() {
        AddTemplateControls(controls, TedsPageTemplate());
        controls.AddControl(0, ControlKind::Static);
        page = std::make_unique<CDlgTedsMenu>(&rig.host, 0, 1, 0, &controls, &rig.rig.hub);
        page->m_pause = [this](int ms) { pauses += ms; };
        page->OnInitDialog();
        rig.Lines();
    }
    std::wstring LastBox() {
        const auto boxes = rig.rig.platform->Boxes();
        return boxes.empty() ? std::wstring() : boxes.back();
    }
    // The cached flag of the page's channel: 1 while it holds TEDS data, 0 when it does not.
    int Flag() { return rig.Settings()->GetChannelFlag(page->FlatChannel()); }
    PageRig rig{SimModel::Kelmar, 4, {}, false};
    CMemoryDialogControls controls;
    std::unique_ptr<CDlgTedsMenu> page;
    int pauses = 0;
};

TEST(TedsPage, GetAndCancelFollowTheLoggersFlag) {
    TedsFixture f;
    EXPECT_EQ(f.controls.GetText(IDC_TEDS_CHANNEL), L"CHU1-2");
    EXPECT_EQ(f.controls.GetText(IDC_TEDS_UNIT), L"V");
    EXPECT_TRUE(f.controls.IsEnabled(IDC_TEDS_GET));
    EXPECT_FALSE(f.controls.IsEnabled(IDC_TEDS_CANCEL));

    // The work is done when OnCommand returns, so nothing is pumped here. After the set command
    // the page asks the logger for its state, and that query is part of the expected list.
    f.page->OnCommand(IDC_TEDS_GET);
    EXPECT_EQ(f.rig.Lines(), (std::vector<std::string>{":AMP:CH2:TEDS SET", ":AMP:CH2:TEDS?"}));
    EXPECT_EQ(f.Flag(), 1);
    EXPECT_EQ(f.LastBox(), f.page->GetTextById(1128));
    EXPECT_FALSE(f.controls.IsEnabled(IDC_TEDS_GET));
    EXPECT_TRUE(f.controls.IsEnabled(IDC_TEDS_CANCEL));

    f.page->OnCommand(IDC_TEDS_CANCEL);
    EXPECT_EQ(f.rig.Lines(), (std::vector<std::string>{":AMP:CH2:TEDS RES", ":AMP:CH2:TEDS?"}));
    EXPECT_EQ(f.Flag(), 0);
    // The total over Get and Cancel together, as the counter is not cleared between them.
    EXPECT_EQ(f.pauses, 1000);
    EXPECT_EQ(f.LastBox(), f.page->GetTextById(1128));
    EXPECT_TRUE(f.controls.IsEnabled(IDC_TEDS_GET));
}

// The "..." buttons open the logger's drive browser in its TEDS forms; a cancelled choice leaves
// the path empty.
TEST(TedsPage, TheFileButtonsChooseTheLoggersFilesInItsDriveBrowser) {
    TedsFixture f;
    // Without its own browse function the page turns to the host, which answers with browsedPath
    // and records the form asked for.
    f.page->m_browse = nullptr;
    f.rig.host.browsedPath = L"\\SD1\\PROBE.CSV";
    f.page->OnCommand(IDC_TEDS_SAVE_BROWSE);
    EXPECT_EQ(f.controls.GetText(IDC_TEDS_SAVE_PATH), L"\\SD1\\PROBE.CSV");
    f.page->OnCommand(IDC_TEDS_LOAD_BROWSE);
    EXPECT_EQ(f.controls.GetText(IDC_TEDS_LOAD_PATH), L"\\SD1\\PROBE.CSV");
    EXPECT_EQ(
        f.rig.host.browses,
        (std::vector<std::pair<int, int>>{{0, IPageHost::kBrowseTedsSave}, {0, IPageHost::kBrowseTedsLoad}}));
    // An empty path stands for the cancelled choice. The box still holds the path chosen before,
    // so the check below shows that it is cleared and not merely left alone.
    f.rig.host.browsedPath.clear();
    f.page->OnCommand(IDC_TEDS_LOAD_BROWSE);
    EXPECT_EQ(f.controls.GetText(IDC_TEDS_LOAD_PATH), L"");
    EXPECT_TRUE(f.rig.Lines().empty()) << "choosing sends nothing";
}

TEST(TedsPage, SavedFileLoadsBackAndADamagedOrMissingFileIsRefused) {
    TedsFixture f;
    f.controls.SetText(IDC_TEDS_SAVE_PATH, L"\\SD1\\PROBE.CSV");
    f.page->OnCommand(IDC_TEDS_SAVE);
    EXPECT_EQ(f.rig.Lines().front(), ":AMP:CH2:TEDS SAVE,\"\\SD1\\PROBE.CSV\"");
    EXPECT_EQ(f.LastBox(), f.page->GetTextById(1128));

    struct Case {
        const char* name;
        std::wstring path;
        bool taken;
    };
    f.rig.logger->Logger()->AddFile("\\SD1\\BROKEN.CSV", "not teds data");
    const std::vector<Case> cases = {
        {"the file saved", L"\\SD1\\PROBE.CSV", true},
        {"damaged", L"\\SD1\\BROKEN.CSV", false},
        {"missing", L"\\SD1\\NONE.CSV", false},
    };
    for (const Case& c : cases) {
        // Both the logger's state and the cached flag go back to off for every case. The first
        // case leaves them on, and without this the flag would still read 1 in the two cases that
        // must be refused.
        f.rig.logger->Logger()->SetValue(":AMP:CH2:TEDS", "OFF");
        f.rig.Settings()->ChannelFlagRef(f.page->FlatChannel()) = 0;
        f.controls.SetText(IDC_TEDS_LOAD_PATH, c.path);
        f.page->OnCommand(IDC_TEDS_LOAD);
        EXPECT_EQ(f.LastBox(), f.page->GetTextById(c.taken ? 1128 : 1129)) << c.name;
        EXPECT_EQ(f.Flag(), c.taken ? 1 : 0) << c.name;
    }
}

TEST(MatrixButton, GaugeAndSensorGridsStoreTheChosenBridge) {
    PageRig rig(SimModel::Kelmar, 4, {}, false);
    CSettingParam* s = rig.Settings();
    s->SetInputTypeAt(0, 0, 15);  // CH1 a strain gauge
    s->SetInputTypeAt(0, 1, 16);  // CH2 a strain sensor
    struct Case {
        const char* name;
        // The button is counted along the rows from zero: button 5 of a 3 by 3 grid is the second
        // row, third column, that is Half with 5 wires. The stored wiring code is one less than
        // the number of wires, so 5 wires are stored as 4 and 6 wires as 5.
        int flat, rows, columns, button;
        int type, wiring;  // stored (0: nothing stored, the dialog stays)
        std::vector<std::wstring> texts;
    };
    auto t = [&](int id) { return GetTextById(&rig.rig.hub, id); };
    const std::vector<Case> cases = {
        {"gauge Half 5Wire",
         0,
         3,
         3,
         5,
         2,
         4,
         {t(1053), t(1054), t(1055), t(1054), t(1055), t(1056), t(1055), t(1057), L""}},
        {"gauge Full, third button", 0, 3, 3, 8, 0, 0, {}},
        {"sensor 6Wire", 1, 1, 2, 1, 3, 5, {t(1055), t(1057)}},
    };
    for (const Case& c : cases) {
        // Cleared for each case because the first two share channel 0. The second case stores
        // nothing, and the 2 and 4 of the first would otherwise still be there.
        stSensorSetting& sensor = *s->GetSensorRecord(c.flat);
        sensor.bridgeType = 0;
        sensor.wireCount = 0;
        CDcbMatrixButton contents(c.rows, c.columns, c.flat, s);
        CMemoryDialogControls controls;
        AddTemplateControls(controls, MatrixButtonTemplate());
        controls.AddControl(0, ControlKind::Static);
        CDlgMatrixButton dialog(&rig.host, &controls, &rig.rig.hub);
        // The contents must be set before OnInitDialog, which creates the buttons from their rows
        // and columns and fills m_buttons.
        dialog.m_pContents = &contents;
        dialog.OnInitDialog();
        EXPECT_EQ(static_cast<int>(contents.m_buttons.size()), c.rows * c.columns) << c.name;
        EXPECT_EQ(contents.m_buttons.front(), IDC_MATRIX_BUTTON_0) << c.name;
        if (!c.texts.empty()) {
            std::vector<std::wstring> texts;
            // m_created holds other controls besides the buttons; only the buttons' texts are
            // compared, in the order they were made.
            for (const stMatrixControl& m : dialog.m_created)
                if (m.button) texts.push_back(m.text);
            EXPECT_EQ(texts, c.texts) << c.name;
        }
        dialog.OnCommand(IDC_MATRIX_BUTTON_0 + c.button);
        EXPECT_EQ(sensor.bridgeType, c.type) << c.name;
        EXPECT_EQ(sensor.wireCount, c.wiring) << c.name;
        // A stored choice closes the dialog with the cancel id, and 0 means it is still open. A
        // caller therefore learns of a choice from the sensor record and not from the dialog's
        // result. The third Full button has no text and does nothing.
        EXPECT_EQ(dialog.EndResult(), c.type ? kPageIdCancel : 0) << c.name;
    }
}

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

// The bridge settings page of channel 1 of a strain-bridge first module.
struct DcbFixture {
    // The default is a gauge input on a quarter bridge with three wires (wiring code 2), a
    // connection that can be balanced and shunt-calibrated. The record is filled before the page
    // is made, and the lines of the opening are dropped at the end.
    explicit DcbFixture(int input = 15, int bridge = 1, int wiring = 2) {
        CSettingParam* s = rig.Settings();
        s->GetRecord()->units[0].type = 8;
        s->SetInputTypeAt(0, 0, input);
        s->GetSensorRecord(0)->bridgeType = bridge;
        s->GetSensorRecord(0)->wireCount = wiring;
        AddTemplateControls(controls, BridgeSettingsPageTemplate());
        controls.AddControl(0, ControlKind::Static);
        page = std::make_unique<CDlgDcbMenu>(&rig.host, 0, 0, 0, &strainChanged, &controls, &rig.rig.hub);
        page->SetWindow(&posts);
        page->m_pause = [this](int ms) { pauses += ms; };
        page->OnInitDialog();
        rig.Lines();
    }
    bool RunToEnd() {
        return posts.PumpUntil(*page, [&] { return !page->IsRunning(); });
    }
    int Count(const std::string& line) {
        int n = 0;
        for (const std::string& l : rig.logger->Script().Received()) n += l == line;
        return n;
    }
    std::wstring LastBox() {
        const auto boxes = rig.rig.platform->Boxes();
        return boxes.empty() ? std::wstring() : boxes.back();
    }
    PageRig rig;
    // The opener's flag: the page gets its address and sets it when the strain unit really
    // changes, so it has to outlive the page.
    int strainChanged = 0;
    CMemoryDialogControls controls;
    CQueuedPageWindow posts;
    std::unique_ptr<CDlgDcbMenu> page;
    std::atomic<int> pauses{0};
};

// Wiring codes are one less than the number of wires. A quarter bridge on two wires and a full
// bridge on four have no shunt calibration; the quarter bridge on three or four wires and the half
// bridge on five have it.
TEST(BridgeSettings, ShuntButtonsFollowTheBridgeAndWiring) {
    struct Case {
        int bridge, wiring;
        bool shunt;
    };
    for (const Case& c :
         {Case{1, 1, false}, Case{1, 2, true}, Case{1, 3, true}, Case{2, 4, true}, Case{3, 3, false}}) {
        DcbFixture f(15, c.bridge, c.wiring);
        EXPECT_EQ(f.controls.IsEnabled(IDC_DCB_SHCAL_EXECUTE), c.shunt) << c.bridge << "/" << c.wiring;
        EXPECT_EQ(f.controls.IsEnabled(IDC_DCB_SHCAL_RESET), c.shunt) << c.bridge << "/" << c.wiring;
    }
}

TEST(BridgeSettings, AutoBalanceRunsOnTheWorkerAndAPlainInputFailsWithoutACommand) {
    DcbFixture f;
    f.rig.logger->Logger()->QueueConditions({0x4000});  // busy once
    f.page->OnCommand(IDC_DCB_ABAL_EXECUTE);
    EXPECT_TRUE(f.page->m_bProgressShown);
    EXPECT_EQ(f.page->m_progressText, f.page->GetTextById(1175));
    EXPECT_FALSE(f.controls.IsEnabled(kPageIdOk));
    ASSERT_TRUE(f.RunToEnd());
    EXPECT_EQ(f.Count(":AMP:CH1:ABAL SET"), 1);
    EXPECT_EQ(f.LastBox(), f.page->GetTextById(1128));
    EXPECT_FALSE(f.page->m_bProgressShown);
    EXPECT_EQ(f.rig.Command()->PauseDepth(), 0);
    EXPECT_TRUE(f.controls.IsEnabled(kPageIdOk));

    // Input 3 is a plain voltage. The run starts and fails before its command is sent, and it must
    // still resume what it paused.
    DcbFixture dc(3);
    dc.page->OnCommand(IDC_DCB_ABAL_EXECUTE);
    ASSERT_TRUE(dc.RunToEnd());
    EXPECT_EQ(dc.Count(":AMP:CH1:ABAL SET"), 0);
    EXPECT_EQ(dc.LastBox(), dc.page->GetTextById(1176));
    EXPECT_EQ(dc.rig.Command()->PauseDepth(), 0);
}

TEST(BridgeSettings, ABusyLoggerIsGivenUpAfterItsPollsAndStopEndsTheWaitAtOnce) {
    DcbFixture f;
    f.rig.logger->Logger()->SetConditionBits(0x4000);  // busy for good
    f.page->OnCommand(IDC_DCB_ABAL_EXECUTE);
    ASSERT_TRUE(f.RunToEnd());
    EXPECT_EQ(f.LastBox(), f.page->GetTextById(1176));
    // The whole wait in milliseconds: 10000 after the command, then 100 polls with 1000 between
    // them, 110000 in all. The sum is exact, so a changed number of polls fails here.
    EXPECT_EQ(f.pauses.load(), 10000 + 100 * 1000);
    EXPECT_GE(f.Count(":MEAS:OUTP:CLR?"), 100);

    // Stop during the wait: it ends at the next poll.
    DcbFixture g;
    g.rig.logger->Logger()->SetConditionBits(0x4000);
    std::atomic<bool> release{false};
    // This pause counts nothing and holds the worker until release is set. It refers to a local
    // variable, so the run has to end before the test does, which RunToEnd below sees to.
    g.page->m_pause = [&](int) { WaitFor([&] { return release.load(); }); };
    g.page->OnCommand(IDC_DCB_ABAL_EXECUTE);
    // Stop comes before release, so the worker finds the request as soon as its first wait
    // returns, although the logger would stay busy for all the polls.
    g.page->OnCommand(IDC_LUMP_STOP);
    release = true;
    ASSERT_TRUE(g.RunToEnd());
    EXPECT_EQ(g.LastBox(), g.page->GetTextById(1130));
    EXPECT_EQ(g.rig.Command()->PauseDepth(), 0);
}

TEST(BridgeSettings, ShuntCalibrationWaitsForItsStateAndTheStrainUnitFlagsTheOpener) {
    DcbFixture f(15, 1, 3);
    f.page->OnCommand(IDC_DCB_SHCAL_EXECUTE);
    EXPECT_EQ(f.page->m_progressText, f.page->GetTextById(1177));
    ASSERT_TRUE(f.RunToEnd());
    EXPECT_EQ(f.Count(":AMP:CH1:SHCAL SET"), 1);
    EXPECT_GE(f.Count(":AMP:CH1:SHCAL?"), 1);
    // One calibration asks for 20000 ms altogether when the logger reports it finished at the
    // first query.
    EXPECT_EQ(f.pauses.load(), 20000);
    EXPECT_EQ(f.LastBox(), f.page->GetTextById(1128));

    // Unlike Execute, Reset has sent its command when OnCommand returns, so the count needs no
    // pumping.
    f.page->OnCommand(IDC_DCB_SHCAL_RESET);
    EXPECT_EQ(f.Count(":AMP:CH1:SHCAL RES"), 1);

    // The unit in use: sent, the opener not told; the other one: both.
    const int held = f.rig.Settings()->GetRecord()->strainUnit;
    // Item 0 is UE and item 1 is MVPV, and a held value of 1 means UE. If the settings hold 1,
    // item 0 is the unit in use and item 1 the new one, which sends MVPV and sets the flag;
    // otherwise the two change places.
    f.controls.SetComboSelection(IDC_DCB_STRAIN_UNIT, held == 1 ? 0 : 1);
    f.page->OnCommand(IDC_DCB_STRAIN_UNIT);
    EXPECT_EQ(f.strainChanged, 0);
    f.controls.SetComboSelection(IDC_DCB_STRAIN_UNIT, held == 1 ? 1 : 0);
    f.page->OnCommand(IDC_DCB_STRAIN_UNIT);
    EXPECT_EQ(f.strainChanged, 1);
    EXPECT_EQ(f.Count(held == 1 ? ":OPT:STRUNIT MVPV" : ":OPT:STRUNIT UE"), 1);
}

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

// Bit n of the pattern is switch n + 1. 127 is all seven on, 31 is switches 1 to 5, and 26 (2 + 8
// + 16) is switches 2, 4 and 5. On a quarter bridge with two wires the low 120 ohms adds 96,
// switches 6 and 7, to the 31 of 350 ohms.
TEST(BridgeInput, DipSwitchesFollowTheConnection) {
    struct Case {
        int input, bridge, wiring;
        double ohms;
        int pattern;
    };
    const Case cases[] = {
        {15, 1, 1, 120, 127},  // quarter 2-wire, low: 1-7
        {15, 1, 1, 350, 31},   // 1-5
        {15, 1, 3, 120, 115},
        {15, 2, 2, 350, 26},
        {15, 2, 4, 120, 110},
        {15, 3, 3, 120, 120},
        {15, 3, 3, 1000, 120},  // full 4-wire whatever the resistance
        {15, 3, 4, 350, 0},     // full 5-wire: all off
        {16, 1, 5, 350, 108},   // a sensor counts the wiring only
        {3, 0, 0, 0, 120},
        {17, 2, 2, 0, 120},
        {15, 2, 1, 120, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DipSwitchPattern(c.input, c.bridge, c.wiring, c.ohms), c.pattern)
            << c.input << "/" << c.bridge << "/" << c.wiring << "/" << c.ohms;
}

// The bridge input page of channel 1 of a strain-bridge first module of a Kelmar.
struct InputFixture {
    // Only fills the settings; Open makes the page. A test can therefore still change the unit
    // type, the TEDS flag or the runner's answers before the page reads them.
    InputFixture(int input, int bridge, int wiring, double ohms, int power = 1, int voltage = 3) {
        CSettingParam* s = rig.Settings();
        s->GetRecord()->units[0].type = 8;
        s->SetInputTypeAt(0, 0, input);
        stSensorSetting& sensor = *s->GetSensorRecord(0);
        sensor.bridgeType = bridge;
        sensor.wireCount = wiring;
        sensor.gageResistance = ohms;
        sensor.bridgePower = power;
        sensor.bridgeVoltage = voltage;
        AddTemplateControls(controls, BridgeInputPageTemplate());
        controls.AddControl(0, ControlKind::Static);
    }
    // Returns false when the factory makes no page for the input. The lines are dropped before
    // OnInitDialog and not after it, so whatever the opening itself sends is still there for the
    // test's first look.
    bool Open() {
        page = CreateDcbInputPage(&rig.host, 0, 0, 0, &controls, &rig.rig.hub);
        if (!page) return false;
        rig.Lines();
        page->OnInitDialog();
        return true;
    }
    stSensorSetting& Sensor() { return *rig.Settings()->GetSensorRecord(0); }
    // The channel's set commands without their prefix of nine characters: ":AMP:CH1:GAGER 120"
    // becomes "GAGER 120". Queries and other channels are left out, and a second call sees only
    // what was sent since the first.
    std::vector<std::string> Sets() {
        std::vector<std::string> sets;
        for (const std::string& l : rig.Lines())
            if (l.back() != '?' && l.rfind(":AMP:CH1:", 0) == 0) sets.push_back(l.substr(9));
        return sets;
    }
    PageRig rig{SimModel::Kelmar, 4, {}, false};
    CMemoryDialogControls controls;
    std::unique_ptr<CDlgDcbInput> page;
};

TEST(BridgeInput, TheFactoryPicksThePageByInputType) {
    struct Case {
        int input;
        const std::type_info* page;
    };
    const Case cases[] = {{3, &typeid(CDlgDcbInputDc)},
                          {17, &typeid(CDlgDcbInputDc)},
                          {15, &typeid(CDlgDcbInputGage)},
                          {16, &typeid(CDlgDcbInputSensor)},
                          {1, nullptr}};
    for (const Case& c : cases) {
        InputFixture f(c.input, 1, 1, 120);
        ASSERT_EQ(f.Open(), c.page != nullptr) << c.input;
        if (!c.page) continue;
        // typeid of a reference to a polymorphic object names the class that was really made, not
        // the base class of the pointer.
        const CDlgDcbInput& made = *f.page;
        EXPECT_EQ(typeid(made), *c.page) << c.input;
    }
    InputFixture v(15, 1, 1, 120);
    // A gauge input gets a page on a strain-bridge unit, so here the unit's type alone turns the
    // factory away.
    v.rig.Settings()->GetRecord()->units[0].type = 1;  // not a strain-bridge unit
    EXPECT_FALSE(v.Open());
}

TEST(BridgeInput, AHalfBridgeOnFourWiresOffersOnlyVoltAndWritesItAtOnce) {
    InputFixture f(15, 2, 3, 350, 2);
    ASSERT_TRUE(f.Open());
    EXPECT_EQ(f.controls.GetComboCount(IDC_DCBIN_POWER), 1);
    // The record held 2, which this connection does not offer, so opening the page alone has
    // already changed it to 1.
    EXPECT_EQ(f.Sensor().bridgePower, 1);
    EXPECT_EQ(f.page->m_switchOn, (std::array<bool, 7>{false, true, false, true, false, false, false}));
}

TEST(BridgeInput, ResistanceAndVoltageKeepEachOtherInBounds) {
    // 120 ohms on a quarter bridge at 10 V: the resistance only is sent, the level drops to 2.5 V.
    InputFixture f(15, 1, 1, 350, 1, 5);
    ASSERT_TRUE(f.Open());
    f.controls.SetComboSelection(IDC_DCBIN_RESIST_CHOICE, 0);
    f.page->OnCommand(IDC_DCBIN_RESIST_CHOICE);
    // The lower voltage is stored without a BVOLT command. As the lines of the opening are still
    // included, this also shows that opening the page wrote nothing to the channel.
    EXPECT_EQ(f.Sets(), (std::vector<std::string>{"GAGER 120"}));
    EXPECT_EQ(f.Sensor().bridgeVoltage, 3);
    EXPECT_TRUE(f.page->m_switchOn[6]);  // low: all seven on

    // 10 V on a quarter bridge of 120 ohms: 10 V, then 350 ohms.
    InputFixture g(15, 1, 1, 120, 1, 3);
    ASSERT_TRUE(g.Open());
    g.controls.SetComboSelection(IDC_DCBIN_VOLTAGE, 4);
    g.page->OnCommand(IDC_DCBIN_VOLTAGE);
    // The order counts here: the voltage first, then the resistance it requires.
    EXPECT_EQ(g.Sets(), (std::vector<std::string>{"BVOLT 10V", "GAGER 350"}));
    EXPECT_EQ(g.Sensor().gageResistance, 350.0);

    // The excitation current of a 350-ohm bridge at 2.5 V.
    InputFixture h(15, 3, 3, 350, 2, 3);
    ASSERT_TRUE(h.Open());
    // 2.5 V over 350 ohms is 0.0071428 A, shown in milliamperes with two decimals.
    EXPECT_EQ(h.controls.GetText(IDC_DCBIN_CURRENT), L"7.14 mA");
    EXPECT_TRUE(h.controls.IsShown(IDC_DCBIN_CURRENT));
}

TEST(BridgeInput, ATypedResistanceOutsideItsRangeIsNotSentAndOneStoredOtherwiseTurnsRed) {
    InputFixture f(15, 3, 3, 350, 1, 3);
    ASSERT_TRUE(f.Open());
    EXPECT_EQ(f.controls.GetText(IDC_DCBIN_RESIST_RANGE), L"(114 to 10000)");
    f.controls.SetText(IDC_DCBIN_RESIST_EDIT, L"20000");
    f.page->OnCommand(IDC_DCBIN_RESIST_EDIT);
    EXPECT_TRUE(f.page->m_bResistError);
    EXPECT_TRUE(f.Sets().empty());
    f.controls.SetText(IDC_DCBIN_RESIST_EDIT, L"1000");
    f.page->OnCommand(IDC_DCBIN_RESIST_EDIT);
    EXPECT_FALSE(f.page->m_bResistError);
    EXPECT_EQ(f.Sets(), (std::vector<std::string>{"GAGER 1000"}));
    f.controls.SetText(IDC_DCBIN_RESIST_EDIT, L"350.5");  // the logger keeps whole ohms
    f.page->OnCommand(IDC_DCBIN_RESIST_EDIT);
    // 350.5 lies within 114 to 10000, so the range is not what marks it: the value the logger
    // keeps differs from the one typed.
    EXPECT_TRUE(f.page->m_bResistError);
}

TEST(BridgeInput, TheMatrixChoiceIsSentAndShown) {
    InputFixture f(15, 1, 1, 350);
    // Plays the user's click while the dialog runs, so it must be registered before the Setting
    // button is pressed. Button 5 stores type 2 and wiring code 4.
    f.rig.runner.actions[IDD_MATRIX_BUTTON] = [](CDlgCommonMenu& dialog) {
        dialog.OnCommand(IDC_MATRIX_BUTTON_0 + 5);  // Half, 5Wire
    };
    ASSERT_TRUE(f.Open());
    f.page->OnCommand(IDC_DCBIN_SETTING);
    const auto sets = f.Sets();
    ASSERT_GE(sets.size(), 2u);
    EXPECT_EQ(sets[0], "BTYPE HALF");
    EXPECT_EQ(sets[1], "WIRE 5");
    EXPECT_EQ(f.controls.GetText(IDC_DCBIN_LINE1), GetTextById(&f.rig.rig.hub, 1049));
    // Switches 2, 3 and 4, the pattern 14 (2 + 4 + 8). At 120 ohms the same connection gives 110,
    // which is 14 + 96.
    EXPECT_EQ(f.page->m_switchOn, (std::array<bool, 7>{false, true, true, true, false, false, false}));
}

TEST(BridgeInput, ASensorWithTedsDataCannotCalibrateAndTheTedsPageRereadsTheChannel) {
    InputFixture f(16, 3, 3, 350);
    // The flag must be set before Open, so that the page starts with its calibration locked. The
    // runner's action then drops the data from inside the TEDS page, and the page has to notice on
    // its return.
    f.rig.Settings()->ChannelFlagRef(0) = 1;
    f.rig.runner.actions[IDD_TEDS_MENU] = [](CDlgCommonMenu& teds) { teds.OnCommand(IDC_TEDS_CANCEL); };
    ASSERT_TRUE(f.Open());
    EXPECT_FALSE(f.controls.IsEnabled(IDC_DCBIN_CALC));
    EXPECT_TRUE(f.controls.IsShown(IDC_DCBIN_TEDS));
    f.page->OnCommand(IDC_DCBIN_TEDS);
    const auto lines = f.rig.Lines();
    auto sent = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(sent(":AMP:CH1:TEDS RES"));
    EXPECT_TRUE(sent(":SPAN:CH1:VAL?") || sent(":SPAN:CH1:SET?"));
    EXPECT_TRUE(f.controls.IsEnabled(IDC_DCBIN_CALC));  // the data was dropped
}

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

// The amp page reaches the strain-bridge pages: its Other header opens the balance of all units,
// a strain row's Other button the channel's bridge settings.
TEST(BridgePagesFromTheAmpPage, OtherOpensTheBalanceAndTheBridgeSettings) {
    PageRig rig(SimModel::Kelmar, 4, {}, false);
    CSettingParam* s = rig.Settings();
    s->GetRecord()->units[0].type = 8;
    s->SetInputTypeAt(0, 0, 15);
    CMemoryDialogControls controls;
    AddTemplateControls(controls, AmpPageTemplate(IDD_AMP_MENU_BRIDGE));
    controls.AddControl(0, ControlKind::Static);
    auto amp = CreateAmpPage(4, &rig.host, 0, &controls, &rig.rig.hub);
    ASSERT_NE(amp, nullptr);
    amp->OnInitDialog();
    amp->OnOtherHeader();
    amp->OpenOtherDialog(0, 0);
    // The dialogs are recorded in the order they ran, the header's first. No action is registered
    // for either, so the runner returns without pressing anything in them.
    EXPECT_EQ(rig.runner.runs, (std::vector<int>{IDD_DCB_LUMP_MENU, IDD_DCB_MENU}));
}

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

// The alarm tab of the module window over a Kelmar's units: an analog module, its logic/pulse
// unit in each mode.
struct AlarmLevelFixture {
    // unit -1: the logic/pulse unit, in the mode given.
    explicit AlarmLevelFixture(int unit, int lpKind = 0) {
        // Runs only for unit -1. It looks for the first unit of type 4 and puts it in the given
        // mode; assigning unit makes the condition false and ends the loop.
        for (size_t u = 0; unit < 0 && u < rig.Settings()->GetRecord()->units.size(); ++u) {
            stUnitSetting& record = rig.Settings()->GetRecord()->units[u];
            if (record.type != 4) continue;
            record.lpKind = lpKind;
            unit = static_cast<int>(u);
        }
        AddTemplateControls(controls, ModuleWindowTemplate());
        controls.AddControl(0, ControlKind::Static);
        window = std::make_unique<CDlgTabAmpMenu>(&rig.host, unit, &controls, &rig.rig.hub, 3);
        // The runner must be set before OnInitDialog, as the window's child page gets its controls
        // from it.
        window->SetRunner(&rig.runner);
        window->OnInitDialog();
        // Null if the window shows some other page, which is why the tests assert page before they
        // use pageControls. The child has controls of its own, separate from the window's.
        page = dynamic_cast<CDlgAlarmLevelMenu*>(window->ChildPage());
        if (page) pageControls = rig.runner.children[page].get();
        rig.Lines();
    }
    PageRig rig{SimModel::Kelmar, 4, [](CSimLogger& l) { l.SetValue(":INFO:TYP", "\"V,LP\""); }, false};
    CMemoryDialogControls controls;
    std::unique_ptr<CDlgTabAmpMenu> window;
    CDlgAlarmLevelMenu* page = nullptr;
    CMemoryDialogControls* pageControls = nullptr;
};

TEST(AlarmLevelPage, TheAlarmTabShowsAnAnalogModulesRowsAndWritesAFunction) {
    AlarmLevelFixture f(0);
    ASSERT_NE(f.page, nullptr);
    CMemoryDialogControls& c = *f.pageControls;
    EXPECT_EQ(f.page->m_nVisibleRows, 10);
    EXPECT_FALSE(c.IsEnabled(IDC_ALEVEL_SCROLL));  // ten channels: nothing to scroll
    EXPECT_EQ(c.GetComboCount(1487), 5);           // OFF, HI, LO, WIND,IN, WIND,OUT
    EXPECT_EQ(c.GetComboCount(1360), 10);          // the Kelmar's outputs 1 to 10
    EXPECT_TRUE(c.IsShown(1535));
    c.SetComboSelection(1487, 1);  // HI
    f.page->OnCommand(1487);
    const auto lines = f.rig.Lines();
    EXPECT_NE(std::find_if(lines.begin(),
                           lines.end(),
                           [](const std::string& l) { return l.rfind(":ALARM:CH1:VAL HI", 0) == 0; }),
              lines.end());
    EXPECT_FALSE(c.GetText(1467).empty());  // HI: the level in Upper only
    EXPECT_TRUE(c.GetText(1223).empty());
    // The list starts at output 1, so item 2 is output 3. The ids of the rows do not follow one
    // another: row 1's output is 1360 and row 2's is 1421.
    c.SetComboSelection(1421, 2);  // row 2's output: 3
    f.page->OnCommand(1421);
    EXPECT_EQ(f.rig.Lines(), (std::vector<std::string>{":ALARM:CH2:OUTP 3"}));
}

TEST(AlarmLevelPage, ARowsSettingButtonOpensTheLevelEntryInAlarmMode) {
    AlarmLevelFixture f(0);
    ASSERT_NE(f.page, nullptr);
    int kind = -1, channel = -1;
    // Reads the fields while the dialog exists, then cancels it. The cast relies on this action
    // being registered for the level entry's id alone. Both values start at -1, so a dialog that
    // did not run cannot pass.
    f.rig.runner.actions[IDD_TRIG_LEVEL_SET] = [&](CDlgCommonMenu& dialog) {
        kind = static_cast<CDlgTrigLevelSetMenu&>(dialog).m_nKind;
        channel = static_cast<CDlgTrigLevelSetMenu&>(dialog).m_nChannel;
        dialog.OnCommand(kPageIdCancel);
    };
    f.page->OnCommand(IDC_LEVEL_SET_0 + 2);
    ASSERT_FALSE(f.rig.runner.runs.empty());
    EXPECT_EQ(f.rig.runner.runs.back(), IDD_TRIG_LEVEL_SET);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(channel, 2);
}

TEST(AlarmLevelPage, ALogicUnitHasNoLevelsAndAnUnitThatIsOffNoRows) {
    AlarmLevelFixture logic(-1, 2);
    ASSERT_NE(logic.page, nullptr);
    CMemoryDialogControls& c = *logic.pageControls;
    EXPECT_EQ(c.GetComboCount(1487), 3);  // OFF, HI, LO
    for (int id : {1535, 1537, 1523, 1540, 1467, 1123, 1477}) EXPECT_FALSE(c.IsShown(id)) << id;

    // The page is still made for a unit that is off; it just has no rows, and its headers are
    // hidden too.
    AlarmLevelFixture off(-1, 1);
    ASSERT_NE(off.page, nullptr);
    EXPECT_EQ(off.page->m_nVisibleRows, 0);
    for (int id : {1509, IDC_AZERO_INPUT_LABEL, 1590, 1061})
        EXPECT_FALSE(off.pageControls->IsShown(id)) << id;
}

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

struct ZeroFixture {
    ZeroFixture(int modelId, const char* identity, int all, int input = 0) {
        rig = std::make_unique<PageRig>(
            SimModel::Kelmar, modelId, [&](CSimLogger& l) { l.SetIdentity(identity); }, false);
        // An input of 0 leaves channel 1 as the rig set it up.
        if (input) rig->Settings()->SetInputTypeAt(0, 0, input);
        AddTemplateControls(controls, AutoZeroPageTemplate());
        controls.AddControl(0, ControlKind::Static);
        allChannels = all;
    }
    template <class Page>
    Page& Open() {
        auto made =
            std::make_unique<Page>(&rig->host, allChannels, stChannelPos{0, 0, 0}, &controls, &rig->rig.hub);
        // The reference is taken before the pointer moves into page as its base class. It stays
        // valid for as long as the fixture keeps that page, so a second Open ends it.
        Page& ref = *made;
        page = std::move(made);
        page->OnInitDialog();
        rig->Lines();
        return ref;
    }
    std::wstring LastBox() {
        const auto boxes = rig->rig.platform->Boxes();
        return boxes.empty() ? std::wstring() : boxes.back();
    }
    std::unique_ptr<PageRig> rig;
    CMemoryDialogControls controls;
    std::unique_ptr<CDlgAutoZeroMenu> page;
    int allChannels = 0;
};

TEST(AutoZeroPage, ExecuteAndResetOneChannelAndAllChannelsSendNothing) {
    ZeroFixture f(4, "KX,Kelmar,K0005678,1.71", 0);
    auto& page = f.Open<CDlgAutoZeroMenu>();
    EXPECT_EQ(f.controls.GetText(IDC_AZERO_UNIT), L"V");
    EXPECT_EQ(f.controls.GetText(IDC_AZERO_CHANNEL), L"CHU1-1");
    EXPECT_FALSE(f.controls.IsShown(IDC_AZERO_RANGE));
    page.OnCommand(IDC_AZERO_EXECUTE);
    auto lines = f.rig->Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), ":AMP:CH1:AZERO SET");
    page.OnCommand(IDC_AZERO_RESET);
    lines = f.rig->Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), ":AMP:CH1:AZERO RES");

    ZeroFixture all(4, "KX,Kelmar,K0005678,1.71", 1);
    auto& everyChannel = all.Open<CDlgAutoZeroMenu>();
    EXPECT_EQ(all.controls.GetText(IDC_AZERO_CHANNEL), L"All");
    EXPECT_FALSE(all.controls.IsEnabled(IDC_AZERO_EXECUTE));
    // The command is sent although the button is disabled: the handler itself has to refuse it,
    // not only the control.
    everyChannel.OnCommand(IDC_AZERO_EXECUTE);
    EXPECT_TRUE(all.rig->Lines().empty());
}

TEST(AutoZeroPage, AnIstelRmsInputTakesATypedOffset) {
    ZeroFixture f(7, "KX,Istel,I0000001,1.00", 0, 4);
    auto& page = f.Open<CDlgAutoZeroMenuIstel>();
    EXPECT_TRUE(f.controls.IsShown(IDC_AZERO_LIMITS));
    EXPECT_EQ(f.controls.GetText(IDC_AZERO_LIMITS).rfind(L"(-", 0), 0u);
    f.controls.SetText(IDC_AZERO_OFFSET, L"1.5");
    page.OnCommand(IDC_AZERO_OFFSET);
    const auto lines = f.rig->Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), ":AMP:CH1:AZERO MAN 1.5");
}

TEST(AutoZeroPage, TheBurnoutCheckNamesTheBrokenSensors) {
    struct Case {
        int all;
        const char* answer;
        int textId;
        std::wstring list;
    };
    // For all channels the answer is a number with one bit per channel: 5 is 1 + 4, so channels 1
    // and 3 are broken. 256 is bit 8, past the eight channels, and counts as none broken. A single
    // channel answers ON or OFF.
    const Case cases[] = {
        {1, "5", 1809, L"CH1 CH3 "},
        {1, "0", 1810, L""},
        {1, "256", 1810, L""},  // bits above 7 are not channels
        {0, "ON", 1811, L"CH1"},
        {0, "OFF", 1812, L"CH1"},
    };
    for (const Case& c : cases) {
        ZeroFixture f(7, "KX,Istel,I0000001,1.00", c.all, 9);
        f.rig->logger->Logger()->SetValue(c.all ? ":OPT:BURN" : ":AMP:CH1:BURN", c.answer);
        auto& page = f.Open<CDlgTempMenuIstel>();
        page.OnCommand(IDC_AZERO_EXECUTE);
        const std::wstring text = page.GetTextById(c.textId);
        // The box holds the text with the channels filled in, so only the part before the "%s"
        // placeholder can be compared; a text without one is compared whole.
        EXPECT_NE(f.LastBox().find(text.substr(0, text.find(L"%s"))), std::wstring::npos) << c.answer;
        if (!c.list.empty()) {
            EXPECT_NE(f.LastBox().find(c.list), std::wstring::npos) << c.answer;
        }
    }
}

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

// A Bortz logger whose first module is made an AC or CO2 module in the cached settings.
struct BortzRowFixture {
    // The AC dialog (unit type 19) uses the auto zero page's controls and the CO2 dialog the
    // ambient-temperature page's. The tests make the dialogs themselves, so one fixture can serve
    // two in turn.
    explicit BortzRowFixture(int unitType, int input) {
        CSettingParam* s = rig.Settings();
        s->GetRecord()->units[0].type = unitType;
        s->SetInputTypeAt(0, 0, input);
        AddTemplateControls(controls, unitType == 19 ? AutoZeroPageTemplate() : ATempPageTemplate());
        controls.AddControl(0, ControlKind::Static);
    }
    std::vector<std::string> Sets() {
        std::vector<std::string> sets;
        for (const std::string& l : rig.Lines())
            if (l.back() != '?') sets.push_back(l);
        return sets;
    }
    PageRig rig{SimModel::Kelmar, 5, [](CSimLogger& l) { l.SetIdentity("KX,Bortz,B0000001,1.30"); }, false};
    CMemoryDialogControls controls;
};

TEST(AcDialog, APowerChannelShowsVoltageAndPowerFactorAndSendsBothOnClose) {
    BortzRowFixture f(19, 38);  // AC module, POW
    CDlgAcMenu page(&f.rig.host, stChannelPos{0, 0, 0}, &f.controls, &f.rig.rig.hub);
    ASSERT_EQ(page.OnInitDialog(), 1);
    EXPECT_TRUE(f.controls.IsShown(IDC_AZERO_VOLTAGE));
    EXPECT_EQ(f.controls.GetText(IDC_AZERO_VOLTAGE), L"100");
    EXPECT_EQ(f.controls.GetText(IDC_AZERO_VOLTAGE_LIMITS), L"90 to 264");
    EXPECT_EQ(f.controls.GetText(IDC_AZERO_FACTOR), L"0.80");
    EXPECT_EQ(f.controls.GetText(IDC_AZERO_FACTOR_LIMITS), L"0.30 to 1.00");
    f.controls.SetText(IDC_AZERO_FACTOR, L"0.9");
    page.OnCommand(IDC_AZERO_FACTOR);
    // The factor is held in hundredths: 0.9 becomes 90, just as the "0.80" shown at first stands
    // for 80.
    EXPECT_EQ(page.m_nPowerFactor, 90);
    f.rig.Lines();
    page.OnCommand(kPageIdOk);  // Close: both sent, changed or not
    const auto sets = f.Sets();
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_NE(sets[0].find("VOLT"), std::string::npos) << sets[0];
    EXPECT_NE(sets[1].find("POWF"), std::string::npos) << sets[1];

    BortzRowFixture current(19, 37);  // CURR: auto zero only
    CDlgAcMenu curr(&current.rig.host, stChannelPos{0, 0, 0}, &current.controls, &current.rig.rig.hub);
    curr.OnInitDialog();
    EXPECT_FALSE(current.controls.IsShown(IDC_AZERO_VOLTAGE));
    EXPECT_TRUE(current.controls.IsEnabled(IDC_AZERO_EXECUTE));

    BortzRowFixture apparent(19, 39);  // APOW: no auto zero
    CDlgAcMenu apow(&apparent.rig.host, stChannelPos{0, 0, 0}, &apparent.controls, &apparent.rig.rig.hub);
    apow.OnInitDialog();
    EXPECT_FALSE(apparent.controls.IsEnabled(IDC_AZERO_EXECUTE));
    EXPECT_TRUE(apparent.controls.IsShown(IDC_AZERO_VOLTAGE));
}

TEST(Co2Dialog, ShowsTheModulesCalibrationAndCancelSendsNothing) {
    BortzRowFixture f(21, 36);  // TH_CO2 module, CO2
    // The module's setting, asked on its CO2 channel.
    for (int ch = 1; ch <= 10; ++ch)
        f.rig.logger->Logger()->SetValue(":AMP:CH" + std::to_string(ch) + ":CO2CAL", "ON");
    CDlgCo2Menu page(&f.rig.host, stChannelPos{0, 0, 0}, &f.controls, &f.rig.rig.hub);
    ASSERT_EQ(page.OnInitDialog(), 1);
    EXPECT_EQ(page.m_items.SelectedCode(IDC_ATEMP_SLOPE), 2);
    EXPECT_FALSE(f.controls.IsShown(IDC_ATEMP_VALUE));
    f.rig.Lines();
    // In this dialog the usual OK id is the Cancel button, and IDC_ATEMP_OK is the one that sends
    // the choice.
    page.OnCommand(kPageIdOk);  // Cancel
    EXPECT_TRUE(f.Sets().empty());

    CDlgCo2Menu again(&f.rig.host, stChannelPos{0, 0, 0}, &f.controls, &f.rig.rig.hub);
    again.OnInitDialog();
    // The logger answered ON, so item 0 is a real change; exactly one command may follow it.
    f.controls.SetComboSelection(IDC_ATEMP_SLOPE, 0);  // OFF
    f.rig.Lines();
    again.OnCommand(IDC_ATEMP_OK);
    const auto sets = f.Sets();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_NE(sets[0].find("CO2CAL OFF"), std::string::npos) << sets[0];
}

}  // namespace
}  // namespace kx::test
