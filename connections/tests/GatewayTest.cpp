// The gateway over the table of loggers: its window builds the table, the slot accessors and their
// bounds, the document query, the end of a slot's recording and the item sizes.
#include <gtest/gtest.h>

#include "connections/AppGateway.h"
#include "connections/CommandLayer.h"
#include "connections/tests/ConnectionRig.h"
#include "settings/SettingParam.h"

using namespace kx;
using namespace kx::test;

namespace {

constexpr uint32_t kGatewayLogger = 0x7F000021;

// Members are built from the top down and destroyed in reverse. The gateway is last because it
// holds pointers to owner, ports and links; hub needs platform before it.
struct GatewayRig {
    GatewayRig() : hub(platform, L""), owner(&hub), links(bus), gateway(&owner, &owner, &ports, &links) {
        hub.SetLogFolder(L"");
    }
    // What is still queued in the mailbox runs now, while the gateway and the other members exist.
    ~GatewayRig() { ports.mailbox.Pump(); }

    std::shared_ptr<CBoxPlatform> platform = std::make_shared<CBoxPlatform>();
    CDataEx hub;
    CFakeOwner owner;
    CLoggerBus bus;
    CBusLinkFactory links;
    CDirectPortFactory ports;
    CAppGateway gateway;
};

// Puts a count in place of the end of a recording and ends nothing itself. The counter belongs to
// the test, because the window takes ownership of the store.
class CEndCountingStore : public CRecordingStore {
public:
    explicit CEndCountingStore(std::atomic<int>& ends) : m_ends(ends) {}
    bool EndRecordingAndRename() override {
        ++m_ends;
        return true;
    }

private:
    std::atomic<int>& m_ends;
};

class CCountedObject : public IGatewaySlotObject {
public:
    explicit CCountedObject(int& deleted) : m_deleted(deleted) {}
    ~CCountedObject() override { ++m_deleted; }

private:
    int& m_deleted;
};

void ExpectAllNull(const CAppGateway& g, int slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(g.GetSlaveTable(slot), nullptr);
    EXPECT_EQ(g.GetSettingParam(slot), nullptr);
    EXPECT_EQ(g.GetSlaveCommand(slot), nullptr);
    EXPECT_EQ(g.GetCommandLayer(slot), nullptr);
    EXPECT_EQ(g.GetTmpFileCtrlEx(slot), nullptr);
}

}  // namespace

TEST(AppGateway, DataItemSizes) {
    // Kinds 1, 2, 3, 5 and 11 give 4, kind 12 gives 0 and kind 4 gives 16, as do the tried values
    // outside 1 to 12.
    const std::pair<int, int> cases[] = {
        {4, 16}, {1, 4}, {2, 4}, {3, 4}, {5, 4}, {11, 4}, {12, 0}, {13, 16}, {0, 16}, {-1, 16}, {100, 16}};
    for (const auto& [kind, size] : cases) EXPECT_EQ(GetDataItemSize(kind), size) << kind;
}

TEST(AppGateway, ItsWindowBuildsTheTableAndAnswersNullOutsideTheSlots) {
    GatewayRig rig;
    // Before the window there is no table: every accessor answers null.
    ExpectAllNull(rig.gateway, 0);
    EXPECT_EQ(rig.gateway.GetFlags(), 1u);

    ASSERT_TRUE(rig.gateway.Create());
    EXPECT_EQ(static_cast<CDirectPort*>(rig.gateway.Port())->Name(), L"AppGateway");
    CMasterTable* table = rig.gateway.GetMasterTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->m_defaultCommandCount, 8);
    const std::array<int, 9> ids = {251, 2, 7, 172, 178, 173, 340, 341, 356};
    EXPECT_EQ(table->m_defaultCommandIds, ids);
    // The table's own window comes later, from the view.
    EXPECT_EQ(table->Port(), nullptr);
    // -1 and 50 lie just outside the slots, while 0 and 49 are the first and the last, still
    // empty; both sorts answer null. The two EndSlotRecording calls below simply have to return.
    for (int slot : {-1, 50, 0, 49}) ExpectAllNull(rig.gateway, slot);
    rig.gateway.EndSlotRecording(49);
    rig.gateway.EndSlotRecording(-1);

    EXPECT_EQ(rig.gateway.QueryDocument(), &rig.hub);
    EXPECT_EQ(rig.gateway.GetDocument(), &rig.hub);
}

TEST(AppGateway, AnOpenSlotIsReachedThroughTheGatewayAndItsRecordingEnded) {
    GatewayRig rig;
    rig.bus.AddTcp(kGatewayLogger);
    ASSERT_TRUE(rig.gateway.Create());
    CMasterTable* table = rig.gateway.GetMasterTable();
    ASSERT_TRUE(table->Create());

    stConnectRequest request;
    request.address = static_cast<int32_t>(kGatewayLogger);
    request.port = 8023;
    table->Port()->Send(WM_APP_CONNECT_REQUEST, reinterpret_cast<uintptr_t>(&request), 0);
    ASSERT_TRUE(WaitFor([&] { return !rig.owner.registered.empty(); }));
    // The slot is taken from what the owner was told once the connection was registered, not
    // assumed to be 0.
    const int slot = rig.owner.registered.back();
    ASSERT_EQ(table->Port()->Send(WM_APP_OPEN_SLOT, static_cast<uintptr_t>(slot), kModelKelmar), slot);

    CSlaveTable* window = rig.gateway.GetSlaveTable(slot);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window, table->GetSlaveTable(slot));
    EXPECT_EQ(rig.gateway.GetSettingParam(slot), window->GetSettingParam());
    EXPECT_NE(rig.gateway.GetSettingParam(slot), nullptr);
    EXPECT_EQ(rig.gateway.GetCommandLayer(slot), window->GetSlaveCommand());
    // The expected value depends on the window's command object: if it is a CCommandLayer, the
    // gateway gives the command inside it, otherwise null.
    auto* layer = dynamic_cast<CCommandLayer*>(window->GetSlaveCommand());
    EXPECT_EQ(rig.gateway.GetSlaveCommand(slot), layer ? layer->Command() : nullptr);
    EXPECT_EQ(rig.gateway.GetTmpFileCtrlEx(slot), window->GetTmpFileCtrl(0));

    std::atomic<int> ends{0};
    // The window takes over the new store. The gateway must answer with it at once, so it cannot
    // keep a pointer from an earlier call.
    window->SetTmpFileCtrl(0, std::make_unique<CEndCountingStore>(ends));
    EXPECT_EQ(rig.gateway.GetTmpFileCtrlEx(slot), window->GetTmpFileCtrl(0));
    rig.gateway.EndSlotRecording(slot);
    EXPECT_EQ(ends.load(), 1);
    // Picks a slot other than the open one: 49, or 48 if 49 is in use. The count must stay at 1.
    rig.gateway.EndSlotRecording(slot == 49 ? 48 : 49);  // an empty slot
    EXPECT_EQ(ends.load(), 1);
    EXPECT_EQ(table->CloseSlot(slot), 1);
    ExpectAllNull(rig.gateway, slot);
}

TEST(AppGateway, ItsEndDeletesTheSlotObjectsAndStopsTheTable) {
    // Declared outside the block so that it is still there when the rig's end deletes the last
    // objects.
    int deleted = 0;
    {
        GatewayRig rig;
        ASSERT_TRUE(rig.gateway.Create());
        ASSERT_TRUE(rig.gateway.GetMasterTable()->Create());
        EXPECT_EQ(rig.gateway.GetMasterTable()->GetWorkerState(), 0);
        rig.gateway.SetSlotObject(0, std::make_unique<CCountedObject>(deleted));
        rig.gateway.SetSlotObject(49, std::make_unique<CCountedObject>(deleted));
        rig.gateway.SetSlotObject(50, std::make_unique<CCountedObject>(deleted));  // refused: deleted at once
        EXPECT_EQ(deleted, 1);
        rig.gateway.SetSlotObject(0, std::make_unique<CCountedObject>(deleted));  // replaces
        EXPECT_EQ(deleted, 2);
        EXPECT_NE(rig.gateway.GetSlotObject(49), nullptr);
        EXPECT_EQ(rig.gateway.GetSlotObject(-1), nullptr);
    }
    // Four objects were made: the refused one and the replaced one went earlier, and the end of
    // the rig deletes the two left in slots 0 and 49.
    EXPECT_EQ(deleted, 4);
}
