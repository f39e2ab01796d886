/*
 * Wraps the file system for Windows and POSIX behind calls that take wide paths and report failure
 * by their result. Outside Windows, paths pass through ToFsPath, which accepts backslashes as
 * separators. Whole files are replaced by writing a temporary neighbour and renaming it over the
 * target, so the old content stays until the new one is complete. The two file classes each own
 * one stdio handle, which Open and the destructor release through Close.
 */
#include "core/util/FileIo.h"

#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#include <io.h>
#include <share.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kx {

std::filesystem::path ToFsPath(const std::wstring& path) {
#ifdef _WIN32
    return std::filesystem::path(path);
#else
    std::wstring p = path;
    for (auto& c : p) {
        if (c == L'\\') c = L'/';
    }
    return std::filesystem::path(p);
#endif
}

bool Exists(const std::wstring& path) {
    if (path.empty()) return false;
    // With an error code the call doesn't throw; a path that can't be examined counts as absent.
    std::error_code ec;
    return std::filesystem::exists(ToFsPath(path), ec);
}

bool IsDirectory(const std::wstring& path) {
    if (path.empty()) return false;
    std::error_code ec;
    return std::filesystem::is_directory(ToFsPath(path), ec);
}

// Strips blanks and quotes from both ends, then drops the last path part until an existing folder
// is left. With "C:\a\f.txt" it tries the whole text, then "C:\a", then "C:\". The result has
// backslashes on every platform, and is empty when no folder is found.
std::wstring BrowseStartFolder(const std::wstring& text) {
    const auto around = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'"'; };
    size_t first = 0, last = text.size();
    while (first < last && around(text[first])) ++first;
    while (last > first && around(text[last - 1])) --last;
    std::wstring path = text.substr(first, last - first);
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    while (!path.empty()) {
        if (IsDirectory(path)) return path;
        size_t cut = path.find_last_of(L'\\');
        // A separator at the end is skipped so that each round removes a name: "C:\a\b\" becomes
        // "C:\a", not "C:\a\b".
        if (cut != std::wstring::npos && cut + 1 == path.size()) cut = path.find_last_of(L'\\', cut - 1);
        if (cut == std::wstring::npos) return {};
        // A drive's root keeps its separator ("C:\").
        path.erase(cut == 2 && path[1] == L':' ? 3 : cut);
        if (path.size() == 3 && path[1] == L':' && !IsDirectory(path)) return {};
    }
    return {};
}

bool IsLinkOrJunction(const std::wstring& path) {
#ifdef _WIN32
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
#else
    std::error_code ec;
    // symlink_status looks at the link itself; status would follow it and report the target.
    return std::filesystem::is_symlink(std::filesystem::symlink_status(ToFsPath(path), ec));
#endif
}

bool ReserveFileSpace(std::FILE* file, int64_t bytes) {
    if (file == nullptr || bytes <= 0) return false;
#ifdef _WIN32
    // The allocation past the end of the file is given back when its last handle closes.
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    if (handle == INVALID_HANDLE_VALUE) return false;
    FILE_ALLOCATION_INFO info{};
    info.AllocationSize.QuadPart = bytes;
    return SetFileInformationByHandle(handle, FileAllocationInfo, &info, sizeof info) != 0;
#elif defined(__linux__)
    struct stat st {};
    const int fd = fileno(file);
    // bytes is the wanted total size, not an addition, so a file already that long has nothing to
    // reserve.
    if (fstat(fd, &st) != 0 || bytes <= st.st_size) return false;
    // KEEP_SIZE leaves the visible length alone. For a file of 4096 bytes and a request of 10240,
    // 6144 bytes are allocated from offset 4096.
    return fallocate(fd, FALLOC_FL_KEEP_SIZE, st.st_size, bytes - st.st_size) == 0;
#else
    return false;
#endif
}

bool ReleaseReservedSpace(std::FILE* file) {
    if (file == nullptr) return false;
#if defined(__linux__)
    // Truncating to its own size frees the blocks past the end.
    struct stat st {};
    const int fd = fileno(file);
    return fstat(fd, &st) == 0 && ftruncate(fd, st.st_size) == 0;
#else
    // No work here: Windows returns the space at closing, and the remaining platforms reserve
    // none.
    return true;
#endif
}

bool DeleteOneFile(const std::wstring& path) {
#ifdef _WIN32
    return DeleteFileW(path.c_str()) != 0;
#else
    return ::unlink(ToFsPath(path).c_str()) == 0;
#endif
}

bool ReplaceFileWith(const std::wstring& source, const std::wstring& target) {
#ifdef _WIN32
    // Without the flag that allows copying, a move to another volume fails, as rename does between
    // file systems.
    return MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) !=
           0;
#else
    return std::rename(ToFsPath(source).c_str(), ToFsPath(target).c_str()) == 0;
#endif
}

std::wstring ReplacingTempName(const std::wstring& target) {
    // The suffix keeps the temporary file in the target's folder, which lets the final move be a
    // plain rename.
    return target + L".new";
}

bool WriteFileReplacing(const std::wstring& target,
                        const std::function<bool(const std::wstring& temp)>& write) {
    const std::wstring temp = ReplacingTempName(target);
    // A new file left by an earlier failed save is only a draft.
    if (Exists(temp) && !DeleteOneFile(temp)) return false;
    // The callback must have closed the file when it returns: buffered bytes would otherwise be
    // missing, and Windows would refuse to move a file that is still open.
    if (!write(temp)) {
        DeleteOneFile(temp);
        return false;
    }
    if (!ReplaceFileWith(temp, target)) {
        DeleteOneFile(temp);
        return false;
    }
    return true;
}

bool RemoveEmptyFolder(const std::wstring& path) {
#ifdef _WIN32
    return RemoveDirectoryW(path.c_str()) != 0;
#else
    return ::rmdir(ToFsPath(path).c_str()) == 0;
#endif
}

bool CreateFolders(const std::wstring& path) {
    std::error_code ec;
    std::filesystem::create_directories(ToFsPath(path), ec);
    // The call's own result is false for a folder that already exists, so only the error code
    // tells success.
    return !ec;
}

int64_t FileSize(const std::wstring& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(ToFsPath(path), ec);
    // -1 marks failure, since 0 is the valid size of an empty file.
    if (ec) return -1;
    return static_cast<int64_t>(size);
}

CreateResult CreateNewEmptyFile(const std::wstring& path) {
#ifdef _WIN32
    HANDLE h = CreateFileW(path.c_str(),
                           GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr,
                           CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD err = GetLastError();
        return (err == ERROR_FILE_EXISTS || err == ERROR_ALREADY_EXISTS) ? CreateResult::AlreadyExists
                                                                         : CreateResult::Failed;
    }
    CloseHandle(h);
    return CreateResult::Created;
#else
    // O_EXCL makes the existence check and the creation one step, like CREATE_NEW above, so of two
    // callers only one gets Created.
    int fd = ::open(ToFsPath(path).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return errno == EEXIST ? CreateResult::AlreadyExists : CreateResult::Failed;
    ::close(fd);
    return CreateResult::Created;
#endif
}

namespace {

std::FILE* OpenShared(const std::wstring& path, const wchar_t* mode) {
#ifdef _WIN32
    return _wfsopen(path.c_str(), mode, _SH_DENYNO);
#else
    std::string m;
    for (const wchar_t* p = mode; *p; ++p) m.push_back(static_cast<char>(*p));
    return std::fopen(ToFsPath(path).c_str(), m.c_str());
#endif
}

}  // namespace

bool ReadWholeFile(const std::wstring& path, std::string& bytes) {
    CReadFile file;
    if (!file.Open(path)) return false;
    // Collected apart and swapped in at the end, so a failed read leaves the caller's string
    // unchanged.
    std::string out;
    char buffer[65536];
    for (;;) {
        int64_t n = file.Read(buffer, sizeof buffer);
        if (n < 0) return false;
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    bytes.swap(out);
    return true;
}

bool ListFolder(const std::wstring& folder, std::vector<DirEntry>& entries) {
    // Cleared first, so a folder that can't be opened leaves an empty list and no old entries.
    entries.clear();
#ifdef _WIN32
    WIN32_FIND_DATAW data;
    std::wstring pattern = folder + L"\\*.*";
    HANDLE h = FindFirstFileW(pattern.c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) return false;
    do {
        std::wstring name = data.cFileName;
        if (name == L"." || name == L"..") continue;
        DirEntry e;
        e.name = name;
        e.isDirectory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        e.isLink = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        entries.push_back(std::move(e));
    } while (FindNextFileW(h, &data));
    FindClose(h);
    return true;
#else
    std::error_code ec;
    std::filesystem::directory_iterator it(ToFsPath(folder), ec);
    if (ec) return false;
    for (const auto& de : it) {
        DirEntry e;
        e.name = de.path().filename().wstring();
        std::error_code ec2;
        e.isLink = de.is_symlink(ec2);
        // A link to a folder is listed here as a link only, while the Windows branch can set both
        // flags.
        e.isDirectory = !e.isLink && de.is_directory(ec2);
        entries.push_back(std::move(e));
    }
    return true;
#endif
}

CReadFile::~CReadFile() {
    Close();
}

bool CReadFile::Open(const std::wstring& path, bool sequential) {
    // An object can be opened again; the earlier file is closed even if the new one fails to open.
    Close();
    if (path.empty()) return false;
#ifdef _WIN32
    // "S": the system's cache reads ahead for sequential access.
    m_file = OpenShared(path, sequential ? L"rbS" : L"rb");
#else
    m_file = OpenShared(path, L"rb");
    if (m_file != nullptr && sequential) posix_fadvise(fileno(m_file), 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    // setvbuf must come before the first read. Without a stdio buffer, large reads go straight
    // into the caller's memory.
    if (m_file != nullptr && sequential) std::setvbuf(m_file, nullptr, _IONBF, 0);
    return m_file != nullptr;
}

bool CReadFile::Seek(int64_t offset) {
    if (!m_file || offset < 0) return false;
#ifdef _WIN32
    return _fseeki64(m_file, offset, SEEK_SET) == 0;
#else
    return fseeko(m_file, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

int64_t CReadFile::Read(void* buffer, std::size_t count) {
    if (!m_file) return -1;
    std::size_t n = std::fread(buffer, 1, count, m_file);
    // A short count alone means the end of the file. After an error the bytes already read are
    // given up and -1 is returned.
    if (n < count && std::ferror(m_file)) return -1;
    return static_cast<int64_t>(n);
}

void CReadFile::Close() {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

CAppendFile::~CAppendFile() {
    Close();
}

bool CAppendFile::Open(const std::wstring& path, bool exclusive) {
    Close();
    if (path.empty()) return false;
    // Creating the file first claims the name: an existing file makes Open fail, and the append
    // below then opens the new empty one.
    if (exclusive && CreateNewEmptyFile(path) != CreateResult::Created) return false;
    m_file = OpenShared(path, L"ab");
    return m_file != nullptr;
}

bool CAppendFile::WriteAndFlush(const std::string& bytes) {
    if (!m_file) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size()) return false;
    // The flush hands the bytes to the system, so other readers see them; it doesn't force them
    // onto the disk.
    return std::fflush(m_file) == 0;
}

void CAppendFile::Close() {
    if (m_file) {
        std::fclose(m_file);
        // The null handle makes a second Close harmless, such as the destructor's after an
        // explicit one.
        m_file = nullptr;
    }
}

}  // namespace kx
