// A logger's calculated channels in a tab of their own, natively against a simulated logger: the
// list the dialog made, assigned with the logger's tab, becomes a group tab with one channel per
// enabled definition (its own slot, a group member of the logger), whose list entries show the
// values computed from the logger's records; a logger connected by hand gets its saved list back
// the same way, from its condition file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/startup/tests/RecordingRig.h"
#include "app/view/ViewCalcChannel.h"
#include "app/view/ViewDrawers.h"
#include "app/view/tests/LiveLoggerRig.h"
#include "app/view/tests/ViewRig.h"
#include "auxdialogs/CalcChannel.h"
#include "auxdialogs/CalcChannelEdit.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "core/hub/DataEx.h"
#include "core/hub/SettingsFileFormat.h"
#include "fileheader/FileHeaderEx.h"
#include "fileheader/SettingsFiles.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "settings/SettingsEnvironment.h"
#include "tabs/TabParts.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/DeviceManager.h"
#include "tabs/model/TabEx.h"
#include "tests/common/WaitFor.h"
#include "uikit/Graphics.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"
#include "vocabulary/Codes.h"
#include "waveform/fft/FftEx.h"
#include "waveform/fft/FftTables.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

// A connected LAN logger in a slot streaming from memory, its tab in window 0.
struct CalcTabRig : LiveLoggerRig<3> {
    // Registered once (again after registered is cleared), connected, until the slot has its tab.
    bool Connect() {
        if (!registered && !Register()) return false;
        registered = true;
        return PressConnect(true);
    }
    // The tabs of the four windows that show calculated channels of the slot.
    std::vector<CTabEx*> CalcTabs() {
        std::vector<CTabEx*> found;
        for (int w = 0; w < 4; ++w)
            for (int t = 0; t < rig.View().GetTabCount(w); ++t)
                if (CTabEx* tab = rig.View().GetTab(w, t); tab && IsGroupTabType(tab->GetTabType()) &&
                                                           tab->GetChannelCount() > 0 &&
                                                           tab->GetChannel(0)->calcIndex >= 0)
                    found.push_back(tab);
        return found;
    }

    bool registered = false;
};

// What the dialog's OK leaves for the logger tab's current channel: coefficient and constant typed,
// the span's decimal index 0 (four decimals).
stCalcChannel DialogDefinition(CTessaviewView& view, const wchar_t* coefficient, const wchar_t* constant) {
    std::optional<CalcChannelEditPlan> plan = PrepareCalcChannelEdit(view, -1);
    if (!plan) return {};
    CCalcChannelEdit edit(SharedEmptyCalcChannel(), plan->settings, plan->tabChannels, plan->channel, -1);
    CalcEditTexts texts = edit.Initialise();
    texts.coefficientA = coefficient;
    texts.constant = constant;
    edit.SetDecimals(0, texts);
    CalcEditErrors errors;
    if (!edit.OnOK(texts, errors, 0x00FF00)) return {};
    return edit.Definition();
}

double Number(const std::wstring& text) {
    return std::wcstod(text.c_str(), nullptr);
}

TEST(CalcChannelTab, AnAssignedListShowsItsEnabledChannelsInATabOfTheirOwnComputedFromTheLoggersRecords) {
    CalcTabRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    view.SetDisplayMode(3, 0);
    CSettingParam& settings = *view.GetSettingParamOfSlot(CalcTabRig::kSlot);
    CTabEx* own = view.FindTabOfSlot(CalcTabRig::kSlot);
    ASSERT_NE(own, nullptr);
    const int tabsBefore = view.CountOpenTabs();

    const stCalcChannel once = DialogDefinition(view, L"1.000", L"0.000");
    const stCalcChannel twice = DialogDefinition(view, L"2.000", L"0.000");
    const stCalcChannel offset = DialogDefinition(view, L"0.000", L"1.250");
    ASSERT_EQ(once.enabled, 1);
    stCalcChannel deleted = once;
    deleted.enabled = 0;
    deleted.operands.clear();

    // Nothing to show: no logger, a logger without definitions or with disabled ones only.
    EXPECT_EQ(ApplyCalcChannelsToWindow(view, own, -1), 0);
    EXPECT_EQ(ApplyCalcChannelsToWindow(view, own, 9), 0);
    EXPECT_EQ(AssignCalcChannelList(view, settings.calcChannels, {}, own, CalcTabRig::kSlot), 1);
    EXPECT_EQ(AssignCalcChannelList(view, settings.calcChannels, {deleted}, own, CalcTabRig::kSlot), 0);
    EXPECT_EQ(settings.calcChannels.size(), 1u);
    EXPECT_EQ(AssignCalcChannelList(view, settings.calcChannels, {once}, nullptr, CalcTabRig::kSlot), 1);
    EXPECT_EQ(view.CountOpenTabs(), tabsBefore);

    // The list replaced; the enabled definitions become channels of a new tab in the logger's window.
    const std::vector<stCalcChannel> list = {once, deleted, twice, offset};
    ASSERT_EQ(AssignCalcChannelList(view, settings.calcChannels, list, own, CalcTabRig::kSlot), 1);
    EXPECT_EQ(settings.calcChannels, list);
    ASSERT_EQ(view.CountOpenTabs(), tabsBefore + 1);
    std::vector<CTabEx*> made = r.CalcTabs();
    ASSERT_EQ(made.size(), 1u);
    CTabEx& tab = *made.front();
    EXPECT_EQ(tab.GetTabType(), kTabTypeLiveGroup);  // a group of live data
    EXPECT_EQ(tab.windowIndex, own->windowIndex);
    ASSERT_EQ(tab.GetChannelCount(), 3);
    const int expected[] = {0, 2, 3};
    for (int i = 0; i < 3; ++i) {
        const CTabChannel& c = *tab.GetChannel(i);
        EXPECT_EQ(c.calcIndex, expected[i]);
        EXPECT_EQ(c.deviceSlot, CalcTabRig::kSlot);
        EXPECT_EQ(c.channelNumber, once.operandA);
        EXPECT_EQ(c.GetChannelColour(), 0x00FF00u);
        EXPECT_EQ(c.texts[1], BuildCalcLabel(list[static_cast<size_t>(c.calcIndex)], settings));
        EXPECT_TRUE(c.IsCalcActive(&settings));
    }
    // Its own slot of the group kind, and the logger's group member behind its channels.
    ASSERT_GE(tab.ownedSlot, 0);
    EXPECT_NE(tab.ownedSlot, CalcTabRig::kSlot);
    EXPECT_EQ(view.GetMasterTable()->GetSlot(tab.ownedSlot).IF, kTabTypeLiveGroup);
    const int member = tab.GetChannel(0)->groupKey;
    ASSERT_GE(member, 0);
    EXPECT_NE(view.GetSlaveTable(CalcTabRig::kSlot)->GetTmpFileCtrlExGroup(member), nullptr);

    // The list entries show the computed values of one record each: twice the first, and the
    // constant alone; the logger's own channel keeps its measured value.
    ASSERT_TRUE(WaitFor(
        [&] {
            r.Frame(50);
            const std::wstring& a = tab.GetChannel(0)->info.valueText;
            const std::wstring& b = tab.GetChannel(1)->info.valueText;
            return Number(a) != 0.0 && std::abs(Number(b) - 2 * Number(a)) < 0.00015 &&
                   tab.GetChannel(2)->info.valueText == L"+1.2500";
        },
        60s))
        << tab.GetChannel(0)->info.valueText << " " << tab.GetChannel(1)->info.valueText << " "
        << tab.GetChannel(2)->info.valueText;
    EXPECT_EQ(tab.GetChannel(0)->info.unitText, once.scaling.unitText);
    EXPECT_NE(own->GetChannel(own->GetCurrentChannel())->info.valueText, L"+1.2500");

    // Deleting the tab gives its slot back and ends the logger's group member.
    const int owned = tab.ownedSlot;
    const int window = tab.windowIndex;
    ASSERT_EQ(view.DelTab(window, tab.tabIndex, 1), 1);
    EXPECT_EQ(view.GetSlaveTable(owned), nullptr);
    EXPECT_EQ(view.GetSlaveTable(CalcTabRig::kSlot)->GetTmpFileCtrlExGroup(member), nullptr);
    ASSERT_EQ(view.FindTabOfSlot(CalcTabRig::kSlot), own);

    // The dialog's OK on a channel of the logger's own tab: that channel shows its computed value.
    view.GetTabWindows()->GetWindow(own->windowIndex)->SelectTab(own->tabIndex);
    std::optional<CalcChannelEditPlan> plan = PrepareCalcChannelEdit(view, -1);
    ASSERT_TRUE(plan.has_value());
    ASSERT_TRUE(ApplyCalcChannelEdit(view, *plan, offset));
    EXPECT_TRUE(WaitFor(
        [&] {
            r.Frame(50);
            return own->GetChannel(plan->channel)->info.valueText == L"+1.2500";
        },
        60s))
        << own->GetChannel(plan->channel)->info.valueText;
}

// The logger's calculated channels are written into its condition file; read back into its saved
// entry, the next connection by hand (the connect button idle) shows them in their own tab again.
// The settings environment tells whether the active window's tab shows an enabled calculated
// channel as its current one.
TEST(CalcChannelTab, TheSettingsEnvironmentTellsWhetherTheActiveTabShowsAnEnabledCalculatedChannel) {
    CalcTabRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    view.SetDisplayMode(3, 0);
    ISettingsEnvironment* env = GetSettingsEnvironment();
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(env->GetActiveCalcChannelValue(), 0);  // the logger's own tab: a measured channel
    CSettingParam& settings = *view.GetSettingParamOfSlot(CalcTabRig::kSlot);
    const stCalcChannel once = DialogDefinition(view, L"1.000", L"0.000");
    ASSERT_EQ(
        AssignCalcChannelList(
            view, settings.calcChannels, {once}, view.FindTabOfSlot(CalcTabRig::kSlot), CalcTabRig::kSlot),
        1);
    ASSERT_EQ(r.CalcTabs().size(), 1u);
    CTabEx& tab = *r.CalcTabs().front();
    CTabWindowCtrlEx& tabs = *view.GetTabWindows();
    tabs.SetActiveWindow(tab.windowIndex);
    tabs.GetWindow(tab.windowIndex)->SelectTab(tab.tabIndex);
    ASSERT_EQ(view.GetTab(-1, -1), &tab);
    EXPECT_EQ(env->GetActiveCalcChannelValue(), 1);
    settings.calcChannels[0].enabled = 0;
    EXPECT_EQ(env->GetActiveCalcChannelValue(), 0);
    r.rig.Destroy();
}

TEST(CalcChannelTab, ALoggerConnectedByHandGetsItsSavedCalculatedChannelsBackInTheirTab) {
    CalcTabRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    CSettingParam& settings = *view.GetSettingParamOfSlot(CalcTabRig::kSlot);
    const stCalcChannel once = DialogDefinition(view, L"1.000", L"0.000");
    const stCalcChannel offset = DialogDefinition(view, L"0.000", L"-0.500");
    kx::AssignCalcChannelList(settings.calcChannels, {once, offset});

    CTabDeviceManager& manager = *view.GetTabDeviceManager();
    const int index = manager.FindDevice(CalcTabRig::kSlot);
    ASSERT_GE(index, 0);
    stDeviceEntry& entry = *manager.GetDeviceEntryPtr(index);
    const std::wstring path = (r.rig.folder.Path() / L"CALC.CND").wstring();
    ASSERT_EQ(WriteDeviceConditionFile(path, entry, &settings), 1);
    stDeviceEntry read = entry;
    read.CalcChannels.clear();
    // Read as the settings files read it: with settings made for the file's logger.
    std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> fileSettings(
        CSettingParam::FactoryCopy(&settings), [](CSettingParam* s) { CSettingParam::DeleteFactory(s); });
    std::unique_ptr<CFileHeaderEx> reader(CFileHeaderEx::CreateForModel(fileSettings.get()));
    reader->SetOpenRetryDelay(0);
    ASSERT_TRUE(reader->ReadConditionFile(path, &read, fileSettings.get()));
    ASSERT_EQ(read.CalcChannels.size(), 2u);
    EXPECT_DOUBLE_EQ(read.CalcChannels[1].constant, -0.5);
    entry.CalcChannels = read.CalcChannels;

    // Disconnected (its tabs go, its saved entry stays), found and connected again by hand.
    view.DeleteTabEntry(view.GetTabWindows()->FindWindowOfDevice(CalcTabRig::kSlot),
                        view.GetTabWindows()->FindTabOfDevice(CalcTabRig::kSlot, 0));
    ASSERT_TRUE(WaitFor(
        [&] {
            r.rig.Pump();
            return view.GetMasterTable()->GetSlotStatus(CalcTabRig::kSlot) == kStFree;
        },
        60s));
    for (CTabEx* stale : r.CalcTabs()) view.DelTab(stale->windowIndex, stale->tabIndex, 1);
    ASSERT_EQ(manager.GetDeviceEntry(index).CalcChannels.size(), 2u);
    r.Place();
    r.registered = false;
    view.SetConnectButtonState(1);
    ASSERT_TRUE(r.Connect());
    CSettingParam& again = *view.GetSettingParamOfSlot(CalcTabRig::kSlot);
    ASSERT_EQ(again.calcChannels.size(), 2u);
    EXPECT_EQ(again.calcChannels[1].constant, -0.5);
    std::vector<CTabEx*> made = r.CalcTabs();
    ASSERT_EQ(made.size(), 1u);
    ASSERT_EQ(made.front()->GetChannelCount(), 2);
    view.SetDisplayMode(3, 0);
    CTabEx& tab = *made.front();
    EXPECT_TRUE(WaitFor(
        [&] {
            r.Frame(50);
            return tab.GetChannel(1)->info.valueText == L"-0.5000";
        },
        60s))
        << tab.GetChannel(1)->info.valueText;
}

// The calculated channels' traces on the view's Y-T window: in one band with one span, the trace of
// "x2 of CH1" lies twice as far from the band's middle as the trace of "x1 of CH1", column by
// column (each drawn from its own computed values, not from the measured channel).
TEST(CalcChannelTab, ACalculatedChannelsTraceIsDrawnFromItsComputedValues) {
    CalcTabRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    view.SetDisplayMode(3, 0);
    CSettingParam& settings = *view.GetSettingParamOfSlot(CalcTabRig::kSlot);
    const stCalcChannel once = DialogDefinition(view, L"1.000", L"0.000");
    const stCalcChannel twice = DialogDefinition(view, L"2.000", L"0.000");
    ASSERT_EQ(AssignCalcChannelList(view,
                                    settings.calcChannels,
                                    {once, twice},
                                    view.FindTabOfSlot(CalcTabRig::kSlot),
                                    CalcTabRig::kSlot),
              1);
    ASSERT_EQ(r.CalcTabs().size(), 1u);
    CTabEx& tab = *r.CalcTabs().front();
    ASSERT_EQ(tab.GetChannelCount(), 2);
    ASSERT_TRUE(WaitFor(
        [&] {
            r.Frame(50);
            return Number(tab.GetChannel(0)->info.valueText) != 0.0;
        },
        60s));
    CWindowEx* yt = view.Record(tab.windowIndex).panes[kPaneSlotYt];
    ASSERT_NE(yt, nullptr);
    ISurface* surface = yt->GetContentSurface();
    ASSERT_NE(surface, nullptr);
    const int bottom = std::min(surface->GetHeight() - 1, 400);
    ASSERT_GE(bottom, 100);
    // Both in the same band, the span eight times the shown value's size (four decimals).
    const int32_t span = std::max<int32_t>(
        8 * static_cast<int32_t>(std::abs(Number(tab.GetChannel(0)->info.valueText)) * 10000), 100);
    constexpr uint32_t kColours[2] = {0x0000FF, 0xFF0000};
    for (int i = 0; i < 2; ++i) {
        CTabChannel& c = *tab.GetChannel(i);
        c.displayOn = 1;
        c.stretchTop = 0;
        c.stretchBottom = bottom;
        c.SetValueA(span);
        c.SetValueB(-span);
        c.SetPens(1, kColours[i]);
    }
    const int middle = bottom / 2;
    // The columns that show both traces, and those of them whose rows disagree with twice the value.
    int compared = 0;
    std::vector<int> wrong;
    ASSERT_TRUE(WaitFor(
        [&] {
            r.Frame(50);
            compared = 0;
            wrong.clear();
            for (int x = 0; x < surface->GetWidth(); ++x) {
                int top[2] = {-1, -1};
                for (int k = 0; k < 2; ++k)
                    for (int y = 1; y < bottom && top[k] < 0; ++y)
                        if (static_cast<uint32_t>(surface->GetPixel(x, y)) == kColours[k]) top[k] = y;
                if (top[0] < 0 || top[1] < 0) continue;
                ++compared;
                if (std::abs((middle - top[1]) - 2 * (middle - top[0])) > 4) wrong.push_back(x);
            }
            return compared >= 20;
        },
        60s))
        << compared;
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << compared
                               << " columns, first at x = " << wrong.front();
}

// Saved with the settings, the tab is a group file whose channels carry their definitions; the next
// start's group restore puts them into the logger's list again and the tab shows their values.
TEST(CalcChannelTab, TheTabIsSavedAsAGroupAndRestoredWithItsCalculatedChannels) {
    CalcTabRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    CSettingParam& settings = *view.GetSettingParamOfSlot(CalcTabRig::kSlot);
    const stCalcChannel once = DialogDefinition(view, L"1.000", L"0.000");
    const stCalcChannel offset = DialogDefinition(view, L"0.000", L"2.750");
    ASSERT_EQ(AssignCalcChannelList(view,
                                    settings.calcChannels,
                                    {once, offset},
                                    view.FindTabOfSlot(CalcTabRig::kSlot),
                                    CalcTabRig::kSlot),
              1);
    ASSERT_EQ(r.CalcTabs().size(), 1u);

    const std::filesystem::path dir = r.rig.folder.Path() / L"saved";
    view.StoreTabStates();
    // The logger's saved entry keeps its enabled definitions for a later connection by hand.
    const int index = view.GetTabDeviceManager()->FindDevice(CalcTabRig::kSlot);
    ASSERT_GE(index, 0);
    EXPECT_EQ(view.GetTabDeviceManager()->GetDeviceEntry(index).CalcChannels,
              (std::vector<stCalcChannel>{once, offset}));
    ASSERT_EQ(view.Hub()->SaveSettingsFiles(dir.wstring(), -1), 1);
    ISettingsFileFormat& format = *GetSettingsFileFormat();
    auto record = std::make_unique<AppSettingsRecord>();
    ASSERT_EQ(format.ReadAppSettings((dir / L"IniFile.cnd").wstring(), *record), SettingsReadResult::kRead);
    const stDeviceEntry* group = nullptr;
    for (stDeviceEntry& e : record->Device)
        if (e.IF == kIfGroupFirst && !e.KeyCode.empty()) {
            const std::wstring name = e.KeyCode;
            ASSERT_EQ(format.ReadConditionFile((dir / (name + L".cnd")).wstring(), e),
                      SettingsReadResult::kRead);
            e.KeyCode = name;
            group = &e;
        }
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->CalcChannels.size(), 2u);  // one per channel of the tab, in its order

    // The next start: the logger's list is empty and its tab alone is open.
    for (CTabEx* stale : r.CalcTabs()) view.DelTab(stale->windowIndex, stale->tabIndex, 1);
    kx::AssignCalcChannelList(settings.calcChannels, {});
    CTabEx* restored = view.RestoreGroupTab(*group);
    ASSERT_NE(restored, nullptr);
    ASSERT_EQ(restored->GetChannelCount(), 2);
    ASSERT_EQ(settings.calcChannels.size(), 2u);
    EXPECT_EQ(restored->GetChannel(0)->calcIndex, 0);
    EXPECT_EQ(restored->GetChannel(1)->calcIndex, 1);
    EXPECT_DOUBLE_EQ(settings.calcChannels[1].constant, 2.75);
    EXPECT_EQ(settings.calcChannels[0].operandA, once.operandA);
    view.SetDisplayMode(3, 0);
    view.GetTabWindows()->GetWindow(restored->windowIndex)->SelectTab(restored->tabIndex);
    EXPECT_TRUE(WaitFor(
        [&] {
            r.Frame(50);
            return restored->GetChannel(1)->info.valueText == L"+2.7500";
        },
        60s))
        << restored->GetChannel(1)->info.valueText;
}

// A tab of "x1 of CH1" and "x2 of CH1" streaming, each channel's list value known.
struct CalcViewsRig : CalcTabRig {
    CalcViewsRig() {
        if (!Connect()) return;
        CTessaviewView& view = rig.View();
        view.SetDisplayMode(3, 0);
        settings = view.GetSettingParamOfSlot(kSlot);
        once = DialogDefinition(view, L"1.000", L"0.000");
        twice = DialogDefinition(view, L"2.000", L"0.000");
        if (AssignCalcChannelList(
                view, settings->calcChannels, {once, twice}, view.FindTabOfSlot(kSlot), kSlot) != 1 ||
            CalcTabs().size() != 1)
            return;
        tab = CalcTabs().front();
        ready =
            tab->GetChannelCount() == 2 && WaitFor(
                                               [&] {
                                                   Frame(50);
                                                   return Number(tab->GetChannel(0)->info.valueText) != 0.0;
                                               },
                                               60s);
    }
    CSettingParam* settings = nullptr;
    stCalcChannel once, twice;
    CTabEx* tab = nullptr;
    bool ready = false;
};

// The scale strip of a calculated channel labels its span in the definition's values (four decimals
// here, as its list entry), and the span fit sets each calculated channel's span around its own
// computed values: the span of "x2" comes out about twice that of "x1" (both read channel A).
TEST(CalcChannelTab, ACalculatedChannelsScaleStripAndSpanFitFollowItsComputedValues) {
    CalcViewsRig r;
    ASSERT_TRUE(r.ready);
    CTessaviewView& view = r.rig.View();
    CTabEx& tab = *r.tab;
    tab.SetCurrentChannel(1, 1);
    tab.roundingOff = 1;
    CTabChannel& twice = *tab.GetChannel(1);
    twice.SetValueA(25000);
    twice.SetValueB(-15000);
    for (int w = 0; w < 4; ++w) view.Drawers().Scale().RequestRebuild(w, 1);
    r.Frame(0);
    CTextEx* labels = view.Drawers().Scale().GetLabelSet(tab.windowIndex);
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->GetSegmentText(1, 0), L"+2.5000");   // the band's top
    EXPECT_EQ(labels->GetSegmentText(99, 0), L"-1.5000");  // its bottom
    EXPECT_EQ(labels->GetSegmentText(0, 0), L"+0.5000");   // its middle

    // The span fit over the records on screen. The values climb record by record and the list shows
    // a record as it comes, the screen at its next frame: the stream rests until the logger has
    // handed out every queued record and the list has held still for a quarter second after that
    // (a few still polls alone came before the last records on a loaded machine); the screen then
    // has its record too, and that value must lie in the fitted span. The fit's frame takes one
    // record more (a fit needs a new record).
    r.Frame(20);
    std::wstring last;
    auto since = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitFor(
        [&] {
            r.Frame(0);
            const std::wstring now = tab.GetChannel(0)->info.valueText + L" " + twice.info.valueText;
            const auto at = std::chrono::steady_clock::now();
            if (now != last || r.logger->Logger()->StreamHandle() < r.sent) {
                last = now;
                since = at;
                return false;
            }
            return at - since >= 250ms;
        },
        60s));
    const CTabChannel& once = *tab.GetChannel(0);
    // The texts have four decimals: whole units of the spans.
    const double shown[2] = {std::round(Number(once.info.valueText) * 10000),
                             std::round(Number(twice.info.valueText) * 10000)};
    view.Redraws().AskSpanAdjust();
    ASSERT_TRUE(WaitFor(
        [&] {
            r.Frame(1);
            return !view.Redraws().IsSpanAdjustAsked();
        },
        60s));
    for (int i = 0; i < 2; ++i) {
        const CTabChannel& c = *tab.GetChannel(i);
        SCOPED_TRACE(i);
        EXPECT_GT(c.GetValueA(), c.GetValueB());
        EXPECT_LE(c.GetValueB(), shown[i]);
        EXPECT_GE(c.GetValueA(), shown[i]);
    }
    const double ratio = static_cast<double>(twice.GetValueA() - twice.GetValueB()) /
                         static_cast<double>(once.GetValueA() - once.GetValueB());
    EXPECT_GT(ratio, 1.5);
    EXPECT_LT(ratio, 2.5);
}

// The X-Y view of a tab of calculated channels: the pair "x1 of CH1" across / "x2 of CH1" up and the
// pair "x2 of CH1" across / "x1 of CH1" up draw each point at their computed values, so each trace
// spans twice as far along its "x2" axis as the other does (read as channel A, both would draw one
// line).
TEST(CalcChannelTab, TheXyViewDrawsACalculatedPairFromItsComputedValues) {
    CalcTabRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    view.SetDisplayMode(3, 0);
    CSettingParam& settings = *view.GetSettingParamOfSlot(CalcTabRig::kSlot);
    const stCalcChannel once = DialogDefinition(view, L"1.000", L"0.000");
    const stCalcChannel twice = DialogDefinition(view, L"2.000", L"0.000");
    ASSERT_EQ(AssignCalcChannelList(view,
                                    settings.calcChannels,
                                    {once, twice, twice, once},
                                    view.FindTabOfSlot(CalcTabRig::kSlot),
                                    CalcTabRig::kSlot),
              1);
    ASSERT_EQ(r.CalcTabs().size(), 1u);
    CTabEx& tab = *r.CalcTabs().front();
    ASSERT_EQ(tab.GetChannelCount(), 4);
    // Both pairs traced with the pen down, from the middle of the view.
    stDeviceSetting& record = *settings.GetRecord();
    record.xyPenDown = 1;
    record.xyOrigin = 1;
    const uint32_t colours[2] = {Rgb(255, 0, 0), Rgb(0, 0, 255)};
    for (int pair = 0; pair < 2; ++pair) {
        record.xyPair[pair].trace = 2;
        record.xyPair[pair].color = {
            static_cast<uint8_t>(pair == 0 ? 255 : 0), 0, static_cast<uint8_t>(pair == 0 ? 0 : 255)};
    }
    tab.SetChannelShown(1, -1);
    view.ShowWindowContent(kWaveXy, 0, tab.windowIndex, tab.tabIndex);
    ASSERT_EQ(tab.GetWaveKind(), kWaveXy);
    ASSERT_EQ(tab.GetChannelCount(), 4);
    CWindowEx* frame = view.Record(tab.windowIndex).panes[kPaneSlotXy];
    ASSERT_NE(frame, nullptr);
    // The extent of each pair's trace on the pen layer: (left, top, right, bottom).
    auto extent = [&](uint32_t colour) {
        std::array<int, 4> box = {INT32_MAX, INT32_MAX, -1, -1};
        ISurface* layer = frame->GetLayer(view.Drawers().Xy().GetLayerSlot(kXyPenLayer));
        if (layer == nullptr) return box;
        for (int y = 0; y < layer->GetHeight(); ++y)
            for (int x = 0; x < layer->GetWidth(); ++x)
                if (static_cast<uint32_t>(layer->GetPixel(x, y)) == colour) {
                    box = {
                        std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
                }
        return box;
    };
    std::array<int, 4> first{}, second{};
    ASSERT_TRUE(WaitFor(
        [&] {
            r.Frame(200);
            first = extent(colours[0]);
            second = extent(colours[1]);
            return first[2] - first[0] >= 20 && second[3] - second[1] >= 20;
        },
        60s))
        << first[0] << " " << first[1] << " " << first[2] << " " << first[3];
    const double across = static_cast<double>(second[2] - second[0]) / (first[2] - first[0]);
    const double up = static_cast<double>(first[3] - first[1]) / (second[3] - second[1]);
    EXPECT_NEAR(across, 2.0, 0.2) << first[0] << ".." << first[2] << " / " << second[0] << ".." << second[2];
    EXPECT_NEAR(up, 2.0, 0.2) << first[1] << ".." << first[3] << " / " << second[1] << ".." << second[3];
}

// A definition made in the dialog and the logger disconnected with no settings save between: its
// saved entry has the definition, and the next connection by hand shows it in its own tab.
TEST(CalcChannelTab, DefinitionsMadeBeforeADisconnectWithoutASaveComeBackAtTheNextConnectionByHand) {
    CalcTabRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    CTabDeviceManager& manager = *view.GetTabDeviceManager();
    const int index = manager.FindDevice(CalcTabRig::kSlot);
    ASSERT_GE(index, 0);
    ASSERT_TRUE(manager.GetDeviceEntry(index).CalcChannels.empty());
    // The dialog's OK on the logger tab's current channel.
    std::optional<CalcChannelEditPlan> plan = PrepareCalcChannelEdit(view, -1);
    ASSERT_TRUE(plan.has_value());
    const stCalcChannel offset = DialogDefinition(view, L"0.000", L"-0.750");
    ASSERT_EQ(offset.enabled, 1);
    ASSERT_TRUE(ApplyCalcChannelEdit(view, *plan, offset));
    EXPECT_EQ(manager.GetDeviceEntry(index).CalcChannels, std::vector<stCalcChannel>{offset});

    // Disconnected without a save, found and connected again by hand.
    view.DeleteTabEntry(view.GetTabWindows()->FindWindowOfDevice(CalcTabRig::kSlot),
                        view.GetTabWindows()->FindTabOfDevice(CalcTabRig::kSlot, 0));
    ASSERT_TRUE(WaitFor(
        [&] {
            r.rig.Pump();
            return view.GetMasterTable()->GetSlotStatus(CalcTabRig::kSlot) == kStFree;
        },
        60s));
    r.Place();
    r.registered = false;
    view.SetConnectButtonState(1);
    ASSERT_TRUE(r.Connect());
    std::vector<CTabEx*> made = r.CalcTabs();
    ASSERT_EQ(made.size(), 1u);
    ASSERT_EQ(made.front()->GetChannelCount(), 1);
    view.SetDisplayMode(3, 0);
    view.GetTabWindows()->GetWindow(made.front()->windowIndex)->SelectTab(made.front()->tabIndex);
    EXPECT_TRUE(WaitFor(
        [&] {
            r.Frame(50);
            return made.front()->GetChannel(0)->info.valueText == L"-0.7500";
        },
        60s))
        << made.front()->GetChannel(0)->info.valueText;
}

// The FFT view of a tab of calculated channels: trace 0 in the place of "x1 of CH1" and trace 1 in
// the place of "x2 of CH1" are analysed in their computed values, so trace 1's spectrum is twice
// trace 0's on every line (read as channel A, both traces would be the same).
TEST(CalcChannelTab, TheFftViewAnalysesACalculatedTraceInItsComputedValues) {
    CalcViewsRig r;
    ASSERT_TRUE(r.ready);
    CTessaviewView& view = r.rig.View();
    CTabEx& tab = *r.tab;
    tab.SetChannelShown(1, -1);
    view.ShowWindowContent(kWaveFft, 0, tab.windowIndex, tab.tabIndex);
    ASSERT_EQ(tab.GetWaveKind(), kWaveFft);
    ASSERT_EQ(tab.GetChannelCount(), 2);
    auto* parts = dynamic_cast<CTabParts*>(tab.GetParts());
    CFftEx* engine = parts ? parts->GetFftEngine() : nullptr;
    ASSERT_NE(engine, nullptr);
    stFftWorkData& work = *engine->GetWorkData();
    for (int t = 0; t < 4; ++t) {
        work.setting.trace[t].On() = t < 2 ? 1 : 0;
        work.setting.trace[t].ChannelA() = r.once.operandA;
    }
    ASSERT_TRUE(WaitFor(
        [&] {
            r.Frame(200);
            return engine->GetAveragedCount() > 0;
        },
        60s));
    // The spectra in decibels (the default axis): trace 1 lies 20 log10(2) above trace 0 on every line.
    ASSERT_EQ(work.setting.axisY, kFftAxisLog);
    const int lines = FftLines(work.setting.count);
    ASSERT_GT(lines, 10);
    std::vector<int> wrong;
    for (int i = 0; i < lines; ++i) {
        const double a = work.output[0].instant[static_cast<size_t>(i)];
        const double b = work.output[1].instant[static_cast<size_t>(i)];
        if (!(std::abs(b - a - 20 * std::log10(2.0)) < 0.05)) wrong.push_back(i);
    }
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << lines << " lines, first " << wrong.front() << ": "
                               << work.output[0].instant[static_cast<size_t>(wrong.front())] << " and "
                               << work.output[1].instant[static_cast<size_t>(wrong.front())];
}

}  // namespace
}  // namespace kx::test
