#include "pages/win/PageWindow.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>

#include "core/hub/DataEx.h"
#include "pages/AlarmLevelPage.h"
#include "pages/AmpPage.h"
#include "pages/BridgeBalancePage.h"
#include "pages/BridgeInputPage.h"
#include "pages/BridgeSettingsPage.h"
#include "pages/MatrixButton.h"
#include "pages/ModuleWindow.h"
#include "pages/TrigLevelPage.h"
#include "pages/ids/AmpPageIds.h"
#include "pages/ids/BridgePageIds.h"
#include "pages/ids/TrigPageIds.h"
#include "platform/AppMessages.h"

namespace kx {

// ---------------------------------------------------------------- owner-drawn buttons

void CCButton::DrawItem(const DRAWITEMSTRUCT& item) const {
    RECT rect = item.rcItem;
    CBrushOwner face(::CreateSolidBrush(m_crFace));
    ::FillRect(item.hDC, &rect, face);
    wchar_t text[64] = {};
    ::GetWindowTextW(item.hwndItem, text, 64);
    const COLORREF previous = ::SetTextColor(item.hDC, m_crText);
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::DrawTextW(item.hDC, text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SetTextColor(item.hDC, previous);
    ::DrawEdge(item.hDC, &rect, EDGE_RAISED, BF_RECT);
    if (item.itemState & ODS_FOCUS) {
        if (item.itemState & ODS_SELECTED) ::DrawEdge(item.hDC, &rect, EDGE_SUNKEN, BF_RECT);
        RECT inner = rect;
        ::InflateRect(&inner, -4, -4);
        ::DrawFocusRect(item.hDC, &inner);
    } else if (item.itemState & ODS_DISABLED) {
        ::SetTextColor(item.hDC, m_crDisabled);
        ::DrawTextW(item.hDC, text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        ::SetTextColor(item.hDC, previous);
    }
}

void CCBitmapButton::DrawItem(const DRAWITEMSTRUCT& item) const {
    RECT rect = item.rcItem;
    if (m_bitmap) {
        HDC memory = ::CreateCompatibleDC(item.hDC);
        {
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
    if ((item.itemState & ODS_DISABLED) && !(item.itemState & ODS_FOCUS)) {
        ::SetTextColor(item.hDC, m_crDisabled);
        ::DrawTextW(item.hDC, text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    ::SetTextColor(item.hDC, previous);
}

// ---------------------------------------------------------------- the page's dialog

namespace {

// Only the notifications the pages' message maps name are commands.
bool IsPageCommand(HWND control, int notifyCode) {
    if (control == nullptr) return notifyCode == 0;
    wchar_t name[32] = {};
    ::GetClassNameW(control, name, 32);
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

CPageDialog::CPageDialog(CDlgCommonMenu& page, IPageRunner& runner)
    : CDialogObject(static_cast<UINT>(page.TemplateId())),
      m_page(page),
      m_runner(runner),
      m_controls(*this) {}

CPageDialog::~CPageDialog() {
    if (auto* amp = dynamic_cast<CDlgAmpMenu*>(&m_page)) amp->m_chooseColour = nullptr;
    m_page.SetWindow(nullptr);
    m_page.SetControls(nullptr);
}

void CPageDialog::EndDialog(int result) {
    End(result);
}
void CPageDialog::PostOk() {
    ::PostMessageW(GetHandle(), WM_COMMAND, IDOK, 0);
}
void CPageDialog::PostClose() {
    ::PostMessageW(GetHandle(), WM_CLOSE, 0, 0);
}
bool CPageDialog::PostToPage(unsigned message, uintptr_t wParam, intptr_t lParam) {
    return ::PostMessageW(GetHandle(), message, wParam, lParam) != FALSE;
}

bool CPageDialog::GetControlRect(int controlId, stPageRect& rect) {
    HWND control = GetItem(controlId);
    RECT r{};
    if (control == nullptr || !::GetWindowRect(control, &r)) return false;
    ::MapWindowPoints(nullptr, GetHandle(), reinterpret_cast<POINT*>(&r), 2);
    rect = stPageRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
    return true;
}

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

bool CPageDialog::SetClientHeight(int height) {
    RECT client{}, window{};
    if (height <= 0 || !::GetClientRect(GetHandle(), &client) || !::GetWindowRect(GetHandle(), &window))
        return false;
    // The frame stays what it is: only the client area's height changes.
    const int frame = (window.bottom - window.top) - (client.bottom - client.top);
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
    if (!shown) {
        if (m_wait) ::DestroyWindow(m_wait);
        m_wait = nullptr;
        return;
    }
    if (m_wait || !GetHandle()) return;
    const std::wstring text = GetTextById(m_page.Hub(), textId);
    RECT page{};
    ::GetWindowRect(GetHandle(), &page);
    const int width = 220, height = 60;
    const int x = page.left + ((page.right - page.left) - width) / 2;
    const int y = page.top + ((page.bottom - page.top) - height) / 2;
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
    if (!m_wait) return;
    ::SendMessageW(m_wait, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    ::ShowWindow(m_wait, SW_SHOWNOACTIVATE);
    ::UpdateWindow(m_wait);
}

namespace {

// The private messages the pages' workers post to their own window.
bool IsPageAppMessage(UINT message) {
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
    choice.Flags = CC_RGBINIT | CC_FULLOPEN;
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
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = t->page;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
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
    PageTips data{page, tips};
    if (tips) ::EnumChildWindows(page, &AddPageTool, reinterpret_cast<LPARAM>(&data));
    return tips;
}

}  // namespace

bool CPageDialog::OnInitDialog() {
    m_page.SetControls(&m_controls);
    m_page.SetWindow(this);
    m_toolTips = MakePageToolTips(GetHandle());
    // The amp page's colour buttons open the colour dialog over this window (while it lives).
    if (auto* amp = dynamic_cast<CDlgAmpMenu*>(&m_page)) {
        const HWND self = GetHandle();
        amp->m_chooseColour = [self](uint32_t& colour) { return ChooseChannelColour(self, colour); };
    }
    // No default button: Enter in an edit does not end the page.
    ::SendMessageW(GetHandle(), DM_SETDEFID, 0x7FFF, 0);
    if (m_page.TemplateId() == IDD_TAB_AMP_MENU) {
        if (auto* window = dynamic_cast<CDlgTabAmpMenu*>(&m_page)) window->SetRunner(&m_runner);
    }
    m_inPage = true;
    m_page.OnInitDialog();
    m_inPage = false;
    SyncWindowState();
    return true;
}

bool CPageDialog::OnCommand(int id, int notifyCode) {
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
        if (::IsWindow(GetHandle())) SyncWindowState();
        return true;
    }
    if (!IsPageCommand(GetItem(id), notifyCode) && id != IDOK) return true;
    m_inPage = true;
    m_page.OnCommand(id);
    m_inPage = false;
    if (::IsWindow(GetHandle())) SyncWindowState();
    return true;
}

bool CPageDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (message) {
        case WM_SHOWWINDOW:
            m_page.OnShowWindow(wParam != 0);
            return false;
        case WM_CLOSE:
            m_page.OnCancel();
            result = 0;
            return true;
        case WM_DESTROY:
            m_page.OnDestroy();
            return false;
        case WM_CTLCOLORDLG:
            result = reinterpret_cast<INT_PTR>(m_brushGrey.Get());
            return true;
        case WM_CTLCOLOREDIT: {
            // A refused entry: white on red until the page takes one.
            if (!m_page.HasErrorMark(::GetDlgCtrlID(reinterpret_cast<HWND>(lParam)))) return false;
            HDC dc = reinterpret_cast<HDC>(wParam);
            ::SetTextColor(dc, RGB(255, 255, 255));
            ::SetBkColor(dc, RGB(255, 0, 0));
            result = reinterpret_cast<INT_PTR>(m_brushRed.Get());
            return true;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            ::SetBkMode(dc, TRANSPARENT);
            ::SetTextColor(dc, RGB(30, 30, 30));
            ::SetBkColor(dc, RGB(200, 200, 200));
            result = reinterpret_cast<INT_PTR>(m_brushGrey.Get());
            return true;
        }
        case WM_VSCROLL: {
            if (m_inPage) return false;
            m_inPage = true;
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
                m_page.OnTabSelected(static_cast<int>(::SendMessageW(header->hwndFrom, TCM_GETCURSEL, 0, 0)));
                m_inPage = false;
                SyncWindowState();
            }
            if (header->code == TTN_NEEDTEXTW &&
                (reinterpret_cast<const NMTTDISPINFOW*>(lParam)->uFlags & TTF_IDISHWND) != 0)
                m_page.OnHelpNeedText(::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom)));
            return false;
        }
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (auto* grid = dynamic_cast<CDlgTrigLevelMenu*>(&m_page)) {
                const int gridRow = static_cast<int>(item->CtlID) - IDC_LEVEL_COLOUR_0;
                if (gridRow < 0 || gridRow >= CDlgTrigLevelMenu::kRows) return false;
                CCButton button;
                button.m_crFace = static_cast<COLORREF>(grid->m_colour[gridRow]);
                button.DrawItem(*item);
                result = TRUE;
                return true;
            }
            if (auto* levels = dynamic_cast<CDlgAlarmLevelMenu*>(&m_page)) {
                const int levelRow = static_cast<int>(item->CtlID) - 1311;  // the colour buttons
                if (levelRow < 0 || levelRow >= CDlgAlarmLevelMenu::kRows) return false;
                CCButton button;
                button.m_crFace = static_cast<COLORREF>(levels->m_colour[levelRow]);
                button.DrawItem(*item);
                result = TRUE;
                return true;
            }
            auto* amp = dynamic_cast<CDlgAmpMenu*>(&m_page);
            const int row = static_cast<int>(item->CtlID) - IDC_AMP_COLOUR_0;
            if (!amp || row < 0 || row >= CDlgAmpMenu::kRows) return false;
            CCButton button;
            button.m_crFace = static_cast<COLORREF>(amp->m_colour[row]);
            button.DrawItem(*item);
            result = TRUE;
            return true;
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
        if (id == 1303) ::PostMessageW(m_pageWindow, WM_COMMAND, MAKEWPARAM(IDC_LUMP_STOP, 0), 0);
        return CDlgProgressBar::OnCommand(id, notifyCode);
    }

private:
    HWND m_pageWindow;
};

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
        if (!(lump ? lump->m_bProgressShown : dcb->m_bProgressShown)) {
            if (m_progress) ::ShowWindow(m_progress->GetHandle(), SW_HIDE);
            return;
        }
        // The bridge settings page's wait has a Stop: the progress window's cancel button.
        if (!m_progress) m_progress = MakeStopProgress(lump ? 1 : 0, dcb ? 1 : 0, GetHandle());
        if (!m_progress) return;
        m_progress->SetText(lump ? lump->m_progressText : dcb->m_progressText);
        if (lump) {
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
            HWND bar = GetItem(IDC_DCBIN_SWITCH_0 + n);
            ::SendMessageW(bar, TBM_SETRANGE, FALSE, MAKELPARAM(0, 1));
            ::SendMessageW(bar, TBM_SETPOS, TRUE, input->m_switchOn[n] ? 0 : 1);
        }
        return;
    }
    auto* matrix = dynamic_cast<CDlgMatrixButton*>(&m_page);
    if (!matrix || m_createdControls >= matrix->m_created.size()) return;
    if (m_createdControls == 0 && matrix->m_size.width > 0) {
        // The dialog keeps its corner and takes the contents' size; Close sits 5 pixels inside it.
        RECT frame = {}, client = {};
        ::GetWindowRect(GetHandle(), &frame);
        ::GetClientRect(GetHandle(), &client);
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
        const int w = button.right - button.left, h = button.bottom - button.top;
        ::SetWindowPos(close,
                       nullptr,
                       matrix->m_size.width - 5 - w,
                       matrix->m_size.height - 5 - h,
                       0,
                       0,
                       SWP_NOSIZE | SWP_NOZORDER);
    }
    const HFONT font = reinterpret_cast<HFONT>(::SendMessageW(GetHandle(), WM_GETFONT, 0, 0));
    for (; m_createdControls < matrix->m_created.size(); ++m_createdControls) {
        const stMatrixControl& c = matrix->m_created[m_createdControls];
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

void CPageDialog::SyncWindowState() {
    for (int id : m_page.TakeChangedMarks()) ::InvalidateRect(GetItem(id), nullptr, TRUE);
    SyncBridgeWindows();
    if (auto* window = dynamic_cast<CDlgTabAmpMenu*>(&m_page)) {
        HWND tab = GetItem(IDC_TABAMP_TAB);
        ::SendMessageW(tab, TCM_DELETEALLITEMS, 0, 0);
        for (size_t i = 0; i < window->m_tabTexts.size(); ++i) {
            TCITEMW item = {};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<wchar_t*>(window->m_tabTexts[i].c_str());
            ::SendMessageW(tab, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
        }
        ::SendMessageW(tab, TCM_SETCURSEL, static_cast<WPARAM>(window->m_nSelectedTab), 0);
        HWND bar = GetItem(IDC_TABAMP_LOADPROGRESS);
        ::SendMessageW(bar, PBM_SETRANGE32, 0, window->m_nLoadRange);
        ::SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(window->m_nLoadPosition), 0);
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
    if (auto* amp = dynamic_cast<CDlgAmpMenu*>(&m_page)) {
        SCROLLINFO info = {sizeof(info), SIF_RANGE | SIF_POS, 0, amp->ScrollMax(), 0, amp->ScrollPos(), 0};
        ::SetScrollInfo(GetItem(IDC_AMP_SCROLL), SB_CTL, &info, TRUE);
        for (int row = 0; row < CDlgAmpMenu::kRows; ++row)
            ::InvalidateRect(GetItem(IDC_AMP_COLOUR_0 + row), nullptr, FALSE);
    }
}

// ---------------------------------------------------------------- runner

int CWin32PageRunner::RunModal(CDlgCommonMenu& page) {
    CPageDialog dialog(page, *this);
    m_open.push_back(&dialog);
    HWND owner = m_open.size() > 1 ? m_open[m_open.size() - 2]->GetHandle() : m_owner;
    const INT_PTR result = dialog.RunModal(owner);
    m_open.pop_back();
    return static_cast<int>(result);
}

CPageDialog* CWin32PageRunner::OpenModeless(CDlgCommonMenu& page) {
    auto dialog = std::make_unique<CPageDialog>(page, *this);
    m_open.push_back(dialog.get());
    if (!dialog->CreateModeless(m_owner)) {
        m_open.pop_back();
        return nullptr;
    }
    m_modeless.push_back(std::move(dialog));
    return m_modeless.back().get();
}

void CWin32PageRunner::CloseModeless(CDlgCommonMenu& page) {
    for (size_t i = 0; i < m_modeless.size(); ++i)
        if (&m_modeless[i]->Page() == &page) {
            m_open.erase(std::remove(m_open.begin(), m_open.end(), m_modeless[i].get()), m_open.end());
            m_modeless.erase(m_modeless.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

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
    m_children[&page] = std::move(dialog);
}

void CWin32PageRunner::DestroyChild(CDlgCommonMenu& page) {
    m_children.erase(&page);
}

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
    SetItemText(1321, text.empty() ? GetTextById(GetDataEx(), 1149) : text);
}

void CDlgProgressBar::SetRange(int range) {
    m_nRange = range < 1 ? 100 : range;
    ::SendMessageW(ProgressControl(), PBM_SETRANGE32, 0, m_nRange);
}

bool CDlgProgressBar::OnInitDialog() {
    if (m_parent) {
        RECT own = {}, parent = {};
        ::GetWindowRect(GetHandle(), &own);
        ::GetWindowRect(m_parent, &parent);
        const int dx = (parent.right - parent.left) / 2 - (own.right - own.left) / 2;
        const int dy = (parent.bottom - parent.top) / 2 - (own.bottom - own.top) / 2;
        ::SetWindowPos(GetHandle(), nullptr, own.left + dx, own.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    SetText(m_message);
    ::ShowWindow(ProgressControl(), m_bShowBar == 1 ? SW_SHOW : SW_HIDE);
    ::ShowWindow(GetItem(1303), m_bShowCancel ? SW_SHOW : SW_HIDE);
    SetRange(100);
    return true;
}

bool CDlgProgressBar::OnCommand(int id, int) {
    if (id == 1303) OnCancelButton();
    return true;  // the dialog never closes itself
}

std::unique_ptr<CDlgProgressBar> ShowProgressBar(const std::wstring& message, int showBar, int showCancel,
                                                 HWND parent) {
    auto dialog = std::make_unique<CDlgProgressBar>(parent, message, showBar, showCancel);
    if (!dialog->CreateModeless(nullptr)) return nullptr;
    ::ShowWindow(dialog->GetHandle(), SW_SHOWNORMAL);
    ::UpdateWindow(dialog->GetHandle());
    return dialog;
}

}  // namespace kx
