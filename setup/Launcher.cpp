/*
 * Chooses between two installer paths by probing kernel32.dll, runs the chosen program and blocks
 * until it ends. The probe only collects facts and a separate function judges them, so the
 * decision can be checked with made-up probes. RunSetup ties the steps together, reports failures
 * in message boxes and turns them into exit codes.
 */
#include "setup/Launcher.h"

#include <cwchar>

namespace kx {

namespace {

constexpr DWORD kErrorCallNotImplemented = 120;

void ShowError(const wchar_t* text) {
    ::MessageBoxW(nullptr, text, L"ERROR", MB_OK | MB_ICONERROR);
}

}  // namespace

Wow64Probe ProbeWow64() {
    Wow64Probe probe;
    HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    if (kernel == nullptr) return probe;
    using Fn = UINT(WINAPI*)(LPWSTR, UINT);
    // Looked up at run time: a direct import would keep the program from loading where
    // kernel32.dll lacks the export.
    auto fn =
        reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(kernel, "GetSystemWow64DirectoryW")));
    if (fn == nullptr) return probe;
    probe.exportFound = true;
    wchar_t buffer[MAX_PATH] = {};
    probe.callSucceeded = fn(buffer, MAX_PATH) != 0;
    // Read straight after the call, before another call can change it, and only on failure, since
    // success need not reset the thread's last error.
    probe.lastError = probe.callSucceeded ? 0 : ::GetLastError();
    return probe;
}

bool IsWindows64(const Wow64Probe& probe) {
    if (!probe.exportFound) return false;
    // The export can exist on 32-bit Windows too, but there it fails with code 120. Another error,
    // such as 5, still counts as 64-bit.
    return probe.callSucceeded || probe.lastError != kErrorCallNotImplemented;
}

bool IsWindows64() {
    return IsWindows64(ProbeWow64());
}

const wchar_t* InstallerPath(bool windows64) {
    return windows64 ? L"x64\\dpinst.exe" : L"x86\\dpinst.exe";
}

void ShowSystemError(const wchar_t* operation, DWORD code) {
    wchar_t* systemText = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in systemText,
    // hence the cast; LocalFree has to release it.
    const DWORD n = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr,
        code,
        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
        reinterpret_cast<wchar_t*>(&systemText),
        0,
        nullptr);
    if (n == 0 || systemText == nullptr) return;
    wchar_t message[512];
    std::swprintf(
        message, 512, L"ERROR: %ls: 0x%X: %ls\n", operation, static_cast<unsigned>(code), systemText);
    // Ends the string even when a long system text fills the buffer.
    message[511] = L'\0';
    ::LocalFree(systemText);
    ShowError(message);
}

int RunSetup() {
    const wchar_t* path = InstallerPath(IsWindows64());
    // CreateProcessW may write into its command line, so it gets a heap copy of its own.
    const std::size_t length = std::wcslen(path) + 1;
    HANDLE heap = ::GetProcessHeap();
    auto* commandLine = static_cast<wchar_t*>(::HeapAlloc(heap, HEAP_ZERO_MEMORY, length * sizeof(wchar_t)));
    if (commandLine == nullptr) {
        ShowError(L"Out of memory.");
        return kExitOutOfMemory;
    }
    std::wcsncpy(commandLine, path, length - 1);
    commandLine[length - 1] = L'\0';

    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    int result = kExitOk;
    if (::CreateProcessW(
            nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        // A failed wait does not end the installer; it changes only the exit code, and both
        // handles are closed either way.
        if (::WaitForSingleObject(process.hProcess, INFINITE) == WAIT_FAILED) {
            ShowSystemError(L"WaitForSingleObject()", ::GetLastError());
            result = kExitWaitFailed;
        }
        ::CloseHandle(process.hProcess);
        ::CloseHandle(process.hThread);
    } else {
        ShowSystemError(L"CreateProcess()", ::GetLastError());
        ShowError(L"No process created");
        result = kExitNotStarted;
    }
    ::HeapFree(heap, 0, commandLine);
    return result;
}

}  // namespace kx
