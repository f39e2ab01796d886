#pragma once
// Message loops of a UI thread: the main loop, and pumping while a command waits.
#include <windows.h>

namespace kx {

// Runs until WM_QUIT and returns its exit code.
int RunMessageLoop();

// Dispatches the messages already waiting. False when WM_QUIT came: it is posted again
// so the outer loop ends too.
bool PumpPendingMessages();

enum class WaitResult { Signalled, TimedOut, Quit, Failed };
// Waits for `handle` up to timeoutMs (INFINITE allowed) while this thread's windows keep working.
WaitResult WaitPumpingMessages(HANDLE handle, DWORD timeoutMs);

// Modeless dialogs of this thread get keyboard navigation from the loops above
// (CDialogObject does this itself).
void AddModelessDialog(HWND dialog);
void RemoveModelessDialog(HWND dialog);

// The loops above turn the keys of `table` into commands of `frame` while the frame or one of its
// children has the keyboard (nullptr: none). The table stays the caller's.
void SetFrameAccelerators(HWND frame, HACCEL table);

}  // namespace kx
