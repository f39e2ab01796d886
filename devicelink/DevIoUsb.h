#pragma once
// USB transport of a kind-1 link over the USB access library's seven exports.
#include <cstdint>
#include <string>

#include "devicelink/Transport.h"

namespace kx {

// The library's exports as the transport calls them (the Windows build binds hexlor.dll).
class IHexlorApi {
public:
    virtual ~IHexlorApi() = default;
    virtual uint32_t OpenDevice() = 0;  // handle 1..128, 0 on failure
    virtual int32_t CloseDevice(uint32_t handle) = 0;
    virtual int32_t ReadDevice(uint32_t handle, void* buffer, uint32_t wanted, uint32_t* bytesRead,
                               uint32_t timeoutMs) = 0;
    virtual int32_t WriteDevice(uint32_t handle, const void* bytes, uint32_t count, uint32_t* bytesWritten,
                                uint32_t timeoutMs) = 0;
    // The calling thread's last error, and setting it (the open's reason).
    virtual uint32_t LastError() = 0;
    virtual void SetLastError(uint32_t code) = 0;
};

}  // namespace kx

class CDevIoUsb : public kx::IUsbTransport {
public:
    explicit CDevIoUsb(kx::IHexlorApi& api) : m_api(api) {}
    ~CDevIoUsb() override { Close(); }

    int Write(const char* bytes, uint32_t& count, int timeoutMs) override;
    int Read(char* buffer, uint32_t& count, int timeoutMs) override;
    bool IsOpen() const override { return m_handle != -1; }
    void Close() override;
    bool OpenById(const std::string& query, int identity) override;

    int Handle() const { return m_handle; }

private:
    kx::IHexlorApi& m_api;
    int m_handle = -1;
};
