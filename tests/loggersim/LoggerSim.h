#pragma once
// Simulated logger on loopback TCP: listens on 127.0.0.1 at a free port and answers each command
// line by its script. One connection at a time; a new one replaces the old (as a logger does).
#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include <memory>

#include "tests/loggersim/LoggerScript.h"
#include "tests/loggersim/SimLogger.h"

namespace kx::test {

class CLoggerSim {
public:
    // Scripted only: commands without a rule get the default rule (silence unless set).
    CLoggerSim();
    // A stateful logger of the model answers every command without a rule.
    explicit CLoggerSim(SimModel model);
    // A stateful logger listening on a given loopback address and port (0: any port), as one of many
    // loggers found at their own addresses behind the same port; Port() is 0 when the bind failed.
    CLoggerSim(SimModel model, uint32_t address, uint16_t port);
    ~CLoggerSim();
    CLoggerSim(const CLoggerSim&) = delete;
    CLoggerSim& operator=(const CLoggerSim&) = delete;

    uint16_t Port() const { return m_port; }
    static constexpr uint32_t kLoopback = 0x7F000001;
    CLoggerScript& Script() { return m_script; }
    // The stateful logger; null for a scripted-only simulator.
    CSimLogger* Logger() { return m_logger.get(); }
    // Connections accepted so far.
    int Connections() const { return m_connections.load(); }
    // Drops the current connection, as a logger that restarts.
    void DropConnection();
    // Sends bytes unasked on the current connection.
    bool Push(const std::string& bytes);
    // A link that breaks and comes back: after the logger has answered the next line that begins
    // with `command` (never in the middle of a reply), the connection drops and every new one is
    // closed at once for `ms`; then connections are taken again.
    void CutAfter(const std::string& command, int ms);
    // Connections closed at once while the link was cut.
    int Refused() const { return m_refused.load(); }

private:
    void Serve();
    void WakeServe();
    void Start(uint32_t address = kLoopback, uint16_t port = 0);

    std::unique_ptr<CSimLogger> m_logger;
    CLoggerScript m_script;
    SOCKET m_listener = INVALID_SOCKET;
    std::atomic<SOCKET> m_client{INVALID_SOCKET};
    uint32_t m_address = kLoopback;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::atomic<int> m_refused{0};
    std::mutex m_cutLock;
    std::string m_cutCommand;  // empty: no cut armed
    int m_cutMs = 0;
    std::chrono::steady_clock::time_point m_refuseUntil{};
    std::thread m_thread;
};

}  // namespace kx::test
