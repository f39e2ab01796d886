#pragma once
// Starts the USB driver installer that matches the width of the running Windows and waits for it.
#include <windows.h>

namespace kx {

// What the system says about the WOW64 directory export.
struct Wow64Probe {
    bool exportFound = false;    // "GetSystemWow64DirectoryW" exists in kernel32.dll
    bool callSucceeded = false;  // a call with a 260-character buffer succeeded
    DWORD lastError = 0;         // its error when it failed
};

Wow64Probe ProbeWow64();
bool IsWindows64(const Wow64Probe& probe);
bool IsWindows64();

// "x64\dpinst.exe" or "x86\dpinst.exe", relative to the current folder.
const wchar_t* InstallerPath(bool windows64);

// Exit codes. The installer's own result is not examined.
enum ExitCode : int {
    kExitOk = 0,
    kExitNotStarted = 1,   // the installer could not be started
    kExitWaitFailed = 2,   // waiting for the installer failed
    kExitOutOfMemory = 3,  // the path buffer could not be allocated
};

// Shows the system's text for an error code; no box when the system has no text for it.
void ShowSystemError(const wchar_t* operation, DWORD code);

int RunSetup();

}  // namespace kx
