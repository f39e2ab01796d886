// The view as a dual-sampling logger's block list reaches it, on the program's own port: the
// logger's setting, the window and tab that show it, the cursors set in its tab, the saved entry
// that keeps a list, and a block list's picking over the window's cursors.
#include <gtest/gtest.h>

#include <string>

#include "app/view/ports/ViewPorts.h"
#include "app/view/tests/LiveLoggerRig.h"
#include "connections/DualSampling.h"
#include "connections/tmpfiles/TimeBase.h"
#include "tabs/model/DeviceManager.h"

namespace kx::test {
namespace {

struct DualPortRig : LiveLoggerRig<4> {
    DualPortRig() : LiveLoggerRig(0x0A000070, {"1"}, false) {}
    IDualSamplingView& Port() { return rig.View().Ports().DualSamplingView(); }
    stDeviceSetting& Record() { return *rig.View().GetSlaveTable(kSlot)->GetSettingParam()->GetRecord(); }
};

TEST(DualSamplingPort, TheLoggersSettingWindowTabAndCursorsAreTheViewsOwn) {
    DualPortRig r;
    ASSERT_TRUE(r.Connect());
    r.Frame();
    IDualSamplingView& port = r.Port();
    // The setting: on only with dual sampling on, and only for a slot with a connection window.
    EXPECT_FALSE(port.IsDualSamplingOn(DualPortRig::kSlot));
    r.Record().dualSampling = kSwitchOn;
    EXPECT_TRUE(port.IsDualSamplingOn(DualPortRig::kSlot));
    EXPECT_FALSE(port.IsDualSamplingOn(DualPortRig::kSlot + 1));
    CDualSampling* dual = port.GetDualSamplingOf(DualPortRig::kSlot);
    ASSERT_NE(dual, nullptr);
    EXPECT_TRUE(dual->IsActive());

    // The logger's tab in window 0: its kind, unit and selection; no tab beyond it.
    const CTabEx* tab = r.rig.View().GetTab(0, 0);
    ASSERT_EQ(tab, r.tab);
    EXPECT_EQ(port.GetTabKind(0, 0), tab->GetTabType());
    EXPECT_EQ(port.GetTabUnit(0, 0), DualPortRig::kSlot);
    EXPECT_TRUE(port.IsSelectedTab(0, 0));
    EXPECT_EQ(port.GetTabKind(0, 7), -1);
    EXPECT_EQ(port.GetTabUnit(3, 0), -1);
    EXPECT_FALSE(port.IsSelectedTab(0, 7));

    // The window that shows the logger, its interval and the records of a span of seconds.
    BlockWindow shown;
    ASSERT_TRUE(port.GetBlockWindow(DualPortRig::kSlot, shown));
    EXPECT_EQ(shown.window, 0);
    EXPECT_TRUE(shown.loggerTabSelected);
    const int64_t micros = SamplingIntervalMicros(r.Record().dualSamplingIndex);
    ASSERT_GT(micros, 0);
    EXPECT_EQ(shown.intervalMicros, micros);
    EXPECT_DOUBLE_EQ(port.SecondsToSampleIndex(0, 2.0), 2e6 / static_cast<double>(micros));
    EXPECT_DOUBLE_EQ(port.SecondsToSampleIndex(0, -1.0), -1.0);
    EXPECT_FALSE(port.GetBlockWindow(DualPortRig::kSlot + 1, shown));

    // Cursors set in the tab by the list's link.
    port.SetCursor(0, 0, true, 12);
    port.SetCursor(0, 0, false, 30);
    EXPECT_EQ(r.tab->GetCursorA(), 12);
    EXPECT_EQ(r.tab->GetCursorB(), 30);
    // A cursor's point in time comes back to its record in the tab's file (the linked cursors'
    // rule), and a point before the file's start to its first record.
    ReviewTabFile file;
    ASSERT_TRUE(port.GetTabFile(0, 0, file));
    EXPECT_EQ(file.startTime, r.Record().startTime);
    EXPECT_EQ(file.intervalRow, r.Record().dualSamplingIndex);
    file.recordCount = 1000;
    for (const bool a : {true, false}) {
        int64_t time = 0;
        ASSERT_TRUE(port.GetCursorTime(0, 0, a, time));
        EXPECT_EQ(
            LinkedCursorPosition(time, file.startTime, file.intervalRow, file.firstRecord, file.recordCount),
            a ? 12 : 30);
    }
    EXPECT_EQ(LinkedCursorPosition(file.startTime - 1, file.startTime, file.intervalRow, 0, 1000), 0);
    EXPECT_FALSE(port.GetTabFile(0, 7, file));
    r.Record().dualSampling = 1;
    r.rig.Destroy();
}

// A unit's saved entry keeps its list (the flag and the path), as the next start reads it back.
TEST(DualSamplingPort, TheSavedEntryOfAUnitKeepsItsListFlagAndPath) {
    DualPortRig r;
    ASSERT_TRUE(r.Connect());
    IDualSamplingView& port = r.Port();
    port.SetSavedEntry(DualPortRig::kSlot, 1, L"C:\\Data\\Dual\\List.DSA");
    int flag = -1;
    std::wstring path;
    ASSERT_TRUE(port.GetSavedEntry(DualPortRig::kSlot, flag, path));
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(path, L"C:\\Data\\Dual\\List.DSA");
    CTabDeviceManager& manager = *r.rig.View().GetTabDeviceManager();
    const stDeviceEntry& entry = manager.GetDeviceEntry(manager.FindDevice(DualPortRig::kSlot));
    EXPECT_EQ(entry.DCF, 1);
    EXPECT_EQ(entry.Key, L"C:\\Data\\Dual\\List.DSA");
    EXPECT_FALSE(port.GetSavedEntry(DualPortRig::kSlot + 1, flag, path));
    r.rig.Destroy();
}

}  // namespace
}  // namespace kx::test
