#pragma once
// Stored forms of the mail account texts and of passwords. They only keep the
// texts from showing as plain text in the settings file; they are not encryption.
#include <cstdint>
#include <string>

template <typename Text>
class CEncryptionCompound {
public:
    virtual Text Marker() const = 0;
    virtual bool IsEncoded(const Text& text) const = 0;
    virtual Text Encode(const Text& text) const = 0;
    virtual Text Decode(const Text& text) const = 0;

protected:
    ~CEncryptionCompound() = default;
};

// "$?" then two hex digits per character: the complement of its low byte. A text
// with characters above U+00FF is written as "$?!" and the complemented bytes of its
// UTF-8 form, so such characters survive; texts of older files read as before.
class CEncryptionCompoundMainParam : public CEncryptionCompound<std::wstring> {
public:
    std::wstring Marker() const override;
    bool IsEncoded(const std::wstring& text) const override;
    std::wstring Encode(const std::wstring& text) const override;
    std::wstring Decode(const std::wstring& text) const override;
};

namespace kx {
// Offset of the protected-text form unless the settings record holds another.
constexpr int32_t kDefaultProtectedTextOffset = 317;
}  // namespace kx

// Protected text: each character as "%04d" of its code plus the offset. Characters
// that do not fit four digits are written as "#" and seven digits of the code.
// The hub's one-argument forms take the offset of the settings record.
std::wstring EncodeProtectedText(const std::wstring& text, int32_t offset);
std::wstring DecodeProtectedText(const std::wstring& text, int32_t offset);
