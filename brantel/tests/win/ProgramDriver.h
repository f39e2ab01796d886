#pragma once
// Drives a program in another process through its windows, as a user would: the test starts it,
// finds its dialogs, sets control texts, clicks buttons (posted WM_COMMAND, so a button that opens
// a box never blocks the test) and reads the results back.
#include <windows.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/Handle.h"
#include "tests/common/WaitFor.h"

namespace kx::test {

// The shared bounded wait, with a longer limit: another program under Wine is slower to answer.
template <class Predicate>
bool WaitUntil(Predicate&& holds, std::chrono::milliseconds limit = std::chrono::milliseconds(30000)) {
    return WaitFor(std::forward<Predicate>(holds), limit);
}

class CProgramUnderTest {
public:
    CProgramUnderTest() = default;
    CProgramUnderTest(const CProgramUnderTest&) = delete;
    CProgramUnderTest& operator=(const CProgramUnderTest&) = delete;
    // Ends the program if a test left it running (its own child, by its process handle).
    ~CProgramUnderTest();

    // Starts `exe` in `folder`; the environment is the test's own.
    bool Start(const std::wstring& exe, const std::wstring& folder);
    DWORD ProcessId() const { return m_processId; }
    bool IsRunning() const;
    // Waits for the end; false when it did not end within the limit.
    bool WaitExit(DWORD limitMs, DWORD& exitCode);

    // Visible top-level dialogs of the program (class #32770).
    std::vector<HWND> Dialogs() const;
    // The first visible dialog with this caption, not one of `except`; null when none.
    HWND FindDialog(const std::wstring& caption, const std::vector<HWND>& except = {}) const;
    HWND WaitDialog(const std::wstring& caption, const std::vector<HWND>& except = {}) const;

private:
    CHandle m_process;
    DWORD m_processId = 0;
};

// Texts and states of controls in the other process (messages the system carries across).
std::wstring WindowText(HWND window);
std::wstring ItemText(HWND dialog, int id);
bool SetItemText(HWND dialog, int id, const std::wstring& text);
bool IsItemEnabled(HWND dialog, int id);
bool IsItemChecked(HWND dialog, int id);
int ComboSelection(HWND dialog, int id);
int ComboCount(HWND dialog, int id);
std::wstring ComboItemText(HWND dialog, int id, int index);
// The four fields of an IP-address control as "a.b.c.d" (blank fields empty).
std::wstring AddressText(HWND dialog, int id);
void SetAddress(HWND dialog, int id, int a, int b, int c, int d);

// A click as the button sends it.
void Click(HWND dialog, int id);
// A click the button carries out itself (a radio button checks itself, then notifies).
void Press(HWND dialog, int id);
// A combo selection and the notification a user's choice sends.
void Choose(HWND dialog, int id, int index);
// Closes a dialog or a box with a button id.
void Answer(HWND dialog, int buttonId);

// A message box of the program: caption, text (control 0xFFFF).
struct MessageBoxSeen {
    HWND window = nullptr;
    std::wstring text;
};
// Waits for a box with this caption that is none of `except`.
bool WaitMessageBox(const CProgramUnderTest& program, const std::wstring& caption,
                    const std::vector<HWND>& except, MessageBoxSeen& box);

}  // namespace kx::test
