// Runs archiver commands through the archiver library's ordinals on the calling thread.
#include "connections/win/ArchiveEx.h"

#include <windows.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "connections/ArchiveCommand.h"
#include "platform/win/CodePage.h"

namespace {

using ArchiverCommandProc = int(WINAPI*)(HWND, LPCSTR, LPSTR, DWORD);
using ArchiverRunningProc = BOOL(WINAPI*)();

// The buffer's allocated size and the size told to the archiver both come from this value and must
// stay equal.
constexpr DWORD kOutputBytes = 144000;
constexpr DWORD kPollMs = 10;
constexpr WORD kOrdinalCommand = 1;
constexpr WORD kOrdinalRunning = 10;

// Guards the library name and the abandoned buffers; the wait limit is atomic and needs no lock.
std::mutex g_settingsLock;
std::wstring g_libraryName = L"7-zip32.dll";
std::atomic<unsigned> g_waitLimitMs{10u * 60u * 1000u};
// Buffers handed to operations that outlived their wait: the archiver may still write into them.
std::vector<std::vector<char>> g_abandonedBuffers;

// Returns a copy made under the lock, so a Run in progress keeps its name when SetLibraryName
// changes it; the new name counts from the next Run.
std::wstring LibraryName() {
    std::lock_guard<std::mutex> hold(g_settingsLock);
    return g_libraryName;
}

// The library stays loaded while an operation it started may still run.
class CArchiverLibrary {
public:
    explicit CArchiverLibrary(const std::wstring& name) : m_module(::LoadLibraryW(name.c_str())) {}
    ~CArchiverLibrary() {
        if (m_module && !m_keep) ::FreeLibrary(m_module);
    }
    // A copy would release the same module reference twice.
    CArchiverLibrary(const CArchiverLibrary&) = delete;
    CArchiverLibrary& operator=(const CArchiverLibrary&) = delete;

    bool IsLoaded() const { return m_module != nullptr; }
    // F must match the exported function's signature and calling convention, since the cast checks
    // nothing. A library that did not load or an absent ordinal gives null.
    template <typename F>
    F Ordinal(WORD ordinal) const {
        if (!m_module) return nullptr;
        return reinterpret_cast<F>(
            reinterpret_cast<void*>(::GetProcAddress(m_module, MAKEINTRESOURCEA(ordinal))));
    }
    void Keep() { m_keep = true; }

private:
    HMODULE m_module;
    bool m_keep = false;
};

std::string AnsiOf(const std::wstring& text, bool& lossy) {
    lossy = false;
    // WideCharToMultiByte fails on a length of 0, which would be reported as lossy below.
    if (text.empty()) return {};
    // The UTF-8 code page carries everything and takes neither flag nor default-character report.
    const bool utf8 = ::GetACP() == CP_UTF8;
    // Without this flag a character may turn into a look-alike while usedDefault stays FALSE, and
    // the loss would go unnoticed.
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* used = utf8 ? nullptr : &usedDefault;
    const int length = static_cast<int>(text.size());
    // This call only measures. The length is passed explicitly, so n counts no terminator and is
    // exactly the size of the result.
    const int n = ::WideCharToMultiByte(CP_ACP, flags, text.c_str(), length, nullptr, 0, nullptr, used);
    if (n <= 0) {
        lossy = true;
        return {};
    }
    std::string out(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_ACP, flags, text.c_str(), length, out.data(), n, nullptr, used);
    lossy = usedDefault != FALSE;
    return out;
}

}  // namespace

void CArchiveEx::SetLibraryName(const std::wstring& name) {
    std::lock_guard<std::mutex> hold(g_settingsLock);
    g_libraryName = name;
}

void CArchiveEx::SetWaitLimitMs(unsigned limitMs) {
    // The wait loop loads the limit on each pass, so a new value also affects a Run that is
    // already waiting.
    g_waitLimitMs = limitMs;
}

bool CArchiveEx::Run(const std::wstring& command, std::wstring& output) {
    output.clear();
    const std::wstring name = LibraryName();
    CArchiverLibrary library(name);
    if (!library.IsLoaded()) {
        output = L"The archiver library " + name + L" could not be loaded.";
        return false;
    }
    auto runCommand = library.Ordinal<ArchiverCommandProc>(kOrdinalCommand);
    auto isRunning = library.Ordinal<ArchiverRunningProc>(kOrdinalRunning);
    if (runCommand == nullptr || isRunning == nullptr) {
        output = L"The archiver library " + name + L" lacks its entry points.";
        return false;
    }
    // A path the code page cannot hold would name another file.
    bool lossy = false;
    const std::string ansi = AnsiOf(command, lossy);
    if (lossy) {
        output = L"The archiver command holds characters the system code page cannot carry.";
        return false;
    }

    std::vector<char> buffer(kOutputBytes, '\0');
    const int result = runCommand(nullptr, ansi.c_str(), buffer.data(), kOutputBytes);
    const DWORD start = ::GetTickCount();
    bool finished = true;
    while (isRunning() != FALSE) {
        // Unsigned subtraction survives the tick counter's wrap: start 0xFFFFFFF0 and now
        // 0x00000010 give 32 ms. A limit of 0 gives up on the first pass that finds an operation
        // running.
        if (::GetTickCount() - start >= g_waitLimitMs.load()) {
            finished = false;
            break;
        }
        ::Sleep(kPollMs);
    }
    // The string below is read up to a zero byte; this one ends it inside the buffer even when all
    // 144000 bytes were filled.
    buffer.back() = '\0';
    output = kx::MultiByteToWide(std::string(buffer.data()), CP_ACP);
    if (!finished) {
        // The operation may still use the library and the buffer it was given.
        library.Keep();
        std::lock_guard<std::mutex> hold(g_settingsLock);
        // Moving hands over the heap block itself, so the address the archiver holds stays valid,
        // also when the outer vector grows. Nothing takes entries out again.
        g_abandonedBuffers.push_back(std::move(buffer));
        output += L"\nThe archiver did not finish in time.";
        return false;
    }
    return result == 0;
}

bool CArchiveEx::Add(const std::wstring& sourceFolder, std::wstring& archiveFolder,
                     const std::wstring& archiveName, const std::wstring& extension, int format) {
    // The archiver's text is dropped here; the caller learns only success or failure.
    std::wstring output;
    return Add(sourceFolder, archiveFolder, archiveName, extension, format, output);
}

bool CArchiveEx::Add(const std::wstring& sourceFolder, std::wstring& archiveFolder,
                     const std::wstring& archiveName, const std::wstring& extension, int format,
                     std::wstring& output) {
    output.clear();
    std::wstring command;
    // On failure Run is not reached, so the library is not even loaded.
    if (!kx::MakeArchiveAddCommand(sourceFolder, archiveFolder, archiveName, extension, format, command)) {
        output = L"The archive folder, name or source folder cannot be used.";
        return false;
    }
    return Run(command, output);
}
