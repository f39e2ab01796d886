// Stored forms of account texts and passwords: any stored text decodes without a fault, and
// every text (any character) encodes to a form that decodes to it again.
#include "core/util/EncodedText.h"
#include "tests/fuzz/FuzzSupport.h"

using kx::test::FuzzInput;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const int32_t offset = 100 + in.Number<uint16_t>() % 900;
    const std::wstring text = kx::test::WideOf(in.Rest());
    const CEncryptionCompoundMainParam e;

    // Whatever a settings file holds.
    e.Decode(text);
    e.Decode(L"$?" + text);
    e.Decode(L"$?!" + text);
    const std::wstring plain = DecodeProtectedText(text, offset);
    KX_FUZZ_CHECK(plain.size() <= text.size() / 4);

    // Whatever a user types.
    const std::wstring encoded = e.Encode(text);
    KX_FUZZ_CHECK(e.IsEncoded(encoded));
    KX_FUZZ_CHECK(e.Decode(encoded) == text);
    const std::wstring isProtected = EncodeProtectedText(text, offset);
    for (wchar_t c : isProtected) KX_FUZZ_CHECK((c >= L'0' && c <= L'9') || c == L'#');
    KX_FUZZ_CHECK(DecodeProtectedText(isProtected, offset) == text);
    return 0;
}
