#pragma once
// One logger link: the plain link CDevIo (open, close, raw bytes, line framing), the extended
// link CDevIoEx (debug log, log lines, recovery, link events) and the wireless-LAN link.
// Everything above the link talks to a logger only through these virtual operations.
#include <cstdint>
#include <memory>
#include <string>

#include "devicelink/LinkKinds.h"
#include "devicelink/LinkTypes.h"
#include "devicelink/TimeoutInterface.h"
#include "devicelink/Transport.h"

namespace kx {

// Sizes of the framing buffers.
constexpr uint32_t kCommandMaxChars = 510;   // SendCommand: 510 + CR LF + NUL
constexpr uint32_t kQueryMaxChars = 2046;    // SendQuery: 2046 + CR LF + NUL
constexpr uint32_t kReplyPieceChars = 2047;  // one reply piece; the NUL follows

}  // namespace kx

// The plain link. It owns the one transport its kind names (none for the MQTT kind, whose link
// owns its component) and reads every kind-dependent step from its kind's row (LinkKinds.h).
class CDevIo {
public:
    // Builds the link closed, with the transport object and time-out set of its kind.
    explicit CDevIo(uint8_t kind);
    CDevIo(uint8_t kind, kx::ITransportFactory& factory);
    CDevIo(const CDevIo&) = delete;
    CDevIo& operator=(const CDevIo&) = delete;

    virtual ~CDevIo();                                                                     // 0
    virtual int OpenMqtt(const std::wstring& brokerAddress, const std::wstring& userName,  // 1
                         const std::wstring& password, const std::wstring& clientId,
                         const std::wstring& serial);
    virtual int OpenCom(int portNumber);                                                      // 2
    virtual int OpenUsb(const std::string& query, int identity);                              // 3
    virtual int OpenIp(uint32_t address, int port, int timeoutMs);                            // 4
    virtual int OpenHost(const std::wstring& hostName, int port, int timeoutMs);              // 5
    virtual int OpenComRetry(int portNumber, int tries);                                      // 6
    virtual int OpenUsbRetry(const std::string& query, int identity, int tries);              // 7
    virtual int WriteLn(const char* text, uint32_t maxLength, int timeoutMs);                 // 8
    virtual bool IsAlive();                                                                   // 9
    virtual int SendCommand(const std::string& command);                                      // 10
    virtual int SendQuery(const std::string& command, std::string& reply, int sendTimeoutMs,  // 11
                          int receiveTimeoutMs);
    // One reply piece in the link's own framing (slot 15 of the extended link, declared here so that
    // a caller holding any link reaches it). The plain link reads it with ReadLinePiece.
    virtual int ReadLn(char* buffer, uint32_t& size, int& continues, int timeoutMs);  // 15

    // Non-virtual operations shared by the framing and the extended link.
    int CloseTransport();
    int WriteRaw(const char* bytes, uint32_t& count, int timeoutMs);
    int ReadRaw(char* buffer, uint32_t& count, int timeoutMs);
    // The byte framing's reply piece; the buffer holds size + 1 bytes. 0, 1 (nothing came) or the
    // transport's error. The base queries read their pieces with it, never through ReadLn.
    int ReadLinePiece(char* buffer, uint32_t& size, int& continues, int timeoutMs);
    // Exactly the requested count of raw bytes; count comes back as the bytes read.
    int ReadBinary(char* buffer, uint32_t& count, int timeoutMs);
    int SendQueryDefault(const std::string& command, std::wstring& reply);
    int SendQueryWide(const std::wstring& command, std::wstring& reply, int sendTimeoutMs,
                      int receiveTimeoutMs);

    uint8_t Kind() const { return m_kind; }
    bool IsOpen() const;
    CTimeoutInterface& Timeouts() { return *m_timeouts; }
    const CTimeoutInterface& Timeouts() const { return *m_timeouts; }
    // The connection code swaps the set once, right after construction (wireless LAN).
    void SetTimeouts(std::unique_ptr<CTimeoutInterface> timeouts);
    const std::wstring& HostName() const { return m_hostName; }
    uint32_t Address() const { return m_address; }
    int Port() const { return m_port; }
    int UsbIdentity() const { return m_usbIdentity; }
    const std::string& UsbQuery() const { return m_usbQuery; }
    const std::string& AddressText() const { return m_addressText; }
    // A pause of the exchange on this link taken by the layer above it (the dispatcher's pauses
    // around its writes): the link's own Pause, so both are paced in one place.
    void PauseOnLink(int ms) { Pause(ms); }

protected:
    // Every fixed pause of the framing goes through here (tests record instead of sleeping).
    virtual void Pause(int ms);
    // Drops stale input on the stream kinds; the extended link's Cleaning adds its log line.
    void DrainInput();
    // Opens the link again with what its last open stored, as its kind reopens (0: never).
    int ReopenStored();
    // The transport as its kind's interface; null when the link owns another kind of transport.
    kx::ISocketTransport* SocketTransport() const;
    kx::IUsbTransport* UsbTransport() const;
    kx::IComTransport* ComTransport() const;
    // Diagnostic log of the base operations.
    void LogDiagnostic(const char* function, const std::string& message, int level) const;

    const kx::LinkKindTraits& m_traits;
    std::unique_ptr<kx::IByteTransport> m_transport;  // none for the MQTT kind
    std::unique_ptr<CTimeoutInterface> m_timeouts;
    uint8_t m_kind;
    std::wstring m_hostName;  // empty when opened by address
    uint32_t m_address = 0;   // IPv4, host order
    int m_port = -1;          // TCP/UDP port, or COM port number
    int m_usbIdentity = -1;
    std::string m_usbQuery;     // identity query of the last USB open
    std::string m_addressText;  // dotted address of the last TCP open
};

namespace kx {

// Debug-log window of one link (one line per logged operation); lines may come from any thread.
class ILinkDebugLog {
public:
    virtual ~ILinkDebugLog() = default;
    virtual void Add(const std::wstring& line) = 0;
    // Writes the queued lines out; called before the window goes away.
    virtual void Flush() = 0;
    // The window's log folder (ends with a separator); empty when logging is off for the window.
    virtual std::wstring LogFolder() const { return {}; }
};

// The connection window of one logger, as far as its link needs it.
class ILinkConnection {
public:
    virtual ~ILinkConnection() = default;
    virtual int EventIndex() const = 0;  // newest record of the ten-record event ring, 0..9
    virtual void SetEventIndex(int index) = 0;
    virtual void SetEventCode(int index, int code) = 0;  // first field of ring record [index]
    virtual int LinkState() const = 0;                   // 0 none, 1 connected, 2 retry, 3 reconnect, 4
    // True while a free-run control record exists and its thread state word is not 0 (running).
    virtual bool IsFreeRunHeld() const = 0;
    // Sets the link state to 1 when it is 0; answers the state word afterwards.
    virtual int SetOnceFlag() = 0;
};

// The owner of a link (the main view): connection windows by slot, link-event posting, texts.
class ILinkOwner {
public:
    virtual ~ILinkOwner() = default;
    virtual ILinkConnection* FindConnection(int slotHandle) = 0;
    // WM_APP+0x42 to the view's window, wParam the slot handle, lParam the ring index.
    virtual void PostLinkEvent(int slotHandle, int eventIndex) = 0;
    // Debug-log window of a link (title from text 2032, caption 2031, log file named after the slot).
    virtual std::unique_ptr<ILinkDebugLog> CreateDebugLog(void* parentWindow, intptr_t ownerValue,
                                                          int slotHandle) = 0;
};

constexpr int kLinkEventConnected = 1;
constexpr int kLinkEventRetry = 2;
constexpr int kLinkEventReconnect = 3;

}  // namespace kx

class CDevIoEx : public CDevIo {
public:
    CDevIoEx(uint8_t kind, kx::ILinkOwner* owner, int slotHandle);
    CDevIoEx(uint8_t kind, kx::ILinkOwner* owner, int slotHandle, kx::ITransportFactory& factory);
    ~CDevIoEx() override;

    using CDevIo::ReadBinary;
    using CDevIo::SendCommand;
    using CDevIo::SendQuery;

    int OpenHost(const std::wstring& hostName, int port, int timeoutMs) override;       // 5
    virtual void OpenDebugLog(void* parentWindow, intptr_t ownerValue);                 // 12
    virtual int GetLanType();                                                           // 13
    virtual int ReadBinary(char* buffer, uint32_t& count, int timeoutMs, int logFlag);  // 14
    int ReadLn(char* buffer, uint32_t& size, int& continues, int timeoutMs) override;   // 15
    virtual int SendCommand(const std::string& command, int logFlag);                   // 16
    virtual int SendQueryRecover(const std::wstring& command, std::wstring& reply,      // 17
                                 int logFlag);
    virtual int SendQuery(const std::string& command, std::wstring& reply, int logFlag);  // 18
    virtual int SendQueryNarrow(const std::string& command, std::string& reply,           // 19
                                int logFlag);
    virtual int SendQueryTimeout(const std::wstring& command, std::wstring& reply,  // 20
                                 int sendTimeoutMs, int receiveTimeoutMs, int logFlag);
    virtual int SendQueryWaitLine(const std::wstring& command, std::wstring& reply,  // 21
                                  int logFlag);
    virtual int Reconnect(int pauseMs);  // 22
    virtual int Close();                 // 23
    virtual int Cleaning();              // 24
    virtual int DummyQuery();            // 25
    virtual bool IsUnavailable();        // 26
    // SendQueryRecover on the link's own bytes, for the free run's per-block status query: no wide
    // round trip of the command or the reply. The same exchange, log line and recovery.
    virtual int SendQueryRecoverBytes(const std::string& command, std::string& reply, int logFlag);

    int SendCommandRecover(const std::wstring& command, int logFlag);
    // The same on the link's own bytes.
    int SendCommandRecoverBytes(const std::string& command, int logFlag);
    void WriteLog(const std::wstring& text);
    void CloseDebugLog();
    void PostLinkError(int code);
    int RecoveryConnect();

    // Datagram link (kind 3) of the discovery: port 8023.
    int UdpOpen(uint32_t address);
    int WriteTo(const char* bytes, uint32_t& count, const kx::LinkAddress& to, int timeoutMs);
    int ReadFrom(char* buffer, uint32_t& count, kx::LinkAddress& from);

    kx::ILinkOwner* Owner() const { return m_owner; }
    int SlotHandle() const { return m_slotHandle; }
    // A link opened before its slot was taken (the USB probe) learns its slot once it answered.
    void SetSlotHandle(int slotHandle) { m_slotHandle = slotHandle; }
    // The last line that went to the debug log (none is made while no log is open).
    const std::wstring& LastLog() const { return m_lastLog; }
    bool HasDebugLog() const { return m_debugLog != nullptr; }

protected:
    // Formats into the last-log text and writes it to the debug window.
    void LogLine(const wchar_t* format, ...);
    // The log lines of the exchange slots, shared by every extended link: written when the result
    // is not 0 or the log flag is 1 (ReadLn: only when it failed).
    void LogReadBinary(uint32_t requested, uint32_t count, int timeoutMs, int result, int logFlag);
    void LogReadLn(const char* buffer, int timeoutMs, int result);
    void LogCommand(const std::string& command, int result, int logFlag);
    void LogQuery(const std::wstring& command, const std::wstring& reply, int result, int logFlag);
    void LogQueryTimeout(const std::wstring& command, const std::wstring& reply, int sendTimeoutMs,
                         int receiveTimeoutMs, int result, int logFlag);
    kx::ILinkConnection* FindConnection() const;

    kx::ILinkOwner* m_owner;
    int m_slotHandle;
    std::wstring m_lastLog;
    std::unique_ptr<kx::ILinkDebugLog> m_debugLog;
};

// A CDevIoEx on wireless LAN; the connection code gives it the wireless time-out set.
class CDevIoWirelessEx : public CDevIoEx {
public:
    using CDevIoEx::CDevIoEx;
    int GetLanType() override { return 2; }
};
