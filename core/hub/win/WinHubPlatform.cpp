/*
 * Implements the hub's platform interface by direct Win32 calls; the class stays local and callers
 * hold it through a shared interface pointer.
 */
#include "core/hub/win/WinHubPlatform.h"

#include <windows.h>

namespace {

class Win32HubPlatform : public kx::IHubPlatform {
public:
    explicit Win32HubPlatform(HMODULE module) : m_module(module ? module : GetModuleHandleW(nullptr)) {}

    // Milliseconds in 32 bits, wrapping to 0 after about 49.7 days: compare ticks by unsigned
    // subtraction.
    uint32_t GetTickCount() override { return ::GetTickCount(); }

    stSystemTime GetLocalTime() override {
        SYSTEMTIME st;
        ::GetLocalTime(&st);
        // Filled by position, with the day of the week before the day, so the order must match the
        // fields of stSystemTime.
        return {
            st.wYear, st.wMonth, st.wDayOfWeek, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds};
    }

    // The high bit means down; the low bit is just the toggle state, as of Caps Lock.
    bool IsKeyDown(int virtualKey) override { return (GetKeyState(virtualKey) & 0x8000) != 0; }

    int ShowMessage(void* owner, const std::wstring& text, uint32_t type) override {
        return MessageBoxW(static_cast<HWND>(owner), text.c_str(), L"Tessaview", type);
    }

    void* LoadCursorHandle(int kind, int resourceId) override {
        switch (kind) {
            // The system's cursors load with a null module, the program's own from m_module.
            case 0:
                return LoadCursorW(nullptr, IDC_ARROW);
            case 1:
                return LoadCursorW(nullptr, IDC_WAIT);
            case 2:
                return LoadCursorW(m_module, MAKEINTRESOURCEW(resourceId));
            default:
                return nullptr;
        }
    }

private:
    HMODULE m_module;
};

}  // namespace

std::shared_ptr<kx::IHubPlatform> kx::CreateWin32HubPlatform(void* resourceModule) {
    return std::make_shared<Win32HubPlatform>(static_cast<HMODULE>(resourceModule));
}
