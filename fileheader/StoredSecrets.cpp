#include "fileheader/StoredSecrets.h"

#include "core/hub/HubDefaults.h"
#include "core/util/EncodedText.h"
#include "core/util/UserProtection.h"

namespace kx {

namespace {

std::wstring Seal(const std::wstring& plain, const std::wstring& otherwise) {
    std::wstring sealed;
    if (plain.empty() || !SealForUser(plain, sealed)) return otherwise;
    return sealed;
}

}  // namespace

std::wstring WriteStoredLockPassword(const std::wstring& held) {
    return Seal(DecodeProtectedText(held), held);
}

std::wstring ReadStoredLockPassword(const std::wstring& stored) {
    if (!IsUserSealed(stored)) return stored;
    std::wstring plain;
    // A seal of another user or machine cannot be opened: the password is unset.
    if (!OpenUserSeal(stored, plain)) return std::wstring();
    return EncodeProtectedText(plain);
}

std::wstring WriteStoredMailPassword(const std::wstring& held) {
    const CEncryptionCompoundMainParam form;
    return Seal(form.IsEncoded(held) ? form.Decode(held) : held, held);
}

std::wstring ReadStoredMailPassword(const std::wstring& stored) {
    if (!IsUserSealed(stored)) return stored;
    std::wstring plain;
    if (!OpenUserSeal(stored, plain)) return std::wstring();
    return CEncryptionCompoundMainParam().Encode(plain);
}

}  // namespace kx
