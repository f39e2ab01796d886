#include "platform/WorkerThread.h"

#include <chrono>

namespace platform {

CWorkerThread::~CWorkerThread() {
    if (thread_.joinable()) {
        State running = State::Running;
        state_.compare_exchange_strong(running, State::StopRequested);
        thread_.join();
    }
}

bool CWorkerThread::Start(Body body) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (thread_.joinable()) {
        if (!finished_.load(std::memory_order_acquire)) return false;
        thread_.join();
    }
    finished_.store(false, std::memory_order_release);
    state_.store(State::Running, std::memory_order_release);
    thread_ = std::thread([this, body = std::move(body)]() {
        body(*this);
        state_.store(State::Stopped, std::memory_order_release);
        finished_.store(true, std::memory_order_release);
    });
    return true;
}

bool CWorkerThread::IsRunning() const {
    return !finished_.load(std::memory_order_acquire);
}

bool CWorkerThread::Stop(int pollCount, int pollIntervalMs) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!thread_.joinable()) return true;
    State running = State::Running;
    state_.compare_exchange_strong(running, State::StopRequested);
    for (int i = 0; i <= pollCount; ++i) {
        if (finished_.load(std::memory_order_acquire)) {
            thread_.join();
            return true;
        }
        if (i < pollCount) std::this_thread::sleep_for(std::chrono::milliseconds(pollIntervalMs));
    }
    return false;
}

void CWorkerThread::Join() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (thread_.joinable()) thread_.join();
}

}  // namespace platform
