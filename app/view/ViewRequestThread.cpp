// The request thread of the view: the queued unit requests posted back one at a time.
#include "app/view/ViewRequestThread.h"

#include "app/view/ViewSystem.h"
#include "app/view/ViewTimers.h"
#include "platform/AppMessages.h"
#include "platform/WorkerThread.h"

namespace kx {

using view::SleepMs;

CViewRequestThread::CViewRequestThread(IViewSystem& system, std::function<bool()> held,
                                       std::function<void()> dropped)
    : m_system(system), m_held(std::move(held)), m_dropped(std::move(dropped)) {}

CViewRequestThread::~CViewRequestThread() {
    Stop();
}

void CViewRequestThread::Queue(uintptr_t wParam, intptr_t lParam) {
    // The first request, or the first one after Stop, starts the thread. The indices are reset
    // beforehand, so requests still in the ring when the previous thread ended are discarded, not
    // posted late.
    if (!m_thread) {
        std::lock_guard<std::mutex> hold(m_lock);
        m_read = m_write = m_count = 0;
        m_state = 0;
        m_thread = std::make_unique<std::thread>([this] { Run(); });
    }
    bool dropped = false;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // m_read equals m_write both in an empty and in a full ring, so m_count tells them apart.
        // With 50 waiting and both indices at 7, m_read moves to 8, the new request takes slot 7
        // and the count is 50 again.
        if (m_count == static_cast<int>(m_ring.size())) {
            // A full ring drops its oldest request instead of overwriting unread ones silently.
            m_read = (m_read + 1) % static_cast<int>(m_ring.size());
            --m_count;
            dropped = true;
        }
        m_ring[static_cast<size_t>(m_write)] = {wParam, lParam};
        m_write = (m_write + 1) % static_cast<int>(m_ring.size());
        ++m_count;
    }
    // Called after the lock is released: the mutex is not recursive, so a callback that asked for
    // PendingCount under it would deadlock.
    if (dropped && m_dropped) m_dropped();
}

void CViewRequestThread::Stop() {
    if (!m_thread) return;
    m_state = 2;
    if (m_thread->joinable()) m_thread->join();
    m_thread.reset();
    m_state = 0;
}

int CViewRequestThread::PendingCount() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_count;
}

void CViewRequestThread::Run() {
    SetCurrentThreadName("kx-view-request");
    m_state = 1;
    while (m_state != 2) {
        std::pair<uintptr_t, intptr_t> request{};
        bool taken = false;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            if (m_count > 0) {
                request = m_ring[static_cast<size_t>(m_read)];
                m_read = (m_read + 1) % static_cast<int>(m_ring.size());
                --m_count;
                taken = true;
            }
        }
        // The request was copied out under the lock, so this wait does not block Queue. A stop
        // ends the wait, and the request is then still posted.
        if (taken) {
            while (m_held && m_held() && m_state != 2) SleepMs(500);
            m_system.PostToView(WM_APP_OPEN_DEVICE_DATA, request.first, request.second);
        }
        // About half a second between passes, slept in short pieces so that a stop is noticed
        // early.
        for (int i = 0; i < 5 && m_state != 2; ++i) SleepMs(100);
    }
    m_state = 3;
}

}  // namespace kx
