#include "devicelink/mqtt/DevIoExMQTT.h"

#include <algorithm>
#include <cstring>

#include "devicelink/mqtt/MqttLineScan.h"

using namespace kx;

namespace {

#ifndef _WIN32
// Outside Windows there is no COM: the component is never there.
class AbsentMqttDispatch final : public kx::IMqttDispatch {
public:
    int32_t Bind() override { return -1; }
    bool IsBound() const override { return false; }
    int32_t CallInt(kx::MqttMethod, const std::vector<kx::MqttArg>&) override { return 0; }
    std::wstring CallText(kx::MqttMethod, const std::vector<kx::MqttArg>&) override { return {}; }
    const uint8_t* ReadBytes(int32_t& count) override {
        count = 0;
        return nullptr;
    }
};
#endif

std::unique_ptr<kx::IMqttDispatch> DefaultDispatch() {
#ifdef _WIN32
    return kx::MakeComMqttDispatch();
#else
    return std::make_unique<AbsentMqttDispatch>();
#endif
}

constexpr int kMqttReadPauseMs = 100;

}  // namespace

CDevIoExMQTT::CDevIoExMQTT(ILinkOwner* owner, int slotHandle)
    : CDevIoExMQTT(owner, slotHandle, DefaultDispatch()) {}

CDevIoExMQTT::CDevIoExMQTT(ILinkOwner* owner, int slotHandle, std::unique_ptr<kx::IMqttDispatch> dispatch)
    : CDevIoEx(kLinkMqtt, owner, slotHandle),  // its kind makes no byte transport
      m_mqtt(std::make_unique<CDevIoMqttDll>(std::move(dispatch))) {
    m_bindResult = m_mqtt->Bind();
}

// The component's "Close" and the release of its interfaces happen in the wrapper's destructor.
CDevIoExMQTT::~CDevIoExMQTT() = default;

int CDevIoExMQTT::OpenMqtt(const std::wstring& brokerAddress, const std::wstring& userName,
                           const std::wstring& password, const std::wstring& clientId,
                           const std::wstring& serial) {
    return m_mqtt->OpenSession(brokerAddress, userName, password, clientId, serial);
}

int CDevIoExMQTT::WriteLn(const char* text, uint32_t maxLength, int) {
    // The whole text goes as one message; never read past the caller's maximum.
    const size_t length = text ? strnlen(text, maxLength) : 0;
    return m_mqtt->SendCommand(LinkWide(std::string(text ? text : "", length)));
}

bool CDevIoExMQTT::IsAlive() {
    std::wstring reply;
    SendQuery(std::string("*IDN?"), reply, 1);
    return reply.find(L"*IDN") != std::wstring::npos;
}

void CDevIoExMQTT::OpenDebugLog(void* parentWindow, intptr_t ownerValue) {
    CDevIoEx::OpenDebugLog(parentWindow, ownerValue);
    // The component keeps its own log beside the window's; a window that logs nothing gets none.
    if (!m_debugLog) return;
    const std::wstring folder = m_debugLog->LogFolder();
    if (folder.empty()) return;
    const std::wstring path = folder + L"QREMOTE SlaveHandle=" + std::to_wstring(m_slotHandle) + L".Log";
    m_mqtt->SetIsLogOutputFlg(1);
    m_mqtt->SetOutputLogPath(path);
}

int CDevIoExMQTT::ReadBinary(char* buffer, uint32_t& count, int timeoutMs, int logFlag) {
    const uint32_t requested = count;
    int32_t given = static_cast<int32_t>(std::min<uint32_t>(requested, INT32_MAX));
    const uint8_t* bytes = m_mqtt->GetBinaryDataByReadByte(given);
    // The component's count is not trusted beyond what the caller's buffer holds.
    uint32_t copied = 0;
    if (bytes && given > 0) copied = std::min<uint32_t>(static_cast<uint32_t>(given), requested);
    if (copied > 0) std::memcpy(buffer, bytes, copied);
    count = copied;
    const int result = m_mqtt->GetIsOffline();
    Pause(kMqttReadPauseMs);
    LogReadBinary(requested, count, timeoutMs, result, logFlag);
    return result;
}

int CDevIoExMQTT::ReadLn(char* buffer, uint32_t& size, int&, int timeoutMs) {
    const int32_t wanted = static_cast<int32_t>(std::min<uint32_t>(size, INT32_MAX));
    int32_t given = wanted;
    const uint8_t* bytes = m_mqtt->GetBinaryDataByReadByte(given);
    ScanMqttLine(bytes, std::min(given, wanted), buffer, size);
    const int result = m_mqtt->GetIsOffline();
    Pause(kMqttReadPauseMs);
    LogReadLn(buffer, timeoutMs, result);
    return result;
}

int CDevIoExMQTT::SendCommand(const std::string& command, int logFlag) {
    const int result = m_mqtt->SendCommand(LinkWide(command));
    LogCommand(command, result, logFlag);
    return result;
}

void CDevIoExMQTT::UpdateLinkState() {
    ILinkConnection* connection = FindConnection();
    if (!connection) return;
    if (connection->SetOnceFlag() == kLinkEventReconnect) PostLinkError(kLinkEventConnected);
}

int CDevIoExMQTT::SendQueryRecover(const std::wstring& command, std::wstring& reply, int logFlag) {
    const int result = m_mqtt->Query(LinkNarrow(command), reply);
    LogQuery(command, reply, result, logFlag);
    if (result == 0) {
        UpdateLinkState();
    } else if (NeedsRecovery(result)) {
        RecoveryConnect();
    }
    return result;
}

int CDevIoExMQTT::SendQueryRecoverBytes(const std::string& command, std::string& reply, int logFlag) {
    // The component answers in wide text: the byte form is the wide exchange, narrowed.
    std::wstring wide;
    const int result = SendQueryRecover(LinkWide(command), wide, logFlag);
    reply = LinkNarrow(wide);
    return result;
}

int CDevIoExMQTT::SendQuery(const std::string& command, std::wstring& reply, int logFlag) {
    const int result = m_mqtt->Query(command, reply);
    LogQuery(LinkWide(command), reply, result, logFlag);
    return result;
}

int CDevIoExMQTT::SendQueryNarrow(const std::string& command, std::string& reply, int logFlag) {
    std::wstring wide;
    const int result = m_mqtt->Query(command, wide);
    if (result == 0) reply = LinkNarrow(wide);
    LogQuery(LinkWide(command), LinkWide(reply), result, logFlag);
    return result;
}

int CDevIoExMQTT::SendQueryTimeout(const std::wstring& command, std::wstring& reply, int sendTimeoutMs,
                                   int receiveTimeoutMs, int logFlag) {
    // Waiting is the component's business: the two time-outs are only logged.
    const int result = m_mqtt->Query(LinkNarrow(command), reply);
    LogQueryTimeout(command, reply, sendTimeoutMs, receiveTimeoutMs, result, logFlag);
    if (NeedsRecovery(result)) RecoveryConnect();
    return result;
}

int CDevIoExMQTT::SendQueryWaitLine(const std::wstring& command, std::wstring& reply, int logFlag) {
    m_mqtt->SendReadDllWaitCrLf(command);
    std::wstring received = m_mqtt->GetReceiveCommand();
    int result = 1;
    if (!received.empty()) {
        reply = std::move(received);
        result = 0;
    }
    LogQuery(command, reply, result, logFlag);
    if (NeedsRecovery(result)) RecoveryConnect();
    return result;
}

int CDevIoExMQTT::Reconnect(int pauseMs) {
    m_mqtt->Close();
    Pause(pauseMs);
    const int opened = m_mqtt->Open();
    if (opened == 1) return Cleaning();
    return opened;
}

int CDevIoExMQTT::Close() {
    const int result = m_mqtt->Close();
    LogLine(L"Close() ret=%d", result);
    return result;
}

int CDevIoExMQTT::Cleaning() {
    LogLine(L"Cleaning()");
    const int result = m_mqtt->Clearning();
    if (result == 0) return 1;
    LogLine(L"Cleaning() Error!!(%d)", result);
    return 0;
}

int CDevIoExMQTT::DummyQuery() {
    return 1;
}

bool CDevIoExMQTT::IsUnavailable() {
    return !m_mqtt->IsBound();
}
