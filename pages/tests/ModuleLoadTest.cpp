// The module window's Load of an analog-output unit against the simulated logger: the load runs on
// the command layer's worker, which only posts to the window; the window carries each step out on
// its own thread (here the test's), a second press cancels, and closing the window waits for it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "pages/ModuleWindow.h"
#include "pages/ids/AmpPageIds.h"
#include "pages/tests/PageRig.h"

namespace kx::test {
namespace {

struct LoadFixture {
    // A Kelmar whose second module is made an analog-output unit in the cached settings; its output file lies
    // on the logger.
    explicit LoadFixture(const char* loadPercent = "100")
        : rig(SimModel::Kelmar, 4, [&](CSimLogger& logger) { logger.SetValue(":OUTP:LOAD", loadPercent); }) {
        CSettingParam* s = rig.Settings();
        s->GetRecord()->units[dcoUnit].type = 5;
        rig.logger->Logger()->SetValue(":OUTP:OPE", "OFF");  // not outputting
        s->GetRecord()->output.fileSource = 2;
        s->GetRecord()->output.loadResult = 0;
        // The polls' half-second pauses made short.
        rig.Command()->SetPauseFunction(
            [](int) { std::this_thread::sleep_for(std::chrono::milliseconds(2)); });
        AddTemplateControls(controls, ModuleWindowTemplate());
        controls.AddControl(0, ControlKind::Static);
        window = std::make_unique<CDlgTabAmpMenu>(&rig.host, dcoUnit, &controls, &rig.rig.hub, 0);
        window->SetRunner(&rig.runner);
        window->SetWindow(&posts);
    }
    CTabAmpKelmar_DCO* Tabs() { return dynamic_cast<CTabAmpKelmar_DCO*>(window->TabSet()); }
    bool Received(const std::string& line) {
        for (const std::string& l : rig.logger->Script().Received())
            if (l == line) return true;
        return false;
    }
    // Until the worker has ended and the window has carried out all it posted.
    bool PumpToEnd() {
        if (!posts.PumpUntil(*window, [&] { return !window->m_lastLoadMessage.empty(); })) return false;
        if (!WaitFor([&] { return !rig.Command()->IsOutputLoadRunning(); })) return false;
        posts.Drain(*window);
        return Tabs()->m_bLoading == 0;
    }
    PageRig rig;
    int dcoUnit = 1;
    CMemoryDialogControls controls;
    CQueuedPageWindow posts;
    std::unique_ptr<CDlgTabAmpMenu> window;
};

TEST(ModuleWindowLoad, RunsOnTheWorkerAndRestoresTheWindowWhenTheLoggerHasLoaded) {
    LoadFixture f;
    ASSERT_GE(f.dcoUnit, 0);
    ASSERT_EQ(f.window->OnInitDialog(), 1);
    ASSERT_NE(f.Tabs(), nullptr);
    EXPECT_EQ(f.window->m_tabTexts.size(), 1u);             // the output unit has one tab
    EXPECT_FALSE(f.controls.IsEnabled(IDC_TABAMP_OUTPUT));  // no file loaded yet

    f.window->OnCommand(IDC_TABAMP_LOAD);
    // While it runs: Load asks for a cancel, everything else that could close or switch is off.
    EXPECT_EQ(f.controls.GetText(IDC_TABAMP_LOAD), f.window->GetTextById(201));
    for (int id : {kPageIdOk, IDC_TABAMP_SETTING, IDC_TABAMP_MODULE_0})
        EXPECT_FALSE(f.controls.IsEnabled(id)) << id;
    EXPECT_FALSE(f.window->m_bChildEnabled);

    ASSERT_TRUE(f.PumpToEnd());
    EXPECT_TRUE(f.Received(":OUTP:LOAD EXEC"));
    EXPECT_TRUE(f.Received(":OUTP:LOAD?"));
    EXPECT_EQ(f.rig.Settings()->GetRecord()->output.loadResult, 1);
    EXPECT_EQ(f.window->m_lastLoadMessage.rfind(f.window->GetTextById(1187) + L"\n(Times 00:00:", 0), 0u);
    EXPECT_EQ(f.controls.GetText(IDC_TABAMP_LOAD), f.window->GetTextById(200));
    for (int id : {kPageIdOk, IDC_TABAMP_SETTING, IDC_TABAMP_OUTPUT})
        EXPECT_TRUE(f.controls.IsEnabled(id)) << id;
    EXPECT_FALSE(f.controls.IsShown(IDC_TABAMP_LOADPROGRESS));
    EXPECT_EQ(f.window->m_nLoadPosition, f.window->m_nLoadRange);
    // The modal bracket around the result box, and the free run resumed.
    EXPECT_EQ(f.rig.host.modalStates, (std::vector<int>{1, 0}));
    EXPECT_EQ(f.rig.Command()->PauseDepth(), 0);
}

TEST(ModuleWindowLoad, ASecondPressCancelsAndTheLoggerIsToldToAbort) {
    LoadFixture f("40");  // the logger never gets past 40 %
    ASSERT_EQ(f.window->OnInitDialog(), 1);
    f.window->OnCommand(IDC_TABAMP_LOAD);
    // The bar is shown once the worker reports the first step.
    ASSERT_TRUE(f.posts.PumpUntil(*f.window, [&] { return f.window->m_nLoadPosition == 40; }));
    EXPECT_TRUE(f.controls.IsShown(IDC_TABAMP_LOADPROGRESS));
    EXPECT_EQ(f.window->m_nLoadRange, 100);
    f.window->OnCommand(IDC_TABAMP_LOAD);
    EXPECT_EQ(f.Tabs()->m_bCancelRequest, 1);
    ASSERT_TRUE(f.PumpToEnd());
    EXPECT_TRUE(f.Received(":OUTP:LOAD ABORT"));
    EXPECT_EQ(f.rig.Settings()->GetRecord()->output.loadResult, 0);
    EXPECT_EQ(f.window->m_lastLoadMessage.rfind(f.window->GetTextById(1188), 0), 0u);
    EXPECT_FALSE(f.controls.IsEnabled(IDC_TABAMP_OUTPUT));  // nothing loaded: Output stays off
    EXPECT_TRUE(f.controls.IsEnabled(kPageIdOk));
}

TEST(ModuleWindowLoad, ClosingTheWindowDuringALoadWaitsForTheWorker) {
    LoadFixture f("40");
    ASSERT_EQ(f.window->OnInitDialog(), 1);
    f.window->OnCommand(IDC_TABAMP_LOAD);
    ASSERT_TRUE(f.posts.PumpUntil(*f.window, [&] { return f.window->m_nLoadPosition == 40; }));
    f.window->OnDestroy();
    // The worker has ended (it no longer uses the window's context) and told the logger to abort.
    EXPECT_FALSE(f.rig.Command()->IsOutputLoadRunning());
    EXPECT_TRUE(f.Received(":OUTP:LOAD ABORT"));
    f.window.reset();
}

}  // namespace
}  // namespace kx::test
