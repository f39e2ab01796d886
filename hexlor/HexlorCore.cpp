#include "hexlor/HexlorCore.h"

#include "hexlor/HexlorDescriptors.h"

#include <process.h>

#include <cstdio>
#include <cstring>
#include <new>

namespace kx {

// ---- per-thread result codes ----

namespace {

std::atomic<DWORD> g_tlsSlot{TLS_OUT_OF_INDEXES};

DWORD TlsSlot() {
    DWORD slot = g_tlsSlot.load();
    if (slot == TLS_OUT_OF_INDEXES) {
        // Linked statically: no process attach ran, so take a slot on first use.
        static const DWORD lazy = TlsAlloc();
        g_tlsSlot.store(lazy);
        slot = lazy;
    }
    return slot;
}

uint32_t* Cell(bool create) {
    const DWORD slot = TlsSlot();
    if (slot == TLS_OUT_OF_INDEXES) return nullptr;
    const DWORD saved = GetLastError();
    auto* cell = static_cast<uint32_t*>(TlsGetValue(slot));
    if (!cell && create) {
        // A thread that existed before the library was loaded gets its cell on first use.
        cell = static_cast<uint32_t*>(LocalAlloc(LPTR, sizeof(uint32_t)));
        if (cell && !TlsSetValue(slot, cell)) {
            LocalFree(cell);
            cell = nullptr;
        }
    }
    SetLastError(saved);
    return cell;
}

}  // namespace

bool HexlorErrorsAttachProcess() {
    const DWORD slot = TlsAlloc();
    if (slot == TLS_OUT_OF_INDEXES) return false;
    g_tlsSlot.store(slot);
    if (!HexlorErrorsAttachThread()) {
        TlsFree(slot);
        g_tlsSlot.store(TLS_OUT_OF_INDEXES);
        return false;
    }
    return true;
}

bool HexlorErrorsAttachThread() {
    return Cell(true) != nullptr;
}

void HexlorErrorsDetachThread() {
    const DWORD slot = g_tlsSlot.load();
    if (slot == TLS_OUT_OF_INDEXES) return;
    if (auto* cell = static_cast<uint32_t*>(TlsGetValue(slot))) {
        TlsSetValue(slot, nullptr);
        LocalFree(cell);
    }
}

void HexlorErrorsDetachProcess() {
    HexlorErrorsDetachThread();
    const DWORD slot = g_tlsSlot.exchange(TLS_OUT_OF_INDEXES);
    if (slot != TLS_OUT_OF_INDEXES) TlsFree(slot);
}

void HexlorStoreCode(uint32_t code) {
    if (uint32_t* cell = Cell(true)) *cell = code;
    SetLastError(code);
}

uint32_t HexlorLoadCode() {
    const uint32_t* cell = Cell(false);
    return cell ? *cell : 0;
}

// ---- transfers ----

namespace {

int32_t Fail(uint32_t code) {
    HexlorStoreCode(code);
    return 0;
}

// Ends a transfer that may still run: cancel it, then wait until the driver has let go of the
// buffer and the overlapped record. Answers the bytes it moved after all (0 when cancelled).
DWORD EndTransfer(HexlorSlot& s, HANDLE pipe, OVERLAPPED& ov, bool* completed) {
    s.driver->CancelIoEx(pipe, &ov);
    DWORD done = 0;
    const BOOL ok = s.driver->GetOverlappedResult(pipe, &ov, &done, TRUE);
    if (completed) *completed = ok != FALSE;
    return ok ? done : 0;
}

// Hands a transfer's bytes to the running read; what it did not ask for stays held.
void Deliver(HexlorSlot& s, uint32_t got) {
    const uint32_t n = s.readAhead->DeliverTransfer(s.destination, s.wanted, got);
    s.destination += n;
    s.delivered += n;
    s.wanted -= n;
}

uint32_t HexlorReadCore(HexlorSlot& s) {
    s.delivered = 0;
    if (s.wanted == 0) return 0;
    // Held bytes first; when they suffice, no driver read.
    const uint32_t fromHeld = s.readAhead->Take(s.destination, s.wanted);
    s.destination += fromHeld;
    s.delivered = fromHeld;
    s.wanted -= fromHeld;

    uint32_t code = 0;
    while (s.wanted > 0 && code == 0) {
        if (!s.blocking && !s.readBusy.load())
            return HEXLOR_ABORTED;  // a close is in progress; no transfer of ours is running
        const DWORD size = HexlorReadRequestSize(s.wanted, s.packetSize);
        std::memset(&s.readOv, 0, sizeof s.readOv);
        s.readOv.hEvent = s.readEvent;
        DWORD got = 0;
        if (!s.driver->ReadFile(s.readPipe.Get(), s.readAhead->TransferBuffer(), size, &got, &s.readOv)) {
            const DWORD err = GetLastError();
            if (err != ERROR_IO_PENDING) return err;
            for (;;) {
                const DWORD w = WaitForSingleObject(s.readEvent, s.timeout);
                if (w == WAIT_OBJECT_0) {
                    if (s.driver->GetOverlappedResult(s.readPipe.Get(), &s.readOv, &got, FALSE)) break;
                    const DWORD e = GetLastError();
                    if (e != ERROR_IO_INCOMPLETE) return e;  // the transfer has ended with this failure
                    // Woken while the transfer still runs (a close sets the event).
                    if (!s.blocking && !s.readBusy.load()) {
                        EndTransfer(s, s.readPipe.Get(), s.readOv, nullptr);
                        return HEXLOR_ABORTED;
                    }
                    if (!s.blocking && s.delivered > 0) {
                        got = EndTransfer(s, s.readPipe.Get(), s.readOv, nullptr);
                        code = HEXLOR_SHORT_TRANSFER;
                        break;
                    }
                    continue;  // keep waiting for this transfer: its buffer is still in use
                }
                if (w == WAIT_TIMEOUT) {
                    // A timed-out transfer is ended before its buffer and record are used again.
                    got = EndTransfer(s, s.readPipe.Get(), s.readOv, nullptr);
                    if (got == 0) return HEXLOR_TIMEOUT;
                    break;
                }
                const DWORD e = GetLastError();
                EndTransfer(s, s.readPipe.Get(), s.readOv, nullptr);
                return e ? e : ERROR_GEN_FAILURE;
            }
        }
        const bool shortTransfer = got < s.wanted;
        Deliver(s, got);
        if (!s.blocking && shortTransfer && code == 0) code = HEXLOR_SHORT_TRANSFER;
    }
    return code;
}

unsigned __stdcall ReadWorker(void* arg) {
    auto& s = *static_cast<HexlorSlot*>(arg);
    const uint32_t code = HexlorReadCore(s);
    const uint32_t delivered = s.delivered;
    HexlorCompletion* c = s.readCompletion.exchange(nullptr);
    // The mark is cleared before the caller hears of the end, so that the caller may start the next
    // read at once; the slot is not touched after this.
    s.readBusy.store(false);
    if (c) {
        c->errorCode = code;
        c->byteCount = delivered;
        SetEvent(static_cast<HANDLE>(c->event));
    }
    return 0;
}

unsigned __stdcall WriteWorker(void* arg) {
    auto& s = *static_cast<HexlorSlot*>(arg);
    uint32_t code = 0;
    DWORD done = 0;
    for (;;) {
        const DWORD w = WaitForSingleObject(s.writeEvent, INFINITE);
        DWORD e = 0;
        if (w == WAIT_OBJECT_0) {
            if (s.driver->GetOverlappedResult(s.writePipe.Get(), &s.writeOv, &done, FALSE)) break;
            e = GetLastError();
            if (e == ERROR_IO_INCOMPLETE && s.writeBusy.load())
                continue;  // woken early; the write still runs
        } else {
            e = GetLastError() ? GetLastError() : ERROR_GEN_FAILURE;
        }
        // Closing, or failed: the transfer must have ended before the record is let go.
        bool completed = false;
        done = EndTransfer(s, s.writePipe.Get(), s.writeOv, &completed);
        if (!completed) code = e == ERROR_IO_INCOMPLETE ? ERROR_OPERATION_ABORTED : e;
        break;
    }
    HexlorCompletion* c = s.writeCompletion.exchange(nullptr);
    s.writeBusy.store(false);
    if (c) {
        c->errorCode = code;
        c->byteCount = done;
        SetEvent(static_cast<HANDLE>(c->event));
    }
    return 0;
}

// Tells a direction's worker to stop and waits, waking it until it has ended.
void StopWorker(HexlorSlot& s, std::atomic<HexlorCompletion*>& completion, std::atomic<bool>& busy,
                CHandle& thread, const HexlorDriverHandle& pipe, const CHandle& event) {
    completion.store(nullptr);
    busy.store(false);
    if (!thread.IsValid()) return;
    do {
        s.driver->CancelIoEx(pipe.Get(), nullptr);
        SetEvent(event);
    } while (thread.Wait(50) == WAIT_TIMEOUT);
    thread.Close();
}

// The previous worker of a direction has cleared its mark and is ending: collect its handle.
void ReapWorker(CHandle& thread) {
    if (!thread.IsValid()) return;
    thread.Wait(INFINITE);
    thread.Close();
}

}  // namespace

HexlorLibrary::~HexlorLibrary() {
    for (uint32_t i = 0; i < kHexlorMaxDevices; ++i)
        if (m_table[i]) Release(i);
}

HexlorSlot* HexlorLibrary::Lookup(uint32_t handle) const {
    if (handle < 1 || handle > kHexlorMaxDevices) return nullptr;
    return m_table[handle - 1].get();
}

HexlorSlot* HexlorLibrary::TransferSlot(uint32_t handle, bool write, const void* data, uint32_t count,
                                        bool needCompletion, const HexlorCompletion* completion) const {
    HexlorSlot* s = Lookup(handle);
    if (!s || !(write ? s->writePipe : s->readPipe).IsValid()) {
        Fail(HEXLOR_INVALID_HANDLE);
        return nullptr;
    }
    if ((write ? s->writeBusy : s->readBusy).load()) {
        Fail(HEXLOR_BUSY);
        return nullptr;
    }
    if ((count > 0 && !data) || (needCompletion && !completion)) {
        Fail(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return s;
}

void HexlorLibrary::Release(uint32_t index) {
    HexlorSlot* s = m_table[index].get();
    if (!s) return;
    StopWorker(*s, s->readCompletion, s->readBusy, s->readThread, s->readPipe, s->readEvent);
    StopWorker(*s, s->writeCompletion, s->writeBusy, s->writeThread, s->writePipe, s->writeEvent);
    m_table[index].reset();
}

uint32_t HexlorLibrary::OpenDevice() {
    uint32_t code = HEXLOR_OK;
    const uint32_t handle = OpenSlot(code);
    if (handle == 0) return Fail(code);
    HexlorStoreCode(HEXLOR_OK);
    return handle;
}

uint32_t HexlorLibrary::OpenSlot(uint32_t& code) {
    HexlorDriverHandle device;
    std::string path;
    bool enumerated = false;
    void* set = m_driver.OpenInterfaceSet();
    // SetupAPI ends the list with ERROR_NO_MORE_ITEMS; the bound only guards a driver that never does.
    for (DWORD index = 0; index < 4096; ++index) {
        std::string candidate;
        const auto r = m_driver.EnumInterface(set, index, candidate);
        if (r == IHexlorDriver::EnumResult::End) break;
        if (r == IHexlorDriver::EnumResult::EnumFailed) continue;
        enumerated = true;
        if (r == IHexlorDriver::EnumResult::DetailFailed) continue;
        const HANDLE opened =
            m_driver.CreateFileA(candidate.c_str(), GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING, 0);
        if (opened != INVALID_HANDLE_VALUE) {
            device = HexlorDriverHandle(m_driver, opened);
            path = candidate;
            break;
        }
    }
    m_driver.CloseInterfaceSet(set);
    if (!device.IsValid()) {
        code = enumerated ? HEXLOR_NO_USABLE_DEVICE : HEXLOR_NO_DEVICE;
        return 0;
    }

    uint8_t desc[kHexlorDescriptorBufferSize] = {};
    DWORD returned = 0;
    if (!m_driver.DeviceIoControl(
            device.Get(), kHexlorDescriptorIoctl, desc, sizeof desc, desc, sizeof desc, &returned)) {
        code = HEXLOR_NO_USABLE_DEVICE;
        return 0;
    }
    const auto pipes = FindBulkPipes(desc, sizeof desc);
    if (!pipes) {
        code = HEXLOR_NO_USABLE_DEVICE;
        return 0;
    }
    uint32_t index = 0;
    while (index < kHexlorMaxDevices && m_table[index]) ++index;
    if (index == kHexlorMaxDevices) {
        code = HEXLOR_TABLE_FULL;
        return 0;
    }
    std::unique_ptr<HexlorSlot> s(new (std::nothrow) HexlorSlot);
    if (!s) {
        code = HEXLOR_NO_MEMORY;
        return 0;
    }
    s->driver = &m_driver;
    s->device = std::move(device);
    s->packetSize = pipes->inPacketSize;

    char pipePath[MAX_PATH + 16];
    std::snprintf(pipePath, sizeof pipePath, "%s\\PIPE%02d", path.c_str(), pipes->inPipe);
    s->readPipe = HexlorDriverHandle(
        m_driver, m_driver.CreateFileA(pipePath, GENERIC_READ, 0, OPEN_EXISTING, FILE_FLAG_OVERLAPPED));
    if (!s->readPipe.IsValid()) {
        code = GetLastError();
        return 0;
    }
    std::snprintf(pipePath, sizeof pipePath, "%s\\PIPE%02d", path.c_str(), pipes->outPipe);
    s->writePipe = HexlorDriverHandle(
        m_driver, m_driver.CreateFileA(pipePath, GENERIC_WRITE, 0, OPEN_EXISTING, FILE_FLAG_OVERLAPPED));
    if (!s->writePipe.IsValid()) {
        code = GetLastError();
        return 0;
    }
    s->readAhead.reset(new (std::nothrow) HexlorReadAhead);
    if (!s->readAhead) {
        code = HEXLOR_NO_MEMORY;
        return 0;
    }
    s->readEvent.Attach(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    s->writeEvent.Attach(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (!s->readEvent.IsValid() || !s->writeEvent.IsValid()) {
        code = GetLastError();
        return 0;
    }
    m_table[index] = std::move(s);
    return index + 1;
}

int32_t HexlorLibrary::CloseDevice(uint32_t handle) {
    if (!Lookup(handle)) return Fail(HEXLOR_INVALID_HANDLE);
    Release(handle - 1);
    HexlorStoreCode(HEXLOR_OK);
    return 1;
}

int32_t HexlorLibrary::ReadDevice(uint32_t handle, void* buffer, uint32_t wanted, uint32_t* bytesRead,
                                  uint32_t timeoutMs) {
    if (bytesRead) *bytesRead = 0;
    HexlorSlot* s = TransferSlot(handle, false, buffer, wanted, false, nullptr);
    if (!s) return 0;
    if (wanted == 0) {
        HexlorStoreCode(HEXLOR_OK);
        return 1;
    }
    s->destination = static_cast<uint8_t*>(buffer);
    s->wanted = wanted;
    s->timeout = timeoutMs;
    s->blocking = true;
    const uint32_t code = HexlorReadCore(*s);
    if (bytesRead) *bytesRead = s->delivered;
    HexlorStoreCode(code);
    return code == 0;
}

int32_t HexlorLibrary::ReadDeviceEx(uint32_t handle, void* buffer, uint32_t wanted,
                                    HexlorCompletion* completion) {
    HexlorSlot* s = TransferSlot(handle, false, buffer, wanted, true, completion);
    if (!s) return 0;
    ReapWorker(s->readThread);
    s->destination = static_cast<uint8_t*>(buffer);
    s->wanted = wanted;
    s->timeout = INFINITE;
    s->blocking = false;
    s->readCompletion.store(completion);
    s->readBusy.store(true);
    const uintptr_t t = _beginthreadex(nullptr, kHexlorWorkerStackSize, ReadWorker, s, 0, nullptr);
    if (!t) {
        const DWORD e = GetLastError();
        s->readBusy.store(false);
        s->readCompletion.store(nullptr);
        return Fail(e ? e : ERROR_NOT_ENOUGH_MEMORY);
    }
    s->readThread.Attach(reinterpret_cast<HANDLE>(t));
    HexlorStoreCode(HEXLOR_OK);
    return 1;
}

int32_t HexlorLibrary::WriteDevice(uint32_t handle, const void* bytes, uint32_t count, uint32_t* bytesWritten,
                                   uint32_t timeoutMs) {
    if (bytesWritten) *bytesWritten = 0;
    HexlorSlot* s = TransferSlot(handle, true, bytes, count, false, nullptr);
    if (!s) return 0;
    std::memset(&s->writeOv, 0, sizeof s->writeOv);
    s->writeOv.hEvent = s->writeEvent;
    DWORD done = 0;
    if (s->driver->WriteFile(s->writePipe.Get(), bytes, count, &done, &s->writeOv)) {
        if (bytesWritten) *bytesWritten = done;
        HexlorStoreCode(HEXLOR_OK);
        return 1;
    }
    DWORD err = GetLastError();
    if (err != ERROR_IO_PENDING) return Fail(err);
    for (;;) {
        const DWORD w = WaitForSingleObject(s->writeEvent, timeoutMs);
        if (w == WAIT_OBJECT_0) {
            if (s->driver->GetOverlappedResult(s->writePipe.Get(), &s->writeOv, &done, FALSE)) break;
            err = GetLastError();
            if (err == ERROR_IO_INCOMPLETE) continue;  // the write still runs: its bytes are still in use
            return Fail(err);
        }
        // Time-out or failed wait: end the transfer before its record is used again.
        err = w == WAIT_TIMEOUT ? static_cast<DWORD>(HEXLOR_TIMEOUT) : GetLastError();
        bool completed = false;
        done = EndTransfer(*s, s->writePipe.Get(), s->writeOv, &completed);
        if (completed && done == count) break;  // it finished while being cancelled
        return Fail(err ? err : ERROR_GEN_FAILURE);
    }
    if (bytesWritten) *bytesWritten = done;
    HexlorStoreCode(HEXLOR_OK);
    return 1;
}

int32_t HexlorLibrary::WriteDeviceEx(uint32_t handle, const void* bytes, uint32_t count,
                                     HexlorCompletion* completion) {
    HexlorSlot* s = TransferSlot(handle, true, bytes, count, true, completion);
    if (!s) return 0;
    ReapWorker(s->writeThread);
    std::memset(&s->writeOv, 0, sizeof s->writeOv);
    s->writeOv.hEvent = s->writeEvent;
    DWORD done = 0;
    if (s->driver->WriteFile(s->writePipe.Get(), bytes, count, &done, &s->writeOv)) {
        completion->errorCode = HEXLOR_OK;
        completion->byteCount = done;
        SetEvent(static_cast<HANDLE>(completion->event));
        HexlorStoreCode(HEXLOR_OK);
        return 1;
    }
    const DWORD err = GetLastError();
    if (err != ERROR_IO_PENDING) return Fail(err);
    s->writeCompletion.store(completion);
    s->writeBusy.store(true);
    const uintptr_t t = _beginthreadex(nullptr, kHexlorWorkerStackSize, WriteWorker, s, 0, nullptr);
    if (!t) {
        const DWORD e = GetLastError();
        s->writeBusy.store(false);
        s->writeCompletion.store(nullptr);
        EndTransfer(*s, s->writePipe.Get(), s->writeOv, nullptr);
        return Fail(e ? e : ERROR_NOT_ENOUGH_MEMORY);
    }
    s->writeThread.Attach(reinterpret_cast<HANDLE>(t));
    HexlorStoreCode(HEXLOR_OK);
    return 1;
}

}  // namespace kx
