// The simulated hexlor.dll's driver and its extra exports, which set up simulated loggers for the
// tests of the programs' USB links.
#include "hexlor/HexlorDllDriver.h"
#include "hexlor/hexlor_sim.h"
#include "hexlor/usbsim/SimBridge.h"
#include "hexlor/usbsim/UsbSimDriver.h"

#include <optional>
#include <string>

namespace {

// A caller's responder first; the built-in answers when there is none or it asks for them.
void InstallResponder(kx::UsbSimDriver& sim, HexlorSimResponder responder, void* context) {
    sim.SetResponder([responder, context](size_t device,
                                          uint32_t identity,
                                          const std::string& line) -> std::optional<std::string> {
        if (responder) {
            char reply[4096];
            const uint32_t n = responder(context,
                                         static_cast<uint32_t>(device),
                                         identity,
                                         line.data(),
                                         static_cast<uint32_t>(line.size()),
                                         reply,
                                         sizeof reply);
            if (n != HEXLOR_SIM_DEFAULT_REPLY) {
                if (n == 0) return std::nullopt;
                return std::string(reply, n < sizeof reply ? n : sizeof reply);
            }
        }
        if (line == ":IF:ID?") return ":IF:ID " + std::to_string(identity) + "\r\n";
        if (line == "*IDN?") return "KX,SIM," + std::to_string(identity) + ",1.00\r\n";
        return std::nullopt;
    });
}

kx::UsbSimDriver& Sim() {
    static auto* sim = [] {
        auto* s = new kx::UsbSimDriver;
        InstallResponder(*s, nullptr, nullptr);
        kx::InstallSimBridgeFromEnvironment(*s);
        return s;
    }();
    return *sim;
}
}  // namespace

kx::IHexlorDriver& kx::DllDriver() {
    return Sim();
}

extern "C" {

void HEXLOR_CALL HexlorSim_Reset(void) {
    Sim().RemoveAll();
    InstallResponder(Sim(), nullptr, nullptr);
}

uint32_t HEXLOR_CALL HexlorSim_AddDevice(uint32_t identity, uint32_t packetSize) {
    const uint16_t packet = packetSize == 0 || packetSize > 4096 ? 64 : static_cast<uint16_t>(packetSize);
    return static_cast<uint32_t>(Sim().AddDevice(kx::UsbSimDevice::Logger(identity, packet)));
}

void HEXLOR_CALL HexlorSim_SetResponder(HexlorSimResponder responder, void* context) {
    InstallResponder(Sim(), responder, context);
}

int32_t HEXLOR_CALL HexlorSim_PushInput(uint32_t device, const void* bytes, uint32_t count) {
    if ((count > 0 && !bytes) || device >= Sim().DeviceCount()) return 0;
    Sim().PushIn(device, std::string(static_cast<const char*>(bytes), count));
    return 1;
}

}  // extern "C"
