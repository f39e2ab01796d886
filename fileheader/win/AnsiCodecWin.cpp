// The system's ANSI code page through the platform's conversions.
#include <windows.h>

#include "fileheader/AnsiCodec.h"
#include "platform/win/CodePage.h"

namespace kx {

namespace {

class CWinCodePage : public IAnsiCodec {
public:
    explicit CWinCodePage(unsigned codePage) : m_codePage(codePage) {}
    void AppendAnsi(std::wstring_view text, std::string& out) const override {
        out += kx::WideToMultiByte(text, m_codePage);
    }
    std::wstring FromAnsi(std::string_view bytes) const override {
        return kx::MultiByteToWide(bytes, m_codePage);
    }

private:
    unsigned m_codePage;
};

}  // namespace

const IAnsiCodec& SystemAnsiCodec() {
    static const CWinCodePage codec(CP_ACP);
    return codec;
}

std::unique_ptr<IAnsiCodec> CreateCodePageCodec(unsigned codePage) {
    return std::make_unique<CWinCodePage>(codePage);
}

}  // namespace kx
