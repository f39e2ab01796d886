// The settings pages as windows under Wine, in English and in Japanese: every label, check box,
// radio button and push button text fits its control in the control's own font, on the pages of
// simulated loggers of each family: data, trigger, filter, module window, main menu, alarm, interface,
// mark, information, option, scaling, span, dual-sampling, bridge balance and settings, TEDS (a
// clipped text is named with its page, id and widths).
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/hub/DataEx.h"
#include "core/hub/LanguageEx.h"
#include "pages/AlarmPage.h"
#include "pages/BortzModulePage.h"
#include "pages/BridgeBalancePage.h"
#include "pages/BridgeSettingsPage.h"
#include "pages/DataPage.h"
#include "pages/DualSamplingPage.h"
#include "pages/ExternalPage.h"
#include "pages/FilterPage.h"
#include "pages/IfPage.h"
#include "pages/InfoPage.h"
#include "pages/MainMenu.h"
#include "pages/MarkPage.h"
#include "pages/ModuleWindow.h"
#include "pages/OptionPage.h"
#include "pages/ScalingPage.h"
#include "pages/SpanPage.h"
#include "pages/TedsPage.h"
#include "pages/TrigPage.h"
#include "pages/tests/PageRig.h"
#include "pages/win/PageWindow.h"
#include "platform/win/MessageLoop.h"
#include "tests/common/ControlTextFit.h"
#include "tests/common/SourceFolders.h"

namespace kx::test {
namespace {

// The page opened as a window, its texts measured, then closed: a line per clipped text.
std::string ClippedTextsOfPage(CWin32PageRunner& runner, CDlgCommonMenu& page, const std::string& name) {
    CPageDialog* dialog = runner.OpenModeless(page);
    if (dialog == nullptr) return name + ": no window\n";
    ::ShowWindow(dialog->GetHandle(), SW_SHOWNORMAL);
    for (int i = 0; i < 20; ++i) PumpPendingMessages();
    // A label that its text fills exactly wraps its last characters onto a line it has no room for.
    std::vector<ClippedText> clipped = ClippedControlTexts(dialog->GetHandle(), 1);
    // Texts composed through the program-wide texts (a remaining time's units), which the rig's
    // logger window does not have, are not the page's.
    std::erase_if(clipped,
                  [](const ClippedText& c) { return c.text.find(L"Error Code=") != std::wstring::npos; });
    runner.CloseModeless(page);
    for (int i = 0; i < 5; ++i) PumpPendingMessages();
    return clipped.empty() ? std::string() : name + ": " + DescribeClipped(clipped) + "\n";
}

struct FitPageCase {
    const char* name;
    std::function<std::unique_ptr<CDlgCommonMenu>(PageRig&)> make;
};

std::string ClippedTextsOfPages(PageRig& rig, int language, const std::vector<FitPageCase>& pages) {
    // The shipped texts of the language (1 Japanese, 2 English).
    std::ifstream in(std::filesystem::path(std::wstring(PagesResFolder()) + L"LanguageTable.txt"),
                     std::ios::binary);
    const std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (table.empty() || rig.rig.hub.GetLanguage() == nullptr) return "no language table\n";
    rig.rig.hub.GetLanguage()->LoadFromBytes(table.data(), table.size(), language);
    CWin32PageRunner runner;
    std::string faults;
    for (const FitPageCase& p : pages) {
        std::unique_ptr<CDlgCommonMenu> page = p.make(rig);
        if (page == nullptr) {
            faults += std::string(p.name) + ": not made\n";
            continue;
        }
        faults +=
            ClippedTextsOfPage(runner, *page, std::string(p.name) + (language == 1 ? " (ja)" : " (en)"));
    }
    return faults;
}

template <class Page, class... Args>
std::function<std::unique_ptr<CDlgCommonMenu>(PageRig&)> Make(Args... args) {
    return [=](PageRig& rig) -> std::unique_ptr<CDlgCommonMenu> {
        return std::make_unique<Page>(args..., &rig.host, nullptr, &rig.rig.hub);
    };
}

// The module window of a module position, with the page of its unit inside.
std::function<std::unique_ptr<CDlgCommonMenu>(PageRig&)> ModuleWindow(int module) {
    return [=](PageRig& rig) -> std::unique_ptr<CDlgCommonMenu> {
        return std::make_unique<CDlgTabAmpMenu>(&rig.host, module, nullptr, &rig.rig.hub, 0);
    };
}

TEST(PageTextFit, EveryPagesTextsFitTheirControlsInEnglishAndJapanese) {
    INITCOMMONCONTROLSEX init = {
        sizeof(init),
        ICC_TAB_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_UPDOWN_CLASS};
    ::InitCommonControlsEx(&init);
    // The pages each family opens (the module window shows its amp or module page inside).
    const std::vector<FitPageCase> kelmar = {
        {"data", [](PageRig& r) { return CreateDataMenu(&r.host, nullptr, &r.rig.hub); }},
        {"external", [](PageRig& r) { return CreateExternalMenu(&r.host, &r.rig.hub); }},
        {"trigger", [](PageRig& r) { return CreateTrigMenu(4, &r.host, nullptr, &r.rig.hub); }},
        {"filter", Make<CDlgHpfMenu>(0, 0, 0, 10)},
        {"filter of all", Make<CDlgHpfMenuAll>(0, -1, 0, 10)},
        {"module window", ModuleWindow(0)},
        {"main menu", [](PageRig& r) { return CreateMainMenu(&r.host, nullptr, &r.rig.hub); }},
        {"alarm", Make<CDlgAlarmMenu>()},
        {"interface", Make<CDlgIfMenu>()},
        {"mark", Make<CDlgMarkMenu>(0)},
        {"information", Make<CDlgInformationMenu>()},
        {"option", Make<CDlgOptionMenu>()},
        {"scaling",
         [](PageRig& r) {
             return CreateScalingMenu(0, stChannelPos{0, 0, 0}, 1, &r.host, nullptr, &r.rig.hub);
         }},
        {"span",
         [](PageRig& r) {
             static int32_t span[2] = {10000, -10000};
             return CreateSpanMenu(0, 0, 1, span, 4, &r.host, nullptr, &r.rig.hub);
         }},
    };
    const std::vector<FitPageCase> dualSampling = {
        {"dual sampling", Make<CDlgDualsMenu>()},
        {"trigger", [](PageRig& r) { return CreateTrigMenu(4, &r.host, nullptr, &r.rig.hub); }},
        {"filter", Make<CDlgHpfMenuKelmarPlus>(1, 0, 10, 10)},
        {"module window, charge", ModuleWindow(1)},
        {"module window, bridge", ModuleWindow(0)},
        {"bridge balance", Make<CDlgDcbLumpMenu>()},
        {"bridge settings",
         [](PageRig& r) {
             static int strainChanged = 0;
             return std::make_unique<CDlgDcbMenu>(&r.host, 0, 0, 0, &strainChanged, nullptr, &r.rig.hub);
         }},
        {"TEDS",
         [](PageRig& r) { return std::make_unique<CDlgTedsMenu>(&r.host, 0, 1, 0, nullptr, &r.rig.hub); }},
    };
    const auto ofModel = [](int model) {
        return std::vector<FitPageCase>{
            {"data", [](PageRig& r) { return CreateDataMenu(&r.host, nullptr, &r.rig.hub); }},
            {"trigger", [model](PageRig& r) { return CreateTrigMenu(model, &r.host, nullptr, &r.rig.hub); }},
            {"module window", ModuleWindow(0)},
        };
    };
    for (const int language : {1, 2}) {
        {
            PageRig rig;
            EXPECT_EQ(ClippedTextsOfPages(rig, language, kelmar), "") << "Kelmar";
        }
        {
            PageRig rig(SimModel::KelmarPlus, 4, DualSamplingLogger);
            EXPECT_EQ(ClippedTextsOfPages(rig, language, dualSampling), "") << "Kelmar Plus, dual sampling";
        }
        {
            PageRig rig(SimModel::Arvex, kModelArvex);
            EXPECT_EQ(ClippedTextsOfPages(rig, language, ofModel(kModelArvex)), "") << "Arvex";
        }
        for (const int model : {kModelCimra, kModelFenzu}) {
            PageRig rig(model == kModelCimra ? SimModel::Cimra : SimModel::Fenzu, model);
            EXPECT_EQ(ClippedTextsOfPages(rig, language, ofModel(model)), "") << "model " << model;
        }
        {
            // Istel's trigger page: the pre-trigger and repeat modes beside the base rows.
            PageRig rig(SimModel::Kelmar, kModelIstel, [](CSimLogger& l) {
                l.SetIdentity("KX,Istel,I0000001,1.10");
                l.SetValue(":INFO:VER:MAIN", "\"1.10\"");
            });
            const std::vector<FitPageCase> istel = {
                {"trigger",
                 [](PageRig& r) { return CreateTrigMenu(kModelIstel, &r.host, nullptr, &r.rig.hub); }}};
            EXPECT_EQ(ClippedTextsOfPages(rig, language, istel), "") << "Istel";
        }
    }
}

}  // namespace
}  // namespace kx::test
