#pragma once
// A connected simulated logger of the view's tests: a LAN logger of the Kelmar model streaming from
// memory, placed in a slot as the search finds it, connected by the connect button, its live tab in
// window 0 of the multi-window screen; pointer events at view points.
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "app/startup/tests/RecordingRig.h"
#include "app/view/tests/ViewRig.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "tabs/model/TabEx.h"
#include "tests/common/WaitFor.h"
#include "vocabulary/Codes.h"

namespace kx::test {

// lParam of a pointer message at a view point.
inline intptr_t PointerAt(int x, int y) {
    return static_cast<intptr_t>((static_cast<uint32_t>(y) << 16) | static_cast<uint32_t>(x & 0xFFFF));
}

// The logger's slot is a constant of the rig, so that tests name it as Rig::kSlot.
template <int Slot>
struct LiveLoggerRig {
    static constexpr int kSlot = Slot;

    // dcChannels: the analog channels whose input is set to DC; armOnReady: the logger arms itself
    // once it is ready (a measurement that runs on its own).
    explicit LiveLoggerRig(uint32_t loggerAddress = 0x0A000060,
                           std::initializer_list<const char*> dcChannels = {"1", "2", "3"},
                           bool armOnReady = false)
        : address(loggerAddress) {
        rig.Start();
        rig.View().RebuildScreen(0, 1016, 800, -1);
        logger = &rig.bus.AddTcp(address);
        if (armOnReady) logger->Logger()->SetArmOnReady(true);
        for (const char* channel : dcChannels)
            logger->Logger()->SetValue(std::string(":AMP:CH") + channel + ":INP", "DC");
        Place();
    }
    // The logger as the search found it.
    void Place() {
        stLoggerDevice& s = rig.View().GetMasterTable()->GetSlot(kSlot);
        s.IF = kIfLanSearch;
        s.ST = kStAnsweredFirst;
        s.request.address = address;
        s.request.port = 8023;
        s.modelId = kModelKelmar;
        s.modelName = L"Kelmar";
        s.channelCount = 20;
    }
    bool Register() { return rig.Dispatch(WM_APP_REGISTER_SLOT, kSlot, 0) != -1; }
    // The connect button of the slot, then frames of messages until the slot is ready (and, with
    // untilTab, has its tab).
    bool PressConnect(bool untilTab) {
        CTessaviewView& view = rig.View();
        view.HandleConnectButton(nullptr, kSlot);
        using namespace std::chrono_literals;
        return WaitFor(
            [&] {
                rig.Pump();
                return view.GetMasterTable()->GetSlotStatus(kSlot) == kStReady &&
                       (!untilTab || view.FindTabOfSlot(kSlot) != nullptr);
            },
            60s);
    }
    // Registered, connected, its tab shown on the multi-window screen.
    bool Connect() {
        if (!Register() || !PressConnect(false)) return false;
        tab = rig.View().FindTabOfSlot(kSlot);
        rig.View().SetDisplayMode(3, 0);
        return tab != nullptr;
    }
    // One frame with records streamed before it.
    void Frame(int records = 0) {
        CSlaveTable* window = rig.View().GetSlaveTable(kSlot);
        if (records > 0 && window != nullptr) {
            logger->Logger()->QueueRecords(StreamRecords(*window->GetSettingParam(), sent, records), records);
            sent += records;
        }
        rig.Pump();
        rig.View().OnDraw();
    }

    CViewRig rig;
    uint32_t address;
    CMemoryLogger* logger = nullptr;
    CTabEx* tab = nullptr;
    int64_t sent = 0;
};

}  // namespace kx::test
