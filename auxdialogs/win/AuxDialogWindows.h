// The auxiliary dialogs as the program runs them: each builds its form over the window's controls,
// runs it (modal unless said otherwise) and leaves the result where the form stores it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "auxdialogs/CalcChannelDialog.h"
#include "auxdialogs/DebugLog.h"
#include "auxdialogs/DialogForm.h"
#include "auxdialogs/FftPageForm.h"
#include "auxdialogs/Mail.h"
#include "auxdialogs/Protect.h"
#include "auxdialogs/SearchDialogForm.h"
#include "auxdialogs/SmallDialogForms.h"
#include "auxdialogs/XyPageForms.h"
#include "auxdialogs/win/AuxFormWindow.h"
#include "core/records/ExcelSetting.h"

class CDataEx;
class CDevIoEx;
class CSlaveCommand;

namespace kx {

class IPageHost;

// Language texts of the hub (none: empty), message boxes over `owner`, the decimal mark setting.
DialogServices MakeWin32DialogServices(HWND owner, CDataEx* hub);

// True when the language was applied and the program is restarting.
bool RunLanguageDialog(HWND owner, const DialogServices& services, IPageHost* host, int currentCode,
                       bool firstStart);
// IDOK with the result (Stored, Unlocked) or IDCANCEL.
INT_PTR RunProtectDialog(HWND owner, const DialogServices& services, CDataEx& hub, ProtectMode mode,
                         const std::wstring& masterCode, ProtectResult& result);
void RunDebugCommandDialog(HWND owner, const DialogServices& services, CDevIoEx* link,
                           CSlaveCommand* command);
// True on OK (the print settings stored).
bool RunPrintDialog(HWND owner, const DialogServices& services, CDataEx& hub, int mode, PrintView view);
void RunHelpWindow(HWND owner, const DialogServices& services, int kind);

// The help window (`CDlgHelpMsg`, template 206, resizable down to its first size): run modally for
// the program's information, or made once as a modeless window that OK and the close box hide.
class CHelpWindow {
public:
    explicit CHelpWindow(const DialogServices& services, int kind = CDlgHelpMsg::kInformation);
    CHelpWindow(const CHelpWindow&) = delete;
    CHelpWindow& operator=(const CHelpWindow&) = delete;
    // Runs modally with the texts of kind; the dialog's result.
    INT_PTR ShowModalKind(HWND owner, int kind);
    // Makes the modeless window (hidden) of parent; true when it exists.
    bool CreateModeless(HWND parent);
    // The modeless window with the texts of kind, unless it is shown already.
    void ShowKind(int kind);
    bool IsShown() const;
    HWND GetHandle() const { return m_window.GetHandle(); }

private:
    bool OnGetMinMaxInfo(LPARAM lParam, INT_PTR& result) const;

    CAuxFormWindow m_window;
    CDlgHelpMsg m_form;
    SIZE m_initial{0, 0};
};
// True on OK: result holds the text.
bool RunInputString(HWND owner, const DialogServices& services, const std::wstring& caption,
                    int selectedModel, std::wstring& result);
// The camera dialog's two heights. Noted at its first showing: without the name analysis the
// window ends at the top of the sample-name field and OK, Cancel and Help keep their row under the
// path; with it they move down to the row of the hidden button 4 and the window has its full height.
class CCameraDialogLayout {
public:
    void Note(HWND dialog);
    void Arrange(HWND dialog, bool nameAnalysis) const;

private:
    static constexpr int kButtons[3] = {IDOK, IDCANCEL, 2885};
    bool m_noted = false;
    POINT m_row[3]{};   // the buttons' places under the path (client coordinates)
    LONG m_lowRow = 0;  // the top of the hidden button 4
    SIZE m_full{0, 0};
    LONG m_cutHeight = 0;  // the window's height ending at the top of the sample name
};
// True on OK.
bool RunCameraSettingDialog(HWND owner, const DialogServices& services, CDataEx& hub,
                            std::function<void(int cameraFunc)> applyToTabs);
// The next page's code (-1 none).
int RunMailPage(HWND owner, const DialogServices& services, CDataEx& hub, int32_t* unitMailEnable,
                std::shared_ptr<IMailSender> sender, std::vector<SettingPageEntry> pages);
int RunExcelPage(HWND owner, const DialogServices& services, stExcelSetting* unit,
                 std::function<void(const stExcelSetting&)> storeSaved, std::vector<SettingPageEntry> pages);

// The calculated-channel dialog over its edit: true on OK (the edit holds the definition; Delete
// also ends with OK, the definition disabled).
bool RunCalcChannelDialog(HWND owner, const DialogServices& services, CCalcChannelEdit& edit,
                          const std::wstring& loggerName);
// The vernier page: true on OK (Cancel has put the verniers at opening back).
bool RunVernierPage(HWND owner, const DialogServices& services, VernierAxis x, VernierAxis y,
                    std::function<void(int axis, int32_t vernier)> apply, std::function<void()> refresh);
// The X-Y page; the next page's code (-1 none).
int RunXyPage(HWND owner, const DialogServices& services, stDeviceSetting* record,
              std::vector<AnalogChannelChoice> channels, int tabType, CDlgXyMenu::Writer writer,
              std::vector<SettingPageEntry> pages, bool everyChannel);

// The FFT page: modeless beside the waveforms; the view keeps one and ends it (no self-deletion).
class CFftPageWindow {
public:
    CFftPageWindow(HWND parent, const DialogServices& services, FftPageContext context, FftPageView view,
                   std::vector<SettingPageEntry> pages, bool everyChannel);
    CFftPageWindow(const CFftPageWindow&) = delete;
    CFftPageWindow& operator=(const CFftPageWindow&) = delete;
    HWND GetHandle() const { return m_window.GetHandle(); }
    CDlgFFTMenu& Form() { return *m_form; }
    // WM_APP+0x38 from the view: the page takes another window's tab (window, tab).
    std::function<void(int window, int tab)> onRetarget;

private:
    CAuxFormWindow m_window;
    std::unique_ptr<CDlgFFTMenu> m_form;
};

// The search dialog: modeless; its search runs on the form's worker, whose result comes back to the
// window's thread as a message; the cursor moves there (moveCursor, on the window's thread).
class CSearchWindow {
public:
    CSearchWindow(HWND parent, const DialogServices& services, SearchContext context,
                  std::function<int64_t(const std::atomic<int>& cancel, int direction)> search,
                  std::function<void(int64_t position)> moveCursor);
    ~CSearchWindow();
    CSearchWindow(const CSearchWindow&) = delete;
    CSearchWindow& operator=(const CSearchWindow&) = delete;
    HWND GetHandle() const { return m_window.GetHandle(); }
    CDlgSearchMenu& Form() { return m_form; }
    // Any thread: the progress bar's position (percent) reaches the window as a message.
    void PostProgress(int percent) const;
    // Any thread: the progress bar's range, posted to the bar itself.
    void PostProgressRange(int low, int high) const;

private:
    CAuxFormWindow m_window;
    CDlgSearchMenu m_form;
    std::function<int64_t(const std::atomic<int>&, int)> m_search;
    std::function<void(int64_t)> m_moveCursor;
    std::shared_ptr<std::atomic<int64_t>> m_found;
};

// The wait message: shown centred on the parent while the object lives.
class CWaitMessage {
public:
    CWaitMessage(HWND parent, const DialogServices& services, int languageCode);
    ~CWaitMessage();
    CWaitMessage(const CWaitMessage&) = delete;
    CWaitMessage& operator=(const CWaitMessage&) = delete;
    HWND GetHandle() const { return m_window.GetHandle(); }

private:
    CAuxFormWindow m_window;
};

// A link debug-log window: hidden at first, its lines from any thread (through its CDebugLog),
// shown in the list (the newest 1001) and written to the log file on the window's thread.
class CDlgModelessDebug {
public:
    // owner/message/value: "LogClr" is sent there (nothing when the window or the message is 0).
    CDlgModelessDebug(HWND parent, const DialogServices& services, DebugLogOptions options = {},
                      HWND owner = nullptr, UINT message = 0, WPARAM value = 0);
    ~CDlgModelessDebug();
    CDlgModelessDebug(const CDlgModelessDebug&) = delete;
    CDlgModelessDebug& operator=(const CDlgModelessDebug&) = delete;

    std::shared_ptr<CDebugLog> Log() const { return m_log; }
    bool AddDebugLog(const std::wstring& text) { return m_log->AddDebugLog(text); }
    void SetTitleText(int textId);
    bool SetLogFileName(const std::wstring& name);
    // WM_APP+1's work: the queued lines into the list and the file.
    void OnFlushLog();
    HWND GetHandle() const { return m_window.GetHandle(); }
    int ListCount() const;

private:
    void Layout();
    DialogServices m_services;
    std::shared_ptr<CDebugLog> m_log;
    CAuxFormWindow m_window;
    HWND m_owner;
    UINT m_message;
    WPARAM m_value;
    int m_widest = 0;
};

}  // namespace kx
