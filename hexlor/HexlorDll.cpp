// hexlor.dll: the seven exports over one library instance, and the per-thread result codes.
// Built twice: over the real driver calls (HexlorDllDriver.cpp), and over the simulated driver with
// a few extra exports that set up simulated loggers for the tests of the programs' USB links
// (usbsim/SimExports.cpp).
#include "hexlor/HexlorCore.h"
#include "hexlor/HexlorDllDriver.h"
#include "hexlor/hexlor.h"

namespace {

// Never destroyed: a process detach must not wait for workers while the loader lock is held.
kx::HexlorLibrary& Lib() {
    static auto* library = new kx::HexlorLibrary(kx::DllDriver());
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

}  // extern "C"
