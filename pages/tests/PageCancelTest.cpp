// The settings pages the main menu opens (data, trigger, alarm, mark, option, interface,
// information), over the models: a page cancelled or closed without a change sends the logger no
// setting (only queries), even when the logger changed its sampling behind the program's back; a
// change made on the data page is still sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "pages/DataPage.h"
#include "pages/DataPageMakers.h"
#include "pages/MainMenu.h"
#include "pages/SettingPageMakers.h"
#include "pages/ids/DataPageIds.h"
#include "pages/tests/PageRig.h"
#include "settings/SettingParam.h"
#include "vocabulary/VocabularyTables.h"

namespace kx::test {
namespace {

struct LoggerCase {
    const char* name;
    SimModel sim;
    int modelId;
    const char* identity;  // empty: the simulated model's own
    const char* version;
};
void PrintTo(const LoggerCase& c, std::ostream* out) {
    *out << c.name;
}

const LoggerCase kLoggers[] = {
    {"Kelmar", SimModel::Kelmar, 4, "", "\"1.60\""},
    {"KelmarPlus", SimModel::Kelmar, 4, "", "\"1.71\""},
    {"Arvex", SimModel::Arvex, 1, "", "\"1.20\""},
    {"Bortz", SimModel::Kelmar, 5, "KX,Bortz,B0000001,1.30", "\"1.30\""},
    {"Hovra", SimModel::Kelmar, 3, "KX,Hovra,H0000001,1.10", "\"1.10\""},
    {"Istel", SimModel::Kelmar, 7, "KX,Istel,I0000001,1.10", "\"1.10\""},
    {"Cimra", SimModel::Cimra, 10, "", "\"1.10\""},
    {"Fenzu", SimModel::Fenzu, 11, "", "\"1.05\""},
};

// The codes of 100 ms and 10 ms, which every model offers.
constexpr int k100ms = 18;
constexpr int k10ms = 15;

// How the user leaves a page: its Cancel (also the close box's path), or its button 1 (Close)
// with nothing changed; the memory runner presses button 1 when the action ended nothing.
enum class Ending { Cancel, Close };

// A runner that ends every page it runs the same way.
class CEndingRunner : public CMemoryPageRunner {
public:
    int RunModal(CDlgCommonMenu& page) override {
        actions[page.TemplateId()] = [this](CDlgCommonMenu& p) {
            if (change) change(p);
            if (ending == Ending::Cancel) p.OnCancel();
        };
        return CMemoryPageRunner::RunModal(page);
    }
    Ending ending = Ending::Cancel;
    std::function<void(CDlgCommonMenu&)> change;
};

std::vector<std::string> Settings(const std::vector<std::string>& lines) {
    std::vector<std::string> set;
    for (const std::string& line : lines)
        if (line.empty() || line.back() != '?') set.push_back(line);
    return set;
}

// A rig whose logger changed its sampling itself after the program read it (100 ms -> 10 ms).
struct MenuRig {
    explicit MenuRig(const LoggerCase& c)
        : rig(c.sim, c.modelId, [&](CSimLogger& logger) {
              if (*c.identity) logger.SetIdentity(c.identity);
              logger.SetValue(":INFO:VER:MAIN", c.version);
              logger.SetValue(":DATA:SAMP", "100MS");
          }) {
        InstallDataPageMakers();
        InstallTriggerAndOptionPages();
        SetPageRunner(&runner);
        if (!rig.window) return;
        rig.logger->Logger()->SetValue(":DATA:SAMP", "10MS");
        rig.Lines();
    }
    ~MenuRig() {
        SetPageRunner(&rig.runner);
        for (int code : {2, 3, 6}) SetPageMaker(code, nullptr);
    }
    // Runs a page through the main menu's opener; the lines the logger got while it ran (the
    // menu's own closing lines left out).
    using Opener = int (CDlgMainMenu::*)();
    std::vector<std::string> Open(Opener open) {
        std::unique_ptr<CDlgMainMenu> menu = CreateMainMenu(&rig.host, nullptr, &rig.rig.hub);
        if (!menu) return {"no menu"};
        menu->SetRunner(&runner);
        menu->BindSelectedUnit();
        const size_t runs = runner.runs.size();
        (menu.get()->*open)();
        if (runner.runs.size() == runs) return {"no page"};
        return rig.Lines();
    }
    PageRig rig;
    CEndingRunner runner;
};

struct PageCase {
    const char* name;
    int screen;
    MenuRig::Opener open;
    Ending ending;
};
void PrintTo(const PageCase& c, std::ostream* out) {
    *out << c.name;
}

const PageCase kPages[] = {
    {"DataCancel", 2, &CDlgMainMenu::OpenDataPage, Ending::Cancel},
    {"DataClose", 2, &CDlgMainMenu::OpenDataPage, Ending::Close},
    {"TrigCancel", 3, &CDlgMainMenu::OpenTrigPage, Ending::Cancel},
    {"TrigClose", 3, &CDlgMainMenu::OpenTrigPage, Ending::Close},
    {"OptionCancel", 6, &CDlgMainMenu::OpenOptionPage, Ending::Cancel},
    {"OptionClose", 6, &CDlgMainMenu::OpenOptionPage, Ending::Close},
    {"AlarmCancel", 4, &CDlgMainMenu::OpenAlarmPage, Ending::Cancel},
    {"AlarmClose", 4, &CDlgMainMenu::OpenAlarmPage, Ending::Close},
    {"MarkCancel", 5, &CDlgMainMenu::OpenMarkPage, Ending::Cancel},
    {"MarkClose", 5, &CDlgMainMenu::OpenMarkPage, Ending::Close},
    {"IfCancel", 10, &CDlgMainMenu::OpenIfPage, Ending::Cancel},
    {"IfClose", 10, &CDlgMainMenu::OpenIfPage, Ending::Close},
    {"InfoCancel", 11, &CDlgMainMenu::OpenInfoPage, Ending::Cancel},
    {"InfoClose", 11, &CDlgMainMenu::OpenInfoPage, Ending::Close},
};

class UnchangedPages : public ::testing::TestWithParam<std::tuple<LoggerCase, PageCase>> {};

TEST_P(UnchangedPages, WriteNothingToTheLogger) {
    const LoggerCase& logger = std::get<0>(GetParam());
    const PageCase& page = std::get<1>(GetParam());
    MenuRig m(logger);
    ASSERT_NE(m.rig.window, nullptr);
    m.runner.ending = page.ending;
    const std::vector<std::string> lines = m.Open(page.open);
    std::vector<std::string> expected;
    // The mark page's button 1 is its OK: it writes the eight texts as shown, changed or not
    // (only the Kelmar's command class has the mark texts).
    if (page.screen == 5 && page.ending == Ending::Close && logger.modelId == 4)
        for (int i = 1; i <= 8; ++i) expected.push_back(":MARK:SET" + std::to_string(i) + ":MESS \"\"");
    EXPECT_EQ(Settings(lines), expected) << ::testing::PrintToString(lines);
    EXPECT_EQ(m.rig.logger->Logger()->Value(":DATA:SAMP"), "10MS");
    if (page.screen == 2) {
        // The interval the logger changed itself is the program's now.
        EXPECT_EQ(m.rig.Settings()->GetRecord()->samplingIndex, k10ms);
    }
}

INSTANTIATE_TEST_SUITE_P(Models, UnchangedPages,
                         ::testing::Combine(::testing::ValuesIn(kLoggers), ::testing::ValuesIn(kPages)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

// A repeat the logger has on stays on when the trigger page only opens and is left.
class TrigPageOpen : public ::testing::TestWithParam<LoggerCase> {};

TEST_P(TrigPageOpen, LeavesTheLoggersTriggerRepeatOn) {
    for (Ending ending : {Ending::Cancel, Ending::Close}) {
        MenuRig m(GetParam());
        ASSERT_NE(m.rig.window, nullptr);
        m.rig.logger->Logger()->SetValue(":TRIG:REP", "ON");
        m.runner.ending = ending;
        const std::vector<std::string> lines = m.Open(&CDlgMainMenu::OpenTrigPage);
        EXPECT_EQ(Settings(lines), std::vector<std::string>{}) << ::testing::PrintToString(lines);
        EXPECT_EQ(m.rig.logger->Logger()->Value(":TRIG:REP"), "ON") << ::testing::PrintToString(lines);
    }
}

INSTANTIATE_TEST_SUITE_P(Models, TrigPageOpen, ::testing::ValuesIn(kLoggers),
                         [](const auto& info) { return std::string(info.param.name); });

class ChangedDataPage : public ::testing::TestWithParam<LoggerCase> {};

TEST_P(ChangedDataPage, SendsTheChosenSamplingOnClose) {
    MenuRig m(GetParam());
    ASSERT_NE(m.rig.window, nullptr);
    m.runner.ending = Ending::Close;
    bool picked = false;
    m.runner.change = [&](CDlgCommonMenu& page) {
        if (page.TemplateId() != IDD_DATA_MENU) return;
        IDialogControls& c = page.Controls();
        std::wstring text;
        for (const VocabularyRow& row : SamplingIntervalTable)
            if (row.code == k100ms) text = page.GetRowText(row);
        for (int i = 0; i < c.GetComboCount(IDC_DATA_SAMPLING) && !picked; ++i)
            if (c.GetComboItemText(IDC_DATA_SAMPLING, i) == text)
                picked = c.SetComboSelection(IDC_DATA_SAMPLING, i);
        page.OnCommand(IDC_DATA_SAMPLING);
    };
    const std::vector<std::string> lines = m.Open(&CDlgMainMenu::OpenDataPage);
    ASSERT_TRUE(picked);
    // The sampling, after what its apply sends first (the Arvex line's external switch).
    const std::vector<std::string> sent = Settings(lines);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), ":DATA:SAMP 100MS") << ::testing::PrintToString(lines);
    for (const std::string& line : sent) EXPECT_EQ(line.rfind(":DATA:", 0), 0u) << line;
    EXPECT_EQ(m.rig.logger->Logger()->Value(":DATA:SAMP"), "100MS");
    EXPECT_EQ(m.rig.Settings()->GetRecord()->samplingIndex, k100ms);
}

INSTANTIATE_TEST_SUITE_P(Models, ChangedDataPage, ::testing::ValuesIn(kLoggers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kx::test
