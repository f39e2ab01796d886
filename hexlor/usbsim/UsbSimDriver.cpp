#include "hexlor/usbsim/UsbSimDriver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

namespace usbsim {

namespace {

constexpr DWORD kPendingMark = 0x103;  // STATUS_PENDING in Internal while the driver owns the record

struct InterfaceSet {
    std::vector<size_t> devices;
};

}  // namespace

DeviceSetup DeviceSetup::Logger(uint32_t identity, uint16_t packetSize) {
    DeviceSetup setup;
    setup.identity = identity;
    setup.interfaces.push_back(
        InterfaceSetup{{EndpointSetup{0x01, 2, 64}, EndpointSetup{0x82, 2, packetSize}}});
    return setup;
}

std::vector<uint8_t> BuildConfigDescriptor(const std::vector<InterfaceSetup>& interfaces) {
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
    for (auto& t : lateCancels_) t.join();
}

// ---- set-up and observation ----

size_t UsbSimDriver::AddDevice(const DeviceSetup& setup) {
    std::lock_guard lock(mutex_);
    Device d;
    d.setup = setup;
    d.descriptor =
        setup.rawDescriptor.empty() ? BuildConfigDescriptor(setup.interfaces) : setup.rawDescriptor;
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
                  static_cast<unsigned>(devices_.size()));
    d.path = path;
    devices_.push_back(std::move(d));
    return devices_.size() - 1;
}

void UsbSimDriver::RemoveAll() {
    std::lock_guard lock(mutex_);
    if (handles_.empty())
        devices_.clear();
    else
        for (auto& d : devices_) d.removed = true;
    responder_ = nullptr;
}

void UsbSimDriver::SetResponder(Responder responder) {
    std::lock_guard lock(mutex_);
    responder_ = std::move(responder);
}

void UsbSimDriver::PushIn(size_t device, const std::string& bytes) {
    {
        std::lock_guard lock(mutex_);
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
        std::lock_guard lock(mutex_);
        if (Device* d = DeviceOf(device)) d->packets.push_back(packet);
    }
    PumpReads(device);
}

void UsbSimDriver::StallIn(size_t device, bool stalled) {
    {
        std::lock_guard lock(mutex_);
        if (Device* d = DeviceOf(device)) d->inStalled = stalled;
    }
    PumpReads(device);
}

void UsbSimDriver::StallOut(size_t device, bool stalled) {
    std::lock_guard lock(mutex_);
    Device* d = DeviceOf(device);
    if (!d) return;
    d->outStalled = stalled;
    if (stalled)
        for (auto it = pending_.begin(); it != pending_.end();) {
            auto next = std::next(it);
            if (!it->second.in && it->second.device == device) Complete(it->first, ERROR_GEN_FAILURE, 0);
            it = next;
        }
}

void UsbSimDriver::HoldWrites(size_t device, bool hold) {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(mutex_);
        Device* d = DeviceOf(device);
        if (!d) return;
        d->holdWrites = hold;
        if (!hold)
            for (auto it = pending_.begin(); it != pending_.end();) {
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
    std::lock_guard lock(mutex_);
    return devices_.size();
}

std::vector<DWORD> UsbSimDriver::ReadRequests(size_t device) const {
    std::lock_guard lock(mutex_);
    const Device* d = DeviceOf(device);
    return d ? d->readRequests : std::vector<DWORD>{};
}

std::string UsbSimDriver::Written(size_t device) const {
    std::lock_guard lock(mutex_);
    const Device* d = DeviceOf(device);
    return d ? d->written : std::string{};
}

bool UsbSimDriver::IsOpen(size_t device) const {
    std::lock_guard lock(mutex_);
    const Device* d = DeviceOf(device);
    return d && (d->open || d->inOpen || d->outOpen);
}

bool UsbSimDriver::WaitPendingRead(size_t device, DWORD timeoutMs) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return std::any_of(pending_.begin(), pending_.end(), [&](const auto& p) {
            return p.second.in && p.second.device == device;
        });
    });
}

bool UsbSimDriver::WaitPendingWrite(size_t device, DWORD timeoutMs) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return std::any_of(pending_.begin(), pending_.end(), [&](const auto& p) {
            return !p.second.in && p.second.device == device;
        });
    });
}

size_t UsbSimDriver::PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

size_t UsbSimDriver::HandleCount() const {
    std::lock_guard lock(mutex_);
    return handles_.size();
}

int UsbSimDriver::Violations() const {
    std::lock_guard lock(mutex_);
    return violations_;
}

// ---- internals (mutex held unless said otherwise) ----

UsbSimDriver::Device* UsbSimDriver::DeviceOf(size_t index) {
    return index < devices_.size() ? &devices_[index] : nullptr;
}

const UsbSimDriver::Device* UsbSimDriver::DeviceOf(size_t index) const {
    return index < devices_.size() ? &devices_[index] : nullptr;
}

void UsbSimDriver::Complete(OVERLAPPED* ov, DWORD error, DWORD bytes) {
    pending_.erase(ov);
    ov->Internal = error;
    ov->InternalHigh = bytes;
    if (ov->hEvent) SetEvent(ov->hEvent);
    changed_.notify_all();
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
    std::lock_guard lock(mutex_);
    Device* d = DeviceOf(device);
    if (!d) return;
    for (auto it = pending_.begin(); it != pending_.end();) {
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
    Responder responder;
    uint32_t identity = 0;
    {
        std::lock_guard lock(mutex_);
        responder = responder_;
        if (const Device* d = DeviceOf(device)) identity = d->setup.identity;
    }
    if (!responder) return;
    for (const auto& line : lines)
        if (auto reply = responder(device, identity, line)) PushIn(device, *reply);
}

// ---- driver seam ----

void* UsbSimDriver::OpenInterfaceSet() {
    std::lock_guard lock(mutex_);
    auto* set = new InterfaceSet;
    for (size_t i = 0; i < devices_.size(); ++i)
        if (!devices_[i].removed) set->devices.push_back(i);
    return set;
}

hexlor::IDriver::EnumResult UsbSimDriver::EnumInterface(void* set, DWORD index, std::string& path) {
    std::lock_guard lock(mutex_);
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
    std::lock_guard lock(mutex_);
    const std::string p = path ? path : "";
    for (size_t i = 0; i < devices_.size(); ++i) {
        Device& d = devices_[i];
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
        HANDLE h = reinterpret_cast<HANDLE>(nextHandle_);
        nextHandle_ += 4;
        handles_[h] = Object{kind, i};
        return h;
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
}

BOOL UsbSimDriver::DeviceIoControl(HANDLE device, DWORD code, void*, DWORD, void* out, DWORD outSize,
                                   DWORD* returned) {
    std::lock_guard lock(mutex_);
    auto it = handles_.find(device);
    if (it == handles_.end() || it->second.kind != Kind::Device) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const Device& d = devices_[it->second.device];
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
    std::lock_guard lock(mutex_);
    if (done) *done = 0;
    auto it = handles_.find(pipe);
    if (it == handles_.end() || it->second.kind != Kind::InPipe || !ov) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (pending_.count(ov)) {
        ++violations_;
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Device& d = devices_[it->second.device];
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
    op.serial = ++serial_;
    pending_[ov] = std::move(op);
    changed_.notify_all();
    if (ended) {
        const DWORD got = error ? 0 : pending_[ov].gathered;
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
    size_t device = 0;
    BOOL result = FALSE;
    DWORD error = ERROR_IO_PENDING;
    {
        std::lock_guard lock(mutex_);
        if (done) *done = 0;
        auto it = handles_.find(pipe);
        if (it == handles_.end() || it->second.kind != Kind::OutPipe || !ov) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        if (pending_.count(ov)) {
            ++violations_;
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        device = it->second.device;
        Device& d = devices_[device];
        if (d.outStalled) {
            SetLastError(ERROR_GEN_FAILURE);
            return FALSE;
        }
        if (ov->hEvent) ResetEvent(ov->hEvent);
        ov->Internal = kPendingMark;
        ov->InternalHigh = 0;
        // The held bytes are the caller's; a hanging write keeps pointing at them, as a driver does.
        pending_[ov] = Op{pipe,
                          device,
                          false,
                          static_cast<uint8_t*>(const_cast<void*>(bytes)),
                          size,
                          0,
                          {},
                          false,
                          ++serial_};
        changed_.notify_all();
        if (!d.holdWrites) {
            d.written.append(static_cast<const char*>(bytes), size);
            lines = TakeLines(d, static_cast<const uint8_t*>(bytes), size);
            Complete(ov, 0, size);
            if (d.setup.completeAtOnce) {
                if (done) *done = size;
                result = TRUE;
            }
        }
    }
    Respond(device, lines);
    if (!result) SetLastError(error);
    return result;
}

BOOL UsbSimDriver::GetOverlappedResult(HANDLE pipe, OVERLAPPED* ov, DWORD* done, BOOL wait) {
    std::unique_lock lock(mutex_);
    if (!handles_.count(pipe) || !ov) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (pending_.count(ov)) {
        if (!wait) {
            SetLastError(ERROR_IO_INCOMPLETE);
            return FALSE;
        }
        changed_.wait(lock, [&] { return pending_.count(ov) == 0; });
    }
    if (done) *done = static_cast<DWORD>(ov->InternalHigh);
    if (ov->Internal != 0) {
        SetLastError(static_cast<DWORD>(ov->Internal));
        return FALSE;
    }
    return TRUE;
}

void UsbSimDriver::EndCancelled(OVERLAPPED* ov) {
    Op& op = pending_.at(ov);
    if (op.in) {
        // The host never delivered these packets: they stay queued for the next read.
        Device& d = devices_[op.device];
        for (auto p = op.taken.rbegin(); p != op.taken.rend(); ++p) d.packets.push_front(std::move(*p));
    }
    Complete(ov, ERROR_OPERATION_ABORTED, 0);
}

BOOL UsbSimDriver::CancelIoEx(HANDLE pipe, OVERLAPPED* ov) {
    std::lock_guard lock(mutex_);
    bool any = false;
    for (auto it = pending_.begin(); it != pending_.end();) {
        auto next = std::next(it);
        if (it->second.pipe == pipe && (!ov || it->first == ov)) {
            any = true;
            const DWORD delay = devices_[it->second.device].setup.cancelDelayMs;
            if (delay == 0) {
                EndCancelled(it->first);
            } else if (!it->second.cancelling) {
                it->second.cancelling = true;
                OVERLAPPED* target = it->first;
                const uint64_t serial = it->second.serial;
                lateCancels_.emplace_back([this, target, serial, delay] {
                    Sleep(delay);
                    std::lock_guard later(mutex_);
                    auto op = pending_.find(target);
                    if (op != pending_.end() && op->second.serial == serial) EndCancelled(target);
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
    std::lock_guard lock(mutex_);
    auto it = handles_.find(handle);
    if (it == handles_.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    Device& d = devices_[it->second.device];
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
    for (auto p = pending_.begin(); p != pending_.end();) {
        auto next = std::next(p);
        if (p->second.pipe == handle) {
            ++violations_;
            pending_.erase(p);
        }
        p = next;
    }
    handles_.erase(it);
    changed_.notify_all();
    return TRUE;
}

}  // namespace usbsim
