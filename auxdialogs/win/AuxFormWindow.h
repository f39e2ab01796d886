// The window of an auxiliary dialog: a dialog object from one of our templates whose controls its
// form reaches through the control seam. The window only forwards: its initialisation, the
// notifications (by control id and code) and OK to the handlers it is given, shows the form's
// caption, and paints the edits the form flags in error white on red. User-interface thread only.
#pragma once

#include <windows.h>

#include <functional>

#include "auxdialogs/DialogForm.h"
#include "platform/win/Dialog.h"
#include "platform/win/DialogObjectControls.h"
#include "platform/win/Gdi.h"

namespace kx {

class CAuxFormWindow : public CDialogObject {
public:
    explicit CAuxFormWindow(UINT templateId);

    IDialogControls& Controls() { return m_controls; }
    // The form whose caption and error flags the window shows (set before the window is made).
    void SetForm(const CDialogForm* form) { m_form = form; }
    // Shows the form's caption (after a handler changed it).
    void ShowCaption();
    // When a text of the window has characters its font cannot draw (Japanese texts in a font
    // without them), the window and its controls take a font of the system that has them. After
    // initialisation this runs by itself; call it again after texts changed.
    void UseFontForTexts();

    std::function<void()> onInit;
    // A notification: true when handled.
    std::function<bool(int id, int code)> onCommand;
    // OK (IDOK): true ends the dialog with IDOK.
    std::function<bool()> onOk;
    // Cancel (IDCANCEL, and the template's own cancel id): before the dialog ends with IDCANCEL.
    std::function<void()> onCancel;
    int cancelId = IDCANCEL;
    // A modeless window made once and shown again later: OK and Cancel hide it instead of ending it.
    bool hideOnClose = false;
    // The Enter and Esc keys do not end the window (its OK and Cancel buttons and close box still do).
    bool keepOnEnterAndEsc = false;
    // Any other message; true when handled (result set).
    std::function<bool(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result)> onMessage;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void Close(INT_PTR result);
    CDialogObjectControls m_controls;
    const CDialogForm* m_form = nullptr;
    CBrushOwner m_errorBrush;
    CFontOwner m_textFont;
};

}  // namespace kx
