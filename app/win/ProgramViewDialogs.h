// The main view's windows of the program: the link and view debug-log windows, the auxiliary
// dialogs by name, the save dialog, the command layer's progress and wait windows, the version
// notice and the print preview.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/view/ViewDialogs.h"

struct HWND__;
class CDataEx;

namespace kx {

class CFftPageWindow;
class CPrintPreviewWindow;

// The command layer's windows over a window of the calling thread: the progress dialog with its bar
// and the wait window ("Please wait..."). Null for a window of another thread (a worker shows none).
std::unique_ptr<IProgressWindow> OpenProgressWindow(HWND__* parent, const std::wstring& text);
std::unique_ptr<IProgressWindow> OpenWaitWindow(HWND__* parent, CDataEx* hub);

class CProgramViewDialogs : public IViewDialogs {
public:
    CProgramViewDialogs();
    ~CProgramViewDialogs() override;
    CProgramViewDialogs(const CProgramViewDialogs&) = delete;
    CProgramViewDialogs& operator=(const CProgramViewDialogs&) = delete;

    // The first start's language page (ProgramDialogs.cpp).
    int OpenFirstStartLanguage(CTessaviewView& view) override;
    std::unique_ptr<IDebugLogWindow> CreateDebugWindow(CTessaviewView& view, const std::wstring& logName,
                                                       int titleId, int captionId) override;
    // The auxiliary dialogs by name (ProgramDialogs.cpp).
    std::optional<int> RunNamedDialog(CTessaviewView& view, const std::wstring& name, int mode) override;
    std::wstring AskSavePath(CTessaviewView& view, const std::wstring& filterLabel,
                             const std::wstring& extension, const std::wstring& defaultName) override;
    std::unique_ptr<IProgressWindow> ShowProgressWindow(CTessaviewView& view,
                                                        const std::wstring& text) override;
    std::unique_ptr<IProgressWindow> ShowWaitWindow(CTessaviewView& view) override;
    // The information window, modeless (one at a time).
    bool ShowVersionNotice(CTessaviewView& view) override;
    // Pages as metafiles of the default printer's page, shown in the preview window at the job's end.
    std::unique_ptr<IPrintJob> BeginPrintPreview(CTessaviewView& view,
                                                 const std::wstring& documentName) override;
    void CloseWindows(CTessaviewView& view) override;

    // ---- the FFT settings page (ProgramDialogs.cpp): one at a time, ended with the view's windows
    std::unique_ptr<CFftPageWindow>& FftPageSlot() { return m_fftPage; }
    // The preview window of the last preview (ProgramPrintPreview.cpp); null before the first.
    CPrintPreviewWindow* Preview() const { return m_preview.get(); }

private:
    class CNoticeWindow;
    std::unique_ptr<CFftPageWindow> m_fftPage;
    std::unique_ptr<CNoticeWindow> m_notice;
    std::unique_ptr<CPrintPreviewWindow> m_preview;
};

}  // namespace kx
