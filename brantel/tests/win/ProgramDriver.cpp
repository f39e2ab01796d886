/*
 * Starts a program, finds its visible dialogs by process id and works their controls with window
 * messages. Reads and settings go through Send, which waits for the reply up to a limit; clicks
 * and notifications are posted, so the call returns before the program has handled them. A test
 * therefore starts the program, waits for a dialog, acts on it, then waits again for the effect.
 * Passing the result of an earlier Dialogs call as the exceptions lets a wait accept just a window
 * that was not there before.
 */
#include "brantel/tests/win/ProgramDriver.h"

#include <commctrl.h>

#include <algorithm>

namespace kx::test {

namespace {

// Messages to another process's window: never wait for ever on a thread that is busy.
constexpr UINT kSendLimitMs = 20000;

// Yields the window's reply, or -1 when the send fails or times out. The readers below rely on
// that: text lengths are tested with n > 0, and a state must equal one exact value.
LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, kSendLimitMs, &result))
        return -1;
    return static_cast<LRESULT>(result);
}

struct DialogSearch {
    DWORD processId;
    std::vector<HWND>* found;
};

BOOL CALLBACK CollectDialog(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<DialogSearch*>(param);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    // TRUE means "go on to the next window"; FALSE would end the enumeration at the first foreign
    // or hidden one.
    if (owner != search->processId || !::IsWindowVisible(window)) return TRUE;
    wchar_t kind[32] = {};
    ::GetClassNameW(window, kind, 32);
    // Message boxes have this class too, so Dialogs returns them along with ordinary dialogs.
    if (std::wstring(kind) == L"#32770") search->found->push_back(window);
    return TRUE;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

}  // namespace

CProgramUnderTest::~CProgramUnderTest() {
    if (IsRunning()) {
        ::TerminateProcess(m_process, 99);
        // TerminateProcess only requests the end, so wait until the process is really gone.
        m_process.Wait(10000);
    }
}

bool CProgramUnderTest::Start(const std::wstring& exe, const std::wstring& folder) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // The quotes keep a path with spaces together as one argument. CreateProcessW may write to the
    // command line, hence a modifiable string.
    std::wstring commandLine = L"\"" + exe + L"\"";
    if (!::CreateProcessW(exe.c_str(),
                          commandLine.data(),
                          nullptr,
                          nullptr,
                          FALSE,
                          0,
                          nullptr,
                          folder.c_str(),
                          &startup,
                          &info))
        return false;
    ::CloseHandle(info.hThread);
    m_process.Attach(info.hProcess);
    m_processId = info.dwProcessId;
    return true;
}

bool CProgramUnderTest::IsRunning() const {
    // A zero wait just polls: a process handle is signalled once the process has ended, so a
    // timeout means it still runs.
    return m_process.IsValid() && m_process.Wait(0) == WAIT_TIMEOUT;
}

bool CProgramUnderTest::WaitExit(DWORD limitMs, DWORD& exitCode) {
    // On this path exitCode keeps the caller's value.
    if (m_process.Wait(limitMs) != WAIT_OBJECT_0) return false;
    ::GetExitCodeProcess(m_process, &exitCode);
    return true;
}

std::vector<HWND> CProgramUnderTest::Dialogs() const {
    std::vector<HWND> found;
    DialogSearch search{m_processId, &found};
    ::EnumWindows(&CollectDialog, reinterpret_cast<LPARAM>(&search));
    return found;
}

HWND CProgramUnderTest::FindDialog(const std::wstring& caption, const std::vector<HWND>& except) const {
    for (HWND window : Dialogs()) {
        if (std::find(except.begin(), except.end(), window) != except.end()) continue;
        // An empty caption accepts the first dialog not excluded.
        if (caption.empty() || WindowText(window) == caption) return window;
    }
    return nullptr;
}

HWND CProgramUnderTest::WaitDialog(const std::wstring& caption, const std::vector<HWND>& except) const {
    HWND window = nullptr;
    // Each poll overwrites window, so a failed one leaves null.
    WaitUntil([&] { return (window = FindDialog(caption, except)) != nullptr; });
    return window;
}

std::wstring WindowText(HWND window) {
    wchar_t text[4096] = {};
    // The size counts characters with the final null, so at most 4095 come back; longer text is
    // cut.
    const LRESULT n = Send(window, WM_GETTEXT, sizeof text / sizeof text[0], reinterpret_cast<LPARAM>(text));
    return n > 0 ? std::wstring(text, static_cast<std::size_t>(n)) : std::wstring();
}

std::wstring ItemText(HWND dialog, int id) {
    const HWND item = ::GetDlgItem(dialog, id);
    return item ? WindowText(item) : std::wstring();
}

bool SetItemText(HWND dialog, int id, const std::wstring& text) {
    const HWND item = ::GetDlgItem(dialog, id);
    return item && Send(item, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) == TRUE;
}

bool IsItemEnabled(HWND dialog, int id) {
    const HWND item = ::GetDlgItem(dialog, id);
    return item && ::IsWindowEnabled(item);
}

bool IsItemChecked(HWND dialog, int id) {
    const HWND item = ::GetDlgItem(dialog, id);
    return item && Send(item, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

int ComboSelection(HWND dialog, int id) {
    // CB_ERR is also -1, so "nothing selected" and a failed send look the same.
    return static_cast<int>(Send(::GetDlgItem(dialog, id), CB_GETCURSEL, 0, 0));
}

int ComboCount(HWND dialog, int id) {
    return static_cast<int>(Send(::GetDlgItem(dialog, id), CB_GETCOUNT, 0, 0));
}

std::wstring ComboItemText(HWND dialog, int id, int index) {
    wchar_t text[1024] = {};
    const LRESULT n = Send(
        ::GetDlgItem(dialog, id), CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return n > 0 ? std::wstring(text, static_cast<std::size_t>(n)) : std::wstring();
}

std::wstring AddressText(HWND dialog, int id) {
    // The control is four edit fields, left to right.
    std::vector<HWND> children;
    ::EnumChildWindows(::GetDlgItem(dialog, id), &CollectChild, reinterpret_cast<LPARAM>(&children));
    // Enumeration order need not follow the layout, so sort by left edge.
    std::sort(children.begin(), children.end(), [](HWND a, HWND b) {
        RECT ra{}, rb{};
        ::GetWindowRect(a, &ra);
        ::GetWindowRect(b, &rb);
        return ra.left < rb.left;
    });
    std::wstring text;
    // Fields 10, 0, blank and 1 give "10.0..1".
    for (std::size_t i = 0; i < children.size(); ++i) text += (i ? L"." : L"") + WindowText(children[i]);
    return text;
}

void SetAddress(HWND dialog, int id, int a, int b, int c, int d) {
    // The first number goes in the highest byte: 192, 168, 0, 1 becomes 0xC0A80001.
    Send(::GetDlgItem(dialog, id), IPM_SETADDRESS, 0, MAKEIPADDRESS(a, b, c, d));
}

void Click(HWND dialog, int id) {
    ::PostMessageW(
        dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

void Press(HWND dialog, int id) {
    ::PostMessageW(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

void Choose(HWND dialog, int id, int index) {
    const HWND combo = ::GetDlgItem(dialog, id);
    // CB_SETCURSEL sends no CBN_SELCHANGE itself, so it is posted afterwards; in this order the
    // handler already reads the new selection.
    Send(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

void Answer(HWND dialog, int buttonId) {
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), 0);
}

bool WaitMessageBox(const CProgramUnderTest& program, const std::wstring& caption,
                    const std::vector<HWND>& except, MessageBoxSeen& box) {
    return WaitUntil([&] {
        for (HWND window : program.Dialogs()) {
            if (std::find(except.begin(), except.end(), window) != except.end()) continue;
            // The text control tells a message box from a dialog with the same caption. Here an
            // empty caption is no wildcard, and box is filled only on a match.
            if (WindowText(window) != caption || !::GetDlgItem(window, 0xFFFF)) continue;
            box.window = window;
            box.text = ItemText(window, 0xFFFF);
            return true;
        }
        return false;
    });
}

}  // namespace kx::test
