#include "core/hub/SettingsLock.h"

namespace kx {

void SettingsLock::LockWrite() {
    if (IsWriterThread()) {
        ++m_depth;
        return;
    }
    m_mutex.lock();
    m_writer.store(std::this_thread::get_id(), std::memory_order_release);
    m_depth = 1;
}

void SettingsLock::UnlockWrite() {
    if (--m_depth > 0) return;
    if (m_onRelease) m_onRelease();
    m_writer.store(std::thread::id(), std::memory_order_release);
    m_mutex.unlock();
}

bool SettingsLock::LockRead() {
    if (IsWriterThread()) return false;
    m_mutex.lock_shared();
    return true;
}

bool SettingsLock::TryLockRead(bool& heldHere) {
    heldHere = IsWriterThread();
    return !heldHere && m_mutex.try_lock_shared();
}

void SettingsLock::UnlockRead() {
    m_mutex.unlock_shared();
}

}  // namespace kx
