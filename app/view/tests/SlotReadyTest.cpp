// A logger's way from its slot to streaming through the view: the view consents to the slot's
// statuses and starts the free run of a ready logger itself, so once a slot is opened nothing is
// done by hand. A ready status for a slot without settings is refused.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "app/view/tests/ViewRig.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "tests/common/WaitFor.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

bool Received(CMemoryLogger& logger, const std::string& line) {
    for (const std::string& l : logger.Script().Received())
        if (l == line) return true;
    return false;
}

TEST(SlotReady, ALanLoggerOpenedAfterStartIsReadAndStreamsThroughTheViewsHandler) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    CMasterTable* table = view.GetMasterTable();
    ASSERT_NE(table, nullptr);

    // Without settings a slot cannot stream: "ready" is refused; other statuses are consented to.
    EXPECT_EQ(rig.Dispatch(WM_APP_SLOT_STATUS, 7, kStReady), 0);
    EXPECT_EQ(rig.Dispatch(WM_APP_SLOT_STATUS, 7, kStRegistered), 1);

    // A LAN logger as the search or the restore of saved loggers registers it.
    constexpr uint32_t kAddress = 0x0A000007;
    CMemoryLogger& logger = rig.bus.AddTcp(kAddress);
    stLoggerDevice& slot = table->GetSlot(2);
    slot.IF = kIfLan;
    slot.ST = kStRegistered;
    slot.request.address = static_cast<int32_t>(kAddress);
    slot.request.port = 8023;
    slot.modelId = kModelKelmar;
    ASSERT_NE(table->Port(), nullptr);
    ASSERT_EQ(table->Port()->Send(WM_APP_OPEN_SLOT, 2, kModelKelmar), 2);  // the slot opened

    // The first read runs on the window's worker; its statuses reach the view through the table.
    ASSERT_TRUE(WaitFor(
        [&] {
            rig.Pump();
            return table->GetSlotStatus(2) == kStReady;
        },
        60s));
    CSlaveTable* window = table->GetSlaveTable(2);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetSettingParam(), nullptr);
    // The free run the view started asks the logger for its data.
    EXPECT_TRUE(WaitFor(
        [&] {
            rig.Pump();
            return Received(logger, ":MEAS:OUTP:ACK?") || Received(logger, ":MEAS:OUTP:DATA?") ||
                   Received(logger, ":MEAS:OUTP:DATAN?");
        },
        60s));
    EXPECT_TRUE(window->StopFreerunThread());
}

}  // namespace
}  // namespace kx::test
