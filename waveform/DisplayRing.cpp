/*
 * Gives a drawing frame its view of the unread points in a display level. Open copies the level's
 * size, stride and counts, and the accessors turn a pending index into a slot with those copies.
 * Read and stored positions are running counts since the ring's start and become slots only modulo
 * the size. Consume moves the read count on, and StoreRead writes it back to the caller's position
 * or to the level.
 */
#include "waveform/DisplayRing.h"

#include <algorithm>

#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/TmpFileEx.h"

namespace kx {

// Close first gives back the lock of an earlier Open. m_level is set only after the checks have
// passed, so a failed Open leaves the view closed and the local lock releases itself.
bool CDisplayRing::Open(CTmpFileCtrlEx* controller, int half, stRingPosition* position) {
    Close();
    if (!controller) return false;
    std::shared_lock<std::shared_mutex> hold = controller->LockDisplay();
    CTmpFileEx* level0 = controller->GetDisplayLevel(0);
    if (!level0 || !level0->IsActive()) return false;
    // Several records per point: the pairs of level 1; a record over several pixels: level 0.
    if (half < 0 || half > 1) half = level0->GetTimeBase().mode == 1 ? 1 : 0;
    CTmpFileEx* level = half == 1 ? controller->GetDisplayLevel(1) : level0;
    if (!level || !level->IsActive() || level->GetBlockSize() <= 0 || level->GetColumns() <= 0) return false;
    const std::vector<int32_t>& a = level->BufferA();
    // The accessors index these buffers without a bounds check, so the sizes have to cover all
    // slots here.
    if (a.size() < static_cast<size_t>(level->GetBlockSize()) * static_cast<size_t>(level->GetColumns()) ||
        level->SlotPoints().size() < static_cast<size_t>(level->GetBlockSize()))
        return false;
    m_hold = std::move(hold);
    m_level = level;
    m_half = half;
    m_minMax = level->IsPaired() && level->BufferB().size() >= a.size();
    m_size = level->GetBlockSize();
    m_stride = level->GetColumns();
    // The serial first: a reset between the two reads shows as a changed serial.
    m_serial = level->GetStoreSerial();
    m_stored = level->GetStoredCount();
    m_position = position;
    if (position) {
        // A new or restarted ring: everything stored since its start is new.
        if (position->level != level || position->serial != m_serial) *position = {level, m_serial, 0};
        m_read = position->read;
    } else {
        if (level->GetDrawnSerial() != m_serial) level->SetDrawnCount(0, m_serial);
        m_read = level->GetDrawnCount();
    }
    if (m_read > m_stored) m_read = m_stored;
    // With a size of 1000, 750 points are readable. At 5000 stored and 4000 read, 1000 are unread,
    // so 250 count as lost, the read position moves to 4250 and 750 stay pending.
    const int64_t readable = ReadableSize(m_size);
    if (m_stored - m_read > readable) {
        m_lost = m_stored - m_read - readable;
        m_read = m_stored - readable;
    }
    StoreRead();
    m_pending = static_cast<int>(m_stored - m_read);
    return true;
}

void CDisplayRing::Close() {
    if (m_hold.owns_lock()) m_hold.unlock();
    m_hold = {};
    m_level = nullptr;
    m_position = nullptr;
    m_pending = 0;
    m_lost = 0;
}

int CDisplayRing::ReadIndex() const {
    return m_size > 0 ? static_cast<int>(m_read % m_size) : 0;
}

int CDisplayRing::WriteIndex() const {
    return m_size > 0 ? static_cast<int>(m_stored % m_size) : 0;
}

// Works for points before the read position too: with a size of 1000 and 2300 read, point 5 is
// slot 305 and point -1 is slot 299.
int CDisplayRing::Slot(int i) const {
    const int64_t n = m_read + i;
    if (m_size <= 0 || n < 0) return 0;
    return static_cast<int>(n % m_size);
}

int32_t CDisplayRing::Advance(int i) const {
    if (!m_level) return 0;
    return AdvanceAtSlot(Slot(i));
}

const int32_t* CDisplayRing::First(int i) const {
    return FirstAtSlot(Slot(i));
}

const int32_t* CDisplayRing::Second(int i) const {
    return SecondAtSlot(Slot(i));
}

int32_t CDisplayRing::AdvanceAtSlot(int slot) const {
    return m_level->SlotPoints()[static_cast<size_t>(slot)];
}

const int32_t* CDisplayRing::FirstAtSlot(int slot) const {
    return m_level->BufferA().data() + static_cast<size_t>(slot) * static_cast<size_t>(m_stride);
}

const int32_t* CDisplayRing::SecondAtSlot(int slot) const {
    if (!m_minMax) return FirstAtSlot(slot);
    return m_level->BufferB().data() + static_cast<size_t>(slot) * static_cast<size_t>(m_stride);
}

// After points were lost the pending ones fill the readable part completely, so the point before
// them no longer qualifies.
bool CDisplayRing::HasPointBefore() const {
    return m_level && m_read >= 1 && m_stored - (m_read - 1) <= ReadableSize(m_size);
}

int CDisplayRing::NewestCount() const {
    if (!m_level) return 0;
    return static_cast<int>(std::min<int64_t>(m_stored, ReadableSize(m_size)));
}

void CDisplayRing::Consume(int n) {
    if (!m_level || n <= 0) return;
    n = std::min(n, m_pending);
    m_read += n;
    m_pending -= n;
    // A reset of the ring while the frame drew keeps the new ring's start.
    if (m_level->GetStoreSerial() == m_serial) StoreRead();
}

void CDisplayRing::StoreRead() {
    if (m_position)
        m_position->read = m_read;
    else
        m_level->SetDrawnCount(m_read, m_serial);
}

}  // namespace kx
