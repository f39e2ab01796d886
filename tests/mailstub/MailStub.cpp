// Stand-in for the mail library: records each call in the outbox file of KX_MAIL_OUTBOX and answers
// KX_MAIL_REPLY or "OK" (README.md).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

namespace {

std::wstring Environment(const wchar_t* name) {
    wchar_t buffer[1024];
    const DWORD n = GetEnvironmentVariableW(name, buffer, 1024);
    return n == 0 || n >= 1024 ? std::wstring() : std::wstring(buffer, n);
}

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int n = WideCharToMultiByte(
        CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(
        CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

}  // namespace

extern "C" const wchar_t* WINAPI SendMail(const wchar_t* server, int port, int ssl, int security,
                                          const wchar_t* account, const wchar_t* password,
                                          const wchar_t* from, const wchar_t* to, const wchar_t* cc,
                                          const wchar_t* title, const wchar_t* message) {
    // The reply lives on to the caller's copy. A plain buffer, not a thread_local string: a
    // thread's objects with destructors are not safe to end with the thread under mingw-w64.
    static thread_local wchar_t reply[256];
    auto text = [](const wchar_t* t) { return Utf8(t ? t : L""); };
    const std::string sep = "\x1F";
    const std::string call = text(server) + sep + std::to_string(port) + sep + std::to_string(ssl) + sep +
                             std::to_string(security) + sep + text(account) + sep + text(password) + sep +
                             text(from) + sep + text(to) + sep + text(cc) + sep + text(title) + sep +
                             text(message) + "\x1E";
    const std::wstring outbox = Environment(L"KX_MAIL_OUTBOX");
    if (!outbox.empty()) {
        if (FILE* f = _wfopen(outbox.c_str(), L"ab")) {
            std::fwrite(call.data(), 1, call.size(), f);
            std::fclose(f);
        }
    }
    std::wstring answer = Environment(L"KX_MAIL_REPLY");
    if (answer.empty()) answer = L"OK";
    const size_t n = std::min(answer.size(), std::size(reply) - 1);
    std::copy_n(answer.data(), n, reply);
    reply[n] = L'\0';
    return reply;
}
