#include "platform/win/MessageLoop.h"

#include <algorithm>
#include <vector>

namespace kx {
namespace {

// The thread's modeless dialogs; made at the first and deleted with the last. Not a thread_local
// vector: a thread's objects with destructors are not safe to end with the thread under mingw-w64
// (the thread's storage may be freed before the destructor runs).
thread_local std::vector<HWND>* t_modelessDialogs = nullptr;
thread_local HWND t_acceleratorFrame = nullptr;
thread_local HACCEL t_accelerators = nullptr;

// A key to the frame or its children, not one typed into a dialog of its own.
bool TranslateFrameKey(MSG& msg) {
    if (t_accelerators == nullptr || msg.hwnd == nullptr) return false;
    if (msg.hwnd != t_acceleratorFrame && !::IsChild(t_acceleratorFrame, msg.hwnd)) return false;
    return ::TranslateAcceleratorW(t_acceleratorFrame, t_accelerators, &msg) != 0;
}

void Deliver(MSG& msg) {
    if (TranslateFrameKey(msg)) return;
    // By index: a dialog may close, and leave the list, while it handles the message.
    for (std::size_t i = 0; t_modelessDialogs && i < t_modelessDialogs->size(); ++i) {
        if (::IsDialogMessageW((*t_modelessDialogs)[i], &msg)) return;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
}

}  // namespace

void AddModelessDialog(HWND dialog) {
    if (!t_modelessDialogs) t_modelessDialogs = new std::vector<HWND>;
    std::vector<HWND>& list = *t_modelessDialogs;
    if (std::find(list.begin(), list.end(), dialog) == list.end()) list.push_back(dialog);
}

void RemoveModelessDialog(HWND dialog) {
    if (!t_modelessDialogs) return;
    std::erase(*t_modelessDialogs, dialog);
    if (t_modelessDialogs->empty()) {
        delete t_modelessDialogs;
        t_modelessDialogs = nullptr;
    }
}

void SetFrameAccelerators(HWND frame, HACCEL table) {
    t_acceleratorFrame = table != nullptr ? frame : nullptr;
    t_accelerators = frame != nullptr ? table : nullptr;
}

int RunMessageLoop() {
    MSG msg;
    for (;;) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) return static_cast<int>(msg.wParam);
        if (got == -1) return -1;
        Deliver(msg);
    }
}

bool PumpPendingMessages() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        Deliver(msg);
    }
    return true;
}

WaitResult WaitPumpingMessages(HANDLE handle, DWORD timeoutMs) {
    const ULONGLONG start = ::GetTickCount64();
    for (;;) {
        DWORD left = INFINITE;
        if (timeoutMs != INFINITE) {
            const ULONGLONG spent = ::GetTickCount64() - start;
            left = spent >= timeoutMs ? 0 : static_cast<DWORD>(timeoutMs - spent);
        }
        const DWORD r = ::MsgWaitForMultipleObjectsEx(1, &handle, left, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (r == WAIT_OBJECT_0) return WaitResult::Signalled;
        if (r == WAIT_TIMEOUT) return WaitResult::TimedOut;
        if (r != WAIT_OBJECT_0 + 1) return WaitResult::Failed;
        if (!PumpPendingMessages()) return WaitResult::Quit;
        // Signalled while we pumped: report it before the deadline check.
        if (::WaitForSingleObject(handle, 0) == WAIT_OBJECT_0) return WaitResult::Signalled;
        if (left == 0) return WaitResult::TimedOut;
    }
}

}  // namespace kx
