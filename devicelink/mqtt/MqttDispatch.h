// Late-bound calls into the outside MQTT client component, by method name.
// The link talks to the component only through this seam: the Windows build binds the real
// COM object by ProgID (ComMqttDispatch), tests may hand in a fake.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kx {

// The component's methods, in the order their dispatch ids are looked up at bind time.
enum class MqttMethod : int {
    Msg,
    Create,
    SetClientIdReturnString,
    SetUserNameReturnString,
    SetPassWordReturnString,
    SetBrokerAddressReturnString,
    Open,
    SendCommand,
    SendReadDll,
    GetReceiveCommand,
    GetBinaryData,
    SetSerialReturnString,
    GetBinaryDataByReadByte,
    SendReadDllWaitCrLf,
    Close,
    Clearning,
    SetIsLogOutputFlgReturnString,
    SetOutputLogPathReturnString,
    GetIsTimeoutOccured,
    GetIsOffline,
};

inline constexpr int kMqttMethodCount = 20;

// The component's own spelling of each method name (the component binds these exactly).
const wchar_t* MqttMethodName(MqttMethod method);

// One positional argument: a 32-bit integer (VT_I4) or a text (BSTR).
struct MqttArg {
    bool isText = false;
    int32_t number = 0;
    std::wstring text;

    static MqttArg Int(int32_t value) { return MqttArg{false, value, {}}; }
    static MqttArg Text(std::wstring value) { return MqttArg{true, 0, std::move(value)}; }
};

class IMqttDispatch {
public:
    virtual ~IMqttDispatch() = default;

    // Binds the component and looks up every method id. 0 when bound (also when it already was);
    // -1 class lookup or a method name failed, -2 object creation failed, -3 no IDispatch.
    virtual int32_t Bind() = 0;
    virtual bool IsBound() const = 0;

    // One invoke; a failed invoke reads as 0 / an empty text.
    virtual int32_t CallInt(MqttMethod method, const std::vector<MqttArg>& args) = 0;
    virtual std::wstring CallText(MqttMethod method, const std::vector<MqttArg>& args) = 0;

    // "GetBinaryDataByReadByte": count holds the bytes wanted on entry and the bytes the
    // component says it gave on return. Answers the component's byte address (nullptr: none);
    // the bytes stay valid until the next call into the component.
    virtual const uint8_t* ReadBytes(int32_t& count) = 0;
};

#ifdef _WIN32
// The real component, created in-process from the ProgID "kxmqtt.KxMqttDll".
std::unique_ptr<IMqttDispatch> MakeComMqttDispatch();
#endif

}  // namespace kx
