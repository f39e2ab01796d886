/*
 * Runs the toolkit's controls as real windows: four of them attached to a test dialog, and the
 * debug monitor opened through the hub. Input goes in as window messages sent with SendMessage,
 * which returns after the control has handled them, so no message loop is needed. Results are read
 * back from window text, list rows or the pixels of a memory surface. The decimal mark and the
 * debug level live in the shared hub, so tests set them there before using the control.
 */
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include "platform/win/Dialog.h"
#include "uikit/tests/win/ControlsTest.h"
#include "uikit/tests/win/GdiFixture.h"
#include "uikit/win/DebugEx.h"
#include "uikit/win/DialogControls.h"
#include "uikit/win/UiKitResources.h"

namespace {

using kx::test::ColourDistance;
using kx::test::GdiFixture;

// Holds the control objects as members, so they live as long as the dialog object they are
// attached through.
class ControlsDialog : public kx::CDialogObject {
public:
    ControlsDialog() : kx::CDialogObject(IDD_CONTROLS_TEST) {}
    CNumEdit num;
    CComboBoxColor combo;
    CInfoProgressBar progress;
    CListCtrlEx list;

protected:
    // The child windows exist only once the dialog is being initialised, so the objects are
    // attached here. The ids must match the dialog resource.
    bool OnInitDialog() override {
        num.Attach(GetItem(IDC_TEST_NUM));
        combo.Attach(GetItem(IDC_TEST_COMBO));
        progress.Attach(GetItem(IDC_TEST_PROGRESS));
        list.Attach(GetItem(IDC_TEST_LIST));
        return true;
    }
};

// The members are destroyed in reverse order: the dialog goes before the fixture that owns its
// graphics.
struct ControlsFixture : ::testing::Test {
    GdiFixture fx;
    ControlsDialog dialog;
    void SetUp() override {
        // The progress bar and list view classes must be registered first, or a dialog that uses
        // them cannot be created.
        INITCOMMONCONTROLSEX init{sizeof init, ICC_PROGRESS_CLASS | ICC_LISTVIEW_CLASSES};
        ::InitCommonControlsEx(&init);
        // The edit reads the decimal mark through the hub, so it gets the hub before any key can
        // arrive.
        dialog.num.SetDataHub(&fx.Hub());
        ASSERT_TRUE(dialog.CreateModeless(nullptr));
    }
    void TearDown() override { dialog.End(0); }
    std::wstring Text(int id) { return dialog.GetItemText(id); }
    void Type(wchar_t c) { ::SendMessageW(dialog.GetItem(IDC_TEST_NUM), WM_CHAR, c, 1); }
};

TEST_F(ControlsFixture, NumericEditTakesDigitsSignsAndOneMark) {
    dialog.SetItemText(IDC_TEST_NUM, L"12");
    // A sign goes to the front whatever was typed before and replaces the sign that is there.
    // Typing the same sign twice keeps it and does not toggle it.
    Type(L'-');
    EXPECT_EQ(Text(IDC_TEST_NUM), L"-12");
    Type(L'+');
    EXPECT_EQ(Text(IDC_TEST_NUM), L"+12");
    Type(L'-');
    Type(L'-');
    EXPECT_EQ(Text(IDC_TEST_NUM), L"-12");
    ::SendMessageW(dialog.GetItem(IDC_TEST_NUM), EM_SETSEL, 3, 3);
    // The caret stands behind the three characters of -12, so the mark and the digit are appended.
    Type(L'.');
    Type(L'5');
    Type(L'.');  // a second mark is refused
    Type(L'x');
    Type(22);  // pasting through the character path is refused
    EXPECT_EQ(Text(IDC_TEST_NUM), L"-12.5");
    // A value of 2 makes the comma the decimal mark. It applies from the next key on, without
    // telling the control: the point is now refused, the first comma taken and the second refused.
    fx.Hub().GetIniFile()->DecimalMark = 2;
    dialog.SetItemText(IDC_TEST_NUM, L"1");
    ::SendMessageW(dialog.GetItem(IDC_TEST_NUM), EM_SETSEL, 1, 1);
    Type(L'.');
    Type(L',');
    Type(L',');
    EXPECT_EQ(Text(IDC_TEST_NUM), L"1,");
}

TEST_F(ControlsFixture, ProgressBarFillsAndWritesOverTheFill) {
    const HWND bar = dialog.GetItem(IDC_TEST_PROGRESS);
    ::SendMessageW(bar, PBM_SETRANGE32, 0, 100);
    ::SendMessageW(bar, PBM_SETPOS, 50, 0);
    ::SetWindowTextW(bar, L"");
    // The order is text on the bar, text beside it, then the bar itself; 0x0000FF is red, as
    // colours are in GDI's blue-green-red order.
    dialog.progress.SetColors(0xFFFFFF, 0x000000, 0x0000FF);
    RECT client{};
    ::GetClientRect(bar, &client);
    CBitmapDrawEx memory;
    ASSERT_TRUE(memory.Create(32, fx.Main().GetDc(), client.right, client.bottom, L"bar", 0));
    // Green marks whatever DrawBar leaves untouched.
    memory.FillRect(0x00FF00, 0, 0, 0, 0);
    dialog.progress.DrawBar(memory.GetDc());
    // One pixel on each side is border. With a client width of 102, inner is 100 and half is 51:
    // columns 1 to 50 are filled and 51 is the first one beside the fill.
    const int inner = client.right - 2;
    const int half = 1 + inner / 2;
    EXPECT_EQ(memory.GetPixel(1, client.bottom / 2), 0x0000FF);
    EXPECT_EQ(memory.GetPixel(half - 1, client.bottom / 2), 0x0000FF);
    // The part beside the fill is not painted at all, so the green stays.
    EXPECT_EQ(memory.GetPixel(half, client.bottom / 2), 0x00FF00);
    // Gradient bands around the bar colour; a band of 0 does not hang.
    dialog.progress.SetGradientStep(16);
    dialog.progress.SetGradientBand(0);
    memory.FillRect(0x00FF00, 0, 0, 0, 0);
    dialog.progress.DrawBar(memory.GetDc());
    // The gradient runs from top to bottom, so the first and last inner rows differ.
    EXPECT_NE(memory.GetPixel(1, 1), memory.GetPixel(1, client.bottom - 2));
    // The text: on-bar colour over the fill, off-bar colour beside it.
    dialog.progress.SetGradientStep(0);
    ::SetWindowTextW(bar, L"HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH");
    // The text is long enough to cross the edge of the fill, so both colours must appear in one
    // drawing.
    memory.FillRect(0x00FF00, 0, 0, 0, 0);
    dialog.progress.DrawBar(memory.GetDc());
    int whiteLeft = 0;
    int blackRight = 0;
    for (int y = 1; y < client.bottom - 1; ++y) {
        for (int x = 1; x < inner; ++x) {
            const int64_t p = memory.GetPixel(x, y);
            // A distance below 40 accepts pixels softened by font smoothing.
            if (x < half && ColourDistance(p, 0xFFFFFF) < 40) ++whiteLeft;
            if (x >= half && ColourDistance(p, 0) < 40) ++blackRight;
            // White text beyond the edge would mean that the on-bar drawing was not clipped to the
            // fill.
            EXPECT_FALSE(x >= half && ColourDistance(p, 0xFFFFFF) < 40) << x << "," << y;
        }
    }
    // Only a lower bound, as the exact count depends on the font.
    EXPECT_GT(whiteLeft, 10);
    EXPECT_GT(blackRight, 10);
}

TEST_F(ControlsFixture, ComboPaintsTheSelectedItem) {
    CBitmapDrawEx memory;
    ASSERT_TRUE(memory.Create(32, fx.Main().GetDc(), 50, 20, L"item", 0));
    memory.FillRect(0, 0, 0, 0, 0);
    // The handler is called directly with a hand-made record, so the memory surface takes the
    // place of the combo box's own DC.
    DRAWITEMSTRUCT item{};
    item.hDC = memory.GetDc();
    item.rcItem = {0, 0, 50, 20};
    item.itemAction = ODA_SELECT;
    item.itemState = 0;
    dialog.combo.OnDrawItem(item);
    EXPECT_EQ(memory.GetPixel(10, 10), 0);  // not selected: nothing drawn
    item.itemState = ODS_SELECTED;
    dialog.combo.OnDrawItem(item);
    EXPECT_EQ(memory.GetPixel(10, 10), static_cast<int64_t>(::GetSysColor(COLOR_HIGHLIGHT)));
    // The text colour is still selected in the DC after the call, which is why it can be read
    // here.
    EXPECT_EQ(::GetTextColor(memory.GetDc()), ::GetSysColor(COLOR_HIGHLIGHTTEXT));
}

TEST_F(ControlsFixture, ListColumnWidthsStay) {
    // A header sends its notifications to its parent, the list, so the test sends them there
    // itself. A result of 1 stops the tracking or the automatic sizing of columns 2 and 0.
    NMHEADERW header{};
    header.hdr.hwndFrom = nullptr;
    header.hdr.code = HDN_BEGINTRACKW;
    header.iItem = 2;
    const HWND list = dialog.GetItem(IDC_TEST_LIST);
    EXPECT_EQ(::SendMessageW(list, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header)), 1);
    header.hdr.code = HDN_DIVIDERDBLCLICKW;
    header.iItem = 0;
    EXPECT_EQ(::SendMessageW(list, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header)), 1);
    // The 5 is a marker: for column 1 the handler must return false and leave the result as it
    // was.
    LRESULT result = 5;
    header.hdr.code = HDN_BEGINTRACKW;
    header.iItem = 1;
    EXPECT_FALSE(dialog.list.OnNotify(0, reinterpret_cast<LPARAM>(&header), &result));
    EXPECT_EQ(result, 5);
}

int LogRows(CDebugEx& monitor) {
    return static_cast<int>(
        ::SendDlgItemMessageW(monitor.GetHandle(), IDC_DEBUG_LOG, LVM_GETITEMCOUNT, 0, 0));
}

// The row travels in the message parameter and only the column in the record. Text beyond 255
// characters would be cut.
std::wstring LogCell(CDebugEx& monitor, int row, int column) {
    wchar_t buffer[256] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = 256;
    ::SendDlgItemMessageW(monitor.GetHandle(),
                          IDC_DEBUG_LOG,
                          LVM_GETITEMTEXTW,
                          static_cast<WPARAM>(row),
                          reinterpret_cast<LPARAM>(&item));
    return buffer;
}

TEST(DebugMonitor, FiltersNumbersAndKeepsItsLevel) {
    GdiFixture fx;
    INITCOMMONCONTROLSEX init{sizeof init, ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&init);
    CDataEx& hub = fx.Hub();
    // The monitor takes its starting level from the hub, so this comes before the toggle that
    // creates it.
    hub.m_nDebugLevel = 1;
    kx::ToggleDebugMonitor(hub, nullptr);
    auto* monitor = dynamic_cast<CDebugEx*>(hub.GetDebugMonitor());
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(::SendDlgItemMessageW(monitor->GetHandle(), IDC_DEBUG_VALUES, LVM_GETITEMCOUNT, 0, 0), 17);
    EXPECT_EQ(monitor->GetComboSelection(IDC_DEBUG_LEVEL), 1);  // "DEBUG" after start
    // Level 1 lets through messages of level 1 and above: 0 is dropped, 3 and 1 stay.
    hub.DebugLog(0, L"dropped");
    hub.DebugLog(3, L"first");
    hub.DebugLog(1, L"second");
    ASSERT_EQ(LogRows(*monitor), 2);
    EXPECT_EQ(LogCell(*monitor, 0, 2), L"second");  // the newest on top
    // Numbers start at 0, so the second kept message has 1; the dropped one used up no number.
    // Column 0 is the number, 1 the level name and 2 the text.
    EXPECT_EQ(LogCell(*monitor, 0, 0), L"1");
    EXPECT_EQ(LogCell(*monitor, 1, 1), L"WRNING");
    ::SendMessageW(monitor->GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_DEBUG_CLEAR, BN_CLICKED), 0);
    EXPECT_EQ(LogRows(*monitor), 0);
    hub.DebugLog(2, L"after clear");
    // Clearing also restarts the numbering.
    EXPECT_EQ(LogCell(*monitor, 0, 0), L"0");
    // Selecting an entry from code raises no CBN_SELCHANGE in Windows, so the test sends the
    // notification itself.
    monitor->SetComboSelection(IDC_DEBUG_LEVEL, 4);
    ::SendMessageW(monitor->GetHandle(),
                   WM_COMMAND,
                   MAKEWPARAM(IDC_DEBUG_LEVEL, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(monitor->GetItem(IDC_DEBUG_LEVEL)));
    EXPECT_EQ(monitor->GetLevel(), 4);
    ::SendMessageW(monitor->GetHandle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_FALSE(::IsWindowVisible(monitor->GetHandle()));
    // Level 5 would pass the filter of 4. It is dropped because OK hid the window and stopped the
    // logging, so the one row from before remains.
    hub.DebugLog(5, L"logging is off");
    EXPECT_EQ(LogRows(*monitor), 1);
    kx::ToggleDebugMonitor(hub, nullptr);  // destroys it and keeps "ERROR"
    EXPECT_EQ(hub.GetDebugMonitor(), nullptr);
    EXPECT_EQ(hub.m_nDebugLevel, 4);
    kx::ToggleDebugMonitor(hub, nullptr);
    // The old pointer is dead after the toggle; the new monitor must be fetched from the hub.
    monitor = dynamic_cast<CDebugEx*>(hub.GetDebugMonitor());
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(monitor->GetComboSelection(IDC_DEBUG_LEVEL), 4);
    // The hub outlives this test, so the monitor is closed before the end.
    kx::ToggleDebugMonitor(hub, nullptr);
}

}  // namespace
