#pragma once
// The roots of the pop-up menus: which root opens for a click (window id and item, the screen,
// the selected tab's wave type, its logger's run mode, group tab or not), the pop-up windows of
// each menu level, and the entries that switch a tab's child windows.
#include <map>
#include <memory>
#include <string>

#include "menus/AbsContext.h"

class CFftPeakFilter;
class CWindowEx;
class CWindowExCtrl;

namespace kx {
class IFftScreenHost;
}

class CContextController {
public:
    CContextController();
    virtual ~CContextController();
    CContextController(const CContextController&) = delete;
    CContextController& operator=(const CContextController&) = delete;

    // The window table the pop-up windows are made in (none: menus show nothing); the view's FFT
    // ports the peak-filter pad reads and writes (none: no pad).
    virtual void Init(CWindowExCtrl* windows, kx::IFftScreenHost* fft = nullptr);
    // The pop-up window of a menu level: made once from "Window_ConText" with "Button_ConText".
    CWindowEx* GetPopupWindow(int level);
    // Hides every pop-up window (the view's HidePopupMenus).
    void HidePopupWindows();
    bool IsPopupWindow(const CWindowEx* window) const;
    // The view's FFT ports the pad reads and writes (given before its first use).
    void SetFftHost(kx::IFftScreenHost* fft) { m_fft = fft; }
    // The FFT menu's peak-filter pad, made (and built once, hidden) on first use; null without the
    // FFT ports or a window table, or when its window cannot be made.
    CFftPeakFilter* GetPeakFilterWindow();
    // The pad when it was made (never makes it).
    CFftPeakFilter* GetMadePeakFilter() const { return m_peakFilter.get(); }
    // Before the window table goes: the pad's window lives in it.
    void ReleasePeakFilter();

private:
    CWindowExCtrl* m_windows = nullptr;
    kx::IFftScreenHost* m_fft = nullptr;
    std::map<int, CWindowEx*> m_popups;
    std::unique_ptr<CFftPeakFilter> m_peakFilter;
};

namespace kx {
// A root by its class name (the root factory's table); null for a name no class has yet.
std::unique_ptr<AbsContext> MakeRootByName(const std::string& name);
// Every root class name the table holds (the tests build each one).
const std::vector<std::string>& RootClassNames();
}  // namespace kx

std::unique_ptr<AbsContext> CreateContextMenuRoot(int windowId, int item);
std::unique_ptr<AbsContext> CreateSettingMenuRoot();
namespace kx {
// A page selector's rows: the Setting menu's entries of the present mode as its root lists them
// (each shown entry's page code and label text id); empty when the mode has no Setting menu.
struct SettingSelectorEntry {
    int code;
    int textId;
};
std::vector<SettingSelectorEntry> SettingSelectorEntries();
}  // namespace kx
std::unique_ptr<AbsContext> CreateMainPanelRoot(int item);
std::unique_ptr<AbsContext> CreateConnectPanelRoot(int item);
std::unique_ptr<AbsContext> CreatePanelChangeRoot();
std::unique_ptr<AbsContext> CreateDataMenuRoot();
std::unique_ptr<AbsContext> CreateConvertMenuRoot();
std::unique_ptr<AbsContext> CreateActionMenuRoot();
std::unique_ptr<AbsContext> CreateTabMenuRoot();
std::unique_ptr<AbsContext> CreateMainTabRoot();
std::unique_ptr<AbsContext> CreateWaveAreaRoot(int item);
std::unique_ptr<AbsContext> CreateWaveformControlRoot();
std::unique_ptr<AbsContext> CreateWaveCursorRoot();
std::unique_ptr<AbsContext> CreateWaveRightClickRoot();
std::unique_ptr<AbsContext> CreateMonitorRoot(int item);
std::unique_ptr<AbsContext> CreateMonitorMenuRoot();
std::unique_ptr<AbsContext> CreateStatusRoot(int item);
std::unique_ptr<AbsContext> CreateDeviceIconRoot();

// A tab's child window: shown or hidden by choosing the entry; checked while the tab shows it.
class CChildWindowWave : public AbsContextContext {
public:
    CChildWindowWave(AbsContext* parent, int enabled);
    const char* ClassName() const override { return "CChildWindowWave"; }
    virtual int Configure(int subMenu, int textId, int index, int iconX, int iconY, int kind);
    virtual int Toggle(int kind);
    virtual int FilterEnabled(int enabled);
    virtual int IsShown(int kind);
    void Reset() override;
    int Execute() override { return Toggle(m_kind); }
    int OnAttach() override;

protected:
    int m_kind = 0;
};

#define KX_CHILD_WINDOW_ENTRY(Name)                              \
    class Name : public CChildWindowWave {                       \
    public:                                                      \
        Name(AbsContext* parent, int enabled);                   \
        const char* ClassName() const override { return #Name; } \
        int FilterEnabled(int enabled) override;                 \
    };
KX_CHILD_WINDOW_ENTRY(CChildWindowLine)
KX_CHILD_WINDOW_ENTRY(CChildWindowList)
KX_CHILD_WINDOW_ENTRY(CChildWindowCursor)
KX_CHILD_WINDOW_ENTRY(CChildWindowInfo)
KX_CHILD_WINDOW_ENTRY(CChildWindowAlarm)
KX_CHILD_WINDOW_ENTRY(CChildWindowCamera)
#undef KX_CHILD_WINDOW_ENTRY

// The child-window menu's sub-menu: switch a tab's child windows on and off.
class CWindowOnOff : public CAbsWindow {
public:
    CWindowOnOff(AbsContext* parent, int enabled);
    const char* ClassName() const override { return "CWindowOnOff"; }
    void Reset() override;
    void BuildChildren() override;
};
