// Opening header files outside Windows (the native build and its tests).
#include <cerrno>

#include "core/util/FileIo.h"
#include "fileheader/HeaderFile.h"

namespace kx {

std::FILE* OpenSharedStream(const std::wstring& path, int mode, int& error) {
    // The mode value indexes this table directly, so its order must follow the kOpen constants.
    static const char* const kModes[] = {nullptr, "rb", "ab", "wb", "r+b"};
    error = 0;
    if (mode < kOpenRead || mode > kOpenReadWrite || path.empty()) {
        error = EINVAL;
        return nullptr;
    }
    // Cleared first, so that a failed open which sets no errno is reported as EIO and not as a
    // stale code from an earlier call.
    errno = 0;
    std::FILE* f = std::fopen(kx::ToFsPath(path).c_str(), kModes[mode]);
    if (f == nullptr) error = errno != 0 ? errno : EIO;
    return f;
}

int64_t StreamTell(std::FILE* file) {
    return static_cast<int64_t>(ftello(file));
}

bool StreamSeek(std::FILE* file, int64_t position) {
    return fseeko(file, static_cast<off_t>(position), SEEK_SET) == 0;
}

}  // namespace kx
