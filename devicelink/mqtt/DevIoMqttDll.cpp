#include "devicelink/mqtt/DevIoMqttDll.h"

#include "devicelink/LinkTypes.h"

using kx::LinkWide;
using kx::MqttArg;
using kx::MqttMethod;

namespace kx {

const wchar_t* MqttMethodName(MqttMethod method) {
    static const wchar_t* const kNames[kMqttMethodCount] = {
        L"Msg",
        L"Create",
        L"SetClientIdReturnString",
        L"SetUserNameReturnString",
        L"SetPassWordReturnString",
        L"SetBrokerAddressReturnString",
        L"Open",
        L"SendCommand",
        L"SendReadDll",
        L"GetReceiveCommand",
        L"GetBinaryData",
        L"SetSerialReturnString",
        L"GetBinaryDataByReadByte",
        L"SendReadDllWaitCrLf",
        L"Close",
        L"Clearning",
        L"SetIsLogOutputFlgReturnString",
        L"SetOutputLogPathReturnString",
        L"GetIsTimeoutOccured",
        L"GetIsOffline",
    };
    const int index = static_cast<int>(method);
    return (index >= 0 && index < kMqttMethodCount) ? kNames[index] : L"";
}

}  // namespace kx

CDevIoMqttDll::CDevIoMqttDll(std::unique_ptr<kx::IMqttDispatch> dispatch) : m_dispatch(std::move(dispatch)) {}

CDevIoMqttDll::~CDevIoMqttDll() {
    // The component's session ends with the link; releasing the interfaces is the seam's job.
    Close();
    m_dispatch.reset();
}

int32_t CDevIoMqttDll::Bind() {
    if (!m_dispatch) return -2;
    const int32_t bound = m_dispatch->Bind();
    if (bound != 0) return bound;
    return m_dispatch->CallInt(MqttMethod::Create, {MqttArg::Int(0), MqttArg::Int(0)});
}

bool CDevIoMqttDll::IsBound() const {
    return m_dispatch && m_dispatch->IsBound();
}

int32_t CDevIoMqttDll::OpenSession(const std::wstring& broker, const std::wstring& userName,
                                   const std::wstring& password, const std::wstring& clientId,
                                   const std::wstring& serial) {
    SetBrokerAddress(broker);
    SetUserName(userName);
    SetPassWord(password);
    SetClientId(clientId);
    SetSerial(serial);
    return Open();
}

int32_t CDevIoMqttDll::Query(const std::string& command, std::wstring& reply) {
    const std::wstring wide = LinkWide(command);
    SendReadDll(wide);
    std::wstring received = GetReceiveCommand();
    if (received.empty()) return 1;
    reply = std::move(received);
    return 0;
}

std::wstring CDevIoMqttDll::Text(MqttMethod method, MqttArg arg) {
    if (!IsBound()) return {};
    return m_dispatch->CallText(method, {std::move(arg)});
}

std::wstring CDevIoMqttDll::SetClientId(const std::wstring& text) {
    return Text(MqttMethod::SetClientIdReturnString, MqttArg::Text(text));
}
std::wstring CDevIoMqttDll::SetUserName(const std::wstring& text) {
    return Text(MqttMethod::SetUserNameReturnString, MqttArg::Text(text));
}
std::wstring CDevIoMqttDll::SetPassWord(const std::wstring& text) {
    return Text(MqttMethod::SetPassWordReturnString, MqttArg::Text(text));
}
std::wstring CDevIoMqttDll::SetBrokerAddress(const std::wstring& text) {
    return Text(MqttMethod::SetBrokerAddressReturnString, MqttArg::Text(text));
}
std::wstring CDevIoMqttDll::SetSerial(const std::wstring& text) {
    return Text(MqttMethod::SetSerialReturnString, MqttArg::Text(text));
}
std::wstring CDevIoMqttDll::SetOutputLogPath(const std::wstring& path) {
    return Text(MqttMethod::SetOutputLogPathReturnString, MqttArg::Text(path));
}
std::wstring CDevIoMqttDll::SetIsLogOutputFlg(int32_t flag) {
    return Text(MqttMethod::SetIsLogOutputFlgReturnString, MqttArg::Int(flag));
}

int32_t CDevIoMqttDll::Open() {
    return IsBound() ? m_dispatch->CallInt(MqttMethod::Open, {}) : 0;
}

int32_t CDevIoMqttDll::Close() {
    return IsBound() ? m_dispatch->CallInt(MqttMethod::Close, {}) : 0;
}

int32_t CDevIoMqttDll::SendReadDll(const std::wstring& command) {
    return IsBound() ? m_dispatch->CallInt(MqttMethod::SendReadDll, {MqttArg::Text(command)}) : 0;
}

void CDevIoMqttDll::SendReadDllWaitCrLf(const std::wstring& command) {
    if (IsBound()) m_dispatch->CallInt(MqttMethod::SendReadDllWaitCrLf, {MqttArg::Text(command)});
}

std::wstring CDevIoMqttDll::GetReceiveCommand() {
    return IsBound() ? m_dispatch->CallText(MqttMethod::GetReceiveCommand, {}) : std::wstring();
}

const uint8_t* CDevIoMqttDll::GetBinaryDataByReadByte(int32_t& count) {
    if (!IsBound()) {
        count = 0;
        return nullptr;
    }
    return m_dispatch->ReadBytes(count);
}

int32_t CDevIoMqttDll::GetIsOffline() {
    return IsBound() ? m_dispatch->CallInt(MqttMethod::GetIsOffline, {}) : 0;
}

int32_t CDevIoMqttDll::SendCommand(const std::wstring& command) {
    if (!IsBound()) return 1;
    return m_dispatch->CallInt(MqttMethod::SendCommand, {MqttArg::Text(command)}) == 1 ? 0 : 1;
}

int32_t CDevIoMqttDll::Clearning() {
    return IsBound() ? m_dispatch->CallInt(MqttMethod::Clearning, {}) : 0;
}
