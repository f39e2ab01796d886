#include "auxdialogs/win/MailLibrary.h"

#include <windows.h>

#include "core/util/ProgramFolders.h"

namespace kx {
namespace {

// The export: eleven values in the record's order, a wide reply the library owns until it is
// released or called again.
using SendMailProc = const wchar_t*(WINAPI*)(const wchar_t* server, int port, int ssl, int security,
                                             const wchar_t* account, const wchar_t* password,
                                             const wchar_t* from, const wchar_t* to, const wchar_t* cc,
                                             const wchar_t* title, const wchar_t* message);

class Module {
public:
    explicit Module(const std::wstring& path) : m_module(LoadLibraryW(path.c_str())) {}
    ~Module() {
        if (m_module) FreeLibrary(m_module);
    }
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
    HMODULE Get() const { return m_module; }

private:
    HMODULE m_module;
};

}  // namespace

CMailLibrary::CMailLibrary(std::wstring path) : m_path(std::move(path)) {
    if (m_path.empty()) m_path = GetProgramFolderText() + kMailLibraryName;
}

bool CMailLibrary::SendMail(const stMailSetting& r, std::wstring& reply) {
    reply.clear();
    const Module module(m_path);
    if (!module.Get()) return false;
    const auto send =
        reinterpret_cast<SendMailProc>(reinterpret_cast<void*>(GetProcAddress(module.Get(), "SendMail")));
    if (!send) return false;
    const wchar_t* text = send(r.SMTPServ.c_str(),
                               r.SMTPPort,
                               r.SslType,
                               r.SecType,
                               r.Account.c_str(),
                               r.Password.c_str(),
                               r.FromAddr.c_str(),
                               r.ToAddr.c_str(),
                               r.CCAddr.c_str(),
                               r.Title.c_str(),
                               r.Message.c_str());
    if (text) reply = text;
    return true;
}

}  // namespace kx
