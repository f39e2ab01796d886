#include "app/view/ViewFrameRules.h"

#include <algorithm>

namespace kx {

int TakePendingWindowRedraw(std::array<int, 4>& flags, int& redrawAll) {
    int first = kNoPendingWindow;
    int count = 0;
    for (int i = 0; i < 4; ++i) {
        if (flags[i] != 1) continue;
        ++count;
        if (first == kNoPendingWindow) first = i;
    }
    if (count == 4) {
        flags.fill(0);
        redrawAll = 0;
        return -1;
    }
    if (first != kNoPendingWindow) flags[first] = 0;
    if (count <= 1) redrawAll = 0;
    return first;
}

std::wstring FrameRateBarText(int period) {
    const int filled = std::clamp(32 * period / 200, 0, 32);
    std::wstring bar(static_cast<std::size_t>(filled), L'\u25A0');
    bar.append(static_cast<std::size_t>(32 - filled), L'\u25A1');
    return L"FrameRate=" + bar + L" (" + std::to_wstring(period) + L")\r\n";
}

bool CMouseStillRule::Step(bool buttonHeld, PointI pointer) {
    if (!buttonHeld) return true;
    if (pointer == m_last) {
        if (++m_still < 3) return false;
        m_still = 0;
        return true;
    }
    m_still = 0;
    m_last = pointer;
    return false;
}

std::array<bool, 3> RedrawProgressResets(int tabKind) {
    switch (tabKind) {
        case 4:
            return {true, false, true};
        case 5:
        case 6:
            return {false, false, false};
        case 7:
        case 8:
            return {true, true, true};
        case 9:
        case 10:
            return {true, true, false};
        default:
            return {false, false, true};  // 0 to 3 and above 10
    }
}

}  // namespace kx
