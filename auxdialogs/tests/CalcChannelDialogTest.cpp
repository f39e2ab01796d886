// The calculated-channel dialog's form over memory controls: a new definition's controls, the
// preview as the user types, channel B's enabling, the unit lists, the kind groups, and the
// definition OK and Delete leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "auxdialogs/CalcChannel.h"
#include "auxdialogs/CalcChannelDialog.h"
#include "settings/SettingParam.h"
#include "settings/tests/Fixtures.h"
#include "vocabulary/Codes.h"

namespace kx::test {
namespace {

// Drives CDlgCHCalculation without a window: the rig holds the settings, the tab's channels and
// the in-memory controls, and its constructor creates the controls before a dialog is made on
// them. A test builds a CCalcChannelEdit on the rig, then the dialog on both, and calls
// OnInitDialog before anything else. Type and Choose change a control and pass its command to the
// dialog; results are read back from the controls and from the edit's definition. The rig must
// therefore outlive both.
struct CalcDialogRig {
    ParamPtr settings = Make(MakeInfo(kModelKelmar, {{kUnitV}}, 10));
    std::vector<CalcTabChannel> tab = {
        {L"CH1-1", 1, 0, 3, 0x4080FF}, {L"CH1-2", 1, 1, 3, 0}, {L"CH1-3", 1, 2, 1, 0}};
    CMemoryDialogControls controls;
    CalcDialogRig() {
        settings->SetRangeAt(0, 0, 13);
        settings->SetSpan(0, 20000, -10000);
        AddTableControls(controls, CDlgCHCalculation::kControls);
    }
    // The text is stored before the command goes out, because the dialog refreshes from the
    // controls: the preview expected after Type already shows the new text.
    void Type(CDlgCHCalculation& dialog, int id, const std::wstring& text) {
        controls.SetText(id, text);
        dialog.OnCommand(id, true);
    }
    // index is a position in the list, not the value behind it: kind 3 is chosen with index 1.
    void Choose(CDlgCHCalculation& dialog, int id, int index) {
        controls.SetComboSelection(id, index);
        dialog.OnCommand(id, true);
    }
};

TEST(CalcChannelDialog, NewDefinitionPreviewAndOk) {
    CalcDialogRig rig;
    CCalcChannelEdit edit(stCalcChannel{}, rig.settings.get(), rig.tab, 0);
    CDlgCHCalculation dialog(rig.controls, {}, edit, L"Bench logger");
    ASSERT_TRUE(dialog.OnInitDialog());
    auto& c = rig.controls;
    EXPECT_EQ(c.GetText(CDlgCHCalculation::kLogger), L"Bench logger");
    EXPECT_EQ(dialog.SelectedData(CDlgCHCalculation::kKind), 2);
    EXPECT_EQ(c.GetText(CDlgCHCalculation::kChannelB), L"OFF");
    EXPECT_EQ(c.GetComboCount(CDlgCHCalculation::kChannelB), 3);  // OFF, CH1-1, CH1-2 (CH1-3 has no input)
    EXPECT_FALSE(c.IsEnabled(CDlgCHCalculation::kOperator));
    EXPECT_FALSE(c.IsEnabled(CDlgCHCalculation::kCoefficientB));
    EXPECT_EQ(c.GetText(CDlgCHCalculation::kPreview), L"( 1.000 * CH1-1 ) + 0.000");
    EXPECT_TRUE(c.IsShown(CDlgCHCalculation::kConstant));
    EXPECT_FALSE(c.IsShown(CDlgCHCalculation::kMeasuredUpper));
    EXPECT_EQ(c.GetComboCount(CDlgCHCalculation::kDecimals), 5);

    // A negative constant brings its own sign, so the preview drops the plus it shows before
    // 0.000.
    rig.Type(dialog, CDlgCHCalculation::kConstant, L"-2.500");
    EXPECT_EQ(c.GetText(CDlgCHCalculation::kPreview), L"( 1.000 * CH1-1 ) -2.500");
    rig.Choose(dialog, CDlgCHCalculation::kChannelB, 2);
    EXPECT_TRUE(c.IsEnabled(CDlgCHCalculation::kOperator));
    rig.Type(dialog, CDlgCHCalculation::kCoefficientB, L"2.000");
    EXPECT_NE(c.GetText(CDlgCHCalculation::kPreview).find(L"( 2.000 * CH1-2 )"), std::wstring::npos);

    // Span upper past the limit: red, OK refused; at the limit it passes.
    rig.Choose(dialog, CDlgCHCalculation::kDecimals, 4);
    // Set without a command, so the check under test is the one OnOK makes. Decimal index 4 has no
    // decimals, so the text 100000 is stored as scaleHigh 100000.
    c.SetText(CDlgCHCalculation::kSpanUpper, L"100001");
    EXPECT_FALSE(dialog.OnOK());
    EXPECT_TRUE(dialog.IsInError(CDlgCHCalculation::kSpanUpper));
    c.SetText(CDlgCHCalculation::kSpanUpper, L"100000");
    // The colour picked before OK ends up in the definition: 0x00FF00 becomes red 0, green 255,
    // blue 0.
    dialog.OnColour(0x00FF00);
    ASSERT_TRUE(dialog.OnOK());
    EXPECT_FALSE(dialog.IsInError(CDlgCHCalculation::kSpanUpper));
    const stCalcChannel& d = edit.Definition();
    EXPECT_EQ(d.enabled, 1);
    EXPECT_DOUBLE_EQ(d.constant, -2.5);
    ASSERT_EQ(d.operands.size(), 1u);
    EXPECT_DOUBLE_EQ(d.operands[0].coefficient, 2.0);
    EXPECT_EQ(d.color, (stRgb{0, 255, 0}));
    EXPECT_EQ(d.scaling.scaleHigh, 100000);
}

TEST(CalcChannelDialog, UnitsKindsAndDelete) {
    CalcDialogRig rig;
    CCalcChannelEdit edit(stCalcChannel{}, rig.settings.get(), rig.tab, 0);
    CDlgCHCalculation dialog(rig.controls, {}, edit, L"");
    ASSERT_TRUE(dialog.OnInitDialog());
    auto& c = rig.controls;
    // Another category: unit 0 of it, the unit edit read-only; the free one: the edit writable.
    rig.Choose(dialog, CDlgCHCalculation::kCategory, 5);
    EXPECT_EQ(c.GetComboSelection(CDlgCHCalculation::kUnit), 0);
    EXPECT_FALSE(c.IsEnabled(CDlgCHCalculation::kUnitText));
    rig.Choose(dialog, CDlgCHCalculation::kUnit, 1);
    EXPECT_EQ(c.GetText(CDlgCHCalculation::kUnitText), edit.Categories()[5]->GetUnit(1));
    rig.Choose(dialog, CDlgCHCalculation::kCategory, 16);
    EXPECT_TRUE(c.IsEnabled(CDlgCHCalculation::kUnitText));
    EXPECT_FALSE(c.IsEnabled(CDlgCHCalculation::kUnit));
    // Nine characters typed, eight kept: the dialog writes the cut text back into the control.
    rig.Type(dialog, CDlgCHCalculation::kUnitText, L"abcdefghi");
    EXPECT_EQ(c.GetText(CDlgCHCalculation::kUnitText), L"abcdefgh");

    // Kind 3 shows the scaling group; equal measured points keep the kind from changing back.
    rig.Choose(dialog, CDlgCHCalculation::kKind, 1);
    EXPECT_EQ(dialog.Kind(), 3);
    EXPECT_TRUE(c.IsShown(CDlgCHCalculation::kMeasuredUpper));
    EXPECT_FALSE(c.IsShown(CDlgCHCalculation::kConstant));
    c.SetText(CDlgCHCalculation::kMeasuredUpper, L"0.5");
    c.SetText(CDlgCHCalculation::kMeasuredLower, L"0.5");
    // Choose has already moved the list to index 0, so SelectedData returning 3 shows that the
    // dialog put the selection back, not merely that it ignored the command.
    rig.Choose(dialog, CDlgCHCalculation::kKind, 0);
    EXPECT_EQ(dialog.Kind(), 3);
    EXPECT_EQ(dialog.SelectedData(CDlgCHCalculation::kKind), 3);
    EXPECT_TRUE(dialog.IsInError(CDlgCHCalculation::kMeasuredUpper));
    EXPECT_TRUE(dialog.IsInError(CDlgCHCalculation::kMeasuredLower));

    dialog.OnCommand(CDlgCHCalculation::kDelete, false);
    EXPECT_EQ(edit.Definition().enabled, 0);
    EXPECT_TRUE(edit.Definition().operands.empty());
}

}  // namespace
}  // namespace kx::test
