#pragma once
// A connected simulated logger of the view's tests: a LAN logger of the Kelmar model streaming from
// memory, placed in a slot as the search finds it, connected by the connect button, its live tab in
// window 0 of the multi-window screen; the steps on their own for tests that take them one by one;
// pointer events at view points.
#include <chrono>
#include <cstdint>
#include <functional>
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

// The slot as the search leaves a LAN logger of the Kelmar model it found at address: identified,
// not yet registered.
inline void PlaceSearchFound(CMasterTable& table, int slot, uint32_t address) {
    stLoggerDevice& s = table.GetSlot(slot);
    s.IF = kIfLanSearch;
    s.ST = kStAnsweredFirst;
    s.request.address = static_cast<int32_t>(address);
    s.request.port = 8023;
    s.modelId = kModelKelmar;
    s.modelName = L"Kelmar";
    s.channelCount = 20;
}

// The connect button of a registered slot, then frames of messages until the slot is ready (and,
// with untilTab, has its tab).
inline bool ConnectUntilReady(CViewRig& rig, int slot, bool untilTab = false) {
    CTessaviewView& view = rig.View();
    view.HandleConnectButton(nullptr, slot);
    // As long as the first read moves: on a loaded 2-core machine a sanitized one outlasts a
    // fixed limit.
    return WaitWhileMoving(
        [&] {
            rig.Pump();
            return view.GetMasterTable()->GetSlotStatus(slot) == kStReady &&
                   (!untilTab || view.FindTabOfSlot(slot) != nullptr);
        },
        [&] { return rig.bus.LinesSeen(); },
        std::chrono::seconds(60));
}

// Registered (as the master table asks the view) and connected by a click on its button; true
// once the slot is ready.
inline bool RegisterAndConnect(CViewRig& rig, int slot) {
    if (rig.Dispatch(WM_APP_REGISTER_SLOT, static_cast<uintptr_t>(slot), 0) == -1) return false;
    return ConnectUntilReady(rig, slot);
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
    void Place() { PlaceSearchFound(*rig.View().GetMasterTable(), kSlot, address); }
    bool Register() { return rig.Dispatch(WM_APP_REGISTER_SLOT, kSlot, 0) != -1; }
    bool PressConnect(bool untilTab) { return ConnectUntilReady(rig, kSlot, untilTab); }
    // Registered, connected, its tab shown on the multi-window screen.
    bool Connect() {
        if (!RegisterAndConnect(rig, kSlot)) return false;
        tab = rig.View().FindTabOfSlot(kSlot);
        rig.View().SetDisplayMode(3, 0);
        return tab != nullptr;
    }
    // One frame with records streamed before it (the analog values from analog when given).
    void Frame(int records = 0,
               const std::function<int32_t(const stDataColumn&, int64_t)>& analog = nullptr) {
        CSlaveTable* window = rig.View().GetSlaveTable(kSlot);
        if (records > 0 && window != nullptr) {
            const CSettingParam& live = *window->GetSettingParam();
            logger->Logger()->QueueRecords(StreamRecords(live, sent, records, analog ? analog : &SentValue),
                                           records);
            sent += records;
        }
        rig.Pump();
        rig.View().OnDraw();
    }
    // Frames of a record each until the tab's current channel holds at least that many records
    // (they come through the free run's thread, a while after they were sent).
    bool WaitRecordsShown(int64_t records) {
        return WaitFor([&] {
            Frame(1);
            const int current = tab ? tab->GetCurrentChannel() : -1;
            return current >= 0 && tab->dataCount[static_cast<size_t>(current)] >= records;
        });
    }

    CViewRig rig;
    uint32_t address;
    CMemoryLogger* logger = nullptr;
    CTabEx* tab = nullptr;
    int64_t sent = 0;
};

}  // namespace kx::test
