// The view's parts the program has built so far, over the "none" answers of the rest: the link and
// view debug-log windows and the dialogs of the auxiliary dialogs.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/view/ViewParts.h"

struct HWND__;
class CDataEx;

namespace kx {

class CFftPageWindow;

// The command layer's windows over a window of the calling thread: the progress dialog with its bar
// and the wait window (text 205). Null for a window of another thread (a worker shows none).
std::unique_ptr<IProgressWindow> OpenProgressWindow(HWND__* parent, const std::wstring& text);
std::unique_ptr<IProgressWindow> OpenWaitWindow(HWND__* parent, CDataEx* hub);

class CProgramViewParts : public CNullViewParts {
public:
    CProgramViewParts();
    ~CProgramViewParts() override;
    CProgramViewParts(const CProgramViewParts&) = delete;
    CProgramViewParts& operator=(const CProgramViewParts&) = delete;
    std::unique_ptr<IDebugLogWindow> CreateDebugWindow(CTessaviewView& view, const std::wstring& logName,
                                                       int titleId, int captionId) override;
    // The first start's language page (ProgramDialogs.cpp).
    int OpenLanguageDialog(CTessaviewView& view) override;
    // The auxiliary dialogs by name (ProgramDialogs.cpp).
    std::optional<int> RunNamedDialog(CTessaviewView& view, const std::wstring& name, int mode) override;
    std::wstring AskSavePath(CTessaviewView& view, const std::wstring& filterLabel,
                             const std::wstring& extension, const std::wstring& defaultName) override;
    // Replay of a data file (dropped, passed, restored or offered after a conversion).
    int ReviewFile(CTessaviewView& view, const std::wstring& path, int option, int flag) override;
    // The aging script's channel drops: the view's channel list carries them out.
    void DropChannels(CTessaviewView& view, int target, int fromWindow, int fromTab, int toWindow,
                      int toTab) override;

    // The command layer's progress window (the pages' progress dialog) and its wait window.
    std::unique_ptr<IProgressWindow> ShowProgressWindow(CTessaviewView& view,
                                                        const std::wstring& text) override;
    std::unique_ptr<IProgressWindow> ShowWaitWindow(CTessaviewView& view) override;

    // ---- the FFT settings page (ProgramDialogs.cpp): one at a time, ended with the view's parts
    void DestroyParts(CTessaviewView& view) override;
    std::unique_ptr<CFftPageWindow>& FftPageSlot() { return m_fftPage; }

private:
    std::unique_ptr<CFftPageWindow> m_fftPage;
};

}  // namespace kx
