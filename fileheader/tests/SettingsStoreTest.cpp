// The hub's load and save of its settings files on real files: a user's settings
// survive a save and a load, a save that fails half-way leaves the old files as they
// were, and a damaged file never stops the start: defaults, the file kept aside, one
// notice.
#include <gtest/gtest.h>

#include "core/hub/DataEx.h"
#include "core/hub/tests/HubFakes.h"
#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"
#include "fileheader/SettingsFiles.h"
#include "fileheader/tests/HeaderFixtures.h"
#include "settings/SettingParam.h"

namespace kx::test {
namespace {

// The result is typed as void because the entries' Setting field takes any settings object. The
// deleter is fixed here while the type is still known, so the last owner frees it through
// DeleteFactory.
std::shared_ptr<void> SharedSettings(const ModelCase& c) {
    ParamPtr p = MakeModelSettings(c);
    FillSettings(*p);
    // release() ends the first owner's claim before the shared pointer takes over, so the object
    // has one deleter and is not freed twice.
    return std::shared_ptr<CSettingParam>(p.release(),
                                          [](CSettingParam* s) { CSettingParam::DeleteFactory(s); });
}

// A format whose writes stop half-way: the new file is cut and the write reports failure.
class CHalfWayFormat : public ISettingsFileFormat {
public:
    // Reads pass straight through to the wrapped format. Writes go through it too, so the cut
    // falls on genuine file content.
    explicit CHalfWayFormat(std::shared_ptr<ISettingsFileFormat> real) : m_real(std::move(real)) {}
    SettingsReadResult ReadAppSettings(const std::wstring& path, AppSettingsRecord& record) override {
        return m_real->ReadAppSettings(path, record);
    }
    bool WriteAppSettings(const std::wstring& path, AppSettingsRecord& record,
                          const std::wstring& folder) override {
        // The real write's result is dropped on purpose: it has to run first so that there is a
        // file to cut, and Cut supplies the result.
        m_real->WriteAppSettings(path, record, folder);
        return Cut(path);
    }
    SettingsReadResult ReadConditionFile(const std::wstring& path, stDeviceEntry& entry) override {
        return m_real->ReadConditionFile(path, entry);
    }
    bool WriteConditionFile(const std::wstring& path, stDeviceEntry& entry) override {
        m_real->WriteConditionFile(path, entry);
        return Cut(path);
    }
    // Paths in the order they were written, a failed write included. The test uses them to look
    // for drafts left behind.
    std::vector<std::wstring> written;

private:
    // Keeps the first half of the file, rounded down: 101 bytes become 50, and an empty file stays
    // empty. The constant false makes the caller see a failed write.
    bool Cut(const std::wstring& path) {
        written.push_back(path);
        const std::string bytes = ReadBytes(path);
        WriteBytes(path, bytes.substr(0, bytes.size() / 2));
        return false;
    }
    std::shared_ptr<ISettingsFileFormat> m_real;
};

// Each test works in its own temporary documents folder with the real file format. Both are set
// through free functions, outside any hub, so the hubs of one test share them.
struct SettingsStoreFixture : ::testing::Test {
    TempFolder documents;
    std::wstring ini;
    void SetUp() override {
        std::wstring folder = documents.Path();
        folder.pop_back();
        SetSpecialFolderOverride(kCsidlPersonal, folder);
        // Asked for after the override is set, otherwise it would name the user's real folder.
        // File names are appended to it directly, so it has to end with a separator.
        ini = GetIniFolder();
        SetSettingsFileFormat(CreateHeaderSettingsFileFormat());
    }
    void TearDown() override {
        // The format and the folder override outlive the fixture object, so both are put back or
        // the next test would inherit them.
        SetSettingsFileFormat(nullptr);
        SetSpecialFolderOverride(kCsidlPersonal, L"");
    }
    // Every call gives an independent hub, so whatever a second hub knows after a load has come
    // from the disk and not from the hub that saved.
    std::unique_ptr<CDataEx> MakeHub() {
        return std::make_unique<CDataEx>(nullptr, documents.File(L"none.txt"));
    }

    // A user's settings: program values, recent files and four saved entries.
    void Fill(CDataEx& hub) {
        // Defaults and the reset come before the values below, since run later they would undo
        // them. Entries from the fifth on stay free.
        hub.SetAppDefaults();
        hub.ResetDeviceEntries();
        AppSettingsRecord& r = *hub.GetIniFile();
        r.Language = 3;
        r.MaxTab = 12;
        r.CheckSum = 0;
        r.WindowRect = {10, 20, 810, 620};
        // The comma and space in this name check that the recent list comes back whole, not split
        // inside a name.
        r.RecentFiles.Add(L"C:\\data\\b, 2.QZV");
        r.RecentFiles.Add(L"C:\\data\\a.QZV");
        // The second entry gets another model than its neighbours, so condition files swapped
        // between entries show up when model ids are compared.
        const ModelCase& kelmar = ModelCases()[3];
        const ModelCase& bortz = ModelCases()[5];
        for (int i = 0; i < 3; ++i) {
            stDeviceEntry& e = r.Device[static_cast<size_t>(i)];
            // The name is also the base of the condition file's name: i = 1 gives
            // Tessaview-UsbNo1-.cnd.
            e.KeyCode = L"Tessaview-UsbNo" + std::to_wstring(i) + L"-";
            e.IF = 0;
            e.ST = 4;
            e.MultiWindow = i + 1;
            e.RemotePass = L"pw" + std::to_wstring(i);
            e.View.WaveType = 2;
            e.View.StretchXy.resize(8);
            // One record differs per entry (40, 41, 42), so a view loaded into the wrong entry
            // fails the comparison.
            e.View.StretchXy[3].stretch1 = 40 + i;
            e.Setting = SharedSettings(i == 1 ? bortz : kelmar);
        }
        // A replayed file has no settings object, so its Setting stays null here and must still be
        // null after a load.
        stDeviceEntry& file = r.Device[3];
        file.KeyCode = L"replayed";
        file.IF = 5;
        file.ST = 7;
        file.MultiWindow = 2;
        file.ReviewFile = L"C:\\data\\a.QZV";
        // Every saved tab keeps its eight X-Y stretch records.
        file.View.StretchXy.resize(8);
    }
};

TEST_F(SettingsStoreFixture, SettingsSurviveASaveAndALoad) {
    auto saved = MakeHub();
    Fill(*saved);
    ASSERT_EQ(saved->SaveSettingsFiles(L"", -1), 1);
    for (const wchar_t* name :
         {L"IniFile.cnd", L"Tessaview-UsbNo0-.cnd", L"Tessaview-UsbNo1-.cnd", L"replayed.cnd"})
        EXPECT_TRUE(Exists(ini + name));
    // A finished save leaves no draft under the temporary name.
    EXPECT_FALSE(Exists(ReplacingTempName(ini + L"IniFile.cnd")));

    auto loaded = MakeHub();
    EXPECT_EQ(loaded->LoadSettingsFile(), 1);
    EXPECT_EQ(loaded->m_bIniFileLoaded, 1);
    EXPECT_EQ(loaded->LoadAllSettings(), 1);
    const AppSettingsRecord& a = *saved->GetIniFile();
    const AppSettingsRecord& b = *loaded->GetIniFile();
    EXPECT_EQ(b.MaxTab, 12);
    EXPECT_EQ(b.CheckSum, 0);
    EXPECT_EQ(b.WindowRect, a.WindowRect);
    EXPECT_TRUE(b.RecentFiles == a.RecentFiles);
    // ST is not compared in this loop because the fourth entry does not come back with the state
    // it had in memory.
    for (int i = 0; i < 4; ++i) {
        const stDeviceEntry& x = a.Device[static_cast<size_t>(i)];
        const stDeviceEntry& y = b.Device[static_cast<size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(y.KeyCode, x.KeyCode);
        EXPECT_EQ(y.IF, x.IF);
        EXPECT_EQ(y.MultiWindow, x.MultiWindow);
        EXPECT_EQ(y.RemotePass, x.RemotePass);
        EXPECT_TRUE(y.View == x.View);
        EXPECT_EQ(static_cast<bool>(y.Setting), static_cast<bool>(x.Setting));
        // The fourth entry has no settings on either side, so the model ids are read only where
        // both pointers are set.
        if (x.Setting && y.Setting) {
            EXPECT_EQ(static_cast<CSettingParam*>(y.Setting.get())->GetModelId(),
                      static_cast<CSettingParam*>(x.Setting.get())->GetModelId());
        }
    }
    EXPECT_EQ(b.Device[3].ST, 6);  // a file entry in state 7 is saved as 6
    EXPECT_TRUE(b.Device[4].KeyCode.empty());
    EXPECT_EQ(loaded->TakeSettingsProblemText(), L"");
}

// The key leads to the file in steps: key 7 is at index 1 of m_keys, m_entries[1] names
// Tessaview-UsbNo1-, and that condition file holds the model of case 5.
TEST_F(SettingsStoreFixture, SettingsOfALoggerKeyComeFromItsTabEntrysConditionFile) {
    auto saved = MakeHub();
    Fill(*saved);
    ASSERT_EQ(saved->SaveSettingsFiles(L"", -1), 1);
    auto hub = MakeHub();
    FakeView view;
    hub->SetView(&view);
    EXPECT_EQ(hub->LoadDeviceSettings(7), nullptr);  // no tab manager
    view.m_hasTabs = true;
    view.m_keys = {5, 7};
    view.m_entries.resize(2);
    view.m_entries[1].InUse = 1;
    view.m_entries[1].KeyCode = L"Tessaview-UsbNo1-";
    const std::shared_ptr<void> settings = hub->LoadDeviceSettings(7);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(static_cast<CSettingParam*>(settings.get())->GetModelId(), ModelCases()[5].model);
    // This hub has loaded nothing itself, so the name in its record arrived through
    // LoadDeviceSettings.
    EXPECT_EQ(hub->GetIniFile()->Device[1].KeyCode, L"Tessaview-UsbNo1-");
    EXPECT_EQ(hub->LoadDeviceSettings(9), nullptr);  // not in the tab manager
    view.m_entries[0].InUse = 1;
    view.m_entries[0].KeyCode = L"..\\evil";
    EXPECT_EQ(hub->LoadDeviceSettings(5), nullptr);  // a name that would leave the folder
    // The view is declared after the hub and is destroyed first, so the hub must let go of it
    // here.
    hub->SetView(nullptr);
}

TEST_F(SettingsStoreFixture, ASaveThatFailsHalfWayKeepsThePreviousFiles) {
    auto hub = MakeHub();
    Fill(*hub);
    ASSERT_EQ(hub->SaveSettingsFiles(L"", -1), 1);
    const std::string settingsBefore = ReadBytes(ini + L"IniFile.cnd");
    const std::string entryBefore = ReadBytes(ini + L"Tessaview-UsbNo0-.cnd");

    auto failing = std::make_shared<CHalfWayFormat>(CreateHeaderSettingsFileFormat());
    SetSettingsFileFormat(failing);
    // One change belongs to the settings file and one to a condition file. If either file were
    // replaced, its bytes would differ from those read above.
    hub->GetIniFile()->MaxTab = 5;
    hub->GetIniFile()->Device[0].View.StretchXy[3].stretch1 = 99;
    EXPECT_EQ(hub->SaveSettingsFiles(L"", -1), 0);  // reported, not taken for saved
    EXPECT_FALSE(failing->written.empty());
    EXPECT_EQ(ReadBytes(ini + L"IniFile.cnd"), settingsBefore);
    EXPECT_EQ(ReadBytes(ini + L"Tessaview-UsbNo0-.cnd"), entryBefore);
    // The format was handed draft paths, not the final names, and a failed save has to remove
    // them.
    for (const std::wstring& draft : failing->written) EXPECT_FALSE(Exists(draft));

    // A folder that cannot be made fails at once.
    WriteBytes(documents.File(L"plain"), "x");
    // The working format is back, so the next failure can come only from the folder: "plain" is a
    // file and nothing can be created beneath it.
    SetSettingsFileFormat(CreateHeaderSettingsFileFormat());
    EXPECT_EQ(hub->SaveSettingsFiles(documents.File(L"plain") + L"\\sub\\", -1), 0);

    // The old settings still load whole.
    SetSettingsFileFormat(CreateHeaderSettingsFileFormat());
    auto loaded = MakeHub();
    EXPECT_EQ(loaded->LoadAllSettings(), 1);
    EXPECT_EQ(loaded->GetIniFile()->MaxTab, 12);
    EXPECT_EQ(loaded->GetIniFile()->Device[0].View.StretchXy[3].stretch1, 40);
}

TEST_F(SettingsStoreFixture, ADamagedSettingsFileGivesDefaultsIsKeptAsideAndIsReportedOnce) {
    auto hub = MakeHub();
    Fill(*hub);
    ASSERT_EQ(hub->SaveSettingsFiles(L"", -1), 1);
    const std::wstring path = ini + L"IniFile.cnd";
    const std::string whole = ReadBytes(path);
    // Keeps the ten characters of the marker and the five bytes after it, so the file ends inside
    // that section.
    const std::string cut = whole.substr(0, whole.find("$$FilePath") + 15);  // truncated mid-way
    WriteBytes(path, cut);
    WriteBytes(ini + L"Tessaview-UsbNo1-.cnd", "$Device\r\n  KeyCode = x\r\n");  // no end

    auto started = MakeHub();
    EXPECT_EQ(started->LoadSettingsFile(), 0);
    EXPECT_EQ(started->m_bIniFileLoaded, 0);
    EXPECT_EQ(started->LoadAllSettings(), 0);
    EXPECT_EQ(started->GetIniFile()->MaxTab, 34);  // the default
    // The condition file of this entry is still whole, but without a readable settings file
    // nothing names it, so the entry stays free.
    EXPECT_TRUE(started->GetIniFile()->Device[0].KeyCode.empty());
    EXPECT_FALSE(Exists(path));
    EXPECT_EQ(ReadBytes(path + L".damaged"), cut);
    const std::wstring notice = started->TakeSettingsProblemText();
    EXPECT_NE(notice.find(L"IniFile.cnd.damaged"), std::wstring::npos);
    // Taking the text also clears it, so a second caller gets nothing.
    EXPECT_EQ(started->TakeSettingsProblemText(), L"");  // once

    // The next save writes a complete file that loads again.
    ASSERT_EQ(started->SaveSettingsFiles(L"", -1), 1);
    auto next = MakeHub();
    EXPECT_EQ(next->LoadSettingsFile(), 1);

    // A damaged condition file frees its entry and is kept aside.
    Fill(*hub);
    ASSERT_EQ(hub->SaveSettingsFiles(L"", -1), 1);
    WriteBytes(ini + L"Tessaview-UsbNo1-.cnd", "$Device\r\n  KeyCode = x\r\n");
    auto again = MakeHub();
    // Damage to one condition file costs that entry alone: the load still returns 1 and the first
    // entry keeps its name, though a notice is left.
    EXPECT_EQ(again->LoadAllSettings(), 1);
    EXPECT_EQ(again->GetIniFile()->Device[0].KeyCode, L"Tessaview-UsbNo0-");
    EXPECT_TRUE(again->GetIniFile()->Device[1].KeyCode.empty());
    EXPECT_TRUE(Exists(ini + L"Tessaview-UsbNo1-.cnd.damaged"));
    EXPECT_NE(again->TakeSettingsProblemText(), L"");
}

// In the running program the saved list asks the master table and the view: a logger the master
// table does not know gets no line, a chain head's entry is named, group tabs get their files in the
// Ini folder; loggers no tab shows keep their condition files as they were, and that counts as saved.
TEST_F(SettingsStoreFixture, TheProgramsLoggersChainsAndGroupTabsReachTheSavedFiles) {
    auto hub = MakeHub();
    Fill(*hub);
    AppSettingsRecord& r = *hub->GetIniFile();
    // Slave holds the slot number, which the identities and parents below refer to.
    for (int i = 0; i < 3; ++i) r.Device[static_cast<size_t>(i)].Slave = i;
    ASSERT_EQ(hub->SaveSettingsFiles(L"", -1), 1);  // no program yet: every file written
    const std::string loggerBefore = ReadBytes(ini + L"Tessaview-UsbNo0-.cnd");

    CFakeHeaderEnvironment env;
    env.masterTable = true;
    env.identities = {{L"Tessaview-UsbNo0-", 0}, {L"Tessaview-UsbNo2-", 2}};
    env.parents = {{2, 0}};
    // The group keeps a raw pointer to these settings, so this owner has to live until the save
    // has returned.
    const std::shared_ptr<void> groupSettings = SharedSettings(ModelCases()[3]);
    GroupTabState group;
    group.window = 0;
    group.tab = 1;
    group.displayValue = 2;
    group.settings = static_cast<CSettingParam*>(groupSettings.get());
    group.channels = {{L"Tessaview-UsbNo0-", 0, 1, 3}};
    env.groupTabs = {group};
    // Changed in memory only. If the logger's file were written again, its bytes would no longer
    // match loggerBefore.
    r.Device[0].View.StretchXy[3].stretch1 = 77;
    EXPECT_EQ(hub->SaveSettingsFiles(L"", -1), 1);

    const std::string settings = ReadBytes(ini + L"IniFile.cnd");
    std::vector<std::string> noe;
    // rfind with position 0 matches at the start of the line only, so NOE elsewhere in a line is
    // not picked up.
    for (const std::string& line : HeaderLines(settings))
        if (line.rfind("  NOE", 0) == 0) noe.push_back(line);
    // Lines are numbered without gaps: UsbNo1 is unknown to the master table, so UsbNo2 becomes
    // NOE2. Its 3 is MultiWindow, and the name after it is the chain head, as slot 2 has parent 0.
    // Window 0 and tab 1 give GroupFile(0-1), followed by the display value 2.
    EXPECT_EQ(noe,
              (std::vector<std::string>{"  NOE1        = Tessaview-UsbNo0-,1",
                                        "  NOE2        = Tessaview-UsbNo2-,3,Tessaview-UsbNo0-",
                                        "  NOE3        = replayed",  // state 7 was saved as 6
                                        "  NOE4        = [GROUP],GroupFile(0-1),2"}));
    EXPECT_TRUE(Exists(ini + L"GroupFile(0-1).cnd"));
    EXPECT_EQ(ReadBytes(ini + L"Tessaview-UsbNo0-.cnd"), loggerBefore);
}

// For "same" the first entry is in state 7 and the second in state 2, so the second stays. For
// "seven" both are in state 7, so the first stays.
TEST_F(SettingsStoreFixture, DuplicateNamesKeepTheFirstEntryNotInStateSeven) {
    auto hub = MakeHub();
    AppSettingsRecord& r = *hub->GetIniFile();
    r.Device[0].KeyCode = r.Device[1].KeyCode = L"same";
    r.Device[0].ST = 7;
    r.Device[1].ST = 2;
    r.Device[2].KeyCode = r.Device[3].KeyCode = L"seven";
    r.Device[2].ST = r.Device[3].ST = 7;
    EXPECT_TRUE(hub->ScanDeviceEntries());
    EXPECT_TRUE(r.Device[0].KeyCode.empty());
    EXPECT_EQ(r.Device[1].KeyCode, L"same");
    EXPECT_EQ(r.Device[2].KeyCode, L"seven");
    EXPECT_TRUE(r.Device[3].KeyCode.empty());
    // Entries 0 and 3 are now both nameless, yet nothing more is freed: empty names do not count
    // as duplicates, and a repeated scan reports no change.
    EXPECT_FALSE(hub->ScanDeviceEntries());
}

}  // namespace
}  // namespace kx::test
