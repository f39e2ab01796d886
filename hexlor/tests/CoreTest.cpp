// The library over the simulated driver: enumeration, handles, read-ahead, read sizes, time-outs,
// asynchronous transfers and closes while they run.
#include "hexlor/HexlorCore.h"
#include "hexlor/usbsim/UsbSimDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using kx::UsbSimDevice;

namespace {

class Event {
public:
    Event() : m_handle(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~Event() { CloseHandle(m_handle); }
    HANDLE Get() const { return m_handle; }
    bool Wait(DWORD ms) const { return WaitForSingleObject(m_handle, ms) == WAIT_OBJECT_0; }

private:
    HANDLE m_handle;
};

class HexlorCore : public ::testing::Test {
protected:
    void TearDown() override {
        for (uint32_t h = 1; h <= kx::kHexlorMaxDevices; ++h) lib.CloseDevice(h);
        EXPECT_EQ(sim.PendingCount(), 0u);
        EXPECT_EQ(sim.Violations(), 0);
    }

    uint32_t OpenOne(const UsbSimDevice& setup, size_t* device = nullptr) {
        const size_t d = sim.AddDevice(setup);
        if (device) *device = d;
        return lib.OpenDevice();
    }

    std::string Read(uint32_t handle, uint32_t n, DWORD timeout, bool expectOk = true) {
        std::string out(n, '\0');
        uint32_t got = 12345;
        const int32_t ok = lib.ReadDevice(handle, out.data(), n, &got, timeout);
        EXPECT_EQ(ok != 0, expectOk);
        out.resize(got);
        return out;
    }

    kx::UsbSimDriver sim;  // outlives the library
    kx::HexlorLibrary lib{sim};
};

std::string Bytes(size_t n, char first = 'a') {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(first + i % 26);
    return s;
}

}  // namespace

TEST_F(HexlorCore, OpensDevicesInEnumerationOrderAndReusesTheLowestHandle) {
    EXPECT_EQ(lib.OpenDevice(), 0u);
    EXPECT_EQ(kx::HexlorLoadCode(), 1167u);
    EXPECT_EQ(GetLastError(), 1167u);

    for (uint32_t id : {3u, 5u, 9u}) sim.AddDevice(UsbSimDevice::Logger(id));
    EXPECT_EQ(lib.OpenDevice(), 1u);
    EXPECT_EQ(kx::HexlorLoadCode(), 0u);
    EXPECT_EQ(lib.OpenDevice(), 2u);
    EXPECT_EQ(lib.OpenDevice(), 3u);
    EXPECT_EQ(lib.OpenDevice(), 0u);  // all three are open without sharing
    EXPECT_EQ(kx::HexlorLoadCode(), 1248u);

    EXPECT_EQ(lib.CloseDevice(2), 1);
    EXPECT_EQ(kx::HexlorLoadCode(), 0u);
    EXPECT_FALSE(sim.IsOpen(1));
    EXPECT_EQ(lib.OpenDevice(), 2u);
    EXPECT_TRUE(sim.IsOpen(1));
}

TEST_F(HexlorCore, EnumerationSkipsInterfacesThatFailAndTellsWhyNoneOpened) {
    struct Case {
        const char* what;
        std::vector<UsbSimDevice> devices;
        uint32_t handle, code;
        size_t opened;  // index of the device that opens
    };
    auto with = [](auto change) {
        UsbSimDevice d = UsbSimDevice::Logger(1);
        change(d);
        return d;
    };
    const auto enumFails = with([](UsbSimDevice& d) { d.enumFails = true; });
    const auto detailFails = with([](UsbSimDevice& d) { d.detailFails = true; });
    const auto openFails = with([](UsbSimDevice& d) { d.openFails = true; });
    const auto ioctlFails = with([](UsbSimDevice& d) { d.ioctlFails = true; });
    const auto noOut = with([](UsbSimDevice& d) { d.interfaces = {{{{0x81, 2, 64}, {0x02, 3, 8}}}}; });
    const Case cases[] = {
        {"skips to a good one", {enumFails, detailFails, openFails, UsbSimDevice::Logger(2)}, 1, 0, 3},
        {"only enumeration failures", {enumFails, enumFails}, 0, 1167, 9},
        {"detail failure counts as present", {enumFails, detailFails}, 0, 1248, 9},
        {"open failure", {openFails}, 0, 1248, 9},
        {"descriptor request fails", {ioctlFails}, 0, 1248, 9},
        {"no bulk OUT", {noOut}, 0, 1248, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kx::UsbSimDriver local;
        kx::HexlorLibrary l(local);
        for (const auto& d : c.devices) local.AddDevice(d);
        EXPECT_EQ(l.OpenDevice(), c.handle);
        EXPECT_EQ(kx::HexlorLoadCode(), c.code);
        for (size_t i = 0; i < c.devices.size(); ++i)
            EXPECT_EQ(local.IsOpen(i), i == c.opened) << i;  // a failed open leaves nothing open
    }
}

TEST_F(HexlorCore, PipesAreOpenedByPositionWithinTheirInterface) {
    UsbSimDevice setup = UsbSimDevice::Logger(4);
    // Interrupt IN first, bulk OUT at position 1; second interface with bulk IN at position 2.
    setup.interfaces = {{{{0x81, 3, 8}, {0x02, 2, 64}}}, {{{0x03, 1, 64}, {0x04, 1, 64}, {0x85, 2, 512}}}};
    size_t dev = 0;
    const uint32_t h = OpenOne(setup, &dev);
    ASSERT_EQ(h, 1u) << kx::HexlorLoadCode();
    sim.PushIn(dev, "x");
    EXPECT_EQ(Read(h, 1, 500), "x");
    EXPECT_EQ(sim.ReadRequests(dev), std::vector<DWORD>{512});  // the IN endpoint's packet size

    // A descriptor that names a pipe the driver does not have: the pipe open fails, nothing stays.
    UsbSimDevice bad = UsbSimDevice::Logger(5);
    bad.rawDescriptor = kx::BuildUsbConfigDescriptor({{{{0x01, 2, 64}, {0x82, 2, 64}, {0x83, 2, 64}}}});
    bad.interfaces = {{{{0x01, 2, 64}}}};  // the driver itself has no IN pipe
    size_t badDev = 0;
    EXPECT_EQ(OpenOne(bad, &badDev), 0u);
    EXPECT_EQ(kx::HexlorLoadCode(), static_cast<uint32_t>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(sim.IsOpen(badDev));
    EXPECT_TRUE(lib.CloseDevice(h));
    EXPECT_EQ(sim.HandleCount(), 0u);

    // The IN pipe opens, the OUT pipe does not: the IN pipe and the device are closed again.
    UsbSimDevice noOut = UsbSimDevice::Logger(6);
    noOut.rawDescriptor = kx::BuildUsbConfigDescriptor({{{{0x81, 2, 64}, {0x02, 2, 64}}}});
    noOut.interfaces = {{{{0x81, 2, 64}, {0x02, 3, 64}}}};  // the driver's OUT endpoint is no bulk pipe
    kx::UsbSimDriver local;
    kx::HexlorLibrary l(local);
    local.AddDevice(noOut);
    EXPECT_EQ(l.OpenDevice(), 0u);
    EXPECT_EQ(kx::HexlorLoadCode(), static_cast<uint32_t>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(local.HandleCount(), 0u);
}

TEST_F(HexlorCore, HandlesRunFrom1To128) {
    for (int i = 0; i < 130; ++i) sim.AddDevice(UsbSimDevice::Logger(static_cast<uint32_t>(i)));
    for (uint32_t h = 1; h <= 128; ++h) ASSERT_EQ(lib.OpenDevice(), h);
    EXPECT_EQ(lib.OpenDevice(), 0u);
    EXPECT_EQ(kx::HexlorLoadCode(), static_cast<uint32_t>(HEXLOR_TABLE_FULL));
    EXPECT_FALSE(sim.IsOpen(128));  // the device found is closed again
    EXPECT_TRUE(lib.CloseDevice(77));
    EXPECT_EQ(lib.OpenDevice(), 77u);

    // Invalid handles: every export answers failure with code 6.
    char buf[4];
    uint32_t n = 9;
    HexlorCompletion c{0, 0, nullptr};
    for (uint32_t bad : {0u, 129u, 0xffffffffu}) {
        EXPECT_EQ(lib.CloseDevice(bad), 0);
        EXPECT_EQ(kx::HexlorLoadCode(), 6u);
        n = 9;
        EXPECT_EQ(lib.ReadDevice(bad, buf, 1, &n, 10), 0);
        EXPECT_EQ(n, 0u);
        EXPECT_EQ(kx::HexlorLoadCode(), 6u);
        n = 9;
        EXPECT_EQ(lib.WriteDevice(bad, buf, 1, &n, 10), 0);
        EXPECT_EQ(n, 0u);
        EXPECT_EQ(kx::HexlorLoadCode(), 6u);
        EXPECT_EQ(lib.ReadDeviceEx(bad, buf, 1, &c), 0);
        EXPECT_EQ(kx::HexlorLoadCode(), 6u);
        EXPECT_EQ(lib.WriteDeviceEx(bad, buf, 1, &c), 0);
        EXPECT_EQ(kx::HexlorLoadCode(), 6u);
    }
    EXPECT_TRUE(lib.CloseDevice(5));
    EXPECT_EQ(lib.CloseDevice(5), 0);  // closed handles are invalid too
    EXPECT_EQ(kx::HexlorLoadCode(), 6u);
}

TEST_F(HexlorCore, ByteReadsAreServedFromOnePacket) {
    size_t dev = 0;
    const uint32_t h = OpenOne(UsbSimDevice::Logger(1, 64), &dev);
    ASSERT_EQ(h, 1u);
    sim.PushIn(dev, "0123456789");
    std::string got;
    for (int i = 0; i < 10; ++i) got += Read(h, 1, 500);
    EXPECT_EQ(got, "0123456789");
    EXPECT_EQ(sim.ReadRequests(dev), std::vector<DWORD>{64});

    // Surplus of a larger read stays for the next: 150 bytes come as 64 + 64 + 22.
    const std::string data = Bytes(150);
    sim.PushIn(dev, data);
    EXPECT_EQ(Read(h, 100, 500), data.substr(0, 100));  // asks 128, keeps 28
    EXPECT_EQ(Read(h, 50, 500), data.substr(100, 50));  // 28 held, then one packet for the rest
    EXPECT_EQ(sim.ReadRequests(dev), (std::vector<DWORD>{64, 128, 64}));
}

TEST_F(HexlorCore, LargeReadsAskForTheBufferThenWholePackets) {
    size_t dev = 0;
    const uint32_t h = OpenOne(UsbSimDevice::Logger(1, 64), &dev);
    const std::string data = Bytes(5000);
    sim.PushIn(dev, data);
    EXPECT_EQ(Read(h, 5000, 1000), data);
    EXPECT_EQ(sim.ReadRequests(dev), (std::vector<DWORD>{4096, 960}));

    // Short transfers and zero-length packets only lead to further reads in the blocking mode.
    sim.PushPacket(dev, "ab");
    sim.PushPacket(dev, "");
    sim.PushPacket(dev, "cdefg");
    EXPECT_EQ(Read(h, 7, 1000), "abcdefg");
}

TEST_F(HexlorCore, TransfersThatCompleteAtOnce) {
    UsbSimDevice setup = UsbSimDevice::Logger(1, 64);
    setup.completeAtOnce = true;
    size_t dev = 0;
    const uint32_t h = OpenOne(setup, &dev);
    sim.PushIn(dev, "hello");
    EXPECT_EQ(Read(h, 5, 100), "hello");
    uint32_t written = 0;
    EXPECT_TRUE(lib.WriteDevice(h, "abc", 3, &written, 100));
    EXPECT_EQ(written, 3u);
    Event done;
    HexlorCompletion c{99, 99, done.Get()};
    EXPECT_TRUE(lib.WriteDeviceEx(h, "defg", 4, &c));
    EXPECT_TRUE(done.Wait(0));  // filled and set before the call returned
    EXPECT_EQ(c.errorCode, 0u);
    EXPECT_EQ(c.byteCount, 4u);
    EXPECT_EQ(sim.Written(dev), "abcdefg");
}

TEST_F(HexlorCore, TimeOutsEndTheTransferBeforeReturning) {
    size_t dev = 0;
    const uint32_t h = OpenOne(UsbSimDevice::Logger(1, 64), &dev);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Read(h, 1, 100, false), "");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(90));
    EXPECT_EQ(kx::HexlorLoadCode(), 1460u);
    EXPECT_EQ(sim.PendingCount(), 0u);  // cancelled and waited for

    // Bytes that came before the silence are reported with the failure and not lost.
    sim.PushIn(dev, "0123456789");
    EXPECT_EQ(Read(h, 20, 50, false), "0123456789");
    EXPECT_EQ(kx::HexlorLoadCode(), 1460u);
    sim.PushIn(dev, "next");
    EXPECT_EQ(Read(h, 4, 500), "next");

    // A write nobody accepts.
    sim.HoldWrites(dev, true);
    uint32_t written = 7;
    EXPECT_FALSE(lib.WriteDevice(h, "abc", 3, &written, 80));
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(kx::HexlorLoadCode(), 1460u);
    EXPECT_EQ(sim.PendingCount(), 0u);
    sim.HoldWrites(dev, false);
    EXPECT_EQ(sim.Written(dev), "");
    EXPECT_TRUE(lib.WriteDevice(h, "abc", 3, &written, 80));
    EXPECT_EQ(written, 3u);
    EXPECT_EQ(sim.Written(dev), "abc");
}

TEST_F(HexlorCore, ASlowCancellationIsWaitedForBeforeTheRecordIsUsedAgain) {
    UsbSimDevice setup = UsbSimDevice::Logger(1, 64);
    setup.cancelDelayMs = 60;
    size_t dev = 0;
    const uint32_t h = OpenOne(setup, &dev);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Read(h, 1, 30, false), "");
    EXPECT_EQ(kx::HexlorLoadCode(), 1460u);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(85));
    EXPECT_EQ(sim.PendingCount(), 0u);
    sim.PushIn(dev, "ok");
    EXPECT_EQ(Read(h, 2, 1000), "ok");

    sim.HoldWrites(dev, true);
    uint32_t written = 1;
    EXPECT_FALSE(lib.WriteDevice(h, "abc", 3, &written, 30));
    EXPECT_EQ(kx::HexlorLoadCode(), 1460u);
    EXPECT_EQ(sim.PendingCount(), 0u);
    sim.HoldWrites(dev, false);
    EXPECT_TRUE(lib.WriteDevice(h, "def", 3, &written, 1000));

    // Close while an asynchronous read and a hanging asynchronous write run.
    char buf[8];
    Event readDone, writeDone;
    HexlorCompletion rc{99, 99, readDone.Get()}, wc{99, 99, writeDone.Get()};
    ASSERT_TRUE(lib.ReadDeviceEx(h, buf, 8, &rc));
    sim.HoldWrites(dev, true);
    ASSERT_TRUE(lib.WriteDeviceEx(h, "ghi", 3, &wc));
    ASSERT_TRUE(sim.WaitPendingRead(dev, 10000));
    EXPECT_TRUE(lib.CloseDevice(h));
    EXPECT_EQ(sim.PendingCount(), 0u);
    EXPECT_FALSE(readDone.Wait(0));
    EXPECT_FALSE(writeDone.Wait(0));
    EXPECT_EQ(sim.Written(dev), "def");
}

TEST_F(HexlorCore, DataArrivingDuringTheWaitCompletesTheRead) {
    size_t dev = 0;
    const uint32_t h = OpenOne(UsbSimDevice::Logger(1, 64), &dev);
    std::thread logger([&] {
        ASSERT_TRUE(sim.WaitPendingRead(dev, 10000));
        Sleep(30);  // the read has been waiting a while when the data comes
        sim.PushIn(dev, "late");
    });
    EXPECT_EQ(Read(h, 4, 20000), "late");  // long: the helper thread may start late under load
    logger.join();
}

TEST_F(HexlorCore, StalledPipesFailWithTheDriversCode) {
    size_t dev = 0;
    const uint32_t h = OpenOne(UsbSimDevice::Logger(1, 64), &dev);
    sim.StallIn(dev, true);
    EXPECT_EQ(Read(h, 1, 100, false), "");
    EXPECT_EQ(kx::HexlorLoadCode(), static_cast<uint32_t>(ERROR_GEN_FAILURE));

    // A stall while the read waits.
    sim.StallIn(dev, false);
    std::thread stall([&] {
        ASSERT_TRUE(sim.WaitPendingRead(dev, 10000));
        sim.StallIn(dev, true);
    });
    EXPECT_EQ(Read(h, 1, 20000, false), "");  // ended by the stall, not by the time-out
    EXPECT_EQ(kx::HexlorLoadCode(), static_cast<uint32_t>(ERROR_GEN_FAILURE));
    stall.join();

    sim.StallOut(dev, true);
    uint32_t written = 5;
    EXPECT_FALSE(lib.WriteDevice(h, "a", 1, &written, 100));
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(kx::HexlorLoadCode(), static_cast<uint32_t>(ERROR_GEN_FAILURE));
}

TEST_F(HexlorCore, AsynchronousReads) {
    size_t dev = 0;
    const uint32_t h = OpenOne(UsbSimDevice::Logger(1, 64), &dev);
    char buf[100] = {};
    Event done;
    HexlorCompletion c{99, 99, done.Get()};
    ASSERT_TRUE(lib.ReadDeviceEx(h, buf, 10, &c));
    EXPECT_EQ(kx::HexlorLoadCode(), 0u);

    // One read per direction: a second one, or a blocking one, is refused.
    Event other;
    HexlorCompletion c2{0, 0, other.Get()};
    EXPECT_FALSE(lib.ReadDeviceEx(h, buf, 10, &c2));
    EXPECT_EQ(kx::HexlorLoadCode(), 170u);
    uint32_t n = 3;
    EXPECT_FALSE(lib.ReadDevice(h, buf, 1, &n, 10));
    EXPECT_EQ(kx::HexlorLoadCode(), 170u);
    EXPECT_EQ(n, 0u);

    EXPECT_FALSE(done.Wait(50));
    sim.PushIn(dev, "0123456789");
    ASSERT_TRUE(done.Wait(10000));
    EXPECT_EQ(c.errorCode, 0u);
    EXPECT_EQ(c.byteCount, 10u);
    EXPECT_EQ(std::string(buf, 10), "0123456789");
    EXPECT_FALSE(other.Wait(0));

    // A transfer shorter than wanted ends an asynchronous read with 38.
    ResetEvent(done.Get());
    ASSERT_TRUE(lib.ReadDeviceEx(h, buf, 100, &c));
    sim.PushIn(dev, "short");
    ASSERT_TRUE(done.Wait(10000));
    EXPECT_EQ(c.errorCode, 38u);
    EXPECT_EQ(c.byteCount, 5u);
    EXPECT_EQ(std::string(buf, 5), "short");

    // A read served from the read-ahead buffer alone.
    sim.PushIn(dev, "abcdef");
    EXPECT_EQ(Read(h, 2, 500), "ab");
    ResetEvent(done.Get());
    ASSERT_TRUE(lib.ReadDeviceEx(h, buf, 4, &c));
    ASSERT_TRUE(done.Wait(10000));
    EXPECT_EQ(c.errorCode, 0u);
    EXPECT_EQ(std::string(buf, c.byteCount), "cdef");
}

TEST_F(HexlorCore, CloseDuringAPendingAsynchronousReadWaitsForTheWorker) {
    size_t dev = 0;
    const uint32_t h = OpenOne(UsbSimDevice::Logger(1, 64), &dev);
    char buf[16];
    Event done;
    HexlorCompletion c{99, 99, done.Get()};
    ASSERT_TRUE(lib.ReadDeviceEx(h, buf, 16, &c));
    ASSERT_TRUE(sim.WaitPendingRead(dev, 10000));
    EXPECT_TRUE(lib.CloseDevice(h));
    EXPECT_EQ(kx::HexlorLoadCode(), 0u);
    EXPECT_FALSE(done.Wait(100));  // the caller's record is not signalled
    EXPECT_EQ(c.errorCode, 99u);
    EXPECT_EQ(sim.PendingCount(), 0u);  // the transfer ended before the record was freed
    EXPECT_FALSE(sim.IsOpen(dev));
    EXPECT_EQ(lib.OpenDevice(), h);  // the device can be opened again
}

TEST_F(HexlorCore, AsynchronousWrites) {
    size_t dev = 0;
    const uint32_t h = OpenOne(UsbSimDevice::Logger(1, 64), &dev);
    Event done;
    HexlorCompletion c{99, 99, done.Get()};
    ASSERT_TRUE(lib.WriteDeviceEx(h, "abc", 3, &c));
    ASSERT_TRUE(done.Wait(10000));
    EXPECT_EQ(c.errorCode, 0u);
    EXPECT_EQ(c.byteCount, 3u);

    sim.HoldWrites(dev, true);
    ResetEvent(done.Get());
    const std::string held = "held";
    ASSERT_TRUE(lib.WriteDeviceEx(h, held.data(), 4, &c));
    HexlorCompletion c2{0, 0, nullptr};
    EXPECT_FALSE(lib.WriteDeviceEx(h, "x", 1, &c2));
    EXPECT_EQ(kx::HexlorLoadCode(), 170u);
    uint32_t n = 5;
    EXPECT_FALSE(lib.WriteDevice(h, "x", 1, &n, 10));
    EXPECT_EQ(kx::HexlorLoadCode(), 170u);
    EXPECT_FALSE(done.Wait(50));
    sim.HoldWrites(dev, false);
    ASSERT_TRUE(done.Wait(10000));
    EXPECT_EQ(c.errorCode, 0u);
    EXPECT_EQ(c.byteCount, 4u);
    EXPECT_EQ(sim.Written(dev), "abcheld");

    // A read and a write run at the same time on one device.
    char buf[3];
    Event readDone;
    HexlorCompletion rc{99, 99, readDone.Get()};
    ASSERT_TRUE(lib.ReadDeviceEx(h, buf, 3, &rc));
    ResetEvent(done.Get());
    ASSERT_TRUE(lib.WriteDeviceEx(h, "w", 1, &c));
    sim.PushIn(dev, "r12");
    ASSERT_TRUE(readDone.Wait(10000));
    ASSERT_TRUE(done.Wait(10000));
    EXPECT_EQ(std::string(buf, 3), "r12");

    // Close while a write hangs: it is ended and its record left alone.
    sim.HoldWrites(dev, true);
    ResetEvent(done.Get());
    c.errorCode = 99;
    ASSERT_TRUE(lib.WriteDeviceEx(h, held.data(), 4, &c));
    ASSERT_TRUE(sim.WaitPendingWrite(dev, 10000));
    EXPECT_TRUE(lib.CloseDevice(h));
    EXPECT_FALSE(done.Wait(50));
    EXPECT_EQ(c.errorCode, 99u);
    EXPECT_EQ(sim.PendingCount(), 0u);
}

TEST_F(HexlorCore, ResultCodesArePerThread) {
    sim.AddDevice(UsbSimDevice::Logger(1));
    ASSERT_EQ(lib.OpenDevice(), 1u);
    EXPECT_EQ(kx::HexlorLoadCode(), 0u);
    uint32_t codeThere = 0;
    std::thread other([&] {
        EXPECT_EQ(kx::HexlorLoadCode(), 0u);  // a new thread starts at 0
        lib.CloseDevice(200);
        codeThere = kx::HexlorLoadCode();
    });
    other.join();
    EXPECT_EQ(codeThere, 6u);
    EXPECT_EQ(kx::HexlorLoadCode(), 0u);
}
