// Registers the stand-in MQTT client component in the running Wine prefix for a test's lifetime.
// Link the test with kx_mqttstub_registration, which names the built DLL in KX_MQTT_STUB_PATH.
#pragma once

#include <windows.h>

#include <string>

namespace kx::test {

inline std::wstring MqttStubPath() {
    std::string path = KX_MQTT_STUB_PATH;
    if (!path.empty() && path[0] == '/') {  // a host path: Wine's Z: drive
        for (char& c : path)
            if (c == '/') c = '\\';
        path = "Z:" + path;
    }
    return std::wstring(path.begin(), path.end());
}

// Loads the stand-in; Register/Unregister write or remove its ProgID and class entries.
class MqttStubRegistration {
public:
    MqttStubRegistration() : m_module(LoadLibraryW(MqttStubPath().c_str())) {}
    ~MqttStubRegistration() {
        if (m_module) FreeLibrary(m_module);
    }
    MqttStubRegistration(const MqttStubRegistration&) = delete;
    MqttStubRegistration& operator=(const MqttStubRegistration&) = delete;

    bool Loaded() const { return m_module != nullptr; }
    HRESULT Register() { return Call("DllRegisterServer"); }
    HRESULT Unregister() { return Call("DllUnregisterServer"); }

private:
    using EntryFn = HRESULT(STDAPICALLTYPE*)();
    HRESULT Call(const char* name) {
        if (!m_module) return E_FAIL;
        auto fn = reinterpret_cast<EntryFn>(reinterpret_cast<void*>(GetProcAddress(m_module, name)));
        return fn ? fn() : E_FAIL;
    }
    HMODULE m_module;
};

}  // namespace kx::test
