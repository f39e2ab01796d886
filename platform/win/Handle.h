/*
 * Wraps a Win32 HANDLE in a move-only object whose Close and Detach both leave null behind, which
 * keeps a closed or moved-from object from closing anything later.
 */
#pragma once
// Owns one kernel handle and closes it once.
#include <windows.h>

namespace kx {

class CHandle {
public:
    CHandle() = default;
    explicit CHandle(HANDLE h) : m_handle(h) {}
    CHandle(const CHandle&) = delete;
    CHandle& operator=(const CHandle&) = delete;
    CHandle(CHandle&& other) noexcept : m_handle(other.Detach()) {}
    CHandle& operator=(CHandle&& other) noexcept {
        if (this != &other) Attach(other.Detach());
        return *this;
    }
    ~CHandle() { Close(); }

    // Null and INVALID_HANDLE_VALUE both count as empty, because CreateFileW reports failure with
    // the second and CreateEventW with null.
    bool IsValid() const { return m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_handle; }
    operator HANDLE() const { return m_handle; }

    void Attach(HANDLE h) {
        Close();
        m_handle = h;
    }
    HANDLE Detach() {
        HANDLE h = m_handle;
        m_handle = nullptr;
        return h;
    }
    // True for an empty object. False only when CloseHandle fails, and even then the handle is
    // forgotten.
    bool Close() {
        if (!IsValid()) {
            m_handle = nullptr;
            return true;
        }
        const BOOL ok = ::CloseHandle(m_handle);
        m_handle = nullptr;
        return ok != FALSE;
    }
    DWORD Wait(DWORD timeoutMs) const { return ::WaitForSingleObject(m_handle, timeoutMs); }

private:
    HANDLE m_handle = nullptr;
};

}  // namespace kx
