// The cursor table of the main view: slot -> system cursor or program cursor resource.
#include "core/hub/DataEx.h"

namespace {

// One row of the table below, which is indexed by position: inserting a row in the middle
// renumbers every later slot. A missing row at the end would be zero-filled and turn into kind 0,
// the system arrow, while a surplus row does not compile.
struct CursorSource {
    int kind;
    int resourceId;
};

// Slot -> (kind, resource id); kind 0 system arrow, 1 system wait, 2 program resource, -1 none.
// clang-format off
constexpr CursorSource kCursorTable[kx::kCursorSlotCount] = {
    {-1, 0},  // 0
    {0, 0},  // 1
    {0, 0},  // 2
    {1, 0},  // 3
    {2, 119},  // 4
    {2, 120},  // 5
    {2, 107},  // 6
    {2, 119},  // 7
    {2, 107},  // 8
    {2, 107},  // 9
    {2, 107},  // 10
    {2, 106},  // 11
    {2, 107},  // 12
    {2, 130},  // 13
    {2, 133},  // 14
    {2, 132},  // 15
    {2, 182},  // 16
    {2, 103},  // 17
    {2, 121},  // 18
    {2, 122},  // 19
    {2, 117},  // 20
    {2, 113},  // 21
    {2, 115},  // 22
    {2, 106},  // 23
    {2, 105},  // 24
    {2, 135},  // 25
    {2, 109},  // 26
    {2, 111},  // 27
    {2, 119},  // 28
    {2, 105},  // 29
    {2, 135},  // 30
    {2, 107},  // 31
    {2, 105},  // 32
    {2, 135},  // 33
    {2, 105},  // 34
    {2, 105},  // 35
    {2, 135},  // 36
    {2, 135},  // 37
    {2, 106},  // 38
    {2, 106},  // 39
    {2, 134},  // 40
    {2, 134},  // 41
    {2, 124},  // 42
    {2, 126},  // 43
    {2, 128},  // 44
    {2, 134},  // 45
    {2, 134},  // 46
    {2, 120},  // 47
    {2, 134},  // 48
    {2, 134},  // 49
    {2, 134},  // 50
    {2, 134},  // 51
    {2, 134},  // 52
    {2, 134},  // 53
    {2, 134},  // 54
    {2, 107},  // 55
    {2, 134},  // 56
    {2, 137},  // 57
    {2, 137},  // 58
    {2, 136},  // 59
    {2, 177},  // 60
    {2, 178},  // 61
    {2, 179},  // 62
};
// clang-format on

}  // namespace

void CDataEx::InitCursors() {
    for (int slot = 0; slot < kx::kCursorSlotCount; ++slot) {
        const CursorSource src = kCursorTable[slot];
        // Slot 0 has kind -1 and gets nullptr without asking the platform; slot 4 asks for kind 2
        // with resource 119. A platform without cursors, such as the default one, leaves every
        // slot null.
        m_hCursor[static_cast<std::size_t>(slot)] =
            src.kind < 0 ? nullptr : m_platform->LoadCursorHandle(src.kind, src.resourceId);
    }
    // Runs after the loop, when the handles are already in place.
    SetPointerMode(1);
}

// A null result can mean a slot outside 0 to 62, slot 0, a cursor the platform did not supply, or
// a call before InitCursors. Callers have to accept nullptr for each of these.
void* CDataEx::GetCursor(int slot) const {
    if (slot < 0 || slot >= kx::kCursorSlotCount) return nullptr;
    return m_hCursor[static_cast<std::size_t>(slot)];
}
