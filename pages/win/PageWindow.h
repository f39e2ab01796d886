#pragma once
// The settings pages as windows: a page's dialog over its template, forwarding the controls'
// commands to the page logic, the grey scheme, the modal bracket, Enter and Esc kept from closing
// it; the runner the settings main menu opens pages with; the owner-drawn buttons; the progress
// dialog.
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pages/PageBase.h"
#include "platform/win/Dialog.h"
#include "platform/win/DialogObjectControls.h"
#include "platform/win/Gdi.h"

namespace kx {

// A flat coloured button whose face the owner sets (the amp page's colour swatches).
class CCButton {
public:
    COLORREF m_crText = RGB(255, 255, 255);
    COLORREF m_crFace = RGB(200, 200, 200);
    COLORREF m_crDisabled = RGB(255, 255, 255);
    void DrawItem(const DRAWITEMSTRUCT& item) const;
};

// A picture button with its caption drawn over the picture (the main menu's module buttons).
class CCBitmapButton {
public:
    COLORREF m_crText = RGB(255, 255, 255);
    COLORREF m_crBack = RGB(200, 200, 200);
    COLORREF m_crDisabled = RGB(255, 255, 255);
    HBITMAP m_bitmap = nullptr;  // the state's picture (not owned); none draws the face grey
    void DrawItem(const DRAWITEMSTRUCT& item) const;
    // The pointer over the button: the program's cursor 119 (the system's hand when the program
    // has none). True: handled.
    static bool OnSetCursor();
};

// Binds a button of the dialog to the picture of a code (the table's end row 37 for a code not in
// it): owner-drawn, sized to the picture and repainted. The picture is loaded into bitmap (the
// caller owns it). 0 when the end row was used and repainted, else the repaint's result.
int SetupBitmapButton(HWND dialog, int controlId, int code, HBITMAP& bitmap);
// Paints a page's pictures from the view's picture sheet (its connection pictures, drawn once) into
// the page's client area.
void PaintPagePictures(HWND page, HDC dc, const std::vector<stPagePicture>& pictures);
// Moves the window by the difference of half sizes when the other window is larger, so that a
// window at the other's top-left corner ends centred on it; size kept, repainted.
void CenterOnWindow(HWND window, HWND other);
// Moves a control of the dialog so that its top is the reference's top (dialog client
// coordinates), left edge and size kept.
void AlignTopWith(HWND dialog, HWND window, HWND reference);

class CPageDialog : public CDialogObject, public IPageWindow {
public:
    CPageDialog(CDlgCommonMenu& page, IPageRunner& runner);
    ~CPageDialog() override;
    CDlgCommonMenu& Page() { return m_page; }
    // The page's tool tips (every control a tool; their texts come as help hovers): owned by the
    // page's window, which ends it.
    HWND ToolTips() const { return m_toolTips; }

    // IPageWindow
    void EndDialog(int result) override;
    void PostOk() override;
    void PostClose() override;
    bool PostToPage(unsigned message, uintptr_t wParam, intptr_t lParam) override;
    void ShowWaitWindow(bool shown, int textId) override;
    bool GetControlRect(int controlId, stPageRect& rect) override;
    bool MoveControl(int controlId, const stPageRect& rect) override;
    bool GetClientSize(int& width, int& height) override;
    bool SetClientHeight(int height) override;
    // The wait window while it is shown; null otherwise.
    HWND WaitWindow() const { return m_wait; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    void OnDestroyed() override;
    bool OnCtlColor(UINT message, HDC dc, HWND control, INT_PTR& brush);

private:
    // The page's state the controls of a kind the seam does not reach show (tabs, swatches).
    void SyncWindowState();
    // The strain-bridge dialogs' windows: the balance's progress window, the matrix's buttons.
    void SyncBridgeWindows();
    // The page's picture buttons (their code's bitmap) and where the main menu's head unit sits.
    void SyncBitmapButtons();
    void MakeRoomForPictures();
    void DrawBitmapButton(const DRAWITEMSTRUCT& item) const;
    struct stPictureButton {
        int code = -1;
        CGdiOwner<HBITMAP> bitmap;
    };
    std::map<int, stPictureButton> m_bitmapButtons;
    // The pictures last painted: a change repaints the page.
    std::vector<stPagePicture> m_shownPictures;
    std::unique_ptr<class CDlgProgressBar> m_progress;
    size_t m_createdControls = 0;
    CDlgCommonMenu& m_page;
    IPageRunner& m_runner;
    CDialogObjectControls m_controls;
    CBrushOwner m_brushGrey{::CreateSolidBrush(RGB(200, 200, 200))};
    CBrushOwner m_brushRed{::CreateSolidBrush(RGB(255, 0, 0))};
    HWND m_wait = nullptr;  // the modeless wait window over the page
    bool m_inPage = false;  // the page is working: notifications of its own changes are not commands
    HWND m_toolTips = nullptr;
};

// Runs pages as dialogs: modal ones owned by the page open last (or the program's window) and
// opened centred on their owner (without an owner at the screen's corner), child pages inside
// their parent's window.
class CWin32PageRunner : public IPageRunner {
public:
    // The pages' folder choice goes to the shell's folder browser while the runner lives.
    explicit CWin32PageRunner(HWND owner = nullptr);
    // The owner asked for at each page: the program's window exists only after the runner.
    explicit CWin32PageRunner(std::function<HWND()> owner);
    ~CWin32PageRunner() override;
    int RunModal(CDlgCommonMenu& page) override;
    void CreateChild(CDlgCommonMenu& page, CDlgCommonMenu& parent) override;
    void DestroyChild(CDlgCommonMenu& page) override;
    // A page as a modeless window (tests, the benchmark of the module window); null on failure.
    CPageDialog* OpenModeless(CDlgCommonMenu& page);
    void CloseModeless(CDlgCommonMenu& page);
    // The window of a page open now; null when none.
    HWND WindowOf(const CDlgCommonMenu& page) const;
    // Where child pages sit in their parent (client pixels).
    POINT childOrigin{8, 60};

private:
    // A page closed: the view's help strip no longer shows the page's last help text.
    static void HandHelpStripBack(CDlgCommonMenu& page);

    HWND Owner() const { return m_owner ? m_owner() : nullptr; }

    std::function<HWND()> m_owner;
    std::vector<CPageDialog*> m_open;
    std::map<const CDlgCommonMenu*, std::unique_ptr<CPageDialog>> m_children;
    std::vector<std::unique_ptr<CPageDialog>> m_modeless;
};

// The small window shown while a long operation runs: a message, a progress bar, an optional
// cancel button that only sets the cancel flag.
class CDlgProgressBar : public CDialogObject {
public:
    CDlgProgressBar(HWND parent, std::wstring message, int showBar, int showCancel);
    void SetText(const std::wstring& text);
    void SetRange(int range);
    int GetRange() const { return m_nRange; }
    int IsCancelled() const { return m_bCancel; }
    HWND ProgressControl() const { return GetItem(1309); }
    void OnCancelButton() { m_bCancel = 1; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode) override;

private:
    HWND m_parent;
    std::wstring m_message;
    int m_bShowBar;
    int m_bShowCancel;
    int m_nRange = 100;
    int m_bCancel = 0;
};

// Creates the progress dialog modeless and shows it; null when it cannot be made. The caller owns it.
std::unique_ptr<CDlgProgressBar> ShowProgressBar(const std::wstring& message, int showBar, int showCancel,
                                                 HWND parent);

}  // namespace kx
