// The Win32 form of the control seam over a real dialog: the same table the memory form passes.
#include <windows.h>
#include <gtest/gtest.h>

#include "TestDialogs.h"
#include "platform/tests/DialogControlCases.h"
#include "platform/win/DialogObjectControls.h"

namespace kx::test {
namespace {

class FormDialog : public CDialogObject {
public:
    FormDialog() : CDialogObject(IDD_TEST_FORM) {}
};

TEST(DialogObjectControls, AnswersAsTheMemoryForm) {
    FormDialog dialog;
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    CDialogObjectControls controls(dialog);
    RunControlCases(controls, FormIds{IDC_NAME, IDC_COUNT, IDC_ENABLED, IDC_UNIT, 1999});
    dialog.End(IDCANCEL);
}

}  // namespace
}  // namespace kx::test
