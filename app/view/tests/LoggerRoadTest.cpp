// A logger's road through the main window, natively against simulated loggers in memory: found as
// the search finds it, a button on the connection screen, a click connects it into a tab, the
// recording requests start and stop its whole group chain, a closed logger leaves no tab, and the
// next start finds the saved logger again.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>
#include "core/util/FileIo.h"
#include "datafiles/DataFileEx.h"
#include "fileheader/FileHeaderEx.h"
#include "settings/SettingParam.h"

#include "app/startup/tests/RecordingRig.h"
#include "app/view/ViewLoggerRules.h"
#include "app/view/tests/ViewRig.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/DeviceManager.h"
#include "tabs/model/TabEx.h"
#include "tests/common/WaitFor.h"
#include "uikit/ButtonEx.h"
#include "vocabulary/Codes.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kFirstAddress = 0x0A000010;

// A LAN logger in the slot as the UDP search leaves it: found and identified, not yet registered.
CMemoryLogger& PlaceFoundLogger(CViewRig& rig, int slot, uint32_t address) {
    CMemoryLogger& logger = rig.bus.AddTcp(address);
    logger.Logger()->SetArmOnReady(true);
    logger.Logger()->SetValue(":SYNC:MAS", "YES");
    stLoggerDevice& s = rig.View().GetMasterTable()->GetSlot(slot);
    s.IF = kIfLanSearch;
    s.ST = kStAnsweredFirst;
    s.request.address = static_cast<int32_t>(address);
    s.request.port = 8023;
    s.modelId = kModelKelmar;
    s.modelName = L"Kelmar";
    s.channelCount = 20;
    return logger;
}

// Every file of a folder tree into another folder (existing files replaced).
void CopyTree(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (const auto& item : std::filesystem::recursive_directory_iterator(from)) {
        const std::filesystem::path target = to / std::filesystem::relative(item.path(), from);
        if (item.is_directory())
            std::filesystem::create_directories(target);
        else
            std::filesystem::copy_file(
                item.path(), target, std::filesystem::copy_options::overwrite_existing);
    }
}

bool AskedForData(CMemoryLogger& logger) {
    for (const std::string& line : logger.Script().Received())
        if (line == ":MEAS:OUTP:ACK?" || line == ":MEAS:OUTP:DATA?" || line == ":MEAS:OUTP:DATAN?")
            return true;
    return false;
}

// The logger's recordings go to the folder under the name.
void RecordInto(CViewRig& rig, int slot, const std::wstring& name) {
    stDeviceSetting* r = rig.View().GetSlaveTable(slot)->GetSettingParam()->GetRecord();
    r->pcSaveFolder = rig.folder.Path().wstring();
    r->pcAutoName = 2;
    r->pcFileName = name;
}

// The tab of the slot made the selected one (the control panel's buttons act on it).
void SelectTabOf(CTessaviewView& view, int slot) {
    CTabWindowCtrlEx& windows = *view.GetTabWindows();
    const int window = windows.FindWindowOfDevice(slot);
    windows.SetActiveWindow(window);
    windows.GetWindow(window)->SelectTab(windows.FindTabOfDevice(slot, window));
}

// Registered (as the master table asks the view) and connected by a click on its button; true
// once the slot is ready.
bool RegisterAndConnect(CViewRig& rig, int slot) {
    CTessaviewView& view = rig.View();
    if (rig.Dispatch(WM_APP_REGISTER_SLOT, static_cast<uintptr_t>(slot), 0) == -1) return false;
    view.HandleConnectButton(nullptr, slot);
    return WaitFor(
        [&] {
            rig.Pump();
            return view.GetMasterTable()->GetSlotStatus(slot) == kStReady;
        },
        60s);
}

TEST(LoggerRoad, AFoundLoggerGetsItsButtonConnectsIntoATabAndIsSavedForTheNextStart) {
    std::wstring savedIdentity;
    UniqueTempFolder kept("kx-view-kept");  // the program's folders between the two starts
    {
        CViewRig rig;
        rig.Start();
        CTessaviewView& view = rig.View();
        CMasterTable& table = *view.GetMasterTable();
        CMemoryLogger& logger = PlaceFoundLogger(rig, 4, kFirstAddress);
        // Channels 1, 2 and 5 measure (the first read takes them from the logger), the rest are off.
        for (const char* channel : {"1", "2", "5"})
            logger.Logger()->SetValue(std::string(":AMP:CH") + channel + ":INP", "DC");

        // Registered: the button, its label and icon are shown; a saved entry names the slot.
        ASSERT_NE(rig.Dispatch(WM_APP_REGISTER_SLOT, 4, 0), -1);
        ASSERT_NE(view.m_pConnectButtons, nullptr);
        EXPECT_EQ(view.m_pConnectButtons->GetButtonState(4), 1);
        EXPECT_EQ(view.m_pConnectButtons->GetButtonState(view::kLabelButtonBase + 4), 1);
        EXPECT_EQ(view.m_pConnectButtons->GetButtonState(view::kIconButtonBase + 4), 1);
        EXPECT_EQ(table.GetSlotStatus(4), kStRegistered);
        EXPECT_EQ(view.m_pConnectButtons->GetRecord(4)->helpTextId, 1670);  // idle: a click connects
        const int entry = view.GetTabDeviceManager()->FindDevice(4);
        ASSERT_GE(entry, 0);
        savedIdentity = view.GetTabDeviceManager()->GetDeviceEntry(entry).KeyCode;
        EXPECT_EQ(savedIdentity, table.GetSlot(4).identity);
        // The same logger opened in another slot is not registered twice.
        stLoggerDevice& twin = table.GetSlot(5);
        twin.IF = kIfLanSearch;
        twin.ST = kStRegistered;
        twin.request = table.GetSlot(4).request;
        twin.modelName = L"Kelmar";
        twin.channelCount = 20;
        EXPECT_EQ(rig.Dispatch(WM_APP_REGISTER_SLOT, 5, 0), -1);
        EXPECT_EQ(view.GetTabDeviceManager()->FindDevice(4), entry);
        table.GetSlot(5).IF = kIfFree;
        table.GetSlot(5).ST = kStFree;

        // The click connects: the first read, status 4, a live tab with the logger's channels, and
        // the free run asks for the first frame of data.
        const auto clicked = std::chrono::steady_clock::now();
        view.HandleConnectButton(nullptr, 4);
        ASSERT_TRUE(WaitFor(
            [&] {
                rig.Pump();
                return table.GetSlotStatus(4) == kStReady && AskedForData(logger);
            },
            60s));
        const auto toFirstFrame =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - clicked);
        RecordProperty("connect_to_first_frame_ms", static_cast<int>(toFirstFrame.count()));
        std::cout << "connect click to the first data request: " << toFirstFrame.count() << " ms\n";
        CTabEx* tab = view.FindTabOfSlot(4);
        ASSERT_NE(tab, nullptr);
        EXPECT_GE(tab->GetTabType(), 0);  // a live tab of the unit's kind
        EXPECT_LE(tab->GetTabType(), 3);
        EXPECT_GT(tab->GetChannelCount(), 0);
        EXPECT_EQ(view.CountOpenTabs(), 1);
        EXPECT_EQ(table.GetSlot(4).chainLink, view::kHubButton);  // a chain of its own
        EXPECT_EQ(view.FindChainHeadSlot(4), 4);

        // The start button records the logger's data into its file; the stop finishes the file,
        // which reads back through its own header as the logger sent it.
        RecordInto(rig, 4, L"ROAD.QZV");
        SelectTabOf(view, 4);
        ASSERT_EQ(view.m_pRecording->StartStopButton(), 1);
        CSlaveTable& window = *view.GetSlaveTable(4);
        ASSERT_TRUE(WaitFor([&] { return window.IsRecordingMode(); }, 60s));
        const std::wstring path = window.GetSettingParam()->GetRecord()->pcFileName;
        auto* ctrl = dynamic_cast<CTmpFileCtrlEx*>(window.GetTmpFileCtrl(0));
        ASSERT_NE(ctrl, nullptr);
        constexpr int kRecords = 200;
        logger.Logger()->QueueRecords(StreamRecords(*window.GetSettingParam(), 0, kRecords), kRecords);
        ASSERT_TRUE(WaitFor([&] { return ctrl->GetFileInfo(0)->GetRecordedCount() >= kRecords; }, 60s));
        ASSERT_EQ(view.m_pRecording->StartStopButton(), 1);
        ASSERT_TRUE(WaitFor(
            [&] {
                rig.Pump();
                return !window.IsRecordingMode() && !ctrl->IsWritingDataFile();
            },
            60s));
        // The file of the recording, read through its own header, holds every record as the logger
        // sent it: the header's record size is the one the data was written with.
        EXPECT_TRUE(ReadBackAsSent(path, kRecords));
        rig.Destroy();
        CopyTree(rig.folder.Path(), kept.Path());
    }
    // The next start: the saved logger is the tab manager's again; the automatic connection may
    // already have given it a slot (its own identity's).
    IniSettings none;
    none.write = false;
    CViewRig rig(none);
    CopyTree(kept.Path(), rig.folder.Path());
    rig.Start();
    CTabDeviceManager* manager = rig.View().GetTabDeviceManager();
    ASSERT_NE(manager, nullptr);
    const int entry = manager->FindDeviceByKey(savedIdentity);
    ASSERT_GE(entry, 0);
    const int slave = manager->GetDeviceEntry(entry).Slave;
    EXPECT_TRUE(slave == -1 || rig.View().GetMasterTable()->GetSlot(slave).identity == savedIdentity)
        << slave;
}

bool ChainRecords(CViewRig& rig, const std::vector<int>& slots, bool recording) {
    return WaitFor(
        [&] {
            rig.Pump();
            for (int slot : slots) {
                CSlaveTable* window = rig.View().GetSlaveTable(slot);
                if (window == nullptr || window->IsRecordingMode() != recording) return false;
            }
            return true;
        },
        60s);
}

TEST(LoggerRoad, ARecordingRequestOfAnyMemberStartsAndStopsTheWholeChain) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    const std::vector<int> chain = {3, 7, 12};
    for (int slot : chain) {
        PlaceFoundLogger(rig, slot, kFirstAddress + static_cast<uint32_t>(slot));
        ASSERT_TRUE(RegisterAndConnect(rig, slot)) << "slot " << slot;
    }
    // 7 hangs under 3, 12 under 7.
    ASSERT_EQ(view.SetSlotLink(7, 3), 1);
    ASSERT_EQ(view.SetSlotLink(12, 7), 1);
    EXPECT_EQ(view.FindChainHeadSlot(12), 3);
    EXPECT_EQ(view.FindLastLinkedSlot(3), 12);
    EXPECT_EQ(view.GetParentSlot(12), 7);
    EXPECT_EQ(view.GetParentSlot(3), -1);
    // A third member under 3 is refused: it becomes a head of its own.
    PlaceFoundLogger(rig, 20, kFirstAddress + 20);
    ASSERT_TRUE(RegisterAndConnect(rig, 20));
    EXPECT_EQ(view.SetSlotLink(20, 3), 0);
    EXPECT_EQ(view.GetMasterTable()->GetSlot(20).chainLink, -1);

    // The start button with the tail's tab selected starts the whole chain; the stop request of
    // one member (as its free-run thread sends it) stops the chain. The unit outside it stays.
    for (int slot : chain) RecordInto(rig, slot, L"GROUP" + std::to_wstring(slot) + L".QZV");
    SelectTabOf(view, 12);
    EXPECT_EQ(view.m_pRecording->StartStopButton(), 1);
    EXPECT_TRUE(ChainRecords(rig, chain, true));
    EXPECT_FALSE(view.GetSlaveTable(20)->IsRecordingMode());
    int32_t result = -1;
    rig.Dispatch(WM_APP_RECORDING, 0x10000 + 7, reinterpret_cast<intptr_t>(&result));
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(ChainRecords(rig, chain, false));

    // A slot outside the table (the timer asks with -1) starts nothing.
    result = -1;
    rig.Dispatch(WM_APP_RECORDING, 0xFFFF, reinterpret_cast<intptr_t>(&result));
    EXPECT_EQ(result, 0);

    // Unlinking 7: 12 becomes a head of its own, 3 is alone.
    EXPECT_EQ(view.UnlinkSlot(7), 1);
    EXPECT_EQ(view.FindChainHeadSlot(12), 12);
    EXPECT_EQ(view.FindLinkedSlot(3), -1);
    for (int slot : chain) view.GetSlaveTable(slot)->StopFreerunThread();
}

TEST(LoggerRoad, AClosedLoggerLosesItsTabAndMessagesNamingNoSlotChangeNothing) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    PlaceFoundLogger(rig, 9, kFirstAddress + 9);
    ASSERT_TRUE(RegisterAndConnect(rig, 9));
    ASSERT_NE(view.FindTabOfSlot(9), nullptr);
    // Slots outside the table from a message: refused, nothing indexed.
    for (const uintptr_t slot : {uintptr_t{50}, uintptr_t{0xFFFFFFFF}, static_cast<uintptr_t>(-1)}) {
        EXPECT_EQ(rig.Dispatch(WM_APP_REGISTER_SLOT, slot, 0), -1);
        EXPECT_EQ(rig.Dispatch(WM_APP_SLOT_CLOSED, slot, 0), -1);
        EXPECT_EQ(rig.Dispatch(WM_APP_SLOT_STATUS, slot, kStReady), 0);
        EXPECT_EQ(rig.Dispatch(WM_APP_READ_PERCENT, slot, 40), 0);
    }
    // The disconnect click on its tab's logger: the slot closes and its tab goes with it.
    CButtonEx* child = view.m_pConnectButtons->GetChildSet(9);
    if (child != nullptr)
        view.HandleConnectButton(child, 1);
    else
        view.DeleteTabEntry(view.GetTabWindows()->FindWindowOfDevice(9),
                            view.GetTabWindows()->FindTabOfDevice(9, 0));
    ASSERT_TRUE(WaitFor(
        [&] {
            rig.Pump();
            return view.GetMasterTable()->GetSlotStatus(9) == kStFree;
        },
        60s));
    EXPECT_EQ(view.FindTabOfSlot(9), nullptr);
    EXPECT_EQ(view.CountOpenTabs(), 0);
    EXPECT_EQ(view.FindChainHeadSlot(9), -1);
}

}  // namespace
}  // namespace kx::test
