#pragma once
// The view's unit requests (WM_APP+0x4D) handed back to the view one at a time by a thread of
// their own, as WM_APP+0x30 with the request's words, never while the conversion dialog is open.
// The ring holds 50; a full ring drops its oldest request. The thread starts with the first
// request and ends with Stop (the shutdown).
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace kx {

class IViewSystem;

class CViewRequestThread {
public:
    // held: whether a request must wait (any thread); dropped: a request went for a full ring.
    CViewRequestThread(IViewSystem& system, std::function<bool()> held, std::function<void()> dropped);
    ~CViewRequestThread();
    CViewRequestThread(const CViewRequestThread&) = delete;
    CViewRequestThread& operator=(const CViewRequestThread&) = delete;

    // The view's thread: a request into the ring (the thread made when there is none).
    void Queue(uintptr_t wParam, intptr_t lParam);
    // The thread ends within one of its passes; later requests start a new one.
    void Stop();
    // The requests not yet taken by the thread.
    int PendingCount() const;

private:
    void Run();

    IViewSystem& m_system;
    std::function<bool()> m_held;
    std::function<void()> m_dropped;
    std::unique_ptr<std::thread> m_thread;
    std::atomic<int> m_state{0};  // 1 running, 2 asked to stop, 3 ended
    mutable std::mutex m_lock;
    int m_read = 0;
    int m_write = 0;
    int m_count = 0;
    std::array<std::pair<uintptr_t, intptr_t>, 50> m_ring{};
};

}  // namespace kx
