// The logic/pulse page against the simulated logger: reached from the module window of a
// logic/pulse unit, its rows by mode and function, the row and "All" handlers, and the variants.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "commands/SlaveCommand.h"
#include "core/records/RecordAccess.h"
#include "pages/ModuleWindow.h"
#include "pages/PulsePage.h"
#include "pages/ids/AmpPageIds.h"
#include "pages/ids/PulsePageIds.h"
#include "pages/tests/PageRig.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"

namespace kx::test {
namespace {

int CountLines(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// A Kelmar whose second module is a logic/pulse unit (16 channels) in the given mode.
struct PulseFixture {
    explicit PulseFixture(int mode)
        : rig(SimModel::Kelmar, 4, [mode](CSimLogger& l) {
              l.SetValue(":INFO:TYP", "\"V,LP\"");
              l.SetValue(":LOGIPUL:FUNC", mode == 3 ? "PUL" : mode == 2 ? "LOGI" : "OFF");
          }) {
        CSettingParam* s = rig.Settings();
        for (int unit = 0; unit < s->UnitCount(); ++unit)
            if (GetUnitSetting(*s->GetRecord(), unit).type == 4) lpUnit = unit;
        if (lpUnit >= 0) GetUnitSettingAt(*s->GetRecord(), lpUnit).lpKind = mode;
        // The pulse channels as the module window's mode switch leaves them: read from the logger.
        if (mode == 3 && lpUnit >= 0)
            for (int flat = s->CountPulseChannels(lpUnit); flat < s->CountPulseChannels(lpUnit) + 16;
                 ++flat) {
                int value = 0;
                rig.Command()->GetPulseFunction(flat, value, 1);
                rig.Command()->GetPulseRpmc(flat, value, 1);
                rig.Command()->GetPulseSlope(flat, value, 1);
            }
    }
    // The page as the module window makes it for its first tab.
    CDlgPulseMenu* OpenFromModuleWindow() {
        AddTemplateControls(windowControls, ModuleWindowTemplate());
        window = std::make_unique<CDlgTabAmpMenu>(&rig.host, lpUnit, &windowControls, &rig.rig.hub, 0);
        window->SetRunner(&rig.runner);
        if (window->OnInitDialog() != 1) return nullptr;
        auto* page = dynamic_cast<CDlgPulseMenu*>(window->ChildPage());
        if (page) controls = &page->Controls();
        return page;
    }
    ~PulseFixture() {
        if (window) window->OnDestroy();
    }
    PageRig rig;
    int lpUnit = -1;
    CMemoryDialogControls windowControls;
    std::unique_ptr<CDlgTabAmpMenu> window;
    IDialogControls* controls = nullptr;
};

// The "All" row at the top of its function combo, each channel row one pitch (the closed combo's
// height and a pixel) lower, the page thirteen pitches high.
TEST(PulsePage, TheAllRowAndTheChannelRowsAreLaidOutOnePitchApart) {
    PulseFixture f(3);
    ASSERT_GE(f.lpUnit, 0);
    CMemoryDialogControls controls;
    auto page = CreatePulseMenu(f.lpUnit, &f.rig.host, &controls, &f.rig.rig.hub);
    ASSERT_NE(page, nullptr);
    AddTemplateControls(controls, *page->Template());
    CLayoutPageWindow window;
    window.Put(IDC_PUL_FUNCTION_ALL, 106, 40, 21);
    window.Put(IDC_PUL_SPAN_ALL, 296, 38, 18);
    for (int row = 0; row < CDlgPulseMenu::kRows; ++row) {
        window.Put(IDC_PUL_FUNCTION_0 + row, 106, 70 + 30 * row, 21);
        window.Put(IDC_PUL_SCALING_0 + row, 330, 68 + 30 * row, 18);
    }
    page->SetWindow(&window);
    ASSERT_EQ(page->OnInitDialog(), 1);
    EXPECT_EQ(window.clientHeight, 13 * 22);
    EXPECT_EQ(window.Top(IDC_PUL_SPAN_ALL), 40);
    for (int row = 0; row < CDlgPulseMenu::kRows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(window.Top(IDC_PUL_FUNCTION_0 + row), 40 + 22 * (row + 1));
        EXPECT_EQ(window.Top(IDC_PUL_SCALING_0 + row), 40 + 22 * (row + 1));
        EXPECT_EQ(window.Left(IDC_PUL_SCALING_0 + row), 330);
    }
    page->OnDestroy();
    page->SetWindow(nullptr);
}

TEST(PulsePage, TheModuleWindowOfAPulseUnitShowsItsChannelsAndARowWritesAtOnce) {
    PulseFixture f(3);
    ASSERT_GE(f.lpUnit, 0);
    CDlgPulseMenu* page = f.OpenFromModuleWindow();
    ASSERT_NE(page, nullptr);
    IDialogControls& c = *f.controls;
    // Sixteen channels: ten rows and a scroll range of 0 to 6.
    EXPECT_EQ(page->m_nVisibleRows, 10);
    EXPECT_EQ(page->m_nScrollMax, 6);
    EXPECT_TRUE(c.IsShown(IDC_PUL_SCROLL));
    EXPECT_TRUE(c.IsShown(IDC_PUL_FUNCTION_0 + 9));
    EXPECT_TRUE(c.IsShown(IDC_PUL_TITLE_REVOLUTION));
    ASSERT_EQ(c.GetComboCount(IDC_PUL_FUNCTION_0), 4);
    EXPECT_EQ(c.GetComboCount(IDC_PUL_FUNCTION_ALL), 5);    // "All" first
    EXPECT_EQ(c.GetComboSelection(IDC_PUL_FUNCTION_0), 1);  // REVO
    EXPECT_TRUE(c.IsShown(IDC_PUL_REVOLUTION_0));
    const int first = page->m_nFirstFlat + 1;
    const std::string ch1 = ":PUL:CH" + std::to_string(first);
    // Function OFF: written, the row's dependent cells follow, the view re-reads.
    f.rig.Lines();
    const int rereads = f.rig.host.Count(WM_APP_REREAD_SETTINGS);
    c.SetComboSelection(IDC_PUL_FUNCTION_0, 0);
    page->OnCommand(IDC_PUL_FUNCTION_0);
    auto lines = f.rig.Lines();
    EXPECT_EQ(CountLines(lines, ch1 + ":FUNC OFF"), 1) << ::testing::PrintToString(lines);
    EXPECT_FALSE(c.IsEnabled(IDC_PUL_SLOPE_0));
    EXPECT_FALSE(c.IsEnabled(IDC_PUL_UNIT_0));
    EXPECT_FALSE(c.IsEnabled(IDC_PUL_SPAN_0));
    EXPECT_FALSE(c.IsEnabled(IDC_PUL_SCALING_0));
    EXPECT_FALSE(c.IsShown(IDC_PUL_REVOLUTION_0));
    EXPECT_EQ(f.rig.host.Count(WM_APP_REREAD_SETTINGS), rereads + 1);
    EXPECT_EQ(f.rig.Command()->PauseDepth(), 0);
    // Revolution counts: 0 and empty become 1 (the cached value: nothing sent), 20000 becomes 10000.
    const std::string ch2 = ":PUL:CH" + std::to_string(first + 1);
    for (auto [typed, shown] : {std::pair{L"0", L"1"}, {L"", L"1"}, {L"20000", L"10000"}}) {
        c.SetText(IDC_PUL_REVOLUTION_0 + 1, typed);
        page->OnCommand(IDC_PUL_REVOLUTION_0 + 1);
        EXPECT_EQ(c.GetText(IDC_PUL_REVOLUTION_0 + 1), shown);
    }
    lines = f.rig.Lines();
    EXPECT_EQ(CountLines(lines, ch2 + ":RPMC"), 1) << ::testing::PrintToString(lines);
    EXPECT_EQ(CountLines(lines, ch2 + ":RPMC 10000"), 1);
    // The "All" slope: the "All" entry sends nothing, LO goes to every channel of the unit.
    c.SetComboSelection(IDC_PUL_SLOPE_ALL, 0);
    page->OnCommand(IDC_PUL_SLOPE_ALL);
    EXPECT_EQ(CountLines(f.rig.Lines(), ":PUL:CH"), 0);
    c.SetComboSelection(IDC_PUL_SLOPE_ALL, 2);
    page->OnCommand(IDC_PUL_SLOPE_ALL);
    lines = f.rig.Lines();
    EXPECT_EQ(std::count_if(lines.begin(),
                            lines.end(),
                            [](const std::string& l) { return l.find(":SLOP LO") != std::string::npos; }),
              16)
        << ::testing::PrintToString(lines);
    EXPECT_EQ(c.GetComboSelection(IDC_PUL_SLOPE_0 + 3), 1);
    EXPECT_EQ(f.rig.Command()->PauseDepth(), 0);
    // Scrolling a page down clamps at the end: the first row shows the seventh channel.
    page->OnVScroll(3, 0);
    page->OnVScroll(3, 0);
    EXPECT_EQ(page->m_nScrollPos, 6);
    EXPECT_EQ(page->FlatOfRow(0), page->m_nFirstFlat + 6);
}

TEST(PulsePage, ALogicUnitShowsOnlyLabelColourAndFilterAndAnUnusedUnitNothing) {
    for (int mode : {2, 1}) {
        PulseFixture f(mode);
        CDlgPulseMenu* page = f.OpenFromModuleWindow();
        ASSERT_NE(page, nullptr) << mode;
        IDialogControls& c = *f.controls;
        EXPECT_EQ(c.IsShown(IDC_PUL_LABEL_0), mode == 2) << mode;
        EXPECT_EQ(c.IsShown(IDC_PUL_COLOUR_0), mode == 2);
        EXPECT_EQ(c.IsShown(IDC_PUL_FILTER_0), mode == 2);
        EXPECT_EQ(c.IsShown(IDC_PUL_TITLE_FILTER), mode == 2);
        for (int id : {IDC_PUL_FUNCTION_0,
                       IDC_PUL_SLOPE_0,
                       IDC_PUL_UNIT_0,
                       IDC_PUL_REVOLUTION_0,
                       IDC_PUL_SPAN_0,
                       IDC_PUL_SCALCHECK_0,
                       IDC_PUL_FUNCTION_ALL,
                       IDC_PUL_TITLE_FUNCTION})
            EXPECT_FALSE(c.IsShown(id)) << mode << " " << id;
        if (mode == 2) {
            // A logic channel's filter goes to the logic command.
            f.rig.Lines();
            c.SetComboSelection(IDC_PUL_FILTER_0, 1);
            page->OnCommand(IDC_PUL_FILTER_0);
            const auto lines = f.rig.Lines();
            EXPECT_EQ(CountLines(lines, ":LOGI:CH1:FILT ON"), 1) << ::testing::PrintToString(lines);
            // The module window's mode switch makes the page again in the new mode.
            f.windowControls.SetComboSelection(IDC_TABAMP_LPKIND, 2);
            f.window->OnCommand(IDC_TABAMP_LPKIND);
            auto* remade = dynamic_cast<CDlgPulseMenu*>(f.window->ChildPage());
            ASSERT_NE(remade, nullptr);
            EXPECT_EQ(remade->m_nMode, 3);
            EXPECT_TRUE(remade->Controls().IsShown(IDC_PUL_FUNCTION_0));
        }
    }
}

TEST(PulsePage, TheFactoryPicksTheVariantByModelAndUnitFamily) {
    PulseFixture f(3);
    ASSERT_GE(f.lpUnit, 0);
    stDeviceSetting& record = *f.rig.Settings()->GetRecord();
    const int model = record.modelId;
    struct Case {
        int modelId;
        int family;
        const std::type_info& type;
    };
    const Case cases[] = {{1, 0, typeid(CDlgPulseMenuArvex)},
                          {2, 0, typeid(CDlgPulseMenuArvex)},
                          {3, 0, typeid(CDlgPulseMenuHovra)},
                          {4, 0, typeid(CDlgPulseMenu)},
                          {7, 0, typeid(CDlgPulseMenuIstel)},
                          {8, 0, typeid(CDlgPulseMenuIstel)},
                          {9, 0, typeid(CDlgPulseMenuLumsar)},
                          {9, 2, typeid(CDlgPulseMenuPZWLRT)},
                          {5, 0, typeid(CDlgPulseMenuBortz)},
                          {11, 0, typeid(CDlgPulseMenuBortz)},
                          {10, 1, typeid(CDlgPulseMenuPZWL)},
                          {12, 0, typeid(CDlgPulseMenu)}};
    for (const Case& c : cases) {
        record.modelId = c.modelId;
        GetUnitSettingAt(record, f.lpUnit).family = c.family;
        auto page = CreatePulseMenu(f.lpUnit, &f.rig.host);
        ASSERT_NE(page, nullptr);
        const CDlgPulseMenu& made = *page;
        EXPECT_EQ(typeid(made), c.type) << c.modelId << "/" << c.family;
    }
    GetUnitSettingAt(record, f.lpUnit).family = 0;
    record.modelId = model;
    // The lists of the combos and the revolution clamp.
    EXPECT_EQ(PulseChoicesOf(7).slopes, (std::vector<int>{3, 4}));
    EXPECT_EQ(PulseChoicesOf(4).functions, (std::vector<int>{1, 24, 25, 26}));
    EXPECT_TRUE(PulseChoicesOf(0).functions.empty());
    EXPECT_EQ(ClampRevolutionCount(0), 1);
    EXPECT_EQ(ClampRevolutionCount(10001), 10000);
}

}  // namespace
}  // namespace kx::test
