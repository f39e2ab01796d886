// Wrapper of the outside MQTT client component: one method per component method, and the
// session open and query built from them. Without a bound component nothing is called and
// every result reads as 0 or an empty text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "devicelink/mqtt/MqttDispatch.h"

class CDevIoMqttDll {
public:
    explicit CDevIoMqttDll(std::unique_ptr<kx::IMqttDispatch> dispatch);
    ~CDevIoMqttDll();
    CDevIoMqttDll(const CDevIoMqttDll&) = delete;
    CDevIoMqttDll& operator=(const CDevIoMqttDll&) = delete;

    // Binds the component, then "Create"(0, 0): answers its result, or -1..-3 when binding failed.
    int32_t Bind();
    bool IsBound() const;

    // Broker, user, password, client id and serial handed over in that order, then "Open".
    int32_t OpenSession(const std::wstring& broker, const std::wstring& userName,
                        const std::wstring& password, const std::wstring& clientId,
                        const std::wstring& serial);
    // "SendReadDll" then "GetReceiveCommand": 0 and the reply when one came, else 1 (reply kept).
    int32_t Query(const std::string& command, std::wstring& reply);

    std::wstring SetClientId(const std::wstring& text);
    std::wstring SetUserName(const std::wstring& text);
    std::wstring SetPassWord(const std::wstring& text);
    std::wstring SetBrokerAddress(const std::wstring& text);
    std::wstring SetSerial(const std::wstring& text);
    std::wstring SetOutputLogPath(const std::wstring& path);
    std::wstring SetIsLogOutputFlg(int32_t flag);
    int32_t Open();
    int32_t Close();
    int32_t SendReadDll(const std::wstring& command);
    void SendReadDllWaitCrLf(const std::wstring& command);
    std::wstring GetReceiveCommand();
    // count: wanted in, given out (0 when not bound); answers the bytes' address or nullptr.
    const uint8_t* GetBinaryDataByReadByte(int32_t& count);
    int32_t GetIsOffline();
    // 0 when the component answered 1 (sent), else 1.
    int32_t SendCommand(const std::wstring& command);
    int32_t Clearning();

private:
    std::wstring Text(kx::MqttMethod method, kx::MqttArg arg);

    std::unique_ptr<kx::IMqttDispatch> m_dispatch;
};
