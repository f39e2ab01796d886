/*
 * Pure helpers that turn their arguments straight into a padded caption, a ratio text, a pixel
 * offset or a scroll step, with no shared state or call order.
 */
#include "app/view/ViewInfoRules.h"

#include <cmath>

namespace kx {

// Width is matched exactly: width / 8 plus the added spaces makes 4 for which 0, otherwise 8, and
// an unlisted width such as 20 gets no padding.
std::wstring PadCaption(int which, const std::wstring& text, int width) {
    auto spaces = [](int n) { return std::wstring(static_cast<size_t>(n), L' '); };
    if (which == 0) {
        switch (width) {
            case 8:
                return spaces(1) + text + spaces(2);
            case 16:
                return spaces(1) + text + spaces(1);
            case 24:
                return spaces(1) + text;
            default:
                return text;
        }
    }
    switch (width) {
        case 8:
            return spaces(3) + text + spaces(4);
        case 16:
            return spaces(3) + text + spaces(3);
        case 24:
            return spaces(2) + text + spaces(3);
        case 32:
            return spaces(2) + text + spaces(2);
        case 40:
            return spaces(1) + text + spaces(2);
        case 48:
            return spaces(1) + text + spaces(1);
        case 56:
            return spaces(1) + text;
        default:
            return text;
    }
}

// Trailing spaces keep the four ratio texts at nine characters.
std::wstring ThinningSuffix(int mode) {
    switch (mode) {
        case 0:
            return L"(1/1)    ";
        case 1:
            return L"(1/10)   ";
        case 2:
            return L"(1/100)  ";
        case 3:
            return L"(1/10000)";
        default:
            return L"";
    }
}

int FirstLabelOffset(long long offset) {
    if (offset < 0) offset = 0;
    // The result is 1 to 160, never 0: offset 170 gives 150, offset 160 gives 160.
    return static_cast<int>((offset / 160 + 1) * 160 - offset);
}

double GlideStep(double distance) {
    const double step = distance / 10.0;
    // Distance 0 still returns 0.1, so the caller must detect arrival itself.
    if (std::fabs(step) < 0.1) return distance < 0 ? -0.1 : 0.1;
    return step;
}

}  // namespace kx
