#pragma once
// The base of every settings page: binding to the logger selected in the active tab window, the
// enable rule, the page selector and next-page code, texts by id, the help hover, the modal bracket
// and the close watch of Lumsar loggers. It touches controls only through kx::IDialogControls and
// the main view only through kx::IPageHost, so page logic runs without windows.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "commands/CommandGate.h"
#include "pages/PageBinder.h"
#include "pages/PageHost.h"
#include "platform/DialogControls.h"

class CDataEx;
class CSettingParam;
class CSlaveTable;
class CSlaveCommand;
struct VocabularyRow;

namespace kx {

// What a control of a page's template is (the Win32 check compares the window class).
enum class PageControlKind {
    Static,
    Edit,
    Button,
    CheckBox,
    ComboBox,
    ScrollBar,
    Tab,
    Progress,
    TrackBar,
    Spin
};

// One control of a page's template: id, kind, language text id (9: the template's own text).
struct stPageControl {
    int id;
    PageControlKind kind;
    int textId;
};

// A picture a page paints from the view's picture sheet: its place on the sheet and size, and where
// it goes: at the anchor control's top-left corner plus the offset, or (anchor 0) at the client
// area's horizontal centre plus offset x and its bottom plus offset y. Magenta is transparent.
struct stPagePicture {
    int sheetX, sheetY, width, height;
    int anchorId;
    int offsetX, offsetY;
};

// A page's constant control table.
struct PageTemplate {
    int templateId;
    const stPageControl* controls;
    int count;
};

// Memory controls declared as a page's table declares them (tests, and the benchmark).
void AddTemplateControls(CMemoryDialogControls& controls, const PageTemplate& page);

// {control id, text id} pairs of SetControlTexts, ended by control id 0.
struct stControlText {
    int controlId;
    int textId;
};

// Where a control stands, in pixels of its page's client area.
struct stPageRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The window side of a page: ending it, posting to it, its message boxes. The program's form
// forwards to the dialog window; without one the requests are only recorded by the page.
class IPageWindow {
public:
    virtual ~IPageWindow() = default;
    virtual void EndDialog(int result) = 0;
    // WM_COMMAND IDOK posted to the page (the selector's choice ends the page through OnOK).
    virtual void PostOk() = 0;
    // WM_CLOSE posted to the page; called from the close-watch thread.
    virtual void PostClose() = 0;
    // A private message (platform/AppMessages.h) posted to the page; it reaches
    // CDlgCommonMenu::OnAppMessage on the page's thread. False when it could not be posted.
    virtual bool PostToPage(unsigned message, uintptr_t wParam, intptr_t lParam) {
        (void)message;
        (void)wParam;
        (void)lParam;
        return false;
    }
    // The modeless wait window over the page while a long write runs, with its language text
    // (2080 "please wait", 1149 a network restart): shown with true, removed with false. Pages
    // reach it through CWaitWindowScope.
    virtual void ShowWaitWindow(bool shown, int textId) {
        (void)shown;
        (void)textId;
    }
    // The geometry of the page's controls (pages whose controls share places in their template
    // lay them out): false for a control the window does not have, or without a window.
    virtual bool GetControlRect(int controlId, stPageRect& rect) {
        (void)controlId;
        (void)rect;
        return false;
    }
    virtual bool MoveControl(int controlId, const stPageRect& rect) {
        (void)controlId;
        (void)rect;
        return false;
    }
    // The page's client area: its size, and a new height (the width kept).
    virtual bool GetClientSize(int& width, int& height) {
        (void)width;
        (void)height;
        return false;
    }
    virtual bool SetClientHeight(int height) {
        (void)height;
        return false;
    }
};

// Where a page's worker threads post: the page's window while it has one; a post after the
// window went is dropped. Workers hold it shared, so it outlives the page if they do.
class CPagePostBox {
public:
    void Attach(IPageWindow* window) {
        std::lock_guard<std::mutex> hold(m_lock);
        m_window = window;
    }
    bool Post(unsigned message, uintptr_t wParam, intptr_t lParam) {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_window && m_window->PostToPage(message, wParam, lParam);
    }

private:
    std::mutex m_lock;
    IPageWindow* m_window = nullptr;
};

inline constexpr int kPageIdOk = 1;
inline constexpr int kPageIdCancel = 2;
inline constexpr int kPageSelectorId = 2899;
// The labels over a sub-page's unit (AMP) and channel (CH) fields, one id in every template.
inline constexpr int kPageIdUnitHead = 1622;
inline constexpr int kPageIdChannelHead = 1509;

// Language text of a text id; text id 9 gives the own text unchanged.
std::wstring GetTextById(CDataEx* hub, int textId, const std::wstring& own = std::wstring());
// Display text of a vocabulary row: its token for text id 9, else its language text.
std::wstring GetRowText(CDataEx* hub, const VocabularyRow& row);
// A vocabulary token (ASCII) as page text.
std::wstring AsciiToPageText(const char* text);
// The help text id of a control under the mouse; 0 when it has none.
int HelpTextIdOfControl(int controlId);
// The language text that replaces a page template's caption; 0 keeps the template's.
int PageCaptionTextId(int templateId);
// The moves of CenterOnWindow: how far the window moves right and down.
void CenterOffsets(int width, int height, int otherWidth, int otherHeight, int& dx, int& dy);
// The weekday button of the trigger page's timer group: start (flag 0) or stop, day 0..6.
int GetWeekdayButton(int flag, int day);
// The shell's folder browser the pages use (the program installs the window form's; none: every
// choice is cancelled). True when a folder was chosen (folder in and out).
using FolderChooser = std::function<bool(std::wstring& folder, const std::wstring& title)>;
void SetFolderChooser(FolderChooser chooser);

class CDlgCommonMenu {
public:
    CDlgCommonMenu(int templateId, IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr);
    CDlgCommonMenu(const CDlgCommonMenu&) = delete;
    CDlgCommonMenu& operator=(const CDlgCommonMenu&) = delete;
    virtual ~CDlgCommonMenu();

    int TemplateId() const { return m_nTemplateId; }
    IDialogControls& Controls() { return *m_pControls; }
    IPageWindow* Window() const { return m_pWindow; }
    void SetWindow(IPageWindow* window) {
        m_pWindow = window;
        m_postBox->Attach(window);
    }
    // The page's post box for its workers (see CPagePostBox).
    std::shared_ptr<CPagePostBox> PostBox() const { return m_postBox; }
    // A private message a worker posted to the page, on the page's thread.
    virtual void OnAppMessage(unsigned message, uintptr_t wParam, intptr_t lParam) {
        (void)message;
        (void)wParam;
        (void)lParam;
    }
    void SetControls(IDialogControls* controls) { m_pControls = controls; }
    IPageHost* View() const { return m_pView; }
    CDataEx* Hub() const { return m_pDataEx; }

    // The page's template and its control table (what the window form creates, what tests build).
    virtual const PageTemplate* Template() const { return nullptr; }
    // The page's own initialisation (OnInitDialog of the page); TRUE 1, FALSE 0.
    virtual int OnInitDialog() { return InitPage(1); }
    // Binding, and with watch 1 the close watch of a Lumsar logger.
    virtual int InitPage(int watch);
    int BindSelectedUnit();
    // The logger selected now (asked again at every call, not the bound slot).
    CSettingParam* GetUnitSettings() const;
    CSlaveTable* GetUnitSession() const;
    CSlaveCommand* GetUnitCommand() const;

    // The enable rule: settings may be changed only in free run or demonstration play of a logger
    // (not local or file settings), as the page found it at bind time.
    bool IsEditable() const;
    // Settings replayed from a file are the file's, not a logger's: a page reads them from the
    // cache and writes nothing back.
    bool ShowsReplayedSettings() const;
    // Disables the control when the rule fails; never enables.
    void ApplyEnableRule(int controlId);
    int SetControlTexts(const stControlText* table);
    std::wstring GetTextById(int textId, const std::wstring& own = std::wstring()) const;
    std::wstring GetRowText(const VocabularyRow& row) const;
    // A message box bracketed by the view's modal state; the button pressed.
    int ShowMessageBox(const std::wstring& text, uint32_t style = 0);
    // The shell's folder browser (title text 1142): 1 chosen (a path shorter than 512 characters
    // is copied into path), 2 cancelled.
    int BrowseFolder(std::wstring& path);
    // The page run modally through the installed runner, after the view's modal state 1 (the
    // first show sends 0); the page's result, -1 without a runner.
    int DoModal();

    // ---- colour swatches (owner-drawn buttons whose face is a channel colour)
    // The face colour of a swatch control (0x00BBGGRR); false when the control is none.
    virtual bool GetSwatchColour(int controlId, uint32_t& colour) const {
        (void)controlId;
        (void)colour;
        return false;
    }
    // The system colour dialog over the page, preset to the colour (the window form sets it while
    // the page has a window; none: cancelled). ChooseColour brackets it with the view's modal
    // state; false when cancelled.
    std::function<bool(uint32_t& colour)> m_chooseColour;
    bool ChooseColour(uint32_t& colour);
    // A picture button of the page (SetupBitmapButton's code of its picture); false for others.
    virtual bool GetBitmapButtonCode(int controlId, int& code) const {
        (void)controlId;
        (void)code;
        return false;
    }
    // The pictures the page paints (OnPaint): none by default.
    virtual std::vector<stPagePicture> GetPagePictures() const { return {}; }
    // The page's row scroll bar: its control, position and range 0..maximum; false when none.
    virtual bool GetScrollBarState(int& controlId, int& position, int& maximum) const {
        (void)controlId;
        (void)position;
        (void)maximum;
        return false;
    }

    // The page selector (combo 2899) with the page's own code and label.
    void FillPageSelector(int ownCode);
    void OnPageSelectorChanged(int ownLabelTextId);
    int m_nNextPage = -1;
    // The selector's page codes by row and the page's own code (FillPageSelector).
    CComboItems m_selectorItems{*this};
    int m_nOwnSelectorCode = -1;

    // The modal bracket: DoModal's WM_APP_MODAL_STATE 1 and the first show's 0.
    void NotifyModalStart();
    void OnShowWindow(bool shown);
    // Keys the dialog manager must not see (Enter and Esc): true when swallowed.
    static bool SwallowsKey(unsigned key) { return key == 13 || key == 27; }
    void OnHelpNeedText(int controlId);
    virtual void OnOK();
    virtual void OnCancel();
    // A control's command of the page's message map (BN_CLICKED, CBN_SELCHANGE, EN_CHANGE).
    virtual void OnCommand(int controlId) {
        if (controlId == kPageIdOk) OnOK();
    }
    // An edit or combo box of the page got the keyboard focus (EN_SETFOCUS, CBN_SETFOCUS).
    virtual void OnControlFocus(int controlId) { (void)controlId; }
    // The vertical scroll bar's code (0 line up .. 5 thumb track) and thumb position.
    virtual void OnVScroll(int code, int thumb) {
        (void)code;
        (void)thumb;
    }
    // Pages whose button 2 is their own (Close, Cancel): IDCANCEL reaches OnCommand.
    virtual bool TakesCancelCommand() const { return false; }
    // The tab strip's selection.
    virtual void OnTabSelected(int index) { (void)index; }
    virtual void OnDestroy();
    // The result the page ended with; 0 while it runs.
    int EndResult() const { return m_nEndResult.load(); }

    // ---- error marks of edits (a value refused or not kept by the logger): the window form
    // paints a marked edit white on red; a mark is cleared at the next change of the same edit.
    void SetErrorMark(int controlId, bool marked);
    bool HasErrorMark(int controlId) const { return m_errorMarks.count(controlId) != 0; }
    // The edits whose mark changed since the last call (the window form repaints them).
    std::vector<int> TakeChangedMarks();
    // After a sampling change: the free run paused, the view re-applies the selected logger's two
    // time-axis words (wave screen, time line), resumed. 0 without a logger.
    int RefreshViewTimeAxes();
    // Moves a control vertically to the top edge of an anchor (a hidden row marker), keeping its
    // height and horizontal position; false when the window has not both.
    bool AlignTopWith(int controlId, int anchorId);

    // ---- the wait window over the page for one long write (nested scopes show it once)
    class CWaitWindowScope {
    public:
        static constexpr int kWaitText = 2080;
        explicit CWaitWindowScope(CDlgCommonMenu& page, int textId = kWaitText);
        ~CWaitWindowScope();
        CWaitWindowScope(const CWaitWindowScope&) = delete;
        CWaitWindowScope& operator=(const CWaitWindowScope&) = delete;

    private:
        CDlgCommonMenu& m_page;
        int m_textId;
    };
    // How many times the wait window was shown since the page was made (tests read it).
    int WaitWindowShows() const { return m_nWaitShows; }
    bool IsWaitWindowShown() const { return m_nWaitDepth > 0; }

    void StopCloseWatch();
    bool IsCloseWatchRunning() const { return m_bWatchRunning.load(); }

    // Within one handler the selected logger cannot change (it runs on the UI thread): the hold
    // asks the view once and answers the three look-ups above from that answer until it ends.
    class CSelectionHold {
    public:
        explicit CSelectionHold(CDlgCommonMenu& page);
        ~CSelectionHold();
        CSelectionHold(const CSelectionHold&) = delete;
        CSelectionHold& operator=(const CSelectionHold&) = delete;

    private:
        CDlgCommonMenu& m_page;
        bool m_outer;
    };

    // Bound state (copies made at bind time).
    int m_nSlot = -1;
    CSettingParam* m_pSettings = nullptr;
    CSlaveTable* m_pSession = nullptr;
    int m_nModelId = 0;
    int m_nBindState = 0;
    int m_nBindRunMode = 0;
    int m_nUnitCount = 0;
    int m_nChannelCount = 0;
    int m_nLogicChannelCount = 0;
    int m_nPulseChannelCount = 0;
    int m_bShown = 0;

protected:
    void EndDialog(int result);
    // Rows of channels shared by the module pages: the bound logger replays a file (nothing is
    // written then); a row's annotation shown from the logger (flat channel, or -1 for none) and
    // written back cut to the logger's 31 bytes; the scroll position a scroll-bar code moves to
    // (false for a code that moves nothing).
    bool IsBoundLoggerReplaying() const;
    void RefreshAnnotationControl(CSlaveCommand& command, int controlId, int flat);
    void ApplyAnnotationControl(CSlaveCommand& command, int controlId, int flat);
    static bool ScrolledRowPosition(int code, int thumb, int& position);
    IPageHost* m_pView;
    IDialogControls* m_pControls;
    CDataEx* m_pDataEx;
    IPageWindow* m_pWindow = nullptr;
    std::shared_ptr<CPagePostBox> m_postBox = std::make_shared<CPagePostBox>();

private:
    std::set<int> m_errorMarks;
    std::vector<int> m_changedMarks;
    void StartCloseWatch();
    int m_nWaitDepth = 0;
    int m_nWaitShows = 0;
    bool m_bHeld = false;
    CSlaveTable* m_pHeldSession = nullptr;
    CSlaveCommand* m_pHeldCommand = nullptr;
    int m_nTemplateId;
    std::atomic<int> m_nEndResult{0};
    std::thread m_watch;
    std::atomic<bool> m_bWatchStop{false};
    std::atomic<bool> m_bWatchRunning{false};
};

// Runs a page modally: the window form creates the page's window over its template, hands the page
// its controls (SetControls, SetWindow), calls OnInitDialog and runs the modal loop; the result the
// page ended with. Tests drive pages through memory controls the same way.
class IPageRunner {
public:
    virtual ~IPageRunner() = default;
    virtual int RunModal(CDlgCommonMenu& page) = 0;
    // A modeless child page inside a parent page (the module window's tab pages): created over
    // its template, initialised and shown; destroyed before the page object goes.
    virtual void CreateChild(CDlgCommonMenu& page, CDlgCommonMenu& parent) = 0;
    virtual void DestroyChild(CDlgCommonMenu& page) = 0;
};
// The runner the settings main menu's openers use (the program installs the window form); none
// by default, and a page then does not run.
void SetPageRunner(IPageRunner* runner);
IPageRunner* GetPageRunner();

// A page's writes between one pause of the logger's free run and its resume: the command gate's scope.
using CFreeRunPause = FreeRunPauseScope;

}  // namespace kx
