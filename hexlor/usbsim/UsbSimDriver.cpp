#include "hexlor/usbsim/UsbSimDriver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

namespace kx {

namespace {

constexpr DWORD kPendingMark = 0x103;  // STATUS_PENDING in Internal while the driver owns the record

struct InterfaceSet {
    std::vector<size_t> devices;
};

}  // namespace

UsbSimDevice UsbSimDevice::Logger(uint32_t identity, uint16_t packetSize) {
    UsbSimDevice setup;
    setup.identity = identity;
    setup.interfaces.push_back(
        UsbSimInterface{{UsbSimEndpoint{0x01, 2, 64}, UsbSimEndpoint{0x82, 2, packetSize}}});
    return setup;
}

std::vector<uint8_t> BuildUsbConfigDescriptor(const std::vector<UsbSimInterface>& interfaces) {
    std::vector<uint8_t> d = {9, 2, 0, 0, static_cast<uint8_t>(interfaces.size()), 1, 0, 0x80, 50};
    uint8_t number = 0;
    for (const auto& i : interfaces) {
        d.insert(d.end(), {9, 4, number++, 0, static_cast<uint8_t>(i.endpoints.size()), 0xff, 0, 0, 0});
        for (const auto& e : i.endpoints)
            d.insert(d.end(),
                     {7,
                      5,
                      e.address,
                      e.attributes,
                      static_cast<uint8_t>(e.maxPacket & 0xff),
                      static_cast<uint8_t>(e.maxPacket >> 8),
                      0});
    }
    d[2] = static_cast<uint8_t>(d.size() & 0xff);
    d[3] = static_cast<uint8_t>(d.size() >> 8);
    return d;
}

UsbSimDriver::~UsbSimDriver() {
    for (auto& t : m_lateCancels) t.join();
}

// ---- set-up and observation ----

size_t UsbSimDriver::AddDevice(const UsbSimDevice& setup) {
    std::lock_guard lock(m_mutex);
    Device d;
    d.setup = setup;
    d.descriptor =
        setup.rawDescriptor.empty() ? BuildUsbConfigDescriptor(setup.interfaces) : setup.rawDescriptor;
    for (const auto& i : setup.interfaces)
        for (const auto& e : i.endpoints)
            if ((e.attributes & 3) == 2) {
                if (e.address & 0x80)
                    d.inPacket = e.maxPacket ? e.maxPacket : 64;
                else
                    d.outPacket = e.maxPacket ? e.maxPacket : 64;
            }
    char path[96];
    std::snprintf(path,
                  sizeof path,
                  "\\\\?\\usb#vid_0b5e&pid_1c70#sim%02u#{6f3c2a51-8e47-4d2b-9a1c-5b7e0d4f8a23}",
                  static_cast<unsigned>(m_devices.size()));
    d.path = path;
    m_devices.push_back(std::move(d));
    return m_devices.size() - 1;
}

void UsbSimDriver::RemoveAll() {
    std::lock_guard lock(m_mutex);
    if (m_handles.empty())
        m_devices.clear();
    else
        for (auto& d : m_devices) d.removed = true;
    m_responder = nullptr;
    m_rawSink = nullptr;
}

void UsbSimDriver::SetResponder(UsbSimResponder responder) {
    std::lock_guard lock(m_mutex);
    m_responder = std::move(responder);
}

void UsbSimDriver::SetRawSink(UsbSimRawSink sink) {
    std::lock_guard lock(m_mutex);
    m_rawSink = std::move(sink);
}

void UsbSimDriver::PushIn(size_t device, const std::string& bytes) {
    {
        std::lock_guard lock(m_mutex);
        Device* d = DeviceOf(device);
        if (!d) return;
        const size_t packet = d->inPacket;
        size_t pos = 0;
        while (bytes.size() - pos >= packet) {
            d->packets.push_back(bytes.substr(pos, packet));
            pos += packet;
        }
        d->packets.push_back(bytes.substr(pos));  // short, or zero-length after whole packets
    }
    PumpReads(device);
}

void UsbSimDriver::PushPacket(size_t device, const std::string& packet) {
    {
        std::lock_guard lock(m_mutex);
        if (Device* d = DeviceOf(device)) d->packets.push_back(packet);
    }
    PumpReads(device);
}

void UsbSimDriver::StallIn(size_t device, bool stalled) {
    {
        std::lock_guard lock(m_mutex);
        if (Device* d = DeviceOf(device)) d->inStalled = stalled;
    }
    PumpReads(device);
}

void UsbSimDriver::StallOut(size_t device, bool stalled) {
    std::lock_guard lock(m_mutex);
    Device* d = DeviceOf(device);
    if (!d) return;
    d->outStalled = stalled;
    if (stalled)
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            auto next = std::next(it);
            if (!it->second.in && it->second.device == device) Complete(it->first, ERROR_GEN_FAILURE, 0);
            it = next;
        }
}

void UsbSimDriver::HoldWrites(size_t device, bool hold) {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(m_mutex);
        Device* d = DeviceOf(device);
        if (!d) return;
        d->holdWrites = hold;
        if (!hold)
            for (auto it = m_pending.begin(); it != m_pending.end();) {
                auto next = std::next(it);
                if (!it->second.in && it->second.device == device) {
                    d->written.append(reinterpret_cast<const char*>(it->second.buffer), it->second.size);
                    auto more = TakeLines(*d, it->second.buffer, it->second.size);
                    lines.insert(lines.end(), more.begin(), more.end());
                    Complete(it->first, 0, it->second.size);
                }
                it = next;
            }
    }
    Respond(device, lines);
}

size_t UsbSimDriver::DeviceCount() const {
    std::lock_guard lock(m_mutex);
    return m_devices.size();
}

std::vector<DWORD> UsbSimDriver::ReadRequests(size_t device) const {
    std::lock_guard lock(m_mutex);
    const Device* d = DeviceOf(device);
    return d ? d->readRequests : std::vector<DWORD>{};
}

std::string UsbSimDriver::Written(size_t device) const {
    std::lock_guard lock(m_mutex);
    const Device* d = DeviceOf(device);
    return d ? d->written : std::string{};
}

bool UsbSimDriver::IsOpen(size_t device) const {
    std::lock_guard lock(m_mutex);
    const Device* d = DeviceOf(device);
    return d && (d->open || d->inOpen || d->outOpen);
}

bool UsbSimDriver::WaitPendingRead(size_t device, DWORD timeoutMs) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return std::any_of(m_pending.begin(), m_pending.end(), [&](const auto& p) {
            return p.second.in && p.second.device == device;
        });
    });
}

bool UsbSimDriver::WaitPendingWrite(size_t device, DWORD timeoutMs) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return std::any_of(m_pending.begin(), m_pending.end(), [&](const auto& p) {
            return !p.second.in && p.second.device == device;
        });
    });
}

size_t UsbSimDriver::PendingCount() const {
    std::lock_guard lock(m_mutex);
    return m_pending.size();
}

size_t UsbSimDriver::HandleCount() const {
    std::lock_guard lock(m_mutex);
    return m_handles.size();
}

int UsbSimDriver::Violations() const {
    std::lock_guard lock(m_mutex);
    return m_violations;
}

// ---- internals (mutex held unless said otherwise) ----

UsbSimDriver::Device* UsbSimDriver::DeviceOf(size_t index) {
    return index < m_devices.size() ? &m_devices[index] : nullptr;
}

const UsbSimDriver::Device* UsbSimDriver::DeviceOf(size_t index) const {
    return index < m_devices.size() ? &m_devices[index] : nullptr;
}

void UsbSimDriver::Complete(OVERLAPPED* ov, DWORD error, DWORD bytes) {
    m_pending.erase(ov);
    ov->Internal = error;
    ov->InternalHigh = bytes;
    if (ov->hEvent) SetEvent(ov->hEvent);
    m_changed.notify_all();
}

// Moves queued packets into a read; answers true when the transfer has ended (short packet,
// full, or stalled).
bool UsbSimDriver::TryFillRead(Device& d, Op& op, DWORD* error) {
    *error = 0;
    if (d.inStalled) {
        *error = ERROR_GEN_FAILURE;
        return true;
    }
    while (!d.packets.empty()) {
        std::string& p = d.packets.front();
        if (op.gathered + p.size() > op.size) {
            *error = ERROR_GEN_FAILURE;  // babble: the device sent more than the transfer holds
            return true;
        }
        std::memcpy(op.buffer + op.gathered, p.data(), p.size());
        op.gathered += static_cast<DWORD>(p.size());
        const bool isShort = p.size() < d.inPacket;
        op.taken.push_back(std::move(p));
        d.packets.pop_front();
        if (isShort || op.gathered == op.size) return true;
    }
    return false;
}

void UsbSimDriver::PumpReads(size_t device) {
    std::lock_guard lock(m_mutex);
    Device* d = DeviceOf(device);
    if (!d) return;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        auto next = std::next(it);
        if (it->second.in && it->second.device == device) {
            DWORD error = 0;
            if (TryFillRead(*d, it->second, &error))
                Complete(it->first, error, error ? 0 : it->second.gathered);
        }
        it = next;
    }
}

std::vector<std::string> UsbSimDriver::TakeLines(Device& d, const uint8_t* bytes, DWORD size) {
    std::vector<std::string> lines;
    for (DWORD i = 0; i < size; ++i) {
        const char c = static_cast<char>(bytes[i]);
        if (c == '\n') {
            lines.push_back(d.lineBuffer);
            d.lineBuffer.clear();
        } else if (c != '\r') {
            d.lineBuffer.push_back(c);
        }
    }
    return lines;
}

// Runs without the mutex: the responder is the test's code.
void UsbSimDriver::Respond(size_t device, const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    UsbSimResponder responder;
    uint32_t identity = 0;
    {
        std::lock_guard lock(m_mutex);
        responder = m_responder;
        if (const Device* d = DeviceOf(device)) identity = d->setup.identity;
    }
    if (!responder) return;
    for (const auto& line : lines)
        if (auto reply = responder(device, identity, line)) PushIn(device, *reply);
}

// ---- driver seam ----

void* UsbSimDriver::OpenInterfaceSet() {
    std::lock_guard lock(m_mutex);
    auto* set = new InterfaceSet;
    for (size_t i = 0; i < m_devices.size(); ++i)
        if (!m_devices[i].removed) set->devices.push_back(i);
    return set;
}

kx::IHexlorDriver::EnumResult UsbSimDriver::EnumInterface(void* set, DWORD index, std::string& path) {
    std::lock_guard lock(m_mutex);
    auto* s = static_cast<InterfaceSet*>(set);
    if (!s || index >= s->devices.size()) {
        SetLastError(ERROR_NO_MORE_ITEMS);
        return EnumResult::End;
    }
    const Device* d = DeviceOf(s->devices[index]);
    if (!d || d->setup.enumFails) return EnumResult::EnumFailed;
    if (d->setup.detailFails) return EnumResult::DetailFailed;
    path = d->path;
    return EnumResult::Found;
}

void UsbSimDriver::CloseInterfaceSet(void* set) {
    delete static_cast<InterfaceSet*>(set);
}

HANDLE UsbSimDriver::CreateFileA(const char* path, DWORD access, DWORD, DWORD, DWORD) {
    std::lock_guard lock(m_mutex);
    const std::string p = path ? path : "";
    for (size_t i = 0; i < m_devices.size(); ++i) {
        Device& d = m_devices[i];
        if (d.removed || p.compare(0, d.path.size(), d.path) != 0) continue;
        const std::string rest = p.substr(d.path.size());
        Kind kind = Kind::Device;
        if (rest.empty()) {
            if (d.setup.openFails) {
                SetLastError(ERROR_ACCESS_DENIED);
                return INVALID_HANDLE_VALUE;
            }
            if (d.open) {
                SetLastError(ERROR_SHARING_VIOLATION);
                return INVALID_HANDLE_VALUE;
            }
            d.open = true;
        } else {
            unsigned number = 0;
            char tail = 0;
            if (std::sscanf(rest.c_str(), "\\PIPE%2u%c", &number, &tail) != 1 || rest.size() != 7) {
                SetLastError(ERROR_FILE_NOT_FOUND);
                return INVALID_HANDLE_VALUE;
            }
            const bool in = (access & GENERIC_READ) != 0;
            bool found = false;
            for (const auto& itf : d.setup.interfaces)
                if (number < itf.endpoints.size() && ((itf.endpoints[number].address & 0x80) != 0) == in &&
                    (itf.endpoints[number].attributes & 3) == 2)
                    found = true;
            if (!found) {
                SetLastError(ERROR_FILE_NOT_FOUND);
                return INVALID_HANDLE_VALUE;
            }
            bool& isOpen = in ? d.inOpen : d.outOpen;
            if (isOpen) {
                SetLastError(ERROR_SHARING_VIOLATION);
                return INVALID_HANDLE_VALUE;
            }
            isOpen = true;
            kind = in ? Kind::InPipe : Kind::OutPipe;
        }
        HANDLE h = reinterpret_cast<HANDLE>(m_nextHandle);
        m_nextHandle += 4;
        m_handles[h] = Object{kind, i};
        return h;
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
}

BOOL UsbSimDriver::DeviceIoControl(HANDLE device, DWORD code, void*, DWORD, void* out, DWORD outSize,
                                   DWORD* returned) {
    std::lock_guard lock(m_mutex);
    auto it = m_handles.find(device);
    if (it == m_handles.end() || it->second.kind != Kind::Device) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const Device& d = m_devices[it->second.device];
    if (code != 0x220000 || d.setup.ioctlFails) {
        SetLastError(ERROR_INVALID_FUNCTION);
        return FALSE;
    }
    const DWORD n = static_cast<DWORD>(std::min<size_t>(d.descriptor.size(), outSize));
    std::memcpy(out, d.descriptor.data(), n);
    if (returned) *returned = n;
    return TRUE;
}

BOOL UsbSimDriver::ReadFile(HANDLE pipe, void* buffer, DWORD size, DWORD* done, OVERLAPPED* ov) {
    std::lock_guard lock(m_mutex);
    if (done) *done = 0;
    auto it = m_handles.find(pipe);
    if (it == m_handles.end() || it->second.kind != Kind::InPipe || !ov) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (m_pending.count(ov)) {
        ++m_violations;
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Device& d = m_devices[it->second.device];
    d.readRequests.push_back(size);
    if (d.inStalled) {
        SetLastError(ERROR_GEN_FAILURE);
        return FALSE;
    }
    if (ov->hEvent) ResetEvent(ov->hEvent);
    Op op{pipe, it->second.device, true, static_cast<uint8_t*>(buffer), size, 0, {}, false, 0};
    ov->Internal = kPendingMark;
    ov->InternalHigh = 0;
    DWORD error = 0;
    const bool ended = TryFillRead(d, op, &error);
    op.serial = ++m_serial;
    m_pending[ov] = std::move(op);
    m_changed.notify_all();
    if (ended) {
        const DWORD got = error ? 0 : m_pending[ov].gathered;
        Complete(ov, error, got);
        if (d.setup.completeAtOnce) {
            if (error) {
                SetLastError(error);
                return FALSE;
            }
            if (done) *done = got;
            return TRUE;
        }
    }
    SetLastError(ERROR_IO_PENDING);
    return FALSE;
}

BOOL UsbSimDriver::WriteFile(HANDLE pipe, const void* bytes, DWORD size, DWORD* done, OVERLAPPED* ov) {
    std::vector<std::string> lines;
    UsbSimRawSink raw;
    size_t device = 0;
    BOOL result = FALSE;
    DWORD error = ERROR_IO_PENDING;
    {
        std::lock_guard lock(m_mutex);
        if (done) *done = 0;
        auto it = m_handles.find(pipe);
        if (it == m_handles.end() || it->second.kind != Kind::OutPipe || !ov) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        if (m_pending.count(ov)) {
            ++m_violations;
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        device = it->second.device;
        Device& d = m_devices[device];
        if (d.outStalled) {
            SetLastError(ERROR_GEN_FAILURE);
            return FALSE;
        }
        if (ov->hEvent) ResetEvent(ov->hEvent);
        ov->Internal = kPendingMark;
        ov->InternalHigh = 0;
        // The held bytes are the caller's; a hanging write keeps pointing at them, as a driver does.
        m_pending[ov] = Op{pipe,
                           device,
                           false,
                           static_cast<uint8_t*>(const_cast<void*>(bytes)),
                           size,
                           0,
                           {},
                           false,
                           ++m_serial};
        m_changed.notify_all();
        if (!d.holdWrites) {
            d.written.append(static_cast<const char*>(bytes), size);
            if (m_rawSink)
                raw = m_rawSink;
            else
                lines = TakeLines(d, static_cast<const uint8_t*>(bytes), size);
            Complete(ov, 0, size);
            if (d.setup.completeAtOnce) {
                if (done) *done = size;
                result = TRUE;
            }
        }
    }
    if (raw)
        raw(device, std::string(static_cast<const char*>(bytes), size));
    else
        Respond(device, lines);
    if (!result) SetLastError(error);
    return result;
}

BOOL UsbSimDriver::GetOverlappedResult(HANDLE pipe, OVERLAPPED* ov, DWORD* done, BOOL wait) {
    std::unique_lock lock(m_mutex);
    if (!m_handles.count(pipe) || !ov) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (m_pending.count(ov)) {
        if (!wait) {
            SetLastError(ERROR_IO_INCOMPLETE);
            return FALSE;
        }
        m_changed.wait(lock, [&] { return m_pending.count(ov) == 0; });
    }
    if (done) *done = static_cast<DWORD>(ov->InternalHigh);
    if (ov->Internal != 0) {
        SetLastError(static_cast<DWORD>(ov->Internal));
        return FALSE;
    }
    return TRUE;
}

void UsbSimDriver::EndCancelled(OVERLAPPED* ov) {
    Op& op = m_pending.at(ov);
    if (op.in) {
        // The host never delivered these packets: they stay queued for the next read.
        Device& d = m_devices[op.device];
        for (auto p = op.taken.rbegin(); p != op.taken.rend(); ++p) d.packets.push_front(std::move(*p));
    }
    Complete(ov, ERROR_OPERATION_ABORTED, 0);
}

BOOL UsbSimDriver::CancelIoEx(HANDLE pipe, OVERLAPPED* ov) {
    std::lock_guard lock(m_mutex);
    bool any = false;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        auto next = std::next(it);
        if (it->second.pipe == pipe && (!ov || it->first == ov)) {
            any = true;
            const DWORD delay = m_devices[it->second.device].setup.cancelDelayMs;
            if (delay == 0) {
                EndCancelled(it->first);
            } else if (!it->second.cancelling) {
                it->second.cancelling = true;
                OVERLAPPED* target = it->first;
                const uint64_t serial = it->second.serial;
                m_lateCancels.emplace_back([this, target, serial, delay] {
                    Sleep(delay);
                    std::lock_guard later(m_mutex);
                    auto op = m_pending.find(target);
                    if (op != m_pending.end() && op->second.serial == serial) EndCancelled(target);
                });
            }
        }
        it = next;
    }
    if (!any) {
        SetLastError(ERROR_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}

BOOL UsbSimDriver::CloseHandle(HANDLE handle) {
    std::lock_guard lock(m_mutex);
    auto it = m_handles.find(handle);
    if (it == m_handles.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    Device& d = m_devices[it->second.device];
    switch (it->second.kind) {
        case Kind::Device:
            d.open = false;
            break;
        case Kind::InPipe:
            d.inOpen = false;
            break;
        case Kind::OutPipe:
            d.outOpen = false;
            break;
    }
    // A transfer the caller never ended: its record and buffer may be gone, so leave them alone.
    for (auto p = m_pending.begin(); p != m_pending.end();) {
        auto next = std::next(p);
        if (p->second.pipe == handle) {
            ++m_violations;
            m_pending.erase(p);
        }
        p = next;
    }
    m_handles.erase(it);
    m_changed.notify_all();
    return TRUE;
}

}  // namespace kx
