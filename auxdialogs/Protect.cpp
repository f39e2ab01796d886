#include "auxdialogs/Protect.h"

#include "core/hub/DataEx.h"
#include "core/hub/HubDefaults.h"

namespace kx {
namespace {

// Equal texts, in a time that does not tell how much of them matched.
bool SameText(const std::wstring& a, const std::wstring& b) {
    const size_t n = a.size() > b.size() ? a.size() : b.size();
    unsigned difference = a.size() == b.size() ? 0u : 1u;
    for (size_t i = 0; i < n; ++i) {
        const wchar_t x = i < a.size() ? a[i] : 0, y = i < b.size() ? b[i] : 0;
        difference |= static_cast<unsigned>(x ^ y);
    }
    return difference == 0;
}

}  // namespace

std::wstring LockPasswordToStore(const std::wstring& typed) {
    return typed.empty() ? std::wstring() : EncodeProtectedText(typed);
}

std::wstring LockPasswordShown(ProtectMode mode, const std::wstring& stored) {
    return mode == ProtectMode::Set && !stored.empty() ? DecodeProtectedText(stored) : std::wstring();
}

bool UnlocksWith(const std::wstring& typed, const std::wstring& stored, const std::wstring& masterCode) {
    const std::wstring password = stored.empty() ? std::wstring() : DecodeProtectedText(stored);
    const bool byPassword = SameText(typed, password);
    const bool byCode = !masterCode.empty() && SameText(typed, masterCode);
    return byPassword || byCode;
}

ProtectResult OnProtectOK(ProtectMode mode, const std::wstring& typed, CDataEx& hub,
                          const std::wstring& masterCode) {
    if (mode == ProtectMode::Set) {
        const SettingsWriteScope guard(hub.LockSettings());
        hub.GetIniFile()->Password = LockPasswordToStore(typed);
        return ProtectResult::Stored;
    }
    std::wstring stored;
    {
        const SettingsWriteScope guard(hub.LockSettings());
        stored = hub.GetIniFile()->Password;
    }
    return UnlocksWith(typed, stored, masterCode) ? ProtectResult::Unlocked : ProtectResult::Wrong;
}

}  // namespace kx
