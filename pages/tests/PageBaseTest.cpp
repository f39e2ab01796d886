// The page base against the simulated logger: binding, the page selector and next-page code, the
// modal bracket and help hover sent to the view, the close watch of Lumsar loggers, and the binder
// rows' typed values.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/values/NumberText.h"
#include "pages/PageBinder.h"
#include "pages/ids/MenuPageIds.h"
#include "pages/tests/PageRig.h"
#include "tests/common/WaitFor.h"

namespace kx::test {
namespace {

// A page of its own code with a selector and one number edit.
class CSelectorPage : public CDlgCommonMenu {
public:
    CSelectorPage(IPageHost* view, IDialogControls* controls, CDataEx* hub)
        : CDlgCommonMenu(999, view, controls, hub) {}
};

struct SelectorFixture {
    explicit SelectorFixture(PageRig& rig) : page(&rig.host, &controls, &rig.rig.hub) {
        controls.AddControl(kPageSelectorId, ControlKind::ComboBox);
        controls.AddControl(1206, ControlKind::Edit);
    }
    CMemoryDialogControls controls;
    CSelectorPage page;
};

TEST(PageBase, BindsTheSelectedLoggerAndItsCounts) {
    PageRig rig;
    SelectorFixture f(rig);
    ASSERT_EQ(f.page.InitPage(0), 1);
    EXPECT_EQ(f.page.m_nSlot, 0);
    EXPECT_EQ(f.page.m_nModelId, 4);
    EXPECT_EQ(f.page.m_nBindRunMode, 2);
    EXPECT_EQ(f.page.m_nUnitCount, 2);
    EXPECT_EQ(f.page.m_nChannelCount, 20);
    EXPECT_TRUE(f.page.IsEditable());
    // No logger selected: nothing bound.
    rig.host.selected = -1;
    EXPECT_EQ(f.page.BindSelectedUnit(), 0);
    EXPECT_EQ(f.page.GetUnitCommand(), nullptr);
}

TEST(PageBase, TheSelectorEndsThePageWithTheChosenPageOnly) {
    PageRig rig;
    struct Case {
        const char* what;
        int pickTextId;  // 0: a label that is no page's
        int endResult;
        int nextPage;
    };
    const Case cases[] = {
        {"its own entry", 216, 0, 5},
        {"another page", 212, kPageIdOk, 2},
        {"a label of no page", 0, kPageIdOk, 5},
    };
    for (const Case& c : cases) {
        SelectorFixture f(rig);
        ASSERT_EQ(f.page.InitPage(0), 1);
        f.page.m_nNextPage = 5;
        f.page.FillPageSelector(5);
        // The view's entries in their order, the page's own selected.
        const auto entries = FreeRunSettingMenuEntries(4, false);
        ASSERT_EQ(f.controls.GetComboCount(kPageSelectorId), static_cast<int>(entries.size()));
        EXPECT_EQ(f.controls.GetComboItemText(kPageSelectorId, f.controls.GetComboSelection(kPageSelectorId)),
                  rig.rig.hub.GetText(216));
        if (c.pickTextId == 0) {
            f.controls.AddComboItem(kPageSelectorId, L"no page");
            f.controls.SetComboSelection(kPageSelectorId, f.controls.GetComboCount(kPageSelectorId) - 1);
        } else {
            for (int i = 0; i < f.controls.GetComboCount(kPageSelectorId); ++i)
                if (f.controls.GetComboItemText(kPageSelectorId, i) == rig.rig.hub.GetText(c.pickTextId))
                    f.controls.SetComboSelection(kPageSelectorId, i);
        }
        f.page.OnPageSelectorChanged(216);
        EXPECT_EQ(f.page.EndResult(), c.endResult) << c.what;
        EXPECT_EQ(f.page.m_nNextPage, c.nextPage) << c.what;
    }
}

// The page's own entry under another label (the trigger entry in dual sampling reads text 1900)
// picked again keeps the page; another entry's row ends it with that row's page.
TEST(PageBase, TheSelectorKnowsThePagesOwnRowByItsCodeNotItsLabel) {
    PageRig rig;
    rig.host.menuEntries = {{0, 211}, {2, 212}, {3, 1900}, {8, 222}};
    struct Case {
        int row;
        int endResult;
        int nextPage;
    };
    for (const Case& c : {Case{2, 0, -1}, Case{3, kPageIdOk, 8}}) {
        SelectorFixture f(rig);
        ASSERT_EQ(f.page.InitPage(0), 1);
        f.page.m_nNextPage = -1;
        f.page.FillPageSelector(3);
        ASSERT_EQ(f.controls.GetComboCount(kPageSelectorId), 4);
        EXPECT_EQ(f.controls.GetComboSelection(kPageSelectorId), 2);
        f.controls.SetComboSelection(kPageSelectorId, c.row);
        f.page.OnPageSelectorChanged(213);
        EXPECT_EQ(f.page.EndResult(), c.endResult) << c.row;
        EXPECT_EQ(f.page.m_nNextPage, c.nextPage) << c.row;
    }
}

TEST(PageBase, ModalBracketHelpAndKeys) {
    PageRig rig;
    SelectorFixture f(rig);
    f.page.NotifyModalStart();
    f.page.OnShowWindow(true);
    f.page.OnShowWindow(true);
    EXPECT_EQ(rig.host.modalStates, (std::vector<int>{1, 0}));
    // Help texts by control id; a control without one posts nothing.
    f.page.OnHelpNeedText(1100);
    f.page.OnHelpNeedText(1030);
    f.page.OnHelpNeedText(4000);
    f.page.OnHelpNeedText(2899);
    EXPECT_EQ(rig.host.posts,
              (std::vector<std::pair<uint32_t, int>>{
                  {WM_APP_HELP_TEXT, 1414}, {WM_APP_HELP_TEXT, 1397}, {WM_APP_HELP_TEXT, 2058}}));
    // The trigger timer's pickers follow the bound logger's timer mode: dates, times, both, else none.
    ASSERT_EQ(f.page.InitPage(0), 1);
    for (const auto& [mode, textId] :
         std::vector<std::pair<int, int>>{{2, 1464}, {3, 1465}, {4, 1466}, {1, 0}}) {
        rig.Settings()->GetRecord()->timerMode = mode;
        for (const int picker : {1846, 1857, 1860, 1862, 2078, 2079}) {
            rig.host.posts.clear();
            f.page.OnHelpNeedText(picker);
            const auto expected = textId == 0
                                      ? std::vector<std::pair<uint32_t, int>>{}
                                      : std::vector<std::pair<uint32_t, int>>{{WM_APP_HELP_TEXT, textId}};
            EXPECT_EQ(rig.host.posts, expected) << mode << " " << picker;
        }
    }
    EXPECT_TRUE(CDlgCommonMenu::SwallowsKey(13));
    EXPECT_TRUE(CDlgCommonMenu::SwallowsKey(27));
    EXPECT_FALSE(CDlgCommonMenu::SwallowsKey(9));
    int dx = 0, dy = 0;
    CenterOffsets(100, 50, 400, 300, dx, dy);
    EXPECT_EQ(dx, 150);
    EXPECT_EQ(dy, 125);
}

// The shared operations: a modal run through the installed runner within the view's modal state,
// the folder browser (a path of 512 characters or more is not taken; cancel answers 2), the colour
// dialog's bracket and the weekday buttons of the trigger page's timer.
TEST(PageBase, ModalRunFolderAndColourChoicesAndWeekdayButtons) {
    PageRig rig;
    SelectorFixture f(rig);
    EXPECT_EQ(f.page.DoModal(), kPageIdOk);  // the memory runner ends a page left open with OK
    EXPECT_EQ(rig.runner.runs, std::vector<int>{999});
    EXPECT_EQ(rig.host.modalStates, (std::vector<int>{1, 0}));
    SetPageRunner(nullptr);
    EXPECT_EQ(f.page.DoModal(), -1);
    SetPageRunner(&rig.runner);

    std::wstring path = L"C:\\Old";
    EXPECT_EQ(f.page.BrowseFolder(path), 2) << "no browser installed";
    std::wstring chosen;
    std::wstring title;
    SetFolderChooser([&](std::wstring& folder, const std::wstring& t) {
        title = t;
        if (chosen.empty()) return false;
        folder = chosen;
        return true;
    });
    EXPECT_EQ(f.page.BrowseFolder(path), 2);
    EXPECT_EQ(path, L"C:\\Old");
    chosen = L"D:\\Data";
    EXPECT_EQ(f.page.BrowseFolder(path), 1);
    EXPECT_EQ(path, L"D:\\Data");
    EXPECT_EQ(title, f.page.GetTextById(1142));
    chosen = L"E:\\" + std::wstring(509, L'x');  // 512 characters
    EXPECT_EQ(f.page.BrowseFolder(path), 1);
    EXPECT_EQ(path, L"D:\\Data");
    SetFolderChooser(nullptr);

    rig.host.modalStates.clear();
    uint32_t colour = 0x123456;
    EXPECT_FALSE(f.page.ChooseColour(colour)) << "no window: no dialog";
    f.page.m_chooseColour = [](uint32_t& c) {
        c = 0xABCDEF;
        return true;
    };
    EXPECT_TRUE(f.page.ChooseColour(colour));
    EXPECT_EQ(colour, 0xABCDEFu);
    EXPECT_EQ(rig.host.modalStates, (std::vector<int>{1, 0}));

    EXPECT_EQ(GetWeekdayButton(0, 0), 1451);
    EXPECT_EQ(GetWeekdayButton(0, 6), 1457);
    EXPECT_EQ(GetWeekdayButton(1, 0), 1458);
}

TEST(PageBase, ALumsarPageClosesItselfOnceItsLoggerRecords) {
    PageRig rig;
    for (int model : {4, 9}) {
        SelectorFixture f(rig);
        rig.Settings()->GetRecord()->modelId = model;
        ASSERT_EQ(f.page.InitPage(1), 1);
        EXPECT_EQ(f.page.IsCloseWatchRunning(), model == 9) << model;
        rig.window->SetSlaveRunMode(4);
        if (model == 9) {
            EXPECT_TRUE(WaitFor([&] { return f.page.EndResult() == kPageIdCancel; }));
        } else {
            EXPECT_EQ(f.page.EndResult(), 0);
        }
        rig.window->SetSlaveRunMode(2);
        f.page.OnOK();
        EXPECT_FALSE(f.page.IsCloseWatchRunning());
    }
    rig.Settings()->GetRecord()->modelId = 4;
}

TEST(PageBinder, TypedValuesAreLocaleFreeAndRangeChecked) {
    struct Case {
        const wchar_t* text;
        ValueCheck check;
        double value;
    };
    const Case cases[] = {
        {L"12.5", ValueCheck::Ok, 12.5},
        {L" -3 ", ValueCheck::Ok, -3.0},
        {L"+100", ValueCheck::Ok, 100.0},
        {L"1e3", ValueCheck::NotNumber, 0},
        {L"12.5.1", ValueCheck::NotNumber, 0},
        {L"", ValueCheck::NotNumber, 0},
        {L"-", ValueCheck::NotNumber, 0},
        {L"100.01", ValueCheck::OutOfRange, 0},
        {L"-10.5", ValueCheck::OutOfRange, 0},
        {L"12,5", ValueCheck::NotNumber, 0},
    };
    for (const Case& c : cases) {
        double value = 0.0;
        EXPECT_EQ(ParsePageValue(c.text, -10.0, 100.0, value), c.check)
            << std::string(c.text, c.text + wcslen(c.text));
        if (c.check == ValueCheck::Ok) {
            EXPECT_DOUBLE_EQ(value, c.value);
        }
    }
}

TEST(PageBinder, AValueOutOfRangeShowsThePagesMessageAndSendsNothing) {
    PageRig rig;
    SelectorFixture f(rig);
    ASSERT_EQ(f.page.InitPage(0), 1);
    int written = 0;
    double last = 0.0;
    const EditRow row{1206,
                      0.0,
                      500.0,
                      1,
                      1916,
                      [] { return 120.0; },
                      [&](double v) {
                          ++written;
                          last = v;
                          return 1;
                      }};
    FillEditRow(f.page, row);
    EXPECT_EQ(f.controls.GetText(1206), L"120.0");
    f.controls.SetText(1206, L"500.5");
    EXPECT_EQ(ApplyEditRow(f.page, row), 0);
    EXPECT_EQ(written, 0);
    ASSERT_EQ(rig.rig.platform->Boxes().size(), 1u);
    EXPECT_EQ(rig.rig.platform->Boxes()[0], rig.rig.hub.GetText(1916));
    EXPECT_EQ(f.controls.GetText(1206), L"120.0");  // the page shows the value it holds again
    f.controls.SetText(1206, L"350");
    EXPECT_EQ(ApplyEditRow(f.page, row), 1);
    EXPECT_DOUBLE_EQ(last, 350.0);
}

TEST(PageBinder, AMarkedRowMarksARefusedEntryRedWithoutAMessageAndClearsTheMarkOnceTaken) {
    PageRig rig;
    SelectorFixture f(rig);
    ASSERT_EQ(f.page.InitPage(0), 1);
    int written = 0;
    double high = 2000.0;
    EditRow row{1206, 0.0, 0.0, 0, 1916, nullptr, [&](double) { return ++written; }};
    row.parse = [](const std::wstring& text, double& value) {
        if (text.empty() || text.find_first_not_of(L"0123456789") != std::wstring::npos) return false;
        value = std::stod(text);
        return true;
    };
    row.limits = [&] { return std::pair<double, double>(1000.0, high); };
    row.marked = true;
    struct Case {
        const wchar_t* text;
        double high;  // the limit at the moment of the entry
        bool red;
    };
    const Case cases[] = {
        {L"12a", 2000.0, true},    // not the row's number
        {L"1500", 2000.0, false},  // taken: the mark goes
        {L"999", 2000.0, true},    // below the limit
        {L"1500", 1200.0, true},   // the limits of the moment, not the ones the row was built with
        {L"1200", 1200.0, false},
    };
    int taken = 0;
    for (const Case& c : cases) {
        high = c.high;
        f.controls.SetText(1206, c.text);
        EXPECT_EQ(ApplyEditRow(f.page, row), c.red ? 0 : taken + 1) << (&c - cases);
        if (!c.red) ++taken;
        EXPECT_EQ(f.page.HasErrorMark(1206), c.red) << (&c - cases);
        EXPECT_EQ(written, taken);
        EXPECT_EQ(f.controls.GetText(1206), c.text);  // the entry stays as typed
    }
    EXPECT_TRUE(rig.rig.platform->Boxes().empty());
}

}  // namespace
}  // namespace kx::test
