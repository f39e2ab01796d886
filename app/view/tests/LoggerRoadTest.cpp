// A logger's road through the main window, natively against simulated loggers in memory: found as
// the search finds it, a button on the connection screen, a click connects it into a tab, the
// recording requests start and stop its whole group chain, a closed logger leaves no tab, and the
// next start finds the saved logger again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "core/util/FileIo.h"
#include "datafiles/DataFileEx.h"
#include "fileheader/FileHeaderEx.h"
#include "settings/SettingParam.h"

#include "app/startup/tests/RecordingRig.h"
#include "app/view/ViewCalcChannel.h"
#include "app/view/ViewLoggerRules.h"
#include "app/view/ViewXyVernier.h"
#include "app/view/tests/LiveLoggerRig.h"
#include "app/view/tests/ViewRig.h"
#include "app/view/tests/ViewTestAccess.h"
#include "auxdialogs/CalcChannel.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "menus/AbsContext.h"
#include "menus/ContextController.h"
#include "menus/ControlPanel.h"
#include "pages/DataPage.h"
#include "pages/DataPageMakers.h"
#include "pages/IfPage.h"
#include "pages/MainMenu.h"
#include "pages/MarkPage.h"
#include "pages/ScalingPage.h"
#include "pages/ids/DataPageIds.h"
#include "pages/ids/TrigPageIds.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/DeviceManager.h"
#include "tabs/model/TabEx.h"
#include "tests/common/WaitFor.h"
#include "uikit/ButtonEx.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kFirstAddress = 0x0A000010;

// A LAN logger in the slot as the UDP search leaves it: found and identified, not yet registered.
CMemoryLogger& PlaceFoundLogger(CViewRig& rig, int slot, uint32_t address) {
    CMemoryLogger& logger = rig.bus.AddTcp(address);
    logger.Logger()->SetArmOnReady(true);
    logger.Logger()->SetValue(":SYNC:MAS", "YES");
    PlaceSearchFound(*rig.View().GetMasterTable(), slot, address);
    return logger;
}

// Every file of a folder tree into another folder (existing files replaced).
void CopyTree(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (const auto& item : std::filesystem::recursive_directory_iterator(from)) {
        const std::filesystem::path target = to / std::filesystem::relative(item.path(), from);
        if (item.is_directory())
            std::filesystem::create_directories(target);
        else
            std::filesystem::copy_file(
                item.path(), target, std::filesystem::copy_options::overwrite_existing);
    }
}

bool AskedForData(CMemoryLogger& logger) {
    for (const std::string& line : logger.Script().Received())
        if (line == ":MEAS:OUTP:ACK?" || line == ":MEAS:OUTP:DATA?" || line == ":MEAS:OUTP:DATAN?")
            return true;
    return false;
}

// The logger's recordings go to the folder under the name.
void RecordInto(CViewRig& rig, int slot, const std::wstring& name) {
    stDeviceSetting* r = rig.View().GetSlaveTable(slot)->GetSettingParam()->GetRecord();
    r->pcSaveFolder = rig.folder.Path().wstring();
    r->pcAutoName = 2;
    r->pcFileName = name;
}

// The tab of the slot made the selected one (the control panel's buttons act on it).
void SelectTabOf(CTessaviewView& view, int slot) {
    CTabWindowCtrlEx& windows = *view.GetTabWindows();
    const int window = windows.FindWindowOfDevice(slot);
    windows.SetActiveWindow(window);
    windows.GetWindow(window)->SelectTab(windows.FindTabOfDevice(slot, window));
}

TEST(LoggerRoad, AFoundLoggerGetsItsButtonConnectsIntoATabAndIsSavedForTheNextStart) {
    std::wstring savedIdentity;
    UniqueTempFolder kept("kx-view-kept");  // the program's folders between the two starts
    {
        CViewRig rig;
        rig.Start();
        CTessaviewView& view = rig.View();
        CMasterTable& table = *view.GetMasterTable();
        CMemoryLogger& logger = PlaceFoundLogger(rig, 4, kFirstAddress);
        // Channels 1, 2 and 5 measure (the first read takes them from the logger), the rest are off.
        for (const char* channel : {"1", "2", "5"})
            logger.Logger()->SetValue(std::string(":AMP:CH") + channel + ":INP", "DC");

        // Registered: the button, its label and icon are shown; a saved entry names the slot.
        ASSERT_NE(rig.Dispatch(WM_APP_REGISTER_SLOT, 4, 0), -1);
        ASSERT_NE(view.ConnectButtons(), nullptr);
        EXPECT_EQ(view.ConnectButtons()->GetButtonState(4), 1);
        EXPECT_EQ(view.ConnectButtons()->GetButtonState(view::kLabelButtonBase + 4), 1);
        EXPECT_EQ(view.ConnectButtons()->GetButtonState(view::kIconButtonBase + 4), 1);
        EXPECT_EQ(table.GetSlotStatus(4), kStRegistered);
        EXPECT_EQ(view.ConnectButtons()->GetRecord(4)->helpTextId, 1670);  // idle: a click connects
        const int entry = view.GetTabDeviceManager()->FindDevice(4);
        ASSERT_GE(entry, 0);
        savedIdentity = view.GetTabDeviceManager()->GetDeviceEntry(entry).KeyCode;
        EXPECT_EQ(savedIdentity, table.GetSlot(4).identity);
        // The same logger opened in another slot is not registered twice.
        stLoggerDevice& twin = table.GetSlot(5);
        twin.IF = kIfLanSearch;
        twin.ST = kStRegistered;
        twin.request = table.GetSlot(4).request;
        twin.modelName = L"Kelmar";
        twin.channelCount = 20;
        EXPECT_EQ(rig.Dispatch(WM_APP_REGISTER_SLOT, 5, 0), -1);
        EXPECT_EQ(view.GetTabDeviceManager()->FindDevice(4), entry);
        table.GetSlot(5).IF = kIfFree;
        table.GetSlot(5).ST = kStFree;

        // The click connects: the first read, status 4, a live tab with the logger's channels, and
        // the free run asks for the first frame of data.
        const auto clicked = std::chrono::steady_clock::now();
        view.HandleConnectButton(nullptr, 4);
        ASSERT_TRUE(WaitFor(
            [&] {
                rig.Pump();
                return table.GetSlotStatus(4) == kStReady && AskedForData(logger);
            },
            60s));
        const auto toFirstFrame =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - clicked);
        RecordProperty("connect_to_first_frame_ms", static_cast<int>(toFirstFrame.count()));
        std::cout << "connect click to the first data request: " << toFirstFrame.count() << " ms\n";
        CTabEx* tab = view.FindTabOfSlot(4);
        ASSERT_NE(tab, nullptr);
        EXPECT_GE(tab->GetTabType(), 0);  // a live tab of the unit's kind
        EXPECT_LE(tab->GetTabType(), 3);
        EXPECT_GT(tab->GetChannelCount(), 0);
        EXPECT_EQ(view.CountOpenTabs(), 1);
        EXPECT_EQ(table.GetSlot(4).chainLink, view::kHubButton);  // a chain of its own
        EXPECT_EQ(view.FindChainHeadSlot(4), 4);

        // The start button records the logger's data into its file; the stop finishes the file,
        // which reads back through its own header as the logger sent it.
        RecordInto(rig, 4, L"ROAD.QZV");
        SelectTabOf(view, 4);
        ASSERT_EQ(view.Recording()->StartStopButton(), 1);
        CSlaveTable& window = *view.GetSlaveTable(4);
        ASSERT_TRUE(WaitFor([&] { return window.IsRecordingMode(); }, 60s));
        const std::wstring path = window.GetSettingParam()->GetRecord()->pcFileName;
        auto* ctrl = dynamic_cast<CTmpFileCtrlEx*>(window.GetTmpFileCtrl(0));
        ASSERT_NE(ctrl, nullptr);
        constexpr int kRecords = 200;
        logger.Logger()->QueueRecords(StreamRecords(*window.GetSettingParam(), 0, kRecords), kRecords);
        ASSERT_TRUE(WaitFor([&] { return ctrl->GetFileInfo(0)->GetRecordedCount() >= kRecords; }, 60s));
        ASSERT_EQ(view.Recording()->StartStopButton(), 1);
        ASSERT_TRUE(WaitFor(
            [&] {
                rig.Pump();
                return !window.IsRecordingMode() && !ctrl->IsWritingDataFile();
            },
            60s));
        // The file of the recording, read through its own header, holds every record as the logger
        // sent it: the header's record size is the one the data was written with.
        EXPECT_TRUE(ReadBackAsSent(path, kRecords));
        rig.Destroy();
        CopyTree(rig.folder.Path(), kept.Path());
    }
    // The next start: the saved logger is the tab manager's again; the automatic connection may
    // already have given it a slot (its own identity's).
    IniSettings none;
    none.write = false;
    CViewRig rig(none);
    CopyTree(kept.Path(), rig.folder.Path());
    rig.Start();
    CTabDeviceManager* manager = rig.View().GetTabDeviceManager();
    ASSERT_NE(manager, nullptr);
    const int entry = manager->FindDeviceByKey(savedIdentity);
    ASSERT_GE(entry, 0);
    const int slave = manager->GetDeviceEntry(entry).Slave;
    EXPECT_TRUE(slave == -1 || rig.View().GetMasterTable()->GetSlot(slave).identity == savedIdentity)
        << slave;
}

bool ChainRecords(CViewRig& rig, const std::vector<int>& slots, bool recording) {
    return WaitFor(
        [&] {
            rig.Pump();
            for (int slot : slots) {
                CSlaveTable* window = rig.View().GetSlaveTable(slot);
                if (window == nullptr || window->IsRecordingMode() != recording) return false;
            }
            return true;
        },
        60s);
}

TEST(LoggerRoad, ARecordingRequestOfAnyMemberStartsAndStopsTheWholeChain) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    const std::vector<int> chain = {3, 7, 12};
    for (int slot : chain) {
        PlaceFoundLogger(rig, slot, kFirstAddress + static_cast<uint32_t>(slot));
        ASSERT_TRUE(RegisterAndConnect(rig, slot)) << "slot " << slot;
    }
    // 7 hangs under 3, 12 under 7.
    ASSERT_EQ(view.SetSlotLink(7, 3), 1);
    ASSERT_EQ(view.SetSlotLink(12, 7), 1);
    EXPECT_EQ(view.FindChainHeadSlot(12), 3);
    EXPECT_EQ(view.FindLastLinkedSlot(3), 12);
    EXPECT_EQ(view.GetParentSlot(12), 7);
    EXPECT_EQ(view.GetParentSlot(3), -1);
    // A third member under 3 is refused: it becomes a head of its own.
    PlaceFoundLogger(rig, 20, kFirstAddress + 20);
    ASSERT_TRUE(RegisterAndConnect(rig, 20));
    EXPECT_EQ(view.SetSlotLink(20, 3), 0);
    EXPECT_EQ(view.GetMasterTable()->GetSlot(20).chainLink, -1);

    // The start button with the tail's tab selected starts the whole chain; the stop request of
    // one member (as its free-run thread sends it) stops the chain. The unit outside it stays.
    for (int slot : chain) RecordInto(rig, slot, L"GROUP" + std::to_wstring(slot) + L".QZV");
    SelectTabOf(view, 12);
    EXPECT_EQ(view.Recording()->StartStopButton(), 1);
    EXPECT_TRUE(ChainRecords(rig, chain, true));
    EXPECT_FALSE(view.GetSlaveTable(20)->IsRecordingMode());
    int32_t result = -1;
    rig.Dispatch(WM_APP_RECORDING, 0x10000 + 7, reinterpret_cast<intptr_t>(&result));
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(ChainRecords(rig, chain, false));

    // A slot outside the table (the timer asks with -1) starts nothing.
    result = -1;
    rig.Dispatch(WM_APP_RECORDING, 0xFFFF, reinterpret_cast<intptr_t>(&result));
    EXPECT_EQ(result, 0);

    // Unlinking 7: 12 becomes a head of its own, 3 is alone.
    EXPECT_EQ(view.UnlinkSlot(7), 1);
    EXPECT_EQ(view.FindChainHeadSlot(12), 12);
    EXPECT_EQ(view.FindLinkedSlot(3), -1);
    for (int slot : chain) view.GetSlaveTable(slot)->StopFreerunThread();
}

TEST(LoggerRoad, AGroupStopOfTriggerRepeatLoggersStopsEachMemberAndGivesBackItsRepeatTime) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    std::vector<CMemoryLogger*> loggers;
    for (int slot : {2, 6}) {
        loggers.push_back(&PlaceFoundLogger(rig, slot, kFirstAddress + static_cast<uint32_t>(slot)));
        ASSERT_TRUE(RegisterAndConnect(rig, slot)) << "slot " << slot;
    }
    ASSERT_EQ(view.SetSlotLink(6, 2), 1);
    // Both record into their internal memory with trigger repeat, with the repeat time their
    // recording's start kept, and both measure.
    size_t before[2];
    for (int k = 0; k < 2; ++k) {
        stDeviceSetting* r = view.GetSlaveTable(k == 0 ? 2 : 6)->GetSettingParam()->GetRecord();
        r->captureDrive = 2;
        r->trigRepeat = 2;
        r->trigRepeatTime = 600 + k;
        loggers[static_cast<size_t>(k)]->Logger()->Answer(":MEAS:START");
        ASSERT_TRUE(loggers[static_cast<size_t>(k)]->Logger()->IsMeasuring());
        before[k] = loggers[static_cast<size_t>(k)]->Script().Received().size();
    }
    EXPECT_EQ(view.StopGroupRecording(2), -1);
    for (int k = 0; k < 2; ++k) {
        CMemoryLogger& logger = *loggers[static_cast<size_t>(k)];
        EXPECT_FALSE(logger.Logger()->IsMeasuring()) << k;
        const std::vector<std::string> lines = logger.Script().Received();
        bool stopped = false, repeat = false;
        for (size_t i = before[k]; i < lines.size(); ++i) {
            stopped |= lines[i] == ":MEAS:STOP";
            repeat |= lines[i].rfind(":TRIG:REP", 0) == 0 &&
                      lines[i].find(std::to_string(600 + k) + "S") != std::string::npos;
        }
        EXPECT_TRUE(stopped) << k;
        EXPECT_TRUE(repeat) << k;
    }
    // A member without a kept repeat time is left as it is.
    view.GetSlaveTable(6)->GetSettingParam()->GetRecord()->trigRepeatTime = -1;
    loggers[1]->Logger()->Answer(":MEAS:START");
    EXPECT_EQ(view.StopGroupRecording(2), -1);
    EXPECT_TRUE(loggers[1]->Logger()->IsMeasuring());
    for (int slot : {2, 6}) view.GetSlaveTable(slot)->StopFreerunThread();
}

TEST(LoggerRoad, AClosedLoggerLosesItsTabAndMessagesNamingNoSlotChangeNothing) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    PlaceFoundLogger(rig, 9, kFirstAddress + 9);
    ASSERT_TRUE(RegisterAndConnect(rig, 9));
    ASSERT_NE(view.FindTabOfSlot(9), nullptr);
    // Slots outside the table from a message: refused, nothing indexed.
    for (const uintptr_t slot : {uintptr_t{50}, uintptr_t{0xFFFFFFFF}, static_cast<uintptr_t>(-1)}) {
        EXPECT_EQ(rig.Dispatch(WM_APP_REGISTER_SLOT, slot, 0), -1);
        EXPECT_EQ(rig.Dispatch(WM_APP_SLOT_CLOSED, slot, 0), -1);
        EXPECT_EQ(rig.Dispatch(WM_APP_SLOT_STATUS, slot, kStReady), 0);
        EXPECT_EQ(rig.Dispatch(WM_APP_READ_PERCENT, slot, 40), 0);
    }
    // The disconnect click on its tab's logger: the slot closes and its tab goes with it.
    CButtonEx* child = view.ConnectButtons()->GetChildSet(9);
    if (child != nullptr)
        view.HandleConnectButton(child, 1);
    else
        view.DeleteTabEntry(view.GetTabWindows()->FindWindowOfDevice(9),
                            view.GetTabWindows()->FindTabOfDevice(9, 0));
    ASSERT_TRUE(WaitFor(
        [&] {
            rig.Pump();
            return view.GetMasterTable()->GetSlotStatus(9) == kStFree;
        },
        60s));
    EXPECT_EQ(view.FindTabOfSlot(9), nullptr);
    EXPECT_EQ(view.CountOpenTabs(), 0);
    EXPECT_EQ(view.FindChainHeadSlot(9), -1);
}

// The control panel's menus read the selected tab: its wave type picks the Setting menu, an entry of
// it reaches its page by name, and the panel's Start button records the tab's logger and stops it.
std::vector<std::string> RoadChildNames(const std::unique_ptr<AbsContext>& root) {
    std::vector<std::string> names;
    if (!root) return names;
    root->BuildChildren();
    root->DropHiddenChildren();
    for (const auto& child : root->Children()) names.emplace_back(child->ClassName());
    return names;
}

bool RoadHas(const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(LoggerRoad, TheSettingMenuFollowsTheSelectedTabAndThePanelStartRecordsItsLogger) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    IMenuHost& host = view.Ports().MenuHost();
    // No tab yet: no wave type, and the measurement screen has no Setting menu.
    ViewTestAccess::DisplayMode(view) = 3;
    EXPECT_EQ(host.GetMenuFacts().waveType, 0);
    EXPECT_EQ(CreateContextMenuRoot(1, 2), nullptr);

    PlaceFoundLogger(rig, 6, kFirstAddress + 6);
    ViewTestAccess::DisplayMode(view) = 2;
    ASSERT_TRUE(RegisterAndConnect(rig, 6));
    SelectTabOf(view, 6);
    ViewTestAccess::DisplayMode(view) = 3;
    MenuFacts facts = host.GetMenuFacts();
    EXPECT_EQ(facts.waveType, kWaveYt);
    EXPECT_EQ(facts.slot, 6);
    EXPECT_EQ(facts.runMode, kRunFreeRun);
    EXPECT_GE(facts.tabType, 0);
    EXPECT_EQ(host.GetSelectedSlot(), 6);

    std::unique_ptr<AbsContext> setting = CreateContextMenuRoot(1, 2);
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(std::string(setting->ClassName()), "CControlPanelSettting_YT_Fr_Ng");
    std::vector<std::string> names = RoadChildNames(setting);
    EXPECT_TRUE(RoadHas(names, "CAmpSetting"));
    EXPECT_TRUE(RoadHas(names, "CExcelSetting"));
    EXPECT_FALSE(RoadHas(names, "CFFTSetting"));
    // An entry reaches its page through the view: the program's dialog of its name.
    for (const auto& child : setting->Children())
        if (std::string(child->ClassName()) == "CExcelSetting") child->Execute();
    EXPECT_TRUE(rig.trace.Has("RunNamedDialog Excel settings 7"));
    EXPECT_EQ(view.ModalState(), 0);

    // The same tab as an FFT screen: the FFT Setting menu.
    CTabEx* tab = view.FindTabOfSlot(6);
    ASSERT_NE(tab, nullptr);
    tab->SetWaveKind(kWaveFft);
    EXPECT_EQ(host.GetMenuFacts().waveType, kWaveFft);
    names = RoadChildNames(CreateContextMenuRoot(1, 2));
    EXPECT_TRUE(RoadHas(names, "CFFTSetting"));
    tab->SetWaveKind(kWaveYt);

    // The measurement page's Start button (7) records the selected logger; a second click stops.
    RecordInto(rig, 6, L"PANEL.QZV");
    CControlPanelNew& panel = CControlPanelNew::Instance();
    panel.SelectPage(panel.FindPage(1));
    panel.CurrentPage().ClickButton(7);
    CSlaveTable& window = *view.GetSlaveTable(6);
    ASSERT_TRUE(WaitFor(
        [&] {
            rig.Pump();
            return window.IsRecordingMode();
        },
        60s));
    EXPECT_NE(host.GetMenuFacts().runMode, kRunFreeRun);
    panel.CurrentPage().ClickButton(7);
    EXPECT_TRUE(WaitFor(
        [&] {
            rig.Pump();
            return !window.IsRecordingMode();
        },
        60s));
    window.StopFreerunThread();
    // Under the logger's remote lockout the panel offers only the screen change (the free run
    // stopped first: its thread moves the state word).
    stFreerunControl* control = view.GetSlaveTable(6)->GetFreerunControl();
    ASSERT_NE(control, nullptr);
    const int phase = control->phase.load();
    control->SetPhase(11);
    EXPECT_EQ(host.GetMenuFacts().remoteLocked, 1);
    EXPECT_EQ(CreateContextMenuRoot(1, 2), nullptr);
    EXPECT_NE(CreateContextMenuRoot(1, 1), nullptr);
    control->SetPhase(phase);
    EXPECT_EQ(host.GetMenuFacts().remoteLocked, 0);
}

// The calculated-channel dialog's road through the view: a measured channel gets a new definition
// appended to its logger's list, the same channel then edits it in place, Delete leaves it disabled
// at its index, and an OK after the logger went writes nothing.
TEST(LoggerRoad, ACalculatedChannelIsAppendedEditedInPlaceAndKeptWhenDeleted) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    EXPECT_FALSE(PrepareCalcChannelEdit(view, -1).has_value());  // no tab
    PlaceFoundLogger(rig, 7, kFirstAddress + 7);
    ASSERT_TRUE(RegisterAndConnect(rig, 7));
    SelectTabOf(view, 7);
    EXPECT_FALSE(PrepareCalcChannelEdit(view, 1000).has_value());

    std::optional<CalcChannelEditPlan> plan = PrepareCalcChannelEdit(view, -1);
    ASSERT_TRUE(plan.has_value());
    EXPECT_TRUE(plan->isNew);
    EXPECT_EQ(plan->slot, 7);
    EXPECT_FALSE(plan->tabChannels.empty());
    CSettingParam* settings = view.GetSettingParamOfSlot(7);
    ASSERT_NE(settings, nullptr);
    const size_t before = settings->calcChannels.size();

    // What the dialog's OK leaves: channel A scaled by 2, plus 0.5.
    CCalcChannelEdit edit(plan->definition, plan->settings, plan->tabChannels, plan->channel, -1);
    CalcEditTexts texts = edit.Initialise();
    texts.coefficientA = L"2.000";
    texts.constant = L"0.500";
    CalcEditErrors errors;
    ASSERT_TRUE(edit.OnOK(texts, errors, 0x0000FF));
    ASSERT_TRUE(ApplyCalcChannelEdit(view, *plan, edit.Definition()));
    ASSERT_EQ(settings->calcChannels.size(), before + 1);
    const CTabChannel* channel = view.GetTab(-1, -1)->GetChannel(plan->channel);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->calcIndex, static_cast<int>(before));
    EXPECT_EQ(settings->calcChannels[before], edit.Definition());
    EXPECT_FALSE(channel->texts[1].empty());
    // The look-ups by index and logger; the label is built again when it was cleared.
    EXPECT_EQ(GetCalcChannelForDevice(view, static_cast<int>(before), 7), edit.Definition());
    EXPECT_EQ(GetCalcChannelForDevice(view, -1, 7), SharedEmptyCalcChannel());
    EXPECT_EQ(GetCalcChannelForDevice(view, static_cast<int>(before), 9),
              SharedEmptyCalcChannel());  // no logger
    EXPECT_EQ(IsCalcChannelEnabled(view, static_cast<int>(before), 7), 1);
    EXPECT_EQ(IsCalcChannelEnabled(view, -1, 7), 0);
    EXPECT_EQ(IsCalcChannelEnabled(view, 5, -1), 1);
    CTabEx& tab = *view.GetTab(-1, -1);
    const std::wstring label = channel->texts[1];
    tab.GetChannel(plan->channel)->texts[1].clear();
    EXPECT_EQ(GetCalcChannelLabel(view, tab, plan->channel), label);
    EXPECT_EQ(label, BuildCalcLabel(edit.Definition(), *settings));

    // Opened again: the existing definition, edited in place; Delete keeps its index.
    plan = PrepareCalcChannelEdit(view, -1);
    ASSERT_TRUE(plan.has_value());
    EXPECT_FALSE(plan->isNew);
    EXPECT_EQ(plan->definition, settings->calcChannels[before]);
    CCalcChannelEdit again(plan->definition, plan->settings, plan->tabChannels, plan->channel, -1);
    again.Initialise();
    again.OnDelete();
    ASSERT_TRUE(ApplyCalcChannelEdit(view, *plan, again.Definition()));
    EXPECT_EQ(settings->calcChannels.size(), before + 1);
    EXPECT_EQ(settings->calcChannels[before].enabled, 0);
    EXPECT_EQ(view.GetTab(-1, -1)->GetChannel(plan->channel)->calcIndex, static_cast<int>(before));

    // The logger's settings were replaced (it went, or was read again) while a dialog was open:
    // that dialog's OK writes nothing.
    plan = PrepareCalcChannelEdit(view, -1);
    ASSERT_TRUE(plan.has_value());
    CalcChannelEditPlan stale = *plan;
    stale.settings = nullptr;
    EXPECT_FALSE(ApplyCalcChannelEdit(view, stale, edit.Definition()));
    stale = *plan;
    stale.slot = 8;
    EXPECT_FALSE(ApplyCalcChannelEdit(view, stale, edit.Definition()));
    EXPECT_EQ(settings->calcChannels[before].enabled, 0);
}

// The X-Y vernier page's road through the view: the pen's X and Y channels are the current tab
// channel and the next one; a vernier within 100..5000 goes into the channel's settings, others
// change nothing.
TEST(LoggerRoad, TheVernierOfThePenGoesIntoItsChannelsSettingsWithinItsRange) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    EXPECT_FALSE(PrepareVernier(view).has_value());
    PlaceFoundLogger(rig, 5, kFirstAddress + 5);
    ASSERT_TRUE(RegisterAndConnect(rig, 5));
    SelectTabOf(view, 5);
    CTabEx* tab = view.GetTab(-1, -1);
    ASSERT_NE(tab, nullptr);
    ASSERT_GE(tab->GetChannelCount(), 2);
    tab->SetCurrentChannel(0, 0);
    const std::optional<VernierPlan> plan = PrepareVernier(view);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->slot[0], 5);
    EXPECT_EQ(plan->axis[0].vernier, 1000);
    EXPECT_NE(plan->position[0], plan->position[1]);
    CSettingParam* settings = view.GetSettingParamOfSlot(5);
    ASSERT_NE(settings, nullptr);
    struct Case {
        int axis;
        int32_t vernier;
        bool taken;
    };
    for (const Case& c : {Case{0, 1500, true},
                          Case{1, 100, true},
                          Case{1, 5000, true},
                          Case{0, 99, false},
                          Case{1, 5001, false},
                          Case{0, -1, false},
                          Case{2, 1000, false}}) {
        const int axis = c.axis < 2 ? c.axis : 0;
        const uint32_t before = XyChannelSetting(*settings, plan->position[axis])->vernier.Get();
        EXPECT_EQ(ApplyVernier(view, *plan, c.axis, c.vernier), c.taken) << c.axis << " " << c.vernier;
        EXPECT_EQ(XyChannelSetting(*settings, plan->position[axis])->vernier.Get(),
                  c.taken ? static_cast<uint32_t>(c.vernier) : before);
    }
    RefreshAfterVernier(view);
}

bool LoggerReceived(CMemoryLogger& logger, const std::string& command) {
    for (const std::string& line : logger.Script().Received())
        if (line == command) return true;
    return false;
}

// The menus' logger commands and queries through the view reach the selected logger (an empty slot
// gets nothing and answers 0): the alarm cancel, the remote lockout release, the scale texts of the
// X-Y range panel, the counters, and the display's move to a sample.
TEST(LoggerRoad, TheMenusCommandsReachTheSelectedLoggerAndAnEmptySlotGetsNothing) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    IMenuHost& host = view.Ports().MenuHost();
    CMemoryLogger& logger = PlaceFoundLogger(rig, 3, kFirstAddress + 3);
    ASSERT_TRUE(RegisterAndConnect(rig, 3));
    SelectTabOf(view, 3);

    EXPECT_EQ(host.CancelAlarm(12), 0);
    EXPECT_EQ(host.CancelRemoteLockout(12), 0);
    EXPECT_EQ(host.ClearReconnectCount(3), 0);  // a window without a tab
    EXPECT_EQ(host.MoveToTrigger(0, -5, -1), 0);
    host.CancelAlarm(3);
    EXPECT_TRUE(WaitFor([&] { return LoggerReceived(logger, ":ALARM:CAN"); }, 30s));
    EXPECT_EQ(host.CancelRemoteLockout(3), 0);  // not locked
    EXPECT_EQ(host.ClearReconnectCount(-1), 1);
    // The cursor pair's link word of the selected tab, as the cursor entry reads it back.
    EXPECT_EQ(host.SyncCursors(1), 1);
    EXPECT_EQ(host.GetWaveFacts(-1).cursorSync, 1);
    EXPECT_EQ(host.SyncCursors(0), 1);
    EXPECT_EQ(host.GetWaveFacts(-1).cursorSync, 0);
    EXPECT_EQ(host.RedrawTabCursors(), 1);
    // The channel list's lines of the selected logger, as the lines entries read them back.
    EXPECT_EQ(host.SetListLines(10), 1);
    EXPECT_EQ(host.GetWaveFacts(-1).listLines, 10);
    EXPECT_EQ(host.SetListLines(5), 1);
    EXPECT_EQ(host.GetWaveFacts(-1).listLines, 5);

    // The current channel's value per division and scale value, "<value> <unit>".
    const CTabChannel* channel = view.GetTab(-1, -1)->GetChannel(view.GetTab(-1, -1)->GetCurrentChannel());
    ASSERT_NE(channel, nullptr);
    EXPECT_FALSE(host.FormatDivisionValue(channel->channelNumber, 1).empty());
    EXPECT_FALSE(host.FormatScaleValue(channel->channelNumber, 1).empty());

    // Under the remote lockout (state word 11, the logger reporting it) the release sends the
    // cancel and asks the free run to end the lockout (12). The free run is stopped first: its
    // thread moves the state word.
    CSlaveTable& window = *view.GetSlaveTable(3);
    window.StopFreerunThread();
    stFreerunControl* control = window.GetFreerunControl();
    ASSERT_NE(control, nullptr);
    control->SetPhase(11);
    logger.Logger()->SetConditionBits(0x80);
    EXPECT_EQ(host.CancelRemoteLockout(3), 1);
    EXPECT_TRUE(WaitFor([&] { return LoggerReceived(logger, ":STAT:RLOCK:CAN"); }, 30s));
    EXPECT_EQ(control->phase.load(), 12);
    EXPECT_EQ(host.CancelRemoteLockout(3), 0);  // asked already
}

// Pages run over memory controls of their templates; the action of a template runs after its
// initialisation.
class CLoggerRoadPageRunner : public IPageRunner {
public:
    int RunModal(CDlgCommonMenu& page) override {
        CMemoryDialogControls controls;
        if (page.Template()) AddTemplateControls(controls, *page.Template());
        controls.AddControl(0, ControlKind::Static);
        page.SetControls(&controls);
        const int initialised = page.OnInitDialog();
        ran.push_back(page.TemplateId());
        const auto action = actions.find(page.TemplateId());
        if (initialised && action != actions.end()) action->second(page);
        if (page.EndResult() == 0) page.OnOK();
        page.OnDestroy();
        page.SetControls(nullptr);
        return page.EndResult();
    }
    void CreateChild(CDlgCommonMenu&, CDlgCommonMenu&) override {}
    void DestroyChild(CDlgCommonMenu&) override {}
    std::map<int, std::function<void(CDlgCommonMenu&)>> actions;
    std::vector<int> ran;
};

// The menu's "Data" entry opens the data page of the selected logger; a new sampling reaches the
// logger, and the logger's wave-screen and time-line controllers show it at the view's divisions.
TEST(LoggerRoad, ASamplingChangeOnTheDataPageReachesTheLoggerAndTheViewsTimeAxes) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    CMemoryLogger& logger = PlaceFoundLogger(rig, 2, kFirstAddress + 7);
    logger.Logger()->SetValue(":DATA:SAMP", "100MS");
    ASSERT_TRUE(RegisterAndConnect(rig, 2));
    SelectTabOf(view, 2);
    CSlaveTable& window = *view.GetSlaveTable(2);
    auto* wave = dynamic_cast<CTmpFileCtrlEx*>(window.GetTmpFileCtrl(0));
    auto* line = dynamic_cast<CTmpFileCtrlEx*>(window.GetTmpFileCtrl(1));
    ASSERT_NE(wave, nullptr);
    ASSERT_NE(line, nullptr);
    const stTimeBase before = wave->GetDisplayTimeBase();

    CLoggerRoadPageRunner runner;
    SetPageRunner(&runner);
    InstallDataPageMakers();
    bool chosen = false;
    runner.actions[IDD_DATA_MENU] = [&](CDlgCommonMenu& page) {
        IDialogControls& c = page.Controls();
        const std::wstring tenMs = page.GetRowText(SamplingIntervalTable[15]);
        for (int i = 0; i < c.GetComboCount(IDC_DATA_SAMPLING); ++i)
            if (c.GetComboItemText(IDC_DATA_SAMPLING, i) == tenMs)
                chosen = c.SetComboSelection(IDC_DATA_SAMPLING, i);
        page.OnCommand(IDC_DATA_SAMPLING);
    };
    view.OpenMainMenuPage(2, 0, 0);
    // The menu's Mark, Interface and Device information entries open their pages as well.
    for (int screen : {5, 10, 11}) view.OpenMainMenuPage(screen, 0, 0);
    SetPageRunner(nullptr);
    for (int code : {2, 10, 12, 13}) SetPageMaker(code, nullptr);
    EXPECT_EQ(runner.ran, (std::vector<int>{IDD_DATA_MENU, IDD_MARK_MENU, IDD_IF_MENU, IDD_INFO_MENU}));
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(rig.platform->Boxes().empty());
    EXPECT_EQ(logger.Logger()->Value(":DATA:SAMP"), "10MS");
    const stDeviceSetting* r = window.GetSettingParam()->GetRecord();
    EXPECT_EQ(r->samplingIndex, 15);
    // Both axes show the new interval: a division of the wave screen and of the time line holds
    // as many 10 ms samples as its time takes (it did not before).
    for (CTmpFileCtrlEx* ctrl : {wave, line}) {
        const stTimeBase& tb = ctrl->GetDisplayTimeBase();
        EXPECT_GT(tb.samplesPerDivision, 0);
        EXPECT_EQ(tb.samplesPerDivision * 10000, tb.timePerDivision);
    }
    EXPECT_NE(before.samplesPerDivision * 10000, before.timePerDivision);
}

// The interface page from the menu: a LAN logger given a new fixed address restarts its network
// and the program reaches it there; nothing else of the logger's settings changes.
TEST(LoggerRoad, ANetworkRestartAtANewAddressReconnectsTheLogger) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    const uint32_t first = kFirstAddress + 9;
    CMemoryLogger& logger = PlaceFoundLogger(rig, 3, first);
    logger.Logger()->SetValue(":IF:IP", "10,0,0,25");
    ASSERT_TRUE(RegisterAndConnect(rig, 3));
    SelectTabOf(view, 3);
    CSimLogger& sim = *logger.Logger();
    const std::string samp = sim.Value(":DATA:SAMP");
    const std::string id = sim.Value(":IF:ID");
    const std::string range = sim.Value(":AMP:CH1:RANG");
    const int connections = logger.Pipe().Connections();
    // From its restart on the logger answers at 127.0.0.66 only.
    constexpr uint32_t kNew = 0x7F000042;
    rig.bus.m_tcp[kNew] = std::move(rig.bus.m_tcp[first]);
    rig.bus.m_tcp.erase(first);

    CLoggerRoadPageRunner runner;
    SetPageRunner(&runner);
    InstallDataPageMakers();
    runner.actions[IDD_IF_MENU] = [&](CDlgCommonMenu& page) {
        IDialogControls& c = page.Controls();
        c.SetChecked(IDC_IF_DHCP_ON, false);
        c.SetChecked(IDC_IF_DHCP_OFF, true);
        c.SetText(IDC_IF_IP, L"127.0.0.66");
        page.OnCommand(IDC_IF_RESTART);
    };
    view.OpenMainMenuPage(10, 0, 0);
    SetPageRunner(nullptr);
    for (int code : {2, 10, 12, 13}) SetPageMaker(code, nullptr);
    EXPECT_EQ(runner.ran, (std::vector<int>{IDD_IF_MENU}));
    EXPECT_EQ(sim.Value(":IF:IP"), "127,0,0,66");
    const stLoggerDevice& slot = view.GetMasterTable()->GetSlot(3);
    EXPECT_EQ(static_cast<uint32_t>(slot.request.address), kNew);
    EXPECT_GT(logger.Pipe().Connections(), connections);
    // The addresses were read back over the new link.
    EXPECT_EQ(view.GetSlaveTable(3)->GetSettingParam()->GetRecord()->connection.ipAddress, kNew);
    EXPECT_EQ(sim.Value(":DATA:SAMP"), samp);
    EXPECT_EQ(sim.Value(":IF:ID"), id);
    EXPECT_EQ(sim.Value(":AMP:CH1:RANG"), range);
}

// The span page's Set through the view: the selected tab of the active window shows its spans as
// set; the drive browser of the data pages needs the program's windows (natively: cancelled, the
// path untouched).
TEST(LoggerRoad, TheSpanPagesExactSpanReachesTheSelectedTab) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    PlaceFoundLogger(rig, 4, kFirstAddress + 11);
    ASSERT_TRUE(RegisterAndConnect(rig, 4));
    SelectTabOf(view, 4);
    CTabEx* tab = view.GetTab(-1, -1);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->roundingOff, 0);
    IPageHost& pages = view.Ports().PageHost();
    pages.SetSelectedTabExactSpan();
    EXPECT_EQ(tab->roundingOff, 1);
    std::wstring path = L"\\MEM\\";
    EXPECT_EQ(pages.ChooseLoggerDestination(4, path, 1, 1), 0);
    EXPECT_EQ(path, L"\\MEM\\");
    EXPECT_EQ(pages.ChooseLoggerDestination(20, path, 1, 1), 0);  // an empty slot
}

// The scaling page's Get on a connected logger's temperature channel: the newest sample its
// display controller stored goes into the input field; a burnout sample is reported and leaves
// the field alone.
TEST(LoggerRoad, TheScalingPagesGetTakesTheNewestTemperatureSample) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    view.RebuildScreen(0, 1016, 800, -1);
    CMemoryLogger& logger = rig.bus.AddTcp(kFirstAddress + 13);
    logger.Logger()->SetValue(":AMP:CH1:INP", "TEMP");
    PlaceSearchFound(*view.GetMasterTable(), 6, kFirstAddress + 13);
    ASSERT_TRUE(RegisterAndConnect(rig, 6));
    SelectTabOf(view, 6);
    CSlaveTable& window = *view.GetSlaveTable(6);
    CSettingParam& live = *window.GetSettingParam();
    ASSERT_EQ(live.GetInputType(0), 9);
    ITmpFileCtrl* ctrl = window.GetTmpFileCtrl(0);
    ASSERT_NE(ctrl, nullptr);
    const int column = live.FindDataOrderItem(kDataAnalog, 0);
    ASSERT_GE(column, 0);
    auto newest = [&](int32_t& value) {
        std::vector<uint8_t> record;
        if (!ctrl->LastWrittenRecord(record) || record.size() < (static_cast<size_t>(column) + 1) * 4)
            return false;
        std::memcpy(&value, record.data() + static_cast<size_t>(column) * 4, 4);
        return true;
    };
    view.SetDisplayMode(3, 0);
    // Records until the display controller holds one (the free run may clear the stream first).
    int64_t sent = 0;
    int32_t value = -1;
    ASSERT_TRUE(WaitFor(
        [&] {
            rig.Pump();
            if (newest(value)) return true;
            logger.Logger()->QueueRecords(StreamRecords(live, sent, 10), 10);
            sent += 10;
            return false;
        },
        60s));
    // Nothing more is queued: the newest sample stays.
    ASSERT_TRUE(WaitFor(
        [&] {
            rig.Pump();
            int32_t now = -1;
            return newest(now) && now == static_cast<int32_t>((sent - 1) % 20000);
        },
        60s));
    newest(value);

    CMemoryDialogControls controls;
    auto page =
        CreateScalingMenu(0, stChannelPos{0, 0, 0}, 1, &view.Ports().PageHost(), &controls, view.Hub());
    ASSERT_NE(page, nullptr);
    AddTemplateControls(controls, *page->Template());
    controls.AddControl(0, ControlKind::Static);
    ASSERT_EQ(page->OnInitDialog(), 1);
    EXPECT_TRUE(controls.IsShown(IDC_SCAL_GET));
    page->OnCommand(IDC_SCAL_GET);
    stValue format(&live);
    std::wstring expected;
    format.FormatChannelValue(0, value, expected, 0, 0);
    EXPECT_EQ(controls.GetText(IDC_SCAL_INPUT_UPPER), expected);
    EXPECT_EQ(page->m_current.inputHigh, value);

    // A burnout sample (32765) in channel 1 of the next record.
    std::string burnout = StreamRecords(live, sent, 1);
    int offset = 0;
    for (int i = 0; i < live.GetRecord()->dataOrderEnd; ++i) {
        const stDataColumn& c = live.GetRecord()->dataOrder[static_cast<size_t>(i)];
        if (c.kind == kDataAnalog && c.number == 0) {
            for (int b = 0; b < c.width; ++b)
                burnout[static_cast<size_t>(offset + b)] =
                    static_cast<char>((32765u >> (8 * (c.width - 1 - b))) & 0xFF);
            break;
        }
        offset += c.width;
    }
    logger.Logger()->QueueRecords(burnout, 1);
    ASSERT_TRUE(WaitFor(
        [&] {
            rig.Pump();
            return newest(value) && value == 32765;
        },
        60s));
    const size_t boxes = rig.platform->Boxes().size();
    controls.SetText(IDC_SCAL_INPUT_UPPER, L"1");
    page->OnCommand(IDC_SCAL_GET);
    EXPECT_EQ(rig.platform->Boxes().size(), boxes + 1);
    EXPECT_EQ(controls.GetText(IDC_SCAL_INPUT_UPPER), L"1");
    page->OnDestroy();
}

// The waveform menu's comment entry opens the mark page in mark mode: its Set buttons are usable,
// a row's Set writes that row's text and puts a mark with it; the selector is off.
TEST(LoggerRoad, TheCommentEntryPutsAMarkWithARowsText) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    CMemoryLogger& logger = PlaceFoundLogger(rig, 7, kFirstAddress + 15);
    ASSERT_TRUE(RegisterAndConnect(rig, 7));
    SelectTabOf(view, 7);
    CLoggerRoadPageRunner runner;
    SetPageRunner(&runner);
    bool setUsable = false, selectorOff = false;
    runner.actions[IDD_MARK_MENU] = [&](CDlgCommonMenu& page) {
        IDialogControls& c = page.Controls();
        setUsable = c.IsEnabled(IDC_MARK_SET_2);
        selectorOff = !c.IsEnabled(kPageSelectorId);
        c.SetText(IDC_MARK_TEXT_2, L"VALVE OPEN");
        page.OnCommand(IDC_MARK_SET_2);
    };
    logger.Script().ClearReceived();
    EXPECT_GT(view.Ports().MenuHost().OpenMarkPage(), -1);
    SetPageRunner(nullptr);
    EXPECT_EQ(runner.ran, (std::vector<int>{IDD_MARK_MENU}));
    EXPECT_TRUE(setUsable);
    EXPECT_TRUE(selectorOff);
    EXPECT_EQ(logger.Logger()->Value(":MARK:SET2:MESS"), "\"VALVE OPEN\"");
    const std::vector<std::string> lines = logger.Script().Received();
    EXPECT_TRUE(std::any_of(
        lines.begin(), lines.end(), [](const std::string& l) { return l.rfind(":MARK:SET2:EXEC", 0) == 0; }));
    EXPECT_TRUE(rig.platform->Boxes().empty());
}

}  // namespace
}  // namespace kx::test
