// Registers the stand-in MQTT client component in the running Wine prefix for a test's lifetime.
// Link the test with kx_mqttstub_registration, which names the built DLL (MqttStubDll()).
#pragma once

#include "tests/common/BuiltFiles.h"
#include "tests/common/ComStub.h"

namespace kx::test {

class MqttStubRegistration : public CComStubRegistration {
public:
    MqttStubRegistration() : CComStubRegistration(MqttStubDll(), false) {}
};

}  // namespace kx::test
