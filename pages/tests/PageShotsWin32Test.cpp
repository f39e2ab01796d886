// The settings pages in English and Japanese for a person to look at or to compare across builds:
// with KX_PAGE_SHOTS naming a folder, each page of a simulated logger is opened as a window at the
// screen's corner and held until a grabber outside took the screen (pages/tests/page_shots.sh;
// the language table is the one of the source tree). Without it the test is skipped.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pages/BortzModulePage.h"
#include "pages/CalPage.h"
#include "pages/DataPage.h"
#include "pages/DcoPages.h"
#include "pages/DualSamplingPage.h"
#include "pages/ExternalPage.h"
#include "pages/FilterPage.h"
#include "pages/ModuleWindow.h"
#include "pages/ScalingPage.h"
#include "pages/TrigPage.h"
#include "pages/ids/TrigPageIds.h"
#include "pages/tests/PageRig.h"
#include "pages/win/PageWindow.h"
#include "platform/win/MessageLoop.h"
#include "tests/common/WaitFor.h"

namespace kx::test {
namespace {

// The picture is taken from outside (a screen grab of the display): the page's name goes into
// "ready" in the folder, and the grabber answers by deleting the file.
void ShotHandOver(const std::string& folder, const std::string& name) {
    const std::string ready = folder + "\\ready";
    if (FILE* out = std::fopen(ready.c_str(), "wb")) {
        std::fputs(name.c_str(), out);
        std::fclose(out);
    }
    EXPECT_TRUE(WaitFor([&] { return ::GetFileAttributesA(ready.c_str()) == INVALID_FILE_ATTRIBUTES; },
                        std::chrono::seconds(60)))
        << name << ": no grabber took the picture";
}

void ShotSettle() {
    for (int i = 0; i < 30; ++i) {
        PumpPendingMessages();
        ::Sleep(10);
    }
}

// Opens the page as a window at the screen's corner, saves it and closes it.
// The page opened, changed as the operator would (when asked), grabbed and closed.
void ShotPage(CWin32PageRunner& runner, CDlgCommonMenu& page, const std::string& name,
              const std::function<void()>& change = {}) {
    CPageDialog* dialog = runner.OpenModeless(page);
    ASSERT_NE(dialog, nullptr) << name;
    if (change) change();
    ::ShowWindow(dialog->GetHandle(), SW_SHOWNORMAL);
    ::SetWindowPos(dialog->GetHandle(), HWND_TOPMOST, 10, 10, 0, 0, SWP_NOSIZE);
    ShotSettle();
    ::RedrawWindow(dialog->GetHandle(),
                   nullptr,
                   nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ShotSettle();
    ShotHandOver(std::getenv("KX_PAGE_SHOTS"), name);
    runner.CloseModeless(page);
    ShotSettle();
}

constexpr struct {
    int code;
    const char* name;
} kLanguages[] = {{2, "en"}, {1, "ja"}};

// The first unit of the type in the logger's settings; -1 when it has none.
int UnitOfType(CSettingParam& s, int type) {
    for (int unit = 0; unit < s.UnitCount(); ++unit)
        if (GetUnitSetting(*s.GetRecord(), unit).type == type) return unit;
    return -1;
}

// Whether pictures are asked for (KX_PAGE_SHOTS names a folder); the common controls set up then.
bool ShotsWanted() {
    if (std::getenv("KX_PAGE_SHOTS") == nullptr) return false;
    INITCOMMONCONTROLSEX init = {
        sizeof(init),
        ICC_TAB_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_UPDOWN_CLASS};
    ::InitCommonControlsEx(&init);
    return true;
}

TEST(PageShots, ThePagesOfASimulatedLoggerAreSavedAsPictures) {
    if (!ShotsWanted()) GTEST_SKIP() << "KX_PAGE_SHOTS names no folder";
    for (const auto& language : kLanguages) {
        auto file = [&](const std::string& page) { return page + "_" + language.name; };
        {
            PageRig rig;
            rig.rig.hub.LoadLanguage(language.code);
            CWin32PageRunner runner;
            auto data = CreateDataMenu(&rig.host, nullptr, &rig.rig.hub);
            ShotPage(runner, *data, file("data"));
            auto ext = CreateExternalMenu(&rig.host, &rig.rig.hub);
            ShotPage(runner, *ext, file("external"));
            auto trig = CreateTrigMenu(4, &rig.host, nullptr, &rig.rig.hub);
            ShotPage(runner, *trig, file("trigger"));
            CDlgHpfMenu filter(0, 0, 0, 10, &rig.host, nullptr, &rig.rig.hub);
            ShotPage(runner, filter, file("filter"));
            CDlgHpfMenuAll filterAll(0, -1, 0, 10, &rig.host, nullptr, &rig.rig.hub);
            ShotPage(runner, filterAll, file("filterall"));
            CDlgTabAmpMenu module(&rig.host, 0, nullptr, &rig.rig.hub, 0);
            ShotPage(runner, module, file("amp"));
        }
        {
            PageRig rig(SimModel::KelmarPlus, 4, DualSamplingLogger);
            rig.rig.hub.LoadLanguage(language.code);
            CWin32PageRunner runner;
            CDlgDualsMenu duals(&rig.host, nullptr, &rig.rig.hub);
            ShotPage(runner, duals, file("duals"));
            auto trig = CreateTrigMenu(4, &rig.host, nullptr, &rig.rig.hub);
            ShotPage(runner, *trig, file("trigger_duals"));
            CDlgHpfMenuKelmarPlus filter(1, 0, 10, 10, &rig.host, nullptr, &rig.rig.hub);
            ShotPage(runner, filter, file("filter_cha"));
            CDlgHpfMenuAll filterAll(1, -1, 10, 10, &rig.host, nullptr, &rig.rig.hub);
            ShotPage(runner, filterAll, file("filterall_cha"));
            CDlgTabAmpMenu module(&rig.host, 1, nullptr, &rig.rig.hub, 0);
            ShotPage(runner, module, file("amp_cha"));
            CDlgTabAmpMenu bridge(&rig.host, 0, nullptr, &rig.rig.hub, 0);
            ShotPage(runner, bridge, file("amp_bridge"));
        }
        {
            const int model = kModelArvex;
            PageRig rig(SimModel::Arvex, model);
            rig.rig.hub.LoadLanguage(language.code);
            CWin32PageRunner runner;
            const std::string tag = "_arvex";
            auto data = CreateDataMenu(&rig.host, nullptr, &rig.rig.hub);
            ShotPage(runner, *data, file(std::string("data") + tag));
            auto trig = CreateTrigMenu(model, &rig.host, nullptr, &rig.rig.hub);
            ShotPage(runner, *trig, file(std::string("trigger") + tag));
            CDlgTabAmpMenu module(&rig.host, 0, nullptr, &rig.rig.hub, 0);
            ShotPage(runner, module, file(std::string("amp") + tag));
        }
        {
            // Istel: each condition's date as six fields with their spin buttons.
            PageRig rig(SimModel::Kelmar, kModelIstel, [](CSimLogger& l) {
                l.SetIdentity("KX,Istel,I0000001,1.10");
                l.SetValue(":INFO:VER:MAIN", "\"1.10\"");
            });
            rig.rig.hub.LoadLanguage(language.code);
            CWin32PageRunner runner;
            auto trig = CreateTrigMenu(kModelIstel, &rig.host, nullptr, &rig.rig.hub);
            ShotPage(runner, *trig, file("trigger_istel"), [&] {
                for (int id : {IDC_TRIG_START_SOURCE, IDC_TRIG_STOP_SOURCE}) {
                    trig->m_items.SelectCode(id, 3);  // the date
                    trig->OnCommand(id);
                }
            });
        }
        for (int model : {kModelCimra, kModelFenzu}) {
            PageRig rig(model == kModelCimra ? SimModel::Cimra : SimModel::Fenzu, model);
            rig.rig.hub.LoadLanguage(language.code);
            CWin32PageRunner runner;
            CDlgTabAmpMenu module(&rig.host, 0, nullptr, &rig.rig.hub, 0);
            const std::string tag = model == kModelCimra ? "_cimra" : "_fenzu";
            ShotPage(runner, module, file(std::string("bortz") + tag));
            auto data = CreateDataMenu(&rig.host, nullptr, &rig.rig.hub);
            ShotPage(runner, *data, file(std::string("data") + tag));
            auto trig = CreateTrigMenu(model, &rig.host, nullptr, &rig.rig.hub);
            ShotPage(runner, *trig, file(std::string("trigger") + tag));
        }
    }
}

// The pages whose lists are texts of their own: the scaling page, the rated sensor page, the pulse
// page and the output channel page of a file output.
TEST(PageShots, TheListPagesOfASimulatedLoggerAreSavedAsPictures) {
    if (!ShotsWanted()) GTEST_SKIP() << "KX_PAGE_SHOTS names no folder";
    for (const auto& language : kLanguages) {
        auto file = [&](const std::string& page) { return page + "_" + language.name; };
        {
            PageRig rig;
            rig.rig.hub.LoadLanguage(language.code);
            CWin32PageRunner runner;
            auto scaling = CreateScalingMenu(0, stChannelPos{0, 0, 0}, 1, &rig.host, nullptr, &rig.rig.hub);
            ShotPage(runner, *scaling, file("scaling"));
        }
        {
            PageRig rig(SimModel::Kelmar, 4, [](CSimLogger& l) {
                l.SetValue(":INFO:AMP", "3");
                l.SetValue(":INFO:TYP", "\"V,V,O\"");
            });
            rig.rig.hub.LoadLanguage(language.code);
            CWin32PageRunner runner;
            const int unit = UnitOfType(*rig.Settings(), 5);
            ASSERT_GE(unit, 0);
            stOutputCh record;
            record.waveform = 2;
            record.range = 11;
            CDlgDcoChMenu channel(&rig.host, 0, unit, 0, &record, nullptr, &rig.rig.hub);
            ShotPage(runner, channel, file("dcoch_file"));
        }
        {
            PageRig rig(SimModel::KelmarPlus, 4);
            rig.rig.hub.LoadLanguage(language.code);
            CWin32PageRunner runner;
            auto rated = CreateCalMenu(stChannelPos{0, 0, 0}, 8, &rig.host, nullptr, &rig.rig.hub);
            ASSERT_NE(rated, nullptr);
            ShotPage(runner, *rated, file("cal_rated"));
        }
        {
            PageRig rig(SimModel::Kelmar, 4, [](CSimLogger& l) {
                l.SetValue(":INFO:TYP", "\"V,LP\"");
                l.SetValue(":LOGIPUL:FUNC", "PUL");
            });
            rig.rig.hub.LoadLanguage(language.code);
            CWin32PageRunner runner;
            const int unit = UnitOfType(*rig.Settings(), 4);
            ASSERT_GE(unit, 0);
            GetUnitSettingAt(*rig.Settings()->GetRecord(), unit).lpKind = 3;
            CDlgTabAmpMenu module(&rig.host, unit, nullptr, &rig.rig.hub, 0);
            ShotPage(runner, module, file("pulse"));
        }
    }
}

}  // namespace
}  // namespace kx::test
