// TCP and UDP links against a simulated logger and a datagram peer on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "devicelink/tests/FakeTransports.h"
#include "devicelink/win/DevIoSocket.h"
#include "devicelink/win/LinkEventWin.h"
#include "tests/common/WaitFor.h"
#include "tests/loggersim/LoggerSim.h"

using namespace kx;
using namespace kx::test;

namespace {

// The program's socket transport, kept at hand for the checks.
class CSocketFactory : public CFakeFactory {
public:
    // The link owns the transport; this is only a borrowed pointer. It is null until MakeSocket
    // runs and must not be used after the link is gone, so the tests declare the factory before
    // the link and read it while the link lives.
    CDevIoSocket* real = nullptr;
    std::unique_ptr<ISocketTransport> MakeSocket() override {
        auto made = std::make_unique<CDevIoSocket>();
        // The address is taken before ownership leaves with the return value.
        real = made.get();
        return made;
    }
};

// Winsock for the test's own sockets, for the whole run.
struct WinsockSession {
    // Winsock counts its startups per process, so each transport's own WSAStartup and WSACleanup
    // pair leaves this one standing, and plain sockets made by a test keep working after a link is
    // destroyed.
    WinsockSession() {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    }
    ~WinsockSession() { WSACleanup(); }
} g_winsock;

// Uses the steady clock, so a change of the system time cannot upset the limits. Fractions are cut
// off: 380.9 ms counts as 380.
long long ElapsedMs(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since)
        .count();
}

// A loopback port where nobody listens: bound and kept, never listening, so that no other program
// on the machine can take it while the test connects to it.
class ClosedPort {
public:
    // The port in local is left at 0, which lets the system pick a free one; getsockname then
    // tells which port it was. Without that call Port() would have nothing to report.
    ClosedPort() : m_socket(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(CLoggerSim::kLoopback);
        bind(m_socket, reinterpret_cast<const sockaddr*>(&local), sizeof local);
        int length = sizeof local;
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&local), &length);
        m_port = ntohs(local.sin_port);
    }
    ~ClosedPort() { closesocket(m_socket); }
    // A copy would close the same socket a second time.
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    uint16_t Port() const { return m_port; }

private:
    SOCKET m_socket;
    uint16_t m_port = 0;
};

// Bytes that have reached the socket and wait to be read.
unsigned long Waiting(SOCKET s) {
    // Counts what the system holds for the socket, not what the transport has already moved into
    // its receive ring. It stays 0 if the call fails.
    u_long n = 0;
    ioctlsocket(s, FIONREAD, &n);
    return n;
}

}  // namespace

// Checks that the receive ring spares network calls. The first part reads a whole line through the
// link; the second takes four single bytes straight from the transport, where the first read
// fetches all of "OK\r\n" and the other three are served from the ring.
TEST(Socket, QueryAndByteReadsFromOneReceive) {
    CLoggerSim sim;
    sim.Script().SetReply("*IDN?", "KX,SIM,1234,1.00");
    sim.Script().Set(":DATA?", Rule{"OK\r\n", 0, false, false});
    CSocketFactory factory;
    CDevIoEx link(kLinkTcp, nullptr, 0, factory);
    ASSERT_EQ(link.OpenIp(CLoggerSim::kLoopback, sim.Port(), 2000), 1);
    EXPECT_EQ(link.AddressText(), "127.0.0.1");
    std::wstring reply;
    EXPECT_EQ(link.SendQuery("*IDN?", reply, 0), 0);
    EXPECT_EQ(reply, L"KX,SIM,1234,1.00");
    EXPECT_EQ(factory.real->ReceiveCount(), 1u);  // a whole reply line from one network receive

    // The length of ":DATA?\n", seven bytes.
    uint32_t count = 7;
    ASSERT_EQ(link.WriteRaw(":DATA?\n", count, 1000), 0);
    std::string got;
    for (int i = 0; i < 4; ++i) {
        char byte = 0;
        // Set anew on each pass, because Recv overwrites the count with the number of bytes it
        // delivered.
        uint32_t one = 1;
        ASSERT_EQ(factory.real->Recv(&byte, one, 2000), 0);
        ASSERT_EQ(one, 1u);
        got.push_back(byte);
    }
    EXPECT_EQ(got, "OK\r\n");
    // One receive for the identity reply and one for the four bytes; a receive per byte would give
    // 5.
    EXPECT_EQ(factory.real->ReceiveCount(), 2u);
}

TEST(Socket, SendWithoutCountStopsAtNul) {
    CLoggerSim sim;
    CSocketFactory factory;
    CDevIo link(kLinkTcp, factory);
    ASSERT_EQ(link.OpenIp(CLoggerSim::kLoopback, sim.Port(), 2000), 1);
    // A count of 0 makes the transport measure the text itself. The literal has seven characters,
    // but the length ends at the embedded NUL, so only "AB\n" goes out and the count comes back as
    // 3.
    uint32_t count = 0;
    EXPECT_EQ(factory.real->Send("AB\n\0CD\n", count, 1000), 0);
    EXPECT_EQ(count, 3u);
    // Send returns once the system has taken the bytes; the simulator records them later, hence
    // the polling.
    ASSERT_TRUE(WaitFor([&] { return !sim.Script().Received().empty(); }));
    EXPECT_EQ(sim.Script().Received(), std::vector<std::string>{"AB"});
}

TEST(Socket, RefusedConnectLeavesNothingOpen) {
    CSocketFactory factory;
    CDevIo link(kLinkTcp, factory);
    const ClosedPort closed;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(link.OpenIp(CLoggerSim::kLoopback, closed.Port(), 3000), 0);
    // Well under the 3000 ms allowed, so it was the refusal that ended the attempt and not the
    // time-out.
    EXPECT_LT(ElapsedMs(start), 2500);
    EXPECT_FALSE(link.IsOpen());
    // The count goes in as the bytes wanted and comes out as the bytes sent, so a failed write
    // must bring it to 0.
    uint32_t count = 3;
    EXPECT_NE(link.WriteRaw("abc", count, 100), 0);
    EXPECT_EQ(count, 0u);

    // Reconnects do not gather handles.
    DWORD before = 0;
    DWORD after = 0;
    // The baseline is taken after the first attempt on purpose: the transport's mutex and two
    // events are made by then and kept for later opens, so they do not count as growth.
    GetProcessHandleCount(GetCurrentProcess(), &before);
    for (int i = 0; i < 30; ++i) link.OpenIp(CLoggerSim::kLoopback, closed.Port(), 500);
    GetProcessHandleCount(GetCurrentProcess(), &after);
    // One handle lost per attempt would add 30; the margin of 2 allows for unrelated changes in
    // the process.
    EXPECT_LE(after, before + 2);
}

TEST(Socket, ConnectTimesOut) {
    // A listener that never accepts: once its queue is full, connects get no answer.
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(CLoggerSim::kLoopback);
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&local), sizeof local), 0);
    int length = sizeof local;
    getsockname(listener, reinterpret_cast<sockaddr*>(&local), &length);
    ASSERT_EQ(listen(listener, 0), 0);
    // Keeps the earlier links alive. Destroying them would close their connections, which are what
    // fills the listener's queue.
    std::vector<std::unique_ptr<CDevIo>> links;
    bool timedOut = false;
    // How many connects the queue takes before it is full is up to the system, so up to eight are
    // tried and the first that fails is measured.
    for (int i = 0; i < 8 && !timedOut; ++i) {
        links.push_back(std::make_unique<CDevIo>(kLinkTcp));
        const auto start = std::chrono::steady_clock::now();
        if (links.back()->OpenIp(CLoggerSim::kLoopback, ntohs(local.sin_port), 400) == 0) {
            const long long took = ElapsedMs(start);
            // A little under the 400 ms asked for, to allow for coarse timers. The upper limit
            // leaves room for the fixed pause of 200 ms inside Connect.
            EXPECT_GE(took, 380);
            EXPECT_LT(took, 2500);
            EXPECT_FALSE(links.back()->IsOpen());
            timedOut = true;
        }
    }
    EXPECT_TRUE(timedOut);
    closesocket(listener);
}

TEST(Socket, SilenceTimesOutAndTheLinkStaysUsable) {
    CLoggerSim sim;
    sim.Script().SetReply("*IDN?", "KX,SIM");
    sim.Script().SetReply(":SLOW?", "LATE", 700);
    CSocketFactory factory;
    CDevIoEx link(kLinkTcp, nullptr, 0, factory);
    ASSERT_EQ(link.OpenIp(CLoggerSim::kLoopback, sim.Port(), 2000), 1);
    std::string reply;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(link.SendQuery(":SILENT?", reply, 1000, 100), kLinkTimedOut);
    const long long took = ElapsedMs(start);
    EXPECT_GE(took, 380);  // four reads of 100 ms, the query sent once
    EXPECT_LT(took, 3000);
    // A single entry shows that the further reads did not send the query again.
    EXPECT_EQ(sim.Script().Received(), std::vector<std::string>{":SILENT?"});

    // A reply that comes after its query gave up stays in order for whoever reads next.
    EXPECT_EQ(link.SendQuery(":SLOW?", reply, 1000, 100), kLinkTimedOut);
    // Six bytes are the four letters and a two-byte line end. They are looked for on the socket
    // itself, since nothing has read them into the ring yet.
    ASSERT_TRUE(WaitFor([&] { return Waiting(factory.real->Handle()) >= 6; }));  // "LATE" has come
    // Replies are not matched to queries: this one succeeds but is handed the older line.
    EXPECT_EQ(link.SendQuery("*IDN?", reply, 1000, 1000), 0);
    EXPECT_EQ(reply, "LATE");
    // The answer to the last query, "KX,SIM", has not been read at this point. The second call
    // checks that cleaning succeeds again straight after the first.
    EXPECT_EQ(link.Cleaning(), 1);
    EXPECT_EQ(link.Cleaning(), 1);
    EXPECT_EQ(link.DummyQuery(), 1);
}

TEST(Socket, SendThatCannotFinishIsEndedInTime) {
    CLoggerSim sim;
    sim.Script().SetReply(":HOLD", "", 4000);  // the logger stops reading for a while
    CSocketFactory factory;
    CDevIo link(kLinkTcp, factory);
    ASSERT_EQ(link.OpenIp(CLoggerSim::kLoopback, sim.Port(), 2000), 1);
    uint32_t count = 6;
    ASSERT_EQ(link.WriteRaw(":HOLD\n", count, 1000), 0);
    ASSERT_TRUE(WaitFor([&] { return !sim.Script().Received().empty(); }));  // it holds from now
    int result = 0;
    long long took = 0;
    // The system's buffers swallow the first blocks even though the logger is not reading. Up to
    // 64 blocks of 1 MiB are written until one no longer fits and the send stays pending.
    for (int i = 0; i < 64 && result == 0; ++i) {
        std::vector<char> block(1 << 20,
                                'x');  // freed after each call: an unfinished send must be over by then
        count = static_cast<uint32_t>(block.size());
        const auto start = std::chrono::steady_clock::now();
        result = link.WriteRaw(block.data(), count, 200);
        // Overwritten on each pass, so the check below sees only the duration of the call that
        // failed.
        took = ElapsedMs(start);
    }
    EXPECT_EQ(result, kLinkTimedOut);
    EXPECT_EQ(count, 0u);
    EXPECT_LT(took, 2000);
    // The send mutex was given back: the next send is not refused for it.
    char byte = 'y';
    count = 1;
    const auto start = std::chrono::steady_clock::now();
    link.WriteRaw(&byte, count, 200);
    EXPECT_LT(ElapsedMs(start), 2000);
}

TEST(Socket, PeerCloseAndRecovery) {
    CLoggerSim sim;
    sim.Script().SetReply("*IDN?", "KX,SIM");
    sim.Script().Set(":STAT:REM OFF", Rule{"", 0, true, true});
    CSocketFactory factory;
    CFakeOwner owner;
    CDevIoEx link(kLinkTcp, &owner, 5, factory);
    ASSERT_EQ(link.OpenIp(CLoggerSim::kLoopback, sim.Port(), 2000), 1);
    std::wstring reply;
    // The logger drops the link: reads bring nothing, the query fails and one reconnect follows.
    EXPECT_EQ(link.SendQueryRecover(L":STAT:REM OFF", reply, 0), kLinkEmptyReply);
    // The owner's records show the course of the recovery: two codes stored in order and, below,
    // two events posted.
    EXPECT_EQ(owner.connection.codes[1], 3);
    EXPECT_EQ(owner.connection.codes[2], 1);
    EXPECT_EQ(owner.posted.size(), 2u);
    // One connection from OpenIp and one from the reconnect. The client's connect can complete
    // before the simulator has accepted it, so the number is polled.
    EXPECT_TRUE(WaitFor([&] { return sim.Connections() == 2; })) << sim.Connections();
    EXPECT_EQ(link.SendQueryRecover(L"*IDN?", reply, 0), 0);
    EXPECT_EQ(reply, L"KX,SIM");
}

TEST(Socket, Datagrams) {
    SOCKET peer = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(CLoggerSim::kLoopback);
    ASSERT_EQ(bind(peer, reinterpret_cast<const sockaddr*>(&local), sizeof local), 0);
    int length = sizeof local;
    getsockname(peer, reinterpret_cast<sockaddr*>(&local), &length);
    const uint16_t peerPort = ntohs(local.sin_port);
    const DWORD patience = 20000;  // a lost datagram fails the test instead of hanging it
    setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&patience), sizeof patience);

    CSocketFactory factory;
    CDevIoEx udp(kLinkUdp, nullptr, -1, factory);
    // Asks the transport for its handle on every call, so the option is read from the socket in
    // use after the latest UdpOpen.
    auto broadcastOn = [&] {
        BOOL on = FALSE;
        int size = sizeof on;
        getsockopt(factory.real->Handle(), SOL_SOCKET, SO_BROADCAST, reinterpret_cast<char*>(&on), &size);
        return on != FALSE;
    };
    ASSERT_EQ(udp.UdpOpen(0x7F0000FF), 1);
    EXPECT_TRUE(broadcastOn());
    ASSERT_EQ(udp.UdpOpen(CLoggerSim::kLoopback), 1);
    EXPECT_FALSE(broadcastOn());

    uint32_t count = 6;
    ASSERT_EQ(udp.WriteTo("FIND\r\n", count, LinkAddress{CLoggerSim::kLoopback, peerPort}, 1000), 0);
    EXPECT_EQ(count, 6u);
    char got[64] = {};
    sockaddr_in from{};
    int fromLength = sizeof from;
    // Also records the sender's address and its system-chosen port, the only way the peer learns
    // where to send its answer.
    ASSERT_EQ(recvfrom(peer, got, sizeof got, 0, reinterpret_cast<sockaddr*>(&from), &fromLength), 6);
    EXPECT_EQ(std::string(got, 6), "FIND\r\n");
    ASSERT_EQ(sendto(peer, "KX-1", 4, 0, reinterpret_cast<const sockaddr*>(&from), fromLength), 4);
    char answer[64] = {};
    // On entry the room in the buffer, 64 bytes; on return the size of the datagram, here 4.
    count = sizeof answer;
    LinkAddress source;
    EXPECT_EQ(udp.ReadFrom(answer, count, source), 0);
    EXPECT_EQ(std::string(answer, count), "KX-1");
    EXPECT_EQ(source.address, CLoggerSim::kLoopback);
    EXPECT_EQ(source.port, peerPort);
    closesocket(peer);

    CSocketFactory tcpFactory;
    CDevIoEx tcp(kLinkTcp, nullptr, 0, tcpFactory);
    count = 2;
    // This link was never opened, and the code expected is the one for the wrong kind of link, not
    // a socket error.
    EXPECT_EQ(tcp.WriteTo("ab", count, LinkAddress{CLoggerSim::kLoopback, peerPort}, 100), kLinkNotDatagram);
}

// Not a timed test: prints the loopback figure for the closing note.
TEST(Socket, LoopbackThroughput) {
    CLoggerSim sim;
    sim.Script().SetReply(":MEAS:OUTP:ACK?", std::string(200, '5'));
    CDevIoEx link(kLinkTcp, nullptr, 0);
    ASSERT_EQ(link.OpenIp(CLoggerSim::kLoopback, sim.Port(), 2000), 1);
    // The pause tied to sending would otherwise weigh on every query and hide the speed of the
    // link itself.
    link.Timeouts().SendDelay = 0;
    const int lines = 2000;
    std::string reply;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < lines; ++i) ASSERT_EQ(link.SendQuery(":MEAS:OUTP:ACK?", reply, 2000, 2000), 0);
    const long long ms = ElapsedMs(start);
    // For example, 2000 queries in 500 ms print as 4000 lines/s. A run too short to measure prints
    // 0 instead of dividing by zero.
    std::printf("loopback: %d queries with 200-character replies in %lld ms (%.0f lines/s)\n",
                lines,
                ms,
                ms > 0 ? lines * 1000.0 / static_cast<double>(ms) : 0.0);
}

TEST(LinkEvents, PostedToTheViewWindow) {
    // A message-only window: never shown, yet it can receive posted messages.
    HWND view =
        CreateWindowExW(0, L"STATIC", L"view", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(view, nullptr);
    // An owner that posts as the main view does.
    class COwner : public CFakeOwner {
    public:
        HWND window = nullptr;
        void PostLinkEvent(int slot, int index) override { PostLinkEventMessage(window, slot, index); }
    } owner;
    owner.window = view;
    owner.connection.index = 9;
    CDevIoEx link(kLinkTcp, &owner, 12);
    link.PostLinkError(kLinkEventReconnect);
    MSG msg{};
    // The window belongs to this thread, so its posted messages wait in this thread's queue and
    // can be fetched without a message loop.
    ASSERT_TRUE(PeekMessageW(&msg, view, kLinkEventMessage, kLinkEventMessage, PM_REMOVE));
    EXPECT_EQ(msg.message, 0x8042u);
    // wParam carries the slot 12 given to the link's constructor. lParam is 0, not the 9 set as
    // connection.index, and codes[0] holds the reason.
    EXPECT_EQ(msg.wParam, 12u);
    EXPECT_EQ(msg.lParam, 0);
    EXPECT_EQ(owner.connection.codes[0], kLinkEventReconnect);
    DestroyWindow(view);
}
