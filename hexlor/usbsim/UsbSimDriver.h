// A simulated USB driver behind hexlor's driver seam: loggers with configuration descriptors and
// bulk pipes with packet sizes, transfers that end on short packets, stalls, writes that hang, and
// a responder that answers the lines written to a device. Completions set the caller's real
// Win32 event, as a driver does.
#pragma once

#include "hexlor/HexlorDriver.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kx {

struct UsbSimEndpoint {
    uint8_t address = 0;     // bit 7 set: IN
    uint8_t attributes = 2;  // transfer type in bits 0..1; 2 is bulk
    uint16_t maxPacket = 64;
};

struct UsbSimInterface {
    std::vector<UsbSimEndpoint> endpoints;
};

struct UsbSimDevice {
    uint32_t identity = 0;
    std::vector<UsbSimInterface> interfaces;
    std::vector<uint8_t> rawDescriptor;  // when set, returned in place of the built one
    bool enumFails = false;              // SetupAPI enumeration of this index fails
    bool detailFails = false;            // its interface detail cannot be read
    bool openFails = false;              // CreateFileA of the device fails (access denied)
    bool ioctlFails = false;             // the descriptor request fails
    bool completeAtOnce = false;         // transfers that can finish do so inside ReadFile/WriteFile
    DWORD cancelDelayMs = 0;             // a cancelled transfer ends this much later, as on real hardware

    // A logger: one interface with bulk OUT 0x01 and bulk IN 0x82 of the given packet size.
    static UsbSimDevice Logger(uint32_t identity, uint16_t packetSize = 64);
};

std::vector<uint8_t> BuildUsbConfigDescriptor(const std::vector<UsbSimInterface>& interfaces);

// Answers a line written to a device (CR LF removed): the reply bytes, or nothing for silence.
using UsbSimResponder =
    std::function<std::optional<std::string>(size_t device, uint32_t identity, const std::string& line)>;
// Takes every byte written to a device, in place of the responder (a bridge to a logger elsewhere).
using UsbSimRawSink = std::function<void(size_t device, const std::string& bytes)>;

class UsbSimDriver final : public kx::IHexlorDriver {
public:
    UsbSimDriver() = default;
    ~UsbSimDriver() override;

    // ---- set-up ----
    size_t AddDevice(const UsbSimDevice& setup);
    // Unplugs every device. Indices restart at 0 when nothing was open; devices still open stay
    // known to their handles but are no longer enumerated.
    void RemoveAll();
    void SetResponder(UsbSimResponder responder);
    void SetRawSink(UsbSimRawSink sink);
    // Queues one transfer on the IN pipe: whole packets, then a short one; a zero-length packet
    // ends a transfer that fills whole packets.
    void PushIn(size_t device, const std::string& bytes);
    // Queues one packet as it stands (a short or zero-length packet ends a transfer).
    void PushPacket(size_t device, const std::string& packet);
    void StallIn(size_t device, bool stalled);
    void StallOut(size_t device, bool stalled);
    // Writes that hang until released (or cancelled).
    void HoldWrites(size_t device, bool hold);

    // ---- observation ----
    size_t DeviceCount() const;
    std::vector<DWORD> ReadRequests(size_t device) const;  // sizes asked of the IN pipe, in order
    std::string Written(size_t device) const;              // bytes accepted by the OUT pipe
    bool IsOpen(size_t device) const;                      // device handle open
    bool WaitPendingRead(size_t device, DWORD timeoutMs) const;
    bool WaitPendingWrite(size_t device, DWORD timeoutMs) const;
    size_t PendingCount() const;
    // Device and pipe handles given out and not closed.
    size_t HandleCount() const;
    // Transfers started again, or pipes closed, while the driver still owned the transfer.
    int Violations() const;

    // ---- driver seam ----
    void* OpenInterfaceSet() override;
    EnumResult EnumInterface(void* set, DWORD index, std::string& path) override;
    void CloseInterfaceSet(void* set) override;
    HANDLE CreateFileA(const char* path, DWORD access, DWORD share, DWORD disposition, DWORD flags) override;
    BOOL DeviceIoControl(HANDLE device, DWORD code, void* in, DWORD inSize, void* out, DWORD outSize,
                         DWORD* returned) override;
    BOOL ReadFile(HANDLE pipe, void* buffer, DWORD size, DWORD* done, OVERLAPPED* ov) override;
    BOOL WriteFile(HANDLE pipe, const void* bytes, DWORD size, DWORD* done, OVERLAPPED* ov) override;
    BOOL GetOverlappedResult(HANDLE pipe, OVERLAPPED* ov, DWORD* done, BOOL wait) override;
    BOOL CancelIoEx(HANDLE pipe, OVERLAPPED* ov) override;
    BOOL CloseHandle(HANDLE handle) override;

private:
    enum class Kind { Device, InPipe, OutPipe };
    struct Object {
        Kind kind;
        size_t device;
    };
    struct Op {
        HANDLE pipe;
        size_t device;
        bool in;
        uint8_t* buffer;
        DWORD size;
        DWORD gathered;
        std::vector<std::string> taken;  // packets of a read, given back if it is cancelled
        bool cancelling = false;
        uint64_t serial = 0;
    };
    struct Device {
        UsbSimDevice setup;
        std::vector<uint8_t> descriptor;
        std::string path;
        uint16_t inPacket = 64;
        uint16_t outPacket = 64;
        bool removed = false;
        bool open = false;
        bool inOpen = false;
        bool outOpen = false;
        bool inStalled = false;
        bool outStalled = false;
        bool holdWrites = false;
        std::deque<std::string> packets;
        std::vector<DWORD> readRequests;
        std::string written;
        std::string lineBuffer;
    };

    Device* DeviceOf(size_t index);
    const Device* DeviceOf(size_t index) const;
    void Complete(OVERLAPPED* ov, DWORD error, DWORD bytes);
    void EndCancelled(OVERLAPPED* ov);
    bool TryFillRead(Device& d, Op& op, DWORD* error);
    void PumpReads(size_t device);
    std::vector<std::string> TakeLines(Device& d, const uint8_t* bytes, DWORD size);
    void Respond(size_t device, const std::vector<std::string>& lines);

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<Device> m_devices;
    std::map<HANDLE, Object> m_handles;
    std::map<OVERLAPPED*, Op> m_pending;
    uintptr_t m_nextHandle = 0x7e000000;
    int m_violations = 0;
    uint64_t m_serial = 0;
    UsbSimResponder m_responder;
    UsbSimRawSink m_rawSink;
    std::vector<std::thread> m_lateCancels;
};

}  // namespace kx
