// Link recovery and link events: the ring, the posted message, one reopen by what the last open stored.
#include <gtest/gtest.h>

#include "devicelink/tests/FakeTransports.h"

using namespace kx;
using namespace kx::test;

TEST(Recovery, EventRingWrapsAfterNine) {
    CFakeFactory factory;
    CFakeOwner owner;
    CDevIoEx link(kLinkTcp, &owner, 7, factory);
    owner.connection.index = 8;
    link.PostLinkError(3);
    link.PostLinkError(1);
    EXPECT_EQ(owner.connection.codes[9], 3);
    EXPECT_EQ(owner.connection.codes[0], 1);
    EXPECT_EQ(owner.connection.index, 0);
    EXPECT_EQ(owner.posted, (std::vector<std::pair<int, int>>{{7, 9}, {7, 0}}));

    owner.hasConnection = false;
    link.PostLinkError(3);
    EXPECT_EQ(owner.posted.size(), 2u);
    CDevIoEx orphan(kLinkTcp, nullptr, 7, factory);
    orphan.PostLinkError(3);  // no owner: nothing
}

TEST(Recovery, FailedQueryReconnectsByHostName) {
    CFakeFactory factory;
    CFakeOwner owner;
    CQuiet<CDevIoEx> link(kLinkTcp, &owner, 4, factory);
    link.OpenDebugLog(nullptr, 0);
    CFakeSocket* socket = factory.socket;
    socket->knownName = "kx-logger";
    socket->knownAddress = 0x0A000005;
    ASSERT_EQ(link.OpenHost(L"kx-logger", 8002, 100), 1);
    socket->knownAddress = 0x0A000009;  // the name now resolves elsewhere
    socket->script.Queue("\r\n");
    socket->script.Queue("stale");
    std::wstring reply;
    EXPECT_EQ(link.SendQueryRecover(L"*IDN?", reply, 0), kLinkEmptyReply);
    EXPECT_EQ(socket->connectedTo, 0x0A000009u);  // by name, not by the old address
    EXPECT_EQ(socket->creates, 2);
    EXPECT_TRUE(socket->script.reads.empty());  // drained after the reopen
    EXPECT_EQ(owner.connection.codes[1], 3);
    EXPECT_EQ(owner.connection.codes[2], 1);
    EXPECT_EQ(owner.posted, (std::vector<std::pair<int, int>>{{4, 1}, {4, 2}}));
    EXPECT_EQ(link.pauses.back(), 1000);
    const auto& lines = *owner.logLines;
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[1], L"SendQuery(Cmd=*IDN?, Rcv=) ret=1");
    EXPECT_EQ(lines[2], L"RecoveryConnect()");
    EXPECT_EQ(lines[3], L"Close() ret=1");
    EXPECT_EQ(lines[4], L"Open(dName=kx-logger, Port=8002) ret=1");
    EXPECT_EQ(lines[5], L"Cleaning()");
    EXPECT_EQ(lines.back(), L"RecoveryConnect() ReConnect Ok");
}

TEST(Recovery, NoAttemptWithoutSlotOrWhileFreeRunIsHeld) {
    CFakeFactory factory;
    CFakeOwner owner;
    {
        CQuiet<CDevIoEx> link(kLinkTcp, &owner, -1, factory);
        ASSERT_EQ(link.OpenIp(0x7F000001, 80, 10), 1);
        EXPECT_EQ(link.RecoveryConnect(), 0);
        EXPECT_EQ(factory.socket->creates, 1);
    }
    {
        CQuiet<CDevIoEx> link(kLinkTcp, &owner, 1, factory);
        ASSERT_EQ(link.OpenIp(0x7F000001, 80, 10), 1);
        owner.connection.freeRunHeld = true;
        std::wstring reply;
        EXPECT_NE(link.SendQueryTimeout(L"*IDN?", reply, 10, 10, 0), 0);
        EXPECT_EQ(factory.socket->creates, 1);
        owner.connection.freeRunHeld = false;
        owner.hasConnection = false;
        EXPECT_EQ(link.RecoveryConnect(), 0);
    }
    EXPECT_TRUE(owner.posted.empty());
}

TEST(Recovery, FailedReopenLeavesEventThree) {
    CFakeFactory factory;
    CFakeOwner owner;
    CQuiet<CDevIoEx> link(kLinkTcp, &owner, 0, factory);
    ASSERT_EQ(link.OpenIp(0x7F000001, 80, 10), 1);
    factory.socket->connectOk = false;
    factory.socket->script.writeResults = {10054};
    EXPECT_EQ(link.SendCommandRecover(L"*RST", 0), 10054);
    EXPECT_EQ(owner.connection.index, 1);
    EXPECT_EQ(owner.connection.codes[1], 3);
    EXPECT_EQ(owner.posted, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_FALSE(link.IsOpen());
}

TEST(Recovery, ReopenByKind) {
    CFakeFactory factory;
    {
        CQuiet<CDevIoEx> usb(kLinkUsb, nullptr, 0, factory);
        EXPECT_EQ(usb.Reconnect(0), 0);  // no identity stored
        EXPECT_TRUE(factory.usb->opens.empty());
        usb.OpenUsb(":IF:ID?", 12);
        EXPECT_EQ(usb.Reconnect(0), 1);
        EXPECT_EQ(factory.usb->opens, (std::vector<int>{12, 12}));
        EXPECT_EQ(factory.usb->lastQuery, ":IF:ID?");
    }
    {
        CQuiet<CDevIoEx> com(kLinkCom, nullptr, 0, factory);
        EXPECT_EQ(com.Reconnect(0), 0);  // no port stored
        com.OpenCom(3);
        factory.com->script.silenceCode = kComNoByte;
        EXPECT_EQ(com.Reconnect(0), 1);
        EXPECT_EQ(factory.com->opens, (std::vector<int>{3, 3}));
    }
    {
        CQuiet<CDevIoEx> tcp(kLinkTcp, nullptr, 0, factory);
        EXPECT_EQ(tcp.Reconnect(0), 0);  // no address stored
        EXPECT_EQ(factory.socket->creates, 0);
        CQuiet<CDevIoEx> udp(kLinkUdp, nullptr, -1, factory);
        udp.UdpOpen(0x7F000001);
        EXPECT_EQ(udp.Reconnect(0), 0);  // datagram links are never reopened
    }
}

TEST(Recovery, ALineRefusedBeforeSendingIsNoLostLink) {
    CFakeFactory factory;
    CFakeOwner owner;
    CQuiet<CDevIoEx> link(kLinkTcp, &owner, 4, factory);
    ASSERT_EQ(link.OpenIp(0x0A000005, 8023, 100), 1);
    std::wstring reply;
    EXPECT_EQ(link.SendCommandRecover(std::wstring(600, L'a'), 0), kLinkLineTooLong);
    EXPECT_EQ(link.SendQueryRecover(std::wstring(3000, L'b'), reply, 0), kLinkLineTooLong);
    EXPECT_EQ(link.SendQueryTimeout(std::wstring(3000, L'b'), reply, 10, 10, 0), kLinkLineTooLong);
    EXPECT_EQ(factory.socket->creates, 1);  // never reopened
    EXPECT_TRUE(owner.posted.empty());      // no "RECONNECT"
    EXPECT_TRUE(link.pauses.empty());       // no second of stall
    EXPECT_TRUE(factory.socket->script.written.empty());
}
