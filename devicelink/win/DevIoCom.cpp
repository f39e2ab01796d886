// COM transport. Writes go out whole, in pieces of the 1600-byte buffer, binary bytes included.
#include "devicelink/win/DevIoCom.h"

#include <cstring>

#include "platform/Text.h"

using namespace kx;

CDevIoCom::CDevIoCom() {
    // SetCommState needs the structure's size filled in.
    m_dcb.DCBlength = sizeof m_dcb;
    m_dcb.BaudRate = CBR_38400;
    m_dcb.ByteSize = 8;
    m_dcb.Parity = NOPARITY;
    m_dcb.StopBits = ONESTOPBIT;
    m_writeBuffer[0] = '\0';
}

bool CDevIoCom::Open(int portNumber) {
    // The device prefix is needed for port numbers of 10 and above, which cannot be opened by
    // their bare name.
    m_name = kx::FormatW(L"\\\\.\\COM%d", portNumber);
    // The port is opened without sharing, so a handle still held here would make reopening the
    // same port fail.
    m_port.Close();
    HANDLE port =
        CreateFileW(m_name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (port == INVALID_HANDLE_VALUE) {
        m_lastError = GetLastError();
        return false;
    }
    m_port.Attach(port);
    m_dcb.DCBlength = sizeof m_dcb;
    if (SetupComm(m_port, 1600, 1600) && SetCommState(m_port, &m_dcb)) return true;
    // A port we cannot configure is closed at once, not left open until the next close.
    m_lastError = GetLastError();
    // The error code was read first, because closing the handle may change it.
    m_port.Close();
    return false;
}

// On entry count is the number of bytes wanted, on return the number that went out, also after a
// failure. 4000 bytes go as pieces of 1600, 1600 and 800.
int CDevIoCom::Write(const char* bytes, uint32_t& count, int timeoutMs) {
    const uint32_t wanted = count;
    count = 0;
    if (!m_port.IsValid()) return m_lastError != 0 ? static_cast<int>(m_lastError) : ERROR_INVALID_HANDLE;
    COMMTIMEOUTS timeouts{};
    while (count < wanted) {
        const uint32_t piece = wanted - count < kWriteBufferSize ? wanted - count : kWriteBufferSize;
        // Read first so that the read time-outs in the same structure keep their values.
        GetCommTimeouts(m_port, &timeouts);
        // One millisecond per byte plus the constant, for each piece: 1600 bytes with timeoutMs
        // 1000 may take 2600 ms.
        timeouts.WriteTotalTimeoutMultiplier = 1;
        timeouts.WriteTotalTimeoutConstant = static_cast<DWORD>(timeoutMs);
        SetCommTimeouts(m_port, &timeouts);
        std::memcpy(m_writeBuffer, bytes + count, piece);
        DWORD written = 0;
        if (!WriteFile(m_port, m_writeBuffer, piece, &written, nullptr)) {
            m_lastError = GetLastError();
            count += written;
            return m_lastError != 0 ? static_cast<int>(m_lastError) : ERROR_WRITE_FAULT;
        }
        count += written;
        if (written < piece) return WAIT_TIMEOUT;  // the rest did not go out in time
    }
    return 0;
}

// Waits at most one millisecond per wanted byte plus timeoutMs. A time-out is no error to
// ReadFile, so the byte count decides: none gives kComNoByte, while a part of what was wanted
// gives 0 with the smaller count.
int CDevIoCom::Read(char* buffer, uint32_t& count, int timeoutMs) {
    const uint32_t wanted = count;
    count = 0;
    if (!m_port.IsValid()) return kComNoByte;
    COMMTIMEOUTS timeouts{};
    GetCommTimeouts(m_port, &timeouts);
    timeouts.ReadTotalTimeoutMultiplier = 1;
    timeouts.ReadTotalTimeoutConstant = static_cast<DWORD>(timeoutMs);
    SetCommTimeouts(m_port, &timeouts);
    DWORD got = 0;
    const BOOL ok = ReadFile(m_port, buffer, wanted, &got, nullptr);
    count = got;
    if (got == 0) return kComNoByte;
    if (!ok) {
        m_lastError = GetLastError();
        return static_cast<int>(m_lastError);
    }
    return 0;
}
