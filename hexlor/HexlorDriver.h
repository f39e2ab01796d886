// The calls hexlor makes to the USB driver: SetupAPI enumeration, CreateFileA, DeviceIoControl and
// overlapped I/O on the pipes. The default passes them to Win32; the simulated driver of the tests
// answers them itself. Failing calls set the thread's last error as Win32 does.
#pragma once

#include <windows.h>

#include <string>

namespace kx {

class IHexlorDriver {
public:
    virtual ~IHexlorDriver() = default;

    enum class EnumResult { Found, End, EnumFailed, DetailFailed };
    // One interface set per OpenDevice call; the set is released with CloseInterfaceSet.
    virtual void* OpenInterfaceSet() = 0;
    virtual EnumResult EnumInterface(void* set, DWORD index, std::string& path) = 0;
    virtual void CloseInterfaceSet(void* set) = 0;

    virtual HANDLE CreateFileA(const char* path, DWORD access, DWORD share, DWORD disposition,
                               DWORD flags) = 0;
    virtual BOOL DeviceIoControl(HANDLE device, DWORD code, void* in, DWORD inSize, void* out, DWORD outSize,
                                 DWORD* returned) = 0;
    virtual BOOL ReadFile(HANDLE pipe, void* buffer, DWORD size, DWORD* done, OVERLAPPED* ov) = 0;
    virtual BOOL WriteFile(HANDLE pipe, const void* bytes, DWORD size, DWORD* done, OVERLAPPED* ov) = 0;
    virtual BOOL GetOverlappedResult(HANDLE pipe, OVERLAPPED* ov, DWORD* done, BOOL wait) = 0;
    // Ends the given transfer whichever thread started it.
    virtual BOOL CancelIoEx(HANDLE pipe, OVERLAPPED* ov) = 0;
    virtual BOOL CloseHandle(HANDLE handle) = 0;
};

// A handle the driver gave out (a device or a pipe), closed once through that driver.
class HexlorDriverHandle {
public:
    HexlorDriverHandle() = default;
    HexlorDriverHandle(IHexlorDriver& driver, HANDLE handle) : m_driver(&driver), m_handle(handle) {}
    HexlorDriverHandle(const HexlorDriverHandle&) = delete;
    HexlorDriverHandle& operator=(const HexlorDriverHandle&) = delete;
    HexlorDriverHandle(HexlorDriverHandle&& other) noexcept
        : m_driver(other.m_driver), m_handle(other.Detach()) {}
    HexlorDriverHandle& operator=(HexlorDriverHandle&& other) noexcept {
        if (this != &other) {
            Close();
            m_driver = other.m_driver;
            m_handle = other.Detach();
        }
        return *this;
    }
    ~HexlorDriverHandle() { Close(); }

    bool IsValid() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_handle; }
    HANDLE Detach() {
        HANDLE h = m_handle;
        m_handle = INVALID_HANDLE_VALUE;
        return h;
    }
    void Close() {
        if (IsValid()) m_driver->CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }

private:
    IHexlorDriver* m_driver = nullptr;
    HANDLE m_handle = INVALID_HANDLE_VALUE;
};

// The real Win32 calls, with the driver's device-interface class.
IHexlorDriver& HexlorWin32Driver();

// Device-interface class of the driver in use (our own constant: the driver is the maker's).
extern const GUID kHexlorInterfaceClass;

}  // namespace kx
