// A frame's view of a logger's display ring: the two display levels of a temporary-file controller
// (level 0 holds records, each as many pixels wide as its slot says; level 1 one minimum/maximum
// pair per pixel column). The current half is the level the display time base feeds: level 1 while
// several records make one point, level 0 while a record spans pixels.
//
// The acquisition thread writes the levels and publishes how many slots it stored; the drawer
// reads without waiting and only moves its own read position. The display lock is held while the
// view is open, so the controller cannot delete the chain under it.
#pragma once

#include <cstdint>
#include <mutex>
#include <shared_mutex>

class CTmpFileCtrlEx;
class CTmpFileEx;

namespace kx {

// A read position a reader keeps itself (the X-Y drawer per window) instead of the level's own.
struct stRingPosition {
    const CTmpFileEx* level = nullptr;
    uint32_t serial = 0;
    int64_t read = 0;
};

class CDisplayRing {
public:
    CDisplayRing() = default;
    CDisplayRing(CDisplayRing&&) = default;
    CDisplayRing& operator=(CDisplayRing&&) = default;

    // Opens the controller's ring; false without a display chain. half -1: the half the display time
    // base feeds, 0 or 1 that level. position: a read position of the caller's own (else the
    // level's, which the Y-T drawer moves).
    bool Open(CTmpFileCtrlEx* controller, int half = -1, stRingPosition* position = nullptr);
    void Close();
    bool IsOpen() const { return m_level != nullptr; }

    // The half in use: 0 records, 1 minimum/maximum pairs.
    int Half() const { return m_half; }
    bool IsMinMax() const { return m_minMax; }
    int Size() const { return m_size; }
    int Stride() const { return m_stride; }
    // Points between the read position and the write position (at most the part of the ring the
    // writer cannot reach while a frame draws).
    int Pending() const { return m_pending; }
    // Ring indexes of the read and write positions.
    int ReadIndex() const;
    int WriteIndex() const;
    // Point i of the pending ones (0 the oldest; -1 the one before the oldest).
    int Slot(int i) const;
    int32_t Advance(int i) const;
    const int32_t* First(int i) const;
    // Second values: the maxima of a minimum/maximum ring, else the first values.
    const int32_t* Second(int i) const;
    // The same by ring slot (Slot(i) of an open ring), for a pass over consecutive points that steps
    // the slot with NextSlot instead of dividing for each point.
    int NextSlot(int slot) const { return slot + 1 < m_size ? slot + 1 : 0; }
    int32_t AdvanceAtSlot(int slot) const;
    const int32_t* FirstAtSlot(int slot) const;
    const int32_t* SecondAtSlot(int slot) const;
    // Whether point -1 (the one before the oldest pending) still holds data of this ring.
    bool HasPointBefore() const;
    // The newest points counted back from the write position, read or not (j = 0 the newest): how
    // many of them the ring still holds, and point j of them as a pending index (negative for points
    // already read).
    int NewestCount() const;
    int FromNewest(int j) const { return m_pending - 1 - j; }
    // Moves the read position on by n pending points.
    void Consume(int n);
    // Points the writer overwrote before they were drawn (since the ring was opened).
    int64_t LostPoints() const { return m_lost; }
    // The read position counted from the start of the ring (points consumed so far).
    int64_t ReadCount() const { return m_read; }
    CTmpFileEx* Level() const { return m_level; }

    // The ring holds this many points the writer cannot overwrite while a frame draws them.
    static int ReadableSize(int size) { return size - size / 4; }

private:
    void StoreRead();

    std::shared_lock<std::shared_mutex> m_hold;
    CTmpFileEx* m_level = nullptr;
    int m_half = 0;
    bool m_minMax = false;
    int m_size = 0;
    int m_stride = 0;
    int64_t m_read = 0;
    int64_t m_stored = 0;
    int m_pending = 0;
    int64_t m_lost = 0;
    uint32_t m_serial = 0;
    stRingPosition* m_position = nullptr;
};

}  // namespace kx
