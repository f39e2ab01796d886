// The root factory, the pop-up windows of the menu levels and the child-window entries.
#include "menus/ContextController.h"

#include <algorithm>

#include "menus/ControlPanel.h"
#include "menus/MenuEntries.h"
#include "menus/MenuTrees.h"
#include "menus/WaveEntries.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"
#include "waveform/fft/FftPeakFilter.h"

// ================================================================ the controller

CContextController::CContextController() = default;

CContextController::~CContextController() {
    m_popups.clear();  // the windows stay with the window table
}

// Rebinds the controller. Cached pop-ups and the pad came from the previous windows and fft
// pointers, so both are dropped here and made again on demand. Either pointer may be null: the
// getters that need it then return null.
void CContextController::Init(CWindowExCtrl* windows, kx::IFftScreenHost* fft) {
    m_windows = windows;
    m_fft = fft;
    m_popups.clear();
    m_peakFilter.reset();
}

// Built on first request and kept until Init or ReleasePeakFilter drops it. The controller owns
// the pad, callers only borrow the pointer. A failed attempt stores nothing, so the next call
// tries again from the start.
CFftPeakFilter* CContextController::GetPeakFilterWindow() {
    if (m_peakFilter) return m_peakFilter.get();
    if (m_fft == nullptr || m_windows == nullptr) return nullptr;
    auto pad = std::make_unique<CFftPeakFilter>(m_fft);
    // The pad is still held locally here, so leaving early destroys it. Its window is asked for
    // only after Show has reported 1.
    if (pad->Show() != 1) return nullptr;
    CWindowEx* window = pad->GetWindow();
    const int set = window->AddButtonSetByName(L"Button_PeakParam");
    // A negative index selects nothing, so the window keeps the set it had and the pad is still
    // returned.
    if (set >= 0) window->SetCurrentSet(set);
    m_peakFilter = std::move(pad);
    return m_peakFilter.get();
}

void CContextController::ReleasePeakFilter() {
    m_peakFilter.reset();
}

// One window per menu level, created the first time that level is asked for and reused afterwards.
// The map holds plain pointers and never deletes the windows. A failed creation is not cached, so
// a later call can succeed.
CWindowEx* CContextController::GetPopupWindow(int level) {
    auto it = m_popups.find(level);
    if (it != m_popups.end()) return it->second;
    if (m_windows == nullptr) return nullptr;
    CWindowEx* window = m_windows->CreateWindowEx(L"Window_ConText");
    if (window == nullptr) return nullptr;
    // State 2 is the one HidePopupWindows puts an open pop-up into, so a new window starts out
    // hidden and the caller has to show it.
    window->SetShowState(2);
    window->AddButtonSetByName(L"Button_ConText");
    window->SetBackColour(255);
    // Stored only after the null check, so a level found in the map gives a usable pointer without
    // another test.
    m_popups[level] = window;
    return window;
}

// Compares addresses only, so any pointer may be passed, including one to a window that is not a
// pop-up. Null gives false.
bool CContextController::IsPopupWindow(const CWindowEx* window) const {
    for (const auto& [level, popup] : m_popups)
        if (popup == window) return window != nullptr;
    return false;
}

// Only windows in state 1 are changed, other states are left as they are. The entries stay in the
// map, so the next menu on that level reuses its window.
void CContextController::HidePopupWindows() {
    for (auto& [level, window] : m_popups)
        if (window && window->GetShowState() == 1) window->SetShowState(2);
}

// ================================================================ the root table

namespace kx {
namespace {

// Gives each root class a plain function of one common signature, which is what lets the table
// hold constructors of unrelated classes as simple pointers.
template <class T>
std::unique_ptr<AbsContext> MakeRoot() {
    return std::make_unique<T>();
}

// The macro below fills both fields from a single token, so a row's text and the class it builds
// cannot drift apart.
struct RootRow {
    const char* name;
    std::unique_ptr<AbsContext> (*make)();
};

// clang-format off
#define KX_ROOT(Name) {#Name, MakeRoot<Name>},
// A root can be created by name only if it has a row here. Several factories below assemble names
// from pieces, so a new wave, state or group combination needs a class and a row spelled letter
// for letter as Situated builds it. Without the row the lookup gives null and no menu root
// appears, with no compile error.
const RootRow kRootRows[] = {
    KX_ROOT(CControlPanelSettting_YT_Fr_Ng) KX_ROOT(CControlPanelSettting_YT_Play_Ng)
    KX_ROOT(CControlPanelSettting_YT_Play_G) KX_ROOT(CControlPanelSettting_XY_Fr_Ng)
    KX_ROOT(CControlPanelSettting_XY_Fr_G) KX_ROOT(CControlPanelSettting_XY_Play_Ng)
    KX_ROOT(CControlPanelSettting_XY_Play_G) KX_ROOT(CControlPanelSettting_FFT_Fr_Ng)
    KX_ROOT(CControlPanelSettting_FFT_Fr_G) KX_ROOT(CControlPanelSettting_FFT_Play_G)
    KX_ROOT(CControlPanelSettting_FFT_Play_Ng)
    KX_ROOT(CControlPanelTab_YT_Fr_Ng) KX_ROOT(CControlPanelTab_YT_Fr_G) KX_ROOT(CControlPanelTab_YT_Rec_Ng)
    KX_ROOT(CControlPanelTab_YT_Rec_G) KX_ROOT(CControlPanelTab_YT_Play_Ng) KX_ROOT(CControlPanelTab_YT_Play_G)
    KX_ROOT(CControlPanelTab_XY_Fr_Ng) KX_ROOT(CControlPanelTab_XY_Fr_G) KX_ROOT(CControlPanelTab_XY_Rec_Ng)
    KX_ROOT(CControlPanelTab_XY_Rec_G) KX_ROOT(CControlPanelTab_XY_Play_Ng) KX_ROOT(CControlPanelTab_XY_Play_G)
    KX_ROOT(CControlPanelTab_FFT_Fr_Ng) KX_ROOT(CControlPanelTab_FFT_Fr_G) KX_ROOT(CControlPanelTab_FFT_Rec_Ng)
    KX_ROOT(CControlPanelTab_FFT_Rec_G) KX_ROOT(CControlPanelTab_FFT_Play_Ng) KX_ROOT(CControlPanelTab_FFT_Play_G)
    KX_ROOT(CControlPanelTab_DeviceReplay)
    KX_ROOT(CControlPanelData_YT_Fr_Ng) KX_ROOT(CControlPanelData_YT_Fr_G) KX_ROOT(CControlPanelData_Nop)
    KX_ROOT(CControlPanelData_YT_Play_Ng) KX_ROOT(CControlPanelData_YT_PCPlay_Ng) KX_ROOT(CControlPanelData_YT_Rec_Ng)
    KX_ROOT(CControlPanelData_XY_Fr_G) KX_ROOT(CControlPanelData_FFT_Fr_G) KX_ROOT(CControlPanelData_Rep_Armed)
    KX_ROOT(CControlPanelData_XY_Fr_Ng) KX_ROOT(CControlPanelData_FFT_Fr_Ng) KX_ROOT(CControlPanelData_YT_Play_G)
    KX_ROOT(CControlPanelData_XY_Play_Ng) KX_ROOT(CControlPanelData_XY_Play_G) KX_ROOT(CControlPanelData_FFT_Play_Ng)
    KX_ROOT(CControlPanelData_FFT_Play_G) KX_ROOT(CControlPanelData_XY_PCPlay_Ng)
    KX_ROOT(CControlPanelData_FFT_PCPlay_Ng) KX_ROOT(CControlPanelData_YT_Rec_G) KX_ROOT(CControlPanelData_XY_Rec_Ng)
    KX_ROOT(CControlPanelData_XY_Rec_G) KX_ROOT(CControlPanelData_FFT_Rec_Ng) KX_ROOT(CControlPanelData_FFT_Rec_G)
    KX_ROOT(CControlPanelConvert_YT_Fr_Ng) KX_ROOT(CControlPanelConvert_XY_Fr_Ng) KX_ROOT(CControlPanelConvert_NOP)
    KX_ROOT(CControlPanelConvert_YT_Play_Ng) KX_ROOT(CControlPanelConvert_XY_Play_Ng)
    KX_ROOT(CControlPanelConvert_YT_Fr_G) KX_ROOT(CControlPanelConvert_YT_Rec_Ng) KX_ROOT(CControlPanelConvert_YT_Rec_G)
    KX_ROOT(CControlPanelConvert_YT_Play_G) KX_ROOT(CControlPanelConvert_FFT_Fr_Ng)
    KX_ROOT(CControlPanelConvert_FFT_Fr_G) KX_ROOT(CControlPanelConvert_FFT_Rec_Ng)
    KX_ROOT(CControlPanelConvert_FFT_Rec_G) KX_ROOT(CControlPanelConvert_FFT_Play_G)
    KX_ROOT(CControlPanelConvert_XY_Fr_G) KX_ROOT(CControlPanelConvert_XY_Rec_Ng) KX_ROOT(CControlPanelConvert_XY_Rec_G)
    KX_ROOT(CControlPanelConvert_XY_Play_G) KX_ROOT(CControlPanelConvert_FFT_Play_Ng)
    KX_ROOT(CControlPanelAction_YT_Fr_Ng) KX_ROOT(CControlPanelAction_YT_Rec_Ng) KX_ROOT(CControlPanelAction_YT_Play_Ng)
    KX_ROOT(CControlPanelAction_XY_Fr_Ng) KX_ROOT(CControlPanelAction_XY_Fr_G) KX_ROOT(CControlPanelAction_XY_Rec_Ng)
    KX_ROOT(CControlPanelAction_XY_Rec_G)
    KX_ROOT(CControlPanelOption_Fr_Play) KX_ROOT(CControlPanelOption_Rec) KX_ROOT(CControlPanelOption_Nop)
    KX_ROOT(CMainTabUnique) KX_ROOT(CMainTabDeviceRepalyUnique) KX_ROOT(CMainTabPlay_NG)
    KX_ROOT(CConnectWindowPCIconUnique) KX_ROOT(CConnectWindowTrashIconUnique) KX_ROOT(CDeviceIcon)
    KX_ROOT(CFileIcon) KX_ROOT(CDeviceIconConnect) KX_ROOT(CFileIconConnect) KX_ROOT(CConnectSettingUnique)
    KX_ROOT(CWsFileUnique) KX_ROOT(CConnectControlPanelOptionUnique)
    KX_ROOT(CControlPanelChangeUnique) KX_ROOT(CDeviceSearchUnique) KX_ROOT(CLANConnectUnique)
    KX_ROOT(CChildWindow)
    // The waveform-area roots.
    KX_ROOT(CCWaveRButtonClick_YT_Fr_Rec) KX_ROOT(CCWaveRButtonClick_YT_Play)
    KX_ROOT(CCWaveRButtonClick_YT_Play_Ng_Ds) KX_ROOT(CCWaveRButtonClick_FFT_Fr_Rec)
    KX_ROOT(CCWaveRButtonClick_FFT_Play)
    KX_ROOT(CWaveCursor_YT_Rec_Ng) KX_ROOT(CWaveCursor_YT_Play_Ng) KX_ROOT(CWaveCursor_YT_Play_Ng_Ds)
    KX_ROOT(CWaveCursor_YT_Play_G) KX_ROOT(CWaveCursor_FFT_Fr_Ng) KX_ROOT(CWaveCursor_FFT_Fr_G)
    KX_ROOT(CWaveCursor_FFT_Play_Ng) KX_ROOT(CWaveCursor_FFT_Play_G) KX_ROOT(CWaveCursor_FFT_Rec_Ng)
    KX_ROOT(CWaveCursor_FFT_Rec_G)
    KX_ROOT(CCWaveformControl_YT_Fr_Ng) KX_ROOT(CCWaveformControl_YT_Fr_G) KX_ROOT(CCWaveformControl_YT_Rec_Ng)
    KX_ROOT(CCWaveformControl_YT_Rec_G) KX_ROOT(CCWaveformControl_YT_Play_Ng) KX_ROOT(CCWaveformControl_YT_Play_G)
    KX_ROOT(CCWaveformControl_XY_Fr_Ng) KX_ROOT(CCWaveformControl_XY_Fr_G) KX_ROOT(CCWaveformControl_XY_Rec_Ng)
    KX_ROOT(CCWaveformControl_XY_Rec_G) KX_ROOT(CCWaveformControl_XY_Play_Ng) KX_ROOT(CCWaveformControl_XY_Play_G)
    KX_ROOT(CCWaveformControl_FFT_Fr_Ng) KX_ROOT(CCWaveformControl_FFT_Fr_G)
    KX_ROOT(CCWaveformControl_FFT_Rec_Ng) KX_ROOT(CCWaveformControl_FFT_Rec_G)
    KX_ROOT(CCWaveformControl_FFT_Play_Ng) KX_ROOT(CCWaveformControl_FFT_Play_G)
    KX_ROOT(CMonitor_YT_Fr_Ng) KX_ROOT(CMonitor_YT_Fr_G) KX_ROOT(CMonitor_YT_Rec_Ng) KX_ROOT(CMonitor_YT_Rec_G)
    KX_ROOT(CMonitor_YT_Play_Ng) KX_ROOT(CMonitor_YT_Play_G) KX_ROOT(CMonitor_XY_Fr_Ng) KX_ROOT(CMonitor_XY_Fr_G)
    KX_ROOT(CMonitor_XY_Rec_Ng) KX_ROOT(CMonitor_XY_Rec_G) KX_ROOT(CMonitor_XY_Play_Ng) KX_ROOT(CMonitor_XY_Play_G)
    KX_ROOT(CMonitor_FFT_Fr_Ng) KX_ROOT(CMonitor_FFT_Fr_G) KX_ROOT(CMonitor_FFT_Rec_Ng) KX_ROOT(CMonitor_FFT_Rec_G)
    KX_ROOT(CMonitor_FFT_Play_Ng) KX_ROOT(CMonitor_FFT_Play_G)
    KX_ROOT(CMonitorCHlist_Fr_Play_Ng) KX_ROOT(CMonitorCHlist_Fr_Play_G) KX_ROOT(CMonitorBiglistUnique)
    KX_ROOT(CMonitorBiglistUnique2)
    KX_ROOT(CTimeLine_Fr_Rec) KX_ROOT(CTimeLine_Play)
    KX_ROOT(CStatusYT_XY) KX_ROOT(CStatusFFT) KX_ROOT(CStatusPlay) KX_ROOT(CAlarmUnique)
};
#undef KX_ROOT
// clang-format on

// Class-name pieces of the situation.
const char* WaveName(int wave) {
    // Everything except 2 and 3 becomes YT, including 0. Callers therefore deal with wave type 0
    // themselves before they build a name.
    return wave == 2 ? "XY" : wave == 3 ? "FFT" : "YT";
}
const char* GroupName(bool group) {
    return group ? "G" : "Ng";
}
// Joins prefix, wave, state and group. For example "CControlPanelData_", 3, "Rec" and false give
// "CControlPanelData_FFT_Rec_Ng". The prefix has to bring its own trailing underscore.
std::string Situated(const char* prefix, int wave, const char* state, bool group) {
    return std::string(prefix) + WaveName(wave) + "_" + state + "_" + GroupName(group);
}
// Passes null through untouched, so an unknown name travels up to the caller as null instead of
// being dereferenced here.
std::unique_ptr<AbsContext> WithLevel(std::unique_ptr<AbsContext> root, int level) {
    if (root) root->SetMenuLevel(level);
    return root;
}
// Level 1 is the default. The factories for the tab, waveform, monitor and time-line areas pass 0
// explicitly, so leaving the argument out there would change the menu's level.
std::unique_ptr<AbsContext> Named(const std::string& name, int level = 1) {
    return WithLevel(MakeRootByName(name), level);
}
// Asks the host anew on each call. With no host installed it returns value-initialised facts
// instead of failing.
MenuFacts CurrentFacts() {
    IMenuHost* host = GetMenuEnvironment().host;
    return host ? host->GetMenuFacts() : MenuFacts{};
}

}  // namespace

// Exact, case-sensitive search from the top of the table. The menu level is not set here: Named
// adds it, so a direct caller gets the root with whatever level its class gives it.
std::unique_ptr<AbsContext> MakeRootByName(const std::string& name) {
    for (const RootRow& row : kRootRows)
        if (name == row.name) return row.make();
    return nullptr;
}

// Built once on the first call, in table order. Later calls return the same list, so the reference
// stays valid.
const std::vector<std::string>& RootClassNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const RootRow& row : kRootRows) list.emplace_back(row.name);
        return list;
    }();
    return names;
}

}  // namespace kx

// ================================================================ the root factory

std::unique_ptr<AbsContext> CreateContextMenuRoot(int windowId, int item) {
    // One snapshot decides the dispatch, while the factories called from here read the facts again
    // for themselves. Null means there is no menu for this spot. Otherwise the caller owns the
    // root.
    const kx::MenuFacts f = kx::CurrentFacts();
    // Page 2 suppresses every root of window 1, both in display mode 3 and in display mode 2.
    const bool debugPage = CControlPanelNew::Instance().CurrentPageId() == 2;
    if (f.displayMode == 3) {
        switch (windowId) {
            case 1:
                if (debugPage) return nullptr;
                // With a selected slot and the remote lock set, item 1 is the only one that still
                // opens a menu. The check has to come before CreateMainPanelRoot, which knows
                // nothing of the lock.
                if (f.slot >= 0 && f.remoteLocked == 1) return item == 1 ? CreatePanelChangeRoot() : nullptr;
                return CreateMainPanelRoot(item);
            case 2:
                if (item == -1) return CreateMainTabRoot();
                if (item == 36) return kx::Named("CChildWindow", 0);
                if (item == 37) return CreateTabMenuRoot();
                return nullptr;
            case 3:
            case 11:
            case 12:
                // Windows 3, 11 and 12 share one factory. It is given only the item, so it cannot
                // tell the three apart.
                return CreateWaveAreaRoot(item);
            case 4:
                return CreateMonitorRoot(item);
            case 5:
            case 6:
                return CreateStatusRoot(item);
            case 7:
                if (item != -1 && item != 15) return nullptr;
                // Modes 2 to 5 and 9 share one root, 7 and 8 the other. Modes such as 0, 1 and 6
                // have no time-line menu.
                if ((f.runMode >= 2 && f.runMode <= 5) || f.runMode == 9)
                    return kx::Named("CTimeLine_Fr_Rec", 0);
                if (f.runMode == 7 || f.runMode == 8) return kx::Named("CTimeLine_Play", 0);
                return nullptr;
            case 9:
                return item == 12 ? kx::Named("CAlarmUnique", 1) : nullptr;
            default:
                return nullptr;
        }
    }
    // Has to precede the next block, which also accepts display mode 2 but looks at the focused
    // button and ignores the item. In display mode 8, window 1 does fall through to that block.
    if (f.displayMode == 2 && windowId == 1) return debugPage ? nullptr : CreateConnectPanelRoot(item);
    if (f.displayMode == 2 || f.displayMode == 8) {
        if (f.focusedButton < 0) return nullptr;
        // Buttons 179 and 180 are picked out first because CreateDeviceIconRoot accepts only slots
        // 0 to 49 and would return null for them.
        if (f.focusedButton == 179) return kx::Named("CConnectWindowPCIconUnique", 1);
        if (f.focusedButton == 180) return kx::Named("CConnectWindowTrashIconUnique", 1);
        return CreateDeviceIconRoot();
    }
    return nullptr;
}

std::unique_ptr<AbsContext> CreateMainPanelRoot(int item) {
    switch (item) {
        case 1:
            return CreatePanelChangeRoot();
        case 2:
            return CreateSettingMenuRoot();
        case 3:
            return CreateDataMenuRoot();
        case 4:
            return CreateConvertMenuRoot();
        case 5:
            return CreateActionMenuRoot();
        case 6: {
            const int m = kx::CurrentFacts().runMode;
            // Zero and negative modes get the Nop root, whereas modes 1, 6 and those from 10 up
            // get none at all.
            if (m <= 0) return kx::Named("CControlPanelOption_Nop");
            if (m == 2 || m == 7 || m == 8 || m == 9) return kx::Named("CControlPanelOption_Fr_Play");
            if (m >= 3 && m <= 5) return kx::Named("CControlPanelOption_Rec");
            return nullptr;
        }
        default:
            return nullptr;
    }
}

// Depends on the item alone: neither run mode, wave type nor grouping changes the root here.
std::unique_ptr<AbsContext> CreateConnectPanelRoot(int item) {
    switch (item) {
        case 1:
            return CreatePanelChangeRoot();
        case 2:
            return kx::Named("CDeviceSearchUnique");
        case 3:
            return kx::Named("CLANConnectUnique");
        case 4:
            return kx::Named("CConnectSettingUnique");
        case 5:
            return kx::Named("CWsFileUnique");
        case 6:
            return kx::Named("CConnectControlPanelOptionUnique");
        default:
            return nullptr;
    }
}

std::unique_ptr<AbsContext> CreatePanelChangeRoot() {
    return kx::Named("CControlPanelChangeUnique");
}

std::unique_ptr<AbsContext> CreateSettingMenuRoot() {
    const kx::MenuFacts f = kx::CurrentFacts();
    const bool g = IsGroupTab() != 0;
    if (f.waveType < 1 || f.waveType > 3) return nullptr;
    if (f.runMode == 2) {
        // Wave type 1 on a group tab has no root in mode 2, and the table has no row for that
        // combination.
        if (f.waveType == 1 && g) return nullptr;
        return kx::Named(kx::Situated("CControlPanelSettting_", f.waveType, "Fr", g));
    }
    // Mode 9 counts as Play here, while the data, convert, tab, waveform and monitor factories put
    // it with Fr.
    if (f.runMode >= 7 && f.runMode <= 9)
        return kx::Named(kx::Situated("CControlPanelSettting_", f.waveType, "Play", g));
    return nullptr;
}

// Builds the setting menu only to read it: the root and its children are destroyed on return, and
// the result keeps just numbers. The list is empty when the present situation has no setting menu.
std::vector<kx::SettingSelectorEntry> kx::SettingSelectorEntries() {
    std::vector<SettingSelectorEntry> entries;
    std::unique_ptr<AbsContext> root = CreateSettingMenuRoot();
    if (!root) return entries;
    root->BuildChildren();
    for (const auto& child : root->Children()) {
        // The entry's own set-up (the trigger entry's label in dual sampling), its builder's flag kept.
        const int enabled = child->GetEnabled();
        // Reset may overwrite the flag given by the builder, which is why it was saved first. If
        // Reset leaves -1, the unset value, the saved flag returns. If it sets 0, that stands and
        // the entry is left out.
        child->Reset();
        if (child->GetEnabled() == -1) child->SetEnabled(enabled);
        // Entries without a page keep the default -1 and are skipped.
        if (child->GetEnabled() != 0 && child->GetSettingPage() >= 0)
            entries.push_back({child->GetSettingPage(), child->GetLabelTextId()});
    }
    return entries;
}

std::unique_ptr<AbsContext> CreateDataMenuRoot() {
    const kx::MenuFacts f = kx::CurrentFacts();
    const int m = f.runMode;
    const bool g = IsGroupTab() != 0;
    // After this line only modes 2 to 5 and 7 to 9 remain, with a non-zero wave type. The tests
    // below rely on that, and the last return can take mode 8 for granted.
    if (f.waveType == 0 || m <= 1 || m == 6 || m >= 10) return kx::Named("CControlPanelData_Nop");
    const char* p = "CControlPanelData_";
    if (m == 2 || m == 9) return kx::Named(kx::Situated(p, f.waveType, "Fr", g));
    if (m == 3 || m == 5) return kx::Named("CControlPanelData_Rep_Armed");
    if (m == 4) return kx::Named(kx::Situated(p, f.waveType, "Rec", g));
    // Mode 7 has its own PCPlay roots only without grouping. On a group tab it shares the Play
    // root with mode 8: wave type 2 gives CControlPanelData_XY_Play_G or
    // CControlPanelData_XY_PCPlay_Ng.
    if (m == 7)
        return kx::Named(g ? kx::Situated(p, f.waveType, "Play", true)
                           : kx::Situated(p, f.waveType, "PCPlay", false));
    return kx::Named(kx::Situated(p, f.waveType, "Play", g));  // 8
}

std::unique_ptr<AbsContext> CreateConvertMenuRoot() {
    const kx::MenuFacts f = kx::CurrentFacts();
    const int m = f.runMode;
    const bool g = IsGroupTab() != 0;
    // The same filter as for the data menu, but the name here ends in NOP in capitals, and the
    // lookup is case-sensitive.
    if (f.waveType == 0 || m <= 1 || m == 6 || m >= 10) return kx::Named("CControlPanelConvert_NOP");
    const char* p = "CControlPanelConvert_";
    if (m == 2 || m == 9) return kx::Named(kx::Situated(p, f.waveType, "Fr", g));
    // Modes 3, 4 and 5 all take the Rec roots, unlike the data menu, which gives 3 and 5 a root of
    // their own.
    if (m >= 3 && m <= 5) return kx::Named(kx::Situated(p, f.waveType, "Rec", g));
    return kx::Named(kx::Situated(p, f.waveType, "Play", g));  // 7, 8
}

std::unique_ptr<AbsContext> CreateActionMenuRoot() {
    const kx::MenuFacts f = kx::CurrentFacts();
    const int m = f.runMode;
    const bool g = IsGroupTab() != 0;
    if (f.waveType == 1) {
        // For wave type 1 the modes up to 0 share the Rec root, while mode 1 matches no test and
        // gets null. Grouping matters only in mode 2, so the Ng roots of the other modes also
        // serve group tabs.
        if (m <= 0 || (m >= 3 && m <= 5)) return kx::Named("CControlPanelAction_YT_Rec_Ng");
        if (m == 2) return g ? nullptr : kx::Named("CControlPanelAction_YT_Fr_Ng");
        if (m == 7) return kx::Named("CControlPanelAction_YT_Play_Ng");
        return nullptr;
    }
    if (f.waveType == 2) {
        // Wave type 2 has action menus in modes 2 to 5 only. Wave type 3 matches neither branch
        // and has none.
        if (m == 2) return kx::Named(kx::Situated("CControlPanelAction_", 2, "Fr", g));
        if (m >= 3 && m <= 5) return kx::Named(kx::Situated("CControlPanelAction_", 2, "Rec", g));
    }
    return nullptr;
}

std::unique_ptr<AbsContext> CreateTabMenuRoot() {
    const kx::MenuFacts f = kx::CurrentFacts();
    const int m = f.runMode;
    const bool g = IsGroupTab() != 0;
    const char* p = "CControlPanelTab_";
    if (f.waveType == 0) return nullptr;
    if (m == 2 || m == 9) return kx::Named(kx::Situated(p, f.waveType, "Fr", g));
    if (m >= 3 && m <= 5) return kx::Named(kx::Situated(p, f.waveType, "Rec", g));
    if (m == 7) return kx::Named(kx::Situated(p, f.waveType, "Play", g));
    // In mode 8, wave type 1 has a single root regardless of grouping. The other wave types use
    // the same Play roots as in mode 7.
    if (m == 8)
        return f.waveType == 1 ? kx::Named("CControlPanelTab_DeviceReplay")
                               : kx::Named(kx::Situated(p, f.waveType, "Play", g));
    return nullptr;
}

std::unique_ptr<AbsContext> CreateMainTabRoot() {
    const kx::MenuFacts f = kx::CurrentFacts();
    if (f.focusedButton < 0 || f.windowMaximised) return nullptr;
    // Stands before the limit of 30 on purpose of order: in mode 7 without grouping, a button of
    // 30 or above still gets this menu, and moving the limit up would remove it.
    if (f.runMode == 7 && IsGroupTab() == 0) return kx::Named("CMainTabPlay_NG");
    if (f.focusedButton >= 30) return nullptr;
    if (f.runMode == 8) return kx::Named("CMainTabDeviceRepalyUnique");
    return kx::Named("CMainTabUnique");
}

std::unique_ptr<AbsContext> CreateWaveAreaRoot(int item) {
    if (item == -1) {
        // Item -1 carries no position, so the last area code decides: only 8 and 9 open the
        // right-click menu.
        const int area = kx::CurrentFacts().lastAreaCode;
        return area == 8 || area == 9 ? CreateWaveRightClickRoot() : nullptr;
    }
    if (item == 18) return CreateWaveformControlRoot();
    if (item == 20) return CreateWaveCursorRoot();
    return nullptr;
}

// Chooses by state and grouping like the convert menu, but with level 0, and returns null instead
// of a placeholder root when nothing fits.
std::unique_ptr<AbsContext> CreateWaveformControlRoot() {
    const kx::MenuFacts f = kx::CurrentFacts();
    const int m = f.runMode;
    const bool g = IsGroupTab() != 0;
    const char* p = "CCWaveformControl_";
    if (f.waveType == 0) return nullptr;
    if (m == 2 || m == 9) return kx::Named(kx::Situated(p, f.waveType, "Fr", g), 0);
    if (m >= 3 && m <= 5) return kx::Named(kx::Situated(p, f.waveType, "Rec", g), 0);
    if (m == 7 || m == 8) return kx::Named(kx::Situated(p, f.waveType, "Play", g), 0);
    return nullptr;
}

std::unique_ptr<AbsContext> CreateWaveCursorRoot() {
    const kx::MenuFacts f = kx::CurrentFacts();
    // Two mode values are in play: wave type 1 goes by GetPanelRunMode, wave type 3 by the plain
    // run mode below. Codes 16 and 17 are tested only on the former, so the two must not be
    // swapped.
    const int m = GetPanelRunMode(1);
    const bool g = IsGroupTab() != 0;
    if (f.waveType == 1) {
        if (!g) {
            if (m >= 3 && m <= 5) return kx::Named("CWaveCursor_YT_Rec_Ng", 0);
            if (m == 7) return kx::Named("CWaveCursor_YT_Play_Ng", 0);
            // Modes 8 and 17 use the G root even without grouping. On a group tab only 7 and 8
            // reach it, and 16 and 17 give null.
            if (m == 8 || m == 17) return kx::Named("CWaveCursor_YT_Play_G", 0);
            if (m == 16) return kx::Named("CWaveCursor_YT_Play_Ng_Ds", 0);
            return nullptr;
        }
        return m == 7 || m == 8 ? kx::Named("CWaveCursor_YT_Play_G", 0) : nullptr;
    }
    if (f.waveType == 3) {
        const int r = f.runMode;
        if (r == 2 || r == 9) return kx::Named(kx::Situated("CWaveCursor_", 3, "Fr", g), 0);
        if (r >= 3 && r <= 5) return kx::Named(kx::Situated("CWaveCursor_", 3, "Rec", g), 0);
        if (r == 7 || r == 8) return kx::Named(kx::Situated("CWaveCursor_", 3, "Play", g), 0);
    }
    return nullptr;
}

std::unique_ptr<AbsContext> CreateWaveRightClickRoot() {
    const kx::MenuFacts f = kx::CurrentFacts();
    // Follows the same split as the cursor menu: this value serves wave type 1, the plain run mode
    // serves wave type 3. Wave type 2 has no right-click menu.
    const int m = GetPanelRunMode(1);
    if (f.waveType == 1) {
        if ((m >= 2 && m <= 5) || m == 9) return kx::Named("CCWaveRButtonClick_YT_Fr_Rec", 0);
        if (m == 7 || m == 8 || m == 17) return kx::Named("CCWaveRButtonClick_YT_Play", 0);
        if (m == 16) return IsGroupTab() ? nullptr : kx::Named("CCWaveRButtonClick_YT_Play_Ng_Ds", 0);
        return nullptr;
    }
    if (f.waveType == 3) {
        const int r = f.runMode;
        if ((r >= 2 && r <= 5) || r == 9) return kx::Named("CCWaveRButtonClick_FFT_Fr_Rec", 0);
        if (r == 7 || r == 8) return kx::Named("CCWaveRButtonClick_FFT_Play", 0);
    }
    return nullptr;
}

std::unique_ptr<AbsContext> CreateMonitorRoot(int item) {
    const kx::MenuFacts f = kx::CurrentFacts();
    if (item == -1) {
        // Without an item the channel-list menu needs both last area code 7 and wave type 1, and
        // then mode 2, 7 or 9. Mode 8 gets none.
        if (f.lastAreaCode != 7 || f.waveType != 1) return nullptr;
        if (f.runMode == 2 || f.runMode == 7 || f.runMode == 9)
            return kx::Named(IsGroupTab() ? "CMonitorCHlist_Fr_Play_G" : "CMonitorCHlist_Fr_Play_Ng", 0);
        return nullptr;
    }
    // Depends only on the large-list setting: mode, wave type and grouping play no part.
    if (item == 10)
        return kx::Named(f.largeChannelList == 1 ? "CMonitorBiglistUnique" : "CMonitorBiglistUnique2", 0);
    if (item == 23) return CreateMonitorMenuRoot();
    return nullptr;
}

std::unique_ptr<AbsContext> CreateMonitorMenuRoot() {
    const kx::MenuFacts f = kx::CurrentFacts();
    const int m = f.runMode;
    const bool g = IsGroupTab() != 0;
    if (f.waveType == 0) return nullptr;
    if (m == 2 || m == 9) return kx::Named(kx::Situated("CMonitor_", f.waveType, "Fr", g), 0);
    if (m >= 3 && m <= 5) return kx::Named(kx::Situated("CMonitor_", f.waveType, "Rec", g), 0);
    if (m == 7 || m == 8) return kx::Named(kx::Situated("CMonitor_", f.waveType, "Play", g), 0);
    return nullptr;
}

std::unique_ptr<AbsContext> CreateStatusRoot(int item) {
    if (item != 23 && item != 25) return nullptr;
    const kx::MenuFacts f = kx::CurrentFacts();
    if (f.waveType == 0) return nullptr;
    // Tested before the wave type, so modes 7 and 8 show the Play root for wave type 3 as well.
    // Status roots keep the default level 1.
    if (f.runMode == 7 || f.runMode == 8) return kx::Named("CStatusPlay");
    return kx::Named(f.waveType == 3 ? "CStatusFFT" : "CStatusYT_XY");
}

std::unique_ptr<AbsContext> CreateDeviceIconRoot() {
    const kx::MenuFacts f = kx::CurrentFacts();
    kx::IMenuHost* host = kx::GetMenuEnvironment().host;
    const int slot = f.focusedButton;
    // The focused button doubles as the slot number, so it is limited to 0 to 49 before the host
    // is asked about it.
    if (host == nullptr || slot < 0 || slot >= 50) return nullptr;
    const char* name = nullptr;
    switch (host->GetSlotFacts(slot).status) {
        case 3:
            name = "CDeviceIcon";
            break;
        case 4:
            name = "CDeviceIconConnect";
            break;
        case 6:
            name = "CFileIcon";
            break;
        case 7:
            name = "CFileIconConnect";
            break;
        default:
            return nullptr;
    }
    std::unique_ptr<AbsContext> root = kx::Named(name, 1);
    // Replaces the default icon flag of 1 on the finished root, so the classes themselves need not
    // know about it.
    if (root) root->SetIconFlag(0);
    return root;
}

// ================================================================ child-window entries

namespace {
// Rows are looked up by position, so row n must hold kind n. The index field is a separate value
// and need not match: kind 1 has index 2 and kind 2 has index 1.
struct ChildWindowRow {
    int kind;
    int textId;
    int index;
    int iconX;
    int iconY;
};
// clang-format off
constexpr ChildWindowRow kChildWindowRows[] = {
    {0,  166, 0, 1808, 384}, {1,  167, 2, 1824, 384}, {2,  168, 1, 1840, 384}, {3,  169, 3, 1856, 384},
    {4,  170, 4, 1872, 384}, {5,  171, 5, 1888, 384}, {6, 1979, 6, 1840, 384}};
// clang-format on
}  // namespace

// The qualified call spells out that this class's own Reset runs: overrides in derived classes are
// not reachable during base construction. The derived constructors set their kind afterwards and
// reset again.
CChildWindowWave::CChildWindowWave(AbsContext* parent, int enabled) {
    InitChild(parent, enabled);
    CChildWindowWave::Reset();
}

// Fills the entry from one table row and returns whether its window is shown. It can only clear
// the icon flag, never set it, so the caller has to put it to 1 beforehand.
int CChildWindowWave::Configure(int subMenu, int textId, int index, int iconX, int iconY, int kind) {
    SetSubMenu(subMenu);
    SetLabelById(textId);
    m_index = index;
    SetCloseFlag(1);
    SetIconImagePoint(iconX, iconY);
    const kx::MenuFacts f = Facts();
    m_activeWindow = f.activeWindow;
    // Must be stored before IsShown is called, because IsShown reads the member and reports 0
    // while it is negative.
    m_selectedTab = f.selectedTab;
    const int r = IsShown(kind);
    if (r == 0) m_iconFlag = 0;
    return r;
}

void CChildWindowWave::Reset() {
    // Clamping keeps the lookup inside the seven rows. Kind 6, for instance, gives text 1979,
    // index 6 and the icon at 1840, 384.
    const ChildWindowRow& row = kChildWindowRows[std::clamp(m_kind, 0, 6)];
    m_iconFlag = 1;
    Configure(0, row.textId, row.index, row.iconX, row.iconY, row.kind);
}

int CChildWindowWave::Toggle(int kind) {
    kx::IMenuHost* host = Host();
    // Uses the window remembered at the last Configure, not the one active now. Without a host
    // nothing is toggled, yet the result is still 1.
    if (host) host->ToggleChildWindowWave(m_activeWindow, kind);
    return 1;
}

// Hook for derived entries that are not available on every tab type. OnAttach calls it, and this
// version lets the flag through unchanged.
int CChildWindowWave::FilterEnabled(int enabled) {
    return enabled;
}

int CChildWindowWave::IsShown(int kind) {
    // The range test protects the index into childShown, which is used for kinds 0 to 6. With no
    // tab selected every window counts as not shown.
    if (kind < 0 || kind > 6 || m_selectedTab < 0) return 0;
    return Facts().childShown[kind];
}

int CChildWindowWave::OnAttach() {
    // The overrides read m_tabType, so it has to be filled in before the entry is attached. Reset
    // then refreshes label, icon and shown state without touching the enabled flag.
    m_enabled = FilterEnabled(m_enabled);
    Reset();
    return 1;
}

// The base constructor has already run Reset with the base's kind. The second Reset, after m_kind
// is set, loads the row that belongs to this class: kind 2 gives text 168 and index 1.
#define KX_CHILD_WINDOW_CTOR(Name, Kind)                                              \
    Name::Name(AbsContext* parent, int enabled) : CChildWindowWave(parent, enabled) { \
        m_kind = Kind;                                                                \
        Reset();                                                                      \
    }
KX_CHILD_WINDOW_CTOR(CChildWindowLine, 1)
KX_CHILD_WINDOW_CTOR(CChildWindowList, 2)
KX_CHILD_WINDOW_CTOR(CChildWindowCursor, 3)
KX_CHILD_WINDOW_CTOR(CChildWindowInfo, 4)
KX_CHILD_WINDOW_CTOR(CChildWindowAlarm, 5)
KX_CHILD_WINDOW_CTOR(CChildWindowCamera, 6)
#undef KX_CHILD_WINDOW_CTOR

int CChildWindowLine::FilterEnabled(int enabled) {
    return enabled;
}
int CChildWindowList::FilterEnabled(int enabled) {
    return enabled;
}
int CChildWindowCamera::FilterEnabled(int enabled) {
    return enabled;
}
int CChildWindowCursor::FilterEnabled(int enabled) {
    // Only tab types 5, 6, 9 and 10 keep the incoming flag. An unset type of -1 therefore disables
    // the entry.
    const int t = m_tabType;
    return t == 5 || t == 6 || t == 9 || t == 10 ? enabled : 0;
}
int CChildWindowInfo::FilterEnabled(int enabled) {
    // Works by exclusion: types 4 and 7 to 10 disable the entry, and an unset type of -1 leaves
    // the flag as it came.
    const int t = m_tabType;
    return t == 4 || (t >= 7 && t <= 10) ? 0 : enabled;
}
// Ignores the incoming flag and decides afresh: 0 on tab types 7 to 10 and for wave type 3,
// otherwise 1.
int CChildWindowAlarm::FilterEnabled(int) {
    const int t = m_tabType;
    if (t >= 7 && t <= 10) return 0;
    return GetSelectedWaveType() != 3 ? 1 : 0;
}

void CChildWindow::BuildChildren() {
    AppendChild(std::make_unique<CDispDigitalWave>(this, 1));
    AppendChild(std::make_unique<CDispCalc>(this, 1));
    // The wave type is read while the children are built, so a menu already built does not follow
    // a later change.
    if (GetSelectedWaveType() == 1) AppendChild(std::make_unique<CDispForcusDigital>(this, 1));
    AppendChild(std::make_unique<CWindowOnOff>(this, 1));
}

CWindowOnOff::CWindowOnOff(AbsContext* parent, int enabled) {
    InitChild(parent, enabled);
    CWindowOnOff::Reset();
}

// Marks the entry as one that opens a submenu. Its children come from BuildChildren.
void CWindowOnOff::Reset() {
    SetSubMenu(1);
    SetLabelById(2050);
    SetIconFlag(0);
}

void CWindowOnOff::BuildChildren() {
    AppendChild(std::make_unique<CChildWindowWave>(this, 1));
    AppendChild(std::make_unique<CChildWindowLine>(this, 1));
    AppendChild(std::make_unique<CChildWindowList>(this, 1));
    AppendChild(std::make_unique<CChildWindowCursor>(this, 1));
    AppendChild(std::make_unique<CChildWindowInfo>(this, 1));
    AppendChild(std::make_unique<CChildWindowAlarm>(this, 1));
    // The camera window only where a camera picture can be shown.
    kx::IMenuHost* host = Host();
    // Leaves the function, so an entry appended below this line would also depend on the camera
    // condition. Entries meant for every case belong above it.
    if (host == nullptr || host->GetWaveFacts(-1).imageFunc != 1) return;
    const kx::MenuFacts f = host->GetMenuFacts();
    // Becomes -1 when no window is active or no tab is selected, and the next line then adds the
    // entry. Otherwise types 0 to 4 and 8 leave it out: type 5 gets the camera entry, type 8 does
    // not.
    const int t = f.activeWindow < 0 || f.selectedTab < 0 ? -1 : f.tabType;
    if (t < 0 || !(t <= 4 || t == 8)) AppendChild(std::make_unique<CChildWindowCamera>(this, 1));
}
