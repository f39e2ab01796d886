/*
 * Tests how shortcut files become key tables and how an action number becomes calls on the host. A
 * recording host holds canned state and logs the actions' effects as strings, so a test compares
 * the whole ordered list of calls. Parsing is checked on the table entries, and key presses go
 * through a hub that reads Ctrl and Shift from a test platform and the display mode from a test
 * view. The remaining tests call ExecuteAction directly, without a key press.
 */
#include "uikit/ShortcutKeyTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/hub/tests/NullHubSeams.h"
#include "platform/Text.h"
#include "tests/common/SourceFolders.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextReader.h"
#include "uikit/WindowEx.h"
#include "uikit/tests/ToolkitFixture.h"

namespace {

using kx::test::kAppLine;
using kx::test::Section;

// Records every call as "name(arguments)".
struct RecordingHost : kx::IShortcutHost {
    std::vector<std::string> calls;
    // The defaults let an action such as 3 or 23 run; a case changes only the state whose effect
    // it checks. A window of -1 stands for none.
    int window = 0;
    bool tab = true;
    // Answered as the tab's run mode, which selects what a step acts on: with 1 action 12 scrolls
    // by time, with 2 action 13 steps lines, with 3 it moves the FFT cursor.
    int wave = 1;
    int kind = 5;
    int runMode = 2;
    // Decides the direction of the FFT cursor: action 13 moves it by -10 with mode 0 and by +10
    // with mode 2.
    int fftMode = 0;
    bool textInput = false;
    bool busy = false;
    bool debug = false;
    bool timer = false;
    int tabs = 3;
    // The last of the three tabs, so that a step forward has to wrap to index 0.
    int selected = 2;
    CButtonEx* knobSet = nullptr;
    // Chooses the cursor that is moved: "A" leads to cursor number 1 and "B" to number 0 in the
    // calls below.
    std::wstring cursor = L"A";

    // The const queries cannot call this, so the log holds effects only and an action that merely
    // asks and then declines leaves it empty.
    void Note(const std::string& c) { calls.push_back(c); }
    // The comma expression logs first and then yields 1 as the result; the other logging overrides
    // that return a value work the same way.
    int ToggleControlPanel() override { return Note("panel"), 1; }
    int ResetConnectWait() override { return Note("wait"), 1; }
    int ShowInformation() override { return Note("info"), 1; }
    int ReviewFile(const std::wstring&, int a, int b) override {
        return Note("review(" + std::to_string(a) + "," + std::to_string(b) + ")"), 1;
    }
    int GetPanelPageId() const override { return 1; }
    bool IsDebugPageEnabled() const override { return debug; }
    bool SelectPanelPage(int id) override { return Note("page(" + std::to_string(id) + ")"), true; }
    bool IsPanelBusy() const override { return busy; }
    int ClickPanelButton(int b) override { return Note("click(" + std::to_string(b) + ")"), 1; }
    int GetActiveWindow() const override { return window; }
    bool HasSelectedTab(int) const override { return tab; }
    int GetTabRunMode(int) const override { return wave; }
    int GetTabKind(int) const override { return kind; }
    int GetMemberRunMode(int) const override { return runMode; }
    // Value 1 reads as set, so action 3 shows up as store(1,0): it writes back the opposite of
    // what it read.
    int GetStoredValue(int, int k) const override { return k == 1 ? 1 : 0; }
    void SetStoredValue(int, int k, int v) override {
        Note("store(" + std::to_string(k) + "," + std::to_string(v) + ")");
    }
    void RequestWindowRedraw(int v, int w) override {
        Note("redraw(" + std::to_string(v) + "," + std::to_string(w) + ")");
    }
    void RequestTabScreensRedraw(int) override { Note("screens"); }
    // The time figures work together: from 100, a step back of 2 gives scroll(98), while a step
    // forward is held at the 120 that GetScrollPosition answers.
    double PositionToTime(int) const override { return 100; }
    double SampleIndexToTime(int, int n) const override { return n == 1 ? 0 : 40; }
    double GetScrollPosition(int) const override { return 120; }
    int SetScrollPosition(int, double t, int, int, int) override {
        // The time is cut to a whole number for the log, so a difference in the fraction would not
        // be noticed.
        return Note("scroll(" + std::to_string(static_cast<int>(t)) + ")"), 1;
    }
    int StepLinesX(int f) override { return Note("linesX(" + std::to_string(f) + ")"), 1; }
    int GetFftDisplayMode(int) const override { return fftMode; }
    int MoveFftCursorPoint(int, int d) override { return Note("fft(" + std::to_string(d) + ")"), 1; }
    CButtonEx* GetWindowButtonSet(int) const override { return knobSet; }
    int OpenSettingMenu(int p) override { return Note("settings(" + std::to_string(p) + ")"), 1; }
    int OpenDataSearch() override { return Note("search"), 1; }
    bool IsTextInputActive() const override { return textInput; }
    std::wstring GetActiveCursor(int) const override { return cursor; }
    // The two cursors start at different positions, so a result also tells which one was read: 30
    // - 40 is held at 0 for number 1, and 5 + 40 gives 45 for number 0.
    int64_t GetCursorPosition(int c, int) const override { return c == 1 ? 30 : 5; }
    int SetCursorPosition(int64_t p, int c, int, int) override {
        return Note("cursor(" + std::to_string(p) + "," + std::to_string(c) + ")"), 1;
    }
    int SyncCursors(int f) override { return Note("sync(" + std::to_string(f) + ")"), 1; }
    int GetTabCount(int) const override { return tabs; }
    int GetSelectedTabIndex(int) const override { return selected; }
    int SelectTabMember(int, int i) override { return Note("tab(" + std::to_string(i) + ")"), 1; }
    bool IsDebugSettingOn() const override { return debug; }
    bool IsKeyTimerRunning() const override { return timer; }
    int StartKeyTimer() override { return Note("timer on"), 1; }
    int StopKeyTimer() override { return Note("timer off"), 1; }
};

TEST(ShortcutKeyTable, ReadsBothSections) {
    kx::test::ToolkitFixture fx;
    // An entry is stored at its [KeyCodeID] line with the values read so far. "Next" fills 0, 1
    // and 2 in turn, and the fourth one exceeds [Max] 3 and is dropped. In the second section, 59
    // and -1 lie outside the 59 entries, whose last index is 58.
    fx.UseShortcuts(kAppLine +
                    Section("CONNECT_WINDOW",
                            "[Max] 3\n[Ctrl] 1\n[KeyCode] 33\n[KeyCodeID] Next\n"
                            "[Shift] 1\n[KeyCode] 34\n[KeyCodeID] Next\n"
                            "[KeyCodeID] Next\n[KeyCodeID] Next\n") +
                    Section("MULTI_WINDOW",
                            "[KeyCodeID] 0\n[Max] 59\n[KeyCode] 70\n[KeyCodeID] 58\n[KeyCodeID] 59\n"
                            "[KeyCodeID] -1\n"));
    ShortcutKeyTable table(&fx.Hub());
    const auto& t0 = table.GetEntries(0);
    ASSERT_EQ(t0.size(), 3u);
    EXPECT_EQ(t0[0].ctrl, 1);
    EXPECT_EQ(t0[0].shift, 0);
    EXPECT_EQ(t0[0].keyCode, 33);
    EXPECT_EQ(t0[1].ctrl, 1);  // carried over from the entry before
    EXPECT_EQ(t0[1].shift, 1);
    EXPECT_EQ(t0[2].keyCode, 34);
    const auto& t1 = table.GetEntries(1);
    ASSERT_EQ(t1.size(), 59u);
    EXPECT_EQ(t1[0].keyCode, -1);  // before [Max]: ignored, matches no key
    EXPECT_EQ(t1[58].keyCode, 70);
    int c = 0, s = 0, k = 0;
    // An entry that no line filled is reported as absent although its index is in range; a table
    // number of 2 is refused too.
    EXPECT_FALSE(table.GetEntry(1, 0, c, s, k));
    EXPECT_TRUE(table.GetEntry(1, 58, c, s, k));
    EXPECT_FALSE(table.GetEntry(2, 0, c, s, k));
    // Counts beyond the limits end the section; a missing file leaves the tables empty.
    fx.UseShortcuts(kAppLine + Section("MULTI_WINDOW", "[Max] 999999\n"));
    ShortcutKeyTable big(&fx.Hub());
    EXPECT_EQ(big.GetCount(1), 0);
    kx::SetShortcutFilePathOverride(fx.TempFile(L"none.txt"));
    EXPECT_EQ(ShortcutKeyTable(&fx.Hub()).GetCount(0), 0);
}

// The hub looks key presses up with the keyboard state of the moment.
struct KeyPlatform : kx::IHubPlatform {
    bool ctrl = false;
    bool shift = false;
    uint32_t GetTickCount() override { return 0; }
    stSystemTime GetLocalTime() override { return {}; }
    // Only the two modifiers can be down; any other key reads as up.
    bool IsKeyDown(int key) override {
        return (key == kx::kVkControl && ctrl) || (key == kx::kVkShift && shift);
    }
    int ShowMessage(void*, const std::wstring&, uint32_t) override { return 1; }
    void* LoadCursorHandle(int, int) override { return nullptr; }
};

// Mode 3 makes the hub look in table 1, mode 2 in table 0.
struct ModeView : kx::CNullHubView {
    int mode = 3;
    int GetDisplayMode() const override { return mode; }
};

TEST(ShortcutKeyTable, KeyPressesRunEveryMatchingAction) {
    kx::test::ToolkitFixture fx;
    // Both tables bind Ctrl+33, so the calls reveal which one was consulted. In table 1 the same
    // key belongs to actions 0 and 1 with Ctrl and to action 57 without it.
    fx.UseShortcuts(kAppLine + Section("CONNECT_WINDOW", "[Max] 6\n[Ctrl] 1\n[KeyCode] 33\n[KeyCodeID] 0\n") +
                    Section("MULTI_WINDOW",
                            "[Max] 59\n[KeyCode] 33\n[Ctrl] 1\n[KeyCodeID] 0\n[KeyCodeID] 1\n"
                            "[Ctrl] 0\n[KeyCodeID] 57\n"));
    // The test keeps its share of the platform, so it can press and release the modifiers after
    // the hub has been built.
    auto platform = std::make_shared<KeyPlatform>();
    CDataEx hub(platform, std::wstring(kx::test::UikitResFolder()) + L"LanguageTable.txt");
    ModeView view;
    hub.SetView(&view);
    RecordingHost host;
    auto owned = std::make_unique<ShortcutKeyTable>(&hub, &host);
    // The hub takes over the table, but the table only points to the host, which stays a local of
    // this test.
    hub.SetShortcutKeyTable(std::move(owned));
    hub.OnLogHotKey(33);  // Ctrl up: only action 57
    EXPECT_EQ(host.calls, std::vector<std::string>{"tab(0)"});
    host.calls.clear();
    platform->ctrl = true;
    hub.OnLogHotKey(33);  // both Ctrl entries, the lower number first
    EXPECT_EQ(host.calls, (std::vector<std::string>{"panel", "info"}));
    host.calls.clear();
    platform->shift = true;
    // The modifiers must match exactly: no entry asks for Shift, so Ctrl+Shift+33 runs nothing,
    // not even the Ctrl entries.
    hub.OnLogHotKey(33);
    EXPECT_TRUE(host.calls.empty());
    platform->shift = false;
    view.mode = 2;  // the connection window consults table 0 only
    hub.OnLogHotKey(33);
    EXPECT_EQ(host.calls, std::vector<std::string>{"panel"});
    // The view is declared after the hub and so is destroyed before it; the hub must let go of the
    // pointer first.
    hub.SetView(nullptr);
}

TEST(ShortcutKeyTable, ActionsCheckTheirPreconditions) {
    kx::test::ToolkitFixture fx;
    ShortcutKeyTable table(&fx.Hub(), nullptr, false);
    // One action run against one host state. The calls are the complete expected log in order, so
    // an empty list means that the action must have no effect.
    struct Case {
        int table;
        int action;
        // A plain function pointer, so a setup lambda cannot capture anything; null keeps the
        // host's defaults.
        void (*setup)(RecordingHost&);
        std::vector<std::string> calls;
    };
    // Several actions appear both with their condition met and with it broken: 52 clicks button 7
    // unless the panel is busy, and 48 searches only in run mode 7. Tabs wrap both ways: 57 goes
    // from 2 to 0, 58 from 0 to 2. The last two rows use an unknown action and an unknown table,
    // which are ignored.
    const Case cases[] = {
        {0, 4, nullptr, {"review(0,1)"}},
        {0, 5, nullptr, {}},  // the debug page is not enabled
        {0, 5, [](RecordingHost& h) { h.debug = true; }, {"page(2)"}},
        {1, 3, nullptr, {"store(1,0)", "redraw(1,0)"}},
        {1, 3, [](RecordingHost& h) { h.tab = false; }, {}},
        {1, 3, [](RecordingHost& h) { h.window = -1; }, {}},
        {1, 12, nullptr, {"scroll(98)"}},   // one sample takes no time: a step of 2
        {1, 15, nullptr, {"scroll(120)"}},  // never beyond the end
        {1, 13, [](RecordingHost& h) { h.wave = 2; }, {"linesX(1)"}},
        {1, 13, [](RecordingHost& h) { h.wave = 3; }, {"fft(-10)", "screens"}},
        {1, 13, [](RecordingHost& h) { h.wave = 3, h.fftMode = 2; }, {"fft(10)", "screens"}},
        {1, 23, nullptr, {"settings(1)"}},
        {1, 23, [](RecordingHost& h) { h.kind = 8; }, {}},
        {1, 23, [](RecordingHost& h) { h.runMode = 4; }, {}},
        {1, 45, nullptr, {"cursor(0,1)"}},  // 30 - 40, not below 0
        {1,
         47,
         [](RecordingHost& h) { h.cursor = L"B", h.wave = 3; },
         {"sync(1)", "cursor(45,0)", "sync(0)"}},
        {1, 46, [](RecordingHost& h) { h.textInput = true; }, {}},
        {1, 48, [](RecordingHost& h) { h.runMode = 7; }, {"search"}},
        {1, 48, nullptr, {}},
        {1, 52, nullptr, {"click(7)"}},
        {1, 52, [](RecordingHost& h) { h.busy = true; }, {}},
        {1, 53, [](RecordingHost& h) { h.runMode = 4; }, {"click(7)"}},
        {1, 54, nullptr, {}},
        {1, 54, [](RecordingHost& h) { h.debug = true, h.timer = true; }, {"timer off"}},
        {1, 57, nullptr, {"tab(0)"}},
        {1, 58, [](RecordingHost& h) { h.selected = 0; }, {"tab(2)"}},
        {1, 99, nullptr, {}},
        {2, 0, nullptr, {}},
    };
    for (const Case& c : cases) {
        // A fresh host for each case keeps state and calls from leaking into the next one.
        RecordingHost host;
        if (c.setup) c.setup(host);
        // The table is shared by all cases, so it must be pointed at the new host before the
        // action runs; the previous host no longer exists.
        table.SetHost(&host);
        table.ExecuteAction(c.table, c.action);
        EXPECT_EQ(host.calls, c.calls) << "table " << c.table << " action " << c.action;
    }
}

// Here the effect lands on a real button set instead of in the log, so the knob's offset is
// checked.
TEST(ShortcutKeyTable, VerticalKnobStepsOnAYtTab) {
    kx::test::ToolkitFixture fx;
    fx.UseLayout(kAppLine + Section("Window_K", "[Size] 200, 500\n") +
                 Section("Button_K",
                         "[Max] 7\n[ImageSize1] 16, 16\n[Transparent] BarH, 1, 1, 1, 1\n"
                         "[ButtonID] 6, -17, 16, Knob\n"));
    CWindowEx window(nullptr, &fx.Hub());
    ASSERT_TRUE(window.LoadLayout(nullptr, L"Window_K"));
    CButtonEx set(&window, L"Button_K", nullptr, -1, &fx.Hub());
    // The scroll range is set and the button laid out before the knob is placed; the ASSERT below
    // then confirms the starting offset of 100 on which both steps rely.
    set.SetScrollRangeH(6, 5000);
    set.LayoutButton(6);
    set.PlaceScrollKnob(6, 100, 0);
    set.LayoutButton(6);
    ASSERT_EQ(set.GetRecord(6)->offsetY, 100);
    RecordingHost host;
    // The action gets its button set through GetWindowButtonSet, which answers null unless a test
    // fills this in.
    host.knobSet = &set;
    ShortcutKeyTable table(&fx.Hub(), &host, false);
    // Action 17 moves the knob 40 up, from 100 to 60, and action 19 moves it the same 40 back.
    table.ExecuteAction(1, 17);
    EXPECT_EQ(set.GetRecord(6)->offsetY, 60);
    table.ExecuteAction(1, 19);
    EXPECT_EQ(set.GetRecord(6)->offsetY, 100);
}

}  // namespace
