// The span page against the simulated logger: limits and the check while typing, Set with its
// read-back, Close writing the opening span back, the pulse form's corrections, and the amp page's
// span button reaching it.
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/SlaveCommand.h"
#include "pages/AmpPage.h"
#include "pages/SpanPage.h"
#include "pages/ids/AmpPageIds.h"
#include "pages/ids/TrigPageIds.h"
#include "pages/tests/PageRig.h"
#include "settings/SettingParam.h"

namespace kx::test {
namespace {

bool SpanLine(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// Opens a span page, either CDlgSpanMenu built directly for a pulse input or the page
// CreateSpanMenu gives for the model id. The page receives the span array as the caller's storage
// and must not outlive it, so it is declared after it. Lines sent while opening are not taken away
// here: a test that expects silence calls Lines() first.
struct SpanFixture {
    // prepare goes to the rig, so the simulated logger already holds the wanted values when the
    // page reads its span.
    SpanFixture(SimModel model, int modelId, int flat, bool pulse,
                const std::function<void(CSimLogger&)>& prepare = {})
        : rig(model, modelId, prepare) {
        if (pulse)
            page = std::make_unique<CDlgSpanMenu>(&rig.host, 0, flat, span, &controls, &rig.rig.hub);
        else
            page = CreateSpanMenu(0, flat, 1, span, modelId, &rig.host, &controls, &rig.rig.hub);
        AddTemplateControls(controls, *page->Template());
        controls.AddControl(0, ControlKind::Static);
        page->OnInitDialog();
    }
    ~SpanFixture() { page->OnDestroy(); }
    // Changes the text and then notifies the page, as typing does; without OnCommand the check
    // while typing would not run.
    void Type(int id, const std::wstring& text) {
        controls.SetText(id, text);
        page->OnCommand(id);
    }
    PageRig rig;
    CMemoryDialogControls controls;
    int32_t span[2] = {0, 0};
    std::unique_ptr<CDlgSpanMenu> page;
};

TEST(SpanPage, AnalogSpanIsCheckedWhileTypedSetWritesAndCloseWritesTheOpeningSpanBack) {
    SpanFixture f(SimModel::Kelmar, 4, 0, false);
    EXPECT_EQ(f.controls.GetText(IDC_SPAN_RANGE),
              f.page->m_lowerLimitText + L" to " + f.page->m_upperLimitText);
    // The opening values are copied before anything is typed and serve as the measure for Close.
    const int32_t openUpper = f.page->m_nOpenUpper;
    const int32_t openLower = f.page->m_nOpenLower;
    f.rig.Lines();
    f.Type(IDC_SPAN_UPPER, L"99999");
    EXPECT_TRUE(f.page->HasErrorMark(IDC_SPAN_UPPER));
    f.Type(IDC_SPAN_UPPER, L"abc");
    EXPECT_TRUE(f.page->HasErrorMark(IDC_SPAN_UPPER));
    // With an error mark standing, Set neither ends the page nor sends a line.
    f.page->OnCommand(IDC_PAGE_SET);
    EXPECT_EQ(f.page->EndResult(), 0);
    EXPECT_TRUE(f.rig.Lines().empty());
    // The base page takes a lower value above the upper one.
    f.Type(IDC_SPAN_UPPER, L"-2");
    f.Type(IDC_SPAN_LOWER, L"4");
    EXPECT_FALSE(f.page->HasErrorMark(IDC_SPAN_UPPER));
    EXPECT_FALSE(f.page->HasErrorMark(IDC_SPAN_LOWER));
    // Writes the span without ending the page, so that Close can be tried on a span already
    // changed. At 2000 counts to the unit, -2 and 4 become -4000 and 8000, and the first of the
    // pair is the upper value.
    ASSERT_EQ(f.page->CheckValues(0, 1), 1);
    auto lines = f.rig.Lines();
    EXPECT_TRUE(SpanLine(lines, ":SPAN:CH1:")) << ::testing::PrintToString(lines);
    LimitPair kept;
    f.rig.Command()->GetSpan(0, kept, 0);
    EXPECT_EQ(kept.first, -4000);
    EXPECT_EQ(kept.second, 8000);
    f.page->OnCommand(IDC_PAGE_CLOSE);
    f.rig.Command()->GetSpan(0, kept, 0);
    EXPECT_EQ(kept.first, openUpper);
    EXPECT_EQ(kept.second, openLower);
    // Close ends with the OK id on this page, although it restores the opening span.
    EXPECT_EQ(f.page->EndResult(), kPageIdOk);
    // Focus on the unit field shows no range.
    f.page->OnValueFocus(IDC_FIELD_UNIT);
    EXPECT_EQ(f.controls.GetText(IDC_SPAN_RANGE), L"----");
}

// Set hands the span to the caller and has the selected tab show it as set (its exact-span
// flag); a refused Set does neither.
TEST(SpanPage, SetHandsTheSpanToTheCallerAndTheTabShowsItExactly) {
    // Flat channel 3 is used here. The refused Set comes first, so a count of 1 at the end can
    // only stem from the accepted one.
    SpanFixture f(SimModel::Kelmar, 4, 3, false);
    f.Type(IDC_SPAN_UPPER, L"99999");
    f.page->OnCommand(IDC_PAGE_SET);
    EXPECT_EQ(f.rig.host.exactSpans, 0);
    f.Type(IDC_SPAN_UPPER, L"5");
    f.Type(IDC_SPAN_LOWER, L"-5");
    f.page->OnCommand(IDC_PAGE_SET);
    EXPECT_EQ(f.page->EndResult(), kPageIdOk);
    // The caller's array holds raw counts with the upper value first: 5 * 2000 = 10000.
    EXPECT_EQ(f.span[0], 10000);
    EXPECT_EQ(f.span[1], -10000);
    EXPECT_EQ(f.rig.host.exactSpans, 1);
}

// In these cases a kept value counts when it equals the typed one, or is the typed one cut or
// rounded to tens. 1236 allows 1230 and 1240; 1234 allows only 1230, because it does not round up
// to 1240. Negative values mirror this.
TEST(SpanPage, AValueKeptWithinTensCountsAsWritten) {
    struct Case {
        int32_t typed, kept;
        bool counts;
    };
    const Case cases[] = {{1236, 1236, true},
                          {1236, 1230, true},
                          {1236, 1240, true},
                          {1236, 1250, false},
                          {1234, 1234, true},
                          {1234, 1230, true},
                          {1234, 1240, false},
                          {-1236, -1240, true},
                          {-1236, -1230, true},
                          {-1234, -1240, false}};
    for (const Case& k : cases)
        EXPECT_EQ(SpanValueKept(k.typed, k.kept), k.counts) << k.typed << " " << k.kept;
}

TEST(SpanPage, APulseSpanOpensCorrectedAndRefusesLowerAboveUpper) {
    // The logger holds the pulse span as lower,upper, so this is a lower value of -3 and an upper
    // one of -1, both below the smallest allowed value, 0.
    SpanFixture f(SimModel::Fenzu, 11, 0, true, [](CSimLogger& l) { l.SetValue(":PUL:CH1:SPAN", "-3,-1"); });
    EXPECT_EQ(f.page->m_nOpenUpper, 500000000);
    EXPECT_EQ(f.page->m_nOpenLower, 0);
    // The correction is written to the logger on opening, before the user does anything, with the
    // lower value first.
    EXPECT_EQ(f.rig.logger->Logger()->Value(":PUL:CH1:SPAN"), "0,500000000");
    EXPECT_EQ(f.controls.GetText(IDC_SPAN_RANGE), L"0 to 500000000");
    // Takes away the lines of the opening correction, which would otherwise spoil the check for
    // silence below.
    f.rig.Lines();
    f.Type(IDC_SPAN_UPPER, L"100");
    f.Type(IDC_SPAN_LOWER, L"200");
    // Each value is within 0 to 500000000 by itself; it is their order, 200 below and 100 above,
    // that makes Set refuse.
    f.page->OnCommand(IDC_PAGE_SET);
    EXPECT_TRUE(f.page->HasErrorMark(IDC_SPAN_UPPER));
    EXPECT_EQ(f.page->EndResult(), 0);
    f.Type(IDC_SPAN_LOWER, L"-1");
    EXPECT_TRUE(f.page->HasErrorMark(IDC_SPAN_LOWER));
    EXPECT_TRUE(f.rig.Lines().empty());
    f.Type(IDC_SPAN_LOWER, L"10");
    f.page->OnCommand(IDC_PAGE_SET);
    EXPECT_EQ(f.page->EndResult(), kPageIdOk);
    EXPECT_EQ(f.rig.logger->Logger()->Value(":PUL:CH1:SPAN"), "10,100");
}

TEST(SpanPage, TheAmpPagesSpanButtonOpensIt) {
    PageRig rig(SimModel::Kelmar, 4);
    CMemoryDialogControls controls;
    CDlgAmpMenu amp(&rig.host, 0, &controls, &rig.rig.hub);
    AddTemplateControls(controls, *amp.Template());
    controls.AddControl(0, ControlKind::Static);
    amp.OnInitDialog();
    rig.runner.actions[IDD_SPAN_MENU] = [](CDlgCommonMenu& page) {
        page.Controls().SetText(IDC_SPAN_UPPER, L"3");
        page.Controls().SetText(IDC_SPAN_LOWER, L"-3");
        page.OnCommand(IDC_PAGE_SET);
    };
    // The second span button belongs to flat channel 1, so the span is read back there: 3 and -3
    // become 6000 and -6000.
    amp.OnCommand(IDC_AMP_SPAN_0 + 1);
    EXPECT_EQ(rig.runner.runs.back(), IDD_SPAN_MENU);
    LimitPair kept;
    rig.Command()->GetSpan(1, kept, 0);
    EXPECT_EQ(kept.first, 6000);
    EXPECT_EQ(kept.second, -6000);
    amp.OnDestroy();
}

}  // namespace
}  // namespace kx::test
