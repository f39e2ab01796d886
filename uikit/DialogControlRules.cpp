/*
 * Computes what small dialog controls should do from plain values alone, so that the caller
 * carries out the effect on the real control. The functions share no state and may be called in
 * any order.
 */
#include "uikit/DialogControlRules.h"

#include <algorithm>

namespace kx {

NumEditResult ApplyNumEditChar(const std::wstring& text, int selStart, int selEnd, wchar_t character,
                               bool commaMark) {
    NumEditResult r;
    r.text = text;
    r.selStart = selStart;
    r.selEnd = selEnd;
    if (character == L'-' || character == L'+') {
        const wchar_t other = character == L'-' ? L'+' : L'-';
        r.action = NumEditAction::Replace;
        if (text.find(character) == std::wstring::npos) {
            std::wstring t = text;
            // A sign stands at the front, so erasing the first character swaps it: "+" on "-12"
            // gives "+12" with the selection unchanged, while "-" on "12" gives "-12" and moves
            // the selection by one.
            if (t.find(other) != std::wstring::npos) t.erase(0, 1);
            t.insert(t.begin(), character);
            if (t.size() > text.size()) {
                ++r.selStart;
                ++r.selEnd;
            }
            r.text = t;
        }
        // A caret at the very start would put the next digit before the sign, so it goes to the
        // end.
        if (r.selStart == 0 && r.selEnd == 0 && !r.text.empty())
            r.selStart = r.selEnd = static_cast<int>(r.text.size());
        return r;
    }
    if (character >= L'0' && character <= L'9') return r;
    const wchar_t mark = commaMark ? L',' : L'.';
    if (character == mark) {
        if (text.find(mark) == std::wstring::npos) return r;
        r.action = NumEditAction::Refuse;
        return r;
    }
    if (character == 8) return r;
    r.action = NumEditAction::Refuse;
    return r;
}

std::vector<ProgressBand> ProgressBands(int32_t top, int32_t bottom, int step, int band, uint32_t colour) {
    std::vector<ProgressBand> bands;
    if (bottom <= top) return bands;
    if (step == 0) {
        bands.push_back({top, bottom - top, colour});
        return bands;
    }
    band = std::max(band, 1);
    // Starts darker by half the bands, so the middle band gets about the given colour: height 20,
    // band 2 and step 4 turn a channel of 100 into 84 up to 120.
    const int c = ((bottom - top) / 2 / band) * step;
    int r = std::max(static_cast<int>(colour & 0xFF) - c, 0);
    int g = std::max(static_cast<int>((colour >> 8) & 0xFF) - c, 0);
    int b = std::max(static_cast<int>((colour >> 16) & 0xFF) - c, 0);
    for (int32_t y = top; y < bottom; y += band) {
        r = std::min(r + step, 255);
        g = std::min(g + step, 255);
        b = std::min(b + step, 255);
        bands.push_back(
            {y,
             band,
             static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16)});
    }
    return bands;
}

int32_t ProgressFillEnd(int64_t position, int64_t lower, int64_t upper, int32_t innerWidth) {
    if (upper == lower) return 0;
    // Multiplying first keeps the fraction: 30 of 0 to 200 over 100 pixels gives 15.
    const int64_t end = (position - lower) * innerWidth / (upper - lower);
    return static_cast<int32_t>(std::clamp<int64_t>(end, INT32_MIN, INT32_MAX));
}

}  // namespace kx
