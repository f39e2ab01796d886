// The waveform-area menus: which root opens per area, wave type and run state; what the trees list
// under their conditions; steppers that keep the menu open; labels and marks that follow the
// state; entries whose window or channel has gone.
#include <gtest/gtest.h>

#include <algorithm>

#include "menus/ContextController.h"
#include "menus/MenuTrees.h"
#include "menus/PopupMenu.h"
#include "menus/WaveEntries.h"
#include "menus/tests/MenuRig.h"
#include "platform/AppMessages.h"

namespace kx::test {
namespace {

MenuFacts WaveMenuFacts(int wave, int runMode, int model = 8) {
    MenuFacts f;
    f.displayMode = 3;
    f.waveType = wave;
    f.tabType = 0;
    f.activeWindow = 0;
    f.selectedTab = 0;
    f.slot = 0;
    f.runMode = runMode;
    f.hasSettings = 1;
    f.hasCommands = 1;
    f.modelId = model;
    f.replaySource = 1;
    return f;
}

AbsContext* ChildNamed(const AbsContext& list, const char* name) {
    for (const auto& child : list.Children())
        if (std::string(child->ClassName()) == name) return child.get();
    return nullptr;
}

int Count(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

bool Said(const std::vector<std::string>& calls) {
    const std::string message = "PostViewMessage(" + std::to_string(WM_APP_SHOW_TEXT_MESSAGE) + "," +
                                std::to_string(kTextMenuTargetGone) + ",0)";
    return Count(calls, message) == 1;
}

// ---- the root of each waveform area

struct WaveRootCase {
    const char* what;
    int window;
    int item;
    int wave;
    int runMode;
    int tabType;  // 7..10 group tabs; 5 with a record-count limit: logger replay with events
    int area;     // the last pressed area code
    const char* root;
};

TEST(WaveMenuRoots, EachAreaOpensTheRootOfItsSituation) {
    // clang-format off
    const WaveRootCase cases[] = {
        {"right click Y-T live",        3, -1, 1, 2, 0, 8, "CCWaveRButtonClick_YT_Fr_Rec"},
        {"right click Y-T recording",   3, -1, 1, 4, 0, 9, "CCWaveRButtonClick_YT_Fr_Rec"},
        {"right click Y-T replay",      3, -1, 1, 7, 0, 8, "CCWaveRButtonClick_YT_Play"},
        {"right click outside a wave",  3, -1, 1, 2, 0, 3, ""},
        {"right click X-Y",             3, -1, 2, 2, 0, 8, ""},
        {"right click FFT live",        11, -1, 3, 2, 0, 8, "CCWaveRButtonClick_FFT_Fr_Rec"},
        {"right click FFT replay",      12, -1, 3, 8, 0, 8, "CCWaveRButtonClick_FFT_Play"},
        {"cursor Y-T recording",        3, 20, 1, 4, 0, 0, "CWaveCursor_YT_Rec_Ng"},
        {"cursor Y-T PC replay",        3, 20, 1, 7, 0, 0, "CWaveCursor_YT_Play_Ng"},
        {"cursor Y-T group replay",     3, 20, 1, 8, 8, 0, "CWaveCursor_YT_Play_G"},
        {"cursor Y-T live",             3, 20, 1, 2, 0, 0, ""},
        {"cursor FFT recording group",  3, 20, 3, 4, 9, 0, "CWaveCursor_FFT_Rec_G"},
        {"cursor FFT replay",           3, 20, 3, 7, 0, 0, "CWaveCursor_FFT_Play_Ng"},
        {"control Y-T live",            3, 18, 1, 2, 0, 0, "CCWaveformControl_YT_Fr_Ng"},
        {"control Y-T demo",            3, 18, 1, 9, 0, 0, "CCWaveformControl_YT_Fr_Ng"},
        {"control X-Y recording group", 3, 18, 2, 4, 7, 0, "CCWaveformControl_XY_Rec_G"},
        {"control FFT replay",          3, 18, 3, 8, 0, 0, "CCWaveformControl_FFT_Play_Ng"},
        {"control no logger",           3, 18, 1, -1, 0, 0, ""},
        {"monitor Y-T live group",      4, 23, 1, 2, 10, 0, "CMonitor_YT_Fr_G"},
        {"monitor FFT recording",       4, 23, 3, 4, 0, 0, "CMonitor_FFT_Rec_Ng"},
        {"channel list Y-T live",       4, -1, 1, 2, 0, 7, "CMonitorCHlist_Fr_Play_Ng"},
        {"channel list Y-T recording",  4, -1, 1, 4, 0, 7, ""},
        {"big list",                    4, 10, 1, 2, 0, 0, "CMonitorBiglistUnique2"},
        {"time line live",              7, -1, 1, 2, 0, 0, "CTimeLine_Fr_Rec"},
        {"time line replay",            7, 15, 1, 8, 0, 0, "CTimeLine_Play"},
        {"time line no connection",     7, -1, 1, 1, 0, 0, ""},
        {"status Y-T",                  5, 23, 1, 2, 0, 0, "CStatusYT_XY"},
        {"status FFT",                  6, 25, 3, 4, 0, 0, "CStatusFFT"},
        {"status replay",               5, 23, 2, 7, 0, 0, "CStatusPlay"},
        {"alarm mark",                  9, 12, 1, 2, 0, 0, "CAlarmUnique"},
        {"alarm, other item",           9, 13, 1, 2, 0, 0, ""},
    };
    // clang-format on
    CRecordingMenuHost host;
    CMenuScope scope(host);
    for (const WaveRootCase& c : cases) {
        SCOPED_TRACE(c.what);
        host.facts = WaveMenuFacts(c.wave, c.runMode);
        host.facts.slot = c.runMode >= 0 ? 0 : -1;
        host.facts.tabType = c.tabType;
        host.facts.lastAreaCode = c.area;
        std::unique_ptr<AbsContext> root = CreateContextMenuRoot(c.window, c.item);
        EXPECT_EQ(root ? std::string(root->ClassName()) : std::string(), c.root);
    }
}

// ---- what the trees list

struct ListCase {
    const char* what;
    const char* root;
    int wave;
    int model;
    int replaySource;
    int marked;
    std::vector<std::string> children;  // after the hidden ones are dropped
};

TEST(WaveMenuTrees, ConditionsDecideTheChildren) {
    using V = std::vector<std::string>;
    // clang-format off
    const ListCase cases[] = {
        {"Y-T cursor, recording Kelmar", "CWaveCursor_YT_Rec_Ng", 1, 4, 1, 0, V{"CComment"}},
        {"Y-T cursor, recording other",  "CWaveCursor_YT_Rec_Ng", 1, 8, 1, 0, V{}},
        {"FFT cursor, recording Kelmar", "CWaveCursor_FFT_Rec_G", 3, 4, 1, 0,
         V{"CComment", "CBetweenCursorsUp", "CBetweenCursorsDown"}},
        {"FFT cursor, recording other",  "CWaveCursor_FFT_Rec_Ng", 3, 8, 1, 0,
         V{"CBetweenCursorsUp", "CBetweenCursorsDown"}},
        {"FFT status",                   "CStatusFFT", 3, 8, 1, 0,
         V{"CClearReConnectCount", "CClearReTryCount", "CClearBreakCount"}},
        {"big list without the flag",    "CMonitorBiglistUnique2", 1, 8, 1, 0, V{"CMonitorDispChange"}},
        {"Y-T replay, no replay source", "CCWaveformControl_YT_Play_G", 1, 8, 0, 0,
         V{"CTimeDivDown", "CTimeDivUp", "CTimeDivAll", "CSpanControl", "CWaveDataControl", "CWaveSort"}},
        {"child windows of X-Y",         "CChildWindow", 2, 8, 1, 0, V{"CDispDigitalWave", "CDispCalc", "CWindowOnOff"}},
        {"child windows of Y-T",         "CChildWindow", 1, 8, 1, 0,
         V{"CDispDigitalWave", "CDispCalc", "CDispForcusDigital", "CWindowOnOff"}},
        {"group monitor, unmarked",      "CMonitor_YT_Play_G", 1, 8, 1, 0,
         V{"CAllChSelect", "CChSetting", "CMonitorDispChange"}},
        {"group monitor, marked",        "CMonitor_YT_Rec_G", 1, 8, 1, 1,
         V{"CChCalc", "CAllChSelect", "CChSetting", "CMonitorDispChange"}},
        {"group channel list, marked",   "CMonitorCHlist_Fr_Play_G", 1, 8, 1, 1,
         V{"CCreateTabR", "CChCalc", "CChDelete"}},
        {"X-Y recording control",        "CCWaveformControl_XY_Rec_G", 2, 8, 1, 0,
         V{"COrigAdjust", "CXYWavePosition", "CXYVernie", "CXYClear", "CWaveChange"}},
        {"FFT live control",             "CCWaveformControl_FFT_Rec_G", 3, 8, 1, 0,
         V{"CFFTSpan", "CFFTPosition", "CFFTPeakFiletr", "CFFTReset", "CFFTWaveStartStop", "CWaveChange"}},
    };
    // clang-format on
    CRecordingMenuHost host;
    CMenuScope scope(host);
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        host.facts = WaveMenuFacts(c.wave, 4, c.model);
        host.facts.replaySource = c.replaySource;
        host.facts.currentChannelMarked = c.marked;
        host.wave = LiveWave(c.wave);
        EXPECT_EQ(ChildNames(*OpenRoot(c.root)), c.children);
    }
}

TEST(WaveMenuTrees, SubMenusListByTheTabAndTheCameraSetting) {
    CRecordingMenuHost host;
    CMenuScope scope(host);
    host.facts = WaveMenuFacts(1, 2);
    host.wave = LiveWave();
    auto onOff = [&](int imageFunc, int tabType) {
        host.wave.imageFunc = imageFunc;
        host.facts.tabType = tabType;
        std::unique_ptr<AbsContext> root = OpenRoot("CChildWindow");
        AbsContext* sub = ChildNamed(*root, "CWindowOnOff");
        sub->BuildChildren();
        return sub->ChildCount();
    };
    EXPECT_EQ(onOff(1, 5), 7u);
    EXPECT_EQ(onOff(1, 8), 6u);
    EXPECT_EQ(onOff(1, 3), 6u);
    EXPECT_EQ(onOff(0, 5), 6u);
    // The monitor's display list offers the focused channel in a Y-T tab only.
    for (int wave : {1, 3}) {
        host.facts.waveType = wave;
        std::unique_ptr<AbsContext> root = OpenRoot("CMonitor_FFT_Fr_Ng");
        AbsContext* display = ChildNamed(*root, "CMonitorDispChange");
        display->BuildChildren();
        EXPECT_EQ(display->ChildCount(), wave == 1 ? 3u : 2u);
    }
    // A maximised window: the new-tab list is disabled and dropped from the root.
    host.facts.windowMaximised = 1;
    EXPECT_TRUE(OpenRoot("CMonitorCHlist_Fr_Play_Ng")->HasNoChildren());
}

// ---- steppers

TEST(WaveSteppers, StepOneRowPerClickAndKeepTheMenuOpen) {
    CRecordingMenuHost host;
    CMenuScope scope(host);
    host.facts = WaveMenuFacts(1, 2);
    host.wave = LiveWave();
    CPopupMenuRun run;
    ASSERT_TRUE(run.Open(MakeRootByName("CCWaveformControl_YT_Fr_Ng"), 0, 18, 0, 0));
    AbsContext* root = run.Root();
    const int down = ChildNamed(*root, "CTimeDivDown")->GetId();
    // Many clicks past any table end: each asks for one relative step (index 0), which the view
    // keeps inside its division table; never a row number of its own.
    for (int i = 0; i < 40; ++i) run.Choose(down, 0);
    EXPECT_EQ(Count(host.calls, "ChangeTimeDiv(0,0,1,0,-1)"), 40);
    ASSERT_NE(run.Root(), nullptr);
    // The span panel: opened twice it shows its ten rows once; the arrows carry their fixed ids.
    AbsContext* span = ChildNamed(*root, "CSpanControl");
    run.Choose(span->GetId(), 1);
    run.Choose(span->GetId(), 1);
    ASSERT_EQ(span->ChildCount(), 10u);
    EXPECT_EQ(ChildNamed(*span, "CSpanUp")->GetId(), 70);
    EXPECT_EQ(ChildNamed(*span, "CSpanMoveDown")->GetId(), 75);
    for (int i = 0; i < 3; ++i) run.Choose(70, 0);
    EXPECT_EQ(Count(host.calls, "StepSpan(0,3,0)"), 3);
    // The picture cells are inert: choosing one does nothing.
    host.calls.clear();
    run.Choose(76, 0);
    run.Choose(77, 0);
    EXPECT_TRUE(host.calls.empty());
    // The stretch panel opened next: id 70 is its arrow now, not the span panel's.
    AbsContext* stretch = ChildNamed(*root, "CWaveDataControl");
    run.Choose(stretch->GetId(), 1);
    run.Choose(70, 0);
    EXPECT_EQ(host.calls, std::vector<std::string>{"StepStretch(0,3,-40)"});
    EXPECT_NE(run.Root(), nullptr);
}

TEST(WaveSteppers, RangeTextsFollowEachStep) {
    CRecordingMenuHost host;
    CMenuScope scope(host);
    host.facts = WaveMenuFacts(2, 2);
    host.wave = LiveWave(2);
    CPopupMenuRun run;
    ASSERT_TRUE(run.Open(MakeRootByName("CCWaveformControl_XY_Fr_Ng"), 0, 18, 0, 0));
    AbsContext* panel = ChildNamed(*run.Root(), "CXYRangeSpan");
    run.Choose(panel->GetId(), 1);
    AbsContext* x = ChildNamed(*panel, "CXRangeText");
    EXPECT_EQ(x->GetLabel(), L"X : div3/2 / DIV (scale3/2 / DIV )");  // a pulse channel: kind 2
    host.wave.xChannel = 5;
    run.Choose(72, 0);  // X range up
    EXPECT_EQ(x->GetLabel(), L"X : div5/2 / DIV (scale5/2 / DIV )");
    EXPECT_EQ(ChildNamed(*panel, "CYRangeText")->GetLabel(), L"Y : div4/1 / DIV (scale4/1 / DIV )");
    // Without a selected logger the texts are empty.
    host.facts.slot = -1;
    run.Choose(73, 0);
    EXPECT_TRUE(x->GetLabel().empty());
}

// ---- labels and marks that follow the state

TEST(WaveToggles, LabelsAndMarksFollowTheStateFromOneOpeningToTheNext) {
    CRecordingMenuHost host;
    CMenuScope scope(host);
    host.facts = WaveMenuFacts(1, 7);
    host.wave = LiveWave();
    // Y-T start/stop.
    for (int hold : {0, 1}) {
        host.wave.ytHold = hold;
        host.calls.clear();
        CPopupMenuRun run;
        ASSERT_TRUE(run.Open(MakeRootByName("CCWaveRButtonClick_YT_Fr_Rec"), 0, -1, 0, 0));
        AbsContext* entry = ChildNamed(*run.Root(), "CYTWaveStartStop");
        EXPECT_EQ(entry->GetLabelTextId(), hold == 1 ? 1610 : 1609);
        run.Choose(entry->GetId(), 0);
        EXPECT_EQ(host.calls.back(), hold == 1 ? "SetYtHold(0,0)" : "SetYtHold(0,1)");
        EXPECT_EQ(run.Root(), nullptr);
    }
    // Cursor sync.
    for (int sync : {0, 1}) {
        host.wave.cursorSync = sync;
        std::unique_ptr<AbsContext> root = OpenRoot("CWaveCursor_YT_Play_Ng");
        EXPECT_EQ(ChildNamed(*root, "CCursorSync")->GetLabelTextId(), sync == 1 ? 1868 : 1867);
    }
    // The cursor-link radio marks: only the unit's mode carries the chosen picture.
    host.wave.linkMode = 2;
    std::unique_ptr<AbsContext> cursor = OpenRoot("CWaveCursor_YT_Play_Ng");
    AbsContext* link = ChildNamed(*cursor, "CTabCursorLink");
    link->BuildChildren();
    EXPECT_EQ(ChildNamed(*link, "CTabCursorLinkPosition")->GetIconImagePoint().x, 1920);
    EXPECT_EQ(ChildNamed(*link, "CTabCursorLinkOff")->GetIconImagePoint().x, 1936);
    EXPECT_EQ(ChildNamed(*link, "CTabCursorLinkBegin")->GetIconImagePoint().x, 1936);
    // The X-Y pen and the list lines: the check follows the setting.
    host.wave.penDown = 1;
    host.wave.listLines = 10;
    std::unique_ptr<AbsContext> xy = OpenRoot("CCWaveformControl_XY_Fr_Ng");
    AbsContext* pen = ChildNamed(*xy, "CXYPen");
    pen->BuildChildren();
    EXPECT_EQ(ChildNamed(*pen, "CXYPenUp")->GetIconFlag(), 0);
    EXPECT_EQ(ChildNamed(*pen, "CXYPenDown")->GetIconFlag(), 1);
    host.wave.penDown = 0;
    static_cast<CXYPen*>(pen)->RefreshChildren();
    EXPECT_EQ(ChildNamed(*pen, "CXYPenUp")->GetIconFlag(), 1);
    EXPECT_EQ(ChildNamed(*pen, "CXYPenDown")->GetIconFlag(), 0);
    std::unique_ptr<AbsContext> list = OpenRoot("CMonitorBiglistUnique");
    AbsContext* lines = ChildNamed(*list, "CNumberOfLinesChange");
    lines->BuildChildren();
    EXPECT_EQ(lines->GetChild(0)->GetLabel(), L"5");
    EXPECT_EQ(lines->GetChild(0)->GetIconFlag(), 0);
    EXPECT_EQ(lines->GetChild(1)->GetLabel(), L"10");
    EXPECT_EQ(lines->GetChild(1)->GetIconFlag(), 1);
}

struct HoldCase {
    int word;
    int label;
    const char* call;
};

TEST(WaveToggles, FftStartStopOwnsBitZeroOnly) {
    const HoldCase cases[] = {{3, 1609, "SetFftHoldWord(0,3)"},
                              {2, 1609, "SetFftHoldWord(0,3)"},
                              {1, 1610, "SetFftHoldWord(0,0)"},
                              {0, 1609, "SetFftHoldWord(0,1)"}};
    CRecordingMenuHost host;
    CMenuScope scope(host);
    host.facts = WaveMenuFacts(3, 2);
    host.wave = LiveWave(3);
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.word);
        host.wave.fftHold = c.word;
        host.calls.clear();
        CPopupMenuRun run;
        ASSERT_TRUE(run.Open(MakeRootByName("CCWaveRButtonClick_FFT_Fr_Rec"), 0, -1, 0, 0));
        AbsContext* entry = ChildNamed(*run.Root(), "CFFTWaveStartStop");
        EXPECT_EQ(entry->GetLabelTextId(), c.label);
        run.Choose(entry->GetId(), 0);
        EXPECT_EQ(host.calls, std::vector<std::string>{c.call});
    }
}

TEST(WaveMoves, TriggerCentringClampsAtTheStart) {
    const std::pair<int64_t, const char*> cases[] = {
        {500, "MoveToTrigger(0,400,0)"}, {50, "MoveToTrigger(0,0,0)"}, {-1, "MoveToTrigger(0,0,0)"}};
    CRecordingMenuHost host;
    CMenuScope scope(host);
    host.facts = WaveMenuFacts(1, 7);
    host.wave = LiveWave();
    for (auto [trigger, call] : cases) {
        host.wave.triggerSample = trigger;
        host.calls.clear();
        CPopupMenuRun run;
        ASSERT_TRUE(run.Open(MakeRootByName("CWaveCursor_YT_Play_G"), 0, 20, 0, 0));
        AbsContext* move = ChildNamed(*run.Root(), "CMove");
        run.Choose(move->GetId(), 1);
        run.Choose(ChildNamed(*move, "CMoveTrigger")->GetId(), 0);
        EXPECT_EQ(host.calls, std::vector<std::string>{call}) << trigger;
    }
}

// ---- entries whose window or channel has gone

TEST(WaveTargets, AnEntryForAGoneWindowOrChannelDoesNothingAndSaysSo) {
    struct GoneCase {
        const char* root;
        std::vector<const char*> path;
        const char* call;  // the call it would have made
    };
    const GoneCase cases[] = {
        {"CCWaveRButtonClick_YT_Fr_Rec", {"CTimeDivDown"}, "ChangeTimeDiv"},
        {"CCWaveformControl_YT_Fr_Ng", {"CSpanControl", "CSpanUp"}, "StepSpan"},
        {"CCWaveformControl_YT_Fr_Ng", {"CWaveChange", "CWaveChangeFFT"}, "ChangeWaveType"},
        {"CMonitor_YT_Fr_Ng", {"CAllChSelect"}, "MarkAllChannels"},
        {"CMonitorCHlist_Fr_Play_G", {"CChDelete"}, "DeleteMarkedChannels"},
        {"CAlarmUnique", {"CAlarmClear"}, "CancelAlarm"},
    };
    for (const GoneCase& c : cases) {
        SCOPED_TRACE(c.path.back());
        CRecordingMenuHost host;
        CMenuScope scope(host);
        host.facts = WaveMenuFacts(1, 2);
        host.facts.currentChannelMarked = 1;
        host.wave = LiveWave();
        CPopupMenuRun run;
        ASSERT_TRUE(run.Open(MakeRootByName(c.root), 0, 0, 0, 0));
        AbsContext* at = run.Root();
        for (const char* step : c.path) {
            AbsContext* next = ChildNamed(*at, step);
            ASSERT_NE(next, nullptr);
            if (step == c.path.back()) {
                // The window closed while the menu was open; window 1 is active now.
                host.wave.window = 1;
                host.facts.activeWindow = 1;
            }
            run.Choose(next->GetId(), step == c.path.back() ? 0 : 1);
            at = next;
        }
        for (const std::string& call : host.calls)
            EXPECT_EQ(call.rfind(c.call, 0), std::string::npos) << call;
        EXPECT_TRUE(Said(host.calls));
    }
}

TEST(WaveTargets, EntriesActOnTheWindowTheMenuWasOpenedFor) {
    CRecordingMenuHost host;
    CMenuScope scope(host);
    host.facts = WaveMenuFacts(1, 2);
    host.wave = LiveWave();
    CPopupMenuRun run;
    ASSERT_TRUE(run.Open(MakeRootByName("CCWaveRButtonClick_YT_Fr_Rec"), 0, -1, 0, 0));
    // Another window became active; window 0 is still shown.
    host.windows[0] = host.wave;
    host.wave.window = 2;
    host.facts.activeWindow = 2;
    run.Choose(ChildNamed(*run.Root(), "CTimeDivUp")->GetId(), 0);
    EXPECT_EQ(host.calls, std::vector<std::string>{"ChangeTimeDiv(0,0,0,0,-1)"});
    // A menu opened with no window shown acts on nothing and says nothing.
    host.calls.clear();
    host.facts.activeWindow = -1;
    host.facts.selectedTab = -1;
    CPopupMenuRun none;
    ASSERT_TRUE(none.Open(MakeRootByName("CCWaveRButtonClick_YT_Fr_Rec"), 0, -1, 0, 0));
    none.Choose(50, 0);
    EXPECT_TRUE(host.calls.empty());
}

TEST(WaveTargets, CalculatedChannelEntryFollowsTheCurrentChannel) {
    CRecordingMenuHost host;
    CMenuScope scope(host);
    host.facts = WaveMenuFacts(1, 2);
    host.facts.currentChannelMarked = 1;
    host.wave = LiveWave();
    auto choose = [&]() {
        host.calls.clear();
        CPopupMenuRun run;
        EXPECT_TRUE(run.Open(MakeRootByName("CMonitor_YT_Fr_G"), 0, 23, 0, 0));
        run.Choose(ChildNamed(*run.Root(), "CChCalc")->GetId(), 0);
        return host.calls;
    };
    EXPECT_EQ(choose(), std::vector<std::string>{"EditCalcChannel(2,0)"});  // measured: a new one
    host.wave.currentCalc = 3;
    EXPECT_EQ(choose(), std::vector<std::string>{"EditCalcChannel(2,-1)"});  // calculated: its own
    host.wave.currentChannel = 1000;
    EXPECT_TRUE(choose().empty());
    host.wave.currentChannel = -1;  // the channel went
    EXPECT_TRUE(Said(choose()));
}

TEST(WaveEntries, CommentPageIsBracketedByTheModalState) {
    CRecordingMenuHost host;
    CMenuScope scope(host);
    host.facts = WaveMenuFacts(1, 4, 4);
    host.wave = LiveWave();
    CPopupMenuRun run;
    ASSERT_TRUE(run.Open(MakeRootByName("CWaveCursor_YT_Rec_Ng"), 0, 20, 0, 0));
    run.Choose(50, 0);
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"SetModalState(1)", "OpenMarkPage()", "SetModalState(0)"}));
}

}  // namespace
}  // namespace kx::test
