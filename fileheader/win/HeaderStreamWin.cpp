// Opening header files on Windows: wide paths, shared for reading and writing.
#include <windows.h>
#include <share.h>

#include <cerrno>

#include "fileheader/HeaderFile.h"

namespace kx {

std::FILE* OpenSharedStream(const std::wstring& path, int mode, int& error) {
    static const wchar_t* const kModes[] = {nullptr, L"rb", L"ab", L"wb", L"r+b"};
    error = 0;
    if (mode < kOpenRead || mode > kOpenReadWrite || path.empty()) {
        error = ERROR_INVALID_PARAMETER;
        return nullptr;
    }
    ::SetLastError(0);
    std::FILE* f = _wfsopen(path.c_str(), kModes[mode], _SH_DENYNO);
    if (f == nullptr) {
        const DWORD last = ::GetLastError();
        error = last != 0 ? static_cast<int>(last) : (errno != 0 ? errno : -1);
    }
    return f;
}

int64_t StreamTell(std::FILE* file) {
    return _ftelli64(file);
}

bool StreamSeek(std::FILE* file, int64_t position) {
    return _fseeki64(file, position, SEEK_SET) == 0;
}

}  // namespace kx
