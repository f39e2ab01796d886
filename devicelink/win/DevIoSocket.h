#pragma once
// Overlapped Winsock transport of TCP and UDP links, with the receive ring that serves byte reads.
#include <winsock2.h>
#include <windows.h>

#include "devicelink/ReceiveRing.h"
#include "devicelink/Transport.h"
#include "platform/win/Handle.h"

class CDevIoSocket : public kx::ISocketTransport {
public:
    static constexpr uint32_t kNetBufferSize = 20000;

    CDevIoSocket();
    ~CDevIoSocket() override;
    CDevIoSocket(const CDevIoSocket&) = delete;
    CDevIoSocket& operator=(const CDevIoSocket&) = delete;

    // Winsock 2.0 for the life of the object; true when granted.
    bool Startup();

    int Write(const char* bytes, uint32_t& count, int timeoutMs) override {
        return Send(bytes, count, timeoutMs);
    }
    int Read(char* buffer, uint32_t& count, int timeoutMs) override { return Recv(buffer, count, timeoutMs); }
    bool IsOpen() const override { return m_socket != INVALID_SOCKET; }
    void Close() override;
    bool Create(bool stream) override;
    bool Connect(uint32_t address, uint16_t port, int timeoutMs) override;
    bool SetBroadcast(bool on) override;
    bool Resolve(const std::string& name, uint32_t& address) override;
    int SendTo(const char* bytes, uint32_t& count, const kx::LinkAddress& to, int timeoutMs) override;
    int RecvFrom(char* buffer, uint32_t& count, kx::LinkAddress& from) override;
    void DrainInput() override { m_ring.Drop(); }
    uint32_t PeekHeld(const char*& bytes) override { return m_ring.Run(bytes); }
    void SkipHeld(uint32_t count) override { m_ring.Skip(count); }
    void SetLastError(int code) override { WSASetLastError(code); }

    int Send(const char* bytes, uint32_t& count, int timeoutMs);
    int Recv(char* buffer, uint32_t& count, int timeoutMs);
    SOCKET Handle() const { return m_socket; }
    // Network receives made so far (one burst of reply bytes should cost one).
    uint32_t ReceiveCount() const { return m_receives; }

private:
    int SendCore(const char* bytes, uint32_t& count, const sockaddr_in* to, int timeoutMs);
    int RecvCore(char* buffer, uint32_t& count, sockaddr_in* from, int timeoutMs);
    // Ends an overlapped operation that did not finish in time before its buffer is touched again.
    void EndPending(OVERLAPPED& overlapped);

    SOCKET m_socket = INVALID_SOCKET;
    kx::CHandle m_recvEvent;
    kx::CHandle m_sendEvent;
    kx::CHandle m_sendMutex;
    OVERLAPPED m_recvOverlapped{};
    OVERLAPPED m_sendOverlapped{};
    kx::CReceiveRing m_ring{kNetBufferSize};
    char m_netBuffer[kNetBufferSize];
    bool m_started = false;
    uint32_t m_receives = 0;
};
