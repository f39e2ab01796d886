// Per-user sealing of stored secrets (CryptProtectData on Windows).
#include "core/util/UserProtection.h"

#include <cstdint>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <wincrypt.h>
#endif

namespace kx {

namespace {

std::wstring ToHex(const uint8_t* bytes, size_t count) {
    static constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
    std::wstring out;
    out.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        out.push_back(kDigits[bytes[i] >> 4]);
        out.push_back(kDigits[bytes[i] & 0x0F]);
    }
    return out;
}

int HexValue(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    return -1;
}

// Two digits make a byte, high half first: "3F" gives 3 * 16 + 15 = 63. Empty text succeeds with
// no bytes, and after a bad digit the vector keeps the bytes read before it.
bool FromHex(std::wstring_view text, std::vector<uint8_t>& bytes) {
    if (text.size() % 2 != 0) return false;
    bytes.clear();
    bytes.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexValue(text[i]), lo = HexValue(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return true;
}

// The array size includes the terminating zero, hence the minus one: "$DP1:" gives 5.
constexpr size_t kMarkLength = sizeof(kUserSealMark) / sizeof(wchar_t) - 1;

}  // namespace

bool IsUserSealed(const std::wstring& text) {
    // Looks at the prefix alone, so a true result says nothing about the digits after it. A text
    // shorter than the mark compares unequal.
    return text.compare(0, kMarkLength, kUserSealMark) == 0;
}

#ifdef _WIN32

bool IsUserSealAvailable() {
    return true;
}

bool SealForUser(const std::wstring& plain, std::wstring& sealed) {
    // The length is in bytes and leaves out the terminator. The cast is needed because DATA_BLOB
    // has no const pointer; the input is only read.
    DATA_BLOB in{static_cast<DWORD>(plain.size() * sizeof(wchar_t)),
                 reinterpret_cast<BYTE*>(const_cast<wchar_t*>(plain.data()))};
    DATA_BLOB out{};
    // With the UI forbidden, the call fails instead of showing a prompt. On failure the output
    // text is untouched.
    if (!CryptProtectData(&in, L"KX", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return false;
    sealed = kUserSealMark + ToHex(out.pbData, out.cbData);
    // The system allocated the output buffer, and the caller must release it with LocalFree.
    LocalFree(out.pbData);
    return true;
}

bool OpenUserSeal(const std::wstring& sealed, std::wstring& plain) {
    if (!IsUserSealed(sealed)) return false;
    std::vector<uint8_t> bytes;
    // The mark was checked above, so the substring starts within the text. A mark with no digits
    // after it decodes to zero bytes and is refused here.
    if (!FromHex(std::wstring_view(sealed).substr(kMarkLength), bytes) || bytes.empty()) return false;
    DATA_BLOB in{static_cast<DWORD>(bytes.size()), bytes.data()};
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return false;
    // Turns the byte count back into characters, the reverse of the length set in SealForUser.
    plain.assign(reinterpret_cast<const wchar_t*>(out.pbData), out.cbData / sizeof(wchar_t));
    // The clear bytes are wiped before the buffer goes back to the heap; unlike a plain memset,
    // this call is not optimised away. The copy in plain is the caller's to look after.
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return true;
}

#else

bool IsUserSealAvailable() {
    return false;
}

// The output parameter is not written, so callers must look at the result before using it.
bool SealForUser(const std::wstring&, std::wstring&) {
    return false;
}

bool OpenUserSeal(const std::wstring& sealed, std::wstring&) {
    std::vector<uint8_t> bytes;
    (void)FromHex(std::wstring_view(sealed), bytes);
    (void)ToHex(nullptr, 0);
    return false;
}

#endif

}  // namespace kx
