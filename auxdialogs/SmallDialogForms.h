// The small auxiliary dialogs without their windows: the language choice (`CDlgLanguage`), the
// operation lock (`CDlgProtect`), the debug command (`CDlgDebugCommand`), the wait message
// (`CDlgModelassMessage`) and the text entry (`CDlgInputString`), the help window (`CDlgHelpMsg`)
// and the print settings (`CDlgPrint`). Each names its template's controls in one table.
#pragma once

#include <cstdint>
#include <string>

#include "auxdialogs/DebugCommand.h"
#include "auxdialogs/DialogForm.h"
#include "auxdialogs/LanguageChoice.h"
#include "auxdialogs/Protect.h"

class CDataEx;
class CDevIoEx;
class CSlaveCommand;

namespace kx {

class IPageHost;

// ---- language (template 1522) ----
class CDlgLanguage : public CDialogForm {
public:
    static const DialogControlTable kControls;
    // host: where the chosen language is applied and the program restarted.
    CDlgLanguage(IDialogControls& controls, DialogServices services, IPageHost* host, int currentCode,
                 bool firstStart);
    void OnInitDialog();
    void OnRadio(int control);
    // OK; the dialog always closes. True when the language was applied and a restart asked for.
    bool OnOK();
    const CLanguageChoice& Choice() const { return m_choice; }

private:
    IPageHost* m_host;
    CLanguageChoice m_choice;
};

// ---- operation lock (template 1512) ----
class CDlgProtect : public CDialogForm {
public:
    static const DialogControlTable kControls;
    static constexpr int kPasswordEdit = 1661;
    static constexpr int kCancel = 7;
    CDlgProtect(IDialogControls& controls, DialogServices services, CDataEx& hub, ProtectMode mode,
                std::wstring masterCode = {});
    void OnInitDialog();
    // True when the dialog ends (a stored password, or unlocked); a wrong password shows text 1127
    // and keeps it open with the typed text.
    bool OnOK();
    ProtectResult Result() const { return m_result; }

private:
    CDataEx& m_hub;
    ProtectMode m_mode;
    std::wstring m_masterCode;
    ProtectResult m_result = ProtectResult::Wrong;
};

// ---- debug command (template 1527) ----
class CDlgDebugCommand : public CDialogForm {
public:
    static const DialogControlTable kControls;
    static constexpr int kCommandEdit = 1776, kReplyEdit = 1777, kSend = 1006;
    // link and command: the bound logger's (null: none bound).
    CDlgDebugCommand(IDialogControls& controls, DialogServices services, CDevIoEx* link,
                     CSlaveCommand* command);
    void OnInitDialog();
    DebugCommandOutcome OnSend();

private:
    CDevIoEx* m_link;
    CSlaveCommand* m_command;
};

// ---- wait message (template 176) and text entry (template 1531) ----
struct DialogRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const DialogRect&) const = default;
};

struct CDlgModelassMessage {
    static const DialogControlTable kControls;
    static constexpr int kLabel = 2144;
    static constexpr int kWaitTextId = 2080;  // "Please wait..."
    // The wait text once the language texts are loaded (code not 0), else the fixed error text.
    static std::wstring WaitText(const DialogServices& services, int languageCode);
    // Centred on the parent, size kept, not clamped to the screen.
    static DialogRect CentreOn(const DialogRect& parent, const DialogRect& own);
};

class CDlgInputString : public CDialogForm {
public:
    static const DialogControlTable kControls;
    static constexpr int kNote = 2077, kEdit = 1856;
    // selectedModel: the model id of the logger selected in the active tab, -1 none.
    CDlgInputString(IDialogControls& controls, DialogServices services, std::wstring caption,
                    int selectedModel);
    void OnInitDialog();
    // OK: the edit's text becomes the result.
    void OnOK(std::wstring& result) const;

private:
    int m_selectedModel;
};

// ---- help and information window (template 206) ----
class CDlgHelpMsg : public CDialogForm {
public:
    static const DialogControlTable kControls;
    static constexpr int kInformation = 9;
    CDlgHelpMsg(IDialogControls& controls, DialogServices services, int kind);
    void SetKind(int kind) { m_kind = kind; }
    int Kind() const { return m_kind; }
    // The first showing tells the owner (true once); the texts of the kind.
    bool OnShowWindow();
    // "2.72" (or "2,72" with the decimal comma).
    static std::wstring VersionText(int decimalMark);
    // Texts 2006..2014 without the placeholders, newest first, each followed by a blank line.
    static std::wstring HistoryText(const DialogServices& services);

private:
    int m_kind;
    bool m_shownOnce = false;
};

// ---- print settings (template 1529) ----
struct PrintView {
    int displayKind = 1;  // the active window: 1 Y-T, 2 X-Y, 3 FFT
    int tabType = -1;     // its current tab's type; -1 no current tab
};

class CDlgPrint : public CDialogForm {
public:
    static const DialogControlTable kControls;
    static constexpr int kOn = 1834, kOff = 1835, kAll = 1836, kWave = 1837, kAdjust = 1346, kView = 1841,
                         kCursor = 1840;
    // mode: 1 the display copy, 0 printing.
    CDlgPrint(IDialogControls& controls, DialogServices services, CDataEx& hub, int mode, PrintView view);
    void OnInitDialog();
    void UpdatePrintArea();
    void FillAdjustCombo();
    void UpdateEnabling();
    // All or Wave clicked.
    void OnAreaClick();
    void OnOK();
    int Mode() const { return m_mode; }

private:
    bool StoredDataTab() const;
    CDataEx& m_hub;
    int m_mode;
    PrintView m_view;
    int32_t m_adjust = 1, m_back = 0, m_area = 1, m_xAxis = 1;
};

}  // namespace kx
