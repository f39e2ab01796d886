// The children of the control-panel, tab and connection-window menus: one table of child makers
// per container, in the order the menus list them.
#include "menus/MenuTrees.h"

#include "menus/MenuEntries.h"
#include "menus/WaveEntries.h"

namespace kx {
namespace {

// Turns the two-argument constructor of T into a plain function, so that classes of different
// types fit one table through the single pointer type of ChildMaker::make. T must derive from
// AbsContext and accept (parent, enabled); otherwise the row that names it does not compile. The
// address of an instantiation is a constant expression, which lets the tables be constexpr.
template <class T>
std::unique_ptr<AbsContext> Make(AbsContext* parent, int enabled) {
    // The unique_ptr to T converts to one of AbsContext on return, so the caller owns the child.
    // The parent is passed as a raw pointer and is not owned through this call.
    return std::make_unique<T>(parent, enabled);
}

using W = When;
using E = Enable;

// clang-format off
// Setting menus.
constexpr ChildMaker kSettingYtFrNg[] = {
    {Make<CAmpSetting>}, {Make<CAmpViewerSetting>, W::ModuleList}, {Make<CDataSetting>}, {Make<CTriggerSetting>},
    {Make<CAlarmSetting>}, {Make<CMarkSetting>, W::Kelmar}, {Make<COptionSetting>}, {Make<CExcelSetting>},
    {Make<CMailSetting>}, {Make<CIFSetting>}, {Make<CDeviceInformation>}};
// The Y-T list with CXYSetting put in after CExcelSetting. Of its 12 rows, two carry a condition,
// and both conditions need hasSettings; with hasSettings 0 the menu gets 10 children.
constexpr ChildMaker kSettingXyFrNg[] = {
    {Make<CAmpSetting>}, {Make<CAmpViewerSetting>, W::ModuleList}, {Make<CDataSetting>}, {Make<CTriggerSetting>},
    {Make<CAlarmSetting>}, {Make<CMarkSetting>, W::Kelmar}, {Make<COptionSetting>}, {Make<CExcelSetting>},
    {Make<CXYSetting>}, {Make<CMailSetting>}, {Make<CIFSetting>}, {Make<CDeviceInformation>}};
// Differs from the X-Y list in two ways: CFFTSetting takes the place of CXYSetting, and there is
// no CMarkSetting row, so the Kelmar model makes no difference here.
constexpr ChildMaker kSettingFftFrNg[] = {
    {Make<CAmpSetting>}, {Make<CAmpViewerSetting>, W::ModuleList}, {Make<CDataSetting>}, {Make<CTriggerSetting>},
    {Make<CAlarmSetting>}, {Make<COptionSetting>}, {Make<CExcelSetting>}, {Make<CFFTSetting>},
    {Make<CMailSetting>}, {Make<CIFSetting>}, {Make<CDeviceInformation>}};
// Play keeps the first five settings and the device information. CMarkSetting, COptionSetting,
// CExcelSetting, CMailSetting and CIFSetting have no row at all, so no fact can bring them back.
constexpr ChildMaker kSettingYtPlay[] = {
    {Make<CAmpSetting>}, {Make<CAmpViewerSetting>, W::ModuleList}, {Make<CDataSetting>}, {Make<CTriggerSetting>},
    {Make<CAlarmSetting>}, {Make<CDeviceInformation>}};
constexpr ChildMaker kSettingXyPlay[] = {
    {Make<CAmpSetting>}, {Make<CAmpViewerSetting>, W::ModuleList}, {Make<CDataSetting>}, {Make<CTriggerSetting>},
    {Make<CAlarmSetting>}, {Make<CXYSetting>}, {Make<CDeviceInformation>}};
constexpr ChildMaker kSettingFftPlayNg[] = {
    {Make<CAmpSetting>}, {Make<CAmpViewerSetting>, W::ModuleList}, {Make<CDataSetting>}, {Make<CTriggerSetting>},
    {Make<CAlarmSetting>}, {Make<CFFTSetting>}, {Make<CDeviceInformation>}};
constexpr ChildMaker kSettingXyG[] = {{Make<CXYSetting>}};
// Shared by the FFT_Fr_G and FFT_Play_G containers; a row added here shows up in both.
constexpr ChildMaker kSettingFftG[] = {{Make<CFFTSetting>}};

// Tab menus.
constexpr ChildMaker kTabCopyMove[] = {
    {Make<CMainCopy>}, {Make<CRLCopy>}, {Make<CULCopy>}, {Make<CRLMove>}, {Make<CULMove>}};
// Only the two moves. CControlPanelTab_DeviceReplay uses this table instead of the five-row one
// that its base class builds from.
constexpr ChildMaker kTabDeviceReplay[] = {{Make<CRLMove>}, {Make<CULMove>}};
constexpr ChildMaker kMainTab[] = {
    {Make<CMainCopy>}, {Make<CRLCopy>}, {Make<CULCopy>}, {Make<CRLMove>}, {Make<CULMove>}, {Make<CDeleteTab>}};
constexpr ChildMaker kMainTabDeviceReplay[] = {{Make<CRLMove>}, {Make<CULMove>}, {Make<CDeleteTab>}};
// The rows of kMainTab with COpenSaveFolder added at the end, after CDeleteTab.
constexpr ChildMaker kMainTabPlayNg[] = {
    {Make<CMainCopy>}, {Make<CRLCopy>}, {Make<CULCopy>}, {Make<CRLMove>}, {Make<CULMove>}, {Make<CDeleteTab>},
    {Make<COpenSaveFolder>}};

// Data menus.
constexpr ChildMaker kDataMenuFrNg[] = {
    {Make<CReviwPc>}, {Make<CDeviceData>}, {Make<CFileHistory>}, {Make<COpenDataFolder>}};
// kDataMenuFrNg without CDeviceData.
constexpr ChildMaker kDataMenuFrG[] = {{Make<CReviwPc>}, {Make<CFileHistory>}, {Make<COpenDataFolder>}};
constexpr ChildMaker kDataMenuNop[] = {
    {Make<CReviwPc>}, {Make<CFileHistory>}, {Make<COpenDataFolder>}, {Make<COpenUsedFolder>}};
// Shows both ways to withhold an entry. CContainedFileReview is made with flag 0, so it still
// takes the first place, while CChangeFileReview is not made when there is no replay source. With
// replaySource 0 the menu therefore has five children, not six.
constexpr ChildMaker kDataMenuPlay[] = {
    {Make<CContainedFileReview>, W::Always, E::Zero}, {Make<CReviwPc>}, {Make<CChangeFileReview>, W::ReplaySource},
    {Make<CFileHistory>}, {Make<COpenDataFolder>}, {Make<COpenUsedFolder>}};
// kDataMenuPlay plus COpenSaveFolder, which comes before COpenDataFolder.
constexpr ChildMaker kDataMenuPcPlay[] = {
    {Make<CContainedFileReview>, W::Always, E::Zero}, {Make<CReviwPc>}, {Make<CChangeFileReview>, W::ReplaySource},
    {Make<CFileHistory>}, {Make<COpenSaveFolder>}, {Make<COpenDataFolder>}, {Make<COpenUsedFolder>}};
// Unlike in the play tables, CContainedFileReview is conditional here and, when made, gets the
// default flag 1. While dual sampling is active it is missing, and CReviwPc comes first.
constexpr ChildMaker kDataMenuRec[] = {
    {Make<CContainedFileReview>, W::RecordingSource}, {Make<CReviwPc>}, {Make<CFileHistory>},
    {Make<COpenDataFolder>}};

// Convert menus.
constexpr ChildMaker kConvertFull[] = {
    {Make<CCsvBatch>}, {Make<CFileCombine>}, {Make<CDataComposite>}, {Make<CCsvOutput>}, {Make<CPrint>},
    {Make<CDisplayCopy>}};
// kConvertFull without CCsvOutput.
constexpr ChildMaker kConvertXy[] = {
    {Make<CCsvBatch>}, {Make<CFileCombine>}, {Make<CDataComposite>}, {Make<CPrint>}, {Make<CDisplayCopy>}};
// Leaves out both CCsvOutput and CPrint.
constexpr ChildMaker kConvertNop[] = {
    {Make<CCsvBatch>}, {Make<CFileCombine>}, {Make<CDataComposite>}, {Make<CDisplayCopy>}};
// kConvertFull with CFileConvert in front. A cloud source does not remove that entry; it is made
// with flag 0, so the other rows keep their positions.
constexpr ChildMaker kConvertPlayNg[] = {
    {Make<CFileConvert>, W::Always, E::NotCloud}, {Make<CCsvBatch>}, {Make<CFileCombine>}, {Make<CDataComposite>},
    {Make<CCsvOutput>}, {Make<CPrint>}, {Make<CDisplayCopy>}};
constexpr ChildMaker kConvertXyPlayNg[] = {
    {Make<CFileConvert>, W::Always, E::NotCloud}, {Make<CCsvBatch>}, {Make<CFileCombine>}, {Make<CDataComposite>},
    {Make<CPrint>}, {Make<CDisplayCopy>}};

// Action menus.
constexpr ChildMaker kActionYtFrNg[] = {
    {Make<CPulseClear>}, {Make<CDCBAutobalance>, W::DcBridge}, {Make<CDcoOutput>, W::Kelmar, E::Zero},
    {Make<CRamBlockClear>, W::ModelJ}};
// CXYClear stands where the Y-T table has CPulseClear, and there is no CDcoOutput row.
constexpr ChildMaker kActionXyFrNg[] = {
    {Make<CXYClear>}, {Make<CDCBAutobalance>, W::DcBridge}, {Make<CRamBlockClear>, W::ModelJ}};
// CDcoOutput is tied to the Kelmar model and is made with flag 0 even then. For other models
// CPulseClear is the only child.
constexpr ChildMaker kActionYtRecNg[] = {{Make<CPulseClear>}, {Make<CDcoOutput>, W::Kelmar, E::Zero}};
// The single entry exists whatever the facts say; only its flag varies, as it takes the value of
// checkSum.
constexpr ChildMaker kActionYtPlayNg[] = {{Make<CCheckCrc>, W::Always, E::CheckSum}};
constexpr ChildMaker kActionXyFrG[] = {{Make<CXYClear>}, {Make<CRamBlockClear>, W::ModelJ}};
constexpr ChildMaker kActionXyRec[] = {{Make<CXYClear>}};

// Option menus.
constexpr ChildMaker kOptionFrPlay[] = {
    {Make<CCameraDlgExe>}, {Make<CProtect>}, {Make<CChangeLang>}, {Make<CFileCsvConfig>}, {Make<CInformation>},
    {Make<CInitialize>}};
// kOptionFrPlay without CFileCsvConfig.
constexpr ChildMaker kOptionRec[] = {
    {Make<CCameraDlgExe>}, {Make<CProtect>}, {Make<CChangeLang>}, {Make<CInformation>}, {Make<CInitialize>}};
// kOptionFrPlay with CChangeWall added between CProtect and CChangeLang.
constexpr ChildMaker kOptionNop[] = {
    {Make<CCameraDlgExe>}, {Make<CProtect>}, {Make<CChangeWall>}, {Make<CChangeLang>}, {Make<CFileCsvConfig>},
    {Make<CInformation>}, {Make<CInitialize>}};

// Connection window.
constexpr ChildMaker kPcIcon[] = {{Make<CSearchConnect>}, {Make<CConnectInfoLog>}};
constexpr ChildMaker kTrashIcon[] = {{Make<CConnectInfoFileIconDelete>}};
// The last row spells out W::Always and E::One, though both are defaults, because the initializers
// are positional and heading is the fourth member. Writing {Make<CDeviceInfo>, 1} would try to set
// the condition from an int and would not compile.
constexpr ChildMaker kDeviceIcon[] = {
    {Make<CConnect>}, {Make<CConnectDelete>}, {Make<CDeviceInfo>, W::Always, E::One, 1}};
// CDeviceInfo is a heading here as in kDeviceIcon, but is made with flag 0.
constexpr ChildMaker kFileIconConnect[] = {{Make<CDeviceCut>}, {Make<CDeviceInfo>, W::Always, E::Zero, 1}};
// With debugMode 0 the LinkLog row fails, leaving three children: CDeviceCut, CConnectDelete and
// CDeviceInfo as a heading.
constexpr ChildMaker kDeviceIconConnect[] = {
    {Make<CDeviceCut>}, {Make<CConnectDelete>}, {Make<COpenConnectLog>, W::LinkLog},
    {Make<CDeviceInfo>, W::Always, E::One, 1}};
constexpr ChildMaker kConnectSetting[] = {
    {Make<CWsMode>}, {Make<CLumpConnect>}, {Make<CLumpFileIconDelete>}, {Make<CDemo>}};
constexpr ChildMaker kWsFile[] = {{Make<CWsLoad>}, {Make<CWsSave>}};
// kOptionNop with CDebugMode inserted before CInformation.
constexpr ChildMaker kConnectOption[] = {
    {Make<CCameraDlgExe>}, {Make<CProtect>}, {Make<CChangeWall>}, {Make<CChangeLang>}, {Make<CFileCsvConfig>},
    {Make<CDebugMode>}, {Make<CInformation>}, {Make<CInitialize>}};

// Waveform-area menus: right click, cursors, waveform control, monitor and channel lists, time
// line, status, alarm.
constexpr ChildMaker kRClickYtFrRec[] = {{Make<CTimeDivDown>}, {Make<CTimeDivUp>}, {Make<CYTWaveStartStop>}};
constexpr ChildMaker kRClickYtPlay[] = {
    {Make<CTimeDivDown>}, {Make<CTimeDivUp>}, {Make<CTimeDivAll>}, {Make<CCallA>}, {Make<CCallB>}, {Make<CCallAB>},
    {Make<CMoveRClick>}, {Make<CDataSearch>}};
// Follows kRClickYtPlay, but adds CEventNext and CEventBack after the call entries and uses
// CMoveRClickDs in place of CMoveRClick.
constexpr ChildMaker kRClickYtPlayDs[] = {
    {Make<CTimeDivDown>}, {Make<CTimeDivUp>}, {Make<CTimeDivAll>}, {Make<CCallA>}, {Make<CCallB>}, {Make<CCallAB>},
    {Make<CEventNext>}, {Make<CEventBack>}, {Make<CMoveRClickDs>}, {Make<CDataSearch>}};
constexpr ChildMaker kRClickFftFrRec[] = {
    {Make<CBetweenCursorsUp>}, {Make<CBetweenCursorsDown>}, {Make<CFFTWaveStartStop>}};
// Serves two unrelated containers, the FFT play right-click menu and the FFT cursor menu, so a
// change for one also changes the other and the classes derived from it.
constexpr ChildMaker kFftZoom[] = {{Make<CBetweenCursorsUp>}, {Make<CBetweenCursorsDown>}};
// The only row is conditional, so for models other than Kelmar, or with hasSettings 0, the
// container is built with no children.
constexpr ChildMaker kCursorYtRec[] = {{Make<CComment>, W::Kelmar}};
constexpr ChildMaker kCursorYtPlayNg[] = {
    {Make<CCallA>}, {Make<CCallB>}, {Make<CCallAB>}, {Make<CMoveA>}, {Make<CMoveB>}, {Make<CMove>},
    {Make<CCursorSync>}, {Make<CTabCursorLink>}, {Make<CDataSearch>}};
// Against kCursorYtPlayNg, the two event entries are inserted before CMove and CTabCursorLink is
// dropped.
constexpr ChildMaker kCursorYtPlayDs[] = {
    {Make<CCallA>}, {Make<CCallB>}, {Make<CCallAB>}, {Make<CMoveA>}, {Make<CMoveB>}, {Make<CEventNext>},
    {Make<CEventBack>}, {Make<CMove>}, {Make<CCursorSync>}, {Make<CDataSearch>}};
// kCursorYtPlayNg without CTabCursorLink.
constexpr ChildMaker kCursorYtPlayG[] = {
    {Make<CCallA>}, {Make<CCallB>}, {Make<CCallAB>}, {Make<CMoveA>}, {Make<CMoveB>}, {Make<CMove>},
    {Make<CCursorSync>}, {Make<CDataSearch>}};
// When the Kelmar condition fails, what remains is the same pair as in kFftZoom.
constexpr ChildMaker kCursorFftRec[] = {
    {Make<CComment>, W::Kelmar}, {Make<CBetweenCursorsUp>}, {Make<CBetweenCursorsDown>}};
constexpr ChildMaker kControlYtLive[] = {
    {Make<CTimeDivDown>}, {Make<CTimeDivUp>}, {Make<CSpanControl>}, {Make<CWaveDataControl>}, {Make<CWaveSort>},
    {Make<CYTWaveStartStop>}, {Make<CWaveChange>}};
// CWaveChange stays in the list without a replay source, but with flag 0. kDataMenuPlay treats
// CChangeFileReview differently: the same fact removes it.
constexpr ChildMaker kControlYtPlay[] = {
    {Make<CTimeDivDown>}, {Make<CTimeDivUp>}, {Make<CTimeDivAll>}, {Make<CSpanControl>}, {Make<CWaveDataControl>},
    {Make<CWaveSort>}, {Make<CWaveChange>, W::Always, E::ReplaySource}};
constexpr ChildMaker kControlXyFr[] = {
    {Make<COrigAdjust>}, {Make<CXYRangeSpan>}, {Make<CXYWavePosition>}, {Make<CXYVernie>}, {Make<CXYPen>},
    {Make<CXYClear>}, {Make<CWaveChange>}};
// Drops CXYRangeSpan and CXYPen from the kControlXyFr set; the play table below drops CXYClear as
// well.
constexpr ChildMaker kControlXyRec[] = {
    {Make<COrigAdjust>}, {Make<CXYWavePosition>}, {Make<CXYVernie>}, {Make<CXYClear>}, {Make<CWaveChange>}};
constexpr ChildMaker kControlXyPlay[] = {
    {Make<COrigAdjust>}, {Make<CXYWavePosition>}, {Make<CXYVernie>}, {Make<CWaveChange>}};
constexpr ChildMaker kControlFftLive[] = {
    {Make<CFFTSpan>}, {Make<CFFTPosition>}, {Make<CFFTPeakFiletr>}, {Make<CFFTReset>}, {Make<CFFTWaveStartStop>},
    {Make<CWaveChange>}};
// kControlFftLive without CFFTReset and CFFTWaveStartStop.
constexpr ChildMaker kControlFftPlay[] = {
    {Make<CFFTSpan>}, {Make<CFFTPosition>}, {Make<CFFTPeakFiletr>}, {Make<CWaveChange>}};
constexpr ChildMaker kMonitorNg[] = {{Make<CAllChSelect>}, {Make<CChSetting>}, {Make<CMonitorDispChange>}};
// CChCalc has the same fact as condition and as flag, so whenever the row is used its flag is
// nonzero. When the channel is not marked, the list equals kMonitorNg.
constexpr ChildMaker kMonitorG[] = {
    {Make<CChCalc>, W::Marked, E::Marked}, {Make<CAllChSelect>}, {Make<CChSetting>}, {Make<CMonitorDispChange>}};
constexpr ChildMaker kChListNg[] = {{Make<CCreateTabR>}};
constexpr ChildMaker kChListG[] = {
    {Make<CCreateTabR>}, {Make<CChCalc>, W::Marked, E::Marked}, {Make<CChDelete>}};
constexpr ChildMaker kBigList[] = {{Make<CNumberOfLinesChange>}, {Make<CMonitorDispChange>}};
// Same entries as kBigList, but CNumberOfLinesChange is made with flag 0.
constexpr ChildMaker kBigList2[] = {{Make<CNumberOfLinesChange>, W::Always, E::Zero}, {Make<CMonitorDispChange>}};
constexpr ChildMaker kTimeLineLive[] = {{Make<CTimeDivDownTimeLine>}, {Make<CTimeDivUpTimeLine>}};
constexpr ChildMaker kTimeLinePlay[] = {
    {Make<CTimeDivDownTimeLine>}, {Make<CTimeDivUpTimeLine>}, {Make<CTimeDivAllTimeLine>}};
constexpr ChildMaker kStatusYtXy[] = {
    {Make<CChangeTimeScale>}, {Make<CClearReConnectCount>}, {Make<CClearReTryCount>}, {Make<CClearBreakCount>}};
// Same order as kStatusYtXy, with CChangeTimeScale made with flag 0 instead of being left out.
constexpr ChildMaker kStatusFft[] = {
    {Make<CChangeTimeScale>, W::Always, E::Zero}, {Make<CClearReConnectCount>}, {Make<CClearReTryCount>},
    {Make<CClearBreakCount>}};
constexpr ChildMaker kStatusPlay[] = {{Make<CTimeAbsolute>}, {Make<CTimeRelative>}, {Make<CPointScale>}};
constexpr ChildMaker kAlarm[] = {{Make<CAlarmClear>}};
// clang-format on

bool Holds(When when, const MenuFacts& f, IMenuHost* host) {
    // Each condition of the When enum needs a case here. A value without one falls out of the
    // switch and returns false, which silently drops the row from its menu.
    switch (when) {
        case When::Always:
            return true;
        // moduleList counts only together with hasSettings; the model tests below put the same
        // guard before modelId.
        case When::ModuleList:
            return f.hasSettings != 0 && f.moduleList != 0;
        case When::Kelmar:
            return f.hasSettings != 0 && f.modelId == kx::kModelKelmar;
        case When::ReplaySource:
            return f.replaySource != 0;
        // A recording source alone is not enough: active dual sampling also suppresses the row.
        case When::RecordingSource:
            return f.recordingSource != 0 && f.dualSamplingActive == 0;
        case When::DcBridge:
            return f.dcBridge != 0;
        case When::ModelJ:
            return f.hasSettings != 0 && (f.modelId == kx::kModelIstel || f.modelId == kx::kModelJorvan);
        case When::LinkLog: {
            // Both checks must come before the lookups below: the host is dereferenced there, and
            // a negative focusedButton means there is no slot index to pass. In either case the
            // row is left out.
            if (host == nullptr || f.focusedButton < 0) return false;
            // Slot facts come from the host at this moment, not from the facts read at the start
            // of the build.
            const SlotFacts slot = host->GetSlotFacts(f.focusedButton);
            // A slot that points to a child slot is judged by that child's tab. For example, with
            // focusedButton 2 and childSlot 5 the type comes from slot 5; with childSlot -1 it
            // comes from the general facts, not from slot 2.
            const int tabType = slot.childSlot >= 0 ? host->GetSlotFacts(slot.childSlot).tabType : f.tabType;
            return tabType != 4 && f.debugMode != 0;
        }
        case When::WaveYT:
            return f.waveType == 1;
        case When::Marked:
            return f.currentChannelMarked != 0;
    }
    // Reached only by a value that no case handles.
    return false;
}

// Gives the second constructor argument of a child whose condition has already held. It does not
// decide whether the child exists.
int EnabledOf(Enable enable, const MenuFacts& f) {
    switch (enable) {
        case Enable::One:
            return 1;
        case Enable::Zero:
            return 0;
        case Enable::NotCloud:
            return f.cloud == 0 ? 1 : 0;
        // checkSum is handed on unchanged, not reduced to 0 or 1 as in the cloud and replay cases.
        case Enable::CheckSum:
            return f.checkSum;
        case Enable::ReplaySource:
            return f.replaySource != 0 ? 1 : 0;
        // Passes on the mark value itself, so a mark of 2 gives flag 2.
        case Enable::Marked:
            return f.currentChannelMarked != 0 ? f.currentChannelMarked : 0;
    }
    // An unhandled value yields 1, the same as the default Enable::One, whereas Holds falls back
    // to leaving the child out.
    return 1;
}

}  // namespace
}  // namespace kx

// Walks the table once, in order: test the condition, make the child with this container as
// parent, set its heading, append it. Table order is thus the order of the AppendChild calls. No
// existing children are removed here, and an empty table appends nothing.
void CMenuContainer::BuildFrom(std::span<const kx::ChildMaker> makers) {
    // The conditions are read once, before the first child is made.
    const kx::MenuFacts facts = Facts();
    // May be null; only the LinkLog condition uses it, and that condition checks it first.
    kx::IMenuHost* host = Host();
    for (const kx::ChildMaker& maker : makers) {
        // Skipping before the make call means that a rejected entry is never constructed and
        // leaves no gap.
        if (!kx::Holds(maker.when, facts, host)) continue;
        std::unique_ptr<AbsContext> child = maker.make(this, kx::EnabledOf(maker.enable, facts));
        // Has to happen before the append, because moving child away leaves the local pointer
        // null. A heading of 0 makes no call.
        if (maker.heading) child->SetHeading(1);
        // Ownership of the child goes to AppendChild.
        AppendChild(std::move(child));
    }
}

// Applies the same test as When::ModuleList, but takes the host from the menu environment, so it
// can be called without a container. The two tests must stay in step, or the helper and the
// CAmpViewerSetting rows would disagree about the same logger.
int HasModuleList() {
    kx::IMenuHost* host = kx::GetMenuEnvironment().host;
    // Without a host the answer is 0, the same as for an unsupported logger.
    if (host == nullptr) return 0;
    const kx::MenuFacts f = host->GetMenuFacts();
    // && binds tighter than ?:, so the whole test picks 1 or 0, and a moduleList of 3 still gives
    // 1.
    return f.hasSettings != 0 && f.moduleList != 0 ? 1 : 0;
}

// Defines the BuildChildren that the header declares for Name. The kx:: prefix reaches the tables
// through the unnamed namespace, which works only in this translation unit. The array converts to
// a span that carries its length, so rows can be added without updating a count.
#define KX_BUILD(Name, Table)    \
    void Name::BuildChildren() { \
        BuildFrom(kx::Table);    \
    }
// One line is needed for each class that declares its own BuildChildren; leaving one out shows up
// as a link error once the class is used. Classes made with KX_MENU_SAME must not appear, as they
// declare no such method. A table may serve several classes: kTabCopyMove, kSettingFftG and
// kFftZoom are each used twice.
KX_BUILD(CControlPanelSettting_YT_Fr_Ng, kSettingYtFrNg)
KX_BUILD(CControlPanelSettting_YT_Play_Ng, kSettingYtPlay)
KX_BUILD(CControlPanelSettting_XY_Fr_Ng, kSettingXyFrNg)
KX_BUILD(CControlPanelSettting_XY_Fr_G, kSettingXyG)
KX_BUILD(CControlPanelSettting_XY_Play_Ng, kSettingXyPlay)
KX_BUILD(CControlPanelSettting_FFT_Fr_Ng, kSettingFftFrNg)
KX_BUILD(CControlPanelSettting_FFT_Fr_G, kSettingFftG)
KX_BUILD(CControlPanelSettting_FFT_Play_G, kSettingFftG)
KX_BUILD(CControlPanelSettting_FFT_Play_Ng, kSettingFftPlayNg)
KX_BUILD(CControlPanelTab_YT_Fr_Ng, kTabCopyMove)
KX_BUILD(CControlPanelTab_YT_Rec_Ng, kTabCopyMove)
KX_BUILD(CControlPanelTab_DeviceReplay, kTabDeviceReplay)
KX_BUILD(CControlPanelData_YT_Fr_Ng, kDataMenuFrNg)
KX_BUILD(CControlPanelData_YT_Fr_G, kDataMenuFrG)
KX_BUILD(CControlPanelData_Nop, kDataMenuNop)
KX_BUILD(CControlPanelData_YT_Play_Ng, kDataMenuPlay)
KX_BUILD(CControlPanelData_YT_PCPlay_Ng, kDataMenuPcPlay)
KX_BUILD(CControlPanelData_YT_Rec_Ng, kDataMenuRec)
KX_BUILD(CControlPanelConvert_YT_Fr_Ng, kConvertFull)
KX_BUILD(CControlPanelConvert_XY_Fr_Ng, kConvertXy)
KX_BUILD(CControlPanelConvert_NOP, kConvertNop)
KX_BUILD(CControlPanelConvert_YT_Play_Ng, kConvertPlayNg)
KX_BUILD(CControlPanelConvert_XY_Play_Ng, kConvertXyPlayNg)
KX_BUILD(CControlPanelAction_YT_Fr_Ng, kActionYtFrNg)
KX_BUILD(CControlPanelAction_YT_Rec_Ng, kActionYtRecNg)
KX_BUILD(CControlPanelAction_YT_Play_Ng, kActionYtPlayNg)
KX_BUILD(CControlPanelAction_XY_Fr_Ng, kActionXyFrNg)
KX_BUILD(CControlPanelAction_XY_Fr_G, kActionXyFrG)
KX_BUILD(CControlPanelAction_XY_Rec_Ng, kActionXyRec)
KX_BUILD(CControlPanelOption_Fr_Play, kOptionFrPlay)
KX_BUILD(CControlPanelOption_Rec, kOptionRec)
KX_BUILD(CControlPanelOption_Nop, kOptionNop)
KX_BUILD(CMainTabUnique, kMainTab)
KX_BUILD(CMainTabDeviceRepalyUnique, kMainTabDeviceReplay)
KX_BUILD(CMainTabPlay_NG, kMainTabPlayNg)
KX_BUILD(CConnectWindowPCIconUnique, kPcIcon)
KX_BUILD(CConnectWindowTrashIconUnique, kTrashIcon)
KX_BUILD(CDeviceIcon, kDeviceIcon)
KX_BUILD(CDeviceIconConnect, kDeviceIconConnect)
KX_BUILD(CFileIconConnect, kFileIconConnect)
KX_BUILD(CConnectSettingUnique, kConnectSetting)
KX_BUILD(CWsFileUnique, kWsFile)
KX_BUILD(CConnectControlPanelOptionUnique, kConnectOption)
KX_BUILD(CCWaveRButtonClick_YT_Fr_Rec, kRClickYtFrRec)
KX_BUILD(CCWaveRButtonClick_YT_Play, kRClickYtPlay)
KX_BUILD(CCWaveRButtonClick_YT_Play_Ng_Ds, kRClickYtPlayDs)
KX_BUILD(CCWaveRButtonClick_FFT_Fr_Rec, kRClickFftFrRec)
KX_BUILD(CCWaveRButtonClick_FFT_Play, kFftZoom)
KX_BUILD(CWaveCursor_YT_Rec_Ng, kCursorYtRec)
KX_BUILD(CWaveCursor_YT_Play_Ng, kCursorYtPlayNg)
KX_BUILD(CWaveCursor_YT_Play_Ng_Ds, kCursorYtPlayDs)
KX_BUILD(CWaveCursor_YT_Play_G, kCursorYtPlayG)
KX_BUILD(CWaveCursor_FFT_Fr_Ng, kFftZoom)
KX_BUILD(CWaveCursor_FFT_Rec_Ng, kCursorFftRec)
KX_BUILD(CCWaveformControl_YT_Fr_Ng, kControlYtLive)
KX_BUILD(CCWaveformControl_YT_Play_Ng, kControlYtPlay)
KX_BUILD(CCWaveformControl_XY_Fr_Ng, kControlXyFr)
KX_BUILD(CCWaveformControl_XY_Rec_Ng, kControlXyRec)
KX_BUILD(CCWaveformControl_XY_Play_Ng, kControlXyPlay)
KX_BUILD(CCWaveformControl_FFT_Fr_Ng, kControlFftLive)
KX_BUILD(CCWaveformControl_FFT_Play_Ng, kControlFftPlay)
KX_BUILD(CMonitor_YT_Fr_Ng, kMonitorNg)
KX_BUILD(CMonitor_YT_Fr_G, kMonitorG)
KX_BUILD(CMonitorCHlist_Fr_Play_Ng, kChListNg)
KX_BUILD(CMonitorCHlist_Fr_Play_G, kChListG)
KX_BUILD(CMonitorBiglistUnique, kBigList)
KX_BUILD(CMonitorBiglistUnique2, kBigList2)
KX_BUILD(CTimeLine_Fr_Rec, kTimeLineLive)
KX_BUILD(CTimeLine_Play, kTimeLinePlay)
KX_BUILD(CStatusYT_XY, kStatusYtXy)
KX_BUILD(CStatusFFT, kStatusFft)
KX_BUILD(CStatusPlay, kStatusPlay)
KX_BUILD(CAlarmUnique, kAlarm)
#undef KX_BUILD
