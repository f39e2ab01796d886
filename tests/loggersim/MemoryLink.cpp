/*
 * Stands in for a real connection by feeding written bytes straight to the logger script and
 * queuing the replies for later reads. The socket, serial and USB transports made here are thin
 * fronts over one pipe, which holds the unread bytes and the scripted delay, stall and hang-up.
 * Connect comes first, because writes fail until it has run. A reply then passes from Write's
 * queue to Read, or to a socket's Held and Skip, which move the same read position.
 */
#include "tests/loggersim/MemoryLink.h"

#include <algorithm>
#include <cstring>

namespace kx::test {

// A new connection starts with an empty queue, so no answer to the previous one leaks into it. The
// delay is cleared separately because Drop leaves it alone.
void CMemoryPipe::Connect() {
    m_open = true;
    m_peerGone = false;
    Drop();
    m_delayMs = 0;
    ++m_connections;
}

int CMemoryPipe::Write(const char* bytes, uint32_t& count) {
    if (!m_open || m_peerGone) {
        count = 0;
        return kPeerGone;
    }
    // Everything queued has been read, so the string restarts at zero instead of growing for the
    // whole connection.
    if (m_offset == m_pending.size()) {
        m_pending.clear();
        m_offset = 0;
    }
    for (Action& action : m_script.Feed(bytes, count)) {
        // The offset must be taken before the reply is appended: with 10 bytes queued and
        // stallAfter 4, the stall sits at offset 14.
        if (action.stallAfter >= 0) m_stallAt = m_pending.size() + static_cast<size_t>(action.stallAfter);
        m_pending += action.reply;
        if (action.delayMs > m_delayMs) m_delayMs = action.delayMs;
        if (action.close) m_peerGone = true;
    }
    return 0;
}

int CMemoryPipe::Read(char* buffer, uint32_t& count, int timeoutMs) {
    // Time is only compared, never spent. A delay of 500 against a time-out of 200 fails this read
    // once and is then forgotten, so the next read gets the answer. A shorter delay has no effect.
    if (m_delayMs > 0 && m_delayMs >= timeoutMs) {
        // The answer comes later than this read waits.
        m_delayMs = 0;
        count = 0;
        return 258;
    }
    m_delayMs = 0;
    size_t available = m_pending.size() - m_offset;
    if (m_stallAt != std::string::npos) {
        if (m_offset >= m_stallAt) {
            // The stall: this read gets nothing in time, the rest comes afterwards.
            m_stallAt = std::string::npos;
            count = 0;
            return 258;
        }
        // Stops the read at the stall. With 10 bytes queued and a stall at 4, large reads give 4
        // bytes, then a time-out, then the other 6.
        if (m_stallAt - m_offset < available) available = m_stallAt - m_offset;
    }
    if (available == 0) {
        count = 0;
        // The hang-up shows only once the queue is empty, so replies sent before it are still
        // delivered.
        return m_peerGone || !m_open ? kPeerGone : 258;
    }
    const uint32_t n = count < available ? count : static_cast<uint32_t>(available);
    std::memcpy(buffer, m_pending.data() + m_offset, n);
    m_offset += n;
    count = n;
    return 0;
}

// Looks without changing anything: a delay or a reached stall gives 0 here and is used up only by
// Read. The pointer goes into the queue itself, so the next Write, Connect or Drop can invalidate
// it.
uint32_t CMemoryPipe::Held(const char*& bytes) const {
    bytes = nullptr;
    if (m_delayMs > 0) return 0;
    size_t available = m_pending.size() - m_offset;
    if (m_stallAt != std::string::npos)
        available = m_stallAt > m_offset ? std::min(available, m_stallAt - m_offset) : 0;
    if (available == 0) return 0;
    bytes = m_pending.data() + m_offset;
    return static_cast<uint32_t>(available);
}

// The clamp keeps the read position within the queue, which the unsigned subtractions in Read and
// Held rely on.
void CMemoryPipe::Skip(uint32_t count) {
    m_offset += std::min<size_t>(count, m_pending.size() - m_offset);
}

namespace {

// Shares the byte traffic among the three transport interfaces. It holds only a reference, so the
// pipe must outlive the stream.
template <class Base>
class CMemoryStream : public Base {
public:
    explicit CMemoryStream(CMemoryPipe& pipe) : m_pipe(pipe) {}
    int Write(const char* bytes, uint32_t& count, int) override { return m_pipe.Write(bytes, count); }
    int Read(char* buffer, uint32_t& count, int timeoutMs) override {
        return m_pipe.Read(buffer, count, timeoutMs);
    }
    bool IsOpen() const override { return m_pipe.IsOpen(); }
    void Close() override { m_pipe.Close(); }

protected:
    CMemoryPipe& m_pipe;
};

class CMemorySocket : public CMemoryStream<ISocketTransport> {
public:
    using CMemoryStream::CMemoryStream;
    bool Create(bool) override { return true; }
    // Address, port and time-out are ignored: connecting always succeeds and resets the pipe.
    bool Connect(uint32_t, uint16_t, int) override {
        m_pipe.Connect();
        return true;
    }
    bool SetBroadcast(bool) override { return true; }
    bool Resolve(const std::string&, uint32_t& address) override {
        address = 0x7F000001;
        return true;
    }
    int SendTo(const char*, uint32_t& count, const LinkAddress&, int) override {
        count = 0;
        return 10041;
    }
    int RecvFrom(char*, uint32_t& count, LinkAddress&) override {
        count = 0;
        return 258;
    }
    void DrainInput() override { m_pipe.Drop(); }
    // A socket's received bytes wait in its ring: the framing may scan them in place.
    uint32_t PeekHeld(const char*& bytes) override { return m_pipe.Held(bytes); }
    void SkipHeld(uint32_t count) override { m_pipe.Skip(count); }
    void SetLastError(int) override {}
};

class CMemoryCom : public CMemoryStream<IComTransport> {
public:
    using CMemoryStream::CMemoryStream;
    bool Open(int) override {
        m_pipe.Connect();
        return true;
    }
    int LastError() const override { return 0; }
};

class CMemoryUsb : public CMemoryStream<IUsbTransport> {
public:
    using CMemoryStream::CMemoryStream;
    bool OpenById(const std::string&, int) override {
        m_pipe.Connect();
        return true;
    }
};

}  // namespace

CMemoryLogger::CMemoryLogger() = default;

CMemoryLogger::CMemoryLogger(SimModel model) : m_logger(std::make_unique<CSimLogger>(model)) {
    // The script gets a plain pointer; m_logger keeps ownership and, being declared before
    // m_script, is destroyed after it.
    m_script.SetLogger(m_logger.get());
}

// Each transport made here or below works on the same m_pipe, so they share its queue and open
// state.
std::unique_ptr<ISocketTransport> CMemoryLogger::MakeSocket() {
    return std::make_unique<CMemorySocket>(m_pipe);
}
std::unique_ptr<IComTransport> CMemoryLogger::MakeCom() {
    return std::make_unique<CMemoryCom>(m_pipe);
}
std::unique_ptr<IUsbTransport> CMemoryLogger::MakeUsb() {
    return std::make_unique<CMemoryUsb>(m_pipe);
}

}  // namespace kx::test
