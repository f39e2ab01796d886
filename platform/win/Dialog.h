#pragma once
// Dialogs from .rc templates: one static dialog procedure finds the object and calls its handlers.
// The same object runs modal (RunModal) or modeless (CreateModeless).
#include <windows.h>
#include <commdlg.h>

#include <exception>
#include <string>

namespace kx {

// A top-level window centred on its owner, inside the owner's monitor; one without a shown owner
// in the middle of the work area (as DS_CENTER would).
void CentreOnOwner(HWND hwnd);
// The system's open or save dialog opens centred on its owner (explorer style; a hook places it
// once it is laid out): it came up at the screen's corner.
void CentreFileDialogOnOwner(OPENFILENAMEW& dialog);

class CDialogObject {
public:
    // The template of this dialog in `module` (null: the module our code lives in).
    explicit CDialogObject(UINT templateId, HINSTANCE module = nullptr);
    CDialogObject(const CDialogObject&) = delete;
    CDialogObject& operator=(const CDialogObject&) = delete;
    // Destroys a modeless dialog still open (call on its own thread).
    virtual ~CDialogObject();

    // The value given to End, or -1 when the dialog could not be made or its set-up threw.
    INT_PTR RunModal(HWND owner);
    // Modeless: this thread's RunMessageLoop and PumpPendingMessages give it keyboard navigation.
    bool CreateModeless(HWND owner);
    // Ends a modal dialog with `result`; destroys a modeless one.
    void End(INT_PTR result);
    // Opens centred on its owner (set before it is made), unless its set-up places it.
    void SetCentredOnOwner(bool centre) { m_centreOnOwner = centre; }

    HWND GetHandle() const { return m_hwnd; }
    operator HWND() const { return m_hwnd; }
    HWND GetItem(int id) const { return ::GetDlgItem(m_hwnd, id); }

    std::wstring GetItemText(int id) const;
    bool SetItemText(int id, const std::wstring& text) const {
        return ::SetDlgItemTextW(m_hwnd, id, text.c_str()) != FALSE;
    }
    // A signed decimal number (spaces around it allowed); 0 and `valid` false when the text is none.
    int GetItemInt(int id, bool* valid = nullptr) const;
    bool SetItemInt(int id, int value) const { return ::SetDlgItemInt(m_hwnd, id, value, TRUE) != FALSE; }
    bool IsItemChecked(int id) const { return ::IsDlgButtonChecked(m_hwnd, id) == BST_CHECKED; }
    void CheckItem(int id, bool checked) const {
        ::CheckDlgButton(m_hwnd, id, checked ? BST_CHECKED : BST_UNCHECKED);
    }
    bool EnableItem(int id, bool enabled) const;

    // Combo boxes: indexes from 0, -1 for none.
    int AddComboItem(int id, const std::wstring& text) const;
    void ClearCombo(int id) const { SendItem(id, CB_RESETCONTENT, 0, 0); }
    int GetComboCount(int id) const { return static_cast<int>(SendItem(id, CB_GETCOUNT, 0, 0)); }
    int GetComboSelection(int id) const { return static_cast<int>(SendItem(id, CB_GETCURSEL, 0, 0)); }
    bool SetComboSelection(int id, int index) const;
    std::wstring GetComboItemText(int id, int index) const;
    // An up-down control's range; the most characters an edit takes as typed.
    void SetSpinRange(int id, int low, int high) const;
    void LimitItemText(int id, int chars) const { SendItem(id, EM_LIMITTEXT, static_cast<WPARAM>(chars), 0); }

    // The last exception a handler threw (caught at the procedure), or null.
    std::exception_ptr GetCallbackFailure() const { return m_callbackFailure; }

protected:
    // Controls exist now. True lets the system put the focus on the first control.
    virtual bool OnInitDialog() { return true; }
    // WM_COMMAND. The default ends the dialog with IDOK or IDCANCEL. True when handled.
    virtual bool OnCommand(int id, int notifyCode);
    // Any other message; set `result` and return true when handled.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);
    // After the last message: the handle is gone.
    virtual void OnDestroyed() {}

    LRESULT SendItem(int id, UINT message, WPARAM wParam, LPARAM lParam) const {
        return ::SendDlgItemMessageW(m_hwnd, id, message, wParam, lParam);
    }

private:
    static INT_PTR CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    UINT m_templateId;
    HINSTANCE m_module;
    HWND m_hwnd = nullptr;
    bool m_centreOnOwner = false;
    bool m_modal = false;
    std::exception_ptr m_callbackFailure;
};

// Subclasses one control window with a small object: its handler sees the control's messages
// first and passes on what it leaves. Attach and detach on the control's thread.
class CControlSubclass {
public:
    CControlSubclass() = default;
    CControlSubclass(const CControlSubclass&) = delete;
    CControlSubclass& operator=(const CControlSubclass&) = delete;
    virtual ~CControlSubclass() { Detach(); }

    bool Attach(HWND control);
    // Gives the control its own behaviour back; the control detaches itself when destroyed.
    void Detach();
    HWND GetHandle() const { return m_hwnd; }
    bool IsAttached() const { return m_hwnd != nullptr; }

    std::exception_ptr GetCallbackFailure() const { return m_callbackFailure; }

protected:
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The control's own handling.
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) const;

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR data);

    HWND m_hwnd = nullptr;
    std::exception_ptr m_callbackFailure;
};

}  // namespace kx
