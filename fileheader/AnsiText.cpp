#include "fileheader/AnsiCodec.h"

namespace kx {

void AppendAnsiText(const IAnsiCodec& codec, std::wstring_view text, std::string& out) {
    for (wchar_t c : text) {
        if (static_cast<uint32_t>(c) >= 0x80) {
            codec.AppendAnsi(text, out);
            return;
        }
    }
    const size_t start = out.size();
    out.resize(start + text.size());
    for (size_t i = 0; i < text.size(); ++i) out[start + i] = static_cast<char>(text[i]);
}

}  // namespace kx
