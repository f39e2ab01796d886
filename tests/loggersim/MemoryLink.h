#pragma once
// The simulated logger behind an in-memory transport: what a link writes reaches the script at once,
// the answers wait for the link's reads. No threads and no sleeping, so it runs in the native build:
// a read with nothing to give answers "timed out" at once (silence), a scripted delay at least as long
// as the read's time-out makes that read time out, a scripted hang-up ends the connection after the
// bytes already sent (reads and writes then fail with 10054 until the link connects again).
#include <cstdint>
#include <memory>
#include <string>

#include "devicelink/Transport.h"
#include "tests/loggersim/LoggerScript.h"
#include "tests/loggersim/SimLogger.h"

namespace kx::test {

constexpr int kPeerGone = 10054;  // WSAECONNRESET

// One connection's byte pipe to the script.
class CMemoryPipe {
public:
    explicit CMemoryPipe(CLoggerScript& script) : m_script(script) {}
    int Write(const char* bytes, uint32_t& count);
    int Read(char* buffer, uint32_t& count, int timeoutMs);
    // The bytes a read would give now, without a delay or stall before them; Skip takes them.
    uint32_t Held(const char*& bytes) const;
    void Skip(uint32_t count);
    void Connect();
    void Close() { m_open = false; }
    bool IsOpen() const { return m_open; }
    void Drop() {
        m_pending.clear();
        m_offset = 0;
        m_stallAt = std::string::npos;
    }
    int Connections() const { return m_connections; }

private:
    CLoggerScript& m_script;
    std::string m_pending;
    size_t m_offset = 0;                   // bytes of m_pending already read
    size_t m_stallAt = std::string::npos;  // a read reaching this offset times out once
    int m_delayMs = 0;                     // the answer waits this long
    bool m_open = false;
    bool m_peerGone = false;
    int m_connections = 0;
};

// A simulated logger (scripted, or stateful with a model) and the transports a link makes for it.
class CMemoryLogger : public ITransportFactory {
public:
    CMemoryLogger();                         // scripted only
    explicit CMemoryLogger(SimModel model);  // stateful logger under the script

    CLoggerScript& Script() { return m_script; }
    CSimLogger* Logger() { return m_logger.get(); }
    CMemoryPipe& Pipe() { return m_pipe; }

    std::unique_ptr<ISocketTransport> MakeSocket() override;
    std::unique_ptr<IComTransport> MakeCom() override;
    std::unique_ptr<IUsbTransport> MakeUsb() override;

private:
    std::unique_ptr<CSimLogger> m_logger;
    CLoggerScript m_script;
    CMemoryPipe m_pipe{m_script};
};

}  // namespace kx::test
