// What the user arranged survives a save and a reload through the real settings files: a logger tab
// and a group tab over two loggers come back with the same channels, colours, bands, switches,
// filters, time divisions and cursor positions; a group channel of a logger that is gone is left out.
#include <gtest/gtest.h>

#include "core/hub/DataEx.h"
#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"
#include "core/util/tests/TempFiles.h"
#include "settings/SettingParam.h"
#include "tabs/TabStateStore.h"
#include "tabs/chlist/ChListEx.h"
#include "tabs/tests/TabRig.h"

namespace kx::test {
namespace {

struct StateRig : TabWindowsRig {
    StateRig() {
        std::wstring folder = documents.Path();
        folder.pop_back();
        SetSpecialFolderOverride(kCsidlPersonal, folder);
        SetSettingsFileFormat(CreateHeaderSettingsFileFormat());
        for (int slot : {0, 1}) {
            units[slot] = OpenLogger(slot);
            if (units[slot]) rig.table.GetSlot(slot).identity = L"Tessaview-Logger" + std::to_wstring(slot);
        }
        control.GetWindow(0)->SetLayoutPosition(2);
        control.GetWindow(1)->SetLayoutPosition(3);
        control.SetActiveWindow(0);
    }
    ~StateRig() {
        SetFileHeaderEnvironment(nullptr);
        SetSettingsFileFormat(nullptr);
        SetSpecialFolderOverride(kCsidlPersonal, L"");
    }
    std::unique_ptr<CDataEx> MakeHub() {
        auto hub = std::make_unique<CDataEx>(nullptr, documents.File(L"none.txt"));
        hub->SetAppDefaults();
        hub->ResetDeviceEntries();
        return hub;
    }

    TempFolder documents;
    CSlaveTable* units[2] = {nullptr, nullptr};
};

// What the comparison reads of a channel.
struct ChannelState {
    int slot, kind, number;
    uint32_t colour;
    int top, bottom, effective, second, visible;
    bool operator==(const ChannelState&) const = default;
};

std::vector<ChannelState> StateOf(CTabEx& tab) {
    std::vector<ChannelState> out;
    for (int i = 0; i < tab.GetChannelCount(); ++i) {
        const CTabChannel& c = *tab.GetChannel(i);
        out.push_back({c.deviceSlot,
                       c.dataOrderKind,
                       c.channelNumber,
                       c.GetChannelColour(),
                       c.stretchTop,
                       c.stretchBottom,
                       c.effective,
                       c.secondSwitch,
                       c.filterVisible});
    }
    return out;
}

TEST(TabState, TabsChannelsColoursAndCursorsSurviveASaveAndAReload) {
    StateRig r;
    ASSERT_NE(r.units[0], nullptr);
    ASSERT_NE(r.units[1], nullptr);
    // A logger tab of slot 0 arranged by the user.
    CTabEx* unit = r.AddUnitTab(0, 0);
    ASSERT_NE(unit, nullptr);
    ASSERT_GT(unit->GetChannelCount(), 4);
    unit->SetCursorA(123, 1);
    unit->SetCursorB(4567, 1);
    unit->GetChannel(1)->effective = 0;
    unit->GetChannel(2)->stretchTop = 100;
    unit->GetChannel(2)->stretchBottom = 140;
    unit->GetChannel(2)->secondSwitch = 1;
    unit->listFilter[0] = kFilterEffective;
    unit->GetChannel(1)->filterVisible = 0;
    unit->SetScreen0Setting(21);
    unit->SetScreen1Setting(24);
    // A colour changed in the logger's settings reaches the tab (the files keep five bits a
    // component, so the colour is one of theirs; the channel measures: the files keep the settings of
    // channels that are switched on).
    CSettingParam& live0 = *r.units[0]->GetSettingParam();
    const int colourChannel = unit->GetChannel(3)->channelNumber;
    live0.SetInputType(colourChannel, kInpDc);
    live0.SetChannelColor(colourChannel, stRgb{8, 200, 24});
    unit->TakeAnalogChannelColour(3, nullptr);
    const uint32_t chosen = Rgb24(8, 200, 24);
    ASSERT_EQ(unit->GetChannel(3)->GetChannelColour(), chosen);
    // A group tab of channels of both loggers in window 1.
    CTabEx* group = r.control.GetTab(1, r.control.GetWindow(1)->AddTab(kTabTypeEmptyGroup));
    ASSERT_NE(group, nullptr);
    const int64_t id = NextChannelAddId();
    group->AddUnitChannel(id, 0, kDataAnalog, 2, -1, -1, -1);
    group->AddUnitChannel(id, 1, kDataAnalog, 0, -1, -1, -1);
    group->AddUnitChannel(id, 1, kDataAnalog, 5, -1, -1, -1);
    ASSERT_EQ(group->GetChannelCount(), 3);
    group->SetCursorA(10, 1);
    group->SetCursorB(20, 1);
    const std::vector<ChannelState> unitBefore = StateOf(*unit);
    const std::vector<ChannelState> groupBefore = StateOf(*group);

    // Save through the real files.
    auto saved = r.MakeHub();
    CTabHeaderEnvironment environment(&r.control, &r.rig.table);
    SetFileHeaderEnvironment(&environment);
    EXPECT_EQ(StoreTabState(*saved, r.manager, r.control, r.rig.table), 1);
    ASSERT_EQ(saved->SaveSettingsFiles(L"", -1), 1);
    const std::wstring ini = GetIniFolder();
    EXPECT_TRUE(Exists(ini + L"Tessaview-Logger0.cnd"));
    EXPECT_TRUE(Exists(ini + L"GroupFile(1-0).cnd"));

    // The logger's own settings are read from the logger again at a new start: another colour.
    live0.SetChannelColor(colourChannel, stRgb{1, 2, 3});

    // Reload into a fresh program: the same tabs.
    auto loaded = r.MakeHub();
    ASSERT_EQ(loaded->LoadAllSettings(), 1);
    CTabViewRecord view;
    CTabDeviceManager manager;
    CTabWindowCtrlEx control(&r.rig.table, &manager, &view);
    view.control = &control;
    EXPECT_EQ(RestoreTabState(*loaded->GetIniFile(), manager, control, r.rig.table), 2);
    CTabEx* unitAfter = control.GetTab(0, 0);
    CTabEx* groupAfter = control.GetTab(1, 0);
    ASSERT_NE(unitAfter, nullptr);
    ASSERT_NE(groupAfter, nullptr);
    EXPECT_EQ(StateOf(*unitAfter), unitBefore);
    EXPECT_EQ(unitAfter->GetChannel(3)->GetChannelColour(), chosen);
    EXPECT_EQ(unitAfter->GetCursorA(), 123);
    EXPECT_EQ(unitAfter->GetCursorB(), 4567);
    EXPECT_EQ(unitAfter->listFilter[0], kFilterEffective);
    EXPECT_EQ(unitAfter->screen0TimeDiv, 21);
    EXPECT_EQ(unitAfter->screen1TimeDiv, 24);
    EXPECT_EQ(StateOf(*groupAfter).size(), groupBefore.size());
    for (size_t i = 0; i < groupBefore.size(); ++i) {
        EXPECT_EQ(StateOf(*groupAfter)[i].slot, groupBefore[i].slot) << i;
        EXPECT_EQ(StateOf(*groupAfter)[i].number, groupBefore[i].number) << i;
    }
    EXPECT_EQ(groupAfter->GetCursorA(), 10);
    EXPECT_EQ(groupAfter->GetCursorB(), 20);
    EXPECT_EQ(manager.FindDeviceByKey(L"Tessaview-Logger0"), 0);

    // A logger that is gone at the next start: its tab is not made and the group leaves its channels out.
    r.rig.table.GetSlot(1).identity = L"someone else";
    CTabViewRecord view2;
    CTabDeviceManager manager2;
    CTabWindowCtrlEx control2(&r.rig.table, &manager2, &view2);
    view2.control = &control2;
    EXPECT_EQ(RestoreTabState(*loaded->GetIniFile(), manager2, control2, r.rig.table), 2);
    ASSERT_NE(control2.GetTab(1, 0), nullptr);
    EXPECT_EQ(control2.GetTab(1, 0)->GetChannelCount(), 1);
    r.rig.Pump();
}

TEST(TabState, ADamagedFileIndexesNothingOutsideItsArrays) {
    StateRig r;
    ASSERT_NE(r.units[0], nullptr);
    ASSERT_NE(r.units[1], nullptr);
    auto record = std::make_unique<AppSettingsRecord>();
    // A logger entry with a window, a wave kind and more bands than a tab has channels.
    stDeviceEntry& unit = record->Device[0];
    unit.KeyCode = L"Tessaview-Logger0";
    unit.IF = 0;
    unit.MultiWindow = 99;
    unit.View.WaveType = 77;
    unit.View.StretchChannels.assign(kTabChannels + 500, stStretchRecord{});
    for (stStretchRecord& band : unit.View.StretchChannels) band.stretch1 = 7;
    unit.View.ListFilter = {L"??", L"", L"ALARM"};
    // A group entry whose channels name a kind, channel numbers and loggers that are not there.
    stDeviceEntry& group = record->Device[1];
    group.KeyCode = L"Group";
    group.IF = kIfGroupFirst;
    group.MultiWindow = -3;
    group.GroupChannels = {{L"Tessaview-Logger0", 0, 9, 0},
                           {L"Tessaview-Logger0", 0, 1, 50000},
                           {L"Tessaview-Logger1", 1, 1, -1},
                           {L"nobody", 4, 1, 0},
                           {L"Tessaview-Logger1", 1, 1, 2}};
    ASSERT_EQ(RestoreTabState(*record, r.manager, r.control, r.rig.table), 2);
    // Windows outside 1..4 fall back to the first one.
    ASSERT_EQ(r.control.GetTabCount(0), 2);
    CTabEx* logger = r.control.GetTab(0, 0);
    CTabEx* members = r.control.GetTab(0, 1);
    ASSERT_NE(logger, nullptr);
    ASSERT_NE(members, nullptr);
    EXPECT_EQ(logger->GetWaveKind(), kWaveYt);
    for (int i = 0; i < logger->GetChannelCount(); ++i) EXPECT_EQ(logger->GetChannel(i)->stretchTop, 7) << i;
    EXPECT_EQ(logger->listFilter[0], ListFilterOfName(L"??"));
    // Only the channel that exists is taken.
    ASSERT_EQ(members->GetChannelCount(), 1);
    EXPECT_EQ(members->GetChannelDevice(0), 1);
    EXPECT_EQ(members->GetChannelNumber(0), 2);
    r.rig.Pump();
}

}  // namespace
}  // namespace kx::test
