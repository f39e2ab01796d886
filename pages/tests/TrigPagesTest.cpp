// The trigger page, its model variants and timer parts against the simulated logger: what each
// change sends, what is refused before anything is sent, and the tables of dates, times, weekly
// schedules and elapsed times.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "commands/SlaveCommand.h"
#include "pages/OutputSignals.h"
#include "pages/TrigPage.h"
#include "pages/TrigTimers.h"
#include "pages/ids/TrigPageIds.h"
#include "pages/tests/NullPageHost.h"
#include "pages/tests/PageRig.h"
#include "settings/SettingParam.h"
#include "vocabulary/VocabularyTables.h"

namespace kx::test {
namespace {

// Selects the first item with exactly this text. It only sets the control; the tests then call
// OnCommand with the combo's id to hand the change to the page, as a user's choice would. A text
// that isn't in the list fails the test without stopping it, so the old selection stays and later
// checks may fail as well.
void Pick(IDialogControls& c, int comboId, const std::wstring& text) {
    for (int i = 0; i < c.GetComboCount(comboId); ++i)
        if (c.GetComboItemText(comboId, i) == text) {
            c.SetComboSelection(comboId, i);
            return;
        }
    ADD_FAILURE() << "no item " << std::string(text.begin(), text.end()) << " in " << comboId;
}

// The texts come in list order and are copied, so a later refill of the combo doesn't change a
// list already taken.
std::vector<std::wstring> Items(IDialogControls& c, int id) {
    std::vector<std::wstring> t;
    for (int i = 0; i < c.GetComboCount(id); ++i) t.push_back(c.GetComboItemText(id, i));
    return t;
}

// rfind with start position 0 can match only at the beginning of the line, so this is a prefix
// test: ":TRIG:REP" also accepts ":TRIG:REP OFF". An empty list gives false, so a negative check
// also passes when nothing at all was sent.
bool Has(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// A trigger page of the rig's logger over memory controls, opened; the lines of the opening taken.
struct TrigFixture {
    // prepare works on the simulated logger while the rig is being built; before works on the
    // finished rig, ahead of the page. Record values that the factory or OnInitDialog should see
    // belong in before, since changing them afterwards needs a command or FillPage to reach the
    // controls.
    explicit TrigFixture(SimModel model = SimModel::Kelmar, int modelId = 4,
                         const std::function<void(CSimLogger&)>& prepare = {},
                         const std::function<void(PageRig&)>& before = {})
        : rig(model, modelId, prepare) {
        if (before) before(rig);
        page = CreateTrigMenu(modelId, &rig.host, nullptr, &rig.rig.hub);
        // Without a page the controls stay empty and nothing is opened, so a test has to assert
        // that page is not null before it uses the fixture.
        if (!page) return;
        AddTemplateControls(controls, *page->Template());
        controls.AddControl(0, ControlKind::Static);
        page->SetControls(&controls);
        page->OnInitDialog();
        rig.Lines();
    }
    // OnDestroy runs here in the destructor body, while the controls and the rig still exist.
    ~TrigFixture() {
        if (page) page->OnDestroy();
    }
    // Gives the record itself, not a copy. A write through it goes past the page, which takes it
    // up at its next command or FillPage.
    stDeviceSetting& Record() { return *rig.Settings()->GetRecord(); }
    // The order of the members matters. They are destroyed from last to first, so the page goes
    // before the controls, host and hub that it was given as plain pointers.
    PageRig rig;
    CMemoryDialogControls controls;
    std::unique_ptr<CDlgTrigMenu> page;
};

// The controls that share places stand at the top of their row marker, keeping their left edge;
// the page ends at its end marker. Istel's date pickers go to the third row and its date fields
// to the fourth; on other models the fields stay where they are.
TEST(TrigPage, LayoutPutsTheSharedControlsOnTheirRowMarkers) {
    // Model 7 runs on the same Kelmar simulation and differs only in the identity the logger
    // reports.
    for (const int modelId : {4, 7}) {
        SCOPED_TRACE(modelId);
        PageRig rig(SimModel::Kelmar, modelId, [&](CSimLogger& l) {
            if (modelId == 7) l.SetIdentity("KX,Istel,I0000001,1.10");
        });
        ASSERT_NE(rig.window, nullptr);
        auto page = CreateTrigMenu(modelId, &rig.host, nullptr, &rig.rig.hub);
        ASSERT_NE(page, nullptr);
        CMemoryDialogControls controls;
        AddTemplateControls(controls, *page->Template());
        controls.AddControl(0, ControlKind::Static);
        page->SetControls(&controls);
        CLayoutPageWindow window;
        // Put takes the id, the left edge and the top. The markers stand at 50, 70, 90 and 110,
        // while the shared controls start at tops 7 to 15. No start value equals a marker, so a
        // moved control can be told from one left alone: the date repeat ends at 50 on Istel and
        // keeps 14 on the other model.
        window.Put(IDC_TRIG_MARK_1, 0, 50);
        window.Put(IDC_TRIG_MARK_2, 0, 70);
        window.Put(IDC_TRIG_MARK_3, 0, 90);
        window.Put(IDC_TRIG_MARK_4, 0, 110);
        window.Put(IDC_TRIG_MARK_L, 0, 300);
        window.Put(IDC_TRIG_START_COMB, 10, 7);
        window.Put(IDC_TRIG_STOP_ALARM, 340, 8);
        window.Put(IDC_TRIG_START_ELAPSED, 130, 9);
        window.Put(1574, 12, 10);  // the Sunday caption
        window.Put(IDC_TRIG_STOP_DAY_0 + 6, 388, 11);
        window.Put(IDC_TRIG_START_WEEKTIME, 14, 12);
        window.Put(IDC_TRIG_STOP_DATE, 220, 13);
        window.Put(IDC_TRIG_START_DATEREP, 108, 14);
        window.Put(IDC_TRIG_STOP_FIELD_SECOND, 385, 15);
        window.Put(IDC_TRIG_PRET, 56, 200);  // not shared: stays
        // The window has to be set before OnInitDialog, because the opening does the moving that
        // is checked right after it.
        page->SetWindow(&window);
        ASSERT_EQ(page->OnInitDialog(), 1);
        const bool istel = modelId == 7;
        EXPECT_EQ(window.clientHeight, 300);
        EXPECT_EQ(window.Top(IDC_TRIG_START_COMB), 50);
        EXPECT_EQ(window.Left(IDC_TRIG_START_COMB), 10);
        EXPECT_EQ(window.Top(IDC_TRIG_STOP_ALARM), 50);
        EXPECT_EQ(window.Top(IDC_TRIG_START_ELAPSED), 50);
        EXPECT_EQ(window.Top(1574), 50);
        EXPECT_EQ(window.Top(IDC_TRIG_STOP_DAY_0 + 6), 70);
        EXPECT_EQ(window.Left(IDC_TRIG_STOP_DAY_0 + 6), 388);
        EXPECT_EQ(window.Top(IDC_TRIG_START_WEEKTIME), 90);
        EXPECT_EQ(window.Top(IDC_TRIG_STOP_DATE), istel ? 90 : 50);
        EXPECT_EQ(window.Top(IDC_TRIG_START_DATEREP), istel ? 50 : 14);
        EXPECT_EQ(window.Top(IDC_TRIG_STOP_FIELD_SECOND), istel ? 110 : 15);
        EXPECT_EQ(window.Top(IDC_TRIG_PRET), 200);
        page->OnDestroy();
        // The window was declared after the page and so is destroyed first at the end of the loop
        // pass; the page lets go of it here.
        page->SetWindow(nullptr);
    }
}

TEST(TrigPage, TheFactoryPicksTheClassByModelDualSamplingAndVersion) {
    struct Case {
        int model;
        int duals;
        const wchar_t* version;
        const char* expected;
    };
    const Case cases[] = {
        {1, 1, nullptr, "Arvex"},
        {2, 1, nullptr, "Arvex"},
        {5, 1, nullptr, "Arvex"},
        {6, 1, nullptr, "Arvex"},
        {3, 1, nullptr, "Hovra"},
        {4, 2, L"1.50", "Duals"},  // dual sampling whatever the version
        {4, 1, L"1.70", "KelmarPlus"},
        {4, 1, L"1.69", "Kelmar"},
        {7, 1, nullptr, "Istel"},
        {8, 1, nullptr, "Istel"},
        {9, 1, nullptr, "Lumsar"},
        {10, 1, nullptr, "Cimra"},
        {11, 1, nullptr, "Cimra"},
        {0, 1, nullptr, "Base"},
        {12, 1, nullptr, "Base"},
    };
    PageRig rig(SimModel::Kelmar, 4, {}, false);
    for (const Case& c : cases) {
        rig.Settings()->GetRecord()->dualSampling = c.duals;
        // All rows share one record. A row without a version leaves the one set before it, so the
        // rows after model 4 still run with 1.69. The pair 1.70 and 1.69 marks the edge at which
        // model 4 changes its class.
        if (c.version) rig.Settings()->GetRecord()->versionMain = c.version;
        std::unique_ptr<CDlgTrigMenu> page = CreateTrigMenu(c.model, &rig.host);
        ASSERT_NE(page, nullptr) << c.model;
        CDlgTrigMenu* p = page.get();
        std::string kind = "Base";
        // A dynamic_cast also succeeds for a base of the real class, so a variant derived from
        // another one in this chain must be asked for before it. When no cast succeeds, the name
        // stays "Base".
        if (dynamic_cast<CDlgTrigMenuLumsar*>(p))
            kind = "Lumsar";
        else if (dynamic_cast<CDlgTrigMenuCimra*>(p))
            kind = "Cimra";
        else if (dynamic_cast<CDlgTrigMenuArvex*>(p))
            kind = "Arvex";
        else if (dynamic_cast<CDlgTrigMenuHovra*>(p))
            kind = "Hovra";
        else if (dynamic_cast<CDlgTrigMenuKelmarPlusDuals*>(p))
            kind = "Duals";
        else if (dynamic_cast<CDlgTrigMenuKelmarPlus*>(p))
            kind = "KelmarPlus";
        else if (dynamic_cast<CDlgTrigMenuKelmar*>(p))
            kind = "Kelmar";
        else if (dynamic_cast<CDlgTrigMenuIstel*>(p))
            kind = "Istel";
        EXPECT_EQ(kind, c.expected) << "model " << c.model << " duals " << c.duals;
        // Hovra's template can be told from the model number, but model 4 leads to three classes,
        // so the dual sampling template is told from the class found above.
        const int templateId = c.model == 3      ? IDD_TRIG_MENU_HOVRA
                               : kind == "Duals" ? IDD_TRIG_MENU_DUALS
                                                 : IDD_TRIG_MENU;
        EXPECT_EQ(page->TemplateId(), templateId) << c.model;
    }
    // Without a selected logger there is no page.
    CNullPageHost none;
    EXPECT_EQ(CreateTrigMenu(4, &none), nullptr);
}

// The source codes used throughout these tests are 1 off, 2 level, 3 date, 5 external, 6 weekly
// and 7 elapsed time. Condition 0 is the start and condition 1 the stop, in the commands as well
// as in the record's arrays.
TEST(TrigPage, OpensWithTheLoggersConditionsAndSendsEachChangeAtOnce) {
    TrigFixture f;
    ASSERT_NE(f.page, nullptr);
    IDialogControls& c = f.controls;
    // This logger offers all seven sources. The Arvex test below counts six, as external sampling
    // takes the external source out of the list.
    EXPECT_EQ(Items(c, IDC_TRIG_START_SOURCE).size(), 7u);
    EXPECT_EQ(Items(c, IDC_TRIG_REPEAT).size(), 2u);
    // A level source: the combination and the level button show, the others hide.
    Pick(c, IDC_TRIG_START_SOURCE, f.page->GetRowText(FindTableRowById(2, TriggerSourceTable2)));
    f.page->OnCommand(IDC_TRIG_START_SOURCE);
    auto lines = f.rig.Lines();
    EXPECT_TRUE(Has(lines, ":TRIG:COND0:SOUR AMP")) << ::testing::PrintToString(lines);
    EXPECT_EQ(f.Record().trigSource[0].source, 2);
    EXPECT_TRUE(c.IsShown(IDC_TRIG_START_COMB));
    EXPECT_TRUE(c.IsShown(IDC_TRIG_START_LEVELS));
    EXPECT_FALSE(c.IsShown(IDC_TRIG_START_ALARM));
    EXPECT_FALSE(c.IsShown(IDC_TRIG_START_ELAPSED));
    EXPECT_EQ(Items(c, IDC_TRIG_START_COMB).size(), 4u);
    c.SetComboSelection(IDC_TRIG_START_COMB, 1);  // LevelAND
    f.page->OnCommand(IDC_TRIG_START_COMB);
    lines = f.rig.Lines();
    EXPECT_TRUE(Has(lines, ":TRIG:COND0:COMB")) << ::testing::PrintToString(lines);
    // Combo items count from 0 and the codes from 1, so item 1 is held as code 2.
    EXPECT_EQ(f.page->m_nCombination[0], 2);
}

// A replayed file's page shows the file's conditions (the logger behind the slot is not asked and
// would answer its own), disabled; before, its sources stood empty.
TEST(TrigPage, AReplayedFilesPageShowsTheFilesConditionsWithoutAskingTheLogger) {
    TrigFixture f(SimModel::Kelmar, 4, {}, [](PageRig& rig) {
        // The run mode and the file's conditions must be in place before the page is created,
        // because its opening decides whether the logger is asked. The lines are taken at the end
        // so that none of this preparation is left in the rig.
        rig.window->SetSlaveRunMode(kRunPcFileReplay);
        stDeviceSetting& r = *rig.Settings()->GetRecord();
        r.trigSource[0].source = 2;  // level
        r.trigCombination[0] = 2;
        rig.Lines();
    });
    ASSERT_NE(f.page, nullptr);
    IDialogControls& c = f.controls;
    const int selected = c.GetComboSelection(IDC_TRIG_START_SOURCE);
    // A combo without a selection gives a negative index. The test stops here in that case, since
    // the next check uses the value as an item index.
    ASSERT_GE(selected, 0);
    EXPECT_EQ(c.GetComboItemText(IDC_TRIG_START_SOURCE, selected),
              f.page->GetRowText(FindTableRowById(2, TriggerSourceTable2)));
    EXPECT_FALSE(f.controls.IsEnabled(IDC_TRIG_START_SOURCE));
    EXPECT_TRUE(c.IsShown(IDC_TRIG_START_COMB));
    EXPECT_EQ(f.page->m_nCombination[0], 2);
    EXPECT_EQ(f.Record().trigSource[0].source, 2);
}

TEST(TrigPage, StopSourceOffEndsTheRepeatWithItsTimeKeptAndSendsNothingWhenRepeatIsOff) {
    TrigFixture f;
    ASSERT_NE(f.page, nullptr);
    IDialogControls& c = f.controls;
    // Repeat on with 1:00:00.
    Pick(c, IDC_TRIG_START_SOURCE, f.page->GetRowText(FindTableRowById(2, TriggerSourceTable2)));
    f.page->OnCommand(IDC_TRIG_START_SOURCE);
    Pick(c, IDC_TRIG_STOP_SOURCE, f.page->GetRowText(FindTableRowById(7, TriggerSourceTable2)));
    f.page->OnCommand(IDC_TRIG_STOP_SOURCE);
    // The time goes into its field before the repeat is switched on, because the switch reads it
    // from there: one IDC_TRIG_REPEAT command brings both the repeat and 1 * 3600 = 3600 s into
    // the record.
    c.SetText(IDC_TRIG_REPTIME, L"0001:00:00");
    Pick(c, IDC_TRIG_REPEAT, f.page->GetRowText(FindTableRowById(2, OffOnTable)));
    f.page->OnCommand(IDC_TRIG_REPEAT);
    // The repeat is held as a code of OffOnTable, 1 for off and 2 for on, not as a bool. A plain
    // test for nonzero would take off for on.
    ASSERT_EQ(f.page->m_nRepeat, 2);
    EXPECT_EQ(f.Record().trigRepeatTime, 3600);
    EXPECT_TRUE(c.IsEnabled(IDC_TRIG_REPTIME));
    // Taking the lines empties the list, so the next Lines() holds only what the stop source
    // change sends.
    f.rig.Lines();
    Pick(c, IDC_TRIG_STOP_SOURCE, f.page->GetRowText(FindTableRowById(1, TriggerSourceTable2)));
    f.page->OnCommand(IDC_TRIG_STOP_SOURCE);
    auto lines = f.rig.Lines();
    EXPECT_TRUE(Has(lines, ":TRIG:COND1:SOUR OFF")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(Has(lines, ":TRIG:REP")) << ::testing::PrintToString(lines);
    EXPECT_EQ(f.Record().trigRepeat, 1);
    // Switching off keeps the time, so switching the repeat on again can start from the old 3600 s
    // instead of 0.
    EXPECT_EQ(f.Record().trigRepeatTime, 3600);
    EXPECT_FALSE(c.IsEnabled(IDC_TRIG_REPEAT));
    // Repeat already off: the stop source alone goes.
    Pick(c, IDC_TRIG_STOP_SOURCE, f.page->GetRowText(FindTableRowById(5, TriggerSourceTable2)));
    f.page->OnCommand(IDC_TRIG_STOP_SOURCE);
    // The external source was set so that going back to off is a change again. Its own lines are
    // dropped here, as the check below must see only those of the last command.
    f.rig.Lines();
    Pick(c, IDC_TRIG_STOP_SOURCE, f.page->GetRowText(FindTableRowById(1, TriggerSourceTable2)));
    f.page->OnCommand(IDC_TRIG_STOP_SOURCE);
    lines = f.rig.Lines();
    EXPECT_FALSE(Has(lines, ":TRIG:REP")) << ::testing::PrintToString(lines);
}

TEST(TrigPage, TypedTimesAreCheckedBeforeAnythingIsSent) {
    TrigFixture f;
    ASSERT_NE(f.page, nullptr);
    IDialogControls& c = f.controls;
    Pick(c, IDC_TRIG_START_SOURCE, f.page->GetRowText(FindTableRowById(7, TriggerSourceTable2)));
    f.page->OnCommand(IDC_TRIG_START_SOURCE);
    EXPECT_TRUE(c.IsShown(IDC_TRIG_START_ELAPSED));
    f.rig.Lines();
    struct Case {
        const wchar_t* text;
        int64_t seconds;  // -1: refused
    };
    const Case cases[] = {
        {L"1:2:3", -1},       // fewer than seven characters
        {L"01:02:03", 3723},  // two colons, seven characters or more
        {L"1:02:03", 3723},
        {L"0024:00:00", 86400},  // the 24-hour edge is a time, not a wrap to 0
        {L"0001:00:0x", -1},
        {L"", -1},
        {L"0100:00:00", 360000},
    };
    // The rows run one after the other on the same page, so a good text after a refused one also
    // proves that the mark is taken off again. "01:02:03" follows "1:2:3" and gives 1 * 3600 + 2 *
    // 60 + 3 = 3723.
    for (const Case& k : cases) {
        c.SetText(IDC_TRIG_START_ELAPSED, k.text);
        f.page->OnCommand(IDC_TRIG_START_ELAPSED);
        const auto lines = f.rig.Lines();
        if (k.seconds < 0) {
            // The text is wide and the message stream narrow, so the length stands for the row: 5
            // is "1:2:3", 10 is "0001:00:0x" and 0 the empty text.
            EXPECT_TRUE(f.page->HasErrorMark(IDC_TRIG_START_ELAPSED)) << std::wstring(k.text).size();
            EXPECT_FALSE(Has(lines, ":TRIG:COND0")) << ::testing::PrintToString(lines);
        } else {
            EXPECT_FALSE(f.page->HasErrorMark(IDC_TRIG_START_ELAPSED));
            EXPECT_EQ(f.Record().trigSource[0].timeValue, k.seconds) << ::testing::PrintToString(lines);
        }
    }
    // An emptied repeat time is marked, not sent as 0 s; a readable one is sent.
    Pick(c, IDC_TRIG_STOP_SOURCE, f.page->GetRowText(FindTableRowById(7, TriggerSourceTable2)));
    f.page->OnCommand(IDC_TRIG_STOP_SOURCE);
    c.SetText(IDC_TRIG_REPTIME, L"0000:30:00");
    Pick(c, IDC_TRIG_REPEAT, f.page->GetRowText(FindTableRowById(2, OffOnTable)));
    f.page->OnCommand(IDC_TRIG_REPEAT);
    EXPECT_EQ(f.Record().trigRepeatTime, 1800);
    f.rig.Lines();
    c.SetText(IDC_TRIG_REPTIME, L"");
    f.page->OnCommand(IDC_TRIG_REPTIME);
    EXPECT_TRUE(f.page->HasErrorMark(IDC_TRIG_REPTIME));
    EXPECT_FALSE(Has(f.rig.Lines(), ":TRIG:REP"));
    // A refused text leaves the last good value in the record, here the 1800 s of "0000:30:00".
    // Only the mark on the field shows that text and record differ.
    EXPECT_EQ(f.Record().trigRepeatTime, 1800);
    c.SetText(IDC_TRIG_REPTIME, L"0002:00:00");
    f.page->OnCommand(IDC_TRIG_REPTIME);
    EXPECT_FALSE(f.page->HasErrorMark(IDC_TRIG_REPTIME));
    EXPECT_EQ(f.Record().trigRepeatTime, 7200);
}

TEST(TrigPage, PreTriggerUpToTheDataPointsIsSentAndOneMoreIsMarked) {
    TrigFixture f;
    ASSERT_NE(f.page, nullptr);
    IDialogControls& c = f.controls;
    // The capture mode and the number of points are written straight into the record. The start
    // source command further down makes the page read them, and only then does the range text show
    // 1000 as its upper end.
    f.Record().captureMode = 2;
    f.Record().dataPoints = 1000;
    // The unit index lives outside the page and outlasts it, so a test can't rely on its value
    // from an earlier one. With 0 the typed number is a count of points.
    PreTriggerUnitIndex() = 0;
    Pick(c, IDC_TRIG_START_SOURCE, f.page->GetRowText(FindTableRowById(2, TriggerSourceTable2)));
    f.page->OnCommand(IDC_TRIG_START_SOURCE);
    EXPECT_TRUE(c.IsEnabled(IDC_TRIG_PRET));
    EXPECT_EQ(c.GetText(IDC_TRIG_PRET_RANGE), L"(0 to 1000 step=1)");
    f.rig.Lines();
    c.SetText(IDC_TRIG_PRET, L"1001");
    f.page->OnCommand(IDC_TRIG_PRET);
    EXPECT_TRUE(f.page->HasErrorMark(IDC_TRIG_PRET));
    EXPECT_FALSE(Has(f.rig.Lines(), ":TRIG:PRET"));
    c.SetText(IDC_TRIG_PRET, L"1000");
    f.page->OnCommand(IDC_TRIG_PRET);
    EXPECT_FALSE(f.page->HasErrorMark(IDC_TRIG_PRET));
    EXPECT_TRUE(Has(f.rig.Lines(), ":TRIG:PRET"));
    // The limit belongs to the range: 1000 of 1000 points is sent and stored, while 1001 was
    // marked with nothing sent.
    EXPECT_EQ(f.Record().preTrigger, 1000);
    // The start source off takes the pre-trigger away.
    Pick(c, IDC_TRIG_START_SOURCE, f.page->GetRowText(FindTableRowById(1, TriggerSourceTable2)));
    f.page->OnCommand(IDC_TRIG_START_SOURCE);
    EXPECT_FALSE(c.IsEnabled(IDC_TRIG_PRET));
}

TEST(TrigPage, ARecordingLoggerKeepsEveryInputControlDisabled) {
    TrigFixture f(SimModel::Kelmar, 4, {}, [](PageRig& rig) {
        // Capture on and a level source would open the pre-trigger field. When it is found
        // disabled below, that comes from the run mode and not from a missing condition.
        rig.Settings()->GetRecord()->captureMode = 2;
        rig.Settings()->GetRecord()->trigSource[0].source = 2;
    });
    ASSERT_NE(f.page, nullptr);
    // Editable page first: the pre-trigger is open.
    EXPECT_TRUE(f.controls.IsEnabled(IDC_TRIG_START_SOURCE));
    // The mode is set directly in the page, so FillPage has to run before the controls follow it.
    f.page->m_nBindRunMode = 3;  // recording
    f.page->FillPage();
    for (int id : {IDC_TRIG_START_SOURCE,
                   IDC_TRIG_STOP_SOURCE,
                   IDC_TRIG_PRET,
                   IDC_TRIG_PRET_UNIT,
                   IDC_TRIG_REPEAT,
                   IDC_TRIG_REPTIME})
        EXPECT_FALSE(f.controls.IsEnabled(id)) << id;
}

TEST(TrigPage, DatesTimesAndPickerFormatsReadBackAsTheyWereShown) {
    // The picker formats by language, and dates across month and year ends and leap days.
    struct Format {
        int language;
        const wchar_t* format;
        const wchar_t* shown;  // 2024-02-29
    };
    // Languages 0 and 9 are outside the listed 1 to 5 and get the same month-first format as
    // language 2, so an unknown language still has a format that can be read back.
    const Format formats[] = {{1, L"yyyy-MM-dd", L"2024-02-29"},
                              {2, L"MM/dd/yyyy", L"02/29/2024"},
                              {3, L"dd/MM/yyyy", L"29/02/2024"},
                              {4, L"dd.MM.yyyy", L"29.02.2024"},
                              {5, L"yyyy/MM/dd", L"2024/02/29"},
                              {0, L"MM/dd/yyyy", L"02/29/2024"},
                              {9, L"MM/dd/yyyy", L"02/29/2024"}};
    stSystemTime leap;
    leap.year = 2024;
    leap.month = 2;
    leap.day = 29;
    for (const Format& f : formats) {
        // The format is a plain wide string, so STREQ compares the characters, where EXPECT_EQ
        // would compare the pointers.
        EXPECT_STREQ(GetDatePickerFormat(f.language), f.format);
        EXPECT_EQ(FormatPickerDate(f.format, leap), f.shown);
        stSystemTime back;
        ASSERT_TRUE(ParsePickerDate(f.format, f.shown, back));
        EXPECT_EQ(back.year, 2024);
        EXPECT_EQ(back.month, 2);
        EXPECT_EQ(back.day, 29);
    }
    struct Date {
        const wchar_t* text;
        bool valid;
    };
    // The day is checked against its month and year: 29 February passes in 2024 but not in 2023,
    // and 31 April is refused. Month and day may have one digit, as in "2024-1-1", but all three
    // parts must be there and be numbers.
    const Date dates[] = {{L"2023-02-29", false},
                          {L"2024-02-29", true},
                          {L"2024-12-31", true},
                          {L"2025-01-01", true},
                          {L"2024-04-31", false},
                          {L"2024-13-01", false},
                          {L"2024-1-1", true},
                          {L"2024-01", false},
                          {L"x024-01-01", false}};
    for (const Date& d : dates) {
        stSystemTime st;
        EXPECT_EQ(ParsePickerDate(L"yyyy-MM-dd", d.text, st), d.valid) << std::wstring(d.text).size();
    }
    // These are times of day, so the hours end at 23 and "24:00:00" is refused, unlike the elapsed
    // times above, where it is a full day. The seconds can't be left out, and nothing may follow
    // them.
    const Date times[] = {{L"00:00:00", true},
                          {L"23:59:59", true},
                          {L"24:00:00", false},
                          {L"12:60:00", false},
                          {L"12:00", false},
                          {L"12:00:00x", false}};
    for (const Date& t : times) {
        stSystemTime st;
        EXPECT_EQ(ParsePickerTime(t.text, st), t.valid);
    }
}

TEST(TrigPage, APastDateIsMovedToNowAndWeeklyDaysGoAsBits) {
    TrigFixture f(SimModel::Kelmar, 4, {}, [](PageRig& rig) { rig.Settings()->GetRecord()->trigRepeat = 1; });
    ASSERT_NE(f.page, nullptr);
    IDialogControls& c = f.controls;
    // Taken before the command, so that the moment the page puts in can't be earlier than this one
    // by more than rounding.
    const stFileTime before = LocalFileTimeNow();
    Pick(c, IDC_TRIG_START_SOURCE, f.page->GetRowText(FindTableRowById(3, TriggerSourceTable2)));
    f.page->OnCommand(IDC_TRIG_START_SOURCE);
    EXPECT_TRUE(c.IsShown(IDC_TRIG_START_DATE));
    EXPECT_TRUE(c.IsShown(IDC_TRIG_START_TIME));
    // The date the logger held (none yet: the past) became now and was sent.
    EXPECT_GE(f.page->m_source[0].dateTime.value + 20000000ull, before.value);
    auto lines = f.rig.Lines();
    // The prefix ends after the century because the rest of the date depends on the clock.
    EXPECT_TRUE(Has(lines, ":TRIG:COND0:SOUR DATE,\"20")) << ::testing::PrintToString(lines);
    // A typed date and time, across a year end.
    c.SetText(IDC_TRIG_START_DATE, FormatPickerDate(f.page->DateFormat(), [] {
                  stSystemTime st;
                  st.year = 2099;
                  st.month = 12;
                  st.day = 31;
                  return st;
              }()));
    c.SetText(IDC_TRIG_START_TIME, L"23:59:59");
    // One command is enough for both fields: the date was only put into its control, yet the year
    // checked below is 2099. The handler for the time therefore reads the date as well.
    f.page->OnCommand(IDC_TRIG_START_TIME);
    stSystemTime sent;
    FileTimeToSystemTimeKx(f.page->m_source[0].dateTime, sent);
    EXPECT_EQ(sent.year, 2099);
    EXPECT_EQ(sent.month, 12);
    EXPECT_EQ(sent.day, 31);
    EXPECT_EQ(sent.hour, 23);
    EXPECT_EQ(sent.second, 59);
    // Weekly: Sunday and Saturday at 07:30.
    Pick(c, IDC_TRIG_STOP_SOURCE, f.page->GetRowText(FindTableRowById(6, TriggerSourceTable2)));
    f.page->OnCommand(IDC_TRIG_STOP_SOURCE);
    EXPECT_TRUE(c.IsShown(IDC_TRIG_STOP_DAY_0 + 6));
    c.SetChecked(IDC_TRIG_STOP_DAY_0, true);
    c.SetChecked(IDC_TRIG_STOP_DAY_0 + 6, true);
    c.SetText(IDC_TRIG_STOP_WEEKTIME, L"07:30:00");
    // The two days and the time are set first and handed over with a single command, because a
    // change of one day box makes the page read the whole weekly schedule.
    f.page->OnCommand(IDC_TRIG_STOP_DAY_0 + 6);
    // Day n is bit n, starting with Sunday as bit 0. Sunday gives 1 and Saturday 1 << 6 = 64,
    // together 0x41, which the command further down carries as decimal 65.
    EXPECT_EQ(f.page->m_source[1].weekday, 0x41);
    stSystemTime week;
    FileTimeToSystemTimeKx(f.page->m_source[1].weekTime, week);
    // A weekly time has no date of its own. Its day is the first of the file time count, in 1601,
    // and only the time of day has a meaning.
    EXPECT_EQ(week.year, 1601);
    EXPECT_EQ(week.hour, 7);
    EXPECT_EQ(week.minute, 30);
    lines = f.rig.Lines();
    EXPECT_TRUE(Has(lines, ":TRIG:COND1:SOUR WEEK,65,\"07:30:00\"")) << ::testing::PrintToString(lines);
}

TEST(TrigPage, PointsInUnitsFollowTheSamplingInterval) {
    // Sampling code of 10 ms: find it in the table by its interval.
    int tenMs = -1, oneUs = -1;
    // The codes are looked up by their step in seconds, so the test doesn't depend on their order
    // in the table. The steps are doubles and are compared with a tolerance far below the value
    // searched for. A step that isn't found leaves -1 and stops the test below.
    for (int code = 0; code < 40; ++code) {
        if (std::abs(OutputSamplingStep(code) - 0.01) < 1e-12) tenMs = code;
        if (std::abs(OutputSamplingStep(code) - 1e-6) < 1e-15) oneUs = code;
    }
    ASSERT_GE(tenMs, 0);
    ASSERT_GE(oneUs, 0);
    struct Case {
        int unit;
        int64_t count;
        int index;
        const wchar_t* text;
    };
    // Unit 0 is the plain count, 1 is seconds, 2 milliseconds and 3 microseconds. The time is
    // count times step, cut to a whole number: 250 points of 10 ms are 2.5 s and show as "2", and
    // a single point shows as "0" s. In the other direction 2000000 points of 1 us are 2000 ms.
    const Case cases[] = {{0, 1234, tenMs, L"1234"},
                          {1, 1, tenMs, L"0"},
                          {1, 100, tenMs, L"1"},
                          {1, 250, tenMs, L"2"},
                          {2, 3, tenMs, L"30"},
                          {3, 1, tenMs, L"10000"},
                          {2, 2000000, oneUs, L"2000"},
                          {3, 2000000, oneUs, L"2000000"}};
    for (const Case& k : cases) EXPECT_EQ(FormatPointsInUnit(k.unit, k.count, k.index), k.text) << k.unit;
    int64_t count = 0;
    // Reading divides by the step: 2 s / 10 ms = 200 points. Since showing cuts off the fraction,
    // a shown text need not give its count back: 250 points show as "2" and are read as 200.
    ASSERT_TRUE(ParsePointsInUnit(L"2", 1, tenMs, count));
    EXPECT_EQ(count, 200);
    ASSERT_TRUE(ParsePointsInUnit(L"30", 2, tenMs, count));
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(ParsePointsInUnit(L"3x", 0, tenMs, count));
    EXPECT_FALSE(ParsePointsInUnit(L"", 0, tenMs, count));
}

TEST(TrigPageVariants, AnArvexStopSourceOffAlwaysSendsRepeatOffAndHidesExternalOnExternalSampling) {
    TrigFixture f(
        SimModel::Arvex, 1, {}, [](PageRig& rig) { rig.Settings()->GetRecord()->externalSampling = 2; });
    ASSERT_NE(f.page, nullptr);
    ASSERT_NE(dynamic_cast<CDlgTrigMenuArvex*>(f.page.get()), nullptr);
    IDialogControls& c = f.controls;
    const std::wstring ext = f.page->GetRowText(FindTableRowById(5, TriggerSourceTable2));
    const auto sources = Items(c, IDC_TRIG_STOP_SOURCE);
    EXPECT_EQ(std::count(sources.begin(), sources.end(), ext), 0);
    EXPECT_EQ(sources.size(), 6u);
    EXPECT_FALSE(c.IsEnabled(IDC_TRIG_REPTIME));  // no repeat time on this family
    // The repeat is off before the command, so the REP OFF line below can't come from switching it
    // off. On Kelmar the same step sends no repeat line.
    ASSERT_EQ(f.page->m_nRepeat == 2, false);
    Pick(c, IDC_TRIG_STOP_SOURCE, f.page->GetRowText(FindTableRowById(1, TriggerSourceTable2)));
    f.page->OnCommand(IDC_TRIG_STOP_SOURCE);
    const auto lines = f.rig.Lines();
    EXPECT_TRUE(Has(lines, ":TRIG:REP OFF")) << ::testing::PrintToString(lines);
}

TEST(TrigPageVariants, HovraPreTriggerConvertsBetweenTenthsPercentAndPoints) {
    PageRig rig(SimModel::Kelmar, 4, {}, false);
    rig.Settings()->GetRecord()->dataPoints = 1000;
    CDlgTrigMenuHovra page(&rig.host, nullptr, &rig.rig.hub);
    struct Case {
        int unit;
        int64_t value;
        int toLogger;
        int64_t expected;
    };
    // toLogger 0 turns the logger's value into the shown one and 1 goes back. Per cent is ten
    // times the tenths: 5 shows as 50, and a typed 55 is rounded to 6. With the other units the
    // value is points of 1000: 5 tenths are 500 points, and 999 * 10 / 1000 = 9.99 goes back as 9.
    const Case cases[] = {
        {0, 5, 0, 50},    // tenths of the record shown as per cent
        {0, 54, 1, 5},    // typed 54 % goes as 5 (rounded)
        {0, 55, 1, 6},    //
        {0, 100, 1, 10},  //
        {1, 5, 0, 500},   // in s or ms: through the number of data points
        {1, 500, 1, 5},   //
        {2, 999, 1, 9},   // truncated
    };
    for (const Case& k : cases) {
        PreTriggerUnitIndex() = k.unit;
        EXPECT_EQ(page.ConvertPreTrigger(k.value, k.toLogger), k.expected) << k.unit << " " << k.value;
    }
    // The unit index is shared by all pages, so it is put back to 0 for the tests that follow.
    PreTriggerUnitIndex() = 0;
}

TEST(TrigPageVariants, HovraTimerModeWritesBothTimersAndShowsTheControlsOfTheMode) {
    PageRig rig(SimModel::Kelmar, 3, [](CSimLogger& l) {
        l.SetModelId(3);
        l.SetIdentity("KX,Hovra,H0000001,1.20");
    });
    CDlgTrigMenuHovra page(&rig.host, nullptr, &rig.rig.hub);
    CMemoryDialogControls controls;
    AddTemplateControls(controls, *page.Template());
    controls.AddControl(0, ControlKind::Static);
    page.SetControls(&controls);
    page.OnInitDialog();
    ASSERT_NE(page.m_timers, nullptr);
    rig.Lines();
    struct Case {
        int mode;
        const char* token;
        bool date, time, minutes;
    };
    // The mode belongs to both timers, so each row expects a line for condition 0 and one for
    // condition 1. OFF comes last, after the other modes have shown their controls, so it also
    // proves that they are hidden again.
    const Case cases[] = {{2, "DATE", true, true, false},
                          {3, "TIME", false, true, false},
                          {4, "MIN", false, false, true},
                          {1, "OFF", false, false, false}};
    for (const Case& k : cases) {
        Pick(controls, IDC_TRIG_TIMER_MODE, page.GetRowText(FindTableRowById(k.mode, TimerModeTable)));
        page.OnCommand(IDC_TRIG_TIMER_MODE);
        const auto lines = rig.Lines();
        EXPECT_TRUE(Has(lines, std::string(":TIMER:COND0:MODE ") + k.token))
            << ::testing::PrintToString(lines);
        EXPECT_TRUE(Has(lines, std::string(":TIMER:COND1:MODE ") + k.token))
            << ::testing::PrintToString(lines);
        EXPECT_EQ(rig.Settings()->GetRecord()->timerMode, k.mode);
        EXPECT_EQ(controls.IsShown(IDC_TRIG_TIMER_START_DATE), k.date) << k.token;
        EXPECT_EQ(controls.IsShown(IDC_TRIG_TIMER_STOP_TIME), k.time) << k.token;
        EXPECT_EQ(controls.IsShown(IDC_TRIG_TIMER_START_MIN), k.minutes) << k.token;
    }
    // Minutes: a readable value goes, an unreadable one is marked and nothing is sent.
    Pick(controls, IDC_TRIG_TIMER_MODE, page.GetRowText(FindTableRowById(4, TimerModeTable)));
    // The loop ended with OFF, so the minutes mode has to be chosen again before its fields can be
    // used.
    page.OnCommand(IDC_TRIG_TIMER_MODE);
    rig.Lines();
    controls.SetText(IDC_TRIG_TIMER_STOP_MIN, L"90:30");
    page.OnCommand(IDC_TRIG_TIMER_STOP_MIN);
    EXPECT_FALSE(page.HasErrorMark(IDC_TRIG_TIMER_STOP_MIN));
    // The text is minutes and seconds, held as seconds: 90 * 60 + 30 = 5430. The minutes may go
    // past 59, but the seconds may not, which is why "12:75" is refused below.
    EXPECT_EQ(rig.Settings()->GetRecord()->timer[1].minutes.GetValue(), 90 * 60 + 30);
    EXPECT_TRUE(Has(rig.Lines(), ":TIMER:COND1:MODE MIN"));
    controls.SetText(IDC_TRIG_TIMER_STOP_MIN, L"12:75");
    page.OnCommand(IDC_TRIG_TIMER_STOP_MIN);
    EXPECT_TRUE(page.HasErrorMark(IDC_TRIG_TIMER_STOP_MIN));
    EXPECT_TRUE(rig.Lines().empty());
    // A key without a part answers with the null part.
    EXPECT_EQ(page.m_timers->FindPart(4).Write(0), 1);
    page.OnDestroy();
}

TEST(TrigPageVariants, IstelDateRepeatLeavesOnlyItsFieldsOpen) {
    // Bit n opens field n, counted from year as 0 to second as 5. Code 4 gives 0x38, bits 3 to 5,
    // so hour, minute and second stay open. From code 1 to code 6 each step closes one more field
    // from the left, and code 7 leaves the second open just as 6 does.
    const int open[] = {0x3F, 0x3F, 0x3E, 0x3C, 0x38, 0x30, 0x20, 0x20};  // codes 0 .. 7
    for (int code = 1; code <= 7; ++code) EXPECT_EQ(DateRepeatOpenFields(code), open[code]) << code;
    PageRig rig(SimModel::Kelmar, 4, {}, false);
    rig.Settings()->GetRecord()->trigDateRepeat[0] = 4;  // DAY
    CDlgTrigMenuIstel page(&rig.host, nullptr, &rig.rig.hub);
    CMemoryDialogControls controls;
    AddTemplateControls(controls, *page.Template());
    page.SetControls(&controls);
    // OnInitDialog isn't run here. Binding the unit is enough for the field states, and it leaves
    // the repeat switch unread, which the last check of this test needs.
    page.BindSelectedUnit();
    page.UpdateDateFieldStates(0);
    const bool expected[6] = {false, false, false, true, true, true};
    for (int field = 0; field < 6; ++field)
        EXPECT_EQ(controls.IsEnabled(IstelDateFieldId(0, field)), expected[field]) << field;
    // A field change before the first read of the repeat switch sends nothing.
    rig.Lines();
    page.OnCommand(IstelDateFieldId(0, 3));
    EXPECT_TRUE(rig.Lines().empty());
}

// The rows a family's habits choose for a condition's source, with the capture on: an elapsed-time
// start leaves Hovra without a pre-trigger; a stop source OFF leaves the repeat to the capture on
// Hovra and Istel only.
TEST(TrigPageVariants, TheFamiliesHabitsChooseThePreTriggerAndRepeatOfASource) {
    struct Case {
        const char* name;
        int modelId;
        const char* identity;
        int index;
        int source;
        int id;
        bool enabled;
    };
    const Case cases[] = {
        {"Kelmar, elapsed start", 4, "", 0, 7, IDC_TRIG_PRET, true},
        {"Hovra, elapsed start", 3, "KX,Hovra,H0000001,1.10", 0, 7, IDC_TRIG_PRET, false},
        {"Kelmar, stop off", 4, "", 1, 1, IDC_TRIG_REPEAT, false},
        {"Hovra, stop off", 3, "KX,Hovra,H0000001,1.10", 1, 1, IDC_TRIG_REPEAT, true},
        {"Istel, stop off", 7, "KX,Istel,I0000001,1.10", 1, 1, IDC_TRIG_REPEAT, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrigFixture f(
            SimModel::Kelmar,
            c.modelId,
            [&](CSimLogger& l) {
                if (*c.identity) l.SetIdentity(c.identity);
            },
            [](PageRig& rig) { rig.Settings()->GetRecord()->captureMode = 2; });
        ASSERT_NE(f.page, nullptr);
        // The table holds for capture on. Were it off, a closed pre-trigger would say nothing
        // about the habit of the family.
        ASSERT_EQ(f.page->GetCaptureSetting(), 2);
        f.page->m_source[c.index].source = c.source;
        // The source was set in the page without a command, so the row has to be shown again
        // before its controls follow. Nothing needs to be sent to the logger for this.
        f.page->ShowSourceRow(c.index);
        EXPECT_EQ(f.controls.IsEnabled(c.id), c.enabled);
    }
}

// Each date field has a spin button: shown, hidden and opened by the date repeat with its edit,
// its range and the edit's digits those of the field.
TEST(TrigPageVariants, IstelDateFieldSpinsFollowTheirEditsWithTheFieldsRanges) {
    PageRig rig(SimModel::Kelmar, 4, {}, false);
    rig.Settings()->GetRecord()->trigDateRepeat[1] = 3;  // MON
    CDlgTrigMenuIstel page(&rig.host, nullptr, &rig.rig.hub);
    CMemoryDialogControls controls;
    AddTemplateControls(controls, *page.Template());
    page.SetControls(&controls);
    page.BindSelectedUnit();
    page.SetupDateFields();
    const struct {
        int spin;
        int low;
        int high;
        int digits;
    } fields[6] = {{IDC_TRIG_STOP_SPIN_YEAR, 0, 9999, 4},
                   {IDC_TRIG_STOP_SPIN_MONTH, 1, 12, 2},
                   {IDC_TRIG_STOP_SPIN_DAY, 1, 31, 2},
                   {IDC_TRIG_STOP_SPIN_HOUR, 0, 23, 2},
                   {IDC_TRIG_STOP_SPIN_MINUTE, 0, 59, 2},
                   {IDC_TRIG_STOP_SPIN_SECOND, 0, 59, 2}};
    // Condition 1 is the stop and source 3 the date. Showing and enabling are separate steps: this
    // call makes the fields visible, and the next one opens those that the repeat leaves free.
    page.ShowDateControls(1, 3, true);
    page.UpdateDateFieldStates(1);
    for (int field = 0; field < 6; ++field) {
        const auto& f = fields[field];
        // Both start at -1, which is outside every range in the table, so a call that left them
        // unset would be noticed.
        int low = -1, high = -1;
        ASSERT_TRUE(controls.SpinRange(f.spin, low, high)) << field;
        EXPECT_EQ(low, f.low) << field;
        EXPECT_EQ(high, f.high) << field;
        EXPECT_EQ(controls.TextLimit(IstelDateFieldId(1, field)), f.digits) << field;
        EXPECT_TRUE(controls.IsShown(f.spin)) << field;
        // MON is code 3 with the mask 0x3C, bits 2 to 5. Year and month are closed, as they don't
        // matter to a monthly repeat.
        EXPECT_EQ(controls.IsEnabled(f.spin), field >= 2) << field;  // MON leaves day .. second open
        EXPECT_EQ(controls.IsEnabled(f.spin), controls.IsEnabled(IstelDateFieldId(1, field))) << field;
    }
    page.ShowDateControls(1, 3, false);
    for (const auto& f : fields) EXPECT_FALSE(controls.IsShown(f.spin));
}

TEST(TrigPageVariants, DualSamplingEventDriveTypeTwoKeepsRepeatOffAndCaptureDestinationOneOpensPreTrigger) {
    TrigFixture f(SimModel::KelmarPlus, 4, {}, [](PageRig& rig) {
        stDeviceSetting& r = *rig.Settings()->GetRecord();
        r.dualSampling = 2;
        r.eventDriveType = 2;
        r.eventCaptDest = 1;
        r.trigSource[0].source = 2;
        r.trigSource[1].source = 2;
    });
    ASSERT_NE(f.page, nullptr);
    ASSERT_NE(dynamic_cast<CDlgTrigMenuKelmarPlusDuals*>(f.page.get()), nullptr);
    ASSERT_TRUE(f.page->IsEditable());
    // With an event capture destination of 1 the capture counts as on, and this is what lets the
    // level source open the pre-trigger further down.
    EXPECT_EQ(f.page->GetCaptureSetting(), 2);
    Pick(f.controls, IDC_TRIG_STOP_SOURCE, f.page->GetRowText(FindTableRowById(2, TriggerSourceTable2)));
    f.page->OnCommand(IDC_TRIG_STOP_SOURCE);
    // A stop source other than off would normally open the repeat. Here event drive type 2 keeps
    // it closed, and changing nothing but the type to 3 opens it below.
    EXPECT_FALSE(f.controls.IsEnabled(IDC_TRIG_REPEAT));
    Pick(f.controls, IDC_TRIG_START_SOURCE, f.page->GetRowText(FindTableRowById(2, TriggerSourceTable2)));
    f.page->OnCommand(IDC_TRIG_START_SOURCE);
    EXPECT_TRUE(f.controls.IsEnabled(IDC_TRIG_PRET));
    f.Record().eventDriveType = 3;
    // The new type was written into the record past the page, so the page must be filled again to
    // take it up.
    f.page->FillPage();
    EXPECT_TRUE(f.controls.IsEnabled(IDC_TRIG_REPEAT));
    // The stop current timer off takes the current-timer repeat away.
    ASSERT_NE(f.page->m_timers, nullptr);
    Pick(f.controls, IDC_TRIG_DUALS_STOP, f.page->GetRowText(FindTableRowById(2, OffOnTable)));
    f.page->OnCommand(IDC_TRIG_DUALS_STOP);
    EXPECT_TRUE(f.controls.IsEnabled(IDC_TRIG_DUALS_REPEAT));
    Pick(f.controls, IDC_TRIG_DUALS_STOP, f.page->GetRowText(FindTableRowById(1, OffOnTable)));
    f.page->OnCommand(IDC_TRIG_DUALS_STOP);
    EXPECT_FALSE(f.controls.IsEnabled(IDC_TRIG_DUALS_REPEAT));
    // These are the first lines taken since the opening, so they cover all the commands of this
    // test; the prefix picks out the stop side of the current timer.
    const auto lines = f.rig.Lines();
    EXPECT_TRUE(Has(lines, ":DUALS:CURR:TIMER:COND1:SOUR")) << ::testing::PrintToString(lines);
}

}  // namespace
}  // namespace kx::test
