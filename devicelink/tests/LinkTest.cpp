// Link object: kinds, time-out sets, opens and retries, close, datagram operations, debug log.
#include <gtest/gtest.h>

#include "devicelink/TimeoutSets.h"
#include "devicelink/tests/FakeTransports.h"

using namespace kx;
using namespace kx::test;

namespace {
std::vector<int32_t> Values(const CTimeoutInterface& t) {
    return {t.SendDelay,
            t.CommandDelay,
            t.PollInterval,
            t.SendTimeout,
            t.ReceiveTimeout,
            t.SpareTimeout,
            t.TransferBlockSize};
}
}  // namespace

TEST(Link, TimeoutSetsByKind) {
    const std::vector<int32_t> wired = {5, 1, 5, 10000, 10000, 10000, 256000};
    CFakeFactory factory;
    for (const uint8_t kind : {uint8_t{0}, uint8_t{1}, uint8_t{2}, uint8_t{3}, uint8_t{7}}) {
        CDevIo link(kind, factory);
        EXPECT_EQ(Values(link.Timeouts()), wired) << int(kind);
    }
    CDevIo mqtt(kLinkMqtt, factory);
    EXPECT_EQ(Values(mqtt.Timeouts()), (std::vector<int32_t>{1000, 1000, 500, 10000, 10000, 10000, 16384}));
    EXPECT_EQ(Values(CTimeoutWirelessLAN()), (std::vector<int32_t>{50, 1, 5, 10000, 10000, 10000, 256000}));

    CDevIoWirelessEx wireless(kLinkTcp, nullptr, 3, factory);
    wireless.SetTimeouts(std::make_unique<CTimeoutWirelessLAN>());
    EXPECT_EQ(wireless.Timeouts().SendDelay, 50);
    EXPECT_EQ(wireless.GetLanType(), 2);
    CDevIoEx plain(kLinkTcp, nullptr, 3, factory);
    EXPECT_EQ(plain.GetLanType(), 1);
    EXPECT_FALSE(plain.IsUnavailable());
}

TEST(Link, UnknownKindMovesNothing) {
    CFakeFactory factory;
    CDevIoEx link(7, nullptr, 0, factory);
    ASSERT_NE(factory.usb, nullptr);  // built like a USB link
    char buffer[4] = "abc";
    uint32_t count = 3;
    EXPECT_EQ(link.WriteRaw(buffer, count, 10), kLinkNoTransport);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(link.ReadRaw(buffer, count, 10), kLinkNoTransport);
    EXPECT_EQ(link.OpenUsb(":IF:ID?", 1), 0);
    EXPECT_EQ(link.OpenCom(1), 0);
    EXPECT_EQ(link.OpenIp(0x7F000001, 80, 10), 0);
    EXPECT_TRUE(factory.usb->opens.empty());
    std::string reply;
    EXPECT_EQ(link.SendQuery("*IDN?", reply, 10, 10), kLinkNoTransport);
}

TEST(Link, RetryOpens) {
    {
        CFakeFactory factory;
        CQuiet<CDevIo> link(kLinkUsb, factory);
        factory.usb->openOk = false;
        EXPECT_EQ(link.OpenUsbRetry(":IF:ID?", 5, 0), 0);
        EXPECT_EQ(factory.usb->opens.size(), 1u);
        EXPECT_EQ(link.OpenUsbRetry(":IF:ID?", 5, 3), 0);
        EXPECT_EQ(factory.usb->opens.size(), 4u);
        EXPECT_EQ(factory.usb->script.closeCalls, 4);
        EXPECT_EQ(link.pauses, (std::vector<int>{10, 10, 10, 10}));
        EXPECT_EQ(link.UsbIdentity(), 5);
    }
    {
        CFakeFactory factory;
        CQuiet<CDevIo> link(kLinkCom, factory);
        factory.com->openOk = true;
        EXPECT_EQ(link.OpenComRetry(4, 3), 1);
        EXPECT_EQ(factory.com->opens, std::vector<int>{4});
        EXPECT_TRUE(link.pauses.empty());
        EXPECT_EQ(link.Port(), 4);
    }
}

TEST(Link, SocketOpens) {
    CFakeFactory factory;
    CDevIoEx tcp(kLinkTcp, nullptr, 0, factory);
    CFakeSocket* socket = factory.socket;
    EXPECT_EQ(tcp.OpenIp(0xC0A80105, 8002, 100), 1);
    EXPECT_EQ(tcp.AddressText(), "192.168.1.5");
    EXPECT_EQ(socket->connectedTo, 0xC0A80105u);
    EXPECT_EQ(socket->connectedPort, 8002);
    socket->connectOk = false;
    EXPECT_EQ(tcp.OpenIp(0xC0A80106, 8002, 100), 0);
    EXPECT_EQ(socket->creates, 2);

    socket->knownName = "logger1";
    socket->knownAddress = 0x0A000002;
    socket->connectOk = true;
    EXPECT_EQ(tcp.OpenHost(L"logger1", 8002, 100), 1);
    EXPECT_EQ(tcp.HostName(), L"logger1");
    EXPECT_EQ(tcp.Address(), 0x0A000002u);
    EXPECT_EQ(tcp.OpenHost(L"nobody", 8002, 100), 0);
    EXPECT_EQ(tcp.HostName(), L"logger1");  // the earlier name is kept

    CDevIoEx udp(kLinkUdp, nullptr, -1, factory);
    EXPECT_EQ(udp.UdpOpen(0xC0A801FF), 1);
    EXPECT_TRUE(factory.socket->broadcast);
    EXPECT_EQ(udp.Port(), kLoggerUdpPort);
    EXPECT_EQ(udp.UdpOpen(0xC0A80117), 1);
    EXPECT_FALSE(factory.socket->broadcast);
    uint32_t count = 3;
    EXPECT_EQ(udp.WriteTo("abc", count, LinkAddress{0xC0A801FF, 8023}, 100), 0);
    EXPECT_EQ(factory.socket->datagrams, std::vector<std::string>{"abc"});
}

TEST(Link, LogLinesGoToTheDebugWindow) {
    CFakeFactory factory;
    CFakeOwner owner;
    auto link = std::make_unique<CQuiet<CDevIoEx>>(kLinkTcp, &owner, 2, factory);
    link->Close();  // nothing open, nothing logged without a window
    EXPECT_TRUE(owner.logLines->empty());
    link->OpenDebugLog(nullptr, 0);
    EXPECT_EQ(link->Close(), 1);
    uint32_t count = 2;
    EXPECT_EQ(link->WriteTo("ab", count, LinkAddress{}, 100), kLinkNotDatagram);
    factory.socket->script.writeResults = {10054};
    EXPECT_EQ(link->SendCommand(":STAT:REM OFF", 0), 10054);
    EXPECT_EQ(link->SendCommand(":STAT:REM ON", 0), 0);  // success, no flag: no line
    EXPECT_EQ(link->SendCommand(":STAT:REM ON", 1), 0);  // log flag: a line
    factory.socket->script.Queue("\r\n");
    std::wstring reply;
    EXPECT_EQ(link->SendQuery("*IDN?", reply, 0), kLinkEmptyReply);
    const std::vector<std::wstring> expected = {
        L"Close() ret=1",
        L"WriteTo() ret=10044, Size=2, Timeout=100",
        L"SendCommand(Cmd=:STAT:REM OFF) ret=10054",
        L"SendCommand(Cmd=:STAT:REM ON) ret=0",
        L"SendQuery(Cmd=*IDN?, Rcv=) ret=1",
    };
    EXPECT_EQ(*owner.logLines, expected);
    EXPECT_EQ(link->LastLog(), expected.back());
    link.reset();
    EXPECT_EQ(*owner.flushes, 1);  // flushed once when the link goes
}

TEST(Link, ReadLogLines) {
    CFakeFactory factory;
    CFakeOwner owner;
    CQuiet<CDevIoEx> link(kLinkTcp, &owner, 2, factory);
    link.OpenDebugLog(nullptr, 0);
    factory.socket->script.Queue("AB");
    char buffer[16];
    uint32_t size = 10;
    int continues = 0;
    CDevIo& plain = link;  // a caller holding the plain link still gets the logged slot
    EXPECT_EQ(plain.ReadLn(buffer, size, continues, 50), kLinkTimedOut);
    factory.socket->script.Queue("xyz");
    uint32_t count = 5;
    EXPECT_EQ(link.ReadBinary(buffer, count, 50, 0), kLinkTimedOut);
    EXPECT_EQ(*owner.logLines,
              (std::vector<std::wstring>{L"ReadLn() Read=AB, TimeOut=50, Error=258",
                                         L"ReadBinary() RequestSize=5, ReadSize=3, TimeOut=50 Error=258"}));
}
