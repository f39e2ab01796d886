// Wire texts in the system's active code page (ASCII unchanged).
#include <windows.h>

#include "devicelink/LinkTypes.h"
#include "platform/win/CodePage.h"

namespace kx {

void LinkSleep(int ms) {
    ::Sleep(static_cast<DWORD>(ms));
}

std::string LinkNarrow(const std::wstring& text) {
    return kx::WideToMultiByte(text, CP_ACP);
}

std::wstring LinkWide(const std::string& text) {
    return kx::MultiByteToWide(text, CP_ACP);
}

}  // namespace kx
