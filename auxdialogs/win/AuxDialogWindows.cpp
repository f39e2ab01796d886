/*
 * Puts the auxiliary dialogs into real Win32 windows. Each dialog pairs a window built from a
 * template id with a form that works through that window's controls, except the wait message and
 * the debug log, which drive the controls directly. Callbacks set on the window turn control ids
 * and notification codes into form calls. The Run functions keep window and form on the stack and
 * block until the dialog ends; the window classes hold them as members and create the window
 * modeless. The search's end and progress and the log's flush requests reach the window's thread
 * as posted messages.
 */
#include "auxdialogs/win/AuxDialogWindows.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shlobj.h>

#include <atomic>

#include "auxdialogs/DebugLogWindow.h"
#include "auxdialogs/SettingsPageForms.h"
#include "auxdialogs/win/AuxDialogResources.h"
#include "core/hub/DataEx.h"
#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"
#include "platform/AppMessages.h"
#include "platform/win/Com.h"
#include "platform/win/Dialog.h"

namespace kx {
namespace {

// Returns an empty string both on Cancel and for a choice without a file system path, so callers
// see one "nothing chosen" value. BIF_NEWDIALOGSTYLE needs COM initialised on the calling thread
// as a single-threaded apartment.
std::wstring BrowseFolder(HWND owner, const std::wstring& title, const std::wstring& start) {
    struct Start {
        static int CALLBACK Callback(HWND hwnd, UINT message, LPARAM, LPARAM data) {
            // The start folder can be selected only once the dialog exists, hence the wait for
            // BFFM_INITIALIZED. The TRUE tells the dialog that data is a path string and not an
            // item id list; data is 0 when there is no start folder.
            if (message == BFFM_INITIALIZED && data) ::SendMessageW(hwnd, BFFM_SETSELECTIONW, TRUE, data);
            return 0;
        }
    };
    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.lpszTitle = title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_EDITBOX;
    info.lpfn = &Start::Callback;
    // Held in a named local because lParam points into its buffer and the callback reads it while
    // SHBrowseForFolderW runs. A temporary would be gone by then.
    const std::wstring opened = BrowseStartFolder(start);
    info.lParam = opened.empty() ? 0 : reinterpret_cast<LPARAM>(opened.c_str());
    PIDLIST_ABSOLUTE list = ::SHBrowseForFolderW(&info);
    // A null list means the user cancelled. A list that is returned belongs to the caller and is
    // freed below on both the good and the failed path conversion.
    if (!list) return std::wstring();
    wchar_t path[MAX_PATH] = {};
    // This call takes no buffer length and relies on room for MAX_PATH characters. It answers
    // FALSE for shell items that are not part of the file system.
    const bool ok = ::SHGetPathFromIDListW(list, path) != FALSE;
    ::CoTaskMemFree(list);
    return ok ? path : std::wstring();
}

// Asks for an existing template file and returns its full path, or an empty string when the user
// cancels or the dialog fails.
std::wstring OpenTemplateFile(HWND owner) {
    // The buffer works both ways: its first content is the name proposed in the dialog, and the
    // chosen path overwrites it.
    wchar_t path[MAX_PATH] = L"TEST.xlt";
    // The filter is a list of pairs, display text then patterns, each closed by a null character,
    // with an extra null to end the list. The embedded nulls are why this is a character array and
    // not a std::wstring built from a literal.
    static const wchar_t kFilter[] =
        L"Template "
        L"file(*.xlt;*.xltx;*.xltm;*.xls;*.xlsx;*.xlsm)\0*.xlt;*.xltx;*.xltm;*.xls;*.xlsx;*.xlsm\0\0";
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = kFilter;
    ofn.lpstrFile = path;
    ofn.nMaxFile = MAX_PATH;
    // Appended when the user types a name without an extension: "Report" is looked up as
    // "Report.xlt".
    ofn.lpstrDefExt = L"xlt";
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    CentreFileDialogOnOwner(ofn);
    return ::GetOpenFileNameW(&ofn) ? path : std::wstring();
}

// Writes chosen only when the user confirms, so after Cancel the caller's variable still has its
// old value and the false result says to leave the colour alone.
bool PickColour(HWND owner, COLORREF initial, COLORREF& chosen) {
    // ChooseColorW requires an array of exactly 16 entries and writes the user's custom colours
    // back to it. Being static, it carries them from one call to the next, across all the dialogs
    // that pick a colour here.
    static COLORREF custom[16] = {};
    CHOOSECOLORW cc{};
    cc.lStructSize = sizeof(cc);
    cc.hwndOwner = owner;
    cc.rgbResult = initial;
    cc.lpCustColors = custom;
    // Without CC_RGBINIT the dialog would ignore rgbResult and not start on the initial colour.
    cc.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!::ChooseColorW(&cc)) return false;
    chosen = cc.rgbResult;
    return true;
}

// A COLORREF holds red in its lowest byte, so 0x00030201 gives red 1, green 2, blue 3. Reading it
// as a usual RRGGBB number would swap red and blue.
stRgb RgbOf(COLORREF c) {
    return stRgb{GetRValue(c), GetGValue(c), GetBValue(c)};
}

}  // namespace

// The callbacks keep the raw owner handle and hub pointer, so both must outlive the returned
// services and whatever copies of them the forms hold. A null hub is allowed and gives empty
// texts.
DialogServices MakeWin32DialogServices(HWND owner, CDataEx* hub) {
    DialogServices s;
    s.text = [hub](int id) { return hub ? hub->GetText(id) : std::wstring(); };
    s.message = [owner](const std::wstring& text, MessageButtons buttons) {
        const UINT style = buttons == MessageButtons::OkCancel ? MB_OKCANCEL : MB_OK;
        // True means OK. In a box with the OK button alone, Escape also reports IDOK, so false
        // there can only come from a failure to show the box; with OkCancel it also means the user
        // declined.
        return ::MessageBoxW(owner, text.c_str(), L"Tessaview", style | MB_ICONINFORMATION) == IDOK;
    };
    // Read once: services made earlier keep their decimal mark when the global changes later, for
    // instance after another language is applied.
    s.decimalMark = g_nDecimalMark.load();
    return s;
}

// Returns what the form's OnOK answered, not how the dialog ended; closing it any other way leaves
// the result false.
bool RunLanguageDialog(HWND owner, const DialogServices& services, IPageHost* host, int currentCode,
                       bool firstStart) {
    // The window comes before the form because the form works on the window's controls. The
    // callbacks below capture these locals by reference, which holds because RunModal returns
    // before they go out of scope. The other Run functions are built the same way.
    CAuxFormWindow window(IDD_AUX_LANGUAGE);
    CDlgLanguage form(window.Controls(), services, host, currentCode, firstStart);
    window.SetForm(&form);
    bool applied = false;
    window.onInit = [&] { form.OnInitDialog(); };
    window.onCommand = [&](int id, int code) {
        if (code != BN_CLICKED) return false;
        // Only ids listed in the language table count as language buttons; a click on another
        // control is reported as not handled.
        for (const LanguageRow& row : kLanguageTable)
            if (row.control == id) {
                form.OnRadio(id);
                return true;
            }
        return false;
    };
    // The form's answer is stored for the caller and the dialog closes whatever it was.
    window.onOk = [&] {
        applied = form.OnOK();
        return true;
    };
    window.RunModal(owner);
    return applied;
}

// Gives two answers: the code the dialog ended with, and in result the form's verdict. result is
// written after Cancel too, so a caller must not take a changed result as proof of OK.
INT_PTR RunProtectDialog(HWND owner, const DialogServices& services, CDataEx& hub, ProtectMode mode,
                         const std::wstring& masterCode, ProtectResult& result) {
    CAuxFormWindow window(IDD_AUX_PROTECT);
    CDlgProtect form(window.Controls(), services, hub, mode, masterCode);
    window.SetForm(&form);
    window.cancelId = CDlgProtect::kCancel;
    window.onInit = [&] { form.OnInitDialog(); };
    // The form's own answer is passed on instead of a fixed true, so the form decides whether OK
    // closes the dialog.
    window.onOk = [&] { return form.OnOK(); };
    const INT_PTR ended = window.RunModal(owner);
    result = form.Result();
    return ended;
}

// Only a click on the send button reaches the form. The dialog stays open after a send, so several
// commands can be sent in one session, and nothing is returned to the caller.
void RunDebugCommandDialog(HWND owner, const DialogServices& services, CDevIoEx* link,
                           CSlaveCommand* command) {
    CAuxFormWindow window(IDD_AUX_DEBUG_COMMAND);
    CDlgDebugCommand form(window.Controls(), services, link, command);
    window.SetForm(&form);
    window.onInit = [&] { form.OnInitDialog(); };
    window.onCommand = [&](int id, int code) {
        if (id != CDlgDebugCommand::kSend || code != BN_CLICKED) return false;
        form.OnSend();
        return true;
    };
    window.RunModal(owner);
}

// True says only that the dialog ended with OK, by which time form.OnOK has run. The choice itself
// is not returned.
bool RunPrintDialog(HWND owner, const DialogServices& services, CDataEx& hub, int mode, PrintView view) {
    CAuxFormWindow window(IDD_AUX_PRINT);
    CDlgPrint form(window.Controls(), services, hub, mode, view);
    window.SetForm(&form);
    window.onInit = [&] { form.OnInitDialog(); };
    window.onCommand = [&](int id, int code) {
        if ((id != CDlgPrint::kAll && id != CDlgPrint::kWave) || code != BN_CLICKED) return false;
        form.OnAreaClick();
        return true;
    };
    window.onOk = [&] {
        form.OnOK();
        return true;
    };
    return window.RunModal(owner) == IDOK;
}

// Creates no window yet; that is left to ShowModalKind or CreateModeless. The callbacks capture
// this, so the object must stay at its address while they can run.
CHelpWindow::CHelpWindow(const DialogServices& services, int kind)
    : m_window(IDD_AUX_HELP), m_form(m_window.Controls(), services, kind) {
    m_window.SetForm(&m_form);
    m_window.onInit = [this] {
        RECT r{};
        ::GetWindowRect(m_window.GetHandle(), &r);
        // The outer size, frame included, is taken before the user can resize the window. That
        // matches ptMinTrackSize, which is an outer size as well.
        m_initial = SIZE{r.right - r.left, r.bottom - r.top};
        m_form.OnShowWindow();
    };
    m_window.onMessage = [this](UINT message, WPARAM, LPARAM lParam, INT_PTR& result) {
        return message == WM_GETMINMAXINFO && OnGetMinMaxInfo(lParam, result);
    };
}

// The kind is set before the window exists because onInit fills the text from it. hideOnClose is
// cleared since an earlier CreateModeless may have set it, and a modal run has to end when closed,
// not hide.
INT_PTR CHelpWindow::ShowModalKind(HWND owner, int kind) {
    m_form.SetKind(kind);
    m_window.hideOnClose = false;
    return m_window.RunModal(owner);
}

// Can be called repeatedly: with a window already there it reports success and changes nothing.
// The window is made here but shown by ShowKind.
bool CHelpWindow::CreateModeless(HWND parent) {
    if (m_window.GetHandle() != nullptr) return true;
    m_window.hideOnClose = true;
    return m_window.CreateModeless(parent);
}

// A window already on screen is left as it is, even when another kind is asked for. A window
// created for kind 1 was filled by onInit, so ShowKind(1) just shows it; after it is hidden,
// ShowKind(2) first refills the text and caption.
void CHelpWindow::ShowKind(int kind) {
    if (m_window.GetHandle() == nullptr || IsShown()) return;
    if (m_form.Kind() != kind) {
        m_form.SetKind(kind);
        m_form.OnShowWindow();
        m_window.ShowCaption();
    }
    ::ShowWindow(m_window.GetHandle(), SW_SHOW);
}

// A closed modeless window is only hidden and keeps its handle, so the handle alone does not tell
// whether the user can see it.
bool CHelpWindow::IsShown() const {
    return m_window.GetHandle() != nullptr && ::IsWindowVisible(m_window.GetHandle()) != FALSE;
}

// The window's size at creation is its smallest.
bool CHelpWindow::OnGetMinMaxInfo(LPARAM lParam, INT_PTR& result) const {
    // Windows asks for the limits while the window is still being created, before onInit has
    // measured it. With no size noted yet the default limits stand.
    if (m_initial.cx == 0) return false;
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    info->ptMinTrackSize.x = m_initial.cx;
    info->ptMinTrackSize.y = m_initial.cy;
    result = 0;
    return true;
}

// The window object lives only for this call, so nothing of it is kept for the next help request.
void RunHelpWindow(HWND owner, const DialogServices& services, int kind) {
    CHelpWindow help(services, kind);
    help.ShowModalKind(owner, kind);
}

bool RunInputString(HWND owner, const DialogServices& services, const std::wstring& caption,
                    int selectedModel, std::wstring& result) {
    CAuxFormWindow window(IDD_AUX_INPUT_STRING);
    CDlgInputString form(window.Controls(), services, caption, selectedModel);
    window.SetForm(&form);
    window.onInit = [&] { form.OnInitDialog(); };
    // The text goes through this local so that the caller's result changes only on OK; after
    // Cancel it keeps its former value.
    std::wstring typed;
    window.onOk = [&] {
        form.OnOK(typed);
        return true;
    };
    if (window.RunModal(owner) != IDOK) return false;
    result = typed;
    return true;
}

namespace {
// Gives a control's rectangle in the dialog's client coordinates, the system SetWindowPos expects
// for a child. MapWindowPoints treats the RECT as two points, hence the count of 2.
RECT ClientRectOf(HWND dialog, int id) {
    RECT r{};
    ::GetWindowRect(::GetDlgItem(dialog, id), &r);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}
}  // namespace

// Measures the dialog as the template laid it out and must run before the first Arrange, which
// moves the same buttons. m_noted makes later calls do nothing, so already moved positions are
// never taken as the originals.
void CCameraDialogLayout::Note(HWND dialog) {
    if (m_noted || !dialog) return;
    for (int i = 0; i < 3; ++i) {
        const RECT r = ClientRectOf(dialog, kButtons[i]);
        m_row[i] = {r.left, r.top};
    }
    // The top of control 4 marks the row to which the three buttons move in the full layout.
    m_lowRow = ClientRectOf(dialog, 4).top;
    RECT window{}, client{};
    ::GetWindowRect(dialog, &window);
    ::GetClientRect(dialog, &client);
    m_full = {window.right - window.left, window.bottom - window.top};
    // Height that makes the window end at the top edge of kSample. With a window 400 high, a
    // client area 370 high and kSample at 250, the part to cut is 370 - 250 = 120 and the window
    // becomes 280 high.
    m_cutHeight = m_full.cy - (client.bottom - ClientRectOf(dialog, CDlgCameraSetting::kSample).top);
    m_noted = true;
}

// Name analysis uses the full height with the buttons on the low row; otherwise the buttons return
// to their own row and the window is cut. Everything is set from noted values and not relative to
// the present state, so repeated calls do not drift.
void CCameraDialogLayout::Arrange(HWND dialog, bool nameAnalysis) const {
    if (!m_noted || !dialog) return;
    for (int i = 0; i < 3; ++i)
        ::SetWindowPos(::GetDlgItem(dialog, kButtons[i]),
                       nullptr,
                       m_row[i].x,
                       nameAnalysis ? m_lowRow : m_row[i].y,
                       0,
                       0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(dialog,
                   nullptr,
                   0,
                   0,
                   m_full.cx,
                   nameAnalysis ? m_full.cy : m_cutHeight,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(dialog, nullptr, TRUE);
}

bool RunCameraSettingDialog(HWND owner, const DialogServices& services, CDataEx& hub,
                            std::function<void(int)> applyToTabs) {
    CAuxFormWindow window(IDD_AUX_CAMERA);
    CDlgCameraSetting form(window.Controls(), services, hub, GetImageFolder(), std::move(applyToTabs));
    window.SetForm(&form);
    // The help window: made on the first Help, shown and hidden after that, gone with this dialog.
    std::unique_ptr<CHelpWindow> help;
    // help is declared after the window and the form and so is destroyed before them. The camera
    // dialog is the help window's parent, which is why it is made on demand, once that handle
    // exists.
    form.showHelp = [&](int kind) {
        if (!help) {
            help = std::make_unique<CHelpWindow>(services, kind);
            if (!help->CreateModeless(window.GetHandle())) return;
        }
        help->ShowKind(kind);
    };
    CCameraDialogLayout layout;
    window.onInit = [&] {
        form.OnInitDialog();
        // Note has to come between filling the form and the first Arrange: Arrange does nothing
        // until the positions are noted. OnAnalyzeModeChanged supplies the layout that fits the
        // mode.
        layout.Note(window.GetHandle());
        layout.Arrange(window.GetHandle(), form.OnAnalyzeModeChanged());
        form.EnableByCameraUse();
    };
    window.onCommand = [&](int id, int code) {
        // Handled first because the name fields react to each keystroke. An edit also sends
        // EN_CHANGE when a program sets its text, so the views follow those changes too.
        if (code == EN_CHANGE && CDlgCameraSetting::IsNameField(id)) {
            form.UpdateNameViews();
            return true;
        }
        if (id == CDlgCameraSetting::kAnalyze && code == CBN_SELCHANGE) {
            layout.Arrange(window.GetHandle(), form.OnAnalyzeModeChanged());
            return true;
        }
        if (code != BN_CLICKED) return false;
        if (id == CDlgCameraSetting::kUse) {
            form.EnableByCameraUse();
            return true;
        }
        if (id == CDlgCameraSetting::kBrowse) {
            // Browsing starts from the path now in the field, typed or saved. On Cancel the form
            // receives an empty string and has to tell that from a folder.
            form.OnBrowseFolder(BrowseFolder(window.GetHandle(),
                                             services.text ? services.text(2001) : std::wstring(),
                                             window.Controls().GetText(CDlgCameraSetting::kPath)));
            return true;
        }
        if (id == CDlgCameraSetting::kHelp) {
            form.OnHelp();
            return true;
        }
        return false;
    };
    window.onOk = [&] {
        form.OnOK();
        return true;
    };
    return window.RunModal(owner) == IDOK;
}

// Returns the page the user picked in the page selector, or -1 when the dialog ended without such
// a pick. The caller can use it to open the next page.
int RunMailPage(HWND owner, const DialogServices& services, CDataEx& hub, int32_t* unitMailEnable,
                std::shared_ptr<IMailSender> sender, std::vector<SettingPageEntry> pages) {
    CAuxFormWindow window(IDD_AUX_MAIL);
    CDlgMailMenu form(window.Controls(), services, hub, unitMailEnable, std::move(sender), std::move(pages));
    window.SetForm(&form);
    int next = -1;
    window.onInit = [&] { form.OnInitDialog(); };
    window.onCommand = [&](int id, int code) {
        if (id == CDlgMailMenu::kEnable && code == BN_CLICKED) {
            form.UpdateEnableState();
            return true;
        }
        if ((id == CDlgMailMenu::kSecure || id == CDlgMailMenu::kSsl) && code == CBN_SELCHANGE) {
            form.UpdateSecurityControls();
            return true;
        }
        if (id == CDlgMailMenu::kPreset && code == CBN_SELCHANGE) {
            form.OnPresetChanged();
            return true;
        }
        if (id == CDlgMailMenu::kSendTest && code == BN_CLICKED) {
            form.OnSendTest();
            return true;
        }
        if (id == 2899 && code == CBN_SELCHANGE) {
            next = form.OnPageSelectorChange();
            // Changing page goes through OK, so this page's OnOK runs before the dialog closes.
            // The message is posted and not sent, so that the combo box's own notification
            // finishes before its dialog is torn down.
            if (next >= 0) ::PostMessageW(window.GetHandle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            return true;
        }
        return false;
    };
    window.onOk = [&] {
        form.OnOK();
        return true;
    };
    window.RunModal(owner);
    return next;
}

// Returns the next page or -1, in the same way as RunMailPage.
int RunExcelPage(HWND owner, const DialogServices& services, stExcelSetting* unit,
                 std::function<void(const stExcelSetting&)> storeSaved, std::vector<SettingPageEntry> pages) {
    CAuxFormWindow window(IDD_AUX_EXCEL);
    CDlgExcelMenu form(window.Controls(), services, unit, std::move(storeSaved), std::move(pages));
    window.SetForm(&form);
    window.keepOnEnterAndEsc = true;
    int next = -1;
    HWND tips = nullptr;
    // It must live outside the message handler: the tooltip reads the text through a pointer after
    // the handler has returned, so a string local to the handler would already be gone.
    std::wstring tipText;  // the text a tip shows while it is asked for
    window.onInit = [&] {
        form.OnInitDialog();
        // The template field and the sheet show their whole texts as tips.
        tips = ::CreateWindowExW(0,
                                 TOOLTIPS_CLASSW,
                                 nullptr,
                                 WS_POPUP | TTS_ALWAYSTIP,
                                 CW_USEDEFAULT,
                                 CW_USEDEFAULT,
                                 CW_USEDEFAULT,
                                 CW_USEDEFAULT,
                                 window.GetHandle(),
                                 nullptr,
                                 ::GetModuleHandleW(nullptr),
                                 nullptr);
        // The tooltip is an owned popup and is destroyed with the dialog, so there is no cleanup
        // here. If it could not be created the page works on without tips.
        for (int id : {CDlgExcelMenu::kTemplate, CDlgExcelMenu::kSheet}) {
            TOOLINFOW tool{};
            tool.cbSize = sizeof tool;
            // TTF_IDISHWND makes uId the control's window handle, and TTF_SUBCLASS lets the
            // tooltip watch that control's mouse messages itself, so none have to be relayed.
            tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            tool.hwnd = window.GetHandle();
            tool.uId = reinterpret_cast<UINT_PTR>(window.GetItem(id));
            // The text is asked for with TTN_NEEDTEXTW when a tip is due, so the tip shows the
            // field's present content and not what it held at opening.
            tool.lpszText = LPSTR_TEXTCALLBACKW;
            if (tips) ::SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        }
    };
    window.onMessage = [&](UINT message, WPARAM, LPARAM lParam, INT_PTR&) {
        if (message != WM_NOTIFY) return false;
        // Every WM_NOTIFY structure begins with an NMHDR, so hdr.code may be read at once. uFlags
        // belongs to the tooltip structure alone and is read only after the code has matched.
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        if (info->hdr.code != TTN_NEEDTEXTW || (info->uFlags & TTF_IDISHWND) == 0) return false;
        // idFrom carries a window handle here because the tools were added with TTF_IDISHWND; it
        // is turned back into the control id the form knows.
        tipText = form.ToolTipText(::GetDlgCtrlID(reinterpret_cast<HWND>(info->hdr.idFrom)));
        info->lpszText = tipText.data();
        return false;
    };
    window.onCommand = [&](int id, int code) {
        if (id == CDlgExcelMenu::kEnable && code == CBN_SELCHANGE)
            form.OnEnableChanged();
        else if (id == CDlgExcelMenu::kColumn && code == CBN_SELCHANGE)
            form.OnColumnChanged();
        else if (id == CDlgExcelMenu::kSheet && code == EN_CHANGE)
            form.OnSheetChanged();
        else if (id == CDlgExcelMenu::kRow && code == EN_CHANGE)
            form.OnRowChanged();
        else if (id == CDlgExcelMenu::kNextSheet && code == EN_CHANGE)
            form.OnNextSheetChanged();
        else if (id == CDlgExcelMenu::kBrowse && code == BN_CLICKED)
            form.OnBrowseTemplate(OpenTemplateFile(window.GetHandle()));
        else if (id == 2899 && code == CBN_SELCHANGE) {
            // As on the mail page, a valid choice is carried out by a posted OK; a negative one
            // leaves the dialog open.
            next = form.OnPageSelectorChange();
            if (next >= 0) ::PostMessageW(window.GetHandle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        } else
            return false;
        return true;
    };
    window.onOk = [&] {
        form.OnOkButton();
        return true;
    };
    window.RunModal(owner);
    return next;
}

// ---- calculated channel, vernier, X-Y ----

bool RunCalcChannelDialog(HWND owner, const DialogServices& services, CCalcChannelEdit& edit,
                          const std::wstring& loggerName) {
    CAuxFormWindow window(IDD_AUX_CALC_CHANNEL);
    CDlgCHCalculation form(window.Controls(), services, edit, loggerName);
    window.SetForm(&form);
    // Filling a combo box or an edit can raise the same notifications as the user does. Until
    // OnInitDialog has returned they are all reported as not handled.
    bool ready = false;  // the controls' own notifications while they are filled are not the user's
    window.onInit = [&] {
        form.OnInitDialog();
        ready = true;
    };
    window.onCommand = [&](int id, int code) {
        if (!ready) return false;
        if (id == CDlgCHCalculation::kColour && code == BN_CLICKED) {
            COLORREF chosen = 0;
            // After Cancel the form's colour is untouched. The button is redrawn in both cases.
            if (PickColour(window.GetHandle(), form.Colour(), chosen)) form.OnColour(chosen);
            ::InvalidateRect(window.GetItem(id), nullptr, TRUE);
            return true;
        }
        if (id == CDlgCHCalculation::kDelete && code == BN_CLICKED) {
            form.OnDelete();
            // Delete ends the dialog with IDOK, so the function returns true for a deletion as
            // well as for an ordinary OK.
            window.End(IDOK);
            return true;
        }
        // The form sees only selection and text changes here. Other codes, such as focus changes,
        // stop at the first half of the condition and OnCommand is not called.
        return (code == CBN_SELCHANGE || code == EN_CHANGE) && form.OnCommand(id, true);
    };
    window.onOk = [&] { return form.OnOK(); };
    return window.RunModal(owner) == IDOK;
}

// Changes take effect through apply while the dialog is still open, so a false result does not
// mean that nothing was applied. Cancel calls apply again with the verniers held at opening.
bool RunVernierPage(HWND owner, const DialogServices& services, VernierAxis x, VernierAxis y,
                    std::function<void(int, int32_t)> apply, std::function<void()> refresh) {
    CAuxFormWindow window(IDD_AUX_VERNIER);
    CDlgVernierMenu form(
        window.Controls(), services, std::move(x), std::move(y), std::move(apply), std::move(refresh));
    window.SetForm(&form);
    window.onInit = [&] { form.OnInitDialog(); };
    window.onCommand = [&](int id, int code) {
        // EN_CHANGE comes with each keystroke, so partial entries reach the form too. Typing 500
        // in a percent field passes 5, which is below the 10 % limit and refused, then 50, applied
        // as 500 tenths, then 500, applied as 5000.
        if (code != EN_CHANGE) return false;
        if (id == CDlgVernierMenu::kXPercent || id == CDlgVernierMenu::kYPercent)
            form.OnPercentChange(CDlgVernierMenu::AxisOf(id));
        else if (id == CDlgVernierMenu::kXRange || id == CDlgVernierMenu::kYRange)
            form.OnRangeChange(CDlgVernierMenu::AxisOf(id));
        else
            return false;
        return true;
    };
    window.onMessage = [&](UINT message, WPARAM, LPARAM lParam, INT_PTR& result) {
        if (message != WM_NOTIFY) return false;
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code != UDN_DELTAPOS) return false;
        // The longer NMUPDOWN view of the same message is taken only after the code has shown that
        // an up-down control sent it.
        const auto* delta = reinterpret_cast<const NMUPDOWN*>(lParam);
        const int id = static_cast<int>(header->idFrom);
        // iDelta is negative for the up arrow: from 100.0 % a delta of -1 gives 100.5 %, and a
        // delta of 2 then gives 99.5 %. The form does the arithmetic and the sign must reach it
        // unchanged.
        if (id == CDlgVernierMenu::kXPercentSpin || id == CDlgVernierMenu::kYPercentSpin)
            form.OnPercentSpin(CDlgVernierMenu::AxisOf(id), delta->iDelta);
        else if (id == CDlgVernierMenu::kXRangeSpin || id == CDlgVernierMenu::kYRangeSpin)
            form.OnRangeSpin(CDlgVernierMenu::AxisOf(id), delta->iDelta);
        else
            return false;
        ::InvalidateRect(window.GetHandle(), nullptr, TRUE);
        // Zero lets the up-down control carry out its own position change; a nonzero result would
        // block it.
        result = 0;
        return true;
    };
    window.onOk = [&] { return form.OnOK(); };
    // Needed because edits are applied live: without this call Cancel would close the page and
    // leave the last values in force.
    window.onCancel = [&] { form.OnCancelButton(); };
    return window.RunModal(owner) == IDOK;
}

// Returns the next page or -1. No onOk is set since each choice goes to the form at once and
// nothing is left to collect at the end.
int RunXyPage(HWND owner, const DialogServices& services, stDeviceSetting* record,
              std::vector<AnalogChannelChoice> channels, int tabType, CDlgXyMenu::Writer writer,
              std::vector<SettingPageEntry> pages, bool everyChannel) {
    CAuxFormWindow window(IDD_AUX_XY);
    std::unique_ptr<CDlgXyMenu> form;
    // The class is chosen at run time, hence the pointer. The moves stand in both branches, but
    // only one branch runs, so each argument is moved from once.
    if (everyChannel)
        form = std::make_unique<CDlgXyMenuArvex>(window.Controls(),
                                                 services,
                                                 record,
                                                 std::move(channels),
                                                 tabType,
                                                 std::move(writer),
                                                 std::move(pages));
    else
        form = std::make_unique<CDlgXyMenu>(window.Controls(),
                                            services,
                                            record,
                                            std::move(channels),
                                            tabType,
                                            std::move(writer),
                                            std::move(pages));
    window.SetForm(form.get());
    int next = -1;
    window.onInit = [&] { form->OnInitDialog(); };
    window.onCommand = [&](int id, int code) {
        if (id == 2899 && code == CBN_SELCHANGE) {
            next = form->OnPageSelectorChange();
            if (next >= 0) ::PostMessageW(window.GetHandle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            return true;
        }
        int pair = 0, what = 0;
        // Splits a control id into the pair it belongs to and its role there: 0 and 1 are the two
        // axis lists, 2 the on/off switch, 3 the colour button. An id outside the pairs is left
        // unhandled.
        if (!CDlgXyMenu::PairOf(id, pair, what)) return false;
        if (what <= 1 && code == CBN_SELCHANGE) {
            form->OnAxisChange(pair, what);
        } else if (what == 2 && code == BN_CLICKED) {
            form->OnPairSwitch(pair);
        } else if (what == 3 && code == BN_CLICKED && record) {
            // The pair's present colour is the picker's starting value, which is why a null record
            // rules this branch out. Cancel sends nothing to the form.
            const stRgb c = record->xyPair[pair].color;
            COLORREF chosen = 0;
            if (PickColour(window.GetHandle(), RGB(c.red, c.green, c.blue), chosen))
                form->PickPairColour(pair, RgbOf(chosen));
        } else {
            return false;
        }
        return true;
    };
    window.RunModal(owner);
    return next;
}

// ---- FFT page ----

CFftPageWindow::CFftPageWindow(HWND parent, const DialogServices& services, FftPageContext context,
                               FftPageView view, std::vector<SettingPageEntry> pages, bool everyChannel)
    : m_window(IDD_AUX_FFT) {
    if (everyChannel)
        m_form = std::make_unique<CDlgFFTMenuArvex>(
            m_window.Controls(), services, std::move(context), std::move(view), std::move(pages));
    else
        m_form = std::make_unique<CDlgFFTMenu>(
            m_window.Controls(), services, std::move(context), std::move(view), std::move(pages));
    // The form and the callbacks have to be in place before CreateModeless at the end of this
    // constructor, because onInit runs during creation. They capture this, so the object must not
    // move afterwards.
    m_window.SetForm(m_form.get());
    m_window.onInit = [this] { m_form->OnInitDialog(); };
    m_window.onCommand = [this](int id, int code) {
        if (id == 2899 && code == CBN_SELCHANGE) {
            if (m_form->OnPageSelectorChange())
                ::PostMessageW(m_window.GetHandle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            return true;
        }
        for (int t = 0; t < 4; ++t) {
            // Just the click is taken here. Another notification from a colour button passes on to
            // the tests below.
            if (id != CDlgFFTMenu::kColour[t] || code != BN_CLICKED) continue;
            COLORREF chosen = 0;
            if (PickColour(m_window.GetHandle(), RGB(255, 255, 255), chosen))
                m_form->PickTraceColour(t, RgbOf(chosen));
            return true;
        }
        if (id == CDlgFFTMenu::kAverageCount) {
            // The flag separates an entry in progress from a finished one: false on each
            // keystroke, true when the field loses the focus. A half typed count need not be
            // judged as final.
            if (code == EN_CHANGE) return m_form->OnCommand(id, false);
            if (code == EN_KILLFOCUS) return m_form->OnCommand(id, true);
            return false;
        }
        if (code == CBN_SELCHANGE || code == BN_CLICKED) return m_form->OnCommand(id);
        return false;
    };
    m_window.onOk = [this] {
        m_form->OnOK();
        return true;
    };
    m_window.onMessage = [this](UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
        if (message != WM_APP_FFT_MENU_RETARGET) return false;
        // onRetarget is looked up when the message arrives, so it can be set after construction.
        // The message counts as handled even while no callback is set.
        if (onRetarget) onRetarget(static_cast<int>(wParam), static_cast<int>(lParam));
        result = 0;
        return true;
    };
    if (m_window.CreateModeless(parent)) ::ShowWindow(m_window.GetHandle(), SW_SHOW);
}

// ---- search ----

CSearchWindow::CSearchWindow(HWND parent, const DialogServices& services, SearchContext context,
                             std::function<int64_t(const std::atomic<int>&, int)> search,
                             std::function<void(int64_t)> moveCursor)
    : m_window(IDD_AUX_SEARCH),
      m_form(m_window.Controls(), services, std::move(context)),
      m_search(std::move(search)),
      m_moveCursor(std::move(moveCursor)),
      m_found(std::make_shared<std::atomic<int64_t>>(-1)) {
    m_window.SetForm(&m_form);
    m_window.onInit = [this] { m_form.OnInitDialog(); };
    m_window.onCommand = [this](int id, int code) {
        // The two search buttons are caught before the general OnCommand calls below because they
        // also need the progress bar reset and the search installed.
        if ((id == CDlgSearchMenu::kPrevious || id == CDlgSearchMenu::kNext) && code == BN_CLICKED) {
            const HWND hwnd = m_window.GetHandle();
            ::SendDlgItemMessageW(hwnd, CDlgSearchMenu::kProgress, PBM_SETRANGE32, 0, 100);
            ::SendDlgItemMessageW(hwnd, CDlgSearchMenu::kProgress, PBM_SETPOS, 0, 0);
            // The callback takes its own share of the result cell and a copy of the handle, and no
            // pointer to this object, since it runs on the search's thread.
            auto found = m_found;
            // The worker's result reaches this window's thread as a message.
            m_form.SetSearch(m_search, [hwnd, found](int64_t position) {
                // The position is stored before the message is posted. In the other order the
                // window's thread could handle the message first and read the previous search's
                // result.
                found->store(position);
                ::PostMessageW(hwnd, WM_APP_SEARCH_ENDED, 0, 0);
            });
            // The start comes last: the engine and the end callback must be installed before the
            // form sets a worker going.
            if (id == CDlgSearchMenu::kNext)
                m_form.OnSearchNext();
            else
                m_form.OnSearchPrevious();
            return true;
        }
        // Gaining the focus only updates the hint line. Text edits are not forwarded at all: the
        // form reads the typed values from the controls when a search starts.
        if (code == CBN_SETFOCUS || code == EN_SETFOCUS) return m_form.OnCommand(id, true);
        if (code == CBN_SELCHANGE || code == BN_CLICKED) return m_form.OnCommand(id, false);
        return false;
    };
    m_window.onMessage = [this](UINT message, WPARAM wParam, LPARAM, INT_PTR& result) {
        if (message == WM_APP_SEARCH_PROGRESS) {
            ::SendDlgItemMessageW(m_window.GetHandle(), CDlgSearchMenu::kProgress, PBM_SETPOS, wParam, 0);
            result = 0;
            return true;
        }
        if (message != WM_APP_SEARCH_ENDED) return false;
        const int64_t position = m_found->load();
        // The form is told first, so its buttons are enabled again before the view moves. Position
        // 0 is a valid hit; a negative one means nothing was found or the search was cancelled,
        // and the cursor stays.
        m_form.OnSearchEnded(position);
        if (position >= 0 && m_moveCursor) m_moveCursor(position);
        result = 0;
        return true;
    };
    // Close only hides: the view keeps the dialog and its search settings.
    m_window.onOk = [this] {
        ::ShowWindow(m_window.GetHandle(), SW_HIDE);
        // False keeps the window alive. Hiding does not stop a running search, and its end message
        // still arrives at the hidden window.
        return false;
    };
    m_window.onCancel = [this] { m_form.StopSearch(); };
    if (m_window.CreateModeless(parent)) ::ShowWindow(m_window.GetHandle(), SW_SHOW);
}

// Posts and does not send: a sent message needs the window's thread, which may itself be waiting
// in StopSearch for the worker to end, and the two would then block each other.
void CSearchWindow::PostProgress(int percent) const {
    if (const HWND hwnd = m_window.GetHandle())
        ::PostMessageW(hwnd, WM_APP_SEARCH_PROGRESS, static_cast<WPARAM>(percent), 0);
}

// Goes straight to the progress bar, past this window's handler. A click on Previous or Next sets
// the range back to 0 to 100, so another range holds only when posted after that.
void CSearchWindow::PostProgressRange(int low, int high) const {
    if (const HWND hwnd = m_window.GetHandle())
        ::PostMessageW(
            ::GetDlgItem(hwnd, CDlgSearchMenu::kProgress), PBM_SETRANGE32, static_cast<WPARAM>(low), high);
}

CSearchWindow::~CSearchWindow() {
    // The worker ends before the window and the form go.
    m_form.StopSearch();
}

// ---- wait message ----

CWaitMessage::CWaitMessage(HWND parent, const DialogServices& services, int languageCode)
    : m_window(IDD_AUX_WAIT) {
    const std::wstring text = CDlgModelassMessage::WaitText(services, languageCode);
    // The text is captured by value and parent may be null; p then stays all zero and the window
    // is placed relative to that empty rectangle.
    m_window.onInit = [this, parent, text] {
        m_window.Controls().SetText(CDlgModelassMessage::kLabel, text);
        RECT p{}, own{};
        if (parent) ::GetWindowRect(parent, &p);
        ::GetWindowRect(m_window.GetHandle(), &own);
        const DialogRect at = CDlgModelassMessage::CentreOn({p.left, p.top, p.right, p.bottom},
                                                            {own.left, own.top, own.right, own.bottom});
        ::SetWindowPos(m_window.GetHandle(), nullptr, at.left, at.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    };
    // Shown without taking the focus and painted at once by UpdateWindow. The caller may go
    // straight into long work without handling messages, and the text would otherwise not appear
    // until that was over.
    if (m_window.CreateModeless(parent)) {
        ::ShowWindow(m_window.GetHandle(), SW_SHOWNOACTIVATE);
        ::UpdateWindow(m_window.GetHandle());
    }
}

// The message stays up exactly as long as the object lives, so the scope of the object decides
// when it disappears.
CWaitMessage::~CWaitMessage() {
    if (m_window.GetHandle()) m_window.End(IDOK);
}

// ---- link debug log ----

namespace {
// Starts as null, which notify reads as "no window yet". It is atomic because producers on other
// threads may load it while the constructor stores the handle.
std::atomic<HWND>* NewHandleCell() {
    return new std::atomic<HWND>(nullptr);
}
}  // namespace

CDlgModelessDebug::CDlgModelessDebug(HWND parent, const DialogServices& services, DebugLogOptions options,
                                     HWND owner, UINT message, WPARAM value)
    : m_services(services), m_window(IDD_AUX_DEBUG_LOG), m_owner(owner), m_message(message), m_value(value) {
    // Producers post to the window once it exists; before that their lines wait in the ring.
    auto handle = std::shared_ptr<std::atomic<HWND>>(NewHandleCell());
    // Must be set before options is moved into the log below. The lambda shares the handle cell
    // and does not capture this, so a call to it does not depend on this object.
    options.notify = [handle] {
        if (const HWND h = handle->load()) ::PostMessageW(h, WM_APP_FLUSH_DEBUG_LOG, 0, 0);
    };
    m_log = std::make_shared<CDebugLog>(std::move(options));
    using DL = CDlgModelessDebugLayout;
    m_window.onInit = [this] {
        IDialogControls& c = m_window.Controls();
        for (const DialogControlRow& row : DL::kControls)
            if (row.textId > 0 && m_services.text) c.SetText(row.id, m_services.text(row.textId));
        c.SetText(DL::kDescription, L"Debug Log Dialog");
        // The check boxes take their state from the log, since the options may already have
        // stopped it before the window opened.
        c.SetChecked(DL::kFreeRunStop, m_log->FreeRunLogStop());
        c.SetChecked(DL::kLogStop, m_log->LogStop());
        Layout();
    };
    m_window.onCommand = [this](int id, int code) {
        IDialogControls& c = m_window.Controls();
        if (code != BN_CLICKED) return false;
        switch (id) {
            case DL::kWrite: {
                // When WriteLine gives an empty line, nothing is logged and the edit keeps its
                // content. Otherwise the edit is cleared, ready for the next line.
                const std::wstring line = DL::WriteLine(c.GetText(DL::kEdit));
                if (!line.empty()) {
                    c.SetText(DL::kEdit, std::wstring());
                    m_log->AddDebugLog(line);
                }
                return true;
            }
            case DL::kLogClear:
                if (m_log->IsClosing()) return true;
                ::SendDlgItemMessageW(m_window.GetHandle(), DL::kList, LB_RESETCONTENT, 0, 0);
                // The list is empty again, so the width record starts over. The extent of 5 set
                // next is the same margin OnFlushLog adds to the widest line, here with a width of
                // 0.
                m_widest = 0;
                ::SendDlgItemMessageW(m_window.GetHandle(), DL::kList, LB_SETHORIZONTALEXTENT, 5, 0);
                // Clears only what the list shows here; the owner is told with its own message and
                // value so that it can react. SendMessage returns after the owner has handled it.
                if (m_owner && m_message) ::SendMessageW(m_owner, m_message, m_value, 1);
                return true;
            case DL::kLogStop:
                m_log->SetLogStop(c.IsChecked(DL::kLogStop));
                return true;
            case DL::kFreeRunStop:
                m_log->SetFreeRunLogStop(c.IsChecked(DL::kFreeRunStop));
                return true;
            case DL::kOpen:
                ::ShellExecuteW(m_window.GetHandle(),
                                L"open",
                                m_log->LogFilePath().c_str(),
                                nullptr,
                                nullptr,
                                SW_SHOWNORMAL);
                return true;
            case DL::kClose:
                // The closing line is logged before the window hides. Logging itself goes on, and
                // later lines still reach the hidden list.
                if (m_services.text) m_log->AddDebugLog(m_services.text(1728));
                ::ShowWindow(m_window.GetHandle(), SW_HIDE);
                return true;
            default:
                return false;
        }
    };
    // Enter writes the edit's line; Escape only hides: the window stays for its producer.
    m_window.onOk = [this] {
        ::SendMessageW(m_window.GetHandle(), WM_COMMAND, MAKEWPARAM(DL::kWrite, BN_CLICKED), 0);
        return false;
    };
    m_window.onMessage = [this](UINT msg, WPARAM, LPARAM lParam, INT_PTR& result) {
        if (msg == WM_APP_FLUSH_DEBUG_LOG) {
            OnFlushLog();
            result = 0;
            return true;
        }
        if (msg == WM_SIZE) {
            Layout();
            // Reported as not handled so that the dialog's usual size processing follows the new
            // layout.
            return false;
        }
        if (msg == WM_GETMINMAXINFO) {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize = POINT{DL::kMinWidth, DL::kMinHeight};
            result = 0;
            return true;
        }
        return false;
    };
    m_window.onCancel = [this] { ::ShowWindow(m_window.GetHandle(), SW_HIDE); };
    // The handle is published only after creation succeeded. If it failed, the cell stays null, no
    // flush message is posted, and OnFlushLog drains the log without a list.
    if (m_window.CreateModeless(parent)) handle->store(m_window.GetHandle());
}

// The order matters: waiting lines are flushed while log and list both exist, then the log is
// closed, and the window goes last. Layout and the clear button test IsClosing and do nothing from
// then on.
CDlgModelessDebug::~CDlgModelessDebug() {
    OnFlushLog();
    m_log->Close();
    if (m_window.GetHandle()) m_window.End(IDCANCEL);
}

void CDlgModelessDebug::SetTitleText(int textId) {
    if (m_services.text)
        m_window.Controls().SetText(CDlgModelessDebugLayout::kDescription, m_services.text(textId));
}

// The label changes only when the log accepts the name, and it shows the path the log really uses,
// not the name passed in.
bool CDlgModelessDebug::SetLogFileName(const std::wstring& name) {
    if (!m_log->SetLogFileName(name)) return false;
    m_window.Controls().SetText(CDlgModelessDebugLayout::kFileName, m_log->LogFilePath());
    return true;
}

// Counts the lines the list shows, which OnFlushLog caps at kMaxListLines, and not everything that
// was logged.
int CDlgModelessDebug::ListCount() const {
    return static_cast<int>(
        ::SendDlgItemMessageW(m_window.GetHandle(), CDlgModelessDebugLayout::kList, LB_GETCOUNT, 0, 0));
}

// Moves the waiting lines into the list box and must run on the window's thread, which the posted
// flush message ensures for lines from other threads.
void CDlgModelessDebug::OnFlushLog() {
    const HWND list =
        m_window.GetHandle() ? ::GetDlgItem(m_window.GetHandle(), CDlgModelessDebugLayout::kList) : nullptr;
    if (!list) {
        // Without a list the lines are still taken from the log, so they do not pile up behind a
        // window that is not there.
        m_log->Flush();
        return;
    }
    const HDC dc = ::GetDC(list);
    const HGDIOBJ font = reinterpret_cast<HGDIOBJ>(::SendMessageW(list, WM_GETFONT, 0, 0));
    // A fresh DC has the system font, so the list's own font is selected or the widths would be
    // wrong. A null font means the list uses the system font itself and nothing has to change.
    const HGDIOBJ before = font ? ::SelectObject(dc, font) : nullptr;
    const int taken = m_log->Flush([&](const std::wstring& line) {
        const LRESULT index = ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        SIZE size{};
        // m_widest only grows here, even when the widest line is later dropped from the list; the
        // clear button sets it back to 0.
        if (dc && ::GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size) &&
            size.cx > m_widest)
            m_widest = size.cx;
        // The index is zero based, so reaching the limit means one line too many. With a limit of
        // 3 the fourth line gets index 3 and the oldest, at 0, is deleted. A negative error code
        // deletes nothing.
        if (index >= CDlgModelessDebugLayout::kMaxListLines) ::SendMessageW(list, LB_DELETESTRING, 0, 0);
    });
    if (before) ::SelectObject(dc, before);
    if (dc) ::ReleaseDC(list, dc);
    // With no new line the list is left alone, so a user who has scrolled back is not thrown to
    // the end for nothing.
    if (taken > 0) {
        ::SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(m_widest + 5), 0);
        const LRESULT count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
        ::SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(count > 0 ? count - 1 : 0), 0);
    }
}

void CDlgModelessDebug::Layout() {
    using DL = CDlgModelessDebugLayout;
    const HWND hwnd = m_window.GetHandle();
    // WM_SIZE can arrive during creation, before the child controls exist, and the list serves as
    // the sign that they do. A closing log ends layout work as well.
    if (!hwnd || m_log->IsClosing() || !::GetDlgItem(hwnd, DL::kList)) return;
    RECT client{};
    ::GetClientRect(hwnd, &client);
    std::map<int, DL::Box> sizes;
    for (int id : {DL::kDescription,
                   DL::kFileLabel,
                   DL::kFileName,
                   DL::kOpen,
                   DL::kEditLabel,
                   DL::kEdit,
                   DL::kWrite,
                   DL::kLogClear,
                   DL::kLogStop,
                   DL::kFreeRunStop,
                   DL::kClose}) {
        RECT r{};
        ::GetWindowRect(::GetDlgItem(hwnd, id), &r);
        // Only width and height are kept; as differences they are the same in screen and client
        // coordinates. The positions are for Arrange to work out.
        sizes[id] = DL::Box{0, 0, r.right - r.left, r.bottom - r.top};
    }
    // WM_SETREDRAW's TRUE also shows a window: a hidden one is only moved.
    const bool visible = ::IsWindowVisible(hwnd) != FALSE;
    if (visible) ::SendMessageW(hwnd, WM_SETREDRAW, FALSE, 0);
    // The controls move without repainting one by one. The single InvalidateRect at the end
    // redraws the finished layout and avoids flicker.
    for (const auto& [id, box] : DL::Arrange(client.right, client.bottom, sizes))
        ::MoveWindow(::GetDlgItem(hwnd, id), box.x, box.y, box.width, box.height, FALSE);
    if (!visible) return;
    ::SendMessageW(hwnd, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(hwnd, nullptr, TRUE);
}

}  // namespace kx
