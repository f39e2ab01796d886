/*
 * Drives a serial port with blocking calls: Open sets up the queues and line settings, after which
 * Write and Read each set their own time-outs before moving bytes.
 */
#pragma once
// Serial COM port of a kind-2 link: 38400 8N1, queues of 1600 bytes, total time-outs set per call.
#include <windows.h>

#include <string>

#include "devicelink/Transport.h"
#include "platform/win/Handle.h"

class CDevIoCom : public kx::IComTransport {
public:
    static constexpr uint32_t kWriteBufferSize = 1600;

    CDevIoCom();
    bool Open(int portNumber) override;
    int Write(const char* bytes, uint32_t& count, int timeoutMs) override;
    int Read(char* buffer, uint32_t& count, int timeoutMs) override;
    bool IsOpen() const override { return m_port.IsValid(); }
    void Close() override { m_port.Close(); }
    int LastError() const override { return static_cast<int>(m_lastError); }
    const std::wstring& PortName() const { return m_name; }

private:
    kx::CHandle m_port;
    // Code of the latest failure. Success does not clear it, and Write returns it when the port is
    // closed.
    DWORD m_lastError = 0;
    DCB m_dcb{};
    std::wstring m_name;
    char m_writeBuffer[kWriteBufferSize + 1];
};
