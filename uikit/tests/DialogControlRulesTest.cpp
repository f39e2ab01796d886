#include "uikit/DialogControlRules.h"

#include <gtest/gtest.h>

namespace {

using kx::NumEditAction;

TEST(DialogControlRules, NumericEditCharacters) {
    struct Case {
        const wchar_t* text;
        int selStart;
        int selEnd;
        wchar_t ch;
        bool comma;
        NumEditAction action;
        const wchar_t* result;
        int resultStart;
        int resultEnd;
    };
    const Case cases[] = {
        {L"12", 2, 2, L'-', false, NumEditAction::Replace, L"-12", 3, 3},
        {L"-12", 3, 3, L'+', false, NumEditAction::Replace, L"+12", 3, 3},  // same length: the selection
                                                                            // stays
        {L"-12", 1, 1, L'-', false, NumEditAction::Replace, L"-12", 1, 1},  // a second "-" changes nothing
        {L"-12", 0, 0, L'-', false, NumEditAction::Replace, L"-12", 3, 3},  // (0, 0): the caret goes to the
                                                                            // end
        {L"", 0, 0, L'+', false, NumEditAction::Replace, L"+", 1, 1},
        {L"12", 1, 1, L'7', false, NumEditAction::PassOn, L"12", 1, 1},
        {L"12", 1, 1, L'.', false, NumEditAction::PassOn, L"12", 1, 1},
        {L"1.2", 1, 1, L'.', false, NumEditAction::Refuse, L"1.2", 1, 1},
        {L"12", 1, 1, L',', true, NumEditAction::PassOn, L"12", 1, 1},
        {L"12", 1, 1, L'.', true, NumEditAction::Refuse, L"12", 1, 1},
        {L"12", 1, 1, L'a', false, NumEditAction::Refuse, L"12", 1, 1},
        {L"12", 1, 1, 22, false, NumEditAction::Refuse, L"12", 1, 1},  // Ctrl+V through the character path
        {L"12", 1, 1, 8, false, NumEditAction::PassOn, L"12", 1, 1},
    };
    for (const Case& c : cases) {
        const auto r = kx::ApplyNumEditChar(c.text, c.selStart, c.selEnd, c.ch, c.comma);
        EXPECT_EQ(r.action, c.action) << c.text << " " << static_cast<int>(c.ch);
        EXPECT_EQ(r.text, c.result) << c.text << " " << static_cast<int>(c.ch);
        EXPECT_EQ(r.selStart, c.resultStart) << c.text << " " << static_cast<int>(c.ch);
        EXPECT_EQ(r.selEnd, c.resultEnd) << c.text << " " << static_cast<int>(c.ch);
    }
}

TEST(DialogControlRules, ProgressBands) {
    const auto solid = kx::ProgressBands(1, 21, 0, 2, 0x336699);
    ASSERT_EQ(solid.size(), 1u);
    EXPECT_EQ(solid[0].height, 20);
    // Step 16, band 2 over 20 rows: ten bands from the bar colour less 5 x 16, lighter each band.
    const auto bands = kx::ProgressBands(1, 21, 16, 2, 0x806040);
    ASSERT_EQ(bands.size(), 10u);
    EXPECT_EQ(bands[0].colour, 0x402010u);  // red 64, green 96, blue 128 less 80, then plus 16
    EXPECT_EQ(bands[9].colour, 0xD0B0A0u);
    EXPECT_EQ(bands[9].top, 19);
    EXPECT_EQ(kx::ProgressBands(0, 5, 8, 0, 0).size(), 5u);  // a band of 0 counts as 1: no endless loop
    EXPECT_EQ(kx::ProgressFillEnd(50, 0, 100, 200), 100);
    EXPECT_EQ(kx::ProgressFillEnd(50, 7, 7, 200), 0);
    EXPECT_EQ(kx::ProgressFillEnd(3000000000LL, 0, 4000000000LL, 2000), 1500);
}

}  // namespace
