// The trigger page, its model variants and timer parts against the simulated logger: what each
// change sends, what is refused before anything is sent, and the tables of dates, times, weekly
// schedules and elapsed times.
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/SlaveCommand.h"
#include "pages/TrigPage.h"
#include "pages/TrigTimers.h"
#include "pages/ids/TrigPageIds.h"
#include "pages/tests/PageRig.h"
#include "settings/SettingParam.h"
#include "vocabulary/VocabularyTables.h"

namespace kx::test {
namespace {

void Pick(IDialogControls& c, int comboId, const std::wstring& text) {
    for (int i = 0; i < c.GetComboCount(comboId); ++i)
        if (c.GetComboItemText(comboId, i) == text) {
            c.SetComboSelection(comboId, i);
            return;
        }
    ADD_FAILURE() << "no item " << std::string(text.begin(), text.end()) << " in " << comboId;
}

std::vector<std::wstring> Items(IDialogControls& c, int id) {
    std::vector<std::wstring> t;
    for (int i = 0; i < c.GetComboCount(id); ++i) t.push_back(c.GetComboItemText(id, i));
    return t;
}

bool Has(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// A trigger page of the rig's logger over memory controls, opened; the lines of the opening taken.
struct TrigFixture {
    explicit TrigFixture(SimModel model = SimModel::Kelmar, int modelId = 4,
                         const std::function<void(CSimLogger&)>& prepare = {},
                         const std::function<void(PageRig&)>& before = {})
        : rig(model, modelId, prepare) {
        if (before) before(rig);
        page = CreateTrigMenu(modelId, &rig.host, nullptr, &rig.rig.hub);
        if (!page) return;
        AddTemplateControls(controls, *page->Template());
        controls.AddControl(0, ControlKind::Static);
        page->SetControls(&controls);
        page->OnInitDialog();
        rig.Lines();
    }
    ~TrigFixture() {
        if (page) page->OnDestroy();
    }
    stDeviceSetting& Record() { return *rig.Settings()->GetRecord(); }
    PageRig rig;
    CMemoryDialogControls controls;
    std::unique_ptr<CDlgTrigMenu> page;
};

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
        if (c.version) rig.Settings()->GetRecord()->versionMain = c.version;
        std::unique_ptr<CDlgTrigMenu> page = CreateTrigMenu(c.model, &rig.host);
        ASSERT_NE(page, nullptr) << c.model;
        CDlgTrigMenu* p = page.get();
        std::string kind = "Base";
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
        const int templateId = c.model == 3      ? IDD_TRIG_MENU_HOVRA
                               : kind == "Duals" ? IDD_TRIG_MENU_DUALS
                                                 : IDD_TRIG_MENU;
        EXPECT_EQ(page->TemplateId(), templateId) << c.model;
    }
    // Without a selected logger there is no page.
    CNullPageHost none;
    EXPECT_EQ(CreateTrigMenu(4, &none), nullptr);
}

TEST(TrigPage, OpensWithTheLoggersConditionsAndSendsEachChangeAtOnce) {
    TrigFixture f;
    ASSERT_NE(f.page, nullptr);
    IDialogControls& c = f.controls;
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
    EXPECT_EQ(f.page->m_nCombination[0], 2);
}

}  // namespace
}  // namespace kx::test
