// hexlor.dll: the seven exports over one library instance, and the per-thread result codes.
// Built twice: over the real driver calls, and (HEXLOR_SIMULATED) over the simulated driver with
// a few extra exports that set up simulated loggers for the tests of the programs' USB links.
#include "hexlor/HexlorCore.h"
#include "hexlor/hexlor.h"

#ifdef HEXLOR_SIMULATED
#include "hexlor/hexlor_sim.h"
#include "hexlor/usbsim/SimBridge.h"
#include "hexlor/usbsim/UsbSimDriver.h"

#include <cstring>
#endif

namespace {

#ifdef HEXLOR_SIMULATED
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
kx::IHexlorDriver& Driver() {
    return Sim();
}
#else
kx::IHexlorDriver& Driver() {
    return kx::HexlorWin32Driver();
}
#endif

// Never destroyed: a process detach must not wait for workers while the loader lock is held.
kx::HexlorLibrary& Lib() {
    static auto* library = new kx::HexlorLibrary(Driver());
    return *library;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    switch (reason) {
        case DLL_PROCESS_ATTACH:
            return kx::HexlorErrorsAttachProcess() ? TRUE : FALSE;
        case DLL_THREAD_ATTACH:
            kx::HexlorErrorsAttachThread();
            break;
        case DLL_THREAD_DETACH:
            kx::HexlorErrorsDetachThread();
            break;
        case DLL_PROCESS_DETACH:
            kx::HexlorErrorsDetachProcess();
            break;
        default:
            break;
    }
    return TRUE;
}

extern "C" {

int32_t HEXLOR_CALL Hexlor_CloseDevice(uint32_t handle) {
    return Lib().CloseDevice(handle);
}

uint32_t HEXLOR_CALL Hexlor_GetLastError(void) {
    return kx::HexlorLoadCode();
}

uint32_t HEXLOR_CALL Hexlor_OpenDevice(void) {
    return Lib().OpenDevice();
}

int32_t HEXLOR_CALL Hexlor_ReadDevice(uint32_t handle, void* buffer, uint32_t wanted, uint32_t* bytesRead,
                                      uint32_t timeoutMs) {
    return Lib().ReadDevice(handle, buffer, wanted, bytesRead, timeoutMs);
}

int32_t HEXLOR_CALL Hexlor_ReadDeviceEx(uint32_t handle, void* buffer, uint32_t wanted,
                                        HexlorCompletion* completion) {
    return Lib().ReadDeviceEx(handle, buffer, wanted, completion);
}

int32_t HEXLOR_CALL Hexlor_WriteDevice(uint32_t handle, const void* bytes, uint32_t count,
                                       uint32_t* bytesWritten, uint32_t timeoutMs) {
    return Lib().WriteDevice(handle, bytes, count, bytesWritten, timeoutMs);
}

int32_t HEXLOR_CALL Hexlor_WriteDeviceEx(uint32_t handle, const void* bytes, uint32_t count,
                                         HexlorCompletion* completion) {
    return Lib().WriteDeviceEx(handle, bytes, count, completion);
}

#ifdef HEXLOR_SIMULATED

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

#endif

}  // extern "C"
