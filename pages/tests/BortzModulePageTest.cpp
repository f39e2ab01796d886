// The module page of the Bortz family against the simulated logger: the page each module kind and
// model gets, the rows a module shows, the choice lists by model and module kind, and what the
// row and header changes send.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "pages/BortzModulePage.h"
#include "pages/ids/AmpPageIds.h"
#include "pages/tests/PageRig.h"
#include "vocabulary/Codes.h"

namespace kx::test {
namespace {

std::vector<int> Codes(CodeList l) {
    return std::vector<int>(l.begin(), l.end());
}

TEST(BortzChoiceTables, ListsByModelModuleKindAndInput) {
    struct Case {
        int model, unitType, input;
        std::vector<int> ranges;
    };
    const std::vector<Case> cases = {
        {5, 2, 9, {147}},                                               // Bortz M, TEMP: 2000 only
        {10, 2, 9, {147}},                                              // Cimra shares the Bortz lists
        {6, 2, 9, {144, 146, 147}},                                     // Ermak M: 100, 500, 2000
        {9, 11, 9, {144, 146, 147}},                                    // Lumsar WV as Ermak
        {5, 11, 9, {}},                                                 // Bortz has no WV module
        {11, 25, 3, {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 22}},  // Fenzu SL3 DC: V1
        {6, 10, 3, {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 22}},       // Ermak OM DC: V2
        {5, 2, 10, {1}},                                                // RH on an M-like unit offers OFF
        {5, 13, 10, {153}},                                             // RH on TH: 100%
        {5, 13, 27, {144}},                                             // DEW
        {5, 20, 34, {130, 131, 132}},                                   // TH_LU has the LU entries
        {5, 21, 36, {141}},                                             // TH_CO2 CO2
        {6, 19, 39, {138, 139, 140}},                                   // AC APOW
        {5, 14, 30, {124, 125, 126, 127, 128, 129}},
        {11, 13, 9, {}},  // Fenzu has no TH module
        {4, 2, 9, {}},    // not a model of the family
    };
    for (const Case& c : cases)
        EXPECT_EQ(Codes(BortzRangeChoices(c.model, c.unitType, c.input)), c.ranges)
            << c.model << "/" << c.unitType << "/" << c.input;
    EXPECT_EQ(Codes(BortzInputChoices(5, 20)), (std::vector<int>{1, 9, 10, 27, 28, 34, 32, 35, 33}));
    EXPECT_EQ(Codes(BortzSensorChoices(5, 2)).size(), 9u);
    EXPECT_EQ(Codes(BortzSensorChoices(6, 2)).size(), 12u);
    EXPECT_EQ(Codes(BortzSensorChoices(6, 23)).size(), 9u);
    EXPECT_TRUE(BortzFilterChoices(5, 13).empty());
    EXPECT_EQ(Codes(BortzFilterChoices(11, 25)), (std::vector<int>{1, 25, 26, 27, 28, 29}));
    EXPECT_EQ(Codes(BortzRangeHeaderChoices(5, 20)), (std::vector<int>{144, 130, 131, 132}));
    // Header classes: the rows a header range reaches.
    EXPECT_EQ(BortzRangeHeaderClass(124), 29);
    EXPECT_EQ(BortzRangeHeaderClass(144), 9);
    EXPECT_EQ(BortzRangeHeaderClass(131), 34);
    EXPECT_EQ(BortzRangeHeaderClass(141), 36);
}

// The Cimra logger with its first module made one of a kind in the cached settings; the page is
// made for the model given (the model variants differ only in the lists they look up).
struct BortzFixture {
    explicit BortzFixture(int unitType, bool freeRun = true)
        : rig(SimModel::Cimra, kModelCimra, {}, freeRun) {
        AddTemplateControls(controls, BortzModulePageTemplate());
        Make(unitType, kModelCimra);
    }
    void Make(int unitType, int modelId) {
        page.reset();
        rig.Settings()->GetRecord()->units[0].type = unitType;
        page = CreateModulePage(modelId, &rig.host, 0, &controls, &rig.rig.hub);
    }
    bool Init() { return page && page->OnInitDialog() == 1; }
    PageRig rig;
    CMemoryDialogControls controls;
    std::unique_ptr<CDlgAmpMenuBortz> page;
};

TEST(BortzModulePage, EachModuleKindGetsItsVariantAndRows) {
    struct Case {
        int model, unitType;
        const std::type_info& page;
        int rows;
    };
    const Case cases[] = {
        {10, 13, typeid(CDlgAmpMenuTH), 4},
        {10, 18, typeid(CDlgAmpMenuCO2), 1},
        {10, 20, typeid(CDlgAmpMenuTH_LU), 8},
        {10, 14, typeid(CDlgAmpMenuAT), 4},
        {10, 19, typeid(CDlgAmpMenuAC), 4},
        {10, 21, typeid(CDlgAmpMenuTH_CO2), 5},
        {10, 22, typeid(CDlgAmpMenuLU_CO2), 5},
        {10, 17, typeid(CDlgAmpMenuLU), 4},
        {10, 2, typeid(CDlgAmpMenuBortz), 10},
        {6, 2, typeid(CDlgAmpMenuErmak), 10},
        {9, 2, typeid(CDlgAmpMenuLumsar), 10},
        {9, 13, typeid(CDlgAmpMenuTH), 4},
    };
    BortzFixture f(2, false);
    for (const Case& c : cases) {
        f.Make(c.unitType, c.model);
        ASSERT_TRUE(f.page);
        const CDlgAmpMenuBortz& made = *f.page;
        EXPECT_EQ(typeid(made), c.page) << c.model << "/" << c.unitType;
        f.page->BindSelectedUnit();
        f.page->LoadModuleInfo();
        EXPECT_EQ(f.page->m_nVisibleRows, c.rows) << c.unitType;
    }
}

// Every row's input, sensor, range and filter taken back as they were filled, on each model's
// page over a voltage module: the channels keep their settings in the cache.
TEST(BortzModulePage, EachRowsCombosApplyWhatTheyWereFilledWith) {
    for (int model : {kModelBortz, kModelErmak, kModelLumsar, kModelCimra, kModelFenzu}) {
        BortzFixture f(2);
        f.Make(2, model);
        ASSERT_TRUE(f.Init()) << model;
        auto values = [&] {
            std::vector<std::string> v;
            for (const stChannelSetting& ch : f.rig.Settings()->GetRecord()->units[0].channels)
                v.push_back(std::to_string(ch.inputType) + "," + std::to_string(ch.range) + "," +
                            std::to_string(ch.filter));
            return v;
        };
        const std::vector<std::string> before = values();
        f.rig.Lines();
        int applied = 0;
        for (int row = 0; row < CDlgAmpMenuBortz::kRows; ++row)
            for (int first : {IDC_AMP_INPUT_0, IDC_BORTZ_SENSOR_0, IDC_AMP_RANGE_0, IDC_AMP_FILTER_0}) {
                const int id = first + row;
                if (!f.controls.IsShown(id) || !f.controls.IsEnabled(id) ||
                    f.controls.GetComboSelection(id) < 0)
                    continue;
                f.page->OnCommand(id);
                ++applied;
            }
        EXPECT_GE(applied, 10) << model;
        EXPECT_FALSE(f.rig.Lines().empty()) << model;
        EXPECT_EQ(values(), before) << model;
    }
}

TEST(BortzModulePage, ScrollRangeFollowsTheModuleChannels) {
    BortzFixture f(2);
    f.rig.Settings()->GetRecord()->units[0].channelCount = 12;
    ASSERT_TRUE(f.Init());
    EXPECT_EQ(f.page->ScrollMax(), 2);
    EXPECT_TRUE(f.controls.IsShown(IDC_AMP_SCROLL));
    f.page->OnVScroll(3, 0);  // page down
    EXPECT_EQ(f.page->ScrollPos(), 2);
    f.page->OnVScroll(0, 0);
    EXPECT_EQ(f.page->ScrollPos(), 1);
    f.page->OnVScroll(9, 0);  // not a scroll code
    EXPECT_EQ(f.page->ScrollPos(), 1);

    f.rig.Settings()->GetRecord()->units[0].channelCount = 10;
    f.Make(2, kModelCimra);
    ASSERT_TRUE(f.Init());
    EXPECT_EQ(f.page->ScrollMax(), 0);
    EXPECT_FALSE(f.controls.IsShown(IDC_AMP_SCROLL));
}

TEST(BortzModulePage, RowListsFollowTheModelAndModuleKind) {
    BortzFixture f(13);  // TH: four rows
    ASSERT_TRUE(f.Init());
    for (int r = 0; r < CDlgAmpMenuBortz::kRows; ++r) {
        EXPECT_EQ(f.controls.IsShown(IDC_AMP_INPUT_0 + r), r < 4) << r;
        EXPECT_EQ(f.controls.IsShown(IDC_AMP_ANNOTATION_0 + r), r < 4) << r;
    }
    EXPECT_FALSE(f.controls.IsShown(IDC_BORTZ_EXTRA));
    f.page->OnShowWindow(true);
    EXPECT_TRUE(f.rig.host.modalStates.empty());  // a child page: no modal state
    // Each row offers OFF and its own input (TEMP, RH, DEW, ATEMP); the header "All" alone.
    const std::vector<std::wstring> own = {L"TEMP", L"RH", L"DEW", L"ATEMP"};
    for (int r = 0; r < 4; ++r) {
        ASSERT_EQ(f.controls.GetComboCount(IDC_AMP_INPUT_0 + r), 2) << r;
        EXPECT_EQ(f.controls.GetComboItemText(IDC_AMP_INPUT_0 + r, 1),
                  f.page->GetRowText(FindTableRowById(std::vector<int>{9, 10, 27, 28}[r], InputTypeTable)))
            << own[r];
    }
    EXPECT_EQ(f.controls.GetComboCount(IDC_AMP_INPUT_ALL), 1);
    EXPECT_EQ(f.controls.GetComboCount(IDC_BORTZ_SENSOR_ALL), 1);  // "All" alone ...
    EXPECT_FALSE(f.controls.IsEnabled(IDC_BORTZ_SENSOR_ALL));      // ... and disabled
    EXPECT_EQ(f.controls.GetComboCount(IDC_AMP_FILTER_0), 0);      // no filters on TH
    EXPECT_FALSE(f.controls.IsEnabled(IDC_AMP_FILTER_0));
}

// A header range reaches only the rows of its class, and only where the row offers it; nothing
// is sent for a row that does not.
TEST(BortzModulePage, HeaderRangeChangesTheRowsOfItsClassOnly) {
    BortzFixture f(2);  // an M module of the Cimra: TEMP offers 2000 only
    ASSERT_TRUE(f.Init());
    CSlaveCommand* command = f.rig.Command();
    ASSERT_TRUE(command->PutAmpInput(0, 9));  // row 0 TEMP
    ASSERT_TRUE(command->PutAmpInput(1, 3));  // row 1 DC
    f.page->RefreshRows();
    f.rig.Lines();
    // 10V (14, DC class) to every DC row: rows 1.. but never the TEMP row 0.
    const int tenV = [&] {
        for (int i = 0; i < f.controls.GetComboCount(IDC_AMP_RANGE_ALL); ++i)
            if (f.page->m_items.CodeAt(IDC_AMP_RANGE_ALL, i) == 14) return i;
        return -1;
    }();
    ASSERT_GT(tenV, 0);
    f.controls.SetComboSelection(IDC_AMP_RANGE_ALL, tenV);
    f.page->OnCommand(IDC_AMP_RANGE_ALL);
    const auto lines = f.rig.Lines();
    bool row0 = false, row1 = false;
    for (const std::string& l : lines) {
        row0 |= l.rfind(":AMP:CH1:RANG", 0) == 0 || l.rfind(":AMP:CH1:TEMPR", 0) == 0;
        row1 |= l.rfind(":AMP:CH2:RANG 10V", 0) == 0;
    }
    EXPECT_FALSE(row0);
    EXPECT_TRUE(row1);
}

TEST(BortzModulePage, AnnotationIsCutTo31BytesBeforeItIsSent) {
    BortzFixture f(2);
    ASSERT_TRUE(f.Init());
    f.rig.Lines();
    f.controls.SetText(IDC_AMP_ANNOTATION_0, std::wstring(40, L'a'));
    f.page->OnCommand(IDC_AMP_ANNOTATION_0);
    EXPECT_EQ(f.controls.GetText(IDC_AMP_ANNOTATION_0), std::wstring(31, L'a'));
    std::wstring cached;
    f.rig.Command()->GetAnnotation(0, cached, 0);
    EXPECT_EQ(cached, std::wstring(31, L'a'));
}

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

// The header sensor reaches the TEMP rows only; "All" itself sends nothing (it would otherwise
// write sensor code 0 to the rows that are off).
TEST(BortzModulePage, HeaderSensorReachesTheTemperatureRowsOnly) {
    BortzFixture f(2);
    ASSERT_TRUE(f.Init());
    CSlaveCommand* command = f.rig.Command();
    ASSERT_TRUE(command->PutAmpInput(0, 9));  // row 0 TEMP
    ASSERT_TRUE(command->PutAmpInput(1, 3));  // row 1 DC
    f.page->RefreshRows();
    EXPECT_EQ(f.controls.GetComboCount(IDC_BORTZ_SENSOR_ALL), 10);  // "All" and the nine couples
    f.rig.Lines();
    f.page->OnCommand(IDC_BORTZ_SENSOR_ALL);  // "All" selected
    EXPECT_TRUE(f.rig.Lines().empty());
    f.controls.SetComboSelection(IDC_BORTZ_SENSOR_ALL, 2);  // the second couple (J)
    const int code = f.page->m_items.SelectedCode(IDC_BORTZ_SENSOR_ALL);
    f.page->OnCommand(IDC_BORTZ_SENSOR_ALL);
    int sent0 = 0, sentOthers = 0;
    for (const std::string& l : f.rig.Lines()) {
        if (l.find(":TEMPI ") == std::string::npos) continue;
        (l.rfind(":AMP:CH1:TEMPI", 0) == 0 ? sent0 : sentOthers)++;
    }
    EXPECT_EQ(sent0, 1);
    EXPECT_EQ(sentOthers, 0);
    int sensor = 0;
    command->GetAmpTempInput(0, sensor, 0);
    EXPECT_EQ(sensor, code);
}

// The ATEMP row of a TH module opens the module's ambient-temperature page; the other rows' buttons
// are disabled.
TEST(BortzModulePage, TheAtempRowOpensTheAmbientTemperaturePage) {
    BortzFixture f(13);
    ASSERT_TRUE(f.rig.Command()->PutAmpInput(3, 28));  // row 3 ATEMP
    ASSERT_TRUE(f.Init());
    EXPECT_TRUE(f.controls.IsEnabled(IDC_AMP_OTHER_0 + 3));
    EXPECT_FALSE(f.controls.IsEnabled(IDC_AMP_OTHER_0 + 1));
    f.page->OnCommand(IDC_AMP_OTHER_0 + 3);
    ASSERT_EQ(f.rig.runner.runs.size(), 1u);
    EXPECT_EQ(f.rig.runner.runs[0], IDD_ATEMP_MENU);
}

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

// The unit column: each visible row shows its channel's unit, and follows an input change.
TEST(BortzModulePage, TheUnitColumnFollowsTheRowsInput) {
    BortzFixture f(2);
    ASSERT_TRUE(f.Init());
    CSettingParam* s = f.rig.Settings();
    auto expected = [&](int row) {
        std::wstring text;
        s->GetChannelUnitText(s->ToUnitChannel(f.page->FlatChannelOfRow(row)), text);
        return text;
    };
    EXPECT_TRUE(f.controls.IsShown(IDC_AMP_UNIT_0));
    EXPECT_EQ(f.controls.GetText(IDC_AMP_UNIT_0), expected(0));
    f.controls.SetComboSelection(IDC_AMP_INPUT_0, 1);
    f.page->OnCommand(IDC_AMP_INPUT_0);
    EXPECT_EQ(f.controls.GetText(IDC_AMP_UNIT_0), expected(0));
    EXPECT_FALSE(f.controls.GetText(IDC_AMP_UNIT_0).empty());
}

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

// An AC module's rows follow its wiring: AC1_2 offers power on rows 1 and 3, the other wirings
// OFF alone on row 1; an input the row does not offer is never sent.
TEST(BortzModulePage, AnAcModulesRowsFollowItsWiring) {
    struct Case {
        int wiring;
        int row1Count;
    };
    for (const Case& c : {Case{1, 3}, Case{2, 1}, Case{3, 1}}) {
        BortzFixture f(19);
        CSettingParam* s = f.rig.Settings();
        s->GetRecord()->units[0].channels[0].outputValue = c.wiring;
        f.Make(19, kModelCimra);
        ASSERT_TRUE(f.Init());
        EXPECT_EQ(f.controls.GetComboCount(IDC_AMP_INPUT_0), 2) << c.wiring;  // OFF, CURR
        EXPECT_EQ(f.controls.GetComboCount(IDC_AMP_INPUT_0 + 1), c.row1Count) << c.wiring;
        EXPECT_EQ(f.controls.GetComboCount(IDC_AMP_INPUT_0 + 3), 3) << c.wiring;  // OFF, POW, APOW
    }
}

}  // namespace
}  // namespace kx::test
