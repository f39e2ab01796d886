/*
 * Answers small per-frame questions for the view from plain arguments and builds its debug texts.
 * The pending-redraw choice works on flags owned by the caller, and the still-pointer rule carries
 * its own state from frame to frame. The other functions turn their arguments straight into a
 * value.
 */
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
    // With windows 1 and 3 flagged, this call returns 1 and leaves redrawAll as it was; the next
    // call returns 3, counts one flag and clears it.
    if (count <= 1) redrawAll = 0;
    return first;
}

std::wstring FrameRateBarText(int period) {
    // A period of 50 fills 8 squares. Above 200 all 32 are filled, while the number itself is
    // printed unclamped.
    const int filled = std::clamp(32 * period / 200, 0, 32);
    std::wstring bar(static_cast<std::size_t>(filled), L'\u25A0');
    bar.append(static_cast<std::size_t>(32 - filled), L'\u25A1');
    return L"FrameRate=" + bar + L" (" + std::to_wstring(period) + L")\r\n";
}

bool CMouseStillRule::Step(bool buttonHeld, PointI pointer) {
    // A free button leaves the position and the count untouched, so both carry over into the next
    // press.
    if (!buttonHeld) return true;
    if (pointer == m_last) {
        if (++m_still < 3) return false;
        // Counting starts again, so a pointer that keeps resting lets only every third frame
        // rebuild.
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

std::wstring DebugEntryLine(int number, int slave, int interfaceKind, int status, int dcf,
                            const std::wstring& key) {
    const size_t cut = key.find_last_of(L"\\/");
    const std::wstring name = cut == std::wstring::npos ? key : key.substr(cut + 1);
    return L"No" + std::to_wstring(number) + L", Slave" + std::to_wstring(slave) + L", IF" +
           std::to_wstring(interfaceKind) + L", ST=" + std::to_wstring(status) + L", DCF" +
           std::to_wstring(dcf) + L", Key=" + name;
}

std::wstring DebugTabLine(int window, int tab, int64_t waveScroll, int64_t lineScroll, int64_t cursorA,
                          int64_t cursorB, int64_t third) {
    auto low = [](int64_t v) {
        // The low half is read as signed: 0xFFFFFFFF prints as -1.
        return std::to_wstring(static_cast<int32_t>(static_cast<uint32_t>(v & 0xFFFFFFFF)));
    };
    return L"(W=" + std::to_wstring(window) + L",T=" + std::to_wstring(tab) + L"), WL=" + low(waveScroll) +
           L", TL=" + low(lineScroll) + L", CA=" + low(cursorA) + L", CB=" + low(cursorB) + L", CV=" +
           low(third);
}

PointI DebugSlotIconCell(int status) {
    return status == 0 ? PointI{240, 32} : PointI{224, (status + 2) * 16};
}

PointI DebugTabIconCell(int slot) {
    if (slot < 0) return {240, 32};
    // Rows repeat every eight slots: slot 9 gives (1 + 3) * 16 = 64.
    return {224, (slot % 8 + 3) * 16};
}

}  // namespace kx
