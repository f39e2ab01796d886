#pragma once
// Rules of the view's frames: which display window a pending full redraw handles this frame, the
// frame-rate line, the still-mouse rule that holds the rebuild back during a drag, and the redraw
// progress values a window's redraw request resets by tab kind. Pure.
#include <array>
#include <cstdint>
#include <string>

#include "uikit/Graphics.h"

namespace kx {

inline constexpr int kNoPendingWindow = -2;
// flags: the four per-window redraw flags; redrawAll the redraw-all flag. Takes the first flagged
// window (cleared) and returns it; all four flagged: all cleared and -1 (every window at once).
// The redraw-all flag stays set while two or three were flagged, so the next frame takes the next.
// Nothing flagged: kNoPendingWindow and the flag cleared.
int TakePendingWindowRedraw(std::array<int, 4>& flags, int& redrawAll);

// "FrameRate=<bar> (<period>)\r\n": 32 squares, 32 x period / 200 of them filled.
std::wstring FrameRateBarText(int period);

// While the button is held the rebuild waits until the pointer has rested for three frames.
class CMouseStillRule {
public:
    // True when this frame may rebuild.
    bool Step(bool buttonHeld, PointI pointer);

private:
    PointI m_last{-1, -1};
    int m_still = 0;
};

// Which of a tab's three redraw progress values (1, 2, 3) a redraw request of its window resets.
std::array<bool, 3> RedrawProgressResets(int tabKind);

// The debug overlay: a line of an entry or slot table ("No%d, Slave%d, IF%d, ST=%d, DCF%d, Key=%s"
// with the key's file-name part) and of the tab table (the 64-bit values by their low 32 bits).
std::wstring DebugEntryLine(int number, int slave, int interfaceKind, int status, int dcf,
                            const std::wstring& key);
std::wstring DebugTabLine(int window, int tab, int64_t waveScroll, int64_t lineScroll, int64_t cursorA,
                          int64_t cursorB, int64_t third);
// The icon-sheet cells of a slot by its status and of a tab by its member's slot (-1 none).
PointI DebugSlotIconCell(int status);
PointI DebugTabIconCell(int slot);

}  // namespace kx
