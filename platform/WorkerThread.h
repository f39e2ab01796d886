#pragma once
// The worker pattern used throughout: a state word the body polls, and a stop handshake
// with a bounded wait, so a stuck worker never hangs the caller that asked it to stop.
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

class CWorkerThread {
public:
    enum class State : int { Idle = 0, Running = 1, StopRequested = 2, Stopped = 3 };
    using Body = std::function<void(CWorkerThread&)>;

    CWorkerThread() = default;
    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;
    // Asks the body to stop and waits for it: the body may use its owner, which is going away.
    ~CWorkerThread();

    // Starts the body on a new thread. False when one is already running.
    bool Start(Body body);

    // Polled by the body: true once a stop was asked for.
    bool IsStopRequested() const { return state_.load(std::memory_order_acquire) == State::StopRequested; }
    State GetState() const { return state_.load(std::memory_order_acquire); }
    bool IsRunning() const;

    // Asks the body to stop, then polls up to pollCount times every pollIntervalMs.
    // True when the body has ended (or none ran). A false result leaves the thread to end on its own.
    bool Stop(int pollCount, int pollIntervalMs);

    // Waits for a body that ends by itself.
    void Join();

private:
    std::atomic<State> state_{State::Idle};
    std::atomic<bool> finished_{true};
    std::mutex mutex_;
    std::thread thread_;
};

}  // namespace platform
