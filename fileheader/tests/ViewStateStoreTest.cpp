// The view's side of the settings load and save on real files, with a test host in place of the
// view, its layout, tabs and the table of connected loggers: the layout restored from the record,
// the live state collected before a save, moved icons written into condition files, loggers no tab
// shows left alone, and slots that show one saved logger twice closed.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/hub/DataEx.h"
#include "core/hub/ViewStateHost.h"
#include "core/hub/tests/HubFakes.h"
#include "core/hub/tests/NullHubSeams.h"
#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"
#include "fileheader/SettingsFiles.h"
#include "fileheader/tests/HeaderFixtures.h"
#include "settings/SettingParam.h"

namespace kx::test {
namespace {

std::shared_ptr<void> KelmarSettings() {
    ParamPtr p = MakeModelSettings(ModelCases()[3]);
    FillSettings(*p);
    return std::shared_ptr<CSettingParam>(p.release(),
                                          [](CSettingParam* s) { CSettingParam::DeleteFactory(s); });
}

// The view, its layout and tabs and the table of loggers, as far as the settings ask.
class CTestViewState : public CNullViewStateHost {
public:
    bool GetLayoutButtonPos(int id, stIntPoint& pos) const override { return Find(buttons, id, pos); }
    void SetLayoutButtonPos(int id, const stIntPoint& pos) override {
        placed.emplace_back(id, pos);
        buttons[id] = pos;
    }
    void ResetTrashButton() override { ++trashResets; }
    bool GetDeviceButtonPos(int slot, stIntPoint& pos) const override {
        return Find(deviceButtons, slot, pos);
    }
    void SaveWindowRect() override { ++windowRectsSaved; }
    void RestoreWindowRect(const stIntRect& rect) override { restoredRects.push_back(rect); }
    bool GetMainWindowRect(stIntRect& rect) const override {
        rect = windowRect;
        return true;
    }
    int GetAutoConnectFlag() const override { return autoConnect; }
    int GetWindowLayoutKind() const override { return layoutKind; }
    bool IsReviewFileChanging() const override { return reviewChanging; }
    bool HasWindowOrTab(int slot) const override { return shown.count(slot) > 0 || inTab.count(slot) > 0; }
    bool IsDeviceShownInTab(int slot) const override { return inTab.count(slot) > 0; }
    bool GetSlotEntryState(int slot, stSlotEntryState& state) const override {
        return Find(entryStates, slot, state);
    }
    bool GetSlotRecordingState(int slot, stSlotRecordingState& state) const override {
        return Find(recordingStates, slot, state);
    }
    void CloseDuplicateSlot(int slot) override { closed.push_back(slot); }

    std::map<int, stIntPoint> buttons;
    std::map<int, stIntPoint> deviceButtons;
    std::vector<std::pair<int, stIntPoint>> placed;
    int trashResets = 0;
    int windowRectsSaved = 0;
    std::vector<stIntRect> restoredRects;
    stIntRect windowRect{5, 6, 705, 506};
    int autoConnect = 0;
    int layoutKind = 0;
    bool reviewChanging = false;
    std::set<int> shown;  // a tab window shows the slot
    std::set<int> inTab;  // a tab shows the slot
    std::map<int, stSlotEntryState> entryStates;
    std::map<int, stSlotRecordingState> recordingStates;
    std::vector<int> closed;

private:
    template <typename M, typename V>
    static bool Find(const M& map, int key, V& out) {
        const auto it = map.find(key);
        if (it == map.end()) return false;
        out = it->second;
        return true;
    }
};

stDeviceEntry TabEntry(const std::wstring& name, int st, int slot) {
    stDeviceEntry e;
    e.InUse = 1;
    e.KeyCode = name;
    e.ST = st;
    e.Slave = slot;
    return e;
}

struct ViewStateFixture : ::testing::Test {
    TempFolder documents;
    std::wstring ini;
    FakeView view;
    CTestViewState host;

    void SetUp() override {
        std::wstring folder = documents.Path();
        folder.pop_back();
        SetSpecialFolderOverride(kCsidlPersonal, folder);
        ini = GetIniFolder();
        SetSettingsFileFormat(CreateHeaderSettingsFileFormat());
    }
    void TearDown() override {
        SetSettingsFileFormat(nullptr);
        SetSpecialFolderOverride(kCsidlPersonal, L"");
    }
    std::unique_ptr<CDataEx> MakeHub(bool withView) {
        auto hub = std::make_unique<CDataEx>(nullptr, documents.File(L"none.txt"));
        hub->SetAppDefaults();
        hub->ResetDeviceEntries();
        if (withView) {
            hub->SetView(&view);
            hub->SetViewStateHost(&host);
        }
        return hub;
    }
    // One saved logger on slot 3 with a condition file, icon at (40, 60).
    std::unique_ptr<CDataEx> SavedLogger() {
        auto hub = MakeHub(false);
        stDeviceEntry& e = hub->GetIniFile()->Device[0];
        e.KeyCode = L"KX-SIM-3";
        e.IF = 0;
        e.ST = 4;
        e.Slave = 3;
        e.IconX = 40;
        e.IconY = 60;
        e.Setting = KelmarSettings();
        EXPECT_EQ(hub->SaveSettingsFiles(L"", -1), 1);
        view.m_hasTabs = true;
        view.m_entries.assign(2, stDeviceEntry{});
        view.m_entries[0] = TabEntry(L"KX-SIM-3", 4, 3);
        hub->SetView(&view);
        hub->SetViewStateHost(&host);
        return hub;
    }
    // The entry's icon as a fresh load of its condition file reads it.
    stIntPoint IconOnDisk() {
        auto fresh = MakeHub(false);
        fresh->GetIniFile()->Device[0].KeyCode = L"KX-SIM-3";
        EXPECT_TRUE(fresh->LoadConditionFile(0));
        const stDeviceEntry& e = fresh->GetIniFile()->Device[0];
        return {e.IconX, e.IconY};
    }
};

}  // namespace

TEST_F(ViewStateFixture, TheLoadedLayoutPlacesTheIconsAndTheMainWindow) {
    auto saved = MakeHub(false);
    AppSettingsRecord& r = *saved->GetIniFile();
    r.PCIcon = {40, 60};
    r.TrashIcon = {80, 100};
    r.WindowRect = {10, 20, 810, 620};
    r.MaxSizeFlag = 0;
    ASSERT_EQ(saved->SaveSettingsFiles(L"", -1), 1);

    host.buttons = {{kPcIconButton, {0, 0}}, {kTrashIconButton, {0, 0}}};
    auto hub = MakeHub(true);
    ASSERT_EQ(hub->LoadAllSettings(), 1);
    ASSERT_EQ(host.placed.size(), 2u);
    EXPECT_EQ(host.placed[0].first, kPcIconButton);
    EXPECT_EQ(host.placed[0].second, hub->GetIniFile()->PCIcon);
    EXPECT_EQ(host.placed[1].first, kTrashIconButton);
    EXPECT_EQ(host.placed[1].second, hub->GetIniFile()->TrashIcon);
    EXPECT_EQ(host.trashResets, 1);
    ASSERT_EQ(host.restoredRects.size(), 1u);
    EXPECT_EQ(host.restoredRects[0], (stIntRect{10, 20, 810, 620}));
    EXPECT_EQ(host.windowRectsSaved, 0);

    // A maximised window keeps its place and stores it; a layout without the icons moves none.
    saved->GetIniFile()->MaxSizeFlag = 1;
    ASSERT_EQ(saved->SaveSettingsFiles(L"", -1), 1);
    host.buttons.clear();
    host.placed.clear();
    ASSERT_EQ(hub->LoadAllSettings(), 1);
    EXPECT_TRUE(host.placed.empty());
    EXPECT_EQ(host.windowRectsSaved, 1);
    EXPECT_EQ(host.restoredRects.size(), 1u);
    hub->SetView(nullptr);
}

TEST_F(ViewStateFixture, ASaveTakesTheLiveStateAndTheTabManagersLoggers) {
    auto hub = MakeHub(true);
    AppSettingsRecord& r = *hub->GetIniFile();
    r.Device[50].KeyCode = L"gone";  // not in the tab manager any more
    r.Device[50].IF = 5;
    host.buttons = {{kPcIconButton, {44, 66}}};
    host.autoConnect = 1;
    host.layoutKind = 3;
    host.windowRect = {1, 2, 601, 402};

    view.m_hasTabs = true;
    view.m_entries.assign(6, stDeviceEntry{});
    view.m_entries[0] = TabEntry(L"connected", 4, 3);
    view.m_entries[0].Setting = KelmarSettings();
    view.m_entries[1] = TabEntry(L"", 4, 4);        // no name: skipped
    view.m_entries[2] = TabEntry(L"hidden", 7, 5);  // no tab shows it: 7 becomes 6
    view.m_entries[2].IF = 0;
    view.m_entries[2].Setting = KelmarSettings();
    view.m_entries[3] = TabEntry(L"idle", 0, 6);  // state 0: skipped
    view.m_entries[4] = TabEntry(L"unconnected", 4, -1);
    view.m_entries[4].IF = 0;
    view.m_entries[4].Setting = KelmarSettings();
    view.m_entries[4].FilePath = L"C:\\data\\f";
    host.inTab = {3};
    host.deviceButtons = {{3, {120, 140}}};
    host.entryStates[3] = {1, 17, 2, 4, 1};
    stSlotRecordingState recording;
    recording.multiWindow = 2;
    recording.pcCaptEnable = 1;
    recording.deviceCaptEnable = 2;
    recording.fileFormat = 3;
    recording.nameType = 2;
    recording.filePath = L"D:\\rec";
    recording.mailEnable = 1;
    recording.hasTab = true;
    recording.displayInts = {7, 6, 5, 4, 3, 2, 1};
    host.recordingStates[3] = recording;

    ASSERT_EQ(hub->SaveSettingsFiles(L"", -1), 1);
    EXPECT_EQ(r.PCIcon, (stIntPoint{44, 66}));
    EXPECT_EQ(r.TrashIcon, (stIntPoint{0, 0}));
    EXPECT_EQ(r.AutoConnectFlag, 1);
    EXPECT_EQ(r.WindowRect, (stIntRect{1, 2, 601, 402}));
    const stDeviceEntry& a = r.Device[0];
    EXPECT_EQ(a.KeyCode, L"connected");
    EXPECT_EQ(a.IF, 1);
    EXPECT_EQ(a.UsbId, 4);
    EXPECT_EQ(a.TimeDiv, 17);
    EXPECT_EQ(a.IconX, 120);
    EXPECT_EQ(a.IconY, 140);
    EXPECT_EQ(a.ST, 4);
    EXPECT_EQ(a.FilePath, L"D:\\rec");
    EXPECT_EQ(a.FileFormat, 3);
    EXPECT_EQ(a.DisplayInts, recording.displayInts);
    // The tab manager's copy follows the refreshed entry.
    EXPECT_EQ(view.m_entries[0].FilePath, L"D:\\rec");
    EXPECT_EQ(view.m_entries[0].MultiWindow, 2);
    EXPECT_EQ(r.Device[1].KeyCode, L"hidden");
    EXPECT_EQ(r.Device[1].ST, 6);
    EXPECT_EQ(r.Device[1].IconX, 0);
    EXPECT_EQ(r.Device[2].KeyCode, L"unconnected");
    EXPECT_EQ(r.Device[2].FilePath, L"C:\\data\\f");
    for (size_t i = 3; i < r.Device.size(); ++i) EXPECT_TRUE(r.Device[i].KeyCode.empty()) << i;

    EXPECT_TRUE(Exists(ini + L"connected.cnd"));
    EXPECT_TRUE(Exists(ini + L"unconnected.cnd"));
    EXPECT_FALSE(Exists(ini + L"hidden.cnd"));  // no tab window shows it: its file is left as it was
    EXPECT_FALSE(Exists(ini + L"gone.cnd"));
    // The file keeps the view's window layout kind.
    auto loaded = MakeHub(false);
    ASSERT_EQ(loaded->LoadAllSettings(), 1);
    EXPECT_EQ(loaded->GetIniFile()->MultiWindowSet, 3);
    EXPECT_EQ(loaded->GetIniFile()->Device[0].KeyCode, L"connected");
    hub->SetView(nullptr);
}

TEST_F(ViewStateFixture, ALoggerNoTabShowsAndAReviewChangeLeaveTheFilesAlone) {
    auto hub = SavedLogger();
    const std::wstring path = ini + L"KX-SIM-3.cnd";
    const std::string before = ReadBytes(path);
    stDeviceEntry& e = hub->GetIniFile()->Device[0];
    e.IconX = 99;
    EXPECT_EQ(hub->SaveDeviceEntry(0, -1, L""), 1);  // slot 3 is in no tab window
    EXPECT_EQ(ReadBytes(path), before);
    host.shown = {3};
    EXPECT_EQ(hub->SaveDeviceEntry(0, -1, L""), 1);
    EXPECT_NE(ReadBytes(path), before);

    // While the reviewed file changes, a logger without a file gets none; one with a file is kept up.
    host.reviewChanging = true;
    hub->GetIniFile()->Device[1] = e;
    hub->GetIniFile()->Device[1].KeyCode = L"KX-SIM-4";
    EXPECT_EQ(hub->SaveDeviceEntry(1, -1, L""), 0);
    EXPECT_FALSE(Exists(ini + L"KX-SIM-4.cnd"));
    EXPECT_EQ(hub->SaveDeviceEntry(0, -1, L""), 1);
    hub->SetView(nullptr);
}

TEST_F(ViewStateFixture, AMovedIconIsPatchedIntoTheConditionFile) {
    auto hub = SavedLogger();
    const std::wstring path = ini + L"KX-SIM-3.cnd";
    ASSERT_EQ(IconOnDisk(), (stIntPoint{40, 60}));

    // Not moved, or no button for the slot: no file is touched.
    host.deviceButtons[3] = {40, 60};
    EXPECT_EQ(hub->SaveDeviceConditionIfChanged(0), 1);
    host.deviceButtons.clear();
    EXPECT_EQ(hub->SaveDeviceConditionIfChanged(0), 1);
    const std::string before = ReadBytes(path);

    host.deviceButtons[3] = {52, 76};
    EXPECT_EQ(hub->SaveDeviceConditionIfChanged(0), 1);
    EXPECT_EQ(hub->GetIniFile()->Device[0].IconX, 52);
    EXPECT_EQ(IconOnDisk(), (stIntPoint{52, 76}));
    EXPECT_EQ(ReadBytes(path).size(), before.size());  // in place

    // A file whose icon line cannot be patched is written whole again.
    WriteBytes(path, "not a condition file\r\n");
    host.shown = {3};
    host.deviceButtons[3] = {64, 88};
    EXPECT_EQ(hub->SaveDeviceConditionIfChanged(0), 1);
    EXPECT_EQ(IconOnDisk(), (stIntPoint{64, 88}));
    // So is a missing one.
    DeleteOneFile(path);
    host.deviceButtons[3] = {66, 90};
    EXPECT_EQ(hub->SaveDeviceConditionIfChanged(0), 1);
    EXPECT_EQ(IconOnDisk(), (stIntPoint{66, 90}));
    // A free tab-manager entry names no logger button: nothing moves.
    view.m_entries[0].InUse = 0;
    host.deviceButtons[3] = {68, 92};
    EXPECT_EQ(hub->SaveDeviceConditionIfChanged(0), 1);
    EXPECT_EQ(IconOnDisk(), (stIntPoint{66, 90}));
    view.m_entries[0].InUse = 1;

    // Entries that keep no icon.
    const std::string kept = ReadBytes(path);
    host.deviceButtons[3] = {70, 90};
    stDeviceEntry& e = hub->GetIniFile()->Device[0];
    e.ReviewFile = L"\\RAM\\InternalRAM";
    EXPECT_EQ(hub->SaveDeviceConditionIfChanged(0), 0);
    e.ReviewFile.clear();
    e.ST = 0;
    EXPECT_EQ(hub->SaveDeviceConditionIfChanged(0), 0);
    EXPECT_EQ(hub->SaveDeviceConditionIfChanged(-1), 0);
    EXPECT_EQ(hub->SaveDeviceConditionIfChanged(100), 0);
    EXPECT_EQ(ReadBytes(path), kept);
    hub->SetView(nullptr);
}

TEST_F(ViewStateFixture, SlotsThatShowOneSavedLoggerTwiceAreClosed) {
    auto hub = MakeHub(true);
    view.m_hasTabs = true;
    view.m_entries = {TabEntry(L"X", 7, 1),
                      TabEntry(L"X", 2, 2),
                      TabEntry(L"Y", 2, 3),
                      TabEntry(L"Y", 2, 4),
                      TabEntry(L"Z", 7, 5),
                      TabEntry(L"Z", 7, 6),
                      TabEntry(L"W", 2, 7)};
    hub->ScanDeviceEntries();
    // The first of a name not in state 7 stays; of names only in state 7, the first.
    EXPECT_EQ(host.closed, (std::vector<int>{1, 4, 6}));
    hub->SetView(nullptr);
}

}  // namespace kx::test
