#pragma once
// The worker pattern used throughout: a state word the body polls, and a stop handshake
// with a bounded wait, so a stuck worker never hangs the caller that asked it to stop.
// Nothing leaves the thread: an exception from the body ends it and is kept for the owner.
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace kx {

class CWorkerThread {
public:
    enum class State : int { Idle = 0, Running = 1, StopRequested = 2, Stopped = 3 };
    using Body = std::function<void(CWorkerThread&)>;

    CWorkerThread() = default;
    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;
    // Asks the body to stop and waits for it: the body may use its owner, which is going away.
    ~CWorkerThread();

    // Starts the body on a new thread, named `name` (ASCII; debuggers and crash dumps show it).
    // False when one is already running.
    bool Start(Body body, std::string name = std::string());

    // Polled by the body: true once a stop was asked for.
    bool IsStopRequested() const { return m_state.load(std::memory_order_acquire) == State::StopRequested; }
    State GetState() const { return m_state.load(std::memory_order_acquire); }
    bool IsRunning() const;

    // Asks the body to stop, then polls up to pollCount times every pollIntervalMs.
    // True when the body has ended (or none ran). A false result leaves the thread to end on its own.
    bool Stop(int pollCount, int pollIntervalMs);

    // Waits for a body that ends by itself.
    void Join();

    // The exception that ended the last body, if one did (cleared by Start).
    bool HasFailed() const;
    std::exception_ptr GetFailure() const;
    // Its what() text, "unknown exception" for a non-standard one, empty when none.
    std::string GetFailureText() const;

private:
    void Run(const Body& body, const std::string& name) noexcept;

    std::atomic<State> m_state{State::Idle};
    std::atomic<bool> m_finished{true};
    std::mutex m_mutex;
    mutable std::mutex m_failureMutex;
    std::exception_ptr m_failure;
    std::thread m_thread;
};

// Names the calling thread (ASCII). Linux keeps 15 characters; Windows before 10 1607 keeps none.
void SetCurrentThreadName(const std::string& name) noexcept;
// The calling thread's name; empty where the system cannot tell.
std::string GetCurrentThreadName();

}  // namespace kx
