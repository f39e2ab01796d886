#pragma once
// Owns one kernel handle and closes it once.
#include <windows.h>

namespace platform {

class CHandle {
public:
    CHandle() = default;
    explicit CHandle(HANDLE h) : handle_(h) {}
    CHandle(const CHandle&) = delete;
    CHandle& operator=(const CHandle&) = delete;
    CHandle(CHandle&& other) noexcept : handle_(other.Detach()) {}
    CHandle& operator=(CHandle&& other) noexcept {
        if (this != &other) Attach(other.Detach());
        return *this;
    }
    ~CHandle() { Close(); }

    bool IsValid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }
    operator HANDLE() const { return handle_; }

    void Attach(HANDLE h) {
        Close();
        handle_ = h;
    }
    HANDLE Detach() {
        HANDLE h = handle_;
        handle_ = nullptr;
        return h;
    }
    bool Close() {
        if (!IsValid()) {
            handle_ = nullptr;
            return true;
        }
        const BOOL ok = ::CloseHandle(handle_);
        handle_ = nullptr;
        return ok != FALSE;
    }
    DWORD Wait(DWORD timeoutMs) const { return ::WaitForSingleObject(handle_, timeoutMs); }

private:
    HANDLE handle_ = nullptr;
};

}  // namespace platform
