#pragma once
// The lock of the hub's settings record (the application settings and their 100 saved entries),
// shared by the UI thread, which loads, saves and edits the record, and the worker threads that
// read it.
//
// - Writers hold it exclusively: the UI thread's loads, saves and edits, and a worker's write-back
//   of what a restore found. The thread that holds it may take it again (the save steps call each
//   other) and reads without waiting.
// - The master table's worker holds it shared only to copy the entries it walks, holding no other
//   lock, and never across a connection attempt or a message to a window.
// - Threads of a connection window never wait for it: they read the copies of the values they need
//   (kx::stWorkerSettings), taken whenever the lock is free and refreshed when a writer lets go.
//
// Lock order: this lock, then the master table's slot and request locks, the language texts' lock,
// the log's lock and the hub's copy locks; never the other way round. The UI thread may wait for
// other threads while it holds the lock (closing a slot stops its threads), which is why no thread
// of a connection window may wait for it.
#include <atomic>
#include <functional>
#include <shared_mutex>
#include <thread>

namespace kx {

class SettingsLock {
public:
    SettingsLock() = default;
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

    // Runs at the outermost release of the exclusive lock, while it is still held.
    void SetReleaseHook(std::function<void()> hook) { m_onRelease = std::move(hook); }

    void LockWrite();
    void UnlockWrite();
    // false when the calling thread holds the lock for writing already: it reads without locking.
    bool LockRead();
    // Shared lock without waiting; false when a writer holds it. heldHere: the calling thread
    // is that writer and may read.
    bool TryLockRead(bool& heldHere);
    void UnlockRead();
    bool IsWriterThread() const {
        return m_writer.load(std::memory_order_acquire) == std::this_thread::get_id();
    }

private:
    std::shared_mutex m_mutex;
    std::atomic<std::thread::id> m_writer{};
    int m_depth = 0;  // nesting of the writer; touched by the writer only
    std::function<void()> m_onRelease;
};

// Exclusive hold of the settings record for a scope.
class SettingsWriteScope {
public:
    explicit SettingsWriteScope(SettingsLock& lock) : m_lock(lock) { m_lock.LockWrite(); }
    ~SettingsWriteScope() { m_lock.UnlockWrite(); }
    SettingsWriteScope(const SettingsWriteScope&) = delete;
    SettingsWriteScope& operator=(const SettingsWriteScope&) = delete;

private:
    SettingsLock& m_lock;
};

// Shared hold of the settings record for a scope (nothing to take on the writer's own thread).
class SettingsReadScope {
public:
    explicit SettingsReadScope(SettingsLock& lock) : m_lock(lock), m_locked(lock.LockRead()) {}
    ~SettingsReadScope() {
        if (m_locked) m_lock.UnlockRead();
    }
    SettingsReadScope(const SettingsReadScope&) = delete;
    SettingsReadScope& operator=(const SettingsReadScope&) = delete;

private:
    SettingsLock& m_lock;
    bool m_locked;
};

}  // namespace kx
