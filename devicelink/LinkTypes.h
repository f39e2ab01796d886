#pragma once
// Link kinds, result codes and the small outside services a logger link reports to.
#include <cstdint>
#include <string>

namespace kx {

// Kind of a logger link, fixed when the link is built. Every kind test compares with these exact values.
enum LinkKind : uint8_t {
    kLinkTcp = 0,
    kLinkUsb = 1,
    kLinkCom = 2,
    kLinkUdp = 3,
    kLinkMqtt = 4,
};

// Results of transfer and framing operations: 0 or one of these (or a Win32/Winsock code).
constexpr int kLinkOk = 0;
constexpr int kLinkEmptyReply = 1;           // empty reply line, or a byte read that brought nothing
constexpr int kLinkTimedOut = 258;           // WAIT_TIMEOUT
constexpr int kLinkNoTransport = 10041;      // kind without this transport
constexpr int kLinkNotDatagram = 10044;      // datagram operation on a non-UDP link
constexpr int kLinkInvalidArgument = 10022;  // WSAEINVAL
constexpr int kLinkWriteStalled = 29;        // ERROR_WRITE_FAULT: a write that moved no byte
constexpr int kLinkReadStalled = 30;         // ERROR_READ_FAULT: a binary read that brought no byte
constexpr int kLinkLineTooLong = 111;        // ERROR_BUFFER_OVERFLOW: command longer than the framing allows
constexpr int kComNoByte = -1;               // COM read that brought nothing

// Whether a failed exchange may have lost the link. A command refused before anything was sent (too
// long) says nothing about the link, so no recovery runs for it.
constexpr bool NeedsRecovery(int result) {
    return result != kLinkOk && result != kLinkLineTooLong;
}

// USB open results (thread's last error after the identity search).
constexpr int kUsbNoFurtherDevice = 0x20000001;
constexpr int kUsbBadReply = 0x20000002;
constexpr int kUsbWriteFailed = 0x20000003;

// Port of the loggers' discovery and restart datagrams.
constexpr int kLoggerUdpPort = 8023;

// IPv4 address (host order) and port of a datagram peer.
struct LinkAddress {
    uint32_t address = 0;
    uint16_t port = 0;
};

// Diagnostic log of the program (level 4 errors, 2 information). The program wires this to its data hub.
class ILinkDiagnostics {
public:
    virtual ~ILinkDiagnostics() = default;
    virtual void LogEvent(const void* source, const std::string& function, const std::string& message,
                          int level) = 0;
};

// Process-wide diagnostic sink used by the base link operations; none by default.
void SetLinkDiagnostics(ILinkDiagnostics* sink);
ILinkDiagnostics* GetLinkDiagnostics();

// The link's pauses (Win32 Sleep in the Windows build, which leaves the thread's last error alone).
void LinkSleep(int ms);

// Wide <-> narrow texts of the wire, in the system code page (ASCII unchanged).
std::string LinkNarrow(const std::wstring& text);
std::wstring LinkWide(const std::string& text);

}  // namespace kx
