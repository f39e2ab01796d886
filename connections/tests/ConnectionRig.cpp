/*
 * Supplies the transports and links through which a connection reaches the simulated loggers of a
 * CLoggerBus. A transport starts with no logger behind it; opening it looks up the address, COM
 * port or USB ID in the bus's maps and makes that logger's own transport, which then takes the
 * reads, writes and closes. The maps are consulted at open time, so a logger may be added after
 * the transport was made, but the bus must outlive its transports because they hold a reference to
 * it. The record functions at the end are a pair: one writes numbered records, the other checks
 * their bytes and recovers the numbers.
 */
#include "connections/tests/ConnectionRig.h"

namespace kx::test {

namespace {

// A transport that finds its logger when it opens and then forwards to that logger's transport.
template <class Base, class Inner>
class CBusStream : public Base {
public:
    int Write(const char* bytes, uint32_t& count, int timeoutMs) override {
        // Before a successful lookup there is no logger to ask, so the count is zeroed along with
        // the error and a caller cannot take its requested length for bytes sent.
        if (!m_inner) {
            count = 0;
            return kPeerGone;
        }
        return m_inner->Write(bytes, count, timeoutMs);
    }
    int Read(char* buffer, uint32_t& count, int timeoutMs) override {
        if (!m_inner) {
            count = 0;
            return kPeerGone;
        }
        return m_inner->Read(buffer, count, timeoutMs);
    }
    void DrainInput() override {
        if (m_inner) m_inner->DrainInput();
    }
    bool IsOpen() const override { return m_inner && m_inner->IsOpen(); }
    void Close() override {
        if (m_inner) m_inner->Close();
    }

protected:
    std::unique_ptr<Inner> m_inner;
};

class CBusSocket : public CBusStream<ISocketTransport, ISocketTransport> {
public:
    explicit CBusSocket(CLoggerBus& bus) : m_bus(bus) {}
    bool Create(bool) override { return true; }
    bool Connect(uint32_t address, uint16_t port, int timeoutMs) override {
        const auto found = m_bus.m_tcp.find(address);
        if (found == m_bus.m_tcp.end()) return false;
        // Made on the first connect and kept, since Close does not release it; a later connect
        // goes through the same inner transport.
        if (!m_inner) m_inner = found->second->MakeSocket();
        // The outer Create had no logger to forward to yet, so the inner socket is created here,
        // before its connect.
        m_inner->Create(true);
        return m_inner->Connect(address, port, timeoutMs);
    }
    bool SetBroadcast(bool) override { return true; }
    // Every name resolves to loopback except those under ".invalid", which no resolver knows.
    bool Resolve(const std::string& name, uint32_t& address) override {
        const std::string never = ".invalid";
        // The size test comes first because the subtraction is unsigned and would wrap for a
        // shorter name. For "logger.invalid", 14 characters, the comparison starts at 6 and
        // matches.
        if (name.size() >= never.size() && name.compare(name.size() - never.size(), never.size(), never) == 0)
            return false;
        address = 0x7F000001;
        return true;
    }
    // Datagrams do not reach the bus: sending and receiving both report zero bytes and a nonzero
    // code.
    int SendTo(const char*, uint32_t& count, const LinkAddress&, int) override {
        count = 0;
        return 10041;
    }
    int RecvFrom(char*, uint32_t& count, LinkAddress&) override {
        count = 0;
        return 258;
    }
    void SetLastError(int) override {}

private:
    CLoggerBus& m_bus;
};

class CBusCom : public CBusStream<IComTransport, IComTransport> {
public:
    explicit CBusCom(CLoggerBus& bus) : m_bus(bus) {}
    bool Open(int portNumber) override {
        const auto found = m_bus.m_com.find(portNumber);
        if (found == m_bus.m_com.end()) return false;
        if (!m_inner) m_inner = found->second->MakeCom();
        return m_inner->Open(portNumber);
    }
    int LastError() const override { return 0; }
    void DrainInput() override { CBusStream::DrainInput(); }

private:
    CLoggerBus& m_bus;
};

class CBusUsb : public CBusStream<IUsbTransport, IUsbTransport> {
public:
    explicit CBusUsb(CLoggerBus& bus) : m_bus(bus) {}
    bool OpenById(const std::string& query, int identity) override {
        // The identity alone selects the logger; the query is only passed on to the inner
        // transport.
        const auto found = m_bus.m_usb.find(identity);
        if (found == m_bus.m_usb.end()) return false;
        if (!m_inner) m_inner = found->second->MakeUsb();
        return m_inner->OpenById(query, identity);
    }
    void DrainInput() override { CBusStream::DrainInput(); }

private:
    CLoggerBus& m_bus;
};

}  // namespace

std::unique_ptr<ISocketTransport> CLoggerBus::MakeSocket() {
    return std::make_unique<CBusSocket>(*this);
}
std::unique_ptr<IComTransport> CLoggerBus::MakeCom() {
    return std::make_unique<CBusCom>(*this);
}
std::unique_ptr<IUsbTransport> CLoggerBus::MakeUsb() {
    return std::make_unique<CBusUsb>(*this);
}

namespace {
// The cloud link stands in as a TCP link to a logger of the bus; its MQTT open connects it.
class CFakeCloudLink : public CMemoryPacedLink<CDevIoEx> {
public:
    CFakeCloudLink(ILinkOwner* owner, int slot, ITransportFactory& bus, uint32_t address)
        : CMemoryPacedLink<CDevIoEx>(static_cast<uint8_t>(kLinkTcp), owner, slot, bus), m_address(address) {}
    int OpenMqtt(const std::wstring&, const std::wstring&, const std::wstring&, const std::wstring&,
                 const std::wstring&) override {
        // The five MQTT strings play no part: the address given at construction decides which
        // logger answers.
        return OpenIp(m_address, 8023, 1000);
    }

private:
    uint32_t m_address;
};
}  // namespace

std::unique_ptr<CDevIoEx> CBusLinkFactory::MakeMqttLink(ILinkOwner* owner, int slot) {
    // Returns before counting, so made[kLinkMqtt] holds only the links really handed out.
    if (cloudAddress == 0) return nullptr;
    ++made[kLinkMqtt];
    return std::make_unique<CFakeCloudLink>(owner, slot, m_bus, cloudAddress);
}

std::string NumberedRecords(int first, int count, int recordBytes) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(count) * static_cast<size_t>(recordBytes));
    for (int n = first; n < first + count; ++n) {
        // Unsigned, so the shifts below take plain bytes, high one first. Record 258 of 6 bytes is
        // 0, 0, 1, 2, then 262 and 263 cut to 6 and 7.
        const auto v = static_cast<uint32_t>(n);
        bytes += static_cast<char>(v >> 24);
        bytes += static_cast<char>(v >> 16);
        bytes += static_cast<char>(v >> 8);
        bytes += static_cast<char>(v);
        for (int i = 4; i < recordBytes; ++i) bytes += static_cast<char>((n + i) & 0xFF);
    }
    return bytes;
}

bool ReadRecordNumbers(const std::vector<uint8_t>& bytes, int recordBytes, std::vector<int>& numbers) {
    numbers.clear();
    // The lower bound guarantees the four number bytes read below and also keeps zero out of the
    // modulo and the loop step. Empty input passes and yields no numbers.
    if (recordBytes < 4 || bytes.size() % static_cast<size_t>(recordBytes) != 0) return false;
    for (size_t at = 0; at < bytes.size(); at += static_cast<size_t>(recordBytes)) {
        // Each byte is widened to unsigned before shifting; as a plain int, a top byte of 128 or
        // more would overflow at 24 bits.
        const int n = static_cast<int>((static_cast<uint32_t>(bytes[at]) << 24) |
                                       (static_cast<uint32_t>(bytes[at + 1]) << 16) |
                                       (static_cast<uint32_t>(bytes[at + 2]) << 8) | bytes[at + 3]);
        // A torn record fails here, leaving the numbers before it in the list. Missing or swapped
        // whole records still pass, so a caller must check the sequence itself.
        for (int i = 4; i < recordBytes; ++i)
            if (bytes[at + static_cast<size_t>(i)] != static_cast<uint8_t>((n + i) & 0xFF)) return false;
        numbers.push_back(n);
    }
    return true;
}

}  // namespace kx::test
