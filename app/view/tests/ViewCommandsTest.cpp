// The view's side of the menus: commands on a slot without a logger, pages not built yet, and the
// pop-up command message with a button set the menus do not own.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/view/tests/LiveLoggerRig.h"
#include "app/view/tests/ViewRig.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "menus/ControlPanel.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "tests/common/WaitFor.h"

namespace kx::test {
namespace {

TEST(ViewCommands, LoggerCommandsOnAnEmptySlotSendNothingAndAnswerZero) {
    CViewRig rig;
    rig.Start();
    IMenuHost& host = rig.View().Ports().MenuHost();
    for (int slot : {3, -1, 50, 0x7FFFFFFF}) {
        EXPECT_EQ(host.ExecPulseClear(slot), 0) << slot;
        EXPECT_EQ(host.ClearMemory(slot), 0) << slot;
        EXPECT_EQ(host.CheckCrc(slot), 0) << slot;
        EXPECT_EQ(host.CancelRemoteLockout(slot), 0) << slot;
        EXPECT_EQ(host.DeleteSlot(slot), 0) << slot;
        EXPECT_EQ(host.CancelAlarm(slot), 0) << slot;
    }
    // Without a tab the menus' tab and list commands do nothing.
    EXPECT_EQ(host.SyncCursors(1), 0);
    EXPECT_EQ(host.RedrawTabCursors(), 0);
    EXPECT_EQ(host.SetListLines(10), 0);
    EXPECT_EQ(host.ClearReconnectCount(-1), 0);
    EXPECT_EQ(host.DeleteMarkedChannels(-1, -1), 0);
    EXPECT_TRUE(host.FormatDivisionValue(0, 1).empty());
    EXPECT_TRUE(rig.platform->Boxes().empty());
    // Without a selected logger the settings pages open nothing (and say nothing).
    EXPECT_EQ(host.OpenSettingMenu(2), 0);
    EXPECT_TRUE(rig.platform->Boxes().empty());
}

TEST(ViewCommands, APageOrDialogByNameIsTheProgramsDialogOfThatName) {
    CViewRig rig;
    rig.Start();
    EXPECT_EQ(rig.View().OpenMainMenuPage(2, 0, 0), 0);
    rig.View().Ports().MenuHost().RunDialog(MenuDialog::CameraSetting, 0);
    EXPECT_TRUE(rig.trace.Has("RunNamedDialog Data settings 2"));
    EXPECT_TRUE(rig.trace.Has("RunNamedDialog Camera settings 0"));
    EXPECT_TRUE(rig.platform->Boxes().empty());
    EXPECT_EQ(rig.View().ModalState(), 0);
}

TEST(ViewCommands, UnlockingWithoutAStoredPasswordAsksNothing) {
    CViewRig rig;
    rig.Start();
    EXPECT_EQ(rig.View().OpenProtectDialog(0), 1);
    EXPECT_TRUE(rig.platform->Boxes().empty());
    // With a password (or to set one) the lock dialog is asked for by name.
    rig.View().Hub()->GetIniFile()->Password = L"held";
    EXPECT_EQ(rig.View().OpenProtectDialog(0), 0);
    EXPECT_EQ(rig.View().OpenProtectDialog(1), 0);
    EXPECT_TRUE(rig.trace.Has("RunNamedDialog Operation lock 0"));
    EXPECT_TRUE(rig.trace.Has("RunNamedDialog Operation lock 1"));
}

TEST(ViewCommands, APopupCommandForASetTheMenusDoNotOwnGoesOnUntouched) {
    CViewRig rig;
    rig.Start();
    // A stale or foreign set pointer is compared, never followed.
    // A button of no set the view knows does nothing and answers 0.
    const int mode = rig.View().DisplayMode();
    EXPECT_EQ(rig.Dispatch(WM_APP_COMMAND_DISPATCH, 0x1234, 55), 0);
    EXPECT_EQ(rig.Dispatch(WM_APP_COMMAND_DISPATCH, 0, -1), 0);
    EXPECT_EQ(rig.View().DisplayMode(), mode);
    EXPECT_TRUE(rig.platform->Boxes().empty());
}

TEST(ViewCommands, ARecordingStopKeepsThePanelBusy) {
    CViewRig rig;
    rig.Start();
    rig.View().Ports().RecordingView().SetRunningStopMark(1);
    EXPECT_EQ(CControlPanelNew::Instance().m_bBusy.load(), 1);
    CControlPanelNew::Instance().FindPage(0).ClickButton(3);  // LAN: dropped
    EXPECT_FALSE(rig.trace.Has("RunNamedDialog LAN connection 0"));
    rig.View().Ports().RecordingView().SetRunningStopMark(0);
    CControlPanelNew::Instance().FindPage(0).ClickButton(3);
    EXPECT_TRUE(rig.trace.Has("RunNamedDialog LAN connection 0"));
}

// The menus' analog-output entry: once the module window has loaded the output, it starts and
// stops the selected logger's output; before that it does nothing.
TEST(ViewCommands, TheAnalogOutputEntryStartsAndStopsALoadedOutput) {
    using namespace std::chrono_literals;
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    constexpr uint32_t kAddress = 0x0A000051;
    CMemoryLogger& logger = rig.bus.AddTcp(kAddress);
    logger.Logger()->SetValue(":INFO:AMP", "3");
    logger.Logger()->SetValue(":INFO:TYP", "\"V,V,O\"");
    logger.Logger()->SetValue(":OUTP:OPE", "OFF");
    PlaceSearchFound(*view.GetMasterTable(), 1, kAddress);
    ASSERT_NE(rig.Dispatch(WM_APP_REGISTER_SLOT, 1, 0), -1);
    ASSERT_TRUE(ConnectUntilReady(rig, 1));
    IMenuHost& host = view.Ports().MenuHost();
    ASSERT_EQ(host.GetMenuFacts().slot, 1);
    CSettingParam* settings = view.GetSettingParamOfSlot(1);
    ASSERT_NE(settings, nullptr);
    stOutput& output = settings->GetRecord()->output;
    output.loadResult = 0;
    EXPECT_EQ(host.GetMenuFacts().analogReady, 0);
    EXPECT_EQ(host.ToggleDcoOutput(), 0);
    EXPECT_EQ(logger.Logger()->Value(":OUTP:OPE"), "OFF");
    output.loadResult = 1;
    EXPECT_EQ(host.GetMenuFacts().analogReady, 1);
    EXPECT_EQ(host.ToggleDcoOutput(), 1);
    EXPECT_EQ(logger.Logger()->Value(":OUTP:OPE"), "ON");
    EXPECT_EQ(host.GetMenuFacts().analogRunning, 1);
    EXPECT_EQ(host.ToggleDcoOutput(), 1);
    EXPECT_EQ(logger.Logger()->Value(":OUTP:OPE"), "OFF");
    rig.Destroy();
}

}  // namespace
}  // namespace kx::test
