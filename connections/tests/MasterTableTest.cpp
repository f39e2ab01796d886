// The table of loggers against simulated loggers in memory: requests, identification, opening and
// closing, the USB probe, the COM and cloud links, restore passes and the table's own rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "connections/tests/ConnectionRig.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "tests/common/TempFolder.h"
#include "vocabulary/Codes.h"

using namespace kx;
using namespace kx::test;

namespace {

constexpr uint32_t kLoggerA = 0x7F000010;

bool Sent(CMemoryLogger& logger, const std::string& line) {
    const auto lines = logger.Script().Received();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

int RequestLan(TableRig& rig, uint32_t address) {
    stConnectRequest request;
    request.address = static_cast<int32_t>(address);
    request.port = 8023;
    rig.table.Port()->Send(WM_APP_CONNECT_REQUEST, reinterpret_cast<uintptr_t>(&request), 0);
    const size_t before = rig.owner.registered.size();
    if (!WaitFor([&] { return rig.owner.registered.size() > before || !rig.table.HasPendingRequest(); }))
        return -1;
    WaitFor([&] { return rig.table.GetWorkerStep() != 15; });
    return rig.owner.registered.size() > before ? rig.owner.registered.back() : -1;
}

TEST(MasterTable, ALanRequestIsIdentifiedRegisteredOpenedAndClosed) {
    TableRig rig;
    CMemoryLogger& logger = rig.bus.AddTcp(kLoggerA);
    ASSERT_TRUE(rig.table.Create());
    EXPECT_EQ(rig.table.GetWorkerState(), 0);
    const int slot = RequestLan(rig, kLoggerA);
    ASSERT_EQ(slot, 0);
    {
        const stLoggerDevice& s = rig.table.GetSlot(slot);
        EXPECT_EQ(s.ST, kStRegistered);
        EXPECT_EQ(s.IF, kIfLan);
        EXPECT_EQ(s.modelId, kModelKelmar);
        EXPECT_EQ(s.modelName, L"Kelmar");
        EXPECT_EQ(s.loggerName, L"KX-SIM");
        EXPECT_EQ(s.version, 171);
        EXPECT_EQ(s.idNumber, 1);
        EXPECT_EQ(s.unitCount, 2);
        EXPECT_NE(s.link, nullptr);
        EXPECT_EQ(s.window, nullptr);
    }
    EXPECT_TRUE(Sent(logger, ":STAT:REM OFF"));

    // The view opens it on its thread.
    EXPECT_EQ(rig.table.Port()->Send(WM_APP_OPEN_SLOT, 0, kModelKelmar), 0);
    CSlaveTable* window = rig.table.GetSlaveTable(0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(static_cast<CDirectPort*>(window->Port())->Name(), L"SlaveTable-Kelmar(00)");
    ASSERT_NE(window->GetSettingParam(), nullptr);
    EXPECT_GT(window->GetSettingParam()->GetRecord()->recordBytes, 0);
    EXPECT_EQ(window->GetSettingParam()->GetRecord()->versionMain, L"1.71");
    EXPECT_TRUE(rig.table.IsCommandSupportedBySlot(0, 265));
    EXPECT_FALSE(rig.table.IsCommandSupportedBySlot(0, 44));
    EXPECT_EQ(rig.table.ExecSupportedCommand(0, 356), 0);
    // Its first read runs with the table's window there.
    ASSERT_TRUE(WaitFirstRead(rig, window));

    logger.Script().ClearReceived();
    EXPECT_EQ(rig.table.CloseSlot(0), 1);
    EXPECT_TRUE(Sent(logger, ":STAT:REM OFF"));
    EXPECT_EQ(rig.table.GetSlot(0).IF, kIfFree);
    EXPECT_EQ(rig.table.GetSlot(0).link, nullptr);
    EXPECT_EQ(rig.table.GetSlaveTable(0), nullptr);
    EXPECT_TRUE(rig.table.StopWorker());
    EXPECT_EQ(rig.table.GetWorkerState(), -1);
}

// The program's close while the worker still identifies a logger asked for by address: the close
// (another thread, as the view's shutdown) finds the link in the slot while the worker waits for
// the logger's name on it. The link stays the worker's: the close returns at once, and the worker
// tells the logger goodbye and drops the link at the end instead of registering the slot.
TEST(MasterTable, ASlotClosedWhileItsLoggerIsIdentifiedIsDroppedByTheWorker) {
    TableRig rig;
    CMemoryLogger& logger = rig.bus.AddTcp(kLoggerA);
    std::atomic<bool> closed{false};
    bool closedDuringQuery = false;
    std::thread closer;
    logger.Script().SetResponder([&](const std::string& line, std::string&) {
        if (line != ":IF:NAME?" || closer.joinable()) return false;
        closer = std::thread([&] {
            rig.table.CloseAllSlots();
            closed = true;
        });
        // Bounded: a close that waited for the link would still be waiting here.
        closedDuringQuery = WaitFor([&] { return closed.load(); }, std::chrono::milliseconds(3000));
        return false;
    });
    ASSERT_TRUE(rig.table.Create());
    stConnectRequest request;
    request.address = static_cast<int32_t>(kLoggerA);
    request.port = 8023;
    rig.table.Port()->Send(WM_APP_CONNECT_REQUEST, reinterpret_cast<uintptr_t>(&request), 0);
    ASSERT_TRUE(WaitFor([&] { return closed.load() && rig.table.GetWorkerStep() != 15; }));
    closer.join();
    EXPECT_TRUE(closedDuringQuery);
    EXPECT_TRUE(rig.owner.registered.empty());
    EXPECT_EQ(rig.table.GetSlot(0).link, nullptr);
    EXPECT_EQ(rig.table.GetSlot(0).IF, kIfFree);
    // The worker holds a slot while it probes for a logger: slot 0 is free again once it rests.
    EXPECT_TRUE(WaitFor([&] { return rig.table.FindFreeSlot() == 0; }));
    const auto lines = logger.Script().Received();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), ":STAT:REM OFF");
    EXPECT_FALSE(logger.Pipe().IsOpen());
    EXPECT_TRUE(rig.table.StopWorker());
}

TEST(MasterTable, ARequestForAnOpenAddressOpensNothingAndRestoresTheStep) {
    TableRig rig;
    rig.bus.AddTcp(kLoggerA);
    ASSERT_TRUE(rig.table.Create());
    ASSERT_EQ(RequestLan(rig, kLoggerA), 0);
    const auto made = rig.links.made[kLinkTcp];
    EXPECT_EQ(RequestLan(rig, kLoggerA), -1);
    EXPECT_EQ(rig.links.made[kLinkTcp], made);
    EXPECT_NE(rig.table.GetWorkerStep(), 15);
    // A second request while one is pending is dropped.
    stConnectRequest first;
    first.address = 1;
    stConnectRequest second;
    second.address = 2;
    rig.table.StopWorker();
    rig.table.Port()->Send(WM_APP_CONNECT_REQUEST, reinterpret_cast<uintptr_t>(&first), 0);
    EXPECT_EQ(rig.table.GetWorkerStep(), 15);
    rig.table.SetWorkerStep(3);
    rig.table.Port()->Send(WM_APP_CONNECT_REQUEST, reinterpret_cast<uintptr_t>(&second), 1);
    EXPECT_EQ(rig.table.GetWorkerStep(), 3);
}

TEST(MasterTable, ALoggerThatAnswersAsAnotherModelIsClosedAfterItsWindowWasMade) {
    TableRig rig;
    CMemoryLogger& logger = rig.bus.AddTcp(kLoggerA);
    ASSERT_TRUE(rig.table.Create());
    ASSERT_EQ(RequestLan(rig, kLoggerA), 0);
    // Between registration and opening the logger is swapped for another model.
    logger.Logger()->SetIdentity("KX,Bortz,B0000001,1.30");
    EXPECT_EQ(rig.table.OpenSlot(0, kModelKelmar), -1);
    EXPECT_EQ(rig.table.GetSlaveTable(0), nullptr);
    EXPECT_EQ(rig.table.GetSlot(0).ST, kStFree);
    EXPECT_GE(rig.owner.Count(WM_APP_SLOT_CLOSED), 1);
}

TEST(MasterTable, SlotStatusRulesAndRefusals) {
    TableRig rig;
    rig.bus.AddTcp(kLoggerA);
    stLoggerDevice& s = rig.table.GetSlot(4);
    s.IF = kIfLan;
    s.ST = kStNoAnswer;
    EXPECT_EQ(rig.table.OpenSlot(4, kModelKelmar), -1);  // no answer during a restore
    EXPECT_EQ(rig.table.GetSlot(50).IF, kIfFree);
    EXPECT_EQ(rig.table.GetSlot(-1).ST, kStFree);
    EXPECT_EQ(rig.table.SetSlotStatus(-1, 3), 1);
    // Status 0 closes the slot even when the owner refuses it.
    s.ST = kStRegistered;
    rig.owner.acceptStatus = 0;
    EXPECT_EQ(rig.table.SetSlotStatus(4, 0), 0);
    EXPECT_EQ(rig.table.GetSlot(4).IF, kIfFree);
    // Closing a slot that was never registered leaves its kind.
    stLoggerDevice& never = rig.table.GetSlot(6);
    never.IF = kIfCom;
    never.ST = kStFree;
    rig.table.CloseSlot(6);
    EXPECT_EQ(rig.table.GetSlot(6).IF, kIfCom);
    EXPECT_EQ(rig.table.CloseSlot(50), 0);
    // The identity of a slot for the view.
    rig.table.GetSlot(2).identity = L"Tessaview-UsbNo2-";
    rig.table.Create();
    std::wstring text = L"x";
    rig.table.Port()->Send(WM_APP_SLOT_IDENTITY, 2, reinterpret_cast<intptr_t>(&text));
    EXPECT_EQ(text, L"Tessaview-UsbNo2-");
    rig.table.Port()->Send(
        WM_APP_SLOT_IDENTITY, static_cast<uintptr_t>(-1), reinterpret_cast<intptr_t>(&text));
    EXPECT_EQ(text, L"");
}

TEST(MasterTable, TheUsbProbeFindsItsIdNumberOnceAndCloudLinksStay) {
    TableRig rig;
    rig.bus.AddUsb(3);
    ASSERT_TRUE(rig.table.Create());
    ASSERT_TRUE(WaitFor([&] { return !rig.owner.registered.empty(); }));
    const int slot = rig.owner.registered.front();
    EXPECT_EQ(rig.table.GetSlot(slot).IF, kIfUsb);
    EXPECT_EQ(rig.table.GetSlot(slot).idNumber, 3);
    EXPECT_EQ(static_cast<uint32_t>(rig.table.GetSlot(slot).request.address), 0xC0A8000Au);
    // A rescan finds it open and opens nothing new.
    ASSERT_TRUE(WaitFor([&] { return rig.table.GetWorkerStep() == 14; }));
    rig.table.SetWorkerStep(0);
    ASSERT_TRUE(WaitFor([&] { return rig.table.GetWorkerStep() == 14; }));
    EXPECT_EQ(rig.owner.registered.size(), 1u);

    // The cloud link: the slot keeps its link and opening it gives the window that link.
    rig.bus.AddTcp(kLoggerA);
    rig.links.cloudAddress = kLoggerA;
    stRemoteServiceParam remote;
    remote.userName = L"user-1";
    remote.loggerSerial = L"S1";
    rig.table.Port()->Send(WM_APP_REMOTE_REQUEST, reinterpret_cast<uintptr_t>(&remote), 0);
    ASSERT_TRUE(WaitFor([&] { return rig.owner.registered.size() == 2; }));
    const int cloud = rig.owner.registered.back();
    CDevIoEx* link = rig.table.GetSlot(cloud).link;
    ASSERT_NE(link, nullptr);
    EXPECT_NE(rig.table.GetSlot(cloud).IF, kIfFree);  // never taken as a free slot
    EXPECT_EQ(rig.table.FindSlotByRemoteService(remote), cloud);
    ASSERT_TRUE(WaitFor([&] { return rig.table.GetWorkerStep() == 14; }));
    rig.links.made.clear();
    EXPECT_EQ(rig.table.OpenSlot(cloud, kModelKelmar), cloud);
    EXPECT_EQ(rig.table.GetSlaveTable(cloud)->GetLink(), link);
    EXPECT_TRUE(rig.links.made.empty());
}

// A file the user opens while the worker opens a link never loses its slot to the worker. A LAN
// request holds the slot it found, so the file takes another; the USB probe holds none until a
// logger answers (nearly every probe finds nobody), so the file takes the first slot and the
// logger found meanwhile the next.
TEST(MasterTable, AFileOpenedWhileTheWorkerOpensALinkKeepsItsOwnSlot) {
    const std::wstring path = L"C:\\Data\\Run 1.QZV";
    for (const int kind : {kLinkUsb, kLinkTcp}) {
        SCOPED_TRACE(kind);
        TableRig rig;
        rig.bus.AddTcp(kLoggerA);
        rig.bus.AddUsb(0);
        std::atomic<bool> opened{false};
        std::atomic<int> linkSlot{-1};
        std::atomic<int> fileSlot{-1};
        rig.links.onMake = [&](int made, int slot) {
            if (made != kind || opened.exchange(true)) return;
            linkSlot = slot;
            // The UI thread's open of a file, while the worker waits for its link.
            std::thread([&] {
                const int taken = rig.table.TakeFreeSlot(kIfFile);
                if (taken >= 0) {
                    stLoggerDevice& s = rig.table.GetSlot(taken);
                    s.ST = kStRegisteredFile;
                    s.path = path;
                }
                fileSlot = taken;
            }).join();
        };
        ASSERT_TRUE(rig.table.Create());
        ASSERT_TRUE(WaitFor([&] { return rig.table.GetWorkerStep() == 14; }));
        if (kind == kLinkTcp) {
            const int registered = RequestLan(rig, kLoggerA);
            EXPECT_EQ(registered, linkSlot.load());
            ASSERT_GE(fileSlot.load(), 0);
            EXPECT_NE(fileSlot.load(), linkSlot.load());
        } else {
            EXPECT_EQ(fileSlot.load(), 0);
            ASSERT_TRUE(WaitFor([&] { return !rig.owner.registered.empty(); }));
            const int usb = rig.owner.registered.front();
            EXPECT_EQ(usb, 1);
            EXPECT_EQ(rig.table.GetSlot(usb).IF, kIfUsb);
            EXPECT_EQ(rig.table.GetSlot(usb).link->SlotHandle(), usb);
        }
        EXPECT_EQ(rig.table.FindFileSlot(path), fileSlot.load());
        EXPECT_EQ(rig.table.GetSlot(fileSlot.load()).IF, kIfFile);
        EXPECT_TRUE(rig.table.StopWorker());
    }
}

TEST(MasterTable, AMissingCloudComponentIsReported) {
    TableRig rig;
    ASSERT_TRUE(rig.table.Create());
    stRemoteServiceParam remote;
    remote.userName = L"u";
    rig.owner.buttonState = 13;
    rig.table.Port()->Send(WM_APP_REMOTE_REQUEST, reinterpret_cast<uintptr_t>(&remote), 0);
    ASSERT_TRUE(WaitFor([&] { return rig.platform->Boxes().size() == 1; }));
    EXPECT_EQ(rig.platform->Boxes()[0], rig.hub.GetText(2049));
    ASSERT_TRUE(WaitFor([&] { return rig.owner.buttonState == 1; }));
}

TEST(MasterTable, AComLinkIsNeverReopenedAsWirelessLan) {
    TableRig rig;
    rig.hub.GetIniFile()->WirelessMode = 1;
    CMemoryLogger& logger = rig.bus.AddCom(17);
    logger.Logger()->SetIdentity("KX,Bortz,B0000001,1.30");
    ASSERT_TRUE(rig.table.Create());
    stConnectRequest request;
    request.comNumber = 17;
    rig.table.Port()->Send(WM_APP_CONNECT_REQUEST, reinterpret_cast<uintptr_t>(&request), 1);
    ASSERT_TRUE(WaitFor([&] { return !rig.owner.registered.empty(); }));
    const int slot = rig.owner.registered.front();
    EXPECT_EQ(rig.table.GetSlot(slot).IF, kIfCom);
    EXPECT_EQ(rig.table.GetSlot(slot).modelId, kModelBortz);
    ASSERT_NE(rig.table.GetSlot(slot).link, nullptr);
    EXPECT_EQ(rig.table.GetSlot(slot).link->Kind(), kLinkCom);
    EXPECT_EQ(rig.links.wirelessMade, 0);
}

TEST(MasterTable, TheWirelessCheckSwapsALanLinkAndRefusesAnAccessPointWithClients) {
    TableRig rig;
    CMemoryLogger& bortz = rig.bus.AddTcp(kLoggerA);
    bortz.Logger()->SetIdentity("KX,Bortz,B0000001,1.30");
    bortz.Logger()->SetValue(":INFO:VER:MAIN", "\"1.30\"");
    std::unique_ptr<CDevIoEx> link = rig.links.MakeLink(kLinkTcp, &rig.table, 5, false);
    ASSERT_TRUE(link->OpenIp(kLoggerA, 8023, 1000));
    CDevIoEx* kept = rig.table.CheckWirelessLink(link.release());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetLanType(), 2);
    EXPECT_EQ(kept->Timeouts().SendDelay, 50);
    EXPECT_EQ(rig.table.GetSlot(5).version, 130);
    delete kept;

    CMemoryLogger& ermak = rig.bus.AddTcp(kLoggerA + 1);
    ermak.Logger()->SetIdentity("KX,Ermak,E0000001,1.60");
    ermak.Script().SetReply(":IF:CONIF?", ":IF:CONIF WLAN");
    ermak.Script().SetReply(":WLAN:WLAN?", ":WLAN:WLAN AP");
    ermak.Script().SetReply(":WLAN:WLCONNECT1?", ":WLAN:WLCONNECT1 OFF");
    ermak.Script().SetReply(":WLAN:WLCONNECT2?", ":WLAN:WLCONNECT2 ON");
    link = rig.links.MakeLink(kLinkTcp, &rig.table, 6, false);
    ASSERT_TRUE(link->OpenIp(kLoggerA + 1, 8023, 1000));
    rig.owner.buttonState = 13;
    EXPECT_EQ(rig.table.CheckWirelessLink(link.release()), nullptr);
    EXPECT_EQ(rig.owner.buttonState, 1);
    // Only the value counts: a header that holds "ON" is no client.
    ermak.Script().SetReply(":WLAN:WLCONNECT2?", ":WLAN:WLCONNECT2 OFF");
    for (int i = 3; i <= 5; ++i)
        ermak.Script().SetReply(FormatA(":WLAN:WLCONNECT%d?", i), FormatA(":WLAN:WLCONNECT%d OFF", i));
    link = rig.links.MakeLink(kLinkTcp, &rig.table, 6, false);
    ASSERT_TRUE(link->OpenIp(kLoggerA + 1, 8023, 1000));
    kept = rig.table.CheckWirelessLink(link.release());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetLanType(), 2);
    delete kept;
}

TEST(MasterTable, ALumsarOutsideStandAloneModeIsNeverRegistered) {
    TableRig rig;
    CMemoryLogger& logger = rig.bus.AddTcp(kLoggerA);
    logger.Logger()->SetIdentity("KX,Lumsar,L0000001,1.10");
    logger.Script().SetReply(":OPT:MODE?", ":OPT:MODE PC");
    ASSERT_TRUE(rig.table.Create());
    EXPECT_EQ(RequestLan(rig, kLoggerA), -1);
    EXPECT_TRUE(rig.owner.registered.empty());
    // The worker lets go of the slot it probed with on its own time.
    EXPECT_TRUE(WaitFor([&] { return rig.table.FindFreeSlot() == 0; }));
    EXPECT_EQ(rig.table.GetSlot(0).link, nullptr);
}

TEST(MasterTable, RestorePassesLogAndWait) {
    TableRig rig;
    EXPECT_EQ(rig.table.RestoreDevices(0), 1);
    EXPECT_EQ(rig.owner.DebugLog().back(),
              L"@@@@ Since the device to be restored is 0, it transitions to normal connection.");
    EXPECT_EQ(rig.owner.errorIconsDeleted.load(), 1);

    stDeviceEntry& entry = rig.hub.GetIniFile()->Device[0];
    entry.KeyCode = L"Kelmar-IPAdd(127.0.0.32)-Port8023-MaxCh20-";
    entry.IF = kIfLan;
    entry.Int1 = 1;  // restore
    entry.IpAddr = 0x7F000020;
    entry.PortNo = 8023;
    // Nobody answers at that address: unresponsive, and the pass asks to be repeated.
    EXPECT_EQ(rig.table.RestoreDevices(0), 0);
    const auto log = rig.owner.DebugLog();
    EXPECT_NE(
        std::find(log.begin(),
                  log.end(),
                  L"@@@@ Step0: LAN(Kelmar-IPAdd(127.0.0.32)-Port8023-MaxCh20-) device is unresponsive"),
        log.end());
    EXPECT_EQ(rig.table.GetSlot(entry.Slave).ST, kStNoAnswer);
    // The logger appears: the next pass reconnects the slot and identifies it.
    rig.bus.AddTcp(0x7F000020);
    EXPECT_EQ(rig.table.RestoreDevices(1), 1);
    EXPECT_EQ(rig.table.GetSlot(entry.Slave).ST, kStRegistered);
    EXPECT_EQ(entry.ST, kStAnsweredReconnect);
}

// A file opened during the start-up (from the command line) takes the lowest free slot, which may
// be the one a saved unit had: the restore then puts the unit into a free slot and its entry
// follows it there, and the open file keeps its own.
TEST(MasterTable, TheRestoreMovesAUnitWhoseSavedSlotAFileOpenedDuringTheStartUpTook) {
    UniqueTempFolder folder("kx_slotrace");
    const std::wstring savedFile = folder.File("saved.qzv").wstring();
    std::ofstream(folder.File("saved.qzv")) << "x";
    const std::wstring openedFile = L"C:\\Data\\Opened.QZV";
    struct Case {
        int kind;
        int autoConnect;
    };
    for (const Case c : {Case{kIfLan, 1}, Case{kIfFile, 1}, Case{kIfFile, 0}}) {
        SCOPED_TRACE(testing::Message() << c.kind << " auto " << c.autoConnect);
        TableRig rig;
        rig.bus.AddTcp(kLoggerA);
        rig.owner.autoConnect = c.autoConnect;
        stDeviceEntry& entry = rig.hub.GetIniFile()->Device[0];
        entry.KeyCode = L"Kelmar-IPAdd(127.0.0.16)-Port8023-MaxCh20-";
        entry.IF = c.kind;
        entry.Int1 = 1;  // restore
        entry.Slave = 0;
        entry.ST = c.kind == kIfFile ? kStRegisteredFile : kStRegistered;
        entry.IpAddr = kLoggerA;
        entry.PortNo = 8023;
        entry.Key = entry.ReviewFile = savedFile;

        // The open, as the view's file command does it, before the worker's restore.
        const int fileSlot = rig.table.TakeFreeSlot(kIfFile);
        ASSERT_EQ(fileSlot, 0);
        {
            stLoggerDevice& s = rig.table.GetSlot(fileSlot);
            s.ST = kStRegisteredFile;
            s.path = openedFile;
        }
        if (c.autoConnect)
            rig.table.RestoreDevices(0);
        else
            rig.table.ConnectSavedEntries();

        const int moved = entry.Slave;
        ASSERT_GE(moved, 0);
        EXPECT_NE(moved, fileSlot);
        EXPECT_EQ(rig.table.GetSlot(moved).IF, c.kind);
        if (c.kind == kIfFile) {
            EXPECT_EQ(rig.table.FindFileSlot(savedFile), moved);
        }
        const stLoggerDevice& open = rig.table.GetSlot(fileSlot);
        EXPECT_EQ(open.IF, kIfFile);
        EXPECT_EQ(open.ST, kStRegisteredFile);
        EXPECT_EQ(open.path, openedFile);
        EXPECT_EQ(rig.table.FindFileSlot(openedFile), fileSlot);
        const std::vector<int> registered = rig.owner.registered;
        EXPECT_NE(std::find(registered.begin(), registered.end(), moved), registered.end());
        EXPECT_EQ(std::find(registered.begin(), registered.end(), fileSlot), registered.end());
        // The next open takes neither.
        const int next = rig.table.TakeFreeSlot(kIfFile);
        EXPECT_NE(next, fileSlot);
        EXPECT_NE(next, moved);
    }
}

// A file entry read back from the settings has no key text: its identity names its file.
TEST(MasterTable, ASavedFileEntryWithoutAKeyTextIsOpenedByItsIdentity) {
    UniqueTempFolder folder("kx_filekey");
    const std::wstring savedFile = folder.File("kept.qzv").wstring();
    std::ofstream(folder.File("kept.qzv")) << "x";
    for (const int autoConnect : {1, 0}) {
        SCOPED_TRACE(autoConnect);
        TableRig rig;
        rig.owner.autoConnect = autoConnect;
        stDeviceEntry& entry = rig.hub.GetIniFile()->Device[0];
        entry.KeyCode = savedFile;
        entry.IF = kIfFile;
        entry.Int1 = 1;
        entry.Slave = 2;
        entry.ST = kStRegisteredFile;
        entry.ReviewFile = savedFile;
        entry.Key.clear();
        if (autoConnect)
            rig.table.RestoreDevices(0);
        else
            rig.table.ConnectSavedEntries();
        EXPECT_EQ(rig.table.FindFileSlot(savedFile), entry.Slave);
        ASSERT_GE(entry.Slave, 0);
        EXPECT_EQ(rig.table.GetSlot(entry.Slave).IF, kIfFile);
        // Found, not "unanswered": the file is there.
        EXPECT_EQ(rig.table.GetSlot(entry.Slave).ST, kStRegisteredFile);
    }
}

TEST(MasterTable, TheRestoreLoopWaitsForAnUnansweringLoggerAndStillStops) {
    TableRig rig;
    rig.owner.autoConnect = 1;
    rig.owner.buttonState = 2;
    stDeviceEntry& entry = rig.hub.GetIniFile()->Device[0];
    entry.KeyCode = L"Kelmar-IPAdd(127.0.0.33)-Port8023-MaxCh20-";
    entry.IF = kIfLan;
    entry.Int1 = 1;
    entry.IpAddr = 0x7F000021;
    entry.PortNo = 8023;
    ASSERT_TRUE(rig.table.Create());
    ASSERT_TRUE(WaitFor([&] { return rig.owner.DebugLog().size() > 20; }));
    EXPECT_LT(rig.table.GetWorkerStep(), 1);  // no USB probe or search while it waits
    EXPECT_TRUE(rig.table.StopWorker());
}

// The worker's start-up path follows the view's settled start, not what its copy of the automatic
// connection's flag held when the worker began: the view reads its settings after it made the
// table, so a worker reading at once would restore the saved loggers of a program set to connect
// them plainly.
TEST(MasterTable, TheStartUpTakesThePathOfTheViewsSettledStart) {
    using namespace std::chrono_literals;
    TableRig rig;
    rig.owner.autoConnect = -1;  // the view's copy before its settings are read
    rig.owner.startSettled = false;
    ASSERT_TRUE(rig.table.Create());
    std::this_thread::sleep_for(200ms);  // the view's initial update goes on meanwhile
    EXPECT_TRUE(rig.owner.DebugLog().empty());
    rig.owner.autoConnect = 0;
    rig.owner.startSettled = true;
    ASSERT_TRUE(WaitFor([&] { return rig.table.GetWorkerStep() == 14; }));
    for (const std::wstring& line : rig.owner.DebugLog())
        EXPECT_EQ(line.find(L"@@@@"), std::wstring::npos) << WideToUtf8(line);  // no restore pass
    // A view that never settles still lets its worker stop.
    TableRig unsettled;
    unsettled.owner.startSettled = false;
    ASSERT_TRUE(unsettled.table.Create());
    EXPECT_TRUE(unsettled.table.StopWorker());
}

// The connect dialog's request while the worker's start-up still restores the saved loggers (the
// automatic connection's restore waits for one that does not answer, and hands requests of its own
// through the same place): it waits for the restore's end (here the view's stop of the automatic
// connection) and is served then, never dropped with what the restore left.
TEST(MasterTable, ARequestDuringTheStartUpRestoreIsServedAfterIt) {
    TableRig rig;
    rig.bus.AddTcp(kLoggerA);
    rig.owner.autoConnect = 1;
    rig.owner.buttonState = 2;
    stDeviceEntry& entry = rig.hub.GetIniFile()->Device[0];
    entry.KeyCode = L"Kelmar-IPAdd(127.0.0.33)-Port8023-MaxCh20-";
    entry.IF = kIfLan;
    entry.Int1 = 1;
    entry.IpAddr = 0x7F000021;
    entry.PortNo = 8023;
    ASSERT_TRUE(rig.table.Create());
    ASSERT_TRUE(WaitFor([&] { return rig.owner.DebugLog().size() > 20; }));  // passes of the restore
    stConnectRequest request;
    request.address = static_cast<int32_t>(kLoggerA);
    request.port = 8023;
    rig.table.Port()->Send(WM_APP_CONNECT_REQUEST, reinterpret_cast<uintptr_t>(&request), 0);
    const size_t logged = rig.owner.DebugLog().size();
    ASSERT_TRUE(WaitFor([&] { return rig.owner.DebugLog().size() > logged + 12; }));  // two more passes
    EXPECT_LT(rig.table.FindSlotByAddress(request), 0);
    rig.owner.buttonState = 4;
    ASSERT_TRUE(WaitFor([&] {
        const int slot = rig.table.FindSlotByAddress(request);
        return slot >= 0 && rig.table.GetSlotStatus(slot) == kStRegistered;
    }));
    EXPECT_FALSE(rig.table.HasPendingRequest());
    EXPECT_NE(rig.table.GetWorkerStep(), 15);
    EXPECT_TRUE(rig.table.StopWorker());
}

TEST(MasterTable, NetworkRestartConfirmation) {
    TableRig rig;
    rig.table.SetRestartWaitMs(0);
    EXPECT_EQ(rig.table.ConfirmNetworkRestart(kModelBortz, 0x7F000001), 1);  // not asked
    EXPECT_TRUE(rig.platform->Boxes().empty());
    rig.platform->answers = {2};  // Cancel: the caller still tries once more
    EXPECT_EQ(rig.table.ConfirmNetworkRestart(kModelKelmar, 0x7F000001), 1);
    EXPECT_EQ(rig.platform->Boxes().size(), 1u);
    // OK: the restart cannot be sent here (no UDP in memory); three boxes, the wait text with 20.
    rig.platform->answers = {1};
    EXPECT_EQ(rig.table.ConfirmNetworkRestart(kModelDulvo, 0x7F000001), 0);
    EXPECT_EQ(rig.platform->Boxes().size(), 4u);
}

}  // namespace
