/*
 * Runs a fixed set of countdown slots that are only polled: there is no thread or callback.
 * Starting a slot stores the current tick and a duration, and Remaining compares their sum with
 * the tick at the time of the call, marking the slot expired once it has passed. The search for a
 * free slot skips expired ones, so Reset is what makes them available again.
 */
#include "core/util/TimerEx.h"

#include "core/util/Clock.h"

CTimerEx::CTimerEx(int count, TickSource ticks) : m_count(count > 0 ? count : 0), m_ticks(std::move(ticks)) {
    m_slots.resize(static_cast<std::size_t>(m_count));
    Reset(-1);
}

CTimerEx::~CTimerEx() {
    m_count = -1;
}

uint32_t CTimerEx::Now() const {
    return m_ticks ? m_ticks() : kx::SystemTickMs();
}

CTimerEx::Slot* CTimerEx::GetSlot(int index) {
    if (index < 0 || index >= m_count) return nullptr;
    return &m_slots[static_cast<std::size_t>(index)];
}

int CTimerEx::Reset(int index) {
    if (index == -1) {
        for (auto& s : m_slots) s = Slot{};
    } else if (Slot* s = GetSlot(index)) {
        *s = Slot{};
    }
    return 1;
}

int CTimerEx::Start() {
    for (int i = 0; i < m_count; ++i) {
        Slot& s = m_slots[static_cast<std::size_t>(i)];
        if (s.state == 0) {
            s.state = 1;
            s.start = Now();
            s.duration = 1;
            return i;
        }
    }
    return -1;
}

int CTimerEx::Start(int index, int milliseconds) {
    if (index == -1) {
        // This claims the slot with duration 1; the code below then overwrites start and duration.
        index = Start();
        if (index < 0) return -1;
    }
    Slot* s = GetSlot(index);
    if (s == nullptr) return -1;
    s->state = 1;
    s->start = Now();
    s->duration = milliseconds;
    return index;
}

int CTimerEx::Remaining(int index) {
    Slot* s = GetSlot(index);
    if (s == nullptr || s->state != 1) return 0;
    // Signed 32-bit difference: right across a wrap of the tick counter.
    const int32_t r = static_cast<int32_t>(s->start + static_cast<uint32_t>(s->duration) - Now());
    // At exactly zero the slot still counts as running; it expires on a poll at least one tick
    // later.
    if (r >= 0) return r;
    s->state = 2;
    return 0;
}
