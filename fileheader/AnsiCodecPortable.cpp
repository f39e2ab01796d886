// Windows-1252 without the Windows conversion functions.
#include "fileheader/AnsiCodec.h"

namespace kx {

namespace {

// 0x80..0x9F of Windows-1252; 0 marks the five unused bytes.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

class CCodePage1252 : public IAnsiCodec {
public:
    void AppendAnsi(std::wstring_view text, std::string& out) const override {
        for (size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<uint32_t>(text[i]);
            if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
                out.push_back(static_cast<char>(c));
                continue;
            }
            char byte = '?';
            for (int k = 0; k < 32; ++k)
                if (kHigh[k] != 0 && kHigh[k] == c) byte = static_cast<char>(0x80 + k);
            // A surrogate pair is one character: one replacement byte.
            if (sizeof(wchar_t) == 2 && c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
                const auto next = static_cast<uint32_t>(text[i + 1]);
                if (next >= 0xDC00 && next <= 0xDFFF) ++i;
            }
            out.push_back(byte);
        }
    }
    std::wstring FromAnsi(std::string_view bytes) const override {
        std::wstring out;
        out.reserve(bytes.size());
        for (char ch : bytes) {
            const auto b = static_cast<unsigned char>(ch);
            if (b >= 0x80 && b < 0xA0) {
                const char16_t w = kHigh[b - 0x80];
                out.push_back(static_cast<wchar_t>(w != 0 ? w : b));
            } else {
                out.push_back(static_cast<wchar_t>(b));
            }
        }
        return out;
    }
};

}  // namespace

const IAnsiCodec& SystemAnsiCodec() {
    static const CCodePage1252 codec;
    return codec;
}

std::unique_ptr<IAnsiCodec> CreateCodePageCodec(unsigned codePage) {
    if (codePage == 1252) return std::make_unique<CCodePage1252>();
    return nullptr;
}

}  // namespace kx
