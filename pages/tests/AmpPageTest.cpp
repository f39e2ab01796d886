// The amp page against the simulated logger: the rows of a model's module follow the logger's
// settings, a change goes out as the logger's own command line inside one free-run pause, and a
// write the logger does not take leaves the row showing what the logger holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "pages/AmpChoiceTables.h"
#include "pages/AmpPage.h"
#include "pages/ids/AmpPageIds.h"
#include "pages/tests/PageRig.h"
#include "settings/SettingParam.h"
#include "vocabulary/VocabularyTables.h"

namespace kx::test {
namespace {

struct AmpModelCase {
    const char* name;
    SimModel sim;
    int modelId;
    const char* version;  // the logger's main version
    const char* unitTypes;
    const std::type_info& pageClass;
    int templateId;
    std::vector<int> inputs;  // the input column's codes
    std::vector<int> ranges;  // a DC row's ranges
    const char* spanQuery;    // the span read after a range change
};

const AmpModelCase kAmpModels[] = {
    {"KelmarPlus",
     SimModel::Kelmar,
     4,
     "\"1.71\"",
     "\"V,V\"",
     typeid(CDlgAmpMenuKelmarPlus),
     IDD_AMP_MENU,
     {1, 3},
     {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 22},
     ":SPAN:CH1:VAL?"},
    {"Kelmar",
     SimModel::Kelmar,
     4,
     "\"1.60\"",
     "\"M,V\"",
     typeid(CDlgAmpMenu),
     IDD_AMP_MENU,
     {1, 3, 9, 10},
     {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 22},
     ":SPAN:CH1:VAL?"},
    {"Arvex",
     SimModel::Arvex,
     1,
     "\"1.20\"",
     "\"M\"",
     typeid(CDlgAmpMenuArvex),
     IDD_AMP_MENU,
     {1, 3, 9, 10},
     {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 22},
     ":SPAN:CH1:SET?"},
};

// The logger of a case: its module types and version, its first channels DC at 10 V, the third
// 2 V (so rows differ), the second OFF.
PageRig MakeRig(const AmpModelCase& c) {
    return PageRig(c.sim, c.modelId, [&](CSimLogger& logger) {
        logger.SetValue(":INFO:TYP", c.unitTypes);
        logger.SetValue(":INFO:VER:MAIN", c.version);
        for (int ch = 1; ch <= 10; ++ch) {
            const std::string amp = ":AMP:CH" + std::to_string(ch);
            logger.SetValue(amp + ":INP", ch == 2 ? "OFF" : "DC");
            logger.SetValue(amp + ":RANG", ch == 3 ? "2V" : "10V");
        }
        logger.SetValue(":ANN:CH1", "\"Pump\"");
    });
}

struct AmpPageUnderTest {
    explicit AmpPageUnderTest(PageRig& rig) {
        CSettingParam* s = rig.Settings();
        const int unitType = GetUnitSetting(*s->GetRecord(), 0).type;
        AddTemplateControls(
            controls,
            AmpPageTemplate(AmpPageTemplateFor(s->GetModelId(), s->GetMainVersionNumber(), unitType)));
        page = CreateAmpPage(s->GetModelId(), &rig.host, 0, &controls, &rig.rig.hub);
    }
    std::wstring Selected(int id) const {
        return controls.GetComboItemText(id, controls.GetComboSelection(id));
    }
    int Select(int id, const std::wstring& text) {
        for (int i = 0; i < controls.GetComboCount(id); ++i)
            if (controls.GetComboItemText(id, i) == text) return controls.SetComboSelection(id, i) ? i : -1;
        return -1;
    }
    CMemoryDialogControls controls;
    std::unique_ptr<CDlgAmpMenu> page;
};

std::wstring RowText(CDataEx& hub, const VocabularyTable& table, int code) {
    for (const VocabularyRow& row : table)
        if (row.code == code) return GetRowText(&hub, row);
    return {};
}

class AmpPageModels : public ::testing::TestWithParam<AmpModelCase> {};

TEST_P(AmpPageModels, RowsFollowTheLoggerAndAChangeGoesOutInOnePause) {
    const AmpModelCase& c = GetParam();
    PageRig rig = MakeRig(c);
    ASSERT_NE(rig.window, nullptr);
    AmpPageUnderTest t(rig);
    ASSERT_NE(t.page, nullptr);
    const CDlgAmpMenu& made = *t.page;
    EXPECT_EQ(typeid(made), c.pageClass);
    EXPECT_EQ(t.page->TemplateId(), c.templateId);
    rig.Lines();
    ASSERT_EQ(t.page->OnInitDialog(), 1);
    // Opening reads the cache only: nothing but the pause and resume reaches the logger.
    for (const std::string& line : rig.Lines()) ADD_FAILURE() << "sent at open: " << line;
    EXPECT_TRUE(rig.host.modalStates.empty());

    EXPECT_EQ(t.page->m_nVisibleRows, 10);
    EXPECT_FALSE(t.controls.IsShown(IDC_AMP_SCROLL));
    EXPECT_EQ(t.controls.GetText(IDC_AMP_LABEL_0), L"1");
    EXPECT_EQ(t.controls.GetText(IDC_AMP_ANNOTATION_0), L"Pump");
    // The input column offers the model's list; each row shows the logger's input and range.
    ASSERT_EQ(t.controls.GetComboCount(IDC_AMP_INPUT_0), static_cast<int>(c.inputs.size()));
    for (size_t i = 0; i < c.inputs.size(); ++i)
        EXPECT_EQ(t.controls.GetComboItemText(IDC_AMP_INPUT_0, static_cast<int>(i)),
                  RowText(rig.rig.hub, InputTypeTable, c.inputs[i]));
    EXPECT_EQ(t.Selected(IDC_AMP_INPUT_0), RowText(rig.rig.hub, InputTypeTable, 3));
    EXPECT_EQ(t.Selected(IDC_AMP_INPUT_0 + 1), RowText(rig.rig.hub, InputTypeTable, 1));
    EXPECT_EQ(t.controls.GetComboCount(IDC_AMP_RANGE_0), static_cast<int>(c.ranges.size()));
    EXPECT_EQ(t.Selected(IDC_AMP_RANGE_0), RowText(rig.rig.hub, RangeTable, 14));
    EXPECT_EQ(t.Selected(IDC_AMP_RANGE_0 + 2), RowText(rig.rig.hub, RangeTable, 12));
    EXPECT_FALSE(t.controls.IsEnabled(IDC_AMP_RANGE_0 + 1));  // an OFF row has no range
    EXPECT_FALSE(t.controls.IsEnabled(IDC_AMP_SPAN_0 + 1));
    EXPECT_TRUE(t.controls.IsEnabled(IDC_AMP_SPAN_0));
    EXPECT_EQ(t.Selected(IDC_AMP_INPUT_ALL), GetTextById(&rig.rig.hub, 262, L"All"));

    // Row 1 to 5 V: the set line, its read-back, the span the new range gives.
    ASSERT_GE(t.Select(IDC_AMP_RANGE_0, RowText(rig.rig.hub, RangeTable, 13)), 0);
    t.page->OnCommand(IDC_AMP_RANGE_0);
    EXPECT_EQ(rig.Lines(), (std::vector<std::string>{":AMP:CH1:RANG 5V", ":AMP:CH1:RANG?", c.spanQuery}));
    EXPECT_EQ(rig.logger->Logger()->Value(":AMP:CH1:RANG"), "5V");
    EXPECT_EQ(rig.Settings()->GetRange(0), 13);

    // Row 2 from OFF to DC: the input written while the free run is paused, then re-read.
    int depthAtSet = -1;
    rig.logger->Script().SetResponder([&](const std::string& line, std::string&) {
        if (line == ":AMP:CH2:INP DC") depthAtSet = rig.Command()->PauseDepth();
        return false;
    });
    ASSERT_GE(t.Select(IDC_AMP_INPUT_0 + 1, RowText(rig.rig.hub, InputTypeTable, 3)), 0);
    t.page->OnCommand(IDC_AMP_INPUT_0 + 1);
    const std::vector<std::string> lines = rig.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), ":AMP:CH2:INP DC");
    EXPECT_EQ(depthAtSet, 1);
    EXPECT_EQ(rig.Command()->PauseDepth(), 0);
    EXPECT_EQ(rig.Settings()->GetInputType(1), 3);
    EXPECT_TRUE(t.controls.IsEnabled(IDC_AMP_RANGE_0 + 1));
    EXPECT_EQ(t.Selected(IDC_AMP_RANGE_0 + 1), RowText(rig.rig.hub, RangeTable, 14));

    // The input header applies OFF to every row between one pause and its resume.
    ASSERT_GE(t.Select(IDC_AMP_INPUT_ALL, RowText(rig.rig.hub, InputTypeTable, 1)), 0);
    t.page->OnCommand(IDC_AMP_INPUT_ALL);
    for (int ch = 1; ch <= 10; ++ch)
        EXPECT_EQ(rig.logger->Logger()->Value(":AMP:CH" + std::to_string(ch) + ":INP"), "OFF") << ch;
    EXPECT_EQ(rig.Settings()->GetInputType(9), 1);
    EXPECT_EQ(t.Selected(IDC_AMP_INPUT_0 + 9), RowText(rig.rig.hub, InputTypeTable, 1));
    EXPECT_FALSE(t.controls.IsEnabled(IDC_AMP_RANGE_0 + 9));
    EXPECT_EQ(rig.Command()->PauseDepth(), 0);
}

// The first module's channels as its rows write them, in the cache and in the logger.
std::vector<std::string> ChannelValues(PageRig& rig) {
    std::vector<std::string> values;
    for (const stChannelSetting& ch : rig.Settings()->GetRecord()->units[0].channels)
        values.push_back(std::to_string(ch.inputType) + "," + std::to_string(ch.range) + "," +
                         std::to_string(ch.filter));
    for (int ch = 1; ch <= 10; ++ch)
        for (const char* key : {":INP", ":RANG", ":FILT"})
            values.push_back(rig.logger->Logger()->Value(":AMP:CH" + std::to_string(ch) + key));
    return values;
}

// Every row's input, range and filter taken back as they were filled: the commands go out, and
// the channels keep their settings in the cache and in the logger.
TEST_P(AmpPageModels, EachRowsCombosApplyWhatTheyWereFilledWith) {
    const AmpModelCase& c = GetParam();
    PageRig rig = MakeRig(c);
    ASSERT_NE(rig.window, nullptr);
    AmpPageUnderTest t(rig);
    ASSERT_NE(t.page, nullptr);
    ASSERT_EQ(t.page->OnInitDialog(), 1);
    const std::vector<std::string> before = ChannelValues(rig);
    rig.Lines();
    int applied = 0;
    for (int row = 0; row < CDlgAmpMenu::kRows; ++row)
        for (int first : {IDC_AMP_INPUT_0, IDC_AMP_RANGE_0, IDC_AMP_FILTER_0}) {
            const int id = first + row;
            if (!t.controls.IsShown(id) || !t.controls.IsEnabled(id) || t.controls.GetComboSelection(id) < 0)
                continue;
            t.page->OnCommand(id);
            ++applied;
        }
    EXPECT_GE(applied, 10);
    const std::vector<std::string> lines = rig.Lines();
    EXPECT_TRUE(
        std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l == ":AMP:CH1:INP DC"; }));
    EXPECT_EQ(ChannelValues(rig), before);
}

INSTANTIATE_TEST_SUITE_P(Models, AmpPageModels, ::testing::ValuesIn(kAmpModels),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

TEST(AmpPage, ARangeTheLoggerDoesNotTakeShowsWhatItKept) {
    PageRig rig = MakeRig(kAmpModels[0]);
    AmpPageUnderTest t(rig);
    ASSERT_EQ(t.page->OnInitDialog(), 1);
    // The logger keeps 10 V whatever it is sent.
    rig.logger->Script().SetReply(":AMP:CH1:RANG?", ":AMP:CH1:RANG 10V");
    rig.Lines();
    ASSERT_GE(t.Select(IDC_AMP_RANGE_0, RowText(rig.rig.hub, RangeTable, 13)), 0);
    t.page->OnCommand(IDC_AMP_RANGE_0);
    const std::vector<std::string> lines = rig.Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], ":AMP:CH1:RANG 5V");
    EXPECT_NE(std::find(lines.begin() + 2, lines.end(), ":AMP:CH1:RANG?"), lines.end()) << "asked again";
    EXPECT_EQ(rig.Settings()->GetRange(0), 14);
    EXPECT_EQ(t.Selected(IDC_AMP_RANGE_0), RowText(rig.rig.hub, RangeTable, 14));
}

// A colour button opens the colour dialog preset to the channel's colour; OK writes the chosen one
// to the logger and the button takes it, Cancel sends nothing; an Arvex page opens no dialog.
TEST(AmpPage, AColourButtonWritesTheChosenChannelColour) {
    PageRig rig = MakeRig(kAmpModels[0]);
    AmpPageUnderTest t(rig);
    ASSERT_EQ(t.page->OnInitDialog(), 1);
    const uint32_t shown = t.page->m_colour[0];
    std::vector<uint32_t> presets;
    bool answer = false;
    t.page->m_chooseColour = [&](uint32_t& colour) {
        presets.push_back(colour);
        colour = 0x00FF8000;  // blue 255, green 128, red 0
        return answer;
    };
    rig.Lines();
    t.page->OnCommand(IDC_AMP_COLOUR_0);
    EXPECT_EQ(presets, std::vector<uint32_t>{shown});
    EXPECT_TRUE(rig.Lines().empty()) << "cancelled";
    EXPECT_EQ(t.page->m_colour[0], shown);
    answer = true;
    t.page->OnCommand(IDC_AMP_COLOUR_0);
    const std::vector<std::string> lines = rig.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], ":FORM:CH1:COL 0,16,31");  // the logger's five bits per colour
    EXPECT_EQ(t.page->m_colour[0], 0x00FF8000u);
    stRgb cached;
    ASSERT_TRUE(rig.Command()->GetChannelColor(0, cached, 0));
    EXPECT_EQ(cached.red, 0);
    EXPECT_EQ(cached.green, 128);
    EXPECT_EQ(cached.blue, 255);

    PageRig arvexRig = MakeRig(kAmpModels[2]);
    AmpPageUnderTest arvex(arvexRig);
    ASSERT_EQ(arvex.page->OnInitDialog(), 1);
    presets.clear();
    arvex.page->m_chooseColour = t.page->m_chooseColour;
    arvex.page->OnCommand(IDC_AMP_COLOUR_0);
    EXPECT_TRUE(presets.empty());
}

TEST(AmpPage, ALoggerRecordingAtOpenLeavesEveryEditableControlDisabled) {
    PageRig rig = MakeRig(kAmpModels[0]);
    rig.window->SetSlaveRunMode(4);
    AmpPageUnderTest t(rig);
    ASSERT_EQ(t.page->OnInitDialog(), 1);
    rig.window->SetSlaveRunMode(2);  // back to free run while the page is open: still read-only
    t.page->RefreshRows();
    for (int id : {IDC_AMP_INPUT_ALL,
                   IDC_AMP_RANGE_ALL,
                   IDC_AMP_FILTER_ALL,
                   IDC_AMP_INPUT_0,
                   IDC_AMP_RANGE_0,
                   IDC_AMP_FILTER_0,
                   IDC_AMP_SPAN_0,
                   IDC_AMP_SCALCHECK_0,
                   IDC_AMP_UNIT_0})
        EXPECT_FALSE(t.controls.IsEnabled(id)) << id;
    rig.window->SetSlaveRunMode(2);
}

TEST(AmpPage, AnAnnotationIsCutTo31BytesOnAWholeCharacter) {
    PageRig rig = MakeRig(kAmpModels[0]);
    AmpPageUnderTest t(rig);
    ASSERT_EQ(t.page->OnInitDialog(), 1);
    struct Case {
        std::wstring typed;
        std::wstring kept;
    };
    std::vector<Case> cases = {{std::wstring(40, L'b'), std::wstring(31, L'b')}};
#ifndef _WIN32
    // In a multi-byte code page (UTF-8 here) a character that does not fit whole is left out.
    cases.push_back({std::wstring(30, L'a') + L"\u00e9" + L"bcdef", std::wstring(30, L'a')});
#endif
    for (const Case& c : cases) {
        rig.Lines();
        t.controls.SetText(IDC_AMP_ANNOTATION_0, c.typed);
        t.page->OnCommand(IDC_AMP_ANNOTATION_0);
        EXPECT_EQ(t.controls.GetText(IDC_AMP_ANNOTATION_0), c.kept);
        const std::vector<std::string> lines = rig.Lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), ":ANN:CH1 \"" + std::string(c.kept.begin(), c.kept.end()) + "\"");
        EXPECT_EQ(rig.Settings()->GetAnnotation(0), c.kept);
    }
}

TEST(AmpPage, AModuleOfTwelveChannelsScrollsItsRows) {
    PageRig rig = MakeRig(kAmpModels[2]);
    GetUnitSettingAt(*rig.Settings()->GetRecord(), 0).channelCount = 12;
    AmpPageUnderTest t(rig);
    ASSERT_EQ(t.page->OnInitDialog(), 1);
    EXPECT_EQ(t.page->m_nVisibleRows, 10);
    EXPECT_TRUE(t.controls.IsShown(IDC_AMP_SCROLL));
    EXPECT_EQ(t.page->ScrollMax(), 2);
    struct Step {
        int code;
        int thumb;
        int position;
    };
    const Step steps[] = {{3, 0, 2}, {1, 0, 2}, {0, 0, 1}, {2, 0, 0}, {5, 2, 2}, {9, 0, 2}};
    for (const Step& step : steps) {
        t.page->OnVScroll(step.code, step.thumb);
        EXPECT_EQ(t.page->ScrollPos(), step.position) << step.code;
    }
    // Row 0 now shows the module's third channel.
    EXPECT_EQ(t.controls.GetText(IDC_AMP_LABEL_0), L"3");
    EXPECT_EQ(t.Selected(IDC_AMP_RANGE_0), RowText(rig.rig.hub, RangeTable, 12));
}

TEST(AmpPage, ChoiceTablesFollowModelUnitAndInput) {
    struct Case {
        const char* what;
        CodeList list;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"Istel M inputs: RMS between DC and TEMP", AmpInputChoices(7, 2, false), {1, 3, 4, 9, 10}},
        {"Arvex M inputs: no RMS", AmpInputChoices(1, 2, false), {1, 3, 9, 10}},
        {"KelmarPlus CHA inputs with MIC", AmpInputChoices(4, 7, true), {1, 19, 18, 3, 2, 22, 21, 20, 6, 5}},
        {"Kelmar CHA inputs without MIC", AmpInputChoices(4, 7, false), {1, 19, 18, 3, 2, 21, 20, 6, 5}},
        {"Jorvan DC offers 1000V",
         AmpRangeChoices(8, 2, 3),
         {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22}},
        {"Dulvo TEMP: thermocouples, then RTD",
         AmpRangeChoices(2, 2, 9),
         {110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121}},
        {"Arvex TEMP: thermocouples only",
         AmpRangeChoices(1, 2, 9),
         {110, 111, 112, 113, 114, 115, 116, 117, 118}},
        {"RH has the one range OFF", AmpRangeChoices(4, 2, 10), {1}},
        {"a model without the page", AmpInputChoices(9, 2, false), {}},
        {"a unit type without a list", AmpFilterChoices(4, 19), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::vector<int>(c.list.begin(), c.list.end()), c.expected) << c.what;
    const CodeList plusHeader = AmpRangeHeaderChoices(4, 7, true);
    EXPECT_TRUE(plusHeader.Contains(94));
    EXPECT_FALSE(AmpRangeHeaderChoices(4, 7, false).Contains(94));
    EXPECT_EQ(AmpRangeClass(94), AmpInputClass(22));
    EXPECT_EQ(AmpBridgeRangeHeader(1).codes[12], 40);
    EXPECT_EQ(AmpBridgeRangeHeader(2).codes[12], 50);
    // Unit types from the logger beyond the table give no rows (a dummy LP unit is 27).
    EXPECT_EQ(AmpChannelsPerUnitType(27), 0);
    EXPECT_EQ(AmpChannelsPerUnitType(-1), 0);
    EXPECT_EQ(AmpChannelsPerUnitType(7), 4);
}

}  // namespace
}  // namespace kx::test
