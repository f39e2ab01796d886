// The dual-sampling page against the simulated KelmarPlus logger: the rows the event drive decides,
// the recording mode that ends the page, the event data points in their units, the paths of the
// name types, a sampling change with the view's time axes and the wait window around it, and the
// main menu's road between the data page and this page.
#include <gtest/gtest.h>

#include <algorithm>

#include "pages/DataPage.h"
#include "pages/DataPageMakers.h"
#include "pages/DualSamplingPage.h"
#include "pages/MainMenu.h"
#include "pages/ids/AmpPageIds.h"
#include "pages/ids/DataPageIds.h"
#include "pages/ids/DualsPageIds.h"
#include "pages/ids/MenuPageIds.h"
#include "pages/ids/TrigPageIds.h"
#include "pages/tests/PageRig.h"
#include "settings/SettingParam.h"
#include "vocabulary/VocabularyTables.h"

namespace kx::test {
namespace {

std::wstring DualsText(CDlgCommonMenu& page, const VocabularyTable& table, int code) {
    for (const VocabularyRow& row : table)
        if (row.code == code) return page.GetRowText(row);
    return std::wstring();
}

bool DualsPick(CDlgCommonMenu& page, int comboId, const std::wstring& text) {
    IDialogControls& c = page.Controls();
    for (int i = 0; i < c.GetComboCount(comboId); ++i)
        if (c.GetComboItemText(comboId, i) == text) return c.SetComboSelection(comboId, i);
    return false;
}

std::vector<std::wstring> DualsItems(CDlgCommonMenu& page, int comboId) {
    std::vector<std::wstring> items;
    for (int i = 0; i < page.Controls().GetComboCount(comboId); ++i)
        items.push_back(page.Controls().GetComboItemText(comboId, i));
    return items;
}

bool DualsSent(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// The page's window as the page sees it: what it asked of the wait window, in order.
class CWaitRecordWindow : public IPageWindow {
public:
    void EndDialog(int result) override { ended = result; }
    void PostOk() override {}
    void PostClose() override {}
    void ShowWaitWindow(bool shown, int textId) override {
        waits.push_back(shown);
        EXPECT_EQ(textId, CDlgCommonMenu::CWaitWindowScope::kWaitText);
    }
    int ended = 0;
    std::vector<bool> waits;
};

struct DualsPageUnderTest {
    explicit DualsPageUnderTest(PageRig& rig) : page(&rig.host, nullptr) {
        AddTemplateControls(controls, *page.Template());
        controls.AddControl(0, ControlKind::Static);
        page.SetControls(&controls);
        page.SetWindow(&window);
        initialised = page.OnInitDialog();
    }
    ~DualsPageUnderTest() {
        page.OnDestroy();
        page.SetWindow(nullptr);
    }
    CMemoryDialogControls controls;
    CWaitRecordWindow window;
    CDlgDualsMenu page;
    int initialised = 0;
};

// The event drive decides the rows: the RAM takes a data-point count (no path, no EVENT copy);
// the SSD takes a path and offers the EVENT copy, the point row goes grey.
TEST(DualsPage, TheEventDriveDecidesBetweenThePathAndTheDataPoints) {
    PageRig rig(SimModel::KelmarPlus, 4, DualSamplingLogger);
    ASSERT_NE(rig.window, nullptr);
    DualsPageUnderTest t(rig);
    ASSERT_EQ(t.initialised, 1);
    CDlgDualsMenu& page = t.page;
    EXPECT_EQ(t.controls.GetComboItemText(IDC_DUALS_MODE, t.controls.GetComboSelection(IDC_DUALS_MODE)),
              DualsText(page, DualSamplingTable, 3));
    EXPECT_EQ(DualsItems(page, IDC_DUALS_EVENT_SAMP).size(), 9u);
    EXPECT_EQ(DualsItems(page, IDC_DUALS_CURR_SAMP).front(), DualsText(page, SamplingIntervalTable, 12));
    const std::vector<std::wstring> ramCopies{DualsText(page, CaptureModeTable, 1),
                                              DualsText(page, CaptureModeTable, 2)};
    EXPECT_EQ(DualsItems(page, IDC_DUALS_COPY), ramCopies);
    EXPECT_FALSE(t.controls.IsEnabled(IDC_DUALS_EVENT_PATH));
    EXPECT_FALSE(t.controls.IsEnabled(IDC_DUALS_EVENT_BROWSE));
    EXPECT_TRUE(t.controls.IsEnabled(IDC_DUALS_POINTS));
    EXPECT_TRUE(t.controls.IsEnabled(IDC_DUALS_POINT_UNIT));
    EXPECT_TRUE(t.controls.IsEnabled(IDC_DUALS_RAM));
    EXPECT_FALSE(t.controls.IsShown(IDC_DUALS_BLOCKS));

    rig.Lines();
    ASSERT_TRUE(DualsPick(page, IDC_DUALS_EVENT_DRIVE, DualsText(page, DrivePathTable, 7)));
    page.OnCommand(IDC_DUALS_EVENT_DRIVE);
    const std::vector<std::string> ssd = rig.Lines();
    EXPECT_TRUE(DualsSent(ssd, ":DUALS:EVENT:CAPT SSD,\"\\SSD\\\""));
    EXPECT_EQ(rig.Settings()->GetRecord()->eventDriveType, 7);
    EXPECT_EQ(t.controls.GetText(IDC_DUALS_EVENT_PATH), L"\\SSD\\");
    EXPECT_EQ(DualsItems(page, IDC_DUALS_COPY).size(), 3u);
    EXPECT_TRUE(t.controls.IsEnabled(IDC_DUALS_EVENT_PATH));
    EXPECT_FALSE(t.controls.IsEnabled(IDC_DUALS_POINTS));
    EXPECT_FALSE(t.controls.IsEnabled(IDC_DUALS_RAM));
    // The drive change ran under the wait window, shown once and removed.
    EXPECT_EQ(t.window.waits, (std::vector<bool>{true, false}));

    // Back to the RAM: the timer repeat of the current recording is switched off.
    ASSERT_TRUE(DualsPick(page, IDC_DUALS_EVENT_DRIVE, DualsText(page, DrivePathTable, 2)));
    page.OnCommand(IDC_DUALS_EVENT_DRIVE);
    const std::vector<std::string> lines = rig.Lines();
    EXPECT_TRUE(DualsSent(lines, ":DUALS:EVENT:CAPT MEM"));
    EXPECT_TRUE(DualsSent(lines, ":DUALS:CURR:TIMER:REP OFF"));
    EXPECT_EQ(DualsItems(page, IDC_DUALS_COPY), ramCopies);
}

// DUALS keeps the page open; OFF and NORMAL switch dual sampling off, set the recording switch and
// end the page with their code as the result the opener reads.
TEST(DualsPage, SwitchingDualSamplingOffEndsThePageWithTheChoice) {
    struct Case {
        int choice;
        const char* rec;
    };
    for (const Case c : {Case{1, ":DATA:REC OFF"}, Case{2, ":DATA:REC ON"}}) {
        SCOPED_TRACE(c.choice);
        PageRig rig(SimModel::KelmarPlus, 4, DualSamplingLogger);
        ASSERT_NE(rig.window, nullptr);
        DualsPageUnderTest t(rig);
        int out = 3;
        t.page.m_pRecordModeOut = &out;
        rig.Lines();
        t.page.OnCommand(IDC_DUALS_MODE);  // DUALS again
        EXPECT_TRUE(DualsSent(rig.Lines(), ":DUALS:FUNC ON"));
        EXPECT_EQ(t.page.EndResult(), 0);
        ASSERT_TRUE(DualsPick(t.page, IDC_DUALS_MODE, DualsText(t.page, DualSamplingTable, c.choice)));
        t.page.OnCommand(IDC_DUALS_MODE);
        const std::vector<std::string> lines = rig.Lines();
        EXPECT_TRUE(DualsSent(lines, ":DUALS:FUNC OFF"));
        EXPECT_TRUE(DualsSent(lines, c.rec));
        EXPECT_EQ(rig.logger->Logger()->Value(":DUALS:FUNC"), "OFF");
        EXPECT_EQ(t.page.EndResult(), kPageIdCancel);
        EXPECT_EQ(t.page.m_nRecordModeResult, c.choice);
        EXPECT_EQ(out, c.choice);
    }
}

// Event points at 10 us: typed in ms they become points, the range text follows the unit (a step
// under one shows as 1), and counts outside 10..2000000 or with other characters turn red unsent.
TEST(DualsPage, EventPointsConvertByUnitAndOutOfRangeEntriesTurnRed) {
    PageRig rig(SimModel::KelmarPlus, 4, DualSamplingLogger);
    ASSERT_NE(rig.window, nullptr);
    DualsPageUnderTest t(rig);
    CDlgDualsMenu& page = t.page;
    ASSERT_EQ(rig.Settings()->GetRecord()->eventSamplingIndex, 4);
    t.controls.SetComboSelection(IDC_DUALS_POINT_UNIT, 2);
    page.OnCommand(IDC_DUALS_POINT_UNIT);
    EXPECT_EQ(t.controls.GetText(IDC_DUALS_POINT_RANGE), L"(1 to 20000 step=1)");
    EXPECT_EQ(t.controls.GetText(IDC_DUALS_POINTS), L"10");  // 1000 points of 10 us
    rig.Lines();
    t.controls.SetText(IDC_DUALS_POINTS, L"5");
    page.OnCommand(IDC_DUALS_POINTS);
    EXPECT_FALSE(page.HasErrorMark(IDC_DUALS_POINTS));
    EXPECT_TRUE(DualsSent(rig.Lines(), ":DATA:POINT 500"));
    EXPECT_EQ(rig.Settings()->GetRecord()->dataPoints, 500);

    t.controls.SetComboSelection(IDC_DUALS_POINT_UNIT, 0);
    page.OnCommand(IDC_DUALS_POINT_UNIT);
    EXPECT_EQ(t.controls.GetText(IDC_DUALS_POINT_RANGE), L"(10 to 2000000 step=1)");
    struct Entry {
        const wchar_t* text;
        bool red;
    };
    const Entry entries[] = {
        {L"9", true}, {L"10", false}, {L"2000000", false}, {L"2000001", true}, {L"12a", true}, {L"", true}};
    for (const Entry& e : entries) {
        SCOPED_TRACE(std::string(e.text, e.text + wcslen(e.text)));
        rig.Lines();
        t.controls.SetText(IDC_DUALS_POINTS, e.text);
        page.OnCommand(IDC_DUALS_POINTS);
        EXPECT_EQ(page.HasErrorMark(IDC_DUALS_POINTS), e.red);
        EXPECT_EQ(DualsSent(rig.Lines(), ":DATA:POINT"), !e.red);
    }
    t.controls.SetComboSelection(IDC_DUALS_POINT_UNIT, 0);
    page.OnCommand(IDC_DUALS_POINT_UNIT);
}

// The name type rebuilds the current path: USER ends in the default file of the data format, AUTO
// in the drive's folder.
TEST(DualsPage, TheNameTypeRebuildsTheCurrentPath) {
    PageRig rig(SimModel::KelmarPlus, 4, DualSamplingLogger);
    ASSERT_NE(rig.window, nullptr);
    rig.Settings()->GetRecord()->dataFormat = 1;
    DualsPageUnderTest t(rig);
    CDlgDualsMenu& page = t.page;
    ASSERT_TRUE(DualsPick(page, IDC_DUALS_NAME, DualsText(page, FileNameModeTable, 2)));
    page.OnCommand(IDC_DUALS_NAME);
    EXPECT_EQ(page.m_strCurrentPath, L"\\MEM\\DEFAULT.QZV");
    EXPECT_EQ(rig.Settings()->GetRecord()->fileNameType, 2);
    ASSERT_TRUE(DualsPick(page, IDC_DUALS_NAME, DualsText(page, FileNameModeTable, 1)));
    page.OnCommand(IDC_DUALS_NAME);
    EXPECT_EQ(page.m_strCurrentPath, L"\\MEM\\");
    EXPECT_EQ(t.controls.GetText(IDC_DUALS_CURR_PATH), L"\\MEM\\");
}

// A current-sampling change reaches the logger under the wait window and the view re-applies both
// time axes.
TEST(DualsPage, ACurrentSamplingChangeReachesTheLoggerAndTheViewsAxes) {
    PageRig rig(SimModel::KelmarPlus, 4, DualSamplingLogger);
    ASSERT_NE(rig.window, nullptr);
    DualsPageUnderTest t(rig);
    rig.Lines();
    rig.host.timeAxes.clear();
    ASSERT_TRUE(DualsPick(t.page, IDC_DUALS_CURR_SAMP, DualsText(t.page, SamplingIntervalTable, 15)));
    t.page.OnCommand(IDC_DUALS_CURR_SAMP);
    EXPECT_TRUE(DualsSent(rig.Lines(), ":DUALS:CURR:SAMP 10MS"));
    EXPECT_EQ(rig.logger->Logger()->Value(":DUALS:CURR:SAMP"), "10MS");
    EXPECT_EQ(rig.Settings()->GetRecord()->dualSamplingIndex, 15);
    EXPECT_EQ(rig.host.timeAxes.size(), 2u);
    EXPECT_EQ(t.window.waits, (std::vector<bool>{true, false}));
    EXPECT_FALSE(t.page.IsWaitWindowShown());
}

// From the main menu's Data entry: the KelmarPlus data page offers DUALS; choosing it ends the page
// and the dual-sampling page follows; switching dual sampling off there brings the data page back.
TEST(DualsPage, TheMainMenuLeadsFromTheDataPageToTheDualsPageAndBack) {
    PageRig rig(SimModel::KelmarPlus, 4, [](CSimLogger& l) {
        DualSamplingLogger(l);
        l.SetValue(":DUALS:FUNC", "OFF");
        l.SetValue(":DATA:CAPT", "DISK,\"\\MEM\\\"");
    });
    ASSERT_NE(rig.window, nullptr);
    InstallDataPageMakers();
    int dataRuns = 0;
    rig.runner.actions[IDD_DATA_MENU] = [&](CDlgCommonMenu& page) {
        if (++dataRuns != 1) return;
        ASSERT_NE(dynamic_cast<CDlgDataMenuKelmarPlus*>(&page), nullptr);
        ASSERT_EQ(DualsItems(page, IDC_DATA_RECORD).size(), 3u);
        ASSERT_TRUE(DualsPick(page, IDC_DATA_RECORD, DualsText(page, DualSamplingTable, 3)));
        page.OnCommand(IDC_DATA_RECORD);
        EXPECT_EQ(page.EndResult(), kPageIdOk);
    };
    rig.runner.actions[IDD_DUALS_MENU] = [&](CDlgCommonMenu& page) {
        ASSERT_TRUE(DualsPick(page, IDC_DUALS_MODE, DualsText(page, DualSamplingTable, 1)));
        page.OnCommand(IDC_DUALS_MODE);
    };
    OpenSettingScreen(rig.host, 2, &rig.runner);
    EXPECT_EQ(rig.runner.runs, (std::vector<int>{IDD_DATA_MENU, IDD_DUALS_MENU, IDD_DATA_MENU}));
    EXPECT_EQ(rig.logger->Logger()->Value(":DUALS:FUNC"), "OFF");
    EXPECT_EQ(rig.Settings()->GetRecord()->dualSampling, 1);
    SetPageMaker(CDlgDataMenu::kOwnCode, nullptr);
    SetPageMaker(CDlgDualsMenu::kMakerCode, nullptr);
}

// The timer and trigger button opens the dual-sampling trigger page with its selector locked;
// its level buttons open the module window on the level tab.
TEST(DualsPage, TheTriggerButtonOpensTheTriggerPageWithItsSelectorLocked) {
    PageRig rig(SimModel::KelmarPlus, 4, DualSamplingLogger);
    ASSERT_NE(rig.window, nullptr);
    DualsPageUnderTest t(rig);
    ASSERT_EQ(t.initialised, 1);
    bool locked = false;
    rig.runner.actions[IDD_TRIG_MENU_DUALS] = [&](CDlgCommonMenu& page) {
        locked = !page.Controls().IsEnabled(kPageSelectorId);
        page.OnCommand(IDC_TRIG_START_LEVELS);
    };
    t.page.OnCommand(IDC_DUALS_TRIG);
    EXPECT_EQ(rig.runner.runs, (std::vector<int>{IDD_TRIG_MENU_DUALS, IDD_TAB_AMP_MENU}));
    EXPECT_TRUE(locked);
}

}  // namespace
}  // namespace kx::test
