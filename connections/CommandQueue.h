// The ring queue of a connection window: commands (and jobs) that any thread queues and only the
// window's free-run thread runs. One lock guards the count and both indices, so queueing from
// several threads while the free-run thread takes entries loses nothing; a full queue refuses.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "core/records/FunctionParam.h"

namespace kx {

class IMessagePort;

struct stQueuedCommand {
    uintptr_t owner[2] = {0, 0};  // who queued it; both 0 = no owner
    int kind = 0;                 // 0 empty, 1 command, 2 command with a result message, 3 job
    int id = 0;                   // dispatcher id; 355 for jobs
    int sendFlag = 0;             // 0: the result is posted
    IMessagePort* notify = nullptr;
    std::unique_ptr<stFunctionParam> in;
    std::unique_ptr<stFunctionParam> out;
    std::function<void()> job;
};

class CCommandQueue {
public:
    static constexpr int kCapacity = 10000;

    CCommandQueue();
    CCommandQueue(const CCommandQueue&) = delete;
    CCommandQueue& operator=(const CCommandQueue&) = delete;

    // Mode 1 first clears every pending entry (the next one to run excepted) with the same id whose
    // owner matches. False when the queue is full: the records are freed.
    bool Queue(int id, IMessagePort* notify, std::unique_ptr<stFunctionParam> in,
               std::unique_ptr<stFunctionParam> out, int mode, uintptr_t owner1, uintptr_t owner2);
    // A job entry; false (nothing queued) when the queue is full.
    bool QueueJob(std::function<void()> job);
    // Index -1: everything; another index: that entry. Records still in the queue are freed (one
    // taken for its receiver has left the queue already).
    void Clear(int index, bool keepRecords);
    // Takes the entry at the read index (empty entries included) and advances; false when empty.
    bool TakeNext(stQueuedCommand& entry);
    // A result record on its way to the window in a message: the queue keeps it under a number
    // (never 0) until the window claims it or drops what it holds, whichever comes first, so a
    // window that closes before the message arrives frees it, and a late message frees nothing.
    uint32_t Hold(std::unique_ptr<stFunctionParam> record);
    // The held record (the caller owns it now); null when nothing is held under the number.
    std::unique_ptr<stFunctionParam> Claim(uint32_t number);
    void DropHeld();
    int HeldCount() const;

    int Count() const;
    int ReadIndex() const;
    int WriteIndex() const;
    bool IsDrainAll() const;
    void SetDrainAll(bool value);

private:
    static void ClearEntry(stQueuedCommand& entry, bool keepRecords);

    mutable std::mutex m_lock;
    std::vector<stQueuedCommand> m_entries;
    std::vector<std::pair<uint32_t, std::unique_ptr<stFunctionParam>>> m_held;
    uint32_t m_lastHeld = 0;
    int m_count = 0;
    int m_read = 0;
    int m_write = 0;
    bool m_drainAll = false;
};

}  // namespace kx
