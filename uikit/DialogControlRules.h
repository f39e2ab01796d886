#pragma once
// The rules of the small dialog controls that need no window: what the numeric edit box does with a
// typed character, and how the progress bar with a text splits its fill into gradient bands.
#include <cstdint>
#include <string>
#include <vector>

namespace kx {

enum class NumEditAction {
    PassOn,   // the edit control handles the character itself
    Replace,  // the control's text and selection become the result's
    Refuse,   // dropped with a beep
};

struct NumEditResult {
    NumEditAction action = NumEditAction::PassOn;
    std::wstring text;
    int selStart = 0;
    int selEnd = 0;
};

// A character typed into a numeric edit box holding `text` with the selection (selStart, selEnd).
// commaMark: the program's decimal mark is ",".
NumEditResult ApplyNumEditChar(const std::wstring& text, int selStart, int selEnd, wchar_t character,
                               bool commaMark);

struct ProgressBand {
    int32_t top;
    int32_t height;
    uint32_t colour;
};

// The bands of a gradient fill from top to bottom around the bar colour (step 0: one solid band).
// A band height below 1 counts as 1.
std::vector<ProgressBand> ProgressBands(int32_t top, int32_t bottom, int step, int band, uint32_t colour);

// Right end of the fill for a position in [lower, upper] over the inner width; 0 for an empty range.
int32_t ProgressFillEnd(int64_t position, int64_t lower, int64_t upper, int32_t innerWidth);

}  // namespace kx
