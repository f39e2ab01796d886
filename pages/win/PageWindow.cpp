/*
 * Puts page objects on real Win32 dialogs. CWin32PageRunner makes a CPageDialog for a page, modal,
 * modeless or as a child of another page, and keeps it listed so that a page's window can be
 * looked up. The dialog turns window messages into page calls, and SyncWindowState then copies the
 * page's new state to the controls. During such a call m_inPage is set, so that commands, scrolls
 * and tab changes caused by the page itself are dropped. The drawing helpers supply the buttons
 * and pictures, and a separate progress dialog accompanies long work.
 */
#include "pages/win/PageWindow.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <utility>

#include "core/hub/DataEx.h"
#include "core/hub/win/FileDialogs.h"
#include "pages/AlarmLevelPage.h"
#include "pages/AmpPage.h"
#include "pages/BridgeBalancePage.h"
#include "pages/BridgeInputPage.h"
#include "pages/BridgeSettingsPage.h"
#include "pages/MainMenu.h"
#include "pages/MatrixButton.h"
#include "pages/ModuleWindow.h"
#include "pages/TrigLevelPage.h"
#include "pages/ids/AmpPageIds.h"
#include "pages/ids/BridgePageIds.h"
#include "pages/ids/MenuPageIds.h"
#include "pages/ids/TrigPageIds.h"
#include "platform/AppMessages.h"

namespace kx {

// ---------------------------------------------------------------- owner-drawn buttons

void CCButton::DrawItem(const DRAWITEMSTRUCT& item) const {
    // The whole button is painted on each request, in layers: face, text, raised edge, then the
    // focus or the disabled look over them.
    RECT rect = item.rcItem;
    CBrushOwner face(::CreateSolidBrush(m_crFace));
    ::FillRect(item.hDC, &rect, face);
    // GetWindowTextW cuts at 63 characters and the terminator, so a longer caption is shown
    // shortened.
    wchar_t text[64] = {};
    ::GetWindowTextW(item.hwndItem, text, 64);
    const COLORREF previous = ::SetTextColor(item.hDC, m_crText);
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::DrawTextW(item.hDC, text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SetTextColor(item.hDC, previous);
    ::DrawEdge(item.hDC, &rect, EDGE_RAISED, BF_RECT);
    // Focus is tested first: the sunken edge of a press appears on a focused button, the disabled
    // text colour on one without focus.
    if (item.itemState & ODS_FOCUS) {
        if (item.itemState & ODS_SELECTED) ::DrawEdge(item.hDC, &rect, EDGE_SUNKEN, BF_RECT);
        // DrawEdge without BF_ADJUST leaves rect as it was, so the inset counts from the outer
        // border: an 80 by 24 button gets a 72 by 16 focus frame.
        RECT inner = rect;
        ::InflateRect(&inner, -4, -4);
        ::DrawFocusRect(item.hDC, &inner);
    } else if (item.itemState & ODS_DISABLED) {
        ::SetTextColor(item.hDC, m_crDisabled);
        ::DrawTextW(item.hDC, text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        ::SetTextColor(item.hDC, previous);
    }
}

// Copies the bitmap unscaled from its top left corner, so the control should have the bitmap's
// size, which SetupBitmapButton gives it. With no bitmap the back colour fills the button. The
// caption goes over either one on a black ground.
void CCBitmapButton::DrawItem(const DRAWITEMSTRUCT& item) const {
    RECT rect = item.rcItem;
    if (m_bitmap) {
        HDC memory = ::CreateCompatibleDC(item.hDC);
        {
            // The inner block ends the selection before DeleteDC, so the bitmap is free again for
            // the next paint.
            CSelectScope select(memory, m_bitmap);
            ::BitBlt(item.hDC,
                     rect.left,
                     rect.top,
                     rect.right - rect.left,
                     rect.bottom - rect.top,
                     memory,
                     0,
                     0,
                     SRCCOPY);
        }
        ::DeleteDC(memory);
    } else {
        CBrushOwner back(::CreateSolidBrush(m_crBack));
        ::FillRect(item.hDC, &rect, back);
    }
    wchar_t text[64] = {};
    ::GetWindowTextW(item.hwndItem, text, 64);
    const COLORREF previous = ::SetTextColor(item.hDC, m_crText);
    ::SetBkMode(item.hDC, OPAQUE);
    ::SetBkColor(item.hDC, RGB(0, 0, 0));
    ::DrawTextW(item.hDC, text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The background mode is still opaque, so this second pass covers the first text completely
    // instead of mixing two colours at the letter edges.
    if ((item.itemState & ODS_DISABLED) && !(item.itemState & ODS_FOCUS)) {
        ::SetTextColor(item.hDC, m_crDisabled);
        ::DrawTextW(item.hDC, text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    ::SetTextColor(item.hDC, previous);
}

// Falls back to the system's hand when the program has no cursor 119. LoadCursorW hands out shared
// cursors, so calling it on each mouse move piles up nothing and nothing has to be destroyed.
bool CCBitmapButton::OnSetCursor() {
    HCURSOR cursor = ::LoadCursorW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(119));
    if (!cursor) cursor = ::LoadCursorW(nullptr, IDC_HAND);
    ::SetCursor(cursor);
    return true;
}

// Makes a template button owner-drawn and gives it the size of its picture. The bitmap is loaded
// even if the control does not exist and belongs to the caller, who must delete it; after a failed
// load it is null and the button keeps its size.
int SetupBitmapButton(HWND dialog, int controlId, int code, HBITMAP& bitmap) {
    HWND button = ::GetDlgItem(dialog, controlId);
    const int id = BitmapOfButtonCode(code);
    bitmap = static_cast<HBITMAP>(
        ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    if (!button) return 1;
    // The button type is one number in the low four bits, not a set of flags, so the old type is
    // cleared first. Or-ing alone could give another type: group box 7 with owner-draw 11 makes
    // 15.
    const LONG_PTR style = ::GetWindowLongPtrW(button, GWL_STYLE);
    ::SetWindowLongPtrW(button, GWL_STYLE, (style & ~static_cast<LONG_PTR>(BS_TYPEMASK)) | BS_OWNERDRAW);
    BITMAP size{};
    if (bitmap && ::GetObjectW(bitmap, sizeof size, &size))
        ::SetWindowPos(
            button, nullptr, 0, 0, size.bmWidth, size.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const BOOL painted = ::InvalidateRect(button, nullptr, TRUE) && ::UpdateWindow(button);
    // Picture 340 gives 0 and the others give 1 once painted; a failed repaint gives 0.
    return id == 340 && painted ? 0 : (painted ? 1 : 0);
}

// The offsets come from the two sizes alone and are added to the window's own corner. The window
// therefore ends up centred only when its corner starts on the corner of the other one, as
// ShowWaitWindow arranges.
void CenterOnWindow(HWND window, HWND other) {
    RECT own{}, target{};
    if (!::GetWindowRect(window, &own) || !::GetWindowRect(other, &target)) return;
    int dx = 0, dy = 0;
    CenterOffsets(own.right - own.left,
                  own.bottom - own.top,
                  target.right - target.left,
                  target.bottom - target.top,
                  dx,
                  dy);
    POINT at{own.left + dx, own.top + dy};
    // SetWindowPos expects a child's place in its parent's client coordinates, while the
    // rectangles are in screen coordinates. GetParent also returns the owner of a popup, which
    // stays in screen coordinates, hence the test for WS_CHILD.
    if (HWND parent = ::GetParent(window); parent && (::GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD))
        ::ScreenToClient(parent, &at);
    ::SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(window, nullptr, TRUE);
}

// Keeps the window's left edge and takes the reference's top. Both are screen values converted to
// the dialog's client area, so the window must be a direct child of the dialog.
void AlignTopWith(HWND dialog, HWND window, HWND reference) {
    RECT own{}, ref{};
    if (!::GetWindowRect(window, &own) || !::GetWindowRect(reference, &ref)) return;
    POINT left{own.left, ref.top};
    ::ScreenToClient(dialog, &left);
    ::SetWindowPos(window, nullptr, left.x, left.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---------------------------------------------------------------- the page pictures

namespace {

// The colour key of the pictures: SheetPictureAt fills the ground with it and PaintPagePictures
// leaves it out. A drawing must not use this colour for anything meant to be seen.
constexpr COLORREF kSheetClear = RGB(255, 0, 255);

// The right and bottom edges are exclusive, as in FillRect: x from 140 to 214 paints 74 columns.
void FillBox(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour) {
    CBrushOwner brush(::CreateSolidBrush(colour));
    RECT r{x0, y0, x1, y1};
    ::FillRect(dc, &r, brush.Get());
}

void Line(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour, int width) {
    CPenOwner pen(::CreatePen(PS_SOLID, width, colour));
    // Declared after the pen, so it is destroyed first and the pen is no longer selected when its
    // owner deletes it.
    CSelectScope select(dc, pen.Get());
    ::MoveToEx(dc, x0, y0, nullptr);
    ::LineTo(dc, x1, y1);
}

void Label(HDC dc, int x, int y, const wchar_t* text) {
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(20, 20, 20));
    // A stock font is not deleted, so it needs no owner.
    CSelectScope font(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    ::TextOutW(dc, x, y, text, static_cast<int>(::lstrlenW(text)));
}

// The amplifier's input with its BNC socket, shared by both connections.
void DrawAmplifier(HDC dc, const wchar_t* name) {
    FillBox(dc, 140, 40, 214, 136, RGB(190, 192, 198));
    // Painted over the top 12 rows of the body, so it must come after it.
    FillBox(dc, 140, 40, 214, 52, RGB(30, 160, 170));
    Label(dc, 146, 56, name);
    // Reaches 2 pixels into the body. Its middle, y 89, is where both connections end their cable
    // at x 128, so moving it means moving those lines too.
    FillBox(dc, 128, 82, 142, 96, RGB(150, 150, 156));  // the socket
    Label(dc, 146, 112, L"CH");
}

// A voltage output sensor (IEPE, or a voltage source) on a coaxial cable.
void DrawVoltageConnection(HDC dc, int, int) {
    ::Ellipse(dc, 12, 70, 52, 110);
    FillBox(dc, 22, 80, 42, 100, RGB(60, 110, 200));
    Label(dc, 10, 116, L"SENSOR");
    // Starts at the right edge of the sensor's ellipse, x 52.
    Line(dc, 52, 89, 128, 89, RGB(20, 20, 20), 3);
    Label(dc, 66, 70, L"BNC");
    DrawAmplifier(dc, L"IEPE / V");
}

// A charge output accelerometer on its low-noise cable to the charge input.
void DrawChargeConnection(HDC dc, int, int) {
    FillBox(dc, 14, 72, 50, 106, RGB(200, 120, 30));
    FillBox(dc, 20, 106, 44, 112, RGB(120, 120, 126));
    Label(dc, 10, 116, L"ACCEL.");
    Line(dc, 50, 89, 128, 89, RGB(20, 20, 20), 2);
    // The second line, 4 pixels lower, still meets the socket, which spans y 82 to 96.
    Line(dc, 50, 93, 128, 93, RGB(120, 120, 126), 1);
    Label(dc, 56, 70, L"LOW NOISE");
    DrawAmplifier(dc, L"CHARGE");
}

// A DIP switch of the bridge input page: a dark slot with its white lever up (ON) or down.
void DrawDipSwitch(HDC dc, int width, int height, bool on) {
    FillBox(dc, 2, 0, width - 2, height, RGB(40, 40, 48));
    // With a height of 32 the lever is 12 pixels high and lies at 3 to 15 when on, at 17 to 29
    // when off, so the two positions never overlap.
    const int lever = on ? 3 : height / 2 + 1;
    FillBox(dc, 4, lever, width - 4, lever + height / 2 - 4, RGB(250, 250, 250));
}
// These two fix the on argument, so that the picture table can hold plain function pointers of one
// signature.
void DrawDipSwitchOn(HDC dc, int width, int height) {
    DrawDipSwitch(dc, width, height, true);
}
void DrawDipSwitchOff(HDC dc, int width, int height) {
    DrawDipSwitch(dc, width, height, false);
}

// One entry of the picture table. The place is just the key a page asks with; the pixels come from
// the draw function, which gets the size.
struct SheetPicture {
    int x, y, width, height;
    void (*draw)(HDC dc, int width, int height);
};

// Where the pictures lie on the view's picture sheet.
constexpr SheetPicture kSheetPictures[] = {
    {736, 768, 224, 176, &DrawVoltageConnection},
    {960, 768, 224, 176, &DrawChargeConnection},
    {752, 256, 16, 32, &DrawDipSwitchOn},
    {768, 256, 16, 32, &DrawDipSwitchOff},
};

// The sheet's picture at a place, drawn on first use (UI thread only); null when none lies there.
HBITMAP SheetPictureAt(int x, int y) {
    // Keeps each drawn bitmap for the rest of the run. Callers borrow the handle and must not
    // delete it. A failed creation is not stored, so the next request tries again.
    static std::map<std::pair<int, int>, CGdiOwner<HBITMAP>> drawn;
    const auto found = drawn.find({x, y});
    if (found != drawn.end()) return found->second.Get();
    for (const SheetPicture& p : kSheetPictures) {
        // The place must match exactly: (752, 256) is the switch in its on position, (753, 256) is
        // nothing.
        if (p.x != x || p.y != y) continue;
        // The screen DC sets the colour format. A fresh memory DC holds a monochrome bitmap, and a
        // bitmap compatible with it would lose the colours.
        HDC screen = ::GetDC(nullptr);
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, p.width, p.height);
        ::ReleaseDC(nullptr, screen);
        if (!bitmap) return nullptr;
        HDC memory = ::CreateCompatibleDC(nullptr);
        {
            CSelectScope select(memory, bitmap);
            // A new bitmap's contents are undefined, so the ground is filled with the clear colour
            // before drawing.
            FillBox(memory, 0, 0, p.width, p.height, kSheetClear);
            p.draw(memory, p.width, p.height);
        }
        ::DeleteDC(memory);
        // Ownership passes to the map only now, when the drawing is finished and the bitmap is out
        // of the memory DC.
        return drawn.emplace(std::make_pair(x, y), CGdiOwner<HBITMAP>(bitmap)).first->second.Get();
    }
    return nullptr;
}

}  // namespace

// Places each picture and copies it without its clear colour; one that has no entry in the table
// is skipped.
void PaintPagePictures(HWND page, HDC dc, const std::vector<stPagePicture>& pictures) {
    RECT client{};
    ::GetClientRect(page, &client);
    HDC memory = ::CreateCompatibleDC(dc);
    for (const stPagePicture& p : pictures) {
        HBITMAP picture = SheetPictureAt(p.sheetX, p.sheetY);
        if (!picture) continue;
        // Without an anchor the offsets count from the middle of the client area's bottom edge. In
        // a client area of 400 by 300, offsets of -112 and -180 give the corner (88, 120).
        POINT at{client.right / 2 + p.offsetX, client.bottom + p.offsetY};
        // With an anchor they count from that control's top left corner, so the picture follows
        // the control when it moves.
        if (p.anchorId != 0) {
            RECT anchor{};
            ::GetWindowRect(::GetDlgItem(page, p.anchorId), &anchor);
            at = POINT{anchor.left, anchor.top};
            ::ScreenToClient(page, &at);
            at.x += p.offsetX;
            at.y += p.offsetY;
        }
        // Ends with each turn of the loop, which frees the shared bitmap; a bitmap can be selected
        // into just one DC at a time.
        CSelectScope select(memory, picture);
        ::TransparentBlt(dc, at.x, at.y, p.width, p.height, memory, 0, 0, p.width, p.height, kSheetClear);
    }
    ::DeleteDC(memory);
}

// ---------------------------------------------------------------- the page's dialog

namespace {

// Only the notifications the pages' message maps name are commands.
bool IsPageCommand(HWND control, int notifyCode) {
    // A command without a control, such as the one from PostOk, carries code 0.
    if (control == nullptr) return notifyCode == 0;
    wchar_t name[32] = {};
    ::GetClassNameW(control, name, 32);
    // The class has to be known first, because notification numbers are reused between classes: 1
    // is CBN_SELCHANGE for a combo box and BN_PAINT for a button.
    if (::lstrcmpiW(name, L"ComboBox") == 0) return notifyCode == CBN_SELCHANGE;
    if (::lstrcmpiW(name, L"Edit") == 0) return notifyCode == EN_CHANGE;
    return notifyCode == BN_CLICKED;
}

// An edit's or combo box's focus notice (the pages show a field's range on it).
bool IsFocusNotice(HWND control, int notifyCode) {
    if (control == nullptr) return false;
    wchar_t name[32] = {};
    ::GetClassNameW(control, name, 32);
    if (::lstrcmpiW(name, L"ComboBox") == 0) return notifyCode == CBN_SETFOCUS;
    if (::lstrcmpiW(name, L"Edit") == 0) return notifyCode == EN_SETFOCUS;
    return false;
}

}  // namespace

// Keeps references to the page and the runner, so both must outlive the dialog. No window exists
// until the runner creates it.
CPageDialog::CPageDialog(CDlgCommonMenu& page, IPageRunner& runner)
    : CDialogObject(static_cast<UINT>(page.TemplateId())),
      m_page(page),
      m_runner(runner),
      m_controls(*this) {}

// The page lives longer than its dialog. Its colour callback holds this window's handle and its
// two pointers lead into this object, so they are cleared here before they dangle.
CPageDialog::~CPageDialog() {
    m_page.m_chooseColour = nullptr;
    m_page.SetWindow(nullptr);
    m_page.SetControls(nullptr);
}

void CPageDialog::EndDialog(int result) {
    End(result);
}
// Posted, so that the page can call it from inside a handler: a command sent directly would arrive
// while m_inPage is set and be dropped by OnCommand.
void CPageDialog::PostOk() {
    ::PostMessageW(GetHandle(), WM_COMMAND, IDOK, 0);
}
// Arrives in the WM_CLOSE case of OnMessage, which asks the page to cancel.
void CPageDialog::PostClose() {
    ::PostMessageW(GetHandle(), WM_CLOSE, 0, 0);
}
// Posting does not wait for the window's thread, so a worker can use it too. False means that the
// message was not queued, for example because the window is gone.
bool CPageDialog::PostToPage(unsigned message, uintptr_t wParam, intptr_t lParam) {
    return ::PostMessageW(GetHandle(), message, wParam, lParam) != FALSE;
}

// Gives the control's place in the dialog's client coordinates, the system MoveControl takes, so a
// rectangle read here can be changed and handed back. On failure rect is left alone.
bool CPageDialog::GetControlRect(int controlId, stPageRect& rect) {
    HWND control = GetItem(controlId);
    RECT r{};
    if (control == nullptr || !::GetWindowRect(control, &r)) return false;
    ::MapWindowPoints(nullptr, GetHandle(), reinterpret_cast<POINT*>(&r), 2);
    rect = stPageRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
    return true;
}

// Fails without moving anything when the control does not exist.
bool CPageDialog::MoveControl(int controlId, const stPageRect& rect) {
    HWND control = GetItem(controlId);
    stPageRect now;
    if (control == nullptr || !GetControlRect(controlId, now)) return false;
    // A combo box's window is taller than its closed part: one that keeps its size only moves.
    const UINT keep = now.width == rect.width && now.height == rect.height ? SWP_NOSIZE : 0;
    return ::SetWindowPos(control,
                          nullptr,
                          rect.left,
                          rect.top,
                          rect.width,
                          rect.height,
                          keep | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}

bool CPageDialog::GetClientSize(int& width, int& height) {
    RECT r{};
    if (!::GetClientRect(GetHandle(), &r)) return false;
    width = r.right - r.left;
    height = r.bottom - r.top;
    return true;
}

// Refuses zero and negative heights. The width and the place of the window stay the same.
bool CPageDialog::SetClientHeight(int height) {
    RECT client{}, window{};
    if (height <= 0 || !::GetClientRect(GetHandle(), &client) || !::GetWindowRect(GetHandle(), &window))
        return false;
    // The frame stays what it is: only the client area's height changes.
    const int frame = (window.bottom - window.top) - (client.bottom - client.top);
    // Example: a window 340 high with a client area of 300 has a frame of 40, so asking for 360
    // makes the window 400 high.
    return ::SetWindowPos(GetHandle(),
                          nullptr,
                          0,
                          0,
                          window.right - window.left,
                          height + frame,
                          SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}

// A borderless static popup centred over the page: it takes no input, so the page's modal loop
// needs nothing from it, and it is painted before the long write starts.
void CPageDialog::ShowWaitWindow(bool shown, int textId) {
    // Hiding can be repeated without harm, since the handle is cleared once the window is
    // destroyed.
    if (!shown) {
        if (m_wait) ::DestroyWindow(m_wait);
        m_wait = nullptr;
        return;
    }
    // A second request while the window is up keeps the first text. Before the dialog has a window
    // there is nothing to centre on.
    if (m_wait || !GetHandle()) return;
    const std::wstring text = GetTextById(m_page.Hub(), textId);
    RECT page{};
    ::GetWindowRect(GetHandle(), &page);
    const int width = 220, height = 60;
    // CenterOnWindow adds its offsets to the window's present corner, so the popup must start on
    // the page's corner.
    const int x = page.left, y = page.top;  // centred on the page below
    // The page's window is the owner, which keeps the popup above it and lets Windows destroy the
    // popup along with the page.
    m_wait = ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME,
                               L"STATIC",
                               text.c_str(),
                               WS_POPUP | WS_BORDER | SS_CENTER | SS_CENTERIMAGE,
                               x,
                               y,
                               width,
                               height,
                               GetHandle(),
                               nullptr,
                               ::GetModuleHandleW(nullptr),
                               nullptr);
    // Without the popup the page simply carries on.
    if (!m_wait) return;
    CenterOnWindow(m_wait, GetHandle());
    ::SendMessageW(m_wait, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    ::ShowWindow(m_wait, SW_SHOWNOACTIVATE);
    ::UpdateWindow(m_wait);
}

namespace {

// The private messages the pages' workers post to their own window.
bool IsPageAppMessage(UINT message) {
    // Another message meant for the pages' OnAppMessage has to be added here, otherwise OnMessage
    // leaves it to the default handling.
    return message == WM_APP_PAGE_ENABLE_CONTROL || message == WM_APP_OUTPUT_LOAD_EVENT ||
           message == WM_APP_BALANCE_STEP || message == WM_APP_BALANCE_DONE ||
           message == WM_APP_OPTION_INIT_DONE || message == WM_APP_PAGE_BROWSER_CLOSED ||
           message == WM_APP_PAGE_COMMAND_DONE;
}

}  // namespace

namespace {

// The system colour dialog over a page, preset to the colour; its custom colours stay for the run.
bool ChooseChannelColour(HWND owner, uint32_t& colour) {
    static COLORREF custom[16] = {};
    CHOOSECOLORW choice{};
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = owner;
    choice.rgbResult = static_cast<COLORREF>(colour);
    choice.lpCustColors = custom;
    // CC_RGBINIT makes the dialog start from rgbResult; without it the preset colour would be
    // ignored.
    choice.Flags = CC_RGBINIT | CC_FULLOPEN;
    // Cancel also returns zero, and the caller's colour then stays as it was.
    if (!::ChooseColorW(&choice)) return false;
    colour = static_cast<uint32_t>(choice.rgbResult);
    return true;
}

}  // namespace

namespace {

// Tool tips on: every child control a tool whose text is asked for (TTN_NEEDTEXTW names it by its
// window; the page turns that into the view's help text).
struct PageTips {
    HWND page;
    HWND tips;
};

BOOL CALLBACK AddPageTool(HWND control, LPARAM data) {
    const auto* t = reinterpret_cast<const PageTips*>(data);
    // The page's own controls (a child page has its own tips).
    if (::GetParent(control) != t->page) return TRUE;
    // Returning TRUE keeps the enumeration going, both here and for a skipped control.
    // EnumChildWindows also visits the children of children, hence the parent test above.
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // TTF_IDISHWND says that uId is a window handle, and TTF_SUBCLASS lets the tip window watch
    // the control's mouse messages itself, so the dialog's loop relays nothing.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = t->page;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    // Makes the tip window ask tool.hwnd, the page's window, each time it needs the text; the
    // question arrives in OnMessage as WM_NOTIFY.
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    ::SendMessageW(t->tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    return TRUE;
}

HWND MakePageToolTips(HWND page) {
    const HWND tips = ::CreateWindowExW(0,
                                        TOOLTIPS_CLASSW,
                                        nullptr,
                                        WS_POPUP | TTS_ALWAYSTIP,
                                        CW_USEDEFAULT,
                                        CW_USEDEFAULT,
                                        CW_USEDEFAULT,
                                        CW_USEDEFAULT,
                                        page,
                                        nullptr,
                                        ::GetModuleHandleW(nullptr),
                                        nullptr);
    // A local is enough, because EnumChildWindows returns only after the last callback.
    PageTips data{page, tips};
    if (tips) ::EnumChildWindows(page, &AddPageTool, reinterpret_cast<LPARAM>(&data));
    return tips;
}

}  // namespace

// Connects the page to its window before the page's own OnInitDialog runs, since that may already
// write to the controls. The room for pictures and the first sync come after it, because both read
// state that the page sets up there.
bool CPageDialog::OnInitDialog() {
    m_page.SetControls(&m_controls);
    m_page.SetWindow(this);
    m_toolTips = MakePageToolTips(GetHandle());
    // A page's colour swatches open the colour dialog over this window (while it lives).
    const HWND self = GetHandle();
    // Captures the handle by value, not this object; the destructor removes the callback.
    m_page.m_chooseColour = [self](uint32_t& colour) { return ChooseChannelColour(self, colour); };
    // No default button: Enter in an edit does not end the page.
    ::SendMessageW(GetHandle(), DM_SETDEFID, 0x7FFF, 0);
    if (m_page.TemplateId() == IDD_TAB_AMP_MENU) {
        if (auto* window = dynamic_cast<CDlgTabAmpMenu*>(&m_page)) window->SetRunner(&m_runner);
    }
    // Set ahead of the page's own initialisation, so a caption that the page writes itself wins.
    if (const int caption = PageCaptionTextId(m_page.TemplateId()); caption != 0 && m_page.Hub() != nullptr)
        ::SetWindowTextW(GetHandle(), m_page.GetTextById(caption).c_str());
    // Filling an edit field raises EN_CHANGE at once. The flag makes OnCommand drop it, so the
    // page does not take its own defaults for user input.
    m_inPage = true;
    m_page.OnInitDialog();
    m_inPage = false;
    MakeRoomForPictures();
    SyncWindowState();
    return true;
}

// A picture placed from the page's bottom gets room of its own: the window grows by its height
// and the OK or Close button moves down with the bottom.
void CPageDialog::MakeRoomForPictures() {
    // The tallest picture counts, not the sum, since the pictures share one strip. With heights of
    // 176 and 32 the window grows by 192, which is 176 and a margin of 16.
    int room = 0;
    for (const stPagePicture& p : m_page.GetPagePictures())
        if (p.anchorId == 0) room = std::max(room, p.height + 16);
    if (room == 0) return;
    RECT window{};
    ::GetWindowRect(GetHandle(), &window);
    ::SetWindowPos(GetHandle(),
                   nullptr,
                   0,
                   0,
                   window.right - window.left,
                   window.bottom - window.top + room,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Growing at the bottom leaves client coordinates unchanged, so the button's old corner plus
    // room is its new place. A page without this button only grows.
    if (HWND close = GetItem(IDOK)) {
        RECT at{};
        ::GetWindowRect(close, &at);
        POINT corner{at.left, at.top};
        ::ScreenToClient(GetHandle(), &corner);
        ::SetWindowPos(
            close, nullptr, corner.x, corner.y + room, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Returns true on each path, so nothing is left over for the dialog base to act on. The order
// matters: commands raised by the page itself go first, then the cancel rule, then focus notices,
// then real commands.
bool CPageDialog::OnCommand(int id, int notifyCode) {
    // The page is changing its own controls, and a nested call would reach it halfway through its
    // work.
    if (m_inPage) return true;
    // Esc: pages end through their buttons and the close box. A page's own button 2 (Cancel,
    // Close), or a page that takes it, gets it as a command.
    if (id == IDCANCEL &&
        (::GetKeyState(VK_ESCAPE) < 0 || (GetItem(IDCANCEL) == nullptr && !m_page.TakesCancelCommand())))
        return true;
    if (IsFocusNotice(GetItem(id), notifyCode)) {
        m_inPage = true;
        m_page.OnControlFocus(id);
        m_inPage = false;
        // The page's handler may have ended the dialog, so the controls are touched only while the
        // window still exists.
        if (::IsWindow(GetHandle())) SyncWindowState();
        return true;
    }
    // IDOK passes whatever its code and control; other notices, such as an edit losing focus, stop
    // here.
    if (!IsPageCommand(GetItem(id), notifyCode) && id != IDOK) return true;
    m_inPage = true;
    m_page.OnCommand(id);
    m_inPage = false;
    if (::IsWindow(GetHandle())) SyncWindowState();
    return true;
}

// True means that the message is done and result holds the answer; false leaves it to the default
// handling, even where the page has been told about it.
bool CPageDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (message) {
        case WM_SHOWWINDOW:
            m_page.OnShowWindow(wParam != 0);
            return false;
        case WM_CLOSE:
            // The page decides what closing means; the window stays open until the page ends it.
            m_page.OnCancel();
            result = 0;
            return true;
        case WM_PAINT: {
            const std::vector<stPagePicture> pictures = m_page.GetPagePictures();
            // Leaves before BeginPaint, so the update region is still there for the default
            // painting.
            if (pictures.empty()) return false;
            PAINTSTRUCT paint{};
            HDC dc = ::BeginPaint(GetHandle(), &paint);
            PaintPagePictures(GetHandle(), dc, pictures);
            ::EndPaint(GetHandle(), &paint);
            result = 0;
            return true;
        }
        // wParam is the window under the pointer, which may be a child control. Buttons without a
        // picture keep the normal cursor.
        case WM_SETCURSOR:
            // The pointer over a picture button.
            if (m_bitmapButtons.count(::GetDlgCtrlID(reinterpret_cast<HWND>(wParam))) == 0) return false;
            result = CCBitmapButton::OnSetCursor() ? TRUE : FALSE;
            return true;
        case WM_DESTROY:
            // Children still exist while their parent handles WM_DESTROY, so the page can read its
            // controls one last time.
            m_page.OnDestroy();
            return false;
        case WM_CTLCOLORDLG:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return OnCtlColor(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), result);
        case WM_VSCROLL: {
            if (m_inPage) return false;
            m_inPage = true;
            // The low word is the scroll action; the high word is the thumb position, which has a
            // meaning only for the two thumb actions.
            m_page.OnVScroll(LOWORD(wParam), HIWORD(wParam));
            m_inPage = false;
            SyncWindowState();
            result = 0;
            return true;
        }
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->code == TCN_SELCHANGE && !m_inPage) {
                m_inPage = true;
                // TCN_SELCHANGE comes after the change, so the control already reports the new
                // tab.
                m_page.OnTabSelected(static_cast<int>(::SendMessageW(header->hwndFrom, TCM_GETCURSEL, 0, 0)));
                m_inPage = false;
                SyncWindowState();
            }
            // With TTF_IDISHWND the idFrom field is the control's window handle, not its number,
            // and has to be translated before the page can use it.
            if (header->code == TTN_NEEDTEXTW &&
                (reinterpret_cast<const NMTTDISPINFOW*>(lParam)->uFlags & TTF_IDISHWND) != 0)
                m_page.OnHelpNeedText(::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom)));
            return false;
        }
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            // The first two page kinds answer for their colour rows and for nothing else: a button
            // outside the rows returns false without reaching the swatch and picture tests below.
            if (auto* grid = dynamic_cast<CDlgTrigLevelMenu*>(&m_page)) {
                const int gridRow = static_cast<int>(item->CtlID) - IDC_LEVEL_COLOUR_0;
                if (gridRow < 0 || gridRow >= CDlgTrigLevelMenu::kRows) return false;
                // Not tied to a window: the object just carries the colours, and DrawItem takes
                // the DC, the rectangle and the caption from the item.
                CCButton button;
                button.m_crFace = static_cast<COLORREF>(grid->m_colour[gridRow]);
                button.DrawItem(*item);
                result = TRUE;
                return true;
            }
            if (auto* levels = dynamic_cast<CDlgAlarmLevelMenu*>(&m_page)) {
                // Control 1311 is row 0; control 1310 would give -1 and is refused by the range
                // check.
                const int levelRow = static_cast<int>(item->CtlID) - 1311;  // the colour buttons
                if (levelRow < 0 || levelRow >= CDlgAlarmLevelMenu::kRows) return false;
                CCButton button;
                button.m_crFace = static_cast<COLORREF>(levels->m_colour[levelRow]);
                button.DrawItem(*item);
                result = TRUE;
                return true;
            }
            uint32_t face = 0;
            if (m_page.GetSwatchColour(static_cast<int>(item->CtlID), face)) {
                CCButton button;
                button.m_crFace = static_cast<COLORREF>(face);
                button.DrawItem(*item);
                result = TRUE;
                return true;
            }
            // SyncBitmapButtons fills this map, so a button counts as a picture button only after
            // a sync has met it.
            if (m_bitmapButtons.count(static_cast<int>(item->CtlID)) != 0) {
                DrawBitmapButton(*item);
                result = TRUE;
                return true;
            }
            return false;
        }
        default:
            if (!IsPageAppMessage(message)) return false;
            m_inPage = true;
            m_page.OnAppMessage(message, wParam, lParam);
            m_inPage = false;
            if (::IsWindow(GetHandle())) SyncWindowState();
            result = 0;
            return true;
    }
}

// The grey scheme: the dialog, statics and buttons grey with dark text; a refused entry white on
// red until the page takes one; other edits as the system draws them.
bool CPageDialog::OnCtlColor(UINT message, HDC dc, HWND control, INT_PTR& brush) {
    // The answer is the brush for the control's background. Windows goes on using it after the
    // return, so the brushes are members and not locals.
    switch (message) {
        case WM_CTLCOLORDLG:
            brush = reinterpret_cast<INT_PTR>(m_brushGrey.Get());
            return true;
        case WM_CTLCOLOREDIT:
            // False lets the system draw an edit without a mark in its usual colours.
            if (!m_page.HasErrorMark(::GetDlgCtrlID(control))) return false;
            ::SetTextColor(dc, RGB(255, 255, 255));
            ::SetBkColor(dc, RGB(255, 0, 0));
            brush = reinterpret_cast<INT_PTR>(m_brushRed.Get());
            return true;
        // Disabled and read-only edits come here as well, because Windows asks for their colour
        // with WM_CTLCOLORSTATIC; they turn grey like the labels.
        default:
            ::SetBkMode(dc, TRANSPARENT);
            ::SetTextColor(dc, RGB(30, 30, 30));
            ::SetBkColor(dc, RGB(200, 200, 200));
            brush = reinterpret_cast<INT_PTR>(m_brushGrey.Get());
            return true;
    }
}

void CPageDialog::OnDestroyed() {
    // A child of the page: Windows destroyed it with the page.
    m_wait = nullptr;
}

namespace {

// A progress window whose cancel button also tells the page that opened it (its Stop command).
class CStopProgress : public CDlgProgressBar {
public:
    CStopProgress(HWND page, int showBar, int showCancel)
        : CDlgProgressBar(page, std::wstring(), showBar, showCancel), m_pageWindow(page) {}

protected:
    // 1303: the progress dialog's cancel button.
    bool OnCommand(int id, int notifyCode) override {
        // Posted with code 0, which IsPageCommand accepts with or without a control of that number
        // on the page. The base class still handles the click afterwards.
        if (id == 1303) ::PostMessageW(m_pageWindow, WM_COMMAND, MAKEWPARAM(IDC_LUMP_STOP, 0), 0);
        return CDlgProgressBar::OnCommand(id, notifyCode);
    }

private:
    HWND m_pageWindow;
};

// Creates the window without an owner; the page's handle is used for centring and for the stop
// command. Returns null when the window cannot be created.
std::unique_ptr<CDlgProgressBar> MakeStopProgress(int showBar, int showCancel, HWND page) {
    auto dialog = std::make_unique<CStopProgress>(page, showBar, showCancel);
    if (!dialog->CreateModeless(nullptr)) return nullptr;
    return dialog;
}

}  // namespace

void CPageDialog::SyncBridgeWindows() {
    auto* lump = dynamic_cast<CDlgDcbLumpMenu*>(&m_page);
    auto* dcb = dynamic_cast<CDlgDcbMenu*>(&m_page);
    if (lump || dcb) {
        // A finished wait hides the window and keeps it, so the next one reuses it.
        if (!(lump ? lump->m_bProgressShown : dcb->m_bProgressShown)) {
            if (m_progress) ::ShowWindow(m_progress->GetHandle(), SW_HIDE);
            return;
        }
        // The bridge settings page's wait has a Stop: the progress window's cancel button.
        if (!m_progress) m_progress = MakeStopProgress(lump ? 1 : 0, dcb ? 1 : 0, GetHandle());
        // Creation failed; the next sync tries again.
        if (!m_progress) return;
        m_progress->SetText(lump ? lump->m_progressText : dcb->m_progressText);
        if (lump) {
            // The range goes before the position, because the control clips a position to its
            // range: with the initial range of 100, a position of 250 would be cut to 100.
            m_progress->SetRange(lump->m_nProgressRange);
            ::SendMessageW(
                m_progress->ProgressControl(), PBM_SETPOS, static_cast<WPARAM>(lump->m_nProgressPosition), 0);
        }
        ::ShowWindow(m_progress->GetHandle(), SW_SHOWNA);
        ::UpdateWindow(m_progress->GetHandle());
        return;
    }
    if (auto* input = dynamic_cast<CDlgDcbInput*>(&m_page)) {
        // The DIP switches: position 0 is ON.
        for (int n = 0; n < 7; ++n) {
            // The seven sliders are found by counting up from the first one, so their numbers must
            // stay consecutive.
            HWND bar = GetItem(IDC_DCBIN_SWITCH_0 + n);
            ::SendMessageW(bar, TBM_SETRANGE, FALSE, MAKELPARAM(0, 1));
            ::SendMessageW(bar, TBM_SETPOS, TRUE, input->m_switchOn[n] ? 0 : 1);
        }
        return;
    }
    auto* matrix = dynamic_cast<CDlgMatrixButton*>(&m_page);
    // m_createdControls counts the entries that already have been turned into windows. A repeated
    // sync goes on from there, so the page may append to m_created but must not reorder it.
    if (!matrix || m_createdControls >= matrix->m_created.size()) return;
    // Sizing happens once, before the first control is made.
    if (m_createdControls == 0 && matrix->m_size.width > 0) {
        // The dialog keeps its corner and takes the contents' size; Close sits 5 pixels inside it.
        RECT frame = {}, client = {};
        ::GetWindowRect(GetHandle(), &frame);
        ::GetClientRect(GetHandle(), &client);
        // Example: a frame 416 wide around a client area of 400 gives 16 extra, so contents 600
        // wide need a window of 616.
        const int extraW = (frame.right - frame.left) - client.right;
        const int extraH = (frame.bottom - frame.top) - client.bottom;
        ::SetWindowPos(GetHandle(),
                       nullptr,
                       0,
                       0,
                       matrix->m_size.width + extraW,
                       matrix->m_size.height + extraH,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        HWND close = GetItem(IDOK);
        RECT button = {};
        ::GetWindowRect(close, &button);
        // With contents 600 wide, a button of 75 goes to x 520 and ends 5 pixels before the edge.
        const int w = button.right - button.left, h = button.bottom - button.top;
        ::SetWindowPos(close,
                       nullptr,
                       matrix->m_size.width - 5 - w,
                       matrix->m_size.height - 5 - h,
                       0,
                       0,
                       SWP_NOSIZE | SWP_NOZORDER);
    }
    // Controls made by hand start with the system font, so they are given the dialog's to match
    // those from the template.
    const HFONT font = reinterpret_cast<HFONT>(::SendMessageW(GetHandle(), WM_GETFONT, 0, 0));
    for (; m_createdControls < matrix->m_created.size(); ++m_createdControls) {
        const stMatrixControl& c = matrix->m_created[m_createdControls];
        // For a child window the menu parameter carries the control's number, which later comes
        // back in WM_COMMAND.
        HWND control = ::CreateWindowExW(0,
                                         c.button ? L"BUTTON" : L"STATIC",
                                         c.text.c_str(),
                                         WS_CHILD | WS_VISIBLE | (c.button ? BS_PUSHBUTTON : SS_LEFT),
                                         c.left,
                                         c.top,
                                         c.right - c.left,
                                         c.bottom - c.top,
                                         GetHandle(),
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)),
                                         nullptr,
                                         nullptr);
        if (control) ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
}

// Asks the page for the picture code of each template button, reloads a picture only when its code
// has changed, and then puts the head unit next to the modules. Does nothing for a page without a
// template.
void CPageDialog::SyncBitmapButtons() {
    const PageTemplate* page = m_page.Template();
    if (!page) return;
    // The last visible one in template order counts as the rightmost, so the template has to list
    // the modules from left to right.
    HWND lastShown = nullptr;
    for (int i = 0; i < page->count; ++i) {
        const int id = page->controls[i].id;
        int code = 0;
        if (page->controls[i].kind != PageControlKind::Button || !m_page.GetBitmapButtonCode(id, code))
            continue;
        // The first visit creates the entry, which is also what makes WM_DRAWITEM and WM_SETCURSOR
        // treat the control as a picture button.
        stPictureButton& button = m_bitmapButtons[id];
        if (button.code != code) {
            HBITMAP bitmap = nullptr;
            SetupBitmapButton(GetHandle(), id, code, bitmap);
            // The map's owner takes over the bitmap that SetupBitmapButton loaded.
            button.bitmap.Reset(bitmap);
            button.code = code;
        }
        // The page may not be shown yet: the control's own visible style counts.
        if (id != IDC_MAIN_HEAD && (::GetWindowLongPtrW(GetItem(id), GWL_STYLE) & WS_VISIBLE) != 0)
            lastShown = GetItem(id);
    }
    // The head unit right of the last module shown (one pixel apart, same top).
    HWND head = GetItem(IDC_MAIN_HEAD);
    if (!head || m_bitmapButtons.count(IDC_MAIN_HEAD) == 0) return;
    RECT at{};
    if (lastShown) {
        ::GetWindowRect(lastShown, &at);
        // The right edge is exclusive: a module from x 100 to 180 leaves column 180 free and puts
        // the head at 181.
        POINT corner{at.right + 1, at.top};
        ::ScreenToClient(GetHandle(), &corner);
        ::SetWindowPos(head, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Lends the map's bitmap to a temporary button for one paint; a control without an entry gets the
// plain back colour.
void CPageDialog::DrawBitmapButton(const DRAWITEMSTRUCT& item) const {
    const auto found = m_bitmapButtons.find(static_cast<int>(item.CtlID));
    CCBitmapButton button;
    button.m_bitmap = found != m_bitmapButtons.end() ? found->second.bitmap.Get() : nullptr;
    button.DrawItem(item);
}

// Runs after page calls and brings the window in line with the page. It reads the current state
// instead of a list of changes, so it has to give the same picture when run twice.
void CPageDialog::SyncWindowState() {
    for (int id : m_page.TakeChangedMarks()) ::InvalidateRect(GetItem(id), nullptr, TRUE);
    SyncBridgeWindows();
    SyncBitmapButtons();
    std::vector<stPagePicture> pictures = m_page.GetPagePictures();
    const auto same = [](const stPagePicture& a, const stPagePicture& b) {
        return a.sheetX == b.sheetX && a.sheetY == b.sheetY && a.anchorId == b.anchorId &&
               a.offsetX == b.offsetX && a.offsetY == b.offsetY;
    };
    // The four-iterator form also reports lists of different length as unequal, so a picture that
    // was added or removed triggers a repaint too. The background is erased, otherwise an old
    // picture would stay visible.
    if (!std::equal(pictures.begin(), pictures.end(), m_shownPictures.begin(), m_shownPictures.end(), same)) {
        ::InvalidateRect(GetHandle(), nullptr, TRUE);
        m_shownPictures = std::move(pictures);
    }
    int scrollId = 0, scrollPos = 0, scrollMax = 0;
    if (m_page.GetScrollBarState(scrollId, scrollPos, scrollMax)) {
        // No page size is set, so the thumb can travel all the way to scrollMax.
        SCROLLINFO info = {sizeof(info), SIF_RANGE | SIF_POS, 0, scrollMax, 0, scrollPos, 0};
        ::SetScrollInfo(GetItem(scrollId), SB_CTL, &info, TRUE);
    }
    // The colour swatches show the page's faces.
    if (const PageTemplate* page = m_page.Template()) {
        for (int i = 0; i < page->count; ++i) {
            // Repainted without erasing, since the owner drawing fills the whole face and an erase
            // first would only flicker.
            uint32_t face = 0;
            if (page->controls[i].kind == PageControlKind::Button &&
                m_page.GetSwatchColour(page->controls[i].id, face))
                ::InvalidateRect(GetItem(page->controls[i].id), nullptr, FALSE);
        }
    }
    if (auto* window = dynamic_cast<CDlgTabAmpMenu*>(&m_page)) {
        HWND tab = GetItem(IDC_TABAMP_TAB);
        ::SendMessageW(tab, TCM_DELETEALLITEMS, 0, 0);
        // The tabs are rebuilt on each sync, which loses the selection, so it is set again
        // afterwards. TCM_SETCURSEL sends no TCN_SELCHANGE, so the page is not called back.
        for (size_t i = 0; i < window->m_tabTexts.size(); ++i) {
            TCITEMW item = {};
            item.mask = TCIF_TEXT;
            // The cast is needed because the structure also serves for reading; on insertion the
            // control copies the text and does not write to it.
            item.pszText = const_cast<wchar_t*>(window->m_tabTexts[i].c_str());
            ::SendMessageW(tab, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
        }
        ::SendMessageW(tab, TCM_SETCURSEL, static_cast<WPARAM>(window->m_nSelectedTab), 0);
        HWND bar = GetItem(IDC_TABAMP_LOADPROGRESS);
        ::SendMessageW(bar, PBM_SETRANGE32, 0, window->m_nLoadRange);
        ::SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(window->m_nLoadPosition), 0);
        // Only this runner can translate a page into a window; with another kind the child's
        // enabled state is left alone.
        if (auto* runner = dynamic_cast<CWin32PageRunner*>(&m_runner)) {
            if (CDlgCommonMenu* child = window->ChildPage())
                if (HWND childWindow = runner->WindowOf(*child))
                    ::EnableWindow(childWindow, window->m_bChildEnabled);
        }
    }
    if (auto* levels = dynamic_cast<CDlgAlarmLevelMenu*>(&m_page)) {
        SCROLLINFO info = {
            sizeof(info), SIF_RANGE | SIF_POS, 0, levels->ScrollMax(), 0, levels->ScrollPos(), 0};
        ::SetScrollInfo(GetItem(IDC_ALEVEL_SCROLL), SB_CTL, &info, TRUE);
    }
}

// ---------------------------------------------------------------- runner

CWin32PageRunner::CWin32PageRunner(HWND owner) : CWin32PageRunner([owner] { return owner; }) {}

// Stores a function instead of a handle, so the owner window is looked up each time a page opens
// and may be created after the runner.
CWin32PageRunner::CWin32PageRunner(std::function<HWND()> owner) : m_owner(std::move(owner)) {
    SetFolderChooser([](std::wstring& folder, const std::wstring& title) {
        // The dialog's answer is a number, and only 1 counts as a chosen folder.
        return BrowseForFolder(nullptr, folder, title) == 1;
    });
}

CWin32PageRunner::~CWin32PageRunner() {
    SetFolderChooser(nullptr);
}

// Posted behind the page's own help texts, so the view reads it after the last of them.
void CWin32PageRunner::HandHelpStripBack(CDlgCommonMenu& page) {
    // A page without a view has no help strip to hand back.
    if (IPageHost* view = page.View()) view->PostViewMessage(WM_APP_HELP_TEXT, kHelpTextPageClosed, 0);
}

// Runs the page until it ends; the dialog lives on this stack frame, and its entry in m_open must
// go before it does.
int CWin32PageRunner::RunModal(CDlgCommonMenu& page) {
    CPageDialog dialog(page, *this);
    m_open.push_back(&dialog);
    // The new dialog is already listed, so the page below it is at size minus 2: with two open,
    // index 0 is the owner. The first page is owned by the program's window.
    HWND owner = m_open.size() > 1 ? m_open[m_open.size() - 2]->GetHandle() : Owner();
    dialog.SetCentredOnOwner(owner != nullptr);
    const INT_PTR result = dialog.RunModal(owner);
    // Removes the last entry, which is this dialog as long as pages opened above it have been
    // closed first.
    m_open.pop_back();
    HandHelpStripBack(page);
    return static_cast<int>(result);
}

// The runner keeps ownership; the returned pointer is borrowed and good until CloseModeless is
// called for the page. Null means that no window was created.
CPageDialog* CWin32PageRunner::OpenModeless(CDlgCommonMenu& page) {
    auto dialog = std::make_unique<CPageDialog>(page, *this);
    // Listed before the window is created, so WindowOf can find the page while its own
    // OnInitDialog runs.
    m_open.push_back(dialog.get());
    const HWND owner = Owner();
    dialog->SetCentredOnOwner(owner != nullptr);
    if (!dialog->CreateModeless(owner)) {
        // Takes the entry back out, because the dialog is destroyed on return.
        m_open.pop_back();
        return nullptr;
    }
    m_modeless.push_back(std::move(dialog));
    return m_modeless.back().get();
}

void CWin32PageRunner::CloseModeless(CDlgCommonMenu& page) {
    for (size_t i = 0; i < m_modeless.size(); ++i)
        if (&m_modeless[i]->Page() == &page) {
            // The plain pointer goes before its owner is erased, otherwise m_open would hold a
            // dead dialog. A page that is not in the list changes nothing.
            m_open.erase(std::remove(m_open.begin(), m_open.end(), m_modeless[i].get()), m_open.end());
            m_modeless.erase(m_modeless.begin() + static_cast<std::ptrdiff_t>(i));
            HandHelpStripBack(page);
            return;
        }
}

// Opens a page inside another page's window at childOrigin, shown without taking the focus. A
// failed creation leaves no entry behind.
void CWin32PageRunner::CreateChild(CDlgCommonMenu& page, CDlgCommonMenu& parent) {
    HWND parentWindow = WindowOf(parent);
    auto dialog = std::make_unique<CPageDialog>(page, *this);
    if (!dialog->CreateModeless(parentWindow)) return;
    ::SetWindowPos(dialog->GetHandle(),
                   nullptr,
                   childOrigin.x,
                   childOrigin.y,
                   0,
                   0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(dialog->GetHandle(), SW_SHOWNA);
    // Stored under the page's address, the key that DestroyChild and WindowOf use, so the page
    // must not move while its window is open.
    m_children[&page] = std::move(dialog);
}

// Erasing the entry destroys the dialog; a page that has none is ignored.
void CWin32PageRunner::DestroyChild(CDlgCommonMenu& page) {
    m_children.erase(&page);
}

// Looks through the modal and modeless pages first and then the children; null for a page without
// an entry.
HWND CWin32PageRunner::WindowOf(const CDlgCommonMenu& page) const {
    for (CPageDialog* open : m_open)
        if (&open->Page() == &page) return open->GetHandle();
    const auto child = m_children.find(&page);
    return child == m_children.end() ? nullptr : child->second->GetHandle();
}

// ---------------------------------------------------------------- progress dialog

CDlgProgressBar::CDlgProgressBar(HWND parent, std::wstring message, int showBar, int showCancel)
    : CDialogObject(313),
      m_parent(parent),
      m_message(std::move(message)),
      m_bShowBar(showBar),
      m_bShowCancel(showCancel) {}

void CDlgProgressBar::SetText(const std::wstring& text) {
    // An empty text stands for the default wording, text 1149, so the label does not go blank.
    SetItemText(1321, text.empty() ? GetTextById(GetDataEx(), 1149) : text);
}

void CDlgProgressBar::SetRange(int range) {
    // A range below 1 becomes 100: 0 gives 100, while 250 stays 250.
    m_nRange = range < 1 ? 100 : range;
    ::SendMessageW(ProgressControl(), PBM_SETRANGE32, 0, m_nRange);
}

bool CDlgProgressBar::OnInitDialog() {
    if (m_parent) {
        RECT own = {}, parent = {};
        ::GetWindowRect(GetHandle(), &own);
        ::GetWindowRect(m_parent, &parent);
        // Half the difference of the sizes: a parent of 800 by 600 and a dialog of 300 by 100 give
        // 250 and 250. The shift is added to the dialog's own corner.
        const int dx = (parent.right - parent.left) / 2 - (own.right - own.left) / 2;
        const int dy = (parent.bottom - parent.top) / 2 - (own.bottom - own.top) / 2;
        ::SetWindowPos(GetHandle(), nullptr, own.left + dx, own.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    // The bar is shown only for exactly 1, the cancel button for any value but zero.
    SetText(m_message);
    ::ShowWindow(ProgressControl(), m_bShowBar == 1 ? SW_SHOW : SW_HIDE);
    ::ShowWindow(GetItem(1303), m_bShowCancel ? SW_SHOW : SW_HIDE);
    SetRange(100);
    return true;
}

bool CDlgProgressBar::OnCommand(int id, int) {
    // Only reports the click; whoever opened the window has to take it down.
    if (id == 1303) OnCancelButton();
    return true;  // the dialog never closes itself
}

// The caller owns the dialog and has to keep the pointer for as long as the window is needed. It
// is painted before returning, so it can be read even if the caller starts long work without
// handling messages.
std::unique_ptr<CDlgProgressBar> ShowProgressBar(const std::wstring& message, int showBar, int showCancel,
                                                 HWND parent) {
    auto dialog = std::make_unique<CDlgProgressBar>(parent, message, showBar, showCancel);
    if (!dialog->CreateModeless(nullptr)) return nullptr;
    ::ShowWindow(dialog->GetHandle(), SW_SHOWNORMAL);
    ::UpdateWindow(dialog->GetHandle());
    return dialog;
}

}  // namespace kx
