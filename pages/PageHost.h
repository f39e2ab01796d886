#pragma once
// How a settings page reaches the main view: the view's operations the pages call, by the names
// the view gives them. The view's adapter implements it (app/view/ports/); no page includes the
// view's header. A page touches its controls through kx::IDialogControls (platform/).
#include <cstdint>
#include <string>
#include <vector>

class CSlaveTable;
class CSettingParam;
class CSlaveCommand;

namespace kx {

class IPageHost {
public:
    virtual ~IPageHost() = default;

    // The logger a page binds to: slot 0..49, or -1 for the selected one; null when none.
    virtual CSlaveTable* GetSlaveTable(int slot) = 0;
    virtual CSettingParam* GetSettingParamOfSlot(int slot) = 0;
    virtual CSlaveCommand* GetSlaveCommandOfSlot(int slot) = 0;
    // The page selector of the settings main menu, and a page opened by number.
    virtual int OpenSettingMenu(int page) = 0;
    virtual int OpenMainMenuPage(int page, int a, int b) = 0;
    // After a page changed a logger's settings: the active tab's settings read again.
    virtual int RereadTabSettings(int mode, int argument) = 0;
    // Around a change of windows, tabs or a logger's data: 0 when the drawing thread took it.
    virtual int PauseWaveDrawThread() = 0;
    virtual int ResumeWaveDrawThread() = 0;
    virtual void RequestWindowRedraw(int full, int window) = 0;
    virtual void UpdateFftSettings(int window, int tab) = 0;
    virtual void AddDebugLog(const std::wstring& text) = 0;
    // The language page's OK: the chosen language applied and saved, then the program restarts
    // ("/reboot"); false (and no restart) when the settings could not be saved.
    virtual bool ApplyLanguageAndRestart(int code) = 0;
    // The owner window of a modal page (HWND); null when there is none.
    virtual void* GetWindowHandle() const = 0;

    // ---- settings pages: the view's messages and the settings pop-up menu's entries
    // WM_APP_MODAL_STATE (1 before a modal page or box, 0 after), WM_APP_HELP_TEXT (text id),
    // WM_APP_REREAD_SETTINGS (the four windows after a settings change) and the like.
    virtual bool PostViewMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
    virtual intptr_t SendViewMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
    // The entries of the settings pop-up menu for the view's present mode, in order: {page
    // code, label text id}; false when the mode has no settings menu (the selector stays empty).
    struct SettingMenuEntry {
        int code;
        int textId;
    };
    virtual bool GetSettingMenuEntries(std::vector<SettingMenuEntry>& entries) = 0;
    // ---- pages and dialogs the menus and the view's commands open (menus/, app/view/ViewCommands*)
    // A page or dialog by its name, with the mode the caller gives it; the result is the page's.
    // A name the program has no page or dialog for runs nothing and returns 0.
    virtual int RunPage(const std::wstring& name, int mode) = 0;

    // ---- data pages: after a sampling change the view applies a logger's time-per-division word
    // of an axis kind (0 wave screen, 1 time line) to its windows (-1 all) and stores it; 1 when
    // applied. The other arguments are 0 and -1 as the pages pass them.
    virtual int ApplySamplingToTmpFiles(int window, int kind, int timeDiv, int start, int low, int high,
                                        int64_t position) {
        (void)window;
        (void)kind;
        (void)timeDiv;
        (void)start;
        (void)low;
        (void)high;
        (void)position;
        return 0;
    }
    // ---- interface page: a LAN logger whose network restarted at another address or port; the
    // slot's link is opened there and the slot keeps that address. 1 when it answers there.
    virtual int ReconnectSlotAt(int slot, uint32_t address, int port) {
        (void)slot;
        (void)address;
        (void)port;
        return 0;
    }
    // ---- analog-output file page: a PC data file (source 1, the open dialog) or a file on the
    // slot's logger (source 2, its drive browser); 1 when one was chosen (the path in and out).
    virtual int ChooseOutputFile(int source, int slot, std::wstring& path) {
        (void)source;
        (void)slot;
        (void)path;
        return 0;
    }
    // ---- data and dual-sampling pages: the slot's logger drive browser in its save form, for a
    // folder (folderOnly 1) or a folder and a file name of the file kind (1 QZV, 2 CSV); 1 when
    // one was chosen (the path in and out).
    virtual int ChooseLoggerDestination(int slot, std::wstring& path, int folderOnly, int fileKind) {
        (void)slot;
        (void)path;
        (void)folderOnly;
        (void)fileKind;
        return 0;
    }
    // ---- span page: the selected tab of the active window shows channel spans as set, not
    // rounded to the grid (its exact-span flag).
    virtual void SetSelectedTabExactSpan() {}
    // ---- TEDS page: the drive browser of the slot's logger in one of its forms (4: save a TEDS
    // file, its name typed and given ".CSV"; 5: load one); 1 when a path was chosen (path out).
    static constexpr int kBrowseTedsSave = 4;
    static constexpr int kBrowseTedsLoad = 5;
    virtual int BrowseLoggerFile(int slot, int variant, std::wstring& path) {
        (void)slot;
        (void)variant;
        (void)path;
        return 0;
    }
};

}  // namespace kx
