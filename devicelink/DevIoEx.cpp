// Extended link: debug log lines, logged and recovering exchanges, link events and recovery.
#include <cstdarg>

#include "devicelink/DevIo.h"
#include "devicelink/LinkLogMask.h"
#include "platform/Text.h"

using namespace kx;

// The owner is not owned by the link and may be null; then there is no debug log, no connection
// window and no recovery.
CDevIoEx::CDevIoEx(uint8_t kind, ILinkOwner* owner, int slotHandle, ITransportFactory& factory)
    : CDevIo(kind, factory), m_owner(owner), m_slotHandle(slotHandle) {}

// Flushes the log before it goes. The transport is closed afterwards by the base destructor, which
// writes no Close() line.
CDevIoEx::~CDevIoEx() {
    CloseDebugLog();
}

void CDevIoEx::LogLine(const wchar_t* format, ...) {
    // Formatted only for an open debug log: the free run's status query asks for its line after
    // every block, and formatting and masking it cost a tenth of the exchange.
    if (!m_debugLog) return;
    va_list args;
    va_start(args, format);
    m_lastLog = kx::FormatV(format, args);
    va_end(args);
    // Masked before it is passed on, because LastLog() hands this text out. WriteLog masks its own
    // copy again, since it is also called directly with text that has not been through here.
    MaskLinkLogSecrets(m_lastLog);
    WriteLog(m_lastLog);
}

void CDevIoEx::LogReadBinary(uint32_t requested, uint32_t count, int timeoutMs, int result, int logFlag) {
    if (result == 0 && logFlag != 1) return;
    LogLine(L"ReadBinary() RequestSize=%d, ReadSize=%ld, TimeOut=%d Error=%d",
            static_cast<int>(requested),
            static_cast<long>(count),
            timeoutMs,
            result);
}

void CDevIoEx::LogReadLn(const char* buffer, int timeoutMs, int result) {
    if (result != 0)
        LogLine(L"ReadLn() Read=%ls, TimeOut=%d, Error=%d", LinkWide(buffer).c_str(), timeoutMs, result);
}

// The widened command is a temporary that lives until LogLine returns. That is enough, as LogLine
// formats it before returning.
void CDevIoEx::LogCommand(const std::string& command, int result, int logFlag) {
    if (result != 0 || logFlag == 1)
        LogLine(L"SendCommand(Cmd=%ls) ret=%d", LinkWide(command).c_str(), result);
}

void CDevIoEx::LogQuery(const std::wstring& command, const std::wstring& reply, int result, int logFlag) {
    if (result != 0 || logFlag == 1)
        LogLine(L"SendQuery(Cmd=%ls, Rcv=%ls) ret=%d", command.c_str(), reply.c_str(), result);
}

void CDevIoEx::LogQueryTimeout(const std::wstring& command, const std::wstring& reply, int sendTimeoutMs,
                               int receiveTimeoutMs, int result, int logFlag) {
    if (result == 0 && logFlag != 1) return;
    LogLine(L"SendQueryTimeout(Cmd=%ls, Rcv=%ls, SendTmout=%d, RecvTmout=%d) ret=%d",
            command.c_str(),
            reply.c_str(),
            sendTimeoutMs,
            receiveTimeoutMs,
            result);
}

void CDevIoEx::WriteLog(const std::wstring& text) {
    if (!m_debugLog) return;
    std::wstring line = text;
    MaskLinkLogSecrets(line);
    m_debugLog->Add(line);
}

// A log that is already open is flushed and closed first, so a link has at most one. Without an
// owner the link stays without a log.
void CDevIoEx::OpenDebugLog(void* parentWindow, intptr_t ownerValue) {
    CloseDebugLog();
    if (m_owner) m_debugLog = m_owner->CreateDebugLog(parentWindow, ownerValue, m_slotHandle);
}

void CDevIoEx::CloseDebugLog() {
    if (!m_debugLog) return;
    m_debugLog->Flush();
    m_debugLog.reset();
}

int CDevIoEx::GetLanType() {
    return 1;
}

bool CDevIoEx::IsUnavailable() {
    return false;
}

int CDevIoEx::OpenHost(const std::wstring& hostName, int port, int timeoutMs) {
    const int result = CDevIo::OpenHost(hostName, port, timeoutMs);
    LogLine(L"Open(dName=%ls, Port=%d) ret=%d", hostName.c_str(), port, result);
    return result;
}

int CDevIoEx::ReadBinary(char* buffer, uint32_t& count, int timeoutMs, int logFlag) {
    // The base read overwrites count with the bytes received, so the requested size is saved for
    // the log line.
    const uint32_t requested = count;
    const int result = CDevIo::ReadBinary(buffer, count, timeoutMs);
    LogReadBinary(requested, count, timeoutMs, result, logFlag);
    return result;
}

int CDevIoEx::ReadLn(char* buffer, uint32_t& size, int& continues, int timeoutMs) {
    const int result = ReadLinePiece(buffer, size, continues, timeoutMs);
    LogReadLn(buffer, timeoutMs, result);
    return result;
}

int CDevIoEx::SendCommand(const std::string& command, int logFlag) {
    const int result = CDevIo::SendCommand(command);
    LogCommand(command, result, logFlag);
    return result;
}

int CDevIoEx::SendCommandRecover(const std::wstring& command, int logFlag) {
    return SendCommandRecoverBytes(LinkNarrow(command), logFlag);
}

int CDevIoEx::SendCommandRecoverBytes(const std::string& command, int logFlag) {
    const int result = SendCommand(command, logFlag);
    // Recovery only restores the link for later exchanges. The failed command is not sent again,
    // and the caller gets its original error even when the reconnect worked.
    if (NeedsRecovery(result)) RecoveryConnect();
    return result;
}

int CDevIoEx::SendQueryRecover(const std::wstring& command, std::wstring& reply, int logFlag) {
    const int timeout = m_timeouts->SendTimeout;
    const int result = SendQueryWide(command, reply, timeout, timeout);
    // Logged before the recovery, so the failed exchange stands in the log ahead of the reconnect
    // lines.
    LogQuery(command, reply, result, logFlag);
    if (NeedsRecovery(result)) RecoveryConnect();
    return result;
}

int CDevIoEx::SendQueryRecoverBytes(const std::string& command, std::string& reply, int logFlag) {
    const int timeout = m_timeouts->SendTimeout;
    // Four arguments select the base query, which does not log; the line is written below.
    const int result = SendQuery(command, reply, timeout, timeout);
    // LogQuery would drop the line anyway, but only after both texts had been widened. Checking
    // here spares that work on every successful query.
    if (m_debugLog && (result != 0 || logFlag == 1))
        LogQuery(LinkWide(command), LinkWide(reply), result, logFlag);
    if (NeedsRecovery(result)) RecoveryConnect();
    return result;
}

int CDevIoEx::SendQuery(const std::string& command, std::wstring& reply, int logFlag) {
    const int result = SendQueryDefault(command, reply);
    LogQuery(LinkWide(command), reply, result, logFlag);
    return result;
}

// Uses fixed limits, 10000 ms to send and 5000 ms to receive, instead of the link's time-out set,
// and starts no recovery on failure.
int CDevIoEx::SendQueryNarrow(const std::string& command, std::string& reply, int logFlag) {
    const int result = CDevIo::SendQuery(command, reply, 10000, 5000);
    LogQuery(LinkWide(command), LinkWide(reply), result, logFlag);
    return result;
}

int CDevIoEx::SendQueryTimeout(const std::wstring& command, std::wstring& reply, int sendTimeoutMs,
                               int receiveTimeoutMs, int logFlag) {
    const int result = SendQueryWide(command, reply, sendTimeoutMs, receiveTimeoutMs);
    LogQueryTimeout(command, reply, sendTimeoutMs, receiveTimeoutMs, result, logFlag);
    if (NeedsRecovery(result)) RecoveryConnect();
    return result;
}

int CDevIoEx::SendQueryWaitLine(const std::wstring& command, std::wstring& reply, int logFlag) {
    return SendQueryRecover(command, reply, logFlag);
}

int CDevIoEx::Close() {
    const int result = CloseTransport();
    LogLine(L"Close() ret=%d", result);
    return 1;
}

int CDevIoEx::Cleaning() {
    LogLine(L"Cleaning()");
    DrainInput();
    return 1;
}

// Sends the identity query up to four times until the logger shows a sign of life. Answers 1 if it
// did, else 0.
int CDevIoEx::DummyQuery() {
    LogLine(L"DummyQuery()");
    static const char kQuery[] = "*IDN?\r\n";
    for (int attempt = 0; attempt < 4; ++attempt) {
        // The 7 is the length of the query with its CR LF. A failed write gives up at once,
        // without using the remaining attempts.
        if (WriteLn(kQuery, 7, 10000) != 0) return 0;
        Pause(100);
        std::string reply;
        bool alive = false;
        for (;;) {
            char piece[kReplyPieceChars + 1];
            uint32_t size = kReplyPieceChars;
            int continues = 0;
            int result = ReadLn(piece, size, continues, 10000);
            // A time-out counts as the end of the input, with size holding what came before it.
            // Some characters are enough to count as alive. With none, the pieces gathered earlier
            // decide, and they must begin with "*IDN".
            if (result == kLinkTimedOut) result = 0;
            // Other errors, such as kLinkEmptyReply, must leave before the append, because size
            // may then still be the buffer's room and not a count. The next attempt sends the
            // query again.
            if (result != 0) break;
            reply.append(piece, size);
            if (size == 0) {
                alive = reply.rfind("*IDN", 0) == 0;
                break;
            }
            if (continues == 0) {
                alive = true;
                break;
            }
        }
        if (alive) return 1;
    }
    return 0;
}

// Close, wait, reopen, then drop stale input, so that leftovers of the broken exchange are not
// read as the next reply. Cleaning answers 1, which makes 1 the success value here as well.
int CDevIoEx::Reconnect(int pauseMs) {
    Close();
    Pause(pauseMs);
    const int result = ReopenStored();
    if (result == 1) return Cleaning();
    return result;
}

ILinkConnection* CDevIoEx::FindConnection() const {
    if (!m_owner) return nullptr;
    return m_owner->FindConnection(m_slotHandle);
}

// Without a connection window nothing is posted. A connection can only be found through m_owner,
// so the owner is not checked again below.
void CDevIoEx::PostLinkError(int code) {
    ILinkConnection* connection = FindConnection();
    if (!connection) return;
    int index = connection->EventIndex() + 1;
    // The ring has ten records: after index 9 comes 0, and the oldest event is overwritten.
    if (index > 9) index = 0;
    connection->SetEventIndex(index);
    connection->SetEventCode(index, code);
    // Posted last, so that index and code are already in place when the window handles the
    // message.
    m_owner->PostLinkEvent(m_slotHandle, index);
}

// Reconnects once after a failed exchange. A link without a slot (-1), without a connection window
// or with its free run held is left as it is and answers 0. Listeners get the reconnect event
// first and the connected event only on success; a failure posts no further event.
int CDevIoEx::RecoveryConnect() {
    WriteLog(L"RecoveryConnect()");
    if (m_slotHandle == -1) return 0;
    ILinkConnection* connection = FindConnection();
    if (!connection || connection->IsFreeRunHeld()) {
        WriteLog(L"RecoveryConnect() ReConnect NG!!");
        return 0;
    }
    PostLinkError(kLinkEventReconnect);
    const int result = Reconnect(1000);
    if (result == 1) {
        WriteLog(L"RecoveryConnect() ReConnect Ok");
        PostLinkError(kLinkEventConnected);
        return 1;
    }
    WriteLog(L"RecoveryConnect() ReConnect NG!!");
    return result;
}

int CDevIoEx::UdpOpen(uint32_t address) {
    const int result = OpenIp(address, kLoggerUdpPort, 10000);
    LogLine(L"UdpOpen(LAN IP=%x, Port=%d) ret=%d", address, kLoggerUdpPort, result);
    return result;
}

int CDevIoEx::WriteTo(const char* bytes, uint32_t& count, const LinkAddress& to, int timeoutMs) {
    // Stays the result on a link of another kind. Nothing is sent then, and the log line shows the
    // size that was asked for.
    int result = kLinkNotDatagram;
    ISocketTransport* socket = SocketTransport();
    if (m_traits.open == LinkOpen::kUdp && socket) result = socket->SendTo(bytes, count, to, timeoutMs);
    LogLine(L"WriteTo() ret=%d, Size=%d, Timeout=%d", result, static_cast<int>(count), timeoutMs);
    return result;
}

int CDevIoEx::ReadFrom(char* buffer, uint32_t& count, LinkAddress& from) {
    int result = kLinkNotDatagram;
    ISocketTransport* socket = SocketTransport();
    if (m_traits.open == LinkOpen::kUdp && socket) result = socket->RecvFrom(buffer, count, from);
    // The call takes no time-out, so the 5000 is a fixed figure for the log line.
    LogLine(L"UDP ReadFrom() ret=%d, Size=%d, TimeOut=%d", result, static_cast<int>(count), 5000);
    return result;
}
