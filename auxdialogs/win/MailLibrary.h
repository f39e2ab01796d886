// "Mail.dll", the outside library that sends a mail: loaded from the program's folder (never by
// bare name through the search order) at every send, its export "SendMail" called with the
// record's eleven values, its reply copied before the library is released.
#pragma once

#include <string>

#include "auxdialogs/Mail.h"

namespace kx {

inline constexpr wchar_t kMailLibraryName[] = L"Mail.dll";

class CMailLibrary final : public IMailSender {
public:
    // path: the library's full path; empty: "Mail.dll" in the program's folder.
    explicit CMailLibrary(std::wstring path = {});
    bool SendMail(const stMailSetting& decoded, std::wstring& reply) override;
    const std::wstring& Path() const { return m_path; }

private:
    std::wstring m_path;
};

}  // namespace kx
