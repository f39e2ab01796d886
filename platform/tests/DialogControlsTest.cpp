// The memory form of the control seam answers as a dialog template's controls do.
#include <gtest/gtest.h>

#include "platform/DialogControls.h"
#include "platform/tests/DialogControlCases.h"

namespace kx::test {
namespace {

TEST(MemoryDialogControls, AnswersAsTheWin32Form) {
    CMemoryDialogControls controls;
    controls.AddControl(1001, ControlKind::Edit, L"first");
    controls.AddControl(1002, ControlKind::Edit);
    controls.AddControl(1003, ControlKind::CheckBox, L"Enabled");
    controls.AddControl(1004, ControlKind::ComboBox);
    RunControlCases(controls, FormIds{1001, 1002, 1003, 1004, 1999});
    EXPECT_EQ(controls.KindOf(1003), ControlKind::CheckBox);
}

}  // namespace
}  // namespace kx::test
