/*
 * Checks the hub by driving its public members and reading back what it returned, changed in the
 * settings record, sent to the fake view or platform, or wrote to disk. The fixture tests build a
 * private hub over a temporary folder, so their language and log files stay apart. The lifecycle
 * test works on the program-wide object instead and has to shut it down and withdraw its platform
 * at the end. The decimal mark and CSV delimiter live in process-wide variables, which outlast any
 * one hub, so a test sets them before it reads them.
 */
#include "core/hub/DataEx.h"

#include <gtest/gtest.h>

#include "core/hub/HubDefaults.h"
#include "core/hub/LanguageEx.h"
#include "core/hub/tests/HubFakes.h"
#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"

namespace kx::test {
namespace {

// Language file whose entry k (text id k + 1) reads "ref<k>" and "L<lang>-<k>".
std::wstring WriteLanguageFile(const TempFolder& dir, int entries) {
    // The reference text and eight languages make the nine fields of an entry, parted by a comma
    // and a tab. Entry 8 starts "ref8", "L1-8", "L2-8", so an expected text names both its column
    // and its row.
    std::wstring text;
    for (int k = 0; k < entries; ++k) {
        text += L"ref" + std::to_wstring(k);
        for (int l = 1; l <= 8; ++l) text += L",\tL" + std::to_wstring(l) + L"-" + std::to_wstring(k);
        text += L"\n";
    }
    const std::wstring path = dir.File(L"LanguageTable.txt");
    WriteBytes(path, Utf16File(text));
    return path;
}

// The order of the members matters: they are destroyed from the last to the first, so the hub goes
// before the view it points to and before the folder that holds its log file.
struct HubFixture : ::testing::Test {
    TempFolder dir;
    std::shared_ptr<FakePlatform> platform = std::make_shared<FakePlatform>();
    FakeView view;
    std::unique_ptr<CDataEx> hub;

    // With 0 entries the path names a file that is not written, which is how a test gets a hub
    // without texts. The default of 2100 covers the highest id looked up with success, 2066, which
    // is entry 2065.
    void Make(int entries = 2100) {
        const std::wstring path = entries > 0 ? WriteLanguageFile(dir, entries) : dir.File(L"missing.txt");
        hub = std::make_unique<CDataEx>(platform, path);
        hub->SetView(&view);
        hub->SetLogFolder(dir.Path());
    }
};

TEST_F(HubFixture, TextsByIdUseLanguageTwoFromTheStart) {
    Make();
    EXPECT_TRUE(hub->IsLanguageAvailable());
    // Entry 7 is in the file, so this error text comes from the hub refusing the id and not from a
    // missing row. Id 9 passes and reads entry 8, one less than the id.
    EXPECT_EQ(hub->GetText(8), L"Error Code=8");
    EXPECT_EQ(hub->GetText(kx::kLastTextId + 1), L"Error Code=" + std::to_wstring(kx::kLastTextId + 1));
    EXPECT_EQ(hub->GetText(9), L"L2-8");
    EXPECT_EQ(hub->GetText(2066), L"L2-2065");
    // The way back adds the one again: "ref4" is entry 4, so its id is 5.
    EXPECT_EQ(hub->GetTextId(L"ref4"), 5);
    EXPECT_EQ(hub->GetTextId(L""), -1);
    EXPECT_EQ(hub->LoadLanguage(3), 1);
    EXPECT_EQ(hub->GetText(9), L"L3-8");
}

TEST_F(HubFixture, MissingLanguageFileFallsBackClearly) {
    Make(0);
    EXPECT_FALSE(hub->IsLanguageAvailable());
    EXPECT_NE(hub->GetLanguageProblemText().find(L"missing.txt"), std::wstring::npos);
    // The two numbers show who answered. Id 9 goes on to the language table, which reports the
    // index it was asked for, 8; id 5 is refused earlier and reported as the id itself.
    EXPECT_EQ(hub->GetText(9), L"Error Code=8");
    EXPECT_EQ(hub->GetText(5), L"Error Code=5");
}

TEST_F(HubFixture, PointerModeGuardAndCursors) {
    Make(10);
    view.m_hasTabs = true;
    view.m_activeWindow = 3;
    hub->m_nHoverCursor = 3;
    hub->m_nActiveWindow = -1;
    // Mode 7 is refused as a whole: neither the mode nor the active window changes and the view
    // remembers nothing. Mode 2, asked for in the same state, takes window 3 from the view.
    hub->SetPointerMode(7);
    EXPECT_EQ(hub->m_nCursorMode, 1);
    EXPECT_EQ(hub->m_nActiveWindow, -1);
    EXPECT_EQ(view.m_remembered, 0);
    hub->SetPointerMode(2);
    EXPECT_EQ(hub->m_nCursorMode, 2);
    EXPECT_EQ(hub->m_nActiveWindow, 3);
    EXPECT_EQ(view.m_remembered, 1);
    ASSERT_EQ(view.m_balloons.size(), 1u);
    EXPECT_EQ(view.m_balloons[0][0], 3);

    hub->m_nHoverCursor = 1;
    // InitCursors also puts the mode back, from the 2 set above to 1. In the expected handles a
    // resource cursor is its id plus 2001, so 182 gives 2183 and 179 gives 2180.
    hub->InitCursors();
    EXPECT_EQ(hub->GetCursor(0), nullptr);
    EXPECT_EQ(hub->GetCursor(1), reinterpret_cast<void*>(1));      // system arrow
    EXPECT_EQ(hub->GetCursor(3), reinterpret_cast<void*>(1001));   // system wait
    EXPECT_EQ(hub->GetCursor(16), reinterpret_cast<void*>(2183));  // resource 182
    EXPECT_EQ(hub->GetCursor(62), reinterpret_cast<void*>(2180));  // resource 179
    EXPECT_EQ(hub->m_nCursorMode, 1);
}

TEST_F(HubFixture, ColourCodes) {
    Make(10);
    view.m_printColor = 1;
    hub->GetIniFile()->PrintBack = 1;
    // With both print settings at 1 the code gives the complement of its screen colour: 0x0B here
    // and 0xF4 further down add up to 0xFF in each channel. Code -5 swaps white for black in the
    // same way.
    EXPECT_EQ(hub->GetCodeColor(-6), 0x0B0B0Bu);
    EXPECT_EQ(hub->GetCodeColor(-5), 0xFFFFFFu);
    EXPECT_EQ(hub->GetCodeColor(-1), 0u);
    EXPECT_EQ(hub->GetCodeColor(-3), 0xFFFFFFu);
    view.m_printColor = 0;
    EXPECT_EQ(hub->GetCodeColor(-6), 0xF4F4F4u);
    EXPECT_EQ(hub->GetCodeColor(-14), 0x282828u);
    EXPECT_EQ(hub->GetCodeColor(-5), 0u);
    EXPECT_EQ(hub->GetCodeColor(-2), 0xFFFFFFu);
    // A negative number that is no colour code comes back unchanged, as does a plain colour such
    // as the one below.
    EXPECT_EQ(hub->GetCodeColor(-15), static_cast<uint32_t>(-15));
    EXPECT_EQ(hub->GetCodeColor(0x00FF00), 0x00FF00u);
}

TEST_F(HubFixture, SeparatorsNumberFormatFocusKey) {
    Make(10);
    // The result is 1 whether or not anything is redrawn, so only the view's redraw list tells the
    // two calls apart.
    EXPECT_EQ(hub->SetViewDoubleA(0.5), 1);
    EXPECT_TRUE(view.m_redraws.empty());
    EXPECT_EQ(hub->SetViewDoubleA(0.25), 1);
    EXPECT_EQ(view.m_redraws, (std::vector<int>{10, 11, 12, 13}));
    EXPECT_TRUE(view.m_redrawFlag);
    hub->SetViewDoubleB(0.75);
    EXPECT_EQ(hub->GetIniFile()->WindowSeparator_W, 0.75);

    // One format number sets two values, and each has to agree in the settings record and in the
    // process-wide variable. Format 3 gives mark 2 and delimiter 3.
    hub->SetNumberFormat(3);
    EXPECT_EQ(hub->GetIniFile()->DecimalMark, 2);
    EXPECT_EQ(hub->GetIniFile()->CsvDelimiter, 3);
    EXPECT_EQ(g_nDecimalMark.load(), 2);
    EXPECT_EQ(g_nCsvDelimiter.load(), 3);
    hub->SetNumberFormat(42);  // not mapped: nothing changes
    EXPECT_EQ(g_nDecimalMark.load(), 2);
    hub->SetNumberFormat(2);
    EXPECT_EQ(g_nDecimalMark.load(), 1);

    EXPECT_TRUE(hub->MatchesFocusKey(5));
    hub->m_nFocusKey = 7;
    EXPECT_FALSE(hub->MatchesFocusKey(5));
    EXPECT_TRUE(hub->MatchesFocusKey(7));
}

TEST_F(HubFixture, SettingsValidation) {
    Make(10);
    AppSettingsRecord& r = *hub->GetIniFile();
    // Each value is put out of range to show its replacement. Window numbers run to 9, so in
    // MultiWindow 1 and 9 stay while 10 and -1 become 0; a wallpaper that does not exist gives way
    // to the one in the Res folder.
    r.CsvDelimiter = 0;
    r.DecimalMark = 9;
    r.Language = 9;
    r.PrintBack = 3;
    r.MultiWindow = {1, 10, -1, 9};
    r.WallBmp = dir.File(L"nothere.bmp");
    hub->ValidateAppSettings();
    EXPECT_EQ(r.CsvDelimiter, 2);
    EXPECT_EQ(r.DecimalMark, 1);
    EXPECT_EQ(g_nCsvDelimiter.load(), 2);
    EXPECT_EQ(g_nDecimalMark.load(), 1);
    EXPECT_EQ(r.Language, 0);
    EXPECT_EQ(r.PrintBack, 1);
    EXPECT_EQ(r.MultiWindow, (std::array<int32_t, 4>{1, 0, 0, 9}));
    EXPECT_NE(r.WallBmp.find(L"Res\\Wall.bmp"), std::wstring::npos);

    struct Case {
        int32_t tabSort, tabSortAfter, itf, itfAfter;
    } cases[] = {{3, 4, -1, -1}, {7, 4, 11, 11}, {5, 5, 12, -1}, {6, 6, -2, -1}};
    // A TabSort of 5 or 6 is kept while 3 and 7 become 4. An IF from -1 to 11 is kept and the
    // neighbours on both sides, -2 and 12, become -1. The name in KeyCode is what makes an entry
    // subject to the check.
    for (const auto& c : cases) {
        stDeviceEntry& e = r.Device[0];
        e.KeyCode = L"x";
        e.TabSort = c.tabSort;
        e.IF = c.itf;
        r.Device[1].TabSort = 99;  // no name: not validated
        hub->ValidateDeviceEntries();
        EXPECT_EQ(e.TabSort, c.tabSortAfter);
        EXPECT_EQ(e.IF, c.itfAfter);
        EXPECT_EQ(r.Device[1].TabSort, 99);
    }
}

TEST_F(HubFixture, DefaultsResetsAndIcons) {
    Make(10);
    view.m_hasLayout = true;
    view.m_metrics = {800, 600, 10, 20, 30, 40};
    view.m_buttonW = 64;
    view.m_buttonH = 48;
    hub->SetAppDefaults();
    AppSettingsRecord& r = *hub->GetIniFile();
    EXPECT_EQ(r.Model, L"Tessaview");
    // The PC icon is centred in what the button and margins leave: (800 - 64 - 10 - 30) / 2 = 348
    // and (600 - 48 - 20 - 40) / 2 = 246. The trash icon sits at the right edge, 696, and 16 above
    // the lowest position, 476.
    EXPECT_EQ(r.PCIcon, (stIntPoint{(800 - 64 - 10 - 30) / 2, (600 - 48 - 20 - 40) / 2}));
    EXPECT_EQ(r.TrashIcon, (stIntPoint{800 - 30 - 10 - 64, 600 - 40 - 20 - 48 - 16}));
    EXPECT_EQ(r.LanAddress, 0xC0A80001u);
    EXPECT_EQ(r.Device[5].PortNo, 8023);
    EXPECT_EQ(r.Device[5].Excel.Sheet, L"Sheet1");
    // Each axis is clamped by itself: -5 rises to 0 and 9999 falls to the lowest position that
    // still shows the whole button, 492.
    EXPECT_EQ(hub->ClampIconPosition({-5, 9999}, 179), (stIntPoint{0, 600 - 48 - 20 - 40}));

    // The two icons recover differently. An x of -1 sends the PC icon back to its centred 348,
    // while the trash icon's 5000 is only pulled in to 696 and its valid y of 3 stays.
    r.PCIcon = {-1, 0};
    r.TrashIcon = {5000, 3};
    hub->ValidateAppSettings();
    EXPECT_EQ(r.PCIcon.x, (800 - 64 - 10 - 30) / 2);
    EXPECT_EQ(r.TrashIcon, (stIntPoint{800 - 64 - 10 - 30, 3}));

    r.Device[2].DcoSource = 5;
    r.Device[2].DisplayInts[0] = 9;
    r.Device[2].KeyCode = L"gone";
    // A reset is not a fresh entry: the name and time settings return to their defaults, but
    // DcoSource and the display values survive.
    hub->ResetDeviceEntries();
    EXPECT_EQ(r.Device[2].KeyCode, L"");
    EXPECT_EQ(r.Device[2].TimeDiv, 22);
    EXPECT_EQ(r.Device[2].TimeDivLine, 25);
    EXPECT_EQ(r.Device[2].DcoSource, 5);
    EXPECT_EQ(r.Device[2].DisplayInts[0], 9);
}

TEST_F(HubFixture, EntryLookups) {
    Make(10);
    AppSettingsRecord& r = *hub->GetIniFile();
    for (int i = 0; i < 10; ++i) r.RecentFiles.Add(L"f" + std::to_wstring(i));
    // Index 0 is the path added last, so f9 comes first and f0 tenth. An index outside the list
    // gives an empty text.
    EXPECT_EQ(hub->GetRecentFile(0), L"f9");
    EXPECT_EQ(hub->GetRecentFile(9), L"f0");
    EXPECT_EQ(hub->GetRecentFile(10), L"");
    EXPECT_EQ(hub->GetRecentFile(-1), L"");

    r.Device[4].KeyCode = L"Tessaview-UsbNo0-MaxCh30-";
    stDeviceEntry probe;
    probe.KeyCode = L"Tessaview-UsbNo0-MaxCh30-";
    EXPECT_EQ(hub->FindDeviceEntryByName(probe), 4);
    EXPECT_EQ(hub->MakeConditionFilePath(L"C:\\Ini\\", 4), L"C:\\Ini\\Tessaview-UsbNo0-MaxCh30-.cnd");
    // The name becomes part of a file path, so one that would lead out of the folder yields an
    // empty path. SaveDeviceConditionIfChanged takes that as a reason to return 0 without writing.
    r.Device[4].KeyCode = L"..\\..\\Windows\\evil";
    EXPECT_EQ(hub->MakeConditionFilePath(L"C:\\Ini\\", 4), L"");
    EXPECT_EQ(hub->MakeConditionFilePath(L"C:\\Ini\\", 100), L"");

    EXPECT_EQ(hub->GetDeviceEntry(1), nullptr);  // no tab manager
    view.m_hasTabs = true;
    view.m_keys = {11, 12};
    view.m_entries.resize(2);
    view.m_entries[0].InUse = 1;
    // The argument is a key, not an index: 11 is found at position 0. A known key with a free
    // entry gives the shared default, and an unknown key gives null, so callers have to expect
    // both.
    EXPECT_EQ(hub->GetDeviceEntry(11), &view.m_entries[0]);
    EXPECT_EQ(hub->GetDeviceEntry(12), &CDataEx::GetDefaultDeviceEntry());  // free entry
    EXPECT_EQ(hub->GetDeviceEntry(13), nullptr);
    // Writers never get the shared default entry.
    EXPECT_EQ(hub->GetDeviceEntryPtr(11), &view.m_entries[0]);
    EXPECT_EQ(hub->GetDeviceEntryPtr(12), nullptr);
    EXPECT_EQ(hub->GetDeviceEntryPtr(13), nullptr);

    r.Device[3].Setting = std::make_shared<int>(1);
    r.Device[3].CalcChannels.resize(2);
    // Here -1 is not a bad index: it reaches entry 3 without naming it, whereas 100 is ignored.
    hub->ReleaseDeviceEntry(-1);
    EXPECT_EQ(r.Device[3].Setting, nullptr);
    EXPECT_TRUE(r.Device[3].CalcChannels.empty());
    hub->ReleaseDeviceEntry(100);  // ignored
}

TEST_F(HubFixture, RegionsReportClicksOnceAndMovement) {
    Make(10);
    const int a = hub->AllocHitRegion(L"button");
    ASSERT_EQ(a, 0);
    // Press and release both happen before the region is read, so the click has to be remembered
    // by UpdateHitRegions.
    hub->m_ptMouse = {10, 20};
    hub->m_bLButtonDown = 1;
    hub->UpdateHitRegions();
    hub->m_bLButtonDown = 0;
    hub->UpdateHitRegions();
    // Reading returns a copy and uses up the click, which is why the second read finds downSeen at
    // 0. Code that needs the click twice must keep the copy.
    HitRegion r1 = hub->GetHitRegion(a);
    EXPECT_EQ(r1.used, 1);
    EXPECT_EQ(r1.downSeen, 1);  // click
    EXPECT_EQ(r1.pressX, 10);
    HitRegion r2 = hub->GetHitRegion(a);
    EXPECT_EQ(r2.downSeen, 0);
    // Two presses between reads: still one click.
    for (int i = 0; i < 2; ++i) {
        hub->m_bLButtonDown = 1;
        hub->UpdateHitRegions();
        hub->m_bLButtonDown = 0;
        hub->UpdateHitRegions();
    }
    EXPECT_EQ(hub->GetHitRegion(a).downSeen, 1);
    EXPECT_EQ(hub->GetHitRegion(a).downSeen, 0);
    hub->m_ptMouse = {15, 27};
    // This result is dropped on purpose; the movement is checked on the read after it, from (10,
    // 20) to (15, 27).
    hub->GetHitRegion(a);
    const HitRegion moved = hub->GetHitRegion(a);
    EXPECT_EQ(moved.deltaX, 5);
    EXPECT_EQ(moved.deltaY, 7);

    EXPECT_EQ(hub->GetHitRegion(-1).used, 0);
    EXPECT_EQ(hub->GetHitRegion(50).used, 0);
    // Region 0 is still held from the start of the test, so the loop begins at 1 and fills the
    // table, after which allocation gives -1. Freeing -1 then makes region 0 available again.
    for (int i = 1; i < kHitRegionCount; ++i) EXPECT_EQ(hub->AllocHitRegion(), i);
    EXPECT_EQ(hub->AllocHitRegion(), -1);
    hub->FreeHitRegion(-1);
    EXPECT_EQ(hub->AllocHitRegion(), 0);
}

TEST_F(HubFixture, DragArmedFlagDeltaAndPendingCode) {
    Make(10);
    hub->m_bDragging = 1;
    hub->m_ptDeltaBase = {0, 0};
    hub->m_ptMouse = {3, 4};
    // Taking the delta moves its base to the current position, so a second call without movement
    // gives zero.
    EXPECT_EQ(hub->TakeMouseDelta(), (stIntPoint{3, 4}));
    EXPECT_EQ(hub->TakeMouseDelta(), (stIntPoint{0, 0}));
    EXPECT_EQ(hub->PollArmedFlag(), 0);  // 0 -> 1
    EXPECT_EQ(hub->m_nArmState, 1);
    hub->m_nPendingCode = 0x11;
    // The reset ends the drag and posts the pending code as wParam. The code is used up by that,
    // so the second reset posts nothing.
    hub->ResetPendingAction();
    EXPECT_EQ(hub->m_bDragging, 0);
    EXPECT_EQ(hub->m_nDragWindowId, -1);
    ASSERT_EQ(view.m_messages.size(), 1u);
    EXPECT_EQ(view.m_messages[0].msg, 0x801Cu);
    EXPECT_EQ(view.m_messages[0].wParam, 0x11u);
    EXPECT_TRUE(view.m_messages[0].posted);
    hub->ResetPendingAction();
    EXPECT_EQ(view.m_messages.size(), 1u);  // posted once
    EXPECT_EQ(hub->ConsumeArmedFlag(), 1);  // 1 -> 2 -> 0
    EXPECT_EQ(hub->m_nArmState, 0);
    EXPECT_EQ(hub->TakeMouseDelta(), (stIntPoint{0, 0}));
}

// Table 1 holds Ctrl+Shift+M at index 0 and Ctrl+M at index 1, and a run is recorded as table * 10
// + index, so 10 is the first entry. The record belongs to the test because the hub owns the table
// and may delete it first.
class FakeShortcuts : public IShortcutKeyTable {
public:
    int GetCount(int table) const override { return table == 1 ? 2 : 0; }
    bool GetEntry(int, int index, int& ctrl, int& shift, int& key) const override {
        ctrl = 1;
        shift = index == 0 ? 1 : 0;
        key = 'M';
        return true;
    }
    void Execute(int table, int index) override { m_runs.push_back(table * 10 + index); }
    std::vector<int>& m_runs;
    explicit FakeShortcuts(std::vector<int>& r) : m_runs(r) {}
};

// A shortcut whose window's loop closed the program: the view's parts took the table away while it
// ran (a crash under Wine when the next entry was looked up). The table lives until the shortcut
// returns, and no later entry runs.
class ClosingShortcuts : public FakeShortcuts {
public:
    ClosingShortcuts(std::vector<int>& r, CDataEx& hub, bool& alive)
        : FakeShortcuts(r), m_hub(hub), m_alive(alive) {
        m_alive = true;
    }
    ~ClosingShortcuts() override { m_alive = false; }
    // Both entries answer to the same keys, so a search that went on after the first would record
    // an 11 as well.
    bool GetEntry(int, int, int& ctrl, int& shift, int& key) const override {
        ctrl = shift = 1;
        key = 'K';
        return true;
    }
    void Execute(int table, int index) override {
        FakeShortcuts::Execute(table, index);
        // This gives up the hub's table in the middle of the table's own call. The hub has to keep
        // the object alive until Execute returns, or the next line would run in a deleted object.
        m_hub.SetShortcutKeyTable(nullptr);
        EXPECT_TRUE(m_alive);
    }
    CDataEx& m_hub;
    bool& m_alive;
};

TEST_F(HubFixture, AShortcutThatClosesTheProgramEndsTheKeysPress) {
    Make(10);
    std::vector<int> runs;
    bool alive = false;
    hub->SetShortcutKeyTable(std::make_unique<ClosingShortcuts>(runs, *hub, alive));
    platform->m_shift = platform->m_ctrl = true;
    hub->OnLogHotKey('K');
    EXPECT_EQ(runs, (std::vector<int>{10}));
    // The table is gone by the time the key press has been handled, so the hub held it no longer
    // than needed.
    EXPECT_FALSE(alive);
}

TEST_F(HubFixture, LogHotKeys) {
    Make(10);
    std::vector<int> runs;
    hub->SetShortcutKeyTable(std::make_unique<FakeShortcuts>(runs));
    // Only the key is passed to OnLogHotKey; the state of Shift and Ctrl is asked of the platform.
    platform->m_shift = platform->m_ctrl = true;
    hub->OnLogHotKey('M');  // log off: no mark, but the shortcut runs
    EXPECT_EQ(runs, (std::vector<int>{10}));
    EXPECT_TRUE(platform->m_shown.empty());

    hub->OnLogHotKey('L');
    ASSERT_TRUE(hub->IsLogOn());
    EXPECT_EQ(platform->m_shown.back(), L"Log Output Enable");
    // The box is bracketed by the modal-state message.
    ASSERT_GE(view.m_messages.size(), 2u);
    EXPECT_EQ(view.m_messages[0].msg, 0x803Au);
    EXPECT_EQ(view.m_messages[0].wParam, 1u);
    EXPECT_EQ(view.m_messages[1].wParam, 0u);

    const struct {
        int key;
        const wchar_t* box;
    } levelKeys[] = {
        {kVkF1, L"Log Level: ERROR"}, {kVkF2, L"Log Level: WARNING"}, {kVkF3, L"Log Level: INFO"}};
    for (const auto& k : levelKeys) {
        hub->OnLogHotKey(k.key);
        EXPECT_EQ(platform->m_shown.back(), k.box);
    }
    // The last argument is the event's level: 0 is dropped at INFO and 3 at ERROR, while the same
    // 0 is written once the level is FULL.
    hub->LogEvent(0x10, L"f", L"hidden", 0);  // below INFO
    hub->OnLogHotKey(kVkF1);
    hub->LogEvent(0x10, L"f", L"hidden", 3);  // below ERROR
    hub->OnLogHotKey(kVkF4);
    EXPECT_EQ(platform->m_shown.back(), L"Log Level: FULL");
    hub->LogEvent(0x10, L"f", L"shown", 0);
    hub->OnLogHotKey('M');
    const std::wstring path = dir.File(L"LOG_2024-03-04_05-06-07.csv");
    // The log is still on here, so written lines have to be readable in the file before it is
    // closed.
    const std::string text = ReadBytes(path);
    EXPECT_EQ(text.find("hidden"), std::string::npos);
    EXPECT_NE(text.find(",FULL,0x00000010,f,shown\r\n"), std::string::npos);
    EXPECT_NE(text.find(",INFO,0x00000000,mark,\r\n"), std::string::npos);

    hub->OnLogHotKey('L');
    EXPECT_FALSE(hub->IsLogOn());
    EXPECT_EQ(platform->m_shown.back(), L"Log Output Disable");
    hub->OnLogHotKey('L');  // same second: a second file, the first one kept
    EXPECT_TRUE(hub->IsLogOn());
    EXPECT_NE(ReadBytes(path).find("shown"), std::string::npos);

    // Deleting the hub with the log on closes it with every line written.
    hub->LogEvent(1, L"f", L"last words", 4);
    hub.reset();
    EXPECT_NE(ReadBytes(dir.File(L"LOG_2024-03-04_05-06-07_2.csv")).find("last words"), std::string::npos);
}

TEST_F(HubFixture, LogThatCannotBeCreatedIsNotReportedOn) {
    Make(10);
    hub->SetLogFolder(dir.File(L"no\\folder\\"));
    platform->m_shift = platform->m_ctrl = true;
    hub->OnLogHotKey('L');
    EXPECT_FALSE(hub->IsLogOn());
    EXPECT_EQ(platform->m_shown.back().find(L"Log Output Enable"), std::wstring::npos);
    // The one box counted below is from the failed start; without an open log the level key shows
    // none.
    hub->OnLogHotKey(kVkF4);  // nothing to set
    EXPECT_EQ(platform->m_shown.size(), 1u);
}

TEST_F(HubFixture, DebugMonitorForwardingAndDebugPage) {
    Make(10);
    EXPECT_EQ(hub->DebugLog(1, L"x"), 0);
    std::vector<std::wstring> rows;
    hub->SetDebugMonitor(std::make_unique<FakeMonitor>(rows));
    EXPECT_EQ(hub->DebugLogAt(L"Pos", -3), 1);
    hub->DebugLogRect(L"Rect", 1, 2, 3, 4);
    // The log was not turned on in this test: the monitor gets events regardless, as the bare text
    // without code or function name.
    hub->LogEvent(0, L"f", L"event", 2);
    EXPECT_EQ(rows, (std::vector<std::wstring>{L"Pos(-3)", L"Rect(1,2,3,4)", L"event"}));

    hub->ShowDebugCommandDialog();
    EXPECT_EQ(view.m_debugDialogs, 1);
    ASSERT_EQ(view.m_messages.size(), 2u);
    EXPECT_EQ(view.m_messages[0].wParam, 1u);
    EXPECT_EQ(view.m_messages[1].wParam, 0u);
}

// The one test of the program-wide object: after shutdown it is never rebuilt.
TEST(DataExLifecycle, RefusedSafelyAfterShutdown) {
    auto platform = std::make_shared<FakePlatform>();
    // The platform has to be in place before the first GetDataEx, since the object made there is
    // the one that reports it.
    SetDataExPlatform(platform);
    CDataEx* hub = GetDataEx();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(GetDataEx(), hub);
    EXPECT_EQ(PeekDataEx(), hub);
    EXPECT_EQ(hub->GetPlatform(), platform.get());
    // The date-format code follows the loaded language.
    const stSystemTime t{2024, 2, 0, 3, 4, 5, 6, 0};
    ASSERT_EQ(hub->LoadLanguage(8), 1);
    EXPECT_EQ(GetDateFormatCode(), 8);
    // The third field of the time is the weekday and does not appear in the texts: t is 3 February
    // 2024, 04:05:06. Language 8 puts the day first, in file names too, while language 1 starts
    // with the year.
    EXPECT_EQ(FormatDateTimeBySetting(t), L"03.02.2024 04:05:06");
    EXPECT_EQ(MakeDatedFileName(6, t), L"030224-040506.ACND");
    EXPECT_EQ(AppendDateStamp(L"x", &t), L"x03-02-2024_04-05-06");
    hub->LoadLanguage(1);
    EXPECT_EQ(FormatDateTimeBySetting(t), L"2024-02-03 04:05:06");
    EXPECT_EQ(MakeDatedFileName(1, t), L"240203-040506.QZV");
    hub->LoadLanguage(5);
    EXPECT_EQ(FormatDateTimeBySetting(t), L"2024/02/03 04:05:06");
    hub->LoadLanguage(3);
    EXPECT_EQ(FormatDateTimeBySetting(t), L"03/02/2024 04:05:06");
    // Names of now take the hub platform's clock.
    EXPECT_EQ(MakeArchiveName(), L"040324-050607.ACND");
    EXPECT_EQ(AppendDateStamp(L"x"), L"x04-03-2024_05-06-07");

    // Protected texts use the record's offset when it has three digits.
    EXPECT_EQ(EncodeProtectedText(L"A"), L"0382");
    hub->GetIniFile()->ProtectedTextOffset = 500;
    // With offset 500 the letter A, code 65, becomes 565 and is padded to four digits. An offset
    // of 50 has only two digits, so the default is used in its place.
    EXPECT_EQ(GetProtectedTextOffset(), 500);
    EXPECT_EQ(EncodeProtectedText(L"A"), L"0565");
    EXPECT_EQ(DecodeProtectedText(L"0565"), L"A");
    hub->GetIniFile()->ProtectedTextOffset = 50;
    EXPECT_EQ(GetProtectedTextOffset(), kDefaultProtectedTextOffset);

    DeleteDataEx();
    EXPECT_EQ(GetDataEx(), nullptr);
    EXPECT_EQ(PeekDataEx(), nullptr);
    // After the shutdown the free functions answer with fixed fallbacks instead of building a new
    // hub, so late callers still get a text, a date format and an offset.
    EXPECT_EQ(GetText(9), L"Error Code=9");
    EXPECT_EQ(GetDateFormatCode(), 2);
    EXPECT_EQ(GetProtectedTextOffset(), kDefaultProtectedTextOffset);
    DeleteDataEx();  // twice is harmless

    // Only the start-up code builds it again, and only explicitly.
    CDataEx* reopened = OpenDataEx();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(OpenDataEx(), reopened);
    EXPECT_EQ(GetDataEx(), reopened);
    DeleteDataEx();
    EXPECT_EQ(GetDataEx(), nullptr);
    // Done last, so that the fake platform is not left installed for tests that run later in the
    // same process.
    SetDataExPlatform(nullptr);
}

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

// The Res folder beside the program: a hub built without a path finds the shipped texts.
TEST(DataExRes, LanguageFileBesideTheProgram) {
    // This needs the real Res folder beside the test program; the other tests write their own
    // language file. If it is missing, the assertion prints the hub's explanation.
    CDataEx hub(std::make_shared<FakePlatform>());
    ASSERT_TRUE(hub.IsLanguageAvailable()) << hub.GetLanguageProblemText();
    EXPECT_EQ(hub.GetLanguageProblemText(), L"");
    EXPECT_EQ(hub.GetText(1971), L"The checksum of the file is correct.");
    EXPECT_EQ(hub.GetLanguage()->GetPath(), GetResFolder() + L"LanguageTable.txt");
}

// At most ten paths, most recent first, no duplicates; whole-text, case-sensitive look-up.
TEST(RecentFiles, AddMovesToFrontDropsTheOldestAndFindsExactText) {
    RecentFileList list;
    for (int i = 1; i <= 11; ++i) list.Add(L"C:\\f" + std::to_wstring(i));
    EXPECT_EQ(list.At(0), L"C:\\f11");
    EXPECT_EQ(list.At(9), L"C:\\f2");  // f1 dropped
    EXPECT_EQ(list.At(10), L"");
    EXPECT_EQ(list.Find(L"C:\\f1"), -1);
    // Adding a known path moves it instead of copying it: f11 slides to position 1 and f2 stays
    // tenth, so nothing is pushed out.
    list.Add(L"C:\\f5");
    EXPECT_EQ(list.At(0), L"C:\\f5");
    EXPECT_EQ(list.At(1), L"C:\\f11");
    EXPECT_EQ(list.Find(L"C:\\f5"), 0);
    EXPECT_EQ(list.Find(L"C:\\F5"), -1);
    EXPECT_EQ(list.At(9), L"C:\\f2");  // still ten, no second copy
    // Removing closes the gap, so f10 moves up to position 1 and the tenth place is empty.
    // Removing an unknown path changes nothing.
    list.Remove(L"C:\\f11");
    list.Remove(L"C:\\absent");
    EXPECT_EQ(list.At(1), L"C:\\f10");
    EXPECT_EQ(list.At(9), L"");
}

}  // namespace
}  // namespace kx::test
