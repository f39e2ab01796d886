/*
 * Declares the menu containers in layers: a common root that fixes the menu level and can build
 * from a table, a base class for each menu family, and concrete variants that differ in name and
 * table. A virtual call to BuildChildren picks the table of the nearest class that overrides it
 * and passes it to BuildFrom. There each ChildMaker row is tested through its When value, made
 * with the flag its Enable value yields, and appended. Constructors and Reset only set the menu
 * level and, for icon roots, the icon flag; building is a separate call.
 */
#pragma once
// The containers of the control-panel, tab and connection-window menus. Each builds its children
// from its table of child makers (class, condition, enabled flag); a class derived from a concrete
// container has its base's children.
#include <memory>
#include <span>

#include "menus/AbsContext.h"

namespace kx {

// The condition under which a child is made (on the selected logger, read once per build).
enum class When : uint8_t {
    // The default for rows that name no condition. A new enumerator also needs a case in Holds,
    // since an unhandled value counts as not met.
    Always,
    // Requires hasSettings as well as a nonzero moduleList, the same test that HasModuleList
    // makes.
    ModuleList,       // M: the module-list viewer supports the logger
    // Holds only while hasSettings is nonzero; without settings the model id is ignored.
    Kelmar,           // K: model id 4
    // Any nonzero replaySource satisfies it.
    ReplaySource,     // R
    // Needs a nonzero recordingSource and, in addition, dualSamplingActive equal to 0.
    RecordingSource,  // S
    // Looks at dcBridge alone; unlike the model conditions it does not ask for hasSettings.
    DcBridge,         // D: a DC-bridge unit
    // Either model is enough, but as with Kelmar, hasSettings must be nonzero.
    ModelJ,           // J: model id 7 or 8
    // The one condition that queries the host while the build runs. It fails without a host or
    // with a negative focused button, and it uses the tab of the child slot when the clicked slot
    // has one.
    LinkLog,          // L: the clicked logger's tab is not of type 4 and "DebugMode" is on
    // Compares waveType with 1.
    WaveYT,           // Y: the selected tab shows Y-T
    // Any nonzero mark counts. Enable::Marked reads the same fact, so a row that uses both gets a
    // nonzero flag whenever it is made.
    Marked,           // M: the selected tab's current channel is marked
};
// The enabled flag a child is made with.
enum class Enable : uint8_t { One, Zero, NotCloud, CheckSum, ReplaySource, Marked };

// One row of a menu table. It is an aggregate filled by position, so the member order is part of
// how the tables are written: {Make<X>} leaves the other three at their defaults, and setting
// heading means writing when and enable too. Inserting or reordering members would shift the
// meaning of the longer rows.
struct ChildMaker {
    // A plain function pointer rather than std::function, which keeps the rows usable in constexpr
    // arrays. BuildFrom calls it without a null check, so each row must supply one. The returned
    // pointer owns the new child.
    std::unique_ptr<AbsContext> (*make)(AbsContext* parent, int enabled);
    // Decides whether the child is made at all; a row that fails leaves no placeholder.
    When when = When::Always;
    // Decides the flag passed to the constructor, and matters only once the condition has held. To
    // keep an entry in place with flag 0, use this member and leave the condition at Always.
    Enable enable = Enable::One;
    // Nonzero makes BuildFrom call SetHeading(1) on the child before appending it; the value
    // itself is not passed on.
    int heading = 0;
};

}  // namespace kx

// A root container: its reset sets menu level 1; it builds from a table.
class CMenuContainer : public CAbsWindow {
public:
    // Assigns the level directly rather than relying on a derived Reset: while a base constructor
    // runs, a virtual call cannot reach an override in a derived class. Roots with another level
    // therefore set it again in their own constructor.
    CMenuContainer() { m_menuLevel = 1; }
    // Replaces the inherited reset without calling it, so only the menu level is restored here.
    // The children are left alone.
    void Reset() override { m_menuLevel = 1; }

protected:
    // The shared build step for the BuildChildren overrides. The span is only read during the call
    // and does not own the rows. It is protected, so outside code goes through BuildChildren.
    void BuildFrom(std::span<const kx::ChildMaker> makers);
};

// Makes the base class of a menu family. It declares no BuildChildren and so has no table of its
// own; it gives the variants a common type and the level 1 of CMenuContainer. #Name turns the
// macro argument into a string literal, which keeps ClassName identical to the class identifier,
// including its spelling.
#define KX_MENU_BASE(Name)                                       \
    class Name : public CMenuContainer {                         \
    public:                                                      \
        const char* ClassName() const override { return #Name; } \
    };
// Makes a variant with its own table. BuildChildren is only declared here, so each use needs a
// matching KX_BUILD line in MenuTrees.cpp. The level and Reset come from Base, which is why the
// same macro serves both the level 1 and the level 0 families.
#define KX_MENU_CONTAINER(Name, Base)                            \
    class Name : public Base {                                   \
    public:                                                      \
        const char* ClassName() const override { return #Name; } \
        void BuildChildren() override;                           \
    };
// Makes a variant that differs from Base in name only. Without an override, BuildChildren resolves
// to that of Base: CControlPanelTab_XY_Play_G reports its own name but gets the five kTabCopyMove
// rows through CControlPanelTab_YT_Fr_Ng. Editing the table of Base changes such classes too. To
// give one its own list, switch it to KX_MENU_CONTAINER and add a KX_BUILD line.
#define KX_MENU_SAME(Name, Base)                                 \
    class Name : public Base {                                   \
    public:                                                      \
        const char* ClassName() const override { return #Name; } \
    };

// ---- Setting menus (three t in the class names, two in the base's)
KX_MENU_BASE(CControlPanelSetting)
KX_MENU_CONTAINER(CControlPanelSettting_YT_Fr_Ng, CControlPanelSetting)
KX_MENU_CONTAINER(CControlPanelSettting_YT_Play_Ng, CControlPanelSetting)
KX_MENU_SAME(CControlPanelSettting_YT_Play_G, CControlPanelSettting_YT_Play_Ng)
KX_MENU_CONTAINER(CControlPanelSettting_XY_Fr_Ng, CControlPanelSetting)
KX_MENU_CONTAINER(CControlPanelSettting_XY_Fr_G, CControlPanelSetting)
KX_MENU_CONTAINER(CControlPanelSettting_XY_Play_Ng, CControlPanelSetting)
KX_MENU_SAME(CControlPanelSettting_XY_Play_G, CControlPanelSettting_XY_Play_Ng)
KX_MENU_CONTAINER(CControlPanelSettting_FFT_Fr_Ng, CControlPanelSetting)
KX_MENU_CONTAINER(CControlPanelSettting_FFT_Fr_G, CControlPanelSetting)
KX_MENU_CONTAINER(CControlPanelSettting_FFT_Play_G, CControlPanelSetting)
KX_MENU_CONTAINER(CControlPanelSettting_FFT_Play_Ng, CControlPanelSetting)

// ---- tab menus
KX_MENU_BASE(CControlPanelTab)
KX_MENU_CONTAINER(CControlPanelTab_YT_Fr_Ng, CControlPanelTab)
KX_MENU_CONTAINER(CControlPanelTab_YT_Rec_Ng, CControlPanelTab)
KX_MENU_SAME(CControlPanelTab_FFT_Rec_Ng, CControlPanelTab_YT_Rec_Ng)
KX_MENU_SAME(CControlPanelTab_XY_Rec_Ng, CControlPanelTab_YT_Rec_Ng)
KX_MENU_SAME(CControlPanelTab_YT_Fr_G, CControlPanelTab_YT_Fr_Ng)
KX_MENU_SAME(CControlPanelTab_YT_Rec_G, CControlPanelTab_YT_Fr_Ng)
KX_MENU_SAME(CControlPanelTab_YT_Play_Ng, CControlPanelTab_YT_Fr_Ng)
KX_MENU_SAME(CControlPanelTab_YT_Play_G, CControlPanelTab_YT_Fr_Ng)
KX_MENU_SAME(CControlPanelTab_XY_Fr_Ng, CControlPanelTab_YT_Fr_Ng)
KX_MENU_SAME(CControlPanelTab_XY_Fr_G, CControlPanelTab_YT_Fr_Ng)
KX_MENU_SAME(CControlPanelTab_XY_Rec_G, CControlPanelTab_YT_Fr_Ng)
KX_MENU_SAME(CControlPanelTab_XY_Play_Ng, CControlPanelTab_YT_Fr_Ng)
KX_MENU_SAME(CControlPanelTab_XY_Play_G, CControlPanelTab_YT_Fr_Ng)
KX_MENU_SAME(CControlPanelTab_FFT_Fr_Ng, CControlPanelTab_YT_Fr_Ng)
KX_MENU_SAME(CControlPanelTab_FFT_Fr_G, CControlPanelTab_YT_Fr_Ng)
KX_MENU_SAME(CControlPanelTab_FFT_Rec_G, CControlPanelTab_YT_Fr_Ng)
KX_MENU_SAME(CControlPanelTab_FFT_Play_Ng, CControlPanelTab_YT_Fr_Ng)
KX_MENU_SAME(CControlPanelTab_FFT_Play_G, CControlPanelTab_YT_Fr_Ng)
class CControlPanelTab_DeviceReplay : public CControlPanelTab_YT_Fr_Ng {
public:
    // Written by hand, but equal in form to what KX_MENU_CONTAINER would produce with
    // CControlPanelTab_YT_Fr_Ng as base.
    const char* ClassName() const override { return "CControlPanelTab_DeviceReplay"; }
    // Replaces the inherited list rather than extending it: the base's five rows are not built,
    // only the two moves. The class can still be used wherever a CControlPanelTab_YT_Fr_Ng is
    // expected.
    void BuildChildren() override;
};

// ---- Data menus
KX_MENU_BASE(CControlPanelData)
KX_MENU_CONTAINER(CControlPanelData_YT_Fr_Ng, CControlPanelData)
KX_MENU_CONTAINER(CControlPanelData_YT_Fr_G, CControlPanelData)
KX_MENU_CONTAINER(CControlPanelData_Nop, CControlPanelData)
KX_MENU_CONTAINER(CControlPanelData_YT_Play_Ng, CControlPanelData)
KX_MENU_CONTAINER(CControlPanelData_YT_PCPlay_Ng, CControlPanelData)
KX_MENU_CONTAINER(CControlPanelData_YT_Rec_Ng, CControlPanelData)
KX_MENU_SAME(CControlPanelData_XY_Fr_G, CControlPanelData_YT_Fr_G)
KX_MENU_SAME(CControlPanelData_FFT_Fr_G, CControlPanelData_YT_Fr_G)
KX_MENU_SAME(CControlPanelData_Rep_Armed, CControlPanelData_YT_Fr_G)
KX_MENU_SAME(CControlPanelData_XY_Fr_Ng, CControlPanelData_YT_Fr_Ng)
KX_MENU_SAME(CControlPanelData_FFT_Fr_Ng, CControlPanelData_YT_Fr_Ng)
KX_MENU_SAME(CControlPanelData_YT_Play_G, CControlPanelData_YT_Play_Ng)
KX_MENU_SAME(CControlPanelData_XY_Play_Ng, CControlPanelData_YT_Play_Ng)
KX_MENU_SAME(CControlPanelData_XY_Play_G, CControlPanelData_YT_Play_Ng)
KX_MENU_SAME(CControlPanelData_FFT_Play_Ng, CControlPanelData_YT_Play_Ng)
KX_MENU_SAME(CControlPanelData_FFT_Play_G, CControlPanelData_YT_Play_Ng)
KX_MENU_SAME(CControlPanelData_XY_PCPlay_Ng, CControlPanelData_YT_PCPlay_Ng)
KX_MENU_SAME(CControlPanelData_FFT_PCPlay_Ng, CControlPanelData_YT_PCPlay_Ng)
KX_MENU_SAME(CControlPanelData_YT_Rec_G, CControlPanelData_YT_Rec_Ng)
KX_MENU_SAME(CControlPanelData_XY_Rec_Ng, CControlPanelData_YT_Rec_Ng)
KX_MENU_SAME(CControlPanelData_XY_Rec_G, CControlPanelData_YT_Rec_Ng)
KX_MENU_SAME(CControlPanelData_FFT_Rec_Ng, CControlPanelData_YT_Rec_Ng)
KX_MENU_SAME(CControlPanelData_FFT_Rec_G, CControlPanelData_YT_Rec_Ng)

// ---- Convert menus
KX_MENU_BASE(CControlPanelConvert)
KX_MENU_CONTAINER(CControlPanelConvert_YT_Fr_Ng, CControlPanelConvert)
KX_MENU_CONTAINER(CControlPanelConvert_XY_Fr_Ng, CControlPanelConvert)
KX_MENU_CONTAINER(CControlPanelConvert_NOP, CControlPanelConvert)
KX_MENU_CONTAINER(CControlPanelConvert_YT_Play_Ng, CControlPanelConvert)
KX_MENU_CONTAINER(CControlPanelConvert_XY_Play_Ng, CControlPanelConvert)
KX_MENU_SAME(CControlPanelConvert_YT_Fr_G, CControlPanelConvert_YT_Fr_Ng)
KX_MENU_SAME(CControlPanelConvert_YT_Rec_Ng, CControlPanelConvert_YT_Fr_Ng)
KX_MENU_SAME(CControlPanelConvert_YT_Rec_G, CControlPanelConvert_YT_Fr_Ng)
KX_MENU_SAME(CControlPanelConvert_YT_Play_G, CControlPanelConvert_YT_Fr_Ng)
KX_MENU_SAME(CControlPanelConvert_FFT_Fr_Ng, CControlPanelConvert_YT_Fr_Ng)
KX_MENU_SAME(CControlPanelConvert_FFT_Fr_G, CControlPanelConvert_YT_Fr_Ng)
KX_MENU_SAME(CControlPanelConvert_FFT_Rec_Ng, CControlPanelConvert_YT_Fr_Ng)
KX_MENU_SAME(CControlPanelConvert_FFT_Rec_G, CControlPanelConvert_YT_Fr_Ng)
KX_MENU_SAME(CControlPanelConvert_FFT_Play_G, CControlPanelConvert_YT_Fr_Ng)
KX_MENU_SAME(CControlPanelConvert_XY_Fr_G, CControlPanelConvert_XY_Fr_Ng)
KX_MENU_SAME(CControlPanelConvert_XY_Rec_Ng, CControlPanelConvert_XY_Fr_Ng)
KX_MENU_SAME(CControlPanelConvert_XY_Rec_G, CControlPanelConvert_XY_Fr_Ng)
KX_MENU_SAME(CControlPanelConvert_XY_Play_G, CControlPanelConvert_XY_Fr_Ng)
KX_MENU_SAME(CControlPanelConvert_FFT_Play_Ng, CControlPanelConvert_YT_Play_Ng)

// ---- Action menus
KX_MENU_BASE(CControlPanelAction)
KX_MENU_CONTAINER(CControlPanelAction_YT_Fr_Ng, CControlPanelAction)
KX_MENU_CONTAINER(CControlPanelAction_YT_Rec_Ng, CControlPanelAction)
KX_MENU_CONTAINER(CControlPanelAction_YT_Play_Ng, CControlPanelAction)
KX_MENU_CONTAINER(CControlPanelAction_XY_Fr_Ng, CControlPanelAction)
KX_MENU_CONTAINER(CControlPanelAction_XY_Fr_G, CControlPanelAction)
KX_MENU_CONTAINER(CControlPanelAction_XY_Rec_Ng, CControlPanelAction)
KX_MENU_SAME(CControlPanelAction_XY_Rec_G, CControlPanelAction_XY_Rec_Ng)

// ---- Option menus
KX_MENU_BASE(CControlPanelOption)
KX_MENU_CONTAINER(CControlPanelOption_Fr_Play, CControlPanelOption)
KX_MENU_CONTAINER(CControlPanelOption_Rec, CControlPanelOption)
KX_MENU_CONTAINER(CControlPanelOption_Nop, CControlPanelOption)

// ---- tab-button menus
KX_MENU_BASE(CMainTab)
KX_MENU_CONTAINER(CMainTabUnique, CMainTab)
KX_MENU_CONTAINER(CMainTabDeviceRepalyUnique, CMainTab)
KX_MENU_CONTAINER(CMainTabPlay_NG, CMainTab)

// ---- connection window
KX_MENU_BASE(CConnectWindowPCIcon)
KX_MENU_CONTAINER(CConnectWindowPCIconUnique, CConnectWindowPCIcon)
KX_MENU_BASE(CConnectWindowTrashIcon)
KX_MENU_CONTAINER(CConnectWindowTrashIconUnique, CConnectWindowTrashIcon)
// The icon roots: level 1, icon flag 0.
class CConnectWindowIcon : public CMenuContainer {
public:
    // The qualified name states that this class's own Reset runs, which is also what a constructor
    // call would resolve to. A new icon root thus starts in the same state as a reset one, and the
    // icon flag has a value before first use.
    CConnectWindowIcon() { CConnectWindowIcon::Reset(); }
    const char* ClassName() const override { return "CConnectWindowIcon"; }
    // Does not call CMenuContainer::Reset, so it has to restore the menu level itself along with
    // the icon flag. The icon classes below do not override it and share this behaviour.
    void Reset() override {
        m_menuLevel = 1;
        // Only the icon roots clear this flag; the Reset of the other containers in this header
        // leaves it untouched.
        m_iconFlag = 0;
    }
};
// CFileIcon inherits this table, so its CDeviceInfo heading is made with flag 1. CFileIconConnect
// has a table of its own, where that heading gets flag 0.
KX_MENU_CONTAINER(CDeviceIcon, CConnectWindowIcon)
KX_MENU_SAME(CFileIcon, CDeviceIcon)
KX_MENU_CONTAINER(CDeviceIconConnect, CConnectWindowIcon)
KX_MENU_CONTAINER(CFileIconConnect, CConnectWindowIcon)
KX_MENU_BASE(CConnectSetting)
KX_MENU_CONTAINER(CConnectSettingUnique, CConnectSetting)
KX_MENU_BASE(CWsFile)
KX_MENU_CONTAINER(CWsFileUnique, CWsFile)
KX_MENU_BASE(CConnectControlPanelOption)
KX_MENU_CONTAINER(CConnectControlPanelOptionUnique, CConnectControlPanelOption)

// ---- waveform-area menus: roots of level 0 (status and alarm roots level 1)
class CWaveAreaMenu : public CMenuContainer {
public:
    // The CMenuContainer constructor has already run and set level 1; this assignment then
    // overwrites it with 0.
    CWaveAreaMenu() { m_menuLevel = 0; }
    // Must match the constructor. Without this override a reset would go to CMenuContainer and
    // move the menu from level 0 to level 1.
    void Reset() override { m_menuLevel = 0; }
};
// The counterpart of KX_MENU_BASE for families at level 0: only the parent class differs. Choosing
// between the two macros is what sets the level of a whole family, since the variants below it
// inherit both constructor effect and Reset. CStatus and CWaveAlarm use KX_MENU_BASE and so stay
// at level 1.
#define KX_WAVE_BASE(Name)                                       \
    class Name : public CWaveAreaMenu {                          \
    public:                                                      \
        const char* ClassName() const override { return #Name; } \
    };
// The variants that follow use the ordinary container macros; they get level 0 through this base,
// not through a macro of their own.
KX_WAVE_BASE(CCWaveRButtonClick)
KX_MENU_CONTAINER(CCWaveRButtonClick_YT_Fr_Rec, CCWaveRButtonClick)
KX_MENU_CONTAINER(CCWaveRButtonClick_YT_Play, CCWaveRButtonClick)
KX_MENU_CONTAINER(CCWaveRButtonClick_YT_Play_Ng_Ds, CCWaveRButtonClick)
KX_MENU_CONTAINER(CCWaveRButtonClick_FFT_Fr_Rec, CCWaveRButtonClick)
KX_MENU_CONTAINER(CCWaveRButtonClick_FFT_Play, CCWaveRButtonClick)

KX_WAVE_BASE(CCWaveformCursor)
KX_MENU_CONTAINER(CWaveCursor_YT_Rec_Ng, CCWaveformCursor)
KX_MENU_CONTAINER(CWaveCursor_YT_Play_Ng, CCWaveformCursor)
KX_MENU_CONTAINER(CWaveCursor_YT_Play_Ng_Ds, CCWaveformCursor)
KX_MENU_CONTAINER(CWaveCursor_YT_Play_G, CCWaveformCursor)
KX_MENU_CONTAINER(CWaveCursor_FFT_Fr_Ng, CCWaveformCursor)
KX_MENU_CONTAINER(CWaveCursor_FFT_Rec_Ng, CCWaveformCursor)
KX_MENU_SAME(CWaveCursor_FFT_Fr_G, CWaveCursor_FFT_Fr_Ng)
KX_MENU_SAME(CWaveCursor_FFT_Play_Ng, CWaveCursor_FFT_Fr_Ng)
KX_MENU_SAME(CWaveCursor_FFT_Play_G, CWaveCursor_FFT_Fr_Ng)
KX_MENU_SAME(CWaveCursor_FFT_Rec_G, CWaveCursor_FFT_Rec_Ng)

KX_WAVE_BASE(CCWaveformControl)
KX_MENU_CONTAINER(CCWaveformControl_YT_Fr_Ng, CCWaveformControl)
KX_MENU_CONTAINER(CCWaveformControl_YT_Play_Ng, CCWaveformControl)
KX_MENU_CONTAINER(CCWaveformControl_XY_Fr_Ng, CCWaveformControl)
KX_MENU_CONTAINER(CCWaveformControl_XY_Rec_Ng, CCWaveformControl)
KX_MENU_CONTAINER(CCWaveformControl_XY_Play_Ng, CCWaveformControl)
KX_MENU_CONTAINER(CCWaveformControl_FFT_Fr_Ng, CCWaveformControl)
KX_MENU_CONTAINER(CCWaveformControl_FFT_Play_Ng, CCWaveformControl)
KX_MENU_SAME(CCWaveformControl_YT_Fr_G, CCWaveformControl_YT_Fr_Ng)
KX_MENU_SAME(CCWaveformControl_YT_Rec_Ng, CCWaveformControl_YT_Fr_Ng)
KX_MENU_SAME(CCWaveformControl_YT_Rec_G, CCWaveformControl_YT_Fr_Ng)
KX_MENU_SAME(CCWaveformControl_YT_Play_G, CCWaveformControl_YT_Play_Ng)
KX_MENU_SAME(CCWaveformControl_XY_Fr_G, CCWaveformControl_XY_Fr_Ng)
KX_MENU_SAME(CCWaveformControl_XY_Rec_G, CCWaveformControl_XY_Rec_Ng)
KX_MENU_SAME(CCWaveformControl_XY_Play_G, CCWaveformControl_XY_Play_Ng)
KX_MENU_SAME(CCWaveformControl_FFT_Fr_G, CCWaveformControl_FFT_Fr_Ng)
KX_MENU_SAME(CCWaveformControl_FFT_Rec_Ng, CCWaveformControl_FFT_Fr_Ng)
KX_MENU_SAME(CCWaveformControl_FFT_Rec_G, CCWaveformControl_FFT_Fr_Ng)
KX_MENU_SAME(CCWaveformControl_FFT_Play_G, CCWaveformControl_FFT_Play_Ng)

KX_WAVE_BASE(CMonitor)
KX_MENU_CONTAINER(CMonitor_YT_Fr_Ng, CMonitor)
KX_MENU_CONTAINER(CMonitor_YT_Fr_G, CMonitor)
KX_MENU_SAME(CMonitor_YT_Play_G, CMonitor_YT_Fr_G)
KX_MENU_SAME(CMonitor_YT_Rec_G, CMonitor_YT_Fr_G)
KX_MENU_SAME(CMonitor_YT_Play_Ng, CMonitor_YT_Fr_Ng)
KX_MENU_SAME(CMonitor_YT_Rec_Ng, CMonitor_YT_Fr_Ng)
KX_MENU_SAME(CMonitor_XY_Fr_Ng, CMonitor_YT_Fr_Ng)
KX_MENU_SAME(CMonitor_XY_Fr_G, CMonitor_YT_Fr_Ng)
KX_MENU_SAME(CMonitor_XY_Rec_Ng, CMonitor_YT_Fr_Ng)
KX_MENU_SAME(CMonitor_XY_Rec_G, CMonitor_YT_Fr_Ng)
KX_MENU_SAME(CMonitor_XY_Play_Ng, CMonitor_YT_Fr_Ng)
KX_MENU_SAME(CMonitor_XY_Play_G, CMonitor_YT_Fr_Ng)
KX_MENU_SAME(CMonitor_FFT_Fr_Ng, CMonitor_YT_Fr_Ng)
KX_MENU_SAME(CMonitor_FFT_Fr_G, CMonitor_YT_Fr_Ng)
KX_MENU_SAME(CMonitor_FFT_Rec_Ng, CMonitor_YT_Fr_Ng)
KX_MENU_SAME(CMonitor_FFT_Rec_G, CMonitor_YT_Fr_Ng)
KX_MENU_SAME(CMonitor_FFT_Play_Ng, CMonitor_YT_Fr_Ng)
KX_MENU_SAME(CMonitor_FFT_Play_G, CMonitor_YT_Fr_Ng)

KX_WAVE_BASE(CMonitorCHlist)
KX_MENU_CONTAINER(CMonitorCHlist_Fr_Play_Ng, CMonitorCHlist)
KX_MENU_CONTAINER(CMonitorCHlist_Fr_Play_G, CMonitorCHlist)
KX_MENU_CONTAINER(CMonitorBiglistUnique, CMonitorCHlist)
KX_MENU_CONTAINER(CMonitorBiglistUnique2, CMonitorCHlist)

KX_WAVE_BASE(CTimeLine)
KX_MENU_CONTAINER(CTimeLine_Fr_Rec, CTimeLine)
KX_MENU_CONTAINER(CTimeLine_Play, CTimeLine)

KX_MENU_BASE(CStatus)
KX_MENU_CONTAINER(CStatusYT_XY, CStatus)
KX_MENU_CONTAINER(CStatusFFT, CStatus)
KX_MENU_CONTAINER(CStatusPlay, CStatus)
KX_MENU_BASE(CWaveAlarm)
KX_MENU_CONTAINER(CAlarmUnique, CWaveAlarm)
#undef KX_WAVE_BASE

#undef KX_MENU_BASE
#undef KX_MENU_CONTAINER
#undef KX_MENU_SAME

// The Setting root's helper: 1 when the module-list viewer supports the selected logger.
int HasModuleList();
