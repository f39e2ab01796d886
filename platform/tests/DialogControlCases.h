#pragma once
// One table of control operations run against both forms of the control seam (the memory form
// natively, the Win32 form over a real dialog under Wine): page logic must see the same answers.
#include <gtest/gtest.h>

#include <string>

#include "platform/DialogControls.h"

namespace kx::test {

struct FormIds {
    int name;     // an edit box
    int count;    // an edit box holding a number
    int enabled;  // a check box
    int unit;     // a drop-down list
    int missing;  // an id the form does not have
};

inline void RunControlCases(IDialogControls& c, const FormIds& id) {
    // Texts and numbers.
    EXPECT_TRUE(c.HasControl(id.name));
    EXPECT_FALSE(c.HasControl(id.missing));
    EXPECT_TRUE(c.SetText(id.name, L"Logger \u65e5"));
    EXPECT_EQ(c.GetText(id.name), L"Logger \u65e5");
    EXPECT_TRUE(c.SetInt(id.count, -12));
    bool valid = false;
    EXPECT_EQ(c.GetInt(id.count, &valid), -12);
    EXPECT_TRUE(valid);
    struct Number {
        const wchar_t* text;
        int value;
        bool valid;
    };
    for (const Number& n : {Number{L" 42 ", 42, true},
                            Number{L"+7", 7, true},
                            Number{L"12a", 0, false},
                            Number{L"", 0, false},
                            Number{L"2147483648", 0, false},
                            Number{L"-2147483648", -2147483647 - 1, true}}) {
        ASSERT_TRUE(c.SetText(id.count, n.text));
        EXPECT_EQ(c.GetInt(id.count, &valid), n.value) << n.text;
        EXPECT_EQ(valid, n.valid) << n.text;
    }
    // Check box.
    EXPECT_TRUE(c.SetChecked(id.enabled, true));
    EXPECT_TRUE(c.IsChecked(id.enabled));
    EXPECT_TRUE(c.SetChecked(id.enabled, false));
    EXPECT_FALSE(c.IsChecked(id.enabled));
    // Enabled and shown.
    EXPECT_TRUE(c.IsEnabled(id.name));
    EXPECT_TRUE(c.Enable(id.name, false));
    EXPECT_FALSE(c.IsEnabled(id.name));
    EXPECT_TRUE(c.Enable(id.name, true));
    EXPECT_TRUE(c.Show(id.count, false));
    EXPECT_FALSE(c.IsShown(id.count));
    EXPECT_TRUE(c.Show(id.count, true));
    EXPECT_TRUE(c.IsShown(id.count));
    // A drop-down list.
    EXPECT_TRUE(c.ClearCombo(id.unit));
    EXPECT_EQ(c.GetComboCount(id.unit), 0);
    EXPECT_EQ(c.GetComboSelection(id.unit), -1);
    EXPECT_EQ(c.AddComboItem(id.unit, L"mV"), 0);
    EXPECT_EQ(c.AddComboItem(id.unit, L"V"), 1);
    EXPECT_EQ(c.AddComboItem(id.unit, L"\u00b0C"), 2);
    EXPECT_EQ(c.GetComboCount(id.unit), 3);
    EXPECT_TRUE(c.SetComboSelection(id.unit, 2));
    EXPECT_EQ(c.GetComboSelection(id.unit), 2);
    EXPECT_EQ(c.GetComboItemText(id.unit, 1), L"V");
    EXPECT_EQ(c.GetComboItemText(id.unit, 3), L"");
    EXPECT_EQ(c.GetText(id.unit), L"\u00b0C");  // a drop-down list shows its selection
    EXPECT_FALSE(c.SetComboSelection(id.unit, 5));
    EXPECT_EQ(c.GetComboSelection(id.unit), -1);
    // An id the form does not have.
    EXPECT_EQ(c.GetText(id.missing), L"");
    EXPECT_FALSE(c.SetText(id.missing, L"x"));
    EXPECT_EQ(c.GetInt(id.missing, &valid), 0);
    EXPECT_FALSE(valid);
    EXPECT_FALSE(c.IsChecked(id.missing));
    EXPECT_FALSE(c.SetChecked(id.missing, true));
    EXPECT_FALSE(c.IsEnabled(id.missing));
    EXPECT_FALSE(c.Enable(id.missing, true));
    EXPECT_FALSE(c.IsShown(id.missing));
    EXPECT_FALSE(c.Show(id.missing, true));
    EXPECT_EQ(c.AddComboItem(id.missing, L"x"), -1);
    EXPECT_FALSE(c.ClearCombo(id.missing));
    EXPECT_EQ(c.GetComboCount(id.missing), -1);
    EXPECT_EQ(c.GetComboSelection(id.missing), -1);
    EXPECT_FALSE(c.SetComboSelection(id.missing, 0));
    EXPECT_FALSE(c.SetSpinRange(id.missing, 0, 59));
    EXPECT_FALSE(c.SetTextLimit(id.missing, 2));
    // A limit is the typing's: a text the program sets is kept whole.
    EXPECT_TRUE(c.SetTextLimit(id.name, 4));
    EXPECT_TRUE(c.SetText(id.name, L"Logger"));
    EXPECT_EQ(c.GetText(id.name), L"Logger");
}

}  // namespace kx::test
