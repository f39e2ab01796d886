// The secondary channel pages of a charge module (a Kelmar from version 1.70: its second module,
// CH11..20) against the simulated logger: the page by input, the sensitivity's limits and writes,
// the applied current, TEDS sensors, and the microphone page's units, loss and limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "pages/AmpPage.h"
#include "pages/OtherChaPages.h"
#include "pages/ids/AmpPageIds.h"
#include "pages/ids/BridgePageIds.h"
#include "pages/tests/PageRig.h"

namespace kx::test {
namespace {

struct ChaFixture {
    // Channel 1 of the charge module given the input (the logger reports it at the first read).
    explicit ChaFixture(const char* input, const char* micSensitivity = "50.0MV")
        : rig(SimModel::KelmarPlus, 4, [&](CSimLogger& logger) {
              logger.SetValue(":AMP:CH11:INP", input);
              logger.SetValue(":AMP:CH11:MICSENS", micSensitivity);
          }) {}
    // Runs the page of the channel with the action; the page's end result.
    int Run(const std::function<void(CDlgOtherChaMenu&)>& action, int captionFlag = 0) {
        const int input = rig.Settings()->GetInputType(10);
        page = CreateOtherChaMenu(input, &rig.host, stChannelPos{1, 0, 0}, captionFlag, &rig.rig.hub);
        if (!page) return -1;
        // A page that stayed open is ended by the runner without a write (the base OnOK).
        rig.runner.actions[page->TemplateId()] = [&](CDlgCommonMenu& p) {
            action(static_cast<CDlgOtherChaMenu&>(p));
        };
        return rig.runner.RunModal(*page);
    }
    std::vector<std::string> Sent(const char* part) {
        std::vector<std::string> out;
        for (const std::string& l : rig.Lines()) {
            if (l.find(part) != std::string::npos) out.push_back(l);
        }
        return out;
    }
    PageRig rig;
    std::unique_ptr<CDlgOtherChaMenu> page;
};

TEST(OtherChaPages, EachInputHasItsPageAndOthersNone) {
    struct Case {
        int input;
        const char* kind;
    };
    const Case cases[] = {{2, "DCAC"},
                          {3, "DCAC"},
                          {5, "DCAC"},
                          {6, "DCAC"},
                          {18, "IEPE"},
                          {20, "IEPE"},
                          {19, "CHAR"},
                          {21, "CHAR"},
                          {22, "MIC"},
                          {1, ""},
                          {4, ""},
                          {23, ""}};
    for (const Case& k : cases) {
        auto page = CreateOtherChaMenu(k.input, nullptr, stChannelPos{1, 0, 0}, 0);
        const std::string kind = !page                                             ? ""
                                 : dynamic_cast<CDlgOtherChaMicMenu*>(page.get())  ? "MIC"
                                 : dynamic_cast<CDlgOtherChaIEPEMenu*>(page.get()) ? "IEPE"
                                 : dynamic_cast<CDlgOtherChaCHARMenu*>(page.get()) ? "CHAR"
                                 : dynamic_cast<CDlgOtherChaDCACMenu*>(page.get()) ? "DCAC"
                                                                                   : "?";
        EXPECT_EQ(kind, k.kind) << k.input;
        if (!page) continue;
        // The connection picture: the charge sensor's for charge inputs, the voltage one otherwise.
        const std::vector<stPagePicture> pictures = page->GetPagePictures();
        ASSERT_EQ(pictures.size(), 1u) << k.input;
        EXPECT_EQ(pictures[0].sheetX, kind == "CHAR" ? 960 : 736) << k.input;
        EXPECT_EQ(pictures[0].sheetY, 768);
        EXPECT_EQ(pictures[0].offsetY, -210);
    }
}

TEST(OtherChaPages, TheSensitivityIsCheckedAsTypedAndWrittenAtClose) {
    ChaFixture f("IEPE");
    f.rig.Lines();
    const int result = f.Run([&](CDlgOtherChaMenu& page) {
        IDialogControls& c = page.Controls();
        EXPECT_TRUE(c.IsShown(IDC_AZERO_CURRENT));  // IEPE: the applied current and TEDS
        EXPECT_TRUE(c.IsShown(IDC_AZERO_SENSOR));
        EXPECT_EQ(c.GetComboCount(IDC_AZERO_CURRENT), 2);
        EXPECT_GT(c.GetComboCount(IDC_AZERO_RANGE), 0);
        struct Typed {
            const wchar_t* text;
            bool marked;
        };
        for (const Typed& t : {Typed{L"0.0049", true},
                               Typed{L"0.0050", false},
                               Typed{L"1000.0000", false},
                               Typed{L"1000.0001", true}}) {
            c.SetText(IDC_AZERO_FACTOR, t.text);
            page.OnCommand(IDC_AZERO_FACTOR);
            EXPECT_EQ(page.HasErrorMark(IDC_AZERO_FACTOR), t.marked)
                << std::string(t.text, t.text + std::wcslen(t.text));
        }
        // A flagged value keeps the page open and sends nothing.
        page.OnCommand(kPageIdOk);
        EXPECT_EQ(page.EndResult(), 0);
        c.SetText(IDC_AZERO_FACTOR, L"2.5");
        page.OnCommand(IDC_AZERO_FACTOR);
        // The applied current goes at once.
        c.SetComboSelection(IDC_AZERO_CURRENT, 1);
        page.OnCommand(IDC_AZERO_CURRENT);
        // The range list follows the new sensitivity: when the chosen range is no longer offered,
        // the first Close shows the adjusted range and stays; the second writes.
        page.OnCommand(kPageIdOk);
        if (page.EndResult() == 0) page.OnCommand(kPageIdOk);
        EXPECT_EQ(page.EndResult(), kPageIdOk);
    });
    EXPECT_EQ(result, kPageIdOk);
    EXPECT_EQ(f.rig.logger->Logger()->Value(":AMP:CH11:APPCURR"), "8MAMPE");
    EXPECT_EQ(f.rig.Settings()->GetRecord()->units[1].channels[0].sensitivity, 25000);
    EXPECT_FALSE(f.Sent(":AMP:CH11:SENSI 2.5").empty());
}

TEST(OtherChaPages, ATedsSensorsSensitivityIsNeitherEditableNorWritten) {
    ChaFixture f("IEPE");
    f.rig.Settings()->GetRecord()->units[1].channels[0].tedsFlag = 1;
    f.rig.Lines();
    const int result = f.Run([&](CDlgOtherChaMenu& page) {
        EXPECT_FALSE(page.Controls().IsEnabled(IDC_AZERO_FACTOR));
        page.OnCommand(kPageIdOk);
    });
    EXPECT_EQ(result, kPageIdOk);
    EXPECT_TRUE(f.Sent(":SENSI ").empty());
}

TEST(OtherChaPages, AVoltageInputShowsAutoZeroAndNoSensitivity) {
    ChaFixture f("DC");
    const int result = f.Run([&](CDlgOtherChaMenu& page) {
        IDialogControls& c = page.Controls();
        EXPECT_TRUE(c.IsShown(IDC_AZERO_EXECUTE));
        EXPECT_FALSE(c.IsShown(IDC_AZERO_FACTOR));
        EXPECT_FALSE(c.IsShown(IDC_AZERO_CURRENT));
        page.OnCommand(kPageIdOk);
    });
    EXPECT_EQ(result, kPageIdOk);
}

// ---------------------------------------------------------------- the microphone page

TEST(MicPage, LimitsOfTheSensitivityAndTheLossByUnit) {
    ChaFixture f("MIC", "-26.00DB");
    f.Run([&](CDlgOtherChaMenu& p) {
        auto& page = static_cast<CDlgOtherChaMicMenu&>(p);
        IDialogControls& c = p.Controls();
        EXPECT_EQ(page.m_nUnitCode, 1);
        EXPECT_EQ(c.GetText(IDC_MIC_SENSITIVITY_LIMITS), L"( -73.98 to -20.00 )");
        EXPECT_FALSE(c.IsEnabled(IDC_AZERO_CURRENT));  // shown, never chosen here
        // -26 dB re 1 V/Pa without loss: about 50.1187 mV/Pa.
        EXPECT_NEAR(page.GetStoredSensitivity(), 50.1187, 1e-4);
        struct Typed {
            int edit;
            const wchar_t* text;
            bool marked;
        };
        const Typed cases[] = {{IDC_AZERO_FACTOR, L"-73.98", false},
                               {IDC_AZERO_FACTOR, L"-20.00", false},
                               {IDC_AZERO_FACTOR, L"-73.99", true},
                               {IDC_AZERO_FACTOR, L"-19.99", true},
                               {IDC_MIC_LOSS, L"5.00", false},
                               {IDC_MIC_LOSS, L"-5.00", false},
                               {IDC_MIC_LOSS, L"5.01", true}};
        for (const Typed& t : cases) {
            c.SetText(IDC_AZERO_FACTOR, L"-26.00");
            c.SetText(IDC_MIC_LOSS, L"0.00");
            c.SetText(t.edit, t.text);
            page.OnCommand(t.edit);
            EXPECT_EQ(page.HasErrorMark(t.edit), t.marked) << t.edit << " " << std::wstring(t.text).size();
        }
    });
}

TEST(MicPage, SwitchingTheUnitConvertsTheShownValueAndAnEmptyLossIsRefused) {
    ChaFixture f("MIC", "-26.00DB");
    f.rig.Lines();
    f.Run([&](CDlgOtherChaMenu& p) {
        auto& page = static_cast<CDlgOtherChaMicMenu&>(p);
        IDialogControls& c = p.Controls();
        c.SetComboSelection(IDC_MIC_UNIT, 1);  // mV/Pa
        page.OnCommand(IDC_MIC_UNIT);
        EXPECT_EQ(page.m_nUnitCode, 2);
        EXPECT_EQ(c.GetText(IDC_AZERO_FACTOR).rfind(L"50.1187", 0), 0u);
        EXPECT_EQ(c.GetText(IDC_MIC_SENSITIVITY_LIMITS), L"( 0.2000 to 100.0000 )");
        // The unit is kept in the cached channel only; nothing reached the logger.
        EXPECT_EQ(f.rig.Settings()->GetRecord()->units[1].channels[0].mic.micUnit, 2);
        c.SetText(IDC_MIC_LOSS, L"");
        page.OnCommand(kPageIdOk);
        EXPECT_TRUE(page.HasErrorMark(IDC_MIC_LOSS));
        EXPECT_EQ(page.EndResult(), 0);
    });
    EXPECT_TRUE(f.Sent(":MICSENS ").empty());
}

TEST(MicPage, CloseWritesTheSensitivityAndTheLossAndReadsThemBack) {
    ChaFixture f("MIC", "-26.00DB");
    f.rig.Lines();
    const int result = f.Run([&](CDlgOtherChaMenu& p) {
        IDialogControls& c = p.Controls();
        c.SetText(IDC_AZERO_FACTOR, L"-30.00");
        p.OnCommand(IDC_AZERO_FACTOR);
        c.SetText(IDC_MIC_LOSS, L"1.50");
        p.OnCommand(IDC_MIC_LOSS);
        p.OnCommand(kPageIdOk);
    });
    EXPECT_EQ(result, kPageIdOk);
    const std::vector<std::string> sent = f.rig.Lines();
    auto has = [&](const std::string& line) {
        return std::find(sent.begin(), sent.end(), line) != sent.end();
    };
    EXPECT_TRUE(has(":AMP:CH11:MICSENS -30.00DB"));
    EXPECT_TRUE(has(":AMP:CH11:MICLOSS 1.50DB"));
    const stMicSetting& mic = f.rig.Settings()->GetRecord()->units[1].channels[0].mic;
    EXPECT_EQ(mic.micSensitivity, -3000);
    EXPECT_EQ(mic.micLoss, 150);
}

// The amp page's Other button of a charge row opens the page of its input.
TEST(OtherChaPages, TheAmpPagesOtherButtonOpensThePageOfTheInput) {
    ChaFixture f("MIC");
    CMemoryDialogControls controls;
    AddTemplateControls(controls, AmpPageTemplate(IDD_AMP_MENU_BRIDGE));
    controls.AddControl(0, ControlKind::Static);
    auto amp = CreateAmpPage(4, &f.rig.host, 1, &controls, &f.rig.rig.hub);
    ASSERT_NE(amp, nullptr);
    amp->OnInitDialog();
    amp->OpenOtherDialog(0, 0);
    ASSERT_FALSE(f.rig.runner.runs.empty());
    EXPECT_EQ(f.rig.runner.runs.back(), IDD_MIC_MENU);
}

// A charge row turned to MIC: its applied current is asked and cached, and the microphone page
// opens by itself with the caption of the amp page.
TEST(OtherChaPages, AChargeRowTurnedToAMicrophoneReadsItsAppliedCurrentAndOpensItsPage) {
    ChaFixture f("IEPE");
    CMemoryDialogControls controls;
    AddTemplateControls(controls, AmpPageTemplate(IDD_AMP_MENU));
    controls.AddControl(0, ControlKind::Static);
    auto amp = CreateAmpPage(4, &f.rig.host, 1, &controls, &f.rig.rig.hub);
    ASSERT_NE(amp, nullptr);
    amp->OnInitDialog();
    f.rig.logger->Logger()->SetValue(":AMP:CH11:APPCURR", "2MAMPE");
    const int mic = [&] {
        for (int i = 0; i < controls.GetComboCount(IDC_AMP_INPUT_0); ++i)
            if (amp->m_items.CodeAt(IDC_AMP_INPUT_0, i) == 22) return i;
        return -1;
    }();
    ASSERT_GE(mic, 0);
    f.rig.Lines();
    controls.SetComboSelection(IDC_AMP_INPUT_0, mic);
    amp->OnCommand(IDC_AMP_INPUT_0);
    const std::vector<std::string> lines = f.rig.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), ":AMP:CH11:APPCURR?"), lines.end())
        << ::testing::PrintToString(lines);
    stChannelSetting channel = GetChannelSetting(*f.rig.Settings()->GetRecord(), 1, 0);
    EXPECT_EQ(channel.appliedCurrent, 5);  // 2mA
    ASSERT_FALSE(f.rig.runner.runs.empty());
    EXPECT_EQ(f.rig.runner.runs.back(), IDD_MIC_MENU);
}

// A strain channel in DC input: the Other button opens its auto zero page, whose button opens the
// channel's bridge input page.
TEST(OtherChaPages, ADcStrainChannelsOtherButtonLeadsToTheBridgeInputPage) {
    PageRig rig(SimModel::Kelmar, 4, {}, false);
    CSettingParam* s = rig.Settings();
    s->GetRecord()->units[0].type = 8;
    s->SetInputTypeAt(0, 0, 3);
    CMemoryDialogControls controls;
    AddTemplateControls(controls, AmpPageTemplate(IDD_AMP_MENU_BRIDGE));
    controls.AddControl(0, ControlKind::Static);
    auto amp = CreateAmpPage(4, &rig.host, 0, &controls, &rig.rig.hub);
    ASSERT_NE(amp, nullptr);
    amp->OnInitDialog();
    rig.runner.actions[IDD_AUTO_ZERO_MENU] = [](CDlgCommonMenu& page) {
        EXPECT_TRUE(page.Controls().IsShown(IDC_AZERO_SENSOR));
        EXPECT_FALSE(page.Controls().IsShown(IDC_AZERO_FACTOR));
        page.OnCommand(IDC_AZERO_SENSOR);
    };
    amp->OpenOtherDialog(0, 0);
    EXPECT_EQ(rig.runner.runs, (std::vector<int>{IDD_AUTO_ZERO_MENU, IDD_DCB_INPUT}));
}

}  // namespace
}  // namespace kx::test
