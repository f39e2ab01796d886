/*
 * Forwards the driver calls to SetupAPI and Win32 through one shared object without state of its
 * own. EnumInterface walks a set from OpenInterfaceSet by index until it answers End. The plain
 * forwarders leave results and the thread's last error as Win32 set them.
 */
#include "hexlor/HexlorDriver.h"

#include <setupapi.h>

#include <vector>

namespace kx {

// {6F3C2A51-8E47-4D2B-9A1C-5B7E0D4F8A23}
const GUID kHexlorInterfaceClass = {
    0x6f3c2a51, 0x8e47, 0x4d2b, {0x9a, 0x1c, 0x5b, 0x7e, 0x0d, 0x4f, 0x8a, 0x23}};

namespace {

class RealDriver final : public IHexlorDriver {
public:
    void* OpenInterfaceSet() override {
        HDEVINFO set = SetupDiGetClassDevsW(
            &kHexlorInterfaceClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
        // Null stands for failure here, so the other two set methods only test for null.
        return set == INVALID_HANDLE_VALUE ? nullptr : set;
    }

    EnumResult EnumInterface(void* set, DWORD index, std::string& path) override {
        if (!set) return EnumResult::End;
        SP_DEVICE_INTERFACE_DATA data{};
        data.cbSize = sizeof data;
        if (!SetupDiEnumDeviceInterfaces(set, nullptr, &kHexlorInterfaceClass, index, &data))
            return ::GetLastError() == ERROR_NO_MORE_ITEMS ? EnumResult::End : EnumResult::EnumFailed;
        DWORD need = 0;
        // Called without a buffer this fails by design; it only stores the needed byte count, path
        // included, in need.
        SetupDiGetDeviceInterfaceDetailA(set, &data, nullptr, 0, &need, nullptr);
        if (need < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A)) return EnumResult::DetailFailed;
        std::vector<char> raw(need);
        auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_A*>(raw.data());
        // SetupAPI expects the size of the fixed structure here, not need.
        detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A);
        if (!SetupDiGetDeviceInterfaceDetailA(set, &data, detail, need, nullptr, nullptr))
            return EnumResult::DetailFailed;
        path = detail->DevicePath;
        // path is already overwritten at this point, so its content counts only with Found.
        if (path.size() > MAX_PATH) return EnumResult::DetailFailed;
        return EnumResult::Found;
    }

    void CloseInterfaceSet(void* set) override {
        if (set) SetupDiDestroyDeviceInfoList(set);
    }

    HANDLE CreateFileA(const char* path, DWORD access, DWORD share, DWORD disposition, DWORD flags) override {
        return ::CreateFileA(path, access, share, nullptr, disposition, flags, nullptr);
    }
    BOOL DeviceIoControl(HANDLE device, DWORD code, void* in, DWORD inSize, void* out, DWORD outSize,
                         DWORD* returned) override {
        return ::DeviceIoControl(device, code, in, inSize, out, outSize, returned, nullptr);
    }
    BOOL ReadFile(HANDLE pipe, void* buffer, DWORD size, DWORD* done, OVERLAPPED* ov) override {
        // With an OVERLAPPED, FALSE plus ERROR_IO_PENDING means the transfer has started; buffer
        // and ov must then stay valid until it ends.
        return ::ReadFile(pipe, buffer, size, done, ov);
    }
    BOOL WriteFile(HANDLE pipe, const void* bytes, DWORD size, DWORD* done, OVERLAPPED* ov) override {
        return ::WriteFile(pipe, bytes, size, done, ov);
    }
    BOOL GetOverlappedResult(HANDLE pipe, OVERLAPPED* ov, DWORD* done, BOOL wait) override {
        return ::GetOverlappedResult(pipe, ov, done, wait);
    }
    // This only requests the cancellation; the transfer may still use its buffer and ov until
    // GetOverlappedResult reports its end.
    BOOL CancelIoEx(HANDLE pipe, OVERLAPPED* ov) override { return ::CancelIoEx(pipe, ov); }
    BOOL CloseHandle(HANDLE handle) override { return ::CloseHandle(handle); }
};

}  // namespace

IHexlorDriver& HexlorWin32Driver() {
    static RealDriver driver;
    return driver;
}

}  // namespace kx
