// USB links through the USB access library over its simulated driver.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "devicelink/DevIo.h"
#include "devicelink/tests/FakeTransports.h"
#include "hexlor/hexlor_sim.h"

using namespace kx;
using namespace kx::test;

namespace {

// The simulated library's set-up exports, found by name (undecorated in 32- and 64-bit builds).
struct SimExports {
    decltype(&HexlorSim_Reset) reset = nullptr;
    decltype(&HexlorSim_AddDevice) addDevice = nullptr;
    SimExports() {
        HMODULE module = LoadLibraryW(L"hexlor.dll");
        if (!module) return;
        reset = reinterpret_cast<decltype(reset)>(
            reinterpret_cast<void*>(GetProcAddress(module, "HexlorSim_Reset")));
        addDevice = reinterpret_cast<decltype(addDevice)>(
            reinterpret_cast<void*>(GetProcAddress(module, "HexlorSim_AddDevice")));
    }
};

const SimExports& Sim() {
    static const SimExports exports;
    return exports;
}

class UsbTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Sim().reset && Sim().addDevice) << "the simulated hexlor.dll is not beside the test";
        Sim().reset();
        Sim().addDevice(3, 64);
        Sim().addDevice(7, 512);
    }
};

}  // namespace

TEST_F(UsbTest, OpensTheWantedLoggerAndQueries) {
    CDevIoEx link(kLinkUsb, nullptr, 0);
    const int opened = link.OpenUsbRetry(":IF:ID?", 7, 3);
    const DWORD code = GetLastError();
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(code, 0u);
    std::wstring reply;
    EXPECT_EQ(link.SendQuery("*IDN?", reply, 0), 0);
    EXPECT_EQ(reply, L"KX,SIM,7,1.00");

    // The logger with identity 3 was asked and closed again: a second link finds it.
    CDevIoEx other(kLinkUsb, nullptr, 1);
    ASSERT_EQ(other.OpenUsb(":IF:ID?", 3), 1);
    EXPECT_EQ(other.SendQuery("*IDN?", reply, 0), 0);
    EXPECT_EQ(reply, L"KX,SIM,3,1.00");
}

TEST_F(UsbTest, MissingIdentityAndNoDevice) {
    CDevIoEx link(kLinkUsb, nullptr, 0);
    int opened = link.OpenUsb(":IF:ID?", 5);
    DWORD code = GetLastError();  // read at once: the checks below may change it
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(code, static_cast<DWORD>(kUsbNoFurtherDevice));
    EXPECT_FALSE(link.IsOpen());
    // Every device tried was closed: both can be opened again.
    EXPECT_EQ(link.OpenUsb(":IF:ID?", 3), 1);
    link.Close();
    Sim().reset();
    opened = link.OpenUsbRetry(":IF:ID?", 3, 2);
    code = GetLastError();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(code, static_cast<DWORD>(kUsbNoFurtherDevice));
}

TEST_F(UsbTest, RecoveryFindsTheLoggerByIdentity) {
    CFakeOwner owner;
    CDevIoEx link(kLinkUsb, &owner, 2);
    ASSERT_EQ(link.OpenUsb(":IF:ID?", 7), 1);
    std::wstring reply;
    // Silence (no built-in answer) fails the query; the recovery reopens by identity.
    EXPECT_EQ(link.SendQueryTimeout(L":NO:ANSWER?", reply, 500, 100, 0), 1460);
    EXPECT_EQ(owner.connection.codes[1], 3);
    EXPECT_EQ(owner.connection.codes[2], 1);
    EXPECT_TRUE(link.IsOpen());
    EXPECT_EQ(link.SendQueryRecover(L"*IDN?", reply, 0), 0);
    EXPECT_EQ(reply, L"KX,SIM,7,1.00");
    EXPECT_EQ(link.DummyQuery(), 1);
}

// The connection worker keeps asking every free device for other identities while an opened
// logger's link reconnects: the reconnect must never find its logger taken by that scan.
TEST_F(UsbTest, AReconnectIsNeverBeatenByAScanForAnotherIdentity) {
    CDevIoEx link(kLinkUsb, nullptr, 0);
    ASSERT_EQ(link.OpenUsb(":IF:ID?", 3), 1);
    std::atomic<bool> done{false};
    std::thread scan([&] {
        CDevIoEx probe(kLinkUsb, nullptr, 1);
        while (!done.load()) probe.OpenUsb(":IF:ID?", 5);
    });
    int failed = 0;
    for (int i = 0; i < 200; ++i)
        if (link.Reconnect(0) != 1 || !link.IsOpen()) ++failed;
    done = true;
    scan.join();
    EXPECT_EQ(failed, 0);
    std::wstring reply;
    EXPECT_EQ(link.SendQuery("*IDN?", reply, 0), 0);
    EXPECT_EQ(reply, L"KX,SIM,3,1.00");
}
