/*
 * Converts texts to and from two reversible digit forms. The compound class writes a marker and
 * then complemented bytes in hex, with a flag after the marker choosing between one byte per
 * character and UTF-8; Decode reads that flag to take the same path back. The protected form has
 * no marker and shifts character codes by an offset, so both directions must be given the same
 * offset.
 */
#include "core/util/EncodedText.h"

#include <algorithm>

#include "platform/Text.h"

namespace {

const std::wstring kMarker = L"$?";
// Not a hex digit, so the first pair of the narrow form can't be mistaken for it.
const wchar_t kWideFormFlag = L'!';

int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// Hex number of up to two characters, read like "%x": leading blanks, digits up to the first
// other character; 0 when none.
unsigned ReadHexPair(const std::wstring& text, std::size_t pos, std::size_t count) {
    unsigned v = 0;
    std::size_t i = pos;
    const std::size_t end = pos + count;
    while (i < end && (text[i] == L' ' || text[i] == L'\t')) ++i;
    for (; i < end; ++i) {
        int d = HexDigit(text[i]);
        if (d < 0) break;
        v = v * 16 + static_cast<unsigned>(d);
    }
    return v;
}

void AppendHexByte(std::wstring& out, unsigned b) {
    static const wchar_t kHex[] = L"0123456789abcdef";
    out.push_back(kHex[(b >> 4) & 0xF]);
    out.push_back(kHex[b & 0xF]);
}

}  // namespace

std::wstring CEncryptionCompoundMainParam::Marker() const {
    return kMarker;
}

bool CEncryptionCompoundMainParam::IsEncoded(const std::wstring& text) const {
    return text.find(kMarker) != std::wstring::npos;
}

std::wstring CEncryptionCompoundMainParam::Encode(const std::wstring& text) const {
    bool wide = false;
    for (wchar_t c : text) {
        if (static_cast<uint32_t>(c) > 0xFF) wide = true;
    }
    // An empty text becomes the marker alone, which Decode turns back into an empty text.
    std::wstring out = kMarker;
    if (!wide) {
        // 'A' is 0x41, its complement 0xBE, so it is written as "be".
        for (wchar_t c : text) AppendHexByte(out, ~static_cast<unsigned>(c) & 0xFF);
        return out;
    }
    out.push_back(kWideFormFlag);
    for (unsigned char b : kx::WideToUtf8(text)) AppendHexByte(out, ~static_cast<unsigned>(b) & 0xFF);
    return out;
}

std::wstring CEncryptionCompoundMainParam::Decode(const std::wstring& text) const {
    if (!IsEncoded(text)) return text;
    // Decoding starts at position 2 whatever the marker's place, as stored texts expect.
    std::size_t pos = kMarker.size();
    const bool wide = pos < text.size() && text[pos] == kWideFormFlag;
    if (wide) ++pos;
    std::wstring out;
    std::string bytes;
    for (; pos < text.size(); pos += 2) {
        // With an odd number of digits the last one is read alone, as a value from 0 to 15 before
        // the complement.
        const std::size_t count = std::min<std::size_t>(2, text.size() - pos);
        const unsigned v = ~ReadHexPair(text, pos, count) & 0xFF;
        if (wide)
            bytes.push_back(static_cast<char>(v));
        else
            out.push_back(static_cast<wchar_t>(v));
    }
    return wide ? kx::Utf8ToWide(bytes) : out;
}

std::wstring EncodeProtectedText(const std::wstring& text, int32_t offset) {
    std::wstring out;
    for (wchar_t c : text) {
        const uint32_t code = static_cast<uint32_t>(c);
        // With offset 317, 'A' (65) gives "0382". Code 9682 is the last to fit, as "9999"; 9683
        // takes the long form.
        if (code + static_cast<uint32_t>(offset) <= 9999) {
            out += kx::FormatW(L"%04u", static_cast<unsigned>(code + static_cast<uint32_t>(offset)));
        } else {
            // The long form holds the code without the offset. Seven digits are enough for every
            // Unicode code, the highest being 1114111.
            out += kx::FormatW(L"#%07u", static_cast<unsigned>(code));
        }
    }
    return out;
}

std::wstring DecodeProtectedText(const std::wstring& text, int32_t offset) {
    std::wstring out;
    std::size_t pos = 0;
    // One to three characters left at the end are ignored.
    while (pos + 4 <= text.size()) {
        if (text[pos] == L'#' && pos + 8 <= text.size()) {
            uint32_t code = 0;
            for (std::size_t i = pos + 1; i < pos + 8 && text[i] >= L'0' && text[i] <= L'9'; ++i)
                code = code * 10 + static_cast<uint32_t>(text[i] - L'0');
            out.push_back(static_cast<wchar_t>(code));
            pos += 8;
            continue;
        }
        int32_t v = 0;
        for (std::size_t i = pos; i < pos + 4 && text[i] >= L'0' && text[i] <= L'9'; ++i)
            v = v * 10 + (text[i] - L'0');
        // "0382" with offset 317 gives 65, 'A'. The mask keeps the result within 16 bits when the
        // offset is larger than the number.
        out.push_back(static_cast<wchar_t>(static_cast<uint32_t>(v - offset) & 0xFFFF));
        pos += 4;
    }
    return out;
}
