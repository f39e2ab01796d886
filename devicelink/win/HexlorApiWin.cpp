// The USB access library bound at first use, so programs and tests that never touch USB do not
// need hexlor.dll beside them. Without the library no device opens.
#include <windows.h>

#include "devicelink/DevIoUsb.h"
#include "devicelink/win/HexlorApiWin.h"
#include "hexlor/hexlor.h"

namespace kx {

namespace {

struct Exports {
    decltype(&Hexlor_OpenDevice) open = nullptr;
    decltype(&Hexlor_CloseDevice) close = nullptr;
    decltype(&Hexlor_ReadDevice) read = nullptr;
    decltype(&Hexlor_WriteDevice) write = nullptr;
    bool bound = false;
};

template <class F>
void Bind(HMODULE module, const char* name, F& f) {
    f = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

const Exports& GetExports() {
    static const Exports exports = [] {
        Exports e;
        HMODULE module = LoadLibraryW(L"hexlor.dll");
        if (!module) return e;
        Bind(module, "Hexlor_OpenDevice", e.open);
        Bind(module, "Hexlor_CloseDevice", e.close);
        Bind(module, "Hexlor_ReadDevice", e.read);
        Bind(module, "Hexlor_WriteDevice", e.write);
        e.bound = e.open && e.close && e.read && e.write;
        return e;
    }();
    return exports;
}

class CHexlorApiWin : public IHexlorApi {
public:
    uint32_t OpenDevice() override {
        const Exports& e = GetExports();
        if (!e.bound) {
            ::SetLastError(ERROR_MOD_NOT_FOUND);
            return 0;
        }
        return e.open();
    }
    int32_t CloseDevice(uint32_t handle) override {
        const Exports& e = GetExports();
        return e.bound ? e.close(handle) : 0;
    }
    int32_t ReadDevice(uint32_t handle, void* buffer, uint32_t wanted, uint32_t* done,
                       uint32_t timeoutMs) override {
        const Exports& e = GetExports();
        if (!e.bound) {
            *done = 0;
            ::SetLastError(ERROR_INVALID_HANDLE);
            return 0;
        }
        return e.read(handle, buffer, wanted, done, timeoutMs);
    }
    int32_t WriteDevice(uint32_t handle, const void* bytes, uint32_t count, uint32_t* done,
                        uint32_t timeoutMs) override {
        const Exports& e = GetExports();
        if (!e.bound) {
            *done = 0;
            ::SetLastError(ERROR_INVALID_HANDLE);
            return 0;
        }
        return e.write(handle, bytes, count, done, timeoutMs);
    }
    uint32_t LastError() override { return ::GetLastError(); }
    void SetLastError(uint32_t code) override { ::SetLastError(code); }
};

}  // namespace

IHexlorApi& HexlorApi() {
    static CHexlorApiWin api;
    return api;
}

}  // namespace kx
