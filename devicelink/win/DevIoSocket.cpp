// Overlapped TCP/UDP with time-outs. Every operation that times out is cancelled and waited for
// before its overlapped record or buffer is used again.
#include "devicelink/win/DevIoSocket.h"

#include <ws2tcpip.h>

#include <cstring>

using namespace kx;

CDevIoSocket::CDevIoSocket() {
    // Remembered so that the destructor gives back only a startup that was granted.
    m_started = Startup();
}

CDevIoSocket::~CDevIoSocket() {
    // The socket has to be closed while Winsock is still up.
    Close();
    if (m_started) WSACleanup();
}

bool CDevIoSocket::Startup() {
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 0), &data) != 0) return false;
    if (data.wVersion != MAKEWORD(2, 0)) {
        // A startup that succeeded with another version still counts and must be given back.
        WSACleanup();
        return false;
    }
    return true;
}

void CDevIoSocket::Close() {
    if (m_socket == INVALID_SOCKET) return;
    closesocket(m_socket);
    m_socket = INVALID_SOCKET;
}

bool CDevIoSocket::Create(bool stream) {
    // Each open makes a fresh socket; the mutex and events are made once and kept.
    Close();
    m_socket = WSASocketW(AF_INET,
                          stream ? SOCK_STREAM : SOCK_DGRAM,
                          stream ? IPPROTO_TCP : IPPROTO_UDP,
                          nullptr,
                          0,
                          WSA_FLAG_OVERLAPPED);
    if (m_socket == INVALID_SOCKET) return false;
    if (!m_sendMutex.IsValid()) m_sendMutex.Attach(CreateMutexW(nullptr, FALSE, nullptr));
    // Both events are manual-reset and start unsignalled, so each send or receive resets its event
    // before use.
    if (!m_recvEvent.IsValid()) m_recvEvent.Attach(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!m_sendEvent.IsValid()) m_sendEvent.Attach(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!m_sendMutex.IsValid() || !m_recvEvent.IsValid() || !m_sendEvent.IsValid()) {
        Close();
        return false;
    }
    // Bytes left from the previous connection must not be read as replies on the new one.
    m_ring.Reset();
    return true;
}

// Waits for the connection with an event, since a plain connect has no time-out of its own. With
// the pause below, an attempt can last about 200 ms longer than timeoutMs: up to 600 ms for 400.
// On failure the socket is left open for the caller to close.
bool CDevIoSocket::Connect(uint32_t address, uint16_t port, int timeoutMs) {
    WSAEVENT event = WSACreateEvent();
    if (event == WSA_INVALID_EVENT) return false;
    bool connected = false;
    // This also turns the socket non-blocking, which is why connect normally returns at once with
    // WSAEWOULDBLOCK.
    if (WSAEventSelect(m_socket, event, FD_CONNECT) == 0) {
        sockaddr_in peer{};
        peer.sin_family = AF_INET;
        peer.sin_port = htons(port);
        peer.sin_addr.s_addr = htonl(address);
        bool waiting = true;
        if (connect(m_socket, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == SOCKET_ERROR) {
            if (WSAGetLastError() == WSAEWOULDBLOCK) {
                Sleep(200);
            } else {
                waiting = false;
            }
        }
        if (waiting && WaitForSingleObject(event, static_cast<DWORD>(timeoutMs)) == WAIT_OBJECT_0) {
            WSANETWORKEVENTS events{};
            // The event is signalled for a refused connect too, so the error code stored with
            // FD_CONNECT has to be checked.
            if (WSAEnumNetworkEvents(m_socket, event, &events) == 0 &&
                (events.lNetworkEvents & FD_CONNECT) != 0 && events.iErrorCode[FD_CONNECT_BIT] == 0) {
                connected = true;
            }
        }
        // While an event is still selected, the socket cannot be set back to blocking; this has to
        // come before the ioctlsocket call below.
        WSAEventSelect(m_socket, event, 0);
    }
    WSACloseEvent(event);
    u_long blocking = 0;
    ioctlsocket(m_socket, FIONBIO, &blocking);
    return connected;
}

bool CDevIoSocket::SetBroadcast(bool on) {
    const BOOL value = on ? TRUE : FALSE;
    return setsockopt(
               m_socket, SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&value), sizeof value) == 0;
}

// Gives the first IPv4 address in host order: the bytes 127, 0, 0, 1 become 0x7F000001. On failure
// address is left as it was.
bool CDevIoSocket::Resolve(const std::string& name, uint32_t& address) {
    const hostent* host = gethostbyname(name.c_str());
    if (!host || host->h_length != 4 || !host->h_addr_list[0]) return false;
    const auto* b = reinterpret_cast<const unsigned char*>(host->h_addr_list[0]);
    address = (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
    return true;
}

// Cancelling only asks for the end of an operation. The last call waits until the system has
// really let go of the record and the buffer; without it, a late completion could write into
// memory that is already in use for something else.
void CDevIoSocket::EndPending(OVERLAPPED& overlapped) {
    if (!CancelIoEx(reinterpret_cast<HANDLE>(m_socket), &overlapped))
        CancelIo(reinterpret_cast<HANDLE>(m_socket));
    DWORD bytes = 0;
    DWORD flags = 0;
    WSAGetOverlappedResult(m_socket, &overlapped, &bytes, TRUE, &flags);
}

int CDevIoSocket::Send(const char* bytes, uint32_t& count, int timeoutMs) {
    return SendCore(bytes, count, nullptr, timeoutMs);
}

int CDevIoSocket::SendTo(const char* bytes, uint32_t& count, const LinkAddress& to, int timeoutMs) {
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(to.port);
    peer.sin_addr.s_addr = htonl(to.address);
    return SendCore(bytes, count, &peer, timeoutMs);
}

// Common path of Send and SendTo; a null address means the connected peer. A count of 0 takes the
// length up to the first NUL. Since timeoutMs limits the wait for the mutex and then the wait for
// completion, a call can take about twice that time.
int CDevIoSocket::SendCore(const char* bytes, uint32_t& count, const sockaddr_in* to, int timeoutMs) {
    uint32_t length = count;
    if (length == 0 && bytes) length = static_cast<uint32_t>(std::strlen(bytes));
    count = 0;
    // The mutex is first made in Create, so without it no socket has been opened yet.
    if (!m_sendMutex.IsValid()) return WSAENOTSOCK;
    // One send at a time: the overlapped record and the event are members shared by all senders.
    switch (WaitForSingleObject(m_sendMutex, static_cast<DWORD>(timeoutMs))) {
        case WAIT_OBJECT_0:
            break;
        case WAIT_TIMEOUT:
            return WAIT_TIMEOUT;
        case WAIT_ABANDONED:
            ReleaseMutex(m_sendMutex);
            return -1;
        default:
            return static_cast<int>(GetLastError());
    }
    // WSABUF has no const form; the send only reads the bytes.
    WSABUF buffer{length, const_cast<char*>(bytes)};
    ResetEvent(m_sendEvent);
    m_sendOverlapped = OVERLAPPED{};
    m_sendOverlapped.hEvent = m_sendEvent;
    DWORD sent = 0;
    int result = 0;
    const int call = to ? WSASendTo(m_socket,
                                    &buffer,
                                    1,
                                    &sent,
                                    0,
                                    reinterpret_cast<const sockaddr*>(to),
                                    sizeof *to,
                                    &m_sendOverlapped,
                                    nullptr)
                        : WSASend(m_socket, &buffer, 1, &sent, 0, &m_sendOverlapped, nullptr);
    if (call == 0) {
        // Sent at once (the usual case): the count is in hand, no wait for the event (each wait and
        // result query is a round trip to the server under Wine).
    } else if (WSAGetLastError() != WSA_IO_PENDING) {
        result = WSAGetLastError();
    } else {
        const DWORD wait = WaitForSingleObject(m_sendEvent, static_cast<DWORD>(timeoutMs));
        if (wait == WAIT_OBJECT_0) {
            DWORD flags = 0;
            // The event has already fired, so the result is fetched without waiting.
            result = WSAGetOverlappedResult(m_socket, &m_sendOverlapped, &sent, FALSE, &flags)
                         ? 0
                         : WSAGetLastError();
        } else {
            // The caller may free its bytes as soon as this returns, so the send has to be over
            // first.
            EndPending(m_sendOverlapped);
            WSASetLastError(WAIT_TIMEOUT);
            result = WAIT_TIMEOUT;
        }
    }
    if (!ReleaseMutex(m_sendMutex) && result == 0) result = static_cast<int>(GetLastError());
    // Any failure reports zero bytes.
    count = result == 0 ? sent : 0;
    return result;
}

int CDevIoSocket::Recv(char* buffer, uint32_t& count, int timeoutMs) {
    return RecvCore(buffer, count, nullptr, timeoutMs);
}

int CDevIoSocket::RecvFrom(char* buffer, uint32_t& count, LinkAddress& from) {
    sockaddr_in source{};
    // Datagram reads have no time-out parameter; the wait is fixed at 5 seconds.
    const int result = RecvCore(buffer, count, &source, 5000);
    from.address = ntohl(source.sin_addr.s_addr);
    from.port = ntohs(source.sin_port);
    return result;
}

// Serves held bytes first and goes to the network only when the ring is empty, then asking for a
// full buffer whatever the caller wanted. Four one-byte reads of "OK\r\n" arriving together thus
// cost one receive. A call may deliver fewer bytes than asked for, as it does not go back for
// more.
int CDevIoSocket::RecvCore(char* buffer, uint32_t& count, sockaddr_in* from, int timeoutMs) {
    if (m_ring.Empty()) {
        WSABUF net{kNetBufferSize, m_netBuffer};
        ResetEvent(m_recvEvent);
        m_recvOverlapped = OVERLAPPED{};
        m_recvOverlapped.hEvent = m_recvEvent;
        DWORD received = 0;
        DWORD flags = 0;
        // The system may write this when a pending receive completes, so the function must not
        // return while one is still running.
        INT fromLength = from ? static_cast<INT>(sizeof *from) : 0;
        const int call = from ? WSARecvFrom(m_socket,
                                            &net,
                                            1,
                                            &received,
                                            &flags,
                                            reinterpret_cast<sockaddr*>(from),
                                            &fromLength,
                                            &m_recvOverlapped,
                                            nullptr)
                              : WSARecv(m_socket, &net, 1, &received, &flags, &m_recvOverlapped, nullptr);
        if (call == SOCKET_ERROR) {
            if (WSAGetLastError() != WSA_IO_PENDING) {
                count = 0;
                return WSAGetLastError();
            }
            if (WaitForSingleObject(m_recvEvent, static_cast<DWORD>(timeoutMs)) != WAIT_OBJECT_0) {
                // Otherwise the system could still fill m_netBuffer during the next receive.
                EndPending(m_recvOverlapped);
                WSASetLastError(WAIT_TIMEOUT);
                count = 0;
                return WAIT_TIMEOUT;
            }
            flags = 0;
            if (!WSAGetOverlappedResult(m_socket, &m_recvOverlapped, &received, FALSE, &flags)) {
                count = 0;
                return WSAGetLastError();
            }
        }
        // Else the bytes were there at once and their count is in hand.
        ++m_receives;
        // The ring is empty here and was made with kNetBufferSize, the same limit as one receive.
        m_ring.Put(m_netBuffer, received);
    }
    count = m_ring.Take(buffer, count);  // 0 when the peer closed
    return 0;
}
