// The gateway as a real hidden child window of a host window that stands in for the main view.
#include <gtest/gtest.h>

#include "connections/AppGateway.h"
#include "connections/tests/Win32Rig.h"

using namespace kx;
using namespace kx::test;

TEST(AppGatewayWin32, IsAHiddenChildOfTheViewThatBuildsTheTableAndAsksForTheDocument) {
    auto platform = std::make_shared<CBoxPlatform>();
    CDataEx hub(platform, L"");
    CHostWindow host(&hub);
    ASSERT_TRUE(host.CreateHidden());
    CHwndPort owner(host.GetHandle());
    CWin32PortFactory ports;
    HWND hwnd = nullptr;
    {
        CAppGateway gateway(&owner, &host, &ports);
        ASSERT_TRUE(gateway.Create());
        hwnd = ::FindWindowExW(host.GetHandle(), nullptr, L"KxConnectionWindow", L"AppGateway");
        ASSERT_NE(hwnd, nullptr);
        EXPECT_EQ(hwnd, static_cast<HWND>(gateway.Port()->Handle()));
        EXPECT_EQ(::GetDlgCtrlID(hwnd), 1234);
        EXPECT_NE(::GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD, 0);
        EXPECT_FALSE(::IsWindowVisible(hwnd));
        RECT rc{};
        ::GetWindowRect(hwnd, &rc);
        EXPECT_EQ(rc.right - rc.left, 100);
        EXPECT_EQ(rc.bottom - rc.top, 100);
        ASSERT_NE(gateway.GetMasterTable(), nullptr);
        EXPECT_EQ(gateway.GetMasterTable()->Owner(), &owner);

        EXPECT_EQ(gateway.QueryDocument(), &hub);
        EXPECT_EQ(host.Count(WM_APP_GET_DOCUMENT), 1);
        for (int slot : {-1, 0, 49, 50}) {
            EXPECT_EQ(gateway.GetSlaveTable(slot), nullptr);
            EXPECT_EQ(gateway.GetSlaveCommand(slot), nullptr);
            EXPECT_EQ(gateway.GetTmpFileCtrlEx(slot), nullptr);
        }
        gateway.EndSlotRecording(49);
    }
    EXPECT_FALSE(::IsWindow(hwnd));
    PumpPendingMessages();
}
