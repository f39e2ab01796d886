// Native build: the wire is ASCII; other bytes map one to one.
#include <chrono>
#include <thread>

#include "devicelink/LinkTypes.h"

namespace kx {

void LinkSleep(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::string LinkNarrow(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (const wchar_t c : text) out.push_back(static_cast<unsigned>(c) < 0x100 ? static_cast<char>(c) : '?');
    return out;
}

std::wstring LinkWide(const std::string& text) {
    std::wstring out;
    out.reserve(text.size());
    for (const char c : text) out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace kx
