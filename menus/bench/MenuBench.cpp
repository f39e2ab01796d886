// Opening the largest menu: every container of the tree built, numbered and hit-tested by id, as
// the view does for each pop-up opening. Baseline: the same number of plain heap allocations.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "menus/ContextController.h"
#include "menus/MenuHost.h"
#include "menus/PopupMenu.h"
#include "menus/tests/MenuRig.h"
#include "tests/common/SourceFolders.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextReader.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"
#include "uikit/tests/ToolkitFixture.h"

namespace {

kx::MenuFacts BenchFacts() {
    kx::MenuFacts f;
    f.displayMode = 3;
    f.waveType = 2;
    f.runMode = 2;
    f.slot = 0;
    f.hasSettings = 1;
    f.modelId = 4;
    f.moduleList = 1;
    f.activeWindow = 0;
    f.selectedTab = 0;
    return f;
}

void BM_OpenLargestMenu(benchmark::State& state) {
    kx::test::CRecordingMenuHost host;
    host.facts = BenchFacts();
    host.recentFiles.assign(10, L"C:\\Data\\Recording.QZV");
    kx::test::CMenuScope scope(host);
    for (auto _ : state) {
        kx::CPopupMenuRun run;
        run.Open(kx::MakeRootByName("CControlPanelSettting_XY_Fr_Ng"), 0, 2, 0, 0);
        kx::test::BuildFully(*run.Root());
        // The pointer rests on the last entry: the view looks it up by its button index.
        AbsContext* hit = run.Root()->FindById(50 + static_cast<int>(run.Root()->ChildCount()) - 1);
        benchmark::DoNotOptimize(hit);
        run.Close();
    }
}
BENCHMARK(BM_OpenLargestMenu);

// The same in the shipped layout's pop-up window: the entries laid out as buttons, then the
// button under the pointer found as the view does on a pointer move.
void BM_OpenLargestMenuInWindow(benchmark::State& state) {
    kx::test::ToolkitFixture fx;
    kx::SetLayoutFilePathOverride(std::wstring(kx::test::UikitResFolder()) + L"ResourceFile.txt");
    CWindowExCtrl table(&fx.Hub());
    CContextController controller;
    controller.Init(&table);
    kx::test::CRecordingMenuHost host;
    host.facts = BenchFacts();
    kx::test::CMenuScope scope(host, &controller);
    for (auto _ : state) {
        kx::CPopupMenuRun run;
        run.Open(kx::MakeRootByName("CControlPanelSettting_XY_Fr_Ng"), 0, 2, 100, 100);
        fx.MoveMouse(140, 100 + 8 + 24 * 11 + 12);
        CWindowEx* popup = run.Root()->GetPopupWindow();
        const int hit = popup ? popup->GetButtonSet(popup->GetCurrentSetSlot())->FindButtonUnderMouse() : -1;
        benchmark::DoNotOptimize(hit);
        run.Close();
    }
}
BENCHMARK(BM_OpenLargestMenuInWindow);

void BM_BaselineAllocations(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::unique_ptr<std::vector<int>>> items;
        for (int i = 0; i < 13; ++i) items.push_back(std::make_unique<std::vector<int>>(64));
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(BM_BaselineAllocations);

}  // namespace
