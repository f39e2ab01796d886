// Opening the amp page of a 10-channel module (every row filled from the cached settings into the
// controls) against formatting the same texts alone: the page's own cost over its texts.
#include <benchmark/benchmark.h>

#include "pages/AmpChoiceTables.h"
#include "pages/AmpPage.h"
#include "pages/ids/AmpPageIds.h"
#include "pages/tests/PageRig.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx;
using namespace kx::test;

namespace {

// The rig without a free run: the page's pause and resume cost nothing, as the texts do not.
PageRig& Rig() {
    static PageRig rig(SimModel::Kelmar, 4, {}, false);
    return rig;
}

void BM_OpenAmpPage(benchmark::State& state) {
    PageRig& rig = Rig();
    CMemoryDialogControls controls;
    AddTemplateControls(controls, AmpPageTemplate(IDD_AMP_MENU));
    for (auto _ : state) {
        auto page = CreateAmpPage(4, &rig.host, 0, &controls, &rig.rig.hub);
        benchmark::DoNotOptimize(page->OnInitDialog());
    }
}
BENCHMARK(BM_OpenAmpPage);

std::wstring TextOf(CDataEx& hub, const VocabularyTable& table, int code) {
    for (const VocabularyRow& row : table)
        if (row.code == code) return GetRowText(&hub, row);
    return {};
}

// The texts the page shows: per row its label, annotation, the input, range and filter lists and
// the unit text; the header lists once.
void BM_FormatAmpPageTexts(benchmark::State& state) {
    PageRig& rig = Rig();
    CSettingParam* s = rig.Settings();
    std::vector<std::wstring> texts;
    texts.reserve(400);
    for (auto _ : state) {
        texts.clear();
        for (int header = 0; header < 3; ++header) texts.push_back(GetTextById(&rig.rig.hub, 262, L"All"));
        for (int code : AmpInputChoices(4, 1, true))
            texts.push_back(TextOf(rig.rig.hub, InputTypeTable, code));
        for (int code : AmpRangeHeaderChoices(4, 1, true))
            texts.push_back(TextOf(rig.rig.hub, RangeTable, code));
        for (int code : AmpFilterChoices(4, 1)) texts.push_back(TextOf(rig.rig.hub, FilterTable, code));
        for (int row = 0; row < 10; ++row) {
            texts.push_back(std::to_wstring(row + 1));
            texts.push_back(s->GetAnnotation(row));
            const int input = s->GetInputType(row);
            for (int code : AmpInputChoices(4, 1, true))
                texts.push_back(TextOf(rig.rig.hub, InputTypeTable, code));
            for (int code : AmpRangeChoices(4, 1, input))
                texts.push_back(TextOf(rig.rig.hub, RangeTable, code));
            for (int code : AmpFilterChoices(4, 1)) texts.push_back(TextOf(rig.rig.hub, FilterTable, code));
            std::wstring unit;
            s->GetChannelUnitText(s->ToUnitChannel(row), unit);
            texts.push_back(unit);
        }
        benchmark::DoNotOptimize(texts.data());
    }
}
BENCHMARK(BM_FormatAmpPageTexts);

}  // namespace
