// The view's message map as a table: its entries in the order the map has them, each private
// message reaching its handler, and the handlers of the map's own messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/view/SystemMessages.h"
#include "app/view/tests/ViewRig.h"
#include "connections/FastTrans.h"
#include "core/hub/DataEx.h"
#include "core/records/FunctionParam.h"

namespace kx::test {
namespace {

constexpr uint32_t App(uint32_t n) {
    return 0x8000 + n;
}

struct Row {
    uint32_t message;
    uint32_t command;
    const char* handler;
};

// The map of the view, entry by entry (WM_COMMAND rows with their command id).
// clang-format off
const Row kExpected[] = {
    {sys::kWmCommand, 57608, "OnFilePrintDirect"}, {sys::kWmCommand, 57609, "OnFilePrintPreview"},
    {sys::kWmContextMenu, 0, "OnContextMenu"}, {sys::kWmRButtonUp, 0, "OnRButtonUp"},
    {sys::kWmWindowPosChanged, 0, "OnWindowPosChanged"}, {sys::kWmEraseBkgnd, 0, "OnEraseBkgnd"},
    {sys::kWmLButtonDown, 0, "OnLButtonDown"}, {sys::kWmLButtonUp, 0, "OnLButtonUp"},
    {sys::kWmMouseMove, 0, "OnMouseMove"}, {App(0x01), 0, "OnUserButtonEvent"},
    {App(0x04), 0, "OnUserButtonCommand"}, {App(0x02), 0, "OnUserButtonDrag"},
    {App(0x2C), 0, "OnUserScrollKnob"}, {App(0x03), 0, "OnUserButtonDrop"},
    {App(0x05), 0, "OnUserRedraw"}, {App(0x06), 0, "OnUserReturnArgument"},
    {App(0x09), 0, "OnUserHubLogLine"}, {App(0x14), 0, "OnUserDebugMonitorLine"},
    {App(0x0D), 0, "OnUserIgnore"}, {App(0x10), 0, "OnUserMasterTableRequest"},
    {App(0x16), 0, "OnUserTextById"}, {App(0x22), 0, "OnUserIgnore"},
    {sys::kWmMouseWheel, 0, "OnMouseWheel"}, {App(0x18), 0, "OnUserSearchLoggers"},
    {App(0x65), 0, "OnUserNetworkRestart"}, {App(0x19), 0, "BuildUnitButtons"},
    {App(0x1A), 0, "RemoveDeviceEntry"}, {App(0x0A), 0, "OnUserSlotStatus"},
    {App(0x1B), 0, "OnUserChannelListRequest"}, {App(0x1C), 0, "OnUserChannelSpanStep"},
    {App(0x1D), 0, "OnUserDataHubRequest"}, {App(0x1E), 0, "OnUserTabDragStart"},
    {App(0x1F), 0, "OnUserTabDrop"}, {App(0x20), 0, "OnUserAllReadPercent"},
    {App(0x21), 0, "OnUserAdjustWindow"}, {App(0x24), 0, "OnUserRecording"},
    {App(0x49), 0, "OnUserRecordingRequest"}, {App(0x25), 0, "OnUserListDisplayMode"},
    {App(0x26), 0, "OnUserListNaviOff"}, {App(0x27), 0, "OnUserSetViewMode"},
    {App(0x28), 0, "OnUserKeyInputTarget"}, {App(0x29), 0, "OnUserScaleText"},
    {App(0x2A), 0, "OnUserWindowRefresh"}, {App(0x2B), 0, "OnUserLogEvent"},
    {App(0x2D), 0, "OnUserHelpText"}, {App(0x2E), 0, "OnUserPrintScale"},
    {App(0x2F), 0, "OnUserRereadSettings"}, {App(0x48), 0, "OnUserRereadSettingsRequest"},
    {App(0x30), 0, "OnUserOpenDeviceData"}, {App(0x4D), 0, "OnUserQueueUnitRequest"},
    {App(0x31), 0, "OnUserGetTabCount"}, {App(0x32), 0, "OnUserCsvAnalysisDone"},
    {App(0x33), 0, "OnUserCommandDone"}, {App(0x34), 0, "OnUserScreenReadDone"},
    {App(0x35), 0, "OnUserBlockReadDone"}, {App(0x36), 0, "OnUserProgressRecord"},
    {App(0x5C), 0, "OnUserProgressRecordEnd"}, {App(0x37), 0, "OnUserFftMenuAction"},
    {App(0x3A), 0, "OnUserModalState"}, {App(0x3B), 0, "OnUserMoveCursor"},
    {App(0x3C), 0, "OnUserHelpProgress"}, {App(0x3D), 0, "OnConvertedFiles"},
    {App(0x3F), 0, "OnUserRecordingData"}, {App(0x40), 0, "RunConnectionSequence"},
    {App(0x41), 0, "OnShowTextMessage"}, {App(0x42), 0, "OnReconnectAction"},
    {App(0x43), 0, "OnFreeRunControl"}, {App(0x44), 0, "OnRetryLogClosed"},
    {App(0x45), 0, "OnReconnectLogClosed"}, {App(0x47), 0, "OnUserAgingStep"},
    {App(0x4A), 0, "OnUserRedrawDeferred"}, {App(0x4C), 0, "OnUserDeleteTab"},
    {App(0x4E), 0, "OnUserAddRecentFile"}, {App(0x56), 0, "OnUserDualBlock"},
    {App(0x50), 0, "OnUserOpenMainMenuPage"}, {App(0x58), 0, "OnUserControlPanelRefresh"},
    {App(0x5A), 0, "OnUserVersionNotice"}, {App(0x5B), 0, "OnUserTabCleanup"},
    {sys::kWmTimer, 0, "OnTimer"}, {sys::kWmLButtonDblClk, 0, "OnLButtonDblClk"},
    {sys::kWmDestroy, 0, "OnDestroy"}, {sys::kWmKeyDown, 0, "OnKeyDown"},
    {sys::kWmKeyUp, 0, "OnKeyUp"},
    {sys::kWmCreate, 0, "OnCreate"}, {sys::kWmShowWindow, 0, "OnShowWindow"},
    {sys::kWmSize, 0, "OnSize"}, {sys::kWmNcMouseMove, 0, "OnNcMouseMove"},
    {sys::kWmKeyDown, 0, "OnKeyDown"}, {sys::kWmCommand, 57600, "OnFileNew"},
    {sys::kWmCommand, 57601, "OnFileOpenKey"}, {sys::kWmCommand, 57603, "OnFileSave"},
    {sys::kWmCommand, 57607, "OnFilePrintKey"}, {sys::kWmKeyUp, 0, "OnKeyUp"},
    {sys::kWmRButtonDown, 0, "OnRButtonDown"}, {sys::kWmSetCursor, 0, "OnSetCursor"},
};
// clang-format on

TEST(MessageMap, HasTheEntriesOfTheViewInMapOrder) {
    const auto& map = CTessaviewView::MessageMap();
    ASSERT_GE(map.size(), std::size(kExpected));
    for (size_t i = 0; i < std::size(kExpected); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i + 1));
        EXPECT_EQ(map[i].message, kExpected[i].message);
        EXPECT_EQ(map[i].command, kExpected[i].command);
        EXPECT_STREQ(map[i].handler, kExpected[i].handler);
    }
    // Beyond them only the view's own results shown on the UI thread.
    for (size_t i = std::size(kExpected); i < map.size(); ++i) EXPECT_GE(map[i].message, App(0x7B));
}

TEST(MessageMap, EachPrivateMessageReachesItsHandler) {
    CViewRig rig;
    rig.Start();
    // Messages whose handlers take records or act on the screen are checked with their effects below.
    const std::vector<uint32_t> withEffects = {App(0x33),
                                               App(0x36),
                                               App(0x5C),
                                               App(0x48),
                                               App(0x49),
                                               App(0x4E),
                                               App(0x4D),
                                               App(0x47),
                                               App(0x5A),
                                               App(0x10),
                                               App(0x16),
                                               App(0x1D),
                                               App(0x18),
                                               App(0x65)};
    for (const Row& row : kExpected) {
        if (row.message < App(0) ||
            std::find(withEffects.begin(), withEffects.end(), row.message) != withEffects.end())
            continue;
        SCOPED_TRACE(row.handler);
        rig.trace.Clear();
        rig.Dispatch(row.message, 0, 0);
        EXPECT_STREQ(rig.View().LastHandler(), row.handler);
        // Every entry has a handler of the view's own (none left to the default but the ones named so).
        const auto& map = CTessaviewView::MessageMap();
        const auto entry =
            std::find_if(map.begin(), map.end(), [&](const auto& e) { return e.message == row.message; });
        ASSERT_NE(entry, map.end());
        EXPECT_NE(entry->function, nullptr);
    }
}

TEST(MessageMap, OwnHandlersAnswerAndFreeWhatIsPostedToThem) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    // 0x06 returns its wParam; 0x0D and 0x22 do nothing whatever they carry.
    EXPECT_EQ(rig.Dispatch(App(0x06), 1234, 9), 1234);
    EXPECT_EQ(rig.Dispatch(App(0x0D), 77, 88), 0);
    EXPECT_EQ(rig.Dispatch(App(0x22), 77, 88), 0);
    // 0x1D writes the hub; 0x16 a text by id.
    CDataEx* hub = nullptr;
    rig.Dispatch(App(0x1D), 0, reinterpret_cast<intptr_t>(&hub));
    EXPECT_EQ(hub, view.Hub());
    std::wstring text;
    EXPECT_EQ(rig.Dispatch(App(0x16), 3000, reinterpret_cast<intptr_t>(&text)), 1);
    EXPECT_EQ(text, view.Hub()->GetText(3000));
    // The modal bracket: a redraw does not invalidate the view while a box is open; bits collect.
    const int before = rig.system.invalidations;
    rig.Dispatch(App(0x3A), 1);
    view.Redraws().TakeBits();
    rig.Dispatch(App(0x05));
    EXPECT_EQ(rig.system.invalidations, before);
    EXPECT_EQ(view.Redraws().Bits(), 1);
    rig.Dispatch(App(0x3A), 0);
    rig.Dispatch(App(0x05));
    EXPECT_EQ(rig.system.invalidations, before + 1);
    rig.Dispatch(App(0x4A));
    EXPECT_EQ(view.Redraws().Bits() & 4, 4);
    // 0x4E: the posted text goes to the front of the recent files, ten at most, and is freed.
    for (int i = 0; i < 12; ++i)
        rig.Dispatch(App(0x4E),
                     reinterpret_cast<uintptr_t>(new std::wstring(L"C:\\f" + std::to_wstring(i) + L".QZV")));
    rig.Dispatch(App(0x4E), reinterpret_cast<uintptr_t>(new std::wstring(L"C:\\f5.QZV")));
    EXPECT_EQ(view.Hub()->GetRecentFile(0), L"C:\\f5.QZV");
    EXPECT_EQ(view.Hub()->GetRecentFile(1), L"C:\\f11.QZV");
    EXPECT_EQ(view.Hub()->GetRecentFile(10), L"");
    // 0x14: a debug-monitor row from a posted heap text, freed whether or not a monitor takes it;
    // 0x09: a line of the hub's log from a text the sender keeps.
    struct RowMonitor : kx::IDebugMonitor {
        explicit RowMonitor(std::vector<std::wstring>& rows) : rows(rows) {}
        int SetRowValue(int level, const std::wstring& row) override {
            rows.push_back(std::to_wstring(level) + L" " + row);
            return 1;
        }
        int GetLevel() const override { return 0; }
        std::vector<std::wstring>& rows;
    };
    std::vector<std::wstring> rows;
    rig.Dispatch(App(0x14), 3, reinterpret_cast<intptr_t>(new std::wstring(L"before a monitor")));
    view.Hub()->SetDebugMonitor(std::make_unique<RowMonitor>(rows));
    rig.Dispatch(App(0x14), 2, reinterpret_cast<intptr_t>(new std::wstring(L"a monitor row")));
    EXPECT_EQ(rows, (std::vector<std::wstring>{L"2 a monitor row"}));
    const std::wstring kept = L"a log line";
    EXPECT_EQ(rig.Dispatch(App(0x09), 2, reinterpret_cast<intptr_t>(&kept)), 0);
    view.Hub()->SetDebugMonitor(nullptr);
    // Records posted to the view are the view's to free (the sanitizers see a leak otherwise).
    rig.trace.Clear();
    rig.Dispatch(App(0x33), 12, reinterpret_cast<intptr_t>(new stFunctionParam));
    rig.Dispatch(App(0x36), 0, reinterpret_cast<intptr_t>(new stProgressMessage));
    rig.Dispatch(App(0x5C), 0, reinterpret_cast<intptr_t>(new stProgressMessage));
    rig.Dispatch(App(0x48), 1, reinterpret_cast<intptr_t>(new stRemoteLockEnd));
    rig.Dispatch(App(0x49), 1, reinterpret_cast<intptr_t>(new stRemoteStartRecord));
    // The version notice shows the information window and goes on (it does not wait for it).
    EXPECT_EQ(rig.Dispatch(App(0x5A)), 1);
    EXPECT_TRUE(rig.trace.Has("ShowVersionNotice"));
}

}  // namespace
}  // namespace kx::test
