// The library behind the seven hexlor exports, over the driver seam so that tests can run it
// against the simulated driver. The DLL keeps one instance over the real Win32 calls.
#pragma once

#include "hexlor/HexlorDriver.h"
#include "hexlor/HexlorReadAhead.h"
#include "hexlor/hexlor.h"
#include "platform/win/Handle.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace kx {

constexpr uint32_t kHexlorMaxDevices = 128;
constexpr DWORD kHexlorDescriptorIoctl =
    0x220000;  // FILE_DEVICE_UNKNOWN, function 0, METHOD_BUFFERED, FILE_ANY_ACCESS
constexpr unsigned kHexlorWorkerStackSize = 4096;

// One open device. A transfer's event lives as long as the slot, so that a close can always wake
// the worker that waits on it. Everything the slot holds closes with it; the device is declared
// first, so it closes after the pipes opened on it.
struct HexlorSlot {
    IHexlorDriver* driver = nullptr;
    HexlorDriverHandle device;
    HexlorDriverHandle readPipe;
    CHandle readThread;
    std::atomic<bool> readBusy{false};
    std::atomic<HexlorCompletion*> readCompletion{nullptr};
    OVERLAPPED readOv{};
    CHandle readEvent;
    std::unique_ptr<HexlorReadAhead> readAhead;  // also the buffer of the driver transfer
    uint16_t packetSize = 0;
    uint8_t* destination = nullptr;
    uint32_t wanted = 0;
    uint32_t delivered = 0;
    DWORD timeout = 0;
    bool blocking = true;
    HexlorDriverHandle writePipe;
    CHandle writeThread;
    std::atomic<bool> writeBusy{false};
    std::atomic<HexlorCompletion*> writeCompletion{nullptr};
    OVERLAPPED writeOv{};
    CHandle writeEvent;
};

class HexlorLibrary {
public:
    explicit HexlorLibrary(IHexlorDriver& driver) : m_driver(driver) {}
    ~HexlorLibrary();  // closes every device still open
    HexlorLibrary(const HexlorLibrary&) = delete;
    HexlorLibrary& operator=(const HexlorLibrary&) = delete;

    uint32_t OpenDevice();
    int32_t CloseDevice(uint32_t handle);
    int32_t ReadDevice(uint32_t handle, void* buffer, uint32_t wanted, uint32_t* bytesRead,
                       uint32_t timeoutMs);
    int32_t ReadDeviceEx(uint32_t handle, void* buffer, uint32_t wanted, HexlorCompletion* completion);
    int32_t WriteDevice(uint32_t handle, const void* bytes, uint32_t count, uint32_t* bytesWritten,
                        uint32_t timeoutMs);
    int32_t WriteDeviceEx(uint32_t handle, const void* bytes, uint32_t count, HexlorCompletion* completion);

private:
    // Opens the first free device into a free slot: its handle, or 0 with the reason in code.
    // Whatever a failed open made is closed again before it answers.
    uint32_t OpenSlot(uint32_t& code);
    HexlorSlot* Lookup(uint32_t handle) const;
    // The slot of a transfer that may start now, or null with the result code stored.
    HexlorSlot* TransferSlot(uint32_t handle, bool write, const void* data, uint32_t count,
                             bool needCompletion, const HexlorCompletion* completion) const;
    // Stops the slot's workers, then lets the slot go with everything it holds.
    void Release(uint32_t index);

    IHexlorDriver& m_driver;
    std::array<std::unique_ptr<HexlorSlot>, kHexlorMaxDevices> m_table{};
};

// Per-thread result codes in a thread-local storage slot (allocated by the DLL's process attach,
// or on first use when the library is linked statically).
bool HexlorErrorsAttachProcess();
bool HexlorErrorsAttachThread();
void HexlorErrorsDetachThread();
void HexlorErrorsDetachProcess();
void HexlorStoreCode(uint32_t code);
uint32_t HexlorLoadCode();

}  // namespace kx
