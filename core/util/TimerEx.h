#pragma once
// Interval timers polled with the millisecond tick, and two small utilities.
#include <cstdint>
#include <functional>
#include <vector>

class CTimerEx {
public:
    using TickSource = std::function<uint32_t()>;
    struct Slot {
        int32_t state = 0;  // 0 free, 1 running, 2 expired
        uint32_t start = 0;
        int32_t duration = 0;  // ms; the owner writes it after Start
    };

    // Without a tick source the system's millisecond tick is used (GetTickCount on Windows).
    explicit CTimerEx(int count, TickSource ticks = nullptr);
    virtual ~CTimerEx();

    int Reset(int index);  // -1: all slots
    int Start();           // first free slot, now running with duration 1; -1 when none
    // Runs slot index (-1: the first free one) from now for the given milliseconds; the slot, or -1.
    int Start(int index, int milliseconds);
    int Remaining(int index);
    int GetCount() const { return m_count; }
    Slot* GetSlot(int index);
    // The tick the slots are measured with.
    uint32_t Now() const;

private:
    int m_count = 0;
    std::vector<Slot> m_slots;
    TickSource m_ticks;
};

// Text splitting helper object; the value-list builders work with it.
class CStringOperation {
public:
    virtual ~CStringOperation() = default;
};

// True on Windows 6.0 or later (always true off Windows).
bool IsVistaOrLater();
