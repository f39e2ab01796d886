// Plain link: construction from its kind's row, opens, raw bytes through its transport, line framing.
#include "devicelink/DevIo.h"

#include <cstdio>
#include <cstring>

#include "devicelink/LineReader.h"

using namespace kx;

namespace {

// A kNone row yields null, so a link can exist without a transport. Code that uses m_transport
// therefore has to check it first.
std::unique_ptr<IByteTransport> MakeTransport(LinkTransport transport, ITransportFactory& factory) {
    switch (transport) {
        case LinkTransport::kSocket:
            return factory.MakeSocket();
        case LinkTransport::kUsb:
            return factory.MakeUsb();
        case LinkTransport::kCom:
            return factory.MakeCom();
        case LinkTransport::kNone:
            break;
    }
    return nullptr;
}

// Shared by all links and not owned: the sink must stay alive until another one, or null, is set.
// Null switches the diagnostics off.
ILinkDiagnostics* g_diagnostics = nullptr;

// The command, CR LF and a NUL in line, which holds the command's size + 3 bytes; answers the
// framed length (without the NUL).
uint32_t FrameLine(const std::string& command, char* line) {
    const size_t n = command.size();
    std::memcpy(line, command.data(), n);
    line[n] = '\r';
    line[n + 1] = '\n';
    line[n + 2] = '\0';
    // "*IDN?" gives 7: five characters plus CR and LF. WriteLn takes this as its upper bound and
    // would stop earlier at a NUL inside the command.
    return static_cast<uint32_t>(n + 2);
}

// The format must hold exactly one int conversion. Longer results are cut to 63 characters.
std::string Format(const char* format, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

void kx::SetLinkDiagnostics(ILinkDiagnostics* sink) {
    g_diagnostics = sink;
}
ILinkDiagnostics* kx::GetLinkDiagnostics() {
    return g_diagnostics;
}

// Members are initialised in the order of their declaration, and the transport, time-outs and port
// all read m_traits, so m_traits has to stay declared ahead of them.
CDevIo::CDevIo(uint8_t kind, ITransportFactory& factory)
    : m_traits(LinkKindTraitsOf(kind)),
      m_transport(MakeTransport(m_traits.transport, factory)),
      m_timeouts(m_traits.makeTimeouts()),
      m_kind(kind),
      m_port(m_traits.firstPort) {}

// Closes the transport directly: the extended link's part, with its virtual Close, is already
// destroyed when this runs.
CDevIo::~CDevIo() {
    if (m_transport) m_transport->Close();
}

// The transport was made for its kind's row (MakeTransport), so the row tells its interface.
ISocketTransport* CDevIo::SocketTransport() const {
    return m_traits.transport == LinkTransport::kSocket ? static_cast<ISocketTransport*>(m_transport.get())
                                                        : nullptr;
}

IUsbTransport* CDevIo::UsbTransport() const {
    return m_traits.transport == LinkTransport::kUsb ? static_cast<IUsbTransport*>(m_transport.get())
                                                     : nullptr;
}

IComTransport* CDevIo::ComTransport() const {
    return m_traits.transport == LinkTransport::kCom ? static_cast<IComTransport*>(m_transport.get())
                                                     : nullptr;
}

// Null is ignored because Timeouts() and the framing dereference m_timeouts without a check.
void CDevIo::SetTimeouts(std::unique_ptr<CTimeoutInterface> timeouts) {
    if (timeouts) m_timeouts = std::move(timeouts);
}

void CDevIo::Pause(int ms) {
    if (ms > 0) LinkSleep(ms);
}

void CDevIo::LogDiagnostic(const char* function, const std::string& message, int level) const {
    if (g_diagnostics) g_diagnostics->LogEvent(this, function, message, level);
}

bool CDevIo::IsOpen() const {
    // Only the kinds that can open can be open (an unknown kind keeps a USB object it never opens).
    return m_traits.open != LinkOpen::kNone && m_transport && m_transport->IsOpen();
}

// The plain link has no broker connection, so it answers 0, the failure value of the open calls.
int CDevIo::OpenMqtt(const std::wstring&, const std::wstring&, const std::wstring&, const std::wstring&,
                     const std::wstring&) {
    return 0;
}

// The port is stored before the checks, so Port() tells the last one requested even when the open
// failed.
int CDevIo::OpenCom(int portNumber) {
    m_port = portNumber;
    IComTransport* com = ComTransport();
    if (m_traits.open != LinkOpen::kCom || !com) return 0;
    return com->Open(portNumber) ? 1 : 0;
}

// Identity and query are kept before the open is tried, so a failed open still leaves them for a
// later reopen.
int CDevIo::OpenUsb(const std::string& query, int identity) {
    m_usbIdentity = identity;
    m_usbQuery = query;
    IUsbTransport* usb = UsbTransport();
    if (m_traits.open != LinkOpen::kUsb || !usb) return 0;
    return usb->OpenById(query, identity) ? 1 : 0;
}

// Answers 1 when open, else 0. The address is in host order. A TCP open connects within timeoutMs,
// while a UDP open only creates the socket and does not use the time-out, so its success says
// nothing about a logger being there.
int CDevIo::OpenIp(uint32_t address, int port, int timeoutMs) {
    m_address = address;
    m_port = port;
    ISocketTransport* socket = SocketTransport();
    if (!socket) return 0;
    if (m_traits.open == LinkOpen::kTcp) {
        char dotted[32];
        // The top byte is printed first. The longest result has 15 characters plus the NUL, so 32
        // bytes are enough.
        std::snprintf(dotted,
                      sizeof dotted,
                      "%u.%u.%u.%u",
                      (address >> 24) & 0xFFu,
                      (address >> 16) & 0xFFu,
                      (address >> 8) & 0xFFu,
                      address & 0xFFu);
        m_addressText = dotted;
        if (!socket->Create(true)) return 0;
        if (socket->Connect(address, static_cast<uint16_t>(port), timeoutMs)) return 1;
        // A failed connect must not leave its socket behind: a link that is retried would gather them.
        socket->Close();
        return 0;
    }
    if (m_traits.open == LinkOpen::kUdp) {
        if (!socket->Create(false)) return 0;
        // A socket may not send to a broadcast address until this option is set. A last byte of
        // 255 is taken as the sign of one.
        if ((address & 0xFFu) == 255u) socket->SetBroadcast(true);
        return 1;
    }
    return 0;
}

// A name that fails to resolve, or resolves to 0, returns before anything is stored, so the host
// name and address of the previous open remain. The name is kept even if the connect in OpenIp
// then fails.
int CDevIo::OpenHost(const std::wstring& hostName, int port, int timeoutMs) {
    ISocketTransport* socket = SocketTransport();
    if (!socket) return 0;
    uint32_t address = 0;
    if (!socket->Resolve(LinkNarrow(hostName), address) || address == 0) return 0;
    m_hostName = hostName;
    return OpenIp(address, port, timeoutMs);
}

// Tries at least once, even when tries is 0 or negative. With tries = 3 there are up to three
// opens, each failed one followed by a close and a 10 ms pause, the last one included.
int CDevIo::OpenComRetry(int portNumber, int tries) {
    int result = 0;
    int attempt = 0;
    do {
        result = OpenCom(portNumber);
        if (result == 1) return 1;
        if (IComTransport* com = ComTransport()) com->Close();
        Pause(10);
    } while (++attempt < tries);
    return result;
}

// Same loop as OpenComRetry: closing after a failure makes the next OpenUsb start from a closed
// transport.
int CDevIo::OpenUsbRetry(const std::string& query, int identity, int tries) {
    int result = 0;
    int attempt = 0;
    do {
        result = OpenUsb(query, identity);
        if (result == 1) return 1;
        if (IUsbTransport* usb = UsbTransport()) usb->Close();
        Pause(10);
    } while (++attempt < tries);
    return result;
}

int CDevIo::CloseTransport() {
    if (m_transport) m_transport->Close();
    return 1;
}

// On entry count is the number of bytes offered, on return the number the transport moved, which
// may be smaller; WriteLn loops for that reason. Kinds that do not stream answer kLinkNoTransport.
int CDevIo::WriteRaw(const char* bytes, uint32_t& count, int timeoutMs) {
    if (!m_traits.streams || !m_transport) return kLinkNoTransport;
    return m_transport->Write(bytes, count, timeoutMs);
}

int CDevIo::ReadRaw(char* buffer, uint32_t& count, int timeoutMs) {
    if (!m_traits.streams || !m_transport) return kLinkNoTransport;
    return m_transport->Read(buffer, count, timeoutMs);
}

// Adds no line ending: the text must already carry its CR LF. Sending stops at maxLength or at the
// first NUL, whichever comes first.
int CDevIo::WriteLn(const char* text, uint32_t maxLength, int timeoutMs) {
    uint32_t length = 0;
    while (length < maxLength && text[length] != '\0') ++length;
    uint32_t done = 0;
    while (done < length) {
        // The count is set anew on each pass because the transport overwrites it. If 4 of 7 bytes
        // go out first, the next pass offers 3 from text + 4. A count above what was offered is
        // cut below, so done cannot pass length.
        const uint32_t remaining = length - done;
        uint32_t count = remaining;
        const int result = WriteRaw(text + done, count, timeoutMs);
        if (result != 0) {
            LogDiagnostic("WriteLn Error", std::string(text + done, remaining), 4);
            return result;
        }
        if (count == 0) {
            // A transport that reports success without moving a byte would hold the caller forever.
            LogDiagnostic("WriteLn Error", std::string(text + done, remaining), 4);
            return kLinkWriteStalled;
        }
        done += count < remaining ? count : remaining;
    }
    return 0;
}

int CDevIo::ReadLn(char* buffer, uint32_t& size, int& continues, int timeoutMs) {
    return ReadLinePiece(buffer, size, continues, timeoutMs);
}

// On entry size is the room in the buffer, on return the characters of this piece. continues = 1
// means the buffer filled up before the line ended, so the caller has to read on.
int CDevIo::ReadLinePiece(char* buffer, uint32_t& size, int& continues, int timeoutMs) {
    continues = 0;
    // A streaming transport can lend bytes it has already received through PeekHeld and SkipHeld,
    // next to the byte-wise reads. Other kinds get no held pointer, and their ReadRaw answers
    // kLinkNoTransport.
    IByteTransport* held = m_traits.streams ? m_transport.get() : nullptr;
    const auto readByte = [&](char* byte, uint32_t& got) { return ReadRaw(byte, got, timeoutMs); };
    const LineRead line = held ? ReadLineHeld(
                                     buffer,
                                     size,
                                     [held](const char*& bytes) { return held->PeekHeld(bytes); },
                                     [held](uint32_t count) { held->SkipHeld(count); },
                                     readByte)
                               : ReadLineBytes(buffer, size, readByte);
    // size is valid as a count after an error, a full buffer or a whole line, but not after
    // kNothing. Callers must check the result before they use it.
    switch (line.end) {
        case LineEnd::kError:
            size = line.count;
            LogDiagnostic("ReadLn Error!!", Format("dwSize %d", static_cast<int>(line.count)), 4);
            return line.error;
        case LineEnd::kNothing:
            return kLinkEmptyReply;  // size is left as given
        case LineEnd::kFull:
            continues = 1;  // size keeps its value, which is the count
            LogDiagnostic("ReadLn No LF", std::string(), 2);
            return 0;
        case LineEnd::kLine:
            break;
    }
    size = line.count;
    return 0;
}

int CDevIo::SendCommand(const std::string& command) {
    if (command.size() > kCommandMaxChars) {
        // A cut command would set something else than asked: refuse it, send nothing.
        LogDiagnostic("SendCommand WriteLn", Format("command too long nErr %d", kLinkLineTooLong), 4);
        return kLinkLineTooLong;
    }
    char line[kCommandMaxChars + 3];
    const size_t n = command.size();
    const int result = WriteLn(line, FrameLine(command, line), m_timeouts->SendTimeout);
    if (result != 0) {
        char message[kCommandMaxChars + 32];
        // line also holds CR LF by now; the precision n keeps them out of the message.
        std::snprintf(message, sizeof message, "%.*s nErr %d", static_cast<int>(n), line, result);
        LogDiagnostic("SendCommand WriteLn", message, 4);
    }
    // The pause is taken after a failed write too.
    Pause(m_timeouts->SendDelay);
    return result;
}

// Sends the query once and gathers the reply from as many pieces as it takes. Only the reading is
// repeated on an error, never the sending. A query that is too long or cannot be written returns
// before reply is cleared, so the caller's old text stays in it.
int CDevIo::SendQuery(const std::string& command, std::string& reply, int sendTimeoutMs,
                      int receiveTimeoutMs) {
    if (command.size() > kQueryMaxChars) {
        LogDiagnostic("SendQuery WriteLn Erorr", Format("query too long nErr %d", kLinkLineTooLong), 4);
        return kLinkLineTooLong;
    }
    char line[kQueryMaxChars + 3];
    const uint32_t framed = FrameLine(command, line);
    Pause(m_timeouts->SendDelay);
    int result = WriteLn(line, framed, sendTimeoutMs);
    if (result != 0) {
        LogDiagnostic("SendQuery WriteLn Erorr", std::string(line, framed), 4);
        return result;
    }
    Pause(m_timeouts->SendDelay);
    reply.clear();
    int repeats = 0;
    char piece[kReplyPieceChars + 1];
    for (;;) {
        // Must be reset for each piece, since the read overwrites it. A reply of 3000 characters
        // arrives as 2047 with continues = 1, then 953 with continues = 0.
        uint32_t size = kReplyPieceChars;
        int continues = 0;
        result = ReadLinePiece(piece, size, continues, receiveTimeoutMs);
        if (result != 0) {
            LogDiagnostic("SendQuery ReadLn Error", Format("nErr %d", result), 4);
            // The counter covers the whole query and is not reset by a good piece: three failed
            // reads are tolerated, the fourth is returned. Pieces gathered until then stay in
            // reply.
            if (repeats >= 3) return result;
            LogDiagnostic("SendQuery ReadLn Error", Format("Retry count %d", repeats), 4);
            ++repeats;
            continue;
        }
        if (size == 0) {
            // The line ended exactly where the previous piece filled the buffer: a whole reply.
            if (!reply.empty()) return 0;
            LogDiagnostic("SendQuery ReadLn No LF Error!!", Format("nErr %d", 0), 4);
            return kLinkEmptyReply;
        }
        reply.append(piece, size);
        if (continues == 0) return 0;
    }
}

// SendTimeout serves for both directions. The reply is replaced on failure too, by whatever had
// arrived.
int CDevIo::SendQueryDefault(const std::string& command, std::wstring& reply) {
    std::string narrow;
    const int result = SendQuery(command, narrow, m_timeouts->SendTimeout, m_timeouts->SendTimeout);
    reply = LinkWide(narrow);
    return result;
}

int CDevIo::SendQueryWide(const std::wstring& command, std::wstring& reply, int sendTimeoutMs,
                          int receiveTimeoutMs) {
    std::string narrow;
    const int result = SendQuery(LinkNarrow(command), narrow, sendTimeoutMs, receiveTimeoutMs);
    reply = LinkWide(narrow);
    return result;
}

// Loops because one read may deliver less than asked. A request for 0 bytes succeeds without
// touching the transport.
int CDevIo::ReadBinary(char* buffer, uint32_t& count, int timeoutMs) {
    const uint32_t wanted = count;
    if (wanted == 0) return 0;
    uint32_t total = 0;
    int result = 0;
    while (total < wanted) {
        uint32_t got = wanted - total;
        result = ReadRaw(buffer + total, got, timeoutMs);
        if (result == kLinkNoTransport) {
            total = wanted;  // reported as complete, as the plain link always did
            break;
        }
        // Bytes that come together with an error are kept and reading goes on; only an error
        // without bytes ends it. If 60 of 100 bytes arrive and the next read fails empty, count is
        // 60 and the error is returned.
        if (result != 0 && got == 0) {
            LogDiagnostic("ReadBinary Retry", Format("Retry count %d", 0), 4);
            break;
        }
        if (got > wanted - total) got = wanted - total;
        total += got;
        if (total >= wanted) break;
        // Success without a byte would repeat this loop forever, so it becomes an error of its
        // own.
        if (got == 0) {
            result = kLinkReadStalled;
            break;
        }
    }
    count = total;
    return result;
}

// Judged by the text alone, not by the result of the query: "*IDN" has to appear somewhere in the
// reply. After a failed exchange with nothing received, the answer is false.
bool CDevIo::IsAlive() {
    std::wstring reply;
    SendQueryDefault("*IDN?", reply);
    return reply.find(L"*IDN") != std::wstring::npos;
}

void CDevIo::DrainInput() {
    if (m_traits.streams && m_transport) m_transport->DrainInput();
}

// Kinds whose row has no reopen function answer 0, which Reconnect passes on as a failure.
int CDevIo::ReopenStored() {
    return m_traits.reopen ? m_traits.reopen(*this) : 0;
}
