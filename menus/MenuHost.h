#pragma once
// How a pop-up command entry reaches the main view: the view's operations that the entries and the
// keyboard shortcuts call, by the names the view gives them. The view's adapter implements it
// (app/view/ports/); no entry includes the view's header. Window -1 is the active window, tab -1
// its selected tab; answers are the view's (0 "nothing done" where a part is not built yet).
#include <cstdint>
#include <string>

class CButtonEx;

namespace kx {

class IMenuHost {
public:
    virtual ~IMenuHost() = default;

    // ---- pages and dialogs: the settings pages 1..11 (amplifier .. device information), the FFT
    // settings window, information, LAN connection, control panel, print (0) or screen copy (1),
    // operation lock, language, initialisation, CSV output, data search
    virtual int OpenSettingMenu(int page) = 0;
    virtual int OpenFftSetting() = 0;
    virtual int ShowInformation() = 0;
    virtual int OpenLanConnectDialog() = 0;
    virtual int ToggleControlPanel() = 0;
    virtual int OpenPrintDialog(int mode) = 0;
    virtual int OpenProtectDialog(int mode) = 0;
    virtual int OpenLanguageDialog() = 0;
    virtual int InitializeSettings() = 0;
    virtual int OpenCsvOutput() = 0;
    virtual int OpenDataSearch() = 0;

    // ---- review, demonstration, conversion
    // A data file for review in a tab (empty path: the user picks it); 1 opened, -1 failed.
    virtual int ReviewFile(const std::wstring& path, int option, int flag) = 0;
    virtual bool StartDemo(const std::wstring& path) = 0;
    virtual int OpenDeviceData(int flags, int slot) = 0;
    virtual int OpenFileConvert(int slot, int a, int b, int c, int d) = 0;
    virtual int ChangeFileReview(const std::wstring& path, int window, int tab, int noConfirm) = 0;

    // ---- waveform display
    virtual int SetWaveSort(int mode, int window, int tab) = 0;
    virtual int ChangeWaveType(int kind, int rebuild, int window, int tab) = 0;
    virtual int SetTimeAxisMode(int mode, int window, int tab) = 0;
    virtual int MoveToPosition(int where) = 0;  // 0 start, 1 centre, 2 end
    virtual int MoveCursorA(int window) = 0;
    virtual int MoveCursorB(int window) = 0;
    virtual int CallCursor(int a, int b) = 0;
    virtual int JumpToEvent(int forward) = 0;
    virtual int MoveToMaxMin(int max) = 0;
    virtual int SetTabCursorLink(int slot, int mode) = 0;
    virtual int SpanAdjust() = 0;
    // Window 0..3, -1 all four; full 1 a full redraw.
    virtual void RequestWindowRedraw(int full, int window) = 0;

    // ---- loggers and workspaces
    virtual int HandleConnectButton(CButtonEx* set, int index) = 0;
    virtual int SaveWorkspace() = 0;
    virtual int LoadWorkspace() = 0;
    // The aging script (shortcut action 54): starts it, or stops a running one.
    virtual void StartAgingTimer() = 0;
    virtual bool IsAgingRunning() const = 0;
    virtual void StopAgingTimer() = 0;
    // The slot of the selected logger (the active window's current channel); -1 none.
    virtual int GetSelectedSlot() const = 0;
    // A private message to the view (any thread); false when it was not taken.
    virtual bool PostViewMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
};

}  // namespace kx
