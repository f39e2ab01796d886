/*
 * Drives a real dialog made from the test template, both modal and modeless, and a subclass that
 * filters one of its edit controls. The dialog fills its controls on start, copies them into plain
 * members when OK is pressed, and the tests read those members after the window is gone. In the
 * modal test a second thread plays the user, because RunModal holds the test's own thread until
 * the dialog ends. A watchdog timer ends a dialog that nobody closes, so a failure shows up as a
 * wrong result instead of a hang.
 */
#include "platform/win/Dialog.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <stdexcept>
#include <string>
#include <thread>

#include "TestDialogs.h"
#include "platform/win/MessageLoop.h"
#include "tests/common/WaitFor.h"

namespace {

constexpr UINT_PTR kWatchdogTimer = 2;  // ends a dialog that was never closed instead of hanging
constexpr UINT kWatchdogMs = 20000;

class FormDialog : public kx::CDialogObject {
public:
    FormDialog() : CDialogObject(IDD_TEST_FORM) {}

    // Tells the user's thread that the dialog is ready; atomic because two threads use it. It
    // keeps the old handle after the dialog has closed.
    std::atomic<HWND> shown{nullptr};
    bool throwOnInit = false;
    bool destroyed = false;
    // Read back when OK is pressed.
    std::wstring name;
    int count = 0;
    bool countValid = false;
    bool enabled = false;
    int unit = -1;
    std::wstring unitText;

protected:
    bool OnInitDialog() override {
        // Thrown before any control is filled and before the watchdog starts, so the set-up fails
        // as a whole.
        if (throwOnInit) throw std::runtime_error("no units");
        SetItemText(IDC_NAME, L"first");
        SetItemInt(IDC_COUNT, -12);
        CheckItem(IDC_ENABLED, false);
        for (const wchar_t* u : {L"mV", L"V", L"\u00B0C"}) AddComboItem(IDC_UNIT, u);
        SetComboSelection(IDC_UNIT, 0);
        ::SetTimer(GetHandle(), kWatchdogTimer, kWatchdogMs, nullptr);
        // Set last, so whoever sees a handle here finds the controls already filled.
        shown = GetHandle();
        return true;
    }

    bool OnCommand(int id, int notifyCode) override {
        if (id == IDOK) {
            // The values are copied before the base class handles OK, because once the dialog ends
            // there are no controls left to read.
            name = GetItemText(IDC_NAME);
            count = GetItemInt(IDC_COUNT, &countValid);
            enabled = IsItemChecked(IDC_ENABLED);
            unit = GetComboSelection(IDC_UNIT);
            unitText = GetComboItemText(IDC_UNIT, unit);
        }
        return CDialogObject::OnCommand(id, notifyCode);
    }

    bool OnMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR& result) override {
        if (message != WM_TIMER || wParam != kWatchdogTimer) return false;
        // Differs from IDOK and from the -1 of a failed set-up, so a dialog ended by the watchdog
        // cannot pass for either.
        End(-2);
        result = 0;
        return true;
    }

    void OnDestroyed() override { destroyed = true; }
};

// Swallows digits typed into an edit control and counts text replacements.
class DigitFilter : public kx::CControlSubclass {
public:
    int setTexts = 0;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Returning without DefaultProc means that the edit control does not see the digit.
        if (message == WM_CHAR && wParam >= L'0' && wParam <= L'9') return 0;
        if (message == WM_CHAR && wParam == L'!') throw std::runtime_error("bang");
        if (message == WM_SETTEXT) ++setTexts;
        return DefaultProc(message, wParam, lParam);
    }
};

// Gives at most 255 characters. For a window of another thread in the same process the call sends
// a message and waits until that thread answers, so the dialog's thread must be handling messages.
std::wstring TextOf(HWND hwnd) {
    wchar_t buffer[256] = {};
    ::GetWindowTextW(hwnd, buffer, 256);
    return buffer;
}

}  // namespace

// A user, played by another thread, changes every control and presses OK.
TEST(DialogObject, ModalDialogIsFilledReadBackAndEnded) {
    FormDialog dialog;
    std::wstring initialName;
    std::thread user([&] {
        // If the dialog does not show up in time the thread just ends, and the watchdog closes a
        // dialog that comes later.
        if (!kx::test::WaitFor([&] { return dialog.shown.load() != nullptr; })) return;
        const HWND hwnd = dialog.shown.load();
        initialName = TextOf(::GetDlgItem(hwnd, IDC_NAME));
        ::SetDlgItemTextW(hwnd, IDC_NAME, L"Kanal \u6E29");
        ::SetDlgItemTextW(hwnd, IDC_COUNT, L"250");
        ::SendDlgItemMessageW(hwnd, IDC_ENABLED, BM_SETCHECK, BST_CHECKED, 0);
        ::SendDlgItemMessageW(hwnd, IDC_UNIT, CB_SETCURSEL, 2, 0);
        ::SendMessageW(hwnd,
                       WM_COMMAND,
                       MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(hwnd, IDOK)));
    });
    // The calls the user's thread sends are handled inside this one, on the thread that made the
    // dialog.
    const INT_PTR result = dialog.RunModal(nullptr);
    // Must come before the checks: initialName is a plain string written by the other thread.
    user.join();

    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(initialName, L"first");
    EXPECT_EQ(dialog.name, L"Kanal \u6E29");
    EXPECT_TRUE(dialog.countValid);
    EXPECT_EQ(dialog.count, 250);
    EXPECT_TRUE(dialog.enabled);
    EXPECT_EQ(dialog.unit, 2);
    EXPECT_EQ(dialog.unitText, L"\u00B0C");
    EXPECT_TRUE(dialog.destroyed);
    EXPECT_EQ(dialog.GetHandle(), nullptr);
    EXPECT_EQ(dialog.GetCallbackFailure(), nullptr);
}

// The exception does not come out of RunModal; it is kept for the caller to fetch, and no window
// is left behind.
TEST(DialogObject, ModalDialogWhoseSetUpThrowsEndsWithMinusOne) {
    FormDialog dialog;
    dialog.throwOnInit = true;
    EXPECT_EQ(dialog.RunModal(nullptr), -1);
    EXPECT_NE(dialog.GetCallbackFailure(), nullptr);
    EXPECT_EQ(dialog.GetHandle(), nullptr);
}

TEST(DialogObject, ModelessDialogControlsAndKeyboardThroughTheLoop) {
    FormDialog dialog;
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    const HWND hwnd = dialog.GetHandle();
    ASSERT_NE(hwnd, nullptr);
    // One window per object: a second create is refused while the first is open.
    EXPECT_FALSE(dialog.CreateModeless(nullptr));

    EXPECT_EQ(dialog.GetItemText(IDC_NAME), L"first");
    bool valid = false;
    EXPECT_EQ(dialog.GetItemInt(IDC_COUNT, &valid), -12);
    EXPECT_TRUE(valid);
    // Spaces around a number are accepted, those inside it are not. 2147483648 is one more than an
    // int holds, so it reads as 0 with valid false; the flag tells such a 0 from a real one.
    const struct {
        const wchar_t* text;
        int value;
        bool valid;
    } numbers[] = {{L" 42 ", 42, true},
                   {L"+7", 7, true},
                   {L"-2147483648", INT_MIN, true},
                   {L"2147483648", 0, false},
                   {L"12a", 0, false},
                   {L"1 2", 0, false},
                   {L"-", 0, false},
                   {L"", 0, false}};
    for (const auto& n : numbers) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(n.text)));
        EXPECT_TRUE(dialog.SetItemText(IDC_COUNT, n.text));
        EXPECT_EQ(dialog.GetItemInt(IDC_COUNT, &valid), n.value);
        EXPECT_EQ(valid, n.valid);
    }
    EXPECT_FALSE(dialog.IsItemChecked(IDC_ENABLED));
    dialog.CheckItem(IDC_ENABLED, true);
    EXPECT_TRUE(dialog.IsItemChecked(IDC_ENABLED));

    EXPECT_EQ(dialog.GetComboCount(IDC_UNIT), 3);
    EXPECT_EQ(dialog.GetComboSelection(IDC_UNIT), 0);
    EXPECT_TRUE(dialog.SetComboSelection(IDC_UNIT, 1));
    EXPECT_EQ(dialog.GetComboItemText(IDC_UNIT, dialog.GetComboSelection(IDC_UNIT)), L"V");
    // The list has three items, so 7 is out of range: the selection is refused, and the text of
    // that item is empty.
    EXPECT_FALSE(dialog.SetComboSelection(IDC_UNIT, 7));
    EXPECT_EQ(dialog.GetComboItemText(IDC_UNIT, 7), L"");
    dialog.ClearCombo(IDC_UNIT);
    EXPECT_EQ(dialog.GetComboCount(IDC_UNIT), 0);
    EXPECT_EQ(dialog.GetComboSelection(IDC_UNIT), -1);

    // Escape in an edit control closes the dialog only through IsDialogMessage in our loop.
    ::PostMessageW(dialog.GetItem(IDC_NAME), WM_KEYDOWN, VK_ESCAPE, 0);
    // Escape was posted, not sent, because a sent message goes straight to the control's procedure
    // and passes by the loop. The dialog is destroyed within this call, so its handle is null
    // right after.
    EXPECT_TRUE(kx::PumpPendingMessages());
    EXPECT_EQ(dialog.GetHandle(), nullptr);
    EXPECT_TRUE(dialog.destroyed);
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST(ControlSubclass, FiltersAControlUntilDetachedOrDestroyed) {
    FormDialog dialog;
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    const HWND edit = dialog.GetItem(IDC_NAME);
    DigitFilter filter;
    ASSERT_TRUE(filter.Attach(edit));
    // An attached filter refuses a second control, even the same one.
    EXPECT_FALSE(filter.Attach(edit));

    dialog.SetItemText(IDC_NAME, L"");
    // Setting the item's text reaches the filter as one WM_SETTEXT. It also empties the field for
    // the typing below, of which only the 1 is swallowed.
    EXPECT_EQ(filter.setTexts, 1);
    for (wchar_t c : {L'a', L'1', L'b'}) ::SendMessageW(edit, WM_CHAR, c, 0);
    EXPECT_EQ(dialog.GetItemText(IDC_NAME), L"ab");

    // A throwing handler stops at the procedure; the control handles the key itself.
    ::SendMessageW(edit, WM_CHAR, L'!', 0);
    EXPECT_NE(filter.GetCallbackFailure(), nullptr);
    EXPECT_EQ(dialog.GetItemText(IDC_NAME), L"ab!");

    filter.Detach();
    ::SendMessageW(edit, WM_CHAR, L'2', 0);
    // With the filter gone the digit 2 reaches the edit control.
    EXPECT_EQ(dialog.GetItemText(IDC_NAME), L"ab!2");

    // Attached again so that the dialog is destroyed under a live filter, which must then let go
    // by itself.
    ASSERT_TRUE(filter.Attach(edit));
    dialog.End(IDCANCEL);
    EXPECT_FALSE(filter.IsAttached());
}
