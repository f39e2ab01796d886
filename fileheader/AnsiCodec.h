// Header text is composed as wide text and stored in the ANSI code page of
// the system. The conversion sits behind this seam: the Windows build uses
// the system code page through the platform helpers, the native build a
// portable Windows-1252 table, and tests can choose another code page.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace kx {

class IAnsiCodec {
public:
    virtual ~IAnsiCodec() = default;
    // Appends the bytes of the text; characters the code page cannot hold
    // become what the platform makes of them.
    virtual void AppendAnsi(std::wstring_view text, std::string& out) const = 0;
    virtual std::wstring FromAnsi(std::string_view bytes) const = 0;
};

// The code page headers are written in.
const IAnsiCodec& SystemAnsiCodec();
// A codec for a given Windows code page (932, 1252 ...); nullptr where the
// build has no such conversion (only 1252 outside Windows).
std::unique_ptr<IAnsiCodec> CreateCodePageCodec(unsigned codePage);

// The text in a code page, with a fast path for 7-bit text (the same bytes in
// every ANSI code page).
void AppendAnsiText(const IAnsiCodec& codec, std::wstring_view text, std::string& out);

}  // namespace kx
