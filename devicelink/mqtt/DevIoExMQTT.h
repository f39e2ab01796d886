// The remote link: an extended link whose traffic goes through the outside MQTT client component
// as whole command texts. It keeps the extended link's interface, so the dispatcher and the
// connection code use it like any other link (slots 16 to 21 for exchanges).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "devicelink/DevIo.h"
#include "devicelink/mqtt/DevIoMqttDll.h"
#include "devicelink/mqtt/MqttDispatch.h"

class CDevIoExMQTT : public CDevIoEx {
public:
    // Binds the real component (Windows); the result is not checked here: IsUnavailable tells.
    CDevIoExMQTT(kx::ILinkOwner* owner, int slotHandle);
    // Binds the given component seam instead (tests).
    CDevIoExMQTT(kx::ILinkOwner* owner, int slotHandle, std::unique_ptr<kx::IMqttDispatch> dispatch);
    ~CDevIoExMQTT() override;

    using CDevIoEx::ReadBinary;
    using CDevIoEx::SendCommand;
    using CDevIoEx::SendQuery;

    int OpenMqtt(const std::wstring& brokerAddress, const std::wstring& userName,  // 1
                 const std::wstring& password, const std::wstring& clientId,
                 const std::wstring& serial) override;
    int WriteLn(const char* text, uint32_t maxLength, int timeoutMs) override;                     // 8
    bool IsAlive() override;                                                                       // 9
    void OpenDebugLog(void* parentWindow, intptr_t ownerValue) override;                           // 12
    int GetLanType() override { return 1; }                                                        // 13
    int ReadBinary(char* buffer, uint32_t& count, int timeoutMs, int logFlag) override;            // 14
    int ReadLn(char* buffer, uint32_t& size, int& continues, int timeoutMs) override;              // 15
    int SendCommand(const std::string& command, int logFlag) override;                             // 16
    int SendQueryRecover(const std::wstring& command, std::wstring& reply, int logFlag) override;  // 17
    int SendQuery(const std::string& command, std::wstring& reply, int logFlag) override;          // 18
    int SendQueryNarrow(const std::string& command, std::string& reply, int logFlag) override;     // 19
    int SendQueryRecoverBytes(const std::string& command, std::string& reply, int logFlag) override;
    int SendQueryTimeout(const std::wstring& command, std::wstring& reply, int sendTimeoutMs,  // 20
                         int receiveTimeoutMs, int logFlag) override;
    int SendQueryWaitLine(const std::wstring& command, std::wstring& reply, int logFlag) override;  // 21
    int Reconnect(int pauseMs) override;                                                            // 22
    int Close() override;                                                                           // 23
    int Cleaning() override;                                                                        // 24
    int DummyQuery() override;                                                                      // 25
    bool IsUnavailable() override;                                                                  // 26

    // What binding the component answered at construction ("Create"'s result, or -1..-3).
    int32_t BindResult() const { return m_bindResult; }
    CDevIoMqttDll& Component() { return *m_mqtt; }

private:
    // After a good query: a fresh window is marked connected, a window that reported the link
    // lost hears that it works again.
    void UpdateLinkState();

    std::unique_ptr<CDevIoMqttDll> m_mqtt;
    int32_t m_bindResult = 0;
};
