#include "connections/CommandQueue.h"

namespace kx {

namespace {
int Next(int index) {
    return index + 1 >= CCommandQueue::kCapacity ? 0 : index + 1;
}
bool OwnerMatches(const stQueuedCommand& entry, uintptr_t owner1, uintptr_t owner2) {
    const bool callerNone = owner1 == 0 && owner2 == 0;
    const bool entryNone = entry.owner[0] == 0 && entry.owner[1] == 0;
    return callerNone || entryNone || (entry.owner[0] == owner1 && entry.owner[1] == owner2);
}
}  // namespace

CCommandQueue::CCommandQueue() : m_entries(kCapacity) {}

void CCommandQueue::ClearEntry(stQueuedCommand& entry, bool keepRecords) {
    entry.owner[0] = entry.owner[1] = 0;
    entry.kind = 0;
    entry.id = 0;
    entry.sendFlag = 0;
    entry.notify = nullptr;
    // Whatever an entry still holds is the queue's own: records handed to a receiver were taken out
    // before (TakeNext), so the keep flag never has to leave anything behind.
    (void)keepRecords;
    entry.in.reset();
    entry.out.reset();
}

bool CCommandQueue::Queue(int id, IMessagePort* notify, std::unique_ptr<stFunctionParam> in,
                          std::unique_ptr<stFunctionParam> out, int mode, uintptr_t owner1,
                          uintptr_t owner2) {
    std::unique_lock<std::mutex> hold(m_lock);
    if (mode == 1 && m_count > 0) {
        // The entry at the read index is the one the free-run thread takes next: left alone.
        for (int i = Next(m_read); i != m_write; i = Next(i)) {
            stQueuedCommand& e = m_entries[static_cast<size_t>(i)];
            if (e.kind != 0 && e.id == id && OwnerMatches(e, owner1, owner2)) ClearEntry(e, false);
        }
    }
    if (m_count >= kCapacity) {
        hold.unlock();
        return false;  // in and out are freed here
    }
    stQueuedCommand& e = m_entries[static_cast<size_t>(m_write)];
    ClearEntry(e, false);
    e.kind = out ? 2 : 1;
    e.owner[0] = owner1;
    e.owner[1] = owner2;
    e.sendFlag = 0;
    e.id = id;
    e.notify = notify;
    e.in = std::move(in);
    e.out = std::move(out);
    ++m_count;
    m_write = Next(m_write);
    return true;
}

bool CCommandQueue::QueueJob(std::function<void()> job) {
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_count >= kCapacity) return false;
    stQueuedCommand& e = m_entries[static_cast<size_t>(m_write)];
    ClearEntry(e, false);
    e.kind = 3;
    e.id = 355;
    e.job = std::move(job);
    ++m_count;
    m_write = Next(m_write);
    return true;
}

void CCommandQueue::Clear(int index, bool keepRecords) {
    std::lock_guard<std::mutex> hold(m_lock);
    if (index == -1) {
        m_count = m_read = m_write = 0;
        m_drainAll = false;
        for (stQueuedCommand& e : m_entries) ClearEntry(e, keepRecords);
        return;
    }
    if (index < 0 || index >= kCapacity) return;
    stQueuedCommand& e = m_entries[static_cast<size_t>(index)];
    if (e.kind != 0) ClearEntry(e, keepRecords);
}

bool CCommandQueue::TakeNext(stQueuedCommand& entry) {
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_count <= 0) return false;
    stQueuedCommand& e = m_entries[static_cast<size_t>(m_read)];
    entry.owner[0] = e.owner[0];
    entry.owner[1] = e.owner[1];
    entry.kind = e.kind;
    entry.id = e.id;
    entry.sendFlag = e.sendFlag;
    entry.notify = e.notify;
    entry.in = std::move(e.in);
    entry.out = std::move(e.out);
    entry.job = e.kind == 3 ? std::move(e.job) : std::function<void()>();
    ClearEntry(e, false);
    --m_count;
    m_read = Next(m_read);
    return true;
}

uint32_t CCommandQueue::Hold(std::unique_ptr<stFunctionParam> record) {
    if (!record) return 0;
    std::lock_guard<std::mutex> hold(m_lock);
    if (++m_lastHeld == 0) m_lastHeld = 1;
    m_held.emplace_back(m_lastHeld, std::move(record));
    return m_lastHeld;
}

std::unique_ptr<stFunctionParam> CCommandQueue::Claim(uint32_t number) {
    std::lock_guard<std::mutex> hold(m_lock);
    for (auto it = m_held.begin(); it != m_held.end(); ++it) {
        if (number == 0 || it->first != number) continue;
        std::unique_ptr<stFunctionParam> claimed = std::move(it->second);
        m_held.erase(it);
        return claimed;
    }
    return nullptr;
}

void CCommandQueue::DropHeld() {
    std::vector<std::pair<uint32_t, std::unique_ptr<stFunctionParam>>> dropped;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        dropped.swap(m_held);
    }
}

int CCommandQueue::HeldCount() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return static_cast<int>(m_held.size());
}

int CCommandQueue::Count() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_count;
}
int CCommandQueue::ReadIndex() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_read;
}
int CCommandQueue::WriteIndex() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_write;
}
bool CCommandQueue::IsDrainAll() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_drainAll;
}
void CCommandQueue::SetDrainAll(bool value) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_drainAll = value;
}

}  // namespace kx
