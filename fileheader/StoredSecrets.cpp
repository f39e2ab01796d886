#include "fileheader/StoredSecrets.h"

#include "core/hub/HubDefaults.h"
#include "core/util/EncodedText.h"
#include "core/util/UserProtection.h"

namespace kx {

namespace {

// A seal holds the password's held form itself, behind this mark: the held forms cannot carry
// every character whole, so a clear text taken out of them and encoded again at the next load
// would not give the same password back (a Japanese password, say). Seals without the mark hold
// the clear text, as earlier versions wrote them.
constexpr wchar_t kHeldFormMark = L'\x01';

std::wstring SealHeld(const std::wstring& held) {
    std::wstring sealed;
    if (held.empty() || !SealForUser(kHeldFormMark + held, sealed)) return held;
    return sealed;
}

// The held form of a stored text; `encode` makes it from an older seal's clear text.
template <typename Encode>
std::wstring OpenHeld(const std::wstring& stored, Encode encode) {
    if (!IsUserSealed(stored)) return stored;
    std::wstring plain;
    // A seal of another user or machine cannot be opened: the password is unset.
    if (!OpenUserSeal(stored, plain)) return std::wstring();
    if (!plain.empty() && plain[0] == kHeldFormMark) return plain.substr(1);
    return encode(plain);
}

}  // namespace

std::wstring WriteStoredLockPassword(const std::wstring& held) {
    return SealHeld(held);
}

std::wstring ReadStoredLockPassword(const std::wstring& stored) {
    return OpenHeld(stored, [](const std::wstring& plain) { return EncodeProtectedText(plain); });
}

std::wstring WriteStoredMailPassword(const std::wstring& held) {
    return SealHeld(held);
}

std::wstring ReadStoredMailPassword(const std::wstring& stored) {
    return OpenHeld(stored,
                    [](const std::wstring& plain) { return CEncryptionCompoundMainParam().Encode(plain); });
}

}  // namespace kx
